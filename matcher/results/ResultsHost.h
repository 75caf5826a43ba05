#pragma once
// The matcher's general windows that the results windows open on their own trees and files.
// The shell gives its implementation at start-up; without one these commands do nothing.
#include <QString>

namespace tq::treegrid {
class TreeGrid;
}

namespace tq::results {

class ResultsHost {
 public:
  virtual ~ResultsHost() = default;
  // The reference viewer, modal, on the tbl_References of a knowledge-base or results file,
  // positioned on the reference whose RefGUID is exactly refGuid (the first one when it is
  // empty or not found). A file that cannot be opened throws; the window then shows its box.
  virtual void showReferences(const QString& databasePath, const QString& refGuid) = 0;
  // The Find dialog, modal, on a results tree whose Tag names the results table it shows.
  virtual void showFind(treegrid::TreeGrid* tree) = 0;
  // The column chooser, modal, on a results tree.
  virtual void showColumnChooser(treegrid::TreeGrid* tree) = 0;
};

// The host in use; the caller keeps ownership.
void SetResultsHost(ResultsHost* host);
ResultsHost* CurrentResultsHost();

}  // namespace tq::results

#pragma once
// The end of a run and the results of one match object: ranking, opening the results window on
// the best object, percentages and score table; and the preparation of any object's tables.
#include <QString>
#include <stdexcept>

#include "matcher/matching/LogicServerBinding.h"

namespace tq::matching {

// What the engine drives of the results window (the results subsystem gives it).
class ResultsDisplay {
 public:
  virtual ~ResultsDisplay() = default;
  // Unbinds the results tree from its data source, binds it again and refreshes it.
  virtual void rebindTree() = 0;
  // Shows the window, not modal.
  virtual void showWindow() = 0;
  // The roles of the run shown, put back into the run flags whenever the window is activated.
  virtual void setRunRoles(bool mObjIsIns, bool qObjAsIns, bool qObjIsIns) = 0;
  virtual void maximise() = 0;
  // Number of the newest single-match window (0: none).
  virtual int mIndex() const = 0;
  virtual void setMIndex(int index) = 0;
  virtual void PrepareFirstDisplay() = 0;
  virtual void AfterFirstMatchSetup() = 0;
  // lstResultsProgress.
  virtual ProgressLineList* progressList() = 0;
  // Re-queries the results tree over tbl_Results with the window's view options and no filters.
  virtual void requeryAfterFill() = 0;
};

// The results windows as the run sees them (the results subsystem implements it).
class ResultsWindows {
 public:
  virtual ~ResultsWindows() = default;
  // Loads the results window when it is not loaded yet and returns it.
  virtual ResultsDisplay* load() = 0;
  // Closes the results window and the single-match windows of the previous run, without asking,
  // before a new run drops their tables.
  virtual void closeForNewRun() = 0;
};
// The windows in use (none: a run's results go nowhere). The caller keeps ownership.
void SetResultsWindows(ResultsWindows* windows);
ResultsWindows* CurrentResultsWindows();

// After a run that was not stopped: "" when the results window was opened, else the message.
QString ShowMatchResults(const QString& outcome);
// A later pick in the results window (numbered: the tables of the newest single-match window).
void GatherMatchObjectResults(int index, bool numbered);
void FillResultsTables(int index, bool numbered);

inline const QString kNoMatchObjectsReturned = QStringLiteral("No match objects returned!");
inline const QString kWebDownloadFailed = QStringLiteral("Failed to download descriptions from web.");

// Thrown by FillResultsTables when the comment file of the object is gone (the results window
// was asked to close, which removes the comment files, and the close was refused).
class CommentFileMissing : public std::runtime_error {
 public:
  explicit CommentFileMissing(const QString& title);
  QString title;
};

}  // namespace tq::matching

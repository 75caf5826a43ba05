#pragma once
// The results windows' part of the program state.
#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include "matcher/matching/MatchResults.h"
#include "matcher/results/ResultsTreeHelpers.h"

namespace tq::reports {
class TreeOutputHost;
}

namespace tq::results {

class DiagMatchProgress;
class FrameHost;
class FrmResults;

// The results window as the run opens and closes it.
class FrmResultsWindows final : public matching::ResultsWindows {
 public:
  // The program's tree outputs, which the window it loads prints through.
  reports::TreeOutputHost* outputs = nullptr;

  // matching::ResultsWindows
  matching::ResultsDisplay* load() override;
  void closeForNewRun() override;
};

struct ResultsState {
  QPointer<FrmResults> window;
  // "Yes" of the closing dialog.
  bool closeConfirmed = false;
  // The closing dialog shows; start-up switches it on, its tick switches it off.
  bool ShowCloseResultsDialog = false;
  // The main window's attribute icons were copied at the first display after start-up.
  bool AttributeIconsCopied = false;
  AttributeIconList attributeIcons;
  FrameHost* frameHost = nullptr;
  FrmResultsWindows windows;
  // The progress window of the run, while it is loaded.
  QPointer<DiagMatchProgress> progressWindow;
};

ResultsState& State();

}  // namespace tq::results

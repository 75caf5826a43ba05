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

// What Arrange in the advice window changed, given back once the advice or its source closes: the
// frame's state, the source window's place, and the places of the frame's other windows (each with
// the place Arrange left it at, so that one the user moved since stays where it is).
struct ArrangedWindows {
  QPointer<QWidget> advice, source, frame;
  bool frameMaximised = false;
  QRect frameNormal;
  // The frame's least height before the arrangement, which may give way on it (-1: none).
  int frameLeastHeight = -1;
  QRect sourcePlace;
  bool sourceMaximised = false;
  struct Child {
    QPointer<QWidget> window;
    QRect before;
    bool maximised = false;
    QRect arranged;
  };
  QList<Child> children;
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
  ArrangedWindows arranged;
};

ResultsState& State();

}  // namespace tq::results

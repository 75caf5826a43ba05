/*
 * Stands in for the real tree outputs in tests: each override appends one Call to calls and does
 * nothing else. The entries keep the order in which the code under test made its requests, so a
 * test can check both the route taken and the arguments that arrived. Enum arguments are stored as
 * plain ints.
 */
#pragma once
// A tree-output host that records what reaches it instead of writing workbooks and pages.
#include <QString>
#include <QStringList>
#include <vector>

#include "matcher/reports/TreeOutputHost.h"

namespace tq::test {

class RecordingTreeOutputs : public reports::TreeOutputHost {
 public:
  struct Call {
    QString output;  // "Excel", "Web" or "Applet"
    treegrid::TreeGrid* tree = nullptr;
    int colourMode = -1;
    QString title, fileTitle;
    int subtitleKind = -1;
  };
  std::vector<Call> calls;

  void printTreeViaExcel(treegrid::TreeGrid* tree, const QString& title) override {
    // Excel receives no colours, file title or subtitle, so -1 and an empty string hold their
    // places.
    calls.push_back({"Excel", tree, -1, title, {}, -1});
  }
  void printTreeViaWebBrowser(treegrid::TreeGrid* tree, reports::ColourMode colours, const QString& title,
                              const QString& fileTitle, reports::SubtitleKind subtitle) override {
    calls.push_back({"Web", tree, static_cast<int>(colours), title, fileTitle, static_cast<int>(subtitle)});
  }
  void outputTreeToWebBrowser(treegrid::TreeGrid* tree, reports::ColourMode colours, const QString& title,
                              const QString& fileTitle, reports::SubtitleKind subtitle) override {
    calls.push_back({"Applet", tree, static_cast<int>(colours), title, fileTitle, static_cast<int>(subtitle)});
  }
};

}  // namespace tq::test

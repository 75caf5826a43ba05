#pragma once
// The tree outputs of the popup menu (printing, Excel, the two browser pages, the graph of an
// object in focus), File > Print and Print Preview, and the tree outputs the program hands to the
// windows that print.
#include <QString>

#include "matcher/reports/TreeOutputHost.h"

namespace tq::matcher {

// The workbook, the HTML page and the applet page of a tree, with the program's state they need:
// the Excel export's status arrows, the run's silence flag, the applet's host.
class ProgramTreeOutputs final : public reports::TreeOutputHost {
 public:
  void printTreeViaExcel(treegrid::TreeGrid* tree, const QString& title) override;
  void printTreeViaWebBrowser(treegrid::TreeGrid* tree, reports::ColourMode colours, const QString& title,
                              const QString& fileTitle, reports::SubtitleKind subtitle) override;
  void outputTreeToWebBrowser(treegrid::TreeGrid* tree, reports::ColourMode colours, const QString& title,
                              const QString& fileTitle, reports::SubtitleKind subtitle) override;
};

// The report title and the page's file title of a pane; n is the page number of the call.
QString PaneReportTitle(int tabKey);
QString PaneReportFileTitle(int tabKey, int n);

void MenuTVEdit_PrintTree_Click(int tabKey);
// The Excel workbook, the HTML page or the applet page of a pane's tree.
void PrintPaneTree(int tabKey, reports::TreeOutput output);
void MenuTVEdit_GraphViz_Click(int tabKey);
void MenuFile_PPreview_Click();
void MenuFile_Print_Click();

}  // namespace tq::matcher

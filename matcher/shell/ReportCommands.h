#pragma once
// The tree outputs of the popup menu (printing, Excel, the two browser pages, the graph of an
// object in focus), File > Print and Print Preview, and the report outputs of the other windows.
#include <QString>

#include "matcher/reports/TreeOutput.h"

namespace tq::matcher {

// Puts the outputs of the print choices in place.
void InstallReportCommands();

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

#pragma once
// The tree outputs of the popup menu (printing, Excel, the two browser pages, the graph of an
// object in focus), File > Print and Print Preview, and the report outputs of the other windows.
#include <QString>

namespace tq::matcher {

// Puts the report entries in place: the outputs table of the print choices and the shell's
// OutputTree, PrintPreview and PrintScreen entries.
void InstallReportCommands();

// The report title and the page's file title of a pane; n is the page number of the call.
QString PaneReportTitle(int tabKey);
QString PaneReportFileTitle(int tabKey, int n);

void MenuTVEdit_PrintTree_Click(int tabKey);
// 0 Excel, 1 the HTML page, 2 the applet page.
void PrintPaneTree(int tabKey, int mode);
void MenuTVEdit_GraphViz_Click(int tabKey);
void MenuFile_PPreview_Click();
void MenuFile_Print_Click();

}  // namespace tq::matcher

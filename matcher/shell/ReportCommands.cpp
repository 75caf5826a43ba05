/*
 * Carries out the print and report commands for a pane's tree and for the main window's screen
 * picture. PrintPaneTree picks the output: Excel and the two browser pages go through the host in
 * Shell().treeOutputs, while the printer and the graph have functions of their own.
 * ProgramTreeOutputs is such a host; it adds program state to the call and passes the tree on to
 * the report writers. The graph is drawn from the pane's table, loaded afresh into the main
 * window's general-purpose tree. Print and Print Preview share one capture object, made on first
 * use.
 */
#include "matcher/shell/ReportCommands.h"

#include <QCheckBox>
#include <QPrinter>
#include <QRandomGenerator>
#include <cmath>
#include <memory>

#include "common/FailureWords.h"
#include "common/ProductInfo.h"
#include "common/reports/Cls_Dot.h"
#include "common/reports/DotGraph.h"
#include "common/reports/ExcelExport.h"
#include "common/reports/HtmlReport.h"
#include "common/reports/ReportFolders.h"
#include "matcher/matching/MatchObjectList.h"
#include "matcher/panes/PaneControls.h"
#include "matcher/reports/AppletPage.h"
#include "matcher/reports/ScreenCapture.h"
#include "matcher/shell/MatcherMain.h"
#include "matcher/shell/MdiFrame.h"
#include "matcher/shell/ShellState.h"
#include "matcher/store/Connections.h"
#include "matcher/store/MatcherState.h"
#include "matcher/store/PaneBinding.h"
#include "matcher/store/PaneSlots.h"
#include "platform/db/Database.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guards.h"
#include "platform/ui/Status.h"

namespace tq::matcher {
namespace {

int nextPageNumber() {
  // Gives a whole number from 0 to 99999: a draw of 0.25 makes 24999.75, which rounds to 25000.
  // Numbers are drawn at random, so two pages can get the same one.
  return static_cast<int>(std::nearbyint(QRandomGenerator::global()->generateDouble() * 99999));
}

reports::CScreenCapture& screenCapture() {
  ShellState& s = Shell();
  if (!s.ScreenCapture) s.ScreenCapture = std::make_shared<reports::CScreenCapture>();
  return *s.ScreenCapture;
}

QString focusTitle(int tabKey) {
  QWidget* box = panes::PaneControls(tabKey).PathText;
  // Read as a property, so that the class of the box does not matter; a widget without a "text"
  // property gives an empty title.
  return box ? box->property("text").toString() : QString();
}

}  // namespace

QString PaneReportTitle(int tabKey) {
  // Keys that lie 8 apart share a title: 2 and 10 are both the downloadable web models. The
  // description panes add the title that PutInFocus wrote into their path box.
  switch (tabKey) {
    case 0: case 8: return QStringLiteral("List of System Models");
    case 4: case 12: return QStringLiteral("List of System Instances");
    case 1: case 9: return QStringLiteral("List of User Defined Models");
    case 5: case 13: return QStringLiteral("List of User Defined Instances");
    case 2: case 10: return QStringLiteral("List of Downloadable Web Models");
    case 6: case 14: return QStringLiteral("List of Downloadable Web Instances");
    case 3: case 7: case 11: case 15: return QStringLiteral("Description Details for ") + focusTitle(tabKey);
    default: return {};
  }
}

QString PaneReportFileTitle(int tabKey, int n) {
  // With n = 42, category bit 8 gives "Description Details 42", without the object's title. Bit 1
  // leaves n out, and the others append it to the report title.
  switch (store::GetPaneCategoryBit(tabKey)) {
    case 1: return PaneReportTitle(tabKey);
    case 8: return QStringLiteral("Description Details ") + QString::number(n);
    default: return PaneReportTitle(tabKey) + QLatin1Char(' ') + QString::number(n);
  }
}

void MenuTVEdit_PrintTree_Click(int tabKey) {
  treegrid::TreeGrid* tree = panes::PaneTree(tabKey);
  if (tree == nullptr) return;
  std::unique_ptr<QPrinter> printer = ui::ChoosePrinter(PaneReportTitle(tabKey));
  // Without a printer from the dialog nothing is printed.
  if (!printer) return;
  tree->print(printer.get(), treegrid::PrintOptions{true, true});
}

void PrintPaneTree(int tabKey, reports::TreeOutput output) {
  treegrid::TreeGrid* tree = panes::PaneTree(tabKey);
  if (tree == nullptr) return;
  const QString title = PaneReportTitle(tabKey);
  reports::TreeOutputHost& outputs = Shell().treeOutputs;
  switch (output) {
    case reports::TreeOutput::Excel: outputs.printTreeViaExcel(tree, title); break;
    case reports::TreeOutput::WebPage:
      outputs.printTreeViaWebBrowser(tree, reports::ColourMode::None, title,
                                     PaneReportFileTitle(tabKey, nextPageNumber()), reports::SubtitleKind::None);
      break;
    case reports::TreeOutput::Applet:
      outputs.outputTreeToWebBrowser(tree, reports::ColourMode::None, title,
                                     PaneReportFileTitle(tabKey, nextPageNumber()), reports::SubtitleKind::None);
      break;
    case reports::TreeOutput::Printer: MenuTVEdit_PrintTree_Click(tabKey); break;
    // Reached only when the pane has a tree, although the graph reads the pane's table and not
    // that tree.
    case reports::TreeOutput::Graph: MenuTVEdit_GraphViz_Click(tabKey); break;
  }
}

void MenuTVEdit_GraphViz_Click(int tabKey) {
  MatcherMain* main = MatcherMain::frmMatcherMain();
  // This guard and the busy pointer last for the whole function, so each early return below gives
  // the window and the pointer back.
  ui::DisabledWindow disabled(main);
  ui::BusyPointer hourglass;
  const QString dotProgram = Program().paths.AppFolder + QStringLiteral("Dot/dot");
  // Checked first, so a missing Graphviz is reported before any table is loaded.
  if (const QString missing = reports::GraphvizMissing(dotProgram); !missing.isEmpty()) {
    reports::ShowGraphvizMissing(missing);
    return;
  }
  bool showFrequency = false;
  // Of the four description panes, 3 and 11 are drawn with frequencies, 7 and 15 without. A key
  // outside these ends the command with no graph.
  if (tabKey == 3 || tabKey == 11)
    showFrequency = true;
  else if (tabKey != 7 && tabKey != 15)
    return;
  auto* control = qobject_cast<treegrid::DataControl*>(main->adodcGeneralPurpose());
  auto* tree = qobject_cast<treegrid::TreeGrid*>(main->dxTreeGeneralPurpose());
  if (control == nullptr || tree == nullptr) return;
  const QString table = store::PaneSlots(tabKey).TableName;
  try {
    control->setConnection(&store::SystemDBConnection());
    // The record source is either a bare table name, which takes in all rows, or a query that
    // leaves out the inherited ones. A missing check box counts as unchecked.
    control->setRecordSource(main->chkShowAllInheritanceBox() && main->chkShowAllInheritanceBox()->isChecked()
                                 ? table
                                 : QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE NodeType <> 'inherited' "));
    control->refresh();
    // These two fields give the flat rows their nesting: a row hangs under the one whose NodeID
    // equals its ParentNodeID.
    tree->setKeyField(QStringLiteral("NodeID"));
    tree->setParentField(QStringLiteral("ParentNodeID"));
    tree->setDataControl(control);
    if (tree->roots().empty()) return;
    // Only the branch of the first root is drawn. Its NodeValue serves both as the graph's title
    // and in the path of the SVG file.
    treegrid::TreeNode* top = tree->roots().front();
    const QString title = top->text(QStringLiteral("NodeValue"));
    reports::Cls_Dot dot;
    const QString dotFile = dot.ConstructBranch(top, title, showFrequency);
    const QString folder = reports::outputFolder(QStringLiteral("SVG"));
    if (folder.isEmpty()) throw reports::GraphError("The SVG folder could not be made.");
    reports::OutputDotGraph(dotProgram, dotFile,
                            reports::SvgFilePath(folder, title), QStringLiteral("svg"),
                            kProductName + QLatin1Char(' ') + kProductVersion);
  } catch (const std::exception& e) {
    reports::ShowGraphFailure(FailureWords(e));
  }
}

void MenuFile_PPreview_Click() {
  reports::CScreenCapture& capture = screenCapture();
  // Set on each call, here and in MenuFile_Print_Click, since the capture object outlives the
  // command and would otherwise keep the windows of an earlier call.
  capture.setForm(MatcherMain::frmMatcherMain());
  capture.setScreenStandIn(MdiFrame::instance());
  // The preview's print callback runs the normal Print command, which works with this same capture
  // object.
  reports::frmPrintPreviewForm preview(&capture, [] { MenuFile_Print_Click(); }, MdiFrame::instance());
  preview.exec();
}

void MenuFile_Print_Click() {
  reports::CScreenCapture& capture = screenCapture();
  capture.setForm(MatcherMain::frmMatcherMain());
  capture.setScreenStandIn(MdiFrame::instance());
  reports::PrintScreenCapture(&capture);
}

void ProgramTreeOutputs::printTreeViaExcel(treegrid::TreeGrid* tree, const QString& title) {
  reports::ExcelExportOptions o;
  o.title = title;
  reports::PrintTreeViaExcel(tree, o, reports::outputFolder(QStringLiteral("Excel")), Shell().ExcelProgressCounter);
}

void ProgramTreeOutputs::printTreeViaWebBrowser(treegrid::TreeGrid* tree, reports::ColourMode colours,
                                                const QString& title, const QString& fileTitle,
                                                reports::SubtitleKind subtitle) {
  reports::WriteTreeWebPage(tree, static_cast<int>(colours), title, fileTitle, static_cast<int>(subtitle),
                            matching::CurrentRun().SilenceImpliesAbsence);
}

void ProgramTreeOutputs::outputTreeToWebBrowser(treegrid::TreeGrid* tree, reports::ColourMode colours,
                                                const QString& title, const QString& fileTitle,
                                                reports::SubtitleKind) {
  // The subtitle kind has no place in the applet page, which is why its parameter is left unnamed.
  reports::WriteAppletPage(tree, static_cast<int>(colours), title, fileTitle, reports::AppletHost());
}

}  // namespace tq::matcher

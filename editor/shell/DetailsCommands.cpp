/*
 * Carries out the details tree's commands: copying, pasting, deleting and dragging nodes,
 * searching, printing, and the web, Excel and graph reports. The node operations get a fresh
 * context() that names this object as their host, and they call back through it to ask, to block
 * the window and to re-read the tree. applyNodeRules() turns the focused node's type and the
 * clipboard into the enabled state of the commands, so it has to run again whenever either
 * changes. The open node table and the clipboard are shared through Program(), where a
 * ClipboardNodeID of -1 means that nothing is copied.
 */
#include "editor/shell/DetailsCommands.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>
#include <QScreen>
#include <QTimer>
#include <cmath>
#include <optional>

#include "common/FailureWords.h"
#include "common/HelpTopics.h"
#include "common/TreeFind.h"
#include "common/reports/Cls_Dot.h"
#include "common/reports/DotGraph.h"
#include "common/reports/ExcelExport.h"
#include "common/reports/HtmlReport.h"
#include "common/reports/ReportFolders.h"
#include "editor/shell/CommandTable.h"
#include "editor/shell/DetailsTree.h"
#include "editor/shell/EditorFindDialog.h"
#include "editor/shell/EditorState.h"
#include "editor/shell/FileInUse.h"
#include "editor/shell/EditorWindow.h"
#include "editor/store/CheckPoint.h"
#include "editor/store/PrintCopy.h"
#include "kb/Frequency.h"
#include "kb/KnowledgeBase.h"
#include "kb/SqlText.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Status.h"
#include "platform/ui/Units.h"

namespace tq::editor {

using treegrid::TreeColumn;
using treegrid::TreeGrid;
using treegrid::TreeNode;

namespace {

// This and the next two functions hold process-wide replacements for the time, the screen size and
// the user name. They start unset, and the static setters at the end fill them.
std::function<QDateTime()>& clockFn() {
  static std::function<QDateTime()> f;
  return f;
}
QSize& graphScreen() {
  static QSize s;
  return s;
}
QString& graphUserName() {
  static QString n;
  return n;
}

QDateTime nowTime() { return clockFn() ? clockFn()() : QDateTime::currentDateTime(); }

QString loginName() {
  // The test is for null, not for empty: an empty name that was set on purpose is returned as it
  // is, without a look at the environment.
  if (!graphUserName().isNull()) return graphUserName();
  QString n = qEnvironmentVariable("USER");
  if (n.isEmpty()) n = qEnvironmentVariable("LOGNAME");
  return n;
}

// Collects in pre-order and stops below a collapsed node, so a printout holds the rows that are
// unfolded in the tree. The node passed in is always included.
void collectVisibleIds(TreeNode* node, QStringList& out) {
  out << QString::number(node->value(QStringLiteral("NodeID")).toLongLong());
  if (!node->isExpanded()) return;
  for (TreeNode* child : node->children()) collectVisibleIds(child, out);
}

}  // namespace

// The braces fill the struct in the order its fields are declared, so reordering those fields
// would change the rules without an error. clip tells whether a node is copied, and it counts only
// for trunk, single and member nodes. A type not listed here keeps the struct's defaults.
NodeCommandAvailability CommandsForNodeType(const QString& t, bool clip) {
  NodeCommandAvailability a;
  if (t == QLatin1String("trunk")) a = {true, true, false, clip, true, true};
  else if (t == QLatin1String("single")) a = {true, true, true, clip, true, false};
  else if (t == QLatin1String("multiple")) a = {false, true, false, false, true, false};
  else if (t == QLatin1String("member")) a = {true, false, false, clip, true, false};
  else if (t == QLatin1String("referring")) a = {false, true, false, false, true, false};
  else if (t == QLatin1String("inherited")) a = {false, false, false, false, true, false};
  return a;
}

QString EditorOutputFolder(const QString& sub) {
  // EditorFolder has to end with a slash: "/opt/editor/" and "HTML" give "/opt/HTML", but without
  // the slash the ".." would stick to the folder's name.
  const QString own = QDir::cleanPath(Program().EditorFolder + QStringLiteral("../") + sub);
  if (QDir().mkpath(own) && QFileInfo(own).isWritable()) {
    // isWritable() only reads the permissions, so a file is really created before the folder is
    // chosen. If that fails, the reports' own folder is used.
    QFile probe(own + QStringLiteral("/.tq-write-test"));
    if (probe.open(QIODevice::WriteOnly)) {
      probe.close();
      probe.remove();
      return own;
    }
  }
  return reports::outputFolder(sub);
}

// The window's widget is the QObject parent and so deletes this object along with itself.
DetailsCommands::DetailsCommands(EditorCommandsWindow& main) : QObject(main.windowWidget()), main_(main) {
  setObjectName(QStringLiteral("DetailsCommands"));
  TreeGrid* single = main_.dxTreeList_Single();
  connect(single, &TreeGrid::focusedNodeChanged, this,
          [this](TreeNode* node, TreeNode* previous) { UpdateCommandsForNode(previous, node); });
  // A rebuilt tree may keep its focused node without telling; the rules are read from it again.
  connect(single, &TreeGrid::rebuilt, this, [this] { applyNodeRules(main_.dxTreeList_Single()->focusedNode()); });
  single->setDragDropEnabled(true);
  // The handler's result tells the grid whether to accept the drop, so a refused move leaves the
  // tree as it was.
  single->setDropHandler([this](TreeNode* dragged, TreeNode* target) { return MoveDragged(dragged, target); });
  // The first match decides the colours: a search mark on the KBElement cell, then the focused
  // cell, then the frequency colour. A found node therefore stays marked while it has the focus.
  single->setCellDrawHandler([](const treegrid::CellDrawInfo& info, treegrid::CellStyle& style) {
    if (!info.node || !info.column) return;
    const QString field = info.column->fieldName();
    const bool marked = field.compare(QLatin1String("KBElement"), Qt::CaseInsensitive) == 0 &&
                        info.node->searchMark().toBool();
    if (marked) {
      style.background = ui::colorFromBgr(0x0000FFFF);
      style.text = Qt::black;
      return;
    }
    if (info.focused) {
      style.background = ui::colorFromBgr(0x00FFFFDD);
      style.text = Qt::black;
      return;
    }
    if (field.compare(QLatin1String("Frequency"), Qt::CaseInsensitive) != 0) return;
    const std::optional<quint32> bgr = kb::FrequencyColour(info.node->text(field));
    // A frequency without a colour of its own leaves the cell's style untouched.
    if (!bgr) return;
    style.background = ui::colorFromBgr(*bgr);
    style.text = Qt::black;
  });
}

// Made anew for each command, because the current table and the kind belong to the object open at
// that moment. The clipboard goes in as a pointer, so that copying a node changes Program()
// itself.
OperationsContext DetailsCommands::context() {
  EditorState& s = Program();
  OperationsContext c;
  c.kb = &main_.connection();
  c.nodeTable = s.CurrentNodeTable;
  c.indexTable = s.KBIndexTable;
  c.ontologyPath = s.OntologyDBPath;
  c.kind = s.Kind().Kind;
  c.kindWord = s.Kind().KindWord;
  c.clipboard = &s.ClipboardNodeID;
  c.host = this;
  c.clock = [] { return nowTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); };
  return c;
}

void DetailsCommands::UpdateCommandsForNode(TreeNode*, TreeNode* node) {
  // Losing the focus only resets the status text, and the commands keep their state. Callers that
  // want them off without a node call applyNodeRules() directly.
  if (!node) {
    ui::ShowStatus(QStringLiteral("Ready."));
    return;
  }
  applyNodeRules(node);
}

void DetailsCommands::applyNodeRules(TreeNode* node) {
  // Without a focused node no node command has anything to work on.
  const NodeCommandAvailability a =
      node ? CommandsForNodeType(node->text(QStringLiteral("NodeType")), Program().ClipboardNodeID != -1)
           : NodeCommandAvailability{};
  // The read-only flag belongs to the whole column, so it is set again for each node that gets the
  // focus.
  if (TreeColumn* k = main_.dxTreeList_Single()->columnByFieldName(QStringLiteral("KBElement")))
    k->setReadOnly(!a.KBElementEditable);
  CommandTable& commands = main_.commands();
  // This rule is only ever switched on here; ObjectDeleted() switches it off once no object is
  // left open.
  if (node) commands.setEnabled(When::ObjectOpen, true);
  commands.setEnabled(When::NodeDelete, a.Delete);
  commands.setEnabled(When::NodeCopy, a.Copy);
  commands.setEnabled(When::NodePaste, a.Paste);
  commands.setEnabled(When::NodeGraph, a.Graph);
  commands.setEnabled(When::NodeAdd, a.Add);
}

qint64 DetailsCommands::focusedNodeId() const {
  TreeNode* n = main_.dxTreeList_Single()->focusedNode();
  // 0 stands for no focused node, which is what the node operations expect.
  return n ? n->value(QStringLiteral("NodeID")).toLongLong() : 0;
}

void DetailsCommands::CopyNodeCmd() { CopyNode(context(), focusedNodeId()); }

void DetailsCommands::PasteNodeCmd() {
  // The check comes before the operation starts, so a knowledge base that is not free ends the
  // command with nothing written. Deleting and moving do the same.
  if (!KnowledgeBaseFree(main_.connection(), FileUse::Write, QStringLiteral("Nothing was pasted."))) return;
  PasteNode(context(), focusedNodeId());
}

void DetailsCommands::DeleteCmd() {
  if (!KnowledgeBaseFree(main_.connection(), FileUse::Write, QStringLiteral("Nothing was deleted."))) return;
  DeleteFocusedNode(context(), focusedNodeId());
}

bool DetailsCommands::MoveDragged(TreeNode* dragged, TreeNode* target) {
  if (!dragged || !target) return false;
  // The NodeID is kept rather than the node, because the re-read runs later, when the dragged
  // node's pointer may no longer be valid.
  const qint64 id = dragged->value(QStringLiteral("NodeID")).toLongLong();
  if (!KnowledgeBaseFree(main_.connection(), FileUse::Write, QStringLiteral("Nothing was moved."))) return false;
  // The grid puts the node under its new parent once the drop is accepted.
  if (!MoveDraggedNode(context(), id, target->value(QStringLiteral("NodeID")).toLongLong())) return false;
  // The moved facts' inherited rows changed with them: the tree shows them after the drop.
  QTimer::singleShot(0, this, [this, id] { ReReadDetailsTree(id); });
  // The queued re-read waits until control is back in the event loop, so the grid first finishes
  // the drop that this result accepts.
  return true;
}

void DetailsCommands::RefreshDetailsTree(qint64 focusNodeId) {
  TreeGrid* tree = main_.dxTreeList_Single();
  // The node to focus is looked up in the tree as it stands before the re-read. An empty tree, or
  // an ID that is not found, passes no node on.
  TreeNode* focus = tree->rootCount() > 0 ? FindNodeByID(tree->root(0), focusNodeId) : nullptr;
  main_.RefreshDetailsTree(focus);
  // The rules are read again after the refresh because Paste depends on the clipboard, which the
  // refresh empties.
  if (TreeNode* n = tree->focusedNode()) UpdateCommandsForNode(nullptr, n);
}

void DetailsCommands::ReReadDetailsTree(qint64 focusNodeId) {
  // A paste or a move keeps what was copied, so it can be pasted again.
  const qint64 clipboard = Program().ClipboardNodeID;
  RefreshDetailsTree(focusNodeId);
  Program().ClipboardNodeID = clipboard;
  // RefreshDetailsTree() has just set the rules with an empty clipboard. With node 57 copied,
  // Paste would stay off although 57 is back in the clipboard, so the rules are applied once more.
  if (TreeNode* n = main_.dxTreeList_Single()->focusedNode()) UpdateCommandsForNode(nullptr, n);
}

void DetailsCommands::SetCommitNeeded() { main_.SetCommitNeeded(); }

// The clipboard is empty by now: the rule turns Paste off.
void DetailsCommands::DisablePasteCommands() { applyNodeRules(main_.dxTreeList_Single()->focusedNode()); }

qint64 DetailsCommands::NeighbourOfOpenObject() {
  TreeGrid* trunks = main_.dxTreeList_Trunks();
  // The open object is found through its table's name, since the index list may have its focus on
  // another row. The focused row serves only when that search fails.
  TreeNode* open = trunks->findNode(kb::GetTableNodeID(Program().CurrentNodeTable));
  if (!open) open = trunks->focusedNode();
  if (!open || !open->parent()) return 0;
  TreeNode* parent = open->parent();
  const int i = open->index();
  // Only siblings count. Of three objects, deleting the one at index 1 leads to index 2, deleting
  // the one at index 2 leads back to index 1, and an only child gives 0.
  if (i + 1 < parent->childCount()) return parent->child(i + 1)->key().toLongLong();
  if (i > 0) return parent->child(i - 1)->key().toLongLong();
  return 0;
}

void DetailsCommands::ObjectDeleted(qint64 neighbourId) {
  EditorState& s = Program();
  // Nothing is pending any more, so opening the neighbour asks nothing of the deleted object.
  main_.ClearCommitNeeded();
  s.CheckPointTaken = false;
  // The tree lets go of its data first, because the table behind those rows has been deleted.
  main_.dxTreeList_Single()->setDataControl(nullptr);
  // Pointing at the index table keeps the deleted table's name from being used during the refresh.
  // It also lets the test below tell whether the neighbour has been opened by then.
  s.CurrentNodeTable = s.KBIndexTable;
  TreeGrid* trunks = main_.dxTreeList_Trunks();
  main_.RefreshTrunks(neighbourId ? trunks->findNode(neighbourId) : nullptr);
  // When the refresh has already made the neighbour's table the current one, it is not opened a
  // second time.
  if (neighbourId && s.CurrentNodeTable != kb::NodeTableName(neighbourId)) main_.OpenTrunk(neighbourId);
  // The node commands went off with the tree's rows.
  if (!main_.dxTreeList_Single()->dataControl()) main_.commands().setEnabled(When::ObjectOpen, false);
}

void DetailsCommands::Tell(const QString& text, BoxIcon icon, const QString& title) {
  ui::MsgBox(text, ui::Buttons::OK, icon == BoxIcon::Critical ? ui::Icon::Critical : ui::Icon::Information, title);
}

bool DetailsCommands::Confirm(const QString& text, const QString& title) {
  // Any answer other than Yes counts as a refusal.
  return ui::MsgBox(text, ui::Buttons::YesNo, ui::Icon::Exclamation, title) == ui::Answer::Yes;
}

void DetailsCommands::ShowStatus(const QString& text) { ui::ShowStatus(text); }

// Calls nest, and only the outermost pair touches the window: with two operations inside each
// other the depth goes 0, 1, 2, 1, 0, and the window comes back at the last step. A surplus
// SetBusy(false) at depth 0 does nothing.
void DetailsCommands::SetBusy(bool busy) {
  if (busy) {
    if (busyDepth_++ == 0) {
      main_.windowWidget()->setEnabled(false);
      ui::SetBusyPointer();
    }
  } else if (busyDepth_ > 0 && --busyDepth_ == 0) {
    ui::RestorePointer();
    main_.windowWidget()->setEnabled(true);
  }
}

void DetailsCommands::FullExpandDetails() {
  main_.dxTreeList_Single()->fullExpand();
  main_.dxTreeList_Single()->setFocus();
}

void DetailsCommands::FullCollapseDetails() {
  main_.dxTreeList_Single()->fullCollapse();
  main_.dxTreeList_Single()->setFocus();
}

void DetailsCommands::ExpandCurrentNode(bool expand) {
  TreeNode* n = main_.dxTreeList_Single()->focusedNode();
  if (!n) return;
  if (expand) n->expand(true);
  else n->collapse(true);
}

void DetailsCommands::ResetSearchMarks() {
  TreeGrid* tree = main_.dxTreeList_Single();
  SetBusy(true);
  if (tree->rootCount() > 0) {
    // The walk takes in collapsed nodes as well, so no mark turns up again when a branch is opened
    // later. It is a std::function because a lambda has to be able to name itself to recurse.
    std::function<void(TreeNode*)> reset = [&](TreeNode* n) {
      n->setSearchMark(false);
      for (TreeNode* c : n->children()) reset(c);
    };
    reset(tree->root(0));
  }
  // The cell draw handler reads the marks only while painting, so the old colours would stay until
  // the next repaint.
  tree->viewport()->update();
  SetBusy(false);
}

void DetailsCommands::Find() {
  TreeGrid* tree = main_.dxTreeList_Single();
  // Without a data control no object is open and there is nothing to search.
  if (!tree->dataControl()) return;
  if (!KnowledgeBaseFree(main_.connection(), FileUse::Read, QStringLiteral("The search was not made."))) return;
  EditorFindDialog dialog(tree, main_.connection(), Program().CurrentNodeTable, main_.windowWidget());
  dialog.exec();
}

void DetailsCommands::HelpContents() {
  OpenHelpTopic(QDir::cleanPath(Program().EditorFolder + QStringLiteral("../Help")) + QLatin1Char('/'), kHelpEditors);
}

// A null string means that no object row is focused. PrintViaWebBrowser() gives up on it, while
// PrintViaExcel() puts the editor's title in its place.
QString DetailsCommands::objectTitle() const {
  TreeNode* row = main_.dxTreeList_Trunks()->focusedNode();
  if (!row || row->text(QStringLiteral("NodeType")) == QLatin1String("root") ||
      row->text(QStringLiteral("NodeID")).isEmpty())
    return {};
  return row->text(QStringLiteral("Title"));
}

// Prints through a second, hidden-from-the-user path: the unfolded rows are copied into a print
// table, the print grid is loaded from that copy and takes over the columns of the details tree,
// and then it goes to the printer. Failures of the database and of the printer end in the same
// message.
void DetailsCommands::PrintDetails() {
  TreeGrid* details = main_.dxTreeList_Single();
  if (!details->dataControl()) return;
  if (!KnowledgeBaseFree(main_.connection(), FileUse::Write, QStringLiteral("Nothing was printed."))) return;
  // The pointer is restored when this object goes out of scope, and so on every return below.
  ui::BusyPointer busy;
  auto status = [](const QString& percent) { ui::ShowStatus(QStringLiteral("Preparing to print... ") + percent + "%"); };
  db::Connection& kb = main_.connection();
  TreeGrid* print = main_.dxTreeList_Print();
  treegrid::DataControl* printData = main_.ADOConnectionPrint();
  const QString table = Program().CurrentNodeTable;
  try {
    status(QStringLiteral("0"));
    QStringList ids;
    if (details->rootCount() > 0) collectVisibleIds(details->root(0), ids);
    if (ids.isEmpty()) {
      ui::ShowStatus(QStringLiteral("Ready."));
      return;
    }
    // A knowledge base that is open read-only cannot take the copy, so the table is then made in
    // the scratch place.
    PrepareTempPrintTable(kb, table, Program().KBReadOnly() ? PrintCopyPlace::Scratch : PrintCopyPlace::KnowledgeBase);
    status(QStringLiteral("5"));
    status(QStringLiteral("10"));
    CopyRowsForPrint(kb, table, ids);
    status(QStringLiteral("25"));
    // Lets the status text repaint while keeping mouse and keyboard events back, so that no other
    // command can start in the middle of the copy.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The grid is detached while its source changes and attached again only after the refresh, so
    // it never shows a half-changed source.
    print->setDataControl(nullptr);
    printData->setRecordSource(DetailsRecordSource(kPrintCopyTable, true));
    printData->refresh();
    print->setDataControl(printData);
    status(QStringLiteral("30"));
    // Every column is hidden first, so one that has no counterpart in the details tree stays off
    // the page.
    for (TreeColumn* c : print->columns()) {
      c->setCaption(c->fieldName());
      c->setVisible(false);
    }
    for (TreeColumn* d : details->columns()) {
      TreeColumn* p = print->columnByFieldName(d->fieldName());
      if (!p) continue;
      p->setVisible(d->isVisible());
      p->setWidth(d->width());
      p->setSortOrder(d->sortOrder());
    }
    // Positions need a pass of their own, after the visibility of all columns has been settled.
    for (TreeColumn* d : details->visibleColumns())
      if (TreeColumn* p = print->columnByFieldName(d->fieldName())) p->setDisplayPosition(d->displayPosition());
    print->setImages(details->images());
    const QHash<QString, int>& keys = main_.attributeImageKeys();
    // Each node keeps a part of its share and hands its children equal parts, so the total
    // reaches 30 + 69 = 99 % at the last node.
    double progress = 30.0;
    std::function<void(TreeNode*, double)> icons = [&](TreeNode* n, double share) {
      // A root with two leaves takes 69 / 3 = 23 and brings the progress to 53; each leaf then
      // receives 23, keeps all of it, and the count goes to 76 and 99.
      share = share / (n->childCount() + 1);
      progress += share;
      status(QString::number(static_cast<qint64>(std::nearbyint(progress))));
      // An attribute without an image of its own gets the first image, or -1 when the grid has no
      // images at all.
      n->setImageIndex(keys.value(n->text(QStringLiteral("Attribute")), print->images().isEmpty() ? -1 : 0));
      for (TreeNode* c : n->children()) icons(c, share);
    };
    if (print->rootCount() > 0) icons(print->root(0), 69.0);
    // Rows below collapsed nodes were never copied, so expanding everything shows just what was
    // unfolded in the details tree.
    print->fullExpand();
    std::unique_ptr<QPrinter> printer = ui::ChoosePrinter(objectTitle());
    // Without a printer nothing is printed and no error is shown. A failed print throws, so that
    // it reaches the handler below like any other failure.
    if (printer && !print->print(printer.get(), treegrid::PrintOptions{true, true}))
      throw db::DbError(QStringLiteral("The printer refused the pages."));
  } catch (const std::exception&) {
    ui::ShowStatus(QStringLiteral("Ready."));
    reports::ShowPrintingError();
    return;
  }
  ui::ShowStatus(QStringLiteral("Ready."));
}

void DetailsCommands::PrintViaWebBrowser() {
  if (!main_.dxTreeList_Single()->dataControl()) return;
  const QString title = objectTitle();
  if (title.isNull()) return;
  reports::HtmlPageOptions o;
  o.kind = reports::HtmlPageOptions::Kind::Editor;
  o.colourMode = 0;
  o.title = title;
  o.generated = nowTime();
  const QString folder = EditorOutputFolder(QStringLiteral("HTML"));
  // Without a folder no page is written, and the stored path is emptied so that it does not name
  // an earlier report.
  lastWebPage_ = folder.isEmpty() ? QString()
                                  : reports::WriteHtmlReport(main_.dxTreeList_Single(), o, folder, QStringLiteral("output.htm"));
}

void DetailsCommands::PrintViaExcel() {
  if (!main_.dxTreeList_Single()->dataControl()) return;
  reports::ExcelExportOptions o;
  o.kind = reports::ExcelExportOptions::Kind::Editor;
  o.title = objectTitle();
  if (o.title.isEmpty()) o.title = Program().Kind().EditorTitle;
  o.now = nowTime();
  const QString folder = reports::outputFolder(QStringLiteral("Excel"));
  lastWorkbook_ = folder.isEmpty() ? QString()
                                   : reports::PrintTreeViaExcel(main_.dxTreeList_Single(), o, folder, excelCounter_);
}

void DetailsCommands::DirectedGraph() {
  // Cleared at the start and set only after the drawing has succeeded, so a path in it belongs to
  // this call's graph.
  lastGraph_.clear();
  SetBusy(true);
  const EditorState& s = Program();
  const QString dotProgram = QDir::cleanPath(s.EditorFolder + QStringLiteral("../Dot/dot"));
  if (const QString missing = reports::GraphvizMissing(dotProgram); !missing.isEmpty()) {
    reports::ShowGraphvizMissing(missing);
  } else {
    TreeGrid* tree = main_.dxTreeList_Single();
    TreeNode* focused = tree->focusedNode();
    // The graph covers the whole object: the search goes up to the trunk of the focused node,
    // whichever of its nodes that is. Without a focused node nothing is drawn.
    TreeNode* top = tree->rootCount() > 0 && focused ? FindNodeByID(tree->root(0), GetTrunkNodeID(focused)) : nullptr;
    if (top) {
      const QString title = top->text(QStringLiteral("NodeValue"));
      try {
        reports::Cls_Dot dot;
        const QString dotFile = dot.ConstructBranch(top, title, !s.Kind().isInstance());
        const QString folder = EditorOutputFolder(QStringLiteral("SVG"));
        // Thrown so that a missing folder is reported by the same box as a failed drawing.
        if (folder.isEmpty()) throw reports::GraphError("The SVG folder could not be made.");
        const QString target = reports::SvgFilePath(folder, title);
        QSize screen = graphScreen();
        // A default QSize is invalid, so the primary screen's size is used until setGraphScreen()
        // supplies another.
        if (!screen.isValid())
          if (const QScreen* primary = QGuiApplication::primaryScreen()) screen = primary->size();
        reports::OutputDotGraph(dotProgram, dotFile, target, QStringLiteral("svg"),
                                s.Kind().EditorTitle + QStringLiteral(" 3.1.3"), {}, screen, loginName(), s.ContactInfo);
        lastGraph_ = target;
      } catch (const std::exception& e) {
        ui::MsgBox(QStringLiteral("The directed graph could not be drawn.\r\n\r\n") + FailureWords(e),
                   ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Directed Graph"));
      }
    }
  }
  // Must be reached on every path, since the window stays disabled until then. That is why the
  // branches above fall through instead of returning.
  SetBusy(false);
}

// An empty function brings back the system clock, just as an invalid size brings back the primary
// screen and a null name the environment's user.
void DetailsCommands::setClock(std::function<QDateTime()> clock) { clockFn() = std::move(clock); }
void DetailsCommands::setGraphScreen(QSize screen) { graphScreen() = screen; }
void DetailsCommands::setGraphUserName(const QString& name) { graphUserName() = name; }

}  // namespace tq::editor

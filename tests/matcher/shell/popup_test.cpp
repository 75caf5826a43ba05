/*
 * Drives the tree popup menu and the windows it opens: Find, the column chooser, the record
 * viewers, the value hierarchy browser, and the import, edit and copy commands. Menu tests set the
 * active pane key, have the menu set itself up for that pane, then read or trigger its items; the
 * key and the pane slots are shared state that the commands read. Modal windows would block a
 * test, so a timer closes them and keeps their names, while message boxes are read back from the
 * harness's dialogs. FindInTree is also tested alone on a small table, and the last test covers a
 * refused start.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMdiArea>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <sqlite3.h>

#include "common/ReferenceUrl.h"
#include "KnowledgeBaseBuilder.h"
#include "PaneDriving.h"
#include "ShippedCopyHarness.h"
#include "WindowWaits.h"
#include "common/EditorCommandLine.h"
#include "matcher/matching/MatchObjectList.h"
#include "matcher/panes/PaneControls.h"
#include "matcher/shell/ColumnChooser.h"
#include "matcher/shell/CommandTable.h"
#include "matcher/shell/FindDialog.h"
#include "matcher/shell/HierarchyBrowser.h"
#include "matcher/shell/PaneChecks.h"
#include "matcher/shell/PaneTrees.h"
#include "matcher/shell/RecordViewers.h"
#include "matcher/shell/TabStrip.h"
#include "matcher/shell/TreePopup.h"
#include "matcher/shell/UserDatabases.h"
#include "matcher/store/Connections.h"
#include "matcher/store/PaneBinding.h"
#include "matcher/store/PaneSlots.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/Status.h"
#include "platform/ui/Units.h"

using namespace tq;
using namespace tq::test;
using matcher::FindMode;
using matcher::MatcherMain;
using treegrid::TreeGrid;
using treegrid::TreeNode;

namespace {

// Closes each modal window as soon as it is open and keeps its name.
class ModalCloser {
 public:
  // A modal window runs its own event loop inside the call that opened it, and the timer fires
  // within that loop. That is how the window gets closed although the test is still waiting for
  // the call to return. The object must therefore exist before the command is triggered.
  ModalCloser() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (QWidget* w = QApplication::activeModalWidget()) {
        // The name is kept and the hook runs before the window closes, so the hook still finds it
        // open.
        seen << w->objectName();
        if (onOpen) onOpen(w);
        w->close();
      }
    });
    timer_.start(10);
  }
  QStringList seen;
  std::function<void(QWidget*)> onOpen;

 private:
  QTimer timer_;
};

// FindInTree leaves the name of the searched field as the mark, so only marks equal to that field
// count. Marks holding a plain true or false are passed over. The ids are sorted as text, not as
// numbers: 11 comes before 7, and -3 before -4, and the expected lists are written in that order.
QStringList markedIds(TreeGrid* tree, const QString& field) {
  QStringList ids;
  for (TreeNode* n : tree->allNodes())
    if (n->searchMark().toString() == field && n->searchMark().typeId() != QMetaType::Bool)
      ids << n->value("NodeID").toString();
  ids.sort();
  return ids;
}

// Gives the tests short ways to a pane's tree and to the popup's items, and prepares the states
// they start from. The menu is one shared object, so what shown() and item() report is valid for
// the pane last passed to setUp.
class Popup : public ShippedCopyHarness {
 protected:
  TreeGrid* tree(int k) { return panes::PaneTree(k); }
  QAction* item(const QString& name) { return matcher::MenuTVEditItem(name); }
  // Shown items of the menu, separators included, in order.
  QStringList shown() {
    // Cuts each name after its first underscore, so "MenuTVEdit_Refresh" is listed as "Refresh". A
    // name without one would stay whole, as indexOf gives -1 and the cut then starts at 0.
    QStringList out;
    for (QAction* a : matcher::MenuTVEdit()->actions())
      if (a->isVisible()) out << a->objectName().mid(a->objectName().indexOf('_') + 1);
    return out;
  }
  // Not the test framework's SetUp, which differs in its capital letter. The key goes in first
  // because the menu takes captions, visibility and enabling from the active pane. Call it again
  // after a change of state: the items are worked out here and do not follow by themselves.
  void setUp(int k) {
    matcher::Shell().ActiveTabKey = k;
    matcher::MenuTVEdit_SetupMenuItems();
  }
  // A user models knowledge base with two objects, open in the left models User pane.
  QString openUserModels(const QString& name = "user models.zyn") {
    const QString path = appDir_.path() + "/" + name;
    KnowledgeBaseBuilder b(path, kb::ObjectKind::Model);
    b.addObject("Mine One");
    b.addObject("Mine Two");
    b.write();
    // The path is queued before the call, which has no other way to learn which file to open.
    dialogs.queueFile(path);
    matcher::OpenUserDatabase(store::LeftMdlUser, nullptr);
    // Drops whatever the opening left behind, so that a test can count its own messages from zero.
    dialogs.clear();
    return path;
  }
  // Presses Return on the object in its list pane, the way a user brings it into the In Focus
  // pane. The node must exist in that pane.
  void putInFocus(int k, int nodeId) { pressKeyOn(tree(k), tree(k)->findNode(nodeId), Qt::Key_Return); }
};

}  // namespace

TEST_F(Popup, EachPaneShowsItsItemsCaptionsAndSeparators) {
  ASSERT_TRUE(start());
  // The part that all panes have in common. The four lists below are put together from it in menu
  // order, so a moved separator fails as well as a missing item.
  const QStringList tail = {"SeparatorTV0", "Refresh", "FullExpand", "FullCollapse", "SeparatorTV1", "WordWrap",
                            "AddRemoveColumns", "SeparatorTV2", "Find", "ResetFind", "SeparatorTV3",
                            "TopLevelReference"};
  const QStringList prints = {"SeparatorTV4", "PrintTree", "PrintExcelTree", "PrintWebBrowserTree",
                              "OutputWebBrowserTree"};
  const QStringList list = QStringList{"CopyToUser"} + tail + prints;
  const QStringList user = QStringList{"EditMines", "CopyToUser", "Import", "Export"} + tail + prints;
  const QStringList focus = QStringList{"EditMines"} + tail + QStringList{"CurrentRecordReference", "ViewDetails"} +
                            prints + QStringList{"GraphViz"};
  // A null caption means that the pane has no such item, and the check for it is skipped. The keys
  // cover list, User and In Focus panes of both kinds and both sides.
  const struct {
    int key;
    const QStringList* items;
    const char *edit, *copy, *import, *exportCaption;
  } panes[] = {
      {0, &list, nullptr, "&Copy Selected Models Into User Defined Models", nullptr, nullptr},
      {10, &list, nullptr, "&Copy Selected Models Into User Defined Models", nullptr, nullptr},
      {4, &list, nullptr, "&Copy Selected Instances Into User Defined Instances", nullptr, nullptr},
      {14, &list, nullptr, "&Copy Selected Instances Into User Defined Instances", nullptr, nullptr},
      {1, &user, "&Edit User Models...", "Duplicate Selected Models", "&Import Models...", "&Export Selected Models..."},
      {13, &user, "&Edit User Instances...", "Duplicate Selected Instances", "&Import Instances...",
       "&Export Selected Instances..."},
      {3, &focus, "&Edit User Models...", nullptr, nullptr, nullptr},
      {15, &focus, "&Edit User Instances...", nullptr, nullptr, nullptr},
  };
  for (const auto& p : panes) {
    setUp(p.key);
    // Compares only visible items; one that a pane does not offer stays in the menu but hidden.
    EXPECT_EQ(shown(), *p.items) << p.key;
    if (p.edit) {
      EXPECT_EQ(item("MenuTVEdit_EditMines")->text(), p.edit) << p.key;
    }
    if (p.copy) {
      EXPECT_EQ(item("MenuTVEdit_CopyToUser")->text(), p.copy) << p.key;
    }
    if (p.import) {
      EXPECT_EQ(item("MenuTVEdit_Import")->text(), p.import) << p.key;
    }
    if (p.exportCaption) {
      EXPECT_EQ(item("MenuTVEdit_Export")->text(), p.exportCaption) << p.key;
    }
    // Items of subsystems not linked in are disabled; Copy to User is linked in but needs an open
    // user knowledge base; Import, Export and the reports are linked in.
    if (p.exportCaption) {
      EXPECT_TRUE(item("MenuTVEdit_Export")->isEnabled()) << p.key;
    }
    // No user knowledge base is open yet, so the item is disabled for every pane in the table,
    // including the In Focus panes, where it is hidden anyway.
    EXPECT_FALSE(item("MenuTVEdit_CopyToUser")->isEnabled()) << p.key;
    if (p.exportCaption) {
      EXPECT_TRUE(item("MenuTVEdit_Import")->isEnabled()) << p.key;
    }
    for (const char* n : {"MenuTVEdit_Refresh", "MenuTVEdit_Find", "MenuTVEdit_AddRemoveColumns",
                          "MenuTVEdit_TopLevelReference", "MenuTVEdit_PrintTree", "MenuTVEdit_PrintExcelTree",
                          "MenuTVEdit_PrintWebBrowserTree", "MenuTVEdit_OutputWebBrowserTree"})
      EXPECT_TRUE(item(n)->isEnabled()) << p.key << n;
  }
  // Edit: always on a User pane; on an In Focus pane only for an object from the User pane.
  setUp(1);
  EXPECT_TRUE(item("MenuTVEdit_EditMines")->isEnabled());
  setUp(3);
  EXPECT_FALSE(item("MenuTVEdit_EditMines")->isEnabled());
  // Says that the object in In Focus pane 3 came from pane 1, the User pane of the same side and
  // kind. The second setUp is needed for the item to take notice.
  store::PaneSlots(3).FocusKey = 1;
  setUp(3);
  EXPECT_TRUE(item("MenuTVEdit_EditMines")->isEnabled());

  // Linked in: Copy to User needs an open user knowledge base of that side and kind as well.
  setUp(0);
  EXPECT_FALSE(item("MenuTVEdit_CopyToUser")->isEnabled());
  // Only the flag is set and no file is opened; the menu decides by the flag. Pane 1 is the target
  // for pane 0 because both are left model panes.
  store::PaneSlots(1).DBOpen = true;
  setUp(0);
  EXPECT_TRUE(item("MenuTVEdit_CopyToUser")->isEnabled());
  EXPECT_TRUE(item("MenuTVEdit_PrintTree")->isEnabled());
  setUp(1);
  EXPECT_TRUE(item("MenuTVEdit_Import")->isEnabled());
  EXPECT_TRUE(item("MenuTVEdit_Export")->isEnabled());

  // Word Wrap: the check mark follows the pane; twice restores it.
  setUp(0);
  EXPECT_FALSE(item("MenuTVEdit_WordWrap")->isChecked());
  // The click changes the pane's own setting and its tree; the check mark is taken over at the
  // next setUp.
  matcher::MenuTVEdit_WordWrap_Click();
  setUp(0);
  EXPECT_TRUE(item("MenuTVEdit_WordWrap")->isChecked());
  EXPECT_TRUE(tree(0)->isWordWrapEnabled());
  matcher::MenuTVEdit_WordWrap_Click();
  setUp(0);
  EXPECT_FALSE(item("MenuTVEdit_WordWrap")->isChecked());
  EXPECT_FALSE(tree(0)->isWordWrapEnabled());
}

TEST_F(Popup, EveryEnabledItemButtonAndMenuCommandDoesSomethingVisible) {
  ASSERT_TRUE(start());
  MatcherMain* main = MatcherMain::instance();
  // Created ahead of the first trigger, since several items below open a modal window that would
  // otherwise never return.
  ModalCloser closer;
  const int k = store::LeftMdlSys;
  TreeGrid* t = tree(k);
  t->setFocusedNode(t->findNode(2));
  int rebuilt = 0;
  // Serves as the context of the connection. When it goes out of scope the connection ends with
  // it, and the lambda cannot touch the counter any more.
  QObject counting;
  QObject::connect(t, &TreeGrid::rebuilt, &counting, [&rebuilt] { ++rebuilt; });
  // Triggers one item and names the first effect it can find. The tests run from the most telling
  // effect to the least: a modal window, a message, a rebuilt tree, word wrap, expansion, and last
  // the search mark. "nothing" means that none of them was seen.
  const auto effect = [&](const QString& name) {
    setUp(k);
    QAction* a = item(name);
    if (!a->isVisible() || !a->isEnabled()) return QString("disabled");
    // Lists and counters grow through the whole test, so each effect is judged by the growth since
    // this point and not by the totals.
    const int messages = dialogs.messages().size();
    const int modals = closer.seen.size();
    const int rebuilds = rebuilt;
    const bool wrap = store::PaneSlots(k).WordWrap;
    const bool collapsing = name == "MenuTVEdit_FullCollapse";
    // Puts the tree in the state opposite to the one the item should produce: open for Full
    // Collapse, closed for the others. Without this an item could seem to work on a tree that was
    // already in its final state.
    if (collapsing) t->root(0)->expand(true);
    else t->root(0)->collapse(true);
    // Gives Reset Find something to clear.
    t->root(0)->setSearchMark(QString("Title"));
    a->trigger();
    if (closer.seen.size() > modals) return closer.seen.last();
    if (dialogs.messages().size() > messages) return dialogs.messages().last().title;
    // Asked before expansion and marks, because a rebuilt tree may come back opened or without its
    // mark and would then be taken for another effect.
    if (rebuilt > rebuilds) return QString("rebuilt");
    if (store::PaneSlots(k).WordWrap != wrap) return QString("wrapped");
    if (!collapsing && t->root(0)->isExpanded()) return QString("expanded");
    if (collapsing && !t->root(0)->isExpanded()) return QString("collapsed");
    if (!t->root(0)->hasSearchMark()) return QString("marks cleared");
    return QString("nothing");
  };
  const struct {
    const char* item;
    const char* seen;
  } items[] = {
      {"MenuTVEdit_CopyToUser", "disabled"},
      {"MenuTVEdit_Refresh", "rebuilt"},
      {"MenuTVEdit_FullExpand", "expanded"},
      {"MenuTVEdit_FullCollapse", "collapsed"},
      {"MenuTVEdit_WordWrap", "wrapped"},
      {"MenuTVEdit_AddRemoveColumns", "Dialog_AddColumn"},
      {"MenuTVEdit_Find", "Dialog_Find"},
      {"MenuTVEdit_ResetFind", "marks cleared"},
      {"MenuTVEdit_TopLevelReference", "frmReferences"},
      {"MenuTVEdit_PrintTree", "nothing"},  // the print dialog was cancelled
  };
  for (const auto& i : items) EXPECT_EQ(effect(i.item), QString(i.seen)) << i.item;
  // The In Focus pane's own items.
  putInFocus(k, 2);
  TreeGrid* f = tree(store::LeftMdlFocus);
  f->setFocusedNode(f->root(0));
  for (const auto& [name, seen] : {std::pair{"MenuTVEdit_CurrentRecordReference", "frmReferences"},
                                   std::pair{"MenuTVEdit_ViewDetails", "frmDetails"},
                                   std::pair{"MenuTVEdit_TopLevelReference", "frmReferences"}}) {
    setUp(store::LeftMdlFocus);
    const int before = closer.seen.size();
    item(name)->trigger();
    // Stops before last() is read, so an item that opened nothing cannot pass on the strength of
    // the window before it.
    ASSERT_GT(closer.seen.size(), before) << name;
    EXPECT_EQ(closer.seen.last(), seen) << name;
  }
  // Toolbar button 8: the browser. The import items are linked in.
  main->tlbrMain_ButtonClick(8);
  EXPECT_EQ(closer.seen.last(), "Form_Hierarchy");
  for (const char* n : {"MenuFile_ImportIns", "MenuFile_ImportMdls", "MenuFile_ImportInsLeft", "MenuFile_ImportMdlsLeft"})
    EXPECT_TRUE(main->menuItem(n)->isEnabled()) << n;
  // The score editor, the user's web lists and printing the screen are part of the program.
  EXPECT_TRUE(main->menuItem("MenuEdit_Scores")->isEnabled());
  EXPECT_TRUE(main->menuItem("MenuEdit_ManageUserWebLists")->isEnabled());
  for (const char* n : {"MenuFile_PPreview", "MenuFile_Print"}) EXPECT_TRUE(main->menuItem(n)->isEnabled()) << n;
  EXPECT_TRUE(main->toolbarButtons()[5]->isEnabled());
  // A stand-in enables them, and they reach it.
  QStringList called;
  // Replaces the action behind a command key. The key must be registered, since the result of the
  // lookup is used without a check.
  const auto stub = [](const char* key, std::function<void()> run) { matcher::FindCommand(key)->run = std::move(run); };
  // Records the active pane key as it stands when the command runs, to show which pane the main
  // menu chose for the import.
  stub("MenuTVEdit_Import", [&called] { called << QString("import %1").arg(matcher::Shell().ActiveTabKey); });
  stub("MenuFile_PPreview", [&called] { called << "preview"; });
  stub("MenuFile_Print", [&called] { called << "print"; });
  stub("MenuEdit_ManageUserWebLists", [&called] { called << "weblists"; });
  stub("MenuEdit_Scores", [&called] { called << "scores"; });
  // The two calls bring menu and toolbar up to date with the replaced commands, and the flag after
  // them marks a right-hand model database as open for the import.
  main->Menu_Enable();
  main->Form_EnableDisableControls(true);
  store::PaneSlots(store::RightMdlUser).DBOpen = true;
  for (const char* n : {"MenuFile_ImportMdls", "MenuFile_PPreview", "MenuFile_Print", "MenuEdit_ManageUserWebLists",
                        "MenuEdit_Scores"})
    main->menuItem(n)->trigger();
  main->toolbarButtons()[5]->trigger();
  // "import 9" shows that the File menu's model import made pane 9, the right model User pane, the
  // active one before it ran the shared command. The second "print" comes from the toolbar button,
  // which shares the command of the menu item.
  EXPECT_EQ(called, (QStringList{"import 9", "preview", "print", "weblists", "scores", "print"}));
  // The replaced actions hold a reference to the local list above, so they must be gone before
  // this test returns.
  matcher::Commands().clear();
}

TEST_F(Popup, ImportRefusesWithoutAnOpenKnowledgeBaseAndEditStartsTheEditor) {
  ASSERT_TRUE(start());
  matcher::Shell().ActiveTabKey = store::RightInsUser;
  matcher::MenuTVEdit_Import_Click();
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_EQ(dialogs.messages()[0].text, "You need to open a user instance database on the right side first!");
  EXPECT_EQ(dialogs.messages()[0].title, "Import...");
  EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Exclamation);

  // The blanks in the file name are deliberate: the path has to survive as one argument on the
  // editor's command line.
  const QString path = openUserModels("my user models.zyn");
  matcher::Shell().ActiveTabKey = store::LeftMdlUser;
  matcher::MenuTVEdit_EditMines_Click();
  // The harness records the start request, so the checks read what would be run: the program and
  // its arguments.
  ASSERT_EQ(started.size(), 1);
  EXPECT_EQ(started[0].program, app + "External/TQ_ModelModule");
  ASSERT_EQ(started[0].arguments.size(), 1);
  // The request carries a single argument string, so it is joined and then split again by the
  // rules of the editor's command line. Six parts must come out, with the database path in one
  // piece and this process's own id at the end.
  EXPECT_EQ(SplitCommandLine(JoinProgramArguments(started[0].arguments)),
            (QStringList{"1", app + "DB/TQ_ont.zyn", path, "tbl_UserModels", "0",
                         QString::number(QCoreApplication::applicationPid())}));
}

TEST_F(Popup, CopyToUserUsesItsOwnListAndRollsBackAFailedCopy) {
  ASSERT_TRUE(start());
  const QString path = openUserModels();
  matching::ClearMatchObjectList();
  // Stands for the result of an earlier matching run. Copying has to work from a list of its own,
  // so this entry must still be there at the end.
  matching::AddMatchObject(store::RightInsSys, 40, "a run's object");
  int calls = 0;
  QList<qint64> copiedIds;
  // Takes the place of the real copy routine. It writes a row inside a transaction and fails on
  // the second call, after the insert but before the commit. The transaction is left open at that
  // point, so undoing it falls to the caller.
  const auto copy = [&](const matcher::CopyObjectRequest& r) {
    EXPECT_EQ(r.targetIndexTable, "tbl_UserModels");
    EXPECT_EQ(r.targetDBType, 2);
    r.target->beginTransaction();
    r.target->execute("INSERT INTO tbl_UserModels (ParentNodeID, NodeType, Attribute, Title) VALUES (1, 'trunk', "
                      "'DepositClass', ?)",
                      {r.row->text("Title")});
    if (++calls == 2) throw db::DbError("database or disk is full", {}, SQLITE_FULL, r.target->path());
    r.target->commit();
    copiedIds << r.row->value("NodeID").toLongLong();
    return true;
  };
  const int k = store::LeftMdlSys;
  matcher::Shell().ActiveTabKey = k;
  // Nothing ticked.
  matcher::CopyCheckedObjectsToUser(copy);
  // With rows in the pane but no tick, the user gets a message and the copy routine is not called.
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_EQ(dialogs.messages()[0].text, "No instances/models selected to copy.");
  EXPECT_EQ(dialogs.messages()[0].title, "Copying...");
  EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Information);
  dialogs.clear();
  // The tick is set in two places, the branch state and the picture shown, as it would stand after
  // a click.
  for (int id : {2, 3, 4}) {
    matcher::SetBranchCheckState(tree(k)->findNode(id), matcher::kChecked);
    tree(k)->findNode(id)->setStateIndex(matcher::kChecked);
  }
  // Brings the parents in line with the ticks set below them.
  matcher::PropagateCheckState(tree(k)->findNode(2), matcher::kPropagateUp);
  matcher::CopyCheckedObjectsToUser(copy);
  // Tree order (by title): Cyprus (3) is copied, Kuroko (4) fails, Porphyry (2) is not tried.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(copiedIds, QList<qint64>{3});
  ASSERT_EQ(dialogs.messages().size(), 1);
  // The object and the file named, why in words: never the engine's English alone.
  EXPECT_EQ(dialogs.messages()[0].text, "The model \"" + tree(k)->findNode(4)->text("Title") +
                                            "\" could not be copied; the objects copied before it are kept.\r\n\r\n"
                                            "The disk that holds the file\r\n" + QFileInfo(path).absoluteFilePath() +
                                            "\r\nis full: the change could not be written.");
  EXPECT_EQ(dialogs.messages()[0].title, "Copying...");
  // The failed copy is gone, the one before stays, the pane shows it; the run's list is untouched.
  db::Connection c(path);
  const db::Recordset rs = c.query("SELECT Title FROM tbl_UserModels WHERE NodeType = 'trunk' ORDER BY NodeID");
  QStringList titles;
  for (int r = 0; r < rs.rowCount(); ++r) titles << rs.text(r, "Title");
  // Kuroko was inserted and then undone. Cyprus was committed before it and stays, since each
  // object has its own transaction.
  EXPECT_EQ(titles, (QStringList{"Mine One", "Mine Two", "Cyprus massive sulfide"}));
  EXPECT_FALSE(store::GetPaneConnection(store::LeftMdlUser)->inTransaction());
  // Four nodes: the root row, the two objects the knowledge base began with, and Cyprus. The pane
  // was therefore read again in spite of the failure.
  EXPECT_EQ(tree(store::LeftMdlUser)->nodeCount(), 4);
  ASSERT_EQ(matching::GetMatchObjectCount(), 1);
  EXPECT_EQ(matching::MatchObjectAt(0).Title, "a run's object");
  // The busy pointer has to be taken back on the failure path too.
  EXPECT_FALSE(ui::isBusyPointerShown());
  // The ticks of the source pane stay.
  EXPECT_EQ(tree(k)->findNode(2)->stateIndex(), matcher::kChecked);
}

TEST_F(Popup, EmptyPanesOfferNothingToStartFrom) {
  ASSERT_TRUE(start());
  // The placeholder User pane has no rows: Copy, Reset and the top-level reference do nothing.
  const auto copy = [](const matcher::CopyObjectRequest&) -> bool {
    ADD_FAILURE();
    return false;
  };
  // Keeps a window that opens by mistake from blocking the test, and records it for the checks
  // below.
  ModalCloser closer;
  matcher::Shell().ActiveTabKey = store::LeftMdlUser;
  ASSERT_EQ(tree(store::LeftMdlUser)->rootCount(), 0);
  matcher::MenuTVEdit_ResetFind_Click();
  matcher::MenuTVEdit_TopLevelReference_Click();
  // Marked as open so that the copying gets past that condition and meets the pane's emptiness.
  // Unlike a filled pane without ticks, an empty one brings no message.
  store::PaneSlots(store::RightMdlUser).DBOpen = true;
  matcher::Shell().ActiveTabKey = store::RightMdlUser;
  matcher::CopyCheckedObjectsToUser(copy);
  EXPECT_TRUE(dialogs.messages().isEmpty());
  EXPECT_TRUE(closer.seen.isEmpty());
  // The root row of a list pane is no object: no reference window.
  matcher::Shell().ActiveTabKey = store::LeftMdlSys;
  tree(store::LeftMdlSys)->setFocusedNode(tree(store::LeftMdlSys)->root(0));
  matcher::MenuTVEdit_TopLevelReference_Click();
  EXPECT_TRUE(closer.seen.isEmpty());
}

// Runs without the shell: a scratch database, one data control and a bare grid are enough for
// FindInTree.
TEST(FindInTree, ModesQuotesWildcardsAndNegativeNodeIds) {
  ScratchDir dir;
  const QString path = dir.file("results.zyn");
  db::createDatabaseFile(path);
  {
    db::Connection c(path);
    c.execute("CREATE TABLE tbl_Results (NodeID INTEGER, ParentNodeID INTEGER, QValue VARCHAR(100), Other MEMO)");
    // Each row is id, parent and text. Nodes -3 and -4 have negative ids, with -4 lying below -3,
    // and the texts carry the quote, percent sign and comma that the cases search for.
    const QList<QVariantList> rows = {{1, 0, "root"},          {2, 1, "Earth's crust"}, {-3, 1, "Earth's mantle"},
                                      {-4, -3, "upper earth's"}, {5, 1, "gold ore"},       {6, 5, "ore"},
                                      {7, 1, "50% ore body"},   {8, 1, "core"},           {9, 1, "ore, gold"}};
    for (const QVariantList& r : rows) c.execute("INSERT INTO tbl_Results (NodeID, ParentNodeID, QValue) VALUES (?, ?, ?)", r);
  }
  treegrid::DataControl control;
  control.setConnectionString(path);
  control.setRecordSource("tbl_Results");
  control.refresh();
  TreeGrid tree;
  tree.setKeyField("NodeID");
  tree.setParentField("ParentNodeID");
  tree.setDataControl(&control);
  tree.setTag("tbl_Results");
  // In each case the focus goes to the hit with the lowest id taken as a number, so -4 wins over
  // -3 and 2. Whole Field also accepts a separate word: "ore" finds "gold ore" (5), "ore" (6) and
  // "50% ore body" (7). The percent sign works as a wildcard, so "g%d" finds the "gold" in 5 and
  // 9.
  const struct {
    FindMode mode;
    const char* text;
    QStringList hits;
    const char* focused;
  } cases[] = {
      {FindMode::AnyPartOfField, "Earth's", {"-3", "-4", "2"}, "-4"},
      {FindMode::StartOfField, "earth's", {"-3", "2"}, "-3"},
      {FindMode::WholeField, "ore", {"5", "6", "7"}, "5"},  // a word, the whole field, not "core" or "ore,"
      {FindMode::AnyPartOfField, "50%", {"7"}, "7"},
      {FindMode::StartOfField, "_ore", {"8"}, "8"},          // a typed _ stands for any one character
      {FindMode::AnyPartOfField, "g%d", {"5", "9"}, "5"},
  };
  // The cases share one tree and run one after the other. As the marks must equal the hits
  // exactly, each search also has to remove the marks of the one before it.
  for (const auto& c : cases) {
    const int n = matcher::FindInTree(&tree, "tbl_Results", "QValue", c.text, c.mode);
    EXPECT_EQ(n, c.hits.size()) << c.text;
    EXPECT_EQ(markedIds(&tree, "QValue"), c.hits) << c.text;
    ASSERT_NE(tree.focusedNode(), nullptr) << c.text;
    EXPECT_EQ(tree.focusedNode()->value("NodeID").toString(), c.focused) << c.text;
  }
  // No hits leave the marks; names the table lacks fail before any statement runs.
  EXPECT_EQ(matcher::FindInTree(&tree, "tbl_Results", "QValue", "nothing like it", FindMode::AnyPartOfField), 0);
  EXPECT_EQ(markedIds(&tree, "QValue"), (QStringList{"5", "9"}));
  EXPECT_THROW(matcher::FindInTree(&tree, "tbl_Results] WHERE 1=1 --", "QValue", "x", FindMode::AnyPartOfField),
               db::DbError);
  EXPECT_THROW(matcher::FindInTree(&tree, "tbl_Results", "QValue] OR 1=1 --", "x", FindMode::AnyPartOfField),
               db::DbError);
}

TEST_F(Popup, FindDialogMarksPaneHitsAndSaysWhenThereAreNone) {
  ASSERT_TRUE(start());
  MatcherMain* main = MatcherMain::instance();
  TreeGrid* t = tree(store::LeftMdlSys);
  {
    // Each dialog lives in a block of its own and is gone before the tree is examined.
    matcher::DialogFind d;
    d.SetSearchDxTree(t);
    EXPECT_EQ(d.windowTitle(), "Find");
    EXPECT_EQ(d.cboMatchWhat->currentText(), "Any Part of Field");
    // Find needs text and not just blanks, so the button stays off both for an empty box and for
    // three spaces.
    EXPECT_FALSE(d.FindButton->isEnabled());
    d.SearchText->setText("   ");
    EXPECT_FALSE(d.FindButton->isEnabled());
    d.SearchText->setText("Au");
    // The dialog offers columns by their captions. "System Models" is the caption of Title in this
    // pane, which is why the marks are looked up under "Title".
    d.cbmSearchField->setCurrentText("System Models");
    ASSERT_TRUE(d.FindButton->isEnabled());
    d.FindButton_Click();
  }
  EXPECT_EQ(markedIds(t, "Title"), (QStringList{"11", "7", "8"}));
  // 7 is the lowest of the hit ids as a number, although 11 comes first in the text-sorted list
  // above.
  EXPECT_EQ(t->focusedNode()->value("NodeID").toInt(), 7);
  EXPECT_TRUE(dialogs.messages().isEmpty());
  {
    matcher::DialogFind d;
    d.SetSearchDxTree(t);
    d.SearchText->setText("Cu skarn");
    d.cbmSearchField->setCurrentText("System Models");
    d.cboMatchWhat->setCurrentText("Whole Field");
    d.FindButton_Click();
  }
  // The new search has hits of its own, so the three marks of the first are gone.
  EXPECT_EQ(markedIds(t, "Title"), QStringList{"9"});
  {
    matcher::DialogFind d;
    d.SetSearchDxTree(t);
    d.SearchText->setText("zz");
    d.cbmSearchField->setCurrentText("System Models");
    d.FindButton_Click();
  }
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_EQ(dialogs.messages()[0].text, "No items found.");
  EXPECT_EQ(dialogs.messages()[0].title, "Search Results");
  EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Information);
  // Finding nothing leaves the mark of the previous search, just as FindInTree does.
  EXPECT_EQ(markedIds(t, "Title"), QStringList{"9"});
  // A statement the database refuses: its message, and the window, drawing and pointer restored.
  dialogs.clear();
  // The tree's tag names the table to search, so a wrong tag is a simple way to make the statement
  // fail. It is put back afterwards, as the tree belongs to the running program.
  t->setTag("tbl_NoSuchTable");
  {
    matcher::DialogFind d;
    d.SetSearchDxTree(t);
    d.SearchText->setText("Au");
    d.cbmSearchField->setCurrentText("System Models");
    d.FindButton_Click();
  }
  t->setTag("tbl_Models");
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_EQ(dialogs.messages()[0].title, "Search Results");
  EXPECT_EQ(dialogs.messages()[0].text, "The search could not be made.\r\n\r\nThe table 'tbl_NoSuchTable' does not exist.");
  EXPECT_TRUE(main->updatesEnabled());
  EXPECT_TRUE(main->isEnabled());
  EXPECT_FALSE(ui::isBusyPointerShown());
}

TEST_F(Popup, ColumnChooserOffersDescriptiveColumnsAndSharesItsPlaceWithFind) {
  ASSERT_TRUE(start());
  TreeGrid* t = tree(store::RightInsSys);
  matcher::DialogAddColumn d;
  d.SetDxTree(t, false);
  EXPECT_EQ(d.windowTitle(), "Add Column To TreeView");
  // Left out are the title, which stays on show, and the columns that hold the tree together.
  for (const char* excluded : {"Title", "NodeID", "ParentNodeID", "NodeType", "Attribute"})
    EXPECT_FALSE(d.fieldNames().contains(excluded)) << excluded;
  ASSERT_TRUE(d.fieldNames().contains("Commodities"));
  // The list box and fieldNames run in parallel, so an index found in one is used in the other
  // below.
  ASSERT_EQ(d.lstAdd->count(), d.fieldNames().size());
  const int commodities = static_cast<int>(d.fieldNames().indexOf("Commodities"));
  EXPECT_EQ(d.lstAdd->item(commodities)->text(), "Commodities");
  // The boxes start from what the pane shows, and Commodities is a visible column there.
  EXPECT_EQ(d.lstAdd->item(commodities)->checkState(), Qt::Checked);
  // Untick all and Apply: every offered column hidden, Title kept.
  for (int i = 0; i < d.lstAdd->count(); ++i) d.lstAdd->item(i)->setCheckState(Qt::Unchecked);
  d.cmdApply_Click();
  for (const QString& f : d.fieldNames()) EXPECT_FALSE(t->columnByFieldName(f)->isVisible()) << f.toStdString();
  EXPECT_TRUE(t->columnByFieldName("Title")->isVisible());
  // Cancel after ticking changes nothing more.
  d.lstAdd->item(commodities)->setCheckState(Qt::Checked);
  d.move(ui::px(3000), ui::px(1500));
  // Only Apply carries ticks over to the tree; Cancel drops them but still records where the
  // dialog stood.
  d.btnCancel_Click();
  EXPECT_FALSE(t->columnByFieldName("Commodities")->isVisible());
  // The place is kept in twips in the shell's shared state, while move works in pixels, so the
  // values pass through a conversion both ways.
  EXPECT_EQ(matcher::Shell().DialogPosition.Left, 3000);
  EXPECT_EQ(matcher::Shell().DialogPosition.Top, 1500);
  // Another kind of dialog, opened later, takes the same place.
  matcher::DialogFind find;
  EXPECT_EQ(find.pos(), QPoint(ui::px(3000), ui::px(1500)));

  // A results tree leaves out the record-keeping columns too.
  TreeGrid results;
  // A results tree has its own key and parent columns, and the chooser has to leave these out
  // whatever they are called.
  results.setKeyField("QNID");
  results.setParentField("QPNID");
  for (const char* f : {"QNID", "QPNID", "QAtt", "DateAdded", "EntBy", "QComment", "user_Note", "MComment"})
    results.addColumn(f, f);
  matcher::DialogAddColumn r;
  r.SetDxTree(&results, true);
  // With the results flag on, DateAdded and EntBy are dropped; with it off they come back. The
  // key, the parent and QAtt are missing both times. The second call also shows that the list is
  // filled afresh and not added to.
  EXPECT_EQ(r.fieldNames(), (QStringList{"QComment", "user_Note", "MComment"}));
  r.SetDxTree(&results, false);
  EXPECT_EQ(r.fieldNames(), (QStringList{"DateAdded", "EntBy", "QComment", "user_Note", "MComment"}));
}

TEST_F(Popup, RecordDetailsAndReferencesViewers) {
  ASSERT_TRUE(start());
  // Fills tbl_Left_SingleModel, from which the details window reads.
  putInFocus(store::LeftMdlSys, 2);
  db::Connection& sys = store::SystemDBConnection();
  // Looks up an existing value row, so the test does not depend on the ids given out when the
  // object was put in focus.
  const qint64 id = sys.scalar("SELECT MIN(NodeID) FROM tbl_Left_SingleModel WHERE NodeType = 'single'").toLongLong();
  sys.execute("UPDATE tbl_Left_SingleModel SET Comment = 'it''s' WHERE NodeID = ?", {id});
  matcher::FrmDetails details;
  // An id without a record gives an empty list and no error.
  details.RecordDetails_Init(-99, "tbl_Left_SingleModel");
  EXPECT_EQ(details.tree()->nodeCount(), 0);
  details.RecordDetails_Init(id, "tbl_Left_SingleModel");
  QStringList labels;
  for (TreeNode* n : details.tree()->allNodes()) labels << n->text("FieldName");
  EXPECT_EQ(labels, (QStringList{"Attribute", "Value", "Frequency", "Attribute - Value", "Date Entered",
                                 "Date Modified", "Entered By", "Reference", "Comment", "Contact Info"}));
  // The single quote must come through the copying into tbl_SingleRecord unchanged.
  EXPECT_EQ(sys.scalar("SELECT FieldValue FROM tbl_SingleRecord WHERE FieldName = 'Comment'").toString(), "it's");
  // Ten rows, one for each label above: the table holds just the record on display.
  EXPECT_EQ(sys.scalar("SELECT COUNT(*) FROM tbl_SingleRecord").toInt(), 10);
  EXPECT_THROW(matcher::FillSingleRecordTable(sys, id, "tbl_Models"), db::DbError);

  matcher::FrmReferences refs;
  const QString models = db("TQ_sys_models.zyn");
  refs.SetupReferences(models, "{84944C6C-620F-531D-9E84-1D2CEBAE846F}");
  EXPECT_EQ(refs.windowTitle(), "References");
  EXPECT_EQ(refs.boxText("Authors"), "Cox, D.P., and Singer, D.A., eds.");
  EXPECT_EQ(refs.boxText("URL"), "https://pubs.usgs.gov/bul/b1693/");
  // The comparison is exact: another letter case is not found, and the first reference stays.
  refs.SetupReferences(models, "{84944c6c-620f-531d-9e84-1d2cebae846f}");
  EXPECT_EQ(refs.boxText("Authors"), "System");
  refs.SetupReferences(models, "");
  EXPECT_EQ(refs.boxText("Authors"), "System");
  // A missing file is reported as an error and not taken for a database without references.
  EXPECT_THROW(refs.SetupReferences(appDir_.path() + "/none.zyn", ""), db::DbError);

  // Web addresses may be opened, and so may one that starts with www and has no scheme, even with
  // blanks around it. Local files, scripts, mail links and an empty text are refused.
  const struct {
    const char* url;
    bool opens;
  } urls[] = {{"https://pubs.usgs.gov/", true}, {"http://x.org", true}, {" www.x.org ", true},
              {"file:///etc/passwd", false},     {"javascript:alert(1)", false}, {"", false},
              {"mailto:a@b.c", false}};
  for (const auto& u : urls) EXPECT_EQ(IsOpenableReferenceUrl(u.url), u.opens) << u.url;
}

TEST_F(Popup, ValueHierarchyBrowserOnTheShippedOntology) {
  ASSERT_TRUE(start());
  // The constructor already loads the first attribute of the list, so there is a tree to check
  // without any further call.
  matcher::FormHierarchy b;
  EXPECT_EQ(b.windowTitle(), "Value Hierarchy");
  QStringList listed;
  for (int i = 0; i < b.AttributeCombo->count(); ++i) listed << b.AttributeCombo->itemText(i);
  ASSERT_FALSE(listed.isEmpty()) << dialogs.messageTexts().join("\n").toStdString();
  EXPECT_EQ(listed.first(), "Age");
  EXPECT_EQ(listed.size(), 28);
  EXPECT_FALSE(listed.contains("Latitude"));
  QStringList sorted = listed;
  // The copy is sorted without regard to case, which is the order the list itself must have.
  sorted.sort(Qt::CaseInsensitive);
  EXPECT_EQ(listed, sorted);
  // Age names GeologicAge: its value table, one top value expanded one level.
  EXPECT_EQ(b.currentDomain(), "GeologicAge");
  EXPECT_EQ(b.tree()->nodeCount(), 69);
  ASSERT_EQ(b.tree()->rootCount(), 1);
  EXPECT_TRUE(b.tree()->root(0)->isExpanded());
  QStringList visible;
  for (treegrid::TreeColumn* c : b.tree()->visibleColumns()) visible << c->fieldName();
  EXPECT_EQ(visible, (QStringList{"GeologicAge", "Comment"}));
  // A chain of two (HostRockAge -> Age -> GeologicAge) and a self-named domain.
  ASSERT_TRUE(b.LoadAttribute("HostRockAge"));
  EXPECT_EQ(b.currentDomain(), "GeologicAge");
  EXPECT_EQ(b.currentAttribute(), "HostRockAge");
  // RockType names itself, so the chain ends at once, and that must not be taken for a cycle.
  ASSERT_TRUE(b.LoadAttribute("RockType"));
  EXPECT_EQ(b.currentDomain(), "RockType");
  EXPECT_EQ(b.tree()->nodeCount(), 121);
  // Search marks accumulate; "C" clears them; a quote is a plain character.
  ASSERT_TRUE(b.LoadAttribute("Age"));
  b.FindText->setText("jurassic");
  b.FindButton_Click();
  QStringList marked;
  // The mark is read as true or false here, not compared with a field name as in markedIds.
  for (TreeNode* n : b.tree()->allNodes())
    if (n->searchMark().toBool()) marked << n->value("NodeID").toString();
  marked.sort();
  EXPECT_EQ(marked, (QStringList{"18", "19", "20", "21"}));
  // A hit must be in view, so the branches above it have to be open after the search.
  EXPECT_TRUE(b.tree()->findNode(19)->isShown());
  b.FindText->setText("Earth's");
  b.FindButton_Click();
  EXPECT_TRUE(dialogs.messages().isEmpty());
  b.ClearSearchButton_Click();
  for (TreeNode* n : b.tree()->allNodes()) EXPECT_FALSE(n->searchMark().toBool());
  // The context menu: Copy only on a value.
  b.tree()->fullCollapse();
  b.PrepareContextMenu(QPoint(5, b.tree()->viewport()->height() - 2));
  EXPECT_FALSE(b.menuItem("Copy")->isEnabled());
  for (const char* off : {"Undo", "Cut", "Paste", "Delete", "Select All"}) EXPECT_FALSE(b.menuItem(off)->isEnabled());
  // The centre of the root's row is a point on a value, which enables Copy; that row's text is
  // then what reaches the clipboard.
  b.PrepareContextMenu(b.tree()->visualRect(b.tree()->indexOf(b.tree()->root(0))).center());
  EXPECT_TRUE(b.menuItem("Copy")->isEnabled());
  b.MenuCopy_Click();
  EXPECT_EQ(QApplication::clipboard()->text(), "geologic time");
  EXPECT_GE(b.minimumWidth(), ui::px(8700) - 8);
}

TEST_F(Popup, AValueDomainCycleFailsTheLoadAndKeepsTheHierarchyShown) {
  ASSERT_TRUE(start());
  {
    db::Connection o(db("TQ_ont.zyn"));
    // HostRockAge already points to Age, so this closes the circle: Age, HostRockAge, Age.
    o.execute("UPDATE tbl_AttList SET ValueDomain = 'HostRockAge' WHERE Attribute = 'Age'");
  }
  matcher::FormHierarchy b;
  // The first attribute, Age, now runs round a cycle.
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_EQ(dialogs.messages()[0].title, "Value Hierarchy");
  EXPECT_EQ(dialogs.messages()[0].text, "The hierarchy of \"Age\" could not be read.\r\n\r\nThe value domain of 'Age' comes "
                                        "back to 'Age'.");
  EXPECT_EQ(b.currentDomain(), "");
  ASSERT_TRUE(b.LoadAttribute("RockType"));
  // This attribute enters the same circle from its other end. The load returns false, and the
  // RockType tree with its 121 nodes stays, so the chain has to be resolved before the shown tree
  // is given up.
  EXPECT_FALSE(b.LoadAttribute("HostRockAge"));
  EXPECT_EQ(b.currentDomain(), "RockType");
  EXPECT_EQ(b.tree()->nodeCount(), 121);
  // A failed load must also undo the locking of the window, the stopped drawing and the busy
  // pointer.
  EXPECT_TRUE(b.isEnabled());
  EXPECT_TRUE(b.updatesEnabled());
  EXPECT_FALSE(ui::isBusyPointerShown());
}

TEST_F(Popup, TheEditMenuStaysWithAnotherWindowInFront) {
  ASSERT_TRUE(start());
  QWidget other;
  other.setWindowTitle("another program");
  other.show();
  other.activateWindow();
  QApplication::setActiveWindow(&other);
  QCoreApplication::processEvents();
  // What the frame's MDI area reports when the activation leaves for another top-level window.
  emit matcher::MdiFrame::instance()->mdiArea()->subWindowActivated(nullptr);
  QStringList bar;
  for (QAction* a : matcher::MdiFrame::instance()->menuBar()->actions())
    if (a->isVisible()) bar << a->text();
  // Edit belongs to the inner window, and must not vanish from the bar just because no inner
  // window is reported as active.
  EXPECT_EQ(bar, (QStringList{"&File", "&Edit", "&Window", "&Help"}));
}

// Pictures for a person to look at: the popup, Find's hits, the browser and the reference viewer.
// Runs only when TQ_SHOTS_DIR names a folder and the program has a real display.
TEST_F(Popup, Screenshots) {
  const QString dir = qEnvironmentVariable("TQ_SHOTS_DIR");
  if (dir.isEmpty() || QGuiApplication::platformName() == "offscreen") GTEST_SKIP() << "no TQ_SHOTS_DIR or display";
  ASSERT_TRUE(start());
  // The picture is taken once the window in front (the menu, the tree, the dialog) is on the screen.
  const auto shoot = [&dir](const QString& name, QWidget* front) {
    // A failed assertion leaves only this lambda, so the remaining pictures are still attempted.
    ASSERT_TRUE(test::readyForScreenShot(front)) << name.toStdString();
    EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(dir + "/" + name)) << name.toStdString();
  };
  const int k = store::LeftMdlSys;
  TreeGrid* t = tree(k);
  t->setFocusedNode(t->findNode(2));
  // The menu is still open when the call returns, which is what allows the picture; it has to be
  // closed by hand before the next step.
  matcher::ShowTreePopup(k, t->viewport()->mapToGlobal(t->visualRect(t->indexOf(t->findNode(2))).center()));
  shoot("popup-system-models.png", matcher::MenuTVEdit());
  matcher::MenuTVEdit()->close();
  putInFocus(k, 2);
  matcher::ShowTreePopup(store::LeftMdlFocus, tree(store::LeftMdlFocus)->viewport()->mapToGlobal(QPoint(60, 40)));
  shoot("popup-in-focus.png", matcher::MenuTVEdit());
  matcher::MenuTVEdit()->close();
  // Selects the System tab and switches the side to it, so that the tree searched next is the one
  // in view.
  MatcherMain::instance()->bottomTabs(true)->selectKey("leftsys");
  MatcherMain::instance()->SwitchSideTabs(true, "leftsys");
  matcher::FindInTree(t, "tbl_Models", "Title", "Au", FindMode::AnyPartOfField);
  // Moves the focus off the hit that the search focused, so the marks can be seen without the
  // focus colour over them.
  t->setFocusedNode(t->findNode(2));
  shoot("find-hits.png", t);
  {
    matcher::FormHierarchy b(MatcherMain::instance()->window());
    b.show();
    b.FindText->setText("jurassic");
    b.FindButton_Click();
    b.tree()->fitOpenColumns();
    shoot("value-hierarchy.png", &b);
  }
  {
    matcher::FrmReferences r(MatcherMain::instance()->window());
    r.SetupReferences(db("TQ_sys_models.zyn"), "{84944C6C-620F-531D-9E84-1D2CEBAE846F}");
    r.show();
    shoot("references.png", &r);
  }
}

// Uses two starts, one after the other: the first on a real folder with permissions that are too
// wide, the second on a link to that same folder.
TEST_F(Popup, ASocketFolderThatIsNotPrivateStopsTheStart) {
  // Our own folder that others may enter is repaired, and the program starts.
  QFile::setPermissions(ipcDir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                            QFile::ExeOther);
  ASSERT_TRUE(start());
  // Masks out the bits that matter and expects none left: reading and entering by others, and
  // reading by the group.
  EXPECT_EQ(QFileInfo(ipcDir_.path()).permissions() & (QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup),
            QFile::Permissions());
  // Ends the first session completely, as the second start below needs a fresh one with another
  // folder.
  endMatcherSession(dialogs);
  dialogs.clear();
  // A link in its place: the program says so and ends.
  const QString link = appDir_.path() + "/ipc-link";
  ASSERT_TRUE(QFile::link(ipcDir_.path(), link));
  beginMatcherSession(app, link, [](const desktop::StartRequest&) { return false; });
  // The folder behind the link has just been made private, but that does not help: a link is
  // refused for being a link and is not repaired.
  EXPECT_FALSE(start());
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_EQ(dialogs.messages()[0].text,
            "The folder " + link + " used by Tessor's programs is not private to you. Remove it and start again.");
  EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Exclamation);
  // The start gives up before the main frame is created, so nothing is left open behind the
  // message.
  EXPECT_EQ(matcher::MdiFrame::instance(), nullptr);
}

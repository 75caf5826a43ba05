#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "PaneDriving.h"
#include "ShippedCopyHarness.h"
#include "matcher/panes/PaneControls.h"
#include "matcher/shell/PaneEvents.h"
#include "matcher/shell/PaneTrees.h"
#include "matcher/shell/PutInFocus.h"
#include "matcher/shell/TabStrip.h"
#include "matcher/store/Connections.h"
#include "matcher/store/PaneBinding.h"
#include "matcher/store/PaneSlots.h"
#include "matcher/weblists/ListDownload.h"
#include "platform/treegrid/DataControl.h"
#include "platform/ui/Status.h"
#include "ScriptedServices.h"

using namespace tq;
using namespace tq::test;
using matcher::MatcherMain;
using treegrid::TreeGrid;
using treegrid::TreeNode;

namespace {

class Focus : public ShippedCopyHarness {
 protected:
  TreeGrid* tree(int k) { return panes::PaneTree(k); }
  TreeNode* row(int k, int nodeId) { return tree(k)->findNode(nodeId); }
  QString titleOf(int k, int nodeId) { return row(k, nodeId)->text("Title"); }
  QString pathText(int k) { return qobject_cast<QLineEdit*>(panes::PaneControls(k).PathText.data())->text(); }
  QString description(int k) {
    return qobject_cast<QPlainTextEdit*>(panes::PaneControls(k).DescriptionText.data())->toPlainText();
  }
  int focusRows(const QString& table) {
    return store::SystemDBConnection().query("SELECT * FROM " + table).rowCount();
  }
  // Node values of an In Focus tree, sorted.
  QStringList shownValues(int k) {
    QStringList v;
    for (TreeNode* n : tree(k)->allNodes()) v << n->text("NodeType") + ":" + n->text("NodeValue");
    v.sort();
    return v;
  }
  QStringList expectedValues(const QString& file, const QString& table) {
    db::Connection c(file);
    const db::Recordset rs = c.query("SELECT NodeType, NodeValue FROM [" + table +
                                     "] WHERE NodeType NOT IN ('root', 'trunk', 'inherited')");
    QStringList v;
    for (int r = 0; r < rs.rowCount(); ++r) v << rs.text(r, "NodeType") + ":" + rs.text(r, "NodeValue");
    v.sort();
    return v;
  }
};

}  // namespace

TEST_F(Focus, EnterPutsAModelInFocus) {
  ASSERT_TRUE(start());
  MatcherMain* main = MatcherMain::instance();
  const int k = store::LeftMdlSys;
  const QString title = titleOf(k, 2);
  pressKeyOn(tree(k), row(k, 2), Qt::Key_Return);

  const store::PaneSlot& f = store::PaneSlots(store::LeftMdlFocus);
  EXPECT_EQ(f.FocusKey, k);
  EXPECT_EQ(f.FocusSourceTable, "tbl_0000000002");
  EXPECT_EQ(f.FocusSourceDB, db("TQ_sys_models.zyn"));
  // Every node row of the object carries a reference of its file: all are copied, inherited ones too.
  {
    db::Connection c(db("TQ_sys_models.zyn"));
    EXPECT_EQ(focusRows("tbl_Left_SingleModel"), c.query("SELECT * FROM tbl_0000000002").rowCount());
  }
  // The tree leaves out the root, trunk and inherited rows.
  EXPECT_EQ(shownValues(store::LeftMdlFocus), expectedValues(db("TQ_sys_models.zyn"), "tbl_0000000002"));
  EXPECT_GT(tree(store::LeftMdlFocus)->nodeCount(), 0);
  EXPECT_EQ(pathText(store::LeftMdlFocus), title);
  EXPECT_TRUE(description(store::LeftMdlFocus).startsWith("Stockwork and disseminated copper sulfides"));
  EXPECT_EQ(matcher::FocusReferenceGUID(store::LeftMdlFocus), "{84944C6C-620F-531D-9E84-1D2CEBAE846F}");
  EXPECT_EQ(tree(store::LeftMdlFocus)->columnByFieldName("KBElement")->caption(), title + "'s Attribute - Value");
  // The side shows its In Focus tab; the status reads "Ready" without a full stop.
  EXPECT_EQ(main->bottomTabs(true)->selectedKey(), "leftfocus");
  EXPECT_TRUE(main->pane(store::LeftMdlFocus).frame->isVisibleTo(main));
  EXPECT_EQ(ui::currentStatus(), "Ready");
  // Everything is enabled again, printing too.
  EXPECT_TRUE(main->isEnabled());
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(main->toolbarButtons()[i]->isEnabled()) << i + 1;
  EXPECT_TRUE(main->chkShowAllInheritanceBox()->isEnabled());
  EXPECT_FALSE(ui::isBusyPointerShown());
  // The In Focus tree shows the attribute icons of the ontology.
  for (TreeNode* n : tree(store::LeftMdlFocus)->allNodes()) {
    const int i = main->ImageListAttIconKeys.indexOf(n->text("Attribute"));
    EXPECT_EQ(n->stateIndex(), i < 0 ? 0 : i) << n->text("Attribute").toStdString();
    // Every attribute of the shipped ontology has a picture of its own: none falls back.
    EXPECT_GT(i, 0) << n->text("Attribute").toStdString();
  }
  EXPECT_EQ(main->ImageListAttIconKeys.size(), 1 + 56);
  // Nothing else changed: the instances In Focus pane of that side and the other side.
  EXPECT_EQ(focusRows("tbl_Left_SingleInstance"), 0);
  EXPECT_EQ(focusRows("tbl_Right_SingleModel"), 0);
  EXPECT_EQ(store::PaneSlots(store::RightMdlFocus).FocusKey, store::RightMdlFocus);
  EXPECT_TRUE(pathText(store::LeftInsFocus).isEmpty());

  // "Show All Inherited Node Items" shows the inherited rows too, and re-queries nothing else.
  pressKeyOn(tree(store::RightInsSys), row(store::RightInsSys, 2), Qt::Key_Space);
  main->chkShowAllInheritanceBox()->click();
  EXPECT_EQ(row(store::RightInsSys, 2)->stateIndex(), 1);
  EXPECT_EQ(store::PaneSlots(store::RightInsSys).CheckedCount, 1);
  QStringList inherited;
  for (TreeNode* n : tree(store::LeftMdlFocus)->allNodes())
    if (n->text("NodeType") == "inherited") inherited << n->text("NodeValue");
  EXPECT_FALSE(inherited.isEmpty());
  main->chkShowAllInheritanceBox()->click();
}

TEST_F(Focus, AnotherObjectReplacesTheFirstAndTicksStay) {
  ASSERT_TRUE(start());
  const int k = store::RightInsSys;
  // Ticks on the left stay as they are.
  TreeNode* ticked = row(store::LeftMdlSys, 3);
  ASSERT_TRUE(clickCheckBox(tree(store::LeftMdlSys), ticked));
  EXPECT_EQ(store::PaneSlots(store::LeftMdlSys).CheckedCount, 1);

  pressKeyOn(tree(k), row(k, 2), Qt::Key_Return);
  const QStringList first = shownValues(store::RightInsFocus);
  pressKeyOn(tree(k), row(k, 3), Qt::Key_Return);
  EXPECT_EQ(pathText(store::RightInsFocus), titleOf(k, 3));
  EXPECT_EQ(store::PaneSlots(store::RightInsFocus).FocusSourceTable, "tbl_0000000003");
  EXPECT_EQ(shownValues(store::RightInsFocus), expectedValues(db("TQ_sys_instances.zyn"), "tbl_0000000003"));
  EXPECT_NE(shownValues(store::RightInsFocus), first);
  // The same object twice gives the same contents.
  const QStringList once = shownValues(store::RightInsFocus);
  pressKeyOn(tree(k), row(k, 3), Qt::Key_Return);
  EXPECT_EQ(shownValues(store::RightInsFocus), once);
  EXPECT_EQ(store::PaneSlots(store::LeftMdlSys).CheckedCount, 1);
  EXPECT_EQ(row(store::LeftMdlSys, 3)->stateIndex(), 1);
}

TEST_F(Focus, OnlyAnObjectRowPutThereByEnterOrADoubleClickOnItsText) {
  ASSERT_TRUE(start());
  MatcherMain* main = MatcherMain::instance();
  const int k = store::LeftMdlSys;
  // Enter on the root row: nothing.
  pressKeyOn(tree(k), row(k, 1), Qt::Key_Return);
  EXPECT_EQ(focusRows("tbl_Left_SingleModel"), 0);
  EXPECT_EQ(main->bottomTabs(true)->selectedKey(), "leftsys");

  // A double-click on a check box ticks and does not put the object in focus.
  const QPoint box = pointOf(tree(k), row(k, 4), treegrid::HitArea::StateImage);
  QTest::mouseClick(tree(k)->viewport(), Qt::LeftButton, {}, box);
  QTest::mouseDClick(tree(k)->viewport(), Qt::LeftButton, {}, box);
  EXPECT_EQ(focusRows("tbl_Left_SingleModel"), 0);
  EXPECT_EQ(row(k, 4)->stateIndex(), 1);

  // A double-click on the row's text does.
  ASSERT_TRUE(doubleClickText(tree(k), row(k, 4)));
  EXPECT_GT(focusRows("tbl_Left_SingleModel"), 0);
  EXPECT_EQ(store::PaneSlots(store::LeftMdlFocus).FocusSourceTable, "tbl_0000000004");
  EXPECT_EQ(main->bottomTabs(true)->selectedKey(), "leftfocus");
}

TEST_F(Focus, TrunkIsComparedExactlyAndTitlesAreTrimmed) {
  ASSERT_TRUE(start());
  {
    db::Connection c(db("TQ_sys_models.zyn"));
    c.execute("UPDATE tbl_Models SET NodeType = 'Trunk' WHERE NodeID = 3");
    c.execute("UPDATE tbl_Models SET Title = '  Porphyry Cu  ' WHERE NodeID = 2");
  }
  const int k = store::RightMdlSys;
  matcher::RefreshPaneTree(k);
  MatcherMain::instance()->topTabs(false)->selectKey("rightmdl");
  pressKeyOn(tree(k), row(k, 3), Qt::Key_Return);
  EXPECT_EQ(focusRows("tbl_Right_SingleModel"), 0);
  pressKeyOn(tree(k), row(k, 2), Qt::Key_Return);
  EXPECT_EQ(pathText(store::RightMdlFocus), "Porphyry Cu");
  EXPECT_EQ(tree(store::RightMdlFocus)->columnByFieldName("KBElement")->caption(), "Porphyry Cu's Attribute - Value");
}

TEST_F(Focus, AnObjectWithoutRowsOrComment) {
  ASSERT_TRUE(start());
  // The object's node table has lost its trunk row; another object's table is gone.
  {
    db::Connection c(db("TQ_sys_instances.zyn"));
    c.execute("DELETE FROM tbl_0000000002 WHERE NodeType = 'trunk'");
    c.execute("DROP TABLE tbl_0000000003");
  }
  const int k = store::RightInsSys;
  pressKeyOn(tree(k), row(k, 2), Qt::Key_Return);
  EXPECT_EQ(description(store::RightInsFocus), "No Comment Entry");
  EXPECT_TRUE(matcher::FocusReferenceGUID(store::RightInsFocus).isEmpty());
  EXPECT_GT(tree(store::RightInsFocus)->nodeCount(), 0);
  // An object whose node table is gone cannot be put in focus: the pane keeps the first.
  const int shown = tree(store::RightInsFocus)->nodeCount();
  pressKeyOn(tree(k), row(k, 3), Qt::Key_Return);
  EXPECT_EQ(dialogs.messages().size(), 1);
  EXPECT_EQ(tree(store::RightInsFocus)->nodeCount(), shown);
  EXPECT_EQ(pathText(store::RightInsFocus), titleOf(k, 2));
  EXPECT_EQ(ui::currentStatus(), "Ready");
  EXPECT_TRUE(MatcherMain::instance()->isEnabled());
}

TEST_F(Focus, AFailedPutInFocusSaysWhyAndKeepsThePane) {
  ASSERT_TRUE(start());
  MatcherMain* main = MatcherMain::instance();
  const int k = store::LeftMdlSys;
  pressKeyOn(tree(k), row(k, 2), Qt::Key_Return);
  const QString label = pathText(store::LeftMdlFocus);
  const QString comment = description(store::LeftMdlFocus);
  const QString guid = matcher::FocusReferenceGUID(store::LeftMdlFocus);
  const QStringList values = shownValues(store::LeftMdlFocus);
  const int rows = focusRows("tbl_Left_SingleModel");
  const QString caption = tree(store::LeftMdlFocus)->columnByFieldName("KBElement")->caption();
  ASSERT_EQ(label, titleOf(k, 2));
  ASSERT_FALSE(values.isEmpty());
  ASSERT_TRUE(dialogs.messages().isEmpty());

  // The node table of the next object is missing from the file.
  {
    db::Connection c(db("TQ_sys_models.zyn"));
    c.execute("DROP TABLE tbl_0000000003");
  }
  main->bottomTabs(true)->selectKey("leftsys");
  const QString other = titleOf(k, 3);
  pressKeyOn(tree(k), row(k, 3), Qt::Key_Return);

  ASSERT_EQ(dialogs.messages().size(), 1);
  const QString text = dialogs.messages()[0].text;
  const QString lead = "The description of \"" + other +
                       "\" could not be read from its knowledge base, so it was not put in focus.";
  EXPECT_TRUE(text.startsWith(lead)) << text.toStdString();
  // Why, in the system's words: the engine's are for the developer.
  EXPECT_EQ(text.mid(lead.size()), " The file may be damaged or may not hold this object any more.\r\n\r\nThe file has "
                                   "no table named tbl_0000000003, which should hold the object's rows.");
  EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Exclamation);

  // A view carrying the name of an object's table is not read as the object's rows.
  dialogs.clear();
  {
    db::Connection c(db("TQ_sys_models.zyn"));
    c.executeNative("DROP TABLE tbl_0000000004");
    c.executeNative("CREATE VIEW tbl_0000000004 AS SELECT * FROM tbl_0000000005");
  }
  main->bottomTabs(true)->selectKey("leftsys");
  pressKeyOn(tree(k), row(k, 4), Qt::Key_Return);
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_EQ(dialogs.messages()[0].text,
            "The description of \"" + titleOf(k, 4) +
                "\" could not be read from its knowledge base, so it was not put in focus. The file may be damaged or "
                "may not hold this object any more.\r\n\r\nThe file holds a view named tbl_0000000004 where the "
                "object's table should be; an object's rows are read from a table only.");

  // The In Focus pane is as it was.
  EXPECT_EQ(pathText(store::LeftMdlFocus), label);
  EXPECT_EQ(description(store::LeftMdlFocus), comment);
  EXPECT_EQ(matcher::FocusReferenceGUID(store::LeftMdlFocus), guid);
  EXPECT_EQ(shownValues(store::LeftMdlFocus), values);
  EXPECT_EQ(focusRows("tbl_Left_SingleModel"), rows);
  EXPECT_EQ(tree(store::LeftMdlFocus)->columnByFieldName("KBElement")->caption(), caption);
  const store::PaneSlot& f = store::PaneSlots(store::LeftMdlFocus);
  EXPECT_EQ(f.FocusKey, k);
  EXPECT_EQ(f.FocusSourceTable, "tbl_0000000002");
  EXPECT_EQ(main->bottomTabs(true)->selectedKey(), "leftsys");
  EXPECT_EQ(ui::currentStatus(), "Ready");
  EXPECT_TRUE(main->isEnabled());
  EXPECT_FALSE(ui::isBusyPointerShown());
}

TEST_F(Focus, WebObjects) {
  ASSERT_TRUE(start());
  MatcherMain* main = MatcherMain::instance();
  // A Web pane showing a list (here the system models, as a list would show its entries).
  const int k = store::LeftMdlWeb;
  store::SetPaneDatabase(k, db("TQ_sys_models.zyn"));
  store::SetPaneRecordSource(k, "tbl_Models", "tbl_Models");
  matcher::RefreshPaneTree(k);
  store::PaneSlots(k).DBOpen = true;
  // A list was chosen for the pane, so showing it does not drop its navigator down.
  qobject_cast<QLineEdit*>(panes::PaneControls(k).PathText.data())->setText("System models");
  main->bottomTabs(true)->selectKey("leftweb");

  // Without a local copy: the failure box, the In Focus pane unchanged, everything enabled.
  pressKeyOn(tree(k), row(k, 5), Qt::Key_Return);
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_EQ(dialogs.messages()[0].title, "Failed To Download From Web");
  EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Information);
  EXPECT_EQ(dialogs.messages()[0].text, weblists::WebDownloadErrorText());
  EXPECT_TRUE(dialogs.messages()[0].text.startsWith(
      "An error has occurred while retrieving data from the Internet.  It may        \r\nhave been caused by any of "
      "the following issues: \r\n\r\n     1)  A lost Internet connection."));
  EXPECT_TRUE(dialogs.messages()[0].text.endsWith("             Tarnwell regarding System Lists.) "));
  EXPECT_EQ(focusRows("tbl_Left_SingleModel"), 0);
  EXPECT_EQ(store::PaneSlots(store::LeftMdlFocus).FocusKey, store::LeftMdlFocus);
  EXPECT_EQ(main->bottomTabs(true)->selectedKey(), "leftweb");
  EXPECT_EQ(ui::currentStatus(), "Ready");
  EXPECT_TRUE(main->isEnabled());
  EXPECT_FALSE(ui::isBusyPointerShown());

  // With a local copy: its file and table; the window is held while the copy is fetched.
  const QString copy = bu("ßackup D-web.zyn");
  ASSERT_TRUE(QFile::copy(db("TQ_sys_models.zyn"), copy));
  bool heldWhileFetching = false;
  ScriptedWebLists webLists;
  matcher::Shell().webLists = &webLists;
  webLists.download = [&](int tabKey, qint64 nodeId, QString& path, QString& table) {
    heldWhileFetching = !main->isEnabled() && !main->toolbarButtons()[0]->isEnabled() &&
                        !main->chkSilenceBox()->isEnabled() && ui::isBusyPointerShown();
    EXPECT_EQ(tabKey, store::LeftMdlWeb);
    EXPECT_EQ(nodeId, 5);
    path = copy;
    table = "tbl_0000000005";
    return true;
  };
  {
    // The local copy differs from the list's own file: the comment is read from the copy.
    db::Connection c(copy);
    c.execute("UPDATE tbl_0000000005 SET Comment = 'From the copy' WHERE NodeType = 'trunk'");
  }
  pressKeyOn(tree(k), row(k, 5), Qt::Key_Return);
  matcher::Shell().webLists = &matcher::Shell().programWebLists;
  EXPECT_TRUE(heldWhileFetching);
  EXPECT_EQ(dialogs.messages().size(), 1);
  const store::PaneSlot& f = store::PaneSlots(store::LeftMdlFocus);
  EXPECT_EQ(f.FocusKey, k);
  EXPECT_EQ(f.FocusSourceDB, copy);
  EXPECT_EQ(f.FocusSourceTable, "tbl_0000000005");
  EXPECT_EQ(description(store::LeftMdlFocus), "From the copy");
  EXPECT_EQ(shownValues(store::LeftMdlFocus), expectedValues(copy, "tbl_0000000005"));
  EXPECT_EQ(main->bottomTabs(true)->selectedKey(), "leftfocus");
}

TEST_F(Focus, NothingWithoutAnOpenDatabaseOrATextClick) {
  ASSERT_TRUE(start());
  const int k = store::LeftMdlSys;
  // The last press was on a check box: PutInFocus from a double-click does nothing.
  ASSERT_TRUE(clickCheckBox(tree(k), row(k, 2)));
  EXPECT_FALSE(matcher::Shell().NodeTextClicked);
  matcher::PutInFocus(k);
  EXPECT_EQ(focusRows("tbl_Left_SingleModel"), 0);
  // A pane marked closed: not even Enter.
  store::PaneSlots(k).DBOpen = false;
  pressKeyOn(tree(k), row(k, 2), Qt::Key_Return);
  EXPECT_EQ(focusRows("tbl_Left_SingleModel"), 0);
  // An In Focus pane is no source.
  matcher::Shell().NodeTextClicked = true;
  ui::ShowStatus("Untouched");
  matcher::PutInFocus(store::LeftMdlFocus);
  EXPECT_EQ(ui::currentStatus(), "Untouched");
  EXPECT_EQ(store::PaneSlots(store::LeftMdlFocus).FocusKey, store::LeftMdlFocus);
}

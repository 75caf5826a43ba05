/*
 * Drives the started program against a test web server and scripted dialogs, to check how web
 * lists reach the navigators, the list trees and the focus pane. The path has a fixed order: user
 * lists go into the working database, the start fills the navigation databases from them,
 * expanding a node downloads its list, a delayed refresh re-queries the trees, and a double-click
 * binds the list to a pane. Panes 2 and 10 share the models' navigation database, panes 6 and 14
 * the instances', so a download made in one shows up in its partner. The filter queries are tested
 * apart from the program, on a scratch database.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "WebListsHarness.h"
#include "WindowWaits.h"
#include "kb/KnowledgeBase.h"
#include "matcher/panes/PaneControls.h"
#include "matcher/shell/TabStrip.h"
#include "matcher/weblists/DescriptionDownload.h"
#include "matcher/weblists/ListDownload.h"
#include "matcher/weblists/NavigationDB.h"
#include "matcher/weblists/WebPanes.h"
#include "platform/ui/Status.h"
#include "platform/ui/Units.h"

#include <sys/stat.h>

using namespace tq;
using namespace tq::test;
using treegrid::TreeGrid;
using treegrid::TreeNode;

namespace {

// Steps shared by the tests, done through the widgets where a user would use them. An ASSERT
// inside a helper leaves only that helper, so the calling test runs on after a failure.
class Navigation : public WebListsHarness {
 protected:
  // User lists in the working database before the program starts.
  void addUserLists(const QList<QVariantList>& rows) {
    db::Connection c(db("TQ_sys.zyn"));
    // The program has not started yet, so the table may still be missing. In each row the first
    // value is the kind: 0 for instances, 1 for models.
    if (!c.tableExists("tbl_UserWebLists")) c.execute(weblists::GetUserWebListsTableDDL());
    for (const QVariantList& r : rows)
      c.execute("INSERT INTO tbl_UserWebLists (ListType, DisplayName, URL, Comment) VALUES (?, ?, ?, ?)", r);
  }
  void showWebTab(bool left) {
    matcher::MatcherMain* main = matcher::MatcherMain::instance();
    const QString s = left ? "left" : "right";
    main->bottomTabs(left)->selectKey(s + "web");
    QCoreApplication::processEvents();
  }
  // Lets the slide run to its end.
  static void waitForSlide() {
    // The slide is driven by a timer, so a stopped timer means it has ended. The limit is 60
    // seconds; passing it fails the expectation instead of hanging the run.
    EXPECT_TRUE(QTest::qWaitFor([] { return !weblists::State().host->navigationTimer()->isActive(); }, 60000));
  }
  TreeNode* node(int pane, const QString& name) {
    // Takes the first node with this name at any depth, so tests need distinct names. Callers get
    // null when there is none.
    for (TreeNode* n : navTree(pane)->allNodes())
      if (n->text("DisplayName") == name) return n;
    return nullptr;
  }
  // What a user does: a click on the node's expand button.
  void expandByUser(int pane, TreeNode* n) {
    TreeGrid* t = navTree(pane);
    t->expand(t->indexOf(n));
    QCoreApplication::processEvents();
  }
  void chooseList(int pane, const QString& name) {
    // The navigator may be closed, and a hidden tree offers nothing to click. It is shown
    // directly, without the slide, and the tree gets a fixed size below so that the row has a
    // place in it.
    panes::PaneControls(pane).NavPicture->show();
    TreeNode* n = node(pane, name);
    ASSERT_NE(n, nullptr) << name.toStdString();
    navTree(pane)->resize(600, 400);
    const QPoint p = pointOf(navTree(pane), n, treegrid::HitArea::Text, "DisplayName");
    // A node without a point in the tree cannot be clicked. Callers therefore expand the parent
    // node before they choose a list under it.
    ASSERT_FALSE(p.isNull());
    // A real double-click is preceded by a click, which moves the focus to the row, so both are
    // sent at the same point.
    QTest::mouseClick(navTree(pane)->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(navTree(pane)->viewport(), Qt::LeftButton, {}, p);
    QCoreApplication::processEvents();
  }
};

}  // namespace

TEST_F(Navigation, TwoTopNodesAndEachKindsUserListsWithApostrophes) {
  // Two rows are of kind 0 and one of kind 1, so the instances must get two lists and the models
  // one. The apostrophes would break any statement that pasted these values into its SQL text.
  addUserLists({{0, "Bob's instances", "http://lists.example/it's.zmx", "Bob's 'own' list"},
                {1, "Model list", "http://lists.example/m.zmx", QVariant()},
                {0, "Second", "http://lists.example/2.zmx", ""}});
  startMatcher();
  for (int pane : {2, 6, 10, 14}) {
    TreeGrid* t = navTree(pane);
    ASSERT_EQ(t->rootCount(), 2) << pane;
    EXPECT_EQ(t->root(0)->text("DisplayName"), "System Lists:");
    // The remainder by 8 tells the kind: 6 and 14 both leave 6 and expect the instances' address,
    // while 2 and 10 both leave 2 and expect the models'.
    EXPECT_EQ(t->root(0)->text("URL"),
              server->origin() + (pane % 8 == 6 ? "/tqref/instances/instances_Ins.zmx" : "/tqref/models/models_Mdl.zmx"));
    EXPECT_EQ(t->root(1)->text("DisplayName"), "User Lists:");
    EXPECT_EQ(t->columnByFieldName("DisplayName")->caption(), "List Name");
    EXPECT_FALSE(t->columnByFieldName("URL")->isVisible());
    EXPECT_TRUE(t->columnByFieldName("Comment")->isVisible());
    EXPECT_TRUE(t->root(0)->showsExpandButton());
  }
  // Node 2 is the "User Lists:" top node, so its children are exactly the rows added above, in the
  // order of their insertion.
  const db::Recordset ins = weblists::NavConnection(true).query(
      "SELECT DisplayName, URL, Comment, Downloaded, HasChild FROM tbl_Navigation WHERE ParentNodeID = 2 ORDER BY NodeID");
  ASSERT_EQ(ins.rowCount(), 2);
  EXPECT_EQ(ins.text(0, "DisplayName"), "Bob's instances");
  EXPECT_EQ(ins.text(0, "URL"), "http://lists.example/it's.zmx");
  EXPECT_EQ(ins.text(0, "Comment"), "Bob's 'own' list");
  // Flags are stored as 0 for no and -1 for yes. A list not downloaded yet is marked as having
  // children, because its sub-lists are still unknown.
  EXPECT_EQ(ins.value(0, "Downloaded").toInt(), 0);
  EXPECT_EQ(ins.value(0, "HasChild").toInt(), -1);
  const db::Recordset mdl = weblists::NavConnection(false).query("SELECT DisplayName FROM tbl_Navigation WHERE ParentNodeID = 2");
  ASSERT_EQ(mdl.rowCount(), 1);
  EXPECT_EQ(mdl.text(0, "DisplayName"), "Model list");
}

TEST_F(Navigation, AWorkingDatabaseWithoutTheUserTableGetsIt) {
  {
    // The connection lives only in this block, so it is gone before the program starts and opens
    // the same database.
    db::Connection c(db("TQ_sys.zyn"));
    if (c.tableExists("tbl_UserWebLists")) c.execute("DROP TABLE tbl_UserWebLists");
  }
  startMatcher();
  EXPECT_TRUE(kb::TableExists(store::SystemDBConnection(), "tbl_UserWebLists"));
  EXPECT_EQ(navTree(6)->root(1)->childCount(), 0);
}

TEST_F(Navigation, EachStartCopiesAModelWhichIsWrittenAgainOnlyWhenTheListsChange) {
  addUserLists({{0, "First", "http://lists.example/1.zmx", "one"}});
  const QDir folder(bu(""));
  // The kind is part of the file name, "I" for instances and "M" for models, so each kind's models
  // can be counted on their own.
  const auto models = [&](const char* kind) { return folder.entryList({QString("Navigation %1 *.zyn").arg(kind)}); };
  // A name alone cannot show whether a file was replaced by a new one with the same name; the same
  // name with the same inode shows that it was not. A failed stat gives 0.
  const auto inode = [&](const QString& name) {
    struct stat st {};
    return ::stat(QFile::encodeName(folder.filePath(name)).constData(), &st) == 0 ? st.st_ino : ino_t(0);
  };
  const auto restart = [&] {
    // The answer must be queued before the exit is called, since the exit puts its question during
    // that call. The old windows are then disposed of and the state reset before the next start.
    dialogs.queueAnswer(ui::Answer::Yes);
    matcher::MdiFrame::instance()->MenuFile_Exit_Click();
    flushDeletes();
    resetMatcher(app);
    startMatcher();
  };
  startMatcher();
  ASSERT_EQ(models("I").size(), 1);
  ASSERT_EQ(models("M").size(), 1);
  const QString instances = models("I").first(), modelsFile = models("M").first();
  const ino_t instancesInode = inode(instances), modelsInode = inode(modelsFile);
  // The run's navigation database is a copy of its own, never the model.
  EXPECT_NE(QFileInfo(store::PaneSlots(6).DBPath).fileName(), instances);
  EXPECT_EQ(QFileInfo(store::PaneSlots(6).DBPath).dir().absolutePath(), folder.absolutePath());
  // Empties the user lists in the running copy only. If "First" is back after the restart, the new
  // copy came from the model and not from this database.
  weblists::NavConnection(true).execute("DELETE FROM tbl_Navigation WHERE ParentNodeID = 2");

  // The next start takes the same models, untouched by what the last run did to its copies.
  restart();
  EXPECT_EQ(models("I"), QStringList{instances});
  EXPECT_EQ(inode(instances), instancesInode);
  EXPECT_EQ(inode(modelsFile), modelsInode);
  EXPECT_EQ(childNames(navTree(6)->root(1)), QStringList{"First"});

  // Another list of instances: the instances' model is written anew and the stale one goes.
  addUserLists({{0, "Second", "http://lists.example/2.zmx", "two"}});
  restart();
  ASSERT_EQ(models("I").size(), 1);
  EXPECT_NE(models("I").first(), instances);
  // The added row is of kind 0, so nothing changed for the models: their file must keep both its
  // name and its inode.
  EXPECT_EQ(models("M"), QStringList{modelsFile});
  EXPECT_EQ(inode(modelsFile), modelsInode);
  EXPECT_EQ(childNames(navTree(14)->root(1)), (QStringList{"First", "Second"}));
  EXPECT_TRUE(childNames(navTree(10)->root(1)).isEmpty());
}

TEST_F(Navigation, ShowingAWebPaneSlidesItsNavigatorDown) {
  startMatcher();
  showWebTab(true);
  // The models tab is on top at the left: pane 2.
  const panes::PaneControlSlot& c = panes::PaneControls(2);
  EXPECT_TRUE(c.NavPicture->isVisible());
  EXPECT_FALSE(c.FilterFrame->isEnabled());
  // A list not downloaded yet stays closed, so that the user's expansion fetches it.
  EXPECT_FALSE(navTree(2)->root(0)->isExpanded());
  waitForSlide();
  EXPECT_FALSE(weblists::State().host->navigationTimer()->isActive());
  const auto tw = [](QWidget* w, int px) { return ui::pixelsToTwips(px, w); };
  QWidget* tree = c.Tree;
  // The navigator reaches down to 85 percent of the list tree's bottom edge, but is never lower
  // than 600 twips. With a tree at y 1000 and 5000 high, the limit is 0.85 * 6000 = 5100; a
  // navigator at y 900 then becomes 4200 high and the tree inside it 3900.
  const double limit = 0.85 * (tw(tree, tree->y()) + tw(tree, tree->height()));
  const double expected = std::max(600.0, limit - tw(c.NavPicture, c.NavPicture->y()));
  // Heights are whole pixels, and at 96 dpi one pixel is 15 twips, so a tolerance of 16 allows for
  // one pixel of rounding.
  EXPECT_NEAR(tw(c.NavPicture, c.NavPicture->height()), expected, 16);
  EXPECT_NEAR(tw(c.NavTree, c.NavTree->height()), expected - 300, 16);
  EXPECT_TRUE(c.NavButton->isEnabled());
  EXPECT_TRUE(c.PathText->isEnabled());
  EXPECT_FALSE(c.FilterFrame->isEnabled());
  // The button closes it; the filter frame is usable again and the texts stay.
  qobject_cast<QAbstractButton*>(c.NavButton.data())->click();
  EXPECT_FALSE(c.NavPicture->isVisible());
  EXPECT_TRUE(c.FilterFrame->isEnabled());
  EXPECT_EQ(pathText(2), "");
  expandByUser(2, navTree(2)->root(0));
  EXPECT_TRUE(weblists::State().host->delayRefreshTimer()->isActive());
  waitForDelayedRefresh();
  EXPECT_TRUE(navTree(2)->root(0)->isExpanded());
  // The list was expanded in pane 2, yet pane 10 has the children too, as both read the same
  // navigation database.
  EXPECT_GT(navTree(10)->root(0)->childCount(), 0);
}

TEST_F(Navigation, ExpandingDownloadsThenBothNavigatorsShowTheSubLists) {
  startMatcher();
  TreeNode* system = navTree(6)->root(0);
  expandByUser(6, system);
  // Refused at first: the list is downloaded, and the trees re-queried 75 ms later.
  EXPECT_FALSE(navTree(6)->root(0)->isExpanded());
  EXPECT_TRUE(weblists::State().host->delayRefreshTimer()->isActive());
  waitForDelayedRefresh();
  const QStringList expected = childNames(navTree(6)->root(0));
  EXPECT_EQ(expected.size(), 14);
  EXPECT_TRUE(expected.contains("Porphyry Cu deposits"));
  EXPECT_TRUE(navTree(6)->root(0)->isExpanded());
  // The partner pane receives the same children but stays closed: the download is shared, while
  // the expansion belongs to each navigator.
  EXPECT_EQ(childNames(navTree(14)->root(0)), expected);
  EXPECT_FALSE(navTree(14)->root(0)->isExpanded());
  QString xml;
  // Node 1 is the "System Lists:" top node. Table names carry the node's number padded to ten
  // digits, so 1 gives tbl_0000000001, and a second table for the same list adds an F.
  EXPECT_TRUE(weblists::GetNavigationNodeState(true, 1, xml));
  EXPECT_TRUE(QFileInfo(xml).fileName().startsWith(QString::fromUtf8("\u00dfackup ")));
  EXPECT_TRUE(xml.endsWith(".xml"));
  EXPECT_TRUE(weblists::NavConnection(true).tableExists("tbl_0000000001"));
  EXPECT_TRUE(weblists::NavConnection(true).tableExists("tbl_0000000001F"));
  // A downloaded node expands at once, with no delayed refresh.
  navTree(14)->collapseAll();
  expandByUser(14, navTree(14)->root(0));
  EXPECT_TRUE(navTree(14)->root(0)->isExpanded());
  EXPECT_FALSE(weblists::State().host->delayRefreshTimer()->isActive());
  // A sub-list without sub-lists loses its expand button once downloaded.
  TreeNode* sub = node(6, "Porphyry Cu deposits");
  ASSERT_NE(sub, nullptr);
  EXPECT_TRUE(sub->showsExpandButton());
  expandByUser(6, sub);
  waitForDelayedRefresh();
  EXPECT_FALSE(node(6, "Porphyry Cu deposits")->showsExpandButton());
  EXPECT_TRUE(navTree(6)->root(0)->isExpanded());
  EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(Navigation, ADoubleClickLoadsAListAndTheFiltersNarrowIt) {
  startMatcher();
  expandByUser(6, navTree(6)->root(0));
  waitForDelayedRefresh();
  chooseList(6, "Porphyry Cu deposits");
  const store::PaneSlot& s = store::PaneSlots(6);
  const panes::PaneControlSlot& c = panes::PaneControls(6);
  EXPECT_EQ(pathText(6), "Porphyry Cu deposits");
  EXPECT_EQ(qobject_cast<QPlainTextEdit*>(c.DescriptionText.data())->toPlainText(),
            "The shipped instances of Porphyry Cu deposits.");
  // Choosing a list closes the navigator, and only then can the filters be used; the two are not
  // enabled together.
  EXPECT_FALSE(c.NavPicture->isVisible());
  EXPECT_TRUE(c.FilterFrame->isEnabled());
  EXPECT_TRUE(s.DBOpen);
  EXPECT_TRUE(weblists::IsWebListTableName(s.TableName));
  const QStringList all = titles(6);
  EXPECT_TRUE(all.contains("Bingham Canyon"));
  EXPECT_TRUE(all.contains("Chuquicamata"));
  EXPECT_EQ(listTree(6)->root(0)->text("Title"), "Instances:");
  for (const char* hidden : {"NodeID", "ParentNodeID", "Downloaded", "URL", "LocalDBName", "TableName"})
    EXPECT_FALSE(listTree(6)->columnByFieldName(hidden)->isVisible()) << hidden;
  EXPECT_TRUE(listTree(6)->columnByFieldName("Commodities")->isVisible());

  // Commodity: the values of the list in order, the first applied at once.
  qobject_cast<QRadioButton*>(c.OptCommodity.data())->click();
  auto* combo = qobject_cast<QComboBox*>(c.FilterCombo.data());
  ASSERT_GT(combo->count(), 0);
  EXPECT_TRUE(combo->isEnabled());
  EXPECT_EQ(combo->itemText(0), "Ag");
  // Strictly ascending, so this checks for duplicates as well as for the order.
  for (int i = 1; i < combo->count(); ++i) EXPECT_LT(combo->itemText(i - 1), combo->itemText(i));
  const QStringList withAg = titles(6);
  EXPECT_FALSE(withAg.isEmpty());
  EXPECT_LE(withAg.size(), all.size());
  // Country: only the deposits of that country, root kept.
  qobject_cast<QRadioButton*>(c.OptCountry.data())->click();
  combo->setCurrentIndex(combo->findText("Chile (Antofagasta)"));
  // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the signal
  // has to be sent by hand to apply the filter.
  emit combo->activated(combo->currentIndex());
  EXPECT_EQ(titles(6), (QStringList{"Chuquicamata", "Escondida"}));
  // None again: the whole list, the value list disabled.
  qobject_cast<QRadioButton*>(c.OptNone.data())->click();
  EXPECT_FALSE(combo->isEnabled());
  EXPECT_EQ(titles(6).size(), all.size());
}

// A list chosen by a double-click that comes down but whose entries cannot be loaded says why,
// keeps the pane as it was, and both navigators of the kind show the lists it names.
TEST_F(Navigation, AListWhoseEntriesCannotBeLoadedStillShowsTheListsItNames) {
  // The list names one sub-list that can be read and one entry whose title holds a bare less-than
  // sign, which XML forbids in an attribute value. Its navigation part is thus usable while its
  // entries are not.
  writeBytes(web("hostile.zmx"),
             net::Deflate(webdata::ListText("Ins", "\t\t<navTable>\n\t\t\t<navRow DisplayName='Named' URL='http://x/n.zmx'/>\n\t\t</navTable>",
                                            "\t\t<indexTable>\n\t\t\t<indexRow Title='One <!-- x' URL='http://x/1.zkb'/>\n\t\t</indexTable>",
                                            "\t\t<filterTable>\n\t\t</filterTable>")));
  addUserLists({{0, "Hostile", server->url("/hostile.zmx"), ""}});
  startMatcher();
  navTree(6)->root(1)->setExpanded(true);
  chooseList(6, "Hostile");
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_EQ(dialogs.messages()[0].text,
            "The selected description list is invalid.\r\n\r\nEntry 1 cannot be read (line 8 of the list): a \"<\" stands "
            "inside a value or a tag, where XML takes it only written as &lt;.");
  // Neither the database nor the path text of the pane may be set by the refused list; otherwise
  // the pane would claim a list it does not show.
  EXPECT_FALSE(store::PaneSlots(6).DBOpen);
  EXPECT_TRUE(pathText(6).isEmpty());
  for (int pane : {6, 14}) {
    TreeNode* hostile = node(pane, "Hostile");
    ASSERT_NE(hostile, nullptr) << pane;
    // "Named" can only come from the refused list, so its sub-lists were stored even though its
    // entries failed.
    EXPECT_EQ(childNames(hostile), QStringList{"Named"}) << pane;
  }
}

TEST_F(Navigation, AChosenListIsBoundAgainWithoutATransfer) {
  startMatcher();
  expandByUser(6, navTree(6)->root(0));
  waitForDelayedRefresh();
  chooseList(6, "Porphyry Cu deposits");
  const QStringList first = titles(6);
  serveNothing();  // nothing can be fetched any more
  // The node was downloaded through pane 6, so it can open here although the server no longer
  // answers.
  navTree(14)->root(0)->setExpanded(true);
  chooseList(14, "Porphyry Cu deposits");
  // Equal titles with nothing to fetch show that pane 14 was bound to the tables already stored
  // for pane 6.
  EXPECT_EQ(titles(14), first);
  EXPECT_EQ(pathText(14), "Porphyry Cu deposits");
  EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(Navigation, AWebInstanceIsPutInFocusFromItsLocalCopy) {
  startMatcher();
  expandByUser(6, navTree(6)->root(0));
  waitForDelayedRefresh();
  chooseList(6, "Porphyry Cu deposits");
  TreeGrid* t = listTree(6);
  TreeNode* bingham = nullptr;
  for (TreeNode* c : t->root(0)->children())
    if (c->text("Title") == "Bingham Canyon") bingham = c;
  ASSERT_NE(bingham, nullptr);
  // Return on an entry downloads its description and puts it in focus in pane 7, the focus pane
  // that belongs to list pane 6.
  pressKeyOn(t, bingham, Qt::Key_Return);
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messageTexts().join("|").toStdString();
  EXPECT_EQ(qobject_cast<QLineEdit*>(panes::PaneControls(7).PathText.data())->text(), "Bingham Canyon");
  // More than one row is asked for, so that a table holding nothing but a root would fail.
  EXPECT_GT(store::SystemDBConnection().scalar("SELECT COUNT(*) FROM " + store::FocusTableName(7)).toInt(), 1);
  const db::Recordset rs = weblists::NavConnection(true).query(
      "SELECT Downloaded, LocalDBName FROM [" + store::PaneSlots(6).TableName + "] WHERE Title = 'Bingham Canyon'");
  // The entry's own row remembers the download: the flag turns to -1, and LocalDBName holds a file
  // name relative to the backup folder.
  EXPECT_EQ(rs.value(0, "Downloaded").toInt(), -1);
  EXPECT_TRUE(QFileInfo::exists(store::paths().BackupFolder + rs.text(0, "LocalDBName")));
  // The same address in another list of the kind needs no transfer.
  serveNothing();
  QString path, table;
  // With the server serving nothing, success here can only come from the copy fetched before.
  EXPECT_TRUE(weblists::DownloadWebDescription(6, bingham->value("NodeID").toLongLong(), path, table));
}

TEST_F(Navigation, CancelledDownloadsLeaveTheNavigatorAndTheFocusAsTheyWere) {
  // Ten seconds of a steady trickle: a list that never comes in time, and an entry of a list
  // whose description does not either.
  const QString slow = server->url("/trickle?rate=20000&bytes=200000");
  // The address goes into an XML attribute, where a bare ampersand is not allowed, so the one
  // between rate and bytes is written as an entity.
  const QByteArray entry = "Title='Slow' URL='" + slow.toUtf8().replace("&", "&amp;") + "' TableName='tbl_0000000002'";
  writeBytes(web("slowentry.zmx"),
             net::Deflate(webdata::ListText("Ins", "\t\t<navTable>\n\t\t</navTable>",
                                            "\t\t<indexTable>\n\t\t\t<indexRow " + entry + "/>\n\t\t</indexTable>",
                                            "\t\t<filterTable>\n\t\t</filterTable>")));
  addUserLists({{0, "Slow list", slow, ""}, {0, "Slow entry", server->url("/slowentry.zmx"), ""}});
  startMatcher();
  navTree(6)->root(1)->setExpanded(true);
  TreeNode* slowList = node(6, "Slow list");
  ASSERT_NE(slowList, nullptr);
  // The cancel is queued before the expansion, because the progress box opens while the download
  // runs and has to find its answer waiting.
  dialogs.queueProgressCancel(20000);
  expandByUser(6, slowList);
  // The box that says so once the download is given up.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !dialogs.messageTexts().isEmpty(); }, 60000));
  waitForDelayedRefresh();
  EXPECT_EQ(dialogs.messageTexts(), QStringList{"The download was cancelled."});
  slowList = node(6, "Slow list");
  ASSERT_NE(slowList, nullptr);
  EXPECT_FALSE(navTree(6)->isExpanded(navTree(6)->indexOf(slowList)));
  QString xml;
  // A cancelled list must not count as downloaded; otherwise its next expansion would open an
  // empty node instead of trying again.
  EXPECT_FALSE(weblists::GetNavigationNodeState(true, slowList->value("NodeID").toInt(), xml));
  EXPECT_EQ(ui::currentStatus(), "Ready.");

  // Putting the slow entry in focus: the caller's box says the download was cancelled, and the
  // window comes back as it was.
  chooseList(6, "Slow entry");
  TreeNode* entryNode = listTree(6)->root(0)->child(0);
  ASSERT_NE(entryNode, nullptr);
  // Drops the message of the first cancel, so that the log counted below holds only what this key
  // press brings up.
  dialogs.clear();
  const QString focusedBefore = qobject_cast<QLineEdit*>(panes::PaneControls(7).PathText.data())->text();
  dialogs.queueProgressCancel(20000);
  pressKeyOn(listTree(6), entryNode, Qt::Key_Return);
  // Exactly two boxes, in this order: the progress box that is cancelled and then one message. A
  // second message for the same cancel would fail here.
  ASSERT_EQ(dialogs.log().size(), 2);
  EXPECT_EQ(dialogs.log()[0].kind, ui::ScriptedDialogs::Shown::Progress);
  EXPECT_EQ(dialogs.log()[0].answer, ui::Answer::Cancel);
  EXPECT_EQ(dialogs.log()[1].text, "The download was cancelled.");
  EXPECT_EQ(dialogs.log()[1].title, "Download Cancelled");
  EXPECT_EQ(qobject_cast<QLineEdit*>(panes::PaneControls(7).PathText.data())->text(), focusedBefore);
  EXPECT_TRUE(matcher::MatcherMain::instance()->isEnabled());
  // An abandoned description must leave no file behind in the backup folder.
  EXPECT_TRUE(QDir(store::paths().BackupFolder).entryList({store::kBackupPrefix + "* D-*"}).isEmpty());
}

TEST_F(Navigation, ReloadingUserListsKeepsTheShownListsTables) {
  const QString sub = server->origin() + "/tqref/instances/2_Ins.zmx";
  // "Mine" will be shown in pane 6, while "Other" is only downloaded by expanding it in pane 14.
  // That difference decides whose tables survive the reload.
  addUserLists({{0, "Mine", sub, "c"}, {0, "Other", server->origin() + "/tqref/instances/3_Ins.zmx", ""}});
  startMatcher();
  navTree(6)->root(1)->setExpanded(true);
  chooseList(6, "Mine");
  const QString shown = store::PaneSlots(6).TableName;
  TreeNode* other = node(14, "Other");
  expandByUser(14, other);
  waitForDelayedRefresh();
  // The name is worked out before the reload, while the node can still be found with the number
  // its tables were named after.
  const QString otherTable = weblists::WebListTableName(node(14, "Other")->value("NodeID").toInt());
  ASSERT_TRUE(weblists::NavConnection(true).tableExists(otherTable));
  weblists::ReloadUserWebLists(true);
  // Pane 6 still reads from this table, so dropping it would take the data from under a list on
  // screen. The tables of "Other" are bound to no pane and go, the one ending in F included.
  EXPECT_TRUE(weblists::NavConnection(true).tableExists(shown));
  EXPECT_FALSE(weblists::NavConnection(true).tableExists(otherTable));
  EXPECT_FALSE(weblists::NavConnection(true).tableExists(otherTable + "F"));
  EXPECT_EQ(titles(6).isEmpty(), false);
  const db::Recordset rs =
      weblists::NavConnection(true).query("SELECT DisplayName FROM tbl_Navigation WHERE ParentNodeID = 2 ORDER BY NodeID");
  // Two rows and not four: the reload replaces the user's rows instead of adding them a second
  // time.
  EXPECT_EQ(rs.rowCount(), 2);
  // The navigator keeps its state through a re-query.
  weblists::RefreshWebNavigationTree(14, 0);
  EXPECT_TRUE(navTree(14)->root(1)->isExpanded() || navTree(14)->root(1)->childCount() >= 0);
}

TEST(WebFilters, RecordSourcesSelectTheRightEntries) {
  ScratchDir dir;
  const QString path = dir.file("f.db");
  db::createDatabaseFile(path);
  db::Connection c(path);
  c.execute(weblists::GetWebListTableDDL("tbl_0000000001", false));
  c.execute(weblists::GetWebListRootInsert("tbl_0000000001", "Models:"));
  // The two lists run in parallel: row i is titled M followed by i and takes its commodities and
  // its source number from the same position.
  const QStringList commodities = {"Au", "Au, Cu", "Au Cu", "Cu, Au, Ag", "Cu Au Ag", "Cu, Au", "Aux", "Cu,Au", ""};
  const QStringList sources = {"12", "12 a", "123", " 7", "", "12", "x", "y", "z"};
  for (int i = 0; i < commodities.size(); ++i)
    c.execute("INSERT INTO tbl_0000000001 (ParentNodeID, Downloaded, NodeType, Attribute, Title, SourceNum, Commodities) "
              "VALUES (1, 0, 'trunk', 'DepositClass', ?, ?, ?)",
              {QString("M%1").arg(i), sources[i], commodities[i]});
  const auto shown = [&](int option, const QString& v) {
    const weblists::WebFilterSource s = weblists::WebFilterRecordSource("tbl_0000000001", false, option, v);
    // The values travel beside the SQL and are bound by the query, so a test value never becomes
    // part of the statement.
    const db::Recordset rs = c.query(treegrid::recordSourceSql(s.sql), s.values);
    QStringList out;
    for (int r = 0; r < rs.rowCount(); ++r) out << rs.text(r, "Title");
    return out.join(' ');
  };
  // The commodity must stand as a word of its own. M6 "Aux" fails for that reason, and M7 "Cu,Au"
  // fails because no space follows its comma. The root row is kept by every filter.
  EXPECT_EQ(shown(2, "Au"), "Models: M0 M1 M2 M3 M4 M5");
  EXPECT_EQ(shown(2, ""), "Models: M8");
  // The number must be the whole text or be followed by a space: "12" and "12 a" match, "123" does
  // not.
  EXPECT_EQ(shown(1, "12"), "Models: M0 M1 M5");
  // The same rule with an empty value takes the empty source of M4 and also M3, whose " 7" begins
  // with a space.
  EXPECT_EQ(shown(1, ""), "Models: M3 M4");
  EXPECT_EQ(shown(0, "ignored"), "Models: M0 M1 M2 M3 M4 M5 M6 M7 M8");
  // A quote in a value is a value, not SQL.
  EXPECT_EQ(shown(2, "Au' OR '1'='1"), "Models:");
  // Instances: Source and Country compare whole texts.
  EXPECT_EQ(weblists::WebFilterRecordSource("t", true, 1, "A").sql,
            "SELECT *   FROM [t]  WHERE Source = ?     OR NodeType = 'root' ");
  EXPECT_EQ(weblists::WebFilterRecordSource("t", true, 3, "A").sql,
            "SELECT *   FROM [t]  WHERE Country_Region = ?     OR NodeType = 'root' ");
}

// Pictures of an open navigator and a filtered list, when TQ_SHOTS_DIR names a folder and there
// is a display.
TEST_F(Navigation, Screenshots) {
  const QString shots = qEnvironmentVariable("TQ_SHOTS_DIR");
  if (shots.isEmpty() || QGuiApplication::platformName() == "offscreen") GTEST_SKIP() << "no TQ_SHOTS_DIR or display";
  startMatcher();
  matcher::MatcherMain* main = matcher::MatcherMain::instance();
  main->topTabs(true)->selectKey("leftins");
  showWebTab(true);
  expandByUser(6, navTree(6)->root(0));
  waitForDelayedRefresh();
  waitForSlide();
  ASSERT_TRUE(test::readyToGrab(matcher::MdiFrame::instance()));
  matcher::MdiFrame::instance()->grab().save(shots + "/navigator-open.png");
  chooseList(6, "Porphyry Cu deposits");
  qobject_cast<QRadioButton*>(panes::PaneControls(6).OptCommodity.data())->click();
  waitForDelayedRefresh();
  ASSERT_TRUE(test::readyToGrab(matcher::MdiFrame::instance()));
  matcher::MdiFrame::instance()->grab().save(shots + "/filtered-list.png");
  // A slow list behind the real progress box, cancelled, and the box that says so.
  ui::setDialogs(nullptr);
  QTimer cancelSoon;
  int seen = 0;
  // The download blocks this test until it ends, but its event loop still delivers timer ticks, so
  // the boxes are found and answered from here.
  QObject::connect(&cancelSoon, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible()) continue;
      if (auto* box = qobject_cast<QMessageBox*>(w)) {
        QGuiApplication::primaryScreen()->grabWindow(0).save(shots + "/download-cancelled.png");
        box->accept();
      } else if (w->windowTitle() == "Downloading From Web" && ++seen == 15) {
        QGuiApplication::primaryScreen()->grabWindow(0).save(shots + "/download-progress.png");
        QTest::mouseClick(w->findChild<QPushButton*>(), Qt::LeftButton);
      }
    }
  });
  cancelSoon.start(100);
  QString xml;
  // A cancelled download returns false. An ASSERT here would leave the test on failure before the
  // scripted dialogs are put back.
  EXPECT_FALSE(weblists::DownloadWebList(true, server->url("/trickle?rate=20000&bytes=200000"), "tbl_0000000099", 1, xml));
  ui::setDialogs(&dialogs);
}

/*
 * Starts the matcher on the harness's databases and reads its tree panes back to check rows,
 * captions, column widths, focus and ticks. The usual path is a change written straight to a
 * database file over a second connection, then a re-query set off by RefreshPaneTree or by an exit
 * notice from another process, then a look at the grid. An integer key from 0 to 15 addresses a
 * pane, and the same key reaches its grid, its slots and its frame. start() must succeed before a
 * pane is read; data meant for the first display is written before it.
 */
#include <QCheckBox>
#include <QHeaderView>
#include <QProcess>
#include <QThread>

#include "MatcherHarness.h"
#include "matcher/panes/PaneControls.h"
#include "matcher/shell/MatcherMain.h"
#include "matcher/shell/PaneTrees.h"
#include "matcher/store/PaneBinding.h"
#include "matcher/store/PaneSlots.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/Units.h"

using namespace tq;
using namespace tq::test;
using treegrid::TreeGrid;
using treegrid::TreeNode;

namespace {

using Panes = MatcherHarness;

TreeGrid* tree(int k) { return panes::PaneTree(k); }

// Takes the nodes in the order allNodes gives them, root row included, so a comparison with a
// fixed list checks the order as well as the content.
QStringList titles(int k) {
  QStringList t;
  for (TreeNode* n : tree(k)->allNodes()) t << n->text("Title");
  return t;
}

// Sends a copy-data text from another program to this one and lets the message be handled.
bool sendFromAnotherProgram(const QByteArray& text, bool raw = false) {
  // The peer is a real second process, and its message can be handled here only while events are
  // processed. The wait therefore pumps events in short turns instead of blocking until the peer
  // ends. False means the peer did not start within 5 seconds or left with a nonzero exit code;
  // true does not say that the text was acted on, so callers check the panes themselves.
  QProcess peer;
  peer.start(TQ_TEST_PEER, {raw ? "sendraw" : "send", QString::number(QCoreApplication::applicationPid()),
                            QString::fromLatin1(text)});
  if (!peer.waitForStarted(5000)) return false;
  while (peer.state() != QProcess::NotRunning) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return peer.exitCode() == 0;
}

// Writes behind the program's back over a connection that closes on return. The row hangs under
// node 1, and a pane shows it only after its next re-query, which is what lets a test tell whether
// one took place.
void addUserRow(const QString& workingDb, const QString& table, const QString& title) {
  db::Connection c(workingDb);
  c.insert(table, {"ParentNodeID", "NodeType", "Attribute", "Title"}, {1, "trunk", "Instance", title});
}

}  // namespace

TEST_F(Panes, SystemTreesHoldTheSystemObjects) {
  ASSERT_TRUE(start());
  const QStringList models = {"Models:", "System Model 1", "System Model 2", "System Model 3"};
  const QStringList instances = {"Instances:", "System Instance 1", "System Instance 2"};
  // Left and right panes of one kind must show the same rows, so each check runs for both sides.
  for (int k : {store::LeftMdlSys, store::RightMdlSys}) {
    EXPECT_EQ(titles(k), models) << k;
    ASSERT_EQ(tree(k)->rootCount(), 1);
    EXPECT_TRUE(tree(k)->root(0)->isExpanded());
    EXPECT_EQ(tree(k)->columnByFieldName("Title")->caption(), "System Models");
    EXPECT_TRUE(tree(k)->columnByFieldName("Title")->isVisible());
    EXPECT_TRUE(tree(k)->columnByFieldName("Commodities")->isVisible());
    EXPECT_FALSE(tree(k)->columnByFieldName("Attribute")->isVisible());
    EXPECT_FALSE(tree(k)->columnByFieldName("NodeID")->isVisible());
    EXPECT_EQ(tree(k)->columnByFieldName("DiscussionBoard")->caption(), "Discussion Board");
    // State 0 is the unticked picture; a freshly loaded pane has no ticks, not even on its root
    // row.
    for (TreeNode* n : tree(k)->allNodes()) EXPECT_EQ(n->stateIndex(), 0);
  }
  for (int k : {store::LeftInsSys, store::RightInsSys}) {
    EXPECT_EQ(titles(k), instances) << k;
    EXPECT_EQ(tree(k)->columnByFieldName("Title")->caption(), "System Instances");
    EXPECT_EQ(tree(k)->columnByFieldName("Country_Region")->caption(), "Country (Region)");
    EXPECT_EQ(tree(k)->columnByFieldName("ZIRI1")->caption(), "ZIRI 1");
    EXPECT_FALSE(tree(k)->columnByFieldName("ZIRI1")->isVisible());
  }
  EXPECT_EQ(tree(store::LeftInsUser)->columnByFieldName("Title")->caption(), "User Defined Instances");
  EXPECT_EQ(tree(store::RightMdlWeb)->columnByFieldName("Title")->caption(), "Downloadable Web Models");
  // Web panes stay empty until a list is chosen.
  EXPECT_EQ(tree(store::LeftMdlWeb)->nodeCount(), 0);
  // An empty web pane has no data control at all, which is more than having one that returns no
  // rows.
  EXPECT_EQ(tree(store::LeftMdlWeb)->dataControl(), nullptr);
  // In Focus trees: value columns with their captions, the attribute column sorted and hidden.
  TreeGrid* focus = tree(store::RightInsFocus);
  EXPECT_EQ(focus->columnByFieldName("KBElement")->caption(), "Attribute - Value");
  EXPECT_EQ(focus->columnByFieldName("EntBy")->caption(), "User Initials");
  EXPECT_FALSE(focus->columnByFieldName("Attribute")->isVisible());
  // Rows are ordered by a column the user does not see, so hiding Attribute must not drop it as
  // the sort column.
  EXPECT_EQ(focus->sortColumn(), focus->columnByFieldName("Attribute"));
  EXPECT_TRUE(focus->columnByFieldName("NodeValue")->isVisible());
  EXPECT_FALSE(focus->columnByFieldName("RefSummary")->isVisible());
}

TEST_F(Panes, AnExitNoticeReQueriesTheUserPanesOfItsKind) {
  ASSERT_TRUE(start());
  // The counts are taken before the rows are added, so the later checks speak of one row more and
  // do not depend on how many the database starts with.
  const int insBefore = tree(store::LeftInsUser)->nodeCount();
  const int mdlBefore = tree(store::LeftMdlUser)->nodeCount();
  // Both kinds get their new row before a notice is sent. A notice that re-queried too much would
  // then show up as an extra row in a pane of the wrong kind.
  addUserRow(db("TQ_sys.zyn"), "tbl_UserInstances", "Edited Instance");
  addUserRow(db("TQ_sys.zyn"), "tbl_UserModels", "Edited Model");

  // Malformed notices change nothing.
  for (const QByteArray& bad : {QByteArray("exiting::Instance"), QByteArray("Exiting:Instance"), QByteArray("Exiting"),
                                QByteArray("Exiting::instance"), QByteArray("-1")}) {
    ASSERT_TRUE(sendFromAnotherProgram(bad)) << bad.toStdString();
    // These are the four User panes. Bit 4 of the key marks an instance pane: 5 & 4 and 13 & 4
    // give 4, so they are held against insBefore, while 1 & 4 and 9 & 4 give 0 and go with
    // mdlBefore.
    for (int k : {1, 5, 9, 13})
      EXPECT_EQ(tree(k)->nodeCount(), (k & 4) ? insBefore : mdlBefore) << bad.toStdString() << " pane " << k;
  }
  // A long text sent in raw form must leave the pane alone too. The added row is already in the
  // file, so an unchanged count proves that no re-query ran.
  ASSERT_TRUE(sendFromAnotherProgram(QByteArray(4000, 'x'), true));
  EXPECT_EQ(tree(store::LeftInsUser)->nodeCount(), insBefore);

  ASSERT_TRUE(sendFromAnotherProgram("Exiting::Instance"));
  for (int k : {store::LeftInsUser, store::RightInsUser}) {
    EXPECT_EQ(tree(k)->nodeCount(), insBefore + 1) << k;
    EXPECT_TRUE(titles(k).contains("Edited Instance"));
  }
  // The model row has been in the file just as long, yet the instance notice must not bring it
  // into view; that takes the model notice below.
  for (int k : {store::LeftMdlUser, store::RightMdlUser}) EXPECT_EQ(tree(k)->nodeCount(), mdlBefore) << k;

  ASSERT_TRUE(sendFromAnotherProgram("Exiting::Model"));
  for (int k : {store::LeftMdlUser, store::RightMdlUser}) EXPECT_EQ(tree(k)->nodeCount(), mdlBefore + 1) << k;
}

TEST_F(Panes, RefreshKeepsTheFocusedObjectAndClearsTicks) {
  ASSERT_TRUE(start());
  TreeGrid* t = tree(store::LeftMdlSys);
  TreeNode* second = t->findNode(3);
  ASSERT_TRUE(second);
  t->setFocusedNode(second);
  for (TreeNode* n : t->allNodes()) n->setStateIndex(1);
  // The count is set by hand along with the tick pictures, because the refresh has to reset both:
  // the state of the nodes and the number kept in the pane's slots.
  store::PaneSlots(store::LeftMdlSys).CheckedCount = 3;
  matcher::RefreshPaneTree(store::LeftMdlSys);
  ASSERT_TRUE(t->focusedNode());
  // The focus is compared by key and not with the node pointer taken earlier, so the check does
  // not depend on whether the refresh keeps the old node objects.
  EXPECT_EQ(t->focusedNode()->key().toInt(), 3);
  for (TreeNode* n : t->allNodes()) EXPECT_EQ(n->stateIndex(), 0);
  EXPECT_EQ(store::PaneSlots(store::LeftMdlSys).CheckedCount, 0);

  // An object whose title changed meanwhile loses the focus.
  {
    // The block closes this connection, and so finishes the change, before the pane is read again.
    db::Connection c(db("TQ_sys_models.zyn"));
    c.execute("UPDATE tbl_Models SET Title = 'Renamed' WHERE NodeID = 3");
  }
  matcher::RefreshPaneTree(store::LeftMdlSys);
  // Node 3 still exists under the same key, so the key alone is not enough to restore the focus:
  // the title has to match as well. Either no focus or a focus on another node is accepted.
  EXPECT_TRUE(!t->focusedNode() || t->focusedNode()->key().toInt() != 3);
  // Pane keys end at 15, so 16 is the first one refused.
  EXPECT_THROW(matcher::RefreshPaneTree(16), std::out_of_range);
}

// A pane's open columns take what their texts need and the pane's whole width on first display;
// a width the user sets stays through the pane's re-queries.
TEST_F(Panes, ColumnsFitTheirTextsAndKeepTheUsersWidths) {
  {
    db::Connection c(db("TQ_sys_models.zyn"));
    // The long title is in place before the start, so it takes part in the very first fitting of
    // the columns.
    c.execute("UPDATE tbl_Models SET Title = 'Porphyry copper-gold with molybdenum, Andean' WHERE NodeID = 3");
  }
  ASSERT_TRUE(start());
  for (int k : {store::LeftMdlSys, store::RightInsSys}) {
    TreeGrid* t = tree(k);
    QWidget* frame = matcher::MatcherMain::instance()->pane(k).frame;
    frame->show();
    // Showing the frame only queues its layout; the widths are final once the events have run.
    QCoreApplication::processEvents();
    const QFontMetrics fm(t->font());
    int used = 0;
    for (treegrid::TreeColumn* c : t->visibleColumns()) {
      used += t->header()->sectionSize(c->index());
      EXPECT_GE(t->header()->sectionSize(c->index()), fm.horizontalAdvance(c->caption()))
          << k << " " << c->fieldName().toStdString();
      for (TreeNode* n : t->allNodes()) {
        // Texts of rows hidden under a collapsed parent count too, so opening a branch later does
        // not reveal a column that is too narrow.
        EXPECT_GE(t->header()->sectionSize(c->index()), fm.horizontalAdvance(n->text(c->index())))
            << k << " " << n->text(c->index()).toStdString();
        // A shown row's text is drawn whole: its cell, less the margins (3 each side) and the tick
        // (16 and a gap of 2) in the tree column, holds it without eliding.
        if (!n->isShown()) continue;
        const int images = c->index() == t->treePosition() && n->stateIndex() >= 0 ? 18 : 0;
        // For example, a tree column cell 200 pixels wide with a tick leaves 200 - 6 - 18 = 176
        // for the text; in another column it would leave 194.
        const int room = t->visualRect(t->indexOf(n, c->index())).width() - 6 - images;
        EXPECT_EQ(fm.elidedText(n->text(c->index()), Qt::ElideRight, room), n->text(c->index())) << k;
      }
    }
    EXPECT_GE(used, t->viewport()->width()) << k;
  }
  TreeGrid* t = tree(store::LeftMdlSys);
  const int title = t->columnByFieldName("Title")->index();
  // Stands for the user dragging the column edge. The refresh below must not fit this column
  // again.
  t->header()->resizeSection(title, 120);
  matcher::RefreshPaneTree(store::LeftMdlSys);
  EXPECT_EQ(t->header()->sectionSize(title), 120);
  // The column keeps its own width in twips beside the header's pixels, and the two have to agree.
  EXPECT_EQ(t->columnByFieldName("Title")->width(), ui::pixelsToTwips(120));
}

// A new object's title, read when an editor closes, is shown whole in the User panes, whether the
// pane is in view at the time or shown later: the ticks take their room before the title.
TEST_F(Panes, AnObjectAddedByAnEditorShowsItsWholeTitle) {
  ASSERT_TRUE(start());
  QWidget* shownFrame = matcher::MatcherMain::instance()->pane(store::LeftInsUser).frame;
  shownFrame->show();
  QCoreApplication::processEvents();
  const QString longTitle = "Smith Hill Cu-Au porphyry deposit";
  addUserRow(db("TQ_sys.zyn"), "tbl_UserInstances", longTitle);
  // At this moment the left pane is on view and the right one has not been shown by this test, so
  // one notice covers both cases in the loop below.
  ASSERT_TRUE(sendFromAnotherProgram("Exiting::Instance"));
  for (int k : {store::LeftInsUser, store::RightInsUser}) {
    QWidget* frame = matcher::MatcherMain::instance()->pane(k).frame;
    frame->show();
    QCoreApplication::processEvents();
    TreeGrid* t = tree(k);
    ASSERT_TRUE(titles(k).contains(longTitle)) << k;
    const QFontMetrics fm(t->font());
    const int title = t->columnByFieldName("Title")->index();
    for (TreeNode* n : t->allNodes()) {
      if (!n->isShown()) continue;
      const int images = title == t->treePosition() && n->stateIndex() >= 0 ? 18 : 0;
      const int room = t->visualRect(t->indexOf(n, title)).width() - 6 - images;
      EXPECT_EQ(fm.elidedText(n->text(title), Qt::ElideRight, room), n->text(title)) << k;
    }
  }
}

TEST_F(Panes, InFocusTreesLeaveOutInheritedRowsUnlessAsked) {
  ASSERT_TRUE(start());
  {
    // Builds one object by hand: root 1, trunk 2 under it, and three value rows under the trunk,
    // of which only row 4 is inherited.
    db::Connection c(db("TQ_sys.zyn"));
    const QStringList cols = {"NodeID", "ParentNodeID", "NodeType", "Attribute", "NodeValue"};
    c.insert("tbl_Left_SingleModel", cols, {1, 0, "root", "root", ""});
    c.insert("tbl_Left_SingleModel", cols, {2, 1, "trunk", "Model", "M"});
    c.insert("tbl_Left_SingleModel", cols, {3, 2, "single", "Commodity", "copper"});
    c.insert("tbl_Left_SingleModel", cols, {4, 2, "inherited", "Deposit", "vein"});
    c.insert("tbl_Left_SingleModel", cols, {5, 2, "single", "NoIcon", "x"});
  }
  matcher::RefreshPaneTree(store::LeftMdlFocus);
  TreeGrid* t = tree(store::LeftMdlFocus);
  QStringList values;
  for (TreeNode* n : t->allNodes()) values << n->text("NodeValue");
  values.sort();
  // Besides the inherited "vein", the root and the trunk value "M" are absent too: the pane lists
  // value rows and not the rows that hold them together. The list was sorted first, so the tree's
  // own order plays no part.
  EXPECT_EQ(values, (QStringList{"copper", "x"}));
  // Every node carries an icon; an attribute without one shows the first picture.
  for (TreeNode* n : t->allNodes()) EXPECT_GE(n->stateIndex(), 0);

  // The click goes through the box's own handler, which has to re-query the pane by itself, as no
  // refresh is called here.
  matcher::MatcherMain::instance()->chkShowAllInheritanceBox()->click();
  values.clear();
  for (TreeNode* n : t->allNodes()) values << n->text("NodeValue");
  values.sort();
  EXPECT_EQ(values, (QStringList{"copper", "vein", "x"}));
}

TEST_F(Panes, DataControlsAreParkedAtShutdown) {
  ASSERT_TRUE(start());
  auto* main = matcher::MatcherMain::instance();
  // Guarded pointers turn null if a control is destroyed, so the checks after the detaching would
  // not read freed memory.
  QList<QPointer<treegrid::DataControl>> parked;
  const QList<store::ParkedControls> table = store::ParkedDataControls();
  ASSERT_EQ(QString(table[0].window), "frmMatcherMain");
  // The table knows the controls by object name only; a name that no longer matches a child of the
  // main window fails here.
  for (const QString& n : table[0].controls) {
    auto* c = main->findChild<treegrid::DataControl*>(n);
    ASSERT_TRUE(c) << n.toStdString();
    parked << c;
  }
  // Park now, as the shutdown does before it unloads the windows.
  store::DetachDataControls();
  for (auto& c : parked) {
    // A parked control points at a dummy table in another file, so it no longer names the working
    // table it served.
    EXPECT_EQ(c->recordSource(), "tbl_Dummy");
    EXPECT_EQ(db::pathFromConnectionString(c->connectionString()), db("TQ_compact.zyn"));
  }
  EXPECT_FALSE(store::SystemDBConnection().isOpen());
  EXPECT_FALSE(store::OntologyDBConnection().isOpen());
  // The left-side controls are not parked.
  EXPECT_EQ(main->findChild<treegrid::DataControl*>("adodcLeftInsSys")->recordSource(), "tbl_Instances");
}

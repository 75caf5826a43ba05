#include "DrawnTickBox.h"
#include "MatcherHarness.h"
#include "PaneDriving.h"
#include "matcher/matching/MatchObjectList.h"
#include "matcher/panes/PaneControls.h"
#include "matcher/shell/PaneChecks.h"
#include "matcher/shell/PaneEvents.h"
#include "matcher/shell/PaneTrees.h"
#include "matcher/shell/TabStrip.h"
#include "matcher/store/PaneBinding.h"
#include "matcher/store/PaneSlots.h"
#include "platform/treegrid/DataControl.h"
#include "ScriptedServices.h"

using namespace tq;
using namespace tq::test;
using matcher::MatcherMain;
using treegrid::TreeGrid;
using treegrid::TreeNode;

namespace {

class Ticks : public MatcherHarness {
 protected:
  SystemDbFixtureOptions options() const override {
    SystemDbFixtureOptions o;
    o.modelCount = 3;
    o.instanceCount = 4;
    return o;
  }
  TreeGrid* tree(int k) { return panes::PaneTree(k); }
  TreeNode* node(int k, int nodeId) { return tree(k)->findNode(nodeId); }
  QList<int> states(int k) {
    QList<int> s;
    for (TreeNode* n : tree(k)->allNodes()) s << n->stateIndex();
    return s;
  }
  QStringList collected(int k) {
    matching::ClearMatchObjectList();
    matcher::CollectCheckedObjects(k);
    QStringList out;
    for (int i = 0; i < matching::GetMatchObjectCount(); ++i) {
      const auto& e = matching::MatchObjectAt(i);
      if (!e.Title.isEmpty()) out << QString("%1:%2:%3").arg(e.TabKey).arg(e.NodeID).arg(e.Title);
    }
    return out;
  }
};

}  // namespace

// Rows of the left models System pane: root 1, models 2, 3, 4.
TEST_F(Ticks, ToggleRulesAndCounts) {
  ASSERT_TRUE(start());
  const int k = store::LeftMdlSys;
  struct Step {
    int nodeId;
    int change;
    QList<int> states;  // root, 2, 3, 4
  };
  const Step steps[] = {
      {2, 1, {2, 1, 0, 0}},    // one object of three: the root is partly ticked
      {3, 1, {2, 1, 1, 0}},
      {4, 1, {1, 1, 1, 1}},    // all three: the root is ticked
      {1, -3, {0, 0, 0, 0}},   // unticking the root unticks every object
      {1, 3, {1, 1, 1, 1}},    // ticking it ticks them all
      {3, -1, {2, 1, 0, 1}},
      {1, 1, {1, 1, 1, 1}},    // a partly ticked root becomes ticked; only the unticked object counts
      {1, -3, {0, 0, 0, 0}},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(matcher::ToggleNodeCheck(node(k, s.nodeId)), s.change) << s.nodeId;
    EXPECT_EQ(states(k), s.states) << s.nodeId;
  }
  EXPECT_EQ(matcher::ToggleNodeCheck(nullptr), 0);
}

TEST_F(Ticks, DeeperBranchesAndStopAtAPartlyTickedAncestor) {
  ASSERT_TRUE(start());
  // A list with a group row between the root and its objects: 1 > 10 > {11, 12}, 1 > 2.
  {
    db::Connection c(db("TQ_sys_models.zyn"));
    c.execute("INSERT INTO tbl_Models (NodeID, ParentNodeID, NodeType, Attribute, Title) VALUES (10, 1, 'group', 'Model', 'Group')");
    c.execute("INSERT INTO tbl_Models (NodeID, ParentNodeID, NodeType, Attribute, Title) VALUES (11, 10, 'trunk', 'Model', 'G1')");
    c.execute("INSERT INTO tbl_Models (NodeID, ParentNodeID, NodeType, Attribute, Title) VALUES (12, 10, 'trunk', 'Model', 'G2')");
  }
  const int k = store::LeftMdlSys;
  matcher::RefreshPaneTree(k);
  // A group row is no object itself; its objects count.
  EXPECT_EQ(matcher::ToggleNodeCheck(node(k, 10)), 2);
  EXPECT_EQ(node(k, 10)->stateIndex(), 1);
  EXPECT_EQ(node(k, 1)->stateIndex(), 2);
  EXPECT_EQ(matcher::ToggleNodeCheck(node(k, 11)), -1);
  EXPECT_EQ(node(k, 10)->stateIndex(), 2);
  EXPECT_EQ(node(k, 1)->stateIndex(), 2);
  EXPECT_EQ(collected(k), (QStringList{"0:12:G2"}));
  // A partly ticked group collects only its ticked objects, in the tree's order (by title).
  matcher::ToggleNodeCheck(node(k, 3));
  EXPECT_EQ(collected(k), (QStringList{"0:12:G2", "0:3:System Model 2"}));
  // Collecting leaves the ticks as they were.
  EXPECT_EQ(node(k, 12)->stateIndex(), 1);
}

TEST_F(Ticks, CollectingNeedsAnOpenListPaneWithRows) {
  ASSERT_TRUE(start());
  matcher::ToggleNodeCheck(node(store::RightInsSys, 1));
  EXPECT_EQ(collected(store::RightInsSys),
            (QStringList{"12:2:System Instance 1", "12:3:System Instance 2", "12:4:System Instance 3",
                         "12:5:System Instance 4"}));
  // A ticked root without objects is never a match object.
  {
    db::Connection c(db("TQ_sys_models.zyn"));
    c.execute("DELETE FROM tbl_Models WHERE NodeID > 1");
  }
  matcher::RefreshPaneTree(store::RightMdlSys);
  matcher::ToggleNodeCheck(node(store::RightMdlSys, 1));
  EXPECT_EQ(node(store::RightMdlSys, 1)->stateIndex(), 1);
  EXPECT_TRUE(collected(store::RightMdlSys).isEmpty());
  // A pane whose database is not open adds nothing, whatever is ticked.
  store::PaneSlots(store::RightInsSys).DBOpen = false;
  EXPECT_TRUE(collected(store::RightInsSys).isEmpty());
  // The placeholder User panes and the unbound Web panes have no rows at all.
  for (int k : {store::RightInsUser, store::RightInsWeb, store::RightInsFocus}) {
    store::PaneSlots(k).DBOpen = true;
    EXPECT_TRUE(collected(k).isEmpty()) << k;
  }
}

TEST_F(Ticks, MouseAndSpaceTickAndTheTabsCount) {
  ASSERT_TRUE(start());
  MatcherMain* main = MatcherMain::instance();
  const int k = store::RightInsSys;
  TreeGrid* t = tree(k);
  ASSERT_TRUE(clickCheckBox(t, node(k, 2)));
  EXPECT_EQ(node(k, 2)->stateIndex(), 1);
  EXPECT_EQ(store::PaneSlots(k).CheckedCount, 1);
  EXPECT_EQ(main->bottomTabs(false)->caption("rightsys"), "System (1)");
  EXPECT_FALSE(matcher::Shell().NodeTextClicked);
  EXPECT_EQ(matcher::Shell().ActiveTabKey, k);

  // Space on the focused row.
  pressKeyOn(t, node(k, 3), Qt::Key_Space);
  EXPECT_EQ(node(k, 3)->stateIndex(), 1);
  EXPECT_EQ(main->bottomTabs(false)->caption("rightsys"), "System (2)");
  // A press on a row's text ticks nothing and marks the text as clicked.
  ASSERT_TRUE(clickText(t, node(k, 4)));
  EXPECT_EQ(node(k, 4)->stateIndex(), 0);
  EXPECT_TRUE(matcher::Shell().NodeTextClicked);
  EXPECT_EQ(store::PaneSlots(k).CheckedCount, 2);
  // The root's box ticks the rest.
  ASSERT_TRUE(clickCheckBox(t, node(k, 1)));
  EXPECT_EQ(main->bottomTabs(false)->caption("rightsys"), "System (4)");
  // The right button ticks nothing.
  const QPoint box = pointOf(t, node(k, 2), treegrid::HitArea::StateImage);
  QTest::mouseClick(t->viewport(), Qt::RightButton, {}, box);
  EXPECT_EQ(node(k, 2)->stateIndex(), 1);
  EXPECT_FALSE(matcher::Shell().NodeTextClicked);

  // The other kind's counts show while it is chosen.
  main->topTabs(false)->selectKey("rightmdl");
  EXPECT_EQ(main->bottomTabs(false)->caption("rightsys"), "System (0)");
  main->topTabs(false)->selectKey("rightins");
  EXPECT_EQ(main->bottomTabs(false)->caption("rightsys"), "System (4)");
  // A re-query clears the ticks and the count.
  matcher::RefreshPaneTree(k);
  EXPECT_EQ(main->bottomTabs(false)->caption("rightsys"), "System (0)");
}

// With a larger font the panes' tick boxes grow with the text beside them, and a click anywhere on
// the box drawn ticks and unticks the row.
TEST_F(Ticks, TheTickBoxesGrowWithTheFont) {
  ASSERT_TRUE(start());
  const int k = store::RightInsSys;
  TreeGrid* t = tree(k);
  QFont font = t->font();
  font.setPixelSize(28);
  t->setFont(font);
  TreeNode* row = node(k, 2);
  t->makeVisible(row);
  const int shown = t->visibleColumns().value(0)->index();
  ASSERT_TRUE(QTest::qWaitFor([&] { return t->visualRect(t->indexOf(row, shown)).height() >= t->lineHeight(); }));
  const TickBoxSeen box = seenTickBox(t, row);
  EXPECT_GE(box.drawn.height(), QFontMetrics(font).capHeight());
  EXPECT_GE(box.drawn.height(), t->style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, t) - 1);
  EXPECT_LE(box.hitArea.left(), box.drawn.left());
  EXPECT_GE(box.hitArea.right(), box.drawn.right());
  QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, box.drawn.topLeft() + QPoint(1, 1));
  EXPECT_EQ(row->stateIndex(), 1);
  EXPECT_EQ(seenTickBox(t, row).drawn.height(), box.drawn.height());
  QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, box.drawn.bottomRight() - QPoint(1, 1));
  EXPECT_EQ(row->stateIndex(), 0);
}

TEST_F(Ticks, PanesWithoutAnOpenDatabaseCountNothing) {
  ASSERT_TRUE(start());
  MatcherMain* main = MatcherMain::instance();
  // A System pane marked closed: the mouse cannot tick it.
  const int k = store::RightInsSys;
  store::PaneSlots(k).DBOpen = false;
  EXPECT_FALSE(clickCheckBox(tree(k), node(k, 2)) && node(k, 2)->stateIndex() != 0);
  EXPECT_EQ(node(k, 2)->stateIndex(), 0);
  EXPECT_EQ(matcher::Shell().ActiveTabKey, k);
  // Nor Space.
  pressKeyOn(tree(k), node(k, 2), Qt::Key_Space);
  EXPECT_EQ(node(k, 2)->stateIndex(), 0);
  EXPECT_EQ(store::PaneSlots(k).CheckedCount, 0);
  // The placeholder User pane (here without even its root row) and the Web pane: Space and
  // clicks change nothing.
  {
    db::Connection c(db("TQ_sys.zyn"));
    c.execute("DELETE FROM tbl_UserInstances");
  }
  matcher::RefreshPaneTree(store::RightInsUser);
  for (int p : {store::RightInsUser, store::RightInsWeb}) {
    main->bottomTabs(false)->selectKey(matcher::PaneBottomTabKey(p));
    EXPECT_EQ(tree(p)->nodeCount(), 0);
    QTest::keyClick(tree(p), Qt::Key_Space);
    QTest::mouseClick(tree(p)->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseClick(tree(p)->viewport(), Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_EQ(store::PaneSlots(p).CheckedCount, 0);
    EXPECT_EQ(matcher::Shell().ActiveTabKey, p);
  }
  EXPECT_EQ(main->bottomTabs(false)->caption("rightuser"), "User (0)");
  EXPECT_EQ(main->bottomTabs(false)->caption("rightweb"), "Web (0)");
}

TEST_F(Ticks, RightClickOpensThePopupOnlyWhereThereIsSomethingToActOn) {
  ASSERT_TRUE(start());
  QList<int> shown;
  ScriptedCommands commands;
  commands.popup = [&](int k, const QPoint&) { shown << k; };
  matcher::Shell().commands = &commands;
  MatcherMain* main = MatcherMain::instance();
  const int k = store::LeftMdlSys;
  ASSERT_TRUE(clickText(tree(k), node(k, 2), Qt::RightButton));
  EXPECT_EQ(shown, (QList<int>{k}));
  // A User pane without a knowledge base: it becomes the active pane, without a popup.
  main->bottomTabs(true)->selectKey("leftuser");
  QTest::mouseClick(tree(store::LeftMdlUser)->viewport(), Qt::RightButton, {}, QPoint(10, 10));
  EXPECT_EQ(matcher::Shell().ActiveTabKey, store::LeftMdlUser);
  EXPECT_EQ(shown.size(), 1);
  // An empty In Focus pane has no popup.
  main->bottomTabs(true)->selectKey("leftfocus");
  QTest::mouseClick(tree(store::LeftMdlFocus)->viewport(), Qt::RightButton, {}, QPoint(10, 10));
  EXPECT_EQ(matcher::Shell().ActiveTabKey, store::LeftMdlFocus);
  EXPECT_EQ(shown.size(), 1);
}

// What the box of the root row shows: with some but not all objects ticked a filled (partly
// ticked) box, never the tick of a fully ticked pane.
TEST_F(Ticks, TheRootShowsAPartlyTickedBoxWhileSomeObjectsAreTicked) {
  ASSERT_TRUE(start());
  MatcherMain* main = MatcherMain::instance();
  const int k = store::RightInsSys;
  TreeGrid* t = tree(k);
  TreeNode* root = node(k, 1);
  // The picture the pane draws in a row's box.
  const auto boxPicture = [&](TreeNode* n) {
    return t->stateImages().at(n->stateIndex()).pixmap(13, 13).toImage();
  };
  const QImage ticked = t->stateImages().at(matcher::kChecked).pixmap(13, 13).toImage();
  const auto middleIsFilled = [&](TreeNode* n) { return n->stateIndex() == matcher::kSemichecked && boxPicture(n) != ticked; };
  struct Case {
    QList<int> ticked;
    int rootState;
    QString caption;
    bool filled;
  };
  const Case cases[] = {
      {{}, matcher::kUnchecked, "System (0)", false},
      {{2}, matcher::kSemichecked, "System (1)", true},
      {{2, 3, 4}, matcher::kSemichecked, "System (3)", true},
      {{2, 3, 4, 5}, matcher::kChecked, "System (4)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption.toStdString());
    matcher::RefreshPaneTree(k);
    root = node(k, 1);
    for (int id : c.ticked) ASSERT_TRUE(clickCheckBox(t, node(k, id)));
    EXPECT_EQ(root->stateIndex(), c.rootState);
    EXPECT_EQ(main->bottomTabs(false)->caption("rightsys"), c.caption);
    EXPECT_EQ(middleIsFilled(root), c.filled);
    for (int id : c.ticked) EXPECT_FALSE(middleIsFilled(node(k, id)));
  }
  EXPECT_NE(t->stateImages().at(matcher::kSemichecked).pixmap(13, 13).toImage(),
            t->stateImages().at(matcher::kChecked).pixmap(13, 13).toImage());
}

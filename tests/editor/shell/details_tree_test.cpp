/*
 * Checks the searches, expansion memory and refreshing of the details tree at two depths. The
 * lookup tests bind two grids straight to a small database they write themselves, with no main
 * window, so expected ids are fixed numbers. The refresh tests start a whole editor on a copied
 * knowledge base, change its tables through the main window's connection and compare what the tree
 * shows before and after a refresh. Both rely on the state behind Program(), such as the expanded
 * ids and the open object's table name, which outlives a test and so has to be reset between them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include "EditorFixture.h"
#include "KnowledgeBaseBuilder.h"
#include "editor/shell/DetailsTree.h"
#include "editor/shell/EditorState.h"
#include "editor/shell/FormMain.h"
#include "kb/KnowledgeBase.h"
#include "platform/treegrid/DataControl.h"
#include "platform/ui/Dialogs.h"

namespace tq::editor {
namespace {

using kb::ObjectKind;
using tq::test::Node;
using treegrid::TreeNode;

// Object 2 of a small instance file, bound as the details tree binds it:
//   10 trunk Instance Alpha
//   +- 11 single Host granite
//   +- 12 multiple Ore M
//      +- 13 member Mineral quartz
//      |  +- 15 single Grain fine
//      +- 14 inherited Mineral O'Neil
class TreeLookups : public ::testing::Test {
 protected:
  // Node takes the id, the parent id (0 for the top node), the type, the attribute and the value.
  // The file has to be written before the two binds, because refresh() reads the rows from it.
  void SetUp() override {
    const QString path = dir_.file("kb.zyn");
    tq::test::KnowledgeBaseBuilder b(path, ObjectKind::Instance);
    const qint64 o = b.addObject("Alpha");
    b.addRows(o, {Node(10, 0, "trunk", "Instance", "Alpha"), Node(11, 10, "single", "Host", "granite", "present"),
                  Node(12, 10, "multiple", "Ore", "M", "present"), Node(13, 12, "member", "Mineral", "quartz", "present"),
                  Node(14, 12, "inherited", "Mineral", "O'Neil", "present"), Node(15, 13, "single", "Grain", "fine")});
    b.write();
    bind(details_, detailsGrid_, path, "[" + kb::NodeTableName(o) + "]");
    bind(index_, indexGrid_, path, "[" + b.indexTable() + "]");
  }
  // The control has its rows, and the grid knows its key and parent fields, before the two are
  // joined.
  static void bind(treegrid::DataControl& control, treegrid::TreeGrid& grid, const QString& path, const QString& source) {
    control.setConnectionString(path);
    control.setRecordSource(source);
    control.refresh();
    grid.setKeyField("NodeID");
    grid.setParentField("ParentNodeID");
    grid.setDataControl(&control);
  }
  TreeNode* node(qint64 id) { return detailsGrid_.findNode(id); }
  // Turns a missing node into -1, a key no row here has, so that failed lookups fit the same table
  // of expected ids as successful ones.
  static qint64 id(const TreeNode* n) { return n ? n->key().toLongLong() : -1; }

  tq::test::ScratchDir dir_;
  // Members are destroyed in reverse order: the grids go before the controls they point to, and
  // the controls before the folder with their file. Keep this order of declaration.
  treegrid::DataControl details_, index_;
  treegrid::TreeGrid detailsGrid_, indexGrid_;
};

// Node 15 tells the searches apart: it lies under 13, which lies under 12, so the child search
// from 12 misses it (-1), the deep search finds it, and the shallow one compares only 12 itself.
TEST_F(TreeLookups, MatchingChildAndDeepSearches) {
  TreeNode* top = detailsGrid_.root(0);
  ASSERT_EQ(id(top), 10);
  const struct {
    const char* what;
    TreeNode* found;
    qint64 expected;
  } cases[] = {
      {"child of the compound", FindChildNode(node(12), "member", "Mineral", "quartz"), 13},
      {"apostrophe kept", FindChildNode(node(12), "inherited", "Mineral", "O'Neil"), 14},
      {"grandchild not a child", FindChildNode(node(12), "single", "Grain", "fine"), -1},
      {"deep finds the grandchild", FindMatchingNode(node(12), "single", "Grain", "fine", true), 15},
      {"shallow looks at the node only", FindMatchingNode(node(12), "single", "Grain", "fine", false), -1},
      {"the node itself", FindMatchingNode(node(13), "member", "Mineral", "quartz", false), 13},
      {"exact case", FindChildNode(node(12), "member", "Mineral", "Quartz"), -1},
      {"no node", FindChildNode(nullptr, "member", "Mineral", "quartz"), -1},
      {"by id, deep", FindNodeByID(top, 15), 15},
      {"by id, the node", FindNodeByID(top, 10), 10},
      {"by id, not below", FindNodeByID(node(11), 15), -1},
      {"by id 0", FindNodeByID(top, 0), -1},
      {"by id, missing", FindNodeByID(top, 99), -1},
      {"by id, no node", FindNodeByID(nullptr, 10), -1},
  };
  for (const auto& c : cases) EXPECT_EQ(id(c.found), c.expected) << c.what;
}

// From 15 the way up is 13, 12, 10, and the top node 10 answers with itself. In the index tree the
// root belongs to no object and gives 0, as no node does, while the object below it gives 2.
TEST_F(TreeLookups, TrunkNodeIdInBothTrees) {
  EXPECT_EQ(GetTrunkNodeID(node(15)), 10);
  EXPECT_EQ(GetTrunkNodeID(node(10)), 10);
  EXPECT_EQ(GetTrunkNodeID(nullptr), 0);
  ASSERT_EQ(indexGrid_.rootCount(), 1);
  TreeNode* root = indexGrid_.root(0);
  EXPECT_EQ(GetTrunkNodeID(root), 0);
  ASSERT_EQ(root->childCount(), 1);
  EXPECT_EQ(GetTrunkNodeID(root->child(0)), 2);
}

TEST_F(TreeLookups, ExpandedNodesCollectedUnderExpandedParentsOnly) {
  // The expanded ids are program-wide, so the test starts from none and leaves none to the next
  // test.
  Program().reset();
  EXPECT_FALSE(IsExpandedNodeID(10));
  node(10)->setExpanded(true);
  node(13)->setExpanded(true);  // under a collapsed compound: not collected
  const int column = detailsGrid_.columnByFieldName("NodeID")->index();
  // Only 10 is collected: 12 is collapsed, so the walk does not go below it and misses 13,
  // although 13 is itself expanded.
  CollectExpandedNodeIDs(node(10), column);
  EXPECT_TRUE(IsExpandedNodeID(10));
  EXPECT_FALSE(IsExpandedNodeID(12));
  EXPECT_FALSE(IsExpandedNodeID(13));
  // With 12 open the second walk reaches 13 as well. 15 is visited at most as a collapsed leaf and
  // stays out.
  node(12)->setExpanded(true);
  CollectExpandedNodeIDs(node(10), column);
  EXPECT_TRUE(IsExpandedNodeID(12));
  EXPECT_TRUE(IsExpandedNodeID(13));
  EXPECT_FALSE(IsExpandedNodeID(15));
  Program().reset();
}

TEST(Pause, WaitsAndKeepsEventsFlowing) {
  bool fired = false;
  // A single-shot timer fires only while events are being processed, so the flag shows that Pause
  // handles them during its 300 ms instead of just sleeping.
  QTimer::singleShot(50, [&] { fired = true; });
  QElapsedTimer clock;
  clock.start();
  Pause(0.3f);
  EXPECT_GE(clock.elapsed(), 300);
  EXPECT_TRUE(fired);
  // No wait at all returns at once rather than waiting for a whole second or for ever.
  Pause(0.0f);
  Pause(-1.0f);
}

// The editor on a copy of the shipped knowledge base of the kind.
class RefreshTest : public ::testing::TestWithParam<bool>, protected test::EditorStarter {
 protected:
  const EditorKind& kind() const { return GetParam() ? InstanceEditor() : ModelEditor(); }
  void SetUp() override {
    ASSERT_TRUE(startOnShippedCopy(kind()));
  }
  void TearDown() override { closeAndReset(); }
  treegrid::TreeGrid* tree() const { return main_->dxTreeList_Single(); }
  // A part of the open object (below its top node) with rows below it.
  TreeNode* deepNode() const {
    // Level 1 is directly below the top node, so the node returned has both a parent and a first
    // child, which the tests use unchecked. Callers must check for null.
    for (TreeNode* n : tree()->allNodes())
      if (n->level() == 1 && n->hasChildren()) return n;
    return nullptr;
  }
};

TEST_P(RefreshTest, KeepsExpansionAndFocusByNodeIdAndShowsNewRows) {
  EXPECT_FALSE(IsExpandedNodeID(tree()->root(0)->key().toLongLong()));
  TreeNode* deep = deepNode();
  ASSERT_NE(deep, nullptr);
  // Ids, not node pointers, are kept across the refresh, and each node is looked up anew by its id
  // afterwards.
  const qint64 deepId = deep->key().toLongLong();
  const qint64 parentId = deep->parent()->key().toLongLong();
  const qint64 childId = deep->child(0)->key().toLongLong();
  deep->parent()->setExpanded(true);
  deep->setExpanded(true);
  // Any value but -1 would do here; it lets the check below see that the refresh clears it.
  Program().ClipboardNodeID = childId;
  // A row written behind the tree's back shows after the refresh.
  db::Connection& c = main_->connection();
  const QString t = Program().CurrentNodeTable;
  // NodeID is left out so that the database assigns it. Frequency and Ref are copied from the
  // existing child, the second parameter, while the first makes the new row its sibling.
  c.execute("INSERT INTO [" + t + "] (ParentNodeID, NodeType, Attribute, NodeValue, Frequency, KBElement, Ref) "
            "SELECT ?, 'single', 'Comment', 'new', Frequency, 'Comment - new', Ref FROM [" + t + "] WHERE NodeID = ?",
            {deepId, childId});
  const qint64 newId = c.lastInsertId();
  // The tree still holds the rows it loaded earlier, so finding the new one later must be due to
  // the refresh.
  ASSERT_EQ(tree()->findNode(newId), nullptr);

  // The focus is passed by reference: the refresh reads the wanted node from it and writes back
  // the node now standing for the same id, or null when there is none.
  TreeNode* focus = deep->child(0);
  main_->RefreshDetailsTree(focus);
  ASSERT_NE(focus, nullptr);
  EXPECT_EQ(focus->key().toLongLong(), childId);
  EXPECT_EQ(tree()->focusedNode(), focus);
  EXPECT_EQ(Program().ClipboardNodeID, -1);
  EXPECT_EQ(main_->statusPanel("Status")->text(), "Ready.");
  EXPECT_TRUE(tree()->findNode(parentId)->isExpanded());
  EXPECT_TRUE(tree()->findNode(deepId)->isExpanded());
  EXPECT_TRUE(IsExpandedNodeID(deepId));
  ASSERT_NE(tree()->findNode(newId), nullptr);
  EXPECT_EQ(tree()->findNode(newId)->parent()->key().toLongLong(), deepId);

  // A focus whose row is gone, or none at all, leaves the top node focused.
  c.execute("DELETE FROM [" + t + "] WHERE NodeID = ?", {newId});
  // The row is already deleted, but the tree has not been reloaded and still finds its node.
  focus = tree()->findNode(newId);
  main_->RefreshDetailsTree(focus);
  EXPECT_EQ(focus, nullptr);
  EXPECT_EQ(tree()->focusedNode(), tree()->root(0));
  EXPECT_TRUE(tree()->findNode(deepId)->isExpanded());
  focus = nullptr;
  main_->RefreshDetailsTree(focus);
  EXPECT_EQ(tree()->focusedNode(), tree()->root(0));

  // Opening another object forgets the expanded nodes.
  TreeNode* other = main_->dxTreeList_Trunks()->focusedNode()->nextSibling();
  ASSERT_NE(other, nullptr);
  // Moving the focus in the index tree is what opens the other object, as the changed table name
  // shows.
  main_->dxTreeList_Trunks()->setFocusedNode(other);
  EXPECT_NE(Program().CurrentNodeTable, t);
  EXPECT_FALSE(Program().ExpandedNodeIDs.has_value());
}

TEST_P(RefreshTest, ShowInheritedAndTheRefreshCommands) {
  const QString t = Program().CurrentNodeTable;
  db::Connection& c = main_->connection();
  const qint64 inherited = c.scalar("SELECT COUNT(*) FROM [" + t + "] WHERE NodeType = 'inherited'").toLongLong();
  ASSERT_GT(inherited, 0);
  // Counts what the tree holds, not what the table holds; each comparison adds 0 or 1.
  auto shownInherited = [&] {
    int n = 0;
    for (TreeNode* node : tree()->allNodes()) n += node->value("NodeType").toString() == "inherited";
    return n;
  };
  // The setting may start either way, so the expectations are relative to it, and the second
  // trigger brings it back.
  const bool startShown = Program().ShowInherited;
  EXPECT_EQ(shownInherited() > 0, startShown);
  TreeNode* deep = deepNode();
  ASSERT_NE(deep, nullptr);
  const qint64 deepId = deep->key().toLongLong();
  deep->parent()->setExpanded(true);
  tree()->setFocusedNode(deep);
  main_->menuItem("MenuItem_ShowInheritedAttributes")->trigger();
  EXPECT_EQ(Program().ShowInherited, !startShown);
  EXPECT_EQ(shownInherited() > 0, !startShown);
  // Only when the rows started hidden are they shown at this point, so only then can their number
  // be compared with the table's.
  if (!startShown) {
    EXPECT_EQ(shownInherited(), inherited);
  }
  EXPECT_EQ(tree()->focusedNode()->key().toLongLong(), deepId);
  EXPECT_TRUE(tree()->focusedNode()->isShown());
  main_->menuItem("MenuItem_ShowInheritedAttributes")->trigger();
  EXPECT_EQ(shownInherited() > 0, startShown);

  // Menu, context menu and toolbar refresh alike, keeping the focused node.
  for (QAction* a : {main_->menuItem("MenuItem_Refresh"), main_->menuItem("ContextMenuItem_Refresh"),
                     main_->toolbarButton("Refresh")}) {
    // Triggering a disabled action does nothing, so the checks below would fail with a misleading
    // message.
    ASSERT_TRUE(a->isEnabled());
    // The action's name is written into the row, so seeing it in the tree shows that this very
    // trigger reread the table.
    c.execute("UPDATE [" + t + "] SET Comment = ? WHERE NodeID = ?", {a->objectName(), deepId});
    a->trigger();
    ASSERT_NE(tree()->focusedNode(), nullptr);
    EXPECT_EQ(tree()->focusedNode()->key().toLongLong(), deepId);
    EXPECT_EQ(tree()->focusedNode()->value("Comment").toString(), a->objectName());
  }
}

TEST_P(RefreshTest, BuildInheritanceRebuildsTheOpenObjectAndKeepsTheCaption) {
  db::Connection& c = main_->connection();
  const QString t = Program().CurrentNodeTable;
  // Gives each inherited row, joined with its record in the _In table, as one line of text.
  // InheritedNodeID is left out because rebuilt rows may get other ids, and sorting makes the
  // order of rows irrelevant.
  auto inherited = [&] {
    QStringList out;
    const db::Recordset rs = c.query("SELECT A.ParentNodeID, A.Attribute, A.NodeValue, A.Frequency, B.* FROM [" + t +
                                     "] A JOIN [" + t + "_In] B ON B.InheritedNodeID = A.NodeID WHERE A.NodeType = 'inherited'");
    for (int r = 0; r < rs.rowCount(); ++r) {
      QStringList cells;
      for (int f = 0; f < rs.fieldCount(); ++f)
        if (rs.fieldNames()[f] != "InheritedNodeID") cells << rs.value(r, f).toString();
      out << cells.join(" ");
    }
    out.sort();
    return out;
  };
  const QStringList shipped = inherited();
  // With nothing inherited to begin with, the comparison after the rebuild would hold even if
  // nothing were built.
  ASSERT_FALSE(shipped.isEmpty());
  const QString caption = main_->windowTitle();
  // Both tables lose their inherited records, so whatever is found afterwards was made by
  // BuildInheritance.
  c.execute("DELETE FROM [" + t + "] WHERE NodeType = 'inherited'");
  c.execute("DELETE FROM [" + t + "_In]");
  db::Connection ontology(copy_.ontology, db::Connection::Mode::ReadOnly);
  main_->BuildInheritance(tree()->root(0), ontology);
  EXPECT_EQ(inherited(), shipped);
  // The join drops _In records that match no inherited row; counting the table itself would reveal
  // such strays.
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM [" + t + "_In]").toInt(), shipped.size());
  EXPECT_EQ(main_->windowTitle(), caption);
  EXPECT_EQ(caption, "Tarnwell " + kind().EditorTitle);
}

// Bool() yields false and then true, so each test runs first as Model and then as Instance.
INSTANTIATE_TEST_SUITE_P(BothKinds, RefreshTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Instance" : "Model"; });

}  // namespace
}  // namespace tq::editor

#include <gtest/gtest.h>

#include "kb/KnowledgeBase.h"
#include "kb/NodeTree.h"
#include "platform/db/Database.h"
#include "KnowledgeBaseBuilder.h"
#include "test_support.h"

namespace tq::kb {
namespace {

using test::Node;

TEST(NodeTree, LinksParentsAndChildrenInRowOrder) {
  // 1 trunk; 5 and 3 under it (5 first); 4 under 3; 9 hangs on a missing parent.
  const NodeTree t({Node(1, 0, "trunk", "DepositClass"), Node(5, 1, "single", "Commodity", "Cu"),
                    Node(3, 1, "multiple", "HostRock"), Node(4, 3, "single", "RockType", "Granite"),
                    Node(9, 77, "single", "Commodity", "Au")});
  EXPECT_EQ(t.top(), 0);
  EXPECT_EQ(t.children(0), (QVector<int>{1, 2}));
  EXPECT_EQ(t.children(2), (QVector<int>{3}));
  EXPECT_EQ(t.parent(3), 2);
  EXPECT_EQ(t.parent(0), -1);
  EXPECT_EQ(t.roots(), (QVector<int>{0, 4}));
  EXPECT_EQ(t.find(4), 3);
  EXPECT_EQ(t.find(8), -1);
}

TEST(NodeTree, ReferringValuesFindTheirTarget) {
  const NodeTree t({Node(1, 0, "trunk", "Instance"), Node(2, 1, "single", "Alteration"),
                    Node(3, 2, "referring", "AlterationOf", "4"), Node(4, 1, "single", "HostRock")});
  const struct {
    const char* text;
    int expected;
  } cases[] = {{"4", 3}, {" 4 ", 3}, {"0", -1}, {"", -1}, {"four", -1}, {"12", -1}};
  for (const auto& c : cases) EXPECT_EQ(t.findByValue(c.text), c.expected) << c.text;
}

TEST(NodeTree, EmptyAndTopless) {
  EXPECT_EQ(NodeTree().top(), -1);
  const NodeTree t({Node(2, 1, "single", "Commodity")});
  EXPECT_EQ(t.top(), -1);
  EXPECT_EQ(t.roots(), (QVector<int>{0}));
}

TEST(NodeTree, FirstRowOfARepeatedIdIsFound) {
  const NodeTree t({Node(1, 0, "trunk", "Instance"), Node(2, 1, "single", "A"), Node(2, 1, "single", "B")});
  EXPECT_EQ(t.find(2), 1);
}

TEST(NodeTree, RowsAreReadByColumnNameInAnyOrder) {
  test::ScratchDir dir;
  db::createDatabaseFile(dir.file("kb.zyn"));
  db::Connection c(dir.file("kb.zyn"));
  CreateNodeTable(c, "tbl_0000000002");
  c.execute("INSERT INTO tbl_0000000002 (ParentNodeID, NodeType, Attribute, NodeValue, Frequency, Comment, OntVerIn) "
            "VALUES (0, 'trunk', 'Instance', 'Kidd Creek', 'instance', NULL, 2)");
  c.execute("INSERT INTO tbl_0000000002 (ParentNodeID, NodeType, Attribute, NodeValue, Frequency, Comment, OntVerIn) "
            "VALUES (1, 'single', 'Commodity', 'Zn', 'present', 'main ore', -1)");

  const QVector<NodeRow> all = ReadNodeRows(c.query("SELECT * FROM tbl_0000000002 ORDER BY NodeID"));
  ASSERT_EQ(all.size(), 2);
  EXPECT_EQ(all[1].NodeID, 2);
  EXPECT_EQ(all[1].ParentNodeID, 1);
  EXPECT_EQ(all[1].Attribute, "Commodity");
  EXPECT_EQ(all[1].Comment, "main ore");
  EXPECT_EQ(all[1].OntVerIn, -1);
  EXPECT_EQ(all[0].Comment, "");  // Null reads as the empty text

  const QVector<NodeRow> some = ReadNodeRows(c.query("SELECT Frequency, NodeID FROM tbl_0000000002 ORDER BY NodeID"));
  ASSERT_EQ(some.size(), 2);
  EXPECT_EQ(some[1].NodeID, 2);
  EXPECT_EQ(some[1].Frequency, "present");
  EXPECT_EQ(some[1].Attribute, "");
  EXPECT_EQ(some[1].ParentNodeID, 0);
}

}  // namespace
}  // namespace tq::kb

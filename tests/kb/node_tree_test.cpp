/*
 * Checks how a flat list of object rows becomes a tree, and how such rows are read from a node
 * table. NodeTree takes the rows in the order given and answers with positions in that list, not
 * with NodeIDs; -1 means there is none. The tree tests use rows made by hand and need no file.
 * ReadNodeRows and ReadMatchRows are tested against a real table, where the column choice, Nulls
 * and the sort order matter.
 */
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
  // Positions 1 and 2 are the NodeIDs 5 and 3: children keep the order of the rows and are not
  // sorted by NodeID.
  EXPECT_EQ(t.children(0), (QVector<int>{1, 2}));
  EXPECT_EQ(t.children(2), (QVector<int>{3}));
  EXPECT_EQ(t.parent(3), 2);
  EXPECT_EQ(t.parent(0), -1);
  // Position 4 is the row with NodeID 9. Its parent 77 is not in the list, so it counts as a root
  // beside the top row instead of being dropped.
  EXPECT_EQ(t.roots(), (QVector<int>{0, 4}));
  EXPECT_EQ(t.find(4), 3);
  EXPECT_EQ(t.find(8), -1);
}

// A referring row names its target by writing the NodeID as text in its NodeValue. The text "4"
// leads to the row with NodeID 4, which is at position 3; blanks around the number are ignored,
// and a text that is no number or matches no row gives -1.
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
  // The top row needs ParentNodeID 0. This row's parent 1 is missing, which makes it a root but
  // not the top.
  EXPECT_EQ(t.top(), -1);
  EXPECT_EQ(t.roots(), (QVector<int>{0}));
}

TEST(NodeTree, FirstRowOfARepeatedIdIsFound) {
  const NodeTree t({Node(1, 0, "trunk", "Instance"), Node(2, 1, "single", "A"), Node(2, 1, "single", "B")});
  // Positions 1 and 2 share NodeID 2, and the lookup settles on the earlier one.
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

  // The columns come in another order and most are left out. Fields without a column get an empty
  // text or 0, so ParentNodeID reads 0 although the table holds 1; rows read this way would all
  // look like top rows to a NodeTree.
  const QVector<NodeRow> some = ReadNodeRows(c.query("SELECT Frequency, NodeID FROM tbl_0000000002 ORDER BY NodeID"));
  ASSERT_EQ(some.size(), 2);
  EXPECT_EQ(some[1].NodeID, 2);
  EXPECT_EQ(some[1].Frequency, "present");
  EXPECT_EQ(some[1].Attribute, "");
  EXPECT_EQ(some[1].ParentNodeID, 0);
}

TEST(NodeTree, MatchRowsComeInMatchOrderWithNullsAsEmptyText) {
  test::ScratchDir dir;
  db::createDatabaseFile(dir.file("kb.zyn"));
  db::Connection c(dir.file("kb.zyn"));
  CreateNodeTable(c, "tbl_0000000003");
  // The counter numbers these rows 1 to 5 as inserted, so the expected ids 1, 4, 3, 2, 5 below
  // come from the sorting alone.
  for (const char* values : {"(0, 'trunk', 'Instance', 'Kidd Creek', 'instance')",
                             "(1, 'single', 'Commodity', 'zn', 'present')",
                             "(1, 'single', 'Commodity', 'Cu', 'minor')",
                             "(1, 'single', 'Age', NULL, NULL)",
                             "(1, 'single', 'Host Rock', 'Rhyolite é', 'major')"})
    c.execute(QString("INSERT INTO tbl_0000000003 (ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES ") +
              values);

  const QVector<NodeRow> rows = ReadMatchRows(c, "tbl_0000000003");
  struct Want {
    qint64 parent, id;
    QString attribute, value, frequency, type;
  };
  // By parent, then attribute, value and frequency, letter case aside as the file compares.
  const QList<Want> want{{0, 1, "Instance", "Kidd Creek", "instance", "trunk"},
                         {1, 4, "Age", "", "", "single"},
                         {1, 3, "Commodity", "Cu", "minor", "single"},
                         {1, 2, "Commodity", "zn", "present", "single"},
                         {1, 5, "Host Rock", "Rhyolite é", "major", "single"}};
  // Stops the test on a difference in size, because the loop below indexes rows by the length of
  // want.
  ASSERT_EQ(rows.size(), want.size());
  for (qsizetype k = 0; k < want.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(rows[k].ParentNodeID, want[k].parent);
    EXPECT_EQ(rows[k].NodeID, want[k].id);
    EXPECT_EQ(rows[k].Attribute, want[k].attribute);
    EXPECT_EQ(rows[k].NodeValue, want[k].value);
    EXPECT_EQ(rows[k].Frequency, want[k].frequency);
    EXPECT_EQ(rows[k].NodeType, want[k].type);
  }
  // A table the file does not have is reported as any read reports it.
  EXPECT_THROW(ReadMatchRows(c, "tbl_0000000099"), db::DbError);
}

}  // namespace
}  // namespace tq::kb

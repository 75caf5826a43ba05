/*
 * Tests the two ways in which the store layer writes node rows here: rebuilding inherited rows
 * from rules, and copying a trunk with its branches. The Rebuild tests write a small model file,
 * run RebuildInheritedNodes on it and compare the rows and their count columns as sorted text; one
 * further test does the same with the models of the installation. The Copier tests write a
 * hand-made tree into an emptied table and check the new numbers, the repointed references and
 * that a refused copy leaves no rows. Rebuild::rows() reads through a connection of its own, so
 * what it returns is committed data.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "KnowledgeBaseBuilder.h"
#include "kb/KnowledgeBase.h"
#include "kb/Ontology.h"
#include "matcher/store/InheritanceRebuild.h"
#include "matcher/store/TrunkCopier.h"
#include "platform/db/Database.h"
#include "test_support.h"

using namespace tq;
using namespace tq::test;

namespace {

// "receiver|attribute|value|frequency|counts" of every inherited row, sorted; counts as
// column=number for the non-zero columns of the kind.
QStringList inheritedRows(db::Connection& c, const QString& table, const QStringList& countColumns) {
  // The NodeID of a row is not part of its text, because a rebuild inserts new rows whose numbers
  // may differ from the old ones.
  const db::Recordset rs = c.query("SELECT * FROM [" + table + "] WHERE NodeType = 'inherited'");
  QStringList out;
  for (int r = 0; r < rs.rowCount(); ++r) {
    QString counts;
    // The counts sit in a companion table with the suffix _In, tied to the node by
    // InheritedNodeID. A node without a count record gets an empty last part, so it cannot pass
    // for one that expects UsuallyCount=1.
    const db::Recordset cr = c.query("SELECT * FROM [" + table + "_In] WHERE InheritedNodeID = ?", {rs.value(r, "NodeID")});
    for (const QString& col : countColumns)
      if (!cr.isEmpty() && cr.value(0, col).toInt() != 0) counts += col + "=" + cr.value(0, col).toString() + " ";
    out << rs.text(r, "ParentNodeID") + "|" + rs.text(r, "Attribute") + "|" + rs.text(r, "NodeValue") + "|" +
               rs.text(r, "Frequency") + "|" + rs.text(r, "KBElement") + "|" + counts.trimmed();
  }
  // Makes two results comparable whatever order the rows were inserted in.
  out.sort();
  return out;
}

kb::InheritanceRules rules() {
  kb::InheritanceRules r;
  // A host rock unit's rock type reaches the deposit as its host rock, and an ore body hosted
  // by a unit gets the unit's rock type as well.
  r.AddRule("DepositClass", "HostRockUnit", "HostRockUnit", "RockType", "HostRock");
  r.AddRule("OreBody", "HostedBy", "HostRockUnit", "RockType", "HostRock");
  // The test model records the link on the unit's side: node 6 under unit 3 is a HostUnit that
  // points to ore body 5. The second rule asks for HostedBy on the ore body, so without the
  // inverse it would find no way from 5 to 3.
  r.SetInverse("HostUnit", "HostedBy");
  return r;
}

class Rebuild : public ::testing::Test {
 protected:
  void SetUp() override { path = dir.file("kb.zyn"); }
  // Model: trunk 2, a host rock unit 3 with a rock type 4 and an ore body 5 that refers to 3.
  void build(const QString& unitFrequency, const QString& rockFrequency, const QString& rockValue = "granite") {
    KnowledgeBaseBuilder b(path, kb::ObjectKind::Model);
    const qint64 id = b.addObject("Model A");
    // Two frequencies lie on the rock type's way up, that of unit 3 and that of value 4, and those
    // are the two a test can choose. The other rows stay at "always" so that they weaken nothing.
    b.addRows(id, {Node(2, 0, "trunk", "DepositClass", "Model A", "always"),
                   Node(3, 2, "compound", "HostRockUnit", "unit", unitFrequency),
                   Node(4, 3, "value", "RockType", rockValue, rockFrequency),
                   Node(5, 2, "compound", "OreBody", "body", "always"),
                   Node(6, 3, "referring", "HostUnit", "5", "always")});
    b.write();
  }
  QStringList rows() {
    db::Connection c(path);
    return inheritedRows(c, "tbl_0000000002", kb::InheritedCountColumns(kb::ObjectKind::Model));
  }
  ScratchDir dir;
  QString path;
};

}  // namespace

TEST_F(Rebuild, ValuesRiseAndCrossLinksWithTheWeakerFrequency) {
  // The apostrophe in the value would break an SQL statement that pasted the text between quotes.
  build("usually", "always", "Earth's crust");
  {
    db::Connection c(path);
    store::RebuildInheritedNodes(c, "tbl_0000000002", kb::ObjectKind::Model, rules());
  }
  // Node 2 gets the value by the first rule, as parent of unit 3; node 5 gets it by the second,
  // through the reference in node 6. The unit is "usually" and the rock type "always", so the
  // weaker "usually" arrives at both, counted once each.
  EXPECT_EQ(rows(), (QStringList{
                        "2|HostRock|Earth's crust|usually|HostRock - Earth's crust (I)|UsuallyCount=1",
                        "5|HostRock|Earth's crust|usually|HostRock - Earth's crust (I)|UsuallyCount=1",
                    }));
  // A second rebuild replaces the rows instead of adding to them.
  {
    db::Connection c(path);
    store::RebuildInheritedNodes(c, "tbl_0000000002", kb::ObjectKind::Model, rules());
  }
  // Rows added to the old ones would make four.
  EXPECT_EQ(rows().size(), 2);
}

TEST_F(Rebuild, AFrequencyWithoutCountColumnIsNeitherStoredNorPassedOn) {
  // The unit's own frequency is no word of a model: the rock type weakened by it has no count
  // column, so neither the deposit nor the ore body gets it.
  build("often", "always");
  db::Connection c(path);
  store::RebuildInheritedNodes(c, "tbl_0000000002", kb::ObjectKind::Model, rules());
  // The rock type itself is "always", so a rebuild that looked at the value's own frequency alone
  // would give two rows here.
  EXPECT_TRUE(inheritedRows(c, "tbl_0000000002", kb::InheritedCountColumns(kb::ObjectKind::Model)).isEmpty());
}

TEST_F(Rebuild, AFailureKeepsTheOldRowsAndTheCallersTransactionDecides) {
  build("usually", "always");
  db::Connection c(path);
  store::RebuildInheritedNodes(c, "tbl_0000000002", kb::ObjectKind::Model, rules());
  const QStringList before = rows();
  // With no rows at the start, the comparison after the failure would hold without proving
  // anything.
  ASSERT_EQ(before.size(), 2);
  // The count table gone: the rebuild fails after deleting, and the deletion is undone.
  c.execute("ALTER TABLE [tbl_0000000002_In] RENAME TO [tbl_Gone]");
  EXPECT_THROW(store::RebuildInheritedNodes(c, "tbl_0000000002", kb::ObjectKind::Model, rules()), db::DbError);
  // A transaction left open by the failed rebuild would swallow the statements that follow on this
  // connection.
  EXPECT_FALSE(c.inTransaction());
  // rows() reads the count table as well, so the table needs its name back before the comparison.
  c.execute("ALTER TABLE [tbl_Gone] RENAME TO [tbl_0000000002_In]");
  EXPECT_EQ(rows(), before);

  // Inside the importer's own transaction the rebuild is part of it.
  c.execute("DELETE FROM [tbl_0000000002] WHERE NodeType = 'inherited'");
  // The DELETE above ran outside this transaction and stays in force. The rollback therefore takes
  // away the rebuilt rows without bringing the old ones back, and rows() is empty at the end only
  // if the rebuild did not commit by itself.
  c.beginTransaction();
  store::RebuildInheritedNodes(c, "tbl_0000000002", kb::ObjectKind::Model, rules());
  EXPECT_TRUE(c.inTransaction());
  c.rollback();
  EXPECT_TRUE(rows().isEmpty());

  // A table name that is not of the node table form is refused with an error.
  EXPECT_THROW(store::RebuildInheritedNodes(c, "tbl_Models", kb::ObjectKind::Model, rules()), db::DbError);
}

// Takes the inherited rows stored in the installed models as the expected result: for each node
// table it reads them, rebuilds, and reads them again. A change to the rules or to the frequency
// arithmetic shows up here as a difference in the rows of a named table.
TEST(RebuildShipped, EveryShippedModelGetsItsInheritedRowsAndCountsBack) {
  ScratchDir dir;
  const QString models = dir.file("models.zyn");
  ASSERT_TRUE(QFile::copy(appDir() + "/DB/TQ_sys_models.zyn", models));
  // QFile::copy carries the permissions over, so the copy of a read-only installed file could not
  // be written to without this.
  QFile(models).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  db::Connection ontology(appDir() + "/DB/TQ_ont.zyn", db::Connection::Mode::ReadOnly);
  db::Connection c(models);
  const QStringList counts = kb::InheritedCountColumns(kb::ObjectKind::Model);
  int withInherited = 0;
  for (const QString& table : c.tables()) {
    if (!kb::IsObjectNodeTableName(table)) continue;
    const QStringList shipped = inheritedRows(c, table, counts);
    if (!shipped.isEmpty()) ++withInherited;
    // This call hands over the ontology database in place of a ready set of rules.
    store::RebuildInheritedNodes(c, table, kb::ObjectKind::Model, ontology);
    EXPECT_EQ(inheritedRows(c, table, counts), shipped) << table.toStdString();
  }
  // Comparing empty lists with empty lists would pass for every table, so at least one model must
  // have had inherited rows before its rebuild.
  EXPECT_GT(withInherited, 0);
}

namespace {

class Copier : public ::testing::Test {
 protected:
  void SetUp() override {
    KnowledgeBaseBuilder b(dir.file("target.zyn"), kb::ObjectKind::Model);
    b.addObject("Empty");
    b.write();
    target.open(dir.file("target.zyn"));
    // Leaves the node table in place but empty, so the rows a test finds later are those the
    // copier wrote.
    target.execute("DELETE FROM [tbl_0000000002]");
  }
  static kb::NodeRow row(qint64 id, qint64 parent, const QString& type, const QString& att, const QString& value) {
    kb::NodeRow r = Node(id, parent, type, att, value, "always");
    r.KBElement = att + " - " + value;
    // The copier refuses a node without dates, so rows meant to be copied need them filled in.
    r.DateAdded = "2001-02-03 04:05:06";
    r.DateModified = "2002-02-03 04:05:06";
    r.OntVerIn = 2;
    r.OntVerOut = -1;
    return r;
  }
  // "id<-parent type attribute value kbelement comment" of the target rows, in NodeID order.
  QStringList targetRows() {
    // A Null comment prints as a bare null and an empty one as two quotes, which keeps the two
    // apart in the expected text.
    const db::Recordset rs = target.query("SELECT * FROM [tbl_0000000002] ORDER BY NodeID");
    QStringList out;
    for (int r = 0; r < rs.rowCount(); ++r)
      out << rs.text(r, "NodeID") + "<-" + rs.text(r, "ParentNodeID") + " " + rs.text(r, "NodeType") + " " +
                 rs.text(r, "NodeValue") + " [" + rs.text(r, "KBElement") + "]" +
                 (rs.isNull(r, "Comment") ? " null" : " '" + rs.text(r, "Comment") + "'");
    return out;
  }
  ScratchDir dir;
  db::Connection target;
};

}  // namespace

TEST_F(Copier, CopiesPreOrderSkipsInheritedBranchesAndRepointsReferences) {
  // Node 14 is an ordinary value, but it hangs under the inherited node 13 and has to drop out
  // together with it. Node 15 names its target by the old number 11, which means nothing in the
  // target table until it is translated.
  QVector<kb::NodeRow> rows = {row(10, 0, "trunk", "DepositClass", "Model B"),
                               row(11, 10, "compound", "HostRockUnit", "unit"),
                               row(12, 11, "value", "RockType", "Earth's crust"),
                               row(13, 10, "inherited", "HostRock", "granite"),
                               row(14, 13, "value", "Below", "inherited branch"),
                               row(15, 10, "referring", "HostUnit", "11")};
  rows[2].Comment = "it's";
  const kb::NodeTree tree(rows);
  store::TrunkCopier copier(target, "[tbl_0000000002]");
  copier.CopyTrunk(tree, tree.top(), true);
  // The copy's NodeIDs grow in pre-order from the table's next number.
  const QString t = target.scalar("SELECT MIN(NodeID) FROM [tbl_0000000002]").toString();
  // The expected numbers are taken relative to the smallest one: 10, 11, 12 and 15 become first,
  // first+1, first+2 and first+3, with no gap for the skipped 13 and 14.
  const qint64 first = t.toLongLong();
  auto id = [first](int i) { return QString::number(first + i); };
  // The copy also gets new KBElement texts. The node referred to ends in "<--", and the referring
  // node shows its target's value "unit" with "-->" instead of the old number 11 it came with.
  EXPECT_EQ(targetRows(), (QStringList{
                              id(0) + "<-0 trunk Copy of Model B [Copy of Model B] null",
                              id(1) + "<-" + id(0) + " compound unit [HostRockUnit - unit <--] null",
                              id(2) + "<-" + id(1) + " value Earth's crust [RockType - Earth's crust] 'it's'",
                              id(3) + "<-" + id(0) + " referring " + id(1) + " [HostUnit - unit -->] null",
                          }));
  EXPECT_EQ(copier.nodeMap().value(11), first + 1);
  EXPECT_FALSE(copier.nodeMap().contains(13));
  EXPECT_FALSE(target.inTransaction());
}

TEST_F(Copier, AFailureWritesNothingAndNamesTheNode) {
  const struct {
    const char* what;
    QVector<kb::NodeRow> rows;
    const char* named;
  } cases[] = {
      {"target not copied",
       {row(10, 0, "trunk", "DepositClass", "M"), row(11, 10, "referring", "HostUnit", "99")},
       "The referring node 11 (HostUnit - 99) refers to node 99, which is not copied."},
      {"no dates", {row(10, 0, "trunk", "DepositClass", "M"), [] {
                      // Clearing DateAdded alone is enough for the refusal; DateModified stays
                      // filled.
                      kb::NodeRow r = row(11, 10, "value", "RockType", "x");
                      r.DateAdded.clear();
                      return r;
                    }()},
       "The node 11 (RockType - x) has no dates."},
  };
  for (const auto& c : cases) {
    const kb::NodeTree tree(c.rows);
    store::TrunkCopier copier(target, "tbl_0000000002");
    // A try block instead of EXPECT_THROW, because the message must name the offending node.
    try {
      copier.CopyTrunk(tree, tree.top(), false);
      ADD_FAILURE() << c.what;
    } catch (const db::DbError& e) {
      EXPECT_EQ(e.message(), c.named) << c.what;
    }
    // In both cases the faulty node 11 comes after a good trunk, so an empty table shows that the
    // trunk was not kept either.
    EXPECT_TRUE(targetRows().isEmpty()) << c.what;
    EXPECT_FALSE(target.inTransaction());
  }
  EXPECT_THROW(store::TrunkCopier(target, "tbl_Models"), db::DbError);
}

TEST_F(Rebuild, EdgeCasesOfTheWalk) {
  const struct {
    const char* what;
    QVector<kb::NodeRow> rows;
    QStringList expected;
  } cases[] = {
      {"values directly under the trunk pass nowhere",
       {Node(2, 0, "trunk", "DepositClass", "M", "always"), Node(3, 2, "value", "RockType", "granite", "always")},
       {}},
      {"an absent value is not inherited",
       {Node(2, 0, "trunk", "DepositClass", "M", "always"), Node(3, 2, "compound", "HostRockUnit", "u", "always"),
        Node(4, 3, "value", "RockType", "granite", "never")},
       {}},
      {"arriving as usually and as always: one row, both counted",
       {Node(2, 0, "trunk", "DepositClass", "M", "always"), Node(3, 2, "compound", "HostRockUnit", "u", "always"),
        Node(4, 3, "value", "RockType", "granite", "usually"), Node(5, 2, "compound", "HostRockUnit", "v", "always"),
        Node(6, 5, "value", "RockType", "granite", "always")},
       {"2|HostRock|granite|always|HostRock - granite (I)|AlwaysCount=1 UsuallyCount=1"}},
      {"an empty table", {}, {}},
  };
  for (const auto& c : cases) {
    // Each case writes its knowledge base to the same path; the connection of the previous pass
    // has gone out of scope by then.
    KnowledgeBaseBuilder b(path, kb::ObjectKind::Model);
    const qint64 id = b.addObject("Model A");
    b.addRows(id, c.rows);
    b.write();
    db::Connection conn(path);
    // An old inherited row and count go in any case.
    conn.execute("INSERT INTO [tbl_0000000002] (ParentNodeID, NodeType, Attribute, NodeValue, Frequency) "
                 "VALUES (99, 'inherited', 'Old', 'old', 'always')");
    // Ties the count record to the stale row just inserted. That row has parent 99, a node that
    // none of the cases contains, so a cleanup that went from existing parents would miss it.
    conn.execute("INSERT INTO [tbl_0000000002_In] (InheritedNodeID, AlwaysCount) VALUES (?, 1)", {conn.lastInsertId()});
    store::RebuildInheritedNodes(conn, "tbl_0000000002", kb::ObjectKind::Model, rules());
    // In the third case the value reaches node 2 as "usually" through unit 3 and as "always"
    // through unit 5. The single row shows the stronger word, while the counts keep both arrivals.
    EXPECT_EQ(inheritedRows(conn, "tbl_0000000002", kb::InheritedCountColumns(kb::ObjectKind::Model)), c.expected)
        << c.what;
    // inheritedRows starts from the nodes and would not notice a count record whose node is gone,
    // so the records are counted separately: one per expected row.
    EXPECT_EQ(conn.scalar("SELECT COUNT(*) FROM [tbl_0000000002_In]").toInt(), c.expected.size()) << c.what;
  }
}

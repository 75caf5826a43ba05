/*
 * Tests how facts in an object's node tree are handed on to parents and linked nodes as inherited
 * rows with a count per frequency. One table of hand-worked cases runs through DeriveInheritedRows
 * in memory and through BuildInheritance in real tables, and describe() turns both results into
 * the same kind of text. Later tests change the tables step by step and hold the incremental calls
 * against a full derivation or a worked result. The node table is changed first and the matching
 * call follows, since the calls work on the rows as they then stand.
 */
#include <gtest/gtest.h>

#include <functional>

#include "kb/Inheritance.h"
#include "KnowledgeBaseBuilder.h"
#include "test_support.h"

namespace tq::kb {
namespace {

using test::Node;

// "parent Attribute=Value frequency [Column=n,...]", rows in first-write order, counts above 0.
QString describe(const QVector<InheritedRow>& rows) {
  // Counts of 0 are dropped, so a column holding 0 and a column not there give the same text. The
  // rest follow the order of the map's keys, which is why RarelyCount stands before UsuallyCount
  // in the expected texts. The last four values go into one arg() call, which fills them in a
  // single pass, so a percent sign in a value is not taken for a placeholder.
  QStringList out;
  for (const auto& r : rows) {
    QStringList counts;
    for (auto it = r.Counts.cbegin(); it != r.Counts.cend(); ++it)
      if (it.value() != 0) counts << it.key() + "=" + QString::number(it.value());
    out << QString("%1 %2=%3 %4 [%5]").arg(r.ParentNodeID).arg(r.Attribute, r.NodeValue, r.Frequency, counts.join(","));
  }
  return out.join("; ");
}

// Rock types rise from a unit to the deposit and cross from the unit to the ore body it hosts;
// the ore body passes host rocks on to the deposit.
InheritanceRules rules() {
  // The arguments are the receiver, the tie to the source as the receiver sees it, the source, the
  // attribute there and the attribute it becomes. For a rising fact the tie is the source's own
  // attribute. For a link it is the inverse: granite that leaves a unit by Hosts reaches the ore
  // body under the HostedBy rule and arrives as HostRock.
  InheritanceRules r;
  r.AddRule("DepositClass", "HostRockUnit", "HostRockUnit", "RockType", "HostRock");
  r.AddRule("Instance", "HostRockUnit", "HostRockUnit", "RockType", "HostRock");
  r.AddRule("OreBody", "HostedBy", "HostRockUnit", "RockType", "HostRock");
  r.AddRule("DepositClass", "OreBody", "OreBody", "HostRock", "HostRock");
  // Would carry facts back to the unit, or on from the top node, if those routes were followed.
  r.AddRule("HostRockUnit", "Hosts", "OreBody", "HostRock", "HostRock");
  r.AddRule("OreBody", "HostedBy", "DepositClass", "HostRock", "HostRock");
  r.AddRule("OreBody", "HostedBy", "DepositClass", "RockType", "HostRock");
  r.AddRule("DepositClass", "HostRockUnit", "HostRockUnit", "Rock'Type", "Host'Rock");
  // A ring of parts that pass X on to each other.
  r.AddRule("A", "Back", "A", "X", "X");
  // An inverse is entered for one direction at a time, so Hosts and HostedBy need two calls. Next
  // has only its way to Back, which is enough for a ring followed along Next.
  r.SetInverse("HostedBy", "Hosts");
  r.SetInverse("Hosts", "HostedBy");
  r.SetInverse("Next", "Back");
  return r;
}

// expected is a text from describe(), and the order of its rows counts wherever it is compared
// unsorted. rows hold the object's own nodes only; inherited rows are what the calls under test
// have to add.
struct Case {
  const char* name;
  ObjectKind kind;
  QVector<NodeRow> rows;
  QString expected;
};

const NodeRow kModel = Node(1, 0, "trunk", "DepositClass", "M", "model");

// In the first case granite (always) under unit 2 (usually) rises to node 1 as usually. The Hosts
// link also takes it to node 4 as usually, and from there it rises to node 1 again, hence
// UsuallyCount=2 at node 1 and 1 at node 4. Node 1 comes first although node 4 lies on the way to
// it, because a receiver's row is written after the routes beyond it. The ring shows the same:
// node 4 before node 3.
QVector<Case> cases() {
  // An arrival carries the weakest frequency met on its route, while the row keeps the strongest
  // of its arrivals, and each arrival adds one to the column of its own word. In the third case
  // granite comes through u as usually and through v as rarely, so the row stays usually with one
  // count in each column. Attributes in the result are spelled as in the rule, not as in the node,
  // as the case with hostrockunit and ROCKTYPE shows.
  return {
      {"facts rise to the parent and cross links; the farthest receiver is written first; the link "
       "back to the source is not followed; a value directly below the top node passes nowhere",
       ObjectKind::Model,
       {kModel, Node(2, 1, "multiple", "HostRockUnit", "unit", "usually"),
        Node(3, 2, "member", "RockType", "granite", "always"), Node(4, 1, "multiple", "OreBody", "ore", "always"),
        Node(5, 4, "referring", "HostedBy", "2", "usually"), Node(6, 2, "referring", "Hosts", "4", "usually"),
        Node(7, 1, "single", "RockType", "basalt", "always")},
       "1 HostRock=granite usually [UsuallyCount=2]; 4 HostRock=granite usually [UsuallyCount=1]"},
      {"usually then always on one receiver: one row, always, each arrival counted", ObjectKind::Model,
       {kModel, Node(2, 1, "multiple", "HostRockUnit", "u", "usually"),
        Node(3, 2, "member", "RockType", "granite", "always"), Node(4, 1, "multiple", "HostRockUnit", "v", "always"),
        Node(5, 4, "member", "RockType", "granite", "always")},
       "1 HostRock=granite always [AlwaysCount=1,UsuallyCount=1]"},
      {"usually then rarely: the row stays usually", ObjectKind::Model,
       {kModel, Node(2, 1, "multiple", "HostRockUnit", "u", "always"),
        Node(3, 2, "member", "RockType", "granite", "usually"), Node(4, 1, "multiple", "HostRockUnit", "v", "rarely"),
        Node(5, 4, "member", "RockType", "granite", "always")},
       "1 HostRock=granite usually [RarelyCount=1,UsuallyCount=1]"},
      {"never facts pass nowhere; a never link is not followed, the upward route still is", ObjectKind::Model,
       {kModel, Node(2, 1, "multiple", "HostRockUnit", "u", "always"),
        Node(3, 2, "member", "RockType", "granite", "sometimes"), Node(8, 2, "member", "RockType", "gabbro", "never"),
        Node(4, 1, "multiple", "OreBody", "o", "always"), Node(5, 2, "referring", "Hosts", "4", "never"),
        Node(6, 4, "referring", "HostedBy", "2", "never")},
       "1 HostRock=granite sometimes [SometimesCount=1]"},
      {"absent facts pass nowhere; present ones are counted as present", ObjectKind::Instance,
       {Node(1, 0, "trunk", "Instance", "I", "instance"), Node(2, 1, "multiple", "HostRockUnit", "u", "present"),
        Node(3, 2, "member", "RockType", "granite", "absent"), Node(4, 2, "member", "RockType", "basalt", "present")},
       "1 HostRock=basalt present [PresentCount=1]"},
      {"no rule, no row", ObjectKind::Model,
       {kModel, Node(2, 1, "multiple", "Intrusion", "i", "always"), Node(3, 2, "member", "RockType", "granite", "always")},
       ""},
      {"the top node receives but passes nothing on, and values right below it pass nowhere", ObjectKind::Model,
       {kModel, Node(2, 1, "multiple", "HostRockUnit", "u", "always"),
        Node(3, 2, "member", "RockType", "granite", "always"), Node(4, 1, "multiple", "OreBody", "o", "always"),
        Node(5, 1, "referring", "Hosts", "4", "always"), Node(6, 1, "single", "RockType", "basalt", "always")},
       "1 HostRock=granite always [AlwaysCount=1]"},
      {"apostrophes in attributes and values", ObjectKind::Model,
       {kModel, Node(2, 1, "multiple", "HostRockUnit", "u", "always"),
        Node(3, 2, "member", "Rock'Type", "O'Neil's granite", "always"),
        Node(4, 1, "multiple", "HostRockUnit", "v", "always"),
        Node(5, 4, "member", "Rock'Type", "O'Neil's granite", "always")},
       "1 Host'Rock=O'Neil's granite always [AlwaysCount=2]"},
      {"rules and inverses are looked up without regard to case", ObjectKind::Model,
       {kModel, Node(2, 1, "multiple", "hostrockunit", "u", "always"), Node(3, 2, "member", "ROCKTYPE", "granite", "always"),
        Node(4, 1, "multiple", "OreBody", "o", "always"), Node(6, 2, "referring", "HOSTS", "4", "always")},
       "1 HostRock=granite always [AlwaysCount=2]; 4 HostRock=granite always [AlwaysCount=1]"},
      {"a ring of links whose rules keep matching ends before the route comes back", ObjectKind::Model,
       {kModel, Node(2, 1, "multiple", "A", "a1", "always"), Node(3, 1, "multiple", "A", "a2", "always"),
        Node(4, 1, "multiple", "A", "a3", "always"), Node(5, 2, "member", "X", "v", "always"),
        Node(6, 2, "referring", "Next", "3", "always"), Node(7, 3, "referring", "Next", "4", "always"),
        Node(8, 4, "referring", "Next", "2", "always")},
       "4 X=v always [AlwaysCount=1]; 3 X=v always [AlwaysCount=1]"},
      {"a text that is no frequency word ends its route; a word by another route is written and "
       "counted",
       ObjectKind::Model,
       {kModel, Node(2, 1, "multiple", "HostRockUnit", "u", "often"),
        Node(3, 2, "member", "RockType", "granite", "always"), Node(4, 1, "multiple", "HostRockUnit", "v", "usually"),
        Node(5, 4, "member", "RockType", "granite", "always")},
       "1 HostRock=granite usually [UsuallyCount=1]"},
      {"a model word in an instance has no count column there and ends the route", ObjectKind::Instance,
       {Node(1, 0, "trunk", "Instance", "I", "instance"), Node(2, 1, "multiple", "HostRockUnit", "u", "usually"),
        Node(3, 2, "member", "RockType", "granite", "usually")},
       ""},
      {"an empty frequency ends the route too", ObjectKind::Model,
       {kModel, Node(2, 1, "multiple", "HostRockUnit", "u", ""), Node(3, 2, "member", "RockType", "granite", "always")},
       ""},
  };
}

// An object's node table and count table in a scratch knowledge base, as the store makes them.
class ObjectTables {
 public:
  explicit ObjectTables(ObjectKind kind) {
    db::createDatabaseFile(dir_.file("kb.zyn"));
    c.open(dir_.file("kb.zyn"));
    // The columns have to include everything a written inherited row fills, such as Ref, the dates
    // and OntVerIn. The numbering of NodeID is kept in SQLite's sqlite_sequence table, which some
    // tests set by hand to choose where new rows begin.
    c.execute("CREATE TABLE tbl_0000000007 (NodeID COUNTER, ParentNodeID INTEGER NOT NULL, NodeType VARCHAR(15) "
              "NOT NULL, Attribute VARCHAR(50) NOT NULL, NodeValue VARCHAR(255), Frequency VARCHAR(15), "
              "KBElement VARCHAR(255), DateAdded DATE, DateModified DATE, EntBy VARCHAR(5), Ref VARCHAR(38), "
              "RefNum VARCHAR(10), Comment VARCHAR(255), ResponsibleAuthority VARCHAR(100), OntVerIn INTEGER, "
              "OntVerOut INTEGER)");
    // The count columns differ by kind, so the kind given here has to be the one given to every
    // later call on these tables. A model's call would look for AlwaysCount in a table that has
    // only PresentCount.
    if (kind == ObjectKind::Model)
      c.execute("CREATE TABLE tbl_0000000007_In (InheritedNodeID INTEGER NOT NULL, AlwaysCount INTEGER DEFAULT 0, "
                "UsuallyCount INTEGER DEFAULT 0, SometimesCount INTEGER DEFAULT 0, RarelyCount INTEGER DEFAULT 0)");
    else
      c.execute("CREATE TABLE tbl_0000000007_In (InheritedNodeID INTEGER NOT NULL, PresentCount INTEGER DEFAULT 0)");
  }

  void add(const QVector<NodeRow>& rows) {
    // The caller chooses the NodeIDs instead of the counter, so a link can name its target in
    // advance, as a Hosts row with the value 4 does. The columns not listed stay null.
    for (const NodeRow& r : rows)
      c.execute("INSERT INTO tbl_0000000007 (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) "
                "VALUES (?, ?, ?, ?, ?, ?)",
                {r.NodeID, r.ParentNodeID, r.NodeType, r.Attribute, r.NodeValue, r.Frequency});
  }

  // The inherited rows in NodeID order, with their counts.
  QVector<InheritedRow> inherited() {
    QVector<InheritedRow> out;
    // The counter gives rising numbers, so NodeID order is the order of first writing and the text
    // can be compared with the one derived in memory.
    const db::Recordset rs = c.query("SELECT NodeID, ParentNodeID, Attribute, NodeValue, Frequency FROM tbl_0000000007 "
                                     "WHERE NodeType = 'inherited' ORDER BY NodeID");
    for (int r = 0; r < rs.rowCount(); ++r) {
      InheritedRow row{rs.value(r, 1).toLongLong(), rs.text(r, "Attribute"), rs.text(r, "NodeValue"),
                       rs.text(r, "Frequency"), {}};
      const db::Recordset cs = c.query("SELECT * FROM tbl_0000000007_In WHERE InheritedNodeID = ?", {rs.value(r, 0)});
      // Each inherited row has exactly one count row. The rule is checked here so that every test
      // that reads the rows checks it too.
      EXPECT_EQ(cs.rowCount(), 1) << "count rows of " << rs.value(r, 0).toLongLong();
      // Field 0 is InheritedNodeID, so the counts start at 1. The second condition matters after
      // the expectation above has failed, since that does not end the test and there may be no row
      // 0 to read.
      for (int f = 1; f < cs.fieldCount() && cs.rowCount() > 0; ++f)
        row.Counts[cs.fieldNames()[f]] = cs.value(0, f).toInt();
      out.append(row);
    }
    return out;
  }

  db::Connection c;

 private:
  test::ScratchDir dir_;
};

// Compares the texts unsorted, so the order of the walk is fixed as well as its outcome.
TEST(Inheritance, HandWorkedCasesInMemory) {
  for (const Case& c : cases())
    EXPECT_EQ(describe(DeriveInheritedRows(NodeTree(c.rows), rules(), c.kind)), c.expected) << c.name;
}

// The same cases through the database. A case that fails here but passes in memory points to the
// reading or writing of the tables and not to the rules.
TEST(Inheritance, HandWorkedCasesInTheObjectsTables) {
  for (const Case& c : cases()) {
    ObjectTables t(c.kind);
    t.add(c.rows);
    BuildInheritance(t.c, "tbl_0000000007", c.kind, rules());
    EXPECT_EQ(describe(t.inherited()), c.expected) << c.name;
  }
}

TEST(Inheritance, RebuildReplacesTheOldRowsAndWritesTheFixedColumns) {
  const Case c = cases()[0];
  ObjectTables t(ObjectKind::Model);
  t.add(c.rows);
  // Row 20 is an old inherited row with a count row of its own, and count row 99 belongs to no
  // node at all. The rebuild has to remove both, although nothing in the current facts leads to
  // them.
  t.add({Node(20, 2, "inherited", "HostRock", "stale", "always")});
  t.c.execute("INSERT INTO tbl_0000000007_In (InheritedNodeID, AlwaysCount) VALUES (20, 3)");
  t.c.execute("INSERT INTO tbl_0000000007_In (InheritedNodeID, AlwaysCount) VALUES (99, 1)");
  BuildInheritance(t.c, "tbl_0000000007", ObjectKind::Model, rules());
  // The second run must give the same rows and counts. If it took inherited rows for facts or
  // added to old counts, node 1 would no longer have UsuallyCount=2.
  BuildInheritance(t.c, "tbl_0000000007", ObjectKind::Model, rules());
  EXPECT_EQ(describe(t.inherited()), c.expected);
  EXPECT_EQ(t.c.scalar("SELECT COUNT(*) FROM tbl_0000000007_In").toInt(), 2);

  const db::Recordset rs =
      t.c.query("SELECT * FROM tbl_0000000007 WHERE NodeType = 'inherited' AND ParentNodeID = 4");
  // The row at node 4 serves as the sample for the columns that describe() leaves out. Its two
  // dates are compared with each other and not with a fixed text, because BuildInheritance is not
  // given a time.
  ASSERT_EQ(rs.rowCount(), 1);
  EXPECT_EQ(rs.text(0, "KBElement"), "HostRock - granite (I)");
  EXPECT_EQ(rs.text(0, "EntBy"), "Sys");
  EXPECT_EQ(rs.text(0, "Ref"), "{415B1B6D-6D7E-4FDB-B0D2-10CC0F14F89B}");
  EXPECT_EQ(rs.text(0, "RefNum"), "0");
  EXPECT_EQ(rs.text(0, "Comment"), "Inherited");
  EXPECT_EQ(rs.text(0, "ResponsibleAuthority"), "System");
  EXPECT_EQ(rs.value(0, "OntVerIn").toInt(), 2);
  EXPECT_EQ(rs.value(0, "OntVerOut").toInt(), -1);
  EXPECT_FALSE(rs.text(0, "DateAdded").isEmpty());
  EXPECT_EQ(rs.text(0, "DateAdded"), rs.text(0, "DateModified"));
}

TEST(Inheritance, OneFactCarriedFromANewValueFindsAndStrengthensTheRow) {
  // As the attribute dialog does after adding granite (usually) under the unit: the unit sends
  // it to its parent, whose row from an earlier rarely arrival becomes usually.
  ObjectTables t(ObjectKind::Model);
  const QVector<NodeRow> rows{kModel, Node(2, 1, "multiple", "HostRockUnit", "u", "always"),
                              Node(3, 2, "member", "RockType", "granite", "usually")};
  t.add(rows);
  InheritedRowsInTable sink(t.c, "tbl_0000000007", ObjectKind::Model);
  // Stands for the earlier arrival: the row at node 1 begins as rarely with RarelyCount=1.
  sink.WriteInheritedNode(1, "HostRock", "granite", "rarely");
  const NodeTree tree(rows);
  // Node 1 is the receiver and node 2 the source, tied to it as its HostRockUnit. The sink finds
  // the row already there, raises it from rarely (rank 2) to usually (rank 4) and adds one to
  // UsuallyCount. RarelyCount keeps its 1, since the earlier arrival still holds.
  PropagateInheritance(tree, tree.find(1), "HostRockUnit", tree.find(2), "RockType", "granite", "usually", rules(),
                       sink);
  EXPECT_EQ(describe(t.inherited()), "1 HostRock=granite usually [RarelyCount=1,UsuallyCount=1]");
  const auto found = sink.FindInheritedNode(1, "HostRock", "granite");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->Frequency, "usually");
  // The parent and the value both have to match, so the same rock at two nodes, or two rocks at
  // one node, are separate rows.
  EXPECT_FALSE(sink.FindInheritedNode(2, "HostRock", "granite"));
  EXPECT_FALSE(sink.FindInheritedNode(1, "HostRock", "basalt"));
}

TEST(Inheritance, LookupsIgnoreCaseAndTheFirstRuleDecides) {
  InheritanceRules r;
  r.AddRule("OreBody", "HostedBy", "HostRockUnit", "RockType", "HostRock");
  r.AddRule("orebody", "hostedby", "hostrockunit", "rocktype", "AssociatedRock");
  r.SetInverse("Hosts", "HostedBy");
  // The two rules differ in their keys by case only and name different results. As keys are
  // compared without case they are one key, and the rule entered first keeps it.
  EXPECT_EQ(GetInheritedAttribute(r, "OREBODY", "HostedBy", "HostRockUnit", "rocktype"), "HostRock");
  // The lookup takes the tie as given and does not turn Hosts into HostedBy. Whoever follows a
  // link has to ask for its inverse first, or the rule is not found.
  EXPECT_EQ(GetInheritedAttribute(r, "OreBody", "Hosts", "HostRockUnit", "RockType"), "");
  EXPECT_EQ(GetInverseAttribute(r, "hosts"), "HostedBy");
  // Setting Hosts to HostedBy does not set the way back.
  EXPECT_EQ(GetInverseAttribute(r, "HostedBy"), "");
}

TEST(Inheritance, TheTableSinkTakesOnlyAnObjectsNodeTable) {
  ObjectTables t(ObjectKind::Model);
  // A table name cannot be bound as a parameter, so it ends up in the SQL as text, and only tbl_
  // with exactly ten digits is let through; tbl_000000007 has nine. The names with line breaks are
  // there because in many pattern languages $ also matches before a final newline, which would let
  // one of them pass.
  for (const char* name : {"tbl_0000000007", "tbl_1234567890"}) EXPECT_TRUE(IsObjectNodeTableName(name)) << name;
  for (const char* name : {"tbl_Models", "tbl_000000007", "tbl_0000000007]; DROP TABLE x; --", "tbl_0000000007_In",
                           "tbl_0000000007\n", "tbl_0000000007\r\n", "\ntbl_0000000007"}) {
    EXPECT_FALSE(IsObjectNodeTableName(name)) << name;
    EXPECT_THROW(RequireObjectNodeTableName(name), db::DbError) << name;
  }
  // The sink and the rebuild both make this check themselves, so neither depends on a caller that
  // has made it before.
  EXPECT_THROW(InheritedRowsInTable(t.c, "tbl_Models", ObjectKind::Model), db::DbError);
  EXPECT_THROW(BuildInheritance(t.c, "tbl_0000000007]--", ObjectKind::Model, rules()), db::DbError);
}

// The rows as a set: "parent Attribute=Value frequency [counts]" sorted, so two orders compare.
QStringList canonical(const QVector<InheritedRow>& rows) {
  // Skipping empty parts makes no rows into an empty list instead of a list with one empty text.
  // The split relies on no value in the cases holding a semicolon followed by a space.
  QStringList out = describe(rows).split("; ", Qt::SkipEmptyParts);
  out.sort();
  return out;
}

// The key leaves out the frequency, so a row that became stronger or weaker is still found under
// the same key and its NodeID can be compared.
QMap<QString, qint64> idsByRow(db::Connection& c) {
  QMap<QString, qint64> out;
  const db::Recordset rs = c.query("SELECT NodeID, ParentNodeID, Attribute, NodeValue FROM tbl_0000000007 "
                                   "WHERE NodeType = 'inherited'");
  for (int r = 0; r < rs.rowCount(); ++r)
    out.insert(rs.text(r, "ParentNodeID") + " " + rs.text(r, "Attribute") + "=" + rs.text(r, "NodeValue"),
               rs.value(r, 0).toLongLong());
  return out;
}

TEST(Inheritance, BringingInLineAfterEachDeleteAndAddGivesTheRebuildsRows) {
  // Every fact and link of every case is taken away and put back in turn; after each change the
  // object's rows and counts are those a fresh rebuild derives, and rows both have keep their
  // NodeIDs.
  for (const Case& k : cases()) {
    ObjectTables t(k.kind);
    t.add(k.rows);
    BuildInheritance(t.c, "tbl_0000000007", k.kind, rules());
    for (const NodeRow& gone : k.rows) {
      if (gone.NodeType == "trunk") continue;
      // The input for the expected result. When the row taken away is a compound, its members stay
      // behind with a parent that is gone; rest holds the same orphans as the table, so both sides
      // judge the same rows.
      QVector<NodeRow> rest;
      for (const NodeRow& r : k.rows)
        if (r.NodeID != gone.NodeID) rest.append(r);
      const QMap<QString, qint64> before = idsByRow(t.c);
      t.c.execute("DELETE FROM tbl_0000000007 WHERE NodeID = ?", {gone.NodeID});
      BringInheritanceInLine(t.c, "tbl_0000000007", k.kind, rules(), "2026-01-02 03:04:05");
      // Sorted rows are compared here because a row that is kept holds its old number while a new
      // one gets a higher number, so the order can differ from that of a fresh derivation.
      EXPECT_EQ(canonical(t.inherited()), canonical(DeriveInheritedRows(NodeTree(rest), rules(), k.kind)))
          << k.name << " without " << gone.NodeID;
      const QMap<QString, qint64> after = idsByRow(t.c);
      // Rows that are new have no earlier number and are skipped. One present before and after has
      // to keep its NodeID, which deleting and inserting it again would change.
      for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (before.contains(it.key())) {
          EXPECT_EQ(it.value(), before.value(it.key())) << k.name << " " << it.key().toStdString();
        }
      t.add({gone});
      const InheritanceDifference back =
          BringInheritanceInLine(t.c, "tbl_0000000007", k.kind, rules(), "2026-01-02 03:04:05");
      EXPECT_EQ(canonical(t.inherited()), canonical(DeriveInheritedRows(NodeTree(k.rows), rules(), k.kind)))
          << k.name << " with " << gone.NodeID << " back";
      // A second run finds nothing to do.
      const InheritanceDifference again =
          BringInheritanceInLine(t.c, "tbl_0000000007", k.kind, rules(), "2026-01-02 03:04:05");
      // No work in a second run shows that the comparison of wanted and stored rows finds no false
      // differences. It covers the case where no inherited row is left as well.
      EXPECT_EQ(again.Inserted + again.Updated + again.Deleted, 0) << k.name;
      Q_UNUSED(back);
    }
  }
}

TEST(Inheritance, BringingInLineWritesOnlyTheDifference) {
  // granite (usually) under u and granite (always) under v give one row at the top node; taking
  // the always fact away weakens that row to usually and keeps its NodeID; a stale row and an
  // orphaned count row go; the new rows carry the caller's clock.
  const QVector<NodeRow> rows{kModel, Node(2, 1, "multiple", "HostRockUnit", "u", "always"),
                              Node(3, 2, "member", "RockType", "granite", "usually"),
                              Node(4, 1, "multiple", "HostRockUnit", "v", "always"),
                              Node(5, 4, "member", "RockType", "granite", "always")};
  ObjectTables t(ObjectKind::Model);
  t.add(rows);
  BuildInheritance(t.c, "tbl_0000000007", ObjectKind::Model, rules());
  // The two granite facts meet in one row at the top node, so the query has a single NodeID to
  // return.
  const qint64 id = t.c.scalar("SELECT NodeID FROM tbl_0000000007 WHERE NodeType = 'inherited'").toLongLong();
  t.add({Node(40, 2, "inherited", "HostRock", "stale", "always")});
  t.c.execute("INSERT INTO tbl_0000000007_In (InheritedNodeID, AlwaysCount) VALUES (99, 1)");
  t.c.execute("DELETE FROM tbl_0000000007 WHERE NodeID = 5");
  const InheritanceDifference d = BringInheritanceInLine(t.c, "tbl_0000000007", ObjectKind::Model, rules(), "2026-01-02 03:04:05");
  // The tally is of node rows: the row weakened from always to usually is the one update, and
  // stale row 40 is the one deletion. Count row 99 goes too, as the single count row left shows,
  // but it is not added to Deleted.
  EXPECT_EQ(d.Inserted, 0);
  EXPECT_EQ(d.Updated, 1);
  EXPECT_EQ(d.Deleted, 1);
  EXPECT_EQ(describe(t.inherited()), "1 HostRock=granite usually [UsuallyCount=1]");
  EXPECT_EQ(t.c.scalar("SELECT NodeID FROM tbl_0000000007 WHERE NodeType = 'inherited'").toLongLong(), id);
  EXPECT_EQ(t.c.scalar("SELECT COUNT(*) FROM tbl_0000000007_In").toInt(), 1);
  EXPECT_EQ(t.c.scalar("SELECT DateModified FROM tbl_0000000007 WHERE NodeID = ?", {id}).toString(), "2026-01-02 03:04:05");
  t.add({Node(60, 4, "member", "RockType", "Basalt's", "rarely")});
  BringInheritanceInLine(t.c, "tbl_0000000007", ObjectKind::Model, rules(), "2026-01-02 03:04:05");
  // Basalt's (rarely) rises from v (always) to the top node as a new row, which carries the time
  // passed to the call. The apostrophe is doubled because the value stands inside the SQL text of
  // this query.
  const db::Recordset rs = t.c.query("SELECT * FROM tbl_0000000007 WHERE NodeValue = 'Basalt''s' AND NodeType = 'inherited'");
  ASSERT_EQ(rs.rowCount(), 1);
  EXPECT_EQ(rs.text(0, "DateAdded"), "2026-01-02 03:04:05");
  EXPECT_EQ(rs.text(0, "KBElement"), "HostRock - Basalt's (I)");
  EXPECT_THROW(BringInheritanceInLine(t.c, "tbl_Models", ObjectKind::Model, rules(), ""), db::DbError);
}

// Units at the model's top node, each with a granite member: the unit's frequency is what
// reaches the top node. Rows 2k and 2k+1 are unit and member k.
QVector<NodeRow> graniteUnits(ObjectKind kind, const QStringList& unitFrequencies) {
  // The member has the strongest word of its kind, so it does not weaken what the unit lets
  // through: a unit with usually gives exactly one usually arrival. For a model with always and
  // usually the rows are the top node 1, units 2 and 4, and members 3 and 5.
  const bool instance = kind == ObjectKind::Instance;
  QVector<NodeRow> rows{instance ? Node(1, 0, "trunk", "Instance", "I", "instance") : kModel};
  qint64 id = 2;
  for (const QString& f : unitFrequencies) {
    rows << Node(id, 1, "multiple", "HostRockUnit", "u" + QString::number(id), f)
         << Node(id + 1, id, "member", "RockType", "granite", instance ? "present" : "always");
    id += 2;
  }
  return rows;
}

// deleted holds the NodeIDs taken out of the node table before the call, and expected describes
// the inherited rows that remain after it.
struct WithdrawalCase {
  const char* name;
  ObjectKind kind;
  QVector<NodeRow> rows;
  QVector<qint64> deleted;
  QString expected;
};

TEST(Inheritance, WithdrawingDeletedRowsReleasesWhatTheyBrought) {
  const QVector<NodeRow> linked = cases()[0].rows;
  // The counts tell what a row can fall back on. With always 1 and usually 3, withdrawing member 3
  // brings AlwaysCount to 0, and the row steps down to the strongest word still counted, usually.
  // When the last count is gone the row goes too. Deleting the link pair 5 and 6 takes away the
  // arrival at node 4 and the one that went on from there to node 1, so UsuallyCount at node 1
  // falls from 2 to 1.
  const WithdrawalCase table[] = {
      {"instance: two arrivals, one withdrawn, the row stays with one count", ObjectKind::Instance,
       graniteUnits(ObjectKind::Instance, {"present", "present"}), {3}, "1 HostRock=granite present [PresentCount=1]"},
      {"instance: the last arrival withdrawn, the row goes with its count row", ObjectKind::Instance,
       graniteUnits(ObjectKind::Instance, {"present"}), {3}, ""},
      {"model: always 1 and usually 3, the always source withdrawn: usually, always 0", ObjectKind::Model,
       graniteUnits(ObjectKind::Model, {"always", "usually", "usually", "usually"}), {3},
       "1 HostRock=granite usually [UsuallyCount=3]"},
      {"model: always 1 and sometimes 1: steps down to sometimes", ObjectKind::Model,
       graniteUnits(ObjectKind::Model, {"always", "sometimes"}), {3}, "1 HostRock=granite sometimes [SometimesCount=1]"},
      {"model: always 1 alone: the row goes", ObjectKind::Model, graniteUnits(ObjectKind::Model, {"always"}), {3}, ""},
      {"model: a weaker arrival withdrawn leaves the stronger frequency", ObjectKind::Model,
       graniteUnits(ObjectKind::Model, {"always", "rarely"}), {5}, "1 HostRock=granite always [AlwaysCount=1]"},
      {"model: one count of the withdrawn frequency, not of the row's", ObjectKind::Model,
       graniteUnits(ObjectKind::Model, {"always", "always", "usually"}), {7},
       "1 HostRock=granite always [AlwaysCount=2]"},
      {"a whole compound with its member", ObjectKind::Model, graniteUnits(ObjectKind::Model, {"always", "usually"}),
       {2, 3}, "1 HostRock=granite usually [UsuallyCount=1]"},
      {"a referring pair: what crossed it is withdrawn, the rising route stays", ObjectKind::Model, linked, {5, 6},
       "1 HostRock=granite usually [UsuallyCount=1]"},
      {"the target of the pair with its link: its rows and what passed through it go", ObjectKind::Model, linked,
       {4, 5, 6}, "1 HostRock=granite usually [UsuallyCount=1]"},
  };
  for (const WithdrawalCase& c : table) {
    ObjectTables t(c.kind);
    t.add(c.rows);
    BuildInheritance(t.c, "tbl_0000000007", c.kind, rules());
    const QMap<QString, qint64> before = idsByRow(t.c);
    // The rows have to be gone before the call, which refuses a NodeID that is still in the table.
    for (qint64 id : c.deleted) t.c.execute("DELETE FROM tbl_0000000007 WHERE NodeID = ?", {id});
    WithdrawDeletedRows(t.c, "tbl_0000000007", c.kind, rules(), c.deleted, "2026-01-02 03:04:05");
    EXPECT_EQ(describe(t.inherited()), c.expected) << c.name;
    // A kept row has to keep its number. before.value() gives 0 for a key it does not hold, so a
    // row that first appeared through the withdrawal would fail here as well.
    for (auto [key, id] : idsByRow(t.c).asKeyValueRange()) EXPECT_EQ(id, before.value(key)) << c.name;
    // As many count rows as inherited rows, with one found for each of them, means that no count
    // row was left without its node.
    EXPECT_EQ(t.c.scalar("SELECT COUNT(*) FROM tbl_0000000007_In").toInt(), t.inherited().size()) << c.name;
  }
}

TEST(Inheritance, ANewFactCompoundOrPairIsInheritedAsARebuildWould) {
  struct AddCase {
    const char* name;
    QVector<NodeRow> rows;
    QVector<qint64> added;  // written in this order; the first is named to the call
    bool pair;
    QString expected;
  };
  const QVector<NodeRow> linked = cases()[0].rows;
  const AddCase table[] = {
      {"a member under a unit strengthens the existing row", graniteUnits(ObjectKind::Model, {"usually", "always"}), {5},
       false, "1 HostRock=granite always [AlwaysCount=1,UsuallyCount=1]"},
      {"a compound with its member", graniteUnits(ObjectKind::Model, {"usually", "always"}), {4, 5}, false,
       "1 HostRock=granite always [AlwaysCount=1,UsuallyCount=1]"},
      {"a fact right below the top node passes nowhere", cases()[0].rows, {7}, false,
       "1 HostRock=granite usually [UsuallyCount=2]; 4 HostRock=granite usually [UsuallyCount=1]"},
      {"a referring pair carries the unit's granite to the ore body and on to the top", linked, {5, 6}, true,
       "1 HostRock=granite usually [UsuallyCount=2]; 4 HostRock=granite usually [UsuallyCount=1]"},
  };
  for (const AddCase& c : table) {
    ObjectTables t(ObjectKind::Model);
    QVector<NodeRow> first, later;
    // Splits the case into the rows there before the edit and the rows the edit adds, each in the
    // order of the case.
    for (const NodeRow& r : c.rows) (c.added.contains(r.NodeID) ? later : first).append(r);
    t.add(first);
    // Inherited rows numbered above the rows the edit adds.
    t.c.execute("UPDATE sqlite_sequence SET seq = 100 WHERE name = 'tbl_0000000007'");
    // With the counter not raised, the first case would number its inherited row 5, next after
    // rows 1 to 4, and member 5 added afterwards would collide with it.
    BuildInheritance(t.c, "tbl_0000000007", ObjectKind::Model, rules());
    const QMap<QString, qint64> before = idsByRow(t.c);
    t.add(later);
    // A link is stored as two rows, one under each end, so the call for a pair names both. For a
    // compound its own row is enough: with 4 and 5 added only 4 is named, and member 5 is still
    // inherited.
    if (c.pair)
      InheritNewReferringPair(t.c, "tbl_0000000007", ObjectKind::Model, rules(), c.added[0], c.added[1], "2026-01-02 03:04:05");
    else
      InheritNewFact(t.c, "tbl_0000000007", ObjectKind::Model, rules(), c.added[0], "2026-01-02 03:04:05");
    // The result is compared twice. The derivation from all rows shows that the short way agrees
    // with a full one, and the text worked by hand would catch a mistake common to both.
    EXPECT_EQ(canonical(t.inherited()), canonical(DeriveInheritedRows(NodeTree(c.rows), rules(), ObjectKind::Model)))
        << c.name;
    QStringList wanted = c.expected.split("; ", Qt::SkipEmptyParts);
    wanted.sort();
    EXPECT_EQ(canonical(t.inherited()), wanted) << c.name;
    const QMap<QString, qint64> after = idsByRow(t.c);
    // A stronger arrival changes the existing row in place, so each row from before the edit is
    // still there under its number.
    for (auto [key, id] : before.asKeyValueRange()) EXPECT_EQ(after.value(key), id) << c.name;
  }
}

TEST(Inheritance, TheNamedCallsRefuseRowsOtherThanTheySayInsideTheCallersTransaction) {
  ObjectTables t(ObjectKind::Model);
  t.add(cases()[0].rows);
  BuildInheritance(t.c, "tbl_0000000007", ObjectKind::Model, rules());
  const QStringList before = canonical(t.inherited());
  const QString now = "2026-01-02 03:04:05";
  {
    // A refused call has to take back its own work and nothing more. Undoing the whole transaction
    // would also lose the Comment change and the deletion of row 3, which belong to the caller.
    db::Transaction callers(t.c);
    t.c.execute("UPDATE tbl_0000000007 SET Comment = 'kept' WHERE NodeID = 1");
    // Granite's row at the top node is withdrawn by the deletion of a unit that the call is told
    // about but which is still there: nothing of it may stay.
    t.c.execute("DELETE FROM tbl_0000000007 WHERE NodeID = 3");
    // Row 5 lies under node 4 and points to 2, so paired with itself its two ends do not meet. Row
    // 7 is a plain fact and no link. The list of 3 and 4 mixes a row that is gone with one still
    // there and is refused as a whole, without withdrawing what 3 brought. The last call has
    // nothing to withdraw, yet its table name is checked all the same.
    const struct {
      const char* name;
      std::function<void()> call;
    } refusals[] = {
        {"no such row", [&] { InheritNewFact(t.c, "tbl_0000000007", ObjectKind::Model, rules(), 99, now); }},
        {"a referring row is no fact", [&] { InheritNewFact(t.c, "tbl_0000000007", ObjectKind::Model, rules(), 5, now); }},
        {"the top node is no fact", [&] { InheritNewFact(t.c, "tbl_0000000007", ObjectKind::Model, rules(), 1, now); }},
        {"a fact is no referring row",
         [&] { InheritNewReferringPair(t.c, "tbl_0000000007", ObjectKind::Model, rules(), 5, 7, now); }},
        {"two links that do not point at each other's parent",
         [&] { InheritNewReferringPair(t.c, "tbl_0000000007", ObjectKind::Model, rules(), 5, 5, now); }},
        {"a deleted row still there",
         [&] { WithdrawDeletedRows(t.c, "tbl_0000000007", ObjectKind::Model, rules(), {3, 4}, now); }},
        {"no object's table",
         [&] { WithdrawDeletedRows(t.c, "tbl_Models", ObjectKind::Model, rules(), {}, now); }},
    };
    for (const auto& r : refusals) {
      EXPECT_THROW(r.call(), db::DbError) << r.name;
      // before was taken ahead of the deletion of row 3 and still has to match, because the
      // inherited rows follow a change only when a call succeeds.
      EXPECT_EQ(canonical(t.inherited()), before) << r.name;
    }
    // The caller's transaction goes on and its own work stays.
    WithdrawDeletedRows(t.c, "tbl_0000000007", ObjectKind::Model, rules(), {3}, now);
    callers.commit();
  }
  EXPECT_EQ(t.c.scalar("SELECT Comment FROM tbl_0000000007 WHERE NodeID = 1").toString(), "kept");
  // Granite in row 3 was the source of both inherited rows, at nodes 1 and 4, so its withdrawal
  // leaves none.
  EXPECT_TRUE(t.inherited().isEmpty());
}

// Rows are numbered up to the counter's end, as Jet numbered them: an inherited row past it is
// refused, whichever call writes it, and the object's tables keep what they held.
TEST(Inheritance, NoInheritedRowIsNumberedPastTheCountersEnd) {
  const QString table = "tbl_0000000007", now = "2026-01-02 03:04:05";
  const struct {
    const char* name;
    std::function<void(db::Connection&)> call;
  } writers[] = {
      {"a rebuild", [&](db::Connection& c) { BuildInheritance(c, table, ObjectKind::Model, rules()); }},
      {"bringing in line", [&](db::Connection& c) { BringInheritanceInLine(c, table, ObjectKind::Model, rules(), now); }},
      {"a new fact", [&](db::Connection& c) { InheritNewFact(c, table, ObjectKind::Model, rules(), 3, now); }},
      {"one arrival", [&](db::Connection& c) {
         InheritedRowsInTable(c, table, ObjectKind::Model).WriteInheritedNode(1, "HostRock", "granite", "usually");
       }},
  };
  for (const auto& w : writers) {
    // At kHighestNodeID - 1 a single number is left, at kHighestNodeID none. The three calls that
    // work from the tree need two rows, at nodes 1 and 4, so they fail in both rounds. The single
    // arrival needs one row and fails only in the second.
    for (const qint64 seq : {kHighestNodeID - 1, kHighestNodeID}) {
      ObjectTables t(ObjectKind::Model);
      t.add(cases()[0].rows);
      t.c.executeNative("UPDATE sqlite_sequence SET seq = ? WHERE name = ?", {seq, table});
      // Comparing with a std::string compares the letters; two char pointers would compare
      // addresses.
      if (seq < kHighestNodeID && w.name != std::string("one arrival")) {
        // Two inherited rows: the second would be the first past the end.
        EXPECT_THROW(w.call(t.c), RowNumbersExhausted) << w.name;
      } else if (seq < kHighestNodeID) {
        w.call(t.c);
        // The highest number itself may still be given to a row; only the one after it is refused.
        EXPECT_EQ(t.c.scalar("SELECT MAX(NodeID) FROM tbl_0000000007").toLongLong(), kHighestNodeID) << w.name;
        continue;
      } else {
        // Caught by hand because the wording is checked as well as the type, and ADD_FAILURE
        // reports a call that returns without throwing.
        try {
          w.call(t.c);
          ADD_FAILURE() << w.name << " wrote a row past the end";
        } catch (const RowNumbersExhausted& e) {
          EXPECT_EQ(e.message(), "The counter of the object's rows has reached 2147483647, the highest number a "
                                 "knowledge base gives a row, so no row can be added to it.");
        }
      }
      // With one number left, the first of two rows could be written before the second is refused.
      // Finding no inherited row, no count row and the counter at its old value shows that the
      // refusal takes back the whole call, numbers included.
      EXPECT_TRUE(t.inherited().isEmpty()) << w.name << " " << seq;
      EXPECT_EQ(t.c.scalar("SELECT COUNT(*) FROM tbl_0000000007_In").toInt(), 0) << w.name << " " << seq;
      EXPECT_EQ(t.c.scalar("SELECT seq FROM sqlite_sequence WHERE name = ?", {table}).toLongLong(), seq) << w.name;
    }
  }
}

// More inherited rows than one statement writes: 250 units below the model, each with a rock;
// the units 240 to 249 bring again the rocks of 0 to 9. Every row is numbered by the counter
// above every number it gave before (never again one of an earlier rebuild), in the order the
// rows were first written, with its own counts beside it.
TEST(Inheritance, ARebuildOfManyRowsNumbersThemInWriteOrderWithTheirCounts) {
  ObjectTables t(ObjectKind::Model);
  QVector<NodeRow> rows{kModel};
  // Unit i is row 2 + 2i and its member row 3 + 2i, so the last member is row 501. The last ten
  // members bring rocks 0 to 9 again as usually, which adds to the counts of those rows without
  // weakening them or making new ones.
  for (int i = 0; i < 250; ++i) {
    rows << Node(2 + 2 * i, 1, "multiple", "HostRockUnit", QString("unit %1").arg(i), "always")
         << Node(3 + 2 * i, 2 + 2 * i, "member", "RockType", QString("rock %1").arg(i % 240), i < 240 ? "always" : "usually");
  }
  t.add(rows);
  // The counter has numbered rows since deleted.
  t.c.executeNative("UPDATE sqlite_sequence SET seq = 5000 WHERE name = 'tbl_0000000007'");

  // The rows are expected in the order of the first 240 units. A rock that comes a second time
  // stays at the place of its first arrival, so rocks 0 to 9 still lead the list and differ only
  // by the extra UsuallyCount=1.
  QStringList expected;
  for (int k = 0; k < 240; ++k)
    expected << QString("1 HostRock=rock %1 always [AlwaysCount=1%2]").arg(k).arg(k < 10 ? ",UsuallyCount=1" : "");
  // The first run goes on from 5000 and uses 5001 to 5240. The second replaces those rows, but the
  // counter stands at 5240, so it uses 5241 to 5480. Numbering from the highest row left, 501,
  // would give numbers out again.
  for (const qint64 first : {5001, 5241}) {
    BuildInheritance(t.c, "tbl_0000000007", ObjectKind::Model, rules());
    EXPECT_EQ(describe(t.inherited()), expected.join("; "));
    const db::Recordset ids =
        t.c.query("SELECT NodeID FROM tbl_0000000007 WHERE NodeType = 'inherited' ORDER BY NodeID");
    ASSERT_EQ(ids.rowCount(), 240);
    for (int k = 0; k < 240; ++k) EXPECT_EQ(ids.value(k, 0).toLongLong(), first + k) << k;
    EXPECT_EQ(t.c.scalar("SELECT seq FROM sqlite_sequence WHERE name = 'tbl_0000000007'").toLongLong(), first + 239);
    EXPECT_EQ(t.c.scalar("SELECT COUNT(*) FROM tbl_0000000007_In").toInt(), 240);
    // The model, 250 units and 250 members make 501 rows, so the rebuild left the object's own
    // rows alone.
    EXPECT_EQ(t.c.scalar("SELECT COUNT(*) FROM tbl_0000000007 WHERE NodeType <> 'inherited'").toInt(), 501);
  }
}

TEST(Inheritance, RulesLoadedStraightFromTheOntologyFileFirstRowWins) {
  test::ScratchDir dir;
  db::createDatabaseFile(dir.file("ont.zyn"));
  db::Connection o(dir.file("ont.zyn"));
  o.execute("CREATE TABLE tbl_HeteroInheritance (Inheritor VARCHAR(50) COLLATE NOCASE, SourceType VARCHAR(50) COLLATE "
            "NOCASE, Source VARCHAR(50) COLLATE NOCASE, InheritableAttribute VARCHAR(50) COLLATE NOCASE, "
            "InheritedAttribute VARCHAR(50) COLLATE NOCASE)");
  o.execute("CREATE TABLE tbl_AttList (Attribute VARCHAR(50) COLLATE NOCASE, InverseAttribute VARCHAR(50) COLLATE NOCASE)");
  // The repeated keys differ only in case, so a later row meets a key already taken. OreBody keeps
  // HostRock and Hosts keeps HostedBy. Lonely goes further: its first row has a null inverse, and
  // that null still holds the key, so Late is not taken and the lookup gives an empty text. The
  // O'Rock rule with its null result gives an empty text too.
  for (const QVariantList& r : {QVariantList{"OreBody", "HostedBy", "HostRockUnit", "RockType", "HostRock"},
                                QVariantList{"orebody", "HOSTEDBY", "hostrockunit", "rocktype", "AssociatedRock"},
                                QVariantList{"DepositClass", "OreBody", "OreBody", "O'Rock", QVariant()}})
    o.execute("INSERT INTO tbl_HeteroInheritance VALUES (?, ?, ?, ?, ?)", r);
  for (const QVariantList& r : {QVariantList{"Hosts", "HostedBy"}, QVariantList{"HOSTS", "Other"},
                                QVariantList{"Lonely", QVariant()}, QVariantList{"lonely", "Late"}})
    o.execute("INSERT INTO tbl_AttList VALUES (?, ?)", r);
  const InheritanceRules r = InheritanceRules::Load(o);
  EXPECT_EQ(GetInheritedAttribute(r, "OREBODY", "hostedby", "HostRockUnit", "ROCKTYPE"), "HostRock");
  EXPECT_EQ(GetInheritedAttribute(r, "DepositClass", "OreBody", "OreBody", "O'Rock"), "");
  EXPECT_EQ(GetInheritedAttribute(r, "OreBody", "Hosts", "HostRockUnit", "RockType"), "");
  EXPECT_EQ(GetInverseAttribute(r, "hosts"), "HostedBy");
  EXPECT_EQ(GetInverseAttribute(r, "Lonely"), "");
  // A name not in the list gives the same empty text as one listed without an inverse, so a caller
  // needs a single test for both.
  EXPECT_EQ(GetInverseAttribute(r, "Missing"), "");
}

}  // namespace
}  // namespace tq::kb

/*
 * Creates objects and then adds, marks and finds node rows, in a small knowledge base built anew
 * for each test, with every test run for both kinds. The index table starts with its root row,
 * number 1, and the object First, number 2, so the first object a test creates gets number 3 and
 * the table tbl_0000000003. CreateTrunk writes the index row, the object's tables, the top node
 * and a first checkpoint, and a reference where one is given, all of it or nothing. InsertNodeRow
 * then puts rows below that top node.
 */
#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "KnowledgeBaseBuilder.h"
#include "editor/store/CheckPoint.h"
#include "editor/store/CreateTrunk.h"
#include "editor/store/NodeRows.h"
#include "kb/KnowledgeBase.h"

namespace tq::editor {
namespace {

using kb::ObjectKind;

class CreateTrunkTest : public ::testing::TestWithParam<ObjectKind> {
 protected:
  void SetUp() override {
    builder_ = std::make_unique<tq::test::KnowledgeBaseBuilder>(dir_.file("kb.zyn"), kind());
    builder_->addObject("First");
    builder_->addReference({{"RefGUID", "{11111111-2222-3333-4444-555555555555}"}, {"Authors", "Jones"}});
    builder_->write();
    // Only after write(), which puts the objects and references added above into the file.
    c_.open(builder_->path());
  }
  ObjectKind kind() const { return GetParam(); }
  bool instance() const { return kind() == ObjectKind::Instance; }
  const QString& index() const { return builder_->indexTable(); }
  // Reads the file by its path with c_ closed, then opens c_ again. A transaction left open would
  // not survive this, so tests ask about it before they dump.
  QStringList dump() {
    c_.close();
    const QStringList d = test::DumpTables(builder_->path());
    c_.open(builder_->path());
    return d;
  }
  // A new reference is passed in ref; an existing one is cited by its key in guid, with ref empty.
  // The last pair ends up in the top node's EntBy and ResponsibleAuthority.
  CreatedObject create(const NewObjectFields& f, const std::optional<ReferenceFields>& ref, const QString& guid = {}) {
    return CreateTrunk(c_, kind(), index(), f, ref, guid, {"ab", "Survey; Perth"});
  }
  // A new object citing the shipped reference; its node table.
  QString createObject() {
    // The table name returned below is fixed, so call this once in a test and before any other
    // creation; the next object would get number 4.
    create({"Obj", "", "", "", "", "", "", ""}, std::nullopt, "{11111111-2222-3333-4444-555555555555}");
    return "tbl_0000000003";
  }
  // A single row below the object's top node.
  static NodeRowValues singleRow(const QString& attribute, const QString& value) {
    // The parent, 1, is the top node's number in its own table. KBElement joins the two texts, as
    // in "HostRock - granite".
    NodeRowValues v;
    v.ParentNodeID = 1;
    v.NodeType = "single";
    v.Attribute = attribute;
    v.NodeValue = value;
    v.KBElement = attribute + " - " + value;
    return v;
  }

  tq::test::ScratchDir dir_;
  // Held by pointer because the kind it is built with is the test's parameter, read in SetUp.
  std::unique_ptr<tq::test::KnowledgeBaseBuilder> builder_;
  db::Connection c_;
};

TEST_P(CreateTrunkTest, NewReferenceIndexRowTablesTopNodeAndCheckPoint) {
  ReferenceFields ref;
  // The blanks around the name are there to be trimmed: "Smith" is what must be stored.
  ref.Authors = "  Smith ";
  const CreatedObject made = create({"Big Hill", "", "", "", "", "", "", ""}, ref);
  EXPECT_EQ(made.NodeID, 3);
  // A GUID written as text has 36 characters, and the two braces make 38.
  ASSERT_EQ(made.RefGUID.size(), 38);

  // The reference: Authors only, every other column Null, the untouched type Null too.
  const db::Recordset r = c_.query("SELECT * FROM tbl_References WHERE RefGUID = ?", {made.RefGUID});
  ASSERT_EQ(r.rowCount(), 1);
  EXPECT_EQ(r.text(0, "Authors"), "Smith");
  for (const char* column : {"RefYear", "Title", "Publication", "Notes", "Volume", "StartPage", "EndPage", "Editor", "URL",
                             "Publisher", "RefType", "ISBN/ISSN"})
    EXPECT_TRUE(r.isNull(0, column)) << column;

  // The index row: blanks Null.
  const db::Recordset i = c_.query("SELECT * FROM [" + index() + "] WHERE NodeID = ?", {made.NodeID});
  ASSERT_EQ(i.rowCount(), 1);
  EXPECT_EQ(i.value(0, "ParentNodeID").toInt(), 1);
  EXPECT_EQ(i.text(0, "NodeType"), "trunk");
  EXPECT_EQ(i.text(0, "Attribute"), instance() ? "Instance" : "DepositClass");
  EXPECT_EQ(i.text(0, "Title"), "Big Hill");
  const QStringList blanks = instance() ? QStringList{"Source", "Commodities", "Comment", "Country_Region", "ZIRI1", "ZIRI2", "ZIRI3"}
                                        : QStringList{"SourceNum", "Commodities", "Comment", "DiscussionBoard"};
  for (const QString& b : blanks) EXPECT_TRUE(i.isNull(0, b)) << b.toStdString();

  // Both tables with the kind's count columns, and the checkpoint.
  const QString t = "tbl_0000000003";
  EXPECT_TRUE(c_.tableExists(t));
  // The count table's layout depends on the kind: two columns for an instance, five for a model.
  EXPECT_EQ(c_.columns(t + "_In").size(), instance() ? 2 : 5);
  EXPECT_EQ(c_.indexes(t), QStringList({"index_NodeID", "index_ParentNodeID"}));
  EXPECT_TRUE(CheckPointExists(c_, t));
  // The backup already holds the top node, so a rollback straight after the creation finds the
  // trunk row it needs.
  EXPECT_EQ(c_.scalar("SELECT COUNT(*) FROM [" + t + "_BU]").toInt(), 1);

  // The top node by kind: the instance editor's blanks Null, the model editor's empty texts.
  const db::Recordset n = c_.query("SELECT * FROM [" + t + "]");
  ASSERT_EQ(n.rowCount(), 1);
  EXPECT_EQ(n.value(0, "ParentNodeID").toInt(), 0);
  EXPECT_EQ(n.text(0, "Attribute"), instance() ? "Instance" : "DepositClass");
  EXPECT_EQ(n.text(0, "Frequency"), instance() ? "instance" : "model");
  EXPECT_EQ(n.text(0, "NodeValue"), "Big Hill");
  EXPECT_EQ(n.text(0, "KBElement"), "Big Hill");
  EXPECT_EQ(n.text(0, "EntBy"), "ab");
  EXPECT_EQ(n.text(0, "ResponsibleAuthority"), "Survey; Perth");
  EXPECT_EQ(n.text(0, "Ref"), made.RefGUID);
  EXPECT_EQ(n.text(0, "RefNum"), "0");
  // The top node alone is written with -1 here; a row from InsertNodeRow that sets no version gets
  // 2.
  EXPECT_EQ(n.value(0, "OntVerIn").toInt(), -1);
  EXPECT_EQ(n.value(0, "OntVerOut").toInt(), -1);
  EXPECT_EQ(n.isNull(0, "Comment"), instance());
  if (!instance()) {
    EXPECT_FALSE(n.isNull(0, "Comment"));
  }
  EXPECT_FALSE(n.text(0, "DateAdded").isEmpty());
  EXPECT_FALSE(c_.inTransaction());
}

TEST_P(CreateTrunkTest, AnExistingReferenceAndTheFieldsInTheirColumns) {
  const QString guid = "{11111111-2222-3333-4444-555555555555}";
  // The key is passed with blanks around it and must come back without them. The fifth field,
  // "Chile", goes to Country_Region for an instance and to DiscussionBoard for a model.
  const CreatedObject made = create({"O'Neil's Hill", "src 1", "Cu, Au", "a note", "Chile", "", "", ""}, std::nullopt, " " + guid + " ");
  EXPECT_EQ(made.RefGUID, guid);
  const db::Recordset i = c_.query("SELECT * FROM [" + index() + "] WHERE NodeID = ?", {made.NodeID});
  EXPECT_EQ(i.text(0, "Title"), "O'Neil's Hill");
  EXPECT_EQ(i.text(0, instance() ? "Source" : "SourceNum"), "src 1");
  EXPECT_EQ(i.text(0, "Commodities"), "Cu, Au");
  EXPECT_EQ(i.text(0, instance() ? "Country_Region" : "DiscussionBoard"), "Chile");
  EXPECT_EQ(c_.scalar("SELECT Comment FROM tbl_0000000003").toString(), "a note");
  // The cited reference is used as it stands; a copy of it would make this 3.
  EXPECT_EQ(c_.scalar("SELECT COUNT(*) FROM tbl_References").toInt(), 2);
  // Two objects of one name may stand side by side.
  EXPECT_EQ(create({"O'Neil's Hill", "", "", "", "", "", "", ""}, std::nullopt, guid).NodeID, 4);
}

TEST_P(CreateTrunkTest, AFailureAnywhereLeavesTheFileAsItWas) {
  const QStringList before = dump();
  // Authors alone is enough for a reference, as the first test shows, so the failures come from
  // the year or the title.
  ReferenceFields bad;
  bad.Authors = "Smith";
  struct Failure {
    const char* name;
    std::function<void()> run;
  };
  // The key is one character longer than the 38 of a braced GUID. The other two fail on a year of
  // 70000 and on a title of 256 characters.
  const Failure failures[] = {
      // The top node's Ref is refused after the reference and the index row were written.
      {"a reference key too long for the node row", [&] { create({"X", "", "", "", "", "", "", ""}, std::nullopt, QString(39, 'G')); }},
      {"a Year out of range", [&] {
         ReferenceFields r = bad;
         r.Year = "70000";
         create({"X", "", "", "", "", "", "", ""}, r);
       }},
      {"a title too long for the index row", [&] { create({QString(256, 'x'), "", "", "", "", "", "", ""}, bad); }},
  };
  for (const Failure& f : failures) {
    // Any exception will do; what counts is the state it leaves behind.
    EXPECT_ANY_THROW(f.run()) << f.name;
    // Has to come before dump(), which closes the connection and with it any open transaction.
    EXPECT_FALSE(c_.inTransaction()) << f.name;
    EXPECT_EQ(dump(), before) << f.name;
  }
  // No root row: nothing is written at all.
  c_.execute("UPDATE [" + index() + "] SET ParentNodeID = 5 WHERE ParentNodeID = 0");
  // Dumped after the root row, the one with parent 0, was moved away, so that change is not taken
  // for a trace of the failed creation.
  const QStringList rootless = dump();
  EXPECT_THROW(create({"X", "", "", "", "", "", "", ""}, bad), NoRootRowError);
  EXPECT_EQ(dump(), rootless);
  EXPECT_EQ(DatabaseInconsistencyText("Model"),
            "A database inconsistency has been detected.  A new \r\nModel can not be created at this time.  Please contact "
            "\r\nTarnwell for assistance.");
}

// The new table's name follows from the next index number, 3, so leftovers can already lie under
// it. Here they are a node table of another layout and a lone _In_BU table.
TEST_P(CreateTrunkTest, TablesLeftUnderTheNewNameAreReplaced) {
  c_.execute("CREATE TABLE tbl_0000000003 (NodeID INTEGER, Junk TEXT)");
  c_.execute("INSERT INTO tbl_0000000003 VALUES (7, 'old')");
  c_.execute("CREATE TABLE tbl_0000000003_In_BU (X INTEGER)");
  const CreatedObject made = create({"New", "", "", "", "", "", "", ""}, std::nullopt, "{11111111-2222-3333-4444-555555555555}");
  ASSERT_EQ(made.NodeID, 3);
  EXPECT_EQ(c_.columns("tbl_0000000003").size(), 16);
  // The old row, number 7, must be gone: only the new top node is left.
  EXPECT_EQ(c_.scalar("SELECT COUNT(*) FROM tbl_0000000003").toInt(), 1);
  EXPECT_EQ(c_.columns("tbl_0000000003_In_BU").size(), instance() ? 2 : 5);
}

// The same values are inserted under both rules. AsRecordset stores a blank EntBy as Null and a
// blank Ref as one space; AsStatement stores both as empty text.
TEST_P(CreateTrunkTest, NodeRowsKeepEachPathsBlankRuleAndMarkersComeAndGo) {
  const QString t = createObject();
  NodeRowValues v = singleRow("Host'Rock", "granite");
  const qint64 a = InsertNodeRow(c_, t, v, BlankRule::AsRecordset);
  const qint64 b = InsertNodeRow(c_, t, v, BlankRule::AsStatement);
  // Row a was inserted first and has the lower number, so it is record 0 and b is record 1.
  const db::Recordset rs = c_.query("SELECT * FROM [" + t + "] WHERE NodeID IN (?, ?) ORDER BY NodeID", {a, b});
  ASSERT_EQ(rs.rowCount(), 2);
  EXPECT_TRUE(rs.isNull(0, "EntBy"));
  EXPECT_EQ(rs.text(0, "Ref"), " ");
  EXPECT_TRUE(rs.isNull(0, "Comment"));
  EXPECT_TRUE(rs.isNull(0, "ResponsibleAuthority"));
  EXPECT_EQ(rs.text(1, "EntBy"), "");
  EXPECT_FALSE(rs.isNull(1, "EntBy"));
  EXPECT_EQ(rs.text(1, "Ref"), "");
  EXPECT_EQ(rs.text(1, "Attribute"), "Host'Rock");
  EXPECT_EQ(rs.value(1, "OntVerIn").toInt(), 2);

  // From here v is a referring row below a, while b has no row below it. The marker checks depend
  // on that difference.
  v.ParentNodeID = a;
  v.NodeType = "referring";
  InsertNodeRow(c_, t, v, BlankRule::AsRecordset);
  // Setting marks every row named, so b gets its " <--" without any referring row below it.
  UpdateReferringMarkers(c_, t, true, {a, b});
  EXPECT_EQ(c_.scalar("SELECT KBElement FROM [" + t + "] WHERE NodeID = ?", {b}).toString(), "Host'Rock - granite <--");
  // Clearing takes the marker from b but not from a, which still has a referring row below it.
  UpdateReferringMarkers(c_, t, false, {a, b});
  EXPECT_EQ(c_.scalar("SELECT KBElement FROM [" + t + "] WHERE NodeID = ?", {a}).toString(), "Host'Rock - granite <--");
  EXPECT_EQ(c_.scalar("SELECT KBElement FROM [" + t + "] WHERE NodeID = ?", {b}).toString(), "Host'Rock - granite");
  EXPECT_THROW(InsertNodeRow(c_, "tbl_Models", v, BlankRule::AsStatement), db::DbError);

  // The last number the counter gives is given; past it the row is refused and not written.
  c_.executeNative("UPDATE sqlite_sequence SET seq = ? WHERE name = ?", {kb::kHighestNodeID - 1, t});
  EXPECT_EQ(InsertNodeRow(c_, t, v, BlankRule::AsStatement), kb::kHighestNodeID);
  // Counted after the last row that fits, so the refused insert must leave this number unchanged.
  const qint64 rows = c_.scalar("SELECT COUNT(*) FROM [" + t + "]").toLongLong();
  EXPECT_THROW(InsertNodeRow(c_, t, v, BlankRule::AsRecordset), kb::RowNumbersExhausted);
  EXPECT_EQ(c_.scalar("SELECT COUNT(*) FROM [" + t + "]").toLongLong(), rows);
}

TEST_P(CreateTrunkTest, FindingNodesSearchesKBElementAndTheNamedColumnsTheTableHas) {
  const QString t = createObject();
  NodeRowValues v = singleRow("HostRock", "granite");
  const qint64 a = InsertNodeRow(c_, t, v, BlankRule::AsStatement);
  v = singleRow("HostRock", "granitic gneiss");
  v.Comment = "seen here";
  const qint64 b = InsertNodeRow(c_, t, v, BlankRule::AsStatement);
  // KBElement is searched even when no column is named. In the last case "%seen%" finds b by its
  // comment and "%granite" finds a, whose text ends in that word; b's text ends in "gneiss". Since
  // b was inserted later, it has the higher number and comes first.
  const struct {
    QStringList columns;
    QVariantList patterns;
    QVector<qint64> ids;
  } cases[] = {
      {{}, {"%granit%"}, {b, a}},                              // highest first
      {{}, {"%here%"}, {}},                                    // the comment is not searched unless named
      {{"comment"}, {"%here%"}, {b}},                          // named in any case
      {{"Nope", "KBELEMENT", "Comment"}, {"%seen%", "%granite"}, {b, a}},  // any pattern; unknown names passed over
  };
  for (const auto& k : cases)
    EXPECT_EQ(FindNodeIDs(c_, t, k.columns, k.patterns), k.ids) << k.columns.join(',').toStdString();
  EXPECT_THROW(FindNodeIDs(c_, "tbl_Models", {}, {"%"}), db::DbError);
}

TEST_P(CreateTrunkTest, ANodeTableIsMissingOnlyWhenTheFileSaysItHoldsNoSuchTable) {
  const QString t = "tbl_0000000002";
  // The table of First, which the builder wrote.
  EXPECT_FALSE(NodeTableMissing(c_, t));
  EXPECT_TRUE(NodeTableMissing(c_, "tbl_0000000099"));
  // The rows are still in the file and the view shows them under the old name, yet the answer must
  // be that the table is missing.
  c_.execute("ALTER TABLE [" + t + "] RENAME TO tbl_Moved");
  c_.execute("CREATE VIEW [" + t + "] AS SELECT * FROM tbl_Moved");
  EXPECT_TRUE(NodeTableMissing(c_, t));  // a view is no object's table
  c_.close();
  EXPECT_FALSE(NodeTableMissing(c_, t));  // cannot tell: taken as there
}

// The names returned here end each test's name, so a failure shows which kind it belongs to.
INSTANTIATE_TEST_SUITE_P(BothKinds, CreateTrunkTest, ::testing::Values(ObjectKind::Instance, ObjectKind::Model),
                         [](const auto& info) { return info.param == ObjectKind::Instance ? "Instance" : "Model"; });

}  // namespace
}  // namespace tq::editor

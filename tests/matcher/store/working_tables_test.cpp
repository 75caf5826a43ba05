/*
 * Exercises the tables a match run works on, one step at a time, against a small model and
 * instance. Each MatchTables test starts with the model's rows copied into tbl_QueriedObj and the
 * instance's into tbl_MatchedObj; the tests then edit some cells, run a step over the tables and
 * read single cells back by NodeID. The steps cover writing partners and match types, renaming
 * frequencies, resolving references, building tbl_Results and relinking its parents. The tests
 * also check that a step closes its transaction, and that one which throws leaves the tables as
 * they were.
 */
#include <gtest/gtest.h>

#include "match_fixture.h"
#include "kb/WorkingDatabase.h"
#include "matcher/store/Connections.h"
#include "matcher/store/ResultsTable.h"
#include "matcher/store/TableCopies.h"
#include "matcher/store/WorkingTables.h"

using namespace tq;
using namespace tq::store;

namespace {

class MatchTables : public test::MatchFixture {
 protected:
  void SetUp() override {
    // The base fixture comes first, because the fill takes its model and instance from there.
    MatchFixture::SetUp();
    FillMatchWorkingTables(model(), instance());
  }
  QVariant cell(const QString& table, qint64 nodeID, const QString& column) {
    // Table and column names cannot be bound as parameters, so they are spliced in between
    // brackets and just the node id is bound. There is no ORDER BY, so the answer means something
    // only where NodeID names a single row.
    return sys().scalar("SELECT [" + column + "] FROM [" + table + "] WHERE NodeID = ?", {nodeID});
  }
  int count(const QString& table) { return sys().scalar("SELECT COUNT(*) FROM [" + table + "]").toInt(); }
};

// Shared by the two tests of WriteMatchResults, so both read their pairs with the query in the
// model role.
const RunRoles kModelQuery{false, true, false};

}  // namespace

// The value starts two characters after the first hyphen, which skips the hyphen and the space
// that normally follows it. In "Ends with-xy" the hyphen is at index 9, so the value is what
// starts at 11, "y"; "Ends with-x" has nothing left there. Later hyphens belong to the value, as
// in "10-20 Mt", and a text without a hyphen comes back whole, trimmed.
TEST(CleanKBElement, ValuePart) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"Commodity - Gold", "Gold"},
      {" Host - 12 -->", "12"},
      {"Size - 10-20 Mt", "10-20 Mt"},
      {"Porphyry Cu", "Porphyry Cu"},
      {"Host <--", ""},  // the marker holds the first hyphen
      {"Mineral - Pyrite <--", "Pyrite"},
      {"Ends with-", ""},
      {"Ends with-x", ""},
      {"Ends with-xy", "y"},
      {"  spaced  ", "spaced"},
  };
  for (const auto& c : cases) EXPECT_EQ(CleanKBElementText(c.in), c.out) << c.in;
}

TEST_F(MatchTables, FillEmptiesTheSetAndDropsUserColumns) {
  // Row 99 stands for what an earlier run left behind; it must be gone after the next fill.
  sys().execute("INSERT INTO tbl_Results (NodeID) VALUES (99)");
  sys().execute("INSERT INTO tbl_AdditionalResults (MObjNodeID) VALUES (99)");
  // Two columns to drop stand side by side, which would expose a loop that skips a neighbour after
  // each drop. The prefix is compared with its case, so User_x is not taken for a user_ column and
  // stays.
  sys().execute("ALTER TABLE tbl_Results ADD COLUMN user_A VARCHAR(50)");
  sys().execute("ALTER TABLE tbl_Results ADD COLUMN user_B VARCHAR(50)");
  sys().execute("ALTER TABLE tbl_Results ADD COLUMN User_x VARCHAR(50)");
  FillMatchWorkingTables(model(), instance());
  EXPECT_EQ(count("tbl_Results"), 0);
  EXPECT_EQ(count("tbl_AdditionalResults"), 0);
  // SetUp has already filled these tables once, so 9 rows instead of 18 shows that the fill
  // empties them before it copies.
  EXPECT_EQ(count("tbl_QueriedObj"), 9);
  EXPECT_EQ(count("tbl_MatchedObj"), 9);
  QStringList names;
  for (const auto& c : sys().columns("tbl_Results")) names << c.name;
  // The comparison covers the order too: the standard columns come first, and the surviving extra
  // column stays at the end.
  EXPECT_EQ(names, kb::ResultsColumns() + QStringList{"User_x"});
}

// A run keeps the description files open and copies the objects' rows through those
// connections; the rows are the ones the copy through an attachment makes, and no file is
// opened a second time.
TEST_F(MatchTables, RowsCopiedThroughAKeptConnectionAsThroughAnAttachment) {
  // A row whose reference its file does not hold stays out either way.
  db::Connection(model().DBPath).execute("UPDATE [tbl_0000000002] SET Ref = '{0}' WHERE NodeID = 11");
  // The typeof columns compare how SQLite stored a value, since a number kept as text could
  // otherwise pass for the same number. Ordering by rowid makes the order of insertion part of the
  // comparison.
  const QString rows = "SELECT *, typeof(NodeID), typeof(RefURL), typeof(DateAdded) FROM [%1] ORDER BY rowid";
  const auto copies = [&] {
    FillMatchWorkingTables(model(), instance());
    return std::pair{sys().query(rows.arg("tbl_QueriedObj")).rows(), sys().query(rows.arg("tbl_MatchedObj")).rows()};
  };
  const auto attached = copies();
  // The model's row 11 now has a reference that leads nowhere, so 8 of its 9 rows arrive, while
  // the instance keeps all 9. Checking this first makes sure the later comparison covers the
  // left-out row.
  ASSERT_EQ(attached.first.size(), 8);
  ASSERT_EQ(attached.second.size(), 9);
  {
    // Connections asked for while this scope lives stay open until it ends, so the inner block
    // matters: the checks after it need the scope gone.
    SourceConnectionScope scope;
    SourceConnection(model().DBPath);
    SourceConnection(instance().DBPath);
    EXPECT_TRUE(OpenSourceConnection(model().DBPath));
    EXPECT_EQ(copies(), attached);
    // Still one connection after both tables were filled again, so the copy went through the kept
    // one instead of opening its own.
    EXPECT_EQ(db::openConnectionCount(model().DBPath), 1);
    EXPECT_EQ(db::openConnectionCount(instance().DBPath), 1);
  }
  // The end of the scope closed the file, and asking for an open connection does not open one.
  EXPECT_FALSE(OpenSourceConnection(model().DBPath));
  EXPECT_EQ(db::openConnectionCount(model().DBPath), 0);
}

// In an item the first id names a row of tbl_MatchedObj and the second a row of tbl_QueriedObj,
// with -1 for a side that has none. Each side gets its partner's data, so the checks read both
// tables.
TEST_F(MatchTables, PartnerWritingCases) {
  MatchItems items;
  items.Matched = {
      {2, "", "always", 2, "", "always", "partialMOAAKOAttexact"},  // both rows name the partner's attribute
      {-1, "", "", -1, "", "", "exact"},                          // nothing at all
      {-1, "", "", 10, "", "", "unmatched"},                      // one side only
  };
  items.Mismatched = {{9, "", "never", 11, "", "always", "It's \"odd\""}};
  // The first number is again the match row and the second the query row. The part "Ins" or "Mdl"
  // inside the type decides which of the two rows is marked.
  items.AlreadyMatched = {{5, 3, "alreadyMatchedIns_exact", false}, {7, 11, "alreadyMatchedMdl_freq", true}};
  // The doubled quotes are SQL escapes, so the stored comment is O'Neil's note. Its apostrophes
  // have to survive being copied into the partner's row.
  sys().execute("UPDATE tbl_QueriedObj SET Comment = 'O''Neil''s note' WHERE NodeID = 2");
  WriteMatchResults(items, kModelQuery, "tbl_MatchedObj", "tbl_QueriedObj", "tbl_AdditionalResults");
  EXPECT_FALSE(sys().inTransaction());

  // The tail "AKOAttexact" of the given type is replaced by the attribute of the partner, so
  // "partialMOAAKOAttexact" ends up as "partialMOA: Commodity" in both rows.
  EXPECT_EQ(cell("tbl_MatchedObj", 2, "Matchtype").toString(), "partialMOA: Commodity");
  EXPECT_EQ(cell("tbl_QueriedObj", 2, "Matchtype").toString(), "partialMOA: Commodity");
  EXPECT_EQ(cell("tbl_MatchedObj", 2, "QObjComment").toString(), "O'Neil's note");
  EXPECT_EQ(cell("tbl_QueriedObj", 10, "Matchtype").toString(), "unmatched");
  // With -1 on the match side the row still gets its type, but the partner's id stays Null instead
  // of becoming -1.
  EXPECT_TRUE(cell("tbl_QueriedObj", 10, "MObjNodeID").isNull());
  // Mismatched while the query takes the model role: the type unchanged, quotes kept.
  EXPECT_EQ(cell("tbl_QueriedObj", 11, "Matchtype").toString(), "It's \"odd\"");
  EXPECT_EQ(cell("tbl_MatchedObj", 9, "Matchtype").toString(), "It's \"odd\"");
  EXPECT_EQ(cell("tbl_MatchedObj", 9, "QObjComment").toString(), "It's veined");
  // Already-matched marks: "Ins" marks the match row (ins 5), "Mdl" the query row (mdl 11),
  // which the later mismatched item overwrites.
  EXPECT_EQ(cell("tbl_MatchedObj", 5, "Matchtype").toString(), "alreadyMatched");
  // The row itself carries the shortened "alreadyMatched", while this table keeps the full type
  // with its suffix, one row for each mark.
  EXPECT_EQ(test::dumpTable(sys(), "tbl_AdditionalResults"),
            QStringList({"MObjNodeID=5|QObjNodeID=3|MatchType=alreadyMatchedIns_exact",
                         "MObjNodeID=7|QObjNodeID=11|MatchType=alreadyMatchedMdl_freq"}));
  // Rows no item names keep a Null type.
  EXPECT_TRUE(cell("tbl_QueriedObj", 6, "Matchtype").isNull());
}

TEST_F(MatchTables, FailedWriteLeavesNothingHalfWritten) {
  MatchItems items;
  // The second pair's type is longer than the column allows: the write fails part way.
  items.Matched = {{2, "", "always", 2, "", "always", "exact"}, {3, "", "always", 3, "", "usually", QString(300, 'x')}};
  // This mark and the first pair are valid on their own, so whatever remains of them after the
  // failure would show a partial commit.
  items.AlreadyMatched = {{5, 3, "alreadyMatchedIns_exact", false}};
  EXPECT_THROW(WriteMatchResults(items, kModelQuery, "tbl_MatchedObj", "tbl_QueriedObj", "tbl_AdditionalResults"),
               db::DbError);
  EXPECT_FALSE(sys().inTransaction());
  // The checks cover the mark, both sides of the valid pair and the additional table, because all
  // of them have to be undone together.
  EXPECT_TRUE(cell("tbl_MatchedObj", 5, "Matchtype").isNull());
  EXPECT_TRUE(cell("tbl_MatchedObj", 2, "Matchtype").isNull());
  EXPECT_TRUE(cell("tbl_QueriedObj", 2, "MObjNodeID").isNull());
  EXPECT_EQ(count("tbl_AdditionalResults"), 0);
}

TEST_F(MatchTables, ReplaceFieldValueAndFrequencies) {
  sys().execute("UPDATE tbl_MatchedObj SET QueriedObjFreq = 'always' WHERE NodeID = 2");
  sys().execute("UPDATE tbl_MatchedObj SET QueriedObjFreq = 'never' WHERE NodeID = 3");
  sys().execute("UPDATE tbl_MatchedObj SET QueriedObjFreq = 'usually' WHERE NodeID = 4");
  // Replaces a value where the whole cell equals it. Row 2 changes, row 3 holds another value and
  // row 5, which is Null, stays Null.
  ReplaceFieldValue("tbl_MatchedObj", "QueriedObjFreq", "always", "present");
  EXPECT_EQ(cell("tbl_MatchedObj", 2, "QueriedObjFreq").toString(), "present");
  EXPECT_EQ(cell("tbl_MatchedObj", 3, "QueriedObjFreq").toString(), "never");
  EXPECT_TRUE(cell("tbl_MatchedObj", 5, "QueriedObjFreq").isNull());

  // A model-to-model run changes nothing; the instance side is renamed otherwise.
  ReplaceInstanceFrequencies({false, false, false}, "tbl_MatchedObj", "tbl_QueriedObj");
  EXPECT_EQ(cell("tbl_MatchedObj", 3, "QueriedObjFreq").toString(), "never");
  EXPECT_EQ(cell("tbl_QueriedObj", 2, "Frequency").toString(), "always");
  // For an instance "always" becomes "present" and "never" becomes "absent", while "usually" has
  // no counterpart and stays. The query's frequency is renamed in both places that hold it:
  // Frequency in its own table and QueriedObjFreq in its partners' rows.
  ReplaceInstanceFrequencies({true, false, true}, "tbl_MatchedObj", "tbl_QueriedObj");
  EXPECT_EQ(cell("tbl_MatchedObj", 3, "QueriedObjFreq").toString(), "absent");
  EXPECT_EQ(cell("tbl_MatchedObj", 4, "QueriedObjFreq").toString(), "usually");
  EXPECT_EQ(cell("tbl_QueriedObj", 2, "Frequency").toString(), "present");  // the model's rows, treated as the query
  EXPECT_FALSE(sys().inTransaction());
}

TEST_F(MatchTables, ReferringValues) {
  sys().execute("UPDATE tbl_MatchedObj SET QueriedObjValue = '4' WHERE NodeID = 6");        // a node id
  sys().execute("UPDATE tbl_QueriedObj SET MatchedObjValue = 'Zone 4' WHERE NodeID = 6");   // not a number
  sys().execute("UPDATE tbl_QueriedObj SET NodeValue = 'O''Hara''s zone' WHERE NodeID = 4");
  sys().execute("INSERT INTO tbl_QueriedObj (NodeID, ParentNodeID, NodeType, Attribute, MatchedObjValue) "
                "VALUES (20, 1, 'referring', 'Near', '77')");  // no such target
  // A partner value that is a node id is replaced by the NodeValue of that node in the other
  // table: '4' in match row 6 leads to query row 4 and becomes "O'Hara's zone". A text that is no
  // number, or an id without a row such as '77', is left as it is.
  ResolveReferringValues("tbl_MatchedObj", "tbl_QueriedObj");
  EXPECT_EQ(cell("tbl_MatchedObj", 6, "QueriedObjValue").toString(), "O'Hara's zone");
  EXPECT_EQ(cell("tbl_QueriedObj", 6, "MatchedObjValue").toString(), "Zone 4");
  EXPECT_EQ(cell("tbl_QueriedObj", 20, "MatchedObjValue").toString(), "77");
}

TEST_F(MatchTables, ResultsAttributesAndReferences) {
  // Hand-made partner rows: a partialMOA pair, a MOA pair, an exact pair, an unmatched row.
  MatchItems items;
  items.Matched = {{3, "", "always", 3, "", "usually", "partialMOAAKOAttexact"},
                   {2, "", "always", 2, "", "always", "AKOAttexactEQ"}};
  items.Mismatched = {{4, "", "always", 4, "", "always", "unmatched"}, {5, "", "always", 5, "", "usually", "freq"}};
  WriteMatchResults(items, {false, true, true}, "tbl_MatchedObj", "tbl_QueriedObj", "tbl_AdditionalResults");
  sys().execute("UPDATE tbl_MatchedObj SET Ref = NULL WHERE NodeID = 5");
  // In the results a query row keeps its NodeID and a match row gets the negative of its own, so
  // the pair of node 3 appears as rows 3 and -3. Positive rows are filled with the match partner's
  // fields (MAtt, MRef), negative ones with the query partner's (QAtt, QRef).
  BuildResultsTable("tbl_Results", "tbl_MatchedObj", "tbl_QueriedObj", sys());
  const auto r = [&](qint64 id, const QString& col) { return cell("tbl_Results", id, col); };
  EXPECT_EQ(r(-3, "MatchType").toString(), "maAKOca");
  EXPECT_EQ(r(-3, "QAtt").toString(), "HostRock");
  EXPECT_EQ(r(3, "MatchType").toString(), "maAKOca");
  EXPECT_EQ(r(3, "MAtt").toString(), "HostRockType");
  EXPECT_EQ(r(-2, "MatchType").toString(), "caAKOma");
  EXPECT_EQ(r(5, "MAtt").toString(), "Mineral");
  EXPECT_EQ(r(-5, "QAtt").toString(), "Mineral");
  // The partner's Null Ref is written as an empty text; unmatched and untyped rows get none.
  EXPECT_EQ(r(5, "MRef").toString(), "");
  // A Null also reads as "" through toString, so this second check is what tells an empty text
  // from a Null.
  EXPECT_FALSE(r(5, "MRef").isNull());
  EXPECT_EQ(r(4, "MNID").toLongLong(), -4);
  EXPECT_TRUE(r(4, "MRef").isNull());
  EXPECT_TRUE(r(-4, "QRef").isNull());
  EXPECT_TRUE(r(6, "MRef").isNull());
  EXPECT_FALSE(sys().inTransaction());
}

TEST_F(MatchTables, FailedBuildKeepsPreviousResults) {
  BuildResultsTable("tbl_Results", "tbl_MatchedObj", "tbl_QueriedObj", sys());
  const QStringList before = test::dumpTable(sys(), "tbl_Results");
  // Nine query rows and nine match rows. With an empty table the comparison at the end would prove
  // nothing.
  ASSERT_EQ(before.size(), 18);
  // The build needs this column, so it now fails. The previous results survive only if emptying
  // the table is undone together with the failed filling.
  sys().execute("ALTER TABLE tbl_MatchedObj DROP COLUMN QObjComment");
  EXPECT_THROW(BuildResultsTable("tbl_Results", "tbl_MatchedObj", "tbl_QueriedObj", sys()), db::DbError);
  EXPECT_FALSE(sys().inTransaction());
  EXPECT_EQ(test::dumpTable(sys(), "tbl_Results"), before);
}

TEST_F(MatchTables, RelinkBeyondSixteenBits) {
  // Node ids above 32767 on both sides.
  sys().execute("DELETE FROM tbl_Results");
  // The values follow the columns of the INSERT below: NodeID, ParentNodeID, QNID, QPNID, MNID,
  // MPNID. The first and third rows are the two trunks, and each names the other as its partner.
  const QList<QVariantList> rows = {
      {40001, 0, 40001, 0, -50001, QVariant()},     // query trunk paired with match trunk
      {40002, 40001, 40002, 40001, QVariant(), QVariant()},
      {-50001, 0, 40001, QVariant(), -50001, 0},    // match trunk
      {-50002, -50001, QVariant(), QVariant(), -50002, -50001},
  };
  for (const QVariantList& v : rows)
    sys().execute("INSERT INTO tbl_Results (NodeID, ParentNodeID, QNID, QPNID, MNID, MPNID) VALUES (?, ?, ?, ?, ?, ?)", v);
  // With true the tree hangs from the query's trunk: the parent of -50002 is the match trunk
  // -50001, whose partner is 40001, so 40001 becomes its parent. With false it hangs from the
  // match trunk, and 40002 moves from 40001 to -50001 in the same way.
  RelinkResultParents(true, "tbl_Results", sys());
  EXPECT_EQ(cell("tbl_Results", -50002, "ParentNodeID").toLongLong(), 40001);
  RelinkResultParents(false, "tbl_Results", sys());
  EXPECT_EQ(cell("tbl_Results", -50002, "ParentNodeID").toLongLong(), -50001);
  EXPECT_EQ(cell("tbl_Results", 40002, "ParentNodeID").toLongLong(), -50001);
  // Switching back must restore the first arrangement, with the query trunk at the top again under
  // parent 0.
  RelinkResultParents(true, "tbl_Results", sys());
  EXPECT_EQ(cell("tbl_Results", 40002, "ParentNodeID").toLongLong(), 40001);
  EXPECT_EQ(cell("tbl_Results", 40001, "ParentNodeID").toLongLong(), 0);
}

// A copy is named by a working table's exact name, case included, followed by at least one more
// character. The bare name is the shipped table itself, which must not count as a copy, because
// copies get dropped.
TEST(TableCopies, IsWorkingTableCopy) {
  for (const char* yes : {"tbl_Results2", "tbl_ResultsArchive", "tbl_QueriedObj12", "tbl_AdditionalResults3", "tbl_MatchedObjX"})
    EXPECT_TRUE(IsWorkingTableCopy(yes)) << yes;
  for (const char* no : {"tbl_Results", "TBL_RESULTS2", "tbl_Scores", "tbl_results2", "xtbl_Results2", ""})
    EXPECT_FALSE(IsWorkingTableCopy(no)) << no;
}

TEST_F(MatchTables, StructureCopies) {
  sys().execute("ALTER TABLE tbl_Results ADD COLUMN user_Note VARCHAR(80)");
  sys().execute("CREATE TABLE tbl_Counted (ID COUNTER, Name VARCHAR(20) NOT NULL, Flag BIT, Amount DOUBLE, Memo MEMO, At DATE)");
  // With false the user_ columns are left out of the copy; with true, as in the next call, they
  // are kept.
  CopyWorkingTableStructures(sys(), false, "tbl_QueriedObj7", "tbl_MatchedObj7", "tbl_Results7", "tbl_AdditionalResults7");
  CopyTableStructure(sys(), true, "tbl_ResultsFull", "tbl_Results");
  CopyTableStructure(sys(), false, "tbl_CountedCopy", "tbl_Counted");

  const auto describe = [&](const QString& t) {
    QStringList out;
    for (const auto& c : sys().columns(t))
      out << QString("%1 %2 %3 %4").arg(c.name, c.type).arg(c.size).arg(c.nullable ? "null" : "notnull");
    return out;
  };
  QStringList withoutUser = describe("tbl_Results");
  // user_Note was added last, so taking off the last entry leaves the columns expected in a copy
  // without user columns.
  withoutUser.removeLast();
  EXPECT_EQ(describe("tbl_Results7"), withoutUser);
  EXPECT_EQ(describe("tbl_ResultsFull"), describe("tbl_Results"));
  EXPECT_EQ(describe("tbl_QueriedObj7"), describe("tbl_QueriedObj"));
  EXPECT_EQ(describe("tbl_AdditionalResults7"), describe("tbl_AdditionalResults"));
  // Names, types, sizes and NOT NULL carry over, but a COUNTER arrives as a plain INTEGER, so the
  // copy does not number its rows. DATE is reported as DATETIME.
  EXPECT_EQ(describe("tbl_CountedCopy"), QStringList({"ID INTEGER 0 null", "Name VARCHAR 20 notnull", "Flag BIT 0 null",
                                                      "Amount DOUBLE 0 null", "Memo MEMO 0 null", "At DATETIME 0 null"}));
  // Neither indexes nor rows are copied: the source holds nine rows here and the copy none.
  EXPECT_TRUE(sys().indexes("tbl_QueriedObj7").isEmpty());
  EXPECT_EQ(sys().scalar("SELECT COUNT(*) FROM tbl_QueriedObj7").toInt(), 0);
  // A copy under an existing name is an error.
  EXPECT_THROW(CopyTableStructure(sys(), false, "tbl_Results7", "tbl_Results"), db::DbError);
  EXPECT_THROW(CopyTableStructure(sys(), false, "tbl_New", "tbl_Missing"), db::DbError);

  // Dropping leftovers takes the copies and leaves every shipped table.
  DropWorkingTableCopies();
  QStringList left = sys().tables();
  for (const char* t : {"tbl_QueriedObj7", "tbl_MatchedObj7", "tbl_Results7", "tbl_AdditionalResults7", "tbl_ResultsFull"}) {
    EXPECT_FALSE(left.contains(t)) << t;
  }
  // This one is a copy as well, but its name does not start with that of a working table, so the
  // dropping passes it by.
  EXPECT_TRUE(left.contains("tbl_CountedCopy"));
  // With no copies left a second call must change nothing.
  DropWorkingTableCopies();
  EXPECT_EQ(sys().tables(), left);
  EXPECT_TRUE(left.contains("tbl_Results") && left.contains("tbl_Scores") && left.contains("tbl_Left_SingleModel"));
}

/*
 * Checks how node rows and their references are copied from a knowledge base file into tables of
 * the system database, and how an object's trunk comment and reference are read. The three
 * functions treat failure differently: FillFocusTable leaves its target empty,
 * CopyNodeRowsWithRefURL throws and keeps the target's rows, and GetTrunkCommentAndRef leaves its
 * output arguments as they were. Tests alter a knowledge base over a connection of their own,
 * close it, call the function and read the outcome back through sys().
 */
#include <gtest/gtest.h>

#include "kb/ConnectionString.h"
#include "kb/KnowledgeBase.h"
#include "match_fixture.h"
#include "matcher/store/FocusTables.h"

using namespace tq;
using namespace tq::store;

namespace {

class FocusTables : public test::MatchFixture {
 protected:
  // The node ID is bound as a parameter, but a table name cannot be bound in SQL and is joined
  // into the text. A Null summary comes back as an empty string.
  QString summary(qint64 nodeID, const QString& table = "tbl_Left_SingleModel") {
    return sys().scalar("SELECT RefSummary FROM " + table + " WHERE NodeID = ?", {nodeID}).toString();
  }
  // Sorted by NodeID, so that comparisons with a literal list do not depend on the order in which
  // rows were inserted.
  QList<qint64> ids(const QString& table) {
    QList<qint64> out;
    const db::Recordset rs = sys().query("SELECT NodeID FROM [" + table + "] ORDER BY NodeID");
    for (const auto& row : rs.rows()) out << row[0].toLongLong();
    return out;
  }
};

}  // namespace

TEST_F(FocusTables, CopiesRowsWithReferenceSummaries) {
  FillFocusTable("tbl_0000000002", modelDB, "tbl_Left_SingleModel");
  // Rows whose reference is Null (8) or not in the file (9) are left out; inherited rows stay.
  EXPECT_EQ(ids("tbl_Left_SingleModel"), QList<qint64>({1, 2, 3, 4, 5, 6, 7, 10, 11}));
  // The summary has the form authors (year), "title". The parentheses stay even when there is no
  // year to put in them.
  EXPECT_EQ(summary(1), "System (), \"Not Applicable\"");
  EXPECT_EQ(summary(2), "Sillitoe, R.H. (2010), \"Porphyry copper systems\"");
  // A Null year adds nothing.
  EXPECT_EQ(summary(6), "Cox, D.P. (), \"Descriptive model of porphyry Cu\"");
  const db::Recordset rs = sys().query("SELECT * FROM tbl_Left_SingleModel WHERE NodeID = 3");
  EXPECT_EQ(rs.text(0, "KBElement"), "HostRock - Granodiorite");
  EXPECT_EQ(rs.text(0, "Comment"), "Typical host");
  EXPECT_EQ(rs.text(0, "DateAdded"), "2024-05-01 10:00:00");
  EXPECT_EQ(rs.value(0, "OntVerOut").toInt(), -1);

  // Another object on the same pane replaces the first.
  FillFocusTable("tbl_0000000002", instanceDB, "tbl_Left_SingleModel");
  EXPECT_EQ(ids("tbl_Left_SingleModel"), QList<qint64>({1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(summary(1), "System (), \"Not Applicable\"");
  EXPECT_EQ(summary(7), "Babcock, R.C. (1995), \"Geology of the Bingham Canyon deposit\"");
}

// The full summary would be 120 characters: 60 for the authors, 19 for the year, punctuation and
// "Porphyry ", 40 for the x's and 1 for the closing quote. The cut at 100 therefore keeps 21 x's
// and drops the quote.
TEST_F(FocusTables, LongReferenceIsCutTo100Characters) {
  db::Connection kb(kb::GetConnectionString(modelDB));
  kb.execute("UPDATE tbl_References SET Authors = ?, RefYear = 1987, Title = ? WHERE RefGUID = ?",
             {QString(60, 'A'), QString("Porphyry ") + QString(40, 'x'), test::kModelRef});
  kb.close();
  FillFocusTable("tbl_0000000002", modelDB, "tbl_Right_SingleModel");
  const QString s = summary(2, "tbl_Right_SingleModel");
  EXPECT_EQ(s.size(), 100);
  EXPECT_EQ(s, (QString(60, 'A') + " (1987), \"Porphyry " + QString(40, 'x') + "\"").left(100));
}

TEST_F(FocusTables, MissingSourceLeavesTheTableEmpty) {
  FillFocusTable("tbl_0000000002", modelDB, "tbl_Left_SingleModel");
  ASSERT_FALSE(ids("tbl_Left_SingleModel").isEmpty());
  // Three ways for the source to fail: no such file, no such table, and a name whose "]" would end
  // a bracket-quoted identifier early.
  for (const auto& [table, file] : QList<std::pair<QString, QString>>{
           {"tbl_0000000002", dir.file("missing.zyn")}, {"tbl_0000000099", modelDB}, {"tbl_0000000002]", modelDB}}) {
    // Refills the table before each failing call, so that an empty result comes from that call and
    // not from the one before.
    FillFocusTable("tbl_0000000002", modelDB, "tbl_Left_SingleModel");
    FillFocusTable(table, file, "tbl_Left_SingleModel");
    EXPECT_TRUE(ids("tbl_Left_SingleModel").isEmpty()) << table.toStdString();
    // A failed fill must not leave a transaction open on the system connection, which later work
    // shares.
    EXPECT_FALSE(sys().inTransaction());
  }
  // A knowledge base without tbl_References.
  db::Connection kb(kb::GetConnectionString(modelDB));
  // The node table itself is intact here; the fill also depends on tbl_References, from which the
  // summaries are made.
  kb.execute("DROP TABLE tbl_References");
  kb.close();
  FillFocusTable("tbl_0000000002", modelDB, "tbl_Left_SingleModel");
  EXPECT_TRUE(ids("tbl_Left_SingleModel").isEmpty());
}

TEST_F(FocusTables, CopyWithURLPassesErrorsAndKeepsTarget) {
  CopyNodeRowsWithRefURL("tbl_0000000002", instanceDB, "tbl_MatchedObj");
  EXPECT_EQ(ids("tbl_MatchedObj"), QList<qint64>({1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(sys().scalar("SELECT RefURL FROM tbl_MatchedObj WHERE NodeID = 2").toString(), "https://example.org/bingham");
  // Node 1 has a reference without a URL, and it arrives as Null, not as an empty string.
  // Matchtype is likewise left Null by the copy.
  EXPECT_TRUE(sys().scalar("SELECT RefURL FROM tbl_MatchedObj WHERE NodeID = 1").isNull());
  EXPECT_TRUE(sys().scalar("SELECT Matchtype FROM tbl_MatchedObj WHERE NodeID = 1").isNull());

  // Unlike FillFocusTable, this function reports failure to the caller. The third call names a
  // table that does exist but does not hold node rows.
  EXPECT_THROW(CopyNodeRowsWithRefURL("tbl_0000000002", dir.file("missing.zyn"), "tbl_MatchedObj"), db::DbError);
  EXPECT_THROW(CopyNodeRowsWithRefURL("tbl_0000000077", instanceDB, "tbl_MatchedObj"), db::DbError);
  EXPECT_THROW(CopyNodeRowsWithRefURL("tbl_References", instanceDB, "tbl_MatchedObj"), db::DbError);
  EXPECT_FALSE(sys().inTransaction());
  // The nine rows of the first copy survive all three failures, so the target must not be emptied
  // for good before the source has proved readable.
  EXPECT_EQ(ids("tbl_MatchedObj").size(), 9);
}

TEST_F(FocusTables, TrunkCommentAndReference) {
  // A User pane finds its file through its slot, which is why the call below can pass an empty
  // file name.
  PaneSlots(LeftMdlUser).DBPath = modelDB;
  // Both start with a marker text, so the checks prove that the call wrote to them.
  QString comment = "before", ref = "before";
  GetTrunkCommentAndRef(LeftMdlUser, "tbl_0000000002", "", comment, ref);
  EXPECT_EQ(comment, "Model comment");
  EXPECT_EQ(ref, kb::kVoidReferenceGUID);

  // The deposit's trunk has no comment; a Web pane reads the file it is given.
  PaneSlots(RightInsWeb).IsWeb = true;
  GetTrunkCommentAndRef(RightInsWeb, "tbl_0000000002", instanceDB, comment, ref);
  EXPECT_EQ(comment, "No Comment Entry");
  EXPECT_EQ(ref, kb::kVoidReferenceGUID);

  // No trunk row.
  db::Connection kb(kb::GetConnectionString(modelDB));
  // Changing the type of node 1 takes away the object's only trunk row. That is not an error: the
  // comment gets the usual placeholder, but the reference becomes empty instead of the void GUID.
  kb.execute("UPDATE tbl_0000000002 SET NodeType = 'single' WHERE NodeID = 1");
  kb.close();
  GetTrunkCommentAndRef(LeftMdlUser, "tbl_0000000002", "", comment, ref);
  EXPECT_EQ(comment, "No Comment Entry");
  EXPECT_EQ(ref, "");

  // Errors change nothing.
  comment = "kept";
  ref = "kept";
  // The failures are an unknown table, a missing file and pane 16, one past the last slot. None of
  // them may throw or touch the two strings.
  GetTrunkCommentAndRef(LeftMdlUser, "tbl_0000000055", "", comment, ref);
  GetTrunkCommentAndRef(RightInsWeb, "tbl_0000000002", dir.file("missing.zyn"), comment, ref);
  GetTrunkCommentAndRef(16, "tbl_0000000002", modelDB, comment, ref);
  EXPECT_EQ(comment, "kept");
  EXPECT_EQ(ref, "kept");
}

TEST_F(FocusTables, NulCharactersInRowsArriveWhole) {
  // A reference whose key, authors and title hold a NUL, and a node row pointing at it whose value
  // and comment hold one too.
  const QString nul(QChar(0));
  const QString ref = "{NUL" + nul + "REF}";
  const QString value = "Grano" + nul + "diorite";
  const QString comment = "Typical" + nul + "host";
  db::Connection kb(kb::GetConnectionString(modelDB));
  kb.execute("INSERT INTO tbl_References (RefGUID, Authors, RefYear, Title, URL) VALUES (?, ?, 1990, ?, ?)",
             {ref, "Smith" + nul + "Jones", "Copper" + nul + "deposits", "https://example.org/" + nul + "x"});
  // Node 3 now points at the new reference. Its key has to match across the NUL, so a key cut
  // short on either side would lose the summary and the URL.
  kb.execute("UPDATE tbl_0000000002 SET NodeValue = ?, Comment = ?, Ref = ? WHERE NodeID = 3", {value, comment, ref});
  kb.close();

  FillFocusTable("tbl_0000000002", modelDB, "tbl_Left_SingleModel");
  const db::Recordset rs = sys().query("SELECT NodeValue, Comment, Ref, RefSummary FROM tbl_Left_SingleModel WHERE NodeID = 3");
  ASSERT_EQ(rs.rowCount(), 1);
  EXPECT_EQ(rs.text(0, "NodeValue"), value);
  EXPECT_EQ(rs.text(0, "Comment"), comment);
  EXPECT_EQ(rs.text(0, "Ref"), ref);
  EXPECT_EQ(rs.text(0, "RefSummary"), "Smith" + nul + "Jones (1990), \"Copper" + nul + "deposits\"");

  // The second copy function is checked on the same data, as it delivers the reference's URL
  // instead of a summary.
  CopyNodeRowsWithRefURL("tbl_0000000002", modelDB, "tbl_MatchedObj");
  const db::Recordset copied = sys().query("SELECT NodeValue, Ref, RefURL FROM tbl_MatchedObj WHERE NodeID = 3");
  ASSERT_EQ(copied.rowCount(), 1);
  EXPECT_EQ(copied.text(0, "NodeValue"), value);
  EXPECT_EQ(copied.text(0, "Ref"), ref);
  EXPECT_EQ(copied.text(0, "RefURL"), "https://example.org/" + nul + "x");
}

// From the comment terms of one match object to the working tables and the two-sided results,
// for a model query against a deposit and for the deposit as query against the model.
#include <gtest/gtest.h>

#include "../store/match_fixture.h"
#include "kb/WorkingDatabase.h"
#include "kb/ConnectionString.h"
#include "matcher/matching/CommentParser.h"
#include "matcher/matching/MatchObjectList.h"
#include "matcher/store/ResultsTable.h"
#include "matcher/store/TableCopies.h"

using namespace tq;
using namespace tq::matching;

namespace {

class MatchResults : public test::MatchFixture {
 protected:
  // Parses the comment lines and prepares the tables of the set.
  void prepare(const store::ObjectSource& query, const store::ObjectSource& match, const store::RunRoles& roles,
               const store::MatchTableSet& set = store::MatchTableSet::Plain()) {
    CommentLines().setLines(test::commentLines());
    ResetResultItems();
    ParseCommentLines();
    store::PrepareMatchResultTables(set, query, match, ResultItems(), roles);
  }
  QStringList rows(const QString& table, const QString& orderBy = "NodeID") { return test::dumpTable(sys(), table, orderBy); }
  // One column of the row with the given NodeID.
  QVariant cell(const QString& table, qint64 nodeID, const QString& column) {
    return sys().scalar("SELECT [" + column + "] FROM [" + table + "] WHERE NodeID = ?", {nodeID});
  }
};

const store::RunRoles kModelQuery{/*QObjIsIns*/ false, /*MObjIsIns*/ true, /*QObjAsIns*/ false};
const store::RunRoles kInstanceQuery{/*QObjIsIns*/ true, /*MObjIsIns*/ false, /*QObjAsIns*/ true};

}  // namespace

TEST_F(MatchResults, ModelQueryAgainstDeposit) {
  prepare(model(), instance(), kModelQuery);
  test::expectGolden(rows("tbl_QueriedObj"), "model_query_QueriedObj.txt");
  test::expectGolden(rows("tbl_MatchedObj"), "model_query_MatchedObj.txt");
  test::expectGolden(rows("tbl_AdditionalResults", "rowid"), "model_query_AdditionalResults.txt");
  test::expectGolden(rows("tbl_Results"), "model_query_Results.txt");

  // Rows whose reference is Null or missing from the file are not copied.
  EXPECT_FALSE(cell("tbl_QueriedObj", 8, "NodeID").isValid());
  EXPECT_FALSE(cell("tbl_QueriedObj", 9, "NodeID").isValid());
  // KBElements are cut to their values, referring markers removed.
  EXPECT_EQ(cell("tbl_QueriedObj", 2, "KBElement").toString(), "Copper");
  EXPECT_EQ(cell("tbl_MatchedObj", 6, "KBElement").toString(), "4");
  // The match objects are instances: their frequency words read present/absent.
  EXPECT_EQ(cell("tbl_QueriedObj", 2, "MatchedObjFreq").toString(), "present");
  EXPECT_EQ(cell("tbl_QueriedObj", 11, "MatchedObjFreq").toString(), "absent");
  EXPECT_EQ(cell("tbl_QueriedObj", 2, "Frequency").toString(), "always");
  // An attribute pair: each row names its partner's attribute; in the results both rows are caAKOma.
  EXPECT_EQ(cell("tbl_QueriedObj", 3, "Matchtype").toString(), "MOA: HostRockType");
  EXPECT_EQ(cell("tbl_MatchedObj", 3, "Matchtype").toString(), "MOA: HostRock");
  EXPECT_EQ(cell("tbl_Results", 3, "MatchType").toString(), "caAKOma");
  EXPECT_EQ(cell("tbl_Results", 3, "MAtt").toString(), "HostRockType");
  EXPECT_EQ(cell("tbl_Results", -3, "MatchType").toString(), "caAKOma");
  EXPECT_EQ(cell("tbl_Results", -3, "QAtt").toString(), "HostRock");
  // While the query takes the model role, a mismatched item keeps the rule program's type.
  EXPECT_EQ(cell("tbl_Results", 11, "MatchType").toString(), "partialMOAAKOAttfreq");
  // Referring pair: the partner value is the target's value.
  EXPECT_EQ(cell("tbl_Results", 6, "MValue").toString(), "Potassic zone");
  EXPECT_EQ(cell("tbl_Results", -6, "QValue").toString(), "Potassic zone");
  // Composite model node: only its own row is marked.
  EXPECT_EQ(cell("tbl_Results", 4, "MatchType").toString(), "exactComp");
  EXPECT_TRUE(cell("tbl_Results", 4, "MNID").isNull());
  EXPECT_TRUE(cell("tbl_Results", -4, "MatchType").isNull());
  // The inherited model row of an already-matched pair carries the mark.
  EXPECT_EQ(cell("tbl_Results", 7, "MatchType").toString(), "alreadyMatched");
  // The mark on the deposit's member row was overwritten by its pairing.
  EXPECT_EQ(cell("tbl_Results", -5, "MatchType").toString(), "exact");
  // Partner references: paired rows get the partner's RefGUID.
  EXPECT_EQ(cell("tbl_Results", 2, "MRef").toString(), test::kInstanceRef);
  EXPECT_EQ(cell("tbl_Results", -2, "QRef").toString(), test::kModelRef);
  EXPECT_TRUE(cell("tbl_Results", 10, "MRef").isNull());  // unmatched
}

TEST_F(MatchResults, DepositQueryAgainstModel) {
  prepare(instance(), model(), kInstanceQuery);
  test::expectGolden(rows("tbl_QueriedObj"), "instance_query_QueriedObj.txt");
  test::expectGolden(rows("tbl_MatchedObj"), "instance_query_MatchedObj.txt");
  test::expectGolden(rows("tbl_AdditionalResults", "rowid"), "instance_query_AdditionalResults.txt");
  test::expectGolden(rows("tbl_Results"), "instance_query_Results.txt");

  // The roles swap: the deposit's rows are the query rows.
  EXPECT_EQ(cell("tbl_Results", 7, "Attribute").toString(), "Country");
  EXPECT_EQ(cell("tbl_Results", 7, "MatchType").toString(), "mismatchExtra");
  EXPECT_EQ(cell("tbl_Results", -10, "MatchType").toString(), "unmatched");
  // Now the query is the instance: its frequencies and its partner words in the model's rows.
  EXPECT_EQ(cell("tbl_QueriedObj", 9, "Frequency").toString(), "absent");
  EXPECT_EQ(cell("tbl_MatchedObj", 11, "QueriedObjFreq").toString(), "absent");
  EXPECT_EQ(cell("tbl_MatchedObj", 11, "Frequency").toString(), "always");
  // A mismatched item with the query in the instance role is rewritten: maAKOca on both rows.
  EXPECT_EQ(cell("tbl_Results", 9, "MatchType").toString(), "maAKOca");
  EXPECT_EQ(cell("tbl_Results", 9, "MAtt").toString(), "Texture");
  EXPECT_EQ(cell("tbl_Results", -11, "MatchType").toString(), "maAKOca");
  EXPECT_EQ(cell("tbl_Results", -11, "QAtt").toString(), "StructureTexture");
  // "alreadyMatchedMdl_" marks the query row: the deposit's inherited row 8.
  EXPECT_EQ(cell("tbl_Results", 8, "MatchType").toString(), "alreadyMatched");
  EXPECT_EQ(sys().scalar("SELECT COUNT(*) FROM tbl_AdditionalResults WHERE MObjNodeID = 7 AND QObjNodeID = 8").toInt(), 1);
}

TEST_F(MatchResults, RelinkShowsEitherSide) {
  prepare(model(), instance(), kModelQuery);
  const auto parent = [&](qint64 id) { return cell("tbl_Results", id, "ParentNodeID").toLongLong(); };
  // Query on the left: the deposit's nodes hang under the query row of their paired parent.
  store::RelinkResultParents(true, "tbl_Results", sys());
  EXPECT_EQ(parent(-2), 1);
  EXPECT_EQ(parent(-4), 1);
  EXPECT_EQ(parent(-5), -4);  // its parent is not paired
  EXPECT_EQ(parent(2), 1);
  EXPECT_EQ(parent(5), 4);
  const QStringList left = rows("tbl_Results");
  // Match object on the left: the model's nodes hang under the deposit's trunk row.
  store::RelinkResultParents(false, "tbl_Results", sys());
  EXPECT_EQ(parent(2), -1);
  EXPECT_EQ(parent(11), -1);
  EXPECT_EQ(parent(5), 4);
  EXPECT_EQ(parent(-2), -1);
  EXPECT_EQ(parent(-5), -4);
  EXPECT_EQ(parent(1), 0);
  EXPECT_EQ(parent(-1), 0);
  store::RelinkResultParents(true, "tbl_Results", sys());
  EXPECT_EQ(rows("tbl_Results"), left);
  EXPECT_FALSE(sys().inTransaction());
}

TEST_F(MatchResults, NumberedTablesHoldTheSameResult) {
  prepare(model(), instance(), kModelQuery);
  const QStringList plain = rows("tbl_Results");
  store::CopyWorkingTableStructures(sys(), false, "tbl_QueriedObj2", "tbl_MatchedObj2", "tbl_Results2",
                                    "tbl_AdditionalResults2");
  sys().execute("DELETE FROM tbl_Results");
  prepare(model(), instance(), kModelQuery, store::MatchTableSet::Numbered(2));
  EXPECT_EQ(rows("tbl_Results2"), plain);
  // The plain tables are not touched by a numbered preparation.
  EXPECT_EQ(sys().scalar("SELECT COUNT(*) FROM tbl_Results").toInt(), 0);
  store::DropWorkingTableCopies();
  EXPECT_FALSE(sys().tableExists("tbl_Results2"));
  EXPECT_TRUE(sys().tableExists("tbl_Results"));
}

TEST_F(MatchResults, FailedPreparationLeavesTablesEmpty) {
  prepare(model(), instance(), kModelQuery);
  ASSERT_GT(sys().scalar("SELECT COUNT(*) FROM tbl_Results").toInt(), 0);
  // The match object's file has gone since the run.
  EXPECT_THROW(prepare(model(), {dir.file("gone.zyn"), "tbl_0000000002"}, kModelQuery), db::DbError);
  EXPECT_FALSE(sys().inTransaction());
  for (const char* t : {"tbl_QueriedObj", "tbl_MatchedObj", "tbl_Results", "tbl_AdditionalResults"})
    EXPECT_EQ(sys().scalar(QString("SELECT COUNT(*) FROM ") + t).toInt(), 0) << t;
  // A source table name that is not a node table never reaches a statement.
  EXPECT_THROW(prepare(model(), {instanceDB, "tbl_0000000002] ; DROP TABLE tbl_Scores"}, kModelQuery), db::DbError);
  EXPECT_TRUE(sys().tableExists("tbl_Scores"));
}

TEST_F(MatchResults, ScoresTableHoldsTheRanking) {
  ClearMatchObjectList();
  const QList<std::tuple<QString, double, double, double>> objects = {
      {"Butte", 40, 12, 3}, {"O'Brien's Hill", 10, 4, 9}, {"Chuquicamata", 10, 5, 8}, {"Far", 70, 30, 0}};
  for (const auto& [title, raw, pen, rew] : objects) {
    AddMatchObject(store::RightInsUser, GetMatchObjectCount() + 2, title);
    SetMatchObjectResult(GetMatchObjectCount() - 1, GetMatchObjectCount() + 1, raw);
    MatchObjectAt(GetMatchObjectCount() - 1).Penalties = pen;
    MatchObjectAt(GetMatchObjectCount() - 1).Rewards = rew;
  }
  SortMatchObjects();
  CurrentRun().PerfectScore = -30;
  CurrentRun().WorstScore = 50;
  ComputeMatchPercentages();
  sys().execute("INSERT INTO tbl_Scores (MatchObject, Rank) VALUES ('old run', 1)");
  WriteScoresTable();
  const QStringList expected = {
      "MatchObject=Chuquicamata|OverallScore=60|Rank=1|Penalties=5|Rewards=8",
      "MatchObject=O'Brien's Hill|OverallScore=60|Rank=2|Penalties=4|Rewards=9",
      "MatchObject=Butte|OverallScore=30|Rank=3|Penalties=12|Rewards=3",
      "MatchObject=Far|OverallScore=0|Rank=4|Penalties=30|Rewards=0",
  };
  EXPECT_EQ(rows("tbl_Scores", "Rank"), expected);
  EXPECT_FALSE(sys().inTransaction());
}

// A ranking that cannot be written leaves the previous one in place.
TEST_F(MatchResults, AFailedScoresWriteKeepsThePreviousRanking) {
  ClearMatchObjectList();
  AddMatchObject(store::RightInsUser, 2, "Butte");
  AddMatchObject(store::RightInsUser, 3, QString("T").repeated(256));  // longer than the column holds
  sys().execute("INSERT INTO tbl_Scores (MatchObject, Rank) VALUES ('old run', 1)");
  EXPECT_THROW(WriteScoresTable(), db::DbError);
  EXPECT_EQ(rows("tbl_Scores", "Rank"),
            QStringList{"MatchObject=old run|OverallScore=<null>|Rank=1|Penalties=<null>|Rewards=<null>"});
  EXPECT_FALSE(sys().inTransaction());
}

TEST_F(MatchResults, ShippedWorkingDatabaseHasTheLayouts) {
  const QString shipped = test::appDir() + "/DB/TQ_sys.zyn";
  if (!QFile::exists(shipped)) GTEST_SKIP() << "no shipped working database in this build";
  sys().close();
  const QString copy = dir.file("TQ_sys.zyn");
  ASSERT_TRUE(QFile::copy(shipped, copy));
  sys().open(kb::GetConnectionString(copy));
  for (const QString& t : kb::FocusTableNames() + QStringList{"tbl_QueriedObj", "tbl_MatchedObj", "tbl_Results",
                                                                 "tbl_AdditionalResults", "tbl_Scores"}) {
    db::Connection mine;
    QStringList shippedColumns, ourColumns;
    const auto describe = [](const db::ColumnInfo& c) {
      return QString("%1 %2(%3)%4").arg(c.name, c.type).arg(c.size).arg(c.nullable ? "" : " NOT NULL");
    };
    for (const auto& c : sys().columns(t)) shippedColumns << describe(c);
    const QString scratch = dir.file("layout_" + t + ".zyn");
    db::createDatabaseFile(scratch);
    mine.open(scratch);
    kb::CreateWorkingTables(mine);
    for (const auto& c : mine.columns(t)) ourColumns << describe(c);
    EXPECT_EQ(shippedColumns, ourColumns) << t.toStdString();
    EXPECT_EQ(sys().indexes(t), mine.indexes(t)) << t.toStdString();
  }
  prepare(model(), instance(), kModelQuery);
  test::expectGolden(rows("tbl_Results"), "model_query_Results.txt");
  test::expectGolden(rows("tbl_QueriedObj"), "model_query_QueriedObj.txt");
}

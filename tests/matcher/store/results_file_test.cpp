/*
 * Tests saving a match run to a results file, reading it back and upgrading a file of the previous
 * layout. The fixture fills the working tables through PrepareMatchResultTables, toSave() supplies
 * titles, scores, roles and the two source files, and SaveResultsDatabase puts these together in
 * one file. The tests then open that file and compare its tables with the working ones as text.
 * Where a file must stay untouched, its hash is taken before and after. The upgrade tests alter a
 * freshly saved file by hand and expect its results to be recomputed from the node tables stored
 * in it.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>

#include "kb/WorkingDatabase.h"
#include "kb/ConnectionString.h"
#include "kb/Identify.h"
#include "kb/KnowledgeBase.h"
#include "match_fixture.h"
#include "matcher/store/Identify.h"
#include "matcher/store/ResultsFile.h"
#include "matcher/store/ResultsTable.h"

using namespace tq;
using namespace tq::store;

namespace {

// A file that cannot be opened gives an empty hash, so two missing files would compare as equal.
// The tests take the first hash of a file that exists, and its later disappearance then counts as
// a change.
QByteArray fileHash(const QString& p) {
  QFile f(p);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
}

class ResultsFile : public test::MatchFixture {
 protected:
  void SetUp() override {
    // Must come first: it creates the working tables and the two knowledge bases that the rest of
    // this method reads and fills.
    MatchFixture::SetUp();
    MatchItems items;
    items.Matched = {{1, "", "instance", 1, "", "model", "exact"},
                     {2, "", "always", 2, "", "always", "exact"},
                     {3, "", "always", 3, "", "usually", "AKOAttexact"},
                     {6, "", "always", 6, "", "sometimes", "referringexact"}};
    // The value -1 stands for the missing side: node 10 of the model has no partner in the
    // deposit, and node 7 of the deposit has none in the model.
    items.Mismatched = {{-1, "", "", 10, "", "", "unmatched"}, {7, "", "", -1, "", "", "mismatchExtra"}};
    items.AlreadyMatched = {{8, 7, "alreadyMatchedMdl_exact", true}};
    // The model is passed first, as the query, and the deposit second, as the match object.
    // toSave() has to name the source files in the same roles.
    PrepareMatchResultTables(MatchTableSet::Plain(), model(), instance(), items, kRoles);
    // A user_ column is not part of the standard layout, so it shows whether saving carries over
    // columns that were added later.
    sys().execute("ALTER TABLE tbl_Results ADD COLUMN user_Note VARCHAR(255)");
    sys().execute("UPDATE tbl_Results SET user_Note = 'checked' WHERE NodeID = 2");
  }
  ResultsToSave toSave() const {
    ResultsToSave r;
    r.MatchTitle = "Bingham Canyon";
    // The apostrophe checks that titles get into the file without breaking the SQL.
    r.QueryTitle = "Porphyry Cu (O'Brien's)";
    r.OverallScore = 72.5;
    r.Penalties = 6;
    r.Rewards = 11;
    r.Roles = kRoles;
    r.MatchSourceDB = instanceDB;
    r.QuerySourceDB = modelDB;
    return r;
  }
  QStringList tableRows(db::Connection& c, const QString& t) {
    // NodeID order makes the comparison independent of how the rows were stored. The additional
    // results are read by rowid, so for them the order of the rows is compared too.
    return test::dumpTable(c, t, t == "tbl_AdditionalResults" ? "rowid" : "NodeID");
  }
  // With these flags the saved contents mark the match object as an instance (MObjAsIns and
  // MObjIsIns are -1) and the query as none (both 0).
  static constexpr RunRoles kRoles{false, true, false};
};

const QStringList kResultTables = {"tbl_QueriedObj", "tbl_MatchedObj", "tbl_Results", "tbl_AdditionalResults"};

}  // namespace

TEST_F(ResultsFile, SavedFileHoldsTheTablesAndReopensTheSame) {
  const QString path = dir.file("saved/Porphyry Cu Against Bingham.tqr");
  QDir().mkpath(dir.file("saved"));
  ASSERT_TRUE(SaveResultsDatabase(path, "tbl_Contents", "tbl_VersionDetails", toSave()));
  EXPECT_TRUE(script.messages().isEmpty());
  // Hidden files are listed as well, because the partial file a save could leave behind has a name
  // that begins with a dot.
  EXPECT_EQ(QDir(dir.file("saved")).entryList(QDir::Files | QDir::Hidden), QStringList({"Porphyry Cu Against Bingham.tqr"}));

  kb::DatabaseIdentity id;
  ASSERT_TRUE(kb::IdentifyDatabase(path, id));
  EXPECT_EQ(id.DataDomain, "TQ");
  EXPECT_EQ(id.VersionID, 4);
  EXPECT_EQ(id.DBType, 6);
  EXPECT_EQ(id.IndexTableName, "tbl_none");

  db::Connection file(kb::GetConnectionString(path));
  EXPECT_EQ(file.tables(), QStringList({"tbl_AdditionalResults", "tbl_Contents", "tbl_MatchedObj", "tbl_QueriedObj",
                                        "tbl_References", "tbl_Results", "tbl_VersionDetails"}));
  for (const QString& t : kResultTables) {
    EXPECT_EQ(tableRows(file, t), tableRows(sys(), t)) << t.toStdString();
    // Equal rows do not prove an equal layout, so name, type and size of the columns are compared
    // in order.
    QStringList a, b;
    for (const auto& c : file.columns(t)) a << c.name + " " + c.type + QString::number(c.size);
    for (const auto& c : sys().columns(t)) b << c.name + " " + c.type + QString::number(c.size);
    EXPECT_EQ(a, b) << t.toStdString();
  }
  EXPECT_EQ(file.scalar("SELECT user_Note FROM tbl_Results WHERE NodeID = 2").toString(), "checked");
  EXPECT_EQ(test::dumpTable(file, "tbl_VersionDetails"),
            QStringList({"DetailKey=DataDomain|DetailValueType=0|DetailValueString=TQ|DetailValueLong=<null>|DetailComment=",
                         "DetailKey=VersionID|DetailValueType=1|DetailValueString=<null>|DetailValueLong=4|DetailComment=DB "
                         "Version ID - increments every time the format or layout of the DB changes",
                         "DetailKey=IndexTableName|DetailValueType=0|DetailValueString=tbl_none|DetailValueLong=<null>|"
                         "DetailComment=Name of the Index Table in this DB (tbl_none = n/a)",
                         "DetailKey=DBType|DetailValueType=1|DetailValueString=<null>|DetailValueLong=6|DetailComment="}));
  EXPECT_EQ(test::dumpTable(file, "tbl_Contents"),
            QStringList({"MatchObj=Bingham Canyon|QueryObj=Porphyry Cu (O'Brien's)|MObjAsIns=-1|QObjAsIns=0|MObjIsIns=-1|"
                         "QObjIsIns=0|OverallScore=72.5|Penalties=6|Rewards=11"}));
  // References: all of the match object's file, then the query's that it lacks.
  EXPECT_EQ(test::dumpTable(file, "tbl_References", "RefGUID").size(), 4);
  // The deposit's file gives the void, instance and shared references, and the model's file adds
  // its own. The shared one is in both files and must appear once: 3 + 1 = 4.
  EXPECT_EQ(file.scalar("SELECT COUNT(*) FROM tbl_References WHERE RefGUID IN (?, ?, ?, ?)",
                        {kb::kVoidReferenceGUID, test::kModelRef, test::kInstanceRef, test::kSharedRef}).toInt(), 4);
  file.close();

  ResultsContents contents;
  ASSERT_TRUE(ReadResultsContents(path, contents));
  EXPECT_EQ(contents.QueryObj, "Porphyry Cu (O'Brien's)");
  // Stored as -1 in the table, which has to read back as true.
  EXPECT_TRUE(contents.MObjIsIns);
  EXPECT_FALSE(contents.QObjAsIns);
  // 72.5 has an exact binary form, so comparing without a tolerance is sound.
  EXPECT_EQ(contents.OverallScore, 72.5);
}

TEST_F(ResultsFile, ReferencesOfOneKnowledgeBaseAndOfAnEmptyOne) {
  // Query and match object from the same file: the second copy adds nothing.
  const QString same = dir.file("same.tqr");
  ResultsToSave r = toSave();
  r.QuerySourceDB = instanceDB;
  ASSERT_TRUE(SaveResultsDatabase(same, "tbl_Contents", "tbl_VersionDetails", r));
  db::Connection a(kb::GetConnectionString(same));
  // The void, instance and shared references; copying the same file twice without a check on
  // RefGUID would give six.
  EXPECT_EQ(a.scalar("SELECT COUNT(*) FROM tbl_References").toInt(), 3);
  a.close();

  // A match object's file without references: all of the query's are copied.
  db::Connection kb(kb::GetConnectionString(instanceDB));
  kb.execute("DELETE FROM tbl_References");
  kb.close();
  const QString empty = dir.file("empty.tqr");
  ASSERT_TRUE(SaveResultsDatabase(empty, "tbl_Contents", "tbl_VersionDetails", toSave()));
  // The local connection called kb does not get in the way: the name before :: is looked up among
  // namespaces and types only, so this still finds the namespace.
  db::Connection b(kb::GetConnectionString(empty));
  // Now the void, model and shared references, all from the query's file.
  EXPECT_EQ(b.scalar("SELECT COUNT(*) FROM tbl_References").toInt(), 3);
  EXPECT_EQ(b.scalar("SELECT Title FROM tbl_References WHERE RefGUID = ?", {test::kModelRef}).toString(),
            "Porphyry copper systems");
}

TEST_F(ResultsFile, ModelAgainstModelsStoresRoles) {
  const QString path = dir.file("mm.tqr");
  ResultsToSave r = toSave();
  // Neither object is an instance in this run, so the four flags below must be 0 rather than -1.
  r.Roles = {false, false, false};
  ASSERT_TRUE(SaveResultsDatabase(path, "tbl_Contents", "tbl_VersionDetails", r));
  db::Connection c(kb::GetConnectionString(path));
  const db::Recordset rs = c.query("SELECT MObjAsIns, QObjAsIns, MObjIsIns, QObjIsIns FROM tbl_Contents");
  for (int f = 0; f < 4; ++f) EXPECT_EQ(rs.value(0, f).toInt(), 0);
}

TEST_F(ResultsFile, OverwriteReplacesOnlyWithACompleteFile) {
  const QString path = dir.file("over.tqr");
  QFile old(path);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  // The old content is not a database at all, so the save must replace the file rather than open
  // it and write into it.
  old.write("an older file");
  old.close();
  ASSERT_TRUE(SaveResultsDatabase(path, "tbl_Contents", "tbl_VersionDetails", toSave()));
  kb::DatabaseIdentity id;
  EXPECT_TRUE(kb::IdentifyDatabase(path, id));

  // A save that fails part way (the query's knowledge base has gone) leaves the old file whole.
  const QByteArray before = fileHash(path);
  ResultsToSave broken = toSave();
  // The match object's file is still there; the query's references are what cannot be read.
  broken.QuerySourceDB = dir.file("gone.zyn");
  EXPECT_THROW(SaveResultsDatabase(path, "tbl_Contents", "tbl_VersionDetails", broken), db::DbError);
  // An equal hash means the new content never reached the final name before it was complete.
  EXPECT_EQ(fileHash(path), before);
  EXPECT_FALSE(QFile::exists(dir.file(".over.tqr.partial")));
  EXPECT_FALSE(sys().inTransaction());
}

TEST_F(ResultsFile, RefusesSystemFilesAndOpenKnowledgeBases) {
  // Entering the path in a pane slot is what makes the knowledge base count as open; TearDown
  // clears the slots again.
  PaneSlots(LeftMdlUser).DBPath = modelDB;
  db::Connection id(kb::GetConnectionString(paths().SysDBPath));
  id.execute(kb::GetVersionDetailsTableDDL());
  id.execute(kb::GetVersionNumberRowSQL("VersionID", 4, ""));
  id.execute(kb::GetVersionTextRowSQL("IndexTableName", "tbl_none", ""));
  id.execute(kb::GetVersionNumberRowSQL("DBType", 4, ""));
  id.close();
  // Taken after the version rows are written and their connection is closed, since those changes
  // would otherwise look like the work of a refused save.
  const QByteArray model = fileHash(modelDB), working = fileHash(paths().SysDBPath);
  EXPECT_FALSE(SaveResultsDatabase(modelDB, "tbl_Contents", "tbl_VersionDetails", toSave()));
  EXPECT_FALSE(SaveResultsDatabase(paths().SysDBPath, "tbl_Contents", "tbl_VersionDetails", toSave()));
  // The fixture never creates this file, so the refusal goes by the path alone, and the last check
  // makes sure that no file appears there.
  EXPECT_FALSE(SaveResultsDatabase(paths().OntDBPath, "tbl_Contents", "tbl_VersionDetails", toSave()));
  EXPECT_EQ(script.messageTexts(), QStringList({"You cannot overwrite a database that is currently open.",
                                                "You cannot overwrite a system file.",
                                                "You cannot overwrite a system file."}));
  EXPECT_EQ(fileHash(modelDB), model);
  EXPECT_EQ(fileHash(paths().SysDBPath), working);
  EXPECT_FALSE(QFile::exists(paths().OntDBPath));
}

TEST_F(ResultsFile, OlderFileIsUpgradedOnceAndIdentically) {
  const QString path = dir.file("v3.tqr");
  ASSERT_TRUE(SaveResultsDatabase(path, "tbl_Contents", "tbl_VersionDetails", toSave()));
  QStringList expectedResults;
  {
    // What the rebuild must give: the results of the saved node tables without user_ columns.
    sys().execute("ALTER TABLE tbl_Results DROP COLUMN user_Note");
    expectedResults = tableRows(sys(), "tbl_Results");
  }
  // The rebuilt rows are expected to have the same NodeIDs as the working table, so a number taken
  // from there gives the note a row to return to.
  const qint64 notedNode = sys().scalar("SELECT MIN(NodeID) FROM tbl_Results").toLongLong();
  {
    // Make it a file of the previous version: an older results layout with other rows.
    db::Connection c(kb::GetConnectionString(path));
    c.execute("UPDATE tbl_VersionDetails SET DetailValueLong = 3 WHERE DetailKey = 'VersionID'");
    c.execute("DROP TABLE tbl_Results");
    c.execute("CREATE TABLE tbl_Results (NodeID INTEGER, ParentNodeID INTEGER, Attribute VARCHAR(50), "
              "MatchType VARCHAR(50), QValue VARCHAR(255), user_Old VARCHAR(20))");
    // The match type "stale" must vanish in the upgrade, while the user_Old value on the same row
    // must survive it.
    c.execute("INSERT INTO tbl_Results (NodeID, MatchType, user_Old) VALUES (?, 'stale', 'x')", {notedNode});
    c.execute("INSERT INTO tbl_AdditionalResults (MObjNodeID, QObjNodeID, MatchType) VALUES (1, 1, 'old')");
  }
  // The rebuild computes from these two tables, so they may not change themselves. The lambda's
  // connection is gone before the upgrade opens the file.
  const QStringList nodeTables = [&] {
    db::Connection c(kb::GetConnectionString(path));
    return tableRows(c, "tbl_QueriedObj") + tableRows(c, "tbl_MatchedObj");
  }();

  UpgradeResultsDatabase(path);
  QStringList columns;
  QStringList results;
  QStringList rebuilt;
  {
    db::Connection c(kb::GetConnectionString(path));
    // Collected in table order, because the check further down expects the standard columns first
    // and the user's column after them.
    for (const auto& col : c.columns("tbl_Results")) columns << col.name;
    results = tableRows(c, "tbl_Results");
    // The user's note stays on its row; the rows without notes have none.
    const db::Recordset notes = c.query("SELECT NodeID, user_Old FROM tbl_Results WHERE user_Old IS NOT NULL");
    ASSERT_EQ(notes.rowCount(), 1);
    EXPECT_EQ(notes.value(0, "NodeID").toLongLong(), notedNode);
    EXPECT_EQ(notes.text(0, "user_Old"), "x");
    // The rebuilt rows name who entered each query item, as the file's query rows do.
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tbl_Results WHERE NodeID > 0 AND QEntBy = 'ab'").toInt(),
              c.scalar("SELECT COUNT(*) FROM tbl_QueriedObj").toInt());
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tbl_Results WHERE NodeID < 0 AND QEntBy IS NOT NULL").toInt(), 0);
    // The column is dropped from a copy, since the upgraded file itself is needed with user_Old in
    // place for the second upgrade. Without that column the rows can be compared with the expected
    // ones, which have no user_ column either.
    const QString copy = dir.file("v3-rebuilt.tqr");
    ASSERT_TRUE(QFile::copy(path, copy));
    db::Connection cc(kb::GetConnectionString(copy));
    cc.execute("ALTER TABLE tbl_Results DROP COLUMN user_Old");
    rebuilt = tableRows(cc, "tbl_Results");
    // The row inserted by hand is gone: the upgrade leaves this table empty.
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tbl_AdditionalResults").toInt(), 0);
    EXPECT_EQ(tableRows(c, "tbl_QueriedObj") + tableRows(c, "tbl_MatchedObj"), nodeTables);
    // The version number stays at 3, which is why a later opening upgrades the file again.
    EXPECT_EQ(c.scalar("SELECT DetailValueLong FROM tbl_VersionDetails WHERE DetailKey = 'VersionID'").toInt(), 3);
  }
  EXPECT_EQ(columns, kb::ResultsColumns() << "user_Old");
  EXPECT_EQ(rebuilt, expectedResults);

  // Each later opening upgrades again, with the same outcome.
  UpgradeResultsDatabase(path);
  {
    db::Connection c(kb::GetConnectionString(path));
    // Reads user_Old too, so a second pass that lost the note or added rows would show up.
    EXPECT_EQ(tableRows(c, "tbl_Results"), results);
  }
}

TEST_F(ResultsFile, UpgradeOfAnIncompleteFileChangesNothing) {
  const QString path = dir.file("broken.tqr");
  ASSERT_TRUE(SaveResultsDatabase(path, "tbl_Contents", "tbl_VersionDetails", toSave()));
  {
    db::Connection c(kb::GetConnectionString(path));
    // The rebuild needs the match object's nodes, and without this table it cannot produce
    // results.
    c.execute("DROP TABLE tbl_MatchedObj");
    c.execute("DROP TABLE tbl_AdditionalResults");
  }
  const QByteArray before = fileHash(path);
  EXPECT_THROW(UpgradeResultsDatabase(path), db::DbError);
  // Same bytes, not just same rows: the error has to come before anything is written for good.
  EXPECT_EQ(fileHash(path), before);
  EXPECT_THROW(UpgradeResultsDatabase(dir.file("none.tqr")), db::DbError);
  // Opening a database can create an empty file at a path that does not exist, and a failed
  // upgrade must not leave one behind.
  EXPECT_FALSE(QFile::exists(dir.file("none.tqr")));
}

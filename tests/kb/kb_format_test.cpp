/*
 * Pins down the on-disk layout of a knowledge base file and the helpers that name, create,
 * identify and check its tables. Tests that need a file build it in a scratch directory, open a
 * db::Connection on it and compare columns, indexes and rows with literal lists, so a changed
 * column, order or text fails here. What CreateKnowledgeBase writes into tbl_VersionDetails is
 * what IdentifyDatabase must read back. Object tables are made separately, and IsObjectTable and
 * RequireObjectTable decide whether a name stands for one. The last two groups cover the quoting
 * of SQL texts and names and the connection string, and need no file.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "kb/ConnectionString.h"
#include "kb/Identify.h"
#include "kb/KnowledgeBase.h"
#include "kb/SqlText.h"
#include "KnowledgeBaseBuilder.h"
#include "test_support.h"

using namespace tq;
using namespace tq::kb;

namespace {

TEST(KnowledgeBase, PadNodeIDAndGuid) {
  EXPECT_EQ(PadNodeID(7), "0000000007");
  EXPECT_EQ(PadNodeID(0), "0000000000");
  EXPECT_EQ(PadNodeID(1234567890), "1234567890");
  // Ten digits is a minimum width, not a limit. This eleven-digit number keeps all its digits, and
  // as it is past the 32-bit range it also shows that the argument is taken as 64-bit.
  EXPECT_EQ(PadNodeID(12345678901LL), "12345678901");
  EXPECT_EQ(NodeTableName(27), "tbl_0000000027");
  EXPECT_EQ(InheritedCountTableName(27), "tbl_0000000027_In");
  const QString g = NewGUID();
  // Braces, 32 hex digits and 4 hyphens make 38 characters, exactly the width of the RefGUID and
  // Ref columns. Letters must be upper case.
  EXPECT_TRUE(QRegularExpression("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$").match(g).hasMatch()) << g.toStdString();
  EXPECT_NE(g, NewGUID());
}

TEST(KnowledgeBase, NewInstanceKnowledgeBaseLayout) {
  test::ScratchDir dir;
  const QString p = dir.file("mine.zyn");
  CreateKnowledgeBase(p, "tbl_UserInstances", kUserInstances);
  // Opened here from the provider-style string, while other tests hand db::Connection the bare
  // path. Both forms have to open the file.
  db::Connection c(GetConnectionString(p));
  EXPECT_EQ(c.tables(), (QStringList{"tbl_References", "tbl_UserInstances", "tbl_VersionDetails"}));
  // The comparison covers the order of the columns as well as name, type and NOT NULL, so a column
  // added in the middle fails even if the rest is unchanged.
  EXPECT_EQ(test::ColumnLine(c, "tbl_UserInstances"),
            (QStringList{"NodeID:COUNTER NOT NULL", "ParentNodeID:INTEGER NOT NULL", "NodeType:VARCHAR(15) NOT NULL",
                         "Attribute:VARCHAR(50) NOT NULL", "Title:VARCHAR(255) NOT NULL", "Source:VARCHAR(20)",
                         "Commodities:VARCHAR(30)", "Country_Region:VARCHAR(50)", "Comment:VARCHAR(255)",
                         "ZIRI1:VARCHAR(20)", "ZIRI2:VARCHAR(20)", "ZIRI3:VARCHAR(20)"}));
  EXPECT_EQ(c.indexes("tbl_UserInstances"), (QStringList{"index_NodeID", "index_ParentNodeID"}));
  const auto root = c.query("SELECT NodeID, ParentNodeID, NodeType, Attribute, Title, Source FROM tbl_UserInstances");
  // A new index table already holds one row, the root with ParentNodeID 0. Objects are numbered
  // after it, so the first one gets NodeID 2.
  ASSERT_EQ(root.rowCount(), 1);
  EXPECT_EQ(root.value(0, "ParentNodeID").toInt(), 0);
  EXPECT_EQ(root.text(0, "NodeType"), "root");
  EXPECT_EQ(root.text(0, "Attribute"), "root");
  EXPECT_EQ(root.text(0, "Title"), "Instances:");
  // Columns the root row does not fill stay Null, which is not the same as an empty text.
  EXPECT_TRUE(root.isNull(0, "Source"));

  EXPECT_EQ(test::ColumnLine(c, "tbl_VersionDetails"),
            (QStringList{"DetailKey:VARCHAR(50) NOT NULL", "DetailValueType:SMALLINT NOT NULL",
                         "DetailValueString:VARCHAR(50)", "DetailValueLong:INTEGER", "DetailComment:VARCHAR(150)"}));
  // The table has no column to sort by, so rowid gives the order of insertion. The checks below
  // address the rows by that position.
  const auto v = c.query("SELECT * FROM tbl_VersionDetails ORDER BY rowid");
  ASSERT_EQ(v.rowCount(), 4);
  const QStringList keys{"DataDomain", "VersionID", "IndexTableName", "DBType"};
  for (int r = 0; r < 4; ++r) EXPECT_EQ(v.text(r, "DetailKey"), keys[r]);
  EXPECT_EQ(v.text(0, "DetailValueString"), "TQ");
  // A number is kept in DetailValueLong and a text in DetailValueString; the column not used stays
  // Null, as the DBType row shows below.
  EXPECT_EQ(v.value(1, "DetailValueLong").toInt(), 4);
  EXPECT_EQ(v.text(1, "DetailComment"), "DB Version ID - increments every time the format or layout of the DB changes");
  EXPECT_EQ(v.text(2, "DetailValueString"), "tbl_UserInstances");
  EXPECT_EQ(v.text(2, "DetailComment"), "Name of the Index Table in this DB (tbl_none = n/a)");
  EXPECT_EQ(v.value(3, "DetailValueLong").toInt(), 3);
  EXPECT_TRUE(v.isNull(3, "DetailValueString"));

  EXPECT_EQ(test::ColumnLine(c, "tbl_References"),
            (QStringList{"RefGUID:VARCHAR(38) NOT NULL", "Authors:VARCHAR(255)", "RefYear:SMALLINT", "Title:VARCHAR(255)",
                         "Publication:VARCHAR(255)", "Notes:MEMO", "Volume:SMALLINT", "StartPage:INTEGER",
                         "EndPage:INTEGER", "Editor:VARCHAR(255)", "URL:VARCHAR(255)", "Publisher:VARCHAR(255)",
                         "RefType:VARCHAR(22)", "ISBN/ISSN:VARCHAR(15)"}));
  EXPECT_EQ(c.indexes("tbl_References"), (QStringList{"index_RefGUID"}));
  const auto ref = c.query("SELECT * FROM tbl_References");
  // A new file already holds one reference, the void one, so a count of its references starts at 1
  // and not at 0.
  ASSERT_EQ(ref.rowCount(), 1);
  EXPECT_EQ(ref.text(0, "RefGUID"), kVoidReferenceGUID);
  EXPECT_EQ(ref.text(0, "Authors"), "System");
  EXPECT_EQ(ref.text(0, "Title"), "Not Applicable");
  EXPECT_EQ(ref.text(0, "Notes"),
            "This is a void reference used for inherited attributes or when a reference is not available.");
  EXPECT_EQ(ref.text(0, "RefType"), "System");
  EXPECT_TRUE(ref.isNull(0, "RefYear"));
  // IdentifyDatabase is given the path, not this connection, so the connection is closed first and
  // the answer has to come from the file.
  c.close();

  DatabaseIdentity id;
  ASSERT_TRUE(IdentifyDatabase(p, id));
  EXPECT_EQ(id.DataDomain, "TQ");
  EXPECT_EQ(id.VersionID, 4);
  EXPECT_EQ(id.DBType, 3);
  EXPECT_EQ(id.IndexTableName, "tbl_UserInstances");
}

TEST(KnowledgeBase, NewModelKnowledgeBaseAndObjectTables) {
  test::ScratchDir dir;
  const QString p = dir.file("models.zyn");
  CreateKnowledgeBase(p, "tbl_UserModels", kUserModels);
  db::Connection c(GetConnectionString(p));
  // Nine columns against twelve for instances: code that serves both kinds cannot count on the
  // columns of the instance table.
  EXPECT_EQ(test::ColumnLine(c, "tbl_UserModels").size(), 9);
  EXPECT_EQ(c.scalar("SELECT Title FROM tbl_UserModels").toString(), "Models:");
  EXPECT_EQ(c.scalar("SELECT DetailValueLong FROM tbl_VersionDetails WHERE DetailKey = 'DBType'").toInt(), 2);
  // Creating the file makes no object tables. They are added one by one with the calls below.
  EXPECT_FALSE(TableExists(c, "tbl_0000000002"));

  CreateNodeTable(c, "tbl_0000000002");
  // The type picks the layout of the count table: kUserModels gives four frequency counts,
  // kUserInstances a single PresentCount. Type 4 belongs to neither, so its call creates nothing
  // and raises no error.
  CreateInheritedCountTableForType(c, "tbl_0000000002_In", kUserModels);
  CreateInheritedCountTableForType(c, "tbl_0000000003_In", kUserInstances);
  CreateInheritedCountTableForType(c, "tbl_0000000004_In", 4);
  EXPECT_TRUE(TableExists(c, "tbl_0000000002"));  // empty table
  EXPECT_FALSE(TableExists(c, "tbl_0000000004_In"));
  // Each creator must finish whatever transaction it uses, or the caller's next statements would
  // run inside it.
  EXPECT_FALSE(c.inTransaction());
  EXPECT_EQ(test::ColumnLine(c, "tbl_0000000002"),
            (QStringList{"NodeID:COUNTER NOT NULL", "ParentNodeID:INTEGER NOT NULL", "NodeType:VARCHAR(15) NOT NULL",
                         "Attribute:VARCHAR(50) NOT NULL", "NodeValue:VARCHAR(255)", "Frequency:VARCHAR(15)",
                         "KBElement:VARCHAR(255)", "DateAdded:DATETIME", "DateModified:DATETIME", "EntBy:VARCHAR(5)",
                         "Ref:VARCHAR(38)", "RefNum:VARCHAR(10)", "Comment:VARCHAR(255)",
                         "ResponsibleAuthority:VARCHAR(100)", "OntVerIn:INTEGER", "OntVerOut:INTEGER"}));
  EXPECT_EQ(c.indexes("tbl_0000000002"), (QStringList{"index_NodeID", "index_ParentNodeID"}));
  EXPECT_EQ(test::ColumnLine(c, "tbl_0000000002_In"),
            (QStringList{"InheritedNodeID:INTEGER NOT NULL", "AlwaysCount:INTEGER", "UsuallyCount:INTEGER",
                         "SometimesCount:INTEGER", "RarelyCount:INTEGER"}));
  EXPECT_EQ(test::ColumnLine(c, "tbl_0000000003_In"), (QStringList{"InheritedNodeID:INTEGER NOT NULL", "PresentCount:INTEGER"}));
  EXPECT_EQ(c.indexes("tbl_0000000003_In"), (QStringList{"index_InheritedNodeID"}));
  c.execute("INSERT INTO tbl_0000000002_In (InheritedNodeID) VALUES (5)");
  EXPECT_EQ(c.scalar("SELECT AlwaysCount FROM tbl_0000000002_In").toInt(), 0);
  // A second creation leaves the table as it is.
  c.execute("INSERT INTO tbl_0000000002 (ParentNodeID, NodeType, Attribute) VALUES (0, 'trunk', 'DepositClass')");
  CreateNodeTable(c, "tbl_0000000002");
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tbl_0000000002").toInt(), 1);
}

// Creation has three outcomes here: an unknown type does nothing, a failure keeps the old file
// byte for byte, and a success replaces it.
TEST(KnowledgeBase, CreationReplacesWholeOrNotAtAll) {
  test::ScratchDir dir;
  const QString p = dir.file("kb.zyn");
  // Another type neither deletes nor creates.
  CreateKnowledgeBase(p, "tbl_X", 4);
  EXPECT_FALSE(QFileInfo::exists(p));
  {
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The old file is deliberately no database, so its bytes alone tell whether a call has touched
    // it.
    f.write("old contents");
  }
  CreateKnowledgeBase(p, "tbl_X", 4);
  {
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "old contents");
  }
  // A name that cannot be a table: nothing half-made replaces the old file.
  EXPECT_THROW(CreateKnowledgeBase(p, "tbl bad (", kUserModels), db::DbError);
  {
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "old contents");
  }
  // Hidden files are listed too, so a temporary or side file left behind by the failed creation
  // would show up beside kb.zyn.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kb.zyn"});
  // The same path now succeeds although it still holds the plain text, so what was there before
  // need not be a readable database.
  CreateKnowledgeBase(p, "tbl_UserModels", kUserModels);
  DatabaseIdentity id;
  ASSERT_TRUE(IdentifyDatabase(p, id));
  EXPECT_EQ(id.DBType, 2);
}

// These builders put the values into the SQL text itself instead of binding them, so each
// apostrophe must be doubled on the way in and come back single when read.
TEST(KnowledgeBase, TextsWithApostrophesStayIntact) {
  test::ScratchDir dir;
  const QString p = dir.file("q.zyn");
  // This gives a database without the knowledge base's tables, so each DDL statement has to run
  // before the statement that inserts a row into its table.
  db::createDatabaseFile(p);
  db::Connection c(p);
  c.execute(GetVersionDetailsTableDDL());
  c.execute(GetVersionTextRowSQL("Owner's key", "it's", "a 'quoted' comment"));
  c.execute(GetIndexTableDDL("tbl_UserModels", kUserModels));
  c.execute(GetRootRowSQL("tbl_UserModels", "Geologist's models"));
  // The doubled apostrophe belongs to this query. The row is found only if the stored key is
  // Owner's key with a single one.
  EXPECT_EQ(c.scalar("SELECT DetailComment FROM tbl_VersionDetails WHERE DetailKey = 'Owner''s key'").toString(),
            "a 'quoted' comment");
  EXPECT_EQ(c.scalar("SELECT Title FROM tbl_UserModels").toString(), "Geologist's models");
  // An unknown type yields an empty text and no error, so a caller cannot assume that there is a
  // statement to run.
  EXPECT_EQ(GetIndexTableDDL("x", 5), "");
  EXPECT_EQ(GetInheritedCountTableDDLForType("x", 6), "");
  EXPECT_EQ(GetCreateIndexSQL("index_NodeID", "tbl_A", "NodeID", true), "CREATE UNIQUE INDEX index_NodeID ON tbl_A (NodeID)");
}

// GetTableNodeID undoes NodeTableName. A suffix such as _In, a name without digits or a number
// past the 32-bit range gives -1: 2147483647 is still read, 2147483648 is not.
TEST(KnowledgeBase, TableNodeIDReadsTheNumberAfterThePrefix) {
  const struct {
    const char* table;
    int id;
  } cases[] = {{"tbl_0000000123", 123},   {"tbl_0000000123_In", -1}, {"tbl_UserModels", -1},
               {"tbl_0000000123_BU", -1}, {"tbl_", -1},              {"tbl", -1},
               {"tbl_2147483647", 2147483647}, {"tbl_2147483648", -1}};
  for (const auto& c : cases) EXPECT_EQ(GetTableNodeID(c.table), c.id) << c.table;
  EXPECT_EQ(GetTableNodeID(NodeTableName(27)), 27);
}

TEST(KnowledgeBase, CountTableOfAnObjectKind) {
  test::ScratchDir dir;
  const QString p = dir.file("counts.zyn");
  db::createDatabaseFile(p);
  db::Connection c(p);
  CreateInheritedCountTable(c, "tbl_0000000002_In", ObjectKind::Model);
  CreateInheritedCountTable(c, "tbl_0000000003_In", ObjectKind::Instance);
  // Five columns are InheritedNodeID and the four frequency counts of a model; two are
  // InheritedNodeID and PresentCount.
  EXPECT_EQ(c.columns("tbl_0000000002_In").size(), 5);
  EXPECT_EQ(c.columns("tbl_0000000003_In").size(), 2);
  EXPECT_EQ(c.columns("tbl_0000000003_In")[1].name, "PresentCount");
  EXPECT_EQ(c.indexes("tbl_0000000003_In"), (QStringList{"index_InheritedNodeID"}));
  // The type-based creator makes the same table as its kind.
  EXPECT_EQ(GetInheritedCountTableDDLForType("t", kSystemModels), GetInheritedCountTableDDL("t", ObjectKind::Model));
  // Types are finer than kinds: kSystemModels and kUserModels both lead to the model layout. A
  // change to one kind's DDL therefore reaches the types that map to it.
  EXPECT_EQ(GetInheritedCountTableDDLForType("t", kUserInstances),
            GetInheritedCountTableDDL("t", ObjectKind::Instance));
  // An existing count table keeps its layout and rows.
  c.execute("INSERT INTO tbl_0000000003_In (InheritedNodeID, PresentCount) VALUES (4, 2)");
  // Model would mean five columns, but the name exists already with two. The existing table wins
  // over the kind asked for, without an error.
  CreateInheritedCountTable(c, "tbl_0000000003_In", ObjectKind::Model);
  EXPECT_EQ(c.columns("tbl_0000000003_In").size(), 2);
  EXPECT_EQ(c.scalar("SELECT PresentCount FROM tbl_0000000003_In").toInt(), 2);
  EXPECT_FALSE(c.inTransaction());
}

// Two conditions are tested: the name must have the form of an object or count table, and the file
// must hold a real table of that name. IsObjectTable answers with a bool, RequireObjectTable
// throws a DbError that says which condition failed.
TEST(KnowledgeBase, AnObjectTableIsATableOfTheFile) {
  test::ScratchDir dir;
  const QString p = dir.file("views.zyn");
  CreateKnowledgeBase(p, "tbl_UserModels", kUserModels);
  db::Connection c(p);
  CreateNodeTable(c, "tbl_0000000002");
  CreateInheritedCountTable(c, "tbl_0000000002_In", ObjectKind::Model);
  // The view has a well-formed object table name and readable rows, so neither a check of the name
  // nor a trial SELECT would tell it from a table.
  c.executeNative("CREATE VIEW tbl_0000000003 AS SELECT * FROM tbl_0000000002");
  c.executeNative("CREATE TABLE tbl_Other (x INTEGER)");
  for (const char* name : {"tbl_0000000002", "tbl_0000000002_In"}) {
    EXPECT_TRUE(IsObjectTable(c, name)) << name;
    EXPECT_NO_THROW(RequireObjectTable(c, name)) << name;
  }
  // The first name is a view and the second is absent; the other three fail by their form.
  // tbl_Other is refused although it exists as a table.
  for (const char* name : {"tbl_0000000003", "tbl_0000000004", "tbl_Other", "tbl_0000000002_BU", "tbl_0000000002]"})
    EXPECT_FALSE(IsObjectTable(c, name)) << name;
  // Turns the thrown message into a value that can be compared. A call that does not throw returns
  // "no error", which matches none of the expected texts.
  const auto refusal = [&](const QString& name, const QString& schema = "main") {
    try {
      RequireObjectTable(c, name, schema);
      return QString("no error");
    } catch (const db::DbError& e) {
      return e.message();
    }
  };
  EXPECT_EQ(refusal("tbl_0000000003"), "The file holds a view named tbl_0000000003 where the object's table should be; "
                                       "an object's rows are read from a table only.");
  EXPECT_EQ(refusal("tbl_0000000004"), "The file has no table named tbl_0000000004, which should hold the object's rows.");
  EXPECT_EQ(refusal("tbl_Other"), "Invalid node table name 'tbl_Other'.");
  // A table created through another connection is seen at once; an attached file is asked by
  // its alias.
  {
    db::Connection other(p);
    CreateNodeTable(other, "tbl_0000000005");
  }
  EXPECT_TRUE(IsObjectTable(c, "tbl_0000000005"));
  const QString q = dir.file("attached.zyn");
  CreateKnowledgeBase(q, "tbl_UserModels", kUserModels);
  {
    // The attached file mirrors the main one: here tbl_0000000002 is the view and tbl_0000000003
    // the table. A lookup in the wrong schema would therefore give the opposite answer for both
    // names.
    db::Connection a(q);
    a.executeNative("CREATE VIEW tbl_0000000002 AS SELECT 1 AS NodeID");
    CreateNodeTable(a, "tbl_0000000003");
  }
  c.attachReadOnly(q, "src");
  EXPECT_FALSE(IsObjectTable(c, "tbl_0000000002", "src"));
  EXPECT_TRUE(IsObjectTable(c, "tbl_0000000003", "src"));
  // Without a schema the main file is asked, where this name is the view.
  EXPECT_FALSE(IsObjectTable(c, "tbl_0000000003"));
  EXPECT_TRUE(refusal("tbl_0000000002", "src").startsWith("The file holds a view named tbl_0000000002"));
  // An alias that is not attached gives false rather than an error.
  EXPECT_FALSE(IsObjectTable(c, "tbl_0000000003", "nowhere"));
  c.detach("src");
}

// SqlQuoteText doubles apostrophes but adds no outer quotes, so the caller still has to enclose
// the result. Double quotes and backticks pass unchanged.
TEST(SqlText, QuotesAreDoubledAndNothingElseChanges) {
  const struct {
    const char* text;
    const char* quoted;
  } cases[] = {{"O'Neil", "O''Neil"}, {"O'Brien's", "O''Brien''s"}, {"''", "''''"}, {"plain", "plain"}, {"", ""},
               {"\"double\" and `back`", "\"double\" and `back`"}};
  for (const auto& c : cases) EXPECT_EQ(SqlQuoteText(c.text), c.quoted) << c.text;
  EXPECT_EQ(SqlQuote(QString("it's")), "it''s");
  // A Null must stay Null and a number must keep its value, so that quoting a mixed list of values
  // does not turn them into texts.
  EXPECT_TRUE(SqlQuote(QVariant()).isNull());
  EXPECT_EQ(SqlQuote(QVariant(12)).toString(), "12");
  // Unlike the text functions, the name functions add the enclosing marks themselves and double
  // the closing mark inside: a]b becomes [a]]b].
  EXPECT_EQ(SqlQuoteName("tbl_0000000001"), "\"tbl_0000000001\"");
  EXPECT_EQ(SqlQuoteName("a\"b"), "\"a\"\"b\"");
  EXPECT_EQ(SqlBracketName("a]b"), "[a]]b]");
}

// The blank in the path gets no quotes. Tests above open a connection from this same string, so
// its form and the way db::Connection reads it must change together.
TEST(ConnectionString, PathStaysUnquoted) {
  EXPECT_EQ(GetConnectionString("/a b/c.zyn"),
            "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/a b/c.zyn;Jet OLEDB:Database Password=");
}

}  // namespace

/*
 * Checks the platform's database layer on real SQLite files made in scratch folders: Jet-flavoured
 * SQL goes in, is translated to SQLite's dialect, and the results, error texts and files on disk
 * are compared with what Jet callers expect. A fixture gives many of the tests a fresh file with
 * one table, whose rules (a five-character text, two required fields, a counter key) the insert,
 * copy and rollback tests break on purpose. The remaining tests make their own files, since they
 * look at opening, mending, locking, counting and compacting. Connections are often closed by an
 * inner scope before the next step, because compaction refuses a file that is still open.
 */
#include <functional>
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QUuid>
#include <atomic>
#include <sqlite3.h>
#include <thread>
#include <vector>

#include "TestPeer.h"
#include "platform/db/Database.h"
#include "platform/db/JetFunctions.h"
#include "platform/db/JetSql.h"
#include "platform/db/Statement.h"
#include "test_support.h"

using namespace tq::db;

namespace {

// One Jet statement and the exact SQLite text it must become; an empty result means that the
// statement has no SQLite counterpart to run.
struct Translation {
  const char* jet;
  const char* sqlite;
};

// The translation is compared character for character, so spacing and quoting count too. Each
// operand of & is wrapped in IFNULL because SQLite's || gives NULL when either side is NULL, where
// Jet joins a NULL as empty text. Index names gain the table's name as a prefix because SQLite
// keeps them unique in the whole database, not per table. An ampersand inside quotes stays text.
TEST(JetSql, TranslatesStatements) {
  const Translation cases[] = {
      {"SELECT * FROM [tbl_0000000001] WHERE Attribute = 'a'", "SELECT * FROM \"tbl_0000000001\" WHERE Attribute = 'a'"},
      {"SELECT a & b FROM t", "SELECT (IFNULL(a,'')||IFNULL(b,'')) FROM t"},
      {"SELECT [x].a & ' - ' & LEFT(b, 2) AS k FROM [x]",
       "SELECT (IFNULL(\"x\".a,'')||IFNULL(' - ','')||IFNULL(JET_LEFT(b, 2),'')) AS k FROM \"x\""},
      {"UPDATE t SET f = True WHERE g = False", "UPDATE t SET f = -1 WHERE g = 0"},
      {"SELECT \"it's\" FROM t", "SELECT 'it''s' FROM t"},
      {"SELECT 'a & b' FROM t", "SELECT 'a & b' FROM t"},
      {"CREATE UNIQUE INDEX index_NodeID ON tbl_X (NodeID)", "CREATE UNIQUE INDEX \"tbl_X_index_NodeID\" ON \"tbl_X\" (\"NodeID\")"},
      {"CREATE INDEX index_P ON [tbl X] ([Parent ID])", "CREATE INDEX \"tbl X_index_P\" ON \"tbl X\" (\"Parent ID\")"},
      {"DROP INDEX index_P ON tbl_X", "DROP INDEX IF EXISTS \"tbl_X_index_P\""},
      {"ALTER TABLE tbl_References ALTER COLUMN Notes MEMO WITH COMPRESSION ", ""},
      {"SELECT TOP 5 NodeID FROM t ORDER BY NodeID", "SELECT NodeID FROM t ORDER BY NodeID LIMIT 5"},
  };
  for (const auto& c : cases) EXPECT_EQ(translateJetSql(c.jet).toStdString(), std::string(c.sqlite)) << c.jet;
}

// SQLite does not enforce the size in VARCHAR(15), so the translated type carries a CHECK on the
// length that names its own column. Text types also get NOCASE, which makes comparisons ignore
// case as Jet's do.
TEST(JetSql, ColumnTypes) {
  EXPECT_EQ(sqliteColumnType("NodeID", "COUNTER"), "INTEGER PRIMARY KEY AUTOINCREMENT");
  EXPECT_EQ(sqliteColumnType("A", "VARCHAR(15)"), "VARCHAR(15) COLLATE NOCASE CHECK(length(\"A\") <= 15)");
  EXPECT_EQ(sqliteColumnType("N", "MEMO"), "TEXT COLLATE NOCASE");
  EXPECT_EQ(sqliteColumnType("B", "BIT"), "BIT DEFAULT 0");
  EXPECT_EQ(sqliteColumnType("D", "DATE"), "DATETIME");
  EXPECT_EQ(sqliteColumnType("S", "SMALLINT"), "SMALLINT");
  EXPECT_EQ(sqliteColumnType("Icon", "LONGBINARY"), "BLOB");
}

// A tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4, while 2.6 is no tie and goes to
// 3.
TEST(JetFunctions, RoundHalfEven) {
  EXPECT_EQ(roundHalfEven(2.5), 2);
  EXPECT_EQ(roundHalfEven(3.5), 4);
  EXPECT_EQ(roundHalfEven(-2.5), -2);
  EXPECT_EQ(roundHalfEven(2.6), 3);
}

// Gives each test a new file with an empty tbl_T, open on conn. Attribute holds five characters,
// and ParentNodeID and Attribute must not be NULL; the tests below lean on these limits.
class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = dir.file("t.zyn");
    // The file has to exist before the connection opens it, because opening a missing path throws
    // and never creates one.
    createDatabaseFile(path);
    conn.open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path + ";Jet OLEDB:Database Password=");
    conn.execute(
        "CREATE TABLE tbl_T (NodeID COUNTER, ParentNodeID INTEGER NOT NULL, Attribute VARCHAR(5) NOT NULL, "
        "Notes MEMO WITH COMPRESSION, Flag BIT, Added DATE, CONSTRAINT pk PRIMARY KEY (NodeID))");
  }
  // Members are destroyed in reverse order, so conn goes before the folder that its file lies in.
  // Keep dir declared first.
  tq::test::ScratchDir dir;
  QString path;
  Connection conn;
};

// The types come back under Jet's names rather than as the stored SQLite declarations: the key is
// COUNTER again, and the length of Attribute is split off into size. DATE is the exception, being
// read back as DATETIME.
TEST_F(DatabaseTest, CatalogListsColumnsWithJetTypes) {
  const auto cols = conn.columns("tbl_T");
  ASSERT_EQ(cols.size(), 6);
  EXPECT_EQ(cols[0].name, "NodeID");
  EXPECT_EQ(cols[0].type, "COUNTER");
  EXPECT_EQ(cols[1].type, "INTEGER");
  EXPECT_FALSE(cols[1].nullable);
  EXPECT_EQ(cols[2].type, "VARCHAR");
  EXPECT_EQ(cols[2].size, 5);
  EXPECT_EQ(cols[3].type, "MEMO");
  EXPECT_TRUE(cols[3].nullable);
  EXPECT_EQ(cols[4].type, "BIT");
  EXPECT_EQ(cols[5].type, "DATETIME");
  conn.execute("CREATE TABLE b (x INTEGER)");
  conn.execute("CREATE TABLE A (x INTEGER)");
  // Names come back sorted, not in the order of creation, which was tbl_T, b, A.
  EXPECT_EQ(conn.tables(), (QStringList{"A", "b", "tbl_T"}));
}

TEST_F(DatabaseTest, InsertReturnsCounterAndRecordsetReadsWhole) {
  const qint64 a = conn.insert("tbl_T", {"ParentNodeID", "Attribute"}, {0, "root"});
  const qint64 b = conn.insert("tbl_T", {"ParentNodeID", "Attribute"}, {a, "x"});
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  // Removes the row with the highest number. A plain SQLite rowid would now give 2 again;
  // AUTOINCREMENT remembers the highest number given, so the next row gets 3.
  conn.execute("DELETE FROM tbl_T WHERE NodeID = 2");
  // Ids are never reused.
  EXPECT_EQ(conn.insert("tbl_T", {"ParentNodeID", "Attribute"}, {a, "y"}), 3);
  const Recordset rs = conn.query("SELECT * FROM [tbl_T] ORDER BY NodeID");
  ASSERT_EQ(rs.rowCount(), 2);
  EXPECT_EQ(rs.text(1, "attribute"), "y");  // field names without regard to case
  EXPECT_TRUE(rs.isNull(0, "Notes"));
  // Flag was not among the inserted fields, so this 0 is the default that the BIT type carries.
  EXPECT_EQ(rs.value(0, "Flag").toInt(), 0);
  EXPECT_THROW(rs.value(0, "Missing"), DbError);
}

// Rows given together go in as few statements as the engine takes, in their order, each with
// the next counter value, the table's rules holding for each of them.
TEST_F(DatabaseTest, RowsInsertedTogetherKeepTheirOrderAndTheTablesRules) {
  conn.insert("tbl_T", {"ParentNodeID", "Attribute"}, {0, "root"});
  QVector<QVariantList> rows;
  // Attribute stays within its five characters, since i ends at 449. Every third row leaves Notes
  // NULL, so rows with and without a value are mixed within one call.
  for (int i = 0; i < 450; ++i) rows.append({i, QString::number(i % 1000), i % 3 == 0 ? QVariant() : QVariant("n" + QString::number(i))});
  {
    Transaction t(conn);
    EXPECT_EQ(conn.insertRows("tbl_T", {"ParentNodeID", "Attribute", "Notes"}, rows), 450);
    t.commit();
  }
  const Recordset rs = conn.query("SELECT NodeID, ParentNodeID, Attribute, Notes FROM tbl_T WHERE NodeID > 1 ORDER BY NodeID");
  ASSERT_EQ(rs.rowCount(), 450);
  // Samples both ends and three neighbouring rows in the middle. The root row took counter 1, so
  // row i must carry NodeID i + 2: row 0 has 2 and row 449 has 451.
  for (int i : {0, 1, 199, 200, 201, 449}) {
    EXPECT_EQ(rs.value(i, "NodeID").toInt(), i + 2) << i;
    EXPECT_EQ(rs.value(i, "ParentNodeID").toInt(), i) << i;
    EXPECT_EQ(rs.text(i, "Attribute"), QString::number(i)) << i;
    EXPECT_EQ(rs.isNull(i, "Notes"), i % 3 == 0) << i;
  }
  EXPECT_EQ(conn.insertRows("tbl_T", {"ParentNodeID", "Attribute"}, {}), 0);
  // A text too long for its field refuses the rows with the rule's sentence; a row short of a
  // value refuses them before any statement runs.
  try {
    // The first row is valid and only the second is too long, yet neither may stay. No transaction
    // is open here, so insertRows has to undo its own work; the count at the end shows that it
    // did.
    conn.insertRows("tbl_T", {"ParentNodeID", "Attribute"}, {{1, "ok"}, {1, "abcdef"}});
    ADD_FAILURE() << "a text too long went in";
  } catch (const DbError& e) {
    EXPECT_TRUE(e.message().startsWith("A text is longer than the 5 characters that the field Attribute holds.")) << e.message().toStdString();
  }
  EXPECT_THROW(conn.insertRows("tbl_T", {"ParentNodeID", "Attribute"}, {{1, "ok"}, {1}}), DbError);
  // The root row plus the 450 rows: nothing from the two refused calls was kept.
  EXPECT_EQ(conn.scalar("SELECT COUNT(*) FROM tbl_T").toInt(), 451);
}

// Values given together are stored as the same values given one at a time: the same type and
// the same value, a null text as NULL and an empty one as empty text, whatever type each has.
TEST_F(DatabaseTest, RowsInsertedTogetherHoldWhatRowsInsertedOneByOneHold) {
  // Kind tells the two ways of inserting apart: the index itself for a value inserted alone, the
  // index plus 1000 for the same value inserted together with the others. Value 4 is thus found at
  // Kind 4 and Kind 1004.
  conn.execute("CREATE TABLE tbl_V (NodeID COUNTER, Kind INTEGER, V MEMO)");
  const QVariantList values = {QVariant(),
                               QVariant(QString()),
                               QVariant(QString("")),
                               QVariant(QString("gold \u00e9\U0001F600")),
                               QVariant(-1),
                               QVariant(true),
                               QVariant(false),
                               QVariant(qint64(3000000000)),
                               QVariant(4000000000u),
                               QVariant(quint64(5000000000)),
                               QVariant(2.5),
                               QVariant(QByteArray("\0bytes", 6)),
                               QVariant(QByteArray()),
                               QVariant(QDateTime(QDate(2003, 4, 5), QTime(6, 7, 8, 9))),
                               QVariant(QDateTime()),
                               QVariant(QDate(2003, 4, 5)),
                               QVariant(QTime(6, 7, 8)),
                               QVariant(QUuid()),
                               QVariant(QUuid::fromString(QStringLiteral("{01234567-89ab-cdef-0123-456789abcdef}")))};
  QVector<QVariantList> together;
  for (int i = 0; i < values.size(); ++i) {
    conn.insert("tbl_V", {"Kind", "V"}, {i, values[i]});
    together.append({i + 1000, values[i]});
  }
  EXPECT_EQ(conn.insertRows("tbl_V", {"Kind", "V"}, together), values.size());
  // typeof gives SQLite's storage class and quote the value as an SQL literal, so the comparison
  // sees what is really stored, before any conversion on the way back to a QVariant.
  const Recordset one = conn.query("SELECT typeof(V), quote(V) FROM tbl_V WHERE Kind < 1000 ORDER BY Kind");
  const Recordset many = conn.query("SELECT typeof(V), quote(V) FROM tbl_V WHERE Kind >= 1000 ORDER BY Kind");
  ASSERT_EQ(one.rowCount(), values.size());
  ASSERT_EQ(many.rowCount(), values.size());
  for (int i = 0; i < values.size(); ++i) {
    EXPECT_EQ(many.text(i, "typeof(V)"), one.text(i, "typeof(V)")) << i << " " << values[i].typeName();
    EXPECT_EQ(many.text(i, "quote(V)"), one.text(i, "quote(V)")) << i << " " << values[i].typeName();
  }
  // Indexes 1 and 2 are the null QString and the empty one. They look alike in many Qt comparisons
  // but must stay apart in the file.
  EXPECT_EQ(one.text(1, "typeof(V)"), "null");
  EXPECT_EQ(one.text(2, "typeof(V)"), "text");
}

// Five characters are the limit and still go in; the sixth is refused, whether the text is written
// in the statement or bound as a parameter. Only the first insert leaves a row.
TEST_F(DatabaseTest, TextLongerThanItsSizeIsRefused) {
  EXPECT_NO_THROW(conn.execute("INSERT INTO tbl_T (ParentNodeID, Attribute) VALUES (0, 'abcde')"));
  EXPECT_THROW(conn.execute("INSERT INTO tbl_T (ParentNodeID, Attribute) VALUES (0, 'abcdef')"), DbError);
  EXPECT_THROW(conn.execute("INSERT INTO tbl_T (ParentNodeID, Attribute) VALUES (0, ?)", {QString("\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9")}),
               DbError);
  EXPECT_EQ(conn.scalar("SELECT COUNT(*) FROM tbl_T").toInt(), 1);
}

// The message is a plain sentence followed by SQLite's own text where a rule was broken, and
// SQLite's text alone otherwise. The failing SQL is carried apart in statement(), so it can be
// logged without being shown to the user.
TEST_F(DatabaseTest, AnErrorSaysWhatWentWrongWithoutTheStatement) {
  // tbl_T has no unique field besides its key, so this index is what makes the "repeated" case
  // fail.
  conn.executeNative("CREATE UNIQUE INDEX tbl_T_u ON tbl_T (Notes)");
  conn.insert("tbl_T", {"ParentNodeID", "Attribute", "Notes"}, {0, "a", "same"});
  const struct {
    const char* name;
    // Held as a function so that the statement runs inside the loop's try block and not while the
    // table of cases is being built.
    std::function<void()> run;
    QString message;
  } cases[] = {
      {"too long", [&] { conn.execute("INSERT INTO tbl_T (ParentNodeID, Attribute) VALUES (0, 'abcdef')"); },
       "A text is longer than the 5 characters that the field Attribute holds.\r\n"
       "CHECK constraint failed: length(\"Attribute\") <= 5"},
      {"repeated", [&] { conn.insert("tbl_T", {"ParentNodeID", "Attribute", "Notes"}, {0, "b", "same"}); },
       "Two rows of tbl_T carry the same Notes, which must differ from row to row.\r\n"
       "UNIQUE constraint failed: tbl_T.Notes"},
      {"missing", [&] { conn.execute("INSERT INTO tbl_T (Attribute) VALUES ('c')"); },
       "A row of tbl_T lacks the ParentNodeID that every row must have.\r\n"
       "NOT NULL constraint failed: tbl_T.ParentNodeID"},
      {"no number", [&] { conn.executeNative("INSERT INTO tbl_T (NodeID, ParentNodeID, Attribute) VALUES ('x', 0, 'd')"); },
       "A value does not fit the type of its field.\r\ndatatype mismatch"},
      {"no such table", [&] { conn.query("SELECT * FROM tbl_Gone"); }, "no such table: tbl_Gone"},
  };
  for (const auto& c : cases) {
    try {
      c.run();
      ADD_FAILURE() << c.name << ": no error";
    } catch (const DbError& e) {
      EXPECT_EQ(e.message(), c.message) << c.name;
      // what() must give the same text in UTF-8, for code that catches only std::exception.
      EXPECT_EQ(QString::fromUtf8(e.what()), c.message) << c.name;
      EXPECT_FALSE(e.statement().isEmpty()) << c.name;
    }
  }
}

// One statement is compiled once and run with several rows of values; execute returns the number
// of rows it changed. A failing row must spoil neither the statement nor the surrounding
// transaction.
TEST_F(DatabaseTest, PreparedStatementRunsOnceForEachRowOfValues) {
  {
    Transaction t(conn);
    Statement insert = prepare(conn, "INSERT INTO [tbl_T] (ParentNodeID, Attribute, Notes) VALUES (?, ?, ?)");
    EXPECT_EQ(insert.execute({0, "a", QVariant()}), 1);
    EXPECT_EQ(insert.execute({1, "b", "note"}), 1);
    // A row the table refuses throws and leaves the statement ready for the next row.
    EXPECT_THROW(insert.execute({2, "abcdef", QVariant()}), DbError);
    EXPECT_EQ(insert.execute({2, "c", QVariant()}), 1);
    t.commit();
  }
  const Recordset rs = conn.query("SELECT ParentNodeID, Attribute, Notes FROM tbl_T ORDER BY NodeID");
  // Three rows from four calls: the refused one is absent, and those before and after it were
  // committed together.
  ASSERT_EQ(rs.rowCount(), 3);
  EXPECT_EQ(rs.text(0, "Attribute"), "a");
  EXPECT_TRUE(rs.isNull(0, "Notes"));
  EXPECT_EQ(rs.text(1, "Notes"), "note");
  EXPECT_EQ(rs.value(2, "ParentNodeID").toInt(), 2);
  Statement remove = prepare(conn, "DELETE FROM tbl_T WHERE Attribute = ?");
  EXPECT_EQ(remove.execute({"B"}), 1);  // texts compare without case here too
  EXPECT_EQ(remove.execute({"zz"}), 0);
  // The statement is compiled by prepare itself, so a missing table is reported here and not at
  // the first execute.
  EXPECT_THROW(prepare(conn, "INSERT INTO tbl_Missing (x) VALUES (?)"), DbError);
  // The same statement text translated twice gives the same result.
  conn.execute("UPDATE tbl_T SET Flag = True WHERE Attribute = 'a'");
  // The second run matches the same row again. True is translated to -1 in the updates and in the
  // count below alike, so the stored value and the condition agree.
  conn.execute("UPDATE tbl_T SET Flag = True WHERE Attribute = 'a'");
  EXPECT_EQ(conn.scalar("SELECT COUNT(*) FROM tbl_T WHERE Flag = True").toInt(), 1);
}

// The column's NOCASE collation decides this, so the statement needs no UPPER or LIKE.
TEST_F(DatabaseTest, TextComparesWithoutCase) {
  conn.execute("INSERT INTO tbl_T (ParentNodeID, Attribute) VALUES (0, 'Gold')");
  EXPECT_EQ(conn.scalar("SELECT COUNT(*) FROM tbl_T WHERE Attribute = 'GOLD'").toInt(), 1);
}

// The second insert throws, since 'toolong' has seven characters, and commit is never reached. The
// guard's destructor runs while the exception unwinds, so the first row is already gone when the
// catch block is entered.
TEST_F(DatabaseTest, TransactionGuardRollsBackOnError) {
  try {
    Transaction t(conn);
    conn.execute("INSERT INTO tbl_T (ParentNodeID, Attribute) VALUES (0, 'a')");
    conn.execute("INSERT INTO tbl_T (ParentNodeID, Attribute) VALUES (0, 'toolong')");
    t.commit();
  } catch (const DbError&) {
  }
  EXPECT_FALSE(conn.inTransaction());
  EXPECT_EQ(conn.scalar("SELECT COUNT(*) FROM tbl_T").toInt(), 0);
}

// Copies between two files through an attachment. The target is emptied and refilled in one
// transaction, so a copy that fails halfway must bring back the old row as well as drop the new
// ones.
TEST_F(DatabaseTest, FailedCrossFileCopyLeavesTargetUnchanged) {
  const QString other = dir.file("source.zyn");
  createDatabaseFile(other);
  {
    Connection src(other);
    src.execute("CREATE TABLE tbl_S (Attribute VARCHAR(50), ParentNodeID INTEGER)");
    src.execute("INSERT INTO tbl_S VALUES ('ok', 1)");
    // Fits the source's 50 characters but not the 5 of the target, so the copy fails on this row
    // and not on the one before.
    src.execute("INSERT INTO tbl_S VALUES ('far too long', 2)");
  }
  conn.execute("INSERT INTO tbl_T (ParentNodeID, Attribute) VALUES (0, 'keep')");
  EXPECT_THROW(conn.beginTransaction(); conn.attach(other, "src"), DbError);  // never inside a transaction
  // The transaction above was begun by hand with no guard, and the refused attach leaves it open.
  // It must be ended before the attachment below.
  conn.rollback();
  {
    // Declared outside the transaction so that the rollback is over before the attachment is
    // destroyed.
    Attachment a(conn, other, "src");
    try {
      Transaction t(conn);
      conn.execute("DELETE FROM tbl_T");
      conn.executeNative("INSERT INTO main.tbl_T (ParentNodeID, Attribute) SELECT ParentNodeID, Attribute FROM src.tbl_S");
      t.commit();
      FAIL() << "copy should fail";
    } catch (const DbError&) {
    }
  }
  EXPECT_EQ(conn.scalar("SELECT Attribute FROM tbl_T").toString(), "keep");
  EXPECT_EQ(conn.scalar("SELECT COUNT(*) FROM tbl_T").toInt(), 1);
}

// Copying through a second open connection gives what INSERT ... SELECT over an attachment gives:
// each value keeps its kind, the SELECT's order and Jet expressions hold, a refused row fails
// the copy and the caller's transaction leaves the target as it was.
TEST_F(DatabaseTest, RowsCopiedFromAnotherConnectionAsInsertSelectCopiesThem) {
  // The rows are inserted as b, a, c, so a copy that ignored ORDER BY would show. Between them
  // they hold NULLs, a date, a blob with a zero byte, and both a text and a number put into a MEMO
  // field.
  const QString other = dir.file("source.zyn");
  createDatabaseFile(other);
  Connection src(other);
  src.execute("CREATE TABLE tbl_S (Attribute VARCHAR(50), ParentNodeID INTEGER, Notes MEMO, Added DATE, Icon LONGBINARY)");
  src.execute("INSERT INTO tbl_S VALUES ('b', 2, NULL, '2026-12-01 00:00:00', NULL)");
  src.execute("INSERT INTO tbl_S VALUES ('a', 1, '0.5', NULL, X'00FF')");
  src.execute("INSERT INTO tbl_S VALUES ('c', 3, 7, NULL, NULL)");
  conn.execute("ALTER TABLE tbl_T ADD COLUMN Icon LONGBINARY");
  // Takes the same rows by INSERT ... SELECT over an attachment and serves as the expected result;
  // its fields have the types of those filled in tbl_T.
  conn.execute("CREATE TABLE tbl_U (ParentNodeID INTEGER, Attribute VARCHAR(50), Notes MEMO, Added DATE, Icon LONGBINARY)");
  const QString select = "SELECT ParentNodeID, Attribute & '!', Notes, Added, Icon FROM [tbl_S] ORDER BY Attribute";
  {
    Attachment a(conn, other, "src");
    conn.execute("INSERT INTO tbl_U (ParentNodeID, Attribute, Notes, Added, Icon) "
                 "SELECT ParentNodeID, Attribute & '!', Notes, Added, Icon FROM src.[tbl_S] ORDER BY Attribute");
  }
  {
    Transaction t(conn);
    EXPECT_EQ(conn.copyRowsFrom(src, select, "INSERT INTO tbl_T (ParentNodeID, Attribute, Notes, Added, Icon) "
                                             "VALUES (?, ?, ?, ?, ?)"),
              3);
    t.commit();
  }
  // Reads the storage class beside each value that could change kind, since a number and its text
  // may look the same once read. Ordering by rowid gives the order in which the rows were
  // inserted.
  const QString kinds = "SELECT ParentNodeID, typeof(ParentNodeID), Attribute, Notes, typeof(Notes), Added, "
                        "typeof(Added), hex(Icon), typeof(Icon) FROM %1 ORDER BY rowid";
  const Recordset copied = conn.query(kinds.arg("tbl_T")), expected = conn.query(kinds.arg("tbl_U"));
  ASSERT_EQ(copied.rowCount(), 3);
  EXPECT_EQ(copied.rows(), expected.rows());
  EXPECT_EQ(copied.text(0, "Attribute"), "a!");
  // Row 1 is 'b!', whose Notes was NULL in the source and must not have become empty text.
  EXPECT_EQ(copied.text(1, "typeof(Notes)"), "null");

  // A source on the target's own file is read through the target's connection, inside its
  // transaction.
  Connection same(path);
  {
    Transaction t(conn);
    // Emptied first, so the count of 3 below stands for newly copied rows; without this the table
    // would hold 6.
    conn.execute("DELETE FROM tbl_T");
    EXPECT_EQ(conn.copyRowsFrom(same, "SELECT ParentNodeID, Attribute, Notes, Added, Icon FROM tbl_U",
                                "INSERT INTO tbl_T (ParentNodeID, Attribute, Notes, Added, Icon) VALUES (?, ?, ?, ?, ?)"),
              3);
    t.commit();
  }
  EXPECT_EQ(conn.scalar("SELECT COUNT(*) FROM tbl_T").toInt(), 3);

  // A pair that copyRowsFrom must refuse: a text too long for the target, a missing source table,
  // a missing target table, or a SELECT with two columns for an INSERT with one placeholder.
  struct Refused {
    const char* select;
    const char* insert;
  };
  const Refused refused[] = {
      {"SELECT ParentNodeID, Attribute FROM tbl_S", "INSERT INTO tbl_T (ParentNodeID, Attribute) VALUES (?, ?)"},  // 'a!' fits, 'far too long' does not
      {"SELECT ParentNodeID FROM tbl_Missing", "INSERT INTO tbl_T (ParentNodeID, Attribute) VALUES (?, 'x')"},
      {"SELECT ParentNodeID FROM tbl_S", "INSERT INTO tbl_Missing (x) VALUES (?)"},
      {"SELECT ParentNodeID, Attribute FROM tbl_S", "INSERT INTO tbl_T (ParentNodeID, Attribute) VALUES (?, 'x')"},
  };
  // Added only now, because the successful copies above read tbl_S too and would have failed on
  // it.
  src.execute("INSERT INTO tbl_S VALUES ('far too long', 4, NULL, NULL, NULL)");
  for (const Refused& r : refused) {
    try {
      Transaction t(conn);
      // Deletes the three good rows before each attempt, so finding 3 afterwards proves that the
      // rollback restored them and not merely that nothing was added.
      conn.execute("DELETE FROM tbl_T");
      conn.copyRowsFrom(src, r.select, r.insert);
      t.commit();
      ADD_FAILURE() << r.select << " / " << r.insert;
    } catch (const DbError& e) {
      EXPECT_FALSE(e.message().isEmpty());
    }
    EXPECT_EQ(conn.scalar("SELECT COUNT(*) FROM tbl_T").toInt(), 3) << r.select;
  }
  // A connection that was never opened is refused as a source with the same exception type.
  Connection closed;
  EXPECT_THROW(conn.copyRowsFrom(closed, "SELECT 1", "INSERT INTO tbl_T (ParentNodeID) VALUES (?)"), DbError);
}

// The first result joins 'ab', 'ef', 3 and 'bcd': MID counts positions from 1, and & turns the
// number into text. CINT rounds halves to even, so 2.5 gives 2. NOW gives text of 19 characters,
// the length of 2026-12-01 00:00:00.
TEST_F(DatabaseTest, JetFunctions) {
  EXPECT_EQ(conn.scalar("SELECT LEFT('abcdef', 2) & RIGHT('abcdef', 2) & LEN('abc') & MID('abcdef', 2, 3)").toString(),
            "abef3bcd");
  EXPECT_EQ(conn.scalar("SELECT 'x' & NULL & 'y'").toString(), "xy");
  EXPECT_EQ(conn.scalar("SELECT IIF(1 = 1, 'yes', 'no')").toString(), "yes");
  EXPECT_EQ(conn.scalar("SELECT CINT(2.5)").toInt(), 2);
  EXPECT_EQ(conn.scalar("SELECT NOW()").toString().size(), 19);
}

// SQLite on its own may create a missing file and does not look at the content until the first
// read. The constructor must therefore find out both for itself and throw at once.
TEST(Database, OpenRefusesMissingAndNonDatabaseFiles) {
  tq::test::ScratchDir dir;
  EXPECT_THROW(Connection(dir.file("missing.zyn")), DbError);
  QFile f(dir.file("text.zyn"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("this is not a database at all, only some text to fill the header and more");
  f.close();
  EXPECT_THROW(Connection(dir.file("text.zyn")), DbError);
  EXPECT_FALSE(isDatabaseFile(dir.file("text.zyn")));
}

// A counter table that holds a name twice, or a name of no table, as a hand or another program may
// leave it (SQLite never writes either), is mended when the file is opened for writing: of a
// name's rows the one of the highest counter stays, so no number a table gave is given again and
// every SQLite reads the one counter left; a row of no table goes. A file opened for reading only
// is left as it is.
TEST(Database, ACounterTableHoldingANameTwiceIsMendedWhenTheFileIsOpenedForWriting) {
  // Each case replaces the counter rows of tables t and u, then states what opening for writing
  // must leave and which number the next row of t gets.
  const struct {
    const char* name;
    const char* sequence;  // rows written into sqlite_sequence, in this order
    qint64 next;           // the number a new row of t is given
    QStringList kept;      // name|seq of sqlite_sequence in rowid order, after the opening
  } cases[] = {
      {"a name twice, its last row lower (63 given before, then deleted)", "('u', 1), ('t', 65), ('t', 63)", 66,
       {"u|1", "t|65"}},
      {"a name twice, its first row lower", "('t', 63), ('u', 1), ('t', 65)", 66, {"u|1", "t|65"}},
      {"a name three times, the highest in the middle", "('t', 64), ('t', 70), ('t', 63), ('u', 1)", 71,
       {"t|70", "u|1"}},
      {"rows of no table and of no name", "('t', 63), ('gone', 1000), (NULL, 90), ('u', 1)", 64, {"t|63", "u|1"}},
      {"a sound table is left as it is", "('t', 63), ('u', 1)", 64, {"t|63", "u|1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tq::test::ScratchDir dir;
    const QString path = dir.file("k.zyn");
    createDatabaseFile(path);
    {
      Connection w(path);
      w.executeNative("CREATE TABLE t (NodeID INTEGER PRIMARY KEY AUTOINCREMENT, v TEXT)");
      w.executeNative("CREATE TABLE u (NodeID INTEGER PRIMARY KEY AUTOINCREMENT, v TEXT)");
      // The highest number in use is 63. AUTOINCREMENT goes on from the larger of the counter and
      // the highest row, so a counter of 65 gives 66, while reading the lower row, 63, would give
      // 64 and repeat a number.
      w.executeNative("INSERT INTO t (NodeID, v) VALUES (1, 'a'), (63, 'b')");
      w.executeNative("INSERT INTO u (v) VALUES ('a')");
      // Clears the counters that SQLite wrote for the inserts above, so that only the case's own
      // rows are left.
      w.executeNative("DELETE FROM sqlite_sequence");
      w.executeNative(QString("INSERT INTO sqlite_sequence (name, seq) VALUES %1").arg(c.sequence));
    }
    const auto sequence = [](Connection& k) {
      return tq::test::RowTexts(k, "SELECT name, seq FROM sqlite_sequence ORDER BY rowid");
    };
    const QByteArray before = tq::test::FileBytes(path);
    ASSERT_FALSE(before.isEmpty());
    {
      Connection reader(path, Connection::Mode::ReadOnly);
      // Each row in the case's text opens one bracket, so this counts the rows written: three for
      // the first case. A reader must still see the repeated ones.
      EXPECT_EQ(sequence(reader).size(), QString(c.sequence).count('('));
    }
    EXPECT_TRUE(tq::test::FileBytes(path) == before) << "a reader changed the file";
    // This opening for writing does the mending. The rows that stay keep their place, which is why
    // the order in kept differs between cases.
    Connection k(path);
    EXPECT_EQ(sequence(k), c.kept);
    EXPECT_EQ(k.insert("t", {"v"}, {"new"}), c.next);
    EXPECT_EQ(k.scalar("SELECT COUNT(*) FROM sqlite_sequence WHERE name = 't'").toInt(), 1);
    EXPECT_EQ(k.scalar("PRAGMA integrity_check").toString(), "ok");
  }
}

// A path may hold semicolons, equals signs and even text that looks like the next key, so cutting
// at the first semicolon would turn /d/a;b.zyn into /d/a. The key is found whatever its case, a
// space after the equals sign belongs to the path, and a text without the key is a path itself.
TEST(Database, ConnectionStringGivesBackAnyPath) {
  const auto jet = [](const QString& path) {
    return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path + ";Jet OLEDB:Database Password=";
  };
  struct {
    QString text;
    QString path;
  } cases[] = {
      {jet("/d/plain.zyn"), "/d/plain.zyn"},
      {jet("/d/a;b.zyn"), "/d/a;b.zyn"},
      {jet("/d/x = y; z;.zyn"), "/d/x = y; z;.zyn"},
      {jet("/d/odd;Jet OLEDB:q.zyn"), "/d/odd;Jet OLEDB:q.zyn"},
      {"Provider=Microsoft.Jet.OLEDB.4.0;data source = /d/c.zyn", " /d/c.zyn"},
      {"/d/plain;path.zyn", "/d/plain;path.zyn"},
  };
  for (const auto& c : cases) EXPECT_EQ(pathFromConnectionString(c.text), c.path) << c.text.toStdString();
}

TEST(Database, FileWhosePathHoldsSemicolonsOpensThroughItsConnectionString) {
  tq::test::ScratchDir dir;
  for (const char* name : {"a;b.zyn", "k=v; w.zyn"}) {
    const QString p = dir.file(name);
    createDatabaseFile(p);
    const QString text = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + p + ";Jet OLEDB:Database Password=";
    {
      Connection c(text);
      EXPECT_EQ(c.path(), p) << name;
      c.execute("CREATE TABLE t (x VARCHAR(10))");
      c.execute("INSERT INTO t VALUES ('kept')");
    }
    Connection again(text, Connection::Mode::ReadOnly);
    EXPECT_EQ(again.scalar("SELECT x FROM t").toString(), "kept") << name;
  }
  // Had the path been cut at its semicolon, the work would have gone to a file of the shorter
  // name.
  EXPECT_FALSE(QFile::exists(dir.file("a")));
  EXPECT_FALSE(QFile::exists(dir.file("k=v")));
}

// Deleting the rows leaves their pages free inside the file, so there is space to win. The same
// call must fail while c is open and succeed once the scope has closed it.
TEST(Database, CompactRefusesOpenFiles) {
  tq::test::ScratchDir dir;
  const QString p = dir.file("c.zyn");
  createDatabaseFile(p);
  {
    Connection c(p);
    c.execute("CREATE TABLE t (x MEMO)");
    for (int i = 0; i < 200; ++i) c.execute("INSERT INTO t VALUES (?)", {QString(1000, 'x')});
    c.execute("DELETE FROM t");
    EXPECT_EQ(openConnectionCount(p), 1);
    EXPECT_FALSE(compactDatabase(p));
  }
  const qint64 before = QFileInfo(p).size();
  EXPECT_TRUE(compactDatabase(p));
  EXPECT_LT(QFileInfo(p).size(), before);
}

// A lock another program keeps on the file is waited for once, however many reads the statement
// needs, and its failure says the file is in use; a file merely open elsewhere is no lock.
TEST(Database, AnotherProgramsLockIsWaitedForOnceAndToldAsInUse) {
  tq::test::ScratchDir dir;
  const QString p = dir.file("held.zyn");
  createDatabaseFile(p);
  Connection c(p);
  c.execute("CREATE TABLE t (x INTEGER)");
  EXPECT_NO_THROW(Connection(p, Connection::Mode::ReadOnly, kBriefLockWaitMs));
  tq::test::TestPeer locker({"exclusive", p});
  // Waiting for this line matters: the peer reports ready once it holds the lock, and a read
  // before that could succeed.
  ASSERT_EQ(locker.firstLine(), "ready");
  // Each wait for the lock begins with a first call of the busy handler; none is waited out here.
  int waits = 0;
  // Qt hands out the driver's handle as a QVariant holding an sqlite3 pointer. constData gives the
  // address of that pointer, hence the cast to a pointer to a pointer.
  sqlite3* h = *static_cast<sqlite3* const*>(c.handle().driver()->handle().constData());
  // A connection has one busy handler, so this replaces the one that would wait. SQLite passes 0
  // as tries at the start of each wait, and returning 0 gives up at once; the counter therefore
  // holds the number of waits and the test loses no time.
  sqlite3_busy_handler(
      h,
      [](void* counter, int tries) {
        if (tries == 0) ++*static_cast<int*>(counter);
        return 0;
      },
      &waits);
  try {
    c.scalar("SELECT COUNT(*) FROM t");
    ADD_FAILURE() << "the read was not refused";
  } catch (const DbError& e) {
    EXPECT_EQ(e.cause(), FailureCause::InUse);
    EXPECT_EQ(e.file(), p);
  }
  EXPECT_EQ(waits, 1);
  try {
    // Opening has to read the file, so under the lock the constructor itself fails, after only the
    // brief wait asked for.
    Connection late(p, Connection::Mode::ReadOnly, kBriefLockWaitMs);
    ADD_FAILURE() << "the file was opened";
  } catch (const DbError& e) {
    EXPECT_EQ(e.cause(), FailureCause::InUse);
  }
  locker.release();
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM t").toInt(), 0);
}

// What a command finds out before it starts: a lock against readers stops both reading and
// writing, one against writers only the writing, and a file no one holds is free. The catalog
// read under a lock says the file is in use, never that a table is missing.
TEST(Database, ALockIsFoundBeforeTheWorkAndNeverTakenForAMissingTable) {
  tq::test::ScratchDir dir;
  const QString p = dir.file("held.zyn");
  createDatabaseFile(p);
  Connection c(p, Connection::Mode::ReadWrite, kBriefLockWaitMs);
  c.execute("CREATE TABLE t (x INTEGER)");
  EXPECT_FALSE(c.lockedElsewhere(false, kBriefLockWaitMs));
  EXPECT_FALSE(c.lockedElsewhere(true, kBriefLockWaitMs));
  const struct {
    const char* mode;
    bool readsLocked;
  } cases[] = {{"exclusive", true}, {"reserved", false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.mode);
    // Lives for one round of the loop. Its lock must be gone before the next peer starts and
    // before the checks after the loop, which expect a free file.
    tq::test::TestPeer locker({k.mode, p});
    ASSERT_EQ(locker.firstLine(), "ready");
    // An empty result means that the work may start; otherwise it holds the error to show. The
    // flag asks about writing when true and about reading when false.
    const std::optional<DbError> reading = c.lockedElsewhere(false, kBriefLockWaitMs);
    const std::optional<DbError> writing = c.lockedElsewhere(true, kBriefLockWaitMs);
    EXPECT_EQ(reading.has_value(), k.readsLocked);
    ASSERT_TRUE(writing.has_value());
    EXPECT_EQ(writing->cause(), FailureCause::InUse);
    EXPECT_EQ(writing->file(), p);
    // The probe leaves no transaction behind.
    EXPECT_FALSE(c.inTransaction());
    if (k.readsLocked) {
      try {
        c.tableExists("t");
        ADD_FAILURE() << "the catalog was read";
      } catch (const DbError& e) {
        EXPECT_EQ(e.cause(), FailureCause::InUse);
      }
    } else {
      EXPECT_TRUE(c.tableExists("t"));
      EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM t").toInt(), 0);
    }
  }
  EXPECT_FALSE(c.lockedElsewhere(true, kBriefLockWaitMs));
  EXPECT_TRUE(c.tableExists("t"));
  EXPECT_FALSE(c.tableExists("u"));
  c.execute("INSERT INTO t VALUES (1)");
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM t").toInt(), 1);
}

// Connections open and close on several threads at once (an import writes on a thread of its own
// while the window's thread reads): each file's count stays right throughout, and when all are
// closed none is counted open and no mark keeps the compactor from the files.
TEST(Database, ConnectionsOpenAndCloseOnSeveralThreadsAtOnce) {
  tq::test::ScratchDir dir;
  const QStringList files{dir.file("a.zyn"), dir.file("b.zyn")};
  for (const QString& f : files) {
    createDatabaseFile(f);
    Connection(f).execute("CREATE TABLE t (x INTEGER)");
  }
  // 8 threads with 1000 rounds each make 8000 openings. The file is chosen by (t + i) % 2, so each
  // thread alternates between the two files and neighbouring threads start on different ones.
  constexpr int kThreads = 8, kRounds = 1000;
  std::atomic<int> ready{0}, miscounted{0}, failed{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      // Each thread reports in and then spins until all eight have done so, which makes the
      // openings overlap instead of running one thread after another.
      ++ready;
      while (ready.load() < kThreads) std::this_thread::yield();
      for (int i = 0; i < kRounds; ++i) {
        const QString& f = files[(t + i) % files.size()];
        try {
          Connection c(f, Connection::Mode::ReadOnly);
          // The thread's own connection is open here, so the count must be at least 1. No upper
          // limit can be checked, as other threads open and close meanwhile.
          if (openConnectionCount(f) < 1) ++miscounted;
        } catch (const DbError&) {
          // An exception leaving a thread's function would end the whole program, so it is counted
          // here and judged after the join.
          ++failed;
        }
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(failed.load(), 0);
  EXPECT_EQ(miscounted.load(), 0);
  for (const QString& f : files) {
    SCOPED_TRACE(f.toStdString());
    EXPECT_EQ(openConnectionCount(f), 0);
    EXPECT_TRUE(compactDatabase(f));
  }
}

}  // namespace

namespace {

// The same SELECT text runs before and after another connection adds a field. Anything a
// remembered from the first run, such as a field count of 1, would show up in the second.
TEST(DatabaseSchema, ColumnAddedThroughAnotherConnectionIsRead) {
  tq::test::ScratchDir dir;
  const QString path = dir.file("s.zyn");
  createDatabaseFile(path);
  Connection a(path), b(path);
  a.execute("CREATE TABLE t (x INTEGER)");
  a.execute("INSERT INTO t (x) VALUES (1)");
  EXPECT_EQ(a.query("SELECT * FROM t").fieldCount(), 1);
  b.execute("ALTER TABLE t ADD COLUMN y VARCHAR(10)");
  b.execute("UPDATE t SET y = 'n'");
  const Recordset rs = a.query("SELECT * FROM t");
  ASSERT_EQ(rs.fieldCount(), 2);
  EXPECT_EQ(rs.text(0, "y"), "n");
}

TEST(Database, CompactionIsWorthItForAQuarterFreeOrASmallFile) {
  struct Case {
    qint64 pages, freePages;
    bool worth;
  };
  // The limits are tried on both sides. 1024 pages of 4096 bytes make 4 MiB, up to which a single
  // free page is enough; above that a quarter must be free, so of 100000 pages 24999 are too few
  // and 25000 suffice.
  const Case cases[] = {
      {100, 0, false},          // nothing to win
      {100, 1, true},           // a small file costs next to nothing
      {1024, 1, true},          // 4 MiB of 4 KiB pages: still small
      {1025, 1, false},         // past that, a page or two is not worth a rewrite
      {100000, 24999, false},   // a large file under a quarter free
      {100000, 25000, true},    // a quarter free
      {100000, 90000, true},
  };
  for (const Case& c : cases) {
    FileSpace space;
    space.ok = true;
    space.pageSize = 4096;
    space.pages = c.pages;
    space.freePages = c.freePages;
    EXPECT_EQ(compactionWorthIt(space), c.worth) << c.pages << " pages, " << c.freePages << " free";
  }
  // A space that no measurement has filled in must not lead to a rewrite.
  EXPECT_FALSE(compactionWorthIt(FileSpace{}));
}

TEST(Database, TheFreePagesOfAFileAreReadFromItsHeaderAndACompactionReportsItsProgress) {
  tq::test::ScratchDir dir;
  const QString p = dir.file("space.zyn");
  createDatabaseFile(p);
  {
    Connection c(p);
    c.execute("CREATE TABLE t (x MEMO)");
    c.execute("CREATE INDEX index_x ON t (x)");
    c.execute("CREATE TABLE u (NodeID COUNTER, y VARCHAR(10))");
    // One transaction for the 300 inserts spares a commit for each. It is declared after c, so it
    // ends before the connection closes.
    Transaction t(c);
    for (int i = 0; i < 300; ++i) c.execute("INSERT INTO t VALUES (?)", {QString(1000, QChar('a' + i % 26))});
    t.commit();
  }
  const FileSpace full = measureFileSpace(p);
  ASSERT_TRUE(full.ok);
  EXPECT_EQ(full.pageSize, 4096);
  EXPECT_EQ(full.pages * full.pageSize, QFileInfo(p).size());
  EXPECT_EQ(full.freePages, 0);
  EXPECT_FALSE(compactionWorthIt(full));
  {
    Connection c(p);
    c.execute("DELETE FROM t");
    // Measured while the connection is still open: the delete has been committed, so the figure in
    // the header must agree with SQLite's own count.
    EXPECT_EQ(measureFileSpace(p).freePages, c.scalar("PRAGMA freelist_count").toLongLong());
  }
  const FileSpace emptied = measureFileSpace(p);
  // More than half of the pages are free, far above the quarter that makes a compaction
  // worthwhile, because the long texts lay both in the table and in its index.
  EXPECT_GT(emptied.freePages * 2, emptied.pages);
  EXPECT_TRUE(compactionWorthIt(emptied));

  // The two tables and the index the rewrite makes, counted as it goes.
  QList<QPair<int, int>> seen;
  QString error;
  EXPECT_TRUE(compactDatabase(p, &error, [&](int done, int total) { seen.append({done, total}); })) << error.toStdString();
  ASSERT_FALSE(seen.isEmpty());
  for (const auto& [done, total] : seen) {
    // The total of 3 stands for t, u and index_x. The counter key of u is SQLite's rowid and needs
    // no index of its own, so it adds nothing to count.
    EXPECT_EQ(total, 3);
    EXPECT_GE(done, 0);
    EXPECT_LE(done, total);
  }
  EXPECT_EQ(seen.last(), qMakePair(3, 3));
  EXPECT_EQ(measureFileSpace(p).freePages, 0);
  // The product is the file's size before the rewrite, taken from the measurement made then.
  EXPECT_LT(QFileInfo(p).size(), emptied.pages * emptied.pageSize);
  Connection c(p, Connection::Mode::ReadOnly);
  EXPECT_EQ(c.tables(), (QStringList{"t", "u"}));
  // The index is listed under its Jet name, although SQLite holds it with the table's name in
  // front.
  EXPECT_EQ(c.indexes("t"), QStringList{"index_x"});

  // Not a database: nothing measured, nothing worth compacting.
  QFile text(dir.file("text.zyn"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  // The length is exactly two pages of 4096 bytes, so the size alone would pass for a database; it
  // is the header that has to give the file away.
  text.write(QByteArray(8192, 'x'));
  text.close();
  EXPECT_FALSE(measureFileSpace(dir.file("text.zyn")).ok);
  EXPECT_FALSE(measureFileSpace(dir.file("missing.zyn")).ok);
}

}  // namespace

#include <gtest/gtest.h>

#include <QFile>
#include <sqlite3.h>

#include "common/DatabaseRefusal.h"
#include "common/FailureWords.h"
#include "platform/db/Database.h"
#include "test_support.h"

namespace tq {
namespace {

// The message the database layer throws for a statement.
QString refusalOf(db::Connection& c, const QString& sql, const QVariantList& values = {}) {
  try {
    c.execute(sql, values);
  } catch (const db::DbError& e) {
    return e.message();
  }
  return {};
}

// A new file in the folder with a table of nodes: a Title of five characters at most, a Code that
// every row has and no two rows share.
QString nodesFile(const test::ScratchDir& dir) {
  const QString path = dir.file("kb.zyn");
  db::createDatabaseFile(path);
  db::Connection c(path);
  c.execute("CREATE TABLE tbl_Nodes (NodeID COUNTER, Title VARCHAR(5), Code VARCHAR(5) NOT NULL)");
  c.execute("CREATE UNIQUE INDEX tbl_Nodes_Code ON tbl_Nodes (Code)");
  return path;
}

TEST(DatabaseRefusal, TheUserReadsTheSystemsWordsNeverTheStatement) {
  test::ScratchDir dir;
  db::Connection c(nodesFile(dir));
  c.execute("INSERT INTO tbl_Nodes (Title, Code) VALUES ('a', 'x')");
  const struct {
    QString engine;
    QString shown;
  } cases[] = {
      {refusalOf(c, "UPDATE tbl_Nodes SET Title = ? WHERE NodeID = 1", {"far too long"}),
       "The text is longer than the field can hold."},
      {refusalOf(c, "INSERT INTO tbl_Nodes (Title, Code) VALUES ('b', 'x')"),
       "A row with the same key is already in the knowledge base."},
      {refusalOf(c, "INSERT INTO tbl_Nodes (Title) VALUES ('b')"), "A field that must be filled in is empty."},
      {refusalOf(c, "UPDATE tbl_0000000099 SET Title = 'a'"), "A table this needs is missing from the knowledge base."},
      {refusalOf(c, "UPDATE tbl_Nodes SET Colour = 'a'"), "A column this needs is missing from the knowledge base."},
      {"attempt to write a readonly database Unable to fetch row [UPDATE x SET y = 1]",
       "The knowledge base is read-only: nothing can be written to it."},
      {"database is locked Unable to fetch row [UPDATE x SET y = 1]",
       "The knowledge base is in use by another program. Try again when it is free."},
      {"Row cannot be located for updating. Some values may have been changed since it was last read.",
       "Row cannot be located for updating. Some values may have been changed since it was last read."},
      {"interrupted Unable to fetch row [DELETE FROM tbl_Nodes]", "interrupted."},
      {"", "The knowledge base refused the change."},
  };
  for (const auto& k : cases) {
    EXPECT_EQ(FailureWords(db::DbError(k.engine)), k.shown) << k.engine.toStdString();
    EXPECT_FALSE(FailureWords(db::DbError(k.engine)).contains("tbl_")) << k.engine.toStdString();
  }
}

// The reports of an import or export name the rule a statement broke with its field, and never
// show the engine's words: they may name what only the program knows, as the schema a source
// file is attached as. What the program found itself keeps its own words.
TEST(DatabaseRefusal, AnImportsReportShowsNoEnginesWords) {
  test::ScratchDir dir;
  db::Connection c(nodesFile(dir));
  c.execute("INSERT INTO tbl_Nodes (Title, Code) VALUES ('a', 'x')");
  const QString other = dir.file("other.zyn");
  db::createDatabaseFile(other);
  c.executeNative("ATTACH DATABASE '" + other + "' AS tq_source");
  const auto refusal = [&](const QString& sql, const QVariantList& values = {}) {
    try {
      c.execute(sql, values);
    } catch (const db::DbError& e) {
      return e;
    }
    ADD_FAILURE() << "not refused: " << sql.toStdString();
    return db::DbError(QString());
  };
  const struct {
    db::DbError error;
    QString shown;
  } cases[] = {
      {refusal("SELECT * FROM tq_source.tbl_References"), "A table this needs is missing from the knowledge base."},
      {refusal("SELECT Colour FROM tq_source.sqlite_master"), "A column this needs is missing from the knowledge base."},
      {refusal("UPDATE tbl_Nodes SET Title = ? WHERE NodeID = 1", {"far too long"}),
       "A text is longer than the 5 characters that the field Title holds."},
      {refusal("INSERT INTO tbl_Nodes (Title, Code) VALUES ('b', 'x')"),
       "Two rows of tbl_Nodes carry the same Code, which must differ from row to row."},
      {refusal("ATTACH DATABASE '" + other + "' AS tq_source"), "The knowledge base refused the change."},
      {db::DbError("interrupted", "DELETE FROM tq_source.tbl_Nodes", SQLITE_INTERRUPT),
       "The knowledge base refused the change."},
      {db::DbError("The source file's table tbl_0000000002 is missing."),
       "The source file's table tbl_0000000002 is missing."},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.error.message().toStdString());
    EXPECT_EQ(DatabaseRefusalDetail(k.error), k.shown);
    EXPECT_FALSE(DatabaseRefusalDetail(k.error).contains("tq_source"));
  }
  // A fault of the file is named with the file, as in every other box.
  EXPECT_EQ(DatabaseRefusalDetail(db::DbError("database is locked", "UPDATE x SET y = 1", SQLITE_BUSY, other)),
            "The file\r\n" + ShownFilePath(other) + "\r\nis in use by another program. Try again when it is free.");
}

// The refusal of a write on the connection, as the database layer throws it.
db::DbError writeRefusal(db::Connection& c) {
  try {
    c.execute("INSERT INTO tbl_Nodes (Title, Code) VALUES ('b', 'y')");
  } catch (const db::DbError& e) {
    return e;
  }
  ADD_FAILURE() << "the write was not refused";
  return db::DbError(QString());
}

// A file this user may not write, and a folder that takes no journal beside the file: the file is
// named and the reason is said, whatever the engine's words.
TEST(DatabaseRefusal, AFileThatCannotBeChangedIsNamedWithItsReason) {
  test::ScratchDir dir;
  const QString path = nodesFile(dir);
  const QString file = "The file\r\n" + ShownFilePath(path) + "\r\n";
  EXPECT_EQ(ReadOnlyFileReason(path), "");
  {
    test::WriteProtected guard(path);
    db::Connection c(path);
    EXPECT_TRUE(c.isReadOnly());
    EXPECT_EQ(ReadOnlyReason(c), "the file is read-only for this user");
    const db::DbError e = writeRefusal(c);
    EXPECT_EQ(e.code() & 0xff, SQLITE_READONLY);
    EXPECT_EQ(e.file(), path);
    EXPECT_EQ(FailureWords(e), file + "cannot be changed: the file is read-only for this user.");
  }
  {
    // Made read-only while open: the file itself is still open for writing.
    db::Connection c(path);
    test::WriteProtected guard(dir.path());
    EXPECT_FALSE(c.isReadOnly());
    EXPECT_EQ(ReadOnlyReason(c), "the folder that holds it is read-only for this user");
    const db::DbError e = writeRefusal(c);
    EXPECT_EQ(e.code(), SQLITE_READONLY_DIRECTORY);
    EXPECT_EQ(DatabaseRefusalMessage("The row was not added.", e),
              "The row was not added.\r\n\r\n" + file + "cannot be changed: the folder that holds it is read-only for this user.");
    EXPECT_FALSE(FailureWords(e).contains("readonly"));
  }
  EXPECT_EQ(ReadOnlyFileReason(path), "");
  db::Connection c(path);
  EXPECT_EQ(ReadOnlyReason(c), "");
}

// Each kind of fault of the file by the engine's code; a broken rule of a statement as before.
TEST(DatabaseRefusal, TheEnginesCodeDecidesTheWords) {
  test::ScratchDir dir;
  const QString path = nodesFile(dir);
  const QString file = "The file\r\n" + ShownFilePath(path) + "\r\n";
  const struct {
    int code;
    QString engine;
    QString shown;
  } cases[] = {
      {SQLITE_BUSY, "database is locked", file + "is in use by another program. Try again when it is free."},
      {SQLITE_LOCKED_SHAREDCACHE, "database table is locked", file + "is in use by another program. Try again when it is free."},
      {SQLITE_FULL, "database or disk is full",
       "The disk that holds the file\r\n" + ShownFilePath(path) + "\r\nis full: the change could not be written."},
      {SQLITE_IOERR_WRITE, "disk I/O error", file + "could not be read or written."},
      {SQLITE_CANTOPEN, "unable to open database file", file + "could not be read or written."},
      {SQLITE_CORRUPT, "database disk image is malformed", file + "is damaged."},
      {SQLITE_NOTADB, "file is not a database", file + "is damaged."},
      // The engine's code says readonly; nothing about the file says why any more.
      {SQLITE_READONLY, "attempt to write a readonly database", file + "cannot be changed: it can only be read."},
      // Words alone (a failure passed on without its code).
      {0, "attempt to write a readonly database", file + "cannot be changed: it can only be read."},
      {SQLITE_CONSTRAINT_UNIQUE, "UNIQUE constraint failed: tbl_Nodes.Code",
       "A row with the same key is already in the knowledge base."},
      {SQLITE_ERROR, "no such table: tbl_0000000009", "A table this needs is missing from the knowledge base."},
      {SQLITE_CONSTRAINT_TRIGGER, "refused by a rule", "refused by a rule."},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.engine.toStdString());
    EXPECT_EQ(FailureWords(db::DbError(k.engine, "UPDATE tbl_Nodes SET Code = 1", k.code, path)), k.shown);
  }
  // Without a file the knowledge base is spoken of, as by the engine's words.
  EXPECT_EQ(FailureWords(db::DbError("database is locked", {}, SQLITE_BUSY)),
            "The knowledge base is in use by another program. Try again when it is free.");
  EXPECT_EQ(FailureWords(db::DbError("some engine words", {}, SQLITE_READONLY)),
            "The knowledge base is read-only: nothing can be written to it.");
}

}  // namespace
}  // namespace tq

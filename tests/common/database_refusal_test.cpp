#include <gtest/gtest.h>

#include <QFile>

#include "common/DatabaseRefusal.h"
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

TEST(DatabaseRefusal, TheUserReadsTheSystemsWordsNeverTheStatement) {
  test::ScratchDir dir;
  const QString path = dir.file("kb.zyn");
  db::createDatabaseFile(path);
  db::Connection c(path);
  c.execute("CREATE TABLE tbl_Nodes (NodeID COUNTER, Title VARCHAR(5), Code VARCHAR(5) NOT NULL)");
  c.execute("CREATE UNIQUE INDEX tbl_Nodes_Code ON tbl_Nodes (Code)");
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
    EXPECT_EQ(DatabaseRefusalText(k.engine), k.shown) << k.engine.toStdString();
    EXPECT_FALSE(DatabaseRefusalText(k.engine).contains("tbl_")) << k.engine.toStdString();
  }
}

}  // namespace
}  // namespace tq

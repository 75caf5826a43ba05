#include <gtest/gtest.h>

#include <QFile>

#include "data/generator/ShippedDatabases.h"
#include "data/generator/SqlScript.h"
#include "kb/ConnectionString.h"
#include "test_support.h"

using namespace tq;
using namespace tq::data;

namespace {

void writeFile(const QString& path, const QByteArray& text) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(text);
}

}  // namespace

TEST(SqlScript, SplitsAtSemicolonsOutsideQuotedTextAndDropsComments) {
  struct Case {
    const char* script;
    QStringList statements;
  } cases[] = {
      {"CREATE TABLE a (x INTEGER);\nINSERT INTO a VALUES (1);", {"CREATE TABLE a (x INTEGER)", "INSERT INTO a VALUES (1)"}},
      {"INSERT INTO a VALUES ('x;y');", {"INSERT INTO a VALUES ('x;y')"}},
      {"INSERT INTO a VALUES ('O''Neil; Jr');", {"INSERT INTO a VALUES ('O''Neil; Jr')"}},
      {"-- a comment; with a semicolon\nINSERT INTO a VALUES (1); -- trailing", {"INSERT INTO a VALUES (1)"}},
      {"INSERT INTO a VALUES ('--not a comment')", {"INSERT INTO a VALUES ('--not a comment')"}},
      {"INSERT INTO a VALUES (\"x;y\");;  ;", {"INSERT INTO a VALUES (\"x;y\")"}},
      {"  \n-- only a comment\n", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitSqlStatements(QString::fromUtf8(c.script)), c.statements) << c.script;
}

TEST(SqlScript, ReadsCsvWithQuotedFields) {
  test::ScratchDir dir;
  writeFile(dir.file("s.csv"), "A,B,C\r\nx,\"y, z\",\"say \"\"hi\"\"\"\n\nlast,,\n");
  const auto rows = ReadCsv(dir.file("s.csv"));
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[0], (QStringList{"A", "B", "C"}));
  EXPECT_EQ(rows[1], (QStringList{"x", "y, z", "say \"hi\""}));
  EXPECT_EQ(rows[2], (QStringList{"last", "", ""}));
}

TEST(Generator, AFailedBuildKeepsThePreviousFile) {
  test::ScratchDir dir;
  const QString data = dir.file("data");
  QDir().mkpath(data + "/compact");
  writeFile(data + "/compact/tbl_Dummy.sql", "CREATE TABLE tbl_Dummy (NodeID COUNTER, ParentNodeID INTEGER NOT NULL);");
  const QString target = dir.file("TQ_compact.zyn");
  BuildParkingDatabase(data, target);
  ASSERT_TRUE(QFile::exists(target));

  writeFile(data + "/compact/tbl_Other.sql", "CREATE TABLE tbl_Other (x INTEGER);\nINSERT INTO tbl_Nowhere VALUES (1);");
  try {
    BuildParkingDatabase(data, target);
    FAIL() << "expected an error";
  } catch (const db::DbError& e) {
    EXPECT_TRUE(e.message().contains("tbl_Other.sql")) << e.message().toStdString();
    EXPECT_TRUE(e.message().contains("tbl_Nowhere")) << e.message().toStdString();
  }
  db::Connection c(kb::GetConnectionString(target), db::Connection::Mode::ReadOnly);
  EXPECT_EQ(c.tables(), QStringList{"tbl_Dummy"});
  EXPECT_FALSE(QFile::exists(target + ".partial"));
}

TEST(Generator, AnObjectFileMustAddOneIndexRowAndAWellFormedTree) {
  struct Case {
    const char* name;
    const char* object;
    const char* message;
  } cases[] = {
      {"no index row", "INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency, Ref) "
                       "VALUES (1, 0, 'trunk', 'DepositClass', 'M', 'model', '{X}');",
       "exactly one index row"},
      {"a node without parent",
       "INSERT INTO tbl_Models (NodeID, ParentNodeID, NodeType, Attribute, Title) VALUES (2, 1, 'trunk', 'DepositClass', 'M');\n"
       "INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency, Ref) "
       "VALUES (1, 0, 'trunk', 'DepositClass', 'M', 'model', '{X}');\n"
       "INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) "
       "VALUES (2, 9, 'single', 'Commodity', 'copper', 'always');",
       "has no parent 9"},
      {"an instance frequency in a model",
       "INSERT INTO tbl_Models (NodeID, ParentNodeID, NodeType, Attribute, Title) VALUES (2, 1, 'trunk', 'DepositClass', 'M');\n"
       "INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency, Ref) "
       "VALUES (1, 0, 'trunk', 'DepositClass', 'M', 'model', '{X}');\n"
       "INSERT INTO tbl_Node (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency) "
       "VALUES (2, 1, 'single', 'Commodity', 'copper', 'present');",
       "frequency 'present'"},
  };
  for (const auto& c : cases) {
    test::ScratchDir dir;
    const QString data = dir.file("data");
    QDir().mkpath(data + "/models");
    QDir().mkpath(data + "/ontology/values");
    writeFile(data + "/ontology/tbl_HeteroInheritance.sql",
              "CREATE TABLE tbl_HeteroInheritance (Inheritor VARCHAR(50), SourceType VARCHAR(50), Source VARCHAR(50), "
              "InheritableAttribute VARCHAR(50), InheritedAttribute VARCHAR(50));\n"
              "CREATE TABLE tbl_AttList (Attribute VARCHAR(50), InverseAttribute VARCHAR(50));");
    writeFile(data + "/models/tbl_References.sql", "");
    writeFile(data + "/models/m.sql", c.object);
    BuildOntology(data, dir.file("TQ_ont.zyn"));
    try {
      BuildKnowledgeBase(data, true, dir.file("TQ_ont.zyn"), dir.file("TQ_sys_models.zyn"));
      ADD_FAILURE() << c.name << ": no error";
    } catch (const db::DbError& e) {
      EXPECT_TRUE(e.message().contains(c.message)) << c.name << ": " << e.message().toStdString();
      EXPECT_TRUE(e.message().startsWith("m.sql")) << e.message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(dir.file("TQ_sys_models.zyn"))) << c.name;
  }
}

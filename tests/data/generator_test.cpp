/*
 * Exercises the steps that turn source text into shipped files: splitting SQL scripts into
 * statements, reading CSV rows, building databases from folders of .sql files, and turning
 * character pictures into icon files. The tests that need files write small sources into a scratch
 * folder and run the builder or reader on them. The knowledge base test has to build the ontology
 * first, because the knowledge base builder takes that file's path as an input. Faulty sources are
 * expected to end in a db::DbError whose message points to the fault.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include "data/generator/AttributeIcons.h"

#include "data/generator/ShippedDatabases.h"
#include "data/generator/SqlScript.h"
#include "kb/ConnectionString.h"
#include "test_support.h"

using namespace tq;
using namespace tq::data;

namespace {

// Has to return void, because ASSERT_TRUE fails by a plain return from the function it stands in.
// An existing file is replaced, since WriteOnly truncates it.
void writeFile(const QString& path, const QByteArray& text) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(text);
}

}  // namespace

// A semicolon ends a statement only outside single and double quotes, and a doubled quote inside a
// literal does not close it. Empty pieces are dropped: ";;  ;" after the sixth script's INSERT
// adds nothing to the list, and a script of comments alone gives no statement.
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
  // The header ends in \r\n and the other lines in \n, and both must be taken. The blank line
  // gives no row, so three rows come back. Two quotes inside a quoted field stand for one, and
  // "last,," ends in two empty fields.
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

  // The first statement is valid and the second names a table that no script creates, so the error
  // comes after the build has already done part of its work.
  writeFile(data + "/compact/tbl_Other.sql", "CREATE TABLE tbl_Other (x INTEGER);\nINSERT INTO tbl_Nowhere VALUES (1);");
  try {
    BuildParkingDatabase(data, target);
    FAIL() << "expected an error";
  } catch (const db::DbError& e) {
    EXPECT_TRUE(e.message().contains("tbl_Other.sql")) << e.message().toStdString();
    EXPECT_TRUE(e.message().contains("tbl_Nowhere")) << e.message().toStdString();
  }
  db::Connection c(kb::GetConnectionString(target), db::Connection::Mode::ReadOnly);
  // The target still holds just the first build's table, so the failed build did not write into
  // it.
  EXPECT_EQ(c.tables(), QStringList{"tbl_Dummy"});
  EXPECT_FALSE(QFile::exists(target + ".partial"));
}

// The first case has a trunk node but no row in tbl_Models. The second has both, but node 2 names
// parent 9, which no row carries. The third has a sound tree and fails on 'present', a frequency
// word of instances, not of models.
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
    // Both ontology tables are created but left empty, so the knowledge base is built without
    // inheritance rules.
    writeFile(data + "/ontology/tbl_HeteroInheritance.sql",
              "CREATE TABLE tbl_HeteroInheritance (Inheritor VARCHAR(50), SourceType VARCHAR(50), Source VARCHAR(50), "
              "InheritableAttribute VARCHAR(50), InheritedAttribute VARCHAR(50));\n"
              "CREATE TABLE tbl_AttList (Attribute VARCHAR(50), InverseAttribute VARCHAR(50));");
    writeFile(data + "/models/tbl_References.sql", "");
    writeFile(data + "/models/m.sql", c.object);
    BuildOntology(data, dir.file("TQ_ont.zyn"));
    try {
      BuildKnowledgeBase(data, true, dir.file("TQ_ont.zyn"), dir.file("TQ_sys_models.zyn"));
      // ADD_FAILURE records the failure and goes on, so the remaining cases still run; FAIL would
      // leave the test here.
      ADD_FAILURE() << c.name << ": no error";
    } catch (const db::DbError& e) {
      EXPECT_TRUE(e.message().contains(c.message)) << c.name << ": " << e.message().toStdString();
      EXPECT_TRUE(e.message().startsWith("m.sql")) << e.message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(dir.file("TQ_sys_models.zyn"))) << c.name;
  }
}

namespace {
QString iconSource(test::ScratchDir& dir, const QByteArray& text) {
  const QString path = dir.file("icons.txt");
  writeFile(path, text);
  return path;
}
// Builds n equal lines, so that a picture can be put together from counts: 1 + 6 + 1 + 7 + 1 gives
// the 16 rows of the first icon below.
QByteArray rows(const QByteArray& row, int n) {
  QByteArray out;
  for (int i = 0; i < n; ++i) out += row + "\n";
  return out;
}
}  // namespace

TEST(AttributeIcons, ThePicturesOfTheSourceBecomeIconFilesThatLoad) {
  test::ScratchDir dir;
  // A red square with a white dot in a transparent frame.
  QByteArray text = "# a comment\ncolour r c0392b  red\ncolour w ffffff\n\nicon Commodity\n";
  // Rows 0 and 15 and columns 0 and 15 are the transparent frame. Row 7 has its white dot at
  // column 7, which is why pixel (7, 7) is the white one below.
  text += rows("................", 1) + rows(".rrrrrrrrrrrrrr.", 6) + rows(".rrrrrrwrrrrrrr.", 1) + rows(".rrrrrrrrrrrrrr.", 7) +
          rows("................", 1);
  text += "icon Country\n" + rows("wwwwwwwwwwwwwwww", 16);
  const QList<IconPicture> pictures = ReadIconSource(iconSource(dir, text));
  ASSERT_EQ(pictures.size(), 2);
  EXPECT_EQ(pictures[0].attribute, "Commodity");
  EXPECT_EQ(pictures[1].attribute, "Country");
  const QByteArray ico = IcoFile(pictures[0]);
  // 22 bytes of file header and directory entry, 40 of bitmap header, 4 bytes for each of the 256
  // pixels, and a one-bit mask whose 16 rows are padded to 4 bytes each: 1150 in all.
  EXPECT_EQ(ico.size(), 22 + 40 + 16 * 16 * 4 + 16 * 4);
  const QImage image = QImage::fromData(ico, "ICO").convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(image.size(), QSize(16, 16));
  EXPECT_EQ(image.pixel(0, 0), 0u);
  EXPECT_EQ(qAlpha(image.pixel(15, 8)), 0);
  EXPECT_EQ(image.pixel(1, 1), 0xFFC0392Bu);
  EXPECT_EQ(image.pixel(7, 7), 0xFFFFFFFFu);
  EXPECT_EQ(image.pixel(14, 14), 0xFFC0392Bu);
}

TEST(AttributeIcons, AFaultySourceIsRefusedWithItsLine) {
  const struct {
    QByteArray text;
    const char* message;
  } cases[] = {
      {"colour r c0392b\nicon A\n" + rows("rrrrrrrrrrrrrrrr", 15) + "rrrrrrrrrrrrrrr\n", ":18: a row of a picture has 16 characters"},
      {"icon A\n" + rows("rrrrrrrrrrrrrrrr", 16), ":2: no colour is given for \"r\""},
      {"colour r c0392b\nicon A\n" + rows("rrrrrrrrrrrrrrrr", 12), "the last picture has fewer than 16 rows"},
      {"colour r c0392b\nicon A\n" + rows("rrrrrrrrrrrrrrrr", 16) + "icon A\n" + rows("rrrrrrrrrrrrrrrr", 16),
       ":19: A has a second picture"},
      {"colour rr c0392b\n", ":1: neither a colour, an icon nor a comment"},
  };
  for (const auto& c : cases) {
    test::ScratchDir dir;
    try {
      ReadIconSource(iconSource(dir, c.text));
      ADD_FAILURE() << c.message;
    } catch (const db::DbError& e) {
      EXPECT_TRUE(e.message().contains(c.message)) << e.message().toStdString();
    }
  }
}

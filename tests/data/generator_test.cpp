#include <gtest/gtest.h>

#include <QFile>

#include "data/generator/Inheritance.h"
#include "data/generator/ShippedDatabases.h"
#include "data/generator/SqlScript.h"
#include "matcher/store/Connections.h"
#include "test_support.h"

using namespace tq;
using namespace tq::data;

namespace {

void writeFile(const QString& path, const QByteArray& text) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(text);
}

NodeRow node(qint64 id, qint64 parent, const QString& type, const QString& attribute, const QString& value,
             const QString& frequency) {
  return NodeRow{id, parent, type, attribute, value, frequency};
}

QString describe(const QVector<InheritedRow>& rows) {
  QStringList out;
  for (const auto& r : rows) {
    QStringList counts;
    for (auto it = r.Counts.cbegin(); it != r.Counts.cend(); ++it) counts << it.key() + "=" + QString::number(it.value());
    out << QString("%1 %2=%3 %4 [%5]").arg(r.ParentNodeID).arg(r.Attribute, r.NodeValue, r.Frequency, counts.join(","));
  }
  return out.join("; ");
}

// A small ontology: rock types rise from a unit to the deposit and cross from the unit to the ore
// body it hosts; the ore body passes host rocks on to the deposit.
InheritanceRules rules() {
  InheritanceRules r;
  r.AddRule("DepositClass", "HostRockUnit", "HostRockUnit", "RockType", "HostRock");
  r.AddRule("OreBody", "HostedBy", "HostRockUnit", "RockType", "HostRock");
  r.AddRule("DepositClass", "OreBody", "OreBody", "HostRock", "HostRock");
  r.SetInverse("HostedBy", "Hosts");
  r.SetInverse("Hosts", "HostedBy");
  return r;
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

TEST(Inheritance, FactsRiseFromCompoundPartsAndCrossReferringLinks) {
  // 1 model; 2 unit (usually) with granite (always); 4 ore body hosted by the unit.
  const QVector<NodeRow> rows{
      node(1, 0, "trunk", "DepositClass", "M", "model"),
      node(2, 1, "multiple", "HostRockUnit", "unit", "usually"),
      node(3, 2, "member", "RockType", "granite", "always"),
      node(4, 1, "multiple", "OreBody", "ore", "always"),
      node(5, 4, "referring", "HostedBy", "2", "usually"),
      node(6, 2, "referring", "Hosts", "4", "usually"),
      node(7, 1, "single", "RockType", "basalt", "always"),  // directly below the top node: passes nowhere
  };
  const auto out = DeriveInheritedRows(rows, rules());
  // The route across the link is written first (farthest receiver first), then the unit's parent.
  EXPECT_EQ(describe(out),
            "1 HostRock=granite usually [usually=2]; "
            "4 HostRock=granite usually [usually=1]");
}

TEST(Inheritance, TableOfEdgeCases) {
  struct Case {
    const char* name;
    QVector<NodeRow> rows;
    QString expected;
  } cases[] = {
      {"absent facts are not inherited",
       {node(1, 0, "trunk", "Instance", "I", "instance"), node(2, 1, "multiple", "HostRockUnit", "u", "present"),
        node(3, 2, "member", "RockType", "granite", "absent")},
       ""},
      {"a never link is not followed, the upward route still is",
       {node(1, 0, "trunk", "DepositClass", "M", "model"), node(2, 1, "multiple", "HostRockUnit", "u", "always"),
        node(3, 2, "member", "RockType", "granite", "sometimes"), node(4, 1, "multiple", "OreBody", "o", "always"),
        node(5, 2, "referring", "Hosts", "4", "never"), node(6, 4, "referring", "HostedBy", "2", "never")},
       "1 HostRock=granite sometimes [sometimes=1]"},
      {"no rule, no row",
       {node(1, 0, "trunk", "DepositClass", "M", "model"), node(2, 1, "multiple", "Intrusion", "i", "always"),
        node(3, 2, "member", "RockType", "granite", "always")},
       ""},
      {"the stronger arrival sets the frequency, each arrival counts",
       {node(1, 0, "trunk", "DepositClass", "M", "model"), node(2, 1, "multiple", "HostRockUnit", "u", "usually"),
        node(3, 2, "member", "RockType", "granite", "rarely"), node(4, 1, "multiple", "HostRockUnit", "v", "always"),
        node(5, 4, "member", "RockType", "granite", "always")},
       "1 HostRock=granite always [always=1,rarely=1]"},
  };
  for (const auto& c : cases) EXPECT_EQ(describe(DeriveInheritedRows(c.rows, rules())), c.expected) << c.name;
}

TEST(Inheritance, ACycleOfMatchingRulesIsReported) {
  InheritanceRules r;
  r.AddRule("A", "Back", "A", "X", "X");
  r.SetInverse("Next", "Back");
  const QVector<NodeRow> rows{
      node(1, 0, "trunk", "DepositClass", "M", "model"), node(2, 1, "multiple", "A", "a1", "always"),
      node(3, 1, "multiple", "A", "a2", "always"),        node(4, 1, "multiple", "A", "a3", "always"),
      node(5, 2, "member", "X", "v", "always"),           node(6, 2, "referring", "Next", "3", "always"),
      node(7, 3, "referring", "Next", "4", "always"),     node(8, 4, "referring", "Next", "2", "always"),
  };
  EXPECT_THROW(DeriveInheritedRows(rows, r), db::DbError);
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
  db::Connection c(store::GetConnectionString(target), db::Connection::Mode::ReadOnly);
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

// Checks of the five shipped databases: the files the build wrote into the install folder, and a
// fresh build of the same sources for the content (so a matcher run on the install folder cannot
// disturb the checks).
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <QSet>

#include <functional>
#include <memory>

#include "data/generator/ShippedDatabases.h"
#include "kb/ConnectionString.h"
#include "kb/Frequency.h"
#include "kb/Identify.h"
#include "kb/Inheritance.h"
#include "kb/KnowledgeBase.h"
#include "KnowledgeBaseBuilder.h"
#include "test_support.h"

using namespace tq;

// Failure messages name Qt texts.
inline std::ostream& operator<<(std::ostream& os, const QString& s) { return os << s.toStdString(); }

namespace {

// The root of the source tree, handed in as a macro; data/ and rules/ lie below it.
const QString kSource = QStringLiteral(TQ_SOURCE_DIR);

// One build of the sources into a scratch folder, shared by the tests of this program.
const QString& freshDB() {
  // The first call builds all the databases, and later calls only return the path. The scratch
  // folder is held in a static too, because it has to last as long as any test may still open a
  // file in it.
  static std::unique_ptr<test::ScratchDir> dir;
  static QString path;
  if (!dir) {
    dir = std::make_unique<test::ScratchDir>();
    data::GenerateShippedDatabases({kSource + "/data", kSource + "/rules/default_scores.csv", dir->path()});
    path = dir->path();
  }
  return path;
}

QString installedDB() { return test::appDir() + "/DB"; }

// Read-only, so that no test can change the shared build that the others read. A test that has to
// write works on a copy.
db::Connection open(const QString& folder, const QString& file) {
  return db::Connection(kb::GetConnectionString(folder + "/" + file), db::Connection::Mode::ReadOnly);
}

// The names come in table order, which the checks of the working database compare position by
// position.
QStringList columnNames(db::Connection& c, const QString& table) {
  QStringList out;
  for (const auto& col : c.columns(table)) out << col.name;
  return out;
}

int count(db::Connection& c, const QString& sql, const QVariantList& params = {}) {
  return c.scalar(sql, params).toInt();
}

// The order counts: the layouts of the working tables are derived from this list by inserting a
// column at index 10, directly before Ref.
const QStringList kNodeColumns{"NodeID", "ParentNodeID", "NodeType", "Attribute", "NodeValue", "Frequency",
                               "KBElement", "DateAdded", "DateModified", "EntBy", "Ref", "RefNum", "Comment",
                               "ResponsibleAuthority", "OntVerIn", "OntVerOut"};

// ------------------------------------------------------------------------------------ ontology

struct Ontology {
  QHash<QString, QString> domain;   // attribute -> ValueDomain
  QHash<QString, QString> inverse;  // attribute -> InverseAttribute
  // attribute -> Type: "R" for the parts of a description, otherwise "A", "S", "K" or "SK".
  QHash<QString, QString> type;
  QSet<QString> entities;
  // (entity, attribute) -> link kind; (entity, attribute) -> target entities
  QHash<QString, QString> link;
  QHash<QString, QStringList> targets;
  // value table domain -> value -> (NodeID, ParentNodeID); and per attribute its selectable values
  QHash<QString, QHash<QString, QPair<int, int>>> values;
  QHash<QString, QSet<QString>> selectable;  // attribute -> values with Inc true
  // The full table names, "tbl" and the domain, as in tblGeologicAge.
  QStringList valueTables;

  // Joins two names into one hash key. IsConsistent splits the key at the bar again, so neither
  // name may contain one.
  static QString key(const QString& a, const QString& b) { return a + "|" + b; }

  // The resolved value domain; empty when the chain loops.
  QString resolve(QString d) const {
    // Follows the domains from name to name until one is no attribute or names itself. HostRockAge
    // leads to Age, and the chain ends at GeologicAge. The set of names already seen stops a
    // longer loop, which would otherwise run on for ever.
    QSet<QString> seen;
    while (domain.contains(d) && domain.value(d) != d) {
      if (seen.contains(d)) return {};
      seen.insert(d);
      d = domain.value(d);
    }
    return d;
  }
};

// Reads the fresh build's ontology into hashes on the first call, so that the tests can look up
// names without a query for each node row.
const Ontology& ontology() {
  static Ontology o;
  static bool loaded = false;
  if (loaded) return o;
  loaded = true;
  db::Connection c = open(freshDB(), data::kOntologyFile);
  const db::Recordset atts = c.query("SELECT Attribute, ValueDomain, InverseAttribute, Type FROM tbl_AttList");
  for (int r = 0; r < atts.rowCount(); ++r) {
    o.domain.insert(atts.text(r, "Attribute"), atts.text(r, "ValueDomain"));
    // A null inverse is not entered, so contains() on this hash tells whether an attribute has an
    // inverse at all.
    if (!atts.isNull(r, "InverseAttribute")) o.inverse.insert(atts.text(r, "Attribute"), atts.text(r, "InverseAttribute"));
    o.type.insert(atts.text(r, "Attribute"), atts.text(r, "Type"));
  }
  const db::Recordset ents = c.query("SELECT Entity FROM tbl_EntList");
  for (const auto& row : ents.rows()) o.entities.insert(row[0].toString());
  const db::Recordset links = c.query("SELECT Entity, Attribute, EntAttLink, TargetEntity FROM tbl_EntAttList");
  for (int r = 0; r < links.rowCount(); ++r) {
    // A pair of entity and attribute may stand in several rows, one for each target. The targets
    // are collected, while the link kind is that of the last row read.
    const QString k = Ontology::key(links.text(r, "Entity"), links.text(r, "Attribute"));
    o.link.insert(k, links.text(r, "EntAttLink"));
    if (!links.isNull(r, "TargetEntity")) o.targets[k] << links.text(r, "TargetEntity");
  }
  for (const QString& t : c.tables()) {
    // The underscore tells the two sorts of table apart: tblGeologicAge holds values, tbl_AttList
    // describes the ontology. What follows "tbl" is both the domain and the name of the column
    // with the value.
    if (!t.startsWith("tbl") || t.startsWith("tbl_")) continue;
    o.valueTables << t;
    const QString d = t.mid(3);
    const db::Recordset rs = c.query("SELECT * FROM [" + t + "]");
    for (int r = 0; r < rs.rowCount(); ++r) {
      const QString v = rs.text(r, d);
      o.values[d].insert(v, {rs.value(r, "NodeID").toInt(), rs.value(r, "ParentNodeID").toInt()});
      // A column such as HostRockInc says whether a value may be chosen for HostRock. Cutting the
      // last three letters gives the attribute, so one value table can serve several attributes
      // with different choices.
      for (const QString& f : rs.fieldNames())
        if (f.endsWith("Inc") && rs.value(r, f).toInt() != 0) o.selectable[f.chopped(3)].insert(v);
    }
  }
  return o;
}

// --------------------------------------------------------------------------- knowledge bases

struct Row {
  // A parent of 0 marks the object's top node.
  qint64 id = 0, parent = 0;
  QString type, attribute, value, frequency, element, dateAdded, dateModified, entBy, ref, refNum, comment,
      authority;
  QVariant verIn, verOut;
};

struct Object {
  qint64 indexId = 0;
  QString title;
  // Inherited rows are recognised in this order by coming after the authored ones, so it must not
  // be changed by sorting.
  QVector<Row> rows;                // in NodeID order
  // The inner map is ordered by column name, which gives the counts a fixed order when they are
  // printed.
  QHash<qint64, QMap<QString, int>> counts;  // inherited NodeID -> count column -> value
};

struct KB {
  bool models = false;
  QString indexTable;
  QVector<Object> objects;
  // The RefGUIDs of tbl_References. The Ref of a node row has to be one of them.
  QSet<QString> refs;
  QStringList tables;
};

// Reads a whole knowledge base into memory. The index table comes first, because the NodeID of
// each trunk row gives the name of that object's node table, and the same name with "_In" that of
// its count table. The root row is left out by the node type.
KB loadKB(bool models, const QString& folder) {
  KB kb;
  kb.models = models;
  kb.indexTable = models ? "tbl_Models" : "tbl_Instances";
  db::Connection c = open(folder, models ? data::kSystemModelsFile : data::kSystemInstancesFile);
  kb.tables = c.tables();
  const db::Recordset refs = c.query("SELECT RefGUID FROM tbl_References");
  for (const auto& row : refs.rows()) kb.refs.insert(row[0].toString());
  const db::Recordset idx = c.query("SELECT NodeID, Title FROM [" + kb.indexTable + "] WHERE NodeType = 'trunk' ORDER BY NodeID");
  for (int i = 0; i < idx.rowCount(); ++i) {
    Object o;
    o.indexId = idx.value(i, "NodeID").toLongLong();
    o.title = idx.text(i, "Title");
    const QString t = kb::NodeTableName(o.indexId);
    const db::Recordset rs = c.query("SELECT * FROM [" + t + "] ORDER BY NodeID");
    for (int r = 0; r < rs.rowCount(); ++r) {
      Row x;
      x.id = rs.value(r, "NodeID").toLongLong();
      x.parent = rs.value(r, "ParentNodeID").toLongLong();
      x.type = rs.text(r, "NodeType");
      x.attribute = rs.text(r, "Attribute");
      x.value = rs.text(r, "NodeValue");
      x.frequency = rs.text(r, "Frequency");
      x.element = rs.text(r, "KBElement");
      x.dateAdded = rs.text(r, "DateAdded");
      x.dateModified = rs.text(r, "DateModified");
      x.entBy = rs.text(r, "EntBy");
      x.ref = rs.text(r, "Ref");
      x.refNum = rs.text(r, "RefNum");
      x.comment = rs.text(r, "Comment");
      x.authority = rs.text(r, "ResponsibleAuthority");
      x.verIn = rs.value(r, "OntVerIn");
      x.verOut = rs.value(r, "OntVerOut");
      o.rows.append(x);
    }
    const db::Recordset cs = c.query("SELECT * FROM [" + t + "_In]");
    // Whatever is not the key column is taken as a count, so a count column added to the table
    // appears here by itself and is then compared with the engine's own list.
    for (int r = 0; r < cs.rowCount(); ++r)
      for (const QString& f : cs.fieldNames())
        if (f != "InheritedNodeID") o.counts[cs.value(r, "InheritedNodeID").toLongLong()][f] = cs.value(r, f).toInt();
    kb.objects.append(o);
  }
  return kb;
}

// Loaded once and shared. The tests keep pointers and references into the result, which stay good
// because it is constant and lasts until the program ends.
const KB& models() {
  static const KB kb = loadKB(true, freshDB());
  return kb;
}
const KB& instances() {
  static const KB kb = loadKB(false, freshDB());
  return kb;
}

// An object's inherited rows in NodeID order: "parent Attribute=Value frequency [Column=n,...]",
// with the count columns above 0.
QStringList inheritedRows(const Object& o) {
  QStringList out;
  for (const Row& r : o.rows) {
    if (r.type != "inherited") continue;
    QStringList counts;
    // A row without counts gives an empty map here and is printed with empty brackets, so it
    // differs from an expected line instead of being passed over.
    const auto c = o.counts.value(r.id);
    for (auto it = c.cbegin(); it != c.cend(); ++it)
      if (it.value() != 0) counts << it.key() + "=" + QString::number(it.value());
    out << QString("%1 %2=%3 %4 [%5]").arg(r.parent).arg(r.attribute, r.value, r.frequency, counts.join(","));
  }
  return out;
}

const Object& objectTitled(const KB& kb, const QString& title) {
  for (const Object& o : kb.objects)
    if (o.title == title) return o;
  // The failure is recorded and an empty object returned. The caller's reference stays valid, and
  // its own comparisons then fail in the ordinary way.
  ADD_FAILURE() << "no object " << title.toStdString();
  static Object none;
  return none;
}

// Takes a plain decimal number, or one after a comparison and a single blank: "lt 5", "> 12.5" and
// "-3.25" match. ".5", "5." and "<5" do not, since digits are needed on both sides of a point and
// the blank is required.
bool isNumeric(const QString& v) {
  static const QRegularExpression re(R"(^((lt|gt|eq) |[<>=] )?-?\d+(\.\d+)?$)");
  return re.match(v).hasMatch();
}

}  // namespace

// ------------------------------------------------------------------------------------------ tests

TEST(ShippedDatabases, TheInstalledSystemFilesPassTheStartUpVerification) {
  struct Case {
    QString file;
    int dbType;
    QString indexTable;
  } cases[] = {{data::kSystemModelsFile, kb::kSystemModels, "tbl_Models"},
               {data::kSystemInstancesFile, kb::kSystemInstances, "tbl_Instances"},
               {data::kWorkingFile, kb::kWorkingDB, "tbl_none"},
               {data::kOntologyFile, kb::kOntologyDB, "tbl_none"}};
  for (const QString& folder : QStringList{installedDB(), freshDB()}) {
    for (const auto& c : cases) {
      kb::DatabaseIdentity id;
      ASSERT_TRUE(kb::IdentifyDatabase(folder + "/" + c.file, id)) << (folder + "/" + c.file).toStdString();
      EXPECT_EQ(id.DataDomain, "TQ") << c.file.toStdString();
      EXPECT_EQ(id.VersionID, 4) << c.file.toStdString();
      EXPECT_EQ(id.DBType, c.dbType) << c.file.toStdString();
      EXPECT_EQ(id.IndexTableName, c.indexTable) << c.file.toStdString();
    }
    // The parking database is not among the identified files; it is known by its single, empty
    // table.
    db::Connection parking = open(folder, data::kParkingFile);
    EXPECT_EQ(parking.tables(), QStringList{"tbl_Dummy"});
    EXPECT_EQ(count(parking, "SELECT COUNT(*) FROM tbl_Dummy"), 0);
  }
  // The installed files hold the same tables as a fresh build of the sources.
  for (const QString& f : QStringList{data::kOntologyFile, data::kSystemModelsFile, data::kSystemInstancesFile, data::kWorkingFile}) {
    db::Connection a = open(installedDB(), f);
    db::Connection b = open(freshDB(), f);
    // Only the table names are compared, not the rows, because a run of the programs may have
    // changed the content of the installed files.
    EXPECT_EQ(a.tables(), b.tables()) << f.toStdString();
  }
}

// Takes the layout from the store's own functions in place of a written column list: they create a
// user knowledge base and one object's tables in a scratch folder, and the shipped tables are
// compared with these, columns and indexes alike. If the store's layout changes, this test asks
// the generator to follow.
TEST(ShippedDatabases, KnowledgeBasesHaveTheStoresLayout) {
  // The reference layouts: a new user knowledge base and a new object's two tables.
  test::ScratchDir dir;
  for (const bool m : {true, false}) {
    const QString ref = dir.file(m ? "m.zyn" : "i.zyn");
    const QString userIndex = m ? "tbl_UserModels" : "tbl_UserInstances";
    kb::CreateKnowledgeBase(ref, userIndex, m ? kb::kUserModels : kb::kUserInstances);
    db::Connection r(kb::GetConnectionString(ref));
    kb::CreateNodeTable(r, "tbl_0000000001");
    kb::CreateInheritedCountTableForType(r, "tbl_0000000001_In", m ? kb::kUserModels : kb::kUserInstances);

    const KB& kb = m ? models() : instances();
    db::Connection c = open(freshDB(), m ? data::kSystemModelsFile : data::kSystemInstancesFile);
    EXPECT_EQ(test::ColumnLine(c, kb.indexTable), test::ColumnLine(r, userIndex));
    EXPECT_EQ(c.indexes(kb.indexTable), r.indexes(userIndex));
    for (const QString& t : QStringList{"tbl_References", "tbl_VersionDetails"}) {
      EXPECT_EQ(test::ColumnLine(c, t), test::ColumnLine(r, t)) << t;
      EXPECT_EQ(c.indexes(t), r.indexes(t)) << t;
    }
    // The void reference must be there exactly once, since the inherited rows name it as their
    // source.
    EXPECT_EQ(count(c, "SELECT COUNT(*) FROM tbl_References WHERE RefGUID = ? AND Authors = 'System' AND "
                       "Title = 'Not Applicable' AND RefType = 'System'",
                    {kb::kVoidReferenceGUID}),
              1);
    // One root row stands above all objects. The query for the trunk rows below relies on it, as
    // it looks up the root's NodeID.
    EXPECT_EQ(count(c, "SELECT COUNT(*) FROM [" + kb.indexTable + "] WHERE ParentNodeID = 0 AND NodeType = 'root' "
                       "AND Attribute = 'root' AND Title = ?", {m ? "Models:" : "Instances:"}),
              1);
    QStringList expectedTables{kb.indexTable, "tbl_References", "tbl_VersionDetails"};
    for (const Object& o : kb.objects) {
      const QString t = kb::NodeTableName(o.indexId);
      expectedTables << t << t + "_In";
      EXPECT_EQ(test::ColumnLine(c, t), test::ColumnLine(r, "tbl_0000000001")) << t;
      EXPECT_EQ(c.indexes(t), r.indexes("tbl_0000000001")) << t;
      EXPECT_EQ(test::ColumnLine(c, t + "_In"), test::ColumnLine(r, "tbl_0000000001_In")) << t;
      EXPECT_EQ(c.indexes(t + "_In"), r.indexes("tbl_0000000001_In")) << t;
    }
    // Sorted without regard to case, to agree with the order in which tables() lists them. Equal
    // lists mean that each object has both its tables and that no table is left over without an
    // index row.
    expectedTables.sort(Qt::CaseInsensitive);
    EXPECT_EQ(kb.tables, expectedTables);
    // loadKB takes a trunk row whatever its parent and attribute are. An equal count here shows
    // that all of them hang below the root and carry the right attribute.
    EXPECT_EQ(count(c, "SELECT COUNT(*) FROM [" + kb.indexTable + "] WHERE NodeType = 'trunk' AND ParentNodeID = "
                       "(SELECT NodeID FROM [" + kb.indexTable + "] WHERE NodeType = 'root') AND Attribute = ?",
                    {m ? "DepositClass" : "Instance"}),
              kb.objects.size());
  }
}

TEST(ShippedDatabases, WorkingDatabaseHoldsEmptyWorkingTablesAndTheDefaultScores) {
  db::Connection c = open(freshDB(), data::kWorkingFile);
  const QStringList focus{"tbl_Left_SingleInstance", "tbl_Left_SingleModel", "tbl_Right_SingleInstance",
                          "tbl_Right_SingleModel"};
  QStringList expected = focus;
  expected << "tbl_QueriedObj" << "tbl_MatchedObj" << "tbl_AdditionalResults" << "tbl_Results" << "tbl_Scores"
           << "tbl_PrologScores" << "tbl_Advice_PosAdd" << "tbl_Advice_PosEdit" << "tbl_Advice_NegAdd"
           << "tbl_Advice_NegEdit" << "tbl_SingleRecord" << "tbl_UserWebLists" << "tbl_UserInstances"
           << "tbl_UserModels" << "tbl_VersionDetails";
  expected.sort(Qt::CaseInsensitive);
  EXPECT_EQ(c.tables(), expected);
  for (const QString& t : c.tables()) {
    // Two tables are delivered with rows: the scores, checked at the end of this test, and the
    // version details.
    if (t != "tbl_PrologScores" && t != "tbl_VersionDetails") {
      EXPECT_EQ(count(c, "SELECT COUNT(*) FROM [" + t + "]"), 0) << t.toStdString();
    }
  }

  // Column orders the copies and inserts by position rely on.
  QStringList focusColumns = kNodeColumns;
  // A focus table is a node table with RefSummary set before Ref; the object tables below have
  // RefURL in the same place.
  focusColumns.insert(10, "RefSummary");
  for (const QString& t : focus) EXPECT_EQ(columnNames(c, t), focusColumns) << t.toStdString();
  QStringList queried = kNodeColumns;
  queried.insert(10, "RefURL");
  // Copied before the queried table gets its own extra columns. Both thus share the first 17
  // columns, and each then gets six of its own, five about the other side and the match type.
  QStringList matched = queried;
  queried << "MatchedObjValue" << "MatchedObjFreq" << "MatchedObjURL" << "MObjNodeID" << "MObjComment" << "Matchtype";
  matched << "QueriedObjValue" << "QueriedObjFreq" << "QueriedObjURL" << "QObjNodeID" << "QObjComment" << "Matchtype";
  EXPECT_EQ(columnNames(c, "tbl_QueriedObj"), queried);
  EXPECT_EQ(columnNames(c, "tbl_MatchedObj"), matched);
  EXPECT_EQ(columnNames(c, "tbl_AdditionalResults"), (QStringList{"MObjNodeID", "QObjNodeID", "MatchType"}));
  EXPECT_EQ(columnNames(c, "tbl_Results"),
            (QStringList{"NodeID", "ParentNodeID", "Attribute", "MatchType", "NodeType", "QNID", "QPNID", "QAtt",
                         "QValue", "QFreq", "QRef", "QRefNum", "QRefURL", "QKBElement", "QComment", "QEntBy", "MNID",
                         "MPNID", "MAtt", "MValue", "MFreq", "MKBElement", "MComment", "MRef", "MRefNum", "MRefURL"}));
  EXPECT_EQ(columnNames(c, "tbl_Scores"), (QStringList{"MatchObject", "OverallScore", "Rank", "Penalties", "Rewards"}));
  for (const QString& t : QStringList{"tbl_Advice_PosAdd", "tbl_Advice_PosEdit", "tbl_Advice_NegAdd", "tbl_Advice_NegEdit"})
    EXPECT_EQ(test::ColumnLine(c, t), (QStringList{"Advice:MEMO", "Details:MEMO", "Score:DOUBLE", "Rank:INTEGER"})) << t;
  EXPECT_EQ(columnNames(c, "tbl_SingleRecord"), (QStringList{"FieldName", "FieldValue"}));
  EXPECT_EQ(test::ColumnLine(c, "tbl_UserWebLists"),
            (QStringList{"ListType:INTEGER NOT NULL", "DisplayName:VARCHAR(255) NOT NULL", "URL:VARCHAR(255) NOT NULL",
                         "Comment:MEMO"}));
  // The result tables hold what they are given: a match type of "partialMOA: " and a 50-character
  // attribute, an "alreadyMatchedMdl_" type, a 255-character value.
  {
    // The inserts go to a copy, because the shared build has to stay as it was built.
    test::ScratchDir dir;
    QFile::copy(freshDB() + "/" + data::kWorkingFile, dir.file("w.zyn"));
    db::Connection w(kb::GetConnectionString(dir.file("w.zyn")));
    // Together with the 12 characters of "partialMOA: " the attribute makes a match type of 62
    // characters, so a column made for 50 would be too narrow.
    const QString att(50, 'a'), val(255, 'v');
    EXPECT_NO_THROW(w.execute("INSERT INTO tbl_Results (NodeID, MatchType, QAtt, QValue, MValue, QKBElement) VALUES (1, ?, ?, ?, ?, ?)",
                              {"partialMOA: " + att, att, val, val, val}));
    EXPECT_NO_THROW(w.execute("INSERT INTO tbl_AdditionalResults (MObjNodeID, QObjNodeID, MatchType) VALUES (1, 2, ?)",
                              {"alreadyMatchedMdl_AKOAttexactAKO"}));
    // 400 and 600 characters go into the two MEMO columns, and the rank is given as text although
    // its column is an INTEGER.
    EXPECT_NO_THROW(w.execute("INSERT INTO tbl_Advice_PosAdd (Advice, Details, Score, Rank) VALUES (?, ?, 3, '1')",
                              {QString(400, 'x'), QString(600, 'y')}));
  }

  // The user index placeholders have the store's index-table layout.
  test::ScratchDir dir;
  // Two user knowledge bases made by the store serve as the pattern for the placeholder tables.
  kb::CreateKnowledgeBase(dir.file("i.zyn"), "tbl_UserInstances", kb::kUserInstances);
  kb::CreateKnowledgeBase(dir.file("m.zyn"), "tbl_UserModels", kb::kUserModels);
  db::Connection i(kb::GetConnectionString(dir.file("i.zyn")));
  db::Connection m(kb::GetConnectionString(dir.file("m.zyn")));
  EXPECT_EQ(test::ColumnLine(c, "tbl_UserInstances"), test::ColumnLine(i, "tbl_UserInstances"));
  EXPECT_EQ(test::ColumnLine(c, "tbl_UserModels"), test::ColumnLine(m, "tbl_UserModels"));

  // tbl_PrologScores: the rule program's default rows, in force.
  const auto csv = data::ReadCsv(kSource + "/rules/default_scores.csv");
  // The first line of the CSV file is its header, so there must be more than one line, and the
  // rows start at index 1.
  ASSERT_GT(csv.size(), 1);
  // The total catches rows that are not in the source; the loop after it catches rows that were
  // changed or stored twice.
  EXPECT_EQ(count(c, "SELECT COUNT(*) FROM tbl_PrologScores"), csv.size() - 1);
  for (int r = 1; r < csv.size(); ++r)
    EXPECT_EQ(count(c, "SELECT COUNT(*) FROM tbl_PrologScores WHERE ScoreType = ? AND ScoreReason = ? AND Score = ? "
                       "AND Frequency = ? AND DefaultScore = ?",
                    {csv[r][0], csv[r][1], csv[r][2].toDouble(), csv[r][3], csv[r][4].toDouble()}),
              1)
        << csv[r].join(",").toStdString();
  // In a fresh build the score in force equals its default, and no score is zero or negative.
  EXPECT_EQ(count(c, "SELECT COUNT(*) FROM tbl_PrologScores WHERE Score <> DefaultScore OR Score <= 0"), 0);
}

TEST(Ontology, IsConsistent) {
  const Ontology& o = ontology();
  db::Connection c = open(freshDB(), data::kOntologyFile);
  // The domain words that stand for no value table: free text, free numbers, and links to other
  // nodes of the same object.
  static const QStringList words{"FreeText", "FreeNumeric", "ExistingEntities"};
  QHash<QString, QStringList> users;  // value table domain -> attributes resolving to it
  for (auto it = o.domain.cbegin(); it != o.domain.cend(); ++it) {
    // An empty result means that the chain of domains runs in a loop; the test stops there, since
    // the later checks build on the resolved names.
    const QString d = o.resolve(it.value());
    ASSERT_FALSE(d.isEmpty()) << "value domain of " << it.key().toStdString() << " loops";
    if (words.contains(d)) continue;
    EXPECT_TRUE(o.valueTables.contains("tbl" + d)) << it.key().toStdString() << " -> tbl" << d.toStdString();
    // Collects the attributes that end at each value table. The table must later have columns for
    // exactly these.
    users[d] << it.key();
  }
  // Reified attributes are the parts a description holds: entity classes below the top node. The
  // others are ordinary, "S" where a node has one value of the attribute, "K" for the key
  // attributes that tell deposit families apart (commodities, ore minerals), "SK" for both (the
  // tectonic setting and the depositional environment).
  for (auto it = o.type.cbegin(); it != o.type.cend(); ++it) {
    // Instance and DepositClass are entity classes as well, but they name the top node itself and
    // not a part of it.
    const bool part = o.entities.contains(it.key()) && it.key() != "Instance" && it.key() != "DepositClass";
    if (part)
      EXPECT_EQ(it.value(), "R") << it.key().toStdString();
    else
      EXPECT_TRUE(it.value() == "A" || it.value() == "S" || it.value() == "K" || it.value() == "SK")
          << it.key().toStdString();
  }
  EXPECT_EQ(o.type.value("TectonicSetting"), "SK");
  EXPECT_EQ(o.type.value("DepositionalEnvironment"), "SK");
  EXPECT_EQ(o.type.value("RockType"), "S");
  EXPECT_EQ(o.type.value("OreMineral"), "K");
  EXPECT_EQ(o.type.value("Commodity"), "K");
  EXPECT_EQ(o.type.value("GangueMineral"), "A");
  EXPECT_FALSE(o.type.values().contains(QString())) << "a Type is empty";
  for (const QString& t : o.valueTables) {
    // After three fixed columns, a value table has two for each attribute that resolves to it: for
    // HostRock, HostRockCom and HostRockInc. The order of these pairs is free, so both lists are
    // sorted; a column too many fails as much as one missing.
    const QString d = t.mid(3);
    QStringList expected{"NodeID", "ParentNodeID", d};
    QStringList u = users.value(d);
    u.sort();
    EXPECT_FALSE(u.isEmpty()) << t.toStdString() << " is used by no attribute";
    QStringList cols = columnNames(c, t).mid(3);
    QStringList want;
    for (const QString& a : u) want << a + "Com" << a + "Inc";
    cols.sort();
    want.sort();
    EXPECT_EQ(columnNames(c, t).mid(0, 3), expected) << t.toStdString();
    EXPECT_EQ(cols, want) << t.toStdString();
    // A tree: every parent exists, values are unique, at least one value at the top.
    const auto& vals = o.values.value(d);
    // The values are hash keys, so a value stored twice would leave fewer entries than the table
    // has rows. In the same way, fewer IDs than values means a repeated NodeID.
    QSet<int> ids;
    for (const auto& p : vals) ids.insert(p.first);
    EXPECT_EQ(ids.size(), vals.size()) << t.toStdString();
    EXPECT_EQ(vals.size(), count(c, "SELECT COUNT(*) FROM [" + t + "]")) << t.toStdString() << " repeats a value";
    bool top = false;
    for (const auto& p : vals) {
      // A parent of 0 puts a value at the top of its tree; any other parent must be the NodeID of
      // a value in the same table.
      top |= p.second == 0;
      EXPECT_TRUE(p.second == 0 || ids.contains(p.second)) << t.toStdString() << " node " << p.first;
    }
    EXPECT_TRUE(top) << t.toStdString();
  }
  // Referring attributes come in pairs with target entities; others have none.
  int pairs = 0;
  for (auto it = o.domain.cbegin(); it != o.domain.cend(); ++it) {
    const bool referring = it.value() == "ExistingEntities";
    if (!referring) {
      EXPECT_FALSE(o.inverse.contains(it.key())) << it.key().toStdString();
      continue;
    }
    // An attribute without an inverse gives an empty name here, which has no domain and so fails
    // the next check.
    const QString inv = o.inverse.value(it.key());
    EXPECT_EQ(o.domain.value(inv), "ExistingEntities") << it.key().toStdString();
    EXPECT_EQ(o.inverse.value(inv), it.key()) << it.key().toStdString();
    // Each pair is met twice, once from either side, hence the division by two below.
    ++pairs;
  }
  EXPECT_GE(pairs / 2, 2);
  for (auto it = o.link.cbegin(); it != o.link.cend(); ++it) {
    const QStringList ea = it.key().split('|');
    EXPECT_TRUE(o.entities.contains(ea[0])) << ea[0].toStdString();
    EXPECT_TRUE(o.domain.contains(ea[1])) << ea[1].toStdString();
    EXPECT_TRUE(QStringList({"Primary", "Inherited", "Both"}).contains(it.value())) << it.key().toStdString();
    // A referring attribute needs at least one target entity and any other attribute must have
    // none, so the two conditions have to be equal.
    const bool referring = o.domain.value(ea[1]) == "ExistingEntities";
    EXPECT_EQ(o.targets.contains(it.key()), referring) << it.key().toStdString();
    for (const QString& t : o.targets.value(it.key()))
      EXPECT_TRUE(o.entities.contains(t)) << it.key().toStdString() << " -> " << t.toStdString();
  }
  // Rules: known names, and the attribute written at the receiver is one that the receiver's
  // class may inherit.
  const db::Recordset rules = c.query("SELECT * FROM tbl_HeteroInheritance");
  EXPECT_GT(rules.rowCount(), 0);
  for (int r = 0; r < rules.rowCount(); ++r) {
    const QString inheritor = rules.text(r, "Inheritor"), source = rules.text(r, "Source");
    const QString via = rules.text(r, "SourceType"), got = rules.text(r, "InheritedAttribute");
    EXPECT_TRUE(o.entities.contains(inheritor)) << inheritor.toStdString();
    EXPECT_TRUE(o.entities.contains(source)) << source.toStdString();
    EXPECT_TRUE(o.domain.contains(rules.text(r, "InheritableAttribute")));
    // The source type is either the source entity itself or a referring attribute, for a rule that
    // works across a link.
    EXPECT_TRUE(via == source || o.domain.value(via) == "ExistingEntities") << via.toStdString();
    // The link kind says how the receiver may come by the attribute. "Primary" is for authored
    // values alone, so a rule that writes such an attribute would produce rows that the ontology
    // does not allow.
    const QString kind = o.link.value(Ontology::key(inheritor, got));
    EXPECT_TRUE(kind == "Inherited" || kind == "Both") << inheritor.toStdString() << " " << got.toStdString();
  }
  // Entity classes are attributes too, so compound nodes can name them.
  for (const QString& e : o.entities) EXPECT_TRUE(o.domain.contains(e)) << e.toStdString();
}

// Every attribute carries a picture of its own, a 16 x 16 icon file that the programs load.
TEST(Ontology, EveryAttributeHasAnIconOfItsOwn) {
  db::Connection c = open(freshDB(), data::kOntologyFile);
  const db::Recordset rs = c.query("SELECT Attribute, Icon FROM tbl_AttList");
  // A fixed number: whoever adds an attribute to the ontology has to raise it, and to draw an icon
  // for it.
  ASSERT_EQ(rs.rowCount(), 56);
  QHash<QByteArray, QString> pictures;  // the pixels -> the attribute they belong to
  for (int r = 0; r < rs.rowCount(); ++r) {
    const QString attribute = rs.value(r, 0).toString();
    const QByteArray icon = rs.value(r, 1).toByteArray();
    // An icon file starts with these four bytes. The length has to be given, because a C string
    // would end at the first zero byte.
    ASSERT_TRUE(icon.startsWith(QByteArray("\0\0\1\0", 4))) << attribute.toStdString();
    // Converted to one format, so that equal pictures have equal bytes however their files store
    // them.
    const QImage image = QImage::fromData(icon, "ICO").convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(16, 16)) << attribute.toStdString();
    int opaque = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) opaque += qAlpha(image.pixel(x, y)) == 255;
    // More than 40 of the 256 pixels must be fully opaque, which rules out an empty or nearly
    // empty picture.
    EXPECT_GT(opaque, 40) << attribute.toStdString();
    // Makes a copy of the 1024 bytes. The hash keeps it as a key after the image of this round is
    // gone.
    const QByteArray pixels(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
    EXPECT_FALSE(pictures.contains(pixels)) << attribute.toStdString() << " looks like " << pictures.value(pixels).toStdString();
    pictures.insert(pixels, attribute);
  }
}

TEST(Ontology, CoversTheDescriptiveContent) {
  const Ontology& o = ontology();
  EXPECT_GE(o.domain.size(), 40);
  for (const QString& a : QStringList{"Latitude", "Longitude", "Tonnage", "CopperGrade", "GoldGrade"})
    EXPECT_EQ(o.domain.value(a), "FreeNumeric") << a;
  for (const QString& a : QStringList{"RockType", "HostRock", "RockTexture", "HostRockAge", "DepositionalEnvironment",
                           "TectonicSetting", "AssociatedDepositType", "OreMineral", "OreTexture", "Alteration",
                           "OreControl", "WeatheringFeature", "GeochemicalSignature", "Commodity", "Country"})
    EXPECT_TRUE(o.domain.contains(a)) << a;
  // Attributes whose domain is another attribute.
  EXPECT_EQ(o.domain.value("HostRock"), "RockType");
  // The direct domain is the next name in the chain, while resolve() goes on to the value table at
  // its end.
  EXPECT_EQ(o.domain.value("HostRockAge"), "Age");
  EXPECT_EQ(o.resolve("HostRockAge"), "GeologicAge");
  // Hierarchies: rock types at least four levels deep, geologic time down to epochs.
  auto depth = [&](const QString& d, const QString& v) {
    int n = 0;
    const auto& vals = o.values.value(d);
    for (QPair<int, int> p = vals.value(v); p.first; ++n) {
      int parent = p.second;
      p = {0, 0};
      for (const auto& q : vals)
        if (q.first == parent) p = q;
    }
    return n;
  };
  EXPECT_GE(depth("RockType", "monzogranite"), 5);
  EXPECT_GE(depth("RockType", "black shale"), 5);
  EXPECT_EQ(depth("GeologicAge", "Miocene"), 5);  // time, eon, era, period, epoch
  // Some values are not selectable for some attributes.
  EXPECT_TRUE(o.selectable.value("RockType").contains("limestone"));
  // Whether a value can be chosen is settled for each attribute by itself: limestone is open to
  // RockType but not to IntrusiveRock, and the group name "sulfides" is open to Mineral but not to
  // OreMineral.
  EXPECT_FALSE(o.selectable.value("IntrusiveRock").contains("limestone"));
  EXPECT_TRUE(o.selectable.value("IntrusiveRock").contains("granodiorite"));
  EXPECT_FALSE(o.selectable.value("Country").contains("Europe"));
  EXPECT_FALSE(o.selectable.value("OreMineral").contains("sulfides"));
  EXPECT_TRUE(o.selectable.value("Mineral").contains("sulfides"));
}

// Checks each node row by itself and against its neighbours: its parent, the ontology's permission
// for that place, the words its type allows, the text shown for it, and, for a link, the target
// and the node that points back. It looks at rows as they were built, so a fault in an object's
// source file shows up here with the object's title and the node number.
TEST(KnowledgeBases, NodeRowsFollowTheOntology) {
  const Ontology& o = ontology();
  for (const KB* kb : {&models(), &instances()}) {
    const QStringList freqs = kb->models ? QStringList{"always", "usually", "sometimes", "rarely", "never"}
                                         : QStringList{"present", "absent"};
    for (const Object& ob : kb->objects) {
      const std::string name = ob.title.toStdString();
      // Both indexes hold pointers into the object's rows, which do not change while the test
      // runs. Children are listed under the NodeID of their parent, so the top node is found under
      // 0.
      QHash<qint64, const Row*> byId;
      QHash<qint64, QVector<const Row*>> kids;
      for (const Row& r : ob.rows) {
        EXPECT_FALSE(byId.contains(r.id)) << name;
        byId.insert(r.id, &r);
        kids[r.parent].append(&r);
      }
      // Must hold before the next line takes the first entry of that list.
      ASSERT_EQ(kids.value(0).size(), 1) << name << ": one top node";
      const Row& top = *kids.value(0)[0];
      EXPECT_EQ(top.type, "trunk") << name;
      EXPECT_EQ(top.attribute, kb->models ? "DepositClass" : "Instance") << name;
      EXPECT_EQ(top.value, ob.title) << name;
      EXPECT_EQ(top.element, ob.title) << name;
      // The top node has a frequency word of its own, "model" or "instance", which is not in the
      // list for the other rows.
      EXPECT_EQ(top.frequency, kb->models ? "model" : "instance") << name;
      // The top node carries -1 for both ontology versions; the rows below it must have 2 as the
      // version they came in with.
      EXPECT_EQ(top.verIn.toInt(), -1);
      EXPECT_EQ(top.verOut.toInt(), -1);
      for (const Row& r : ob.rows) {
        const std::string where = name + " node " + std::to_string(r.id) + " " + r.attribute.toStdString();
        EXPECT_GT(r.id, 0) << where;
        EXPECT_LT(r.id, 32768) << where;
        EXPECT_TRUE(kb->refs.contains(r.ref)) << where << " Ref " << r.ref.toStdString();
        EXPECT_FALSE(r.dateAdded.isEmpty()) << where;
        EXPECT_FALSE(r.dateModified.isEmpty()) << where;
        if (r.type == "trunk") continue;
        ASSERT_TRUE(byId.contains(r.parent)) << where;
        const Row& p = *byId.value(r.parent);
        // Links and inherited rows are ends of the tree, so nothing may hang below them.
        EXPECT_NE(p.type, "referring") << where;
        EXPECT_NE(p.type, "inherited") << where;
        EXPECT_EQ(r.verIn.toInt(), 2) << where;
        EXPECT_EQ(r.verOut.toInt(), -1) << where;
        EXPECT_EQ(r.refNum, "0") << where;
        ASSERT_TRUE(o.domain.contains(r.attribute)) << where << ": not in tbl_AttList";
        // Allowed for the parent's entity class (named by its attribute or its value).
        const QString l1 = o.link.value(Ontology::key(p.attribute, r.attribute));
        const QString l2 = o.link.value(Ontology::key(p.value, r.attribute));
        // An authored row needs the link kind "Primary" and an inherited one "Inherited"; "Both"
        // admits either.
        const QStringList kinds = r.type == "inherited" ? QStringList{"Inherited", "Both"} : QStringList{"Primary", "Both"};
        EXPECT_TRUE(kinds.contains(l1) || kinds.contains(l2)) << where << " under " << p.attribute.toStdString();
        if (r.type == "inherited") {
          // The engine gives its rows fixed texts, so an inherited dunite reads "HostRock - dunite
          // (I)".
          EXPECT_EQ(r.element, r.attribute + " - " + r.value + " (I)") << where;
          EXPECT_EQ(r.ref, kb::kVoidReferenceGUID) << where;
          EXPECT_EQ(r.entBy, "Sys") << where;
          EXPECT_EQ(r.comment, "Inherited") << where;
          EXPECT_EQ(r.authority, "System") << where;
        } else {
          EXPECT_TRUE(freqs.contains(r.frequency)) << where << " " << r.frequency.toStdString();
          EXPECT_TRUE(QStringList({"single", "multiple", "member", "referring"}).contains(r.type)) << where;
          // A row is a compound exactly when it stands directly below the top node and its
          // attribute is an entity class. Both directions are checked, so neither a plain value
          // marked as a compound nor a part marked as a single value gets through.
          EXPECT_EQ(r.type == "multiple", p.type == "trunk" && !o.domain.value(r.attribute).isEmpty() &&
                                              o.entities.contains(r.attribute))
              << where;
          // Below a compound everything is a member except the links, which keep their own type.
          // Inherited rows are not in this branch.
          EXPECT_EQ(r.type == "member", p.type == "multiple" && r.type != "referring") << where;
        }
        const QString d = o.resolve(o.domain.value(r.attribute));
        if (d == "ExistingEntities") {
          ASSERT_EQ(r.type, "referring") << where;
          // The value of a link is a NodeID written as text. A text that is no number turns into
          // 0, which is the ID of no row, and so gives a null pointer as well.
          const Row* t = byId.value(r.value.toLongLong());
          ASSERT_TRUE(t) << where << " points at no node";
          EXPECT_TRUE(o.targets.value(Ontology::key(p.attribute, r.attribute)).contains(t->attribute))
              << where << " points at a " << t->attribute.toStdString();
          // The shown text names the target by its value and not by its number, with a blank in
          // front and an arrow behind.
          EXPECT_EQ(r.element, " " + r.attribute + " - " + t->value + " -->") << where;
          // The inverse node stands under the target and points back, with the same frequency.
          int inverses = 0;
          for (const Row* k : kids.value(t->id))
            if (k->type == "referring" && k->attribute == o.inverse.value(r.attribute) &&
                k->value == QString::number(p.id) && k->frequency == r.frequency)
              ++inverses;
          // Exactly one: none would leave the link open to one side, and two would mean a doubled
          // entry.
          EXPECT_EQ(inverses, 1) << where;
          // The checks that follow are about ordinary values and do not fit a node number.
          continue;
        }
        EXPECT_NE(r.type, "referring") << where;
        if (r.type != "inherited") {
          // A node that has a link below it is marked with " <--" in its text, so the text depends
          // on the children and not on the row alone.
          bool carries = false;
          for (const Row* k : kids.value(r.id)) carries |= k->type == "referring";
          EXPECT_EQ(r.element, r.attribute + " - " + r.value + (carries ? " <--" : "")) << where;
          EXPECT_EQ(r.entBy, "TQ") << where;
        }
        if (d == "FreeNumeric") {
          EXPECT_TRUE(isNumeric(r.value)) << where << " " << r.value.toStdString();
        } else if (d != "FreeText") {
          // Two separate conditions: the value has to be in the table at the end of the domain
          // chain, and the row's own attribute has to allow its choice.
          EXPECT_TRUE(o.values.value(d).contains(r.value)) << where << ": '" << r.value.toStdString() << "' not in tbl" << d.toStdString();
          EXPECT_TRUE(o.selectable.value(r.attribute).contains(r.value))
              << where << ": '" << r.value.toStdString() << "' not selectable";
        }
        // An attribute with a value table carries each value once per node.
        if (d != "FreeNumeric" && d != "FreeText" && d != "ExistingEntities" && r.type != "inherited") {
          // The row itself is among its parent's children, so the right count is 1. Inherited rows
          // are left out, as the same value may also arrive by a rule.
          int same = 0;
          for (const Row* k : kids.value(r.parent)) same += k->type != "inherited" && k->attribute == r.attribute && k->value == r.value;
          EXPECT_EQ(same, 1) << where;
        }
      }
    }
  }
}

TEST(KnowledgeBases, InheritedRowsFollowTheAuthoredRowsWithOneCountRowEach) {
  for (const KB* kb : {&models(), &instances()}) {
    QStringList columns = kb::InheritedCountColumns(kb->models ? kb::ObjectKind::Model : kb::ObjectKind::Instance);
    columns.sort();
    for (const Object& ob : kb->objects) {
      const std::string name = ob.title.toStdString();
      bool inheritedSeen = false;
      // Parent, attribute and value identify an inherited row. A second arrival of the same fact
      // has to raise a count and not add a row.
      QSet<QString> keys;
      int inherited = 0;
      for (const Row& r : ob.rows) {
        if (r.type != "inherited") {
          // With the rows in NodeID order, an authored row after the first inherited one means
          // that the rows were not built in one go from the source.
          EXPECT_FALSE(inheritedSeen) << name << ": inherited rows come after the authored rows";
          continue;
        }
        inheritedSeen = true;
        ++inherited;
        const QString key = QString::number(r.parent) + "|" + r.attribute + "|" + r.value;
        EXPECT_FALSE(keys.contains(key)) << name << " twice: " << key.toStdString();
        keys.insert(key);
        ASSERT_TRUE(ob.counts.contains(r.id)) << name << " no count row for " << r.id;
        QStringList got = ob.counts.value(r.id).keys();
        got.sort();
        EXPECT_EQ(got, columns) << name;
        int arrivals = 0;
        // The sum over the frequency columns is the number of ways by which the fact arrived. A
        // row with none would have no reason to exist.
        for (int n : ob.counts.value(r.id)) arrivals += n;
        EXPECT_GT(arrivals, 0) << name << " " << key.toStdString();
      }
      // Each inherited row was found to have its counts, so equal numbers mean that no count row
      // is left without its row.
      EXPECT_EQ(ob.counts.size(), inherited) << name << ": one count row per inherited row";
    }
  }
}

// Voisey's Bay, worked out in InheritedRowsOfWholeObjects.
const QStringList kVoiseysBayInherited{
    "1 IntrusiveRock=troctolite present [PresentCount=3]",
    "17 IntrusiveRock=troctolite present [PresentCount=1]",
    "19 IntrusiveRock=troctolite present [PresentCount=1]",
    "1 IntrusiveRock=olivine gabbro present [PresentCount=3]",
    "17 IntrusiveRock=olivine gabbro present [PresentCount=1]",
    "19 IntrusiveRock=olivine gabbro present [PresentCount=1]",
    "1 HostRock=paragneiss present [PresentCount=1]",
    "1 OreMineral=pentlandite present [PresentCount=1]",
    "1 OreMineral=chalcopyrite present [PresentCount=1]",
    "1 OreMineral=cubanite present [PresentCount=1]",
    "1 GangueMineral=pyrrhotite present [PresentCount=1]",
    "1 GangueMineral=magnetite present [PresentCount=1]",
    "1 OreTexture=massive sulfide present [PresentCount=1]",
    "1 OreTexture=net-textured present [PresentCount=1]"};

// The number in front of a line is the parent node, 1 being the deposit itself. "1 HostRock=dunite
// always [AlwaysCount=2]" thus reads: the deposit inherits dunite, and the fact reached it by two
// ways. The lists are compared in NodeID order, so the order in which the engine writes its rows
// is checked along with them.
TEST(KnowledgeBases, InheritedRowsOfWholeObjects) {
  // Podiform chromite: the dunite envelope (always) hosts the chromite pod (always), so its rocks
  // reach the pod across the link and the deposit twice, through the pod and straight up; the
  // harzburgite unit (usually) weakens its rocks to usually on the way up. The pod's minerals
  // and textures rise to the deposit; across its HostedBy link no rule lets them pass.
  EXPECT_EQ(inheritedRows(objectTitled(models(), "Podiform chromite")),
            (QStringList{"1 HostRock=dunite always [AlwaysCount=2]",
                         "19 HostRock=dunite always [AlwaysCount=1]",
                         "1 HostRock=serpentinite usually [UsuallyCount=2]",
                         "19 HostRock=serpentinite usually [UsuallyCount=1]",
                         "1 HostRock=harzburgite usually [UsuallyCount=1]",
                         "1 RockTexture=tectonite usually [UsuallyCount=1]",
                         "1 OreMineral=chromite always [AlwaysCount=1]",
                         "1 OreMineral=platinum-group minerals sometimes [SometimesCount=1]",
                         "1 OreMineral=pentlandite rarely [RarelyCount=1]",
                         "1 GangueMineral=olivine always [AlwaysCount=1]",
                         "1 GangueMineral=serpentine usually [UsuallyCount=1]",
                         "1 OreTexture=massive sometimes [SometimesCount=1]",
                         "1 OreTexture=disseminated sometimes [SometimesCount=1]",
                         "1 OreTexture=nodular sometimes [SometimesCount=1]",
                         "1 OreBodyForm=podiform always [AlwaysCount=1]",
                         "1 Alteration=serpentinization usually [UsuallyCount=1]",
                         "1 AlterationMineral=serpentine usually [UsuallyCount=1]"}));
  // Voisey's Bay: the troctolite intrusion (11) intrudes the paragneiss (17) and is related to the
  // ore body (19); its rocks become intrusive rocks of both, and of the deposit three times (from
  // each of them and straight up). Its form and the paragneiss pass nothing across the links; the
  // ore control has no rule at all.
  EXPECT_EQ(inheritedRows(objectTitled(instances(), "Voisey's Bay")), kVoiseysBayInherited);
}

TEST(KnowledgeBases, ARebuildInTheKnowledgeBaseGivesTheShippedRows) {
  // The editors' and the matcher's rebuild, run on a copy of the shipped instances.
  test::ScratchDir dir;
  ASSERT_TRUE(QFile::copy(freshDB() + "/" + data::kSystemInstancesFile, dir.file(data::kSystemInstancesFile)));
  const Object& shipped = objectTitled(instances(), "Voisey's Bay");
  {
    // The inner block closes both connections before the copy is opened again for reading.
    db::Connection ont = open(freshDB(), data::kOntologyFile);
    db::Connection c(kb::GetConnectionString(dir.file(data::kSystemInstancesFile)));
    // The object still has its shipped inherited rows at this point. Getting the same counts back
    // means that a rebuild replaces the old rows and does not add to them. kb::Ontology is the
    // program's own type and not the struct defined above.
    kb::BuildInheritance(c, kb::NodeTableName(shipped.indexId), kb::ObjectKind::Instance, kb::Ontology(ont));
  }
  const KB rebuilt = loadKB(false, dir.path());
  EXPECT_EQ(inheritedRows(objectTitled(rebuilt, "Voisey's Bay")), kVoiseysBayInherited);
}

TEST(KnowledgeBases, InheritanceExamples) {
  // Hand-worked cases. Porphyry Cu: the porphyry's rock reaches the deposit directly (usually),
  // through the wall rocks it intrudes (weakened to the wall rocks' sometimes) and through the ore
  // body it formed (usually).
  auto inherited = [](const Object& o, qint64 parent, const QString& a, const QString& v) -> const Row* {
    for (const Row& r : o.rows)
      if (r.type == "inherited" && r.parent == parent && r.attribute == a && r.value == v) return &r;
    return nullptr;
  };
  const Object& pcu = objectTitled(models(), "Porphyry Cu");
  const Row* r = inherited(pcu, 1, "IntrusiveRock", "granodiorite porphyry");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->frequency, "usually");
  // Two arrivals as "usually" and one as "sometimes" make the three ways described above; the row
  // itself shows "usually".
  EXPECT_EQ(pcu.counts.value(r->id).value("UsuallyCount"), 2);
  EXPECT_EQ(pcu.counts.value(r->id).value("SometimesCount"), 1);
  EXPECT_EQ(pcu.counts.value(r->id).value("AlwaysCount"), 0);
  // A value below a compound part rises under the rule's attribute.
  r = inherited(pcu, 1, "OreMineral", "chalcopyrite");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->frequency, "always");
  // Nothing below the top node itself is inherited.
  EXPECT_FALSE(inherited(pcu, 1, "Commodity", "copper"));

  // Bingham Canyon: the Oquirrh Group's quartzite becomes the deposit's host rock twice, once from
  // the unit and once through the ore body it hosts, which receives it too.
  const Object& bc = objectTitled(instances(), "Bingham Canyon");
  // Stays 0 if the object has no ore body, and as no row has the parent 0 and is inherited, the
  // lookup below then fails.
  qint64 oreBody = 0;
  for (const Row& x : bc.rows)
    if (x.attribute == "OreBody") oreBody = x.id;
  r = inherited(bc, 1, "HostRock", "quartzite");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->frequency, "present");
  EXPECT_EQ(bc.counts.value(r->id).value("PresentCount"), 2);
  ASSERT_TRUE(inherited(bc, oreBody, "HostRock", "quartzite"));
  // An absent fact stays where it is.
  for (const Row& x : bc.rows) EXPECT_FALSE(x.type == "inherited" && x.value == "advanced argillic");
}

// Sets a lower bound on the content, so that a source file lost from the build, or one cut down to
// a few rows, is noticed.
TEST(KnowledgeBases, ModelsAndInstancesAreFullDescriptions) {
  const KB& m = models();
  const KB& i = instances();
  EXPECT_GE(m.objects.size(), 12);
  // Agrees with the other bounds: twelve models with at least four instances each make 48.
  EXPECT_GE(i.objects.size(), 48);
  db::Connection mc = open(freshDB(), data::kSystemModelsFile);
  db::Connection ic = open(freshDB(), data::kSystemInstancesFile);
  QSet<QString> frequenciesUsed;
  for (const Object& o : m.objects) {
    const std::string name = o.title.toStdString();
    QSet<QString> types, attrs;
    for (const Row& r : o.rows) {
      types.insert(r.type);
      attrs.insert(r.attribute);
      frequenciesUsed.insert(r.frequency);
    }
    EXPECT_TRUE(types.contains("multiple")) << name << ": compound parts";
    EXPECT_TRUE(types.contains("inherited")) << name;
    EXPECT_TRUE(attrs.contains("Commodity")) << name;
    bool numeric = false;
    // At least one attribute of the model must take free numbers, whichever it is.
    for (const QString& a : attrs) numeric |= ontology().domain.value(a) == "FreeNumeric";
    EXPECT_TRUE(numeric) << name;
    const db::Recordset idx = mc.query("SELECT SourceNum, Commodities, Comment FROM tbl_Models WHERE NodeID = ?", {o.indexId});
    for (const QString& col : QStringList{"SourceNum", "Commodities", "Comment"}) EXPECT_FALSE(idx.text(0, col).isEmpty()) << name;
    // At least four instances per model.
    EXPECT_GE(count(ic, "SELECT COUNT(*) FROM tbl_Instances WHERE ZIRI1 = ?", {idx.text(0, "SourceNum")}), 4) << name;
  }
  // Asked of all models together, since a single one need not use all five words.
  for (const QString& f : QStringList{"always", "usually", "sometimes", "rarely", "never"})
    EXPECT_TRUE(frequenciesUsed.contains(f)) << f.toStdString();
  int referringModels = 0;
  for (const Object& o : m.objects)
    for (const Row& r : o.rows)
      if (r.type == "referring") {
        ++referringModels;
        // Leaves the rows of this model after its first link, so that models are counted and not
        // links.
        break;
      }
  EXPECT_GE(referringModels, 12);

  bool absent = false;
  for (const Object& o : i.objects) {
    const std::string name = o.title.toStdString();
    QSet<QString> attrs;
    for (const Row& r : o.rows) {
      attrs.insert(r.attribute);
      // One absent fact in any instance is enough. Without one, the rule that absent facts stay
      // where they are would have nothing to work on in the shipped data.
      absent |= r.frequency == "absent";
    }
    for (const QString& a : QStringList{"Country", "Latitude", "Longitude", "Commodity", "MineralizationAge", "OreBody"})
      EXPECT_TRUE(attrs.contains(a)) << name << " lacks " << a.toStdString();
    // Either a host rock unit or an intrusion will do, because a deposit can lie in one without
    // the other being described.
    EXPECT_TRUE(attrs.contains("HostRockUnit") || attrs.contains("Intrusion")) << name << " names no host rocks";
    const db::Recordset idx =
        ic.query("SELECT Source, Commodities, Country_Region, Comment, ZIRI1 FROM tbl_Instances WHERE NodeID = ?", {o.indexId});
    for (const QString& col : QStringList{"Source", "Commodities", "Country_Region", "Comment", "ZIRI1"})
      EXPECT_FALSE(idx.text(0, col).isEmpty()) << name << " " << col.toStdString();
  }
  EXPECT_TRUE(absent);
}

// Holds the figures of the README against a fresh build, so a change to the sources has to be
// followed by a change to the table there.
TEST(ShippedData, TheCountsInTheReadmeMatchTheFiles) {
  QFile f(kSource + "/data/README.md");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QHash<QString, int> written;
  // Matches a table line of two cells whose second is a whole number: "| Attributes | 56 |" gives
  // the label and 56. Headings and separator lines have no digits in that cell and are passed
  // over.
  static const QRegularExpression row(R"(^\|\s*([^|]+?)\s*\|\s*(\d+)\s*\|\s*$)");
  for (const QString& line : QString::fromUtf8(f.readAll()).split('\n')) {
    const auto m = row.match(line.trimmed());
    if (m.hasMatch()) written.insert(m.captured(1), m.captured(2).toInt());
  }
  db::Connection ont = open(freshDB(), data::kOntologyFile);
  db::Connection work = open(freshDB(), data::kWorkingFile);
  const Ontology& o = ontology();
  int values = 0;
  for (const auto& v : o.values) values += v.size();
  // Counts either sort of row. The authored figure includes the top node of each object, since
  // everything that is not inherited counts as authored.
  auto rows = [](const KB& kb, bool inherited) {
    int n = 0;
    for (const Object& ob : kb.objects)
      for (const Row& r : ob.rows) n += (r.type == "inherited") == inherited;
    return n;
  };
  const QHash<QString, int> actual{
      {"Entity classes", count(ont, "SELECT COUNT(*) FROM tbl_EntList")},
      {"Attributes", count(ont, "SELECT COUNT(*) FROM tbl_AttList")},
      {"Attribute icons", count(ont, "SELECT COUNT(*) FROM tbl_AttList WHERE LENGTH(Icon) > 0")},
      {"Entity-attribute links", count(ont, "SELECT COUNT(*) FROM tbl_EntAttList")},
      {"Inheritance rules", count(ont, "SELECT COUNT(*) FROM tbl_HeteroInheritance")},
      {"Value tables", int(o.valueTables.size())},
      {"Values in the value tables", values},
      {"System models", int(models().objects.size())},
      {"Model node rows, authored", rows(models(), false)},
      {"Model node rows, inherited", rows(models(), true)},
      {"Model references besides the void reference", int(models().refs.size()) - 1},
      {"System instances", int(instances().objects.size())},
      {"Instance node rows, authored", rows(instances(), false)},
      {"Instance node rows, inherited", rows(instances(), true)},
      {"Instance references besides the void reference", int(instances().refs.size()) - 1},
      {"Default score rows", count(work, "SELECT COUNT(*) FROM tbl_PrologScores")},
  };
  // Goes by the labels computed here. A label that the README alone has is not looked at, so a new
  // line there needs an entry above to be checked.
  for (auto it = actual.cbegin(); it != actual.cend(); ++it) {
    ASSERT_TRUE(written.contains(it.key())) << "data/README.md lacks the row " << it.key().toStdString();
    EXPECT_EQ(written.value(it.key()), it.value()) << it.key().toStdString();
  }
}

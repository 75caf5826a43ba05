/*
 * Builds five database files from SQL scripts and one CSV file. Each builder opens a scratch file
 * through FileAside, fills it over a connection, lets that connection go out of scope and then
 * calls finish, which compacts the file and moves it to its target. The ontology comes first
 * because both knowledge base builds load their inheritance rules from it. Object scripts share
 * one staging table: addObject checks the staged rows, copies them into tables of the object's
 * own, adds the derived rows and leaves the staging table empty for the next script.
 */
#include "data/generator/ShippedDatabases.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cstdio>

#include "data/generator/AttributeIcons.h"
#include "data/generator/SqlScript.h"
#include "kb/ConnectionString.h"
#include "kb/Inheritance.h"
#include "kb/KnowledgeBase.h"
#include "kb/Ontology.h"
#include "kb/WorkingDatabase.h"
#include "platform/db/Database.h"

namespace tq::data {

namespace {

// These 16 columns are bound by position in addObject, for source rows and inherited rows alike,
// so a change of order here must be made in both value lists too.
const QString kNodeColumns =
    "NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency, KBElement, DateAdded, DateModified, EntBy, "
    "Ref, RefNum, Comment, ResponsibleAuthority, OntVerIn, OntVerOut";

// Returns the error instead of throwing it, so that callers write "throw fail(...)".
db::DbError fail(const QString& where, const QString& what) { return db::DbError(where + ": " + what); }

// A new file is built under a scratch name beside the target and moved over it when complete.
class FileAside {
 public:
  // A scratch file left by an interrupted run is removed first, so the build starts from a newly
  // created database.
  explicit FileAside(const QString& path) : path_(path), partial_(path + ".partial") {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::remove(partial_);
    db::createDatabaseFile(partial_);
  }
  // Covers the ways out of a builder by exception: without a completed finish the scratch file
  // goes and the target stays as it was.
  ~FileAside() {
    if (!done_) QFile::remove(partial_);
  }
  QString connectionString() const { return kb::GetConnectionString(partial_); }
  // Call this after the connection to the scratch file has gone out of scope. done_ is set last,
  // so a failed compaction or rename still lets the destructor remove the scratch file.
  void finish() {
    db::compactDatabase(partial_);
    if (std::rename(QFile::encodeName(partial_).constData(), QFile::encodeName(path_).constData()) != 0)
      throw db::DbError(QString("Cannot move %1 into place.").arg(path_));
    done_ = true;
  }

 private:
  QString path_;
  QString partial_;
  bool done_ = false;
};

void writeVersionDetails(db::Connection& c, const QString& indexTable, int dbType) {
  c.execute(kb::GetVersionDetailsTableDDL());
  c.execute(kb::GetVersionTextRowSQL("DataDomain", "TQ", ""));
  c.execute(kb::GetVersionNumberRowSQL("VersionID", kb::kCurrentVersionID,
                                          "DB Version ID - increments every time the format or layout of the DB changes"));
  c.execute(kb::GetVersionTextRowSQL("IndexTableName", indexTable, "Name of the Index Table in this DB (tbl_none = n/a)"));
  c.execute(kb::GetVersionNumberRowSQL("DBType", dbType, ""));
}

void createIndexTable(db::Connection& c, const QString& table, int layoutType) {
  c.execute(kb::GetIndexTableDDL(table, layoutType));
  c.execute(kb::GetCreateIndexSQL("index_NodeID", table, "NodeID", true));
  c.execute(kb::GetCreateIndexSQL("index_ParentNodeID", table, "ParentNodeID", false));
}

// Taken before and after a script runs; the difference tells addObject which index row the script
// added.
QSet<qint64> indexIds(db::Connection& c, const QString& table) {
  QSet<qint64> ids;
  const db::Recordset rs = c.query("SELECT NodeID FROM [" + table + "]");
  for (const auto& row : rs.rows()) ids.insert(row[0].toLongLong());
  return ids;
}

// Keeps NULL apart from text; other values are stored as strings.
QVariant textOrNull(const QVariant& v) { return v.isNull() ? QVariant() : QVariant(v.toString()); }

struct SourceRow {
  kb::NodeRow node;
  // ref and comment travel beside the node because the derivation of inherited rows is given the
  // node alone.
  QVariant ref;
  QVariant comment;
};

// One object file: its index row, its node rows with the columns the source leaves to the
// build, and its inherited rows and counts.
void addObject(db::Connection& c, const QString& file, const QString& indexTable, bool models,
               const kb::InheritanceRules& rules) {
  const QString where = QFileInfo(file).fileName();
  const QString topAttribute = models ? "DepositClass" : "Instance";
  const QString topFrequency = models ? "model" : "instance";
  const int dbType = models ? kb::kSystemModels : kb::kSystemInstances;
  const kb::ObjectKind kind = models ? kb::ObjectKind::Model : kb::ObjectKind::Instance;
  // The count column names double as keys into the Counts of the inherited rows further down, so
  // the two must agree.
  const QStringList countColumns = kb::InheritedCountColumns(kind);
  const QStringList frequencies = kb::FrequencyWords(kind);

  const QSet<qint64> before = indexIds(c, indexTable);
  {
    // The script is committed before its rows are checked. A failed check throws out of the
    // builder, and FileAside then discards the whole scratch file, objects added earlier included.
    db::Transaction t(c);
    RunSqlFile(c, file);
    t.commit();
  }
  const QSet<qint64> added = indexIds(c, indexTable) - before;
  // Index ids {1, 2} before and {1, 2, 3} after give the object id 3. A script that adds none or
  // several leaves no single id to name the object's tables after.
  if (added.size() != 1) throw fail(where, "an object file adds exactly one index row");
  const qint64 objectId = *added.begin();
  if (objectId <= 0 || objectId > 32767) throw fail(where, "index NodeID outside 1..32767");
  const db::Recordset idx =
      c.query("SELECT Title, Attribute, NodeType FROM [" + indexTable + "] WHERE NodeID = ?", {objectId});
  if (idx.text(0, "NodeType") != "trunk" || idx.text(0, "Attribute") != topAttribute)
    throw fail(where, "the index row must be a '" + topAttribute + "' trunk row");
  const QString title = idx.text(0, "Title");

  QVector<SourceRow> source;
  // The order matters: the checks below take the row with the lowest NodeID as the object's top
  // node.
  const db::Recordset rs = c.query("SELECT NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency, Ref, Comment "
                                   "FROM [" + kStagingTable + "] ORDER BY NodeID");
  for (int r = 0; r < rs.rowCount(); ++r) {
    SourceRow s;
    s.node.NodeID = rs.value(r, 0).toLongLong();
    s.node.ParentNodeID = rs.value(r, 1).toLongLong();
    s.node.NodeType = rs.text(r, "NodeType");
    s.node.Attribute = rs.text(r, "Attribute");
    s.node.NodeValue = rs.text(r, "NodeValue");
    s.node.Frequency = rs.text(r, "Frequency");
    s.ref = rs.value(r, "Ref");
    s.comment = rs.value(r, "Comment");
    source.append(s);
  }
  // The rows live on in source; emptying the table keeps them from mixing with those of the next
  // script.
  c.execute("DELETE FROM [" + kStagingTable + "]");

  // Shape of the tree.
  QHash<qint64, int> byId;
  // Maps a NodeID to its position in source, for the parent check, the check of referring targets
  // and the display text of referring rows.
  for (int i = 0; i < source.size(); ++i) byId.insert(source[i].node.NodeID, i);
  if (source.isEmpty() || source[0].node.ParentNodeID != 0 || source[0].node.NodeType != "trunk" ||
      source[0].node.Attribute != topAttribute || source[0].node.NodeValue != title ||
      source[0].node.Frequency != topFrequency)
    throw fail(where, "the first node row must be the object's top node with its title");
  // This reference also fills in for rows whose own Ref is NULL or empty, so it must not be blank
  // itself.
  const QVariant trunkRef = source[0].ref;
  if (trunkRef.toString().isEmpty()) throw fail(where, "the top node needs a reference");
  QSet<qint64> carriesReferring;
  // Starts after the top node, whose parent is 0 and not another row.
  for (int i = 1; i < source.size(); ++i) {
    const kb::NodeRow& n = source[i].node;
    if (n.NodeID <= 0 || n.NodeID > 32767) throw fail(where, QString("NodeID %1 outside 1..32767").arg(n.NodeID));
    // A parent may have a higher NodeID than its child, since byId is complete before this loop.
    if (!byId.contains(n.ParentNodeID) || n.ParentNodeID == n.NodeID)
      throw fail(where, QString("node %1 has no parent %2").arg(n.NodeID).arg(n.ParentNodeID));
    static const QStringList types{"single", "multiple", "member", "referring"};
    if (!types.contains(n.NodeType)) throw fail(where, QString("node %1: NodeType '%2'").arg(n.NodeID).arg(n.NodeType));
    if (!frequencies.contains(n.Frequency))
      throw fail(where, QString("node %1: frequency '%2'").arg(n.NodeID).arg(n.Frequency));
    // A referring row keeps the NodeID of its target as text in NodeValue. Its parent is
    // remembered because it gets the "<--" marker below.
    if (n.NodeType == "referring") {
      if (!byId.contains(n.NodeValue.toLongLong()))
        throw fail(where, QString("referring node %1 points at no node").arg(n.NodeID));
      carriesReferring.insert(n.ParentNodeID);
    }
  }

  QVector<kb::NodeRow> nodes;
  for (const auto& s : source) nodes.append(s.node);
  // Derived from the script's own rows before the object's tables exist, so no inherited row can
  // feed the derivation.
  const QVector<kb::InheritedRow> inherited = kb::DeriveInheritedRows(kb::NodeTree(nodes), rules, kind);

  const QString table = kb::NodeTableName(objectId);
  const QString countTable = kb::InheritedCountTableName(objectId);
  kb::CreateNodeTable(c, table);
  kb::CreateInheritedCountTableForType(c, countTable, dbType);
  if (!c.tableExists(table) || !c.tableExists(countTable)) throw fail(where, "cannot create the object's tables");

  // Node rows, inherited rows and their counts are committed together.
  db::Transaction t(c);
  const QString insertNode = "INSERT INTO [" + table + "] (" + kNodeColumns + ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
  // Ends the first loop as the highest NodeID in use: if the script's rows stop at 40, the first
  // inherited row gets 41 and the others follow in the order of the derivation.
  qint64 nextId = 0;
  for (const auto& s : source) {
    const kb::NodeRow& n = s.node;
    const bool top = n.NodeType == "trunk";
    // Display text: attribute A with value V gives "A - V", or "A - V <--" when the node has a
    // referring child. A referring row whose target has the value W gives " A - W -->" with a
    // leading space. The top node shows its value alone.
    QString element;
    if (top) element = n.NodeValue;
    else if (n.NodeType == "referring")
      element = " " + n.Attribute + " - " + source[byId.value(n.NodeValue.toLongLong())].node.NodeValue + " -->";
    else element = n.Attribute + " - " + n.NodeValue + (carriesReferring.contains(n.NodeID) ? " <--" : "");
    const QVariant ref = s.ref.toString().isEmpty() ? trunkRef : s.ref;
    c.execute(insertNode, {n.NodeID, n.ParentNodeID, n.NodeType, n.Attribute, n.NodeValue, n.Frequency, element,
                           kShippedDate, kShippedDate, kShippedEntBy, ref.toString(), QString("0"),
                           textOrNull(s.comment), kShippedAuthority, top ? -1 : 2, -1});
    nextId = std::max(nextId, n.NodeID);
  }
  // One placeholder for the id and one per count column: five columns give six question marks.
  const QString insertCount = "INSERT INTO [" + countTable + "] (InheritedNodeID, " + countColumns.join(", ") +
                              ") VALUES (?" + QString(", ?").repeated(countColumns.size()) + ")";
  for (const auto& r : inherited) {
    const qint64 id = ++nextId;
    if (id > 32767) throw fail(where, "inherited rows take NodeIDs above 32767");
    c.execute(insertNode, {id, r.ParentNodeID, QString("inherited"), r.Attribute, r.NodeValue, r.Frequency,
                           r.Attribute + " - " + r.NodeValue + " (I)", kShippedDate, kShippedDate, QString("Sys"),
                           kb::kVoidReferenceGUID, QString("0"), QString("Inherited"), QString("System"), 2, -1});
    // The count row shares the id of its inherited row; a frequency that did not arrive is stored
    // as 0.
    QVariantList counts{id};
    for (const QString& f : countColumns) counts << r.Counts.value(f, 0);
    c.execute(insertCount, counts);
  }
  t.commit();
}

}  // namespace

// The text is cut into lines before quotes are looked at, so a quoted field cannot run over a line
// end. Blank lines are dropped and fields are not trimmed.
QList<QStringList> ReadCsv(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) throw db::DbError(QString("Cannot read %1.").arg(path));
  QList<QStringList> rows;
  const QString text = QString::fromUtf8(f.readAll());
  for (QString line : text.split('\n')) {
    if (line.endsWith('\r')) line.chop(1);
    if (line.trimmed().isEmpty()) continue;
    QStringList fields;
    QString cur;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
      const QChar ch = line[i];
      if (quoted) {
        // Within quotes a doubled quote means one quote character: the line "a ""b""",c gives the
        // two fields a "b" and c.
        if (ch == '"' && i + 1 < line.size() && line[i + 1] == '"') {
          cur += '"';
          ++i;
        } else if (ch == '"') {
          quoted = false;
        } else {
          cur += ch;
        }
      } else if (ch == '"') {
        quoted = true;
      } else if (ch == ',') {
        fields << cur;
        cur.clear();
      } else {
        cur += ch;
      }
    }
    // The last field has no comma after it, so it is added here; a line that ends in a comma
    // yields an empty last field.
    fields << cur;
    rows << fields;
  }
  return rows;
}

void BuildOntology(const QString& dataDir, const QString& path) {
  FileAside file(path);
  {
    db::Connection c(file.connectionString());
    db::Transaction t(c);
    writeVersionDetails(c, "tbl_none", kb::kOntologyDB);
    // SqlFilesIn does not enter subfolders, so the scripts in values need a pass of their own,
    // which runs after this one. Within a folder the file names set the order.
    for (const QString& f : SqlFilesIn(dataDir + "/ontology")) RunSqlFile(c, f);
    for (const QString& f : SqlFilesIn(dataDir + "/ontology/values")) RunSqlFile(c, f);
    if (QFileInfo::exists(dataDir + "/ontology/icons.txt")) WriteAttributeIcons(c, dataDir + "/ontology/icons.txt");
    t.commit();
  }
  file.finish();
}

void BuildKnowledgeBase(const QString& dataDir, bool models, const QString& ontologyPath, const QString& path) {
  const QString indexTable = models ? "tbl_Models" : "tbl_Instances";
  const QString folder = dataDir + (models ? "/models" : "/instances");
  kb::InheritanceRules rules;
  {
    // The rules are loaded and the read-only connection ends before the scratch file is begun, so
    // an unreadable ontology fails before anything is written.
    db::Connection ontology(kb::GetConnectionString(ontologyPath), db::Connection::Mode::ReadOnly);
    rules = kb::InheritanceRules::Load(kb::Ontology(ontology));
  }
  FileAside file(path);
  {
    db::Connection c(file.connectionString());
    {
      db::Transaction t(c);
      createIndexTable(c, indexTable, models ? kb::kUserModels : kb::kUserInstances);
      c.execute(kb::GetRootRowSQL(indexTable, models ? "Models:" : "Instances:"));
      writeVersionDetails(c, indexTable, models ? kb::kSystemModels : kb::kSystemInstances);
      c.execute(kb::GetReferencesTableDDL());
      c.execute(kb::GetCreateIndexSQL("index_RefGUID", "tbl_References", "RefGUID", true));
      c.execute(kb::GetVoidReferenceSQL());
      // Needs the references table created above. The file lies in the same folder as the object
      // scripts, which is why the loop below skips it.
      RunSqlFile(c, folder + "/tbl_References.sql");
      // Created once for all object scripts; addObject empties it after reading each script's
      // rows.
      c.execute(kb::GetNodeTableDDL(kStagingTable));
      t.commit();
    }
    for (const QString& f : SqlFilesIn(folder)) {
      if (QFileInfo(f).fileName() == "tbl_References.sql") continue;
      addObject(c, f, indexTable, models, rules);
    }
    // Dropped before finish, so the staging table is not part of the finished file.
    c.execute("DROP TABLE [" + kStagingTable + "]");
  }
  file.finish();
}

void BuildWorkingDatabase(const QString& dataDir, const QString& scoresCsv, const QString& path) {
  // Read and checked before the scratch file exists. Fields are taken by position, so the header
  // must match in names and order.
  const QList<QStringList> scores = ReadCsv(scoresCsv);
  const QStringList header{"ScoreType", "ScoreReason", "Score", "Frequency", "DefaultScore"};
  if (scores.isEmpty() || scores[0] != header)
    throw db::DbError(scoresCsv + ": the first line must be " + header.join(","));
  FileAside file(path);
  {
    db::Connection c(file.connectionString());
    db::Transaction t(c);
    writeVersionDetails(c, "tbl_none", kb::kWorkingDB);
    // The In Focus, result and score tables have the layouts the store's routines write.
    for (const QString& statement : kb::GetWorkingTablesDDL()) c.execute(statement);
    for (const QString& f : SqlFilesIn(dataDir + "/working")) RunSqlFile(c, f);
    // The User panes start on these empty index tables until the user opens a knowledge base.
    createIndexTable(c, "tbl_UserInstances", kb::kUserInstances);
    createIndexTable(c, "tbl_UserModels", kb::kUserModels);
    for (int i = 1; i < scores.size(); ++i) {
      const QStringList& r = scores[i];
      bool okScore = false, okDefault = false;
      // value() yields an empty string for a missing field, so a short line fails the number test
      // instead of reading out of range; direct indexing comes after the size check.
      const double score = r.value(2).toDouble(&okScore);
      const double byDefault = r.value(4).toDouble(&okDefault);
      if (r.size() != 5 || !okScore || !okDefault || score <= 0 || byDefault <= 0)
        throw db::DbError(QString("%1 line %2: five fields with scores above zero").arg(scoresCsv).arg(i + 1));
      c.execute("INSERT INTO tbl_PrologScores (ScoreType, ScoreReason, Score, Frequency, DefaultScore) "
                "VALUES (?, ?, ?, ?, ?)",
                {r[0], r[1], score, r[3], byDefault});
    }
    t.commit();
  }
  file.finish();
}

void BuildParkingDatabase(const QString& dataDir, const QString& path) {
  FileAside file(path);
  {
    db::Connection c(file.connectionString());
    db::Transaction t(c);
    // The tables come from the scripts alone; unlike the other builders, this one adds no version
    // details.
    for (const QString& f : SqlFilesIn(dataDir + "/compact")) RunSqlFile(c, f);
    t.commit();
  }
  file.finish();
}

// Files are moved into place one by one: if the third build fails, the first two are already new
// and the last three are still the previous ones.
void GenerateShippedDatabases(const GeneratorPaths& paths) {
  const QDir out(paths.outDir);
  BuildOntology(paths.dataDir, out.filePath(kOntologyFile));
  BuildKnowledgeBase(paths.dataDir, true, out.filePath(kOntologyFile), out.filePath(kSystemModelsFile));
  BuildKnowledgeBase(paths.dataDir, false, out.filePath(kOntologyFile), out.filePath(kSystemInstancesFile));
  BuildWorkingDatabase(paths.dataDir, paths.scoresCsv, out.filePath(kWorkingFile));
  BuildParkingDatabase(paths.dataDir, out.filePath(kParkingFile));
}

}  // namespace tq::data

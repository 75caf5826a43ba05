// An XML export file of any bytes through the import dialog's readers (header and index rows)
// and the XML import into a fresh user knowledge base: no crash and no hang; the knowledge base
// stays whole (integrity check, no transaction left open, no scratch file left); every object
// that arrived is whole: its trunk row with both tables, its rows hanging from its top, its
// referring rows pointing into it, every reference it names held by the knowledge base once or
// reported missing; and every reference reported missing is one the file's reference section
// lacks, as the database compares RefGUIDs.
#include <QDir>
#include <QFile>
#include <QSet>

#include "FuzzSupport.h"
#include "kb/Inheritance.h"
#include "kb/KnowledgeBase.h"
#include "matcher/interchange/CopyObjects.h"
#include "matcher/interchange/ImportDialog.h"
#include "matcher/interchange/Importers.h"
#include "matcher/interchange/RowsetFile.h"
#include "matcher/interchange/RowsetSchema.h"
#include "platform/db/Database.h"

using namespace tq;

namespace {

QString folder(const char* name) {
  const QString path = fuzz::scratch().filePath(name);
  QDir().mkpath(path);
  return path;
}

// An empty user knowledge base of each kind, made once and copied for every input.
const QByteArray& emptyTarget(int kind) {
  static QByteArray models, instances;
  QByteArray& bytes = kind == kb::kUserModels ? models : instances;
  if (bytes.isEmpty()) {
    const QString path = fuzz::scratch().filePath(kind == kb::kUserModels ? "empty models.zyn" : "empty instances.zyn");
    kb::CreateKnowledgeBase(path, kind == kb::kUserModels ? "tbl_UserModels" : "tbl_UserInstances", kind);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) fuzz::fail("cannot read the empty knowledge base");
    bytes = f.readAll();
  }
  return bytes;
}

// Remembers the references the import reported missing.
class MissingReferences : public interchange::ImportWatcher {
 public:
  bool next(int, int, const QString&) override { return true; }
  void missingReference(const QString& guid, const QString&) override { guids << guid; }
  QSet<QString> guids;
};

// The RefGUIDs of the file's reference section as a rowset reads them; none when it has no
// section or the section cannot be read.
QStringList fileReferences(const QByteArray& text) {
  const QString path = fuzz::scratch().filePath("references.xob");
  {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) fuzz::fail("cannot write the references' rowset");
    interchange::ConvertSectionToRowset(f, text, interchange::kRowsetReferences, "refTable", {}, "refRow", {}, false,
                                        {});
  }
  QStringList guids;
  try {
    const interchange::Rowset rows = interchange::OpenRowsetFile(path);
    for (int r = 0; r < rows.rowCount(); ++r) guids << rows.value(r, "RefGUID").toString();
  } catch (const db::DbError&) {
  }
  QFile::remove(path);
  return guids;
}

void checkMissingReferences(db::Connection& c, const QSet<QString>& missing, const QByteArray& text) {
  if (missing.isEmpty()) return;
  const QStringList held = fileReferences(text);
  for (const QString& guid : missing)
    for (const QString& h : held)
      fuzz::check(c.scalar("SELECT ? = ? COLLATE NOCASE", {guid, h}).toInt() == 0,
                  "a reference the file holds was reported missing", guid);
}

void checkObjects(db::Connection& c, const QString& indexTable, const QSet<QString>& missing) {
  const QString integrity = c.scalar("PRAGMA integrity_check").toString();
  fuzz::check(integrity == "ok", "the knowledge base is damaged", integrity);
  fuzz::check(!c.inTransaction(), "a transaction was left open");
  QSet<QString> objectTables;
  const db::Recordset trunks = c.query("SELECT NodeID FROM [" + indexTable + "] WHERE ParentNodeID <> 0");
  for (const QVariantList& t : trunks.rows()) {
    const QString table = kb::NodeTableName(t.value(0).toLongLong());
    objectTables << table << table + "_In";
    fuzz::check(kb::IsObjectTable(c, table) && kb::IsObjectTable(c, table + "_In"), "an object lacks its tables", table);
    QSet<qint64> ids;
    const db::Recordset idRows = c.query("SELECT NodeID FROM [" + table + "]");
    for (const QVariantList& r : idRows.rows()) ids << r.value(0).toLongLong();
    const db::Recordset rows = c.query("SELECT NodeID, ParentNodeID, NodeType, NodeValue, Ref FROM [" + table + "]");
    for (const QVariantList& r : rows.rows()) {
      const qint64 parent = r.value(1).toLongLong();
      fuzz::check(parent == 0 || ids.contains(parent), "a row hangs below a missing row", table);
      if (r.value(2).toString() == "referring") {
        bool ok = false;
        const qint64 target = r.value(3).toString().toLongLong(&ok);
        fuzz::check(ok && ids.contains(target), "a referring row points nowhere", table);
      }
      const QString ref = r.value(4).toString();
      if (!ref.trimmed().isEmpty()) {
        const int held = c.scalar("SELECT COUNT(*) FROM tbl_References WHERE RefGUID = ?", {ref}).toInt();
        fuzz::check(held <= 1, "a reference is held twice", ref);
        fuzz::check(held == 1 || missing.contains(ref), "a row names a reference the knowledge base lacks unreported",
                    table);
      }
    }
  }
  for (const QString& t : c.tables())
    if (t.startsWith("tbl_0")) fuzz::check(objectTables.contains(t), "a table without its object", t);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::ensureApplication();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString xml = fuzz::scratch().filePath("candidate.xml");
  const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  {
    QFile f(xml);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) fuzz::fail("cannot write the candidate file");
    f.write(text);
  }
  interchange::ExportHeader header;
  interchange::ReadExportHeader(xml, header);
  QList<interchange::SourceObject> objects;
  if (!interchange::ListXmlIndexRows(xml, objects)) return 0;
  QList<qint64> tids;
  for (const interchange::SourceObject& o : objects) tids << o.id;

  const int kind = header.DBType == kb::kUserInstances ? kb::kUserInstances : kb::kUserModels;
  const QString target = fuzz::scratch().filePath("target.zyn");
  for (const char* side : {"", "-journal"}) QFile::remove(target + side);
  {
    QFile f(target);
    if (!f.open(QIODevice::WriteOnly)) fuzz::fail("cannot write the target");
    f.write(emptyTarget(kind));
  }
  const QString scratch = folder("BU");
  {
    db::Connection c(target);
    MissingReferences missing;
    try {
      interchange::ImportXmlObjects(kind, tids, xml, c, kb::InheritanceRules(), scratch, &missing);
    } catch (const db::DbError& e) {
      fuzz::check(!e.message().isEmpty(), "a refusal without words");
      fuzz::check(!e.message().contains(scratch), "a refusal names the scratch copy", e.message());
      fuzz::check(!e.message().contains("INSERT INTO"), "a refusal shows a statement", e.message());
    }
    checkObjects(c, kind == kb::kUserModels ? "tbl_UserModels" : "tbl_UserInstances", missing.guids);
    checkMissingReferences(c, missing.guids, text);
  }
  fuzz::check(QDir(scratch).entryList(QDir::Files).isEmpty(), "a scratch file stayed behind");
  return 0;
}

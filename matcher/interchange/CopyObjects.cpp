#include "matcher/interchange/CopyObjects.h"

#include <QSet>
#include <QStringList>

#include "kb/ConnectionString.h"
#include "kb/Identify.h"
#include "kb/KnowledgeBase.h"
#include "kb/SqlText.h"
#include "platform/db/Database.h"

namespace tq::interchange {

namespace {

const QStringList kNodeColumns = {"NodeID",    "ParentNodeID", "NodeType", "Attribute", "NodeValue", "Frequency",
                                  "KBElement", "DateAdded",    "DateModified", "EntBy", "Ref",       "RefNum",
                                  "Comment",   "ResponsibleAuthority", "OntVerIn", "OntVerOut"};
const QStringList kModelCountColumns = {"InheritedNodeID", "AlwaysCount", "UsuallyCount", "SometimesCount",
                                        "RarelyCount"};
const QStringList kInstanceCountColumns = {"InheritedNodeID", "PresentCount"};
const QString kSourceAlias = QStringLiteral("tq_source");

bool isModels(int kind) { return kind == kb::kSystemModels || kind == kb::kUserModels; }
bool knownKind(int kind) { return kind >= 0 && kind <= 3; }

QString quoted(const QString& name) { return "\"" + name + "\""; }
QString columnList(const QStringList& cols) {
  QStringList q;
  for (const QString& c : cols) q << quoted(c);
  return q.join(", ");
}

// The schema the source rows are read from: the attached file, or the target's own.
struct Source {
  QString schema;  // "main" or the alias
  QString table(const QString& name) const { return quoted(schema) + "." + quoted(name); }
  // The same in the bracket form of statements that pass the Jet translation.
  QString bracketed(const QString& name) const { return "[" + schema + "].[" + name + "]"; }
};

// A table of the source's catalog, by its exact stored name; a name that is not plain or not
// there is refused.
QString requireSourceTable(db::Connection& c, const Source& s, const QString& name) {
  kb::RequirePlainIdentifier(name);
  const QVariant stored = c.scalar("SELECT name FROM [" + s.schema +
                                       "].sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
                                   {name});
  if (!stored.isValid()) throw db::DbError(QString("The table '%1' is missing from the source.").arg(name));
  return stored.toString();
}

qint64 targetRoot(db::Connection& target, const QString& indexTable) {
  kb::RequirePlainIdentifier(indexTable);
  const QVariant root =
      target.scalar("SELECT NodeID FROM [" + indexTable + "] WHERE ParentNodeID = 0 ORDER BY NodeID");
  if (!root.isValid()) throw db::DbError(QString("The table '%1' has no root row.").arg(indexTable));
  return root.toLongLong();
}

// The references the object's nodes use that the target lacks, one by one.
void copyReferences(db::Connection& target, const Source& source, const QString& nodeTable) {
  const db::Recordset used = target.query("SELECT DISTINCT Ref FROM " + source.bracketed(nodeTable) + " WHERE Ref IS NOT NULL");
  for (const QVariantList& u : used.rows()) {
    const QString guid = u.value(0).toString();
    if (target.scalar("SELECT RefGUID FROM main.tbl_References WHERE RefGUID = ?", {guid}).isValid()) continue;
    const db::Recordset ref = target.query(
        "SELECT RefGUID, Authors, RefYear, Title, Publication, Notes, Volume, StartPage, EndPage, Editor, URL, "
        "Publisher, RefType, [ISBN/ISSN] FROM [" + source.schema + "].tbl_References WHERE RefGUID = ?",
        {guid});
    if (ref.isEmpty()) continue;
    const auto text = [&](int i) { return db::TextOf(ref.value(0, i)); };
    const auto number = [&](int i) { return static_cast<qint32>(ref.value(0, i).toLongLong()); };
    const ReferenceValues v{text(0), text(1),   number(2), text(3),  text(4),  text(5),  number(6),
                            number(7), number(8), text(9), text(10), text(11), text(12), text(13)};
    const BoundStatement insert = BuildReferenceInsert(v);
    target.executeNative(insert.sql, insert.values);
  }
}

// Trunk row, tables, rows, counts and references of one object, in one transaction.
qint64 copyOne(db::Connection& target, const Source& source, const QString& targetIndexTable, qint64 root, int kind,
               const QVariantMap& cells, const QString& sourceNodeTable, int version) {
  const QString title = db::TextOf(cells.value("Title"));
  try {
    const QString nodeTable = requireSourceTable(target, source, sourceNodeTable);
    QString countTable;
    if (version >= 4) countTable = requireSourceTable(target, source, sourceNodeTable + "_In");

    db::Transaction unit(target);
    QStringList columns = {"ParentNodeID", "NodeType", "Attribute", "Title"};
    columns += kb::IndexTableDescriptiveColumns(isModels(kind) ? kb::kUserModels : kb::kUserInstances);
    QVariantList values = {root};
    for (int i = 1; i < columns.size(); ++i) values << db::TextValue(db::TextOf(cells.value(columns[i])));
    const qint64 newId = target.insert(targetIndexTable, columns, values);

    const QString t = kb::NodeTableName(newId);
    target.execute(kb::GetNodeTableDDL(t));
    target.execute(kb::GetCreateIndexSQL("index_NodeID", t, "NodeID", true));
    target.execute(kb::GetCreateIndexSQL("index_ParentNodeID", t, "ParentNodeID", false));
    target.execute(kb::GetInheritedCountTableDDLForType(t + "_In", kind));
    target.execute(kb::GetCreateIndexSQL("index_InheritedNodeID", t + "_In", "InheritedNodeID", true));

    const QString nodeCols = columnList(kNodeColumns);
    target.executeNative("INSERT INTO main." + quoted(t) + " (" + nodeCols + ") SELECT " + nodeCols + " FROM " +
                         source.table(nodeTable) + (version >= 4 ? QString() : " WHERE NodeType <> 'inherited'"));
    if (version >= 4) {
      const QString countCols = columnList(isModels(kind) ? kModelCountColumns : kInstanceCountColumns);
      target.executeNative("INSERT INTO main." + quoted(t + "_In") + " (" + countCols + ") SELECT " + countCols +
                           " FROM " + source.table(countTable));
    }
    copyReferences(target, source, nodeTable);
    unit.commit();
    return newId;
  } catch (const db::DbError& e) {
    throw db::DbError(QString("The object \"%1\" could not be copied.\r\n%2").arg(title, e.message()));
  }
}

// Runs work with the source reachable from the target: its own schema when it is the same file,
// else the file attached read-only for the duration.
template <typename Work>
void withSource(db::Connection& target, const QString& sourcePath, Work work) {
  if (kb::SameFile(sourcePath, target.path())) {
    work(Source{"main"});
    return;
  }
  target.attachReadOnly(sourcePath, kSourceAlias);
  try {
    work(Source{kSourceAlias});
  } catch (...) {
    try {
      target.detach(kSourceAlias);
    } catch (...) {
    }
    throw;
  }
  target.detach(kSourceAlias);
}

}  // namespace

BoundStatement BuildReferenceInsert(const ReferenceValues& r) {
  const auto text = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
  const auto number = [](qint32 n) { return n == 0 ? QVariant() : QVariant(n); };
  return {"INSERT INTO tbl_References (RefGUID, Authors, RefYear, Title, Publication, Notes, Volume, StartPage, "
          "EndPage, Editor, URL, Publisher, RefType, \"ISBN/ISSN\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
          {QVariant(r.RefGUID), text(r.Authors), number(r.RefYear), text(r.Title), text(r.Publication), text(r.Notes),
           number(r.Volume), number(r.StartPage), number(r.EndPage), text(r.Editor), text(r.URL), text(r.Publisher),
           text(r.RefType), text(r.IsbnIssn)}};
}

void CopySelectedObjects(int version, int kind, const QList<qint64>& nodeIds, const QString& sourceIndexTable,
                         const QString& sourcePath, const QString& targetIndexTable, const QString& targetPath) {
  if (nodeIds.isEmpty() || !knownKind(kind)) return;
  db::Connection target(kb::GetConnectionString(targetPath));
  CopySelectedObjects(version, kind, nodeIds, sourceIndexTable, sourcePath, targetIndexTable, target);
}

void CopySelectedObjects(int version, int kind, const QList<qint64>& nodeIds, const QString& sourceIndexTable,
                         const QString& sourcePath, const QString& targetIndexTable, db::Connection& target) {
  if (nodeIds.isEmpty() || !knownKind(kind)) return;
  const qint64 root = targetRoot(target, targetIndexTable);
  QStringList ids;
  for (qint64 id : nodeIds) ids << QString::number(id);
  withSource(target, sourcePath, [&](const Source& source) {
    const QString index = requireSourceTable(target, source, sourceIndexTable);
    const db::Recordset rows =
        target.query("SELECT * FROM [" + source.schema + "].[" + index + "] WHERE NodeID IN (" + ids.join(", ") + ")");
    for (int r = 0; r < rows.rowCount(); ++r) {
      QVariantMap cells;
      for (int f = 0; f < rows.fieldCount(); ++f) cells.insert(rows.fieldNames()[f], rows.value(r, f));
      copyOne(target, source, targetIndexTable, root, kind, cells,
              kb::NodeTableName(rows.value(r, "NodeID").toLongLong()), version);
    }
  });
}

qint64 CopyObject(db::Connection& target, const QString& targetIndexTable, int kind, const QVariantMap& trunkCells,
                  const QString& sourcePath, const QString& sourceNodeTable, int version) {
  if (!knownKind(kind)) return 0;
  const qint64 root = targetRoot(target, targetIndexTable);
  qint64 newId = 0;
  withSource(target, sourcePath, [&](const Source& source) {
    newId = copyOne(target, source, targetIndexTable, root, kind, trunkCells, sourceNodeTable, version);
  });
  return newId;
}

}  // namespace tq::interchange

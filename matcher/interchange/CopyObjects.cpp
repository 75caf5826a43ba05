#include "matcher/interchange/CopyObjects.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include "common/DatabaseRefusal.h"
#include "kb/ConnectionString.h"
#include "kb/Frequency.h"
#include "kb/Identify.h"
#include "kb/KnowledgeBase.h"
#include "kb/SqlText.h"
#include "matcher/interchange/ReferenceTexts.h"
#include "platform/db/Database.h"

namespace tq::interchange {

namespace {

const QStringList kNodeColumns = {"NodeID",    "ParentNodeID", "NodeType", "Attribute", "NodeValue", "Frequency",
                                  "KBElement", "DateAdded",    "DateModified", "EntBy", "Ref",       "RefNum",
                                  "Comment",   "ResponsibleAuthority", "OntVerIn", "OntVerOut"};
const QString kSourceAlias = QStringLiteral("tq_source");

bool knownKind(int kind) { return kind >= 0 && kind <= 3; }

using kb::SqlQuoteName;

QString columnList(const QStringList& cols) {
  QStringList q;
  for (const QString& c : cols) q << SqlQuoteName(c);
  return q.join(", ");
}

// The schema the source rows are read from: the attached file, or the target's own.
struct Source {
  QString schema;  // "main" or the alias
  QString table(const QString& name) const { return SqlQuoteName(schema) + "." + SqlQuoteName(name); }
  // The same in the bracket form of statements that pass the Jet translation.
  QString bracketed(const QString& name) const { return "[" + schema + "].[" + name + "]"; }
};

// The tables of an attached source's catalog, by name without case: read once for a copy of many
// objects, as each look-up in the catalog reads all of it.
using SourceTables = QHash<QString, QString>;
SourceTables readSourceTables(db::Connection& c, const Source& s) {
  SourceTables tables;
  c.readRows("SELECT name FROM [" + s.schema + "].sqlite_master WHERE type = 'table'",
             [&](const db::Connection::RowView& row) {
               const QString name = row.text(0);
               tables.insert(kb::NoCaseKey(name), name);
             });
  return tables;
}

// A table of the source's catalog, by its exact stored name; a name that is not plain or not
// there is refused.
QString requireSourceTable(db::Connection& c, const Source& s, const QString& name, const SourceTables* known = nullptr) {
  kb::RequirePlainIdentifier(name);
  const QVariant stored =
      known ? QVariant(known->value(kb::NoCaseKey(name)))
            : c.scalar("SELECT name FROM [" + s.schema + "].sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
                       {name});
  if (!stored.isValid() || stored.toString().isEmpty())
    throw db::DbError(QString("The source file's table %1 is missing.").arg(name));
  return stored.toString();
}

// The references the object's nodes use that the target lacks, one by one. One the source lacks
// as well stays a bare RefGUID of the rows, told to the watcher.
void copyReferences(db::Connection& target, const Source& source, const QString& nodeTable, const QString& title,
                    ImportWatcher* watcher, const SourceTables* known) {
  const QString references = requireSourceTable(target, source, "tbl_References", known);
  const db::Recordset used = target.query("SELECT DISTINCT Ref FROM " + source.bracketed(nodeTable) + " WHERE Ref IS NOT NULL");
  for (const QVariantList& u : used.rows()) {
    const QString guid = u.value(0).toString();
    if (target.scalar("SELECT RefGUID FROM main.tbl_References WHERE RefGUID = ?", {guid}).isValid()) continue;
    const db::Recordset ref = target.query(
        "SELECT RefGUID, Authors, RefYear, Title, Publication, Notes, Volume, StartPage, EndPage, Editor, URL, "
        "Publisher, RefType, [ISBN/ISSN] FROM " + source.bracketed(references) + " WHERE RefGUID = ?",
        {guid});
    if (ref.isEmpty()) {
      // A blank Ref names no reference (the editors write one blank for none).
      if (watcher && !guid.trimmed().isEmpty()) watcher->missingReference(guid, title);
      continue;
    }
    const auto text = [&](int i) { return db::TextOf(ref.value(0, i)); };
    const auto number = [&](int i) { return static_cast<qint32>(ref.value(0, i).toLongLong()); };
    const ReferenceValues v{text(0), text(1),   number(2), text(3),  text(4),  text(5),  number(6),
                            number(7), number(8), text(9), text(10), text(11), text(12), text(13)};
    const BoundStatement insert = BuildReferenceInsert(v);
    target.executeNative(insert.sql, insert.values);
  }
}

// The columns of the source node table, each a node-table column (its canonical name); a column
// a node table lacks is refused.
QStringList sourceNodeColumns(db::Connection& c, const Source& s, const QString& table) {
  const db::Recordset info = c.query("SELECT name FROM pragma_table_info(?, ?)", {table, s.schema});
  QStringList out;
  for (const QVariantList& r : info.rows()) {
    const QString name = r.value(0).toString();
    QString known;
    for (const QString& n : kNodeColumns)
      if (n.compare(name, Qt::CaseInsensitive) == 0) known = n;
    if (known.isEmpty())
      throw db::DbError(QString("The node table '%1' has the column '%2', which a node table lacks.").arg(table, name));
    out << known;
  }
  return out;
}

// The node rows one by one, each reference text turned into a reference of the target first.
void copyRowsMappingTexts(db::Connection& target, const Source& source, const QString& nodeTable, const QString& t,
                          const QStringList& cols, const QString& rowFilter, ReferenceTextMap& texts) {
  QStringList bracketed;
  for (const QString& c : cols) bracketed << "[" + c + "]";
  const db::Recordset rows = target.query("SELECT " + bracketed.join(", ") + " FROM " + source.bracketed(nodeTable) +
                                          " WHERE " + rowFilter + " ORDER BY NodeID");
  const int ref = cols.indexOf("Ref");
  QVector<QVariantList> mapped = rows.rows();
  if (ref >= 0)
    for (QVariantList& r : mapped) r[ref] = texts.guidFor(db::TextOf(r[ref]));
  target.insertRows(t, cols, mapped);
}

// The rows of the object that would be copied, and its count rows, hold to the rule of an object's
// rows (RequireObjectRows) before anything of the object is written.
void requireObjectRows(db::Connection& c, const Source& source, const QString& nodeTable, const QString& countTable,
                       const QStringList& cols, const QString& rowFilter) {
  QStringList cells;
  for (const QString col : {"NodeID", "ParentNodeID", "NodeType", "Attribute", "NodeValue", "KBElement"})
    cells << (cols.contains(col) ? "[" + col + "]" : QStringLiteral("NULL"));
  const db::Recordset read = c.query("SELECT " + cells.join(", ") + " FROM " + source.bracketed(nodeTable) +
                                     (rowFilter.isEmpty() ? QString() : " WHERE " + rowFilter) +
                                     (cols.contains("NodeID") ? " ORDER BY NodeID" : QString()));
  QVector<ObjectRowCells> rows;
  rows.reserve(read.rowCount());
  for (const QVariantList& r : read.rows())
    rows.append({r.value(0), r.value(1), r.value(2), r.value(3), r.value(4), r.value(5)});
  QVariantList counted;
  if (!countTable.isEmpty()) {
    const db::Recordset counts = c.query("SELECT InheritedNodeID FROM " + source.bracketed(countTable));
    for (const QVariantList& r : counts.rows()) counted << r.value(0);
  }
  RequireObjectRows(rows, counted);
}

// Trunk row, tables, rows, counts and references of one object, in one transaction.
qint64 copyOne(db::Connection& target, const Source& source, const QString& targetIndexTable, qint64 root, int kind,
               const QVariantMap& cells, const QString& sourceNodeTable, int version, ReferenceTextMap* texts,
               const SourceTables* known = nullptr, ImportWatcher* watcher = nullptr) {
  const QString title = db::TextOf(cells.value("Title"));
  try {
    const QString nodeTable = requireSourceTable(target, source, sourceNodeTable, known);
    const QStringList cols = sourceNodeColumns(target, source, nodeTable);
    QString countTable;
    if (version >= 4) countTable = requireSourceTable(target, source, sourceNodeTable + "_In", known);
    // An older layout's inherited rows stay behind.
    const QString rowFilter = version >= 4 ? QString() : QStringLiteral("NodeType <> 'inherited'");
    requireObjectRows(target, source, nodeTable, countTable, cols, rowFilter);

    const bool models = kb::ObjectKindOfDBType(kind) == kb::ObjectKind::Model;
    db::Transaction unit(target);
    QStringList columns = {"NodeType", "Attribute", "Title"};
    columns += kb::IndexTableDescriptiveColumns(models ? kb::kUserModels : kb::kUserInstances);
    QVariantList values;
    for (const QString& c : columns) values << db::TextValue(db::TextOf(cells.value(c)));
    const qint64 newId = AddObjectFrame(target, targetIndexTable, root, kind, columns, values);
    const QString t = kb::NodeTableName(newId);

    if (texts) {
      copyRowsMappingTexts(target, source, nodeTable, t, cols, rowFilter, *texts);
    } else {
      const QString nodeCols = columnList(cols);
      target.executeNative("INSERT INTO main." + SqlQuoteName(t) + " (" + nodeCols + ") SELECT " + nodeCols + " FROM " +
                           source.table(nodeTable) + (rowFilter.isEmpty() ? QString() : " WHERE " + rowFilter));
    }
    if (version >= 4) {
      const QString countCols =
          columnList(QStringList{"InheritedNodeID"} +
                     kb::InheritedCountColumns(models ? kb::ObjectKind::Model : kb::ObjectKind::Instance));
      target.executeNative("INSERT INTO main." + SqlQuoteName(t + "_In") + " (" + countCols + ") SELECT " + countCols +
                           " FROM " + source.table(countTable));
    }
    if (!texts) copyReferences(target, source, nodeTable, title, watcher, known);
    unit.commit();
    return newId;
  } catch (const MissingRootError&) {
    throw;
  } catch (const db::DbError& e) {
    throw ObjectCopyError(title, DatabaseRefusalDetail(e));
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

namespace {

void copySelected(int version, int kind, const QList<qint64>& nodeIds, const QString& sourceIndexTable,
                  const QString& sourcePath, const QString& targetIndexTable, db::Connection& target,
                  ReferenceTextMap* texts, ImportWatcher* watcher) {
  if (nodeIds.isEmpty() || !knownKind(kind)) return;
  const qint64 root = TargetRoot(target, targetIndexTable);
  QStringList ids;
  for (qint64 id : nodeIds) ids << QString::number(id);
  withSource(target, sourcePath, [&](const Source& source) {
    // A source of its own is read only, so its catalog is read once; the target's own changes.
    const bool attached = source.schema != QLatin1String("main");
    const SourceTables known = attached ? readSourceTables(target, source) : SourceTables();
    const QString index = requireSourceTable(target, source, sourceIndexTable, attached ? &known : nullptr);
    const db::Recordset rows =
        target.query("SELECT * FROM [" + source.schema + "].[" + index + "] WHERE NodeID IN (" + ids.join(", ") + ")");
    QStringList copied;
    for (int r = 0; r < rows.rowCount(); ++r) {
      QVariantMap cells;
      for (int f = 0; f < rows.fieldCount(); ++f) cells.insert(rows.fieldNames()[f], rows.value(r, f));
      const QString title = db::TextOf(cells.value("Title"));
      if (watcher && !watcher->next(r + 1, rows.rowCount(), title)) break;
      try {
        copyOne(target, source, targetIndexTable, root, kind, cells,
                kb::NodeTableName(rows.value(r, "NodeID").toLongLong()), version, texts, attached ? &known : nullptr,
                watcher);
      } catch (const ObjectCopyError& e) {
        // The report names the objects that stay and those the copy stopped before, as the other
        // importers' reports do.
        QStringList after;
        for (int later = r + 1; later < rows.rowCount(); ++later) after << db::TextOf(rows.value(later, "Title"));
        throw ObjectCopyError(e.title(), e.reason(), copied, after);
      }
      copied << title;
    }
  });
}

}  // namespace

void CopySelectedObjects(int version, int kind, const QList<qint64>& nodeIds, const QString& sourceIndexTable,
                         const QString& sourcePath, const QString& targetIndexTable, db::Connection& target,
                         ImportWatcher* watcher) {
  copySelected(version, kind, nodeIds, sourceIndexTable, sourcePath, targetIndexTable, target, nullptr, watcher);
}

void CopySelectedObjectsMappingTexts(int kind, const QList<qint64>& nodeIds, const QString& sourceIndexTable,
                                     const QString& sourcePath, const QString& targetIndexTable,
                                     db::Connection& target, ImportWatcher* watcher) {
  ReferenceTextMap texts(target);
  copySelected(3, kind, nodeIds, sourceIndexTable, sourcePath, targetIndexTable, target, &texts, watcher);
}

qint64 TargetRoot(db::Connection& target, const QString& indexTable) {
  kb::RequirePlainIdentifier(indexTable);
  const QVariant root =
      target.scalar("SELECT NodeID FROM [" + indexTable + "] WHERE ParentNodeID = 0 ORDER BY NodeID");
  if (!root.isValid()) throw MissingRootError(QString("The table '%1' has no root row.").arg(indexTable));
  return root.toLongLong();
}

qint64 AddObjectFrame(db::Connection& target, const QString& indexTable, qint64 root, int kind,
                      const QStringList& columns, const QVariantList& values) {
  kb::RequirePlainIdentifier(indexTable);
  target.insert(indexTable, QStringList{"ParentNodeID"} + columns, QVariantList{root} + values);
  const qint64 newId = kb::NumberOfNewObject(target);
  const QString t = kb::NodeTableName(newId);
  target.execute(kb::GetNodeTableDDL(t));
  // The counter's row now rather than at the first row: the new table's is then the last of
  // sqlite_sequence, where our SQLite looks first, so the rows written next do not walk the
  // counters of every table of the file. It is the only row of its name: SQLite drops a table's
  // counter row with the table, and a row of no table, which only a hand or another program
  // leaves, was mended away when the file was opened for writing (platform/db). Looking for one
  // here would cost a walk of every counter of the file for each object.
  target.executeNative("INSERT INTO sqlite_sequence (name, seq) VALUES (?, 0)", {t});
  target.execute(kb::GetCreateIndexSQL("index_NodeID", t, "NodeID", true));
  target.execute(kb::GetCreateIndexSQL("index_ParentNodeID", t, "ParentNodeID", false));
  target.execute(kb::GetInheritedCountTableDDLForType(t + "_In", kind));
  target.execute(kb::GetCreateIndexSQL("index_InheritedNodeID", t + "_In", "InheritedNodeID", true));
  return newId;
}

const QStringList& NodeTableColumns() { return kNodeColumns; }

std::optional<qint64> RowNumber(const QVariant& value) {
  if (value.isNull()) return std::nullopt;
  bool ok = false;
  const qint64 n = value.toString().trimmed().toLongLong(&ok);
  return ok ? std::optional<qint64>(n) : std::nullopt;
}

QString NodeRowName(const QString& nodeId, const QString& kbElement, const QString& attribute, const QString& nodeValue) {
  return QString("%1 (%2)").arg(nodeId, ShortTitle(kbElement.isEmpty() ? attribute + " - " + nodeValue : kbElement));
}

QString NodeIdRefusal(const QVariant& nodeId, const QString& rowName) {
  const std::optional<qint64> n = RowNumber(nodeId);
  if (!n) return QString("The row %1 has no number for its NodeID.").arg(rowName);
  if (*n < kb::kLowestNodeID)
    return QString("The row %1 has a NodeID below %2, the lowest a knowledge base numbers a row.").arg(rowName).arg(kb::kLowestNodeID);
  return QString("The row %1 has a NodeID above %2, the highest a knowledge base numbers a row.").arg(rowName).arg(kb::kHighestNodeID);
}

int RequireObjectRows(const QVector<ObjectRowCells>& rows, const QVariantList& countedNodeIds) {
  const auto nameOf = [&](int r) {
    const ObjectRowCells& row = rows[r];
    return NodeRowName(db::TextOf(row.NodeID), db::TextOf(row.KBElement), db::TextOf(row.Attribute),
                       db::TextOf(row.NodeValue));
  };
  QHash<qint64, int> rowOf;  // NodeID -> row
  int highest = -1;
  qint64 highestId = 0;
  for (int r = 0; r < rows.size(); ++r) {
    const QVariant& id = rows[r].NodeID;
    if (id.isNull()) continue;
    const std::optional<qint64> n = RowNumber(id);
    if (!n || !kb::CounterTakes(*n)) throw db::DbError(NodeIdRefusal(id, nameOf(r)));
    if (rowOf.contains(*n)) throw db::DbError(QString("Two rows carry the NodeID %1.").arg(*n));
    rowOf.insert(*n, r);
    if (highest < 0 || *n > highestId) {
      highest = r;
      highestId = *n;
    }
  }
  QHash<int, qint64> parentOf;  // row -> parent NodeID
  bool top = false;
  for (int r = 0; r < rows.size(); ++r) {
    const ObjectRowCells& row = rows[r];
    for (const auto& [cell, column] : {std::pair{&row.NodeType, "NodeType"}, std::pair{&row.Attribute, "Attribute"}})
      if (cell->isNull())
        throw db::DbError(
            QString("The row %1 has no %2, which every row of an object must have.").arg(nameOf(r), QString(column)));
    const std::optional<qint64> parent = RowNumber(row.ParentNodeID);
    if (!parent) throw db::DbError(QString("The row %1 has no number for its ParentNodeID.").arg(nameOf(r)));
    if (*parent != 0 && !rowOf.contains(*parent))
      throw db::DbError(QString("The row %1 hangs below the row %2, which the file does not hold for this object.")
                            .arg(nameOf(r))
                            .arg(*parent));
    top = top || *parent == 0;
    parentOf.insert(r, *parent);
    if (db::TextOf(row.NodeType).compare("referring", Qt::CaseInsensitive) == 0) {
      const std::optional<qint64> target = RowNumber(row.NodeValue);
      if (!target || !rowOf.contains(*target))
        throw db::DbError(QString("The referring row %1 refers to the row %2, which the file does not hold for this "
                                  "object.")
                              .arg(nameOf(r), db::TextOf(row.NodeValue)));
    }
  }
  if (!top) throw db::DbError("The object has no top row: no row of it has the ParentNodeID 0.");
  // Each row reaches the top: the walk up from a row stops at the top, at a row known to reach
  // it, or at a row of the walk itself (a loop). Each row is walked once.
  enum : char { Unknown, OnWalk, ReachesTop };
  QVector<char> state(rows.size(), Unknown);
  QVector<int> walk;
  for (int r = 0; r < rows.size(); ++r) {
    walk.clear();
    int at = r;
    while (state[at] == Unknown) {
      state[at] = OnWalk;
      walk.append(at);
      const qint64 parent = parentOf.value(at);
      if (parent == 0) break;
      at = rowOf.value(parent);
    }
    if (state[at] == OnWalk && parentOf.value(at) != 0)
      throw db::DbError(QString("The row %1 is among its own parents.").arg(nameOf(at)));
    for (int w : walk) state[w] = ReachesTop;
  }
  QSet<qint64> counted;
  for (const QVariant& id : countedNodeIds) {
    if (id.isNull()) throw db::DbError("A count row has no InheritedNodeID.");
    const std::optional<qint64> n = RowNumber(id);
    if (!n) throw db::DbError(QString("A count row has the InheritedNodeID %1, which is no number.").arg(db::TextOf(id)));
    if (!rowOf.contains(*n))
      throw db::DbError(
          QString("A count row has the InheritedNodeID %1, which no row of the object has as its NodeID.").arg(*n));
    if (counted.contains(*n))
      throw db::DbError(QString("Two count rows have the InheritedNodeID of the row %1.").arg(nameOf(rowOf.value(*n))));
    counted.insert(*n);
  }
  return highest;
}

qint64 CopyObject(db::Connection& target, const QString& targetIndexTable, int kind, const QVariantMap& trunkCells,
                  const QString& sourcePath, const QString& sourceNodeTable, int version) {
  if (!knownKind(kind)) return 0;
  const qint64 root = TargetRoot(target, targetIndexTable);
  qint64 newId = 0;
  withSource(target, sourcePath, [&](const Source& source) {
    newId = copyOne(target, source, targetIndexTable, root, kind, trunkCells, sourceNodeTable, version, nullptr);
  });
  return newId;
}

}  // namespace tq::interchange

/*
 * Inserts single rows into an object's node table, rewrites the marker at the end of KBElement,
 * and searches the table by LIKE patterns. Texts and patterns travel as bound values; table names,
 * column names and NodeIDs stand in the SQL itself, so each is checked, taken from the table's own
 * column list or formatted from a number first. Both writing routines work in a savepoint of their
 * own, which nests when the caller has one open.
 */
#include "editor/store/NodeRows.h"

#include "kb/KnowledgeBase.h"
#include "kb/SqlText.h"

namespace tq::editor {

namespace {

void checkTable(const QString& t) {
  if (!kb::IsObjectNodeTableName(t)) throw db::DbError("\"" + t + "\" is not the node table of an object.");
}

// Only a text of length zero becomes Null here; spaces count as text.
QVariant nullIfEmpty(const QString& s) { return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s); }

}  // namespace

qint64 InsertNodeRow(db::Connection& connection, const QString& nodeTable, const NodeRowValues& r, BlankRule rule) {
  checkTable(nodeTable);
  const bool bound = rule == BlankRule::AsRecordset;
  using db::TextValue;
  // These twelve values fill the question marks in order. The two dates and RefNum are written
  // into the statement itself, so they have no entry here, and a new column needs its place in
  // both lists.
  const QVariantList values{r.ParentNodeID,
                            TextValue(r.NodeType),
                            TextValue(r.Attribute),
                            TextValue(r.NodeValue),
                            TextValue(r.Frequency),
                            TextValue(r.KBElement),
                            bound ? nullIfEmpty(r.EntBy) : TextValue(r.EntBy),
                            bound && r.Ref.isEmpty() ? QVariant(QStringLiteral(" ")) : TextValue(r.Ref),
                            bound ? nullIfEmpty(r.Comment) : TextValue(r.Comment),
                            bound ? nullIfEmpty(r.ResponsibleAuthority) : TextValue(r.ResponsibleAuthority),
                            r.OntVerIn,
                            r.OntVerOut};
  db::Savepoint unit(connection);
  connection.execute("INSERT INTO [" + nodeTable +
                         "] (ParentNodeID, NodeType, Attribute, NodeValue, Frequency, KBElement, DateAdded, "
                         "DateModified, EntBy, Ref, RefNum, Comment, ResponsibleAuthority, OntVerIn, OntVerOut) "
                         "VALUES (?, ?, ?, ?, ?, ?, Now(), Now(), ?, ?, '0', ?, ?, ?, ?)",
                     values);
  const qint64 id = kb::NumberOfNewRow(connection);
  unit.commit();
  return id;
}

void UpdateReferringMarkers(db::Connection& connection, const QString& nodeTable, bool mark,
                            const QVector<qint64>& nodeIds) {
  checkTable(nodeTable);
  // An empty list would leave nothing between the brackets of IN.
  if (nodeIds.isEmpty()) return;
  // The list is made of numbers only, so it can stand in the statement.
  QStringList ids;
  for (qint64 id : nodeIds) ids << QString::number(id);
  const QString list = ids.join(", ");
  db::Savepoint unit(connection);
  // KBElement is rebuilt from Attribute and NodeValue, not appended to, so marking twice still
  // leaves one marker: "Age" and "Jurassic" give "Age - Jurassic <--". Clearing counts the
  // referring children still in the table, so their rows have to be deleted before the call.
  if (mark)
    connection.execute("UPDATE [" + nodeTable + "] SET KBElement = Attribute & ' - ' & NodeValue & ' <--' WHERE NodeID IN (" +
                       list + ")");
  else
    connection.execute("UPDATE [" + nodeTable + "] SET KBElement = Attribute & ' - ' & NodeValue WHERE NodeID IN (" + list +
                       ") AND (SELECT COUNT(*) FROM [" + nodeTable + "] BB WHERE BB.NodeType = 'referring' AND "
                       "BB.ParentNodeID = [" + nodeTable + "].NodeID) = 0");
  unit.commit();
}

QVector<qint64> FindNodeIDs(db::Connection& connection, const QString& nodeTable, const QStringList& columns,
                            const QVariantList& likePatterns) {
  kb::RequireObjectNodeTableName(nodeTable);
  QStringList tableColumns;
  for (const db::ColumnInfo& c : connection.columns(nodeTable)) tableColumns << c.name;
  // KBElement is searched whatever the caller names, so it is skipped in the loop below. Other
  // names match without regard to case and are added once, in the table's spelling.
  QStringList fields{QStringLiteral("KBElement")};
  for (const QString& f : columns) {
    if (f.compare(QLatin1String("KBElement"), Qt::CaseInsensitive) == 0) continue;
    for (const QString& t : tableColumns)
      if (t.compare(f, Qt::CaseInsensitive) == 0 && !fields.contains(t)) fields << t;
  }
  QStringList terms;
  QVariantList params;
  // Each term is added together with its parameter, which keeps the question marks in step: two
  // fields and three patterns give six of each. At least one pattern is needed, or the WHERE has
  // no condition.
  for (const QString& f : fields)
    for (const QVariant& p : likePatterns) {
      terms << "[" + f + "] LIKE ?";
      params << p;
    }
  const db::Recordset rs = connection.query(
      "SELECT NodeID FROM [" + nodeTable + "] WHERE " + terms.join(QStringLiteral(" OR ")) + " ORDER BY NodeID DESC",
      params);
  QVector<qint64> ids;
  for (int r = 0; r < rs.rowCount(); ++r) ids.append(rs.value(r, 0).toLongLong());
  return ids;
}

bool NodeTableMissing(db::Connection& connection, const QString& nodeTable) {
  try {
    return !connection.tableExists(nodeTable);
  } catch (const db::DbError&) {
    return false;
  }
}

}  // namespace tq::editor

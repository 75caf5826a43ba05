/*
 * Copies an object's node table and count table into two backup tables, compares them with the
 * live pair, drops them or copies them back. Table names cannot be bound as parameters, so the
 * routines that take, compare, drop or restore a checkpoint test the name against a pattern before
 * setting it into SQL. Their writes run inside asOneUnit, where an error before the commit undoes
 * them together. The state is kept in the tables themselves, so a later run can look for it with
 * FindLeftCheckPoint.
 */
#include "editor/store/CheckPoint.h"

#include <QRegularExpression>
#include <QStringList>
#include <type_traits>

#include "editor/store/References.h"
#include "kb/KnowledgeBase.h"

namespace tq::editor {

namespace {

// Only names the editor makes itself ever reach a statement.
void checkNodeTableName(const QString& table) {
  static const QRegularExpression valid(QStringLiteral("^tbl_[0-9]{10,}$"));
  if (!valid.match(table).hasMatch()) throw CheckPointError(QStringLiteral("\"") + table + "\" is not the node table of an object.");
}

// The object's two tables are tables of the file: a view carrying such a name is neither read
// into a checkpoint nor written back.
void checkObjectTables(db::Connection& connection, const QString& nodeTable) {
  // Engine errors are rethrown with their code kept, so a refusal here reaches the caller in the
  // same form as one from asOneUnit.
  try {
    kb::RequireObjectTable(connection, nodeTable);
    kb::RequireObjectTable(connection, nodeTable + "_In");
  } catch (const db::DbError& e) {
    throw CheckPointError(e.message(), e.code());
  }
}

void checkIndexTableName(db::Connection& connection, const QString& table) {
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  if (!plain.match(table).hasMatch() || !connection.tableExists(table))
    throw CheckPointError(QStringLiteral("\"") + table + "\" is not a table of the knowledge base.");
}

QString columnList(db::Connection& connection, const QString& table) {
  QStringList names;
  for (const db::ColumnInfo& c : connection.columns(table)) names << "[" + c.name + "]";
  return names.join(", ");
}

qint64 rowCount(db::Connection& connection, const QString& table) {
  return connection.scalar("SELECT COUNT(*) FROM [" + table + "]").toLongLong();
}

// Copies every row of from into to by the columns of to, and checks that all arrived.
void copyRows(db::Connection& connection, const QString& from, const QString& to) {
  // The columns are named on both sides, so the two tables may order theirs differently.
  const QString columns = columnList(connection, to);
  connection.execute("INSERT INTO [" + to + "] (" + columns + ") SELECT " + columns + " FROM [" + from + "]");
  // Counting the whole of the target proves the copy only if it was empty before: callers create
  // it anew or delete its rows first.
  const qint64 source = rowCount(connection, from), copied = rowCount(connection, to);
  if (source != copied)
    throw CheckPointError(QStringLiteral("%1 of %2 rows of %3 reached %4.").arg(copied).arg(source).arg(from, to));
}

// CreateTrunk makes a live node table with these same calls. The two have to stay alike, since
// FindLeftCheckPoint ignores a backup whose column names or order differ from the object's.
void createNodeTable(db::Connection& connection, const QString& table) {
  connection.execute(kb::GetNodeTableDDL(table));
  connection.execute(kb::GetCreateIndexSQL("index_NodeID", table, "NodeID", true));
  connection.execute(kb::GetCreateIndexSQL("index_ParentNodeID", table, "ParentNodeID", false));
}

void createCountTable(db::Connection& connection, const QString& table, kb::ObjectKind kind) {
  connection.execute(kb::GetInheritedCountTableDDL(table, kind));
  connection.execute(kb::GetCreateIndexSQL("index_InheritedNodeID", table, "InheritedNodeID", true));
}

// Runs work between a savepoint and its commit and hands back its result. If work throws, the
// commit is not reached and the writes are undone. Engine errors become CheckPointError, while a
// CheckPointError from work passes through unchanged. Work without a result needs its own branch,
// because void cannot be held in a variable across the commit.
template <typename Work>
auto asOneUnit(db::Connection& connection, Work work) {
  try {
    db::Savepoint unit(connection);
    if constexpr (std::is_void_v<decltype(work())>) {
      work();
      unit.commit();
    } else {
      auto result = work();
      unit.commit();
      return result;
    }
  } catch (const db::DbError& e) {
    throw CheckPointError(e.message(), e.code());
  }
}

}  // namespace

QString BackupTableName(const QString& nodeTable) { return nodeTable + QStringLiteral("_BU"); }

QString CountBackupTableName(const QString& nodeTable) { return nodeTable + QStringLiteral("_In_BU"); }

void DropTableIfThere(db::Connection& connection, const QString& table) {
  if (connection.tableExists(table)) connection.execute("DROP TABLE [" + table + "]");
}

QString DetailsRecordSource(const QString& nodeTable, bool showInherited) {
  // The left join leaves RefGUID Null where no reference matches, and IIF then gives a Null
  // summary instead of one built from absent fields.
  const QString select =
      "SELECT A.*, IIF(B.RefGUID IS NULL, NULL, " + RefSummarySql("B.") + ") AS RefSummary ";
  QString sql = select + "  FROM [" + nodeTable + "] A LEFT JOIN tbl_References B ON A.Ref = B.RefGUID ";
  if (!showInherited) sql += QStringLiteral(" WHERE A.NodeType <> 'inherited' ");
  return sql;
}

bool CheckPointExists(db::Connection& connection, const QString& nodeTable) {
  return connection.tableExists(BackupTableName(nodeTable)) && connection.tableExists(CountBackupTableName(nodeTable));
}

void TakeCheckPoint(db::Connection& connection, const QString& nodeTable, kb::ObjectKind kind) {
  checkNodeTableName(nodeTable);
  checkObjectTables(connection, nodeTable);
  const QString backup = BackupTableName(nodeTable), countBackup = CountBackupTableName(nodeTable);
  // The old backups are dropped inside the unit, so if a later copy fails the previous checkpoint
  // is still there.
  asOneUnit(connection, [&] {
    DropTableIfThere(connection, backup);
    DropTableIfThere(connection, countBackup);
    createNodeTable(connection, backup);
    createCountTable(connection, countBackup, kind);
    copyRows(connection, nodeTable, backup);
    copyRows(connection, nodeTable + "_In", countBackup);
  });
}

namespace {

// Both tables hold the same rows, compared column by column as the file holds them (a change of
// case only is a change too). The two have the same columns in the same order.
bool sameRows(db::Connection& connection, const QString& live, const QString& backup) {
  QStringList exact;
  for (const db::ColumnInfo& c : connection.columns(live)) exact << "[" + c.name + "] COLLATE BINARY";
  const QString list = exact.join(", ");
  const auto onlyIn = [&](const QString& a, const QString& b) {
    return connection
        .scalar("SELECT COUNT(*) FROM (SELECT " + list + " FROM [" + a + "] EXCEPT SELECT " + list + " FROM [" + b + "])")
        .toLongLong();
  };
  // EXCEPT takes Nulls as equal and has to be asked both ways to find rows on either side. With
  // rows 1 and 2 live and only row 1 in the backup, the counts already differ and neither EXCEPT
  // runs; with 1 and 3 in the backup the counts agree and EXCEPT finds row 2.
  return rowCount(connection, live) == rowCount(connection, backup) && onlyIn(live, backup) == 0 &&
         onlyIn(backup, live) == 0;
}

}  // namespace

LeftCheckPoint FindLeftCheckPoint(db::Connection& connection, const QString& nodeTable) {
  checkNodeTableName(nodeTable);
  const QString backup = BackupTableName(nodeTable), countBackup = CountBackupTableName(nodeTable);
  const QString counts = nodeTable + "_In";
  if (!CheckPointExists(connection, nodeTable) || !connection.tableExists(nodeTable) || !connection.tableExists(counts))
    return LeftCheckPoint::None;
  // Names are compared without regard to case, but in order. sameRows relies on this, as it reads
  // both tables by the live table's column list.
  const auto layoutOf = [&](const QString& table) {
    QStringList names;
    for (const db::ColumnInfo& c : connection.columns(table)) names << c.name.toLower();
    return names;
  };
  if (layoutOf(backup) != layoutOf(nodeTable) || layoutOf(countBackup) != layoutOf(counts)) return LeftCheckPoint::None;
  // RollBackToCheckPoint refuses a backup without this trunk row, so such a backup is not reported
  // as a checkpoint either.
  if (connection.scalar("SELECT COUNT(*) FROM [" + backup + "] WHERE ParentNodeID = 0 AND NodeType = 'trunk'").toLongLong() == 0)
    return LeftCheckPoint::None;
  return sameRows(connection, nodeTable, backup) && sameRows(connection, counts, countBackup) ? LeftCheckPoint::SameAsObject
                                                                                              : LeftCheckPoint::ChangesSince;
}

void DropCheckPoint(db::Connection& connection, const QString& nodeTable) {
  checkNodeTableName(nodeTable);
  asOneUnit(connection, [&] {
    DropTableIfThere(connection, BackupTableName(nodeTable));
    DropTableIfThere(connection, CountBackupTableName(nodeTable));
  });
}

QString RollBackToCheckPoint(db::Connection& connection, const QString& nodeTable, const QString& indexTable) {
  checkNodeTableName(nodeTable);
  checkObjectTables(connection, nodeTable);
  checkIndexTableName(connection, indexTable);
  const QString backup = BackupTableName(nodeTable), countBackup = CountBackupTableName(nodeTable);
  const QString counts = nodeTable + "_In";
  if (!CheckPointExists(connection, nodeTable))
    throw CheckPointError(QStringLiteral("The checkpoint tables of this object are missing."));
  return asOneUnit(connection, [&] {
    // The title is read from the backup before any delete, so a backup without a trunk row is
    // refused while the live rows are still untouched.
    const db::Recordset trunk = connection.query(
        "SELECT NodeValue FROM [" + backup + "] WHERE ParentNodeID = 0 AND NodeType = 'trunk'");
    if (trunk.isEmpty()) throw CheckPointError(QStringLiteral("The checkpoint holds no trunk row of this object."));
    const QString title = db::TextOf(trunk.value(0, 0));
    connection.execute("DELETE FROM [" + nodeTable + "]");
    connection.execute("DELETE FROM [" + counts + "]");
    copyRows(connection, backup, nodeTable);
    copyRows(connection, countBackup, counts);
    // The index row lies outside the two copied tables. Without this update an object renamed
    // since the checkpoint would keep its new Title over its old rows.
    connection.execute("UPDATE [" + indexTable + "] SET Title = ? WHERE NodeID = ?",
                       {db::TextValue(title), kb::GetTableNodeID(nodeTable)});
    return title;
  });
}

}  // namespace tq::editor

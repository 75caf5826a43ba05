/*
 * Builds empty tables from the column descriptions of existing ones, and drops leftover copies of
 * the four working tables. The structure functions narrow down to CopyTableStructureFrom, which
 * reads columns on one connection and runs a single CREATE TABLE on another. The shorter forms
 * take the working database as the source.
 */
#include "matcher/store/TableCopies.h"

#include <QStringList>

#include "matcher/store/Connections.h"
#include "kb/SqlText.h"
#include "kb/WorkingDatabase.h"

namespace tq::store {

namespace {

// Brackets inside a name would end the quoting early, so such a column name is refused.
QString bracketed(const QString& name) {
  if (name.contains('[') || name.contains(']')) throw db::DbError(QString("Invalid column name '%1'.").arg(name));
  return '[' + name + ']';
}

// A copy has no automatic numbering, so COUNTER becomes INTEGER. A VARCHAR without a positive
// size, or a column without a type, gets 255 characters.
QString columnType(const db::ColumnInfo& c) {
  if (c.type == QLatin1String("COUNTER")) return QStringLiteral("INTEGER");
  if (c.type == QLatin1String("VARCHAR")) return QString("VARCHAR(%1)").arg(c.size > 0 ? c.size : 255);
  return c.type.isEmpty() ? QStringLiteral("VARCHAR(255)") : c.type;
}

}  // namespace

void CopyTableStructureFrom(db::Connection& source, const QString& sourceTable, db::Connection& target,
                            const QString& newName, bool withUserColumns) {
  kb::RequirePlainIdentifier(newName);
  kb::RequirePlainIdentifier(sourceTable);
  if (!source.tableExists(sourceTable))
    throw db::DbError(QString("The table '%1' does not exist.").arg(sourceTable));
  QStringList columns;
  for (const db::ColumnInfo& c : source.columns(sourceTable)) {
    if (!withUserColumns && c.name.startsWith(QLatin1String("user_"), Qt::CaseSensitive)) continue;
    // A COUNTER column is left nullable in the copy even when the source reports it as not
    // nullable.
    columns << bracketed(c.name) + ' ' + columnType(c) + (c.nullable || c.type == "COUNTER" ? "" : " NOT NULL");
  }
  target.execute("CREATE TABLE [" + newName + "] (" + columns.join(", ") + ")");
}

void CopyTableStructure(db::Connection& connection, bool withUserColumns, const QString& newName,
                        const QString& sourceTable) {
  CopyTableStructureFrom(SystemDBConnection(), sourceTable, connection, newName, withUserColumns);
}

void CopyWorkingTableStructures(db::Connection& connection, bool withUserColumns, const QString& queriedName,
                                const QString& matchedName, const QString& resultsName, const QString& additionalName) {
  CopyTableStructure(connection, withUserColumns, queriedName, kb::kQueriedObjTable);
  CopyTableStructure(connection, withUserColumns, matchedName, kb::kMatchedObjTable);
  CopyTableStructure(connection, withUserColumns, resultsName, kb::kResultsTable);
  CopyTableStructure(connection, withUserColumns, additionalName, kb::kAdditionalResultsTable);
}

void DropWorkingTableCopies() {
  db::Connection& c = SystemDBConnection();
  // These names come from the database and pass no identifier check, so quotes within them are
  // doubled.
  for (const QString& name : c.tables())
    if (IsWorkingTableCopy(name)) c.executeNative("DROP TABLE \"" + QString(name).replace('"', "\"\"") + "\" ");
}

bool IsWorkingTableCopy(const QString& name) {
  // "tbl_Results2" counts as a copy and "tbl_Results" does not; the rest of the name need not be a
  // number.
  for (const QString& base : {kb::kAdditionalResultsTable, kb::kQueriedObjTable, kb::kResultsTable, kb::kMatchedObjTable})
    if (name.startsWith(base, Qt::CaseSensitive) && name != base) return true;
  return false;
}

}  // namespace tq::store

/*
 * Builds an empty table shaped like a node table, fills it with chosen rows and later removes it.
 * PrepareTempPrintTable must run before CopyRowsForPrint, which appends without clearing. All
 * three steps meet on one fixed table name.
 */
#include "editor/store/PrintCopy.h"

#include "kb/KnowledgeBase.h"
#include "kb/SqlText.h"

namespace tq::editor {

namespace {

// COUNTER becomes INTEGER, so the copy holds the source's numbers as plain values; a VARCHAR of
// size 50 becomes VARCHAR(50).
QString columnType(const db::ColumnInfo& c) {
  if (c.type.compare(QLatin1String("COUNTER"), Qt::CaseInsensitive) == 0) return QStringLiteral("INTEGER");
  if (c.type.compare(QLatin1String("VARCHAR"), Qt::CaseInsensitive) == 0)
    return QStringLiteral("VARCHAR(") + QString::number(c.size) + QLatin1Char(')');
  return c.type;
}

}  // namespace

void PrepareTempPrintTable(db::Connection& connection, const QString& nodeTable, PrintCopyPlace place) {
  kb::RequireObjectNodeTableName(nodeTable);
  const QString print = kPrintCopyTable;
  if (place == PrintCopyPlace::Scratch) {
    // The temp. prefix keeps the drop away from a table of the same name in the main database.
    connection.executeNative("DROP TABLE IF EXISTS temp.[" + print + "]");
    connection.executeNative("CREATE TEMP TABLE [" + print + "] AS SELECT * FROM main.[" + nodeTable + "] WHERE 0");
    return;
  }
  QStringList wanted;
  for (const db::ColumnInfo& c : connection.columns(nodeTable)) wanted << c.name + QLatin1Char(' ') + columnType(c);
  if (connection.tableExists(print)) {
    QStringList have;
    for (const db::ColumnInfo& c : connection.columns(print)) have << c.name + QLatin1Char(' ') + columnType(c);
    // Names, types and column order must all match, or the table is rebuilt.
    if (have == wanted) {
      connection.execute("DELETE FROM [" + print + "]");
      return;
    }
    connection.execute("DROP TABLE [" + print + "]");
  }
  connection.execute("CREATE TABLE [" + print + "] (" + wanted.join(QStringLiteral(", ")) + ")");
}

void CopyRowsForPrint(db::Connection& connection, const QString& nodeTable, const QStringList& nodeIds) {
  QStringList columns;
  for (const db::ColumnInfo& c : connection.columns(nodeTable)) columns << "[" + c.name + "]";
  // The ids enter the statement as text, not as bound values, so each must already be a number
  // literal.
  connection.execute("INSERT INTO [" + kPrintCopyTable + "] (" + columns.join(", ") + ") SELECT " + columns.join(", ") +
                     " FROM [" + nodeTable + "] WHERE NodeID IN (" + nodeIds.join(", ") + ")");
}

bool DropTempPrintTable(db::Connection& connection) {
  // A closed connection or an absent table counts as success.
  try {
    if (connection.isOpen() && connection.tableExists(kPrintCopyTable))
      connection.execute("DROP TABLE [" + kPrintCopyTable + "]");
    return true;
  } catch (const db::DbError&) {
    return false;
  }
}

}  // namespace tq::editor

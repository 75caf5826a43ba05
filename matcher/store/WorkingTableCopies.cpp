/*
 * Finds and drops the copies of the four result tables in the working database, recognising them
 * by name prefix.
 */
#include "matcher/store/WorkingTableCopies.h"

#include <QStringList>

#include "matcher/store/Connections.h"

namespace tq::store {

bool IsWorkingTableCopy(const QString& name) {
  for (const char* base : {"tbl_AdditionalResults", "tbl_QueriedObj", "tbl_Results", "tbl_MatchedObj"}) {
    const QString b = QString::fromLatin1(base);
    if (name.startsWith(b, Qt::CaseSensitive) && name != b) return true;
  }
  return false;
}

void DropWorkingTableCopies() {
  db::Connection& c = SystemDBConnection();
  // The names are listed before the first drop, so the loop does not depend on the changing
  // schema.
  const QStringList tables = c.tables();
  for (const QString& t : tables)
    if (IsWorkingTableCopy(t)) c.execute("DROP TABLE [" + t + "] ");
}

}  // namespace tq::store

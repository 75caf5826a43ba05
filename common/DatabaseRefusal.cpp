#include "common/DatabaseRefusal.h"

#include <QStringList>

namespace tq {

QString DatabaseRefusalText(const QString& engineMessage) {
  const QString m = engineMessage;
  auto has = [&m](const char* word) { return m.contains(QLatin1String(word), Qt::CaseInsensitive); };
  if (has("CHECK constraint failed") && has("length("))
    return QStringLiteral("The text is longer than the field can hold.");
  if (has("readonly") || has("read-only") || has("read only"))
    return QStringLiteral("The knowledge base is read-only: nothing can be written to it.");
  if (has("database is locked") || has("database table is locked") || has("SQLITE_BUSY"))
    return QStringLiteral("The knowledge base is in use by another program. Try again when it is free.");
  if (has("database or disk is full")) return QStringLiteral("The disk is full: the change could not be written.");
  if (has("disk I/O error") || has("unable to open database file"))
    return QStringLiteral("The knowledge base file could not be read or written.");
  if (has("file is not a database") || has("malformed")) return QStringLiteral("The knowledge base file is damaged.");
  if (has("no such table")) return QStringLiteral("A table this needs is missing from the knowledge base.");
  if (has("no such column")) return QStringLiteral("A column this needs is missing from the knowledge base.");
  if (has("UNIQUE constraint failed")) return QStringLiteral("A row with the same key is already in the knowledge base.");
  if (has("NOT NULL constraint failed")) return QStringLiteral("A field that must be filled in is empty.");
  // The statement follows the engine's words in brackets; the driver adds what it could not do.
  QString text = m;
  const int statement = text.indexOf(QLatin1String(" ["));
  if (statement >= 0 && text.trimmed().endsWith(QLatin1Char(']'))) text = text.left(statement);
  for (const char* driver : {" Unable to fetch row", " Unable to execute statement", " Parameter count mismatch"})
    text.remove(QLatin1String(driver), Qt::CaseInsensitive);
  text = text.trimmed();
  if (text.isEmpty()) return QStringLiteral("The knowledge base refused the change.");
  if (!text.endsWith(QLatin1Char('.'))) text += QLatin1Char('.');
  return text;
}

}  // namespace tq

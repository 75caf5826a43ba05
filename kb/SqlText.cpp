/*
 * Turns values and names into pieces of SQL text. The quoting functions double the closing
 * character, and the Require forms turn a failed pattern check into db::DbError. SqlQuoteText and
 * both SqlQuote forms add no surrounding quotes, so the statement has to supply them, while
 * SqlQuoteName and SqlBracketName add their own.
 */
#include "kb/SqlText.h"

#include <QRegularExpression>

#include "platform/db/Database.h"

namespace tq::kb {

QString SqlQuoteText(const QString& text) {
  QString s = text;
  s.replace('\'', QLatin1String("''"));
  return s;
}

QVariant SqlQuote(const QVariant& value) {
  if (value.isNull()) return value;
  return SqlQuoteText(value.toString());
}

QString SqlQuoteName(const QString& name) { return '"' + QString(name).replace('"', QLatin1String("\"\"")) + '"'; }

// Only the closing bracket ends the name, so a]b becomes [a]]b] and an opening bracket stays
// single.
QString SqlBracketName(const QString& name) { return '[' + QString(name).replace(']', QLatin1String("]]")) + ']'; }

QString NoCaseKey(const QString& text) {
  QString key = text;
  // toLower would also fold letters outside ASCII, which NOCASE keeps apart.
  for (QChar& c : key)
    if (c.unicode() >= 'A' && c.unicode() <= 'Z') c = QChar(c.unicode() + ('a' - 'A'));
  return key;
}

// Anchored with \\A and \\z: "$" would also match before a final line break.
bool IsPlainIdentifier(const QString& name) {
  static const QRegularExpression plain(QStringLiteral("\\A[A-Za-z_][A-Za-z0-9_]{0,63}\\z"));
  return plain.match(name).hasMatch();
}

bool IsObjectNodeTableName(const QString& name) {
  static const QRegularExpression nodeTable(QStringLiteral("\\Atbl_[0-9]{10,}\\z"));
  return nodeTable.match(name).hasMatch();
}

void RequirePlainIdentifier(const QString& name) {
  if (!IsPlainIdentifier(name)) throw db::DbError(QString("Invalid table name '%1'.").arg(name));
}

void RequireObjectNodeTableName(const QString& name) {
  if (!IsObjectNodeTableName(name)) throw db::DbError(QString("Invalid node table name '%1'.").arg(name));
}

}  // namespace tq::kb

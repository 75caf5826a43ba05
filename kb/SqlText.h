#pragma once
// Texts placed into SQL statements: quoted values, and names taken from data, which are checked
// before they become a table or column name.
#include <QString>
#include <QVariant>

namespace tq::kb {

// Every single quote doubled, nothing else changed.
QString SqlQuoteText(const QString& text);
inline QString SqlQuote(const QString& text) { return SqlQuoteText(text); }
// Null stays Null; any other value is quoted as its text.
QVariant SqlQuote(const QVariant& value);
// A name in SQL's double quotes or in brackets, its closing quote doubled.
QString SqlQuoteName(const QString& name);
QString SqlBracketName(const QString& name);

// A letter or "_", then letters, digits and "_", at most 64 characters.
bool IsPlainIdentifier(const QString& name);
// An object's node table: "tbl_" followed by ten or more digits.
bool IsObjectNodeTableName(const QString& name);
// The same checks, throwing db::DbError for a name that fails.
void RequirePlainIdentifier(const QString& name);
void RequireObjectNodeTableName(const QString& name);

// A text as the database compares it without case (NOCASE, as Jet compared names and keys): the
// letters of ASCII in small letters, every other character as it stands. Equal keys, equal texts.
QString NoCaseKey(const QString& text);

}  // namespace tq::kb

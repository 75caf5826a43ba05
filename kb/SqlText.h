#pragma once
// Texts placed between single quotes in SQL statements.
#include <QString>
#include <QVariant>

namespace tq::kb {

// Every single quote doubled, nothing else changed.
QString SqlQuoteText(const QString& text);
inline QString SqlQuote(const QString& text) { return SqlQuoteText(text); }
// Null stays Null; any other value is quoted as its text.
QVariant SqlQuote(const QVariant& value);

}  // namespace tq::kb

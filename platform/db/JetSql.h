#pragma once
// Translation of the Jet SQL dialect the system's statements are written in into SQLite's.
// Every statement sent through tq::db::Connection passes through translateJetSql, so the
// type, collation, index-name and boolean decisions live here once.
#include <QString>
#include <QStringList>

class QDateTime;

namespace tq::db {

// Translates one Jet statement:
// - [name] -> "name"; "text" -> 'text' (Jet reads double quotes as text literals);
// - a & b -> (IFNULL(a,'')||IFNULL(b,''));  True/False -> -1/0;
// - CREATE TABLE column types (COUNTER, VARCHAR(n), MEMO, BIT, DATE, DOUBLE, ...) with NOCASE
//   collation on text and a length check on VARCHAR(n);
// - CREATE [UNIQUE] INDEX name ON table (...) -> index named table_name; DROP INDEX name ON table;
// - ALTER TABLE ... ALTER COLUMN ... is a no-op (returns an empty text);
// - ALTER TABLE ... ADD [COLUMN] c TYPE with the same type rules;
// - SELECT TOP n ... -> ... LIMIT n.
QString translateJetSql(const QString& jet);

// The SQLite column declaration for a Jet type text such as "VARCHAR(50)", "COUNTER", "MEMO".
// column is used for the length check of VARCHAR(n).
QString sqliteColumnType(const QString& column, const QString& jetType);

// A name as SQLite reads it whatever it holds: in double quotes, each double quote doubled.
QString QuoteIdentifier(const QString& name);

// The global SQLite name of an index: indexes are named after their table.
QString indexName(const QString& table, const QString& name);

// Texts of dates as stored: ISO "YYYY-MM-DD HH:MM:SS".
QString dateText(const QDateTime& when);

}  // namespace tq::db

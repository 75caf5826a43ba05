/*
 * Turns the typed fields into typed values and writes them to tbl_References, and reads rows back
 * as texts, summaries or a use check. ReferenceColumns and ReferenceValues form a pair matched by
 * position, on which both the insert and the update rest. Values are checked before a write
 * statement is built from them, and each write runs inside a savepoint that must be committed.
 */
#include "editor/store/References.h"

#include <QRegularExpression>

#include "kb/KnowledgeBase.h"

namespace tq::editor {

namespace {

// The Null carries the string type, so an empty text field is still bound as a text value.
QVariant textOrNull(const QString& s) {
  const QString t = s.trimmed();
  return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}

// Empty input gives a typed Null, not an error. For Year, " 1998 " gives 1998, while "1998a",
// "12.5" and "32768" (above 32767) all throw.
QVariant numberOrNull(const QString& s, const QString& label, qint64 low, qint64 high) {
  const QString t = s.trimmed();
  if (t.isEmpty()) return QVariant(QMetaType(QMetaType::LongLong));
  static const QRegularExpression digits(QStringLiteral("^-?[0-9]+$"));
  // The pattern refuses forms such as "+5"; the conversion then clears ok for digits too long for
  // 64 bits. Since v is 0 after a failure, and 0 lies within the ranges used here, ok has to be
  // tested as well as the range.
  bool ok = digits.match(t).hasMatch();
  const qint64 v = ok ? t.toLongLong(&ok) : 0;
  if (!ok || v < low || v > high)
    throw ReferenceError("The " + label + " \"" + t + "\" is not a whole number from " + QString::number(low) + " to " +
                         QString::number(high) + ".\r\n\r\nThe reference was not written.");
  return v;
}

// Accepts only the braced form with uppercase hex digits, so a failed or differently written key
// never becomes a row's RefGUID.
void checkGuid(const QString& guid) {
  static const QRegularExpression form(QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
  if (!form.match(guid).hasMatch()) throw ReferenceError(QStringLiteral("No new reference key could be made; the reference was not written."));
}

}  // namespace

const QStringList& ReferenceColumns() {
  // The order here must follow ReferenceValues entry by entry; moving one alone would store values
  // in the wrong columns. The last name needs brackets in SQL because of its slash, while
  // ReadReference asks the recordset for it without them.
  static const QStringList columns{"Authors", "RefYear",   "Title",     "Publication", "Notes",   "Volume",     "StartPage",
                                   "EndPage", "Editor",    "URL",       "Publisher",   "RefType", "[ISBN/ISSN]"};
  return columns;
}

QVariantList ReferenceValues(const ReferenceFields& f) {
  const QVariant type = f.Type.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(f.Type);
  return {textOrNull(f.Authors),
          numberOrNull(f.Year, "Year", -32768, 32767),
          textOrNull(f.Title),
          textOrNull(f.Publication),
          textOrNull(f.Notes),
          numberOrNull(f.Volume, "Volume", -32768, 32767),
          numberOrNull(f.StartPage, "Start Page", -2147483648LL, 2147483647LL),
          numberOrNull(f.EndPage, "End Page", -2147483648LL, 2147483647LL),
          textOrNull(f.Editor),
          textOrNull(f.URL),
          textOrNull(f.Publisher),
          type,
          textOrNull(f.ISBN)};
}

QString InsertNewReference(db::Connection& connection, const ReferenceFields& fields) {
  // Converting first means a refused number throws before a GUID is made or a savepoint opened.
  QVariantList values = ReferenceValues(fields);
  const QString guid = kb::NewGUID();
  checkGuid(guid);
  values.prepend(guid);
  db::Savepoint unit(connection);
  // Fourteen placeholders: the GUID put in front, then the thirteen field values. A new column
  // needs another one here.
  connection.execute("INSERT INTO tbl_References (RefGUID, " + ReferenceColumns().join(", ") +
                         ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     values);
  unit.commit();
  return guid;
}

// Every column is set, so a field left empty clears what was stored. A GUID that matches no row
// changes nothing and raises no error here.
void UpdateReference(db::Connection& connection, const QString& refGuid, const ReferenceFields& fields) {
  QVariantList values = ReferenceValues(fields);
  // The GUID goes last because the WHERE placeholder follows those of the SET list.
  values.append(refGuid);
  QStringList sets;
  for (const QString& c : ReferenceColumns()) sets << c + " = ?";
  db::Savepoint unit(connection);
  connection.execute("UPDATE tbl_References SET " + sets.join(", ") + " WHERE RefGUID = ?", values);
  unit.commit();
}

// Smith, 1990 and Gold give: Smith (1990), "Gold". The cut at 100 counts the punctuation too, so a
// long title loses its closing quote.
QString RefSummaryText(const QString& authors, const QString& year, const QString& title) {
  return (authors + " (" + year + "), \"" + title + "\"").left(100);
}

// The & operator treats Null as empty text, where + would make the whole summary Null. Keep the
// punctuation and the length in step with RefSummaryText.
QString RefSummarySql(const QString& alias) {
  return "LEFT(" + alias + "Authors & ' (' & " + alias + "RefYear & '), \"' & " + alias + "Title & '\"', 100)";
}

QVector<ReferenceEntry> ListReferences(db::Connection& connection) {
  // ORDER BY 2 sorts on the second selected column, the summary, so its place in the SELECT
  // matters.
  const db::Recordset rs = connection.query("SELECT RefGUID, " + RefSummarySql() +
                                                " AS RefSummary FROM tbl_References WHERE RefGUID <> ? ORDER BY 2",
                                            {kb::kVoidReferenceGUID});
  QVector<ReferenceEntry> out;
  for (int i = 0; i < rs.rowCount(); ++i) out.append({rs.text(i, "RefGUID"), rs.text(i, "RefSummary")});
  return out;
}

QVector<QStringList> ReferenceRows(db::Connection& connection, const QStringList& columns) {
  const db::Recordset rs = connection.query("SELECT * FROM tbl_References");
  QVector<QStringList> out;
  for (int r = 0; r < rs.rowCount(); ++r) {
    QStringList texts;
    for (const QString& c : columns) texts << (rs.isNull(r, c) ? QString() : rs.value(r, c).toString());
    out.append(texts);
  }
  return out;
}

// Answers true whenever it cannot be sure, including for a missing index table; false means every
// listed object was searched without a match.
bool ReferenceInUse(db::Connection& connection, const QString& indexTable, const QString& refGuid) {
  try {
    if (!connection.tableExists(indexTable)) return true;
    const db::Recordset objects =
        connection.query("SELECT NodeID FROM [" + indexTable + "] WHERE NodeType = 'trunk' ORDER BY NodeID");
    for (int i = 0; i < objects.rowCount(); ++i) {
      const QString t = kb::NodeTableName(objects.value(i, 0).toLongLong());
      // What is no table of the file is not read, and cannot tell: the reference counts as used.
      if (!kb::IsObjectTable(connection, t)) return true;
      // The checkpoint copy counts: a RollBack must find every reference its rows name.
      for (const QString& table : {t, t + "_BU"}) {
        // A missing _BU table is simply passed over, since an object may have no checkpoint copy;
        // the object's own table was already checked above.
        if (table == t + "_BU" && !connection.tableExists(table)) continue;
        if (connection.scalar("SELECT COUNT(*) FROM [" + table + "] WHERE Ref = ?", {refGuid}).toLongLong() > 0)
          return true;
      }
    }
  } catch (const db::DbError&) {
    return true;
  }
  return false;
}

// An unknown GUID gives the same all-empty fields as a row of Nulls, so the caller cannot tell
// them apart from the result.
ReferenceFields ReadReference(db::Connection& connection, const QString& refGuid) {
  const db::Recordset rs = connection.query("SELECT * FROM tbl_References WHERE RefGUID = ?", {refGuid});
  ReferenceFields f;
  if (rs.isEmpty()) return f;
  auto t = [&](const QString& c) { return rs.isNull(0, c) ? QString() : rs.value(0, c).toString(); };
  f.Authors = t("Authors");
  f.Year = t("RefYear");
  f.Title = t("Title");
  f.Type = t("RefType");
  f.Publication = t("Publication");
  f.Volume = t("Volume");
  f.StartPage = t("StartPage");
  f.EndPage = t("EndPage");
  f.Editor = t("Editor");
  f.URL = t("URL");
  f.Publisher = t("Publisher");
  f.ISBN = t("ISBN/ISSN");
  f.Notes = t("Notes");
  return f;
}

// UpdateReference opens its own savepoint inside this one. The outer unit ties the bare new row to
// its values, so a refused number does not leave a row holding only a GUID.
void WriteReference(db::Connection& connection, const QString& refGuid, const ReferenceFields& fields, bool isNew) {
  db::Savepoint unit(connection);
  if (isNew) connection.execute("INSERT INTO tbl_References (RefGUID) VALUES (?)", {refGuid});
  UpdateReference(connection, refGuid, fields);
  unit.commit();
}

void DeleteReference(db::Connection& connection, const QString& refGuid) {
  db::Savepoint unit(connection);
  connection.execute("DELETE FROM tbl_References WHERE RefGUID = ?", {refGuid});
  unit.commit();
}

}  // namespace tq::editor

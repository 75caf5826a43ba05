#pragma once
// The references of a knowledge base (tbl_References) as the editor enters and lists them: the
// thirteen fields with their value rules, the check of the numbers before anything is written,
// the insert of a new reference, its summary text, and the use of a reference by any object.
#include <QString>
#include <QVector>
#include <optional>
#include <stdexcept>

#include "platform/db/Database.h"

namespace tq::editor {

// A refusal of the values or of the database, with the text the user is shown.
class ReferenceError : public std::runtime_error {
 public:
  explicit ReferenceError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& message() const { return message_; }

 private:
  QString message_;
};

// The texts of the fields as typed. Every field but the type is trimmed and empty stands for
// Null; the type is taken as it is, only an empty text (no entry picked) standing for Null.
struct ReferenceFields {
  QString Authors, Title, Year, Type, Publication, Volume, StartPage, EndPage, Editor, URL, Publisher, ISBN, Notes;
};

// The columns of tbl_References in their order after RefGUID, and the field of each.
const QStringList& ReferenceColumns();

// The values to bind, in the order of ReferenceColumns(). Throws ReferenceError naming the
// field when Year or Volume is no whole number of 16 bits, or a page none of 32 bits.
QVariantList ReferenceValues(const ReferenceFields& fields);

// Writes the fields as a new row under a new GUID on the connection, as one unit of work, and
// returns the GUID. Throws ReferenceError when the numbers are refused or no GUID can be made,
// db::DbError when the database refuses the row; nothing is written then.
QString InsertNewReference(db::Connection& connection, const ReferenceFields& fields);

// Writes the fields into the existing row of that GUID (the same checks; nothing written on
// a refusal).
void UpdateReference(db::Connection& connection, const QString& refGuid, const ReferenceFields& fields);
// The reference under that GUID written, its row made first when it is a new one, in one unit:
// throws ReferenceError or db::DbError with nothing written.
void WriteReference(db::Connection& connection, const QString& refGuid, const ReferenceFields& fields, bool isNew);
// The reference's row deleted, in a unit of its own. Throws db::DbError.
void DeleteReference(db::Connection& connection, const QString& refGuid);

// The first 100 characters of Authors + " (" + Year + "), " + '"' + Title + '"'; a Null field
// adds nothing. The same text as RefSummarySql().
QString RefSummaryText(const QString& authors, const QString& year, const QString& title);
// The expression over a table alias ("B." or empty) that gives the same text in a statement.
QString RefSummarySql(const QString& alias = {});

struct ReferenceEntry {
  QString RefGUID;
  QString Summary;
};
// Every reference but the void one, ordered by summary.
QVector<ReferenceEntry> ListReferences(db::Connection& connection);

// Every row of tbl_References in the file's order, each as the texts of the columns named, in
// that order (Null as empty). Throws db::DbError when the table cannot be read.
QVector<QStringList> ReferenceRows(db::Connection& connection, const QStringList& columns);

// Whether any object of the index table (and its checkpoint copy) has a row with that reference.
// An object's table that cannot be read counts as a use.
bool ReferenceInUse(db::Connection& connection, const QString& indexTable, const QString& refGuid);

// The fields of a stored reference as texts (Null as empty; the type as stored).
ReferenceFields ReadReference(db::Connection& connection, const QString& refGuid);

}  // namespace tq::editor

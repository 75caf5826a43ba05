#pragma once
// Rowset files: a section of an XML document rewritten as a persisted rowset (header, schema of
// its kind, data block of z:row elements), read back whole into named fields, and loaded into
// its base table. The XML import and the web-list loaders move XML sections into tables this way.
//
//   QFile f(path); f.open(QIODevice::WriteOnly | QIODevice::Truncate);
//   ConvertSectionToRowset(f, xml, kRowsetModelNodes, "dataTable", "TID='12'", "dataRow", {}, true, table);
//   f.close();
//   const Rowset rows = OpenRowsetFile(path);   // throws db::DbError
//   LoadRowset(connection, rows);              // inside the caller's transaction
#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <exception>
#include <functional>

#include "platform/db/Database.h"

class QIODevice;

namespace tq::interchange {

// Where a section whose closing tag is missing ends: nowhere, and nothing is written (Closed), or
// where the text does (TextEnd): its rowset then stops there too, unclosed, so that reading it
// says where a text cut short stops.
enum class SectionEnd { Closed, TextEnd };

// Writes the rowset of one section of xml (one character per byte, as read from its file) to a
// device the caller opened: header, GetRowsetSchema(kind, baseTable), the section as the data
// block ("<rs:data><rs:insert>" when insertRows), "</xml>". A missing opening tag writes nothing,
// a missing closing tag as end says. sectionAttributes must match the document's start tag
// character for character; extraRowAttributes stand first in every row. True when the section
// was found whole, with its closing tag.
bool ConvertSectionToRowset(QIODevice& out, const QByteArray& xml, int kind, const QString& sectionTag,
                            const QString& sectionAttributes, const QString& rowTag,
                            const QString& extraRowAttributes, bool insertRows, const QString& baseTable,
                            SectionEnd end = SectionEnd::Closed);

// One field of an opened rowset.
struct RowsetField {
  QString name;        // the field's name (rs:name where given, else name)
  QString attribute;   // the attribute that carries it in a row
  QString type;        // dt:type: string, int, i2, boolean, dateTime
  QString baseTable;   // where a load writes it; empty when the schema names none
  QString baseColumn;
  int maxLength = 0;   // dt:maxLength: for a string, the most characters its column holds
};

// A rowset file read whole: the fields of its schema in schema order, then the rows in document
// order. Values: Null where a row has no attribute; whole numbers for int and i2; -1 or 0 for
// "True"/"False"; a dateTime as "YYYY-MM-DD HH:MM:SS"; text otherwise. Fields are added through
// addField, which keeps the look-up by name in step.
struct Rowset {
  QVector<RowsetField> fields;
  QVector<QVariantList> rows;
  QVector<bool> pending;  // the row stands inside rs:insert

  void addField(const RowsetField& field);
  int fieldIndex(const QString& name) const;  // -1 when absent (case ignored)
  QVariant value(int row, const QString& field) const;  // Null for an unknown field
  int rowCount() const { return rows.size(); }

 private:
  QHash<QString, int> byName_;  // case-folded name -> its first field
};

// Where the XML reader stopped in a rowset file: the line counted from the data block's first
// line (1 for the line of "<rs:data>", which is the line of the section's opening tag in the
// document the rows were cut from; 0 when it stopped before the rows), how many rows it had read
// whole, whether it stopped inside the row after them, and whether it stopped because the text
// ended before the rows did.
struct RowsetStop {
  qsizetype line = 0;
  int rowsRead = 0;
  bool inRow = false;
  bool atEnd = false;
};

// A rowset file that cannot be read or is no rowset: message() names the file, detail() says
// what is wrong without naming it, for a caller that speaks of the document it was cut from.
// Where the text is no XML, reason() says why without a place ("a \"<\" stands inside a value
// ...") and stop() where, for a caller that names the place in its own words; detail() names the
// row.
class RowsetFileError : public db::DbError {
 public:
  RowsetFileError(const QString& message, const QString& detail, const QString& reason = {}, RowsetStop stop = {})
      : db::DbError(message), detail_(detail), reason_(reason), stop_(stop) {}
  const QString& detail() const { return detail_; }
  const QString& reason() const { return reason_; }
  const RowsetStop& stop() const { return stop_; }

 private:
  QString detail_;
  QString reason_;
  RowsetStop stop_;
};

// The reading of a rowset file was cancelled.
class RowsetReadCancelled : public std::exception {
 public:
  const char* what() const noexcept override { return "The reading of a rowset file was cancelled."; }
};

// The XML reader compares each attribute of a tag with every one before it, so a tag costs the
// square of its width. The tags of a schema carry at most ten attributes. A row may carry
// attributes its schema does not declare, which are passed over, up to as many again as the
// fields it declares: the rows the program writes carry declared fields only.
inline constexpr int kMaxSchemaTagAttributes = 16;
inline constexpr int MostRowAttributes(int declaredFields) { return 2 * declaredFields; }

// Reads the file (its declared encoding honoured; character references to characters XML
// cannot hold read as their escape, and every text unescaped, XmlEscapes.h). The fields are
// those the schema at the head of the file declares; a row's attributes that it does not declare
// are passed over, so reading costs time and memory in step with the file's size. Throws
// RowsetFileError when the file cannot be read or is no rowset: an empty file is none; nor is a
// file that declares a document type, a schema that declares a field twice or more fields than a
// table holds (kMaxRowsetFields), a tag before the rows of more than kMaxSchemaTagAttributes
// attributes, a row of more than MostRowAttributes of the declared fields, or text that is no
// well-formed XML (said in the system's words with the row where the reading stopped, never in
// the XML reader's). Comments,
// processing instructions and CDATA sections are passed over whatever they hold. cancelled, when
// given, is asked between the rows, and as often while the file is decoded and measured: once it
// says yes the reading stops with RowsetReadCancelled.
inline constexpr int kMaxRowsetFields = 255;
Rowset OpenRowsetFile(const QString& path, const std::function<bool()>& cancelled = {});

// Inserts the pending rows into their base table on the connection, values bound into their
// base columns, a carried counter value kept, absent columns left to the table's default. All or
// nothing: the first refused row throws db::DbError and no row of the rowset stays. The base
// table and columns must be plain names (else db::DbError). Returns the number of rows inserted.
int LoadRowset(db::Connection& connection, const Rowset& rowset);

}  // namespace tq::interchange

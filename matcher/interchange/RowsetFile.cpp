#include "matcher/interchange/RowsetFile.h"

#include <QFile>
#include <QIODevice>
#include <QXmlStreamReader>

#include "kb/SqlText.h"
#include "matcher/interchange/RowsetSchema.h"
#include "matcher/interchange/XmlEscapes.h"
#include "platform/db/Database.h"

namespace tq::interchange {

namespace {

// One character per byte, so the rows pass through unchanged.
QByteArray bytes(const QString& s) { return s.toLatin1(); }

void write(QIODevice& out, const QByteArray& data) {
  if (out.write(data) != data.size()) throw db::DbError("The rowset file could not be written: " + out.errorString());
}

// Four TABs become two, left to right over matches that do not overlap.
QByteArray halveTabRuns(const QByteArray& text) {
  static const QByteArray four("\t\t\t\t");
  QByteArray out;
  out.reserve(text.size());
  qsizetype i = 0;
  for (qsizetype at = text.indexOf(four); at >= 0; at = text.indexOf(four, i)) {
    out.append(text.constData() + i, at - i);
    out.append("\t\t");
    i = at + 4;
  }
  out.append(text.constData() + i, text.size() - i);
  return out;
}

}  // namespace

void ConvertSectionToRowset(QIODevice& out, const QByteArray& xml, int kind, const QString& sectionTag,
                            const QString& sectionAttributes, const QString& rowTag,
                            const QString& extraRowAttributes, bool insertRows, const QString& baseTable) {
  const QByteArray open = bytes("<" + (sectionTag + " " + sectionAttributes).trimmed() + ">");
  const qsizetype start = xml.indexOf(open);
  if (start < 0) return;
  const QByteArray close = bytes("</" + sectionTag + ">");
  const qsizetype end = xml.indexOf(close, start);
  if (end < 0) return;

  write(out,
        "<?xml version='1.0' encoding='iso-8859-1' standalone='yes'?>\r\n"
        "<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882'\r\n"
        "\txmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882'\r\n"
        "\txmlns:rs='urn:schemas-microsoft-com:rowset'\r\n"
        "\txmlns:z='#RowsetSchema'>\r\n");
  write(out, bytes(GetRowsetSchema(kind, baseTable)) + "\r\n");

  QByteArray section = halveTabRuns(xml.mid(start, end + close.size() - start));
  section.replace(open, insertRows ? "<rs:data><rs:insert>" : "<rs:data>");
  section.replace("\t\t" + close, insertRows ? "</rs:insert></rs:data>" : "</rs:data>");
  section.replace(bytes("\t\t<" + rowTag + " "), bytes("<z:row " + extraRowAttributes.trimmed() + " "));
  write(out, section + "\r\n");
  write(out, "</xml>\r\n");
}

int Rowset::fieldIndex(const QString& name) const {
  for (int i = 0; i < fields.size(); ++i)
    if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QVariant Rowset::value(int row, const QString& field) const {
  const int i = fieldIndex(field);
  if (i < 0 || row < 0 || row >= rows.size()) return {};
  return rows[row].value(i);
}

namespace {

QVariant convert(const QString& escaped, const QString& type) {
  const QString text = UnescapeXmlIllegalCharacters(escaped);
  if (type == "int" || type == "i2" || type == "i4" || type == "i8") {
    bool ok = false;
    const qlonglong n = text.toLongLong(&ok);
    return ok ? QVariant(n) : QVariant(text);
  }
  if (type == "boolean") {
    if (text.compare("True", Qt::CaseInsensitive) == 0 || text == "1" || text == "-1") return -1;
    if (text.compare("False", Qt::CaseInsensitive) == 0 || text == "0") return 0;
    return text;
  }
  if (type == "dateTime") {
    QString t = text.left(19);
    if (t.size() > 10 && t.at(10) == 'T') t[10] = ' ';
    return t;
  }
  return text;
}

}  // namespace

Rowset OpenRowsetFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw RowsetFileError(QString("The rowset file '%1' could not be opened.").arg(path), "It could not be opened.");
  const QByteArray document = RepairCharacterReferences(file.readAll());
  file.close();
  QXmlStreamReader xml(document);
  xml.setNamespaceProcessing(false);
  Rowset rs;
  bool sawData = false;
  int insertDepth = 0;
  RowsetField* current = nullptr;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      const QString tag = xml.qualifiedName().toString();
      const QXmlStreamAttributes a = xml.attributes();
      if (tag == "s:AttributeType") {
        RowsetField f;
        f.attribute = a.value("name").toString();
        f.name = a.hasAttribute("rs:name") ? a.value("rs:name").toString() : f.attribute;
        f.baseTable = a.value("rs:basetable").toString();
        f.baseColumn = a.value("rs:basecolumn").toString();
        rs.fields.append(f);
        current = &rs.fields.last();
      } else if (tag == "s:datatype" && current) {
        current->type = a.value("dt:type").toString();
      } else if (tag == "rs:data") {
        sawData = true;
      } else if (tag == "rs:insert") {
        ++insertDepth;
      } else if (tag == "z:row") {
        // An attribute the schema does not declare becomes a text field of its own.
        for (const QXmlStreamAttribute& attr : a) {
          const QString name = attr.qualifiedName().toString();
          bool known = false;
          for (const RowsetField& f : rs.fields) known = known || f.attribute == name;
          if (!known) {
            RowsetField f;
            f.attribute = f.name = name;
            rs.fields.append(f);
            for (QVariantList& r : rs.rows) r.append(QVariant());
          }
        }
        current = nullptr;
        QVariantList row;
        row.reserve(rs.fields.size());
        for (const RowsetField& f : rs.fields)
          row.append(a.hasAttribute(f.attribute) ? convert(a.value(f.attribute).toString(), f.type) : QVariant());
        rs.rows.append(row);
        rs.pending.append(insertDepth > 0);
      }
    } else if (xml.isEndElement()) {
      const QString tag = xml.qualifiedName().toString();
      if (tag == "rs:insert") --insertDepth;
      else if (tag == "s:AttributeType") current = nullptr;
    }
  }
  if (xml.hasError())
    throw RowsetFileError(QString("The rowset file '%1' is invalid: %2").arg(path, xml.errorString()), xml.errorString());
  if (!sawData) throw RowsetFileError(QString("The rowset file '%1' holds no rows.").arg(path), "It holds no rows.");
  return rs;
}

Rowset FilterRowsetByRefGUID(const Rowset& rowset, const QSet<QString>& refGUIDs) {
  Rowset out;
  out.fields = rowset.fields;
  const int i = rowset.fieldIndex("RefGUID");
  if (i < 0) return out;
  for (int r = 0; r < rowset.rows.size(); ++r) {
    if (refGUIDs.contains(rowset.rows[r].value(i).toString())) {
      out.rows.append(rowset.rows[r]);
      out.pending.append(rowset.pending.value(r));
    }
  }
  return out;
}

int LoadRowset(db::Connection& connection, const Rowset& rowset) {
  QString table;
  for (const RowsetField& f : rowset.fields) {
    if (f.baseColumn.isEmpty()) continue;
    kb::RequirePlainIdentifier(f.baseColumn);
    if (table.isEmpty()) table = f.baseTable;
    else if (f.baseTable.compare(table, Qt::CaseInsensitive) != 0)
      throw db::DbError("A rowset writes into one table only.");
  }
  bool anyPending = false;
  for (bool p : rowset.pending) anyPending = anyPending || p;
  if (!anyPending) return 0;
  // The names come from a file: they must name a table of the catalog and its columns.
  kb::RequirePlainIdentifier(table);
  if (!connection.tableExists(table)) throw db::DbError(QString("The rowset names the table '%1', which is missing.").arg(table));
  QStringList known;
  for (const db::ColumnInfo& c : connection.columns(table)) known << c.name;
  for (const RowsetField& f : rowset.fields)
    if (!f.baseColumn.isEmpty() && !known.contains(f.baseColumn, Qt::CaseInsensitive))
      throw db::DbError(QString("The rowset names the column '%1', which the table '%2' lacks.").arg(f.baseColumn, table));
  int inserted = 0;
  db::Savepoint unit(connection);
  for (int r = 0; r < rowset.rows.size(); ++r) {
    if (!rowset.pending.value(r)) continue;
    QStringList columns;
    QStringList marks;
    QVariantList values;
    for (int i = 0; i < rowset.fields.size(); ++i) {
      const QVariant v = rowset.rows[r].value(i);
      if (rowset.fields[i].baseColumn.isEmpty() || v.isNull()) continue;
      columns << "\"" + rowset.fields[i].baseColumn + "\"";
      marks << "?";
      values << v;
    }
    const QString sql = columns.isEmpty() ? "INSERT INTO \"" + table + "\" DEFAULT VALUES"
                                          : "INSERT INTO \"" + table + "\" (" + columns.join(", ") + ") VALUES (" +
                                                marks.join(", ") + ")";
    connection.executeNative(sql, values);
    ++inserted;
  }
  unit.commit();
  return inserted;
}

}  // namespace tq::interchange

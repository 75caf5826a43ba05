#include "matcher/interchange/RowsetFile.h"

#include <QFile>
#include <QHash>
#include <QIODevice>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <algorithm>

#include "common/TextHelpers.h"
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
QByteArray halveTabRuns(QByteArrayView text) {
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

bool ConvertSectionToRowset(QIODevice& out, const QByteArray& xml, int kind, const QString& sectionTag,
                            const QString& sectionAttributes, const QString& rowTag,
                            const QString& extraRowAttributes, bool insertRows, const QString& baseTable,
                            SectionEnd sectionEnd) {
  const QByteArray open = bytes("<" + (sectionTag + " " + sectionAttributes).trimmed() + ">");
  const qsizetype start = xml.indexOf(open);
  if (start < 0) return false;
  const QByteArray close = bytes("</" + sectionTag + ">");
  const qsizetype end = xml.indexOf(close, start);
  if (end < 0 && sectionEnd == SectionEnd::Closed) return false;

  write(out,
        "<?xml version='1.0' encoding='iso-8859-1' standalone='yes'?>\r\n"
        "<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882'\r\n"
        "\txmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882'\r\n"
        "\txmlns:rs='urn:schemas-microsoft-com:rowset'\r\n"
        "\txmlns:z='#RowsetSchema'>\r\n");
  write(out, bytes(GetRowsetSchema(kind, baseTable)) + "\r\n");

  const QByteArray closing = "\t\t" + close, row = bytes("\t\t<" + rowTag + " ");
  const QByteArray dataOpen = insertRows ? "<rs:data><rs:insert>" : "<rs:data>";
  const QByteArray dataClose = insertRows ? "</rs:insert></rs:data>" : "</rs:data>";
  const QByteArray zRow = bytes("<z:row " + extraRowAttributes.trimmed() + " ");
  // No rewrite reaches over a line end, so a long section goes a piece of whole lines at a time:
  // the same text as if it went whole, without copies of the whole.
  constexpr qsizetype kPiece = qsizetype(1) << 20;
  const bool byLines = !open.contains('\n') && !closing.contains('\n') && !row.contains('\n');
  const QByteArrayView section =
      end < 0 ? QByteArrayView(xml).sliced(start) : QByteArrayView(xml).sliced(start, end + close.size() - start);
  for (qsizetype from = 0, to = 0; from < section.size(); from = to) {
    const qsizetype lineEnd = byLines && section.size() - from > kPiece ? section.indexOf('\n', from + kPiece) : -1;
    to = lineEnd < 0 ? section.size() : lineEnd + 1;
    QByteArray piece = halveTabRuns(section.sliced(from, to - from));
    piece.replace(open, dataOpen);
    piece.replace(closing, dataClose);
    piece.replace(row, zRow);
    write(out, piece);
  }
  if (end >= 0) write(out, "\r\n</xml>\r\n");
  return end >= 0;
}

void Rowset::addField(const RowsetField& field) {
  fields.append(field);
  byName_.insert(field.name.toCaseFolded(), fields.size() - 1);  // the first of a name stays
}

int Rowset::fieldIndex(const QString& name) const { return byName_.value(name.toCaseFolded(), -1); }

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

// The document's characters as the XML reader takes them: a byte-order mark or the encoding its
// declaration names decides, else UTF-8. Decoded here, and handed to the reader as characters,
// so that the tags are measured in the very text the reader reads.
QString decodeDocument(const QByteArray& bytes, QString& fault, const std::function<void()>& goOn) {
  const QStringConverter::Encoding guessed =
      QStringConverter::encodingForData(bytes, u'<').value_or(QStringConverter::Utf8);
  static const QRegularExpression declared(
      QStringLiteral(R"re(^<\?xml\s[^>]*?\bencoding\s*=\s*(?:'([^']*)'|"([^"]*)"))re"));
  const QRegularExpressionMatch m =
      declared.match(QStringDecoder(guessed)(QByteArrayView(bytes).first(std::min<qsizetype>(bytes.size(), 512))));
  QStringDecoder decoder(guessed);
  if (m.hasMatch()) {
    const QString name = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
    decoder = QStringDecoder(name.toLatin1().constData());
    if (!decoder.isValid()) {
      fault = QString("It is written in the encoding %1, which cannot be read.").arg(ShortTitle(name, 40));
      return {};
    }
  }
  // Bytes that are no text of the encoding read as U+FFFD, as the reader itself reads them. A
  // piece at a time, so that a Cancel need not wait for the whole.
  constexpr qsizetype kPiece = qsizetype(4) << 20;
  QString text(decoder.requiredSpace(bytes.size()), Qt::Uninitialized);
  QChar* end = text.data();
  for (qsizetype at = 0; at < bytes.size(); at += kPiece) {
    end = decoder.appendToBuffer(end, QByteArrayView(bytes).sliced(at, std::min(kPiece, bytes.size() - at)));
    goOn();
  }
  text.truncate(end - text.constData());
  return text;
}

// How wide the tags of a document are, found before the XML reader meets them: comments,
// processing instructions and CDATA sections are passed over as the reader passes them, so that a
// quote in them hides no tag; inside a tag a quote opens a value, and every '=' outside the values
// stands for one attribute. The rows begin after the first <rs:data>.
struct TagWidths {
  int head = 0;  // the most attributes of a tag before the rows (<rs:data> included)
  int rows = 0;  // the most attributes of a tag among and after the rows
  bool declaration = false;  // a "<!" that opens no comment and no CDATA section: a document type
};

TagWidths measureTags(QStringView text, const std::function<void()>& goOn) {
  constexpr qsizetype kAskEvery = qsizetype(1) << 20;
  TagWidths widths;
  bool inRows = false;
  qsizetype nextAsk = kAskEvery;
  const auto passOver = [&](qsizetype from, QStringView end) {
    const qsizetype at = text.indexOf(end, from);
    return at < 0 ? text.size() : at + end.size();
  };
  for (qsizetype i = text.indexOf(u'<'); i >= 0; i = text.indexOf(u'<', i)) {
    if (i >= nextAsk) {
      goOn();
      nextAsk = i + kAskEvery;
    }
    const QStringView rest = text.sliced(i);
    if (rest.startsWith(u"<!--")) {
      i = passOver(i + 4, u"-->");
    } else if (rest.startsWith(u"<![CDATA[")) {
      i = passOver(i + 9, u"]]>");
    } else if (rest.startsWith(u"<?")) {
      i = passOver(i + 2, u"?>");
    } else if (rest.startsWith(u"<!")) {
      widths.declaration = true;
      return widths;
    } else {
      qsizetype j = i + 1;
      while (j < text.size() && !text[j].isSpace() && text[j] != u'>' && text[j] != u'/') ++j;
      const bool opensRows = !inRows && text.sliced(i + 1, j - i - 1) == u"rs:data";
      int count = 0;
      char16_t quote = 0;
      for (; j < text.size(); ++j) {
        const char16_t c = text[j].unicode();
        if (quote) {
          if (c == quote) quote = 0;
        } else if (c == u'\'' || c == u'"') {
          quote = c;
        } else if (c == u'=') {
          ++count;
        } else if (c == u'>') {
          break;
        }
      }
      int& most = inRows ? widths.rows : widths.head;
      most = std::max(most, count);
      inRows = inRows || opensRows;
      i = j;
    }
    if (i >= text.size()) break;
  }
  return widths;
}

// Why and where the XML reader stopped, in the system's words: the reader's own words name its
// grammar, not what the writer of the file did wrong.
struct ReaderStop {
  QString reason;
  RowsetStop stop;
};

// The start of the `open` that no `close` ends, walking them from the start as the reader does;
// -1 when every one is closed.
qsizetype unclosed(QStringView text, QStringView open, QStringView close) {
  for (qsizetype at = text.indexOf(open); at >= 0;) {
    const qsizetype end = text.indexOf(close, at + open.size());
    if (end < 0) return at;
    at = text.indexOf(open, end + close.size());
  }
  return -1;
}

ReaderStop describeStop(QStringView text, const QXmlStreamReader& xml, int rowsRead) {
  ReaderStop stop;
  stop.stop.rowsRead = rowsRead;
  qsizetype at = std::clamp<qsizetype>(xml.characterOffset() - 1, 0, std::max<qsizetype>(text.size() - 1, 0));
  const char16_t c = at < text.size() ? text[at].unicode() : 0;
  if (xml.error() == QXmlStreamReader::PrematureEndOfDocumentError) {
    if (const qsizetype comment = unclosed(text, u"<!--", u"-->"); comment >= 0) {
      at = comment;
      stop.reason = QStringLiteral("a comment opens there (\"<!--\") and is never closed (\"-->\")");
    } else if (const qsizetype cdata = unclosed(text, u"<![CDATA[", u"]]>"); cdata >= 0) {
      at = cdata;
      stop.reason = QStringLiteral("a CDATA section opens there (\"<![CDATA[\") and is never closed (\"]]>\")");
    } else {
      at = text.size();
      stop.stop.atEnd = true;
      stop.reason = QStringLiteral("the file ends before its rows do: it may have been cut short");
    }
  } else if (IsXmlIllegalCharacter(c) || QChar::isSurrogate(c)) {
    stop.reason = (c < 0x20 ? QString("a control character (code %1)").arg(int(c))
                            : QString("the character U+%1").arg(int(c), 4, 16, QLatin1Char('0')).toUpper()) +
                  QStringLiteral(" stands there, which XML cannot carry");
  } else if (c == u'<') {
    stop.reason = QStringLiteral("a \"<\" stands inside a value or a tag, where XML takes it only written as &lt;");
  } else if (at >= 2 && text.sliced(at - 2, 2) == u"--") {
    stop.reason = QStringLiteral("\"--\" stands inside a comment, where XML takes it only as the comment's end (\"-->\"); "
                                 "an earlier comment may not be closed");
  } else {
    // An entity: "&" and a name, up to where the reader stopped.
    qsizetype amp = at;
    while (amp > 0 && at - amp < 64 && (text[amp - 1].isLetterOrNumber() || text[amp - 1] == u'_' || text[amp - 1] == u'.' ||
                                        text[amp - 1] == u'-' || text[amp - 1] == u':'))
      --amp;
    const bool entity = amp > 0 && text[amp - 1] == u'&';
    const QStringView name = entity ? text.sliced(amp, at - amp) : QStringView();
    if (entity && c == u';' && !name.isEmpty())
      stop.reason = QString("the entity &%1; stands there, which XML does not know (it knows &amp;, &lt;, &gt;, &apos; "
                            "and &quot;; any other character is written as itself or by its number, as &#160;)")
                        .arg(ShortTitle(name.toString(), 40));
    else if (entity || c == u'&')
      stop.reason = QStringLiteral("an \"&\" stands there that begins no reference; a lone \"&\" is written &amp;");
    else
      stop.reason = QStringLiteral("its text there is not well-formed XML");
  }
  // Lines of the data block keep the document's lines; the rows begin at the first <rs:data>.
  const qsizetype data = text.indexOf(u"<rs:data");
  if (data < 0 || at < data) return stop;
  stop.stop.line = 1 + text.sliced(data, at - data).count(u'\n');
  // Inside a row when no '>' outside a value closes the last row tag before the place.
  const qsizetype row = text.lastIndexOf(u"<z:row", at);
  if (row >= data && row + 1 < at) {
    char16_t quote = 0;
    bool closed = false;
    for (qsizetype i = row + 1; i < at && !closed; ++i) {
      const char16_t d = text[i].unicode();
      if (quote) quote = d == quote ? 0 : quote;
      else if (d == u'\'' || d == u'"') quote = d;
      else closed = d == u'>';
    }
    stop.stop.inRow = !closed;
  }
  return stop;
}

// The reader's stop as the detail of a refusal, naming the row.
QString stopDetail(const ReaderStop& s) {
  if (s.stop.inRow) return QString("Its row %1 cannot be read: %2.").arg(s.stop.rowsRead + 1).arg(s.reason);
  if (s.stop.line == 0) return QString("Its schema cannot be read: %1.").arg(s.reason);
  if (s.stop.rowsRead == 0) return QString("It cannot be read before its first row: %1.").arg(s.reason);
  return QString("It cannot be read after its row %1: %2.").arg(s.stop.rowsRead).arg(s.reason);
}

}  // namespace

Rowset OpenRowsetFile(const QString& path, const std::function<bool()>& cancelled) {
  const auto goOn = [&cancelled] {
    if (cancelled && cancelled()) throw RowsetReadCancelled();
  };
  const auto refuse = [&path](const QString& detail) {
    return RowsetFileError(QString("The rowset file '%1' is invalid: %2").arg(path, detail), detail);
  };
  // The text is read again to say where the reader stopped, so that it is not held while it reads.
  const auto readText = [&] {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
      throw RowsetFileError(QString("The rowset file '%1' could not be opened.").arg(path), "It could not be opened.");
    QByteArray document = file.readAll();
    goOn();
    document = RepairCharacterReferences(document);
    QString fault;
    QString text = decodeDocument(document, fault, goOn);
    if (!fault.isEmpty()) throw refuse(fault);
    return text;
  };
  QString text = readText();
  goOn();
  const TagWidths widths = measureTags(text, goOn);
  if (widths.declaration) throw refuse("It holds a document type declaration, which has no place among rows.");
  if (widths.head > kMaxSchemaTagAttributes)
    throw refuse(QString("A tag of its schema carries %1 attributes; none carries more than %2.")
                     .arg(widths.head)
                     .arg(kMaxSchemaTagAttributes));
  QXmlStreamReader xml(text);  // takes the characters as they are, whatever the declaration says
  text.clear();
  xml.setNamespaceProcessing(false);
  Rowset rs;
  QHash<QString, int> fieldOf;  // attribute that carries a field in a row -> the field
  // Only the schema at the head of the file declares fields: the rows are a document's text,
  // and what they carry must not widen the rowset.
  enum { BeforeSchema, InSchema, AfterSchema } schema = BeforeSchema;
  bool sawData = false;
  int insertDepth = 0;
  int current = -1;  // the field whose declaration is open
  while (!xml.atEnd()) {
    goOn();
    xml.readNext();
    if (xml.isStartElement()) {
      const QStringView tag = xml.qualifiedName();
      const QXmlStreamAttributes a = xml.attributes();
      if (tag == u"s:Schema") {
        if (schema == BeforeSchema && !sawData) schema = InSchema;
      } else if (tag == u"s:AttributeType" && schema == InSchema && !sawData) {
        RowsetField f;
        f.attribute = a.value("name").toString();
        f.name = a.hasAttribute("rs:name") ? a.value("rs:name").toString() : f.attribute;
        f.baseTable = a.value("rs:basetable").toString();
        f.baseColumn = a.value("rs:basecolumn").toString();
        if (fieldOf.contains(f.attribute)) throw refuse(QString("It declares the field %1 twice.").arg(f.attribute));
        if (rs.fields.size() >= kMaxRowsetFields)
          throw refuse(QString("It declares more than %1 fields.").arg(kMaxRowsetFields));
        rs.addField(f);
        current = rs.fields.size() - 1;
        fieldOf.insert(f.attribute, current);
      } else if (tag == u"s:datatype" && current >= 0) {
        rs.fields[current].type = a.value("dt:type").toString();
        rs.fields[current].maxLength = a.value("dt:maxLength").toInt();
      } else if (tag == u"rs:data") {
        // The schema is whole now, and the reader has met no row yet.
        const int most = MostRowAttributes(int(rs.fields.size()));
        if (!sawData && widths.rows > most)
          throw refuse(QString("A row carries %1 attributes, but its rows hold %2 fields and may carry at most %3.")
                           .arg(widths.rows)
                           .arg(rs.fields.size())
                           .arg(most));
        sawData = true;
      } else if (tag == u"rs:insert") {
        ++insertDepth;
      } else if (tag == u"z:row") {
        current = -1;
        QVariantList row(rs.fields.size());
        for (const QXmlStreamAttribute& attr : a) {
          const int i = fieldOf.value(attr.qualifiedName().toString(), -1);
          if (i >= 0) row[i] = convert(attr.value().toString(), rs.fields[i].type);
        }
        rs.rows.append(row);
        rs.pending.append(insertDepth > 0);
      }
    } else if (xml.isEndElement()) {
      const QStringView tag = xml.qualifiedName();
      if (tag == u"rs:insert") --insertDepth;
      else if (tag == u"s:AttributeType") current = -1;
      else if (tag == u"s:Schema" && schema == InSchema) schema = AfterSchema;
    }
  }
  if (xml.hasError()) {
    const ReaderStop stop = describeStop(readText(), xml, int(rs.rows.size()));
    const QString detail = stopDetail(stop);
    throw RowsetFileError(QString("The rowset file '%1' is invalid: %2").arg(path, detail), detail, stop.reason, stop.stop);
  }
  if (!sawData) throw RowsetFileError(QString("The rowset file '%1' holds no rows.").arg(path), "It holds no rows.");
  return rs;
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
  // Rows that fill the same columns (a Null leaves its column to the default) go in together, as
  // many to a statement as the engine takes: a statement into a table with a counter reads and
  // writes the counter, which a statement for each row would pay for each row.
  QVector<int> written;  // the fields a load writes
  for (int i = 0; i < rowset.fields.size(); ++i)
    if (!rowset.fields[i].baseColumn.isEmpty()) written << i;
  QVector<int> filled, rowFilled;  // the fields of the group's rows and of this row that hold a value
  QVector<QVariantList> group;
  const auto writeGroup = [&] {
    if (filled.isEmpty()) {
      for (qsizetype i = 0; i < group.size(); ++i) connection.execute("INSERT INTO [" + table + "] DEFAULT VALUES");
      inserted += int(group.size());
    } else {
      QStringList columns;
      for (int i : filled) columns << rowset.fields[i].baseColumn;
      inserted += connection.insertRows(table, columns, group);
    }
    group.clear();
  };
  for (int r = 0; r < rowset.rows.size(); ++r) {
    if (!rowset.pending.value(r)) continue;
    const QVariantList& row = rowset.rows[r];
    rowFilled.clear();
    QVariantList values;
    values.reserve(written.size());
    for (int i : written) {
      if (i >= row.size() || row[i].isNull()) continue;
      rowFilled << i;
      values << row[i];
    }
    if (group.isEmpty() || rowFilled != filled) {
      if (!group.isEmpty()) writeGroup();
      filled = rowFilled;
    }
    group.append(std::move(values));
  }
  if (!group.isEmpty()) writeGroup();
  unit.commit();
  return inserted;
}

}  // namespace tq::interchange

/*
 * Exports chosen objects, with the references they cite, as one XML document. ExportObjectsToXml
 * builds the whole text in memory: the schema, an index section, a data section for each object
 * found in the index, and the references. WriteXmlSection turns a query's result into rows and
 * passes their text through XmlAttributeValue. The references come last because their list is
 * gathered while the data sections are written. The file is touched only once the text is
 * complete, so a failing query leaves the target as it was.
 */
#include "matcher/interchange/XmlExport.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <cstdio>

#include "kb/KnowledgeBase.h"
#include "kb/SqlText.h"
#include "matcher/interchange/XmlEscapes.h"
#include "platform/db/Database.h"

namespace tq::interchange {

namespace {

const char* const kSchemaNamespace = "http://www.w3.org/2001/XMLSchema";

// The fixed ten tabs suit the three callers in GetExportSchema, whose lists all stand inside a
// complexType at depth nine.
void attributeLines(QStringList& lines, const QList<QPair<QString, QString>>& attributes) {
  for (const auto& a : attributes)
    lines << QString(10, '\t') + "<xsd:attribute name='" + a.first + "' type='" + a.second + "'/>";
}

QList<QPair<QString, QString>> strings(const QStringList& names) {
  QList<QPair<QString, QString>> out;
  for (const QString& n : names) out << qMakePair(n, QStringLiteral("xsd:string"));
  return out;
}

bool isXmlName(const QString& name) {
  static const QRegularExpression re(QStringLiteral("\\A[A-Za-z_][A-Za-z0-9_.-]*\\z"));
  return re.match(name).hasMatch();
}

// Whole numbers go out as bare digits and need no escaping; other values go through their text.
// The column name decides what is a date, so text of the same shape in another column keeps its
// space.
QByteArray valueText(const QVariant& v, const QString& column) {
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
      return QByteArray::number(v.toLongLong());
    default:
      break;
  }
  QString text = v.toString();
  // Dates are kept as "YYYY-MM-DD HH:MM:SS"; the rowset form puts a T between date and time.
  if ((column == "DateAdded" || column == "DateModified") && text.size() >= 19 && text.at(10) == ' ') text[10] = 'T';
  return XmlAttributeValue(text);
}

// These names and their order match the index attributes that GetExportSchema declares after TID
// for the same dbType; a column changed here has to change there too.
QString indexColumnsOf(int dbType) {
  return dbType == kb::kUserInstances ? "Title, Source, Commodities, Country_Region, Comment, ZIRI1, ZIRI2, ZIRI3"
                                      : "Title, SourceNum, Commodities, DiscussionBoard, Comment";
}

}  // namespace

QByteArray XmlAttributeValue(const QString& text) {
  QByteArray out;
  out.reserve(text.size());
  // Escaping comes first, while lone surrogates can still be told apart. Going to whole code
  // points then makes one reference of a surrogate pair: U+1F600 becomes number 128512, not two
  // halves that XML refuses.
  const QList<uint> codes = EscapeXmlIllegalCharacters(text).toUcs4();
  for (uint c : codes) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '\'': out += "&apos;"; break;
      case '"': out += "&quot;"; break;
      // Written raw, a tab or line break in an attribute value would be turned into a space by the
      // XML parser; as references they survive.
      case '\t': out += "&#9;"; break;
      case '\n': out += "&#10;"; break;
      case '\r': out += "&#13;"; break;
      default:
        // The document declares iso-8859-1, so codes up to 0xFF go out as their single byte; the
        // euro sign, 0x20AC, becomes reference 8364.
        if (c < 0x20 || c > 0xFF) out += "&#" + QByteArray::number(c) + ";";
        else out += static_cast<char>(c);
    }
  }
  return out;
}

QString GetExportSchema(int dbType) {
  QStringList l;
  const auto line = [&l](int tabs, const QString& text) { l << QString(tabs, '\t') + text; };
  line(1, QString("<xsd:schema xmlns:xsd='") + kSchemaNamespace + "' elementFormDefault='qualified'>");
  line(2, "<xsd:element name='dataroot'>");
  line(3, "<xsd:complexType>");
  line(4, "<xsd:sequence>");
  line(5, "<xsd:element name='indexTable'>");
  line(6, "<xsd:complexType>");
  line(7, "<xsd:sequence>");
  line(8, "<xsd:element name='indexRow' minOccurs='1' maxOccurs='unbounded'>");
  line(9, "<xsd:complexType>");
  QList<QPair<QString, QString>> index = {{"TID", "xsd:long"}};
  index += strings(dbType == kb::kUserInstances ? QStringList{"Title", "Source", "Commodities", "Country_Region",
                                                              "Comment", "ZIRI1", "ZIRI2", "ZIRI3"}
                                                : QStringList{"Title", "SourceNum", "Commodities", "DiscussionBoard",
                                                              "Comment"});
  attributeLines(l, index);
  line(9, "</xsd:complexType>");
  line(8, "</xsd:element>");
  line(7, "</xsd:sequence>");
  line(6, "</xsd:complexType>");
  line(5, "</xsd:element>");
  line(5, "<xsd:element name='dataTable' minOccurs='1' maxOccurs='unbounded'>");
  line(6, "<xsd:complexType>");
  line(7, "<xsd:sequence>");
  line(8, "<xsd:element name='dataRow' minOccurs='1' maxOccurs='unbounded'>");
  line(9, "<xsd:complexType>");
  QList<QPair<QString, QString>> data = {{"NodeID", "xsd:long"}, {"ParentNodeID", "xsd:long"}};
  data += strings({"NodeType", "Attribute", "NodeValue", "Frequency", "KBElement"});
  data += {{"DateAdded", "xsd:dateTime"}, {"DateModified", "xsd:dateTime"}};
  data += strings({"EntBy", "Ref", "RefNum", "Comment", "ResponsibleAuthority"});
  data += {{"OntVerIn", "xsd:int"}, {"OntVerOut", "xsd:int"}};
  attributeLines(l, data);
  line(9, "</xsd:complexType>");
  line(8, "</xsd:element>");
  line(7, "</xsd:sequence>");
  // XML Schema wants attribute declarations after the sequence. This TID ties a data section to
  // the index row with the same TID.
  line(7, "<xsd:attribute name='TID' type='xsd:long'/>");
  line(6, "</xsd:complexType>");
  line(5, "</xsd:element>");
  line(5, "<xsd:element name='refTable'>");
  line(6, "<xsd:complexType>");
  line(7, "<xsd:sequence>");
  line(8, "<xsd:element name='refRow' minOccurs='1' maxOccurs='unbounded'>");
  line(9, "<xsd:complexType>");
  QList<QPair<QString, QString>> refs = {{"RefGUID", "xsd:string"}, {"Authors", "xsd:string"}, {"RefYear", "xsd:int"}};
  refs += strings({"Title", "Publication", "Notes"});
  refs += {{"Volume", "xsd:int"}, {"StartPage", "xsd:int"}, {"EndPage", "xsd:int"}};
  refs += strings({"Editor", "URL", "RefType"});
  attributeLines(l, refs);
  line(9, "</xsd:complexType>");
  line(8, "</xsd:element>");
  line(7, "</xsd:sequence>");
  line(6, "</xsd:complexType>");
  line(5, "</xsd:element>");
  line(4, "</xsd:sequence>");
  line(3, "</xsd:complexType>");
  line(2, "</xsd:element>");
  line(1, "</xsd:schema>");
  return l.join("\r\n");
}

QByteArray WriteXmlSection(const QString& sectionTag, const QString& sectionAttributes, const QString& rowTag,
                           db::Connection& connection, const QString& query, const QVariantList& values) {
  const db::Recordset rs = connection.query(query, values);
  // Trimming drops the space left by empty attributes, so the tag reads "indexTable" exactly; a
  // reader that matches start tags character for character depends on it. The attributes are
  // written as given, so they must already be valid XML.
  QByteArray out = "\t\t<" + (sectionTag + " " + sectionAttributes).trimmed().toLatin1() + ">";
  QList<QByteArray> names;
  for (int f = 0; f < rs.fieldCount(); ++f) {
    const QString n = rs.fieldNames()[f];
    // A name that XML cannot hold is replaced by its position from 0: an ISBN/ISSN column at
    // position 13 becomes c13, the name the references rowset schema expects. The number follows
    // the query's column order.
    names << (isXmlName(n) ? n.toLatin1() : "c" + QByteArray::number(f));
  }
  for (int r = 0; r < rs.rowCount(); ++r) {
    out += "\n\t\t\t<" + rowTag.toLatin1();
    for (int f = 0; f < rs.fieldCount(); ++f) {
      const QVariant v = rs.value(r, f);
      // Null leaves the attribute out, which a rowset reads back as Null; an empty text is still
      // written, as ''.
      if (v.isNull()) continue;
      out += " " + names[f] + "='" + valueText(v, rs.fieldNames()[f]) + "'";
    }
    out += "/>";
  }
  out += "\n\t\t</" + sectionTag.toLatin1() + ">";
  return out;
}

void ExportObjectsToXml(db::Connection& source, const QString& indexTable, int dbType, const QList<qint64>& nodeIds,
                        const QString& targetPath) {
  kb::RequirePlainIdentifier(indexTable);
  // The leading 0 keeps the IN list valid SQL when nodeIds is empty.
  QStringList idList = {"0"};
  for (qint64 id : nodeIds) idList << QString::number(id);
  const QString indexQuery = "  SELECT NodeID AS TID, " + indexColumnsOf(dbType) + "    FROM [" + indexTable + "] " +
                             "   WHERE NodeID IN (" + idList.join(", ") + ") " + "ORDER BY Title ";

  QByteArray text;
  text += "<?xml version='1.0' encoding='iso-8859-1' standalone='yes'?>\r\n";
  text += "<!-- ImportJet=':2.6::2.7:' -->\r\n";
  text += "<!-- VersionID='4' DBType='" + QByteArray::number(dbType) + "' Count='" +
          QByteArray::number(nodeIds.size()) + "' -->\r\n";
  text += "<root>\r\n";
  text += GetExportSchema(dbType).toLatin1() + "\r\n";
  text += "\t<dataroot xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'>\r\n";
  text += WriteXmlSection("indexTable", "", "indexRow", source, indexQuery) + "\r\n";

  // Starting with the void reference means the IN list below is never empty. The query for each
  // table leaves that GUID out, as it is already here.
  QStringList refs = {kb::kVoidReferenceGUID};
  const db::Recordset index = source.query(indexQuery);
  for (int r = 0; r < index.rowCount(); ++r) {
    const qint64 tid = index.value(r, "TID").toLongLong();
    const QString table = kb::NodeTableName(tid);
    kb::RequireObjectTable(source, table);
    text += WriteXmlSection("dataTable", "TID='" + QString::number(tid) + "'", "dataRow", source,
                            "  SELECT * " "    FROM [" + table + "] " "   WHERE NodeType <> 'inherited' " "ORDER BY NodeID ") +
            "\r\n";
    const db::Recordset used = source.query("SELECT DISTINCT Ref " "  FROM [" + table + "] " " WHERE Ref <> ? ",
                                            {kb::kVoidReferenceGUID});
    // DISTINCT works within one table only, so a reference shared by several objects is filtered
    // here.
    for (const QVariantList& u : used.rows())
      if (!refs.contains(u.value(0).toString())) refs << u.value(0).toString();
  }
  QStringList marks;
  QVariantList values;
  for (const QString& g : refs) {
    marks << "?";
    values << g;
  }
  text += WriteXmlSection("refTable", "", "refRow", source,
                          "SELECT * " "  FROM tbl_References " " WHERE RefGUID IN (" + marks.join(", ") + ") ", values) +
          "\r\n";
  text += "\t</dataroot>\r\n";
  text += "</root>\r\n";

  // Written beside the target and renamed over it only when whole.
  const QFileInfo info(targetPath);
  // In the target's own directory, so the rename stays on one file system and never turns into a
  // copy.
  const QString partial = info.absolutePath() + "/." + info.fileName() + ".partial";
  QFile file(partial);
  // A short write, as on a full disk, counts as failure, and so does a failed flush of buffered
  // bytes.
  const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size() &&
                       file.flush();
  file.close();
  // The file is closed before this. std::rename replaces an existing target on POSIX systems,
  // where QFile::rename would refuse. If either step fails, the partial file is removed and the
  // old target stays.
  if (!written || std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(targetPath).constData()) != 0) {
    QFile::remove(partial);
    throw db::DbError(QString("The file '%1' could not be written.").arg(targetPath));
  }
}

}  // namespace tq::interchange

#pragma once
// The knowledge-base XML export file: the index rows, node rows (without inherited rows) and
// references of chosen objects of a user knowledge base, for another installation to import.
// The file is ISO-8859-1; a character outside it is written as "&#N;". Every row stands on one
// line, three TABs deep; & < > ' " and TAB, CR, LF in values are character references, and a
// character XML cannot hold is escaped (XmlEscapes.h).
#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantList>

namespace tq::db {
class Connection;
}

namespace tq::interchange {

// The inline schema: DBType 3 gives the instance attributes of indexRow, any other the model ones.
// Lines joined by CR LF, none after the last.
QString GetExportSchema(int dbType);

// One section: "\t\t<tag attributes>", a row per record of the query ("\t\t\t<rowTag name='value' .../>",
// Null columns left out, a column whose name is no XML name written "c" + its position), and
// "\t\t</tag>"; lines joined by LF, none after the last. The query runs with the values bound.
QByteArray WriteXmlSection(const QString& sectionTag, const QString& sectionAttributes, const QString& rowTag,
                           db::Connection& connection, const QString& query, const QVariantList& values = {});

// The value of an attribute as the file writes it (ISO-8859-1 bytes, references as above).
QByteArray XmlAttributeValue(const QString& text);

// Writes the file of the objects (NodeIDs of the index table, in tick order; Count is their
// number) to targetPath. The file is built beside the target and renamed over it only when
// complete, so a failure (db::DbError) leaves an existing target as it was.
void ExportObjectsToXml(db::Connection& source, const QString& indexTable, int dbType, const QList<qint64>& nodeIds,
                        const QString& targetPath);

}  // namespace tq::interchange

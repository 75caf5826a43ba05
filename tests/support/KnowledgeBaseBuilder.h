#pragma once
// The one builder of the knowledge bases the tests need: a new file of a kind made by
// kb::CreateKnowledgeBase, then its objects (index row, node table, count table), node rows and
// references, all written in one transaction.
#include <QList>
#include <QString>
#include <QVariantMap>
#include <QVector>

#include "kb/Frequency.h"
#include "kb/NodeTree.h"
#include "platform/db/Database.h"

namespace tq::test {

// A node row with the columns a test usually cares about.
kb::NodeRow Node(qint64 id, qint64 parent, const QString& type, const QString& attribute, const QString& value = {},
                 const QString& frequency = {});

// A table's columns as "name:TYPE(size) NOT NULL", in table order, for layout checks.
QStringList ColumnLine(db::Connection& connection, const QString& table);

// Writes node rows into an existing node table on the connection, as the builder does (see
// addRow for which columns are written Null).
void WriteNodeRows(db::Connection& connection, const QString& table, const QVector<kb::NodeRow>& rows);

class KnowledgeBaseBuilder {
 public:
  // A user knowledge base of the kind at path. The index table is tbl_UserModels or
  // tbl_UserInstances unless named.
  KnowledgeBaseBuilder(QString path, kb::ObjectKind kind, QString indexTable = {});

  const QString& path() const { return path_; }
  const QString& indexTable() const { return indexTable_; }

  // An object under the root: its index row (NodeType 'trunk', Attribute 'DepositClass' or
  // 'Instance' unless given in columns) with the title and any other index columns. Returns its
  // NodeID: 2 for the first object, one more for each next.
  qint64 addObject(const QString& title, const QVariantMap& columns = {});
  // Node rows of an object. NodeID 0 leaves the numbering to the table. NodeType, Attribute,
  // NodeValue, Frequency and KBElement are written as they are; the other columns, which a row
  // carries only sometimes, are written Null when empty (OntVerIn and OntVerOut when 0).
  KnowledgeBaseBuilder& addRow(qint64 objectId, const kb::NodeRow& row);
  KnowledgeBaseBuilder& addRows(qint64 objectId, const QVector<kb::NodeRow>& rows);
  // A tbl_References row, column by column (RefGUID at least).
  KnowledgeBaseBuilder& addReference(const QVariantMap& columns);
  // Another value for one of the file's tbl_VersionDetails rows (DataDomain, VersionID,
  // IndexTableName, DBType): a text for a text row, a number for a number row.
  KnowledgeBaseBuilder& setDetail(const QString& key, const QVariant& value);

  // Makes the file (an existing one is replaced) and writes everything in one transaction.
  void write() const;

 private:
  struct Object {
    qint64 id;
    QVariantMap columns;
    QVector<kb::NodeRow> rows;
  };
  QString path_;
  kb::ObjectKind kind_;
  QString indexTable_;
  QList<Object> objects_;
  QList<QVariantMap> references_;
  QList<QPair<QString, QVariant>> details_;
};

// Files of the older layouts, for the importers.
// The first layout: no tbl_VersionDetails, the node rows of all objects in the first of the
// tables (the sixteen node columns, Ref wide enough for author texts); the other tables are
// empty. tables: "tbl_Export_Models" or "tbl_Export_Instances" alone, or an index table with its
// types and backup tables ("tbl_UserModels", "tbl_UserDepositTypes", "tbl_UserModels_BU").
void WriteVersion1File(const QString& path, const QStringList& tables, const QVector<kb::NodeRow>& rows);

// The second layout's node tables: the table rebuilt with only these node columns, in this
// order, its rows kept (Ref wide enough for author texts). A KnowledgeBaseBuilder with the
// detail VersionID 2 writes the rest of such a file.
void ReshapeNodeTable(db::Connection& connection, const QString& table, const QStringList& columns);

}  // namespace tq::test

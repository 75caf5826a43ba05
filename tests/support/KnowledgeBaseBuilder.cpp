/*
 * Makes knowledge base files for tests, in the current layout and in two older ones. The builder
 * only gathers objects, node rows, references and details in memory; nothing reaches the disk
 * until write(), which makes the file and then fills it over one connection. Node rows take the
 * same path, WriteNodeRows, in write() and in WriteVersion1File. ReshapeNodeTable instead works on
 * a table that already exists and rebuilds it with the columns it is given.
 */
#include "KnowledgeBaseBuilder.h"

#include <QFile>
#include <QHash>
#include <stdexcept>

#include "kb/ConnectionString.h"
#include "kb/KnowledgeBase.h"
#include "platform/db/Database.h"

namespace tq::test {

// A size of 0 counts as no size and is left out: a nullable VARCHAR column X of size 15 reads
// "X:VARCHAR(15)", a nullable column without a size just its name and type.
QStringList ColumnLine(db::Connection& c, const QString& table) {
  QStringList out;
  for (const auto& col : c.columns(table))
    out << col.name + ":" + col.type + (col.size ? "(" + QString::number(col.size) + ")" : "") +
               (col.nullable ? "" : " NOT NULL");
  return out;
}

kb::NodeRow Node(qint64 id, qint64 parent, const QString& type, const QString& attribute, const QString& value,
                 const QString& frequency) {
  kb::NodeRow r;
  r.NodeID = id;
  r.ParentNodeID = parent;
  r.NodeType = type;
  r.Attribute = attribute;
  r.NodeValue = value;
  r.Frequency = frequency;
  return r;
}
namespace {

// An invalid QVariant stands for Null; an empty text and a null QString both become one.
QVariant textOrNull(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }
QVariant numberOrNull(int n) { return n == 0 ? QVariant() : QVariant(n); }

}  // namespace

void WriteNodeRows(db::Connection& c, const QString& table, const QVector<kb::NodeRow>& rows) {
  // Paired with the values below by position, so a column added, dropped or moved here needs the
  // same change there.
  static const QStringList nodeColumns{"NodeID",   "ParentNodeID", "NodeType",  "Attribute",    "NodeValue",
                                       "Frequency", "KBElement",    "DateAdded", "DateModified", "EntBy",
                                       "Ref",      "RefNum",       "Comment",   "ResponsibleAuthority",
                                       "OntVerIn", "OntVerOut"};
  for (const kb::NodeRow& r : rows) {
    QVariantList values{r.NodeID == 0 ? QVariant() : QVariant(r.NodeID),
                        r.ParentNodeID,
                        r.NodeType,
                        r.Attribute,
                        r.NodeValue,
                        r.Frequency,
                        r.KBElement,
                        textOrNull(r.DateAdded),
                        textOrNull(r.DateModified),
                        textOrNull(r.EntBy),
                        textOrNull(r.Ref),
                        textOrNull(r.RefNum),
                        textOrNull(r.Comment),
                        textOrNull(r.ResponsibleAuthority),
                        numberOrNull(r.OntVerIn),
                        numberOrNull(r.OntVerOut)};
    QStringList columns = nodeColumns;
    // Both lists lose their first entry together, 16 becoming 15, or each value would land in its
    // neighbour's column. The columns are copied for each row because the next row may carry a
    // NodeID again.
    if (r.NodeID == 0) columns.removeFirst(), values.removeFirst();
    c.insert(table, columns, values);
  }
}

KnowledgeBaseBuilder::KnowledgeBaseBuilder(QString path, kb::ObjectKind kind, QString indexTable)
    : path_(std::move(path)), kind_(kind), indexTable_(std::move(indexTable)) {
  if (indexTable_.isEmpty())
    indexTable_ = kind_ == kb::ObjectKind::Model ? QStringLiteral("tbl_UserModels") : QStringLiteral("tbl_UserInstances");
}

// Later ids follow the last object's, and objects are never removed, so ids do not repeat. NodeID,
// ParentNodeID and Title overwrite what the caller put in columns; for NodeType and Attribute the
// caller's value wins.
qint64 KnowledgeBaseBuilder::addObject(const QString& title, const QVariantMap& columns) {
  // The root row is NodeID 1.
  const qint64 id = objects_.isEmpty() ? 2 : objects_.back().id + 1;
  QVariantMap c = columns;
  c.insert("NodeID", id);
  c.insert("ParentNodeID", 1);
  c.insert("NodeType", c.value("NodeType", "trunk"));
  c.insert("Attribute", c.value("Attribute", kind_ == kb::ObjectKind::Model ? "DepositClass" : "Instance"));
  c.insert("Title", title);
  objects_.append({id, c, {}});
  return id;
}

// Finds the object by its id, so addObject must have returned that id before; an unknown one
// throws here rather than later in write().
KnowledgeBaseBuilder& KnowledgeBaseBuilder::addRow(qint64 objectId, const kb::NodeRow& row) {
  for (Object& o : objects_) {
    if (o.id != objectId) continue;
    o.rows.append(row);
    return *this;
  }
  throw std::invalid_argument("no object " + std::to_string(objectId) + " in the knowledge base");
}

// An empty list adds nothing and does not throw, even for an unknown object.
KnowledgeBaseBuilder& KnowledgeBaseBuilder::addRows(qint64 objectId, const QVector<kb::NodeRow>& rows) {
  for (const kb::NodeRow& r : rows) addRow(objectId, r);
  return *this;
}

KnowledgeBaseBuilder& KnowledgeBaseBuilder::addReference(const QVariantMap& columns) {
  references_.append(columns);
  return *this;
}

// Kept as a list in call order, not by key: of two values of the same type for one key, the later
// one is what the file ends up with.
KnowledgeBaseBuilder& KnowledgeBaseBuilder::setDetail(const QString& key, const QVariant& value) {
  details_.append({key, value});
  return *this;
}

// Leaves the gathered data as it is, so a second call makes the same file again. The file must be
// made before the connection to it is opened.
void KnowledgeBaseBuilder::write() const {
  kb::CreateKnowledgeBase(path_, indexTable_, kind_ == kb::ObjectKind::Model ? kb::kUserModels : kb::kUserInstances);
  db::Connection c(kb::GetConnectionString(path_));
  db::Transaction t(c);
  for (const auto& [key, value] : details_) {
    // The value's type picks the column, whatever the key: the number 2 goes to DetailValueLong,
    // but the text "2" would go to DetailValueString and leave the number as it was. A key without
    // a row changes nothing, since this is an UPDATE.
    const bool text = value.typeId() == QMetaType::QString;
    c.execute(QString("UPDATE tbl_VersionDetails SET %1 = ? WHERE DetailKey = ?")
                  .arg(text ? "DetailValueString" : "DetailValueLong"),
              {value, key});
  }
  for (const Object& o : objects_) {
    // keys() and values() of a map both run in key order, so they match up by position.
    c.insert(indexTable_, o.columns.keys(), o.columns.values());
    const QString table = kb::NodeTableName(o.id);
    kb::CreateNodeTable(c, table);
    kb::CreateInheritedCountTable(c, kb::InheritedCountTableName(o.id), kind_);
    WriteNodeRows(c, table, o.rows);
  }
  for (const QVariantMap& r : references_) c.insert("tbl_References", r.keys(), r.values());
  t.commit();
}

namespace {

// A column not listed here becomes VARCHAR(255).
QString oldColumnType(const QString& column) {
  static const QHash<QString, QString> types{
      {"NodeID", "COUNTER"},         {"ParentNodeID", "INTEGER"},  {"NodeType", "VARCHAR(15)"},
      {"Attribute", "VARCHAR(50)"},  {"NodeValue", "VARCHAR(255)"}, {"Frequency", "VARCHAR(15)"},
      {"KBElement", "VARCHAR(255)"}, {"DateAdded", "DATE"},         {"DateModified", "DATE"},
      {"EntBy", "VARCHAR(5)"},       {"Ref", "VARCHAR(255)"},       {"RefNum", "VARCHAR(10)"},
      {"Comment", "VARCHAR(255)"},   {"ResponsibleAuthority", "VARCHAR(100)"},
      {"OntVerIn", "INTEGER"},       {"OntVerOut", "INTEGER"}};
  return types.value(column, "VARCHAR(255)");
}

// These must include all the columns WriteNodeRows fills, since its inserts go into a table made
// from this list.
const QStringList kOldNodeColumns{"NodeID",    "ParentNodeID", "NodeType", "Attribute",    "NodeValue", "Frequency",
                                  "KBElement", "DateAdded",    "DateModified", "EntBy",   "Ref",       "RefNum",
                                  "Comment",   "ResponsibleAuthority", "OntVerIn", "OntVerOut"};

// For table T with the columns NodeID and RefNum this gives "CREATE TABLE T (NodeID COUNTER,
// RefNum VARCHAR(10))".
QString oldTableDDL(const QString& table, const QStringList& columns) {
  QStringList parts;
  for (const QString& c : columns) parts << c + " " + oldColumnType(c);
  return "CREATE TABLE " + table + " (" + parts.join(", ") + ")";
}

}  // namespace

// Any file at the path is removed first, so nothing of an earlier one remains. With no tables
// given, the file gets none and the rows are not written.
void WriteVersion1File(const QString& path, const QStringList& tables, const QVector<kb::NodeRow>& rows) {
  QFile::remove(path);
  db::createDatabaseFile(path);
  db::Connection c(kb::GetConnectionString(path));
  db::Transaction t(c);
  for (int i = 0; i < tables.size(); ++i)
    c.execute(i == 0 ? oldTableDDL(tables[i], kOldNodeColumns) : "CREATE TABLE " + tables[i] + " (ID COUNTER, Name VARCHAR(50))");
  if (!tables.isEmpty()) WriteNodeRows(c, tables[0], rows);
  t.commit();
}

// Renames the old table out of the way, makes the new one under its name, copies the rows and
// drops the old one, all in a transaction of its own. Columns not listed are lost with the old
// table. The name tq_reshape must be free in the file.
void ReshapeNodeTable(db::Connection& c, const QString& table, const QStringList& columns) {
  db::Transaction t(c);
  c.executeNative("ALTER TABLE \"" + table + "\" RENAME TO tq_reshape");
  c.execute(oldTableDDL(table, columns));
  QStringList quoted;
  for (const QString& col : columns) quoted << "\"" + col + "\"";
  // Naming the columns on both sides matches the values by name, so the new order may differ from
  // the old. Copying NodeID as well, when it is listed, keeps the numbers that ParentNodeID refers
  // to.
  c.executeNative("INSERT INTO \"" + table + "\" (" + quoted.join(", ") + ") SELECT " + quoted.join(", ") + " FROM tq_reshape");
  c.executeNative("DROP TABLE tq_reshape");
  t.commit();
}

}  // namespace tq::test

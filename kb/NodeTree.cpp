#include "kb/NodeTree.h"

#include <QLocale>
#include <QSqlDriver>
#include <sqlite3.h>

#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace tq::kb {

NodeTree::NodeTree(QVector<NodeRow> rows) : rows_(std::move(rows)) {
  const int n = rows_.size();
  parents_.fill(-1, n);
  children_.resize(n);
  index_.reserve(n);
  for (int i = n - 1; i >= 0; --i) index_.insert(rows_[i].NodeID, i);  // the first row of an id wins
  for (int i = 0; i < n; ++i) {
    const qint64 p = rows_[i].ParentNodeID;
    const auto it = p == 0 ? index_.cend() : index_.constFind(p);
    if (it != index_.cend() && *it != i) {
      parents_[i] = *it;
      children_[*it].append(i);
    } else {
      roots_.append(i);
      if (top_ < 0 && p == 0) top_ = i;
    }
  }
}

QVector<NodeRow> ReadNodeRows(const db::Recordset& rs) {
  enum Column { ID, Parent, Type, Attribute, Value, Frequency, Element, Added, Modified, EntBy, Ref, RefNum, Comment,
                Authority, VerIn, VerOut, Count };
  static const char* const names[Count] = {"NodeID", "ParentNodeID", "NodeType", "Attribute", "NodeValue",
                                           "Frequency", "KBElement", "DateAdded", "DateModified", "EntBy", "Ref",
                                           "RefNum", "Comment", "ResponsibleAuthority", "OntVerIn", "OntVerOut"};
  int at[Count];
  for (int k = 0; k < Count; ++k) at[k] = rs.fieldIndex(QLatin1String(names[k]));
  const auto text = [&](int r, Column k) { return at[k] < 0 ? QString() : rs.value(r, at[k]).toString(); };
  const auto number = [&](int r, Column k) { return at[k] < 0 ? 0 : rs.value(r, at[k]).toLongLong(); };
  QVector<NodeRow> rows;
  rows.reserve(rs.rowCount());
  for (int r = 0; r < rs.rowCount(); ++r) {
    NodeRow& n = rows.emplace_back();
    n.NodeID = number(r, ID);
    n.ParentNodeID = number(r, Parent);
    n.NodeType = text(r, Type);
    n.Attribute = text(r, Attribute);
    n.NodeValue = text(r, Value);
    n.Frequency = text(r, Frequency);
    n.KBElement = text(r, Element);
    n.DateAdded = text(r, Added);
    n.DateModified = text(r, Modified);
    n.EntBy = text(r, EntBy);
    n.Ref = text(r, Ref);
    n.RefNum = text(r, RefNum);
    n.Comment = text(r, Comment);
    n.ResponsibleAuthority = text(r, Authority);
    n.OntVerIn = int(number(r, VerIn));
    n.OntVerOut = int(number(r, VerOut));
  }
  return rows;
}

namespace {

// A column as the driver's QVariant would give it, then read as text or as a number.
QString columnText(sqlite3_stmt* st, int col) {
  switch (sqlite3_column_type(st, col)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return QString::number(sqlite3_column_int64(st, col));
    case SQLITE_FLOAT: return QString::number(sqlite3_column_double(st, col), 'g', QLocale::FloatingPointShortest);
    case SQLITE_TEXT: {
      const auto* text = static_cast<const QChar*>(sqlite3_column_text16(st, col));
      return QString(text, sqlite3_column_bytes16(st, col) / qsizetype(sizeof(QChar)));
    }
    default: {
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(st, col));
      return QString::fromUtf8(bytes, sqlite3_column_bytes(st, col));
    }
  }
}

qint64 columnNumber(sqlite3_stmt* st, int col) {
  switch (sqlite3_column_type(st, col)) {
    case SQLITE_NULL: return 0;
    case SQLITE_INTEGER: return sqlite3_column_int64(st, col);
    default: return QVariant(columnText(st, col)).toLongLong();
  }
}

sqlite3* sqliteOf(db::Connection& c) {
  if (!c.isOpen() || !c.handle().driver()) return nullptr;
  const QVariant v = c.handle().driver()->handle();
  if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0) return *static_cast<sqlite3* const*>(v.constData());
  return nullptr;
}

}  // namespace

QVector<NodeRow> ReadMatchRows(db::Connection& connection, const QString& table) {
  const QString jet = "   SELECT ParentNodeID, NodeID, Attribute, NodeValue, Frequency, NodeType "
                      "     FROM [" + table + "] " + " ORDER BY ParentNodeID, Attribute, NodeValue, Frequency";
  sqlite3* h = sqliteOf(connection);
  sqlite3_stmt* st = nullptr;
  const QByteArray text = db::translatedJetSql(jet).toUtf8();
  // Whatever the file refuses goes the usual way, which reports it as every read does.
  if (!h || sqlite3_prepare_v2(h, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK) {
    if (st) sqlite3_finalize(st);
    return ReadNodeRows(connection.query(jet));
  }
  QVector<NodeRow> rows;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    NodeRow& n = rows.emplace_back();
    n.ParentNodeID = columnNumber(st, 0);
    n.NodeID = columnNumber(st, 1);
    n.Attribute = columnText(st, 2);
    n.NodeValue = columnText(st, 3);
    n.Frequency = columnText(st, 4);
    n.NodeType = columnText(st, 5);
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) return ReadNodeRows(connection.query(jet));
  return rows;
}

int NodeTree::find(qint64 nodeId) const { return index_.value(nodeId, -1); }

int NodeTree::findByValue(const QString& text) const {
  bool ok = false;
  const qint64 id = text.trimmed().toLongLong(&ok);
  if (!ok || id == 0) return -1;
  return find(id);
}

}  // namespace tq::kb

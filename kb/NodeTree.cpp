/*
 * Reads an object's node rows and links them into a tree by position. Rows come either from a
 * recordset, matched by column name, or straight from the file through a fixed SELECT, with the
 * recordset way as fallback. The NodeTree constructor takes such rows and works out all links
 * once; the lookups afterwards only consult the hash it filled.
 */
#include "kb/NodeTree.h"

#include "kb/KnowledgeBase.h"
#include "platform/db/Database.h"

namespace tq::kb {

NodeTree::NodeTree(QVector<NodeRow> rows) : rows_(std::move(rows)) {
  const int n = rows_.size();
  parents_.fill(-1, n);
  children_.resize(n);
  index_.reserve(n);
  for (int i = n - 1; i >= 0; --i) index_.insert(rows_[i].NodeID, i);  // the first row of an id wins
  // Links are made in a second pass because a parent may stand after its child, so all ids must be
  // in the hash first.
  for (int i = 0; i < n; ++i) {
    const qint64 p = rows_[i].ParentNodeID;
    // Parent 0 means "none" and is not looked up, even if some row has NodeID 0.
    const auto it = p == 0 ? index_.cend() : index_.constFind(p);
    // A row that names itself as parent becomes a root instead of its own child.
    if (it != index_.cend() && *it != i) {
      parents_[i] = *it;
      children_[*it].append(i);
    } else {
      roots_.append(i);
      // Rows with a missing parent are roots too, but only a parent of 0 can make the top node.
      if (top_ < 0 && p == 0) top_ = i;
    }
  }
}

QVector<NodeRow> ReadNodeRows(const db::Recordset& rs) {
  enum Column { ID, Parent, Type, Attribute, Value, Frequency, Element, Added, Modified, EntBy, Ref, RefNum, Comment,
                Authority, VerIn, VerOut, Count };
  // The names must stand in the order of the enum, which indexes both arrays.
  static const char* const names[Count] = {"NodeID", "ParentNodeID", "NodeType", "Attribute", "NodeValue",
                                           "Frequency", "KBElement", "DateAdded", "DateModified", "EntBy", "Ref",
                                           "RefNum", "Comment", "ResponsibleAuthority", "OntVerIn", "OntVerOut"};
  int at[Count];
  for (int k = 0; k < Count; ++k) at[k] = rs.fieldIndex(QLatin1String(names[k]));
  // A column the recordset lacks has index -1 and gives an empty text, or 0 in the number reader
  // below.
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

QString matchRowsSql(const QString& table) {
  // The column order is fixed by readMatchRowsDirectly, which reads by position. The sort order
  // becomes the order of children in a NodeTree.
  return "   SELECT ParentNodeID, NodeID, Attribute, NodeValue, Frequency, NodeType "
         "     FROM [" + table + "] " + " ORDER BY ParentNodeID, Attribute, NodeValue, Frequency";
}

// False where the file refuses the statement; the usual way then reports it as every read does.
bool readMatchRowsDirectly(db::Connection& connection, const QString& jet, QVector<NodeRow>& rows) {
  // A false return may leave rows partly filled, so both callers then take the result of
  // ReadNodeRows instead.
  rows.clear();
  return connection.readRows(jet, [&rows](const db::Connection::RowView& r) {
    NodeRow& n = rows.emplace_back();
    n.ParentNodeID = r.number(0);
    n.NodeID = r.number(1);
    n.Attribute = r.text(2);
    n.NodeValue = r.text(3);
    n.Frequency = r.text(4);
    n.NodeType = r.text(5);
  });
}

}  // namespace

QVector<NodeRow> ReadMatchRows(db::Connection& connection, const QString& table) {
  const QString jet = matchRowsSql(table);
  QVector<NodeRow> rows;
  return readMatchRowsDirectly(connection, jet, rows) ? rows : ReadNodeRows(connection.query(jet));
}

QVector<NodeRow> ReadObjectMatchRows(db::Connection& connection, const QString& table) {
  // The read comes first: its statement brings the file's names up to date, so the check after it
  // needs no statement of its own (a run reads thousands of objects).
  QVector<NodeRow> rows;
  const bool read = readMatchRowsDirectly(connection, matchRowsSql(table), rows);
  if (read && connection.tableExistsAsLastRead(table)) return rows;
  // Reached when the read failed or the name is no table. If this check passes, rows already read
  // are still good; otherwise the query runs again the usual way and raises its own error.
  RequireObjectTable(connection, table);
  return read ? rows : ReadNodeRows(connection.query(matchRowsSql(table)));
}

int NodeTree::find(qint64 nodeId) const { return index_.value(nodeId, -1); }

int NodeTree::findByValue(const QString& text) const {
  bool ok = false;
  const qint64 id = text.trimmed().toLongLong(&ok);
  // " 42 " finds node 42, while "0", "abc" and an empty text give -1.
  if (!ok || id == 0) return -1;
  return find(id);
}

}  // namespace tq::kb

#pragma once
// An object's node rows and the tree they form (NodeID is the key, ParentNodeID the parent):
// what the generator, the description facts, the perfect scores and the editors walk.
#include <QHash>
#include <QString>
#include <QVector>

namespace tq::db {
class Connection;
class Recordset;
}

namespace tq::kb {

// One row of an object's node table. A Null text column reads as the empty text.
struct NodeRow {
  qint64 NodeID = 0;
  qint64 ParentNodeID = 0;
  QString NodeType{};
  QString Attribute{};
  QString NodeValue{};
  QString Frequency{};
  QString KBElement{};
  QString DateAdded{};
  QString DateModified{};
  QString EntBy{};
  QString Ref{};
  QString RefNum{};
  QString Comment{};
  QString ResponsibleAuthority{};
  int OntVerIn = 0;
  int OntVerOut = 0;
};

// The node rows of a recordset; each column is read by name where the recordset has it, so a
// SELECT of a few columns in any order will do.
QVector<NodeRow> ReadNodeRows(const db::Recordset& rs);

// The six columns a match reads of a node table (ParentNodeID, NodeID, Attribute, NodeValue,
// Frequency, NodeType) in the order ParentNodeID, Attribute, NodeValue, Frequency: the rows
// ReadNodeRows gives for that SELECT, read straight from the file without a row of QVariants.
QVector<NodeRow> ReadMatchRows(db::Connection& connection, const QString& table);
// The same of an object's node table, which must be a table of the file: a missing table, or a
// view or index of its name, throws the error that says so (RequireObjectTable).
QVector<NodeRow> ReadObjectMatchRows(db::Connection& connection, const QString& table);

// The rows with their links. Positions are indexes into rows(); -1 means none. Children keep
// the order of the rows. A row whose parent is not among the rows is a root.
class NodeTree {
 public:
  NodeTree() = default;
  explicit NodeTree(QVector<NodeRow> rows);

  const QVector<NodeRow>& rows() const { return rows_; }
  int size() const { return rows_.size(); }
  const NodeRow& operator[](int i) const { return rows_[i]; }

  // The first row with ParentNodeID 0: the object's top node.
  int top() const { return top_; }
  const QVector<int>& roots() const { return roots_; }
  int parent(int i) const { return parents_[i]; }
  const QVector<int>& children(int i) const { return children_[i]; }
  // The row of a NodeID; the first one where ids repeat.
  int find(qint64 nodeId) const;
  // The row a referring value points at: its NodeValue read as a NodeID; none for 0 or a text
  // that is no number.
  int findByValue(const QString& nodeIdText) const;

 private:
  QVector<NodeRow> rows_;
  QHash<qint64, int> index_;
  QVector<int> parents_;
  QVector<QVector<int>> children_;
  QVector<int> roots_;
  int top_ = -1;
};

}  // namespace tq::kb

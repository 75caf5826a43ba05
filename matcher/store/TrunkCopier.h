#pragma once
// Copies one object's tree of node rows into another, empty node table: every copied row gets a
// new NodeID, and afterwards the referring rows of the copy are pointed at the copies of their
// targets. The import of knowledge bases of the oldest layout moves each object with it.
#include <QHash>
#include <QString>

#include "kb/NodeTree.h"
#include "platform/db/Database.h"

namespace tq::store {

class TrunkCopier {
 public:
  // target: the connection that receives the copy; targetTable: an object's node table there
  // (brackets are dropped).
  TrunkCopier(db::Connection& target, const QString& targetTable);

  // Copies the branch of the row `trunk` of the tree, pre-order, leaving out inherited rows and
  // everything below them; with prefix the copied top row's NodeValue and KBElement read
  // "Copy of " and the row's NodeValue. Rows and re-pointing go in one unit of work: on any
  // failure (a row without dates, a referring row whose target is not copied, a database
  // error) nothing stays written and db::DbError names the node. Throws for a target table that
  // is no object's node table.
  void CopyTrunk(const kb::NodeTree& tree, int trunk, bool prefix);

  // Source NodeID -> NodeID of its copy, for the last CopyTrunk.
  const QHash<qint64, qint64>& nodeMap() const { return map_; }

 private:
  void copyBranch(const kb::NodeTree& tree, int node, qint64 newParent, bool top);

  db::Connection& c_;
  QString table_;
  bool prefix_ = false;
  QHash<qint64, qint64> map_;
  QList<QPair<qint64, qint64>> referring_;  // new NodeID of a referring row, source NodeID of the row
};

}  // namespace tq::store

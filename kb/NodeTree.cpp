#include "kb/NodeTree.h"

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

int NodeTree::find(qint64 nodeId) const { return index_.value(nodeId, -1); }

int NodeTree::findByValue(const QString& text) const {
  bool ok = false;
  const qint64 id = text.trimmed().toLongLong(&ok);
  if (!ok || id == 0) return -1;
  return find(id);
}

}  // namespace tq::kb

/*
 * Presents the rows of a DataControl to Qt views as a tree, or as a flat list when there is no
 * usable key and parent field. rebuild() makes one TreeNode per data row and links children to
 * parents through the text of their keys; nodes_ owns the nodes, while roots_, children_ and
 * byKey_ only point at them. Each model index carries its node pointer, and its row is the node's
 * pos_ within its siblings. Child levels are sorted lazily, so a level is put in order before an
 * index into it is created. insertRow(), rowChanged() and resort() then adjust the tree in place,
 * using the column and sort settings cached by refreshFieldMap().
 */
#include "platform/treegrid/TreeGridModel.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>
#include <algorithm>

#include "platform/treegrid/DataControl.h"

namespace tq::treegrid {

TreeGridModel::TreeGridModel(TreeGrid* grid) : QAbstractItemModel(grid), grid_(grid) {}

QModelIndex TreeGridModel::index(int row, int column, const QModelIndex& parent) const {
  if (row < 0 || column < 0 || column >= columnCount()) return {};
  const std::vector<TreeNode*>* list = &roots_;
  if (parent.isValid()) {
    if (parent.column() != 0) return {};
    const auto* p = static_cast<TreeNode*>(parent.internalPointer());
    // The level must be sorted before (*list)[row] is read: an index handed out earlier would
    // point at another row once the sort ran.
    orderChildren(p);
    list = &p->children_;
  }
  if (row >= static_cast<int>(list->size())) return {};
  return createIndex(row, column, (*list)[row]);
}

QModelIndex TreeGridModel::parent(const QModelIndex& child) const {
  if (!child.isValid()) return {};
  const TreeNode* n = static_cast<TreeNode*>(child.internalPointer());
  if (!n->parent_) return {};
  // pos_ of the parent is final only when the list that holds it has been sorted, which
  // orderPath() sees to.
  orderPath(n->parent_);
  return createIndex(n->parent_->pos_, 0, n->parent_);
}

int TreeGridModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) return static_cast<int>(roots_.size());
  if (parent.column() != 0) return 0;
  // Needs no sorting, since order does not change the count; asking for it leaves the level
  // unsorted.
  return static_cast<int>(static_cast<TreeNode*>(parent.internalPointer())->children_.size());
}

int TreeGridModel::columnCount(const QModelIndex&) const { return grid_->columnCount(); }

bool TreeGridModel::hasChildren(const QModelIndex& parent) const {
  if (!parent.isValid()) return !roots_.empty();
  if (parent.column() != 0) return false;
  // The node decides, not children_, so the answer can differ from rowCount() > 0.
  return static_cast<TreeNode*>(parent.internalPointer())->showsExpandButton();
}

int TreeGridModel::fieldOfColumn(int column) const {
  return column >= 0 && column < static_cast<int>(fieldOfColumn_.size()) ? fieldOfColumn_[column] : -1;
}

// Caches, for the current columns, which data field each shows, and which field sorts. A field of
// -1 means none. If several columns have a sort order, the last one wins.
void TreeGridModel::refreshFieldMap() {
  DataControl* c = grid_->dataControl();
  fieldOfColumn_.assign(grid_->columnCount(), -1);
  sortField_ = -1;
  sortColumn_ = -1;
  sortDescending_ = false;
  for (int i = 0; i < grid_->columnCount(); ++i) {
    TreeColumn* col = grid_->column(i);
    fieldOfColumn_[i] = c ? c->fieldIndex(col->fieldName()) : -1;
    if (col->sortOrder() != SortOrder::None) {
      sortColumn_ = i;
      sortField_ = fieldOfColumn_[i];
      sortDescending_ = col->sortOrder() == SortOrder::Descending;
    }
  }
  keyField_ = c && !grid_->isFlat() ? c->fieldIndex(grid_->keyField()) : -1;
  parentField_ = c && !grid_->isFlat() ? c->fieldIndex(grid_->parentField()) : -1;
  // A flat grid still gets its key field, so findNode() works there. parentField_ stays -1, and
  // that alone makes rebuild() put every row at the root.
  if (c && keyField_ < 0 && !grid_->keyField().isEmpty()) keyField_ = c->fieldIndex(grid_->keyField());
}

QVariant TreeGridModel::cellValue(const TreeNode* node, int column) const {
  DataControl* c = grid_->dataControl();
  const int f = fieldOfColumn(column);
  if (!c || f < 0) return {};
  return c->value(node->row_, f);
}

// Gives the text under which keys are stored and looked up, so a key and a parent reference match
// even when their types differ: a double 5.0, an integer 5 and the text "5" all give "5". Null
// gives an empty text, which callers treat as no key.
QString TreeGridModel::keyText(const QVariant& v) {
  if (v.isNull() || !v.isValid()) return {};
  if (v.typeId() == QMetaType::Double) {
    const double d = v.toDouble();
    if (d == static_cast<double>(static_cast<qint64>(d))) return QString::number(static_cast<qint64>(d));
  }
  return v.toString();
}

QString TreeGridModel::displayText(const QVariant& v) {
  if (v.isNull() || !v.isValid()) return {};
  return v.toString();
}

QVariant TreeGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole || role == Qt::EditRole)
    return displayText(cellValue(static_cast<TreeNode*>(index.internalPointer()), index.column()));
  if (role == Qt::ToolTipRole) {
    // A column narrower than its text (a width fixed by the window, or set by the user).
    const auto* node = static_cast<TreeNode*>(index.internalPointer());
    if (grid_->isCellCut(node, grid_->column(index.column()))) return node->text(index.column());
  }
  return {};
}

// Writes text or Null, whatever type the field holds. The editing handler sees the value first and
// can refuse it. No dataChanged is emitted here; that happens in nodeChanged(), which rowChanged()
// calls.
bool TreeGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  DataControl* c = grid_->dataControl();
  TreeColumn* col = grid_->column(index.column());
  if (!c || !col || fieldOfColumn(index.column()) < 0) return false;
  const QString text = value.toString();
  // An emptied cell holds Null, not an empty text.
  const QVariant stored = text.isEmpty() ? QVariant() : QVariant(text);
  auto* node = static_cast<TreeNode*>(index.internalPointer());
  if (grid_->editEndingHandler() && !grid_->editEndingHandler()(node, col, stored)) return false;
  return c->setValue(static_cast<TreeNode*>(index.internalPointer())->row_, col->fieldName(), stored);
}

Qt::ItemFlags TreeGridModel::flags(const QModelIndex& index) const {
  // The invalid index stands for the root, so this lets a drop land on the empty area below the
  // rows.
  if (!index.isValid()) return Qt::ItemIsDropEnabled;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
  const TreeColumn* col = grid_->column(index.column());
  if (grid_->isEditingEnabled() && col && !col->isReadOnly() && fieldOfColumn(index.column()) >= 0)
    f |= Qt::ItemIsEditable;
  return f;
}

QVariant TreeGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  const TreeColumn* col = grid_->column(section);
  if (!col) return {};
  if (role == Qt::DisplayRole) return col->caption();
  if (role == Qt::ToolTipRole && col->isCaptionCut()) return col->caption();
  return {};
}

QStringList TreeGridModel::mimeTypes() const { return {mimeType()}; }

// Packs only the first index: the grid's address as 64 bits, then the data row as 32 bits. A
// reader must take them in that order and width, and the address means something only inside this
// process.
QMimeData* TreeGridModel::mimeData(const QModelIndexList& indexes) const {
  if (indexes.isEmpty()) return nullptr;
  const TreeNode* n = static_cast<TreeNode*>(indexes.first().internalPointer());
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out << static_cast<quint64>(reinterpret_cast<quintptr>(grid_)) << static_cast<qint32>(n->row_);
  auto* mime = new QMimeData;
  mime->setData(mimeType(), bytes);
  return mime;
}

// Compares two nodes by the sort field's current data, so sortField_ must be valid and both rows
// must exist in the DataControl. Null comes first when ascending and last when descending. Two
// numbers compare by value; anything else compares as text without regard to case, so the texts
// "10" and "9" sort in that order.
bool TreeGridModel::lessThan(const TreeNode* a, const TreeNode* b) const {
  DataControl* c = grid_->dataControl();
  const QVariant va = c->value(a->row_, sortField_);
  const QVariant vb = c->value(b->row_, sortField_);
  int cmp = 0;
  if (va.isNull() || vb.isNull()) {
    cmp = va.isNull() == vb.isNull() ? 0 : (va.isNull() ? -1 : 1);
  } else {
    const auto numeric = [](const QVariant& v) {
      const int t = v.typeId();
      return t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Double || t == QMetaType::UInt ||
             t == QMetaType::ULongLong;
    };
    if (numeric(va) && numeric(vb)) {
      const double x = va.toDouble(), y = vb.toDouble();
      cmp = x < y ? -1 : (x > y ? 1 : 0);
    } else {
      cmp = QString::compare(va.toString(), vb.toString(), Qt::CaseInsensitive);
    }
  }
  // Descending tests cmp > 0 rather than negating the ascending result: equal rows must be "not
  // less" both ways, or the sort would lose its stable order.
  return sortDescending_ ? cmp > 0 : cmp < 0;
}

// Leaves pos_ stale, so callers follow it with renumber(). Without a sort field the list keeps the
// order it has.
void TreeGridModel::sortChildren(std::vector<TreeNode*>& list) const {
  if (sortField_ < 0 || list.size() < 2) return;
  std::stable_sort(list.begin(), list.end(), [this](const TreeNode* a, const TreeNode* b) { return lessThan(a, b); });
}

void TreeGridModel::renumber(std::vector<TreeNode*>& list, int from) {
  for (int i = from; i < static_cast<int>(list.size()); ++i) list[i]->pos_ = i;
}

void TreeGridModel::setLevels(TreeNode* node, int level) {
  // Iterative: trees may be deep.
  std::vector<std::pair<TreeNode*, int>> stack{{node, level}};
  while (!stack.empty()) {
    auto [n, l] = stack.back();
    stack.pop_back();
    n->level_ = l;
    for (TreeNode* ch : n->children_) stack.emplace_back(ch, l + 1);
  }
}

void TreeGridModel::clear() {
  beginResetModel();
  // Frees the nodes, so the raw pointers in roots_ and byKey_ have to go too before the reset
  // ends.
  nodes_.clear();
  roots_.clear();
  byKey_.clear();
  refreshFieldMap();
  endResetModel();
}

void TreeGridModel::rebuild() {
  beginResetModel();
  nodes_.clear();
  roots_.clear();
  byKey_.clear();
  refreshFieldMap();
  DataControl* c = grid_->dataControl();
  const int n = c ? c->rowCount() : 0;
  nodes_.reserve(n);
  // Nodes are created in data row order, so nodes_[r] is the node of row r; the passes below rely
  // on it.
  for (int r = 0; r < n; ++r) {
    auto node = std::make_unique<TreeNode>();
    node->grid_ = grid_;
    node->row_ = r;
    nodes_.push_back(std::move(node));
  }
  if (keyField_ >= 0) {
    byKey_.reserve(n);
    for (int r = 0; r < n; ++r) {
      const QString k = keyText(c->value(r, keyField_));
      // With duplicate keys the first row keeps the key. Later ones still appear in the tree, but
      // are not found by key and get no children.
      if (!k.isEmpty() && !byKey_.contains(k)) byKey_.insert(k, nodes_[r].get());
    }
  }
  if (keyField_ >= 0 && parentField_ >= 0) {
    // Runs after all keys are registered, so a parent may come later in the data than its child. A
    // row with an empty or unknown parent key, or one naming itself, becomes a root.
    for (int r = 0; r < n; ++r) {
      TreeNode* node = nodes_[r].get();
      const QString pk = keyText(c->value(r, parentField_));
      TreeNode* p = pk.isEmpty() ? nullptr : byKey_.value(pk, nullptr);
      if (p == node) p = nullptr;
      node->parent_ = p;
      if (p) p->children_.push_back(node);
      else roots_.push_back(node);
    }
    // Rows in a ring of parents reach no root: the first of each ring becomes a root.
    std::vector<char> reached(n, 0);
    std::vector<TreeNode*> stack(roots_.begin(), roots_.end());
    while (!stack.empty()) {
      TreeNode* x = stack.back();
      stack.pop_back();
      reached[x->row_] = 1;
      for (TreeNode* ch : x->children_) stack.push_back(ch);
    }
    for (int r = 0; r < n; ++r) {
      if (reached[r]) continue;
      TreeNode* node = nodes_[r].get();
      // An unreached row always has a parent here, because parentless rows were in roots_ and have
      // been walked. Example: row 0 has parent 1, row 1 has parent 2, row 2 has parent 0. Row 0 is
      // cut from row 1 and made a root; the walk then reaches row 2 and row 1, giving the chain 0,
      // 2, 1.
      auto& sib = node->parent_->children_;
      sib.erase(std::find(sib.begin(), sib.end(), node));
      node->parent_ = nullptr;
      roots_.push_back(node);
      stack.push_back(node);
      while (!stack.empty()) {
        TreeNode* x = stack.back();
        stack.pop_back();
        reached[x->row_] = 1;
        for (TreeNode* ch : x->children_) stack.push_back(ch);
      }
    }
  } else {
    roots_.reserve(n);
    for (int r = 0; r < n; ++r) roots_.push_back(nodes_[r].get());
  }
  sortChildren(roots_);
  renumber(roots_);
  // Child rows are put in order when their level is first shown or walked: most levels of a
  // large tree are never opened.
  for (auto& node : nodes_) {
    renumber(node->children_);
    // A level of none or one is already in order. Longer ones hold data row order until
    // orderChildren() sorts them.
    node->childrenOrdered_ = node->children_.size() < 2;
  }
  for (TreeNode* r : roots_) setLevels(r, 0);
  endResetModel();
}

// Sorts one level on first use and marks it done. It is const because index() and parent() need
// it, and it emits no layout signal: no index into the level exists before it has run.
void TreeGridModel::orderChildren(const TreeNode* parent) const {
  if (!parent || parent->childrenOrdered_) return;
  auto* p = const_cast<TreeNode*>(parent);
  sortChildren(p->children_);
  renumber(p->children_);
  p->childrenOrdered_ = true;
}

// Sorts the level holding the node and those of all its ancestors, so that each pos_ on the way up
// is final. The node's own children are left alone.
void TreeGridModel::orderPath(const TreeNode* node) const {
  for (const TreeNode* p = node ? node->parent_ : nullptr; p; p = p->parent_) orderChildren(p);
}

TreeNode* TreeGridModel::findNode(const QVariant& key) const {
  const QString k = keyText(key);
  if (k.isEmpty()) return nullptr;
  if (keyField_ >= 0) return byKey_.value(k, nullptr);
  return nullptr;
}

QModelIndex TreeGridModel::indexOf(const TreeNode* node, int column) const {
  if (!node || column < 0 || column >= columnCount()) return {};
  orderPath(node);
  return createIndex(node->pos_, column, const_cast<TreeNode*>(node));
}

// Runs a change that moves nodes and keeps persistent indexes, such as selection and expansion, on
// the same nodes. It remembers node pointers and asks for their new positions afterwards, so the
// change may move nodes but must not delete any.
void TreeGridModel::relayout(const std::function<void()>& change) {
  emit layoutAboutToBeChanged();
  const QModelIndexList before = persistentIndexList();
  std::vector<std::pair<TreeNode*, int>> saved;
  saved.reserve(before.size());
  for (const QModelIndex& i : before) saved.emplace_back(static_cast<TreeNode*>(i.internalPointer()), i.column());
  change();
  QModelIndexList after;
  after.reserve(before.size());
  for (const auto& [node, col] : saved) after << indexOf(node, col);
  changePersistentIndexList(before, after);
  emit layoutChanged();
}

void TreeGridModel::insertRow(int row) {
  DataControl* c = grid_->dataControl();
  // Only a row appended at the end can be added in place. One inserted earlier shifts the row_ of
  // all later nodes, so everything is rebuilt.
  if (!c || row != static_cast<int>(nodes_.size())) {
    rebuild();
    return;
  }
  auto owned = std::make_unique<TreeNode>();
  TreeNode* node = owned.get();
  node->grid_ = grid_;
  node->row_ = row;
  TreeNode* parent = nullptr;
  if (keyField_ >= 0 && parentField_ >= 0) {
    parent = byKey_.value(keyText(c->value(row, parentField_)), nullptr);
  }
  orderPath(parent);
  // The binary search below needs a sorted list.
  orderChildren(parent);
  auto& sib = siblingsOf(parent);
  int pos = static_cast<int>(sib.size());
  if (sortField_ >= 0) {
    pos = static_cast<int>(
        std::upper_bound(sib.begin(), sib.end(), node, [this](const TreeNode* a, const TreeNode* b) { return lessThan(a, b); }) -
        sib.begin());
  }
  // Must come before the node is linked in, as views expect the old row count until the insertion
  // has begun.
  beginInsertRows(parent ? indexOf(parent, 0) : QModelIndex(), pos, pos);
  nodes_.push_back(std::move(owned));
  node->parent_ = parent;
  node->level_ = parent ? parent->level_ + 1 : 0;
  sib.insert(sib.begin() + pos, node);
  renumber(sib, pos);
  if (keyField_ >= 0) {
    const QString k = keyText(c->value(row, keyField_));
    if (!k.isEmpty() && !byKey_.contains(k)) byKey_.insert(k, node);
  }
  endInsertRows();
}

void TreeGridModel::rowChanged(int row, const QStringList& fields) {
  DataControl* c = grid_->dataControl();
  TreeNode* node = nodeForRow(row);
  if (!c || !node) return;
  bool keyChanged = false, parentChanged = false, sortChanged = false;
  for (const QString& f : fields) {
    const int i = c->fieldIndex(f);
    // An unknown field must be skipped: its -1 would equal an unset key, parent or sort field
    // below.
    if (i < 0) continue;
    if (i == keyField_) keyChanged = true;
    if (i == parentField_) parentChanged = true;
    if (i == sortField_) sortChanged = true;
  }
  if (keyChanged) {
    // The old key is no longer in the data, so the entry is found by its node, at the cost of a
    // walk over the whole map. This comes before the parent lookup, which then uses the updated
    // map.
    for (auto it = byKey_.begin(); it != byKey_.end();) {
      if (it.value() == node) it = byKey_.erase(it);
      else ++it;
    }
    const QString k = keyText(c->value(row, keyField_));
    if (!k.isEmpty() && !byKey_.contains(k)) byKey_.insert(k, node);
  }
  TreeNode* newParent = node->parent_;
  if (parentChanged && keyField_ >= 0 && parentField_ >= 0) {
    newParent = byKey_.value(keyText(c->value(row, parentField_)), nullptr);
    // A row moved under itself or one of its descendants would form a ring cut off from the roots,
    // so it becomes a root instead.
    if (newParent && (newParent == node || node->isAncestorOf(newParent))) newParent = nullptr;
  }
  // Makes node->pos_ its true index among its siblings, which the erase below depends on, and
  // sorts the target level for upper_bound.
  orderPath(node);
  orderPath(newParent);
  orderChildren(newParent);
  if (newParent != node->parent_) {
    relayout([&] {
      auto& from = siblingsOf(node->parent_);
      from.erase(from.begin() + node->pos_);
      renumber(from, node->pos_);
      auto& to = siblingsOf(newParent);
      int pos = static_cast<int>(to.size());
      if (sortField_ >= 0)
        pos = static_cast<int>(std::upper_bound(to.begin(), to.end(), node,
                                                [this](const TreeNode* a, const TreeNode* b) { return lessThan(a, b); }) -
                               to.begin());
      to.insert(to.begin() + pos, node);
      renumber(to, pos);
      node->parent_ = newParent;
      // The whole subtree moves along, so the levels of all descendants shift too.
      setLevels(node, newParent ? newParent->level_ + 1 : 0);
    });
  } else if (sortChanged) {
    relayout([&] {
      auto& sib = siblingsOf(node->parent_);
      sortChildren(sib);
      renumber(sib);
    });
  }
  nodeChanged(node);
}

void TreeGridModel::resort() {
  // A level not yet put in order takes the order it would have had so far first: rows equal in
  // the new column keep it (the sort is stable). Without a sort column so far that order is
  // the rows' own, which it has already.
  if (sortField_ >= 0)
    for (auto& n : nodes_)
      if (!n->childrenOrdered_) {
        // childrenOrdered_ stays false, so orderChildren() still sorts by the new column when the
        // level is first needed.
        sortChildren(n->children_);
        renumber(n->children_);
      }
  refreshFieldMap();
  relayout([&] {
    // If the sort has been switched off, sortChildren() does nothing and rows stay as last sorted
    // until a rebuild.
    sortChildren(roots_);
    renumber(roots_);
    for (auto& n : nodes_) {
      if (!n->childrenOrdered_) continue;
      sortChildren(n->children_);
      renumber(n->children_);
    }
  });
}

void TreeGridModel::nodeChanged(const TreeNode* node) {
  // Without columns the last column would be -1, and there would be no valid range to report.
  if (!node || columnCount() == 0) return;
  emit dataChanged(indexOf(node, 0), indexOf(node, columnCount() - 1));
}

}  // namespace tq::treegrid

#pragma once
// Internal to the tree grid: the item model over the nodes, and the cell delegate.
#include <QAbstractItemModel>
#include <QHash>
#include <QStyledItemDelegate>
#include <functional>
#include <memory>
#include <vector>

#include "platform/treegrid/TreeGrid.h"

namespace tq::treegrid {

class TreeGridModel : public QAbstractItemModel {
  Q_OBJECT

 public:
  explicit TreeGridModel(TreeGrid* grid);

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  bool hasChildren(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;
  Qt::DropActions supportedDropActions() const override { return Qt::MoveAction | Qt::CopyAction; }
  Qt::DropActions supportedDragActions() const override { return Qt::MoveAction | Qt::CopyAction; }

  static QString mimeType() { return QStringLiteral("application/x-tq-treegrid-node"); }

  // Rebuilds every node from the data control's rows.
  void rebuild();
  void clear();
  // A row appended to the data control: a node under its parent (sorted in when sorting).
  void insertRow(int row);
  // Fields of a row changed: repaint, re-hang or re-sort as needed.
  void rowChanged(int row, const QStringList& fields);
  void resort();
  void nodeChanged(const TreeNode* node);
  // Column changes, around the change of the grid's column list.
  void beginAddColumns(int first, int last) { beginInsertColumns(QModelIndex(), first, last); }
  void endAddColumns() {
    refreshFieldMap();
    endInsertColumns();
  }
  void beginColumnsReset() { beginResetModel(); }
  void endColumnsReset() {
    refreshFieldMap();
    endResetModel();
  }
  void headerChanged(int column) { emit headerDataChanged(Qt::Horizontal, column, column); }

  const std::vector<TreeNode*>& roots() const { return roots_; }
  int nodeCount() const { return static_cast<int>(nodes_.size()); }
  TreeNode* nodeForRow(int row) const {
    return row >= 0 && row < static_cast<int>(nodes_.size()) ? nodes_[row].get() : nullptr;
  }
  // Puts a node's child rows in the sort order if they are not yet (a level first shown or
  // walked); orderPath does it for every level above a node, so its position is known.
  void orderChildren(const TreeNode* parent) const;
  void orderPath(const TreeNode* node) const;
  TreeNode* findNode(const QVariant& key) const;
  QModelIndex indexOf(const TreeNode* node, int column) const;
  QVariant cellValue(const TreeNode* node, int column) const;
  static QString keyText(const QVariant& v);
  static QString displayText(const QVariant& v);
  // Field index of a column in the data control's rows (-1 for none).
  int fieldOfColumn(int column) const;
  void refreshFieldMap();

 private:
  void sortChildren(std::vector<TreeNode*>& list) const;
  bool lessThan(const TreeNode* a, const TreeNode* b) const;
  static void renumber(std::vector<TreeNode*>& list, int from = 0);
  static void setLevels(TreeNode* node, int level);
  // Runs a change of the tree's shape, keeping the persistent indexes (expansion, focus).
  void relayout(const std::function<void()>& change);
  std::vector<TreeNode*>& siblingsOf(TreeNode* parent) { return parent ? parent->children_ : roots_; }

  TreeGrid* grid_;
  std::vector<std::unique_ptr<TreeNode>> nodes_;
  std::vector<TreeNode*> roots_;
  QHash<QString, TreeNode*> byKey_;
  std::vector<int> fieldOfColumn_;
  int keyField_ = -1;
  int parentField_ = -1;
  int sortField_ = -1;
  int sortColumn_ = -1;
  bool sortDescending_ = false;
};

class TreeGridDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit TreeGridDelegate(TreeGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;

 private:
  TreeGrid* grid_;
};

}  // namespace tq::treegrid

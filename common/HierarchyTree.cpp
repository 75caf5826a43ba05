/*
 * Supplies a hierarchy tree with its context menu, its search marks and its cell copy. The
 * functions keep no state of their own: they work on the tree they are given, and what Copy does
 * is left to the function the caller passes in.
 */
#include "common/HierarchyTree.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>

#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"

namespace tq {

QMenu* MakeHierarchyContextMenu(QWidget* owner, treegrid::TreeGrid* tree, std::function<void()> copy) {
  auto* menu = new QMenu(owner);
  menu->setObjectName("HierarchyContextMenu");
  auto add = [menu](const QString& caption, bool enabled) {
    QAction* a = menu->addAction(caption);
    a->setEnabled(enabled);
    return a;
  };
  add("Undo", false);
  menu->addSeparator();
  add("Cut", false);
  // The menu is the context object, so this connection ends with it; whatever copy captures must
  // stay valid until then.
  QObject::connect(add("Copy", true), &QAction::triggered, menu, [copy] { copy(); });
  add("Paste", false);
  add("Delete", false);
  menu->addSeparator();
  add("Select All", false);
  menu->addSeparator();
  // With the tree as context, Qt drops the connection when the tree is destroyed, and the captured
  // pointer is not used after that.
  QObject::connect(add("Expand All", true), &QAction::triggered, tree, [tree] { tree->fullExpand(); });
  QObject::connect(add("Collapse All", true), &QAction::triggered, tree, [tree] { tree->fullCollapse(); });
  return menu;
}

int MarkFoundNodes(treegrid::TreeGrid* tree, const QSet<qint64>& found) {
  if (found.isEmpty()) return 0;
  int marked = 0;
  for (treegrid::TreeNode* n : tree->allNodes()) {
    bool ok = false;
    const qint64 id = n->value("NodeID").toLongLong(&ok);
    // A NodeID that is not a number converts to 0, so without ok it would match a found id of 0.
    if (!ok || !found.contains(id)) continue;
    n->setSearchMark(true);
    if (n->parent()) n->makeVisible();
    ++marked;
  }
  if (treegrid::TreeNode* f = tree->focusedNode()) tree->makeVisible(f);
  return marked;
}

void CopyFocusedCell(treegrid::TreeGrid* tree, const QString& fallbackField) {
  QClipboard* clip = QApplication::clipboard();
  // Clearing comes before the focus test, so a copy without a focused node leaves the clipboard
  // empty instead of keeping old text.
  clip->clear();
  treegrid::TreeNode* n = tree->focusedNode();
  if (!n) return;
  treegrid::TreeColumn* c = tree->focusedColumn();
  clip->setText((c ? n->text(c->index()) : n->text(fallbackField)).trimmed());
}

}  // namespace tq

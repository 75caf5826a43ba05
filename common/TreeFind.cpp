/*
 * Searches and marks tree nodes by their NodeID and builds the patterns for a whole-word search.
 * MarkFoundNodes lets markBranch walk the chosen branches recursively, then uses FindBranchNode to
 * move the focus and repaints the view.
 */
#include "common/TreeFind.h"

#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"

namespace tq {

using treegrid::TreeGrid;
using treegrid::TreeNode;

QVariantList WholeWordPatterns(const QString& text) {
  // For "cat" the second pattern finds "big cat", while none of the four finds "category".
  return {"% " + text + " %", "% " + text, text + " %", text};
}

TreeNode* FindBranchNode(TreeNode* node, qint64 nodeId) {
  // An id of 0 stands for no node, so a focusId of 0 leaves the focus where it was.
  if (!node || nodeId == 0) return nullptr;
  bool ok = false;
  if (node->value(QStringLiteral("NodeID")).toLongLong(&ok) == nodeId && ok) return node;
  for (TreeNode* child : node->children())
    if (TreeNode* n = FindBranchNode(child, nodeId)) return n;
  return nullptr;
}

namespace {

void markBranch(TreeNode* node, const QSet<qint64>& hits, const FoundNodesMarking& how) {
  bool ok = false;
  const qint64 id = node->value(QStringLiteral("NodeID")).toLongLong(&ok);
  if (ok && hits.contains(id)) {
    node->setSearchMark(how.mark);
    if (node->parent()) node->makeVisible();
  } else if (how.clearOthers) {
    node->setSearchMark(false);
  }
  for (TreeNode* child : node->children()) markBranch(child, hits, how);
}

}  // namespace

void MarkFoundNodes(TreeGrid* tree, const QSet<qint64>& hits, const FoundNodesMarking& how, qint64 focusId) {
  if (!tree || tree->rootCount() == 0) return;
  if (how.firstRootOnly) {
    markBranch(tree->root(0), hits, how);
  } else {
    for (TreeNode* root : tree->roots()) markBranch(root, hits, how);
  }
  // The search starts at the first root even when all roots were marked, so an id in a later
  // branch does not move the focus.
  if (TreeNode* n = FindBranchNode(tree->root(0), focusId)) tree->setFocusedNode(n);
  tree->viewport()->update();
}

}  // namespace tq

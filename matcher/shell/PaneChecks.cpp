/*
 * Keeps the three-state ticks of a tree consistent and walks them for the ticked objects. A toggle
 * sets one node, pushes its new state down the branch and then recomputes the ancestors from their
 * children; the change in the count goes back to the caller, which keeps the total. The walks rely
 * on that consistency, since they skip an unticked node together with its whole branch. Code that
 * sets ticks in another way must leave the ancestors matching too.
 */
#include "matcher/shell/PaneChecks.h"

#include <functional>

#include "matcher/matching/MatchObjectList.h"
#include "matcher/panes/PaneControls.h"
#include "matcher/store/PaneBinding.h"
#include "matcher/store/PaneSlots.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"

namespace tq::matcher {

using treegrid::TreeGrid;
using treegrid::TreeNode;

void UncheckBranch(TreeNode* node) {
  if (!node) return;
  node->setStateIndex(kUnchecked);
  for (TreeNode* child : node->children()) UncheckBranch(child);
}

int ToggleNodeCheck(TreeNode* node) {
  if (!node) return 0;
  const bool trunk = node->text("NodeType") == QLatin1String("trunk");
  int change = 0;
  switch (node->stateIndex()) {
    case kChecked:
      node->setStateIndex(kUnchecked);
      if (trunk) change = -1;
      break;
    // A semi-ticked node counts nothing for itself, even as a trunk; its leaves that were still
    // unticked are counted by the downward pass.
    case kSemichecked:
      node->setStateIndex(kChecked);
      break;
    default:
      node->setStateIndex(kChecked);
      if (trunk) change = 1;
      break;
  }
  // The downward pass copies the node's current state, so the new state has to be set before this
  // call.
  if (node->hasChildren()) change += PropagateCheckState(node, kPropagateDown);
  if (node->parent()) change += PropagateCheckState(node, kPropagateUp);
  return change;
}

// Rows with children take the state but are not counted. With three leaves of which one is ticked,
// ticking the branch returns 2 and unticking it returns -1.
int SetBranchCheckState(TreeNode* node, int state) {
  if (!node) return 0;
  int change = 0;
  for (TreeNode* child : node->children()) {
    const int old = child->stateIndex();
    child->setStateIndex(state);
    if (!child->hasChildren() && old != state) change += state == kChecked ? 1 : -1;
    change += SetBranchCheckState(child, state);
  }
  return change;
}

int PropagateCheckState(TreeNode* node, int direction) {
  if (!node) return 0;
  if (direction == kPropagateDown) return SetBranchCheckState(node, node->stateIndex());
  for (TreeNode* parent = node->parent(); parent; parent = parent->parent()) {
    bool anyChecked = false, anyUnchecked = false, anySemi = false;
    for (TreeNode* child : parent->children()) {
      switch (child->stateIndex()) {
        case kChecked: anyChecked = true; break;
        case kUnchecked: anyUnchecked = true; break;
        case kSemichecked: anySemi = true; break;
        default: break;
      }
      if (anySemi || (anyChecked && anyUnchecked)) break;
    }
    if (anySemi || (anyChecked && anyUnchecked)) {
      // The ancestors of a semi-ticked node are semi-ticked already, so nothing further up can
      // change and the climb ends.
      if (parent->stateIndex() == kSemichecked) break;
      parent->setStateIndex(kSemichecked);
    } else if (anyChecked) {
      parent->setStateIndex(kChecked);
    } else if (anyUnchecked) {
      parent->setStateIndex(kUnchecked);
    } else {
      break;
    }
  }
  return 0;
}

namespace {

// The ticked objects below a node, in tree order: ticked rows without children that are not
// the root.
void walkChecked(TreeNode* node, const std::function<void(TreeNode*)>& take) {
  if (!node) return;
  switch (node->stateIndex()) {
    case kSemichecked:
      for (TreeNode* child : node->children()) walkChecked(child, take);
      break;
    case kChecked:
      // A ticked node with children stands for its leaves and is not taken itself.
      if (node->hasChildren()) {
        for (TreeNode* child : node->children()) walkChecked(child, take);
      } else if (node->value("ParentNodeID").toLongLong() != 0) {
        take(node);
      }
      break;
    default:
      break;
  }
}

TreeNode* checkedRoot(int tabKey) {
  const store::PaneSlot& pane = store::PaneSlots(tabKey);
  if (!pane.IsList || !pane.DBOpen) return nullptr;
  TreeGrid* tree = panes::PaneTree(tabKey);
  // A pane whose table holds no rows has no root to start from.
  if (!tree || tree->rootCount() == 0) return nullptr;
  return tree->root(0);
}

}  // namespace

void CollectCheckedObjects(int tabKey) {
  if (TreeNode* root = checkedRoot(tabKey)) CollectCheckedNodes(tabKey, root);
}

// Starts from the node as given. The tests for an open list pane sit in checkedRoot, so a direct
// caller has to make them itself.
void CollectCheckedNodes(int tabKey, TreeNode* node) {
  walkChecked(node, [tabKey](TreeNode* n) {
    matching::AddMatchObject(tabKey, static_cast<qint32>(n->value("NodeID").toLongLong()), n->text("Title"));
  });
}

QList<qint64> CheckedObjectIds(int tabKey) {
  QList<qint64> ids;
  if (TreeNode* root = checkedRoot(tabKey))
    walkChecked(root, [&ids](TreeNode* n) { ids.append(n->value("NodeID").toLongLong()); });
  return ids;
}

}  // namespace tq::matcher

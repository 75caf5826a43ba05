#pragma once
// The three-state ticks of the list panes (System, User, Web): toggling a node with its branch
// and ancestors, the change in the number of ticked objects that the pane's count follows, and
// the walk that turns the ticked objects of a pane into entries of the match-object list.
#include <QList>
#include <QtGlobal>

namespace tq::treegrid {
class TreeNode;
}

namespace tq::matcher {

// The tick of a node, held in its state image index.
enum CheckState : int { kUnchecked = 0, kChecked = 1, kSemichecked = 2 };

// Directions of PropagateCheckState.
inline constexpr int kPropagateUp = 0;
inline constexpr int kPropagateDown = 1;

// The node and its whole branch become unticked.
void UncheckBranch(tq::treegrid::TreeNode* node);
// Unticked and semi-ticked nodes become ticked, ticked ones unticked; the branch follows and the
// ancestors are recomputed. Returns the change in the number of ticked objects (trunk rows and
// rows without children). Nothing happens for no node (0).
int ToggleNodeCheck(tq::treegrid::TreeNode* node);
// Down: the branch takes the node's state (the change in ticked leaves). Up: the ancestors are
// recomputed from their children (always 0).
int PropagateCheckState(tq::treegrid::TreeNode* node, int direction);
// Every descendant gets the state; returns the change in ticked nodes without children.
int SetBranchCheckState(tq::treegrid::TreeNode* node, int state);

// Appends the ticked objects of a list pane whose knowledge base or list is open to the
// match-object list, in tree order. Any other pane, and a pane without rows, adds nothing.
void CollectCheckedObjects(int tabKey);
void CollectCheckedNodes(int tabKey, tq::treegrid::TreeNode* node);
// The same objects' NodeIDs in a list of the caller's own, leaving the match-object list alone.
QList<qint64> CheckedObjectIds(int tabKey);

}  // namespace tq::matcher

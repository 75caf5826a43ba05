#pragma once
// Look-ups on the nodes of the data-bound trees (the index list and the details tree), the
// expanded nodes kept across a re-bind of the details tree, and a wait that keeps the window
// alive. Cells are read by field name, so the same look-ups serve both trees.
//
// Node pointers die with every re-bind or refresh of a tree: callers keep NodeIDs across one and
// look the node up again with FindNodeByID.
#include <QString>

#include "platform/treegrid/TreeGrid.h"

namespace tq::editor {

// The node itself when its NodeType, Attribute and NodeValue cells equal the three texts (exact
// comparison); otherwise, with deep set, the first matching descendant, depth first; else none.
treegrid::TreeNode* FindMatchingNode(treegrid::TreeNode* node, const QString& nodeType, const QString& attribute,
                                     const QString& nodeValue, bool deep);
// The first direct child that matches; grandchildren are not searched.
treegrid::TreeNode* FindChildNode(treegrid::TreeNode* node, const QString& nodeType, const QString& attribute,
                                  const QString& nodeValue);
// The node or its first descendant (depth first) whose NodeID cell, read as a number, is nodeId;
// none for nodeId 0.
treegrid::TreeNode* FindNodeByID(treegrid::TreeNode* node, qint64 nodeId);
// The NodeID of the trunk node at or above the node; 0 at or under the root row, or without one.
qint64 GetTrunkNodeID(treegrid::TreeNode* node);

// Adds the node's NodeID (the cell of that column) and those of its expanded descendants to the
// expanded set when the node is expanded; a collapsed node adds nothing, nor does anything below.
void CollectExpandedNodeIDs(treegrid::TreeNode* node, int nodeIdColumn);
// Whether the details tree's node of this NodeID was expanded when the last refresh began;
// false before the first refresh of the open object.
bool IsExpandedNodeID(qint64 nodeId);

// Waits the given seconds on a monotonic clock, handling window events meanwhile.
void Pause(float seconds);

}  // namespace tq::editor

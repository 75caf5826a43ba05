#pragma once
// What the two programs' find dialogs share: the patterns of a whole-word search and the walk
// that marks the found nodes of a tree, opens their branches and focuses one of them.
#include <QSet>
#include <QVariant>
#include <QVariantList>

namespace tq::treegrid {
class TreeGrid;
class TreeNode;
}  // namespace tq::treegrid

namespace tq {

// LIKE patterns of a whole-word search for text: between blanks, at the end, at the start, and a
// field that is the text alone.
QVariantList WholeWordPatterns(const QString& text);
// The node of that NodeID in the branch under node (depth first, each node before its children).
treegrid::TreeNode* FindBranchNode(treegrid::TreeNode* node, qint64 nodeId);

struct FoundNodesMarking {
  QVariant mark = true;        // the search mark a found node gets
  bool clearOthers = false;    // every other node's mark becomes false
  bool firstRootOnly = false;  // only the branch of the first top-level node is walked
};
// Marks the nodes whose NodeID is among hits and makes each visible (its ancestors opened), then
// focuses the node of focusId found from the first top-level node, when there is one.
void MarkFoundNodes(treegrid::TreeGrid* tree, const QSet<qint64>& hits, const FoundNodesMarking& how, qint64 focusId);

}  // namespace tq

/*
 * Searches the node hierarchy of a data-bound tree and remembers which nodes stood open. The text
 * searches share one comparison, FindMatchingNode, which FindChildNode runs on each direct child
 * with the descent switched off. The expanded set lives in the shared state from Program():
 * CollectExpandedNodeIDs fills it while the old nodes still exist, and IsExpandedNodeID answers
 * from it afterwards.
 */
#include "editor/shell/DetailsTree.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <vector>

#include "editor/shell/EditorState.h"
#include "platform/treegrid/DataControl.h"

namespace tq::editor {

using treegrid::TreeNode;

namespace {

qint64 nodeIdOf(const TreeNode* node) { return node->value("NodeID").toLongLong(); }

}  // namespace

TreeNode* FindMatchingNode(TreeNode* node, const QString& nodeType, const QString& attribute, const QString& nodeValue,
                           bool deep) {
  if (!node) return nullptr;
  if (node->text("NodeType") == nodeType && node->text("Attribute") == attribute && node->text("NodeValue") == nodeValue)
    return node;
  if (!deep) return nullptr;
  for (TreeNode* c : node->children())
    if (TreeNode* hit = FindMatchingNode(c, nodeType, attribute, nodeValue, true)) return hit;
  return nullptr;
}

TreeNode* FindChildNode(TreeNode* node, const QString& nodeType, const QString& attribute, const QString& nodeValue) {
  if (!node) return nullptr;
  for (TreeNode* c : node->children())
    if (TreeNode* hit = FindMatchingNode(c, nodeType, attribute, nodeValue, false)) return hit;
  return nullptr;
}

TreeNode* FindNodeByID(TreeNode* node, qint64 nodeId) {
  // A NodeID cell that holds no number converts to 0, so a search for 0 would hit such a node.
  if (!node || nodeId == 0) return nullptr;
  // Depth first without recursion: a deep object cannot exhaust the stack.
  std::vector<TreeNode*> pending{node};
  while (!pending.empty()) {
    TreeNode* n = pending.back();
    pending.pop_back();
    if (nodeIdOf(n) == nodeId) return n;
    const auto& children = n->children();
    // Pushed last to first, because the back is popped next: for children A and B, A and
    // everything below it are visited before B.
    for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(*it);
  }
  return nullptr;
}

qint64 GetTrunkNodeID(TreeNode* node) {
  for (TreeNode* n = node; n; n = n->parent()) {
    const QString type = n->text("NodeType");
    if (type == QLatin1String("root")) return 0;
    if (type == QLatin1String("trunk")) return nodeIdOf(n);
  }
  return 0;
}

void CollectExpandedNodeIDs(TreeNode* node, int nodeIdColumn) {
  if (!node || !node->isExpanded()) return;
  EditorState& s = Program();
  if (!s.ExpandedNodeIDs) s.ExpandedNodeIDs.emplace();
  // The key is the cell's text, and IsExpandedNodeID looks up the plain decimal form, so node 42
  // must be stored as "42".
  s.ExpandedNodeIDs->insert(node->text(nodeIdColumn));
  for (TreeNode* c : node->children()) CollectExpandedNodeIDs(c, nodeIdColumn);
}

bool IsExpandedNodeID(qint64 nodeId) {
  const EditorState& s = Program();
  return s.ExpandedNodeIDs && s.ExpandedNodeIDs->contains(QString::number(nodeId));
}

void Pause(float seconds) {
  // A monotonic clock: a wait over midnight or a change of the system time still ends on time.
  QElapsedTimer clock;
  clock.start();
  const qint64 wait = static_cast<qint64>(static_cast<double>(seconds) * 1000.0);
  // Handlers run in here may rebuild a tree, so look nodes up again after the wait. Zero or
  // negative seconds return without handling events.
  while (clock.elapsed() < wait) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
}

}  // namespace tq::editor

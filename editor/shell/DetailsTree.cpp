#include "editor/shell/DetailsTree.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QThread>
#include <vector>

#include "editor/shell/EditorState.h"
#include "editor/shell/FormMain.h"
#include "editor/store/CheckPoint.h"
#include "kb/KnowledgeBase.h"
#include "platform/ui/Dialogs.h"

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
  if (!node || nodeId == 0) return nullptr;
  // Depth first without recursion: a deep object cannot exhaust the stack.
  std::vector<TreeNode*> pending{node};
  while (!pending.empty()) {
    TreeNode* n = pending.back();
    pending.pop_back();
    if (nodeIdOf(n) == nodeId) return n;
    const auto& children = n->children();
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
  while (clock.elapsed() < wait) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
}

void FormMain::RefreshDetailsTree(TreeNode*& dxFocusNode) {
  EditorState& s = Program();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ShowStatus("Refreshing...");
  const bool updates = updatesEnabled();
  setUpdatesEnabled(false);
  treegrid::TreeColumn* idColumn = single_->columnByFieldName("NodeID");
  if (idColumn && single_->dataControl() && single_->rootCount() > 0) {
    const TreeNode* top = single_->topVisibleNode();
    const qint64 topId = top ? nodeIdOf(top) : 0;
    const qint64 focusId = dxFocusNode ? nodeIdOf(dxFocusNode) : 0;
    dxFocusNode = nullptr;
    s.ExpandedNodeIDs.emplace();
    CollectExpandedNodeIDs(single_->root(0), idColumn->index());
    unbindDetails();
    s.ClipboardNodeID = -1;
    if (bindDetails() && single_->rootCount() > 0) {
      // What the drawing of each node does when it first shows: expanded again by NodeID, parents
      // before their children.
      for (TreeNode* n : single_->allNodes())
        if (IsExpandedNodeID(nodeIdOf(n)) && n->isShown()) n->setExpanded(true);
      TreeNode* first = single_->root(0);
      if (TreeNode* t = FindNodeByID(first, topId)) single_->setTopVisibleNode(t);
      if (focusId != 0) dxFocusNode = FindNodeByID(first, focusId);
      single_->setFocusedNode(dxFocusNode ? dxFocusNode : first);
    }
  } else {
    dxFocusNode = nullptr;
  }
  setUpdatesEnabled(updates);
  ShowStatus("Ready.");
  QApplication::restoreOverrideCursor();
}

void FormMain::showUnreadableObject() {
  const EditorState& s = Program();
  const qint64 id = kb::GetTableNodeID(s.CurrentNodeTable);
  const TreeNode* row = id > 0 ? trunks_->findNode(id) : nullptr;
  const QString title = row ? row->text("Title") : s.CurrentNodeTable;
  bool tableThere = true;
  try {
    tableThere = kb_.tableExists(s.CurrentNodeTable);
  } catch (const db::DbError&) {
  }
  // The reason in words; the statement that failed is nobody's business here.
  ui::MsgBox("The " + s.Kind().KindWord + " \"" + title + "\" cannot be read from the knowledge base\r\n" +
                 QDir::toNativeSeparators(QFileInfo(s.KBDatabasePath).absoluteFilePath()) + "\r\n" +
                 (tableThere ? QStringLiteral("The part of the file that holds it is damaged.")
                             : QStringLiteral("Its table is missing from the file.")),
             ui::Buttons::OK, ui::Icon::Critical, s.Kind().KindWord + " Cannot Be Read");
}

}  // namespace tq::editor

#pragma once
// Copy and paste of node subtrees, the move of an attribute by drag and drop, and the deletion of
// nodes and objects, on the details tree of the open object. Each write is one transaction on the
// knowledge-base connection, with the referring markers and the inherited rows and counts brought
// in line inside it; a refusal writes nothing. The window answers through OperationsHost.
#include <QString>
#include <functional>

#include "kb/Frequency.h"
#include "platform/db/Database.h"

namespace tq::treegrid {
class TreeGrid;
class TreeNode;
}  // namespace tq::treegrid

namespace tq::editor {

class OperationsHost {
 public:
  virtual ~OperationsHost() = default;
  virtual void SetCommitNeeded() = 0;
  // The details tree re-read (clipboard emptied), focusing that NodeID (0: the first node).
  virtual void RefreshDetailsTree(qint64 focusNodeId) = 0;
  // The details tree re-read after a paste or a move, keeping the clipboard.
  virtual void ReReadDetailsTree(qint64 focusNodeId) = 0;
  // The three paste commands, after the copied node went away.
  virtual void DisablePasteCommands() = 0;
  // The index-list entry opened after the focused object is deleted: the next one, else the
  // previous one; 0 for none. Asked before anything is deleted.
  virtual qint64 NeighbourOfOpenObject() = 0;
  // The object is gone: pending state cleared, the index list re-read and the neighbour opened.
  virtual void ObjectDeleted(qint64 neighbourId) = 0;
  // Screen updates and the window's input while an operation runs.
  virtual void SetBusy(bool busy) = 0;
};

struct OperationsContext {
  db::Connection* kb = nullptr;
  treegrid::TreeGrid* details = nullptr;
  QString nodeTable;     // CurrentNodeTable
  QString indexTable;    // KBIndexTable
  QString ontologyPath;  // OntologyDBPath
  kb::ObjectKind kind = kb::ObjectKind::Instance;
  QString kindWord;      // "Instance" or "Model"
  qint64* clipboard = nullptr;  // ClipboardNodeID
  OperationsHost* host = nullptr;
  // The time written into new and changed rows ("yyyy-MM-dd HH:mm:ss"); empty: now.
  std::function<QString()> clock;
};

// True when the ontology lists the source's attribute for the entity the target stands for (its
// attribute or its value), unless the attribute refers to existing entities. Throws db::DbError
// when the ontology cannot be read.
bool IsAttributeAllowedAt(const QString& ontologyPath, treegrid::TreeNode* source, treegrid::TreeNode* target);

// The NodeIDs of a node and its descendants in pre-order, joined by ", ".
QString GetBranchNodeIDList(treegrid::TreeNode* node);
bool BranchHasReferringNode(treegrid::TreeNode* node);
// The node's NodeID, then its ancestors', joined by ", ".
QString GetAncestorNodeIDList(treegrid::TreeNode* node);

// Copy Node: the focused node into the clipboard.
void CopyNode(const OperationsContext& c);
// Paste Node under the focused node. Returns true when rows were written.
bool PasteNode(const OperationsContext& c);
// The drop of a dragged node onto a target: the checks, then the move through the tree's
// moveNode inside one transaction. True when the move was made (the tree shows it).
bool MoveDraggedNode(const OperationsContext& c, treegrid::TreeNode* source, treegrid::TreeNode* target);
// Delete Attribute on the focused node: the question or refusal of its kind, then the deletion.
// True when something was deleted.
bool DeleteFocusedNode(const OperationsContext& c);

// The rows of a node's subtree in the open object and, for every referring pair met, the inverse
// node with its own subtree; inherited rows below go with their count rows; the markers of the
// nodes left without a referring child are cleared; the inherited rows brought in line. Runs in
// the caller's transaction. Returns the number of node rows deleted.
int DeleteNodeBranch(db::Connection& kb, const QString& nodeTable, kb::ObjectKind kind, const QString& ontologyPath,
                     qint64 nodeId, const QString& now);
// An object: its index row, node table, count table and both backups, in one transaction.
void DeleteTrunk(db::Connection& kb, const QString& indexTable, qint64 nodeId);

}  // namespace tq::editor

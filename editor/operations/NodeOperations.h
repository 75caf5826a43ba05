#pragma once
// Copy and paste of node subtrees, the move of an attribute by drag and drop, and the deletion of
// nodes and objects, in the node table of the open object. Each write is one transaction on the
// knowledge-base connection, with the referring markers and the inherited rows and counts brought
// in line inside it; a refusal writes nothing. The rows are read from the table, never from a
// window; the window answers, shows the boxes and re-reads its tree through OperationsHost.
#include <QString>
#include <functional>

#include "kb/Frequency.h"
#include "kb/NodeTree.h"
#include "platform/db/Database.h"

namespace tq::editor {

class OperationsHost {
 public:
  enum class BoxIcon { Information, Critical };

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
  // A box with an OK button.
  virtual void Tell(const QString& text, BoxIcon icon, const QString& title) = 0;
  // A Yes/No question with the exclamation icon; true for Yes.
  virtual bool Confirm(const QString& text, const QString& title) = 0;
  virtual void ShowStatus(const QString& text) = 0;
};

struct OperationsContext {
  db::Connection* kb = nullptr;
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

// The rows of the object's node table, children of a node in the order the details tree shows
// them (by KBElement, whatever the case, then by NodeID).
kb::NodeTree ReadObjectTree(db::Connection& kb, const QString& nodeTable);

// True when the ontology lists the source's attribute for the entity the target stands for (its
// attribute or its value), unless the attribute refers to existing entities. Throws db::DbError
// when the ontology cannot be read.
bool IsAttributeAllowedAt(const QString& ontologyPath, const kb::NodeRow& source, const kb::NodeRow& target);

// The NodeIDs of a row and its descendants in pre-order, joined by ", ".
QString GetBranchNodeIDList(const kb::NodeTree& tree, int row);
bool BranchHasReferringNode(const kb::NodeTree& tree, int row);
// The row's NodeID, then its ancestors', joined by ", ".
QString GetAncestorNodeIDList(const kb::NodeTree& tree, int row);

// Copy Node: the focused node (its NodeID; 0 for none) into the clipboard.
void CopyNode(const OperationsContext& c, qint64 focusedNodeId);
// Paste Node under the focused node. Returns true when rows were written.
bool PasteNode(const OperationsContext& c, qint64 focusedNodeId);
// The drop of a dragged node onto a target: the checks, then the new parent written inside one
// transaction. True when the move was made.
bool MoveDraggedNode(const OperationsContext& c, qint64 sourceNodeId, qint64 targetNodeId);
// Delete Attribute on the focused node: the question or refusal of its kind, then the deletion.
// True when something was deleted.
bool DeleteFocusedNode(const OperationsContext& c, qint64 focusedNodeId);

// The rows of a node's subtree in the open object and, for every referring pair met, the inverse
// node with its own subtree; inherited rows below go with their count rows; the markers of the
// nodes left without a referring child are cleared; the inherited rows brought in line. Runs in
// the caller's transaction. Returns the number of node rows deleted.
int DeleteNodeBranch(db::Connection& kb, const QString& nodeTable, kb::ObjectKind kind, const QString& ontologyPath,
                     qint64 nodeId, const QString& now);
// An object: its index row, node table, count table and both backups, in one transaction.
void DeleteTrunk(db::Connection& kb, const QString& indexTable, qint64 nodeId);

}  // namespace tq::editor

#pragma once
// What the editor's dialogs and command objects ask of the main window. The main window
// implements both; a dialog never sees the window's own class.
#include <QHash>
#include <QString>

#include "editor/shell/EditorSettings.h"

class QWidget;

namespace tq::db {
class Connection;
}

namespace tq::treegrid {
class DataControl;
class TreeGrid;
class TreeNode;
}  // namespace tq::treegrid

namespace tq::editor {

class CommandTable;

// The dialogs' side: the connection, the details tree and what a dialog hands back.
class EditorWindow {
 public:
  virtual ~EditorWindow() = default;
  // The parent of the dialogs.
  virtual QWidget* windowWidget() = 0;
  // The one connection to the knowledge base that both trees and every routine share.
  virtual db::Connection& connection() = 0;
  virtual treegrid::TreeGrid* dxTreeList_Single() const = 0;
  // Re-reads the details tree, keeping expanded nodes, the top row and the focus by NodeID;
  // dxFocusNode (the node to focus, may be none) is replaced by its new node, none when gone.
  virtual void RefreshDetailsTree(treegrid::TreeNode*& dxFocusNode) = 0;
  virtual void SetCommitNeeded() = 0;
  // The object CreateTrunk just made: the index list re-read with it focused, and opened
  // directly while CreatingTrunk is set.
  virtual void OpenCreatedObject(qint64 nodeId) = 0;
  // The text of the one-line editor for the focused cell of a tree (0: index list, 1: details).
  virtual void EditBoxCompleted(int dxTreeID, const QString& strNewString) = 0;
  // The reference chosen for the focused node.
  virtual void EditReferenceCompleted(const QString& strNewGUID, const QString& strNewRefSummary) = 0;
  virtual bool columnFlag(ColumnFlag flag) const = 0;
  // The column chooser's Apply of one entry: the flag, then the column of its tree.
  virtual void setColumnShown(ColumnFlag flag, bool on, bool detailsTree, const QString& field) = 0;
};

// The command objects' side: the other trees, the open object and the command items.
class EditorCommandsWindow : public EditorWindow {
 public:
  virtual treegrid::TreeGrid* dxTreeList_Trunks() const = 0;
  virtual treegrid::TreeGrid* dxTreeList_Print() const = 0;
  virtual treegrid::DataControl* ADOConnectionPrint() const = 0;
  // The icon of each attribute: its position in the details tree's images.
  virtual const QHash<QString, int>& attributeImageKeys() const = 0;
  // The commands' items and their enabling.
  virtual CommandTable& commands() = 0;
  // Re-reads the index list, keeping the top row and the focus (that node, else the focused one).
  virtual void RefreshTrunks(treegrid::TreeNode* dxFocusNode) = 0;
  virtual void OpenTrunk(qint64 nodeId) = 0;
  virtual void ClearCommitNeeded() = 0;
};

}  // namespace tq::editor

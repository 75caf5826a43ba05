#pragma once
// The commands of the details tree and of the open object: what the focused node allows, copy,
// paste, move and delete, refresh, expand and collapse, the search marks and Find, printing, the
// web page, the workbook, the directed graph and the help contents; and how its cells are drawn.
#include "editor/shell/EditorWindow.h"
#include <QDateTime>
#include <QObject>
#include <QSize>
#include <functional>

#include "editor/operations/NodeOperations.h"

namespace tq::treegrid {
class TreeGrid;
class TreeNode;
}  // namespace tq::treegrid

namespace tq::editor {


// The commands that follow the focused node, each a toolbar key (or none) and its two menu items.
struct NodeCommandAvailability {
  bool Add = false, Delete = false, Copy = false, Paste = false, Graph = false, KBElementEditable = false;
};
NodeCommandAvailability CommandsForNodeType(const QString& nodeType, bool clipboardHoldsNode);

// Where the editors write what the user sees: the install folder's own folder (HTML, SVG) when it
// can be written, else the user's data folder.
QString EditorOutputFolder(const QString& sub);

class DetailsCommands final : public QObject, public OperationsHost {
  Q_OBJECT

 public:
  explicit DetailsCommands(EditorCommandsWindow& main);

  OperationsContext context();
  void UpdateCommandsForNode(treegrid::TreeNode* previous, treegrid::TreeNode* node);

  void CopyNodeCmd();
  void PasteNodeCmd();
  void DeleteCmd();
  bool MoveDragged(treegrid::TreeNode* dragged, treegrid::TreeNode* target);
  void FullExpandDetails();
  void FullCollapseDetails();
  void ExpandCurrentNode(bool expand);
  void ResetSearchMarks();
  void Find();
  void HelpContents();
  void PrintDetails();
  void PrintViaWebBrowser();
  void PrintViaExcel();
  void DirectedGraph();

  // The paths the last outputs wrote (empty when nothing was written).
  QString lastWebPage() const { return lastWebPage_; }
  QString lastWorkbook() const { return lastWorkbook_; }
  QString lastGraph() const { return lastGraph_; }

  // Tests: the clock of the outputs, the screen the graph is sized to, and the name dot writes
  // for the user (replaced by the contact info).
  static void setClock(std::function<QDateTime()> clock);
  static void setGraphScreen(QSize screen);
  static void setGraphUserName(const QString& name);

  // OperationsHost
  void SetCommitNeeded() override;
  void RefreshDetailsTree(qint64 focusNodeId) override;
  void ReReadDetailsTree(qint64 focusNodeId) override;
  void DisablePasteCommands() override;
  qint64 NeighbourOfOpenObject() override;
  void ObjectDeleted(qint64 neighbourId) override;
  void SetBusy(bool busy) override;
  void Tell(const QString& text, BoxIcon icon, const QString& title) override;
  bool Confirm(const QString& text, const QString& title) override;
  void ShowStatus(const QString& text) override;

 private:
  QString objectTitle() const;
  qint64 focusedNodeId() const;
  // The only writer of the node commands' states (When::NodeAdd ... NodeGraph): by the type of
  // the focused node, all off without one.
  void applyNodeRules(treegrid::TreeNode* node);

  EditorCommandsWindow& main_;
  int busyDepth_ = 0;
  int excelCounter_ = 0;
  QString lastWebPage_, lastWorkbook_, lastGraph_;
};

}  // namespace tq::editor

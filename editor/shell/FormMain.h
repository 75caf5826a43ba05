#pragma once
// Form_Main: the editor's one main window. The index list of the knowledge base's objects and
// the details tree of the open one, side by side; the checkpoint of the open object; the
// identity prompt; the settings and the exit notice at unload. Both data controls and every
// routine share one connection to the knowledge base.
#include <QAction>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <memory>
#include <vector>

#include "common/WinMsgListener.h"
#include "editor/shell/CommandTable.h"
#include "editor/shell/EditorSettings.h"
#include "editor/shell/EditorWindow.h"
#include "editor/shell/StatusPanels.h"
#include "platform/db/Database.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/Dialogs.h"

namespace tq::ipc {
class InstanceLock;
}
namespace tq::db {
class FileClaim;
}

namespace tq::editor {

class CheckPointError;
class EditorAboutHost;
class DetailsCommands;

class FormMain final : public QMainWindow, public CopyDataHost, public EditorCommandsWindow {
  Q_OBJECT

 public:
  FormMain();
  ~FormMain() override;

  // Form Load: false when the start was refused ("Missing File"); the window is then unloaded.
  bool Load();
  // Keeps one of the program's locks for the life of the window.
  void keepInstanceLock(std::unique_ptr<ipc::InstanceLock> lock);
  // Keeps the claim on the knowledge base until the window's connections to it are closed.
  void keepFileClaim(std::unique_ptr<db::FileClaim> claim);

  // EditorWindow
  QWidget* windowWidget() override { return this; }
  db::Connection& connection() override { return kb_; }
  treegrid::TreeGrid* dxTreeList_Single() const override { return single_; }
  void RefreshDetailsTree(treegrid::TreeNode*& dxFocusNode) override;
  void SetCommitNeeded() override;
  void EditBoxCompleted(int dxTreeID, const QString& strNewString) override;
  void EditReferenceCompleted(const QString& strNewGUID, const QString& strNewRefSummary) override;
  bool columnFlag(ColumnFlag flag) const override { return flags_[static_cast<int>(flag)]; }
  void setColumnShown(ColumnFlag flag, bool on, bool detailsTree, const QString& field) override;

  // EditorCommandsWindow
  treegrid::TreeGrid* dxTreeList_Trunks() const override { return trunks_; }
  treegrid::TreeGrid* dxTreeList_Print() const override { return print_; }
  const QHash<QString, int>& attributeImageKeys() const override { return attImageKeys_; }
  CommandTable& commands() override { return commands_; }
  void RefreshTrunks(treegrid::TreeNode* dxFocusNode) override;
  void OpenTrunk(qint64 nodeId) override;

  // What the tests and the program's start drive directly.
  QAction* toolbarButton(const QString& key) const;
  QAction* menuItem(const QString& name) const;
  void BuildInheritance(treegrid::TreeNode* dxTrunkNode, db::Connection& cnnKB);
  void UpdateCheckPoint();
  void RollBackToCheckPoint();
  treegrid::DataControl* ADOConnectionTrunks() const { return trunksData_; }
  treegrid::DataControl* ADOConnectionSingle() const { return singleData_; }
  DetailsCommands* detailsCommands() const { return detailsCommands_; }
  QToolBar* Toolbar() const { return toolbar_; }
  QMenu* ContextMenu_Details() const { return contextDetails_; }
  StatusBarPanel* statusPanel(const QString& key) const;
  void MenuItem_New_Click();
  void MenuItem_Exit_Click();
  void MenuItem_SessionInfo_Click();
  void MenuItem_Columns_Click();
  void StatusBar_PanelDblClick(const QString& key);
  // A message about an object names it (name): too long for the bar, the name is cut first.
  void ShowStatus(const QString& text, const QString& name = {});
  // The identity prompt of an activation (deferred by the window's activation).
  void Form_Activate();
  // The close command: dialogs unloaded, the exit timer started.
  void ApplyWindowCommand(int command);
  // "Edit Mode" and "Search Mode".
  void setEditMode(bool on);
  bool EditModeOn() const { return editModeOn_; }
  // The screen point of the last mouse press in either tree.
  QPoint LastMouseDownPos;
  // The least frame size the listener keeps (frame plus 5000 x 2500 twips of client area).
  QSize leastFrameSize() const;
  // Where the window's frame was put when it opened (pixels).
  QRect openingPlace() const { return openingPlace_; }

  // CopyDataHost
  quint32 copyDataReceived(const QByteArray& received) override;

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // EditorWindow
  void OpenCreatedObject(qint64 nodeId) override;
  // EditorCommandsWindow
  treegrid::DataControl* ADOConnectionPrint() const override { return printData_; }
  void ClearCommitNeeded() override;

  void setColumnFlag(ColumnFlag flag, bool on) { flags_[static_cast<int>(flag)] = on; }
  void MenuItem_References_Click();
  // The RefSummary cell's edit: the reference list editor in select mode.
  void EditReferenceCell();
  // OK on "Changes Pending": the checkpoint goes and the changes count as committed. False, after
  // the box that says why, when the file refused: the changes stay pending with their checkpoint
  // (in the file, when leaving, which the box then says).
  bool DropCheckPointCmd(bool leaving);
  void MenuItem_About_Click();
  void ShowSessionDialog(int defaultFocusedControl, bool flash);
  void ShowSessionInfo();
  void ToggleEditSearchMode();
  void toggleWordWrap(bool detailsTree);
  // The text of the "Changes Pending" question for the open object.
  QString changesPendingText() const;
  // The open object's name as its top row shows it.
  QString openObjectTitle() const;
  // The width the status bar needs to show every panel but the status text whole.
  int leastStatusWidth() const;
  // The client width that shows the toolbar's buttons, the menus, the status bar and the details
  // tree's shown columns whole beside the index list at its width.
  int openingWidth() const;
  // What the margins of MainFrame and the splitter's handle take of the width beside the two trees.
  int openingMargins() const;
  // Puts the frame where the window opens once the window manager has framed it.
  void placeOpeningFrame();
  // True after Form Unload ran (the settings written, the notice sent).
  bool unloaded() const { return unloaded_; }
  void readTrunks(const std::function<void()>& read);
  void buildControls();
  void buildDataControls();
  void buildStatusBar();
  void buildTimers();
  void connectTrees();
  // The commands, each declared once, and where their items go.
  std::vector<EditorCommand> commandDeclarations();
  static const CommandLayout& commandLayout();
  void buildCommands();
  void showGrid(bool on);
  // The strip that the toolbar's » opens with the buttons the window is too narrow for, closed.
  void closeToolbarStrip();
  void FormSetUp();
  void LoadAttributeIcons();
  void SetupIndexListColumns();
  void SetupDetailsColumns();
  // False, after a box naming the object, when its rows cannot be read.
  bool bindDetails();
  void showUnreadableObject(const db::DbError& error);
  void unbindDetails();
  void dxTreeList_Trunks_FocusedChanged(treegrid::TreeNode* node);
  void returnToNode();
  void detailsValuesChanged(int row, const QStringList& fields);
  bool startEdit(int treeId, treegrid::TreeNode* node, treegrid::TreeColumn* column);
  // A box about what the window shows comes over the window: one asked for while the window loads
  // (about the first object) waits until the window is on the screen with that object.
  void tellOverWindow(const QString& text, ui::Icon icon, const QString& title);
  void tellWaitingBoxes();
  // The identity prompt of an activation, once the activation is over.
  void queueActivationPrompt();
  // The box of a checkpoint routine that failed: what failed, for which object in which file, what
  // became of the object (outcome; by default that nothing was changed), and why.
  void showCheckPointError(const QString& operation, const CheckPointError& error, const QString& outcome = {});
  // The open object's name as the index list shows it (its table's name without a row there).
  QString indexTitleOfOpenObject() const;
  // Tells the user that the file refused the last edit of a cell of the tree (its data control's
  // last write) and shows the tree as the file holds it.
  void reportRefusedEdit(treegrid::TreeGrid* tree);
  void setDetailsCommandsEnabled(bool on);
  bool QueryUnload();
  void FormUnload();
  void exitTimerTick();
  void toggleShowInherited();
  void refreshCommand() {
    treegrid::TreeNode* focus = single_->focusedNode();
    RefreshDetailsTree(focus);
  }
  // What a box says when the open object is not read again.
  QString notReadAgainText() const;
  // What a box says when the object of nodeId (-1: the open one) is not opened.
  QString notOpenedText(qint64 nodeId) const;

  db::Connection kb_;
  treegrid::DataControl* trunksData_ = nullptr;
  treegrid::DataControl* singleData_ = nullptr;
  treegrid::DataControl* printData_ = nullptr;
  treegrid::TreeGrid* trunks_ = nullptr;
  treegrid::TreeGrid* single_ = nullptr;
  treegrid::TreeGrid* main_ = nullptr;
  treegrid::TreeGrid* print_ = nullptr;
  QSplitter* splitter_ = nullptr;
  QToolBar* toolbar_ = nullptr;
  QToolButton* toolbarMore_ = nullptr;
  QMenu* contextIndex_ = nullptr;
  QMenu* contextDetails_ = nullptr;
  CommandTable commands_;
  QHash<QString, StatusBarPanel*> panels_;
  QTimer* timerExit_ = nullptr;
  QTimer* timerReturn_ = nullptr;
  QTimer* clock_ = nullptr;
  SubClasser* subClasser_ = nullptr;
  WinMsgListener* listener_ = nullptr;
  std::unique_ptr<EditorAboutHost> aboutHost_;
  DetailsCommands* detailsCommands_ = nullptr;
  std::vector<std::unique_ptr<ipc::InstanceLock>> locks_;
  std::unique_ptr<db::FileClaim> claim_;
  QList<QIcon> attImages_;
  QHash<QString, int> attImageKeys_;
  ColumnFlags flags_{};
  bool editStarting_[2] = {false, false};
  struct WaitingBox {
    QString text;
    ui::Icon icon;
    QString title;
  };
  std::vector<WaitingBox> waitingBoxes_;
  bool prompting_ = false;
  bool promptQueued_ = false;
  bool closeCommand_ = false;
  bool unloaded_ = false;
  bool loaded_ = false;
  bool refreshingTrunks_ = false;
  bool editModeOn_ = false;
  // The frame the window opens with, the client size it was given for it before it was framed,
  // and whether it is still to be put there once the window manager has framed it.
  QRect openingPlace_;
  QSize openingClient_;
  bool openingPending_ = false;
};

}  // namespace tq::editor

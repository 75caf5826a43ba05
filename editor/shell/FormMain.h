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
#include <memory>
#include <vector>

#include "common/WinMsgListener.h"
#include "editor/shell/EditorSettings.h"
#include "platform/db/Database.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"

namespace tq::ipc {
class InstanceLock;
}

namespace tq::editor {

class EditorAboutHost;
class DetailsCommands;

class FormMain final : public QMainWindow, public CopyDataHost {
  Q_OBJECT

 public:
  FormMain();
  ~FormMain() override;

  // Form Load: false when the start was refused ("Missing File"); the window is then unloaded.
  bool Load();
  // Keeps one of the program's locks for the life of the window.
  void keepInstanceLock(std::unique_ptr<ipc::InstanceLock> lock);

  // The public interface other windows use.
  bool Visible_Commodities() const { return columnFlag(ColumnFlag::Commodities); }
  void setVisible_Commodities(bool on) { setColumnFlag(ColumnFlag::Commodities, on); }
  bool Visible_Comment1() const { return columnFlag(ColumnFlag::Comment1); }
  void setVisible_Comment1(bool on) { setColumnFlag(ColumnFlag::Comment1, on); }
  bool Visible_SourceNum() const { return columnFlag(ColumnFlag::SourceNum); }
  void setVisible_SourceNum(bool on) { setColumnFlag(ColumnFlag::SourceNum, on); }
  bool Visible_DiscussionBoard() const { return columnFlag(ColumnFlag::DiscussionBoard); }
  void setVisible_DiscussionBoard(bool on) { setColumnFlag(ColumnFlag::DiscussionBoard, on); }
  bool Visible_Source() const { return columnFlag(ColumnFlag::Source); }
  void setVisible_Source(bool on) { setColumnFlag(ColumnFlag::Source, on); }
  bool Visible_Country() const { return columnFlag(ColumnFlag::Country); }
  void setVisible_Country(bool on) { setColumnFlag(ColumnFlag::Country, on); }
  bool Visible_ZIRI1() const { return columnFlag(ColumnFlag::ZIRI1); }
  void setVisible_ZIRI1(bool on) { setColumnFlag(ColumnFlag::ZIRI1, on); }
  bool Visible_ZIRI2() const { return columnFlag(ColumnFlag::ZIRI2); }
  void setVisible_ZIRI2(bool on) { setColumnFlag(ColumnFlag::ZIRI2, on); }
  bool Visible_ZIRI3() const { return columnFlag(ColumnFlag::ZIRI3); }
  void setVisible_ZIRI3(bool on) { setColumnFlag(ColumnFlag::ZIRI3, on); }
  bool Visible_Frequency() const { return columnFlag(ColumnFlag::Frequency); }
  void setVisible_Frequency(bool on) { setColumnFlag(ColumnFlag::Frequency, on); }
  bool Visible_EnteredBy() const { return columnFlag(ColumnFlag::EnteredBy); }
  void setVisible_EnteredBy(bool on) { setColumnFlag(ColumnFlag::EnteredBy, on); }
  bool Visible_Reference() const { return columnFlag(ColumnFlag::Reference); }
  void setVisible_Reference(bool on) { setColumnFlag(ColumnFlag::Reference, on); }
  bool Visible_Comment2() const { return columnFlag(ColumnFlag::Comment2); }
  void setVisible_Comment2(bool on) { setColumnFlag(ColumnFlag::Comment2, on); }
  bool Visible_ResponsibleAuthority() const { return columnFlag(ColumnFlag::ResponsibleAuthority); }
  void setVisible_ResponsibleAuthority(bool on) { setColumnFlag(ColumnFlag::ResponsibleAuthority, on); }

  void RefreshTrunks(treegrid::TreeNode* dxFocusNode);
  void EditBoxCompleted(int dxTreeID, const QString& strNewString);
  void EditReferenceCompleted(const QString& strNewGUID, const QString& strNewRefSummary);
  void BuildInheritance(treegrid::TreeNode* dxTrunkNode, db::Connection& cnnKB);
  // Re-reads the details tree, keeping expanded nodes, the top row and the focus by NodeID;
  // dxFocusNode (the node to focus, may be none) is replaced by its new node, none when gone.
  void RefreshDetailsTree(treegrid::TreeNode*& dxFocusNode);
  void SetCommitNeeded();
  void ClearCommitNeeded();
  void UpdateCheckPoint();

  bool columnFlag(ColumnFlag flag) const { return flags_[static_cast<int>(flag)]; }
  void setColumnFlag(ColumnFlag flag, bool on) { flags_[static_cast<int>(flag)] = on; }
  // The column chooser's Apply of one entry: the flag, then the column of its tree.
  void setColumnShown(ColumnFlag flag, bool on, bool detailsTree, const QString& field);

  // Controls and commands.
  db::Connection& connection() { return kb_; }
  treegrid::DataControl* ADOConnectionTrunks() const { return trunksData_; }
  treegrid::DataControl* ADOConnectionSingle() const { return singleData_; }
  treegrid::TreeGrid* dxTreeList_Trunks() const { return trunks_; }
  treegrid::TreeGrid* dxTreeList_Single() const { return single_; }
  treegrid::TreeGrid* dxTreeList_Print() const { return print_; }
  treegrid::DataControl* ADOConnectionPrint() const { return printData_; }
  DetailsCommands* detailsCommands() const { return detailsCommands_; }
  QToolBar* Toolbar() const { return toolbar_; }
  QAction* toolbarButton(const QString& key) const;
  QAction* menuItem(const QString& name) const;
  QMenu* ContextMenu_Index() const { return contextIndex_; }
  QMenu* ContextMenu_Details() const { return contextDetails_; }
  QLabel* statusPanel(const QString& key) const;
  QTimer* Timer_Exit() const { return timerExit_; }
  QTimer* Timer_ReturnToNode() const { return timerReturn_; }
  const QHash<QString, int>& attributeImageKeys() const { return attImageKeys_; }

  void OpenTrunk(qint64 nodeId);
  // The object CreateTrunk just made: the index list re-read with it focused, and opened
  // directly while CreatingTrunk is set.
  void OpenCreatedObject(qint64 nodeId);
  void MenuItem_New_Click();
  void MenuItem_References_Click();
  // The RefSummary cell's edit: the reference list editor in select mode.
  void EditReferenceCell();
  void DropCheckPointCmd();
  void RollBackToCheckPoint();
  void MenuItem_Exit_Click();
  void MenuItem_About_Click();
  void MenuItem_SessionInfo_Click();
  void MenuItem_Columns_Click();
  void StatusBar_PanelDblClick(const QString& key);
  void ShowSessionDialog(int defaultFocusedControl, bool flash);
  void ShowSessionInfo();
  void ShowStatus(const QString& text);
  // The identity prompt of an activation (deferred by the window's activation).
  void Form_Activate();
  // The close command: dialogs unloaded, the exit timer started.
  void ApplyWindowCommand(int command);
  // "Edit Mode" and "Search Mode".
  void setEditMode(bool on);
  void ToggleEditSearchMode();
  bool EditModeOn() const { return editModeOn_; }
  void toggleWordWrap(bool detailsTree);
  // The screen point of the last mouse press in either tree.
  QPoint LastMouseDownPos;
  // The text of the "Changes Pending" question for the open object.
  QString changesPendingText() const;
  // The open object's name as its top row shows it.
  QString openObjectTitle() const;
  // The least frame size the listener keeps (frame plus 5000 x 2500 twips of client area).
  QSize leastFrameSize() const;
  // The width the status bar needs to show every panel but the status text whole.
  int leastStatusWidth() const;
  // True after Form Unload ran (the settings written, the notice sent).
  bool unloaded() const { return unloaded_; }

  // CopyDataHost
  quint32 copyDataReceived(const QByteArray& received) override;

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void readTrunks(const std::function<void()>& read);
  void buildControls();
  void buildMenus();
  void buildToolbar();
  void FormSetUp();
  void LoadAttributeIcons();
  void SetupIndexListColumns();
  void SetupDetailsColumns();
  // False, after a box naming the object, when its rows cannot be read.
  bool bindDetails();
  void showUnreadableObject();
  void unbindDetails();
  void dxTreeList_Trunks_FocusedChanged(treegrid::TreeNode* node);
  void returnToNode();
  void detailsValuesChanged(int row, const QStringList& fields);
  bool startEdit(int treeId, treegrid::TreeNode* node, treegrid::TreeColumn* column);
  void showCheckPointError(const QString& operation, const QString& message);
  // Tells the user that the file refused an edit of a cell and shows the tree as the file holds it.
  void reportRefusedEdit(treegrid::TreeGrid* tree, const QString& engineMessage);
  void setDetailsCommandsEnabled(bool on);
  bool QueryUnload();
  void FormUnload();
  void exitTimerTick();
  void toggleShowInherited();
  void refreshCommand() {
    treegrid::TreeNode* focus = single_->focusedNode();
    RefreshDetailsTree(focus);
  }
  QAction* addItem(QMenu* menu, const QString& name, const QString& caption, std::function<void()> action = {},
                   bool enabled = true);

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
  QMenu* contextIndex_ = nullptr;
  QMenu* contextDetails_ = nullptr;
  QHash<QString, QAction*> toolbarButtons_;
  QHash<QString, QAction*> menuItems_;
  QHash<QString, QLabel*> panels_;
  QTimer* timerExit_ = nullptr;
  QTimer* timerReturn_ = nullptr;
  QTimer* clock_ = nullptr;
  SubClasser* subClasser_ = nullptr;
  WinMsgListener* listener_ = nullptr;
  std::unique_ptr<EditorAboutHost> aboutHost_;
  DetailsCommands* detailsCommands_ = nullptr;
  std::vector<std::unique_ptr<ipc::InstanceLock>> locks_;
  QList<QIcon> attImages_;
  QHash<QString, int> attImageKeys_;
  ColumnFlags flags_{};
  bool editStarting_[2] = {false, false};
  bool prompting_ = false;
  bool promptQueued_ = false;
  bool closeCommand_ = false;
  bool unloaded_ = false;
  bool loaded_ = false;
  bool refreshingTrunks_ = false;
  bool editModeOn_ = false;
};

}  // namespace tq::editor

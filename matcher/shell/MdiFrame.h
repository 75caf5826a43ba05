#pragma once
// The matcher's top-level window: the MDI parent of the main window and the results windows,
// with the status bar, the File, Window and Help commands every child window shares, the
// question before the program is left, and the removal of scratch files when it unloads.
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>

class QLabel;
class QMdiSubWindow;
class QMenu;

namespace tq {
class SubClasser;
class WinMsgListener;
}  // namespace tq

namespace tq::matcher {


// A child window whose menus the frame shows while it is the active child.
class MdiChildMenus {
 public:
  virtual ~MdiChildMenus() = default;
  virtual QList<QMenu*> childMenus() const = 0;
};

class MdiFrame : public QMainWindow {
  Q_OBJECT

 public:
  // The frame; the first call loads it (hidden).
  static MdiFrame* mdiMain();
  // The frame when it is loaded, else nullptr.
  static MdiFrame* instance();

  QMdiArea* mdiArea() const { return mdiArea_; }
  QLabel* statusPanel() const { return status_; }
  SubClasser* TarnSubClasser() const { return subClasser_; }
  WinMsgListener* listener() const { return listener_; }
  // Adds a form as a child window of the frame; returns its sub-window.
  QMdiSubWindow* addChild(QWidget* form);

  // Public commands; child windows' items of the same names call them.
  void MenuFile_Results_Click();
  // Leaves the program once the event that chose it has been delivered.
  void MenuFile_Exit_Click();
  void MenuWindow_ArrangeAll_Click();
  void MenuWindow_Cascade_Click();
  void MenuWindow_Tile_Click();
  void MenuHelp_About_Click();
  void MenuHelp_Contents_Click();
  void MenuHelp_Tutorial_Click();
  void MenuHelp_Website_Click();

  bool SkipExitQuestion = false;

  // The frame's inner width and height in twips (its client area).
  double ScaleWidth() const;
  double ScaleHeight() const;

  // Adds the open child windows to a Window menu (the frame's or a child's).
  static void FillWindowList(QMenu* menu);

  // The program's windows of their own that are shown, in the order they were loaded.
  QList<QWidget*> ownWindows() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  MdiFrame();
  ~MdiFrame() override;
  void Form_Load();
  void Form_Unload();
  void showMenusOf(QMdiSubWindow* sub);
  void updateCaption();

  QMdiArea* mdiArea_ = nullptr;
  QLabel* status_ = nullptr;
  SubClasser* subClasser_ = nullptr;
  WinMsgListener* listener_ = nullptr;
  QList<QMenu*> ownMenus_;
  bool closing_ = false;
  bool unloaded_ = false;
  bool exitQueued_ = false;
};

}  // namespace tq::matcher

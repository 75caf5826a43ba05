#pragma once
// The main window and frame as the matching run and the results windows use them: the run's
// host, the results windows' host and the toolbar's two match buttons.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include "matcher/matching/MatchingRun.h"
#include "matcher/results/FrameHost.h"

namespace tq::matcher {

class MdiFrame;

// Refuses the frame's close while a run holds the input.
class CloseHold final : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

class MainWindowRunHost final : public matching::RunHost {
 public:
  // matching::RunHost
  QString selectedTopTabKey(bool left) const override;
  void selectFocusTab(bool left) override;
  void enableControls(bool enable) override;
  void menuDisable() override;
  void menuEnable() override;
  void maximiseMainWindow() override;
  void collectCheckedObjects(int tabKey) override;
  bool silenceTicked() const override;
  void loadProgressWindow() override;
  void unloadProgressWindow() override;
  void holdInput(bool hold) override;
  bool fetchWebDescription(int tabKey, qint32 nodeId, QString& dbPath, QString& table) override;
  bool programExiting() const override;
  void endProgram() override;

 private:
  QList<QPointer<QWidget>> held_;
  QPointer<MdiFrame> heldFrame_;
  CloseHold closeHold_;
};

class MdiFrameHost final : public results::FrameHost {
 public:
  // results::FrameHost: the frame
  QMdiSubWindow* addChild(QWidget* form) override;
  QSize clientArea() const override;
  QWidget* frameWindow() const override;
  void frameCommand(const QString& command) override;
  void fillWindowList(QMenu* menu) override;
  void openHelpTopic(int contextId) override;
  bool isExiting() const override;
  bool isArranging() const override;
  void setArranging(bool arranging) override;

  // results::FrameHost: the main window
  void mainMenuDisable() override;
  void mainMenuEnable() override;
  void attributeIcons(QList<QIcon>& icons, QStringList& keys) const override;
};

// Connects the run and the results windows to the frame and the main window; start-up calls it.
void InstallMatchingRun();

}  // namespace tq::matcher

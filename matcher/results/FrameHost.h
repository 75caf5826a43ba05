#pragma once
// What the results windows use of the matcher's frame and main window. The program gives its
// own when it starts; without one the results window stands alone and these calls do nothing.
#include <QIcon>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

class QMdiSubWindow;
class QMenu;
class QWidget;

namespace tq::reports {
class TreeOutputHost;
}

namespace tq::results {

class FrameHost {
 public:
  virtual ~FrameHost() = default;

  // The frame
  // Puts a window into the frame as a child window; returns its sub-window.
  virtual QMdiSubWindow* addChild(QWidget* form) = 0;
  // The frame's client area, in pixels.
  virtual QSize clientArea() const = 0;
  // The frame as the owner of the windows of their own (the viewers of saved results), which stay
  // in front of it.
  virtual QWidget* frameWindow() const = 0;
  // The frame's public commands by their keys, those of FrameCommandKeys (ResultsCommands.h).
  virtual void frameCommand(const QString& command) = 0;
  // Adds the open child windows to a Window menu.
  virtual void fillWindowList(QMenu* menu) = 0;
  virtual void openHelpTopic(int contextId) = 0;
  // Leaving the program was confirmed.
  virtual bool isExiting() const = 0;
  // Window > Arrange All is placing the windows.
  virtual bool isArranging() const = 0;
  // A window docks itself: the frame treats it as an arrangement.
  virtual void setArranging(bool) {}

  // The main window
  // Menu_Disable and Menu_Enable.
  virtual void mainMenuDisable() = 0;
  virtual void mainMenuEnable() = 0;
  // The attribute icons and their keys.
  virtual void attributeIcons(QList<QIcon>& icons, QStringList& keys) const = 0;
};

// The host in use; the caller keeps ownership.
void SetFrameHost(FrameHost* host);
FrameHost* CurrentFrameHost();

// Registers the results window with the matching engine (it opens the window after a run); the
// window prints through outputs (the caller keeps ownership).
void InstallResultsWindow(reports::TreeOutputHost* outputs);

}  // namespace tq::results

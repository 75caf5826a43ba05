#pragma once
// What the results windows use of the matcher's frame and main window. The shell fills it when
// the matcher starts; an entry left empty does nothing.
#include <QIcon>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

class QMdiSubWindow;
class QMenu;
class QWidget;

namespace tq::results {

struct ResultsHost {
  // Puts a window into the frame as a child window; returns its sub-window.
  std::function<QMdiSubWindow*(QWidget* form)> addChild;
  // The frame's client area, in pixels.
  std::function<QSize()> clientArea;
  // The frame's public commands by name: "MenuFile_Results", "MenuFile_Exit", "MenuWindow_Tile",
  // "MenuWindow_Cascade", "MenuWindow_ArrangeAll", "MenuHelp_Contents", "MenuHelp_Tutorial",
  // "MenuHelp_Website", "MenuHelp_About".
  std::function<void(const QString& command)> frameCommand;
  // Adds the open child windows to a Window menu.
  std::function<void(QMenu* menu)> fillWindowList;
  // The main window's Menu_Disable and Menu_Enable.
  std::function<void()> mainMenuDisable;
  std::function<void()> mainMenuEnable;
  // The main window's attribute icons and their keys.
  std::function<void(QList<QIcon>& icons, QStringList& keys)> attributeIcons;
  std::function<void(int contextId)> openHelpTopic;
  // The frame's globals.
  std::function<bool()> isExiting;
  std::function<bool()> isArranging;
  bool* showCloseResultsDialog = nullptr;
  bool* attributeIconsCopied = nullptr;
};

ResultsHost& Host();
void SetResultsHost(ResultsHost host);

// Registers the results window with the matching engine (it opens the window after a run).
void InstallResultsWindow();

}  // namespace tq::results

#pragma once
// The commands of the results windows' menus, each declared once: its key (the object name of its
// item), caption, shortcut, whether it is checkable or hidden, when it is enabled and what it
// calls on the window. The popup of the three results windows, their File, Window and Help menus
// (served by the frame) and the rankings' popup are made from the tables of ResultsCommands.cpp.
//
// A new command of these menus is one entry of a table there; a window that shows an item under
// another caption says so after the menu is made.
#include <QKeySequence>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QMenu;

namespace tq::results {

class FrmRankings;
class ResultsWindowBase;

template <class Window>
struct WindowCommand {
  QString key;      // the object name of its item; a separator's may be empty
  QString caption;  // empty for a separator
  QKeySequence shortcut;
  bool checkable = false;
  bool hidden = false;
  // Enabled while this holds (unset: always).
  std::function<bool(const Window&)> when;
  std::function<void(Window&)> run;

  bool isSeparator() const { return caption.isEmpty(); }
};

// The menus made from the tables.
enum class WindowMenu {
  ResultsPopup,  // "Menu", the popup of a results tree
  FrameFile,     // "MenuFile", "MenuWindow", "MenuHelp": the frame's menus of a results window
  FrameWindow,
  FrameHelp,
  RankingsPopup,  // "Menu" of the rankings
};

// A menu of the window, owned by it, with its items in table order, each running its command on
// the window. The popups' enabling follows the table when the menu is made (the results popup)
// or each time it opens (the rankings' popup); the Window menu lists the open windows when it
// opens.
QMenu* BuildWindowMenu(WindowMenu menu, ResultsWindowBase* window);
QMenu* BuildWindowMenu(WindowMenu menu, FrmRankings* window);

// The keys of the File, Window and Help items that the frame carries out (FrameHost::
// frameCommand): each must be a command of the frame.
QStringList FrameCommandKeys();

}  // namespace tq::results

#pragma once
// The matcher's commands, each declared once: its key (the object name of its items), caption,
// shortcut, toolbar button, the menus and the tree popup it is in, when it is enabled and what it
// calls. The frame's and the main window's menus, the toolbar and the tree popup are made from
// this table, and their enabling follows it. A command without an action is not built and stays
// disabled.
//
// A new command is one entry of the table (CommandTable.cpp); a new output of a pane's tree is
// one entry in the TreePopup menu whose action calls the report's own code.
#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QToolBar;
class QWidget;

namespace tq::matcher {

// The menus a command's items go in, one bit each. The frame's own menus are shown while no
// child window with menus of its own is active.
enum CommandMenu : unsigned {
  FileMenu = 1u << 0,
  EditMenu = 1u << 1,
  ToolsMenu = 1u << 2,
  DebugPrologMenu = 1u << 3,
  WindowMenu = 1u << 4,
  HelpMenu = 1u << 5,
  FrameFileMenu = 1u << 6,
  FrameWindowMenu = 1u << 7,
  FrameHelpMenu = 1u << 8,
  TreePopupMenu = 1u << 9,  // MenuTVEdit, the popup of the sixteen pane trees
};

struct Command {
  QString key;      // the object name of its menu and popup items; a plain separator has none
  QString caption;  // empty for a separator
  QKeySequence shortcut;
  int button = 0;   // toolbar button 1..8 ("tlbrMainButtonN"), 0 for none
  QString tip;      // the button's caption and tool tip
  QStyle::StandardPixmap icon = QStyle::SP_CustomBase;  // the button's picture
  unsigned menus = 0;  // CommandMenu bits
  int panes = 0;       // the pane category bits on which the tree popup shows it
  bool checkable = false;
  // Enabled while this holds (unset: always), and only when run is set. Popup items are asked
  // for the pane ActiveTabKey.
  std::function<bool()> when;
  std::function<void()> run;

  bool isSeparator() const { return caption.isEmpty(); }
};

// The table in use: part of the program's state, so a reset restores it. A test may replace an
// action through FindCommand.
std::vector<Command>& Commands();
Command* FindCommand(const QString& key);
// What is wrong with the table, one text each: a key declared twice, or a key that another part
// of the program runs by name (the File menu's import items, the results windows' frame menus)
// naming no command with an action. Empty when all is well.
QStringList CommandTableProblems();
bool IsCommandEnabled(const Command& command);
// Runs the command's action when it has one (its enabling is the items' business).
void RunCommand(const QString& key);

// The menu of the commands in `menu`, in table order, owned by parent; its items run their
// command and, except in the popup, follow the table's enabling each time the menu opens.
QMenu* BuildCommandMenu(CommandMenu menu, QWidget* parent);
// The toolbar's buttons, in button order.
QList<QAction*> BuildToolbarButtons(QToolBar* bar);
// The command an item or button was made from, or nullptr.
const Command* CommandOf(const QAction* item);
// Sets the enabled state of a menu's items from the table.
void EnableCommandItems(QMenu* menu);

}  // namespace tq::matcher

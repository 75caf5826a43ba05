#pragma once
// The editor's commands, each declared once: its key, captions, shortcut, the items it has in
// the menus, the popups and the toolbar, when those items are enabled and what they call. The
// main window's menus, popups and toolbar are made from the declarations; what enables or
// disables commands names a rule (When), never an item.
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QMenu;
class QObject;
class QToolBar;

namespace tq::editor {

// When a command's items are enabled.
enum class When {
  Always,         // from the start
  NotBuilt,       // never, and hidden once the window is set up: their work is not built
  ObjectOpen,     // while a node of an open object is focused: printing, finding, expanding
  NodeAdd,        // by the focused node's type, as CommandsForNodeType says
  NodeDelete,
  NodeCopy,
  NodePaste,
  NodeGraph,
  CommitPending,  // while changes wait for a commit
};

struct EditorCommand {
  QString key;                   // the main menu's item is "MenuItem_<key>"
  QString caption;               // of the main menu's item
  QString shortcut;              // of the main menu's item
  QString indexPopup;            // the index list popup's item "ContextMenuItem_<name>"; empty: none
  QString detailsPopup;          // the same for the details tree's popup
  QString popupCaption;          // empty: the caption
  QString toolbarKey;            // the toolbar button's key; empty: the command's key
  QString toolbarText;           // empty: no toolbar button
  QString toolbarTip;
  bool checkable = false;
  When when = When::Always;
  std::optional<When> toolbarWhen;  // the toolbar button's own rule, when it differs
  std::function<void(QAction*)> run;  // called with the item that was triggered
  bool writes = false;                // can only change the knowledge base: off while it is read-only
};

// Marks a declaration's command as one that writes the knowledge base.
inline constexpr bool kWritesKnowledgeBase = true;

// Where the items go, in order: command keys, "-" for a separator, "-<Name>" for a separator
// kept by name (with the prefix of its menu) and hidden with the commands that are not built.
struct CommandLayout {
  std::vector<QStringList> menus;  // one list per main menu, as passed to build()
  QStringList indexPopup;
  QStringList detailsPopup;
  QStringList toolbar;
  // A toolbar button's drop-down: the key of the button's command, then the commands of its
  // entries (each entry named by its command's key).
  std::vector<std::pair<QString, QStringList>> dropDowns;
};

// What is wrong with a table and its layout, one text each: a key declared twice, a layout entry
// that names no command, a toolbar entry whose command has no button, a drop-down of a command
// without a button on the toolbar. Empty when all is well.
QStringList CommandLayoutProblems(const std::vector<EditorCommand>& commands, const CommandLayout& layout);

class CommandTable {
 public:
  // The items of every command; their triggers are delivered in the context object's thread
  // and end with it. A layout with problems stops a debug build here; otherwise the entries that
  // name nothing are left out and listed in problems().
  void build(std::vector<EditorCommand> commands, const CommandLayout& layout, const std::vector<QMenu*>& menus,
             QMenu* indexPopup, QMenu* detailsPopup, QToolBar* toolbar, QObject* context);

  // A menu or popup item by its object name ("MenuItem_Refresh", "ContextMenuItem_Find").
  QAction* menuItem(const QString& name) const { return menuItems_.value(name); }
  QAction* toolbarButton(const QString& key) const { return toolbarButtons_.value(key); }
  // An entry of a button's drop-down, by its command's key.
  QAction* dropDownItem(const QString& key) const { return dropDownItems_.value(key); }
  // The keys of the commands, as declared.
  QStringList keys() const;
  // The first item made for a command (menus first, then the popups, the toolbar and the
  // drop-downs), nullptr when it has none.
  QAction* itemOf(const QString& key) const { return firstItems_.value(key); }

  // The items whose rule is that one; with toolbar false, the toolbar's buttons keep their state.
  // While the knowledge base is read-only, the items of the commands that write it stay off.
  void setEnabled(When when, bool on, bool toolbar = true);
  // The knowledge base can only be read: the writing commands' items are disabled at once and by
  // every later rule (with false, each comes back with the next rule that enables it).
  void setReadOnly(bool readOnly);
  bool readOnly() const { return readOnly_; }
  // The items of the commands that are not built, and their named separators, out of sight.
  void hideNotBuilt();
  // CommandLayoutProblems of the table and layout built.
  const QStringList& problems() const { return problems_; }

 private:
  const EditorCommand* find(const QString& key) const;
  QAction* addItem(QMenu* menu, const EditorCommand& c, const QString& name, const QString& caption, bool shortcut,
                   bool checkable, QObject* context);
  void fillMenu(QMenu* menu, const QStringList& layout, const QString& prefix, bool mainMenu, bool indexPopup,
                QObject* context);
  void fillToolbar(QToolBar* toolbar, const QStringList& layout, QObject* context);
  void fillDropDown(QToolBar* toolbar, const QString& button, const QStringList& entries, QObject* context);

  struct Item {
    QAction* action;
    When when;
    bool toolbar;
    bool writes;
  };
  std::vector<EditorCommand> commands_;
  std::vector<Item> items_;
  QList<QAction*> namedSeparators_;
  QHash<QString, QAction*> menuItems_;
  QHash<QString, QAction*> toolbarButtons_;
  QHash<QString, QAction*> dropDownItems_;
  QHash<QString, QAction*> firstItems_;
  bool readOnly_ = false;
  QStringList problems_;
};

}  // namespace tq::editor

/*
 * Turns one table of commands into menus, toolbar buttons and the tree popup, and runs commands by
 * key. Commands() copies the constant table into the shell state, and the builders make their
 * items from that copy. Each item with a key carries it as a property: triggering the item looks
 * the command up again by that key, and CommandOf uses it to get from an item back to its entry
 * when enabling is set. The popup's conditions read the active pane from the shell state, so
 * ActiveTabKey must name the right pane before they are asked.
 */
#include "matcher/shell/CommandTable.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSet>
#include <QToolBar>
#include <algorithm>

#include "common/DatabaseRefusal.h"
#include "matcher/matching/MatchingRun.h"
#include "matcher/results/FrmPrologScores.h"
#include "matcher/results/ResultsCommands.h"
#include "matcher/shell/MatcherMain.h"
#include "matcher/shell/MdiFrame.h"
#include "matcher/shell/ReportCommands.h"
#include "matcher/shell/ShellState.h"
#include "matcher/shell/TreePopup.h"
#include "matcher/shell/UserDatabases.h"
#include "matcher/store/PaneBinding.h"
#include "matcher/store/PaneSlots.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"

namespace tq::matcher {
namespace {

// Read at each call, so conditions and actions in the table follow the pane that is active when
// they run, not the one active when the table was filled.
int active() { return Shell().ActiveTabKey; }

// Asked for when a command runs; the table itself holds no pointer to the frame.
MdiFrame* frame() { return MdiFrame::mdiMain(); }

void launchEditor(int tabKey) {
  // Without a main window the Edit menu's editor commands do nothing.
  if (MatcherMain* main = MatcherMain::instance()) main->LaunchEditor(tabKey);
}

// The popup's Import, which the File menu's import items run.
const QString kImportCommand = QStringLiteral("MenuTVEdit_Import");

// File > Import ...: the popup's Import on the User pane of the item's side and kind.
std::function<void()> importInto(int tabKey) {
  // The pane is made active before the command runs, because the popup's commands work on the pane
  // ActiveTabKey names. The earlier key is not put back here, so the User pane stays the active
  // one.
  return [tabKey] {
    Shell().ActiveTabKey = tabKey;
    RunCommand(kImportCommand);
  };
}
// The import items are enabled by whether the popup's Import has an action, not by the pane that
// happens to be active. The lookup is made at each call, so an action replaced or removed in the
// table counts at the next opening of the menu.
bool importBuilt() {
  const Command* import = FindCommand(kImportCommand);
  return import && import->run;
}

// A command's database failure shown rather than carried out of the event loop.
std::function<void()> showingDbErrors(void (*f)(), const QString& title) {
  // The title is captured by value, since the function returned outlives this call. It serves
  // twice, quoted in the message and as the box's caption. Only db::DbError is caught; other
  // exceptions pass through to the caller.
  return [f, title] {
    try {
      f();
    } catch (const db::DbError& e) {
      ui::MsgBox(DatabaseRefusalMessage("\"" + title + "\" could not be carried out.", e), ui::Buttons::OK,
                 ui::Icon::Exclamation, title);
    }
  };
}

// The popup's Edit: always on a User pane; on an In Focus pane for an object of the User pane.
bool editMinesEnabled() {
  const store::PaneSlot& pane = store::PaneSlots(active());
  const int bit = store::GetPaneCategoryBit(active());
  // The item's mask 0xA is 8 + 2, so the popup offers it on In Focus and User panes. On a User
  // pane this is true at once; on an In Focus pane it is true only while FocusKey equals UserKey,
  // so an object taken from a System or Web pane leaves Edit disabled.
  return bit == 2 || (bit == 8 && pane.FocusKey == pane.UserKey);
}

// The popup's Copy to User needs the user knowledge base of the pane's side and kind open.
bool userDatabaseOpen() { return store::PaneSlots(store::PaneSlots(active()).UserKey).DBOpen; }

// A command with two bits gets a separate item in each of the two menus, both with the same key
// and therefore the same action and enabling.
constexpr unsigned kMainAndFrameFile = FileMenu | FrameFileMenu;
constexpr unsigned kMainAndFrameWindow = WindowMenu | FrameWindowMenu;
constexpr unsigned kMainAndFrameHelp = HelpMenu | FrameHelpMenu;

// The popup shows an item on the panes whose category bit (1 System, 2 User, 4 Web, 8 In Focus)
// meets its mask; a separator is shown when an item of the group above it is.
constexpr int kAllPanes = 0xF;

using S = QStyle;

// The commands in menu order.
const Command kTable[] = {
    // The main window's File menu; Open Results, its separator and Exit are the frame's File menu.
    {"MenuFile_Open", "&Open Existing Database...", {}, 1, "Open Existing User Database", S::SP_DialogOpenButton,
     FileMenu, 0, false, {}, [] { ShowOpenDB(); }},
    {"MenuFile_New", "&Open New Database...", {}, 2, "Create New User Database", S::SP_FileIcon, FileMenu, 0, false,
     {}, [] { ShowNewDB(); }},
    {"MenuFile_Results", "&Open Results...", {}, 7, "Open Comparison Results", S::SP_FileDialogContentsView,
     kMainAndFrameFile, 0, false, {}, [] { frame()->MenuFile_Results_Click(); }},
    {"", "", {}, 0, {}, S::SP_CustomBase, kMainAndFrameFile, 0, false, {}, {}},
    {"MenuFile_ImportIns", "&Import Instances Into Right Side...", {}, 0, {}, S::SP_CustomBase, FileMenu, 0, false,
     importBuilt, importInto(store::RightInsUser)},
    {"MenuFile_ImportMdls", "&Import Models Into Right Side...", {}, 0, {}, S::SP_CustomBase, FileMenu, 0, false,
     importBuilt, importInto(store::RightMdlUser)},
    {"MenuFile_ImportInsLeft", "&Import Instances Into Left Side...", {}, 0, {}, S::SP_CustomBase, FileMenu, 0,
     false, importBuilt, importInto(store::LeftInsUser)},
    {"MenuFile_ImportMdlsLeft", "&Import Models Into Left Side...", {}, 0, {}, S::SP_CustomBase, FileMenu, 0, false,
     importBuilt, importInto(store::LeftMdlUser)},
    {"", "", {}, 0, {}, S::SP_CustomBase, FileMenu, 0, false, {}, {}},
    {"MenuFile_PPreview", "&Print Preview...", {}, 0, {}, S::SP_CustomBase, FileMenu, 0, false, {},
     [] { MenuFile_PPreview_Click(); }},
    {"MenuFile_Print", "&Print", {}, 6, "Print All You Can See", S::SP_FileDialogDetailedView, FileMenu, 0, false, {},
     [] { MenuFile_Print_Click(); }},
    {"", "", {}, 0, {}, S::SP_CustomBase, FileMenu, 0, false, {}, {}},
    {"MenuFile_Exit", "&Exit...", {}, 0, {}, S::SP_CustomBase, kMainAndFrameFile, 0, false, {},
     [] { frame()->MenuFile_Exit_Click(); }},

    // The toolbar's own buttons.
    {"tlbrMainButton3", "", {}, 3, "Refresh Windows", S::SP_BrowserReload, 0, 0, false, {},
     [] {
       // The main window is looked up at each click; with none open the button does nothing.
       if (MatcherMain* main = MatcherMain::instance()) main->RefreshWindows();
     }},
    {"tlbrMainButton4", "", {}, 4, "Match Left Focus with Right Side", S::SP_ArrowRight, 0, 0, false, {},
     [] { matching::RunMatching(true); }},
    {"tlbrMainButton5", "", {}, 5, "Match Right Focus with Left Side", S::SP_ArrowLeft, 0, 0, false, {},
     [] { matching::RunMatching(false); }},
    {"tlbrMainButton8", "", {}, 8, "Review Attribute Value Hierachies", S::SP_FileDialogListView, 0, 0, false, {},
     [] { Shell().commands->showHierarchy(); }},

    // Edit.
    {"MenuEdit_UserMdls", "Edit User Models On Right Side...", {}, 0, {}, S::SP_CustomBase, EditMenu, 0, false, {},
     [] { launchEditor(store::RightMdlUser); }},
    {"MenuEdit_UserIns", "Edit User Instances On Right Side...", {}, 0, {}, S::SP_CustomBase, EditMenu, 0, false, {},
     [] { launchEditor(store::RightInsUser); }},
    {"MenuEdit_LUserMdls", "Edit User Models On Left Side...", {}, 0, {}, S::SP_CustomBase, EditMenu, 0, false, {},
     [] { launchEditor(store::LeftMdlUser); }},
    {"MenuEdit_LUserIns", "Edit User Instances On Left Side...", {}, 0, {}, S::SP_CustomBase, EditMenu, 0, false, {},
     [] { launchEditor(store::LeftInsUser); }},
    {"", "", {}, 0, {}, S::SP_CustomBase, EditMenu, 0, false, {}, {}},
    {"MenuEdit_ManageUserWebLists", "Manage User Web Lists...", {}, 0, {}, S::SP_CustomBase, EditMenu, 0, false, {},
     [] { Shell().webLists->manageUserLists(); }},
    {"MenuEdit_Scores", "Edit &Scores...", {}, 0, {}, S::SP_CustomBase, EditMenu, 0, false, {},
     [] { results::EditScores(&Shell().treeOutputs); }},

    // Tools (hidden), and Debug Prolog, hidden and disabled at start-up, whose two items are no commands.
    {"MenuTools_EditScores", "&Edit Score Assignments...", {}, 0, {}, S::SP_CustomBase, ToolsMenu, 0, false, {},
     [] { results::EditScores(&Shell().treeOutputs); }},
    {"", "Rebuild Frames File", {}, 0, {}, S::SP_CustomBase, DebugPrologMenu, 0, false, {}, {}},
    {"", "Rebuild Attribute Hierarchy File", {}, 0, {}, S::SP_CustomBase, DebugPrologMenu, 0, false, {}, {}},

    // Window, the main window's and the frame's.
    {"MenuWindow_Tile", "&Tile", {}, 0, {}, S::SP_CustomBase, kMainAndFrameWindow, 0, false, {},
     [] { frame()->MenuWindow_Tile_Click(); }},
    {"MenuWindow_Cascade", "&Cascade", {}, 0, {}, S::SP_CustomBase, kMainAndFrameWindow, 0, false, {},
     [] { frame()->MenuWindow_Cascade_Click(); }},
    {"", "", {}, 0, {}, S::SP_CustomBase, kMainAndFrameWindow, 0, false, {}, {}},
    {"MenuWindow_ArrangeAll", "&Arrange All Windows", {}, 0, {}, S::SP_CustomBase, kMainAndFrameWindow, 0, false,
     {}, [] { frame()->MenuWindow_ArrangeAll_Click(); }},

    // Help, the main window's and the frame's.
    {"MenuHelp_Contents", "&Contents...", {}, 0, {}, S::SP_CustomBase, kMainAndFrameHelp, 0, false, {},
     [] { frame()->MenuHelp_Contents_Click(); }},
    {"MenuHelp_Tutorial", "&Quick Tutorial...", {}, 0, {}, S::SP_CustomBase, kMainAndFrameHelp, 0, false, {},
     [] { frame()->MenuHelp_Tutorial_Click(); }},
    {"", "", {}, 0, {}, S::SP_CustomBase, kMainAndFrameHelp, 0, false, {}, {}},
    {"MenuHelp_Website", "&Visit Our Website...", {}, 0, {}, S::SP_CustomBase, kMainAndFrameHelp, 0, false, {},
     [] { frame()->MenuHelp_Website_Click(); }},
    {"MenuHelp_About", "About " + kProductName + "...", {}, 0, {}, S::SP_CustomBase, kMainAndFrameHelp, 0, false,
     {}, [] { frame()->MenuHelp_About_Click(); }},

    // The tree popup; its first four captions follow the pane (MenuTVEdit_SetupMenuItems).
    {"MenuTVEdit_EditMines", "&Edit Mines...", {}, 0, {}, S::SP_CustomBase, TreePopupMenu, 0xA, false,
     editMinesEnabled, [] { MenuTVEdit_EditMines_Click(); }},
    {"MenuTVEdit_CopyToUser", "&Copy Mine to User DB", {}, 0, {}, S::SP_CustomBase, TreePopupMenu, 0x7, false,
     userDatabaseOpen, [] { MenuTVEdit_CopyToUser_Click(); }},
    {"MenuTVEdit_Import", "&Import Mines...", {}, 0, {}, S::SP_CustomBase, TreePopupMenu, 0x2, false, {},
     [] { MenuTVEdit_Import_Click(); }},
    {"MenuTVEdit_Export", "&Export Selected Mines...", {}, 0, {}, S::SP_CustomBase, TreePopupMenu, 0x2, false, {},
     [] { MenuTVEdit_Export_Click(); }},
    {"SeparatorTV0", "", {}, 0, {}, S::SP_CustomBase, TreePopupMenu, 0, false, {}, {}},
    {"MenuTVEdit_Refresh", "&Refresh TreeView", {}, 0, {}, S::SP_CustomBase, TreePopupMenu, kAllPanes, false, {},
     showingDbErrors(MenuTVEdit_Refresh_Click, "Refresh TreeView")},
    {"MenuTVEdit_FullExpand", "&Fully Expand TreeView", {}, 0, {}, S::SP_CustomBase, TreePopupMenu, kAllPanes,
     false, {}, [] { MenuTVEdit_FullExpand_Click(); }},
    {"MenuTVEdit_FullCollapse", "&Fully Collapse TreeView", {}, 0, {}, S::SP_CustomBase, TreePopupMenu, kAllPanes,
     false, {}, [] { MenuTVEdit_FullCollapse_Click(); }},
    {"SeparatorTV1", "", {}, 0, {}, S::SP_CustomBase, TreePopupMenu, 0, false, {}, {}},
    {"MenuTVEdit_WordWrap", "&Word Wrap Columns", {}, 0, {}, S::SP_CustomBase, TreePopupMenu, kAllPanes, true, {},
     [] { MenuTVEdit_WordWrap_Click(); }},
    {"MenuTVEdit_AddRemoveColumns", "&Add or Remove Columns...", {}, 0, {}, S::SP_CustomBase, TreePopupMenu,
     kAllPanes, false, {}, [] { MenuTVEdit_AddRemoveColumns_Click(); }},
    {"SeparatorTV2", "", {}, 0, {}, S::SP_CustomBase, TreePopupMenu, 0, false, {}, {}},
    {"MenuTVEdit_Find", "&Find/Search...", {}, 0, {}, S::SP_CustomBase, TreePopupMenu, kAllPanes, false, {},
     [] { MenuTVEdit_Find_Click(); }},
    {"MenuTVEdit_ResetFind", "&Reset Search Indicators", {}, 0, {}, S::SP_CustomBase, TreePopupMenu, kAllPanes,
     false, {}, [] { MenuTVEdit_ResetFind_Click(); }},
    {"SeparatorTV3", "", {}, 0, {}, S::SP_CustomBase, TreePopupMenu, 0, false, {}, {}},
    {"MenuTVEdit_TopLevelReference", "View Top-Level Reference...", {}, 0, {}, S::SP_CustomBase, TreePopupMenu,
     kAllPanes, false, {}, [] { MenuTVEdit_TopLevelReference_Click(); }},
    {"MenuTVEdit_CurrentRecordReference", "&View Current Record Reference...", {}, 0, {}, S::SP_CustomBase,
     TreePopupMenu, 0x8, false, {}, [] { MenuTVEdit_CurrentRecordReference_Click(); }},
    {"MenuTVEdit_ViewDetails", "&View Record Details...", {}, 0, {}, S::SP_CustomBase, TreePopupMenu, 0x8, false,
     {}, [] { MenuTVEdit_ViewDetails_Click(); }},
    {"SeparatorTV4", "", {}, 0, {}, S::SP_CustomBase, TreePopupMenu, 0, false, {}, {}},
    // The outputs of the pane's tree.
    {"MenuTVEdit_PrintTree", "&Print Tree...", {}, 0, {}, S::SP_CustomBase, TreePopupMenu, kAllPanes, false, {},
     [] { MenuTVEdit_PrintTree_Click(active()); }},
    {"MenuTVEdit_PrintExcelTree", "Print Tree Via MS E&xcel...", {}, 0, {}, S::SP_CustomBase, TreePopupMenu,
     kAllPanes, false, {}, [] { PrintPaneTree(active(), reports::TreeOutput::Excel); }},
    {"MenuTVEdit_PrintWebBrowserTree", "Print Tree Via &Web Browser...", {}, 0, {}, S::SP_CustomBase, TreePopupMenu,
     kAllPanes, false, {}, [] { PrintPaneTree(active(), reports::TreeOutput::WebPage); }},
    {"MenuTVEdit_OutputWebBrowserTree", "Output Tree To Web Browser...", {}, 0, {}, S::SP_CustomBase, TreePopupMenu,
     kAllPanes, false, {}, [] { PrintPaneTree(active(), reports::TreeOutput::Applet); }},
    {"MenuTVEdit_GraphViz", "&Create GraphViz Diagram...", {}, 0, {}, S::SP_CustomBase, TreePopupMenu, 0x8, false,
     {}, [] { MenuTVEdit_GraphViz_Click(active()); }},
};

// The menus' captions and object names; the frame's own have no names.
struct MenuDecl {
  // One single bit, never a combination: BuildCommandMenu finds the entry by equality.
  CommandMenu menu;
  // An empty name, not a null one, marks a menu without an object name, as the first character is
  // read to tell.
  const char* name;
  const char* title;
  // Hides the menu's own entry in the menu bar. Its items are still made, and its commands can
  // still be run by key.
  bool hidden;
  bool windowList;  // lists the open windows when it opens
};

// One row for each CommandMenu bit. A new bit needs a row here before BuildCommandMenu is called
// with it, since the title and flags come from the row found.
const MenuDecl kMenus[] = {
    {FileMenu, "MenuFile", "&File", false, false},
    {EditMenu, "MenuEdit", "&Edit", false, false},
    {ToolsMenu, "MenuTools", "&Tools", true, false},
    {DebugPrologMenu, "Menu_DebugProlog", "Debug Prolog", false, false},
    {WindowMenu, "MenuWindow", "&Window", false, true},
    {HelpMenu, "MenuHelp", "&Help", false, false},
    {FrameFileMenu, "", "&File", false, false},
    {FrameWindowMenu, "", "&Window", false, true},
    {FrameHelpMenu, "", "&Help", false, false},
    {TreePopupMenu, "MenuTVEdit", "&TreeView Edit", false, false},
};

// Links an item to its command, written by bindToCommand and read by CommandOf. The object name
// cannot serve for this: the toolbar button of MenuFile_Open is named tlbrMainButton1, while its
// property holds MenuFile_Open.
const char* const kCommandProperty = "tq_command";

QAction* bindToCommand(QAction* a, const Command& c) {
  a->setProperty(kCommandProperty, c.key);
  // The handler keeps a copy of the key, not a reference to the command, because the table can be
  // replaced while the item lives on. The action is also the connection's context, so the handler
  // goes when the action does.
  const QString key = c.key;
  // Looked up when triggered: a test may have replaced the action.
  QObject::connect(a, &QAction::triggered, a, [key] { RunCommand(key); });
  return a;
}

}  // namespace

std::vector<Command>& Commands() {
  std::vector<Command>& t = Shell().commandTable;
  // An empty table, as in a fresh program state, is filled at first use. Later changes go into
  // this copy and leave kTable as it was, so emptying the copy is enough to get the declared
  // commands back.
  if (t.empty()) t.assign(std::begin(kTable), std::end(kTable));
  return t;
}

Command* FindCommand(const QString& key) {
  // Plain separators and the two Debug Prolog items have empty keys; without this test an empty
  // key would find the first of them. CommandOf relies on it for items that carry no key.
  if (key.isEmpty()) return nullptr;
  for (Command& c : Commands())
    if (c.key == key) return &c;
  return nullptr;
}

QStringList CommandTableProblems() {
  QStringList out;
  QSet<QString> keys;
  for (const Command& c : Commands()) {
    // Entries without a key cannot be looked up, and many share the empty key, so they are no
    // duplicates.
    if (c.key.isEmpty()) continue;
    // Each repeat after the first gives one text, so a key declared three times is reported twice.
    if (keys.contains(c.key)) out << "The command " + c.key + " is declared twice.";
    keys.insert(c.key);
  }
  // Covers both failures at once: no entry with the key, and an entry whose run is unset.
  // RunCommand would pass over either without a word.
  const auto mustRun = [&out](const QString& key, const QString& who) {
    const Command* c = FindCommand(key);
    if (!c || !c->run) out << who + " name " + key + ", which is no command the program carries out.";
  };
  mustRun(kImportCommand, "The File menu's import items");
  for (const QString& key : results::FrameCommandKeys()) mustRun(key, "The results windows' menus");
  return out;
}

bool IsCommandEnabled(const Command& command) {
  // The action is tested first, so a command without one is disabled and its condition is not even
  // asked. The condition is tested before it is called because calling an empty std::function
  // throws; an unset one counts as true.
  return static_cast<bool>(command.run) && (!command.when || command.when());
}

void RunCommand(const QString& key) {
  const Command* c = FindCommand(key);
  // An unknown key and a command without an action are passed over silently. The command's
  // condition is not tested here, so code that runs a command by key must see to that itself.
  if (!c || !c->run) return;
  // A copy: the action may reset the program state that holds the table.
  const std::function<void()> run = c->run;
  run();
}

QMenu* BuildCommandMenu(CommandMenu menu, QWidget* parent) {
  // An exact match on one bit, in contrast to the mask test on the commands below.
  const MenuDecl* decl = std::find_if(std::begin(kMenus), std::end(kMenus), [menu](const MenuDecl& d) { return d.menu == menu; });
  auto* m = new QMenu(QString::fromUtf8(decl->title), parent);
  if (*decl->name) m->setObjectName(decl->name);
  for (const Command& c : Commands()) {
    // A command belongs to the menu when the bits overlap. MenuFile_Exit has FileMenu and
    // FrameFileMenu, 0x01 + 0x40 = 0x41, so it is taken for either menu. This test must come
    // before the separator test: toolbar-only commands have empty captions too, and only their
    // zero mask keeps them from becoming separators.
    if ((c.menus & menu) == 0) continue;
    if (c.isSeparator()) {
      QAction* s = m->addSeparator();
      // Only the popup's separators have keys, SeparatorTV0 to SeparatorTV4; the name lets code
      // find one and show or hide it by itself.
      if (!c.key.isEmpty()) s->setObjectName(c.key);
      continue;
    }
    QAction* a = m->addAction(c.caption);
    // An item without a key gets no name, no handler and no property. The two Debug Prolog items
    // are of this kind: choosing them runs nothing, and EnableCommandItems leaves them as they
    // are.
    if (!c.key.isEmpty()) {
      a->setObjectName(c.key);
      bindToCommand(a, c);
    }
    if (!c.shortcut.isEmpty()) a->setShortcut(c.shortcut);
    // Qt switches the check mark of a checkable item before it emits triggered, so the action of
    // MenuTVEdit_WordWrap runs with the new state already on the item.
    a->setCheckable(c.checkable);
  }
  if (decl->hidden) m->menuAction()->setVisible(false);
  // Connected before the enabling below. Slots run in the order they were connected, so the window
  // list is up to date when the items are gone through.
  if (decl->windowList) QObject::connect(m, &QMenu::aboutToShow, m, [m] { MdiFrame::FillWindowList(m); });
  // The popup is left out because its conditions depend on ActiveTabKey; its items need
  // EnableCommandItems once the pane is known.
  if (menu != TreePopupMenu) QObject::connect(m, &QMenu::aboutToShow, m, [m] { EnableCommandItems(m); });
  return m;
}

QList<QAction*> BuildToolbarButtons(QToolBar* bar) {
  // The pointers lead into the command table, so the table must not be refilled or resized until
  // the buttons are made.
  std::vector<const Command*> buttons;
  for (const Command& c : Commands())
    if (c.button > 0) buttons.push_back(&c);
  // The table is in menu order, which gives the buttons as 1, 2, 7, 6, 3, 4, 5, 8; sorting puts
  // them in bar order. Numbers have to be unique, as std::sort promises no order between equal
  // ones and the object name is made from the number.
  std::sort(buttons.begin(), buttons.end(), [](const Command* a, const Command* b) { return a->button < b->button; });
  QList<QAction*> out;
  for (const Command* c : buttons) {
    // The tip is the button's text as well, since the toolbar-only commands have no caption and
    // the others' captions carry menu marks such as & and dots.
    QAction* a = bar->addAction(QApplication::style()->standardIcon(c->icon), c->tip);
    a->setToolTip(c->tip);
    a->setObjectName(QString("tlbrMainButton%1").arg(c->button));
    out.append(bindToCommand(a, *c));
  }
  return out;
}

const Command* CommandOf(const QAction* item) {
  // An item without the property gives an empty string, for which FindCommand returns nullptr. The
  // pointer returned leads into the table and holds only as long as the table is not refilled.
  return item ? FindCommand(item->property(kCommandProperty).toString()) : nullptr;
}

void EnableCommandItems(QMenu* menu) {
  // Separators and items without a command keep the state they have. Conditions are evaluated
  // here, once for each item, so the result is that of the moment of the call.
  for (QAction* a : menu->actions())
    if (const Command* c = CommandOf(a)) a->setEnabled(IsCommandEnabled(*c));
}

}  // namespace tq::matcher

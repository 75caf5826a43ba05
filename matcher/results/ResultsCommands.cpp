/*
 * Declares the results and rankings menus as static tables of commands and turns a table into a
 * QMenu for one window. BuildWindowMenu picks the table, and buildMenu makes an item per entry,
 * connects its run function and applies its enabling rule. The tables are built once, on first
 * use, and shared by the windows, so an entry gets its window as an argument instead of holding
 * one. Frame entries only pass their key to the current FrameHost, and FrameCommandKeys collects
 * those keys from the same tables.
 */
#include "matcher/results/ResultsCommands.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>

#include "matcher/reports/PrintChoiceFrame.h"
#include "matcher/results/DialogCreateNewColumn.h"
#include "matcher/results/FrameHost.h"
#include "matcher/results/RankingsWindow.h"
#include "matcher/results/ResultsHost.h"
#include "matcher/results/ResultsWindowBase.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"

namespace tq::results {
namespace {

using reports::TreeOutput;
using ResultsCommand = WindowCommand<ResultsWindowBase>;
using RankingsCommand = WindowCommand<FrmRankings>;
using W = ResultsWindowBase;
using R = FrmRankings;

// A command of the frame's menus, carried out by the frame under its own key (nothing without a
// frame).
ResultsCommand frame(const QString& key, const QString& caption) {
  // The key is captured by copy because the entry lives on in a static table after the argument is
  // gone. The host is looked up at each click, so a frame set or replaced after the table was
  // built is still the one called.
  return {key, caption, {}, false, false, {}, [key](W&) {
            if (FrameHost* host = CurrentFrameHost()) host->frameCommand(key);
          }};
}

// The window is ignored. The results popup tests its rules once, when it is made, so a host set
// later does not by itself enable the reference items of an existing menu.
bool hasResultsHost(const W&) { return CurrentResultsHost() != nullptr; }
bool hasTreeOutputs(const R& r) { return r.treeOutputs() != nullptr; }

// The popup of a results tree; the viewer names its default print Menu_PrintGraphviz.
const std::vector<ResultsCommand>& resultsPopup() {
  // An empty {} entry has an empty caption, so it becomes a separator. Separator_Reference is one
  // too, but its key gives it an object name by which it can be found.
  static const std::vector<ResultsCommand> table = {
      {"Menu_RefreshTreeview", "&Refresh Treeview", {}, false, false, {}, [](W& w) { w.dxTreeQObj->refresh(); }},
      {"Menu_ExpandMatchDetails", "Expand Treeview with Match Details Only", {}, false, false, {},
       [](W& w) { w.dxtreeQObj_Refresh(); }},
      {"Menu_FullExpand", "Full &Expand Whole Treeview", {}, false, false, {}, [](W& w) { w.dxTreeQObj->fullExpand(); }},
      {"Menu_FullCollapse", "Full &Collapse Whole Treeview", {}, false, false, {},
       [](W& w) { w.dxTreeQObj->fullCollapse(); }},
      {},
      {"Menu_WordWrap", "&Word Wrap Columns", {}, true, false, {}, [](W& w) { w.Menu_WordWrap_Click(); }},
      {"Menu_AddRemoveColumns", "&Add or Remove Columns...", {}, false, false, {},
       [](W& w) {
         // Without a host the click does nothing; the item stays enabled, as it has no rule.
         if (ResultsHost* host = CurrentResultsHost()) host->showColumnChooser(w.dxTreeQObj);
       }},
      {"Menu_CreateNewColumn", "&Create New Column...", {}, false, false, {}, [](W& w) { ShowCreateNewColumn(&w); }},
      {},
      {"Menu_Find", "&Find...", {}, false, false, {},
       [](W& w) {
         if (ResultsHost* host = CurrentResultsHost()) host->showFind(w.dxTreeQObj);
       }},
      {"Menu_ResetSearchIndicators", "&Reset Search Indicators", {}, false, false, {},
       [](W& w) { w.Menu_ResetSearchIndicators_Click(); }},
      {},
      {"Menu_PrintExcel", "Print Tree Via MS E&xcel...", {}, false, false, {},
       [](W& w) { reports::PrintTree(w.treeOutputs(), TreeOutput::Excel, w.printJob()); }},
      {"Menu_PrintHtml", "Print Tree via &Web Browser...", {}, false, false, {},
       [](W& w) { reports::PrintTree(w.treeOutputs(), TreeOutput::WebPage, w.printJob()); }},
      {"Menu_PrintDefault", "&Print Default...", {}, false, false, {},
       [](W& w) { reports::PrintTreeDefault(w.dxTreeQObj, w.printTitle()); }},
      {"Menu_PrintJava", "Output To Web Browser...", {}, false, false, {},
       [](W& w) { reports::OutputTreeApplet(w.treeOutputs(), w.printJob()); }},
      {"Separator_Reference", "", {}, false, false, {}, {}},
      // Their captions and enabling follow the column clicked when the popup opens.
      {"Menu_ViewCurrentQRecordReference", "View Current Q Record Reference", {}, false, false, hasResultsHost,
       [](W& w) { w.viewReference(true); }},
      {"Menu_ViewCurrentMRecordReference", "View Current M Record Reference", {}, false, false, hasResultsHost,
       [](W& w) { w.viewReference(false); }},
  };
  return table;
}

const std::vector<ResultsCommand>& frameFile() {
  static const std::vector<ResultsCommand> table = {
      frame("MenuFile_Results", "&Open Results..."),
      {},
      frame("MenuFile_Exit", "&Exit..."),
  };
  return table;
}

const std::vector<ResultsCommand>& frameWindow() {
  static const std::vector<ResultsCommand> table = {
      frame("MenuWindow_Tile", "&Tile"),
      frame("MenuWindow_Cascade", "&Cascade"),
      {},
      frame("MenuWindow_ArrangeAll", "&Arrange All Windows"),
  };
  return table;
}

const std::vector<ResultsCommand>& frameHelp() {
  static const std::vector<ResultsCommand> table = {
      frame("MenuHelp_Contents", "&Contents..."),
      frame("MenuHelp_Tutorial", "&Quick Tutorial..."),
      {},
      {"MenuHelp_Contact", "&Contact...", {}, false, true, {}, {}},
      frame("MenuHelp_Website", "&Visit Our Website..."),
      frame("MenuHelp_About", "About..."),
  };
  return table;
}

// Nothing else reaches the rankings' commands: the popup opens where the results windows open theirs.
const std::vector<RankingsCommand>& rankingsPopup() {
  // The items that need the tree outputs carry hasTreeOutputs and are greyed while treeOutputs()
  // is null. Print Default has no such rule because it is called without them.
  static const std::vector<RankingsCommand> table = {
      {"Menu_WordWrap", "Word Wrap Columns", {}, true, false, {}, [](R& r) { r.Menu_WordWrap_Click(); }},
      {"Menu_CreateColumn", "&Create New Column", {}, false, false, {}, [](R& r) { r.Menu_CreateColumn_Click(); }},
      {"Menu_SeparatePrint", "", {}, false, false, {}, {}},
      {"Menu_PrintDefault", "&Print Default", {}, false, false, {},
       [](R& r) { reports::PrintTreeDefault(r.dxTreeRankings, r.txtTitle->text()); }},
      {"Menu_PrintExcel", "Print Tree Via MS E&xcel...", {}, false, false, hasTreeOutputs,
       [](R& r) { reports::PrintTree(r.treeOutputs(), TreeOutput::Excel, r.printJob()); }},
      {"Menu_PrintWeb", "Print Tree View &Web Browser...", {}, false, false, hasTreeOutputs,
       [](R& r) { reports::PrintTree(r.treeOutputs(), TreeOutput::WebPage, r.printJob()); }},
      {"Menu_PrintJava", "Output To Web Browser...", {}, false, false, hasTreeOutputs,
       [](R& r) { reports::OutputTreeApplet(r.treeOutputs(), r.printJob()); }},
  };
  return table;
}

// The menus' object names and captions, and when their enabling follows the table.
struct MenuDecl {
  WindowMenu menu;
  const char* name;
  const char* title;
  bool enableOnShow;  // each time it opens; otherwise once, when it is made
  bool windowList;    // lists the open windows when it opens
};

// Each WindowMenu value needs a row, since buildMenu dereferences its search result directly. Two
// rows can share the object name Menu because they belong to different window classes.
const MenuDecl kMenus[] = {
    {WindowMenu::ResultsPopup, "Menu", "Menu", false, false},
    {WindowMenu::FrameFile, "MenuFile", "&File", false, false},
    {WindowMenu::FrameWindow, "MenuWindow", "&Window", false, true},
    {WindowMenu::FrameHelp, "MenuHelp", "&Help", false, false},
    {WindowMenu::RankingsPopup, "Menu", "&Menu", true, false},
};

template <class Window>
QMenu* buildMenu(WindowMenu which, Window* window, const std::vector<WindowCommand<Window>>& table) {
  const MenuDecl& decl = *std::find_if(std::begin(kMenus), std::end(kMenus),
                                       [which](const MenuDecl& d) { return d.menu == which; });
  // The menu is a child of the window, so Qt deletes it with the window and the raw window pointer
  // held by its connections is not used afterwards.
  auto* m = new QMenu(QString::fromUtf8(decl.title), window);
  m->setObjectName(decl.name);
  using Rule = std::pair<QAction*, std::function<bool(const Window&)>>;
  // Shared because the enabling lambda may be kept by a connection and run long after this
  // function has returned.
  auto rules = std::make_shared<std::vector<Rule>>();
  for (const WindowCommand<Window>& c : table) {
    if (c.isSeparator()) {
      QAction* s = m->addSeparator();
      if (!c.key.isEmpty()) s->setObjectName(c.key);
      continue;
    }
    QAction* a = m->addAction(c.caption);
    a->setObjectName(c.key);
    if (!c.shortcut.isEmpty()) a->setShortcut(c.shortcut);
    if (c.checkable) a->setCheckable(true);
    if (c.hidden) a->setVisible(false);
    // run is copied, so the connection does not depend on the table entry. The checked state that
    // triggered carries is dropped; a checkable command gets only the window.
    if (c.run) QObject::connect(a, &QAction::triggered, m, [run = c.run, window] { run(*window); });
    if (c.when) rules->emplace_back(a, c.when);
  }
  auto enable = [rules, window] {
    for (const auto& [a, when] : *rules) a->setEnabled(when(*window));
  };
  // With enableOnShow false the rules run here once, so a later change in what they test does not
  // reach the actions through this code.
  if (decl.enableOnShow) QObject::connect(m, &QMenu::aboutToShow, m, enable);
  else enable();
  // Filled at every opening, since windows may have opened or closed in between.
  if (decl.windowList)
    QObject::connect(m, &QMenu::aboutToShow, m, [m] {
      if (FrameHost* host = CurrentFrameHost()) host->fillWindowList(m);
    });
  return m;
}

}  // namespace

// RankingsPopup gives nullptr here, because its commands take an FrmRankings; the other overload
// serves it and in turn gives nullptr for every other menu.
QMenu* BuildWindowMenu(WindowMenu menu, ResultsWindowBase* window) {
  switch (menu) {
    case WindowMenu::ResultsPopup: return buildMenu(menu, window, resultsPopup());
    case WindowMenu::FrameFile: return buildMenu(menu, window, frameFile());
    case WindowMenu::FrameWindow: return buildMenu(menu, window, frameWindow());
    case WindowMenu::FrameHelp: return buildMenu(menu, window, frameHelp());
    case WindowMenu::RankingsPopup: break;
  }
  return nullptr;
}

// Separators and the hidden MenuHelp_Contact have no run and are skipped, which leaves nine keys:
// two from File, three from Window and four from Help. An entry added to these tables with its own
// run would be listed too, so it should be made by frame().
QStringList FrameCommandKeys() {
  QStringList out;
  for (const auto* table : {&frameFile(), &frameWindow(), &frameHelp()})
    for (const ResultsCommand& c : *table)
      if (c.run) out << c.key;
  return out;
}

QMenu* BuildWindowMenu(WindowMenu menu, FrmRankings* window) {
  return menu == WindowMenu::RankingsPopup ? buildMenu(menu, window, rankingsPopup()) : nullptr;
}

}  // namespace tq::results

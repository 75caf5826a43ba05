/*
 * Builds command tables over bare menus and a toolbar, without an editor window, and checks the
 * actions that come out. Each test hands build() a list of commands and a layout that refers to
 * them by key, then reads the resulting actions back as text or looks them up by object name. The
 * rules are switched after build(), so the expected states depend on the order of those calls. The
 * last test checks the layout on its own, through a function that needs no widgets.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include "editor/shell/CommandTable.h"

namespace tq::editor {
namespace {

// Flattens each action to one string, so that a whole menu compares in one step and a failure
// shows every differing part. A separator gives "-" and its object name: an unnamed one reads "-",
// while the layout's "-Later" reads "-MenuItem_Later". The other actions read
// name|text|shortcut|tooltip|on or off.
QStringList items(const QList<QAction*>& actions) {
  QStringList out;
  for (QAction* a : actions)
    out << (a->isSeparator() ? "-" + a->objectName()
                             : a->objectName() + "|" + a->text() + "|" + a->shortcut().toString() + "|" + a->toolTip() +
                                   (a->isEnabled() ? "|on" : "|off"));
  return out;
}

// A command declared once gives its items in each place, named, captioned and enabled by its rule.
TEST(CommandTable, ItemsComeFromOneDeclarationEachAndEnablingNamesARule) {
  QWidget window;
  QMenu file, index, details;
  QToolBar toolbar;
  QStringList ran;
  CommandTable t;
  // The fields are positional, so an empty {} keeps the later ones in place. Columns gives its own
  // object names and caption for the popups, AddAll its own name for the toolbar, and Commit a
  // second rule that governs its toolbar button instead of the first.
  t.build({{"Find", "&Find...", "Ctrl+F", {}, {}, {}, {}, {}, {}, false, When::ObjectOpen, {}, [&](QAction*) { ran << "find"; }},
           {"Columns", "&Columns...", {}, "ColumnsIndex", "ColumnsDetails", "Columns...", {}, {}, {}, false, When::Always, {},
            [&](QAction*) { ran << "columns"; }},
           {"Commit", "Commit Changes", {}, {}, {}, {}, {}, "Commit", "Commit Changes", false, When::Always, When::CommitPending,
            [&](QAction*) { ran << "commit"; }},
           {"Expand", "Full &Expand", {}, {}, {}, {}, {}, "Expand", "Full Expand", false, When::ObjectOpen, {},
            [&](QAction*) { ran << "expand"; }},
           {"AddAll", "Add Attribute to all...", {}, {}, {}, {}, "Everything", "Add All", "Add Attribute to all...", false,
            When::NotBuilt, {}, {}}},
          {{{"Find", "-", "Columns", "Commit", "-Later", "AddAll"}}, {"Columns"}, {"Columns", "Find"}, {"Expand", "-", "Commit", "AddAll"}, {}},
          {&file}, &index, &details, &toolbar, &window);
  // No tooltip is declared for menu items, so Qt derives it from the text without the ampersand
  // and the trailing dots: "&Find..." gives "Find". Find and AddAll start off, because ObjectOpen
  // and NotBuilt are off after build().
  EXPECT_EQ(items(file.actions()), QStringList({"MenuItem_Find|&Find...|Ctrl+F|Find|off", "-", "MenuItem_Columns|&Columns...||Columns|on",
                                                "MenuItem_Commit|Commit Changes||Commit Changes|on", "-MenuItem_Later",
                                                "MenuItem_AddAll|Add Attribute to all...||Add Attribute to all|off"}));
  EXPECT_EQ(items(index.actions()), QStringList({"ContextMenuItem_ColumnsIndex|Columns...||Columns|on"}));
  // Find declares no popup name, so its key is used after the prefix. The shortcut stays on the
  // menu item alone; the same shortcut on two actions of one window would be ambiguous to Qt.
  EXPECT_EQ(items(details.actions()), QStringList({"ContextMenuItem_ColumnsDetails|Columns...||Columns|on",
                                                   "ContextMenuItem_Find|&Find...||Find|off"}));
  // Buttons carry no prefix, and their declared tooltip is kept as written, dots included.
  // "Everything" replaces the key AddAll as the object name.
  EXPECT_EQ(items(toolbar.actions()), QStringList({"Expand|Expand||Full Expand|off", "-", "Commit|Commit||Commit Changes|on",
                                                   "Everything|Add All||Add Attribute to all...|off"}));
  // Lookups go by the object name an action ended up with, not by the command's key, so a command
  // with its own popup or toolbar name has to be asked for by that name.
  EXPECT_EQ(t.menuItem("ContextMenuItem_ColumnsDetails"), details.actions().first());
  EXPECT_EQ(t.toolbarButton("Everything"), toolbar.actions().last());

  t.setEnabled(When::ObjectOpen, true);
  EXPECT_TRUE(t.menuItem("MenuItem_Find")->isEnabled());
  EXPECT_TRUE(t.toolbarButton("Expand")->isEnabled());
  // The toolbar's buttons may keep their state.
  t.setEnabled(When::ObjectOpen, false, false);
  // The third argument, false, leaves the toolbar out of the switch: the popup item goes off while
  // Expand keeps the state it got from the call before.
  EXPECT_FALSE(t.menuItem("ContextMenuItem_Find")->isEnabled());
  EXPECT_TRUE(t.toolbarButton("Expand")->isEnabled());
  // The toolbar's own rule leaves the menu item alone.
  t.setEnabled(When::CommitPending, false);
  EXPECT_FALSE(t.toolbarButton("Commit")->isEnabled());
  EXPECT_TRUE(t.menuItem("MenuItem_Commit")->isEnabled());

  // Triggering the actions proves that each place is wired to its command's handler. Expand can
  // run here because its button was left on above.
  t.menuItem("ContextMenuItem_ColumnsIndex")->trigger();
  t.toolbarButton("Expand")->trigger();
  EXPECT_EQ(ran, QStringList({"columns", "expand"}));

  // Hiding reaches the menu item, the toolbar button and also the named separator that stands
  // before AddAll in the layout. Items under other rules stay visible.
  t.hideNotBuilt();
  EXPECT_FALSE(t.menuItem("MenuItem_AddAll")->isVisible());
  EXPECT_FALSE(t.menuItem("MenuItem_Later")->isVisible());
  EXPECT_FALSE(t.toolbarButton("Everything")->isVisible());
  EXPECT_TRUE(t.menuItem("MenuItem_Find")->isVisible());
}

// The entries of a button's drop-down are items of their commands like any other: named by the
// command's key, enabled by its rule and off while the knowledge base is read-only. A window that a
// busy command disables and enables again leaves the button and its entries as the rules left them.
TEST(CommandTable, ADropDownsEntriesFollowTheirRulesThroughABusyWindow) {
  QWidget window;
  QMenu options, index, details;
  // The toolbar has to be a child of the window: Qt passes a parent's disabling on to its child
  // widgets, which is what the busy window below relies on. The window also deletes it.
  auto* toolbar = new QToolBar(&window);
  QStringList ran;
  CommandTable t;
  // The layout's last part ties the button Mode to its two entries. EditMode and SearchMode stand
  // in the menu as well, so each of them yields two separate actions. The mark at the end of
  // EditMode and Mode is what the read-only state acts on; SearchMode lacks it.
  t.build({{"EditMode", "Edit Mode", {}, {}, {}, {}, {}, {}, {}, true, When::Always, {}, [&](QAction*) { ran << "edit"; },
            kWritesKnowledgeBase},
           {"SearchMode", "Search Mode", {}, {}, {}, {}, {}, {}, {}, true, When::Always, {}, [&](QAction*) { ran << "search"; }},
           {"Mode", "Search Mode", {}, {}, {}, {}, {}, "Search Mode", "Edit / Search Mode", false, When::Always, {},
            [&](QAction*) { ran << "toggle"; }, kWritesKnowledgeBase}},
          {{{"EditMode", "SearchMode"}}, {}, {}, {"Mode"}, {{"Mode", {"EditMode", "SearchMode"}}}}, {&options}, &index, &details,
          toolbar, &window);
  EXPECT_TRUE(t.problems().isEmpty());
  auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(t.toolbarButton("Mode")));
  ASSERT_TRUE(button);
  ASSERT_TRUE(button->menu());
  // With this popup mode the arrow opens the drop-down, while a press on the button itself still
  // runs the command of Mode.
  EXPECT_EQ(button->popupMode(), QToolButton::MenuButtonPopup);
  EXPECT_EQ(items(button->menu()->actions()), QStringList({"EditMode|Edit Mode||Edit Mode|on", "SearchMode|Search Mode||Search Mode|on"}));
  EXPECT_EQ(t.dropDownItem("EditMode"), button->menu()->actions().first());
  t.dropDownItem("SearchMode")->trigger();
  EXPECT_EQ(ran, QStringList({"search"}));

  t.setReadOnly(true);
  // Action and button widget are read separately, because disabling a window changes the widget's
  // state without touching the action's.
  const auto states = [&] {
    return QStringList{t.toolbarButton("Mode")->isEnabled() ? "button on" : "button off",
                       button->isEnabled() ? "widget on" : "widget off",
                       t.dropDownItem("EditMode")->isEnabled() ? "edit on" : "edit off",
                       t.dropDownItem("SearchMode")->isEnabled() ? "search on" : "search off",
                       t.menuItem("MenuItem_EditMode")->isEnabled() ? "menu edit on" : "menu edit off"};
  };
  // SearchMode stays on although the button that holds it is off: the entries follow their own
  // command and not their button.
  const QStringList readOnly{"button off", "widget off", "edit off", "search on", "menu edit off"};
  EXPECT_EQ(states(), readOnly);
  // Qt enables the children again along with their parent, so this pair of calls would turn the
  // button on if its off state were not kept as the button's own.
  window.setEnabled(false);
  window.setEnabled(true);
  EXPECT_EQ(states(), readOnly);
  // Read-only outranks the rule: switching Always on again must not bring back the commands that
  // write.
  t.setEnabled(When::Always, true);
  EXPECT_EQ(states(), readOnly);
}

// A misspelt key, a key declared twice and a toolbar entry without a button are named, not
// passed over; the items that can be made are still made.
TEST(CommandTable, ALayoutThatNamesNoCommandIsTold) {
  // The third entry repeats the key of the first with another caption and rule, and Find declares
  // no button, which the toolbar part of the layout runs into.
  const std::vector<EditorCommand> commands{
      {"Find", "&Find...", {}, {}, {}, {}, {}, {}, {}, false, When::ObjectOpen, {}, {}},
      {"Columns", "&Columns...", {}, {}, {}, {}, {}, "Columns", "Columns", false, When::Always, {}, {}},
      {"Find", "Find again", {}, {}, {}, {}, {}, {}, {}, false, When::Always, {}, {}}};
  const CommandLayout layout{{{"Find", "-", "Colums"}, {"-Named", "Columns"}}, {"Columns", "Refresh"}, {"Find"},
                             {"Columns", "-", "Find"}, {}};
  // Problems come in a fixed order: commands first, then menus, popups and toolbar. Menus are
  // counted from 1, and entries starting with "-" are separators, so "-Named" is not looked up as
  // a command.
  const QStringList expected{"The command Find is declared twice.", "Menu 1 names Colums, which is no command.",
                             "The index list's popup names Refresh, which is no command.",
                             "The toolbar names Find, which has no button."};
  EXPECT_EQ(CommandLayoutProblems(commands, layout), expected);
  // With the duplicate and the unknown keys gone the same check finds nothing. Find may stand in a
  // popup without a button, since a button is asked for just by the toolbar.
  EXPECT_TRUE(CommandLayoutProblems({commands[0], commands[1]}, {{{"Find", "-", "Columns"}}, {}, {"Find"}, {"Columns"}, {}})
                  .isEmpty());
  // A drop-down belongs to a button on the toolbar and holds commands.
  EXPECT_EQ(CommandLayoutProblems({commands[0], commands[1]}, {{}, {}, {}, {"Columns"}, {{"Find", {"Columns", "Mode"}}}}),
            QStringList({"The drop-down of Find has no button on the toolbar.",
                         "The drop-down of Find names Mode, which is no command."}));
#ifdef QT_NO_DEBUG
  // Without the debug build's stop, the table says what it left out.
  QWidget window;
  QMenu file, edit, index, details;
  QToolBar toolbar;
  CommandTable t;
  t.build(commands, layout, {&file, &edit}, &index, &details, &toolbar, &window);
  // build() records the same problems, in the same order, as the separate check returns, so either
  // one can be used to judge a layout.
  EXPECT_EQ(t.problems(), expected);
  EXPECT_EQ(items(file.actions()).size(), 2);  // Find and the separator
  // The second menu is filled although the first one named an unknown key.
  EXPECT_TRUE(t.menuItem("MenuItem_Columns"));
#endif
}

}  // namespace
}  // namespace tq::editor

/*
 * Fills the two records kept for a pane under the same key: one with its widgets and data
 * controls, one with its keys, flags and counters. The other pane code looks up both by that key,
 * so registration has to come before binding the trees or connecting their events.
 */
#include "matcher/shell/PaneRegistry.h"

#include "matcher/panes/PaneControls.h"
#include "matcher/store/PaneBinding.h"
#include "matcher/store/PaneSlots.h"

namespace tq::matcher {

void RegisterPaneControls(int tabKey, QWidget* topTab, QWidget* bottomTab, QWidget* paneFrame, QWidget* pathLabel,
                          QWidget* pathText, QWidget* descriptionText, QWidget* navButton, QWidget* navPicture,
                          QWidget* navTree, QObject* navAdodc, QWidget* filterFrame, QWidget* optNone,
                          QWidget* optSource, QWidget* optCommodity, QWidget* optCountry, QWidget* filterCombo,
                          QWidget* tree, QObject* adodc, int userKey, int focusKey, bool isWeb, bool isInstances,
                          bool isList) {
  // Both lookups come before the first assignment, so a key that throws here leaves no pane half
  // filled.
  store::PaneSlot& s = store::PaneSlots(tabKey);
  panes::PaneControlSlot& c = panes::PaneControls(tabKey);
  c.TopTab = topTab;
  c.BottomTab = bottomTab;
  c.PaneFrame = paneFrame;
  c.PathLabel = pathLabel;
  c.PathText = pathText;
  c.DescriptionText = descriptionText;
  c.NavButton = navButton;
  c.NavPicture = navPicture;
  c.NavTree = navTree;
  c.NavAdodc = navAdodc;
  c.FilterFrame = filterFrame;
  c.OptNone = optNone;
  c.OptSource = optSource;
  c.OptCommodity = optCommodity;
  c.OptCountry = optCountry;
  c.FilterCombo = filterCombo;
  c.Tree = tree;
  c.Adodc = adodc;
  // The slot repeats its key because some code, such as the column rules, receives the slot alone
  // and asks IsFocusPane(s.Key).
  s.Key = tabKey;
  s.UserKey = userKey;
  s.FocusKey = focusKey;
  s.IsWeb = isWeb;
  s.IsInstances = isInstances;
  s.IsList = isList;
  // While this is false, the list pane's mouse, Space and collecting routines leave its ticks
  // alone.
  s.DBOpen = false;
  s.CheckedCount = 0;
  s.WordWrap = false;
  store::SetPaneView(&panes::ControlsPaneView());
}

}  // namespace tq::matcher

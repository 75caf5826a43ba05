#include "matcher/shell/PaneRegistry.h"

#include "matcher/store/PaneSlots.h"

namespace tq::matcher {

void RegisterPaneControls(int tabKey, QWidget* topTab, QWidget* bottomTab, QWidget* paneFrame, QWidget* pathLabel,
                          QWidget* pathText, QWidget* descriptionText, QWidget* navButton, QWidget* navPicture,
                          QWidget* navTree, QObject* navAdodc, QWidget* filterFrame, QWidget* optNone,
                          QWidget* optSource, QWidget* optCommodity, QWidget* optCountry, QWidget* filterCombo,
                          QWidget* tree, QObject* adodc, int userKey, int focusKey, bool isWeb, bool isInstances,
                          bool isList) {
  store::PaneSlot& s = store::PaneSlots(tabKey);
  s.TopTab = topTab;
  s.BottomTab = bottomTab;
  s.PaneFrame = paneFrame;
  s.PathLabel = pathLabel;
  s.PathText = pathText;
  s.DescriptionText = descriptionText;
  s.NavButton = navButton;
  s.NavPicture = navPicture;
  s.NavTree = navTree;
  s.NavAdodc = navAdodc;
  s.FilterFrame = filterFrame;
  s.OptNone = optNone;
  s.OptSource = optSource;
  s.OptCommodity = optCommodity;
  s.OptCountry = optCountry;
  s.FilterCombo = filterCombo;
  s.Tree = tree;
  s.Adodc = adodc;
  s.Key = tabKey;
  s.UserKey = userKey;
  s.FocusKey = focusKey;
  s.IsWeb = isWeb;
  s.IsInstances = isInstances;
  s.IsList = isList;
  s.DBOpen = false;
  s.CheckedCount = 0;
  s.WordWrap = false;
}

}  // namespace tq::matcher

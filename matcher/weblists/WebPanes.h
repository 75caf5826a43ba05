#pragma once
// The Web panes of the main window: choosing a list, the drop-down navigators (slide, expand,
// delayed refresh, double-click, drawing) and the filters.
#include <QString>
#include <QVariantList>

namespace tq::treegrid {
class TreeNode;
}

namespace tq::weblists {

class WebListsHost;

// Connects the Web panes' controls and the two timers to the routines below; call once after
// the main window's controls are registered.
void ConnectWebPanes(WebListsHost& host);

bool SelectWebList(int tabKey);

// The navigator's slide: bReset opens pane p_TabKey's navigator and takes the first step; else
// one more step of the slide under way.
void Timer_WebNavigation_CommonTimer(bool bReset, int p_TabKey);
// The navigator button (and the list's name box): closes an open navigator, opens a closed one.
void ToggleWebNavigator(int tabKey);
// A Web pane was shown: its navigator drops down unless a list was chosen for it.
void OpenWebNavigator(int p_TabKey);
void DelayRefreshWebNav(bool bStart, int tabKey = 0, qint32 nodeID = 0);
// False refuses the expansion (the node's list is downloaded first).
bool ExpandNavigationNode(int tabKey, treegrid::TreeNode* node);
void NavigationDoubleClick(int tabKey);

void FillWebFilterCombo(int tabKey);
void ApplyWebFilter(int tabKey);
// The record source of a pane's filter: the SQL and the values bound to it.
struct WebFilterSource {
  QString sql;
  QVariantList values;
};
// option: 0 None, 1 Source, 2 Commodity, 3 Country.
WebFilterSource WebFilterRecordSource(const QString& table, bool isInstances, int option, const QString& value);

}  // namespace tq::weblists

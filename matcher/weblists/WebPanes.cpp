/*
 * Joins the web-list panes to their navigators and carries a click through to a bound list. The
 * button or the name box slides the navigator open on a timer; expanding a node downloads its list
 * and plans a delayed refresh; a double click on a node's text downloads, loads and binds the
 * list, after which the filter controls narrow the record source. ConnectWebPanes has to run
 * first, because it stores the host whose timers and pane refresh the rest relies on. The slide
 * and the delayed refresh share one WebNavState record, so each serves one pane at a time.
 */
#include "matcher/weblists/WebPanes.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>
#include <cmath>

#include "matcher/panes/PaneControls.h"
#include "matcher/store/PaneBinding.h"
#include "matcher/store/PaneSlots.h"
#include "matcher/weblists/ListDownload.h"
#include "matcher/weblists/NavigationDB.h"
#include "matcher/weblists/WebListsState.h"
#include "platform/db/Database.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/Status.h"
#include "platform/ui/Units.h"

namespace tq::weblists {

using treegrid::DataControl;
using treegrid::TreeGrid;
using treegrid::TreeNode;

namespace {

// Panes 2 and 10 show lists of models, 6 and 14 lists of instances. The two panes of a kind show
// the same navigation data, so a change has to reach both.
constexpr int kWebPanes[] = {2, 6, 10, 14};
// The tree is 300 twips shorter than its box, so this least height still leaves it 300.
constexpr double kLeastBoxTwips = 600;

// Null when the pane has no navigator or the widget is no TreeGrid; callers have to check.
TreeGrid* navTreeOf(int tabKey) { return qobject_cast<TreeGrid*>(panes::PaneControls(tabKey).NavTree.data()); }

double twTop(QWidget* w) { return ui::pixelsToTwips(w->y(), w); }
double twHeight(QWidget* w) { return ui::pixelsToTwips(w->height(), w); }
// Kept to at least one pixel, since a small height in twips can round to 0.
void setTwHeight(QWidget* w, double twips) { w->resize(w->width(), std::max(1, ui::twipsToPixels(twips, w))); }

void setText(QWidget* w, const QString& text) {
  if (auto* line = qobject_cast<QLineEdit*>(w)) line->setText(text);
  else if (auto* box = qobject_cast<QPlainTextEdit*>(w)) box->setPlainText(text);
}

QString textOf(QWidget* w) {
  if (auto* line = qobject_cast<QLineEdit*>(w)) return line->text();
  if (auto* box = qobject_cast<QPlainTextEdit*>(w)) return box->toPlainText();
  return {};
}

bool isChecked(QWidget* w) {
  auto* b = qobject_cast<QAbstractButton*>(w);
  return b && b->isChecked();
}

// 0 stands for no filter and is also the answer when the option buttons are missing.
int selectedOption(const panes::PaneControlSlot& s) {
  if (isChecked(s.OptSource)) return 1;
  if (isChecked(s.OptCommodity)) return 2;
  if (isChecked(s.OptCountry)) return 3;
  return 0;
}

// Turns of the message loop while a chosen list is bound: paint and timers, no user input.
void messageLoopTurn() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

// Clicks on the list's name box act as the navigator button.
class PathTextClicks final : public QObject {
 public:
  // The name box is passed as parent, so the filter is destroyed together with it.
  PathTextClicks(int tabKey, QObject* parent) : QObject(parent), tabKey_(tabKey) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease) {
      auto* w = qobject_cast<QWidget*>(watched);
      // An event filter sees mouse events before a disabled widget drops them. Without the
      // isEnabled test a click during the slide would toggle the navigator, although the slide has
      // disabled the box.
      if (w && w->isEnabled() && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) ToggleWebNavigator(tabKey_);
    }
    return false;
  }

 private:
  int tabKey_;
};

}  // namespace

// To be called once: a second call would connect the clicks again, and one click on the button
// would toggle the navigator twice. The host is kept as a plain pointer and must outlive its use
// here.
void ConnectWebPanes(WebListsHost& host) {
  State().host = &host;
  if (QTimer* t = host.navigationTimer()) {
    t->setInterval(10);
    t->stop();
    QObject::connect(t, &QTimer::timeout, t, [] { Timer_WebNavigation_CommonTimer(false, 0); });
  }
  if (QTimer* t = host.delayRefreshTimer()) {
    t->setInterval(75);
    // The timer stays idle until DelayRefreshWebNav(true, ...) starts it; its timeout calls the
    // same function with false, which stops it and refreshes.
    t->stop();
    QObject::connect(t, &QTimer::timeout, t, [] { DelayRefreshWebNav(false); });
  }
  for (int k : kWebPanes) {
    panes::PaneControlSlot& s = panes::PaneControls(k);
    if (auto* b = qobject_cast<QAbstractButton*>(s.NavButton.data()))
      QObject::connect(b, &QAbstractButton::clicked, b, [k] { ToggleWebNavigator(k); });
    if (s.PathText) s.PathText->installEventFilter(new PathTextClicks(k, s.PathText));
    if (TreeGrid* tree = navTreeOf(k)) {
      tree->setExpandButtonField(QStringLiteral("HasChild"));
      tree->setExpandsOnDoubleClick(false);
      tree->setExpandingHandler([k](TreeNode* node) { return ExpandNavigationNode(k, node); });
      // A double click does not say which part of the row it hit, so the press before it records
      // whether it was a left click on the text. NavigationDoubleClick reads that flag.
      QObject::connect(tree, &TreeGrid::mousePressed, tree,
                       [tree](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint& pos) {
                         State().NavClickOnText =
                             tree->hitTest(pos).area == treegrid::HitArea::Text && button == Qt::LeftButton;
                       });
      QObject::connect(tree, &TreeGrid::nodeDoubleClicked, tree, [k](TreeNode*) { NavigationDoubleClick(k); });
      tree->setCellDrawHandler([](const treegrid::CellDrawInfo& info, treegrid::CellStyle& style) {
        if (info.selected || info.focused) {
          // The number is in blue-green-red order: blue FF, green FF, red DD, which is a pale
          // cyan.
          style.background = ui::colorFromBgr(0xFFFFDD);
          style.text = Qt::black;
        }
      });
    }
    for (QWidget* o : {s.OptNone.data(), s.OptSource.data(), s.OptCommodity.data(), s.OptCountry.data()})
      if (auto* b = qobject_cast<QAbstractButton*>(o)) QObject::connect(b, &QAbstractButton::clicked, b, [k] { FillWebFilterCombo(k); });
    if (auto* combo = qobject_cast<QComboBox*>(s.FilterCombo.data()))
      QObject::connect(combo, &QComboBox::activated, combo, [k](int) { ApplyWebFilter(k); });
  }
}

// Downloads and loads the focused node's list as far as that has not been done, then binds it to
// the pane. True means that the list has entries. False covers no focused node, no URL, a failed
// step and a list without entries, so the caller must not take it for an error alone.
bool SelectWebList(int tabKey) {
  store::PaneSlot& s = store::PaneSlots(tabKey);
  panes::PaneControlSlot& controls = panes::PaneControls(tabKey);
  TreeGrid* nav = navTreeOf(tabKey);
  TreeNode* node = nav ? nav->focusedNode() : nullptr;
  if (!node) return false;
  const qint32 nodeID = node->value(QStringLiteral("NodeID")).toInt();
  const QString url = node->text(QStringLiteral("URL"));
  const QString tableName = WebListTableName(nodeID);
  QString xmlPath;
  const bool downloaded = GetNavigationNodeState(s.IsInstances, nodeID, xmlPath);
  if (url.trimmed().isEmpty()) return false;
  ui::BusyPointer busy;
  bool hasEntries = false;
  // Both navigators of the kind are refreshed: 2 and 10 for models, 6 and 14 for instances.
  const auto refreshNavigators = [&s, nodeID] {
    RefreshWebNavigationTree(s.IsInstances ? 6 : 2, nodeID);
    RefreshWebNavigationTree(s.IsInstances ? 14 : 10, nodeID);
  };
  try {
    // The state read above decides what is left to do: a list already downloaded goes straight to
    // loading, and one already loaded skips that too.
    if (!downloaded && !DownloadWebList(s.IsInstances, url, tableName, nodeID, xmlPath)) return false;
    if (!IsWebListLoaded(s.IsInstances, tableName) && !LoadWebListEntries(s.IsInstances, tableName, xmlPath)) {
      // The list came down though its entries could not be loaded: the lists it names show all the same.
      if (!downloaded) refreshNavigators();
      return false;
    }
    hasEntries = HasWebListEntries(s.IsInstances, tableName);
    if (hasEntries) {
      // The connection is set before the record source, and both before the host queries the pane
      // again. An error in here ends only the binding; the navigator is still closed below.
      try {
        if (DataControl* c = panes::PaneDataControl(tabKey)) {
          c->setConnection(&NavConnection(s.IsInstances));
          c->setRecordSource(tableName);
        }
        if (TreeGrid* t = panes::PaneTree(tabKey)) t->setTag(tableName);
        s.TableName = tableName;
        s.DBOpen = true;
        if (State().host) State().host->refreshPaneTree(tabKey);
      } catch (...) {
      }
      // Lets pending painting happen before the navigator disappears. User input stays out, so no
      // further click can start a second selection in the middle of this one.
      messageLoopTurn();
      if (controls.NavPicture) {
        controls.NavPicture->lower();
        controls.NavPicture->hide();
      }
      if (controls.FilterFrame) controls.FilterFrame->setEnabled(true);
      messageLoopTurn();
    }
    // Also done for a list without entries, which may still name sub-lists that the navigators
    // have to show.
    refreshNavigators();
    if (controls.Tree) controls.Tree->setFocus();
  } catch (...) {
    return false;
  }
  return hasEntries;
}

// One step of the slide. With bReset it first records the pane's controls, locks them and starts
// the timer, then goes on to the first step at once; the timer's later calls pass false and work
// from the recorded controls.
void Timer_WebNavigation_CommonTimer(bool bReset, int p_TabKey) {
  WebNavStateRecord& w = State().WebNavState;
  if (bReset) {
    const panes::PaneControlSlot& s = panes::PaneControls(p_TabKey);
    w.NavButton = s.NavButton;
    w.PathText = s.PathText;
    w.NavPicture = s.NavPicture;
    w.NavTree = s.NavTree;
    w.FilterFrame = s.FilterFrame;
    w.Tree = s.Tree;
    if (!ui::isBusyPointerShown()) ui::SetBusyPointer();
    for (QWidget* c : {w.NavButton.data(), w.PathText.data(), w.FilterFrame.data()})
      if (c) c->setEnabled(false);
    if (!w.NavPicture || !w.NavTree || !w.Tree) return;
    setTwHeight(w.NavPicture, 300);
    setTwHeight(w.NavTree, 1);
    w.NavPicture->show();
    w.NavPicture->raise();
    if (State().host && State().host->navigationTimer()) State().host->navigationTimer()->start();
  }
  // The record holds QPointers, which turn null when a widget is destroyed, so a window closed
  // during the slide ends it here.
  if (!w.NavPicture || !w.NavTree || !w.Tree) {
    if (State().host && State().host->navigationTimer()) State().host->navigationTimer()->stop();
    return;
  }
  const double h = twHeight(w.NavPicture), t = twTop(w.NavPicture);
  const double T = twTop(w.Tree), H = twHeight(w.Tree);
  const double limit = static_cast<float>(0.85 * (T + H));
  // Grows by 300 twips a tick while the next step stays above 85% of the way down to the tree's
  // lower edge. With the tree at 1000 and 8000 high the limit is 7650; a box at 500 grows from 300
  // to 6900, where 500 + 6900 + 300 passes the limit, and is then set to 7150.
  if (limit > t + h + 300) {
    setTwHeight(w.NavPicture, h + 300);
    setTwHeight(w.NavTree, twHeight(w.NavPicture));
    return;
  }
  const double box = std::max(kLeastBoxTwips, 0.85 * (T + H) - t);
  setTwHeight(w.NavPicture, box);
  setTwHeight(w.NavTree, box - 300);
  if (State().host && State().host->navigationTimer()) State().host->navigationTimer()->stop();
  // The filter frame is left disabled while the navigator is open; ToggleWebNavigator and
  // SelectWebList enable it again on closing.
  for (QWidget* c : {w.NavButton.data(), w.PathText.data()})
    if (c) c->setEnabled(true);
  while (ui::isBusyPointerShown()) ui::RestorePointer();
}

void ToggleWebNavigator(int tabKey) {
  panes::PaneControlSlot& s = panes::PaneControls(tabKey);
  if (!s.NavPicture) return;
  // Closing happens in one go; only opening slides.
  if (s.NavPicture->isVisible()) {
    s.NavPicture->lower();
    s.NavPicture->hide();
    if (s.FilterFrame) s.FilterFrame->setEnabled(true);
  } else {
    Timer_WebNavigation_CommonTimer(true, tabKey);
  }
}

void OpenWebNavigator(int p_TabKey) {
  panes::PaneControlSlot& s = panes::PaneControls(p_TabKey);
  // The name box is filled after a successful selection, so text in it means that the pane already
  // has a list and the navigator need not open by itself.
  if (!textOf(s.PathText).isEmpty()) return;
  if (TreeGrid* nav = navTreeOf(p_TabKey)) {
    if (nav->rootCount() > 0) nav->root(0)->setExpanded(true);
    if (nav->rootCount() > 1) nav->root(1)->setExpanded(true);
  }
  Timer_WebNavigation_CommonTimer(true, p_TabKey);
}

// With bStart it notes the node and starts the wait; without it, it does the refresh. A new start
// before the timeout replaces the earlier request and begins the wait again.
void DelayRefreshWebNav(bool bStart, int tabKey, qint32 nodeID) {
  WebNavStateRecord& w = State().WebNavState;
  QTimer* timer = State().host ? State().host->delayRefreshTimer() : nullptr;
  if (bStart) {
    w.ReloadTabKey = tabKey;
    w.ReloadNodeID = nodeID;
    if (timer) timer->start();
    return;
  }
  if (timer) timer->stop();
  // The pane that asked is refreshed with its node, the other pane of the same kind with 0. Other
  // keys do nothing.
  switch (w.ReloadTabKey) {
    case 2: RefreshWebNavigationTree(2, w.ReloadNodeID); RefreshWebNavigationTree(10, 0); break;
    case 6: RefreshWebNavigationTree(6, w.ReloadNodeID); RefreshWebNavigationTree(14, 0); break;
    case 10: RefreshWebNavigationTree(2, 0); RefreshWebNavigationTree(10, w.ReloadNodeID); break;
    case 14: RefreshWebNavigationTree(6, 0); RefreshWebNavigationTree(14, w.ReloadNodeID); break;
    default: break;
  }
}

// The answer tells the tree whether to expand now. It is true only for a list that is already
// downloaded; after a fresh download it is false, and the delayed refresh brings in the new rows
// once the tree has finished with this call.
bool ExpandNavigationNode(int tabKey, TreeNode* node) {
  try {
    const qint32 nodeID = node->value(QStringLiteral("NodeID")).toInt();
    const QString url = node->text(QStringLiteral("URL"));
    const QString table = WebListTableName(nodeID);
    const bool isInstances = store::PaneSlots(tabKey).IsInstances;
    QString xmlPath;
    if (GetNavigationNodeState(isInstances, nodeID, xmlPath)) return true;
    if (DownloadWebList(isInstances, url, table, nodeID, xmlPath)) DelayRefreshWebNav(true, tabKey, nodeID);
  } catch (...) {
  }
  return false;
}

void NavigationDoubleClick(int tabKey) {
  if (!State().NavClickOnText) return;
  if (!SelectWebList(tabKey)) return;
  FillWebFilterCombo(tabKey);
  panes::PaneControlSlot& s = panes::PaneControls(tabKey);
  // The focused node is fetched here because SelectWebList has refreshed the navigator in the
  // meantime.
  if (TreeGrid* nav = navTreeOf(tabKey))
    if (TreeNode* n = nav->focusedNode()) {
      setText(s.PathText, n->text(QStringLiteral("DisplayName")));
      setText(s.DescriptionText, n->text(QStringLiteral("Comment")));
    }
}

// Offers the values of the chosen filter kind and applies the first one. With no filter chosen it
// empties and disables the combo and goes back to the whole table.
void FillWebFilterCombo(int tabKey) {
  store::PaneSlot& s = store::PaneSlots(tabKey);
  panes::PaneControlSlot& controls = panes::PaneControls(tabKey);
  auto* combo = qobject_cast<QComboBox*>(controls.FilterCombo.data());
  if (!combo) return;
  combo->clear();
  const int option = selectedOption(controls);
  if (option == 0) {
    combo->setEnabled(false);
    ApplyWebFilter(tabKey);
    return;
  }
  DataControl* control = panes::PaneDataControl(tabKey);
  if (!control || !control->isActive() || !IsWebListTableName(s.TableName)) {
    combo->setEnabled(false);
    if (auto* none = qobject_cast<QAbstractButton*>(controls.OptNone.data())) none->setChecked(true);
    // Checking the button in code sends no click, so the method calls itself to carry out the
    // change to no filter.
    FillWebFilterCombo(tabKey);
    return;
  }
  combo->setEnabled(true);
  // The source option means filter type 0 for instances and 1 for models; types 2 and 3 are the
  // same for both.
  const int n = option == 1 ? (s.IsInstances ? 0 : 1) : option == 2 ? 2 : 3;
  // A table name cannot be a bound value, so it is joined into the statement after the
  // IsWebListTableName test above; the type is bound.
  const db::Recordset rs = control->connection()->query("   SELECT FilterValue "
                                                        "     FROM [" + s.TableName + "F] " +
                                                            "    WHERE FilterType = ? "
                                                            "      AND FilterValue IS NOT NULL "
                                                            " ORDER BY FilterValue ",
                                                        {n});
  // Without values the combo stays empty and the record source is left as it was.
  if (rs.isEmpty()) return;
  const QSignalBlocker quiet(combo);
  for (int r = 0; r < rs.rowCount(); ++r) combo->addItem(rs.text(r, "FilterValue"));
  combo->setCurrentIndex(0);
  ApplyWebFilter(tabKey);
}

// Returns the statement with its values in the order of the question marks. Each filter also lets
// the root rows through, so that the filtered entries keep the top of their tree.
WebFilterSource WebFilterRecordSource(const QString& t, bool isInstances, int option, const QString& v) {
  const QString from = "SELECT * " + QStringLiteral("  FROM [") + t + "] ";
  switch (option) {
    case 1:
      if (isInstances) return {from + " WHERE Source = ? " + "    OR NodeType = 'root' ", {v}};
      // The blank before the percent sign ends the number: "12" finds "12" and "12 A" but not
      // "123".
      return {from + " WHERE SourceNum LIKE ? " + "    OR SourceNum = ? " + "    OR NodeType = 'root' ", {v + " %", v}};
    case 2:
      if (v.isEmpty()) return {from + " WHERE Commodities = '' " + "    OR NodeType = 'root' ", {}};
      // The patterns find a whole word in a list parted by commas or blanks. "Au" is found in "Au,
      // Ag", "Au ore", "Cu, Au, Ag", "Cu, Au ore", "Cu, Au" and "Au" alone, but not in "Cu, Aux".
      return {from + " WHERE Commodities LIKE ? " + "    OR Commodities LIKE ? " + "    OR Commodities LIKE ? " +
                  "    OR Commodities LIKE ? " + "    OR Commodities LIKE ? " + "    OR Commodities LIKE ? " +
                  "    OR NodeType = 'root' ",
              {v + ", %", v + " %", "% " + v + ", %", "% " + v + " %", "% " + v, v}};
    case 3:
      return {from + " WHERE Country_Region = ? " + "    OR NodeType = 'root' ", {v}};
    default:
      // Without a filter the bare table name is the record source, the same as SelectWebList sets.
      return {t, {}};
  }
}

void ApplyWebFilter(int tabKey) {
  store::PaneSlot& s = store::PaneSlots(tabKey);
  panes::PaneControlSlot& controls = panes::PaneControls(tabKey);
  DataControl* control = panes::PaneDataControl(tabKey);
  // Nothing is done until the pane holds a web list, since the statement is built on that list's
  // table.
  if (!control || !IsWebListTableName(s.TableName)) return;
  auto* combo = qobject_cast<QComboBox*>(controls.FilterCombo.data());
  QString v = combo ? combo->currentText() : QString();
  if (v == QLatin1String("<blank>")) v = QString(QLatin1String(""));
  const WebFilterSource src = WebFilterRecordSource(s.TableName, s.IsInstances, selectedOption(controls), v);
  // The source has to be set before the host refreshes the pane, because the refresh queries
  // whatever source is set at that moment.
  control->setRecordSource(src.sql, src.values);
  if (State().host) State().host->refreshPaneTree(tabKey);
}

}  // namespace tq::weblists

/*
 * Passes what the matching run and the results windows ask for on to the main window and the
 * frame. Most requests look up the window at the moment of the call, so one made while that window
 * is not loaded does nothing or gives an empty value. Both hosts work on the same arranging and
 * exiting flags of the shell state, which the frame reads or sets too. Holding the input is a pair
 * of calls: the first disables windows and notes them, the second gives back just those. The host
 * objects live in the shell state and are handed over by address at start-up.
 */
#include "matcher/shell/MatchingRunHost.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>

#include "matcher/matching/MatchObjectList.h"
#include "matcher/matching/MatchResults.h"
#include "matcher/matching/MatchingRun.h"
#include "matcher/matching/PerfectScores.h"
#include "matcher/matching/LogicServerBinding.h"
#include "matcher/results/AdditionExplanations.h"
#include "matcher/results/FrmPrologScores.h"
#include "matcher/results/ProgressWindow.h"
#include "matcher/shell/CommandTable.h"
#include "matcher/shell/ShellState.h"
#include "matcher/shell/MatcherMain.h"
#include "matcher/shell/MdiFrame.h"
#include "matcher/shell/PaneChecks.h"
#include "matcher/shell/PutInFocus.h"
#include "matcher/shell/TabStrip.h"
#include "matcher/shell/Utilities.h"
#include "matcher/store/PaneSlots.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/Placement.h"
#include "platform/ui/WindowRule.h"

namespace tq::matcher {

// A close event starts out accepted, so it has to be ignored as well as filtered; otherwise the
// frame would still close. Because the filter swallows it, the frame's closeEvent and its exit
// question are not reached.
bool CloseHold::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Close) {
    event->ignore();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

// ---- the run's host -----------------------------------------------------------------------

QString MainWindowRunHost::selectedTopTabKey(bool left) const {
  MatcherMain* m = MatcherMain::instance();
  return m ? m->topTabs(left)->selectedKey() : QString();
}

void MainWindowRunHost::selectFocusTab(bool left) {
  if (MatcherMain* m = MatcherMain::instance()) m->bottomTabs(left)->selectKey(left ? "leftfocus" : "rightfocus");
}

void MainWindowRunHost::enableControls(bool enable) {
  if (MatcherMain* m = MatcherMain::instance()) m->Form_EnableDisableControls(enable);
}

void MainWindowRunHost::menuDisable() {
  if (MatcherMain* m = MatcherMain::instance()) m->Menu_Disable();
}

void MainWindowRunHost::menuEnable() {
  if (MatcherMain* m = MatcherMain::instance()) m->Menu_Enable();
}

void MainWindowRunHost::maximiseMainWindow() {
  MatcherMain* m = MatcherMain::instance();
  if (!m) return;
  ui::showInState(ui::outerWindowOf(m), Qt::WindowMaximized);
}

// The name differs from the called function's in its first letter alone: this is a free function,
// not a call back into the method.
void MainWindowRunHost::collectCheckedObjects(int tabKey) { CollectCheckedObjects(tabKey); }

bool MainWindowRunHost::silenceTicked() const {
  MatcherMain* m = MatcherMain::instance();
  // A partly checked box counts as ticked.
  return m && m->chkSilenceBox()->checkState() != Qt::Unchecked;
}

void MainWindowRunHost::loadProgressWindow() {
  results::DiagMatchProgress& window = results::LoadProgressWindow();
  MdiFrame* frame = MdiFrame::instance();
  MatcherMain* main = MatcherMain::instance();
  // The run changes the Matcher's state before its results show: their close gives back this one.
  if (main) ui::beforeOpeningFrom(main);
  // A window that already sits in a sub-window is not wrapped in a second one.
  if (frame && !qobject_cast<QMdiSubWindow*>(window.parentWidget())) frame->addChild(&window);
  QWidget* mainOuter = main ? (main->subWindow() ? static_cast<QWidget*>(main->subWindow()) : main) : nullptr;
  // The run's windows share the area from its origin, not from the part of it scrolled into sight.
  if (frame) ui::scrollToOrigin(frame->mdiArea());
  const QSize area = frame ? frame->mdiArea()->viewport()->size() : window.size();
  // While this flag is set, a resize of a maximised frame puts it back to its normal state, so it
  // covers the placing alone.
  Shell().IsArranging = true;
  window.Form_ResizePrivate(mainOuter, area, true);
  Shell().IsArranging = false;
  window.frameWidget()->show();
  window.show();
}

void MainWindowRunHost::unloadProgressWindow() { results::UnloadProgressWindow(); }

// Holds and releases must alternate: a second hold in a row would empty the list and find
// everything already disabled, leaving the release nothing to enable.
void MainWindowRunHost::holdInput(bool hold) {
  if (hold) {
    held_.clear();
    MdiFrame* frame = MdiFrame::instance();
    if (!frame) return;
    if (frame->menuBar()->isEnabled()) {
      frame->menuBar()->setEnabled(false);
      held_ << frame->menuBar();
    }
    for (QMdiSubWindow* sub : frame->mdiArea()->subWindowList()) {
      if (qobject_cast<results::DiagMatchProgress*>(sub->widget())) continue;
      // With one child enabled and another already disabled, just the first is noted, so the
      // release does not enable the second.
      if (sub->isEnabled()) {
        sub->setEnabled(false);
        held_ << sub;
      }
    }
    // Disabling the menu bar does not stop the title bar's close button; the filter does.
    frame->installEventFilter(&closeHold_);
    heldFrame_ = frame;
  } else {
    // A window deleted during the hold has become null here and is skipped.
    for (const QPointer<QWidget>& w : held_)
      if (w) w->setEnabled(true);
    held_.clear();
    if (heldFrame_) heldFrame_->removeEventFilter(&closeHold_);
    heldFrame_ = nullptr;
  }
}

bool MainWindowRunHost::fetchWebDescription(int tabKey, qint32 nodeId, QString& dbPath, QString& table) {
  return DownloadWebDescription(tabKey, nodeId, dbPath, table);
}

// The frame's closeEvent sets this once the close goes ahead, before the shutdown starts.
bool MainWindowRunHost::programExiting() const { return Shell().IsExiting; }

void MainWindowRunHost::endProgram() { matching::EndProgramAtOnce(); }

// ---- the results windows' host ------------------------------------------------------------

QMdiSubWindow* MdiFrameHost::addChild(QWidget* form) { return MdiFrame::mdiMain()->addChild(form); }

QSize MdiFrameHost::clientArea() const {
  MdiFrame* f = MdiFrame::instance();
  // In pixels; without a frame the size is invalid (-1 by -1), not zero.
  return f ? f->mdiArea()->viewport()->size() : QSize();
}

QWidget* MdiFrameHost::frameWindow() const { return MdiFrame::instance(); }

void MdiFrameHost::frameCommand(const QString& command) {
  if (!MdiFrame::instance()) return;
  // The frame's commands are those of the command table; a key that names none is a slip.
  Q_ASSERT_X(FindCommand(command), "MdiFrameHost::frameCommand", qPrintable(command));
  RunCommand(command);
}

// Entries from an earlier filling are removed first, so the same menu can be filled again.
void MdiFrameHost::fillWindowList(QMenu* menu) { MdiFrame::FillWindowList(menu); }

void MdiFrameHost::openHelpTopic(int contextId) { OpenHelpTopic(contextId); }

bool MdiFrameHost::isExiting() const { return Shell().IsExiting; }

bool MdiFrameHost::isArranging() const { return Shell().IsArranging; }
void MdiFrameHost::setArranging(bool arranging) { Shell().IsArranging = arranging; }

void MdiFrameHost::mainMenuDisable() {
  if (MatcherMain* m = MatcherMain::instance()) m->Menu_Disable();
}

void MdiFrameHost::mainMenuEnable() {
  if (MatcherMain* m = MatcherMain::instance()) m->Menu_Enable();
}

void MdiFrameHost::attributeIcons(QList<QIcon>& icons, QStringList& keys) const {
  // Without a main window both lists keep what the caller put in them.
  if (MatcherMain* m = MatcherMain::instance()) {
    icons = m->ImageListAttIcons;
    keys = m->ImageListAttIconKeys;
  }
}

void InstallMatchingRun() {
  matching::SetRunHost(&Shell().runHost);
  results::SetFrameHost(&Shell().frameHost);
  results::SetResultsHost(&Shell().resultsHost);
  results::InstallResultsWindow(&Shell().treeOutputs);
  results::InstallAlreadyMatchedDialog();
}

}  // namespace tq::matcher

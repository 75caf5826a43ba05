#include "matcher/shell/MatchingRunHost.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>

#include "matcher/matching/MatchObjectList.h"
#include "matcher/matching/MatchingRun.h"
#include "matcher/matching/PerfectScores.h"
#include "matcher/matching/ProgressWindow.h"
#include "matcher/results/ResultsHost.h"
#include "matcher/shell/Globals.h"
#include "matcher/shell/Hooks.h"
#include "matcher/shell/MatcherMain.h"
#include "matcher/shell/MdiFrame.h"
#include "matcher/shell/PaneChecks.h"
#include "matcher/shell/PutInFocus.h"
#include "matcher/shell/TabStrip.h"
#include "matcher/shell/Utilities.h"
#include "matcher/store/PaneSlots.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"

namespace tq::matcher {
namespace {

// Refuses the frame's close while a run holds the input.
class CloseHold : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Close) {
      event->ignore();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }
};

class MainWindowRunHost : public matching::RunHost {
 public:
  QString selectedTopTabKey(bool left) const override {
    MatcherMain* m = MatcherMain::instance();
    return m ? m->topTabs(left)->selectedKey() : QString();
  }
  void selectFocusTab(bool left) override {
    if (MatcherMain* m = MatcherMain::instance()) m->bottomTabs(left)->selectKey(left ? "leftfocus" : "rightfocus");
  }
  void enableControls(bool enable) override {
    if (MatcherMain* m = MatcherMain::instance()) m->Form_EnableDisableControls(enable);
  }
  void menuDisable() override {
    if (MatcherMain* m = MatcherMain::instance()) m->Menu_Disable();
  }
  void menuEnable() override {
    if (MatcherMain* m = MatcherMain::instance()) m->Menu_Enable();
  }
  void maximiseMainWindow() override {
    MatcherMain* m = MatcherMain::instance();
    if (!m) return;
    if (QMdiSubWindow* sub = m->subWindow()) sub->showMaximized();
    else m->showMaximized();
  }
  void collectCheckedObjects(int tabKey) override { CollectCheckedObjects(tabKey); }
  bool silenceTicked() const override {
    MatcherMain* m = MatcherMain::instance();
    return m && m->chkSilenceBox()->checkState() != Qt::Unchecked;
  }
  void showProgressWindow(matching::DiagMatchProgress& window) override {
    MdiFrame* frame = MdiFrame::instance();
    MatcherMain* main = MatcherMain::instance();
    if (frame && !qobject_cast<QMdiSubWindow*>(window.parentWidget())) frame->addChild(&window);
    QWidget* mainOuter = main ? (main->subWindow() ? static_cast<QWidget*>(main->subWindow()) : main) : nullptr;
    const QSize area = frame ? frame->mdiArea()->viewport()->size() : window.size();
    IsArranging = true;
    window.Form_ResizePrivate(mainOuter, area, true);
    IsArranging = false;
    window.frameWidget()->show();
    window.show();
  }
  void holdInput(bool hold) override {
    if (hold) {
      held_.clear();
      MdiFrame* frame = MdiFrame::instance();
      if (!frame) return;
      if (frame->menuBar()->isEnabled()) {
        frame->menuBar()->setEnabled(false);
        held_ << frame->menuBar();
      }
      for (QMdiSubWindow* sub : frame->mdiArea()->subWindowList()) {
        if (qobject_cast<matching::DiagMatchProgress*>(sub->widget())) continue;
        if (sub->isEnabled()) {
          sub->setEnabled(false);
          held_ << sub;
        }
      }
      frame->installEventFilter(&closeHold_);
      heldFrame_ = frame;
    } else {
      for (const QPointer<QWidget>& w : held_)
        if (w) w->setEnabled(true);
      held_.clear();
      if (heldFrame_) heldFrame_->removeEventFilter(&closeHold_);
      heldFrame_ = nullptr;
    }
  }

 private:
  QList<QPointer<QWidget>> held_;
  QPointer<MdiFrame> heldFrame_;
  CloseHold closeHold_;
};

}  // namespace

void InstallMatchingRun() {
  static MainWindowRunHost host;
  matching::SetRunHost(&host);
  hooks().RunMatching = [](bool queryOnLeft) { matching::RunMatching(queryOnLeft); };
  matching::SetWebDescriptionFetcher([](int tabKey, qint32 nodeId, QString& dbPath, QString& table) {
    return DownloadWebDescription(tabKey, nodeId, dbPath, table);
  });
  matching::DiagMatchProgress::SetExitingSource([] { return IsExiting; });
  matching::SetSilenceCheckSource([] {
    MatcherMain* m = MatcherMain::instance();
    return m && m->chkSilenceBox()->checkState() != Qt::Unchecked;
  });

  results::ResultsHost r;
  r.addChild = [](QWidget* form) { return MdiFrame::mdiMain()->addChild(form); };
  r.clientArea = [] {
    MdiFrame* f = MdiFrame::instance();
    return f ? f->mdiArea()->viewport()->size() : QSize();
  };
  r.frameCommand = [](const QString& command) {
    MdiFrame* f = MdiFrame::instance();
    if (!f) return;
    if (command == "MenuFile_Results") f->MenuFile_Results_Click();
    else if (command == "MenuFile_Exit") f->MenuFile_Exit_Click();
    else if (command == "MenuWindow_Tile") f->MenuWindow_Tile_Click();
    else if (command == "MenuWindow_Cascade") f->MenuWindow_Cascade_Click();
    else if (command == "MenuWindow_ArrangeAll") f->MenuWindow_ArrangeAll_Click();
    else if (command == "MenuHelp_Contents") f->MenuHelp_Contents_Click();
    else if (command == "MenuHelp_Tutorial") f->MenuHelp_Tutorial_Click();
    else if (command == "MenuHelp_Website") f->MenuHelp_Website_Click();
    else if (command == "MenuHelp_About") f->MenuHelp_About_Click();
  };
  r.fillWindowList = [](QMenu* menu) { MdiFrame::FillWindowList(menu); };
  r.mainMenuDisable = [] {
    if (MatcherMain* m = MatcherMain::instance()) m->Menu_Disable();
  };
  r.mainMenuEnable = [] {
    if (MatcherMain* m = MatcherMain::instance()) m->Menu_Enable();
  };
  r.attributeIcons = [](QList<QIcon>& icons, QStringList& keys) {
    if (MatcherMain* m = MatcherMain::instance()) {
      icons = m->ImageListAttIcons;
      keys = m->ImageListAttIconKeys;
    }
  };
  r.openHelpTopic = [](int id) { OpenHelpTopic(id); };
  r.isExiting = [] { return IsExiting; };
  r.isArranging = [] { return IsArranging; };
  r.showCloseResultsDialog = &ShowCloseResultsDialog;
  r.attributeIconsCopied = &AttributeIconsCopied;
  results::SetResultsHost(std::move(r));
  results::InstallResultsWindow();
}

}  // namespace tq::matcher

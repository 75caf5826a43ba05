#include "matcher/shell/MdiFrame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>

#include "common/AboutBox.h"
#include "common/HelpTopics.h"
#include "kb/ConnectionString.h"
#include "kb/Identify.h"
#include "matcher/matching/LogicServerBinding.h"
#include "matcher/shell/CommandTable.h"
#include "matcher/shell/Lifecycle.h"
#include "matcher/shell/MatcherMain.h"
#include "matcher/shell/ShellState.h"
#include "matcher/shell/Utilities.h"
#include "common/WinMsgListener.h"
#include "matcher/store/MatcherSettings.h"
#include "matcher/store/Connections.h"
#include "matcher/store/Identify.h"
#include "matcher/store/InstallPaths.h"
#include "matcher/store/ScratchFiles.h"
#include "platform/ui/Arrangements.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Status.h"
#include "platform/ui/Units.h"
#include "platform/ui/WindowRule.h"

namespace tq::matcher {
namespace {
QPointer<MdiFrame> g_frame;
}

MdiFrame* MdiFrame::instance() { return g_frame.data(); }

MdiFrame* MdiFrame::mdiMain() {
  if (!g_frame) {
    g_frame = new MdiFrame;
    g_frame->Form_Load();
  }
  return g_frame.data();
}

MdiFrame::MdiFrame() {
  setObjectName("mdiMain");
  setAttribute(Qt::WA_DeleteOnClose);
  mdiArea_ = new QMdiArea(this);
  mdiArea_->setObjectName("mdiArea");
  mdiArea_->setBackground(QApplication::palette().brush(QPalette::Dark));
  // A child window reaching past the client area, as one that cannot be as small as its place
  // does on a small screen, is scrolled to rather than cut.
  mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(mdiArea_);
  connect(mdiArea_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
    // Another program's window or a dialog in front deactivates the child, but the frame's menu
    // bar still belongs to the child the user works in.
    showMenusOf(sub ? sub : mdiArea_->currentSubWindow());
    updateCaption();
  });

  // The status bar: one panel that every status text of the matcher goes to.
  status_ = new QLabel(QStringLiteral("Ready."), this);
  status_->setObjectName("SBarMain");
  status_->setFrameShape(QFrame::Panel);
  status_->setFrameShadow(QFrame::Sunken);
  statusBar()->addWidget(status_, 1);
  QPointer<QLabel> panel(status_);
  ui::setStatusSink([panel](const QString& text) {
    if (panel) panel->setText(text);
  });

  Q_ASSERT_X(CommandTableProblems().isEmpty(), "MdiFrame", qPrintable(CommandTableProblems().join(QLatin1Char(' '))));
  for (CommandMenu m : {FrameFileMenu, FrameWindowMenu, FrameHelpMenu}) ownMenus_.append(BuildCommandMenu(m, this));
  showMenusOf(nullptr);

  subClasser_ = new SubClasser(this);
  subClasser_->setObjectName("TarnSubClasser");
}

MdiFrame::~MdiFrame() { ui::setStatusSink(nullptr); }

void MdiFrame::FillWindowList(QMenu* menu) {
  for (QAction* a : menu->actions())
    if (a->property("tq_windowList").toBool()) {
      menu->removeAction(a);
      a->deleteLater();
    }
  MdiFrame* f = instance();
  if (!f) return;
  const QList<QMdiSubWindow*> subs = f->mdiArea()->subWindowList();
  bool first = true;
  int n = 1;
  for (QMdiSubWindow* sub : subs) {
    if (!sub->isVisible()) continue;
    if (first) {
      QAction* sep = menu->addSeparator();
      sep->setProperty("tq_windowList", true);
      first = false;
    }
    QAction* a = menu->addAction(QString("&%1 %2").arg(n++).arg(sub->windowTitle()));
    a->setProperty("tq_windowList", true);
    a->setCheckable(true);
    a->setChecked(sub == f->mdiArea()->activeSubWindow());
    QPointer<QMdiSubWindow> target(sub);
    QObject::connect(a, &QAction::triggered, f, [target] {
      if (target) ui::bringUp(target);
    });
  }
  // The viewers of saved results, and the advice window of a viewer, are windows of their own,
  // outside the frame: listed after the frame's children, so that one hidden behind another
  // window can still be found.
  for (QWidget* w : ui::LoadedForms()) {
    if (!w || !w->isWindow() || !w->isVisible()) continue;
    if (w->objectName() != QLatin1String("frmOpenResults") && w->objectName() != QLatin1String("frmAdvice")) continue;
    if (first) {
      QAction* sep = menu->addSeparator();
      sep->setProperty("tq_windowList", true);
      first = false;
    }
    QAction* a = menu->addAction(QString("&%1 %2").arg(n++).arg(w->windowTitle()));
    a->setProperty("tq_windowList", true);
    a->setCheckable(true);
    a->setChecked(w->isActiveWindow());
    QPointer<QWidget> target(w);
    QObject::connect(a, &QAction::triggered, f, [target] {
      if (target) ui::bringUp(target);
    });
  }
}

void MdiFrame::showMenusOf(QMdiSubWindow* sub) {
  QList<QMenu*> menus = ownMenus_;
  if (sub) {
    if (auto* owner = dynamic_cast<MdiChildMenus*>(sub->widget())) {
      menus = owner->childMenus();
    } else if (sub->widget() && sub->widget()->property("tq_childMenus").isValid()) {
      // Windows of other subsystems name their menus in this property.
      menus.clear();
      for (const QVariant& v : sub->widget()->property("tq_childMenus").toList())
        if (auto* m = qobject_cast<QMenu*>(v.value<QObject*>())) menus.append(m);
    }
  }
  QMenuBar* bar = menuBar();
  bar->clear();
  for (QMenu* m : menus) bar->addMenu(m);
}

QMdiSubWindow* MdiFrame::addChild(QWidget* form) {
  // A form that had the focus as a window of its own would take it back as it is added, which
  // activates it there and then: the frame's maximised window would be restored for a window not
  // yet shown. It is activated when it is shown, as a new one is.
  if (QWidget* focused = form->focusWidget()) focused->clearFocus();
  QMdiSubWindow* sub = mdiArea_->addSubWindow(form);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->setWindowIcon(QIcon());
  // The frame's caption follows the child's title while that child is maximised.
  connect(sub, &QMdiSubWindow::windowStateChanged, this, [this] { updateCaption(); });
  connect(form, &QWidget::windowTitleChanged, this, [this] { updateCaption(); });
  return sub;
}

double MdiFrame::ScaleWidth() const { return ui::tw(mdiArea_->viewport()->width()); }
double MdiFrame::ScaleHeight() const { return ui::tw(mdiArea_->viewport()->height()); }

void MdiFrame::Form_Load() {
  // The frame's listener: size limits and the copy-data messages sent to the program.
  listener_ = new WinMsgListener(this);
  listener_->rTwipsMinHeight = 6000;
  listener_->rTwipsMinWidth = 9500;
  listener_->setCopyDataHost(&Shell().exitNotices);
  subClasser_->start();
  listener_->SubClasserStart(this, subClasser_);
  updateCaption();
  SkipExitQuestion = false;
  ui::RegisterForm(this);
  // The windows of their own stay in front of the frame, and none the program places covers its
  // title and menu bars.
  ui::setMainWindow(this);
}

void MdiFrame::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange) updateCaption();
}

void MdiFrame::updateCaption() {
  // The product name, with the maximised child's title in brackets; others find the frame by it.
  QString caption = Shell().AppCaption;
  if (QMdiSubWindow* sub = mdiArea_ ? mdiArea_->activeSubWindow() : nullptr)
    if (sub->isMaximized() && sub->widget()) caption = Shell().AppCaption + " - [" + sub->widget()->windowTitle() + "]";
  if (windowTitle() != caption) setWindowTitle(caption);
  if (subClasser_) subClasser_->setCaption(caption);
}

void MdiFrame::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (!isMinimized() && isMaximized() && Shell().IsArranging) ui::showInState(this, Qt::WindowNoState);
}

void MdiFrame::closeEvent(QCloseEvent* event) {
  if (closing_) {
    event->accept();
    return;
  }
  // Asked only for a close while the program runs; a shutdown under way needs no answer.
  if (!SkipExitQuestion && !Shell().ShutdownStarted) {
    const ui::Answer a = ui::MsgBox("Are you sure you want to exit " + kProductName + "?", ui::Buttons::YesNo,
                                    ui::Icon::None, "Exiting " + kProductName);
    if (a != ui::Answer::Yes) {
      SkipExitQuestion = false;
      event->ignore();
      ui::giveTheFrontBack();
      return;
    }
  }
  SkipExitQuestion = false;
  closing_ = true;
  Shell().IsExiting = true;
  ShutDownMatcher(false);
  Form_Unload();
  event->accept();
}

void MdiFrame::Form_Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  try {
    Shell().webLists->closeNavigationDBs();
  } catch (...) {
  }
  store::DeleteScratchFiles(store::ExitScratchPatterns());
}

void MdiFrame::MenuFile_Results_Click() {
  ui::SetBusyPointer();
  ui::FileDialogRequest req;
  req.title = "Open Results";
  req.filter = "ZYN " + kProductName + " Results Database (*.tqr)|*.tqr";
  req.initialDir = store::ResultsFolder();
  const QString path = ui::dialogs().openFile(req);
  if (QMdiSubWindow* active = mdiArea_->activeSubWindow()) active->update();
  const auto finish = [] {
    ui::ShowStatus("Ready.");
    ui::RestorePointer();
  };
  if (path.isEmpty()) return finish();
  if (!QFileInfo::exists(path)) {
    ui::MsgBox("File Doesn't Exist!", ui::Buttons::OK, ui::Icon::Exclamation);
    return finish();
  }
  kb::DatabaseIdentity id;
  bool accepted = kb::IdentifyDatabase(path, id) && id.DataDomain == "TQ" && id.VersionID != 1 && id.VersionID != 2;
  if (accepted && id.IndexTableName == "tbl_none" && id.VersionID < 4 && id.DBType == 6) {
    // A file that cannot be brought to the current layout is refused as it is.
    try {
      Shell().commands->upgradeResultsDatabase(path);
    } catch (...) {
      accepted = false;
    }
  } else if (accepted) {
    accepted = id.IndexTableName == "tbl_none" && id.VersionID == 4 && id.DBType == 6;
  }
  if (!accepted) {
    ui::MsgBox("The database you have selected does not appear to be \r\na valid ZYN " + kProductName +
                   " Results Database.",
               ui::Buttons::OK, ui::Icon::Exclamation, "Invalid Database");
    return finish();
  }
  store::RememberResultsFolder(path);
  if (!matching::LogicState().LogicServerRunning) matching::StartLogicServer();
  Shell().OpenResultsConnectionString = kb::GetConnectionString(path);
  Shell().commands->showResultsViewer(path);
  finish();
}

void MdiFrame::MenuFile_Exit_Click() {
  // The click that chose Exit is still being delivered to its menu, and the shutdown unloads the
  // window that owns that menu: the program leaves once the delivery is over.
  if (exitQueued_) return;
  exitQueued_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        SkipExitQuestion = true;
        ui::UnloadForm(this);
        QCoreApplication::quit();
      },
      Qt::QueuedConnection);
}

void MdiFrame::MenuWindow_ArrangeAll_Click() {
  ui::arranged();
  Shell().IsArranging = true;
  QList<QWidget*> singles;
  QWidget* results = nullptr;
  for (QWidget* w : ui::LoadedForms()) {
    if (w->windowTitle().startsWith("Single Match Display for")) singles << w;
    if (w->objectName() == "frmResults" && w->isVisible()) results = w;
  }
  MatcherMain* main = MatcherMain::instance();
  if (results) {
    // The main window the left half, the results window the right half, the single-match windows
    // under it in the bottom right quarter (on top of each other).
    ui::arrangeSideBySide(mdiArea_, main, results, singles);
  } else {
    // The single-match windows in the bottom right quarter, whole in the client area, and the main
    // window maximised.
    ui::scrollToOrigin(mdiArea_);
    const double W = ScaleWidth(), H = ScaleHeight();
    const QRect area(QPoint(0, 0), mdiArea_->viewport()->size());
    for (QWidget* s : singles) {
      QWidget* outer = ui::outerWindowOf(s);
      const QSize size = QSize(ui::px(W / 2), ui::px(H / 2)).expandedTo(ui::leastFrameSize(outer));
      ui::placeWindow(outer, QRect(ui::placeInside(QRect(QPoint(ui::px(W / 2), ui::px(H / 2)), size), area), size));
    }
    // With the flag still set, the main window's resize would set it back to the normal state.
    Shell().IsArranging = false;
    if (main) {
      ui::showInState(ui::outerWindowOf(main), Qt::WindowMaximized);
      ui::bringUp(main);
    }
  }
  Shell().IsArranging = false;
}

// The windows of their own of the program, in the order they opened: the viewers of saved results,
// each followed by the advice asked from it.
QList<QWidget*> MdiFrame::ownWindows() const {
  QList<QWidget*> own;
  for (QWidget* w : ui::LoadedForms())
    if (w && w != this && ui::isOwnWindow(w) && w->isVisible()) own << w;
  return own;
}

void MdiFrame::MenuWindow_Cascade_Click() { ui::cascade(mdiArea_, ownWindows()); }

void MdiFrame::MenuWindow_Tile_Click() { ui::tile(mdiArea_, ownWindows()); }

void MdiFrame::MenuHelp_About_Click() {
  auto* about = new AboutBox(Shell().aboutHost, this);
  about->Display(0);
}

void MdiFrame::MenuHelp_Contents_Click() { OpenHelpTopic(kHelpContents); }

void MdiFrame::MenuHelp_Tutorial_Click() {
  // Without the tutorial program the quick start of our own help takes its place.
  if (QFileInfo(store::paths().TutorialPath).isFile()) ShellOpenFile(store::paths().TutorialPath);
  else OpenHelpPage(store::paths().AppFolder + "Help/", QuickStartPageName());
}

void MdiFrame::MenuHelp_Website_Click() { ShellOpenUrl(kMakerWebAddress); }

}  // namespace tq::matcher

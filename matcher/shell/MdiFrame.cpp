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
#include "matcher/shell/ArrangeAll.h"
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
  if (!isMinimized() && isMaximized() && Shell().IsArranging) showNormal();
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
  Shell().IsArranging = true;
  const auto outerOf = [](QWidget* w) { return qobject_cast<QMdiSubWindow*>(w->parentWidget()) ? w->parentWidget() : w; };
  const auto least = [](const QWidget* outer) { return outer->minimumSizeHint().expandedTo(outer->minimumSize()); };
  QList<QWidget*> singles;
  QWidget* results = nullptr;
  for (QWidget* w : ui::LoadedForms()) {
    if (w->windowTitle().startsWith("Single Match Display for")) singles << outerOf(w);
    if (w->objectName() == "frmResults" && w->isVisible()) results = outerOf(w);
  }
  MatcherMain* main = MatcherMain::instance();
  QWidget* mainOuter = main ? main->subWindow() : nullptr;
  for (QWidget* s : singles) s->showNormal();
  // The whole client area: the windows arranged lie inside it, so that it shows no scroll bars,
  // unless the main window is higher than it.
  const QSize whole = mdiArea_->contentsRect().size();
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, mdiArea_);
  QSize area = whole;
  QWidget* front = mainOuter;
  if (results) {
    // The main window the left half, the results window the right half, the single-match windows
    // under it in the bottom right quarter (on top of each other). Where the client area cannot
    // hold them side by side, the results window, arranged last, stays whole and lies over part of
    // the others.
    if (mainOuter) mainOuter->showNormal();
    results->showNormal();
    QSize bottomLeast;
    for (QWidget* s : singles) bottomLeast = bottomLeast.expandedTo(least(s));
    const QSize mainLeast = mainOuter ? least(mainOuter) : QSize(0, 0);
    SideBySide places = arrangeSideBySide(area, mainLeast, least(results), bottomLeast);
    area = ui::roomBesideScrollBars(whole, places.left | places.rightTop | places.rightBottom, bar);
    if (area != whole) places = arrangeSideBySide(area, mainLeast, least(results), bottomLeast);
    if (mainOuter) ui::placeWindow(mainOuter, places.left);
    for (QWidget* s : singles) ui::placeWindow(s, places.rightBottom);
    ui::placeWindow(results, places.rightTop);
    front = results;
  } else {
    const double W = ScaleWidth(), H = ScaleHeight();
    for (QWidget* s : singles) {
      ui::placeTw(s, W / 2, H / 2, W / 2, H / 2);
      s->resize(s->size().expandedTo(least(s)));
      ui::placeWindow(s, QRect(ui::placeInside(s->geometry(), QRect(QPoint(0, 0), area)), s->size()));
    }
    // With the flag still set, the main window's resize would set it back to the normal state.
    Shell().IsArranging = false;
    if (mainOuter) {
      mainOuter->showMaximized();
      ui::placedByProgram(mainOuter);
    }
  }
  Shell().IsArranging = false;
  if (front) ui::bringUp(front);
}

QList<QMdiSubWindow*> MdiFrame::shownChildren(QMdiArea::WindowOrder order) const {
  QList<QMdiSubWindow*> shown;
  for (QMdiSubWindow* s : mdiArea_->subWindowList(order))
    if (s->isVisible() && !s->isMinimized()) shown.append(s);
  return shown;
}

void MdiFrame::MenuWindow_Cascade_Click() {
  // Each window a title bar below and right of the one behind it, and as large as the client area
  // leaves it after those steps (never smaller than it may be), so that none shrinks into a corner.
  const QList<QMdiSubWindow*> shown = shownChildren(QMdiArea::StackingOrder);
  if (shown.isEmpty()) return;
  const int step = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, shown.first()) +
                   style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, shown.first());
  const int n = static_cast<int>(shown.size());
  // Restored first: a maximised window has no title bar to count in its least size.
  for (QMdiSubWindow* s : shown) s->showNormal();
  const auto cascade = [&](const QSize& area) {
    QList<QRect> places;
    for (int i = 0; i < n; ++i) {
      const QSize size = QSize(area.width() - (n - 1) * step, area.height() - (n - 1) * step)
                             .expandedTo(shown[i]->minimumSizeHint())
                             .expandedTo(shown[i]->minimumSize());
      // Whole in the area where it fits: the steps give way first.
      places << QRect(QPoint(std::clamp(area.width() - size.width(), 0, i * step),
                             std::clamp(area.height() - size.height(), 0, i * step)),
                      size);
    }
    return places;
  };
  // The whole client area; where a window is larger than that, the scroll bars it brings take
  // their room from the others.
  const QSize whole = mdiArea_->contentsRect().size();
  QList<QRect> places = cascade(whole);
  QRect extent;
  for (const QRect& r : places) extent |= r;
  const QSize area = ui::roomBesideScrollBars(whole, extent, style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, mdiArea_));
  if (area != whole) places = cascade(area);
  for (int i = 0; i < n; ++i) {
    ui::placeWindow(shown[i], places[i]);
    shown[i]->raise();
  }
  ui::bringUp(shown.last());
}

void MdiFrame::MenuWindow_Tile_Click() {
  // Tiled horizontally: one above the other, each the full width; where the client area cannot give
  // each its least height they overlap, each as high as that.
  const QList<QMdiSubWindow*> shown = shownChildren(QMdiArea::CreationOrder);
  const QRect area = mdiArea_->viewport()->rect();
  QSize least(area.width(), 0);
  for (QMdiSubWindow* s : shown) least = least.expandedTo(s->minimumSizeHint().expandedTo(s->minimumSize()));
  const QList<QRect> rows = ui::tileCells(area, static_cast<int>(shown.size()), QSize(area.width(), least.height()));
  for (int i = 0; i < rows.size(); ++i) {
    shown[i]->showNormal();
    ui::placeWindow(shown[i], QRect(rows[i].topLeft(), rows[i].size().expandedTo(least.boundedTo(area.size()))));
  }
  if (QMdiSubWindow* active = mdiArea_->activeSubWindow(); active && shown.contains(active)) ui::bringUp(active);
  else if (!shown.isEmpty()) ui::bringUp(shown.last());
  // The viewers of saved results, windows of their own in front of the frame, share the frame's
  // client area under its menu bar: side by side while each keeps its least width.
  QList<QWidget*> viewers;
  QSize viewerLeast;
  for (QWidget* w : ui::LoadedForms())
    if (w->objectName() == QLatin1String("frmOpenResults") && w->isVisible() && !w->isMinimized()) {
      viewers.append(w);
      viewerLeast = viewerLeast.expandedTo(w->minimumSize() + ui::frameExtra(w));
    }
  const int below = ui::mainWindowBars().bottom() + 1;
  const QRect client(geometry().x(), below, width(), geometry().bottom() + 1 - below);
  const QList<QRect> cells = ui::tileCells(client.intersected(ui::workAreaOf(this)), static_cast<int>(viewers.size()), viewerLeast);
  for (int i = 0; i < cells.size(); ++i) {
    // A cell lower than a viewer's least height (the frame stands low on the screen) leaves it
    // whole on the screen, clear of the frame's bars where the screen holds it so.
    ui::placeWindow(viewers[i], ui::placeWithin({ui::workAreaOf(viewers[i]), cells[i].size(), viewerLeast,
                                                 cells[i].topLeft(), ui::mainWindowBars(), {}}));
    ui::bringUp(viewers[i]);
  }
  // The advice of a viewer comes in front of its viewer again; one whose viewer has closed stays
  // where it is, behind the window brought up.
  for (QWidget* w : ui::LoadedForms())
    if (QWidget* viewer = ui::cameFrom(w); w->objectName() == QLatin1String("frmAdvice") && w->isWindow() &&
                                           w->isVisible() && viewer && viewer->isVisible())
      ui::bringUp(w, viewer);
}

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

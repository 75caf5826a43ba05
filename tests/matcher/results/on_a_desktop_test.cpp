// The matcher on a desktop with a window manager, at the screen sizes ctest gives it, at the
// default font and at a larger one: the frame opens maximised as the manager knows it, with its
// title bar on the screen; the viewers of saved results stay in front of the frame, and Window >
// Tile sets them apart on its client area; the advice of a viewer comes in front of it, and its
// Arrange keeps the frame's menu bar in sight; the docked single-match window shows rows.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QWindow>

#include "Desktop.h"
#include "RunHarness.h"
#include "TextFits.h"
#include "WindowWaits.h"
#include "matcher/results/AdviceWindow.h"
#include "matcher/results/FrmOpenResults.h"
#include "matcher/results/FrmSingleResult.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Placement.h"
#include "platform/ui/WindowRule.h"

using namespace tq;
using namespace tq::test;

namespace {

// What Qt said while the program ran.
QStringList& qtMessages() {
  static QStringList messages;
  return messages;
}
QtMessageHandler g_previous = nullptr;
void keepMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  qtMessages() << text;
  if (g_previous) g_previous(type, context, text);
}

// The parameter: points above the default font.
class OnADesktop : public RunHarness, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    if (!onADesktop()) GTEST_SKIP() << kNeedsADesktop;
    base_ = QApplication::font();
    QFont f = base_;
    f.setPointSizeF(base_.pointSizeF() + GetParam());
    QApplication::setFont(f);
    qtMessages().clear();
    g_previous = qInstallMessageHandler(keepMessage);
    RunHarness::SetUp();
    frame = matcher::MdiFrame::instance();
    ASSERT_TRUE(frame);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame, kWindowPatienceMs));
  }
  void TearDown() override {
    if (!onADesktop()) return;
    RunHarness::TearDown();
    qInstallMessageHandler(g_previous);
    QApplication::setFont(base_);
  }
  QRect work() const { return ui::workAreaOf(frame); }
  void runPorphyry() {
    putInFocus(store::LeftMdlSys, 2);
    tick(store::RightInsSys, {2, 3, 7});
    clickMatch(true);
    ASSERT_TRUE(resultsShown()) << dialogs.messageTexts().join(" | ").toStdString();
    flushEvents();
  }
  results::FrmOpenResults* openResults(const QString& file) {
    dialogs.queueFile(file);
    const QList<QWidget*> before = ui::LoadedForms();
    frame->MenuFile_Results_Click();
    flushEvents();
    for (QWidget* f : ui::LoadedForms())
      if (!before.contains(f)) return qobject_cast<results::FrmOpenResults*>(f);
    return nullptr;
  }
  // Waits until the window manager has framed each window and Qt knows the frame. Qt reads a
  // window's frame again only when the window is next configured: read before the manager framed
  // it, it stays empty (a race a loaded machine can lose), so such a window, once framed, is moved
  // a pixel and back, which the manager answers.
  static bool settled(const QList<QWidget*>& windows) {
    QSet<QWidget*> nudged;
    const bool done = QTest::qWaitFor(
        [&] {
          bool all = true;
          for (QWidget* w : windows) {
            if (w->isVisible() && w->frameGeometry() != w->geometry()) continue;
            all = false;
            if (w->isVisible() && !nudged.contains(w) && framedByTheManager(w)) {
              nudged << w;
              const QPoint at = w->pos();
              w->move(at + QPoint(1, 0));
              w->move(at);
            }
          }
          return all;
        },
        kWindowPatienceMs);
    if (!done)
      for (QWidget* w : windows)
        ADD_FAILURE() << w->windowTitle().toStdString() << (w->isVisible() ? " shown" : " hidden") << ", client "
                      << RectText(w->geometry()).toStdString() << ", frame "
                      << RectText(w->frameGeometry()).toStdString() << ", manager's "
                      << xprop(w->winId(), "_NET_FRAME_EXTENTS").trimmed().toStdString();
    return done;
  }

  matcher::MdiFrame* frame = nullptr;
  QFont base_;
};

}  // namespace

TEST_P(OnADesktop, TheFrameOpensMaximisedWithItsTitleBarOnTheScreen) {
  EXPECT_TRUE(QTest::qWaitFor([this] { return maximisedByTheManager(frame); }, kWindowPatienceMs))
      << netWmState(frame).join(" ").toStdString();
  EXPECT_TRUE(frame->isMaximized());
  EXPECT_TRUE(frame->windowHandle()->windowStates() & Qt::WindowMaximized);
  ASSERT_TRUE(settled({frame}));
  EXPECT_TRUE(work().contains(frame->frameGeometry()))
      << RectText(frame->frameGeometry()).toStdString() << " on " << RectText(work()).toStdString();
  EXPECT_EQ(frame->frameGeometry().top(), work().top());
  EXPECT_GT(frame->geometry().top(), frame->frameGeometry().top()) << "no title bar above the client area";
  shootScreen(frame, "at-start");
  for (const QString& m : qtMessages()) EXPECT_FALSE(m.contains("setNetWmState")) << m.toStdString();

  // Restored, it keeps its title bar and borders on the work area too.
  frame->showNormal();
  EXPECT_TRUE(QTest::qWaitFor([this] { return !maximisedByTheManager(frame) && !frame->isMaximized(); }, kWindowPatienceMs));
  ASSERT_TRUE(settled({frame}));
  EXPECT_TRUE(QTest::qWaitFor([this] { return work().contains(frame->frameGeometry()); }, kWindowPatienceMs))
      << RectText(frame->frameGeometry()).toStdString() << " on " << RectText(work()).toStdString();
}

TEST_P(OnADesktop, TheFrameTheUserActivatesComesInFrontAndTileSetsTheViewersApartInFrontOfIt) {
  runPorphyry();
  dialogs.queueFile(app + "shown.tqr");
  resultsWindow()->cmdSave->click();
  ASSERT_TRUE(QFileInfo::exists(app + "shown.tqr"));
  results::FrmOpenResults* a = openResults(app + "shown.tqr");
  results::FrmOpenResults* b = openResults(app + "shown.tqr");
  ASSERT_TRUE(a && b);
  ASSERT_TRUE(settled({a, b}));

  // A click on the frame's Window menu makes the frame the active window, and the window the user
  // works in is in sight: the frame comes in front of the viewers over it.
  QAction* windowMenu = nullptr;
  for (QAction* m : frame->menuBar()->actions())
    if (m->text() == "&Window") windowMenu = m;
  ASSERT_TRUE(windowMenu);
  QTest::mouseClick(frame->menuBar(), Qt::LeftButton, {}, frame->menuBar()->actionGeometry(windowMenu).center());
  ASSERT_TRUE(QTest::qWaitFor([&] { return windowMenu->menu()->isVisible(); }, kWindowPatienceMs));
  QTest::keyClick(windowMenu->menu(), Qt::Key_Escape);
  QTest::keyClick(frame->menuBar(), Qt::Key_Escape);
  // The click reaches the frame through the manager, which activates it.
  x::activateAsTheUserWould(frame->winId());
  EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == frame; }, kWindowPatienceMs));
  EXPECT_TRUE(QTest::qWaitFor([&] { return stackedAbove(frame, a) && stackedAbove(frame, b); }, kWindowPatienceMs))
      << "the frame the user activated stays behind a viewer";

  frame->MenuWindow_Tile_Click();
  const auto apart = [&] {
    return !a->frameGeometry().intersects(b->frameGeometry()) && work().contains(a->frameGeometry()) &&
           work().contains(b->frameGeometry());
  };
  // Apart wherever the work area holds the two at their least size, one beside or above the other.
  const QSize least = a->minimumSize() + (a->frameGeometry().size() - a->geometry().size());
  const int menuBottom = frame->geometry().top() + frame->menuBar()->height();
  const bool room = 2 * least.width() <= work().width() || 2 * least.height() <= work().bottom() - menuBottom;
  if (room) {
    EXPECT_TRUE(QTest::qWaitFor(apart, kWindowPatienceMs))
        << RectText(a->frameGeometry()).toStdString() << " and " << RectText(b->frameGeometry()).toStdString() << " on "
        << RectText(work()).toStdString();
  }
  EXPECT_TRUE(QTest::qWaitFor([&] { return stackedAbove(a, frame) && stackedAbove(b, frame); }, kWindowPatienceMs))
      << "Tile left a viewer behind the frame";
  shootScreen(b, "viewers-tiled");
  for (QWidget* v : {static_cast<QWidget*>(a), static_cast<QWidget*>(b)}) {
    EXPECT_GE(v->frameGeometry().top(), menuBottom) << "the frame's menu bar is hidden";
    EXPECT_TRUE(work().contains(v->frameGeometry())) << RectText(v->frameGeometry()).toStdString();
  }
  a->close();
  b->close();
  flushEvents();
}

// View Advice in a viewer, alone and among tiled viewers: the advice comes in front of that viewer,
// whole on the screen, its texts whole and its lists with rows in sight; the Window menu brings it
// to the front again.
TEST_P(OnADesktop, TheAdviceOfAViewerComesInFrontOfIt) {
  runPorphyry();
  dialogs.queueFile(app + "shown.tqr");
  resultsWindow()->cmdSave->click();
  results::FrmOpenResults* a = openResults(app + "shown.tqr");
  ASSERT_TRUE(a);
  ASSERT_TRUE(settled({a}));
  const auto expectInFront = [&](results::FrmOpenResults* viewer, const QString& shot) {
    viewer->cmdAdvice->click();
    flushEvents();
    results::FrmAdvice* advice = results::FrmAdvice::instance();
    ASSERT_TRUE(advice);
    ASSERT_TRUE(advice->isWindow()) << "the advice is inside the frame, behind the viewers";
    ASSERT_TRUE(settled({advice}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return stackedAbove(advice, viewer); }, kWindowPatienceMs))
        << "the advice is behind its viewer";
    // The command is done once the manager has made the advice the active window: a click on the
    // viewer before that would be followed by the advice's own activation.
    EXPECT_TRUE(QTest::qWaitFor([&] { return x::activeWindow() == advice->winId() && advice->isActiveWindow(); },
                                kWindowPatienceMs))
        << "the advice is not the active window";
    EXPECT_TRUE(work().contains(advice->frameGeometry()))
        << RectText(advice->frameGeometry()).toStdString() << " on " << RectText(work()).toStdString();
    // Below the viewer's caption where the screen has the room.
    const int titleBar = viewer->geometry().top() - viewer->frameGeometry().top();
    if (viewer->geometry().top() + advice->frameGeometry().height() <= work().bottom() + 1) {
      EXPECT_GE(advice->frameGeometry().top(), viewer->geometry().top())
          << "the advice hides the viewer's caption: " << RectText(advice->frameGeometry()).toStdString() << " over "
          << RectText(viewer->frameGeometry()).toStdString() << ", its title bar " << titleBar;
    }
    const QStringList misfits = TextMisfits(advice) + LayoutMisfits(advice);
    EXPECT_TRUE(misfits.isEmpty()) << misfits.join("\n").toStdString();
    for (treegrid::TreeGrid* list :
         {advice->dxTreePosAdd, advice->dxTreePosEdit, advice->dxTreeNegAdd, advice->dxTreeNegEdit}) {
      if (list->nodeCount() == 0) continue;
      EXPECT_GE(list->viewport()->height(), list->visualRect(list->indexOf(list->allNodes().first(), 0)).height())
          << list->objectName().toStdString() << " shows no row";
    }
    shootScreen(advice, shot);

    // Behind the viewer again, the Window menu brings it to the front.
    // As a click on it: the manager raises and activates it.
    x::activateAsTheUserWould(viewer->winId());
    ASSERT_TRUE(QTest::qWaitFor([&] { return stackedAbove(viewer, advice) && viewer->isActiveWindow(); }, kWindowPatienceMs));
    QMenu menu;
    matcher::MdiFrame::FillWindowList(&menu);
    QAction* entry = nullptr;
    for (QAction* item : menu.actions())
      if (item->text().endsWith(" " + advice->windowTitle())) entry = item;
    ASSERT_TRUE(entry);
    entry->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return stackedAbove(advice, viewer); }, kWindowPatienceMs))
        << "the Window menu left the advice behind its viewer";
    advice->close();
    flushEvents();
  };
  expectInFront(a, "advice-of-a-viewer");

  results::FrmOpenResults* b = openResults(app + "shown.tqr");
  ASSERT_TRUE(b);
  ASSERT_TRUE(settled({b}));
  frame->MenuWindow_Tile_Click();
  flushEvents();
  expectInFront(b, "advice-of-tiled-viewers");
  a->close();
  b->close();
  flushEvents();
}

// Advice opened from a viewer and arranged: the viewer above, the frame below it with its title
// and menu bars in sight, whole on the work area where the screen has room for both, and the
// advice window in its client area. Once the viewer closes the frame is maximised again.
TEST_P(OnADesktop, AdviceFromAViewerArrangesTheViewerAboveTheFrame) {
  runPorphyry();
  dialogs.queueFile(app + "shown.tqr");
  resultsWindow()->cmdSave->click();
  results::FrmOpenResults* v = openResults(app + "shown.tqr");
  ASSERT_TRUE(v);
  ASSERT_TRUE(settled({v}));
  v->cmdAdvice->click();
  flushEvents();
  results::FrmAdvice* advice = results::FrmAdvice::instance();
  ASSERT_TRUE(advice);
  // Arrange lets the frame's least height give way where the screen cannot hold both: the frame's
  // least height as it was tells whether it can.
  const int frameLeast = frame->minimumHeight() + (frame->frameGeometry().height() - frame->height());
  advice->cmdArrange_Click();
  const QRect upper(work().x(), work().y(), work().width(), work().height() / 2);
  const auto menuBar = [&] { return QRect(frame->menuBar()->mapToGlobal(QPoint()), frame->menuBar()->size()); };
  // The frame's title bar under the viewer, its menu bar on the screen; the frame no higher than
  // the middle of the screen unless it cannot be as low as that (a border of a window just
  // restored from maximised may lie a pixel past the edge).
  const auto arranged = [&] {
    const QRect f = frame->frameGeometry();
    return !maximisedByTheManager(frame) && f.top() >= v->frameGeometry().bottom() && work().contains(menuBar()) &&
           work().contains(v->frameGeometry()) && (f.top() >= upper.bottom() - 1 || f.bottom() >= work().bottom() - 1);
  };
  EXPECT_TRUE(QTest::qWaitFor(arranged, kWindowPatienceMs))
      << "viewer " << RectText(v->frameGeometry()).toStdString() << ", frame "
      << RectText(frame->frameGeometry()).toStdString() << ", menu bar " << RectText(menuBar()).toStdString() << " on "
      << RectText(work()).toStdString();
  EXPECT_TRUE(QTest::qWaitFor([&] { return v->frameGeometry().top() == work().top(); }, kWindowPatienceMs))
      << RectText(v->frameGeometry()).toStdString();
  // Whole on the screen where the screen holds both at their least heights; the viewer the upper
  // half where that leaves the frame its least height.
  const int viewerLeast = v->minimumHeight() + (v->frameGeometry().height() - v->height());
  if (viewerLeast + frameLeast <= work().height()) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return work().contains(frame->geometry()); }, kWindowPatienceMs))
        << RectText(frame->geometry()).toStdString() << " on " << RectText(work()).toStdString();
  }
  if (upper.height() + frameLeast <= work().height()) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return v->frameGeometry().bottom() == upper.bottom(); }, kWindowPatienceMs))
        << RectText(v->frameGeometry()).toStdString() << " against the upper half " << RectText(upper).toStdString();
  }
  // The advice in the frame's client area, none of it under the viewer.
  auto* sub = qobject_cast<QMdiSubWindow*>(advice->frameWidget());
  ASSERT_TRUE(sub);
  EXPECT_TRUE(sub->isVisible());
  // Where Qt has the frame once the manager's last move of it has come in.
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return !QRect(sub->mapToGlobal(QPoint()), sub->size()).intersects(v->frameGeometry()); },
                      kWindowPatienceMs))
      << "the advice " << RectText(QRect(sub->mapToGlobal(QPoint()), sub->size())).toStdString()
      << " lies under the viewer " << RectText(v->frameGeometry()).toStdString();
  shootScreen(v, "advice-from-a-viewer-arranged");

  v->close();
  EXPECT_TRUE(
      QTest::qWaitFor([this] { return maximisedByTheManager(frame) && frame->isMaximized(); }, kWindowPatienceMs))
      << "the frame stays at " << RectText(frame->frameGeometry()).toStdString();
  shootScreen(frame, "after-the-arranged-viewer-closed");
  advice->frameWidget()->close();
  flushEvents();
}

// A pick in a window of its own: the single-match window docked below the results window keeps
// its controls in their places and shows rows of its tree, as the results window above it does;
// where the two do not fit one above the other, it lies over the results window's lower part and
// leaves its caption in sight.
TEST_P(OnADesktop, TheDockedSingleMatchWindowShowsRowsOfItsTree) {
  runPorphyry();
  results::FrmResults* w = resultsWindow();
  results::FrmSingleResult* single = pickInNewWindow(1);
  ASSERT_TRUE(single);
  ASSERT_TRUE(readyToGrab(single));
  QWidget* area = frame->mdiArea()->viewport();
  for (results::ResultsWindowBase* window : {static_cast<results::ResultsWindowBase*>(w), static_cast<results::ResultsWindowBase*>(single)}) {
    SCOPED_TRACE(window->objectName().toStdString());
    const QStringList misfits = LayoutMisfits(window);
    EXPECT_TRUE(misfits.isEmpty()) << misfits.join("\n").toStdString();
    treegrid::TreeGrid* tree = window->dxTreeQObj;
    ASSERT_GT(tree->nodeCount(), 0);
    EXPECT_GE(tree->viewport()->height(), 3 * tree->lineHeight()) << "the tree shows fewer than three rows";
    EXPECT_GE(tree->y(), window->lblDoubleClick->mapTo(tree->parentWidget(), QPoint(0, window->lblDoubleClick->height())).y());
  }
  // Docked below, whole where the client area holds it, else scrolled to from its top.
  QWidget* below = single->frameWidget();
  const QRect caption = ui::captionOf(w);
  if (w->frameWidget()->geometry().bottom() + below->minimumSizeHint().height() <= area->height())
    EXPECT_GE(below->y(), w->frameWidget()->geometry().bottom());
  else
    EXPECT_GT(below->y(), caption.bottom()) << "the results window's caption is covered";
  if (below->height() <= area->height()) {
    EXPECT_TRUE(area->rect().contains(below->geometry()))
        << RectText(below->geometry()).toStdString() << " in " << RectText(area->rect()).toStdString();
  } else {
    EXPECT_EQ(below->y(), 0);
  }
  shootScreen(single, "single-match-docked");
}

INSTANTIATE_TEST_SUITE_P(Fonts, OnADesktop, ::testing::Values(0, 4), [](const auto& info) {
  return info.param == 0 ? std::string("DefaultFont") : "LargerFont";
});

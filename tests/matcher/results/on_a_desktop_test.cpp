// The matcher on a desktop with a window manager, at the screen sizes ctest gives it, at the
// default font and at a larger one: the frame opens maximised as the manager knows it, with its
// title bar on the screen; the viewers of saved results stay in front of the frame, and Window >
// Tile sets them apart on its client area.
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QWindow>

#include "Desktop.h"
#include "RunHarness.h"
#include "WindowWaits.h"
#include "matcher/results/AdviceWindow.h"
#include "matcher/results/FrmOpenResults.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Placement.h"

using namespace tq;
using namespace tq::test;

namespace {

std::string rectText(const QRect& r) {
  return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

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
                      << rectText(w->geometry()) << ", frame " << rectText(w->frameGeometry()) << ", manager's "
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
  EXPECT_TRUE(work().contains(frame->frameGeometry())) << rectText(frame->frameGeometry()) << " on " << rectText(work());
  EXPECT_EQ(frame->frameGeometry().top(), work().top());
  EXPECT_GT(frame->geometry().top(), frame->frameGeometry().top()) << "no title bar above the client area";
  shootScreen(frame, "at-start");
  for (const QString& m : qtMessages()) EXPECT_FALSE(m.contains("setNetWmState")) << m.toStdString();

  // Restored, it keeps its title bar and borders on the work area too.
  frame->showNormal();
  EXPECT_TRUE(QTest::qWaitFor([this] { return !maximisedByTheManager(frame) && !frame->isMaximized(); }, kWindowPatienceMs));
  ASSERT_TRUE(settled({frame}));
  EXPECT_TRUE(QTest::qWaitFor([this] { return work().contains(frame->frameGeometry()); }, kWindowPatienceMs))
      << rectText(frame->frameGeometry()) << " on " << rectText(work());
}

TEST_P(OnADesktop, ViewersStayInFrontOfTheFrameAndTileApart) {
  runPorphyry();
  dialogs.queueFile(app + "shown.tqr");
  resultsWindow()->cmdSave->click();
  ASSERT_TRUE(QFileInfo::exists(app + "shown.tqr"));
  results::FrmOpenResults* a = openResults(app + "shown.tqr");
  results::FrmOpenResults* b = openResults(app + "shown.tqr");
  ASSERT_TRUE(a && b);
  ASSERT_TRUE(settled({a, b}));

  // A click on the frame's Window menu makes the frame the active window; the viewers stay above.
  QAction* windowMenu = nullptr;
  for (QAction* m : frame->menuBar()->actions())
    if (m->text() == "&Window") windowMenu = m;
  ASSERT_TRUE(windowMenu);
  QTest::mouseClick(frame->menuBar(), Qt::LeftButton, {}, frame->menuBar()->actionGeometry(windowMenu).center());
  ASSERT_TRUE(QTest::qWaitFor([&] { return windowMenu->menu()->isVisible(); }, kWindowPatienceMs));
  QTest::keyClick(windowMenu->menu(), Qt::Key_Escape);
  QTest::keyClick(frame->menuBar(), Qt::Key_Escape);
  frame->activateWindow();
  EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == frame; }, kWindowPatienceMs));
  EXPECT_TRUE(QTest::qWaitFor([&] { return stackedAbove(a, frame) && stackedAbove(b, frame); }, kWindowPatienceMs))
      << "the frame was raised over a viewer";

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
        << rectText(a->frameGeometry()) << " and " << rectText(b->frameGeometry()) << " on " << rectText(work());
  }
  EXPECT_TRUE(stackedAbove(a, frame) && stackedAbove(b, frame));
  shootScreen(b, "viewers-tiled");
  for (QWidget* v : {static_cast<QWidget*>(a), static_cast<QWidget*>(b)}) {
    EXPECT_GE(v->frameGeometry().top(), menuBottom) << "the frame's menu bar is hidden";
    EXPECT_TRUE(work().contains(v->frameGeometry())) << rectText(v->frameGeometry());
  }
  a->close();
  b->close();
  flushEvents();
}

// Advice opened from a viewer and arranged: the viewer above, the frame below it, each whole on
// the work area with its title bar; the advice window in the frame.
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
  advice->cmdArrange_Click();
  const QRect upper(work().x(), work().y(), work().width(), work().height() / 2);
  // The frame's top at the middle of the screen, or higher where it cannot be as low as that; its
  // title bar and client area on the screen (a border of a window just restored from maximised
  // may lie a pixel past the edge).
  const auto arranged = [&] {
    const QRect f = frame->frameGeometry();
    return !maximisedByTheManager(frame) && work().contains(frame->geometry()) && f.top() >= work().top() &&
           work().contains(v->frameGeometry()) && (f.top() >= upper.bottom() - 1 || f.bottom() >= work().bottom() - 1);
  };
  EXPECT_TRUE(QTest::qWaitFor(arranged, kWindowPatienceMs))
      << "viewer " << rectText(v->frameGeometry()) << ", frame " << rectText(frame->frameGeometry()) << " on "
      << rectText(work());
  // The viewer has the upper half where it can be as low as that.
  if (v->minimumHeight() + (v->frameGeometry().height() - v->height()) <= upper.height()) {
    EXPECT_EQ(v->frameGeometry().top(), upper.top());
  }
  shootScreen(v, "advice-from-a-viewer-arranged");
  v->close();
  flushEvents();
}

INSTANTIATE_TEST_SUITE_P(Fonts, OnADesktop, ::testing::Values(0, 4), [](const auto& info) {
  return info.param == 0 ? std::string("DefaultFont") : "LargerFont";
});

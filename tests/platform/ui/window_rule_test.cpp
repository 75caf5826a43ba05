#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <utility>

#include "platform/ui/WindowRule.h"
#include "tests/platform/ui/frame_with_area.h"

using namespace tq;

// Where a window brought up goes: whole in the room, clear of the main window's bars and of the
// caption of the window it was asked from, below that caption first, then above it; as large as it
// would be as far as the room allows, never below its least size.
TEST(WindowRule, AWindowGoesWholeClearOfTheBarsAndOfTheCaptionItWasAskedFrom) {
  // A 1280 x 800 screen, the main window maximised with its title and menu bars in the top 46.
  const QRect work(0, 0, 1280, 800);
  const QRect bars(0, 0, 1280, 46);
  const struct {
    const char* name;
    ui::PlaceRequest request;
    QRect place;
  } cases[] = {
      {"where it asks, when that is clear", {work, {700, 500}, {600, 400}, {100, 100}, bars, {}}, {100, 100, 700, 500}},
      {"off the bottom edge: moved up, whole",
       {work, {700, 500}, {600, 400}, {100, 500}, bars, {}},
       {100, 300, 700, 500}},
      {"over the bars: below them", {work, {700, 500}, {600, 400}, {100, 10}, bars, {}}, {100, 46, 700, 500}},
      {"taller than the room below the bars: as tall as that room",
       {work, {700, 900}, {600, 400}, {0, 0}, bars, {}},
       {0, 46, 700, 754}},
      // Asked from a viewer whose caption is at 400..425: below it, as tall as the room there.
      {"below the caption it was asked from",
       {work, {1000, 600}, {900, 300}, {125, 425}, bars, {100, 400, 900, 26}},
       {125, 426, 1000, 374}},
      // No room for its least height below the caption: above it, between the bars and the caption.
      {"above the caption where below has no room",
       {work, {1000, 600}, {900, 300}, {125, 625}, bars, {100, 600, 900, 26}},
       {125, 46, 1000, 554}},
      // Above the caption there is room only where the bars keep room for a menu bar that grows: that
      // room gives way before the caption does.
      {"the bars' room for a growing menu bar gives way before the caption",
       {work, {1000, 600}, {900, 456}, {125, 525}, bars, {100, 500, 900, 26}, 4},
       {125, 42, 1000, 458}},
      // Neither above nor below: the caption gives way, never the bars; as near the corner asked as
      // the room allows.
      {"the caption gives way where neither side holds it",
       {work, {1000, 600}, {900, 500}, {125, 425}, bars, {100, 400, 900, 26}},
       {125, 200, 1000, 600}},
      // The main window's bars in the middle of the screen, neither side of them high enough: the
      // bars give way, as little as they can, and the caption stays in sight.
      {"the bars give way as little as they can, the caption never",
       {QRect(0, 0, 1024, 768), {725, 600}, {700, 379}, {48, 20}, {0, 358, 1024, 39}, {24, 0, 712, 20}},
       {48, 389, 725, 379}},
      {"covering the bars whichever way, right below the caption",
       {work, {1049, 600}, {900, 483}, {68, 20}, {0, 400, 1280, 40}, {34, 0, 1030, 20}},
       {68, 20, 1049, 483}},
      // A room narrower than the least width: at the room's corner, at its least size.
      {"larger than the room at its least",
       {QRect(0, 0, 500, 300), {700, 500}, {600, 400}, {50, 50}, {}, {}},
       {0, 0, 600, 400}},
  };
  for (const auto& c : cases) EXPECT_EQ(ui::placeWithin(c.request), c.place) << c.name;
}

// A window of its own that was in the main window's frame and stands on its own again, as an Advice
// does after Arrange and View Advice, gives the front back to the window it came from when the user
// closes it, each time.
TEST(WindowRule, AWindowBackFromTheFrameGivesTheFrontBackWhenClosed) {
  QMainWindow main;
  auto* area = new QMdiArea;
  main.setCentralWidget(area);
  ui::setMainWindow(&main);
  main.show();
  QWidget viewer;
  ui::makeOwnWindow(&viewer);
  ui::bringUp(&viewer, &main);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&viewer));

  QPointer<QWidget> advice = new QWidget;
  for (const char* road : {"on its own", "in the frame, then on its own again", "once more"}) {
    SCOPED_TRACE(road);
    if (std::string(road) != "on its own") {
      QMdiSubWindow* sub = area->addSubWindow(advice);
      ui::bringUp(advice, &viewer);
      ASSERT_TRUE(QTest::qWaitFor([&] { return main.isActiveWindow() && area->activeSubWindow() == sub; }));
      sub->setWidget(nullptr);
      sub->close();
      advice->setParent(nullptr);
    }
    ui::makeOwnWindow(advice);
    ui::bringUp(advice, &viewer);
    ASSERT_TRUE(QTest::qWaitForWindowActive(advice));
    advice->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return viewer.isActiveWindow(); }))
        << "the front went to " << (QApplication::activeWindow() ? qPrintable(QApplication::activeWindow()->objectName()) : "none");
  }
  delete advice;
  ui::setMainWindow(nullptr);
}

// Runs a command once, as the window it watches is activated.
class OnActivation final : public QObject {
 public:
  explicit OnActivation(std::function<void()> command) : command_(std::move(command)) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::WindowActivate && command_) std::exchange(command_, nullptr)();
    return false;
  }

 private:
  std::function<void()> command_;
};

// A frame the manager activates late makes active the window it was brought up for; a command
// that comes as it is activated brings up another, and that one stays active.
TEST(WindowRule, AFrameActivatedLateLeavesActiveTheWindowBroughtUpLast) {
  QMainWindow frame;
  auto* area = new QMdiArea;
  frame.setCentralWidget(area);
  ui::setMainWindow(&frame);
  QMdiSubWindow* first = area->addSubWindow(new QWidget);
  QMdiSubWindow* last = area->addSubWindow(new QWidget);
  frame.resize(640, 480);
  frame.show();
  QWidget other;
  other.resize(200, 100);
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return other.isActiveWindow(); }));
  bool commanded = false, turned = false;
  OnActivation next([&] {
    ui::bringUp(last->widget(), nullptr);
    commanded = true;
    // Comes after whatever the activation left for the next turn.
    QTimer::singleShot(0, qApp, [&] { turned = true; });
  });
  frame.installEventFilter(&next);
  ui::bringUp(first->widget(), nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return commanded && turned; }));
  EXPECT_EQ(area->activeSubWindow(), last) << (area->activeSubWindow() == first ? "the first is active" : "none is");
  frame.removeEventFilter(&next);
  ui::setMainWindow(nullptr);
}

// A window brought up in a frame stands whole beside the scroll bars that the others, or its own
// least width, bring; where it is wider than the area, from the area's left edge.
TEST(WindowRule, AWindowBroughtUpStandsWholeBesideTheScrollBars) {
  test::FrameWithArea f({640, 480});
  ASSERT_TRUE(f.shown());
  QMdiArea* area = f.area;
  const QSize whole = area->contentsRect().size();
  QMdiSubWindow* other = area->addSubWindow(new QWidget);
  other->show();
  auto* form = new QWidget;
  form->setProperty("tq_wantedSize", whole);
  QMdiSubWindow* sub = area->addSubWindow(form);
  sub->show();
  struct Case {
    const char* name;
    QRect other;
    int leastWidth;
  };
  for (const Case& c : {Case{"others reach down", QRect(0, 0, 100, whole.height() + 50), 200},
                        Case{"others reach across", QRect(0, 0, whole.width() + 50, 100), 200},
                        Case{"it is wider than the area", QRect(0, 0, 100, 100), whole.width() + 40}}) {
    SCOPED_TRACE(c.name);
    other->setGeometry(c.other);
    form->setMinimumSize(c.leastWidth, whole.height() / 2);
    // Out of sight where the program put it.
    ui::placeWindow(sub, QRect(whole.width(), whole.height(), 100, 100));
    ui::bringUp(form, nullptr);
    QApplication::processEvents();
    const QRect view = area->viewport()->rect(), g = sub->geometry();
    const bool across = g.width() <= view.width() ? g.left() >= view.left() && g.right() <= view.right() : g.left() == view.left();
    EXPECT_TRUE(across && g.top() >= view.top() && g.bottom() <= view.bottom())
        << g.x() << "," << g.y() << " " << g.width() << "x" << g.height() << " in " << view.width() << "x" << view.height();
  }
}

// A scroll of the client area moves every window in it on the screen, but places none of them: a
// window the program placed is not taken for one the user moved, and is placed anew where it no
// longer fits when brought up.
TEST(WindowRule, AScrollOfTheClientAreaIsNotTheUsersPlace) {
  test::FrameWithArea f({640, 480});
  ASSERT_TRUE(f.shown());
  QMdiArea* area = f.area;
  const QSize whole = area->contentsRect().size();
  auto* form = new QWidget;
  form->setMinimumSize(200, 120);
  QMdiSubWindow* sub = area->addSubWindow(form);
  sub->show();
  // Past the area's far corner: the area scrolls to show it.
  QMdiSubWindow* far = area->addSubWindow(new QWidget);
  far->show();
  far->setGeometry(whole.width() + 100, whole.height() + 100, 150, 100);
  ui::placeWindow(sub, QRect(20, 20, whole.width() - 40, whole.height() - 40));
  QApplication::processEvents();
  EXPECT_FALSE(ui::placedByUser(form)) << "where the program placed it";
  area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
  area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
  QApplication::processEvents();
  ASSERT_NE(sub->pos(), QPoint(20, 20)) << "the scroll moved it on the screen";
  EXPECT_FALSE(ui::placedByUser(form)) << "scrolled with the area";
  // The user's move is the user's.
  sub->move(sub->pos() + QPoint(30, 30));
  EXPECT_TRUE(ui::placedByUser(form)) << "moved by the user";
}

// Maximising or restoring a window gives it the front only where a command brings it up: Qt asks
// for the activation of a window, or of the frame of a sub-window, that it holds active.
TEST(WindowRule, ShowingAWindowInAStateLeavesTheFrontWhereItIs) {
  QMainWindow frame;
  auto* area = new QMdiArea;
  frame.setCentralWidget(area);
  QMdiSubWindow* sub = area->addSubWindow(new QWidget);
  frame.resize(640, 480);
  frame.show();
  sub->show();
  QWidget other;
  other.resize(200, 100);
  other.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
  const struct {
    const char* name;
    QWidget* window;
    Qt::WindowState state;
  } cases[] = {{"the frame maximised", &frame, Qt::WindowMaximized},
               {"the frame restored", &frame, Qt::WindowNoState},
               {"its window maximised", sub, Qt::WindowMaximized},
               {"its window restored", sub, Qt::WindowNoState}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Held active, as Qt holds the window it last heard was active; then another one is.
    frame.activateWindow();
    area->setActiveSubWindow(sub);
    c.window->setWindowState(c.window->windowState() | Qt::WindowActive);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame.isActiveWindow(); }));
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return other.isActiveWindow(); }));
    ui::showInState(c.window, c.state);
    QApplication::processEvents();
    EXPECT_TRUE(other.isActiveWindow()) << (QApplication::activeWindow() ? "the frame is active" : "none is active");
    EXPECT_EQ(c.window->isMaximized(), c.state == Qt::WindowMaximized);
    EXPECT_TRUE(c.window->isVisible());
  }
}

// A sub-window's title bar answers a click where it is drawn as soon as the sub-window was resized
// (Qt learns where its boxes went only on a timer of its own otherwise): its close box closes it,
// its caption drags it.
TEST(WindowRule, ASubWindowsTitleBarAnswersAtOnceAfterAResize) {
  QMainWindow main;
  auto* area = new QMdiArea;
  main.setCentralWidget(area);
  ui::setMainWindow(&main);
  main.resize(900, 700);
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  const auto titleBar = [](QMdiSubWindow* sub) {
    QStyleOptionTitleBar o;
    o.initFrom(sub);
    o.subControls = QStyle::SC_All;
    o.titleBarFlags = sub->windowFlags();
    o.titleBarState = sub->windowState();
    o.rect = QRect(0, 0, sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &o, sub));
    return o;
  };
  const auto boxOf = [&](QMdiSubWindow* sub, QStyle::SubControl box) {
    const QStyleOptionTitleBar o = titleBar(sub);
    return sub->style()->subControlRect(QStyle::CC_TitleBar, &o, box, sub).center();
  };
  // As a user clicks: the pointer comes to the place first, then presses and lets go there.
  const auto click = [](QMdiSubWindow* sub, const QPoint& at) {
    QTest::mouseMove(sub, at);
    QTest::mousePress(sub, Qt::LeftButton, {}, at);
    QTest::mouseRelease(sub, Qt::LeftButton, {}, at);
  };
  for (const QSize& to : {QSize(300, 200), QSize(700, 500)}) {
    SCOPED_TRACE(QStringLiteral("resized to %1x%2").arg(to.width()).arg(to.height()).toStdString());
    QPointer<QMdiSubWindow> sub = area->addSubWindow(new QWidget);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setGeometry(20, 20, 500, 350);
    sub->show();
    QApplication::processEvents();
    sub->resize(to);
    QApplication::processEvents();
    // Dragged by the caption, beside the boxes.
    const QPoint grip(boxOf(sub, QStyle::SC_TitleBarLabel).x() / 2 + 10, boxOf(sub, QStyle::SC_TitleBarLabel).y());
    const QPoint was = sub->pos();
    QTest::mouseMove(sub, grip);
    QTest::mousePress(sub, Qt::LeftButton, {}, grip);
    QTest::mouseMove(sub, grip + QPoint(30, 20));
    QTest::mouseRelease(sub, Qt::LeftButton, {}, grip + QPoint(30, 20));
    EXPECT_EQ(sub->pos(), was + QPoint(30, 20)) << "the caption did not drag the sub-window";
    sub->resize(to.width() == 300 ? QSize(250, 180) : QSize(750, 520));
    QApplication::processEvents();
    click(sub, boxOf(sub, QStyle::SC_TitleBarCloseButton));
    QApplication::processEvents();
    EXPECT_TRUE(!sub || !sub->isVisible()) << "the close box did not close the sub-window";
    delete sub;
  }
  ui::setMainWindow(nullptr);
}

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>
#include <functional>

#include "platform/ui/Arrangements.h"
#include "platform/ui/WindowRule.h"
#include "tests/platform/ui/frame_with_area.h"

using namespace tq;

TEST(Arrangements, TiledWindowsStandSideBySideWhileTheyKeepTheirLeastWidth) {
  const QRect area(0, 40, 1280, 760);
  const struct {
    const char* name;
    int count;
    QSize least;
    QList<QRect> cells;
  } cases[] = {
      {"one takes the area", 1, {630, 330}, {{0, 40, 1280, 760}}},
      {"two side by side", 2, {630, 330}, {{0, 40, 640, 760}, {640, 40, 640, 760}}},
      {"two too wide for that, one above the other", 2, {700, 330}, {{0, 40, 1280, 380}, {0, 420, 1280, 380}}},
      {"three: two, then one the whole width",
       3,
       {630, 200},
       {{0, 40, 640, 380}, {640, 40, 640, 380}, {0, 420, 1280, 380}}},
      {"wider than the area, still one a row", 2, {1500, 200}, {{0, 40, 1280, 380}, {0, 420, 1280, 380}}},
      // Rows that cannot each be as high as the least height overlap, each that high, the last
      // reaching the bottom: no window is squeezed below its least size.
      {"two rows higher than half: they overlap", 2, {1280, 500}, {{0, 40, 1280, 500}, {0, 300, 1280, 500}}},
      {"three rows of 400 in 760", 3, {1280, 400}, {{0, 40, 1280, 400}, {0, 220, 1280, 400}, {0, 400, 1280, 400}}},
  };
  for (const auto& c : cases) EXPECT_EQ(ui::tileCells(area, c.count, c.least), c.cells) << c.name;
  EXPECT_TRUE(ui::tileCells(area, 0, {100, 100}).isEmpty());
}

// Cascade: each window a step below and right of the one before, as large as the area leaves it
// after the steps still to come, never smaller than its least; whole where it fits, the steps giving
// way first.
TEST(Arrangements, CascadedWindowsStepDownAndStayWholeWhereTheyFit) {
  const QSize area(1000, 700);
  const struct {
    const char* name;
    QList<QSize> least;
    QList<QRect> cells;
  } cases[] = {
      {"one takes the area", {{300, 200}}, {{0, 0, 1000, 700}}},
      {"three a step apart, each the area less two steps",
       {{300, 200}, {300, 200}, {300, 200}},
       {{0, 0, 940, 640}, {30, 30, 940, 640}, {60, 60, 940, 640}}},
      {"one higher than the area less the steps: the steps give way",
       {{300, 200}, {300, 690}},
       {{0, 0, 970, 670}, {30, 10, 970, 690}}},
      {"one higher than the area: from the top", {{300, 200}, {300, 760}}, {{0, 0, 970, 670}, {30, 0, 970, 760}}},
  };
  for (const auto& c : cases) EXPECT_EQ(ui::cascadeCells(area, c.least, 30), c.cells) << c.name;
  EXPECT_TRUE(ui::cascadeCells(area, {}, 30).isEmpty());
}

// Window > Arrange All Windows: the main window the left half, the results window the right half
// (its top half above the single-match windows). A window keeps its least size; where the client
// area cannot hold them apart, the results window, arranged last, stays whole and lies over part of
// the others instead of being pushed past the area's edge.
TEST(Arrangements, TheWindowsTakeTheirHalvesAndTheResultsWindowStaysWhole) {
  const QSize area(1020, 700);
  const QSize none;
  const struct {
    const char* name;
    QSize left, rightTop, rightBottom;
    ui::SideBySide places;
  } cases[] = {
      {"halves", {400, 300}, {450, 340}, none, {{0, 0, 510, 700}, {510, 0, 510, 700}, {}}},
      {"halves, the right one's top half over the bottom quarter",
       {400, 300},
       {450, 340},
       {420, 200},
       {{0, 0, 510, 700}, {510, 0, 510, 350}, {510, 350, 510, 350}}},
      {"the right one wider than half: the left one gives it the room",
       {400, 300},
       {600, 340},
       none,
       {{0, 0, 420, 700}, {420, 0, 600, 700}, {}}},
      {"the left one wider than half", {600, 300}, {400, 340}, none, {{0, 0, 600, 700}, {600, 0, 420, 700}, {}}},
      {"both too wide: the right one whole at the right edge, over the left one",
       {608, 300},
       {633, 340},
       none,
       {{0, 0, 608, 700}, {387, 0, 633, 700}, {}}},
      {"the top right one higher than half: the ones below start under it",
       {400, 300},
       {450, 400},
       {420, 200},
       {{0, 0, 510, 700}, {510, 0, 510, 400}, {510, 400, 510, 300}}},
      {"the ones below higher than the rest: the top one gives them room",
       {400, 300},
       {450, 300},
       {420, 380},
       {{0, 0, 510, 700}, {510, 0, 510, 320}, {510, 320, 510, 380}}},
      {"both too high: the ones below reach up under the results window",
       {400, 300},
       {450, 560},
       {420, 420},
       {{0, 0, 510, 700}, {510, 0, 510, 560}, {510, 280, 510, 420}}},
      {"the left one higher than the area", {400, 760}, {450, 340}, none, {{0, 0, 510, 760}, {510, 0, 510, 700}, {}}},
  };
  const QRect whole(QPoint(0, 0), area);
  for (const auto& c : cases) {
    const ui::SideBySide s = ui::sideBySide(area, c.left, c.rightTop, c.rightBottom);
    EXPECT_EQ(s.left, c.places.left) << c.name;
    EXPECT_EQ(s.rightTop, c.places.rightTop) << c.name;
    EXPECT_EQ(s.rightBottom, c.places.rightBottom) << c.name;
    // The results window is whole in the client area.
    EXPECT_TRUE(whole.contains(s.rightTop)) << c.name;
  }
}

// Each arrangement stands the windows it places whole in the frame's client area, beside the scroll
// bars that a window it leaves where it is brings (one the user moved past the area's corner), and
// with the scroll the user left (to such a window) given up, so that its bars take no room of theirs.
TEST(Arrangements, ArrangedWindowsStandWholeBesideTheScrollBarsTheUserLeft) {
  const auto rectText = [](const QRect& r) {
    return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
  };
  struct Arrangement {
    const char* name;
    // Arranges the three first windows; the fourth is left where it is, where the arrangement does so.
    std::function<void(QMdiArea*, const QList<QMdiSubWindow*>&)> arrange;
    int placed;
  };
  const Arrangement arrangements[] = {
      {"Cascade", [](QMdiArea* area, const QList<QMdiSubWindow*>&) { ui::cascade(area, {}); }, 4},
      {"Tile", [](QMdiArea* area, const QList<QMdiSubWindow*>&) { ui::tile(area, {}); }, 4},
      {"Arrange All Windows",
       [](QMdiArea* area, const QList<QMdiSubWindow*>& w) {
         ui::arrangeSideBySide(area, w[0]->widget(), w[1]->widget(), {w[2]->widget()});
       },
       3},
      // Shown maximised until then, as Results shows its Advice: the area shows no bars before.
      {"Arrange beside its origin in the frame",
       [](QMdiArea*, const QList<QMdiSubWindow*>& w) {
         w[1]->showMaximized();
         QApplication::processEvents();
         ui::arrangeWithOrigin(w[1]->widget(), w[0]->widget(), true);
       },
       2},
  };
  struct Left {
    const char* name;
    QRect moved;  // where the user moved the fourth window
    bool scrolled;
  };
  const Left lefts[] = {{"a window moved past the area's corner", {-27, -24, 300, 200}, false},
                        {"the area scrolled to the window the user moved past its corner", {-40, -40, 300, 200}, true}};
  for (const Arrangement& a : arrangements) {
    for (const Left& l : lefts) {
      SCOPED_TRACE(std::string(a.name) + ", " + l.name);
      test::FrameWithArea f({800, 600});
      QMainWindow& frame = f.main;
      QMdiArea* area = f.area;
      QList<QMdiSubWindow*> windows;
      for (int i = 0; i < 4; ++i) {
        auto* form = new QWidget;
        form->setMinimumSize(200, 120);
        windows << area->addSubWindow(form);
        windows.last()->setGeometry(40 * i, 30 * i, 320, 240);
      }
      frame.show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
      windows[3]->setGeometry(l.moved);
      QApplication::processEvents();
      if (l.scrolled) {
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->minimum());
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->minimum());
        QApplication::processEvents();
        ASSERT_EQ(windows[3]->pos(), QPoint(0, 0));
      }
      a.arrange(area, windows);
      QApplication::processEvents();
      const QRect view = area->viewport()->rect();
      for (int i = 0; i < a.placed; ++i)
        EXPECT_TRUE(view.contains(windows[i]->geometry()))
            << "window " << i + 1 << " at " << rectText(windows[i]->geometry()) << " in the client area "
            << rectText(view);
    }
  }
}

// Where the client area cannot give each window its least size, the arrangement keeps that size and
// the area scrolls; a maximised window it leaves out comes back whole in the area, not where the area
// last had it normal.
TEST(Arrangements, ArrangedWindowsKeepTheirLeastSizeAndAWindowLeftOutComesBackWhole) {
  const auto rectText = [](const QRect& r) {
    return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
  };
  const struct {
    const char* name;
    QSize frame;
    std::function<void(QMdiArea*, const QList<QMdiSubWindow*>&)> arrange;
    int placed;
  } cases[] = {
      {"Tile in a low frame", {640, 260}, [](QMdiArea* area, const QList<QMdiSubWindow*>&) { ui::tile(area, {}); }, 4},
      {"Arrange All Windows with a maximised window left out",
       {800, 600},
       [](QMdiArea* area, const QList<QMdiSubWindow*>& w) {
         w[3]->setGeometry(700, 500, 320, 240);
         w[3]->showMaximized();
         QApplication::processEvents();
         ui::arrangeSideBySide(area, w[0]->widget(), w[1]->widget(), {w[2]->widget()});
       },
       3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::FrameWithArea f(c.frame);
    QMainWindow& frame = f.main;
    QMdiArea* area = f.area;
    QList<QMdiSubWindow*> windows;
    for (int i = 0; i < 4; ++i) {
      auto* form = new QWidget;
      form->setMinimumSize(200, i == 2 ? 220 : 120);
      windows << area->addSubWindow(form);
      windows.last()->setGeometry(40 * i, 30 * i, 320, 240);
    }
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    c.arrange(area, windows);
    QApplication::processEvents();
    const QRect view = area->viewport()->rect();
    for (int i = 0; i < 4; ++i) {
      const QRect g = windows[i]->geometry();
      EXPECT_FALSE(windows[i]->isMaximized()) << "window " << i + 1;
      EXPECT_GE(g.height(), ui::leastFrameSize(windows[i]).height()) << "window " << i + 1 << " at " << rectText(g);
      // Along a side where the area holds it, whole; else from the area's corner.
      const bool across = g.width() <= view.width() ? g.left() >= 0 && g.right() <= view.right() : g.left() == 0;
      const bool down = g.height() <= view.height() ? g.top() >= 0 && g.bottom() <= view.bottom() : g.top() == 0;
      EXPECT_TRUE(across && down) << "window " << i + 1 << " at " << rectText(g) << " in the client area "
                                  << rectText(view);
    }
  }
}

// Arrange restores the frame's windows shown maximised, and leaves a window the user closed (the
// results window only hides when closed) closed, maximised as it was.
TEST(Arrangements, ArrangeLeavesAWindowTheUserClosedClosed) {
  const struct {
    const char* name;
    bool withOrigin;
  } cases[] = {{"beside its origin in the frame", true}, {"without its origin", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QMainWindow frame;
    auto* area = new QMdiArea;
    frame.setCentralWidget(area);
    ui::setMainWindow(&frame);
    frame.resize(800, 600);
    QMdiSubWindow* origin = area->addSubWindow(new QWidget);
    QMdiSubWindow* window = area->addSubWindow(new QWidget);
    QMdiSubWindow* closed = area->addSubWindow(new QWidget);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    closed->showMaximized();
    QApplication::processEvents();
    closed->hide();
    window->showMaximized();
    QApplication::processEvents();
    ui::arrangeWithOrigin(window->widget(), c.withOrigin ? origin->widget() : nullptr, c.withOrigin);
    QApplication::processEvents();
    EXPECT_FALSE(closed->isVisible()) << "the window closed came back";
    EXPECT_FALSE(window->isMaximized());
    EXPECT_TRUE(origin->isVisible());
    ui::setMainWindow(nullptr);
  }
}

// Closing the window arranged beside an origin of its own gives back what Arrange changed: the
// frame's windows as they were, and the frame, unless the user maximised it since, which then stays
// maximised.
TEST(Arrangements, ClosingTheWindowArrangedLeavesAFrameTheUserMaximisedSinceMaximised) {
  for (const bool maximisedSince : {true, false}) {
    SCOPED_TRACE(maximisedSince ? "the user maximised the frame since" : "the frame left as Arrange put it");
    QMainWindow frame;
    auto* area = new QMdiArea;
    frame.setCentralWidget(area);
    ui::setMainWindow(&frame);
    frame.setGeometry(100, 100, 700, 500);
    QMdiSubWindow* other = area->addSubWindow(new QWidget);
    auto* form = new QWidget;
    area->addSubWindow(form);
    QWidget origin;
    ui::makeOwnWindow(&origin);
    frame.show();
    origin.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    other->showMaximized();
    QApplication::processEvents();
    ui::arrangeWithOrigin(form, &origin, false);
    QApplication::processEvents();
    ASSERT_FALSE(other->isMaximized());
    if (maximisedSince) frame.showMaximized();
    QApplication::processEvents();
    form->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return other->isMaximized(); })) << "the frame's window was not given back";
    EXPECT_EQ(frame.isMaximized(), maximisedSince);
    ui::setMainWindow(nullptr);
  }
}

// Arranged again with nothing in between, the windows go back as they were before the first time;
// where the user restored the frame in between, as they were before the second: closing the window
// arranged leaves the frame as the user left it.
TEST(Arrangements, ArrangedAgainAfterTheUserChangedTheFrameGivesBackWhatWasBeforeTheSecond) {
  for (const bool restoredBetween : {false, true}) {
    SCOPED_TRACE(restoredBetween ? "the frame restored in between" : "nothing in between");
    QMainWindow frame;
    auto* area = new QMdiArea;
    frame.setCentralWidget(area);
    ui::setMainWindow(&frame);
    frame.setGeometry(100, 100, 700, 500);
    area->addSubWindow(new QWidget)->resize(200, 150);
    auto* form = new QWidget;
    area->addSubWindow(form);
    frame.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    ui::arrangeWithOrigin(form, nullptr, true);
    QApplication::processEvents();
    if (restoredBetween) frame.showNormal();
    QApplication::processEvents();
    const bool maximisedBefore = frame.isMaximized();
    ui::arrangeWithOrigin(form, nullptr, true);
    QApplication::processEvents();
    form->close();
    QApplication::processEvents();
    EXPECT_EQ(frame.isMaximized(), maximisedBefore);
    ui::setMainWindow(nullptr);
  }
}

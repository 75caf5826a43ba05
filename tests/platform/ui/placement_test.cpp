#include <gtest/gtest.h>

#include "platform/ui/Placement.h"

using namespace tq;

TEST(Placement, AFrameIsMovedOntoTheWorkArea) {
  // A screen of 1280 x 1024 whose task bar takes the bottom 24 pixels.
  const QRect work(0, 0, 1280, 1000);
  const struct {
    const char* name;
    QRect frame;
    QPoint to;
  } cases[] = {
      {"inside stays", {100, 100, 500, 600}, {100, 100}},
      {"flush with the bottom stays", {100, 400, 500, 600}, {100, 400}},
      {"past the bottom goes up", {100, 500, 500, 600}, {100, 400}},
      {"past the right goes left", {1000, 100, 500, 300}, {780, 100}},
      {"past both", {1000, 900, 500, 300}, {780, 700}},
      {"above and left of it comes in", {-50, -20, 500, 300}, {0, 0}},
      {"taller than the work area keeps its top on it", {100, 300, 500, 1200}, {100, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(ui::placeInside(c.frame, work), c.to) << c.name;
  // A work area that does not start at the origin (a task bar at the top).
  EXPECT_EQ(ui::placeInside({10, 0, 200, 100}, {0, 30, 800, 570}), QPoint(10, 30));
}

TEST(Placement, TiledWindowsStandSideBySideWhileTheyKeepTheirLeastWidth) {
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
      {"three: two, then one the whole width", 3, {630, 200}, {{0, 40, 640, 380}, {640, 40, 640, 380}, {0, 420, 1280, 380}}},
      {"wider than the area, still one a row", 2, {1500, 200}, {{0, 40, 1280, 380}, {0, 420, 1280, 380}}},
  };
  for (const auto& c : cases) EXPECT_EQ(ui::tileCells(area, c.count, c.least), c.cells) << c.name;
  EXPECT_TRUE(ui::tileCells(area, 0, {100, 100}).isEmpty());
}

TEST(Placement, ArrangedWindowsTakeTheirHalvesOrPushTheirNeighboursAsideWholeAndApart) {
  const QSize area(1020, 700);
  const QSize none;
  const struct {
    const char* name;
    QSize left, rightTop, rightBottom;
    ui::SideBySide places;
  } cases[] = {
      {"halves", {400, 300}, {450, 340}, none, {{0, 0, 510, 700}, {510, 0, 510, 700}, {}}},
      {"halves, the right one's top half over the bottom quarter",
       {400, 300}, {450, 340}, {420, 200}, {{0, 0, 510, 700}, {510, 0, 510, 350}, {510, 350, 510, 350}}},
      {"the right one wider than half: the left one gives it the room", {400, 300}, {600, 340}, none,
       {{0, 0, 420, 700}, {420, 0, 600, 700}, {}}},
      {"the left one wider than half", {600, 300}, {400, 340}, none, {{0, 0, 600, 700}, {600, 0, 420, 700}, {}}},
      {"both too wide: the right one past the right edge", {608, 300}, {633, 340}, none,
       {{0, 0, 608, 700}, {608, 0, 633, 700}, {}}},
      {"the top right one higher than half: the ones below start under it", {400, 300}, {450, 400}, {420, 200},
       {{0, 0, 510, 700}, {510, 0, 510, 400}, {510, 400, 510, 300}}},
      {"the ones below higher than the rest: the top one gives them room", {400, 300}, {450, 300}, {420, 380},
       {{0, 0, 510, 700}, {510, 0, 510, 320}, {510, 320, 510, 380}}},
      {"both too high: the ones below past the bottom edge", {400, 300}, {450, 560}, {420, 420},
       {{0, 0, 510, 700}, {510, 0, 510, 560}, {510, 560, 510, 420}}},
      {"the left one higher than the area", {400, 760}, {450, 340}, none, {{0, 0, 510, 760}, {510, 0, 510, 700}, {}}},
  };
  for (const auto& c : cases) {
    const ui::SideBySide s = ui::arrangeSideBySide(area, c.left, c.rightTop, c.rightBottom);
    EXPECT_EQ(s.left, c.places.left) << c.name;
    EXPECT_EQ(s.rightTop, c.places.rightTop) << c.name;
    EXPECT_EQ(s.rightBottom, c.places.rightBottom) << c.name;
    // Never on top of each other.
    EXPECT_FALSE(s.left.intersects(s.rightTop) || s.left.intersects(s.rightBottom) || s.rightTop.intersects(s.rightBottom))
        << c.name;
  }
}

TEST(Placement, ScrollBarsTakeRoomWhereWindowsReachPastTheArea) {
  const QSize whole(1000, 700);
  const struct {
    const char* name;
    QRect extent;
    QSize room;
  } cases[] = {
      {"inside: no bar", {0, 0, 1000, 700}, {1000, 700}},
      {"past the right edge: a bar along the bottom", {0, 0, 1200, 600}, {1000, 684}},
      {"past the bottom: a bar along the right", {0, 0, 900, 800}, {984, 700}},
      {"past both", {0, 0, 1200, 800}, {984, 684}},
      {"past the bottom only once the bar along the bottom is there", {0, 0, 1200, 690}, {984, 684}},
      {"past the right only once the bar along the right is there", {0, 0, 990, 800}, {984, 684}},
  };
  for (const auto& c : cases) EXPECT_EQ(ui::roomBesideScrollBars(whole, c.extent, 16), c.room) << c.name;
}

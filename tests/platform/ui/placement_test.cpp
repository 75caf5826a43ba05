/*
 * Checks on plain rectangles, with no window created, where a frame must move to lie on the work
 * area and how much room scroll bars leave. Each test walks a table of cases whose names are
 * printed on failure, and a failed row does not stop the rows after it.
 */
#include <gtest/gtest.h>

#include "platform/ui/Placement.h"

using namespace tq;

TEST(Placement, AFrameIsMovedOntoTheWorkArea) {
  // A screen of 1280 x 1024 whose task bar takes the bottom 24 pixels.
  const QRect work(0, 0, 1280, 1000);
  // The far edge limits first, the near edge wins: a right overrun gives 1280 - 500 = 780, but a
  // height of 1200 would give 1000 - 1200 = -200, so the top stays at 0.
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
      {"scrolled above the top: a bar along the right", {0, -40, 900, 600}, {984, 700}},
      {"scrolled left of the edge: a bar along the bottom", {-30, 0, 900, 600}, {1000, 684}},
      {"above the top and past the right only once that bar is there", {0, -40, 990, 600}, {984, 684}},
  };
  // With bars 16 thick, one bar can force the other: 690 fits in 700, but not in the 684 left
  // above a bottom bar, so the width also drops to 984.
  for (const auto& c : cases) EXPECT_EQ(ui::roomBesideScrollBars(whole, c.extent, 16), c.room) << c.name;
}

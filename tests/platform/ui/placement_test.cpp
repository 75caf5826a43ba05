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

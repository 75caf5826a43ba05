/*
 * Checks that placing a widget in twips rounds to whole pixels, and that a refused call leaves its
 * geometry untouched.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include "platform/ui/Units.h"

using namespace tq;

TEST(PlaceTw, PlacesInTwipsAndSkipsANegativeSizeWhole) {
  ASSERT_DOUBLE_EQ(ui::twipsPerPixel(), 15.0);  // the expectations below are worked at 96 dpi
  // At 15 twips a pixel, 22 gives 1.47 and so 1, while 8 gives 0.53 and so 1. A height of -1 would
  // round to 0, yet it is refused.
  struct Case {
    const char* name;
    double left, top, width, height;
    bool placed;
    QRect after;
  } cases[] = {
      {"whole pixels", 150, 300, 1500, 450, true, {10, 20, 100, 30}},
      {"rounded to the nearest pixel", 22, 37, 1507, 8, true, {1, 2, 100, 1}},
      {"zero sizes", 150, 150, 0, 0, true, {10, 10, 0, 0}},
      {"negative place", -150, -300, 150, 150, true, {-10, -20, 10, 10}},
      {"negative width", 600, 600, -15, 300, false, {5, 5, 50, 40}},
      {"negative height", 600, 600, 300, -1, false, {5, 5, 50, 40}},
  };
  // A fresh parent each round owns and deletes the child.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget parent;
    auto* w = new QWidget(&parent);
    w->setGeometry(5, 5, 50, 40);
    EXPECT_EQ(ui::placeTw(w, c.left, c.top, c.width, c.height), c.placed);
    EXPECT_EQ(w->geometry(), c.after);
  }
  EXPECT_FALSE(ui::placeTw(nullptr, 0, 0, 10, 10));
}

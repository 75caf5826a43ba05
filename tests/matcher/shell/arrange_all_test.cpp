#include <gtest/gtest.h>

#include "matcher/shell/ArrangeAll.h"

using namespace tq;

// Window > Arrange All Windows: the main window the left half, the results window the right half
// (its top half above the single-match windows). A window keeps its least size; where the client
// area cannot hold them apart, the results window, arranged last, stays whole and lies over part of
// the others instead of being pushed past the area's edge.
TEST(ArrangeAll, TheWindowsTakeTheirHalvesAndTheResultsWindowStaysWhole) {
  const QSize area(1020, 700);
  const QSize none;
  const struct {
    const char* name;
    QSize left, rightTop, rightBottom;
    matcher::SideBySide places;
  } cases[] = {
      {"halves", {400, 300}, {450, 340}, none, {{0, 0, 510, 700}, {510, 0, 510, 700}, {}}},
      {"halves, the right one's top half over the bottom quarter",
       {400, 300}, {450, 340}, {420, 200}, {{0, 0, 510, 700}, {510, 0, 510, 350}, {510, 350, 510, 350}}},
      {"the right one wider than half: the left one gives it the room", {400, 300}, {600, 340}, none,
       {{0, 0, 420, 700}, {420, 0, 600, 700}, {}}},
      {"the left one wider than half", {600, 300}, {400, 340}, none, {{0, 0, 600, 700}, {600, 0, 420, 700}, {}}},
      {"both too wide: the right one whole at the right edge, over the left one", {608, 300}, {633, 340}, none,
       {{0, 0, 608, 700}, {387, 0, 633, 700}, {}}},
      {"the top right one higher than half: the ones below start under it", {400, 300}, {450, 400}, {420, 200},
       {{0, 0, 510, 700}, {510, 0, 510, 400}, {510, 400, 510, 300}}},
      {"the ones below higher than the rest: the top one gives them room", {400, 300}, {450, 300}, {420, 380},
       {{0, 0, 510, 700}, {510, 0, 510, 320}, {510, 320, 510, 380}}},
      {"both too high: the ones below reach up under the results window", {400, 300}, {450, 560}, {420, 420},
       {{0, 0, 510, 700}, {510, 0, 510, 560}, {510, 280, 510, 420}}},
      {"the left one higher than the area", {400, 760}, {450, 340}, none, {{0, 0, 510, 760}, {510, 0, 510, 700}, {}}},
  };
  const QRect whole(QPoint(0, 0), area);
  for (const auto& c : cases) {
    const matcher::SideBySide s = matcher::arrangeSideBySide(area, c.left, c.rightTop, c.rightBottom);
    EXPECT_EQ(s.left, c.places.left) << c.name;
    EXPECT_EQ(s.rightTop, c.places.rightTop) << c.name;
    EXPECT_EQ(s.rightBottom, c.places.rightBottom) << c.name;
    // The results window is whole in the client area.
    EXPECT_TRUE(whole.contains(s.rightTop)) << c.name;
  }
}

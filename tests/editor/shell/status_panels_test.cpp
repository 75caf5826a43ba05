#include <gtest/gtest.h>

#include "editor/shell/StatusPanels.h"

namespace tq::editor {
namespace {

// Panels: the status text, the initials, the contact info, the date and the time; the contact
// info gives way first, then the initials, then the status text.
TEST(StatusPanels, TheStatusTextTakesTheRoomTheOthersCanGiveUp) {
  const QList<int> need{300, 120, 250, 80, 40}, least{40, 40, 40, 80, 40};
  const QList<int> giveWay{2, 1};
  const struct {
    const char* name;
    int room;
    QList<int> widths;
  } cases[] = {
      {"room for all: the status text takes the rest", 1000, {510, 120, 250, 80, 40}},
      {"exactly enough", 790, {300, 120, 250, 80, 40}},
      {"the contact info gives way first", 700, {300, 120, 160, 80, 40}},
      {"down to its least, then the initials", 550, {300, 90, 40, 80, 40}},
      {"then the status text", 400, {200, 40, 40, 80, 40}},
      {"never below its least; the date and the time keep their widths", 100, {40, 40, 40, 80, 40}},
  };
  for (const auto& c : cases) EXPECT_EQ(PanelWidths(c.room, need, least, giveWay), c.widths) << c.name;
}

}  // namespace
}  // namespace tq::editor

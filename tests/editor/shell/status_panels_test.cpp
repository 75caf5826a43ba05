#include <gtest/gtest.h>

#include <QFontMetrics>

#include "editor/shell/StatusPanels.h"

namespace tq::editor {
namespace {

// Panels: the status text, the initials, the contact info, the date and the time, each giving
// way in its order down to its least. Where the order leaves the status text out, it gives way
// last (the contact info first, then the initials); in the editor's order it gives way first,
// then the contact info, the initials, the time and the date.
TEST(StatusPanels, EachPanelGivesWayInItsOrder) {
  const QList<int> need{300, 120, 250, 80, 40};
  const QList<int> dateAndTimeKept{40, 40, 40, 80, 40}, dateAndTimeCut{40, 40, 40, 20, 20};
  const QList<int> statusLast{2, 1}, editor{0, 2, 1, 4, 3};
  const struct {
    const char* name;
    QList<int> giveWay, least;
    int room;
    QList<int> widths;
  } cases[] = {
      {"room for all: the status text takes the rest", statusLast, dateAndTimeKept, 1000, {510, 120, 250, 80, 40}},
      {"exactly enough", statusLast, dateAndTimeKept, 790, {300, 120, 250, 80, 40}},
      {"the contact info gives way first", statusLast, dateAndTimeKept, 700, {300, 120, 160, 80, 40}},
      {"down to its least, then the initials", statusLast, dateAndTimeKept, 550, {300, 90, 40, 80, 40}},
      {"then the status text", statusLast, dateAndTimeKept, 400, {200, 40, 40, 80, 40}},
      {"never below its least; the date and the time keep their widths", statusLast, dateAndTimeKept, 100,
       {40, 40, 40, 80, 40}},
      {"editor: room for all", editor, dateAndTimeCut, 1000, {510, 120, 250, 80, 40}},
      {"editor: the status text gives way first", editor, dateAndTimeCut, 700, {210, 120, 250, 80, 40}},
      {"editor: down to its least, the others whole", editor, dateAndTimeCut, 530, {40, 120, 250, 80, 40}},
      {"editor: then the contact info", editor, dateAndTimeCut, 400, {40, 120, 120, 80, 40}},
      {"editor: then the initials", editor, dateAndTimeCut, 280, {40, 80, 40, 80, 40}},
      {"editor: then the time and the date", editor, dateAndTimeCut, 150, {40, 40, 40, 20, 20}},
  };
  for (const auto& c : cases) EXPECT_EQ(PanelWidths(c.room, need, c.least, c.giveWay), c.widths) << c.name;
}

// A message about a name, too long for its panel, is cut in the name, its own words kept, while
// there is room for a letter of the name either side of "…"; with less room, or with no name
// given, the message is cut in the middle. Whatever is cut fits the room and is whole in the
// tooltip.
TEST(StatusBarPanel, AMessageIsCutInTheNameItNames) {
  QWidget bar;
  StatusBarPanel panel("Ready.", Qt::ElideMiddle, "Ready.", &bar);
  panel.setFrameShape(QFrame::Panel);
  const QFontMetrics fm(panel.font());
  // The panel's width beside its text.
  const int beside = panel.minimumSizeHint().width() - fm.horizontalAdvance("Ready.");
  const QString name = "The Great Northern Consolidated Copper-Gold-Molybdenum Porphyry and Skarn Deposit";
  const QString message = "Changes to \"" + name + "\" rolled back to the last commit.";
  const QString words = "Changes to \"\" rolled back to the last commit.";
  const int some = fm.horizontalAdvance("The Great");
  const struct {
    const char* name;
    int room;
    bool named;
    QString head, tail;
  } cases[] = {
      {"room for all", fm.horizontalAdvance(message), true, message, message},
      {"the name cut, the words whole", fm.horizontalAdvance(words) + some, true, "Changes to \"T", "t\" rolled back to the last commit."},
      {"no room for the name: the message cut", fm.horizontalAdvance(words), true, "Changes", "commit."},
      {"no name given: the message cut in the middle", fm.horizontalAdvance(words) + some, false, "Changes to \"The", "to the last commit."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    panel.resize(c.room + beside, panel.sizeHint().height());
    panel.showText(message, c.named ? name : QString());
    const QString shown = panel.shownText();
    EXPECT_EQ(panel.toolTip(), message);
    EXPECT_LE(fm.horizontalAdvance(shown), c.room);
    EXPECT_TRUE(shown.startsWith(c.head)) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(c.tail)) << shown.toStdString();
    if (shown != message) {
      const qsizetype dots = shown.indexOf(u'\u2026');
      ASSERT_GE(dots, 0) << shown.toStdString();
      EXPECT_TRUE(message.startsWith(shown.left(dots)) && message.endsWith(shown.mid(dots + 1))) << shown.toStdString();
    }
  }
  // Without the words (the open object's own name), the name is the message.
  panel.resize(fm.horizontalAdvance("The Great Northern") + beside, panel.sizeHint().height());
  panel.showText(name, name);
  EXPECT_EQ(panel.shownText(), fm.elidedText(name, Qt::ElideMiddle, fm.horizontalAdvance("The Great Northern")));
}

}  // namespace
}  // namespace tq::editor

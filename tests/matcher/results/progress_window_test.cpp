// The progress window of a run: its controls, placement, Stop button and closing rules, and
// the rule program's lines reaching its lists.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "matcher/results/ProgressLines.h"
#include "matcher/results/ProgressWindow.h"
#include "../matching/matching_fixtures.h"

using namespace tq;
using namespace tq::matching;
using namespace tq::results;
using tq::test::MatchingTest;

namespace {

TEST(ProgressWindowLayout, ControlsArePlacedFromTheInnerSize) {
  const auto l = DiagMatchProgress::ComputeLayout(6000, 5000);
  EXPECT_DOUBLE_EQ(l.StopButton.top(), 4575);
  EXPECT_DOUBLE_EQ(l.StopButton.left(), (6000 - 1695) / 2.0);
  EXPECT_DOUBLE_EQ(l.StopButton.height(), 375);
  EXPECT_DOUBLE_EQ(l.ConsultLabel.top(), 20);
  EXPECT_DOUBLE_EQ(l.ConsultLabel.width(), 3255);
  EXPECT_DOUBLE_EQ(l.ConsultList.top(), 335);
  EXPECT_DOUBLE_EQ(l.ConsultList.height(), 1037.5);
  EXPECT_DOUBLE_EQ(l.ConsultList.width(), 6000);
  EXPECT_DOUBLE_EQ(l.MatchLabel.top(), 335 + 1037.5 + 20);
  EXPECT_DOUBLE_EQ(l.MatchList.top(), 335 + 1037.5 + 20 + 315);
  EXPECT_DOUBLE_EQ(l.MatchList.height(), 2867.5);
}

class ProgressWindowTest : public MatchingTest {
 protected:
  void TearDown() override {
    UnloadProgressWindow();
    MatchingTest::TearDown();
  }
};

TEST_F(ProgressWindowTest, LoadsHiddenWithItsControlsAndTakesTheRunsLines) {
  DiagMatchProgress& w = LoadProgressWindow();
  EXPECT_EQ(ProgressWindow(), &w);
  EXPECT_EQ(&LoadProgressWindow(), &w);  // one window per run
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.windowTitle(), "Matching Progress Information");
  EXPECT_EQ(w.lblConsultInfo->text(), "Attribute Reading Progress");
  EXPECT_EQ(w.lblMatchInfo->text(), "Attribute Matching Progress");
  EXPECT_EQ(w.cmdStopMatch->text(), "&Stop Matching");
  EXPECT_TRUE(w.lblConsultInfo->font().bold());
  EXPECT_EQ(ProgressTargets().MatchInfo, LinesOf(w.lstMatchInfo));
  EXPECT_EQ(ProgressTargets().ConsultInfo, LinesOf(w.lstConsultInfo));

  // The rule program's lines during the match goal go to the matching list.
  StartLogicServer();
  LogicState().MatchMessagesOn = true;
  TermRef t = 0;
  ASSERT_TRUE(ExecLogicGoal(t, "vb_msglevel(1), vb_msgRlist('mineral pyrite: exact')"));
  ASSERT_EQ(w.lstMatchInfo->count(), 1);
  EXPECT_EQ(w.lstMatchInfo->item(0)->text(), ":   mineral pyrite: exact");

  UnloadProgressWindow();
  EXPECT_EQ(ProgressWindow(), nullptr);
  EXPECT_EQ(ProgressTargets().MatchInfo, nullptr);
  EXPECT_EQ(ProgressTargets().ConsultInfo, nullptr);
  // Lines of a later goal find no list and are dropped.
  ASSERT_TRUE(ExecLogicGoal(t, "vb_msgRlist(dropped)"));
}

TEST_F(ProgressWindowTest, IsPlacedBesideTheMainWindow) {
  QWidget mainWindow;
  mainWindow.showMaximized();
  DiagMatchProgress& w = LoadProgressWindow();
  w.showMaximized();
  w.Form_ResizePrivate(&mainWindow, QSize(800, 600), true);
  w.show();
  EXPECT_FALSE(w.isMaximized());
  EXPECT_FALSE(mainWindow.isMaximized());
  // Each window's frame, its title bar included, takes its share of the client area.
  EXPECT_EQ(w.frameGeometry(), QRect(560, 0, 240, 600));
  EXPECT_EQ(mainWindow.frameGeometry(), QRect(0, 0, 560, 600));
  // The lists share the height above the Stop button three to seven.
  EXPECT_GT(w.lstMatchInfo->height(), 2 * w.lstConsultInfo->height());
  EXPECT_GT(w.cmdStopMatch->y(), w.lstMatchInfo->y() + w.lstMatchInfo->height() - 5);
}

TEST_F(ProgressWindowTest, StopRaisesTheFlagShowsTheNoticeAndClearsTheMatchingList) {
  DiagMatchProgress& w = LoadProgressWindow();
  w.show();
  w.lstMatchInfo->addItems({"a", "b"});
  w.lstConsultInfo->addItem("kept");
  QTest::mouseClick(w.cmdStopMatch, Qt::LeftButton);
  EXPECT_TRUE(CurrentRun().MatchStopRequested);
  ASSERT_NE(w.closeNotice(), nullptr);
  EXPECT_TRUE(w.closeNotice()->isVisible());
  EXPECT_FALSE(w.closeNotice()->isEnabled());
  EXPECT_EQ(w.closeNotice()->windowTitle(), "Matching Closing Down");
  EXPECT_EQ(w.closeNotice()->lblClosingDown->text(),
            "Matcher will close down the matching process once it finishes its current process. Please wait...");
  EXPECT_EQ(w.lstMatchInfo->count(), 0);
  EXPECT_EQ(w.lstConsultInfo->count(), 1);

  // Pressing again shows the notice again and clears the list again.
  w.closeNotice()->hide();
  w.lstMatchInfo->addItem("c");
  QTest::mouseClick(w.cmdStopMatch, Qt::LeftButton);
  EXPECT_TRUE(w.closeNotice()->isVisible());
  EXPECT_EQ(w.lstMatchInfo->count(), 0);
}

TEST_F(ProgressWindowTest, TheUserCannotCloseItDuringARun) {
  DiagMatchProgress& w = LoadProgressWindow();
  w.show();
  EXPECT_FALSE(w.close());
  EXPECT_TRUE(w.isVisible());
  host.exiting = true;
  EXPECT_TRUE(w.close());
  w.show();
  host.exiting = false;
  w.unload();  // the program's own unload always works
  EXPECT_FALSE(w.isVisible());
}

}  // namespace

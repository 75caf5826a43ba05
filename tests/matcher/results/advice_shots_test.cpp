// Pictures of the advice window, the rankings and the already-matched dialog after a real run,
// for a person to look at: runs only when TQ_SHOTS_DIR names a folder and there is a display.
#include <QGuiApplication>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "RunHarness.h"
#include "WindowWaits.h"
#include "matcher/matching/MatchExplanations.h"
#include "matcher/results/AdditionExplanations.h"
#include "matcher/results/AdviceWindow.h"
#include "matcher/results/RankingsWindow.h"
#include "matcher/shell/MdiFrame.h"
#include "platform/treegrid/TreeGrid.h"

using namespace tq;
using namespace tq::test;

namespace {

class AdviceShots : public RunHarness {
 protected:
  void SetUp() override {
    dir_ = qEnvironmentVariable("TQ_SHOTS_DIR");
    // The skip leaves SetUp before the matcher is started, so the install folder is not copied
    // either. TearDown still runs after a skip.
    if (dir_.isEmpty() || QGuiApplication::platformName() == "offscreen") GTEST_SKIP() << "no TQ_SHOTS_DIR or display";
    RunHarness::SetUp();
  }
  void shoot(QWidget* w, const QString& name) {
    // A failed assertion leaves only this helper; the calling test goes on to its next picture.
    ASSERT_TRUE(readyToGrab(w)) << name.toStdString();
    EXPECT_TRUE(w->grab().save(dir_ + "/" + name)) << name.toStdString();
  }
  QString dir_;
};

TEST_F(AdviceShots, AdviceRankingsAndAlreadyMatched) {
  putInFocus(store::LeftMdlSys, 2);
  tick(store::RightInsSys, {2, 3, 7});
  // True makes the left object the query, matched against the three objects ticked on the right.
  clickMatch(true);
  ASSERT_TRUE(waitFor([this] { return resultsShown(); }));
  flushEvents();
  results::FrmResults* w = resultsWindow();
  QWidget* frame = matcher::MdiFrame::instance();
  frame->showMaximized();
  w->cmdAdvice->click();
  flushEvents();
  results::FrmAdvice* a = results::FrmAdvice::instance();
  ASSERT_TRUE(a);
  a->dxTreePosAdd->setFocusedNode(a->dxTreePosAdd->root(0));
  // No mouse is involved, so the signal is emitted by hand, after the node has been given the
  // focus that a real double-click would give it.
  emit a->dxTreePosAdd->nodeDoubleClicked(a->dxTreePosAdd->root(0));
  // The run may yield no entries for this tree, and then there is no first node to open.
  if (a->dxTreeNegEdit->rootCount() > 0) {
    a->dxTreeNegEdit->setFocusedNode(a->dxTreeNegEdit->root(0));
    emit a->dxTreeNegEdit->nodeDoubleClicked(a->dxTreeNegEdit->root(0));
  }
  shoot(frame, "advice-window.png");
  a->cmdArrange_Click();
  shoot(frame, "advice-arranged.png");

  // The rankings open as a modal window, and the click below does not return until it is closed.
  // The timer is therefore set first; it fires inside the window's own event loop, takes the
  // picture and closes the window.
  QTimer::singleShot(0, [this] {
    auto* r = qobject_cast<results::FrmRankings*>(QApplication::activeModalWidget());
    ASSERT_TRUE(r);
    shoot(r, "rankings.png");
    r->close();
  });
  w->cmdViewAllRanks->click();

  // A deposit against the models: the already-matched items of its electrum.
  putInFocus(store::RightInsSys, 26);
  tick(store::LeftMdlSys, {1});
  clickMatch(false);
  ASSERT_TRUE(waitFor([this] { return resultsShown(); }));
  flushEvents();
  // Fetched again after the second run instead of relying on the earlier pointer.
  w = resultsWindow();
  for (int i = 0; i < w->cmbPick->count(); ++i)
    if (w->cmbPick->itemText(i).startsWith("Low-sulfide Au-quartz vein")) {
      // Setting the index does not send activated, which Qt keeps for picks by the user, so it is
      // emitted as well.
      w->cmbPick->setCurrentIndex(i);
      emit w->cmbPick->activated(i);
    }
  flushEvents();
  w->optShowAllInheritance->click();
  treegrid::TreeNode* row = nullptr;
  // The loop does not stop at the first hit, so the last already-matched row is the one used.
  for (treegrid::TreeNode* n : w->dxTreeQObj->allNodes())
    if (n->text("MatchType") == "alreadyMatched") row = n;
  ASSERT_TRUE(row);
  w->dxTreeQObj->setFocusedNode(row);
  // Set before the call that opens the modal dialog, for the same reason as with the rankings.
  QTimer::singleShot(0, [this] {
    auto* d = qobject_cast<results::DialogAdditionExplanations*>(QApplication::activeModalWidget());
    ASSERT_TRUE(d);
    d->lvwItems->setCurrentItem(d->lvwItems->topLevelItem(0));
    // Selecting an item in code is not a click, so the click handler is called directly before the
    // picture is taken.
    d->lvwItems_Click();
    shoot(d, "already-matched-dialog.png");
    d->close();
  });
  // The explanation is for the row focused above, so the focus has to be set before this call.
  results::ShowMatchItemExplanation(w->sMatchTypes_tbl, w->sQ_tbl, w->sM_tbl, w->txtQObj->text(), w->txtMObj->text(),
                                     w->dxTreeQObj, w->adodcQObj);
}

}  // namespace

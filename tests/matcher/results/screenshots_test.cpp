// Pictures of the screen a new user meets, for a person to look at: runs only when
// TQ_SHOTS_DIR names a folder and the program has a real display with a window manager.
#include <QGuiApplication>
#include <QPixmap>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "RunHarness.h"
#include "WindowWaits.h"
#include "matcher/results/FrmOpenResults.h"
#include "matcher/shell/FindDialog.h"
#include "platform/ui/FormRegistry.h"

using namespace tq;
using namespace tq::test;

namespace {

// Drives the matcher as a user would and saves PNG files of what appears into the folder held in
// dir_. Each test focuses a model, ticks three instances and runs a match, then opens further
// windows from the results. Pictures come either from shoot, which takes the whole primary screen,
// or from grabWindow, which renders one top-level window. Modal boxes block the call that opens
// them, so a zero-delay timer is queued beforehand and its callback takes the picture and
// dismisses the box from inside the box's own event loop.
class Screenshots : public RunHarness {
 protected:
  void SetUp() override {
    dir_ = qEnvironmentVariable("TQ_SHOTS_DIR");
    // GTEST_SKIP returns from here, so the harness is not set up for a skipped test; GoogleTest
    // still calls TearDown afterwards.
    if (dir_.isEmpty() || QGuiApplication::platformName() == "offscreen") GTEST_SKIP() << "no TQ_SHOTS_DIR or display";
    RunHarness::SetUp();
  }
  // The screen is taken once the window in front (a modal box, else the frame) is on it.
  void shoot(const QString& name) {
    QWidget* front = QApplication::activeModalWidget();
    // A failed ASSERT leaves only this function: the calling test goes on without that picture.
    ASSERT_TRUE(readyForScreenShot(front ? front : matcher::MdiFrame::instance())) << name.toStdString();
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
    EXPECT_TRUE(shot.save(dir_ + "/" + name)) << name.toStdString();
  }
  QString dir_;
};

TEST_F(Screenshots, MainWindowRunsClosingAndAbout) {
  shoot("01-main-window-at-start.png");
  putInFocus(store::LeftMdlSys, 2);
  tick(store::RightInsSys, {2, 3, 7});
  clickMatch(true);
  ASSERT_TRUE(waitFor([this] { return resultsShown(); }));
  // Must be queued before close() below, which does not return until the closing dialog is
  // answered.
  QTimer::singleShot(0, [this] {
    auto* d = qobject_cast<results::DialogCloseResultsForm*>(QApplication::activeModalWidget());
    ASSERT_TRUE(d);
    shoot("03-closing-results-dialog.png");
    d->OKButton->click();
  });
  resultsWindow()->frameWidget()->close();
  flushEvents();
  ASSERT_FALSE(resultsShown());
  clickMatch(true);
  ASSERT_TRUE(waitFor([this] { return resultsShown(); }));
  // The numbers in the file names are not the order of capture: 03 is taken before 02, because the
  // second run needs the first results window closed.
  shoot("02-second-run-results-in-front.png");
  QTimer::singleShot(0, [this] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_TRUE(box);
    shoot("04-about-box.png");
    box->close();
  });
  matcher::MdiFrame::instance()->MenuHelp_About_Click();
}

}  // namespace

namespace {

// Grabs one window (top-level or the frame) as it shows on the screen.
bool grabWindow(QWidget* w, const QString& file) {
  if (!readyToGrab(w)) return false;
  // Rendering goes through window(), so a widget docked inside the frame yields a picture of the
  // whole frame, and other programs' windows on top do not show.
  return w->window()->grab().save(file);
}

}  // namespace

TEST_F(Screenshots, SingleMatchWindowViewerAndScoreEditor) {
  matcher::MdiFrame* frame = matcher::MdiFrame::instance();
  frame->resize(1280, 900);
  putInFocus(store::LeftMdlSys, 2);
  tick(store::RightInsSys, {2, 3, 7});
  clickMatch(true);
  ASSERT_TRUE(waitFor([this] { return resultsShown(); }));
  results::FrmResults* w = resultsWindow();
  w->chkNewWindow->setChecked(true);
  w->cmbPick->setCurrentIndex(1);
  // Setting the index from code does not emit activated, which Qt reserves for a user's choice, so
  // it is emitted by hand.
  emit w->cmbPick->activated(1);
  flushEvents();
  EXPECT_TRUE(grabWindow(frame, dir_ + "/11-single-match-window-docked.png"));

  const QString file = app + "Porphyry Cu Against Bingham.tqr";
  dialogs.queueFile(file);
  w->chkNewWindow->setChecked(false);
  w->cmdSave->click();
  // The same path is queued twice: the first answer serves the save, this one the opening of the
  // saved file.
  dialogs.queueFile(file);
  frame->MenuFile_Results_Click();
  QWidget* viewer = nullptr;
  for (QWidget* f : ui::LoadedForms())
    if (f->objectName() == "frmOpenResults") viewer = f;
  ASSERT_TRUE(viewer);
  EXPECT_TRUE(grabWindow(viewer, dir_ + "/12-saved-results-viewer.png"));
  viewer->close();
  flushEvents();

  QTimer::singleShot(0, [this] {
    QWidget* editor = QApplication::activeModalWidget();
    ASSERT_TRUE(editor);
    EXPECT_TRUE(grabWindow(editor, dir_ + "/13-score-editor.png"));
    editor->close();
  });
  // Triggering an item from code does not open its menu, so the signal that opening would send
  // comes first.
  emit main->menu("MenuEdit")->aboutToShow();
  main->menuItem("MenuEdit_Scores")->trigger();
}

// Find marking the match side's values in the results window, with the dialog open and after; two
// viewers of saved results side by side; the References window opened from a viewer.
TEST_F(Screenshots, FindOnTheMatchSideTwoViewersAndReferences) {
  matcher::MdiFrame* frame = matcher::MdiFrame::instance();
  frame->resize(1400, 860);
  frame->move(0, 0);
  putInFocus(store::LeftMdlSys, 2);
  tick(store::RightInsSys, {2, 3, 7});
  clickMatch(true);
  ASSERT_TRUE(waitFor([this] { return resultsShown(); }));
  results::FrmResults* w = resultsWindow();
  flushEvents();
  const QString caption = w->txtMObj->text() + "'s Value";
  // Capturing caption by reference works because the callback runs while trigger() below is still
  // waiting on the dialog.
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<matcher::DialogFind*>(QApplication::activeModalWidget());
    ASSERT_TRUE(d);
    d->SearchText->setText("quartz");
    d->cbmSearchField->setCurrentText(caption);
    shoot("21-find-dialog-match-side.png");
    d->FindButton->click();
  });
  w->menuItem("Menu_Find")->trigger();
  w->dxTreeQObj->fullExpand();
  shoot("22-find-hits-match-side.png");

  // Titles of the first two match objects give the files different names; the second is saved only
  // after the pick has changed to index 1.
  const QString first = app + "Porphyry Cu Against " + matching::MatchObjectAt(0).Title + ".tqr";
  const QString second = app + "Porphyry Cu Against " + matching::MatchObjectAt(1).Title + ".tqr";
  dialogs.queueFile(first);
  w->cmdSave->click();
  w->cmbPick->setCurrentIndex(1);
  emit w->cmbPick->activated(1);
  flushEvents();
  dialogs.queueFile(second);
  w->cmdSave->click();
  for (const QString& f : {first, second}) {
    dialogs.queueFile(f);
    frame->MenuFile_Results_Click();
    flushEvents();
  }
  QList<results::ResultsWindowBase*> viewers;
  for (QWidget* f : ui::LoadedForms())
    if (f->objectName() == "frmOpenResults") viewers << qobject_cast<results::ResultsWindowBase*>(f);
  ASSERT_EQ(viewers.size(), 2);
  shoot("23-two-viewers-cascaded.png");
  // Side by side, as a user places them to compare.
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  // On an area 1920 wide starting at 0, each viewer is 1920 / 2 - 20 = 940 wide, at x 10 and x
  // 970, leaving 20 pixels between them. setGeometry excludes the window frame, so the 40 at the
  // top leaves room for the title bar.
  viewers[0]->setGeometry(area.x() + 10, area.y() + 40, area.width() / 2 - 20, area.height() - 60);
  viewers[1]->setGeometry(area.x() + area.width() / 2 + 10, area.y() + 40, area.width() / 2 - 20, area.height() - 60);
  viewers[1]->raise();
  viewers[1]->activateWindow();
  shoot("24-two-viewers-side-by-side.png");

  results::ResultsWindowBase* v = viewers[1];
  treegrid::TreeGrid* tree = v->dxTreeQObj;
  for (treegrid::TreeNode* n : tree->allNodes())
    if (!n->text("MRef").isEmpty()) {
      // Focuses the first node with a non-empty MRef before viewReference is called; without one
      // the focus stays as it was.
      tree->setFocusedNode(n);
      break;
    }
  QTimer::singleShot(0, [this] {
    QWidget* refs = QApplication::activeModalWidget();
    ASSERT_TRUE(refs);
    refs->resize(refs->width() + 160, refs->height());
    shoot("25-references.png");
    refs->close();
  });
  v->viewReference(false);
  for (results::ResultsWindowBase* viewer : viewers) viewer->close();
  flushEvents();
}

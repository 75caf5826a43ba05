// Pictures of the screen a new user meets, for a person to look at: runs only when
// TQ_SHOTS_DIR names a folder and the program has a real display with a window manager.
#include <QGuiApplication>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "RunHarness.h"

using namespace tq;
using namespace tq::test;

namespace {

class Screenshots : public RunHarness {
 protected:
  void SetUp() override {
    dir_ = qEnvironmentVariable("TQ_SHOTS_DIR");
    if (dir_.isEmpty() || QGuiApplication::platformName() == "offscreen") GTEST_SKIP() << "no TQ_SHOTS_DIR or display";
    RunHarness::SetUp();
  }
  void shoot(const QString& name) {
    QTest::qWait(1200);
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

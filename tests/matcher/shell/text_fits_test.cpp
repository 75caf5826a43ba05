// The texts of the matcher's windows fit their labels and buttons, at the default font and at a
// larger one: sizes given in twips are least sizes, the windows grow to their texts.
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "MatcherHarness.h"
#include "TextFits.h"
#include "common/AboutBox.h"
#include "matcher/results/ProgressWindow.h"
#include "matcher/results/ResultsWindow.h"
#include "matcher/shell/UserDatabases.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Units.h"

using namespace tq;
using namespace tq::test;

namespace {

// Texts cut by their labels and buttons, and controls cut by their window or lying on another.
QStringList Misfits(QWidget* window) { return TextMisfits(window) + LayoutMisfits(window); }

// The larger font is this many points above the default.
class TextFits : public MatcherHarness, public ::testing::WithParamInterface<int> {
 protected:
  // The application font is changed before the harness's SetUp, so whatever that and the test
  // build afterwards starts from the larger font. With a default of 9 points and the parameter 4
  // the test runs at 13 points; with 0 it keeps the 9.
  void SetUp() override {
    base_ = QApplication::font();
    QFont f = base_;
    f.setPointSizeF(base_.pointSizeF() + GetParam());
    QApplication::setFont(f);
    MatcherHarness::SetUp();
  }
  // The reverse of SetUp. The application font is shared by the whole process: without putting it
  // back, the next test would take the enlarged font as its base and go from 13 to 17 points.
  void TearDown() override {
    MatcherHarness::TearDown();
    QApplication::setFont(base_);
  }
  QString report(const QStringList& misfits) const { return misfits.join("\n"); }
  QFont base_;
};

}  // namespace

TEST_P(TextFits, MainWindowEveryPane) {
  ASSERT_TRUE(start());
  matcher::MatcherMain* main = matcher::MatcherMain::instance();
  EXPECT_TRUE(Misfits(main).isEmpty()) << report(Misfits(main)).toStdString();
  // Each pane as its tabs show it.
  for (int k = 0; k < 16; ++k) {
    QWidget* frame = main->pane(k).frame;
    ASSERT_TRUE(frame);
    // isHidden tells whether the frame itself was hidden, not whether a parent keeps it off the
    // screen, so each pane is left just as its tabs had it.
    const bool wasHidden = frame->isHidden();
    frame->show();
    const QStringList misfits = Misfits(frame);
    EXPECT_TRUE(misfits.isEmpty()) << "pane " << k << ":\n" << report(misfits).toStdString();
    if (wasHidden) frame->hide();
  }
}

TEST_P(TextFits, ClosingResultsDialog) {
  results::DialogCloseResultsForm dialog;
  dialog.show();
  // Lets the pending show and layout events run first, so that the sizes read below are those of
  // the laid out window.
  QCoreApplication::processEvents();
  EXPECT_TRUE(Misfits(&dialog).isEmpty()) << report(Misfits(&dialog)).toStdString();
  EXPECT_GE(dialog.width(), ui::twipsToPixels(6045));
  EXPECT_GE(dialog.height(), ui::twipsToPixels(1455));
  dialog.close();
}

TEST_P(TextFits, AboutBoxKeepsItsVersionLineBelowThePicture) {
  ASSERT_TRUE(start());
  QStringList misfits;
  QRect picture, version;
  // The timer is set before the menu handler is called, because its lambda runs only in the event
  // loop turning while the box is open. It copies the geometry out and then clicks OK. ASSERT_TRUE
  // here leaves the lambda alone, not the test.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<AboutBox*>(ui::GetFormByCaption("About Tessor"));
    ASSERT_TRUE(box);
    misfits = Misfits(box);
    picture = box->findChild<QLabel*>("Picture1")->geometry();
    version = box->mdacLabel()->geometry();
    box->okButton()->click();
  });
  matcher::MdiFrame::instance()->MenuHelp_About_Click();
  EXPECT_TRUE(misfits.isEmpty()) << report(misfits).toStdString();
  EXPECT_FALSE(picture.intersects(version)) << "the version line lies on the picture";
}

TEST_P(TextFits, ProgressWindowAndItsClosingNotice) {
  results::DiagMatchProgress& progress = results::LoadProgressWindow();
  progress.resize(ui::twipsToPixels(6000), ui::twipsToPixels(5000));
  progress.show();
  QCoreApplication::processEvents();
  EXPECT_TRUE(Misfits(&progress).isEmpty()) << report(Misfits(&progress)).toStdString();
  results::UnloadProgressWindow();
  results::DialogCloseMatching notice;
  notice.show();
  QCoreApplication::processEvents();
  EXPECT_TRUE(Misfits(&notice).isEmpty()) << report(Misfits(&notice)).toStdString();
  EXPECT_GE(notice.width(), ui::twipsToPixels(3315));
  EXPECT_GE(notice.height(), ui::twipsToPixels(990));
}

TEST_P(TextFits, ExitSplash) {
  struct Host final : AboutHost {
    QString productName() const override { return "Tessor"; }
    QString productVersion() const override { return "v3.1.3"; }
    QString appCaption() const override { return "Tessor"; }
    QString dataEngineVersion() const override { return {}; }
    void aboutBoxClosed() override {}
  } host;
  // The host is declared before the splash and outlives it. The QPointer becomes null by itself
  // once the splash is deleted.
  QPointer<ExitSplash> splash = new ExitSplash(host);
  splash->Display(1);
  QCoreApplication::processEvents();
  EXPECT_TRUE(Misfits(splash).isEmpty()) << report(Misfits(splash)).toStdString();
  EXPECT_GE(splash->width(), ui::twipsToPixels(6795));
  EXPECT_GE(splash->height(), ui::twipsToPixels(2955));
  // The thanks and the small print stay below the separator and inside the window.
  const QRect thanks = splash->thankYouLabel()->geometry();
  // QRect::bottom is the last row inside the rectangle: a label at 100 with a height of 20 ends at
  // 119, so the thanks must start at 120 or lower.
  EXPECT_GT(thanks.top(), splash->descriptionLabel()->geometry().bottom());
  EXPECT_LE(splash->findChild<QLabel*>("lblDisclaimer")->geometry().bottom(), splash->height());
  ui::UnloadForm(splash);
  // Deferred deletes are sent by hand, as no event loop is there to do it, so a splash waiting for
  // one goes while the host still exists.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_P(TextFits, UserDatabaseDialogs) {
  for (auto mode : {matcher::UserDatabaseDialog::Mode::Open, matcher::UserDatabaseDialog::Mode::New}) {
    matcher::UserDatabaseDialog dialog(mode);
    dialog.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Misfits(&dialog).isEmpty()) << dialog.windowTitle().toStdString() << ":\n"
                                                << report(Misfits(&dialog)).toStdString();
    EXPECT_GE(dialog.width(), ui::twipsToPixels(9885));
    // The path boxes keep room for a path beside their buttons.
    for (int k : {1, 5, 9, 13}) {
      // geometry() is relative to the parent, so both checks rely on the path boxes and buttons
      // sharing the dialog's coordinates.
      EXPECT_FALSE(dialog.pathBox(k)->geometry().intersects(dialog.button(k)->geometry())) << k;
      EXPECT_TRUE(dialog.rect().contains(dialog.pathBox(k)->geometry())) << k;
    }
    dialog.close();
  }
}

// GoogleTest needs a different name for each value, and whatever is not 0 becomes LargerFont here:
// a third value would need a name of its own.
INSTANTIATE_TEST_SUITE_P(Fonts, TextFits, ::testing::Values(0, 4), [](const auto& info) {
  return info.param == 0 ? std::string("DefaultFont") : "LargerFont";
});

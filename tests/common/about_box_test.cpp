/*
 * Tests the about box, the exit splash and their texts and logo against a host stub that supplies
 * names and versions and counts closing callbacks. Display(1) brings a window up as a splash,
 * which stays through Escape and close() and goes only through ui::UnloadForm. Display(0) returns
 * once OK has been clicked, so its checks are queued beforehand. Deletion can be deferred, so the
 * tests hold the windows in a QPointer and flush the pending deletes before they expect it to be
 * null.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "common/AboutBox.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Units.h"

using namespace tq;

namespace {

class EditorHost final : public AboutHost {
 public:
  QString engineVersion;
  // Stays 0 when a splash is unloaded and becomes 1 when the modal box is closed by OK.
  int closedCalls = 0;
  // AboutHost
  QString productName() const override { return "Tessor"; }
  QString productVersion() const override { return "v3.1.3"; }
  QString appCaption() const override { return "Tessor Model Editor"; }
  QString dataEngineVersion() const override { return engineVersion; }
  void aboutBoxClosed() override { ++closedCalls; }
};

// No event loop runs between a test's steps, so a deleteLater would stay pending; a null receiver
// carries it out for all objects of this thread at once.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

}  // namespace

TEST(AboutBox, DescriptionLinesWithTheNoticeYear) {
  // The notice year has a floor of 2003: 1999 still gives 2003, while 2010 is taken as it is.
  const struct {
    int year;
    QString lastLine;
  } cases[] = {{1999, "   Copyright (c) Tarnwell 2003"},
               {2003, "   Copyright (c) Tarnwell 2003"},
               {2010, "   Copyright (c) Tarnwell 2010"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    EXPECT_EQ(AboutDescriptionText("Tessor", "v3.1.3", c.year).split('\n'),
              (QStringList{"", "   Tessor v3.1.3", "   Tarnwell", "", c.lastLine}));
  }
}

TEST(AboutBox, TheSplashGoesOnlyWhenTheProgramUnloadsIt) {
  // The pixel sizes hold only at this scale: 6780 / 15 = 452 and 2670 / 15 = 178.
  ASSERT_DOUBLE_EQ(ui::twipsPerPixel(), 15.0);  // worked at 96 dpi
  EditorHost host;
  // Set, so that the hidden version label below is due to the splash and not to an empty version.
  host.engineVersion = "3.40.1";
  QPointer<AboutBox> splash = new AboutBox(host);
  splash->Display(1);
  EXPECT_EQ(splash->size(), QSize(452, 178));  // 6780 x 2670 twips
  EXPECT_EQ(splash->windowTitle(), "About Tessor Model Editor");
  EXPECT_EQ(splash->descriptionLabel()->text().split('\n')[1], "   Tessor v3.1.3");
  EXPECT_TRUE(splash->isVisible());
  EXPECT_TRUE(splash->okButton()->isVisible());
  EXPECT_FALSE(splash->okButton()->isEnabled());
  EXPECT_FALSE(splash->mdacLabel()->isVisibleTo(splash));  // the splash never shows the version
  EXPECT_TRUE(ui::IsFormOpen("About Tessor Model Editor"));
  QTest::keyClick(splash, Qt::Key_Escape);
  EXPECT_FALSE(splash->close());
  EXPECT_TRUE(splash->isVisible());
  EXPECT_TRUE(ui::UnloadForm(splash));
  flushDeletes();
  EXPECT_TRUE(splash.isNull());
  EXPECT_EQ(host.closedCalls, 0);
}

TEST(AboutBox, TheModalBoxShowsTheVersionItIsGivenAndHandsBackOnOK) {
  const struct {
    QString engineVersion;
    bool shown;
    QString text;
  } cases[] = {{"", false, ""}, {"3.40.1", true, "MDAC Version #\r\n3.40.1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.engineVersion.toStdString());
    EditorHost host;
    host.engineVersion = c.engineVersion;
    QPointer<AboutBox> about = new AboutBox(host);
    // Starts as the opposite of what is expected, so the test fails if the queued checks never
    // run.
    bool shown = !c.shown;
    QString text;
    bool okEnabled = false;
    // Queued before Display(0), which blocks: the timer fires in the box's own event loop, reads
    // the labels while the box is up, and its click on OK lets Display return.
    QTimer::singleShot(0, about, [&] {
      shown = about->mdacLabel()->isVisibleTo(about);
      text = about->mdacLabel()->text();
      okEnabled = about->okButton()->isEnabled();
      about->okButton()->click();
    });
    about->Display(0);
    EXPECT_EQ(shown, c.shown);
    if (c.shown) { EXPECT_EQ(text, c.text); }
    EXPECT_TRUE(okEnabled);
    EXPECT_EQ(host.closedCalls, 1);
    EXPECT_FALSE(ui::IsFormOpen("About Tessor Model Editor"));
    flushDeletes();
    EXPECT_TRUE(about.isNull());
  }
}

TEST(ExitSplash, ThanksTheUserAndGoesOnlyWhenTheProgramUnloadsIt) {
  ASSERT_DOUBLE_EQ(ui::twipsPerPixel(), 15.0);
  EditorHost host;
  QPointer<ExitSplash> splash = new ExitSplash(host);
  splash->Display(1);
  // At 15 twips per pixel, 6795 / 15 = 453 and 2955 / 15 = 197.
  EXPECT_EQ(splash->size(), QSize(453, 197));  // 6795 x 2955 twips
  EXPECT_EQ(splash->objectName(), "frmExit");
  EXPECT_EQ(splash->windowTitle(), "Exiting Tessor Model Editor");
  EXPECT_EQ(splash->thankYouLabel()->text(), "Thank you for using Tessor.");
  EXPECT_EQ(splash->descriptionLabel()->text().split('\n')[1], "   Tessor v3.1.3");
  EXPECT_TRUE(splash->isVisible());
  QTest::keyClick(splash, Qt::Key_Escape);
  EXPECT_FALSE(splash->close());
  EXPECT_TRUE(ui::UnloadForm(splash));
  flushDeletes();
  EXPECT_TRUE(splash.isNull());
  EXPECT_EQ(host.closedCalls, 0);
}

TEST(AboutBox, TheLogoShowsTheProductsNameWhole) {
  // The name is drawn in the lower part of the picture; a name cut by the picture's edges leaves
  // ink in its outermost columns.
  for (const QString name : {"Tessor", "Tessor Instance Module", "Tessor Model Module"}) {
    const QImage logo = AboutLogo(name).toImage();
    // Only the rows from here down are searched for the name: 900 / 15 = 60 at 96 dpi.
    const int top = ui::twipsToPixels(900);
    auto inkIn = [&](int x) {
      for (int y = top; y < logo.height(); ++y)
        if (logo.pixelColor(x, y) != QColor(Qt::white)) return true;
      return false;
    };
    // Without this check a blank picture would pass the edge test below.
    bool anyInk = false;
    for (int x = 0; x < logo.width(); ++x) anyInk = anyInk || inkIn(x);
    EXPECT_TRUE(anyInk) << name.toStdString();
    for (int x : {0, 1, logo.width() - 2, logo.width() - 1}) EXPECT_FALSE(inkIn(x)) << name.toStdString() << " column " << x;
  }
}

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include "matcher/reports/ScreenCapture.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Units.h"
#include "test_support.h"

using tq::reports::CScreenCapture;

namespace {

// The page boxes of a PDF, as "width x height" in points.
QStringList mediaBoxes(const QString& path) {
  QFile f(path);
  // A readable entry instead of an empty list, so that a failed comparison says what went wrong.
  if (!f.open(QIODevice::ReadOnly)) return {"no file"};
  // Latin-1 turns each byte into one character, so the binary parts of the file cannot upset the
  // search.
  const QString text = QString::fromLatin1(f.readAll());
  QStringList out;
  auto it = QRegularExpression("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]").globalMatch(text);
  while (it.hasNext()) {
    const auto m = it.next();
    // Rounded because page sizes in points are not whole: the 841.89 of an A4 height reads as 842.
    out << QString::number(qRound(m.captured(1).toDouble())) + " x " + QString::number(qRound(m.captured(2).toDouble()));
  }
  return out;
}

// A picture of the given size: a widget painted in one colour.
class Picture : public QWidget {
 public:
  explicit Picture(QSize size) { resize(size); }
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::darkCyan); }
};

}  // namespace

TEST(ScreenCapture, FitAndBestOrientation) {
  // Twice as wide as the page in proportion: full width, half the height it could have.
  EXPECT_EQ(CScreenCapture::FitOnPage(QSizeF(400, 100), QSizeF(200, 100)), QSizeF(200, 50));
  // Narrower than the page: full height.
  EXPECT_EQ(CScreenCapture::FitOnPage(QSizeF(100, 400), QSizeF(200, 100)), QSizeF(25, 100));
  // Picture and page have the same proportions, so the page is filled both ways.
  EXPECT_EQ(CScreenCapture::FitOnPage(QSizeF(300, 150), QSizeF(200, 100)), QSizeF(200, 100));
  // Here 2 means sideways and 1 upright, and a square counts as upright. These are not the numbers
  // of PrintOrientation, where 0 is upright, 1 is sideways and 2 chooses by the picture.
  EXPECT_EQ(CScreenCapture::GetBestFit(QSize(300, 200)), 2);
  EXPECT_EQ(CScreenCapture::GetBestFit(QSize(200, 200)), 1);
  EXPECT_EQ(CScreenCapture::GetBestFit(QSize(100, 200)), 1);
}

TEST(ScreenCapture, CaptureKindsAndForm) {
  tq::ui::ScriptedDialogs dialogs;
  CScreenCapture capture;
  Picture form(QSize(120, 80));
  form.show();
  capture.CaptureType = 1;
  capture.Capture();  // no form: nothing
  EXPECT_TRUE(capture.PictureData().isNull());
  capture.setForm(&form);
  capture.setForm(nullptr);  // kept
  EXPECT_EQ(capture.Form(), &form);
  capture.CaptureType = 2;
  capture.Capture();
  // The picture is measured in device pixels: at a ratio of 2 the 120 x 80 form gives 240 x 160.
  EXPECT_EQ(capture.PictureData().size(), QSize(120, 80) * form.devicePixelRatio());
  // The screen: offscreen gives none, so the stand-in window is taken.
  capture.CaptureType = 0;
  Picture frame(QSize(200, 150));
  frame.show();
  capture.setScreenStandIn(&frame);
  capture.Capture();
  EXPECT_EQ(capture.PictureData().size(), QSize(200, 150) * frame.devicePixelRatio());
  // Even the capture without a form passed without a message box.
  EXPECT_TRUE(dialogs.messages().isEmpty());
  capture.Clear();
  EXPECT_TRUE(capture.PictureData().isNull());
}

TEST(ScreenCapture, PrintPictureInEachOrientation) {
  tq::ui::ScriptedDialogs dialogs;
  tq::test::ScratchDir dir;
  // The first two pictures have the shape opposite to the page asked for, so choosing by the
  // picture would give the wrong page. The last two leave the choice to the picture, and the
  // square one ends upright.
  const struct {
    int orientation;
    QSize picture;
    const char* page;
  } cases[] = {{0, QSize(300, 100), "595 x 842"},
               {1, QSize(100, 300), "842 x 595"},
               {2, QSize(300, 100), "842 x 595"},
               {2, QSize(100, 100), "595 x 842"}};
  int n = 0;
  for (const auto& c : cases) {
    Picture picture(c.picture);
    picture.show();
    CScreenCapture capture;
    capture.setForm(&picture);
    capture.CaptureType = 2;
    capture.PrintOrientation = c.orientation;
    capture.Capture();
    // Each case gets a file of its own, p0.pdf to p3.pdf, so no result can be read from an earlier
    // case.
    const QString pdf = dir.file(QString("p%1.pdf").arg(n++));
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    capture.PrintPicture(&printer);
    // The list has a single entry, so this also checks that just one page came out.
    EXPECT_EQ(mediaBoxes(pdf), QStringList({c.page})) << c.orientation;
  }
  // Cleared: the box of the routine instead of a page.
  CScreenCapture capture;
  capture.Clear();
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.file("none.pdf"));
  capture.PrintPicture(&printer);
  // The missing picture is noticed before printing starts, so not even an empty file is left.
  EXPECT_FALSE(QFile::exists(dir.file("none.pdf")));
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_EQ(dialogs.messages()[0].title, "PrintPicture");
  EXPECT_EQ(dialogs.messages()[0].text, "Error: 481. Invalid picture");
}

TEST(ScreenCapture, PreviewPrintDoneAndCancel) {
  tq::ui::ScriptedDialogs dialogs;
  tq::test::ScratchDir dir;
  Picture screen(QSize(320, 200));
  screen.show();
  CScreenCapture capture;
  capture.setScreenStandIn(&screen);
  {
    // The preview does not print by itself: its Print button runs the function passed in here.
    tq::reports::frmPrintPreviewForm preview(&capture, [&] { tq::reports::PrintScreenCapture(&capture); });
    EXPECT_EQ(preview.windowTitle(), "Print Preview");
    EXPECT_EQ(preview.size(), QSize(630, 621));
    EXPECT_EQ(preview.imgPreview->geometry(), QRect(12, 20, 589, 537));
    EXPECT_EQ(preview.cmdPrint->text(), "&Print");
    EXPECT_EQ(preview.cmdDone->text(), "&Done");
    // The test has not called Capture, so a filled preview shows that opening the form took the
    // picture.
    EXPECT_FALSE(preview.imgPreview->pixmap().isNull());
    const QString pdf = dir.file("screen.pdf");
    // Queued before the click, because the print dialog is answered while the click is being
    // handled.
    dialogs.queuePrinterPdf(pdf);
    preview.show();
    preview.cmdPrint->click();
    EXPECT_FALSE(preview.isVisible());
    // The 320 x 200 picture is wider than high, yet the page is upright: with no orientation set
    // by the test, the page is not turned to suit the picture.
    EXPECT_EQ(mediaBoxes(pdf), QStringList({"595 x 842"}));
  }
  {
    // The function passed in fails the test if it runs, so Done has to close the form without
    // calling it.
    tq::reports::frmPrintPreviewForm preview(&capture, [] { ADD_FAILURE() << "Done prints nothing"; });
    preview.show();
    preview.cmdDone->click();
    EXPECT_FALSE(preview.isVisible());
  }
  // A cancelled print dialog prints nothing.
  dialogs.queuePrinterCancel();
  tq::reports::PrintScreenCapture(&capture);
  // Cancelling is not an error and brings up no message box.
  EXPECT_TRUE(dialogs.messages().isEmpty());
}

/*
 * Takes a picture of the screen or of one of the program's windows, keeps it in a CScreenCapture
 * and prints it scaled to the page. Capture fills the picture and PrintPicture paints it, so a
 * capture must come first. The preview dialog captures while it is being built and shows the
 * result; its print button closes it and then runs the callback it was given. PrintScreenCapture
 * asks for the printer, captures anew and prints.
 */
#include "matcher/reports/ScreenCapture.h"

#include <QApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QEventLoop>
#include <QTimer>

#include "platform/ui/DialogRoom.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Status.h"
#include "platform/ui/Units.h"

namespace tq::reports {
namespace {
constexpr int kInvalidPicture = 481;
constexpr int kSettleMs = 100;

std::function<void()>& settledHook() {
  static std::function<void()> hook;
  return hook;
}

QRect twips(int left, int top, int width, int height) {
  return QRect(ui::twipsToPixels(left), ui::twipsToPixels(top), ui::twipsToPixels(width), ui::twipsToPixels(height));
}
}  // namespace

void ShowCaptureError(int number, const QString& description, const QString& routine) {
  ui::MsgBox(QStringLiteral("Error: ") + QString::number(number) + QStringLiteral(". ") + description, ui::Buttons::OK,
             ui::Icon::None, routine);
}

void CScreenCapture::setForm(QWidget* form) {
  if (form != nullptr) form_ = form;
}

void LetTheScreenSettle() {
  // A menu or dialog that has just closed may still be on the screen: the windows under it are
  // drawn again only once the window system has told them, and a picture taken before that shows
  // the closed window. Every window that is still open is drawn anew, the window system is asked
  // to catch up with the program twice, and it gets a moment for what others draw (the window
  // manager's frames, a compositor's next picture).
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  QGuiApplication::sync();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) w->repaint();
  QGuiApplication::sync();
  // A local event loop, ended by the timer after 100 ms, keeps painting going during the wait;
  // user input is held back so that no click can start something in between.
  QEventLoop settle;
  QTimer::singleShot(kSettleMs, &settle, &QEventLoop::quit);
  settle.exec(QEventLoop::ExcludeUserInputEvents);
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  if (settledHook()) settledHook()();
}

void setScreenSettledHook(std::function<void()> hook) { settledHook() = std::move(hook); }

QImage CScreenCapture::CaptureScreen() {
  LetTheScreenSettle();
  // These platforms give no picture of the desktop (an empty one at best).
  const QString platform = QGuiApplication::platformName();
  const bool noDesktop = platform == QLatin1String("offscreen") || platform == QLatin1String("minimal") ||
                         platform.startsWith(QLatin1String("wayland"));
  if (QScreen* screen = noDesktop ? nullptr : QGuiApplication::primaryScreen()) {
    const QImage shot = screen->grabWindow(0).toImage();
    if (!shot.isNull()) return shot;
  }
  if (standIn_) return standIn_->window()->grab().toImage();
  return {};
}

void CScreenCapture::Capture() {
  QImage shot;
  QString routine;
  switch (CaptureType) {
    case 0:
      routine = QStringLiteral("CaptureScreen");
      shot = CaptureScreen();
      break;
    case 1:
    case 2:
      // With no form, or one that has been destroyed, the earlier picture stays and no error is
      // shown.
      if (!form_) return;
      routine = CaptureType == 1 ? QStringLiteral("CaptureForm") : QStringLiteral("CaptureClient");
      // Type 1 takes the top-level window that holds the form, type 2 the form widget alone.
      // grab() has the widget paint itself, so the screen need not settle first.
      shot = (CaptureType == 1 ? form_->window() : form_.data())->grab().toImage();
      break;
    case 3: {
      routine = QStringLiteral("CaptureActiveWindow");
      LetTheScreenSettle();
      QWidget* active = QApplication::activeWindow();
      if (active != nullptr) shot = active->grab().toImage();
      break;
    }
    default:
      return;
  }
  if (shot.isNull()) {
    ShowCaptureError(kInvalidPicture, QStringLiteral("Invalid picture"), routine);
    // The old picture is dropped, so that a failed capture is not followed by a printout of an
    // earlier one.
    picture_ = QImage();
    return;
  }
  picture_ = shot;
}

void CScreenCapture::Clear() { picture_ = QImage(); }

int CScreenCapture::GetBestFit(const QSize& picture) { return picture.height() >= picture.width() ? 1 : 2; }

// Keeps the picture's proportions. On a page of 700 by 1000, a picture of 1600 by 900 is wider in
// proportion (1.78 against 0.7) and becomes 700 by 393.75; one of 600 by 1200 (0.5) becomes 500 by
// 1000. Small pictures are enlarged too, and an empty picture or page gives an invalid size.
QSizeF CScreenCapture::FitOnPage(const QSizeF& picture, const QSizeF& page) {
  if (picture.isEmpty() || page.isEmpty()) return {};
  const double pictureRatio = picture.width() / picture.height();
  const double pageRatio = page.width() / page.height();
  if (pictureRatio >= pageRatio) return QSizeF(page.width(), page.width() / pictureRatio);
  return QSizeF(page.height() * pictureRatio, page.height());
}

void CScreenCapture::PrintPicture(QPrinter* printer) {
  if (picture_.isNull()) {
    ShowCaptureError(kInvalidPicture, QStringLiteral("Invalid picture"), QStringLiteral("PrintPicture"));
    return;
  }
  if (printer == nullptr) return;
  // Turns the setting 0, 1 or 2 into 1 portrait or 2 landscape; another value gives 0 and leaves
  // the printer's own orientation. A 1920 by 1080 picture under setting 2 prints landscape. This
  // comes before the page is measured, so that the fit uses the turned page.
  const int orientation = PrintOrientation == 0 ? 1 : PrintOrientation == 1 ? 2 : PrintOrientation == 2 ? GetBestFit(picture_.size()) : 0;
  if (orientation != 0)
    printer->setPageOrientation(orientation == 1 ? QPageLayout::Portrait : QPageLayout::Landscape);
  QPainter painter;
  if (!painter.begin(printer)) {
    ShowCaptureError(482, QStringLiteral("Printer error"), QStringLiteral("PrintPicture"));
    return;
  }
  const QRect page = printer->pageLayout().paintRectPixels(printer->resolution());
  const QSizeF size = FitOnPage(QSizeF(picture_.size()), QSizeF(page.size()));
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRectF(QPointF(0, 0), size), picture_);
  painter.end();
}

frmPrintPreviewForm::frmPrintPreviewForm(CScreenCapture* capture, std::function<void()> printScreen, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), printScreen_(std::move(printScreen)) {
  setObjectName(QStringLiteral("frmPrintPreviewForm"));
  setWindowTitle(QStringLiteral("Print Preview"));
  frame_ = new QGroupBox(QStringLiteral("Print Preview"), this);
  imgPreview = new QLabel(frame_);
  imgPreview->setObjectName(QStringLiteral("imgPreview"));
  imgPreview->setFrameShape(QFrame::Box);
  imgPreview->setScaledContents(true);
  QFont bold(QStringLiteral("MS Sans Serif"));
  bold.setPointSizeF(9.75);
  bold.setBold(true);
  cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
  cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
  cmdPrint->setGeometry(twips(5760, 8790, 1515, 435));
  cmdPrint->setFont(bold);
  cmdDone = new QPushButton(QStringLiteral("&Done"), this);
  cmdDone->setObjectName(QStringLiteral("cmdDone"));
  cmdDone->setGeometry(twips(7440, 8760, 1515, 435));
  cmdDone->setFont(bold);
  // Its design size where the screen holds it beside the main window's bars, else as much as that
  // room holds: the picture shrinks, the buttons stay in sight. The user may make it larger or smaller.
  setMinimumSize(ui::twipsToPixels(4200), ui::twipsToPixels(3000));
  ui::sizeForRoom(this, QSize(ui::twipsToPixels(9450), ui::twipsToPixels(9315)));
  // A hidden dialog gets no resize event until it is shown, so the widgets are placed once by
  // hand.
  layOut();

  {
    ui::BusyPointer hourglass;
    // Taken while this dialog is still hidden, so it does not appear in its own preview. The
    // capture object must not be null and is not kept after the constructor.
    capture->Capture();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    imgPreview->setPixmap(QPixmap::fromImage(capture->PictureData()));
  }
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

  connect(cmdDone, &QPushButton::clicked, this, &QDialog::accept);
  connect(cmdPrint, &QPushButton::clicked, this, [this] {
    accept();
    hide();
    // The printout is of the screen without this window.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (printScreen_) printScreen_();
  });
}

void frmPrintPreviewForm::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  layOut();
}

void frmPrintPreviewForm::layOut() {
  const int W = width(), H = height();
  frame_->setGeometry(ui::twipsToPixels(120), ui::twipsToPixels(120), W - ui::twipsToPixels(255), H - ui::twipsToPixels(780));
  imgPreview->setGeometry(ui::twipsToPixels(180), ui::twipsToPixels(300), frame_->width() - ui::twipsToPixels(360),
                          frame_->height() - ui::twipsToPixels(480));
  // In twips at the design size of 9450 by 9315: 9450 - 3690 = 5760 and 9315 - 525 = 8790, the
  // place cmdPrint was given when it was made.
  cmdPrint->move(W - ui::twipsToPixels(3690), H - ui::twipsToPixels(525));
  cmdDone->move(W - ui::twipsToPixels(2010), H - ui::twipsToPixels(555));
}

void PrintScreenCapture(CScreenCapture* capture) {
  if (capture == nullptr) return;
  std::unique_ptr<QPrinter> printer = ui::ChoosePrinter(QStringLiteral("Print Screen"));
  if (!printer) return;
  // The picture is taken after the print dialog has been answered: a cancelled dialog leaves the
  // earlier picture alone, and a capture of the screen can wait for the dialog to vanish.
  capture->Capture();
  capture->PrintPicture(printer.get());
}

}  // namespace tq::reports

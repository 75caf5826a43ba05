#pragma once
// Pictures of the screen or of a window, printed scaled to the printable area of a printer; the
// print preview of the main window shows one before it is printed.
#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QSizeF>
#include <functional>

class QPrinter;
class QGroupBox;
class QLabel;
class QPushButton;

namespace tq::reports {

class CScreenCapture {
 public:
  // 0 the whole screen, 1 the form with its frame, 2 the form's client area, 3 the active window.
  qint32 CaptureType = 0;
  // 0 portrait, 1 landscape, 2 the better fitting of the two.
  qint32 PrintOrientation = 0;

  QWidget* Form() const { return form_; }
  void setForm(QWidget* form);  // an empty form is ignored
  const QImage& PictureData() const { return picture_; }

  void Capture();
  void Clear();
  // Prints the picture on the printer and ends the document; a failure is shown, not raised.
  void PrintPicture(QPrinter* printer);

  // The window whose picture stands in for the screen where the platform gives none (offscreen,
  // Wayland).
  void setScreenStandIn(QWidget* window) { standIn_ = window; }

  // The size the picture is painted at on a printable area of that size: the full width when the
  // picture is at least as wide in proportion as the page, else the full height.
  static QSizeF FitOnPage(const QSizeF& picture, const QSizeF& page);
  // 1 portrait when the picture is at least as high as wide, 2 landscape otherwise.
  static int GetBestFit(const QSize& picture);

 private:
  QImage CaptureScreen();
  QPointer<QWidget> form_;
  QPointer<QWidget> standIn_;
  QImage picture_;
};

// Waits until menus and dialogs that have just closed are gone from the screen and every open
// window of the program is drawn again; a capture of the screen runs it first.
void LetTheScreenSettle();
// Tests see the moment the screen has settled, just before the picture is taken.
void setScreenSettledHook(std::function<void()> hook);

// "Error: " + number + ". " + description, titled by the routine.
void ShowCaptureError(int number, const QString& description, const QString& routine);

// The print-preview window: a fresh capture shown stretched, "&Print" and "&Done".
class frmPrintPreviewForm : public QDialog {
  Q_OBJECT
 public:
  frmPrintPreviewForm(CScreenCapture* capture, std::function<void()> printScreen, QWidget* parent = nullptr);
  QLabel* imgPreview = nullptr;
  QPushButton* cmdPrint = nullptr;
  QPushButton* cmdDone = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The frame and its picture keep their margins, the buttons their distance from the bottom
  // right corner, as at the design size.
  void layOut();

  std::function<void()> printScreen_;
  QGroupBox* frame_ = nullptr;
};

// A new capture of the screen printed on the printer chosen in the print dialog; nothing when
// the dialog is cancelled.
void PrintScreenCapture(CScreenCapture* capture);

}  // namespace tq::reports

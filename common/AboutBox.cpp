/*
 * Builds and lays out two windows that share a logo picture, a description box, a separator and a
 * disclaimer: a box that serves as start-up splash or modal dialog, and an exit splash with an
 * optional progress bar. The constructors create widgets at starting positions; Display then fills
 * in the host's texts, and fitToTexts measures those texts and places the widgets again before the
 * window is shown. The layout code finds some widgets by object name, so these strings must match
 * between the helpers and both fitToTexts methods. A splash refuses to close unless the program
 * itself is unloading it.
 */
#include "common/AboutBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "platform/ui/FormRegistry.h"
#include "platform/ui/Units.h"

namespace tq {
namespace {

using ui::px;

const char* kDisclaimer =
    "Warning: this computer program is protected by copyright law and international treaties. "
    "Unauthorized reproduction or distribution of this program, or any portion of it, may result "
    "in severe civil and criminal penalties, and will be prosecuted to the maximum extent possible under the law.";

QPixmap logoPixmap(const QString& productName) {
  QPixmap pm(px(1800), px(1500));
  pm.fill(Qt::white);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QFont f = p.font();
  f.setBold(true);
  f.setPointSize(26);
  p.setFont(f);
  p.setPen(QColor(0x1f, 0x4e, 0x79));
  // The mark is centred in a rectangle 300 twips shorter than the picture, so it sits around 600
  // of 1500 and leaves the part from 900 down to the caption.
  p.drawText(pm.rect().adjusted(0, 0, 0, -px(300)), Qt::AlignCenter, QStringLiteral("TQ"));
  // The caption goes on lines of whole words inside the picture, the font made smaller until the
  // longest word fits: "Tessor Instance Module" is wider than the picture at the usual size.
  const QRect caption = pm.rect().adjusted(px(60), px(900), -px(60), -px(30));
  f.setBold(false);
  // f keeps the size at which the loop stops; if even 5 points is too large, the caption is drawn
  // at 5. Measuring must use the same flags as drawing, or the fit found here would not hold.
  for (int size = 9; size >= 5; --size) {
    f.setPointSize(size);
    const QFontMetrics fm(f);
    const QRect need = fm.boundingRect(caption, Qt::AlignCenter | Qt::TextWordWrap, productName);
    if (need.width() <= caption.width() && need.height() <= caption.height()) break;
  }
  p.setFont(f);
  p.setPen(QColor(0x80, 0x60, 0x30));
  p.drawText(caption, Qt::AlignCenter | Qt::TextWordWrap, productName);
  return pm;
}

// Window of fixed size, no minimise or maximise box, off the task bar, centred on the screen.
void setUpFixedWindow(QDialog* d, double widthTw, double heightTw) {
  // CustomizeWindowHint drops the default title bar buttons, so just the hints listed apply.
  // Setting flags hides a window that is already shown, so this belongs before show().
  d->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  d->setFixedSize(px(widthTw), px(heightTw));
  if (const QScreen* s = QGuiApplication::primaryScreen()) {
    const QRect r = s->availableGeometry();
    d->move(r.center() - QPoint(d->width() / 2, d->height() / 2));
  }
}

QLabel* makePicture(QWidget* parent, const QString& productName) {
  auto* pic = new QLabel(parent);
  pic->setObjectName("Picture1");
  pic->setAutoFillBackground(true);
  QPalette pal = pic->palette();
  pal.setColor(QPalette::Window, Qt::white);
  pic->setPalette(pal);
  const QPixmap pm = logoPixmap(productName);
  pic->setPixmap(pm);
  pic->setGeometry(0, 0, pm.width(), pm.height());
  return pic;
}

// The thickness and the offset are plain pixels, not passed through px(). Both fitToTexts methods
// look the lines up by these names and must keep the white one a pixel below the grey.
void makeSeparator(QWidget* parent, int top, int width) {
  // Two lines, grey over white, one twip apart: a sunken separator.
  auto* grey = new QFrame(parent);
  grey->setObjectName("Line1");
  grey->setGeometry(px(60), top, width - px(120), 1);
  grey->setStyleSheet("background: #808080");
  auto* white = new QFrame(parent);
  white->setObjectName("Line2");
  white->setGeometry(px(60), top + 1, width - px(120), 1);
  white->setStyleSheet("background: #ffffff");
}

// The picture, the framed description box and the separator both boxes show; returns the box.
QLabel* makeHeader(QWidget* w, const QString& productName) {
  QLabel* pic = makePicture(w, productName);
  auto* description = new QLabel(w);
  description->setObjectName("DescriptionLabel");
  description->setFrameShape(QFrame::Box);
  description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  description->setGeometry(pic->width() + px(120), px(60), w->width() - pic->width() - px(180), px(1400));
  makeSeparator(w, px(1560), w->width());
  return description;
}

// The disclaimer in small print at the given place.
void makeDisclaimer(QWidget* w, int left, int top, int width, int height) {
  auto* disclaimer = new QLabel(QString::fromLatin1(kDisclaimer), w);
  disclaimer->setObjectName("lblDisclaimer");
  // Word wrap also makes heightForWidth() usable, which fitToTexts relies on to find the label's
  // height.
  disclaimer->setWordWrap(true);
  QFont small = disclaimer->font();
  small.setPointSizeF(small.pointSizeF() * 0.8);
  disclaimer->setFont(small);
  disclaimer->setGeometry(left, top, width, height);
}

}  // namespace

QPixmap AboutLogo(const QString& productName) { return logoPixmap(productName); }

QString AboutDescriptionText(const QString& productName, const QString& productVersion, int year) {
  // A clock set to 1980 gives 2003 in the notice; 2024 stays 2024.
  const int noticeYear = year < 2003 ? 2003 : year;
  return QStringList{QString(),
                     "   " + productName + " " + productVersion,
                     "   " + kMakerName,
                     QString(),
                     "   Copyright (c) " + kMakerName + " " + QString::number(noticeYear)}
      .join('\n');
}

AboutBox::AboutBox(AboutHost& host, QWidget* parent) : QDialog(parent), host_(host) {
  setObjectName("frmAbout");
  // Qt deletes the box when it closes, so it must be created with new and not used by the caller
  // after that.
  setAttribute(Qt::WA_DeleteOnClose);
  setUpFixedWindow(this, 6780, 2670);
  description_ = makeHeader(this, host_.productName());
  // makeHeader returns just the description box, so the picture's width is recovered by taking off
  // the gap that was added there.
  const int pictureWidth = description_->x() - px(120);
  makeDisclaimer(this, px(120), px(1640), px(4900), px(900));
  mdac_ = new QLabel(this);
  mdac_->setObjectName("Label_MDAC_Version");
  mdac_->setAlignment(Qt::AlignCenter);
  mdac_->setGeometry(px(120), px(1150), pictureWidth, px(400));
  mdac_->hide();
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName("cmdOK");
  ok_->setDefault(true);
  ok_->setGeometry(width() - px(1400), px(1900), px(1200), px(375));
  connect(ok_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  // sysInfo_ stays null when the host offers no such button, so other methods test it before use.
  // It gets its position in fitToTexts.
  if (host_.offersSystemInfo()) {
    sysInfo_ = new QPushButton(QStringLiteral("&System Info..."), this);
    sysInfo_->setObjectName("cmdSysInfo");
    // Without this, the button would become the default on taking focus, and Enter would press it
    // instead of OK.
    sysInfo_->setAutoDefault(false);
    connect(sysInfo_, &QPushButton::clicked, this, [this] { host_.systemInfoClicked(); });
  }
  ui::RegisterForm(this);
}

// Texts and visibility are set before fitToTexts() in both branches, because the layout measures
// the labels and leaves room for the version line and the system info button according to whether
// they are hidden.
void AboutBox::Display(int openStyle) {
  setWindowTitle("About " + host_.appCaption());
  const QString own = host_.descriptionText();
  description_->setText(own.isEmpty()
                            ? AboutDescriptionText(host_.productName(), host_.productVersion(), QDate::currentDate().year())
                            : own);
  if (openStyle == 1) {
    mdac_->hide();
    ok_->setVisible(!host_.splashHidesButtons());
    ok_->setEnabled(false);
    if (sysInfo_) {
      sysInfo_->setVisible(false);
      sysInfo_->setEnabled(false);
    }
    fitToTexts();
    show();
    // Lets the splash be painted now, since the caller goes on working without first returning to
    // an event loop.
    QCoreApplication::processEvents();
    return;
  }
  const QString version = host_.dataEngineVersion();
  if (!version.isEmpty()) {
    mdac_->setText("MDAC Version #\r\n" + version);
    mdac_->show();
  } else {
    mdac_->hide();
  }
  // The splash branch may have hidden or disabled the buttons, so the modal branch sets both
  // states again.
  ok_->setVisible(true);
  ok_->setEnabled(true);
  if (sysInfo_) {
    sysInfo_->setVisible(true);
    sysInfo_->setEnabled(true);
  }
  fitToTexts();
  // With WA_DeleteOnClose set, exec() deletes the box before it returns, so no member may be
  // touched after this line.
  exec();
}

void AboutBox::fitToTexts() {
  // The twips of the layout are least sizes: the box grows where its texts need more room in the
  // screen's fonts, and the version line keeps below the picture.
  QLabel* pic = findChild<QLabel*>("Picture1");
  QLabel* disclaimer = findChild<QLabel*>("lblDisclaimer");
  const int picW = pic ? pic->width() : 0, picH = pic ? pic->height() : 0;
  // A version line wider than the picture keeps the description box to its right.
  int descLeft = picW + px(120);
  // isHidden() tells whether the label itself was hidden. isVisible() would be false here for a
  // box that is not yet shown, even with a version line to place.
  if (!mdac_->isHidden()) {
    const QSize h = mdac_->sizeHint();
    mdac_->setGeometry(px(60), picH + px(60), std::max(picW, h.width()), h.height());
    descLeft = std::max(descLeft, mdac_->geometry().right() + 1 + px(60));
  }
  const QSize descHint = description_->sizeHint();
  const int descW = std::max(px(6780) - picW - px(180), descHint.width());
  const int descH = std::max(px(1400), descHint.height());
  description_->setGeometry(descLeft, px(60), descW, descH);
  int sepTop = std::max(px(1560), description_->geometry().bottom() + px(60));
  if (!mdac_->isHidden()) sepTop = std::max(sepTop, mdac_->geometry().bottom() + px(60));
  const int boxW = std::max(px(6780), description_->geometry().right() + px(60));
  for (const char* name : {"Line1", "Line2"})
    if (auto* line = findChild<QFrame*>(name))
      line->setGeometry(px(60), sepTop + (QByteArray(name) == "Line2" ? 1 : 0), boxW - px(120), 1);
  const QSize okHint = ok_->sizeHint();
  const int okW = std::max(px(1200), okHint.width()), okH = std::max(px(375), okHint.height());
  ok_->setGeometry(boxW - px(200) - okW, sepTop + px(340), okW, okH);
  int bottom = ok_->geometry().bottom();
  if (sysInfo_) {
    const QSize h = sysInfo_->sizeHint();
    const int w = std::max(okW, h.width() + px(90));
    sysInfo_->setGeometry(boxW - px(200) - w, bottom + px(100), w, std::max(okH, h.height()));
    // A hidden button is still placed, but adds nothing to the height of the window.
    if (!sysInfo_->isHidden()) bottom = sysInfo_->geometry().bottom();
  }
  if (disclaimer) {
    // The disclaimer starts at 120 and must end 120 short of the leftmost button. With OK at 5380
    // the limit is 5140, so 4900 holds; a button starting at 4880 cuts the width to 4640.
    const int w = std::min(px(4900), std::min(ok_->x(), sysInfo_ ? sysInfo_->x() : ok_->x()) - px(240));
    disclaimer->setGeometry(px(120), sepTop + px(80), w, disclaimer->heightForWidth(w));
    bottom = std::max(bottom, disclaimer->geometry().bottom());
  }
  setFixedSize(boxW, std::max(px(2670), bottom + px(120)));
}

// Esc arrives here. The base reject() is not called, so on the splash nothing happens, and on the
// modal box Esc does the same as OK.
void AboutBox::reject() {
  if (ok_->isEnabled()) cmdOK_Click();
}

// The disabled OK button is the only mark of a splash; code that enables it also makes the window
// closable.
void AboutBox::closeEvent(QCloseEvent* event) {
  // The splash goes only when the start-up unloads it.
  if (!ok_->isEnabled() && !ui::IsUnloadingByProgram()) event->ignore();
  else event->accept();
}

void ExitSplash::closeEvent(QCloseEvent* event) {
  if (!ui::IsUnloadingByProgram()) event->ignore();
  else event->accept();
}

// host_ is read after the unload, so the box must still exist when ui::UnloadForm returns.
void AboutBox::cmdOK_Click() {
  // Esc and Enter both reach OK only while it is enabled (the splash cannot be closed).
  ui::UnloadForm(this);
  host_.aboutBoxClosed();
}

ExitSplash::ExitSplash(AboutHost& host, QWidget* parent) : QDialog(parent), host_(host) {
  setObjectName("frmExit");
  setAttribute(Qt::WA_DeleteOnClose);
  setUpFixedWindow(this, 6795, 2955);
  description_ = makeHeader(this, host_.productName());
  thanks_ = new QLabel(this);
  thanks_->setObjectName("lblThankyou");
  QFont bold = thanks_->font();
  bold.setBold(true);
  bold.setPointSize(12);
  thanks_->setFont(bold);
  thanks_->setAlignment(Qt::AlignCenter);
  thanks_->setGeometry(px(120), px(1650), width() - px(240), px(400));
  makeDisclaimer(this, px(120), px(2100), width() - px(240), px(800));
  setCursor(Qt::WaitCursor);
  ui::RegisterForm(this);
}

// The open style is ignored: this window is shown without blocking in every case.
void ExitSplash::Display(int) {
  setWindowTitle("Exiting " + host_.appCaption());
  thanks_->setText("Thank you for using " + host_.productName() + ".");
  description_->setText(AboutDescriptionText(host_.productName(), host_.productVersion(), QDate::currentDate().year()));
  fitToTexts();
  show();
  QCoreApplication::processEvents();
}

// Call after Display: the progress widgets are created on first use, and the layout step below
// depends on the splash being visible by then.
void ExitSplash::ShowProgress(const QString& text, int done, int total) {
  if (!progressText_) {
    progressText_ = new QLabel(this);
    progressText_->setObjectName("lblProgress");
    progressBar_ = new QProgressBar(this);
    progressBar_->setObjectName("barProgress");
    progressBar_->setTextVisible(true);
  }
  progressText_->setText(text);
  // A range of 0 to 0 would turn the bar into a busy indicator, so the upper end is at least 1.
  // The value is clamped because QProgressBar ignores one outside its range: 12 of 10 shows as 10.
  progressBar_->setRange(0, std::max(total, 1));
  progressBar_->setValue(std::clamp(done, 0, std::max(total, 1)));
  // Children added to a visible window start hidden, so the first call enters here and makes room
  // for them; later calls keep that layout.
  if (progressText_->isHidden()) {
    progressText_->show();
    progressBar_->show();
    fitToTexts();
  }
  repaint();
  // User input stays queued, so no click or key press is handled in the middle of the exit step.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ExitSplash::fitToTexts() {
  // As the About box: the twips are least sizes, the splash grows where its texts need more.
  QLabel* pic = findChild<QLabel*>("Picture1");
  QLabel* disclaimer = findChild<QLabel*>("lblDisclaimer");
  const int picW = pic ? pic->width() : 0;
  const QSize descHint = description_->sizeHint();
  const int descW = std::max(px(6795) - picW - px(180), descHint.width());
  const int descH = std::max(px(1400), descHint.height());
  description_->setGeometry(picW + px(120), px(60), descW, descH);
  const int sepTop = std::max(px(1560), description_->geometry().bottom() + px(60));
  const int boxW = std::max(px(6795), description_->geometry().right() + px(60));
  for (const char* name : {"Line1", "Line2"})
    if (auto* line = findChild<QFrame*>(name))
      line->setGeometry(px(60), sepTop + (QByteArray(name) == "Line2" ? 1 : 0), boxW - px(120), 1);
  const int thanksTop = sepTop + px(90);
  thanks_->setGeometry(px(120), thanksTop, boxW - px(240), std::max(px(400), thanks_->sizeHint().height()));
  int bottom = thanks_->geometry().bottom();
  if (disclaimer) {
    const int w = boxW - px(240);
    // Normally both terms give 2100: 1650 + 450, and 2050 + 50. If the thanks line needs 600
    // instead of 400, the second gives 2300 and keeps the disclaimer clear of it.
    const int top = std::max(thanksTop + px(450), bottom + px(50));
    disclaimer->setGeometry(px(120), top, w, std::max(px(800), disclaimer->heightForWidth(w)));
    bottom = disclaimer->geometry().bottom();
  }
  // The progress widgets are null until ShowProgress creates them; from then on they extend the
  // window below the disclaimer.
  if (progressText_) {
    const int w = boxW - px(240);
    progressText_->setGeometry(px(120), bottom + px(90), w, progressText_->sizeHint().height());
    progressBar_->setGeometry(px(120), progressText_->geometry().bottom() + px(45), w, progressBar_->sizeHint().height());
    bottom = progressBar_->geometry().bottom();
  }
  setFixedSize(boxW, std::max(px(2955), bottom + px(60)));
}

}  // namespace tq

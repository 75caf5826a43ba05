/*
 * Converts twips and blue-green-red colour values to what Qt takes, and back. Every length
 * conversion gets its scale from logicalDpi, so the screen a widget is on decides the result. The
 * fit functions measure in pixels but answer in twips, ready to be passed to placeTw.
 */
#include "platform/ui/Units.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace tq::ui {

int logicalDpi(const QWidget* widget) {
  const QScreen* screen = widget ? widget->screen() : nullptr;
  if (!screen && qobject_cast<QGuiApplication*>(QCoreApplication::instance())) screen = QGuiApplication::primaryScreen();
  const int dpi = screen ? qRound(screen->logicalDotsPerInch()) : 96;
  return dpi > 0 ? dpi : 96;
}

double twipsPerPixel(const QWidget* widget) { return 1440.0 / logicalDpi(widget); }

// At 96 dpi a pixel is 15 twips: 100 twips make 6.67, so 7 pixels, and 7 pixels go back to 105
// twips.
int twipsToPixels(double twips, const QWidget* widget) {
  return static_cast<int>(std::lround(twips / twipsPerPixel(widget)));
}

int pixelsToTwips(int pixels, const QWidget* widget) {
  return static_cast<int>(std::lround(pixels * twipsPerPixel(widget)));
}

bool placeTw(QWidget* widget, double left, double top, double width, double height) {
  if (!widget || width < 0 || height < 0) return false;
  // Position and size are rounded apart: at 96 dpi left 100 and width 100 end at 7 + 7 = 14, while
  // a neighbour at 200 starts at 13.
  widget->setGeometry(twipsToPixels(left, widget), twipsToPixels(top, widget), twipsToPixels(width, widget),
                      twipsToPixels(height, widget));
  return true;
}

QColor colorFromBgr(quint32 bgr) {
  // 0x0000FF gives pure red and 0xFF0000 pure blue; the top byte is dropped.
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF));
}

quint32 bgrFromColor(const QColor& color) {
  return static_cast<quint32>(color.red()) | (static_cast<quint32>(color.green()) << 8) |
         (static_cast<quint32>(color.blue()) << 16);
}

namespace {

// Some styles hint a push button narrower than its caption with the button's margins and frame.
int neededWidth(const QWidget* widget) {
  int w = widget->sizeHint().width();
  if (const auto* b = qobject_cast<const QPushButton*>(widget); b && !b->text().isEmpty()) {
    const QStyle* st = b->style();
    // Drops the mnemonic marks but keeps one of a doubled pair: "Save && E&xit" is measured as
    // "Save & Exit".
    int text = b->fontMetrics().horizontalAdvance(QString(b->text()).remove(QRegularExpression("&(?!&)"))) +
               2 * (st->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) + st->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b));
    if (!b->icon().isNull()) text += b->iconSize().width() + 4;
    w = std::max(w, text);
  }
  return w;
}

}  // namespace

double fitWidthTw(const QWidget* widget, double leastTwips) {
  if (!widget) return leastTwips;
  return std::max(leastTwips, static_cast<double>(pixelsToTwips(neededWidth(widget), widget)));
}

double fitHeightTw(const QWidget* widget, double leastTwips) {
  if (!widget) return leastTwips;
  return std::max(leastTwips, static_cast<double>(pixelsToTwips(widget->sizeHint().height(), widget)));
}

}  // namespace tq::ui

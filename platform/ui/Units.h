#pragma once
// Screen units of the original: twips (1/1440 inch) and colours written as &H00BBGGRR.
#include <QColor>
#include <QtGlobal>

class QWidget;

namespace tq::ui {

// Logical dots per inch of the screen a widget is on (of the primary screen without one);
// 96 when there is no screen at all.
int logicalDpi(const QWidget* widget = nullptr);

// Twips per pixel: 1440 / logical dpi (15 at 96 dpi).
double twipsPerPixel(const QWidget* widget = nullptr);
// Whole pixels for a length in twips (rounded to the nearest pixel), and back.
int twipsToPixels(double twips, const QWidget* widget = nullptr);
int pixelsToTwips(int pixels, const QWidget* widget = nullptr);
// The short forms layouts written in twips use: px(twips) is twipsToPixels; tw(pixels) gives the
// twips of a pixel length exactly, not rounded, for sums and comparisons in twips.
inline int px(double twips, const QWidget* widget = nullptr) { return twipsToPixels(twips, widget); }
inline double tw(int pixels, const QWidget* widget = nullptr) { return pixels * twipsPerPixel(widget); }
// Places a widget in its parent, in twips. The platform refuses a negative width or height, so
// such a placement is skipped whole (the widget keeps its place and size) and false is returned.
bool placeTw(QWidget* widget, double left, double top, double width, double height);

// A width or height in twips, or what the widget needs for its text in its font when that is more:
// the twips of a layout were chosen for another platform's fonts and are least sizes here.
double fitWidthTw(const QWidget* widget, double leastTwips);
double fitHeightTw(const QWidget* widget, double leastTwips);

// A colour value of the original (&H00BBGGRR: red in the low byte) as a QColor, and back.
QColor colorFromBgr(quint32 bgr);
quint32 bgrFromColor(const QColor& color);

}  // namespace tq::ui

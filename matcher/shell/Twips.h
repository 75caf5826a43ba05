#pragma once
// Positions and sizes of the windows are given in twips (1/1440 inch).
#include <QRect>

class QWidget;

namespace tq::matcher {

// Twips per pixel of the screen (15 at 96 dpi).
double TwipsPerPixel();
// Whole pixels for a length in twips, rounded.
int Px(double twips);
// Twips for a length in pixels.
double Tw(int pixels);

}  // namespace tq::matcher

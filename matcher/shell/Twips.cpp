/*
 * Converts window measures between twips and pixels: 30 pixels at 96 dpi are 450 twips.
 */
#include "matcher/shell/Twips.h"

#include <QWidget>
#include <cmath>

#include "platform/ui/Units.h"

namespace tq::matcher {

double TwipsPerPixel() { return ui::twipsPerPixel(); }

int Px(double twips) { return ui::twipsToPixels(twips); }

double Tw(int pixels) { return pixels * TwipsPerPixel(); }

}  // namespace tq::matcher

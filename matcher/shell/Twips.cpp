#include "matcher/shell/Twips.h"

#include <QWidget>
#include <cmath>

#include "platform/ui/Units.h"

namespace tq::matcher {

double TwipsPerPixel() { return ui::twipsPerPixel(); }

int Px(double twips) { return ui::twipsToPixels(twips); }

double Tw(int pixels) { return pixels * TwipsPerPixel(); }

int LimitPixels(double twips) {
  const long t = std::lrint(twips);
  const long per = std::max(1L, std::lrint(TwipsPerPixel()));
  return static_cast<int>(t / per);
}

}  // namespace tq::matcher

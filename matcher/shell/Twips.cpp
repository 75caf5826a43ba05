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

bool PlaceTw(QWidget* w, double left, double top, double width, double height) {
  if (!w || width < 0 || height < 0) return false;
  w->setGeometry(Px(left), Px(top), Px(width), Px(height));
  return true;
}

}  // namespace tq::matcher

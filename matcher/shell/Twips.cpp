#include "matcher/shell/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace tq::matcher {

double TwipsPerPixel() {
  const QScreen* s = QGuiApplication::primaryScreen();
  const double dpi = s ? s->logicalDotsPerInchX() : 96.0;
  return dpi > 0 ? 1440.0 / dpi : 15.0;
}

int Px(double twips) { return static_cast<int>(std::lround(twips / TwipsPerPixel())); }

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

#include "platform/ui/Placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace tq::ui {

QPoint placeInside(const QRect& frame, const QRect& workArea) {
  int x = frame.left(), y = frame.top();
  if (x + frame.width() > workArea.left() + workArea.width()) x = workArea.left() + workArea.width() - frame.width();
  if (y + frame.height() > workArea.top() + workArea.height()) y = workArea.top() + workArea.height() - frame.height();
  return {std::max(x, workArea.left()), std::max(y, workArea.top())};
}

QSize frameExtra(const QWidget* window) {
  if (window->isVisible()) {
    const QSize extra = window->frameGeometry().size() - window->geometry().size();
    if (extra.width() > 0 || extra.height() > 0) return extra;
  }
  const QStyle* style = window->style();
  const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window);
  return {2 * border, style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window) + 2 * border};
}

QRect workAreaOf(const QWidget* window) {
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

void keepOnScreen(QWidget* window) {
  const QRect work = workAreaOf(window);
  if (work.isEmpty()) return;
  const QRect frame(window->pos(), window->size() + frameExtra(window));
  const QPoint to = placeInside(frame, work);
  if (to != frame.topLeft()) window->move(to);
}

}  // namespace tq::ui

#include "platform/ui/Placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace tq::ui {

QList<QRect> tileCells(const QRect& area, int count, const QSize& least) {
  QList<QRect> cells;
  if (count <= 0 || area.isEmpty()) return cells;
  const int columns = std::clamp(least.width() > 0 ? area.width() / least.width() : count, 1, count);
  const int rows = (count + columns - 1) / columns;
  for (int r = 0; r < rows; ++r) {
    const int inRow = std::min(columns, count - r * columns);
    const int top = area.top() + area.height() * r / rows, bottom = area.top() + area.height() * (r + 1) / rows;
    for (int c = 0; c < inRow; ++c) {
      const int left = area.left() + area.width() * c / inRow, right = area.left() + area.width() * (c + 1) / inRow;
      cells.append(QRect(left, top, right - left, bottom - top));
    }
  }
  return cells;
}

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

void setOwner(QWidget* window, QWidget* owner) {
  if (!window || !owner) return;
  window->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                         Qt::WindowCloseButtonHint);
  window->winId();
  owner->winId();
  if (QWindow* handle = window->windowHandle()) handle->setTransientParent(owner->windowHandle());
}

void placeFrame(QWidget* window, const QRect& frame, QSize extra) {
  if (!extra.isValid()) extra = frameExtra(window);
  // A top-level window's position is that of its frame; its size is that of its client area.
  window->resize((frame.size() - extra).expandedTo(QSize(1, 1)));
  window->move(frame.topLeft());
}

void fitOnScreen(QWidget* window) {
  const QRect work = workAreaOf(window);
  if (work.isEmpty()) return;
  const QSize room = work.size() - frameExtra(window);
  const QSize fitted = window->size().boundedTo(room).expandedTo(window->minimumSize());
  if (fitted != window->size()) window->resize(fitted);
  keepOnScreen(window);
}

}  // namespace tq::ui

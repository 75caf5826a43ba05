#include "platform/ui/Placement.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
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

SideBySide arrangeSideBySide(const QSize& area, const QSize& leftLeast, const QSize& rightTopLeast,
                             const QSize& rightBottomLeast) {
  const bool below = rightBottomLeast.isValid();
  const int W = area.width(), H = area.height();
  const int rightLeast = std::max(rightTopLeast.width(), below ? rightBottomLeast.width() : 0);
  // The left window gives the right one what it needs beyond its half, as far as it can.
  const int leftWidth = std::max(leftLeast.width(), std::min(W / 2, W - rightLeast));
  const int rightWidth = std::max(rightLeast, W - leftWidth);
  SideBySide s;
  s.left = QRect(0, 0, leftWidth, std::max(H, leftLeast.height()));
  if (!below) {
    s.rightTop = QRect(leftWidth, 0, rightWidth, std::max(H, rightTopLeast.height()));
    return s;
  }
  const int topHeight = std::max(rightTopLeast.height(), std::min(H / 2, H - rightBottomLeast.height()));
  s.rightTop = QRect(leftWidth, 0, rightWidth, topHeight);
  s.rightBottom = QRect(leftWidth, topHeight, rightWidth, std::max(H - topHeight, rightBottomLeast.height()));
  return s;
}

QSize roomBesideScrollBars(const QSize& whole, const QRect& extent, int bar) {
  QSize room = whole;
  // One bar can make the other needed.
  for (int i = 0; i < 2; ++i)
    room = QSize(whole.width() - (extent.bottom() >= room.height() ? bar : 0),
                 whole.height() - (extent.right() >= room.width() ? bar : 0));
  return room;
}

QSize roomBesideOthers(const QMdiSubWindow* window, const QSize& whole, const QRect& place) {
  QMdiArea* area = window ? window->mdiArea() : nullptr;
  if (!area) return whole;
  QRect extent = place;
  for (QMdiSubWindow* s : area->subWindowList())
    if (s != window && s->isVisible() && !s->isMinimized() && !s->isMaximized()) extent |= s->geometry();
  return roomBesideScrollBars(whole, extent, area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area));
}

void scrollIntoView(QMdiSubWindow* window) {
  QMdiArea* area = window ? window->mdiArea() : nullptr;
  if (!area) return;
  const QRect view = area->viewport()->rect();
  const QRect r = window->geometry();
  // How far the window reaches past the right and bottom edges, but no further than its own left
  // and top edges come into sight.
  const auto shift = [](int start, int end, int viewStart, int viewEnd) {
    int d = end > viewEnd ? end - viewEnd : 0;
    if (start - d < viewStart) d = start - viewStart;
    return d;
  };
  if (const int dx = shift(r.left(), r.right(), view.left(), view.right()))
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->value() + dx);
  if (const int dy = shift(r.top(), r.bottom(), view.top(), view.bottom()))
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->value() + dy);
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

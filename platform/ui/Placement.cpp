#include "platform/ui/Placement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMargins>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMoveEvent>
#include <QScrollBar>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace tq::ui {

QSize roomBesideScrollBars(const QSize& whole, const QRect& extent, int bar) {
  // Windows reaching above or left of the area bring a bar as those reaching past the far edges do.
  const bool rows = extent.isValid() && extent.top() < 0, columns = extent.isValid() && extent.left() < 0;
  QSize room = whole;
  // One bar can make the other needed.
  for (int i = 0; i < 2; ++i)
    room = QSize(whole.width() - (rows || extent.bottom() >= room.height() ? bar : 0),
                 whole.height() - (columns || extent.right() >= room.width() ? bar : 0));
  return room;
}

QSize roomBesideOthers(const QMdiSubWindow* window, const QSize& whole, const QRect& place) {
  QMdiArea* area = window ? window->mdiArea() : nullptr;
  if (!area) return whole;
  QRect extent = place;
  for (QMdiSubWindow* s : area->subWindowList())
    if (s != window && s->isVisible() && !s->isMinimized() && !s->isMaximized()) extent |= s->geometry();
  // The area keeps its origin within reach: scrolled away from it, the windows reach past it as
  // they stand from the origin.
  extent.translate(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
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

void reckonScrollBars(QMdiArea* area) {
  if (!area) return;
  // A window's move has the area reckon its scroll bars' ranges for the windows where they stand.
  for (QMdiSubWindow* s : area->subWindowList())
    if (s->isVisible() && !s->isMinimized() && !s->isMaximized()) {
      QMoveEvent moved(s->pos(), s->pos());
      QCoreApplication::sendEvent(s, &moved);
      break;
    }
  // The area shows or hides the bars for those ranges only in a later turn of the loop; setting its
  // policy (the same) lays them out now, so that its view is the one the windows will have.
  area->setVerticalScrollBarPolicy(area->verticalScrollBarPolicy());
}

void scrollToOrigin(QMdiArea* area) {
  if (!area) return;
  // The area as it stands now: a window restored from maximised took its buttons out of the menu bar,
  // and the area has their room once the frame's layout has run.
  if (QLayout* layout = area->window()->layout()) layout->activate();
  if (area->horizontalScrollBar()->value() == 0 && area->verticalScrollBar()->value() == 0) return;
  area->horizontalScrollBar()->setValue(0);
  area->verticalScrollBar()->setValue(0);
  // Scrolling moves the windows without the area reckoning its scroll bars again.
  reckonScrollBars(area);
}

QPoint placeInside(const QRect& frame, const QRect& workArea) {
  int x = frame.left(), y = frame.top();
  if (x + frame.width() > workArea.left() + workArea.width()) x = workArea.left() + workArea.width() - frame.width();
  if (y + frame.height() > workArea.top() + workArea.height()) y = workArea.top() + workArea.height() - frame.height();
  return {std::max(x, workArea.left()), std::max(y, workArea.top())};
}

QList<QRect> bandsApartFrom(const QList<QRect>& bands, const QRect& strip) {
  if (!strip.isValid()) return bands;
  QList<QRect> out;
  for (const QRect& b : bands) {
    if (strip.bottom() < b.top() || strip.top() > b.bottom()) {
      out << b;
      continue;
    }
    if (strip.top() > b.top()) out << QRect(b.left(), b.top(), b.width(), strip.top() - b.top());
    if (strip.bottom() < b.bottom()) out << QRect(b.left(), strip.bottom() + 1, b.width(), b.bottom() - strip.bottom());
  }
  return out;
}

namespace {

QMargins marginsOf(const QWidget* w) {
  const QRect f = w->frameGeometry(), g = w->geometry();
  return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
}

// A frame known to be a shown window's normal one: a title bar with no border around it is what a
// manager draws for a maximised window, which Qt may still report just after restoring it.
bool framedNormal(const QWidget* w) {
  if (!w->isVisible() || w->isMaximized() || w->isFullScreen() || w->frameGeometry() == w->geometry()) return false;
  const QMargins m = marginsOf(w);
  return m.left() > 0 || m.right() > 0 || m.bottom() > 0;
}

}  // namespace

QMargins frameMargins(const QWidget* window, bool ownFrame) {
  if (window->windowFlags().testFlag(Qt::FramelessWindowHint)) return {};
  if (ownFrame && framedNormal(window)) return marginsOf(window);
  // Not framed yet (or maximised, where a manager may draw no borders): another window of the
  // program has the frame this one will have.
  for (const QWidget* w : QApplication::topLevelWidgets())
    if (w != window && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip && framedNormal(w))
      return marginsOf(w);
  const QStyle* style = window->style();
  const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window);
  return {border, style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window) + border, border, border};
}

QSize frameExtra(const QWidget* window) {
  const QMargins m = frameMargins(window);
  return {m.left() + m.right(), m.top() + m.bottom()};
}

QRect workAreaOf(const QWidget* window) {
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

void keepOnScreen(QWidget* window) {
  const QRect work = workAreaOf(window);
  if (work.isEmpty()) return;
  const QRect frame = frameRectOf(window);
  const QPoint to = placeInside(frame, work);
  if (to != frame.topLeft()) placeFrame(window, QRect(to, frame.size()));
}

void placeFrame(QWidget* window, const QRect& frame, std::optional<QMargins> margins) {
  const QMargins m = margins ? *margins : frameMargins(window);
  const QSize extra(m.left() + m.right(), m.top() + m.bottom());
  // A top-level window's size is that of its client area.
  window->resize((frame.size() - extra).expandedTo(QSize(1, 1)));
  // A window not made yet is put by its frame. Once made, Qt takes a position for the frame or for
  // the client area depending on what it knows of the frame: the client area is put inside the
  // frame asked for, whichever Qt took.
  if (!window->windowHandle() || !window->windowHandle()->handle()) {
    window->move(frame.topLeft());
    return;
  }
  const QPoint client = frame.topLeft() + QPoint(m.left(), m.top());
  window->move(frame.topLeft());
  if (window->geometry().topLeft() != client) window->move(frame.topLeft() + (client - window->geometry().topLeft()));
  askAgainWhereApart(window);
}

void askAgainWhereApart(QWidget* window) {
  QWindow* native = window ? window->windowHandle() : nullptr;
  if (!native || !native->handle() || !window->isWindow() || !window->isVisible() || window->isMaximized() ||
      window->isMinimized())
    return;
  if (native->geometry() != window->geometry()) native->setGeometry(window->geometry());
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

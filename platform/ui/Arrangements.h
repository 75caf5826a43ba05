#pragma once
// The arrangements of the program's windows, each by the rule of WindowRule.h: Window > Cascade,
// Window > Tile, Window > Arrange All Windows, and the Arrange of a window beside the one it was
// asked from. The frame is the main window (setMainWindow) with its client area; the windows of their
// own are top-level windows in front of it.
#include <QList>
#include <QRect>
#include <QSize>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace tq::ui {

// Where `count` windows go when they are tiled over `area`, in reading order: side by side as far as
// each keeps its least size, then in rows; the windows of a row share its width. Where the rows
// cannot each have the least height, they overlap, each as high as that least, the last reaching the
// bottom.
QList<QRect> tileCells(const QRect& area, int count, const QSize& least);

// Where windows of the least sizes given go when they are cascaded over an area of that size: each a
// step below and right of the one before it, as large as the area leaves it after the steps still to
// come (never smaller than its least), whole in the area where it fits (the steps give way first).
QList<QRect> cascadeCells(const QSize& area, const QList<QSize>& least, int step);

// A window on the left and one on the right with, when rightBottomLeast is valid, windows below that
// one: the left one the left half, the right one the right half, or its top half above the ones
// below. Rectangles are of sub-windows in a client area of the size given, the least sizes their
// frames'. A window keeps its least size; where the area cannot hold the windows apart at those, the
// right top one (arranged last) stays whole and lies over part of the others.
struct SideBySide {
  QRect left, rightTop, rightBottom;
};
SideBySide sideBySide(const QSize& area, const QSize& leftLeast, const QSize& rightTopLeast,
                      const QSize& rightBottomLeast = {});

// Window > Cascade: the frame's shown windows cascaded in its client area, restored from maximised
// first, leaving room for the scroll bars a window larger than the area brings; then the windows of
// their own given, cascaded on from there over the frame's client area on the screen. The last one
// comes in front.
void cascade(QMdiArea* area, const QList<QWidget*>& ownWindows);
// Window > Tile: the frame's shown windows one above the other, each the area's width; the windows of
// their own given share the frame's client area under its menu bar, side by side while each keeps its
// least width; a window of its own brought up from one of those comes in front of it again.
void tile(QMdiArea* area, const QList<QWidget*>& ownWindows);
// Window > Arrange All Windows with a right-hand window: `left` the left half of the frame's client
// area, `rightTop` the right half (its top half above `rightBottom`, which lie on each other), all
// restored; the area shows no scroll bars unless a window is larger than it. `rightTop` comes in
// front.
void arrangeSideBySide(QMdiArea* area, QWidget* left, QWidget* rightTop, const QList<QWidget*>& rightBottom);

// Arrange of a window of the frame's client area beside `origin`, the window it was asked from
// (nullptr when that one has closed): an origin in the same area (originInTheFrame) above it, the
// window below, each at least its least height (where both cannot be, the window lies over the lower
// part of the origin); an origin of its own on the upper part of the work area with the frame below
// it, whole with its title and menu bars in sight, showing the window in its client area; without an
// origin of its own the window takes the client area. What it changes is given back once the window or its origin is
// closed: the frame, the origin and the frame's other windows as they were before the first Arrange of the same two (a
// window moved since stays where it was moved, a frame the user maximised or restored since stays so).
void arrangeWithOrigin(QWidget* window, QWidget* origin, bool originInTheFrame);
// A window arranged is shown again for another origin: what its Arrange changed belongs to the old
// one, and its close gives nothing back.
void originChanged(QWidget* window, QWidget* origin);
// Whether a window stands arranged with an origin, its close to give back what the Arrange changed.
bool standsArrangedWith(const QWidget* window, const QWidget* origin);

}  // namespace tq::ui

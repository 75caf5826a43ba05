#pragma once
// Keeping windows on the screen: a window that grows, or opens where it was last left, stays on
// the work area of its screen.
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

class QMdiSubWindow;
class QWidget;

namespace tq::ui {

// Where `count` windows go when they are tiled over `area`, in reading order: side by side as far
// as each keeps the least size given (frame included), then in rows; the windows of a row share
// its whole width.
QList<QRect> tileCells(const QRect& area, int count, const QSize& least);

// Where Window > Arrange All Windows puts, in a client area of the given size, a window on the left
// and one on the right with, when rightBottomLeast is valid, windows below that one: the left one
// the left half, the right one the right half, or its top half above the ones below. Rectangles
// are of sub-windows, the least sizes their frames'. A window that cannot be as small as its share
// keeps its least size and pushes its neighbours right or down instead of covering them; the
// windows then reach past the client area, which scrolls to them.
struct SideBySide {
  QRect left, rightTop, rightBottom;
};
SideBySide arrangeSideBySide(const QSize& area, const QSize& leftLeast, const QSize& rightTopLeast,
                             const QSize& rightBottomLeast = {});

// The room a scrolling client area of the size given (without scroll bars) leaves its windows when
// they cover extent: a scroll bar of that breadth takes it from the bottom where they reach past the
// right edge, and from the right where they reach past the bottom.
QSize roomBesideScrollBars(const QSize& whole, const QRect& extent, int bar);
// The same for a sub-window at `place` in its area, whole of that size: the extent is where the
// area's other shown windows (neither minimised nor maximised) and the place reach. The size
// given when the window is in no area.
QSize roomBesideOthers(const QMdiSubWindow* window, const QSize& whole, const QRect& place = {});

// Scrolls a sub-window's area so that as much of the window as the area shows is in sight, from
// its top left corner.
void scrollIntoView(QMdiSubWindow* window);

// The top-left corner that puts a frame of that geometry on the work area: moved up and left as
// far as it reaches past the bottom and right edges, never above or left of the work area.
QPoint placeInside(const QRect& frame, const QRect& workArea);

// What the window manager adds around a window's client area (title bar and borders): measured
// once the window is shown, else the style's title-bar height and frame width.
QSize frameExtra(const QWidget* window);

// The work area of the screen the window is on (of the primary screen when it is on none).
QRect workAreaOf(const QWidget* window);

// Moves a top-level window so that its frame lies on the work area of its screen.
void keepOnScreen(QWidget* window);

// Makes a top-level window one that its owner owns, as a dialog is: the window manager keeps it in
// front of its owner. It keeps a title bar with a maximise and a close box; it has no minimise
// box, since a window manager minimises an owned window together with its owner.
void setOwner(QWidget* window, QWidget* owner);

// Places a top-level window so that its frame, title bar and borders included, covers `frame`.
// extra: what the frame adds, when the window's own is not known yet (a window just restored
// from maximised still has the frame it had maximised); by default its own (frameExtra).
void placeFrame(QWidget* window, const QRect& frame, QSize extra = {});

// Makes a top-level window no larger than the work area of its screen, frame included (never
// smaller than its least size), and moves it onto the work area.
void fitOnScreen(QWidget* window);

}  // namespace tq::ui

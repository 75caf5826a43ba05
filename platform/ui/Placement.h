#pragma once
// Keeping windows on the screen: a window that grows, or opens where it was last left, stays on
// the work area of its screen. Where a window goes when a command brings it up is the rule of
// WindowRule.h, made of these pieces.
#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace tq::ui {

// The room a scrolling client area of the size given (without scroll bars) leaves its windows when
// they cover extent: a scroll bar of that breadth takes it from the bottom where they reach past the
// left or right edge, and from the right where they reach past the top or bottom.
QSize roomBesideScrollBars(const QSize& whole, const QRect& extent, int bar);
// The same for a sub-window at `place` in its area, whole of that size: the extent is where the
// area's other shown windows (neither minimised nor maximised) and the place reach. The size
// given when the window is in no area.
QSize roomBesideOthers(const QMdiSubWindow* window, const QSize& whole, const QRect& place = {});

// Scrolls a sub-window's area so that as much of the window as the area shows is in sight, from
// its top left corner.
void scrollIntoView(QMdiSubWindow* window);
// Scrolls a frame's client area back to its origin, where the places of its windows in sight are
// their places in the area, and has its scroll bars reckoned anew for the windows where they stand;
// the area has the size the frame's layout gives it now. Windows are placed in the area so.
void scrollToOrigin(QMdiArea* area);
// Has a frame's client area reckon its scroll bars for its windows as they stand now: after windows
// were placed while the area's size changed, it may still show bars they no longer need.
void reckonScrollBars(QMdiArea* area);

// The top-left corner that puts a frame of that geometry on the work area: moved up and left as
// far as it reaches past the bottom and right edges, never above or left of the work area.
QPoint placeInside(const QRect& frame, const QRect& workArea);

// The bands of their whole width that a strip kept clear leaves of bands: what lies above and below
// it of each band it crosses (the bands as they are for a strip that is not valid).
QList<QRect> bandsApartFrom(const QList<QRect>& bands, const QRect& strip);

// What the window manager puts around a window's client area (title bar and borders): measured once
// the window is framed, else those of another framed window of the program, else the style's
// title-bar height and frame width. ownFrame false: not the window's own frame (it was maximised just
// now, and the manager has not given it its borders back yet).
QMargins frameMargins(const QWidget* window, bool ownFrame = true);
QSize frameExtra(const QWidget* window);
// Where a window stands: a top-level window's frame on the screen (where the program placed it while
// the window manager is yet to put it there; once framed, where the server shows it), a
// sub-window's place in its area.
QRect frameRectOf(const QWidget* window);

// The work area of the screen the window is on (of the primary screen when it is on none).
QRect workAreaOf(const QWidget* window);

// Moves a top-level window so that its frame lies on the work area of its screen.
void keepOnScreen(QWidget* window);

// Places a top-level window so that its frame, title bar and borders included, covers `frame`.
// margins: what the frame adds, when the window's own is not known yet (a window just restored
// from maximised still has the frame it had maximised); by default frameMargins.
void placeFrame(QWidget* window, const QRect& frame, std::optional<QMargins> margins = std::nullopt);
// A top-level window Qt takes to be where its native window is not (an answer of the window manager
// crossed a later request, and Qt asks nothing for a place it takes as reached): its place is asked
// of the manager again.
void askAgainWhereApart(QWidget* window);

// Makes a top-level window no larger than the work area of its screen, frame included (never
// smaller than its least size), and moves it onto the work area.
void fitOnScreen(QWidget* window);

}  // namespace tq::ui

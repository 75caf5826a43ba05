#pragma once
// What the window manager did, read from the X server itself rather than from Qt's idea of it:
// Qt learns of a frame or a restacking only when the manager's answer reaches its event loop,
// which a loaded machine delays. Each read is one round trip on Qt's own connection; nothing here
// waits. On a display without X (offscreen) every read is empty.
#include <QKeySequence>
#include <QList>
#include <QMargins>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace tq::test::x {

// Whether the program runs on an X display.
bool available();

// The program's top-level windows the manager manages, from the bottom of the stack to the top
// (_NET_CLIENT_LIST_STACKING); other programs' windows are left out.
QList<WId> stacking();
// Where a window stands in that order (-1 when the manager does not list it).
int stackIndex(WId window);

// The client area of a window on the screen, as the server has it (0x0 when it is not mapped).
QRect clientRect(WId window);
// What the manager put around it (_NET_FRAME_EXTENTS: left, top, right, bottom); null until the
// manager has framed it.
QMargins frameExtents(WId window);
bool framed(WId window);
// The client area with the frame around it.
QRect frameRect(WId window);
// The least client size the program told the manager (WM_NORMAL_HINTS), 0x0 when it told none.
QSize leastSize(WId window);
bool mapped(WId window);

// The window the manager made active (_NET_ACTIVE_WINDOW), 0 when none.
WId activeWindow();
// The states the manager keeps for a window (_NET_WM_STATE): "MAXIMIZED_VERT" and so on.
QStringList states(WId window);
// The window a window is kept in front of (WM_TRANSIENT_FOR), 0 when none.
WId transientFor(WId window);
// The work area the manager gives (_NET_WORKAREA of the current desktop).
QRect workArea();

// Waits, at most `boundMs`, until the window manager has handled every event the server had for it
// before now (it answers a request for a frame's extents in its turn among them), running the
// program's events meanwhile. Whether it answered; in `heardOther`, whether the server told the
// program anything else while it waited, to which the manager may answer in turn.
bool managerCaughtUp(int boundMs, bool* heardOther = nullptr);

// ---- a user's input, through the X server (XTEST) -------------------------------------------------
// The program hears each press only when its event loop runs: the waits here run it. Nothing is
// sent on a display without XTEST.

// Whether the server takes a user's input from this program (the XTEST extension).
bool canPress();
// Waits until the server has handled every request sent before (one round trip).
void roundTrip();
// The pointer moved to a point on the screen; a button pressed or released where it is.
void moveTo(const QPoint& at);
void press(Qt::MouseButton button = Qt::LeftButton);
void release(Qt::MouseButton button = Qt::LeftButton);
// Pressed and released at a point, as a click; two clicks close together, as a double-click.
void click(const QPoint& at, Qt::MouseButton button = Qt::LeftButton);
// Pressed at one point, moved to the other in small steps, released there: a title bar dragged,
// a border or a corner pulled.
void drag(const QPoint& from, const QPoint& to);
// Keys pressed with their modifiers held, one chord after the other: "Alt+Tab", "Alt+F4",
// "Return", "Escape", "A". False when the keyboard has no key for one of them.
bool pressKeys(const QKeySequence& keys);
// Keys pressed one after the other while the modifiers stay held, let go right after the last
// (for the desktop's switcher, see switchWindows).
bool pressKeysHeld(Qt::KeyboardModifiers held, const QList<Qt::Key>& keys);

// The desktop's switcher: Alt held over Tab `tabs` times, as a user does it, and let go once the
// manager shows its list (within `boundMs`): the manager takes the keyboard only then. False when
// the keyboard has no Alt or Tab.
bool switchWindows(int tabs, int boundMs);

// ---- where the manager draws a window's frame -------------------------------------------------

// A managed window's title bar and its boxes on the screen, from the windows the manager draws
// them with; a box the manager does not show for the window is empty, as is everything of a
// window not framed. The boxes are told apart by on-a-desktop's title layout (icon, label, then
// minimise, maximise and close), of which the manager leaves out a box the window does not allow.
struct TitleBar {
  QRect bar, label, minimise, maximise, close;
};
TitleBar titleBarOf(WId window);
// The actions the manager allows on a window (_NET_WM_ALLOWED_ACTIONS): "MINIMIZE", "CLOSE"...
QStringList allowedActions(WId window);

// The program's top-level window (a popup menu or list included) that a click at a point on the
// screen reaches, on the window itself or on the frame the manager drew around it: 0 for the
// desktop or another program's window. The program's tool tips are passed over: a press hides them.
WId windowAt(const QPoint& at);

// Asks the manager to raise and focus a window as a user's click on it would (a request from a
// pager, source 2, which no focus-stealing prevention refuses).
void activateAsTheUserWould(WId window);

}  // namespace tq::test::x

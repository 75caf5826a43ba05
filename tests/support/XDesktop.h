#pragma once
// What the window manager did, read from the X server itself rather than from Qt's idea of it:
// Qt learns of a frame or a restacking only when the manager's answer reaches its event loop,
// which a loaded machine delays. Each read is one round trip on Qt's own connection; nothing here
// waits. On a display without X (offscreen) every read is empty.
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

// Asks the manager to raise and focus a window as a user's click on it would (a request from a
// pager, source 2, which no focus-stealing prevention refuses).
void activateAsTheUserWould(WId window);

}  // namespace tq::test::x

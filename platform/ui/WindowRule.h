#pragma once
// Where a window goes. One rule, kept here, that every command which opens, raises, arranges or
// closes a window keeps:
// 1. The window the command brings up is in front of the program's other windows and whole on the
//    work area; inside a frame, whole in the frame's client area, scrolled to from its corner only
//    where the area cannot hold it.
// 2. The window it was asked from keeps its caption in sight, where the screen holds both.
// 3. No window the program places covers the main window's title and menu bars; a window the user
//    moved or maximised stays where the user put it.
// 4. Every tree in a window in front shows a whole row: each window keeps that in its least size.
// 5. Closing a window gives the front back to the window it came from.
// 6. No least size is larger than the work area: what does not fit scrolls inside the window.
//
// The program's windows of their own (top-level windows other than the main window) are kept in
// front of the main window, so that a click on the main window, its menus included, hides none of
// them; a command that brings up a window inside the main window puts the main window in front of
// those that would cover it, until the user works in one of them again.
#include <QList>
#include <QPoint>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRect>
#include <QSize>

class QMdiSubWindow;
class QWidget;

namespace tq::ui {

// The program's main window, whose title and menu bars no placed window covers (nullptr: none).
void setMainWindow(QWidget* main);
QWidget* mainWindow();

// Makes a top-level window a window of its own of the program: a title bar with a maximise and a
// close box but no minimise box (a manager minimises an owned window together with its owner),
// kept in front of the main window.
void makeOwnWindow(QWidget* window);
// Whether the window manager is asked to keep the window in front of the main window now.
bool keptInFront(const QWidget* window);
// Whether a window is a window of its own of the program.
bool isOwnWindow(const QWidget* window);

// A window whose texts wrap needs less height the wider it is: it tells the least height of its
// client area at a width, which the rule asks before it places the window at another width.
class WrapsItsTexts {
 public:
  virtual ~WrapsItsTexts() = default;
  virtual int leastHeightForWidth(int width) = 0;
};

// Brings a window up as the rule says: shown (as it was: normal, or maximised where it was
// maximised), whole where it stands, clear of the main window's bars and of the caption of `from`
// (re-placed where it is not), in front and active. `window` is a top-level window or a form in a
// sub-window of a frame; `from` the window the command was asked from, to which the front goes
// back when this one closes (nullptr: the one remembered before, if any).
void bringUp(QWidget* window, QWidget* from = nullptr);

// Brings a window in front again as bringUp does, but where the user placed it, it stays as the user
// left it, whole or not: the front given back, not a command's window.
void bringBack(QWidget* window);

// Places a window of its own about to open among others of its kind: centred on the work area when
// `last` (the one of its kind opened last and still shown) is nullptr; else a title bar below and
// right of that one, shrunk towards its least size as far as that keeps it on the work area, so that
// both captions stay in sight; where the work area has no such room, again from its top left, at the
// first step where no window of its own has its caption. Clear of the main window's bars.
void placeAfter(QWidget* window, QWidget* last);

// The window a window was last brought up from, or nullptr.
QWidget* cameFrom(QWidget* window);

// Whether a window of a frame has just closed or left it and the front is on its way back to another
// window than `window`: the frame activates a window of its own choice meanwhile, which the user did
// not.
bool frontGoesBackElsewhere(const QWidget* window);

// Places a window: a top-level window's frame, title bar and borders included, over `frame`
// (global coordinates); a sub-window over `frame` in its area. The place is the program's, so the
// rule may move the window again later; a place the user gives it is kept.
void placeWindow(QWidget* window, const QRect& frame);
// Gives a window back a place it had: the user's (`theUsers`) exactly, whole on the screen or not,
// and it stays the user's; else as placeWindow places it.
void givePlaceBack(QWidget* window, const QRect& frame, bool theUsers);
// Where a top-level window last stood shown normally, its frame as the server showed it: where the
// manager restores it from maximised. Not known (invalid) for a window not seen so.
QRect normalPlaceOf(const QWidget* window);
// Maximises (Qt::WindowMaximized) or restores (Qt::WindowNoState) a window and shows it, as
// showMaximized and showNormal do, but without asking the manager to activate it, which Qt does for a
// window, or a sub-window of a frame, it holds active: the window a command brings up, and to which
// the front goes, may be another one.
void showInState(QWidget* window, Qt::WindowState state);
// Restores a window of a frame as the frame restores it (it stays the active one), as the program's
// doing: the layer does not count it among the user's restores.
void restoreInFrame(QMdiSubWindow* sub);
// The frame's windows came out of the maximised state because the user chose a window that shows
// docked: a close after that gives none of them its maximised state back.
void restoredByTheUsersChoice();
// Where a window stands as the program places it: a top-level window on the screen; a sub-window in
// its area's contents, which a scroll of the area moves together and no one places.
QRect placeToKeep(QWidget* outer);

// A command is about to change the state of the window of a frame it is asked from before it opens
// another window from it: the state it has now is what that window's close gives back (by default,
// the state it has when the other is first brought up from it). Taken by the next window brought up
// from it.
void beforeOpeningFrom(QWidget* from);

// Marks the window's present place as the program's (after a window arrangement of the platform).
void placedByProgram(QWidget* window);
// Whether the user moved, resized or maximised the window since the program last placed it.
bool placedByUser(QWidget* window);

// Once the main window has moved, the windows the program placed are moved off its title and menu
// bars again.
void keepMainWindowBarsClear();

// Whether the window layer waits for the window manager to answer something the program asked of it
// (a window placed, restored or activated, the main window moved): a window test judges where the
// windows stand once it does not.
bool awaitingTheManager();

// The window of the program's own the user worked in before a click on the main window comes in
// front again: the click only led to a question the user declined (the exit question's No).
void giveTheFrontBack();

// The user had the frame's windows arranged: what a window remembered of the others' states before
// that is no longer what to give back.
void arranged();
int arrangementsSoFar();

// The main window's title and menu bars on the screen (empty without a main window), as low as the
// menu bar reaches while a maximised window's buttons stand in it.
QRect mainWindowBars();
// How much of those bars' bottom is only kept for that (0 while the buttons stand in the menu bar).
int mainWindowBarsGive();
// A window's title bar: on the screen for a top-level window, in its area for a sub-window.
QRect captionOf(const QWidget* window);

// Where a window goes within `room` (the work area, or a client area): at `corner` where it can be,
// `wanted` as far as the room allows but never smaller than `least` (sizes of frames); clear of
// `keepClear` (the main window's bars) and of `caption` (the title bar of the window it was asked
// from), preferring the room below that caption, then above it. Where the room cannot hold the
// window clear of both, the caption gives way where the room above or below the bars holds the
// window; where neither does, the bars give way, as little as they can, before the caption. Never
// the room.
struct PlaceRequest {
  QRect room;
  QSize wanted;
  QSize least;
  QPoint corner;
  QRect keepClear;
  QRect caption;
  // How much of keepClear's bottom gives way before the caption does.
  int keepClearGives = 0;
};
QRect placeWithin(const PlaceRequest& request);

// The windows of a frame's client area as they stand: their order and the active one. A window of
// the frame that leaves it for one of its own changes neither once they are given back.
struct FrameWindows {
  QPointer<QMdiArea> area;
  QList<QPointer<QMdiSubWindow>> order;
  QPointer<QMdiSubWindow> current;
  // Whether the frame showed its windows maximised.
  bool maximised = false;
};
FrameWindows frameWindowsOf(QMdiArea* area);
// Given back once the frame has chosen its next window by its own order; where the one active then
// has gone, the one in front of the rest is active.
void giveFrameWindowsBack(const FrameWindows& before);

// The window as the frame moves it: a form's sub-window where it is in a frame, else itself.
QWidget* outerWindowOf(QWidget* window);
// A window's least size, frame included: a top-level window's with the borders the manager draws,
// a sub-window's as its frame keeps it.
QSize leastFrameSize(const QWidget* outer);

}  // namespace tq::ui

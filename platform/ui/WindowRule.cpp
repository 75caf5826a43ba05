#include "platform/ui/WindowRule.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <xcb/xcb.h>

#include "platform/ui/FormRegistry.h"
#include "platform/ui/Placement.h"

namespace tq::ui {
namespace {

QPointer<QWidget>& theMainWindow() {
  static QPointer<QWidget> main;
  return main;
}

// A move or resize the program makes is told from the user's by how far the window stands from the
// place the program gave it; the manager itself may shift a frame by a border.
constexpr int kSlack = 4;

QMdiSubWindow* subWindowOf(const QWidget* form) {
  auto* sub = form ? qobject_cast<QMdiSubWindow*>(form->parentWidget()) : nullptr;
  return sub && sub->widget() == form ? sub : nullptr;
}

QWidget* outerOf(QWidget* form) {
  if (QMdiSubWindow* sub = subWindowOf(form)) return sub;
  return form;
}

// The place a top-level window's frame has, or will have once it is shown.
QRect frameOf(const QWidget* window);

QSize leastFrameOf(const QWidget* outer) {
  QSize least = outer->minimumSize();
  if (qobject_cast<const QMdiSubWindow*>(outer)) return least.expandedTo(outer->minimumSizeHint());
  return least + frameExtra(outer);
}

// A top-level window's least frame size at a frame width: a window whose texts wrap needs less
// height the wider it is, which it knows only once it has that width.
QSize leastFrameAt(QWidget* outer, int width) {
  QSize least = leastFrameOf(outer);
  auto* wraps = outer->isWindow() ? dynamic_cast<WrapsItsTexts*>(outer) : nullptr;
  if (!wraps) return least;
  const QSize extra = frameExtra(outer);
  least.setHeight(wraps->leastHeightForWidth(std::max(width, least.width()) - extra.width()) + extra.height());
  return least;
}

// ---- keeping windows of their own in front of the main window -------------------------------

xcb_connection_t* xConnection() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

// Whether the window manager keeps `window` in front of the main window. Qt names an owner to the
// manager only when a window is first shown, and only for dialogs, which a manager may keep in
// front of every window of the program: the hint is kept here, as the window's place in front
// changes.
void keepInFront(QWidget* window, bool inFront) {
  QWidget* main = theMainWindow();
  if (!window || !main || window == main || !window->isWindow()) return;
  const QVariant now = window->property("tq_keptInFront");
  if (now.isValid() && now.toBool() == inFront) return;
  window->setProperty("tq_keptInFront", inFront);
  xcb_connection_t* c = xConnection();
  if (!c) return;
  const auto id = static_cast<xcb_window_t>(window->winId());
  if (inFront) {
    const auto owner = static_cast<xcb_window_t>(main->winId());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &owner);
  } else {
    xcb_delete_property(c, id, XCB_ATOM_WM_TRANSIENT_FOR);
  }
  xcb_flush(c);
}

xcb_atom_t atomNamed(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* r =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  std::free(r);
  return atom;
}

// Whether the window manager still holds `window` maximised: Qt reports a window restored as soon as
// it asks for it, and the manager gives the window its place from before once it has done so.
bool maximisedByTheManager(const QWidget* window) {
  xcb_connection_t* c = xConnection();
  if (!c || !window->testAttribute(Qt::WA_WState_Created)) return false;
  static const xcb_atom_t state = atomNamed(c, "_NET_WM_STATE");
  static const xcb_atom_t vert = atomNamed(c, "_NET_WM_STATE_MAXIMIZED_VERT");
  static const xcb_atom_t horz = atomNamed(c, "_NET_WM_STATE_MAXIMIZED_HORZ");
  xcb_get_property_reply_t* r = xcb_get_property_reply(
      c, xcb_get_property(c, 0, static_cast<xcb_window_t>(window->winId()), state, XCB_ATOM_ATOM, 0, 32), nullptr);
  bool maximised = false;
  if (r) {
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
    const int n = xcb_get_property_value_length(r) / 4;
    for (int i = 0; i < n; ++i) maximised = maximised || atoms[i] == vert || atoms[i] == horz;
    std::free(r);
  }
  return maximised;
}

// Where the server has a top-level window's frame and client area now, when Qt's pixels are the
// server's. Qt hears of a change a moment later, and may keep the borderless frame of a maximised
// window for a while after the manager restored it.
struct ServerPlace {
  QRect frame, client;
  // The borders the manager draws around the client area now.
  QMargins borders() const {
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
  }
};
std::optional<ServerPlace> placeOnTheServer(const QWidget* window) {
  xcb_connection_t* c = xConnection();
  if (!c || !window->isWindow() || !window->testAttribute(Qt::WA_WState_Created) || window->devicePixelRatio() != 1)
    return std::nullopt;
  const auto id = static_cast<xcb_window_t>(window->winId());
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  static const xcb_atom_t extents = atomNamed(c, "_NET_FRAME_EXTENTS");
  const auto attributes = xcb_get_window_attributes(c, id);
  const auto geometry = xcb_get_geometry(c, id);
  const auto origin = xcb_translate_coordinates(c, id, screen->root, 0, 0);
  const auto borders = xcb_get_property(c, 0, id, extents, XCB_ATOM_CARDINAL, 0, 4);
  xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(c, attributes, nullptr);
  xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, geometry, nullptr);
  xcb_translate_coordinates_reply_t* t = xcb_translate_coordinates_reply(c, origin, nullptr);
  xcb_get_property_reply_t* b = xcb_get_property_reply(c, borders, nullptr);
  std::optional<ServerPlace> place;
  if (a && g && t && b && a->map_state == XCB_MAP_STATE_VIEWABLE && xcb_get_property_value_length(b) >= 16) {
    const auto* m = static_cast<const uint32_t*>(xcb_get_property_value(b));
    const QRect client(t->dst_x, t->dst_y, g->width, g->height);
    place = ServerPlace{client.marginsAdded(QMargins(int(m[0]), int(m[2]), int(m[1]), int(m[3]))), client};
  }
  std::free(a);
  std::free(g);
  std::free(t);
  std::free(b);
  return place;
}

// The borders the manager draws around a window shown normally, as last seen on the server: around
// one it still holds maximised it draws others, and Qt may report either kind for a while.
std::optional<QMargins>& normalBorders() {
  static std::optional<QMargins> seen;
  return seen;
}
// A title bar with no border around it, where a window shown normally has borders, is a window still
// on its way: the server may show that for a moment just after the manager restored it.
bool drawnNormally(const QMargins& borders) {
  const auto sides = [](const QMargins& m) { return m.left() > 0 || m.right() > 0 || m.bottom() > 0; };
  return sides(borders) || !normalBorders() || !sides(*normalBorders());
}
void seenShownNormally(const ServerPlace& server) {
  if (server.borders().top() > 0 && drawnNormally(server.borders())) normalBorders() = server.borders();
}

// Until Qt and the server agree on its place, and the manager has restored it and drawn it as a
// window shown normally, a window is on its way.
bool onItsWay(const QWidget* window, const std::optional<ServerPlace>& server) {
  return maximisedByTheManager(window) ||
         (server && (server->client != window->geometry() || !drawnNormally(server->borders())));
}

// As the screen shows it once Qt has heard of the window's place: Qt may keep the borderless frame
// of a window the manager restored from maximised, or its frame from before the manager drew its
// borders, for a while.
QRect frameOf(const QWidget* window) {
  if (const std::optional<ServerPlace> server = placeOnTheServer(window); server && server->client == window->geometry())
    return server->frame;
  return frameRectOf(window);
}

// The window the manager holds active (_NET_ACTIVE_WINDOW), 0 when none or without X.
WId activeByTheManager() {
  xcb_connection_t* c = xConnection();
  if (!c) return 0;
  static const xcb_atom_t active = atomNamed(c, "_NET_ACTIVE_WINDOW");
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  xcb_get_property_reply_t* r =
      xcb_get_property_reply(c, xcb_get_property(c, 0, screen->root, active, XCB_ATOM_WINDOW, 0, 1), nullptr);
  WId id = 0;
  if (r && xcb_get_property_value_length(r) >= 4) id = *static_cast<const xcb_window_t*>(xcb_get_property_value(r));
  std::free(r);
  return id;
}

// The window the program last asked the manager to activate.
QPointer<QWidget>& askedActive() {
  static QPointer<QWidget> asked;
  return asked;
}
void askToActivate(QWidget* window) {
  askedActive() = window;
  window->activateWindow();
}

void keepInFrontOnceActive(QWidget* window, int tries = 200) {
  const WId active = xConnection() ? activeByTheManager() : 0;
  if (askedActive() && active == askedActive()->winId()) askedActive() = nullptr;
  // Qt may hear of an activation only after the program asked for another window: until the
  // manager has done that (or given up on it), its active window is not one the user works in.
  const bool otherAsked = askedActive() && askedActive() != window && askedActive()->isVisible() && tries > 0;
  if (!xConnection() || (active == window->winId() && !otherAsked)) {
    keepInFront(window, true);
    return;
  }
  // The manager names the window it activates a moment after the window hears of it.
  if (tries > 0)
    QTimer::singleShot(25, window, [w = QPointer<QWidget>(window), tries] {
      if (w && w->isVisible() && w->isActiveWindow()) keepInFrontOnceActive(w, tries - 1);
    });
}

// ---- what the rule keeps of each window -----------------------------------------------------

void letOwnWindowsBehind(QMdiSubWindow* sub);
void letOwnWindowsBehindAgain();
// How many times a window was brought up so far.
int& bringUps() {
  static int n = 0;
  return n;
}
constexpr int kBarsClearTries = 100;
// How many times the user pressed the mouse in a window of the main window's frame so far.
int& pressesInFrame() {
  static int n = 0;
  return n;
}
void keepBarsClearOnceSettled(int tries = kBarsClearTries);
void keepBarsClear(const QRect& bars);

// Restored from maximised where the program did not place it, a window is made whole on the work
// area once the manager has restored it: its place from before may have been guessed before the
// manager framed it, or made on another screen.
void wholeOnceRestored(QWidget* window, int tries = 200, QRect maximised = {}) {
  // Qt holds the place of the window maximised until it hears where the manager restored it.
  if (!maximised.isValid()) maximised = window->geometry();
  QTimer::singleShot(10, window, [w = QPointer<QWidget>(window), tries, maximised] {
    if (!w || !w->isVisible() || w->isMaximized() || w->isMinimized()) return;
    // Qt reports the frame of a window just restored only once the manager has drawn its borders.
    const QRect f = w->frameGeometry(), g = w->geometry();
    const bool bordered = f != g && (g.left() > f.left() || f.bottom() > g.bottom());
    // A window whose place as restored is the one it had maximised is seen there once the tries end.
    if (!bordered || onItsWay(w, placeOnTheServer(w)) || (g == maximised && tries > 0)) {
      if (tries > 0) wholeOnceRestored(w, tries - 1, maximised);
      return;
    }
    fitOnScreen(w);
  });
}

// How many times a placed window is looked for on a timer, a fortieth of a second apart at least,
// and how many of those it stands where placed before it counts as settled unheard.
constexpr int kFollowTicks = 400;
constexpr int kStandingTicks = 8;

// Lives with a window: where the program last placed it, the window it came from, and what happens
// when it is activated or closed.
class WindowWatch final : public QObject {
 public:
  explicit WindowWatch(QWidget* form) : QObject(form), form_(form) {
    setObjectName(QStringLiteral("tq_windowWatch"));
    form->installEventFilter(this);
  }

  QPointer<QWidget> origin;
  QRect placed;
  bool programMaximised = false;
  // A top-level window placed before the manager framed it, or while it restored it from
  // maximised, is put there once more when the manager has done so: until then Qt only guesses
  // what the frame adds.
  int settleTries = 0;
  // How many more times it is looked for on a timer: the events that tell of the manager's last
  // move may all come before the manager has made it.
  int followTicks = 0;
  // Whether the manager told of the window standing where it was placed last, and how many times
  // it was found standing there without that.
  bool heardPlaced = false;
  int standingTicks = 0;

  // Whether the window is yet to stand where the program placed it.
  bool placing() const {
    return settleTries > 0 && placed.isValid() && form_ && form_->isWindow() && !form_->isMaximized() &&
           !standsWherePlaced();
  }

  // The sub-window around the form changes when the form moves into or out of a frame.
  void follow(QWidget* outer) {
    if (outer == outer_) return;
    // A place in a frame says nothing of the place on the screen, nor the other way round: nor is
    // one still to be settled.
    placed = QRect();
    programMaximised = false;
    settleTries = 0;
    followTicks = 0;
    // The form itself is watched for good.
    if (outer_ && outer_ != form_) outer_->removeEventFilter(this);
    outer_ = outer;
    if (outer_ && outer_ != form_) outer_->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::WindowActivate:
        // The user works in a window of its own again: it stays in front of the main window. Qt may
        // hear of an activation late, after a command has let the window go behind: only once the
        // manager holds it active.
        if (watched == form_ && form_ == askedActive()) askedActive() = nullptr;
        if (watched == form_ && form_->isWindow()) keepInFrontOnceActive(form_);
        break;
      case QEvent::Close:
        // Whether the user closes the window they work in: once it is gone, the front goes back to
        // the window it came from.
        // The sub-window around a form hears of its close first.
        if ((watched == form_ || watched == outerOf(form_)) && !closing_)
          closing_ = !IsUnloadingByProgram() && worksIn() && origin;
        break;
      case QEvent::Show:
        if (watched == outerOf(form_)) closing_ = false;
        // Placed while hidden, by a frame Qt could only guess: the manager may show it just where
        // Qt asked, which tells of no move.
        if (watched == form_ && form_->isWindow()) settle();
        // Qt tells the manager a window's owner as it maps it, and names none for a window that is
        // not a dialog: the hint is given again once the window is mapped.
        if (watched == form_ && form_->isWindow() && keptInFront(form_))
          QTimer::singleShot(0, this, [this] {
            if (form_ && form_->isVisible() && keptInFront(form_)) {
              form_->setProperty("tq_keptInFront", QVariant());
              keepInFront(form_, true);
            }
          });
        break;
      case QEvent::WindowStateChange:
        // Maximised or restored in the frame the user works in, the window comes in front of the
        // windows of their own over it, as the frame's other commands bring a window up.
        if (auto* sub = subWindowOf(form_); sub && watched == sub && sub->mdiArea() &&
                                             sub->mdiArea()->activeSubWindow() == sub && sub->window()->isActiveWindow()) {
          // Only a window maximised or restored moves: the frame tells an activation by the same
          // event, and may be on its way to another size then.
          const bool restored = (static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMaximized) &&
                                !sub->isMaximized();
          // A command that changed it brings up the window it means to: that one stays in front.
          QTimer::singleShot(0, this, [sub = QPointer<QMdiSubWindow>(sub), n = bringUps(), restored] {
            if (sub && sub->isVisible() && sub->mdiArea() && sub->mdiArea()->activeSubWindow() == sub &&
                sub->window()->isActiveWindow() && n == bringUps()) {
              letOwnWindowsBehind(sub);
              // The manager restacks nothing when a window stops being kept in front.
              sub->window()->raise();
              // Restored to a place the client area no longer holds (it shrank since): moved in.
              const QRect view = sub->mdiArea()->viewport()->rect();
              if (restored && !sub->isMaximized() && !view.contains(sub->geometry())) {
                const QSize size = sub->size().boundedTo(view.size()).expandedTo(leastFrameOf(sub));
                placeWindow(sub, QRect(placeInside(QRect(sub->pos(), size), view), size));
              }
            }
          });
        }
        // Restored by the user to the place the program gave it, before the manager framed it as it
        // is: put there again once the manager has restored it.
        if (watched == form_ && form_->isWindow() && !form_->isMaximized() &&
            static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMaximized) {
          if (settleTries > 0 && placed.isValid()) followTicks = kFollowTicks;
          else wholeOnceRestored(form_);
        }
        [[fallthrough]];
      case QEvent::Move:
      case QEvent::Resize:
        // The manager tells of a place it gave: the one asked last, once it stands there.
        if (watched == form_ && form_->isWindow() && event->spontaneous() && settleTries > 0 && !heardPlaced)
          heardPlaced = standsWherePlaced();
        if (watched == form_ && form_->isWindow()) settle();
        if (watched == form_ && form_->isWindow()) letOwnWindowsBehindAgain();
        // The main window moved: the windows the program placed come off its bars once it stands.
        if (watched == form_ && form_ == theMainWindow()) keepBarsClearOnceSettled();
        break;
      case QEvent::Hide:
        if (watched == outerOf(form_) && closing_ && !event->spontaneous()) {
          closing_ = false;
          giveFrontBack();
        }
        break;
      default:
        break;
    }
    return false;
  }

 public:
  void settle() {
    if (settleTries <= 0 || !placed.isValid() || !form_->isVisible() || form_->isMaximized() || form_->isMinimized())
      return;
    if (form_->frameGeometry() == form_->geometry()) return followLater();  // not framed yet
    const std::optional<ServerPlace> server = placeOnTheServer(form_);
    if (onItsWay(form_, server)) return followLater();
    if (server) seenShownNormally(*server);
    if (server ? server->frame == placed : form_->frameGeometry() == placed) {
      // Standing there may be where it stood before the manager carried out the places asked for
      // since: settled once the manager told of it, or once it stayed there a while.
      if (server && !heardPlaced && ++standingTicks < kStandingTicks) return followLater();
      settleTries = 0;
      askAgainWhereApart(form_);
      return;
    }
    --settleTries;
    const QRect to = placed;
    // By the borders the manager draws now: Qt may still hold those of the window maximised.
    std::optional<QMargins> margins;
    if (server) margins = server->borders();
    QTimer::singleShot(0, this, [this, to, margins] {
      if (form_ && placed == to && form_->isVisible() && !form_->isMaximized()) placeFrame(form_, to, margins);
    });
    followLater();
  }

 private:
  // Where the screen shows the window: the server's place once Qt has heard of it, else Qt's.
  // Qt takes a place asked for at once, and asks the server nothing for a place it already holds:
  // the manager may meanwhile put the window elsewhere (its place from before a maximising), which
  // Qt hears of a moment later.
  bool standsWherePlaced() const {
    if (const std::optional<ServerPlace> server = placeOnTheServer(form_))
      return server->frame == placed && server->client == form_->geometry();
    return form_->frameGeometry() == placed;
  }

  void followLater() {
    if (followQueued_ || !xConnection()) return;
    // Never where it was asked: the manager keeps it elsewhere, as it would the user's place.
    if (followTicks <= 0) {
      settleTries = 0;
      return;
    }
    followQueued_ = true;
    --followTicks;
    QTimer::singleShot(25, this, [this] {
      followQueued_ = false;
      if (form_ && form_->isWindow()) settle();
    });
  }
  bool worksIn() const {
    if (!form_) return false;
    if (QMdiSubWindow* sub = subWindowOf(form_)) return sub->mdiArea() && sub->mdiArea()->activeSubWindow() == sub;
    // Qt hears of a change of the active window a moment after the manager made it.
    return form_->isActiveWindow() || (xConnection() && activeByTheManager() == form_->winId());
  }
  void giveFrontBack() {
    QPointer<QWidget> back = origin;
    if (!back || !outerOf(back)->isVisible() || outerOf(back)->isMinimized()) return;
    if (form_ && form_->isWindow()) {
      // Asked of the manager right after the window went, before it gives the focus elsewhere.
      bringUp(back);
    } else {
      // Once the frame has chosen its next window by its own order.
      QTimer::singleShot(0, qApp, [back] {
        if (back && outerOf(back)->isVisible()) bringUp(back);
      });
    }
  }

  QPointer<QWidget> form_;
  QPointer<QWidget> outer_;
  bool closing_ = false;
  bool followQueued_ = false;
};

WindowWatch* watchOf(QWidget* form) {
  if (!form) return nullptr;
  if (auto* w = form->findChild<WindowWatch*>(QStringLiteral("tq_windowWatch"), Qt::FindDirectChildrenOnly)) return w;
  return new WindowWatch(form);
}

// Once the main window stands where the manager put it, the windows the program placed come off
// its title and menu bars: moved, maximised or restored, its bars are elsewhere. Asked again on
// every move, so the last place counts.
void keepBarsClearOnceSettled(int tries) {
  static bool queued = false;
  if (queued) return;
  queued = true;
  QTimer::singleShot(tries == kBarsClearTries ? 0 : 20, qApp, [tries] {
    queued = false;
    QWidget* main = theMainWindow();
    if (!main || !main->isVisible() || main->isMinimized()) return;
    // The server has it where Qt does: Qt takes a place the program asks for at once, and the
    // manager may first put the window elsewhere.
    const std::optional<ServerPlace> server = placeOnTheServer(main);
    const bool stands = main->frameGeometry() != main->geometry() && !watchOf(main)->placing() &&
                        (!xConnection() || maximisedByTheManager(main) == main->isMaximized()) &&
                        (!server || server->client == main->geometry());
    if (!stands) {
      if (tries > 0) keepBarsClearOnceSettled(tries - 1);
      else keepMainWindowBarsClear();
      return;
    }
    keepBarsClear(mainWindowBars());
  });
}

// A press of the mouse in a window of the main window's frame brings that window in front of the
// windows of their own that cover it, as the manager brings up a window of its own clicked on; a
// press on the menu bar leaves them where they are.
class PressesInTheFrame final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType()) return false;
    QWidget* main = theMainWindow();
    auto* w = static_cast<QWidget*>(watched);
    if (!main || w->window() != main) return false;
    for (QWidget* p = w; p && p != main; p = p->parentWidget())
      if (auto* sub = qobject_cast<QMdiSubWindow*>(p); sub && sub->mdiArea()) {
        ++pressesInFrame();
        letOwnWindowsBehind(sub);
        main->raise();
        break;
      }
    return false;
  }
};

// The form a window shows: a sub-window's own widget, or the window itself.
QWidget* formOf(QWidget* window) {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(window); sub && sub->widget()) return sub->widget();
  return window;
}

QRect placeOf(QWidget* outer) { return outer->isWindow() ? frameOf(outer) : outer->geometry(); }

void remember(QWidget* form) {
  WindowWatch* watch = watchOf(form);
  QWidget* outer = outerOf(form);
  watch->follow(outer);
  watch->placed = placeOf(outer);
  watch->programMaximised = outer->isMaximized();
}

// Where a top-level window's frame and the top of its client area stand for the windows placed
// beside it: where the program placed it while the manager is yet to put it there.
struct Standing {
  QRect frame;
  int clientTop = 0;
};
Standing standingOf(QWidget* window) {
  const WindowWatch* watch = watchOf(window);
  if (!watch->placing()) return {frameOf(window), window->geometry().top()};
  // Below the title bar the manager draws on a window shown normally: Qt may still hold the one of
  // the window maximised.
  int title = normalBorders() ? normalBorders()->top() : frameMargins(window, false).top();
  if (const std::optional<ServerPlace> server = placeOnTheServer(window);
      server && !maximisedByTheManager(window) && drawnNormally(server->borders())) {
    seenShownNormally(*server);
    title = server->borders().top();
  }
  return {watch->placed, watch->placed.top() + title};
}

// A window's caption, of a top-level window where it is to stand.
QRect captionToBe(QWidget* window) {
  if (!window->isWindow()) return captionOf(window);
  const Standing at = standingOf(window);
  return QRect(at.frame.left(), at.frame.top(), at.frame.width(), std::max(at.clientTop - at.frame.top(), 1));
}

bool near(const QRect& a, const QRect& b) {
  return std::abs(a.left() - b.left()) <= kSlack && std::abs(a.top() - b.top()) <= kSlack &&
         std::abs(a.width() - b.width()) <= kSlack && std::abs(a.height() - b.height()) <= kSlack;
}

// The corner a window brought up from another takes: a title bar below and right of that one's.
QPoint cascadedFrom(const QRect& from, const QWidget* window) {
  const int step = std::max(window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window), 1);
  return from.topLeft() + QPoint(step, step);
}

// The size a window would rather have: the size it declares (its design size), else its own.
QSize wantedFrameOf(QWidget* form, QWidget* outer) {
  QSize client = form->property("tq_wantedSize").toSize();
  if (!client.isValid()) return placeOf(outer).size();
  if (outer->isWindow()) return client + frameExtra(outer);
  return client + (outer->size() - form->size());
}

// ---- bringing a window up -------------------------------------------------------------------

// Once a top-level window the manager has not activated yet becomes active, a frame's client area
// activates the sub-window that was active before: the one brought up is made active again then.
class ActivateOnceActive final : public QObject {
 public:
  ActivateOnceActive(QWidget* top, QMdiSubWindow* sub)
      : QObject(top), sub_(sub), presses_(pressesInFrame()), bringUps_(bringUps()) {
    setObjectName(QStringLiteral("tq_activateOnceActive"));
    top->installEventFilter(this);
  }
  // Only the window brought up last is made active again.
  static void arm(QWidget* top, QMdiSubWindow* sub) {
    disarm(top);
    if (!top->isActiveWindow()) new ActivateOnceActive(top, sub);
  }
  static void disarm(QWidget* top) {
    for (auto* earlier : top->findChildren<ActivateOnceActive*>(QStringLiteral("tq_activateOnceActive"),
                                                                  Qt::FindDirectChildrenOnly)) {
      top->removeEventFilter(earlier);
      earlier->deleteLater();
    }
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::WindowActivate) return false;
    // The window the user pressed in to activate the frame is the one they work in, and a window
    // brought up before this turn comes is the one the next command asked for.
    QPointer<QMdiSubWindow> sub = sub_;
    QTimer::singleShot(0, qApp, [sub, n = presses_, b = bringUps_] {
      if (sub && sub->isVisible() && sub->mdiArea() && n == pressesInFrame() && b == bringUps())
        sub->mdiArea()->setActiveSubWindow(sub);
    });
    deleteLater();
    return false;
  }

 private:
  QPointer<QMdiSubWindow> sub_;
  int presses_;
  int bringUps_;
};

// A window of a frame held disabled while the program works cannot be made active: it is brought
// up again once it is enabled, unless another window was brought up meanwhile.
class BringUpOnceEnabled final : public QObject {
 public:
  static void arm(QMdiSubWindow* sub, QWidget* form, QWidget* from) {
    for (auto* earlier : sub->findChildren<BringUpOnceEnabled*>(QStringLiteral("tq_bringUpOnceEnabled"),
                                                                Qt::FindDirectChildrenOnly)) {
      sub->removeEventFilter(earlier);
      earlier->deleteLater();
    }
    sub->installEventFilter(new BringUpOnceEnabled(sub, form, from));
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* sub = qobject_cast<QMdiSubWindow*>(watched);
    if (event->type() != QEvent::EnabledChange || !sub || !sub->isEnabled()) return false;
    sub->removeEventFilter(this);
    if (bringUps() != count_) {
      deleteLater();
      return false;
    }
    QTimer::singleShot(0, qApp, [form = form_, from = from_, n = count_] {
      if (form && outerOf(form)->isVisible() && n == bringUps()) bringUp(form, from);
    });
    deleteLater();
    return false;
  }

 private:
  BringUpOnceEnabled(QMdiSubWindow* sub, QWidget* form, QWidget* from)
      : QObject(sub), form_(form), from_(from), count_(bringUps()) {
    setObjectName(QStringLiteral("tq_bringUpOnceEnabled"));
  }
  QPointer<QWidget> form_, from_;
  int count_;
};

void bringUpTopLevel(QWidget* form, QWidget* from) {
  if (form->isMinimized()) form->showNormal();
  keepInFront(form, true);
  if (!form->isMaximized() && form != theMainWindow()) {
    const QRect work = workAreaOf(form);
    // Where it is to stand: Qt may hold a frame in between for a window the program just placed.
    const QRect frame = standingOf(form).frame;
    const bool user = placedByUser(form);
    const QRect bars = user ? QRect() : mainWindowBars();
    QWidget* fromTop = from ? from->window() : nullptr;
    // A window maximised in a frame shows its caption in the frame's title bar; a maximised window
    // of its own keeps its title bar.
    const bool captionInFrame = subWindowOf(from) && subWindowOf(from)->isMaximized();
    const QRect caption =
        !user && from && fromTop != form && from->isVisible() && !captionInFrame ? captionToBe(from) : QRect();
    // A frame smaller than the window can be is not where it will stand: Qt may not know the
    // place of a window taken out of a frame and not shown again yet.
    const QSize least = leastFrameAt(form, frame.width());
    const bool whole = work.contains(frame) && frame.width() >= least.width() && frame.height() >= least.height();
    const bool clear = !frame.intersects(bars) && !(caption.isValid() && frame.intersects(caption));
    if (!whole || !clear) {
      QRect to;
      if (user) {
        to = QRect(placeInside(frame, work), frame.size());
      } else {
        const QPoint corner = from && from->isWindow() ? cascadedFrom(standingOf(from).frame, form) : frame.topLeft();
        const QSize wanted = wantedFrameOf(form, form);
        const QSize least = leastFrameAt(form, std::min(wanted.width(), work.width()));
        to = placeWithin({work, wanted, least, corner, bars, caption});
      }
      placeWindow(form, to);
    }
  }
  form->show();
  form->raise();
  askToActivate(form);
}

// The main window comes in front of the windows of their own that would cover this sub-window of
// it, or its title and menu bars.
void letOwnWindowsBehind(QMdiSubWindow* sub) {
  QMdiArea* area = sub->mdiArea();
  if (!area) return;
  QWidget* top = area->window();
  const QRect shown = QRect(sub->mapToGlobal(QPoint(0, 0)), sub->size())
                          .intersected(QRect(area->viewport()->mapToGlobal(QPoint(0, 0)), area->viewport()->size()));
  const QRect bars = top == theMainWindow() ? mainWindowBars() : QRect();
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != top && w->isVisible() && !w->isMinimized() && w->property("tq_keptInFront").isValid() &&
        (frameOf(w).intersects(shown) || frameOf(w).intersects(bars)))
      keepInFront(w, false);
}

// The sub-window brought up last, while the manager catches up with what Qt was told: a window of
// its own or the main window that stands elsewhere than Qt knew when it was brought up may cover it
// once it has moved.
struct LastInArea {
  QPointer<QMdiSubWindow> sub;
  int count = 0;
  QElapsedTimer since;
};
LastInArea& lastInArea() {
  static LastInArea last;
  return last;
}

void letOwnWindowsBehindAgain() {
  const LastInArea& last = lastInArea();
  if (!last.sub || last.count != bringUps() || !last.since.isValid() || last.since.elapsed() > 10000) return;
  QTimer::singleShot(0, qApp, [sub = last.sub, n = last.count] {
    // Only while the frame is the window the user works in: a window of its own being dragged over
    // it stays in front.
    if (!sub || n != bringUps() || !sub->isVisible() || !sub->mdiArea() || sub->mdiArea()->activeSubWindow() != sub ||
        !sub->window()->isActiveWindow())
      return;
    const auto inFront = [] {
      int kept = 0;
      for (QWidget* w : QApplication::topLevelWidgets()) kept += keptInFront(w) ? 1 : 0;
      return kept;
    };
    const int before = inFront();
    letOwnWindowsBehind(sub);
    if (inFront() != before) sub->window()->raise();
  });
}

void bringUpInArea(QMdiSubWindow* sub, QWidget* form, QWidget* from) {
  lastInArea().sub = sub;
  lastInArea().count = bringUps();
  lastInArea().since.start();
  QMdiArea* area = sub->mdiArea();
  if (!sub->isEnabled()) BringUpOnceEnabled::arm(sub, form, from);
  if (sub->isMinimized()) sub->showNormal();
  sub->show();
  form->show();
  if (!sub->isMaximized()) {
    const QRect view = area->viewport()->rect();
    const QRect g = sub->geometry();
    const bool user = placedByUser(form);
    QMdiSubWindow* fromSub = from ? subWindowOf(from) : nullptr;
    const QRect caption = !user && fromSub && fromSub != sub && fromSub->mdiArea() == area && fromSub->isVisible() &&
                                  !fromSub->isMaximized()
                              ? captionOf(fromSub)
                              : QRect();
    const bool fits = g.width() <= view.width() && g.height() <= view.height();
    const bool whole = fits ? view.contains(g) : g.topLeft() == view.topLeft();
    const bool clear = !(caption.isValid() && g.intersects(caption));
    if (!user && (!whole || !clear)) {
      const QPoint corner = fromSub ? cascadedFrom(fromSub->geometry(), sub) : g.topLeft();
      // A window whose texts wrap needs less height the wider it is: its least height at the width
      // it will have.
      const QSize wanted = wantedFrameOf(form, sub);
      sub->resize(std::min(wanted.width(), view.width()), sub->height());
      QRect place = placeWithin({view, wanted, leastFrameOf(sub), corner, {}, caption});
      // Where the others, or this place, reach past the area, its scroll bars take their room first.
      if (const QSize room = roomBesideOthers(sub, area->contentsRect().size(), place); room != view.size()) {
        sub->resize(std::min(wanted.width(), room.width()), sub->height());
        place = placeWithin({QRect(QPoint(0, 0), room), wanted, leastFrameOf(sub), corner, {}, caption});
      }
      placeWindow(sub, place);
    }
  }
  sub->raise();
  area->setActiveSubWindow(sub);
  // The frame gives the focus back to the widget that had it when it is activated again, and the
  // sub-window holding that one becomes active: the focus goes into this one now.
  if (QWidget* inside = sub->widget(); inside && !sub->isAncestorOf(area->window()->focusWidget()))
    (inside->focusWidget() ? inside->focusWidget() : inside)->setFocus(Qt::OtherFocusReason);
  scrollIntoView(sub);
  QWidget* top = area->window();
  letOwnWindowsBehind(sub);
  if (top->isMinimized()) top->showNormal();
  ActivateOnceActive::arm(top, sub);
  top->raise();
  askToActivate(top);
}

}  // namespace

void setMainWindow(QWidget* main) {
  theMainWindow() = main;
  if (!main) return;
  watchOf(main);
  static QPointer<PressesInTheFrame> presses;
  if (!presses) {
    presses = new PressesInTheFrame(qApp);
    qApp->installEventFilter(presses);
  }
}

QWidget* mainWindow() { return theMainWindow(); }

void makeOwnWindow(QWidget* window) {
  if (!window) return;
  window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  window->setProperty("tq_keptInFront", QVariant());
  window->winId();
  keepInFront(window, true);
  watchOf(window);
}

bool keptInFront(const QWidget* window) { return window && window->property("tq_keptInFront").toBool(); }

void bringUp(QWidget* window, QWidget* from) {
  if (!window) return;
  ++bringUps();
  QWidget* form = formOf(window);
  if (from) from = formOf(from);
  WindowWatch* watch = watchOf(form);
  watch->follow(outerOf(form));
  if (from && from != form) watch->origin = from;
  if (QMdiSubWindow* sub = subWindowOf(form); sub && sub->mdiArea()) bringUpInArea(sub, form, from);
  else bringUpTopLevel(form, from);
}

QWidget* cameFrom(QWidget* window) {
  if (!window) return nullptr;
  auto* w = formOf(window)->findChild<WindowWatch*>(QStringLiteral("tq_windowWatch"), Qt::FindDirectChildrenOnly);
  return w ? w->origin.data() : nullptr;
}

void placeWindow(QWidget* window, const QRect& frame) {
  if (!window) return;
  QWidget* outer = window->isWindow() || qobject_cast<QMdiSubWindow*>(window) ? window : outerOf(window);
  const bool wasMaximised = outer->isMaximized();
  if (wasMaximised) showInState(outer, Qt::WindowNoState);
  QRect to = frame;
  if (outer->isWindow()) {
    // Never smaller than its least size, which the manager would keep by growing it past the screen's
    // edge: whole on the work area comes first. Its least height is that at its new width, which
    // the manager is told before the window has that width.
    const QSize least = leastFrameAt(outer, to.width());
    to.setSize(to.size().expandedTo(least));
    if (const int h = least.height() - frameExtra(outer).height(); h < outer->minimumHeight()) outer->setMinimumHeight(h);
    if (const QRect work = workAreaOf(outer); !work.isEmpty()) to.moveTopLeft(placeInside(to, work));
    // Restored just now, the window has its borders back only once the manager has restored it.
    placeFrame(outer, to, frameMargins(outer, !wasMaximised));
  } else {
    outer->setGeometry(to);
  }
  QWidget* form = formOf(outer);
  remember(form);
  // Placed before the manager framed it, the window is told by the place asked for.
  WindowWatch* watch = watchOf(form);
  watch->placed = to;
  watch->settleTries = outer->isWindow() ? 6 : 0;
  watch->followTicks = outer->isWindow() ? kFollowTicks : 0;
  watch->heardPlaced = false;
  watch->standingTicks = 0;
  // The manager gives a window it restores its place from before the maximising, however late:
  // the window is followed until it stands where it was placed.
  if (outer->isWindow()) watch->settle();
}

void showInState(QWidget* window, Qt::WindowState state) {
  if (!window) return;
  constexpr Qt::WindowStates kShown = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
  // A sub-window of a frame keeps its place among the frame's windows: the frame marks it active
  // again itself.
  window->setWindowState((window->windowState() & ~(kShown | Qt::WindowActive)) | state);
  window->setVisible(true);
}

void placedByProgram(QWidget* window) {
  if (window) remember(formOf(window));
}

bool placedByUser(QWidget* window) {
  if (!window) return false;
  QWidget* form = formOf(window);
  auto* watch = form->findChild<WindowWatch*>(QStringLiteral("tq_windowWatch"), Qt::FindDirectChildrenOnly);
  QWidget* outer = outerOf(form);
  if (!watch) return false;
  if (outer->isMaximized()) return !watch->programMaximised;
  // On its way to the place the program gave it, the manager has not put it there yet.
  if (watch->placing()) return false;
  return watch->placed.isValid() && !watch->programMaximised && !near(placeOf(outer), watch->placed);
}

QRect mainWindowBars() {
  QWidget* main = theMainWindow();
  if (!main || !main->isVisible()) return {};
  const Standing at = standingOf(main);
  int bottom = at.clientTop - 1;
  if (auto* mw = qobject_cast<QMainWindow*>(main); mw && mw->menuWidget() && mw->menuWidget()->isVisible())
    // The menu bar grows a little while a maximised window's buttons stand in it.
    bottom = at.clientTop + mw->menuWidget()->geometry().bottom() + kSlack;
  return QRect(at.frame.left(), at.frame.top(), at.frame.width(), bottom - at.frame.top() + 1);
}

QRect captionOf(const QWidget* window) {
  const QWidget* outer = window;
  if (QMdiSubWindow* sub = subWindowOf(window)) outer = sub;
  if (const auto* sub = qobject_cast<const QMdiSubWindow*>(outer)) {
    const int title = sub->widget() ? sub->widget()->geometry().top() : 0;
    return QRect(sub->geometry().left(), sub->geometry().top(), sub->width(), std::max(title, 1));
  }
  const QRect frame = frameOf(outer);
  return QRect(frame.left(), frame.top(), frame.width(), std::max(outer->geometry().top() - frame.top(), 1));
}

QRect placeWithin(const PlaceRequest& r) {
  const QRect room = r.room;
  if (room.isEmpty()) return QRect(r.corner, r.wanted.expandedTo(r.least));
  // The room cut into bands of its whole width by the strips kept clear.
  const auto cut = [](const QList<QRect>& bands, const QRect& strip) {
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
  };
  const auto inBand = [&](const QRect& band) {
    const QSize size = r.wanted.boundedTo(band.size()).expandedTo(r.least);
    const int x = std::clamp(r.corner.x(), band.left(), std::max(band.left(), band.right() + 1 - size.width()));
    const int y = std::clamp(r.corner.y(), band.top(), std::max(band.top(), band.bottom() + 1 - size.height()));
    return QRect(QPoint(x, y), size);
  };
  const auto choose = [&](QList<QRect> bands) -> QRect {
    // Below the caption first, then above it, then the highest band.
    std::stable_sort(bands.begin(), bands.end(), [&](const QRect& a, const QRect& b) {
      const auto rank = [&](const QRect& band) {
        if (!r.caption.isValid()) return band.contains(QPoint(band.left(), r.corner.y())) ? 0 : 1;
        if (band.top() == r.caption.bottom() + 1) return 0;
        if (band.bottom() == r.caption.top() - 1) return 1;
        return 2;
      };
      if (rank(a) != rank(b)) return rank(a) < rank(b);
      return a.height() > b.height();
    });
    for (const QRect& band : bands)
      if (band.height() >= r.least.height()) return inBand(band);
    return {};
  };
  const QList<QRect> whole{room};
  for (const QList<QRect>& bands : {cut(cut(whole, r.keepClear), r.caption), cut(whole, r.keepClear)})
    if (const QRect place = choose(bands); place.isValid()) return place;
  // Neither above nor below the bars is there room for it: the bars give way before the caption,
  // the window at its least height covering as little of them as it can.
  if (r.caption.isValid() && r.keepClear.isValid()) {
    QList<QRect> lanes = cut(whole, r.caption);
    // Below the caption first, then above it.
    std::stable_sort(lanes.begin(), lanes.end(), [&](const QRect& a, const QRect& b) {
      return (a.top() > r.caption.bottom()) > (b.top() > r.caption.bottom());
    });
    for (const QRect& lane : lanes) {
      if (lane.height() < r.least.height()) continue;
      const QRect column = inBand(lane);
      const int h = r.least.height(), lowest = lane.bottom() + 1 - h;
      const auto over = [&](int y) { return QRect(column.left(), y, column.width(), h).intersected(r.keepClear).height(); };
      int best = std::clamp(r.corner.y(), lane.top(), lowest);
      for (int y : {lane.top(), lowest, r.keepClear.bottom() + 1, r.keepClear.top() - h})
        if (const int at = std::clamp(y, lane.top(), lowest); over(at) < over(best)) best = at;
      return QRect(column.left(), best, column.width(), h);
    }
  }
  // No band holds it: at its least height from the top of the tallest band, reaching past that
  // band as little as it must.
  QRect tallest = room;
  if (const QList<QRect> bands = cut(whole, r.keepClear); !bands.isEmpty())
    tallest = *std::max_element(bands.begin(), bands.end(),
                                [](const QRect& a, const QRect& b) { return a.height() < b.height(); });
  QRect place = inBand(room);
  place.setHeight(std::min(place.height(), std::max(r.least.height(), tallest.height())));
  place.moveTop(std::clamp(tallest.top(), room.top(), std::max(room.top(), room.bottom() + 1 - place.height())));
  return place;
}

void keepMainWindowBarsClear() { keepBarsClear(mainWindowBars()); }

namespace {

void keepBarsClear(const QRect& bars) {
  if (!bars.isValid()) return;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w == theMainWindow() || !w->isVisible() || w->isMinimized() || w->isMaximized() ||
        !w->property("tq_keptInFront").isValid() || placedByUser(w))
      continue;
    // Where the manager is yet to put it, once it has.
    const QRect frame = standingOf(w).frame;
    if (!frame.intersects(bars)) continue;
    placeWindow(w, placeWithin({workAreaOf(w), frame.size(), leastFrameOf(w), frame.topLeft(), bars, {}}));
  }
}

}  // namespace

FrameWindows frameWindowsOf(QMdiArea* area) {
  FrameWindows w;
  w.area = area;
  if (!area) return w;
  for (QMdiSubWindow* s : area->subWindowList(QMdiArea::StackingOrder))
    if (s->isVisible()) w.order << s;
  w.current = area->currentSubWindow();
  return w;
}

void giveFrameWindowsBack(const FrameWindows& before) {
  if (!before.area) return;
  QTimer::singleShot(0, before.area, [before] {
    QList<QMdiSubWindow*> order;
    for (const QPointer<QMdiSubWindow>& s : before.order)
      if (s && s->isVisible() && s->widget()) order << s;
    QMdiSubWindow* next = before.current && order.contains(before.current.data()) ? before.current.data() : nullptr;
    if (!next && !order.isEmpty()) next = order.last();
    // Activation restacks the frame's windows by its own order: they are put back after it.
    if (next) before.area->setActiveSubWindow(next);
    for (QMdiSubWindow* s : order) s->raise();
  });
}

QList<QRect> tileCells(const QRect& area, int count, const QSize& least) {
  QList<QRect> cells;
  if (count <= 0 || area.isEmpty()) return cells;
  const int columns = std::clamp(least.width() > 0 ? area.width() / least.width() : count, 1, count);
  const int rows = (count + columns - 1) / columns;
  // Rows that cannot each have the least height overlap, each as high as that.
  const bool overlap = rows > 1 && least.height() * rows > area.height();
  for (int r = 0; r < rows; ++r) {
    const int inRow = std::min(columns, count - r * columns);
    int top = area.top() + area.height() * r / rows, bottom = area.top() + area.height() * (r + 1) / rows;
    if (overlap) {
      const int height = std::min(least.height(), area.height());
      top = area.top() + (area.height() - height) * r / (rows - 1);
      bottom = top + height;
    }
    for (int c = 0; c < inRow; ++c) {
      const int left = area.left() + area.width() * c / inRow, right = area.left() + area.width() * (c + 1) / inRow;
      cells.append(QRect(left, top, right - left, bottom - top));
    }
  }
  return cells;
}

}  // namespace tq::ui

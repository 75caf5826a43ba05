#include "XDesktop.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStyleHints>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <utility>
#include <cstdlib>
#include <poll.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace tq::test::x {
namespace {

xcb_connection_t* connection() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

xcb_window_t root(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
  static QHash<QByteArray, xcb_atom_t> atoms;
  const QByteArray key(name);
  if (const auto it = atoms.constFind(key); it != atoms.cend()) return *it;
  xcb_intern_atom_reply_t* r =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(key.size()), key.constData()), nullptr);
  const xcb_atom_t a = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  std::free(r);
  atoms.insert(key, a);
  return a;
}

// The 32-bit values of a property (windows, atoms, cardinals).
QList<quint32> property32(xcb_connection_t* c, xcb_window_t window, const char* name, xcb_atom_t type) {
  QList<quint32> values;
  xcb_get_property_reply_t* r =
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, atom(c, name), type, 0, 4096), nullptr);
  if (r && r->format == 32) {
    const auto* data = static_cast<const quint32*>(xcb_get_property_value(r));
    const int n = xcb_get_property_value_length(r) / 4;
    for (int i = 0; i < n; ++i) values << data[i];
  }
  std::free(r);
  return values;
}

QString atomName(xcb_connection_t* c, xcb_atom_t a) {
  xcb_get_atom_name_reply_t* r = xcb_get_atom_name_reply(c, xcb_get_atom_name(c, a), nullptr);
  QString name;
  if (r) name = QString::fromLatin1(xcb_get_atom_name_name(r), xcb_get_atom_name_name_length(r));
  std::free(r);
  return name;
}

// The program's own top-level windows, by their native ids.
QSet<WId> ownWindows() {
  QSet<WId> ids;
  for (QWindow* w : QGuiApplication::topLevelWindows())
    if (w->handle()) ids.insert(w->winId());
  return ids;
}

// A window's place in its parent, and whether it is mapped and seen there.
struct Child {
  xcb_window_t id = 0;
  QRect rect;
  bool viewable = false;
  bool overrideRedirect = false;
};

// The children of a window, from the bottom of their stack to the top, with their places.
QList<Child> childrenOf(xcb_connection_t* c, xcb_window_t parent) {
  QList<Child> children;
  xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, parent), nullptr);
  if (!tree) return children;
  const xcb_window_t* ids = xcb_query_tree_children(tree);
  const int n = xcb_query_tree_children_length(tree);
  QList<xcb_get_geometry_cookie_t> geometries;
  QList<xcb_get_window_attributes_cookie_t> attributes;
  for (int i = 0; i < n; ++i) {
    geometries << xcb_get_geometry(c, ids[i]);
    attributes << xcb_get_window_attributes(c, ids[i]);
  }
  for (int i = 0; i < n; ++i) {
    Child child;
    child.id = ids[i];
    if (xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, geometries[i], nullptr)) {
      child.rect = QRect(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width);
      std::free(g);
    }
    if (xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(c, attributes[i], nullptr)) {
      child.viewable = a->map_state == XCB_MAP_STATE_VIEWABLE;
      child.overrideRedirect = a->override_redirect;
      std::free(a);
    }
    children << child;
  }
  std::free(tree);
  return children;
}

xcb_window_t parentOf(xcb_connection_t* c, xcb_window_t window) {
  xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
  const xcb_window_t parent = tree ? tree->parent : 0;
  std::free(tree);
  return parent;
}

// Where a window's corner is on the screen.
QPoint originOf(xcb_connection_t* c, xcb_window_t window) {
  xcb_translate_coordinates_reply_t* t =
      xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, root(c), 0, 0), nullptr);
  const QPoint at = t ? QPoint(t->dst_x, t->dst_y) : QPoint();
  std::free(t);
  return at;
}

// ---- input ----

void fake(xcb_connection_t* c, uint8_t type, uint8_t detail, const QPoint& at = {}) {
  xcb_test_fake_input(c, type, detail, XCB_CURRENT_TIME, type == XCB_MOTION_NOTIFY ? root(c) : XCB_NONE,
                      static_cast<int16_t>(at.x()), static_cast<int16_t>(at.y()), 0);
  xcb_flush(c);
}

// A connection of the tests' own, on which the window manager's answer is awaited without taking
// events from the program's, and a window never mapped whose frame extents the manager is asked for.
struct ManagerBarrier {
  xcb_connection_t* c = nullptr;
  xcb_window_t window = 0;
  xcb_atom_t request = 0, extents = 0;
  xcb_window_t root = 0;
};

ManagerBarrier makeBarrier() {
  ManagerBarrier b;
  if (!connection()) return b;
  b.c = xcb_connect(nullptr, nullptr);
  if (!b.c || xcb_connection_has_error(b.c)) {
    if (b.c) xcb_disconnect(b.c);
    b.c = nullptr;
    return b;
  }
  b.root = root(b.c);
  b.window = xcb_generate_id(b.c);
  const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(b.c, XCB_COPY_FROM_PARENT, b.window, b.root, -100, -100, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                    XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
  b.request = atom(b.c, "_NET_REQUEST_FRAME_EXTENTS");
  b.extents = atom(b.c, "_NET_FRAME_EXTENTS");
  xcb_flush(b.c);
  return b;
}

// Waits until the window manager has handled the input the server sent it so far: it answers a
// request for the frame extents of a window it does not manage in turn with its other events, so once
// the answer is there the input before it has reached the manager, and the grabs it takes on a press
// (a title bar's drag, Alt+Tab's switcher) are in place before the next key or motion. A manager
// that does not answer holds the input up for two seconds at most.
void letTheManagerHear() {
  static ManagerBarrier b = makeBarrier();
  if (!b.c) return;
  xcb_client_message_event_t e{};
  e.response_type = XCB_CLIENT_MESSAGE;
  e.format = 32;
  e.window = b.window;
  e.type = b.request;
  xcb_send_event(b.c, 0, b.root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&e));
  xcb_flush(b.c);
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(b.c)) {
      const bool answer = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                          reinterpret_cast<xcb_property_notify_event_t*>(event)->atom == b.extents;
      std::free(event);
      if (answer) return;
    }
    const int left = 2000 - static_cast<int>(waited.elapsed());
    if (left <= 0 || xcb_connection_has_error(b.c)) return;
    pollfd fd{xcb_get_file_descriptor(b.c), POLLIN, 0};
    poll(&fd, 1, left);
  }
}

// Lets the manager, then the program, hear what the server did with the input sent so far.
void letTheProgramHear() {
  roundTrip();
  letTheManagerHear();
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

uint8_t buttonNumber(Qt::MouseButton button) {
  switch (button) {
    case Qt::RightButton: return 3;
    case Qt::MiddleButton: return 2;
    default: return 1;
  }
}

// The keysym of a key as X names it (X11/keysymdef.h), 0 for one not known here.
quint32 keysymOf(int key) {
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<quint32>('a' + (key - Qt::Key_A));
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<quint32>('0' + (key - Qt::Key_0));
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return 0xffbe + static_cast<quint32>(key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Tab: return 0xff09;
    case Qt::Key_Return: return 0xff0d;
    case Qt::Key_Enter: return 0xff8d;
    case Qt::Key_Escape: return 0xff1b;
    case Qt::Key_Space: return 0x20;
    case Qt::Key_Up: return 0xff52;
    case Qt::Key_Down: return 0xff54;
    case Qt::Key_Left: return 0xff51;
    case Qt::Key_Right: return 0xff53;
    case Qt::Key_Alt: return 0xffe9;
    case Qt::Key_Shift: return 0xffe1;
    case Qt::Key_Control: return 0xffe3;
    default: return 0;
  }
}

// The key that gives a keysym without shift, 0 when the keyboard has none.
uint8_t keycodeOf(xcb_connection_t* c, quint32 keysym) {
  const xcb_setup_t* setup = xcb_get_setup(c);
  const int count = setup->max_keycode - setup->min_keycode + 1;
  xcb_get_keyboard_mapping_reply_t* r = xcb_get_keyboard_mapping_reply(
      c, xcb_get_keyboard_mapping(c, setup->min_keycode, static_cast<uint8_t>(count)), nullptr);
  uint8_t code = 0;
  if (r) {
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(r);
    const int per = r->keysyms_per_keycode;
    for (int k = 0; k < count && !code; ++k)
      if (syms[k * per] == keysym) code = static_cast<uint8_t>(setup->min_keycode + k);
  }
  std::free(r);
  return code;
}

QList<uint8_t> modifierCodes(xcb_connection_t* c, Qt::KeyboardModifiers held, bool* ok) {
  QList<uint8_t> codes;
  for (const auto& [modifier, key] : {std::pair{Qt::ControlModifier, Qt::Key_Control}, std::pair{Qt::AltModifier, Qt::Key_Alt},
                                      std::pair{Qt::ShiftModifier, Qt::Key_Shift}})
    if (held & modifier) {
      const uint8_t code = keycodeOf(c, keysymOf(key));
      *ok = *ok && code;
      codes << code;
    }
  return codes;
}

// Where the clicks of the last double-click time went, and when: a click at the same place as one of
// them waits it out, as a user's second click would, so that it is not taken for a double-click. Not
// only the last one: a click on the frame the manager draws (the frame's close box) never reaches
// the program, which takes a click back where the one before it went for the second of a double-click.
struct Click {
  QPoint at;
  QElapsedTimer since;
};
QList<Click> g_clicks;
// A press and release at a point: a next click near it soon after would be a double click.
void noteClick(const QPoint& at) {
  g_clicks.append({at, {}});
  g_clicks.last().since.start();
}

}  // namespace

bool canPress() {
  xcb_connection_t* c = connection();
  if (!c) return false;
  const xcb_query_extension_reply_t* e = xcb_get_extension_data(c, &xcb_test_id);
  return e && e->present;
}

void roundTrip() {
  xcb_connection_t* c = connection();
  if (!c) return;
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

namespace {
// Buttons pressed and not let go: the window a press went to, or the manager, holds the pointer.
int g_buttonsHeld = 0;

// Hears, while it lives, the motions of the pointer the program takes from the server (Qt keeps only
// the last of the motions it finds queued together, and hears none of those it drops).
class MotionHeard final : public QAbstractNativeEventFilter {
 public:
  explicit MotionHeard(xcb_connection_t* c) : xinput_(xinputOpcode(c)) {
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
  ~MotionHeard() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t" || !message) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const int kind = event->response_type & 0x7f;
    constexpr uint16_t kXiMotion = 6;
    const bool motion =
        kind == XCB_MOTION_NOTIFY || (kind == XCB_GE_GENERIC && xinput_ &&
                                      reinterpret_cast<const xcb_ge_generic_event_t*>(event)->extension == xinput_ &&
                                      reinterpret_cast<const xcb_ge_generic_event_t*>(event)->event_type == kXiMotion);
    if (motion && !heard) {
      heard = true;
      loop.quit();
    }
    return false;
  }
  bool heard = false;
  QEventLoop loop;

 private:
  // The opcode of the events the X input extension sends, which Qt reads the pointer by (0: none).
  static uint8_t xinputOpcode(xcb_connection_t* c) {
    static QHash<xcb_connection_t*, uint8_t> opcodes;
    if (const auto it = opcodes.constFind(c); it != opcodes.cend()) return *it;
    const char name[] = "XInputExtension";
    uint8_t opcode = 0;
    if (xcb_query_extension_reply_t* r =
            xcb_query_extension_reply(c, xcb_query_extension(c, sizeof name - 1, name), nullptr)) {
      if (r->present) opcode = r->major_opcode;
      std::free(r);
    }
    opcodes.insert(c, opcode);
    return opcode;
  }
  uint8_t xinput_ = 0;
};

// The deepest window under the pointer, and where the pointer is.
std::pair<xcb_window_t, QPoint> underThePointer(xcb_connection_t* c) {
  xcb_window_t window = root(c);
  QPoint at;
  for (int depth = 0; depth < 16; ++depth) {
    xcb_query_pointer_reply_t* r = xcb_query_pointer_reply(c, xcb_query_pointer(c, window), nullptr);
    if (!r) break;
    if (depth == 0) at = QPoint(r->root_x, r->root_y);
    const xcb_window_t child = r->child;
    std::free(r);
    if (!child) break;
    window = child;
  }
  return {window, at};
}
}  // namespace

void moveTo(const QPoint& at) {
  xcb_connection_t* c = connection();
  if (!c || !canPress()) return letTheProgramHear();
  const QPoint from = underThePointer(c).second;
  MotionHeard heard(c);
  fake(c, XCB_MOTION_NOTIFY, 0, at);
  letTheProgramHear();
  // The motion over a window of the program reaches it a moment after the server made it: heard
  // before the next one, it is not folded into that one, as a user's hand is never that fast (a
  // sub-window's title bar learns which box lies under the pointer only from a motion within it after
  // one off its border). With a button held, the window pressed or the manager holds the pointer.
  const xcb_window_t under = underThePointer(c).first;
  bool ours = false;
  for (QWindow* w : QGuiApplication::allWindows()) ours = ours || (w->handle() && w->winId() == under);
  if (from == at || g_buttonsHeld > 0 || !ours || heard.heard) return;
  QTimer bound;
  bound.setSingleShot(true);
  QObject::connect(&bound, &QTimer::timeout, &heard.loop, &QEventLoop::quit);
  bound.start(2000);
  heard.loop.exec();
}

void press(Qt::MouseButton button) {
  if (xcb_connection_t* c = connection(); c && canPress()) {
    fake(c, XCB_BUTTON_PRESS, buttonNumber(button));
    ++g_buttonsHeld;
  }
  letTheProgramHear();
}

void release(Qt::MouseButton button) {
  if (xcb_connection_t* c = connection(); c && canPress()) {
    fake(c, XCB_BUTTON_RELEASE, buttonNumber(button));
    g_buttonsHeld = std::max(g_buttonsHeld - 1, 0);
  }
  letTheProgramHear();
}

namespace {
// The pointer reaches a point as a user's does, by more than one motion: a sub-window's title bar
// learns which of its boxes lies under the pointer at a motion only where the motion before it
// was not over its border, which the end of a resize by a corner leaves it on.
void approach(const QPoint& at) {
  moveTo(at + QPoint(at.x() > 0 ? -1 : 1, 0));
  moveTo(at);
}

// A press near where a click went within the double-click time waits it out, as a user's would.
void waitOutClicksNear(const QPoint& at) {
  const int apart = std::max(QGuiApplication::styleHints()->mouseDoubleClickInterval(), 500) + 100;
  g_clicks.removeIf([&](const Click& c) { return c.since.elapsed() >= apart; });
  for (const Click& c : g_clicks)
    if ((at - c.at).manhattanLength() < 20)
      while (c.since.elapsed() < apart) QCoreApplication::processEvents(QEventLoop::AllEvents, apart);
}
}  // namespace

void click(const QPoint& at, Qt::MouseButton button) {
  waitOutClicksNear(at);
  approach(at);
  press(button);
  release(button);
  noteClick(at);
}

void drag(const QPoint& from, const QPoint& to) {
  // A press on a title bar right after a click there would be a double click (a sub-window maximises).
  waitOutClicksNear(from);
  approach(from);
  press(Qt::LeftButton);
  const int steps = 8;
  for (int i = 1; i <= steps; ++i) moveTo(from + (to - from) * i / steps);
  release(Qt::LeftButton);
  // The manager may count the drag's press and a click right after it where the drag ended, or
  // where a click before the drag was, as a double click on a title bar (openbox maximises): a
  // user's next click there comes later.
  noteClick(from);
  noteClick(to);
}

bool pressKeysHeld(Qt::KeyboardModifiers held, const QList<Qt::Key>& keys) {
  xcb_connection_t* c = connection();
  if (!c || !canPress()) return false;
  bool ok = true;
  const QList<uint8_t> modifiers = modifierCodes(c, held, &ok);
  QList<uint8_t> codes;
  for (Qt::Key k : keys) {
    const uint8_t code = keysymOf(k) ? keycodeOf(c, keysymOf(k)) : 0;
    ok = ok && code;
    codes << code;
  }
  if (!ok) return false;
  for (uint8_t m : modifiers) fake(c, XCB_KEY_PRESS, m);
  letTheProgramHear();
  for (uint8_t code : codes) {
    fake(c, XCB_KEY_PRESS, code);
    letTheProgramHear();
    fake(c, XCB_KEY_RELEASE, code);
    letTheProgramHear();
  }
  for (auto it = modifiers.crbegin(); it != modifiers.crend(); ++it) fake(c, XCB_KEY_RELEASE, *it);
  letTheProgramHear();
  return true;
}

// The windows on the root that no manager frames (menus, tool tips, the manager's own popups) and
// are on the screen now, the program's left out.
QSet<xcb_window_t> unmanagedOthersShown(xcb_connection_t* c) {
  QSet<xcb_window_t> own;
  for (QWindow* w : QGuiApplication::topLevelWindows())
    if (w->handle()) own.insert(static_cast<xcb_window_t>(w->winId()));
  QSet<xcb_window_t> shown;
  for (const Child& child : childrenOf(c, root(c)))
    if (child.viewable && child.overrideRedirect && !own.contains(child.id)) shown.insert(child.id);
  return shown;
}

bool switchWindows(int tabs, int boundMs) {
  xcb_connection_t* c = connection();
  if (!c || !canPress() || tabs < 1) return false;
  const uint8_t alt = keycodeOf(c, keysymOf(Qt::Key_Alt)), tab = keycodeOf(c, keysymOf(Qt::Key_Tab));
  if (!alt || !tab) return false;
  const QSet<xcb_window_t> before = unmanagedOthersShown(c);
  fake(c, XCB_KEY_PRESS, alt);
  letTheProgramHear();
  for (int i = 0; i < tabs; ++i) {
    fake(c, XCB_KEY_PRESS, tab);
    letTheProgramHear();
    fake(c, XCB_KEY_RELEASE, tab);
    letTheProgramHear();
  }
  // The manager takes the keyboard as it shows its list, and only then hears Alt let go: let go
  // before, Alt goes to the window in front and the list stays up, holding the keyboard.
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < boundMs && unmanagedOthersShown(c).subtract(before).isEmpty())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  fake(c, XCB_KEY_RELEASE, alt);
  letTheProgramHear();
  return true;
}

bool pressKeys(const QKeySequence& keys) {
  bool ok = !keys.isEmpty();
  for (int i = 0; i < keys.count() && ok; ++i)
    ok = pressKeysHeld(keys[i].keyboardModifiers(), {keys[i].key()});
  return ok;
}

QStringList allowedActions(WId window) {
  QStringList names;
  xcb_connection_t* c = connection();
  if (!c || !window) return names;
  for (quint32 a : property32(c, static_cast<xcb_window_t>(window), "_NET_WM_ALLOWED_ACTIONS", XCB_ATOM_ATOM))
    names << atomName(c, a).remove(QStringLiteral("_NET_WM_ACTION_"));
  return names;
}

TitleBar titleBarOf(WId window) {
  TitleBar t;
  xcb_connection_t* c = connection();
  if (!c || !window || !framed(window)) return t;
  const auto client = static_cast<xcb_window_t>(window);
  const xcb_window_t frame = parentOf(c, client);
  if (!frame || frame == root(c)) return t;
  QRect clientInFrame;
  for (const Child& child : childrenOf(c, frame))
    if (child.id == client) clientInFrame = child.rect;
  // The title bar: the widest bar drawn above the client that holds windows of its own.
  Child title;
  QList<Child> parts;
  for (const Child& child : childrenOf(c, frame)) {
    if (!child.viewable || child.rect.bottom() >= clientInFrame.top() || child.rect.width() < title.rect.width()) continue;
    QList<Child> shown;
    for (const Child& part : childrenOf(c, child.id))
      if (part.viewable) shown << part;
    if (shown.isEmpty()) continue;
    title = child;
    parts = shown;
  }
  if (!title.id) return t;
  const QPoint origin = originOf(c, title.id);
  t.bar = QRect(origin, title.rect.size());
  // The label: the widest part as high as half the bar at least (the grips along its edges are thin).
  Child label;
  for (const Child& part : parts)
    if (part.rect.height() * 2 >= title.rect.height() && part.rect.width() > label.rect.width()) label = part;
  t.label = label.rect.translated(origin);
  QList<QRect> boxes;
  for (const Child& part : parts)
    if (part.rect.left() > label.rect.right() && part.rect.width() == part.rect.height() && part.rect.width() >= 6)
      boxes << part.rect.translated(origin);
  std::sort(boxes.begin(), boxes.end(), [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
  const QStringList allowed = allowedActions(window);
  QList<QRect*> names;
  if (allowed.contains("MINIMIZE")) names << &t.minimise;
  if (allowed.contains("MAXIMIZE_HORZ") || allowed.contains("MAXIMIZE_VERT")) names << &t.maximise;
  if (allowed.contains("CLOSE")) names << &t.close;
  // Where the manager shows other boxes than it allows actions, those at the right are named.
  if (names.size() != boxes.size()) names = QList<QRect*>{&t.minimise, &t.maximise, &t.close}.mid(3 - std::min<qsizetype>(3, boxes.size()));
  for (qsizetype i = 0; i < names.size() && i < boxes.size(); ++i) *names[names.size() - 1 - i] = boxes[boxes.size() - 1 - i];
  return t;
}

WId windowAt(const QPoint& at) {
  xcb_connection_t* c = connection();
  if (!c) return 0;
  // Each of the program's windows by the window the manager put it in (or itself, unmanaged).
  QHash<xcb_window_t, WId> own;
  QSet<xcb_window_t> tips;
  for (QWindow* w : QGuiApplication::topLevelWindows()) {
    if (!w->handle()) continue;
    xcb_window_t top = static_cast<xcb_window_t>(w->winId());
    for (xcb_window_t p = parentOf(c, top); p && p != root(c); p = parentOf(c, p)) top = p;
    own.insert(top, w->winId());
    if (w->type() == Qt::ToolTip) tips.insert(top);
  }
  const QList<Child> stack = childrenOf(c, root(c));
  for (auto it = stack.crbegin(); it != stack.crend(); ++it) {
    if (!it->viewable || !it->rect.contains(at) || tips.contains(it->id)) continue;
    return own.value(it->id, 0);
  }
  return 0;
}

bool available() { return connection() != nullptr; }

QList<WId> stacking() {
  QList<WId> order;
  xcb_connection_t* c = connection();
  if (!c) return order;
  const QSet<WId> own = ownWindows();
  for (quint32 id : property32(c, root(c), "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW))
    if (own.contains(id)) order << id;
  return order;
}

int stackIndex(WId window) { return static_cast<int>(stacking().indexOf(window)); }

bool mapped(WId window) {
  xcb_connection_t* c = connection();
  if (!c || !window) return false;
  xcb_get_window_attributes_reply_t* r =
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, static_cast<xcb_window_t>(window)), nullptr);
  const bool viewable = r && r->map_state == XCB_MAP_STATE_VIEWABLE;
  std::free(r);
  return viewable;
}

QRect clientRect(WId window) {
  xcb_connection_t* c = connection();
  if (!c || !mapped(window)) return {};
  const auto w = static_cast<xcb_window_t>(window);
  xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
  xcb_translate_coordinates_reply_t* t =
      xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, root(c), 0, 0), nullptr);
  QRect rect;
  if (g && t) rect = QRect(t->dst_x, t->dst_y, g->width, g->height);
  std::free(g);
  std::free(t);
  return rect;
}

QMargins frameExtents(WId window) {
  xcb_connection_t* c = connection();
  if (!c || !window) return {};
  const QList<quint32> v = property32(c, static_cast<xcb_window_t>(window), "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
  if (v.size() < 4) return {};
  return QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]), static_cast<int>(v[3]));
}

bool framed(WId window) { return !frameExtents(window).isNull(); }

QRect frameRect(WId window) { return clientRect(window).marginsAdded(frameExtents(window)); }

QSize leastSize(WId window) {
  xcb_connection_t* c = connection();
  if (!c || !window) return {0, 0};
  // flags, x, y, width, height, min width, min height, ...; bit 4 of the flags: a least size given.
  const QList<quint32> v = property32(c, static_cast<xcb_window_t>(window), "WM_NORMAL_HINTS", XCB_ATOM_WM_SIZE_HINTS);
  constexpr quint32 kMinSize = 1u << 4;
  if (v.size() < 7 || !(v[0] & kMinSize)) return {0, 0};
  return {static_cast<int>(v[5]), static_cast<int>(v[6])};
}

WId activeWindow() {
  xcb_connection_t* c = connection();
  if (!c) return 0;
  const QList<quint32> v = property32(c, root(c), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
  return v.isEmpty() ? 0 : v.first();
}

QStringList states(WId window) {
  QStringList names;
  xcb_connection_t* c = connection();
  if (!c || !window) return names;
  for (quint32 a : property32(c, static_cast<xcb_window_t>(window), "_NET_WM_STATE", XCB_ATOM_ATOM))
    names << atomName(c, a).remove(QStringLiteral("_NET_WM_STATE_"));
  return names;
}

WId transientFor(WId window) {
  xcb_connection_t* c = connection();
  if (!c || !window) return 0;
  const QList<quint32> v = property32(c, static_cast<xcb_window_t>(window), "WM_TRANSIENT_FOR", XCB_ATOM_WINDOW);
  return v.isEmpty() ? 0 : v.first();
}

QRect workArea() {
  xcb_connection_t* c = connection();
  if (!c) return {};
  const QList<quint32> desk = property32(c, root(c), "_NET_CURRENT_DESKTOP", XCB_ATOM_CARDINAL);
  const QList<quint32> v = property32(c, root(c), "_NET_WORKAREA", XCB_ATOM_CARDINAL);
  const int i = desk.isEmpty() ? 0 : static_cast<int>(desk.first());
  if (v.size() < 4 * (i + 1)) return {};
  return QRect(static_cast<int>(v[4 * i]), static_cast<int>(v[4 * i + 1]), static_cast<int>(v[4 * i + 2]),
               static_cast<int>(v[4 * i + 3]));
}

namespace {

// Hears, while it lives, the property that answers a request for a window's frame extents, and
// whether the server said anything else to the program meanwhile.
class AnswerHeard final : public QAbstractNativeEventFilter {
 public:
  AnswerHeard(xcb_window_t window, xcb_atom_t extents) : window_(window), extents_(extents) {
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
  ~AnswerHeard() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t" || !message) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const int kind = event->response_type & 0x7f;
    if (kind == XCB_PROPERTY_NOTIFY) {
      const auto* e = reinterpret_cast<const xcb_property_notify_event_t*>(event);
      if (e->window == window_) {
        if (e->atom == extents_ && e->state == XCB_PROPERTY_NEW_VALUE && !answered) {
          answered = true;
          loop.quit();
        }
        return true;
      }
    }
    if (kind == XCB_CREATE_NOTIFY && reinterpret_cast<const xcb_create_notify_event_t*>(event)->window == window_)
      return true;
    heardOther = true;
    return false;
  }
  bool answered = false;
  bool heardOther = false;
  QEventLoop loop;

 private:
  xcb_window_t window_;
  xcb_atom_t extents_;
};

// The window the manager is asked about: of no use but the question, never shown, one for the
// program's connection.
xcb_window_t askingWindow(xcb_connection_t* c) {
  static QHash<xcb_connection_t*, xcb_window_t> windows;
  if (const auto it = windows.constFind(c); it != windows.cend()) return *it;
  const xcb_window_t w = xcb_generate_id(c);
  const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(c, XCB_COPY_FROM_PARENT, w, root(c), 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                    XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
  windows.insert(c, w);
  return w;
}

}  // namespace

bool managerCaughtUp(int boundMs, bool* heardOther) {
  if (heardOther) *heardOther = false;
  xcb_connection_t* c = connection();
  if (!c) return true;
  const xcb_window_t asking = askingWindow(c);
  const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
  AnswerHeard heard(asking, extents);
  xcb_delete_property(c, asking, extents);
  xcb_client_message_event_t e{};
  e.response_type = XCB_CLIENT_MESSAGE;
  e.format = 32;
  e.window = asking;
  e.type = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
  xcb_send_event(c, 0, root(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&e));
  xcb_flush(c);
  QTimer bound;
  bound.setSingleShot(true);
  QObject::connect(&bound, &QTimer::timeout, &heard.loop, &QEventLoop::quit);
  bound.start(boundMs);
  if (!heard.answered) heard.loop.exec();
  if (heardOther) *heardOther = heard.heardOther;
  return heard.answered;
}

void activateAsTheUserWould(WId window) {
  xcb_connection_t* c = connection();
  if (!c || !window) return;
  xcb_client_message_event_t e{};
  e.response_type = XCB_CLIENT_MESSAGE;
  e.format = 32;
  e.window = static_cast<xcb_window_t>(window);
  e.type = atom(c, "_NET_ACTIVE_WINDOW");
  e.data.data32[0] = 2;  // from a pager: the user's own request
  e.data.data32[1] = XCB_CURRENT_TIME;
  e.data.data32[2] = 0;
  xcb_send_event(c, 0, root(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&e));
  xcb_flush(c);
}

}  // namespace tq::test::x

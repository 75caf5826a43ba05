#include "XDesktop.h"

#include <QGuiApplication>
#include <QHash>
#include <QSet>
#include <QWindow>
#include <cstdlib>
#include <xcb/xcb.h>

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

}  // namespace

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

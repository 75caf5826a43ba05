#include "platform/ui/WindowRule.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMoveEvent>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <xcb/xcb.h>

#include "platform/ui/Arrangements.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Placement.h"

namespace tq::ui {
namespace {

// A move or resize the program makes is told from the user's by how far the window stands from the
// place the program gave it; the manager itself may shift a frame by a border.
constexpr int kSlack = 4;
// How long the layer waits for the window manager to answer what it asked before it takes the
// window as it stands: a manager that never answers (or none at all) holds nothing up for longer.
constexpr int kAnswerBoundMs = 2000;
// How often a window placed is put again where the manager keeps it elsewhere than asked: once its
// borders are known, once more after the manager restored it from maximised, and a few for places
// that crossed each other on their way.
constexpr int kPlaceAgainAtMost = 6;

QMdiSubWindow* subWindowOf(const QWidget* form) {
  auto* sub = form ? qobject_cast<QMdiSubWindow*>(form->parentWidget()) : nullptr;
  return sub && sub->widget() == form ? sub : nullptr;
}

QWidget* outerOf(QWidget* form) {
  if (QMdiSubWindow* sub = subWindowOf(form)) return sub;
  return form;
}

// The form a window shows: a sub-window's own widget, or the window itself.
QWidget* formOf(QWidget* window) {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(window); sub && sub->widget()) return sub->widget();
  return window;
}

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

bool near(const QRect& a, const QRect& b) {
  return std::abs(a.left() - b.left()) <= kSlack && std::abs(a.top() - b.top()) <= kSlack &&
         std::abs(a.width() - b.width()) <= kSlack && std::abs(a.height() - b.height()) <= kSlack;
}

// A top-level window of the program that a user sees as a window: not a menu, tool tip or the like.
bool isUsersWindow(const QWidget* w) {
  if (!w || !w->isWindow()) return false;
  const Qt::WindowType type = w->windowType();
  return type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet || type == Qt::Drawer;
}

// ---- the X server ------------------------------------------------------------------------------

// Where the server has a top-level window's frame and client area now. Qt hears of a change a
// moment later, and may keep the borderless frame of a maximised window for a while after the
// manager restored it.
struct ServerPlace {
  QRect frame, client;
  // The borders the manager draws around the client area now.
  QMargins borders() const {
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
  }
};

class WindowWatch;
void clearBarsOnceMainStands(bool bound);
void comeBackAsTheUserChose(bool bound);

// The window layer: what it knows of the program's windows and of the window manager, in one
// object. It hears from the X server what the manager did (a window framed, moved, maximised,
// restored, activated, restacked) and keeps the rule when the answer comes, never by looking again
// after a while.
class Layer final : public QObject, public QAbstractNativeEventFilter {
 public:
  static Layer& the() {
    if (!instance_) instance_ = new Layer(qApp);
    return *instance_;
  }

  // ---- what the program knows ----
  QPointer<QWidget> main;
  // The window the program last asked the manager to activate, until the manager has.
  QPointer<QWidget> askedActive;
  // The window asked for whose activation Qt heard before the manager's word of it was handled.
  QPointer<QWidget> askedHeardByQt;
  // The manager's active window as last heard: it may name the same one again (its own choice once
  // a window went, then the one asked for), which is no new activation.
  WId lastHeardActive = 0;
  // The window the manager holds active, and the one it held before the user activated the main
  // window: what the front goes back to where the user's click on the main window was only a question.
  QPointer<QWidget> lastActive, activeBeforeMain;
  // The windows of their own that the user's activation of the main window let behind it, bottom
  // first: a click that only led to a question the user declined gives them their place back.
  QList<QPointer<QWidget>> letBehindByMain;
  // How many times the user had the frame's windows arranged (Cascade, Tile, Arrange All).
  int arrangements = 0;
  // How many times the user restored a maximised window of a frame: the frame's windows stay as the
  // user left them, whatever the program placed since.
  int userRestores = 0;
  // The program is changing a window's state itself: that restore is not the user's.
  bool changingState = false;
  // How many windows were brought up so far, and how many presses of the mouse went into a window
  // of the main window's frame: a turn left for later acts only where neither changed since.
  int bringUps = 0;
  int pressesInFrame = 0;
  // The borders the manager draws around a window shown normally, as last seen on the server:
  // around one it still holds maximised it draws others, and Qt may report either kind for a while.
  std::optional<QMargins> normalBorders;
  // The sub-window brought up last, while the manager has yet to answer for the frame it is in: a
  // window of its own or the main window that stands elsewhere than Qt knew may cover it once the
  // manager has moved it.
  QPointer<QMdiSubWindow> lastInArea;
  int lastInAreaCount = 0;
  // The main window moved, maximised or restored: the windows the program placed come off its bars
  // once the manager has it where it goes.
  bool barsToClear = false;
  QTimer barsBound;
  void clearBarsOnceTheMainWindowStands() {
    barsToClear = true;
    barsBound.start();
    heard(0);
  }
  // The manager is about to give the focus to a window of its choice, as it does when one closes:
  // that activation is not the user's.
  bool fallbackComing = false;
  // The state of a window of a frame noted before a command changed it to open another from it.
  struct StateBefore {
    QPointer<QWidget> window;
    bool maximised = false;
    QRect place;
    int arrangements = 0;
    int userRestores = 0;
  };
  std::optional<StateBefore> notedBefore;
  // The windows of their own the program minimised with the main window, with their state then.
  QList<QPair<QPointer<QWidget>, Qt::WindowStates>> minimisedWithMain;
  // The front goes back to a window as the user left it: it is brought up where it stands.
  bool givingBack = false;
  // A window of a frame closed, and the window the front goes back to once the frame has activated
  // its next one.
  QPointer<QWidget> frontLeaving, frontGoingBackTo;
  // A window left the frame: the area activates a window of its own choice until its windows are
  // given back as they stood.
  QPointer<QMdiArea> areaChoosingItself;
  // The user brought back the minimised main window, or a window of its own minimised with it: the
  // others come back in the same round, and the window the user chose is the one in front. The
  // manager activates every window mapped back from minimised and names the active window late:
  // the program brings the others back only once the manager has named the window the user chose,
  // and gives that one the front once all are on the screen.
  struct BackRound {
    bool on = false;
    // The window the manager brought back first, and the one it named active among them.
    QPointer<QWidget> first, chosen;
    bool othersAsked = false;
    // The windows the program brought back itself, and those the manager named active since.
    QList<QPointer<QWidget>> asked, heardActive;
  };
  BackRound back;
  QTimer backBound;
  // After a round: the windows the program mapped back whose activation by the manager is still to
  // come, and the window the user chose. That late activation is the manager's, not the user's: the
  // front goes back to the chosen window, as long as nothing was brought up and no press came since.
  QList<QPointer<QWidget>> broughtBackByProgram;
  QPointer<QWidget> chosenBack;
  int bringUpsAtChoice = -1;
  void startBackRound(QWidget* first) {
    if (back.on) return;
    back = BackRound{true, first, nullptr, false, {}, {}};
    broughtBackByProgram.clear();
    backBound.start();
  }

  // ---- the X server ----
  xcb_connection_t* x() const { return x_; }
  xcb_window_t root() const { return root_; }

  std::optional<ServerPlace> placeOnTheServer(const QWidget* window) const;
  // Whether the window is shown on the server: a manager maps a window only once it has heard of it.
  bool mappedOnTheServer(const QWidget* window) const;
  // Whether a window manager runs on the display.
  bool managed() const;
  bool maximisedByTheManager(const QWidget* window) const;
  WId activeByTheManager() const;
  void keepInFront(QWidget* window, bool inFront);
  // The program's top-level windows in the manager's stacking order, lowest first.
  QList<QWidget*> stacked() const;

  // Whether the manager has yet to answer something the program asked of it.
  bool awaiting() const;
  // Asks the manager a question it answers once it has handled all it was asked before, and what
  // that made it do: the wait for the activations it owes after a round ends on its second answer
  // (the first may come before the focus it gave was heard), within the bound.
  void hearTheManagerOut();
  // Asks the same question for a window placed: the manager has handled the place asked for once
  // the answer numbered so is heard. Without a manager there is nothing to wait for (0).
  quint64 askWhetherHandled();
  bool answeredUpTo(quint64 question) const { return answered_ >= question; }

  // Something the manager did to a window of the program (or to the desktop, window 0): handled
  // once Qt has heard of it too.
  void heard(xcb_window_t window);

 protected:
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override;

 private:
  explicit Layer(QObject* parent);
  ~Layer() override;
  xcb_atom_t atomNamed(const char* name) const;
  void react();
  void activatedByTheManager(WId active);
  void askTheManager();
  quint64 ask();

  static inline QPointer<Layer> instance_;
  xcb_connection_t* x_ = nullptr;
  xcb_window_t root_ = 0;
  xcb_atom_t wmState_ = 0, maxVert_ = 0, maxHorz_ = 0, activeWindow_ = 0, stacking_ = 0, frameExtents_ = 0,
             transientFor_ = XCB_ATOM_WM_TRANSIENT_FOR;
  // What was heard since the last reaction: the windows it concerned, and whether the active one
  // changed.
  QList<xcb_window_t> heardOf_;
  // The windows mapped since: Qt names no owner to the manager as it maps a window that is not a
  // dialog, and takes away the one the window had.
  QList<xcb_window_t> mapped_;
  // The windows whose frame the manager changed since.
  QList<xcb_window_t> reframed_;
  bool activeHeard_ = false;
  bool reactionQueued_ = false;
  // The never-shown window the manager is asked about, the questions asked and answered so far, the
  // answer awaited and how many more questions follow it.
  xcb_window_t asking_ = 0;
  xcb_atom_t requestExtents_ = 0, supportingCheck_ = 0;
  quint64 asked_ = 0, answered_ = 0, awaitedAnswer_ = 0;
  int questionsLeft_ = 0;
};

Layer::Layer(QObject* parent) : QObject(parent) {
  barsBound.setSingleShot(true);
  barsBound.setInterval(kAnswerBoundMs);
  connect(&barsBound, &QTimer::timeout, this, [] { clearBarsOnceMainStands(true); });
  backBound.setSingleShot(true);
  backBound.setInterval(kAnswerBoundMs);
  connect(&backBound, &QTimer::timeout, this, [this] {
    if (back.on)
      comeBackAsTheUserChose(true);
    else
      broughtBackByProgram.clear();
  });
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  x_ = x11 ? x11->connection() : nullptr;
  if (!x_) return;
  root_ = xcb_setup_roots_iterator(xcb_get_setup(x_)).data->root;
  wmState_ = atomNamed("_NET_WM_STATE");
  maxVert_ = atomNamed("_NET_WM_STATE_MAXIMIZED_VERT");
  maxHorz_ = atomNamed("_NET_WM_STATE_MAXIMIZED_HORZ");
  activeWindow_ = atomNamed("_NET_ACTIVE_WINDOW");
  stacking_ = atomNamed("_NET_CLIENT_LIST_STACKING");
  frameExtents_ = atomNamed("_NET_FRAME_EXTENTS");
  requestExtents_ = atomNamed("_NET_REQUEST_FRAME_EXTENTS");
  supportingCheck_ = atomNamed("_NET_SUPPORTING_WM_CHECK");
  // The manager names the active window and the stacking on the root window: the program hears of
  // every change there, whatever Qt itself asked to hear.
  xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(x_, xcb_get_window_attributes(x_, root_), nullptr);
  if (a) {
    const uint32_t mask = a->your_event_mask | XCB_EVENT_MASK_PROPERTY_CHANGE;
    if (mask != a->your_event_mask) xcb_change_window_attributes(x_, root_, XCB_CW_EVENT_MASK, &mask);
    std::free(a);
  }
  xcb_flush(x_);
  qApp->installNativeEventFilter(this);
}

// Deleted with the application, once it is no longer the instance: the filter then goes with the
// event dispatcher.
Layer::~Layer() {
  if (x_ && QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

xcb_atom_t Layer::atomNamed(const char* name) const {
  xcb_intern_atom_reply_t* r =
      xcb_intern_atom_reply(x_, xcb_intern_atom(x_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  std::free(r);
  return atom;
}

bool Layer::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
  if (type != "xcb_generic_event_t" || !message) return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  switch (event->response_type & 0x7f) {
    case XCB_PROPERTY_NOTIFY: {
      const auto* e = reinterpret_cast<const xcb_property_notify_event_t*>(event);
      if (asking_ && e->window == asking_) {
        if (e->atom == frameExtents_ && e->state == XCB_PROPERTY_NEW_VALUE) {
          ++answered_;
          heard(0);
        }
        return true;
      }
      if (e->window == root_) {
        if (e->atom == activeWindow_) {
          activeHeard_ = true;
          heard(0);
        } else if (e->atom == stacking_) {
          heard(0);
        }
      } else if (e->atom == wmState_ || e->atom == frameExtents_) {
        if (e->atom == frameExtents_ && !reframed_.contains(e->window)) reframed_.append(e->window);
        heard(e->window);
      }
      break;
    }
    case XCB_CONFIGURE_NOTIFY:
      heard(reinterpret_cast<const xcb_configure_notify_event_t*>(event)->window);
      break;
    case XCB_MAP_NOTIFY: {
      const xcb_window_t window = reinterpret_cast<const xcb_map_notify_event_t*>(event)->window;
      if (!mapped_.contains(window)) mapped_.append(window);
      heard(window);
      break;
    }
    default:
      break;
  }
  return false;
}

quint64 Layer::ask() {
  if (!asking_) {
    asking_ = xcb_generate_id(x_);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(x_, XCB_COPY_FROM_PARENT, asking_, root_, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
  }
  xcb_client_message_event_t e{};
  e.response_type = XCB_CLIENT_MESSAGE;
  e.format = 32;
  e.window = asking_;
  e.type = requestExtents_;
  xcb_send_event(x_, 0, root_, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&e));
  xcb_flush(x_);
  return ++asked_;
}

void Layer::askTheManager() { awaitedAnswer_ = ask(); }

quint64 Layer::askWhetherHandled() { return x_ ? ask() : 0; }

void Layer::hearTheManagerOut() {
  if (!x_) return;
  questionsLeft_ = 1;
  askTheManager();
}

void Layer::heard(xcb_window_t window) {
  if (!heardOf_.contains(window)) heardOf_.append(window);
  if (reactionQueued_) return;
  reactionQueued_ = true;
  // Once Qt has handled what the server said: its idea of the window is then the server's.
  QMetaObject::invokeMethod(this, [this] { react(); }, Qt::QueuedConnection);
}

std::optional<ServerPlace> Layer::placeOnTheServer(const QWidget* window) const {
  if (!x_ || !window->isWindow() || !window->testAttribute(Qt::WA_WState_Created) || window->devicePixelRatio() != 1)
    return std::nullopt;
  const auto id = static_cast<xcb_window_t>(window->winId());
  const auto attributes = xcb_get_window_attributes(x_, id);
  const auto geometry = xcb_get_geometry(x_, id);
  const auto origin = xcb_translate_coordinates(x_, id, root_, 0, 0);
  const auto borders = xcb_get_property(x_, 0, id, frameExtents_, XCB_ATOM_CARDINAL, 0, 4);
  xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(x_, attributes, nullptr);
  xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(x_, geometry, nullptr);
  xcb_translate_coordinates_reply_t* t = xcb_translate_coordinates_reply(x_, origin, nullptr);
  xcb_get_property_reply_t* b = xcb_get_property_reply(x_, borders, nullptr);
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

bool Layer::mappedOnTheServer(const QWidget* window) const {
  if (!x_ || !window->testAttribute(Qt::WA_WState_Created)) return false;
  xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(
      x_, xcb_get_window_attributes(x_, static_cast<xcb_window_t>(window->winId())), nullptr);
  const bool mapped = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
  std::free(a);
  return mapped;
}

bool Layer::managed() const {
  if (!x_) return false;
  xcb_get_property_reply_t* r =
      xcb_get_property_reply(x_, xcb_get_property(x_, 0, root_, supportingCheck_, XCB_ATOM_WINDOW, 0, 1), nullptr);
  const bool running = r && xcb_get_property_value_length(r) >= 4;
  std::free(r);
  return running;
}

// Qt reports a window restored as soon as it asks for it, and the manager gives the window its place
// from before once it has done so.
bool Layer::maximisedByTheManager(const QWidget* window) const {
  if (!x_ || !window->testAttribute(Qt::WA_WState_Created)) return false;
  xcb_get_property_reply_t* r = xcb_get_property_reply(
      x_, xcb_get_property(x_, 0, static_cast<xcb_window_t>(window->winId()), wmState_, XCB_ATOM_ATOM, 0, 32), nullptr);
  bool maximised = false;
  if (r) {
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
    const int n = xcb_get_property_value_length(r) / 4;
    for (int i = 0; i < n; ++i) maximised = maximised || atoms[i] == maxVert_ || atoms[i] == maxHorz_;
    std::free(r);
  }
  return maximised;
}

WId Layer::activeByTheManager() const {
  if (!x_) return 0;
  xcb_get_property_reply_t* r =
      xcb_get_property_reply(x_, xcb_get_property(x_, 0, root_, activeWindow_, XCB_ATOM_WINDOW, 0, 1), nullptr);
  WId id = 0;
  if (r && xcb_get_property_value_length(r) >= 4) id = *static_cast<const xcb_window_t*>(xcb_get_property_value(r));
  std::free(r);
  return id;
}

QList<QWidget*> Layer::stacked() const {
  QList<QWidget*> order;
  if (!x_) return order;
  xcb_get_property_reply_t* r =
      xcb_get_property_reply(x_, xcb_get_property(x_, 0, root_, stacking_, XCB_ATOM_WINDOW, 0, 4096), nullptr);
  if (!r) return order;
  const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(r));
  const int n = xcb_get_property_value_length(r) / 4;
  const QWidgetList tops = QApplication::topLevelWidgets();
  for (int i = 0; i < n; ++i)
    for (QWidget* w : tops)
      if (w->testAttribute(Qt::WA_WState_Created) && w->internalWinId() == ids[i]) order << w;
  std::free(r);
  return order;
}

// Whether the window manager keeps `window` in front of the main window. Qt names an owner to the
// manager only when a window is first shown, and only for dialogs, which a manager may keep in front
// of every window of the program: the hint is kept here, as the window's place in front changes.
void Layer::keepInFront(QWidget* window, bool inFront) {
  if (!window || !main || window == main || !window->isWindow()) return;
  const QVariant now = window->property("tq_keptInFront");
  if (now.isValid() && now.toBool() == inFront) return;
  window->setProperty("tq_keptInFront", inFront);
  if (!x_) return;
  const auto id = static_cast<xcb_window_t>(window->winId());
  if (inFront) {
    const auto owner = static_cast<xcb_window_t>(main->winId());
    xcb_change_property(x_, XCB_PROP_MODE_REPLACE, id, transientFor_, XCB_ATOM_WINDOW, 32, 1, &owner);
  } else {
    xcb_delete_property(x_, id, transientFor_);
  }
  xcb_flush(x_);
}

// ---- what the rule keeps of each window --------------------------------------------------------

void letOwnWindowsBehind(const QRect& shown, QWidget* top);
void letOwnWindowsBehind(QMdiSubWindow* sub);
void keepBarsClear(const QRect& bars);

// Lives with a window: where the program last placed it, the window it came from, what the manager
// has yet to answer for it, and what happens when it is activated or closed.
class WindowWatch final : public QObject {
 public:
  explicit WindowWatch(QWidget* form) : QObject(form), form_(form) {
    setObjectName(QStringLiteral("tq_windowWatch"));
    form->installEventFilter(this);
    bound_.setSingleShot(true);
    bound_.setInterval(kAnswerBoundMs);
    connect(&bound_, &QTimer::timeout, this, [this] { boundReached(); });
  }

  QPointer<QWidget> origin;
  // A window the program shows without bringing it up (a dialog, a box): kept whole on the work
  // area as the manager frames it and as it takes its size.
  bool keepWhole = false;
  // Where the program placed it last: its frame on the screen for a top-level window, its place in
  // the area's contents for a sub-window (placeToKeep).
  QRect placed;
  // The place was the user's, given back: whole on the screen or not, it stays the user's.
  bool placedAsTheUsers = false;
  bool programMaximised = false;
  // The window of the frame it came from as that one stood before this one was opened from it: this
  // one's close gives it that state back, unless the user or an arrangement changed it since.
  std::optional<Layer::StateBefore> originBefore;
  // Where the server last showed the top-level window standing normally: the manager restores it
  // there from maximised, whatever Qt remembers.
  QRect normalFrame;

  // The sub-window around the form changes when the form moves into or out of a frame.
  void follow(QWidget* outer) {
    if (outer == outer_) return;
    // A place in a frame says nothing of the place on the screen, nor the other way round: nor is
    // one still awaited.
    placed = QRect();
    programMaximised = false;
    originBefore.reset();
    stopAwaiting();
    if (outer_ && outer_ != form_) outer_->removeEventFilter(this);
    outer_ = outer;
    if (outer_ && outer_ != form_) outer_->installEventFilter(this);
  }

  // A top-level window placed: until the manager has it there, it is on its way, and what the
  // manager does to it meanwhile is an answer to the program, not the user's doing.
  void awaitPlace(const QRect& frame) {
    placed = frame;
    // Without a window manager the place asked for is the place.
    if (!Layer::the().x()) return;
    placing_ = true;
    placedAgain_ = 0;
    unmappedBounds_ = 0;
    bound_.start();
    askWhetherHandled();
    settle();
  }
  // Restored from maximised where the program did not place it, the window is made whole on the
  // work area once the manager has restored it: its place from before may have been guessed before
  // the manager framed it, or made on another screen.
  void awaitRestore() {
    // Without a window manager the window is restored as soon as Qt has restored it.
    if (!Layer::the().x())
      QTimer::singleShot(0, this, [this] {
        if (form_ && form_->isVisible() && !form_->isMaximized() && !form_->isMinimized()) fitOnScreen(form_);
      });
    if (placing_ || !Layer::the().x()) return;
    restoring_ = true;
    bound_.start();
  }
  bool placing() const { return placing_ && form_ && form_->isWindow() && form_->isVisible() && !form_->isMaximized(); }
  // The manager's answer to the question asked as the window was placed came: once.
  bool answerCame() {
    if (!question_ || !Layer::the().answeredUpTo(question_)) return false;
    question_ = 0;
    return true;
  }
  bool awaiting() const { return placing() || (restoring_ && form_ && form_->isVisible()); }

  // What the manager did to the window, heard after Qt has.
  void answered() {
    if (!form_ || !form_->isWindow()) return;
    // The bound is on the manager's silence: one that answers, however slowly, is heard out.
    if (placing_) {
      bound_.start();
      settle();
    }
    if (restoring_) wholeOnceRestored();
    if (keepWhole && !placing() && form_->isVisible() && !form_->isMinimized() && !form_->isMaximized()) keepOnScreen(form_);
    noteNormalFrame();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void settle();
  QRect frameItCanHave(QRect frame, const QMargins& borders) const;
  void wholeOnceRestored(bool bound = false);
  void boundReached() {
    // A busy manager may not have mapped the window yet: its answer is still to come.
    if (placing_ && form_ && form_->isVisible() && !Layer::the().mappedOnTheServer(form_) &&
        ++unmappedBounds_ < kPlaceAgainAtMost) {
      bound_.start();
      return;
    }
    if (placing_) {
      // Where the manager keeps it is where it stays: the rule is kept on what is there.
      stopAwaiting();
      if (form_ && form_->isVisible() && !form_->isMaximized() && !form_->isMinimized()) keepOnScreen(form_);
    }
    if (restoring_) wholeOnceRestored(true);
  }
  // Qt may ask for a place in two steps (by the frame, then by the client area inside the frame it
  // learns of), and the manager handles them a while later: what the server shows before the manager
  // has answered is not yet the place asked for.
  void askWhetherHandled() { question_ = Layer::the().askWhetherHandled(); }
  void stopAwaiting() {
    placing_ = false;
    restoring_ = false;
    bound_.stop();
  }
  // Where the screen shows the window: the server's place once Qt has heard of it, else Qt's.
  bool standsWherePlaced() const {
    const Layer& layer = Layer::the();
    if (const std::optional<ServerPlace> server = layer.placeOnTheServer(form_))
      return server->frame == placed && server->client == form_->geometry();
    // Not mapped yet, or not framed yet where a manager runs, it stands nowhere: the manager may
    // still put it elsewhere. (Scaled, the server's place is not read at all.)
    if (layer.x() && form_->devicePixelRatio() == 1 && (!layer.mappedOnTheServer(form_) || layer.managed()))
      return false;
    return form_->frameGeometry() == placed;
  }
  bool worksIn() const;
  void noteNormalFrame();
  void giveFrontBack(const std::optional<Layer::StateBefore>& before);

  QPointer<QWidget> form_;
  QPointer<QWidget> outer_;
  QTimer bound_;
  bool placing_ = false;
  bool restoring_ = false;
  int placedAgain_ = 0;
  int unmappedBounds_ = 0;
  quint64 question_ = 0;
  bool closing_ = false;
  // Whether the close under way gives the window it came from its state back.
  bool givesStateBack_ = false;
  // Closed since it was last shown: a window the program only hid for a while (the results of a run
  // before the next one) keeps the state to give back.
  bool closed_ = false;
};

WindowWatch* watchOf(QWidget* form) {
  if (!form) return nullptr;
  if (auto* w = form->findChild<WindowWatch*>(QStringLiteral("tq_windowWatch"), Qt::FindDirectChildrenOnly)) return w;
  return new WindowWatch(form);
}
WindowWatch* existingWatchOf(const QWidget* form) {
  return form ? form->findChild<WindowWatch*>(QStringLiteral("tq_windowWatch"), Qt::FindDirectChildrenOnly) : nullptr;
}

// A title bar with no border around it, where a window shown normally has borders, is a window still
// on its way: the server may show that for a moment just after the manager restored it.
bool drawnNormally(const QMargins& borders) {
  const auto sides = [](const QMargins& m) { return m.left() > 0 || m.right() > 0 || m.bottom() > 0; };
  const std::optional<QMargins>& normal = Layer::the().normalBorders;
  return sides(borders) || !normal || !sides(*normal);
}
void seenShownNormally(const ServerPlace& server) {
  if (server.borders().top() > 0 && drawnNormally(server.borders())) Layer::the().normalBorders = server.borders();
}

// Until Qt and the server agree on its place, and the manager has restored it and drawn it as a
// window shown normally, a window is on its way.
bool onItsWay(const QWidget* window, const std::optional<ServerPlace>& server) {
  const bool borderless = window->windowFlags().testFlag(Qt::FramelessWindowHint);
  return Layer::the().maximisedByTheManager(window) ||
         (server && (server->client != window->geometry() || (!borderless && !drawnNormally(server->borders()))));
}

// The frame a window placed over `frame` has in the borders the manager draws: its client area no
// smaller nor larger than the window allows (a manager draws a window of a fixed size without the
// grips of one the user may resize, so the borders guessed before may not be its own), whole on the
// work area.
QRect WindowWatch::frameItCanHave(QRect frame, const QMargins& borders) const {
  const QSize extra(borders.left() + borders.right(), borders.top() + borders.bottom());
  frame.setSize((frame.size() - extra).boundedTo(form_->maximumSize()).expandedTo(form_->minimumSize()) + extra);
  if (const QRect work = workAreaOf(form_); !work.isEmpty() && !placedAsTheUsers)
    frame.moveTopLeft(placeInside(frame, work));
  return frame;
}

void WindowWatch::settle() {
  if (!placing() || !placed.isValid() || form_->isMinimized() || question_) return;
  const bool borderless = form_->windowFlags().testFlag(Qt::FramelessWindowHint);
  if (!borderless && form_->frameGeometry() == form_->geometry()) return;  // not framed yet
  Layer& layer = Layer::the();
  const std::optional<ServerPlace> server = layer.placeOnTheServer(form_);
  if (onItsWay(form_, server)) return;
  if (server) {
    seenShownNormally(*server);
    placed = frameItCanHave(placed, server->borders());
  }
  if (standsWherePlaced()) {
    stopAwaiting();
    askAgainWhereApart(form_);
    return;
  }
  // Elsewhere than asked: put there again by the borders the manager draws now (Qt may still hold
  // those of the window maximised, or those it guessed before the manager framed it), unless it did
  // so often enough; then it stays where the manager keeps it, as it would keep the user's place.
  if (++placedAgain_ > kPlaceAgainAtMost) {
    boundReached();
    return;
  }
  std::optional<QMargins> margins;
  if (server) margins = server->borders();
  placeFrame(form_, placed, margins);
  askWhetherHandled();
}

void WindowWatch::wholeOnceRestored(bool bound) {
  if (!form_ || !form_->isVisible() || form_->isMaximized() || form_->isMinimized()) {
    restoring_ = false;
    return;
  }
  // Qt reports the frame of a window just restored only once the manager has drawn its borders.
  const QRect f = form_->frameGeometry(), g = form_->geometry();
  const bool bordered = f != g && (g.left() > f.left() || f.bottom() > g.bottom());
  if (!bound && (!bordered || onItsWay(form_, Layer::the().placeOnTheServer(form_)))) return;
  restoring_ = false;
  if (!placing_) bound_.stop();
  fitOnScreen(form_);
}

void WindowWatch::noteNormalFrame() {
  if (!form_->isVisible() || form_->isMaximized() || form_->isMinimized() || placing_ || restoring_) return;
  const Layer& layer = Layer::the();
  const std::optional<ServerPlace> server = layer.placeOnTheServer(form_);
  if (server && !onItsWay(form_, server)) normalFrame = server->frame;
}

bool WindowWatch::worksIn() const {
  if (!form_) return false;
  if (QMdiSubWindow* sub = subWindowOf(form_)) return sub->mdiArea() && sub->mdiArea()->activeSubWindow() == sub;
  // Qt hears of a change of the active window a moment after the manager made it.
  return form_->isActiveWindow() || (Layer::the().x() && Layer::the().activeByTheManager() == form_->winId());
}

void WindowWatch::giveFrontBack(const std::optional<Layer::StateBefore>& before) {
  QPointer<QWidget> back = origin;
  if (!back || !outerOf(back)->isVisible() || outerOf(back)->isMinimized()) return;
  if (form_ && form_->isWindow()) {
    // Asked of the manager right after the window went, before it gives the focus elsewhere; where
    // the user put it.
    bringBack(back);
  } else {
    // Once the frame has chosen its next window by its own order, which shows the one it activates
    // maximised where the one closed was: the state it had before is given back after that.
    Layer::the().frontLeaving = outerOf(form_);
    Layer::the().frontGoingBackTo = outerOf(back);
    QTimer::singleShot(0, qApp, [back, before] {
      Layer::the().frontLeaving = Layer::the().frontGoingBackTo = nullptr;
      if (!back || !outerOf(back)->isVisible()) return;
      // A window of its own gets the front back as the user left it.
      if (back->isWindow()) {
        bringBack(back);
        return;
      }
      bringUp(back);
      QWidget* outer = outerOf(back);
      if (!before || before->window != back || outer->isMinimized()) return;
      if (before->maximised) {
        if (!outer->isMaximized()) showInState(outer, Qt::WindowMaximized);
        return;
      }
      if (outer->isMaximized()) showInState(outer, Qt::WindowNoState);
      if (outer->geometry() != before->place) placeWindow(outer, before->place);
    });
  }
}

bool WindowWatch::eventFilter(QObject* watched, QEvent* event) {
  Layer& layer = Layer::the();
  switch (event->type()) {
    case QEvent::WindowActivate:
      // The user works in a window of its own again: it stays in front of the main window, once the
      // manager holds it active (Qt may hear of an activation late, after a command let it go).
      if (watched == form_ && form_ == layer.askedActive &&
          (!layer.x() || layer.activeByTheManager() == form_->winId())) {
        layer.askedActive = nullptr;
        layer.askedHeardByQt = form_;
      }
      if (watched == form_ && form_->isWindow() && form_ != layer.main && !layer.x()) layer.keepInFront(form_, true);
      break;
    case QEvent::Close:
      // Whether the user closes the window they work in: once it is gone, the front goes back to the
      // window it came from. The sub-window around a form hears of its close first.
      if (watched == form_ || watched == outerOf(form_)) closed_ = true;
      if ((watched == form_ || watched == outerOf(form_)) && !closing_) {
        closing_ = !IsUnloadingByProgram() && worksIn() && origin;
        // Where the window it came from stands as this one left it, or as the program placed it
        // since: neither the user nor an arrangement changed it.
        givesStateBack_ = false;
        if (closing_ && originBefore && originBefore->window == origin && subWindowOf(origin) &&
            originBefore->arrangements == layer.arrangements) {
          QWidget* o = outerOf(origin);
          const bool asBefore = o->isMaximized() ? originBefore->maximised
                                                 : !originBefore->maximised && o->geometry() == originBefore->place;
          // Shown maximised by the program and restored since, with the frame's other windows (the frame
          // restores them together): the user restored them, and they stay as the user left them.
          const bool restoredSince = originBefore->maximised && !outerOf(form_)->isMaximized() && !o->isMaximized() &&
                                     (programMaximised || originBefore->userRestores != layer.userRestores);
          givesStateBack_ = asBefore || (!placedByUser(origin) && !restoredSince);
        }
      }
      break;
    case QEvent::Show:
      if (watched == outerOf(form_)) closing_ = closed_ = false;
      if (watched == form_ && form_->isWindow()) settle();
      break;
    case QEvent::WindowStateChange: {
      const auto* change = static_cast<QWindowStateChangeEvent*>(event);
      // The user restored the window they work in: the frame restores it while no other of its windows
      // is on its way to being active (Qt restores the window it leaves maximised on activating another).
      if (auto* sub = subWindowOf(form_); sub && watched == sub && !layer.changingState && sub->mdiArea() &&
                                          (change->oldState() & Qt::WindowMaximized) && !sub->isMaximized() &&
                                          !sub->isMinimized() && sub->mdiArea()->activeSubWindow() == sub) {
        const QList<QMdiSubWindow*> all = sub->mdiArea()->subWindowList();
        if (std::none_of(all.cbegin(), all.cend(),
                         [sub](QMdiSubWindow* s) { return s != sub && s->windowState() & Qt::WindowActive; }))
          ++layer.userRestores;
      }
      // Maximised or restored in the frame the user works in, the window comes in front of the
      // windows of their own over it, as the frame's other commands bring a window up.
      if (auto* sub = subWindowOf(form_); sub && watched == sub && sub->mdiArea() &&
                                          sub->mdiArea()->activeSubWindow() == sub && sub->window()->isActiveWindow()) {
        // Only a window maximised or restored moves: the frame tells an activation by the same event,
        // and may be on its way to another size then.
        const bool restored = (change->oldState() & Qt::WindowMaximized) && !sub->isMaximized();
        // A command that changed it brings up the window it means to: that one stays in front.
        QTimer::singleShot(0, this, [sub = QPointer<QMdiSubWindow>(sub), n = layer.bringUps, restored] {
          Layer& l = Layer::the();
          // Windows coming back from minimised get the front as the user chose.
          if (l.back.on || !sub || !sub->isVisible() || !sub->mdiArea() || sub->mdiArea()->activeSubWindow() != sub ||
              !sub->window()->isActiveWindow() || n != l.bringUps)
            return;
          letOwnWindowsBehind(sub);
          // The manager restacks nothing when a window stops being kept in front.
          sub->window()->raise();
          // Restored to a place the client area no longer holds (it shrank since): moved in. The area as
          // it stands once restored: the menu bar without the maximised window's buttons, and no scroll
          // bars but those the other windows need.
          if (QLayout* layout = sub->window()->layout()) layout->activate();
          const QRect view(QPoint(0, 0), roomBesideOthers(sub, sub->mdiArea()->contentsRect().size(), sub->geometry()));
          if (restored && !sub->isMaximized() && !view.contains(sub->geometry())) {
            const QSize size = sub->size().boundedTo(view.size()).expandedTo(leastFrameOf(sub));
            placeWindow(sub, QRect(placeInside(QRect(sub->pos(), size), view), size));
          }
        });
      }
      // Restored by the user from maximised: whole on the screen once the manager has restored it.
      if (watched == form_ && form_->isWindow() && !form_->isMaximized() && !form_->isMinimized() &&
          (change->oldState() & Qt::WindowMaximized))
        awaitRestore();
      // The main window minimised takes the windows of their own with it; the main window or one of
      // them brought back (the desktop's switcher lists each) brings the others back as they were,
      // as the windows of one program.
      if (watched == form_ && form_ == layer.main && form_->isMinimized() &&
          !(change->oldState() & Qt::WindowMinimized)) {
        layer.back = {};
        layer.backBound.stop();
        layer.broughtBackByProgram.clear();
        layer.minimisedWithMain.clear();
        for (QWidget* w : QApplication::topLevelWidgets())
          if (w != form_ && w->isVisible() && !w->isMinimized() && w->property("tq_keptInFront").isValid()) {
            layer.minimisedWithMain.append({w, w->windowState()});
            showInState(w, Qt::WindowMinimized);
          }
      }
      const bool takenWithMain =
          form_ == layer.main || std::any_of(layer.minimisedWithMain.cbegin(), layer.minimisedWithMain.cend(),
                                             [this](const auto& taken) { return taken.first == form_; });
      if (watched == form_ && form_->isWindow() && !form_->isMinimized() &&
          (change->oldState() & Qt::WindowMinimized) && takenWithMain && !layer.minimisedWithMain.isEmpty() &&
          !layer.back.on && layer.main && (form_ == layer.main || layer.main->isMinimized())) {
        layer.startBackRound(form_);
        comeBackAsTheUserChose(false);
      }
      if (watched == form_ && form_ == layer.main) layer.clearBarsOnceTheMainWindowStands();
      break;
    }
    case QEvent::Move:
    case QEvent::Resize:
      if (watched == form_ && form_ == layer.main) layer.clearBarsOnceTheMainWindowStands();
      break;
    case QEvent::Hide:
      // The manager gives the focus to a window of its own choice once the active one is gone.
      if (watched == form_ && form_->isWindow() && !event->spontaneous() && layer.x() &&
          layer.activeByTheManager() == form_->winId())
        layer.fallbackComing = true;
      if (watched == outerOf(form_) && !event->spontaneous()) {
        // Closed, the window is opened anew next time.
        std::optional<Layer::StateBefore> before;
        if (closed_) before = std::exchange(originBefore, std::nullopt);
        if (closing_) {
          closing_ = false;
          giveFrontBack(std::exchange(givesStateBack_, false) ? before : std::nullopt);
        }
      }
      break;
    default:
      break;
  }
  return false;
}

// ---- where a window stands ---------------------------------------------------------------------

// Where a window's frame and the top of its client area stand, for the windows placed beside it: a
// top-level window on the screen, where the program placed it while the manager is yet to put it
// there, else where the server shows it once Qt has heard of it, else where Qt has it; a sub-window
// in its area.
struct Standing {
  QRect frame;
  int clientTop = 0;
};
Standing standingOf(const QWidget* window) {
  if (!window->isWindow()) return {window->geometry(), window->geometry().top()};
  Layer& layer = Layer::the();
  const std::optional<ServerPlace> server = layer.placeOnTheServer(window);
  const WindowWatch* watch = existingWatchOf(window);
  if (watch && watch->placing()) {
    // Below the title bar the manager draws on a window shown normally: Qt may still hold the one of
    // the window maximised.
    int title = layer.normalBorders ? layer.normalBorders->top() : frameMargins(window, false).top();
    if (server && !layer.maximisedByTheManager(window) && drawnNormally(server->borders())) {
      seenShownNormally(*server);
      title = server->borders().top();
    }
    return {watch->placed, watch->placed.top() + title};
  }
  if (server && server->client == window->geometry()) return {server->frame, server->client.top()};
  if (window->isVisible() && window->frameGeometry() != window->geometry())
    return {window->frameGeometry(), window->geometry().top()};
  // A window not made yet stands by its frame; one made but not framed yet by its client area, the
  // frame to come around it.
  if (!window->windowHandle() || !window->windowHandle()->handle()) {
    const QMargins m = frameMargins(window);
    return {QRect(window->pos(), window->size() + QSize(m.left() + m.right(), m.top() + m.bottom())),
            window->pos().y() + m.top()};
  }
  const QRect frame = window->geometry().marginsAdded(frameMargins(window));
  return {frame, window->geometry().top()};
}

QRect placeOf(QWidget* outer) { return standingOf(outer).frame; }

void remember(QWidget* form) {
  WindowWatch* watch = watchOf(form);
  QWidget* outer = outerOf(form);
  watch->follow(outer);
  watch->placed = placeToKeep(outer);
  watch->placedAsTheUsers = false;
  watch->programMaximised = outer->isMaximized();
}

// A window's caption, of a top-level window where it is to stand.
QRect captionToBe(QWidget* window) {
  if (!window->isWindow()) return captionOf(window);
  const Standing at = standingOf(window);
  return QRect(at.frame.left(), at.frame.top(), at.frame.width(), std::max(at.clientTop - at.frame.top(), 1));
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
  // A sub-window's border and title bar are its contents margins, whatever size it has now.
  const QMargins m = outer->contentsMargins();
  if (!m.isNull()) return client + QSize(m.left() + m.right(), m.top() + m.bottom());
  return client + (outer->size() - form->size());
}

void askToActivate(QWidget* window) {
  Layer& layer = Layer::the();
  // The manager names no new active window for one it holds active already: nothing to wait for,
  // and a window the user activates next is the user's.
  const bool already = layer.x() && window->testAttribute(Qt::WA_WState_Created) &&
                       layer.activeByTheManager() == window->internalWinId();
  layer.askedActive = already ? nullptr : window;
  layer.fallbackComing = false;
  window->activateWindow();
}

// ---- the reactions to what the manager did -----------------------------------------------------

// Once the main window stands where the manager put it, the windows the program placed come off its
// title and menu bars: moved, maximised or restored, its bars are elsewhere.
void clearBarsOnceMainStands(bool bound) {
  Layer& layer = Layer::the();
  QWidget* main = layer.main;
  if (!layer.barsToClear) return;
  if (!main || !main->isVisible() || main->isMinimized()) {
    layer.barsToClear = false;
    return;
  }
  const std::optional<ServerPlace> server = layer.placeOnTheServer(main);
  const WindowWatch* watch = existingWatchOf(main);
  const bool stands = main->frameGeometry() != main->geometry() && !(watch && watch->placing()) &&
                      (!layer.x() || layer.maximisedByTheManager(main) == main->isMaximized()) &&
                      (!server || server->client == main->geometry());
  if (!stands && !bound) return;
  layer.barsToClear = false;
  layer.barsBound.stop();
  keepBarsClear(mainWindowBars());
}

// The window the user chose as the program's windows came back comes in front: a window of its own
// where it stands, the main window in front of the windows of their own that would cover its window.
void inFrontAsChosen(QWidget* chosen) {
  Layer& layer = Layer::the();
  QWidget* main = layer.main;
  if (!chosen || !main || !chosen->isVisible() || chosen->isMinimized()) return;
  // The windows of their own the manager mapped back in front of the main window stand there as
  // the program keeps them: a click on the main window lets them behind it only for a while.
  bool aboveMain = false;
  for (QWidget* w : layer.stacked()) {
    if (aboveMain && isOwnWindow(w) && w->isVisible() && !w->isMinimized()) layer.keepInFront(w, true);
    aboveMain = aboveMain || w == main;
  }
  if (chosen != main) {
    bringBack(chosen);
    return;
  }
  QMdiArea* area = main->findChild<QMdiArea*>();
  if (QMdiSubWindow* sub = area ? area->activeSubWindow() : nullptr)
    letOwnWindowsBehind(sub);
  else
    letOwnWindowsBehind(standingOf(main).frame, main);
  main->raise();
  askToActivate(main);
}

// One round of the program's windows coming back from minimised: once the manager has named the
// window the user chose (within the bound, else the first back), the others are brought back; once
// all are on the screen, the chosen one comes in front.
void comeBackAsTheUserChose(bool bound) {
  Layer& layer = Layer::the();
  Layer::BackRound& back = layer.back;
  QWidget* main = layer.main;
  if (!back.on) return;
  if (!main || !main->isVisible()) {
    back = {};
    layer.backBound.stop();
    return;
  }
  QList<QWidget*> members{main};
  for (const auto& [w, state] : layer.minimisedWithMain)
    if (w && w->isVisible()) members << w;
  if (!back.othersAsked) {
    // The first window the manager named active is the one the user chose: it may name another of
    // its own choice right after (a window it maps back with the chosen one), before that is heard.
    QWidget* named = nullptr;
    for (const QPointer<QWidget>& w : back.heardActive)
      if (w && members.contains(w.data()) && !w->isMinimized()) {
        named = w;
        break;
      }
    if (!named) {
      const WId active = layer.x() ? layer.activeByTheManager() : 0;
      named = layer.x() ? nullptr : back.first.data();
      for (QWidget* w : members)
        if (!w->isMinimized() && w->testAttribute(Qt::WA_WState_Created) && w->internalWinId() == active) named = w;
    }
    if (!named && !bound) return;
    back.chosen = named ? named : back.first.data();
    back.othersAsked = true;
    for (QWidget* w : members)
      if (w->isMinimized()) {
        const Qt::WindowStates was = w == main ? main->windowState() : [&] {
          for (const auto& [taken, state] : layer.minimisedWithMain)
            if (taken == w) return state;
          return Qt::WindowStates();
        }();
        back.asked << w;
        showInState(w, was & Qt::WindowMaximized ? Qt::WindowMaximized : Qt::WindowNoState);
      }
    // A fresh bound for the manager to map them.
    layer.backBound.start();
    bound = false;
  }
  const bool allBack = std::all_of(members.cbegin(), members.cend(), [&](QWidget* w) {
    return !w->isVisible() || (!w->isMinimized() && (!layer.x() || layer.placeOnTheServer(w).has_value()));
  });
  if (!allBack && !bound) return;
  const QPointer<QWidget> chosen = back.chosen;
  layer.broughtBackByProgram.clear();
  for (const QPointer<QWidget>& w : back.asked)
    if (w && w != chosen && !back.heardActive.contains(w)) layer.broughtBackByProgram << w;
  back = {};
  layer.minimisedWithMain.clear();
  inFrontAsChosen(chosen);
  layer.chosenBack = chosen;
  layer.bringUpsAtChoice = layer.bringUps;
  // The manager's activations of the windows mapped back come before its answer, or within the bound.
  if (layer.broughtBackByProgram.isEmpty()) {
    layer.backBound.stop();
  } else {
    layer.backBound.start();
    layer.hearTheManagerOut();
  }
}

// The sub-window brought up last comes in front of the windows of their own that cover it once the
// manager has put them and the main window where they go.
void keepLastInAreaInFront() {
  Layer& layer = Layer::the();
  QMdiSubWindow* sub = layer.lastInArea;
  // Only while the frame is the window the user works in: a window of its own dragged over it stays
  // in front.
  if (!sub || layer.lastInAreaCount != layer.bringUps || !sub->isVisible() || !sub->mdiArea() ||
      sub->mdiArea()->activeSubWindow() != sub || !sub->window()->isActiveWindow())
    return;
  const auto inFront = [] {
    int kept = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) kept += keptInFront(w) ? 1 : 0;
    return kept;
  };
  const int before = inFront();
  letOwnWindowsBehind(sub);
  if (inFront() != before) sub->window()->raise();
}

void Layer::activatedByTheManager(WId active) {
  QWidget* activeWindow = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->testAttribute(Qt::WA_WState_Created) && w->internalWinId() == active) activeWindow = w;
  const bool asked = (askedActive && askedActive->internalWinId() == active) ||
                     (askedHeardByQt && askedHeardByQt->internalWinId() == active);
  const bool otherAsked = askedActive && !asked && askedActive->isVisible();
  if (asked) askedActive = nullptr;
  askedHeardByQt = nullptr;
  const bool again = active == std::exchange(lastHeardActive, active);
  const bool fallback = std::exchange(fallbackComing, false);
  // Windows coming back from minimised: the round gives the front to the one the user chose.
  if (back.on) {
    if (activeWindow && !back.heardActive.contains(activeWindow)) back.heardActive << activeWindow;
    return;
  }
  if (activeWindow && broughtBackByProgram.removeAll(activeWindow) > 0 && !asked && bringUpsAtChoice == bringUps &&
      chosenBack && chosenBack != activeWindow) {
    inFrontAsChosen(chosenBack);
    bringUpsAtChoice = bringUps;
    return;
  }
  if (!activeWindow || otherAsked) return;
  // Boxes and dialogs come and go in between: only the main window and the windows of their own count.
  if ((activeWindow == main || isOwnWindow(activeWindow)) && activeWindow != lastActive) {
    activeBeforeMain = activeWindow == main ? lastActive : nullptr;
    lastActive = activeWindow;
  }
  if (activeWindow == main) {
    // The user gave the main window the front (a click on it, the desktop's switcher): it comes in
    // front of the windows of their own that cover it, as the window the user works in is in sight.
    // The manager's own choice of a window to activate once another went is not the user's, nor is
    // its word again of the window it holds active already.
    if (!asked && !fallback && !again) {
      QList<QWidget*> inFront;
      for (QWidget* w : stacked())
        if (keptInFront(w) && w->isVisible() && !w->isMinimized()) inFront << w;
      QMdiArea* area = main->findChild<QMdiArea*>();
      if (QMdiSubWindow* sub = area ? area->activeSubWindow() : nullptr) letOwnWindowsBehind(sub);
      else letOwnWindowsBehind(standingOf(main).frame, main);
      main->raise();
      letBehindByMain.clear();
      for (QWidget* w : inFront)
        if (!keptInFront(w)) letBehindByMain << w;
    }
    return;
  }
  // The user works in a window of its own again: it stays in front of the main window, and what the
  // main window's activation let behind stays so.
  if (activeWindow->property("tq_keptInFront").isValid() && !activeWindow->isMinimized()) {
    keepInFront(activeWindow, true);
    letBehindByMain.clear();
  }
}

void Layer::react() {
  reactionQueued_ = false;
  const QList<xcb_window_t> windows = std::exchange(heardOf_, {});
  const QList<xcb_window_t> mapped = std::exchange(mapped_, {});
  const QList<xcb_window_t> reframed = std::exchange(reframed_, {});
  // Qt reads a window's frame again only as the window moves or is resized: a frame the manager
  // changed while the window stands still would be left unknown (the frame taken for the window).
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->testAttribute(Qt::WA_WState_Created) && reframed.contains(static_cast<xcb_window_t>(w->internalWinId())))
      if (QWindow* handle = w->windowHandle()) {
        QMoveEvent again(handle->position(), handle->position());
        QCoreApplication::sendEvent(handle, &again);
      }
  // A window kept in front of the main window is named its owner again once it is mapped. Qt took
  // the name away as it mapped the window: where the main window came up in between, the manager
  // left the window behind it, and the program shows it in front.
  QList<QWidget*> mappedInFront;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (keptInFront(w) && w->testAttribute(Qt::WA_WState_Created) &&
        mapped.contains(static_cast<xcb_window_t>(w->internalWinId()))) {
      w->setProperty("tq_keptInFront", QVariant());
      keepInFront(w, true);
      mappedInFront << w;
    }
  if (!mappedInFront.isEmpty() && main && main->isVisible() && !main->isMinimized() && !back.on) {
    const QList<QWidget*> order = stacked();
    for (QWidget* w : mappedInFront)
      if (const qsizetype at = order.indexOf(w);
          at >= 0 && at < order.indexOf(main) && w->isVisible() && !w->isMinimized())
        w->raise();
  }
  if (std::exchange(activeHeard_, false)) activatedByTheManager(activeByTheManager());
  // The manager has done what it owed before the question awaited: asked once more, or heard out.
  if (awaitedAnswer_ && answered_ >= awaitedAnswer_) {
    awaitedAnswer_ = 0;
    if (questionsLeft_ > 0) {
      --questionsLeft_;
      askTheManager();
      backBound.start();
    } else if (!back.on) {
      broughtBackByProgram.clear();
      backBound.stop();
    }
  }
  // A window heard of, or one whose placing the manager has now handled (its question answered
  // first, so that its place is judged at once).
  for (QWidget* w : QApplication::topLevelWidgets()) {
    WindowWatch* watch = existingWatchOf(w);
    if (!watch) continue;
    const bool heardOf =
        w->testAttribute(Qt::WA_WState_Created) && windows.contains(static_cast<xcb_window_t>(w->internalWinId()));
    if (watch->answerCame() || heardOf) watch->answered();
  }
  clearBarsOnceMainStands(false);
  comeBackAsTheUserChose(false);
  keepLastInAreaInFront();
}

bool Layer::awaiting() const {
  if (barsToClear || back.on || !broughtBackByProgram.isEmpty()) return true;
  if (askedActive && askedActive->isVisible() && x_ && activeByTheManager() != askedActive->internalWinId()) return true;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (const WindowWatch* watch = existingWatchOf(w); watch && watch->awaiting()) return true;
  return false;
}

// ---- every top-level window by the rule --------------------------------------------------------

// A press of the mouse in a window of the main window's frame brings that window in front of the
// windows of their own that cover it, as the manager brings up a window of its own clicked on; a
// press on the menu bar leaves them where they are. A dialog or box the program shows without
// bringing it up is put by the rule as it is shown: whole on the work area, clear of the main
// window's bars where the screen allows it.
class EveryWindow final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::MouseButtonPress) pressed(w);
    if (event->type() == QEvent::WindowActivate && w == Layer::the().main) focusInTheCurrentWindow(w);
    if (event->type() == QEvent::WindowStateChange && w == Layer::the().main && !w->isMinimized() &&
        static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized)
      activeWindowInTheFrame(w);
    if (event->type() == QEvent::Resize) titleBarAnswersAtOnce(w);
    if (event->type() != QEvent::Show || showing_ == w || !needsTheRule(w)) return false;
    // A dialog takes its size and its place beside its parent as it hears that it is shown, and is
    // mapped right after: the rule comes between the two.
    QPointer<QWidget> guard(w);
    QWidget* before = std::exchange(showing_, w);
    QCoreApplication::sendEvent(w, event);
    showing_ = before;
    if (guard && guard->isVisible()) keepTheRule(guard);
    return true;
  }

 private:
  static void pressed(QWidget* w) {
    Layer& layer = Layer::the();
    QWidget* main = layer.main;
    // The user acts: an activation heard after this press is the user's.
    layer.broughtBackByProgram.clear();
    if (!main || w->window() != main) return;
    // The user works in the main window now: no question it asks goes back to another.
    layer.activeBeforeMain = nullptr;
    layer.letBehindByMain.clear();
    for (QWidget* p = w; p && p != main; p = p->parentWidget())
      if (auto* sub = qobject_cast<QMdiSubWindow*>(p); sub && sub->mdiArea()) {
        ++layer.pressesInFrame;
        letOwnWindowsBehind(sub);
        main->raise();
        break;
      }
  }
  // Activated again, the main window gives the focus back to the widget that last had it, or to the
  // first that takes it, and the sub-window holding that one becomes active: where another
  // sub-window is the current one (the focus stayed behind, or went, while the main window was not
  // active), the focus goes into the current one first.
  static void focusInTheCurrentWindow(QWidget* main) {
    QMdiArea* area = main->findChild<QMdiArea*>();
    QMdiSubWindow* current = area ? area->currentSubWindow() : nullptr;
    QWidget* inside = current ? current->widget() : nullptr;
    QWidget* focus = main->focusWidget();
    if (!inside || !current->isVisible() || current->isMinimized() || current->isAncestorOf(focus) ||
        (focus && !area->isAncestorOf(focus)))
      return;
    QWidget* target = inside->focusWidget();
    for (QWidget* c : inside->findChildren<QWidget*>())
      if (!target && c->isVisibleTo(inside) && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus)) target = c;
    (target ? target : inside)->setFocus(Qt::OtherFocusReason);
  }
  // Back from minimised, the frame may have lost the window it held active, and a click on its
  // title bar would not give it back: once the area has heard of the change, the window on top of its
  // client area is the active one again.
  static void activeWindowInTheFrame(QWidget* main) {
    QMdiArea* area = main->findChild<QMdiArea*>();
    if (!area) return;
    QMetaObject::invokeMethod(
        area,
        [area] {
          if (area->activeSubWindow() || area->window()->isMinimized()) return;
          const QList<QMdiSubWindow*> order = area->subWindowList(QMdiArea::StackingOrder);
          for (auto it = order.crbegin(); it != order.crend(); ++it)
            if ((*it)->isVisible() && !(*it)->isMinimized()) {
              area->setActiveSubWindow(*it);
              return;
            }
        },
        Qt::QueuedConnection);
  }
  // A sub-window resized while shown draws its title bar at the new size at once, but learns where
  // its boxes and caption went only on a timer of its own: a click before that on the close box
  // drawn would start a drag, or do nothing. Told its direction changed, it learns them; once it
  // has taken the resize.
  static void titleBarAnswersAtOnce(QWidget* w) {
    auto* sub = qobject_cast<QMdiSubWindow*>(w);
    if (!sub || !sub->parentWidget() || !sub->isVisible()) return;
    QMetaObject::invokeMethod(
        sub,
        [sub] {
          QEvent again(QEvent::LayoutDirectionChange);
          QCoreApplication::sendEvent(sub, &again);
        },
        Qt::QueuedConnection);
  }
  // Every window a user sees but the main window and the windows of their own, which the program
  // brings up itself.
  static bool needsTheRule(const QWidget* w) {
    return w->isWindow() && isUsersWindow(w) && w != Layer::the().main && !w->property("tq_keptInFront").isValid() &&
           !w->isMaximized() && !w->isFullScreen() && !w->testAttribute(Qt::WA_DontShowOnScreen);
  }
  static void keepTheRule(QWidget* w) {
    const QRect work = workAreaOf(w);
    if (work.isEmpty()) return;
    watchOf(w)->keepWhole = true;
    const QRect frame = standingOf(w).frame;
    // Moved, not shrunk: a window larger than the work area scrolls what it cannot show.
    const QRect to = placeWithin({work, frame.size(), frame.size(), frame.topLeft(), mainWindowBars(), {}});
    placeWindow(w, QRect(to.topLeft(), frame.size()));
  }

  QWidget* showing_ = nullptr;
};

// ---- bringing a window up ----------------------------------------------------------------------

// Once a top-level window the manager has not activated yet becomes active, a frame's client area
// activates the sub-window that was active before: the one brought up is made active again then.
class ActivateOnceActive final : public QObject {
 public:
  ActivateOnceActive(QWidget* top, QMdiSubWindow* sub)
      : QObject(top), sub_(sub), presses_(Layer::the().pressesInFrame), bringUps_(Layer::the().bringUps) {
    setObjectName(QStringLiteral("tq_activateOnceActive"));
    top->installEventFilter(this);
  }
  // Only the window brought up last is made active again.
  static void arm(QWidget* top, QMdiSubWindow* sub) {
    for (auto* earlier :
         top->findChildren<ActivateOnceActive*>(QStringLiteral("tq_activateOnceActive"), Qt::FindDirectChildrenOnly)) {
      top->removeEventFilter(earlier);
      earlier->deleteLater();
    }
    if (!top->isActiveWindow()) new ActivateOnceActive(top, sub);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::WindowActivate) return false;
    // The window the user pressed in to activate the frame is the one they work in, and a window
    // brought up before the frame's own activation is handled is the one the next command asked for.
    QTimer::singleShot(0, qApp, [sub = sub_, n = presses_, b = bringUps_] {
      const Layer& layer = Layer::the();
      if (sub && sub->isVisible() && sub->mdiArea() && n == layer.pressesInFrame && b == layer.bringUps)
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

// A window of a frame held disabled while the program works cannot be made active: it is brought up
// again once it is enabled, unless another window was brought up meanwhile.
class BringUpOnceEnabled final : public QObject {
 public:
  static void arm(QMdiSubWindow* sub, QWidget* form, QWidget* from) {
    for (auto* earlier :
         sub->findChildren<BringUpOnceEnabled*>(QStringLiteral("tq_bringUpOnceEnabled"), Qt::FindDirectChildrenOnly)) {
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
    deleteLater();
    if (Layer::the().bringUps != count_) return false;
    QTimer::singleShot(0, qApp, [form = form_, from = from_, n = count_] {
      if (form && outerOf(form)->isVisible() && n == Layer::the().bringUps) bringUp(form, from);
    });
    return false;
  }

 private:
  BringUpOnceEnabled(QMdiSubWindow* sub, QWidget* form, QWidget* from)
      : QObject(sub), form_(form), from_(from), count_(Layer::the().bringUps) {
    setObjectName(QStringLiteral("tq_bringUpOnceEnabled"));
  }
  QPointer<QWidget> form_, from_;
  int count_;
};

void bringUpTopLevel(QWidget* form, QWidget* from) {
  Layer& layer = Layer::the();
  if (form->isMinimized()) showInState(form, form->windowState() & Qt::WindowMaximized ? Qt::WindowMaximized : Qt::WindowNoState);
  if (form != layer.main) layer.keepInFront(form, true);
  if (!form->isMaximized() && form != layer.main) {
    const QRect work = workAreaOf(form);
    // Where it is to stand: Qt may hold a frame in between for a window the program just placed.
    const QRect frame = standingOf(form).frame;
    const bool user = placedByUser(form);
    // While the main window is on its way to another place or state, its bars are cleared once it
    // stands there.
    const QRect bars = user || layer.barsToClear ? QRect() : mainWindowBars();
    QWidget* fromTop = from ? from->window() : nullptr;
    // A window maximised in a frame shows its caption in the frame's title bar; a maximised window of
    // its own keeps its title bar.
    const bool captionInFrame = subWindowOf(from) && subWindowOf(from)->isMaximized();
    const QRect caption =
        !user && from && fromTop != form && from->isVisible() && !captionInFrame ? captionToBe(from) : QRect();
    // A frame smaller than the window can be is not where it will stand: Qt may not know the place
    // of a window taken out of a frame and not shown again yet.
    const QSize least = leastFrameAt(form, frame.width());
    const bool whole = work.contains(frame) && frame.width() >= least.width() && frame.height() >= least.height();
    // The bars' slack, kept for the menu bar's growth, may have given way to the caption.
    const QRect hardBars = bars.adjusted(0, 0, 0, -mainWindowBarsGive());
    // Where the work area has no room above or below the bars for it, it may lie over them as it does.
    const bool roomApartFromBars =
        std::max(hardBars.top() - work.top(), work.bottom() - hardBars.bottom()) >= least.height();
    // The front given back is no command asked from that window: its caption is kept clear only by a
    // window that must move anyway.
    const bool clear = !(frame.intersects(hardBars) && roomApartFromBars) &&
                       !(caption.isValid() && frame.intersects(caption) && !layer.givingBack);
    // The front goes back to a window the user placed as the user left it.
    if ((!whole || !clear) && !(user && layer.givingBack)) {
      if (user) {
        // Moved only as far as makes it whole: the place stays the user's.
        givePlaceBack(form, QRect(placeInside(frame, work), frame.size()), true);
      } else {
        const QPoint corner = from && from->isWindow() ? cascadedFrom(standingOf(from).frame, form) : frame.topLeft();
        const QSize wanted = wantedFrameOf(form, form);
        const QSize leastThere = leastFrameAt(form, std::min(wanted.width(), work.width()));
        placeWindow(form, placeWithin({work, wanted, leastThere, corner, bars, caption, mainWindowBarsGive()}));
      }
    }
  }
  form->show();
  form->raise();
  askToActivate(form);
}

// The main window comes in front of the windows of their own that lie over `shown` (on the screen)
// or over its title and menu bars.
void letOwnWindowsBehind(const QRect& shown, QWidget* top) {
  Layer& layer = Layer::the();
  const QRect bars = top == layer.main ? mainWindowBars() : QRect();
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != top && w->isVisible() && !w->isMinimized() && w->property("tq_keptInFront").isValid() &&
        (placeOf(w).intersects(shown) || placeOf(w).intersects(bars)))
      layer.keepInFront(w, false);
}

// The main window comes in front of the windows of their own that would cover this sub-window of
// it, or its title and menu bars.
void letOwnWindowsBehind(QMdiSubWindow* sub) {
  QMdiArea* area = sub->mdiArea();
  if (!area) return;
  const QRect shown = QRect(sub->mapToGlobal(QPoint(0, 0)), sub->size())
                          .intersected(QRect(area->viewport()->mapToGlobal(QPoint(0, 0)), area->viewport()->size()));
  letOwnWindowsBehind(shown, area->window());
}

void bringUpInArea(QMdiSubWindow* sub, QWidget* form, QWidget* from) {
  Layer& layer = Layer::the();
  layer.lastInArea = sub;
  layer.lastInAreaCount = layer.bringUps;
  QMdiArea* area = sub->mdiArea();
  if (!sub->isEnabled()) BringUpOnceEnabled::arm(sub, form, from);
  if (sub->isMinimized()) showInState(sub, Qt::WindowNoState);
  sub->show();
  form->show();
  if (!sub->isMaximized()) {
    const QRect view = area->viewport()->rect();
    const QRect g = sub->geometry();
    const bool user = placedByUser(form);
    QMdiSubWindow* fromSub = from ? subWindowOf(from) : nullptr;
    const QRect placeCaption = !user && fromSub && fromSub != sub && fromSub->mdiArea() == area &&
                                       fromSub->isVisible() && !fromSub->isMaximized()
                                   ? captionOf(fromSub)
                                   : QRect();
    // Larger than the area where it could be smaller (the frame was made smaller since it was placed),
    // it is placed anew: only a window whose least size the area cannot hold is scrolled to from its
    // corner, its boxes out of sight.
    const QSize least = leastFrameOf(sub);
    const auto along = [](int start, int end, int leastLength, int viewStart, int viewEnd) {
      return leastLength <= viewEnd - viewStart + 1 ? start >= viewStart && end <= viewEnd : start == viewStart;
    };
    const bool whole = along(g.left(), g.right(), least.width(), view.left(), view.right()) &&
                       along(g.top(), g.bottom(), least.height(), view.top(), view.bottom());
    const bool clear = !(placeCaption.isValid() && g.intersects(placeCaption));
    // A sub-window the frame made for a hidden form is no larger than its title bar.
    const bool big = g.size().expandedTo(leastFrameOf(sub)) == g.size();
    // The area shows it maximised as it activates it where the window active now is maximised: its
    // place is where it comes back to once restored, and the area is shorter now by the maximised
    // window's buttons in the menu bar.
    QMdiSubWindow* active = area->activeSubWindow();
    const bool toBeMaximised = active && active != sub && active->isMaximized() &&
                               !area->testOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    if (!user && (!whole || !clear || !big) && !(toBeMaximised && big)) {
      // Placed in the area, not in the part of it scrolled into sight.
      scrollToOrigin(area);
      const QRect view = area->viewport()->rect();
      const QRect g = sub->geometry();
      const QRect caption = placeCaption.isValid() ? captionOf(fromSub) : QRect();
      const QPoint corner = fromSub ? cascadedFrom(fromSub->geometry(), sub) : g.topLeft();
      // A window whose texts wrap needs less height the wider it is: its least height at the width it
      // will have.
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
  if (top->isMinimized()) showInState(top, top->windowState() & Qt::WindowMaximized ? Qt::WindowMaximized : Qt::WindowNoState);
  ActivateOnceActive::arm(top, sub);
  top->raise();
  askToActivate(top);
}

void keepBarsClear(const QRect& bars) {
  if (!bars.isValid()) return;
  Layer& layer = Layer::the();
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w == layer.main || !w->isVisible() || w->isMinimized() || w->isMaximized() ||
        !w->property("tq_keptInFront").isValid() || placedByUser(w))
      continue;
    // Where the manager is yet to put it, once it has. The bars' slack, kept for the menu bar's
    // growth, may have given way to it when it was placed.
    const QRect frame = standingOf(w).frame;
    if (!frame.intersects(bars.adjusted(0, 0, 0, -mainWindowBarsGive()))) continue;
    placeWindow(w, placeWithin({workAreaOf(w), frame.size(), leastFrameOf(w), frame.topLeft(), bars, {}}));
  }
}

}  // namespace

void setMainWindow(QWidget* main) {
  Layer& layer = Layer::the();
  layer.main = main;
  if (!main) return;
  watchOf(main);
  if (!layer.findChild<EveryWindow*>(QString(), Qt::FindDirectChildrenOnly)) qApp->installEventFilter(new EveryWindow(&layer));
}

QWidget* mainWindow() { return Layer::the().main; }

void makeOwnWindow(QWidget* window) {
  if (!window) return;
  window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  window->setProperty("tq_keptInFront", QVariant());
  window->winId();
  Layer::the().keepInFront(window, true);
  watchOf(window);
}

bool keptInFront(const QWidget* window) { return window && window->property("tq_keptInFront").toBool(); }

bool isOwnWindow(const QWidget* window) {
  return window && window->isWindow() && window->property("tq_keptInFront").isValid();
}

void bringBack(QWidget* window) {
  Layer& layer = Layer::the();
  const bool before = std::exchange(layer.givingBack, true);
  // A window of its own that came from another of its own (an Advice from its viewer) comes up from
  // that one: where it must move (off the main window's bars), it keeps clear of that one's caption,
  // as it did when it was opened.
  QWidget* origin = nullptr;
  if (const WindowWatch* watch = window ? existingWatchOf(formOf(window)) : nullptr;
      watch && !subWindowOf(formOf(window))) {
    QWidget* o = watch->origin;
    if (o && o->isWindow() && o != layer.main && o->isVisible() && !o->isMinimized()) origin = o;
  }
  bringUp(window, origin);
  layer.givingBack = before;
}

void bringUp(QWidget* window, QWidget* from) {
  if (!window) return;
  ++Layer::the().bringUps;
  Layer::the().letBehindByMain.clear();
  QWidget* form = formOf(window);
  if (from) from = formOf(from);
  WindowWatch* watch = watchOf(form);
  watch->follow(outerOf(form));
  if (from && from != form) watch->origin = from;
  // Opened from a window of the same frame: that one's state as it was before, to be given back.
  Layer& layer = Layer::the();
  std::optional<Layer::StateBefore> noted;
  if (layer.notedBefore && from && layer.notedBefore->window == from)
    noted = std::exchange(layer.notedBefore, std::nullopt);
  QMdiSubWindow* formSub = subWindowOf(form);
  QMdiSubWindow* fromSub = from && from != form ? subWindowOf(from) : nullptr;
  // A command that opens the window again from one it noted gives that one's state anew; shown again
  // from the window it stands arranged with, its close gives that one back as it was before the
  // arrangement, as the arrangement's own give-back does, not as the arrangement left it.
  const bool keptArranged =
      watch->originBefore && watch->originBefore->window == from && standsArrangedWith(form, from);
  if ((!watch->originBefore || (noted && !keptArranged)) && formSub && fromSub &&
      formSub->mdiArea() == fromSub->mdiArea()) {
    if (noted)
      watch->originBefore = noted;
    else
      watch->originBefore =
          Layer::StateBefore{from, fromSub->isMaximized(), fromSub->geometry(), layer.arrangements, layer.userRestores};
  }
  if (QMdiSubWindow* sub = subWindowOf(form); sub && sub->mdiArea()) bringUpInArea(sub, form, from);
  else bringUpTopLevel(form, from);
}

void placeAfter(QWidget* window, QWidget* last) {
  if (!window) return;
  const QRect work = workAreaOf(window);
  if (work.isEmpty()) return;
  // The work area above and below the main window's bars, wherever the main window stands.
  const QRect bars = mainWindowBars();
  QList<QRect> rooms = bandsApartFrom({work}, bars);
  const QSize wanted = window->size() + frameExtra(window);
  const QSize least = leastFrameAt(window, wanted.width()).boundedTo(work.size());
  // Rooms taller first; where none holds the window at its least height, the work area, and the
  // window comes off the bars as it is brought up.
  std::stable_sort(rooms.begin(), rooms.end(), [](const QRect& a, const QRect& b) { return a.height() > b.height(); });
  rooms.erase(std::remove_if(rooms.begin(), rooms.end(), [&](const QRect& r) { return r.height() < least.height(); }),
              rooms.end());
  if (rooms.isEmpty()) rooms << work;
  const auto roomOf = [&](const QPoint& at) {
    const auto it = std::find_if(rooms.cbegin(), rooms.cend(), [&](const QRect& r) { return r.contains(at); });
    return it == rooms.cend() ? QRect() : *it;
  };
  // At a corner, as large as it wants where its room allows, never below its least size.
  const auto fitted = [&](const QPoint& at) {
    const QRect room = roomOf(at);
    return QRect(at, wanted.boundedTo(QSize(room.right() + 1 - at.x(), room.bottom() + 1 - at.y())).expandedTo(least));
  };
  const auto fits = [&](const QRect& r) { return roomOf(r.topLeft()).contains(r); };
  if (!last) {
    const QRect room = rooms.first();
    const QSize size = wanted.boundedTo(room.size()).expandedTo(least);
    placeWindow(window, QRect(room.center() - QPoint(size.width() / 2, size.height() / 2), size));
    return;
  }
  const Standing before = standingOf(last);
  const QRect caption(before.frame.left(), before.frame.top(), before.frame.width(),
                      std::max(before.clientTop - before.frame.top(), 1));
  const int step =
      std::max(before.clientTop - before.frame.top(), window->style()->pixelMetric(QStyle::PM_TitleBarHeight)) +
      std::max(1, window->fontMetrics().height() / 2);
  const QPoint corner = before.frame.topLeft() + QPoint(step, step);
  QRect to = fitted(corner);
  if (!fits(to) || to.intersects(caption)) {
    // Again from the top left of a room, where no caption of another window of its own stands.
    QList<QPoint> corners;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != window && isOwnWindow(w) && w->isVisible() && !w->isMinimized())
        corners << standingOf(w).frame.topLeft();
    const auto taken = [&](const QPoint& at) {
      return std::any_of(corners.begin(), corners.end(), [&](const QPoint& c) {
        return std::abs(c.x() - at.x()) < step && std::abs(c.y() - at.y()) < step;
      });
    };
    to = QRect();
    for (const QRect& room : rooms)
      for (int k = 0; !to.isValid(); ++k) {
        const QRect r = fitted(room.topLeft() + QPoint(k * step, k * step));
        if (!fits(r)) break;
        if (!r.intersects(caption) && !taken(r.topLeft())) to = r;
      }
  }
  if (!to.isValid()) {
    // Above or below the last one's caption, wherever the bars leave room for it.
    to = placeWithin({work, wanted, least, corner, bars, caption, mainWindowBarsGive()});
    if (to.intersects(caption)) {
      // The work area apart from the bars holds no place clear of that caption: at the top of the
      // room, as narrow as it can be, on the side that leaves more of the caption in sight.
      const QRect room = rooms.first();
      const QSize size(least.width(),
                       std::clamp(wanted.height(), least.height(), std::max(least.height(), room.height())));
      const QRect left(room.topLeft(), size), right(QPoint(room.right() + 1 - size.width(), room.top()), size);
      const auto hidden = [&](const QRect& r) { return r.intersected(caption).width(); };
      to = hidden(right) < hidden(left) ? right : left;
    }
  }
  placeWindow(window, to);
}

QWidget* cameFrom(QWidget* window) {
  if (!window) return nullptr;
  const WindowWatch* w = existingWatchOf(formOf(window));
  return w ? w->origin.data() : nullptr;
}

bool frontGoesBackElsewhere(const QWidget* window) {
  const Layer& layer = Layer::the();
  if (!window) return false;
  const auto* sub = qobject_cast<const QMdiSubWindow*>(window);
  if (!sub) sub = subWindowOf(window);
  if (sub && layer.areaChoosingItself && sub->mdiArea() == layer.areaChoosingItself) return true;
  return layer.frontGoingBackTo && layer.frontGoingBackTo != outerOf(const_cast<QWidget*>(window)) &&
         (!layer.frontLeaving || !layer.frontLeaving->isVisible());
}

namespace {
void placeWindowAs(QWidget* window, const QRect& frame, bool theUsers) {
  if (!window) return;
  QWidget* outer = window->isWindow() || qobject_cast<QMdiSubWindow*>(window) ? window : outerOf(window);
  const bool wasMaximised = outer->isMaximized();
  if (wasMaximised) showInState(outer, Qt::WindowNoState);
  QRect to = frame;
  if (outer->isWindow()) {
    // Never smaller than its least size, which the manager would keep by growing it past the screen's
    // edge: whole on the work area comes first, unless the user had it elsewhere. Its least height is
    // that at its new width, which the manager is told before the window has that width.
    const QSize least = leastFrameAt(outer, to.width());
    to.setSize(to.size().expandedTo(least));
    if (const int h = least.height() - frameExtra(outer).height(); h < outer->minimumHeight()) outer->setMinimumHeight(h);
    if (const QRect work = workAreaOf(outer); !work.isEmpty() && !theUsers) to.moveTopLeft(placeInside(to, work));
    // Restored just now, the window has its borders back only once the manager has restored it.
    placeFrame(outer, to, frameMargins(outer, !wasMaximised));
  } else {
    outer->setGeometry(to);
  }
  QWidget* form = formOf(outer);
  remember(form);
  WindowWatch* watch = watchOf(form);
  watch->placed = outer->isWindow() ? to : placeToKeep(outer);
  watch->placedAsTheUsers = theUsers;
  // The manager gives a window it restores its place from before the maximising, however late, and
  // frames a window not shown yet by borders Qt could only guess: until it has the window where it
  // was placed, the window is on its way there.
  if (outer->isWindow()) watch->awaitPlace(to);
}
}  // namespace

void placeWindow(QWidget* window, const QRect& frame) { placeWindowAs(window, frame, false); }

void givePlaceBack(QWidget* window, const QRect& frame, bool theUsers) { placeWindowAs(window, frame, theUsers); }

QRect normalPlaceOf(const QWidget* window) {
  const WindowWatch* watch =
      window && window->isWindow() ? existingWatchOf(formOf(const_cast<QWidget*>(window))) : nullptr;
  return watch ? watch->normalFrame : QRect();
}

namespace {

// While it stands, the program changes a window's state: a restore then is not the user's.
class ProgramChangesState {
 public:
  ProgramChangesState() : before_(std::exchange(Layer::the().changingState, true)) {}
  ~ProgramChangesState() { Layer::the().changingState = before_; }
  ProgramChangesState(const ProgramChangesState&) = delete;
  ProgramChangesState& operator=(const ProgramChangesState&) = delete;

 private:
  bool before_;
};

}  // namespace

void showInState(QWidget* window, Qt::WindowState state) {
  if (!window) return;
  constexpr Qt::WindowStates kShown = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
  // A sub-window the frame made for a hidden form is no larger than its title bar: maximised so,
  // it would come back from that state cut. It is given the size it would rather have first.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(window);
      sub && sub->mdiArea() && state & Qt::WindowMaximized && !sub->isMaximized()) {
    // Its layout counts no hidden form: the form's least size is asked itself.
    const QWidget* form = formOf(sub);
    const QMargins m = sub->contentsMargins();
    const QSize least = leastFrameOf(sub).expandedTo(form->minimumSize().expandedTo(form->minimumSizeHint()) +
                                                     QSize(m.left() + m.right(), m.top() + m.bottom()));
    if (sub->size().expandedTo(least) != sub->size())
      sub->resize(wantedFrameOf(formOf(sub), sub).boundedTo(sub->mdiArea()->viewport()->size()).expandedTo(least));
  }
  // A sub-window of a frame keeps its place among the frame's windows: the frame marks it active
  // again itself.
  {
    const ProgramChangesState program;
    window->setWindowState((window->windowState() & ~(kShown | Qt::WindowActive)) | state);
  }
  window->setVisible(true);
  // The program maximised or restored it, not the user.
  if (WindowWatch* watch = existingWatchOf(formOf(window)); watch && state != Qt::WindowMinimized) {
    watch->programMaximised = state == Qt::WindowMaximized;
  }
}

void restoreInFrame(QMdiSubWindow* sub) {
  if (!sub) return;
  const ProgramChangesState program;
  sub->showNormal();
}

void beforeOpeningFrom(QWidget* from) {
  QWidget* form = formOf(from);
  QMdiSubWindow* sub = subWindowOf(form);
  if (!sub) return;
  Layer& layer = Layer::the();
  layer.notedBefore =
      Layer::StateBefore{form, sub->isMaximized(), sub->geometry(), layer.arrangements, layer.userRestores};
}

void restoredByTheUsersChoice() { ++Layer::the().userRestores; }

QRect placeToKeep(QWidget* outer) {
  auto* sub = qobject_cast<QMdiSubWindow*>(outer);
  QMdiArea* area = sub ? sub->mdiArea() : nullptr;
  if (!area) return placeOf(outer);
  return sub->geometry().translated(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
}

void placedByProgram(QWidget* window) {
  if (window) remember(formOf(window));
}

bool placedByUser(QWidget* window) {
  if (!window) return false;
  QWidget* form = formOf(window);
  const WindowWatch* watch = existingWatchOf(form);
  QWidget* outer = outerOf(form);
  if (!watch) return false;
  if (outer->isMaximized()) return !watch->programMaximised;
  // The user's place given back is the user's, on its way there too.
  if (watch->placedAsTheUsers && watch->placed.isValid()) return true;
  // On its way to the place the program gave it, the manager has not put it there yet.
  if (watch->placing()) return false;
  if (!watch->placed.isValid() || watch->programMaximised) return false;
  // Placed smaller than its least size, the window grows to it as Qt shows or restores it: still at
  // the program's place.
  const QRect now = placeToKeep(outer);
  const QRect grown(watch->placed.topLeft(), watch->placed.size().expandedTo(leastFrameOf(outer)));
  return !near(now, watch->placed) && !near(now, grown);
}

// The main window may be on its way to a place or state given back with the windows: its bars are
// where it will stand.
void keepMainWindowBarsClear() { Layer::the().clearBarsOnceTheMainWindowStands(); }

bool awaitingTheManager() { return Layer::the().awaiting(); }

void arranged() { ++Layer::the().arrangements; }

int arrangementsSoFar() { return Layer::the().arrangements; }

void giveTheFrontBack() {
  Layer& layer = Layer::the();
  // The main window's activation by the click may not have been heard before the question came.
  QWidget* before = layer.lastActive != layer.main ? layer.lastActive.data() : layer.activeBeforeMain.data();
  if (!before || !before->isVisible() || before->isMinimized()) return;
  // The windows of their own the click let behind the main window, and those kept in front of it
  // that the manager's raise of the main window on the click put behind it, come in front again in
  // their order, the one the user worked in on top.
  const QList<QPointer<QWidget>> letBehind = std::exchange(layer.letBehindByMain, {});
  for (QWidget* w : layer.stacked())
    if (w != before && w != layer.main && w->isVisible() && !w->isMinimized() &&
        (keptInFront(w) || letBehind.contains(w))) {
      layer.keepInFront(w, true);
      w->raise();
    }
  // The question changed nothing.
  bringBack(before);
}

QRect mainWindowBars() {
  QWidget* main = Layer::the().main;
  if (!main || !main->isVisible()) return {};
  const Standing at = standingOf(main);
  int bottom = at.clientTop - 1;
  if (auto* mw = qobject_cast<QMainWindow*>(main); mw && mw->menuWidget() && mw->menuWidget()->isVisible())
    // The menu bar grows a little while a maximised window's buttons stand in it: the bars reach as
    // low as they do then, whether they stand in it now or not, so that a window placed below them
    // stays clear as a window of the frame is maximised or restored.
    bottom = at.clientTop + mw->menuWidget()->geometry().bottom() + mainWindowBarsGive();
  return QRect(at.frame.left(), at.frame.top(), at.frame.width(), bottom - at.frame.top() + 1);
}

int mainWindowBarsGive() {
  auto* mw = qobject_cast<QMainWindow*>(Layer::the().main);
  const auto* menu = mw ? qobject_cast<const QMenuBar*>(mw->menuWidget()) : nullptr;
  if (!menu || !menu->isVisible()) return 0;
  const QWidget* buttons = menu->cornerWidget(Qt::TopRightCorner);
  return buttons && buttons->isVisible() ? 0 : kSlack;
}

QRect captionOf(const QWidget* window) {
  const QWidget* outer = window;
  if (QMdiSubWindow* sub = subWindowOf(window)) outer = sub;
  if (const auto* sub = qobject_cast<const QMdiSubWindow*>(outer)) {
    const int title = sub->widget() ? sub->widget()->geometry().top() : 0;
    return QRect(sub->geometry().left(), sub->geometry().top(), sub->width(), std::max(title, 1));
  }
  const Standing at = standingOf(outer);
  return QRect(at.frame.left(), at.frame.top(), at.frame.width(), std::max(at.clientTop - at.frame.top(), 1));
}

QRect frameRectOf(const QWidget* window) { return standingOf(window).frame; }

QRect placeWithin(const PlaceRequest& r) {
  const QRect room = r.room;
  if (room.isEmpty()) return QRect(r.corner, r.wanted.expandedTo(r.least));
  // The room cut into bands of its whole width by the strips kept clear.
  const auto cut = bandsApartFrom;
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
  const QRect keptLess = r.keepClear.adjusted(0, 0, 0, -std::min(r.keepClearGives, r.keepClear.height() - 1));
  for (const QList<QRect>& bands :
       {cut(cut(whole, r.keepClear), r.caption), cut(cut(whole, keptLess), r.caption), cut(whole, r.keepClear)})
    if (const QRect place = choose(bands); place.isValid()) return place;
  // Neither above nor below the bars is there room for it: the bars give way before the caption, the
  // window at its least height covering as little of them as it can.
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
  // No band holds it: at its least height from the top of the tallest band, reaching past that band
  // as little as it must.
  QRect tallest = room;
  if (const QList<QRect> bands = cut(whole, r.keepClear); !bands.isEmpty())
    tallest = *std::max_element(bands.begin(), bands.end(),
                                [](const QRect& a, const QRect& b) { return a.height() < b.height(); });
  QRect place = inBand(room);
  place.setHeight(std::min(place.height(), std::max(r.least.height(), tallest.height())));
  place.moveTop(std::clamp(tallest.top(), room.top(), std::max(room.top(), room.bottom() + 1 - place.height())));
  return place;
}

FrameWindows frameWindowsOf(QMdiArea* area) {
  FrameWindows w;
  w.area = area;
  if (!area) return w;
  for (QMdiSubWindow* s : area->subWindowList(QMdiArea::StackingOrder))
    if (s->isVisible()) w.order << s;
  w.current = area->currentSubWindow();
  w.maximised = w.current && w.current->isMaximized();
  return w;
}

void giveFrameWindowsBack(const FrameWindows& before) {
  if (!before.area) return;
  // Meanwhile the frame activates a window of its own choice, which the user did not.
  Layer::the().areaChoosingItself = before.area;
  // Once the frame has chosen its next window by its own order.
  QTimer::singleShot(0, qApp, [before] {
    // Its own activations below are no more the user's.
    const auto done = qScopeGuard([area = before.area] {
      if (Layer::the().areaChoosingItself == area) Layer::the().areaChoosingItself = nullptr;
    });
    if (!before.area) return;
    QList<QMdiSubWindow*> order;
    for (const QPointer<QMdiSubWindow>& s : before.order)
      if (s && s->isVisible() && s->widget()) order << s;
    QMdiSubWindow* next = before.current && order.contains(before.current.data()) ? before.current.data() : nullptr;
    if (!next && !order.isEmpty()) next = order.last();
    // Activation restacks the frame's windows by its own order: they are put back after it.
    if (next) before.area->setActiveSubWindow(next);
    // The frame showed its windows maximised: the one in front now shows so, as it would had the
    // window that left been closed.
    if (next && before.maximised && !next->isMaximized()) showInState(next, Qt::WindowMaximized);
    for (QMdiSubWindow* s : order) s->raise();
  });
}

QWidget* outerWindowOf(QWidget* window) { return window ? outerOf(formOf(window)) : nullptr; }

QSize leastFrameSize(const QWidget* outer) { return leastFrameOf(outer); }

}  // namespace tq::ui

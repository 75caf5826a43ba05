// The matcher's windows walked on a desktop as a user walks them: a seeded random sequence of the
// commands that open, raise, arrange and close windows (a run's results, saved results in four or
// five viewers, the Advice of each kind of window, View in New Window, the Window menu and its list,
// Cascade, Tile, Arrange All, Arrange, a second run while arranged, close, maximise and restore
// boxes, a click on a title bar, a title bar dragged, a corner pulled, the frame minimised and
// brought back with Alt+Tab, the exit question answered No, the desktop's Alt+Tab). Every command
// is a press through the X server (XTEST) on the button, menu item, box or bar where it is on the
// screen, or keys; a target a user cannot reach fails the step. After each step, once the program
// is idle and the manager has answered (within a short bound), the rule for where a window goes is
// checked once, on what the X server has:
// 1. the window the command brought up is in front of the program's other windows and whole on the
//    work area (inside the frame: whole in its client area, or scrolled to from its corner where
//    the area cannot hold it);
// 2. the window it was asked from keeps its caption in sight where the screen holds both; a new
//    viewer leaves the caption of the one opened before it in sight;
// 3. no window the program placed covers the frame's title and menu bars; one the user moved,
//    resized or maximised stays where the user put it;
// 4. every tree in a shown window shows a whole row, and the Advice its explanation label and box;
// 5. closing a window gives the front to the window it came from, and the other windows back as
//    they were before it was opened or arranged;
// 6. no window's least size is larger than the work area;
// and the windows keep the state the user gave them (maximised stays maximised) through every
// command that does not change it; the frame minimised takes its windows of their own along.
// A failure prints the seed and the steps so far; TQ_WALK_SEED and TQ_WALK_STEPS replay a road
// (or walk longer); scripts/walk-seeds walks new seeds.
#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <random>

#include "Desktop.h"
#include "RunHarness.h"
#include "WindowWaits.h"
#include "XDesktop.h"
#include "matcher/matching/MatchingRun.h"
#include "matcher/results/AdviceWindow.h"
#include "matcher/results/FrmOpenResults.h"
#include "matcher/results/FrmSingleResult.h"
#include "matcher/results/ResultsState.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Placement.h"

using namespace tq;
using namespace tq::test;

namespace {

int envNumber(const char* name, int otherwise) {
  bool ok = false;
  const int v = qEnvironmentVariableIntValue(name, &ok);
  return ok ? v : otherwise;
}

// The walks: a seed, how many steps, and points above the default font.
struct Walk {
  unsigned seed;
  int steps;
  int fontDelta;
};

// Counts the times a widget is shown: a run shows Results anew, the window of the last run included.
class ShowCounter : public QObject {
 public:
  ShowCounter(std::function<QWidget*()> watched, int* count) : watched_(std::move(watched)), count_(count) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show && o == watched_()) ++*count_;
    return false;
  }

 private:
  std::function<QWidget*()> watched_;
  int* count_;
};

// The matcher on a desktop, the commands of its windows, and the rule checked after each.
class WindowsOnADesktop : public RunHarness {
 public:
  // Points above the default font.
  virtual int fontDelta() const { return 0; }

 public:
  void SetUp() override {
    if (!onADesktop() || !x::available() || !x::canPress()) GTEST_SKIP() << kNeedsADesktop;
    base_ = QApplication::font();
    QFont f = base_;
    f.setPointSizeF(base_.pointSizeF() + fontDelta());
    QApplication::setFont(f);
    RunHarness::SetUp();
    frame = matcher::MdiFrame::instance();
    ASSERT_TRUE(frame);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame, kWindowPatienceMs));
    resultsShown_ = std::make_unique<ShowCounter>([] { return results::FrmResults::instance(); }, &resultsShows_);
    qApp->installEventFilter(resultsShown_.get());
  }
  void TearDown() override {
    if (!onADesktop() || !x::available() || !x::canPress()) return;
    resultsShown_.reset();
    RunHarness::TearDown();
    QApplication::setFont(base_);
  }

  // ---- the windows ------------------------------------------------------------------------

  QMdiArea* area() const { return frame->mdiArea(); }
  static QWidget* outerOf(QWidget* w) {
    if (!w) return nullptr;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) return sub;
    return w;
  }
  static bool inFrame(QWidget* w) { return w && qobject_cast<QMdiSubWindow*>(outerOf(w)) != nullptr; }
  static bool shown(QWidget* w) {
    QWidget* o = outerOf(w);
    return o && o->isVisible() && !o->isMinimized();
  }
  QList<QWidget*> formsNamed(const char* name) const {
    QList<QWidget*> found;
    for (QWidget* w : ui::LoadedForms())
      if (w && w->objectName() == QLatin1String(name) && shown(w)) found << w;
    return found;
  }
  QList<QWidget*> viewers() const { return formsNamed("frmOpenResults"); }
  QList<QWidget*> singles() const { return formsNamed("frmSingleResult"); }
  QWidget* results() const {
    QWidget* r = results::FrmResults::instance();
    return shown(r) ? r : nullptr;
  }
  results::FrmAdvice* advice() const {
    results::FrmAdvice* a = results::FrmAdvice::instance();
    return shown(a) ? a : nullptr;
  }
  // Every window of the program a user works in, shown.
  QList<QWidget*> windows() const {
    QList<QWidget*> all{main};
    if (QWidget* r = results()) all << r;
    all << singles() << viewers();
    if (QWidget* a = advice()) all << a;
    // Every other window of the program the manager holds on the screen: a dialog, a progress box.
    for (WId id : x::stacking())
      if (QWidget* w = windowOf(id); w && w != frame && !all.contains(w) && w->isVisible() && !w->isMinimized()) all << w;
    return all;
  }
  // The windows the Window menu lists under a caption, in its order.
  QList<QWidget*> alikeIn(const QString& caption) const {
    QList<QWidget*> alike;
    for (QMdiSubWindow* s : area()->subWindowList())
      if (s->isVisible() && s->windowTitle() == caption) alike << s;
    for (QWidget* w : ui::LoadedForms())
      if (w && w->isWindow() && w->isVisible() && w->windowTitle() == caption &&
          (w->objectName() == QLatin1String("frmOpenResults") || w->objectName() == QLatin1String("frmAdvice")))
        alike << w;
    return alike;
  }
  QString nameOf(QWidget* w) const {
    if (!w) return "nothing";
    if (w == frame) return "the frame";
    if (w == main) return "Matcher";
    if (w == results::FrmResults::instance()) return "Results";
    if (qobject_cast<results::FrmAdvice*>(w)) return "Advice";
    if (w->objectName() == QLatin1String("frmSingleResult")) return "single match " + w->windowTitle().section(" for ", 1);
    if (w->objectName() == QLatin1String("frmOpenResults")) {
      // Two viewers of one file: told apart by their place in the Window menu.
      const QList<QWidget*> alike = alikeIn(w->windowTitle());
      const QString name = "viewer " + w->windowTitle().section(" - ", 1);
      return alike.size() > 1 && alike.contains(w) ? name + " #" + QString::number(alike.indexOf(w) + 1) : name;
    }
    return w->objectName();
  }

  // ---- where things are on the screen ------------------------------------------------------

  QRect work() const {
    const QRect w = x::workArea();
    return w.isValid() ? w : QGuiApplication::primaryScreen()->availableGeometry();
  }
  // A window's outer rectangle on the screen: a top-level's frame as the server has it; a child
  // of the frame where its sub-window lies.
  QRect onScreen(QWidget* w) const {
    QWidget* o = outerOf(w);
    if (!inFrame(w)) return x::frameRect(o->winId());
    const QRect client = x::clientRect(frame->winId());
    return QRect(client.topLeft() + o->mapTo(frame, QPoint(0, 0)), o->size());
  }
  // The client area of the frame on the screen.
  QRect areaOnScreen() const {
    const QRect client = x::clientRect(frame->winId());
    return QRect(client.topLeft() + area()->viewport()->mapTo(frame, QPoint(0, 0)), area()->viewport()->size());
  }
  // A window's title bar on the screen; for the frame, its title and menu bars.
  QRect captionOf(QWidget* w) const {
    if (w == frame) {
      const QRect f = x::frameRect(frame->winId());
      const QRect client = x::clientRect(frame->winId());
      return QRect(f.left(), f.top(), f.width(), client.top() - f.top() + frame->menuBar()->geometry().bottom() + 1);
    }
    QWidget* o = outerOf(w);
    if (!inFrame(w)) {
      const QRect f = x::frameRect(o->winId()), client = x::clientRect(o->winId());
      return QRect(f.left(), f.top(), f.width(), client.top() - f.top());
    }
    const QRect r = onScreen(w);
    return QRect(r.left(), r.top(), r.width(), w->mapTo(o, QPoint(0, 0)).y());
  }
  // The top-level window that holds a window.
  QWidget* topOf(QWidget* w) const { return inFrame(w) ? frame : w; }
  // Whether a lies over b where they meet: a's top-level above b's, or in the same frame above it.
  bool over(QWidget* a, QWidget* b) const {
    QWidget *ta = topOf(a), *tb = topOf(b);
    if (ta != tb) return x::stackIndex(ta->winId()) > x::stackIndex(tb->winId());
    if (!inFrame(a) || !inFrame(b)) return false;
    const QList<QMdiSubWindow*> order = area()->subWindowList(QMdiArea::StackingOrder);
    return order.indexOf(outerOf(a)) > order.indexOf(outerOf(b));
  }
  // A window's least frame size.
  QSize leastOf(QWidget* w) const {
    QWidget* o = outerOf(w);
    const QSize least = o->minimumSize().expandedTo(inFrame(w) ? o->minimumSizeHint() : QSize());
    if (inFrame(w)) return least;
    const QMargins m = x::frameExtents(o->winId());
    return least + QSize(m.left() + m.right(), m.top() + m.bottom());
  }
  bool userPlaced(QWidget* w) const { return userPlaced_.contains(outerOf(w)); }
  // The program's top-level window of a native window id.
  QWidget* windowOf(WId id) const {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->windowHandle() && w->windowHandle()->handle() && w->winId() == id) return w;
    return nullptr;
  }

  // ---- where each window stands, kept from step to step ------------------------------------

  // A window as the key of a map: null once the window is gone, ordered by the address it had, so
  // that the map's order holds as windows close (a QPointer key turning null in place breaks it, and
  // the other windows are no longer found).
  template <typename T>
  class Key {
   public:
    Key(T* window = nullptr) : window_(window), id_(reinterpret_cast<quintptr>(window)) {}  // NOLINT
    Key(const QPointer<T>& window) : Key(window.data()) {}                                  // NOLINT
    T* data() const { return window_.data(); }
    operator T*() const { return window_.data(); }  // NOLINT
    T* operator->() const { return window_.data(); }
    bool operator<(const Key& other) const { return id_ < other.id_; }

   private:
    QPointer<T> window_;
    quintptr id_;
  };

  // A window's place: a sub-window's in the frame's area, a top-level's frame on the screen; and
  // whether the user put it there.
  struct Place {
    QRect rect;
    bool maximised = false;
    bool minimised = false;
    bool userPlaced = false;
    // How far the frame's area was scrolled: a sub-window stays where it is in the area's contents as
    // the area scrolls.
    QPoint scrolled;
  };
  using Places = QMap<Key<QWidget>, Place>;
  Places placesNow() const {
    Places places;
    const QPoint scrolled(area()->horizontalScrollBar()->value(), area()->verticalScrollBar()->value());
    for (QWidget* w : windows()) {
      QWidget* o = outerOf(w);
      places[o] = {inFrame(w) ? o->geometry() : x::frameRect(o->winId()), o->isMaximized(), o->isMinimized(),
                   userPlaced_.contains(o), inFrame(w) ? scrolled : QPoint()};
    }
    places[frame] = {x::frameRect(frame->winId()), frame->isMaximized(), frame->isMinimized(),
                     userPlaced_.contains(frame), QPoint()};
    return places;
  }
  static bool samePlace(const Place& a, const Place& b) {
    return a.maximised == b.maximised && a.minimised == b.minimised &&
           (a.maximised || a.minimised || a.rect.translated(a.scrolled) == b.rect.translated(b.scrolled));
  }
  static QString placeText(const Place& p) {
    return p.minimised ? QString("minimised") : p.maximised ? QString("maximised") : RectText(p.rect);
  }
  // The form in a window (the window itself for a top-level one).
  static QWidget* formOf(QWidget* outer) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(outer)) return sub->widget();
    return outer;
  }
  // The windows of a record that are not back at their place. In the frame, as the frame shows
  // windows: the one it activates maximised while another was, where that one is restored.
  // A single match docked below Results takes the client area's width, which the scroll bars coming
  // and going change: docked again, it stands where it stood but for their room.
  bool dockedAlike(const QRect& now, const QRect& before) const {
    const QRect view = area()->viewport()->rect();
    if (now.left() != 0 || before.left() != 0 || !view.contains(now)) return false;
    const int bar = area()->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area());
    const QRect d(now.topLeft() - before.topLeft(), now.size() - before.size());
    return std::abs(d.x()) <= bar && std::abs(d.y()) <= bar && std::abs(d.width()) <= bar &&
           std::abs(d.height()) <= bar;
  }
  QStringList notBack(const Places& places, const QString& when) const {
    QStringList found;
    const Places now = placesNow();
    bool maximisedBefore = giveBackMaximised_;
    for (auto it = places.cbegin(); it != places.cend(); ++it)
      maximisedBefore = maximisedBefore || (qobject_cast<QMdiSubWindow*>(it.key().data()) && it->maximised);
    // The frame passes the maximised state it showed on to the window it activates: the front
    // given back, or its own next window where the front went to a window of its own.
    QWidget* front = backTo_ && inFrame(backTo_) ? outerOf(backTo_) : area()->activeSubWindow();
    const bool maximisedPassed = (maximisedBefore || maximisedAtClose_) && front && front->isMaximized();
    const QRect view = area()->viewport()->rect();
    for (auto it = places.cbegin(); it != places.cend(); ++it) {
      QWidget* o = it.key();
      if (!o || !now.contains(o) || (o == frame && frame->isMinimized())) continue;
      const Place p = now.value(o);
      const bool child = qobject_cast<QMdiSubWindow*>(o) != nullptr;
      bool same = samePlace(p, *it);
      // Where the client area scrolls otherwise now (a window that reached past it closed), a window
      // at the same place in its view stands where the user saw it.
      if (!same && child && !p.maximised && !it->maximised && p.rect == it->rect) same = true;
      if (!same && child && maximisedPassed && (it->maximised || o == front)) same = true;
      // The user restored the frame's windows since: they stay restored.
      if (!same && child && restoredSince_ && it->maximised && !p.maximised) same = true;
      // A window given back is whole in the client area, no larger than it was; where the area is
      // lower or narrower than its least size, it reaches past the area by no more than that.
      if (!same && child && !it->maximised && !view.contains(it->rect)) {
        const QRect holds(view.topLeft(), view.size().expandedTo(leastOf(formOf(o))));
        same = !p.maximised && holds.contains(p.rect) && it->rect.size().expandedTo(p.rect.size()) == it->rect.size();
      }
      // A single match docks below Results each time it is activated, the front given back included.
      const bool single = child && formOf(o)->objectName() == QLatin1String("frmSingleResult");
      if (!same && single && o == front) same = !p.maximised && p.rect.width() == view.width() && view.contains(p.rect);
      if (!same && single && !p.maximised && !it->maximised) same = dockedAlike(p.rect, it->rect);
      if (!same)
        found << "5: " + nameOf(o == frame ? frame : formOf(o)) + " is at " + placeText(p) + ", not back at " +
                     placeText(*it) + " as " + when;
    }
    return found;
  }

  // ---- waiting for the window manager ------------------------------------------------------

  // Every shown top-level window of the program mapped and framed where Qt put it, every hidden
  // one unmapped: the manager has answered what the program asked. Otherwise what it has yet to do.
  QString managerBehind() const {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->windowHandle() || !w->windowHandle()->handle() || qobject_cast<QMenu*>(w)) continue;
      if (w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip) continue;
      const bool visible = w->isVisible() && !w->isMinimized();
      const QString name = nameOf(w) + " (" + w->objectName() + ")";
      if (!visible) {
        if (!w->isVisible() && x::mapped(w->winId())) return name + " is hidden but still mapped";
        continue;
      }
      if (!x::mapped(w->winId())) return name + " is not mapped";
      if (!x::framed(w->winId())) return name + " is not framed";
      // A user sees a window, and acts on it, once it is drawn: once the program heard it is shown.
      if (!w->windowHandle()->isExposed()) return name + " is mapped, but the program has not heard it is shown";
      if (x::clientRect(w->winId()) != w->geometry())
        return name + " is at " + RectText(x::clientRect(w->winId())) + " on the server, at " +
               RectText(w->geometry()) + " for Qt";
    }
    return {};
  }

  // What breaks the rule where the frame is on the screen.
  void ruleBreaches(QStringList& found) const {
    const QRect W = work();
    const QRect frameRect = x::frameRect(frame->winId());
    const QRect bars = captionOf(frame);
    // The frame itself: whole, its title and menu bars on the screen.
    if (!W.contains(frameRect) && !userPlaced(frame))
      found << "the frame " + RectText(frameRect) + " is not whole on " + RectText(W);

    if (QWidget* b = brought_.data(); b && shown(b)) {
      const QRect r = onScreen(b);
      // 1. In front and whole.
      if (inFrame(b)) {
        const QList<QMdiSubWindow*> order = area()->subWindowList(QMdiArea::StackingOrder);
        if (area()->activeSubWindow() != outerOf(b))
          found << "1: " + nameOf(b) + " is not the active window of the frame (" +
                       nameOf(area()->activeSubWindow() ? area()->activeSubWindow()->widget() : nullptr) +
                       " is; the manager's active window: " + nameOf(windowOf(x::activeWindow())) + ")";
        for (QMdiSubWindow* s : order)
          if (s != outerOf(b) && s->isVisible() && !s->isMinimized() && s->geometry().intersects(outerOf(b)->geometry()) &&
              order.indexOf(s) > order.indexOf(outerOf(b)))
            found << "1: " + nameOf(s->widget()) + " lies over " + nameOf(b);
        const QRect view = area()->viewport()->rect();
        const QRect g = outerOf(b)->geometry();
        // Scrolled to from its corner only along a side where the area cannot hold its least size: its
        // boxes are out of sight then.
        // A window the user sized keeps the user's size (rule 3): scrolled to from its corner where the
        // area cannot hold it at that size.
        const QSize least = userPlaced(b) ? g.size() : leastOf(b);
        const auto along = [](int start, int end, int leastLength, int viewStart, int viewEnd) {
          return leastLength <= viewEnd - viewStart + 1 ? start >= viewStart && end <= viewEnd : start == viewStart;
        };
        if (placesAsked_ && !outerOf(b)->isMaximized() &&
            !(along(g.left(), g.right(), least.width(), view.left(), view.right()) &&
              along(g.top(), g.bottom(), least.height(), view.top(), view.bottom())))
          found << "1: " + nameOf(b) + " at " + RectText(g) + " is not whole in the client area " + RectText(view);
      } else {
        // The window the user works in now: the manager holds it active, and the program has heard so.
        if (x::activeWindow() != b->window()->winId() || !b->window()->isActiveWindow())
          found << "1: " + nameOf(b) + " is not the active window (the manager's active window: " +
                       nameOf(windowOf(x::activeWindow())) + "; Qt's: " + nameOf(QApplication::activeWindow()) + ")";
        if (placesAsked_ && !W.contains(r)) {
          const QMargins m = x::frameExtents(b->window()->winId());
          found << "1: " + nameOf(b) + " " + RectText(r) + " is not whole on " + RectText(W) + " (borders " +
                       QString("%1 %2 %3 %4").arg(m.left()).arg(m.top()).arg(m.right()).arg(m.bottom()) + ", " +
                       x::states(b->window()->winId()).join(" ") + ")";
        }
      }
      const QRect seen = inFrame(b) ? r.intersected(areaOnScreen()) : r;
      for (QWidget* t : windows())
        if (t != b && topOf(t) != topOf(b) && onScreen(t).intersects(seen) && over(t, b) && !(ownMayCover_ && topOf(b) == frame))
          found << "1: " + nameOf(t) + " " + RectText(onScreen(t)) + " lies over " + nameOf(b) + " " + RectText(seen);
      // 2. The window it was asked from keeps its caption in sight where the screen holds both.
      QWidget* f = from_.data();
      if (f && f != b && (f == frame || shown(f)) && !(inFrame(b) && outerOf(b)->isMaximized()) && !userPlaced(b) &&
          !(f != frame && inFrame(f) && outerOf(f)->isMaximized())) {
        const QRect caption = captionOf(f);
        const bool covers = r.intersects(caption) && (f == frame ? topOf(b) != frame : over(b, f));
        if (covers) {
          // The room above and below that caption, apart from the frame's bars.
          const QRect room = inFrame(b) ? areaOnScreen() : W;
          int top = room.top();
          if (!inFrame(b) && f != frame && bars.bottom() < caption.top()) top = std::max(top, bars.bottom() + 1);
          int above = caption.top() - top, below = room.bottom() - caption.bottom();
          // The frame's bars below the caption come first: the room below is above them or below them.
          if (!inFrame(b) && f != frame && bars.isValid() && bars.top() > caption.bottom() &&
              bars.top() <= room.bottom())
            below = std::max(bars.top() - 1 - caption.bottom(), room.bottom() - bars.bottom());
          // The client area scrolls: a caption partly out of it holds no more room beside it than
          // the area has once the caption is in.
          if (inFrame(b)) {
            above = std::min(above, room.height() - caption.height());
            below = std::min(below, room.height() - caption.height());
          }
          const int least = leastOf(b).height();
          if (least <= above || least <= below)
            found << "2: " + nameOf(b) + " " + RectText(r) + " covers the caption of " + nameOf(f) + " " +
                         RectText(caption) + " (room above " + QString::number(above) + ", below " +
                         QString::number(below) + ", least height " + QString::number(least) + ")";
        }
      }
    }
    // 2. A window in the frame the command was asked from is not scrolled out of sight.
    if (QWidget* f = from_.data(); f && f != frame && shown(f) && inFrame(f) && !outerOf(f)->isMaximized() &&
                                   brought_ && inFrame(brought_) && !outerOf(brought_)->isMaximized()) {
      const QRect caption(outerOf(f)->geometry().topLeft(), QSize(outerOf(f)->width(), f->mapTo(outerOf(f), QPoint(0, 0)).y()));
      const QRect view = area()->viewport()->rect();
      if (caption.height() + leastOf(brought_).height() <= view.height() &&
          (caption.top() < view.top() || caption.bottom() > view.bottom()))
        found << "2: the caption of " + nameOf(f) + " " + RectText(caption) + " is scrolled out of the client area " +
                     RectText(view);
    }
    // A command that brings up a window of its own changes nothing inside the frame: its windows
    // keep their order, the one it had active stays so.
    if (frameKept_) {
      if (frameCurrent_ && area()->currentSubWindow() != frameCurrent_.data())
        found << "1: the frame's active window changed from " + nameOf(frameCurrent_->widget()) + " to " +
                     nameOf(area()->currentSubWindow() ? area()->currentSubWindow()->widget() : nullptr);
      QStringList before, after;
      for (const QPointer<QMdiSubWindow>& s : frameOrder_)
        if (s && s->isVisible()) before << nameOf(s->widget());
      for (QMdiSubWindow* s : area()->subWindowList(QMdiArea::StackingOrder))
        if (s->isVisible() && frameOrder_.contains(s)) after << nameOf(s->widget());
      if (before != after)
        found << "1: the frame's windows changed their order from " + before.join(", ") + " to " + after.join(", ");
    }
    // 3. Nothing the program placed covers the frame's title and menu bars.
    // A window may lie over them only where the work area has no room above or below them for its
    // least height.
    const auto roomApartFromBars = [&](QWidget* t) {
      return std::max(bars.top() - W.top(), W.bottom() - bars.bottom()) >= leastOf(t).height();
    };
    for (QWidget* t : windows())
      if (!inFrame(t) && !userPlaced(t) && onScreen(t).intersects(bars) && over(t, frame) && roomApartFromBars(t))
        found << "3: " + nameOf(t) + " " + RectText(onScreen(t)) + " covers the frame's bars " + RectText(bars);
    // 4. Trees show a whole row; the Advice its explanation. What a form holds is seen only inside
    //    the window that holds it: a sub-window smaller than its form cuts it.
    for (QWidget* w : windows()) {
      const QRect seen = w->rect().intersected(QRect(w->mapFrom(outerOf(w), QPoint(0, 0)), outerOf(w)->size()));
      for (treegrid::TreeGrid* tree : w->findChildren<treegrid::TreeGrid*>()) {
        if (!tree->isVisible() || tree->nodeCount() == 0) continue;
        const int row = tree->visualRect(tree->indexOf(tree->allNodes().first(), 0)).height();
        const int height =
            QRect(tree->viewport()->mapTo(w, QPoint(0, 0)), tree->viewport()->size()).intersected(seen).height();
        if (height < row)
          found << "4: " + nameOf(w) + "'s " + tree->objectName() + " shows no whole row (" + QString::number(height) +
                       " px for rows of " + QString::number(row) + ")";
      }
      if (auto* a = qobject_cast<results::FrmAdvice*>(w)) {
        for (QWidget* part : {static_cast<QWidget*>(a->lblFocusPos), static_cast<QWidget*>(a->txtPos),
                              static_cast<QWidget*>(a->lblFocusNeg), static_cast<QWidget*>(a->txtNeg)}) {
          const QRect inAdvice(part->mapTo(a, QPoint(0, 0)), part->size());
          const int needed = !qobject_cast<QLabel*>(part) ? part->fontMetrics().height()
                             : part->hasHeightForWidth() ? part->heightForWidth(part->width())
                                                         : part->sizeHint().height();
          if (!part->isVisible() || part->height() < needed || !seen.contains(inAdvice))
            found << "4: the Advice's " + part->objectName() + " is not whole: " + RectText(inAdvice) + " in " +
                         RectText(seen);
        }
      }
    }
    // 5. Closing gave the front to the window it came from (the manager holds it active, and the
    //    program has heard so); after Arrange, the frame's windows back as they were.
    if (QWidget* back = backTo_.data(); back && shown(back)) {
      if (x::activeWindow() != topOf(back)->winId() || !topOf(back)->isActiveWindow() ||
          (inFrame(back) && area()->activeSubWindow() != outerOf(back)))
        found << "5: closing " + closed_ + " did not give the front to " + nameOf(back) + " (the manager's active window: " +
                     nameOf(windowOf(x::activeWindow())) + ", the frame's active window: " +
                     nameOf(area()->activeSubWindow() ? area()->activeSubWindow()->widget() : nullptr) + ")";
    }
    if (restore_.armed) {
      if ((restore_.frameByUser ? restore_.frameUserMaximised : restore_.frameMaximised) != frame->isMaximized())
        found << QString("5: the frame%1 is %2 maximised after the arranged window closed")
                     .arg(restore_.frameByUser
                              ? QString(" the user ") + (restore_.frameUserMaximised ? "maximised" : "restored")
                              : QString())
                     .arg(frame->isMaximized() ? "" : "not");
      // The frame shows the window it activates maximised while another is, and restores that one:
      // where one was maximised, the window given the front may be in its place.
      bool maximisedBefore = false;
      for (auto it = restore_.places.cbegin(); it != restore_.places.cend(); ++it)
        maximisedBefore = maximisedBefore || (it.key() && it.key()->isVisible() && it->second);
      // The window arranged and its origin count too: the frame showed its windows maximised.
      for (auto it = restore_.all.cbegin(); it != restore_.all.cend(); ++it)
        maximisedBefore = maximisedBefore || (qobject_cast<QMdiSubWindow*>(it.key()) && it->maximised);
      // The front given to a window of its own leaves the frame its own active window.
      QMdiSubWindow* front =
          backTo_ && inFrame(backTo_) ? qobject_cast<QMdiSubWindow*>(outerOf(backTo_)) : area()->activeSubWindow();
      const bool maximisedPassed = (maximisedBefore || restore_.maximisedSince) && front && front->isMaximized();
      for (auto it = restore_.places.cbegin(); it != restore_.places.cend(); ++it) {
        QMdiSubWindow* s = it.key();
        if (!s || !s->isVisible()) continue;
        bool same = it->second ? s->isMaximized() : !s->isMaximized() && s->geometry() == it->first;
        // A window the close gives back as it was before the closed one was opened: that older place
        // holds over the arrangement's.
        if (!same && giveBack_.contains(s)) same = samePlace(placesNow().value(s), giveBack_.value(s));
        if (!same && maximisedPassed && (it->second || s == front)) same = true;
        // A window given back is whole in the client area: a place from before that the area no longer
        // holds (the frame was arranged or restored smaller since) is moved in, no larger than it was.
        const QRect view = area()->viewport()->rect();
        if (!same && !it->second && !view.contains(it->first))
          same = !s->isMaximized() && view.contains(s->geometry()) && it->first.size().expandedTo(s->size()) == it->first.size();
        // A single match docks below Results each time it is activated, the front given back included.
        const bool single = s->widget() && s->widget()->objectName() == QLatin1String("frmSingleResult");
        if (!same && single && backTo_ && outerOf(backTo_) == s)
          same = !s->isMaximized() && s->width() == view.width() && view.contains(s->geometry());
        if (!same && single && !it->second && !s->isMaximized()) same = dockedAlike(s->geometry(), it->first);
        if (!same)
          found << "5: " + nameOf(s->widget()) + " is at " + RectText(s->geometry()) +
                       (s->isMaximized() ? " maximised" : "") + ", not back at " +
                       (it->second ? QString("maximised") : RectText(it->first));
      }
    }
  }

  // What breaks the rule now, given what the last step brought up and from where.
  QStringList breaches() const {
    QStringList found;
    const QRect W = work();
    // A minimised frame's windows are off the screen with it.
    if (!frame->isMinimized()) ruleBreaches(found);
    // The state the user gave the windows stays through every command that does not change it:
    // a window maximised stays so, the frame's windows shown maximised stay so.
    const Places now = placesNow();
    const bool frameMaximisedBefore = expectFrameMaximised_.value_or(frameShownMaximised_);
    bool frameMaximisedNow = false, childNow = false;
    for (auto it = before_.cbegin(); it != before_.cend(); ++it) {
      QWidget* o = it.key();
      if (!o || qobject_cast<QMdiSubWindow*>(o)) continue;
      if (changedByStep_.contains(o) || !now.contains(o) || now.value(o).minimised || it->minimised) continue;
      if (now.value(o).maximised != it->maximised)
        found << "kept: " + nameOf(o == frame ? frame : formOf(o)) + (it->maximised ? " was maximised and is not now" : " was not maximised and is now");
    }
    for (auto it = now.cbegin(); it != now.cend(); ++it)
      if (qobject_cast<QMdiSubWindow*>(it.key())) {
        childNow = true;
        frameMaximisedNow = frameMaximisedNow || it->maximised;
      }
    if (!frameModeChanged_ && childNow && frameMaximisedBefore != frameMaximisedNow && !frame->isMinimized())
      found << QString("kept: the frame's windows were shown %1 before the step and are %2 now (the active one: %3)")
                   .arg(frameMaximisedBefore ? "maximised" : "normal", frameMaximisedNow ? "maximised" : "normal")
                   .arg(nameOf(activeForm()));
    // A window of its own the user dragged stays where the user put it.
    if (QWidget* w = userPut_.data(); w && shown(w) && !frame->isMinimized() && onScreen(w) != userPutAt_)
      found << "3: " + nameOf(w) + " the user dragged to " + RectText(userPutAt_) + " is at " + RectText(onScreen(w));
    // A new viewer leaves the caption of the one opened before it in sight, where the work area
    // holds it there apart from the frame's bars, which come first.
    if (QWidget* last = lastViewer_.data();
        last && newViewer_ && shown(last) && shown(newViewer_) && roomBesideCaption(W, last, newViewer_)) {
      const QRect label = x::titleBarOf(last->winId()).label;
      int seen = 0, all = 0;
      for (int j = 1; j <= 3; ++j)
        for (int i = 1; i <= 20; ++i, ++all)
          if (x::windowAt(QPoint(label.left() + label.width() * i / 21, label.top() + label.height() * j / 4)) == last->winId())
            ++seen;
      // What hides it is the new viewer only where the new viewer lies over it: a window arranged
      // over the last viewer before the new one opened is no fault of the new one's place.
      if (label.isEmpty() || (seen * 4 < all && onScreen(newViewer_).intersects(label)))
        found << "2: " + nameOf(newViewer_) + " " + RectText(onScreen(newViewer_)) + " hides the caption of " + nameOf(last) +
                     " " + RectText(label) + " (" + QString::number(100 * seen / std::max(all, 1)) + "% of it in sight)";
    }
    // Closing gave the windows back as they were before the closed one was opened.
    found << notBack(giveBack_, "before " + closedName_ + " was opened");
    // The frame minimised takes its windows of their own with it; brought back, they come back.
    if (minimised_)
      for (QWidget* w : ownBeforeMinimise_)
        if (w && x::mapped(w->winId()) && !x::states(w->winId()).contains("HIDDEN"))
          found << "minimise: the frame is minimised, but " + nameOf(w) + " " + RectText(onScreen(w)) + " stays on the desktop";
    if (!minimised_ && frame->isMinimized() && !ownBeforeMinimise_.isEmpty())
      found << "minimise: a window of its own is back, but the frame stays minimised";
    if (!minimised_ && !frame->isMinimized() && !ownBeforeMinimise_.isEmpty()) {
      for (QWidget* w : ownBeforeMinimise_)
        if (w && w->isVisible() && (!x::mapped(w->winId()) || x::states(w->winId()).contains("HIDDEN") || w->isMinimized()))
          found << "minimise: the frame is back, but " + nameOf(w) + " is not";
    }
    // The exit question answered No changes nothing: every window where it was, and the windows of
    // their own still in front of the frame.
    if (unchanged_) {
      for (auto it = before_.cbegin(); it != before_.cend(); ++it) {
        QWidget* o = it.key();
        if (!o) continue;
        const QString name = nameOf(o == frame ? frame : formOf(o));
        if (!now.contains(o)) found << "exit No: " + name + " is gone";
        else if (!samePlace(now.value(o), *it))
          found << "exit No: " + name + " is at " + placeText(now.value(o)) + ", not at " + placeText(*it);
        if (o != frame && !qobject_cast<QMdiSubWindow*>(o) && stackBefore_.indexOf(o->winId()) > stackBefore_.indexOf(frame->winId()) &&
            x::stackIndex(o->winId()) < x::stackIndex(frame->winId()))
          found << "exit No: the frame lies over " + name + " " + RectText(onScreen(o));
      }
    }
    // 6. No least size larger than the work area.
    for (QWidget* w : windows()) {
      const QSize least = leastOf(w);
      if (least.width() > W.width() || least.height() > W.height())
        found << "6: " + nameOf(w) + "'s least size " + QString("%1x%2").arg(least.width()).arg(least.height()) +
                     " is larger than the work area " + RectText(W);
    }
    return found;
  }

  // The steps so far, as they are replayed.
  std::string road() const {
    return QString("the road (TQ_WALK_SEED=%1 TQ_WALK_STEPS=%2):\n  %3")
        .arg(seed_)
        .arg(steps_.size())
        .arg(steps_.join("\n  "))
        .toStdString();
  }

  // Waits until the program is idle and the manager has answered: the server has handled the
  // input (a round trip), every window is where the manager and Qt both have it, Qt has no event
  // left to handle, and the manager has handled every event before and told the program nothing
  // new; at most the bound. What the manager has yet to do, or nothing.
  static inline const int kAnswerBoundMs = managerBoundMs(2000);
  QString settle() const {
    QElapsedTimer t;
    t.start();
    int quiet = 0;
    QString behind;
    while (t.elapsed() < kAnswerBoundMs) {
      x::roundTrip();
      bool busy = QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      behind = managerBehind();
      if (!behind.isEmpty()) {
        // The manager's answer comes as events: the loop runs while it waits for them.
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
        busy = true;
      }
      quiet = busy ? 0 : quiet + 1;
      if (quiet < 3) continue;
      // The manager has handled the input and what the program asked of it by now; what it told
      // the program meanwhile, the program and the manager answer in turn.
      bool heard = false;
      if (!x::managerCaughtUp(std::max<int>(1, kAnswerBoundMs - t.elapsed()), &heard))
        return "it has not handled the input and the program's requests";
      if (!heard) return {};
      quiet = 0;
    }
    return behind;
  }

  // Judges the step once the program is idle and the manager has answered: the rule is checked
  // once, and the walk fails with what breaks it and the road so far. With TQ_WALK_SURVEY set,
  // what breaks the rule is printed and the walk goes on.
  void check() {
    const QString behind = settle();
    for (auto it = recordIfBack_.cbegin(); it != recordIfBack_.cend(); ++it)
      if (it.key() && it->userPlaced && samePlace(placesNow().value(it.key()), *it)) userPlaced_.insert(it.key());
    recordIfBack_.clear();
    for (auto it = recordWhereBack_.cbegin(); it != recordWhereBack_.cend(); ++it)
      if (it.key() && samePlace(placesNow().value(it.key()), *it)) giveBackTheRecord({{it.key(), *it}});
    recordWhereBack_.clear();
    if (userFramePlace_.isValid() && !frame->isMaximized() && !frame->isMinimized() &&
        x::frameRect(frame->winId()) == userFramePlace_)
      userPlaced_.insert(frame);
    const QStringList found =
        behind.isEmpty() ? breaches()
                         : QStringList{"the window manager has not placed the windows within " +
                                       QString::number(kAnswerBoundMs) + " ms: " + behind};
    judged();
    // TQ_WALK_TRACE prints where each window stands once the step is judged.
    if (qEnvironmentVariableIsSet("TQ_WALK_TRACE")) {
      const QScrollBar* h = area()->horizontalScrollBar();
      const QScrollBar* v = area()->verticalScrollBar();
      std::printf(
          "  frame %s%s%s (the server's %s), client area %s scrolled %d of %d..%d, %d of %d..%d; active: %s (the "
          "manager's: %s)\n",
          qPrintable(RectText(frame->frameGeometry())), frame->isMaximized() ? " maximised" : "",
          frame->isMinimized() ? " minimised" : "", qPrintable(RectText(x::frameRect(frame->winId()))),
          qPrintable(RectText(area()->viewport()->rect())), h->value(), h->minimum(), h->maximum(), v->value(),
          v->minimum(), v->maximum(), qPrintable(nameOf(QApplication::activeWindow())),
          qPrintable(nameOf(windowOf(x::activeWindow()))));
      for (QMdiSubWindow* s : area()->subWindowList(QMdiArea::StackingOrder))
        if (s->isVisible())
          std::printf("  in the frame: %s %s%s%s%s%s\n", qPrintable(s->windowTitle()),
                      qPrintable(RectText(s->geometry())), s->isMaximized() ? " maximised" : "",
                      s == area()->activeSubWindow()    ? " active"
                      : s == area()->currentSubWindow() ? " current"
                                                        : "",
                      ui::placedByUser(s) ? " (the program's record: the user's place)" : "",
                      userPlaced_.contains(s) ? " (the walk's record: the user's place)" : "");
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w != frame && w->isVisible() && !qobject_cast<QMenu*>(w))
          std::printf("  of its own: %s %s%s%s\n", qPrintable(w->windowTitle()), qPrintable(RectText(w->frameGeometry())),
                      w->isMaximized() ? " maximised" : "", w->isMinimized() ? " minimised" : "");
      std::fflush(stdout);
    }
    if (found.isEmpty()) return;
    if (qEnvironmentVariableIsSet("TQ_WALK_SURVEY")) {
      for (const QString& b : found)
        std::printf("SURVEY seed %u step %lld [%s]: %s\n", seed_, static_cast<long long>(steps_.size()),
                    qPrintable(steps_.value(steps_.size() - 1)), qPrintable(b));
      std::fflush(stdout);
      return;
    }
    shootScreen(frame, QString("walk-%1-step-%2").arg(seed_).arg(steps_.size()));
    FAIL() << "seed " << seed_ << ", after step " << steps_.size() << ":\n  " << found.join("\n  ").toStdString() << "\n"
           << road();
  }

  // ---- a user's input ----------------------------------------------------------------------
  // Every command goes through the X server as a user's press: on the widget where it is on the
  // screen, on the frame the manager draws, or as keys. A target a user cannot reach fails the step.

  // Whether a click at a point of the screen reaches a widget (or one inside it).
  bool reaches(QWidget* target, const QPoint& at) const {
    QWidget* top = target->window();
    if (!top->windowHandle() || x::windowAt(at) != top->winId()) return false;
    QWidget* hit = top->childAt(top->mapFromGlobal(at));
    if (!hit) hit = top;
    return hit == target || target->isAncestorOf(hit);
  }
  // The point of a part of a widget (its own coordinates) where a click reaches it: the centre
  // where nothing lies over it, else the point of a grid over it nearest the centre.
  std::optional<QPoint> pointOf(QWidget* target, QRect part = {}) const {
    if (!target || !target->isVisible()) return std::nullopt;
    const QRect r = (part.isNull() ? target->rect() : part).adjusted(1, 1, -1, -1);
    QList<QPoint> points{r.center()};
    for (int j = 0; j < 5; ++j)
      for (int i = 0; i < 7; ++i) points << QPoint(r.left() + r.width() * (2 * i + 1) / 14, r.top() + r.height() * (2 * j + 1) / 10);
    // As a user aims: at the middle of what is in sight.
    std::stable_sort(points.begin() + 1, points.end(), [&](const QPoint& a, const QPoint& b) {
      return (a - r.center()).manhattanLength() < (b - r.center()).manhattanLength();
    });
    // The pointer stays on the screen: a part below its edge is out of reach.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    for (const QPoint& p : points)
      if (screen.contains(target->mapToGlobal(p)) && reaches(target, target->mapToGlobal(p))) return target->mapToGlobal(p);
    return std::nullopt;
  }
  // A point of a window of its own where a click only brings it forward: in sight, inside it, on
  // none of its controls.
  std::optional<QPoint> plainPointOf(QWidget* w) const {
    QWidget* o = outerOf(w);
    const QRect r = x::clientRect(o->winId()).adjusted(2, 2, -2, -2);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // As fine as a strip of it left in sight between other windows.
    for (int y = r.top(); y <= r.bottom(); y += 8)
      for (int x = r.left(); x <= r.right(); x += 8) {
        const QPoint p(x, y);
        if (!screen.contains(p) || x::windowAt(p) != o->winId()) continue;
        QWidget* hit = o->childAt(o->mapFromGlobal(p));
        const char* kind = hit ? hit->metaObject()->className() : "";
        if (!hit || !qstrcmp(kind, "QLabel") || !qstrcmp(kind, "QGroupBox") || !qstrcmp(kind, "QFrame") ||
            (!qstrcmp(kind, "QWidget") && !hit->objectName().startsWith("qt_")))
          return p;
      }
    return std::nullopt;
  }
  // A click where a user's pointer reaches, traced with what it reaches.
  void clickAt(const QPoint& at) const {
    if (qEnvironmentVariableIsSet("TQ_WALK_TRACE"))
      std::printf("  click at %d,%d: %s\n", at.x(), at.y(), qPrintable(whatIsAt(at)));
    x::click(at);
  }
  // What a click at a point reaches instead: for messages.
  QString whatIsAt(const QPoint& at) const {
    const WId id = x::windowAt(at);
    if (!id) return "the desktop or another program";
    QWidget* top = windowOf(id);
    if (!top) return "a window of the program";
    QWidget* hit = top->childAt(top->mapFromGlobal(at));
    QString name = nameOf(top);
    for (QWidget* w = hit; w && w != top; w = w->parentWidget())
      if (w->objectName() == QLatin1String("frmOpenResults") || w->objectName() == QLatin1String("frmSingleResult") ||
          qobject_cast<results::FrmAdvice*>(w) || w == main || w == results::FrmResults::instance()) {
        name = nameOf(w);
        break;
      }
    return name + (hit ? " (" + QString(hit->metaObject()->className()) + " " + hit->objectName() + ")" : QString());
  }
  // A click on a widget as a user makes it; false, with the step failed, where none reaches it.
  bool clickOn(QWidget* target, const QString& what, QRect part = {}) {
    const std::optional<QPoint> at = pointOf(target, part);
    if (!at) {
      shootScreen(frame, QString("walk-%1-step-%2").arg(seed_).arg(steps_.size()));
      const QPoint centre = target && target->isVisible()
                                ? target->mapToGlobal((part.isNull() ? target->rect() : part).center())
                                : QPoint();
      ADD_FAILURE() << "seed " << seed_ << ", step " << steps_.size() << ": the target is not found: " << what.toStdString()
                    << (target && target->isVisible() ? " (a click there reaches " + whatIsAt(centre).toStdString() + ")"
                                                       : std::string(" (not shown)"))
                    << "\n" << road();
      return false;
    }
    clickAt(*at);
    return true;
  }
  // A click on a box or bar the manager draws for a top-level window.
  bool clickOnFrame(QWidget* window, const QRect& box, const QString& what) {
    if (box.isEmpty() || !QGuiApplication::primaryScreen()->geometry().contains(box.center()) ||
        x::windowAt(box.center()) != window->winId()) {
      ADD_FAILURE() << "seed " << seed_ << ", step " << steps_.size() << ": the target is not found: " << what.toStdString()
                    << (box.isEmpty() ? std::string(" (the manager draws none)")
                                      : " (a click there reaches " + whatIsAt(box.center()).toStdString() + ")")
                    << "\n" << road();
      return false;
    }
    x::click(box.center());
    return true;
  }
  // Runs the loop until a condition holds: for what a press starts (a menu open, a window shown).
  bool until(const std::function<bool()>& done, const QString& what) {
    if (waitFor(done, kWindowPatienceMs)) return true;
    shootScreen(frame, QString("walk-%1-step-%2").arg(seed_).arg(steps_.size()));
    ADD_FAILURE() << "seed " << seed_ << ", step " << steps_.size() << ": " << what.toStdString() << "\n" << road();
    return false;
  }
  static bool popupShown(QWidget* popup) {
    return popup && popup->isVisible() && popup->windowHandle() && popup->windowHandle()->isExposed() &&
           x::mapped(popup->winId());
  }
  static QString plain(QString text) { return text.remove('&'); }

  // A menu of the frame's menu bar opened by a click on its title.
  QMenu* openMenu(const QString& title) {
    QMenuBar* bar = frame->menuBar();
    QAction* menuAction = nullptr;
    for (QAction* a : bar->actions())
      if (a->menu() && a->isVisible() && plain(a->text()) == title) menuAction = a;
    if (!menuAction) {
      ADD_FAILURE() << "the frame's menu bar has no " << title.toStdString() << " menu\n" << road();
      return nullptr;
    }
    if (!clickOn(bar, "the title " + title + " in the frame's menu bar", bar->actionGeometry(menuAction))) return nullptr;
    // The menu of that title that opens: the frame may show another window's menus by then.
    QMenu* menu = nullptr;
    if (!until(
            [&] {
              menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
              return menu && popupShown(menu) && plain(menu->title()) == title;
            },
            "the menu " + title + " did not open (" +
                (menu ? "the menu " + plain(menu->title()) + " opened" : QString("no menu opened")) + ")"))
      return nullptr;
    return menu;
  }
  // An item of an open menu clicked; the menu closes.
  bool chooseIn(QMenu* menu, const std::function<bool(QAction*)>& which, const QString& what) {
    QAction* item = nullptr;
    for (QAction* a : menu->actions())
      if (!item && !a->isSeparator() && a->isVisible() && which(a)) item = a;
    if (!item || !clickOn(menu, what, menu->actionGeometry(item))) {
      if (!item) ADD_FAILURE() << "the menu has no " << what.toStdString() << "\n" << road();
      if (menu->isVisible()) x::pressKeys(QKeySequence("Escape"));
      return false;
    }
    return until([&] { return !menu->isVisible(); }, what + ": the menu stays open");
  }
  bool chooseFromMenu(const QString& title, const QString& item) {
    QMenu* menu = openMenu(title);
    return menu && chooseIn(menu, [&](QAction* a) { return plain(a->text()) == item; }, title + " > " + item);
  }
  // An entry of a combo box picked from its list.
  bool pickInCombo(QComboBox* combo, int index, const QString& what) {
    QAbstractItemView* list = combo->view();
    // On a slow machine the click's release may come so long after the list opened under the
    // pointer that it picks the entry there and closes the list: a user sees no list and clicks
    // again.
    int shown = 0;
    ShowCounter opened([list] { return list->window(); }, &shown);
    list->window()->installEventFilter(&opened);
    const auto openedAndGone = [&] { return shown > 0 && !list->window()->isVisible(); };
    for (int click = 1; click <= 2 && !popupShown(list->window()); ++click) {
      shown = 0;
      if (!clickOn(combo, what)) return false;
      if (click == 2 || !waitFor([&] { return popupShown(list->window()) || openedAndGone(); }, kWindowPatienceMs) ||
          !openedAndGone())
        break;
    }
    list->window()->removeEventFilter(&opened);
    if (!until([&] { return popupShown(list->window()); }, what + ": the list did not open")) return false;
    const QModelIndex entry = combo->model()->index(index, combo->modelColumn(), combo->rootModelIndex());
    if (!clickOn(list->viewport(), what + ": entry " + QString::number(index + 1), list->visualRect(entry))) {
      x::pressKeys(QKeySequence("Escape"));
      return false;
    }
    return until([&] { return !list->window()->isVisible(); }, what + ": the list stays open");
  }

  // The boxes of a window: a top-level's from the manager's frame; a sub-window's from its own
  // title bar, or, maximised, from the controls the frame's menu bar then holds.
  enum class Box { Minimise, Maximise, Close };
  // Where a box is: a part of a widget of the program, or a box the manager draws (on the screen).
  struct BoxPlace {
    QWidget* widget = nullptr;
    QRect part;
    QRect drawn;
  };
  BoxPlace boxOf(QWidget* w, Box box) const {
    QWidget* o = outerOf(w);
    if (!inFrame(w)) {
      const x::TitleBar t = x::titleBarOf(o->winId());
      return {nullptr, {}, box == Box::Close ? t.close : box == Box::Maximise ? t.maximise : t.minimise};
    }
    auto* sub = static_cast<QMdiSubWindow*>(o);
    if (sub->isMaximized()) {
      // Close at the right, restore beside it, minimise (where the window has one) before.
      QWidget* controls = frame->menuBar()->cornerWidget(Qt::TopRightCorner);
      if (!controls || !controls->isVisible()) return {};
      const int n = std::max(1, qRound(double(controls->width()) / controls->height()));
      const int slot = box == Box::Close ? n - 1 : box == Box::Maximise ? n - 2 : n - 3;
      if (slot < 0) return {};
      const int width = controls->width() / n;
      return {controls, QRect(slot * width + width / 4, 0, width / 2, controls->height()), {}};
    }
    // The title bar as the sub-window draws it: inside its border, as high as the style has it.
    QStyleOptionTitleBar opt;
    opt.initFrom(sub);
    opt.subControls = QStyle::SC_All;
    opt.titleBarFlags = sub->windowFlags();
    opt.titleBarState = sub->windowState();
    const int border = 4;
    opt.rect = QRect(border, border, sub->width() - 2 * border, sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, sub));
    const QStyle::SubControl sc = box == Box::Close      ? QStyle::SC_TitleBarCloseButton
                                  : box == Box::Minimise ? QStyle::SC_TitleBarMinButton
                                                         : QStyle::SC_TitleBarMaxButton;
    const QRect part = sub->style()->subControlRect(QStyle::CC_TitleBar, &opt, sc, sub);
    return {sub, part.isEmpty() ? QRect() : part, {}};
  }
  // A user aims at the middle of a box: one whose middle another window covers is not in reach,
  // though a sliver of its edge shows.
  static QRect aimOf(const QRect& box) {
    return QRect(box.center() - QPoint(box.width() / 4, box.height() / 4), QSize(box.width() / 2, box.height() / 2));
  }
  bool boxReachable(QWidget* w, Box box) const {
    const BoxPlace b = boxOf(w, box);
    if (b.widget) return !b.part.isEmpty() && areaOrBar(b.widget, b.part) && pointOf(b.widget, aimOf(b.part)).has_value();
    return !b.drawn.isEmpty() && QGuiApplication::primaryScreen()->geometry().contains(b.drawn.center()) &&
           x::windowAt(b.drawn.center()) == outerOf(w)->winId();
  }
  QRect boxOnScreen(QWidget* w, Box box) const {
    const BoxPlace b = boxOf(w, box);
    return b.widget ? QRect(b.widget->mapToGlobal(b.part.topLeft()), b.part.size()) : b.drawn;
  }
  // A part of a sub-window is seen only inside the client area; the menu bar's controls are.
  bool areaOrBar(QWidget* widget, const QRect& part) const {
    if (!qobject_cast<QMdiSubWindow*>(widget)) return true;
    return areaOnScreen().contains(QRect(widget->mapToGlobal(part.topLeft()), part.size()));
  }
  bool clickBox(QWidget* w, Box box, const QString& what) {
    const BoxPlace b = boxOf(w, box);
    if (b.widget) {
      if (b.part.isEmpty()) {
        ADD_FAILURE() << "the target is not found: " << what.toStdString() << " (the window shows none)\n" << road();
        return false;
      }
      return clickOn(b.widget, what, aimOf(b.part));
    }
    return clickOnFrame(outerOf(w), b.drawn, what);
  }
  // A window's title bar: where a user clicks or drags it.
  QRect titleOf(QWidget* w) {
    QWidget* o = outerOf(w);
    // A window maximised in the frame has the frame's title bar.
    if (!inFrame(w) || o->isMaximized()) return x::titleBarOf(topOf(w)->winId()).label;
    auto* sub = static_cast<QMdiSubWindow*>(o);
    QStyleOptionTitleBar opt;
    opt.initFrom(sub);
    opt.subControls = QStyle::SC_All;
    opt.titleBarFlags = sub->windowFlags();
    opt.titleBarState = sub->windowState();
    opt.rect = QRect(4, 4, sub->width() - 8, sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, sub));
    const QRect label = sub->style()->subControlRect(QStyle::CC_TitleBar, &opt, QStyle::SC_TitleBarLabel, sub);
    return QRect(sub->mapToGlobal(label.topLeft()), label.size());
  }
  // A point of a window's title bar where a click reaches the window.
  std::optional<QPoint> titlePoint(QWidget* w) {
    const QRect t = titleOf(w);
    QWidget* o = outerOf(w);
    if (t.isEmpty()) return std::nullopt;
    for (int i = 1; i < 8; ++i) {
      const QPoint p(t.left() + t.width() * i / 8, t.center().y());
      if (!QGuiApplication::primaryScreen()->geometry().contains(p)) continue;
      if (inFrame(w) && !o->isMaximized() ? areaOnScreen().contains(p) && reaches(o, p) && !o->childAt(o->mapFromGlobal(p))
                                          : x::windowAt(p) == topOf(w)->winId())
        return p;
    }
    return std::nullopt;
  }
  bool clickTitle(QWidget* w, const QString& what) {
    const std::optional<QPoint> at = titlePoint(w);
    if (!at) {
      ADD_FAILURE() << "the target is not found: " << what.toStdString() << " (a click on it reaches "
                    << whatIsAt(titleOf(w).center()).toStdString() << ")\n" << road();
      return false;
    }
    clickAt(*at);
    return true;
  }

  // ---- the commands ------------------------------------------------------------------------
 public:

  void expect(QWidget* brought, QWidget* from) {
    brought_ = brought;
    from_ = from;
    // A single match docks below Results each time it becomes active: the frame's windows leave
    // the maximised state with it, as the user chose it, and stay restored through a close.
    if (brought && singles().contains(brought)) {
      if (frameShownMaximised_) ++userRestores_;
      frameModeChanged_ = true;
    }
  }
  // The step brings up a window of its own: what the frame holds stays as it is.
  void keepsTheFrame() {
    frameKept_ = true;
    frameCurrent_ = area()->currentSubWindow();
    frameOrder_.clear();
    for (QMdiSubWindow* s : area()->subWindowList(QMdiArea::StackingOrder))
      if (s->isVisible()) frameOrder_ << s;
  }
  // Whether the work area, apart from the frame's bars, has a band above or below a window's caption
  // as tall as another's least height.
  bool roomBesideCaption(const QRect& W, QWidget* captioned, QWidget* other) const {
    QList<QRect> bands{W};
    if (!frame->isMinimized()) bands = ui::bandsApartFrom(bands, captionOf(frame));
    bands = ui::bandsApartFrom(bands, captionOf(captioned));
    const int least = leastOf(other).height();
    return std::any_of(bands.cbegin(), bands.cend(), [&](const QRect& b) { return b.height() >= least; });
  }
  // On a road the step before is checked before the next one starts.
  void judgePending() {
    if (walkingARoad_ && !steps_.isEmpty() && !judgedLast_) check();
  }
  void step(const QString& text) {
    judgePending();
    steps_ << QString("%1. %2").arg(steps_.size() + 1).arg(text);
    // TQ_WALK_TRACE prints each step as it starts.
    if (qEnvironmentVariableIsSet("TQ_WALK_TRACE")) {
      std::printf("STEP %s\n", qPrintable(steps_.last()));
      std::fflush(stdout);
    }
    judgedLast_ = false;
    backTo_ = nullptr;
    restore_.armed = false;
    giveBack_ = {};
    restoredSince_ = false;
    giveBackMaximised_ = false;
    maximisedAtClose_ = false;
    expectFrameMaximised_.reset();
    frameKept_ = false;
    placesAsked_ = true;
    changedByStep_.clear();
    frameModeChanged_ = false;
    newViewer_ = nullptr;
    lastViewer_ = nullptr;
    unchanged_ = false;
    minimised_ = false;
    ownMayCover_ = false;
    userPut_ = nullptr;
  }
  // A command after Arrange changes what the frame holds: closing then gives back what Arrange
  // changed, which the walk no longer checks.
  void invalidateArrange() { arranged_.armed = false; }
  // The step changes a window's state or place as the user asked (its box, a drag, an arrangement).
  void changes(QWidget* w) {
    if (!w) return;
    changedByStep_ << outerOf(w);
    if (w == frame) changedByStep_ << frame;
    if (inFrame(w)) frameModeChanged_ = true;
  }
  void changesAll() {
    for (QWidget* w : windows()) changes(w);
    changes(frame);
    frameModeChanged_ = true;
  }
  // A window opened by the step: closing it gives the other windows back as they were before it
  // was opened, or arranged from it.
  void opened(QWidget* w) {
    if (!w || openedFrom_.contains(w)) return;
    Places before = before_;
    before.remove(outerOf(w));
    openedFrom_[w] = before;
    restoresBefore_[w] = userRestores_;
    shownMaximisedBefore_[w] = frameShownMaximised_;
    openedNow_ = w;
  }

  // Before a press on a part of a window that a user cannot reach (another window lies over it),
  // the window is brought up the user's way: its entry in the Window menu. Where a window of its
  // own still lies over it (the program keeps them in front of the frame), the user restores that
  // one where it is maximised, or drags it aside by its title bar: below the target where the
  // screen has room, else beside it.
  void withinReach(const std::function<bool()>& reachable, const std::function<QRect()>& where, QWidget* window) {
    // A step taken to reach a target reaches its own without going further.
    if (reachable() || reaching_ > 1) return;
    ++reaching_;
    const auto done = qScopeGuard([this] { --reaching_; });
    if (window != frame) {
      windowListEntryOf(window);
      check();
    }
    for (int tries = 0; tries < 3 && !HasFailure() && !reachable(); ++tries) {
      const QRect t = where();
      const QRect screen = QGuiApplication::primaryScreen()->geometry();
      // A window the user maximised over the part in sight: the user restores it first (the frame's
      // title bar, partly past the screen's edge, is dragged back by that part).
      if (const QRect seen = t.intersected(screen); !seen.isEmpty()) {
        QWidget* cover = windowOf(x::windowAt(seen.center()));
        if (cover && cover != topOf(window) && cover != frame && cover->isMaximized()) {
          maximiseOrRestore(cover);
          check();
          continue;
        }
      }
      // A part past the screen's edge, where the user put its window (the frame, for a window in
      // it): the user drags that window back by its title bar first.
      if (!screen.contains(t.center())) {
        const auto back = [](int start, int end, int edgeStart, int edgeEnd) {
          return end > edgeEnd ? edgeEnd - end - 12 : start < edgeStart ? edgeStart - start + 12 : 0;
        };
        drag(inFrame(window) ? frame : window, QPoint(back(t.left(), t.right(), screen.left(), screen.right()),
                                                      back(t.top(), t.bottom(), screen.top(), screen.bottom())));
        check();
        continue;
      }
      // A box of a window of the frame past the client area's edge (a window wider than the area the
      // user sized so): the user drags the window by its title bar until the box is in sight.
      if (const QRect area = areaOnScreen(); inFrame(window) && !outerOf(window)->isMaximized() && !area.contains(t)) {
        const auto back = [](int start, int end, int edgeStart, int edgeEnd) {
          return end > edgeEnd ? edgeEnd - end - 4 : start < edgeStart ? edgeStart - start + 4 : 0;
        };
        const QPoint by(back(t.left(), t.right(), area.left(), area.right()),
                        back(t.top(), t.bottom(), area.top(), area.bottom()));
        if (!by.isNull()) {
          drag(window, by);
          check();
          continue;
        }
      }
      QWidget* cover = windowOf(x::windowAt(t.center()));
      if (!cover || cover == topOf(window) || cover == frame) return;
      if (cover->isMaximized()) {
        maximiseOrRestore(cover);
      } else {
        const QRect c = onScreen(cover);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const int down = t.bottom() + 12 - c.top();
        drag(cover, c.top() + down + captionOf(cover).height() < screen.bottom() ? QPoint(0, down)
                                                                                : QPoint(t.right() + 12 - c.left(), 0));
      }
      check();
    }
  }
  void withinReach(QWidget* target, QWidget* window, const QRect& part = {}) {
    withinReach([=, this] { return pointOf(target, part).has_value(); },
                [=] {
                  const QRect r = part.isNull() ? target->rect() : part;
                  return QRect(target->mapToGlobal(r.topLeft()), r.size());
                },
                window);
  }
  // A window's title bar where a click reaches it: the window brought up from the frame's list, or,
  // for the frame itself, the windows of their own over its title bar moved off it.
  void titleWithinReach(QWidget* w) {
    if (w != frame) {
      // A window of its own whose caption another covers: the user clicks the part of it in sight.
      if (!inFrame(w)) {
        if (const std::optional<QPoint> at = plainPointOf(w)) {
          step("click " + nameOf(w) + " (a part of it in sight, clear of its controls)");
          keepsTheFrame();
          clickAt(*at);
          expect(w, nullptr);
          placesAsked_ = false;
          ownMayCover_ = false;
          check();
          if (HasFailure() || titlePoint(w)) return;
        }
      }
      windowListEntryOf(w);
      check();
      return;
    }
    withinReach([=, this] { return titlePoint(w).has_value(); }, [=, this] { return titleOf(w); }, frame);
  }
  // The title of a menu of the frame's menu bar.
  void menuWithinReach(const QString& title) {
    QMenuBar* bar = frame->menuBar();
    for (QAction* a : bar->actions())
      if (a->menu() && a->isVisible() && plain(a->text()) == title) withinReach(bar, frame, bar->actionGeometry(a));
  }
  void boxWithinReach(QWidget* w, Box box) {
    withinReach([=, this] { return boxReachable(w, box); }, [=, this] { return boxOnScreen(w, box); }, w);
  }

  void runMatch() {
    // A walk ends at its first failure.
    if (HasFailure()) return;
    QWidget* button = main->toolbar()->widgetForAction(main->toolbarButtons().at(3));
    withinReach(button, main);
    if (HasFailure()) return;
    step(QString(results() ? "Match again" : "Match") + " (toolbar button): a model in focus against three ticked deposits");
    if (!ticked_) {
      putInFocus(store::LeftMdlSys, 2);
      tick(store::RightInsSys, {2, 3, 7});
      ticked_ = true;
    }
    const bool again = results() != nullptr;
    const int shownBefore = resultsShows_;
    runFrameMaximised_ = frameShownMaximised_;
    runArrangements_ = arrangements_;
    if (!clickOn(button, "the Match button of the Matcher's toolbar")) return;
    ASSERT_TRUE(until([&] { return results() != nullptr && resultsShows_ > shownBefore && !matching::IsMatchingBusy(); },
                      "the run's Results did not come"));
    flushEvents();
    origin_[results()] = main;
    invalidateArrange();
    if (again) {
      // A new run closes the single matches of the last.
      for (auto it = openedFrom_.begin(); it != openedFrom_.end();)
        it = !it.key() || !shown(it.key()) ? openedFrom_.erase(it) : std::next(it);
    }
    // Each run shows Results anew, also where the last one's still showed: its close gives back the
    // windows as they were before this run.
    openedFrom_.remove(results());
    opened(results());
    // A run shows its Results maximised.
    changes(results());
    expect(results(), main);
  }
  void openResults(int i) { openResults(files_.value(i)); }
  void openResults(const QString& file) {
    if (HasFailure()) return;
    menuWithinReach("File");
    if (HasFailure()) return;
    step("File > Open Results: " + QFileInfo(file).fileName());
    keepsTheFrame();
    dialogs.queueFile(file);
    const QList<QWidget*> before = ui::LoadedForms();
    QWidget* last = viewers().isEmpty() ? nullptr : lastOpenedViewer_.data();
    if (!chooseFromMenu("File", "Open Results...")) return;
    QWidget* opened = nullptr;
    ASSERT_TRUE(until(
        [&] {
          for (QWidget* f : ui::LoadedForms())
            if (!before.contains(f) && f->objectName() == QLatin1String("frmOpenResults") && shown(f)) opened = f;
          return opened != nullptr;
        },
        "no viewer opened: " + dialogs.messageTexts().join(" | ")));
    open_[file] = opened;
    origin_[opened] = frame;
    this->opened(opened);
    newViewer_ = opened;
    lastViewer_ = last && shown(last) ? last : nullptr;
    lastOpenedViewer_ = opened;
    expect(opened, frame);
  }
  void viewAdvice(QWidget* from) {
    if (HasFailure() || !from) return;
    auto* window = static_cast<results::ResultsWindowBase*>(from);
    if (!inFrame(from)) {
      // The user clicks the viewer first, then its View Advice.
      judgePending();
      if (!titlePoint(from)) {
        windowListEntryOf(from);
        check();
        if (HasFailure()) return;
      }
      step("click " + nameOf(from) + " (its title bar)");
      keepsTheFrame();
      if (!clickTitle(from, "the title bar of " + nameOf(from))) return;
      expect(from, nullptr);
      placesAsked_ = false;
      check();
      if (HasFatalFailure()) return;
    }
    withinReach(window->cmdAdvice, from);
    if (HasFatalFailure()) return;
    step("View Advice in " + nameOf(from));
    if (!inFrame(from)) keepsTheFrame();
    // Results shows its Advice maximised, and the frame's windows take that state with it.
    if (inFrame(from) && from == results()) frameModeChanged_ = true;
    // A single match docks below Results as the press activates it, restored from maximised.
    if (singles().contains(from) && !(frame->isActiveWindow() && area()->activeSubWindow() == outerOf(from)))
      frameModeChanged_ = true;
    const bool reused = advice() != nullptr;
    if (!clickOn(window->cmdAdvice, "the View Advice button of " + nameOf(from))) return;
    results::FrmAdvice* a = nullptr;
    ASSERT_TRUE(until(
        [&] {
          a = results::FrmAdvice::instance();
          return a && shown(a) && a->sourceWindow() == from;
        },
        "no Advice came: " + dialogs.messageTexts().join(" | ")));
    origin_[a] = from;
    // What the Advice moves, reused or not, its close gives back: a reused one is opened anew from
    // the window it is asked from now, unless it stands arranged with that one: its close gives back
    // what was there before the arrangement.
    if (reused && !(arranged_.advice == a && arranged_.source == from)) openedFrom_.remove(a);
    // Shown for another origin, what its Arrange changed belongs to the old one: its close gives
    // nothing of that back.
    if (arranged_.advice == a && arranged_.source != from) arranged_ = {};
    opened(a);
    expect(a, from);
  }
  void viewInNewWindow(int index) {
    if (HasFailure()) return;
    results::FrmResults* r = resultsWindow();
    // The box to tick and the list to pick from, each where a click reaches it.
    if (!r->chkNewWindow->isChecked()) withinReach(r->chkNewWindow, r);
    withinReach(r->cmbPick, r);
    if (HasFatalFailure()) return;
    const QString title = matching::MatchObjectAt(index).Title;
    step(QString("View in New Window: %1 (pick %2)").arg(title).arg(index + 1));
    if (!r->chkNewWindow->isChecked()) {
      if (!clickOn(r->chkNewWindow, "the View in New Window box of Results")) return;
      if (!until([&] { return r->chkNewWindow->isChecked(); }, "View in New Window stays unticked")) return;
    }
    const QString caption = results::SingleMatchCaption(title, r->txtQObj->text());
    const bool wasOpen = ui::GetFormByCaption(caption) != nullptr;
    if (!pickInCombo(r->cmbPick, index, "the pick list of Results")) return;
    results::FrmSingleResult* single = nullptr;
    ASSERT_TRUE(until(
        [&] {
          single = qobject_cast<results::FrmSingleResult*>(ui::GetFormByCaption(caption));
          return single && shown(single);
        },
        "no single match came"));
    if (!origin_.contains(single)) origin_[single] = results();
    // Picked again while open, it docks anew: its close gives back what was there before this pick.
    if (wasOpen) openedFrom_.remove(single);
    opened(single);
    // Results gives the single match the lower half: both are placed anew.
    changes(results());
    changes(single);
    expect(single, results());
  }
  // An entry of the Window menu's list: a window brought up.
  void windowListEntryOf(QWidget* target) {
    if (HasFailure() || !target || target == frame) return;
    const QString caption = outerOf(target)->windowTitle();
    menuWithinReach("Window");
    if (HasFailure()) return;
    step("Window > " + caption + " (its entry in the list)");
    if (!inFrame(target)) keepsTheFrame();
    // Two windows may have one caption (two viewers of one file): the menu lists them in the order
    // of the frame's windows, then of the windows of their own; the entry in the target's place.
    const QList<QWidget*> alike = alikeIn(caption);
    const int nth = std::max<int>(static_cast<int>(alike.indexOf(outerOf(target))), 0);
    int seen = 0;
    QMenu* menu = openMenu("Window");
    if (!menu) return;
    if (!chooseIn(
            menu,
            [&](QAction* a) {
              return a->property("tq_windowList").toBool() && a->text().section(' ', 1) == caption && seen++ == nth;
            },
            "the entry of " + nameOf(target) + " in the Window menu"))
      return;
    expect(target, frame);
  }
  void windowMenuEntry(std::mt19937& rng) {
    QMenu scratch;
    matcher::MdiFrame::FillWindowList(&scratch);
    QList<QAction*> entries;
    for (QAction* a : scratch.actions())
      if (a->property("tq_windowList").toBool() && !a->isSeparator()) entries << a;
    if (entries.isEmpty()) return;
    const QString caption = entries[static_cast<int>(rng() % entries.size())]->text().section(' ', 1);
    QWidget* target = nullptr;
    for (QWidget* w : windows())
      if (outerOf(w)->windowTitle() == caption || w->windowTitle() == caption) target = w;
    if (!target) {
      step("Window > " + caption);
      ADD_FAILURE() << "the Window menu lists " << caption.toStdString() << ", which is no window shown\n" << road();
      return;
    }
    windowListEntryOf(target);
  }
  void frameCommand(const QString& name) {
    if (HasFailure()) return;
    menuWithinReach("Window");
    if (HasFailure()) return;
    step("Window > " + name);
    const bool allowed = chooseFromMenu("Window", name);
    if (!allowed) return;
    // The frame an Advice's Arrange placed is given back as it was once the Advice or its origin
    // closes, whatever the user arranged in it since: the windows arranged since stay where they are.
    ++arrangements_;
    // Arranged by the user, the windows keep the arrangement's places through later closes, also
    // where one of them happens to be where it was.
    for (auto it = openedFrom_.begin(); it != openedFrom_.end(); ++it)
      for (auto p = it->begin(); p != it->end();)
        p = p.key() && p.key() != frame && (qobject_cast<QMdiSubWindow*>(p.key().data()) || name != "Arrange All Windows")
                ? it->erase(p)
                : std::next(p);
    changesAll();
    QWidget* b = nullptr;
    QWidget* f = frame;
    if (name == "Arrange All Windows") b = results() ? results() : main;
    else if (QMdiSubWindow* s = area()->activeSubWindow()) b = s->widget();
    // Tile sets the windows of their own apart in front of the frame (an Advice whose viewer closed
    // among them), the last of them in front, and the Advice of a viewer in front of it.
    if (name == "Tile") {
      QList<QWidget*> own;
      for (QWidget* w : frame->ownWindows())
        if (shown(w)) own << w;
      if (!own.isEmpty()) b = own.last();
      if (results::FrmAdvice* a = advice();
          a && own.contains(a) && a->sourceWindow() && own.contains(a->sourceWindow())) {
        b = a;
        f = a->sourceWindow();
      }
    }
    // Cascade goes on over the frame with the windows of their own, the last of them in front.
    if (name == "Cascade") {
      QList<QWidget*> own;
      for (QWidget* w : frame->ownWindows())
        if (shown(w)) own << w;
      if (!own.isEmpty()) {
        b = own.last();
        f = frame;
        if (results::FrmAdvice* a = advice(); a == b && a->sourceWindow() && own.contains(a->sourceWindow()))
          f = a->sourceWindow();
      }
    }
    // Windows the program placed anew are no longer where the user put them: Arrange All places the
    // Matcher, Results and the single matches only.
    for (QMdiSubWindow* s : area()->subWindowList())
      if (name != "Arrange All Windows" || s->widget() == main || s->widget() == results() ||
          singles().contains(s->widget()))
        userPlaced_.remove(s);
    // Tile brings a viewer's Advice up in front of it without placing it: where the user put it, it
    // stays the user's.
    for (QWidget* v : viewers() + QList<QWidget*>{advice()}) {
      const bool follower = v && v == advice() && advice()->sourceWindow() && shown(advice()->sourceWindow()) &&
                            !inFrame(advice()->sourceWindow()) && !inFrame(v);
      if (v && !inFrame(v) && (name == "Cascade" || (name == "Tile" && !follower))) userPlaced_.remove(v);
    }
    expect(b, f);
  }
  void arrange() {
    if (HasFailure() || !advice()) return;
    results::FrmAdvice* a = advice();
    // A window closed before may go as the click lets the program run: a guarded pointer.
    const QPointer<QWidget> source = a->sourceWindow();
    withinReach(a->cmdArrange, a);
    if (HasFatalFailure()) return;
    step("Arrange in the Advice (of " + nameOf(source) + ")");
    // What Arrange changes is given back once the Advice or the window arranged closes: as they
    // were before the first Arrange of the same two, where nothing closed in between, the user had
    // no windows arranged and did not maximise or restore the frame.
    // An origin not shown (Results closed) is none: the Arrange once it is shown again is another.
    QWidget* origin = source && shown(source) ? source : nullptr;
    const bool sameTwo =
        arranged_.advice == a && arranged_.source == origin && arranged_.frameArrangedMaximised == frame->isMaximized();
    if (!(sameTwo && arranged_.arrangementsBefore == arrangements_)) {
      // Arranged again after the user arranged the windows: the frame comes back as before the first.
      const bool frameMaximised = sameTwo ? arranged_.frameMaximised : frame->isMaximized();
      arranged_ = {};
      arranged_.arrangementsBefore = arrangements_;
      arranged_.frameMaximised = frameMaximised;
      for (QMdiSubWindow* s : area()->subWindowList())
        if (s->isVisible() && s != outerOf(a) && s != outerOf(source)) arranged_.places[s] = {s->geometry(), s->isMaximized()};
      arranged_.all = before_;
      arranged_.advice = a;
      arranged_.source = origin;
    }
    arranged_.armed = source && shown(source);
    QMap<QMdiSubWindow*, std::pair<QRect, bool>> placedBefore;
    for (QMdiSubWindow* s : area()->subWindowList()) placedBefore[s] = {s->geometry(), s->isMaximized()};
    const std::pair<QRect, bool> frameBefore{x::frameRect(frame->winId()), frame->isMaximized()};
    if (!clickOn(a->cmdArrange, "the Arrange button of the Advice")) return;
    // What Arrange made of the frame is read once the manager has answered: on a busy machine the
    // frame's restore may not have come back yet.
    settle();
    changesAll();
    // Arranged, the frame's windows shown maximised before are restored, and stay so through the
    // closes of other windows: only the close of the Advice or of the window arranged gives the
    // maximised state back.
    bool maximisedNow = false;
    for (QMdiSubWindow* s : area()->subWindowList())
      maximisedNow = maximisedNow || (s->isVisible() && s->isMaximized());
    if (frameShownMaximised_ && !maximisedNow)
      for (auto it = openedFrom_.begin(); it != openedFrom_.end(); ++it)
        it->removeIf([](const auto& p) { return qobject_cast<QMdiSubWindow*>(p.key().data()) && p.value().maximised; });
    arranged_.frameArrangedMaximised = frame->isMaximized();
    // What Arrange moves, the Advice's close gives back.
    openedNow_ = a;
    // Where Arrange put each: a window moved since stays where it was moved.
    arranged_.at.clear();
    for (auto it = arranged_.places.cbegin(); it != arranged_.places.cend(); ++it)
      if (it.key()) arranged_.at[it.key()] = it.key()->isMaximized() ? QRect() : it.key()->geometry();
    // The windows the program placed anew are no longer where the user put them; the others stay.
    for (QMdiSubWindow* s : area()->subWindowList()) {
      const bool moved = placedBefore.value(s) != std::pair{s->geometry(), s->isMaximized()};
      // Restored from maximised, a window stands at its own place again: not placed anew.
      const bool onlyRestored = placedBefore.value(s).second && !s->isMaximized() && s != outerOf(source);
      if (s == outerOf(a) || (moved && !onlyRestored)) userPlaced_.remove(s);
    }
    userPlaced_.remove(outerOf(source));
    if (frameBefore != std::pair{x::frameRect(frame->winId()), frame->isMaximized()}) userPlaced_.remove(frame);
    expect(a, source && shown(source) ? source : nullptr);
  }
  void close(QWidget* w) {
    if (HasFailure() || !w) return;
    judgePending();
    boxWithinReach(w, Box::Close);
    if (HasFailure() || !shown(w)) return;
    const QString name = nameOf(w);
    step("close " + name + " (its close box)");
    QWidget* came = origin_.value(w);
    if (qobject_cast<results::FrmAdvice*>(w)) came = static_cast<results::FrmAdvice*>(w)->sourceWindow();
    // Arranged with it: its close gives back what the arrangement changed, checked or not.
    const bool arrangedWith = arranged_.advice == w || arranged_.source == w;
    const bool wasArranged = arranged_.armed && arrangedWith;
    auto arrangedBefore = arranged_;
    for (auto it = arrangedBefore.places.begin(); it != arrangedBefore.places.end();) {
      QMdiSubWindow* s = it.key();
      const QRect at = arrangedBefore.at.value(s);
      const bool moved = s && at.isValid() && !s->isMaximized() && s->geometry() != at;
      it = moved ? arrangedBefore.places.erase(it) : std::next(it);
    }
    if (arranged_.advice == w || arranged_.source == w) arranged_ = {};
    const Places openedBefore = openedFrom_.take(w);
    restoredSince_ = !frameShownMaximised_ && restoresBefore_.take(w) != userRestores_;
    giveBackMaximised_ = shownMaximisedBefore_.take(w);
    maximisedAtClose_ = frameShownMaximised_;
    if (w == results::FrmResults::instance()) {
      results::State().ShowCloseResultsDialog = false;
      results::ResultsCloseConfirmed() = true;
      // Closing Results unloads the single matches, whose closes give the frame's windows the state
      // they had before the first was docked below Results.
      bool docked = false;
      for (QWidget* s : singles()) docked = openedFrom_.remove(s) > 0 || docked;
      if (docked) frameModeChanged_ = true;
      // Shown maximised, it gives the Matcher the state it had before the run, or, arranged since,
      // the maximised state it passes on.
      if (frameShownMaximised_ && came == main)
        expectFrameMaximised_ = runFrameMaximised_ || arrangements_ != runArrangements_;
      else if (frameShownMaximised_)
        frameModeChanged_ = true;
    }
    // A single match's close gives the frame's windows the state they had before it docked.
    if (singles().contains(w)) frameModeChanged_ = true;
    QWidget* o = outerOf(w);
    // A press on a close box brings the window up before the click closes it.
    const bool wasActive = inFrame(w) ? area()->activeSubWindow() == o : x::activeWindow() == o->winId();
    closedName_ = name;
    for (auto it = open_.begin(); it != open_.end();)
      it = it.value() == w ? open_.erase(it) : std::next(it);
    const QPointer<QWidget> guard(w);
    if (!clickBox(w, Box::Close, "the close box of " + name)) return;
    ASSERT_TRUE(until([&] { return !guard || !shown(guard); }, name + " stays open"));
    userPlaced_.remove(o);
    expect(nullptr, nullptr);
    // The front goes back to where the window came from when the user worked in it.
    if (wasActive && came && shown(came)) {
      backTo_ = came;
      closed_ = name;
    }
    // Arranged with it, though the user changed the windows since: what the close still gives back
    // exactly to where the user had put it is the user's again.
    if (arrangedWith && !wasArranged) recordIfBack_ = arrangedBefore.all;
    if (wasArranged) {
      restore_ = arrangedBefore;
      restore_.armed = true;
      restore_.maximisedSince = maximisedAtClose_;
      // A frame the user maximised or restored since keeps the record of who placed it.
      if (arrangedBefore.frameByUser) arrangedBefore.all.remove(frame);
      // A window of its own the user moved since stays where the user put it, and the user's: the
      // record comes back with the place, where the close gives the place back.
      for (auto it = arrangedBefore.all.begin(); it != arrangedBefore.all.end();) {
        QWidget* o = it.key();
        if (o && o != frame && !qobject_cast<QMdiSubWindow*>(o) && userPlaced_.contains(o)) {
          recordWhereBack_.insert(o, *it);
          it = arrangedBefore.all.erase(it);
        } else {
          ++it;
        }
      }
      giveBackTheRecord(arrangedBefore.all);
    }
    // The windows as they were before the one closed was opened, the record of who placed each
    // with them; where nothing but its own opening moved them since.
    giveBack_ = openedBefore;
    giveBackTheRecord(openedBefore);
    // What the frame shows maximised comes back with the places given back.
    if (arrangedWith || !openedBefore.isEmpty()) changesAll();
  }
  // A window given back its place has the record of who placed it back too.
  void giveBackTheRecord(const Places& places) {
    for (auto it = places.cbegin(); it != places.cend(); ++it) {
      if (!it.key()) continue;
      if (it->userPlaced) userPlaced_.insert(it.key());
      else userPlaced_.remove(it.key());
    }
  }
  void maximiseOrRestore(QWidget* w) {
    if (HasFailure() || !w) return;
    judgePending();
    boxWithinReach(w, Box::Maximise);
    if (HasFailure() || !(w == frame || shown(w))) return;
    QWidget* o = outerOf(w);
    const bool maximise = !o->isMaximized();
    step(QString(maximise ? "maximise " : "restore ") + nameOf(w) + " (its maximise box)");
    if (!inFrame(w)) keepsTheFrame();
    if (!clickBox(w, Box::Maximise, QString("the %1 box of ").arg(maximise ? "maximise" : "restore") + nameOf(w))) return;
    if (!until([&] { return o->isMaximized() == maximise; },
               nameOf(w) + (maximise ? " is not maximised" : " is not restored") + " by its box"))
      return;
    // The frame's own box leaves its windows as Arrange put them, to be given back; the frame stays
    // as the user leaves it.
    if (w == frame && arranged_.armed) {
      arranged_.frameByUser = true;
      arranged_.frameUserMaximised = maximise;
    } else {
      invalidateArrange();
    }
    if (inFrame(w) && !maximise) ++userRestores_;
    changes(w);
    // The user maximised it: it stays where the user put it. Restored, it is where it was before.
    if (maximise) {
      if (userPlaced_.contains(o)) movedByUser_.insert(o);
      else movedByUser_.remove(o);
      userPlaced_.insert(o);
    } else if (!movedByUser_.contains(o)) {
      userPlaced_.remove(o);
    }
    expect(w == frame ? activeForm() : w, nullptr);
    placesAsked_ = false;
    ownMayCover_ = inFrame(w) || w == frame;
  }
  // The form of the frame's active window.
  QWidget* activeForm() const {
    QMdiSubWindow* s = area()->activeSubWindow();
    return s ? s->widget() : nullptr;
  }
  void click(QWidget* w) {
    if (HasFailure() || !w) return;
    if (!titlePoint(w)) titleWithinReach(w);
    if (HasFatalFailure()) return;
    step("click " + nameOf(w) + " (its title bar)");
    if (!inFrame(w)) keepsTheFrame();
    if (!clickTitle(w, "the title bar of " + nameOf(w))) return;
    expect(w, nullptr);
    // A click brings a window in front where it stands: it moves nothing.
    placesAsked_ = false;
    ownMayCover_ = inFrame(w);
  }
  // A window dragged by its title bar, clear of the frame's bars, within the work area.
  void drag(QWidget* w, const QPoint& by) {
    if (HasFailure() || !w) return;
    QWidget* o = outerOf(w);
    if (o->isMaximized()) return maximiseOrRestore(w);
    if (!titlePoint(w)) {
      titleWithinReach(w);
      // Brought up maximised (as the frame shows its windows now): nothing to drag.
      if (!HasFailure() && o->isMaximized()) return maximiseOrRestore(w);
    }
    if (HasFailure()) return;
    step(QString("drag %1 by its title bar by %2,%3").arg(nameOf(w)).arg(by.x()).arg(by.y()));
    if (!inFrame(w)) keepsTheFrame();
    const std::optional<QPoint> at = titlePoint(w);
    if (!at) {
      clickTitle(w, "the title bar of " + nameOf(w));
      return;
    }
    // The pointer stops at the screen's edge, and the window with it.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QPoint end(std::clamp(at->x() + by.x(), screen.left(), screen.right()),
                     std::clamp(at->y() + by.y(), screen.top(), screen.bottom()));
    const QRect before = onScreen(w);
    x::drag(*at, end);
    if (!until([&] { return onScreen(w) != before; }, nameOf(w) + " did not move")) return;
    // The frame is kept whole on the screen, its title and menu bars in sight: a drag past the
    // screen's edge is taken back.
    if (!inFrame(w) && (w != frame || work().contains(before.translated(end - *at)))) {
      userPut_ = w;
      userPutAt_ = before.translated(end - *at);
    }
    ownMayCover_ = inFrame(w) || w == frame;
    invalidateArrange();
    changes(w);
    userPlaced_.insert(o);
    movedByUser_.insert(o);
    if (w == frame) userFramePlace_ = x::frameRect(frame->winId());
    expect(w, nullptr);
    placesAsked_ = false;
  }
  // A window resized by its lower right corner.
  void resize(QWidget* w, const QPoint& by) {
    if (HasFailure() || !w) return;
    QWidget* o = outerOf(w);
    if (o->isMaximized()) return maximiseOrRestore(w);
    // The corner: the manager's frame for a window of its own, the sub-window's border in the frame.
    const auto cornerOf = [&] { return onScreen(w).bottomRight() - (inFrame(w) ? QPoint(2, 2) : QPoint(0, 0)); };
    const auto reachable = [&](const QPoint& p) {
      return QGuiApplication::primaryScreen()->geometry().contains(p) &&
             (inFrame(w) ? reaches(o, p) && areaOnScreen().contains(p) : x::windowAt(p) == o->winId());
    };
    if (!reachable(cornerOf()) && QGuiApplication::primaryScreen()->geometry().contains(cornerOf())) {
      windowListEntryOf(w);
      check();
      if (HasFailure()) return;
      if (o->isMaximized()) return maximiseOrRestore(w);
    }
    // A corner off the screen or out of the client area: the user moves the window up first.
    if (!reachable(cornerOf())) return drag(w, QPoint(-std::abs(by.x()), -std::abs(by.y()) - 40));
    step(QString("resize %1 by its lower right corner by %2,%3").arg(nameOf(w)).arg(by.x()).arg(by.y()));
    if (!inFrame(w)) keepsTheFrame();
    const QRect now = onScreen(w);
    const QPoint from = cornerOf();
    if (!reachable(from)) {
      ADD_FAILURE() << "the target is not found: the lower right corner of " << nameOf(w).toStdString() << " (a click there reaches "
                    << whatIsAt(from).toStdString() << ")\n" << road();
      return;
    }
    x::drag(from, from + by);
    // A window at its least size, or at the edge of the client area, may keep its size: the rule is
    // judged on what the pull gave.
    waitFor([&] { return onScreen(w).size() != now.size(); }, kAnswerBoundMs);
    invalidateArrange();
    changes(w);
    userPlaced_.insert(o);
    movedByUser_.insert(o);
    if (w == frame) userFramePlace_ = x::frameRect(frame->winId());
    expect(w, nullptr);
    placesAsked_ = false;
    ownMayCover_ = inFrame(w) || w == frame;
  }
  // The step that minimises the frame by its box; false where the walk cannot go on.
  bool minimiseFrameByItsBox() {
    if (HasFailure()) return false;
    judgePending();
    boxWithinReach(frame, Box::Minimise);
    if (HasFailure()) return false;
    step("minimise the frame (its minimise box)");
    ownBeforeMinimise_.clear();
    for (QWidget* w : windows())
      if (!inFrame(w)) ownBeforeMinimise_ << w;
    if (!clickBox(frame, Box::Minimise, "the minimise box of the frame")) return false;
    if (!until([&] { return frame->isMinimized() && x::states(frame->winId()).contains("HIDDEN"); },
               "the frame is not minimised by its box"))
      return false;
    changesAll();
    minimised_ = true;
    expect(nullptr, nullptr);
    return true;
  }
  // The frame minimised by its box: the program's windows of their own go with it.
  void minimiseFrame() {
    if (!minimiseFrameByItsBox()) return;
    // The frame back as a user brings it: Alt held over Tab until the manager's list reaches it
    // (openbox has no task bar), its windows of their own with it.
    for (int tabs = 1; tabs <= 8 && frame->isMinimized(); ++tabs) {
      const QString keys = "Alt+" + QStringList(tabs, "Tab").join("+");
      check();
      if (HasFatalFailure()) return;
      step("bring the frame back: " + keys);
      const WId before = x::activeWindow();
      if (!x::switchWindows(tabs, kAnswerBoundMs)) {
        ADD_FAILURE() << "the keyboard has no Alt or Tab\n" << road();
        return;
      }
      anotherActive(before);
      changesAll();
      // The windows that come back with the one the switcher chose are back once the program is idle,
      // and the manager may activate each as it maps it: the window that has the focus then is the
      // one to be in sight.
      settle();
      QWidget* now = windowOf(x::activeWindow());
      expect(now == frame ? activeForm() : now, nullptr);
      placesAsked_ = false;
      minimised_ = frame->isMinimized();
    }
    if (frame->isMinimized()) ADD_FAILURE() << "Alt+Tab never brought the frame back\n" << road();
  }
  // The frame minimised by its box, then one window of its own brought back alone from the
  // desktop's list of windows: the frame and its other windows come back with it.
  void minimiseFrameAndBringBack(QWidget* w) {
    if (!w || !minimiseFrameByItsBox()) return;
    check();
    if (HasFatalFailure()) return;
    step("bring back " + nameOf(w) + " alone (the desktop's list of windows)");
    const WId before = x::activeWindow();
    x::activateAsTheUserWould(w->winId());
    anotherActive(before);
    changesAll();
    expect(w, nullptr);
    placesAsked_ = false;
    // The frame comes back with it.
    minimised_ = false;
  }
  // The frame's close box while another window is active: the exit question, answered No.
  void exitQuestionNo() {
    if (HasFailure()) return;
    judgePending();
    boxWithinReach(frame, Box::Close);
    if (HasFailure()) return;
    step("close the frame (its close box); the exit question answered No");
    unchanged_ = true;
    stackBefore_ = x::stacking();
    dialogs.queueAnswer(ui::Answer::No);
    const int asked = static_cast<int>(dialogs.log().size());
    if (!clickBox(frame, Box::Close, "the close box of the frame")) return;
    if (!until([&] { return static_cast<int>(dialogs.log().size()) > asked; }, "the exit question was not asked")) return;
    EXPECT_EQ(dialogs.log().back().text, "Are you sure you want to exit Tessor?");
    expect(nullptr, nullptr);
    placesAsked_ = false;
  }
  // The desktop's Alt+Tab: the window the user worked in before comes back.
  // Waits, within the bound, until the manager has made another window of the program active and
  // the program has heard so.
  void anotherActive(WId before) {
    waitFor(
        [&] {
          QWidget* now = windowOf(x::activeWindow());
          return x::activeWindow() != before && now && now->isActiveWindow();
        },
        kAnswerBoundMs);
  }
  void altTab() {
    if (HasFailure()) return;
    step("Alt+Tab");
    const WId before = x::activeWindow();
    if (!x::switchWindows(1, kAnswerBoundMs)) {
      ADD_FAILURE() << "the keyboard has no Alt or Tab\n" << road();
      return;
    }
    anotherActive(before);
    QWidget* now = windowOf(x::activeWindow());
    expect(now == frame ? activeForm() : now, nullptr);
    placesAsked_ = false;
  }

  // Every walk starts from a run, checked, whose results are saved in three files.
  void startWithThreeSavedResults() {
    judged();
    runMatch();
    if (HasFatalFailure() || HasFailure()) return;
    check();
    if (HasFatalFailure()) return;
    saveThreeResults();
  }

  // A run's results saved in three files, each of another match object: picked in the list, then
  // Save, whose file dialog the harness answers.
  void saveThreeResults() {
    results::FrmResults* r = resultsWindow();
    withinReach(r->cmdSave, r);
    if (HasFatalFailure() || HasFailure()) return;
    step("Save three results: a pick, then Save, three times");
    if (r->chkNewWindow->isChecked()) {
      ASSERT_TRUE(clickOn(r->chkNewWindow, "the View in New Window box of Results"));
    }
    for (int i = 0; i < 3; ++i) {
      if (i > 0) {
        ASSERT_TRUE(pickInCombo(r->cmbPick, i, "the pick list of Results"));
      }
      const QString file = app + QString("saved %1.tqr").arg(i + 1);
      dialogs.queueFile(file);
      ASSERT_TRUE(clickOn(r->cmdSave, "the Save button of Results"));
      ASSERT_TRUE(until([&] { return QFileInfo::exists(file); }, "not saved: " + dialogs.messageTexts().join(" | ")));
      files_ << file;
    }
    ASSERT_TRUE(pickInCombo(r->cmbPick, 0, "the pick list of Results"));
    expect(r, nullptr);
    placesAsked_ = false;
  }
  QWidget* viewer(int i) const { return viewers().value(i); }
  QWidget* matcher() const { return main; }

  // What the last step left, for the next one to be judged against.
  void judged() {
    // Windows gone leave the records: a window made later at the same address is another.
    const auto dropGone = [](auto& map) { map.removeIf([](const auto& entry) { return !entry.key(); }); };
    dropGone(openedFrom_);
    for (Places& places : openedFrom_) dropGone(places);
    dropGone(restoresBefore_);
    dropGone(shownMaximisedBefore_);
    dropGone(arranged_.places);
    dropGone(arranged_.at);
    dropGone(arranged_.all);
    const Places now = placesNow();
    // A window moved by a later command is no longer given back by a close. Grown where it stood to
    // the least size its contents need now, it stands at the program's place still.
    const auto grownToLeast = [this](QWidget* o, const Place& p, const Place& before) {
      return !p.maximised && !p.minimised && !before.maximised && !before.minimised &&
             qobject_cast<QMdiSubWindow*>(o) && p.rect.topLeft() == before.rect.topLeft() &&
             p.rect.width() == before.rect.width() && p.rect.height() > before.rect.height() &&
             p.rect.height() <= leastOf(formOf(o)).height();
    };
    for (auto it = openedFrom_.begin(); it != openedFrom_.end(); ++it) {
      if (it.key() == openedNow_) continue;
      for (auto p = it->begin(); p != it->end();) {
        QWidget* o = p.key();
        const bool kept =
            o && now.contains(o) &&
            (samePlace(now.value(o), before_.value(o)) || grownToLeast(o, now.value(o), before_.value(o)));
        p = kept ? std::next(p) : it->erase(p);
      }
    }
    openedNow_ = nullptr;
    if (!frame->isMinimized()) ownBeforeMinimise_.clear();
    before_ = now;
    // Kept apart from the places: a window the step closes may be gone by the time it is judged.
    frameShownMaximised_ = false;
    for (auto it = now.cbegin(); it != now.cend(); ++it)
      frameShownMaximised_ = frameShownMaximised_ || (qobject_cast<QMdiSubWindow*>(it.key()) && it->maximised);
    judgedLast_ = true;
  }

 public:
  // One step chosen at random among those that make sense now.
  void randomStep(std::mt19937& rng) {
    std::vector<std::function<void()>> choices;
    const auto add = [&](int weight, std::function<void()> f) {
      for (int i = 0; i < weight; ++i) choices.push_back(f);
    };
    const auto pick = [&](const QList<QWidget*>& list) { return list[static_cast<int>(rng() % list.size())]; };
    QStringList closedFiles;
    for (const QString& f : files_)
      if (!open_.contains(f)) closedFiles << f;
    // Files are opened again, so that four or five viewers are open at times.
    if (viewers().size() < 5) {
      const QString f = closedFiles.isEmpty() ? files_[static_cast<int>(rng() % files_.size())]
                                              : closedFiles[static_cast<int>(rng() % closedFiles.size())];
      add(closedFiles.isEmpty() ? 1 : 3, [&, f] { openResults(f); });
    }
    if (!results()) add(1, [&] { runMatch(); });
    // A second run while the windows are arranged.
    if (results() && arranged_.armed) add(1, [&] { runMatch(); });
    if (results() && matching::GetMatchObjectCount() > 0) {
      add(3, [&] { viewAdvice(results()); });
      add(3, [&] { viewInNewWindow(static_cast<int>(rng() % matching::GetMatchObjectCount())); });
    }
    if (!singles().isEmpty()) add(2, [&, s = pick(singles())] { viewAdvice(s); });
    if (!viewers().isEmpty()) add(4, [&, v = pick(viewers())] { viewAdvice(v); });
    add(2, [&] { windowMenuEntry(rng); });
    add(viewers().isEmpty() ? 1 : 2, [&] { frameCommand("Cascade"); });
    add(2, [&] { frameCommand("Tile"); });
    add(2, [&] { frameCommand("Arrange All Windows"); });
    if (advice()) add(3, [&] { arrange(); });
    QList<QWidget*> closable = singles() + viewers();
    if (advice()) closable << advice();
    if (results()) closable << results();
    if (!closable.isEmpty()) add(4, [&, w = pick(closable)] { close(w); });
    add(1, [&, w = pick(windows())] { maximiseOrRestore(w); });
    QList<QWidget*> own = viewers();
    if (advice() && !inFrame(advice())) own << advice();
    if (!own.isEmpty()) add(1, [&, w = pick(own)] { maximiseOrRestore(w); });
    add(2, [&, w = pick(windows())] { click(w); });
    add(1, [&] { maximiseOrRestore(frame); });
    add(1, [&, w = pick(windows() << frame)] {
      drag(w, QPoint(static_cast<int>(rng() % 161) - 80, static_cast<int>(rng() % 121) - 40));
    });
    add(1, [&, w = pick(windows() << frame)] {
      resize(w, QPoint(static_cast<int>(rng() % 121) - 60, static_cast<int>(rng() % 91) - 45));
    });
    add(1, [&] { minimiseFrame(); });
    add(1, [&] { exitQuestionNo(); });
    add(1, [&] { altTab(); });
    choices[rng() % choices.size()]();
  }

  matcher::MdiFrame* frame = nullptr;
  QFont base_;
 public:
  unsigned seed_ = 0;
  QStringList steps_;
  QStringList files_;
  QMap<QString, QPointer<QWidget>> open_;
  QHash<QWidget*, QPointer<QWidget>> origin_;
  QSet<QWidget*> userPlaced_;
  QPointer<QWidget> brought_, from_, backTo_;
  bool frameKept_ = false;
  bool placesAsked_ = true;
  QPointer<QMdiSubWindow> frameCurrent_;
  QList<QPointer<QMdiSubWindow>> frameOrder_;
  QString closed_;
  bool ticked_ = false;
  bool walkingARoad_ = false;
  struct Arranged {
    bool armed = false;
    QPointer<QWidget> advice, source;
    bool frameMaximised = true;
    // The frame maximised or restored by the user since: it stays as the user left it.
    bool frameByUser = false, frameUserMaximised = false;
    // The user's arrangements before this one, and whether it left the frame maximised.
    int arrangementsBefore = -1;
    bool frameArrangedMaximised = false;
    // The frame's windows shown maximised when the close came, which the arrangement left normal: the
    // window the close gives the front takes that state over, as the frame passes it on.
    bool maximisedSince = false;
    QMap<Key<QMdiSubWindow>, std::pair<QRect, bool>> places;
    QMap<Key<QMdiSubWindow>, QRect> at;
    Places all;
  } arranged_, restore_;
  // How many times the user had the frame's windows arranged (Cascade, Tile, Arrange All).
  int arrangements_ = 0;
  // The places after the step before; for each window opened, the places before it was; those a
  // close gives back.
  Places before_, giveBack_;
  QMap<Key<QWidget>, Places> openedFrom_;
  // Places a close may give back after the user changed the arrangement: judged once it is done.
  Places recordIfBack_, recordWhereBack_;
  // Where the user last dragged or sized the frame: given back there by any command, it is the user's.
  QRect userFramePlace_;
  // How many times the user restored a window of the frame (the frame restores them together), in
  // all and before each window was opened; whether the close judged came after such a restore.
  int userRestores_ = 0;
  QMap<Key<QWidget>, int> restoresBefore_;
  // Whether the frame showed its windows maximised as each window was opened (the window itself may
  // have been the one maximised), and as the one closed last was.
  QMap<Key<QWidget>, bool> shownMaximisedBefore_;
  bool giveBackMaximised_ = false;
  bool restoredSince_ = false;
  // The frame's windows shown maximised when the close judged came.
  bool maximisedAtClose_ = false;
  // The frame's windows shown maximised before the last run, and the arrangements before it; the
  // state the step is to leave the frame's windows in where it is not the state before the step.
  bool runFrameMaximised_ = false;
  int runArrangements_ = 0;
  std::optional<bool> expectFrameMaximised_;
  QPointer<QWidget> openedNow_;
  bool judgedLast_ = false;
  QString closedName_;
  // Windows whose state or place the step changes as the user asked; the frame's windows shown
  // maximised or not.
  QSet<QWidget*> changedByStep_;
  bool frameModeChanged_ = false;
  // Whether the frame showed its windows maximised when the last step was judged.
  bool frameShownMaximised_ = false;
  // Windows the user moved or resized, whose place stays theirs once restored.
  QSet<QWidget*> movedByUser_;
  QPointer<QWidget> newViewer_, lastViewer_, lastOpenedViewer_;
  bool unchanged_ = false;
  QList<WId> stackBefore_;
  bool minimised_ = false;
  QList<QPointer<QWidget>> ownBeforeMinimise_;
  int resultsShows_ = 0;
  int reaching_ = 0;
  // A click in the frame keeps the windows of their own in front of it.
  bool ownMayCover_ = false;
  // Where the user dragged a window of its own to.
  QPointer<QWidget> userPut_;
  QRect userPutAt_;
  std::unique_ptr<ShowCounter> resultsShown_;
};

class WindowWalk : public WindowsOnADesktop, public ::testing::WithParamInterface<Walk> {
 public:
  int fontDelta() const override { return GetParam().fontDelta; }
};

TEST_P(WindowWalk, KeepsTheRuleAfterEveryStep) {
  const Walk walk = GetParam();
  seed_ = static_cast<unsigned>(envNumber("TQ_WALK_SEED", static_cast<int>(walk.seed)));
  const int steps = envNumber("TQ_WALK_STEPS", walk.steps);
  std::mt19937 rng(seed_);
  startWithThreeSavedResults();
  ASSERT_FALSE(HasFailure());
  for (int i = 0; i < steps && !HasFailure(); ++i) {
    randomStep(rng);
    if (HasFailure()) break;
    check();
  }
  shootScreen(frame, QString("walk-%1-end").arg(seed_));
}

const auto walkName = [](const auto& info) {
  return "Seed" + std::to_string(info.param.seed) + (info.param.fontDelta ? "LargerFont" : "DefaultFont");
};
// The seeds CI walks: new random seeds are walked by scripts/walk-seeds.
INSTANTIATE_TEST_SUITE_P(Seeds, WindowWalk, ::testing::Values(Walk{8, 60, 0}), walkName);

// The roads on which users found windows they could not see, each a named walk of its own.
struct Road {
  const char* name;
  std::function<void(WindowsOnADesktop&)> walk;
};

const Road kRoads[] = {
    // Two viewers tiled, the Advice of the upper one, then of the lower one: the one Advice comes
    // below the lower viewer's caption; closed and opened again, the same.
    {"AReusedAdviceLeavesTheCaptionOfTheViewerItIsAskedFromInSight",
     [](WindowsOnADesktop& t) {
       t.openResults(0);
       t.openResults(1);
       t.frameCommand("Tile");
       t.viewAdvice(t.viewer(0));
       t.viewAdvice(t.viewer(1));
       t.close(t.advice());
       t.viewAdvice(t.viewer(1));
     }},
    // The Advice of a lone viewer: below its caption, and nothing inside the frame changed.
    {"TheAdviceOfALoneViewerLeavesItsCaptionAndTheFramesWindowsAsTheyWere",
     [](WindowsOnADesktop& t) {
       t.openResults(0);
       t.viewAdvice(t.viewer(0));
     }},
    // Arrange from a viewer's Advice with another viewer open: no viewer over the frame's bars.
    {"ArrangeFromAViewerAmongTwoLeavesTheFramesBarsInSight",
     [](WindowsOnADesktop& t) {
       t.openResults(0);
       t.openResults(1);
       t.viewAdvice(t.viewer(1));
       t.arrange();
     }},
    // Arrange from a viewer's Advice, then the viewer closed: the frame and its windows as before.
    {"ClosingTheViewerArrangedGivesTheFrameItsWindowsBack",
     [](WindowsOnADesktop& t) {
       t.openResults(0);
       t.viewAdvice(t.viewer(0));
       t.arrange();
       t.close(t.viewer(0));
     }},
    {"ArrangeFromTheAdviceOfResultsKeepsItsRowsAndExplanationInSight",
     [](WindowsOnADesktop& t) {
       t.viewAdvice(t.results());
       t.arrange();
     }},
    // View in New Window, then the single match closed: Results shows rows and has the front.
    {"ResultsShowsRowsAndHasTheFrontAroundASingleMatch",
     [](WindowsOnADesktop& t) {
       t.viewInNewWindow(1);
       t.close(t.singles().value(0));
     }},
    {"ArrangeAllKeepsTheResultsWindowWhole", [](WindowsOnADesktop& t) { t.frameCommand("Arrange All Windows"); }},
    {"ViewInNewWindowAfterArrangeAllKeepsTheCaptionOfResultsInSight",
     [](WindowsOnADesktop& t) {
       t.frameCommand("Arrange All Windows");
       t.viewInNewWindow(1);
     }},
    {"TileBringsTheAdviceOfAViewerInFrontOfItAgain",
     [](WindowsOnADesktop& t) {
       t.openResults(0);
       t.openResults(1);
       t.viewAdvice(t.viewer(0));
       t.frameCommand("Tile");
     }},  // The roads of the defects users met on a desktop, each by its own name.
    {"ViewAdviceInAViewerKeepsTheFramesWindowsMaximised",
     [](WindowsOnADesktop& t) {
       t.openResults(0);
       t.viewAdvice(t.viewer(0));
       t.close(t.advice());
     }},
    {"ClosingTheAdviceAfterArrangeFromResultsGivesTheWindowsBack",
     [](WindowsOnADesktop& t) {
       t.viewAdvice(t.results());
       t.arrange();
       t.close(t.advice());
     }},
    {"CascadeAndTileKeepFourViewersAndTheAdviceInSight",
     [](WindowsOnADesktop& t) {
       for (int i : {0, 1, 2, 0}) t.openResults(i);
       t.viewAdvice(t.viewer(3));
       t.frameCommand("Cascade");
       t.frameCommand("Tile");
     }},
    {"ArrangeAmongTwoTiledViewersLeavesTheAdviceARow",
     [](WindowsOnADesktop& t) {
       t.openResults(0);
       t.openResults(1);
       t.frameCommand("Tile");
       t.viewAdvice(t.viewer(0));
       t.arrange();
     }},
    {"EachNewViewerLeavesTheCaptionOfTheLastInSight",
     [](WindowsOnADesktop& t) {
       for (int i : {0, 1, 2, 0, 1}) t.openResults(i);
     }},
    {"TheExitQuestionAnsweredNoLeavesTheWindowsAsTheyWere",
     [](WindowsOnADesktop& t) {
       t.openResults(0);
       t.viewAdvice(t.viewer(0));
       t.exitQuestionNo();
     }},
    {"MinimisingTheFrameTakesItsWindowsAlongAndBack",
     [](WindowsOnADesktop& t) {
       t.openResults(0);
       t.viewAdvice(t.viewer(0));
       t.minimiseFrame();
     }},
    {"AWindowOfItsOwnBroughtBackAloneBringsTheFrameBack",
     [](WindowsOnADesktop& t) {
       t.openResults(0);
       t.viewAdvice(t.viewer(0));
       t.minimiseFrameAndBringBack(t.viewer(0));
     }},
    // A viewer the frame lies over, brought back alone: the one the user chose comes in front of the
    // frame, which the manager activates as it maps it back.
    {"AViewerBehindTheFrameBroughtBackAloneComesBackInFrontOfIt",
     [](WindowsOnADesktop& t) {
       t.openResults(0);
       t.click(t.matcher());
       t.minimiseFrameAndBringBack(t.viewer(0));
     }},
    // Right after the program's windows came back from minimised, the user activates another one
    // (its title bar, the desktop's switcher): the manager's own activations of the windows mapped
    // back are over by then, and the user's choice stands.
    {"AViewerClickedRightAfterTheFrameCameBackHasTheFront",
     [](WindowsOnADesktop& t) {
       t.openResults(0);
       t.minimiseFrame();
       t.click(t.viewer(0));
     }},
    {"AltTabRightAfterAViewerWasBroughtBackHasTheFront",
     [](WindowsOnADesktop& t) {
       t.openResults(0);
       t.minimiseFrameAndBringBack(t.viewer(0));
       t.altTab();
     }},
    // Arrange from a viewer's Advice docks the frame below it: the next viewers stay clear of the
    // frame's bars, and each leaves the caption of the last in sight.
    {"NewViewersBesideTheFrameDockedBelowKeepTheBarsAndTheCaptionsInSight",
     [](WindowsOnADesktop& t) {
       t.openResults(0);
       t.viewAdvice(t.viewer(0));
       t.arrange();
       t.openResults(1);
       t.openResults(2);
     }},
    {"AltTabToTheFrameBringsItInSight",
     [](WindowsOnADesktop& t) {
       t.openResults(0);
       t.altTab();
     }},
    {"AViewerTheUserDraggedPartlyBelowTheScreenStaysThereWhenItsAdviceCloses",
     [](WindowsOnADesktop& t) {
       t.openResults(0);
       const QRect v = t.onScreen(t.viewer(0));
       t.drag(t.viewer(0), QPoint(0, t.work().bottom() - v.bottom() + v.height() / 3));
       t.viewAdvice(t.viewer(0));
       t.close(t.advice());
     }},
    {"ArrangeAllTwiceKeepsResultsWholeInTheClientArea",
     [](WindowsOnADesktop& t) {
       t.viewAdvice(t.results());
       t.frameCommand("Arrange All Windows");
       t.frameCommand("Arrange All Windows");
     }},
    {"ClosingResultsAfterArrangeInItsAdviceGivesTheFrontToTheMatcher",
     [](WindowsOnADesktop& t) {
       t.viewAdvice(t.results());
       t.arrange();
       t.close(t.results());
     }},
    {"ClosingTheAdviceAfterArrangeFromResultsGivesTheSingleMatchItsPlaceBack",
     [](WindowsOnADesktop& t) {
       t.viewInNewWindow(1);
       t.viewAdvice(t.results());
       t.arrange();
       t.close(t.advice());
     }},
    {"AViewerTheUserMaximisedStaysMaximisedThroughArrange",
     [](WindowsOnADesktop& t) {
       t.openResults(0);
       t.maximiseOrRestore(t.viewer(0));
       t.viewAdvice(t.viewer(0));
       t.arrange();
       t.close(t.advice());
     }},
    {"AViewerMaximisedAndRestoredByItsBox",
     [](WindowsOnADesktop& t) {
       t.openResults(0);
       t.openResults(1);
       t.maximiseOrRestore(t.viewer(1));
       t.maximiseOrRestore(t.viewer(1));
     }},
    // The windows a close gives back as they were before the window closed was opened: the Matcher
    // shown normally before a run, Results placed by Arrange All before its Advice came maximised.
    // Tiled alone, the Matcher fills the client area; Results maximised over it grows the menu bar,
    // and its close gives the Matcher that whole place back, not one cut by scroll bars.
    {"ClosingResultsGivesTheMatcherItsStateFromBeforeTheRun",
     [](WindowsOnADesktop& t) {
       t.close(t.results());
       t.frameCommand("Tile");
       t.frameCommand("Tile");
       t.runMatch();
       t.close(t.results());
     }},
    // The user restored the frame's windows (Results' box restores them together): the Matcher stays
    // restored as Results closes, though it was maximised before the run (as the first close left it).
    {"ClosingResultsTheUserRestoredLeavesTheMatcherRestored",
     [](WindowsOnADesktop& t) {
       t.close(t.results());
       t.runMatch();
       t.maximiseOrRestore(t.results());
       t.close(t.results());
       EXPECT_FALSE(t.matcher()->parentWidget()->isMaximized()) << "the Matcher is maximised again";
     }},
    // The advice comes in maximised over Results maximised, which the frame restores behind it: its
    // close gives Results back maximised, also after the frame was minimised and brought back.
    {"ClosingTheAdviceOfMaximisedResultsLeavesTheFrameMaximised",
     [](WindowsOnADesktop& t) {
       t.viewAdvice(t.results());
       t.close(t.advice());
       t.viewAdvice(t.results());
       t.openResults(1);
       t.windowListEntryOf(t.results());
       t.close(t.results());
       t.minimiseFrame();
       t.windowListEntryOf(t.advice());
       t.close(t.advice());
     }},
    {"ClosingTheAdviceOfResultsGivesResultsItsPlaceBack",
     [](WindowsOnADesktop& t) {
       t.frameCommand("Arrange All Windows");
       t.viewAdvice(t.results());
       t.close(t.advice());
     }},
    // Results brought up after the frame was restored smaller than the area it was placed in: whole
    // again, its close box in sight.
    {"ResultsBroughtUpInARestoredFrameIsWholeAndCloses",
     [](WindowsOnADesktop& t) {
       t.viewInNewWindow(2);
       t.maximiseOrRestore(t.frame);
       t.windowListEntryOf(t.results());
       t.close(t.results());
     }},
    // The user maximised the single match: its Advice keeps the frame's windows maximised.
    {"TheAdviceOfAMaximisedSingleMatchKeepsTheFrameMaximised",
     [](WindowsOnADesktop& t) {
       t.viewInNewWindow(2);
       t.maximiseOrRestore(t.singles().value(0));
       t.viewAdvice(t.singles().value(0));
     }},
    // The frame the user dragged partly off the screen comes back there once the Advice arranged with
    // a viewer closes, as the viewer the user dragged below the screen does.
    {"TheFrameAndAViewerTheUserDraggedPartlyOffTheScreenComeBackThereAfterArrange",
     [](WindowsOnADesktop& t) {
       t.maximiseOrRestore(t.frame);
       t.drag(t.frame, QPoint(70, -9));
       t.openResults(1);
       const QRect v = t.onScreen(t.viewer(0));
       t.drag(t.viewer(0), QPoint(0, t.work().bottom() - v.bottom() + v.height() / 3));
       t.viewAdvice(t.viewer(0));
       t.arrange();
       t.close(t.advice());
     }},
    // Results the user stretched past the client area's edge, the area scrolled to an Advice beside
    // it: a window brought up from the list is placed in the area, whole, not in the part scrolled
    // into sight.
    {"AWindowBroughtUpInAScrolledClientAreaIsWholeInIt",
     [](WindowsOnADesktop& t) {
       t.viewAdvice(t.results());
       t.windowListEntryOf(t.matcher());
       t.windowListEntryOf(t.results());
       t.maximiseOrRestore(t.results());
       t.resize(t.results(), QPoint(60, -12));
       t.windowListEntryOf(t.advice());
       t.close(t.advice());
       t.windowListEntryOf(t.matcher());
     }},
    // Arrange from a viewer's Advice, Arrange All, Arrange again: the Advice's close gives the viewer
    // back where it was before the first Arrange, which Arrange All left alone.
    {"AViewerArrangedTwiceAroundArrangeAllComesBackFromBeforeTheFirst",
     [](WindowsOnADesktop& t) {
       t.openResults(1);
       t.viewAdvice(t.viewer(0));
       t.arrange();
       t.frameCommand("Arrange All Windows");
       t.arrange();
       t.close(t.advice());
     }},
    // A viewer the user dragged over the frame's bars and past the screen's edge, brought up from the
    // list: moved only as far as makes it whole, it stays the user's through the exit question.
    {"AViewerTheUserDraggedOverTheBarsStaysTheUsersWhenBroughtUp",
     [](WindowsOnADesktop& t) {
       t.openResults(0);
       const QRect v = t.onScreen(t.viewer(0));
       t.drag(t.viewer(0), QPoint(t.work().right() - v.right() + 40, t.work().top() + 30 - v.top()));
       t.windowListEntryOf(t.matcher());
       t.windowListEntryOf(t.viewer(0));
       t.exitQuestionNo();
     }},
    // The same with the Advice a viewer had: it moves into the frame without restoring the single
    // match the user maximised.
    {"AViewersAdviceReusedByAMaximisedSingleMatchKeepsTheFrameMaximised",
     [](WindowsOnADesktop& t) {
       t.openResults(0);
       t.viewAdvice(t.viewer(0));
       t.viewInNewWindow(2);
       t.maximiseOrRestore(t.singles().value(0));
       t.viewAdvice(t.singles().value(0));
     }},
    // A viewer the user dragged partly off the screen stays there while the next opens and closes,
    // and through the exit question answered No.
    {"AViewerTheUserDraggedPartlyOffTheScreenStaysThereAsTheNextOpensAndTheExitIsDeclined",
     [](WindowsOnADesktop& t) {
       t.openResults(0);
       const QRect v = t.onScreen(t.viewer(0));
       t.drag(t.viewer(0), QPoint(0, t.work().bottom() - v.bottom() + v.height() / 3));
       t.openResults(1);
       t.close(t.viewer(1));
       t.exitQuestionNo();
     }},
    // The Advice shown maximised from Results moves out of the frame to a viewer's side: the
    // frame's windows stay maximised.
    {"TheAdviceLeavingTheFrameForAViewerKeepsTheFrameMaximised",
     [](WindowsOnADesktop& t) {
       t.viewAdvice(t.results());
       t.openResults(0);
       t.viewAdvice(t.viewer(0));
     }},
    {"AResizedViewerAndASecondRunWhileArranged",
     [](WindowsOnADesktop& t) {
       t.openResults(0);
       t.resize(t.viewer(0), QPoint(60, 40));
       t.viewAdvice(t.viewer(0));
       t.arrange();
       t.runMatch();
     }},
    // Arrange from an Advice the user maximised, in a frame just tall enough for it below Results'
    // caption, with the Matcher as tall as the client area and a single match as wide: the area is
    // measured once the Advice's buttons have left the menu bar (else both bring scroll bars), and
    // the Advice goes below that caption.
    {"ArrangeFromAMaximisedAdviceInALowFrameLeavesTheCaptionOfResultsInSight",
     [](WindowsOnADesktop& t) {
       t.viewAdvice(t.results());
       t.maximiseOrRestore(t.frame);
       const int caption = t.results()->mapTo(t.results()->parentWidget(), QPoint(0, 0)).y();
       const int wanted = t.leastOf(t.advice()).height() + caption + 12;
       t.resize(t.frame, QPoint(0, wanted - t.area()->viewport()->height()));
       t.maximiseOrRestore(t.advice());
       t.frameCommand("Arrange All Windows");
       t.viewInNewWindow(1);
       t.windowListEntryOf(t.advice());
       t.maximiseOrRestore(t.advice());
       t.arrange();
     }},
    // The frame dragged down to the middle of the screen: a viewer's Advice that has room neither above
    // nor below its bars lies over them, below the viewer's caption, and stays so through the exit
    // question answered No.
    {"AnAdviceOverTheBarsOfAFrameTheUserDraggedLowStaysThroughTheExitQuestion",
     [](WindowsOnADesktop& t) {
       t.maximiseOrRestore(t.frame);
       t.drag(t.frame, QPoint(0, t.work().center().y() - t.onScreen(t.frame).top()));
       t.openResults(0);
       t.viewAdvice(t.viewer(0));
       t.exitQuestionNo();
     }},
    // The frame dragged under a viewer that has room neither above nor below the frame's bars: the
    // viewer stays where it is as the next opens and closes.
    {"AViewerOverTheBarsOfAFrameDraggedUnderItStaysAsTheNextOpensAndCloses",
     [](WindowsOnADesktop& t) {
       t.maximiseOrRestore(t.frame);
       t.openResults(0);
       t.drag(t.frame, QPoint(0, t.work().center().y() - t.onScreen(t.frame).top()));
       t.openResults(1);
       t.close(t.viewer(1));
     }},
    // Results' Advice arranged, then asked for again from Results: its close gives Results back as it
    // was before the Arrange, not as the Arrange left it.
    {"AnArrangedAdviceAskedForAgainGivesResultsBackFromBeforeTheArrange",
     [](WindowsOnADesktop& t) {
       t.frameCommand("Cascade");
       t.viewAdvice(t.results());
       t.arrange();
       t.viewAdvice(t.results());
       t.close(t.advice());
     }},
    // The Matcher the user restored after the run stays restored as Results closes, though a single
    // match docked and closed in between placed the frame's windows again.
    {"TheMatcherTheUserRestoredStaysSoAsResultsClosesAfterASingleMatch",
     [](WindowsOnADesktop& t) {
       t.windowListEntryOf(t.matcher());
       t.maximiseOrRestore(t.matcher());
       t.viewInNewWindow(1);
       t.close(t.singles().value(0));
       t.close(t.results());
     }},
    // Results dragged partly above the client area, brought up from the list (scrolled to), then a
    // single match viewed from it: the match docks below Results with Results' caption in sight.
    {"ASingleMatchDocksBelowResultsTheUserDraggedAboveTheArea",
     [](WindowsOnADesktop& t) {
       t.viewInNewWindow(1);
       t.drag(t.results(), QPoint(13, -36));
       t.windowListEntryOf(t.results());
       t.viewInNewWindow(2);
     }},
    // The frame restored to the lower half of the screen moves a viewer's Advice off its bars and over
    // the viewer's caption: the exit question answered No leaves it there, as every other window.
    {"AnAdviceTheFramesRestoreMovedOverItsViewerStaysThroughTheExitQuestion",
     [](WindowsOnADesktop& t) {
       t.maximiseOrRestore(t.frame);
       // Its lower edge on the screen's first: the resize drags it up.
       t.resize(t.frame, QPoint(0, -t.onScreen(t.frame).height() / 2));
       t.resize(t.frame, QPoint(0, t.work().height() / 2 - t.onScreen(t.frame).height()));
       t.drag(t.frame, QPoint(0, t.work().center().y() - t.onScreen(t.frame).top()));
       t.maximiseOrRestore(t.frame);
       t.openResults(0);
       t.viewAdvice(t.viewer(0));
       t.maximiseOrRestore(t.frame);
       t.exitQuestionNo();
     }},
    // Results given the top half by a single match, maximised by the frame as the Advice leaves for a
    // viewer, restored by the viewer's Arrange into a lower frame: still the program's place, so it
    // is made whole in the smaller area when brought up.
    {"ResultsRestoredByAnArrangeIsMadeWholeInTheLowerFrame",
     [](WindowsOnADesktop& t) {
       t.viewInNewWindow(2);
       t.viewAdvice(t.results());
       t.openResults(0);
       t.viewAdvice(t.viewer(0));
       t.arrange();
       t.windowListEntryOf(t.results());
     }},
    // A single match's Advice the user maximised moves out of the frame to a viewer's side: the frame
    // activates the single match meanwhile, which does not dock for it, and the Advice's close gives
    // the single match back where it was.
    {"ASingleMatchStaysAsItsMaximisedAdviceLeavesForAViewer",
     [](WindowsOnADesktop& t) {
       t.viewInNewWindow(1);
       t.viewAdvice(t.singles().value(0));
       t.maximiseOrRestore(t.advice());
       t.openResults(0);
       t.viewAdvice(t.viewer(0));
       t.close(t.advice());
     }},
    // A viewer the user maximised, arranged with its Advice and given back maximised as the Advice
    // closes: restored by the user, it goes back where it stood before the user maximised it, not to
    // the arranged place over the bars of the frame given back.
    {"AViewerGivenBackMaximisedAfterAnArrangeIsRestoredWhereItStoodBefore",
     [](WindowsOnADesktop& t) {
       t.openResults(0);
       t.maximiseOrRestore(t.viewer(0));
       t.viewAdvice(t.viewer(0));
       t.arrange();
       t.close(t.advice());
       t.maximiseOrRestore(t.viewer(0));
     }},
    // The frame brought back from minimised with viewers and an Advice: the windows the manager maps
    // back in front of it stay in front through the exit question answered No.
    {"WindowsBackInFrontOfTheFrameStayThroughTheExitQuestion",
     [](WindowsOnADesktop& t) {
       t.openResults(1);
       t.viewAdvice(t.viewer(0));
       t.frameCommand("Arrange All Windows");
       t.openResults(2);
       t.openResults(0);
       t.openResults(0);
       t.minimiseFrame();
       t.exitQuestionNo();
     }},
    // A viewer's Advice arranged twice with Arrange All between: the Advice's close gives the other
    // viewer, which the first Arrange moved off the lowered frame's bars, back where it stood before
    // the first.
    {"AnotherViewerComesBackAsBeforeTheFirstOfTwoArranges",
     [](WindowsOnADesktop& t) {
       t.openResults(0);
       t.openResults(1);
       t.viewAdvice(t.viewer(0));
       t.arrange();
       t.frameCommand("Arrange All Windows");
       t.windowListEntryOf(t.advice());
       t.arrange();
       t.close(t.advice());
     }},
    // A cascaded Matcher that reaches the foot of the client area, chosen in the Window menu while
    // Results shows maximised (the menu bar, holding the maximised window's buttons, is a little
    // taller then): it is maximised as the frame's windows are, and comes back where the Cascade put
    // it once the Advice, arranged again and viewed again, closes.
    {"ACascadedWindowChosenWhileAnotherIsMaximisedComesBackToItsPlace",
     [](WindowsOnADesktop& t) {
       t.windowListEntryOf(t.matcher());
       t.maximiseOrRestore(t.matcher());
       t.frameCommand("Cascade");
       t.windowListEntryOf(t.results());
       t.viewAdvice(t.results());
       t.arrange();
       t.maximiseOrRestore(t.advice());
       t.windowListEntryOf(t.results());
       t.windowListEntryOf(t.matcher());
       t.windowListEntryOf(t.advice());
       t.arrange();
       t.windowListEntryOf(t.results());
       t.viewAdvice(t.results());
       t.close(t.advice());
     }},
    // The manager grabs the focus while the user drags a corner of a viewer: as the program has it
    // back, the frame hands its active window the activation again, which must not dock the single
    // match the user maximised.
    {"AMaximisedSingleMatchStaysSoAsAViewerIsResizedByItsCorner",
     [](WindowsOnADesktop& t) {
       t.viewInNewWindow(0);
       t.maximiseOrRestore(t.singles().value(0));
       t.openResults(0);
       t.resize(t.viewers().value(0), QPoint(59, 2));
     }},
    // Arrange in an Advice whose viewer has closed restores the frame's windows; Results closed
    // then leaves them so: nothing gave back the maximised state the Matcher had before the run.
    // The manager activates the main window twice as the viewer goes (its own choice, then the
    // program's): the Advice stays in front of it, its Arrange button within reach.
    {"ResultsClosedAfterArrangeInAnAdviceOfAClosedViewerLeavesTheWindowsRestored",
     [](WindowsOnADesktop& t) {
       t.openResults(1);
       t.viewAdvice(t.viewers().value(0));
       t.close(t.viewers().value(0));
       t.arrange();
       t.close(t.results());
     }},
    // Viewers the user cascaded after an Arrange from Results' Advice stay where the Cascade put them
    // as the next run's Results, arranged with it, closes: the user's arrangement came later.
    {"ViewersCascadedAfterAnArrangeStayThereAsResultsCloses",
     [](WindowsOnADesktop& t) {
       t.openResults(0);
       t.openResults(2);
       t.windowListEntryOf(t.results());
       t.viewAdvice(t.results());
       t.arrange();
       t.frameCommand("Cascade");
       t.windowListEntryOf(t.matcher());
       t.runMatch();
       t.close(t.results());
     }},
    // The user dragged the Matcher above the client area's top and brought it back into sight: a new
    // single match docks below Results at the area's top, Results' caption in sight.
    {"ASingleMatchOpenedInAnAreaScrolledUpKeepsResultsCaptionInSight",
     [](WindowsOnADesktop& t) {
       t.frameCommand("Arrange All Windows");
       t.drag(t.matcher(), QPoint(1, -35));
       t.windowListEntryOf(t.matcher());
       t.viewInNewWindow(1);
     }},
    // The Matcher maximised before the run (Arrange All without Results), an Arrange from a viewer's
    // Advice restored the frame's windows: closing Results leaves them restored.
    {"ResultsClosedAfterAnArrangeLeavesTheMatcherRestored",
     [](WindowsOnADesktop& t) {
       t.close(t.results());
       t.frameCommand("Arrange All Windows");
       t.openResults(0);
       t.windowListEntryOf(t.matcher());
       t.runMatch();
       t.viewAdvice(t.viewer(0));
       t.arrange();
       t.windowListEntryOf(t.results());
       t.close(t.results());
     }},
    // Results cascaded past the bottom of the area of a frame restored smaller, the single match
    // cascaded first: brought up by the user, it docks whole in the area.
    {"ASingleMatchDocksWholeWhereResultsReachesPastTheAreasBottom",
     [](WindowsOnADesktop& t) {
       t.viewInNewWindow(2);
       t.viewAdvice(t.results());
       t.windowListEntryOf(t.matcher());
       t.windowListEntryOf(t.results());
       t.frameCommand("Cascade");
       t.maximiseOrRestore(t.frame);
       t.windowListEntryOf(t.singles().value(0));
     }},
};

class WindowRoad : public WindowsOnADesktop, public ::testing::WithParamInterface<int> {};

TEST_P(WindowRoad, KeepsTheRule) {
  const Road& road = kRoads[GetParam()];
  startWithThreeSavedResults();
  ASSERT_FALSE(HasFailure());
  walkingARoad_ = true;
  road.walk(*this);
  if (!HasFailure()) check();
  shootScreen(frame, QString("road-") + road.name);
}

INSTANTIATE_TEST_SUITE_P(Roads, WindowRoad, ::testing::Range(0, static_cast<int>(std::size(kRoads))),
                         [](const auto& info) { return std::string(kRoads[info.param].name) + "DefaultFont"; });

}  // namespace

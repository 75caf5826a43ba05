#include "platform/ui/Arrangements.h"

#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

#include "platform/ui/FormRegistry.h"
#include "platform/ui/Placement.h"
#include "platform/ui/WindowRule.h"

namespace tq::ui {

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

QList<QRect> cascadeCells(const QSize& area, const QList<QSize>& least, int step) {
  QList<QRect> places;
  const int n = static_cast<int>(least.size());
  for (int i = 0; i < n; ++i) {
    const QSize size = QSize(area.width() - (n - 1) * step, area.height() - (n - 1) * step).expandedTo(least[i]);
    // Whole in the area where it fits: the steps give way first.
    places << QRect(QPoint(std::clamp(area.width() - size.width(), 0, i * step),
                           std::clamp(area.height() - size.height(), 0, i * step)),
                    size);
  }
  return places;
}

SideBySide sideBySide(const QSize& area, const QSize& leftLeast, const QSize& rightTopLeast,
                      const QSize& rightBottomLeast) {
  const bool below = rightBottomLeast.isValid();
  const int W = area.width(), H = area.height();
  const int rightLeast = std::min(W, std::max(rightTopLeast.width(), below ? rightBottomLeast.width() : 0));
  // The left window gives the right one what it needs beyond its half, as far as it keeps its own
  // least width; past that the right one lies over it.
  const int leftWidth = std::max(leftLeast.width(), std::min(W / 2, W - rightLeast));
  const int rightLeft = std::min(leftWidth, W - rightLeast);
  const int rightWidth = W - rightLeft;
  SideBySide s;
  s.left = QRect(0, 0, leftWidth, std::max(H, leftLeast.height()));
  if (!below) {
    s.rightTop = QRect(rightLeft, 0, rightWidth, std::max(H, rightTopLeast.height()));
    return s;
  }
  const int topHeight = std::min(H, std::max(rightTopLeast.height(), std::min(H / 2, H - rightBottomLeast.height())));
  const int bottomHeight = std::min(H, std::max(rightBottomLeast.height(), H - topHeight));
  s.rightTop = QRect(rightLeft, 0, rightWidth, topHeight);
  s.rightBottom = QRect(rightLeft, H - bottomHeight, rightWidth, bottomHeight);
  return s;
}

namespace {

QList<QMdiSubWindow*> shownIn(QMdiArea* area, QMdiArea::WindowOrder order) {
  QList<QMdiSubWindow*> shown;
  for (QMdiSubWindow* s : area->subWindowList(order))
    if (s->isVisible() && !s->isMinimized()) shown.append(s);
  return shown;
}

// Restored from maximised or minimised: a window of a frame as the frame restores it, keeping it the
// active one where it was; a top-level window without asking the manager to activate it.
void restore(QWidget* outer) {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(outer))
    restoreInFrame(sub);
  else
    showInState(outer, Qt::WindowNoState);
}

int scrollBarOf(const QMdiArea* area) { return area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area); }

// Where the area's shown windows reach, those about to be placed apart: a window an arrangement
// leaves where it is (one the user moved past the area's edge) brings the scroll bars as much as the
// ones it places.
QRect reachOfOthers(QMdiArea* area, const QList<QWidget*>& placed) {
  QRect reach;
  for (QMdiSubWindow* s : area->subWindowList())
    if (!placed.contains(s) && s->isVisible() && !s->isMinimized()) reach |= s->geometry();
  return reach;
}

// The frame's client area on the screen, under its title and menu bars and on the work area.
QRect clientAreaOnTheScreen(QMdiArea* area) {
  QWidget* frame = area->window();
  const QRect view(area->viewport()->mapToGlobal(QPoint(0, 0)), area->viewport()->size());
  const int below = mainWindowBars().bottom() + 1;
  QRect client = view;
  if (frame == mainWindow() && client.top() < below) client.setTop(below);
  return client.intersected(workAreaOf(frame));
}

// A window of its own the user's arrangement placed: an Arrange after it does not give it back to a
// place from before.
void placedByUsersArrangement(QWidget* window) { window->setProperty("tq_arrangement", arrangementsSoFar()); }
int arrangementThatPlaced(const QWidget* window) { return window->property("tq_arrangement").toInt(); }

}  // namespace

void cascade(QMdiArea* area, const QList<QWidget*>& ownWindows) {
  if (!area) return;
  arranged();
  // Each window a title bar below and right of the one behind it, and as large as the client area
  // leaves it after those steps (never smaller than it may be), so that none shrinks into a corner.
  const QList<QMdiSubWindow*> shown = shownIn(area, QMdiArea::StackingOrder);
  const int step = area->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, area) +
                   area->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, area);
  // Restored first: a maximised window has no title bar to count in its least size.
  for (QMdiSubWindow* s : shown) restore(s);
  scrollToOrigin(area);
  QList<QSize> least;
  for (QMdiSubWindow* s : shown) least << leastFrameSize(s);
  // The whole client area; where a window is larger than that, the scroll bars it brings take their
  // room from the others.
  const QSize whole = area->contentsRect().size();
  QList<QRect> places = cascadeCells(whole, least, step);
  QRect extent;
  for (const QRect& r : places) extent |= r;
  const QSize room = roomBesideScrollBars(whole, extent, scrollBarOf(area));
  if (room != whole) places = cascadeCells(room, least, step);
  for (int i = 0; i < shown.size(); ++i) {
    placeWindow(shown[i], places[i]);
    shown[i]->raise();
  }
  reckonScrollBars(area);
  if (!shown.isEmpty()) bringUp(shown.last());
  // The windows of their own go on with the cascade over the frame's client area on the screen, in
  // front of the frame's windows.
  QList<QWidget*> own;
  for (QWidget* w : ownWindows)
    if (w && w->isWindow() && w->isVisible() && !w->isMinimized()) own << w;
  if (own.isEmpty()) return;
  const QRect client = clientAreaOnTheScreen(area);
  const int ownStep = std::max(step, frameMargins(own.first()).top());
  QList<QSize> ownLeast;
  for (QWidget* w : own) ownLeast << leastFrameSize(w);
  const int first = static_cast<int>(shown.size()) * step;
  const QSize rest(std::max(1, client.width() - first), std::max(1, client.height() - first));
  const QList<QRect> cells = cascadeCells(rest, ownLeast, ownStep);
  for (int i = 0; i < own.size(); ++i) {
    showInState(own[i], Qt::WindowNoState);
    placeWindow(own[i], cells[i].translated(client.topLeft() + QPoint(first, first)));
    placedByUsersArrangement(own[i]);
  }
  for (QWidget* w : own) bringUp(w, cameFrom(w) && own.contains(cameFrom(w)) ? cameFrom(w) : nullptr);
}

void tile(QMdiArea* area, const QList<QWidget*>& ownWindows) {
  if (!area) return;
  arranged();
  // Tiled horizontally: one above the other, each the full width; where the client area cannot give
  // each its least height they overlap, each as high as that.
  const QList<QMdiSubWindow*> shown = shownIn(area, QMdiArea::CreationOrder);
  for (QMdiSubWindow* s : shown) restore(s);
  scrollToOrigin(area);
  // Each at least its own least size: where the area cannot hold that, it scrolls, and its scroll bars
  // take their room from the rows.
  const QSize whole = area->contentsRect().size();
  const auto placesIn = [&](const QSize& room) {
    QSize least(room.width(), 0);
    for (QMdiSubWindow* s : shown) least = least.expandedTo(leastFrameSize(s));
    const QList<QRect> rows =
        tileCells(QRect(QPoint(0, 0), room), static_cast<int>(shown.size()), QSize(room.width(), least.height()));
    QList<QRect> places;
    for (int i = 0; i < rows.size(); ++i)
      places << QRect(rows[i].topLeft(),
                      rows[i].size().expandedTo(least.boundedTo(room)).expandedTo(leastFrameSize(shown[i])));
    return places;
  };
  QList<QRect> places = placesIn(whole);
  QRect extent;
  for (const QRect& r : places) extent |= r;
  if (const QSize room = roomBesideScrollBars(whole, extent, scrollBarOf(area)); room != whole) places = placesIn(room);
  for (int i = 0; i < places.size(); ++i) placeWindow(shown[i], places[i]);
  reckonScrollBars(area);
  if (QMdiSubWindow* active = area->activeSubWindow(); active && shown.contains(active))
    bringUp(active);
  else if (!shown.isEmpty())
    bringUp(shown.last());
  // The windows of their own, in front of the frame, share the frame's client area under its menu
  // bar: side by side while each keeps its least width. One brought up from another of them comes in
  // front of that one again; one whose origin has closed stays where it is, behind the ones tiled.
  QList<QWidget*> tiled, followers;
  QSize ownLeast;
  for (QWidget* w : ownWindows) {
    if (!w || !w->isWindow() || !w->isVisible() || w->isMinimized()) continue;
    if (cameFrom(w) && ownWindows.contains(cameFrom(w))) {
      followers << w;
    } else {
      tiled << w;
      ownLeast = ownLeast.expandedTo(leastFrameSize(w));
    }
  }
  QWidget* frame = area->window();
  const QRect bars = mainWindowBars();
  const int below = bars.isValid() ? bars.bottom() + 1 : frame->geometry().top();
  const QRect client(frame->geometry().x(), below, frame->width(), frame->geometry().bottom() + 1 - below);
  const QList<QRect> cells = tileCells(client.intersected(workAreaOf(frame)), static_cast<int>(tiled.size()), ownLeast);
  for (int i = 0; i < cells.size(); ++i) {
    showInState(tiled[i], Qt::WindowNoState);
    // A cell lower than a window's least height (the frame stands low on the screen) leaves it whole
    // on the screen, clear of the frame's bars where the screen holds it so.
    placeWindow(tiled[i], placeWithin({workAreaOf(tiled[i]), cells[i].size(), ownLeast, cells[i].topLeft(), bars, {}}));
    placedByUsersArrangement(tiled[i]);
    bringUp(tiled[i]);
  }
  for (QWidget* w : followers)
    if (cameFrom(w)->isVisible()) bringUp(w, cameFrom(w));
}

void arrangeSideBySide(QMdiArea* area, QWidget* left, QWidget* rightTop, const QList<QWidget*>& rightBottom) {
  if (!area || !rightTop) return;
  QWidget* leftOuter = left ? outerWindowOf(left) : nullptr;
  QWidget* topOuter = outerWindowOf(rightTop);
  QList<QWidget*> bottom;
  for (QWidget* w : rightBottom) bottom << outerWindowOf(w);
  for (QWidget* w : bottom) restore(w);
  if (leftOuter) restore(leftOuter);
  restore(topOuter);
  scrollToOrigin(area);
  // The whole client area: the windows arranged lie inside it, so that it shows no scroll bars,
  // unless the left one is higher than it or a window left where it is reaches past it.
  const QSize whole = area->contentsRect().size();
  // A window left out that was maximised would be restored by the area behind the ones arranged, at a
  // place the user never saw: it is restored first, whole in the area.
  for (QMdiSubWindow* s : area->subWindowList()) {
    if (bottom.contains(s) || s == leftOuter || s == topOuter || !s->isVisible() || !s->isMaximized()) continue;
    restore(s);
    const QSize size = s->size().boundedTo(whole).expandedTo(leastFrameSize(s));
    placeWindow(s, QRect(placeInside(QRect(s->pos(), size), QRect(QPoint(0, 0), whole)), size));
  }
  const QRect others = reachOfOthers(area, QList<QWidget*>(bottom) << leftOuter << topOuter);
  QSize bottomLeast;
  for (QWidget* s : bottom) bottomLeast = bottomLeast.expandedTo(leastFrameSize(s));
  const QSize leftLeast = leftOuter ? leastFrameSize(leftOuter) : QSize(0, 0);
  SideBySide places = sideBySide(whole, leftLeast, leastFrameSize(topOuter), bottomLeast);
  const QSize room =
      roomBesideScrollBars(whole, others | places.left | places.rightTop | places.rightBottom, scrollBarOf(area));
  if (room != whole) places = sideBySide(room, leftLeast, leastFrameSize(topOuter), bottomLeast);
  if (leftOuter) placeWindow(leftOuter, places.left);
  for (QWidget* s : bottom) placeWindow(s, places.rightBottom);
  placeWindow(topOuter, places.rightTop);
  reckonScrollBars(area);
  bringUp(rightTop);
}

// ---- Arrange and what it gives back --------------------------------------------------------------

namespace {

// What an Arrange changed, to be given back once the window arranged or its origin closes.
struct Arranged {
  QPointer<QWidget> window, origin, frame;
  bool frameMaximised = false;
  QRect frameNormal;
  // Whether the frame and the origin stood where the user had put them.
  bool frameUsers = false, originUsers = false;
  // Whether the arrangement left the frame maximised: one the user maximised or restored since
  // stays as the user left it.
  bool frameArrangedMaximised = false;
  // The frame's least height before the arrangement, which may give way on it (-1: none).
  int frameLeastHeight = -1;
  // How many arrangements of the user's came before this one.
  int arrangementsBefore = -1;
  QRect originPlace;
  bool originMaximised = false;
  // Where an origin of its own maximised stood before: the arrangement restores it, and the user's
  // restore after it is given back maximised takes it there again, not to the arranged place.
  QRect originNormal;
  // Where the arrangement put an origin of its own.
  QRect originArranged;
  struct Child {
    QPointer<QWidget> window;
    QRect before;
    bool maximised = false;
    QRect arranged;
    bool users = false;
  };
  QList<Child> children;
  // The program's other windows of their own, which the frame's new place may have moved off its bars.
  QList<Child> own;
};

// The one arrangement whose give-back is pending: it lives with the window layer's objects.
class GiveBack final : public QObject {
 public:
  static GiveBack& the() {
    if (!instance_) instance_ = new GiveBack(qApp);
    return *instance_;
  }
  Arranged arranged;

  // Watches a window whose close gives the windows back.
  void watch(QWidget* form) {
    if (form && !watched_.contains(form)) {
      watched_ << form;
      form->installEventFilter(this);
    }
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* form = qobject_cast<QWidget*>(watched);
    if (!form || (form != arranged.window && form != arranged.origin)) return false;
    // A close the user asks for, once the window is gone (some windows only hide).
    if (event->type() == QEvent::Close) closing_ = !IsUnloadingByProgram();
    if (event->type() == QEvent::Show) closing_ = false;
    if (event->type() == QEvent::Hide && closing_ && !event->spontaneous()) {
      closing_ = false;
      // Once the frame has chosen its next window by its own order.
      QTimer::singleShot(0, this, [this] { giveBack(); });
    }
    return false;
  }

 private:
  explicit GiveBack(QObject* parent) : QObject(parent) {}
  void giveBack() {
    const Arranged a = std::exchange(arranged, {});
    const bool frameBack = a.frame && !a.frame->isMinimized() && a.frame->isMaximized() == a.frameArrangedMaximised;
    if (a.frame && a.frameLeastHeight >= 0 && a.frame->minimumHeight() < a.frameLeastHeight) {
      // A place given back that an earlier Arrange had made lower than the frame's least height keeps
      // that height given way on: the next Arrange still knows the frame's own.
      int least = a.frameLeastHeight;
      if (frameBack && !a.frameMaximised) {
        const QMargins m = frameMargins(a.frame, false);
        least = std::min(least, a.frameNormal.height() - m.top() - m.bottom());
      }
      a.frame->setMinimumHeight(std::max(a.frame->minimumHeight(), least));
      if (least < a.frameLeastHeight) {
        arranged.frame = a.frame;
        arranged.frameLeastHeight = a.frameLeastHeight;
      }
    }
    // The windows of the frame not moved or maximised since they were arranged: by the user, or by a
    // close that gave one its own state back. Told before the frame gets its place back, which scrolls
    // its client area and so moves every window in it.
    QList<Arranged::Child> children;
    for (const Arranged::Child& c : a.children) {
      QWidget* w = c.window;
      if (!w || !w->isVisible() || w->isMinimized()) continue;
      if (c.arranged.isValid() && (w->isMaximized() || placeToKeep(w) != c.arranged)) continue;
      children << c;
    }
    if (frameBack) {
      if (a.frameMaximised)
        showInState(a.frame, Qt::WindowMaximized);
      else
        givePlaceBack(a.frame, a.frameNormal, a.frameUsers);
      if (!a.frameUsers || a.frameMaximised) placedByProgram(a.frame);
    }
    if (a.origin && a.origin->isVisible()) {
      QWidget* outer = outerWindowOf(a.origin);
      if (a.originMaximised) {
        if (!outer->isMaximized() && a.originNormal.isValid()) {
          const QRect work = workAreaOf(outer);
          givePlaceBack(outer, a.originNormal, !work.isEmpty() && !work.contains(a.originNormal));
        }
        showInState(outer, Qt::WindowMaximized);
      } else {
        givePlaceBack(outer, a.originPlace, a.originUsers);
      }
    }
    for (const Arranged::Child& c : children) {
      QWidget* w = c.window;
      if (!w || !w->isVisible() || w->isMinimized()) continue;
      if (c.maximised)
        showInState(w, Qt::WindowMaximized);
      else
        placeWindow(w, c.before);
      placedByProgram(w);
    }
    // Where the program left them since: moved by the user, or by the user's arrangement (Cascade,
    // Tile) after this one, they stay.
    for (const Arranged::Child& c : a.own) {
      QWidget* w = c.window;
      if (!w || !w->isVisible() || w->isMinimized() || w->isMaximized() || placedByUser(w)) continue;
      if (arrangementThatPlaced(w) > a.arrangementsBefore) continue;
      if (c.maximised)
        showInState(w, Qt::WindowMaximized);
      else if (frameRectOf(w) != c.before)
        givePlaceBack(w, c.before, c.users);
    }
    keepMainWindowBarsClear();
  }

  static inline QPointer<GiveBack> instance_;
  QList<QPointer<QWidget>> watched_;
  bool closing_ = false;
};

// The client area of the frame a window is in, scroll bars included; else the size given.
QSize wholeClientArea(QWidget* outer, const QSize& otherwise) {
  auto* sub = qobject_cast<QMdiSubWindow*>(outer);
  return sub && sub->mdiArea() ? sub->mdiArea()->contentsRect().size() : otherwise;
}

// Whether a top-level window stands where the user put it: moved since the program placed it, or
// partly off the work area, where the program puts no window.
bool standsAsTheUserPut(QWidget* outer) {
  if (!outer->isWindow() || outer->isMaximized()) return false;
  const QRect work = workAreaOf(outer);
  return placedByUser(outer) || (!work.isEmpty() && !work.contains(frameRectOf(outer)));
}

void rememberBeforeArrange(QWidget* window, QWidget* origin, QWidget* frame) {
  Arranged& a = GiveBack::the().arranged;
  // Arranged again before anything closed: the windows are given back as they were before the first,
  // unless the user restored or maximised the frame, or had the windows arranged, in between.
  const bool sameTwo = a.window == window && a.frame && a.frame == frame && a.origin == origin &&
                       frame->isMaximized() == a.frameArrangedMaximised;
  if (sameTwo && a.arrangementsBefore == arrangementsSoFar()) return;
  // Arranged again after the user arranged the windows: those keep the user's arrangement, the frame
  // (which the user's arrangements leave where it is) comes back as it was before the first. So does
  // an origin of its own that stands where the first put it (Arrange All leaves it there).
  const Arranged first = a;
  QWidget* originTop = origin ? outerWindowOf(origin) : nullptr;
  const bool originStays = sameTwo && originTop && originTop->isWindow() && first.originArranged.isValid() &&
                           !originTop->isMaximized() && frameRectOf(originTop) == first.originArranged;
  // The frame's least height, as it was before an arrangement that gave way on it.
  const int frameLeast = a.frame && a.frame == frame && a.frameLeastHeight >= 0 ? a.frameLeastHeight
                         : frame                                                ? frame->minimumHeight()
                                                                                : -1;
  a = {};
  a.frameLeastHeight = frameLeast;
  a.window = window;
  a.origin = origin;
  a.frame = frame;
  a.arrangementsBefore = arrangementsSoFar();
  QWidget* originOuter = origin ? outerWindowOf(origin) : nullptr;
  if (frame) {
    a.frameMaximised = frame->isMaximized();
    // Its place as a frame on the screen, whole or not.
    a.frameNormal = frame->isMaximized() ? frame->normalGeometry().marginsAdded(frameMargins(frame, false))
                                         : frame->frameGeometry();
    a.frameUsers = standsAsTheUserPut(frame);
    if (sameTwo) {
      a.frameMaximised = first.frameMaximised;
      a.frameNormal = first.frameNormal;
      a.frameUsers = first.frameUsers;
    }
    if (auto* area = frame->findChild<QMdiArea*>())
      for (QMdiSubWindow* sub : area->subWindowList())
        if (sub->isVisible() && !sub->isMinimized() && sub != originOuter && sub != outerWindowOf(window))
          a.children.append(
              {sub, sub->isMaximized() ? sub->normalGeometry() : sub->geometry(), sub->isMaximized(), {}});
  }
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != originOuter && w != window && w != frame && isOwnWindow(w) && w->isVisible() && !w->isMinimized())
      a.own.append({w, frameRectOf(w), w->isMaximized(), {}, standsAsTheUserPut(w)});
  // So do the other windows of their own that the first moved and neither the user nor the user's
  // arrangement placed since.
  if (sameTwo)
    for (Arranged::Child& c : a.own)
      for (const Arranged::Child& f : first.own)
        if (f.window == c.window && !placedByUser(c.window) &&
            arrangementThatPlaced(c.window) <= first.arrangementsBefore)
          c = f;
  if (originOuter) {
    a.originMaximised = originOuter->isMaximized();
    a.originPlace = originOuter->isWindow() ? frameRectOf(originOuter) : originOuter->geometry();
    a.originUsers = standsAsTheUserPut(originOuter);
    if (a.originMaximised) a.originNormal = normalPlaceOf(originOuter);
    if (originStays) {
      a.originMaximised = first.originMaximised;
      a.originNormal = first.originNormal;
      a.originPlace = first.originPlace;
      a.originUsers = first.originUsers;
      a.originArranged = first.originArranged;
    }
  }
  GiveBack::the().watch(window);
  GiveBack::the().watch(origin);
}

}  // namespace

void originChanged(QWidget* window, QWidget* origin) {
  Arranged& a = GiveBack::the().arranged;
  if (!window || a.window != window || a.origin == origin) return;
  // The frame's least height from before stays known: the next Arrange gives way on it again.
  Arranged kept;
  kept.frame = a.frame;
  kept.frameLeastHeight = a.frameLeastHeight;
  a = kept;
}

bool standsArrangedWith(const QWidget* window, const QWidget* origin) {
  const Arranged& a = GiveBack::the().arranged;
  return window && origin && a.window == window && a.origin == origin;
}

void arrangeWithOrigin(QWidget* window, QWidget* origin, bool originInTheFrame) {
  QWidget* me = window ? outerWindowOf(window) : nullptr;
  auto* sub = qobject_cast<QMdiSubWindow*>(me);
  QMdiArea* area = sub ? sub->mdiArea() : nullptr;
  if (!area) return;
  // An origin closed since (or hidden, as the results window closes) stays where it is.
  if (origin && !origin->isVisible()) origin = nullptr;
  QWidget* source = origin ? outerWindowOf(origin) : nullptr;
  QWidget* frame = area->window();
  rememberBeforeArrange(window, origin, frame);
  // Arranged, no window of the frame stays maximised: it would take the window with it. One the user
  // closed (the results window only hides) stays closed.
  bool restoredOthers = false;
  for (QMdiSubWindow* other : area->subWindowList())
    if (other != sub && other->isVisible() && other->isMaximized()) {
      restore(other);
      restoredOthers = true;
    }
  // The user's Arrange restored them: closes of other windows leave them restored (only the close
  // of the Advice or of the window arranged gives the maximised state back).
  if (restoredOthers) restoredByTheUsersChoice();
  restore(me);
  window->show();
  const QSize area0 = area->viewport()->size();
  if (originInTheFrame) {
    // The origin above, the window below, both in the frame's client area, each at least its least
    // height: where the area cannot hold both, the window, arranged last, stays whole and lies over the
    // lower part of the origin; the window alone where the origin has closed. The other windows stay
    // where they are: where they reach past the area, the two share the room beside its scroll bars.
    if (source) restore(source);
    scrollToOrigin(area);
    const QSize whole = area->contentsRect().size();
    const QRect others = reachOfOthers(area, {me, source});
    QRect mine, origins;
    const auto placesIn = [&](const QSize& room) {
      const int W = room.width(), H = room.height();
      // Its least height follows from its width, where its texts wrap.
      me->resize(W, me->height());
      const int height = std::min(H, std::max(H / 2, leastFrameSize(me).height()));
      mine = QRect(0, H - height, W, height);
      if (source) origins = QRect(0, 0, W, std::max(H - height, std::min(H, leastFrameSize(source).height())));
    };
    placesIn(whole);
    const QSize room = roomBesideScrollBars(whole, others | mine | origins, scrollBarOf(area));
    if (room != whole) placesIn(room);
    placeWindow(me, mine);
    if (source) placeWindow(source, origins);
  } else if (source) {
    // An origin of its own stays in front of the frame: the frame goes below it on the screen, whole,
    // with its title and menu bars in sight. The origin gives up some of its half where the frame
    // cannot be as low as the rest, never below its least height; where the two do not fit one above
    // the other, the frame, which holds the window, comes in front of the origin's lower part.
    QRect work = workAreaOf(source);
    if (work.isEmpty()) work = QRect(0, 0, 1024, 768);
    const int W = work.width(), H = work.height();
    const bool wasMaximised = frame->isMaximized();
    // What the frame has around its client area: menu bar, status bar.
    const QSize chrome = frame->size() - wholeClientArea(me, area0);
    // Restored from maximised, the frame has its borders back only once the window manager has
    // restored it: until then those of another window tell them.
    const QMargins margins = frameMargins(frame, !wasMaximised);
    const QSize extra(margins.left() + margins.right(), margins.top() + margins.bottom());
    const int originLeast = leastFrameSize(source).height();
    const int frameLeast = std::min(H, GiveBack::the().arranged.frameLeastHeight + extra.height());
    int originHeight = H / 2;
    if (H - originHeight < frameLeast) originHeight = std::min(H, std::max(originLeast, H - frameLeast));
    restore(source);
    placeWindow(source, QRect(work.x(), work.y(), W, originHeight));
    GiveBack::the().arranged.originArranged = frameRectOf(outerWindowOf(source));
    // Where the screen cannot hold both at their least heights, the frame gives way, below the
    // origin: its title and menu bars stay in sight, and its client area scrolls to the window.
    const int frameHeight = std::max(H - originHeight, std::min(H, extra.height() + 1));
    if (frameHeight - extra.height() < frame->minimumHeight()) frame->setMinimumHeight(frameHeight - extra.height());
    const QRect frameRect(work.x(), work.bottom() + 1 - frameHeight, W, frameHeight);
    placeWindow(frame, frameRect);
    // The frame's client area once the window manager has given the frame its new size.
    const QSize client = ((frameRect.size() - extra).expandedTo(frame->minimumSize()) - chrome).expandedTo(QSize(1, 1));
    // At least its least size: where that is more than the area holds, the area scrolls to it, and its
    // scroll bar takes some of the width.
    me->resize(client.width(), me->height());
    const QSize least = leastFrameSize(me);
    const QSize room = roomBesideOthers(sub, client, QRect(QPoint(0, 0), client.expandedTo(least)));
    placeWindow(me, QRect(QPoint(0, 0), room.expandedTo(least)));
  } else {
    // Without its origin of its own the window takes the frame's client area, the frame staying as it
    // is; beside the scroll bars the other windows bring where they reach past the area.
    scrollToOrigin(area);
    const QRect whole(QPoint(0, 0), wholeClientArea(me, area0));
    placeWindow(me, QRect(QPoint(0, 0),
                          roomBesideScrollBars(whole.size(), reachOfOthers(area, {me}) | whole, scrollBarOf(area))));
  }
  for (Arranged::Child& c : GiveBack::the().arranged.children)
    if (c.window) c.arranged = c.window->isMaximized() ? QRect() : placeToKeep(c.window);
  // Below an origin of its own the frame stands restored.
  GiveBack::the().arranged.frameArrangedMaximised = !originInTheFrame && source ? false : frame->isMaximized();
  // Brought up in the view the windows arranged leave, not in one with the bars they had before.
  reckonScrollBars(area);
  bringUp(window, origin);
}

}  // namespace tq::ui

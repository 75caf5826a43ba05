// The matcher's windows walked on a desktop: a seeded random sequence of the commands that open,
// raise, arrange and close windows (a run's results, saved results in viewers, the Advice of each
// kind of window, View in New Window, the Window menu, Cascade, Tile, Arrange All, Arrange, close,
// maximise, restore, a click on a window), with the rule for where a window goes checked after
// every step:
// 1. the window the command brought up is in front of the program's other windows and whole on the
//    work area (inside the frame: whole in its client area, or scrolled to from its corner where
//    the area cannot hold it);
// 2. the window it was asked from keeps its caption in sight where the screen holds both;
// 3. no window the program placed covers the frame's title and menu bars;
// 4. every tree in a shown window shows a whole row, and the Advice its explanation label and box;
// 5. closing a window gives the front to the window it came from, and after Arrange closing the
//    window arranged gives the frame's windows back as they were;
// 6. no window's least size is larger than the work area.
// What the window manager did is read from the X server, and each check waits for it: the walk
// fails only when the rule has not held within the patience of a loaded machine. A failure prints
// the seed and the steps so far; TQ_WALK_SEED and TQ_WALK_STEPS replay a road (or walk longer).
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <cstdio>
#include <functional>
#include <iterator>
#include <random>

#include "Desktop.h"
#include "RunHarness.h"
#include "XDesktop.h"
#include "matcher/results/AdviceWindow.h"
#include "matcher/results/FrmOpenResults.h"
#include "matcher/results/FrmSingleResult.h"
#include "matcher/results/ResultsState.h"
#include "platform/ui/FormRegistry.h"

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

// The matcher on a desktop, the commands of its windows, and the rule checked after each.
class WindowsOnADesktop : public RunHarness {
 public:
  // Points above the default font.
  virtual int fontDelta() const { return 0; }

 public:
  void SetUp() override {
    if (!onADesktop() || !x::available()) GTEST_SKIP() << kNeedsADesktop;
    base_ = QApplication::font();
    QFont f = base_;
    f.setPointSizeF(base_.pointSizeF() + fontDelta());
    QApplication::setFont(f);
    RunHarness::SetUp();
    frame = matcher::MdiFrame::instance();
    ASSERT_TRUE(frame);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame, kWindowPatienceMs));
  }
  void TearDown() override {
    if (!onADesktop() || !x::available()) return;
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
    return all;
  }
  QString nameOf(QWidget* w) const {
    if (!w) return "nothing";
    if (w == frame) return "the frame";
    if (w == main) return "Matcher";
    if (w == results::FrmResults::instance()) return "Results";
    if (qobject_cast<results::FrmAdvice*>(w)) return "Advice";
    if (w->objectName() == QLatin1String("frmSingleResult")) return "single match " + w->windowTitle().section(" for ", 1);
    if (w->objectName() == QLatin1String("frmOpenResults")) return "viewer " + w->windowTitle().section(" - ", 1);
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

  // What breaks the rule now, given what the last step brought up and from where.
  QStringList breaches() const {
    QStringList found;
    const QRect W = work();
    const QRect frameRect = x::frameRect(frame->winId());
    const QRect bars = captionOf(frame);
    // The frame itself: whole, its title and menu bars on the screen.
    if (!W.contains(frameRect)) found << "the frame " + RectText(frameRect) + " is not whole on " + RectText(W);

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
        const auto along = [](int start, int end, int viewStart, int viewEnd) {
          return end - start <= viewEnd - viewStart ? start >= viewStart && end <= viewEnd : start == viewStart;
        };
        if (placesAsked_ && !outerOf(b)->isMaximized() &&
            !(along(g.left(), g.right(), view.left(), view.right()) && along(g.top(), g.bottom(), view.top(), view.bottom())))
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
        if (t != b && topOf(t) != topOf(b) && onScreen(t).intersects(seen) && over(t, b))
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
    // The window brought up may lie over them only where the work area has no room above or below
    // them for its least height.
    const auto roomApartFromBars = [&](QWidget* t) {
      return std::max(bars.top() - W.top(), W.bottom() - bars.bottom()) >= leastOf(t).height();
    };
    for (QWidget* t : windows())
      if (!inFrame(t) && !userPlaced(t) && onScreen(t).intersects(bars) && over(t, frame) &&
          (t != brought_.data() || roomApartFromBars(t)))
        found << "3: " + nameOf(t) + " " + RectText(onScreen(t)) + " covers the frame's bars " + RectText(bars);
    // 4. Trees show a whole row; the Advice its explanation.
    for (QWidget* w : windows()) {
      for (treegrid::TreeGrid* tree : w->findChildren<treegrid::TreeGrid*>()) {
        if (!tree->isVisible() || tree->nodeCount() == 0) continue;
        const int row = tree->visualRect(tree->indexOf(tree->allNodes().first(), 0)).height();
        if (tree->viewport()->height() < row)
          found << "4: " + nameOf(w) + "'s " + tree->objectName() + " shows no whole row (" +
                       QString::number(tree->viewport()->height()) + " px for rows of " + QString::number(row) + ")";
      }
      if (auto* a = qobject_cast<results::FrmAdvice*>(w)) {
        for (QWidget* part : {static_cast<QWidget*>(a->lblFocusPos), static_cast<QWidget*>(a->txtPos),
                              static_cast<QWidget*>(a->lblFocusNeg), static_cast<QWidget*>(a->txtNeg)}) {
          const QRect inAdvice(part->mapTo(a, QPoint(0, 0)), part->size());
          const int needed = !qobject_cast<QLabel*>(part) ? part->fontMetrics().height()
                             : part->hasHeightForWidth() ? part->heightForWidth(part->width())
                                                         : part->sizeHint().height();
          if (!part->isVisible() || part->height() < needed || !a->rect().contains(inAdvice))
            found << "4: the Advice's " + part->objectName() + " is not whole: " + RectText(inAdvice) + " in " +
                         RectText(a->rect());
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
      if (restore_.frameMaximised != frame->isMaximized())
        found << QString("5: the frame is %1 maximised after the arranged window closed").arg(frame->isMaximized() ? "" : "not");
      // The frame shows the window it activates maximised while another is, and restores that one:
      // where one was maximised, the window given the front may be in its place.
      bool maximisedBefore = false;
      for (auto it = restore_.places.cbegin(); it != restore_.places.cend(); ++it)
        maximisedBefore = maximisedBefore || (it.key() && it.key()->isVisible() && it->second);
      QMdiSubWindow* front = backTo_ && inFrame(backTo_) ? qobject_cast<QMdiSubWindow*>(outerOf(backTo_)) : nullptr;
      const bool maximisedPassed = maximisedBefore && front && front->isMaximized();
      for (auto it = restore_.places.cbegin(); it != restore_.places.cend(); ++it) {
        QMdiSubWindow* s = it.key();
        if (!s || !s->isVisible()) continue;
        bool same = it->second ? s->isMaximized() : !s->isMaximized() && s->geometry() == it->first;
        if (!same && maximisedPassed && (it->second || s == front)) same = true;
        // The window given the front is whole in the client area: a place from before that the area
        // no longer holds (the frame was arranged smaller since) is moved in, no larger than it was.
        const QRect view = area()->viewport()->rect();
        if (!same && !it->second && backTo_ && outerOf(backTo_) == s && !view.contains(it->first))
          same = !s->isMaximized() && view.contains(s->geometry()) && it->first.size().expandedTo(s->size()) == it->first.size();
        // A single match docks below Results each time it is activated, the front given back included.
        if (!same && backTo_ && outerOf(backTo_) == s && backTo_->objectName() == QLatin1String("frmSingleResult"))
          same = !s->isMaximized() && s->width() == view.width() && view.contains(s->geometry());
        if (!same)
          found << "5: " + nameOf(s->widget()) + " is at " + RectText(s->geometry()) +
                       (s->isMaximized() ? " maximised" : "") + ", not back at " +
                       (it->second ? QString("maximised") : RectText(it->first));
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

  // Waits for the manager, then for the rule; fails with the road so far when it never holds. With
  // TQ_WALK_SURVEY set, what breaks the rule is printed and the walk goes on, with less patience.
  void check() {
    const bool survey = qEnvironmentVariableIsSet("TQ_WALK_SURVEY");
    QStringList last;
    const bool held = QTest::qWaitFor(
        [&] {
          if (const QString behind = managerBehind(); !behind.isEmpty()) {
            last = QStringList{"the window manager has not placed the windows: " + behind};
            return false;
          }
          last = breaches();
          return last.isEmpty();
        },
        survey ? 5000 : kWindowPatienceMs);
    if (!held && survey) {
      for (const QString& b : last)
        std::printf("SURVEY seed %u step %lld [%s]: %s\n", seed_, static_cast<long long>(steps_.size()),
                    qPrintable(steps_.value(steps_.size() - 1)), qPrintable(b));
      std::fflush(stdout);
      return;
    }
    if (!held) {
      shootScreen(frame, QString("walk-%1-step-%2").arg(seed_).arg(steps_.size()));
      FAIL() << "seed " << seed_ << ", after step " << steps_.size() << ":\n  " << last.join("\n  ").toStdString()
             << "\n" << road();
    }
  }

  // ---- the commands ------------------------------------------------------------------------
 public:

  void expect(QWidget* brought, QWidget* from) {
    brought_ = brought;
    from_ = from;
  }
  // The step brings up a window of its own: what the frame holds stays as it is.
  void keepsTheFrame() {
    frameKept_ = true;
    frameCurrent_ = area()->currentSubWindow();
    frameOrder_.clear();
    for (QMdiSubWindow* s : area()->subWindowList(QMdiArea::StackingOrder))
      if (s->isVisible()) frameOrder_ << s;
  }
  void step(const QString& text) {
    // On a road the step before is checked before the next one starts.
    if (walkingARoad_ && !steps_.isEmpty()) check();
    steps_ << QString("%1. %2").arg(steps_.size() + 1).arg(text);
    backTo_ = nullptr;
    restore_.armed = false;
    frameKept_ = false;
    placesAsked_ = true;
  }
  // A command after Arrange changes what the frame holds: closing then gives back what Arrange
  // changed, which the walk no longer checks.
  void invalidateArrange() { arranged_.armed = false; }

  void runMatch() {
    step("Match (toolbar button): a model in focus against three ticked deposits");
    if (!ticked_) {
      putInFocus(store::LeftMdlSys, 2);
      tick(store::RightInsSys, {2, 3, 7});
      ticked_ = true;
    }
    clickMatch(true);
    ASSERT_TRUE(waitFor([&] { return results() != nullptr; }, kWindowPatienceMs));
    flushEvents();
    origin_[results()] = main;
    invalidateArrange();
    expect(results(), main);
  }
  void openResults(int i) { openResults(files_.value(i)); }
  void openResults(const QString& file) {
    step("File > Open Results: " + QFileInfo(file).fileName());
    keepsTheFrame();
    dialogs.queueFile(file);
    const QList<QWidget*> before = ui::LoadedForms();
    frame->MenuFile_Results_Click();
    flushEvents();
    QWidget* opened = nullptr;
    for (QWidget* f : ui::LoadedForms())
      if (!before.contains(f) && f->objectName() == QLatin1String("frmOpenResults")) opened = f;
    ASSERT_TRUE(opened) << dialogs.messageTexts().join(" | ").toStdString();
    open_[file] = opened;
    origin_[opened] = frame;
    expect(opened, frame);
  }
  void viewAdvice(QWidget* from) {
    if (!inFrame(from)) {
      // The user clicks the viewer first, then its View Advice.
      step("click " + nameOf(from));
      keepsTheFrame();
      x::activateAsTheUserWould(from->winId());
      expect(from, nullptr);
      check();
      if (HasFatalFailure()) return;
    }
    step("View Advice in " + nameOf(from));
    if (!inFrame(from)) keepsTheFrame();
    static_cast<results::ResultsWindowBase*>(from)->cmdAdvice->click();
    flushEvents();
    results::FrmAdvice* a = results::FrmAdvice::instance();
    ASSERT_TRUE(a && shown(a)) << dialogs.messageTexts().join(" | ").toStdString();
    origin_[a] = from;
    expect(a, from);
  }
  void viewInNewWindow(int index) {
    const QString title = matching::MatchObjectAt(index).Title;
    step(QString("View in New Window: %1 (pick %2)").arg(title).arg(index + 1));
    results::FrmSingleResult* single = pickInNewWindow(index);
    ASSERT_TRUE(single && shown(single))
        << (single ? (outerOf(single)->isVisible() ? "minimised " : "hidden ") : "none ")
        << [] { QStringList t; for (QWidget* f : ui::LoadedForms()) t << f->windowTitle(); return t.join("; ").toStdString(); }()
        << dialogs.messageTexts().join(" | ").toStdString();
    if (!origin_.contains(single)) origin_[single] = results();
    expect(single, results());
  }
  void windowMenuEntry(std::mt19937& rng) {
    QMenu menu;
    matcher::MdiFrame::FillWindowList(&menu);
    QList<QAction*> entries;
    for (QAction* a : menu.actions())
      if (a->property("tq_windowList").toBool() && !a->isSeparator()) entries << a;
    if (entries.isEmpty()) return;
    QAction* entry = entries[static_cast<int>(rng() % entries.size())];
    const QString caption = entry->text().section(' ', 1);
    QWidget* target = nullptr;
    for (QWidget* w : windows())
      if (outerOf(w)->windowTitle() == caption || w->windowTitle() == caption) target = w;
    step("Window > " + entry->text().remove('&') + (target ? "" : " (not found)"));
    if (target && !inFrame(target)) keepsTheFrame();
    entry->trigger();
    flushEvents();
    expect(target, frame);
  }
  void frameCommand(const QString& name) {
    step("Window > " + name);
    if (name == "Cascade") frame->MenuWindow_Cascade_Click();
    else if (name == "Tile") frame->MenuWindow_Tile_Click();
    else frame->MenuWindow_ArrangeAll_Click();
    flushEvents();
    invalidateArrange();
    QWidget* b = nullptr;
    QWidget* f = frame;
    if (name == "Arrange All Windows") b = results() ? results() : main;
    else if (QMdiSubWindow* s = area()->activeSubWindow()) b = s->widget();
    // Tile sets the viewers apart in front of the frame, and the Advice of a viewer in front of it.
    if (name == "Tile" && !viewers().isEmpty()) {
      b = viewers().last();
      if (results::FrmAdvice* a = advice(); a && !inFrame(a) && a->sourceWindow() && shown(a->sourceWindow())) {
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
    // Windows the program placed anew are no longer where the user put them.
    for (QMdiSubWindow* s : area()->subWindowList()) userPlaced_.remove(s);
    if (name == "Tile")
      for (QWidget* v : viewers()) userPlaced_.remove(v);
    expect(b, f);
  }
  void arrange() {
    results::FrmAdvice* a = advice();
    QWidget* source = a->sourceWindow();
    step("Arrange in the Advice (of " + nameOf(source) + ")");
    // What Arrange changes is given back once the Advice or the window arranged closes: as they
    // were before the first Arrange of the same two, where nothing closed in between.
    if (!(arranged_.advice == a && arranged_.source == source)) {
      arranged_ = {};
      arranged_.frameMaximised = frame->isMaximized();
      for (QMdiSubWindow* s : area()->subWindowList())
        if (s->isVisible() && s != outerOf(a) && s != outerOf(source)) arranged_.places[s] = {s->geometry(), s->isMaximized()};
      arranged_.advice = a;
      arranged_.source = source;
    }
    arranged_.armed = source && shown(source);
    a->cmdArrange->click();
    flushEvents();
    // Where Arrange put each: a window moved since stays where it was moved.
    arranged_.at.clear();
    for (auto it = arranged_.places.cbegin(); it != arranged_.places.cend(); ++it)
      if (it.key()) arranged_.at[it.key()] = it.key()->isMaximized() ? QRect() : it.key()->geometry();
    for (QMdiSubWindow* s : area()->subWindowList()) userPlaced_.remove(s);
    userPlaced_.remove(source);
    userPlaced_.remove(frame);
    expect(a, source && shown(source) ? source : nullptr);
  }
  void close(QWidget* w) {
    const QString name = nameOf(w);
    QWidget* came = origin_.value(w);
    if (qobject_cast<results::FrmAdvice*>(w)) came = static_cast<results::FrmAdvice*>(w)->sourceWindow();
    const bool wasArranged = arranged_.armed && (arranged_.advice == w || arranged_.source == w);
    auto arrangedBefore = arranged_;
    for (auto it = arrangedBefore.places.begin(); it != arrangedBefore.places.end();) {
      QMdiSubWindow* s = it.key();
      const QRect at = arrangedBefore.at.value(s);
      const bool moved = s && at.isValid() && !s->isMaximized() && s->geometry() != at;
      it = moved ? arrangedBefore.places.erase(it) : std::next(it);
    }
    if (arranged_.advice == w || arranged_.source == w) arranged_ = {};
    step("close " + name);
    if (w == results::FrmResults::instance()) {
      results::State().ShowCloseResultsDialog = false;
      results::ResultsCloseConfirmed() = true;
    }
    QWidget* o = outerOf(w);
    // A press on a close box brings the window up before the click closes it.
    pressOn(w);
    const bool wasActive = inFrame(w) ? area()->activeSubWindow() == o : x::activeWindow() == o->winId();
    for (auto it = open_.begin(); it != open_.end();)
      it = it.value() == w ? open_.erase(it) : std::next(it);
    userPlaced_.remove(o);
    const QPointer<QWidget> guard(w);
    o->close();
    flushEvents();
    ASSERT_TRUE(waitFor([&] { return !guard || !shown(guard); }, kWindowPatienceMs)) << name.toStdString() << " stays open";
    expect(nullptr, nullptr);
    // The front goes back to where the window came from when the user worked in it.
    if (wasActive && came && shown(came)) {
      backTo_ = came;
      closed_ = name;
    }
    if (wasArranged) {
      restore_ = arrangedBefore;
      restore_.armed = true;
    }
  }
  void maximiseOrRestore(QWidget* w) {
    QWidget* o = outerOf(w);
    const bool maximise = !o->isMaximized();
    step(QString(maximise ? "maximise " : "restore ") + nameOf(w));
    if (!inFrame(w)) keepsTheFrame();
    // A press on the box brings the window up before the click changes its state.
    pressOn(w);
    if (maximise) o->showMaximized();
    else o->showNormal();
    flushEvents();
    invalidateArrange();
    if (maximise) userPlaced_.insert(o);
    else userPlaced_.remove(o);
    expect(w, nullptr);
  }
  // A press of the mouse on a window, as the window manager and the frame take it: the manager
  // activates the window pressed in, and the program hears so, before the press is passed on.
  void pressOn(QWidget* w) {
    QWidget* top = topOf(w);
    x::activateAsTheUserWould(top->winId());
    EXPECT_TRUE(QTest::qWaitFor([&] { return x::activeWindow() == top->winId() && top->isActiveWindow(); },
                                kWindowPatienceMs))
        << "the window manager did not activate " << nameOf(w).toStdString() << " (the manager's active window: "
        << nameOf(windowOf(x::activeWindow())).toStdString() << "; Qt's: "
        << nameOf(QApplication::activeWindow()).toStdString() << ")\n"
        << road();
    if (inFrame(w)) {
      area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(outerOf(w)));
      // The press itself, as the frame has it once the manager passed it on.
      QTest::mousePress(w, Qt::LeftButton, {}, w->rect().center());
      QTest::mouseRelease(w, Qt::LeftButton, {}, w->rect().center());
    }
    flushEvents();
  }
  void click(QWidget* w) {
    step("click " + nameOf(w));
    if (!inFrame(w)) keepsTheFrame();
    pressOn(w);
    expect(w, nullptr);
    // A click brings a window in front where it stands: it moves nothing.
    placesAsked_ = false;
  }

  // Every walk starts from a run, checked, whose results are saved in three files.
  void startWithThreeSavedResults() {
    runMatch();
    if (HasFatalFailure()) return;
    check();
    if (HasFatalFailure()) return;
    saveThreeResults();
  }

  // A run's results saved in three files, each of another match object.
  void saveThreeResults() {
    results::FrmResults* r = resultsWindow();
    for (int i = 0; i < 3; ++i) {
      if (i > 0) {
        r->cmbPick->setCurrentIndex(i);
        emit r->cmbPick->activated(i);
        flushEvents();
      }
      const QString file = app + QString("saved %1.tqr").arg(i + 1);
      dialogs.queueFile(file);
      r->cmdSave->click();
      flushEvents();
      ASSERT_TRUE(QFileInfo::exists(file)) << dialogs.messageTexts().join(" | ").toStdString();
      files_ << file;
    }
    r->cmbPick->setCurrentIndex(0);
    emit r->cmbPick->activated(0);
    flushEvents();
  }
  QWidget* viewer(int i) const { return viewers().value(i); }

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
    if (!closedFiles.isEmpty()) add(3, [&, f = closedFiles[static_cast<int>(rng() % closedFiles.size())]] { openResults(f); });
    if (!results()) add(1, [&] { runMatch(); });
    if (results() && matching::GetMatchObjectCount() > 0) {
      add(3, [&] { viewAdvice(results()); });
      add(3, [&] { viewInNewWindow(static_cast<int>(rng() % matching::GetMatchObjectCount())); });
    }
    if (!singles().isEmpty()) add(2, [&, s = pick(singles())] { viewAdvice(s); });
    if (!viewers().isEmpty()) add(4, [&, v = pick(viewers())] { viewAdvice(v); });
    add(2, [&] { windowMenuEntry(rng); });
    add(1, [&] { frameCommand("Cascade"); });
    add(2, [&] { frameCommand("Tile"); });
    add(2, [&] { frameCommand("Arrange All Windows"); });
    if (advice()) add(3, [&] { arrange(); });
    QList<QWidget*> closable = singles() + viewers();
    if (advice()) closable << advice();
    if (results()) closable << results();
    if (!closable.isEmpty()) add(4, [&, w = pick(closable)] { close(w); });
    add(1, [&, w = pick(windows())] { maximiseOrRestore(w); });
    add(2, [&, w = pick(windows())] { click(w); });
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
    QMap<QPointer<QMdiSubWindow>, std::pair<QRect, bool>> places;
    QMap<QPointer<QMdiSubWindow>, QRect> at;
  } arranged_, restore_;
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
  ASSERT_FALSE(HasFatalFailure());
  for (int i = 0; i < steps && !HasFatalFailure(); ++i) {
    randomStep(rng);
    if (HasFatalFailure()) break;
    check();
  }
  shootScreen(frame, QString("walk-%1-end").arg(seed_));
}

const auto walkName = [](const auto& info) {
  return "Seed" + std::to_string(info.param.seed) + (info.param.fontDelta ? "LargerFont" : "DefaultFont");
};
INSTANTIATE_TEST_SUITE_P(Seeds, WindowWalk,
                         ::testing::Values(Walk{1, 60, 0}, Walk{2, 60, 0}, Walk{3, 60, 0}, Walk{4, 60, 0}, Walk{5, 60, 0},
                                           Walk{6, 60, 0}, Walk{7, 60, 0}, Walk{8, 60, 0}, Walk{9, 60, 0},
                                           Walk{10, 60, 0}, Walk{11, 60, 0}, Walk{12, 60, 0}, Walk{13, 60, 0},
                                           Walk{14, 60, 0}, Walk{15, 60, 0}, Walk{16, 60, 0}, Walk{17, 60, 0},
                                           Walk{18, 60, 0}, Walk{19, 60, 0}, Walk{20, 60, 0}),
                         walkName);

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
     }},
};

class WindowRoad : public WindowsOnADesktop, public ::testing::WithParamInterface<int> {};

TEST_P(WindowRoad, KeepsTheRule) {
  const Road& road = kRoads[GetParam()];
  startWithThreeSavedResults();
  ASSERT_FALSE(HasFatalFailure());
  walkingARoad_ = true;
  road.walk(*this);
  if (!HasFatalFailure()) check();
  shootScreen(frame, QString("road-") + road.name);
}

INSTANTIATE_TEST_SUITE_P(Roads, WindowRoad, ::testing::Range(0, static_cast<int>(std::size(kRoads))),
                         [](const auto& info) { return std::string(kRoads[info.param].name) + "DefaultFont"; });

}  // namespace

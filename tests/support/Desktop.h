#pragma once
// For the tests that need a real display with a window manager, where windows have title bars
// and borders, a maximised window fills the work area and the manager keeps the stacking order:
// ctest runs them under xvfb-run and openbox (tests/support/on-a-desktop); elsewhere they skip.
// What the manager set is read from the X server (XDesktop.h).
#include <QGuiApplication>
#include <QList>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "WindowWaits.h"
#include "XDesktop.h"

namespace tq::test {

inline bool onADesktop() {
  return QGuiApplication::platformName() == QLatin1String("xcb") && !qEnvironmentVariableIsEmpty("TQ_WINDOW_MANAGER");
}

inline constexpr const char* kNeedsADesktop =
    "needs a display with a window manager: ctest runs it under xvfb-run and openbox (tests/support/on-a-desktop)";

// What xprop says of one property of a window, or of the root window for 0: for messages.
inline QString xprop(WId window, const QString& property) {
  QProcess p;
  QStringList args = window ? QStringList{"-id", QString::number(window)} : QStringList{"-root"};
  args << property;
  p.start("xprop", args);
  p.waitForFinished(60000);
  return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// The states the window manager keeps for a window (_NET_WM_STATE): "MAXIMIZED_VERT" and so on.
inline QStringList netWmState(const QWidget* window) { return x::states(window->winId()); }

inline bool maximisedByTheManager(const QWidget* window) {
  const QStringList states = netWmState(window);
  return states.contains("MAXIMIZED_VERT") && states.contains("MAXIMIZED_HORZ");
}

// Whether the manager has framed the window: it names a title bar or a border (_NET_FRAME_EXTENTS).
inline bool framedByTheManager(const QWidget* window) { return x::framed(window->winId()); }

// The program's windows the manager manages, from the bottom of the stack to the top.
inline QList<WId> stackingOrder() { return x::stacking(); }

// Whether the window manager has carried out the client geometry this program asked for last: the
// server has the window there, and every configure notice the manager sent before is handled (on
// a loaded machine a late one of an earlier request moves or sizes the window back for a while).
inline bool placedByTheManager(QWidget* window, const QRect& wanted) {
  const QRect server = x::clientRect(window->winId());
  QGuiApplication::sync();
  drainEvents();
  return server == wanted && window->geometry() == wanted;
}

// Whether the window manager has given the window the client size this program asked for last,
// wherever the window stands (the window rule may have moved it since, to keep it whole).
inline bool sizedByTheManager(QWidget* window, const QSize& wanted) {
  const QSize server = x::clientRect(window->winId()).size();
  QGuiApplication::sync();
  drainEvents();
  return server == wanted && window->size() == wanted;
}

// Waits until what the window manager was asked to do is done: on a desktop within the patience;
// offscreen, where it is done at once, it only looks. False when it never came, which fails the
// test that waited: EXPECT_TRUE(waitForTheManager(...)) << what.
template <typename Done>
[[nodiscard]] bool waitForTheManager(Done done) {
  return QTest::qWaitFor(done, onADesktop() ? kWindowPatienceMs : 0);
}

// Whether the manager stacks window a above window b.
inline bool stackedAbove(const QWidget* a, const QWidget* b) {
  const QList<WId> order = stackingOrder();
  const qsizetype ia = order.indexOf(a->winId()), ib = order.indexOf(b->winId());
  return ia >= 0 && ib >= 0 && ia > ib;
}

// A picture of the whole screen once the window in front is on it, for a person to look at: only
// when TQ_SHOTS_DIR names a folder. Named after the screen's size and dots per inch and the font.
inline void shootScreen(QWidget* front, const QString& name) {
  const QString dir = qEnvironmentVariable("TQ_SHOTS_DIR");
  if (dir.isEmpty() || !onADesktop()) return;
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!readyForScreenShot(front) || !screen) return;
  const QString file = QString("%1/%2x%3-%4dpi-%5pt-%6.png")
                           .arg(dir)
                           .arg(screen->geometry().width())
                           .arg(screen->geometry().height())
                           .arg(qRound(screen->logicalDotsPerInch()))
                           .arg(QGuiApplication::font().pointSize())
                           .arg(name);
  screen->grabWindow(0).save(file);
}

}  // namespace tq::test

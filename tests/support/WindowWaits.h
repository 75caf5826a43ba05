#pragma once
// Waits of the tests that take pictures of windows: for the window on the screen and its queued
// work (layouts, repaints) done, instead of a guessed pause.
#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QWidget>

namespace tq::test {

// How long a picture waits for its window before it gives up: only a guard against hanging.
inline constexpr int kWindowPatienceMs = 60000;

// A bound within which the window manager answers, for this build: the sanitizers slow the program
// several times over, and TQ_TIME_SCALE (a whole number, 1 when unset) says by how much.
inline int managerBoundMs(int ms) {
  bool ok = false;
  const int scale = qEnvironmentVariableIntValue("TQ_TIME_SCALE", &ok);
  return ok && scale > 1 ? ms * scale : ms;
}

// Runs every event queued by now, and those they queue in turn (a layout asks for a repaint).
inline void drainEvents() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
}

// For a picture made by rendering the widget itself (QWidget::grab): its window is shown and
// exposed and its layouts and repaints have run.
inline bool readyToGrab(QWidget* w) {
  QWidget* top = w->window();
  const bool exposed = QTest::qWaitForWindowExposed(top, kWindowPatienceMs);
  drainEvents();
  return exposed;
}

// For a picture of the screen (QScreen::grabWindow): as readyToGrab, then a short pause, since the
// window manager draws frames, shadows and stacking with no event this program can see.
inline bool readyForScreenShot(QWidget* w) {
  const bool ready = readyToGrab(w);
  QTest::qWait(150);
  drainEvents();
  return ready;
}

}  // namespace tq::test

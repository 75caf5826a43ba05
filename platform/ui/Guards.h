#pragma once
// Scoped states of a window that a long command sets and must give back however it ends: the
// drawing suspended (the window-update lock), the window disabled. Together with BusyPointer
// (Status.h) a failing statement inside such a command restores all three as it unwinds.
#include <QPointer>
#include <QWidget>

namespace tq::ui {

// Suspends the drawing of a window until the guard goes; the window is repainted then.
class UpdateLock {
 public:
  explicit UpdateLock(QWidget* window);
  ~UpdateLock();
  // Resumes drawing before the guard goes (the column chooser locks only while it works).
  void release();
  UpdateLock(const UpdateLock&) = delete;
  UpdateLock& operator=(const UpdateLock&) = delete;

 private:
  QPointer<QWidget> window_;
  bool wasEnabled_ = true;
  bool held_ = false;
};

// Disables a window until the guard goes, then gives it back the state it had.
class DisabledWindow {
 public:
  explicit DisabledWindow(QWidget* window);
  ~DisabledWindow();
  DisabledWindow(const DisabledWindow&) = delete;
  DisabledWindow& operator=(const DisabledWindow&) = delete;

 private:
  QPointer<QWidget> window_;
  bool wasEnabled_ = true;
};

}  // namespace tq::ui

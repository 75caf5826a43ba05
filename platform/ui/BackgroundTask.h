#pragma once
// Work on a thread of its own while the window's thread turns its event loop, so the windows keep
// repainting and answering. The work touches no window; what it throws reaches the caller.
#include <QString>
#include <atomic>
#include <exception>
#include <functional>
#include <thread>

namespace tq::ui {

class BackgroundTask {
 public:
  // Starts the work at once.
  explicit BackgroundTask(std::function<void()> work);
  // Waits for the work if nobody did.
  ~BackgroundTask();
  BackgroundTask(const BackgroundTask&) = delete;
  BackgroundTask& operator=(const BackgroundTask&) = delete;

  bool finished() const { return finished_.load(); }
  // Turns the event loop, all events, until the work has ended; then as take().
  void waitTurningEvents();
  // Waits for the thread and rethrows what the work threw.
  void take();

 private:
  std::atomic<bool> finished_{false};
  std::exception_ptr failure_;
  std::thread thread_;
};

// Runs work on a thread of its own behind the progress box of the dialog service (title and text
// say what is done). cancelled turns true when the user chose Cancel; the work may look at it
// between its steps. False when the user cancelled; the work has ended either way, and what it
// threw reaches the caller.
bool RunBehindProgress(const QString& title, const QString& text,
                       const std::function<void(const std::atomic<bool>& cancelled)>& work);

}  // namespace tq::ui

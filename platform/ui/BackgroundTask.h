#pragma once
// Work on a thread of its own while the window's thread turns its event loop, so the windows keep
// repainting and answering. The work touches no window; what it throws reaches the caller.
#include <QEventLoop>
#include <QString>
#include <atomic>
#include <exception>
#include <functional>
#include <thread>

namespace tq::ui {

// The one way the window's thread waits for work: it turns the event loop until done() says the
// work has ended, waking at least every 20 ms to ask, so work that ends without posting an event
// is seen too. onTurn, where given, runs before each turn (once before the first) and gives the
// flags of that turn; by default all events are handled.
void TurnEventsUntil(const std::function<bool()>& done,
                     const std::function<QEventLoop::ProcessEventsFlags()>& onTurn = {});

class BackgroundTask {
 public:
  // Starts the work at once.
  explicit BackgroundTask(std::function<void()> work);
  // Waits for the work if nobody did.
  ~BackgroundTask();
  BackgroundTask(const BackgroundTask&) = delete;
  BackgroundTask& operator=(const BackgroundTask&) = delete;

  bool finished() const { return finished_.load(); }
  // TurnEventsUntil the work has ended; then as take().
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

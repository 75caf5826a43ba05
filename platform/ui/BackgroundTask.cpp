/*
 * Runs a callable on its own thread while the calling thread keeps turning its event loop. The
 * worker stores an exception first, then sets the finished flag, then posts an empty call to wake
 * a waiting loop. The waiter polls that flag and ends with take(), which joins and rethrows.
 */
#include "platform/ui/BackgroundTask.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <utility>

#include "platform/ui/Dialogs.h"

namespace tq::ui {

void TurnEventsUntil(const std::function<bool()>& done,
                     const std::function<QEventLoop::ProcessEventsFlags()>& onTurn) {
  const auto flags = [&onTurn] { return onTurn ? onTurn() : QEventLoop::ProcessEventsFlags(QEventLoop::AllEvents); };
  if (!QCoreApplication::instance()) {
    // No event loop to turn.
    for (flags(); !done(); flags()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return;
  }
  QTimer wake;
  wake.start(20);
  for (QEventLoop::ProcessEventsFlags next = flags(); !done(); next = flags())
    QCoreApplication::processEvents(next | QEventLoop::WaitForMoreEvents);
}

// thread_ is declared last in the class, so the flag and the exception slot exist before the
// thread can touch them.
BackgroundTask::BackgroundTask(std::function<void()> work)
    : thread_([this, work = std::move(work)] {
        try {
          work();
        } catch (...) {
          failure_ = std::current_exception();
        }
        finished_ = true;
        // Wakes a loop that waits for events.
        if (QCoreApplication* app = QCoreApplication::instance())
          QMetaObject::invokeMethod(app, [] {}, Qt::QueuedConnection);
      }) {}

BackgroundTask::~BackgroundTask() {
  if (thread_.joinable()) thread_.join();
}

void BackgroundTask::waitTurningEvents() {
  TurnEventsUntil([this] { return finished(); });
  take();
}

void BackgroundTask::take() {
  if (thread_.joinable()) thread_.join();
  // The exchange empties the slot, so a second take() does not throw the same exception again.
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

bool RunBehindProgress(const QString& title, const QString& text,
                       const std::function<void(const std::atomic<bool>& cancelled)>& work) {
  std::atomic<bool> cancelled{false};
  // Declared after cancelled, so if the wait throws, the task's destructor joins the thread before
  // the flag it reads goes away.
  BackgroundTask task([&] { work(cancelled); });
  BackgroundWork shown;
  shown.title = title;
  shown.text = text;
  shown.finished = [&task] { return task.finished(); };
  shown.cancel = [&cancelled] { cancelled = true; };
  const bool waited = WaitForWork(shown);
  task.take();
  return waited && !cancelled;
}

}  // namespace tq::ui

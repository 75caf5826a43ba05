#include "platform/ui/BackgroundTask.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <utility>

#include "platform/ui/Dialogs.h"

namespace tq::ui {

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
  if (QCoreApplication::instance())
    while (!finished()) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  take();
}

void BackgroundTask::take() {
  if (thread_.joinable()) thread_.join();
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

bool RunBehindProgress(const QString& title, const QString& text,
                       const std::function<void(const std::atomic<bool>& cancelled)>& work) {
  std::atomic<bool> cancelled{false};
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

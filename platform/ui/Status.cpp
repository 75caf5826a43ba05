/*
 * Holds the last status text and one busy flag for the process, passing changes on to the sink and
 * to Qt's override cursor.
 */
#include "platform/ui/Status.h"

#include <QCursor>
#include <QGuiApplication>

namespace tq::ui {
namespace {
std::function<void(const QString&)> g_sink;
QString g_status;
bool g_busy = false;
bool g_savedBusy = false;
}  // namespace

void setStatusSink(std::function<void(const QString&)> sink) { g_sink = std::move(sink); }

void ShowStatus(const QString& text) {
  g_status = text;
  if (g_sink) g_sink(text);
}

QString currentStatus() { return g_status; }

static void applyPointer(bool busy) {
  // Without a GUI application there is no cursor to set; the flag alone still answers
  // isBusyPointerShown.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  // Keep Qt's override stack at most one deep: it mirrors the one saved value.
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
  if (busy) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void SetBusyPointer() {
  // A second call before RestorePointer saves true, so the pointer then stays busy.
  g_savedBusy = g_busy;
  g_busy = true;
  applyPointer(true);
}

void RestorePointer() {
  g_busy = g_savedBusy;
  applyPointer(g_busy);
}

bool isBusyPointerShown() { return g_busy; }

// Each object keeps its own saved flag, so these nest.
BusyPointer::BusyPointer() : wasBusy_(g_busy) {
  g_busy = true;
  applyPointer(true);
}

BusyPointer::~BusyPointer() {
  g_busy = wasBusy_;
  applyPointer(g_busy);
}

}  // namespace tq::ui

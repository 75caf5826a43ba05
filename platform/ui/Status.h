#pragma once
// Status-bar text and the busy pointer, reachable from routines that hold no window.
#include <QString>
#include <functional>

namespace tq::ui {

// Where status texts go (the frame's status bar sets it). Without a sink they are only kept.
void setStatusSink(std::function<void(const QString&)> sink);
// Writes the text into the first panel of the status bar, replacing what was there.
void ShowStatus(const QString& text);
// The last text shown.
QString currentStatus();

// Saves the current pointer and shows the hourglass; RestorePointer puts the saved one back.
// One saved value: calls are not nested.
void SetBusyPointer();
void RestorePointer();
bool isBusyPointerShown();

// Shows the hourglass for the life of the object.
class BusyPointer {
 public:
  BusyPointer();
  ~BusyPointer();
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;

 private:
  bool wasBusy_;
};

}  // namespace tq::ui

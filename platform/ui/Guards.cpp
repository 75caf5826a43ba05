/*
 * Each guard writes back the state it found, so a lock taken inside another leaves drawing off; a
 * window deleted meanwhile is skipped.
 */
#include "platform/ui/Guards.h"

namespace tq::ui {

UpdateLock::UpdateLock(QWidget* window) : window_(window) {
  if (!window_) return;
  wasEnabled_ = window_->updatesEnabled();
  window_->setUpdatesEnabled(false);
  held_ = true;
}

UpdateLock::~UpdateLock() { release(); }

void UpdateLock::release() {
  if (!held_) return;
  // Cleared first, so the destructor does nothing after an early release.
  held_ = false;
  if (!window_) return;
  window_->setUpdatesEnabled(wasEnabled_);
  if (wasEnabled_) window_->update();
}

DisabledWindow::DisabledWindow(QWidget* window) : window_(window) {
  if (!window_) return;
  wasEnabled_ = window_->isEnabled();
  window_->setEnabled(false);
}

DisabledWindow::~DisabledWindow() {
  if (window_) window_->setEnabled(wasEnabled_);
}

}  // namespace tq::ui

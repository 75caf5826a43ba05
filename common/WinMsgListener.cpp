/*
 * Applies size limits to windows and routes copy-data messages to the program. A message goes from
 * the SubClasser's channel to the frame's WinMsgListener and on to its CopyDataHost, whose answer
 * travels back the same way. Other windows' listeners may share the SubClasser, but they get only
 * the size limits.
 */
#include "common/WinMsgListener.h"

#include <QMdiSubWindow>
#include <QWidget>

#include <cmath>

#include "platform/ui/Units.h"

namespace tq {
namespace {

// The size of a window's limit in pixels as the listener converts it: the twips rounded,
// integer-divided by the rounded twips per pixel.
int limitPixels(double twips) {
  const long t = std::lrint(twips);
  // The floor of 1 prevents a division by zero. At 15 twips per pixel, 1000 twips give 66 pixels,
  // the remainder being dropped.
  const long per = std::max(1L, std::lrint(ui::twipsPerPixel()));
  return static_cast<int>(t / per);
}

}  // namespace

SubClasser::SubClasser(QWidget* owner) : QObject(owner), owner_(owner) {}

SubClasser::~SubClasser() = default;

bool SubClasser::start() {
  // The handler is set before listening starts, so the first message already finds it. Without a
  // frame listener the sender gets 0.
  channel_.setHandler([this](quint32, const QByteArray& data, quint32) -> quint32 {
    if (frameListener_) return frameListener_->ProcessCopyData(data);
    return 0;
  });
  return channel_.listenOnHandle();
}

void SubClasser::setCaption(const QString& caption) { channel_.setCaption(caption); }

void SubClasser::attach(WinMsgListener* listener, QWidget* window) {
  // Only the listener of the owner window is kept for messages; a later one for the same window
  // replaces it.
  if (window && window == owner_) frameListener_ = listener;
}

void SubClasser::detach(WinMsgListener* listener) {
  // A listener of another window also calls this when it stops, and must not cut off the frame's.
  if (frameListener_ == listener) frameListener_ = nullptr;
}

// ---------------------------------------------------------------------------------------------

WinMsgListener::WinMsgListener(QObject* parent) : QObject(parent) {}

WinMsgListener::~WinMsgListener() { SubClasserStop(); }

void WinMsgListener::SubClasserStart(QWidget* window, SubClasser* subClasser) {
  window_ = window;
  subClasser_ = subClasser;
  if (subClasser_) subClasser_->attach(this, window);
  ApplySizeLimits();
}

void WinMsgListener::SubClasserStop() {
  // This ends message delivery only; the limits already set on the window stay.
  if (subClasser_) subClasser_->detach(this);
}

void WinMsgListener::NoMin() {
  rTwipsMinWidth = 0;
  rTwipsMinHeight = 0;
  ApplySizeLimits();
}

void WinMsgListener::ApplySizeLimits() {
  if (!window_) return;
  // A form inside the frame is sized by its sub-window.
  QWidget* target = window_;
  // The widget comparison leaves out other children of a sub-window, which keep their own limits.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(window_->parentWidget()); sub && sub->widget() == window_) target = sub;
  const int minW = rTwipsMinWidth > 0 ? limitPixels(rTwipsMinWidth) : 0;
  const int minH = rTwipsMinHeight > 0 ? limitPixels(rTwipsMinHeight) : 0;
  // QWIDGETSIZE_MAX is Qt's value for no maximum; a 0 here would shrink the window to nothing.
  const int maxW = rTwipsMaxWidth > 0 ? limitPixels(rTwipsMaxWidth) : QWIDGETSIZE_MAX;
  const int maxH = rTwipsMaxHeight > 0 ? limitPixels(rTwipsMaxHeight) : QWIDGETSIZE_MAX;
  target->setMinimumSize(minW, minH);
  target->setMaximumSize(maxW, maxH);
}

quint32 WinMsgListener::ProcessCopyData(const QByteArray& received) {
  return copyDataHost_ ? copyDataHost_->copyDataReceived(received) : 0;
}

}  // namespace tq

/*
 * Takes an editor's exit notice from the copy-data channel to the User panes it concerns, and
 * turns twips limits into pixel limits on a window. SubClasser receives a message and passes it to
 * the one listener attached for its owner window; that listener parses the text and refreshes the
 * two panes named by it. A listener attached for another window uses only the size limits. The
 * links between owner, listener and subclasser are QPointers, so they may be destroyed in either
 * order.
 */
#include "matcher/shell/WinMsgListener.h"

#include <QMdiSubWindow>
#include <QWidget>

#include "matcher/shell/PaneTrees.h"
#include "matcher/shell/Twips.h"
#include "matcher/store/PaneSlots.h"

namespace tq::matcher {

SubClasser::SubClasser(QWidget* owner) : QObject(owner), owner_(owner) {}

SubClasser::~SubClasser() = default;

bool SubClasser::start() {
  channel_.setHandler([this](quint32, const QByteArray& data, quint32) -> quint32 {
    // With no frame listener, or once it is destroyed, the sender still gets an answer.
    if (frameListener_) return frameListener_->ProcessCopyData(data);
    return 0;
  });
  return channel_.listenOnHandle();
}

void SubClasser::setCaption(const QString& caption) { channel_.setCaption(caption); }

void SubClasser::attach(WinMsgListener* listener, QWidget* window) {
  // For a window other than the owner this does nothing: its listener gets size limits but no
  // messages.
  if (window && window == owner_) frameListener_ = listener;
}

void SubClasser::detach(WinMsgListener* listener) {
  // Called for every listener that stops, so one of another window must not cut off the frame's.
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
  // Also run by the destructor; a second call, or one after the subclasser has died, does nothing.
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
  if (auto* sub = qobject_cast<QMdiSubWindow*>(window_->parentWidget()); sub && sub->widget() == window_) target = sub;
  const int minW = rTwipsMinWidth > 0 ? LimitPixels(rTwipsMinWidth) : 0;
  const int minH = rTwipsMinHeight > 0 ? LimitPixels(rTwipsMinHeight) : 0;
  // QWIDGETSIZE_MAX is Qt's value for no maximum, so a limit set back to 0 also lifts one applied
  // earlier.
  const int maxW = rTwipsMaxWidth > 0 ? LimitPixels(rTwipsMaxWidth) : QWIDGETSIZE_MAX;
  const int maxH = rTwipsMaxHeight > 0 ? LimitPixels(rTwipsMaxHeight) : QWIDGETSIZE_MAX;
  target->setMinimumSize(minW, minH);
  target->setMaximumSize(maxW, maxH);
}

ExitNoticeAction ParseExitNotice(const QByteArray& received) {
  // A zero-filled buffer of 255 bytes takes the message; the text ends at the first NUL.
  QByteArray buffer(tq::ipc::kReceiveBufferSize, '\0');
  const int n = qMin<int>(received.size(), tq::ipc::kReceiveBufferSize);
  std::copy_n(received.constData(), n, buffer.data());
  const int nul = buffer.indexOf('\0');
  const QString text = QString::fromLatin1(nul >= 0 ? buffer.left(nul) : buffer);
  const QStringList parts = text.split(QStringLiteral("::"));
  ExitNoticeAction a;
  // "Exiting::Model" splits into two parts and yields the two Model panes; "Exiting" alone, or an
  // unknown second part, yields -1 and -1, which isEmpty() reports as nothing to do. Further parts
  // are ignored.
  if (parts.value(0) != QLatin1String("Exiting") || parts.size() < 2) return a;
  if (parts[1] == QLatin1String("Instance")) a = {store::LeftInsUser, store::RightInsUser};
  else if (parts[1] == QLatin1String("Model")) a = {store::LeftMdlUser, store::RightMdlUser};
  return a;
}

quint32 WinMsgListener::ProcessCopyData(const QByteArray& received) {
  const ExitNoticeAction a = ParseExitNotice(received);
  if (a.isEmpty()) return 0;
  // The sender waits for the answer; a pane that cannot be re-queried must not stop the other.
  for (int k : {a.firstPane, a.secondPane}) {
    try {
      RefreshPaneTree(k);
    } catch (...) {
    }
  }
  return 0;
}

}  // namespace tq::matcher

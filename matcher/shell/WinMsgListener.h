#pragma once
// Size limits of a window and the copy-data messages sent to it. Every resizable window of the
// matcher keeps one listener for its life. The frame's subclasser holds the program's
// copy-data socket; the editors send their exit notice there.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "platform/ipc/CopyData.h"

namespace tq::matcher {

class WinMsgListener;

// The frame's message source: listens under the program's window handle (and the frame's
// caption) and hands copy-data messages for the frame to the frame's listener.
class SubClasser : public QObject {
  Q_OBJECT

 public:
  explicit SubClasser(QWidget* owner);
  ~SubClasser() override;
  QWidget* owner() const { return owner_; }
  // Listens from now on; false when the socket could not be made.
  bool start();
  void setCaption(const QString& caption);
  tq::ipc::CopyDataListener& channel() { return channel_; }

  void attach(WinMsgListener* listener, QWidget* window);
  void detach(WinMsgListener* listener);

 private:
  QPointer<QWidget> owner_;
  tq::ipc::CopyDataListener channel_;
  QPointer<WinMsgListener> frameListener_;
};

class WinMsgListener : public QObject {
  Q_OBJECT

 public:
  explicit WinMsgListener(QObject* parent = nullptr);
  ~WinMsgListener() override;

  // Twips; 0 or less means no limit. Set before SubClasserStart.
  float rTwipsMinWidth = 0;
  float rTwipsMinHeight = 0;
  float rTwipsMaxWidth = 0;
  float rTwipsMaxHeight = 0;

  // Starts handling the window's messages: its size limits now apply.
  void SubClasserStart(QWidget* window, SubClasser* subClasser);
  void SubClasserStop();
  void NoMin();
  QWidget* window() const { return window_; }

  // The limits applied to the window; recomputes them from the twips values.
  void ApplySizeLimits();

  // A copy-data message: the first 255 bytes arrive; returns the answer for the sender.
  quint32 ProcessCopyData(const QByteArray& received);

 private:
  QPointer<QWidget> window_;
  QPointer<SubClasser> subClasser_;
};

// What an exit notice asks: 0 nothing, otherwise the User panes to re-query, in order.
struct ExitNoticeAction {
  int firstPane = -1;
  int secondPane = -1;
  bool isEmpty() const { return firstPane < 0; }
};
// Reads the text as the listener does: a 255-byte buffer, cut at the first NUL, split at "::".
ExitNoticeAction ParseExitNotice(const QByteArray& received);

}  // namespace tq::matcher

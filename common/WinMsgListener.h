#pragma once
// Size limits of a window and the copy-data messages sent to it. Every resizable window of a
// program keeps one listener for its life. The frame's subclasser holds the program's copy-data
// socket; the program's CopyDataHost answers what arrives there.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "platform/ipc/CopyData.h"

namespace tq {

class WinMsgListener;

// What the program does with a copy-data message to its frame.
class CopyDataHost {
 public:
  virtual ~CopyDataHost() = default;
  // The first 255 bytes of the message; returns the answer for the sender.
  virtual quint32 copyDataReceived(const QByteArray& received) = 0;
};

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

  // Who answers the copy-data messages (none: every message is answered 0). The caller keeps
  // ownership.
  void setCopyDataHost(CopyDataHost* host) { copyDataHost_ = host; }
  // A copy-data message: the first 255 bytes arrive; returns the answer for the sender.
  quint32 ProcessCopyData(const QByteArray& received);

 private:
  CopyDataHost* copyDataHost_ = nullptr;
  QPointer<QWidget> window_;
  QPointer<SubClasser> subClasser_;
};

}  // namespace tq

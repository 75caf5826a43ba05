#pragma once
// Messages between the programs of the system on one machine: finding a window by its caption,
// a window handle passed on a command line, and the copy-data message with its synchronous answer.
//
// A window that others find by caption listens on the local socket
// "tq-<uid>-<first 16 hex digits of SHA-1 of the caption>"; a window handle is the listening
// program's process id, whose frame listens on "tq-<uid>-hwnd-<pid>". Sockets live in a folder
// private to the user (mode 0700, owned by the user). A copy-data frame is dwData (u32, little
// endian), cbData (u32), then cbData bytes; the receiver answers with a u32 result.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;
class QTimer;

namespace tq::ipc {

// Connections a listener keeps open at once; more are closed unread.
inline constexpr int kMaxOpenConnections = 32;
// How often a listener checks that its sockets still listen.
inline constexpr int kListenCheckMs = 250;
// Bytes of a copy-data message the receiver takes in; the rest is never read into the buffer.
inline constexpr int kReceiveBufferSize = 255;
// Longest message a receiver drains before it gives up on the sender.
inline constexpr quint32 kMaxFrameBytes = 64 * 1024;
// How long a send waits for the answer, as SendMessage with a timeout.
inline constexpr int kDefaultSendTimeoutMs = 5000;

// The private socket folder: $TQ_IPC_DIR when set, else $XDG_RUNTIME_DIR/tq, else /tmp/tq-<uid>.
// Created with mode 0700 when missing. Empty when the folder is not a real folder owned by this
// user and closed to others (then nothing listens or connects).
// An existing folder of the user's own that others may enter is made private (0700); a link or a
// folder of another user is refused: the result is then empty.
QString socketDirectory();
// The folder socketDirectory uses or would use, whether or not it is usable.
QString socketDirectoryPath();

QString captionSocketName(const QString& caption);
QString handleSocketName(qint64 handle);
// Full path of a socket name inside the private folder (empty without a usable folder).
QString socketPath(const QString& name);

// This program's window handle: its process id.
qint64 currentWindowHandle();

// True when a window with exactly this caption is listening.
bool FindWindow(const QString& caption, int timeoutMs = 1000);

// Sends one copy-data message and waits for the 4-byte answer. False when nobody listens, the
// peer is not this user's, or the answer does not come within the timeout.
bool SendCopyData(const QString& socketName, quint32 dwData, const QByteArray& data, quint32* answer = nullptr,
                  int timeoutMs = kDefaultSendTimeoutMs);
bool SendCopyDataToHandle(qint64 handle, quint32 dwData, const QByteArray& data, quint32* answer = nullptr,
                          int timeoutMs = kDefaultSendTimeoutMs);
bool SendCopyDataToCaption(const QString& caption, quint32 dwData, const QByteArray& data, quint32* answer = nullptr,
                           int timeoutMs = kDefaultSendTimeoutMs);

// The receiving side of a window: listens under its handle and, when given one, under its caption.
// Each message reaches the handler on the thread of the listener's event loop with at most
// kReceiveBufferSize bytes and the declared length; the handler's result is the answer.
// Connections from other users are dropped unread.
class CopyDataListener : public QObject {
  Q_OBJECT

 public:
  using Handler = std::function<quint32(quint32 dwData, const QByteArray& data, quint32 declaredSize)>;

  explicit CopyDataListener(QObject* parent = nullptr);
  ~CopyDataListener() override;

  void setHandler(Handler handler) { handler_ = std::move(handler); }

  // Listens on "tq-<uid>-hwnd-<handle>" (the current process by default).
  bool listenOnHandle(qint64 handle = currentWindowHandle());
  // Listens on the socket of this caption, in place of an earlier caption. A caption another
  // live program already listens on is left to it (false). An empty caption only stops.
  bool setCaption(const QString& caption);
  QString caption() const { return caption_; }
  bool isListeningOnHandle() const;
  bool isListeningOnCaption() const;
  void close();

 signals:
  void messageReceived(quint32 dwData, const QByteArray& data);

 private:
  void accept(QLocalServer* server);
  struct Incoming;
  void readFrom(QLocalSocket* socket, Incoming& state);
  bool listen(std::unique_ptr<QLocalServer>& server, const QString& name);
  void listenAgain();

  std::unique_ptr<QLocalServer> handleServer_;
  std::unique_ptr<QLocalServer> captionServer_;
  QString handleName_;
  QString caption_;
  Handler handler_;
  // A server whose accept failed (no file descriptors left) closes itself: it is made again.
  QTimer* watch_ = nullptr;
  int openConnections_ = 0;
};

// "The platform reports a previous instance of this program": a lock held for the life of the
// object, named after the program, in the private socket folder.
class InstanceLock {
 public:
  explicit InstanceLock(const QString& programName);
  // One copy per install folder, whatever socket folder each copy uses: the lock is
  // <install folder>/DB/<program>.lock, or, where DB/ takes no new file, a lock in the private
  // folder named after the install folder's canonical path.
  InstanceLock(const QString& programName, const QString& installFolder);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  // True when this process now holds the lock; false when another live process does.
  bool tryLock();
  bool isLocked() const;
  void unlock();
  // The lock file in use (empty when there is nowhere to keep one).
  QString fileName() const;

 private:
  std::unique_ptr<QLockFile> lock_;
  // The private folder's lock, taken when the install folder's DB/ refuses the file.
  std::unique_ptr<QLockFile> fallback_;
};

// Makes the next accept of a listener in this process fail as it does when the process has no
// file descriptor left: the connection is dropped and that server stops listening. For tests,
// which cannot run a process out of descriptors without racing its other threads.
void failNextAcceptForTesting();

// The user id of the peer of a connected local socket; -1 when it cannot be told.
qint64 peerUid(qintptr socketDescriptor);

}  // namespace tq::ipc

/*
 * Passes short messages between programs of one user over local sockets, and keeps a second copy
 * of a program from starting. A sender derives the socket name from a caption or a process id,
 * connects, writes one frame and blocks for a four-byte answer; the listener collects the frame
 * piece by piece on its event loop and answers with its handler's result. Both ends resolve names
 * through socketPath, so they meet only when their environment leads to the same private folder,
 * and both compare user ids before message bytes are exchanged. A timer makes a listener's closed
 * sockets again. InstanceLock keeps its lock files in that folder too, or in the install folder.
 */
#include "platform/ipc/CopyData.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QTimer>
#include <QtEndian>

#include <atomic>
#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace tq::ipc {
namespace {

QString uidText() { return QString::number(static_cast<qulonglong>(::getuid())); }

// A folder that only this user can enter; anything else (a link, another owner, open modes) is refused.
bool isPrivateFolder(const QByteArray& path) {
  struct stat st {};
  // lstat describes a symbolic link itself, not its target, so a link to a good folder still fails
  // the S_ISDIR test below.
  if (::lstat(path.constData(), &st) != 0) return false;
  // 077 picks the group and other bits: mode 0700 leaves 0 and passes, mode 0750 leaves 050 and is
  // refused.
  return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

// How long a receiver waits for a slow sender to finish its frame.
constexpr int kReceiveTimeoutMs = 5000;

std::atomic<bool> failNextAccept{false};

// A failed accept leaves Qt's server closed; the seam puts a server in that same state.
class ListeningServer final : public QLocalServer {
 protected:
  void incomingConnection(quintptr socketDescriptor) override {
    // exchange reads and clears the flag in one step, so one request fails one accept even with
    // several servers in the process.
    if (failNextAccept.exchange(false)) {
      ::close(static_cast<int>(socketDescriptor));
      // After this isListening() is false, which is the state listenAgain looks for.
      close();
      return;
    }
    QLocalServer::incomingConnection(socketDescriptor);
  }
};

}  // namespace

// Progress of one connection's frame. It outlives a single readFrom call because a frame may
// arrive in several pieces.
struct CopyDataListener::Incoming {
  QByteArray header;  // the first 8 bytes
  quint32 dwData = 0;
  quint32 cbData = 0;
  // Counts stored and drained bytes alike, so it reaches cbData even when buffer stopped growing
  // earlier.
  quint32 consumed = 0;
  QByteArray buffer;  // at most kReceiveBufferSize bytes
  // Set before the handler runs; a readyRead that arrives while the handler spins an event loop
  // then finds nothing to do.
  bool answered = false;
};

void failNextAcceptForTesting() { failNextAccept = true; }

// The kernel reports the user id through SO_PEERCRED, so the peer cannot choose it. The result is
// 64 bits wide, which keeps -1 apart from every 32-bit user id.
qint64 peerUid(qintptr socketDescriptor) {
  if (socketDescriptor < 0) return -1;
  struct ucred cred {};
  socklen_t len = sizeof cred;
  if (::getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return -1;
  return static_cast<qint64>(cred.uid);
}

// Works out the path without creating or changing a folder. The runtime folder counts only when it
// passes isPrivateFolder; $TQ_IPC_DIR is taken as it stands and is checked later by
// socketDirectory.
QString socketDirectoryPath() {
  QString dir = qEnvironmentVariable("TQ_IPC_DIR");
  if (dir.isEmpty()) {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && isPrivateFolder(QFile::encodeName(runtime))) dir = runtime + "/tq";
    else dir = "/tmp/tq-" + uidText();
  }
  return dir;
}

QString socketDirectory() {
  const QString dir = socketDirectoryPath();
  const QByteArray native = QFile::encodeName(dir);
  // mkdir makes one level, so the parent must exist already. An existing entry is no failure here;
  // what it is gets checked below.
  if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) return {};
  struct stat st {};
  if (::lstat(native.constData(), &st) != 0) return {};
  // Our own folder that others may enter is made private again; a link or another user's folder
  // is never used.
  if (S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) != 0) ::chmod(native.constData(), 0700);
  // The folder is examined again after the chmod, so a chmod that failed also ends in an empty
  // result.
  return isPrivateFolder(native) ? dir : QString();
}

// Hashing gives a name of fixed length without a '/', whatever the caption holds. The match is
// exact: another letter case gives another socket.
QString captionSocketName(const QString& caption) {
  const QByteArray sha = QCryptographicHash::hash(caption.toUtf8(), QCryptographicHash::Sha1).toHex();
  return "tq-" + uidText() + "-" + QString::fromLatin1(sha.left(16));
}

QString handleSocketName(qint64 handle) { return "tq-" + uidText() + "-hwnd-" + QString::number(handle); }

// Goes through socketDirectory, so even a sender that only looks for a window may create the
// folder.
QString socketPath(const QString& name) {
  const QString dir = socketDirectory();
  return dir.isEmpty() ? QString() : dir + "/" + name;
}

qint64 currentWindowHandle() { return QCoreApplication::applicationPid(); }

namespace {

// Connects to a socket of this user's folder; the listening side must be this user too.
bool connectTo(QLocalSocket& s, const QString& name, const QDeadlineTimer& deadline) {
  const QString path = socketPath(name);
  if (path.isEmpty()) return false;
  s.connectToServer(path);
  // The wait is at least 1 ms because Qt takes -1 as "wait for ever" and the remaining time may
  // already be 0.
  if (s.state() != QLocalSocket::ConnectedState &&
      !s.waitForConnected(static_cast<int>(qMax<qint64>(1, deadline.remainingTime()))))
    return false;
  // Credentials exist only once connected, so the check comes here, before the caller can write
  // anything.
  if (peerUid(s.socketDescriptor()) != static_cast<qint64>(::getuid())) {
    s.abort();
    return false;
  }
  return true;
}

}  // namespace

// Connects and hangs up without a header, so the listener's handler is not called for such a
// probe.
bool FindWindow(const QString& caption, int timeoutMs) {
  QLocalSocket s;
  const bool found = connectTo(s, captionSocketName(caption), QDeadlineTimer(timeoutMs));
  s.abort();
  return found;
}

bool SendCopyData(const QString& socketName, quint32 dwData, const QByteArray& data, quint32* answer, int timeoutMs) {
  // One deadline covers connecting, writing and the answer: when connecting takes 1000 of 5000 ms,
  // 4000 ms are left for the rest.
  const QDeadlineTimer deadline(timeoutMs);
  QLocalSocket s;
  if (!connectTo(s, socketName, deadline)) return false;
  // For dwData 1 and the data "ab" the frame is 01 00 00 00, 02 00 00 00, 61 62.
  QByteArray frame(8, '\0');
  qToLittleEndian<quint32>(dwData, frame.data());
  qToLittleEndian<quint32>(static_cast<quint32>(data.size()), frame.data() + 4);
  frame += data;
  s.write(frame);
  while (s.bytesToWrite() > 0) {
    if (deadline.hasExpired() || !s.waitForBytesWritten(static_cast<int>(qMax<qint64>(1, deadline.remainingTime())))) {
      s.abort();
      return false;
    }
  }
  QByteArray reply;
  while (reply.size() < 4) {
    // Bytes already buffered are used first; waitForReadyRead waits for new data and could time
    // out although the answer is here.
    if (s.bytesAvailable() == 0 &&
        (deadline.hasExpired() || !s.waitForReadyRead(static_cast<int>(qMax<qint64>(1, deadline.remainingTime()))))) {
      s.abort();
      return false;
    }
    reply += s.read(4 - reply.size());
  }
  if (answer) *answer = qFromLittleEndian<quint32>(reply.constData());
  s.disconnectFromServer();
  return true;
}

bool SendCopyDataToHandle(qint64 handle, quint32 dwData, const QByteArray& data, quint32* answer, int timeoutMs) {
  return SendCopyData(handleSocketName(handle), dwData, data, answer, timeoutMs);
}

bool SendCopyDataToCaption(const QString& caption, quint32 dwData, const QByteArray& data, quint32* answer,
                           int timeoutMs) {
  return SendCopyData(captionSocketName(caption), dwData, data, answer, timeoutMs);
}

// ---------------------------------------------------------------------------------------------

CopyDataListener::CopyDataListener(QObject* parent) : QObject(parent) {}

CopyDataListener::~CopyDataListener() { close(); }

// Fills server only on success. Callers reset their old server first, since its socket would
// otherwise hold the path.
bool CopyDataListener::listen(std::unique_ptr<QLocalServer>& server, const QString& name) {
  const QString path = socketPath(name);
  if (path.isEmpty()) return false;
  std::unique_ptr<QLocalServer> s = std::make_unique<ListeningServer>();
  // No socket options: with them Qt renames its socket over an existing one, which would take
  // a live window's name. The folder itself keeps others out.
  if (!s->listen(path)) {
    // A socket file left by a program that ended is removed; a live listener keeps its name.
    QLocalSocket probe;
    probe.connectToServer(path);
    // A connection that succeeds proves a live owner; when none comes within 200 ms the file is
    // treated as a leftover.
    if (probe.waitForConnected(200)) {
      probe.abort();
      return false;
    }
    QLocalServer::removeServer(path);
    if (!s->listen(path)) return false;
  }
  // The lambda keeps a plain pointer; the connection ends with the server, so it is not called for
  // a deleted one.
  QLocalServer* raw = s.get();
  connect(raw, &QLocalServer::newConnection, this, [this, raw] { accept(raw); });
  server = std::move(s);
  if (!watch_) {
    watch_ = new QTimer(this);
    watch_->setInterval(kListenCheckMs);
    connect(watch_, &QTimer::timeout, this, &CopyDataListener::listenAgain);
  }
  watch_->start();
  return true;
}

void CopyDataListener::listenAgain() {
  if (handleServer_ && !handleServer_->isListening() && !handleName_.isEmpty()) {
    handleServer_.reset();
    listen(handleServer_, handleName_);
  }
  if (captionServer_ && !captionServer_->isListening() && !caption_.isEmpty()) {
    captionServer_.reset();
    listen(captionServer_, captionSocketName(caption_));
  }
  // A server that could not be made yet is tried again at the next check.
  if (!handleServer_ && !handleName_.isEmpty()) listen(handleServer_, handleName_);
}

bool CopyDataListener::listenOnHandle(qint64 handle) {
  handleServer_.reset();
  handleName_ = handleSocketName(handle);
  return listen(handleServer_, handleName_);
}

bool CopyDataListener::setCaption(const QString& caption) {
  // Setting the same caption again keeps the socket, so there is no moment in which others cannot
  // find the window.
  if (captionServer_ && caption == caption_) return true;
  captionServer_.reset();
  caption_ = caption;
  if (caption.isEmpty()) return true;
  return listen(captionServer_, captionSocketName(caption));
}

bool CopyDataListener::isListeningOnHandle() const { return handleServer_ && handleServer_->isListening(); }
bool CopyDataListener::isListeningOnCaption() const { return captionServer_ && captionServer_->isListening(); }

void CopyDataListener::close() {
  // The timer stops and the names are cleared, so no later check brings the sockets back.
  if (watch_) watch_->stop();
  handleName_.clear();
  handleServer_.reset();
  captionServer_.reset();
  caption_.clear();
}

void CopyDataListener::accept(QLocalServer* server) {
  while (QLocalSocket* socket = server->nextPendingConnection()) {
    // Only programs of the same user may talk to a window.
    if (peerUid(socket->socketDescriptor()) != static_cast<qint64>(::getuid())) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    if (openConnections_ >= kMaxOpenConnections) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    ++openConnections_;
    // Counting down on destruction covers a normal end, an abort and the timeout in one place. The
    // refused sockets above were never counted and are not connected here.
    connect(socket, &QObject::destroyed, this, [this] { --openConnections_; });
    // A pending socket belongs to its server; taking it over lets a frame finish although
    // setCaption drops that server.
    socket->setParent(this);
    auto state = std::make_shared<Incoming>();
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, state] { readFrom(socket, *state); });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    QPointer<QLocalSocket> guard(socket);
    // The limit runs from the accept and is not extended by progress. guard is null when the
    // socket has gone before.
    QTimer::singleShot(kReceiveTimeoutMs, this, [guard] {
      if (guard) {
        guard->abort();
        guard->deleteLater();
      }
    });
    // Data that came before readyRead was connected may bring no further signal, so it is read
    // now.
    if (socket->bytesAvailable() > 0) readFrom(socket, *state);
  }
}

void CopyDataListener::readFrom(QLocalSocket* socket, Incoming& in) {
  Incoming* state = &in;
  if (state->answered) return;
  while (state->header.size() < 8) {
    if (socket->bytesAvailable() == 0) return;
    state->header += socket->read(8 - state->header.size());
    if (state->header.size() == 8) {
      state->dwData = qFromLittleEndian<quint32>(state->header.constData());
      state->cbData = qFromLittleEndian<quint32>(state->header.constData() + 4);
      // The declared length decides before a payload byte is read: 65536 is drained, 65537 drops
      // the connection.
      if (state->cbData > kMaxFrameBytes) {
        socket->abort();
        socket->deleteLater();
        return;
      }
    }
  }
  // The receive buffer takes the first kReceiveBufferSize bytes; anything beyond is drained unread.
  char scratch[1024];
  while (state->consumed < state->cbData && socket->bytesAvailable() > 0) {
    // Bytes past the declared end stay unread. With cbData 300, 255 bytes go to buffer and 45
    // through scratch.
    const qint64 want = qMin<qint64>(state->cbData - state->consumed, socket->bytesAvailable());
    if (state->buffer.size() < kReceiveBufferSize) {
      const qint64 room = qMin<qint64>(want, kReceiveBufferSize - state->buffer.size());
      const QByteArray part = socket->read(room);
      state->buffer += part;
      state->consumed += static_cast<quint32>(part.size());
    } else {
      const qint64 n = socket->read(scratch, qMin<qint64>(want, sizeof scratch));
      if (n <= 0) break;
      state->consumed += static_cast<quint32>(n);
    }
  }
  // More bytes are awaited from the next readyRead. A frame with cbData 0 passes at once and
  // reaches the handler with empty data.
  if (state->consumed < state->cbData) return;
  state->answered = true;
  // The handler or a slot may run an event loop in which the timeout deletes the socket; guard
  // then turns null and no answer is written.
  QPointer<QLocalSocket> guard(socket);
  quint32 result = 0;
  const QByteArray data = state->buffer;
  // Without a handler the answer is 0. The signal comes afterwards, so its receivers cannot change
  // the answer.
  if (handler_) result = handler_(state->dwData, data, state->cbData);
  emit messageReceived(state->dwData, data);
  if (!guard) return;
  char reply[4];
  qToLittleEndian<quint32>(result, reply);
  guard->write(reply, 4);
  guard->flush();
  guard->disconnectFromServer();
}

// ---------------------------------------------------------------------------------------------

InstanceLock::InstanceLock(const QString& programName) {
  const QString dir = socketDirectory();
  if (dir.isEmpty()) return;
  lock_ = std::make_unique<QLockFile>(dir + "/tq-" + uidText() + "-" + programName + ".instance");
  // With 0 a held lock does not expire by age, however long the program runs; QLockFile can still
  // take over the file of a process that has ended.
  lock_->setStaleLockTime(0);
}

InstanceLock::InstanceLock(const QString& programName, const QString& installFolder) {
  const QFileInfo folder(installFolder);
  // The canonical path resolves links, so two routes to one install folder give the same lock. It
  // is empty for a folder that does not exist, hence the cleaned absolute path.
  QString canonical = folder.canonicalFilePath();
  if (canonical.isEmpty()) canonical = QDir::cleanPath(folder.absoluteFilePath());
  const QString db = canonical + "/DB";
  if (QFileInfo(db).isDir() && QFileInfo(db).isWritable()) {
    lock_ = std::make_unique<QLockFile>(db + "/" + programName + ".lock");
    lock_->setStaleLockTime(0);
  }
  const QString dir = socketDirectory();
  if (dir.isEmpty()) return;
  const QByteArray sha = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha1).toHex();
  fallback_ = std::make_unique<QLockFile>(dir + "/tq-" + uidText() + "-" + programName + "-" +
                                          QString::fromLatin1(sha.left(16)) + ".instance");
  fallback_->setStaleLockTime(0);
  // Without a usable DB/ the private lock becomes the main one and fallback_ is null, so tryLock
  // has no second file to turn to.
  if (!lock_) lock_ = std::move(fallback_);
}

InstanceLock::~InstanceLock() { unlock(); }

bool InstanceLock::tryLock() {
  // Without a private folder another copy could hide anywhere: never pass.
  if (!lock_) return false;
  if (lock_->isLocked()) return true;
  if (lock_->tryLock(0)) return true;
  // A DB/ folder that is there but refuses the file (read-only): the private folder's lock.
  if (lock_->error() != QLockFile::LockFailedError && fallback_) {
    lock_ = std::move(fallback_);
    return lock_->tryLock(0);
  }
  return false;
}

bool InstanceLock::isLocked() const { return lock_ && lock_->isLocked(); }

void InstanceLock::unlock() {
  if (lock_ && lock_->isLocked()) lock_->unlock();
}

QString InstanceLock::fileName() const { return lock_ ? lock_->fileName() : QString(); }

}  // namespace tq::ipc

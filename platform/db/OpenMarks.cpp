#include "platform/db/OpenMarks.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cerrno>
#include <mutex>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tq::db {
namespace {

struct Mark {
  int fd = -1;
  int count = 0;
};

// Marked and unmarked from any thread that opens a connection.
std::mutex g_marksLock;
QHash<QString, Mark>& marks() {
  static QHash<QString, Mark> m;
  return m;
}

// The same private folder the programs' sockets use, with a subfolder for the markers.
QString markerFolder() {
  QString dir = qEnvironmentVariable("TQ_IPC_DIR");
  if (dir.isEmpty()) {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    dir = !runtime.isEmpty() ? runtime + "/tq" : "/tmp/tq-" + QString::number(::getuid());
  }
  for (const QString& d : {dir, dir + "/open"}) {
    const QByteArray n = QFile::encodeName(d);
    if (::mkdir(n.constData(), 0700) != 0 && errno != EEXIST) return {};
    struct stat st {};
    if (::lstat(n.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() || (st.st_mode & 077))
      return {};
  }
  return dir + "/open";
}

QString canonical(const QString& path) {
  const QFileInfo fi(path);
  const QString c = fi.canonicalFilePath();
  return c.isEmpty() ? fi.absoluteFilePath() : c;
}

int openMarker(const QString& canonicalPath) {
  const QString folder = markerFolder();
  if (folder.isEmpty()) return -1;
  const QByteArray name = QCryptographicHash::hash(canonicalPath.toUtf8(), QCryptographicHash::Sha1).toHex();
  const QByteArray p = QFile::encodeName(folder + "/" + QString::fromLatin1(name));
  return ::open(p.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}

}  // namespace

void markOpen(const QString& canonicalPath) {
  const std::lock_guard<std::mutex> lock(g_marksLock);
  Mark& m = marks()[canonicalPath];
  if (m.count++ > 0) return;
  m.fd = openMarker(canonicalPath);
  // Never waits: a compaction under way holds the marker only for the time it rewrites the file.
  if (m.fd >= 0) ::flock(m.fd, LOCK_SH | LOCK_NB);
}

void unmarkOpen(const QString& canonicalPath) {
  const std::lock_guard<std::mutex> lock(g_marksLock);
  auto it = marks().find(canonicalPath);
  if (it == marks().end()) return;
  if (--it->count > 0) return;
  if (it->fd >= 0) ::close(it->fd);  // closing the marker releases its lock
  marks().erase(it);
}

ExclusiveUse::ExclusiveUse(const QString& path) {
  const QString c = canonical(path);
  {
    const std::lock_guard<std::mutex> lock(g_marksLock);
    if (marks().contains(c)) return;  // open in this process
  }
  fd_ = openMarker(c);
  if (fd_ < 0) return;
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

ExclusiveUse::~ExclusiveUse() {
  if (fd_ >= 0) ::close(fd_);
}

bool isOpenByAnotherProgram(const QString& path) {
  // This process's own use is told by openConnectionCount; here only the others count.
  const QString c = canonical(path);
  {
    const std::lock_guard<std::mutex> lock(g_marksLock);
    if (marks().contains(c)) return false;
  }
  ExclusiveUse probe(path);
  return !probe.acquired();
}

}  // namespace tq::db

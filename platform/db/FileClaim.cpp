#include "platform/db/FileClaim.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tq::db {

FileClaim::FileClaim(const QString& path) : path_(path) {}

FileClaim::~FileClaim() {
  if (fd_ >= 0) ::close(fd_);
}

FileClaim::Result FileClaim::tryClaim() {
  if (claimed_) return Result::Claimed;
  if (fd_ < 0) {
    // Read-only and without waiting: a file the user may not write is still claimed, and a pipe
    // put in the file's place never holds the caller.
    fd_ = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0) return Result::NotClaimable;
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(fd_);
      fd_ = -1;
      return Result::NotClaimable;
    }
  }
  // flock, not fcntl: its locks belong to this descriptor, apart from the engine's byte locks,
  // and two claims conflict even inside one process.
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    claimed_ = true;
    return Result::Claimed;
  }
  // The descriptor is closed with the object, when its owner says (see the header).
  return errno == EWOULDBLOCK ? Result::HeldElsewhere : Result::NotClaimable;
}

}  // namespace tq::db

#pragma once
// Which database files the programs of the system hold open, so that the compactor never
// rewrites a file another program still uses. Every process marks the files it has open with a
// shared lock on a small marker file in the user's private folder; the compactor takes the
// marker exclusively, which fails while any other program holds it.
#include <QString>

namespace tq::db {

// Counted per file: the first mark takes the shared lock, the last unmark releases it.
void markOpen(const QString& canonicalPath);
void unmarkOpen(const QString& canonicalPath);

// Exclusive use of a file for the life of the object (the compactor's).
class ExclusiveUse {
 public:
  explicit ExclusiveUse(const QString& path);
  ~ExclusiveUse();
  // False while another process of the system (or another open connection) has the file open.
  bool acquired() const { return fd_ >= 0; }
  ExclusiveUse(const ExclusiveUse&) = delete;
  ExclusiveUse& operator=(const ExclusiveUse&) = delete;

 private:
  int fd_ = -1;
};

// True when another process of the system has the file open (false while this process holds
// it open: openConnectionCount tells that).
bool isOpenByAnotherProgram(const QString& path);

}  // namespace tq::db

#pragma once
// An editor's claim on the file it edits.
#include <QString>

namespace tq::db {

// A claim on a file for the life of the object that no other claim on the same file can take,
// whichever program, install folder or socket folder it comes from. It is none of the engine's
// locks: connections read and write the file as before, in this program and in others.
//
// Closing any descriptor of a file lets go of the engine's locks on it in the whole process, so
// the descriptor kept here (claimed or not) must outlive every connection of this process to the
// file: destroy the object only after they are closed, or before any is opened.
class FileClaim {
 public:
  explicit FileClaim(const QString& path);
  ~FileClaim();
  FileClaim(const FileClaim&) = delete;
  FileClaim& operator=(const FileClaim&) = delete;

  enum class Result {
    Claimed,        // this object holds the file
    HeldElsewhere,  // another claim holds it
    NotClaimable,   // no regular file that can be opened there, or no claims where it lies
  };
  Result tryClaim();
  bool isClaimed() const { return claimed_; }

 private:
  QString path_;
  int fd_ = -1;
  bool claimed_ = false;
};

}  // namespace tq::db

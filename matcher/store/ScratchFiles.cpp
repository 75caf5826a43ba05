/*
 * Deletes leftover files by name from a folder, in most cases BackupFolder. Wildcard patterns and
 * the stricter rowset name rule both end in one helper, which lists the files of that folder
 * alone, without its subfolders, and counts the removals that succeeded.
 */
#include "matcher/store/ScratchFiles.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "matcher/store/InstallPaths.h"

namespace tq::store {

namespace {

// Deletes the files of the folder whose names `matches` takes, read-only files included.
template <class Matches>
int deleteFilesWhere(const QString& folder, Matches matches) {
  // n lives outside the try block, so an exception ends the run but still returns the count
  // reached so far.
  int n = 0;
  try {
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
      if (!matches(name)) continue;
      const QString path = dir.filePath(name);
      QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
      if (QFile::remove(path)) ++n;
    }
  } catch (...) {
  }
  return n;
}

}  // namespace

int DeleteFilesMatching(const QString& folder, const QString& pattern) {
  const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern),
                              QRegularExpression::CaseInsensitiveOption);
  return deleteFilesWhere(folder, [&re](const QString& name) { return re.match(name).hasMatch(); });
}

bool IsRowsetFileName(const QString& name) {
  // The anchors take the whole name: "data 0.xob" and "data H123.xob" pass, "data 007.xob" and
  // "data 123456.xob" do not.
  static const QRegularExpression rowset(QStringLiteral("\\Adata [HFN]?(0|[1-9][0-9]{0,4})\\.xob\\z"));
  return rowset.match(name).hasMatch();
}

int DeleteLeftoverRowsetFiles() { return deleteFilesWhere(paths().BackupFolder, IsRowsetFileName); }

int DeleteScratchFiles(const QStringList& patterns) {
  int n = 0;
  for (const QString& p : patterns) n += DeleteFilesMatching(paths().BackupFolder, p);
  return n;
}

QStringList StartupScratchPatterns() {
  return {kBackupPrefix + "*.\u00dfak", kBackupPrefix + "*.xob", kBackupPrefix + "*.xml", kBackupPrefix + "*.ldb",
          kBackupPrefix + "*-journal"};
}

QStringList ExitScratchPatterns() {
  // Narrower than at start-up: only .ßak names with " C-", " I-", " M-" or " D-" go, and lock
  // files and journals stay.
  return {kBackupPrefix + "*.xob",        kBackupPrefix + "*.xml",        kBackupPrefix + "* C-*.\u00dfak",
          kBackupPrefix + "* I-*.\u00dfak", kBackupPrefix + "* M-*.\u00dfak", kBackupPrefix + "* D-*.\u00dfak"};
}

}  // namespace tq::store

#include "matcher/store/ScratchFiles.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "matcher/store/InstallPaths.h"

namespace tq::store {

int DeleteFilesMatching(const QString& folder, const QString& pattern) {
  int n = 0;
  try {
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern),
                                QRegularExpression::CaseInsensitiveOption);
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
      if (!re.match(name).hasMatch()) continue;
      const QString path = dir.filePath(name);
      QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
      if (QFile::remove(path)) ++n;
    }
  } catch (...) {
  }
  return n;
}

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
  return {kBackupPrefix + "*.xob",        kBackupPrefix + "*.xml",        kBackupPrefix + "* C-*.\u00dfak",
          kBackupPrefix + "* I-*.\u00dfak", kBackupPrefix + "* M-*.\u00dfak", kBackupPrefix + "* D-*.\u00dfak"};
}

}  // namespace tq::store

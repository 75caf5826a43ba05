#pragma once
// The benchmarks run the matcher on a copy of the install folder, so the shipped files stay as
// they are whatever a run writes.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>

#include <cstdio>

namespace tq::bench {

// Copies every file of the install folder below target except the programs; false, after saying
// so, when the shipped databases are not there.
inline bool CopyInstallFolder(const QString& source, const QString& target) {
  QDirIterator it(source, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    it.next();
    const QString to = target + "/" + QDir(source).relativeFilePath(it.filePath());
    if (it.fileInfo().isDir()) QDir().mkpath(to);
    else if (!it.fileInfo().isExecutable()) QFile::copy(it.filePath(), to);
  }
  if (QFile::exists(target + "/DB/TQ_sys_instances.zyn")) return true;
  std::fprintf(stderr, "missing shipped databases in %s (build the data first)\n", qPrintable(source));
  return false;
}

}  // namespace tq::bench

/*
 * Makes the folders that reports are written to and returns their paths, or an empty string on
 * failure.
 */
#include "common/reports/ReportFolders.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace tq::reports {

QString outputFolder(const QString& sub) {
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  // An empty base would turn the path into one relative to the working directory.
  if (base.isEmpty()) return {};
  const QString path = QDir(base).filePath(QStringLiteral("Tessor/") + sub);
  if (!QDir().mkpath(path)) return {};
  return QDir::cleanPath(path);
}

QString privateTempFolder() {
  // QTemporaryDir creates its folder with owner-only rights.
  static QTemporaryDir dir(QDir(QDir::tempPath()).filePath(QStringLiteral("tessor-XXXXXX")));
  return dir.isValid() ? dir.path() : QString();
}

}  // namespace tq::reports

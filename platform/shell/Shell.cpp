#include "platform/shell/Shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace tq::desktop {
namespace {
Starter& starter() {
  static Starter s;
  return s;
}
}  // namespace

void setStarter(Starter s) { starter() = std::move(s); }

bool openUrl(const QString& address) {
  if (starter()) return starter()({"<open>", {address}, {}});
  return QDesktopServices::openUrl(QUrl(address));
}

bool openFile(const QString& path) {
  const QFileInfo fi(path);
  if (fi.isFile() && fi.isExecutable()) return startProgram(path, {});
  if (starter()) return starter()({"<open>", {path}, {}});
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder) {
  const QString folder = workingFolder.isEmpty() ? QDir::currentPath() : workingFolder;
  if (starter()) return starter()({program, arguments, folder});
  return QProcess::startDetached(program, arguments, folder);
}

}  // namespace tq::desktop

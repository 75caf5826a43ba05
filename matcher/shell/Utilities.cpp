#include "matcher/shell/Utilities.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

#include "matcher/store/InstallPaths.h"
#include "platform/shell/Shell.h"

namespace tq::matcher {
void WaitOneSecond() {
  // A monotonic clock: passing midnight does not end or stretch the wait.
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 1000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(5);
  }
}

void ShellOpenUrl(const QString& address) { tq::desktop::openUrl(address); }

void ShellOpenFile(const QString& path) { tq::desktop::openFile(path); }

void OpenHelpTopic(int contextId) {
  const QString help = store::paths().AppFolder + "Help/";
  const QString page = help + "TQ_" + QString::number(contextId) + ".htm";
  tq::desktop::openFile(QFileInfo::exists(page) ? page : help + "TQ.chm");
}

}  // namespace tq::matcher

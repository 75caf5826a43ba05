#include "matcher/shell/Utilities.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include "common/HelpTopics.h"
#include "common/reports/OpenOutput.h"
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

void ShellOpenUrl(const QString& address) { reports::OpenWebAddress(address); }

void ShellOpenFile(const QString& path) {
  tq::desktop::OpenOrTell(path, {QStringLiteral("tutorial"), QStringLiteral("Help"), ui::Icon::Exclamation, {}});
}

void OpenHelpTopic(int contextId) { tq::OpenHelpTopic(store::paths().AppFolder + "Help/", contextId); }

}  // namespace tq::matcher

/*
 * Thin wrappers that hand the matcher's own folder and message texts to the shared web, file and
 * help routines, plus a timed wait.
 */
#include "matcher/shell/Utilities.h"

#include <QElapsedTimer>

#include "common/HelpTopics.h"
#include "common/reports/OpenOutput.h"
#include "matcher/store/InstallPaths.h"
#include "platform/shell/Shell.h"
#include "platform/ui/BackgroundTask.h"

namespace tq::matcher {
void WaitOneSecond() {
  // A monotonic clock: passing midnight does not end or stretch the wait.
  QElapsedTimer t;
  t.start();
  // Events run inside the wait, so other slots of the program may run before this returns.
  ui::TurnEventsUntil([&t] { return t.elapsed() >= 1000; });
}

void ShellOpenUrl(const QString& address) { reports::OpenWebAddress(address); }

void ShellOpenFile(const QString& path) {
  tq::desktop::OpenOrTell(path, {QStringLiteral("tutorial"), QStringLiteral("Help"), ui::Icon::Exclamation, {}});
}

void OpenHelpTopic(int contextId) { tq::OpenHelpTopic(store::paths().AppFolder + "Help/", contextId); }

}  // namespace tq::matcher

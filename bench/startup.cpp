// Start-up of the matcher up to the shown main window, without the splash's fixed one-second
// wait, on the shipped databases of the install folder (copied aside, so the run leaves them
// as they are). Prints the time of each start and the best and median of them.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "InstallCopy.h"
#include "matcher/shell/ShellState.h"
#include "matcher/shell/Lifecycle.h"
#include "matcher/shell/MdiFrame.h"
#include "matcher/shell/Utilities.h"
#include "matcher/store/MatcherState.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Dialogs.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
  const QString source = QStringLiteral(TQ_APP_DIR) + "/DB/";
  QTemporaryDir appDir, ipcDir;
  qputenv("TQ_IPC_DIR", QFile::encodeName(ipcDir.path()));
  QDir().mkpath(appDir.path() + "/DB/BU");
  QDir().mkpath(appDir.path() + "/Icons");
  for (const char* f : {"TQ_sys_models.zyn", "TQ_sys_instances.zyn", "TQ_sys.zyn", "TQ_ont.zyn", "TQ_compact.zyn"}) {
    if (!QFile::copy(source + f, appDir.path() + "/DB/" + f)) {
      std::fprintf(stderr, "missing shipped database %s%s (build the data first)\n", qPrintable(source), f);
      return 1;
    }
  }
  tq::ui::ScriptedDialogs dialogs;  // no box may wait for a user here
  tq::desktop::setStarter([](const tq::desktop::StartRequest&) { return false; });

  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    tq::matcher::Program().reset();
    tq::matcher::Shell().appFolder = appDir.path();
    tq::matcher::Shell().splashWait = false;
    QElapsedTimer t;
    t.start();
    const bool ok = tq::matcher::StartProgram();
    QCoreApplication::processEvents();
    const double elapsed = t.nsecsElapsed() / 1e6;
    if (!ok) {
      std::fprintf(stderr, "start-up failed: %s\n", qPrintable(dialogs.messageTexts().join(" | ")));
      return 1;
    }
    ms.push_back(elapsed);
    std::printf("start %d: %.1f ms\n", i + 1, elapsed);
    tq::bench::ExitMatcher();
  }
  tq::matcher::Program().reset();
  std::sort(ms.begin(), ms.end());
  std::printf("start-up to the shown main window (without the splash's second): best %.1f ms, median %.1f ms over %d runs\n",
              ms.front(), ms[ms.size() / 2], runs);
  return 0;
}

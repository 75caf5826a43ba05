// Knowledge bases of many objects: for each size N, the time per object of writing a knowledge
// base of N synthetic descriptions, of a matching run over all of them (the matcher started on a
// copy of the install folder, the base opened in the right User pane, every description ticked),
// of the exit that follows (the shutdown with its compaction), of exporting all of them to a new
// knowledge base and of importing that file into an empty one, and of the checks made before a
// file is opened (the matcher's Open, which reads the catalog and the list of objects, and an
// editor's, which reads every page as well); then, for each step, the ratio of the cost per object
// at the largest size to that at the smallest. Each figure is printed with the load average.
//
//   bench_large_kb [--steps write,run,exit,export,import,check] [N ...]   (default: 1000 10000)
//
// Steps left out are not measured (a run and an exit need the written base).
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include "bench/InstallCopy.h"
#include "bench/Measures.h"
#include "bench/SyntheticKnowledgeBase.h"
#include "kb/ConnectionString.h"
#include "kb/Identify.h"
#include "kb/KnowledgeBase.h"
#include "matcher/interchange/CopyObjects.h"
#include "matcher/interchange/InterchangeCommands.h"
#include "matcher/matching/MatchObjectList.h"
#include "matcher/panes/PaneControls.h"
#include "matcher/shell/Lifecycle.h"
#include "matcher/shell/MatcherMain.h"
#include "matcher/shell/MdiFrame.h"
#include "matcher/shell/PaneChecks.h"
#include "matcher/shell/PutInFocus.h"
#include "matcher/shell/ShellState.h"
#include "matcher/shell/UserDatabases.h"
#include "matcher/store/MatcherState.h"
#include "matcher/store/PaneBinding.h"
#include "matcher/store/PaneSlots.h"
#include "platform/db/Database.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/Dialogs.h"

using namespace tq;
using bench::cpuMs;
using bench::loadAverage;

namespace {

void flush() {
  for (int k = 0; k < 4; ++k) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
}

// The matcher started, the base opened in the right User pane and run against Porphyry Cu; the
// milliseconds of the run, or a negative number after saying why there is none.
double runOver(const QString& appFolder, const QString& kbPath, ui::ScriptedDialogs& dialogs, int n, double* cpu) {
  matcher::Program().reset();
  matcher::MatcherMain* main = bench::StartMatcherOn(appFolder, dialogs);
  if (!main) return -1;
  treegrid::TreeGrid* models = panes::PaneTree(store::LeftMdlSys);
  models->setFocusedNode(models->findNode(2));
  matcher::Shell().NodeTextClicked = true;
  matcher::PutInFocus(store::LeftMdlSys);
  QLineEdit pathBox;
  dialogs.queueFile(kbPath);
  matcher::OpenUserDatabase(store::RightInsUser, &pathBox);
  treegrid::TreeGrid* tree = panes::PaneTree(store::RightInsUser);
  if (!store::PaneSlots(store::RightInsUser).DBOpen || !tree || tree->rootCount() == 0) {
    std::fprintf(stderr, "the knowledge base did not open: %s\n", qPrintable(dialogs.messageTexts().join(" | ")));
    return -1;
  }
  store::PaneSlots(store::RightInsUser).CheckedCount += matcher::ToggleNodeCheck(tree->root(0));
  dialogs.clear();
  QElapsedTimer t;
  const double cpuBefore = cpuMs();
  t.start();
  main->toolbarButtons().at(3)->trigger();
  const double ms = t.nsecsElapsed() / 1e6;
  *cpu = cpuMs() - cpuBefore;
  if (!dialogs.messages().isEmpty())
    std::fprintf(stderr, "the run showed: %s\n", qPrintable(dialogs.messageTexts().join(" | ")));
  if (matching::GetMatchObjectCount() != n)
    std::fprintf(stderr, "the run ranked %d of %d descriptions\n", matching::GetMatchObjectCount(), n);
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QList<int> sizes;
  QStringList steps = {"write", "run", "exit", "export", "import", "check"};
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--steps") == 0 && i + 1 < argc) steps = QString::fromLocal8Bit(argv[++i]).split(',');
    else sizes << std::max(1, atoi(argv[i]));
  }
  if (sizes.isEmpty()) sizes = {1000, 10000};
  std::sort(sizes.begin(), sizes.end());

  QTemporaryDir appDir, ipcDir, work;
  qputenv("TQ_IPC_DIR", QFile::encodeName(ipcDir.path()));
  if (!bench::CopyInstallFolder(QStringLiteral(TQ_APP_DIR), appDir.path())) return 1;
  const QString app_ = appDir.path() + "/";
  ui::ScriptedDialogs dialogs;

  std::map<QString, std::map<int, double>> perObject, cpuPerObject;  // step -> N -> ms per object
  double cpuStart = 0;
  auto report = [&](const QString& step, int n, double ms) {
    const double cpu = cpuMs() - cpuStart;
    perObject[step][n] = ms / n;
    cpuPerObject[step][n] = cpu / n;
    std::printf("N = %5d  %-7s %10.1f ms  %8.3f ms per object (processor %8.3f ms)  (load average %s)\n", n,
                qPrintable(step), ms, ms / n, cpu / n, qPrintable(loadAverage()));
    std::fflush(stdout);
  };
  auto startClock = [&](QElapsedTimer& t) {
    cpuStart = cpuMs();
    t.start();
  };

  for (int n : sizes) {
    const QString kbPath = app_ + "DB/Large " + QString::number(n) + ".zyn";
    QElapsedTimer t;
    if (steps.contains("write") || steps.contains("run") || steps.contains("export") || steps.contains("check")) {
      startClock(t);
      bench::MakeSyntheticKnowledgeBase(kbPath, app_ + "DB/TQ_sys_instances.zyn", app_ + "DB/TQ_ont.zyn", n);
      if (steps.contains("write")) report("write", n, t.nsecsElapsed() / 1e6);
    }
    if (steps.contains("run")) {
      double runCpu = 0;
      const double ms = runOver(appDir.path(), kbPath, dialogs, n, &runCpu);
      if (ms < 0) return 1;
      cpuStart = cpuMs() - runCpu;
      report("run", n, ms);
      // The exit after the run: the editors told to close, the working tables emptied, the
      // windows unloaded and the files used compacted.
      startClock(t);
      matcher::MdiFrame::instance()->MenuFile_Exit_Click();
      flush();
      if (steps.contains("exit")) report("exit", n, t.nsecsElapsed() / 1e6);
      matcher::Program().reset();
    }
    if (steps.contains("check")) {
      // The file was just written: its pages come from the system's cache, as for a file in use.
      startClock(t);
      const bool opened = kb::CheckKnowledgeBase(kbPath, {kb::kUserInstances}, "tbl_UserInstances").ok();
      report("open", n, t.nsecsElapsed() / 1e6);
      startClock(t);
      const bool edited = kb::CheckKnowledgeBaseForEditing(kbPath, {kb::kUserInstances}, "tbl_UserInstances").ok();
      report("edit", n, t.nsecsElapsed() / 1e6);
      if (!opened || !edited) std::fprintf(stderr, "the written knowledge base did not pass its checks\n");
    }
    const QString exported = work.filePath("export " + QString::number(n) + ".zyn");
    if (steps.contains("export") || steps.contains("import")) {
      if (!QFile::exists(kbPath))
        bench::MakeSyntheticKnowledgeBase(kbPath, app_ + "DB/TQ_sys_instances.zyn", app_ + "DB/TQ_ont.zyn", n);
      const QList<qint64> ids = bench::ObjectIds(kbPath);
      startClock(t);
      interchange::ExportObjectsToKBFile(kb::kUserInstances, kbPath, "tbl_UserInstances", ids, exported);
      if (steps.contains("export")) report("export", n, t.nsecsElapsed() / 1e6);
    }
    if (steps.contains("import")) {
      // The import dialog's road for a file of the current layout: its objects copied into the
      // user knowledge base open in a pane (here a new, empty one).
      const QString target = work.filePath("import " + QString::number(n) + ".zyn");
      kb::CreateKnowledgeBase(target, "tbl_UserInstances", kb::kUserInstances);
      const QList<qint64> ids = bench::ObjectIds(exported);
      startClock(t);
      interchange::CopySelectedObjects(kb::kCurrentVersionID, kb::kUserInstances, ids, "tbl_UserInstances", exported,
                                       "tbl_UserInstances", target);
      report("import", n, t.nsecsElapsed() / 1e6);
      QFile::remove(target);
    }
    QFile::remove(exported);
    QFile::remove(kbPath);
  }
  if (sizes.size() > 1) {
    const int small = sizes.front(), large = sizes.back();
    for (auto* figures : {&perObject, &cpuPerObject}) {
      std::printf("%s per object at N = %d against N = %d:", figures == &perObject ? "time" : "processor time", large,
                  small);
      for (const QString& step : steps) {
        const auto it = figures->find(step);
        if (it == figures->end() || !it->second.count(small) || !it->second.count(large)) continue;
        std::printf("  %s %.2fx", qPrintable(step), it->second[large] / it->second[small]);
      }
      std::printf("  (load average %s)\n", qPrintable(loadAverage()));
    }
  }
  matcher::Program().reset();
  return 0;
}

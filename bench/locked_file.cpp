// How long the matcher's Open and the instance editor's start take to refuse a user knowledge base
// that another program keeps locked (this program, started again with --hold, holds it), from the
// choice of the file to the "File In Use" box. Prints each refusal and the best and median of
// them; not a test.
//   bench_locked_file [runs]
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "InstallCopy.h"
#include "editor/shell/EditorState.h"
#include "editor/shell/FormMain.h"
#include "editor/shell/StartUp.h"
#include "kb/KnowledgeBase.h"
#include "matcher/shell/UserDatabases.h"
#include "matcher/store/MatcherState.h"
#include "matcher/store/PaneSlots.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"

namespace {

// The other program: holds the file locked against readers until its input ends.
int hold(const QString& path) {
  tq::db::Connection c(path);
  c.executeNative("BEGIN EXCLUSIVE");
  std::printf("ready\n");
  std::fflush(stdout);
  while (std::fgetc(stdin) != EOF) {
  }
  return 0;
}

// Times each refusal; false, after saying so, when one is not the "File In Use" box.
bool measure(const char* what, int runs, const tq::ui::ScriptedDialogs& dialogs, const std::function<void()>& refuse) {
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    const qsizetype before = dialogs.messages().size();
    QElapsedTimer t;
    t.start();
    refuse();
    const double elapsed = t.nsecsElapsed() / 1e6;
    if (dialogs.messages().size() != before + 1 || dialogs.messages().last().title != "File In Use") {
      std::fprintf(stderr, "%s: not refused as in use: %s\n", what, qPrintable(dialogs.messageTexts().join(" | ")));
      return false;
    }
    ms.push_back(elapsed);
    std::printf("%s %d: %.1f ms\n", what, i + 1, elapsed);
  }
  std::sort(ms.begin(), ms.end());
  std::printf("%s, a file another program keeps locked: best %.1f ms, median %.1f ms over %d runs\n", what, ms.front(),
              ms[ms.size() / 2], runs);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && QByteArray(argv[1]) == "--hold") {
    QCoreApplication app(argc, argv);
    return hold(QString::fromLocal8Bit(argv[2]));
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
  QTemporaryDir appDir, home;
  qputenv("TQ_IPC_DIR", QFile::encodeName(home.filePath("ipc")));
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath("config")));
  qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath("data")));
  if (!tq::bench::CopyInstallFolder(QStringLiteral(TQ_APP_DIR), appDir.path())) return 1;
  const QString kb = home.filePath("Locked Instances.zyn");
  tq::kb::CreateKnowledgeBase(kb, "tbl_UserInstances", tq::kb::kUserInstances);

  QProcess holder;
  holder.start(QCoreApplication::applicationFilePath(), {"--hold", kb});
  if (!holder.waitForReadyRead(60000) || holder.readLine().trimmed() != "ready") {
    std::fprintf(stderr, "the file could not be locked\n");
    return 1;
  }
  tq::ui::ScriptedDialogs dialogs;
  bool ok = false;
  if (tq::bench::StartMatcherOn(appDir.path(), dialogs)) {
    ok = measure("matcher's Open", runs, dialogs, [&] {
      dialogs.queueFile(kb);
      tq::matcher::OpenUserDatabase(tq::store::LeftInsUser, nullptr);
    });
    tq::bench::ExitMatcher();
    tq::matcher::Program().reset();
  }
  const QString ontology = appDir.path() + "/DB/TQ_ont.zyn";
  ok = ok && measure("editor's start", runs, dialogs, [&] {
    tq::editor::Program().reset();
    tq::editor::StartEditor(tq::editor::InstanceEditor(), appDir.path() + "/External",
                            "<0> <" + ontology + "> <" + kb + "> <tbl_UserInstances> <0> <0>");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  });
  holder.closeWriteChannel();
  holder.waitForFinished(60000);
  return ok ? 0 : 1;
}

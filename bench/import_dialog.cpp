// The Import dialog as a user drives it: the matcher started on a copy of the install folder, an
// empty user knowledge base opened in the left User instances pane, the dialog shown there, a
// source of N synthetic instances opened in it (an XML export file, then a knowledge base of the
// current layout), Select All, Import. For each size N: the time and processor time per object
// from the click on Import until the dialog is gone (the import on its own thread, the dialog's
// status lines and the pane shown again), and the ratio of the cost per object at each larger
// size to that at the smallest. Not a test.
//
//   bench_import_dialog [N ...]   (default: 400 2000)
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "bench/InstallCopy.h"
#include "bench/Measures.h"
#include "bench/SyntheticKnowledgeBase.h"
#include "kb/ConnectionString.h"
#include "kb/KnowledgeBase.h"
#include "matcher/interchange/ImportDialog.h"
#include "matcher/interchange/XmlExport.h"
#include "matcher/shell/PaneInterchange.h"
#include "matcher/shell/UserDatabases.h"
#include "matcher/store/MatcherState.h"
#include "matcher/store/PaneSlots.h"
#include "platform/db/Database.h"

using namespace tq;
using bench::cpuMs;
using bench::loadAverage;

namespace {

struct Measured {
  int imported = -1;  // objects in the target afterwards; -1 when the import did not run
  double ms = 0, cpu = 0;
};

// One import through the dialog into a new, empty target.
Measured importThroughDialog(const QString& appFolder, const QString& source, const QString& target,
                             ui::ScriptedDialogs& dialogs) {
  Measured m;
  matcher::Program().reset();
  if (!bench::StartMatcherOn(appFolder, dialogs)) return m;
  QFile::remove(target);
  kb::CreateKnowledgeBase(target, "tbl_UserInstances", kb::kUserInstances);
  dialogs.queueFile(target);
  matcher::OpenUserDatabase(store::LeftInsUser, nullptr);
  if (!store::PaneSlots(store::LeftInsUser).DBOpen) {
    std::fprintf(stderr, "the target did not open: %s\n", qPrintable(dialogs.messageTexts().join(" | ")));
    bench::ExitMatcher();
    return m;
  }
  dialogs.clear();
  bool clicked = false;
  QElapsedTimer clock;
  double cpuBefore = 0;
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<interchange::Dialog_Import*>(QApplication::activeModalWidget());
    if (!d) return;
    dialogs.queueFile(source);
    d->cmdOpenDB->click();
    d->chkSelectAll->click();
    if (!d->chkSelectAll->isChecked()) d->chkSelectAll->click();
    clicked = true;
    cpuBefore = cpuMs();
    clock.start();
    // The dialog closes itself when the import is done; the clock stops once exec returns.
    d->cmdImport->click();
  });
  matcher::ShowImportDialog(store::LeftInsUser);
  if (clicked) {
    m.ms = clock.nsecsElapsed() / 1e6;
    m.cpu = cpuMs() - cpuBefore;
  }
  if (!dialogs.messages().isEmpty())
    std::fprintf(stderr, "the import showed: %s\n", qPrintable(dialogs.messageTexts().join(" | ")));
  bench::ExitMatcher();
  matcher::Program().reset();
  if (clicked) m.imported = int(bench::ObjectIds(target).size());
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationName("Tessor");
  QList<int> sizes;
  for (int i = 1; i < argc; ++i) sizes << std::max(1, std::atoi(argv[i]));
  if (sizes.isEmpty()) sizes = {400, 2000};
  std::sort(sizes.begin(), sizes.end());

  QTemporaryDir appDir, ipcDir, work;
  qputenv("TQ_IPC_DIR", QFile::encodeName(ipcDir.path()));
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(work.filePath("config")));
  qputenv("XDG_DATA_HOME", QFile::encodeName(work.filePath("data")));
  if (!bench::CopyInstallFolder(QStringLiteral(TQ_APP_DIR), appDir.path())) return 1;
  const QString appFolder = appDir.path() + "/";
  ui::ScriptedDialogs dialogs;

  bench::PerObject perObject, cpuPerObject;  // source -> N -> ms per object
  for (int n : sizes) {
    const QString source = work.filePath("source.zyn"), xml = work.filePath("source.xml");
    QFile::remove(source);
    bench::MakeSyntheticKnowledgeBase(source, appFolder + "DB/TQ_sys_instances.zyn", appFolder + "DB/TQ_ont.zyn", n);
    {
      db::Connection c(kb::GetConnectionString(source));
      interchange::ExportObjectsToXml(c, "tbl_UserInstances", kb::kUserInstances, bench::ObjectIds(source), xml);
    }
    for (const auto& [what, path] : {std::pair<QString, QString>{"XML file", xml}, {"knowledge base", source}}) {
      const Measured m = importThroughDialog(appFolder, path, work.filePath("target.zyn"), dialogs);
      if (m.imported != n) {
        std::fprintf(stderr, "N = %d, %s: %d objects imported\n", n, qPrintable(what), m.imported);
        return 1;
      }
      perObject[what][n] = m.ms / n;
      cpuPerObject[what][n] = m.cpu / n;
      std::printf("N = %5d  %-14s %10.1f ms  %7.3f ms per object (processor %7.3f ms)  (load average %s)\n", n,
                  qPrintable(what), m.ms, m.ms / n, m.cpu / n, qPrintable(loadAverage()));
      std::fflush(stdout);
    }
  }
  bench::PrintRatios(perObject, cpuPerObject, sizes);
  return 0;
}

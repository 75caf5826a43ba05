// A whole matching run as the user starts it: a system model in focus against a user knowledge
// base of N synthetic deposit descriptions, every one ticked; from the click on the match button
// to the results window showing the best match (facts, goals, comment files, ranking, best
// result prepared). Next to it, the time to only read the same rows from SQLite.
//
// The descriptions are made from the shipped system instances: each copies the structure of one
// of them, with values drawn anew from the shipped ontology's value hierarchies.
//
// Figures are the median of three runs (--repeat N for another count), with the load average.
//
//   bench_run_matching [--threads N] [--repeat N] [--dump DIR] [N ...]        (default: 100 1000)
//
// --threads N: engine threads matching the descriptions (default: the binding's own; 0 one by
// one on the program's thread).
// --dump DIR writes, for each N, the ranked scores, the rows of the run's tables and the comment
// files of the last run under DIR/N, so that two builds can be compared with diff -r.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>
#include <random>

#include "bench/InstallCopy.h"
#include "bench/SyntheticKnowledgeBase.h"
#include "kb/KnowledgeBase.h"
#include "kb/WorkingDatabase.h"
#include "matcher/matching/LogicServerBinding.h"
#include "matcher/matching/MatchObjectList.h"
#include "matcher/panes/PaneControls.h"
#include "matcher/results/ResultsWindow.h"
#include "matcher/shell/Lifecycle.h"
#include "matcher/shell/MatcherMain.h"
#include "matcher/shell/MdiFrame.h"
#include "matcher/shell/PaneChecks.h"
#include "matcher/shell/PaneEvents.h"
#include "matcher/shell/PutInFocus.h"
#include "matcher/shell/ShellState.h"
#include "matcher/shell/UserDatabases.h"
#include "matcher/shell/Utilities.h"
#include "matcher/store/MatcherState.h"
#include "matcher/store/PaneBinding.h"
#include "matcher/store/PaneSlots.h"
#include "platform/db/Database.h"
#include "platform/shell/Shell.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/Dialogs.h"

using namespace tq;

namespace {

// Reading the same rows as the run: the query's In Focus rows and every description's node
// rows, in the order the run reads them, through one connection per file.
double readRows(const QString& kbPath, const QString& workingDb, int n, int* rowCount) {
  QElapsedTimer t;
  t.start();
  int rows = 0;
  qint64 sink = 0;
  {
    db::Connection w(workingDb, db::Connection::Mode::ReadOnly);
    const db::Recordset q = w.query("SELECT ParentNodeID, NodeID, Attribute, NodeValue, Frequency, NodeType FROM "
                                    "tbl_Left_SingleModel ORDER BY ParentNodeID, Attribute, NodeValue, Frequency");
    rows += q.rowCount();
    db::Connection kb(kbPath, db::Connection::Mode::ReadOnly);
    const db::Recordset index = kb.query("SELECT NodeID FROM tbl_UserInstances WHERE ParentNodeID <> 0 ORDER BY NodeID");
    for (int i = 0; i < index.rowCount() && i < n; ++i) {
      const db::Recordset r = kb.query("SELECT ParentNodeID, NodeID, Attribute, NodeValue, Frequency, NodeType FROM [" +
                                       kb::NodeTableName(index.value(i, 0).toLongLong()) +
                                       "] ORDER BY ParentNodeID, Attribute, NodeValue, Frequency");
      rows += r.rowCount();
      for (int k = 0; k < r.rowCount(); ++k) sink += r.value(k, 3).toString().size();
    }
  }
  if (rowCount) *rowCount = rows;
  return t.nsecsElapsed() / 1e6 + (sink < 0 ? 1 : 0);
}

void writeRows(const QString& path, db::Connection& c, const QString& table) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return;
  const db::Recordset rs = c.query("SELECT * FROM [" + table + "]");
  f.write(rs.fieldNames().join('\t').toUtf8() + "\n");
  for (const QVariantList& row : rs.rows()) {
    QStringList cells;
    for (const QVariant& v : row) cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
    f.write(cells.join('\t').toUtf8() + "\n");
  }
}

// What a run leaves: the ranking, the tables of the best match and the comment files.
void dumpRun(const QString& dir, const QString& appFolder) {
  QDir().mkpath(dir + "/comments");
  QFile ranks(dir + "/ranked.txt");
  if (ranks.open(QIODevice::WriteOnly)) {
    const matching::RunFlags& run = matching::CurrentRun();
    ranks.write(QString("perfect %1 worst %2\n").arg(run.PerfectScore).arg(run.WorstScore).toUtf8());
    for (const matching::MatchObjectEntry& e : matching::MatchObjectList())
      ranks.write(QString("%1\t%2\t%3\t%4\t%5\t%6\n")
                      .arg(e.Title).arg(e.NodeID).arg(e.RawScore).arg(e.OverallScore).arg(e.Penalties).arg(e.Rewards)
                      .toUtf8());
  }
  db::Connection c(appFolder + "DB/TQ_sys.zyn", db::Connection::Mode::ReadOnly);
  for (const QString& t : {kb::kScoresTable, QString("tbl_Results"), QString("tbl_MatchedObj"),
                           QString("tbl_QueriedObj"), QString("tbl_AdditionalResults")})
    if (c.tableExists(t)) writeRows(dir + "/" + t + ".txt", c, t);
  const QDir temp(appFolder + "PrologFiles/Temp");
  for (const QString& name : temp.entryList(QDir::Files)) QFile::copy(temp.filePath(name), dir + "/comments/" + name);
}

double median(const std::function<double()>& measure, int times) {
  std::vector<double> v;
  for (int k = 0; k < times; ++k) v.push_back(measure());
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

QString loadAverage() {
  QFile f("/proc/loadavg");
  if (!f.open(QIODevice::ReadOnly)) return "unknown";
  return QString::fromLatin1(f.readAll()).section(' ', 0, 2);
}

void flush() {
  for (int k = 0; k < 4; ++k) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QList<int> sizes;
  int threads = -1, repeats = 3;
  QString dumpDir;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--threads") == 0 && i + 1 < argc) threads = atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--repeat") == 0 && i + 1 < argc) repeats = std::max(1, atoi(argv[++i]));
    else if (std::strcmp(argv[i], "--dump") == 0 && i + 1 < argc) dumpDir = QString::fromLocal8Bit(argv[++i]);
    else sizes << std::max(1, atoi(argv[i]));
  }
  if (sizes.isEmpty()) sizes = {100, 1000};
  matching::LogicState().MatchThreads = threads;

  // An install folder of its own, so the shipped files stay as they are.
  QTemporaryDir appDir, ipcDir;
  qputenv("TQ_IPC_DIR", QFile::encodeName(ipcDir.path()));
  const QString source = QStringLiteral(TQ_APP_DIR);
  if (!bench::CopyInstallFolder(source, appDir.path())) return 1;
  const QString app_ = appDir.path() + "/";
  ui::ScriptedDialogs dialogs;  // no box may wait for a user here
  matcher::MatcherMain* main = bench::StartMatcherOn(appDir.path(), dialogs);
  if (!main) return 1;

  // Porphyry Cu in focus on the left.
  treegrid::TreeGrid* models = panes::PaneTree(store::LeftMdlSys);
  models->setFocusedNode(models->findNode(2));
  matcher::Shell().NodeTextClicked = true;
  matcher::PutInFocus(store::LeftMdlSys);

  bool engineStarted = false;
  for (int n : sizes) {
    const QString kbPath = app_ + "DB/Bench " + QString::number(n) + ".zyn";
    QElapsedTimer gen;
    gen.start();
    bench::MakeSyntheticKnowledgeBase(kbPath, app_ + "DB/TQ_sys_instances.zyn", app_ + "DB/TQ_ont.zyn", n);
    const double genMs = gen.nsecsElapsed() / 1e6;

    // Opened in the right User pane, every description ticked.
    QLineEdit pathBox;
    dialogs.queueFile(kbPath);
    matcher::OpenUserDatabase(store::RightInsUser, &pathBox);
    treegrid::TreeGrid* tree = panes::PaneTree(store::RightInsUser);
    if (!store::PaneSlots(store::RightInsUser).DBOpen || !tree || tree->rootCount() == 0) {
      std::fprintf(stderr, "the knowledge base did not open: %s\n", qPrintable(dialogs.messageTexts().join(" | ")));
      return 1;
    }
    store::PaneSlots(store::RightInsUser).CheckedCount += matcher::ToggleNodeCheck(tree->root(0));

    auto run = [&] {
      dialogs.clear();
      QElapsedTimer t;
      t.start();
      main->toolbarButtons().at(3)->trigger();
      const double ms = t.nsecsElapsed() / 1e6;
      if (!dialogs.messages().isEmpty())
        std::fprintf(stderr, "the run showed: %s\n", qPrintable(dialogs.messageTexts().join(" | ")));
      return ms;
    };
    if (!engineStarted) {
      // The first run also starts the logic server and loads the rule program.
      std::printf("N = %d: first run of the program (logic server started): %.1f ms\n", n, run());
      engineStarted = true;
    }
    const double whole = median([&] { return run(); }, repeats);
    const int objects = matching::GetMatchObjectCount();
    results::FrmResults* w = results::FrmResults::instance();
    const bool shown = w && w->frameWidget()->isVisible() && w->cmbPick->count() == n;
    int rows = 0;
    const double read = median([&] { return readRows(kbPath, app_ + "DB/TQ_sys.zyn", n, &rows); }, repeats);
    std::printf("N = %d (%d rows, knowledge base written in %.0f ms), medians of %d: whole run %.1f ms, reading the "
                "rows %.1f ms, ratio %.1f; %d objects ranked%s; match threads %d; load average %s\n",
                n, rows, genMs, repeats, whole, read, whole / read, objects,
                shown ? ", results window on the best" : " (NO RESULTS WINDOW)",
                logic::LogicServer::instance().poolRunning() ? logic::LogicServer::instance().poolThreads() : 0,
                qPrintable(loadAverage()));
    std::fflush(stdout);
    if (!dumpDir.isEmpty()) dumpRun(dumpDir + "/" + QString::number(n), app_);
  }
  matcher::MdiFrame::instance()->MenuFile_Exit_Click();
  flush();
  matcher::Program().reset();
  return 0;
}

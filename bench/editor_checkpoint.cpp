// Opening, Commit and RollBack of one object of 20,000 node rows (and as many count rows) in the
// instance editor's main window, on the window's one connection. Prints one line per
// measurement; not a test.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "editor/shell/EditorState.h"
#include "editor/shell/FormMain.h"
#include "editor/shell/StartUp.h"
#include "kb/KnowledgeBase.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"

namespace {

// Writes a knowledge base with one large object, starts the instance editor on it and times three
// steps on the window it gets back. The changes between the steps are made by SQL on the window's
// own connection, so they belong to the state that the window commits or rolls back. The order
// matters: the commit moves the checkpoint past the first edit, and the rollback then returns to
// that point. Opening is timed from before the start call, so it includes the whole start-up.
constexpr int kRows = 20000;
constexpr int kBranching = 6;

void makeKnowledgeBase(const QString& path) {
  using tq::kb::kUserInstances;
  tq::kb::CreateKnowledgeBase(path, "tbl_UserInstances", kUserInstances);
  tq::db::Connection c(path);
  tq::db::Transaction t(c);
  // Parent 1 is the root of the new knowledge base; the object is taken to get NodeID 2, which the
  // table names below spell out.
  c.execute("INSERT INTO tbl_UserInstances (ParentNodeID, NodeType, Attribute, Title) VALUES (1, 'trunk', 'Instance', ?)",
            {"Large Deposit"});
  tq::kb::CreateNodeTable(c, "tbl_0000000002");
  tq::kb::CreateInheritedCountTable(c, "tbl_0000000002_In", tq::kb::ObjectKind::Instance);
  for (int n = 1; n <= kRows; ++n) {
    // Numbers a tree level by level, with 0 as the top row's parent: rows 2 to 7 get parent 1, row
    // 8 gets (8 - 2) / 6 + 1 = 2. This relies on NodeIDs counting up from 1 in insert order.
    const int parent = n == 1 ? 0 : (n - 2) / kBranching + 1;
    const QString attr = QString("Attribute%1").arg(n % 97);
    c.execute(
        "INSERT INTO tbl_0000000002 (ParentNodeID, NodeType, Attribute, NodeValue, Frequency, KBElement, Ref, "
        "OntVerIn, OntVerOut) VALUES (?, ?, ?, ?, 'present', ?, ?, 2, -1)",
        {parent, n == 1 ? "trunk" : "single", n == 1 ? "Instance" : attr, n == 1 ? "Large Deposit" : QString::number(n),
         n == 1 ? QString("Large Deposit") : attr + " - " + QString::number(n), tq::kb::kVoidReferenceGUID});
    // One count row per node row, keyed by the same n, so both tables end with 20,000 rows.
    c.execute("INSERT INTO tbl_0000000002_In (InheritedNodeID, PresentCount) VALUES (?, 1)", {n});
  }
  t.commit();
}

double ms(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  // Set before the editor starts, so that its settings and IPC files land in the temporary folder
  // and not in the user's own.
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath("config")));
  qputenv("TQ_IPC_DIR", QFile::encodeName(dir.filePath("ipc")));
  const QString kb = dir.filePath("Large.zyn");
  makeKnowledgeBase(kb);
  const QString ontology = QString(TQ_APP_DIR) + "/DB/TQ_ont.zyn";
  if (!QFile::exists(ontology)) {
    std::fprintf(stderr, "missing %s (build the data first)\n", qPrintable(ontology));
    return 1;
  }
  // Must exist before the start: a refused start is explained by the messages it collects.
  tq::ui::ScriptedDialogs dialogs;
  tq::editor::Program().FirstActivation = false;

  QElapsedTimer t;
  t.start();
  const auto start = tq::editor::StartEditor(tq::editor::InstanceEditor(), dir.path(),
                                             "<0> <" + ontology + "> <" + kb + "> <tbl_UserInstances> <0> <0>");
  const double open = ms(t);
  if (start.outcome != tq::editor::StartOutcome::Running) {
    std::fprintf(stderr, "start refused: %s\n", qPrintable(dialogs.messageTexts().join(" | ")));
    return 1;
  }
  tq::editor::FormMain* w = start.window;
  // The window is closed and deleted by this function, which still has to return its exit code.
  tq::editor::Program().QuitOnExit = false;
  const int shown = w->dxTreeList_Single()->nodeCount();
  std::printf("rows of the object          %d (shown %d)\n", kRows, shown);
  std::printf("start-up and opening        %8.1f ms (details read, tree built, checkpoint taken)\n", open);

  // Edits every tenth row, 2,000 in all.
  w->connection().execute("UPDATE tbl_0000000002 SET Comment = 'edited' WHERE NodeID % 10 = 0");
  // SQL run directly on the connection passes the editor's commands by, so the window is told by
  // hand that there is something to commit.
  w->SetCommitNeeded();
  t.restart();
  w->UpdateCheckPoint();
  std::printf("Commit Changes              %8.1f ms\n", ms(t));

  // Removes the upper half of the rows; after the rollback the printed count should be 20,000
  // again.
  w->connection().execute("DELETE FROM tbl_0000000002 WHERE NodeID > 10000");
  w->SetCommitNeeded();
  t.restart();
  w->RollBackToCheckPoint();
  std::printf("RollBack Changes            %8.1f ms (rows back: %lld, boxes shown: %d)\n", ms(t),
              w->connection().scalar("SELECT COUNT(*) FROM tbl_0000000002").toLongLong(),
              static_cast<int>(dialogs.messages().size()));
  w->close();
  delete w;
  return 0;
}

// Find and Reset Search Indicators on a tree of 20,000 rows in a tree of depth 8: one search
// with few hits, one that hits a third of the rows and one that hits every row, each followed by
// the reset. Prints one line per measurement; not a test.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "matcher/results/ResultsTreeHelpers.h"
#include "matcher/shell/FindDialog.h"
#include "platform/db/Database.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"

using tq::treegrid::DataControl;
using tq::treegrid::TreeGrid;

namespace {

// Fills a one-table database with a regular tree, shows it in a grid and times three searches of
// growing hit count, each with its reset. The searches share one grid, so it is collapsed before
// each of them to give all three the same start. Pending events are handled inside the timed
// stretches, so the figures include the repainting as well as the work on the nodes.
constexpr int kRows = 20000;
constexpr int kBranching = 4;

void makeTable(const QString& path) {
  tq::db::createDatabaseFile(path);
  tq::db::Connection c(path);
  c.execute("CREATE TABLE tbl_Nodes (NodeID COUNTER, ParentNodeID INTEGER, NodeValue VARCHAR(255), "
            "Frequency VARCHAR(20))");
  tq::db::Transaction t(c);
  // Parents are numbered level by level: rows 2 to 5 get parent 1, row 6 gets (6 - 2) / 4 + 1 = 2.
  // Seven full levels hold 5,461 rows, so 20,000 need an eighth. Every third row is "rarely",
  // 6,666 in all.
  for (int n = 1; n <= kRows; ++n)
    c.execute("INSERT INTO tbl_Nodes (ParentNodeID, NodeValue, Frequency) VALUES (?, ?, ?)",
              {n == 1 ? 0 : (n - 2) / kBranching + 1, QString("Value %1").arg(n), n % 3 ? "always" : "rarely"});
  t.commit();
}

}  // namespace

int main(int argc, char** argv) {
  // Must come before QApplication, which reads the variable; a value already set is respected.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  const QString path = dir.filePath("bench.zyn");
  makeTable(path);
  DataControl control;
  control.setConnectionString(path);
  control.setRecordSource("tbl_Nodes");
  control.refresh();
  TreeGrid grid;
  grid.resize(900, 700);
  grid.setKeyField("NodeID");
  grid.setParentField("ParentNodeID");
  grid.setDataControl(&control);
  grid.setTag("tbl_Nodes");
  // Shown so that the searches and resets have a visible grid to repaint.
  grid.show();
  QApplication::processEvents();
  std::printf("rows %d\n", grid.nodeCount());

  // The expected hits follow from the values: "Value 1999" starts 11 of them (1999 and 19990 to
  // 19999), "rarely" stands in 6,666 rows, and "Value" is in all 20,000.
  const struct {
    const char* what;
    const char* field;
    const char* text;
    tq::matcher::FindMode mode;
  } searches[] = {{"few hits", "NodeValue", "Value 1999", tq::matcher::FindMode::StartOfField},
                  {"a third", "Frequency", "rarely", tq::matcher::FindMode::WholeField},
                  {"every row", "NodeValue", "Value", tq::matcher::FindMode::AnyPartOfField}};
  for (const auto& s : searches) {
    // Collapsing and its repaint happen before the clock starts, so they are not counted.
    grid.fullCollapse();
    QApplication::processEvents();
    QElapsedTimer t;
    t.start();
    const int hits = tq::matcher::FindInTree(&grid, "tbl_Nodes", s.field, s.text, s.mode);
    QApplication::processEvents();
    const qint64 find = t.elapsed();
    t.restart();
    // The marks are reset from each root in turn, and the update below asks for one repaint for
    // all of them.
    for (tq::treegrid::TreeNode* root : grid.roots()) tq::results::ResetSearchMarks(root);
    grid.viewport()->update();
    QApplication::processEvents();
    std::printf("find, %s (%d hits): %lld ms; reset: %lld ms\n", s.what, hits, static_cast<long long>(find),
                static_cast<long long>(t.elapsed()));
  }
  return 0;
}

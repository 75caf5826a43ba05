// Load, refresh and full-expand times of the tree grid on a node table of 20,000 rows in a tree
// of depth 8; then a pane of 10,000 descriptions with tick boxes, as the matcher's panes show
// them: the fitting of its tree column over every row, the painting of the rows in view again and
// again, and the painting of every row page by page, each with its processor time. Prints one
// line per measurement; not a test.
#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include "bench/Measures.h"
#include "platform/db/Database.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"

using tq::treegrid::DataControl;
using tq::treegrid::TreeGrid;

namespace {

constexpr int kRows = 20000;
constexpr int kDepth = 8;  // levels 0 to 7
constexpr int kBranching = 4;

void makeTable(const QString& path) {
  tq::db::createDatabaseFile(path);
  tq::db::Connection c(path);
  c.execute(
      "CREATE TABLE tbl_Nodes (NodeID COUNTER, ParentNodeID INTEGER, NodeType VARCHAR(20), Attribute VARCHAR(50), "
      "NodeValue VARCHAR(255), Frequency VARCHAR(20), KBElement VARCHAR(255), Comment VARCHAR(255))");
  tq::db::Transaction t(c);
  // Breadth first: node n (1-based) has the parent (n - 2) / kBranching + 1, so levels fill up one
  // after the other and the last level reached is kDepth - 1.
  for (int n = 1; n <= kRows; ++n) {
    const int parent = n == 1 ? 0 : (n - 2) / kBranching + 1;
    const QString attr = QString("Attribute%1").arg(n % 97);
    const QString value = QString("Value %1").arg(n);
    c.execute(
        "INSERT INTO tbl_Nodes (ParentNodeID, NodeType, Attribute, NodeValue, Frequency, KBElement, Comment) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)",
        {parent, n == 1 ? "trunk" : "single", attr, value, n % 3 ? "always" : "rarely", attr + " - " + value,
         n % 5 ? QVariant() : QVariant("a comment")});
  }
  t.commit();
}

// A pane's list: the root and kTicked descriptions below it.
constexpr int kTicked = 10000;

void makeList(const QString& path) {
  tq::db::createDatabaseFile(path);
  tq::db::Connection c(path);
  c.execute("CREATE TABLE tbl_List (NodeID COUNTER, ParentNodeID INTEGER, NodeType VARCHAR(20), Title VARCHAR(255))");
  QVector<QVariantList> rows;
  rows.append({0, "root", "Instances:"});
  for (int n = 1; n <= kTicked; ++n) rows.append({1, "trunk", QString("Deposit %1 of the synthetic district").arg(n)});
  tq::db::Transaction t(c);
  c.insertRows("tbl_List", {"ParentNodeID", "NodeType", "Title"}, rows);
  t.commit();
}

void measure(const char* what, const std::function<void()>& step) {
  QElapsedTimer t;
  const double cpu = tq::bench::cpuMs();
  t.start();
  step();
  std::printf("%s: %.1f ms (processor %.1f ms)\n", what, t.nsecsElapsed() / 1e6, tq::bench::cpuMs() - cpu);
}

// The grid keyed by NodeID and ParentNodeID, of that size, and its data control on a table of the
// file, neither of them filled yet.
void setUp(DataControl& control, TreeGrid& grid, const QString& path, const QString& table, const QSize& size) {
  control.setConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path + ";Jet OLEDB:Database Password=");
  control.setRecordSource("SELECT * FROM [" + table + "]");
  grid.resize(size);
  grid.setKeyField("NodeID");
  grid.setParentField("ParentNodeID");
}

void tickedPane(const QString& path) {
  DataControl control;
  TreeGrid grid;
  setUp(control, grid, path, "tbl_List", QSize(600, 700));
  grid.setStateImages(TreeGrid::checkBoxImages());
  grid.show();
  control.refresh();
  grid.setDataControl(&control);
  grid.root(0)->setExpanded(true);
  for (tq::treegrid::TreeNode* n : grid.root(0)->children()) n->setStateIndex(n->text("NodeID").toInt() % 3 ? 0 : 1);
  QApplication::processEvents();
  std::printf("pane of %d descriptions with tick boxes\n", grid.nodeCount() - 1);
  tq::treegrid::TreeColumn* title = grid.columnByFieldName("Title");
  measure("  tree column fitted over every row, 20 times", [&] {
    for (int k = 0; k < 20; ++k) title->bestFit();
  });
  measure("  rows in view painted, 500 times", [&] {
    for (int k = 0; k < 500; ++k) grid.viewport()->repaint();
  });
  QScrollBar* bar = grid.verticalScrollBar();
  measure("  every row painted, page by page", [&] {
    for (int at = bar->minimum(); at <= bar->maximum(); at += std::max(1, bar->pageStep())) {
      bar->setValue(at);
      grid.viewport()->repaint();
    }
  });
}

int depthOf(const TreeGrid& g) {
  int deepest = 0;
  for (const auto& r : g.shownRows(false)) deepest = std::max(deepest, r.level);
  return deepest + 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  const QString path = dir.filePath("bench.zyn");
  makeTable(path);

  DataControl control;
  TreeGrid grid;
  setUp(control, grid, path, "tbl_Nodes", QSize(900, 700));
  grid.show();

  QElapsedTimer t;
  t.start();
  control.refresh();
  const qint64 query = t.elapsed();
  QElapsedTimer step;
  step.start();
  grid.setDataControl(&control);
  const double bind = step.nsecsElapsed() / 1e6;
  step.restart();
  grid.columnByFieldName("KBElement")->setSortOrder(tq::treegrid::SortOrder::Ascending);
  const double sort = step.nsecsElapsed() / 1e6;
  step.restart();
  grid.root(0)->setExpanded(true);
  QApplication::processEvents();
  const double paint = step.nsecsElapsed() / 1e6;
  const qint64 load = t.elapsed();
  std::printf("rows %d, depth %d, roots %d\n", grid.nodeCount(), depthOf(grid), grid.rootCount());
  std::printf("load (query %lld ms, tree, first paint): %lld ms\n", static_cast<long long>(query),
              static_cast<long long>(load));
  std::printf("  of it: binding (tree built) %.1f ms, sort column set %.1f ms, first level expanded and painted %.1f ms\n",
              bind, sort, paint);

  t.restart();
  control.refresh();
  QApplication::processEvents();
  std::printf("refresh, first level expanded: %lld ms\n", static_cast<long long>(t.elapsed()));

  t.restart();
  grid.fullExpand();
  QApplication::processEvents();
  std::printf("full expand: %lld ms\n", static_cast<long long>(t.elapsed()));

  grid.setFocusedNode(grid.findNode(kRows));
  t.restart();
  control.refresh();
  QApplication::processEvents();
  std::printf("refresh, fully expanded, keeping expansion, top and focus: %lld ms\n",
              static_cast<long long>(t.elapsed()));

  t.restart();
  grid.fullCollapse();
  QApplication::processEvents();
  std::printf("full collapse: %lld ms\n", static_cast<long long>(t.elapsed()));

  const QString list = dir.filePath("list.zyn");
  makeList(list);
  tickedPane(list);
  return 0;
}

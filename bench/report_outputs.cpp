// Times of the HTML report page and the Excel workbook of a fully expanded tree of 20,000 rows
// in a tree of depth 8. Prints one line per measurement; not a test.
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

#include "common/reports/ExcelExport.h"
#include "common/reports/HtmlReport.h"
#include "platform/db/Database.h"
#include "platform/shell/Shell.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"

using tq::treegrid::DataControl;
using tq::treegrid::TreeGrid;

namespace {

constexpr int kRows = 20000;
constexpr int kDepth = 8;  // levels 0 to 7
// Levels 0 to 6 hold 1 + 4 + ... + 4,096 = 5,461 rows and level 7 has room for 16,384, so the
// remaining 14,539 of the 20,000 rows end there. Changing the rows or the branching can change the
// depth.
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
    // Integer division groups four children under each parent: n = 2 to 5 give parent 1, and n = 6
    // gives 4 / 4 + 1 = 2. The trunk gets 0.
    const int parent = n == 1 ? 0 : (n - 2) / kBranching + 1;
    const QString attr = QString("Attribute%1").arg(n % 97);
    const QString value = QString("Value %1").arg(n);
    // NodeID is left to the COUNTER column; the computed parents are right only if it numbers the
    // rows 1, 2, 3 in insertion order. Every third row is "rarely", and every fifth has a comment
    // while the rest hold null.
    c.execute(
        "INSERT INTO tbl_Nodes (ParentNodeID, NodeType, Attribute, NodeValue, Frequency, KBElement, Comment) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)",
        {parent, n == 1 ? "trunk" : "single", attr, value, n % 3 ? "always" : "rarely", attr + " - " + value,
         n % 5 ? QVariant() : QVariant("a comment")});
  }
  t.commit();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  const QString path = dir.filePath("bench.zyn");
  makeTable(path);
  // Points the user data folder into the temporary directory, which is removed at the end.
  qputenv("XDG_DATA_HOME", dir.filePath("data").toUtf8());
  // Accepts every start request without launching anything, so no outside program opens during the
  // timing.
  tq::desktop::setStarter([](const tq::desktop::StartRequest&) { return true; });

  DataControl control;
  control.setConnectionString(path);
  control.setRecordSource("SELECT * FROM [tbl_Nodes]");
  control.refresh();
  TreeGrid grid;
  grid.setKeyField("NodeID");
  grid.setParentField("ParentNodeID");
  grid.setDataControl(&control);
  // The columns are looked up by field name, so the data control has to be attached first.
  for (const char* hidden : {"NodeID", "ParentNodeID", "KBElement"}) grid.columnByFieldName(hidden)->setVisible(false);
  // Expanded before the timer starts, so the cost of expanding is in neither figure.
  for (auto* root : grid.roots()) root->expand(true);
  std::printf("rows shown: %d\n", static_cast<int>(grid.shownRows(true).size()));

  QElapsedTimer t;
  t.start();
  const QString page = tq::reports::WriteTreeWebPage(&grid, 1, "Bench", "Bench", 0, false);
  std::printf("html page: %lld ms, %lld bytes\n", static_cast<long long>(t.elapsed()),
              static_cast<long long>(QFileInfo(page).size()));
  // Restarted so that the workbook's time leaves out the page and its printed line.
  t.restart();
  int counter = 0;
  tq::reports::ExcelExportOptions o;
  o.title = "Bench";
  const QString book = tq::reports::PrintTreeViaExcel(&grid, o, dir.filePath("excel"), counter);
  std::printf("excel workbook: %lld ms, %lld bytes\n", static_cast<long long>(t.elapsed()),
              static_cast<long long>(QFileInfo(book).size()));
  // An empty path from either writer counts as a failure and gives exit code 1.
  return page.isEmpty() || book.isEmpty() ? 1 : 0;
}

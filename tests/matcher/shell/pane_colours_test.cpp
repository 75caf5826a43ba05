/*
 * Checks which background and text colour DrawPaneCell gives a tree cell. A small database file
 * feeds a data control and that feeds a tree grid, so the nodes are real, but nothing is painted:
 * the test fills a CellDrawInfo and reads the style back. A search hit in the cell's own column
 * wins over the focused row, and the focused row wins over the Frequency word.
 */
#include <gtest/gtest.h>

#include "matcher/shell/PaneEvents.h"
#include "platform/db/Database.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "test_support.h"

using namespace tq;
using treegrid::CellDrawInfo;
using treegrid::CellStyle;

TEST(PaneColours, FocusedRowSearchHitsAndFrequencies) {
  test::ScratchDir dir;
  const QString file = dir.file("colours.zyn");
  db::createDatabaseFile(file);
  const QStringList frequencies = {"always", "Present", "USUALLY", "sometimes", "rarely", "never", "absent", "model",
                                   ""};
  {
    // The inner block ends this connection's life before the data control opens the same file.
    db::Connection c(file);
    c.executeNative("CREATE TABLE t (NodeID INTEGER PRIMARY KEY, ParentNodeID INTEGER, Frequency TEXT, NodeValue TEXT)");
    // Ids start at 1, so the word at index i belongs to node i + 1; node 6 is "never".
    for (int i = 0; i < frequencies.size(); ++i)
      c.executeNative("INSERT INTO t VALUES (?, 0, ?, 'v')", {i + 1, frequencies[i]});
  }
  treegrid::DataControl control;
  control.setConnectionString(file);
  control.setRecordSource("t");
  control.refresh();
  treegrid::TreeGrid tree;
  tree.setKeyField("NodeID");
  tree.setParentField("ParentNodeID");
  tree.setDataControl(&control);
  ASSERT_EQ(tree.nodeCount(), frequencies.size());
  treegrid::TreeColumn* freq = tree.columnByFieldName("Frequency");
  treegrid::TreeColumn* value = tree.columnByFieldName("NodeValue");

  const QColor grid(1, 2, 3), gridText(4, 5, 6);
  // The style starts with the grid's colours, so a colour that DrawPaneCell leaves alone comes
  // back as grid or gridText.
  auto draw = [&](int nodeId, treegrid::TreeColumn* col, bool focused) {
    CellDrawInfo info;
    info.node = tree.findNode(nodeId);
    info.column = col;
    info.focused = focused;
    CellStyle st;
    st.background = grid;
    st.text = gridText;
    matcher::DrawPaneCell(info, st);
    return st;
  };
  // Frequency cells of unfocused rows: black text, the background by the upper-cased word.
  const struct {
    int nodeId;
    QColor background;
  } cases[] = {
      {1, QColor(105, 235, 67)}, {2, QColor(105, 235, 67)}, {3, QColor(166, 243, 143)}, {4, grid},
      {5, QColor(255, 196, 241)}, {6, QColor(255, 85, 89)},  {7, QColor(255, 85, 89)},  {8, grid},
      {9, grid},
  };
  // Letter case does not matter. Words without a colour, such as "sometimes", "model" or an empty
  // text, keep the grid's background but still get black text.
  for (const auto& c : cases) {
    const CellStyle st = draw(c.nodeId, freq, false);
    EXPECT_EQ(st.background, c.background) << c.nodeId;
    EXPECT_EQ(st.text, QColor(0, 0, 0)) << c.nodeId;
  }
  // Other cells keep the grid's colours.
  EXPECT_EQ(draw(1, value, false).background, grid);
  EXPECT_EQ(draw(1, value, false).text, gridText);
  // The focused row: light cyan, also in its Frequency cell.
  for (treegrid::TreeColumn* col : {freq, value}) {
    EXPECT_EQ(draw(1, col, true).background, QColor(221, 255, 255));
    EXPECT_EQ(draw(1, col, true).text, QColor(0, 0, 0));
  }
  // A search hit is yellow in its own column only, in any row, focused or not.
  tree.findNode(6)->setSearchMark(QString("NodeValue"));
  EXPECT_EQ(draw(6, value, false).background, QColor(255, 255, 0));
  EXPECT_EQ(draw(6, value, true).background, QColor(255, 255, 0));
  EXPECT_EQ(draw(6, freq, false).background, QColor(255, 85, 89));
  EXPECT_EQ(draw(6, freq, true).background, QColor(221, 255, 255));
  // A cleared mark (False) marks nothing.
  tree.findNode(6)->setSearchMark(false);
  EXPECT_EQ(draw(6, value, false).background, grid);
}

/*
 * Builds a small database file from a list of rows and binds it through a data control to a tree
 * grid, so that report code can be run on real nodes without a form. The constructor does all the
 * work in order: create and fill the table, load the control, name the key fields, then attach the
 * control to the grid. Tests then expand nodes and choose columns on the public grid.
 */
#pragma once
// A node table of a few rows bound to a tree grid, as the report outputs receive it.
#include <QString>
#include <QVariant>
#include <vector>

#include "platform/db/Database.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "test_support.h"

namespace tq::test {

struct ReportRow {
  int parent;  // 0 for a root
  QString type, attribute, value, frequency;
  QString matchType = {};
};

class ReportTree {
 public:
  explicit ReportTree(const std::vector<ReportRow>& rows) {
    const QString path = dir_.file("tree.zyn");
    db::createDatabaseFile(path);
    db_.open(path);
    db_.execute(
        "CREATE TABLE tbl_Nodes (NodeID COUNTER, ParentNodeID INTEGER, NodeType VARCHAR(20), Attribute VARCHAR(50), "
        "NodeValue VARCHAR(100), Frequency VARCHAR(20), MatchType VARCHAR(30))");
    // NodeID is a counter, so the first row becomes node 1, the second node 2, and parent refers
    // to those numbers. A null frequency is stored as a database null, which keeps it apart from
    // an empty text.
    for (const ReportRow& r : rows)
      db_.execute(
          "INSERT INTO tbl_Nodes (ParentNodeID, NodeType, Attribute, NodeValue, Frequency, MatchType) "
          "VALUES (?, ?, ?, ?, ?, ?)",
          {r.parent, r.type, r.attribute, r.value, r.frequency.isNull() ? QVariant() : QVariant(r.frequency),
           r.matchType});
    control_.setConnectionString(path);
    control_.setRecordSource("SELECT * FROM tbl_Nodes ORDER BY NodeID");
    control_.refresh();
    grid.setKeyField("NodeID");
    grid.setParentField("ParentNodeID");
    grid.setDataControl(&control_);
  }
  // The node of that NodeID.
  treegrid::TreeNode* node(int id) const {
    for (const treegrid::ShownRow& r : grid.shownRows(false))
      if (r.node->value("NodeID").toInt() == id) return r.node;
    return nullptr;
  }
  // Shows only these fields, in this order.
  void showColumns(const QStringList& fields) {
    for (treegrid::TreeColumn* c : grid.columns()) c->setVisible(fields.contains(c->fieldName()));
    for (int i = 0; i < fields.size(); ++i) grid.columnByFieldName(fields[i])->setDisplayPosition(i);
  }
  treegrid::TreeNode* root() const { return grid.roots().empty() ? nullptr : grid.roots().front(); }

 private:
  // Members are destroyed in reverse order: the grid goes first, then the control it points to,
  // the connection, and last the folder with the file. Keep this order when adding members.
  ScratchDir dir_;
  db::Connection db_;
  treegrid::DataControl control_;

 public:
  treegrid::TreeGrid grid;
};

}  // namespace tq::test

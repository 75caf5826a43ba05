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
};

class ReportTree {
 public:
  explicit ReportTree(const std::vector<ReportRow>& rows) {
    const QString path = dir_.file("tree.zyn");
    db::createDatabaseFile(path);
    db_.open(path);
    db_.execute(
        "CREATE TABLE tbl_Nodes (NodeID COUNTER, ParentNodeID INTEGER, NodeType VARCHAR(20), Attribute VARCHAR(50), "
        "NodeValue VARCHAR(100), Frequency VARCHAR(20))");
    for (const ReportRow& r : rows)
      db_.execute("INSERT INTO tbl_Nodes (ParentNodeID, NodeType, Attribute, NodeValue, Frequency) VALUES (?, ?, ?, ?, ?)",
                  {r.parent, r.type, r.attribute, r.value, r.frequency.isNull() ? QVariant() : QVariant(r.frequency)});
    control_.setConnectionString(path);
    control_.setRecordSource("SELECT * FROM tbl_Nodes ORDER BY NodeID");
    control_.refresh();
    grid.setKeyField("NodeID");
    grid.setParentField("ParentNodeID");
    grid.setDataControl(&control_);
  }
  treegrid::TreeNode* root() const { return grid.roots().empty() ? nullptr : grid.roots().front(); }

 private:
  ScratchDir dir_;
  db::Connection db_;
  treegrid::DataControl control_;

 public:
  treegrid::TreeGrid grid;
};

}  // namespace tq::test

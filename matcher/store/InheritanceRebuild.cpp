#include "matcher/store/InheritanceRebuild.h"

#include "kb/KnowledgeBase.h"
#include "kb/NodeTree.h"
#include "kb/Ontology.h"
#include "kb/SqlText.h"

namespace tq::store {

namespace {

// Rows in memory, and only frequencies that have a count column of the kind.
class CountedRows final : public kb::InheritedNodeSink {
 public:
  explicit CountedRows(kb::ObjectKind kind) : kind_(kind), rows_(kind) {}
  void WriteInheritedNode(qint64 parentNodeId, const QString& attribute, const QString& nodeValue,
                          const QString& frequency) override {
    rows_.WriteInheritedNode(parentNodeId, attribute, nodeValue, frequency);
  }
  bool CarriesFrequency(const QString& frequency) const override {
    return !kb::InheritedCountColumn(kind_, frequency).isEmpty();
  }
  const QVector<kb::InheritedRow>& rows() const { return rows_.rows(); }

 private:
  kb::ObjectKind kind_;
  kb::InheritedRowsInMemory rows_;
};

}  // namespace

void RebuildInheritedNodes(db::Connection& c, const QString& table, kb::ObjectKind kind,
                           const kb::InheritanceRules& rules) {
  kb::RequireObjectNodeTableName(table);
  const kb::NodeTree tree(kb::ReadNodeRows(
      c.query("SELECT NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency FROM [" + table +
              "] WHERE NodeType <> 'inherited' ORDER BY NodeID")));
  CountedRows sink(kind);
  if (tree.top() >= 0) kb::PropagateBranchInheritance(tree, tree.top(), rules, sink);

  const QStringList countColumns = kb::InheritedCountColumns(kind);
  db::Savepoint work(c);
  c.execute("DELETE FROM [" + table + "] WHERE NodeType = 'inherited'");
  c.execute("DELETE FROM [" + table + "_In]");
  for (const kb::InheritedRow& row : sink.rows()) {
    c.execute("INSERT INTO [" + table +
                  "] (ParentNodeID, NodeType, Attribute, NodeValue, Frequency, KBElement, DateAdded, DateModified, "
                  "EntBy, Ref, RefNum, Comment, ResponsibleAuthority, OntVerIn, OntVerOut) "
                  "VALUES (?, 'inherited', ?, ?, ?, ?, Now(), Now(), 'Sys', ?, 0, 'Inherited', 'System', 2, -1)",
              {row.ParentNodeID, row.Attribute, row.NodeValue, row.Frequency,
               row.Attribute + " - " + row.NodeValue + " (I)", kb::kVoidReferenceGUID});
    const qint64 id = c.lastInsertId();
    // Count columns only from the kind's fixed list.
    QStringList columns{"InheritedNodeID"};
    QVariantList values{id};
    for (const QString& col : countColumns)
      if (row.Counts.value(col) > 0) {
        columns << col;
        values << row.Counts.value(col);
      }
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i) marks << "?";
    c.execute("INSERT INTO [" + table + "_In] (" + columns.join(", ") + ") VALUES (" + marks.join(", ") + ")", values);
  }
  work.commit();
}

void RebuildInheritedNodes(db::Connection& c, const QString& table, kb::ObjectKind kind, db::Connection& ontology) {
  const kb::Ontology o(ontology);
  RebuildInheritedNodes(c, table, kind, kb::InheritanceRules::Load(o));
}

}  // namespace tq::store

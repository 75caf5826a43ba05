/*
 * Copies a branch of a node tree in two passes within one savepoint. The first inserts the rows
 * from the top down and records old and new NodeIDs; the second uses that map to repoint the
 * referring rows. Two passes are needed because a referring row may come before its target.
 */
#include "matcher/store/TrunkCopier.h"

#include "kb/SqlText.h"

namespace tq::store {

namespace {

QString nodeName(const kb::NodeRow& r) {
  return QString("%1 (%2)").arg(r.NodeID).arg(r.KBElement.isEmpty() ? r.Attribute + " - " + r.NodeValue : r.KBElement);
}

}  // namespace

TrunkCopier::TrunkCopier(db::Connection& target, const QString& targetTable) : c_(target) {
  table_ = targetTable;
  table_.remove('[').remove(']');
  kb::RequireObjectNodeTableName(table_);
}

// The map and the list of referring rows start empty on each call. A trunk index outside the tree
// copies nothing and raises no error.
void TrunkCopier::CopyTrunk(const kb::NodeTree& tree, int trunk, bool prefix) {
  prefix_ = prefix;
  map_.clear();
  referring_.clear();
  if (trunk < 0 || trunk >= tree.size()) return;
  db::Savepoint work(c_);
  copyBranch(tree, trunk, 0, true);
  // If source node 12 was copied as 40, a referring row with NodeValue "12" gets "40", and its
  // KBElement shows the text of node 40 followed by the arrow.
  for (const auto& [r, source] : referring_) {
    const kb::NodeRow& row = tree[tree.find(source)];
    bool ok = false;
    const qint64 oldTarget = row.NodeValue.toLongLong(&ok);
    if (!ok || !map_.contains(oldTarget))
      throw db::DbError(QString("The referring node %1 refers to node %2, which is not copied.")
                            .arg(nodeName(row), row.NodeValue));
    const qint64 t = map_.value(oldTarget);
    const QVariant v = c_.scalar("SELECT NodeValue FROM [" + table_ + "] WHERE NodeID = ?", {t});
    c_.execute("UPDATE [" + table_ + "] SET NodeValue = ?, KBElement = ? WHERE NodeID = ?",
               {QString::number(t), row.Attribute + " - " + db::TextOf(v) + " -->", r});
    // The text is rebuilt from Attribute and NodeValue instead of being appended to, so a target
    // with several referring rows carries the mark once.
    c_.execute("UPDATE [" + table_ + "] SET KBElement = Attribute & ' - ' & NodeValue & ' <--' WHERE NodeID = ?", {t});
  }
  work.commit();
}

void TrunkCopier::copyBranch(const kb::NodeTree& tree, int node, qint64 newParent, bool top) {
  const kb::NodeRow& r = tree[node];
  // Returning before the children are visited leaves out the whole subtree.
  if (r.NodeType == QLatin1String("inherited")) return;
  if (r.DateAdded.isEmpty() || r.DateModified.isEmpty())
    throw db::DbError(QString("The node %1 has no dates.").arg(nodeName(r)));
  QString value = r.NodeValue, element = r.KBElement;
  if (top && prefix_) {
    value = "Copy of " + r.NodeValue;
    element = value;
  }
  qint64 id = 0;
  try {
    id = c_.insert(table_,
                   {"ParentNodeID", "NodeType", "Attribute", "NodeValue", "Frequency", "KBElement", "DateAdded",
                    "DateModified", "EntBy", "Ref", "RefNum", "Comment", "ResponsibleAuthority", "OntVerIn", "OntVerOut"},
                   {newParent, db::TextValue(r.NodeType), db::TextValue(r.Attribute), db::TextValue(value),
                    db::TextValue(r.Frequency), db::TextValue(element), r.DateAdded, r.DateModified,
                    db::TextValue(r.EntBy), db::TextValue(r.Ref), db::TextValue(r.RefNum),
                    r.Comment.isEmpty() ? QVariant() : QVariant(r.Comment), db::TextValue(r.ResponsibleAuthority),
                    r.OntVerIn, r.OntVerOut});
  } catch (const db::DbError& e) {
    // The engine's code and file go along, so the refusal can still be told in words.
    throw db::DbError(QString("The node %1 could not be copied: %2").arg(nodeName(r), e.message()), e.statement(),
                      e.code(), e.file());
  }
  // The new id must be known before the recursion, since the children store it as their
  // ParentNodeID.
  map_.insert(r.NodeID, id);
  if (r.NodeType == QLatin1String("referring")) referring_.append({id, r.NodeID});
  for (int child : tree.children(node)) copyBranch(tree, child, id, false);
}

}  // namespace tq::store

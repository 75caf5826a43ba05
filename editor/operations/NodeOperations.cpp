/*
 * Copies, pastes, moves and deletes nodes of one object's node table and tells the user through
 * the host why an action was refused or failed. Paste, move and delete each read the table into a
 * NodeTree, test the request against that snapshot, and only then write. The writes and the
 * inheritance upkeep that follows them share one transaction, so a failure leaves none of them
 * behind. The clipboard in the context holds just a NodeID, with -1 for empty, and a focused id of
 * 0 means there is no node to act on. The host hears that a commit is needed only after the
 * transaction has gone through.
 */
#include "editor/operations/NodeOperations.h"

#include <QDateTime>
#include <QSet>
#include <QVector>
#include <algorithm>

#include "common/FailureWords.h"
#include "editor/store/CheckPoint.h"
#include "editor/store/NodeRows.h"
#include "kb/Inheritance.h"
#include "kb/KnowledgeBase.h"
#include "kb/Ontology.h"
#include "kb/SqlText.h"

namespace tq::editor {

using kb::NodeRow;
using kb::NodeTree;
using BoxIcon = OperationsHost::BoxIcon;

namespace {

const QString kNotPermisable = QStringLiteral("Action Not Permisable");
const QString kTargetRefuses =
    QStringLiteral("The target entity does not support this type of attribute!  Action is canceled.");

// Returns nothing, so callers that must also answer false write "return refuse(...), false" and
// the comma expression yields the false.
void refuse(const OperationsContext& c, const QString& text, const QString& title = kNotPermisable) {
  c.host->Tell(text, BoxIcon::Information, title);
}

// The context's clock wins when one is set; otherwise it is local time, as text of the form
// 2001-02-03 04:05:06.
QString now(const OperationsContext& c) {
  if (c.clock) return c.clock();
  return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The ontology connection lives only for this call, so the rules handed back must be complete by
// the time it returns. Callers load them before their first write, which makes an unreadable
// ontology fail while the table is still untouched.
kb::InheritanceRules loadRules(const QString& ontologyPath) {
  db::Connection ontology(ontologyPath, db::Connection::Mode::ReadOnly);
  return kb::InheritanceRules::Load(kb::Ontology(ontology));
}

// Shows the busy state for the life of the object.
class Busy {
 public:
  // A null host is accepted and simply shows nothing. Release happens in the destructor, so every
  // early return of an operation ends the busy state too.
  explicit Busy(OperationsHost* host) : host_(host) {
    if (host_) host_->SetBusy(true);
  }
  ~Busy() {
    if (host_) host_->SetBusy(false);
  }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;

 private:
  OperationsHost* host_;
};

// One transaction whose commit failure is rolled back and passed on like any other failure.
void runInTransaction(db::Connection& kb, const std::function<void()>& work) {
  // Begins outside the try block: when the transaction cannot start there is nothing to roll back,
  // and the error goes straight to the caller.
  kb.beginTransaction();
  try {
    work();
    kb.commit();
  } catch (...) {
    // A failed commit also lands here, and the transaction may already be over by then, so
    // rollback runs only while one is open. A failing rollback is swallowed so that the rethrow
    // below passes on the first error, the one that explains the failure.
    if (kb.inTransaction()) {
      try {
        kb.rollback();
      } catch (const db::DbError&) {
      }
    }
    throw;
  }
}

// Why the operation failed, in the system's words, naming the file when it was the file's fault.
QString errorText(const OperationsContext& c, const std::exception& e) { return FailureWords(e, {}, c.kb->path()); }

// Makes the inside of an SQL IN list, such as "5, 6, 8". Only numbers get in, so the text can be
// joined into a statement without quoting.
QString idList(const QVector<qint64>& ids) {
  QStringList out;
  for (qint64 id : ids) out << QString::number(id);
  return out.join(QStringLiteral(", "));
}

// Copies depth first: a row must be inserted before its children, because its new NodeID becomes
// their ParentNodeID. If node 12 with child 13 is pasted under 40 and its copy becomes 50, the
// copy of 13 is written with parent 50. The rows come from the snapshot, so freshly inserted ones
// are not copied again.
void pasteBranch(db::Connection& kb, const QString& table, const NodeTree& tree, int row, qint64 parent) {
  const NodeRow& node = tree[row];
  // Inherited rows are left out together with everything below them; the inheritance pass that the
  // caller runs afterwards is what deals with such rows at the new place.
  if (node.NodeType == QLatin1String("inherited")) return;
  NodeRowValues r;
  r.ParentNodeID = parent;
  r.NodeType = node.NodeType;
  r.Attribute = node.Attribute;
  r.NodeValue = node.NodeValue;
  r.Frequency = node.Frequency;
  r.KBElement = node.KBElement;
  r.EntBy = node.EntBy;
  r.Ref = node.Ref;
  r.Comment = node.Comment;
  r.ResponsibleAuthority = node.ResponsibleAuthority;
  r.OntVerIn = node.OntVerIn;
  r.OntVerOut = node.OntVerOut;
  const qint64 id = InsertNodeRow(kb, table, r, BlankRule::AsRecordset);
  for (int child : tree.children(row)) pasteBranch(kb, table, tree, child, id);
}

// A referring row keeps the NodeID of its target as text in NodeValue. The answer is true when
// such a row, at or below the given one, points to a node that is in the list and still in the
// table; a NodeValue that is no number counts as no reference.
bool branchRefersToNodes(db::Connection& kb, const QString& table, const NodeTree& tree, int row, const QString& list) {
  if (tree[row].NodeType == QLatin1String("referring")) {
    bool ok = false;
    const qint64 target = tree[row].NodeValue.toLongLong(&ok);
    if (ok && !kb.query("SELECT NodeID FROM [" + table + "] WHERE NodeID = ? AND NodeID IN (" + list + ")", {target})
                   .isEmpty())
      return true;
  }
  for (int child : tree.children(row))
    if (branchRefersToNodes(kb, table, tree, child, list)) return true;
  return false;
}

// The object's top node at or above the row; 0 under the root row or without one.
qint64 trunkOf(const NodeTree& tree, int row) {
  // Climbs from the row itself, so a trunk is its own trunk. A drop on the root row gives 0 while
  // a node inside an object gives that object's trunk id, which is how a move out of the object is
  // noticed.
  for (int n = row; n >= 0; n = tree.parent(n)) {
    const QString& type = tree[n].NodeType;
    if (type == QLatin1String("root")) return 0;
    if (type == QLatin1String("trunk")) return tree[n].NodeID;
  }
  return 0;
}

// Starts at the parent, so a row is not its own ancestor; callers that care about equality test it
// separately.
bool isAncestorOf(const NodeTree& tree, int ancestor, int row) {
  for (int n = tree.parent(row); n >= 0; n = tree.parent(n))
    if (n == ancestor) return true;
  return false;
}

// The rows of a subtree by the file's own parent links (inherited rows the tree hides included).
void collectSubtree(db::Connection& kb, const QString& table, qint64 id, QVector<qint64>& out, QSet<qint64>& seen) {
  // The shared set stops a loop in the parent links from recursing without end, and lets several
  // calls add to one list without listing a row twice. A row stands before its children in the
  // list.
  if (seen.contains(id)) return;
  seen.insert(id);
  out << id;
  const db::Recordset rs = kb.query("SELECT NodeID FROM [" + table + "] WHERE ParentNodeID = ? ORDER BY NodeID", {id});
  for (int r = 0; r < rs.rowCount(); ++r) collectSubtree(kb, table, rs.value(r, 0).toLongLong(), out, seen);
}

// The new parent of a moved row, refused like the details tree refuses a write it cannot make.
void writeParent(db::Connection& kb, const QString& table, const NodeRow& source, qint64 parent) {
  // Dropping a node on its present parent writes nothing and is no error. Otherwise an update that
  // touches no row means the node has vanished since the tree was read, and the exception makes
  // the surrounding transaction roll back.
  if (source.ParentNodeID == parent) return;
  if (kb.execute("UPDATE [" + table + "] SET ParentNodeID = ? WHERE NodeID = ?", {parent, source.NodeID}) == 0)
    throw db::DbError(
        QStringLiteral("Row cannot be located for updating. Some values may have been changed since it was last read."));
}

}  // namespace

// Rows are sorted by KBElement without regard to case, and the stable sort keeps NodeID order
// among equals: "b" (3), "A" (7) and "B" (2) come out as 7, 2, 3.
NodeTree ReadObjectTree(db::Connection& kb, const QString& nodeTable) {
  QVector<NodeRow> rows = kb::ReadNodeRows(kb.query("SELECT * FROM [" + nodeTable + "] ORDER BY NodeID"));
  std::stable_sort(rows.begin(), rows.end(), [](const NodeRow& a, const NodeRow& b) {
    return QString::compare(a.KBElement, b.KBElement, Qt::CaseInsensitive) < 0;
  });
  return NodeTree(std::move(rows));
}

// The ontology may list the attribute under either the target's Attribute or its NodeValue; one
// match is enough. Attributes whose ValueDomain is ExistingEntities do not count even when listed.
// Each call opens its own read-only connection, and database errors are left to the caller.
bool IsAttributeAllowedAt(const QString& ontologyPath, const NodeRow& source, const NodeRow& target) {
  db::Connection ontology(ontologyPath, db::Connection::Mode::ReadOnly);
  const db::Recordset rs = ontology.query(
      "SELECT Attribute FROM tbl_EntAttList WHERE (Entity = ? OR Entity = ?) "
      "AND Attribute NOT IN (SELECT Attribute FROM tbl_AttList WHERE ValueDomain = 'ExistingEntities') "
      "AND Attribute = ?",
      {db::TextValue(target.Attribute), db::TextValue(target.NodeValue), db::TextValue(source.Attribute)});
  return !rs.isEmpty();
}

// The row itself comes first, then each child's branch in turn: node 5 with children 6 and 7,
// where 6 has child 8, gives "5, 6, 8, 7". The list is never empty, so it always fits into an IN
// clause.
QString GetBranchNodeIDList(const NodeTree& tree, int row) {
  QString list = QString::number(tree[row].NodeID);
  for (int child : tree.children(row)) list += QStringLiteral(", ") + GetBranchNodeIDList(tree, child);
  return list;
}

// Counts the row itself as well as everything below it.
bool BranchHasReferringNode(const NodeTree& tree, int row) {
  if (tree[row].NodeType == QLatin1String("referring")) return true;
  for (int child : tree.children(row))
    if (BranchHasReferringNode(tree, child)) return true;
  return false;
}

// Runs upwards from the row, which is included, to the top: for node 8 under 6 under 5 it gives
// "8, 6, 5".
QString GetAncestorNodeIDList(const NodeTree& tree, int row) {
  QString list = QString::number(tree[row].NodeID);
  for (int n = tree.parent(row); n >= 0; n = tree.parent(n)) list += QStringLiteral(", ") + QString::number(tree[n].NodeID);
  return list;
}

// Remembers only the NodeID, so a paste copies the branch as it stands at the time of the paste.
// With no focused node the earlier clipboard content stays.
void CopyNode(const OperationsContext& c, qint64 focusedNodeId) {
  if (focusedNodeId != 0) *c.clipboard = focusedNodeId;
}

// Returns true only when the copy is written. The clipboard survives a successful paste, so the
// same node can be pasted again elsewhere.
bool PasteNode(const OperationsContext& c, qint64 focusedNodeId) {
  if (*c.clipboard == -1 || focusedNodeId == 0) return false;
  Busy busy(c.host);
  const qint64 targetId = focusedNodeId;
  NodeTree tree;
  int source = -1, target = -1;
  try {
    tree = ReadObjectTree(*c.kb, c.nodeTable);
    source = tree.find(*c.clipboard);
    target = tree.find(targetId);
  } catch (const db::DbError& e) {
    refuse(c, QStringLiteral("The node could not be pasted; nothing was changed.\r\n\r\n") + errorText(c, e),
           QStringLiteral("Copying Error"));
    return false;
  }
  // The copied node is gone, so the clipboard is emptied and the paste commands are switched off;
  // a further paste would stop at the first test.
  if (source < 0) {
    refuse(c, QStringLiteral("The node being copied is no longer valid.  Please try again."), QStringLiteral("Action Canceled"));
    *c.clipboard = -1;
    c.host->DisablePasteCommands();
    return false;
  }
  if (target < 0) return false;
  try {
    // A source without a parent row has no "same place" to compare with, and the index test keeps
    // the tree from being read at -1.
    if (tree.parent(source) >= 0 && targetId == tree[tree.parent(source)].NodeID) {
      refuse(c, QStringLiteral("Node can not be copied into the same place in the Tree."));
      return false;
    }
    // Must come before the branch test below, whose list contains the source itself and would
    // answer with the child node message instead.
    if (targetId == tree[source].NodeID) {
      refuse(c, QStringLiteral("A node can not be copied into itself."), QStringLiteral("Action Not Permiable"));
      return false;
    }
    const QString list = GetBranchNodeIDList(tree, source);
    if (!c.kb->query("SELECT NodeID FROM [" + c.nodeTable + "] WHERE NodeID = ? AND NodeID IN (" + list + ")", {targetId})
             .isEmpty()) {
      refuse(c, QStringLiteral("Node can not be copied... the target node is a child node of the source node."));
      return false;
    }
    // Referring rows come in pairs, each pointing to the other's parent, as the delete relies on.
    // Pasting would copy one side's NodeValue and create no inverse row, so a branch with such a
    // row anywhere is refused.
    if (BranchHasReferringNode(tree, source)) {
      refuse(c, QStringLiteral("Node can not be copied due to one or more of the following restrictions:\r\n\r\n"
                               "1) Node is a referring node.\r\n"
                               "2) One or more child nodes are referring nodes.\r\n"
                               "3) The target entity does not support this type of attribute."));
      return false;
    }
    // Only the top of the branch is held against the target, since the rows below it keep the same
    // kind of parent as before.
    if (!IsAttributeAllowedAt(c.ontologyPath, tree[source], tree[target])) {
      refuse(c, kTargetRefuses);
      return false;
    }
  } catch (const db::DbError& e) {
    refuse(c, QStringLiteral("The node could not be pasted; nothing was changed.\r\n\r\n") + errorText(c, e),
           QStringLiteral("Copying Error"));
    return false;
  }
  try {
    const kb::InheritanceRules rules = loadRules(c.ontologyPath);
    // Copy and inheritance upkeep stand or fall together, so the table is not left with pasted
    // rows whose inheritance was never worked out.
    runInTransaction(*c.kb, [&] {
      pasteBranch(*c.kb, c.nodeTable, tree, source, targetId);
      kb::BringInheritanceInLine(*c.kb, c.nodeTable, c.kind, rules, now(c));
    });
  } catch (const std::exception& e) {
    // The tree is read again even though the paste was undone, so that the view matches the table.
    c.host->ReReadDetailsTree(targetId);
    c.host->Tell(QStringLiteral("An unknown error has occured while copying.  The paste has been undone; other pending "
                                "changes are kept.\r\n\r\n") +
                     errorText(c, e),
                 BoxIcon::Information, QStringLiteral("Copying Error"));
    return false;
  }
  c.host->ReReadDetailsTree(targetId);
  c.host->SetCommitNeeded();
  return true;
}

// Refusals by node type come first, then those by position, and last the ones that need a query.
// Nothing is written until all have passed.
bool MoveDraggedNode(const OperationsContext& c, qint64 sourceNodeId, qint64 targetNodeId) {
  if (sourceNodeId == 0 || targetNodeId == 0) return false;
  Busy busy(c.host);
  NodeTree tree;
  try {
    tree = ReadObjectTree(*c.kb, c.nodeTable);
  } catch (const db::DbError& e) {
    refuse(c, QStringLiteral("The attribute could not be moved; nothing was changed.\r\n\r\n") + errorText(c, e),
           QStringLiteral("Moving Error"));
    return false;
  }
  const int source = tree.find(sourceNodeId), target = tree.find(targetNodeId);
  if (source < 0 || target < 0) return false;
  const QString type = tree[source].NodeType;
  // Of the node types that the delete distinguishes, these tests let only "single" and "multiple"
  // go on.
  if (type == QLatin1String("root")) return refuse(c, QStringLiteral("Moving the root node is not allowed.")), false;
  if (type == QLatin1String("trunk")) return refuse(c, QStringLiteral("Moving a trunk node is not allowed.")), false;
  if (type == QLatin1String("member")) return refuse(c, QStringLiteral("Moving a composite attribute is not allowed.")), false;
  if (type == QLatin1String("referring"))
    return refuse(c, QStringLiteral("Moving a referring attribute is not allowed.")), false;
  if (type == QLatin1String("inherited"))
    return refuse(c, QStringLiteral("Moving an inherited attribute is not allowed.")), false;
  // A node placed at or below itself would close a loop in the parent links and cut the branch off
  // from its object.
  if (source == target || isAncestorOf(tree, source, target))
    return refuse(c, QStringLiteral("Moving an attribute into itself or below itself is not allowed.")), false;
  if (trunkOf(tree, target) != trunkOf(tree, source))
    return refuse(c, QStringLiteral("Moving an attribute from one ") + c.kindWord +
                         QStringLiteral(" to another is not allowed.")),
           false;
  try {
    if (!IsAttributeAllowedAt(c.ontologyPath, tree[source], tree[target])) return refuse(c, kTargetRefuses), false;
    // After the move, the target and all its ancestors lie above the branch. If a referring row in
    // the branch has NodeValue "5" and the target's list is "8, 6, 5", the row would refer to a
    // node above itself, so the move is refused.
    if (branchRefersToNodes(*c.kb, c.nodeTable, tree, source, GetAncestorNodeIDList(tree, target)))
      return refuse(c, QStringLiteral("Moving the attribute to this new location will make one or more\r\n"
                                      "referring attributes invalid.  Action is canceled.")),
             false;
  } catch (const db::DbError& e) {
    refuse(c, QStringLiteral("The attribute could not be moved; nothing was changed.\r\n\r\n") + errorText(c, e),
           QStringLiteral("Moving Error"));
    return false;
  }
  try {
    const kb::InheritanceRules rules = loadRules(c.ontologyPath);
    runInTransaction(*c.kb, [&] {
      // Only the top row changes its parent; the rest of the branch follows because its rows link
      // to one another by NodeID.
      writeParent(*c.kb, c.nodeTable, tree[source], targetNodeId);
      kb::BringInheritanceInLine(*c.kb, c.nodeTable, c.kind, rules, now(c));
    });
  } catch (const std::exception& e) {
    c.host->ReReadDetailsTree(sourceNodeId);
    c.host->Tell(QStringLiteral("The attribute \"") + tree[source].KBElement +
                     QStringLiteral("\" could not be moved; nothing was changed.\r\n\r\n") + errorText(c, e),
                 BoxIcon::Information, QStringLiteral("Moving Error"));
    return false;
  }
  c.host->SetCommitNeeded();
  return true;
}

// Opens no transaction, so the caller must supply one: an error halfway would otherwise leave some
// of the deletes in place. Returns the number of rows removed from the node table, inverse
// branches included.
int DeleteNodeBranch(db::Connection& kb, const QString& table, kb::ObjectKind kind, const QString& ontologyPath,
                     qint64 nodeId, const QString& now) {
  // The name is joined into the SQL text below and cannot be bound as a parameter, so it is
  // checked before the first statement.
  kb::RequireObjectNodeTableName(table);
  const kb::InheritanceRules rules = loadRules(ontologyPath);
  QVector<qint64> doomed;
  QSet<qint64> seen;
  collectSubtree(kb, table, nodeId, doomed, seen);
  // A referring node takes its inverse node (and what hangs below it) along, wherever it is.
  QVector<qint64> markerNodes;
  // The list grows inside the loop, hence the index and the fresh size each round. Say row 20
  // under 10 has NodeValue "30": its inverse is a referring row under 30 with NodeValue "10",
  // perhaps 31, whose branch is appended and examined in turn. Looking up 31 leads back to 20,
  // which is already seen, so the loop ends.
  for (int i = 0; i < doomed.size(); ++i) {
    const db::Recordset r = kb.query("SELECT ParentNodeID, NodeType, NodeValue FROM [" + table + "] WHERE NodeID = ?",
                                     {doomed[i]});
    if (r.isEmpty() || r.text(0, "NodeType") != QLatin1String("referring")) continue;
    const qint64 parent = r.value(0, "ParentNodeID").toLongLong();
    bool ok = false;
    const qint64 target = r.text(0, "NodeValue").toLongLong(&ok);
    // The parent is noted even when NodeValue is no number; the target can be noted only when
    // there is one.
    markerNodes << parent;
    if (!ok) continue;
    markerNodes << target;
    // The parent's id is bound as text because NodeValue is a text column, while ParentNodeID is
    // compared with a number.
    const db::Recordset inv = kb.query("SELECT NodeID FROM [" + table +
                                           "] WHERE NodeType = 'referring' AND NodeValue = ? AND ParentNodeID = ?",
                                       {QString::number(parent), target});
    for (int k = 0; k < inv.rowCount(); ++k) collectSubtree(kb, table, inv.value(k, 0).toLongLong(), doomed, seen);
  }
  // All lookups of pairs must be finished by now, since they read the very rows that go next. The
  // list holds at least the given node.
  const QString list = idList(doomed);
  const int deleted = kb.execute("DELETE FROM [" + table + "] WHERE NodeID IN (" + list + ")");
  kb.execute("DELETE FROM [" + table + "_In] WHERE InheritedNodeID IN (" + list + ")");
  // Only nodes that carry the marker lose it (a referring link to the top node leaves the title).
  QVector<qint64> left;
  // Nodes that were deleted themselves are skipped, and one that was the end of several links is
  // taken only once.
  for (qint64 id : markerNodes)
    if (!seen.contains(id) && !left.contains(id) &&
        kb.scalar("SELECT KBElement FROM [" + table + "] WHERE NodeID = ?", {id}).toString().endsWith(QLatin1String(" <--")))
      left << id;
  UpdateReferringMarkers(kb, table, false, left);
  kb::WithdrawDeletedRows(kb, table, kind, rules, doomed, now);
  return deleted;
}

// Removes the object as a whole: its index row, its node table, the table with the _In suffix and
// both backup tables. It runs its own transaction, so it must not be called from inside one of the
// others here.
void DeleteTrunk(db::Connection& kb, const QString& indexTable, qint64 nodeId) {
  kb::RequirePlainIdentifier(indexTable);
  const QString t = kb::NodeTableName(nodeId);
  runInTransaction(kb, [&] {
    kb.execute("DELETE FROM [" + indexTable + "] WHERE NodeID = ?", {nodeId});
    // Not every object need have all four tables, and dropping a missing one would fail and undo
    // the whole delete.
    for (const QString& name : {t, t + QStringLiteral("_In"), BackupTableName(t), CountBackupTableName(t)})
      if (kb.tableExists(name)) kb.execute("DROP TABLE [" + name + "]");
  });
}

// The node's type decides between a question and a denial, and the answer false covers a denial, a
// declined question and a failure alike.
bool DeleteFocusedNode(const OperationsContext& c, qint64 focusedNodeId) {
  if (focusedNodeId == 0) return false;
  NodeTree tree;
  try {
    tree = ReadObjectTree(*c.kb, c.nodeTable);
  } catch (const db::DbError& e) {
    c.host->Tell(QStringLiteral("The node could not be deleted; nothing was changed.\r\n\r\n") + errorText(c, e),
                 BoxIcon::Critical, QStringLiteral("Deleting Error"));
    return false;
  }
  const int node = tree.find(focusedNodeId);
  if (node < 0) return false;
  const QString type = tree[node].NodeType;
  const QString k = QLatin1Char('"') + tree[node].KBElement + QLatin1Char('"');
  const QString confirm = QStringLiteral("Confirmation");
  const QString denied = QStringLiteral("Permission Denied");
  auto ask = [&](const QString& text) { return c.host->Confirm(text, confirm); };
  auto deny = [&](const QString& text) { c.host->Tell(text, BoxIcon::Critical, denied); };
  // Stays false unless the user agrees, so a denied type, or one not named below, ends without any
  // change.
  bool yes = false;
  if (type == QLatin1String("root")) {
    deny(QStringLiteral("Deleting the Root node is not allowed."));
  } else if (type == QLatin1String("trunk")) {
    yes = ask(QStringLiteral("This action can not be undone via a rollback!\r\n\r\n"
                             "Are you sure you want to delete the trunk node ") +
              k + QStringLiteral("?"));
  } else if (type == QLatin1String("single")) {
    yes = ask(QStringLiteral("Are you sure you want to delete the node ") + k + QStringLiteral("?"));
  } else if (type == QLatin1String("multiple")) {
    yes = ask(QStringLiteral("Are you sure you want to delete the compound node ") + k + QStringLiteral("?"));
  } else if (type == QLatin1String("member")) {
    deny(QStringLiteral("Deleting a compound member node is not allowed.  You must delete its compound node instead."));
  } else if (type == QLatin1String("referring")) {
    yes = ask(QStringLiteral("Are you sure you want to delete the referring node ") + k +
              QStringLiteral(" and its corresponding inverse node?"));
  } else if (type == QLatin1String("inherited")) {
    deny(QStringLiteral("Deleting an inherited node is not allowed."));
  }
  if (!yes) return false;
  // Begins only after the question is answered, so the busy state does not cover the time the user
  // takes to decide.
  Busy busy(c.host);
  c.host->ShowStatus(QStringLiteral("Deleting..."));
  if (type == QLatin1String("trunk")) {
    // The object's id is taken from the name of its node table, the same link that DeleteTrunk
    // follows in the other direction.
    const qint64 id = kb::GetTableNodeID(c.nodeTable);
    // Asked for before the delete, while the object still has its place among its neighbours.
    const qint64 neighbour = c.host->NeighbourOfOpenObject();
    try {
      DeleteTrunk(*c.kb, c.indexTable, id);
    } catch (const std::exception& e) {
      c.host->ShowStatus(QStringLiteral("Ready."));
      c.host->Tell(QStringLiteral("The ") + c.kindWord + QStringLiteral(" ") + k +
                       QStringLiteral(" could not be deleted; nothing was changed.\r\n\r\n") + errorText(c, e),
                   BoxIcon::Critical, QStringLiteral("Deleting Error"));
      return false;
    }
    *c.clipboard = -1;
    // By now the clipboard is empty, because a NodeID kept in it could belong to a table that no
    // longer exists.
    c.host->ObjectDeleted(neighbour);
    c.host->ShowStatus(QStringLiteral("Ready."));
    return true;
  }
  const qint64 id = tree[node].NodeID;
  // Taken from the snapshot because the row is gone after the delete; 0 stands for a node without
  // a parent row.
  const qint64 parent = tree.parent(node) >= 0 ? tree[tree.parent(node)].NodeID : 0;
  try {
    runInTransaction(*c.kb, [&] { DeleteNodeBranch(*c.kb, c.nodeTable, c.kind, c.ontologyPath, id, now(c)); });
  } catch (const std::exception& e) {
    // After a failure the node still exists and the tree is read again at it; after a success the
    // refresh goes to its parent instead.
    c.host->ReReadDetailsTree(id);
    c.host->ShowStatus(QStringLiteral("Ready."));
    c.host->Tell(QStringLiteral("The node ") + k + QStringLiteral(" could not be deleted; nothing was changed.\r\n\r\n") +
                     errorText(c, e),
                 BoxIcon::Critical, QStringLiteral("Deleting Error"));
    return false;
  }
  c.host->SetCommitNeeded();
  c.host->RefreshDetailsTree(parent);
  c.host->ShowStatus(QStringLiteral("Ready."));
  return true;
}

}  // namespace tq::editor

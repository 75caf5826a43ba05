#include "editor/operations/NodeOperations.h"

#include <QDateTime>
#include <QSet>
#include <QVector>

#include "editor/store/CheckPoint.h"
#include "editor/store/NodeRows.h"
#include "kb/Inheritance.h"
#include "kb/KnowledgeBase.h"
#include "kb/Ontology.h"
#include "kb/SqlText.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/treegrid/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Status.h"

namespace tq::editor {

using treegrid::TreeGrid;
using treegrid::TreeNode;

namespace {

const QString kNotPermisable = QStringLiteral("Action Not Permisable");
const QString kTargetRefuses =
    QStringLiteral("The target entity does not support this type of attribute!  Action is canceled.");

QString cell(TreeNode* n, const char* field) { return n ? n->text(QLatin1String(field)) : QString(); }
qint64 idOf(TreeNode* n) { return n ? n->value(QStringLiteral("NodeID")).toLongLong() : 0; }
QString typeOf(TreeNode* n) { return cell(n, "NodeType"); }

void refuse(const QString& text, const QString& title = kNotPermisable) {
  ui::MsgBox(text, ui::Buttons::OK, ui::Icon::Information, title);
}

QString now(const OperationsContext& c) {
  if (c.clock) return c.clock();
  return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

kb::InheritanceRules loadRules(const QString& ontologyPath) {
  db::Connection ontology(ontologyPath, db::Connection::Mode::ReadOnly);
  return kb::InheritanceRules::Load(kb::Ontology(ontology));
}

// Shows the busy state for the life of the object.
class Busy {
 public:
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
  kb.beginTransaction();
  try {
    work();
    kb.commit();
  } catch (...) {
    if (kb.inTransaction()) {
      try {
        kb.rollback();
      } catch (const db::DbError&) {
      }
    }
    throw;
  }
}

QString errorText(const std::exception& e) {
  if (const auto* d = dynamic_cast<const db::DbError*>(&e)) return d->message();
  return QString::fromUtf8(e.what());
}

QString idList(const QVector<qint64>& ids) {
  QStringList out;
  for (qint64 id : ids) out << QString::number(id);
  return out.join(QStringLiteral(", "));
}

void pasteBranch(db::Connection& kb, const QString& table, TreeNode* node, qint64 parent) {
  if (typeOf(node) == QLatin1String("inherited")) return;
  NodeRowValues r;
  r.ParentNodeID = parent;
  r.NodeType = cell(node, "NodeType");
  r.Attribute = cell(node, "Attribute");
  r.NodeValue = cell(node, "NodeValue");
  r.Frequency = cell(node, "Frequency");
  r.KBElement = cell(node, "KBElement");
  r.EntBy = cell(node, "EntBy");
  r.Ref = cell(node, "Ref");
  r.Comment = cell(node, "Comment");
  r.ResponsibleAuthority = cell(node, "ResponsibleAuthority");
  r.OntVerIn = node->value(QStringLiteral("OntVerIn")).toInt();
  r.OntVerOut = node->value(QStringLiteral("OntVerOut")).toInt();
  const qint64 id = InsertNodeRow(kb, table, r, BlankRule::AsRecordset);
  for (TreeNode* child : node->children()) pasteBranch(kb, table, child, id);
}

bool branchRefersToNodes(db::Connection& kb, const QString& table, TreeNode* node, const QString& list) {
  if (typeOf(node) == QLatin1String("referring")) {
    bool ok = false;
    const qint64 target = cell(node, "NodeValue").toLongLong(&ok);
    if (ok && !kb.query("SELECT NodeID FROM [" + table + "] WHERE NodeID = ? AND NodeID IN (" + list + ")", {target})
                   .isEmpty())
      return true;
  }
  for (TreeNode* child : node->children())
    if (branchRefersToNodes(kb, table, child, list)) return true;
  return false;
}

// The rows of a subtree by the file's own parent links (inherited rows the tree hides included).
// The object's top node at or above the node; 0 under the root row or without one.
qint64 trunkOf(TreeNode* node) {
  for (TreeNode* n = node; n; n = n->parent()) {
    const QString type = typeOf(n);
    if (type == QLatin1String("root")) return 0;
    if (type == QLatin1String("trunk")) return idOf(n);
  }
  return 0;
}

void collectSubtree(db::Connection& kb, const QString& table, qint64 id, QVector<qint64>& out, QSet<qint64>& seen) {
  if (seen.contains(id)) return;
  seen.insert(id);
  out << id;
  const db::Recordset rs = kb.query("SELECT NodeID FROM [" + table + "] WHERE ParentNodeID = ? ORDER BY NodeID", {id});
  for (int r = 0; r < rs.rowCount(); ++r) collectSubtree(kb, table, rs.value(r, 0).toLongLong(), out, seen);
}

}  // namespace

bool IsAttributeAllowedAt(const QString& ontologyPath, TreeNode* source, TreeNode* target) {
  db::Connection ontology(ontologyPath, db::Connection::Mode::ReadOnly);
  const db::Recordset rs = ontology.query(
      "SELECT Attribute FROM tbl_EntAttList WHERE (Entity = ? OR Entity = ?) "
      "AND Attribute NOT IN (SELECT Attribute FROM tbl_AttList WHERE ValueDomain = 'ExistingEntities') "
      "AND Attribute = ?",
      {db::TextValue(cell(target, "Attribute")), db::TextValue(cell(target, "NodeValue")),
       db::TextValue(cell(source, "Attribute"))});
  return !rs.isEmpty();
}

QString GetBranchNodeIDList(TreeNode* node) {
  QString list = cell(node, "NodeID");
  for (TreeNode* child : node->children()) list += QStringLiteral(", ") + GetBranchNodeIDList(child);
  return list;
}

bool BranchHasReferringNode(TreeNode* node) {
  if (typeOf(node) == QLatin1String("referring")) return true;
  for (TreeNode* child : node->children())
    if (BranchHasReferringNode(child)) return true;
  return false;
}

QString GetAncestorNodeIDList(TreeNode* node) {
  if (!node->parent()) return cell(node, "NodeID");
  return cell(node, "NodeID") + QStringLiteral(", ") + GetAncestorNodeIDList(node->parent());
}

void CopyNode(const OperationsContext& c) {
  if (TreeNode* n = c.details->focusedNode()) *c.clipboard = idOf(n);
}

bool PasteNode(const OperationsContext& c) {
  TreeGrid* tree = c.details;
  TreeNode* target = tree->focusedNode();
  if (*c.clipboard == -1 || !target) return false;
  Busy busy(c.host);
  TreeNode* source = nullptr;
  for (TreeNode* n : tree->allNodes())
    if (idOf(n) == *c.clipboard) {
      source = n;
      break;
    }
  if (!source) {
    refuse(QStringLiteral("The node being copied is no longer valid.  Please try again."), QStringLiteral("Action Canceled"));
    *c.clipboard = -1;
    c.host->DisablePasteCommands();
    return false;
  }
  const qint64 targetId = idOf(target);
  try {
    if (source->parent() && targetId == idOf(source->parent())) {
      refuse(QStringLiteral("Node can not be copied into the same place in the Tree."));
      return false;
    }
    if (targetId == idOf(source)) {
      refuse(QStringLiteral("A node can not be copied into itself."), QStringLiteral("Action Not Permiable"));
      return false;
    }
    const QString list = GetBranchNodeIDList(source);
    if (!c.kb->query("SELECT NodeID FROM [" + c.nodeTable + "] WHERE NodeID = ? AND NodeID IN (" + list + ")", {targetId})
             .isEmpty()) {
      refuse(QStringLiteral("Node can not be copied... the target node is a child node of the source node."));
      return false;
    }
    if (BranchHasReferringNode(source)) {
      refuse(QStringLiteral("Node can not be copied due to one or more of the following restrictions:\r\n\r\n"
                            "1) Node is a referring node.\r\n"
                            "2) One or more child nodes are referring nodes.\r\n"
                            "3) The target entity does not support this type of attribute."));
      return false;
    }
    if (!IsAttributeAllowedAt(c.ontologyPath, source, target)) {
      refuse(kTargetRefuses);
      return false;
    }
  } catch (const db::DbError& e) {
    refuse(e.message(), QStringLiteral("Copying Error"));
    return false;
  }
  try {
    const kb::InheritanceRules rules = loadRules(c.ontologyPath);
    runInTransaction(*c.kb, [&] {
      pasteBranch(*c.kb, c.nodeTable, source, targetId);
      kb::BringInheritanceInLine(*c.kb, c.nodeTable, c.kind, rules, now(c));
    });
  } catch (const std::exception& e) {
    c.host->ReReadDetailsTree(targetId);
    ui::MsgBox(QStringLiteral("An unknown error has occured while copying.  The paste has been undone; other pending "
                              "changes are kept.\r\n\r\n") +
                   errorText(e),
               ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Copying Error"));
    return false;
  }
  c.host->ReReadDetailsTree(targetId);
  c.host->SetCommitNeeded();
  return true;
}

bool MoveDraggedNode(const OperationsContext& c, TreeNode* source, TreeNode* target) {
  if (!source || !target) return false;
  Busy busy(c.host);
  const QString type = typeOf(source);
  if (type == QLatin1String("root")) return refuse(QStringLiteral("Moving the root node is not allowed.")), false;
  if (type == QLatin1String("trunk")) return refuse(QStringLiteral("Moving a trunk node is not allowed.")), false;
  if (type == QLatin1String("member")) return refuse(QStringLiteral("Moving a composite attribute is not allowed.")), false;
  if (type == QLatin1String("referring")) return refuse(QStringLiteral("Moving a referring attribute is not allowed.")), false;
  if (type == QLatin1String("inherited")) return refuse(QStringLiteral("Moving an inherited attribute is not allowed.")), false;
  if (source == target || source->isAncestorOf(target))
    return refuse(QStringLiteral("Moving an attribute into itself or below itself is not allowed.")), false;
  if (trunkOf(target) != trunkOf(source))
    return refuse(QStringLiteral("Moving an attribute from one ") + c.kindWord + QStringLiteral(" to another is not allowed.")),
           false;
  try {
    if (!IsAttributeAllowedAt(c.ontologyPath, source, target)) return refuse(kTargetRefuses), false;
    if (branchRefersToNodes(*c.kb, c.nodeTable, source, GetAncestorNodeIDList(target)))
      return refuse(QStringLiteral("Moving the attribute to this new location will make one or more\r\n"
                                   "referring attributes invalid.  Action is canceled.")),
             false;
  } catch (const db::DbError& e) {
    refuse(e.message(), QStringLiteral("Moving Error"));
    return false;
  }
  const qint64 sourceId = idOf(source);
  try {
    const kb::InheritanceRules rules = loadRules(c.ontologyPath);
    runInTransaction(*c.kb, [&] {
      if (!c.details->moveNode(source, target)) {
        const QString why = c.details->dataControl() ? c.details->dataControl()->lastError() : QString();
        throw db::DbError(why.isEmpty() ? QStringLiteral("The attribute could not be moved.") : why);
      }
      kb::BringInheritanceInLine(*c.kb, c.nodeTable, c.kind, rules, now(c));
    });
  } catch (const std::exception& e) {
    c.host->ReReadDetailsTree(sourceId);
    ui::MsgBox(QStringLiteral("The attribute could not be moved; nothing was changed.\r\n\r\n") + errorText(e),
               ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Moving Error"));
    return false;
  }
  c.host->SetCommitNeeded();
  return true;
}

int DeleteNodeBranch(db::Connection& kb, const QString& table, kb::ObjectKind kind, const QString& ontologyPath,
                     qint64 nodeId, const QString& now) {
  kb::RequireObjectNodeTableName(table);
  const kb::InheritanceRules rules = loadRules(ontologyPath);
  QVector<qint64> doomed;
  QSet<qint64> seen;
  collectSubtree(kb, table, nodeId, doomed, seen);
  // A referring node takes its inverse node (and what hangs below it) along, wherever it is.
  QVector<qint64> markerNodes;
  for (int i = 0; i < doomed.size(); ++i) {
    const db::Recordset r = kb.query("SELECT ParentNodeID, NodeType, NodeValue FROM [" + table + "] WHERE NodeID = ?",
                                     {doomed[i]});
    if (r.isEmpty() || r.text(0, "NodeType") != QLatin1String("referring")) continue;
    const qint64 parent = r.value(0, "ParentNodeID").toLongLong();
    bool ok = false;
    const qint64 target = r.text(0, "NodeValue").toLongLong(&ok);
    markerNodes << parent;
    if (!ok) continue;
    markerNodes << target;
    const db::Recordset inv = kb.query("SELECT NodeID FROM [" + table +
                                           "] WHERE NodeType = 'referring' AND NodeValue = ? AND ParentNodeID = ?",
                                       {QString::number(parent), target});
    for (int k = 0; k < inv.rowCount(); ++k) collectSubtree(kb, table, inv.value(k, 0).toLongLong(), doomed, seen);
  }
  const QString list = idList(doomed);
  const int deleted = kb.execute("DELETE FROM [" + table + "] WHERE NodeID IN (" + list + ")");
  kb.execute("DELETE FROM [" + table + "_In] WHERE InheritedNodeID IN (" + list + ")");
  // Only nodes that carry the marker lose it (a referring link to the top node leaves the title).
  QVector<qint64> left;
  for (qint64 id : markerNodes)
    if (!seen.contains(id) && !left.contains(id) &&
        kb.scalar("SELECT KBElement FROM [" + table + "] WHERE NodeID = ?", {id}).toString().endsWith(QLatin1String(" <--")))
      left << id;
  UpdateReferringMarkers(kb, table, false, left);
  kb::WithdrawDeletedRows(kb, table, kind, rules, doomed, now);
  return deleted;
}

void DeleteTrunk(db::Connection& kb, const QString& indexTable, qint64 nodeId) {
  kb::RequirePlainIdentifier(indexTable);
  const QString t = kb::NodeTableName(nodeId);
  runInTransaction(kb, [&] {
    kb.execute("DELETE FROM [" + indexTable + "] WHERE NodeID = ?", {nodeId});
    for (const QString& name : {t, t + QStringLiteral("_In"), BackupTableName(t), CountBackupTableName(t)})
      if (kb.tableExists(name)) kb.execute("DROP TABLE [" + name + "]");
  });
}

bool DeleteFocusedNode(const OperationsContext& c) {
  TreeNode* node = c.details->focusedNode();
  if (!node) return false;
  const QString type = typeOf(node);
  const QString k = QLatin1Char('"') + cell(node, "KBElement") + QLatin1Char('"');
  const QString confirm = QStringLiteral("Confirmation");
  const QString denied = QStringLiteral("Permission Denied");
  auto ask = [&](const QString& text) {
    return ui::MsgBox(text, ui::Buttons::YesNo, ui::Icon::Exclamation, confirm) == ui::Answer::Yes;
  };
  auto deny = [&](const QString& text) { ui::MsgBox(text, ui::Buttons::OK, ui::Icon::Critical, denied); };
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
  Busy busy(c.host);
  ui::ShowStatus(QStringLiteral("Deleting..."));
  if (type == QLatin1String("trunk")) {
    const qint64 id = kb::GetTableNodeID(c.nodeTable);
    const qint64 neighbour = c.host->NeighbourOfOpenObject();
    try {
      DeleteTrunk(*c.kb, c.indexTable, id);
    } catch (const std::exception& e) {
      ui::ShowStatus(QStringLiteral("Ready."));
      ui::MsgBox(QStringLiteral("The object could not be deleted; nothing was changed.\r\n\r\n") + errorText(e),
                 ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Deleting Error"));
      return false;
    }
    *c.clipboard = -1;
    c.host->ObjectDeleted(neighbour);
    ui::ShowStatus(QStringLiteral("Ready."));
    return true;
  }
  const qint64 id = idOf(node);
  const qint64 parent = node->parent() ? idOf(node->parent()) : 0;
  try {
    runInTransaction(*c.kb, [&] { DeleteNodeBranch(*c.kb, c.nodeTable, c.kind, c.ontologyPath, id, now(c)); });
  } catch (const std::exception& e) {
    c.host->ReReadDetailsTree(id);
    ui::ShowStatus(QStringLiteral("Ready."));
    ui::MsgBox(QStringLiteral("The node could not be deleted; nothing was changed.\r\n\r\n") + errorText(e),
               ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Deleting Error"));
    return false;
  }
  c.host->SetCommitNeeded();
  c.host->RefreshDetailsTree(parent);
  ui::ShowStatus(QStringLiteral("Ready."));
  return true;
}

}  // namespace tq::editor

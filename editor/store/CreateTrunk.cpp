/*
 * Writes a new object from its index row down to its first checkpoint, and renames an object in
 * its index row. The order in CreateTrunk matters: the reference comes first because the top node
 * stores its GUID, and the index row comes before the tables because their names are made from its
 * NodeID. One savepoint spans all of this, and the units opened by the called routines nest inside
 * it, so their commits become final only with the outer one.
 */
#include "editor/store/CreateTrunk.h"

#include <QRegularExpression>

#include "editor/store/CheckPoint.h"
#include "editor/store/NodeRows.h"
#include "kb/KnowledgeBase.h"

namespace tq::editor {

namespace {

// Text of spaces only becomes Null as well; other text is stored as it is, without trimming.
QVariant nullIfBlank(const QString& s) {
  return s.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s);
}

}  // namespace

QString DatabaseInconsistencyText(const QString& kindWord) {
  return "A database inconsistency has been detected.  A new \r\n" + kindWord +
         " can not be created at this time.  Please contact \r\nTarnwell for assistance.";
}

CreatedObject CreateTrunk(db::Connection& connection, kb::ObjectKind kind, const QString& indexTable,
                          const NewObjectFields& f, const std::optional<ReferenceFields>& newReference,
                          const QString& refGuid, const CreatorIdentity& identity) {
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  if (!plain.match(indexTable).hasMatch() || !connection.tableExists(indexTable))
    throw db::DbError("\"" + indexTable + "\" is not a table of the knowledge base.");
  // Read before the savepoint opens, so a missing root row ends the call with nothing to undo.
  const QVariant root = connection.scalar("SELECT NodeID FROM [" + indexTable + "] WHERE ParentNodeID = 0");
  if (!root.isValid()) throw NoRootRowError();
  const bool instance = kind == kb::ObjectKind::Instance;

  db::Savepoint unit(connection);
  CreatedObject made;
  made.RefGUID = newReference ? InsertNewReference(connection, *newReference) : refGuid.trimmed();

  QStringList columns{"ParentNodeID", "NodeType", "Attribute", "Title"};
  QVariantList values{root.toLongLong(), "trunk", instance ? "Instance" : "DepositClass", nullIfBlank(f.Title)};
  if (instance) {
    // Columns and values are paired by position, so both lists have to grow in the same order. The
    // ZIRI fields are written for instances only.
    columns << "Source" << "Commodities" << "Comment" << "Country_Region" << "ZIRI1" << "ZIRI2" << "ZIRI3";
    values << nullIfBlank(f.Source) << nullIfBlank(f.Commodities) << nullIfBlank(f.Comment)
           << nullIfBlank(f.CountryOrBoard) << nullIfBlank(f.ZIRI1) << nullIfBlank(f.ZIRI2) << nullIfBlank(f.ZIRI3);
  } else {
    columns << "SourceNum" << "Commodities" << "Comment" << "DiscussionBoard";
    values << nullIfBlank(f.Source) << nullIfBlank(f.Commodities) << nullIfBlank(f.Comment)
           << nullIfBlank(f.CountryOrBoard);
  }
  connection.insert(indexTable, columns, values);
  // Asked directly after the index insert, before another row is written, because the call gets
  // nothing but the connection to tell which row is meant.
  made.NodeID = kb::NumberOfNewObject(connection);

  const QString t = kb::NodeTableName(made.NodeID);
  // Tables left under the new name by some earlier failure are never adopted.
  for (const QString& old : {t, t + "_In", BackupTableName(t), CountBackupTableName(t)})
    DropTableIfThere(connection, old);
  connection.execute(kb::GetNodeTableDDL(t));
  connection.execute(kb::GetCreateIndexSQL("index_NodeID", t, "NodeID", true));
  connection.execute(kb::GetCreateIndexSQL("index_ParentNodeID", t, "ParentNodeID", false));
  connection.execute(kb::GetInheritedCountTableDDL(t + "_In", kind));
  connection.execute(kb::GetCreateIndexSQL("index_InheritedNodeID", t + "_In", "InheritedNodeID", true));

  NodeRowValues top;
  top.ParentNodeID = 0;
  top.NodeType = "trunk";
  top.Attribute = instance ? "Instance" : "DepositClass";
  top.NodeValue = f.Title;
  top.Frequency = instance ? "instance" : "model";
  top.KBElement = f.Title;
  top.EntBy = identity.UserInitials;
  top.Ref = made.RefGUID;
  top.Comment = f.Comment;
  top.ResponsibleAuthority = identity.ContactInfo;
  top.OntVerIn = -1;
  top.OntVerOut = -1;
  // The instance editor writes its top node as the bound tree adds a row, the model editor by
  // statement; each keeps its own rule for blank texts.
  InsertNodeRow(connection, t, top, instance ? BlankRule::AsRecordset : BlankRule::AsStatement);

  // Taken after the top node is in, since a backup without a trunk row cannot serve a rollback.
  TakeCheckPoint(connection, t, kind);
  unit.commit();
  return made;
}

// Changes the index row only. A later RollBackToCheckPoint replaces this Title with the NodeValue
// of the backup's trunk row. A nodeId that matches no row changes nothing and raises no error.
void WriteObjectTitle(db::Connection& connection, const QString& indexTable, qint64 nodeId, const QString& title) {
  db::Savepoint unit(connection);
  connection.execute("UPDATE [" + indexTable + "] SET Title = ? WHERE NodeID = ?", {db::TextValue(title), nodeId});
  unit.commit();
}

}  // namespace tq::editor

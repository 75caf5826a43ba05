#pragma once
// Single node rows of an open object's node table, written with bound values, and the referring
// markers of the nodes that carry referring rows.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

#include "platform/db/Database.h"

namespace tq::editor {

struct NodeRowValues {
  qint64 ParentNodeID = 0;
  QString NodeType, Attribute, NodeValue, Frequency, KBElement, EntBy, Ref, Comment, ResponsibleAuthority;
  int OntVerIn = 2;
  int OntVerOut = -1;
};

// How blank texts are stored. A row added as the bound details tree adds it: EntBy, Comment and
// ResponsibleAuthority Null, Ref one blank. A row written by statement: every blank as ''.
enum class BlankRule { AsRecordset, AsStatement };

// Writes the row (RefNum 0, both dates now) in one unit of work and returns its NodeID. Throws
// db::DbError when the table is no object's node table or the database refuses the row.
qint64 InsertNodeRow(db::Connection& connection, const QString& nodeTable, const NodeRowValues& row, BlankRule rule);

// Sets (mark) or clears the " <--" that ends the KBElement of a node carrying referring rows;
// a cleared mark goes only where no referring child is left. One unit of work.
void UpdateReferringMarkers(db::Connection& connection, const QString& nodeTable, bool mark,
                            const QVector<qint64>& nodeIds);

// The NodeIDs of the node table's rows, highest first, whose KBElement or one of the columns
// named is LIKE one of the patterns. Only the table's own columns stand in the statement, under
// their own names; a name the table lacks is passed over. Throws db::DbError.
QVector<qint64> FindNodeIDs(db::Connection& connection, const QString& nodeTable, const QStringList& columns,
                            const QVariantList& likePatterns);

// Whether the file holds no table under the node table's name (a view carrying it is no table).
// A file that cannot even tell is taken to hold it: the object's part of the file is damaged.
bool NodeTableMissing(db::Connection& connection, const QString& nodeTable);

}  // namespace tq::editor

/*
 * Copies an object's node rows, joined with their references, from a knowledge-base file into a
 * table of the working database. Small helpers build the SQL from one shared column order, and the
 * extra column (RefSummary or RefURL) is the one part that differs between targets. replaceRows is
 * the strict path, which passes errors on and rolls back; FillFocusTable is the lenient one, which
 * swallows errors and prefers an empty table to stale rows. GetTrunkCommentAndRef stands apart and
 * reads the file directly.
 */
#include "matcher/store/FocusTables.h"

#include <memory>
#include <optional>

#include "kb/ConnectionString.h"
#include "kb/KnowledgeBase.h"
#include "matcher/store/Connections.h"
#include "matcher/store/PaneSlots.h"
#include "kb/SqlText.h"
#include "kb/WorkingDatabase.h"

namespace tq::store {

namespace {

const QString kSourceAlias = QStringLiteral("src_kb");

// Columns are matched by position: these 10, the extra one, then the 6 below make the 17 values of
// an insert. A change here must also be made in selectStatement and in the placeholders of
// replaceRows.
const QString kNodeColumns = QStringLiteral(
    "NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency, KBElement, DateAdded, DateModified, EntBy");
const QString kMoreNodeColumns = QStringLiteral("Ref, RefNum, Comment, ResponsibleAuthority, OntVerIn, OntVerOut");

// The rows of an object joined with the references of its own file; source is the prefix of
// the file's tables ("alias." or nothing). extraSelect is the expression of the column that
// follows EntBy.
QString selectStatement(const QString& source, const QString& sourceTable, const QString& extraColumn,
                        const QString& extraSelect) {
  // The WHERE makes this an inner join: a row whose Ref is Null or matches no RefGUID is left out
  // of the copy.
  return " SELECT A.NodeID, A.ParentNodeID, A.NodeType, A.Attribute, A.NodeValue, "
         "A.Frequency, A.KBElement, A.DateAdded, A.DateModified, A.EntBy, " +
         extraSelect +
         " AS " + extraColumn + ", A.Ref, A.RefNum, A.Comment, A.ResponsibleAuthority, A.OntVerIn, A.OntVerOut "
         "   FROM " + source + "[" + sourceTable + "] A, " + source + "tbl_References B "
         "  WHERE A.Ref = B.RefGUID ";
}

QString insertHead(const QString& targetTable, const QString& extraColumn) {
  return " INSERT INTO [" + targetTable + "] (" + kNodeColumns + ", " + extraColumn + ", " + kMoreNodeColumns + ")";
}

// The insert of an object's rows from the attached file.
QString copyStatement(const QString& sourceTable, const QString& targetTable, const QString& extraColumn,
                      const QString& extraSelect) {
  return insertHead(targetTable, extraColumn) +
         selectStatement(kSourceAlias + ".", sourceTable, extraColumn, extraSelect);
}

// B is the references table of selectStatement. Authors X, RefYear 1999 and Title Y give X (1999),
// "Y", cut to 100 characters.
const QString kRefSummary =
    QStringLiteral("LEFT(B.Authors & ' (' & B.RefYear & '), \"' & B.Title & '\"', 100)");

// Empties the target and copies the source's rows into it with the extra column, in one
// transaction: on an error the target keeps what it held.
void replaceRows(const QString& sourceTable, const QString& sourceDB, const QString& targetTable,
                 const QString& extraColumn, const QString& extraValue) {
  // Table names are pasted into the SQL text, so both are checked before any statement is built
  // from them.
  kb::RequireObjectNodeTableName(sourceTable);
  kb::RequirePlainIdentifier(targetTable);
  db::Connection& c = SystemDBConnection();
  // A file a run keeps open is read through its connection: attaching it would read its whole
  // schema once more.
  const std::shared_ptr<db::Connection> open = OpenSourceConnection(sourceDB);
  std::optional<db::Attachment> source;
  // Declared before the transaction, the attachment outlives it and is released only after the
  // commit or rollback.
  if (!open) source.emplace(c, sourceDB, kSourceAlias);
  if (open) kb::RequireObjectTable(*open, sourceTable);
  else kb::RequireObjectTable(c, sourceTable, kSourceAlias);
  // The source table has been checked by now, so a missing one throws before any row is deleted.
  db::Transaction t(c);
  c.execute("DELETE FROM [" + targetTable + "]");
  if (open)
    c.copyRowsFrom(*open, selectStatement(QString(), sourceTable, extraColumn, extraValue),
                   insertHead(targetTable, extraColumn) + " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  else
    c.execute(copyStatement(sourceTable, targetTable, extraColumn, extraValue));
  t.commit();
}

}  // namespace

void FillFocusTable(const QString& sourceTable, const QString& sourceDB, const QString& focusTable) {
  db::Connection& c = SystemDBConnection();
  std::unique_ptr<db::Attachment> source;
  // A failure here leaves source null; the delete below still runs, so the previous object's rows
  // do not stay on show.
  try {
    kb::RequireObjectNodeTableName(sourceTable);
    source = std::make_unique<db::Attachment>(c, sourceDB, kSourceAlias);
  } catch (...) {
  }
  try {
    kb::RequirePlainIdentifier(focusTable);
    db::Transaction t(c);
    try {
      c.execute("DELETE FROM [" + focusTable + "]");
    } catch (...) {
    }
    if (source && kb::IsObjectTable(c, sourceTable, kSourceAlias)) {
      // The error stops here so that the commit below is still reached and the delete takes
      // effect.
      try {
        c.execute(copyStatement(sourceTable, focusTable, "RefSummary", kRefSummary));
      } catch (...) {
      }
    }
    t.commit();
  } catch (...) {
  }
}

void ReplaceFocusTableRows(const QString& sourceTable, const QString& sourceDB, const QString& focusTable) {
  replaceRows(sourceTable, sourceDB, focusTable, "RefSummary", kRefSummary);
}

void CopyNodeRowsWithRefURL(const QString& sourceTable, const QString& sourceDB, const QString& targetTable) {
  replaceRows(sourceTable, sourceDB, targetTable, "RefURL", "B.URL");
}

void GetTrunkCommentAndRef(int tabKey, const QString& table, const QString& dbPath, QString& comment,
                           QString& refGUID) {
  // Opening, checking and querying come before the first assignment, so a failure in them leaves
  // the outputs alone.
  try {
    const PaneSlot& pane = PaneSlots(tabKey);
    kb::RequirePlainIdentifier(table);
    db::Connection c(kb::GetConnectionString(pane.IsWeb ? dbPath : pane.DBPath), db::Connection::Mode::ReadOnly);
    kb::RequireObjectTable(c, table);
    // If several trunk rows exist, the first one returned is used.
    const db::Recordset rs = c.query("SELECT Comment, Ref " "  FROM [" + table + "]" " WHERE NodeType = 'trunk'");
    if (rs.isEmpty()) {
      comment = QStringLiteral("No Comment Entry");
      refGUID.clear();
      return;
    }
    comment = rs.isNull(0, "Comment") ? QStringLiteral("No Comment Entry") : rs.text(0, "Comment");
    refGUID = rs.isNull(0, "Ref") ? QString() : rs.text(0, "Ref");
  } catch (...) {
  }
}

}  // namespace tq::store

/*
 * Turns the two filled node tables into one two-sided results table. PrepareMatchResultTables
 * drives the run: it fills and cleans the node tables, writes the match results, resolves
 * referring values and replaces instance frequencies, and builds last because the build copies the
 * partner columns those steps change. Query rows keep their NodeID while match rows are stored
 * negated, so both trees fit in one table and the sign tells the side; this relies on positive ids
 * in the node tables. RelinkResultParents then hangs one tree's children under the other's paired
 * nodes.
 */
#include "matcher/store/ResultsTable.h"

#include "matcher/store/Connections.h"
#include "matcher/store/WorkingTables.h"
#include "kb/SqlText.h"
#include "kb/WorkingDatabase.h"

namespace tq::store {

namespace {

// A partner value that reads as a node id.
bool nodeIdOf(const QVariant& value, qint64& id) {
  // Goes through double so that "12" and "12.0" both give 12, while "12.5", empty text and words
  // are refused and leave id untouched.
  bool ok = false;
  const double d = value.toString().trimmed().toDouble(&ok);
  if (!ok || d != static_cast<double>(static_cast<qint64>(d))) return false;
  id = static_cast<qint64>(d);
  return true;
}

// Replaces node ids in the partner column of referring rows with the text of the node they point
// to. With partner value "7" and target node 7 holding "Red", the row ends up with "Red". Values
// that are no id, and ids without a node, stay as they are.
void resolveSide(db::Connection& c, const QString& table, const QString& partnerColumn, const QString& targetTable) {
  const db::Recordset rs = c.query("SELECT NodeID, " + partnerColumn + "   FROM [" + table + "]  WHERE " +
                                   partnerColumn + " is not Null    AND NodeType = 'referring' ");
  for (int r = 0; r < rs.rowCount(); ++r) {
    qint64 target = 0;
    if (!nodeIdOf(rs.value(r, 1), target)) continue;
    const db::Recordset t = c.query(" SELECT NodeValue   FROM [" + targetTable + "]  WHERE NodeID = ?", {target});
    if (t.isEmpty()) continue;
    c.execute("UPDATE [" + table + "]   SET " + partnerColumn + " = ? WHERE NodeID = ?",
              {db::TextValue(db::TextOf(t.value(0, 0))), rs.value(r, 0)});
  }
}

}  // namespace

// The two sides do not depend on each other, since each reads NodeValue and writes only a partner
// column. Run it once per fill: a resolved text that is itself a number would be taken for an id
// the next time.
void ResolveReferringValues(const QString& matchedTable, const QString& queriedTable) {
  kb::RequirePlainIdentifier(matchedTable);
  kb::RequirePlainIdentifier(queriedTable);
  db::Connection& c = SystemDBConnection();
  db::Savepoint t(c);
  resolveSide(c, matchedTable, "QueriedObjValue", queriedTable);
  resolveSide(c, queriedTable, "MatchedObjValue", matchedTable);
  t.commit();
}

void BuildResultsTable(const QString& resultsTable, const QString& matchedTable, const QString& queriedTable,
                       db::Connection& connection) {
  kb::RequirePlainIdentifier(resultsTable);
  kb::RequirePlainIdentifier(matchedTable);
  kb::RequirePlainIdentifier(queriedTable);
  // One transaction for the whole build: the table is rebuilt completely or left as it was.
  db::Savepoint t(connection);
  // Emptied inside the savepoint, so the old rows come back if a later step throws.
  connection.execute(" DELETE FROM [" + resultsTable + "]");
  // One row per query node, with its match partner alongside. MNID is the partner's id negated,
  // the form match rows use: query node 5 paired with match node 12 gives NodeID 5, QNID 5, MNID
  // -12. MAtt and MRef are left for the two calls below, and MPNID is not set.
  connection.execute(
      " INSERT INTO [" + resultsTable +
      "] (NodeID, ParentNodeID, Attribute, MatchType, NodeType, QNID, QPNID, QAtt, QValue, QFreq, QRef, QRefNum, "
      "QRefURL, QKBElement, QComment, QEntBy, MNID, MValue, MFreq, MKBElement, MComment, MRefURL)"
      " SELECT NodeID, ParentNodeID, Attribute, MatchType, NodeType, NodeID, ParentNodeID, Attribute, NodeValue, "
      "Frequency, Ref, RefNum, RefURL, KBElement, Comment, EntBy, -MObjNodeID, MatchedObjValue, MatchedObjFreq, "
      "MatchedObjValue, MObjComment, MatchedObjURL"
      "        From [" + queriedTable + "]");
  // The mirror image, one row per match node: match node 12 gives NodeID -12 and MNID -12, with
  // QNID 5 kept positive. Its parent id is negated too, so the match tree stays linked within
  // itself.
  connection.execute(
      " INSERT INTO [" + resultsTable +
      "] (NodeID, ParentNodeID, Attribute, MatchType, NodeType, QNID, QValue, QFreq, QRefURL, QKBElement, QComment, "
      "MNID, MPNID, MAtt, MValue, MFreq, MKBElement, MComment, MRef, MRefNum, MRefURL)"
      " SELECT -NodeID, -ParentNodeID, Attribute, MatchType, NodeType, QObjNodeID, QueriedObjValue, QueriedObjFreq, "
      "QueriedObjURL, QueriedObjValue, QObjComment, -NodeID, -ParentNodeID, Attribute, NodeValue, Frequency, "
      "KBElement, Comment, Ref, RefNum, RefURL"
      "        From [" + matchedTable + "]");
  FixResultAttributes(resultsTable, matchedTable, queriedTable, connection);
  FillResultRefs(resultsTable, matchedTable, queriedTable, connection);
  t.commit();
}

// Fills in the partner's attribute on paired rows, which the build leaves out. Ordinary matches
// share the attribute; for MOA matches it is cut out of MatchType, so "MOA: Color" (10 characters,
// less 5) gives "Color" and the type becomes caAKOma.
void FixResultAttributes(const QString& resultsTable, const QString& /*matchedTable*/, const QString& /*queriedTable*/,
                         db::Connection& connection) {
  kb::RequirePlainIdentifier(resultsTable);
  const QString u = "UPDATE [" + resultsTable + "] ";
  const QString matchRows = " WHERE QNID <> 0 AND NodeID < 0 ";
  const QString queryRows = " WHERE MNID <> 0    AND NodeID > 0 ";
  db::Savepoint t(connection);
  // Must run before the two updates that follow: they replace MatchType with a code that no longer
  // contains MOA, and this statement would then overwrite the attribute they extracted.
  connection.execute(u + "   SET QAtt = MAtt " + matchRows + "   AND MatchType NOT LIKE '%MOA%' ");
  connection.execute(u + "   SET QAtt = RIGHT(MatchType,LEN(MatchType)-12),        MatchType = 'maAKOca' " + matchRows +
                     "   AND MatchType LIKE 'partialMOA:%' ");
  connection.execute(u + "   SET QAtt = RIGHT(MatchType,LEN(MatchType)-5),        MatchType = 'caAKOma' " + matchRows +
                     "   AND MatchType LIKE 'MOA:%' ");
  connection.execute(u + "   SET MAtt = QAtt" + queryRows + "   AND MatchType NOT LIKE '%MOA%' ");
  connection.execute(u + "   SET MAtt = RIGHT(MatchType,LEN(MatchType)-12),        MatchType = 'maAKOca' " + queryRows +
                     "   AND MatchType LIKE 'partialMOA:%' ");
  connection.execute(u + "   SET MAtt = RIGHT(MatchType,LEN(MatchType)-5),        MatchType = 'caAKOma' " + queryRows +
                     "   AND MatchType LIKE 'MOA:%' ");
  t.commit();
}

void FillResultRefs(const QString& resultsTable, const QString& matchedTable, const QString& queriedTable,
                    db::Connection& connection) {
  kb::RequirePlainIdentifier(resultsTable);
  kb::RequirePlainIdentifier(matchedTable);
  kb::RequirePlainIdentifier(queriedTable);
  // For each paired row without the partner's reference: the partner's Ref (Null as empty text),
  // when the partner node exists.
  const auto fill = [&](const char* refColumn, const char* idColumn, const QString& nodeTable) {
    // ABS undoes the negation of match ids, so MNID -12 finds node 12 in the node table.
    const QString partner = "(SELECT Ref FROM [" + nodeTable + "] P WHERE P.NodeID = ABS([" + resultsTable + "]." +
                            idColumn + ") LIMIT 1)";
    // The EXISTS test keeps a missing partner apart from one without a reference: the first leaves
    // the column Null, the second gives empty text. Unmatched rows are not touched.
    connection.execute("UPDATE [" + resultsTable + "]    SET " + refColumn + " = IFNULL(" + partner + ", '') " +
                       " WHERE " + refColumn + " IS NULL   AND " + idColumn +
                       " <> 0   AND MatchType IS NOT NULL    AND MatchType <> 'unmatched' "
                       "   AND EXISTS (SELECT 1 FROM [" + nodeTable + "] P WHERE P.NodeID = ABS([" + resultsTable +
                       "]." + idColumn + "))");
  };
  db::Savepoint t(connection);
  fill("QRef", "QNID", queriedTable);
  fill("MRef", "MNID", matchedTable);
  t.commit();
}

// Makes one tree the leading one. With the query on the left, query rows return to their own
// parents, then match rows under a paired match node move below its query partner: for the pair 5
// and -12, rows with MPNID -12 get ParentNodeID 5. The other branch does the reverse, so rows with
// QPNID 5 get parent -12. Rows under an unpaired node are not moved.
void RelinkResultParents(bool queryOnLeft, const QString& resultsTable, db::Connection& connection) {
  kb::RequirePlainIdentifier(resultsTable);
  db::Savepoint t(connection);
  if (queryOnLeft) {
    connection.execute("UPDATE [" + resultsTable + "]    SET ParentNodeID = QPNID  WHERE QPNID <> 0 ");
    const db::Recordset rs = connection.query("SELECT QNID, MNID FROM [" + resultsTable +
                                              "] WHERE  NodeID > 0 AND MNID <> 0 ORDER BY rowid");
    // Pairs are applied in rowid order, so if several query rows name the same match node, the
    // last one gets its children.
    for (int r = 0; r < rs.rowCount(); ++r)
      connection.execute("UPDATE [" + resultsTable + "]    SET ParentNodeID = ? WHERE MPNID = ?",
                         {rs.value(r, 0).toLongLong(), rs.value(r, 1).toLongLong()});
  } else {
    connection.execute("UPDATE [" + resultsTable + "]    SET ParentNodeID = MPNID  WHERE MPNID <> 0 ");
    const db::Recordset rs = connection.query("SELECT QNID, MNID FROM [" + resultsTable +
                                              "] WHERE  NodeID < 0 AND QNID <> 0 ORDER BY rowid");
    for (int r = 0; r < rs.rowCount(); ++r)
      connection.execute("UPDATE [" + resultsTable + "]    SET ParentNodeID = ? WHERE QPNID = ?",
                         {rs.value(r, 1).toLongLong(), rs.value(r, 0).toLongLong()});
  }
  t.commit();
}

MatchTableSet MatchTableSet::Plain() {
  return {kb::kQueriedObjTable, kb::kMatchedObjTable, kb::kResultsTable, kb::kAdditionalResultsTable};
}

MatchTableSet MatchTableSet::Numbered(int n) {
  const QString s = QString::number(n);
  return {kb::kQueriedObjTable + s, kb::kMatchedObjTable + s, kb::kResultsTable + s, kb::kAdditionalResultsTable + s};
}

void PrepareMatchResultTables(const MatchTableSet& tables, const ObjectSource& query, const ObjectSource& match,
                              const MatchItems& items, const RunRoles& roles, const std::function<void()>& yield) {
  // The Results name alone decides which fill runs, and the plain fill is passed no table names,
  // so a set should come whole from Plain() or Numbered().
  const bool plain = tables.Results == kb::kResultsTable;
  try {
    if (yield) yield();
    if (plain)
      FillMatchWorkingTables(query, match);
    else
      FillNumberedWorkingTables(query, match, tables.Queried, tables.Matched);
    CleanKBElements(tables.Matched);
    CleanKBElements(tables.Queried);
    if (yield) yield();
    WriteMatchResults(items, roles, tables.Matched, tables.Queried, tables.Additional);
    ResolveReferringValues(tables.Matched, tables.Queried);
    ReplaceInstanceFrequencies(roles, tables.Matched, tables.Queried);
    if (yield) yield();
    BuildResultsTable(tables.Results, tables.Matched, tables.Queried, SystemDBConnection());
  } catch (...) {
    // Also reached when yield throws. The rollback comes first, so that the clearing is not part
    // of a transaction the failed step left open.
    db::Connection& c = SystemDBConnection();
    c.rollback();
    for (const QString& t : {tables.Results, tables.Additional, tables.Matched, tables.Queried}) {
      try {
        // Each table is cleared on its own: a failure here neither stops the others nor replaces
        // the original error, which is rethrown below.
        ClearTable(t);
      } catch (...) {
      }
    }
    throw;
  }
}

}  // namespace tq::store

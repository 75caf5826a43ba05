/*
 * Fills the working tables of a match and writes the matcher's items into them. Node rows of both
 * objects are copied in first; then each item puts the partner's value, frequency, link, comment
 * and id on the row of the other object. Later steps shorten the KBElement texts and turn model
 * frequency words back into instance words. Apart from LookupNodeField, which is given a
 * connection, the statements here run on SystemDBConnection(). A NodeID of -1 stands for no node.
 */
#include "matcher/store/WorkingTables.h"

#include <QHash>

#include "kb/Frequency.h"
#include "matcher/store/Connections.h"
#include "matcher/store/FocusTables.h"
#include "kb/SqlText.h"
#include "kb/WorkingDatabase.h"
#include "platform/db/Statement.h"

namespace tq::store {

namespace {

// Partner columns of the matched table (query partner) or of the queried table (match partner).
struct PartnerColumns {
  const char* value;
  const char* freq;
  const char* url;
  const char* id;
  const char* comment;
};
constexpr PartnerColumns kQueryPartner{"QueriedObjValue", "QueriedObjFreq", "QueriedObjURL", "QObjNodeID", "QObjComment"};
constexpr PartnerColumns kMatchPartner{"MatchedObjValue", "MatchedObjFreq", "MatchedObjURL", "MObjNodeID", "MObjComment"};

// Without a partner only the match type is written and the partner columns keep what they hold.
// With neither partner nor node there is nothing to write. Otherwise the partner columns and the
// type are set together in one UPDATE.
void writePartner(const PartnerColumns& col, const QString& table, const QString& value, const QString& frequency,
                  const QString& url, const QString& comment, qint64 partnerNodeID, qint64 nodeID,
                  const QString& matchType) {
  kb::RequirePlainIdentifier(table);
  db::Connection& c = SystemDBConnection();
  if (partnerNodeID == -1) {
    if (nodeID == -1) return;
    c.execute("UPDATE [" + table + "] " "   SET Matchtype = ?" " WHERE NodeID = ?", {db::TextValue(matchType), nodeID});
    return;
  }
  c.execute(QString("UPDATE [%1]    SET %2 = ?,        %3 = ?,        %4 = ?,        %5 = ?,        %6 = ?,"
                    "       Matchtype = ?  WHERE NodeID = ?")
                .arg(table, col.value, col.freq, col.url, col.id, col.comment),
            {db::TextValue(value), db::TextValue(frequency), db::TextValue(url), partnerNodeID, db::TextValue(comment),
             db::TextValue(matchType), nodeID});
}

// The fields of a working table's rows that the items read, by NodeID. Writing the items
// changes only partner columns and match types, so the rows are read once, not per item.
class NodeFieldIndex {
 public:
  // Reads the table once into a hash. The index is a snapshot, so code that changes NodeValue,
  // Comment, RefURL or Attribute while items are written would make it stale.
  NodeFieldIndex(db::Connection& c, const QString& table) {
    kb::RequirePlainIdentifier(table);
    const db::Recordset rs = c.query("SELECT NodeID, NodeValue, [Comment], RefURL, Attribute  FROM [" + table + "]");
    rows_.reserve(rs.rowCount());
    for (int r = 0; r < rs.rowCount(); ++r) {
      if (rs.value(r, 0).isNull()) continue;
      // The first row of a NodeID is the one a lookup by NodeID finds.
      const qint64 id = rs.value(r, 0).toLongLong();
      if (rows_.contains(id)) continue;
      rows_.insert(id, {db::TextOf(rs.value(r, 1)), db::TextOf(rs.value(r, 2)), db::TextOf(rs.value(r, 3)),
                        db::TextOf(rs.value(r, 4))});
    }
  }
  // As LookupNodeValue, LookupCommentAndURL and LookupWorkingField(.., "Attribute", ..).
  QString value(qint64 id, const QString& defaultValue) const {
    // The default applies only when the node is missing; a row whose NodeValue is Null gives empty
    // text.
    const auto it = rows_.constFind(id);
    return it == rows_.constEnd() ? defaultValue : it->value;
  }
  void commentAndUrl(qint64 id, QString& url, QString& comment) const {
    // Both outputs are cleared first, so a missing node cannot leave the texts of the previous
    // lookup in the caller's variables.
    url.clear();
    comment.clear();
    if (id == -1) return;
    const auto it = rows_.constFind(id);
    if (it == rows_.constEnd()) return;
    comment = it->comment;
    url = it->url;
  }
  QString attribute(qint64 id) const {
    const auto it = rows_.constFind(id);
    return it == rows_.constEnd() ? QString() : it->attribute;
  }

 private:
  struct Fields {
    QString value, comment, url, attribute;
  };
  QHash<qint64, Fields> rows_;
};

// One matched or mismatched item: each side's row gets its partner.
void writeItem(const ResultItem& item, bool rewriteTypes, const RunRoles& roles, const QString& matchedTable,
               const QString& queriedTable, const NodeFieldIndex& matchedRows, const NodeFieldIndex& queriedRows) {
  // Items speak of instance and model, the tables of query and match; QObjAsIns maps one to the
  // other. With InsNodeID 7, MdlNodeID 12 and QObjAsIns set, row 12 of the matched table gets
  // partner 7 and row 7 of the queried table gets partner 12.
  const qint64 q = roles.QObjAsIns ? item.InsNodeID : item.MdlNodeID;
  const qint64 m = roles.QObjAsIns ? item.MdlNodeID : item.InsNodeID;
  const QString& qValue = roles.QObjAsIns ? item.InsValue : item.MdlValue;
  const QString& qFreq = roles.QObjAsIns ? item.InsFreq : item.MdlFreq;
  const QString& mValue = roles.QObjAsIns ? item.MdlValue : item.InsValue;
  const QString& mFreq = roles.QObjAsIns ? item.MdlFreq : item.InsFreq;

  // The type for the matched row is rewritten with the attribute of the query node, and further
  // down the other way round, so the two rows of one item can end up with different types.
  const QString t1 = rewriteTypes ? RewriteAKOAttType(item.MatchType, queriedRows.attribute(q)) : item.MatchType;
  const QString queryValue = queriedRows.value(q, qValue);
  QString url, comment;
  queriedRows.commentAndUrl(q, url, comment);
  WriteQueryPartner(matchedTable, queryValue, qFreq, url, comment, q, m, t1);

  const QString t2 = rewriteTypes ? RewriteAKOAttType(item.MatchType, matchedRows.attribute(m)) : item.MatchType;
  const QString matchValue = matchedRows.value(m, mValue);
  matchedRows.commentAndUrl(m, url, comment);
  WriteMatchPartner(queriedTable, matchValue, mFreq, url, comment, m, q, t2);
}

}  // namespace

void FillMatchWorkingTables(const ObjectSource& query, const ObjectSource& match) {
  // The four tables are emptied in one commit: each commit waits for the disk.
  {
    db::Connection& c = SystemDBConnection();
    db::Savepoint t(c);
    for (const QString& table :
         {kb::kMatchedObjTable, kb::kQueriedObjTable, kb::kResultsTable, kb::kAdditionalResultsTable})
      c.execute("DELETE FROM [" + table + "]");
    t.commit();
  }
  // Only the results table loses its user_ columns here; the other three are just emptied.
  DropUserColumns(kb::kResultsTable);
  CopyNodeRowsWithRefURL(query.Table, query.DBPath, kb::kQueriedObjTable);
  CopyNodeRowsWithRefURL(match.Table, match.DBPath, kb::kMatchedObjTable);
}

// Nothing is emptied here, so the numbered tables must exist and be empty beforehand, or old rows
// would mix with the new ones.
void FillNumberedWorkingTables(const ObjectSource& query, const ObjectSource& match, const QString& queriedTable,
                               const QString& matchedTable) {
  CopyNodeRowsWithRefURL(query.Table, query.DBPath, queriedTable);
  CopyNodeRowsWithRefURL(match.Table, match.DBPath, matchedTable);
}

void WriteMatchResults(const MatchItems& items, const RunRoles& roles, const QString& matchedTable,
                       const QString& queriedTable, const QString& additionalTable) {
  // All items go into one savepoint, so an error part of the way through leaves none of them
  // written.
  db::Connection& c = SystemDBConnection();
  db::Savepoint t(c);
  // These rows are marked first. A matched or mismatched item for the same node then overwrites
  // the mark, since its UPDATE does not ask for a Null type.
  for (const AlreadyMatchedItem& a : items.AlreadyMatched) {
    const qint64 q = roles.QObjAsIns ? a.InsNodeID : a.MdlNodeID;
    const qint64 m = roles.QObjAsIns ? a.MdlNodeID : a.InsNodeID;
    AddAdditionalResult(additionalTable, matchedTable, queriedTable, m, q, a.MatchType);
  }
  if (!items.Matched.isEmpty() || !items.Mismatched.isEmpty()) {
    // Built only when there are items to write, which spares reading both tables otherwise.
    const NodeFieldIndex matchedRows(c, matchedTable), queriedRows(c, queriedTable);
    for (const ResultItem& item : items.Matched)
      writeItem(item, true, roles, matchedTable, queriedTable, matchedRows, queriedRows);
    // While the query takes the model role, mismatched items keep the rule program's type.
    for (const ResultItem& item : items.Mismatched)
      writeItem(item, roles.QObjAsIns, roles, matchedTable, queriedTable, matchedRows, queriedRows);
  }
  t.commit();
}

void WriteQueryPartner(const QString& table, const QString& value, const QString& frequency, const QString& url,
                       const QString& comment, qint64 partnerNodeID, qint64 nodeID, const QString& matchType) {
  writePartner(kQueryPartner, table, value, frequency, url, comment, partnerNodeID, nodeID, matchType);
}

void WriteMatchPartner(const QString& table, const QString& value, const QString& frequency, const QString& url,
                       const QString& comment, qint64 partnerNodeID, qint64 nodeID, const QString& matchType) {
  writePartner(kMatchPartner, table, value, frequency, url, comment, partnerNodeID, nodeID, matchType);
}

void AddAdditionalResult(const QString& additionalTable, const QString& matchedTable, const QString& queriedTable,
                         qint64 mObjNodeID, qint64 qObjNodeID, const QString& matchType) {
  kb::RequirePlainIdentifier(additionalTable);
  db::Connection& c = SystemDBConnection();
  c.execute("INSERT INTO [" + additionalTable + "]            (MObjNodeID,      QObjNodeID,       MatchType) VALUES (?, ?, ?)",
            {mObjNodeID, qObjNodeID, db::TextValue(matchType)});
  // The prefix of the type alone decides which object's row is marked: the queried one for the
  // model prefix, the matched one for all other types.
  const bool modelSide = matchType.startsWith(kAlreadyMatchedMdlPrefix);
  const QString& table = modelSide ? queriedTable : matchedTable;
  kb::RequirePlainIdentifier(table);
  // The Null test keeps a type that is already set. The additional row above is inserted in either
  // case, so one node can have several additional rows but a single mark.
  c.execute("UPDATE [" + table + "] " "   SET Matchtype = 'alreadyMatched' " " WHERE NodeID = ?" "   AND MatchType IS NULL ",
            {modelSide ? qObjNodeID : mObjNodeID});
}

QString LookupNodeValue(const QString& table, qint64 nodeID, const QString& defaultValue) {
  kb::RequirePlainIdentifier(table);
  const db::Recordset rs =
      SystemDBConnection().query("SELECT NodeValue " "   FROM [" + table + "] WHERE NodeID = ?", {nodeID});
  // As in the index, the default stands for a missing row, not for a Null value.
  if (rs.isEmpty()) return defaultValue;
  return db::TextOf(rs.value(0, 0));
}

void LookupCommentAndURL(const QString& table, qint64 nodeID, QString& url, QString& comment) {
  url.clear();
  comment.clear();
  if (nodeID == -1) return;
  kb::RequirePlainIdentifier(table);
  const db::Recordset rs =
      SystemDBConnection().query("SELECT [Comment], RefURL " "   FROM [" + table + "] WHERE NodeID = ?", {nodeID});
  if (rs.isEmpty()) return;
  comment = db::TextOf(rs.value(0, 0));
  url = db::TextOf(rs.value(0, 1));
}

QString LookupWorkingField(const QString& table, const QString& field, qint64 nodeID) {
  return LookupNodeField(table, SystemDBConnection(), field, nodeID);
}

QString LookupNodeField(const QString& table, db::Connection& connection, const QString& field, qint64 nodeID) {
  // Table and field names cannot be bound as parameters, so they are checked before they go into
  // the SQL text.
  kb::RequirePlainIdentifier(table);
  kb::RequirePlainIdentifier(field);
  const db::Recordset rs =
      connection.query("SELECT [" + field + "]  FROM [" + table + "] WHERE NodeID = ?", {nodeID});
  if (rs.isEmpty()) return {};
  return db::TextOf(rs.value(0, 0));
}

QString CleanKBElementText(const QString& kbElement) {
  QString s = kbElement;
  const int hyphen = s.indexOf('-');
  // Cuts through the first hyphen and the one character after it. "Color - red -->" becomes "red
  // -->", and after the arrow and the outer spaces are removed, "red". A text that ends at or
  // right after that character becomes empty; one without a hyphen is kept whole.
  if (hyphen >= 0) s = hyphen + 2 < s.size() ? s.mid(hyphen + 2) : QString(QLatin1String(""));
  s.remove(QLatin1String("-->"));
  s.remove(QLatin1String("<--"));
  int from = 0, to = s.size();
  while (from < to && s.at(from) == ' ') ++from;
  while (to > from && s.at(to - 1) == ' ') --to;
  return s.mid(from, to - from);
}

// Run this once per filling of the table. "Color - T-cell" becomes "T-cell", but a second run
// would cut at the remaining hyphen and leave "ell".
void CleanKBElements(const QString& table) {
  kb::RequirePlainIdentifier(table);
  db::Connection& c = SystemDBConnection();
  const db::Recordset rs = c.query("SELECT KBElement, NodeID " "  FROM [" + table + "]");
  db::Savepoint t(c);
  {
    // The inner block ends the prepared statement before the savepoint is committed.
    db::Statement update = db::prepare(c, " UPDATE [" + table + "]    SET KBElement = ?   WHERE NodeID = ?");
    for (int r = 0; r < rs.rowCount(); ++r) {
      if (rs.value(r, 0).isNull()) continue;  // nothing to cut
      update.execute({db::TextValue(CleanKBElementText(rs.value(r, 0).toString())), rs.value(r, 1)});
    }
  }
  t.commit();
}

void ReplaceFieldValue(const QString& table, const QString& field, const QString& oldValue, const QString& newValue) {
  kb::RequirePlainIdentifier(table);
  kb::RequirePlainIdentifier(field);
  db::Connection& c = SystemDBConnection();
  db::Savepoint t(c);
  // Equality does not hold for Null, so rows with a Null field stay as they are, even when
  // oldValue is empty.
  c.execute(" UPDATE [" + table + "]     SET [" + field + "] = ?    WHERE [" + field + "] = ? ",
            {db::TextValue(newValue), db::TextValue(oldValue)});
  t.commit();
}

void ReplaceInstanceFrequencies(const RunRoles& roles, const QString& matchedTable, const QString& queriedTable) {
  // Each instance word back from the model word the engine compared it as.
  const auto replace = [](const QString& table, const QString& column) {
    // The words are replaced one after another in the same column, so each pass sees what earlier
    // ones wrote. The order of the words therefore matters if two of them share a model word.
    for (const QString& word : kb::FrequencyWords(kb::ObjectKind::Instance))
      ReplaceFieldValue(table, column, kb::InstanceToModelFrequency(word), word);
  };
  // An object's frequency stands in its own table and again as the partner frequency in the other
  // one. Both are changed so the two sides agree, which means the items must have been written
  // before this runs.
  if (roles.MObjIsIns) {
    replace(matchedTable, "Frequency");
    replace(queriedTable, "MatchedObjFreq");
  }
  // Independent of the test above: when both objects are instances, all four columns are changed.
  if (roles.QObjIsIns) {
    replace(queriedTable, "Frequency");
    replace(matchedTable, "QueriedObjFreq");
  }
}

void DropUserColumns(const QString& table) {
  kb::RequirePlainIdentifier(table);
  db::Connection& c = SystemDBConnection();
  // The prefix is compared with regard to case, so a column named "User_x" stays. Names are quoted
  // because they come from the schema.
  for (const db::ColumnInfo& col : c.columns(table))
    if (col.name.startsWith(QLatin1String("user_"), Qt::CaseSensitive))
      c.executeNative("ALTER TABLE " + kb::SqlQuoteName(table) + " DROP COLUMN " + kb::SqlQuoteName(col.name));
}

}  // namespace tq::store

#pragma once
// The working tables of one match: tbl_QueriedObj and tbl_MatchedObj with both objects' node
// rows and their partners, tbl_AdditionalResults with the already-matched items, and the
// routines that fill them from the knowledge-base files and the parsed comment terms.
// All of it works on the working database's connection unless a connection is given.
#include <QString>
#include <QVariant>

#include "matcher/store/MatchItems.h"
#include "platform/db/Database.h"

namespace tq::store {

// Empties tbl_MatchedObj, tbl_QueriedObj, tbl_Results (dropping its user_ columns) and
// tbl_AdditionalResults, then copies the query's rows into tbl_QueriedObj and the match
// object's into tbl_MatchedObj. The sources are those remembered when the run started.
void FillMatchWorkingTables(const ObjectSource& query, const ObjectSource& match);
// The same copy into the numbered tables of a single-match window; empties nothing else.
void FillNumberedWorkingTables(const ObjectSource& query, const ObjectSource& match, const QString& queriedTable,
                               const QString& matchedTable);

// Writes the parsed items into the tables, in one transaction (rolled back on an error):
// already-matched items first, then matched, then mismatched items.
void WriteMatchResults(const MatchItems& items, const RunRoles& roles, const QString& matchedTable,
                       const QString& queriedTable, const QString& additionalTable);

// The partner columns of one row: WriteQueryPartner on a row of the matched table,
// WriteMatchPartner on a row of the queried table. partnerNodeID -1 writes only the type.
void WriteQueryPartner(const QString& table, const QString& value, const QString& frequency, const QString& url,
                       const QString& comment, qint64 partnerNodeID, qint64 nodeID, const QString& matchType);
void WriteMatchPartner(const QString& table, const QString& value, const QString& frequency, const QString& url,
                       const QString& comment, qint64 partnerNodeID, qint64 nodeID, const QString& matchType);

// Records one already-matched item and marks its row "alreadyMatched" while the row has no
// type: the query row for an "alreadyMatchedMdl_" type, else the match row.
void AddAdditionalResult(const QString& additionalTable, const QString& matchedTable, const QString& queriedTable,
                         qint64 mObjNodeID, qint64 qObjNodeID, const QString& matchType);

// Lookups on the working database. A Null column reads as empty text.
QString LookupNodeValue(const QString& table, qint64 nodeID, const QString& defaultValue);
void LookupCommentAndURL(const QString& table, qint64 nodeID, QString& url, QString& comment);
QString LookupWorkingField(const QString& table, const QString& field, qint64 nodeID);
// The same read on another connection (a results window's data control).
QString LookupNodeField(const QString& table, db::Connection& connection, const QString& field, qint64 nodeID);

// Cuts every KBElement of a working table to its value part ("Commodity - Gold" -> "Gold"),
// removing the referring markers "-->" and "<--".
void CleanKBElements(const QString& table);
// The KBElement text CleanKBElements writes.
QString CleanKBElementText(const QString& kbElement);

// Replaces one exact value of a column by another, in a transaction of its own.
void ReplaceFieldValue(const QString& table, const QString& field, const QString& oldValue, const QString& newValue);
// "always"/"never" become "present"/"absent" in the frequency columns that describe instances.
void ReplaceInstanceFrequencies(const RunRoles& roles, const QString& matchedTable, const QString& queriedTable);

// Drops every column whose name begins with "user_" (case-sensitive) from a working table.
void DropUserColumns(const QString& table);

}  // namespace tq::store

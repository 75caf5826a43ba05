#pragma once
// Layouts of the working database's tables that hold an object in focus, one match of a run,
// its two-sided results and the ranking of a run. The shipped working database is generated
// from these same statements; the routines never create or alter the shipped tables.
#include <QString>
#include <QStringList>

#include "platform/db/Database.h"

namespace tq::kb {

// Names of the shipped tables.
inline const QString kQueriedObjTable = QStringLiteral("tbl_QueriedObj");
inline const QString kMatchedObjTable = QStringLiteral("tbl_MatchedObj");
inline const QString kResultsTable = QStringLiteral("tbl_Results");
inline const QString kAdditionalResultsTable = QStringLiteral("tbl_AdditionalResults");
inline const QString kScoresTable = QStringLiteral("tbl_Scores");

// The four In Focus tables: left model, left instance, right model, right instance.
QStringList FocusTableNames();

// CREATE TABLE statements (Jet dialect).
// In Focus table: the node-table columns with RefSummary after EntBy.
QString GetFocusTableDDL(const QString& name);
// tbl_QueriedObj / tbl_MatchedObj: the node-table columns with RefURL after EntBy, then the six
// partner columns of that side.
QString GetQueriedObjTableDDL(const QString& name = kQueriedObjTable);
QString GetMatchedObjTableDDL(const QString& name = kMatchedObjTable);
// tbl_Results: the two-sided table.
QString GetResultsTableDDL(const QString& name = kResultsTable);
// tbl_AdditionalResults: MObjNodeID, QObjNodeID, MatchType.
QString GetAdditionalResultsTableDDL(const QString& name = kAdditionalResultsTable);
// tbl_Scores: MatchObject, OverallScore, Rank, Penalties, Rewards.
QString GetScoresTableDDL(const QString& name = kScoresTable);

// Every statement that makes the four In Focus tables, the four result tables and tbl_Scores,
// with their NodeID indexes, in order.
QStringList GetWorkingTablesDDL();
// Runs GetWorkingTablesDDL on a connection in one transaction.
void CreateWorkingTables(db::Connection& connection);

// Column lists of the tables above, in table order.
QStringList NodeCopyColumns();          // NodeID .. EntBy, RefURL, Ref .. OntVerOut (17)
QStringList QueriedObjPartnerColumns(); // MatchedObjValue .. Matchtype (6)
QStringList MatchedObjPartnerColumns(); // QueriedObjValue .. Matchtype (6)
QStringList ResultsColumns();           // NodeID .. MRefURL (26)


}  // namespace tq::kb

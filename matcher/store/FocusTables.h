#pragma once
// Copies of an object's node rows in the working database: the In Focus tables (each row with a
// one-line summary of its reference) and the working tables of a match (each row with its
// reference's URL).
#include <QString>

namespace tq::store {

// Empties focusTable and copies into it the rows of sourceTable in the file sourceDB that carry
// a reference of that file, each with RefSummary. Never fails: a missing file, table or
// tbl_References leaves the focus table empty.
void FillFocusTable(const QString& sourceTable, const QString& sourceDB, const QString& focusTable);

// The same copy in one transaction that fails loudly: a missing file, table or tbl_References
// throws db::DbError and the focus table keeps the rows it held.
void ReplaceFocusTableRows(const QString& sourceTable, const QString& sourceDB, const QString& focusTable);

// Empties targetTable (tbl_QueriedObj, tbl_MatchedObj or a numbered copy) and copies into it
// the rows of sourceTable in sourceDB, each with its reference's URL as RefURL. All in one
// transaction: on an error the target keeps what it held, and the error passes on.
void CopyNodeRowsWithRefURL(const QString& sourceTable, const QString& sourceDB, const QString& targetTable);

// The Comment and Ref of the trunk row of an object's node table: "No Comment Entry" and an
// empty reference when there is no trunk row or the columns are Null. Read from dbPath for a Web
// pane, else from the file the pane shows. Any error leaves the outputs as they were.
void GetTrunkCommentAndRef(int tabKey, const QString& table, const QString& dbPath, QString& comment, QString& refGUID);

}  // namespace tq::store

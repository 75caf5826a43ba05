#pragma once
// Empty copies of the working tables' structure (numbered sets of single-match windows, the
// tables of a results file) and the dropping of leftover numbered copies.
#include <QString>

#include "platform/db/Database.h"

namespace tq::store {

// Creates, in the connection's database, empty copies of tbl_QueriedObj, tbl_MatchedObj,
// tbl_Results and tbl_AdditionalResults of the working database under the given names.
void CopyWorkingTableStructures(db::Connection& connection, bool withUserColumns, const QString& queriedName,
                                const QString& matchedName, const QString& resultsName, const QString& additionalName);

// One copy: every column of sourceTable (of the working database) with its name, type, size and
// nullability, user_ columns only when asked; no keys, indexes, defaults or automatic numbering.
void CopyTableStructure(db::Connection& connection, bool withUserColumns, const QString& newName,
                        const QString& sourceTable);
// The same from a source table on any connection.
void CopyTableStructureFrom(db::Connection& source, const QString& sourceTable, db::Connection& target,
                            const QString& newName, bool withUserColumns);

// Drops every working-table copy in the working database.
void DropWorkingTableCopies();

// True for a name that begins with tbl_AdditionalResults, tbl_QueriedObj, tbl_Results or
// tbl_MatchedObj and is not that name itself (case-sensitive).
bool IsWorkingTableCopy(const QString& name);

}  // namespace tq::store

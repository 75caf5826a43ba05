#pragma once
// Numbered copies of the result tables in the working database (tbl_Results2 ...).
#include <QString>

namespace tq::store {

// True for a name that begins with tbl_AdditionalResults, tbl_QueriedObj, tbl_Results or
// tbl_MatchedObj (case-sensitive) and is not that name itself.
bool IsWorkingTableCopy(const QString& name);
// Drops every such table of the working database. Errors pass to the caller.
void DropWorkingTableCopies();

}  // namespace tq::store

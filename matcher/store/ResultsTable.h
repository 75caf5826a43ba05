#pragma once
// The two-sided results table: every node of both objects as a row (query nodes with their ids,
// match nodes with their ids negated), each paired row carrying its partner in the other half.
#include <QString>
#include <functional>

#include "matcher/store/MatchItems.h"
#include "platform/db/Database.h"

namespace tq::store {

// Puts the target's value in place of a referring partner's value (a NodeID of the other
// object), on the match side, then on the query side. Works on the working database.
void ResolveReferringValues(const QString& matchedTable, const QString& queriedTable);

// Rebuilds resultsTable from the two working tables on the given connection, then fills the
// partner attributes and references. Each step is one transaction; on an error it is rolled back
// and the error passes on.
void BuildResultsTable(const QString& resultsTable, const QString& matchedTable, const QString& queriedTable,
                       db::Connection& connection);
// The partner attributes, splitting the rewritten "partialMOA: " / "MOA: " types.
void FixResultAttributes(const QString& resultsTable, const QString& matchedTable, const QString& queriedTable,
                         db::Connection& connection);
// The partner's RefGUID of paired rows whose type is neither empty nor "unmatched".
void FillResultRefs(const QString& resultsTable, const QString& matchedTable, const QString& queriedTable,
                    db::Connection& connection);

// Hangs the other object's nodes under the paired nodes of the side shown (query side when
// queryOnLeft). The outcome depends only on the direction, not on earlier calls.
void RelinkResultParents(bool queryOnLeft, const QString& resultsTable, db::Connection& connection);

// One set of tables a match is prepared in: the plain working tables or the numbered copies of
// a single-match window.
struct MatchTableSet {
  QString Queried, Matched, Results, Additional;
  static MatchTableSet Plain();
  static MatchTableSet Numbered(int n);  // "tbl_QueriedObj" + n, ...
};

// Prepares the results of one match object from its parsed items: the rows of both objects are
// copied (the plain set is emptied first, with the user_ columns of tbl_Results dropped), the
// KBElements cut, the items written, referring values resolved, instance frequencies renamed and
// the results table built. `yield` (may be empty) runs before the copy, the writing and the build.
// On an error all four tables of the set are emptied before the error passes on, so they never
// hold a half-built result.
void PrepareMatchResultTables(const MatchTableSet& tables, const ObjectSource& query, const ObjectSource& match,
                              const MatchItems& items, const RunRoles& roles,
                              const std::function<void()>& yield = {});

}  // namespace tq::store

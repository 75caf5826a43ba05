/*
 * Holds the two program-wide connections and, in the program state, a cache of source-file
 * connections counted by live scopes. SourceConnection fills the cache only while a scope lives;
 * OpenSourceConnection just looks into it and opens nothing. The clearing routines work on the
 * system connection.
 */
#include "matcher/store/Connections.h"

#include "kb/ConnectionString.h"
#include "matcher/store/MatcherState.h"

namespace tq::store {

using matcher::Program;

db::Connection& SystemDBConnection() {
  static db::Connection c;
  return c;
}

db::Connection& OntologyDBConnection() {
  static db::Connection c;
  return c;
}

SourceConnectionScope::SourceConnectionScope() { ++Program().sourceConnectionScopes; }

SourceConnectionScope::~SourceConnectionScope() {
  // A program reset meanwhile has already dropped the connections.
  matcher::MatcherState& program = Program();
  // Testing before lowering keeps the count from going below 0 after a reset. With two nested
  // scopes the inner end goes from 2 to 1 and keeps the files; the outer goes from 1 to 0 and
  // drops them.
  if (program.sourceConnectionScopes > 0 && --program.sourceConnectionScopes == 0) program.sourceConnections.clear();
}

std::shared_ptr<db::Connection> SourceConnection(const QString& databasePath) {
  matcher::MatcherState& program = Program();
  if (program.sourceConnectionScopes == 0)
    return std::make_shared<db::Connection>(kb::GetConnectionString(databasePath));
  auto& kept = program.sourceConnections[databasePath];
  if (!kept || !kept->isOpen()) kept = std::make_shared<db::Connection>(kb::GetConnectionString(databasePath));
  return kept;
}

std::shared_ptr<db::Connection> OpenSourceConnection(const QString& databasePath) {
  const auto& kept = Program().sourceConnections;
  const auto it = kept.constFind(databasePath);
  return it != kept.constEnd() && *it && (*it)->isOpen() ? *it : nullptr;
}

void ClearTable(const QString& table) {
  db::Connection& c = SystemDBConnection();
  db::Transaction t(c);
  c.execute("DELETE FROM [" + table + "]");
  t.commit();
}

void ClearWorkingTables() {
  // One transaction per table: an error midway leaves the earlier tables empty and the later ones
  // as they were.
  for (const char* t : {"tbl_Right_SingleInstance", "tbl_Right_SingleModel", "tbl_Left_SingleInstance",
                        "tbl_Left_SingleModel", "tbl_MatchedObj", "tbl_Results", "tbl_AdditionalResults",
                        "tbl_QueriedObj", "tbl_Scores"})
    ClearTable(t);
}

}  // namespace tq::store

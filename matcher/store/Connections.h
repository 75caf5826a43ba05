#pragma once
// The matcher's two global connections, and the description files a run keeps open.
#include <QString>
#include <memory>

#include "platform/db/Database.h"

namespace tq::store {

// The working database (TQ_sys.zyn) and the ontology (TQ_ont.zyn), open from start-up to shutdown.
db::Connection& SystemDBConnection();
db::Connection& OntologyDBConnection();

// While a scope lives (a matching run and the showing of its results), each description file
// is opened once: opening a knowledge base of many descriptions reads its whole schema. The last
// scope closes them; a program reset drops them at once.
class SourceConnectionScope {
 public:
  SourceConnectionScope();
  ~SourceConnectionScope();
  SourceConnectionScope(const SourceConnectionScope&) = delete;
  SourceConnectionScope& operator=(const SourceConnectionScope&) = delete;
};
// The scope's connection to the file, opened on first use; outside a scope, one of its own.
// Throws DbError when the file cannot be opened.
std::shared_ptr<db::Connection> SourceConnection(const QString& databasePath);
// The scope's open connection to the file, or none.
std::shared_ptr<db::Connection> OpenSourceConnection(const QString& databasePath);

// Empties one table of the working database in a transaction of its own. Errors pass on.
void ClearTable(const QString& table);
// Empties the In Focus and result tables and tbl_Scores, in order; the advice tables and
// tbl_PrologScores stay as they are.
void ClearWorkingTables();

}  // namespace tq::store

#pragma once
// The matcher's two global connections.
#include <QString>

#include "platform/db/Database.h"

namespace tq::store {

// The working database (TQ_sys.zyn) and the ontology (TQ_ont.zyn), open from start-up to shutdown.
db::Connection& SystemDBConnection();
db::Connection& OntologyDBConnection();

// Empties one table of the working database in a transaction of its own. Errors pass on.
void ClearTable(const QString& table);
// Empties the In Focus and result tables and tbl_Scores, in order; the advice tables and
// tbl_PrologScores stay as they are.
void ClearWorkingTables();

}  // namespace tq::store

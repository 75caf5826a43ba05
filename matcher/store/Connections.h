#pragma once
// The connection string of every database file and the matcher's two global connections.
#include <QString>

#include "platform/db/Database.h"

namespace tq::store {

// "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=<path>;Jet OLEDB:Database Password=" with the
// path unchanged; the database layer reads the path back out of it.
QString GetConnectionString(const QString& path);

// The working database (TQ_sys.zyn) and the ontology (TQ_ont.zyn), open from start-up to shutdown.
db::Connection& SystemDBConnection();
db::Connection& OntologyDBConnection();

// Empties one table of the working database in a transaction of its own. Errors pass on.
void ClearTable(const QString& table);
// Empties the In Focus and result tables and tbl_Scores, in order; the advice tables and
// tbl_PrologScores stay as they are.
void ClearWorkingTables();

}  // namespace tq::store

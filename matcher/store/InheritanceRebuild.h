#pragma once
// The matcher's rebuild of one object's inherited rows (the XML import calls it for each object
// it writes), a thin routine over the knowledge-base library's inheritance engine.
#include <QString>

#include "kb/Frequency.h"
#include "kb/Inheritance.h"
#include "platform/db/Database.h"

namespace tq::store {

// Deletes the inherited rows and count rows of the object's node table and derives them again
// from the object's own rows (its first top-level row and below) and the rules. It reads the rows
// itself on the caller's connection and does all its writing there in one unit of work (a
// savepoint inside the caller's transaction), so a failure leaves the old rows and passes the
// error on. A fact whose frequency, once weakened on its way, has no count column of the kind
// ("absent", "never", a word outside the ranks) is neither stored nor passed on.
// Throws db::DbError, also for a table name that is no object's node table.
void RebuildInheritedNodes(db::Connection& connection, const QString& tableName, kb::ObjectKind kind,
                           const kb::InheritanceRules& rules);
// The same with the rules read from the ontology's connection.
void RebuildInheritedNodes(db::Connection& connection, const QString& tableName, kb::ObjectKind kind,
                           db::Connection& ontology);

}  // namespace tq::store

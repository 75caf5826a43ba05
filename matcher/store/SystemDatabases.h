#pragma once
// The store's start-up: scratch files removed, the four shipped system databases verified, the
// two global connections opened, the In Focus and results tables emptied and the System,
// In Focus and User panes bound.
#include <QString>

namespace tq::store {

// The identity each system database must carry (DataDomain "TQ", VersionID 4, this DBType).
struct SystemDatabaseCheck {
  QString path;
  int dbType;
};
QList<SystemDatabaseCheck> SystemDatabaseChecks();

// True when the system databases are verified and the connections and panes are set up; false
// at the first system database that fails verification (nothing bound, nothing opened).
// Errors after the verification pass to the caller.
bool OpenSystemDatabases();

}  // namespace tq::store

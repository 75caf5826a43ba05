/*
 * Brings the store to its starting state in a fixed order: scratch files go first, then the
 * identity of each system database is checked, and only then are panes bound and connections
 * opened. The table clean-up and the focus and user panes work on the database at SysDBPath, so
 * they follow the opening of its connection.
 */
#include "matcher/store/SystemDatabases.h"

#include <QList>

#include "kb/ConnectionString.h"
#include "kb/Identify.h"
#include "kb/KnowledgeBase.h"
#include "matcher/store/Connections.h"
#include "matcher/store/Identify.h"
#include "matcher/store/InstallPaths.h"
#include "matcher/store/PaneBinding.h"
#include "matcher/store/PaneSlots.h"
#include "matcher/store/ScratchFiles.h"
#include "matcher/store/TableCopies.h"

namespace tq::store {

QList<SystemDatabaseCheck> SystemDatabaseChecks() {
  const InstallPaths& p = paths();
  return {{p.SysModelsDBPath, kb::kSystemModels},
          {p.SysInstancesDBPath, kb::kSystemInstances},
          {p.SysDBPath, kb::kWorkingDB},
          {p.OntDBPath, kb::kOntologyDB}};
}

bool OpenSystemDatabases() {
  const InstallPaths& p = paths();
  DeleteScratchFiles(StartupScratchPatterns());
  // A list load or an XML import ended by a kill leaves its rowset file, which has a name of its own.
  DeleteLeftoverRowsetFiles();

  // The whole list is checked before the first binding, so a false return leaves panes and
  // connections untouched. The scratch files are already gone by then.
  for (const SystemDatabaseCheck& check : SystemDatabaseChecks()) {
    kb::DatabaseIdentity id;
    if (!kb::IdentifyDatabase(check.path, id)) return false;
    if (id.DataDomain != QLatin1String("TQ") || id.VersionID != kb::kCurrentVersionID || id.DBType != check.dbType)
      return false;
  }

  // Left and right panes share the same two files; the key decides between instances and models.
  for (int k : {LeftInsSys, LeftMdlSys, RightInsSys, RightMdlSys}) {
    const bool ins = k == LeftInsSys || k == RightInsSys;
    const QString table = ins ? "tbl_Instances" : "tbl_Models";
    SetPaneDatabase(k, ins ? p.SysInstancesDBPath : p.SysModelsDBPath);
    SetPaneRecordSource(k, table, table);
    PaneSlots(k).DBOpen = true;
  }

  SystemDBConnection().open(kb::GetConnectionString(p.SysDBPath));
  OntologyDBConnection().open(kb::GetConnectionString(p.OntDBPath));

  // This needs the connection opened above, because the copies are listed and dropped through
  // SystemDBConnection().
  DropWorkingTableCopies();
  for (const char* t : {"tbl_Right_SingleModel", "tbl_Right_SingleInstance", "tbl_Left_SingleModel",
                        "tbl_Left_SingleInstance", "tbl_Results"})
    ClearTable(t);

  const struct {
    int key;
    const char* table;
  } focus[] = {{LeftInsFocus, "tbl_Left_SingleInstance"},
               {LeftMdlFocus, "tbl_Left_SingleModel"},
               {RightInsFocus, "tbl_Right_SingleInstance"},
               {RightMdlFocus, "tbl_Right_SingleModel"}};
  for (const auto& f : focus) {
    SetPaneDatabase(f.key, p.SysDBPath);
    // The query hides inherited rows, while the plain table name is still handed over as the third
    // argument.
    SetPaneRecordSource(f.key, "SELECT * FROM " + QString(f.table) + " WHERE NodeType <> 'inherited' ", f.table);
  }

  for (int k : {LeftInsUser, LeftMdlUser, RightInsUser, RightMdlUser}) {
    const QString table = (k == LeftInsUser || k == RightInsUser) ? "tbl_UserInstances" : "tbl_UserModels";
    SetPaneDatabase(k, p.SysDBPath);
    SetPaneRecordSource(k, table, table);
  }
  return true;
}

}  // namespace tq::store

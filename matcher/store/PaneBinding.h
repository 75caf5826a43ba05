#pragma once
// The data binding of the sixteen panes and the parking of the windows' data controls at
// shutdown, so that the databases are free to be compacted.
#include <QString>

#include "matcher/store/PaneView.h"
#include "platform/db/Database.h"

namespace tq::store {

// The pane's data control connects to path at its next refresh; the pane's DBPath is path.
void SetPaneDatabase(int tabKey, const QString& path);
// The pane's record source (a table or a SELECT) and table name (its tree's Tag and TableName);
// then the data control is refreshed. Errors pass to the caller.
void SetPaneRecordSource(int tabKey, const QString& recordSource, const QString& tableName);
// The text of the pane's path box; empty where the pane has none or has no window.
QString PanePathText(int tabKey);
// Re-opens the pane's connection string and re-runs its record source.
void RefreshPaneData(int tabKey);
// The connection of the pane's recordset; nullptr while the data control holds none.
db::Connection* GetPaneConnection(int tabKey);

QList<ParkedControls> ParkedDataControls();
// Points those data controls of the loaded windows at the parking database (tbl_Dummy) and
// refreshes them, then closes the working-database and ontology connections.
void DetachDataControls();

}  // namespace tq::store

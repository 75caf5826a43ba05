/*
 * Passes pane operations to the PaneView registered in the program state, and keeps path and table
 * name in the pane's slot whether or not a view is set. Functions that take a tabKey look up its
 * slot first, so a key outside 0..15 throws before the view is touched.
 */
#include "matcher/store/PaneBinding.h"

#include "kb/ConnectionString.h"
#include "matcher/store/Connections.h"
#include "matcher/store/InstallPaths.h"
#include "matcher/store/MatcherState.h"
#include "matcher/store/PaneSlots.h"

namespace tq::store {

void SetPaneView(PaneView* view) { matcher::Program().paneView = view; }
PaneView* CurrentPaneView() { return matcher::Program().paneView; }

void SetPaneDatabase(int tabKey, const QString& path) {
  PaneSlot& p = PaneSlots(tabKey);
  // The view comes first: if it throws, DBPath still names the old database.
  if (PaneView* view = CurrentPaneView()) view->setConnectionString(tabKey, kb::GetConnectionString(path));
  p.DBPath = path;
}

void SetPaneRecordSource(int tabKey, const QString& recordSource, const QString& tableName) {
  PaneSlot& p = PaneSlots(tabKey);
  PaneView* view = CurrentPaneView();
  if (view) view->setRecordSource(tabKey, recordSource, tableName);
  p.TableName = tableName;
  // The refresh comes last because it needs the new record source; if it throws, TableName already
  // holds the new name.
  if (view) view->refresh(tabKey);
}

QString PanePathText(int tabKey) {
  PaneSlots(tabKey);
  const PaneView* view = CurrentPaneView();
  return view ? view->pathText(tabKey) : QString();
}

void RefreshPaneData(int tabKey) {
  PaneSlots(tabKey);  // a key outside 0..15 is refused as before
  if (PaneView* view = CurrentPaneView()) view->refresh(tabKey);
}

db::Connection* GetPaneConnection(int tabKey) {
  PaneSlots(tabKey);
  PaneView* view = CurrentPaneView();
  return view ? view->connection(tabKey) : nullptr;
}

QList<ParkedControls> ParkedDataControls() {
  return {
      {"frmMatcherMain",
       {"adodcRightInsFocus", "adodcRightMdlFocus", "adodcGeneralPurpose", "adodcGeneralPurpose2", "adodcRightInsSys",
        "adodcRightMdlSys", "adodcRightInsUser", "adodcRightMdlUser"}},
      {"frmResults", {"adodcQObj"}},
      {"frmSingleResult", {"adodcQObj"}},
      {"frmAdvice", {"adodcPosAdd", "adodcPosEdit", "adodcNegAdd", "adodcNegEdit"}},
      {"frmDetails", {"adodcRecordDetails"}},
      {"frmRankings", {"adodcRankings"}},
      {"frmOpenResults", {"adodcQObj"}},
  };
}

// The controls are moved to the parking database before the two connections close. Without a view
// nothing is parked, but both connections are still closed.
void DetachDataControls() {
  const QList<ParkedControls> table = ParkedDataControls();
  const QString parking = kb::GetConnectionString(paths().CompactDBPath);
  if (PaneView* view = CurrentPaneView()) view->parkDataControls(table, parking);
  SystemDBConnection().close();
  OntologyDBConnection().close();
}

}  // namespace tq::store

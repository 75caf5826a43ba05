#include "matcher/store/PaneBinding.h"

#include <QWidget>

#include "kb/ConnectionString.h"
#include "matcher/store/Connections.h"
#include "matcher/store/InstallPaths.h"
#include "matcher/store/PaneSlots.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/FormRegistry.h"

namespace tq::store {
namespace {
treegrid::DataControl* control(PaneSlot& p) { return qobject_cast<treegrid::DataControl*>(p.Adodc.data()); }
}  // namespace

treegrid::DataControl* PaneDataControl(int tabKey) { return control(PaneSlots(tabKey)); }

treegrid::TreeGrid* PaneTree(int tabKey) { return qobject_cast<treegrid::TreeGrid*>(PaneSlots(tabKey).Tree.data()); }

void SetPaneDatabase(int tabKey, const QString& path) {
  PaneSlot& p = PaneSlots(tabKey);
  if (treegrid::DataControl* c = control(p)) c->setConnectionString(kb::GetConnectionString(path));
  p.DBPath = path;
}

void SetPaneRecordSource(int tabKey, const QString& recordSource, const QString& tableName) {
  PaneSlot& p = PaneSlots(tabKey);
  treegrid::DataControl* c = control(p);
  if (c) c->setRecordSource(recordSource);
  if (auto* tree = qobject_cast<treegrid::TreeGrid*>(p.Tree.data())) tree->setTag(tableName);
  p.TableName = tableName;
  if (c) c->refresh();
}

void RefreshPaneData(int tabKey) {
  if (treegrid::DataControl* c = control(PaneSlots(tabKey))) c->refresh();
}

db::Connection* GetPaneConnection(int tabKey) {
  treegrid::DataControl* c = control(PaneSlots(tabKey));
  return c && c->isActive() ? c->connection() : nullptr;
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

void DetachDataControls() {
  const QList<ParkedControls> table = ParkedDataControls();
  const QString parking = kb::GetConnectionString(paths().CompactDBPath);
  for (QWidget* w : ui::LoadedForms()) {
    for (const ParkedControls& entry : table) {
      if (w->objectName() != QLatin1String(entry.window)) continue;
      for (const QString& name : entry.controls)
        if (auto* c = w->findChild<treegrid::DataControl*>(name)) c->park(parking, "tbl_Dummy");
    }
  }
  SystemDBConnection().close();
  OntologyDBConnection().close();
}

}  // namespace tq::store

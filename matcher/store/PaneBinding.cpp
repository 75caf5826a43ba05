#include "matcher/store/PaneBinding.h"

#include <QVariant>
#include <QWidget>

#include "matcher/store/Connections.h"
#include "matcher/store/InstallPaths.h"
#include "matcher/store/LoadedForms.h"
#include "matcher/store/PaneSlots.h"

namespace tq::store {

void SetPaneDatabase(int tabKey, const QString& path) {
  PaneSlot& p = PaneSlots(tabKey);
  if (p.Adodc) p.Adodc->setProperty("ConnectionString", GetConnectionString(path));
  p.DBPath = path;
}

void SetPaneRecordSource(int tabKey, const QString& recordSource, const QString& tableName) {
  PaneSlot& p = PaneSlots(tabKey);
  if (p.Adodc) p.Adodc->setProperty("RecordSource", recordSource);
  if (p.Tree) p.Tree->setProperty("Tag", tableName);
  p.TableName = tableName;
  RefreshPaneData(tabKey);
}

void RefreshPaneData(int tabKey) { PaneSlots(tabKey); }

db::Connection* GetPaneConnection(int tabKey) {
  PaneSlots(tabKey);
  return nullptr;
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
  for (QWidget* w : LoadedForms()) {
    for (const ParkedControls& entry : table) {
      if (w->objectName() != QLatin1String(entry.window)) continue;
      for (const QString& name : entry.controls) {
        QObject* c = w->findChild<QObject*>(name);
        if (!c) continue;
        c->setProperty("ConnectionString", GetConnectionString(paths().CompactDBPath));
        c->setProperty("RecordSource", "tbl_Dummy");
      }
    }
  }
  SystemDBConnection().close();
  OntologyDBConnection().close();
}

}  // namespace tq::store

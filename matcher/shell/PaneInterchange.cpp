/*
 * Links the panes to the interchange module, which does the copying, importing and exporting.
 * Calls go in through the three functions at the end; where the interchange needs the shell in
 * return, it calls back through a host object that forwards to the pane and window routines.
 */
#include "matcher/shell/PaneInterchange.h"

#include "matcher/interchange/ImportDialog.h"
#include "matcher/interchange/InterchangeCommands.h"
#include "matcher/shell/MatcherMain.h"
#include "matcher/shell/MdiFrame.h"
#include "matcher/shell/PaneTrees.h"
#include "matcher/shell/PutInFocus.h"
#include "platform/db/Database.h"

namespace tq::matcher {

namespace {

class ShellInterchangeHost final : public interchange::InterchangeHost {
 public:
  // interchange::InterchangeHost
  bool downloadWebDescription(int tabKey, qint64 nodeId, QString& dbPath, QString& table) override {
    return DownloadWebDescription(tabKey, nodeId, dbPath, table);
  }
  void showWebDownloadError() override { ShowWebDownloadError(); }
  void refreshPaneTree(int tabKey) override { RefreshPaneTree(tabKey); }
  void repaintMainWindow() override {
    if (MatcherMain* main = MatcherMain::instance()) main->repaint();
  }
  QWidget* frameWindow() override { return MdiFrame::mdiMain(); }
};

// One host serves all calls. It has no fields, so nothing carries over from one call to the next,
// and it lives until the program ends, so a reference to it stays valid.
ShellInterchangeHost& host() {
  static ShellInterchangeHost h;
  return h;
}

}  // namespace

bool CopyObjectToUserDB(const CopyObjectRequest& r) {
  // Tested first because the target is dereferenced below; the caller gets the same exception type
  // as for a database error, not false.
  if (!r.target) throw db::DbError("The user knowledge base is not open.");
  return interchange::CopyObjectToUserDB(r.sourceTabKey, r.row, r.targetIndexTable, *r.target, r.targetDBType, host());
}

void ShowImportDialog(int tabKey) { interchange::ShowImportDialog(tabKey, host()); }

void ExportObjects(int tabKey, const QList<qint64>& objectIds) { interchange::ExportObjects(tabKey, objectIds); }

}  // namespace tq::matcher

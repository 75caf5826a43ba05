/*
 * Implements the service interfaces through which the shell, the web lists and the results windows
 * call one another. Most methods just forward to a free function; the others add what the caller
 * cannot do itself, such as turning a database error into a message or coping with a main window
 * that does not exist.
 */
#include "matcher/shell/ProgramServices.h"

#include "common/DatabaseRefusal.h"
#include "matcher/results/FrmOpenResults.h"
#include "matcher/shell/ColumnChooser.h"
#include "matcher/shell/FindDialog.h"
#include "matcher/shell/HierarchyBrowser.h"
#include "matcher/shell/PutInFocus.h"
#include "matcher/shell/RecordViewers.h"
#include "matcher/shell/ShellState.h"
#include "matcher/shell/TreePopup.h"
#include "matcher/store/ResultsFile.h"
#include "matcher/shell/MatcherMain.h"
#include "matcher/shell/PaneTrees.h"
#include "matcher/weblists/DescriptionDownload.h"
#include "matcher/weblists/ListDownload.h"
#include "matcher/weblists/NavigationDB.h"
#include "matcher/weblists/UserWebListsForm.h"
#include "matcher/weblists/WebPanes.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"

namespace tq::matcher {

void ProgramWebLists::createNavigationDBs() {
  // The panes are connected before the databases are made, so the host is in place for the work
  // that follows.
  weblists::ConnectWebPanes(Shell().webListsHost);
  try {
    weblists::CreateWebNavigationDBs();
  } catch (const db::DbError& e) {
    // The failure may come after some databases were made, so they are closed before the user is
    // told. Exceptions other than DbError pass through.
    weblists::CloseWebNavigationDBs();
    ui::MsgBox(DatabaseRefusalMessage("The web lists could not be prepared.", e), ui::Buttons::OK, ui::Icon::Exclamation);
  }
}

void ProgramWebLists::closeNavigationDBs() { weblists::CloseWebNavigationDBs(); }

void ProgramWebLists::openNavigator(int tabKey) { weblists::OpenWebNavigator(tabKey); }

void ProgramWebLists::manageUserLists() {
  try {
    weblists::MenuEdit_ManageUserWebLists_Click();
  } catch (const db::DbError& e) {
    ui::MsgBox(DatabaseRefusalMessage("Your web lists could not be read.", e), ui::Buttons::OK, ui::Icon::Exclamation);
  }
}

// No error is caught here, unlike in the two methods above that show a message; an exception
// reaches the caller. The path and table come back through the reference parameters.
bool ProgramWebLists::downloadDescription(int tabKey, qint64 nodeId, QString& dbPath, QString& table) {
  return weblists::DownloadWebDescription(tabKey, nodeId, dbPath, table);
}

void ProgramWebLists::showDownloadError() { weblists::ShowWebDownloadError(); }

// The rules follow the refresh because a Web pane's columns arrive with its first list; applied
// earlier, they would miss the new columns.
void MainWindowWebListsHost::refreshPaneTree(int tabKey) {
  RefreshPaneTree(tabKey);
  ApplyPaneColumnRules(tabKey);
}

void MainWindowWebListsHost::resetStateCount(int tabKey) {
  if (MatcherMain* main = MatcherMain::instance()) main->ResetStateCount(tabKey);
}

// The timers belong to the main window, so callers must be ready for nullptr when there is none.
QTimer* MainWindowWebListsHost::navigationTimer() {
  MatcherMain* main = MatcherMain::instance();
  return main ? main->timerWebNavigation() : nullptr;
}

QTimer* MainWindowWebListsHost::delayRefreshTimer() {
  MatcherMain* main = MatcherMain::instance();
  return main ? main->timerDelayRefreshWebNav() : nullptr;
}

void ProgramCommands::showHierarchy() { ShowValueHierarchy(); }

void ProgramCommands::showTreePopup(int tabKey, const QPoint& globalPos) { ShowTreePopup(tabKey, globalPos); }

void ProgramCommands::upgradeResultsDatabase(const QString& path) { store::UpgradeResultsDatabase(path); }

// The viewer gets the address of the shell's own treeOutputs, so both work on the same object and
// it must outlive the viewer's use of it.
void ProgramCommands::showResultsViewer(const QString& path) { results::ShowResultsViewer(path, &Shell().treeOutputs); }

// The results windows tell the user when the list cannot be opened.
void MainWindowResultsHost::showReferences(const QString& databasePath, const QString& refGuid) {
  OpenReferences(databasePath, refGuid);
}

void MainWindowResultsHost::showFind(treegrid::TreeGrid* tree) { ShowFindDialog(tree); }

void MainWindowResultsHost::showColumnChooser(treegrid::TreeGrid* tree) { ShowColumnChooser(tree, true); }

}  // namespace tq::matcher

#include "matcher/shell/ProgramServices.h"

#include "matcher/results/FrmOpenResults.h"
#include "matcher/shell/ColumnChooser.h"
#include "matcher/shell/FindDialog.h"
#include "matcher/shell/HierarchyBrowser.h"
#include "matcher/shell/PutInFocus.h"
#include "matcher/shell/RecordViewers.h"
#include "matcher/shell/ShellState.h"
#include "matcher/shell/TreePopup.h"
#include "matcher/store/ResultsFile.h"
#include "platform/ui/Dialogs.h"

namespace tq::matcher {

void ProgramWebLists::showDownloadError() {
  ui::MsgBox(WebDownloadErrorText(), ui::Buttons::OK, ui::Icon::Information, "Failed To Download From Web");
}

void ProgramCommands::showHierarchy() { ShowValueHierarchy(); }

void ProgramCommands::importIntoActivePane() { MenuTVEdit_Import_Click(); }

void ProgramCommands::showTreePopup(int tabKey, const QPoint& globalPos) { ShowTreePopup(tabKey, globalPos); }

void ProgramCommands::printPreview() {
  if (Hooks().PrintPreview) Hooks().PrintPreview();
}

void ProgramCommands::printScreen() {
  if (Hooks().PrintScreen) Hooks().PrintScreen();
}

void ProgramCommands::editScores() {
  if (Hooks().EditScores) Hooks().EditScores();
}

void ProgramCommands::upgradeResultsDatabase(const QString& path) { store::UpgradeResultsDatabase(path); }

void ProgramCommands::showResultsViewer(const QString& path) { results::ShowResultsViewer(path); }

// The results windows tell the user when the list cannot be opened.
void MainWindowResultsHost::showReferences(const QString& databasePath, const QString& refGuid) {
  OpenReferences(databasePath, refGuid);
}

void MainWindowResultsHost::showFind(treegrid::TreeGrid* tree) { ShowFindDialog(tree); }

void MainWindowResultsHost::showColumnChooser(treegrid::TreeGrid* tree) { ShowColumnChooser(tree, true); }

}  // namespace tq::matcher

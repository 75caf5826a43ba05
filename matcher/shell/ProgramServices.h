#pragma once
// The matcher's own web lists and commands of ShellServices.h.
#include "matcher/results/ResultsHost.h"
#include "matcher/shell/ShellServices.h"
#include "matcher/weblists/WebListsState.h"

namespace tq::matcher {

class ProgramWebLists final : public WebLists {
 public:
  // WebLists
  // A navigation database that cannot be made shows the database's message; the matcher runs
  // on with empty Web panes.
  void createNavigationDBs() override;
  void closeNavigationDBs() override;
  void openNavigator(int tabKey) override;
  void manageUserLists() override;
  bool downloadDescription(int tabKey, qint64 nodeId, QString& dbPath, QString& table) override;
  void showDownloadError() override;
};

// The main window as the web lists see it.
class MainWindowWebListsHost final : public weblists::WebListsHost {
 public:
  // weblists::WebListsHost
  void refreshPaneTree(int tabKey) override;
  void resetStateCount(int tabKey) override;
  QTimer* navigationTimer() override;
  QTimer* delayRefreshTimer() override;
};

class ProgramCommands final : public ShellCommands {
 public:
  // ShellCommands
  // The store's upgrade; a file it cannot bring to the current layout throws and is unchanged.
  void upgradeResultsDatabase(const QString& path) override;
  void showResultsViewer(const QString& path) override;
  void showHierarchy() override;
  void showTreePopup(int tabKey, const QPoint& globalPos) override;
};

// The reference viewer, Find and the column chooser for the results windows.
class MainWindowResultsHost final : public results::ResultsHost {
 public:
  // results::ResultsHost
  void showReferences(const QString& databasePath, const QString& refGuid) override;
  void showFind(treegrid::TreeGrid* tree) override;
  void showColumnChooser(treegrid::TreeGrid* tree) override;
};

}  // namespace tq::matcher

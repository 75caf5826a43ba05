#pragma once
// The matcher's own web lists and commands of ShellServices.h: a subsystem that is not part of
// this program does nothing, and a web description is never available.
#include "matcher/shell/ShellServices.h"

namespace tq::matcher {

class ProgramWebLists final : public WebLists {
 public:
  // WebLists
  void createNavigationDBs() override {}
  void closeNavigationDBs() override {}
  void openNavigator(int) override {}
  void manageUserLists() override {}
  bool downloadDescription(int, qint64, QString&, QString&) override { return false; }
  void showDownloadError() override;
};

class ProgramCommands final : public ShellCommands {
 public:
  // ShellCommands
  void upgradeResultsDatabase(const QString&) override {}
  void showResultsViewer(const QString&) override {}
  void showHierarchy() override {}
  void importIntoActivePane() override {}
  void showTreePopup(int, const QPoint&) override {}
  void printPreview() override {}
  void printScreen() override {}
  void editScores() override {}
};

}  // namespace tq::matcher

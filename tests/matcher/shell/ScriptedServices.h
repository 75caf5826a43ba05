#pragma once
// Web lists and shell commands whose answers a test scripts; the rest is left to the program's
// own.
#include <QPoint>
#include <functional>

#include "matcher/shell/ProgramServices.h"

namespace tq::test {

class ScriptedWebLists final : public matcher::WebLists {
 public:
  std::function<bool(int tabKey, qint64 nodeId, QString& dbPath, QString& table)> download;

  // matcher::WebLists
  void createNavigationDBs() override { program_.createNavigationDBs(); }
  void closeNavigationDBs() override { program_.closeNavigationDBs(); }
  void openNavigator(int tabKey) override { program_.openNavigator(tabKey); }
  void manageUserLists() override { program_.manageUserLists(); }
  // With no script set this reports failure and leaves dbPath and table as the caller passed them.
  bool downloadDescription(int tabKey, qint64 nodeId, QString& dbPath, QString& table) override {
    return download ? download(tabKey, nodeId, dbPath, table) : false;
  }
  void showDownloadError() override { program_.showDownloadError(); }

 private:
  matcher::ProgramWebLists program_;
};

class ScriptedCommands final : public matcher::ShellCommands {
 public:
  std::function<void(int tabKey, const QPoint& globalPos)> popup;

  // matcher::ShellCommands
  void upgradeResultsDatabase(const QString&) override {}
  // Unlike the web lists, these do nothing instead of passing on to the program.
  void showResultsViewer(const QString&) override {}
  void showHierarchy() override {}
  void showTreePopup(int tabKey, const QPoint& globalPos) override {
    // An unset hook drops the request, since calling an empty std::function would throw.
    if (popup) popup(tabKey, globalPos);
  }
};

}  // namespace tq::test

#pragma once
// Calls from the shell into subsystems that are built separately (matching run, logic server,
// results windows, web lists, imports, printing, dialogs). Each subsystem sets its entries when
// it is linked in; an unset entry does the least its caller needs (nothing, or "not running").
#include <QPoint>
#include <QString>
#include <functional>

namespace tq::matcher {

struct Hooks {
  // Matching run.
  std::function<void(bool queryOnLeft)> RunMatching;  // toolbar buttons 4 and 5

  // Results files and windows.
  std::function<void(const QString& path)> UpgradeResultsDatabase;
  std::function<void(const QString& path)> ShowResultsViewer;  // a new saved-results viewer

  // Web description lists.
  std::function<void()> CreateWebNavigationDBs;
  std::function<void()> CloseWebNavigationDBs;
  std::function<void(int tabKey)> OpenWebNavigator;
  std::function<void()> ManageUserWebLists;
  // A local copy of a web description: true with its database and node table.
  std::function<bool(int tabKey, qint64 nodeId, QString& dbPath, QString& table)> DownloadWebDescription;
  std::function<void()> ShowWebDownloadError;

  // Dialogs and commands of the main window.
  std::function<void()> ShowOpenDB;
  std::function<void()> ShowNewDB;
  std::function<void()> ShowHierarchy;
  std::function<void()> ImportIntoActivePane;  // the popup's Import on ActiveTabKey
  // The popup menu of a pane tree (its items set up for the pane), at a screen position.
  std::function<void(int tabKey, const QPoint& globalPos)> ShowTreePopup;
  std::function<void()> PrintPreview;
  std::function<void()> PrintScreen;
  std::function<void()> EditScores;
};

Hooks& hooks();

// Runs a hook when it is set.
template <class F, class... A>
void callHook(const F& f, A&&... args) {
  if (f) f(std::forward<A>(args)...);
}

}  // namespace tq::matcher

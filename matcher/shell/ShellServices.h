#pragma once
// What the frame and the main window ask of the subsystems behind some of their commands. The
// program gives its own implementations (ProgramServices.h); a test may put its own in their
// place through ShellState.
#include <QPoint>
#include <QString>

namespace tq::matcher {

// The web description lists.
class WebLists {
 public:
  virtual ~WebLists() = default;
  virtual void createNavigationDBs() = 0;
  virtual void closeNavigationDBs() = 0;
  virtual void openNavigator(int tabKey) = 0;
  virtual void manageUserLists() = 0;
  // A local copy of a web description: true with its database and node table.
  virtual bool downloadDescription(int tabKey, qint64 nodeId, QString& dbPath, QString& table) = 0;
  virtual void showDownloadError() = 0;
};

// The commands served by the saved-results viewer, the hierarchy review and the tree popup.
class ShellCommands {
 public:
  virtual ~ShellCommands() = default;
  virtual void upgradeResultsDatabase(const QString& path) = 0;
  // A new saved-results viewer.
  virtual void showResultsViewer(const QString& path) = 0;
  virtual void showHierarchy() = 0;
  // The popup menu of a pane tree (its items set up for the pane), at a screen position.
  virtual void showTreePopup(int tabKey, const QPoint& globalPos) = 0;
};

}  // namespace tq::matcher

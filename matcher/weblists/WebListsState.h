#pragma once
// The web lists' part of the program state: the two navigation databases and their connections,
// the raw download file, the navigators' slide and delayed refresh, the user-list change flags,
// and the host through which the lists reach the main window.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

#include "platform/db/Database.h"
#include "platform/net/HttpClient.h"

class QTimer;

namespace tq::weblists {

// What the web lists need of the main window; the shell implements it.
class WebListsHost {
 public:
  virtual ~WebListsHost() = default;
  // Re-queries one pane, keeping its focused object; database errors pass to the caller.
  virtual void refreshPaneTree(int tabKey) = 0;
  virtual void resetStateCount(int tabKey) = 0;
  // Timer_WebNavigation (10 ms) and Timer_DelayRefreshWebNav (75 ms) of the main window.
  virtual QTimer* navigationTimer() = 0;
  virtual QTimer* delayRefreshTimer() = 0;
};

struct WebNavStateRecord {
  QPointer<QWidget> NavButton, PathText, NavPicture, NavTree, FilterFrame, Tree;
  int ReloadTabKey = 0;
  qint32 ReloadNodeID = 0;
};

struct WebListsState {
  ~WebListsState();
  std::unique_ptr<db::Connection> InstanceNavConnection;
  std::unique_ptr<db::Connection> ModelNavConnection;
  QString RawDownloadPath;
  WebNavStateRecord WebNavState;
  bool NavClickOnText = false;
  bool UserModelWebListsChanged = false;
  bool UserInstanceWebListsChanged = false;
  WebListsHost* host = nullptr;
  // Limits of every transfer; tests shorten the stall and total times.
  net::HttpLimits limits;
  // The last download ended by the user's Cancel.
  bool downloadCancelled = false;
  // The last download ended by the overall time limit, and the name of what it fetched.
  bool downloadTimedOut = false;
  QString downloadName;
};

WebListsState& State();

// The navigation connection of a kind; throws db::DbError while the databases are not made.
db::Connection& NavConnection(bool isInstances);

}  // namespace tq::weblists

#pragma once
// The main window's interchange commands: Copy to User (one ticked object into the User pane's
// knowledge base) and Export (the ticked objects of a User pane into a new knowledge base or an
// XML export file). What they need of the shell comes through InterchangeHost.
#include <QList>
#include <QString>

class QWidget;

namespace tq::db {
class Connection;
}
namespace tq::treegrid {
class TreeNode;
}

namespace tq::interchange {

class InterchangeHost {
 public:
  virtual ~InterchangeHost() = default;
  // A Web pane's object fetched as a local knowledge base: true with its file and node table.
  virtual bool downloadWebDescription(int tabKey, qint64 nodeId, QString& dbPath, QString& table) = 0;
  // The box that tells the user a web description could not be fetched.
  virtual void showWebDownloadError() = 0;
  // The import dialog: re-queries a pane (a failing query throws db::DbError), repaints the main
  // window, and names the frame that is locked against drawing while the dialog is up.
  virtual void refreshPaneTree(int /*tabKey*/) {}
  virtual void repaintMainWindow() {}
  virtual QWidget* frameWindow() { return nullptr; }
};

// Copies the object of a trunk row of a System, User or Web pane into the knowledge base open on
// target (the User pane's connection; kind 2 models, 3 instances). False, after the download
// box, when a Web pane's object could not be fetched; a failed copy throws db::DbError and leaves
// nothing of the object.
bool CopyObjectToUserDB(int sourceTabKey, tq::treegrid::TreeNode* node, const QString& targetIndexTable,
                        db::Connection& target, int kind, InterchangeHost& host);

// The Export command on a User pane with the NodeIDs of its ticked objects: the boxes, the
// "Export As..." dialog, then the new knowledge base or XML file. Other panes: nothing.
void ExportObjects(int tabKey, const QList<qint64>& nodeIds);

// A new knowledge base at targetPath holding copies of the objects of sourcePath, compacted; built
// beside the target and renamed over it only when complete. Throws db::DbError.
void ExportObjectsToKBFile(int dbType, const QString& sourcePath, const QString& indexTable,
                           const QList<qint64>& nodeIds, const QString& targetPath);

}  // namespace tq::interchange

#pragma once
// Entries of the main window's commands whose work lives in other subsystems (interchange,
// reports, score editor, web lists). Each subsystem sets its entries when the program starts;
// a menu item, toolbar button or popup item whose entry is unset stays disabled.
#include <QList>
#include <QString>
#include <functional>

namespace tq::db {
class Connection;
}
namespace tq::treegrid {
class TreeNode;
}

namespace tq::matcher {

// What Copy to User hands to the interchange for one ticked object.
struct CopyObjectRequest {
  int sourceTabKey = 0;
  tq::treegrid::TreeNode* row = nullptr;  // the object's row in the source pane's tree
  QString targetIndexTable;                // "tbl_UserModels" or "tbl_UserInstances"
  tq::db::Connection* target = nullptr;    // the target User pane's connection
  int targetDBType = 0;                    // 2 user models, 3 user instances
};

// The tree outputs of the popup menu.
enum class TreeOutput { Print, Excel, WebBrowser, WebBrowserApplet, GraphViz };

struct ShellHooks {
  // Interchange: copies one object; true when copied. A database error is thrown.
  std::function<bool(const CopyObjectRequest&)> CopyObjectToUserDB;
  // The import dialog on a User pane with an open knowledge base; it re-queries the pane itself.
  std::function<void(int tabKey)> ShowImportDialog;
  // Export of the objects (NodeIDs, in tick order) of a User pane.
  std::function<void(int tabKey, const QList<qint64>& objectIds)> ExportObjects;
  // Reports and printing.
  std::function<void()> PrintPreview;
  std::function<void()> PrintScreen;
  std::function<void(int tabKey, TreeOutput output)> OutputTree;
  // The score-assignment editor.
  std::function<void()> EditScores;
  // The editor of the user's web lists.
  std::function<void()> ManageUserWebLists;
};

ShellHooks& Hooks();

}  // namespace tq::matcher

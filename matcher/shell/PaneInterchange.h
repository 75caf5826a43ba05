#pragma once
// The interchange's work on the panes: copying a ticked object into a user knowledge base (Copy
// to User), the import dialog of a User pane and the export of its ticked objects.
#include <QList>
#include <QString>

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

// Copies one object; true when copied. A database error is thrown.
bool CopyObjectToUserDB(const CopyObjectRequest& request);
// The import dialog on a User pane with an open knowledge base; it re-queries the pane itself.
void ShowImportDialog(int tabKey);
// Export of the objects (NodeIDs, in tick order) of a User pane.
void ExportObjects(int tabKey, const QList<qint64>& objectIds);

}  // namespace tq::matcher

#include "matcher/shell/PaneTrees.h"

#include "matcher/store/PaneSlots.h"

namespace tq::matcher {

QString FocusPaneRecordSource(const QString& table, bool showAllInherited) {
  if (showAllInherited) return "SELECT * FROM " + table + " WHERE NodeType <> 'root' " + "   AND NodeType <> 'trunk'";
  return "SELECT * FROM " + table + " WHERE NodeType <> 'inherited' " + "   AND NodeType <> 'root' " +
         "   AND NodeType <> 'trunk'";
}

void InitializePaneTrees() {}
void BindPaneTrees() {}
void SetupPaneTreeColumns() {}
void SetupPaneColumnCaptions() {}
void SetPaneColumnCaption(int, const QString&, const QString&) {}
void RefreshPaneTree(int tabKey) { store::PaneSlots(tabKey); }
void RefreshAllPaneTrees() {
  for (int k = 0; k < 16; ++k) RefreshPaneTree(k);
}
void ClearPaneChecks(int) {}
void ClearAllPaneChecks() {}
void SetAttributeIcons(tq::treegrid::TreeGrid*) {}
void SetBranchAttributeIcons(tq::treegrid::TreeNode*) {}
tq::treegrid::TreeNode* FindNodeInBranch(tq::treegrid::TreeNode*, qint64) { return nullptr; }

}  // namespace tq::matcher

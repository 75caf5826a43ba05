#pragma once
// The sixteen pane trees: binding to their data controls, columns and captions, re-query with
// the user's place kept, and the attribute icons of the In Focus trees.
#include <QString>

namespace tq::treegrid {
class TreeGrid;
class TreeNode;
}

namespace tq::matcher {

// Start-up: BindPaneTrees, SetupPaneTreeColumns, SetupPaneColumnCaptions, ClearAllPaneChecks,
// RefreshAllPaneTrees.
void InitializePaneTrees();
void BindPaneTrees();
void SetupPaneTreeColumns();
// The column rules for one pane's columns (a Web pane's columns come with its first list).
void ApplyPaneColumnRules(int tabKey);
void SetupPaneColumnCaptions();
void SetPaneColumnCaption(int tabKey, const QString& field, const QString& caption);
// Re-queries one pane, keeping its focused object. Database errors pass to the caller.
void RefreshPaneTree(int tabKey);
void RefreshAllPaneTrees();
// Unticks every node of a list pane.
void ClearPaneChecks(int tabKey);
void ClearAllPaneChecks();
// The attribute icons of a tree's nodes (In Focus and results trees).
void SetAttributeIcons(tq::treegrid::TreeGrid* tree);
void SetBranchAttributeIcons(tq::treegrid::TreeNode* node);
// The first node below the given one (depth first) whose NodeID is the number, or nullptr.
tq::treegrid::TreeNode* FindNodeInBranch(tq::treegrid::TreeNode* node, qint64 nodeId);

// The record source of an In Focus pane for its table and the "Show All Inherited" state.
QString FocusPaneRecordSource(const QString& table, bool showAllInherited);

}  // namespace tq::matcher

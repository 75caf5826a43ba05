#pragma once
// What the two value-hierarchy trees share (the matcher's browser and the editors' attribute
// dialog): the tree's context menu, the marks of a search, and the copy of a cell.
#include <QSet>
#include <QString>
#include <functional>

class QMenu;
class QWidget;

namespace tq::treegrid {
class TreeGrid;
}

namespace tq {

// "Undo", "Cut", "Copy", "Paste", "Delete", "Select All", "Expand All", "Collapse All", with
// separators after "Undo", "Delete" and "Select All"; only Copy (which runs copy) and the two
// last work.
QMenu* MakeHierarchyContextMenu(QWidget* owner, treegrid::TreeGrid* tree, std::function<void()> copy);
// Gives every node whose NodeID was found its search mark and shows it (earlier marks stay);
// then shows the focused node again. Returns how many nodes were marked.
int MarkFoundNodes(treegrid::TreeGrid* tree, const QSet<qint64>& found);
// Puts the focused node's text of the focused column (else of fallbackField) on the clipboard.
void CopyFocusedCell(treegrid::TreeGrid* tree, const QString& fallbackField);

}  // namespace tq

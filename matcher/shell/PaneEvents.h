#pragma once
// The event layer shared by the sixteen pane trees: cell colours, the active pane, ticking by
// mouse and Space, putting an object in focus by Enter and double-click, and the popup menu.
#include <QPoint>
#include <Qt>

namespace tq::treegrid {
struct CellDrawInfo;
struct CellStyle;
}

namespace tq::matcher {

class MatcherMain;

// Connects the trees of the main window's sixteen panes to the routines below.
void ConnectPaneEvents(MatcherMain* main);

// Colours of one cell of a pane tree: the focused row, search hits, and Frequency cells.
void DrawPaneCell(const tq::treegrid::CellDrawInfo& info, tq::treegrid::CellStyle& style);

// Positions are the tree's viewport coordinates; globalPos places the popup menu.
void ListPaneMouseDown(int tabKey, Qt::MouseButton button, const QPoint& pos);
void ListPaneMouseUp(int tabKey, Qt::MouseButton button, const QPoint& globalPos);
void FocusPaneMouseDown(int tabKey);
void FocusPaneMouseUp(int tabKey, Qt::MouseButton button, const QPoint& globalPos);
// 13 Enter, 32 Space; other keys are left to the tree.
void ListPaneKeyPress(int tabKey, int characterCode);

// Ticks or unticks the focused row of a list pane and adds the change to its count.
void ToggleFocusedCheck(int tabKey);

}  // namespace tq::matcher

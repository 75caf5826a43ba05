#pragma once
// Keeping windows on the screen: a window that grows, or opens where it was last left, stays on
// the work area of its screen.
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace tq::ui {

// The top-left corner that puts a frame of that geometry on the work area: moved up and left as
// far as it reaches past the bottom and right edges, never above or left of the work area.
QPoint placeInside(const QRect& frame, const QRect& workArea);

// What the window manager adds around a window's client area (title bar and borders): measured
// once the window is shown, else the style's title-bar height and frame width.
QSize frameExtra(const QWidget* window);

// The work area of the screen the window is on (of the primary screen when it is on none).
QRect workAreaOf(const QWidget* window);

// Moves a top-level window so that its frame lies on the work area of its screen.
void keepOnScreen(QWidget* window);

}  // namespace tq::ui

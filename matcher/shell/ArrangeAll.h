#pragma once
// Where Window > Arrange All Windows puts the main window, the results window and the single-match
// windows in the frame's client area.
#include <QRect>
#include <QSize>

namespace tq::matcher {

// A window on the left and one on the right with, when rightBottomLeast is valid, windows below that
// one: the left one the left half, the right one the right half, or its top half above the ones
// below. Rectangles are of sub-windows in a client area of the size given, the least sizes their
// frames'. A window keeps its least size; where the area cannot hold the windows apart at those, the
// right top one (the results window, arranged last) stays whole and lies over part of the others.
struct SideBySide {
  QRect left, rightTop, rightBottom;
};
SideBySide arrangeSideBySide(const QSize& area, const QSize& leftLeast, const QSize& rightTopLeast,
                             const QSize& rightBottomLeast = {});

}  // namespace tq::matcher

#pragma once
// Where a grid row's tick box is drawn, read from the screen, and where a click toggles it.
#include <QImage>
#include <QRect>
#include <QWidget>

#include "platform/treegrid/TreeGrid.h"

namespace tq::test {

struct TickBoxSeen {
  QRect drawn;    // the pixels of the row's cell before its text that differ from the background
  QRect hitArea;  // the part of the row hit-tested as the state image
};

// The row must be in view; its cell is read left of where its text begins.
inline TickBoxSeen seenTickBox(treegrid::TreeGrid* grid, treegrid::TreeNode* node) {
  TickBoxSeen seen;
  const QRect cell = grid->visualRect(grid->indexOf(node, grid->visibleColumns().value(0)->index()));
  const int y = cell.center().y();
  int textStart = cell.right();
  for (int x = cell.left(); x <= cell.right(); ++x) {
    const treegrid::HitInfo hit = grid->hitTest(QPoint(x, y));
    if (hit.node != node) continue;
    if (hit.area == treegrid::HitArea::StateImage) seen.hitArea |= QRect(x, cell.top(), 1, cell.height());
    if (hit.area == treegrid::HitArea::Text) {
      textStart = x;
      break;
    }
  }
  const QImage shot = grid->viewport()->grab().toImage();
  // Taken from the cell's margin, so that a selected row reads as well.
  const QRgb background = shot.pixel(cell.left(), y);
  for (int x = cell.left(); x < textStart; ++x)
    for (int yy = cell.top(); yy <= cell.bottom(); ++yy)
      if (shot.pixel(x, yy) != background) seen.drawn |= QRect(x, yy, 1, 1);
  return seen;
}

}  // namespace tq::test

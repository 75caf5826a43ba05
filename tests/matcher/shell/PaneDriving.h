#pragma once
// Drives a pane tree as a user does: mouse presses on a row's check box or text, keys.
#include <QCoreApplication>
#include <QTest>

#include "platform/treegrid/TreeGrid.h"

namespace tq::test {

// A point of the row's area of the given kind (the check box, the text of the column showing
// field), in the tree's viewport; a null point when the row shows none.
inline QPoint pointOf(treegrid::TreeGrid* tree, treegrid::TreeNode* node, treegrid::HitArea area,
                      const QString& field = QStringLiteral("Title")) {
  tree->makeVisible(node);
  // Rows are placed when events run.
  QCoreApplication::processEvents();
  const QRect row = tree->visualRect(tree->indexOf(node, tree->visibleColumns().value(0)->index()));
  const int y = row.center().y();
  for (int x = 0; x < tree->viewport()->width(); ++x) {
    const treegrid::HitInfo hit = tree->hitTest(QPoint(x, y));
    if (hit.node != node || hit.area != area) continue;
    if (area == treegrid::HitArea::Text && (!hit.column || hit.column->fieldName() != field)) continue;
    // The middle of the check box, a little inside the text.
    return QPoint(area == treegrid::HitArea::StateImage ? x + 6 : x + 4, y);
  }
  return {};
}

inline bool clickCheckBox(treegrid::TreeGrid* tree, treegrid::TreeNode* node) {
  const QPoint p = pointOf(tree, node, treegrid::HitArea::StateImage);
  if (p.isNull()) return false;
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, p);
  return true;
}

inline bool clickText(treegrid::TreeGrid* tree, treegrid::TreeNode* node, Qt::MouseButton button = Qt::LeftButton) {
  const QPoint p = pointOf(tree, node, treegrid::HitArea::Text);
  if (p.isNull()) return false;
  QTest::mouseClick(tree->viewport(), button, {}, p);
  return true;
}

inline bool doubleClickText(treegrid::TreeGrid* tree, treegrid::TreeNode* node) {
  const QPoint p = pointOf(tree, node, treegrid::HitArea::Text);
  if (p.isNull()) return false;
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, p);
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, p);
  QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, p);
  return true;
}

// Focuses the row (as the arrow keys do) and presses a key on the tree.
inline void pressKeyOn(treegrid::TreeGrid* tree, treegrid::TreeNode* node, Qt::Key key) {
  tree->setFocusedNode(node);
  QTest::keyClick(tree, key);
}

}  // namespace tq::test

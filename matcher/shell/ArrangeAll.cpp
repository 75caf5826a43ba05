#include "matcher/shell/ArrangeAll.h"

#include <algorithm>

namespace tq::matcher {

SideBySide arrangeSideBySide(const QSize& area, const QSize& leftLeast, const QSize& rightTopLeast,
                             const QSize& rightBottomLeast) {
  const bool below = rightBottomLeast.isValid();
  const int W = area.width(), H = area.height();
  const int rightLeast = std::min(W, std::max(rightTopLeast.width(), below ? rightBottomLeast.width() : 0));
  // The left window gives the right one what it needs beyond its half, as far as it keeps its own
  // least width; past that the right one lies over it.
  const int leftWidth = std::max(leftLeast.width(), std::min(W / 2, W - rightLeast));
  const int rightLeft = std::min(leftWidth, W - rightLeast);
  const int rightWidth = W - rightLeft;
  SideBySide s;
  s.left = QRect(0, 0, leftWidth, std::max(H, leftLeast.height()));
  if (!below) {
    s.rightTop = QRect(rightLeft, 0, rightWidth, std::max(H, rightTopLeast.height()));
    return s;
  }
  const int topHeight = std::min(H, std::max(rightTopLeast.height(), std::min(H / 2, H - rightBottomLeast.height())));
  const int bottomHeight = std::min(H, std::max(rightBottomLeast.height(), H - topHeight));
  s.rightTop = QRect(rightLeft, 0, rightWidth, topHeight);
  s.rightBottom = QRect(rightLeft, H - bottomHeight, rightWidth, bottomHeight);
  return s;
}

}  // namespace tq::matcher

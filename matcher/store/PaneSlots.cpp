#include "matcher/store/PaneSlots.h"

#include "matcher/store/MatcherState.h"

#include <stdexcept>

namespace tq::store {

PaneSlot& PaneSlots(int tabKey) {
  if (tabKey < 0 || tabKey > 15) throw std::out_of_range("Subscript out of range");
  return matcher::Program().panes[static_cast<size_t>(tabKey)];
}

int GetPaneCategoryBit(int tabKey) {
  if (tabKey < 0 || tabKey > 15) return 0;
  return 1 << (tabKey % 4);
}

}  // namespace tq::store

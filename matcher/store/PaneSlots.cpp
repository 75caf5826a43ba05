/*
 * Gives range-checked access to the pane slots in the program state and derives a pane's category
 * and In Focus table from its key.
 */
#include "matcher/store/PaneSlots.h"

#include "kb/WorkingDatabase.h"

#include "matcher/store/MatcherState.h"

#include <stdexcept>

namespace tq::store {

PaneSlot& PaneSlots(int tabKey) {
  if (tabKey < 0 || tabKey > 15) throw std::out_of_range("Subscript out of range");
  return matcher::Program().panes[static_cast<size_t>(tabKey)];
}

int GetPaneCategoryBit(int tabKey) {
  if (tabKey < 0 || tabKey > 15) return 0;
  // Categories repeat every four keys: 13 % 4 is 1, giving 2 (User).
  return 1 << (tabKey % 4);
}

QString FocusTableName(int tabKey) {
  const QStringList names = kb::FocusTableNames();
  switch (tabKey) {
    case LeftMdlFocus: return names[0];
    case LeftInsFocus: return names[1];
    case RightMdlFocus: return names[2];
    case RightInsFocus: return names[3];
    default: return {};
  }
}

}  // namespace tq::store

#pragma once
// The sixteen tree panes of the main window: their keys, flags and what each one shows.
// The main window fills the table at start-up; nearly every part of the matcher reads it. The
// panes' controls are kept by the windows (matcher/panes/PaneControls.h); the store reaches
// them through its PaneView (PaneView.h).
#include <QString>

namespace tq::store {

// Side (left 0, right 8) + kind (models 0, instances 4) + category (System 0, User 1, Web 2, In Focus 3).
enum TabKey : int {
  LeftMdlSys = 0, LeftMdlUser, LeftMdlWeb, LeftMdlFocus,
  LeftInsSys, LeftInsUser, LeftInsWeb, LeftInsFocus,
  RightMdlSys, RightMdlUser, RightMdlWeb, RightMdlFocus,
  RightInsSys, RightInsUser, RightInsWeb, RightInsFocus,
};

struct PaneSlot {
  int Key = 0;
  int UserKey = 0;
  int FocusKey = 0;
  bool IsWeb = false;
  bool IsInstances = false;
  bool IsList = false;
  QString FocusSourceTable;
  QString FocusSourceDB;
  QString DBPath;
  QString TableName;
  bool DBOpen = false;
  int CheckedCount = 0;
  bool WordWrap = false;
};

// Index outside 0..15 throws std::out_of_range ("Subscript out of range").
PaneSlot& PaneSlots(int tabKey);

// The In Focus table of an In Focus pane (3, 7, 11, 15); empty for any other key.
QString FocusTableName(int tabKey);

// Whether a pane is an In Focus pane (3, 7, 11, 15).
inline constexpr bool IsFocusPane(int tabKey) { return tabKey % 4 == 3; }

// 1 System, 2 User, 4 Web, 8 In Focus; 0 above 15.
int GetPaneCategoryBit(int tabKey);

}  // namespace tq::store

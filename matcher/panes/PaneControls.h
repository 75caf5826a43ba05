#pragma once
// The controls of the sixteen tree panes, as the main window registers them beside their
// PaneSlots record (matcher/store/PaneSlots.h), and the PaneView the store reaches them through.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <array>

#include "matcher/store/PaneView.h"

namespace tq::treegrid {
class DataControl;
class TreeGrid;
}  // namespace tq::treegrid

namespace tq::panes {

// Controls of one pane; empty where the pane has none.
struct PaneControlSlot {
  QPointer<QWidget> TopTab, BottomTab, PaneFrame, PathLabel, PathText, DescriptionText;
  QPointer<QWidget> NavButton, NavPicture, NavTree;
  QPointer<QObject> NavAdodc;
  QPointer<QWidget> FilterFrame, OptNone, OptSource, OptCommodity, OptCountry, FilterCombo;
  QPointer<QWidget> Tree;
  QPointer<QObject> Adodc;
};

struct PaneControlTable {
  std::array<PaneControlSlot, 16> controls;
};

// Index outside 0..15 throws std::out_of_range ("Subscript out of range").
PaneControlSlot& PaneControls(int tabKey);

// The pane's data control and tree grid (nullptr for a key whose pane has none yet).
treegrid::DataControl* PaneDataControl(int tabKey);
treegrid::TreeGrid* PaneTree(int tabKey);

// The view over these controls, installed in the store when a pane is registered.
store::PaneView& ControlsPaneView();

}  // namespace tq::panes

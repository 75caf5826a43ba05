/*
 * Turns mouse, key and draw events of the pane trees into ticks, focus changes, popup menus and
 * cell colours. ConnectPaneEvents wires each tree once, with the pane's key captured in the
 * handlers, and treats list panes and In Focus panes differently. The mouse handlers first record
 * the pane as the active one in the shell state, so commands that follow know which pane is meant.
 * Ticking by mouse and by Space meets in ToggleFocusedCheck, which works on the focused row and
 * updates the pane's count.
 */
#include "matcher/shell/PaneEvents.h"

#include <optional>

#include "kb/Frequency.h"
#include "matcher/panes/PaneControls.h"
#include "matcher/shell/ShellState.h"
#include "matcher/shell/MatcherMain.h"
#include "matcher/shell/PaneChecks.h"
#include "matcher/shell/PutInFocus.h"
#include "matcher/store/PaneBinding.h"
#include "matcher/store/PaneSlots.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/Units.h"

namespace tq::matcher {

using treegrid::CellDrawInfo;
using treegrid::CellStyle;
using treegrid::HitArea;
using treegrid::TreeGrid;
using treegrid::TreeNode;

namespace {

// The grid's colour values, converted once.
struct PaneColours {
  QColor focusedRow = ui::colorFromBgr(0x00FFFFDD);
  QColor searchHit = ui::colorFromBgr(0x0000FFFF);
  QColor text = ui::colorFromBgr(0x00000000);
};

const PaneColours& colours() {
  static const PaneColours c;
  return c;
}

// The mark holds the name of the field in which the search hit lies, so one cell of the row is
// coloured and not the whole row. The comparison is case-sensitive.
bool carriesSearchMark(const TreeNode* node, const QString& field) {
  const QVariant mark = node->searchMark();
  // A bool mark names no field; without this test it would be compared as the text "true" or
  // "false".
  if (!mark.isValid() || mark.isNull() || mark.typeId() == QMetaType::Bool) return false;
  return mark.toString() == field;
}

void updateCaptions() {
  if (MatcherMain* main = MatcherMain::instance()) main->UpdateTabCaptions();
}

void showPopup(int tabKey, const QPoint& globalPos) { Shell().commands->showTreePopup(tabKey, globalPos); }

}  // namespace

// The first rule that applies wins: focused row, then search hit, then Frequency. A style that no
// rule touches keeps what the grid put into it.
void DrawPaneCell(const CellDrawInfo& info, CellStyle& style) {
  if (!info.node || !info.column) return;
  const PaneColours& c = colours();
  const QString field = info.column->fieldName();
  const bool hit = carriesSearchMark(info.node, field);
  // A search hit stays visible inside the focused row, because the hit colour replaces the focus
  // colour in that cell.
  if (info.focused) {
    style.background = hit ? c.searchHit : c.focusedRow;
    style.text = c.text;
    return;
  }
  if (hit) {
    style.background = c.searchHit;
    style.text = c.text;
    return;
  }
  if (field.compare(QLatin1String("Frequency"), Qt::CaseInsensitive) != 0) return;
  style.text = c.text;
  // A "sometimes" row keeps the pane's own background.
  const QString f = info.node->text(info.column->index());
  if (f.compare(QLatin1String("sometimes"), Qt::CaseInsensitive) == 0) return;
  // A frequency without a colour of its own leaves the background alone; the text colour has been
  // set by then in either case.
  if (const std::optional<quint32> bgr = kb::FrequencyColour(f)) style.background = ui::colorFromBgr(*bgr);
}

void ToggleFocusedCheck(int tabKey) {
  store::PaneSlot& pane = store::PaneSlots(tabKey);
  TreeGrid* tree = panes::PaneTree(tabKey);
  TreeNode* node = tree ? tree->focusedNode() : nullptr;
  if (!node) return;
  // ToggleNodeCheck returns a difference and not a total, so it is added to the count. This has to
  // happen before the captions are updated below.
  pane.CheckedCount += ToggleNodeCheck(node);
  tree->viewport()->update();
  updateCaptions();
}

// The pane becomes active even when nothing is open in it. NodeTextClicked is set after the DBOpen
// test, so a press in a closed pane leaves the flag of the previous press standing.
void ListPaneMouseDown(int tabKey, Qt::MouseButton button, const QPoint& pos) {
  Shell().ActiveTabKey = tabKey;
  const store::PaneSlot& pane = store::PaneSlots(tabKey);
  if (!pane.DBOpen) return;
  TreeGrid* tree = panes::PaneTree(tabKey);
  const treegrid::HitInfo hit = tree ? tree->hitTest(pos) : treegrid::HitInfo{};
  const bool onNode = hit.node != nullptr;
  Shell().NodeTextClicked = onNode && hit.area == HitArea::Text && button == Qt::LeftButton;
  if (button == Qt::LeftButton && onNode && hit.area == HitArea::StateImage) {
    // The press has made the row under the check box the focused row.
    if (tree->focusedNode() != hit.node) tree->setFocusedNode(hit.node);
    // The toggle acts on the focused row and knows nothing of the hit, so the focus must already
    // be on the clicked row.
    ToggleFocusedCheck(tabKey);
  }
}

void ListPaneMouseUp(int tabKey, Qt::MouseButton button, const QPoint& globalPos) {
  Shell().ActiveTabKey = tabKey;
  if (store::PaneSlots(tabKey).DBOpen && button == Qt::RightButton) showPopup(tabKey, globalPos);
}

void FocusPaneMouseDown(int tabKey) { Shell().ActiveTabKey = tabKey; }

// An In Focus pane is judged by its rows and not by DBOpen: without rows there is no popup.
void FocusPaneMouseUp(int tabKey, Qt::MouseButton button, const QPoint& globalPos) {
  Shell().ActiveTabKey = tabKey;
  TreeGrid* tree = panes::PaneTree(tabKey);
  if (button == Qt::RightButton && tree && tree->rootCount() > 0) showPopup(tabKey, globalPos);
}

void ListPaneKeyPress(int tabKey, int characterCode) {
  switch (characterCode) {
    case 13:
      // Enter has no mouse press behind it, so the flag is set here as a left press on a node's
      // text would set it, before PutInFocus runs.
      Shell().NodeTextClicked = true;
      PutInFocus(tabKey);
      break;
    case 32:
      // A pane without an open knowledge base (a placeholder) has no objects to count.
      if (store::PaneSlots(tabKey).DBOpen) ToggleFocusedCheck(tabKey);
      break;
    default:
      break;
  }
}

// Call it once, after the panes exist: a second call would connect the handlers again, and one
// click on a check box would then toggle the tick twice.
void ConnectPaneEvents(MatcherMain* main) {
  for (int k = 0; k < 16; ++k) {
    auto* tree = qobject_cast<TreeGrid*>(main->pane(k).tree);
    if (!tree) continue;
    tree->setCellDrawHandler(&DrawPaneCell);
    if (store::IsFocusPane(k)) {
      QObject::connect(tree, &TreeGrid::mousePressed, main, [k](Qt::MouseButton, Qt::KeyboardModifiers, const QPoint&) {
        FocusPaneMouseDown(k);
      });
      QObject::connect(tree, &TreeGrid::mouseReleased, main,
                       [k, tree](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint& pos) {
                         // The signal gives viewport coordinates, while the popup needs a screen
                         // position.
                         FocusPaneMouseUp(k, b, tree->viewport()->mapToGlobal(pos));
                       });
      // In Focus panes end here, without the key and double-click handlers: their rows carry
      // attribute icons in place of ticks.
      continue;
    }
    QObject::connect(tree, &TreeGrid::mousePressed, main,
                     [k](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint& pos) { ListPaneMouseDown(k, b, pos); });
    QObject::connect(tree, &TreeGrid::mouseReleased, main,
                     [k, tree](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint& pos) {
                       ListPaneMouseUp(k, b, tree->viewport()->mapToGlobal(pos));
                     });
    QObject::connect(tree, &TreeGrid::keyPressed, main, [k](int code) { ListPaneKeyPress(k, code); });
    QObject::connect(tree, &TreeGrid::nodeDoubleClicked, main, [k](TreeNode*) { PutInFocus(k); });
  }
}

}  // namespace tq::matcher

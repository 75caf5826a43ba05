/*
 * Serves the right-click menu of the pane trees: a single menu is built on demand, fitted to the
 * active pane item by item, and its commands then work on that pane. The active pane key in the
 * shell state is the shared input, so it must be set before the menu is set up or a command runs.
 * Commands look up the pane's slot and tree, and several return without a word when the pane is of
 * another category or has no suitable row. Copying to the user pane is the longest path, from
 * ticked ids through a callable to a re-read tree and a status text.
 */
#include "matcher/shell/TreePopup.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

#include "common/DatabaseRefusal.h"
#include "common/Messages.h"
#include "common/TextHelpers.h"
#include "kb/KnowledgeBase.h"
#include "matcher/panes/PaneControls.h"
#include "matcher/results/ResultsTreeHelpers.h"
#include "matcher/shell/ColumnChooser.h"
#include "matcher/shell/CommandTable.h"
#include "matcher/shell/FindDialog.h"
#include "matcher/shell/MatcherMain.h"
#include "matcher/shell/PaneChecks.h"
#include "matcher/shell/PaneTrees.h"
#include "matcher/shell/PutInFocus.h"
#include "matcher/shell/RecordViewers.h"
#include "matcher/shell/ShellState.h"
#include "matcher/store/FocusTables.h"
#include "matcher/store/PaneBinding.h"
#include "matcher/store/PaneSlots.h"
#include "platform/db/Database.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guards.h"
#include "platform/ui/Status.h"

namespace tq::matcher {

using treegrid::TreeGrid;
using treegrid::TreeNode;

namespace {

// The main window owns the menu as its parent; the QPointer turns null when the menu is destroyed
// with it, so no dead pointer is handed out.
QPointer<QMenu> g_menu;

int active() { return Shell().ActiveTabKey; }
store::PaneSlot& activePane() { return store::PaneSlots(active()); }
TreeGrid* activeTree() { return panes::PaneTree(active()); }
// The User panes: 1 and 9 hold models, 5 and 13 instances; 1 and 5 are on the left, 9 and 13 on
// the right.
bool isUserKey(int k) { return k == 1 || k == 5 || k == 9 || k == 13; }

}  // namespace

QMenu* MenuTVEdit() {
  // A menu made under an earlier main window, or before there was one, is dropped and built anew
  // under the present one.
  if (!g_menu || g_menu->parent() != MatcherMain::instance()) {
    delete g_menu.data();
    g_menu = BuildCommandMenu(TreePopupMenu, MatcherMain::instance());
  }
  return g_menu.data();
}

// Gives null for an unknown name. The set-up below uses the result without a test, so the names
// written there must match the object names of the command table's entries.
QAction* MenuTVEditItem(const QString& name) {
  QMenu* m = MenuTVEdit();
  for (QAction* a : m->actions())
    if (a->objectName() == name) return a;
  return nullptr;
}

void MenuTVEdit_SetupMenuItems() {
  QMenu* m = MenuTVEdit();
  const int k = active();
  const store::PaneSlot& pane = store::PaneSlots(k);
  const int bit = store::GetPaneCategoryBit(k);
  // Captions of the first four items by pane; a hidden item keeps the caption it had.
  const QString kind = pane.IsInstances ? "Instances" : "Models";
  // The category is a single bit: 8 is the focus pane, 2 the User pane, where copying means
  // duplicating, and 1 and 4 are panes whose objects can be copied into a User pane.
  switch (bit) {
    case 1:
    case 4:
      MenuTVEditItem("MenuTVEdit_CopyToUser")
          ->setText("&Copy Selected " + kind + " Into User Defined " + kind);
      break;
    case 2:
      MenuTVEditItem("MenuTVEdit_EditMines")->setText("&Edit User " + kind + "...");
      MenuTVEditItem("MenuTVEdit_CopyToUser")->setText("Duplicate Selected " + kind);
      MenuTVEditItem("MenuTVEdit_Import")->setText("&Import " + kind + "...");
      MenuTVEditItem("MenuTVEdit_Export")->setText("&Export Selected " + kind + "...");
      break;
    case 8:
      MenuTVEditItem("MenuTVEdit_EditMines")->setText("&Edit User " + kind + "...");
      break;
    default:
      break;
  }
  // A separator is shown when an item of the group above it is.
  bool groupShown = false;
  for (QAction* a : m->actions()) {
    if (a->isSeparator()) {
      // The flag starts again after each separator, so a separator below a wholly hidden group is
      // hidden too.
      a->setVisible(groupShown);
      groupShown = false;
      continue;
    }
    const Command* c = CommandOf(a);
    // An item's panes value is a mask of category bits: with 3, the item shows for bit 2 (2 & 3 is
    // 2) and is hidden for bit 4 (4 & 3 is 0).
    const bool shown = c && (bit & c->panes) != 0;
    a->setVisible(shown);
    groupShown = groupShown || shown;
    a->setEnabled(c && IsCommandEnabled(*c));
  }
  // The tick is read from the slot at each set-up, because the one menu serves panes with
  // different settings.
  MenuTVEditItem("MenuTVEdit_WordWrap")->setChecked(pane.WordWrap);
}

void ShowTreePopup(int tabKey, const QPoint& globalPos) {
  // The key comes first: the set-up and the command chosen later both read the pane from it.
  Shell().ActiveTabKey = tabKey;
  MenuTVEdit_SetupMenuItems();
  MenuTVEdit()->popup(globalPos);
}

void MenuTVEdit_EditMines_Click() {
  // The slot's UserKey picks the pane to edit, so the command also works from a pane that is not
  // itself a User pane.
  if (MatcherMain* main = MatcherMain::instance()) main->LaunchEditor(activePane().UserKey);
}

void MenuTVEdit_CopyToUser_Click() { CopyCheckedObjectsToUser(CopyObjectToUserDB); }

// Copies the ticked objects one by one into the pane named by the active slot's UserKey. The loop
// stops at the first object that copy declines or the database refuses. Nothing happens for a
// focus pane, a User pane without an open file, an empty callable or an empty tree.
void CopyCheckedObjectsToUser(const std::function<bool(const CopyObjectRequest&)>& copy) {
  const int k = active();
  const store::PaneSlot& pane = store::PaneSlots(k);
  const int u = pane.UserKey;
  if (store::GetPaneCategoryBit(k) == 8 || !store::PaneSlots(u).DBOpen || !copy) return;
  TreeGrid* tree = activeTree();
  if (!tree || tree->rootCount() == 0) return;
  // A list of its own: the run's match-object list, which a results window reads, stays as it is.
  const QList<qint64> ids = CheckedObjectIds(k);
  if (ids.isEmpty()) {
    ui::MsgBox("No instances/models selected to copy.", ui::Buttons::OK, ui::Icon::Information, "Copying...");
    return;
  }
  MatcherMain* main = MatcherMain::instance();
  int copied = 0;
  bool failed = false;
  QString failure;
  {
    // The pointer guard has its own block, so the message boxes further down open with the normal
    // pointer.
    ui::BusyPointer busy;
    const bool models = u == 1 || u == 9;
    for (qint64 id : ids) {
      TreeNode* row = FindNodeInBranch(tree->root(0), id);
      // Ids not found under the first root, rows with children and rows whose ParentNodeID is 0 or
      // empty are passed over; they count neither as copied nor as failed.
      if (!row || row->hasChildren() || row->value("ParentNodeID").toLongLong() == 0) continue;
      db::Connection* target = store::GetPaneConnection(u);
      CopyObjectRequest request{k, row, models ? "tbl_UserModels" : "tbl_UserInstances", target,
                                models ? kb::kUserModels : kb::kUserInstances};
      try {
        // A false result ends the run without an error message; the status text still tells how
        // many were copied before it.
        if (!copy(request)) break;
        ++copied;
      } catch (const db::DbError& e) {
        // The failed copy goes whole; the objects copied before it stay.
        if (target && target->inTransaction()) target->rollback();
        failed = true;
        failure = DatabaseRefusalMessage(QString(models ? "The model" : "The instance") + " \"" +
                                             ShortTitle(row->text("Title")) +
                                             "\" could not be copied; the objects copied before it are kept.",
                                         e);
        break;
      }
    }
  }
  if (failed) ui::MsgBox(failure, ui::Buttons::OK, ui::Icon::Exclamation, "Copying...");
  // The target tree is read again after a failure too, even with nothing copied, so that it shows
  // what the database holds after the rollback.
  if (copied > 0 || failed) {
    try {
      RefreshPaneTree(u);
    } catch (const db::DbError& e) {
      ui::MsgBox(DatabaseRefusalMessage("The user knowledge base could not be shown again.", e), ui::Buttons::OK,
                 ui::Icon::Exclamation, "Copying...");
    }
    if (main) main->ResetStateCount(u);
  }
  // The pane being its own target (k == u) is what makes the text say duplicated instead of
  // copied.
  ui::ShowStatus(CopyToUserOutcome(copied, u == 1 || u == 9, k == u, store::PaneSlots(u).DBPath));
  if (main) main->repaint();
}

QString CopyToUserOutcome(int copied, bool models, bool duplicate, const QString& userDatabase) {
  const QString noun = models ? (copied == 1 ? "model" : "models") : (copied == 1 ? "instance" : "instances");
  const QString file = QFileInfo(userDatabase).fileName();
  // Zero is answered before the duplicate case, so an unsuccessful duplication also reads "No
  // models copied."
  if (copied == 0) return "No " + QString(models ? "models" : "instances") + " copied.";
  if (duplicate) return QString::number(copied) + " " + noun + " duplicated in " + file + ".";
  return QString::number(copied) + " " + noun + " copied into the user " + (models ? "models" : "instances") +
         " of " + file + ".";
}

void MenuTVEdit_Import_Click() {
  const int k = active();
  if (!isUserKey(k)) return;
  if (store::PaneSlots(k).DBOpen) {
    ShowImportDialog(k);
    return;
  }
  // The message names the pane to open: for key 13 the kind is instance and the side right.
  const QString kind = (k == 1 || k == 9) ? "model" : "instance";
  const QString side = (k == 1 || k == 5) ? "left" : "right";
  ui::MsgBox("You need to open a user " + kind + " database on the " + side + " side first!", ui::Buttons::OK,
             ui::Icon::Exclamation, "Import...");
}

void MenuTVEdit_Export_Click() {
  const int k = active();
  if (!isUserKey(k)) return;
  // The exporter gets the ticked objects in a list of its own.
  ExportObjects(k, CheckedObjectIds(k));
}

void MenuTVEdit_Refresh_Click() { RefreshPaneTree(active()); }

void MenuTVEdit_FullExpand_Click() {
  TreeGrid* tree = activeTree();
  if (!tree) return;
  ui::BusyPointer busy;
  // The main window takes no input while the rows open; both guards end with the function.
  ui::DisabledWindow disabled(MatcherMain::instance());
  tree->fullExpand();
}

void MenuTVEdit_FullCollapse_Click() {
  TreeGrid* tree = activeTree();
  if (!tree) return;
  ui::BusyPointer busy;
  ui::DisabledWindow disabled(MatcherMain::instance());
  tree->fullCollapse();
}

void MenuTVEdit_WordWrap_Click() {
  store::PaneSlot& pane = activePane();
  // The setting lives in the slot and changes even when the pane has no tree; the menu's tick
  // follows at the next set-up.
  pane.WordWrap = !pane.WordWrap;
  if (TreeGrid* tree = activeTree()) {
    tree->setWordWrapEnabled(pane.WordWrap);
    tree->viewport()->update();
  }
}

void MenuTVEdit_AddRemoveColumns_Click() { ShowColumnChooser(activeTree(), false); }

void MenuTVEdit_Find_Click() { ShowFindDialog(activeTree()); }

void MenuTVEdit_ResetFind_Click() {
  TreeGrid* tree = activeTree();
  if (!tree || tree->rootCount() == 0) return;
  ui::BusyPointer busy;
  ui::DisabledWindow disabled(MatcherMain::instance());
  for (TreeNode* root : tree->roots()) results::ResetSearchMarks(root);
  // Clearing the marks changes the nodes; this asks for the repaint that shows it.
  tree->viewport()->update();
}

// Finds a database path and a reference GUID by one of two ways, then shows the references. A
// focus pane takes them from its source database and focus record; other panes need a trunk row in
// focus.
void MenuTVEdit_TopLevelReference_Click() {
  const int k = active();
  const int bit = store::GetPaneCategoryBit(k);
  if (bit == 0) return;
  const store::PaneSlot& pane = store::PaneSlots(k);
  QString path, guid;
  {
    ui::BusyPointer busy;
    if (bit == 8) {
      path = pane.FocusSourceDB;
      guid = FocusReferenceGUID(k);
    } else {
      TreeGrid* tree = activeTree();
      if (!tree || tree->rootCount() == 0) return;
      TreeNode* row = tree->focusedNode();
      if (!row || row->text("NodeType").toLower() != "trunk") return;
      const qint64 id = row->value("NodeID").toLongLong();
      QString table = kb::NodeTableName(id);
      path = pane.DBPath;
      if (pane.IsWeb) {
        // For a web pane, path and table are replaced by those of the downloaded copy, so the
        // lookup below reads a local file in both cases.
        if (!Shell().webLists->downloadDescription(k, id, path, table)) {
          Shell().webLists->showDownloadError();
          return;
        }
      }
      QString comment;
      store::GetTrunkCommentAndRef(k, table, path, comment, guid);
    }
  }
  ShowReferences(path, guid);
}

void MenuTVEdit_CurrentRecordReference_Click() {
  const int k = active();
  if (store::GetPaneCategoryBit(k) != 8) return;
  TreeGrid* tree = activeTree();
  TreeNode* row = tree ? tree->focusedNode() : nullptr;
  // Without a focused row the viewer is still called, with an empty reference; View Details
  // returns instead.
  ShowReferences(activePane().FocusSourceDB, row ? row->text("Ref") : QString());
}

void MenuTVEdit_ViewDetails_Click() {
  const int k = active();
  if (store::GetPaneCategoryBit(k) != 8) return;
  TreeGrid* tree = activeTree();
  TreeNode* row = tree ? tree->focusedNode() : nullptr;
  if (!row) return;
  ShowRecordDetails(row->value("NodeID").toLongLong(), activePane().TableName);
}

}  // namespace tq::matcher

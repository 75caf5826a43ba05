/*
 * Binds the pane trees to their data controls, sets up their columns and fills them with rows.
 * Start-up runs the steps in a fixed order; later a single pane is re-queried by RefreshPaneTree,
 * which detaches the tree, refreshes the control, attaches it again and then rebuilds what the new
 * rows lack: ticks or icons, the count and the focused row. A node's state index means a tick in a
 * list pane and an attribute icon in an In Focus pane, so the routines that set it must not be
 * mixed up.
 */
#include "matcher/shell/PaneTrees.h"

#include <QCheckBox>
#include <QRadioButton>

#include "matcher/panes/PaneControls.h"
#include "matcher/shell/MatcherMain.h"
#include "matcher/store/PaneBinding.h"
#include "matcher/store/PaneSlots.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/Status.h"

namespace tq::matcher {

using treegrid::DataControl;
using treegrid::TreeColumn;
using treegrid::TreeGrid;
using treegrid::TreeNode;

namespace {

// The columns a pane keeps visible, whatever the record source brings.
const QStringList& shownFields() {
  static const QStringList f = {"Title",     "Commodities", "Country_Region", "SourceNum",
                                "NodeValue", "KBElement",   "Frequency",      "Attribute"};
  return f;
}

// Visibility and sorting of one column of a pane.
void applyColumnRules(const store::PaneSlot& s, TreeColumn* col) {
  const QString f = col->fieldName();
  if (f.compare("Title", Qt::CaseInsensitive) == 0) {
    col->setSortOrder(treegrid::SortOrder::Ascending);
    col->bestFit();
  }
  if (!shownFields().contains(f, Qt::CaseInsensitive)) col->setVisible(false);
  if (s.IsList && (f.compare("Attribute", Qt::CaseInsensitive) == 0 || f.compare("Frequency", Qt::CaseInsensitive) == 0))
    col->setVisible(false);
  // The hidden Attribute column still sorts, which keeps the rows of one attribute together
  // although the column is not seen.
  if (store::IsFocusPane(s.Key) && f.compare("Attribute", Qt::CaseInsensitive) == 0) {
    col->setSortOrder(treegrid::SortOrder::Ascending);
    col->setVisible(false);
  }
}

bool showAllInherited() {
  MatcherMain* m = MatcherMain::instance();
  return m && m->chkShowAllInheritanceBox()->isChecked();
}

void setOptionCaption(QWidget* option, const QString& caption) {
  if (auto* o = qobject_cast<QRadioButton*>(option)) o->setText(caption);
}

}  // namespace

// The table name goes into the statement as it stands, so it must be a complete and valid name.
// With showAll false the inherited rows drop out as well. Rows whose NodeType is NULL are left out
// in both cases, since SQL does not count a comparison with NULL as true.
QString FocusPaneRecordSource(const QString& table, bool showAll) {
  if (showAll) return "SELECT * FROM " + table + " WHERE NodeType <> 'root' " + "   AND NodeType <> 'trunk'";
  return "SELECT * FROM " + table + " WHERE NodeType <> 'inherited' " + "   AND NodeType <> 'root' " +
         "   AND NodeType <> 'trunk'";
}

// The panes must be registered by now. Binding comes first because the columns to be set up may
// come with the data control, and the re-query comes last so that rows arrive in finished trees.
void InitializePaneTrees() {
  BindPaneTrees();
  SetupPaneTreeColumns();
  SetupPaneColumnCaptions();
  ClearAllPaneChecks();
  RefreshAllPaneTrees();
}

void BindPaneTrees() {
  MatcherMain* main = MatcherMain::instance();
  for (int k = 0; k < 16; ++k) {
    TreeGrid* tree = panes::PaneTree(k);
    if (!tree) continue;
    // The control is detached while the key and parent fields change and attached again as the
    // last step, so that the tree is built with both fields in place.
    tree->setDataControl(nullptr);
    tree->setKeyField("NodeID");
    tree->setParentField("ParentNodeID");
    // List panes show ticks, In Focus panes the attribute icons, as state images.
    if (main) tree->setStateImages(store::IsFocusPane(k) ? main->ImageListAttIcons : main->ImageListCheckState);
    tree->setDataControl(panes::PaneDataControl(k));
  }
}

void SetupPaneTreeColumns() {
  for (int k = 0; k < 16; ++k) {
    TreeGrid* tree = panes::PaneTree(k);
    if (!tree) continue;
    const store::PaneSlot& s = store::PaneSlots(k);
    for (TreeColumn* col : tree->columns()) applyColumnRules(s, col);
  }
}

void ApplyPaneColumnRules(int tabKey) {
  TreeGrid* tree = panes::PaneTree(tabKey);
  if (!tree) return;
  const store::PaneSlot& s = store::PaneSlots(tabKey);
  for (TreeColumn* col : tree->columns()) applyColumnRules(s, col);
}

void SetPaneColumnCaption(int tabKey, const QString& field, const QString& caption) {
  TreeGrid* tree = panes::PaneTree(tabKey);
  if (!tree) return;
  TreeColumn* col = tree->columnByFieldName(field);
  if (!col) {
    // A pane without rows yet (a Web pane) gets the column ahead of its field.
    col = tree->addColumn(field);
    // A column made here missed the earlier pass of the rules. DateAdded, for example, is not
    // among the shown fields, so it gets its caption but stays hidden.
    applyColumnRules(store::PaneSlots(tabKey), col);
  }
  col->setCaption(caption);
}

void SetupPaneColumnCaptions() {
  for (int k : {4, 5, 6, 7, 0, 1, 2, 3, 12, 13, 14, 15, 8, 9, 10, 11}) {
    const store::PaneSlot& s = store::PaneSlots(k);
    const panes::PaneControlSlot& controls = panes::PaneControls(k);
    // The panes come in groups of four: the remainder 0 is System, 1 User, 2 Web and 3 In Focus.
    // Pane 13 gives 1, so its title column reads "User Defined Instances" or "User Defined
    // Models", depending on IsInstances.
    const int cat = k % 4;
    if (cat == 3) {
      SetPaneColumnCaption(k, "DateAdded", "Date Added");
      SetPaneColumnCaption(k, "DateModified", "Date Modified");
      SetPaneColumnCaption(k, "ResponsibleAuthority", "Contact Info");
      SetPaneColumnCaption(k, "EntBy", "User Initials");
      SetPaneColumnCaption(k, "KBElement", "Attribute - Value");
      continue;
    }
    // Three entries are enough, because remainder 3 has left the loop pass above.
    static const char* what[] = {"System", "User Defined", "Downloadable Web"};
    if (s.IsInstances) {
      SetPaneColumnCaption(k, "Title", QString(what[cat]) + " Instances");
      SetPaneColumnCaption(k, "Source", "Source");
      SetPaneColumnCaption(k, "Commodities", "Commodities");
      SetPaneColumnCaption(k, "Country_Region", "Country (Region)");
      SetPaneColumnCaption(k, "Comment", "Comment");
      SetPaneColumnCaption(k, "ZIRI1", "ZIRI 1");
      SetPaneColumnCaption(k, "ZIRI2", "ZIRI 2");
      SetPaneColumnCaption(k, "ZIRI3", "ZIRI 3");
      if (s.IsWeb) {
        setOptionCaption(controls.OptSource, "Source");
        setOptionCaption(controls.OptCommodity, "Commodity");
        setOptionCaption(controls.OptCountry, "Country");
      }
    } else {
      SetPaneColumnCaption(k, "Title", QString(what[cat]) + " Models");
      SetPaneColumnCaption(k, "SourceNum", "Source (No.)");
      SetPaneColumnCaption(k, "Commodities", "Commodities");
      SetPaneColumnCaption(k, "DiscussionBoard", "Discussion Board");
      SetPaneColumnCaption(k, "Comment", "Comment");
      if (s.IsWeb) {
        setOptionCaption(controls.OptSource, "Source (No.)");
        setOptionCaption(controls.OptCommodity, "Commodity");
      }
    }
  }
}

void ClearPaneChecks(int tabKey) {
  const store::PaneSlot& s = store::PaneSlots(tabKey);
  TreeGrid* tree = panes::PaneTree(tabKey);
  // Other panes are skipped because their state index selects an attribute icon, and 0 would
  // overwrite it. The pane's CheckedCount is not touched here; RefreshPaneTree resets it
  // separately.
  if (!tree || !s.IsList) return;
  for (TreeNode* n : tree->allNodes()) n->setStateIndex(0);
}

void ClearAllPaneChecks() {
  for (int k = 0; k < 16; ++k) ClearPaneChecks(k);
}

void RefreshPaneTree(int tabKey) {
  store::PaneSlot& s = store::PaneSlots(tabKey);
  TreeGrid* tree = panes::PaneTree(tabKey);
  DataControl* control = panes::PaneDataControl(tabKey);
  if (!tree || !control) return;
  ui::BusyPointer busy;
  const bool list = !store::IsFocusPane(tabKey);
  QVariant focusedKey;
  QString focusedTitle;
  // The key and title are copied instead of keeping the node pointer, because the nodes are
  // replaced when the control is attached again. In Focus panes do not keep their place.
  if (list)
    if (TreeNode* n = tree->focusedNode()) {
      focusedKey = n->key();
      focusedTitle = n->text("Title");
    }
  tree->setDataControl(nullptr);
  if (list) {
    // A list pane without a record source has nothing to query and stays detached.
    if (!control->recordSource().isEmpty()) {
      control->refresh();
      tree->setDataControl(control);
      ClearPaneChecks(tabKey);
      if (tree->rootCount() > 0) tree->root(0)->setExpanded(true);
    }
  } else {
    // The statement is built anew each time, so a changed table or a changed "Show All Inherited"
    // box takes effect with the next refresh.
    control->setRecordSource(FocusPaneRecordSource(s.TableName, showAllInherited()));
    control->refresh();
    tree->setDataControl(control);
    SetAttributeIcons(tree);
  }
  // The new rows start without ticks, so the count has to go back as well, with or without a main
  // window.
  if (MatcherMain* main = MatcherMain::instance()) main->ResetStateCount(tabKey);
  else s.CheckedCount = 0;
  // The columns were fitted when the rows came, before the ticks and icons took their room
  // before the titles: fitted again (a pane out of view fits when it is shown).
  if (tree->fitsOpenColumns() && tree->isVisible()) tree->fitOpenColumns();
  tree->viewport()->update();
  if (focusedKey.isValid()) {
    TreeNode* n = tree->findNode(focusedKey);
    // The title must match too, since after a change of list the same key can belong to a
    // different object.
    if (n && n->text("Title") == focusedTitle) tree->setFocusedNode(n);
  }
}

void RefreshAllPaneTrees() {
  for (int k = 0; k < 16; ++k) RefreshPaneTree(k);
}

void SetAttributeIcons(TreeGrid* tree) {
  if (!tree) return;
  if (MatcherMain* main = MatcherMain::instance()) tree->setStateImages(main->ImageListAttIcons);
  for (TreeNode* root : tree->roots()) SetBranchAttributeIcons(root);
}

void SetBranchAttributeIcons(TreeNode* node) {
  if (!node) return;
  for (TreeNode* child : node->children()) SetBranchAttributeIcons(child);
  // A state that is already set is kept. The children were handled before this test, so new rows
  // below such a node still get their icons.
  if (node->stateIndex() >= 0) return;
  // Index 0 is the fallback for an attribute without an icon key, and also when there is no main
  // window.
  int index = 0;
  if (MatcherMain* main = MatcherMain::instance()) {
    const int i = main->ImageListAttIconKeys.indexOf(node->text("Attribute"));
    if (i >= 0) index = i;
  }
  node->setStateIndex(index);
}

// The given node itself is not tested. Each child is compared before its own branch is searched,
// so the match nearest the top of a branch wins.
TreeNode* FindNodeInBranch(TreeNode* node, qint64 nodeId) {
  if (!node) return nullptr;
  for (TreeNode* child : node->children()) {
    bool ok = false;
    // A NodeID that is not a number converts to 0; without the ok test it would match a search for
    // 0.
    if (child->value("NodeID").toLongLong(&ok) == nodeId && ok) return child;
    if (child->hasChildren())
      if (TreeNode* found = FindNodeInBranch(child, nodeId)) return found;
  }
  return nullptr;
}

}  // namespace tq::matcher

/*
 * Lets the user choose which descriptive columns of a tree are visible. ShowColumnChooser opens
 * the dialog over the tree's window, SetDxTree fills the check list from the tree's columns, and
 * Apply or OK writes the ticks back. List items and columns are paired by position, so filling and
 * applying must walk the columns in the same order with the same filter. On closing, the dialog
 * leaves its position in the shell state, where the find dialog picks it up.
 */
#include "matcher/shell/ColumnChooser.h"

#include <QBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <cmath>

#include "matcher/shell/FindDialog.h"
#include "matcher/shell/MatcherMain.h"
#include "matcher/shell/ShellState.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/Guards.h"
#include "platform/ui/Status.h"
#include "platform/ui/Units.h"

namespace tq::matcher {

using treegrid::TreeColumn;
using treegrid::TreeGrid;

// Names are compared case-sensitively. With a null tree the key and parent test is skipped and the
// fixed lists alone decide.
bool IsChoosableColumn(const TreeGrid* tree, const QString& field, bool resultsTree) {
  static const QStringList system = {
      "MAtt",       "MKBElement", "MNID",      "MPNID",    "MValue",    "MFreq",     "MRef",
      "MRefNum",    "MRefURL",    "MResponsibleAuthority", "MOntVerIn", "MOntVerOut", "MEntBy",
      "QAtt",       "QKBElement", "QResponsibleAuthority", "QNID",      "QPNID",     "QValue",
      "QFreq",      "QRef",       "QRefNum",  "QRefURL",   "QOntVerIn", "QOntVerOut", "QEntBy",
      "Downloaded", "URL",        "LocalDBName", "TableName", "Title",   "Attribute", "NodeValue",
      "MatchType",  "NodeType",   "OntVerIn", "OntVerOut", "Ref"};
  static const QStringList resultsOnly = {"ResponsibleAuthority", "EntBy", "DateAdded", "DateModified"};
  if (tree && (field == tree->keyField() || field == tree->parentField())) return false;
  if (system.contains(field)) return false;
  if (resultsTree && resultsOnly.contains(field)) return false;
  return true;
}

DialogAddColumn::DialogAddColumn(QWidget* parent) : QDialog(parent) {
  setObjectName("Dialog_AddColumn");
  setWindowTitle("Add Column To TreeView");
  // With only the title hint set, the title bar has no close button; the dialog ends through its
  // buttons or Escape.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  lstAdd = new QListWidget(this);
  lstAdd->setObjectName("lstAdd");
  lstAdd->setMinimumSize(ui::px(4575), ui::px(2760));
  auto button = [this](const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setFont(DialogFont());
    b->setMinimumSize(ui::px(1215), ui::px(315));
    return b;
  };
  btnAddColumn = button("btnAddColumn", "OK");
  btnAddColumn->setDefault(true);
  cmdApply = button("cmdApply", "&Apply");
  btnCancel = button("btnCancel", "&Cancel");
  // The twips of the design are least sizes: the buttons take what their captions need.
  auto* buttons = new QVBoxLayout;
  buttons->setSpacing(ui::px(105));
  for (QPushButton* b : {btnAddColumn, cmdApply, btnCancel}) buttons->addWidget(b);
  buttons->addStretch(1);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(ui::px(120), ui::px(120), ui::px(105), ui::px(120));
  row->setSpacing(ui::px(165));
  row->addWidget(lstAdd, 1);
  row->addLayout(buttons);
  row->setSizeConstraint(QLayout::SetFixedSize);
  // The layout is carried out now because the centring below reads width() and height().
  row->activate();
  connect(btnAddColumn, &QPushButton::clicked, this, [this] { btnAddColumn_Click(); });
  connect(cmdApply, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
  connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancel_Click(); });

  // The next find dialog then opens at the stored position, which done() writes. The chooser
  // itself never reads it and is centred each time.
  Shell().DialogPosition.Unset = false;
  if (MatcherMain* main = MatcherMain::instance()) {
    const QRect g = main->frameGeometry();
    // Inside a parent the main window's geometry is in the parent's coordinates, while move() on a
    // dialog takes screen ones. A main window 1000 wide at screen x 200 puts a dialog 400 wide at
    // 200 + 300 = 500.
    const QPoint topLeft = main->parentWidget() ? main->parentWidget()->mapToGlobal(g.topLeft()) : g.topLeft();
    move(topLeft.x() + (g.width() - width()) / 2, topLeft.y() + (g.height() - height()) / 2);
  }
}

DialogAddColumn::~DialogAddColumn() = default;

void DialogAddColumn::SetDxTree(TreeGrid* tree, bool resultsTree) {
  tree_ = tree;
  results_ = resultsTree;
  ui::BusyPointer busy;
  ui::UpdateLock lock(MatcherMain::instance());
  lstAdd->clear();
  fields_.clear();
  if (!tree) return;
  for (TreeColumn* col : tree->columns()) {
    if (!IsChoosableColumn(tree, col->fieldName(), resultsTree)) continue;
    auto* item = new QListWidgetItem(col->caption(), lstAdd);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(col->isVisible() ? Qt::Checked : Qt::Unchecked);
    fields_ << col->fieldName();
  }
}

void DialogAddColumn::cmdApply_Click() {
  if (!tree_) return;
  ui::BusyPointer busy;
  ui::UpdateLock lock(MatcherMain::instance());
  // By position, so two columns that share a caption are applied each on its own.
  const QList<TreeColumn*> columns = tree_->columns();
  int next = 0;
  for (TreeColumn* col : columns) {
    // Skipped columns do not advance next. For columns key, A, MValue, B the list holds A and B,
    // so item 1 is applied to B, the fourth column.
    if (!IsChoosableColumn(tree_, col->fieldName(), results_)) continue;
    // Columns beyond the end of the list, such as ones added to the tree after SetDxTree, keep
    // their visibility.
    if (next >= lstAdd->count()) break;
    col->setVisible(lstAdd->item(next)->checkState() == Qt::Checked);
    ++next;
  }
}

void DialogAddColumn::btnAddColumn_Click() {
  cmdApply_Click();
  accept();
}

// Changes already made with Apply stay; Cancel only drops ticks not yet applied.
void DialogAddColumn::btnCancel_Click() { reject(); }

// OK, Cancel and Escape all end here, so the position is saved however the dialog is closed. It is
// stored in twips, rounded.
void DialogAddColumn::done(int result) {
  DialogPositionState& pos = Shell().DialogPosition;
  pos.Top = static_cast<qint32>(std::lround(ui::tw(y())));
  pos.Left = static_cast<qint32>(std::lround(ui::tw(x())));
  QDialog::done(result);
}

void ShowColumnChooser(TreeGrid* tree, bool resultsTree) {
  if (!tree) return;
  QPointer<QWidget> owner = DialogOwnerOf(tree);
  {
    DialogAddColumn dialog(owner);
    dialog.SetDxTree(tree, resultsTree);
    dialog.exec();
  }
  // The inner block has destroyed the dialog by now, so the owner is brought up with nothing of
  // the dialog left over it.
  RestoreDialogOwner(owner);
}

}  // namespace tq::matcher

/*
 * Searches one column of a tree's table for a text and marks the nodes found. ShowFindDialog opens
 * the dialog over the tree's window; SetSearchDxTree gives it the table name, from the tree's tag,
 * and the captions of the visible columns. The Find button turns the chosen caption back into a
 * field name and hands the search to FindInTree, which queries the database for node ids and then
 * marks and focuses nodes in the tree. The dialog font, the owner helpers and the stored position
 * are shared with the column chooser.
 */
#include "matcher/shell/FindDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QAbstractItemView>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <cmath>

#include "common/DatabaseRefusal.h"
#include "common/TreeFind.h"
#include "kb/SqlText.h"
#include "matcher/results/ResultsTreeHelpers.h"
#include "matcher/shell/MatcherMain.h"
#include "matcher/shell/PaneTrees.h"
#include "matcher/shell/ShellState.h"
#include "platform/db/Database.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guards.h"
#include "platform/ui/Status.h"
#include "platform/ui/Units.h"
#include "platform/ui/WindowRule.h"

namespace tq::matcher {

using treegrid::TreeGrid;
using treegrid::TreeNode;

QString FindModeCaption(FindMode mode) {
  switch (mode) {
    case FindMode::WholeField: return QStringLiteral("Whole Field");
    case FindMode::AnyPartOfField: return QStringLiteral("Any Part of Field");
    case FindMode::StartOfField: return QStringLiteral("Start of Field");
  }
  return {};
}

namespace {

// The table and field only as names the database has, bracketed; the text only as a bound
// pattern, so a quote in it is a plain character while a typed % or _ still works as a wildcard.
QString checkedName(const QStringList& names, const QString& name, const QString& what) {
  // Case does not matter in the comparison, and the database's own spelling is returned, not the
  // caller's. That returned name is what goes between the brackets in the SQL text.
  for (const QString& n : names)
    if (n.compare(name, Qt::CaseInsensitive) == 0) return n;
  throw db::DbError(QString("The %1 '%2' does not exist.").arg(what, name));
}

}  // namespace

QFont DialogFont() {
  // Tahoma 9.75 as designed, but never smaller than the desktop's font.
  QFont f = QApplication::font();
  f.setFamily("Tahoma");
  // A desktop font of 9 points gives 9.75 and one of 12 gives 12. A font set in pixels reports -1
  // points, which also gives 9.75.
  f.setPointSizeF(std::max(9.75, QApplication::font().pointSizeF()));
  return f;
}

int FindInTree(TreeGrid* tree, const QString& table, const QString& field, const QString& text, FindMode mode) {
  if (!tree) return 0;
  treegrid::DataControl* control = tree->dataControl();
  db::Connection* c = control ? control->connection() : nullptr;
  // Thrown, not returned as 0, so the caller can tell a search that could not be made from one
  // without hits.
  if (!c) throw db::DbError(QStringLiteral("The tree shows no table."));
  const QString t = checkedName(c->tables(), table, QStringLiteral("table"));
  QStringList columns;
  for (const db::ColumnInfo& col : c->columns(t)) columns << col.name;
  const QString f = "[" + checkedName(columns, field, QStringLiteral("column")) + "]";
  QString where;
  QVariantList params;
  switch (mode) {
    case FindMode::WholeField:
      // A field that is the text alone is a whole-field hit as well.
      where = "WHERE " + f + " LIKE ? OR " + f + " LIKE ? OR " + f + " LIKE ? OR " + f + " LIKE ? ";
      // The clause above has four placeholders, so exactly four patterns are needed here.
      params = WholeWordPatterns(text);
      break;
    case FindMode::AnyPartOfField:
      where = "WHERE " + f + " LIKE ? ";
      // For the text lung the pattern is %lung%, which finds it anywhere in the field; the
      // start-of-field mode below uses lung%.
      params = {"%" + text + "%"};
      break;
    case FindMode::StartOfField:
      where = "WHERE " + f + " LIKE ? ";
      params = {text + "%"};
      break;
  }
  const db::Recordset rs = c->query("SELECT NodeID FROM [" + t + "] " + where + "ORDER BY NodeID DESC", params);
  // Without hits the function returns before any marking, so the marks of an earlier search stay.
  if (rs.isEmpty()) return 0;
  QSet<qint64> hits;
  for (int r = 0; r < rs.rowCount(); ++r) hits.insert(rs.value(r, 0).toLongLong());
  // The rows come in descending order, so the last one holds the smallest id: for 40, 17, 5 it is
  // 5.
  const qint64 smallest = rs.value(rs.rowCount() - 1, 0).toLongLong();
  // The tree's own spelling of the field is used for the mark when it has such a column, otherwise
  // the name as it was passed in.
  const QString fieldName = tree->columnByFieldName(field) ? tree->columnByFieldName(field)->fieldName() : field;
  FoundNodesMarking how;
  how.mark = fieldName;
  how.clearOthers = true;
  MarkFoundNodes(tree, hits, how, 0);
  // Only the first root's branch is searched for the node to focus. When the smallest hit is not
  // in it, the focus stays where it was.
  if (tree->rootCount() > 0)
    if (TreeNode* n = FindNodeInBranch(tree->root(0), smallest)) tree->setFocusedNode(n);
  // Counts the distinct ids the query returned, whether or not the tree has a node for each.
  return static_cast<int>(hits.size());
}

DialogFind::DialogFind(QWidget* parent) : QDialog(parent) {
  setObjectName("Dialog_Find");
  setWindowTitle("Find");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFont(DialogFont());
  auto label = [this](const QString& name, const QString& text) {
    auto* l = new QLabel(text, this);
    l->setObjectName(name);
    return l;
  };
  QLabel* searchLabel = label("SearchLabel", "Find what:");
  QLabel* columnLabel = label("label2", "Look in Column:");
  QLabel* matchLabel = label("label3", "Match:");
  SearchText = new QLineEdit(this);
  SearchText->setObjectName("SearchText");
  cbmSearchField = new QComboBox(this);
  cbmSearchField->setObjectName("cbmSearchField");
  cboMatchWhat = new QComboBox(this);
  cboMatchWhat->setObjectName("cboMatchWhat");
  FindButton = new QPushButton("&Find", this);
  FindButton->setObjectName("FindButton");
  FindButton->setDefault(true);
  // Matches the empty search box; updateFindButton takes over as soon as a box changes.
  FindButton->setEnabled(false);
  CancelButton = new QPushButton("Cancel", this);
  CancelButton->setObjectName("CancelButton");
  // The twips of the design are least sizes: in a larger font the rows and the dialog grow, so no
  // row is cut and no label runs under its box.
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(ui::px(120), ui::px(120), ui::px(120), ui::px(120));
  grid->setHorizontalSpacing(ui::px(105));
  grid->setVerticalSpacing(ui::px(105));
  const std::pair<QLabel*, QWidget*> rows[] = {
      {searchLabel, SearchText}, {columnLabel, cbmSearchField}, {matchLabel, cboMatchWhat}};
  for (int r = 0; r < 3; ++r) {
    rows[r].second->setMinimumSize(ui::px(3495), ui::px(345));
    rows[r].first->setBuddy(rows[r].second);
    grid->addWidget(rows[r].first, r, 0);
    grid->addWidget(rows[r].second, r, 1);
  }
  grid->setColumnMinimumWidth(0, ui::px(1335));
  for (QPushButton* b : {FindButton, CancelButton}) b->setMinimumSize(ui::px(1215), ui::px(375));
  grid->addWidget(FindButton, 0, 2);
  grid->addWidget(CancelButton, 1, 2);
  grid->setSizeConstraint(QLayout::SetFixedSize);
  // Long captions (titles of objects) do not widen the dialog: the box shows what fits, its list
  // and its tooltip the whole caption.
  cbmSearchField->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  cbmSearchField->setMinimumContentsLength(16);
  // Lays the dialog out now, as the centring below needs its final size.
  grid->activate();
  // The order must follow the enum's values, because FindButton_Click casts the index of the
  // chosen item to FindMode. Index 1, set below, is Any Part of Field.
  for (FindMode m : {FindMode::WholeField, FindMode::AnyPartOfField, FindMode::StartOfField})
    cboMatchWhat->addItem(FindModeCaption(m));
  cboMatchWhat->setCurrentIndex(1);
  connect(SearchText, &QLineEdit::textChanged, this, [this] { updateFindButton(); });
  connect(cbmSearchField, &QComboBox::currentTextChanged, this, [this](const QString& caption) {
    cbmSearchField->setToolTip(caption);
    updateFindButton();
  });
  connect(cboMatchWhat, &QComboBox::currentTextChanged, this, [this] { updateFindButton(); });
  connect(FindButton, &QPushButton::clicked, this, [this] { FindButton_Click(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { reject(); });

  // The first opening after start-up is centred over the main window; later ones reopen where
  // this dialog or the column chooser was closed.
  DialogPositionState& pos = Shell().DialogPosition;
  if (pos.Unset) {
    if (MatcherMain* main = MatcherMain::instance()) {
      const QRect g = main->frameGeometry();
      const QPoint topLeft = main->parentWidget() ? main->parentWidget()->mapToGlobal(g.topLeft()) : g.topLeft();
      move(topLeft.x() + (g.width() - width()) / 2, topLeft.y() + (g.height() - height()) / 2);
    }
    // Cleared even when there is no main window to centre over; the dialog is then not moved at
    // all.
    pos.Unset = false;
  } else {
    // The position is kept in twips by done() here and in the column chooser, and turned back into
    // pixels.
    move(ui::px(pos.Left), ui::px(pos.Top));
  }
}

DialogFind::~DialogFind() = default;

void DialogFind::SetSearchDxTree(TreeGrid* tree) {
  tree_ = tree;
  // The tree's tag is used as the table name; FindInTree checks it against the database before the
  // search.
  table_ = tree ? tree->tag() : QString();
  cbmSearchField->clear();
  if (!tree) return;
  QStringList captions;
  for (treegrid::TreeColumn* col : tree->columns())
    if (col->isVisible()) captions << col->caption();
  // After sorting, an item's index no longer matches a column of the tree, so the field is later
  // found by caption.
  captions.sort();
  cbmSearchField->addItems(captions);
  // The box is sized for 16 characters, so its drop-down list is widened to show the longest
  // caption.
  cbmSearchField->view()->setMinimumWidth(cbmSearchField->view()->sizeHintForColumn(0) + ui::px(300));
  updateFindButton();
}

void DialogFind::updateFindButton() {
  // Trimming is for this test only: a text of blanks cannot be searched for, but blanks around a
  // word are passed on to the search as typed.
  FindButton->setEnabled(!SearchText->text().trimmed().isEmpty() && !cbmSearchField->currentText().trimmed().isEmpty() &&
                         !cboMatchWhat->currentText().trimmed().isEmpty());
}

void DialogFind::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Set after the base class has shown the dialog, so typing goes to the search text at each
  // opening.
  SearchText->setFocus();
}

// Find, Cancel and the close button all pass through here, so the next opening finds the position
// of the last closing.
void DialogFind::done(int result) {
  DialogPositionState& pos = Shell().DialogPosition;
  pos.Top = static_cast<qint32>(std::lround(ui::tw(y())));
  pos.Left = static_cast<qint32>(std::lround(ui::tw(x())));
  QDialog::done(result);
}

void DialogFind::FindButton_Click() {
  // The button's state is tested again because this method can also be called directly, without a
  // click.
  if (!FindButton->isEnabled() || !tree_) return;
  {
    ui::BusyPointer busy;
    ui::UpdateLock lock(MatcherMain::instance());
    const QString field = results::FieldNameForCaption(cbmSearchField->currentText(), tree_);
    const FindMode mode = static_cast<FindMode>(cboMatchWhat->currentIndex());
    try {
      if (FindInTree(tree_, table_, field, SearchText->text(), mode) == 0)
        ui::MsgBox("No items found.", ui::Buttons::OK, ui::Icon::Information, "Search Results");
    } catch (const db::DbError& e) {
      ui::MsgBox(DatabaseRefusalMessage("The search could not be made.", e), ui::Buttons::OK, ui::Icon::Exclamation,
                 "Search Results");
    }
  }
  // Reached after hits, after no hits and after a refused search alike, so one click on Find
  // always ends in closing the dialog unless another kind of exception is thrown. The busy pointer
  // and the update lock have ended with the block above.
  accept();
}

QWidget* DialogOwnerOf(QWidget* from) {
  // The window that holds the given widget comes first, then the active window, then the main
  // window's. The result is null when none of them exists.
  if (from) return from->window();
  if (QWidget* active = QApplication::activeWindow()) return active;
  return MatcherMain::instance() ? MatcherMain::instance()->window() : nullptr;
}

void RestoreDialogOwner(QWidget* owner) {
  // An owner that is gone or hidden is left alone, so closing a dialog does not bring a hidden
  // window back.
  if (!owner || !owner->isVisible()) return;
  ui::bringUp(owner);
}

void ShowFindDialog(TreeGrid* tree) {
  if (!tree) return;
  // A QPointer, because exec() runs an event loop and the raw pointer would not show that the
  // window was destroyed meanwhile.
  QPointer<QWidget> owner = DialogOwnerOf(tree);
  {
    // Declared before the dialog and so destroyed after it: the main window stays disabled for as
    // long as the dialog exists and is released before the owner is brought up.
    ui::DisabledWindow disabled(MatcherMain::instance());
    DialogFind dialog(owner);
    dialog.SetSearchDxTree(tree);
    dialog.exec();
  }
  RestoreDialogOwner(owner);
}

}  // namespace tq::matcher

#include "matcher/shell/FindDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <cmath>

#include "common/TreeFind.h"
#include "kb/SqlText.h"
#include "matcher/results/ResultsTreeHelpers.h"
#include "matcher/shell/MatcherMain.h"
#include "matcher/shell/PaneTrees.h"
#include "matcher/shell/ShellState.h"
#include "matcher/shell/Twips.h"
#include "platform/db/Database.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guards.h"
#include "platform/ui/Status.h"
#include "platform/ui/Units.h"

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
  for (const QString& n : names)
    if (n.compare(name, Qt::CaseInsensitive) == 0) return n;
  throw db::DbError(QString("The %1 '%2' does not exist.").arg(what, name));
}

}  // namespace

int FindInTree(TreeGrid* tree, const QString& table, const QString& field, const QString& text, FindMode mode) {
  if (!tree) return 0;
  treegrid::DataControl* control = tree->dataControl();
  db::Connection* c = control ? control->connection() : nullptr;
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
      params = WholeWordPatterns(text);
      break;
    case FindMode::AnyPartOfField:
      where = "WHERE " + f + " LIKE ? ";
      params = {"%" + text + "%"};
      break;
    case FindMode::StartOfField:
      where = "WHERE " + f + " LIKE ? ";
      params = {text + "%"};
      break;
  }
  const db::Recordset rs = c->query("SELECT NodeID FROM [" + t + "] " + where + "ORDER BY NodeID DESC", params);
  if (rs.isEmpty()) return 0;
  QSet<qint64> hits;
  for (int r = 0; r < rs.rowCount(); ++r) hits.insert(rs.value(r, 0).toLongLong());
  const qint64 smallest = rs.value(rs.rowCount() - 1, 0).toLongLong();
  const QString fieldName = tree->columnByFieldName(field) ? tree->columnByFieldName(field)->fieldName() : field;
  FoundNodesMarking how;
  how.mark = fieldName;
  how.clearOthers = true;
  MarkFoundNodes(tree, hits, how, 0);
  if (tree->rootCount() > 0)
    if (TreeNode* n = FindNodeInBranch(tree->root(0), smallest)) tree->setFocusedNode(n);
  return static_cast<int>(hits.size());
}

DialogFind::DialogFind(QWidget* parent) : QDialog(parent) {
  setObjectName("Dialog_Find");
  setWindowTitle("Find");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  QFont f("Tahoma");
  f.setPointSizeF(9.75);
  setFont(f);
  auto label = [this](const QString& name, const QString& text, double top) {
    auto* l = new QLabel(text, this);
    l->setObjectName(name);
    ui::placeTw(l, 120, top, ui::fitWidthTw(l, 1335), 285);
    return l;
  };
  label("SearchLabel", "Find what:", 165);
  label("label2", "Look in Column:", 615);
  label("label3", "Match:", 1065);
  SearchText = new QLineEdit(this);
  SearchText->setObjectName("SearchText");
  cbmSearchField = new QComboBox(this);
  cbmSearchField->setObjectName("cbmSearchField");
  cboMatchWhat = new QComboBox(this);
  cboMatchWhat->setObjectName("cboMatchWhat");
  ui::placeTw(SearchText, 1560, 120, 3495, 345);
  ui::placeTw(cbmSearchField, 1560, 570, 3495, 345);
  ui::placeTw(cboMatchWhat, 1560, 1020, 3495, 345);
  FindButton = new QPushButton("&Find", this);
  FindButton->setObjectName("FindButton");
  FindButton->setDefault(true);
  FindButton->setEnabled(false);
  CancelButton = new QPushButton("Cancel", this);
  CancelButton->setObjectName("CancelButton");
  ui::placeTw(FindButton, 5235, 120, 1215, ui::fitHeightTw(FindButton, 375));
  ui::placeTw(CancelButton, 5235, 570, 1215, ui::fitHeightTw(CancelButton, 375));
  setFixedSize(Px(6615) - 8, Px(1710) - 30);
  for (FindMode m : {FindMode::WholeField, FindMode::AnyPartOfField, FindMode::StartOfField})
    cboMatchWhat->addItem(FindModeCaption(m));
  cboMatchWhat->setCurrentIndex(1);
  connect(SearchText, &QLineEdit::textChanged, this, [this] { updateFindButton(); });
  connect(cbmSearchField, &QComboBox::currentTextChanged, this, [this] { updateFindButton(); });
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
    pos.Unset = false;
  } else {
    move(Px(pos.Left), Px(pos.Top));
  }
}

DialogFind::~DialogFind() = default;

void DialogFind::SetSearchDxTree(TreeGrid* tree) {
  tree_ = tree;
  table_ = tree ? tree->tag() : QString();
  cbmSearchField->clear();
  if (!tree) return;
  QStringList captions;
  for (treegrid::TreeColumn* col : tree->columns())
    if (col->isVisible()) captions << col->caption();
  captions.sort();
  cbmSearchField->addItems(captions);
  updateFindButton();
}

void DialogFind::updateFindButton() {
  FindButton->setEnabled(!SearchText->text().trimmed().isEmpty() && !cbmSearchField->currentText().trimmed().isEmpty() &&
                         !cboMatchWhat->currentText().trimmed().isEmpty());
}

void DialogFind::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  SearchText->setFocus();
}

void DialogFind::done(int result) {
  DialogPositionState& pos = Shell().DialogPosition;
  pos.Top = static_cast<qint32>(std::lround(Tw(y())));
  pos.Left = static_cast<qint32>(std::lround(Tw(x())));
  QDialog::done(result);
}

void DialogFind::FindButton_Click() {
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
      ui::MsgBox(e.message(), ui::Buttons::OK, ui::Icon::Exclamation, "Search Results");
    }
  }
  accept();
}

void ShowFindDialog(TreeGrid* tree) {
  if (!tree) return;
  ui::DisabledWindow disabled(MatcherMain::instance());
  DialogFind dialog(MatcherMain::instance() ? MatcherMain::instance()->window() : nullptr);
  dialog.SetSearchDxTree(tree);
  dialog.exec();
}

}  // namespace tq::matcher

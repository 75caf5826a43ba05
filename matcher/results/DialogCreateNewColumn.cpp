/*
 * Takes a name made of letters and adds a text column for it to the results table in the database,
 * then to the tree that shows that table. ShowCreateNewColumn hands over the results window before
 * the dialog runs, since OKButton_Click does nothing without one. The event filter decides which
 * keys reach the entry, and the entry's text decides whether OK is enabled. The table is altered
 * first and the tree only afterwards, so a failed change leaves the tree as it was.
 */
#include "matcher/results/DialogCreateNewColumn.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <exception>

#include "common/FailureWords.h"
#include "matcher/results/ResultsWindowBase.h"
#include "platform/db/Database.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Units.h"

namespace tq::results {
namespace {

using ui::px;

bool isLetter(QChar c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

DialogCreateNewColumn::DialogCreateNewColumn(QWidget* parent) : QDialog(parent) {
  setObjectName("Dialog_CreateNewColumn");
  setWindowTitle("Create New Column");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);
  Label1 = new QLabel("Please enter the name for the new column below:", this);
  Label1->setObjectName("Label1");
  TextNewColumn = new QLineEdit(this);
  TextNewColumn->setObjectName("TextNewColumn");
  TextNewColumn->setMinimumWidth(px(3400));
  // Letters only by any route: a paste or a drop of other signs is refused whole.
  TextNewColumn->setValidator(new QRegularExpressionValidator(QRegularExpression("[A-Za-z]*"), TextNewColumn));
  TextNewColumn->installEventFilter(this);
  OKButton = new QPushButton("OK", this);
  OKButton->setObjectName("OKButton");
  OKButton->setEnabled(false);
  OKButton->setDefault(true);
  CancelButton = new QPushButton("Cancel", this);
  CancelButton->setObjectName("CancelButton");
  auto* grid = new QGridLayout(this);
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(TextNewColumn, 1, 0);
  grid->addWidget(OKButton, 0, 1);
  grid->addWidget(CancelButton, 1, 1);
  grid->setSizeConstraint(QLayout::SetFixedSize);
  connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(TextNewColumn, &QLineEdit::textChanged, this,
          [this](const QString& t) { OKButton->setEnabled(!t.isEmpty()); });
}

void DialogCreateNewColumn::SetResultsForm(ResultsWindowBase* form) { form_ = form; }

void DialogCreateNewColumn::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  TextNewColumn->setFocus(Qt::ActiveWindowFocusReason);
}

// Sees each key before the entry does: false lets it through, true swallows it. Typing a, b, 1
// asks for the column "ab", because the 1 is swallowed and confirms the name instead. With an
// empty entry the 1 is just dropped.
bool DialogCreateNewColumn::eventFilter(QObject* watched, QEvent* e) {
  if (watched == TextNewColumn && e->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(e);
    const QString text = key->text();
    if (key->key() == Qt::Key_Backspace) return false;
    // Keys that type nothing (arrows, shift) move the cursor as usual.
    if (text.isEmpty() || !text.at(0).isPrint()) {
      // Enter carries a control character as its text, so it would pass here like Ctrl+V or
      // Escape. Kept back, it confirms below and cannot also press the default button.
      if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    } else if (text.size() == 1 && isLetter(text.at(0))) {
      return false;
    }
    // Any other key ends the entry once a name is there.
    if (OKButton->isEnabled()) {
      OKButton->setFocus();
      OKButton_Click();
    }
    return true;
  }
  return QDialog::eventFilter(watched, e);
}

void DialogCreateNewColumn::OKButton_Click() {
  ResultsWindowBase* form = form_.data();
  const QString name = TextNewColumn->text();
  if (!form || name.isEmpty()) return;
  const QString field = "user_" + name;
  const QString table = form->dxTreeQObj->tag();
  // The table name goes into the SQL as plain text, so just tbl_Results with or without digits,
  // such as tbl_Results12, is accepted. With another tag the dialog stays open and nothing
  // changes.
  static const QRegularExpression resultsTable("^tbl_Results[0-9]*$");
  if (!resultsTable.match(table).hasMatch()) return;
  bool exists = ColumnCaptionExists(form->dxTreeQObj, name);
  try {
    db::Connection& c = form->connection();
    // Column names compare without case in the database, so a name the table has in any case is taken.
    for (const db::ColumnInfo& col : c.columns(table))
      if (col.name.compare(field, Qt::CaseInsensitive) == 0) exists = true;
    if (!exists) {
      c.execute("ALTER TABLE [" + table + "] ADD COLUMN [" + field + "] VARCHAR (255) ");
    }
  } catch (const std::exception& e) {
    ui::MsgBox("The column \"" + name + "\" was not added.\r\n\r\n" + FailureWords(e), ui::Buttons::OK,
               ui::Icon::Exclamation, "Create New Column");
    // The dialog stays open with the name still in place, so the user can try again.
    return;
  }
  if (exists) {
    ui::MsgBox("This column already exists. Please chooose another name for the new column.", ui::Buttons::OK,
               ui::Icon::None, "Column Already Exists");
    TextNewColumn->selectAll();
    TextNewColumn->setFocus();
    // OK stays off until the text changes, when the textChanged handler turns it on again. Until
    // then Enter does not repeat the same refused name.
    OKButton->setEnabled(false);
    return;
  }
  treegrid::TreeColumn* column = form->dxTreeQObj->addColumn(field, name);
  column->setReadOnly(false);
  column->setVisible(true);
  form->dxtreeQObj_Refresh();
  accept();
}

void ShowCreateNewColumn(ResultsWindowBase* form) {
  DialogCreateNewColumn dialog(form);
  dialog.SetResultsForm(form);
  dialog.exec();
}

}  // namespace tq::results

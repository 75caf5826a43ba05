/*
 * Fills a combo box from two fields of a data control, or from rows given directly, with the shown
 * text as the item's text and the bound one as its data. Every refresh of the control refills the
 * list and drops the choice without a changed(), so an owner that wants the choice back selects it
 * again.
 */
#include "platform/treegrid/DataCombo.h"

#include <QLineEdit>

#include "platform/treegrid/DataControl.h"

namespace tq::treegrid {

DataCombo::DataCombo(QWidget* parent) : QComboBox(parent) {
  setInsertPolicy(QComboBox::NoInsert);
  connect(this, &QComboBox::currentIndexChanged, this, [this] {
    // An editable combo reports through its edit text instead, so one choice is not told twice.
    if (!isEditable()) emit changed();
  });
  connect(this, &QComboBox::editTextChanged, this, [this] { emit changed(); });
}

void DataCombo::setRowSource(DataControl* control, const QString& listField, const QString& boundField) {
  if (control_) disconnect(control_, nullptr, this, nullptr);
  control_ = control;
  listField_ = listField;
  boundField_ = boundField;
  if (control_) connect(control_, &DataControl::refreshed, this, [this] { reload(); });
  reload();
}

void DataCombo::reload() {
  QVector<std::pair<QString, QString>> rows;
  if (control_) {
    const int lf = control_->fieldIndex(listField_);
    const int bf = control_->fieldIndex(boundField_);
    for (int r = 0; r < control_->rowCount(); ++r)
      rows.append({lf < 0 ? QString() : control_->value(r, lf).toString(),
                   bf < 0 ? QString() : control_->value(r, bf).toString()});
  }
  setRows(rows);
}

void DataCombo::setRows(const QVector<std::pair<QString, QString>>& rows) {
  // Filling would otherwise emit changed() for passing states, such as the first item added
  // becoming current. The earlier blocking state is put back at the end.
  const bool blocked = blockSignals(true);
  clear();
  for (const auto& [shown, bound] : rows) addItem(shown, bound);
  setCurrentIndex(-1);
  if (isEditable()) setEditText(QString());
  blockSignals(blocked);
}

int DataCombo::selectedRow() const {
  if (isEditable()) {
    const int i = currentIndex();
    // The index is tried before the text search, so that of two rows showing the same text the
    // chosen one counts, not the first.
    if (i >= 0 && itemText(i) == currentText()) return i;
    return findText(currentText(), Qt::MatchExactly);
  }
  return currentIndex();
}

QString DataCombo::boundText() const {
  const int i = selectedRow();
  return i < 0 ? QString() : itemData(i).toString();
}

bool DataCombo::selectBound(const QString& bound) {
  const int i = findData(bound);
  if (i < 0) return false;
  setCurrentIndex(i);
  return true;
}

void DataCombo::clearChoice() {
  setCurrentIndex(-1);
  if (isEditable()) setEditText(QString());
}

}  // namespace tq::treegrid

#pragma once
// The data-bound combo box: lists one field of a data control's rows and binds another, so a
// row shows one text and stands for another value (an attribute and its comment, a node's
// description and its NodeID). A change of the choice, by the user or by code, is told by
// changed(); the owner fences its own writes.
#include <QComboBox>
#include <QPointer>
#include <QString>
#include <QVector>

namespace tq::treegrid {

class DataControl;

class DataCombo final : public QComboBox {
  Q_OBJECT

 public:
  explicit DataCombo(QWidget* parent = nullptr);

  // Lists listField of the control's rows bound to boundField; follows every refresh of it.
  void setRowSource(DataControl* control, const QString& listField, const QString& boundField);
  // Rows given directly: shown text and bound text.
  void setRows(const QVector<std::pair<QString, QString>>& rows);

  // The selected row, counted from 0; -1 when none (also for a typed text that is no row).
  int selectedRow() const;
  // The bound text of the selected row; empty when none.
  QString boundText() const;
  // Selects the row whose bound text is bound; false (and nothing changed) when none.
  bool selectBound(const QString& bound);
  // No row and no text.
  void clearChoice();

 signals:
  void changed();

 private:
  void reload();
  QPointer<DataControl> control_;
  QString listField_, boundField_;
};

}  // namespace tq::treegrid

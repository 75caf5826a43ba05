#pragma once
// Dialog_CreateNewColumn: adds a text column "user_" + name to a results window's results table
// and tree, for notes per result row.
#include <QDialog>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tq::results {

class ResultsWindowBase;

class DialogCreateNewColumn : public QDialog {
  Q_OBJECT

 public:
  explicit DialogCreateNewColumn(QWidget* parent = nullptr);
  void SetResultsForm(ResultsWindowBase* form);
  void OKButton_Click();

  QLabel* Label1 = nullptr;
  QLineEdit* TextNewColumn = nullptr;
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QPointer<ResultsWindowBase> form_;
};

// The "Create New Column" command of a results window: the dialog, modal, for that window.
void ShowCreateNewColumn(ResultsWindowBase* form);

}  // namespace tq::results

#pragma once
// "Session Info": the identity of the person editing, stamped on the rows the editor writes.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace tq::editor {

class SessionInfoDialog final : public QDialog {
  Q_OBJECT

 public:
  // 0 initials, 1 contact info, 2 OK (while enabled), 3 Cancel; other values focus nothing.
  SessionInfoDialog(int defaultFocusedControl, bool flash, QWidget* mainWindow);
  ~SessionInfoDialog() override;

  QLineEdit* UserIDText() const { return userId_; }
  QLineEdit* OrganizationText() const { return organization_; }
  QPushButton* OKButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }
  QTimer* TimerFlasher() const { return flasher_; }
  int DefaultFocusedControl() const { return focused_; }
  // The colour the blinking field shows in its other phase.
  static QColor flashColor();

 protected:
  // QDialog
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void done(int result) override;

 private:
  QLineEdit* flashedField() const;
  void textChanged(QLineEdit* field);
  void flash();
  void OKButton_Click();

  QLineEdit* userId_;
  QLineEdit* organization_;
  QPushButton* ok_;
  QPushButton* cancel_;
  QTimer* flasher_;
  int focused_;
  QWidget* main_;
};

}  // namespace tq::editor

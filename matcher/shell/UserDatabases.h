#pragma once
// The two dialogs that put a user knowledge base into a User pane: "Open User's Database"
// (frmOpenDB) opens an existing file after checking what it is, "Create New Databases"
// (frmNewDB) creates a new, empty one.
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tq::matcher {

class UserDatabaseDialog : public QDialog {
  Q_OBJECT

 public:
  enum class Mode { Open, New };
  explicit UserDatabaseDialog(Mode mode, QWidget* parent = nullptr);

  Mode mode() const { return mode_; }
  // The button of a User pane (1, 5, 9, 13) and the path box under it.
  QPushButton* button(int tabKey) const;
  QLineEdit* pathBox(int tabKey) const;
  QPushButton* continueButton() const { return cmdClose; }

 private:
  void cmdClose_Click();
  void layOut();

  Mode mode_;
  QGroupBox* frameSelect = nullptr;
  QLabel* lblLeft = nullptr;
  QLabel* lblRight = nullptr;
  QPushButton* cmdOpenLMdlDB = nullptr;
  QPushButton* cmdOpenLInsDB = nullptr;
  QPushButton* cmdOpenRMdlDB = nullptr;
  QPushButton* cmdOpenRInsDB = nullptr;
  QLineEdit* txtLUserMdlDBPath = nullptr;
  QLineEdit* txtLUserInsDBPath = nullptr;
  QLineEdit* txtRUserMdlDBPath = nullptr;
  QLineEdit* txtRUserInsDBPath = nullptr;
  QPushButton* cmdClose = nullptr;
};

// Shows the dialog modally (File menu and toolbar buttons 1 and 2).
void ShowOpenDB();
void ShowNewDB();

// The work of one button: the User pane's key and the dialog's path box. Refusals are message
// boxes; the pane is then unchanged.
void OpenUserDatabase(int tabKey, QLineEdit* pathBox);
void CreateUserDatabase(int tabKey, QLineEdit* pathBox);

inline const QString kUserDatabaseFilter =
    QStringLiteral("ZYN Tessor Databases (*.zyn)|*.zyn|MS Access Databases (*.mdb)|*.mdb|All Files (*.*)|*.*");

}  // namespace tq::matcher

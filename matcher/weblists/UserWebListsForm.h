#pragma once
// Edit > "Manage User Web Lists...": the window in which the user adds, changes and deletes
// their own description lists (tbl_UserWebLists of the working database), and the command that
// shows it and brings the navigators up to date afterwards.
#include <QDialog>
#include <QPointer>
#include <QVariant>

class QFrame;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;

namespace tq::treegrid {
class DataControl;
class TreeGrid;
class TreeNode;
}

namespace tq::weblists {

class Form_UserWebLists : public QDialog {
  Q_OBJECT

 public:
  explicit Form_UserWebLists(QWidget* parent = nullptr);
  ~Form_UserWebLists() override;

  void SetupWebLists();

  // The controls, by their names.
  QTabBar* TS_WebList = nullptr;
  QFrame* Frame_Mdl = nullptr;
  QFrame* Frame_Ins = nullptr;
  treegrid::TreeGrid* dxTree_Mdl = nullptr;
  treegrid::TreeGrid* dxTree_Ins = nullptr;
  treegrid::DataControl* adodc_Mdl = nullptr;
  treegrid::DataControl* adodc_Ins = nullptr;
  QGroupBox* Frame_Details = nullptr;
  QLineEdit* Text_ListName = nullptr;
  QLineEdit* Text_URL = nullptr;
  QPlainTextEdit* Text_Comment = nullptr;
  QPushButton* ButtonAdd = nullptr;
  QPushButton* ButtonDelete = nullptr;
  QPushButton* ButtonUpdate = nullptr;
  QPushButton* ButtonApply = nullptr;
  QPushButton* ButtonCancel = nullptr;
  QPushButton* ButtonOK = nullptr;

  bool IsEditing = false;
  // The rowid of the last focused row of each list (invalid: none).
  QVariant FocusedMdlNode, FocusedInsNode;

  void ButtonAdd_Click();
  void ButtonUpdate_Click();
  bool ButtonApply_Click();
  void ButtonCancel_Click();
  void ButtonDelete_Click();
  void ButtonOK_Click();
  void TS_WebList_Click();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct ListControls {
    QFrame* frame;
    treegrid::TreeGrid* tree;
    QVariant* focused;
    treegrid::DataControl* control;
    int listType;
  };
  ListControls GetActiveListControls();
  QString selectedKey() const;
  void buildListPane(bool models);
  double buildDetails();
  void layOutButtons(double boxLeft);
  void ShowListDetails(const QString& tabKey, const QVariant& rowKey);
  void fillDetails(const QVariant& rowKey, treegrid::DataControl* control);
  void setBoxesLocked(bool locked);
  void endEditing();
  // The question of a close while editing; true when the window may close.
  bool askToApply();
  bool closingByProgram_ = false;
  bool adding_ = false;
};

// The menu command: the window modally, then the changed kinds reloaded (models first).
void MenuEdit_ManageUserWebLists_Click();

}  // namespace tq::weblists

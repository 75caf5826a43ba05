#pragma once
// Form_Hierarchy ("Value Hierarchy"): the value hierarchy behind an attribute of the ontology,
// with the chosen attribute's comments, a search that marks values, and a small context menu.
#include <QDialog>
#include <QString>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

namespace tq {
class WinMsgListener;
}
namespace tq::db {
class Connection;
}
namespace tq::treegrid {
class DataControl;
class TreeGrid;
}

namespace tq::matcher {

// The attributes that have a value hierarchy: carried by some entity as 'Primary' or 'Both',
// without the three value-domain words, sorted, each once.
QStringList HierarchyAttributes(db::Connection& ontology);

class FormHierarchy final : public QDialog {
  Q_OBJECT

 public:
  explicit FormHierarchy(QWidget* parent = nullptr);
  ~FormHierarchy() override;

  // Loads the hierarchy of an attribute (what a choice in the combo does). True when it loaded;
  // on a failure the database's message is shown (title "Value Hierarchy") and the hierarchy and
  // domain shown before stay.
  bool LoadAttribute(const QString& attribute);
  // Search (the Search button or Enter), and "C".
  void FindButton_Click();
  void ClearSearchButton_Click();
  void WordWrapButton_Click();
  // The context menu as a right click at a point of the tree's viewport would set it up.
  void PrepareContextMenu(const QPoint& viewportPos);
  void MenuCopy_Click();

  QString currentDomain() const { return domain_; }
  QString currentAttribute() const { return attribute_; }
  tq::treegrid::TreeGrid* tree() const { return dxTreeListHierarchy; }
  QComboBox* AttributeCombo = nullptr;
  QLineEdit* FindText = nullptr;
  QPushButton* FindButton = nullptr;
  QPushButton* ClearSearchButton = nullptr;
  QToolButton* WordWrapButton = nullptr;
  QMenu* HierarchyContextMenu = nullptr;
  QAction* menuItem(const QString& caption) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* Label_Search = nullptr;
  tq::treegrid::TreeGrid* dxTreeListHierarchy = nullptr;
  tq::treegrid::DataControl* ADOConnectionHierarchy = nullptr;
  std::unique_ptr<db::Connection> ontology_;
  WinMsgListener* listener_ = nullptr;
  QString domain_;
  QString attribute_;
  bool pressOnNode_ = false;
  bool loading_ = false;
};

// Toolbar button 8: the browser, modal.
void ShowValueHierarchy();

}  // namespace tq::matcher

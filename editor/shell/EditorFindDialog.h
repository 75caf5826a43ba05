#pragma once
// Dialog_Find of the editors: finds a word or text in the open object's description and in the
// columns the details tree shows, marks the found nodes (their description cell drawn yellow),
// opens their branches, focuses one and tells the number of hits in the status bar.
#include <QDialog>
#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tq::db {
class Connection;
}
namespace tq::treegrid {
class TreeGrid;
}

namespace tq::editor {

// The search: the NodeIDs of the node table's rows whose KBElement or a shown column's field
// holds text (as a whole word, or anywhere); marks add to earlier ones. Returns the number of
// rows found (inherited rows the tree hides are counted, not marked). Throws db::DbError.
int FindInDetails(treegrid::TreeGrid* tree, db::Connection& connection, const QString& nodeTable, const QString& text,
                  bool wholeWord);
// "No items found!", "Found 1 item." or "Found n items.".
QString FoundItemsText(int hits);

class EditorFindDialog final : public QDialog {
  Q_OBJECT

 public:
  EditorFindDialog(treegrid::TreeGrid* tree, db::Connection& connection, const QString& nodeTable,
                   QWidget* mainWindow);

  // The Find button: the search, its status text (or the database's message), then the dialog closes.
  void FindButton_Click();

  QLabel* SearchLabel = nullptr;
  QLineEdit* SearchText = nullptr;
  QCheckBox* WholeWordCheck = nullptr;
  QPushButton* FindButton = nullptr;
  QPushButton* CancelButton = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  QPointer<treegrid::TreeGrid> tree_;
  db::Connection& connection_;
  QString table_;
  QWidget* main_;
  bool placed_ = false;
};

}  // namespace tq::editor

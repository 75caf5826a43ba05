#pragma once
// Dialog_Find: searches one column of the table behind a pane or results tree and marks the
// searched cell of every hit (drawn yellow), opening the hits' branches and focusing one.
#include <QDialog>
#include <QFont>
#include <QPointer>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tq::treegrid {
class TreeGrid;
}

namespace tq::matcher {

// The font of the Find dialog and of the column chooser's buttons.
QFont DialogFont();

enum class FindMode { WholeField, AnyPartOfField, StartOfField };
// "Whole Field", "Any Part of Field", "Start of Field".
QString FindModeCaption(FindMode mode);

// The search itself, on the connection of the data control the tree is bound to: the rows of
// table whose field matches text in the mode. With hits every node's mark is replaced (the
// field name on a hit, false elsewhere), hits are made visible and the hit with the smallest
// NodeID below the first top-level row is focused; without hits the marks stay. Returns the
// number of hits. A table or field the database does not have, or a failing statement, throws
// db::DbError.
int FindInTree(tq::treegrid::TreeGrid* tree, const QString& table, const QString& field, const QString& text,
               FindMode mode);

class DialogFind final : public QDialog {
  Q_OBJECT

 public:
  DialogFind(QWidget* parent = nullptr);
  ~DialogFind() override;
  // The tree to search; its Tag names the table it shows.
  void SetSearchDxTree(tq::treegrid::TreeGrid* tree);

  // Runs the search (the Find button): marks, or "No items found.", or the database's message,
  // all titled "Search Results"; then the dialog closes.
  void FindButton_Click();

  QLineEdit* SearchText = nullptr;
  QComboBox* cbmSearchField = nullptr;
  QComboBox* cboMatchWhat = nullptr;
  QPushButton* FindButton = nullptr;
  QPushButton* CancelButton = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void updateFindButton();
  QPointer<tq::treegrid::TreeGrid> tree_;
  QString table_;
};

// Opens Dialog_Find modally on a tree, the main window disabled meanwhile. The dialog belongs to
// the tree's window, which stays in front when it closes.
void ShowFindDialog(tq::treegrid::TreeGrid* tree);

// The window a dialog opened from `from` belongs to: from's window; without one the active window,
// else the matcher's frame. A viewer of saved results is a window of its own.
QWidget* DialogOwnerOf(QWidget* from);
// Brings a dialog's owner back in front once the dialog has closed.
void RestoreDialogOwner(QWidget* owner);

}  // namespace tq::matcher

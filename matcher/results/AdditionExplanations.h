#pragma once
// Dialog_AdditionExplanations ("MatchType Explanation"): the items of the other object that
// could have matched an already-matched item, each explained when clicked.
#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace tq::db {
class Connection;
}
namespace tq::treegrid {
class DataControl;
class TreeGrid;
}  // namespace tq::treegrid

namespace tq::results {

class DialogAdditionExplanations : public QDialog {
  Q_OBJECT
 public:
  explicit DialogAdditionExplanations(QWidget* parent = nullptr);

  // Keeps the arguments, titles the dialog and lists the items paired with node lNID (a query
  // node when bGetFromQNID) in the match-types table. Both queries run on the connection;
  // throws db::DbError when there is none, when one fails or a table name is not a plain name.
  void Load_ExtraMatchItems(qint64 lNID, bool bGetFromQNID, const QString& sAtt, const QString& sValue,
                            const QString& sFreq, const QString& sQObj, const QString& sMObj,
                            const QString& sMatchTypeTbl, const QString& sQTbl, const QString& sMTbl,
                            db::Connection* connection);
  // Explains the selected entry in txtExplanation (a click on the list).
  void lvwItems_Click();

  QLabel* lblTitle = nullptr;
  QLabel* lbl2 = nullptr;
  QTreeWidget* lvwItems = nullptr;
  QPlainTextEdit* txtExplanation = nullptr;
  QPushButton* OKButton = nullptr;

 private:
  void fitListToItems();
  qint64 nid_ = 0;
  bool fromQuery_ = false;
  QString att_, value_, freq_, qObj_, mObj_, matchTypeTbl_, qTbl_, mTbl_;
  db::Connection* connection_ = nullptr;
};

// The double-click action of the results windows: explains the tree's focused row in an
// information box, or opens the dialog of already-matched items for an "alreadyMatched" row.
// Does nothing without a focused row.
void ShowMatchItemExplanation(const QString& matchTypesTable, const QString& queryTable, const QString& matchTable,
                              const QString& queryTitle, const QString& matchTitle, treegrid::TreeGrid* tree,
                              treegrid::DataControl* control);

// Lets the matching engine open the dialog for the "alreadyMatched" rows of every results window.
void InstallAlreadyMatchedDialog();

}  // namespace tq::results

#pragma once
// The explanation in words of one row of a results tree: what a double-click on a row shows.
#include <QString>

namespace tq::db {
class Connection;
}

namespace tq::matching {

// What a double-click on an "alreadyMatched" row hands to the dialog of already-matched items:
// the clicked node (a query node when fromQuery), its row's texts, the two titles, the window's
// three tables and the connection they are read on.
struct AlreadyMatchedRequest {
  qint64 nodeId = 0;
  bool fromQuery = false;
  QString attribute, value, frequency;
  QString queryTitle, matchTitle;
  QString matchTypesTable, queryTable, matchTable;
  db::Connection* connection = nullptr;
};

// The dialog of already-matched items, which the results windows install.
class AlreadyMatchedItemsDialog {
 public:
  virtual ~AlreadyMatchedItemsDialog() = default;
  // Fills the dialog and shows it modally.
  virtual void showItems(const AlreadyMatchedRequest& request) = 0;
};
void SetAlreadyMatchedItemsDialog(AlreadyMatchedItemsDialog* dialog);
AlreadyMatchedItemsDialog* CurrentAlreadyMatchedItemsDialog();

// The text for one row; empty when the type has none. The attributes of the two nodes are read
// from the two tables through the connection.
QString ExplainMatchItem(const QString& matchType, const QString& matchTitle, const QString& queryTitle,
                         const QString& attribute, const QString& mValue, const QString& mFreq, qint64 mNID,
                         const QString& qValue, const QString& qFreq, qint64 qNID, const QString& matchTable,
                         const QString& queryTable, db::Connection* connection);

// The explanation of one pairing of the already-matched dialog: side A plays the instance role,
// side B the model role. The type is read after its 18-character prefix ("alreadyMatchedIns_" or
// "alreadyMatchedMdl_"). A text is followed by the "However" line naming side B when nameSideB,
// else side A; a type without a text gives the empty text.
QString ExplainAlreadyMatchedItem(const QString& matchType, const QString& titleA, const QString& titleB,
                                  const QString& attributeA, const QString& valueA, const QString& frequencyA,
                                  qint64 nodeA, const QString& attributeB, const QString& valueB,
                                  const QString& frequencyB, qint64 nodeB, const QString& tableA,
                                  const QString& tableB, db::Connection* connection, bool nameSideB);

// "b is a kind of a. " for the chain of kinds between two values, as the rule program gives it.
QString DescribeAncestorChain(const QString& x, const QString& y);

inline const QString kExplanationTitle = QStringLiteral("Individual Match Item Information");
inline const QString kNoExplanation = QStringLiteral("No information on unmatched item. ");

}  // namespace tq::matching

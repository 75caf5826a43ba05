#pragma once
// The explanation in words of one row of a results tree: what a double-click on a row shows.
#include <QString>

namespace tq::treegrid {
class DataControl;
class TreeGrid;
}  // namespace tq::treegrid

namespace tq::matching {

// The double-click action of the results windows: explains the tree's focused row in an
// information box. Does nothing without a focused row. Rows of already-matched items are left
// to the dialog of those items, which this program does not have yet: nothing is shown for them.
void ShowMatchItemExplanation(const QString& matchTypesTable, const QString& queryTable, const QString& matchTable,
                              const QString& queryTitle, const QString& matchTitle, treegrid::TreeGrid* tree,
                              treegrid::DataControl* control);

// The text for one row; empty when the type has none. The attributes of the two nodes are read
// from the two tables through the control's connection.
QString ExplainMatchItem(const QString& matchType, const QString& matchTitle, const QString& queryTitle,
                         const QString& attribute, const QString& mValue, const QString& mFreq, qint64 mNID,
                         const QString& qValue, const QString& qFreq, qint64 qNID, const QString& matchTable,
                         const QString& queryTable, treegrid::DataControl* control);

// "b is a kind of a. " for the chain of kinds between two values, as the rule program gives it.
QString DescribeAncestorChain(const QString& x, const QString& y);

inline const QString kExplanationTitle = QStringLiteral("Individual Match Item Information");
inline const QString kNoExplanation = QStringLiteral("No information on unmatched item. ");

}  // namespace tq::matching

#pragma once
// Advice on a match: which information, added to or changed in the object that plays the
// instance role, would improve or worsen the match shown. The rows of a results tree are filed
// into four lists, each item is scored by the rule program, the lists are sorted, and every item
// becomes an advice text and a details sentence in the four advice tables of the working database.
#include <QString>
#include <QVector>

namespace tq::db {
class Connection;
}

namespace tq::matching {

struct AdviceAddItem {
  QString Attribute;
  QString Value;  // the examined side's value
  QString Freq;   // the examined side's frequency word
  double Score = 0;
};

struct AdviceEditItem {
  QString Attribute;
  QString OtherValue;  // the opposite side's value
  QString OtherFreq;
  QString Value;  // the examined side's value
  QString Freq;
  QString MatchType;
  double Score = 0;
};

// The lists of the last computation and the two names it was given. An empty list has no items.
struct AdviceLists {
  QVector<AdviceAddItem> PosAdd, NegAdd;
  QVector<AdviceEditItem> PosEdit, NegEdit;
  QString QueryName, MatchName;
};
AdviceLists& CurrentAdvice();

// The cells of a results row that advice reads.
struct AdviceRow {
  QString MatchType, Attribute, QAtt, QValue, QFreq, MAtt, MValue, MFreq;
};

// The value a referring row's own value stands for: that value is the NodeID of the node it
// refers to, whose row the results table holds (a query node under its NodeID, a match node,
// rowId < 0, under its NodeID negated). The own value when there is no such row.
QString ReferredAdviceTitle(db::Connection* c, const QString& table, qint64 rowId, const QString& ownValue);

// Rewrites the four advice tables from the rows of a results tree (AdviceRowsOf of the results
// windows), with the run flags as they stand. Starts the logic server first when it is not
// running (an engine error closes it). False when the advice could not be computed or written:
// the database's message (or the engine's boxes) were shown, and a table being written was
// rolled back.
bool GenerateAdvice(const QVector<AdviceRow>& rows, const QString& queryName, const QString& matchName);

// The steps, in the order GenerateAdvice runs them.
void ClassifyAdviceItems(const QVector<AdviceRow>& rows);
void ScoreAdviceItems();
void SortAdviceLists();
// Empties the four tables and writes the lists, one transaction per list that has items;
// throws db::DbError.
void WriteAdviceTables();

// Texts of the item at a position of the list of the same name.
QString MakePosAddAdviceText(int p);
QString MakePosEditAdviceText(int p);
QString MakeNegAddAdviceText(int p);
QString MakeNegEditAdviceText(int p);
QString MakePosAddAdviceDetails(int p);
QString MakePosEditAdviceDetails(int p);
QString MakeNegAddAdviceDetails(int p);
QString MakeNegEditAdviceDetails(int p);

inline const QString kAdvicePosAddTable = QStringLiteral("tbl_Advice_PosAdd");
inline const QString kAdvicePosEditTable = QStringLiteral("tbl_Advice_PosEdit");
inline const QString kAdviceNegAddTable = QStringLiteral("tbl_Advice_NegAdd");
inline const QString kAdviceNegEditTable = QStringLiteral("tbl_Advice_NegEdit");

}  // namespace tq::matching

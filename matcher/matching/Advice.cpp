/*
 * Turns the rows of a match result into ranked hints on what to look for in the described object,
 * and stores them as text. GenerateAdvice drives it: rows are filed into four lists, each item
 * gets a score from its frequency word, the lists are put in order, and the writer asks the text
 * functions for each position. The lists and the two object names live in the shared matching
 * state, so the text functions take only a position and must run after filing and sorting.
 */
#include "matcher/matching/Advice.h"

#include <utility>

#include "common/DatabaseRefusal.h"
#include "kb/Frequency.h"
#include "matcher/matching/LogicServerBinding.h"
#include "matcher/matching/MatchGoals.h"
#include "matcher/matching/MatchObjectList.h"
#include "matcher/matching/MatchingState.h"
#include "matcher/store/Connections.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Status.h"

namespace tq::matching {
namespace {

QString kindOf(bool isInstance) { return isInstance ? QStringLiteral("instance") : QStringLiteral("model"); }

// Sorts by Score over First..Last, the order of equal scores as this quicksort leaves them.
template <class Item>
void quickSort(QVector<Item>& v, int first, int last, bool descending) {
  int i = first, j = last;
  // The pivot is a copied value, so swaps do not change it. Scores 1, 3, 2 in descending order:
  // the pivot is 3, the first pass swaps to 3, 1, 2, and the call on the last two gives 3, 2, 1.
  const double pivot = v[(first + last) / 2].Score;
  while (i <= j) {
    if (descending) {
      while (v[i].Score > pivot && i < last) ++i;
      while (v[j].Score < pivot && j > first) --j;
    } else {
      while (v[i].Score < pivot && i < last) ++i;
      while (v[j].Score > pivot && j > first) --j;
    }
    // Equal indexes count too: an item is then swapped with itself, and moving both indexes past
    // it is what ends the loop.
    if (i <= j) {
      std::swap(v[i], v[j]);
      ++i;
      --j;
    }
  }
  if (first < j) quickSort(v, first, j, descending);
  if (i < last) quickSort(v, i, last, descending);
}

// The guard is needed because quickSort reads its pivot before any range test, and an empty list
// has no element to read.
template <class Item>
void sortList(QVector<Item>& v, bool descending) {
  if (!v.isEmpty()) quickSort(v, 0, static_cast<int>(v.size()) - 1, descending);
}

QString closing() {
  const RunFlags& run = CurrentRun();
  const AdviceLists& a = CurrentAdvice();
  return "the " + kindOf(run.MObjIsIns) + " " + a.MatchName + " and the " + kindOf(run.QObjIsIns) + " " + a.QueryName + ".";
}

// The object named here is the one in the instance role: the query when QObjAsIns is set,
// otherwise the match object. Callers add the rest of the sentence, starting with a blank.
QString detailsHead(const QString& attribute, const QString& shownValue) {
  const RunFlags& run = CurrentRun();
  const AdviceLists& a = CurrentAdvice();
  const QString kind = run.QObjAsIns ? kindOf(run.QObjIsIns) : kindOf(run.MObjIsIns);
  const QString name = run.QObjAsIns ? a.QueryName : a.MatchName;
  return "In the " + kind + " " + name + ", check to see if " + attribute + " " + shownValue;
}

QString shownValue(const AdviceEditItem& item) { return CurrentRun().QObjAsIns ? item.OtherValue : item.Value; }

// The text functions get a position and look the item up in CurrentAdvice(), so items must be the
// very list that text and details read, already in its final order. The position also gives the
// Rank, 1 for the first.
template <class Item>
void writeList(db::Connection& c, const QString& table, const QVector<Item>& items, QString (*text)(int),
               QString (*details)(int)) {
  if (items.isEmpty()) return;
  db::Transaction t(c);
  for (int p = 0; p < items.size(); ++p)
    c.execute("INSERT INTO [" + table + "] (Advice, Details, Score, Rank) VALUES (?, ?, ?, ?)",
              {text(p), details(p), items[p].Score, p + 1});
  t.commit();
}

}  // namespace

AdviceLists& CurrentAdvice() { return State().advice; }

// A referring row's own value is the NodeID of the node it refers to; the advice names that node by
// its value, as the row's partner already does. The results table holds the node's row: a query
// node under its NodeID, a match node under its NodeID negated.
QString ReferredAdviceTitle(db::Connection* c, const QString& table, qint64 rowId, const QString& ownValue) {
  bool number = false;
  const qint64 target = ownValue.trimmed().toLongLong(&number);
  if (!c || table.isEmpty() || !number || target <= 0) return ownValue;
  try {
    // The sign of rowId picks both the column and the key: row 12 with value 7 reads QValue of
    // NodeID 7, row -12 with value 7 reads MValue of NodeID -7.
    const bool query = rowId > 0;
    const QVariant title = c->scalar("SELECT " + QString(query ? "QValue" : "MValue") + " FROM [" + table +
                                         "] WHERE NodeID = ?",
                                     {query ? target : -target});
    return title.isNull() || title.toString().trimmed().isEmpty() ? ownValue : title.toString();
  } catch (const db::DbError&) {
    return ownValue;
  }
}

// Files each row by its match type, reading one examined side throughout. Exact matches can enter
// NegEdit and frequency differences PosEdit; a row of another type than those tested makes no
// item. Scores stay 0 until ScoreAdviceItems runs.
void ClassifyAdviceItems(const QVector<AdviceRow>& rows) {
  AdviceLists& a = CurrentAdvice();
  a.PosAdd.clear();
  a.PosEdit.clear();
  a.NegAdd.clear();
  a.NegEdit.clear();
  const RunFlags& run = CurrentRun();
  // A described deposit queried against models: the models' side is the one in the model role.
  const bool matchSide = run.QObjAsIns && !run.MObjIsIns;
  for (const AdviceRow& r : rows) {
    if ((matchSide ? r.MAtt : r.QAtt).isEmpty()) continue;
    const QString type = r.MatchType.trimmed();
    const QString attribute = (matchSide ? r.MAtt : r.Attribute).trimmed();
    const QString value = (matchSide ? r.MValue : r.QValue).trimmed();
    const QString freq = (matchSide ? r.MFreq : r.QFreq).trimmed();
    const QString otherValue = (matchSide ? r.QValue : r.MValue).trimmed();
    const QString otherFreq = (matchSide ? r.QFreq : r.MFreq).trimmed();
    if (IsIgnoredAttribute(attribute)) continue;
    const QString lower = value.toLower();
    if (lower == "!others" || lower == "<other values>") continue;
    // An unmatched row may be filed twice, once for what could help and once for what could hurt.
    // An unexpected frequency is kept out of PosAdd, and "sometimes" is kept out of NegAdd.
    if (type == "unmatched" || type.isEmpty()) {
      if (!kb::IsUnexpectedFrequency(freq)) a.PosAdd.append({attribute, value, freq});
      if (freq != "sometimes") a.NegAdd.append({attribute, value, freq});
    } else if (type == "exactAKO" || type == "exact" || type == "exactEQ") {
      // An exact match counts only when the examined side expects the feature. The braces follow
      // the member order of AdviceEditItem, with the opposite side's value and frequency first.
      if (kb::IsExpectedFrequency(freq))
        a.NegEdit.append({attribute, otherValue, otherFreq, value, freq, type});
    } else if (type == "freq" && freq != "sometimes") {
      a.PosEdit.append({attribute, otherValue, otherFreq, value, freq, type});
    }
  }
}

void ScoreAdviceItems() {
  AdviceLists& a = CurrentAdvice();
  for (AdviceAddItem& i : a.PosAdd) i.Score = GetScoreForSinglePosAddAdvice(i.Freq);
  for (AdviceEditItem& i : a.PosEdit) i.Score = GetScoreForSinglePosEditAdvice(i.Freq);
  for (AdviceAddItem& i : a.NegAdd) i.Score = GetScoreForSingleNegAddAdvice(i.Freq);
  for (AdviceEditItem& i : a.NegEdit) i.Score = GetScoreForSingleNegEditAdvice(i.Freq);
}

// The positions given to the text functions and the stored Rank follow this order, so nothing may
// be reordered between here and WriteAdviceTables.
void SortAdviceLists() {
  AdviceLists& a = CurrentAdvice();
  sortList(a.PosAdd, true);
  sortList(a.PosEdit, true);
  sortList(a.NegAdd, false);
  sortList(a.NegEdit, false);
}

// A frequency word that fits no branch gives an empty text; writeList still stores the row with
// its details and score. The other short texts do the same.
QString MakePosAddAdviceText(int p) {
  const AdviceAddItem& i = CurrentAdvice().PosAdd.at(p);
  if (kb::IsExpectedFrequency(i.Freq) || i.Freq == "sometimes") return "Check if " + i.Attribute + " " + i.Value + " exists";
  return {};
}

QString MakePosEditAdviceText(int p) {
  const AdviceEditItem& i = CurrentAdvice().PosEdit.at(p);
  const bool other = CurrentRun().QObjAsIns;
  const QString& f = other ? i.OtherFreq : i.Freq;
  const QString& v = other ? i.OtherValue : i.Value;
  if (kb::IsExpectedFrequency(f)) return "Confirm that " + i.Attribute + " " + v + " is indeed absent";
  if (kb::IsUnexpectedFrequency(f)) return "Confirm that " + i.Attribute + " " + v + " is indeed present";
  return {};
}

QString MakeNegAddAdviceText(int p) {
  const AdviceAddItem& i = CurrentAdvice().NegAdd.at(p);
  if (kb::IsExpectedFrequency(i.Freq)) return "Check if " + i.Attribute + " " + i.Value + " is absent";
  if (kb::IsUnexpectedFrequency(i.Freq)) return "Check if " + i.Attribute + " " + i.Value + " is present";
  return {};
}

QString MakeNegEditAdviceText(int p) {
  const AdviceEditItem& i = CurrentAdvice().NegEdit.at(p);
  if (kb::IsExpectedFrequency(i.Freq)) return "Confirm that " + i.Attribute + " " + i.Value + " is present";
  if (kb::IsUnexpectedFrequency(i.Freq)) return "Confirm that " + i.Attribute + " " + i.Value + " is actually absent";
  return {};
}

QString MakePosAddAdviceDetails(int p) {
  const AdviceAddItem& i = CurrentAdvice().PosAdd.at(p);
  return detailsHead(i.Attribute, i.Value) + " is present or not. " + "The presence of this " + i.Attribute +
         " will improve the match between " + closing();
}

QString MakePosEditAdviceDetails(int p) {
  const AdviceEditItem& i = CurrentAdvice().PosEdit.at(p);
  if (kb::IsExpectedFrequency(i.Freq))
    return detailsHead(i.Attribute, shownValue(i)) + " is indeed present. " + "Because the absence of this " +
           i.Attribute + " will improve the match between " + closing();
  if (kb::IsUnexpectedFrequency(i.Freq))
    return detailsHead(i.Attribute, shownValue(i)) + " is indeed absent. " + "Because the presence of this " +
           i.Attribute + " will improve the match between " + closing();
  return {};
}

QString MakeNegAddAdviceDetails(int p) {
  const AdviceAddItem& i = CurrentAdvice().NegAdd.at(p);
  if (kb::IsExpectedFrequency(i.Freq))
    return detailsHead(i.Attribute, i.Value) + " is absent or not. " + "The absence of this " + i.Attribute +
           " will worsen the match between " + closing();
  return detailsHead(i.Attribute, i.Value) + " is present or not. " + "The presence of this " + i.Attribute +
         " will worsen the match between " + closing();
}

// No frequency test is needed, since ClassifyAdviceItems lets only expected frequencies into
// NegEdit.
QString MakeNegEditAdviceDetails(int p) {
  const AdviceEditItem& i = CurrentAdvice().NegEdit.at(p);
  return detailsHead(i.Attribute, shownValue(i)) + " is indeed present. " + "Because the absence of this " +
         i.Attribute + " will worsen the match between " + closing();
}

void WriteAdviceTables() {
  // All four tables are emptied first, because writeList skips an empty list and would otherwise
  // leave its old rows in place.
  for (const QString& t : {kAdvicePosAddTable, kAdvicePosEditTable, kAdviceNegAddTable, kAdviceNegEditTable})
    store::ClearTable(t);
  db::Connection& c = store::SystemDBConnection();
  const AdviceLists& a = CurrentAdvice();
  // Each list goes with the two functions of its own name. A mixed-up pair would still compile,
  // but describe other items or index past the end of a shorter list.
  writeList(c, kAdvicePosAddTable, a.PosAdd, MakePosAddAdviceText, MakePosAddAdviceDetails);
  writeList(c, kAdvicePosEditTable, a.PosEdit, MakePosEditAdviceText, MakePosEditAdviceDetails);
  writeList(c, kAdviceNegAddTable, a.NegAdd, MakeNegAddAdviceText, MakeNegAddAdviceDetails);
  writeList(c, kAdviceNegEditTable, a.NegEdit, MakeNegEditAdviceText, MakeNegEditAdviceDetails);
}

bool GenerateAdvice(const QVector<AdviceRow>& rows, const QString& queryName, const QString& matchName) {
  // After an engine error closed the engine, one start here instead of a failed query per item.
  if (!LogicState().LogicServerRunning) {
    PrepareLogicServer();
    if (!LogicState().LogicServerRunning) return false;
  }
  AdviceLists& a = CurrentAdvice();
  // The names must be set before the tables are written, as the details sentences read them from
  // the shared state.
  a.QueryName = queryName;
  a.MatchName = matchName;
  try {
    ClassifyAdviceItems(rows);
    ScoreAdviceItems();
    SortAdviceLists();
    WriteAdviceTables();
  } catch (const db::DbError& e) {
    ui::MsgBox(DatabaseRefusalMessage("The advice could not be computed.", e), ui::Buttons::OK, ui::Icon::Critical);
    return false;
  }
  return true;
}

}  // namespace tq::matching

/*
 * Keeps the match objects, run flags and comment lines of a run in one program-wide MatchingState
 * and ranks the objects. Entries are added, receive their results and are then sorted, which first
 * drops those without a result. Percentages come after the sort because they take the last entry
 * as the worst. The count is held apart from the vector, since an empty list still has one blank
 * record.
 */
#include "matcher/matching/MatchObjectList.h"


#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "kb/KnowledgeBase.h"
#include "matcher/matching/MatchingState.h"
#include "matcher/store/MatcherState.h"
#include "matcher/store/PaneBinding.h"
#include "matcher/store/PaneSlots.h"
#include "platform/db/JetFunctions.h"

namespace tq::matching {

namespace {

void makeEmpty() {
  State().matchObjects = {MatchObjectEntry{}};
  State().matchObjectCount = 0;
}

}  // namespace

MatchingState& State() { return matcher::ProgramPart(matcher::Program().matching); }

RunFlags& CurrentRun() { return State().run; }

const QVector<MatchObjectEntry>& MatchObjectList() { return State().matchObjects; }

MatchObjectEntry& MatchObjectAt(int index) {
  // Tested against the count, not the vector's size: index 0 of an empty list would otherwise
  // reach the blank record.
  if (index < 0 || index >= State().matchObjectCount) throw std::out_of_range("Subscript out of range");
  return State().matchObjects[index];
}

int GetMatchObjectCount() { return State().matchObjectCount; }

void InitMatchObjectList() {
  makeEmpty();
  CommentLines().clear();
}

void ClearMatchObjectList() { makeEmpty(); }

// Growing the vector can move its records, so a reference obtained earlier from MatchObjectAt must
// not be used after this call.
void AddMatchObject(int tabKey, qint32 nodeID, const QString& title) {
  MatchingState& s = State();
  ++s.matchObjectCount;
  if (s.matchObjectCount == 1)
    s.matchObjects = {MatchObjectEntry{}};
  else
    s.matchObjects.resize(s.matchObjectCount);
  MatchObjectEntry& e = s.matchObjects.last();
  e = MatchObjectEntry{};
  e.TabKey = tabKey;
  e.NodeID = nodeID;
  e.Title = title;
}

void SetMatchObjectResult(int index, qint32 nodeID, double rawScore) {
  MatchObjectEntry& e = MatchObjectAt(index);
  e.NodeID = nodeID;
  e.RawScore = rawScore;
}

void DropFailedMatchObjects() {
  MatchingState& s = State();
  // k is the next place to fill and never passes j, so no unread entry is overwritten: NodeIDs 5,
  // -1, 7 become 5, 7.
  int k = 0;
  for (int j = 0; j < s.matchObjectCount; ++j)
    if (s.matchObjects[j].NodeID != -1) s.matchObjects[k++] = s.matchObjects[j];
  s.matchObjectCount = k;
  if (k > 0)
    s.matchObjects.resize(k);
  else
    makeEmpty();
}

void SortMatchObjects() {
  DropFailedMatchObjects();
  if (GetMatchObjectCount() >= 1) QuickSortMatchObjects(0, GetMatchObjectCount() - 1);
}

// Ties are exchanged, not kept in order: the order of equal scores follows from this scheme.
void QuickSortMatchObjects(int first, int last) {
  QVector<MatchObjectEntry>& e = State().matchObjects;
  int i = first;
  int j = last;
  // Copied by value, because the swaps may move the record it came from. For scores 3, 1, 2 the
  // pivot is 1; the first pass gives 1, 3, 2 and the right part is then sorted to 2, 3.
  const double pivot = e[(first + last) / 2].RawScore;
  while (i <= j) {
    while (i < last && e[i].RawScore < pivot) ++i;
    while (j > first && pivot < e[j].RawScore) --j;
    if (i <= j) {
      std::swap(e[i], e[j]);
      ++i;
      --j;
    }
  }
  if (first < j) QuickSortMatchObjects(first, j);
  if (i < last) QuickSortMatchObjects(i, last);
}

QString ComputeMatchPercentages() {
  RunFlags& run = CurrentRun();
  MatchingState& s = State();
  // A perfect score above 0 is lowered to 0 in the run flags themselves, not just for this
  // calculation.
  if (run.PerfectScore >= 0) run.PerfectScore = 0;
  const double low = run.PerfectScore;
  double high = s.matchObjects[std::max(s.matchObjectCount - 1, 0)].RawScore;
  if (run.WorstScore > high) high = run.WorstScore;
  if (high < 0) high = 0;
  const double range = high - low;
  for (int k = 0; k < s.matchObjectCount; ++k) {
    MatchObjectEntry& e = s.matchObjects[k];
    // With low -10, high 5 and a raw score of -4 the result is 9 * 100 / 15 = 60. A low of 0 gives
    // every entry 100.
    double score = (range == 0 || low == 0) ? 100.0 : (high - e.RawScore) * 100.0 / range;
    if (score > 100)
      score = 100;
    else if (score < 0)
      score = 0;
    e.OverallScore = static_cast<double>(db::roundHalfEven(score * 10.0)) / 10.0;
  }
  return {};
}

void RememberRunSources() {
  RunFlags& run = CurrentRun();
  const store::PaneSlot& focus = store::PaneSlots(run.QueryTabKey);
  run.QuerySource = {focus.FocusSourceDB, focus.FocusSourceTable};
  run.QueryTitle = store::PanePathText(run.QueryTabKey);
  MatchingState& s = State();
  for (int k = 0; k < s.matchObjectCount; ++k) {
    MatchObjectEntry& e = s.matchObjects[k];
    const store::PaneSlot& pane = store::PaneSlots(e.TabKey);
    e.Source = pane.IsWeb ? store::ObjectSource{} : store::ObjectSource{pane.DBPath, kb::NodeTableName(e.NodeID)};
  }
}

void SetMatchObjectSource(int index, const QString& dbPath, const QString& table) {
  MatchObjectAt(index).Source = {dbPath, table};
}

store::ObjectSource MatchObjectSource(int index) { return MatchObjectAt(index).Source; }

void CommentLineList::addLine(const QString& line) {
  // upper_bound places a line after those equal to it apart from case, so duplicates are kept in
  // order of arrival. The search needs lines_ to be sorted already.
  const auto at = std::upper_bound(lines_.begin(), lines_.end(), line, [](const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
  });
  lines_.insert(at, line);
}

void CommentLineList::setLines(const QStringList& lines) {
  lines_.clear();
  for (const QString& l : lines) addLine(l);
}

CommentLineList& CommentLines() { return State().commentLines; }

}  // namespace tq::matching

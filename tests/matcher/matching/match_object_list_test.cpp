/*
 * Checks the list of match objects of a run: adding entries, dropping failed ones, sorting by raw
 * score, turning scores into percentages and remembering which database each entry came from. A
 * lower raw score is better, so sorting puts the lowest first and the percentages fall from there.
 * The list, CurrentRun() and the pane slots are shared state, so tests start by resetting the list
 * and set the run values they depend on.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "matcher/matching/MatchObjectList.h"
#include "matcher/store/PaneSlots.h"
#include "test_support.h"

using namespace tq;
using namespace tq::matching;

namespace {

// Fills the list with (title, raw score) entries.
void fill(const QList<std::pair<QString, double>>& entries) {
  ClearMatchObjectList();
  for (const auto& [title, raw] : entries) {
    AddMatchObject(store::LeftInsSys, GetMatchObjectCount() + 10, title);
    // The entry just added has raised the count by one, so count + 9 is the id that count + 10
    // gave above: 10 for the first entry.
    SetMatchObjectResult(GetMatchObjectCount() - 1, GetMatchObjectCount() + 9, raw);
  }
}

QStringList titles() {
  QStringList t;
  for (int i = 0; i < GetMatchObjectCount(); ++i) t << MatchObjectAt(i).Title;
  return t;
}

// Reads the scores in list order, so the result depends on the sorting done before.
QList<double> percentages() {
  QList<double> p;
  for (int i = 0; i < GetMatchObjectCount(); ++i) p << MatchObjectAt(i).OverallScore;
  return p;
}

}  // namespace

// An empty list still holds one blank record, so its size() is 1 while GetMatchObjectCount() is 0.
// Loops must use the count, and index 0 is out of range until an object has been added.
TEST(MatchObjectList, EmptyListIsOneEmptyRecord) {
  InitMatchObjectList();
  EXPECT_EQ(GetMatchObjectCount(), 0);
  ASSERT_EQ(MatchObjectList().size(), 1);
  EXPECT_TRUE(MatchObjectList()[0].Title.isEmpty());
  EXPECT_THROW(MatchObjectAt(0), std::out_of_range);

  AddMatchObject(store::RightMdlUser, 27, "Carlin");
  const MatchObjectEntry& e = MatchObjectAt(0);
  EXPECT_EQ(e.TabKey, store::RightMdlUser);
  EXPECT_EQ(e.NodeID, 27);
  EXPECT_EQ(e.Title, "Carlin");
  EXPECT_EQ(e.RawScore, 0);
  EXPECT_THROW(MatchObjectAt(1), std::out_of_range);
  EXPECT_THROW(SetMatchObjectResult(-1, 1, 1), std::out_of_range);
  ClearMatchObjectList();
  EXPECT_EQ(GetMatchObjectCount(), 0);
  EXPECT_EQ(MatchObjectList().size(), 1);
}

// A NodeID of -1 marks an object that failed.
TEST(MatchObjectList, DropFailedKeepsOrder) {
  ClearMatchObjectList();
  for (qint32 id : {5, -1, 9, -1}) AddMatchObject(0, id, QString::number(id));
  DropFailedMatchObjects();
  EXPECT_EQ(GetMatchObjectCount(), 2);
  EXPECT_EQ(titles(), QStringList({"5", "9"}));

  // Dropping every entry must bring back the single blank record, as after a clear.
  ClearMatchObjectList();
  AddMatchObject(0, -1, "a");
  AddMatchObject(0, -1, "b");
  DropFailedMatchObjects();
  EXPECT_EQ(GetMatchObjectCount(), 0);
  ASSERT_EQ(MatchObjectList().size(), 1);
  EXPECT_TRUE(MatchObjectList()[0].Title.isEmpty());
}

// Raw scores ascend, and entries with equal scores come out in the reverse of the order they were
// added: A and C both have 3, and C comes first.
TEST(MatchObjectList, SortOrderWithTies) {
  const struct {
    QList<std::pair<QString, double>> in;
    QStringList out;
  } cases[] = {
      {{{"A", 3}, {"B", 1}, {"C", 3}, {"D", 2}}, {"B", "D", "C", "A"}},
      {{{"A", 4}, {"B", 4}}, {"B", "A"}},
      {{{"A", 4}, {"B", 4}, {"C", 4}}, {"C", "B", "A"}},
      {{{"A", -2.5}}, {"A"}},
      {{{"A", 9}, {"B", -3}, {"C", 0}, {"D", 7}, {"E", -3.5}}, {"E", "B", "C", "D", "A"}},
  };
  for (const auto& c : cases) {
    fill(c.in);
    SortMatchObjects();
    EXPECT_EQ(titles(), c.out);
  }
}

// Sorting removes failed objects itself. B has the lowest score and would lead the list, but its
// NodeID of -1 takes it out.
TEST(MatchObjectList, SortDropsFailedObjects) {
  fill({{"A", 3}, {"B", 1}, {"C", 2}});
  MatchObjectAt(1).NodeID = -1;
  SortMatchObjects();
  EXPECT_EQ(titles(), QStringList({"C", "A"}));
}

// The scale is linear from the perfect score (100) to the higher of the worst possible score and
// the run's worst raw score (0). With -50 and 30, a raw 10 gives (30 - 10) / 80 = 25 percent; when
// the run reaches 70, it gives 60 / 120 = 50. If both ends meet, as at -10, the entries get 100
// instead of a division by zero.
TEST(MatchObjectList, Percentages) {
  const struct {
    double perfect, worst;
    QList<double> raw;
    QList<double> expected;
    double perfectAfter;
  } cases[] = {
      {-50, 30, {-50, 10, 30}, {100, 25, 0}, -50},
      // The run's worst raw score is above the worst possible score: it maps to 0.
      {-50, 30, {-50, 10, 70}, {100, 50, 0}, -50},
      // A perfect score of 0 or above: every entry 100.
      {0, 30, {-5, 10, 30}, {100, 100, 100}, 0},
      {12, 30, {-5, 10, 30}, {100, 100, 100}, 0},
      // high equals low.
      {-10, -20, {-10, -10}, {100, 100}, -10},
      // Below the perfect score is capped at 100.
      {-50, 30, {-60, 30}, {100, 0}, -50},
      // One decimal, halves to even: 12.25 -> 12.2, 12.75 -> 12.8.
      {-100, 300, {251, 249}, {12.2, 12.8}, -100},
      {-40, 0, {-13, -25, -1}, {32.5, 62.5, 2.5}, -40},
  };
  for (const auto& c : cases) {
    ClearMatchObjectList();
    for (double r : c.raw) {
      AddMatchObject(0, 1, "x");
      SetMatchObjectResult(GetMatchObjectCount() - 1, 1, r);
    }
    SortMatchObjects();
    CurrentRun().PerfectScore = c.perfect;
    CurrentRun().WorstScore = c.worst;
    EXPECT_EQ(ComputeMatchPercentages(), QString());
    QList<double> expected = c.expected;
    // The list was sorted by ascending raw score, which means descending percentages, so the
    // expected values are put in that order: 249 comes before 251, hence 12.8 before 12.2.
    std::sort(expected.begin(), expected.end(), std::greater<double>());
    EXPECT_EQ(percentages(), expected) << "perfect " << c.perfect << " worst " << c.worst;
    EXPECT_EQ(CurrentRun().PerfectScore, c.perfectAfter);
  }
}

// Indexes and counts must not be held in 16 bits. The other entries keep the initial raw score of
// 0, so the last one, with -1, has to move to the front.
TEST(MatchObjectList, MoreThan32767Objects) {
  ClearMatchObjectList();
  for (int i = 0; i < 40000; ++i) AddMatchObject(0, i, QString());
  SetMatchObjectResult(39999, 39999, -1);
  SortMatchObjects();
  EXPECT_EQ(GetMatchObjectCount(), 40000);
  EXPECT_EQ(MatchObjectAt(0).NodeID, 39999);
}

// The query sits in a focus pane, so its source comes from FocusSourceDB and FocusSourceTable. An
// object from a user pane takes the pane's DBPath and a table named after its id padded to ten
// digits: 31 gives "tbl_0000000031".
TEST(MatchObjectList, SourcesAreFixedWhenTheRunStarts) {
  ClearMatchObjectList();
  store::PaneSlots(store::LeftMdlFocus).FocusSourceDB = "/kb/models.zyn";
  store::PaneSlots(store::LeftMdlFocus).FocusSourceTable = "tbl_0000000002";
  store::PaneSlots(store::RightInsUser).DBPath = "/kb/deposits.zyn";
  store::PaneSlots(store::RightInsWeb).IsWeb = true;
  CurrentRun().QueryTabKey = store::LeftMdlFocus;
  AddMatchObject(store::RightInsUser, 31, "Bingham");
  AddMatchObject(store::RightInsWeb, 4, "Web deposit");
  RememberRunSources();
  // The user points the panes elsewhere while the run goes on.
  store::PaneSlots(store::LeftMdlFocus).FocusSourceDB = "/kb/other.zyn";
  store::PaneSlots(store::RightInsUser).DBPath = "/kb/other.zyn";
  // The web object gets its source after the run has started, and this later value must be the one
  // returned.
  SetMatchObjectSource(1, "/bu/download.zyn", "tbl_0000000123");

  EXPECT_EQ(CurrentRun().QuerySource.DBPath, "/kb/models.zyn");
  EXPECT_EQ(CurrentRun().QuerySource.Table, "tbl_0000000002");
  EXPECT_EQ(MatchObjectSource(0).DBPath, "/kb/deposits.zyn");
  EXPECT_EQ(MatchObjectSource(0).Table, "tbl_0000000031");
  EXPECT_EQ(MatchObjectSource(1).DBPath, "/bu/download.zyn");
  EXPECT_EQ(MatchObjectSource(1).Table, "tbl_0000000123");
  EXPECT_THROW(MatchObjectSource(2), std::out_of_range);
  // The pane slots are shared with other tests, so the web flag and the paths are put back.
  store::PaneSlots(store::RightInsWeb).IsWeb = false;
  for (int k = 0; k < 16; ++k) store::PaneSlots(k).DBPath.clear();
}

// With case respected, "Matched_pair(1" would come before "extraIns_x(1)", because capitals have
// lower codes. Ignoring case, the two pair lines are told apart by "1" and "3".
TEST(CommentLineList, SortedIgnoringCase) {
  CommentLineList l;
  l.setLines({"unmatched(12)", "matched_pair(3, a, 4, b, exact)", "Matched_pair(1, a, 1, b, exact)", "extraIns_x(1)"});
  EXPECT_EQ(l.lines(), QStringList({"extraIns_x(1)", "Matched_pair(1, a, 1, b, exact)",
                                    "matched_pair(3, a, 4, b, exact)", "unmatched(12)"}));
  // A single added line goes to its sorted place, here between "extraIns_x(1)" and "Matched_pair",
  // and not to the end.
  l.addLine("f");
  EXPECT_EQ(l.lines()[1], "f");
  EXPECT_EQ(l.count(), 5);
}

#pragma once
// The match-object list of a run with its ranking and percentages, the run flags, and the list
// of comment lines of the match object being prepared. Global state from start-up to shutdown.
#include <QString>
#include <QStringList>
#include <QVector>

#include "matcher/store/MatchItems.h"

namespace tq::matching {

struct MatchObjectEntry {
  int TabKey = 0;       // pane the object was ticked in
  qint32 NodeID = 0;    // trunk row in the pane's index table; -1: the object has no result
  QString Title;
  double RawScore = 0;  // lower is better
  double OverallScore = 0;
  double Penalties = 0;
  double Rewards = 0;
  // Where the object's node rows are read, fixed when the run starts (a web object's when it
  // is downloaded). Empty until then.
  store::ObjectSource Source{};
};

// The state of the current run.
struct RunFlags {
  bool QObjIsIns = false;
  bool MObjIsIns = false;
  bool QObjAsIns = false;
  bool SilenceImpliesAbsence = false;
  bool MatchStopRequested = false;
  bool FirstDisplayPending = false;
  int QueryTabKey = 0;  // In Focus pane that holds the query
  double PerfectScore = 0;
  double WorstScore = 0;
  // Where the query's rows are read and its title, fixed when the run starts.
  store::ObjectSource QuerySource;
  QString QueryTitle;
  // Match objects whose rows could not be read: left out of the run and named when it ends.
  struct UnreadableObject {
    QString Title, DBPath, Reason;
  };
  QVector<UnreadableObject> Unreadable;
  // The entry the progress window names, -1 before the first: a run that fails says where it was.
  int ObjectAtHand = -1;
  store::RunRoles roles() const { return {QObjIsIns, MObjIsIns, QObjAsIns}; }
};
RunFlags& CurrentRun();

// The entries of the list; always at least one record (an empty list is one empty record).
const QVector<MatchObjectEntry>& MatchObjectList();
// Entry index, 0 .. count - 1; anything else throws std::out_of_range ("Subscript out of range").
MatchObjectEntry& MatchObjectAt(int index);
int GetMatchObjectCount();

void InitMatchObjectList();
void ClearMatchObjectList();
void AddMatchObject(int tabKey, qint32 nodeID, const QString& title);
void SetMatchObjectResult(int index, qint32 nodeID, double rawScore);
// Drops the entries whose NodeID is -1, keeping the order of the others.
void DropFailedMatchObjects();
// Drops the failed entries and sorts the rest by raw score, best (lowest) first.
void SortMatchObjects();
void QuickSortMatchObjects(int first, int last);
// Percentages from the perfect and worst scores and the run's worst raw score, one decimal,
// halves to even. Needs a sorted list with at least one entry. Returns the empty text.
QString ComputeMatchPercentages();

// Fixes the sources of the run from the panes as they stand: the query's from its In Focus
// pane, each entry's from its pane's file and "tbl_" + its padded NodeID. Web entries are left
// for SetMatchObjectSource once downloaded.
void RememberRunSources();
void SetMatchObjectSource(int index, const QString& dbPath, const QString& table);
// The remembered source of an entry; throws std::out_of_range for a bad index.
store::ObjectSource MatchObjectSource(int index);

// The comment lines of one match object, kept sorted in ascending text order with letter case
// ignored (the order in which they are parsed).
class CommentLineList {
 public:
  void clear() { lines_.clear(); }
  void addLine(const QString& line);
  void setLines(const QStringList& lines);
  const QStringList& lines() const { return lines_; }
  int count() const { return lines_.size(); }

 private:
  QStringList lines_;
};
CommentLineList& CommentLines();

}  // namespace tq::matching

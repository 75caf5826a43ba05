/*
 * Ranks the objects of a finished run, opens the results window and fills the result tables for
 * one object at a time. FillResultsTables does the shared work, from comment file through parsed
 * items to tables. ShowMatchResults calls it for the best object, index 0 after sorting, and
 * GatherMatchObjectResults for an object chosen by index. Without a results window the tables are
 * still filled.
 */
#include "matcher/matching/MatchResults.h"

#include <QCoreApplication>
#include <QFile>

#include "matcher/matching/CommentParser.h"
#include "matcher/matching/LogicServerBinding.h"
#include "matcher/matching/MatchGoals.h"
#include "matcher/matching/MatchObjectList.h"
#include "matcher/matching/MatchingRun.h"
#include "matcher/matching/MatchingState.h"
#include "matcher/store/Connections.h"
#include "matcher/store/ResultsTable.h"
#include "platform/ui/Status.h"

namespace tq::matching {
namespace {

// Null when no windows are registered, so callers test the result before use.
ResultsDisplay* display() {
  ResultsWindows* windows = CurrentResultsWindows();
  return windows ? windows->load() : nullptr;
}

void addResultsLine(const QString& text, int cap) {
  ResultsDisplay* d = display();
  AddProgressLine(d ? d->progressList() : nullptr, text, cap);
}

}  // namespace

CommentFileMissing::CommentFileMissing(const QString& t)
    : std::runtime_error(("The comment file of " + t + " is gone.").toStdString()), title(t) {}

void SetResultsWindows(ResultsWindows* windows) { State().resultsWindows = windows; }
ResultsWindows* CurrentResultsWindows() { return State().resultsWindows; }

QString ShowMatchResults(const QString& outcome) {
  ui::BusyPointer pointer;
  RunFlags& run = CurrentRun();
  if (run.MatchStopRequested) return {};
  store::ClearTable("tbl_Results");
  SortMatchObjects();
  if (GetMatchObjectCount() == 0)
    return outcome == kWebError ? kNoMatchObjectsReturned + "\r\n" + kWebDownloadFailed : kNoMatchObjectsReturned;

  ResultsDisplay* w = display();
  if (w) {
    w->rebindTree();
    // Set before the window is shown and events are processed: while it is true
    // GatherMatchObjectResults returns at once, so it cannot fill tables ahead of the first fill
    // below.
    run.FirstDisplayPending = true;
    w->showWindow();
    w->setRunRoles(run.MObjIsIns, run.QObjAsIns, run.QObjIsIns);
    w->maximise();
    w->setMIndex(0);
    QCoreApplication::processEvents();
    w->PrepareFirstDisplay();
  }
  ui::ShowStatus("Processing Match Info for the query object with the best match object. Please wait.");
  RouteMessagesToResults();
  FillResultsTables(0, false);
  if (ComputeMatchPercentages().isEmpty()) {
    WriteScoresTable();
    if (w) w->AfterFirstMatchSetup();
  }
  run.FirstDisplayPending = false;
  return {};
}

void GatherMatchObjectResults(int index, bool numbered) {
  if (CurrentRun().FirstDisplayPending) return;
  if (ResultsDisplay* d = display())
    if (ProgressLineList* list = d->progressList()) list->clear();
  addResultsLine("Gathering results info for " + MatchObjectAt(index).Title + ":", 0);
  FillResultsTables(index, numbered);
}

void FillResultsTables(int index, bool numbered) {
  MatchingBusyScope busy;
  ui::BusyPointer pointer;
  const RunFlags& run = CurrentRun();
  // A copy keeps the title and source valid even if the list changes while events are processed
  // during table preparation.
  const MatchObjectEntry entry = MatchObjectAt(index);
  // The comment files go when the results window is asked to close, even when the close is
  // then refused; an object whose file is gone cannot be prepared again.
  if (!QFile::exists(CommentFilePath(entry))) throw CommentFileMissing(entry.Title);
  LoadCommentFile(index);
  addResultsLine("Saving details of the match object ...", 100);
  // The order matters: the comment lines must be loaded before they are parsed, and the items
  // reset before parsing adds this object's.
  ResetResultItems();
  ParseCommentLines();
  addResultsLine("Refreshing connections with databases ...", 100);
  ResultsDisplay* d = display();
  const int n = d ? d->mIndex() : 0;
  // Numbered tables need both the request and a nonzero window index: index 3 selects Numbered(3),
  // while index 0 or no window falls back to the plain set.
  const bool useNumbered = numbered && n != 0;
  const store::MatchTableSet tables = useNumbered ? store::MatchTableSet::Numbered(n) : store::MatchTableSet::Plain();
  store::PrepareMatchResultTables(tables, run.QuerySource, entry.Source, ResultItems(), run.roles(),
                                  [] { QCoreApplication::processEvents(); });
  if (!useNumbered && d) d->requeryAfterFill();
}

}  // namespace tq::matching

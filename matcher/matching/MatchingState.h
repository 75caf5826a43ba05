#pragma once
// The matching engine's part of the program state: the logic server's flags, the run and its
// match-object list, the comment lines and items of the object being prepared, and the hosts
// the program gave the engine.
#include <QPointer>
#include <QStringList>
#include <QVector>

#include "matcher/matching/LogicServerBinding.h"
#include "matcher/matching/MatchObjectList.h"
#include "matcher/store/MatchItems.h"

namespace tq::matching {

class DiagMatchProgress;
class ResultsWindows;
class RunHost;

struct MatchingState {
  LogicServerState logic;
  ProgressLists progressTargets;
  QPointer<DiagMatchProgress> progressWindow;

  RunFlags run;
  // Always at least one record: an empty list is one empty record.
  QVector<MatchObjectEntry> matchObjects{MatchObjectEntry{}};
  int matchObjectCount = 0;
  CommentLineList commentLines;
  QStringList ancestorLines;
  store::MatchItems items;

  RunHost* runHost = nullptr;
  ResultsWindows* resultsWindows = nullptr;
  int busyDepth = 0;
};

MatchingState& State();

}  // namespace tq::matching

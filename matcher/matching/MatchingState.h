#pragma once
// The matching engine's part of the program state: the logic server's flags, the run and its
// match-object list, the comment lines and items of the object being prepared, and the hosts
// the program gave the engine, and what a run keeps between its descriptions.
#include <QHash>
#include <QStringList>
#include <QVector>
#include <memory>
#include <optional>

#include "matcher/matching/Advice.h"
#include "matcher/matching/LogicServerBinding.h"
#include "matcher/matching/MatchObjectList.h"
#include "matcher/store/MatchItems.h"

namespace tq::db {
class Connection;
}

namespace tq::matching {

class AlreadyMatchedItemsDialog;
class ResultsWindows;
class RunHost;

struct MatchingState {
  LogicServerState logic;
  ProgressLists progressTargets;

  RunFlags run;
  // Always at least one record: an empty list is one empty record.
  QVector<MatchObjectEntry> matchObjects{MatchObjectEntry{}};
  int matchObjectCount = 0;
  CommentLineList commentLines;
  QStringList ancestorLines;
  store::MatchItems items;
  AdviceLists advice;

  RunHost* runHost = nullptr;
  ResultsWindows* resultsWindows = nullptr;
  AlreadyMatchedItemsDialog* alreadyMatchedDialog = nullptr;
  int busyDepth = 0;

  // What the ontology says of an attribute, by attribute as stored: its value domain (none when
  // it is not listed) and whether it stands for a compound part; cleared when a run starts.
  struct AttributeReading {
    std::optional<QString> ValueDomain;
    bool Part = false;
  };
  QHash<QString, AttributeReading> attributeReadings;
};

MatchingState& State();

}  // namespace tq::matching

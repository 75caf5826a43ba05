#pragma once
// One match object of a run, as the match goal fills it.
#include <QString>

namespace tq::matching {

struct MatchObjectEntry {
  int TabKey = 0;        // the pane the object was ticked in
  qint32 NodeID = 0;     // -1: no result (failed goal or download)
  QString Title;
  double RawScore = 0;   // lower is better
  double OverallScore = 0;
  double Penalties = 0;  // whole numbers
  double Rewards = 0;
};

}  // namespace tq::matching

#pragma once
// The run flags and run state of a matching run: set when a run starts, read by the matching
// engine, the results windows and the store. They live from start-up to shutdown.
#include <QString>

namespace tq::matching {

inline bool QObjIsIns = false;              // the query is an instance
inline bool MObjIsIns = false;              // the match objects are instances
inline bool QObjAsIns = false;              // the query takes the instance role (an instance against models)
inline bool SilenceImpliesAbsence = false;  // "Silence Implies Absence" was ticked when the run started
inline bool MatchStopRequested = false;     // raised by Stop and by the logic-server error handlers

inline int QueryTabKey = 0;
inline bool FirstDisplayPending = false;
inline double PerfectScore = 0;
inline double WorstScore = 0;

}  // namespace tq::matching

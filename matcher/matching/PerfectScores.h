#pragma once
// The perfect and worst scores of a query, asked of the rule program node by node.
#include <QString>

namespace tq::db {
class Connection;
}

namespace tq::matching {

int GetPerfectScore(const QString& table, const QString& databasePath);
int SumPerfectScoreParts(qint64 parentNodeId, const QString& table, db::Connection& connection,
                         const QString& silence1, const QString& silence2);
int GetWorstScore(const QString& table, const QString& databasePath);

// "never" when "Silence Implies Absence" is ticked at the time of the call (the run's host
// answers; without one, the run flag SilenceImpliesAbsence), else "possible".
QString CurrentSilenceWord();

}  // namespace tq::matching

#pragma once
// The perfect and worst scores of a query, asked of the rule program node by node.
#include <QString>
#include <functional>

namespace tq::db {
class Connection;
}

namespace tq::matching {

int GetPerfectScore(const QString& table, const QString& databasePath);
int SumPerfectScoreParts(qint64 parentNodeId, const QString& table, db::Connection& connection,
                         const QString& silence1, const QString& silence2);
int GetWorstScore(const QString& table, const QString& databasePath);

// Whether "Silence Implies Absence" is ticked at the time of the call; the main window sets the
// source. Without one, the run flag SilenceImpliesAbsence answers.
void SetSilenceCheckSource(std::function<bool()> source);
QString CurrentSilenceWord();  // "never" when ticked, else "possible"

}  // namespace tq::matching

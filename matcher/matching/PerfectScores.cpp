/*
 * Walks a query's node table from its trunk row and adds up what the rule program gives for the
 * rows that count. The perfect score goes down the tree: a row's own part is added first, then the
 * sum of its children, recalculated by the row's frequency. The worst score takes only the rows
 * directly under the trunk. Both turn stored frequencies into model words, leave out rows that
 * stand for any or other values, and ask the rule program through a cache made for one score. The
 * query's facts must stay unchanged while a score is being summed.
 */
#include "matcher/matching/PerfectScores.h"

#include <QHash>
#include <QRegularExpression>
#include <cmath>
#include <limits>

#include "kb/Frequency.h"
#include "kb/ConnectionString.h"
#include "matcher/matching/DescriptionFacts.h"
#include "matcher/matching/LogicServerBinding.h"
#include "matcher/matching/MatchGoals.h"
#include "matcher/matching/MatchObjectList.h"
#include "matcher/matching/MatchingRun.h"
#include "matcher/store/Connections.h"
#include "platform/db/Database.h"

namespace tq::matching {

namespace {

// Queries written in the web form's words say "must have" and "must exclude".
QString mapFrequency(const QString& f) {
  // Both callers pass lower-case text, so a stored "Must Have" still becomes "always".
  if (f == "must have") return QStringLiteral("always");
  if (f == "must exclude") return QStringLiteral("never");
  return kb::InstanceToModelFrequency(f);
}

// Expects lower-case text and matches it exactly: a blank at either end makes it an ordinary
// value.
bool anyOrOthers(const QString& v) {
  return v == "!any value" || v == "<any value>" || v == "!others" || v == "<other values>";
}

// Clamps before the cast, because casting a double outside the int range is undefined in C++.
int toInt32(double v) {
  const double r = RoundHalfEven(v);
  if (r > std::numeric_limits<qint32>::max()) return std::numeric_limits<qint32>::max();
  if (r < std::numeric_limits<qint32>::min()) return std::numeric_limits<qint32>::min();
  return static_cast<int>(r);
}

// Falls back to node 1 when no row has parent 0.
qint64 findTrunk(db::Connection& c, const QString& table) {
  const db::Recordset rs = c.query(" SELECT NodeID   FROM [" + table + "]  WHERE ParentNodeID = 0 ");
  return rs.isEmpty() ? 1 : rs.value(0, 0).toLongLong();
}

// A whole number read from a text, if it is one.
bool wholeNumber(const QString& text, qint64* out) {
  bool ok = false;
  const double d = text.trimmed().toDouble(&ok);
  // Up to 9.0e15 a double holds whole numbers exactly (the limit is 2^53, about 9.007e15). "12"
  // and "12.0" pass; "12.5", an empty text and larger numbers fail and leave *out untouched.
  if (!ok || std::floor(d) != d || std::fabs(d) > 9.0e15) return false;
  *out = static_cast<qint64>(d);
  return true;
}

// The rule program's part of a node depends only on the goal's arguments while the query's
// facts stay as they are, and many nodes share them (a value list, one frequency); each goal
// takes about a millisecond, so one score asks each set of arguments once.
class ScorePartCache {
 public:
  using Part = double (*)(const QString&, const QString&, const QString&, const QString&, const QString&);
  explicit ScorePartCache(Part part) : part_(part) {}
  double operator()(const QString& f, const QString& a, const QString& t, const QString& s1, const QString& s2) {
    // The zero characters keep the arguments apart: without them "ab" + "c" and "a" + "bc" would
    // share one key and one score.
    const QString key = f + QChar(0) + a + QChar(0) + t + QChar(0) + s1 + QChar(0) + s2;
    const auto it = known_.constFind(key);
    if (it != known_.constEnd()) return it.value();
    const double p = part_(f, a, t, s1, s2);
    known_.insert(key, p);
    return p;
  }

 private:
  Part part_;
  QHash<QString, double> known_;
};

// Declared ahead because the public function below makes the cache, and the recursion must hand
// that same cache on.
int sumPerfectScoreParts(qint64 parent, const QString& table, db::Connection& c, const QString& s1,
                         const QString& s2, ScorePartCache& part);

}  // namespace

QString CurrentSilenceWord() {
  const RunHost* host = CurrentRunHost();
  const bool ticked = host ? host->silenceTicked() : CurrentRun().SilenceImpliesAbsence;
  return ticked ? QStringLiteral("never") : QStringLiteral("possible");
}

int GetPerfectScore(const QString& table, const QString& databasePath) {
  const QString s = CurrentSilenceWord();
  // Reset even when the table is refused; the score itself goes back only as the return value.
  CurrentRun().PerfectScore = 0;
  // A table name cannot be bound as a parameter and is spliced into the SQL text, so this check
  // must come before the first query.
  if (!IsNodeTableName(table)) return 0;
  db::Connection c(kb::GetConnectionString(databasePath));
  const qint64 trunk = findTrunk(c, table);
  // The sign is turned here: parts adding up to -40 give a perfect score of 40.
  const int result = -SumPerfectScoreParts(trunk, table, c, s, s);
  c.close();
  return result;
}

int SumPerfectScoreParts(qint64 parent, const QString& table, db::Connection& c, const QString& s1, const QString& s2) {
  ScorePartCache part(GetPerfectScorePart);
  return sumPerfectScoreParts(parent, table, c, s1, s2, part);
}

namespace {

int sumPerfectScoreParts(qint64 parent, const QString& table, db::Connection& c, const QString& s1,
                         const QString& s2, ScorePartCache& part) {
  double sum = 0;
  const db::Recordset rs = c.query(" SELECT Attribute, NodeID, Frequency, NodeValue, NodeType    FROM [" + table +
                                       "]  WHERE ParentNodeID = ?",
                                   {parent});
  for (int r = 0; r < rs.rowCount(); ++r) {
    const QString attributeStored = rs.text(r, "Attribute");
    const QVariant valueStored = rs.value(r, "NodeValue");
    const qint64 nodeId = rs.value(r, "NodeID").toLongLong();
    QString frequency = rs.text(r, "Frequency").toLower();
    const QString value = valueStored.toString().toLower();
    const QString attribute = attributeStored.toLower();
    const QString type = rs.text(r, "NodeType").toLower();

    // Written before the tests below, so rows that are then left out show up in the progress list
    // too.
    AddProgressLine(ProgressTargets().MatchInfo, "Parsing Attribute: " + attribute, 2000);

    bool skipped = false;
    if (type == "referring") {
      qint64 target = 0;
      // A referring row without a target takes no part.
      if (!wholeNumber(value, &target)) {
        skipped = true;
      } else {
        // A referring row is left out when the node it points to has a special attribute; a target
        // that is not in the table does not exclude it.
        const db::Recordset t = c.query(" SELECT Attribute    FROM [" + table + "]  WHERE NodeID = ?", {target});
        if (!t.isEmpty() && IsSpecialAttribute(t.text(0, "Attribute").toLower())) skipped = true;
      }
    } else if (value.startsWith('(') && value.endsWith(')')) {
      skipped = true;
    } else {
      // Looks for a twin: another row under the same parent with the same attribute and value,
      // compared as stored and not in lower case. A row with a twin is left out unless the
      // attribute is special.
      const db::Recordset d =
          c.query(" SELECT Attribute    FROM [" + table +
                      "]  WHERE Attribute = ?    AND NodeValue = ?    AND ParentNodeID = ?    AND NodeID <> ?",
                  {attributeStored, valueStored, parent, nodeId});
      if (!d.isEmpty() && !IsSpecialAttribute(d.text(0, "Attribute").toLower())) skipped = true;
    }
    // Leaving a row out drops its whole subtree, since the recursion further down is not reached.
    if (skipped) continue;

    frequency = mapFrequency(frequency);
    if (anyOrOthers(value)) continue;
    // An inherited row repeats a value its part states; the rule program counts it there.
    const double p = part(frequency, attribute, type == "inherited" ? type : "single", s1, s2);
    // -1 is a marker and not a score: the row adds nothing and its children are not visited.
    if (p == -1) continue;
    sum += p;
    // The children's sum comes back already rounded to a whole number, so rounding happens once
    // per level.
    const int children = sumPerfectScoreParts(nodeId, table, c, s1, s2, part);
    sum += QueryRecalculatedScore(frequency, children, s1, s2);
  }
  return toInt32(sum);
}

}  // namespace

// Unlike the perfect score it does not descend, makes no test for twins, brackets or referring
// rows, and returns the sum without turning its sign.
int GetWorstScore(const QString& table, const QString& databasePath) {
  CurrentRun().WorstScore = 0;
  const QString s = CurrentSilenceWord();
  if (!IsNodeTableName(table)) return 0;
  db::Connection c(kb::GetConnectionString(databasePath));
  const qint64 trunk = findTrunk(c, table);
  double sum = 0;
  ScorePartCache part(GetWorstScorePart);
  const db::Recordset rs = c.query(" SELECT Attribute, NodeID, Frequency, NodeValue    FROM [" + table +
                                       "]  WHERE ParentNodeID = ?",
                                   {trunk});
  for (int r = 0; r < rs.rowCount(); ++r) {
    const QString frequency = mapFrequency(rs.text(r, "Frequency").toLower());
    const QString value = rs.text(r, "NodeValue").toLower();
    const QString attribute = rs.text(r, "Attribute").toLower();
    if (anyOrOthers(value)) continue;
    sum += part(frequency, attribute, "single", s, s);
  }
  c.close();
  return toInt32(sum);
}

}  // namespace tq::matching

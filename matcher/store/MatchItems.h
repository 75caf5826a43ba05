#pragma once
// What the comment-file parser hands to the working tables: the items of one match object,
// the roles of the run, and where an object's node rows are read from.
#include <QString>
#include <QVector>

namespace tq::store {

// One pairing (or one side alone) named by a comment term. Ids are NodeIDs of the instance-role
// and model-role descriptions; -1 means the item has no node on that side.
struct ResultItem {
  qint32 InsNodeID = -1;
  QString InsValue;
  QString InsFreq;
  qint32 MdlNodeID = -1;
  QString MdlValue;
  QString MdlFreq;
  QString MatchType;
  bool operator==(const ResultItem&) const = default;
};

// A pair that could have matched but one of its nodes is matched elsewhere.
struct AlreadyMatchedItem {
  qint32 InsNodeID = -1;
  qint32 MdlNodeID = -1;
  QString MatchType;  // with its "alreadyMatchedIns_" / "alreadyMatchedMdl_" prefix
  bool IsModelSide = false;
  bool operator==(const AlreadyMatchedItem&) const = default;
};

struct MatchItems {
  QVector<ResultItem> Matched;
  QVector<ResultItem> Mismatched;
  QVector<AlreadyMatchedItem> AlreadyMatched;
};

// The roles of a run: is the query an instance, are the match objects instances, does the query
// take the instance role (an instance matched against models).
struct RunRoles {
  bool QObjIsIns = false;
  bool MObjIsIns = false;
  bool QObjAsIns = false;
};

// Where an object's node rows are read: a knowledge-base file and the object's node table.
// Fixed when a run starts, so a pane pointed at another file later does not change it.
struct ObjectSource {
  QString DBPath;
  QString Table;
  bool isEmpty() const { return DBPath.isEmpty() || Table.isEmpty(); }
};

// Prefixes the parser puts before the rule program's type of an already-matched pair.
inline const QString kAlreadyMatchedInsPrefix = QStringLiteral("alreadyMatchedIns_");
inline const QString kAlreadyMatchedMdlPrefix = QStringLiteral("alreadyMatchedMdl_");
// The mark of a row whose node belongs to an already-matched pair and to no pairing.
inline const QString kAlreadyMatched = QStringLiteral("alreadyMatched");
// Rewritten forms of the attribute-related types, carrying the partner's attribute.
inline const QString kPartialMOAPrefix = QStringLiteral("partialMOA: ");
inline const QString kMOAPrefix = QStringLiteral("MOA: ");

// The type written on a row whose partner has the given attribute: a type containing
// "partialMOAAKOAtt" becomes "partialMOA: " + attribute, any other containing "AKOAtt" becomes
// "MOA: " + attribute, every other type stays. Case-sensitive.
QString RewriteAKOAttType(const QString& matchType, const QString& partnerAttribute);

}  // namespace tq::store

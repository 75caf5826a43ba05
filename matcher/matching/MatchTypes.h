#pragma once
// The vocabulary of match types: how one node of the query relates to one node of a match object.
// Tests of a type in code are exact and case-sensitive.
#include <QString>
#include <QStringList>

#include "matcher/store/MatchItems.h"

namespace tq::matching {

namespace MatchType {
// Made by the rule program.
inline const QString exact = QStringLiteral("exact");
inline const QString exactEQ = QStringLiteral("exactEQ");
inline const QString exactAKO = QStringLiteral("exactAKO");
inline const QString AKOAttexact = QStringLiteral("AKOAttexact");
inline const QString AKOAttexactEQ = QStringLiteral("AKOAttexactEQ");
inline const QString AKOAttexactAKO = QStringLiteral("AKOAttexactAKO");
inline const QString referringexact = QStringLiteral("referringexact");
inline const QString referringexactAKO = QStringLiteral("referringexactAKO");
inline const QString exactNumeric = QStringLiteral("exactNumeric");
inline const QString partial = QStringLiteral("partial");
inline const QString maybeAKO = QStringLiteral("maybeAKO");
inline const QString referringmaybeAKO = QStringLiteral("referringmaybeAKO");
inline const QString freq = QStringLiteral("freq");
inline const QString freqAKO = QStringLiteral("freqAKO");
inline const QString AKOAttfreq = QStringLiteral("AKOAttfreq");
inline const QString misMatchNumeric = QStringLiteral("misMatchNumeric");
inline const QString mustHave = QStringLiteral("mustHave");
inline const QString mustHaveAKO = QStringLiteral("mustHaveAKO");
inline const QString maybeAKOMustHave = QStringLiteral("maybeAKOMustHave");
inline const QString mustExclude = QStringLiteral("mustExclude");
inline const QString mustExcludeAKO = QStringLiteral("mustExcludeAKO");
inline const QString maybeAKOMustExclude = QStringLiteral("maybeAKOMustExclude");
inline const QString notScored = QStringLiteral("notScored");
inline const QString uncertainNumeric = QStringLiteral("uncertainNumeric");
// A value that is a sibling of the expected one in its hierarchy (marcasite for pyrite).
inline const QString related = QStringLiteral("related");
// Made by the comment-file parser.
inline const QString exactComp = QStringLiteral("exactComp");
inline const QString mismatchComp = QStringLiteral("mismatchComp");
inline const QString mismatchExtra = QStringLiteral("mismatchExtra");
inline const QString unmatched = QStringLiteral("unmatched");
// Made by the store from the rewritten attribute-related types, and its mark of rows of
// already-matched pairs.
inline const QString maAKOca = QStringLiteral("maAKOca");
inline const QString caAKOma = QStringLiteral("caAKOma");
inline const QString& alreadyMatched = store::kAlreadyMatched;
inline const QString& alreadyMatchedInsPrefix = store::kAlreadyMatchedInsPrefix;
inline const QString& alreadyMatchedMdlPrefix = store::kAlreadyMatchedMdlPrefix;
inline const QString& partialMOAPrefix = store::kPartialMOAPrefix;
inline const QString& MOAPrefix = store::kMOAPrefix;
}  // namespace MatchType

// The groups by meaning. None: the empty type and any value the system does not know.
enum class MatchTypeGroup { None, Match, Partial, Mismatch, Unmatched, Others };

MatchTypeGroup GroupOfMatchType(const QString& matchType);
// True for a value of the vocabulary (prefixed and rewritten forms included).
bool IsKnownMatchType(const QString& matchType);
// The plain values of a group, in the order of the vocabulary (prefixed forms not listed).
QStringList MatchTypesOfGroup(MatchTypeGroup group);

}  // namespace tq::matching

/*
 * Sorts match types into groups by a single table of value and group, which is searched both ways:
 * from a type to its group, and from a group to its types. A type absent from the table can still
 * be placed by its prefix.
 */
#include "matcher/matching/MatchTypes.h"

#include <utility>
#include <vector>

namespace tq::matching {

namespace {

const std::vector<std::pair<QString, MatchTypeGroup>>& vocabulary() {
  using G = MatchTypeGroup;
  namespace T = MatchType;
  // Built on the first call and then shared. Row order matters, since MatchTypesOfGroup returns
  // values in it. No row may carry None, or IsKnownMatchType would deny that value.
  static const std::vector<std::pair<QString, MatchTypeGroup>> v = {
      {T::exact, G::Match},
      {T::exactEQ, G::Match},
      {T::exactAKO, G::Match},
      {T::AKOAttexact, G::Match},
      {T::AKOAttexactEQ, G::Match},
      {T::AKOAttexactAKO, G::Match},
      {T::referringexact, G::Match},
      {T::referringexactAKO, G::Match},
      {T::exactNumeric, G::Match},
      {T::exactComp, G::Match},
      {T::maAKOca, G::Match},
      {T::caAKOma, G::Match},
      {T::partial, G::Partial},
      {T::maybeAKO, G::Partial},
      {T::referringmaybeAKO, G::Partial},
      {T::related, G::Partial},
      {T::freq, G::Mismatch},
      {T::freqAKO, G::Mismatch},
      {T::AKOAttfreq, G::Mismatch},
      {T::misMatchNumeric, G::Mismatch},
      {T::mismatchExtra, G::Mismatch},
      {T::mismatchComp, G::Mismatch},
      {T::mustHave, G::Mismatch},
      {T::mustHaveAKO, G::Mismatch},
      {T::maybeAKOMustHave, G::Mismatch},
      {T::mustExclude, G::Mismatch},
      {T::mustExcludeAKO, G::Mismatch},
      {T::maybeAKOMustExclude, G::Mismatch},
      {T::unmatched, G::Unmatched},
      {T::notScored, G::Others},
      {T::uncertainNumeric, G::Others},
      {T::alreadyMatched, G::Others},
  };
  return v;
}

}  // namespace

MatchTypeGroup GroupOfMatchType(const QString& matchType) {
  // The comparison is case-sensitive, so "Exact" does not find the row of "exact". Whole values go
  // first: a listed one keeps its row's group whatever it starts with.
  for (const auto& [value, group] : vocabulary())
    if (value == matchType) return group;
  for (const QString* prefix : {&MatchType::alreadyMatchedInsPrefix, &MatchType::alreadyMatchedMdlPrefix,
                                &MatchType::partialMOAPrefix, &MatchType::MOAPrefix})
    if (matchType.startsWith(*prefix, Qt::CaseSensitive)) return MatchTypeGroup::Others;
  return MatchTypeGroup::None;
}

bool IsKnownMatchType(const QString& matchType) { return GroupOfMatchType(matchType) != MatchTypeGroup::None; }

// Partial gives partial, maybeAKO, referringmaybeAKO, related; None gives an empty list.
QStringList MatchTypesOfGroup(MatchTypeGroup group) {
  QStringList out;
  for (const auto& [value, g] : vocabulary())
    if (g == group) out << value;
  return out;
}

}  // namespace tq::matching

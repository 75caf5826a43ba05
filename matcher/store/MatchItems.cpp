/*
 * Turns attribute-related match types into display text naming the partner's attribute.
 */
#include "matcher/store/MatchItems.h"

namespace tq::store {

QString RewriteAKOAttType(const QString& matchType, const QString& partnerAttribute) {
  // Must come first: this text also contains "AKOAtt" and would otherwise become "MOA: ".
  if (matchType.contains(QLatin1String("partialMOAAKOAtt"))) return kPartialMOAPrefix + partnerAttribute;
  if (matchType.contains(QLatin1String("AKOAtt"))) return kMOAPrefix + partnerAttribute;
  return matchType;
}

}  // namespace tq::store

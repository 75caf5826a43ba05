/*
 * Turns one row of a match result into English that says why two values match, may match or clash.
 * ExplainMatchItem and ExplainAlreadyMatchedItem choose a sentence by the type string and fill in
 * titles, attributes and values; where the two nodes' attributes may differ, some branches read
 * them from the node tables through the caller's connection. Chains of kinds come from the rule
 * program by way of DescribeAncestorChain, which makes sure the engine is up before asking. Which
 * side plays the model is taken from the current run in the first function and from the argument
 * order in the second.
 */
#include "matcher/matching/MatchExplanations.h"

#include <QStringList>

#include "kb/Frequency.h"
#include "common/TextHelpers.h"
#include "matcher/matching/LogicServerBinding.h"
#include "matcher/matching/MatchGoals.h"
#include "matcher/matching/MatchObjectList.h"
#include "matcher/matching/MatchTypes.h"
#include "matcher/matching/MatchingState.h"
#include "matcher/store/WorkingTables.h"

namespace tq::matching {
namespace {

const QString CRLF = QStringLiteral("\r\n");

// The 13 lines are addressed by number in noteLines, so inserting or removing one shifts the
// ranges that reducedRewardsNote and fullRewardsNote pick out.
const QStringList& maybeAKONote() {
  static const QStringList lines{
      "These arise when the modelled attribute value is a kind of the compared attribute value.",
      "",
      "One of the following situations applies:",
      "(1) For Model -> Deposit(s) comparison, the model provides the modelled attribute;",
      "(2) For Model -> Model(s) comparison, the In Focus model provides the modelled attribute;",
      "(3) For Deposit -> Model(s) comparison, the MODEL provides the modelled attribute;",
      "(4) For Deposit -> Deposit(s) comparison, the In Focus Deposit provides the modelled attribute.",
      "Modelled attributes score REDUCED rewards when matched with compared attributes which are SUPER-types.",
      "[Modelled (\"don't care which sub-type\") attributes score full rewards when matched with ",
      "compared attributes (\"don't know which sub-type\") which are sub-types.]",
      "",
      "See the accompanying Tessor documentation for ",
      "clarification of these subtle issues of logical matching."};
  return lines;
}

// Lines first..last (1-based) of the maybe-AKO note.
QStringList noteLines(int first, int last) { return maybeAKONote().mid(first - 1, last - first + 1); }

QString reducedRewardsNote() {
  QStringList l{"       -- modelled attribute is A-Kind-Of the compared attribute --",
                "      REDUCED REWARDS ARE SCORED FOR THIS ATTRIBUTE MATCH    ", ""};
  l += noteLines(3, 13);
  return l.join(CRLF);
}

QString fullRewardsNote() {
  QStringList l{"       -- compared attribute is A-Kind-Of the modelled attribute --",
                "      FULL REWARDS ARE SCORED FOR THIS ATTRIBUTE MATCH    ",
                "     [Example: ElementEnhancedToOre is A-Kind-Of ElementEnhanced.]", ""};
  // Takes only the five lines listing the situations (3 to 7). The closing lines are written out
  // below instead, because here the full-rewards case has to come first and the reduced one
  // follows in brackets.
  l += noteLines(3, 7);
  l += QStringList{"Modelled (\"don't care which sub-type\") attributes score full rewards when matched with compared ",
                   "attributes (\"don't know which sub-type\") which are sub-types.",
                   "[Modelled attributes score REDUCED rewards when matched with compared attributes which are "
                   "SUPER-types.]",
                   "", "See the accompanying Tessor documentation for ",
                   "clarification of these subtle issues of logical matching."};
  return l.join(CRLF);
}

// Questions to the rule program start its engine when no run or results window has.
void ensureLogicServer() {
  // Prepares the engine when it is down, or when it is up but none of the three flags is set. With
  // the engine running, a single set flag is enough to leave it alone.
  const LogicServerState& s = LogicState();
  // An engine error closes the engine: it starts again rather than leave the sentence unfinished.
  if (!s.LogicServerRunning || (!s.MatchMessagesOn && !s.ResultsMessagesOn && !s.LogicServerStartedOnce))
    PrepareLogicServer();
}

// Without a connection the attribute is empty and the caller's sentence is still built, with a gap
// where the name would stand.
QString attributeOf(db::Connection* c, const QString& table, qint64 nid) {
  if (!c) return {};
  return store::LookupNodeField(table, *c, "Attribute", nid);
}

}  // namespace

void SetAlreadyMatchedItemsDialog(AlreadyMatchedItemsDialog* dialog) { State().alreadyMatchedDialog = dialog; }
AlreadyMatchedItemsDialog* CurrentAlreadyMatchedItemsDialog() { return State().alreadyMatchedDialog; }

// The trace is read from the general end to the specific one: element 0 is the broadest kind. For
// the elements ore, sulfide, pyrite the loop writes "pyrite is a kind of sulfide, " and the last
// return adds "and sulfide is a kind of ore. ". Fewer than two elements hold no relation, so the
// result is empty.
QString DescribeAncestorChain(const QString& x, const QString& y) {
  ensureLogicServer();
  // The query comes first because its answer is picked up from AncestorLines afterwards, not from
  // a return value.
  QueryAncestorTraceOf(x, y);
  const QStringList& e = AncestorLines();
  const int n = e.size();
  if (n < 2) return {};
  QString text;
  for (int k = n - 2; k >= 1; --k) text += e[k + 1] + " is a kind of " + e[k] + ", ";
  // With two elements the loop has not run, so the single link is given without the leading "and".
  if (n == 2) return e[1] + " is a kind of " + e[0] + ". ";
  return text + "and " + e[1] + " is a kind of " + e[0] + ". ";
}

QString ExplainMatchItem(const QString& type, const QString& M, const QString& Q, const QString& A,
                         const QString& Mv, const QString& mFreq, qint64 mNID, const QString& Qv,
                         const QString& qFreq, qint64 qNID, const QString& matchTable, const QString& queryTable,
                         db::Connection* control) {
  namespace T = MatchType;
  // The frequency tests below compare with "always" and "never" as this conversion returns them,
  // not with the raw column texts.
  const QString Mf = kb::InstanceToModelFrequency(mFreq);
  const QString Qf = kb::InstanceToModelFrequency(qFreq);
  // The model-role side (1) and the instance-role side (2).
  const bool matchIsModelRole = CurrentRun().QObjAsIns;
  // Titles, values and frequencies are swapped together, so 1 is the model role and 2 the instance
  // role in every branch. The role is read from the current run, so a row explained under a run
  // with the other setting would have its sides exchanged.
  const QString T1 = matchIsModelRole ? M : Q, T2 = matchIsModelRole ? Q : M;
  const QString V1 = matchIsModelRole ? Mv : Qv, V2 = matchIsModelRole ? Qv : Mv;
  const QString F1 = matchIsModelRole ? Mf : Qf, F2 = matchIsModelRole ? Qf : Mf;
  auto chain = [&](const QString& a, const QString& b) { return DescribeAncestorChain(TrimLower(a), TrimLower(b)); };
  // The instance side decides first: unless it is "always", the negative ending is used whatever
  // F1 is. Only then does a "never" on the model side turn the sentence into "does not have". F1
  // "always" with F2 "never" gives "always has ..., but the other ... doesn't have it."
  auto conflict = [&](const QString& negative, const QString& positive) {
    if (F2 != "always")
      return "This is a mismatch because " + T1 + " " + F1 + " has " + A + " " + V1 + ", but the other " + T2 + negative;
    if (F1 == "never")
      return "This is a mismatch because " + T1 + " " + " does not have " + A + " " + V1 + ", but " + T2 + positive;
    return "This is a mismatch because " + T1 + " " + F1 + " has " + A + " " + V1 + ", but " + T2 + positive;
  };

  if (type == T::exact || type == T::exactEQ)
    return "This is a match because " + M + " and " + Q + " both have " + A + " " + Mv + ".";
  if (type == T::AKOAttexact || type == T::AKOAttexactEQ)
    return "This is a match because " + M + " has " + attributeOf(control, matchTable, mNID) + " " + Mv + ", and " + Q +
           " has " + attributeOf(control, queryTable, qNID) + " " + Qv + ".";
  if (type == T::referringexact || type == T::referringexactAKO)
    return "This is a match because " + M + " and " + Q + " both refer to the same kind of entities.";
  // The broader value goes first: here the instance value is a kind of the model value. The
  // maybeAKO branch passes the two the other way round.
  if (type == T::exactAKO) return "This is a match because " + chain(V1, V2);
  if (type == T::AKOAttexactAKO)
    return "This is a match because " + M + " has " + attributeOf(control, matchTable, mNID) + " " + Mv + ", and " + Q +
           " has " + attributeOf(control, queryTable, qNID) + " " + Qv + ", " + chain(V1, V2);
  if (type == T::maybeAKO)
    return "This may be a match because " + chain(V2, V1) + CRLF + CRLF + maybeAKONote().join(CRLF);
  if (type == T::AKOAttfreq) {
    // Table and node id must switch sides together, since each id is looked up in its own side's
    // table.
    const QString At1 = matchIsModelRole ? attributeOf(control, matchTable, mNID) : attributeOf(control, queryTable, qNID);
    const QString At2 = matchIsModelRole ? attributeOf(control, queryTable, qNID) : attributeOf(control, matchTable, mNID);
    const QString head = "This is a mismatch because " + T1 + " " + F1 + " has " + At1 + " " + V1;
    if (F2 == "always") return head + ", but " + T2 + " has " + At2 + " " + V2 + ".";
    return head + ", but the other " + T2 + " doesn't have " + At2 + " " + V2 + ".";
  }
  if (type == T::freq) return conflict(" doesn't have it. ", " does have it. ");
  if (type == T::freqAKO) {
    // With V1 "rock", V2 "granite" and F2 "never", the ending reads "doesn't have granite, and
    // granite is a kind of rock. ".
    const QString c = chain(V1, V2);
    return conflict(" doesn't have " + TrimLower(V2) + ", and " + c, " does have " + TrimLower(V2) + ", and " + c);
  }
  if (type == T::partial) {
    const QString below = QStringLiteral("There are items below this level that are matched or mismatched.");
    // The pairing is named only when both values have text; otherwise the general sentence stands
    // alone.
    if (V1.trimmed().isEmpty() || V2.trimmed().isEmpty()) return below;
    return "The " + V1.trimmed() + " of " + T1 + " is paired with the " + V2.trimmed() + " of " + T2 + ". " + below;
  }
  if (type == T::related) {
    // QueryRelatedKind is called directly here, so the engine check that DescribeAncestorChain
    // makes for the other branches has to be made first.
    ensureLogicServer();
    const QString kind = QueryRelatedKind(A, V1, V2);
    return "This is a partial match because " + TrimLower(V2) + " is related to the expected " + TrimLower(V1) +
           (kind.isEmpty() ? QStringLiteral(".") : ": both are kinds of " + kind + ".");
  }
  if (type == T::maAKOca) return reducedRewardsNote();
  if (type == T::caAKOma) return fullRewardsNote();
  if (type == T::mustHave || type == T::mustHaveAKO || type == T::mustExclude || type == T::mustExcludeAKO ||
      type == T::maybeAKOMustHave || type == T::maybeAKOMustExclude)
    return QStringLiteral("Please refer to the document Orvane.doc on these special match types.");
  if (type == T::notScored)
    return QStringLiteral(
        "Equivalent attributes which are not used for similarity-scoring have been placed on the same line.");
  // An unrecognised type ends here with an empty text, which the caller can tell from an
  // explanation.
  return {};
}

QString ExplainAlreadyMatchedItem(const QString& matchType, const QString& TA, const QString& TB, const QString& AttA,
                                  const QString& ValA, const QString& /*frequencyA*/, qint64 NA, const QString& AttB,
                                  const QString& ValB, const QString& /*frequencyB*/, qint64 NB, const QString& TabA,
                                  const QString& TabB, db::Connection* control, bool nameSideB) {
  namespace T = MatchType;
  // Both prefixes have the same length, so one cut serves either: "alreadyMatchedMdl_" followed by
  // a type leaves just that type. A prefix of another length would make every comparison below
  // fail.
  const QString t = matchType.mid(18);
  const QString could = QStringLiteral("This could have been a match because ");
  auto chain = [](const QString& a, const QString& b) { return DescribeAncestorChain(TrimLower(a), TrimLower(b)); };
  QString text;
  if (t == T::exact) {
    text = could + TA + " and " + TB + " both have " + AttA + " " + ValA + ".";
  } else if (t == T::AKOAttexact) {
    text = could + CRLF + TA + " has " + attributeOf(control, TabA, NA) + " " + ValA + ", and" + CRLF + TB + " has " +
           attributeOf(control, TabB, NB) + " " + ValB + ".";
  } else if (t == T::referringexact || t == T::referringexactAKO) {
    text = could + TA + " and " + TB + " both refer to the same kind of entities.";
  } else if (t == T::exactAKO) {
    // Side B is the model role, so its value goes first as the broader one; maybeAKO below
    // reverses the order.
    text = could + chain(ValB, ValA);
  } else if (t == T::maybeAKO) {
    text = "This could have been a partial match because " + chain(ValA, ValB);
  } else if (t == T::exactNumeric) {
    text = QStringLiteral("This could have been a numerical match.");
  } else if (t == T::uncertainNumeric) {
    text = QStringLiteral("This could have been an uncertain numerical match.");
  } else if (t == T::AKOAttexactAKO) {
    // This branch uses the attributes passed in, while the AKOAttexact branch reads them from the
    // tables by node id.
    text = could + TA + " has " + AttA + " " + ValA + ", and " + TB + " has " + AttB + " " + ValB + ", " + chain(ValB, ValA);
  }
  // Returns before the closing line is added, so a type without a sentence stays empty rather than
  // yielding a lone "However".
  if (text.isEmpty()) return text;
  if (nameSideB) return text + CRLF + "However, " + TB + "'s " + AttB + " " + ValB + " has already been matched.";
  return text + CRLF + "However, " + TA + "'s " + AttA + " " + ValA + " has already been matched.";
}

}  // namespace tq::matching

// Texts of the matching run and of the explanation of a results row that need no window.
#include <gtest/gtest.h>

#include "matcher/matching/MatchExplanations.h"
#include "matcher/matching/MatchObjectList.h"
#include "matcher/matching/MatchingRun.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/Dialogs.h"
#include "matcher/results/AdditionExplanations.h"

using namespace tq;
using namespace tq::matching;

// The teens are the catch: 11, 12 and 13 end in 1, 2 and 3 yet take "th". 111 and 112 show that
// the last two digits decide this, so a plain comparison with 11 to 13 would not do, while 1002
// falls back to its last digit and gives "nd".
TEST(MatchingRunTexts, OrdinalSuffixes) {
  const struct {
    int n;
    const char* suffix;
  } cases[] = {{1, "st"},   {2, "nd"},   {3, "rd"},   {4, "th"},  {10, "th"}, {11, "th"}, {12, "th"},
               {13, "th"},  {20, "th"},  {21, "st"},  {22, "nd"}, {23, "rd"}, {100, "th"}, {101, "st"},
               {111, "th"}, {112, "th"}, {1002, "nd"}};
  for (const auto& c : cases) EXPECT_EQ(GetOrdinalSuffix(c.n), c.suffix) << c.n;
}

// Without a host the run must give up before it shows a box, and it must not leave the busy flag
// set, since later callers ask IsMatchingBusy.
TEST(MatchingRunTexts, RunWithoutHostDoesNothing) {
  SetRunHost(nullptr);
  ui::ScriptedDialogs dialogs;
  RunMatching(true);
  EXPECT_TRUE(dialogs.log().isEmpty());
  EXPECT_FALSE(IsMatchingBusy());
}

// The match object is "Mine" with the value "copper", the query is "Model" with "Copper". The
// different case of the two values shows in each sentence which side the text was taken from.
TEST(MatchItemExplanations, TextsByMatchType) {
  // The flag is shared run state and decides whose frequency is read as the model's. This test has
  // no fixture to reset it, so it is set here and put back at the end.
  CurrentRun().QObjAsIns = false;  // the query (Q) takes the model role
  auto explain = [](const QString& type, const QString& mFreq, const QString& qFreq) {
    return ExplainMatchItem(type, "Mine", "Model", "Commodity", "copper", mFreq, 5, "Copper", qFreq, 7, "tbl_MatchedObj",
                            "tbl_QueriedObj", nullptr);
  };
  // The lower-case value shows that a match is worded with the match object's side.
  EXPECT_EQ(explain("exact", "present", "always"), "This is a match because Mine and Model both have Commodity copper.");
  EXPECT_EQ(explain("exactEQ", "", ""), "This is a match because Mine and Model both have Commodity copper.");
  EXPECT_EQ(explain("referringexactAKO", "", ""),
            "This is a match because Mine and Model both refer to the same kind of entities.");
  // Model role "never", instance role "present" (always): the sentence with two blanks.
  EXPECT_EQ(explain("freq", "present", "never"),
            "This is a mismatch because Model  does not have Commodity Copper, but Mine does have it. ");
  // Instance role not always: "the other", whatever the model's frequency.
  EXPECT_EQ(explain("freq", "sometimes", "never"),
            "This is a mismatch because Model never has Commodity Copper, but the other Mine doesn't have it. ");
  // On the instance side "present" and "always" count as having the item; "absent", like
  // "sometimes" above, gives "the other ... doesn't have it".
  EXPECT_EQ(explain("freq", "absent", "usually"),
            "This is a mismatch because Model usually has Commodity Copper, but the other Mine doesn't have it. ");
  EXPECT_EQ(explain("freq", "always", "usually"),
            "This is a mismatch because Model usually has Commodity Copper, but Mine does have it. ");
  // Two parts paired: each named by its value, the model role's first.
  EXPECT_EQ(explain("partial", "", ""),
            "The Copper of Model is paired with the copper of Mine. There are items below this level that are "
            "matched or mismatched.");
  // The sentence that names both parts needs a value on each side. Here the match object's value
  // is empty, so only the general sentence is left.
  EXPECT_EQ(ExplainMatchItem("partial", "Mine", "Model", "OreBody", "", "", 5, "lens", "", 7, "tbl_MatchedObj",
                             "tbl_QueriedObj", nullptr),
            "There are items below this level that are matched or mismatched.");
  for (const char* t : {"mustHave", "mustHaveAKO", "mustExclude", "mustExcludeAKO", "maybeAKOMustHave", "maybeAKOMustExclude"})
    EXPECT_EQ(explain(t, "", ""), "Please refer to the document Orvane.doc on these special match types.") << t;
  EXPECT_EQ(explain("notScored", "", ""),
            "Equivalent attributes which are not used for similarity-scoring have been placed on the same line.");
  // Types without a text of their own give an empty string, and so does the empty type. "Exact" is
  // among them because the type is compared with regard to case.
  for (const char* t : {"", "unmatched", "exactComp", "mismatchComp", "mismatchExtra", "exactNumeric", "misMatchNumeric",
                        "uncertainNumeric", "referringmaybeAKO", "Exact"})
    EXPECT_EQ(explain(t, "", ""), "") << t;
  const QString reduced = explain("maAKOca", "", "");
  EXPECT_TRUE(reduced.startsWith("       -- modelled attribute is A-Kind-Of the compared attribute --\r\n"
                                 "      REDUCED REWARDS ARE SCORED FOR THIS ATTRIBUTE MATCH    \r\n\r\n"
                                 "One of the following situations applies:\r\n"));
  EXPECT_TRUE(reduced.endsWith("which are sub-types.]\r\n\r\nSee the accompanying Tessor documentation for \r\n"
                               "clarification of these subtle issues of logical matching."));
  // The counterpart of maAKOca: here the compared attribute is the more special one. Only pieces
  // of the long text are checked, including the line breaks between the example and the list of
  // situations.
  const QString full = explain("caAKOma", "", "");
  EXPECT_TRUE(full.contains("     [Example: ElementEnhancedToOre is A-Kind-Of ElementEnhanced.]\r\n\r\nOne of"));
  EXPECT_TRUE(full.contains("the In Focus Deposit provides the modelled attribute.\r\nModelled (\"don't care"));
  // With the match object in the model role the sides exchange.
  CurrentRun().QObjAsIns = true;
  // Now "never" on the match object is the model's frequency and "present" on the query the
  // instance's, so Mine is named first and its "copper" is quoted.
  EXPECT_EQ(explain("freq", "never", "present"),
            "This is a mismatch because Mine  does not have Commodity copper, but Model does have it. ");
  CurrentRun().QObjAsIns = false;
}

// Both a tree without rows and no tree at all must end quietly, before a box is shown.
TEST(MatchItemExplanations, NothingWithoutAFocusedRow) {
  ui::ScriptedDialogs dialogs;
  treegrid::TreeGrid tree;
  results::ShowMatchItemExplanation("a", "q", "m", "Q", "M", &tree, nullptr);
  results::ShowMatchItemExplanation("a", "q", "m", "Q", "M", nullptr, nullptr);
  EXPECT_TRUE(dialogs.log().isEmpty());
}

/*
 * Feeds result lines such as "matched_pair(12, usually, 7, always, exact)" to the comment parser
 * and compares the records it leaves in the matched, mismatched and already-matched lists. Those
 * lists are shared state reached through ResultItems(), so they are emptied before the input whose
 * result is checked. Further tests cover lines that must be refused as a whole, the escapes
 * allowed in text fields, and the order in which a set of lines is handled. The last two tests
 * cover the type names themselves: the group each one belongs to and how attribute types are
 * rewritten.
 */
#include <gtest/gtest.h>

#include "matcher/matching/CommentParser.h"
#include "matcher/matching/MatchObjectList.h"
#include "matcher/matching/MatchTypes.h"
#include "test_support.h"

using namespace tq;
using namespace tq::matching;
using store::AlreadyMatchedItem;
using store::ResultItem;

namespace {

// The result lists outlive a call, so they are emptied first and a case sees just the records of
// its own lines.
void parse(const QStringList& lines) {
  ResetResultItems();
  ParseCommentLines(lines);
}

}  // namespace

// An expected ResultItem holds the instance side (id, text, frequency), then the model side in the
// same order, then the type. A side that the line does not name gets id -1 and empty texts. In the
// component terms ";;;" separates the parts of a name and comes out as a comma, so "host rock;;;
// altered" becomes "host rock, altered". An already-matched item ends in a flag that is false for
// extraIns and true for extraMdl.
TEST(CommentParser, EveryTermKind) {
  const struct {
    const char* line;
    QVector<ResultItem> matched;
    QVector<ResultItem> mismatched;
    QVector<AlreadyMatchedItem> already;
  } cases[] = {
      {"matched_pair(12, usually, 7, always, exact)", {{12, "", "usually", 7, "", "always", "exact"}}, {}, {}},
      // A related pair: a sibling of the expected value.
      {"matched_pair(22, always, 5, always, related)", {{22, "", "always", 5, "", "always", "related"}}, {}, {}},
      {"mismatched_pair(4, present, 9, never, freqAKO)", {}, {{4, "", "present", 9, "", "never", "freqAKO"}}, {}},
      {"matched_comp_model(7, host rock;;; altered, usually)",
       {{-1, "", "", 7, "host rock, altered", "usually", "exactComp"}}, {}, {}},
      {"mismatched_comp_model(8, zone;;; outer;;; upper, x, y)",
       {}, {{-1, "", "", 8, "zone, outer, upper", "x, y", "mismatchComp"}}, {}},
      {"mismatch_extra_ins(15)", {}, {{15, "", "", -1, "", "", "mismatchExtra"}}, {}},
      {"unmatched(7)", {}, {{-1, "", "", 7, "", "", "unmatched"}}, {}},
      {"extraIns_matched_pair(3, always, 9, usually, exact)", {}, {}, {{3, 9, "alreadyMatchedIns_exact", false}}},
      {"extraMdl_matched_pair(3, always, 9, usually, exact)", {}, {}, {{3, 9, "alreadyMatchedMdl_exact", true}}},
      // The last argument keeps its commas; the type is kept whatever its case.
      {"matched_pair(1, a, 2, b, Exact, more)", {{1, "", "a", 2, "", "b", "Exact, more"}}, {}, {}},
      // A comma inside an earlier argument shifts the fields that follow.
      {"mismatched_pair(1, a, 3, 2, c, freq)", {}, {{1, "", "a", 3, "", "2", "c, freq"}}, {}},
      // Ids beyond 16 bits are kept whole.
      {"matched_pair(40000, always, 70000, always, exact)", {{40000, "", "always", 70000, "", "always", "exact"}}, {}, {}},
      {"unmatched(123456)", {}, {{-1, "", "", 123456, "", "", "unmatched"}}, {}},
      // Blanks around the whole argument text are removed.
      {"unmatched( 12 )", {}, {{-1, "", "", 12, "", "", "unmatched"}}, {}},
  };
  // Comparing all three lists per line also catches a record that lands in the right list and in a
  // wrong one as well.
  for (const auto& c : cases) {
    parse({c.line});
    const auto& items = ResultItems();
    EXPECT_EQ(items.Matched, c.matched) << c.line;
    EXPECT_EQ(items.Mismatched, c.mismatched) << c.line;
    EXPECT_EQ(items.AlreadyMatched, c.already) << c.line;
  }
}

// Term names are case-sensitive and must fit whole, the parentheses must be present and in order,
// and ids must be whole numbers that fit: 99999999999 is beyond 32 bits. A comma separates
// arguments even without a blank after it, so in "mismatched_pair(1, a,b, 2, c, freq)" the third
// argument is "b", which is no id. A refused line returns false and adds no record.
TEST(CommentParser, IgnoredLines) {
  for (const char* line : {"Matched_pair(1, a, 2, b, exact)", "matched_pairs(1, a, 2, b, exact)",
                           "extraIns_matched_pairs(1, a, 2, b, exact)", "extraMdl_Matched_pair(1, a, 2, b, exact)",
                           "extraAbc_matched_pair(1, a, 2, b, exact)", "note(hello)", "matched_pair", "unmatched(12",
                           "unmatched)12(", "matched_pair(1, a, 2)", "unmatched(x)", "unmatched(1.5)",
                           "unmatched(99999999999)", "mismatched_pair(1, a,b, 2, c, freq)", "mismatch_extra_ins()", "", "matched_comp_model(7)"}) {
    ResetResultItems();
    EXPECT_FALSE(ParseCommentLine(line)) << line;
    const auto& items = ResultItems();
    EXPECT_TRUE(items.Matched.isEmpty() && items.Mismatched.isEmpty() && items.AlreadyMatched.isEmpty()) << line;
  }
}

// Text fields carry "\", line breaks and other control characters escaped; a line that holds
// a raw control character or a broken escape is ignored whole.
TEST(CommentParser, EscapedFieldsAndBrokenLines) {
  // The input lines are raw literals, so the parser receives a backslash followed by a letter,
  // while the expected values hold the decoded character. In the first case the escaped line break
  // keeps "unmatched(777)" inside the frequency field instead of letting it become a term of its
  // own. U+0085 is appended as a QChar because the lone byte 0x85 is not valid UTF-8 in a plain
  // literal.
  const struct {
    const char* line;
    QVector<ResultItem> matched;
    QVector<ResultItem> mismatched;
  } read[] = {
      {R"(matched_pair(5, \nunmatched(777), 2, always, exact))", {{5, "", "\nunmatched(777)", 2, "", "always", "exact"}}, {}},
      {R"(mismatched_pair(1, a\\b, 2, tab\there, freq))", {}, {{1, "", "a\\b", 2, "", "tab\there", "freq"}}},
      {R"(matched_pair(1, x\r\ny, 2, bell\x07 del\x7F c1\x85, exact))",
       {{1, "", "x\r\ny", 2, "", QString("bell\a del\x7f c1") + QChar(0x85), "exact"}}, {}},
      {R"(mismatched_comp_model(8, zone\n;;; outer, usually))", {}, {{-1, "", "", 8, "zone\n, outer", "usually", "mismatchComp"}}},
  };
  for (const auto& c : read) {
    parse({c.line});
    EXPECT_EQ(ResultItems().Matched, c.matched) << c.line;
    EXPECT_EQ(ResultItems().Mismatched, c.mismatched) << c.line;
  }
  // The plain literals hold real control characters and the raw ones hold faulty escapes: an
  // unknown letter, a backslash before a comma, a single hex digit, or digits that are not hex.
  // The forms \x41 and \x37 are well formed but stand for the printable "A" and "7", and they are
  // refused too, whereas \x07, \x7F and \x85 are read above. An id therefore cannot be written
  // through an escape.
  const QString ignored[] = {
      "matched_pair(5, \nunmatched(777), 2, always, exact)",
      "matched_pair(5, always\r, 2, always, exact)",
      "unmatched(777)\x01",
      "matched_pair(5, a" + QString(QChar(0x85)) + ", 2, always, exact)",
      "matched_pair(5, a\x7f, 2, always, exact)",
      R"(matched_pair(5, a\q, 2, always, exact))",
      R"(matched_pair(5, a\, 2, always\, exact))",
      R"(matched_pair(5, a\x4, 2, always, exact))",
      R"(matched_pair(5, a\x41, 2, always, exact))",
      R"(matched_pair(5, a\xzz, 2, always, exact))",
      R"(unmatched(\x37))",
  };
  for (const QString& line : ignored) {
    ResetResultItems();
    EXPECT_FALSE(ParseCommentLine(line)) << line.toStdString();
    const auto& items = ResultItems();
    EXPECT_TRUE(items.Matched.isEmpty() && items.Mismatched.isEmpty() && items.AlreadyMatched.isEmpty())
        << line.toStdString();
  }
}

// The lines are given out of order, so the positions checked below come from the sorting and not
// from the input.
TEST(CommentParser, LinesParsedInSortedOrder) {
  parse({"unmatched(12)", "matched_pair(3, a, 4, b, exact)", "mismatch_extra_ins(2)", "unmatched(1)",
         "extraMdl_matched_pair(5, a, 6, b, freq)", "extraIns_matched_pair(7, a, 8, b, exact)",
         "Mismatch_extra_ins(5)"});
  const auto& items = ResultItems();
  ASSERT_EQ(items.Matched.size(), 1);
  EXPECT_EQ(items.Matched[0].InsNodeID, 3);
  // "mismatch_extra_ins(2)" sorts before "unmatched(1)" and "unmatched(12)"; "Mismatch_..." is ignored.
  ASSERT_EQ(items.Mismatched.size(), 3);
  EXPECT_EQ(items.Mismatched[0].MatchType, "mismatchExtra");
  EXPECT_EQ(items.Mismatched[1].MdlNodeID, 1);
  // Lines are ordered as text, not by id: "unmatched(1)" and "unmatched(12)" first differ at ")"
  // against "2", and ")" has the lower code.
  EXPECT_EQ(items.Mismatched[2].MdlNodeID, 12);
  ASSERT_EQ(items.AlreadyMatched.size(), 2);
  // The extraMdl line came first in the input, but "extraIns" sorts before "extraMdl".
  EXPECT_EQ(items.AlreadyMatched[0].MatchType, "alreadyMatchedIns_exact");
  EXPECT_EQ(items.AlreadyMatched[1].MatchType, "alreadyMatchedMdl_freq");
}

// A run without lines must leave no records from the run before it.
TEST(CommentParser, EmptyFileAndReset) {
  parse({"matched_pair(1, a, 2, b, exact)"});
  EXPECT_EQ(ResultItems().Matched.size(), 1);
  parse({});
  EXPECT_TRUE(ResultItems().Matched.isEmpty());
  EXPECT_TRUE(ResultItems().Mismatched.isEmpty());
  EXPECT_TRUE(ResultItems().AlreadyMatched.isEmpty());

  // The comment-line list of the run is parsed the same way.
  CommentLines().setLines({"unmatched(4)", "matched_pair(1, a, 2, b, exact)"});
  // The overload without arguments is called directly here, without the helper, so the reset has
  // to be done by hand.
  ResetResultItems();
  ParseCommentLines();
  EXPECT_EQ(ResultItems().Matched.size(), 1);
  EXPECT_EQ(ResultItems().Mismatched.size(), 1);
  // The line list is shared by the whole process, so it is emptied again for the tests that
  // follow.
  CommentLines().clear();
}

// Names are compared with their case, and an unknown name gives None. The beginning of a name does
// not settle its group: "maybeAKO" is Partial, but "maybeAKOMustExclude" is a Mismatch. Likewise
// "exact" is a Match, but behind an already-matched prefix it falls under Others. The "MOA: "
// types belong there too, with an attribute name after the colon.
TEST(MatchTypes, Groups) {
  const struct {
    const char* type;
    MatchTypeGroup group;
  } cases[] = {
      {"exact", MatchTypeGroup::Match},
      {"AKOAttexactAKO", MatchTypeGroup::Match},
      {"exactComp", MatchTypeGroup::Match},
      {"caAKOma", MatchTypeGroup::Match},
      {"maybeAKO", MatchTypeGroup::Partial},
      {"referringmaybeAKO", MatchTypeGroup::Partial},
      {"AKOAttfreq", MatchTypeGroup::Mismatch},
      {"maybeAKOMustExclude", MatchTypeGroup::Mismatch},
      {"mismatchExtra", MatchTypeGroup::Mismatch},
      {"unmatched", MatchTypeGroup::Unmatched},
      {"notScored", MatchTypeGroup::Others},
      {"alreadyMatched", MatchTypeGroup::Others},
      {"alreadyMatchedIns_exact", MatchTypeGroup::Others},
      {"alreadyMatchedMdl_freqAKO", MatchTypeGroup::Others},
      {"partialMOA: HostRock", MatchTypeGroup::Others},
      {"MOA: HostRock", MatchTypeGroup::Others},
      {"exactcomp", MatchTypeGroup::None},
      {"Exact", MatchTypeGroup::None},
      {"", MatchTypeGroup::None},
      {"somethingNew", MatchTypeGroup::None},
  };
  for (const auto& c : cases) EXPECT_EQ(GroupOfMatchType(c.type), c.group) << c.type;
  EXPECT_FALSE(IsKnownMatchType("exactcomp"));
  EXPECT_TRUE(IsKnownMatchType("referringexactAKO"));
  EXPECT_EQ(MatchTypesOfGroup(MatchTypeGroup::Unmatched), QStringList({"unmatched"}));
  // A sibling of the expected value (marcasite for pyrite) is a partial match.
  EXPECT_EQ(GroupOfMatchType("related"), MatchTypeGroup::Partial);
  // The list comparison also fixes the order of the names, so a new partial type has to be added
  // here in its place.
  EXPECT_EQ(MatchTypesOfGroup(MatchTypeGroup::Partial),
            QStringList({"partial", "maybeAKO", "referringmaybeAKO", "related"}));
  // Both prefixes have the same length, so cutting 18 characters leaves the bare type for either:
  // "alreadyMatchedMdl_freq" gives "freq".
  EXPECT_EQ(MatchType::alreadyMatchedInsPrefix.size(), 18);
  EXPECT_EQ(MatchType::alreadyMatchedMdlPrefix.size(), 18);
}

// A type that contains "AKOAtt", in this case and at any position, is replaced as a whole by "MOA:
// " and the attribute name, so its ending, such as "exact" or "freq", is lost. A leading
// "partialMOA" is kept in the new name. Other types come back unchanged, and an empty attribute
// leaves the bare "MOA: ".
TEST(MatchTypes, RewriteOfAttributeTypes) {
  EXPECT_EQ(store::RewriteAKOAttType("partialMOAAKOAttexact", "Host"), "partialMOA: Host");
  EXPECT_EQ(store::RewriteAKOAttType("AKOAttexact", "Host"), "MOA: Host");
  EXPECT_EQ(store::RewriteAKOAttType("xAKOAttfreq", ""), "MOA: ");
  EXPECT_EQ(store::RewriteAKOAttType("akoattexact", "Host"), "akoattexact");
  EXPECT_EQ(store::RewriteAKOAttType("exact", "Host"), "exact");
}

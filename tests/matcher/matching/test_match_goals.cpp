// The match goal with its comment file, the score queries, and the perfect and worst scores.
#include <QListWidget>
#include <QRegularExpression>

#include "matcher/matching/CommentParser.h"
#include "matcher/matching/MatchGoals.h"
#include "matcher/matching/PerfectScores.h"
#include "matching_fixtures.h"
#include "matcher/results/ProgressLines.h"

using namespace tq;
using namespace tq::matching;
using tq::test::MatchingTest;

namespace {

// A rule program whose match goal answers what the test puts in answer/4.
const char* kAnswerProgram =
    ":- dynamic answer/4.\n"
    "match(_, _, C, D, E, L) :- answer(C, D, E, L).\n";

// Most tests here load a tiny rule program in place of the real one, so the numbers and lists that
// the match goal returns are chosen by the test.
class Goals : public MatchingTest {
 protected:
  bool goal(const QString& g) {
    TermRef t = 0;
    return ExecLogicGoal(t, g);
  }
};

TEST_F(Goals, TheMatchGoalFillsTheEntryAndWritesTheCommentFile) {
  useProgram(kAnswerProgram);
  StartLogicServer();
  // The four values of answer become the last four arguments of match: raw score, penalties,
  // rewards and the list of comment terms.
  ASSERT_TRUE(goal("assert(answer(-12.25, 2.5, 3.5, [matched_pair(12, usually, 7, always, exact), "
                   "unmatched(3), 'Aardvark'(1)]))"));
  MatchObjectEntry e{1, 42, "Gold Hill"};
  RunMatchGoal(e);
  EXPECT_EQ(e.NodeID, 42);
  // The raw score is kept as a fraction, while penalties and rewards are rounded to whole numbers.
  EXPECT_DOUBLE_EQ(e.RawScore, -12.25);
  EXPECT_EQ(e.Penalties, 2);  // halves go to the even neighbour
  EXPECT_EQ(e.Rewards, 4);
  EXPECT_FALSE(LogicState().MatchMessagesOn);
  const QString path = scratch.path() + "/PrologFiles/Temp/u_42.res";
  EXPECT_EQ(CommentFilePath(e), path);
  // The file has one term per line in list order, each ended by a carriage return and line feed.
  // The quotes that 'Aardvark' needs in Prolog are not written.
  EXPECT_EQ(test::readText(path), "matched_pair(12, usually, 7, always, exact)\r\nunmatched(3)\r\nAardvark(1)\r\n");

  LoadCommentFile(e);
  // Loading sorts the lines, so Aardvark, written last, comes first. The file itself keeps the
  // order of the rule program.
  EXPECT_EQ(CommentLines().lines(), QStringList({"Aardvark(1)", "matched_pair(12, usually, 7, always, exact)", "unmatched(3)"}));
  EXPECT_FALSE(LogicState().ResultsMessagesOn);
}

TEST_F(Goals, CommentFileNamesAndOrder) {
  struct {
    int tabKey;
    // The tab key picks the first letter of the file name and the node number follows it. Key 8
    // gets "s", the same letter as key 0.
    const char* name;
  } cases[] = {{0, "s_5.res"}, {5, "u_5.res"}, {14, "w_5.res"}, {8, "s_5.res"}};
  for (const auto& c : cases) EXPECT_TRUE(CommentFilePath({c.tabKey, 5, ""}).endsWith(QString("/PrologFiles/Temp/") + c.name));

  useProgram(kAnswerProgram);
  StartLogicServer();
  ASSERT_TRUE(goal("assert(answer(0, 0, 0, [b, a, c]))"));
  MatchObjectEntry e{0, 9, "X"};
  RunMatchGoal(e);
  LoadCommentFile(e);
  EXPECT_EQ(CommentLines().lines(), QStringList({"a", "b", "c"}));
}

TEST_F(Goals, EmptyListsFailedGoalsAndStops) {
  useProgram(kAnswerProgram);
  StartLogicServer();
  // An empty list is still a successful match: the file is created with nothing in it. A failed
  // goal, further down, leaves no file at all.
  ASSERT_TRUE(goal("assert(answer(1, 0, 0, []))"));
  MatchObjectEntry e{1, 7, "A"};
  RunMatchGoal(e);
  EXPECT_TRUE(QFile::exists(CommentFilePath(e)));
  EXPECT_EQ(test::readText(CommentFilePath(e)), "");
  // The old line is planted so that an empty list afterwards proves that loading replaces the
  // content and does not add to it.
  CommentLines().setLines({"old"});
  LoadCommentFile(e);
  EXPECT_EQ(CommentLines().count(), 0);

  // A failed goal: no result, no file.
  ASSERT_TRUE(goal("retractall(answer(_,_,_,_))"));
  // The entry starts with a score of 5 so that the 0 checked below must come from the failed run
  // and not from a default.
  MatchObjectEntry f{2, 8, "B", 5};
  RunMatchGoal(f);
  EXPECT_EQ(f.NodeID, -1);
  EXPECT_EQ(f.RawScore, 0);
  // The path is spelled out because the failed run set NodeID to -1, so CommentFilePath(f) would
  // now name a different file.
  EXPECT_FALSE(QFile::exists(scratch.path() + "/PrologFiles/Temp/w_8.res"));

  // With the stop flag up nothing runs.
  CurrentRun().MatchStopRequested = true;
  // Node number 9 and score 3 must both survive. That separates a run that was skipped from one
  // that failed, which would leave -1 and 0.
  MatchObjectEntry g{1, 9, "C", 3};
  RunMatchGoal(g);
  EXPECT_EQ(g.NodeID, 9);
  EXPECT_EQ(g.RawScore, 3);
  EXPECT_TRUE(dialogs.messages().isEmpty());

  // A missing comment file leaves the list empty.
  CommentLines().setLines({"old"});
  LoadCommentFile({1, 999, "none"});
  EXPECT_EQ(CommentLines().count(), 0);
}

TEST(CommentLines, ALineCutAtItsLimitNeverShiftsFields) {
  EXPECT_EQ(FitCommentLine("unmatched(3)"), QString("unmatched(3)"));
  // The text is 21 characters repeated 20 times, 420 in all, and so well over the limit of a line.
  const QString attribute = QString("host rock;;; altered ").repeated(20);
  const auto fitted = FitCommentLine("matched_comp_model(7, " + attribute + ", usually)");
  ASSERT_TRUE(fitted.has_value());
  // The cut uses all the room there is. Only the middle text is shortened, so the leading number
  // and the last field stay whole.
  EXPECT_EQ(fitted->size(), CommentLineLength - 1);
  EXPECT_TRUE(fitted->startsWith("matched_comp_model(7, host rock;;; altered"));
  EXPECT_TRUE(fitted->endsWith(", usually)"));
  // A pair term that does not fit cannot be shortened without losing a field: no line.
  EXPECT_FALSE(FitCommentLine("matched_pair(1, " + QString("x").repeated(300) + ", 2, always, exact)").has_value());
  // A cut never leaves half of a ";;;".
  const QString semis = QString("a").repeated(261) + ";;;" + QString("b").repeated(40);
  // When read back, ";;;" stands for a comma, so one or two semicolons left over would be wrong
  // text. The cut drops the whole marker and the line goes on straight after the last "a".
  const auto cut = FitCommentLine("mismatched_comp_model(12, " + semis + ", rarely)");
  ASSERT_TRUE(cut.has_value());
  EXPECT_FALSE(cut->contains(";,"));
  EXPECT_TRUE(cut->endsWith("a, rarely)")) << cut->toStdString();
  // Nor half of an escape: the cut falls before "\x0A" or "\n" rather than inside it.
  for (const char* escape : {R"(\x0A)", R"(\n)", R"(\\)"}) {
    // Each shift moves the escape one character further along the line. Four positions match the
    // four characters of the longest escape, "\x0A".
    for (int shift = 0; shift < 4; ++shift) {
      const QString attribute = QString("a").repeated(258 + shift) + escape + QString("b").repeated(40);
      const auto fitted = FitCommentLine("matched_comp_model(12, " + attribute + ", rarely)");
      ASSERT_TRUE(fitted.has_value());
      // Parsing adds to the shared result items, so they are emptied before each line.
      ResetResultItems();
      EXPECT_TRUE(ParseCommentLine(*fitted)) << fitted->toStdString();
    }
  }
}

// The fitter and the parser cut the same fields: a last text holding commas is kept whole.
TEST(CommentLines, AFittedLineReadsAsTheSameFields) {
  const QString attribute = QString("zone;;; outer ").repeated(30);
  const struct {
    const char* third;
  } cases[] = {{"usually"}, {"usually, more"}, {"a, b, c"}};
  // The first two commas separate the fields and everything after them is the last text, so "a, b,
  // c" has to come back as one frequency.
  for (const auto& c : cases) {
    const auto fitted = FitCommentLine("mismatched_comp_model(8, " + attribute + ", " + c.third + ")");
    ASSERT_TRUE(fitted.has_value()) << c.third;
    // The length is a bound and not an exact value, because a cut that would fall inside ";;;"
    // moves back and leaves the line a little shorter.
    EXPECT_LE(fitted->size(), CommentLineLength - 1) << c.third;
    ResetResultItems();
    ASSERT_TRUE(ParseCommentLine(*fitted)) << fitted->toStdString();
    ASSERT_EQ(ResultItems().Mismatched.size(), 1);
    const store::ResultItem item = ResultItems().Mismatched[0];
    EXPECT_EQ(item.MdlFreq, c.third);
    // The value read back must be a beginning of the decoded text. Half a marker would leave a
    // stray semicolon in it and break the match.
    EXPECT_TRUE(QString("zone, outer ").repeated(30).startsWith(item.MdlValue)) << item.MdlValue.toStdString();
  }
}

TEST_F(Goals, ALongCommentTermIsFittedInTheFile) {
  useProgram(kAnswerProgram);
  StartLogicServer();
  const QString attribute = QString("very long attribute").repeated(20);
  ASSERT_TRUE(goal("assert(answer(0, 0, 0, [matched_comp_model(7, '" + attribute + "', usually)]))"));
  MatchObjectEntry e{1, 3, "A"};
  RunMatchGoal(e);
  const QString text = test::readText(CommentFilePath(e));
  ASSERT_TRUE(text.endsWith(", usually)\r\n"));
  // The limit applies to the term alone; the 2 is the carriage return and line feed added after
  // it.
  EXPECT_EQ(text.size(), CommentLineLength - 1 + 2);
}

TEST_F(Goals, CommentLinesKeepTheirTextAndAListThatEndsBadlyStopsTheRun) {
  useProgram(kAnswerProgram);
  StartLogicServer();
  // 200 characters of two bytes each: longer than a line in bytes, not in characters.
  const QString accented = QString::fromUtf8("\xc3\xa9").repeated(200);
  // The 200 accented letters take 400 bytes in UTF-8 but fit as characters, so the line must be
  // written uncut. The ";;;" also goes into the file as it is, since it becomes a comma only when
  // the line is parsed.
  ASSERT_TRUE(goal("assert(answer(0, 0, 0, [matched_comp_model(7, '" + accented + "', usually), "
                   "matched_pair(3, 'x;;;y', 4, always, exact)]))"));
  MatchObjectEntry e{1, 4, "A"};
  RunMatchGoal(e);
  EXPECT_EQ(test::readText(CommentFilePath(e)),
            "matched_comp_model(7, " + accented + ", usually)\r\nmatched_pair(3, x;;;y, 4, always, exact)\r\n");

  // The elements before the fault are written; the fault shows the engine's boxes and stops.
  ASSERT_TRUE(goal("retractall(answer(_,_,_,_)), assert(answer(0, 0, 0, [unmatched(1), unmatched(2)|tail]))"));
  // The list ends in the atom tail and not in an empty list, so taking a third element is an
  // error. OK and No answer the two boxes that this brings up.
  dialogs.queueAnswer(ui::Answer::OK);
  dialogs.queueAnswer(ui::Answer::No);
  MatchObjectEntry f{1, 5, "B"};
  RunMatchGoal(f);
  // Both good terms are in the file even though the run was stopped, so a file's existence does
  // not prove that its list was complete.
  EXPECT_EQ(test::readText(CommentFilePath(f)), "unmatched(1)\r\nunmatched(2)\r\n");
  const auto shown = dialogs.messages();
  ASSERT_EQ(shown.size(), 2) << dialogs.messageTexts().join("|").toStdString();
  EXPECT_TRUE(shown[0].text.startsWith("lsPopList Error #" + QString::number(logic::NotAList) + ": "))
      << shown[0].text.toStdString();
  EXPECT_EQ(shown[1].text, "OK to end program execution?");
  EXPECT_TRUE(CurrentRun().MatchStopRequested);
  EXPECT_FALSE(LogicState().LogicServerRunning);
}

// A frequency with a line break in it stays in its own pair: it can neither forge a term for a
// node that does not exist nor drop the real one.
TEST_F(Goals, ALineBreakInAFrequencyForgesNoCommentTerm) {
  // The rule program writes the break escaped; the line is read back as written.
  const QString kb = scratch.file("q.zyn");
  // Node 2 of the query and node 5 of the other table share attribute and value, so they belong in
  // one pair. Only the frequency of node 5 is odd: it starts with a line break followed by text
  // that looks like a term.
  test::makeNodeTable(kb, "tbl_Left_SingleModel",
                      {{1, 0, "trunk", "DepositClass", "Porphyry", "model"}, {2, 1, "single", "Mineral", "Pyrite", "always"}});
  test::makeNodeTable(kb, "tbl_0000000001",
                      {{1, 0, "trunk", "DepositClass", "Other", "model"},
                       {5, 1, "single", "Mineral", "Pyrite", "\nunmatched(777)"}});
  StartLogicServer();
  // The role facts go into the running engine, so they are asserted after the start and before the
  // match goal that uses them.
  AssertModelRoleFacts("tbl_Left_SingleModel", kb);
  AssertInstanceRoleFacts("tbl_0000000001", kb);
  MatchObjectEntry e{4, 1, "other"};
  RunMatchGoal(e);
  const QString text = test::readText(CommentFilePath(e));
  // A raw line break here would start a new line in the file, which would then be read as a term
  // about node 777.
  EXPECT_FALSE(text.contains("\nunmatched")) << text.toStdString();
  LoadCommentFile(e);
  ResetResultItems();
  ParseCommentLines();
  const auto& items = ResultItems();
  // Whether this frequency counts as a match is up to the rules. What matters is that exactly one
  // pair exists, so both lists are added up and the pair is taken from the one that has it.
  ASSERT_EQ(items.Matched.size() + items.Mismatched.size(), 1) << text.toStdString();
  const store::ResultItem pair = items.Matched.isEmpty() ? items.Mismatched[0] : items.Matched[0];
  EXPECT_EQ(pair.InsNodeID, 5);
  EXPECT_EQ(pair.MdlNodeID, 2);
  // The parser has turned the escape back into a real line break, so the frequency is the same as
  // in the table.
  EXPECT_EQ(pair.InsFreq, "\nunmatched(777)");
  EXPECT_TRUE(items.AlreadyMatched.isEmpty());

  // A term that still holds a raw line break gets no line at all.
  CloseLogicServer();
  // The engine was closed first because a running one keeps its program; only the next start loads
  // the answer program.
  useProgram(kAnswerProgram);
  StartLogicServer();
  // The doubled backslash reaches Prolog as an escape inside a quoted atom, so the atom holds a
  // real line break. That term is left out whole, and the one after it is still written.
  ASSERT_TRUE(goal("assert(answer(0, 0, 0, [matched_pair(5, '\\nunmatched(777)', 2, always, exact), unmatched(3)]))"));
  MatchObjectEntry f{1, 6, "raw"};
  RunMatchGoal(f);
  EXPECT_EQ(test::readText(CommentFilePath(f)), "unmatched(3)\r\n");
}

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
  struct {
    double in, out;
  } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {12.5, 12}, {13.5, 14}, {2.4, 2}, {-0.5, 0}};
  // Rounding -0.5 may give a negative zero, which compares equal to 0, so the last case holds for
  // either sign.
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
}

TEST_F(Goals, AdviceScoresFromTheRuleProgram) {
  StartLogicServer();
  // The functions take the frequency by reference and replace it with the one they advise, so
  // "present" becomes "always". Sums show their parts: adding a missing "usually" gives 2, its
  // cost when absent, plus 8, its reward.
  struct Case {
    int (*fn)(QString&);
    QString in, out;
    int score;
  } cases[] = {
      {GetScoreForSinglePosAddAdvice, "present", "always", 4 + 10},
      {GetScoreForSinglePosAddAdvice, "usually", "usually", 2 + 8},
      {GetScoreForSinglePosAddAdvice, "sometimes", "sometimes", 2},
      {GetScoreForSinglePosAddAdvice, "absent", "absent", 0},
      {GetScoreForSinglePosEditAdvice, "present", "always", 10 + 10},
      {GetScoreForSinglePosEditAdvice, "absent", "never", 10},
      {GetScoreForSinglePosEditAdvice, "rarely", "rarely", 4},
      {GetScoreForSinglePosEditAdvice, "sometimes", "sometimes", 0},
      {GetScoreForSingleNegAddAdvice, "usually", "usually", 2 - 6},
      {GetScoreForSingleNegAddAdvice, "absent", "never", -10},
      {GetScoreForSingleNegEditAdvice, "present", "always", -(10 + 10)},
      {GetScoreForSingleNegEditAdvice, "absent", "absent", 0},
  };
  for (auto& c : cases) {
    // The call overwrites its argument, so it works on a copy and the input stays available for
    // the failure text.
    QString f = c.in;
    EXPECT_EQ(c.fn(f), c.score) << c.in.toStdString();
    EXPECT_EQ(f, c.out);
  }
  // The same query gave 2 in the table above. When silence counts as absence, "sometimes" is worth
  // 4.
  CurrentRun().SilenceImpliesAbsence = true;
  QString f = "sometimes";
  EXPECT_EQ(GetScoreForSinglePosAddAdvice(f), 4);
  EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(Goals, AFailedAdviceQueryShowsItsBoxAndCountsZero) {
  // The reward succeeds with 3 and the penalty always fails. The failed half adds 0 and shows a
  // box, and the sum is still returned.
  useProgram("reward(_, 3).\npenalty(_, _) :- fail.\n");
  StartLogicServer();
  QString f = "always";
  EXPECT_EQ(GetScoreForSinglePosEditAdvice(f), 3);
  ASSERT_EQ(dialogs.messageTexts(), QStringList({"Error in GetScoreForSingleAdvice: Query failed to get penalty."}));
  EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::None);
}

TEST_F(Goals, ScoreQueriesAndAttributeClasses) {
  // The stub stores each attribute it is asked about in asked/1 and then fails, so the other
  // classes are tried. The atom checks make a query fail if a text did not arrive as one atom, and
  // the second number decides the score: 7 when it is 1, otherwise -1.
  useProgram(":- dynamic asked/1.\n"
             "ignoreAttribute(ign).\nignoreAttribute(X) :- assertz(asked(X)), fail.\n"
             "pairupAttribute(pair).\nreifiedAttribute(re).\n"
             "matchInfoUpdateForCurrentNode(A, D, F, 0, 0, 0, R, single, 0, 0, same, other(S, S)) :-\n"
             "    atom(A), atom(F), atom(S), ( D =:= 1 -> R = 7 ; R = -1 ).\n"
             "recalculateScores(F, F, N, R, 0, _, other(_, _)) :- atom(F), R is N * 2.\n");
  StartLogicServer();
  EXPECT_TRUE(IsSpecialAttribute("ign"));
  EXPECT_TRUE(IsSpecialAttribute("pair"));
  EXPECT_TRUE(IsSpecialAttribute("re"));
  EXPECT_FALSE(IsSpecialAttribute("plain"));
  // The name is trimmed and put in lower case before it is looked up.
  EXPECT_TRUE(IsIgnoredAttribute(" IGN "));
  // The stub would answer 7 to this query, so the -1 shows that special attributes are settled
  // without it. For the worst score the paired attribute gives 0, where the stub would say -1.
  EXPECT_EQ(GetPerfectScorePart("always", "ign", "single", "never", "never"), -1);
  EXPECT_EQ(GetPerfectScorePart("always", "pair", "single", "never", "never"), -1);
  EXPECT_EQ(GetWorstScorePart("always", "pair", "single", "never", "never"), 0);
  EXPECT_EQ(GetPerfectScorePart("always", "host rock", "single", "never", "never"), 7);
  EXPECT_EQ(GetWorstScorePart("always", "host rock", "single", "never", "never"), -1);
  EXPECT_EQ(QueryRecalculatedScore("usually", 6, "possible", "possible"), 12);
  // Attribute and frequency texts that are no plain words still make one well-formed goal.
  EXPECT_EQ(GetPerfectScorePart("must have", "it's a,b) ; halt(", "single", "never", "never"), 7);
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messageTexts().join("|").toStdString();
  TermRef t = 0;
  // The recorded atom proves that the whole text, with its quote, comma and bracket, arrived as a
  // single argument and was not read as part of the goal.
  EXPECT_TRUE(ExecLogicGoal(t, "asked('it\\'s a,b) ; halt(')"));
}

// ---- perfect and worst scores --------------------------------------------------------------

QVector<kb::NodeRow> queryRows() {
  // Each row gives node, parent, kind, attribute, value and frequency. Node 4 lies under 3 and
  // node 8 under 7; the others hang directly on the trunk. The remarks give each row's part in the
  // perfect score.
  return {
      {1, 0, "trunk", "DepositClass", "Porphyry", "model"},
      {2, 1, "single", "Mineral", "Pyrite", "present"},          // always: 10
      {3, 1, "single", "Host Rock", "Granite", "usually"},        // 8
      {4, 3, "single", "Alteration", "Potassic", "sometimes"},   // 2 (silence possible) or 4
      {5, 1, "single", "Colour", "Red", "always"},               // repeated pair: skipped
      {6, 1, "single", "Colour", "red", "always"},
      {7, 1, "single", "Note", "(none)", "always"},               // skipped with its child
      {8, 7, "single", "Mineral", "Gold", "always"},
      {9, 1, "single", "Mineral", "<any value>", "always"},       // no part
      {10, 1, "single", "Mineral", "Magnetite", "must exclude"},  // never: 3
      {11, 1, "referring", "Associated", "2", "always"},          // referring: no part of its own
  };
}

TEST_F(Goals, PerfectAndWorstScoresOfAQuery) {
  const QString kb = scratch.file("q.zyn");
  test::makeNodeTable(kb, "tbl_Left_SingleModel", queryRows());
  QListWidget matchInfo;
  ProgressTargets().MatchInfo = results::LinesOf(&matchInfo);
  StartLogicServer();
  // The query's facts are in the engine when its scores are asked for.
  AssertModelRoleFacts("tbl_Left_SingleModel", kb);
  // Rewards count as negative, so the best score is the lowest: 10 + 8 + 2 + 3 = 23 gives -23. The
  // two Colour rows differ only in case and count as a repeated pair, so neither adds anything.
  EXPECT_EQ(GetPerfectScore("tbl_Left_SingleModel", kb), -(10 + 8 + 2 + 3));
  EXPECT_GE(matchInfo.count(), 9);
  // The text "Parsing Attribute: " is 19 characters long; what follows it is not checked.
  EXPECT_EQ(matchInfo.item(0)->text().left(19), "Parsing Attribute: ");
  // The host's setting overrides the default until it is reset. Only the "sometimes" row changes,
  // from 2 to 4, which takes the perfect score from -23 to -25.
  host.silence = true;
  EXPECT_EQ(CurrentSilenceWord(), "never");
  EXPECT_EQ(GetPerfectScore("tbl_Left_SingleModel", kb), -(10 + 8 + 4 + 3));
  host.silence.reset();
  // Worst: top-level rows only; repeated pairs and values in parentheses count, any-value rows do not.
  // Each row adds what it costs when missing: always 4 (pyrite), usually 2, colour 4 + 4, note 4,
  // never 0; the referring attribute is paired up and adds 0. Silence adds NotPresentInIns.
  EXPECT_EQ(GetWorstScore("tbl_Left_SingleModel", kb), 4 + 2 + 4 + 4 + 4 + 0);
  // Silence raises each "always" row from 4 to 14 and the "usually" row from 2 to 8, so the total
  // goes from 18 to 64. Nodes 4 and 8 are missing from both sums because they are not at the top
  // level.
  host.silence = true;
  EXPECT_EQ(GetWorstScore("tbl_Left_SingleModel", kb), 14 + 8 + 14 + 14 + 14 + 0);
  host.silence.reset();
  // The list widget is local to this test, so the target is cleared before the widget goes away.
  ProgressTargets().MatchInfo = nullptr;
}

TEST_F(Goals, AnIdenticalDescriptionScoresExactlyThePerfectScore) {
  const QString kb = scratch.file("q.zyn");
  QVector<kb::NodeRow> rows = queryRows();
  // A repeated pair is left out of the perfect score. With node 6 gone, Colour occurs once and its
  // row counts like the rest.
  rows.removeIf([](const kb::NodeRow& r) { return r.NodeID == 6; });  // one Colour row only
  test::makeNodeTable(kb, "tbl_Left_SingleModel", rows);
  test::makeNodeTable(kb, "tbl_0000000001", rows);
  StartLogicServer();
  for (bool silence : {false, true}) {
    CurrentRun().SilenceImpliesAbsence = silence;
    // Both sets of facts from the previous round are removed first; otherwise the second round
    // would match against the leftovers of the first.
    AbolishMinesnipFacts();
    AbolishSnippetFacts();
    AssertModelRoleFacts("tbl_Left_SingleModel", kb);
    // The perfect score is taken once the query's facts are in the engine and before the other
    // description is added.
    const int perfect = GetPerfectScore("tbl_Left_SingleModel", kb);
    AssertInstanceRoleFacts("tbl_0000000001", kb);
    MatchObjectEntry e{4, 1, "same"};
    RunMatchGoal(e);
    EXPECT_EQ(e.RawScore, perfect) << silence;
    EXPECT_EQ(e.Penalties, 0);
    LoadCommentFile(e);
    for (const QString& line : CommentLines().lines()) {
      EXPECT_TRUE(line.startsWith("matched_pair(")) << line.toStdString();
      // The pattern captures the first and third fields of a pair, the two node numbers, and skips
      // the frequency between them.
      static const QRegularExpression same(R"(^matched_pair\((\d+), [^,]*, (\d+), )");
      const auto m = same.match(line);
      ASSERT_TRUE(m.hasMatch()) << line.toStdString();
      // Both tables hold the same rows, so each node must be paired with its own copy and not with
      // another row that happens to score as well.
      EXPECT_EQ(m.captured(1), m.captured(2));
    }
  }
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messageTexts().join("|").toStdString();
}

}  // namespace

/*
 * Exercises LogicServer, the process-wide wrapper of a Prolog engine, from init to close. The
 * fixture starts the engine before each test and closes it afterwards, so facts and predicates
 * never pass from one test to the next. A typical test proves a goal, gets a handle to the proved
 * term, and reads its arguments, lists or text through that handle. Other tests build terms and
 * facts without parsing text, register C++ handlers that Prolog code calls, or check the codes and
 * messages that errors leave behind. The engine must be running for nearly everything, and a
 * closed one answers NotRunning.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTextStream>

#include "platform/logic/LogicServer.h"
#include "test_support.h"

using namespace tq::logic;

namespace {

// Returns void because a fatal gtest assertion returns from the enclosing function; a failure
// therefore ends only this helper, not the calling test. The QFile destructor closes and flushes
// the file, so it is complete when a test loads it.
void writeFile(const QString& path, const QString& text) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(text.toUtf8());
}

class LogicServerTest : public ::testing::Test {
 protected:
  // No test creates none.cfg in the scratch folder: init answers 0 without a configuration file.
  void SetUp() override { ASSERT_EQ(ls().init(dir.file("none.cfg")), 0) << ls().exceptMsg().toStdString(); }
  void TearDown() override {
    // The instance is shared by all tests, so it has to be closed here or the next init answers
    // AlreadyRunning. After a failed init there is nothing to close, and close would answer
    // NotRunning.
    if (ls().isRunning()) {
      EXPECT_EQ(ls().close(), 0);
    }
  }
  static LogicServer& ls() { return LogicServer::instance(); }
  tq::test::ScratchDir dir;
};

TEST_F(LogicServerTest, GoalsAnswerOneZeroOrAnErrorWithItsMessage) {
  TermRef t = 0;
  EXPECT_EQ(ls().execStr(t, "X = 1"), 1);
  // Success stores a nonzero handle in t; the failing goal below sets it back to 0.
  EXPECT_NE(t, 0u);
  EXPECT_EQ(ls().execStr(t, "fail"), 0);
  EXPECT_EQ(t, 0u);
  EXPECT_EQ(ls().execStr(t, "assert(foo(1))."), 1);  // a closing full stop is accepted
  EXPECT_EQ(ls().execStr(t, "foo(1)"), 1);

  EXPECT_EQ(ls().execStr(t, "foo(("), SyntaxError);
  EXPECT_FALSE(ls().exceptMsg().isEmpty());
  EXPECT_EQ(ls().execStr(t, "atom_length(X, Y)"), GoalException);
  EXPECT_TRUE(ls().exceptMsg().contains("instantiated")) << ls().exceptMsg().toStdString();
  EXPECT_EQ(ls().execStr(t, "no_such_predicate(1)"), GoalException);
  EXPECT_TRUE(ls().exceptMsg().contains("no_such_predicate")) << ls().exceptMsg().toStdString();
  // The engine goes on after errors.
  EXPECT_EQ(ls().execStr(t, "true"), 1);
}

TEST_F(LogicServerTest, AnswerArgumentsAreReadByTypeCode) {
  TermRef t = 0;
  ASSERT_EQ(ls().execStr(t, "G = g(-12.5, 7, 'Host Rock', [a, 'b c', 3], 70000, f(x))"), 1);
  TermRef g = 0;
  QVariant v;
  // The proved goal is the term =(G, g(...)), with both sides bound, so its argument 2 is the g
  // term. Handles travel through QVariant as qulonglong.
  ASSERT_EQ(ls().getArg(t, 2, TermType, v), 0);
  g = v.value<qulonglong>();

  // Positions count from 1. 70000 is above 32767, the largest 16-bit value, so ShortType answers
  // TypeMismatch where LongType succeeds. Reading -12.5 as IntType or as code 9 answers 0 but
  // leaves the value empty.
  struct Case {
    int pos, type;
    QVariant expected;
    int rc;
  } cases[] = {
      {1, DoubleType, -12.5, 0},    {2, DoubleType, 7.0, 0},  {2, LongType, 7, 0},
      {2, ShortType, 7, 0},         {5, ShortType, {}, TypeMismatch}, {5, LongType, 70000, 0},
      {3, StringType, "Host Rock", 0}, {3, AtomType, "Host Rock", 0}, {3, DoubleType, {}, TypeMismatch},
      {1, FloatType, -12.5f, 0},    {6, StringType, "f(x)", 0}, {1, IntType, {}, 0}, {1, 9, {}, 0},
  };
  for (const auto& c : cases) {
    QVariant got;
    EXPECT_EQ(ls().getArg(g, c.pos, c.type, got), c.rc) << c.pos << "/" << c.type;
    if (c.rc == 0) {
      EXPECT_EQ(got, c.expected) << c.pos << "/" << c.type;
    }
  }
  QVariant none;
  // g has six arguments, so 7 lies past the end and 0 before the start.
  EXPECT_EQ(ls().getArg(g, 7, DoubleType, none), BadArgument);
  EXPECT_EQ(ls().getArg(g, 0, DoubleType, none), BadArgument);

  // Lists are walked from a term handle; an empty list answers -1.
  QVariant lv;
  ASSERT_EQ(ls().getArg(g, 4, TermType, lv), 0);
  // popList takes the first element and moves this handle on to the rest, which is what ends the
  // loop below.
  TermRef list = lv.value<qulonglong>();
  QStringList items;
  QVariant item;
  int rc;
  while ((rc = ls().popList(list, StringType, item)) == 0) items << item.toString();
  EXPECT_EQ(rc, ListEnd);
  EXPECT_EQ(items, QStringList({"a", "b c", "3"}));
  // A copy, since popList may move the handle it is given.
  TermRef notList = g;
  EXPECT_EQ(ls().popList(notList, StringType, item), NotAList);
}

TEST_F(LogicServerTest, TermTextHasABlankAfterEachCommaAndIsCutToTheBuffer) {
  TermRef t = 0;
  ASSERT_EQ(ls().execStr(t, "X = matched_pair(12, usually, 7, always, exact)"), 1);
  QVariant v;
  ASSERT_EQ(ls().getArg(t, 2, TermType, v), 0);
  QString text;
  ASSERT_EQ(ls().termToStr(v.value<qulonglong>(), text, 300), 0);
  EXPECT_EQ(text, "matched_pair(12, usually, 7, always, exact)");
  // The limit includes one place that the text does not get: 13 leaves 12 characters, exactly the
  // length of "matched_pair".
  ASSERT_EQ(ls().termToStr(v.value<qulonglong>(), text, 13), 0);
  EXPECT_EQ(text, "matched_pair");
  ASSERT_EQ(ls().execStr(t, "X = f('host rock;;; altered', 5.5, \"s\")"), 1);
  ASSERT_EQ(ls().getArg(t, 2, TermType, v), 0);
  ASSERT_EQ(ls().termToStr(v.value<qulonglong>(), text, 300), 0);
  // Quotes around atoms and strings are dropped, so this text cannot in general be parsed back
  // into the same term.
  EXPECT_EQ(text, "f(host rock;;; altered, 5.5, s)");
  // Operators and lists are written as the engine writes them.
  ASSERT_EQ(ls().execStr(t, "X = g(a-b, [1, 2.0, []], 'x y'(z), - 1, f(is))"), 1);
  ASSERT_EQ(ls().getArg(t, 2, TermType, v), 0);
  ASSERT_EQ(ls().termToStr(v.value<qulonglong>(), text, 300), 0);
  EXPECT_EQ(text, "g(a-b, [1, 2.0, []], x y(z), - 1, f(is))");
}

TEST_F(LogicServerTest, ForeignPredicatesReadTheirArgumentsAndRunDuringLoading) {
  QStringList seen;
  // A handler answers 1 to succeed and 0 to fail, and reads the arguments of the call in progress
  // through getParm.
  ASSERT_EQ(ls().addPred("vb_msgRlist", 1, [&] {
    QVariant v;
    if (ls().getParm(1, StringType, v) != 0) return 0;
    seen << v.toString();
    return 1;
  }), 0);
  ASSERT_EQ(ls().addPred("refuse", 0, [] { return 0; }), 0);
  EXPECT_EQ(ls().addPred("bad name", 1, [] { return 1; }), BadPredicate);
  const QString program = dir.file("p.xpl");
  // The directive calls vb_msgRlist while the file loads, so the handler has to be registered
  // before load.
  writeFile(program, ":- initialization(vb_msgRlist('loading')).\nstep(X) :- vb_msgRlist(X).\n");
  ASSERT_EQ(ls().load(program), 0) << ls().exceptMsg().toStdString();
  EXPECT_EQ(seen, QStringList({"loading"}));
  TermRef t = 0;
  EXPECT_EQ(ls().execStr(t, "step(hello), step(42), step(f(a, 'B'))"), 1);
  // getParm writes f(a,B) without a blank after the comma, unlike termToStr.
  EXPECT_EQ(seen, QStringList({"loading", "hello", "42", "f(a,B)"}));
  EXPECT_EQ(ls().execStr(t, "refuse"), 0);
  QVariant v;
  // Outside a handler there is no call whose arguments could be read.
  EXPECT_EQ(ls().getParm(1, StringType, v), NotInCallback);
}

TEST_F(LogicServerTest, LoadRefusesMissingFilesAndProgramsWithErrors) {
  EXPECT_EQ(ls().load(dir.file("missing.xpl")), LoadFailed);
  EXPECT_TRUE(ls().exceptMsg().contains("missing.xpl"));
  const QString bad = dir.file("bad.xpl");
  writeFile(bad, "ok(1).\nbroken( :- .\n");
  // One clause that does not parse fails the whole load, although ok(1) before it is well formed.
  EXPECT_EQ(ls().load(bad), LoadFailed);
  const QString good = dir.file("good.xpl");
  writeFile(good, "ok(2).\n");
  EXPECT_EQ(ls().load(good), 0);
}

TEST_F(LogicServerTest, TermsBuiltThroughTheApiCarryAnyText) {
  // Holds a quote, a comma, a clause neck, a full stop and a backslash, each of which would change
  // the meaning of a goal if pasted in unquoted.
  const QString nasty = "it's a,b) :- halt. \\ \"x\"";
  TermRef fact = ls().makeCompound("snippet", {ls().makeInt(3), ls().makeAtom(nasty), ls().makeFloat(5.5)});
  ASSERT_NE(fact, 0u);
  ASSERT_EQ(ls().assertTerm(fact), 1);
  TermRef t = 0;
  ASSERT_EQ(ls().execStr(t, "snippet(3, A, N)"), 1);
  QVariant a, n;
  ASSERT_EQ(ls().getArg(t, 2, StringType, a), 0);
  ASSERT_EQ(ls().getArg(t, 3, DoubleType, n), 0);
  EXPECT_EQ(a.toString(), nasty);
  EXPECT_EQ(n.toDouble(), 5.5);

  // The same text quoted into a goal reads back as the same atom.
  ASSERT_EQ(ls().execStr(t, "snippet(3, " + quoteAtom(nasty) + ", _)"), 1);
  // Four letters, a newline, five letters, a tab and three letters make 14, so both control
  // characters must come through quoting as one character each.
  ASSERT_EQ(ls().execStr(t, "X = " + quoteAtom("line\nbreak\ttab") + ", atom_length(X, 14)"), 1);

  // A goal built through the API keeps its answer until the next goal.
  TermRef x = ls().makeVariable();
  TermRef goal = ls().makeCompound("atom_length", {ls().makeAtom("abc"), x});
  ASSERT_EQ(ls().exec(t, goal), 1);
  QVariant len;
  // Proving the goal binds x, and the answer shows it as argument 2.
  ASSERT_EQ(ls().getArg(t, 2, LongType, len), 0);
  EXPECT_EQ(len.toInt(), 3);
}

TEST_F(LogicServerTest, FactsAssertedStraightThroughTheInterfaceCarryAnyText) {
  const QString nasty = "it's a,b) :- halt. \\ \"x\" é";
  for (int i = 0; i < 3; ++i)
    ASSERT_EQ(ls().assertFact("snippet", {FactArg::fromInt(i), FactArg::fromAtom(nasty), FactArg::fromFloat(5.5),
                                          FactArg::fromAtom("")}),
              1);
  ASSERT_EQ(ls().assertFact("flag", {}), 1);
  TermRef t = 0;
  // At the end of the predicate, in order.
  ASSERT_EQ(ls().execStr(t, "findall(I, snippet(I, _, _, _), [0, 1, 2]), flag"), 1);
  ASSERT_EQ(ls().execStr(t, "snippet(2, A, N, E)"), 1);
  QVariant a, n, e;
  ASSERT_EQ(ls().getArg(t, 2, StringType, a), 0);
  ASSERT_EQ(ls().getArg(t, 3, DoubleType, n), 0);
  ASSERT_EQ(ls().getArg(t, 4, StringType, e), 0);
  EXPECT_EQ(a.toString(), nasty);
  EXPECT_EQ(n.toDouble(), 5.5);
  EXPECT_EQ(e.toString(), "");
  ASSERT_EQ(ls().execStr(t, "snippet(1, _, N, _), float(N)"), 1);

  // A predicate of the loaded program cannot take facts: the error and its message come back,
  // and the engine goes on.
  const QString program = dir.file("p.xpl");
  writeFile(program, "fixed(0).\n");
  ASSERT_EQ(ls().load(program), 0);
  EXPECT_EQ(ls().assertFact("fixed", {FactArg::fromInt(1)}), GoalException);
  EXPECT_TRUE(ls().exceptMsg().contains("fixed/1")) << ls().exceptMsg().toStdString();
  // Still one clause, the loaded fixed(0): the refused fact left nothing behind.
  EXPECT_EQ(ls().execStr(t, "aggregate_all(count, fixed(_), 1)"), 1);
  EXPECT_EQ(ls().assertFact("snippet", {FactArg::fromInt(3), FactArg::fromAtom("x"), FactArg::fromInt(1),
                                        FactArg::fromAtom("y")}),
            1);
  EXPECT_EQ(ls().execStr(t, "snippet(3, x, 1, y)"), 1);
  // A fact needs a name; an empty one is refused before any predicate is touched.
  EXPECT_EQ(ls().assertFact("", {}), BadArgument);
}

TEST_F(LogicServerTest, ListElementsAreWrittenAsTermTextsInOrder) {
  TermRef t = 0;
  ASSERT_EQ(ls().execStr(t, "L = [matched_pair(12, usually, 7, always, exact), f('host rock;;; altered', 5.5, \"é\"), "
                            "g(a-b, [1, 2.0, []], 'x y'(z)), unmatched(3)]"),
            1);
  QVariant v;
  ASSERT_EQ(ls().getArg(t, 2, TermType, v), 0);
  QStringList texts;
  // The callback gets each element as UTF-8 bytes, hence fromUtf8, which the é in the second
  // element puts to the test.
  ASSERT_EQ(ls().forEachListText(v.value<qulonglong>(), [&](const QByteArray& u) { texts << QString::fromUtf8(u); }), 0);
  EXPECT_EQ(texts, QStringList({"matched_pair(12, usually, 7, always, exact)", "f(host rock;;; altered, 5.5, é)",
                                "g(a-b, [1, 2.0, []], x y(z))", "unmatched(3)"}));
  // The same texts as termToStr gives, element by element.
  TermRef list = v.value<qulonglong>();
  QVariant item;
  for (const QString& expected : texts) {
    ASSERT_EQ(ls().popList(list, TermType, item), 0);
    QString text;
    ASSERT_EQ(ls().termToStr(item.value<qulonglong>(), text, 1000), 0);
    EXPECT_EQ(text, expected);
  }
  // A list that does not end properly gives its elements up to the fault.
  ASSERT_EQ(ls().execStr(t, "L = [a, b|c]"), 1);
  ASSERT_EQ(ls().getArg(t, 2, TermType, v), 0);
  texts.clear();
  EXPECT_EQ(ls().forEachListText(v.value<qulonglong>(), [&](const QByteArray& u) { texts << QString::fromUtf8(u); }),
            NotAList);
  EXPECT_EQ(texts, QStringList({"a", "b"}));
  ASSERT_EQ(ls().execStr(t, "L = []"), 1);
  ASSERT_EQ(ls().getArg(t, 2, TermType, v), 0);
  // An empty list is a proper list: the answer is 0 and the callback must not run.
  EXPECT_EQ(ls().forEachListText(v.value<qulonglong>(), [&](const QByteArray&) { ADD_FAILURE(); }), 0);
}

// Does not use the fixture, because it needs an engine that is closed at the start and it does its
// own init and close.
TEST(LogicServerLife, ClosedEngineAnswersNotRunningAndStartsAgain) {
  LogicServer& ls = LogicServer::instance();
  ASSERT_FALSE(ls.isRunning());
  TermRef t = 0;
  QVariant v;
  QString s;
  EXPECT_EQ(ls.execStr(t, "true"), NotRunning);
  EXPECT_EQ(ls.getArg(1, 1, DoubleType, v), NotRunning);
  EXPECT_EQ(ls.popList(t, DoubleType, v), NotRunning);
  EXPECT_EQ(ls.termToStr(1, s, 300), NotRunning);
  EXPECT_EQ(ls.load("x"), NotRunning);
  EXPECT_EQ(ls.addPred("x", 1, [] { return 1; }), NotRunning);
  // makeAtom returns a handle, not a code, so its sign of failure is 0.
  EXPECT_EQ(ls.makeAtom("a"), 0u);
  EXPECT_EQ(ls.assertTerm(0), NotRunning);
  EXPECT_EQ(ls.assertFact("f", {FactArg::fromInt(1)}), NotRunning);
  EXPECT_EQ(ls.forEachListText(1, [](const QByteArray&) {}), NotRunning);
  EXPECT_EQ(ls.close(), NotRunning);

  tq::test::ScratchDir dir;
  QFile cfg(dir.file("Amzi6.cfg"));
  ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
  // The bogus line does not keep init from answering 0, and the setting before it still takes
  // effect.
  cfg.write("; engine settings\nstack_limit = 512m\nbogus = $(rm)\n");
  cfg.close();
  for (int round = 0; round < 3; ++round) {
    ASSERT_EQ(ls.init(dir.file("Amzi6.cfg")), 0) << round;
    EXPECT_EQ(ls.init(dir.file("Amzi6.cfg")), AlreadyRunning);
    // 512m must reach the engine as 512 * 1024 * 1024 = 536870912 bytes.
    ASSERT_EQ(ls.execStr(t, "current_prolog_flag(stack_limit, L), L =:= 512*1024*1024"), 1);
    // Facts do not survive a restart.
    EXPECT_EQ(ls.execStr(t, "catch(kept(_), _, fail)"), 0);
    ASSERT_EQ(ls.execStr(t, "assert(kept(1))"), 1);
    ASSERT_EQ(ls.close(), 0);
    EXPECT_FALSE(ls.isRunning());
  }
}

TEST(LogicText, QuotedAtomsAndPlainNumbers) {
  EXPECT_EQ(quoteAtom("gold hill"), "'gold hill'");
  EXPECT_EQ(quoteAtom("it's"), "'it\\'s'");
  EXPECT_EQ(quoteAtom("a\\b"), "'a\\\\b'");
  struct {
    double v;
    const char* text;
  } numbers[] = {{5.5, "5.5"}, {12, "12"}, {-3, "-3"}, {0, "0"}, {0.1, "0.1"}, {1e20, "100000000000000000000"},
                 {1.5e-7, "0.00000015"}, {2.5, "2.5"}};
  // plainNumber never uses an exponent here: 1.5e-7 becomes 0.00000015, and whole values such as
  // 12 carry no decimal point.
  for (const auto& n : numbers) EXPECT_EQ(plainNumber(n.v), n.text) << n.v;
}

}  // namespace

// Every text read leaves the engine's string stack as it found it: far more reads than the
// stack holds run through without the engine giving up.
TEST_F(LogicServerTest, TextReadsWithoutEndLeaveNoStackedStrings) {
  TermRef t = 0;
  ASSERT_EQ(ls().execStr(t, "G = g('Host Rock', \"a string\", f(x, 'y z'), 12.5)"), 1);
  QVariant v;
  ASSERT_EQ(ls().getArg(t, 2, TermType, v), 0);
  // No goal is run inside the loop, so this handle stays good for every read.
  const TermRef g = v.value<qulonglong>();
  constexpr int kReads = 1'200'000;
  int wrong = 0;
  // Four kinds of read take turns, 300,000 of each. Mismatches are counted and checked once after
  // the loop, so a fault gives one failure instead of a flood of them.
  for (int i = 0; i < kReads; ++i) {
    QVariant text;
    QString written;
    const int k = i % 4;
    if (k == 0) wrong += ls().getArg(g, 1, AtomType, text) != 0 || text.toString() != "Host Rock";
    if (k == 1) wrong += ls().getArg(g, 2, StringType, text) != 0 || text.toString() != "a string";
    if (k == 2) wrong += ls().termToStr(g, written, 300) != 0 || written != "g(Host Rock, a string, f(x, y z), 12.5)";
    if (k == 3) wrong += ls().getArg(g, 4, AtomType, text) != 0 || text.toString() != "12.5";
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(ls().execStr(t, "atom_length(abc, 3)"), 1);
}

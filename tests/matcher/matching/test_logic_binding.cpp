// The logic-server binding: start and close, callbacks routed to the progress lists, the
// error boxes that stop a run, and what the engine learns from the databases.
#include <QListWidget>

#include "kb/ConnectionString.h"
#include "matcher/matching/MatchGoals.h"
#include "matcher/store/Connections.h"
#include "matching_fixtures.h"
#include "platform/logic/LogicServer.h"
#include "matcher/results/ProgressLines.h"

using namespace tq;
using namespace tq::matching;
using tq::test::MatchingTest;

namespace {

// The fixture hooks two list widgets of its own into the shared progress targets, so a test can
// see where a message went by reading the widgets.
class Binding : public MatchingTest {
 protected:
  void SetUp() override {
    MatchingTest::SetUp();
    ProgressTargets().MatchInfo = results::LinesOf(&matchInfo);
    ProgressTargets().ResultsProgress = results::LinesOf(&resultsProgress);
  }
  void TearDown() override {
    // The targets outlive the test but the widgets do not, so both pointers are cleared before the
    // fixture is destroyed. A later message would otherwise reach a dead widget.
    ProgressTargets().MatchInfo = nullptr;
    ProgressTargets().ResultsProgress = nullptr;
    MatchingTest::TearDown();
  }
  // Runs a goal for its outcome alone and drops the term reference. False can mean a failed goal,
  // an error or a closed engine, so tests that care also look at the dialogs and at
  // LogicServerRunning.
  bool goal(const QString& g) {
    TermRef t = 0;
    return ExecLogicGoal(t, g);
  }
  QListWidget matchInfo, resultsProgress;
};

TEST_F(Binding, StartsTheInstalledRuleProgramOnceAndClosesIt) {
  EXPECT_TRUE(LogicState().LogicConfigPath.endsWith("/PrologFiles/Amzi6.cfg"));
  EXPECT_TRUE(LogicState().RuleProgramPath.endsWith("/PrologFiles/Matcher_TQ.xpl"));
  PrepareLogicServer();
  EXPECT_TRUE(LogicState().LogicServerRunning);
  EXPECT_TRUE(LogicState().LogicServerStartedOnce);
  EXPECT_EQ(ui::currentStatus(), "");
  // This fact marks the engine instance: it must survive the second PrepareLogicServer and be gone
  // after a close and a new start.
  ASSERT_TRUE(goal("assert(kept(1))"));
  PrepareLogicServer();  // a running engine keeps its facts
  // The status text tells the two calls apart. A real start ends by clearing it, while a call that
  // finds the engine running leaves this text standing.
  EXPECT_EQ(ui::currentStatus(), "Preparing Logic Server engine. Please wait...");
  EXPECT_TRUE(goal("kept(1)"));
  CloseLogicServer();
  EXPECT_FALSE(LogicState().LogicServerRunning);
  // A closed engine is not reached: goals fail, lists end, values stay unset.
  EXPECT_FALSE(goal("true"));
  // PopLogicList answers true when there is nothing more to take, so a loop over a list ends at
  // once when the engine is closed.
  TermRef list = 1;
  QVariant v;
  EXPECT_TRUE(PopLogicList(list, logic::TermType, v));
  GetLogicArg(1, 1, logic::DoubleType, v);
  EXPECT_FALSE(v.isValid());
  // The text starts out as "x", so an empty result proves that the output is cleared and not
  // merely left alone.
  QString text = "x";
  LogicTermToString(1, text, 300);
  EXPECT_TRUE(text.isEmpty());
  EXPECT_TRUE(dialogs.messages().isEmpty());
  // The next run starts a fresh engine.
  PrepareLogicServer();
  EXPECT_TRUE(LogicState().LogicServerRunning);
  // The new engine may not know kept/1 at all, and calling an unknown predicate can throw. The
  // catch turns that into plain failure; an uncaught error would show boxes and stop the run.
  EXPECT_FALSE(goal("catch(kept(1), _, fail)"));
}

TEST_F(Binding, LoadingStepsAreCountedInTheStatusBar) {
  // The two directives run while the program loads, but the body of step runs only when the goal
  // is called. Loading therefore reports steps 1 and 2, and the third message waits for line
  // "step" to be asked.
  useProgram(":- vb_msgHomoProgress(a).\n:- vb_msgHomoProgress(b).\nstep :- vb_msgHomoProgress(x).\n");
  QStringList statuses;
  // The sink holds a reference to the local list, so it is removed right after the start, before
  // the list goes out of scope.
  ui::setStatusSink([&](const QString& s) { statuses << s; });
  StartLogicServer();
  ui::setStatusSink(nullptr);
  EXPECT_EQ(statuses, QStringList({"Finished consulting 1 of 7900 rows.", "Finished consulting 2 of 7900 rows.", ""}));
  // The counter goes back to 0 once loading ends, which is why the later step reports 1 and not 3.
  EXPECT_EQ(LogicState().ConsultStepCount, 0);
  ASSERT_TRUE(goal("step"));
  EXPECT_EQ(ui::currentStatus(), "Finished consulting 1 of 7900 rows.");
}

TEST_F(Binding, MessagesGoToTheRoutedListWithTheirIndent) {
  StartLogicServer();
  // Target is the one list that should receive the message, or null when both flags are off and
  // the message is dropped. With both flags on, the match list wins. Each level above 0 adds one
  // ":   ", so level 2 gives ":   :   hello".
  struct Case {
    bool match, results;
    QString level;
    QListWidget* target;
    QString shown;
  } cases[] = {
      {true, false, "2", &matchInfo, ":   :   hello"},
      {true, true, "0", &matchInfo, "hello"},
      {false, true, "-1", &resultsProgress, "hello"},
      {true, false, "'two'", &matchInfo, "hello"},  // not an integer: level -1, no indent
      {false, false, "1", nullptr, ""},
  };
  for (const auto& c : cases) {
    // Both lists are emptied for each case so that the sum of their counts also proves that the
    // other list received nothing.
    matchInfo.clear();
    resultsProgress.clear();
    LogicState().MatchMessagesOn = c.match;
    LogicState().ResultsMessagesOn = c.results;
    // The level is set first in the same goal because the message that follows takes its indent
    // from the stored level.
    ASSERT_TRUE(goal("vb_msglevel(" + c.level + "), vb_msgRlist(hello)"));
    if (c.target) {
      ASSERT_EQ(c.target->count(), 1);
      EXPECT_EQ(c.target->item(0)->text(), c.shown);
      EXPECT_EQ(c.target->currentRow(), 0);
    }
    EXPECT_EQ(matchInfo.count() + resultsProgress.count(), c.target ? 1 : 0) << c.level.toStdString();
  }
  // The last case dropped its message, yet its level 1 was stored: setting the level does not
  // depend on where messages go.
  EXPECT_EQ(LogicState().MessageLevel, 1);
  EXPECT_EQ(GetMessageIndent(), ":   ");

  // At 2000 lines the list is cleared before the next message.
  LogicState().MatchMessagesOn = true;
  LogicState().ResultsMessagesOn = false;
  matchInfo.clear();
  // The list is filled right up to the limit. The next message finds 2000 lines, clears them and
  // adds itself, so 1 line remains and not 2001.
  for (int i = 0; i < 2000; ++i) matchInfo.addItem("x");
  ASSERT_TRUE(goal("vb_msglevel(0), vb_msgRlist('last one')"));
  ASSERT_EQ(matchInfo.count(), 1);
  EXPECT_EQ(matchInfo.item(0)->text(), "last one");

  // A long message is cut to its buffer.
  matchInfo.clear();
  // The goal builds an atom of 400 letters: length makes 400 free variables, maplist binds each to
  // the code of "a", and atom_codes joins them. The shown text is one shorter than the buffer
  // length.
  ASSERT_TRUE(goal("length(L, 400), maplist(=(0'a), L), atom_codes(A, L), vb_msgRlist(A)"));
  EXPECT_EQ(matchInfo.item(0)->text().size(), TextAnswerLength - 1);

  // Both flags have to change here. Turning on the results flag alone would not move the messages,
  // since the match flag takes precedence when both are up.
  RouteMessagesToResults();
  EXPECT_TRUE(LogicState().ResultsMessagesOn);
  EXPECT_FALSE(LogicState().MatchMessagesOn);
}

TEST_F(Binding, AnErrorAnswerShowsItsBoxesStopsTheRunAndClosesTheEngine) {
  StartLogicServer();
  EXPECT_FALSE(goal("throw(oops)"));
  const auto shown = dialogs.messages();
  ASSERT_EQ(shown.size(), 2);
  // The first box quotes the goal and the engine's return code; the second carries the engine's
  // own error text, which names the thrown term.
  EXPECT_EQ(shown[0].text, "clause = throw(oops)\r\ntf = " + QString::number(logic::GoalException));
  EXPECT_EQ(shown[0].buttons, ui::Buttons::OK);
  EXPECT_EQ(shown[0].icon, ui::Icon::None);
  EXPECT_TRUE(shown[1].text.startsWith("lsExecStr Unexpected Error! "));
  EXPECT_TRUE(shown[1].text.contains("oops"));
  EXPECT_EQ(shown[1].title, "Unexpected Error");
  EXPECT_EQ(shown[1].icon, ui::Icon::Exclamation);
  EXPECT_TRUE(CurrentRun().MatchStopRequested);
  EXPECT_FALSE(LogicState().LogicServerRunning);
  // With the engine closed, a further goal fails quietly, so one error does not lead to a chain of
  // boxes: the count stays at 2.
  EXPECT_FALSE(goal("true"));
  EXPECT_EQ(dialogs.messages().size(), 2);

  // The next run starts the engine again.
  CurrentRun().MatchStopRequested = false;
  PrepareLogicServer();
  EXPECT_TRUE(goal("true"));
}

TEST_F(Binding, AnErrorWhileTheStopFlagIsUpShowsItsBoxesButKeepsTheEngine) {
  StartLogicServer();
  // The flag is raised before the error. The boxes still appear, but the engine is closed only
  // when the error finds the flag down, so the next goal can run.
  CurrentRun().MatchStopRequested = true;
  // The unbalanced parentheses make this a syntax error, so the goal fails while being read and
  // not by throwing as it runs.
  EXPECT_FALSE(goal("foo(("));
  EXPECT_EQ(dialogs.messages().size(), 2);
  EXPECT_TRUE(LogicState().LogicServerRunning);
  EXPECT_TRUE(goal("true"));
}

TEST_F(Binding, ReadErrorsAskWhetherToEndTheProgram) {
  StartLogicServer();
  TermRef t = 0;
  // The solved goal is the term =(X, f(1)), which has just two arguments. Asking for argument 5
  // below is therefore a bad argument.
  ASSERT_TRUE(ExecLogicGoal(t, "X = f(1)"));
  // Scripted answers are used up in order: OK closes the error box, and No answers the question
  // about ending the program.
  dialogs.queueAnswer(ui::Answer::OK);
  dialogs.queueAnswer(ui::Answer::No);
  QVariant v;
  GetLogicArg(t, 5, logic::DoubleType, v);
  EXPECT_FALSE(v.isValid());
  auto shown = dialogs.messages();
  ASSERT_EQ(shown.size(), 2);
  EXPECT_TRUE(shown[0].text.startsWith("lsGetArg Error #" + QString::number(logic::BadArgument) + ": "));
  EXPECT_EQ(shown[0].icon, ui::Icon::Critical);
  EXPECT_EQ(shown[0].title, "ErrorHandler (in LogicServerBinding.cpp)");
  EXPECT_EQ(shown[1].text, "OK to end program execution?");
  EXPECT_EQ(shown[1].buttons, ui::Buttons::YesNo);
  EXPECT_EQ(shown[1].title, "ErrorHandler (in LogicServerBinding.cpp)");
  // No only keeps the program alive. The run is still stopped and the engine is still closed, as
  // the next two checks show.
  EXPECT_EQ(host.endProgramCalls, 0);
  EXPECT_TRUE(CurrentRun().MatchStopRequested);
  EXPECT_FALSE(LogicState().LogicServerRunning);

  // Yes ends the program.
  CurrentRun().MatchStopRequested = false;
  StartLogicServer();
  ASSERT_TRUE(ExecLogicGoal(t, "X = f(1)"));
  dialogs.queueAnswer(ui::Answer::OK);
  dialogs.queueAnswer(ui::Answer::Yes);
  GetLogicArg(t, 2, logic::DoubleType, v);  // f(1) = X: argument 2 is f(1), no number
  // The test host merely counts the request, so the test process goes on. The EndProgram test
  // below covers an exit that really happens.
  EXPECT_EQ(host.endProgramCalls, 1);
}

TEST_F(Binding, AStartThatCannotLoadTheProgramLeavesNoEngine) {
  // The scratch folder holds no rule program, so the load step is the one that fails and the box
  // names the missing file.
  matching::SetPrologFilePaths(scratch.path());  // no rule program there
  dialogs.queueAnswer(ui::Answer::OK);
  dialogs.queueAnswer(ui::Answer::No);
  StartLogicServer();
  const auto shown = dialogs.messages();
  ASSERT_EQ(shown.size(), 2);
  EXPECT_TRUE(shown[0].text.startsWith("lsLoad Error #" + QString::number(logic::LoadFailed) + ": "));
  EXPECT_TRUE(shown[0].text.contains("Matcher_TQ.xpl"));
  EXPECT_FALSE(LogicState().LogicServerRunning);
  // This flag is set even though the load failed, so it does not tell whether an engine can be
  // used. LogicServerRunning does.
  EXPECT_TRUE(LogicState().LogicServerStartedOnce);
  EXPECT_FALSE(goal("true"));
}

TEST(BindingText, StripTrailingNul) {
  EXPECT_EQ(StripTrailingNul(QString("abc") + QChar(0) + "    "), "abc");
  // Only the nul and the blanks behind it are dropped. A blank before the nul belongs to the text,
  // so "ab " keeps its own.
  EXPECT_EQ(StripTrailingNul(QString("ab ") + QChar(0) + "  "), "ab ");
  EXPECT_EQ(StripTrailingNul("     "), "");
  EXPECT_EQ(StripTrailingNul(""), "");
}

TEST_F(Binding, TheEngineLearnsOntologyAndScoresFromTheDatabases) {
  const QString ont = scratch.file("ont.zyn");
  db::createDatabaseFile(ont);
  {
    // The connection lives only in this block, so the file is closed before the shared connection
    // opens it read-only.
    db::Connection c(ont);
    c.execute("CREATE TABLE tbl_AttList (Attribute VARCHAR(50), ValueDomain VARCHAR(50), InverseAttribute VARCHAR(50), "
              "Type VARCHAR(5), Comment VARCHAR(255))");
    // The rows mix a domain with its own table, a domain that is another attribute, free domains
    // and a differing type. The last domain is no plain table name; the start must still finish
    // without a box and learn the other attributes.
    for (const auto& row : QList<QStringList>{{"Mineral", "Minerals", "O"},
                                              {"Ore Mineral", "Mineral", "O"},
                                              {"Grade", "FreeNumeric", "O"},
                                              {"Name", "FreeText", "O"},
                                              {"Alteration", "Alterations", "R"},
                                              {"Bad", "x]; DROP TABLE tbl_AttList; --", "O"}})
      c.execute("INSERT INTO tbl_AttList (Attribute, ValueDomain, Type) VALUES (?, ?, ?)", {row[0], row[1], row[2]});
    c.execute("CREATE TABLE tblMinerals (NodeID INTEGER, ParentNodeID INTEGER, Minerals VARCHAR(50), MineralCom VARCHAR(50), "
              "MineralInc BIT)");
    // Three rows form one chain through ParentNodeID: node 1 at the top, 2 under 1, 3 under 2. The
    // ancestor trace below must return all three in that order.
    c.execute("INSERT INTO tblMinerals (NodeID, ParentNodeID, Minerals) VALUES (1, 0, 'Sulphide')");
    c.execute("INSERT INTO tblMinerals (NodeID, ParentNodeID, Minerals) VALUES (2, 1, 'Pyrite')");
    c.execute("INSERT INTO tblMinerals (NodeID, ParentNodeID, Minerals) VALUES (3, 2, 'Framboidal Pyrite')");
  }
  const QString sys = scratch.file("sys.zyn");
  db::createDatabaseFile(sys);
  {
    db::Connection c(sys);
    c.execute("CREATE TABLE tbl_PrologScores (ScoreType VARCHAR(50), ScoreReason VARCHAR(255), Score DOUBLE, "
              "Frequency VARCHAR(15), DefaultScore DOUBLE)");
    c.execute("INSERT INTO tbl_PrologScores VALUES ('NotPresentInIns', 'x', 25, 'always', 10)");
  }
  store::OntologyDBConnection().open(kb::GetConnectionString(ont), db::Connection::Mode::ReadOnly);
  store::SystemDBConnection().open(kb::GetConnectionString(sys));

  PrepareLogicServer();
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messageTexts().join("|").toStdString();
  // The names are asked for in lower case although the table holds capitals, and the trace comes
  // back in lower case too. It includes both ends.
  QueryAncestorTraceOf("sulphide", "framboidal pyrite");
  EXPECT_EQ(AncestorLines(), QStringList({"sulphide", "pyrite", "framboidal pyrite"}));
  EXPECT_TRUE(IsIgnoredAttribute("Name"));
  EXPECT_TRUE(IsSpecialAttribute("alteration"));
  EXPECT_FALSE(IsSpecialAttribute("mineral"));
  EXPECT_TRUE(goal("tq_att_related(mineral, 'ore mineral', ca)"));
  QString f = "present";
  // The 25 is the Score column of the row above, not its DefaultScore of 10. Without a database
  // the same frequency gives 10 + 10.
  EXPECT_EQ(GetScoreForSinglePosEditAdvice(f), 25 + 10);

  // Value domains of the facts come from the same ontology.
  EXPECT_EQ(OntologyValueDomain("Grade"), QString("FreeNumeric"));
  EXPECT_EQ(OntologyValueDomain("Unknown"), std::nullopt);

  // Changed scores count from the next run.
  store::SystemDBConnection().execute("UPDATE tbl_PrologScores SET Score = 40");
  f = "always";
  // The engine works on the scores it was given when it was prepared, so the update to 40 is not
  // seen yet and the sum stays 35.
  EXPECT_EQ(GetScoreForSinglePosEditAdvice(f), 25 + 10);
  // The engine is already running, but preparing it again still reads the scores afresh: the sum
  // rises from 35 to 50.
  PrepareLogicServer();
  EXPECT_EQ(GetScoreForSinglePosEditAdvice(f), 40 + 10);

  store::OntologyDBConnection().close();
  store::SystemDBConnection().close();
}

TEST_F(Binding, TheEngineLearnsEveryValueHierarchyOfTheShippedOntology) {
  // This is a reference to the shared connection, not a local one, so it must be closed by hand at
  // the end of the test.
  db::Connection& ont = store::OntologyDBConnection();
  ont.open(kb::GetConnectionString(test::appDir() + "/DB/TQ_ont.zyn"), db::Connection::Mode::ReadOnly);
  PrepareLogicServer();
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messageTexts().join("|").toStdString();
  int tables = 0;
  for (const QString& t : ont.tables()) {
    // Value tables start with "tbl" and a name, other tables with "tbl_". Dropping the first three
    // characters gives the domain, as in tblMinerals to "minerals".
    if (!t.startsWith("tbl") || t.startsWith("tbl_")) continue;
    ++tables;
    EXPECT_TRUE(goal("once(tq_val(" + logic::quoteAtom(t.mid(3).toLower()) + ", _, _))")) << t.toStdString();
  }
  // The fixed count keeps the loop from passing without having checked anything, for instance if
  // the file listed no tables.
  EXPECT_EQ(tables, 17);
  // Values of domains named after their own attribute, and of one reached through another
  // attribute, known as kinds of values two and more levels above them.
  EXPECT_TRUE(goal("value_below(rocktype, monzogranite, 'felsic plutonic rock')"));
  EXPECT_TRUE(goal("value_below(rocktype, monzogranite, 'igneous rock')"));
  // The relation runs one way only: granite is not a kind of monzogranite, so swapping the two
  // must fail.
  EXPECT_FALSE(goal("value_below(rocktype, granite, monzogranite)"));
  EXPECT_TRUE(goal("value_below(mineral, chalcopyrite, sulfides)"));
  EXPECT_TRUE(goal("tq_att_domain(hostrock, rocktype)"));
  EXPECT_TRUE(goal("value_below(geologicage, miocene, cenozoic)"));
  // The links between attributes: inheritance rules, inverses, and each class's attributes.
  EXPECT_TRUE(goal("tq_inherit(instance, orebody, orebody, oremineral, oremineral)"));
  EXPECT_TRUE(goal("tq_inherit(orebody, hostedby, hostrockunit, rocktype, hostrock)"));
  EXPECT_TRUE(goal("tq_inverse(hosts, hostedby)"));
  EXPECT_TRUE(goal("tq_ent_att(instance, country)"));
  // The same attribute is known for instance just above. This failure shows that attributes are
  // kept per class and not in one common pool.
  EXPECT_FALSE(goal("tq_ent_att(depositclass, country)"));
  EXPECT_TRUE(goal("tq_att(tectonicsetting, tectonicsetting, sk)"));
  ont.close();
}

}  // namespace

namespace {

TEST(EndProgram, YesEndsTheProgramAndLeavesTheWorkingDatabaseWhole) {
  tq::test::ScratchDir scratch;
  const QString sys = scratch.file("sys.zyn");
  db::createDatabaseFile(sys);
  {
    db::Connection c(sys);
    c.execute("CREATE TABLE tbl_Scores (MatchObject VARCHAR(255), OverallScore DOUBLE)");
    c.execute("INSERT INTO tbl_Scores VALUES ('kept', 1)");
  }
  // The block runs in a child process, so its exit does not end the test. With no run host set,
  // answering Yes ends the process with code 1 while a transaction is open. Code 3 would mean that
  // the handler had returned.
  EXPECT_EXIT(
      {
        ui::ScriptedDialogs dialogs;
        dialogs.queueAnswer(ui::Answer::OK);
        dialogs.queueAnswer(ui::Answer::Yes);
        SetRunHost(nullptr);
        store::SystemDBConnection().open(kb::GetConnectionString(sys));
        store::SystemDBConnection().beginTransaction();
        store::SystemDBConnection().execute("INSERT INTO tbl_Scores VALUES ('half written', 2)");
        HandleLogicServerError("lsGetArg", logic::BadArgument);
        std::_Exit(3);  // not reached
      },
      ::testing::ExitedWithCode(1), "");
  // The file is opened again after the child is gone. The insert was never committed, so SQLite
  // discards it and only the row 'kept' remains.
  db::Connection c(sys);
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tbl_Scores").toInt(), 1);
  EXPECT_EQ(c.scalar("PRAGMA integrity_check").toString(), "ok");
}

}  // namespace

// Runs that are refused, stopped, held against a second start, or end without results.
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QThread>
#include <new>

#include "RunHarness.h"
#include "kb/KnowledgeBase.h"
#include "matcher/matching/LogicServerBinding.h"
#include "matcher/matching/MatchResults.h"
#include "matcher/matching/MatchingRun.h"
#include "matcher/results/ProgressWindow.h"
#include "platform/ui/Status.h"
#include "tests/matcher/shell/ScriptedServices.h"

using namespace tq;
using namespace tq::test;
using matching::GetMatchObjectCount;

namespace {

class RunOutcomes : public RunHarness {
 protected:
  // The one box shown, as (title, text).
  std::pair<QString, QString> onlyBox() {
    const auto m = dialogs.messages();
    if (m.size() != 1) return {QString::number(m.size()) + " boxes", dialogs.messageTexts().join(" | ")};
    EXPECT_EQ(m[0].icon, ui::Icon::Exclamation);
    return {m[0].title, m[0].text};
  }
  int resultRows() { return store::SystemDBConnection().scalar("SELECT COUNT(*) FROM tbl_Results").toInt(); }
  QString commentFile(const QString& prefix, qint64 nodeId) {
    return app + "PrologFiles/Temp/" + prefix + QString::number(nodeId) + ".res";
  }
  // A Web pane showing the system instances as a list's entries would show.
  void bindWebPane(int tabKey) {
    store::SetPaneDatabase(tabKey, db("TQ_sys_instances.zyn"));
    store::SetPaneRecordSource(tabKey, "tbl_Instances", "tbl_Instances");
    matcher::RefreshPaneTree(tabKey);
    store::PaneSlots(tabKey).DBOpen = true;
  }
};

const std::pair<QString, QString> kNoQuery{"Action Cancelled", "No query object in focus for matching!"};
const std::pair<QString, QString> kNoObjects{"Action Cancelled", "No match objects selected for matching!"};

}  // namespace

TEST_F(RunOutcomes, RefusedRuns) {
  // Nothing in focus: refused before anything is read; the working tables are emptied.
  store::SystemDBConnection().execute("INSERT INTO tbl_Results (NodeID, Attribute) VALUES (1, 'Old')");
  clickMatch(true);
  EXPECT_EQ(onlyBox(), kNoQuery);
  EXPECT_EQ(resultRows(), 0);
  EXPECT_FALSE(results::ProgressWindow());
  EXPECT_EQ(ui::currentStatus(), "Ready.");
  EXPECT_TRUE(main->toolbarButtons()[3]->isEnabled());
  EXPECT_TRUE(main->isEnabled());
  EXPECT_TRUE(main->isMenuEnabled("MenuFile"));
  EXPECT_EQ(main->bottomTabs(true)->selectedKey(), "leftfocus");
  dialogs.clear();

  // A query but no ticked objects.
  putInFocus(store::LeftMdlSys, 2);
  clickMatch(true);
  EXPECT_EQ(onlyBox(), kNoObjects);
  EXPECT_EQ(GetMatchObjectCount(), 0);
  dialogs.clear();

  // The roles follow the tabs: with the left side on its instances the query pane is empty...
  tick(store::RightInsSys, {2, 3});
  selectTopTab(true, "leftins");
  clickMatch(true);
  EXPECT_EQ(onlyBox(), kNoQuery);
  dialogs.clear();
  // ... and with the right side on its models the ticked instances are not match objects.
  selectTopTab(true, "leftmdl");
  selectTopTab(false, "rightmdl");
  clickMatch(true);
  EXPECT_EQ(onlyBox(), kNoObjects);
  dialogs.clear();
  // The other button takes the right side as the query's: nothing in focus there.
  selectTopTab(false, "rightins");
  clickMatch(false);
  EXPECT_EQ(onlyBox(), kNoQuery);
  EXPECT_FALSE(resultsShown());
}

TEST_F(RunOutcomes, NoMatchObjectsReturned) {
  // Every object is a web description that cannot be fetched.
  putInFocus(store::LeftMdlSys, 2);
  bindWebPane(store::RightInsWeb);
  tick(store::RightInsWeb, {2, 3});
  clickMatch(true);
  EXPECT_EQ(onlyBox(), std::make_pair(QString("Action Cancelled"),
                                      QString("No match objects returned!\r\nFailed to download descriptions from web.")));
  EXPECT_FALSE(resultsShown());
  EXPECT_EQ(resultRows(), 0);
  EXPECT_EQ(ui::currentStatus(), "Ready.");
  dialogs.clear();

  // A fetched copy is matched from the copy; the one that fails is left out without a word.
  const QString copy = app + "DB/BU/\u00dfackup D-web.zyn";
  ASSERT_TRUE(QFile::copy(db("TQ_sys_instances.zyn"), copy));
  ScriptedWebLists webLists;
  matcher::Shell().webLists = &webLists;
  webLists.download = [&](int, qint64 nodeId, QString& path, QString& table) {
    if (nodeId != 3) return false;
    path = copy;
    table = kb::NodeTableName(3);
    return true;
  };
  clickMatch(true);
  matcher::Shell().webLists = &matcher::Shell().programWebLists;
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messageTexts().join(" | ").toStdString();
  ASSERT_TRUE(resultsShown());
  ASSERT_EQ(GetMatchObjectCount(), 1);
  EXPECT_EQ(matching::MatchObjectAt(0).Source.DBPath, copy);
  EXPECT_EQ(resultsWindow()->cmbPick->count(), 1);
  EXPECT_EQ(resultsWindow()->txtRank->text(), "1");
  EXPECT_EQ(resultsWindow()->cmbPick->itemText(0), titleOf("TQ_sys_instances.zyn", "tbl_Instances", 3) + " (Score = " +
                                                       QString::number(matching::MatchObjectAt(0).OverallScore) + ")");
}

TEST_F(RunOutcomes, ARunStartsFromAnEmptyCommentFolder) {
  // Files of a previous run, one of them read-only, one hidden, one of another kind.
  const QString temp = app + "PrologFiles/Temp/";
  QDir().mkpath(temp);
  const QStringList old{"s_999.res", "u_7.res", ".hidden", "notes.txt"};
  for (const QString& name : old) {
    QFile f(temp + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
  }
  ASSERT_TRUE(QFile::setPermissions(temp + "u_7.res", QFile::ReadOwner));
  // What an earlier program set aside and did not live to remove.
  const QString prolog = app + "PrologFiles/";
  ASSERT_TRUE(QDir().mkpath(prolog + "Temp.removing-1/sub"));
  QFile left(prolog + "Temp.removing-1/sub/u_1.res");
  ASSERT_TRUE(left.open(QIODevice::WriteOnly));
  left.close();
  putInFocus(store::LeftMdlSys, 2);
  tick(store::RightInsSys, {2, 3});
  clickMatch(true);
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messageTexts().join(" | ").toStdString();
  ASSERT_TRUE(resultsShown());
  EXPECT_EQ(QDir(temp).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
            (QStringList{"s_2.res", "s_3.res"}));
  // The old files go on a thread of their own.
  const auto prologFolder = [&] {
    QStringList names = QDir(prolog).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    names.removeIf([&](const QString& n) { return n != "Temp" && !n.startsWith("Temp."); });
    return names;
  };
  for (int waited = 0; waited < 5000 && prologFolder() != QStringList{"Temp"}; waited += 10) QThread::msleep(10);
  EXPECT_EQ(prologFolder(), QStringList{"Temp"});
}

// A run that runs out of memory says so in the system's words, naming what was being matched, on
// the engine's threads and on the one-thread path alike; no results, no progress window.
TEST_F(RunOutcomes, ARunOutOfMemoryNamesWhatWasBeingMatched) {
  putInFocus(store::LeftMdlSys, 2);
  tick(store::RightInsSys, {2});
  bindWebPane(store::RightInsWeb);
  tick(store::RightInsWeb, {3});
  ScriptedWebLists webLists;
  matcher::Shell().webLists = &webLists;
  const auto restore = qScopeGuard([] {
    matching::LogicState().MatchThreads = -1;
    matcher::Shell().webLists = &matcher::Shell().programWebLists;
  });
  webLists.download = [](int, qint64, QString&, QString&) -> bool { throw std::bad_alloc(); };
  const QString expected = "The matching could not be completed.\r\n\r\nThe matching of the model \"" +
                           titleOf("TQ_sys_models.zyn", "tbl_Models", 2) + "\" with the instance \"" +
                           titleOf("TQ_sys_instances.zyn", "tbl_Instances", 3) + "\", the 2nd of 2, ran out of memory.";
  for (int threads : {-1, 0}) {
    SCOPED_TRACE(threads);
    matching::LogicState().MatchThreads = threads;
    dialogs.clear();
    clickMatch(true);
    ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.messageTexts().join(" | ").toStdString();
    EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Critical);
    EXPECT_EQ(dialogs.messages()[0].text, expected);
    EXPECT_FALSE(resultsShown());
    EXPECT_FALSE(results::ProgressWindow());
    EXPECT_EQ(ui::currentStatus(), "Ready.");
    EXPECT_TRUE(main->toolbarButtons()[3]->isEnabled());
  }
}

TEST_F(RunOutcomes, EveryGoalFails) {
  // A rule program whose match goal fails for every object.
  rewriteRuleProgram(
      {{"match(_, _, Score, Penalties, Rewards, Comments) :-",
        "match(_, _, _, _, _, _) :- fail.\nunused_match(_, _, Score, Penalties, Rewards, Comments) :-"},
       // The same for the goal the engine's threads run.
       {"match_facts(Role, Facts, Score, Penalties, Rewards, Comments) :-",
        "match_facts(_, _, _, _, _, _) :- fail.\nunused_match_facts(Role, Facts, Score, Penalties, Rewards, Comments) :-"}});
  if (HasFatalFailure()) return;

  putInFocus(store::LeftMdlSys, 2);
  tick(store::RightInsSys, {2, 7});
  for (int threads : {-1, 0}) {
    SCOPED_TRACE(threads);
    matching::LogicState().MatchThreads = threads;
    dialogs.clear();
    clickMatch(true);
    EXPECT_EQ(onlyBox(), std::make_pair(QString("Action Cancelled"), QString("No match objects returned!")));
    EXPECT_FALSE(resultsShown());
    EXPECT_EQ(GetMatchObjectCount(), 0);
  }
  matching::LogicState().MatchThreads = -1;
}

TEST_F(RunOutcomes, StopEndsTheRunWithoutResults) {
  putInFocus(store::LeftMdlSys, 2);
  QList<qint64> ids;
  for (qint64 id = 2; id <= 20; ++id) ids << id;
  tick(store::RightInsSys, ids);
  // The last object is a web description: its download gives the message loop a turn however
  // quickly the engine's threads matched the others, as a loaded machine has them.
  const QString copy = app + "DB/BU/web copy.zyn";
  ASSERT_TRUE(QFile::copy(db("TQ_sys_instances.zyn"), copy));
  bindWebPane(store::RightInsWeb);
  tick(store::RightInsWeb, {21});
  ScriptedWebLists webLists;
  matcher::Shell().webLists = &webLists;
  const auto restore = qScopeGuard([] { matcher::Shell().webLists = &matcher::Shell().programWebLists; });
  webLists.download = [&](int, qint64 nodeId, QString& path, QString& table) {
    path = copy;
    table = kb::NodeTableName(nodeId);
    return true;
  };
  // Stop is pressed while an object after the first is read (the k-th).
  int k = 0;
  bool noticeShown = false;
  const QRegularExpression processing("^Processing the (\\d+)");
  QTimer poll;
  poll.setInterval(0);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    results::DiagMatchProgress* p = results::ProgressWindow();
    const QRegularExpressionMatch m = processing.match(ui::currentStatus());
    if (k || !p || !m.hasMatch() || m.captured(1).toInt() < 2) return;
    k = m.captured(1).toInt();
    p->cmdStopMatch->click();
    noticeShown = p->closeNotice() && p->closeNotice()->isVisible();
  });
  poll.start();
  clickMatch(true);
  poll.stop();
  ASSERT_GE(k, 2) << "the run gave the message loop no turn while it read its objects";
  EXPECT_TRUE(noticeShown);
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messageTexts().join(" | ").toStdString();
  EXPECT_FALSE(resultsShown());
  EXPECT_FALSE(results::ProgressWindow());
  EXPECT_EQ(ui::currentStatus(), "Ready.");
  EXPECT_FALSE(matching::CurrentRun().MatchStopRequested);
  EXPECT_EQ(resultRows(), 0);
  // The objects before were matched; the one being read was not matched; none after it.
  ASSERT_EQ(GetMatchObjectCount(), 20);
  auto matched = [this](int i) { return QFile::exists(commentFile("s_", matching::MatchObjectAt(i).NodeID)); };
  for (int i = 0; i < k - 1; ++i) EXPECT_TRUE(matched(i)) << i;
  EXPECT_FALSE(matched(k - 1));
  if (k < 20) { EXPECT_FALSE(matched(k)); }
  EXPECT_TRUE(main->isEnabled());
  EXPECT_TRUE(main->toolbarButtons()[3]->isEnabled());

  // The next run goes through.
  clickMatch(true);
  EXPECT_TRUE(resultsShown());
  EXPECT_EQ(GetMatchObjectCount(), 20);
}

TEST_F(RunOutcomes, NothingReentersARunOrChangesWhatItReads) {
  putInFocus(store::LeftMdlSys, 2);
  tick(store::RightInsSys, {2, 3, 7, 8, 9, 10, 11, 12, 13, 14});
  int runsStarted = 0;
  bool checked = false;
  struct Seen {
    bool mainEnabled = true, menuBarEnabled = true, button4 = true, frameClosed = false, progressEnabled = false;
    int objects = 0;
  } seen;
  QTimer poll;
  poll.setInterval(0);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    results::DiagMatchProgress* p = results::ProgressWindow();
    if (checked || !p || !ui::currentStatus().startsWith("Processing the ")) return;
    checked = true;
    matcher::MdiFrame* frame = matcher::MdiFrame::instance();
    seen.mainEnabled = main->isEnabled();
    seen.menuBarEnabled = frame->menuBar()->isEnabled();
    seen.button4 = main->toolbarButtons()[3]->isEnabled();
    seen.progressEnabled = p->isEnabled() && p->frameWidget()->isEnabled() && p->cmdStopMatch->isEnabled();
    // Clicks that reach the program anyway start nothing and change nothing.
    const int before = GetMatchObjectCount();
    main->toolbarButtons()[3]->trigger();
    main->toolbarButtons()[4]->trigger();
    matching::RunMatching(true);
    ++runsStarted;
    seen.objects = GetMatchObjectCount() - before;
    // The frame cannot be closed meanwhile.
    seen.frameClosed = frame->close();
  });
  poll.start();
  clickMatch(true);
  poll.stop();
  ASSERT_TRUE(checked);
  EXPECT_FALSE(seen.mainEnabled);
  EXPECT_FALSE(seen.menuBarEnabled);
  EXPECT_FALSE(seen.button4);
  EXPECT_TRUE(seen.progressEnabled);
  EXPECT_FALSE(seen.frameClosed);
  EXPECT_EQ(seen.objects, 0);
  EXPECT_EQ(runsStarted, 1);
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messageTexts().join(" | ").toStdString();
  ASSERT_TRUE(resultsShown());
  EXPECT_EQ(GetMatchObjectCount(), 10);
  // Afterwards everything takes input again.
  EXPECT_TRUE(main->isEnabled());
  EXPECT_TRUE(matcher::MdiFrame::instance()->menuBar()->isEnabled());
  EXPECT_TRUE(resultsWindow()->frameWidget()->isEnabled());
  EXPECT_TRUE(main->toolbarButtons()[3]->isEnabled());
  EXPECT_FALSE(matching::IsMatchingBusy());
}

TEST_F(RunOutcomes, AnUnreadableObjectIsLeftOutAndNamed) {
  // In the file of the ticked objects, one object's table gone and another's a view over a
  // third object's rows.
  const QString file = db("TQ_sys_instances.zyn");
  const QString gone = titleOf("TQ_sys_instances.zyn", "tbl_Instances", 7);
  const QString viewed = titleOf("TQ_sys_instances.zyn", "tbl_Instances", 3);
  {
    db::Connection c(file);
    c.executeNative("DROP TABLE tbl_0000000007");
    c.executeNative("DROP TABLE tbl_0000000003");
    c.executeNative("CREATE VIEW tbl_0000000003 AS SELECT * FROM tbl_0000000002");
  }
  putInFocus(store::LeftMdlSys, 2);
  tick(store::RightInsSys, {2, 3, 7, 8});
  for (int threads : {-1, 0}) {
    SCOPED_TRACE(threads);
    matching::LogicState().MatchThreads = threads;
    dialogs.clear();
    clickMatch(true);
    const QString text = onlyBox().second;
    EXPECT_TRUE(text.startsWith("2 descriptions could not be read from their files, so they were left out of the "
                                "matching:\r\n"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("\r\n\"" + viewed + "\" in " + file + ": The file holds a view named tbl_0000000003"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("\r\n\"" + gone + "\" in " + file + ": The file has no table named tbl_0000000007, which should hold the object's rows.")) << text.toStdString();
    EXPECT_FALSE(text.contains("SELECT")) << text.toStdString();
    // The others are ranked and shown.
    ASSERT_TRUE(resultsShown());
    ASSERT_EQ(GetMatchObjectCount(), 2);
    QList<qint64> ranked{matching::MatchObjectAt(0).NodeID, matching::MatchObjectAt(1).NodeID};
    std::sort(ranked.begin(), ranked.end());
    EXPECT_EQ(ranked, (QList<qint64>{2, 8}));
    EXPECT_EQ(resultsWindow()->cmbPick->count(), 2);
  }
  matching::LogicState().MatchThreads = -1;

  // One object alone is named in a sentence of its own.
  dialogs.clear();
  tick(store::RightInsSys, {2, 7});
  clickMatch(true);
  EXPECT_EQ(onlyBox().second, "The description \"" + viewed + "\" could not be read from the file " + file +
                      ", so it was left out of the matching.\r\n\r\nThe file holds a view named tbl_0000000003 where "
                      "the object's table should be; an object's rows are read from a table only.");
  EXPECT_TRUE(resultsShown());
}

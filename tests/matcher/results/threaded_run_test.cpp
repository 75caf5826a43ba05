// A whole matching run on the engine's threads against the same run on one thread: a model in
// focus against a few hundred synthetic deposits; and Stop during a run on the threads.
#include <QLineEdit>
#include <QElapsedTimer>
#include <QListWidget>
#include <atomic>
#include <random>
#include <thread>

#include "RunHarness.h"
#include "KnowledgeBaseBuilder.h"
#include "matcher/matching/LogicServerBinding.h"
#include "matcher/matching/MatchingRun.h"
#include "matcher/results/ProgressWindow.h"
#include "matcher/shell/UserDatabases.h"
#include "platform/ui/Status.h"

using namespace tq;
using namespace tq::test;
using matching::GetMatchObjectCount;
using matching::MatchObjectAt;

namespace {

constexpr int kDescriptions = 300;

class ThreadedRun : public RunHarness {
 protected:
  void SetUp() override {
    RunHarness::SetUp();
    ui::setStatusSink([this](const QString& text) {
      statuses << text;
      // At the end of each object: what the two progress lists show once drawn.
      if (text.startsWith("Finish matching") && results::ProgressWindow()) {
        matching::DrawProgressLists();
        for (QListWidget* list : {results::ProgressWindow()->lstConsultInfo, results::ProgressWindow()->lstMatchInfo}) {
          QStringList lines;
          for (int r = 0; r < list->count(); ++r) lines << list->item(r)->text();
          progressLines << lines.join("\n");
        }
      }
      if (onStatus) onStatus(text);
    });
  }
  void TearDown() override {
    ui::setStatusSink(nullptr);
    matching::LogicState().MatchThreads = -1;
    RunHarness::TearDown();
  }

  // Deposits made from the shipped system instances: each copies one of them, with about half
  // of its values taken from other instances' rows of the same attribute and a tenth of its
  // frequencies turned over.
  QString makeDeposits(int count) {
    db::Connection sys(db("TQ_sys_instances.zyn"));
    QVector<QVector<kb::NodeRow>> templates;
    QHash<QString, QStringList> values;
    const db::Recordset index = sys.query("SELECT NodeID FROM tbl_Instances WHERE ParentNodeID <> 0 ORDER BY NodeID");
    for (int r = 0; r < index.rowCount(); ++r) {
      templates << kb::ReadNodeRows(sys.query("SELECT * FROM [" + kb::NodeTableName(index.value(r, 0).toLongLong()) + "]"));
      for (const kb::NodeRow& row : templates.last())
        if (row.NodeType != "trunk" && !row.NodeValue.isEmpty()) values[row.Attribute] << row.NodeValue;
    }
    const QString path = app + "DB/Synthetic deposits.zyn";
    KnowledgeBaseBuilder kb(path, kb::ObjectKind::Instance);
    std::mt19937 rng(20261213);
    std::uniform_real_distribution<double> u(0, 1);
    for (int i = 0; i < count; ++i) {
      const QString title = QString("Synthetic %1").arg(i + 1, 3, 10, QChar('0'));
      const qint64 id = kb.addObject(title);
      QVector<kb::NodeRow> rows = templates[i % templates.size()];
      for (kb::NodeRow& row : rows) {
        if (row.NodeType == "trunk") {
          row.NodeValue = title;
          continue;
        }
        const QStringList& pool = values.value(row.Attribute);
        if (!pool.isEmpty() && u(rng) < 0.5) row.NodeValue = pool[std::uniform_int_distribution<int>(0, pool.size() - 1)(rng)];
        if (u(rng) < 0.1) row.Frequency = row.Frequency == "present" ? "absent" : "present";
      }
      kb.addRows(id, rows);
    }
    kb.write();
    return path;
  }

  void openAndTickAll(const QString& path) {
    QLineEdit pathBox;
    dialogs.queueFile(path);
    matcher::OpenUserDatabase(store::RightInsUser, &pathBox);
    treegrid::TreeGrid* tree = paneTree(store::RightInsUser);
    ASSERT_TRUE(store::PaneSlots(store::RightInsUser).DBOpen && tree && tree->rootCount() > 0);
    store::PaneSlots(store::RightInsUser).CheckedCount += matcher::ToggleNodeCheck(tree->root(0));
  }

  // What a run leaves: every object's scores in ranked order, and every comment file.
  struct Outcome {
    QStringList scores;
    QMap<QString, QByteArray> commentFiles;
    QStringList statuses;
    QStringList progressLines;
  };
  Outcome run(int threads) {
    matching::LogicState().MatchThreads = threads;
    statuses.clear();
    progressLines.clear();
    dialogs.clear();
    clickMatch(true);
    Outcome o;
    for (int i = 0; i < GetMatchObjectCount(); ++i) {
      const matching::MatchObjectEntry& e = MatchObjectAt(i);
      o.scores << QString("%1 %2 raw %3 penalties %4 rewards %5 overall %6")
                      .arg(e.Title)
                      .arg(e.NodeID)
                      .arg(e.RawScore, 0, 'g', 17)
                      .arg(e.Penalties, 0, 'g', 17)
                      .arg(e.Rewards, 0, 'g', 17)
                      .arg(e.OverallScore, 0, 'g', 17);
    }
    QDir temp(app + "PrologFiles/Temp");
    for (const QString& name : temp.entryList(QDir::Files)) {
      QFile f(temp.filePath(name));
      if (f.open(QIODevice::ReadOnly)) o.commentFiles.insert(name, f.readAll());
    }
    o.statuses = statuses;
    o.progressLines = progressLines;
    return o;
  }

  QStringList statuses, progressLines;
  std::function<void(const QString&)> onStatus;
};

TEST_F(ThreadedRun, ScoresCommentFilesAndStatusTextsEqualThoseOfTheOneThreadRun) {
  putInFocus(store::LeftMdlSys, 2);  // Porphyry Cu
  openAndTickAll(makeDeposits(kDescriptions));

  const Outcome alone = run(0);
  ASSERT_TRUE(dialogs.messages().isEmpty()) << dialogs.messageTexts().join(" | ").toStdString();
  ASSERT_EQ(alone.scores.size(), kDescriptions);
  ASSERT_EQ(alone.commentFiles.size(), kDescriptions);
  EXPECT_TRUE(resultsShown());
  EXPECT_FALSE(logic::LogicServer::instance().poolRunning());

  const Outcome threaded = run(3);
  ASSERT_TRUE(dialogs.messages().isEmpty()) << dialogs.messageTexts().join(" | ").toStdString();
  EXPECT_EQ(logic::LogicServer::instance().poolThreads(), 3);
  EXPECT_TRUE(resultsShown());
  EXPECT_EQ(threaded.scores, alone.scores);
  // The first run also started the engine (its loading steps); from the start of matching on,
  // the statuses are the same.
  auto fromMatching = [](const QStringList& all) { return all.mid(all.indexOf("Matching Begins. Please wait...")); };
  const QStringList a = fromMatching(alone.statuses), t = fromMatching(threaded.statuses);
  EXPECT_EQ(t.size(), a.size());
  for (qsizetype k = 0; k < std::min(a.size(), t.size()); ++k)
    if (a[k] != t[k]) {
      ADD_FAILURE() << k << ": " << t[k].toStdString() << " instead of " << a[k].toStdString();
      break;
    }
  EXPECT_EQ(a.size(), 2 * kDescriptions + 3);
  // The progress lists' lines of every object, as drawn at its end.
  ASSERT_EQ(alone.progressLines.size(), 2 * kDescriptions);
  ASSERT_EQ(threaded.progressLines.size(), alone.progressLines.size());
  for (qsizetype k = 0; k < alone.progressLines.size(); ++k)
    if (threaded.progressLines[k] != alone.progressLines[k]) {
      ADD_FAILURE() << "object " << k / 2 + 1 << ":\n" << threaded.progressLines[k].toStdString() << "\ninstead of\n"
                    << alone.progressLines[k].toStdString();
      break;
    }
  const QStringList firstMatchLines = alone.progressLines[1].split("\n");
  EXPECT_EQ(firstMatchLines.value(0), "Reading info of instance Synthetic 001:");
  EXPECT_EQ(firstMatchLines.value(1), "Matching Progress info with instance Synthetic 001:");
  EXPECT_GT(firstMatchLines.size(), 10);
  EXPECT_EQ(firstMatchLines.last(), "");
  EXPECT_TRUE(alone.progressLines[0].startsWith("Reading information on ")) << alone.progressLines[0].toStdString();
  ASSERT_EQ(threaded.commentFiles.keys(), alone.commentFiles.keys());
  for (const QString& name : alone.commentFiles.keys()) {
    EXPECT_FALSE(alone.commentFiles[name].isEmpty()) << name.toStdString();
    EXPECT_EQ(threaded.commentFiles[name], alone.commentFiles[name]) << name.toStdString();
  }
  // The statuses of one object, in the order a user reads them.
  const qsizetype first = alone.statuses.indexOf("Processing the 1st instance Synthetic 001, 299 instances remaining for match ... ");
  ASSERT_GE(first, 0) << alone.statuses.join("\n").toStdString();
  EXPECT_EQ(alone.statuses.value(first + 1), "Finish matching with the first 1 instances, 299 instances remaining for match ... ");
  EXPECT_EQ(alone.statuses.last(), "Ready.");
}

// On one thread a run gives each object's facts to the match goal as one list; a rule program
// without that goal has them asserted and matched with match/6, with the same results.
TEST_F(ThreadedRun, AOneThreadRunWithoutTheListGoalAssertsTheFactsWithTheSameResults) {
  putInFocus(store::LeftMdlSys, 2);  // Porphyry Cu
  openAndTickAll(makeDeposits(60));
  const Outcome asList = run(0);
  ASSERT_TRUE(dialogs.messages().isEmpty()) << dialogs.messageTexts().join(" | ").toStdString();
  ASSERT_EQ(asList.commentFiles.size(), 60);

  rewriteRuleProgram({{"match_facts(Role, Facts, Score, Penalties, Rewards, Comments) :-",
                       "unused_match_facts(Role, Facts, Score, Penalties, Rewards, Comments) :-"}});
  if (HasFatalFailure()) return;
  matching::CloseLogicServer();

  const Outcome asserted = run(0);
  ASSERT_TRUE(dialogs.messages().isEmpty()) << dialogs.messageTexts().join(" | ").toStdString();
  EXPECT_FALSE(matching::ListMatchGoalLoaded());
  EXPECT_EQ(asserted.scores, asList.scores);
  EXPECT_EQ(asserted.commentFiles, asList.commentFiles);
  EXPECT_EQ(asserted.progressLines, asList.progressLines);
  auto fromMatching = [](const QStringList& all) { return all.mid(all.indexOf("Matching Begins. Please wait...")); };
  EXPECT_EQ(fromMatching(asserted.statuses), fromMatching(asList.statuses));
}

TEST_F(ThreadedRun, StopOnTheThreadsEndsTheRunWithNoResults) {
  putInFocus(store::LeftMdlSys, 2);
  openAndTickAll(makeDeposits(kDescriptions));
  int processed = 0;
  onStatus = [&](const QString& text) {
    if (!text.startsWith("Processing the ")) return;
    if (++processed == 40) results::ProgressWindow()->cmdStopMatch_Click();
  };
  const Outcome stopped = run(3);
  EXPECT_EQ(processed, 40);  // no object is announced after Stop
  // The objects before the one announced have their comment files; it and those read ahead
  // of it have none.
  EXPECT_EQ(stopped.commentFiles.size(), 39);
  for (int i = 1; i <= 39; ++i) EXPECT_TRUE(stopped.commentFiles.contains(QString("u_%1.res").arg(i + 1))) << i;
  EXPECT_EQ(ui::currentStatus(), "Ready.");
  EXPECT_EQ(stopped.statuses.last(), "Ready.");
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messageTexts().join(" | ").toStdString();
  EXPECT_FALSE(resultsShown());
  EXPECT_FALSE(results::ProgressWindow());
  EXPECT_FALSE(matching::CurrentRun().MatchStopRequested);
  EXPECT_TRUE(main->isEnabled());

  // The next run on the threads goes to its end.
  onStatus = nullptr;
  const Outcome again = run(3);
  EXPECT_EQ(again.commentFiles.size(), static_cast<qsizetype>(kDescriptions));
  EXPECT_TRUE(resultsShown());
}

// The run reads many descriptions within one read transaction; a program writing the knowledge
// base meanwhile still gets its turn within a moment, and the run's results are as without it.
TEST_F(ThreadedRun, AProgramWritingTheKnowledgeBaseDuringARunIsNotHeldUp) {
  putInFocus(store::LeftMdlSys, 2);
  const QString path = makeDeposits(kDescriptions);
  db::Connection(path).execute("CREATE TABLE tbl_Notes (Note VARCHAR(50))");
  openAndTickAll(path);
  const Outcome quiet = run(3);
  ASSERT_EQ(quiet.commentFiles.size(), kDescriptions);

  std::atomic<bool> running{true};
  std::atomic<int> writes{0}, refused{0};
  std::atomic<qint64> longestMs{0};
  std::thread writer([&] {
    db::Connection c(path);
    c.executeNative("PRAGMA synchronous = OFF");  // what is timed is the wait for the file
    while (running) {
      QElapsedTimer t;
      t.start();
      try {
        c.execute("INSERT INTO tbl_Notes (Note) VALUES ('written during a run')");
        ++writes;
      } catch (const db::DbError&) {
        ++refused;
      }
      longestMs = std::max<qint64>(longestMs, t.elapsed());
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });
  QElapsedTimer runTime;
  runTime.start();
  const Outcome written = run(3);
  const qint64 runMs = runTime.elapsed();
  running = false;
  writer.join();
  EXPECT_EQ(refused, 0);
  EXPECT_GT(writes, 0);
  // A writer waits at most for one short read transaction, not for the run's reading (about
  // two thirds of the run).
  EXPECT_LT(longestMs, runMs / 3) << "run " << runMs << " ms";
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messageTexts().join(" | ").toStdString();
  EXPECT_EQ(written.scores, quiet.scores);
  EXPECT_EQ(written.commentFiles, quiet.commentFiles);
}

}  // namespace

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <utility>

#include <QFile>
#include <QStringList>
#include <atomic>

#include "platform/logic/LogicServer.h"
#include "test_support.h"

using namespace tq::logic;

namespace {

// A match goal that answers from its facts alone: the score is the sum of the second
// arguments, penalties the count, rewards the first fact's number; one comment per fact
// and a callback line per fact, so each job's answer tells whose facts it saw.
const char* kProgram = R"PL(
match_facts(Role, Facts, S, P, R, C) :-
    vb_msglevel('1'),
    findall(V, member(f(_, V, _), Facts), Vs),
    sum_list(Vs, S),
    length(Facts, P),
    ( Facts = [f(_, R, _)|_] -> true ; R = 0 ),
    findall(seen(Role, A, W), (member(f(A, _, W), Facts), vb_msgRlist(W)), C).
slow_facts(Role, Facts, S, P, R, C) :- sleep(0.05), match_facts(Role, Facts, S, P, R, C).
raising_facts(_, _, _, _, _, _) :- throw(error(type_error(integer, abc), _)).
failing_facts(_, _, _, _, _, _) :- fail.
odd_list_facts(_, _, 1, 2, 3, [a, 'b c'|tail]).
)PL";

class EnginePoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(ls().init(dir.file("none.cfg")), 0) << ls().exceptMsg().toStdString();
    ASSERT_EQ(ls().addPred("vb_msgRlist", 1, [this] { return ++mainThreadCalls, 1; }), 0);
    ASSERT_EQ(ls().addPred("vb_msglevel", 1, [this] { return ++mainThreadCalls, 1; }), 0);
    const QString program = dir.file("pool.pl");
    QFile f(program);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kProgram);
    f.close();
    ASSERT_EQ(ls().load(program), 0) << ls().exceptMsg().toStdString();
  }
  void TearDown() override {
    if (ls().isRunning()) {
      EXPECT_EQ(ls().close(), 0);
    }
  }
  static LogicServer& ls() { return LogicServer::instance(); }

  // Job k: k + 1 facts f(k, i, 'word k-i'), one of them with a non-ASCII word.
  static MatchJob job(int k, const QString& goal = "match_facts") {
    MatchJob j;
    j.goal = goal;
    j.role = k % 2 ? "minesnip" : "snippet";
    j.factArity = 3;
    for (int i = 0; i <= k; ++i) {
      j.facts << FactArg::fromInt(k) << FactArg::fromInt(i)
              << FactArg::fromAtom(i == 1 ? QString::fromUtf8("pyrrhotite ‘Fe₁₋ₓS’ %1").arg(k)
                                          : QString("word %1-%2").arg(k).arg(i));
    }
    return j;
  }

  tq::test::ScratchDir dir;
  std::atomic<int> mainThreadCalls{0};
};

QStringList texts(const MatchAnswer& a) {
  QStringList out;
  for (const QByteArray& c : a.comments) out << QString::fromUtf8(c);
  return out;
}

QStringList callbacks(const MatchAnswer& a) {
  QStringList out;
  for (const auto& c : a.callbacks) out << c.predicate + ":" + c.text;
  return out;
}

TEST_F(EnginePoolTest, AJobAnswersItsScoresCommentsAndCallbacksAsData) {
  ASSERT_EQ(ls().startPool(2), 0);
  EXPECT_EQ(ls().poolThreads(), 2);
  const quint64 t = ls().submit(job(2));
  MatchAnswer a;
  ASSERT_TRUE(ls().take(t, a));
  EXPECT_EQ(a.rc, 1) << a.message.toStdString();
  EXPECT_EQ(a.score, 3.0);  // 0 + 1 + 2
  EXPECT_EQ(a.penalties, 3.0);
  EXPECT_EQ(a.rewards, 0.0);
  EXPECT_EQ(texts(a), (QStringList{"seen(snippet, 2, word 2-0)", QString::fromUtf8("seen(snippet, 2, pyrrhotite ‘Fe₁₋ₓS’ 2)"),
                                   "seen(snippet, 2, word 2-2)"}));
  EXPECT_EQ(callbacks(a), (QStringList{"vb_msglevel:1", "vb_msgRlist:word 2-0",
                                       QString::fromUtf8("vb_msgRlist:pyrrhotite ‘Fe₁₋ₓS’ 2"), "vb_msgRlist:word 2-2"}));
  EXPECT_EQ(a.listRc, 0);
  // The handlers registered for the engine's own thread were not called.
  EXPECT_EQ(mainThreadCalls.load(), 0);
  // A ticket is answered once.
  EXPECT_FALSE(ls().take(t, a));
}

TEST_F(EnginePoolTest, ThreadedAnswersEqualThoseOfTheEnginesOwnThread) {
  constexpr int kJobs = 60;
  ASSERT_EQ(ls().startPool(0), 0);
  QVector<quint64> tickets;
  for (int k = 0; k < kJobs; ++k) tickets << ls().submit(job(k));
  QVector<MatchAnswer> alone(kJobs);
  for (int k = 0; k < kJobs; ++k) ASSERT_TRUE(ls().take(tickets[k], alone[k]));

  ASSERT_EQ(ls().startPool(4), 0);
  tickets.clear();
  for (int k = 0; k < kJobs; ++k) tickets << ls().submit(job(k));
  // Taken in reverse order: answers wait for their taker.
  for (int k = kJobs - 1; k >= 0; --k) {
    MatchAnswer a;
    ASSERT_TRUE(ls().take(tickets[k], a)) << k;
    EXPECT_EQ(a.rc, 1);
    EXPECT_EQ(a.score, alone[k].score) << k;
    EXPECT_EQ(a.penalties, alone[k].penalties) << k;
    EXPECT_EQ(a.rewards, alone[k].rewards) << k;
    EXPECT_EQ(a.comments, alone[k].comments) << k;
    EXPECT_EQ(callbacks(a), callbacks(alone[k])) << k;
    EXPECT_EQ(a.penalties, k + 1.0);
  }
  EXPECT_EQ(mainThreadCalls.load(), 0);
}

TEST_F(EnginePoolTest, ErrorsFailuresAndBadListsComeBackWithTheirCodes) {
  for (int threads : {0, 2}) {
    SCOPED_TRACE(threads);
    ASSERT_EQ(ls().startPool(threads), 0);
    struct Case {
      QString goal;
      int rc;
      QString messagePart;
    } cases[] = {
        {"raising_facts", GoalException, "Type error"},
        {"failing_facts", 0, ""},
        {"no_such_goal", GoalException, "no_such_goal"},
    };
    for (const auto& c : cases) {
      MatchAnswer a;
      ASSERT_TRUE(ls().take(ls().submit(job(1, c.goal)), a));
      EXPECT_EQ(a.rc, c.rc) << c.goal.toStdString();
      EXPECT_TRUE(a.message.contains(c.messagePart)) << a.message.toStdString();
      EXPECT_TRUE(a.comments.isEmpty());
    }
    MatchAnswer odd;
    ASSERT_TRUE(ls().take(ls().submit(job(0, "odd_list_facts")), odd));
    EXPECT_EQ(odd.rc, 1);
    EXPECT_EQ(texts(odd), (QStringList{"a", "b c"}));  // the elements before the fault
    EXPECT_EQ(odd.listRc, NotAList);

    MatchJob ragged = job(1);
    ragged.facts.removeLast();
    MatchAnswer bad;
    ASSERT_TRUE(ls().take(ls().submit(ragged), bad));
    EXPECT_EQ(bad.rc, BadArgument);
  }
  // The engine's own goals still work after the pool's errors.
  TermRef t = 0;
  EXPECT_EQ(ls().execStr(t, "match_facts(snippet, [f(1, 5, w)], S, _, _, _), S =:= 5"), 1);
}

TEST_F(EnginePoolTest, CancelStopAndCloseWhileJobsAreQueued) {
  ASSERT_EQ(ls().startPool(2), 0);
  QVector<quint64> tickets;
  for (int k = 0; k < 40; ++k) tickets << ls().submit(job(k % 5, "slow_facts"));
  MatchAnswer first;
  ASSERT_TRUE(ls().take(tickets[0], first));
  EXPECT_EQ(first.rc, 1);
  ls().cancelQueued();
  // Jobs a thread had begun end with their answers; the others, queued after them, are gone.
  int answered = 0, gone = 0;
  for (int k = 1; k < tickets.size(); ++k) {
    MatchAnswer a;
    if (ls().take(tickets[k], a)) {
      EXPECT_EQ(a.rc, 1);
      EXPECT_EQ(gone, 0) << "job " << k << " ran after a job queued before it was dropped";
      ++answered;
    } else {
      ++gone;
    }
  }
  EXPECT_EQ(answered + gone, 39);
  EXPECT_GE(gone, 30);

  // Closing the engine with a full queue stops the pool first.
  for (int k = 0; k < 40; ++k) tickets << ls().submit(job(k % 5, "slow_facts"));
  EXPECT_EQ(ls().close(), 0);
  EXPECT_FALSE(ls().poolRunning());
  MatchAnswer late;
  EXPECT_FALSE(ls().take(tickets.last(), late));
  EXPECT_EQ(ls().submit(job(1)), 0u);

  // A new engine starts a new pool.
  ASSERT_EQ(ls().init(dir.file("none.cfg")), 0);
  ASSERT_EQ(ls().load(dir.file("pool.pl")), 0) << ls().exceptMsg().toStdString();
  ASSERT_EQ(ls().startPool(LogicServer::defaultPoolThreads()), 0);
  EXPECT_GE(ls().poolThreads(), 1);
  EXPECT_LE(ls().poolThreads(), 6);
  MatchAnswer again;
  ASSERT_TRUE(ls().take(ls().submit(job(3)), again));
  EXPECT_EQ(again.rc, GoalException);  // no callbacks registered in this engine
  ls().stopPool();
  EXPECT_FALSE(ls().poolRunning());
  EXPECT_EQ(ls().submit(job(1)), 0u);
}

TEST_F(EnginePoolTest, AJobMakesItsFactsOnItsOwnThreadAndHandsBackItsNotes) {
  ASSERT_EQ(ls().startPool(2), 0);
  QList<quint64> tickets;
  QList<std::thread::id> preparedOn;
  std::mutex m;
  for (int k = 0; k < 6; ++k) {
    MatchJob j = job(k);
    const QVector<FactArg> facts = std::exchange(j.facts, {});
    j.prepare = [facts, k, &m, &preparedOn](MatchJob& self, MatchAnswer& answer) {
      self.facts = facts;
      answer.notes << QString("made %1").arg(k);
      std::lock_guard<std::mutex> lock(m);
      preparedOn << std::this_thread::get_id();
    };
    tickets << ls().submit(std::move(j));
  }
  for (int k = 0; k < 6; ++k) {
    MatchAnswer prepared, plain;
    ASSERT_TRUE(ls().take(tickets[k], prepared));
    EXPECT_EQ(prepared.notes, QStringList{QString("made %1").arg(k)});
    // The same answer as the job that came with its facts, run on the engine's own thread.
    plain = ls().runJob(job(k));
    EXPECT_EQ(prepared.rc, 1);
    EXPECT_EQ(prepared.score, plain.score);
    EXPECT_EQ(texts(prepared), texts(plain));
    EXPECT_TRUE(plain.notes.isEmpty());
  }
  ASSERT_EQ(preparedOn.size(), 6);
  for (const std::thread::id& id : preparedOn) EXPECT_NE(id, std::this_thread::get_id());
  ls().stopPool();
}

// A job that throws while it makes its facts (memory runs short) throws where its answer is
// taken, on the taking thread, as it does on a pool without threads; the thread that ran it
// matches the next job.
TEST_F(EnginePoolTest, AJobThatThrowsThrowsWhereItsAnswerIsTakenAndThePoolGoesOn) {
  for (const int threads : {1, 0}) {
    SCOPED_TRACE(threads);
    ASSERT_EQ(ls().startPool(threads), 0);
    MatchJob failing = job(2);
    failing.prepare = [](MatchJob&, MatchAnswer&) { throw std::bad_alloc(); };
    const quint64 first = ls().submit(std::move(failing));
    const quint64 second = ls().submit(job(3));
    MatchAnswer answer;
    EXPECT_THROW(ls().take(first, answer), std::bad_alloc);
    EXPECT_FALSE(ls().take(first, answer));
    ASSERT_TRUE(ls().take(second, answer));
    EXPECT_EQ(answer.rc, 1);
    EXPECT_EQ(answer.score, ls().runJob(job(3)).score);
    ls().stopPool();
  }
}

TEST(EnginePoolSize, EachCoreButTwoAtLeastTwoAtMostSix) {
  const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 2}, {4, 2}, {5, 3}, {8, 6}, {64, 6}};
  for (const auto& [cores, threads] : cases) EXPECT_EQ(LogicServer::defaultPoolThreads(cores), threads) << cores;
}

}  // namespace

#pragma once
// The embedded logic engine (SWI-Prolog) behind a small logic-server interface:
// start with a configuration file, register foreign predicates, load a rule program,
// run goals and read their answers by argument position.
//
// Result codes: the entry points answer 0 when they worked and an error code (above 0)
// otherwise, with the engine's message kept for exceptMsg(). execStr/exec answer
// 1 (the goal succeeded), 0 (it failed) or an error code. popList answers -1 for an
// empty list. A call that reaches a closed engine answers NotRunning and touches nothing.
//
// One engine per process. Everything above runs on the thread that started it; match jobs
// (MatchJob) may in addition run on a small pool of engine threads, each with its own stacks,
// that share the engine's program and facts. Pool threads never touch Qt's objects: a job and
// its answer are plain data, and the callbacks a job's goal calls are kept in its answer.

#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

namespace tq::logic {

// An engine term handle. 0 means no term.
using TermRef = quintptr;

// The engine's argument-type codes.
enum ArgType : int {
  AtomType = 0,
  StringType = 1,
  IntType = 2,
  LongType = 3,
  ShortType = 4,
  FloatType = 5,
  DoubleType = 6,
  AddrType = 7,
  TermType = 8,
};

// Error codes (any value other than 0 and 1 from exec).
enum ErrorCode : int {
  NotRunning = 1001,      // the engine is closed
  AlreadyRunning = 1002,  // init while running
  InitFailed = 1003,      // the engine could not start
  LoadFailed = 1004,      // the rule program could not be read or raised an error
  SyntaxError = 1005,     // a goal text does not read as a term
  GoalException = 1006,   // a goal raised an exception
  BadArgument = 1007,     // an argument position or a term handle that does not fit
  TypeMismatch = 1008,    // the value cannot be read in the asked type
  NotAList = 1009,        // popList on something that is not a list
  BadPredicate = 1010,    // addPred with an unusable name or arity
  CloseFailed = 1011,     // the engine refused to close
  NotInCallback = 1012,   // getParm outside a foreign predicate
};

// The value popList answers for an empty list.
constexpr int ListEnd = -1;

// One argument of a fact given to assertFact: an integer, a float or an atom (any text).
struct FactArg {
  enum Kind : quint8 { Int, Float, Atom };
  Kind kind = Atom;
  qint64 integer = 0;
  double real = 0;
  QString text;

  static FactArg fromInt(qint64 v) { return {Int, v, 0, {}}; }
  static FactArg fromFloat(double v) { return {Float, 0, v, {}}; }
  static FactArg fromAtom(const QString& t) { return {Atom, 0, 0, t}; }
};

struct MatchAnswer;

// A match job: goal(Role, Facts, Score, Penalties, Rewards, Comments), with Facts the list
// of f(...) terms made of the rows of factArity arguments in facts.
struct MatchJob {
  QString goal = QStringLiteral("match_facts");
  QString role;
  int factArity = 7;
  QVector<FactArg> facts;  // factArity arguments per fact, fact after fact
  // When given, runs first on the thread that runs the job, with what it captured (never a Qt
  // object): fills facts, and the answer's notes for the job's caller. So the thread that hands
  // out the jobs only reads.
  std::function<void(MatchJob& job, MatchAnswer& answer)> prepare;
  // When both are given, the thread that ran a goal that succeeded writes output(answer) into
  // the file at outputPath (created or emptied) before the answer is taken.
  QString outputPath;
  std::function<QByteArray(const MatchAnswer&)> output;
};

// What a match job answers. rc is 1 (the goal succeeded), 0 (it failed) or an error code with
// its message; listRc is what forEachListText answered for the comment list (0, NotAList or
// TypeMismatch with listMessage), the texts before a fault kept.
struct MatchAnswer {
  int rc = 0;
  QString message;
  double score = 0, penalties = 0, rewards = 0;
  QVector<QByteArray> comments;  // each element's text as forEachListText gives it
  int listRc = 0;
  QString listMessage;
  struct Callback {
    QString predicate;  // the foreign predicate called, as registered
    QString text;       // its first argument as text
  };
  QVector<Callback> callbacks;  // in the order the goal called them
  bool outputWritten = false;   // the job's output file was written
  QStringList notes;            // what the job's prepare made for its caller
};

class EnginePool;

class LogicServer {
 public:
  using Handler = std::function<int()>;  // 1 = success; reads its arguments with getParm

  static LogicServer& instance();

  bool isRunning() const { return running_; }

  int init(const QString& configPath);
  int addPred(const QString& name, int arity, Handler handler);
  int load(const QString& programPath);
  int close();

  // Runs a goal given as text, once. On 1 the answer is in term (valid until the next goal).
  int execStr(TermRef& term, const QString& goal);
  // Runs a goal built through the term functions below.
  int exec(TermRef& term, TermRef goal);

  int getArg(TermRef term, int position, int type, QVariant& value);
  int popList(TermRef& list, int type, QVariant& value);
  // The written form of a term (unquoted, ", " between arguments), cut to length - 1
  // characters, as a text buffer of that length would hold it.
  int termToStr(TermRef term, QString& text, int length);
  // Argument position (from 1) of the foreign predicate call being handled.
  int getParm(int position, int type, QVariant& value);
  QString exceptMsg() const { return exceptMsg_; }

  // Term building. Atoms and strings carry any text; nothing is parsed.
  // They answer 0 when the engine is closed.
  TermRef makeAtom(const QString& text);
  TermRef makeString(const QString& text);
  TermRef makeInt(qint64 value);
  TermRef makeFloat(double value);
  TermRef makeCompound(const QString& functor, const QVector<TermRef>& args);
  TermRef makeList(const QVector<TermRef>& items);
  TermRef makeVariable();
  // Asserts a clause at the end of its predicate (assertz): 1, 0 or an error code.
  int assertTerm(TermRef clause);
  // Asserts functor(args...) at the end of its predicate straight through the engine's
  // interface, without running a goal, in a frame of its own: many facts cost no more
  // than their terms. 1 when asserted, otherwise an error code with the engine's message
  // (asserting into a predicate of the loaded program raises GoalException).
  int assertFact(const QString& functor, const QVector<FactArg>& args);
  int assertFact(const QString& functor, const FactArg* args, qsizetype count);
  // Writes every element of a list as termToStr does, each as UTF-8 text whole (the caller
  // fits them to its lines), and hands it to line(). 0 when the list was written to its
  // end; NotAList (elements before the fault written) or TypeMismatch otherwise.
  int forEachListText(TermRef list, const std::function<void(const QByteArray&)>& line);

  // The match pool. startPool(n) starts n engine threads (0: jobs run on the calling thread
  // when they are taken); a pool already running is stopped first. submit answers a ticket;
  // take waits for that job's answer (false for an unknown ticket, or when the pool was
  // stopped before the job ran). cancelQueued drops the jobs no thread has begun; stopPool
  // cancels them, lets running ones end and joins the threads. close() stops the pool first.
  int startPool(int threads);
  int poolThreads() const;
  bool poolRunning() const;
  quint64 submit(MatchJob job);
  bool take(quint64 ticket, MatchAnswer& answer);
  bool isDone(quint64 ticket) const;
  // Waits at most ms milliseconds for a job's answer; true once it is there (a job that is
  // gone, or queued on a pool without threads, answers at once: take() tells which).
  bool waitDone(quint64 ticket, int ms) const;
  void cancelQueued();
  void stopPool();
  // The default size of the pool: a thread for each core but two (the thread that reads the
  // descriptions, and the rest of the machine), at most 6, at least 2 (1 on a single core).
  static int defaultPoolThreads();
  static int defaultPoolThreads(int cores);  // the same for a machine of that many cores
  // Runs a match job on the calling thread (a pool thread or the engine's own).
  MatchAnswer runJob(MatchJob job);
  // Sets the message exceptMsg() gives, for an error a pool job reported.
  void setExceptMsg(const QString& message) { exceptMsg_ = message; }

 private:
  LogicServer();
  ~LogicServer();
  int fail(int code, const QString& message);
  int readValue(quintptr term, int type, QVariant& value);
  int runQuery(TermRef goal);
  void releaseAnswer();
  void startBuilding();
  QString describeException(quintptr exception);

  int writeUtf8(quintptr term, QByteArray& out);

  bool running_ = false;
  QString exceptMsg_;
  quintptr answerFrame_ = 0;  // foreign frame holding the last goal's answer
  bool answerFrameOpen_ = false;
  bool buildingFrame_ = false;  // the open frame holds terms being built, not an answer
  struct Registered {
    QString name;
    int arity;
    Handler handler;
  };
  QVector<Registered> handlers_;
  QVector<QPair<quintptr, int>> dispatchCache_;       // predicate -> index into handlers_
  QHash<QPair<QString, int>, quintptr> functors_;     // functors of assertFact
  std::unique_ptr<EnginePool> pool_;

  friend struct LogicServerAccess;
};

// Writes text as a quoted atom: 'text' with \ and ' escaped, so that any text reads
// back as the same atom and cannot end the quotes.
QString quoteAtom(const QString& text);

// Writes a number in plain decimal notation with a point: 5.50 -> 5.5, 12 -> 12,
// never with an exponent.
QString plainNumber(double value);

}  // namespace tq::logic

#include "matcher/matching/MatchingRun.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <deque>
#include <exception>

#include "common/DatabaseRefusal.h"
#include "common/FailureWords.h"
#include "common/Messages.h"
#include "common/TextHelpers.h"
#include "matcher/matching/DescriptionFacts.h"
#include "matcher/matching/LogicServerBinding.h"
#include "matcher/matching/MatchGoals.h"
#include "matcher/matching/MatchObjectList.h"
#include "matcher/matching/MatchResults.h"
#include "matcher/matching/MatchingState.h"
#include "matcher/matching/PerfectScores.h"
#include "matcher/store/Connections.h"
#include "matcher/store/InstallPaths.h"
#include "matcher/store/PaneBinding.h"
#include "matcher/store/PaneSlots.h"
#include "matcher/store/TableCopies.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Status.h"

namespace tq::matching {
namespace {


constexpr int MatchListCap = 2000;

void addMatchLine(const QString& text) { AddProgressLine(ProgressTargets().MatchInfo, text, MatchListCap); }

void clearList(ProgressLineList* list) { ClearProgressList(list); }

struct LoopTexts {
  QString noun, plural;
};

// The lines and status an object opens with, before its facts are read.
void announceObject(const LoopTexts& t, int i, int n, const MatchObjectEntry& e) {
  CurrentRun().ObjectAtHand = i;
  clearList(ProgressTargets().MatchInfo);
  addMatchLine("Reading info of " + t.noun + " " + e.Title + ":");
  ui::ShowStatus("Processing the " + QString::number(i + 1) + GetOrdinalSuffix(i + 1) + " " + t.noun + " " + e.Title +
                 ", " + QString::number(n - i - 1) + " " + t.plural + " remaining for match ... ");
  clearList(ProgressTargets().ConsultInfo);
}

// Finds a web object's rows (fetched here, on this thread); false when it has none.
bool locateWebObject(int i, MatchObjectEntry& e, bool& webError) {
  if (!store::PaneSlots(e.TabKey).IsWeb) return true;
  QString path, table;
  if (CurrentRunHost() && CurrentRunHost()->fetchWebDescription(e.TabKey, e.NodeID, path, table)) {
    SetMatchObjectSource(i, path, table);
    return true;
  }
  webError = true;
  e.NodeID = -1;
  return false;
}

// The rows of a match object. One that cannot be read (a damaged file, its table gone or not a
// table) has no result: the run goes on with the others and names it when it ends.
bool readObjectRows(MatchObjectEntry& e, QVector<kb::NodeRow>& rows) {
  try {
    rows = ReadRoleRows(e.Source.Table, e.Source.DBPath);
    return true;
  } catch (const db::DbError& error) {
    // The file is named beside the object already: the reason alone, in the system's words.
    CurrentRun().Unreadable.append({e.Title, e.Source.DBPath, DatabaseRefusalReason(error, e.Source.DBPath)});
    e.NodeID = -1;
    return false;
  }
}

// One object after the other on this thread: its facts given to the match goal as one list, as
// the pool's threads give them; with a rule program that has no such goal, its facts asserted,
// the match goal, its facts abolished.
void matchEachInTurn(const LoopTexts& t, bool queryAsInstance, bool& webError) {
  RunFlags& run = CurrentRun();
  const auto abolish = queryAsInstance ? AbolishSnippetFacts : AbolishMinesnipFacts;
  const bool asList = ListMatchGoalLoaded();
  int i = 0;
  while (i < GetMatchObjectCount() && !run.MatchStopRequested) {
    const int n = GetMatchObjectCount();
    MatchObjectEntry& e = MatchObjectAt(i);
    announceObject(t, i, n, e);
    if (store::PaneSlots(e.TabKey).IsWeb) ShowProgressNow();
    locateWebObject(i, e, webError);
    QVector<kb::NodeRow> rows;
    if (e.NodeID != -1 && readObjectRows(e, rows)) {
      if (asList) {
        PreparedFacts facts = PrepareRowFacts(rows, !queryAsInstance);
        for (const QString& line : facts.ProgressLines) AddProgressLine(ProgressTargets().ConsultInfo, line, 250);
        // The progress window repaints and its Stop button can be pressed before the match.
        YieldToMessageLoop();
        addMatchLine("Matching Progress info with " + t.noun + " " + e.Title + ":");
        RunMatchFacts(e, std::move(facts.Args), !queryAsInstance);
      } else {
        AssertRowFacts(rows, !queryAsInstance);
        addMatchLine("Matching Progress info with " + t.noun + " " + e.Title + ":");
        RunMatchGoal(i);
        abolish();
      }
      addMatchLine(QString());
    }
    ++i;
    ui::ShowStatus("Finish matching with the first " + QString::number(i) + " " + t.plural + ", " +
                   QString::number(n - i) + " " + t.plural + " remaining for match ... ");
  }
}

// Descriptions read one after the other from a file are read within one read transaction,
// which spares each of them taking and checking the file's lock. The transaction stays short:
// it ends a fiftieth of a second after it began, when the run waits for the engine's threads
// longer than a moment, and before anything that may show a box, so a program writing the file
// waits no longer than that. Only a connection the run has already opened is used: opening one
// stays with the reading, which reports its errors.
class ReadSpan {
 public:
  ReadSpan() = default;
  ReadSpan(const ReadSpan&) = delete;
  ReadSpan& operator=(const ReadSpan&) = delete;
  ~ReadSpan() { end(); }
  void enter(const QString& databasePath) {
    if (connection_ && (path_ != databasePath || age_.hasExpired(kLongestMs))) end();
    if (connection_) return;
    std::shared_ptr<db::Connection> c = store::OpenSourceConnection(databasePath);
    if (!c || c->inTransaction()) return;
    try {
      c->beginTransaction();
    } catch (const db::DbError&) {
      return;  // each statement then locks on its own
    }
    connection_ = std::move(c);
    path_ = databasePath;
    age_.start();
  }
  void end() {
    if (connection_) connection_->rollback();
    connection_.reset();
  }

 private:
  static constexpr int kLongestMs = 20;
  std::shared_ptr<db::Connection> connection_;
  QString path_;
  QElapsedTimer age_;
};

// An object read and not yet finished.
struct PendingObject {
  int index = 0;
  quint64 ticket = 0;  // 0: nothing to match
  bool announced = false;
  bool linesShown = false;  // its rows' lines shown as they were read
  // The rows and what their facts take, kept for the lines of an object the engine leaves
  // without an answer (the job makes them otherwise).
  QVector<kb::NodeRow> rows;
  FactSettings settings;
};

// The pool's threads match the objects while this thread reads the next ones; each object's
// answer is taken in list order, so its lines, status texts, scores and comment file come as
// they come one object after the other.
class PoolRun {
 public:
  PoolRun(const LoopTexts& t, bool queryAsInstance, bool& webError)
      : t_(t), instanceRole_(!queryAsInstance), webError_(webError) {}

  void run() {
    try {
      matchAll();
    } catch (...) {
      // The run ends on a failure (memory, mostly): the objects behind it are not matched on.
      dropUnfinished();
      throw;
    }
    dropUnfinished();
  }

 private:
  void matchAll() {
    RunFlags& run = CurrentRun();
    int i = 0;
    while (i < n_ && !run.MatchStopRequested) {
      if (pending_.empty()) readNext();
      PendingObject& p = pending_.front();
      MatchObjectEntry& e = MatchObjectAt(p.index);
      if (!p.announced) announceObject(t_, p.index, n_, e);
      p.announced = true;
      readAhead();
      YieldToMessageLoop();
      while (!run.MatchStopRequested && !WaitMatchJob(pending_.front().ticket, 10)) {
        span_.end();
        YieldToMessageLoop();
      }
      // Stop leaves the object being processed without a result, and none after it.
      if (run.MatchStopRequested) break;
      finishFront(e);
      ++i;
      ui::ShowStatus("Finish matching with the first " + QString::number(i) + " " + t_.plural + ", " +
                     QString::number(n_ - i) + " " + t_.plural + " remaining for match ... ");
    }
  }

  // Reads an object's rows and hands its facts to the pool. A web object is fetched after its
  // announcement, as one object after the other would have it.
  void readNext() {
    PendingObject p;
    p.index = next_++;
    MatchObjectEntry& e = MatchObjectAt(p.index);
    if (store::PaneSlots(e.TabKey).IsWeb) {
      span_.end();
      announceObject(t_, p.index, n_, e);
      p.announced = true;
      // The download blocks: the window says which object it is for while the user waits.
      ShowProgressNow();
      if (!locateWebObject(p.index, e, webError_)) {
        pending_.push_back(std::move(p));
        return;
      }
    }
    span_.enter(e.Source.DBPath);
    if (!readObjectRows(e, p.rows)) {
      pending_.push_back(std::move(p));
      return;
    }
    p.settings = CaptureFactSettings(p.rows);
    if (p.announced) {
      // An object announced before it was read is the one the window shows: its rows are shown
      // as they are read, not once it has been matched.
      PreparedFacts facts = PrepareRowFacts(p.rows, instanceRole_, p.settings);
      for (const QString& line : facts.ProgressLines) AddProgressLine(ProgressTargets().ConsultInfo, line, 250);
      ShowProgressNow();
      p.linesShown = true;
      p.ticket = SubmitMatchJob(MakeMatchJob(std::move(facts.Args), instanceRole_, e));
    } else {
      // The facts are made on the engine thread that matches them; this thread only reads.
      logic::MatchJob job = MakeMatchJob({}, instanceRole_, e);
      job.prepare = [rows = p.rows, settings = p.settings, instanceRole = instanceRole_](logic::MatchJob& j,
                                                                                       logic::MatchAnswer& a) {
        PreparedFacts facts = PrepareRowFacts(rows, instanceRole, settings);
        j.facts = std::move(facts.Args);
        a.notes = std::move(facts.ProgressLines);
      };
      p.ticket = SubmitMatchJob(std::move(job));
    }
    pending_.push_back(std::move(p));
  }

  bool answerReady() const {
    return pending_.front().ticket == 0 || logic::LogicServer::instance().isDone(pending_.front().ticket);
  }

  // The next objects are read while this one is matched; web objects wait for their turn.
  void readAhead() {
    const RunFlags& run = CurrentRun();
    while (next_ < n_ && static_cast<int>(pending_.size()) < ahead_ && !run.MatchStopRequested &&
           (static_cast<int>(pending_.size()) <= threads_ || !answerReady())) {
      if (store::PaneSlots(MatchObjectAt(next_).TabKey).IsWeb) break;
      readNext();
      YieldToMessageLoop();
    }
  }

  // Takes the first pending object's answer: its lines, and its result.
  void finishFront(MatchObjectEntry& e) {
    logic::MatchAnswer answer;
    PendingObject& front = pending_.front();
    const bool answered = front.ticket != 0 && TakeMatchAnswer(front.ticket, answer);
    QStringList consultLines = std::move(answer.notes);
    if (!front.linesShown && front.settings.WithLines && consultLines.isEmpty() && !front.rows.isEmpty())
      consultLines = PrepareRowFacts(front.rows, instanceRole_, front.settings).ProgressLines;
    pending_.pop_front();
    if (e.NodeID == -1) return;
    for (const QString& line : consultLines) AddProgressLine(ProgressTargets().ConsultInfo, line, 250);
    addMatchLine("Matching Progress info with " + t_.noun + " " + e.Title + ":");
    if (!answered || answer.rc != 1 || answer.listRc != 0) span_.end();  // boxes may show
    if (answered) {
      FinishMatchJob(e, answer);
    } else {
      // The engine was closed by an error: the object has no result.
      e.NodeID = -1;
      e.RawScore = 0;
    }
    addMatchLine(QString());
  }

  // A stopped run leaves nothing running behind it.
  void dropUnfinished() {
    CancelMatchJobs();
    for (PendingObject& p : pending_) {
      logic::MatchAnswer dropped;
      try {
        // The comment file a thread wrote for an object the run did not finish goes again.
        if (p.ticket != 0 && TakeMatchAnswer(p.ticket, dropped) && dropped.outputWritten)
          QFile::remove(CommentFilePath(MatchObjectAt(p.index)));
      } catch (...) {
        // Another failure behind the first: the first is the one told.
      }
    }
    pending_.clear();
  }

  const LoopTexts& t_;
  const bool instanceRole_;
  bool& webError_;
  std::deque<PendingObject> pending_;  // the objects read and not yet finished, in list order
  const int threads_ = logic::LogicServer::instance().poolThreads();
  const int ahead_ = 2 * threads_ + 2;
  const int n_ = GetMatchObjectCount();
  int next_ = 0;  // the next object to read
  ReadSpan span_;
};

void matchOnThePool(const LoopTexts& t, bool queryAsInstance, bool& webError) {
  PoolRun(t, queryAsInstance, webError).run();
}

// The loop of MatchQueryAsModel and MatchQueryAsInstance.
QString matchLoop(bool queryAsInstance) {
  RunFlags& run = CurrentRun();
  const store::PaneSlot& q = store::PaneSlots(run.QueryTabKey);
  const QString title = store::PanePathText(run.QueryTabKey);
  const LoopTexts texts{queryAsInstance ? QStringLiteral("model") : QStringLiteral("instance"),
                        queryAsInstance ? QStringLiteral("models") : QStringLiteral("instances")};
  const auto queryFacts = queryAsInstance ? AssertInstanceRoleFacts : AssertModelRoleFacts;
  ProgressBufferScope buffered;

  clearList(ProgressTargets().MatchInfo);
  AddProgressLine(ProgressTargets().MatchInfo, "Reading info on query object " + title + ":", 0);
  queryFacts(q.TableName, q.DBPath);
  addMatchLine("Getting perfect score for query object " + title + ":");
  run.PerfectScore = GetPerfectScore(q.TableName, q.DBPath);
  addMatchLine(" ");
  addMatchLine("Getting worst score for query object " + title + ":");
  run.WorstScore = GetWorstScore(q.TableName, q.DBPath);
  addMatchLine(" ");

  bool webError = false;
  // The rule program makes the lines of each node only when a list shows them.
  TermRef lines = 0;
  ExecLogicGoal(lines, ProgressTargets().MatchInfo ? "(current_predicate(match_node_lines/1) -> match_node_lines(true) ; true)"
                                                   : "(current_predicate(match_node_lines/1) -> match_node_lines(false) ; true)");
  bool pooled = !run.MatchStopRequested && StartMatchPool();
  if (pooled) {
    // What matching derives from the query is derived once, before the threads read it.
    TermRef t = 0;
    pooled = ExecLogicGoal(t, "prepare_matching");
  }
  if (pooled) matchOnThePool(texts, queryAsInstance, webError);
  else matchEachInTurn(texts, queryAsInstance, webError);
  return webError ? kWebError : QString();
}

QString matchFocus(bool left) {
  RunFlags& run = CurrentRun();
  const QString querySide = left ? "left" : "right";
  const QString matchSide = left ? "right" : "left";
  if (CurrentRunHost()->selectedTopTabKey(left) == querySide + "mdl") {
    run.QObjIsIns = false;
    run.QObjAsIns = false;
  } else {
    run.QObjIsIns = true;
  }
  if (CurrentRunHost()->selectedTopTabKey(!left) == matchSide + "mdl") {
    run.MObjIsIns = false;
    run.QObjAsIns = run.QObjIsIns;
  } else {
    run.QObjAsIns = false;
    run.MObjIsIns = true;
  }
  SetQueryTabKey(left);
  return StartMatching(left);
}

// What the run was matching, as the subject of a sentence: the query, and the object the progress
// window names or else all of them.
QString runWork() {
  const RunFlags& run = CurrentRun();
  const QString query = store::PanePathText(run.QueryTabKey);
  if (query.isEmpty()) return QStringLiteral("The matching");
  const QString noun = run.MObjIsIns ? QStringLiteral("instance") : QStringLiteral("model");
  QString work = "The matching of the " + QString(run.QObjIsIns ? "instance" : "model") + " \"" + ShortTitle(query) + "\"";
  const int n = GetMatchObjectCount();
  if (run.ObjectAtHand >= 0 && run.ObjectAtHand < n) {
    const int i = run.ObjectAtHand + 1;
    work += " with the " + noun + " \"" + ShortTitle(MatchObjectAt(run.ObjectAtHand).Title) + "\", the " +
            QString::number(i) + GetOrdinalSuffix(i) + " of " + QString::number(n) + ",";
  } else if (n > 0) {
    work += " with " + QString::number(n) + " " + noun + (n == 1 ? "" : "s");
  }
  return work;
}

// What failed in the user's words first, then why: the runtime's failures said of work.
void showError(const QString& lead, const std::exception& e, const QString& work = {}) {
  ui::MsgBox(lead + "\r\n\r\n" + FailureWords(e, work), ui::Buttons::OK, ui::Icon::Critical);
}

// One box for the objects a run could not read, each named with its file.
void showUnreadableObjects(const QVector<RunFlags::UnreadableObject>& objects) {
  constexpr int kListed = 10;
  QString text;
  if (objects.size() == 1) {
    const auto& o = objects.first();
    text = "The description \"" + ShortTitle(o.Title) + "\" could not be read from the file " + o.DBPath +
           ", so it was left out of the matching.\r\n\r\n" + o.Reason;
  } else {
    text = QString::number(objects.size()) +
           " descriptions could not be read from their files, so they were left out of the matching:\r\n";
    for (int i = 0; i < objects.size() && i < kListed; ++i) {
      const auto& o = objects[i];
      text += "\r\n\"" + ShortTitle(o.Title) + "\" in " + o.DBPath + ": " + o.Reason.simplified();
    }
    if (objects.size() > kListed) text += "\r\nand " + QString::number(objects.size() - kListed) + " more.";
  }
  ui::MsgBox(text, ui::Buttons::OK, ui::Icon::Exclamation);
}

}  // namespace

void SetRunHost(RunHost* host) { State().runHost = host; }
RunHost* CurrentRunHost() { return State().runHost; }

bool IsMatchingBusy() { return State().busyDepth > 0; }
MatchingBusyScope::MatchingBusyScope() { ++State().busyDepth; }
MatchingBusyScope::~MatchingBusyScope() { --State().busyDepth; }

void RunMatching(bool queryOnLeft) {
  // The buttons are disabled while a run works; a click that still arrives through one of the
  // run's turns of the message loop starts nothing.
  if (!CurrentRunHost() || IsMatchingBusy()) return;
  MatchingBusyScope busyRun;
  RunHost& host = *CurrentRunHost();
  RunFlags& run = CurrentRun();
  run.MatchStopRequested = false;
  run.ObjectAtHand = -1;
  ui::BusyPointer pointer;
  host.holdInput(true);
  host.enableControls(false);
  host.menuDisable();
  host.selectFocusTab(queryOnLeft);
  QString outcome;
  bool failed = false;
  // The description files stay open until the results are shown: the best object's rows are
  // copied from its file.
  RunConnectionScope connections;
  try {
    outcome = queryOnLeft ? MatchLeftFocus() : MatchRightFocus();
  } catch (const std::exception& e) {
    failed = true;
    host.unloadProgressWindow();
    showError("The matching could not be completed.", e, runWork());
  }
  host.enableControls(true);
  host.menuEnable();
  host.maximiseMainWindow();
  host.unloadProgressWindow();
  if (!failed && !run.MatchStopRequested) {
    if (!run.Unreadable.isEmpty()) showUnreadableObjects(run.Unreadable);
    try {
      if (outcome.isEmpty() || outcome == kWebError) outcome = ShowMatchResults(outcome);
      if (!outcome.isEmpty() && outcome != kWebError) ShowActionCancelled(outcome);
    } catch (const std::exception& e) {
      // A half-shown result is not left behind.
      run.FirstDisplayPending = false;
      if (ResultsWindows* windows = CurrentResultsWindows()) windows->closeForNewRun();
      showError("The results of the matching could not be shown.", e);
    }
  }
  ui::ShowStatus("Ready.");
  run.MatchStopRequested = false;
  host.holdInput(false);
}

QString MatchLeftFocus() { return matchFocus(true); }
QString MatchRightFocus() { return matchFocus(false); }

void SetQueryTabKey(bool queryOnLeft) {
  RunFlags& run = CurrentRun();
  if (queryOnLeft)
    run.QueryTabKey = run.QObjIsIns ? store::LeftInsFocus : store::LeftMdlFocus;
  else
    run.QueryTabKey = run.QObjIsIns ? store::RightInsFocus : store::RightMdlFocus;
}

QString StartMatching(bool queryOnLeft) {
  RunFlags& run = CurrentRun();
  run.PerfectScore = 0;
  run.Unreadable.clear();
  // The windows of the previous run show its tables; they go before the tables are emptied.
  if (ResultsWindows* windows = CurrentResultsWindows()) windows->closeForNewRun();
  for (const char* t : {"tbl_MatchedObj", "tbl_QueriedObj", "tbl_Results", "tbl_AdditionalResults"})
    store::ClearTable(t);
  store::DropWorkingTableCopies();
  if (store::PanePathText(run.QueryTabKey).isEmpty()) return kNoQueryInFocus;

  ClearMatchObjectList();
  const int matchSide = queryOnLeft ? 8 : 0;
  const int base = matchSide + (run.MObjIsIns ? 4 : 0);
  if (CurrentRunHost())
    for (int category = 0; category < 3; ++category) CurrentRunHost()->collectCheckedObjects(base + category);
  if (GetMatchObjectCount() <= 0) return kNoMatchObjects;
  RememberRunSources();

  RemoveCommentFiles(true);
  PrepareLogicServer();
  if (CurrentRunHost()) CurrentRunHost()->loadProgressWindow();
  ClearProgressList(ProgressTargets().MatchInfo);
  ClearProgressList(ProgressTargets().ConsultInfo);
  ui::ShowStatus("Matching Begins. Please wait...");
  run.SilenceImpliesAbsence = CurrentRunHost() && CurrentRunHost()->silenceTicked();
  ClearValueDomainCache();
  AbolishMinesnipFacts();
  AbolishSnippetFacts();
  return run.QObjAsIns ? MatchQueryAsInstance() : MatchQueryAsModel();
}

QString MatchQueryAsModel() { return matchLoop(false); }
QString MatchQueryAsInstance() { return matchLoop(true); }

QString GetOrdinalSuffix(qint32 n) {
  const qint32 h = n % 100;
  if (h >= 11 && h <= 20) return QStringLiteral("th");
  switch (n % 10) {
    case 1: return QStringLiteral("st");
    case 2: return QStringLiteral("nd");
    case 3: return QStringLiteral("rd");
    default: return QStringLiteral("th");
  }
}

}  // namespace tq::matching

/*
 * Drives the Prolog engine behind the matching runs: starts it, loads the rules, teaches it
 * ontology and score facts, runs goals and reads their answers. File paths must be set before the
 * engine is prepared, and the rules loaded before facts are taught. After an error has closed the
 * engine, the goal and answer wrappers do nothing and return a neutral result, so callers tell a
 * stop from a plain failure by the run's stop flag. Messages from engine callbacks and from
 * finished match jobs pass through the same receiving functions to a progress list, either
 * directly or through a buffer that the message loop turns draw from.
 */
#include "matcher/matching/LogicServerBinding.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <cstdio>
#include <cstdlib>

#include "common/TextHelpers.h"
#include "kb/Ontology.h"
#include "matcher/matching/MatchObjectList.h"
#include "matcher/matching/MatchingRun.h"
#include "matcher/matching/MatchingState.h"
#include "matcher/store/Connections.h"
#include "matcher/store/InstallPaths.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Status.h"

namespace tq::matching {

using logic::LogicServer;

namespace {

LogicServer& engine() { return LogicServer::instance(); }
// Asks the engine itself. LogicServerRunning is a separate flag that is set only at the end of
// StartLogicServer, so the two differ while the engine is starting.
bool engineOpen() { return engine().isRunning(); }

// A text as the engine hands it back through a buffer of n characters: the text, its
// terminator and padding, which StripTrailingNul takes off again; what is left is the text
// cut to n - 1 characters.
QString throughBuffer(const QString& text, int n) {
  // One of the n places belongs to the terminator: with n = 5, "abcdef" comes back as "abcd".
  if (n <= 0) return QString();
  return text.left(n - 1);
}

QString exceptionMessage() { return throughBuffer(engine().exceptMsg(), TextAnswerLength); }

}  // namespace

LogicServerState& LogicState() { return State().logic; }

ProgressLists& ProgressTargets() { return State().progressTargets; }

// To be called before a list goes away, since the targets are plain pointers. Each of the three is
// compared, because one list may serve several of them.
void ForgetProgressList(const ProgressLineList* list) {
  ProgressLists& t = ProgressTargets();
  for (ProgressLineList** target : {&t.MatchInfo, &t.ConsultInfo, &t.ResultsProgress})
    if (*target == list) *target = nullptr;
}

namespace {

// The lines of a progress list while they are buffered: what the list holds, how many of
// them it has been given, and whether it must be emptied first.
struct LineBuffer {
  QStringList lines;
  // Index in lines of the first line the list has not been given yet, never above lines.size().
  qsizetype drawn = 0;
  // Stays set until the next drawing, which then replaces what the list shows instead of adding to
  // it.
  bool emptied = false;
};

struct ProgressBuffers {
  // Number of nested ProgressBufferScope objects; lines are buffered only while it is above zero.
  int scopes = 0;
  LineBuffer match, consult;
};

ProgressBuffers& buffers() {
  static ProgressBuffers b;
  return b;
}

// A null answer tells the caller to write to the list directly. That is the case outside a scope
// and for a list that is neither the match nor the consult target, such as one that serves only as
// ResultsProgress.
LineBuffer* bufferOf(ProgressLineList* list) {
  ProgressBuffers& b = buffers();
  if (b.scopes <= 0 || !list) return nullptr;
  if (list == ProgressTargets().MatchInfo) return &b.match;
  if (list == ProgressTargets().ConsultInfo) return &b.consult;
  return nullptr;
}

void emptyBuffer(LineBuffer& b) {
  b.lines.clear();
  b.drawn = 0;
  b.emptied = true;
}

// Hands over only the lines added since the last drawing: with 5 lines and drawn = 3, the last 2
// go to the list. A target that has been forgotten drops its buffer.
void drawBuffer(LineBuffer& b, ProgressLineList* list) {
  if (!list) {
    b = LineBuffer();
    return;
  }
  // A buffer that was emptied must be drawn even with no lines in it, or the list would go on
  // showing its old ones.
  if (!b.emptied && b.drawn == b.lines.size()) return;
  list->addLines(b.emptied, b.lines.mid(b.drawn));
  b.drawn = b.lines.size();
  b.emptied = false;
}

}  // namespace

void AddProgressLine(ProgressLineList* list, const QString& text, int cap) {
  if (!list) return;
  if (LineBuffer* b = bufferOf(list)) {
    if (cap > 0 && b->lines.size() >= cap) emptyBuffer(*b);
    b->lines.append(text);
    return;
  }
  list->addLine(text, cap);
}

void ClearProgressList(ProgressLineList* list) {
  if (!list) return;
  if (LineBuffer* b = bufferOf(list)) {
    emptyBuffer(*b);
    return;
  }
  list->clear();
}

ProgressBufferScope::ProgressBufferScope() {
  // Only the outermost scope fills the buffers; an inner one would otherwise reset lines that are
  // not drawn yet.
  if (buffers().scopes++ > 0) return;
  // The buffers start from what the lists hold.
  for (auto [b, list] : {std::pair{&buffers().match, ProgressTargets().MatchInfo},
                         std::pair{&buffers().consult, ProgressTargets().ConsultInfo}}) {
    *b = LineBuffer();
    if (!list) continue;
    // Lines already in the list are copied so that they count towards the cap, and marked as drawn
    // so that they are not added a second time.
    b->lines = list->lines();
    b->drawn = b->lines.size();
  }
}

ProgressBufferScope::~ProgressBufferScope() {
  // Must come before the count drops, because DrawProgressLists does nothing once no scope is
  // left.
  if (buffers().scopes == 1) DrawProgressLists();
  if (--buffers().scopes == 0) {
    buffers().match = LineBuffer();
    buffers().consult = LineBuffer();
  }
}

void DrawProgressLists() {
  if (buffers().scopes <= 0) return;
  drawBuffer(buffers().match, ProgressTargets().MatchInfo);
  drawBuffer(buffers().consult, ProgressTargets().ConsultInfo);
}

void YieldToMessageLoop() {
  // A run yields before every fact it sends. The message loop gets a turn at most every 40 ms,
  // which keeps the Stop button quicker than a user can tell, and the progress lists, which take
  // a line per fact, are drawn at most every 100 ms: each drawing repaints their views and
  // scroll bars, which at 100 turns a second cost a one-thread run a tenth of its time.
  static QElapsedTimer sinceTurn, sinceDrawn;
  // A timer that has not been started counts as due, so the very first call takes a turn.
  const bool turn = !sinceTurn.isValid() || sinceTurn.elapsed() >= 40;
  // Drawing happens only within a turn, so at turns 40 ms apart the lists are drawn at about every
  // third one.
  const bool draw = turn && (!sinceDrawn.isValid() || sinceDrawn.elapsed() >= 100);
  if (buffers().scopes > 0) {
    if (!turn) return;
    if (draw) DrawProgressLists();
  } else {
    // Without a scope the lines go straight into the lists, so the lists themselves are told
    // whether to draw. This comes before the early return so that calls between turns switch
    // drawing off.
    for (ProgressLineList* list : {ProgressTargets().ConsultInfo, ProgressTargets().MatchInfo})
      if (list) list->setDrawn(draw);
    if (!turn) return;
  }
  // Event handlers, the Stop button's among them, run inside this call, so callers must read the
  // run's state again afterwards.
  QCoreApplication::processEvents();
  sinceTurn.restart();
  if (draw) sinceDrawn.restart();
}

// Ignores the intervals YieldToMessageLoop keeps, for moments when the latest line has to be
// visible at once. The buffers are drawn first so that showLast finds the newest lines in the
// lists.
void ShowProgressNow() {
  DrawProgressLists();
  for (ProgressLineList* list : {ProgressTargets().ConsultInfo, ProgressTargets().MatchInfo})
    if (list) list->showLast();
  QCoreApplication::processEvents();
}

QString LogicErrorTitle() { return QStringLiteral("ErrorHandler (in LogicServerBinding.cpp)"); }

void EndProgramAtOnce() {
  // Rolls back whatever is open on the two global connections and closes their files.
  store::SystemDBConnection().close();
  store::OntologyDBConnection().close();
  // _Exit runs no destructors and flushes no streams, so the connections are closed and the output
  // is flushed by hand before it.
  std::fflush(nullptr);
  // The program ends on an engine error: whoever started it learns that it failed.
  std::_Exit(1);
}

void SetPrologFilePaths() { SetPrologFilePaths(store::paths().AppFolder); }

// Must run before StartLogicServer, which reads both paths. "C:/App" and "C:/App/" give the same
// result, "C:/App/PrologFiles/Amzi6.cfg"; an empty folder leaves the paths relative to the working
// directory.
void SetPrologFilePaths(const QString& appFolder) {
  QString folder = appFolder;
  if (!folder.isEmpty() && !folder.endsWith('/')) folder += '/';
  LogicState().LogicConfigPath = folder + "PrologFiles/Amzi6.cfg";
  LogicState().RuleProgramPath = folder + "PrologFiles/Matcher_" + QStringLiteral("TQ") + ".xpl";
}

void PrepareLogicServer() {
  ui::ShowStatus("Preparing Logic Server engine. Please wait...");
  if (!LogicState().LogicServerRunning) StartLogicServer();
  // Changed score settings count from the next run.
  if (LogicState().LogicServerRunning) LearnScoreSettingsFromDatabase();
}

// The callback predicates are registered before the rule program that calls them is loaded. The
// results of the steps are not looked at here: a failing step reports its own error, and the later
// ones return at once when the engine is closed.
void StartLogicServer() {
  LogicServerState& s = LogicState();
  if (s.LogicServerRunning) return;
  InitLogicServer(s.LogicConfigPath);
  AddLogicPredicate("vb_msglevel", 1, OnMsgLevel);
  AddLogicPredicate("vb_msgRlist", 1, OnMsgRlist);
  AddLogicPredicate("vb_msgHomoProgress", 1, OnMsgHomoProgress);
  LoadLogicProgram(s.RuleProgramPath);
  s.LogicServerStartedOnce = true;
  // Reset after loading, so that consult messages arriving later count from 1.
  s.ConsultStepCount = 0;
  ui::ShowStatus("");
  // A step that failed has closed the engine already; it is then not counted as running,
  // so the next run starts it again.
  s.LogicServerRunning = engineOpen();
  if (s.LogicServerRunning) {
    LearnOntologyFromDatabase();
    LearnScoreSettingsFromDatabase();
  }
}

// The flag is cleared even when the engine was not open or closing reported an error, so that the
// next PrepareLogicServer starts it again. The error is shown directly because
// HandleLogicServerError itself calls this function.
void CloseLogicServer() {
  if (engineOpen()) {
    const int rc = engine().close();
    if (rc != 0) ui::MsgBox("Error #" + QString::number(rc) + " calling lsClose", ui::Buttons::OK, ui::Icon::None);
  }
  LogicState().LogicServerRunning = false;
}

// Both flags have to change: ReceiveMsgRlist lets the match list win while MatchMessagesOn is set.
void RouteMessagesToResults() {
  LogicState().ResultsMessagesOn = true;
  LogicState().MatchMessagesOn = false;
}

// Has no check for an open engine, unlike the other steps, because this is the call that opens it.
bool InitLogicServer(const QString& path) {
  const int rc = engine().init(path);
  if (rc != 0) {
    HandleLogicServerError("lsInit", rc);
    return false;
  }
  return true;
}

bool LoadLogicProgram(const QString& path) {
  if (!engineOpen()) return false;
  const int rc = engine().load(path);
  if (rc != 0) {
    HandleLogicServerError("lsLoad", rc);
    return false;
  }
  return true;
}

bool AddLogicPredicate(const QString& name, int arity, std::function<int()> handler) {
  if (!engineOpen()) return false;
  const int rc = engine().addPred(name, arity, std::move(handler));
  if (rc != 0) {
    HandleLogicServerError("lsAddPred", rc);
    return false;
  }
  return true;
}

namespace {
// 1 means the goal succeeded and 0 that it failed, which is an ordinary answer. Any other code is
// an engine error, which is shown and stops the run. Callers get false for both failure and error.
bool finishGoal(int rc, const QString& shownAs) {
  if (rc == 1) return true;
  if (rc == 0) return false;
  ui::MsgBox("clause = " + shownAs + "\r\ntf = " + QString::number(rc), ui::Buttons::OK, ui::Icon::None);
  HandleUnexpectedLogicServerError("lsExecStr", rc);
  return false;
}
}  // namespace

// For callers that ran a goal on the engine themselves and hold its return code; codes 0 and 1
// show nothing.
void ExecLogicTermFailed(int rc, const QString& shownAs) { finishGoal(rc, shownAs); }

bool ExecLogicGoal(TermRef& term, const QString& goal) {
  // Cleared first, so that a closed engine leaves no term from an earlier goal in the caller's
  // hands.
  term = 0;
  if (!engineOpen()) return false;
  return finishGoal(engine().execStr(term, goal), goal);
}

bool ExecLogicTerm(TermRef& term, TermRef goal, const QString& shownAs) {
  term = 0;
  if (!engineOpen()) return false;
  return finishGoal(engine().exec(term, goal), shownAs);
}

// On a closed engine, an error or an invalid answer, value keeps what the caller put there, so
// callers should preset it. Texts are cut to TextAnswerLength - 1 characters.
void GetLogicArg(TermRef term, int position, int typeCode, QVariant& value) {
  if (!engineOpen()) return;
  QVariant v;
  const int rc = engine().getArg(term, position, typeCode, v);
  if (rc != 0) {
    HandleLogicServerError("lsGetArg", rc);
    return;
  }
  if (typeCode == logic::AtomType || typeCode == logic::StringType) v = throughBuffer(v.toString(), TextAnswerLength);
  if (v.isValid()) value = v;
}

// Returns true when the list is over, not when an element was read, so a caller loops while it
// returns false. A closed engine also counts as the end, which keeps such a loop from running
// forever.
bool PopLogicList(TermRef& list, int typeCode, QVariant& value) {
  if (!engineOpen()) return true;
  QVariant v;
  const int rc = engine().popList(list, typeCode, v);
  if (rc == logic::ListEnd) return true;
  if (rc != 0) {
    HandleLogicServerError("lsPopList", rc);
    // The list ends here: a list that cannot be read further would otherwise be read forever.
    return true;
  }
  if (typeCode == logic::AtomType || typeCode == logic::StringType) v = throughBuffer(v.toString(), TextAnswerLength);
  if (v.isValid()) value = v;
  return false;
}

void LogicTermToString(TermRef term, QString& text, int length) {
  text.clear();
  if (!engineOpen()) return;
  QString s;
  const int rc = engine().termToStr(term, s, length);
  if (rc != 0) {
    HandleLogicServerError("lsTermToStr", rc);
    return;
  }
  text = throughBuffer(s, length);
}

void ForEachLogicListText(TermRef list, const std::function<void(const QByteArray&)>& line) {
  if (!engineOpen()) return;
  const int rc = engine().forEachListText(list, line);
  if (rc == 0) return;
  if (rc == logic::NotAList || rc == logic::BadArgument) {
    HandleLogicServerError("lsPopList", rc);
    return;
  }
  // Any other code means an element could not be turned into text. An empty line is passed for it
  // before the error is reported; the lines already passed stay with the caller.
  line(QByteArray());
  HandleLogicServerError("lsTermToStr", rc);
}

// Needs a terminator after the text, since the last character before the padding is dropped
// whatever it is. For "abc", a terminator and three blanks, end falls from 7 to 4 and left(3)
// gives "abc". Blanks before the terminator belong to the text and stay.
QString StripTrailingNul(const QString& buffer) {
  int end = buffer.size();
  while (end > 0 && buffer.at(end - 1) == ' ') --end;
  if (end == 0) return QString();
  return buffer.left(end - 1);
}

void HandleLogicServerError(const QString& caller, int code) {
  // Taken first, ahead of the dialogs and the closing of the engine, so that the message belongs
  // to the call that failed.
  const QString message = exceptionMessage();
  const QString title = LogicErrorTitle();
  ui::MsgBox(caller + " Error #" + QString::number(code) + ": " + message, ui::Buttons::OK, ui::Icon::Critical, title);
  // The stop request makes the run end, and the engine is closed only along with the first
  // request. When a stop was already asked for, the engine is left as it is.
  if (!CurrentRun().MatchStopRequested) {
    CurrentRun().MatchStopRequested = true;
    CloseLogicServer();
  }
  if (ui::MsgBox("OK to end program execution?", ui::Buttons::YesNo, ui::Icon::None, title) == ui::Answer::Yes)
  {
    // A run with a host leaves the ending to it; only without one is the process ended here.
    if (RunHost* host = CurrentRunHost()) host->endProgram();
    else EndProgramAtOnce();
  }
}

// Used for goals that end in an error code. Unlike HandleLogicServerError it does not offer to end
// the program; it only stops the run and closes the engine.
void HandleUnexpectedLogicServerError(const QString& caller, int code) {
  const QString message = exceptionMessage();
  ui::MsgBox(caller + " Unexpected Error! " + message, ui::Buttons::OK, ui::Icon::Exclamation, "Unexpected Error");
  if (!CurrentRun().MatchStopRequested) {
    CurrentRun().MatchStopRequested = true;
    CloseLogicServer();
  }
}

namespace {
QString callbackText() {
  QVariant v;
  if (engine().getParm(1, logic::StringType, v) != 0) return QString();
  return throughBuffer(v.toString(), TextAnswerLength);
}
}  // namespace

int OnMsgLevel() {
  ReceiveMsgLevel(callbackText());
  return 1;
}

int OnMsgRlist() {
  ReceiveMsgRlist(callbackText());
  return 1;
}

int OnMsgHomoProgress() {
  ReceiveMsgHomoProgress();
  return 1;
}

// The level applies to every message line until the next level arrives. Text that is not a number,
// or lies outside the range of a short, leaves -1, which GetMessageIndent reads as no indent.
void ReceiveMsgLevel(const QString& text) {
  LogicServerState& s = LogicState();
  s.MessageLevel = -1;
  bool ok = false;
  const short level = text.trimmed().toShort(&ok);
  if (ok) s.MessageLevel = level;
}

void ReceiveMsgRlist(const QString& text) {
  const LogicServerState& s = LogicState();
  ProgressLineList* target = nullptr;
  if (s.ResultsMessagesOn && !s.MatchMessagesOn) target = ProgressTargets().ResultsProgress;
  else if (s.MatchMessagesOn) target = ProgressTargets().MatchInfo;
  if (!target) return;
  // The indent comes from the last level received, so level and line messages must be handled in
  // the order the rules sent them.
  AddProgressLine(target, GetMessageIndent() + text, 2000);
}

void ReceiveMsgHomoProgress() {
  LogicServerState& s = LogicState();
  s.ConsultStepCount += 1;
  ui::ShowStatus("Finished consulting " + QString::number(static_cast<double>(s.ConsultStepCount), 'f', 0) +
                 " of 7900 rows.");
}

// Replays the messages recorded with a match job's answer as if the engine had called back here.
// The recorded order must be kept, since a level message sets the indent of the lines after it.
void ReceiveCallbacks(const QVector<logic::MatchAnswer::Callback>& callbacks) {
  for (const auto& c : callbacks) {
    // The text as a callback reads it, through its buffer.
    if (c.predicate == QLatin1String("vb_msgRlist")) ReceiveMsgRlist(throughBuffer(c.text, TextAnswerLength));
    else if (c.predicate == QLatin1String("vb_msglevel")) ReceiveMsgLevel(throughBuffer(c.text, TextAnswerLength));
    else if (c.predicate == QLatin1String("vb_msgHomoProgress")) ReceiveMsgHomoProgress();
  }
}

// False means there is no pool to submit to: the engine is closed, MatchThreads is 0, the rules
// lack match_facts/6 or the pool did not start. A negative MatchThreads takes the engine's default
// number, and a running pool is kept when its size already fits.
bool StartMatchPool() {
  LogicServerState& s = LogicState();
  if (!engineOpen() || s.MatchThreads == 0) return false;
  if (!ListMatchGoalLoaded()) return false;
  const int threads = s.MatchThreads < 0 ? LogicServer::defaultPoolThreads() : s.MatchThreads;
  if (engine().poolRunning() && engine().poolThreads() == threads) return true;
  return engine().startPool(threads) == 0;
}

// Calls the engine directly instead of through ExecLogicGoal, so an error code just means "not
// loaded" and neither shows a dialog nor stops the run.
bool ListMatchGoalLoaded() {
  TermRef t = 0;
  return engineOpen() && engine().execStr(t, "current_predicate(match_facts/6)") == 1;
}

// Does not check that the engine is open; the caller must have made sure of it.
logic::MatchAnswer RunMatchJobHere(logic::MatchJob job) { return engine().runJob(std::move(job)); }

// Ticket 0 stands for a job that was not accepted because the engine is closed.
quint64 SubmitMatchJob(logic::MatchJob job) { return engineOpen() ? engine().submit(std::move(job)) : 0; }

// True on a closed engine as well, so that a waiting loop ends. It is therefore no proof of an
// answer; TakeMatchAnswer tells whether there is one.
bool WaitMatchJob(quint64 ticket, int ms) { return !engineOpen() || engine().waitDone(ticket, ms); }

bool TakeMatchAnswer(quint64 ticket, logic::MatchAnswer& answer) {
  return engineOpen() && engine().take(ticket, answer);
}

void CancelMatchJobs() {
  if (engineOpen()) engine().cancelQueued();
}

// Level 2 gives ":   :   "; level 0 and the -1 of an unreadable level give no indent.
QString GetMessageIndent() {
  const int level = LogicState().MessageLevel;
  return level > 0 ? QString(":   ").repeated(level) : QString();
}

// ---- what the engine learns -------------------------------------------------------------

namespace {

bool runSetupGoal(const QString& goal) {
  TermRef t = 0;
  return ExecLogicGoal(t, goal);
}

// The fact is built as a term and not parsed from text, so quotes and backslashes in the arguments
// need no escaping. shownAs serves only the error dialog. assertz adds at the end, which keeps the
// facts in the order they are sent.
bool assertFact(const QString& functor, const QVector<TermRef>& args, const QString& shownAs) {
  TermRef fact = engine().makeCompound(functor, args);
  TermRef goal = engine().makeCompound("assertz", {fact});
  TermRef t = 0;
  return ExecLogicTerm(t, goal, "assertz(" + shownAs + ")");
}

}  // namespace

namespace {

bool assertAtoms(const QString& functor, const QStringList& texts) {
  QVector<TermRef> args;
  QStringList shown;
  for (const QString& t : texts) {
    // Trimmed and lower-cased like the texts of the description facts, because Prolog atoms match
    // only when they are exactly equal.
    const QString v = TrimLower(t);
    args.append(engine().makeAtom(v));
    shown << logic::quoteAtom(v);
  }
  return assertFact(functor, args, functor + "(" + shown.join(",") + ")");
}

bool teachLinks(const OntologyLinks& links) {
  // Old facts are removed first, so that teaching again replaces them instead of adding
  // duplicates.
  for (const char* goal : {"retractall(tq_inherit(_,_,_,_,_))", "retractall(tq_inverse(_,_))",
                           "retractall(tq_ent_att(_,_))", "retractall(tq_unchoosable(_,_))"})
    if (!runSetupGoal(goal)) return false;
  for (const auto& r : links.Inheritance)
    if (!assertAtoms("tq_inherit",
                     {r.Inheritor, r.SourceType, r.Source, r.InheritableAttribute, r.InheritedAttribute}))
      return false;
  for (const auto& p : links.Inverses)
    if (!assertAtoms("tq_inverse", {p.First, p.Second})) return false;
  for (const auto& p : links.EntityAttributes)
    if (!assertAtoms("tq_ent_att", {p.First, p.Second})) return false;
  for (const auto& p : links.Unchoosable)
    if (!assertAtoms("tq_unchoosable", {p.First, p.Second})) return false;
  return true;
}

}  // namespace

// Replaces the whole ontology in the engine. It stops at the first goal or fact that does not
// succeed, with the facts asserted so far left in place, and then returns false.
bool TeachOntology(const QVector<OntologyAttribute>& attributes, const QVector<OntologyValue>& values,
                   const OntologyLinks& links) {
  if (!engineOpen()) return false;
  if (!runSetupGoal("retractall(tq_att(_,_,_))") || !runSetupGoal("retractall(tq_val(_,_,_))")) return false;
  if (!teachLinks(links)) return false;
  for (const auto& a : attributes) {
    const QString att = TrimLower(a.Attribute), dom = TrimLower(a.ValueDomain), type = TrimLower(a.Type);
    if (!assertFact("tq_att", {engine().makeAtom(att), engine().makeAtom(dom), engine().makeAtom(type)},
                    "tq_att(" + logic::quoteAtom(att) + "," + logic::quoteAtom(dom) + "," + logic::quoteAtom(type) + ")"))
      return false;
  }
  for (const auto& v : values) {
    const QString dom = TrimLower(v.Domain), val = TrimLower(v.Value), parent = TrimLower(v.Parent);
    if (!assertFact("tq_val", {engine().makeAtom(dom), engine().makeAtom(val), engine().makeAtom(parent)},
                    "tq_val(" + logic::quoteAtom(dom) + "," + logic::quoteAtom(val) + "," + logic::quoteAtom(parent) + ")"))
      return false;
  }
  // Comes last and is reached only when every fact above went in, so it never runs on half an
  // ontology.
  return runSetupGoal("tq_learned");
}

bool TeachScoreSettings(const QVector<ScoreSetting>& settings) {
  if (!engineOpen()) return false;
  if (!runSetupGoal("retractall(tq_score_setting(_,_,_))")) return false;
  for (const auto& s : settings) {
    // The score type keeps its case, while the frequency is lower-cased.
    const QString type = s.ScoreType.trimmed();
    QString freq = TrimLower(s.Frequency);
    // A setting without a frequency is stored under the atom any.
    if (freq.isEmpty()) freq = "any";
    if (!assertFact("tq_score_setting", {engine().makeAtom(type), engine().makeAtom(freq), engine().makeFloat(s.Score)},
                    "tq_score_setting(" + logic::quoteAtom(type) + "," + logic::quoteAtom(freq) + "," +
                        logic::plainNumber(s.Score) + ")"))
      return false;
  }
  return true;
}

// Collects everything from the database before TeachOntology removes the old facts, so a failed
// reading of attributes or values costs the engine nothing it knew.
void LearnOntologyFromDatabase() {
  db::Connection& c = store::OntologyDBConnection();
  if (!c.isOpen() || !engineOpen()) return;
  QVector<OntologyAttribute> attributes;
  QVector<OntologyValue> values;
  OntologyLinks links;
  try {
    const kb::Ontology ontology(c);
    QStringList domains;  // the value tables, in the order the attributes first name them
    for (const kb::OntologyAttribute& a : ontology.attributes()) {
      attributes.append({a.Attribute, a.ValueDomain, a.Type});
      if (!a.InverseAttribute.trimmed().isEmpty()) links.Inverses.append({a.Attribute, a.InverseAttribute});
      // A domain that loops names no value table.
      const std::optional<QString> d = ontology.ResolveValueDomain(a.Attribute);
      // Several attributes can share a value table, so each domain is listed once and its values
      // are taught once.
      if (d && !kb::IsValueDomainWord(*d) && !domains.contains(*d)) domains << *d;
    }
    for (const kb::OntologyAttribute& a : ontology.attributes()) {
      const std::optional<QString> d = ontology.ResolveValueDomain(a.Attribute);
      // Only a domain with a value table of its own can exclude values; a value domain word or a
      // looping domain has no rows to look at.
      if (!d || kb::IsValueDomainWord(*d) || !ontology.hasValueTable(*d)) continue;
      try {
        for (const kb::DomainValue& v : ontology.values(*d, a.Attribute))
          if (!v.Included) links.Unchoosable.append({a.Attribute, v.Value});
      } catch (const db::DbError&) {
        // A table without the attribute's columns lets the attribute take every value.
      }
    }
    for (const QString& d : domains) {
      if (!ontology.hasValueTable(d)) continue;
      const QVector<kb::DomainValue> rows = ontology.values(d);
      // Filled in a pass of its own, because a child row may come before its parent. If row 2 is
      // "colour" and row 5 is "red" with ParentNodeID 2, "red" is taught with the parent "colour".
      // A top row, or one whose parent is not in the table, gets an empty parent.
      QHash<qint64, QString> byId;
      for (const kb::DomainValue& v : rows) byId.insert(v.NodeID, v.Value);
      for (const kb::DomainValue& v : rows)
        values.append({d, v.Value, v.ParentNodeID == 0 ? QString() : byId.value(v.ParentNodeID)});
    }
  } catch (const db::DbError&) {
    // An unreadable ontology leaves the engine with what it learned before.
    return;
  }
  // The rules and classes refine the matching; an ontology without them still teaches the rest.
  const kb::Ontology ontology(c);
  // Inheritance rules and entity attributes are read in separate try blocks, so that failing to
  // read one does not lose the other.
  try {
    for (const kb::InheritanceRule& r : ontology.inheritanceRules())
      links.Inheritance.append({r.Inheritor, r.SourceType, r.Source, r.InheritableAttribute, r.InheritedAttribute});
  } catch (const db::DbError&) {
    // Drops rows appended before the error, so the engine gets the full set of rules or none.
    links.Inheritance.clear();
  }
  try {
    for (const kb::EntityAttribute& e : ontology.entityAttributes()) links.EntityAttributes.append({e.Entity, e.Attribute});
  } catch (const db::DbError&) {
    links.EntityAttributes.clear();
  }
  TeachOntology(attributes, values, links);
}

void LearnScoreSettingsFromDatabase() {
  db::Connection& c = store::SystemDBConnection();
  if (!c.isOpen() || !engineOpen()) return;
  QVector<ScoreSetting> settings;
  try {
    // Without the table the engine keeps the scores it has. A table that is there but has no
    // usable rows still reaches TeachScoreSettings, which then removes the old settings.
    if (!c.tableExists("tbl_PrologScores")) return;
    const db::Recordset rs = c.query("SELECT ScoreType, Frequency, Score FROM tbl_PrologScores");
    for (int r = 0; r < rs.rowCount(); ++r) {
      // A null score would read as 0 and count as a real setting, so the row is skipped.
      if (rs.isNull(r, "Score")) continue;
      settings.append({rs.text(r, "ScoreType"), rs.text(r, "Frequency"), rs.value(r, "Score").toDouble()});
    }
  } catch (const db::DbError&) {
    return;
  }
  TeachScoreSettings(settings);
}

}  // namespace tq::matching

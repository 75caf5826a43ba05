#pragma once
// The matcher's only way into the logic server: its one engine, started and closed here; the
// wrapped entry points with their answer types; the error boxes that stop a run; and the three
// callback predicates of the rule program, shown as progress lines and status texts.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

#include "platform/logic/LogicServer.h"

namespace tq::matching {

using logic::TermRef;

struct LogicServerState {
  bool LogicServerRunning = false;
  bool LogicServerStartedOnce = false;
  bool MatchMessagesOn = false;
  bool ResultsMessagesOn = false;
  int MessageLevel = 0;
  float ConsultStepCount = 0;
  // Engine threads matching a run's objects: -1 the pool's default size, 0 none (each object's
  // facts asserted and matched on this thread, one after the other), n that many.
  int MatchThreads = -1;
  QString LogicConfigPath;
  QString RuleProgramPath;
};

// Buffer length of text answers, exception messages and callback arguments.
constexpr int TextAnswerLength = 255;

LogicServerState& LogicState();

// A list box the run writes its lines to, as the window that shows it gives it.
class ProgressLineList {
 public:
  virtual ~ProgressLineList() = default;
  virtual int count() const = 0;
  virtual QStringList lines() const = 0;
  virtual void clear() = 0;
  // Adds a line as the last and selects it, emptying the list first when it holds cap lines or
  // more (cap > 0). A list that is not being drawn scrolls to it when it is drawn again.
  virtual void addLine(const QString& text, int cap) = 0;
  // Empties the list first when asked, adds the lines and selects the last one.
  virtual void addLines(bool emptyFirst, const QStringList& lines) = 0;
  // Between turns of the message loop the list is not drawn; drawn again, it scrolls to its
  // last line when lines came meanwhile.
  virtual void setDrawn(bool drawn) = 0;
  // Drawn, scrolled to its last line.
  virtual void showLast() = 0;
};

// The lists the rule program's messages and the fact lines go to. The progress window sets
// the first two while it is loaded; the results window sets the third. A list that goes is
// taken out (ForgetProgressList).
struct ProgressLists {
  ProgressLineList* MatchInfo = nullptr;        // Diag_Match_Progress.lstMatchInfo
  ProgressLineList* ConsultInfo = nullptr;      // Diag_Match_Progress.lstConsultInfo
  ProgressLineList* ResultsProgress = nullptr;  // frmResults.lstResultsProgress
};
ProgressLists& ProgressTargets();
void ForgetProgressList(const ProgressLineList* list);

// Adds a line as the list's last and selects it; when the list already holds cap lines or
// more (cap > 0) it is cleared first. A missing list takes nothing.
void AddProgressLine(ProgressLineList* list, const QString& text, int cap);

// Empties a list as the run sees it (its buffer too while lines are buffered).
void ClearProgressList(ProgressLineList* list);

// While one exists, lines for the progress window's two lists are kept in memory and the lists
// take them when they are drawn (YieldToMessageLoop, and when the last scope ends): a list then
// shows what it would show had each line been added at once, without a widget call per line.
class ProgressBufferScope {
 public:
  ProgressBufferScope();
  ~ProgressBufferScope();
  ProgressBufferScope(const ProgressBufferScope&) = delete;
  ProgressBufferScope& operator=(const ProgressBufferScope&) = delete;
};
// Hands the buffered lines to the lists now.
void DrawProgressLists();

// A turn of the message loop between two facts: input is handled, the progress lists are drawn
// now and then.
void YieldToMessageLoop();
// A turn of the message loop with every line drawn, before the run blocks for a while (the
// download of a web description): the window shows what the run is at while it waits.
void ShowProgressNow();

// Paths, life and routing.
void SetPrologFilePaths();  // from the install folder
void SetPrologFilePaths(const QString& appFolder);
void PrepareLogicServer();
void StartLogicServer();
void CloseLogicServer();
void RouteMessagesToResults();

// The wrapped entry points. Calls that find the engine closed do not reach it: a goal fails,
// a list is empty, a value stays unset, a text is empty.
bool InitLogicServer(const QString& path);
bool LoadLogicProgram(const QString& path);
bool AddLogicPredicate(const QString& name, int arity, std::function<int()> handler);
bool ExecLogicGoal(TermRef& term, const QString& goal);
// A goal built through the engine's term functions; shownAs is its text for the boxes.
bool ExecLogicTerm(TermRef& term, TermRef goal, const QString& shownAs);
// What ExecLogicTerm does with an error answer (rc other than 0 and 1): its boxes and the stop.
void ExecLogicTermFailed(int rc, const QString& shownAs);
void GetLogicArg(TermRef term, int position, int typeCode, QVariant& value);
bool PopLogicList(TermRef& list, int typeCode, QVariant& value);
void LogicTermToString(TermRef term, QString& text, int length);
// Hands the text of every element of a list, whole and as UTF-8, to line(), in list order: what
// PopLogicList and LogicTermToString give element by element, read in one pass. A list or an
// element the engine cannot read is handled as those two handle theirs (an element that cannot
// be written gives an empty text) and ends the list.
void ForEachLogicListText(TermRef list, const std::function<void(const QByteArray&)>& line);
QString StripTrailingNul(const QString& buffer);

void HandleLogicServerError(const QString& caller, int code);
void HandleUnexpectedLogicServerError(const QString& caller, int code);

// Callback handlers of vb_msglevel/1, vb_msgRlist/1 and vb_msgHomoProgress/1.
int OnMsgLevel();
int OnMsgRlist();
int OnMsgHomoProgress();
QString GetMessageIndent();
// What the handlers do with their argument's text; a match job's callbacks, received on an
// engine thread, are handed to them here, in the order the goal called them.
void ReceiveMsgLevel(const QString& text);
void ReceiveMsgRlist(const QString& text);
void ReceiveMsgHomoProgress();
void ReceiveCallbacks(const QVector<logic::MatchAnswer::Callback>& callbacks);

// The match pool of a run. StartMatchPool starts it with MatchThreads threads (the default
// size for -1) when the rule program has match_facts/6, and answers whether the run uses it.
bool StartMatchPool();
// Whether the rule program has match_facts/6, which matches a description given as one list of
// facts, asserting nothing.
bool ListMatchGoalLoaded();
quint64 SubmitMatchJob(logic::MatchJob job);
// Runs a match job at once on this thread, the engine's own; its callbacks come back with its
// answer, as a pool job's do.
logic::MatchAnswer RunMatchJobHere(logic::MatchJob job);
// Waits at most ms milliseconds for a job; true once its answer is there.
bool WaitMatchJob(quint64 ticket, int ms);
// The job's answer; false when it was cancelled or the engine closed meanwhile.
bool TakeMatchAnswer(quint64 ticket, logic::MatchAnswer& answer);
void CancelMatchJobs();

// What Yes on "OK to end program execution?" does when the run's host leaves it to the engine:
// closes the two global connections (an open transaction is rolled back, so no file is left
// half-written) and ends the process at once, without the shutdown sequence, with exit code 1.
void EndProgramAtOnce();

// Title of the boxes of HandleLogicServerError.
QString LogicErrorTitle();

// What the engine learns when it starts and at every run: the ontology's attributes and value
// hierarchies, and the score settings of tbl_PrologScores. Each sender reads through an open
// connection and sends the rows as terms; a closed connection sends nothing.
struct OntologyAttribute {
  QString Attribute, ValueDomain, Type;
};
struct OntologyValue {
  QString Domain, Value, Parent;  // Parent empty for a value at the top
};
struct ScoreSetting {
  QString ScoreType, Frequency;
  double Score = 0;
};
// The links between attributes: the inheritance rules (which value of a part is copied to which
// node), the inverse of each referring attribute, which attributes each entity class carries, and
// the values of an attribute's hierarchy that the attribute may not take (its Inc column false:
// the top of the hierarchy, and classes too broad for it).
struct OntologyLinks {
  struct Rule {
    QString Inheritor, SourceType, Source, InheritableAttribute, InheritedAttribute;
  };
  struct Pair {
    QString First, Second;
  };
  QVector<Rule> Inheritance;
  QVector<Pair> Inverses;          // attribute, inverse attribute
  QVector<Pair> EntityAttributes;  // entity class, attribute
  QVector<Pair> Unchoosable;       // attribute, value
};
bool TeachOntology(const QVector<OntologyAttribute>& attributes, const QVector<OntologyValue>& values,
                   const OntologyLinks& links = {});
bool TeachScoreSettings(const QVector<ScoreSetting>& settings);
void LearnOntologyFromDatabase();
void LearnScoreSettingsFromDatabase();

}  // namespace tq::matching

/*
 * Builds goal texts for the rule program, runs them on the logic server and copies the answers
 * into match-object entries, comment files or return values. A match object is scored either by
 * the goal match/6 or by a job over prepared facts; a solved one gets its scores and a comment
 * file, a failed one gets NodeID -1. LoadCommentFile later reads that file into the shared
 * comment-line list. The score queries are separate goals that read one argument of the solved
 * term. RemoveCommentFiles(true) leaves the folder in place, which opening a comment file for
 * writing does not create.
 */
#include "matcher/matching/MatchGoals.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <algorithm>
#include <filesystem>
#include <thread>

#include "kb/Frequency.h"
#include "matcher/matching/MatchObjectList.h"
#include "matcher/matching/MatchingState.h"
#include <cmath>

#include "common/TextHelpers.h"
#include "matcher/matching/LogicServerBinding.h"
#include "matcher/matching/MatchObjectList.h"
#include "matcher/store/InstallPaths.h"
#include "platform/ui/Dialogs.h"

namespace tq::matching {

using logic::quoteAtom;

namespace {

// A whole comment term is read first and fitted to its line afterwards.
constexpr int WholeTermLength = 1 << 20;

// Positions count from 1. An argument that cannot be read becomes 0.0, so a caller cannot tell it
// from a true zero.
double numberArg(TermRef term, int position) {
  QVariant v;
  GetLogicArg(term, position, logic::DoubleType, v);
  return v.isValid() ? v.toDouble() : 0.0;
}

// The term is handed over even when the goal fails, so callers read it only after a true return.
bool runGoal(const QString& goal, TermRef* answer = nullptr) {
  TermRef t = 0;
  const bool ok = ExecLogicGoal(t, goal);
  if (answer) *answer = t;
  return ok;
}

// One element's text as a line of the comment file (UTF-8, CR LF). A text of no more bytes
// than a line holds characters fits as it is.
// A term whose text holds a control character (the rule program writes them escaped) would
// break its line into pieces that read as other terms: it gets no line.
bool holdsControlCharacter(const QByteArray& utf8) {
  for (qsizetype i = 0; i < utf8.size(); ++i) {
    // As a signed char, a byte of a multi-byte UTF-8 character would be negative and wrongly count
    // as below 0x20.
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x20 || b == 0x7F) return true;
    // U+0080 to U+009F are the byte pairs C2 80 to C2 9F: C2 85 is refused here, while C2 A0, the
    // no-break space, passes.
    if (b == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) return true;
  }
  return false;
}

void appendCommentLine(QByteArray& out, const QByteArray& utf8) {
  if (holdsControlCharacter(utf8)) return;
  if (utf8.size() <= CommentLineLength - 1) {
    out += utf8;
    out += "\r\n";
    return;
  }
  // More than 299 bytes may still be few enough characters: 200 two-byte letters are 400 bytes,
  // yet they come back unchanged. A term that cannot be fitted adds nothing, not even an empty
  // line.
  if (const auto line = FitCommentLine(QString::fromUtf8(utf8).left(WholeTermLength - 1))) {
    out += line->toUtf8();
    out += "\r\n";
  }
}

// Data atoms in goals are always quoted.
QString q(const QString& text) { return quoteAtom(text); }

}  // namespace

// Follows the current floating-point rounding mode, which by default sends ties to the even
// neighbour: 2.5 gives 2 and 3.5 gives 4.
double RoundHalfEven(double value) { return std::nearbyint(value); }

// The closing slash matters: CommentFilePath appends the file name directly, and
// RemoveCommentFiles cuts exactly one character off.
QString CommentFolder() { return store::paths().AppFolder + "PrologFiles/Temp/"; }

namespace {

// Stands between the folder's name and a number, as in Temp.removing-1; the removal thread
// recognises the folders by it.
const QString kSetAside = QStringLiteral(".removing-");

// Removes the folders set aside beside the comment folder, one removal at a time; the last is
// waited for when the program ends.
class SetAsideRemover {
 public:
  // Destroying a std::thread that is still joinable terminates the program, so the worker is
  // joined first.
  ~SetAsideRemover() { wait(); }
  void start(const QString& parentFolder, const QString& namePrefix) {
    // Assigning to a joinable std::thread would terminate the program too, so a new removal waits
    // for the previous one.
    wait();
    // The thread works on its own copies of both names and touches no shared state of the program.
    worker_ = std::thread([parent = std::filesystem::path(QFile::encodeName(parentFolder).toStdString()),
                           prefix = QFile::encodeName(namePrefix).toStdString()] {
      std::error_code ec;
      for (std::filesystem::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().starts_with(prefix)) {
          // A separate error code keeps one folder that cannot be removed from ending the loop,
          // whose condition tests ec.
          std::error_code ignored;
          std::filesystem::remove_all(it->path(), ignored);
        }
    });
  }

 private:
  void wait() {
    if (worker_.joinable()) worker_.join();
  }
  std::thread worker_;
};

// Where setting aside is refused, the files go here and now.
void removeFilesIn(const QString& folder) {
  // Hidden and system files must be asked for, as a listing leaves them out otherwise; subfolders
  // are not touched.
  for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
    QFile file(f.absoluteFilePath());
    // Windows refuses to remove a read-only file, so write permission is added first.
    file.setPermissions(file.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    file.remove();
  }
}

}  // namespace

void RemoveCommentFiles(bool keepFolder) {
  static SetAsideRemover remover;
  QString folder = CommentFolder();
  // Without this cut the set-aside name would lie inside the folder itself, and fileName() below
  // would be empty.
  folder.chop(1);
  const QFileInfo info(folder);
  bool setAside = false;
  if (info.isDir()) {
    QString aside;
    // Takes the first free number: while Temp.removing-1 still exists, the folder becomes
    // Temp.removing-2. The test for an empty name gets the first pass going.
    for (int n = 1; aside.isEmpty() || QFileInfo::exists(aside); ++n) aside = folder + kSetAside + QString::number(n);
    setAside = QDir().rename(folder, aside);
    if (!setAside) removeFilesIn(folder);
  }
  // After a successful rename, mkpath makes a new empty folder and rmdir finds nothing to remove.
  // After a refused one, rmdir works only if removeFilesIn has emptied the folder.
  if (keepFolder)
    QDir().mkpath(folder);
  else
    QDir().rmdir(folder);
  if (setAside) remover.start(info.absolutePath(), info.fileName() + kSetAside);
}

QString CommentFilePath(const MatchObjectEntry& entry) {
  static const char* prefixes[] = {"s_", "u_", "w_", "f_"};
  // In C++ the remainder of a negative number is negative or zero, so 4 is added to keep the index
  // within 0 to 3: -1 gives 3 ("f_"), 6 gives 2 ("w_").
  const int category = ((entry.TabKey % 4) + 4) % 4;
  return CommentFolder() + prefixes[category] + QString::number(entry.NodeID) + ".res";
}

QStringList& AncestorLines() { return State().ancestorLines; }

// Splits a long term into head, attribute and tail at its first two commas, cuts the attribute
// alone and joins the three again. Text of up to 299 characters is returned as it is, whatever its
// form.
std::optional<QString> FitCommentLine(const QString& text) {
  const int limit = CommentLineLength - 1;
  if (text.size() <= limit) return text;
  const int open = text.indexOf('(');
  const int close = text.lastIndexOf(')');
  // An open of -1 means no parenthesis and 0 means no functor; neither has fields to shorten.
  if (open <= 0 || close < open) return std::nullopt;
  const QString functor = text.left(open);
  if (functor != "matched_comp_model" && functor != "mismatched_comp_model") return std::nullopt;
  // id, attribute, third text: the attribute gives way.
  const QString args = text.mid(open + 1, close - open - 1);
  const int c1 = args.indexOf(',');
  // The field ends where the parser ends it: at the next comma after its own blank.
  const int c2 = args.indexOf(',', c1 + 2);
  if (c1 < 0 || c2 <= c1) return std::nullopt;
  // The head keeps the comma and the blank after it. For "matched_comp_model(12, colour, text)" c1
  // is 2 and c2 is 10, so the head ends in "12, ", the attribute is "colour" and the tail is ",
  // text)".
  const QString head = functor + "(" + args.left(c1 + 2);
  QString attribute = args.mid(c1 + 2, c2 - c1 - 2);
  const QString tail = args.mid(c2) + ")";
  // With a head of 23 and a tail of 200 characters, 299 - 23 - 200 leaves 76 for the attribute.
  // Below 1 the other fields fill the line alone and the term is given up.
  const int room = limit - head.size() - tail.size();
  if (room < 1) return std::nullopt;
  // A cut must not leave part of an escape ("\\", "\n", "\xHH"), of a ";;;" or a comma behind.
  int end = 0;
  for (int i = 0; i < attribute.size();) {
    // A step is 4 characters for \xHH, 2 for another escape and 1 otherwise, and end moves by
    // whole steps. With room 5, abc\x41 is cut after abc, since 3 + 4 exceeds 5.
    const int len = attribute.at(i) != '\\' ? 1 : (i + 1 < attribute.size() && attribute.at(i + 1) == 'x' ? 4 : 2);
    if (i + len > room) break;
    i += len;
    end = i;
  }
  // With room 4, ab;;;cd is cut to ab;; and the loop below leaves ab. The attribute may end up
  // empty; the commas around it stay.
  attribute.truncate(end);
  while (attribute.endsWith(';') || attribute.endsWith(',')) attribute.chop(1);
  return head + attribute + tail;
}

void RunMatchGoal(int index) { RunMatchGoal(MatchObjectAt(index)); }
void LoadCommentFile(int index) { LoadCommentFile(MatchObjectAt(index)); }

// A stop request leaves the entry as it was and writes no file. A failed goal sets NodeID to -1,
// the mark by which DropFailedMatchObjects takes the entry out.
void RunMatchGoal(MatchObjectEntry& entry) {
  if (CurrentRun().MatchStopRequested) return;
  LogicState().MatchMessagesOn = true;
  TermRef term = 0;
  if (ExecLogicGoal(term, "match(1,1,C,D,E,Comments)")) {
    // Arguments 3, 4 and 5 are C, D and E. The raw score keeps its fraction, which the ranking
    // compares; penalties and rewards become whole numbers.
    entry.RawScore = numberArg(term, 3);
    entry.Penalties = RoundHalfEven(numberArg(term, 4));
    entry.Rewards = RoundHalfEven(numberArg(term, 5));
    QVariant listValue;
    GetLogicArg(term, 6, logic::TermType, listValue);
    QFile file(CommentFilePath(entry));
    // The file is made even when the comment list cannot be read, because FillResultsTables treats
    // an absent file as an error but accepts an empty one.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      QByteArray out;
      if (listValue.isValid())
        ForEachLogicListText(listValue.value<qulonglong>(), [&](const QByteArray& utf8) { appendCommentLine(out, utf8); });
      file.write(out);
    }
  } else {
    entry.NodeID = -1;
    entry.RawScore = 0;
  }
  LogicState().MatchMessagesOn = false;
}

// The entry reaches the job only as a file path, so its TabKey and NodeID must be final before
// this call.
logic::MatchJob MakeMatchJob(QVector<logic::FactArg> factArgs, bool instanceRole, const MatchObjectEntry& entry) {
  logic::MatchJob job;
  job.goal = QStringLiteral("match_facts");
  job.role = instanceRole ? QStringLiteral("minesnip") : QStringLiteral("snippet");
  job.factArity = 7;
  job.facts = std::move(factArgs);
  job.outputPath = CommentFilePath(entry);
  // The function itself is passed, so a file written by the job gets the same bytes as one written
  // by FinishMatchJob.
  job.output = CommentFileBytes;
  return job;
}

void RunMatchFacts(MatchObjectEntry& entry, QVector<logic::FactArg> factArgs, bool instanceRole) {
  // A stop leaves the entry unchanged, whereas a closed engine marks it as having no result.
  if (CurrentRun().MatchStopRequested) return;
  if (!logic::LogicServer::instance().isRunning()) {
    // An engine closed by an earlier error has been reported already: no result, as for a goal.
    entry.NodeID = -1;
    entry.RawScore = 0;
    return;
  }
  FinishMatchJob(entry, RunMatchJobHere(MakeMatchJob(std::move(factArgs), instanceRole, entry)));
}

// Comments received before a list error are kept. Terms that are refused or cannot be fitted are
// left out, so there may be fewer lines than comments.
QByteArray CommentFileBytes(const logic::MatchAnswer& answer) {
  QByteArray out;
  for (const QByteArray& utf8 : answer.comments) appendCommentLine(out, utf8);
  // An element that could not be written leaves an empty line.
  if (answer.listRc != 0 && answer.listRc != logic::NotAList) out += "\r\n";
  return out;
}

// An rc of 1 is a solved goal and 0 a plain failure, which sets NodeID to -1 without a message;
// other values are errors and are reported as well.
void FinishMatchJob(MatchObjectEntry& entry, const logic::MatchAnswer& answer) {
  LogicState().MatchMessagesOn = true;
  ReceiveCallbacks(answer.callbacks);
  if (answer.rc == 1) {
    entry.RawScore = answer.score;
    entry.Penalties = RoundHalfEven(answer.penalties);
    entry.Rewards = RoundHalfEven(answer.rewards);
    // The file is written here only if the job has not done so already.
    if (!answer.outputWritten) {
      QFile file(CommentFilePath(entry));
      if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(CommentFileBytes(answer));
    }
    // A list error is reported, but the scores and NodeID stay: the goal itself was solved.
    if (answer.listRc != 0) {
      logic::LogicServer::instance().setExceptMsg(answer.listMessage);
      HandleLogicServerError(answer.listRc == logic::NotAList ? "lsPopList" : "lsTermToStr", answer.listRc);
    }
  } else {
    if (answer.rc != 0) {
      logic::LogicServer::instance().setExceptMsg(answer.message);
      // The error is reported under the text of the match goal, although the job ran match_facts.
      ExecLogicTermFailed(answer.rc, "match(1,1,C,D,E,Comments)");
    }
    entry.NodeID = -1;
    entry.RawScore = 0;
  }
  LogicState().MatchMessagesOn = false;
}

// Replaces the contents of the shared list. addLine sorts as it inserts, so the lines need not
// keep the order of the file.
void LoadCommentFile(const MatchObjectEntry& entry) {
  LogicState().ResultsMessagesOn = true;
  CommentLineList& lines = CommentLines();
  lines.clear();
  QFile file(CommentFilePath(entry));
  // A missing or unreadable file leaves the list empty.
  if (file.open(QIODevice::ReadOnly)) {
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
      QString line = in.readLine();
      // readLine already takes off LF or CR LF; this removes one further CR.
      if (line.endsWith('\r')) line.chop(1);
      lines.addLine(line);
    }
  }
  LogicState().ResultsMessagesOn = false;
}

void QueryAncestorTrace(const QString& x, const QString& y) {
  QStringList& lines = AncestorLines();
  // Cleared before the goal runs, so a failure leaves an empty chain and not that of the previous
  // query.
  lines.clear();
  TermRef term = 0;
  if (!ExecLogicGoal(term, "ancestorTrace(" + x + "," + y + ",[],A)")) return;
  QVariant listValue;
  GetLogicArg(term, 4, logic::TermType, listValue);
  if (!listValue.isValid()) return;
  TermRef list = listValue.value<qulonglong>();
  QVariant element;
  // Zero means an element was delivered. Another result ends the loop, and the lines gathered so
  // far are kept.
  while (!PopLogicList(list, logic::TermType, element)) {
    QString text;
    LogicTermToString(element.value<qulonglong>(), text, CommentLineLength);
    lines.append(text);
  }
}

void QueryAncestorTraceOf(const QString& x, const QString& y) { QueryAncestorTrace(q(x), q(y)); }

QString QueryRelatedKind(const QString& attribute, const QString& x, const QString& y) {
  TermRef term = 0;
  if (!runGoal("relatedKind(" + q(TrimLower(attribute)) + "," + q(TrimLower(x)) + "," + q(TrimLower(y)) + ",K)", &term))
    return {};
  QVariant kind;
  GetLogicArg(term, 4, logic::TermType, kind);
  if (!kind.isValid()) return {};
  QString text;
  LogicTermToString(kind.value<qulonglong>(), text, CommentLineLength);
  return text;
}

bool IsIgnoredAttribute(const QString& attribute) { return runGoal("ignoreAttribute(" + q(TrimLower(attribute)) + ")"); }

// The name is sent as given, not trimmed and lower-cased as in IsIgnoredAttribute. Atoms differ by
// letter case, so the caller must use the spelling of the rules.
bool IsSpecialAttribute(const QString& attribute) {
  return runGoal("ignoreAttribute(" + q(attribute) + ")") || runGoal("pairupAttribute(" + q(attribute) + ")") ||
         runGoal("reifiedAttribute(" + q(attribute) + ")");
}

namespace {
// Reads R1, the seventh argument; P1 is left unread. The direction goes in as a bare number, the
// other values as quoted atoms. A failed goal gives 0.
double scorePart(const QString& direction, const QString& f, const QString& a, const QString& t, const QString& s1,
                 const QString& s2) {
  TermRef term = 0;
  if (!runGoal("matchInfoUpdateForCurrentNode(" + q(a) + "," + direction + "," + q(f) + ",0,P1,0,R1," + q(t) +
                   ",0,0,same,other(" + q(s1) + "," + q(s2) + "))",
               &term))
    return 0;
  return numberArg(term, 7);
}
}  // namespace

// Ignored and pairup attributes give a fixed -1 without running the score goal.
double GetPerfectScorePart(const QString& f, const QString& a, const QString& t, const QString& s1, const QString& s2) {
  if (runGoal("ignoreAttribute(" + q(a) + ")")) return -1;
  if (runGoal("pairupAttribute(" + q(a) + ")")) return -1;
  return scorePart("1", f, a, t, s1, s2);
}

// Runs the same goal as GetPerfectScorePart with direction -1; ignored and pairup attributes give
// 0 here, not -1.
double GetWorstScorePart(const QString& f, const QString& a, const QString& t, const QString& s1, const QString& s2) {
  if (runGoal("ignoreAttribute(" + q(a) + ")")) return 0;
  if (runGoal("pairupAttribute(" + q(a) + ")")) return 0;
  return scorePart("-1", f, a, t, s1, s2);
}

// The result is R1, the fourth argument; a failed goal also gives 0.
double QueryRecalculatedScore(const QString& f, double childSum, const QString& s1, const QString& s2) {
  TermRef term = 0;
  if (!runGoal("recalculateScores(" + q(f) + "," + q(f) + "," + logic::plainNumber(childSum) + ",R1,0,_," + "other(" +
                   q(s1) + "," + q(s2) + "))",
               &term))
    return 0;
  return numberArg(term, 4);
}

// ---- advice scores --------------------------------------------------------------------------

namespace {

// penalty(Name(F),A) / penalty(FName(_),A) and the same for rewards; 0 with a box on failure.
double adviceValue(const QString& kind, const QString& goalName, bool frequencyAsArgument, const QString& f) {
  // For "sometimes" the first form gives penalty(extra_model_value('sometimes'),A). The second
  // joins word and name into one functor, as in reward('sometimesSingleMatched'(_),A).
  const QString goal = frequencyAsArgument ? kind + "(" + goalName + "(" + q(f) + "),A)"
                                           : kind + "(" + q(f + goalName) + "(_),A)";
  TermRef term = 0;
  if (!runGoal(goal, &term)) {
    ui::MsgBox(kind == "penalty" ? "Error in GetScoreForSingleAdvice: Query failed to get penalty."
                                 : "Error in GetScoreForSingleAdvice: Query failed to get score.",
               ui::Buttons::OK, ui::Icon::None);
    return 0;
  }
  return numberArg(term, 2);
}

// These helpers fix the kind, name and form of each query; the names become part of quoted atoms,
// so their letter case counts.
double extraModelValue(const QString& f) { return adviceValue("penalty", "extra_model_value", true, f); }
double notPresentInIns(const QString& f) { return adviceValue("penalty", "NotPresentInIns", false, f); }
double inModel(const QString& f) { return adviceValue("penalty", "inmodel", false, f); }
double singleMatched(const QString& f) { return adviceValue("reward", "SingleMatched", false, f); }
double singleMatchedPossible(const QString& f) { return adviceValue("reward", "SingleMatchedPossible", false, f); }

// Rounds first, then holds the result within the signed 16-bit range: 2.5 gives 2 and 40000 gives
// 32767.
int adviceScore(double v) {
  const double r = RoundHalfEven(v);
  return static_cast<int>(std::clamp(r, -32768.0, 32767.0));
}

}  // namespace

// Adding a positive or editing a negative fact concerns present facts only: an "absent" keeps its
// word there and scores nothing.
int GetScoreForSinglePosAddAdvice(QString& f) {
  // The converted word goes back to the caller through f and also forms the goal names below, so
  // it must be settled before the tests.
  if (!kb::IsNegativeFrequency(f)) f = kb::InstanceToModelFrequency(f);
  if (kb::IsExpectedFrequency(f)) {
    const double p = extraModelValue(f);
    const double r = singleMatched(f);
    // The parts are added before rounding: 0.4 + 0.4 gives 1, while rounding each first would give
    // 0.
    return adviceScore(p + r);
  }
  if (f == "sometimes") return adviceScore(CurrentRun().SilenceImpliesAbsence ? singleMatched(f) : singleMatchedPossible(f));
  return 0;
}

// Converts every word, negative ones included, so an unexpected frequency can score here through
// inModel.
int GetScoreForSinglePosEditAdvice(QString& f) {
  f = kb::InstanceToModelFrequency(f);
  if (kb::IsExpectedFrequency(f)) {
    const double p = notPresentInIns(f);
    const double r = singleMatched(f);
    return adviceScore(p + r);
  }
  if (kb::IsUnexpectedFrequency(f)) return adviceScore(inModel(f));
  return 0;
}

int GetScoreForSingleNegAddAdvice(QString& f) {
  f = kb::InstanceToModelFrequency(f);
  if (kb::IsExpectedFrequency(f)) {
    const double p1 = notPresentInIns(f);
    const double p2 = extraModelValue(f);
    // A difference, not a sum: an extra-model value of 3 and a not-present value of 5 give -2.
    return adviceScore(p2 - p1);
  }
  if (kb::IsUnexpectedFrequency(f)) return adviceScore(-inModel(f));
  return 0;
}

// Negates the sum of the two values, so 2 and 3 give -5. Words that are not expected frequencies
// score 0.
int GetScoreForSingleNegEditAdvice(QString& f) {
  if (!kb::IsNegativeFrequency(f)) f = kb::InstanceToModelFrequency(f);
  if (kb::IsExpectedFrequency(f)) {
    const double p = notPresentInIns(f);
    const double r = singleMatched(f);
    return adviceScore(-(p + r));
  }
  return 0;
}

}  // namespace tq::matching

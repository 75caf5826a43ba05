#pragma once
// The goals the matcher runs on the rule program: the match goal with its comment file, and
// the small score queries (perfect and worst parts, advice scores, attribute classes, the
// ancestor chain behind an explanation).
#include <QString>
#include <QStringList>
#include <optional>

#include "matcher/matching/MatchObjectList.h"
#include "platform/logic/LogicServer.h"

namespace tq::matching {

// Length of a comment line's buffer: a line holds at most CommentLineLength - 1 characters.
constexpr int CommentLineLength = 300;

// PrologFiles/Temp/ under the install folder, and the comment file of a match object:
// "s_", "u_" or "w_" by the pane category of its TabKey, its NodeID, ".res".
QString CommentFolder();
QString CommentFilePath(const MatchObjectEntry& entry);
// Removes the comment files of a run, and the folder too unless keepFolder (then the folder is
// there and empty afterwards); errors are ignored. The folder is set aside at once and its files
// go on a thread of their own: removing thousands of files takes longer than the rest of a run's
// start. What an earlier program left set aside goes with them.
void RemoveCommentFiles(bool keepFolder);

// The ancestor chain of the last QueryAncestorTrace (lstAncestors).
QStringList& AncestorLines();

// A comment line fitted to its buffer: a term too long for it is shortened where it carries
// free text (the attribute of a composite term), so every field stays in its place; a term
// that cannot be shortened that way gives no line.
std::optional<QString> FitCommentLine(const QString& termText);

// Runs the match goal for one match object and writes its comment file.
void RunMatchGoal(int index);
void RunMatchGoal(MatchObjectEntry& entry);
// The match job of a match object whose facts were prepared (PrepareRowFacts): match_facts/6
// with the object's role.
// The engine thread that runs it writes the entry's comment file.
logic::MatchJob MakeMatchJob(QVector<logic::FactArg> factArgs, bool instanceRole, const MatchObjectEntry& entry);
// Matches a match object whose facts were prepared on this thread, with match_facts/6, and
// finishes it as FinishMatchJob does; nothing is asserted.
void RunMatchFacts(MatchObjectEntry& entry, QVector<logic::FactArg> factArgs, bool instanceRole);
// The comment file of a match job's answer.
QByteArray CommentFileBytes(const logic::MatchAnswer& answer);
// What RunMatchGoal does with the match goal's answer, for a job's answer: the callback lines
// while MatchMessagesOn, the entry's scores and its comment file, the boxes of an error.
void FinishMatchJob(MatchObjectEntry& entry, const logic::MatchAnswer& answer);
// Puts the lines of the entry's comment file into the comment-line list (CommentLines()).
void LoadCommentFile(int index);
void LoadCommentFile(const MatchObjectEntry& entry);

// x and y are entity names already written as quoted atoms.
void QueryAncestorTrace(const QString& x, const QString& y);
// The same for two plain names, quoted here.
void QueryAncestorTraceOf(const QString& x, const QString& y);
// The kind that two sibling values of an attribute share (relatedKind/4), as the rule program
// pairs them; empty when they share none it would name. The texts are sent lower-cased.
QString QueryRelatedKind(const QString& attribute, const QString& x, const QString& y);

bool IsIgnoredAttribute(const QString& attribute);
bool IsSpecialAttribute(const QString& attribute);
double GetPerfectScorePart(const QString& frequency, const QString& attribute, const QString& nodeType,
                           const QString& silence1, const QString& silence2);
double GetWorstScorePart(const QString& frequency, const QString& attribute, const QString& nodeType,
                         const QString& silence1, const QString& silence2);
double QueryRecalculatedScore(const QString& frequency, double childSum, const QString& silence1,
                              const QString& silence2);

// Advice scores; the frequency word is rewritten in place.
int GetScoreForSinglePosAddAdvice(QString& frequency);
int GetScoreForSinglePosEditAdvice(QString& frequency);
int GetScoreForSingleNegAddAdvice(QString& frequency);
int GetScoreForSingleNegEditAdvice(QString& frequency);

// VB's rounding: to the nearest whole number, halves to the even neighbour.
double RoundHalfEven(double value);

}  // namespace tq::matching

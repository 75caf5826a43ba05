#pragma once
// The comment terms of one match object turned into matched, mismatched and already-matched
// items, and the ranking of a run written to tbl_Scores.
//
// A line holds one term as the logic server prints it: functor(arg, arg, ...), arguments
// separated by a comma and one blank. Known functors: matched_pair, mismatched_pair,
// matched_comp_model, mismatched_comp_model, mismatch_extra_ins, unmatched,
// extraIns_matched_pair, extraMdl_matched_pair. Other lines are ignored.
#include <QString>
#include <QStringList>

#include "matcher/store/MatchItems.h"

namespace tq::matching {

// The items of the match object last parsed.
const store::MatchItems& ResultItems();

void ResetResultItems();
// Parses the lines of the comment-line list (CommentLines()), in its sorted order.
void ParseCommentLines();
// Parses the given lines in the same sorted order (ascending, letter case ignored).
void ParseCommentLines(const QStringList& lines);
// Parses one line. Returns false when the line was ignored: an unknown functor, a line without
// "(" or a closing ")", too few arguments, a node id that is not a whole 32-bit number, a control
// character in the line or a text field with a broken escape. Text fields carry "\", line
// breaks and other control characters as the escapes \\, \n, \r, \t and \xHH.
bool ParseCommentLine(const QString& line);

// One parser per functor; each takes the argument text of one line.
bool ParseMatchedPair(const QString& args);
bool ParseMismatchedPair(const QString& args);
bool ParseMatchedCompModel(const QString& args);
bool ParseMismatchedCompModel(const QString& args);
bool ParseMismatchExtraIns(const QString& args);
bool ParseUnmatched(const QString& args);
bool ParseExtraInsMatchedPair(const QString& args);
bool ParseExtraMdlMatchedPair(const QString& args);

void AddMatchedItem(qint32 insNodeID, const QString& insValue, const QString& insFreq, qint32 mdlNodeID,
                    const QString& mdlValue, const QString& mdlFreq, const QString& matchType);
void AddMismatchedItem(qint32 insNodeID, const QString& insValue, const QString& insFreq, qint32 mdlNodeID,
                       const QString& mdlValue, const QString& mdlFreq, const QString& matchType);
void AddAlreadyMatchedItem(qint32 insNodeID, qint32 mdlNodeID, const QString& matchType, bool isModelSide);

// Rewrites tbl_Scores of the working database from the match-object list: one row per entry in
// list order, Rank its position from 1. All rows in one transaction (rolled back on an error).
void WriteScoresTable();

}  // namespace tq::matching

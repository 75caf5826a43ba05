/*
 * Reads the rule program's printed terms back into result items. ParseCommentLine refuses a broken
 * line, cuts off the functor and hands the argument text to that functor's parser, which checks
 * what it needs before it appends one item; a refused line therefore adds nothing. The items
 * gather in the shared matching state, and parsing only appends, so ResetResultItems must run
 * before the lines of the next match object. WriteScoresTable stands apart and stores the ranking
 * of the match objects.
 */
#include "matcher/matching/CommentParser.h"

#include <algorithm>
#include <optional>

#include "matcher/matching/MatchObjectList.h"
#include "matcher/matching/MatchingState.h"
#include "matcher/matching/MatchTypes.h"
#include "matcher/store/Connections.h"
#include "kb/WorkingDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace tq::matching {

namespace {

store::MatchItems& items() { return State().items; }

QString trimBlanks(const QString& s) {
  int from = 0, to = s.size();
  while (from < to && s.at(from) == ' ') ++from;
  while (to > from && s.at(to - 1) == ' ') --to;
  return s.mid(from, to - from);
}

// Covers DEL and the codes up to 0x9F besides those below the blank. The same test refuses raw
// control characters in a line and limits what \xHH may stand for.
bool isControl(QChar c) { return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F); }

// A text field as the rule program writes it: "\\", "\n", "\r", "\t" and "\xHH" stand for the
// character; any other backslash makes the field unreadable.
std::optional<QString> unescape(const QString& field) {
  if (!field.contains('\\')) return field;
  QString out;
  out.reserve(field.size());
  for (int i = 0; i < field.size(); ++i) {
    const QChar c = field.at(i);
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++i >= field.size()) return std::nullopt;
    switch (field.at(i).unicode()) {
      case '\\': out += '\\'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'x': {
        const QString hex = field.mid(i + 1, 2);
        const auto isHex = [](QChar h) { return h.isDigit() || (h.toLower() >= 'a' && h.toLower() <= 'f'); };
        if (hex.size() != 2 || !isHex(hex.at(0)) || !isHex(hex.at(1))) return std::nullopt;
        const int code = hex.toInt(nullptr, 16);
        // Only control characters may be written this way: \x1B gives code 27, while \x41 would be
        // a plain A and makes the field unreadable. The step of 2 below leaves i on the last
        // digit, and the loop moves past it.
        if (!isControl(QChar(code))) return std::nullopt;
        out += QChar(code);
        i += 2;
        break;
      }
      default: return std::nullopt;
    }
  }
  return out;
}

// Cuts the argument text into n fields: each but the last ends at the next comma, and the blank
// printed after that comma is skipped; the last field is the whole remaining text.
std::optional<QStringList> splitArgs(const QString& args, int n) {
  QStringList fields;
  QString rest = args;
  // With n = 3, "7, size, red, green" gives "7", "size" and "red, green". Only the last field may
  // hold commas; one inside an earlier field would shift those after it.
  for (int k = 0; k < n - 1; ++k) {
    const int comma = rest.indexOf(',');
    if (comma < 0) return std::nullopt;
    fields << rest.left(comma);
    rest = rest.mid(comma + 2);
  }
  fields << rest;
  return fields;
}

// A node id: a whole number in the 32-bit range, blanks around it allowed.
std::optional<qint32> nodeId(const QString& text) {
  bool ok = false;
  const qint64 v = trimBlanks(text).toLongLong(&ok);
  // A larger number is refused, not cut to 32 bits, where it could name another node: 2147483648
  // gives none.
  if (!ok || v < INT32_MIN || v > INT32_MAX) return std::nullopt;
  return static_cast<qint32>(v);
}

// The fields of a term with its text fields read back; none when a field is unreadable.
std::optional<QStringList> fields(const QString& args, int n) {
  auto f = splitArgs(args, n);
  if (!f) return std::nullopt;
  for (QString& field : *f) {
    const auto text = unescape(field);
    if (!text) return std::nullopt;
    field = *text;
  }
  return f;
}

// matched_pair / mismatched_pair: ins id, ins freq, mdl id, mdl freq, type.
bool parsePair(const QString& args, bool matched) {
  const auto f = fields(args, 5);
  if (!f) return false;
  const auto ins = nodeId((*f)[0]);
  const auto mdl = nodeId((*f)[2]);
  if (!ins || !mdl) return false;
  (matched ? AddMatchedItem : AddMismatchedItem)(*ins, {}, (*f)[1], *mdl, {}, (*f)[3], (*f)[4]);
  return true;
}

// matched_comp_model / mismatched_comp_model: mdl id, attribute with "," written ";;;", text.
bool parseCompModel(const QString& args, bool matched) {
  const auto f = fields(args, 3);
  if (!f) return false;
  const auto mdl = nodeId((*f)[0]);
  if (!mdl) return false;
  // DescriptionFacts.cpp writes a comma in an attribute as ";;;", since splitArgs would cut at a
  // plain one; "size;;;shape" becomes "size,shape" again. The item then holds the attribute in its
  // value slot and the text in its frequency slot, with -1 for the absent instance node.
  const QString attribute = QString((*f)[1]).replace(QLatin1String(";;;"), QLatin1String(","));
  if (matched)
    AddMatchedItem(-1, {}, {}, *mdl, attribute, (*f)[2], MatchType::exactComp);
  else
    AddMismatchedItem(-1, {}, {}, *mdl, attribute, (*f)[2], MatchType::mismatchComp);
  return true;
}

// extraIns_matched_pair / extraMdl_matched_pair: ins id, text, mdl id, text, type.
bool parseExtraPair(const QString& args, bool modelSide) {
  // The two text fields are checked with the rest but not kept. The type in the last field gets a
  // prefix that tells which side the term came from.
  const auto f = fields(args, 5);
  if (!f) return false;
  const auto ins = nodeId((*f)[0]);
  const auto mdl = nodeId((*f)[2]);
  if (!ins || !mdl) return false;
  AddAlreadyMatchedItem(*ins, *mdl,
                        (modelSide ? MatchType::alreadyMatchedMdlPrefix : MatchType::alreadyMatchedInsPrefix) + (*f)[4],
                        modelSide);
  return true;
}

}  // namespace

const store::MatchItems& ResultItems() { return items(); }

void ResetResultItems() { items() = store::MatchItems{}; }

void ParseCommentLines() {
  const QStringList& lines = CommentLines().lines();
  if (lines.isEmpty()) return;
  store::MatchItems& i = items();
  // One line makes at most one item, so the line count is an upper bound for each list.
  i.Matched.reserve(lines.size());
  i.Mismatched.reserve(lines.size());
  i.AlreadyMatched.reserve(lines.size());
  for (const QString& line : lines) ParseCommentLine(line);
}

void ParseCommentLines(const QStringList& lines) {
  // A temporary list does the sorting, so the shared comment lines stay as they are.
  CommentLineList sorted;
  sorted.setLines(lines);
  for (const QString& line : sorted.lines()) ParseCommentLine(line);
}

bool ParseCommentLine(const QString& line) {
  // A control character is never written into a line: such a line is broken, not a term.
  if (std::any_of(line.begin(), line.end(), isControl)) return false;
  // The first "(" and the last ")" are taken, so parentheses inside a text survive:
  // "matched_comp_model(7, colour, red (dark))" passes on "7, colour, red (dark)".
  const int open = line.indexOf('(');
  const int close = line.lastIndexOf(')');
  if (open < 0 || close < open) return false;
  const QString functor = line.left(open);
  const QString args = trimBlanks(line.mid(open + 1, close - open - 1));
  // Both prefixes are nine characters long. A prefixed line with another functor is refused here
  // and never reaches the tests below.
  if (line.left(9) == QLatin1String("extraIns_"))
    return functor.mid(9) == QLatin1String("matched_pair") && ParseExtraInsMatchedPair(args);
  if (line.left(9) == QLatin1String("extraMdl_"))
    return functor.mid(9) == QLatin1String("matched_pair") && ParseExtraMdlMatchedPair(args);
  if (functor == QLatin1String("matched_pair")) return ParseMatchedPair(args);
  if (functor == QLatin1String("mismatched_pair")) return ParseMismatchedPair(args);
  if (functor == QLatin1String("matched_comp_model")) return ParseMatchedCompModel(args);
  if (functor == QLatin1String("mismatched_comp_model")) return ParseMismatchedCompModel(args);
  if (functor == QLatin1String("mismatch_extra_ins")) return ParseMismatchExtraIns(args);
  if (functor == QLatin1String("unmatched")) return ParseUnmatched(args);
  return false;
}

bool ParseMatchedPair(const QString& args) { return parsePair(args, true); }
bool ParseMismatchedPair(const QString& args) { return parsePair(args, false); }
bool ParseMatchedCompModel(const QString& args) { return parseCompModel(args, true); }
bool ParseMismatchedCompModel(const QString& args) { return parseCompModel(args, false); }

// The whole argument text must be one node id. The item has -1 on the model side, just as
// ParseUnmatched puts -1 on the instance side.
bool ParseMismatchExtraIns(const QString& args) {
  const auto ins = nodeId(args);
  if (!ins) return false;
  AddMismatchedItem(*ins, {}, {}, -1, {}, {}, MatchType::mismatchExtra);
  return true;
}

bool ParseUnmatched(const QString& args) {
  const auto mdl = nodeId(args);
  if (!mdl) return false;
  AddMismatchedItem(-1, {}, {}, *mdl, {}, {}, MatchType::unmatched);
  return true;
}

bool ParseExtraInsMatchedPair(const QString& args) { return parseExtraPair(args, false); }
bool ParseExtraMdlMatchedPair(const QString& args) { return parseExtraPair(args, true); }

void AddMatchedItem(qint32 insNodeID, const QString& insValue, const QString& insFreq, qint32 mdlNodeID,
                    const QString& mdlValue, const QString& mdlFreq, const QString& matchType) {
  items().Matched.append({insNodeID, insValue, insFreq, mdlNodeID, mdlValue, mdlFreq, matchType});
}

void AddMismatchedItem(qint32 insNodeID, const QString& insValue, const QString& insFreq, qint32 mdlNodeID,
                       const QString& mdlValue, const QString& mdlFreq, const QString& matchType) {
  items().Mismatched.append({insNodeID, insValue, insFreq, mdlNodeID, mdlValue, mdlFreq, matchType});
}

void AddAlreadyMatchedItem(qint32 insNodeID, qint32 mdlNodeID, const QString& matchType, bool isModelSide) {
  items().AlreadyMatched.append({insNodeID, mdlNodeID, matchType, isModelSide});
}

void WriteScoresTable() {
  db::Connection& c = store::SystemDBConnection();
  // The old rows go in the same transaction, so a failed write keeps the last ranking.
  db::Transaction t(c);
  c.execute("DELETE FROM " + kb::kScoresTable);
  {
    // Prepared once and run for each entry; the inner block destroys the statement before the
    // commit.
    db::Statement insert = db::prepare(c, " INSERT    INTO " + kb::kScoresTable +
                                     "     (MatchObject, OverallScore, Rank, Penalties, Rewards)  VALUES      (?, ?, ?, ?, ?) ");
    for (int p = 1; p <= GetMatchObjectCount(); ++p) {
      const MatchObjectEntry& e = MatchObjectAt(p - 1);
      // A null title is stored as an empty, non-null text.
      insert.execute({e.Title.isNull() ? QString(QLatin1String("")) : e.Title, e.OverallScore, p, e.Penalties, e.Rewards});
    }
  }
  t.commit();
}

}  // namespace tq::matching

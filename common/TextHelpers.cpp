#include "common/TextHelpers.h"

namespace tq {

QString TrimLower(const QString& text) {
  // Only blanks are trimmed, as the original's Trim does.
  int b = 0, e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  return text.mid(b, e - b).toLower();
}

QString EscapePrologQuotes(const QString& text) {
  QString s = text;
  s.replace('\'', "\\'");
  return s;
}

QString TrimNonNumeric(const QString& text) {
  QString s = text;
  const int n = s.size();
  for (int i = 0; i < n && !s.isEmpty() && !s.front().isDigit(); ++i) s.remove(0, 1);
  for (int i = 0; i < n && !s.isEmpty() && !s.back().isDigit(); ++i) s.chop(1);
  // A sign and a decimal point directly before the first digit belong to the number: a southern
  // latitude stays negative.
  if (s.isEmpty()) return s;
  const int first = static_cast<int>(text.indexOf(s));
  int start = first;
  if (start > 0 && text[start - 1] == QLatin1Char('.')) --start;
  if (start > 0 && text[start - 1] == QLatin1Char('-')) --start;
  return text.mid(start, first - start) + s;
}

QString ShortTitle(const QString& title, int length) {
  if (title.size() <= length) return title;
  // A pair of surrogates is not cut in two.
  int cut = length;
  if (cut > 0 && title.at(cut - 1).isHighSurrogate()) --cut;
  return title.left(cut) + QStringLiteral("...");
}

}  // namespace tq

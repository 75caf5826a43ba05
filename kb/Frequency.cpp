/*
 * Ranks, classifies, colours and translates frequency words by comparing text, and maps them to
 * count columns. Colour and column lookups ignore case while the other tests are exact, so
 * "Always" has a colour but rank 0.
 */
#include "kb/Frequency.h"

namespace tq::kb {

int GetFrequencyRank(const QString& f) {
  if (f == QLatin1String("always")) return 5;
  if (f == QLatin1String("usually")) return 4;
  if (f == QLatin1String("sometimes")) return 3;
  if (f == QLatin1String("rarely") || f == QLatin1String("present")) return 2;
  if (f == QLatin1String("absent") || f == QLatin1String("never")) return 1;
  return 0;
}

// Unknown text ranks 0 and so counts as weaker than any known word: "never" against "often" gives
// "often".
QString GetWeakerFrequency(const QString& a, const QString& b) {
  return GetFrequencyRank(a) < GetFrequencyRank(b) ? a : b;
}

bool IsNegativeFrequency(const QString& f) { return f == QLatin1String("never") || f == QLatin1String("absent"); }

// Rank cannot replace this test: "present" and "rarely" both rank 2, yet only "present" is
// expected.
bool IsExpectedFrequency(const QString& f) {
  return f == QLatin1String("always") || f == QLatin1String("usually") || f == QLatin1String("present");
}

bool IsUnexpectedFrequency(const QString& f) {
  return f == QLatin1String("rarely") || f == QLatin1String("never") || f == QLatin1String("absent");
}

// Blue comes first in these values: 0x0043EB69 is blue 43, green EB, red 69.
std::optional<quint32> FrequencyColour(const QString& frequency) {
  static const struct {
    const char* word;
    quint32 bgr;
  } colours[] = {{"always", 0x0043EB69}, {"present", 0x0043EB69}, {"usually", 0x008FF3A6}, {"sometimes", 0x00FFFFFF},
                 {"rarely", 0x00F1C4FF}, {"never", 0x005955FF},   {"absent", 0x005955FF}};
  for (const auto& c : colours)
    if (frequency.compare(QLatin1String(c.word), Qt::CaseInsensitive) == 0) return c.bgr;
  return std::nullopt;
}

QString InstanceToModelFrequency(const QString& f) {
  if (f == QLatin1String("present")) return QStringLiteral("always");
  if (f == QLatin1String("absent")) return QStringLiteral("never");
  return f;
}

QString ModelToInstanceFrequency(const QString& f) {
  if (f == QLatin1String("always")) return QStringLiteral("present");
  if (f == QLatin1String("never")) return QStringLiteral("absent");
  return f;
}

QStringList FrequencyWords(ObjectKind kind) {
  if (kind == ObjectKind::Model) return {"always", "usually", "sometimes", "rarely", "never"};
  return {"present", "absent"};
}

QStringList InheritedCountColumns(ObjectKind kind) {
  if (kind == ObjectKind::Model) return {"AlwaysCount", "UsuallyCount", "SometimesCount", "RarelyCount"};
  return {"PresentCount"};
}

// For a model "USUALLY" gives "UsuallyCount", spelled as in the list, while "never" gives an empty
// name because no NeverCount exists. Callers must test for empty before building a statement.
QString InheritedCountColumn(ObjectKind kind, const QString& frequency) {
  for (const QString& column : InheritedCountColumns(kind))
    if (column.compare(frequency + QLatin1String("Count"), Qt::CaseInsensitive) == 0) return column;
  return {};
}

}  // namespace tq::kb

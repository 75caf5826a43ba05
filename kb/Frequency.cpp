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

QString GetWeakerFrequency(const QString& a, const QString& b) {
  return GetFrequencyRank(a) < GetFrequencyRank(b) ? a : b;
}

bool IsNegativeFrequency(const QString& f) { return f == QLatin1String("never") || f == QLatin1String("absent"); }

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

QString InheritedCountColumn(ObjectKind kind, const QString& frequency) {
  for (const QString& column : InheritedCountColumns(kind))
    if (column.compare(frequency + QLatin1String("Count"), Qt::CaseInsensitive) == 0) return column;
  return {};
}

}  // namespace tq::kb

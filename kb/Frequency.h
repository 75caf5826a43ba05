#pragma once
// The frequency words of node rows. Models say how often a value occurs among the deposits of
// the kind (always .. never); instances say whether a real deposit has it (present, absent).
#include <QString>
#include <QStringList>
#include <optional>

namespace tq::kb {

// Which kind of object a knowledge base describes.
enum class ObjectKind { Model, Instance };

// always 5, usually 4, sometimes 3, rarely 2, present 2, absent 1, never 1, any other text 0
// (exact comparison).
int GetFrequencyRank(const QString& frequency);
// The weaker of two words; on equal ranks the second.
QString GetWeakerFrequency(const QString& a, const QString& b);

// "never" and "absent" facts pass nowhere by inheritance, and links of those frequencies are
// not followed.
bool IsNegativeFrequency(const QString& frequency);
// Words that expect the value (always, usually, present) and words that expect it missing
// (rarely, never, absent); "sometimes" and any other text are neither (exact comparison).
bool IsExpectedFrequency(const QString& frequency);
bool IsUnexpectedFrequency(const QString& frequency);

// The colour a frequency word is shown in, in any case, as the original's &H00BBGGRR value:
// always/present green, usually light green, sometimes white, rarely pink, never/absent red;
// none for any other text.
std::optional<quint32> FrequencyColour(const QString& frequency);

// An instance's words in the model vocabulary ("present" -> "always", "absent" -> "never") and
// back ("always" -> "present", "never" -> "absent"); every other text is returned unchanged.
QString InstanceToModelFrequency(const QString& frequency);
QString ModelToInstanceFrequency(const QString& frequency);

// The words a node of the kind may carry, strongest first.
QStringList FrequencyWords(ObjectKind kind);
// The count columns of the kind's inherited-count table, in table order.
QStringList InheritedCountColumns(ObjectKind kind);
// The count column that counts arrivals of the word ("usually" -> "UsuallyCount"); empty when
// the kind's table has none for it, so no column name is ever made from free text.
QString InheritedCountColumn(ObjectKind kind, const QString& frequency);

}  // namespace tq::kb

#include "kb/SqlText.h"

namespace tq::kb {

QString SqlQuoteText(const QString& text) {
  QString s = text;
  s.replace('\'', QLatin1String("''"));
  return s;
}

QVariant SqlQuote(const QVariant& value) {
  if (value.isNull()) return value;
  return SqlQuoteText(value.toString());
}

}  // namespace tq::kb

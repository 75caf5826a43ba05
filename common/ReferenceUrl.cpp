/*
 * Filters reference addresses by how they begin, ignoring case, and hands those that pass to the
 * browser opener; the rest of the address is not examined.
 */
#include "common/ReferenceUrl.h"

#include "common/reports/OpenOutput.h"

namespace tq {

bool IsOpenableReferenceUrl(const QString& address) {
  const QString a = address.trimmed();
  return a.startsWith("http://", Qt::CaseInsensitive) || a.startsWith("https://", Qt::CaseInsensitive) ||
         a.startsWith("www.", Qt::CaseInsensitive);
}

void OpenReferenceUrl(const QString& address) {
  const QString a = address.trimmed();
  if (!IsOpenableReferenceUrl(a)) return;
  reports::OpenWebAddress(a.startsWith("www.", Qt::CaseInsensitive) ? "http://" + a : a);
}

}  // namespace tq

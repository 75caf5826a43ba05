#include "matcher/shell/ExitNotices.h"

#include <algorithm>

#include "matcher/shell/PaneTrees.h"
#include "matcher/store/PaneSlots.h"
#include "platform/ipc/CopyData.h"

namespace tq::matcher {

ExitNoticeAction ParseExitNotice(const QByteArray& received) {
  // A zero-filled buffer of 255 bytes takes the message; the text ends at the first NUL.
  QByteArray buffer(tq::ipc::kReceiveBufferSize, '\0');
  const int n = qMin<int>(received.size(), tq::ipc::kReceiveBufferSize);
  std::copy_n(received.constData(), n, buffer.data());
  const int nul = buffer.indexOf('\0');
  const QString text = QString::fromLatin1(nul >= 0 ? buffer.left(nul) : buffer);
  const QStringList parts = text.split(QStringLiteral("::"));
  ExitNoticeAction a;
  if (parts.value(0) != QLatin1String("Exiting") || parts.size() < 2) return a;
  if (parts[1] == QLatin1String("Instance")) a = {store::LeftInsUser, store::RightInsUser};
  else if (parts[1] == QLatin1String("Model")) a = {store::LeftMdlUser, store::RightMdlUser};
  return a;
}

quint32 ExitNotices::copyDataReceived(const QByteArray& received) {
  const ExitNoticeAction a = ParseExitNotice(received);
  if (a.isEmpty()) return 0;
  // The sender waits for the answer; a pane that cannot be re-queried must not stop the other.
  for (int k : {a.firstPane, a.secondPane}) {
    try {
      RefreshPaneTree(k);
    } catch (...) {
    }
  }
  return 0;
}

}  // namespace tq::matcher

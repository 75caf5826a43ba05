#pragma once
// The exit notice an editor sends the matcher's frame when it closes: the User panes of its kind
// are re-queried, as the editor may have changed their knowledge bases.
#include <QByteArray>

#include "common/WinMsgListener.h"

namespace tq::matcher {

// What an exit notice asks: 0 nothing, otherwise the User panes to re-query, in order.
struct ExitNoticeAction {
  int firstPane = -1;
  int secondPane = -1;
  bool isEmpty() const { return firstPane < 0; }
};
// Reads the text as the listener does: a 255-byte buffer, cut at the first NUL, split at "::".
ExitNoticeAction ParseExitNotice(const QByteArray& received);


class ExitNotices final : public CopyDataHost {
 public:
  // CopyDataHost
  quint32 copyDataReceived(const QByteArray& received) override;
};

}  // namespace tq::matcher

/*
 * Turns the bytes of a copy-data message into a command number and a command number into a window
 * rectangle, and works out where the main window opens. Each function computes from its arguments
 * alone. Text that is no number and a number without a place both give nullopt, so a caller has to
 * check after each step.
 */
#include "editor/shell/WindowCommands.h"

#include <QString>

#include "platform/ipc/CopyData.h"
#include "platform/ui/Placement.h"

namespace tq::editor {

std::optional<int> ParseWindowCommand(const QByteArray& received) {
  QByteArray text = received.left(ipc::kReceiveBufferSize);
  const qsizetype nul = text.indexOf('\0');
  if (nul >= 0) text.truncate(nul);
  bool ok = false;
  // toShort fails on an empty text and beyond 16 bits: "32768" gives nullopt, not a wrapped
  // number.
  const short number = QString::fromLatin1(text).trimmed().toShort(&ok);
  if (!ok) return std::nullopt;
  return number;
}

std::optional<QRect> WindowCommandGeometry(int command, const QRect& workArea, const QSize& leastFrameSize) {
  const double l = workArea.left(), t = workArea.top(), w = workArea.width(), h = workArea.height();
  // On a work area 1920 wide starting at 0 the strip begins at x 1152 and is 768 wide.
  auto strip = [&](double top, double height) {
    return QRect(qRound(l + 0.6 * w), qRound(top), qRound(0.4 * w), qRound(height));
  };
  switch (command) {
    case 1: return strip(t, h);
    case 2: return strip(t, h / 2);
    case 3: return strip(t + h / 2, h / 2);
    case 4: return strip(t, h / 3);
    case 5: return strip(t + h / 3, h / 3);
    case 6: return strip(t + h * 2 / 3, h / 3);
    case kCentreCommand:
      // Measured from the screen's origin, not the work area's.
      return QRect(qRound((w - leastFrameSize.width()) / 2), qRound((h - leastFrameSize.height()) / 2),
                   leastFrameSize.width(), leastFrameSize.height());
    default: return std::nullopt;
  }
}

QRect MainWindowPlace(const QRect& workArea, bool cascaded, int offset, int wantedWidth) {
  // On a work area 1000 wide, a wanted width of 900 replaces the usual 750, while 1200 stops at
  // 1000.
  const int w = qMin(workArea.width(), qMax(qRound(workArea.width() * 0.75), wantedWidth));
  const int h = qRound(workArea.height() * 0.75);
  QRect place((workArea.width() - w) / 2, (workArea.height() - h) / 2, w, h);
  // Measured from the screen's origin: a taskbar at the left or the top may reach over it.
  place.moveTopLeft(ui::placeInside(place, workArea));
  if (cascaded) {
    // The offset shrinks to the gap left at that edge.
    const int dx = qMax(0, qMin(offset, workArea.right() - place.right()));
    const int dy = qMax(0, qMin(offset, workArea.bottom() - place.bottom()));
    place.translate(dx, dy);
  }
  return place;
}

QByteArray CloseCommandBytes() { return QByteArray("-1", 3); }

}  // namespace tq::editor

#pragma once
// The window commands a running editor takes by copy-data message: places in the right-hand
// strip of the work area (1 to 6), its least size centred (-2), and the close command (-1).
#include <QByteArray>
#include <QRect>
#include <QSize>
#include <optional>

namespace tq::editor {

inline constexpr int kCloseCommand = -1;
inline constexpr int kCentreCommand = -2;
// dwData of a request to come to the front (window commands travel with 0).
inline constexpr quint32 kBringToFrontRequest = 1;

// The command of a message: the bytes up to the first NUL (at most 255 read), a whole number in
// 16-bit range; nothing for any other text.
std::optional<int> ParseWindowCommand(const QByteArray& received);

// The frame geometry a command gives the window (pixels), from the screen's work area, the
// screen's own rectangle and the window's least frame size; nothing for a command that places
// nothing (the close command included).
std::optional<QRect> WindowCommandGeometry(int command, const QRect& workArea, const QSize& leastFrameSize);

// Where the main window opens: its frame (pixels), three quarters of the work area, an eighth of
// it in from the screen's origin; wider when wantedWidth (what shows its toolbar and its columns
// whole) asks more, as far as the work area allows, and centred as before. While the other editor
// is open (cascaded), moved down and right by offset, as far as the work area allows, so that
// neither covers the other's caption. Always whole on the work area.
QRect MainWindowPlace(const QRect& workArea, bool cascaded, int offset, int wantedWidth = 0);

// The bytes a second copy sends with the close command: "-1" and its NUL.
QByteArray CloseCommandBytes();

}  // namespace tq::editor

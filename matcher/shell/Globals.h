#pragma once
// The matcher's program-wide state: the frame's caption, the exit and arrangement flags, the
// pane last used, and the start-up flags that the results windows read.
#include <QString>

namespace tq::matcher {

// The product name shown in the frame's caption, the About box and the exit splash.
inline const QString kProductName = QStringLiteral("Tessor");
inline const QString kProductVersion = QStringLiteral("v3.1.3");

inline QString AppCaption;
// Set when leaving the program was confirmed; windows that refuse the user's close let it happen.
inline bool IsExiting = false;
// Set while Window > Arrange All places windows; maximised windows resized meanwhile go normal.
inline bool IsArranging = false;
// The connection string of the results file File > Open Results accepted last.
inline QString OpenResultsConnectionString;
// The pane the user last clicked in or switched to.
inline int ActiveTabKey = 0;

inline bool MatcherStarted = false;
inline bool ShutdownStarted = false;
inline bool ShowCloseResultsDialog = false;
inline bool AttributeIconsCopied = false;

}  // namespace tq::matcher

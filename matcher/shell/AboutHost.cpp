/*
 * Answers the About box from product constants, shell state and SQLite, and enables the main
 * window again once the box closes.
 */
#include "matcher/shell/AboutHost.h"

#include <sqlite3.h>

#include "matcher/shell/MatcherMain.h"
#include "matcher/shell/ShellState.h"
#include "matcher/store/Connections.h"

namespace tq::matcher {

QString MatcherAboutHost::productName() const { return kProductName; }

QString MatcherAboutHost::productVersion() const { return kProductVersion; }

QString MatcherAboutHost::appCaption() const { return Shell().AppCaption; }

// Empty while the system database is closed; otherwise the version of the SQLite library.
QString MatcherAboutHost::dataEngineVersion() const {
  // The working database is the one the version line speaks for.
  if (!store::SystemDBConnection().isOpen()) return {};
  return QString::fromLatin1(sqlite3_libversion());
}

void MatcherAboutHost::aboutBoxClosed() {
  // Without a main window there is nothing to enable.
  if (MatcherMain* m = MatcherMain::instance()) m->setEnabled(true);
}

}  // namespace tq::matcher

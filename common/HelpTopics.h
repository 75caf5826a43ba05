#pragma once
// Our help: HTML pages in the install folder's Help folder, one per topic id the windows ask for,
// opened in the desktop's browser.
#include <QString>

namespace tq {

// The topic ids the windows ask for.
enum HelpTopic : int {
  kHelpContents = 3,        // matcher: Help > Contents, with the quick start
  kHelpMainWindow = 4,      // matcher: the main window's help button
  kHelpResultsWindow = 5,   // results window, single-match window, saved-results viewer
  kHelpAdviceWindow = 6,    // advice window
  kHelpEditors = 101,       // editors: Help > Contents
  kHelpAttributeDialog = 102,  // editors: the attribute dialog's help button
};

// The page of a topic id within the Help folder; empty for an id without a page.
QString HelpPageName(int contextId);
// The page a new user starts with.
QString QuickStartPageName();

// Opens the page of a topic from a Help folder (ends with "/"). A page that is missing, or that
// nothing on the desktop could open, is told in a box. True when the page was handed over.
bool OpenHelpTopic(const QString& helpFolder, int contextId);
// The same for a page named directly (the quick start).
bool OpenHelpPage(const QString& helpFolder, const QString& pageName);

}  // namespace tq

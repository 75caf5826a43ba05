#pragma once
// The matcher from its entry point to the end of its shutdown: the single-copy rule, the
// splash, the initialisation in order, and the shutdown that closes the editors, parks the data
// controls, unloads the windows and compacts the databases used.
#include <QString>

namespace tq::matcher {

// The program: returns the exit code. Runs the event loop while the frame is open.
int Main();
// Main up to the event loop: true when the frame is up and the loop should run.
bool StartProgram();

// True (after telling the user) when another copy of the matcher runs; the program then ends.
bool CheckSingleInstance();
// Runs once per program run.
void StartMatcher();
// True when every system database was verified and every subsystem initialised.
bool InitializeMatcher();
// Runs once per program run; corrupted: the short form for a damaged system database.
void ShutDownMatcher(bool corrupted);
// Starts both editors with the close command.
void CloseEditors();
// Compacts the working database and the user knowledge bases open in the User panes.
void CompactDatabases();
void LoadAttributeIcons();
void UnloadAllForms();

// The caption the frame shows while the main window is maximised in it.
QString MatcherFrameCaption();

}  // namespace tq::matcher

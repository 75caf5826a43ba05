#pragma once
// The main window and frame as the matching run and the results windows use them: the run's
// host, the results windows' host and the toolbar's two match buttons.
namespace tq::matcher {

// Connects the run and the results windows to the frame and the main window; start-up calls it.
void InstallMatchingRun();

}  // namespace tq::matcher

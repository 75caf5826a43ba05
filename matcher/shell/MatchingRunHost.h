#pragma once
// The main window and frame as the matching run and the results windows use them: the run's
// host, the results windows' host, the toolbar's two match buttons, and the collection of the
// ticked objects of a pane.
namespace tq::matcher {

// Connects the run and the results windows to the frame and the main window; start-up calls it.
void InstallMatchingRun();

// Adds the ticked objects of a list pane whose knowledge base is open to the match-object list,
// in tree order.
void CollectCheckedObjects(int tabKey);

}  // namespace tq::matcher

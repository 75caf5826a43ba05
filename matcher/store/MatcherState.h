#pragma once
// The matcher's program state in one object: the pane table, the install paths and the parts
// each layer above keeps (the run, the results windows, the shell). reset() puts everything back
// as it was before start-up, so one process can run the program more than once.
#include <QHash>
#include <QString>
#include <array>
#include <memory>

#include "matcher/store/InstallPaths.h"
#include "matcher/store/PaneSlots.h"
#include "platform/db/Database.h"

namespace tq::matching {
struct MatchingState;
}
namespace tq::results {
struct ResultsState;
}
namespace tq::weblists {
struct WebListsState;
}
namespace tq::panes {
struct PaneControlTable;
}
namespace tq::store {
class PaneView;
}

namespace tq::matcher {

struct ShellState;

class MatcherState {
 public:
  std::array<store::PaneSlot, 16> panes;
  // The panes' windows, as the main window registered them.
  std::shared_ptr<panes::PaneControlTable> paneControls;
  store::PaneView* paneView = nullptr;
  store::InstallPaths paths;
  // The layers above make their part at first use; this layer only knows them by name, so the
  // parts are shared pointers, which delete through the deleter their maker gave them.
  std::shared_ptr<matching::MatchingState> matching;
  std::shared_ptr<results::ResultsState> results;
  std::shared_ptr<ShellState> shell;
  std::shared_ptr<weblists::WebListsState> weblists;
  // The description files kept open while a SourceConnectionScope lives (Connections.h).
  QHash<QString, std::shared_ptr<db::Connection>> sourceConnections;
  int sourceConnectionScopes = 0;

  // Closes the global connections and the kept ones and drops every part.
  void reset();
};

MatcherState& Program();

// A layer's part of the program state, made when first asked for.
template <class Part>
Part& ProgramPart(std::shared_ptr<Part>& slot) {
  if (!slot) slot = std::make_shared<Part>();
  return *slot;
}

}  // namespace tq::matcher

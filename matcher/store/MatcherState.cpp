/*
 * Keeps the one MatcherState of the process, made at the first Program() call, and resets it,
 * closing the global connections before it drops the parts.
 */
#include "matcher/store/MatcherState.h"

#include "matcher/store/Connections.h"

namespace tq::matcher {

MatcherState& Program() {
  static MatcherState state;
  return state;
}

void MatcherState::reset() {
  store::SystemDBConnection().close();
  store::OntologyDBConnection().close();
  sourceConnections.clear();
  sourceConnectionScopes = 0;
  weblists.reset();
  shell.reset();
  results.reset();
  matching.reset();
  panes = {};
  paneControls.reset();
  paneView = nullptr;
  paths = {};
}

}  // namespace tq::matcher

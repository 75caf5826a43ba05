/*
 * Hands out the web lists' shared state and each kind's navigation connection; a missing or closed
 * connection raises an error instead of being returned.
 */
#include "matcher/weblists/WebListsState.h"

#include "matcher/store/MatcherState.h"

namespace tq::weblists {

WebListsState::~WebListsState() = default;

WebListsState& State() { return matcher::ProgramPart(matcher::Program().weblists); }

db::Connection& NavConnection(bool isInstances) {
  auto& c = isInstances ? State().InstanceNavConnection : State().ModelNavConnection;
  if (!c || !c->isOpen()) throw db::DbError("The web-list navigation database is not open.");
  return *c;
}

}  // namespace tq::weblists

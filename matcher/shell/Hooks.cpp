/*
 * Keeps one shared set of hooks, created on first use.
 */
#include "matcher/shell/Hooks.h"

namespace tq::matcher {

Hooks& hooks() {
  static Hooks h;
  return h;
}

}  // namespace tq::matcher

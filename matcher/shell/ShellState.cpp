/*
 * Reaches the shell's state by reference through the program's own state.
 */
#include "matcher/shell/ShellState.h"

#include "matcher/store/MatcherState.h"

namespace tq::matcher {

ShellState& Shell() { return ProgramPart(Program().shell); }

}  // namespace tq::matcher

#include "matcher/shell/ShellState.h"

#include "matcher/store/MatcherState.h"

namespace tq::matcher {

ShellState& Shell() { return ProgramPart(Program().shell); }

ShellHooks& Hooks() { return Shell().hooks; }

}  // namespace tq::matcher

/*
 * Holds the one program state, which reset() overwrites with defaults.
 */
#include "editor/shell/EditorState.h"

namespace tq::editor {

void EditorState::reset() { *this = EditorState{}; }

EditorState& Program() {
  static EditorState state;
  return state;
}

}  // namespace tq::editor

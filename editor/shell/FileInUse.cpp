/*
 * Asks whether another program's lock bars a command from the knowledge base, and tells the user
 * if so.
 */
#include "editor/shell/FileInUse.h"

#include "common/DatabaseRefusal.h"
#include "editor/shell/EditorState.h"
#include "platform/ui/Dialogs.h"

namespace tq::editor {

std::optional<db::DbError> KnowledgeBaseLocked(db::Connection& kb, FileUse use) {
  // In a knowledge base open for viewing only, even FileUse::Write is checked as a read.
  const bool writing = use == FileUse::Write && !Program().KBReadOnly();
  return kb.lockedElsewhere(writing, db::kBriefLockWaitMs);
}

bool KnowledgeBaseFree(db::Connection& kb, FileUse use, const QString& what) {
  const std::optional<db::DbError> locked = KnowledgeBaseLocked(kb, use);
  if (!locked) return true;
  ui::MsgBox(DatabaseRefusalMessage(what, *locked, Program().KBDatabasePath), ui::Buttons::OK, ui::Icon::Exclamation,
             "File In Use");
  return false;
}

}  // namespace tq::editor

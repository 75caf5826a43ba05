#pragma once
// Another program may take the knowledge base while the editor runs (a copy, a backup, a second
// tool). Each command that reads or writes it first looks whether it can: a lock is told at once
// in the system's words and the command does nothing, so the window stays as it was. The
// editor's own statements wait only kEditorLockWaitMs for a lock that comes between.
#include <QString>
#include <optional>

#include "platform/db/Database.h"

namespace tq::editor {

// The editor is the one writer of its file: a lock is told within a second, not waited out.
inline constexpr int kEditorLockWaitMs = 1000;

enum class FileUse { Read, Write };

// The lock another program keeps on the knowledge base against that use, when there is one. A
// file open for viewing only is only read.
std::optional<db::DbError> KnowledgeBaseLocked(db::Connection& kb, FileUse use);

// True when the knowledge base can be used so; else false, after the "File In Use" box that says
// what was not done (`what`, a sentence naming the object) and why.
bool KnowledgeBaseFree(db::Connection& kb, FileUse use, const QString& what);

}  // namespace tq::editor

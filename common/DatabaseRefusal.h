#pragma once
// What a refusal of a database means, in the words the programs show to the user: the engine's
// own message names statements and constraints, which are for the developer. What a failure comes
// from is told by db::DbError::cause() (platform/db); the words for it are made here, and only here.
//
// Which entry a box uses:
// - a database action failed: DatabaseRefusalMessage, the box's whole text;
// - a box that leads with its own sentence, for a failure of any kind: FailureWords
//   (common/FailureWords.h) after it, which words a database's refusal as DatabaseRefusalMessage
//   does and is made here with them;
// - a box that has named the file already: DatabaseRefusalReason after it;
// - the reports of an import or export, which name the object that failed: DatabaseRefusalDetail;
// - a file refused before it is taken into use: ShowKnowledgeBaseRefusal.
#include <QString>

#include "kb/Identify.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"

namespace tq {

// A box's text for a failed action: what could not be done (the caller's sentence, naming the
// object), then why. A fault of the file itself (it cannot be changed, it is in use, its disk is
// full, it cannot be read, it is damaged) names the file (path, or else the file the error names)
// and says why in plain words; a rule a statement broke is told in the system's sentence for it,
// any other keeps the engine's first words without the statement that failed.
QString DatabaseRefusalMessage(const QString& what, const db::DbError& error, const QString& path = {});

// The same for a box that has named the file already: why, without naming it again ("It cannot be
// changed: the file is read-only for this user.").
QString DatabaseRefusalReason(const db::DbError& error, const QString& path = {});

// The same for the reports of an import or export: the file's fault as DatabaseRefusalMessage
// names it; a rule a statement broke in the database layer's sentence, which names the field;
// a failure found before the engine ran in its own words (the system's); any other refusal of the
// engine in the system's sentence for it, never the engine's words, which may name what only the
// copy knows (the schema a source file is attached as).
QString DatabaseRefusalDetail(const db::DbError& error, const QString& path = {});

// Why a file is refused before it is taken into use, as the end of a sentence ("the file is
// empty."), for the fault a check found (kb/Identify.h); `expected` names what was asked for ("a
// knowledge base of instances"). ShowKnowledgeBaseRefusal puts it after the file.
QString KnowledgeBaseFaultReason(const kb::KnowledgeBaseCheck& check, const QString& expected);

// The box that refuses such a file, the same in every program: `what` ("The knowledge base"), the
// file and the reason. A file another program keeps locked, or another editor has open, is "File
// In Use" with a warning; any other "Invalid Database" with the icon the caller's refusals of
// invalid files carry.
void ShowKnowledgeBaseRefusal(const QString& what, const QString& path, const kb::KnowledgeBaseCheck& check,
                              const QString& expected, ui::Icon invalidIcon);

// Why this user cannot change the file at path, as the end of a sentence ("the file is read-only
// for this user"); empty when nothing in its mode, its folder or its disk forbids it.
QString ReadOnlyFileReason(const QString& path);
// The same for an open file, which the engine may also have opened for reading only.
QString ReadOnlyReason(const db::Connection& connection);

// The file as a box names it: its whole path.
QString ShownFilePath(const QString& path);

}  // namespace tq

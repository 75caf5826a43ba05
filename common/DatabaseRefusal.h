#pragma once
// What a refusal of the database means, in the words the programs show to the user: the engine's
// own message names statements and constraints, which are for the developer. The engine's result
// codes are read here and nowhere else.
#include <QString>

#include "platform/db/Database.h"

namespace tq {

// The sentence the user reads for a failed write or read. Known kinds of failure get the system's
// own sentence; any other keeps the engine's first words without the statement that failed.
QString DatabaseRefusalText(const QString& engineMessage);

// The same for a failure on the file at path (empty: the file the error names), read from the
// engine's code first: a fault of the file itself (it cannot be changed, it is in use, its disk is
// full, it cannot be read, it is damaged) names the file and says why in plain words; a rule a
// statement broke is told as above.
QString DatabaseRefusalText(const db::DbError& error, const QString& path = {});

// The same for a box that has named the file already: why, without naming it again ("It cannot be
// changed: the file is read-only for this user.").
QString DatabaseRefusalReason(const db::DbError& error, const QString& path = {});

// For reports that keep a refused statement's own message (the database layer words the rule it
// broke, naming the field, before the engine's words): the file's fault as above, else that message.
QString DatabaseRefusalDetail(const db::DbError& error, const QString& path = {});

// A box's text: what could not be done (the caller's sentence, naming the object), then why.
QString DatabaseRefusalMessage(const QString& what, const db::DbError& error, const QString& path = {});

// Why an operation failed: a database's refusal as DatabaseRefusalText says it, any other failure
// in its own words (which are the system's already).
QString FailureText(const std::exception& error, const QString& path = {});

// Why this user cannot change the file at path, as the end of a sentence ("the file is read-only
// for this user"); empty when nothing in its mode, its folder or its disk forbids it.
QString ReadOnlyFileReason(const QString& path);
// The same for an open file, which the engine may also have opened for reading only.
QString ReadOnlyReason(const db::Connection& connection);

// The file as a box names it: its whole path.
QString ShownFilePath(const QString& path);

}  // namespace tq

#pragma once
// SQL text files of data/: split into statements and run one by one.
#include <QString>
#include <QStringList>

#include "platform/db/Database.h"

namespace tq::data {

// The statements of a script: split at ";" outside quoted text, "--" comments dropped, blanks
// trimmed, empty statements left out.
QStringList SplitSqlStatements(const QString& script);

// The statements of a file (UTF-8). Throws db::DbError when the file cannot be read.
QStringList ReadSqlFile(const QString& path);

// Runs every statement of a file on the connection. A failing statement throws db::DbError naming
// the file and the statement.
void RunSqlFile(db::Connection& connection, const QString& path);

// The .sql files of a folder, sorted by name (not recursive).
QStringList SqlFilesIn(const QString& folder);

}  // namespace tq::data

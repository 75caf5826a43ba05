#pragma once
// The checkpoint of the open object: copies of its node table t and count table t_In as t_BU and
// t_In_BU in the same file. Every routine runs as one unit of work on the editor's one
// connection (a savepoint inside a larger transaction, such as the creation of an object) and
// either does all of its work or none of it; a failure throws CheckPointError.
#include <QString>
#include <stdexcept>

#include "kb/Frequency.h"
#include "platform/db/Database.h"

namespace tq::editor {

// code() is the engine's code when the file refused (db::DbError::code()), else 0.
class CheckPointError : public std::runtime_error {
 public:
  explicit CheckPointError(const QString& message, int code = 0)
      : std::runtime_error(message.toStdString()), message_(message), code_(code) {}
  const QString& message() const { return message_; }
  int code() const { return code_; }

 private:
  QString message_;
  int code_ = 0;
};

QString BackupTableName(const QString& nodeTable);       // t + "_BU"
QString CountBackupTableName(const QString& nodeTable);  // t + "_In_BU"
// Drops a table of the knowledge base where it is there.
void DropTableIfThere(db::Connection& connection, const QString& table);

// The details tree's record source: every column of the node rows and RefSummary, the first 100
// characters of the reference's authors, year and title. Rows whose Ref names no reference are
// kept (with an empty summary); without showInherited the 'inherited' rows are left out.
QString DetailsRecordSource(const QString& nodeTable, bool showInherited);

// Both backups exist.
bool CheckPointExists(db::Connection& connection, const QString& nodeTable);

// Takes the checkpoint afresh: any backup of t is dropped first, both tables are made with the
// layout of a node and count table, filled by column name, and their row counts compared with
// the live tables'.
void TakeCheckPoint(db::Connection& connection, const QString& nodeTable, kb::ObjectKind kind);

// What an earlier run left of the checkpoint of t: nothing, a checkpoint that holds the object
// as it is, or one the object has changed since (changes no one committed). A backup that could
// not serve a rollback (a table of it missing, another layout, no trunk row) counts as nothing.
// Throws db::DbError when the file cannot be read.
enum class LeftCheckPoint { None, SameAsObject, ChangesSince };
LeftCheckPoint FindLeftCheckPoint(db::Connection& connection, const QString& nodeTable);

// Drops both backups (those that exist).
void DropCheckPoint(db::Connection& connection, const QString& nodeTable);

// Puts the object back as its checkpoint holds it: the live rows of t and t_In are replaced by
// the backups' (deleted and copied, so the tables, their counters and indexes stay), the counts
// compared, and the object's Title in the index table set to the backup's trunk NodeValue.
// Refuses before changing anything when a backup is missing or holds no trunk row. Returns the
// restored Title.
QString RollBackToCheckPoint(db::Connection& connection, const QString& nodeTable, const QString& indexTable);

}  // namespace tq::editor

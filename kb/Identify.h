#pragma once
// Identification of database files by their tbl_VersionDetails or, for the oldest layout, by
// their table names.
#include <QList>
#include <QString>

#include "platform/db/Database.h"

namespace tq::kb {

struct DatabaseIdentity {
  QString DataDomain;
  int VersionID = 0;
  int DBType = -1;
  QString IndexTableName;
};

// Reads the file's tbl_VersionDetails, or recognises the oldest layout by its table names.
// Never writes to the file. Every error gives false.
bool IdentifyDatabase(const QString& path, DatabaseIdentity& identity);
bool IdentifyDatabase(const QString& path, QString& dataDomain, int& versionID, int& dbType, QString& indexTableName);

// The text (type 0) or number (type 1) value of a tbl_VersionDetails row; false when absent.
bool ReadVersionDetailText(db::Connection& connection, const QString& key, QString& text);
bool ReadVersionDetailNumber(db::Connection& connection, const QString& key, qint64& number);

// Why a file is not taken as a knowledge base of the kind asked for: the first check it fails.
enum class KnowledgeBaseFault {
  None,
  Missing,          // nothing at the path
  NotAFile,         // a folder, a pipe or a device
  Empty,            // no bytes at all
  NotADatabase,     // no database header
  WriteAheadLog,    // kept in WAL mode, which the system's files never are
  Truncated,        // shorter than the pages its header counts
  Unreadable,       // its catalog cannot be read
  Unidentified,     // no version table of the system's own
  BetaVersion,      // VersionID 1
  PreviousVersion,  // VersionID 2 or 3
  NewerVersion,     // a VersionID beyond this program's
  OtherKind,        // a DBType other than the ones asked for
  OtherIndexTable,  // its objects are listed in another index table
  UnreadableIndex,  // the index table cannot be read
  InUse,            // another program keeps it locked against readers
  MissingTable,     // a table that the work needs is not there (missingTable names it)
};

struct KnowledgeBaseCheck {
  KnowledgeBaseFault fault = KnowledgeBaseFault::None;
  DatabaseIdentity identity;  // as far as it was read
  QString missingTable;
  bool ok() const { return fault == KnowledgeBaseFault::None; }
};

// The checks a file passes before a program works in it, in this order: a regular file, not
// empty, an SQLite header in rollback-journal mode, all the pages its header counts, a version
// table of the system's own (IdentifyDatabase), the current version, one of dbTypes, and, when
// indexTable is given, that index table (compared without case) with all its rows readable.
// Nothing is written, except that a journal left by a program that ended in the middle of a write
// is rolled back first, as any opening of the file would: the file is then as its last commit
// left it.
// A step that cannot read the file waits as any reader does; when another program still keeps the
// file locked the fault is InUse, not Unreadable.
KnowledgeBaseCheck CheckKnowledgeBase(const QString& path, const QList<int>& dbTypes, const QString& indexTable = {});

// CheckKnowledgeBase, then what an editor needs before it writes its first checkpoint into the
// file: the references table that its details tree reads beside every object, and every page of
// the file whole (a damaged page would otherwise be found only once the checkpoint of the first
// object had been written beside it). Nothing is written.
KnowledgeBaseCheck CheckKnowledgeBaseForEditing(const QString& path, const QList<int>& dbTypes, const QString& indexTable);

// The reason of a fault as the end of a sentence ("it is empty."); `expected` names what was
// asked for ("a knowledge base of instances").
QString KnowledgeBaseFaultReason(const KnowledgeBaseCheck& check, const QString& expected);

// What a file of the DBType is, in words ("a user knowledge base of models").
QString DBTypeDescription(int dbType);

// Two paths name the same file (symbolic links and ".." resolved; the file need not exist).
bool SameFile(const QString& a, const QString& b);

}  // namespace tq::kb

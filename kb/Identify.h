#pragma once
// Identification of database files by their tbl_VersionDetails or, for the oldest layout, by
// their table names.
#include <QList>
#include <QString>

#include "platform/db/Database.h"
#include "platform/db/FileClaim.h"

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
  InUse,            // another program keeps it locked
  InAnotherEditor,  // an editor has it open (its claim, platform/db/FileClaim.h)
  MissingTable,     // a table the work needs (its index table, tbl_References) is not there: missingTable
};

struct KnowledgeBaseCheck {
  KnowledgeBaseFault fault = KnowledgeBaseFault::None;
  DatabaseIdentity identity;  // as far as it was read
  QString missingTable;
  bool ok() const { return fault == KnowledgeBaseFault::None; }
};

// The checks of a file as it stands, before what it holds is looked at: a regular file, not
// empty, an SQLite header in rollback-journal mode, all the pages its header counts, and its
// catalog readable. Nothing is written, except that a journal left by a program that ended in the
// middle of a write is rolled back first, as any opening of the file would: the file is then as
// its last commit left it. A lock that another program still keeps on the file after the brief
// wait of db::kBriefLockWaitMs makes the fault InUse.
KnowledgeBaseCheck CheckDatabaseFile(const QString& path);

// The checks a file passes before a program works in it: CheckDatabaseFile, then a version table
// of the system's own (IdentifyDatabase), the current version, one of dbTypes, and, when
// indexTable is given (a knowledge base of objects), that index table (compared without case)
// there with all its rows readable, and the references table that every object's rows are read
// beside. The file is read in one transaction, so another program's lock is met by the first
// read or not at all.
KnowledgeBaseCheck CheckKnowledgeBase(const QString& path, const QList<int>& dbTypes, const QString& indexTable = {});

// The checks a file passes before objects are brought from it into another knowledge base: those
// of CheckKnowledgeBase for any layout this program reads (VersionID 1 to 4) and the index table
// the file names, the references table only in the layouts that keep one (VersionID 3 and 4).
KnowledgeBaseCheck CheckImportSource(const QString& path, const QList<int>& dbTypes);

// The claim an editor takes on the knowledge base it is to edit (platform/db/FileClaim.h), before
// it opens the file, as a check: the fault InAnotherEditor when another editor holds the file,
// whichever program or folder it runs from. A file where no claim can be taken (a file system
// without them) is not refused for that: the checks that open the file judge it.
KnowledgeBaseCheck ClaimKnowledgeBase(db::FileClaim& claim);

// CheckKnowledgeBase, then what an editor needs before it writes its first checkpoint into the
// file: every page of the file whole (a damaged page would otherwise be found only once the
// checkpoint of the first object had been written beside it). Nothing is written.
KnowledgeBaseCheck CheckKnowledgeBaseForEditing(const QString& path, const QList<int>& dbTypes, const QString& indexTable);

// A fault of the file as it stands (missing, cut short, damaged, kept in WAL mode, locked by
// another program, a table missing), which a refusal names; the others say that the file is no
// knowledge base of the kind and version asked for, which each program tells in its own words.
bool IsFileFault(KnowledgeBaseFault fault);

// Two paths name the same file (symbolic links and ".." resolved; the file need not exist).
bool SameFile(const QString& a, const QString& b);

}  // namespace tq::kb

#pragma once
// Removal of the scratch files in BackupFolder: names beginning "ßackup ", and the rowset files
// ("data 123.xob") a list load or an XML import that was killed left behind.
#include <QString>
#include <QStringList>

namespace tq::store {

// Deletes every file of the folder whose name matches the wildcard pattern (as "ßackup *.xob";
// letters compared without regard to case, as the file system of the original did), read-only
// files included. Every failure is ignored; returns how many were deleted.
int DeleteFilesMatching(const QString& folder, const QString& pattern);
// The same in BackupFolder, for each pattern in order.
int DeleteScratchFiles(const QStringList& patterns);

// What start-up removes: scratch databases, rowset files, XML files and the databases' lock
// files (the rollback journals that a scratch database may have left).
QStringList StartupScratchPatterns();
// A rowset file's name as the XML import and the list loads make it: "data ", then H, F, N or
// nothing, a whole number from 0 to 99999 without leading zeros, ".xob".
bool IsRowsetFileName(const QString& name);
// Deletes the rowset files of BackupFolder (IsRowsetFileName) and nothing else there. Every failure
// is ignored; returns how many were deleted.
int DeleteLeftoverRowsetFiles();

// What the frame removes when it unloads.
QStringList ExitScratchPatterns();

}  // namespace tq::store

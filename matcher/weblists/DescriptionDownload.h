#pragma once
// Single web descriptions: a local copy of the knowledge base behind an entry of a Web pane's
// list, downloaded, unpacked and identified once and reused for the rest of the run (also for
// the same address in another list of the kind).
#include <QString>

namespace tq::db {
class Connection;
}

namespace tq::weblists {

// True with the local file and the description's node table; never shows a message; the status
// is "Ready." afterwards.
bool DownloadWebDescription(int tabKey, qint64 nodeID, QString& dbPath, QString& tableName);
void GetWebEntryState(int tabKey, qint64 nodeID, bool& downloaded, QString& localDBName, QString& tableName,
                      QString& url);
bool FindDownloadedCopy(db::Connection& connection, const QString& url, QString& localDBName);
void MarkWebEntryDownloaded(int tabKey, const QString& url, bool downloaded, const QString& localDBName);

// The file is a knowledge base of the kind (TQ, version 4, user instances or user models) and
// holds the node table, whose name is "tbl_" and ten digits.
bool IsExpectedDescription(const QString& path, bool isInstances, const QString& nodeTable);

}  // namespace tq::weblists

#pragma once
// The navigation databases of the web lists: one scratch database per kind with the tree of
// available lists (tbl_Navigation) and, per downloaded list, its entries and filter values;
// the user's own lists in tbl_UserWebLists of the working database; the statements of all of
// them; the navigation trees' re-query that keeps what the user had open.
#include <QString>
#include <QVariantList>

namespace tq::db {
class Connection;
}

namespace tq::weblists {

// A statement with its values bound to its '?' marks.
struct WebStatement {
  QString sql;
  QVariantList values;
};

QString GetUserWebListsTableDDL();
QString GetNavigationTableDDL();
QString GetWebListTableDDL(const QString& tableName, bool isInstances);
QString GetFilterTableDDL(const QString& tableName);
QString GetWebIndexDDL(const QString& indexName, const QString& tableName, const QString& columnName, bool unique);
QString GetWebListRootInsert(const QString& tableName, const QString& title);
WebStatement GetNavigationInsert(qint32 parentNodeID, bool downloaded, const QString& displayName, const QString& url,
                                 const QString& comment, bool hasChild, const QString& xmlFile);

// "tbl_" + ten digits: the only table names taken from lists or navigation rows.
bool IsWebListTableName(const QString& name);
// "tbl_" + PadNodeID(nodeID).
QString WebListTableName(qint64 nodeID);

// A scratch file name of BackupFolder with the kind letter (I, M, C, X, D) and extension; drawn
// again while a file of that name exists.
QString NewScratchPath(QChar kindLetter, const QString& extension = QStringLiteral(".\u00dfak"));

// The address of the built-in list of a kind on the description server.
QString BuiltInListUrl(bool isInstances);

// Start-up: tbl_UserWebLists when missing, the two navigation databases with "System Lists:",
// "User Lists:" and the user's lists, bound to the four Web panes; RawDownloadPath named.
// Errors pass to the caller; what was made stays until CloseWebNavigationDBs.
void CreateWebNavigationDBs();
// Releases the navigators' and Web panes' data controls and closes both connections.
void CloseWebNavigationDBs();
// The "User Lists:" subtree of one kind rebuilt from tbl_UserWebLists, the lists shown in the
// kind's two panes keeping their tables; all or nothing (errors pass to the caller).
void ReloadUserWebLists(bool isInstances);
// Removes every descendant of a navigation node and the tables of the downloaded ones, except
// the tables listed in keep (":tbl_0000000012:" pieces).
void DeleteNavigationSubtree(db::Connection& connection, qint32 parentNodeID, const QString& keep);
// Re-queries the pane's navigation tree, keeping its expanded nodes, top node and focus, and
// expands nodeID too (0: none). Ignores every error.
void RefreshWebNavigationTree(int tabKey, qint32 nodeID);

}  // namespace tq::weblists

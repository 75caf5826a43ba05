/*
 * Gives a web pane's list entry a local knowledge-base file. DownloadWebDescription first asks
 * GetWebEntryState for the row's state, which also looks through the other downloaded lists for
 * the same address. Only when that yields no file still on disk is the address fetched, unpacked
 * and checked with IsExpectedDescription. The row is marked last, so a mark is not written for a
 * file that failed the check. Marks are kept by URL in the list table on the pane's own
 * connection.
 */
#include "matcher/weblists/DescriptionDownload.h"

#include <QFileInfo>

#include "common/TextHelpers.h"
#include "kb/Identify.h"
#include "kb/KnowledgeBase.h"
#include "matcher/store/InstallPaths.h"
#include "matcher/store/PaneBinding.h"
#include "matcher/store/PaneSlots.h"
#include "matcher/weblists/ListDownload.h"
#include "matcher/weblists/NavigationDB.h"
#include "matcher/weblists/WebListsState.h"
#include "platform/db/Database.h"
#include "platform/ui/Status.h"

namespace tq::weblists {

namespace {

db::Connection& paneConnection(int tabKey) {
  db::Connection* c = store::GetPaneConnection(tabKey);
  if (!c) throw db::DbError("The pane shows no list.");
  return *c;
}

// The name is pasted into SQL text, where a table name cannot be bound as a parameter, so it has
// to pass the pattern test first.
QString paneTable(int tabKey) {
  const QString table = store::PaneSlots(tabKey).TableName;
  if (!IsWebListTableName(table)) throw db::DbError("The pane shows no list.");
  return table;
}

// A local copy's name is one of ours: a plain file name in BackupFolder.
bool isLocalName(const QString& name) {
  return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
         name != QLatin1String("..") && name.startsWith(store::kBackupPrefix);
}

struct ReadyAfter {
  ~ReadyAfter() { ui::ShowStatus(QStringLiteral("Ready.")); }
};

}  // namespace

bool IsExpectedDescription(const QString& path, bool isInstances, const QString& nodeTable) {
  kb::DatabaseIdentity id;
  if (!kb::IdentifyDatabase(path, id)) return false;
  if (id.DataDomain != QLatin1String("TQ") || id.VersionID != 4) return false;
  if (id.DBType != (isInstances ? 3 : 2)) return false;
  if (id.IndexTableName != (isInstances ? QLatin1String("tbl_UserInstances") : QLatin1String("tbl_UserModels"))) return false;
  // The node table's name comes from the list's row, so its form is tested before the file is
  // opened. A file that cannot be opened or read counts as not expected.
  if (!IsWebListTableName(nodeTable)) return false;
  try {
    db::Connection c(path, db::Connection::Mode::ReadOnly);
    return kb::IsObjectTable(c, nodeTable);
  } catch (...) {
    return false;
  }
}

bool DownloadWebDescription(int tabKey, qint64 nodeID, QString& dbPath, QString& tableName) {
  ReadyAfter ready;
  // Cleared here as well as in FetchUrl, because a reused local copy returns before FetchUrl and
  // would leave the flags of an earlier download standing.
  State().downloadCancelled = false;
  State().downloadTimedOut = false;
  try {
    // The range test stands first so that PaneSlots is not asked for a key outside 0 to 15.
    if (tabKey < 0 || tabKey > 15 || !store::PaneSlots(tabKey).IsWeb) return false;
    const bool isInstances = store::PaneSlots(tabKey).IsInstances;
    bool downloaded = false;
    QString localDBName, url;
    // When the node has no row the outputs stay as they are: downloaded is false and url empty, so
    // the function ends at the empty-address test below.
    GetWebEntryState(tabKey, nodeID, downloaded, localDBName, tableName, url);
    const QString folder = store::paths().BackupFolder;
    // A copy is used only while its file is still there; else it is fetched again.
    if (downloaded && isLocalName(localDBName) && QFileInfo(folder + localDBName).isFile()) {
      dbPath = folder + localDBName;
      return true;
    }
    if (url.trimmed().isEmpty()) return false;
    ui::ShowStatus(QStringLiteral("Downloading..."));
    const QString title = db::TextOf(
        paneConnection(tabKey).scalar("SELECT Title FROM [" + paneTable(tabKey) + "] WHERE NodeID = ?", {nodeID}));
    const net::HttpResult got =
        FetchUrl(url, QStringLiteral("the description"), QStringLiteral("the description \"%1\"").arg(ShortTitle(title)));
    if (!got.ok || got.body.size() < 2) return false;
    if (!WriteRawDownload(got.body)) return false;
    dbPath = NewScratchPath(QLatin1Char('D'));
    // Only the bare file name is stored; BackupFolder is put in front of it again when the copy is
    // reused.
    localDBName = QFileInfo(dbPath).fileName();
    ScratchUnlessKept unpacked{dbPath};
    // Unpacked and identified off the window's thread.
    bool usable = false;
    const QString path = dbPath, nodeTable = tableName;
    if (!AfterDownload(QStringLiteral("Unpacking the description..."), [&](const std::atomic<bool>& cancelled) {
          // The file is opened for identification only if unpacking succeeded and no cancel came
          // in the meantime.
          usable = UnpackDownload(path, nullptr, [&cancelled] { return cancelled.load(); }) && !cancelled &&
                   IsExpectedDescription(path, isInstances, nodeTable);
        }))
      return false;
    if (!usable) return false;
    // Marking comes before keep is set: if the update throws, the unpacked file is removed again
    // instead of staying without a row that names it.
    MarkWebEntryDownloaded(tabKey, url, true, localDBName);
    unpacked.keep = true;
    return true;
  } catch (...) {
    return false;
  }
}

// tableName is the node table inside the description's own file, not the list table that paneTable
// returns. A Null Downloaded reads as not downloaded.
void GetWebEntryState(int tabKey, qint64 nodeID, bool& downloaded, QString& localDBName, QString& tableName,
                      QString& url) {
  db::Connection& c = paneConnection(tabKey);
  const db::Recordset rs = c.query("SELECT Downloaded, URL, LocalDBName, TableName "
                                   "  FROM [" + paneTable(tabKey) + "] " + " WHERE NodeID = ?",
                                   {nodeID});
  if (rs.isEmpty()) return;
  const QVariant d = rs.value(0, "Downloaded");
  downloaded = !d.isNull() && d.toLongLong() != 0;
  localDBName = db::TextOf(rs.value(0, "LocalDBName"));
  tableName = db::TextOf(rs.value(0, "TableName"));
  url = db::TextOf(rs.value(0, "URL"));
  // The same address may have been fetched through another list; such a copy is recorded in this
  // pane's row, so the next call finds it without a search.
  if (!downloaded) {
    downloaded = FindDownloadedCopy(c, url, localDBName);
    if (downloaded) MarkWebEntryDownloaded(tabKey, url, true, localDBName);
  }
}

// Goes through the list tables of the downloaded navigation nodes and stops at the first row with
// this address. localDBName changes only on a hit, and the file itself is not looked for here.
bool FindDownloadedCopy(db::Connection& connection, const QString& url, QString& localDBName) {
  const db::Recordset lists = connection.query(
      "SELECT NodeID "
      "  FROM tbl_Navigation "
      " WHERE Downloaded = TRUE "
      "   AND ParentNodeID <> 0 ");
  for (int r = 0; r < lists.rowCount(); ++r) {
    const QString table = WebListTableName(lists.value(r, "NodeID").toLongLong());
    // A node marked as downloaded may have no table under this name; querying it would end the
    // whole search with an error.
    if (!connection.tableExists(table)) continue;
    const db::Recordset rs = connection.query("SELECT LocalDBName "
                                              "  FROM [" + table + "] " + " WHERE URL = ? " + "   AND Downloaded = TRUE ",
                                              {db::TextValue(url)});
    if (!rs.isEmpty()) {
      localDBName = db::TextOf(rs.value(0, "LocalDBName"));
      return true;
    }
  }
  return false;
}

void MarkWebEntryDownloaded(int tabKey, const QString& url, bool downloaded, const QString& localDBName) {
  db::Connection& c = paneConnection(tabKey);
  db::Transaction t(c);
  // Matches by address, not by node, so entries of this list that share a URL are marked together.
  // TRUE is written as -1; the readers here test for nonzero.
  c.execute("UPDATE [" + paneTable(tabKey) + "] " + "   SET Downloaded = ?, " + "       LocalDBName = ? " +
                " WHERE URL = ? ",
            {downloaded ? -1 : 0, db::TextValue(localDBName), db::TextValue(url)});
  t.commit();
}

}  // namespace tq::weblists

/*
 * Builds, fills, refreshes and prunes the scratch databases behind the web-list trees, one for
 * models and one for instances. At start-up CreateWebNavigationDBs composes the first rows, keeps
 * them in a model file, copies that file to a scratch path and binds the copy's connection, held
 * in State(), to the two panes of its kind. The user's lists live in the working database and are
 * copied below navigation node 2, and ReloadUserWebLists repeats that copy on request.
 * CloseWebNavigationDBs undoes the binding before it frees the connections, because the controls
 * hold them only by pointer.
 */
#include "matcher/weblists/NavigationDB.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include "kb/KnowledgeBase.h"
#include "kb/SqlText.h"
#include "matcher/panes/PaneControls.h"
#include "matcher/store/Connections.h"
#include "matcher/store/InstallPaths.h"
#include "matcher/store/MatcherSettings.h"
#include "matcher/store/PaneBinding.h"
#include "matcher/store/PaneSlots.h"
#include "matcher/weblists/WebListsState.h"
#include "platform/db/Database.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/Units.h"

namespace tq::weblists {

using treegrid::DataControl;
using treegrid::TreeGrid;
using treegrid::TreeNode;

namespace {

const char* const kCopyUserLists =
    "SELECT DisplayName, URL, Comment "
    "  FROM tbl_UserWebLists "
    " WHERE ListType = ?";

// Gives null for a pane without this control or with one of another type, so callers check the
// result.
DataControl* navControl(int tabKey) {
  return qobject_cast<DataControl*>(panes::PaneControls(tabKey).NavAdodc.data());
}
TreeGrid* navTree(int tabKey) { return qobject_cast<TreeGrid*>(panes::PaneControls(tabKey).NavTree.data()); }

// The user's lists of a kind, read through the working database's connection, as inserted.
QVector<WebStatement> userListInserts(bool isInstances) {
  // Instances are stored as ListType 0 and models as 1, the same numbers the managing form writes.
  const db::Recordset rs = store::SystemDBConnection().query(kCopyUserLists, {isInstances ? 0 : 1});
  QVector<WebStatement> inserts;
  // Parent 2 is the "User Lists:" node. HasChild is set although nothing is downloaded yet, so
  // that the tree offers an expand button for the list.
  for (int r = 0; r < rs.rowCount(); ++r)
    inserts.append(GetNavigationInsert(2, false, rs.text(r, "DisplayName"), rs.text(r, "URL"),
                                       db::TextOf(rs.value(r, "Comment")), true, QString()));
  return inserts;
}

void copyUserLists(db::Connection& navigation, bool isInstances) {
  for (const WebStatement& s : userListInserts(isInstances)) navigation.execute(s.sql, s.values);
}

// What a new navigation database of a kind holds: its table, the two top nodes and the user's
// lists, in the order they are written.
QVector<WebStatement> navigationContent(bool isInstances) {
  // The order fixes the ids: in a fresh table the NodeID counter gives "System Lists:" 1 and "User
  // Lists:" 2, and other code names parent 2 outright. A row put between them would hang the
  // user's lists below the wrong node.
  QVector<WebStatement> content{{GetNavigationTableDDL(), {}}};
  content.append(GetNavigationInsert(0, false, QStringLiteral("System Lists:"), BuiltInListUrl(isInstances), QString(),
                                     true, QString()));
  content.append(GetNavigationInsert(0, true, QStringLiteral("User Lists:"), QString(), QString(), true, QString()));
  content += userListInserts(isInstances);
  return content;
}

// A new navigation database is the same file at every start while the user's lists stay as they
// are, and writing one costs its file syncs. So it is written once into a model file of the
// backup folder whose name carries a digest of what it holds (a model of other lists, or of an
// older layout, is stale and goes), and each start takes a copy of the model.
QString navigationModel(bool isInstances) {
  const QVector<WebStatement> content = navigationContent(isInstances);
  QCryptographicHash digest(QCryptographicHash::Sha1);
  for (const WebStatement& s : content) {
    digest.addData(s.sql.toUtf8());
    for (const QVariant& v : s.values) {
      // The leading byte tells a null from an empty string, as both turn into empty text. The
      // closing 0x1f keeps the borders between values in the digest: "ab", "c" and "a", "bc" would
      // otherwise add the same letters.
      digest.addData(QByteArray(1, v.isNull() ? '\0' : '\1'));
      digest.addData(v.toString().toUtf8());
      digest.addData(QByteArray(1, '\x1f'));
    }
    digest.addData(QByteArray(1, '\x1e'));
  }
  const QString kind = isInstances ? QStringLiteral("I") : QStringLiteral("M");
  const QString folder = store::paths().BackupFolder;
  const QString model = folder + "Navigation " + kind + " " + QString::fromLatin1(digest.result().toHex().left(16)) + ".zyn";
  // A file gets this name only by the rename below, after its content was committed, so finding it
  // is enough to use it.
  if (db::isDatabaseFile(model)) return model;
  const QDir dir(folder);
  // The pattern carries the kind letter, so renewing the instance model leaves the other kind's
  // model alone.
  for (const QString& old : dir.entryList({"Navigation " + kind + " *.zyn"}, QDir::Files)) QFile::remove(dir.filePath(old));
  // Written under a second name first, so a start cut off midway leaves a .partial file and not a
  // half-filled model. The next build of the same content removes that leftover.
  const QString partial = model + ".partial";
  QFile::remove(partial);
  db::createDatabaseFile(partial);
  try {
    // Declared inside the try, so the connection is closed before the file is renamed, or removed
    // in the handler. Some systems refuse both while a file is open.
    db::Connection c(partial);
    db::Transaction t(c);
    for (const WebStatement& s : content) c.execute(s.sql, s.values);
    t.commit();
  } catch (...) {
    QFile::remove(partial);
    throw;
  }
  if (!QFile::rename(partial, model)) {
    QFile::remove(partial);
    throw db::DbError(QString("Could not create database '%1'.").arg(model));
  }
  return model;
}

// Adds the keys of open nodes as pieces like ":1::5:". A closed node ends the walk, so open nodes
// hidden below it are not remembered.
void collectExpanded(QString& list, TreeNode* node) {
  if (!node->hasChildren() || !node->isExpanded()) return;
  list += QLatin1Char(':') + node->key().toString() + QLatin1Char(':');
  for (TreeNode* c : node->children()) collectExpanded(list, c);
}

void expandListed(const QString& list, TreeNode* node) {
  const QVariant hasChild = node->value(QStringLiteral("HasChild"));
  if (hasChild.isNull() || hasChild.toLongLong() == 0) return;
  // The colons on both sides matter, since key 1 must not be found in ":12:". An unlisted node
  // also ends the walk, so a listed node below it stays closed.
  if (!list.contains(QLatin1Char(':') + node->key().toString() + QLatin1Char(':'))) return;
  node->setExpanded(true);
  for (TreeNode* c : node->children()) expandListed(list, c);
}

}  // namespace

// The table has no id column; the managing form addresses its rows by rowid instead.
QString GetUserWebListsTableDDL() {
  return "CREATE TABLE [tbl_UserWebLists] "
         "(ListType     INTEGER      NOT NULL, "
         " DisplayName  VARCHAR(255) NOT NULL, "
         " URL          VARCHAR(255) NOT NULL, "
         " Comment      MEMO)";
}

// This text goes into the model file's digest, so changing a column here makes the existing models
// stale without further work.
QString GetNavigationTableDDL() {
  return "CREATE TABLE [tbl_Navigation] "
         "(NodeID       COUNTER, "
         " ParentNodeID INTEGER      NOT NULL, "
         " Downloaded   BIT          NOT NULL, "
         " DisplayName  VARCHAR(255), "
         " URL          VARCHAR(255), "
         " Comment      MEMO, "
         " HasChild     BIT, "
         " XMLFile      VARCHAR(255))";
}

// The name is put in as text, since a table name cannot be bound to a '?' mark, so it must have
// the form WebListTableName gives. Both kinds share the columns up to Title, and each branch
// closes the parenthesis.
QString GetWebListTableDDL(const QString& tableName, bool isInstances) {
  QString sql = "CREATE TABLE [" + tableName + "] " +
                "(NodeID         COUNTER, "
                " ParentNodeID   INTEGER      NOT NULL, "
                " Downloaded     BIT          NOT NULL, "
                " URL            VARCHAR(255), "
                " LocalDBName    VARCHAR(50), "
                " TableName      VARCHAR(15), "
                " NodeType       VARCHAR(15)  NOT NULL, "
                " Attribute      VARCHAR(50)  NOT NULL, "
                " Title          VARCHAR(255) NOT NULL, ";
  if (isInstances)
    sql += " Source         VARCHAR(20), "
           " Commodities    VARCHAR(30), "
           " Country_Region VARCHAR(50), "
           " Comment        VARCHAR(255), "
           " ZIRI1          VARCHAR(20), "
           " ZIRI2          VARCHAR(20), "
           " ZIRI3          VARCHAR(20))";
  else
    sql += " SourceNum       VARCHAR(20), "
           " Commodities     VARCHAR(30), "
           " DiscussionBoard VARCHAR(30), "
           " Comment         VARCHAR(255))";
  return sql;
}

// DeleteNavigationSubtree looks for this table under the list table's name with an F added, such
// as tbl_0000000012F.
QString GetFilterTableDDL(const QString& tableName) {
  return "CREATE TABLE [" + tableName + "] " +
         "(FilterType  INTEGER, "
         " FilterValue VARCHAR(50))";
}

// None of the three names is quoted, so they must be plain identifiers.
QString GetWebIndexDDL(const QString& indexName, const QString& tableName, const QString& columnName, bool unique) {
  return QString(unique ? " CREATE UNIQUE INDEX " : " CREATE INDEX ") + indexName + " ON " + tableName + "(" +
         columnName + ")";
}

QString GetWebListRootInsert(const QString& tableName, const QString& title) {
  return "INSERT " + QStringLiteral("  INTO ") + tableName + " (ParentNodeID, Downloaded, NodeType, Attribute, Title) " +
         "VALUES (0, FALSE, 'root', 'root', '" + kb::SqlQuote(title) + "') ";
}

// Yes is stored as -1 and no as 0, so readers test for "not 0" and not for 1. The texts are bound,
// so a quote in a list name needs no treatment. NodeID is left to the counter.
WebStatement GetNavigationInsert(qint32 parentNodeID, bool downloaded, const QString& displayName, const QString& url,
                                 const QString& comment, bool hasChild, const QString& xmlFile) {
  return {"INSERT "
          "  INTO [tbl_Navigation] (ParentNodeID, Downloaded, DisplayName, URL, Comment, HasChild, XMLFile) "
          "VALUES (?, ?, ?, ?, ?, ?, ?) ",
          {parentNodeID, downloaded ? -1 : 0, db::TextValue(displayName), db::TextValue(url), db::TextValue(comment),
           hasChild ? -1 : 0, db::TextValue(xmlFile)}};
}

bool IsWebListTableName(const QString& name) {
  static const QRegularExpression re(QStringLiteral("^tbl_[0-9]{10}$"));
  return re.match(name).hasMatch();
}

QString WebListTableName(qint64 nodeID) { return QStringLiteral("tbl_") + kb::PadNodeID(nodeID); }

// The time is only exact to the second, so the random number keeps apart names drawn within the
// same second. No file is made here; that is up to the caller.
QString NewScratchPath(QChar kindLetter, const QString& extension) {
  for (;;) {
    QString when = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    const qint64 random = qRound64(QRandomGenerator::global()->generateDouble() * 999999999.0);
    const QString path = store::BackupFileName(when + QLatin1Char(' ') + kindLetter + QLatin1Char('-') +
                                               QString::number(random) + extension);
    if (!QFileInfo::exists(path)) return path;
  }
}

QString BuiltInListUrl(bool isInstances) {
  return store::DescriptionServer() +
         (isInstances ? QStringLiteral("/tqref/instances/instances_Ins.zmx") : QStringLiteral("/tqref/models/models_Mdl.zmx"));
}

void CreateWebNavigationDBs() {
  db::Connection& system = store::SystemDBConnection();
  if (!kb::TableExists(system, QStringLiteral("tbl_UserWebLists"))) {
    db::Transaction t(system);
    system.execute(GetUserWebListsTableDDL());
    t.commit();
  }
  for (bool isInstances : {true, false}) {
    const QString path = NewScratchPath(isInstances ? QLatin1Char('I') : QLatin1Char('M'));
    // QFile::copy does not overwrite and reports failure only by its result, which is turned into
    // an exception here.
    if (!QFile::copy(navigationModel(isInstances), path))
      throw db::DbError(QString("Could not create database '%1'.").arg(path));
    auto connection = std::make_unique<db::Connection>(path);
    (isInstances ? State().InstanceNavConnection : State().ModelNavConnection) = std::move(connection);
    // Taken after the move, so it refers to the connection that State() owns. The controls below
    // keep its address.
    db::Connection& c = NavConnection(isInstances);
    // Models use panes 2 and 10, instances 6 and 14; closing and reloading rely on the same
    // numbers.
    const int panes[2] = {isInstances ? 6 : 2, isInstances ? 14 : 10};
    for (int pane : panes) {
      store::PaneSlot& slot = store::PaneSlots(pane);
      slot.DBPath = path;
      if (DataControl* list = panes::PaneDataControl(pane)) list->setConnection(&c);
      DataControl* nav = navControl(pane);
      TreeGrid* tree = navTree(pane);
      // A pane without a navigator has its path and list connection set by now and only misses the
      // tree.
      if (!nav || !tree) continue;
      nav->setConnection(&c);
      nav->setRecordSource(QStringLiteral("tbl_Navigation"));
      nav->refresh();
      tree->setKeyField(QStringLiteral("NodeID"));
      tree->setParentField(QStringLiteral("ParentNodeID"));
      tree->setExpandButtonField(QStringLiteral("HasChild"));
      tree->setExpandsOnDoubleClick(false);
      // Attached once the tree knows which fields hold the key, the parent and the expand button.
      tree->setDataControl(nav);
      for (treegrid::TreeColumn* col : tree->columns()) {
        const QString f = col->fieldName();
        if (f.compare(QLatin1String("DisplayName"), Qt::CaseInsensitive) == 0) col->setCaption(QStringLiteral("List Name"));
        else if (f.compare(QLatin1String("Comment"), Qt::CaseInsensitive) != 0) col->setVisible(false);
      }
      RefreshWebNavigationTree(pane, 0);
    }
  }
  State().RawDownloadPath = NewScratchPath(QLatin1Char('C'));
}

void CloseWebNavigationDBs() {
  for (int pane : {2, 6, 10, 14}) {
    if (DataControl* list = panes::PaneDataControl(pane); list && list->usesOwnersConnection()) {
      list->close();
      list->setConnection(nullptr);
    }
    if (DataControl* nav = navControl(pane); nav && nav->usesOwnersConnection()) {
      // The tree lets go first, so that it is not attached to a control being closed.
      if (TreeGrid* tree = navTree(pane)) tree->setDataControl(nullptr);
      nav->close();
      nav->setConnection(nullptr);
    }
  }
  // Freed last: the controls were given the bare addresses of these connections. Resetting an
  // empty pointer does nothing, so this also works after a start that failed early.
  State().InstanceNavConnection.reset();
  State().ModelNavConnection.reset();
}

void ReloadUserWebLists(bool isInstances) {
  db::Connection& c = NavConnection(isInstances);
  const int left = isInstances ? 6 : 2, right = isInstances ? 14 : 10;
  // With tables 12 and 15 on show this is ":tbl_0000000012::tbl_0000000015:". Each name needs its
  // own pair of colons, because the lookup searches for the name with both.
  const QString keep = QLatin1Char(':') + store::PaneSlots(left).TableName + QStringLiteral("::") +
                       store::PaneSlots(right).TableName + QLatin1Char(':');
  // Deleting must come before copying, as the new rows are children of node 2 too and would be
  // deleted with the old ones.
  db::Transaction t(c);
  DeleteNavigationSubtree(c, 2, keep);
  copyUserLists(c, isInstances);
  t.commit();
}

// Works from the bottom up: the recursion clears what lies below each child before the final
// DELETE takes the children's own rows. The node parentNodeID itself stays. No transaction is
// opened here, so a caller that needs all or nothing must hold one.
void DeleteNavigationSubtree(db::Connection& connection, qint32 parentNodeID, const QString& keep) {
  const db::Recordset rs = connection.query(
      "SELECT NodeID, Downloaded "
      "  FROM tbl_Navigation "
      " WHERE ParentNodeID = ?",
      {parentNodeID});
  if (rs.isEmpty()) return;
  for (int r = 0; r < rs.rowCount(); ++r) {
    const qint32 id = rs.value(r, "NodeID").toInt();
    DeleteNavigationSubtree(connection, id, keep);
    const QVariant downloaded = rs.value(r, "Downloaded");
    const QString table = WebListTableName(id);
    // A null Downloaded counts as not downloaded, so no drop is tried for a list without tables. A
    // kept table loses its navigation row all the same; only the drop is skipped, so a pane
    // showing it can go on reading.
    if (!downloaded.isNull() && downloaded.toLongLong() != 0 && !keep.contains(QLatin1Char(':') + table + QLatin1Char(':'))) {
      connection.execute("DROP TABLE " + table);
      connection.execute("DROP TABLE " + table + "F");
    }
  }
  connection.execute(
      "DELETE "
      "  FROM tbl_Navigation "
      " WHERE ParentNodeID = ?",
      {parentNodeID});
}

void RefreshWebNavigationTree(int tabKey, qint32 nodeID) {
  try {
    panes::PaneControlSlot& slot = panes::PaneControls(tabKey);
    TreeGrid* tree = navTree(tabKey);
    DataControl* nav = navControl(tabKey);
    if (!tree || !nav) return;
    QWidget* box = slot.NavPicture;
    if (box) box->setUpdatesEnabled(false);
    // This inner handler ends errors before the box's updates are switched on again below. Without
    // it an error would leave the box frozen.
    try {
      const TreeNode* focused = tree->focusedNode();
      // Focus and top node are remembered as keys, since a node pointer may no longer hold after
      // the refresh.
      const QVariant focusKey = focused ? focused->key() : QVariant();
      const TreeNode* top = tree->topVisibleNode();
      const QVariant topKey = top ? top->key() : QVariant();
      QString list;
      for (TreeNode* root : tree->roots()) collectExpanded(list, root);
      // Added whether or not the node was open, but expandListed reaches it only through parents
      // that were open too. For 0 the piece is ":0:", which matches no counted id.
      list += QLatin1Char(':') + QString::number(nodeID) + QLatin1Char(':');
      nav->refresh();
      // Collapsing first lets the list alone decide what is open afterwards.
      tree->collapseAll();
      for (TreeNode* root : tree->roots()) expandListed(list, root);
      // A node that went with the re-query is not found, and the tree then keeps the place it has.
      if (topKey.isValid())
        if (TreeNode* n = tree->findNode(topKey)) tree->setTopVisibleNode(n);
      if (focusKey.isValid())
        if (TreeNode* n = tree->findNode(focusKey)) tree->setFocusedNode(n);
    } catch (...) {
    }
    if (box) box->setUpdatesEnabled(true);
  } catch (...) {
  }
}

}  // namespace tq::weblists

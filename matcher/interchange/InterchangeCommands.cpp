/*
 * Copies knowledge base objects out of a pane, either one trunk row into an open target connection
 * or a list of NodeIDs into a file. The single copy takes its descriptive cells from the grid node
 * and its rows from a file path and node table. The file export first passes a chain of checks and
 * dialogs, then branches on the suffix: .zyn is built from the source path, .xml is read through
 * the pane's open connection.
 */
#include "matcher/interchange/InterchangeCommands.h"

#include <QFile>
#include <QFileInfo>
#include <QVariantMap>

#include <cstdio>

#include "common/DatabaseRefusal.h"
#include "kb/ConnectionString.h"
#include "kb/KnowledgeBase.h"
#include "kb/SqlText.h"
#include "matcher/interchange/CopyObjects.h"
#include "matcher/interchange/XmlExport.h"
#include "matcher/store/Identify.h"
#include "matcher/store/PaneBinding.h"
#include "matcher/store/PaneSlots.h"
#include "platform/db/Database.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Status.h"

namespace tq::interchange {

bool CopyObjectToUserDB(int sourceTabKey, treegrid::TreeNode* node, const QString& targetIndexTable,
                        db::Connection& target, int kind, InterchangeHost& host) {
  if (!node) return false;
  // Text that is no number gives 0 here, without an error.
  const qint64 nodeId = node->text("NodeID").toLongLong();
  QStringList columns = {"NodeType", "Attribute", "Title"};
  columns += kb::IndexTableDescriptiveColumns(kind);
  QVariantMap cells;
  // The cells are the texts of the grid node, so the copy gets its descriptive columns from the
  // pane and not from a new query.
  for (const QString& c : columns) cells.insert(c, node->text(c));

  const store::PaneSlot& pane = store::PaneSlots(sourceTabKey);
  QString path;
  QString table;
  if (pane.IsWeb) {
    if (!host.downloadWebDescription(sourceTabKey, nodeId, path, table)) {
      host.showWebDownloadError();
      return false;
    }
    // The table name came back from the download, so it must pass as an object node table name
    // before the copy uses it.
    kb::RequireObjectNodeTableName(table);
  } else {
    const db::Connection* source = store::GetPaneConnection(sourceTabKey);
    // An open connection knows its own file; the slot's DBPath serves only when the pane has none.
    path = source ? source->path() : pane.DBPath;
    table = kb::NodeTableName(nodeId);
  }
  CopyObject(target, targetIndexTable, kind, cells, path, table, kb::kCurrentVersionID);
  return true;
}

namespace {

const QString kTitle = QStringLiteral("Export...");

QString partialPath(const QString& target) {
  const QFileInfo info(target);
  return info.absolutePath() + "/." + info.fileName() + ".partial";
}

}  // namespace

void ExportObjectsToKBFile(int dbType, const QString& sourcePath, const QString& indexTable,
                           const QList<qint64>& nodeIds, const QString& targetPath) {
  // Until the rename, all work goes to the partial file, so a failure before it leaves an existing
  // target as it was.
  const QString partial = partialPath(targetPath);
  try {
    kb::CreateKnowledgeBase(partial, indexTable, dbType);
    CopySelectedObjects(kb::kCurrentVersionID, dbType, nodeIds, indexTable, sourcePath, indexTable, partial);
    // The new file has next to no free page; rewriting a file of many tables takes long.
    QString error;
    // A compaction that fails abandons the export just as a failed copy does.
    if (db::compactionWorthIt(db::measureFileSpace(partial)) && !db::compactDatabase(partial, &error))
      throw db::DbError(error);
    // std::rename replaces an existing file on POSIX systems, whereas QFile::rename refuses to.
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(targetPath).constData()) != 0)
      throw db::DbError(QString("The file '%1' could not be replaced.").arg(targetPath));
  } catch (...) {
    // Runs for every exception type, then passes the same one on to the caller.
    QFile::remove(partial);
    throw;
  }
}

void ExportObjects(int tabKey, const QList<qint64>& nodeIds) {
  const store::PaneSlot& pane = store::PaneSlots(tabKey);
  if (pane.UserKey != tabKey) return;
  // This kind must fit the pane's index table, since both go together into either export.
  const int dbType = pane.IsInstances ? kb::kUserInstances : kb::kUserModels;
  const QString word = pane.IsInstances ? "instance" : "model";
  if (!pane.DBOpen) {
    ui::MsgBox("You need to open a user " + word + " database on the corresponding side first!", ui::Buttons::OK,
               ui::Icon::Exclamation, kTitle);
    return;
  }
  if (nodeIds.isEmpty()) {
    ui::MsgBox("No " + word + "s selected for export.", ui::Buttons::OK, ui::Icon::Information, kTitle);
    return;
  }
  ui::FileDialogRequest request;
  request.title = "Export As...";
  request.filter = QString("Supported ") + "Tessor" + " Formats (*.zyn, *.xml)|*.zyn;*.xml" + "|" + "ZYN " + "Tessor" +
                   " Databases (*.zyn)|*.zyn" + "|" + "Extensible Markup Language Files (*.xml)|*.xml" + "|" +
                   "All Files (*.*)|*.*";
  const QString path = ui::dialogs().saveFile(request);
  if (path.isEmpty()) return;
  if (store::IsOverwriteForbidden(path)) return;
  const QFileInfo target(path);
  if (target.exists()) {
    // The file's own read-only mark, whoever the user is.
    if (!(target.permissions() & QFileDevice::WriteOwner)) {
      ui::MsgBox("The file you have selected is read-only.", ui::Buttons::OK, ui::Icon::Exclamation, kTitle);
      return;
    }
    if (ui::MsgBox("Are you sure you want to overwrite this file?", ui::Buttons::YesNo, ui::Icon::Question, kTitle) ==
        ui::Answer::No)
      return;
  }
  // Only the part after the last dot counts, in any case: "a.b.XML" gives "xml".
  const QString ext = target.suffix().toLower();
  if (ext == "xml" && db::dataAccessVersion() != "2.7" && db::dataAccessVersion() != "2.6") {
    ui::MsgBox("Your system does not appear to have the necessary \r\ncomponents installed to export to XML. ",
               ui::Buttons::OK, ui::Icon::Information, "Export XML...");
    return;
  }
  // A name typed without a suffix ends here too, since nothing appends one.
  if (ext != "zyn" && ext != "xml") {
    ui::MsgBox("Export format not supported.", ui::Buttons::OK, ui::Icon::Information, kTitle);
    return;
  }
  try {
    // Lives only inside the try block, so it is gone before the handler shows its box.
    ui::BusyPointer busy;
    if (ext == "zyn") {
      ExportObjectsToKBFile(dbType, pane.DBPath, pane.TableName, nodeIds, path);
    } else {
      db::Connection* source = store::GetPaneConnection(tabKey);
      if (!source) throw db::DbError(QString("The database '%1' is not open.").arg(pane.DBPath));
      ExportObjectsToXml(*source, pane.TableName, dbType, nodeIds, path);
    }
  } catch (const db::DbError& e) {
    // Only db::DbError ends in this box; other exceptions leave the function and skip the status
    // text below.
    ui::MsgBox("The export could not be completed.\r\n" + DatabaseRefusalDetail(e), ui::Buttons::OK, ui::Icon::Critical, kTitle);
  }
  ui::ShowStatus("Ready.");
}

}  // namespace tq::interchange

#pragma once
// The importers of the import dialog: objects of knowledge bases of the first and second layout
// and of XML export files into the knowledge base open in a User pane (files of the third and
// current layout go through CopySelectedObjects). Each writes through the pane's connection only,
// gives an object the frame of a copy, and does an object's whole work in one transaction: a
// failing object leaves nothing of itself, the objects before it stay whole with their references,
// and the error (ObjectCopyError, naming the object, the objects imported before it and those
// chosen after it, which are not imported) reaches the caller. A target without its root
// row gives MissingRootError before anything is written. A watcher, when given, is told of each
// object before it is imported and may stop the import there.
#include <QList>
#include <QString>
#include <functional>

namespace tq::db {
class Connection;
}
namespace tq::kb {
class InheritanceRules;
}

namespace tq::interchange {

class ImportWatcher;

// Status texts of the first layout's import, for the dialog's status bar.
using ImportStatus = std::function<void(const QString& text)>;

// The tables of the first layout that hold a file's objects.
bool IsVersion1ObjectTable(const QString& table);

// Objects of a file of the first layout: all objects in one tree in sourceTable (one of the four
// known names), each a 'trunk' row with the rows below it. Per NodeID, in list order: a trunk row
// from the old row's NodeType, Attribute, NodeValue (as Title) and Comment, the other columns
// Null; its rows copied pre-order with new NodeIDs (inherited rows and what lies below them left
// out), references made from their author texts before they are written, referring rows pointed
// at the copies of their targets. kind 2 models, 3 instances. The source is opened read-only.
void ImportVersion1Objects(int kind, const QList<qint64>& nodeIds, const QString& sourceTable,
                           const QString& sourcePath, const QString& targetIndexTable, db::Connection& target,
                           const ImportStatus& status = {}, ImportWatcher* watcher = nullptr);

// Objects of a file of the second layout: copied as objects of a version-3 file, their columns
// taken by name, then their author texts made references.
void ImportVersion2Objects(int kind, const QList<qint64>& nodeIds, const QString& sourceIndexTable,
                           const QString& sourcePath, const QString& targetIndexTable, db::Connection& target,
                           ImportWatcher* watcher = nullptr);

// Objects of an XML export file (kind 2 models into tbl_UserModels, 3 instances into
// tbl_UserInstances; any other kind does nothing), chosen by their TIDs and imported in the
// file's order: trunk row, node rows loaded from the file, the references they use that the
// target lacks, and the inherited rows and counts rebuilt with the rules. A reference the file
// does not hold either is not created; the rows keep it and the watcher is told. The sections
// pass through one scratch rowset file in scratchFolder, created anew and deleted on every way out.
void ImportXmlObjects(int kind, const QList<qint64>& tids, const QString& xmlPath, db::Connection& target,
                      const kb::InheritanceRules& rules, const QString& scratchFolder,
                      ImportWatcher* watcher = nullptr);

}  // namespace tq::interchange

#include "matcher/interchange/Importers.h"

#include <QFile>
#include <QDir>
#include <QRandomGenerator>
#include <QSet>
#include <QVariantMap>
#include <cmath>
#include <optional>

#include "kb/ConnectionString.h"
#include "kb/Inheritance.h"
#include "kb/KnowledgeBase.h"
#include "kb/NodeTree.h"
#include "kb/SqlText.h"
#include "matcher/interchange/CopyObjects.h"
#include "matcher/interchange/ReferenceTexts.h"
#include "matcher/interchange/RowsetFile.h"
#include "matcher/interchange/RowsetSchema.h"
#include "matcher/store/InheritanceRebuild.h"
#include "matcher/store/TrunkCopier.h"
#include "platform/db/Database.h"

namespace tq::interchange {

namespace {

bool isModels(int kind) { return kind == kb::kSystemModels || kind == kb::kUserModels; }

void say(const ImportStatus& status, const QString& text) {
  if (status) status(text);
}

// The rows of the branch at node in pre-order, inherited rows and everything below them left out.
void collectBranch(const kb::NodeTree& tree, int node, QVector<kb::NodeRow>& out) {
  if (tree[node].NodeType == QLatin1String("inherited")) return;
  out.append(tree[node]);
  for (int child : tree.children(node)) collectBranch(tree, child, out);
}

}  // namespace

bool IsVersion1ObjectTable(const QString& table) {
  return table == QLatin1String("tbl_Export_Models") || table == QLatin1String("tbl_Export_Instances") ||
         table == QLatin1String("tbl_UserModels") || table == QLatin1String("tbl_UserInstances");
}

void ImportVersion1Objects(int kind, const QList<qint64>& nodeIds, const QString& sourceTable,
                           const QString& sourcePath, const QString& targetIndexTable, db::Connection& target,
                           const ImportStatus& status) {
  if (nodeIds.isEmpty() || kind < 0 || kind > 3) return;
  if (!IsVersion1ObjectTable(sourceTable))
    throw db::DbError(QString("The table '%1' holds no objects of a knowledge base of the first layout.").arg(sourceTable));
  const qint64 root = TargetRoot(target, targetIndexTable);
  say(status, "Preparing to import...");

  kb::NodeTree tree;
  {
    db::Connection source(kb::GetConnectionString(sourcePath), db::Connection::Mode::ReadOnly);
    if (!source.tables().contains(sourceTable))
      throw db::DbError(QString("The table '%1' is missing from the source.").arg(sourceTable));
    tree = kb::NodeTree(kb::ReadNodeRows(source.query("SELECT * FROM [" + sourceTable + "]")));
  }

  QSet<qint64> done;
  int i = 0;
  for (qint64 id : nodeIds) {
    ++i;
    const int trunk = tree.find(id);
    if (trunk < 0 || done.contains(id)) continue;
    done.insert(id);
    say(status, "Importing mine " + QString::number(i) + " of " + QString::number(nodeIds.size()) + ".");
    const kb::NodeRow& head = tree[trunk];
    try {
      QVector<kb::NodeRow> rows;
      collectBranch(tree, trunk, rows);
      db::Transaction unit(target);
      ReferenceTextMap texts(target);
      MapReferenceTexts(rows, texts);
      const qint64 newId =
          AddObjectFrame(target, targetIndexTable, root, kind, {"NodeType", "Attribute", "Title", "Comment"},
                         {db::TextValue(head.NodeType), db::TextValue(head.Attribute), db::TextValue(head.NodeValue),
                          db::TextValue(head.Comment)});
      // The branch alone, so that a referring row pointing outside it is found out.
      const kb::NodeTree branch(rows);
      store::TrunkCopier copier(target, kb::NodeTableName(newId));
      copier.CopyTrunk(branch, 0, false);
      unit.commit();
    } catch (const MissingRootError&) {
      throw;
    } catch (const db::DbError& e) {
      throw ObjectCopyError(head.NodeValue, e.message());
    }
  }
  say(status, "Ready.");
}

void ImportVersion2Objects(int kind, const QList<qint64>& nodeIds, const QString& sourceIndexTable,
                           const QString& sourcePath, const QString& targetIndexTable, db::Connection& target) {
  CopySelectedObjectsMappingTexts(kind, nodeIds, sourceIndexTable, sourcePath, targetIndexTable, target);
}

namespace {

// The scratch rowset file of one XML import: a new file of its own, gone when the import ends.
class ScratchRowsetFile {
 public:
  explicit ScratchRowsetFile(const QString& folder) {
    for (int attempt = 0; attempt < 100 && path_.isEmpty(); ++attempt) {
      const int n = static_cast<int>(std::nearbyint(QRandomGenerator::global()->generateDouble() * 99999));
      QFile f(QDir(folder).filePath("data " + QString::number(n) + ".xob"));
      if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) path_ = f.fileName();
    }
    if (path_.isEmpty()) throw db::DbError(QString("No scratch file could be made in '%1'.").arg(folder));
  }
  ~ScratchRowsetFile() { QFile::remove(path_); }
  ScratchRowsetFile(const ScratchRowsetFile&) = delete;
  ScratchRowsetFile& operator=(const ScratchRowsetFile&) = delete;

  // One section of the file as a rowset, read back whole.
  Rowset section(const QByteArray& xml, int kind, const QString& tag, const QString& attributes,
                 const QString& rowTag, bool insertRows, const QString& baseTable) const {
    QFile f(path_);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
      throw db::DbError(QString("The scratch file '%1' could not be written.").arg(path_));
    ConvertSectionToRowset(f, xml, kind, tag, attributes, rowTag, {}, insertRows, baseTable);
    f.close();
    return OpenRowsetFile(path_);
  }

 private:
  QString path_;
};

// Rows of the section that start otherwise than the rowset form expects are not rows of the
// rowset; counting them tells a section read whole from one that lost rows.
int rowsInSection(const QByteArray& xml, const QByteArray& open, const QByteArray& close, const QByteArray& rowTag) {
  const qsizetype start = xml.indexOf(open);
  if (start < 0) return -1;
  const qsizetype end = xml.indexOf(close, start);
  if (end < 0) return -1;
  int n = 0;
  const QByteArray mark = "<" + rowTag;
  for (qsizetype at = xml.indexOf(mark, start); at >= 0 && at < end; at = xml.indexOf(mark, at + 1)) {
    const char next = at + mark.size() < xml.size() ? xml.at(at + mark.size()) : '\0';
    if (next == ' ' || next == '\t' || next == '\r' || next == '\n' || next == '/' || next == '>') ++n;
  }
  return n;
}

QString textOf(const Rowset& rs, int row, const QString& field) { return db::TextOf(rs.value(row, field)); }

}  // namespace

void ImportXmlObjects(int kind, const QList<qint64>& tids, const QString& xmlPath, db::Connection& target,
                      const kb::InheritanceRules& rules, const QString& scratchFolder) {
  if (tids.isEmpty() || (kind != kb::kUserModels && kind != kb::kUserInstances)) return;
  const bool models = isModels(kind);
  const QString indexTable = models ? "tbl_UserModels" : "tbl_UserInstances";
  const QStringList indexColumns = kb::IndexTableDescriptiveColumns(kind);

  QByteArray xml;
  {
    QFile f(xmlPath);
    if (!f.open(QIODevice::ReadOnly)) throw db::DbError(QString("The file '%1' could not be read.").arg(xmlPath));
    xml = f.readAll();
  }
  const qint64 root = TargetRoot(target, indexTable);
  const ScratchRowsetFile scratch(scratchFolder);
  const Rowset index = scratch.section(xml, models ? kRowsetModelIndex : kRowsetInstanceIndex, "indexTable", {},
                                       "indexRow", false, {});
  const QSet<qint64> selected(tids.begin(), tids.end());
  std::optional<Rowset> references;  // read once, when a node first needs one
  QSet<qint64> done;

  for (int r = 0; r < index.rowCount(); ++r) {
    const qint64 tid = index.value(r, "TID").toLongLong();
    if (!selected.contains(tid) || done.contains(tid)) continue;
    done.insert(tid);
    const QString title = textOf(index, r, "Title");
    try {
      db::Transaction unit(target);
      QStringList columns = {"NodeType", "Attribute", "Title"};
      QVariantList values = {"trunk", models ? "DepositClass" : "Instance", db::TextValue(title)};
      for (const QString& c : indexColumns) {
        columns << c;
        values << db::TextValue(textOf(index, r, c));
      }
      const qint64 newId = AddObjectFrame(target, indexTable, root, kind, columns, values);
      const QString t = kb::NodeTableName(newId);

      const QString attributes = "TID='" + QString::number(tid) + "'";
      const Rowset nodes = scratch.section(xml, models ? kRowsetModelNodes : kRowsetInstanceNodes, "dataTable",
                                           attributes, "dataRow", true, t);
      if (rowsInSection(xml, "<dataTable " + attributes.toLatin1() + ">", "</dataTable>", "dataRow") !=
          nodes.rowCount())
        throw db::DbError("Rows of its data section are not in the form of the export file.");
      LoadRowset(target, nodes);

      const db::Recordset used = target.query("SELECT DISTINCT Ref FROM [" + t + "] WHERE Ref <> ?",
                                              {kb::kVoidReferenceGUID});
      for (const QVariantList& u : used.rows()) {
        const QString guid = u.value(0).toString();
        if (target.scalar("SELECT RefGUID FROM tbl_References WHERE RefGUID = ?", {guid}).isValid()) continue;
        if (!references)
          references = scratch.section(xml, kRowsetReferences, "refTable", {}, "refRow", false, "tbl_References");
        const Rowset ref = FilterRowsetByRefGUID(*references, {guid});
        if (ref.rowCount() == 0) continue;
        const auto text = [&](const QString& f) { return textOf(ref, 0, f); };
        const auto number = [&](const QString& f) { return static_cast<qint32>(ref.value(0, f).toLongLong()); };
        const ReferenceValues v{text("RefGUID"),   text("Authors"), number("RefYear"),   text("Title"),
                                text("Publication"), text("Notes"), number("Volume"),    number("StartPage"),
                                number("EndPage"),  text("Editor"), text("URL"),         text("Publisher"),
                                text("RefType"),    text("ISBN/ISSN")};
        const BoundStatement insert = BuildReferenceInsert(v);
        target.executeNative(insert.sql, insert.values);
      }
      store::RebuildInheritedNodes(target, t, models ? kb::ObjectKind::Model : kb::ObjectKind::Instance, rules);
      unit.commit();
    } catch (const db::DbError& e) {
      throw ObjectCopyError(title, e.message());
    }
  }
}

}  // namespace tq::interchange

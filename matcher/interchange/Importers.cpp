#include "matcher/interchange/Importers.h"

#include <QFile>
#include <QHash>
#include <QDir>
#include <QRandomGenerator>
#include <QSet>
#include <QVariantMap>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "common/DatabaseRefusal.h"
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
                           const ImportStatus& status, ImportWatcher* watcher) {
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

  QList<qint64> found;  // the objects the source holds, each once
  for (qint64 id : nodeIds)
    if (tree.find(id) >= 0 && !found.contains(id)) found << id;
  QSet<qint64> done;
  QStringList imported;
  int i = 0;
  for (qint64 id : nodeIds) {
    ++i;
    const int trunk = tree.find(id);
    if (trunk < 0 || done.contains(id)) continue;
    done.insert(id);
    if (watcher && !watcher->next(int(done.size()), int(found.size()), tree[trunk].NodeValue)) break;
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
      imported << head.NodeValue;
    } catch (const MissingRootError&) {
      throw;
    } catch (const db::DbError& e) {
      QStringList after;
      for (qsizetype later = done.size(); later < found.size(); ++later) after << tree[tree.find(found[later])].NodeValue;
      throw ObjectCopyError(head.NodeValue, DatabaseRefusalDetail(e), imported, after);
    }
  }
  say(status, "Ready.");
}

void ImportVersion2Objects(int kind, const QList<qint64>& nodeIds, const QString& sourceIndexTable,
                           const QString& sourcePath, const QString& targetIndexTable, db::Connection& target,
                           ImportWatcher* watcher) {
  CopySelectedObjectsMappingTexts(kind, nodeIds, sourceIndexTable, sourcePath, targetIndexTable, target, watcher);
}

namespace {

// The scratch rowset file of one XML import: a new file of its own, gone when the import ends.
// What cannot be read is told of the user's file, never of this copy.
class ScratchRowsetFile {
 public:
  ScratchRowsetFile(const QString& folder, const QString& documentPath) : document_(documentPath) {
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

  // One section of the file (its text from the opening tag to the end of the closing one, empty
  // when the file lacks it) as a rowset, read back whole. what names the section for the user
  // ("the list of its objects", "the rows of this object").
  Rowset section(const QByteArray& text, int kind, const QString& tag, const QString& attributes,
                 const QString& rowTag, bool insertRows, const QString& baseTable, const QString& what) const {
    if (text.isEmpty())
      throw db::DbError(QString("The file %1 ends before %2, or holds none: it may have been cut short.")
                            .arg(document_, what));
    QFile f(path_);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
      throw db::DbError(QString("The scratch file '%1' could not be written.").arg(path_));
    ConvertSectionToRowset(f, text, kind, tag, attributes, rowTag, {}, insertRows, baseTable);
    f.close();
    try {
      return OpenRowsetFile(path_);
    } catch (const RowsetFileError& e) {
      throw db::DbError(QString("The file %1 is damaged where it holds %2.\r\n%3").arg(document_, what, e.detail()));
    }
  }

 private:
  QString path_;
  QString document_;
};

// The sections of an export file, each the one a search from the start of the text finds (the
// first opening tag of its text, then the first closing tag after that), with the text walked
// once per tag for all of them: an object's section costs its own length, not the file's.
class ExportSections {
 public:
  explicit ExportSections(const QByteArray& xml) : xml_(xml) {}

  // The text from the section's opening tag to the end of its closing tag; empty when the file
  // lacks either.
  QByteArray section(const QString& tag, const QString& attributes) {
    const QByteArray open = ("<" + (tag + " " + attributes).trimmed() + ">").toLatin1();
    const QByteArray close = ("</" + tag + ">").toLatin1();
    const Marks& marks = marksOf(tag);
    // Only an opening tag that ends at its first ">" is in the table.
    const qsizetype start =
        open.indexOf('>') == open.size() - 1 ? marks.firstOpen.value(open, -1) : xml_.indexOf(open);
    if (start < 0) return {};
    const auto end = std::lower_bound(marks.closes.begin(), marks.closes.end(), start);
    if (end == marks.closes.end()) return {};
    return xml_.mid(start, *end + close.size() - start);
  }

 private:
  struct Marks {
    QHash<QByteArray, qsizetype> firstOpen;  // opening tag -> where it first stands
    QVector<qsizetype> closes;               // where the closing tags stand, in order
  };

  const Marks& marksOf(const QString& tag) {
    const auto found = marks_.constFind(tag);
    if (found != marks_.constEnd()) return *found;
    Marks m;
    const QByteArray mark = "<" + tag.toLatin1(), close = "</" + tag.toLatin1() + ">";
    qsizetype gt = -1;  // the first ">" after the last opening looked at
    for (qsizetype at = xml_.indexOf(mark); at >= 0; at = xml_.indexOf(mark, at + 1)) {
      const qsizetype after = at + mark.size();
      if (after >= xml_.size() || (xml_.at(after) != '>' && xml_.at(after) != ' ')) continue;
      if (gt < after) gt = xml_.indexOf('>', after);
      if (gt < 0) break;
      const QByteArray open = xml_.mid(at, gt + 1 - at);
      if (!m.firstOpen.contains(open)) m.firstOpen.insert(open, at);
    }
    for (qsizetype at = xml_.indexOf(close); at >= 0; at = xml_.indexOf(close, at + 1)) m.closes.append(at);
    return *marks_.insert(tag, std::move(m));
  }

  const QByteArray& xml_;
  QHash<QString, Marks> marks_;
};

// Rows of the section that start otherwise than the rowset form expects are not rows of the
// rowset; counting them tells a section read whole from one that lost rows.
int rowsInSection(const QByteArray& section, const QByteArray& rowTag) {
  int n = 0;
  const QByteArray mark = "<" + rowTag;
  for (qsizetype at = section.indexOf(mark); at >= 0; at = section.indexOf(mark, at + 1)) {
    const char next = at + mark.size() < section.size() ? section.at(at + mark.size()) : '\0';
    if (next == ' ' || next == '\t' || next == '\r' || next == '\n' || next == '/' || next == '>') ++n;
  }
  return n;
}

QString textOf(const Rowset& rs, int row, const QString& field) { return db::TextOf(rs.value(row, field)); }

QString rowName(const Rowset& rows, int r) {
  return NodeRowName(textOf(rows, r, "NodeID"), textOf(rows, r, "KBElement"), textOf(rows, r, "Attribute"),
                     textOf(rows, r, "NodeValue"));
}

// The rows of one object as the rule of an object's rows reads them.
QVector<ObjectRowCells> rowCells(const Rowset& rows) {
  QVector<ObjectRowCells> cells;
  cells.reserve(rows.rowCount());
  for (int r = 0; r < rows.rowCount(); ++r)
    cells.append({rows.value(r, "NodeID"), rows.value(r, "ParentNodeID"), rows.value(r, "NodeType"),
                  rows.value(r, "Attribute"), rows.value(r, "NodeValue"), rows.value(r, "KBElement")});
  return cells;
}

// The reference section of the file, looked up by RefGUID as the database would find it; of
// rows that carry one RefGUID the first counts.
class FileReferences {
 public:
  explicit FileReferences(Rowset references) : rows(std::move(references)) {
    for (int r = 0; r < rows.rowCount(); ++r) {
      const QString key = kb::NoCaseKey(textOf(rows, r, "RefGUID"));
      if (!rowOf_.contains(key)) rowOf_.insert(key, r);
    }
  }
  // The row of the reference, -1 when the file lacks it.
  int rowOf(const QString& guid) const { return rowOf_.value(kb::NoCaseKey(guid), -1); }

  const Rowset rows;

 private:
  QHash<QString, int> rowOf_;
};

}  // namespace

void ImportXmlObjects(int kind, const QList<qint64>& tids, const QString& xmlPath, db::Connection& target,
                      const kb::InheritanceRules& rules, const QString& scratchFolder, ImportWatcher* watcher) {
  if (tids.isEmpty() || (kind != kb::kUserModels && kind != kb::kUserInstances)) return;
  const bool models = kb::ObjectKindOfDBType(kind) == kb::ObjectKind::Model;
  const QString indexTable = models ? "tbl_UserModels" : "tbl_UserInstances";
  const QStringList indexColumns = kb::IndexTableDescriptiveColumns(kind);

  QByteArray xml;
  {
    QFile f(xmlPath);
    if (!f.open(QIODevice::ReadOnly)) throw db::DbError(QString("The file %1 could not be read.").arg(xmlPath));
    xml = f.readAll();
  }
  const qint64 root = TargetRoot(target, indexTable);
  const ScratchRowsetFile scratch(scratchFolder, xmlPath);
  ExportSections sections(xml);
  const Rowset index = scratch.section(sections.section("indexTable", {}),
                                       models ? kRowsetModelIndex : kRowsetInstanceIndex, "indexTable", {},
                                       "indexRow", false, {}, "the list of its objects");
  const QSet<qint64> selected(tids.begin(), tids.end());
  std::optional<FileReferences> references;  // read once, when a node first needs one
  // The index rows to import, in the file's order, each TID once.
  QList<int> chosen;
  {
    QSet<qint64> seen;
    for (int r = 0; r < index.rowCount(); ++r) {
      const qint64 tid = index.value(r, "TID").toLongLong();
      if (!selected.contains(tid) || seen.contains(tid)) continue;
      seen.insert(tid);
      chosen << r;
    }
  }
  const int count = int(chosen.size());
  QStringList imported;

  for (int i = 0; i < count; ++i) {
    const int r = chosen[i];
    const qint64 tid = index.value(r, "TID").toLongLong();
    const QString title = textOf(index, r, "Title");
    if (watcher && !watcher->next(i + 1, count, title)) break;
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
      const QByteArray section = sections.section("dataTable", attributes);
      const Rowset nodes = scratch.section(section, models ? kRowsetModelNodes : kRowsetInstanceNodes, "dataTable",
                                           attributes, "dataRow", true, t, "the rows of this object");
      if (rowsInSection(section, "dataRow") != nodes.rowCount())
        throw db::DbError("Rows of its data section are not in the form of the export file.");
      const int highest = RequireObjectRows(rowCells(nodes));
      LoadRowset(target, nodes);

      // A blank Ref names no reference (the editors write one blank for none).
      const db::Recordset used = target.query(
          "SELECT DISTINCT Ref FROM [" + t + "] WHERE Ref <> ? AND TRIM(Ref) <> ''", {kb::kVoidReferenceGUID});
      for (const QVariantList& u : used.rows()) {
        const QString guid = u.value(0).toString();
        if (target.scalar("SELECT RefGUID FROM tbl_References WHERE RefGUID = ?", {guid}).isValid()) continue;
        if (!references)
          references.emplace(scratch.section(sections.section("refTable", {}), kRowsetReferences, "refTable", {},
                                             "refRow", false, "tbl_References", "the references"));
        const int ref = references->rowOf(guid);
        // An export writes only the references the file's own knowledge base holds: the rows keep
        // a RefGUID it lacked, as they had it there.
        if (ref < 0) {
          if (watcher) watcher->missingReference(guid, title);
          continue;
        }
        const auto text = [&](const QString& f) { return textOf(references->rows, ref, f); };
        const auto number = [&](const QString& f) {
          return static_cast<qint32>(references->rows.value(ref, f).toLongLong());
        };
        const ReferenceValues v{text("RefGUID"),   text("Authors"), number("RefYear"),   text("Title"),
                                text("Publication"), text("Notes"), number("Volume"),    number("StartPage"),
                                number("EndPage"),  text("Editor"), text("URL"),         text("Publisher"),
                                text("RefType"),    text("ISBN/ISSN")};
        const BoundStatement insert = BuildReferenceInsert(v);
        target.executeNative(insert.sql, insert.values);
      }
      try {
        store::RebuildInheritedNodes(target, t, models ? kb::ObjectKind::Model : kb::ObjectKind::Instance, rules);
      } catch (const kb::RowNumbersExhausted&) {
        // The inherited rows are numbered after the highest of the file's rows.
        if (highest < 0) throw;
        throw db::DbError(QString("The row %1 leaves no NodeID up to %2, the highest a knowledge base numbers a row, "
                                  "for the rows this object inherits.")
                              .arg(rowName(nodes, highest))
                              .arg(kb::kHighestNodeID));
      }
      unit.commit();
      imported << title;
    } catch (const db::DbError& e) {
      QStringList after;
      for (int later = i + 1; later < count; ++later) after << textOf(index, chosen[later], "Title");
      throw ObjectCopyError(title, DatabaseRefusalDetail(e), imported, after);
    }
  }
}

}  // namespace tq::interchange

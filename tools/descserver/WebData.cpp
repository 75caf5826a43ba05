/*
 * Turns the shipped system databases into the folder tree the description server hands out. For
 * each kind, writeDescriptions first exports every trunk entry as a compressed knowledge base and
 * notes the name of its node table; the lists need those names, so they come second. subLists then
 * cuts the entries into groups, and listSections fills scratch tables that are written out as XML,
 * once per group and once for the whole kind. Each finished group also adds a row to the nav
 * table, which only the whole list carries. Failures surface as exceptions, and files written by
 * then stay.
 */
#include "tools/descserver/WebData.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QTemporaryDir>
#include <QVector>
#include <stdexcept>

#include "kb/KnowledgeBase.h"
#include "matcher/interchange/CopyObjects.h"
#include "matcher/interchange/XmlExport.h"
#include "platform/db/Database.h"
#include "platform/net/Zlib.h"

namespace tq::webdata {

namespace {

// Makes missing parent folders, then replaces the file. A short write counts as a failure, so a
// cut-off file does not pass unnoticed.
void writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
    throw std::runtime_error(("cannot write " + path).toStdString());
}

QByteArray readFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error(("cannot read " + path).toStdString());
  return f.readAll();
}

// Everything that differs between the two kinds, so that one code path serves both. The table and
// column names are pasted into SQL text as they stand and must be constants, not input.
struct Kind {
  bool instances;
  QString word;          // Ins, Mdl
  QString folder;        // instances, models
  QString sysFile;       // TQ_sys_instances.zyn
  QString sysIndex;      // tbl_Instances
  QString userIndex;     // tbl_UserInstances
  int userType;          // 3, 2
  // Used both as a select list and, with each ", " replaced, as column definitions, so the names
  // must be parted by exactly a comma and one space.
  QString columns;       // descriptive columns of an index row
  QString groupColumn;   // what the sub-lists are cut by
};

const Kind kKinds[] = {
    {true, "Ins", "instances", "TQ_sys_instances.zyn", "tbl_Instances", "tbl_UserInstances", 3,
     "Title, Source, Commodities, Country_Region, Comment, ZIRI1, ZIRI2, ZIRI3", "ZIRI1"},
    {false, "Mdl", "models", "TQ_sys_models.zyn", "tbl_Models", "tbl_UserModels", 2,
     "Title, SourceNum, Commodities, DiscussionBoard, Comment", "Commodities"},
};

// The filter values of a set of entries: FilterType and value, "<blank>" for an empty one.
void addFilterValues(QSet<QPair<int, QString>>& out, const db::Recordset& rs, bool instances) {
  for (int r = 0; r < rs.rowCount(); ++r) {
    // The set drops duplicates after trimming: "Cu, Au,Cu" gives (2, "Cu") and (2, "Au") once
    // each, however many entries name them.
    const auto add = [&](int type, const QString& v) { out.insert({type, v.trimmed().isEmpty() ? "<blank>" : v.trimmed()}); };
    add(instances ? 0 : 1, rs.text(r, instances ? "Source" : "SourceNum"));
    const QStringList commodities = rs.text(r, "Commodities").split(QLatin1Char(','), Qt::SkipEmptyParts);
    // An entry without commodities still needs a value to be found by, so it adds "<blank>"
    // itself; the loop below would add nothing.
    if (commodities.isEmpty()) add(2, QString());
    for (const QString& c : commodities) add(2, c);
    if (instances) add(3, rs.text(r, "Country_Region"));
  }
}

}  // namespace

QByteArray ListText(const QString& kindWord, const QByteArray& navTable, const QByteArray& indexTable,
                    const QByteArray& filterTable) {
  return "<?xml version='1.0' encoding='iso-8859-1'?>\r\n<!-- Type='" + kindWord.toLatin1() + "' -->\r\n<descriptionList>\r\n" +
         navTable + "\r\n" + indexTable + "\r\n" + filterTable + "\r\n</descriptionList>\r\n";
}

namespace {

// Each object as a compressed user knowledge base of its own; returns the node table of each
// object in its knowledge base.
QMap<qint64, QString> writeDescriptions(const Kind& k, db::Connection& sys, const QString& sysPath,
                                        const QString& outFolder, const QString& cacheFolder,
                                        const QTemporaryDir& scratch, WebDataCounts& counts) {
  const QString listFolder = QDir(outFolder).filePath("tqref/" + k.folder);
  const db::Recordset trunks =
      sys.query("SELECT NodeID, " + k.columns + " FROM [" + k.sysIndex + "] WHERE NodeType = 'trunk' ORDER BY NodeID");
  // Keyed by the NodeID in the system database, which also names the .zkb file; the value is a
  // table name inside that exported file.
  QMap<qint64, QString> nodeTableOf;
  for (int r = 0; r < trunks.rowCount(); ++r) {
    const qint64 id = trunks.value(r, "NodeID").toLongLong();
    const QString relative = "tqref/" + k.folder + "/desc/" + QString::number(id) + ".zkb";
    // The one object of a new knowledge base is its first trunk, NodeID 2.
    if (!cacheFolder.isEmpty() && QFileInfo::exists(QDir(cacheFolder).filePath(relative))) {
      // The cached file is copied still compressed and not opened, so its node table name is taken
      // from the fixed NodeID 2 instead of being looked up.
      writeFile(QDir(outFolder).filePath(relative), readFile(QDir(cacheFolder).filePath(relative)));
      nodeTableOf[id] = kb::NodeTableName(2);
      ++counts.descriptions;
      continue;
    }
    // Named by the NodeID, so the knowledge bases of one kind don't collide in the scratch folder.
    // It must exist with its user index before the object is copied in.
    const QString kbPath = scratch.filePath(QString::number(id) + ".zyn");
    kb::CreateKnowledgeBase(kbPath, k.userIndex, k.userType);
    interchange::CopySelectedObjects(4, k.userType, {id}, k.sysIndex, sysPath, k.userIndex, kbPath);
    {
      // Opened in a block of its own so that the connection is gone before the file is read whole
      // below.
      db::Connection c(kbPath, db::Connection::Mode::ReadOnly);
      // With one object copied in, the highest NodeID of the index is that object's.
      nodeTableOf[id] = kb::NodeTableName(c.scalar("SELECT MAX(NodeID) FROM [" + k.userIndex + "]").toLongLong());
    }
    writeFile(QDir(listFolder).filePath("desc/" + QString::number(id) + ".zkb"), net::Deflate(readFile(kbPath)));
    ++counts.descriptions;
  }
  return nodeTableOf;
}

// The index and filter sections of a list of the entries the condition picks, made through the
// scratch tables idx and filt of c.
QPair<QByteArray, QByteArray> listSections(db::Connection& c, db::Connection& sys, const Kind& k, const QString& listUrl,
                                           const QMap<qint64, QString>& nodeTableOf, const QString& where,
                                           const QVariantList& values) {
  // The condition is appended to an existing WHERE, so it must be empty or start with " AND"; its
  // values are bound to the question marks in order.
  const db::Recordset rs = sys.query("SELECT NodeID, " + k.columns + " FROM [" + k.sysIndex +
                                         "] WHERE NodeType = 'trunk'" + where + " ORDER BY Title",
                                     values);
  // idx is made anew on each call while filt, which the caller created, is only emptied; nothing
  // of the previous list may leak into this one.
  c.execute("DROP TABLE IF EXISTS idx");
  // "Title, Source" becomes "Title VARCHAR(255), Source", and the text after it gives the last
  // column its type. The address and the table name follow as two more columns.
  c.execute("CREATE TABLE idx (" + QString(k.columns).replace(", ", " VARCHAR(255), ") +
            " VARCHAR(255), URL VARCHAR(255), TableName VARCHAR(15))");
  c.execute("DELETE FROM filt");
  QSet<QPair<int, QString>> filters;
  addFilterValues(filters, rs, k.instances);
  for (int r = 0; r < rs.rowCount(); ++r) {
    QVariantList row;
    QStringList marks;
    // Field 0 is the NodeID, which goes into the address and not into a column. Values and marks
    // must keep the order of the columns in idx: a model row has 5 + 2 = 7 of them.
    for (int f = 1; f < rs.fieldCount(); ++f) {
      row << rs.value(r, f);
      marks << "?";
    }
    const qint64 id = rs.value(r, "NodeID").toLongLong();
    row << listUrl + "desc/" + QString::number(id) + ".zkb" << nodeTableOf.value(id);
    marks << "?" << "?";
    c.executeNative("INSERT INTO idx VALUES (" + marks.join(", ") + ")", row);
  }
  // The set has no fixed order; the ORDER BY in the query below is what makes the filter section
  // come out the same each time.
  for (const auto& f : filters) c.executeNative("INSERT INTO filt VALUES (?, ?)", {f.first, f.second});
  return QPair<QByteArray, QByteArray>{
      interchange::WriteXmlSection("indexTable", "", "indexRow", c, "SELECT * FROM idx"),
      interchange::WriteXmlSection("filterTable", "", "filterRow", c,
                                   "SELECT FilterType, FilterValue FROM filt ORDER BY FilterType, FilterValue")};
}

// Sub-lists, each as its group value and its name: instances by their deposit model, models by
// their first commodity.
QVector<QPair<QString, QString>> subLists(db::Connection& sys, const Kind& k, const QString& dbFolder) {
  QStringList groups;
  const db::Recordset g = sys.query("SELECT DISTINCT " + k.groupColumn + " AS G FROM [" + k.sysIndex +
                                    "] WHERE NodeType = 'trunk' ORDER BY " + k.groupColumn);
  // Entries with an empty group get no sub-list, but they still appear in the list of the whole
  // kind.
  for (int r = 0; r < g.rowCount(); ++r)
    if (!g.text(r, "G").isEmpty()) groups << g.text(r, "G");
  // Only instances need the model titles. The connection is a temporary that ends with this
  // statement; the recordset is used on after it.
  const db::Recordset models =
      k.instances ? db::Connection(QDir(dbFolder).filePath("TQ_sys_models.zyn"), db::Connection::Mode::ReadOnly)
                        .query("SELECT SourceNum, Title FROM tbl_Models WHERE NodeType = 'trunk'")
                  : db::Recordset();
  // An instance group takes the title of the model whose SourceNum equals it, or keeps its bare
  // code if none does. A model group "Cu, Au" is named "Cu models", though the whole value remains
  // what its entries are picked by.
  const auto groupName = [&](const QString& group) {
    for (int r = 0; r < models.rowCount(); ++r)
      if (models.text(r, "SourceNum") == group) return models.text(r, "Title") + " deposits";
    return k.instances ? group : group.section(QLatin1Char(','), 0, 0).trimmed() + " models";
  };
  QVector<QPair<QString, QString>> named;
  for (const QString& group : groups) named.append({group, groupName(group)});
  return named;
}

}  // namespace

WebDataCounts WriteWebData(const QString& dbFolder, const QString& outFolder, const QString& baseUrl,
                           const QString& cacheFolder) {
  WebDataCounts counts;
  // Holds the uncompressed knowledge bases and list databases, and is removed on return or when an
  // exception leaves.
  QTemporaryDir scratch;
  if (!scratch.isValid()) throw std::runtime_error("no scratch folder");
  // A trailing slash is cut because the paths added below start with one.
  const QString base = baseUrl.endsWith(QLatin1Char('/')) ? baseUrl.chopped(1) : baseUrl;
  for (const Kind& k : kKinds) {
    const QString sysPath = QDir(dbFolder).filePath(k.sysFile);
    const QString listFolder = QDir(outFolder).filePath("tqref/" + k.folder);
    const QString listUrl = base + "/tqref/" + k.folder + "/";
    db::Connection sys(sysPath, db::Connection::Mode::ReadOnly);
    // Has to run before any list is made: each index row names the node table found here.
    const QMap<qint64, QString> nodeTableOf = writeDescriptions(k, sys, sysPath, outFolder, cacheFolder, scratch, counts);

    // The entries and filter values of a list, from a scratch table of its rows.
    const QString listDb = scratch.filePath(k.folder + "-list.db");
    db::createDatabaseFile(listDb);
    db::Connection c(listDb);
    // A scratch file: no need to wait for the disk after every row.
    c.executeNative("PRAGMA synchronous = OFF");
    c.executeNative("PRAGMA journal_mode = MEMORY");
    c.execute("CREATE TABLE nav (DisplayName VARCHAR(255), URL VARCHAR(255), Comment VARCHAR(255))");
    c.execute("CREATE TABLE filt (FilterType INTEGER, FilterValue VARCHAR(50))");
    // Numbers start at 1 for each kind, giving 1_Ins.zmx, 2_Ins.zmx and so on. They follow the
    // sorted groups, so a new group can shift the numbers after it.
    int n = 0;
    for (const auto& [group, name] : subLists(sys, k, dbFolder)) {
      ++n;
      const QString file = QString::number(n) + "_" + k.word + ".zmx";
      c.executeNative("INSERT INTO nav VALUES (?, ?, ?)", {name, listUrl + file, "The shipped " + k.folder + " of " + name + "."});
      // The group is bound as a value, so quotes in it cannot break the query.
      const auto s = listSections(c, sys, k, listUrl, nodeTableOf, " AND " + k.groupColumn + " = ?", {group});
      // A sub-list has no lists below it, so its nav section is written empty.
      writeFile(QDir(listFolder).filePath(file),
                net::Deflate(ListText(k.word, "\t\t<navTable>\n\t\t</navTable>", s.first, s.second)));
      ++counts.lists;
    }
    // Read only after the loop, when nav has a row for each sub-list.
    const QByteArray nav = interchange::WriteXmlSection("navTable", "", "navRow", c, "SELECT * FROM nav");
    const auto all = listSections(c, sys, k, listUrl, nodeTableOf, QString(), {});
    writeFile(QDir(listFolder).filePath(k.folder + "_" + k.word + ".zmx"), net::Deflate(ListText(k.word, nav, all.first, all.second)));
    ++counts.lists;
  }
  return counts;
}

}  // namespace tq::webdata

// Copying and exporting 1,000 synthetic instances of 12 node rows each: the copy into another
// knowledge base, the export to a new knowledge-base file and the XML export. Prints objects per
// second for each; not a test.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "kb/ConnectionString.h"
#include "kb/KnowledgeBase.h"
#include "matcher/interchange/CopyObjects.h"
#include "matcher/interchange/InterchangeCommands.h"
#include "matcher/interchange/XmlExport.h"
#include "platform/db/Database.h"

namespace {

// Builds one source knowledge base, then sends the same list of ids through three routes in turn:
// a copy into an existing empty base, an export to a knowledge-base file and an export to XML.
// Each route only reads the source, and one timer is restarted before each, so the setup stays out
// of the figures.
constexpr int kObjects = 1000;
constexpr int kRowsPerObject = 12;

QList<qint64> makeSource(const QString& path) {
  tq::kb::CreateKnowledgeBase(path, "tbl_UserInstances", tq::kb::kUserInstances);
  tq::db::Connection c(tq::kb::GetConnectionString(path));
  QList<qint64> ids;
  tq::db::Transaction t(c);
  // The node rows of every object cite this one reference, so the GUID here and in the row INSERT
  // must stay the same.
  c.execute("INSERT INTO tbl_References (RefGUID, Authors, StartPage) VALUES ('{00000000-0000-0000-0000-000000000001}', "
            "'Bench', 40000)");
  for (int o = 0; o < kObjects; ++o) {
    const qint64 id = c.insert("tbl_UserInstances", {"ParentNodeID", "NodeType", "Attribute", "Title", "Source"},
                               {1, "trunk", "Instance", QString("Mine %1").arg(o, 4, 10, QChar('0')), "bench"});
    // The table name comes from the id the index row was given, so that row has to be inserted
    // first.
    const QString table = tq::kb::NodeTableName(id);
    c.execute(tq::kb::GetNodeTableDDL(table));
    c.execute(tq::kb::GetInheritedCountTableDDLForType(table + "_In", tq::kb::kUserInstances));
    // Row 1 is the trunk and the parent of the rest. Rows 4, 8 and 12 are inherited (r % 4 is 0),
    // and the other eight are attributes.
    for (int r = 1; r <= kRowsPerObject; ++r)
      c.execute("INSERT INTO " + table + " (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Ref, DateAdded) "
                "VALUES (?, ?, ?, 'Rock', ?, '{00000000-0000-0000-0000-000000000001}', '2004-05-06 07:08:09')",
                {r, r == 1 ? 0 : 1, r == 1 ? "trunk" : (r % 4 ? "attribute" : "inherited"), QString("value %1").arg(r)});
    // Node 4 is the first inherited row, so kRowsPerObject must be at least 4 for this count to
    // have its node.
    c.execute("INSERT INTO " + table + "_In (InheritedNodeID, PresentCount) VALUES (4, 1)");
    ids << id;
  }
  // Committed before returning, because main reads the file through other connections.
  t.commit();
  return ids;
}

// 250 ms gives 1000 * 1000 / 250 = 4000 objects/s; a time that rounds down to 0 ms prints 0
// instead of dividing by zero.
void report(const char* what, qint64 ms) {
  std::printf("%-40s %6lld ms  %8.0f objects/s\n", what, static_cast<long long>(ms),
              ms > 0 ? kObjects * 1000.0 / static_cast<double>(ms) : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const QString source = dir.filePath("source.zyn");
  const QList<qint64> ids = makeSource(source);

  const QString target = dir.filePath("target.zyn");
  tq::kb::CreateKnowledgeBase(target, "tbl_UserInstances", tq::kb::kUserInstances);
  QElapsedTimer timer;
  timer.start();
  tq::interchange::CopySelectedObjects(4, tq::kb::kUserInstances, ids, "tbl_UserInstances", source, "tbl_UserInstances",
                                       target);
  report("copy into a knowledge base", timer.elapsed());

  timer.restart();
  tq::interchange::ExportObjectsToKBFile(tq::kb::kUserInstances, source, "tbl_UserInstances", ids,
                                         dir.filePath("export.zyn"));
  report("export to a new knowledge base", timer.elapsed());

  timer.restart();
  {
    // This export takes an open connection instead of a path, so opening and closing it count in
    // the time.
    tq::db::Connection c(tq::kb::GetConnectionString(source));
    tq::interchange::ExportObjectsToXml(c, "tbl_UserInstances", tq::kb::kUserInstances, ids, dir.filePath("export.xml"));
  }
  report("export to an XML file", timer.elapsed());
  return 0;
}

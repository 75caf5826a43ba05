// Importing 1,000 synthetic instances of 12 node rows each into a user knowledge base: from an
// XML export file (rows loaded from the file, inherited rows rebuilt with the shipped ontology's
// rules) and from a knowledge base of the current layout. Prints objects per second; not a test.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "kb/ConnectionString.h"
#include "kb/Inheritance.h"
#include "kb/KnowledgeBase.h"
#include "kb/Ontology.h"
#include "matcher/interchange/CopyObjects.h"
#include "matcher/interchange/Importers.h"
#include "matcher/interchange/XmlExport.h"
#include "platform/db/Database.h"

namespace {

constexpr int kObjects = 1000;
constexpr int kRowsPerObject = 12;
const QString kRef = QStringLiteral("{00000000-0000-0000-0000-000000000001}");

QList<qint64> makeSource(const QString& path) {
  tq::kb::CreateKnowledgeBase(path, "tbl_UserInstances", tq::kb::kUserInstances);
  tq::db::Connection c(tq::kb::GetConnectionString(path));
  QList<qint64> ids;
  tq::db::Transaction t(c);
  c.execute("INSERT INTO tbl_References (RefGUID, Authors, StartPage) VALUES (?, 'Bench', 40000)", {kRef});
  for (int o = 0; o < kObjects; ++o) {
    const qint64 id = c.insert("tbl_UserInstances", {"ParentNodeID", "NodeType", "Attribute", "Title", "Source"},
                               {1, "trunk", "Instance", QString("Mine %1").arg(o, 4, 10, QChar('0')), "bench"});
    const QString table = tq::kb::NodeTableName(id);
    c.execute(tq::kb::GetNodeTableDDL(table));
    c.execute(tq::kb::GetInheritedCountTableDDLForType(table + "_In", tq::kb::kUserInstances));
    for (int r = 1; r <= kRowsPerObject; ++r)
      c.execute("INSERT INTO " + table + " (NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency, Ref, "
                "DateAdded) VALUES (?, ?, ?, 'Rock', ?, 'present', ?, '2004-05-06 07:08:09')",
                {r, r == 1 ? 0 : 1, r == 1 ? "trunk" : "single", QString("value %1").arg(r), kRef});
    ids << id;
  }
  t.commit();
  return ids;
}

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
  {
    tq::db::Connection c(tq::kb::GetConnectionString(source));
    tq::interchange::ExportObjectsToXml(c, "tbl_UserInstances", tq::kb::kUserInstances, ids, dir.filePath("in.xml"));
  }
  tq::db::Connection ontology(QString(TQ_APP_DIR) + "/DB/TQ_ont.zyn", tq::db::Connection::Mode::ReadOnly);
  const tq::kb::InheritanceRules rules = tq::kb::InheritanceRules::Load(tq::kb::Ontology(ontology));

  const QString xmlTarget = dir.filePath("xml target.zyn");
  tq::kb::CreateKnowledgeBase(xmlTarget, "tbl_UserInstances", tq::kb::kUserInstances);
  QDir().mkpath(dir.filePath("BU"));
  QElapsedTimer timer;
  timer.start();
  {
    tq::db::Connection target(tq::kb::GetConnectionString(xmlTarget));
    tq::interchange::ImportXmlObjects(tq::kb::kUserInstances, ids, dir.filePath("in.xml"), target, rules,
                                      dir.filePath("BU"));
  }
  report("import from an XML file", timer.elapsed());

  const QString kbTarget = dir.filePath("kb target.zyn");
  tq::kb::CreateKnowledgeBase(kbTarget, "tbl_UserInstances", tq::kb::kUserInstances);
  timer.restart();
  {
    tq::db::Connection target(tq::kb::GetConnectionString(kbTarget));
    tq::interchange::CopySelectedObjects(4, tq::kb::kUserInstances, ids, "tbl_UserInstances", source,
                                         "tbl_UserInstances", target);
  }
  report("import from a version-4 knowledge base", timer.elapsed());
  return 0;
}

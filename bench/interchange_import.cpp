// Importing synthetic instances (the shipped system instances' structures with values drawn anew)
// into an empty user knowledge base, for each size N: from an XML export file (rows loaded from the
// file, inherited rows rebuilt with the shipped ontology's rules) and from a knowledge base of the
// current layout; the cost per object of each, and the ratio of the cost per object at each larger
// size to that at the smallest, which stays near 1 while nothing grows with the file. Then the
// import dialog's listing of an XML file of 80,000 index entries whose TIDs come in pairs.
// Not a test.
//
//   bench_interchange_import [N ...]   (default: 400 2000)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "bench/Measures.h"
#include "bench/SyntheticKnowledgeBase.h"
#include "kb/ConnectionString.h"
#include "kb/Inheritance.h"
#include "kb/KnowledgeBase.h"
#include "kb/Ontology.h"
#include "matcher/interchange/CopyObjects.h"
#include "matcher/interchange/ImportDialog.h"
#include "matcher/interchange/Importers.h"
#include "matcher/interchange/XmlExport.h"
#include "platform/db/Database.h"

using namespace tq;
using bench::cpuMs;
using bench::loadAverage;

namespace {

// Time on the clock and processor time of one step.
class Step {
 public:
  Step() : cpu_(cpuMs()) { clock_.start(); }
  double ms() const { return clock_.nsecsElapsed() / 1e6; }
  double cpu() const { return cpuMs() - cpu_; }

 private:
  QElapsedTimer clock_;
  double cpu_;
};

// An XML file whose index section holds the entries in pairs of one TID, as a file put together
// by hand from two exports may.
void writePairedIndex(const QString& path, int entries) {
  QByteArray text = "<?xml version='1.0' encoding='iso-8859-1' standalone='yes'?>\r\n<root>\r\n\t\t<indexTable>\n";
  for (int i = 0; i < entries; ++i)
    text += "\t\t\t<indexRow TID='" + QByteArray::number(i / 2 + 1) + "' Title='Paired mine " + QByteArray::number(i) +
            "' Source='bench'/>\n";
  text += "\t\t</indexTable>\r\n</root>\r\n";
  QFile f(path);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(text);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QList<int> sizes;
  for (int i = 1; i < argc; ++i) sizes << std::max(1, std::atoi(argv[i]));
  if (sizes.isEmpty()) sizes = {400, 2000};
  std::sort(sizes.begin(), sizes.end());

  const QString appDir = QStringLiteral(TQ_APP_DIR);
  QTemporaryDir dir;
  QDir().mkpath(dir.filePath("BU"));
  db::Connection ontology(appDir + "/DB/TQ_ont.zyn", db::Connection::Mode::ReadOnly);
  const kb::InheritanceRules rules = kb::InheritanceRules::Load(kb::Ontology(ontology));

  bench::PerObject perObject, cpuPerObject;  // step -> N -> ms per object
  const auto report = [&](const QString& what, int n, const Step& step) {
    perObject[what][n] = step.ms() / n;
    cpuPerObject[what][n] = step.cpu() / n;
    std::printf("N = %5d  %-12s %9.1f ms  %7.3f ms per object (processor %7.3f ms)  (load average %s)\n", n,
                qPrintable(what), step.ms(), step.ms() / n, step.cpu() / n, qPrintable(loadAverage()));
    std::fflush(stdout);
  };

  for (int n : sizes) {
    const QString source = dir.filePath("source.zyn");
    bench::MakeSyntheticKnowledgeBase(source, appDir + "/DB/TQ_sys_instances.zyn", appDir + "/DB/TQ_ont.zyn", n);
    const QList<qint64> ids = bench::ObjectIds(source);
    const QString xml = dir.filePath("in.xml");
    {
      db::Connection c(kb::GetConnectionString(source));
      interchange::ExportObjectsToXml(c, "tbl_UserInstances", kb::kUserInstances, ids, xml);
    }

    const QString xmlTarget = dir.filePath("xml target.zyn");
    kb::CreateKnowledgeBase(xmlTarget, "tbl_UserInstances", kb::kUserInstances);
    {
      db::Connection target(kb::GetConnectionString(xmlTarget));
      const Step step;
      interchange::ImportXmlObjects(kb::kUserInstances, ids, xml, target, rules, dir.filePath("BU"));
      report("XML file", n, step);
    }

    const QString kbTarget = dir.filePath("kb target.zyn");
    kb::CreateKnowledgeBase(kbTarget, "tbl_UserInstances", kb::kUserInstances);
    {
      db::Connection target(kb::GetConnectionString(kbTarget));
      const Step step;
      interchange::CopySelectedObjects(kb::kCurrentVersionID, kb::kUserInstances, ids, "tbl_UserInstances", source,
                                       "tbl_UserInstances", target);
      report("knowledge base", n, step);
    }
    for (const QString& f : {source, xml, xmlTarget, kbTarget}) QFile::remove(f);
  }
  bench::PrintRatios(perObject, cpuPerObject, sizes);

  constexpr int kPairedEntries = 80000;
  const QString paired = dir.filePath("paired.xml");
  writePairedIndex(paired, kPairedEntries);
  QList<interchange::SourceObject> objects;
  QStringList leftOut;
  const Step step;
  interchange::ListXmlIndexRows(paired, objects, &leftOut);
  std::printf("listing %d index entries in pairs of one TID: %.1f ms (processor %.1f ms), %lld listed, %lld told\n",
              kPairedEntries, step.ms(), step.cpu(), static_cast<long long>(objects.size()),
              static_cast<long long>(leftOut.size()));
  return 0;
}

// Reading a rowset whose rows each carry an attribute of a name of their own that the schema
// does not declare (X1='1', X2='1', ...), as a hostile document can make one: the section written
// as a rowset file and read back whole, for 1,000 and for 10,000 rows. Each size runs in a child
// process of its own so that its peak memory is its own. Prints time and peak memory per row
// and the ratio of the larger size's per-row cost to the smaller's (1 when the cost is linear).
//
//   bench_rowset_read            both sizes and the ratios
//   bench_rowset_read <rows>     one size, one line: rows, ms, peak KiB above the start
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include "matcher/interchange/RowsetFile.h"
#include "matcher/interchange/RowsetSchema.h"

namespace {

// A line of /proc/self/status, in KiB.
qint64 statusKiB(const char* key) {
  QFile f("/proc/self/status");
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(key)) return line.mid(qsizetype(qstrlen(key))).trimmed().split(' ').value(0).toLongLong();
  return 0;
}

QByteArray hostileSection(int rows) {
  QByteArray text = "\t\t<dataTable TID='2'>\n";
  for (int i = 1; i <= rows; ++i)
    text += "\t\t\t<dataRow NodeID='" + QByteArray::number(i) + "' ParentNodeID='0' NodeType='single' Attribute='A' X" +
            QByteArray::number(i) + "='1'/>\n";
  return text + "\t\t</dataTable>\n";
}

int runOne(int rows) {
  QTemporaryDir dir;
  const QByteArray section = hostileSection(rows);
  const qint64 startKiB = statusKiB("VmRSS:");
  QElapsedTimer t;
  t.start();
  const QString path = dir.filePath("data 1.xob");
  {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return 1;
    tq::interchange::ConvertSectionToRowset(f, section, tq::interchange::kRowsetInstanceNodes, "dataTable", "TID='2'",
                                            "dataRow", {}, true, "tbl_0000000002");
  }
  const tq::interchange::Rowset rowset = tq::interchange::OpenRowsetFile(path);
  const qint64 ms = t.elapsed();
  if (rowset.rowCount() != rows) return 1;
  std::printf("%d %lld %lld\n", rows, static_cast<long long>(ms),
              static_cast<long long>(statusKiB("VmHWM:") - startKiB));
  return 0;
}

struct Figures {
  int rows = 0;
  double ms = 0, kib = 0;
};

bool measure(const QString& self, int rows, Figures& out) {
  QProcess child;
  child.start(self, {QString::number(rows)});
  if (!child.waitForFinished(-1) || child.exitCode() != 0) return false;
  const QList<QByteArray> f = child.readAllStandardOutput().trimmed().split(' ');
  if (f.size() != 3) return false;
  out = {rows, f[1].toDouble(), f[2].toDouble()};
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc > 1) return runOne(std::max(1, atoi(argv[1])));
  Figures small, large;
  if (!measure(app.applicationFilePath(), 1000, small) || !measure(app.applicationFilePath(), 10000, large)) {
    std::fprintf(stderr, "a run failed\n");
    return 1;
  }
  std::printf("%-8s %10s %14s %12s %16s\n", "rows", "ms", "us per row", "peak KiB", "peak B per row");
  for (const Figures& f : {small, large})
    std::printf("%-8d %10.0f %14.2f %12.0f %16.1f\n", f.rows, f.ms, f.ms * 1000 / f.rows, f.kib, f.kib * 1024 / f.rows);
  const auto perRow = [](double a, int n) { return a / n; };
  std::printf("per-row ratio 10,000 : 1,000   time %.2f   memory %.2f\n",
              small.ms > 0 ? perRow(large.ms, large.rows) / perRow(small.ms, small.rows) : 0.0,
              small.kib > 0 ? perRow(large.kib, large.rows) / perRow(small.kib, small.rows) : 0.0);
  return 0;
}

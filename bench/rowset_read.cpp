// Reading rowsets that a hostile document can make, each written as a rowset file and read back
// whole, each size in a child process of its own so that its peak memory is its own:
//   rows      rows that each carry an attribute of a name of their own that the schema does not
//             declare (X1='1', X2='1', ...), 1,000 and 10,000 rows;
//   comment   one row of 16,000 and of 64,000 attributes after a comment that holds an apostrophe;
//   ceiling   rows as wide as the reader allows, 16,000 and 64,000 attributes in all.
// Prints time (the best of three runs) and peak memory per unit (row or attribute) and the ratio
// of the larger size's per-unit cost to the smaller's (1 when the cost is linear). A refused file
// says so.
//
//   bench_rowset_read                  every case and the ratios
//   bench_rowset_read <case> <size>    one run, one line: size, ms, peak KiB above the start, outcome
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

const QByteArray kRowHead = "\t\t\t<dataRow NodeID='1' ParentNodeID='0' NodeType='single' Attribute='A'";
constexpr int kRowHeadAttributes = 4;

QByteArray undeclaredRows(int rows) {
  QByteArray text = "\t\t<dataTable TID='2'>\n";
  for (int i = 1; i <= rows; ++i)
    text += "\t\t\t<dataRow NodeID='" + QByteArray::number(i) + "' ParentNodeID='0' NodeType='single' Attribute='A' X" +
            QByteArray::number(i) + "='1'/>\n";
  return text + "\t\t</dataTable>\n";
}

// Rows of width attributes each, attributes in all.
QByteArray wideRows(int attributes, int width, const QByteArray& before) {
  QByteArray text = "\t\t<dataTable TID='2'>\n" + before;
  for (int done = 0; done < attributes;) {
    const int n = std::min(width, attributes - done);
    QByteArray row = kRowHead;
    for (int k = kRowHeadAttributes + 1; k <= n; ++k) row += " X" + QByteArray::number(k) + "='1'";
    text += row + "/>\n";
    done += std::max(n, kRowHeadAttributes);
  }
  return text + "\t\t</dataTable>\n";
}

// The widest row the reader takes in a file of node rows.
int ceilingWidth() {
  const QString schema = tq::interchange::GetRowsetSchema(tq::interchange::kRowsetInstanceNodes, "tbl_0000000002");
  return tq::interchange::MostRowAttributes(int(schema.count(QStringLiteral("<s:AttributeType"))));
}

int runOne(const QString& which, int size) {
  QTemporaryDir dir;
  QByteArray section;
  int rows = size;
  if (which == "rows") {
    section = undeclaredRows(size);
  } else if (which == "comment") {
    section = wideRows(size, size, "\t\t\t<!-- the mine's rows -->\n");
    rows = 1;
  } else {
    section = wideRows(size, ceilingWidth(), {});
    rows = (size + ceilingWidth() - 1) / ceilingWidth();
  }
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
  QByteArray outcome = "read";
  try {
    const tq::interchange::Rowset rowset = tq::interchange::OpenRowsetFile(path);
    if (rowset.rowCount() != rows) return 1;
  } catch (const tq::interchange::RowsetFileError& e) {
    outcome = "refused: " + e.detail().toUtf8();
  }
  const qint64 ms = t.elapsed();
  std::printf("%d %lld %lld %s\n", size, static_cast<long long>(ms), static_cast<long long>(statusKiB("VmHWM:") - startKiB),
              outcome.constData());
  return 0;
}

struct Figures {
  int size = 0;
  double ms = 0, kib = 0;
  QByteArray outcome;
};

// The best of three runs, so that a busy machine's pauses count as little as they can.
bool measure(const QString& self, const QString& which, int size, Figures& out) {
  for (int run = 0; run < 3; ++run) {
    QProcess child;
    child.start(self, {which, QString::number(size)});
    if (!child.waitForFinished(-1) || child.exitCode() != 0) return false;
    const QList<QByteArray> f = child.readAllStandardOutput().trimmed().split(' ');
    if (f.size() < 4) return false;
    const Figures one{size, f[1].toDouble(), f[2].toDouble(), f.mid(3).join(' ')};
    if (run == 0 || one.ms < out.ms) out = one;
  }
  return true;
}

bool report(const QString& self, const QString& which, const char* unit, int small, int large) {
  Figures a, b;
  if (!measure(self, which, small, a) || !measure(self, which, large, b)) {
    std::fprintf(stderr, "a run of %s failed\n", qPrintable(which));
    return false;
  }
  std::printf("%s\n%-10s %10s %14s %12s %16s  %s\n", qPrintable(which), unit, "ms", "us per unit", "peak KiB",
              "peak B per unit", "outcome");
  for (const Figures& f : {a, b})
    std::printf("%-10d %10.0f %14.3f %12.0f %16.1f  %s\n", f.size, f.ms, f.ms * 1000 / f.size, f.kib,
                f.kib * 1024 / f.size, f.outcome.constData());
  const auto per = [](double v, int n) { return v / n; };
  std::printf("per-unit ratio %d : %d   time %.2f   memory %.2f\n\n", large, small,
              a.ms > 0 ? per(b.ms, b.size) / per(a.ms, a.size) : 0.0,
              a.kib > 0 ? per(b.kib, b.size) / per(a.kib, a.size) : 0.0);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc > 2) return runOne(QString::fromLatin1(argv[1]), std::max(1, atoi(argv[2])));
  const QString self = app.applicationFilePath();
  std::printf("rows at the ceiling are %d attributes wide\n\n", ceilingWidth());
  const bool ok = report(self, "rows", "rows", 1000, 10000) && report(self, "comment", "attributes", 16000, 64000) &&
                  report(self, "ceiling", "attributes", 16000, 64000);
  return ok ? 0 : 1;
}

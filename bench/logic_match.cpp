// Throughput of the matching engine through the logic-server binding: a 300-node query is
// asserted once, then 1,000 synthetic 300-node descriptions are each asserted, matched (the
// match goal with its comment file) and abolished. Prints descriptions per second.
//
//   bench_logic_match [descriptions] [nodes]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <random>

#include "matcher/matching/DescriptionFacts.h"
#include "matcher/matching/LogicServerBinding.h"
#include "matcher/matching/MatchGoals.h"
#include "matcher/matching/MatchObjectList.h"
#include "matcher/store/InstallPaths.h"

using namespace tq;
using namespace tq::matching;

namespace {

constexpr int kAttributes = 40;
constexpr int kRoots = 4, kChildren = 5, kGrandChildren = 3;  // 4 + 20 + 60 values per domain

QString attributeName(int a) { return QString("Attribute %1").arg(a); }
QString valueName(int a, int v) { return QString("value %1-%2").arg(a).arg(v); }
int valuesPerDomain() { return kRoots * (1 + kChildren * (1 + kGrandChildren)); }

// An ontology of kAttributes attributes, each with a value hierarchy of three levels.
void teachOntology() {
  QVector<OntologyAttribute> atts;
  QVector<OntologyValue> values;
  for (int a = 0; a < kAttributes; ++a) {
    const QString domain = QString("Domain%1").arg(a);
    atts.append({attributeName(a), domain, "O"});
    int v = 0;
    for (int r = 0; r < kRoots; ++r) {
      const int root = v++;
      values.append({domain, valueName(a, root), ""});
      for (int c = 0; c < kChildren; ++c) {
        const int child = v++;
        values.append({domain, valueName(a, child), valueName(a, root)});
        for (int g = 0; g < kGrandChildren; ++g) values.append({domain, valueName(a, v++), valueName(a, child)});
      }
    }
  }
  TeachOntology(atts, values);
}

QVector<kb::NodeRow> description(std::mt19937& rng, int nodes, const QVector<kb::NodeRow>* like, double keep) {
  static const char* freqs[] = {"present", "absent", "always", "usually", "sometimes", "rarely", "never"};
  std::uniform_int_distribution<int> att(0, kAttributes - 1), val(0, valuesPerDomain() - 1), fr(0, 6);
  std::uniform_real_distribution<double> u(0, 1);
  QVector<kb::NodeRow> rows = {{1, 0, "trunk", "Instance", "Synthetic", "instance"}};
  for (int i = 2; i <= nodes + 1; ++i) {
    kb::NodeRow r;
    r.NodeID = i;
    r.NodeType = "single";
    if (like && i - 1 < like->size() && u(rng) < keep) {
      r = (*like)[i - 1];
      r.Frequency = u(rng) < 0.8 ? "present" : "absent";
      rows.append(r);
      continue;
    }
    // Two nodes in three hang at the top, the others below an earlier node.
    r.ParentNodeID = (i < 40 || u(rng) < 0.66) ? 1 : std::uniform_int_distribution<int>(2, i - 1)(rng);
    const int a = att(rng);
    r.Attribute = attributeName(a);
    r.NodeValue = valueName(a, val(rng));
    r.Frequency = freqs[fr(rng)];
    rows.append(r);
  }
  std::sort(rows.begin(), rows.end(), [](const kb::NodeRow& x, const kb::NodeRow& y) {
    if (x.ParentNodeID != y.ParentNodeID) return x.ParentNodeID < y.ParentNodeID;
    const int c = QString::compare(x.Attribute, y.Attribute, Qt::CaseInsensitive);
    if (c != 0) return c < 0;
    const int d = QString::compare(x.NodeValue, y.NodeValue, Qt::CaseInsensitive);
    if (d != 0) return d < 0;
    return QString::compare(x.Frequency, y.Frequency, Qt::CaseInsensitive) < 0;
  });
  return rows;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
  const int nodes = argc > 2 ? std::atoi(argv[2]) : 300;

  QTemporaryDir scratch;
  store::SetInstallPaths(scratch.path());
  QDir().mkpath(scratch.path() + "/PrologFiles/Temp");
  SetPrologFilePaths(QStringLiteral(TQ_APP_DIR));
  PrepareLogicServer();
  if (!LogicState().LogicServerRunning) {
    std::fprintf(stderr, "The logic engine did not start.\n");
    return 1;
  }
  teachOntology();

  std::mt19937 rng(20240611);
  const QVector<kb::NodeRow> query = description(rng, nodes, nullptr, 0);
  std::vector<QVector<kb::NodeRow>> objects;
  objects.reserve(count);
  for (int i = 0; i < count; ++i) objects.push_back(description(rng, nodes, &query, (i % 10) / 10.0));

  QElapsedTimer timer;
  timer.start();
  AbolishMinesnipFacts();
  AbolishSnippetFacts();
  AssertRowFacts(query, false);
  const qint64 queryMs = timer.elapsed();

  timer.restart();
  qint64 assertNs = 0, matchNs = 0;
  double best = 1e300;
  int failed = 0;
  for (int i = 0; i < count; ++i) {
    QElapsedTimer step;
    step.start();
    AssertRowFacts(objects[i], true);
    assertNs += step.nsecsElapsed();
    step.restart();
    MatchObjectEntry e{1, i + 1, QString("object %1").arg(i)};
    RunMatchGoal(e);
    matchNs += step.nsecsElapsed();
    AbolishMinesnipFacts();
    if (e.NodeID == -1) ++failed;
    else best = std::min(best, e.RawScore);
  }
  const double seconds = timer.nsecsElapsed() / 1e9;
  std::printf("query: %d nodes asserted in %lld ms\n", nodes, static_cast<long long>(queryMs));
  std::printf("matched %d descriptions of %d nodes in %.3f s (%d failed, best raw score %.1f)\n", count, nodes, seconds,
              failed, best);
  std::printf("  asserting facts %.3f s, match goal and comment file %.3f s\n", assertNs / 1e9, matchNs / 1e9);
  std::printf("descriptions per second: %.0f\n", count / seconds);
  CloseLogicServer();
  return failed == 0 ? 0 : 1;
}

// Throughput of the matching engine through the logic-server binding: a 300-node query is
// asserted once, then 1,000 synthetic 300-node descriptions are matched (the match goal with its
// comment file) on the binding's match pool, as a run does. Prints descriptions per second, the
// median of the passes (three unless --repeat says), with the load average.
//
//   bench_logic_match [descriptions] [nodes] [--threads N] [--repeat N] [--dump DIR] [--asserted]
//
// --threads N: the pool's size (default: the binding's own); 0 matches on this thread, each
// description's facts given as one list to match_facts/6, as one-thread runs do, and prints the
// engine's inferences per description. --asserted (with --threads 0): each description's facts
// asserted, matched with match/6 and abolished instead, as a run does with a rule program
// without match_facts/6.
// Without --dump the rule program makes no progress line for each node (match_node_lines/1).
// --dump DIR writes, for description N, DIR/N.score (raw score, penalties, rewards), DIR/N.res (the
// comment file) and DIR/N.lines (the progress lines of the match), so that two builds or the two
// ways of sending facts are compared with diff -r.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <deque>
#include <cstdio>
#include <cstring>
#include <random>

#include "matcher/matching/DescriptionFacts.h"
#include "matcher/matching/LogicServerBinding.h"
#include "matcher/matching/MatchGoals.h"
#include "matcher/matching/MatchObjectList.h"
#include "matcher/store/InstallPaths.h"
#include "matcher/results/ProgressLines.h"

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

// The first three fields of /proc/loadavg.
QString loadAverage() {
  QFile f("/proc/loadavg");
  if (!f.open(QIODevice::ReadOnly)) return "unknown";
  return QString::fromLatin1(f.readAll()).section(' ', 0, 2);
}

bool copyFile(const QString& from, const QString& to) {
  QFile::remove(to);
  return QFile::copy(from, to);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  int count = 1000, nodes = 300, positional = 0, threads = -1, repeats = 3;
  QString dumpDir;
  bool asserted = false;
  for (int a = 1; a < argc; ++a) {
    if (std::strcmp(argv[a], "--threads") == 0 && a + 1 < argc) threads = std::atoi(argv[++a]);
    else if (std::strcmp(argv[a], "--asserted") == 0) asserted = true;
    else if (std::strcmp(argv[a], "--repeat") == 0 && a + 1 < argc) repeats = std::atoi(argv[++a]);
    else if (std::strcmp(argv[a], "--dump") == 0 && a + 1 < argc) dumpDir = QString::fromLocal8Bit(argv[++a]);
    else if (positional == 0 && ++positional) count = std::atoi(argv[a]);
    else if (positional == 1 && ++positional) nodes = std::atoi(argv[a]);
    else {
      std::fprintf(stderr,
                   "usage: bench_logic_match [descriptions] [nodes] [--threads N] [--repeat N] [--dump DIR] "
                   "[--asserted]\n");
      return 2;
    }
  }
  if (!dumpDir.isEmpty() && !QDir().mkpath(dumpDir)) {
    std::fprintf(stderr, "Cannot make %s.\n", qPrintable(dumpDir));
    return 1;
  }
  // The progress lines of each match are kept for the dump.
  QListWidget progressLines;
  if (!dumpDir.isEmpty()) ProgressTargets().MatchInfo = results::LinesOf(&progressLines);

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
  // Without a dump no list shows the lines of the nodes: the rule program is told so, as the
  // run tells it when its progress list is not there.
  if (dumpDir.isEmpty()) {
    TermRef t = 0;
    ExecLogicGoal(t, "match_node_lines(false)");
  }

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
  bool pooled = threads != 0;
  if (pooled) {
    LogicState().MatchThreads = threads;
    TermRef t = 0;
    pooled = StartMatchPool() && ExecLogicGoal(t, "prepare_matching");
    if (!pooled) {
      std::fprintf(stderr, "The match pool did not start.\n");
      return 1;
    }
  }

  auto dump = [&](const MatchObjectEntry& e, int i) {
    const QString base = dumpDir + "/" + QString::number(i + 1);
    QFile score(base + ".score");
    if (score.open(QIODevice::WriteOnly | QIODevice::Truncate))
      score.write(QString("%1 %2 %3 %4\n")
                      .arg(e.NodeID == -1 ? QString("failed") : QString("matched"))
                      .arg(e.RawScore, 0, 'g', 17)
                      .arg(e.Penalties, 0, 'g', 17)
                      .arg(e.Rewards, 0, 'g', 17)
                      .toUtf8());
    copyFile(CommentFilePath(e), base + ".res");
    QFile lines(base + ".lines");
    if (lines.open(QIODevice::WriteOnly | QIODevice::Truncate))
      for (int l = 0; l < progressLines.count(); ++l) lines.write((progressLines.item(l)->text() + "\n").toUtf8());
    progressLines.clear();
  };

  // The inferences this thread's engine has made so far.
  auto inferences = [] {
    TermRef t = 0;
    QVariant v;
    if (ExecLogicGoal(t, "statistics(inferences, I)")) GetLogicArg(t, 2, logic::DoubleType, v);
    return v.toDouble();
  };

  // One pass over the descriptions; the first pass writes the dump.
  qint64 assertNs = 0, matchNs = 0;
  double inferencesPerMatch = 0;
  double best = 1e300;
  int failed = 0;
  auto pass = [&](bool dumping) {
    QElapsedTimer passTimer;
    passTimer.start();
    assertNs = matchNs = 0;
    best = 1e300;
    failed = 0;
    auto finish = [&](MatchObjectEntry& e, int i) {
      if (e.NodeID == -1) ++failed;
      else best = std::min(best, e.RawScore);
      if (dumping) dump(e, i);
    };
    if (pooled) {
      // The pool matches while this thread prepares the next descriptions' facts; answers are
      // taken in order.
      const int ahead = 2 * logic::LogicServer::instance().poolThreads() + 2;
      std::deque<quint64> tickets;
      int next = 0;
      for (int i = 0; i < count; ++i) {
        QElapsedTimer step;
        step.start();
        while (next < count && static_cast<int>(tickets.size()) < ahead) {
          const MatchObjectEntry entry{1, next + 1, QString()};
          PreparedFacts facts = PrepareRowFacts(objects[next++], true);
          tickets.push_back(SubmitMatchJob(MakeMatchJob(std::move(facts.Args), true, entry)));
        }
        assertNs += step.nsecsElapsed();
        MatchObjectEntry e{1, i + 1, QString("object %1").arg(i)};
        logic::MatchAnswer answer;
        const bool answered = TakeMatchAnswer(tickets.front(), answer);
        step.restart();
        if (answered) FinishMatchJob(e, answer);
        else e.NodeID = -1;
        tickets.pop_front();
        matchNs += step.nsecsElapsed();
        finish(e, i);
      }
      return passTimer.nsecsElapsed() / 1e9;
    }
    const double inferencesBefore = inferences();
    for (int i = 0; i < count; ++i) {
      QElapsedTimer step;
      step.start();
      MatchObjectEntry e{1, i + 1, QString("object %1").arg(i)};
      if (asserted) {
        AssertRowFacts(objects[i], true);
        assertNs += step.nsecsElapsed();
        step.restart();
        RunMatchGoal(e);
        AbolishMinesnipFacts();
      } else {
        PreparedFacts facts = PrepareRowFacts(objects[i], true);
        assertNs += step.nsecsElapsed();
        step.restart();
        RunMatchFacts(e, std::move(facts.Args), true);
      }
      matchNs += step.nsecsElapsed();
      finish(e, i);
    }
    const double seconds = passTimer.nsecsElapsed() / 1e9;
    // The two goals that count them are among the inferences.
    inferencesPerMatch = (inferences() - inferencesBefore) / count;
    return seconds;
  };

  std::vector<double> seconds;
  for (int r = 0; r < std::max(1, repeats); ++r) seconds.push_back(pass(r == 0 && !dumpDir.isEmpty()));
  std::vector<double> sorted = seconds;
  std::sort(sorted.begin(), sorted.end());
  const double median = sorted[sorted.size() / 2];
  std::printf("query: %d nodes asserted in %lld ms\n", nodes, static_cast<long long>(queryMs));
  if (pooled) std::printf("match pool: %d engine threads fed by this one\n", logic::LogicServer::instance().poolThreads());
  else if (asserted) std::printf("one thread: facts asserted, match/6, facts abolished\n");
  else std::printf("one thread: facts as one list, match_facts/6\n");
  std::printf("matched %d descriptions of %d nodes (%d failed, best raw score %.1f); passes:", count, nodes, failed, best);
  for (double s : seconds) std::printf(" %.3f s", s);
  std::printf("\n");
  if (pooled)
    std::printf("  last pass, this thread: preparing facts %.3f s, answers and comment files %.3f s\n", assertNs / 1e9,
                matchNs / 1e9);
  if (!pooled)
    std::printf("  last pass: %s facts %.3f s, match goal and comment file %.3f s; %.0f inferences per description\n",
                asserted ? "asserting" : "preparing", assertNs / 1e9, matchNs / 1e9, inferencesPerMatch);
  std::printf("descriptions per second (median of %zu passes): %.0f   load average: %s\n", seconds.size(),
              count / median, qPrintable(loadAverage()));
  ProgressTargets().MatchInfo = nullptr;
  CloseLogicServer();
  return failed == 0 ? 0 : 1;
}

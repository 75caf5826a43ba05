// How well the rule program separates the shipped deposits, through the real matching run on a
// copy of the install folder: every system deposit in focus against the system models, and every
// system model in focus against the system deposits. A deposit's own model is the model whose
// SourceNum its index row names in ZIRI1. For each model it also prints how often it is the
// runner-up (the best model but the deposit's own) and its mean percentage against the deposits
// that are not its own, so that a model that attracts unrelated deposits shows at once.
//
//   bench_match_quality [-v]      (-v: every run's ranking)
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <numeric>
#include <cstdio>

#include "bench/InstallCopy.h"
#include "matcher/panes/PaneControls.h"
#include "matcher/results/ResultsWindow.h"
#include "matcher/shell/Lifecycle.h"
#include "matcher/shell/MatcherMain.h"
#include "matcher/shell/MdiFrame.h"
#include "matcher/shell/PaneChecks.h"
#include "matcher/shell/PaneEvents.h"
#include "matcher/shell/PutInFocus.h"
#include "matcher/shell/ShellState.h"
#include "matcher/shell/TabStrip.h"
#include "matcher/store/Connections.h"
#include "matcher/store/MatcherState.h"
#include "matcher/store/PaneBinding.h"
#include "matcher/store/PaneSlots.h"
#include "platform/db/Database.h"
#include "platform/shell/Shell.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/Dialogs.h"

using namespace tq;

namespace {

// One row of an index table, used for models and deposits alike. The id finds the node in a pane's
// tree, while the title identifies the object in a ranking, because tbl_Scores is read by title
// and not by id.
struct Object {
  qint64 id = 0;
  QString title;
  QString key;  // a model's SourceNum, a deposit's ZIRI1
  QSet<QString> commodities;
};

struct Scored {
  QString title;
  double percent = 0;
  // Penalties minus rewards, so a higher raw value is a worse match, the opposite direction to
  // percent.
  double raw = 0;
};

// Trimming and lower-casing make sets from different rows comparable: "Gold, silver ,gold" gives
// {gold, silver}. An empty text gives an empty set, which intersects nothing, so such an object
// counts as sharing no commodity with any other.
QSet<QString> commoditySet(const QString& text) {
  QSet<QString> out;
  for (const QString& c : text.split(',', Qt::SkipEmptyParts)) out.insert(c.trimmed().toLower());
  return out;
}

// The table and column names are pasted into the SQL text, so they must come from constants in the
// code. Rows with ParentNodeID 0 are left out, and the order by NodeID fixes the order of the
// runs.
QVector<Object> readIndex(const QString& file, const QString& table, const QString& keyColumn) {
  db::Connection c(file, db::Connection::Mode::ReadOnly);
  const db::Recordset rs = c.query("SELECT NodeID, Title, " + keyColumn + ", Commodities FROM " + table +
                                   " WHERE ParentNodeID <> 0 ORDER BY NodeID");
  QVector<Object> out;
  for (int r = 0; r < rs.rowCount(); ++r)
    out.append({rs.value(r, 0).toLongLong(), rs.text(r, "Title"), rs.text(r, keyColumn).trimmed(),
                commoditySet(rs.text(r, "Commodities"))});
  return out;
}

// Deferred deletions are sent explicitly because processEvents() alone does not reliably deliver
// them. Several rounds are made since handling one event can post others.
void flush() {
  for (int k = 0; k < 4; ++k) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
}

// Takes its argument by value because it sorts it; the caller's list keeps its order. An even
// count averages the middle two: 1, 3, 5, 9 gives (3 + 5) / 2 = 4. An empty list gives 0.
double median(QVector<double> v) {
  if (v.isEmpty()) return 0;
  std::sort(v.begin(), v.end());
  const int n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// An empty list gives 0 instead of dereferencing end(), so a printed 0 can also mean that nothing
// was measured.
double smallest(const QVector<double>& v) { return v.isEmpty() ? 0 : *std::min_element(v.begin(), v.end()); }

// Drives a match through the window's own controls. It keeps a reference to the scripted dialogs,
// which must therefore outlive it, and relies on the caller having chosen the tabs and ticked the
// objects to match against.
class Runner {
 public:
  explicit Runner(ui::ScriptedDialogs& dialogs) : dialogs_(dialogs) {}

  // One run with the object in focus on the left; the ranking as tbl_Scores holds it.
  QVector<Scored> run(int focusPane, qint64 id) {
    treegrid::TreeGrid* tree = panes::PaneTree(focusPane);
    tree->setFocusedNode(tree->findNode(id));
    matcher::Shell().NodeTextClicked = true;
    matcher::PutInFocus(focusPane);
    // Cleared just before the run, so that the messages reported below come from this run alone.
    dialogs_.clear();
    // The button is taken by position, so the toolbar's order matters here. The scores are read
    // right after trigger() returns, so the match has to be complete by then.
    matcher::MatcherMain::instance()->toolbarButtons().at(3)->trigger();
    if (!dialogs_.messages().isEmpty())
      std::fprintf(stderr, "the run showed: %s\n", qPrintable(dialogs_.messageTexts().join(" | ")));
    // Rank order is what lets callers treat index 0 as the best match. Columns 1 to 3 are read by
    // position, so the select list and these indexes must change together.
    QVector<Scored> out;
    const db::Recordset rs =
        store::SystemDBConnection().query("SELECT MatchObject, OverallScore, Penalties, Rewards FROM tbl_Scores ORDER BY Rank");
    for (int r = 0; r < rs.rowCount(); ++r)
      out.append({rs.text(r, "MatchObject"), rs.value(r, 1).toDouble(),
                  rs.value(r, 2).toDouble() - rs.value(r, 3).toDouble()});
    return out;
  }

 private:
  ui::ScriptedDialogs& dialogs_;
};

// This toggles the boxes and does not set them, so it expects unticked objects and must run once
// per pane: a second call would untick them again. Each node takes the focus first because the
// toggle acts on the focused node. Objects without a node in the tree are skipped.
void tickAll(int pane, const QVector<Object>& objects) {
  treegrid::TreeGrid* tree = panes::PaneTree(pane);
  for (const Object& o : objects) {
    treegrid::TreeNode* n = tree->findNode(o.id);
    if (!n) continue;
    tree->setFocusedNode(n);
    matcher::ToggleFocusedCheck(pane);
  }
}

// The 0-based place of the title, or -1 when the ranking lacks it. Titles are compared exactly,
// including case.
int indexOf(const QVector<Scored>& ranking, const QString& title) {
  for (int i = 0; i < ranking.size(); ++i)
    if (ranking[i].title == title) return i;
  return -1;
}

void printRanking(const QString& query, const QVector<Scored>& ranking, int shown) {
  std::printf("  %s:", qPrintable(query));
  for (int i = 0; i < ranking.size() && i < shown; ++i)
    std::printf(" %s %.1f%s", qPrintable(ranking[i].title), ranking[i].percent, i + 1 < shown ? ";" : "");
  std::printf("\n");
}

// Saves nothing when the results window does not exist or no entry of its list begins with the
// title.
void grabPick(const QString& file, const QString& title) {
  results::FrmResults* w = results::FrmResults::instance();
  if (!w) return;
  const int k = w->cmbPick->findText(title, Qt::MatchStartsWith);
  if (k < 0) return;
  w->cmbPick->setCurrentIndex(k);
  // setCurrentIndex() does not emit activated(), which Qt sends only for a user's choice, so it is
  // emitted here for the slots that listen to it.
  emit w->cmbPick->activated(k);
  flush();
  w->frameWidget()->showMaximized();
  flush();
  matcher::MdiFrame::instance()->grab().save(file);
}

// Must be called between a deposit's run and the next one, while the folder still holds that run's
// files. Files already in the target under other names stay there.
void keepComments(const QString& appFolder, const QString& dir) {
  QDir().mkpath(dir);
  const QDir temp(appFolder + "PrologFiles/Temp");
  for (const QString& name : temp.entryList(QDir::Files)) {
    // QFile::copy() refuses to overwrite, so a file kept by an earlier bench has to go first.
    QFile::remove(dir + "/" + name);
    QFile::copy(temp.filePath(name), dir + "/" + name);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Qt reads the platform when QApplication is constructed, so this comes before it. A platform or
  // display that is already set is respected.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const bool verbose = argc > 1 && QString(argv[1]) == "-v";
  // TQ_GRAB_PNG=<file>: a picture of the frame with the results of one model's run, showing one
  // deposit (TQ_GRAB_MODEL: the model's SourceNum, TQ_GRAB_DEPOSIT: the deposit's title).
  const QString grab = qEnvironmentVariable("TQ_GRAB_PNG");
  const QString grabModel = qEnvironmentVariable("TQ_GRAB_MODEL", "USGS 17");
  const QString grabDeposit = qEnvironmentVariable("TQ_GRAB_DEPOSIT", "Carlin");
  // TQ_COMMENTS_DIR=<dir>: the comment files of each deposit's run against the models, under
  // <dir>/<deposit>, to read a ranking line by line.
  const QString commentsDir = qEnvironmentVariable("TQ_COMMENTS_DIR");

  QTemporaryDir appDir, ipcDir;
  qputenv("TQ_IPC_DIR", QFile::encodeName(ipcDir.path()));
  const QString source = QStringLiteral(TQ_APP_DIR);
  if (!bench::CopyInstallFolder(source, appDir.path())) return 1;
  const QString app_ = appDir.path() + "/";
  const QVector<Object> models = readIndex(app_ + "DB/TQ_sys_models.zyn", "tbl_Models", "SourceNum");
  const QVector<Object> deposits = readIndex(app_ + "DB/TQ_sys_instances.zyn", "tbl_Instances", "ZIRI1");
  // Joins a deposit's key to its model's title. Should two models share a key, the later one in
  // NodeID order replaces the earlier; a key without a model looks up as an empty title.
  QHash<QString, QString> modelByKey;
  for (const Object& m : models) modelByKey.insert(m.key, m.title);

  ui::ScriptedDialogs dialogs;
  matcher::MatcherMain* main = bench::StartMatcherOn(appDir.path(), dialogs);
  if (!main) return 1;
  Runner runner(dialogs);

  // Each deposit against the models.
  main->topTabs(true)->selectKey("leftins");
  main->topTabs(false)->selectKey("rightmdl");
  // Ticked once for both deposit loops below, which change only the focus and the silence box.
  tickAll(store::RightMdlSys, models);
  int top1 = 0, top3 = 0, judged = 0;
  QVector<double> margins, foreign;
  double foreignHighest = 0;
  QHash<QString, int> runnerUp;                // model -> deposits for which it is the best other
  QHash<QString, QVector<double>> asNonOwn;    // model -> its percentages against others' deposits
  QVector<double> silenceRaw, silencePercent;
  struct Worst {
    QString deposit;
    double margin;
  };
  QVector<Worst> byMargin;
  for (const Object& d : deposits) {
    const QString own = modelByKey.value(d.key);
    const QVector<Scored> ranking = runner.run(store::LeftInsSys, d.id);
    if (verbose) printRanking(d.title + " [" + own + "]", ranking, 4);
    if (!commentsDir.isEmpty()) keepComments(app_, commentsDir + "/" + d.title);
    const int at = indexOf(ranking, own);
    // Deposits without a ranked own model leave the statistics here, after their run, so -v and
    // TQ_COMMENTS_DIR still cover them. The accuracies divide by judged and not by the number of
    // deposits.
    if (own.isEmpty() || at < 0) continue;
    ++judged;
    if (at == 0) ++top1;
    if (at < 3) ++top3;
    // -1 lies below every percentage from 0 up, so even a model at 0 % can become the best other.
    // The strict comparison keeps the better-ranked one on a tie.
    double bestOther = -1;
    // Hides the Runner object of the same name for the rest of the loop body, so no further run
    // can be started from here on.
    QString runner;
    for (const Scored& s : ranking)
      if (s.title != own) {
        asNonOwn[s.title].append(s.percent);
        if (s.percent > bestOther) bestOther = s.percent, runner = s.title;
      }
    ++runnerUp[runner];
    // Positive when the own model wins: 82 % against 75 % gives 7 points, while 60 % against 75 %
    // gives -15.
    margins.append(ranking[at].percent - bestOther);
    byMargin.append({d.title, ranking[at].percent - bestOther});
    QVector<double> noShared;
    for (const Object& m : models)
      if ((m.commodities & d.commodities).isEmpty()) {
        // Both expressions after the test, joined by the comma operator, depend on k >= 0; a model
        // missing from the ranking adds nothing.
        const int k = indexOf(ranking, m.title);
        if (k >= 0) noShared.append(ranking[k].percent), foreignHighest = std::max(foreignHighest, ranking[k].percent);
      }
    // One median per deposit, so a deposit with many unrelated models weighs no more in the final
    // median than one with few.
    if (!noShared.isEmpty()) foreign.append(median(noShared));
  }
  // Ascending, so the first five printed are the deposits closest to losing to another model, or
  // furthest behind it.
  std::sort(byMargin.begin(), byMargin.end(), [](const Worst& a, const Worst& b) { return a.margin < b.margin; });

  // The same with "Silence Implies Absence" ticked: how far the own model's score falls.
  main->chkSilenceBox()->setChecked(true);
  QVector<Worst> byRise;  // the deposit and its own model's raw rise
  QVector<double> silenceMargins;
  QVector<Worst> bySilenceMargin;
  for (const Object& d : deposits) {
    const QString own = modelByKey.value(d.key);
    // This run needs the box ticked: the line before the loop sees to it for the first deposit,
    // and the re-tick after the second run for the following ones.
    const QVector<Scored> on = runner.run(store::LeftInsSys, d.id);
    main->chkSilenceBox()->setChecked(false);
    const QVector<Scored> off = runner.run(store::LeftInsSys, d.id);
    main->chkSilenceBox()->setChecked(true);
    const int a = indexOf(on, own), b = indexOf(off, own);
    if (a < 0 || b < 0) continue;
    double bestOther = -1;
    for (const Scored& s : on)
      if (s.title != own) bestOther = std::max(bestOther, s.percent);
    silenceMargins.append(on[a].percent - bestOther);
    bySilenceMargin.append({d.title, on[a].percent - bestOther});
    // The two differences are taken in opposite directions so that a worse match is positive in
    // both. Raw 12 rising to 20 gives 8, and 80 % falling to 71 % gives 9.
    silenceRaw.append(on[a].raw - off[b].raw);
    silencePercent.append(off[b].percent - on[a].percent);
    // Here the margin field holds the raw rise, not a distance between models.
    byRise.append({d.title, on[a].raw - off[b].raw});
  }
  std::sort(byRise.begin(), byRise.end(), [](const Worst& a, const Worst& b) { return a.margin < b.margin; });
  std::sort(bySilenceMargin.begin(), bySilenceMargin.end(),
            [](const Worst& a, const Worst& b) { return a.margin < b.margin; });
  // The model runs below are measured without the option, like the first deposit loop.
  main->chkSilenceBox()->setChecked(false);

  // Each model against the deposits.
  main->topTabs(true)->selectKey("leftmdl");
  main->topTabs(false)->selectKey("rightins");
  tickAll(store::RightInsSys, deposits);
  QVector<double> rPrecision;
  QVector<double> foreignByModel;
  int modelsAllFirst = 0;
  std::printf("R-precision of each model (its own deposits among the first |own| ranked):\n");
  for (const Object& m : models) {
    QSet<QString> own;
    for (const Object& d : deposits)
      if (d.key == m.key) own.insert(d.title);
    const QVector<Scored> ranking = runner.run(store::LeftMdlSys, m.id);
    if (verbose) printRanking(m.title, ranking, 8);
    if (!grab.isEmpty() && m.key == grabModel) grabPick(grab, grabDeposit);
    // Skipped only after the run, so a model without deposits can still be printed or grabbed.
    if (own.isEmpty()) continue;
    int hits = 0;
    // The cut-off is the number of own deposits: with four of them and three among the first four
    // ranked, the result is 3 / 4 = 0.75.
    for (int i = 0; i < own.size() && i < ranking.size(); ++i)
      if (own.contains(ranking[i].title)) ++hits;
    const double rp = double(hits) / own.size();
    rPrecision.append(rp);
    if (hits == own.size()) ++modelsAllFirst;
    // Starting values outside 0 to 100, so any percentage replaces them. They are printed as they
    // stand when the ranking holds no own or no other deposit.
    double lowestOwn = 101, bestOther = -1;
    for (const Scored& s : ranking) {
      if (own.contains(s.title)) lowestOwn = std::min(lowestOwn, s.percent);
      else bestOther = std::max(bestOther, s.percent);
    }
    // Percentages are pooled over all models here, without a median per model as on the deposits'
    // side. An own deposit counts too if it shares no commodity with the model.
    for (const Scored& s : ranking)
      for (const Object& d : deposits)
        if (d.title == s.title && (d.commodities & m.commodities).isEmpty()) foreignByModel.append(s.percent);
    std::printf("  %-40s %.2f  (lowest own %.1f %%, best other %.1f %%)\n", qPrintable(m.title), rp, lowestOwn,
                bestOther);
  }

  std::printf("\nDeposits against the models (%d deposits with their own model among the %d models):\n", judged,
              int(models.size()));
  std::printf("  top-1 accuracy                        %.3f (%d/%d)\n", judged ? double(top1) / judged : 0, top1, judged);
  std::printf("  top-3 accuracy                        %.3f (%d/%d)\n", judged ? double(top3) / judged : 0, top3, judged);
  std::printf("  margin own model - best other, median %.1f points, smallest %.1f points\n", median(margins),
              smallest(margins));
  std::printf("  smallest margins:");
  for (int i = 0; i < byMargin.size() && i < 5; ++i)
    std::printf(" %s %.1f%s", qPrintable(byMargin[i].deposit), byMargin[i].margin, i < 4 ? ";" : "");
  std::printf("\n  models sharing no commodity with the deposit: median of the per-deposit medians %.1f %%, highest %.1f %%\n",
              median(foreign), foreignHighest);
  std::printf("  silence implies absence ticked, own model: raw score up by median %.1f, smallest %.1f; "
              "percentage down by median %.1f points\n",
              median(silenceRaw), smallest(silenceRaw), median(silencePercent));
  std::printf("  smallest rises:");
  for (int i = 0; i < byRise.size() && i < 5; ++i)
    std::printf(" %s %.1f%s", qPrintable(byRise[i].deposit), byRise[i].margin, i < 4 ? ";" : "");
  std::printf("\n  silence implies absence ticked: margin own model - best other, median %.1f points, smallest %.1f points\n",
              median(silenceMargins), smallest(silenceMargins));
  std::printf("  smallest margins with silence:");
  for (int i = 0; i < bySilenceMargin.size() && i < 5; ++i)
    std::printf(" %s %.1f%s", qPrintable(bySilenceMargin[i].deposit), bySilenceMargin[i].margin, i < 4 ? ";" : "");
  std::printf("\n  each model as the runner-up (deposits) and its mean score against the deposits not its own:\n");
  QVector<Object> byAttraction = models;
  // value() returns 0 or an empty list for an unknown title and inserts nothing, so models that
  // were never ranked as another deposit's model get a mean of 0.
  const auto meanOf = [&](const QString& title) {
    const QVector<double>& v = asNonOwn.value(title);
    return v.isEmpty() ? 0.0 : std::accumulate(v.begin(), v.end(), 0.0) / v.size();
  };
  // Most frequent runner-up first; equal counts are ordered by the higher mean.
  std::sort(byAttraction.begin(), byAttraction.end(), [&](const Object& a, const Object& b) {
    return runnerUp.value(a.title) != runnerUp.value(b.title) ? runnerUp.value(a.title) > runnerUp.value(b.title)
                                                              : meanOf(a.title) > meanOf(b.title);
  });
  for (const Object& m : byAttraction)
    std::printf("    %-40s runner-up %2d, mean as a non-own model %.1f %%\n", qPrintable(m.title),
                runnerUp.value(m.title), meanOf(m.title));
  std::printf("\nModels against the deposits:\n");
  std::printf("  mean R-precision                      %.3f; models ranking all own deposits first %d/%d\n",
              rPrecision.isEmpty() ? 0 : std::accumulate(rPrecision.begin(), rPrecision.end(), 0.0) / rPrecision.size(),
              modelsAllFirst, int(rPrecision.size()));
  std::printf("  deposits sharing no commodity with the model: median %.1f %%, highest %.1f %%\n",
              median(foreignByModel),
              foreignByModel.isEmpty() ? 0 : *std::max_element(foreignByModel.begin(), foreignByModel.end()));
  std::fflush(stdout);

  // Shutdown goes in order while the QApplication and the temporary folders still exist: the exit
  // command, then the pending events and deletions, then the program object.
  matcher::MdiFrame::instance()->MenuFile_Exit_Click();
  flush();
  matcher::Program().reset();
  return 0;
}

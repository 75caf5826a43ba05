// A matching run from the toolbar to the results window, on the shipped databases.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

#include "RunHarness.h"
#include "matcher/matching/MatchingRun.h"
#include "matcher/results/ProgressWindow.h"
#include "platform/treegrid/DataControl.h"
#include "platform/ui/Status.h"

using namespace tq;
using namespace tq::test;
using matching::GetMatchObjectCount;
using matching::MatchObjectAt;
using results::FrmResults;

namespace {

using MatchingRun = RunHarness;

// Porphyry Cu and its five example deposits; three examples of Cyprus massive sulfide.
constexpr qint64 kPorphyryCu = 2;
const QList<qint64> kPorphyryExamples{2, 3, 4, 5, 6};
const QList<qint64> kCyprusExamples{7, 8, 9};
// Bingham Canyon, and models: Porphyry Cu, Cyprus, Kuroko, Cu skarn.
constexpr qint64 kBinghamCanyon = 2;
const QList<qint64> kSomeModels{2, 3, 4, 9};

QStringList titles() {
  QStringList out;
  for (int i = 0; i < GetMatchObjectCount(); ++i) out << MatchObjectAt(i).Title;
  return out;
}

QSet<QString> nodeTexts(treegrid::TreeGrid* tree, const QString& field) {
  QSet<QString> out;
  for (treegrid::TreeNode* n : tree->allNodes()) out.insert(n->text(field));
  return out;
}

}  // namespace

TEST_F(MatchingRun, ModelInFocusAgainstDeposits) {
  putInFocus(store::LeftMdlSys, kPorphyryCu);
  tick(store::RightInsSys, kPorphyryExamples + kCyprusExamples);
  clickMatch(true);

  // The run ended and the results window shows the best match.
  EXPECT_EQ(ui::currentStatus(), "Ready.");
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messageTexts().join(" | ").toStdString();
  EXPECT_FALSE(results::ProgressWindow());
  ASSERT_TRUE(resultsShown());
  FrmResults* w = resultsWindow();
  EXPECT_TRUE(w->frameWidget()->isMaximized());
  EXPECT_FALSE(matching::CurrentRun().FirstDisplayPending);
  const matching::RunFlags& run = matching::CurrentRun();
  EXPECT_FALSE(run.QObjIsIns);
  EXPECT_TRUE(run.MObjIsIns);
  EXPECT_FALSE(run.QObjAsIns);
  EXPECT_EQ(run.QueryTabKey, store::LeftMdlFocus);

  // Ranked: the best first with the highest percentage, the model's own examples above the others.
  ASSERT_EQ(GetMatchObjectCount(), 8);
  const QStringList ranked = titles();
  QStringList examples;
  for (qint64 id : kPorphyryExamples) examples << titleOf("TQ_sys_instances.zyn", "tbl_Instances", id);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(examples.contains(ranked[i])) << ranked.join(", ").toStdString();
  for (int i = 1; i < 8; ++i) EXPECT_GE(MatchObjectAt(i - 1).OverallScore, MatchObjectAt(i).OverallScore);
  EXPECT_GT(MatchObjectAt(0).OverallScore, MatchObjectAt(7).OverallScore);
  EXPECT_EQ(w->txtMObj->text(), ranked[0]);
  EXPECT_EQ(w->txtQObj->text(), "Porphyry Cu");
  EXPECT_EQ(w->txtRank->text(), "1");
  ASSERT_EQ(w->cmbPick->count(), 8);
  EXPECT_EQ(w->cmbPick->itemText(0),
            ranked[0] + " (Score = " + QString::number(MatchObjectAt(0).OverallScore, 'g', 15) + ")");
  EXPECT_EQ(w->cmbPick->currentIndex(), 0);
  EXPECT_TRUE(w->cmbPick->isEnabled());
  EXPECT_FALSE(w->lstResultsProgress->isVisible());
  EXPECT_TRUE(w->optShowInheritedMatchingPrimary->isChecked());
  EXPECT_TRUE(w->optShowInheritedMatchingPrimary->isVisible());

  // The score table holds the ranking.
  EXPECT_EQ(column("SELECT MatchObject FROM tbl_Scores ORDER BY Rank"), ranked);
  // The working tables hold the query and the best object.
  EXPECT_EQ(column("SELECT NodeValue FROM tbl_QueriedObj WHERE NodeType = 'trunk'"), QStringList{"Porphyry Cu"});
  EXPECT_EQ(column("SELECT NodeValue FROM tbl_MatchedObj WHERE NodeType = 'trunk'"), QStringList{ranked[0]});
  // The match objects are instances: their frequencies read present or absent.
  EXPECT_TRUE(column("SELECT Frequency FROM tbl_MatchedObj WHERE Frequency IN ('always', 'never')").isEmpty());

  // The tree: query rows on the left, coloured by type, with the two titles in the captions.
  treegrid::TreeGrid* tree = w->dxTreeQObj;
  ASSERT_GT(tree->nodeCount(), 10);
  EXPECT_EQ(tree->columnByFieldName("QAtt")->caption(), "Porphyry Cu: Attribute");
  EXPECT_EQ(tree->columnByFieldName("MFreq")->caption(), ranked[0] + ": Present or Absent");
  EXPECT_EQ(tree->columnByFieldName("QFreq")->caption(), "Porphyry Cu: Expected Frequency");
  EXPECT_EQ(tree->columnByFieldName("MatchType")->caption(), "Match Type");
  EXPECT_EQ(tree->columnByFieldName("QAtt")->displayPosition(), 0);
  EXPECT_EQ(tree->columnByFieldName("MatchType")->displayPosition(), 6);
  EXPECT_FALSE(tree->columnByFieldName("MValue")->isVisible());
  // Query rows form the tree; a match row shows at the top only when nothing was paired with it.
  for (treegrid::TreeNode* root : tree->roots())
    if (root->key().toLongLong() < 0) { EXPECT_EQ(root->text("QNID").toLongLong(), 0) << root->text("Attribute").toStdString(); }
  const QSet<QString> types = nodeTexts(tree, "MatchType");
  EXPECT_TRUE(types.contains("exact"));
  treegrid::TreeNode* exact = nullptr;
  for (treegrid::TreeNode* n : tree->allNodes())
    if (n->text("MatchType") == "exact" && !n->isFocused()) exact = n;
  ASSERT_TRUE(exact);
  QColor bg, fg;
  results::ColourResultNode(exact, tree->columnByFieldName("QAtt"), false, bg, fg);
  EXPECT_EQ(bg, QColor(97, 255, 51));

  // Another object from the list: its table, its rank and title. Meanwhile nothing else takes
  // input and no run starts.
  bool heldDuringPick = false;
  QTimer::singleShot(0, [&] {
    heldDuringPick = !main->isEnabled() && !w->cmbPick->isEnabled() && matching::IsMatchingBusy();
    main->toolbarButtons()[3]->trigger();
    matching::RunMatching(true);
  });
  w->cmbPick->setCurrentIndex(6);
  emit w->cmbPick->activated(6);
  EXPECT_TRUE(heldDuringPick);
  EXPECT_TRUE(main->isEnabled());
  EXPECT_TRUE(resultsShown());
  EXPECT_EQ(w->txtMObj->text(), ranked[6]);
  EXPECT_EQ(w->txtRank->text(), "7");
  EXPECT_EQ(column("SELECT NodeValue FROM tbl_MatchedObj WHERE NodeType = 'trunk'"), QStringList{ranked[6]});
  EXPECT_EQ(tree->columnByFieldName("MAtt")->caption(), ranked[6] + ": Attribute");
  EXPECT_GT(tree->nodeCount(), 10);
  EXPECT_EQ(ui::currentStatus(), "Ready.");
  EXPECT_TRUE(main->isMenuEnabled("MenuFile"));
  EXPECT_EQ(w->InFocusMObj_TabKey, store::RightInsSys);

  // Views and filters.
  const int primaryRows = tree->nodeCount();
  w->optShowAllInheritance->click();
  EXPECT_EQ(w->adodcQObj->recordSource(),
            results::ResultsRecordSource("tbl_Results", {true, true, false, false, false, false}));
  EXPECT_GE(tree->nodeCount(), primaryRows);
  w->optDunShowInherited->click();
  EXPECT_LE(tree->nodeCount(), primaryRows);
  for (treegrid::TreeNode* n : tree->allNodes()) EXPECT_NE(n->text("NodeType"), "inherited");
  w->chkFilterUnmatched->click();
  EXPECT_FALSE(nodeTexts(tree, "MatchType").contains("unmatched"));
  w->chkFilterEmpty->click();
  EXPECT_FALSE(nodeTexts(tree, "MatchType").contains(QString()));
  EXPECT_GT(tree->nodeCount(), 0);
  // The match object on the left: its columns first, its rows as roots.
  w->optMObjInFocus->click();
  EXPECT_EQ(tree->columnByFieldName("MAtt")->displayPosition(), 0);
  EXPECT_EQ(tree->columnByFieldName("QAtt")->displayPosition(), 3);
  for (treegrid::TreeNode* root : tree->roots())
    if (root->key().toLongLong() > 0) { EXPECT_EQ(root->text("MNID").toLongLong(), 0); }
  w->optQObjInFocus->click();
  w->chkFilterEmpty->click();
  w->chkFilterUnmatched->click();

  // Closing with its dialog: "Yes" hides the window and discards the run.
  QTimer::singleShot(0, [] {
    auto* d = qobject_cast<results::DialogCloseResultsForm*>(QApplication::activeModalWidget());
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), "Closing Results");
    EXPECT_EQ(d->lblMsg->text(), results::kCloseResultsText);
    d->OKButton->click();
  });
  w->frameWidget()->close();
  EXPECT_FALSE(resultsShown());
  EXPECT_TRUE(resultsWindow()) << "closing only hides the window";
  EXPECT_EQ(GetMatchObjectCount(), 0);
  EXPECT_FALSE(QDir(app + "PrologFiles/Temp").exists());
  EXPECT_TRUE(results::State().ShowCloseResultsDialog);
}

TEST_F(MatchingRun, DepositInFocusAgainstModels) {
  selectTopTab(true, "leftins");
  selectTopTab(false, "rightmdl");
  putInFocus(store::LeftInsSys, kBinghamCanyon);
  tick(store::RightMdlSys, kSomeModels);
  clickMatch(true);

  ASSERT_TRUE(resultsShown()) << dialogs.messageTexts().join(" | ").toStdString();
  const matching::RunFlags& run = matching::CurrentRun();
  EXPECT_TRUE(run.QObjIsIns);
  EXPECT_FALSE(run.MObjIsIns);
  EXPECT_TRUE(run.QObjAsIns);
  EXPECT_EQ(run.QueryTabKey, store::LeftInsFocus);
  ASSERT_EQ(GetMatchObjectCount(), 4);
  EXPECT_EQ(MatchObjectAt(0).Title, "Porphyry Cu");
  EXPECT_GT(MatchObjectAt(0).OverallScore, MatchObjectAt(3).OverallScore);
  FrmResults* w = resultsWindow();
  EXPECT_EQ(w->txtQObj->text(), "Bingham Canyon");
  EXPECT_EQ(w->txtMObj->text(), "Porphyry Cu");
  EXPECT_EQ(w->dxTreeQObj->columnByFieldName("QFreq")->caption(), "Bingham Canyon: Present or Absent");
  EXPECT_EQ(w->dxTreeQObj->columnByFieldName("MFreq")->caption(), "Porphyry Cu: Expected Frequency");
  // The query is the instance: its frequencies read present or absent, the model's stay.
  EXPECT_TRUE(column("SELECT Frequency FROM tbl_QueriedObj WHERE Frequency IN ('always', 'never')").isEmpty());
  EXPECT_FALSE(column("SELECT Frequency FROM tbl_MatchedObj WHERE Frequency IN ('always', 'usually')").isEmpty());

  // A pick of the worst model.
  w->cmbPick->setCurrentIndex(3);
  emit w->cmbPick->activated(3);
  EXPECT_EQ(w->txtMObj->text(), MatchObjectAt(3).Title);
  EXPECT_EQ(column("SELECT NodeValue FROM tbl_MatchedObj WHERE NodeType = 'trunk'"), QStringList{MatchObjectAt(3).Title});

  // A second run closes the first run's window before it empties its tables, and shows again.
  QTimer::singleShot(0, [this] {
    EXPECT_FALSE(resultsShown());
  });
  clickMatch(true);
  ASSERT_TRUE(resultsShown());
  EXPECT_EQ(w->cmbPick->count(), 4);
  EXPECT_EQ(w->txtRank->text(), "1");
  EXPECT_EQ(w->txtMObj->text(), "Porphyry Cu");
}

TEST_F(MatchingRun, StatusTextsOfARun) {
  putInFocus(store::LeftMdlSys, kPorphyryCu);
  tick(store::RightInsSys, {2, 3, 4});
  QStringList statuses;
  QPointer<QLabel> panel = matcher::MdiFrame::instance()->statusPanel();
  const auto toPanel = [panel](const QString& t) {
    if (panel) panel->setText(t);
  };
  ui::setStatusSink([&](const QString& t) {
    statuses << t;
    toPanel(t);
  });
  clickMatch(true);
  ui::setStatusSink(toPanel);
  const QString a = titleOf("TQ_sys_instances.zyn", "tbl_Instances", 2);
  const QString b = titleOf("TQ_sys_instances.zyn", "tbl_Instances", 3);
  const QString c = titleOf("TQ_sys_instances.zyn", "tbl_Instances", 4);
  const QStringList expected{
      "Matching Begins. Please wait...",
      "Processing the 1st instance " + a + ", 2 instances remaining for match ... ",
      "Finish matching with the first 1 instances, 2 instances remaining for match ... ",
      "Processing the 2nd instance " + b + ", 1 instances remaining for match ... ",
      "Finish matching with the first 2 instances, 1 instances remaining for match ... ",
      "Processing the 3rd instance " + c + ", 0 instances remaining for match ... ",
      "Finish matching with the first 3 instances, 0 instances remaining for match ... ",
      "Processing Match Info for the query object with the best match object. Please wait.",
      "Ready."};
  // In this order, with nothing else of the run's own between them.
  const int first = statuses.indexOf(expected[0]);
  ASSERT_GE(first, 0) << statuses.join(" | ").toStdString();
  EXPECT_EQ(statuses.mid(first), expected) << statuses.join(" | ").toStdString();
}

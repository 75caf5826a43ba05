// The score editor on a copy of the shipped working database: its columns, the refused and the
// accepted edits, Restore Default Scores, its print title, and the next run's use of the scores.
#include <QAbstractItemModel>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include "RunHarness.h"
#include "tests/matcher/reports/RecordingTreeOutputs.h"
#include "matcher/results/FrmPrologScores.h"
#include "matcher/reports/PrintChoiceFrame.h"

using namespace tq;
using namespace tq::test;
using results::FrmPrologScores;

namespace {

class ScoreEditor : public RunHarness {
 protected:
  // The model index of a row's cell, as the grid's editor writes it.
  static QModelIndex cell(FrmPrologScores& f, int row, const QString& field) {
    return f.dxTreeScores->model()->index(row, f.dxTreeScores->columnByFieldName(field)->index());
  }
  static treegrid::TreeNode* node(FrmPrologScores& f, int row) { return f.dxTreeScores->roots().at(row); }
  double storedScore(treegrid::TreeNode* n) {
    return store::SystemDBConnection()
        .scalar("SELECT Score FROM tbl_PrologScores WHERE ScoreType = ? AND Frequency = ?",
                {n->value("ScoreType"), n->value("Frequency")})
        .toDouble();
  }
  QList<double> rawScores() {
    QList<double> out;
    for (int i = 0; i < matching::GetMatchObjectCount(); ++i) out << matching::MatchObjectAt(i).RawScore;
    return out;
  }
};

}  // namespace

TEST_F(ScoreEditor, ColumnsEditsAndRestore) {
  // The Edit menu opens it modally.
  QString caption;
  QTimer::singleShot(0, [&caption] {
    if (auto* f = qobject_cast<FrmPrologScores*>(QApplication::activeModalWidget())) {
      caption = f->windowTitle();
      f->close();
    }
  });
  // Opening the menu enables the commands whose subsystems are linked in.
  emit main->menu("MenuEdit")->aboutToShow();
  EXPECT_TRUE(main->menuItem("MenuTools_EditScores")->isEnabled());
  main->menuItem("MenuEdit_Scores")->trigger();
  EXPECT_EQ(caption, "Score Assignments");

  // The web page takes the chart's title as its title and its file title, without colours or subtitle.
  test::RecordingTreeOutputs outputs;
  FrmPrologScores f(&outputs);
  EXPECT_EQ(f.lblFillScores->text(), "Edit score assignments by modifying entires in the Score column:");
  EXPECT_EQ(f.cmdRestore->text(), "Restore Default Scores");
  EXPECT_TRUE(f.FramePrint->OptionPrintWeb->isChecked());
  QStringList captions;
  for (treegrid::TreeColumn* c : f.dxTreeScores->columns())
    if (c->isVisible()) captions << c->caption();
  EXPECT_EQ(captions, QStringList({"ScoreType", "Frequency", "ScoreDefinition", "Score"}));
  const int rows = store::SystemDBConnection().scalar("SELECT COUNT(*) FROM tbl_PrologScores").toInt();
  ASSERT_GT(rows, 2);
  ASSERT_EQ(f.dxTreeScores->rootCount(), rows);
  QAbstractItemModel* model = f.dxTreeScores->model();
  for (const char* field : {"ScoreType", "Frequency", "ScoreReason"})
    EXPECT_FALSE(model->flags(cell(f, 0, field)) & Qt::ItemIsEditable) << field;
  EXPECT_TRUE(model->flags(cell(f, 0, "Score")) & Qt::ItemIsEditable);

  // A refused entry leaves the value it had, in the grid and in the table.
  treegrid::TreeNode* first = node(f, 0);
  const double before = storedScore(first);
  for (const QString& entry : {QString("0"), QString("-0.5"), QString("abc")}) {
    SCOPED_TRACE(entry.toStdString());
    dialogs.clear();
    EXPECT_FALSE(model->setData(cell(f, 0, "Score"), entry, Qt::EditRole));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, "Score must be greater than zero!");
    EXPECT_EQ(dialogs.messages()[0].title, "Invalid Score");
    EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Exclamation);
    EXPECT_DOUBLE_EQ(first->value("Score").toDouble(), before);
    EXPECT_DOUBLE_EQ(storedScore(first), before);
  }
  // 0.5 stands; it is written to its own row only (the key is the score type and the frequency).
  dialogs.clear();
  const double secondBefore = storedScore(node(f, 1));
  EXPECT_TRUE(model->setData(cell(f, 0, "Score"), "0.5", Qt::EditRole));
  EXPECT_TRUE(dialogs.messages().isEmpty());
  EXPECT_DOUBLE_EQ(storedScore(first), 0.5);
  EXPECT_DOUBLE_EQ(storedScore(node(f, 1)), secondBefore);
  EXPECT_TRUE(model->setData(cell(f, 1, "Score"), "12", Qt::EditRole));

  f.cmdRestore->click();
  EXPECT_EQ(store::SystemDBConnection().scalar("SELECT COUNT(*) FROM tbl_PrologScores WHERE Score <> DefaultScore").toInt(), 0);
  EXPECT_DOUBLE_EQ(node(f, 0)->value("Score").toDouble(), before);

  f.FramePrint->cmdPrintObj->click();
  QStringList printed;
  for (const auto& c : outputs.calls)
    if (c.output == "Web") printed << QString::number(c.colourMode) << c.title << c.fileTitle << QString::number(c.subtitleKind);
  EXPECT_EQ(printed, QStringList({"0", "Tessor Scoring Chart", "Tessor Scoring Chart", "0"}));
}

TEST_F(ScoreEditor, ChangedScoresCountFromTheNextRun) {
  putInFocus(store::LeftMdlSys, 2);
  tick(store::RightInsSys, {2, 3, 7});
  clickMatch(true);
  ASSERT_TRUE(resultsShown());
  const QList<double> shipped = rawScores();
  {
    FrmPrologScores f(nullptr);
    for (int r = 0; r < f.dxTreeScores->rootCount(); ++r) {
      const double now = node(f, r)->value("Score").toDouble();
      ASSERT_TRUE(f.dxTreeScores->model()->setData(cell(f, r, "Score"), QString::number(now * 3), Qt::EditRole));
    }
  }
  clickMatch(true);
  ASSERT_TRUE(resultsShown());
  const QList<double> tripled = rawScores();
  ASSERT_EQ(tripled.size(), shipped.size());
  EXPECT_NE(tripled, shipped);
}

#pragma once
// The score editor, frmPrologScores: the score settings of the matching rules in the working
// database, edited in place and put back to their shipped defaults. The rule program learns
// them at the start of each run.
#include <QDialog>

class QLabel;
class QPushButton;

namespace tq::reports {
class PrintChoiceFrame;
class TreeOutputHost;
}  // namespace tq::reports
namespace tq::treegrid {
class DataControl;
class TreeGrid;
}  // namespace tq::treegrid

namespace tq::results {

inline const QString kScoreTitle = QStringLiteral("Tessor Scoring Chart");

class FrmPrologScores : public QDialog {
  Q_OBJECT

 public:
  // outputs: the program's tree outputs the chart prints through (nullptr: the printer only).
  explicit FrmPrologScores(reports::TreeOutputHost* outputs, QWidget* parent = nullptr);

  void cmdRestore_Click();
  void cmdPrintObj_Click();

  reports::PrintChoiceFrame* FramePrint = nullptr;
  QPushButton* cmdRestore = nullptr;
  QLabel* lblFillScores = nullptr;
  treegrid::TreeGrid* dxTreeScores = nullptr;
  treegrid::DataControl* adodcPrologScores = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Form_Load();
};

// "Edit &Scores...": the editor, modal.
void EditScores(reports::TreeOutputHost* outputs, QWidget* parent = nullptr);

}  // namespace tq::results

#pragma once
// The rankings window frmRankings: every match object of the run with its percentage, rank,
// penalties and rewards, as the score table holds them; modal, with its print choices.
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;

namespace tq::treegrid {
class DataControl;
class TreeGrid;
}  // namespace tq::treegrid

namespace tq::reports {
class PrintChoiceFrame;
class TreeOutputHost;
struct TreePrint;
}  // namespace tq::reports

namespace tq::results {

class FrmRankings : public QDialog {
  Q_OBJECT
 public:
  // outputs: the program's tree outputs the window prints through (nullptr: the printer only).
  explicit FrmRankings(reports::TreeOutputHost* outputs, QWidget* parent = nullptr);

  void cmdPrintObj_Click();
  void Menu_WordWrap_Click();
  void Menu_CreateColumn_Click();
  QAction* menuItem(const QString& name) const;
  reports::TreeOutputHost* treeOutputs() const;
  // The rankings' title, without colours, with the ranking subtitle.
  reports::TreePrint printJob() const;

  QLabel* LabelTitle = nullptr;
  QLineEdit* txtTitle = nullptr;
  QCheckBox* chkSilence = nullptr;
  reports::PrintChoiceFrame* FramePrint = nullptr;
  treegrid::TreeGrid* dxTreeRankings = nullptr;
  treegrid::DataControl* adodcRankings = nullptr;
  QMenu* Menu = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override;
};

// The results window's "View Ranking": the rankings of the run for the query title, modal.
void ShowRankings(QWidget* parent, const QString& queryTitle, reports::TreeOutputHost* outputs);

}  // namespace tq::results

#pragma once
// The print choice every printing window shows (FramePrint): "Print in Web Browser" (chosen at
// start), "Print in MS Excel", "Print Default" and the picture button "Print Current TreeView".
// An option whose output has no entry in the report-output table is disabled; without the web
// output "Print Default" is chosen at start.
//
// Use:
//   auto* frame = new reports::PrintChoiceFrame(reports::PrintChoiceFrame::Stacked, parent);
//   connect(frame, &reports::PrintChoiceFrame::printClicked, this, [=] {
//     frame->print({tree, title, reports::NoColours, "Rankings ", reports::RankingSubtitle});
//   });
// print() runs the chosen output: the Excel or web entry of the report-output table, or the
// tree's own printing on the printer the print dialog gives (nothing when it is cancelled).
#include <QGroupBox>
#include <QString>

#include "matcher/reports/TreeOutput.h"

class QPushButton;
class QRadioButton;

namespace tq::treegrid {
class TreeGrid;
}

namespace tq::reports {

// What a window prints and how the two browser outputs name and dress it.
struct TreePrint {
  treegrid::TreeGrid* tree = nullptr;
  QString title;
  int colourMode = 0;       // ColourMode of ReportOutputs.h
  QString fileTitlePrefix;  // the file title is this followed by RandomFileNumber()
  int subtitleKind = 0;     // SubtitleKind of ReportOutputs.h
};

class PrintChoiceFrame : public QGroupBox {
  Q_OBJECT
 public:
  // Stacked: the options top to bottom, the button at their right. InRow: options and button
  // from left to right.
  enum Arrangement { Stacked, InRow };
  explicit PrintChoiceFrame(Arrangement arrangement, QWidget* parent = nullptr);

  // WebPage, Excel or Printer.
  TreeOutput choice() const;
  void setChoice(TreeOutput choice);
  // Prints by the chosen option.
  void print(const TreePrint& job) const;

  QRadioButton* OptionPrintWeb = nullptr;
  QRadioButton* OptionExcel = nullptr;
  QRadioButton* Option3 = nullptr;
  QPushButton* cmdPrintObj = nullptr;

 signals:
  void printClicked();
};

// Gives a tree to an output, as the frame's button does (the graph is no output of a job).
void PrintTree(TreeOutput output, const TreePrint& job);
// The tree's own printing ("Print Default"): the print dialog, then the visible columns and the
// expanded rows. False when cancelled or when nothing could be printed.
bool PrintTreeDefault(treegrid::TreeGrid* tree, const QString& title);
// The applet page of a tree (the menus' "Output To Web Browser...").
void OutputTreeApplet(const TreePrint& job);
// A whole number from 0 to 99999 for the file titles of the browser outputs.
int RandomFileNumber();

}  // namespace tq::reports

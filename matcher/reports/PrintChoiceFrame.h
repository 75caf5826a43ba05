#pragma once
// The print choice every printing window shows (FramePrint): "Print in Web Browser" (chosen at
// start), "Print in MS Excel", "Print Default" and the picture button "Print Current TreeView".
// Without the program's tree outputs the Excel and web options are disabled and "Print Default"
// is chosen at start.
//
// Use:
//   auto* frame = new reports::PrintChoiceFrame(reports::PrintChoiceFrame::Stacked, outputs, parent);
//   connect(frame, &reports::PrintChoiceFrame::printClicked, this, [=] {
//     frame->print({tree, title, reports::ColourMode::None, "Rankings ", reports::SubtitleKind::Ranking});
//   });
// print() runs the chosen output: the Excel or web output of the tree outputs, or the tree's own
// printing on the printer the print dialog gives (nothing when it is cancelled).
#include <QGroupBox>
#include <QString>

#include "matcher/reports/TreeOutputHost.h"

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
  ColourMode colourMode = ColourMode::None;
  QString fileTitlePrefix;  // the file title is this followed by RandomFileNumber()
  SubtitleKind subtitleKind = SubtitleKind::None;
};

class PrintChoiceFrame : public QGroupBox {
  Q_OBJECT
 public:
  // Stacked: the options top to bottom, the button at their right. InRow: options and button
  // from left to right.
  enum Arrangement { Stacked, InRow };
  // outputs: the program's tree outputs, or nullptr for none; the caller keeps ownership.
  PrintChoiceFrame(Arrangement arrangement, TreeOutputHost* outputs, QWidget* parent = nullptr);

  TreeOutputHost* outputs() const { return outputs_; }
  // Puts other outputs in place; an option that loses its output gives way to "Print Default".
  void setOutputs(TreeOutputHost* outputs);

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

 private:
  TreeOutputHost* outputs_ = nullptr;
};

// Gives a tree to an output, as the frame's button does (the graph is no output of a job);
// without tree outputs only the printer prints.
void PrintTree(TreeOutputHost* outputs, TreeOutput output, const TreePrint& job);
// The tree's own printing ("Print Default"): the print dialog, then the visible columns and the
// expanded rows. False when cancelled or when nothing could be printed.
bool PrintTreeDefault(treegrid::TreeGrid* tree, const QString& title);
// The applet page of a tree (the menus' "Output To Web Browser...").
void OutputTreeApplet(TreeOutputHost* outputs, const TreePrint& job);
// A whole number from 0 to 99999 for the file titles of the browser outputs.
int RandomFileNumber();

}  // namespace tq::reports

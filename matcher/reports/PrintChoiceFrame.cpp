/*
 * Lets the user pick how a tree is printed and routes the job to that output. A click on the
 * picture button only emits printClicked; the window answers by calling print() with its job,
 * which reads the checked option and passes it to PrintTree. PrintTree sends the Excel, web page
 * and applet outputs to the TreeOutputHost and the printer choice to PrintTreeDefault, which needs
 * no host. The host pointer is borrowed, so it must outlive the frame or be replaced through
 * setOutputs.
 */
#include "matcher/reports/PrintChoiceFrame.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QStyle>
#include <cmath>

#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Units.h"

namespace tq::reports {

PrintChoiceFrame::PrintChoiceFrame(Arrangement arrangement, TreeOutputHost* outputs, QWidget* parent) : QGroupBox(parent) {
  setObjectName("FramePrint");
  // The options share this frame as parent, which makes Qt treat them as one exclusive group:
  // checking one unchecks the others.
  auto radio = [this](const QString& name, const QString& caption) {
    auto* r = new QRadioButton(caption, this);
    r->setObjectName(name);
    return r;
  };
  OptionPrintWeb = radio("OptionPrintWeb", "Print in Web Browser");
  OptionExcel = radio("OptionExcel", "Print in MS Excel");
  Option3 = radio("Option3", "Print Default");
  OptionPrintWeb->setChecked(true);
  // Runs once the three options exist and the web option is checked: with no outputs it moves the
  // choice to Option3, which a later setChecked on the web option would undo.
  setOutputs(outputs);
  cmdPrintObj = new QPushButton(this);
  cmdPrintObj->setObjectName("cmdPrintObj");
  cmdPrintObj->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  cmdPrintObj->setIconSize(QSize(ui::twipsToPixels(300), ui::twipsToPixels(300)));
  cmdPrintObj->setToolTip("Print Current TreeView");
  cmdPrintObj->setMinimumSize(ui::twipsToPixels(495), ui::twipsToPixels(470));
  if (arrangement == Stacked) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(ui::twipsToPixels(75), ui::twipsToPixels(60), ui::twipsToPixels(75), ui::twipsToPixels(60));
    grid->setVerticalSpacing(0);
    grid->addWidget(OptionPrintWeb, 0, 0);
    grid->addWidget(OptionExcel, 1, 0);
    grid->addWidget(Option3, 2, 0);
    grid->addWidget(cmdPrintObj, 1, 1, 2, 1, Qt::AlignBottom);
  } else {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(ui::twipsToPixels(75), ui::twipsToPixels(30), ui::twipsToPixels(75), ui::twipsToPixels(30));
    row->addWidget(OptionPrintWeb);
    row->addWidget(OptionExcel);
    row->addWidget(Option3);
    row->addWidget(cmdPrintObj);
  }
  connect(cmdPrintObj, &QPushButton::clicked, this, &PrintChoiceFrame::printClicked);
}

void PrintChoiceFrame::setOutputs(TreeOutputHost* outputs) {
  outputs_ = outputs;
  // An output that is not in place cannot be chosen; the tree's own printing always can.
  OptionExcel->setEnabled(outputs != nullptr);
  OptionPrintWeb->setEnabled(outputs != nullptr);
  // Covers the start as well as a later loss of the outputs. Getting outputs back enables the
  // options again but leaves Option3 checked.
  if (!outputs && !Option3->isChecked()) Option3->setChecked(true);
}

TreeOutput PrintChoiceFrame::choice() const {
  if (OptionExcel->isChecked()) return TreeOutput::Excel;
  if (OptionPrintWeb->isChecked()) return TreeOutput::WebPage;
  return TreeOutput::Printer;
}

void PrintChoiceFrame::setChoice(TreeOutput choice) {
  switch (choice) {
    case TreeOutput::WebPage: OptionPrintWeb->setChecked(true); break;
    case TreeOutput::Excel: OptionExcel->setChecked(true); break;
    case TreeOutput::Printer: Option3->setChecked(true); break;
    case TreeOutput::Applet:
    case TreeOutput::Graph: break;  // not offered by the frame
  }
}

void PrintChoiceFrame::print(const TreePrint& job) const { PrintTree(outputs_, choice(), job); }

int RandomFileNumber() {
  // generateDouble gives a value from 0 up to but not including 1: 0.5 becomes 49999.5 and rounds
  // to 50000, and the top values round to 99999. Numbers can repeat from one call to the next.
  return static_cast<int>(std::lround(QRandomGenerator::global()->generateDouble() * 99999.0));
}

bool PrintTreeDefault(treegrid::TreeGrid* tree, const QString& title) {
  if (!tree) return false;
  std::unique_ptr<QPrinter> printer = ui::ChoosePrinter(title);
  if (!printer) return false;
  // A document name already set on the printer is kept.
  if (printer->docName().isEmpty()) printer->setDocName(title);
  return tree->print(printer.get(), treegrid::PrintOptions{true, true});
}

void PrintTree(TreeOutputHost* outputs, TreeOutput output, const TreePrint& job) {
  switch (output) {
    case TreeOutput::Excel:
      if (outputs) outputs->printTreeViaExcel(job.tree, job.title);
      return;
    case TreeOutput::WebPage:
      // The file title is drawn here, anew for each print: the prefix "Rankings " and the number
      // 417 give "Rankings 417".
      if (outputs)
        outputs->printTreeViaWebBrowser(job.tree, job.colourMode, job.title,
                                        job.fileTitlePrefix + QString::number(RandomFileNumber()), job.subtitleKind);
      return;
    case TreeOutput::Printer:
      PrintTreeDefault(job.tree, job.title);
      return;
    case TreeOutput::Applet:
      OutputTreeApplet(outputs, job);
      return;
    case TreeOutput::Graph:
      return;
  }
}

void OutputTreeApplet(TreeOutputHost* outputs, const TreePrint& job) {
  if (!outputs) return;
  outputs->outputTreeToWebBrowser(job.tree, job.colourMode, job.title,
                                  job.fileTitlePrefix + QString::number(RandomFileNumber()), job.subtitleKind);
}

}  // namespace tq::reports

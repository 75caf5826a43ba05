// The print choice that every printing window shows, the tree's own printing through the print
// dialog, and the program's tree outputs behind the choices.
#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QRadioButton>

#include "matcher/reports/PrintChoiceFrame.h"
#include "platform/db/Database.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/Dialogs.h"
#include "test_support.h"
#include "tests/matcher/reports/RecordingTreeOutputs.h"

using namespace tq;
using namespace tq::reports;

namespace {

// Records what reaches the tree outputs.
class Printing : public ::testing::Test {
 protected:
  // Two scores go into a new database in the scratch folder, and the data control reads them
  // before the tree is bound to it, so that the tree has rows to print.
  void SetUp() override {
    db::createDatabaseFile(dir.file("t.zyn"));
    db::Connection c(dir.file("t.zyn"));
    c.execute("CREATE TABLE tbl_Scores (MatchObject VARCHAR(255), OverallScore REAL, Rank INTEGER)");
    c.execute("INSERT INTO tbl_Scores VALUES ('Bingham', 81.5, 1)");
    c.execute("INSERT INTO tbl_Scores VALUES ('Bagdad', 60, 2)");
    control.setConnectionString(dir.file("t.zyn"));
    control.setRecordSource("tbl_Scores");
    control.refresh();
    tree.setDataControl(&control);
  }

  test::ScratchDir dir;
  treegrid::DataControl control;
  treegrid::TreeGrid tree;
  test::RecordingTreeOutputs outputs;
  // A short name for the recorder's own list, not a copy. It must be declared after outputs, which
  // it refers into.
  std::vector<test::RecordingTreeOutputs::Call>& calls = outputs.calls;
  ui::ScriptedDialogs dialogs;
};

TEST_F(Printing, FrameStartsOnTheWebOptionAndPrintsByTheChosenOne) {
  PrintChoiceFrame frame(PrintChoiceFrame::InRow, &outputs);
  EXPECT_EQ(frame.objectName(), "FramePrint");
  EXPECT_TRUE(frame.title().isEmpty());
  EXPECT_EQ(frame.OptionPrintWeb->text(), "Print in Web Browser");
  EXPECT_EQ(frame.OptionExcel->text(), "Print in MS Excel");
  EXPECT_EQ(frame.Option3->text(), "Print Default");
  EXPECT_TRUE(frame.cmdPrintObj->text().isEmpty());
  EXPECT_EQ(frame.cmdPrintObj->toolTip(), "Print Current TreeView");
  // With a host present the frame starts on the web page; without one it starts on the printer, as
  // a later test shows.
  EXPECT_EQ(frame.choice(), tq::reports::TreeOutput::WebPage);

  int clicked = 0;
  // A click on the button only raises the signal. The window that holds the frame answers it by
  // passing its job to print, which then follows the option checked at that moment.
  QObject::connect(&frame, &PrintChoiceFrame::printClicked, [&] {
    ++clicked;
    frame.print({&tree, "Comparison Rankings for Q against other Match Objects", ColourMode::None, "Rankings ",
                 SubtitleKind::Ranking});
  });
  frame.cmdPrintObj->click();
  frame.OptionExcel->click();
  frame.cmdPrintObj->click();
  EXPECT_EQ(clicked, 2);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].output, "Web");
  EXPECT_EQ(calls[0].tree, &tree);
  // The recorder keeps enums as numbers: 0 is ColourMode::None, and the 1 below is
  // SubtitleKind::Ranking.
  EXPECT_EQ(calls[0].colourMode, 0);
  EXPECT_EQ(calls[0].subtitleKind, 1);
  EXPECT_EQ(calls[0].title, "Comparison Rankings for Q against other Match Objects");
  ASSERT_TRUE(calls[0].fileTitle.startsWith("Rankings "));
  bool number = false;
  // The file title is the given stem plus a random number. "Rankings " has nine characters, so
  // "Rankings 4711" leaves "4711" here; toInt clears the flag if anything but a number follows.
  const int n = calls[0].fileTitle.mid(9).toInt(&number);
  EXPECT_TRUE(number && n >= 0 && n <= 99999) << calls[0].fileTitle.toStdString();
  EXPECT_EQ(calls[1].output, "Excel");
  EXPECT_EQ(calls[1].title, "Comparison Rankings for Q against other Match Objects");
  // Neither the web page nor Excel goes through a dialog.
  EXPECT_TRUE(dialogs.log().isEmpty());
}

TEST_F(Printing, PrintDefaultWritesThePdfTheDialogChoseAndACancelPrintsNothing) {
  PrintChoiceFrame frame(PrintChoiceFrame::Stacked, &outputs);
  frame.setChoice(tq::reports::TreeOutput::Printer);
  EXPECT_TRUE(frame.Option3->isChecked());
  const QString pdf = dir.file("ranks.pdf");
  // The answers are used in the order they are queued: the first print gets the file, the second
  // is cancelled. Both must be waiting before print is called.
  dialogs.queuePrinterPdf(pdf);
  dialogs.queuePrinterCancel();
  const TreePrint job{&tree, "Ranks", ColourMode::None, "Rankings ", SubtitleKind::Ranking};
  frame.print(job);
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.read(5).startsWith("%PDF"));
  f.close();
  // Removed so that a file found after the second print could only come from that print.
  QFile::remove(pdf);
  frame.print(job);
  EXPECT_FALSE(QFile::exists(pdf));
  // The default printing bypasses the host, so the recorder sees nothing of it.
  EXPECT_TRUE(calls.empty());
  // The cancelled print counts too, since its dialog was shown.
  ASSERT_EQ(dialogs.log().size(), 2);
  EXPECT_EQ(dialogs.log()[0].kind, ui::ScriptedDialogs::Shown::Print);
  EXPECT_EQ(dialogs.log()[0].text, "Ranks");
  EXPECT_FALSE(PrintTreeDefault(nullptr, "x"));
}

TEST_F(Printing, OptionsWithoutTheirOutputAreDisabled) {
  // Web and Excel need a host to go to and are disabled without one. Printing through the dialog
  // needs none, so it stays enabled and becomes the choice.
  PrintChoiceFrame frame(PrintChoiceFrame::Stacked, nullptr);
  EXPECT_FALSE(frame.OptionPrintWeb->isEnabled());
  EXPECT_FALSE(frame.OptionExcel->isEnabled());
  EXPECT_TRUE(frame.Option3->isEnabled());
  EXPECT_EQ(frame.choice(), tq::reports::TreeOutput::Printer);
}

TEST_F(Printing, AppletOutputAndEmptyEntriesDoNothing) {
  // This call goes straight to the applet output, with no frame or option involved. Both enum
  // values are recorded as 2, ByMatchType and MatchResult.
  OutputTreeApplet(&outputs, {&tree, "Title", ColourMode::ByMatchType, "Match Results ", SubtitleKind::MatchResult});
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].output, "Applet");
  EXPECT_EQ(calls[0].colourMode, 2);
  EXPECT_EQ(calls[0].subtitleKind, 2);
  EXPECT_TRUE(calls[0].fileTitle.startsWith("Match Results "));
  const TreePrint job{&tree, "T", ColourMode::None, "Rankings ", SubtitleKind::None};
  // Without a host these calls return quietly, so the count below stays at the one applet call
  // made above.
  PrintTree(nullptr, tq::reports::TreeOutput::Excel, job);
  PrintTree(nullptr, tq::reports::TreeOutput::WebPage, job);
  OutputTreeApplet(nullptr, job);
  EXPECT_EQ(calls.size(), 1u);
  // The number is random, so many draws are checked; both 0 and 99999 are allowed.
  for (int i = 0; i < 200; ++i) {
    const int n = RandomFileNumber();
    ASSERT_TRUE(n >= 0 && n <= 99999) << n;
  }
}

}  // namespace

#include <gtest/gtest.h>

#include <QPrinter>

#include "platform/ui/Dialogs.h"
#include "platform/ui/Status.h"

using namespace tq::ui;

TEST(ScriptedDialogs, RecordsWhatWasShownAndAnswersInOrder) {
  setProgramTitle("Tessor");
  ScriptedDialogs script;
  script.queueAnswer(Answer::No);
  EXPECT_EQ(MsgBox("Are you sure?", Buttons::YesNo, Icon::Question, "Exiting Tessor"), Answer::No);
  // Without a queued answer the first button is pressed; without a title the program's shows.
  EXPECT_EQ(MsgBox("Invalid Database", Buttons::OK, Icon::Exclamation), Answer::OK);
  ASSERT_EQ(script.messages().size(), 2);
  const auto m = script.messages();
  EXPECT_EQ(m[0].title, "Exiting Tessor");
  EXPECT_EQ(m[0].buttons, Buttons::YesNo);
  EXPECT_EQ(m[0].icon, Icon::Question);
  EXPECT_EQ(m[1].title, "Tessor");
  EXPECT_EQ(script.messageTexts(), (QStringList{"Are you sure?", "Invalid Database"}));
}

TEST(ScriptedDialogs, FileDialogsAndInputBoxes) {
  ScriptedDialogs script;
  script.queueFile("/tmp/a.tqr");
  EXPECT_EQ(dialogs().saveFile({"Save As...", "ZYN Tessor Results Database (*.tqr)|*.tqr", "", "Q Against M"}),
            "/tmp/a.tqr");
  EXPECT_EQ(dialogs().openFile({"Open", "*.zyn", "", ""}), "");  // nothing queued: cancelled
  script.queueInput("hello");
  EXPECT_EQ(InputBox("Name:"), "hello");
  ASSERT_EQ(script.log().size(), 3);
  EXPECT_EQ(script.log()[0].fileName, "Q Against M");
  EXPECT_EQ(script.log()[0].filter, "ZYN Tessor Results Database (*.tqr)|*.tqr");
}

TEST(ScriptedDialogs, PrintDialogGivesAPdfPrinterOrACancel) {
  ScriptedDialogs script;
  script.queuePrinterPdf("/tmp/out.pdf");
  script.queuePrinterCancel();
  std::unique_ptr<QPrinter> first = ChoosePrinter("Rankings");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->outputFormat(), QPrinter::PdfFormat);
  EXPECT_EQ(first->outputFileName(), "/tmp/out.pdf");
  EXPECT_EQ(first->docName(), "Rankings");
  EXPECT_FALSE(ChoosePrinter("Advice"));
  EXPECT_FALSE(ChoosePrinter("Advice"));  // nothing queued: cancelled
  ASSERT_EQ(script.log().size(), 3);
  EXPECT_EQ(script.log()[0].kind, ScriptedDialogs::Shown::Print);
  EXPECT_EQ(script.log()[0].text, "Rankings");
  EXPECT_EQ(script.log()[0].answer, Answer::OK);
  EXPECT_EQ(script.log()[1].answer, Answer::Cancel);
  EXPECT_TRUE(script.messages().isEmpty());
}

TEST(Dialogs, QtFilterFromBarForm) {
  EXPECT_EQ(qtFilter("ZYN Results (*.tqr)|*.tqr"), "ZYN Results (*.tqr)");
  EXPECT_EQ(qtFilter("Databases|*.zyn;*.mdb|All|*.*"), "Databases (*.zyn *.mdb);;All (*.*)");
}

TEST(Status, SinkAndBusyPointer) {
  QString shown;
  setStatusSink([&](const QString& t) { shown = t; });
  ShowStatus("Ready.");
  EXPECT_EQ(shown, "Ready.");
  EXPECT_EQ(currentStatus(), "Ready.");
  setStatusSink(nullptr);
  SetBusyPointer();
  EXPECT_TRUE(isBusyPointerShown());
  RestorePointer();
  EXPECT_FALSE(isBusyPointerShown());
  {
    BusyPointer b;
    EXPECT_TRUE(isBusyPointerShown());
  }
  EXPECT_FALSE(isBusyPointerShown());
}

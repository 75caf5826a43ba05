/*
 * Checks how a bracketed command line turns into the program's state, what a start needs on disk,
 * and how a start ends that opens no window. The state is one shared object reached through
 * Program(), so it is reset around each use. The first test compares paths as text only; the
 * RequiredFiles tests build their lines from shipped files copied to a scratch directory. Message
 * boxes are caught by a ScriptedDialogs object, which the tests then read.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "EditorFixture.h"
#include "editor/shell/EditorState.h"
#include "editor/shell/StartUp.h"
#include "platform/ui/Dialogs.h"

namespace tq::editor {
namespace {

// Expected paths are made by plain joining, so the closing slash has to stay. The blank in the
// name shows that a folder with a blank comes through whole.
const QString kFolder = "/opt/tq app/External/";

// What the state must hold after one line. The index table is compared with two fields,
// KBIndexTable and CurrentNodeTable, which both start on it.
struct Expected {
  bool splash;
  QString ontology, kb, index;
  int command;
  qint64 caller;
};

// Kind and folder are set before the line is applied, because blank tokens fall back on them: the
// instance kind gets My_Instances.zyn below the folder, the model kind My_Models.zyn. The reset
// comes first so that no case inherits a value from the one before.
void apply(const EditorKind& kind, const QString& line) {
  Program().reset();
  Program().kind = &kind;
  Program().EditorFolder = kFolder;
  ApplyCommandLine(line);
}

// Tokens count by position: splash, ontology, knowledge base, index table, command, caller. The
// junk line therefore yields 1, a.zyn, b.zyn, tbl_X, 3 and 77. A command of 40000 is past 32767,
// the most a signed 16-bit number holds, and ends as 0.
TEST(EditorCommandLine, TokensOfBothKinds) {
  const struct {
    const EditorKind& kind;
    const char* line;
    Expected e;
  } cases[] = {
      {InstanceEditor(), "", {true, kFolder + "zyn_ont.zyn", kFolder + "My_Instances.zyn", "tbl_UserInstances", 0, 0}},
      {ModelEditor(), "", {true, kFolder + "zyn_ont.zyn", kFolder + "My_Models.zyn", "tbl_UserModels", 0, 0}},
      {InstanceEditor(), "<0> <> <> <> <-1>",
       {false, kFolder + "zyn_ont.zyn", kFolder + "My_Instances.zyn", "tbl_UserInstances", -1, 0}},
      {ModelEditor(), "<1> </data/TQ_ont.zyn> </home/u/My Models.zyn> <tbl_Mine> <0> <4242>",
       {true, "/data/TQ_ont.zyn", "/home/u/My Models.zyn", "tbl_Mine", 0, 4242}},
      // Text outside brackets is dropped; "<" inside a token opens the next; the last runs on.
      {InstanceEditor(), "junk<1>x <a.zyn <b.zyn> y<tbl_X> <3> <77",
       {true, kFolder + "a.zyn", kFolder + "b.zyn", "tbl_X", 3, 77}},
      // A blank followed by "1" is no splash; blanks only are.
      {InstanceEditor(), "< 1>", {false, kFolder + "zyn_ont.zyn", kFolder + "My_Instances.zyn", "tbl_UserInstances", 0, 0}},
      {InstanceEditor(), "<   >", {true, kFolder + "zyn_ont.zyn", kFolder + "My_Instances.zyn", "tbl_UserInstances", 0, 0}},
      // Paths starting with ".." go under the folder; relative paths with "/" stay.
      {InstanceEditor(), "<0> <../DB/TQ_ont.zyn> <data/kb.zyn>",
       {false, kFolder + "../DB/TQ_ont.zyn", "data/kb.zyn", "tbl_UserInstances", 0, 0}},
      // Numbers that do not fit their width, or are no numbers, count as blank.
      {InstanceEditor(), "<0> <> <> <> <40000> <99999999999>",
       {false, kFolder + "zyn_ont.zyn", kFolder + "My_Instances.zyn", "tbl_UserInstances", 0, 0}},
      {InstanceEditor(), "<0> <> <> <> < -2 > <1.5>",
       {false, kFolder + "zyn_ont.zyn", kFolder + "My_Instances.zyn", "tbl_UserInstances", -2, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    apply(c.kind, c.line);
    const EditorState& s = Program();
    EXPECT_EQ(s.ShowSplash, c.e.splash);
    EXPECT_EQ(s.OntologyDBPath, c.e.ontology);
    EXPECT_EQ(s.KBDatabasePath, c.e.kb);
    EXPECT_EQ(s.KBIndexTable, c.e.index);
    EXPECT_EQ(s.CurrentNodeTable, c.e.index);
    EXPECT_EQ(s.EditorCommand, c.e.command);
    EXPECT_EQ(s.CallerWindow, c.e.caller);
  }
  Program().reset();
}

class RequiredFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    copy_ = test::CopyShipped(InstanceEditor(), dir_.path());
    Program().reset();
  }
  void TearDown() override { Program().reset(); }
  tq::test::ScratchDir dir_;
  test::ShippedCopy copy_;
  // Gives the path at which the tests look for a settings file.
  test::IsolatedEnvironment env_;
};

// The first line names three things that exist and must pass; each of the others spoils one of
// them. The last name holds a ], which would close a bracketed SQL name early, and must count as a
// missing table just as tbl_Nothing does.
TEST_F(RequiredFiles, MissingFileIndexTableAndRefusedStart) {
  const struct {
    QString line;
    bool ok;
  } cases[] = {
      {"<0> <" + copy_.ontology + "> <" + copy_.kb + "> <tbl_Instances> <0> <0>", true},
      {"<0> <" + copy_.ontology + "> <" + dir_.file("none.zyn") + "> <tbl_Instances> <0> <0>", false},
      {"<0> <" + dir_.file("none.zyn") + "> <" + copy_.kb + "> <tbl_Instances> <0> <0>", false},
      {"<0> <" + copy_.ontology + "> <" + copy_.kb + "> <tbl_Nothing> <0> <0>", false},
      {"<0> <" + copy_.ontology + "> <" + copy_.kb + "> <tbl_Instances]; DROP TABLE x> <0> <0>", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line.toStdString());
    // New for each case, so the single message counted below belongs to this line alone.
    ui::ScriptedDialogs dialogs;
    Program().reset();
    Program().EditorFolder = dir_.path() + "/";
    ApplyCommandLine(c.line);
    EXPECT_EQ(CheckRequiredFiles(), c.ok);
    if (!c.ok) {
      ASSERT_EQ(dialogs.messages().size(), 1);
      EXPECT_EQ(dialogs.messages()[0].text, "One or more required file is missing.  Please contact Tarnwell Ltd.");
      EXPECT_EQ(dialogs.messages()[0].title, "Missing File");
      EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Critical);
    }
  }
  // A refused start: the box, no window, no settings written.
  ui::ScriptedDialogs dialogs;
  const StartResult r = StartEditor(InstanceEditor(), dir_.path(),
                                    "<0> <" + copy_.ontology + "> <" + dir_.file("none.zyn") + "> <tbl_Instances> <0> <1>");
  EXPECT_EQ(r.outcome, StartOutcome::Refused);
  EXPECT_EQ(dialogs.messageTexts(), QStringList{"One or more required file is missing.  Please contact Tarnwell Ltd."});
  EXPECT_FALSE(QFileInfo::exists(env_.settingsFile(InstanceEditor())));
  // Handles what is still queued while the dialogs object and the scratch files exist.
  QCoreApplication::processEvents();
}

// The fifth token, -1, is the close command. With no copy running it must end without a box, not
// even the one for missing files.
TEST_F(RequiredFiles, CloseCommandWithNoCopyRunningEndsAtOnce) {
  ui::ScriptedDialogs dialogs;
  EXPECT_EQ(StartEditor(ModelEditor(), dir_.path(), "<0> <> <> <> <-1>").outcome, StartOutcome::NothingToClose);
  EXPECT_TRUE(dialogs.log().isEmpty());
  EXPECT_FALSE(QFileInfo::exists(env_.settingsFile(ModelEditor())));
}

}  // namespace
}  // namespace tq::editor

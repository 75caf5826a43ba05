/*
 * Checks the rules around the program's own files and tables: how paths are built from the program
 * folder, which files may not be overwritten, which working tables are emptied, and which pane
 * indexes are valid. The install paths, pane slots and system connection are global, so tests set
 * them before use and the guard fixture and the table test tidy up afterwards. The overwrite check
 * draws on both the paths and the slots, and its refusals are read from scripted dialogs.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "kb/ConnectionString.h"
#include "kb/Identify.h"
#include "kb/KnowledgeBase.h"
#include "matcher/store/Connections.h"
#include "matcher/store/Identify.h"
#include "matcher/store/InstallPaths.h"
#include "matcher/store/PaneSlots.h"
#include "platform/ui/Dialogs.h"
#include "test_support.h"

using namespace tq;
using namespace tq::store;

namespace {

TEST(InstallPaths, FixedPartsBelowTheProgramFolder) {
  SetInstallPaths("/opt/tq app");
  EXPECT_EQ(paths().AppFolder, "/opt/tq app/");
  EXPECT_EQ(paths().SysDBPath, "/opt/tq app/DB/TQ_sys.zyn");
  EXPECT_EQ(paths().BackupFolder, "/opt/tq app/DB/BU/");
  EXPECT_EQ(paths().InstanceEditorPath, "/opt/tq app/External/TQ_InstanceModule");
  SetInstallPaths("/");
  EXPECT_EQ(paths().AppFolder, "/");  // no doubled separator
  EXPECT_EQ(paths().OntDBPath, "/DB/TQ_ont.zyn");
  // The two escaped bytes are the UTF-8 form of one letter. The literal is split after them
  // because a hex escape takes in every hex digit that follows, and "ac" of "ackup" would be
  // swallowed.
  EXPECT_EQ(BackupFileName("x.zyn"), QString::fromUtf8("/DB/BU/\xc3\x9f" "ackup x.zyn"));
}

// Gives each test a program folder with an identified system database, a separate user folder, and
// scripted dialogs that record the messages shown.
class OverwriteGuard : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::setProgramTitle("Tessor");
    QDir().mkpath(dir.file("app/DB"));
    QDir().mkpath(dir.file("user"));
    // Has to come before the first use of paths(), which would otherwise still describe the folder
    // set by an earlier test.
    SetInstallPaths(dir.file("app"));
    // A working database identified by its own details.
    db::createDatabaseFile(paths().SysDBPath);
    db::Connection c(paths().SysDBPath);
    c.execute(kb::GetVersionDetailsTableDDL());
    c.execute(kb::GetVersionTextRowSQL("DataDomain", "TQ", ""));
    c.execute(kb::GetVersionNumberRowSQL("VersionID", 4, ""));
    c.execute(kb::GetVersionTextRowSQL("IndexTableName", "tbl_none", ""));
    c.execute(kb::GetVersionNumberRowSQL("DBType", 4, ""));
  }
  void TearDown() override {
    // The slots outlive the test, and a path left in one of the sixteen would make its file count
    // as open in later tests.
    for (int k = 0; k < 16; ++k) PaneSlots(k).DBPath.clear();
  }
  test::ScratchDir dir;
  ui::ScriptedDialogs script;
};

TEST_F(OverwriteGuard, RefusesSystemFilesAndOpenKnowledgeBases) {
  EXPECT_TRUE(IsOverwriteForbidden(paths().SysDBPath));
  // A system path that is not (yet) a database is still a system file.
  EXPECT_TRUE(IsOverwriteForbidden(paths().OntDBPath));
  const QString open = dir.file("user/mine.zyn");
  kb::CreateKnowledgeBase(open, "tbl_UserModels", kb::kUserModels);
  // Entering the path in a slot is enough to make the file count as open; no connection to it is
  // needed.
  PaneSlots(RightMdlUser).DBPath = open;
  // The same file reached another way is the same file.
  EXPECT_TRUE(IsOverwriteForbidden(dir.file("user/../user/mine.zyn")));
  QFile::link(open, dir.file("link.zyn"));
  EXPECT_TRUE(IsOverwriteForbidden(dir.file("link.zyn")));
  EXPECT_FALSE(IsOverwriteForbidden(dir.file("user/new.zyn")));
  const auto shown = script.messages();
  // Five checks give four messages, because the permitted new file must pass without a dialog.
  ASSERT_EQ(shown.size(), 4);
  EXPECT_EQ(shown[0].text, "You cannot overwrite a system file.");
  EXPECT_EQ(shown[1].text, "You cannot overwrite a system file.");
  EXPECT_EQ(shown[2].text, "You cannot overwrite a database that is currently open.");
  EXPECT_EQ(shown[3].text, "You cannot overwrite a database that is currently open.");
  for (const auto& m : shown) {
    EXPECT_EQ(m.title, "Tessor");
    EXPECT_EQ(m.icon, ui::Icon::Exclamation);
    EXPECT_EQ(m.buttons, ui::Buttons::OK);
  }
}

TEST(WorkingTables, ClearWorkingTablesLeavesAdviceAndScores) {
  test::ScratchDir dir;
  const QString p = dir.file("sys.zyn");
  db::createDatabaseFile(p);
  // A reference to the shared connection that ClearWorkingTables works on, not a local one, so it
  // has to be closed again at the end of the test.
  db::Connection& c = SystemDBConnection();
  c.open(kb::GetConnectionString(p));
  const QStringList cleared{"tbl_Right_SingleInstance", "tbl_Right_SingleModel", "tbl_Left_SingleInstance",
                            "tbl_Left_SingleModel", "tbl_MatchedObj", "tbl_Results", "tbl_AdditionalResults",
                            "tbl_QueriedObj", "tbl_Scores"};
  // The names are close: tbl_Scores is emptied, but tbl_PrologScores must keep its row.
  const QStringList kept{"tbl_Advice_PosAdd", "tbl_Advice_PosEdit", "tbl_Advice_NegAdd", "tbl_Advice_NegEdit",
                         "tbl_PrologScores"};
  // Each table gets exactly one row, so a count of 0 means emptied and 1 means untouched.
  for (const QString& t : cleared + kept) {
    c.execute("CREATE TABLE [" + t + "] (x INTEGER)");
    c.execute("INSERT INTO [" + t + "] VALUES (1)");
  }
  ClearWorkingTables();
  for (const QString& t : cleared) EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM [" + t + "]").toInt(), 0) << t.toStdString();
  for (const QString& t : kept) EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM [" + t + "]").toInt(), 1) << t.toStdString();
  // A missing table stops the emptying with an error, and no transaction stays open.
  c.execute("DROP TABLE tbl_Results");
  EXPECT_THROW(ClearWorkingTables(), db::DbError);
  EXPECT_FALSE(c.inTransaction());
  c.close();
}

TEST(PaneSlotsTable, KeysAndCategories) {
  EXPECT_EQ(GetPaneCategoryBit(0), 1);
  EXPECT_EQ(GetPaneCategoryBit(13), 2);
  EXPECT_EQ(GetPaneCategoryBit(10), 4);
  EXPECT_EQ(GetPaneCategoryBit(15), 8);
  // Index 16 is just past the last pane. The category lookup answers it with 0, no bit set, while
  // PaneSlots throws for the same index.
  EXPECT_EQ(GetPaneCategoryBit(16), 0);
  EXPECT_THROW(PaneSlots(16), std::out_of_range);
  EXPECT_THROW(PaneSlots(-1), std::out_of_range);
}

}  // namespace

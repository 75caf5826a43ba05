#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>

#include "matcher/store/Connections.h"
#include "matcher/store/Identify.h"
#include "matcher/store/InstallPaths.h"
#include "matcher/store/KnowledgeBase.h"
#include "matcher/store/PaneSlots.h"
#include "platform/ui/Dialogs.h"
#include "test_support.h"

using namespace tq;
using namespace tq::store;

namespace {

QByteArray fileHash(const QString& p) {
  QFile f(p);
  f.open(QIODevice::ReadOnly);
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
}

// A file with the given tables and, when rows are given, a tbl_VersionDetails holding them.
QString makeFile(const test::ScratchDir& dir, const QString& name, const QStringList& tables,
                 const QStringList& detailRows = {}, bool withDetails = false) {
  const QString p = dir.file(name);
  db::createDatabaseFile(p);
  db::Connection c(p);
  for (const QString& t : tables) c.execute("CREATE TABLE [" + t + "] (x INTEGER)");
  if (withDetails) {
    c.execute(GetVersionDetailsTableDDL());
    for (const QString& r : detailRows) c.execute(r);
  }
  return p;
}

TEST(IdentifyDatabase, VersionDetailsVariants) {
  test::ScratchDir dir;
  const QString domain = GetVersionTextRowSQL("DataDomain", "TQ", "");
  const QString version = GetVersionNumberRowSQL("VersionID", 4, "");
  const QString index = GetVersionTextRowSQL("IndexTableName", "tbl_Models", "");
  const auto type = [](int t) { return GetVersionNumberRowSQL("DBType", t, ""); };
  struct Case {
    const char* name;
    QStringList rows;
    bool identified;
    int dbType;
  } cases[] = {
      {"full.zyn", {domain, version, index, type(0)}, true, 0},
      {"nodomain.zyn", {version, index, type(1)}, true, 1},
      {"type7.zyn", {domain, version, index, type(7)}, false, 0},
      {"typeneg.zyn", {domain, version, index, type(-1)}, false, 0},
      {"notype.zyn", {domain, version, index}, false, 0},
      {"noindex.zyn", {domain, version, type(2)}, false, 0},
      {"noversion.zyn", {domain, index, type(2)}, false, 0},
      {"results.zyn", {domain, version, GetVersionTextRowSQL("IndexTableName", "tbl_none", ""), type(6)}, true, 6},
  };
  for (const auto& c : cases) {
    const QString p = makeFile(dir, c.name, {"tbl_Models"}, c.rows, true);
    DatabaseIdentity id;
    EXPECT_EQ(IdentifyDatabase(p, id), c.identified) << c.name;
    if (c.identified) {
      EXPECT_EQ(id.DataDomain, "TQ") << c.name;
      EXPECT_EQ(id.VersionID, 4) << c.name;
      EXPECT_EQ(id.DBType, c.dbType) << c.name;
    }
  }
}

TEST(IdentifyDatabase, OldestLayoutByTableNames) {
  test::ScratchDir dir;
  struct Case {
    const char* name;
    QStringList tables;
    bool identified;
    int dbType;
    const char* index;
  } cases[] = {
      {"m3.zyn", {"tbl_UserModels_BU", "tbl_UserDepositTypes", "tbl_UserModels"}, true, 2, "tbl_UserModels"},
      {"i3.zyn", {"tbl_UserInstances", "tbl_UserInstanceTypes", "tbl_UserInstances_BU"}, true, 3, "tbl_UserInstances"},
      {"ei.zyn", {"tbl_Export_Instances"}, true, 3, "tbl_Export_Instances"},
      {"em.zyn", {"tbl_Export_Models"}, true, 2, "tbl_Export_Models"},
      {"m4.zyn", {"tbl_UserModels", "tbl_UserDepositTypes", "tbl_UserModels_BU", "tbl_Other"}, false, 0, ""},
      {"mixed.zyn", {"tbl_UserModels", "tbl_UserInstanceTypes", "tbl_UserModels_BU"}, false, 0, ""},
      {"two.zyn", {"tbl_UserModels", "tbl_UserModels_BU"}, false, 0, ""},
      {"other.zyn", {"tbl_Something"}, false, 0, ""},
      {"empty.zyn", {}, false, 0, ""},
      {"foreign.zyn", {"MSysObjects", "~TMPCLP1", "tbl_Export_Models"}, true, 2, "tbl_Export_Models"},
  };
  for (const auto& c : cases) {
    const QString p = makeFile(dir, c.name, c.tables);
    DatabaseIdentity id;
    EXPECT_EQ(IdentifyDatabase(p, id), c.identified) << c.name;
    if (c.identified) {
      EXPECT_EQ(id.VersionID, 1) << c.name;
      EXPECT_EQ(id.DBType, c.dbType) << c.name;
      EXPECT_EQ(id.IndexTableName, c.index) << c.name;
    }
  }
}

TEST(IdentifyDatabase, NeverWritesAndRefusesNonDatabases) {
  test::ScratchDir dir;
  const QString kb = dir.file("user.zyn");
  CreateKnowledgeBase(kb, "tbl_UserInstances", kUserInstances);
  const QByteArray before = fileHash(kb);
  DatabaseIdentity id;
  EXPECT_TRUE(IdentifyDatabase(kb, id));
  EXPECT_EQ(fileHash(kb), before);

  const QString text = dir.file("text.zyn");
  QFile f(text);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("Just some text in a file named like a knowledge base.");
  f.close();
  EXPECT_FALSE(IdentifyDatabase(text, id));
  EXPECT_FALSE(IdentifyDatabase(dir.file("missing.zyn"), id));
}

TEST(VersionDetails, Readers) {
  test::ScratchDir dir;
  const QString p = makeFile(dir, "v.zyn", {}, {GetVersionTextRowSQL("A", "text", ""), GetVersionNumberRowSQL("B", 9, "")}, true);
  db::Connection c(p);
  QString t = "unchanged";
  qint64 n = -5;
  EXPECT_TRUE(ReadVersionDetailText(c, "A", t));
  EXPECT_EQ(t, "text");
  EXPECT_FALSE(ReadVersionDetailText(c, "B", t));  // a number row is no text row
  EXPECT_EQ(t, "text");
  EXPECT_TRUE(ReadVersionDetailNumber(c, "B", n));
  EXPECT_EQ(n, 9);
  EXPECT_FALSE(ReadVersionDetailNumber(c, "Missing", n));
  EXPECT_EQ(n, 9);
}

class OverwriteGuard : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::setProgramTitle("Tessor");
    QDir().mkpath(dir.file("app/DB"));
    QDir().mkpath(dir.file("user"));
    SetInstallPaths(dir.file("app"));
    // A working database identified by its own details.
    db::createDatabaseFile(paths().SysDBPath);
    db::Connection c(paths().SysDBPath);
    c.execute(GetVersionDetailsTableDDL());
    c.execute(GetVersionTextRowSQL("DataDomain", "TQ", ""));
    c.execute(GetVersionNumberRowSQL("VersionID", 4, ""));
    c.execute(GetVersionTextRowSQL("IndexTableName", "tbl_none", ""));
    c.execute(GetVersionNumberRowSQL("DBType", 4, ""));
  }
  void TearDown() override {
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
  CreateKnowledgeBase(open, "tbl_UserModels", kUserModels);
  PaneSlots(RightMdlUser).DBPath = open;
  // The same file reached another way is the same file.
  EXPECT_TRUE(IsOverwriteForbidden(dir.file("user/../user/mine.zyn")));
  QFile::link(open, dir.file("link.zyn"));
  EXPECT_TRUE(IsOverwriteForbidden(dir.file("link.zyn")));
  EXPECT_FALSE(IsOverwriteForbidden(dir.file("user/new.zyn")));
  const auto shown = script.messages();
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
  db::Connection& c = SystemDBConnection();
  c.open(GetConnectionString(p));
  const QStringList cleared{"tbl_Right_SingleInstance", "tbl_Right_SingleModel", "tbl_Left_SingleInstance",
                            "tbl_Left_SingleModel", "tbl_MatchedObj", "tbl_Results", "tbl_AdditionalResults",
                            "tbl_QueriedObj", "tbl_Scores"};
  const QStringList kept{"tbl_Advice_PosAdd", "tbl_Advice_PosEdit", "tbl_Advice_NegAdd", "tbl_Advice_NegEdit",
                         "tbl_PrologScores"};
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

TEST(IdentifyDatabase, PathsHoldingSemicolonsAndEquals) {
  test::ScratchDir dir;
  for (const char* name : {"a;b.zyn", "x = y; z.zyn", "odd;Jet OLEDB:q.zyn"}) {
    const QString p = dir.file(name);
    CreateKnowledgeBase(p, "tbl_UserInstances", kUserInstances);
    DatabaseIdentity id;
    ASSERT_TRUE(IdentifyDatabase(p, id)) << name;
    EXPECT_EQ(id.DBType, kUserInstances) << name;
    EXPECT_EQ(id.IndexTableName, "tbl_UserInstances") << name;
    db::Connection c(GetConnectionString(p));
    EXPECT_EQ(c.path(), p) << name;
    EXPECT_EQ(c.scalar("SELECT Title FROM tbl_UserInstances").toString(), "Instances:") << name;
  }
  // Nothing was made at the cut-off paths the first ';' would give.
  EXPECT_FALSE(QFile::exists(dir.file("a")));
  EXPECT_FALSE(QFile::exists(dir.file("x = y")));
  EXPECT_FALSE(QFile::exists(dir.file("odd")));
}

TEST(PaneSlotsTable, KeysAndCategories) {
  EXPECT_EQ(GetPaneCategoryBit(0), 1);
  EXPECT_EQ(GetPaneCategoryBit(13), 2);
  EXPECT_EQ(GetPaneCategoryBit(10), 4);
  EXPECT_EQ(GetPaneCategoryBit(15), 8);
  EXPECT_EQ(GetPaneCategoryBit(16), 0);
  EXPECT_THROW(PaneSlots(16), std::out_of_range);
  EXPECT_THROW(PaneSlots(-1), std::out_of_range);
}

}  // namespace

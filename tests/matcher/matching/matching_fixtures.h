#pragma once
// Shared pieces of the matching tests: node tables in scratch databases, a scratch install
// folder with a rule program of the test's own, and the engine's state put back after a test.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QVector>
#include <optional>

#include "KnowledgeBaseBuilder.h"
#include "kb/KnowledgeBase.h"
#include "matcher/matching/DescriptionFacts.h"
#include "matcher/matching/LogicServerBinding.h"
#include "matcher/matching/MatchObjectList.h"
#include "matcher/matching/MatchingRun.h"
#include "matcher/results/ProgressWindow.h"
#include "matcher/store/InstallPaths.h"
#include "matcher/store/MatcherState.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Status.h"
#include "test_support.h"

namespace tq::test {

inline void writeText(const QString& path, const QString& text) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  f.write(text.toUtf8());
}

inline QString readText(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(f.readAll());
}

// A node table, with its rows, in a database file (made when missing).
inline void makeNodeTable(const QString& dbPath, const QString& table, const QVector<kb::NodeRow>& rows) {
  if (!QFile::exists(dbPath)) db::createDatabaseFile(dbPath);
  db::Connection c(dbPath);
  db::Transaction t(c);
  kb::CreateNodeTable(c, table);
  WriteNodeRows(c, table, rows);
  t.commit();
}

// A run without a main window: what the engine asks of the program is answered from fields the
// test sets, and the program's end is counted instead of done.
class StubRunHost final : public matching::RunHost {
 public:
  // The ticked "Silence Implies Absence"; unset: as the run flag says.
  std::optional<bool> silence;
  bool exiting = false;
  int endProgramCalls = 0;

  // matching::RunHost
  QString selectedTopTabKey(bool) const override { return {}; }
  void selectFocusTab(bool) override {}
  void enableControls(bool) override {}
  void menuDisable() override {}
  void menuEnable() override {}
  void maximiseMainWindow() override {}
  void collectCheckedObjects(int) override {}
  bool silenceTicked() const override { return silence.value_or(matching::CurrentRun().SilenceImpliesAbsence); }
  void loadProgressWindow() override { results::LoadProgressWindow(); }
  void unloadProgressWindow() override { results::UnloadProgressWindow(); }
  void holdInput(bool) override {}
  bool fetchWebDescription(int, qint32, QString&, QString&) override { return false; }
  bool programExiting() const override { return exiting; }
  void endProgram() override { ++endProgramCalls; }
};

// Puts the program state back between tests and closes the engine.
class MatchingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset();
    store::SetInstallPaths(scratch.path());
    QDir().mkpath(scratch.path() + "/PrologFiles/Temp");
    matching::SetPrologFilePaths(appDir());  // the installed rule program
    matching::SetRunHost(&host);
  }
  void TearDown() override {
    matching::CloseLogicServer();
    reset();
  }
  static void reset() { matcher::Program().reset(); }
  // A rule program of the test's own, installed in the scratch install folder.
  void useProgram(const QString& program) {
    writeText(scratch.path() + "/PrologFiles/Matcher_TQ.xpl", program);
    matching::SetPrologFilePaths(scratch.path());
  }

  ScratchDir scratch;
  ui::ScriptedDialogs dialogs;
  StubRunHost host;
};

}  // namespace tq::test

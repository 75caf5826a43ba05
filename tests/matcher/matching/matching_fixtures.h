#pragma once
// Shared pieces of the matching tests: node tables in scratch databases, a scratch install
// folder with a rule program of the test's own, and the engine's state put back after a test.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QVector>

#include "KnowledgeBaseBuilder.h"
#include "kb/KnowledgeBase.h"
#include "matcher/matching/DescriptionFacts.h"
#include "matcher/matching/LogicServerBinding.h"
#include "matcher/matching/MatchObjectList.h"
#include "matcher/store/InstallPaths.h"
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

// Puts the matching state back between tests and closes the engine.
class MatchingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store::SetInstallPaths(scratch.path());
    QDir().mkpath(scratch.path() + "/PrologFiles/Temp");
    matching::SetPrologFilePaths(appDir());  // the installed rule program
    reset();
    matching::SetEndProgramAction([this] { ++endProgramCalls; });
  }
  void TearDown() override {
    matching::CloseLogicServer();
    matching::SetEndProgramAction(nullptr);
    reset();
  }
  static void reset() {
    matching::CurrentRun().MatchStopRequested = false;
    matching::CurrentRun().SilenceImpliesAbsence = false;
    auto& s = matching::LogicState();
    s.MatchMessagesOn = s.ResultsMessagesOn = false;
    s.MessageLevel = 0;
    s.ConsultStepCount = 0;
    matching::ClearValueDomainCache();
  }
  // A rule program of the test's own, installed in the scratch install folder.
  void useProgram(const QString& program) {
    writeText(scratch.path() + "/PrologFiles/Matcher_TQ.xpl", program);
    matching::SetPrologFilePaths(scratch.path());
  }

  ScratchDir scratch;
  ui::ScriptedDialogs dialogs;
  int endProgramCalls = 0;
};

}  // namespace tq::test

// The install folder carries its own SQLite: a copy of it, moved anywhere, runs each program on the
// SQLite it holds, Qt's driver included, never on the build tree's or the system's.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QThread>

#include "KnowledgeBaseBuilder.h"
#include "common/EditorCommandLine.h"
#include "test_support.h"

namespace tq {
namespace {

using test::KnowledgeBaseBuilder;
using test::Node;

// Copies a folder tree: files with their permissions, links as links.
bool copyTree(const QString& from, const QString& to) {
  if (!QDir().mkpath(to)) return false;
  QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    it.next();
    const QFileInfo fi = it.fileInfo();
    const QString target = to + "/" + QDir(from).relativeFilePath(fi.filePath());
    if (fi.isSymLink()) {
      if (!QFile::link(fi.symLinkTarget(), target)) return false;
    } else if (fi.isDir()) {
      if (!QDir().mkpath(target)) return false;
    } else if (!QFile::copy(fi.filePath(), target) || !QFile(target).setPermissions(fi.permissions())) {
      return false;
    }
  }
  return true;
}

// The files of libsqlite3 and of Qt's SQLite driver that a live process has mapped.
struct Mapped {
  QSet<QString> sqlite;
  bool driver = false;
};
Mapped mappedBy(qint64 pid) {
  Mapped m;
  QFile maps(QString("/proc/%1/maps").arg(pid));
  if (!maps.open(QIODevice::ReadOnly)) return m;
  for (const QByteArray& line : maps.readAll().split('\n')) {
    const int slash = line.indexOf('/');
    if (slash < 0) continue;
    const QString file = QString::fromUtf8(line.mid(slash));
    if (file.contains("libqsqlite")) m.driver = true;
    else if (QFileInfo(file).fileName().startsWith("libsqlite3.")) m.sqlite << file;
  }
  return m;
}

class InstallFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // A place the build tree does not know: the copy sits under a name of its own.
    moved_ = scratch_.file("moved install");
    ASSERT_TRUE(copyTree(test::appDir(), moved_)) << test::appDir().toStdString();
    for (const char* sub : {"ipc", "config", "data"}) ASSERT_TRUE(QDir().mkpath(scratch_.file(sub)));
    QFile(scratch_.file("ipc")).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env_ = QProcessEnvironment::systemEnvironment();
    env_.insert("QT_QPA_PLATFORM", "offscreen");
    env_.insert("TQ_IPC_DIR", scratch_.file("ipc"));
    env_.insert("XDG_CONFIG_HOME", scratch_.file("config"));
    env_.insert("XDG_DATA_HOME", scratch_.file("data"));
    env_.remove("LD_LIBRARY_PATH");
    env_.remove("LD_PRELOAD");
  }

  // Starts a program of the copy and waits until it has opened a database through Qt's driver;
  // what it then has mapped of SQLite.
  QSet<QString> sqliteOfRunning(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.setProcessEnvironment(env_);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(program, arguments);
    EXPECT_TRUE(p.waitForStarted(60000)) << program.toStdString();
    Mapped m;
    for (QDeadlineTimer d(120000); !d.hasExpired() && p.state() == QProcess::Running;) {
      m = mappedBy(p.processId());
      if (m.driver) break;
      QThread::msleep(20);
    }
    EXPECT_TRUE(m.driver) << program.toStdString() << " never loaded Qt's SQLite driver";
    p.kill();
    p.waitForFinished(60000);
    return m.sqlite;
  }

  test::ScratchDir scratch_;
  QString moved_;
  QProcessEnvironment env_;
};

TEST_F(InstallFolder, HoldsItsOwnSqliteAndEachProgramOfACopyRunsOnIt) {
  const QString ours = QFileInfo(moved_ + "/lib/libsqlite3.so.0").canonicalFilePath();
  ASSERT_FALSE(ours.isEmpty()) << "the install folder holds no lib/libsqlite3.so.0";

  const auto editorLine = [&](kb::ObjectKind kind) {
    const bool models = kind == kb::ObjectKind::Model;
    KnowledgeBaseBuilder kb(scratch_.file(models ? "Mine_Models.zyn" : "Mine_Instances.zyn"), kind);
    const qint64 id = kb.addObject("Mine 1");
    kb.addRow(id, Node(0, 0, "trunk", models ? "DepositClass" : "Instance", "Mine 1"));
    kb.write();
    return BuildEditorLaunch(moved_ + "/DB/TQ_ont.zyn", kb.path(), models ? "tbl_UserModels" : "tbl_UserInstances", 0,
                             moved_ + "/External/")
        .commandLine;
  };

  const struct {
    QString program;
    QStringList arguments;
  } programs[] = {
      {moved_ + "/Tessor", {}},
      {moved_ + "/External/TQ_InstanceModule", {editorLine(kb::ObjectKind::Instance)}},
      {moved_ + "/External/TQ_ModelModule", {editorLine(kb::ObjectKind::Model)}},
  };
  for (const auto& p : programs) {
    SCOPED_TRACE(p.program.toStdString());
    const QSet<QString> mapped = sqliteOfRunning(p.program, p.arguments);
    EXPECT_EQ(mapped, QSet<QString>{ours}) << QStringList(mapped.values()).join(", ").toStdString();
  }
}

}  // namespace
}  // namespace tq

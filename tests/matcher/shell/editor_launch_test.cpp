// The matcher and the installed editors as real programs: the edit launch, the exit notice, the
// single copy and the close command at the matcher's exit.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QThread>

#include "KnowledgeBaseBuilder.h"
#include "ShippedCopyHarness.h"
#include "common/EditorCommandLine.h"
#include "matcher/panes/PaneControls.h"
#include "matcher/shell/UserDatabases.h"
#include "matcher/store/PaneBinding.h"
#include "matcher/store/PaneSlots.h"
#include "platform/ipc/CopyData.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"

using namespace tq;
using namespace tq::test;
using treegrid::TreeNode;

namespace {

// The ceiling only keeps a test from hanging: a loaded machine (a sanitizer build beside other
// builds) may take long to start or close an editor.
constexpr int kPatienceMs = 120000;

bool waitFor(const std::function<bool()>& condition, int ms = kPatienceMs) {
  QElapsedTimer t;
  t.start();
  while (!condition()) {
    if (t.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(20);
  }
  return true;
}

class EditorLaunch : public ShippedCopyHarness {
 protected:
  void SetUp() override {
    ShippedCopyHarness::SetUp();
    // The real programs, from a copy of the installed ones.
    desktop::setStarter(nullptr);
    for (const char* program : {"TQ_InstanceModule", "TQ_ModelModule"}) {
      const QString to = app + "External/" + program;
      QFile::remove(to);
      ASSERT_TRUE(QFile::copy(appDir() + "/External/" + program, to)) << program;
      QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // With the SQLite they find beside them, as in the install folder.
    QDir().mkpath(app + "lib");
    QFile::remove(app + "lib/libsqlite3.so.0");
    ASSERT_TRUE(QFile::link(QFileInfo(appDir() + "/lib/libsqlite3.so.0").canonicalFilePath(), app + "lib/libsqlite3.so.0"));
    oldConfig_ = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_.path()));
  }
  void TearDown() override {
    ShippedCopyHarness::TearDown();
    // No editor outlives the test.
    for (const char* caption : {"Tarnwell Tessor Instance Module", "Tarnwell Tessor Model Module"})
      waitFor([&] { return !ipc::FindWindow(caption, 200); }, 8000);
    if (oldConfig_.isNull()) qunsetenv("XDG_CONFIG_HOME");
    else qputenv("XDG_CONFIG_HOME", oldConfig_);
  }
  QString userKb(bool models, const QString& folder = {}) {
    const QString name = models ? "Mine_Models.zyn" : "Mine_Instances.zyn";
    const QString path = folder.isEmpty() ? scratch_.file(name) : folder + "/" + name;
    KnowledgeBaseBuilder builder(path, models ? kb::ObjectKind::Model : kb::ObjectKind::Instance);
    for (int i = 1; i <= 2; ++i) {
      const qint64 id = builder.addObject(QString("Mine %1").arg(i));
      builder.addRow(id, Node(0, 0, "trunk", models ? "DepositClass" : "Instance", QString("Mine %1").arg(i)));
    }
    builder.write();
    return path;
  }
  // Opens the file in a User pane through the open dialog.
  bool openUser(int paneKey, const QString& file) {
    bool done = false;
    QTimer::singleShot(0, [&] {
      if (auto* d = qobject_cast<matcher::UserDatabaseDialog*>(QApplication::activeModalWidget())) {
        dialogs.queueFile(file);
        d->button(paneKey)->click();
        d->continueButton()->click();
        done = true;
      }
      if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    matcher::MatcherMain::instance()->tlbrMain_ButtonClick(1);
    return done;
  }
  QStringList titles(int k) {
    QStringList t;
    for (TreeNode* n : panes::PaneTree(k)->allNodes()) t << n->text("Title");
    return t;
  }
  void trigger(const QString& item) {
    auto* a = matcher::MatcherMain::instance()->findChild<QAction*>(item);
    ASSERT_NE(a, nullptr) << item.toStdString();
    a->trigger();
  }

  ScratchDir scratch_;
  ScratchDir config_;
  QByteArray oldConfig_;
};

TEST_F(EditorLaunch, EditLaunchCloseCommandAndTheExitNoticeForBothKinds) {
  ASSERT_TRUE(start());
  const struct {
    bool models;
    int left, right;
    const char* item;
    QString caption, program, ini, index;
  } kinds[] = {
      {false, store::LeftInsUser, store::RightInsUser, "MenuEdit_LUserIns", "Tarnwell Tessor Instance Module",
       "TQ_InstanceModule", "Tessor Instance Module.ini", "tbl_UserInstances"},
      {true, store::LeftMdlUser, store::RightMdlUser, "MenuEdit_LUserMdls", "Tarnwell Tessor Model Module",
       "TQ_ModelModule", "Tessor Model Module.ini", "tbl_UserModels"},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.program.toStdString());
    const QString file = userKb(k.models);
    ASSERT_TRUE(openUser(k.left, file));
    ASSERT_TRUE(openUser(k.right, file));
    ASSERT_EQ(titles(k.left).size(), 3);

    trigger(k.item);
    ASSERT_TRUE(waitFor([&] { return ipc::FindWindow(k.caption, 200); })) << "the editor did not start";
    // The editor holds the file: its checkpoint of the first object is there.
    ASSERT_TRUE(waitFor([&] {
      db::Connection c(file, db::Connection::Mode::ReadOnly);
      return c.tableExists("tbl_0000000002_BU");
    }));
    {
      db::Connection c(file);
      c.execute("INSERT INTO [" + k.index + "] (ParentNodeID, NodeType, Attribute, Title) VALUES (1, 'trunk', ?, ?)",
                {k.models ? "DepositClass" : "Instance", "Added Meanwhile"});
    }
    // A second launch only brings the running copy to the front.
    trigger(k.item);
    waitFor([] { return false; }, 800);
    EXPECT_TRUE(ipc::FindWindow(k.caption, 200));

    QProcess closer;
    closer.start(app + "External/" + k.program, {kEditorCloseCommand});
    ASSERT_TRUE(waitFor([&] { return closer.state() == QProcess::NotRunning; }));
    EXPECT_EQ(closer.exitCode(), 0);
    ASSERT_TRUE(waitFor([&] { return titles(k.left).contains("Added Meanwhile") && titles(k.right).contains("Added Meanwhile"); }))
        << titles(k.left).join(", ").toStdString();
    ASSERT_TRUE(waitFor([&] { return !ipc::FindWindow(k.caption, 200); }));
    QFile ini(config_.path() + "/Tessor/" + k.ini);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly)) << ini.fileName().toStdString();
    EXPECT_TRUE(ini.readAll().startsWith("[Settings]\nFrequency=1\nComment2=0\n"));
    db::Connection c(file, db::Connection::Mode::ReadOnly);
    EXPECT_FALSE(c.tableExists("tbl_0000000002_BU"));
  }
}

TEST_F(EditorLaunch, FileExitClosesAnOpenEditorAndCompactsItsFile) {
  ASSERT_TRUE(start());
  // The matcher's exit waits for the editor to let go of the file before it compacts it; the
  // ceiling is only a guard.
  matcher::Shell().compactionWaitMs = kPatienceMs;
  const QString file = userKb(false);
  ASSERT_TRUE(openUser(store::LeftInsUser, file));
  trigger("MenuEdit_LUserIns");
  ASSERT_TRUE(waitFor([&] { return ipc::FindWindow("Tarnwell Tessor Instance Module", 200); }));
  ASSERT_TRUE(waitFor([&] {
    db::Connection c(file, db::Connection::Mode::ReadOnly);
    return c.tableExists("tbl_0000000002_BU");
  }));
  endMatcherSession(dialogs);
  EXPECT_TRUE(waitFor([] { return !ipc::FindWindow("Tarnwell Tessor Instance Module", 200); }));
  db::Connection c(file, db::Connection::Mode::ReadOnly);
  // The editor dropped its checkpoint before it let go; the compactor left no free page.
  EXPECT_FALSE(c.tableExists("tbl_0000000002_BU"));
  EXPECT_EQ(c.scalar("PRAGMA freelist_count").toInt(), 0);
}

// A knowledge base in a folder whose name holds "<" and ">" opens in the editor: the command line
// carries it relative to its folder, where the editor starts.
TEST_F(EditorLaunch, AKnowledgeBaseInAFolderHoldingAngleBracketsOpensInTheEditor) {
  ASSERT_TRUE(start());
  const QString folder = scratch_.file("old <2019> > new");
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString file = userKb(false, folder);
  ASSERT_TRUE(openUser(store::LeftInsUser, file));
  trigger("MenuEdit_LUserIns");
  ASSERT_TRUE(waitFor([&] {
    db::Connection c(file, db::Connection::Mode::ReadOnly);
    return c.tableExists("tbl_0000000002_BU");
  })) << "the editor did not open the file";
  EXPECT_TRUE(dialogs.messages().isEmpty());
  QProcess closer;
  closer.start(app + "External/TQ_InstanceModule", {kEditorCloseCommand});
  ASSERT_TRUE(waitFor([&] { return closer.state() == QProcess::NotRunning; }));
  ASSERT_TRUE(waitFor([] { return !ipc::FindWindow("Tarnwell Tessor Instance Module", 200); }));
  db::Connection c(file, db::Connection::Mode::ReadOnly);
  EXPECT_FALSE(c.tableExists("tbl_0000000002_BU"));
}

// A file whose own name holds ">" cannot travel in a token: the matcher says so and starts nothing.
TEST_F(EditorLaunch, AFileNameHoldingAnAngleBracketIsRefusedWithItsName) {
  ASSERT_TRUE(start());
  const QString file = scratch_.file("Mine>Instances.zyn");
  QFile::rename(userKb(false), file);
  ASSERT_TRUE(openUser(store::LeftInsUser, file));
  dialogs.clear();
  int starts = 0;
  desktop::setStarter([&starts](const desktop::StartRequest&) { return ++starts > 0; });
  trigger("MenuEdit_LUserIns");
  desktop::setStarter(nullptr);
  EXPECT_EQ(starts, 0);
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_EQ(dialogs.messages()[0].title, "Action Cancelled");
  EXPECT_EQ(dialogs.messages()[0].text, "The file\r\n" + file +
                                            "\r\ncannot be handed to the editor: its name holds \"<\" or \">\", or "
                                            "ends in a blank. Rename the file and open it again.");
}

}  // namespace

namespace {

using EditorLaunchExit = EditorLaunch;

// The click of File > Exit with an editor open, as a user makes it, several times: the program
// always ends, its windows gone and the editor closed.
TEST_F(EditorLaunchExit, FileExitClickedWithTheMouseWhileAnEditorIsOpenEndsCleanly) {
  const QString file = userKb(false);
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    if (round > 0) resetMatcher(app);
    ASSERT_TRUE(start());
    ASSERT_TRUE(openUser(store::LeftInsUser, file));
    trigger("MenuEdit_LUserIns");
    ASSERT_TRUE(waitFor([&] { return ipc::FindWindow("Tarnwell Tessor Instance Module", 200); }));
    QPointer<matcher::MdiFrame> frame(matcher::MdiFrame::instance());
    clickFileExitInTheEventLoop();
    flushDeletes();
    EXPECT_TRUE(frame.isNull());
    EXPECT_TRUE(ui::LoadedForms().isEmpty());
    EXPECT_FALSE(store::SystemDBConnection().isOpen());
    ASSERT_TRUE(waitFor([&] { return !ipc::FindWindow("Tarnwell Tessor Instance Module", 200); }, 120000));
  }
}

}  // namespace

/*
 * Takes the matcher through its whole life in one process: starting, refusing a second copy or a
 * damaged database, clearing leftovers, and the two ways out, with and without a question. The
 * harness supplies a scratch install folder, the scripted dialogs and the list of programs the
 * matcher would have started. Windows are deleted later through the event loop, so flushDeletes
 * comes before checks that they are gone, and resetMatcher comes before another start in the same
 * test. Where a second process matters, a small peer program holds the lock or the file and prints
 * a line once it does.
 */
#include <QApplication>
#include <QDir>
#include <algorithm>
#include <QLabel>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include "KnowledgeBaseBuilder.h"
#include "MatcherHarness.h"
#include "common/AboutBox.h"
#include "matcher/shell/UserDatabases.h"
#include "matcher/store/PaneSlots.h"
#include "platform/db/OpenMarks.h"
#include "platform/ipc/CopyData.h"

using namespace tq;
using namespace tq::test;
using ui::ScriptedDialogs;

namespace {

using Lifecycle = MatcherHarness;

// Opens a connection of its own that closes on return, so it can be used after the matcher has
// shut its connections. The brackets quote the table name.
int rowCount(const QString& file, const QString& table) {
  db::Connection c(file);
  return c.scalar("SELECT COUNT(*) FROM [" + table + "]").toInt();
}

}  // namespace

TEST_F(Lifecycle, StartsAndShowsTheFrameWithTheMainWindow) {
  ASSERT_TRUE(start());
  EXPECT_TRUE(matcher::Shell().MatcherStarted);
  matcher::MdiFrame* frame = matcher::MdiFrame::instance();
  matcher::MatcherMain* main = matcher::MatcherMain::instance();
  // Ends the test here if either window is missing, since the lines below use both pointers.
  ASSERT_TRUE(frame && main);
  EXPECT_TRUE(frame->isVisible());
  EXPECT_TRUE(frame->isEnabled());
  EXPECT_TRUE(main->isEnabled());
  EXPECT_TRUE(main->subWindow()->isMaximized());
  EXPECT_EQ(frame->windowTitle(), "Tessor - [Matcher]");
  EXPECT_EQ(frame->statusPanel()->text(), "Ready.");
  // Nothing asked, the splash gone, the editors not touched.
  EXPECT_TRUE(dialogs.messages().isEmpty());
  EXPECT_FALSE(ui::IsFormOpen("About Tessor"));
  EXPECT_TRUE(started.isEmpty());
  // A later copy finds this one by its caption.
  EXPECT_TRUE(ipc::FindWindow("Tessor - [Matcher]"));
  // A second call does nothing.
  matcher::StartMatcher();
  // The frame and the main window. Had the second call built anything, the count would be higher.
  EXPECT_EQ(ui::LoadedForms().size(), 2);
}

TEST_F(Lifecycle, ASecondCopyIsRefused) {
  struct Case {
    const char* name;
    bool byCaption;
  } cases[] = {{"another program's window", true}, {"a previous instance", false}};
  // Each round sets up just one of the two signs, the caption or the lock, so each is shown to be
  // enough for a refusal without the other.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs.clear();
    resetMatcher(app);
    ipc::CopyDataListener other;
    ipc::InstanceLock previous("Tessor");
    if (c.byCaption) ASSERT_TRUE(other.setCaption("Tessor - [Matcher]"));
    else ASSERT_TRUE(previous.tryLock());
    // Cancel here and OK in the next test: the box offers both, and either answer ends in the
    // refusal.
    dialogs.queueAnswer(ui::Answer::Cancel);
    EXPECT_FALSE(matcher::StartProgram());
    ASSERT_EQ(dialogs.messages().size(), 1);
    const ScriptedDialogs::Shown box = dialogs.messages()[0];
    EXPECT_EQ(box.text, "You already have this application open!");
    EXPECT_EQ(box.title, "Tessor Already Running...");
    EXPECT_EQ(box.icon, ui::Icon::Exclamation);
    EXPECT_EQ(box.buttons, ui::Buttons::OKCancel);
    // Nothing was loaded.
    EXPECT_EQ(matcher::MdiFrame::instance(), nullptr);
    EXPECT_TRUE(ui::LoadedForms().isEmpty());
  }
}

// A copy started with another socket folder on the same install folder would empty the first
// one's results and focus tables under its windows: it is refused as any second copy.
TEST_F(Lifecycle, ASecondCopyOnTheSameInstallFolderIsRefusedWhateverItsSocketFolder) {
  ScratchDir otherSockets;
  QProcess peer;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Only the peer gets the other socket folder. Both processes still name the same install folder,
  // which is what the refusal has to go by.
  env.insert("TQ_IPC_DIR", otherSockets.path());
  peer.setProcessEnvironment(env);
  peer.start(TQ_TEST_PEER, {"lock", app, "3000"});
  ASSERT_TRUE(peer.waitForReadyRead(5000));
  // The peer prints this once it holds the lock. Starting earlier would be a race that this
  // process might win.
  ASSERT_EQ(peer.readLine().trimmed(), "ready");
  dialogs.queueAnswer(ui::Answer::OK);
  EXPECT_FALSE(matcher::StartProgram());
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_EQ(dialogs.messages()[0].text, "You already have this application open!");
  EXPECT_EQ(dialogs.messages()[0].title, "Tessor Already Running...");
  EXPECT_EQ(matcher::MdiFrame::instance(), nullptr);
  peer.kill();
  // Waits until the killed peer has really ended, because its lock counts for as long as the
  // process lives.
  peer.waitForFinished(5000);

  // Once the other copy has gone this one starts, and a copy from another socket folder is
  // refused in its turn.
  dialogs.clear();
  resetMatcher(app);
  ASSERT_TRUE(start());
  QProcess second;
  second.setProcessEnvironment(env);
  second.start(TQ_TEST_PEER, {"lock", app, "0"});
  ASSERT_TRUE(second.waitForFinished(5000));
  // The roles are now turned round: this process holds the install folder and the peer has to fail
  // to lock it.
  EXPECT_EQ(second.readAllStandardOutput().trimmed(), "refused");
}

TEST_F(Lifecycle, ADamagedSystemDatabaseEndsTheProgram) {
  struct Case {
    const char* name;
    std::function<void(const QString& app)> damage;
  } cases[] = {
      {"domain tq", [](const QString& a) { setIdentityValue(a + "DB/TQ_ont.zyn", "DataDomain", QString("tq")); }},
      {"version 3", [](const QString& a) { setIdentityValue(a + "DB/TQ_sys_models.zyn", "VersionID", 3); }},
      {"version 5", [](const QString& a) { setIdentityValue(a + "DB/TQ_sys_instances.zyn", "VersionID", 5); }},
      {"models file over the working database",
       [](const QString& a) {
         // The old file is removed first because QFile::copy does not overwrite. The copy is a
         // valid system database, so only its identity gives it away.
         QFile::remove(a + "DB/TQ_sys.zyn");
         QFile::copy(a + "DB/TQ_sys_models.zyn", a + "DB/TQ_sys.zyn");
       }},
      {"wrong type", [](const QString& a) { setIdentityValue(a + "DB/TQ_ont.zyn", "DBType", 4); }},
      {"missing file", [](const QString& a) { QFile::remove(a + "DB/TQ_sys_instances.zyn"); }},
      {"no database", [](const QString& a) {
         QFile f(a + "DB/TQ_sys.zyn");
         f.open(QIODevice::WriteOnly | QIODevice::Truncate);
         f.write("not a database");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rebuilds the databases before each case; otherwise the damage of the previous one would
    // still be there and could cause the refusal.
    makeSystemDbFixture(appDir_.path());
    c.damage(app);
    dialogs.clear();
    started.clear();
    resetMatcher(app);
    // The literal is split after \x9f because a hex escape takes in as many hex digits as follow,
    // and the a and c of "ackup" are such digits.
    QFile scratch(bu(QString::fromUtf8("\xc3\x9f" "ackup old.xob")));
    ASSERT_TRUE(scratch.open(QIODevice::WriteOnly));
    scratch.close();

    EXPECT_FALSE(start());
    flushDeletes();
    ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.messageTexts().join(" | ").toStdString();
    const ScriptedDialogs::Shown box = dialogs.messages()[0];
    EXPECT_EQ(box.text, "Corrupted System Database! Program will shut down now...");
    EXPECT_EQ(box.title, "Tessor");
    EXPECT_EQ(box.icon, ui::Icon::Information);
    // The short shutdown: every window gone, nothing of the full form run.
    EXPECT_FALSE(matcher::Shell().MatcherStarted);
    EXPECT_EQ(matcher::MdiFrame::instance(), nullptr);
    EXPECT_EQ(matcher::MatcherMain::instance(), nullptr);
    EXPECT_TRUE(ui::LoadedForms().isEmpty());
    // The editors are told to close only in the full shutdown, so an empty list shows that it was
    // not run.
    EXPECT_TRUE(started.isEmpty());
    EXPECT_FALSE(store::SystemDBConnection().isOpen());
    // Scratch files were removed before the verification.
    EXPECT_FALSE(scratch.exists());
  }
}

TEST_F(Lifecycle, LeftoversOfAnEarlierRunAreRemovedAtStart) {
  const QString ss = QString::fromUtf8("\xc3\x9f");
  // Files that go: the prefix followed by a space, with several extensions and one file that is
  // read-only. The kept names below miss by little: one has no space after the prefix, another
  // starts with a plain B.
  const QStringList leftovers = {ss + "ackup 1 C-2." + ss + "ak", ss + "ackup a.xob", ss + "ackup b.xml", ss + "ackup c.ldb",
                                 ss + "ackup 3 D-4." + ss + "ak", ss + "ackup read only.xml"};
  const QStringList kept = {"notes.txt", ss + "ackup.xml", "Backup e.xob"};
  for (const QString& n : leftovers + kept) {
    QFile f(bu(n));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  QFile::setPermissions(bu(ss + "ackup read only.xml"), QFile::ReadOwner);
  {
    db::Connection c(db("TQ_sys.zyn"));
    // Tables that merely begin with tbl_Results or tbl_QueriedObj are dropped, tbl_ResultsArchive
    // included. The comparison heeds case, so TBL_RESULTSX stays, and the plain tbl_Results is
    // emptied but kept.
    c.execute("CREATE TABLE tbl_Results2 (NodeID INTEGER)");
    c.execute("CREATE TABLE tbl_QueriedObj7 (NodeID INTEGER)");
    c.execute("CREATE TABLE tbl_ResultsArchive (NodeID INTEGER)");
    c.execute("CREATE TABLE TBL_RESULTSX (NodeID INTEGER)");
    for (const char* t : {"tbl_Left_SingleModel", "tbl_Right_SingleInstance"})
      c.insert(t, {"ParentNodeID", "NodeType", "Attribute"}, {0, "trunk", "Deposit"});
    c.insert("tbl_Results", {"NodeID", "Attribute"}, {1, "Deposit"});
    // Start leaves the scores alone. It is the full shutdown that empties this table, as the exit
    // test shows.
    c.insert("tbl_Scores", {"MatchObject", "Rank"}, {"kept", 1});
  }
  ASSERT_TRUE(start());
  for (const QString& n : leftovers) EXPECT_FALSE(QFileInfo::exists(bu(n))) << n.toStdString();
  for (const QString& n : kept) EXPECT_TRUE(QFileInfo::exists(bu(n))) << n.toStdString();
  db::Connection& c = store::SystemDBConnection();
  const QStringList tables = c.tables();
  for (const char* t : {"tbl_Results2", "tbl_QueriedObj7", "tbl_ResultsArchive"})
    EXPECT_FALSE(tables.contains(t)) << t;
  for (const char* t : {"TBL_RESULTSX", "tbl_Results", "tbl_QueriedObj", "tbl_MatchedObj", "tbl_AdditionalResults"})
    EXPECT_TRUE(tables.contains(t, Qt::CaseSensitive)) << t;
  for (const char* t : {"tbl_Left_SingleModel", "tbl_Left_SingleInstance", "tbl_Right_SingleModel",
                        "tbl_Right_SingleInstance", "tbl_Results"})
    EXPECT_EQ(c.scalar(QString("SELECT COUNT(*) FROM ") + t).toInt(), 0) << t;
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tbl_Scores").toInt(), 1);
}

// A list load or an XML import killed while it writes leaves its rowset file, named "data ", H, F,
// N or nothing, a number and ".xob": the next start clears those and nothing else of the folder,
// the navigation databases' models included.
TEST_F(Lifecycle, RowsetFilesAKillLeftAreClearedAtStartAndNothingElseOfTheFolder) {
  ASSERT_TRUE(start());
  const QDir folder(bu(""));
  // The first start has put two navigation files into this folder. They are remembered so that the
  // second start can be shown to spare them.
  const QStringList navigation = folder.entryList({"Navigation *.zyn"}, QDir::Files);
  ASSERT_EQ(navigation.size(), 2);
  dialogs.queueAnswer(ui::Answer::Yes);
  matcher::MdiFrame::instance()->MenuFile_Exit_Click();
  flushDeletes();
  ASSERT_EQ(matcher::MdiFrame::instance(), nullptr);

  // The numbers run from 0 to 99999, with each of the letters and without one.
  const QStringList leftovers = {"data H34199.xob", "data F0.xob", "data N99999.xob", "data 12.xob", "data 7.xob",
                                 "data H1.xob"};
  // Each name breaks the pattern somewhere: six digits, a leading zero, no digits, a foreign
  // letter, a second space, other case, a sign, or something before or after. A looser match would
  // delete a user's file.
  const QStringList kept = {"data notes.xob", "data 12.xob.bak", "data X12.xob", "data 123456.xob", "data 012.xob",
                            "data H.xob",     "data  12.xob",    "Data H12.xob", "data H12.XOB",    "my data 12.xob",
                            "data -1.xob",    "data 12.xml",     "data 12",      "data H12 .xob"};
  for (const QString& n : leftovers + kept) {
    QFile f(bu(n));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << n.toStdString();
    f.write("<xml>");
  }
  QFile::setPermissions(bu("data 7.xob"), QFile::ReadOwner);
  // Makes the process look freshly started again, so the second start runs its clearing step over
  // the files just written.
  resetMatcher(app);
  ASSERT_TRUE(start());
  for (const QString& n : leftovers) EXPECT_FALSE(QFileInfo::exists(bu(n))) << n.toStdString();
  for (const QString& n : kept + navigation) EXPECT_TRUE(QFileInfo::exists(bu(n))) << n.toStdString();
}

TEST_F(Lifecycle, TheExitQuestionAndItsNo) {
  ASSERT_TRUE(start());
  matcher::MdiFrame* frame = matcher::MdiFrame::instance();
  dialogs.queueAnswer(ui::Answer::No);
  // close() returns false because the answer No makes the frame ignore the close event.
  EXPECT_FALSE(frame->close());
  ASSERT_EQ(dialogs.messages().size(), 1);
  const ScriptedDialogs::Shown box = dialogs.messages()[0];
  EXPECT_EQ(box.text, "Are you sure you want to exit Tessor?");
  EXPECT_EQ(box.title, "Exiting Tessor");
  EXPECT_EQ(box.buttons, ui::Buttons::YesNo);
  EXPECT_EQ(box.icon, ui::Icon::None);
  // No: everything stays as it was.
  flushDeletes();
  EXPECT_EQ(matcher::MdiFrame::instance(), frame);
  EXPECT_TRUE(frame->isVisible());
  EXPECT_FALSE(matcher::Shell().IsExiting);
  EXPECT_FALSE(matcher::Shell().ShutdownStarted);
  EXPECT_TRUE(store::SystemDBConnection().isOpen());
  EXPECT_TRUE(started.isEmpty());
  // The main window cannot be closed on its own.
  EXPECT_FALSE(matcher::MatcherMain::instance()->subWindow()->close());
  EXPECT_NE(matcher::MatcherMain::instance(), nullptr);

  // Yes: the full shutdown.
  const QString ss = QString::fromUtf8("\xc3\x9f");
  {
    db::Connection c(db("TQ_sys.zyn"));
    db::Transaction t(c);
    // About 400,000 characters in one transaction, so that the file grows far beyond its empty
    // size and the compaction at exit shows clearly.
    for (int i = 0; i < 2000; ++i) c.insert("tbl_Scores", {"MatchObject", "Rank"}, {QString(200, 'x'), i});
    c.insert("tbl_Right_SingleModel", {"ParentNodeID", "NodeType", "Attribute"}, {0, "trunk", "Deposit"});
    t.commit();
    c.execute("CREATE TABLE tbl_MatchedObj3 (NodeID INTEGER)");
    // The first three names are scratch files that the exit removes. The fourth shares their
    // prefix and extension but lacks the middle part of the first two, and has to stay.
    for (const QString& n : {ss + "ackup 1 C-2." + ss + "ak", ss + "ackup 1 I-2." + ss + "ak", ss + "ackup x.xob",
                             ss + "ackup keep." + ss + "ak"}) {
      QFile f(bu(n));
      f.open(QIODevice::WriteOnly);
    }
  }
  // Measured after the block has closed its connection, so the rows are in the file and count
  // towards its size.
  const qint64 sizeBefore = QFileInfo(db("TQ_sys.zyn")).size();
  dialogs.queueAnswer(ui::Answer::Yes);
  EXPECT_TRUE(frame->close());
  flushDeletes();
  EXPECT_TRUE(matcher::Shell().IsExiting);
  // The question answered No and the one answered Yes; the shutdown itself asks nothing more.
  EXPECT_EQ(dialogs.messages().size(), 2);
  EXPECT_EQ(matcher::MdiFrame::instance(), nullptr);
  EXPECT_TRUE(ui::LoadedForms().isEmpty());
  EXPECT_FALSE(store::SystemDBConnection().isOpen());
  EXPECT_FALSE(store::OntologyDBConnection().isOpen());
  // Both editors told to close, models first.
  ASSERT_EQ(started.size(), 2);
  EXPECT_EQ(started[0].program, app + "External/TQ_ModelModule");
  EXPECT_EQ(started[1].program, app + "External/TQ_InstanceModule");
  for (const auto& s : started) EXPECT_EQ(s.arguments, QStringList{"<0> <> <> <> <-1>"});
  // Working tables emptied, copies dropped, the working database compacted.
  EXPECT_EQ(rowCount(db("TQ_sys.zyn"), "tbl_Scores"), 0);
  EXPECT_EQ(rowCount(db("TQ_sys.zyn"), "tbl_Right_SingleModel"), 0);
  EXPECT_FALSE(db::Connection(db("TQ_sys.zyn")).tableExists("tbl_MatchedObj3"));
  // Emptying the tables alone would not shrink the file, since SQLite keeps freed pages for later
  // use. Falling below a quarter needs the compaction.
  EXPECT_LT(QFileInfo(db("TQ_sys.zyn")).size(), sizeBefore / 4);
  // The frame's unload removed its scratch files.
  EXPECT_FALSE(QFileInfo::exists(bu(ss + "ackup 1 C-2." + ss + "ak")));
  EXPECT_FALSE(QFileInfo::exists(bu(ss + "ackup 1 I-2." + ss + "ak")));
  EXPECT_FALSE(QFileInfo::exists(bu(ss + "ackup x.xob")));
  EXPECT_TRUE(QFileInfo::exists(bu(ss + "ackup keep." + ss + "ak")));
  // A second close request while shutting down does nothing.
  matcher::ShutDownMatcher(false);
  // Another run of the shutdown would have told both editors again and made this 4.
  EXPECT_EQ(started.size(), 2);
}

TEST_F(Lifecycle, FileExitLeavesWithoutTheQuestion) {
  ASSERT_TRUE(start());
  // Goes through the main window's menu, where choosing Exit is taken as the answer. The question
  // belongs to closing the frame, as the test above does.
  matcher::MatcherMain::instance()->menuItem("MenuFile_Exit")->trigger();
  flushDeletes();
  EXPECT_TRUE(dialogs.messages().isEmpty());
  EXPECT_EQ(matcher::MdiFrame::instance(), nullptr);
  EXPECT_EQ(started.size(), 2);
}

TEST_F(Lifecycle, AFileOpenInAnotherProgramIsNotCompacted) {
  const QString file = db("TQ_compact.zyn");
  {
    db::Connection c(file);
    c.execute("CREATE TABLE big (x VARCHAR(255))");
    db::Transaction t(c);
    for (int i = 0; i < 500; ++i) c.insert("big", {"x"}, {QString(200, 'y')});
    t.commit();
    // The rows go but their pages stay in the file, which gives the compaction something to win:
    // 500 rows of 200 characters.
    c.execute("DELETE FROM big");
  }
  QProcess peer;
  peer.start(TQ_TEST_PEER, {"hold", file, "3000"});
  ASSERT_TRUE(peer.waitForReadyRead(5000));
  ASSERT_EQ(peer.readLine().trimmed(), "ready");
  EXPECT_TRUE(db::isOpenByAnotherProgram(file));
  const qint64 before = QFileInfo(file).size();
  QString error;
  // With the peer holding the file the call has to fail and leave the size as it was. The same
  // call succeeds below once the peer has ended, so the holder was the reason.
  EXPECT_FALSE(db::compactDatabase(file, &error));
  EXPECT_EQ(QFileInfo(file).size(), before);
  peer.waitForFinished(10000);
  EXPECT_FALSE(db::isOpenByAnotherProgram(file));
  EXPECT_TRUE(db::compactDatabase(file, &error)) << error.toStdString();
  EXPECT_LT(QFileInfo(file).size(), before);
}

TEST_F(Lifecycle, FileExitClickedWithTheMouseEndsTheProgramCleanlyEveryTime) {
  // Many rounds in one process, since a window, a connection or a lock left over from one exit
  // would show up in the next start.
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    if (round > 0) resetMatcher(app);
    started.clear();
    ASSERT_TRUE(start());
    // A QPointer turns null when its object is destroyed, so it tells whether the frame was really
    // deleted and not merely forgotten by instance().
    QPointer<matcher::MdiFrame> frame(matcher::MdiFrame::instance());
    // The click arrives while events are being handled, so the exit starts from within the menu's
    // own event handling and not, as above, from a direct call in the test.
    clickFileExitInTheEventLoop();
    flushDeletes();
    EXPECT_TRUE(frame.isNull());
    EXPECT_TRUE(ui::LoadedForms().isEmpty());
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(started.size(), 2);
    EXPECT_FALSE(store::SystemDBConnection().isOpen());
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    // The lock is given back: the next round starts.
  }
}

TEST_F(Lifecycle, ExitCompactsOnlyTheFilesWorthItAndSaysHowFarALongCompactionIs) {
  ASSERT_TRUE(start());
  // Builds a user file with about 800,000 characters of filler. With emptied set the filler rows
  // are deleted again, which leaves their pages free inside the file.
  const auto userFile = [&](const QString& name, bool emptied) {
    KnowledgeBaseBuilder b(app + name, kb::ObjectKind::Instance);
    b.addRows(b.addObject("Own"), {Node(1, 0, "trunk", "Instance", "Own")});
    b.write();
    db::Connection c(b.path());
    c.execute("CREATE TABLE tbl_Filler (x MEMO)");
    db::Transaction t(c);
    for (int i = 0; i < 400; ++i) c.execute("INSERT INTO tbl_Filler VALUES (?)", {QString(2000, QChar('a' + i % 26))});
    t.commit();
    if (emptied) c.execute("DELETE FROM tbl_Filler");
    return b.path();
  };
  const QString read = userFile("Read.zyn", false), emptied = userFile("Emptied.zyn", true);
  ASSERT_TRUE(db::compactDatabase(read));  // no free page left
  for (const auto& [pane, file] : {std::pair{store::RightInsUser, read}, std::pair{store::LeftInsUser, emptied}}) {
    // The file is queued before the open that asks for it. Both files have to be open in panes so
    // that the exit considers them for compaction.
    dialogs.queueFile(file);
    matcher::OpenUserDatabase(pane, nullptr);
    ASSERT_TRUE(store::PaneSlots(pane).DBOpen) << dialogs.messageTexts().join(" | ").toStdString();
  }
  dialogs.clear();
  const auto bytes = [](const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  const QByteArray readBefore = bytes(read);
  const db::FileSpace emptiedBefore = db::measureFileSpace(emptied);
  // Checks the premise first: by the matcher's own measure only the emptied file is worth
  // compacting. Otherwise the checks after the exit would say nothing.
  ASSERT_FALSE(db::compactionWorthIt(db::measureFileSpace(read)));
  ASSERT_TRUE(db::compactionWorthIt(emptiedBefore));

  // Every compaction says so at once; what the splash shows is taken as it shows it.
  matcher::Shell().compactionNoticeMs = 0;
  QStringList shown;
  QTimer watch;
  // Collects each new text once, in the order shown. A timer with interval 0 fires whenever events
  // are processed, so it sees the splash during the exit.
  QObject::connect(&watch, &QTimer::timeout, [&] {
    for (QWidget* w : ui::LoadedForms())
      if (auto* splash = qobject_cast<ExitSplash*>(w))
        if (splash->progressLabel() && !splash->progressLabel()->isHidden() &&
            !shown.contains(splash->progressLabel()->text()))
          shown << splash->progressLabel()->text();
  });
  watch.start(0);
  matcher::MatcherMain::instance()->menuItem("MenuFile_Exit")->trigger();
  flushDeletes();
  watch.stop();
  EXPECT_EQ(matcher::MdiFrame::instance(), nullptr);

  // The file the session only read is as it was; the emptied one lost its free pages.
  EXPECT_EQ(bytes(read), readBefore);
  EXPECT_EQ(db::measureFileSpace(emptied).freePages, 0);
  // Pages times page size is the length of the file before the exit.
  EXPECT_LT(QFileInfo(emptied).size(), emptiedBefore.pages * emptiedBefore.pageSize);
  // Its last word: all of its tables and indexes rewritten.
  const QRegularExpression done(R"(^Compacting Emptied\.zyn \((\d+) of \1 tables and indexes\)\.\.\.$)");
  EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const QString& t) { return done.match(t).hasMatch(); }))
      << shown.join(" | ").toStdString();
  for (const QString& text : shown) EXPECT_FALSE(text.startsWith("Compacting Read.zyn")) << text.toStdString();
}

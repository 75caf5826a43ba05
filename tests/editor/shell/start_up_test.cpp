/*
 * Tests the way an editor starts: its command line is split into bracketed tokens that fill
 * Program(), the named files are checked, and the start ends as running, refused, already running
 * or with nothing to close. The tests run real starts inside the test process, with message boxes
 * captured by ScriptedDialogs and modal prompts cancelled by a timer. As these starts share one
 * Program(), one environment and one working folder, a test that changes any of them for a second
 * start puts it back afterwards. Refusals are checked by outcome and exact box text, and often by
 * file hashes taken before and after.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

#include "EditorFixture.h"
#include "TestPeer.h"
#include "common/EditorCommandLine.h"
#include "editor/shell/EditorState.h"
#include "editor/shell/FormMain.h"
#include "editor/shell/StartUp.h"
#include "kb/KnowledgeBase.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

namespace tq::editor {
namespace {

// Ends in a slash because the expected paths are made by plain joining; the blank in it must
// survive too.
const QString kFolder = "/opt/tq app/External/";

// Cancels every modal window as it opens (the identity prompt of a window's first activation).
class ModalCanceller {
 public:
  ModalCanceller() {
    // A modal dialog runs its own event loop inside the call that opened it, so a timer can still
    // reach it there while the test itself is waiting. The connection ends with timer_.
    QObject::connect(&timer_, &QTimer::timeout, [] {
      if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
    });
    timer_.start(10);
  }

 private:
  QTimer timer_;
};

// The fields follow the order of the tokens on the command line: splash, ontology, knowledge base,
// index table, window command, caller window.
struct Expected {
  bool splash;
  QString ontology, kb, index;
  int command;
  qint64 caller;
};

// Tests compare the digest from before a start with the one after it, so a single changed byte in
// the file is enough to fail.
QByteArray fileSha1(const QString& path) {
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
}

// The reset comes first so that nothing of the previous case remains. Kind and folder must be set
// before the line is parsed, because blank tokens fall back to defaults that depend on both.
void apply(const EditorKind& kind, const QString& line) {
  Program().reset();
  Program().kind = &kind;
  Program().EditorFolder = kFolder;
  ApplyCommandLine(line);
}

TEST(EditorCommandLine, TokensOfBothKinds) {
  // Blank or absent tokens take defaults, and a bare file name goes under the editor's folder. In
  // the "junk" case the token "a.zyn " is ended by the next "<" and loses its blank, while the
  // unclosed "<77" still gives caller 77. 40000 is past the 16-bit limit of 32767 and becomes 0;
  // 99999999999 becomes 0 too, although the caller field is 64 bits wide.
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
    // Parsing alone opens no object, so the current node table is still the index table. After a
    // full start the tests below read the same field to learn which table is open.
    EXPECT_EQ(s.CurrentNodeTable, c.e.index);
    EXPECT_EQ(s.EditorCommand, c.e.command);
    EXPECT_EQ(s.CallerWindow, c.e.caller);
  }
  // These tests have no fixture to clean up after them, so the last case's paths and command are
  // cleared here.
  Program().reset();
}

// Gives each test its own scratch folder with a copy of the instance editor's files, an isolated
// environment and a fresh Program(). The copy is made in SetUp, once dir_ exists, and dir_ is
// declared first so that it is destroyed last.
class RequiredFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    copy_ = test::CopyShipped(InstanceEditor(), dir_.path());
    Program().reset();
  }
  void TearDown() override { Program().reset(); }
  tq::test::ScratchDir dir_;
  test::ShippedCopy copy_;
  test::IsolatedEnvironment env_;
};

TEST_F(RequiredFiles, MissingFileIndexTableAndRefusedStart) {
  const QString missing = "One or more required file is missing.  Please contact Tarnwell Ltd.\r\n\r\n";
  const QString otherIndex = "The knowledge base\r\n" + copy_.kb +
                             "\r\ncannot be opened: it lists its objects in tbl_Instances, not in the table asked for.";
  // The index table is matched without regard to case, so TBL_INSTANCES passes. When both files
  // are missing, one box lists the knowledge base first, though the ontology comes first on the
  // line. A table name holding a bracket and SQL text is treated as one unknown name, with the
  // same answer as tbl_Nothing.
  const struct {
    QString line;
    QString title, text;  // none: the start goes on
  } cases[] = {
      {"<0> <" + copy_.ontology + "> <" + copy_.kb + "> <tbl_Instances> <0> <0>", "", ""},
      {"<0> <" + copy_.ontology + "> <" + copy_.kb + "> <TBL_INSTANCES> <0> <0>", "", ""},
      {"<0> <" + copy_.ontology + "> <" + dir_.file("none.zyn") + "> <tbl_Instances> <0> <0>", "Missing File",
       missing + dir_.file("none.zyn")},
      {"<0> <" + dir_.file("none.zyn") + "> <" + copy_.kb + "> <tbl_Instances> <0> <0>", "Missing File",
       missing + dir_.file("none.zyn")},
      {"<0> <" + dir_.file("no-ont.zyn") + "> <" + dir_.file("no-kb.zyn") + "> <tbl_Instances> <0> <0>", "Missing File",
       missing + dir_.file("no-kb.zyn") + "\r\n" + dir_.file("no-ont.zyn")},
      {"<0> <" + copy_.ontology + "> <" + copy_.kb + "> <tbl_Nothing> <0> <0>", "Invalid Database", otherIndex},
      {"<0> <" + copy_.ontology + "> <" + copy_.kb + "> <tbl_Instances]; DROP TABLE x> <0> <0>", "Invalid Database",
       otherIndex},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line.toStdString());
    // Made anew for each case, so the message count below belongs to this case alone.
    ui::ScriptedDialogs dialogs;
    Program().reset();
    // EditorFolder is set with its closing slash here, while StartEditor below is given the folder
    // without one.
    Program().EditorFolder = dir_.path() + "/";
    ApplyCommandLine(c.line);
    EXPECT_EQ(CheckRequiredFiles(), c.text.isEmpty());
    if (!c.text.isEmpty()) {
      ASSERT_EQ(dialogs.messages().size(), 1);
      EXPECT_EQ(dialogs.messages()[0].text, c.text);
      EXPECT_EQ(dialogs.messages()[0].title, c.title);
      EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Critical);
    }
  }
  // A refused start: the box, no window, no settings written.
  ui::ScriptedDialogs dialogs;
  // The same missing file as above, but through the whole start, to show that the check stops it
  // before settings are written.
  const StartResult r = StartEditor(InstanceEditor(), dir_.path(),
                                    "<0> <" + copy_.ontology + "> <" + dir_.file("none.zyn") + "> <tbl_Instances> <0> <1>");
  EXPECT_EQ(r.outcome, StartOutcome::Refused);
  EXPECT_EQ(dialogs.messageTexts(), QStringList{missing + dir_.file("none.zyn")});
  EXPECT_FALSE(QFileInfo::exists(env_.settingsFile(InstanceEditor())));
  // processEvents called outside a running event loop leaves deferred deletes waiting, so they are
  // sent by type first. Objects of the refused start are then gone before the fixture is torn
  // down.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

// A file that is there but is no knowledge base of the editor's kind is refused with its name and
// the reason before anything is written to it (the first object's checkpoint among others).
TEST_F(RequiredFiles, FilesThatAreNoKnowledgeBaseOfTheKindAreRefusedByNameUntouched) {
  const QString empty = dir_.file("empty.zyn");
  // Opening for writing creates the file, and the temporary closes it at once with nothing in it.
  QFile(empty).open(QIODevice::WriteOnly);
  const QString truncated = dir_.file("truncated.zyn");
  QFile::copy(copy_.kb, truncated);
  // QFile::copy carries the permissions over, so the copy is made writable before it is resized.
  // Keeping the first two thirds leaves the header whole, and its recorded size no longer fits the
  // file.
  QFile(truncated).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  ASSERT_TRUE(QFile(truncated).resize(QFileInfo(truncated).size() * 2 / 3));
  // Another program's file with a table of the index table's name.
  const QString foreign = dir_.file("foreign.zyn");
  db::createDatabaseFile(foreign);
  db::Connection(foreign).execute("CREATE TABLE tbl_Instances (NodeID INTEGER, ParentNodeID INTEGER, Title TEXT)");
  const QString wal = dir_.file("wal.zyn");
  QFile::copy(copy_.kb, wal);
  QFile(wal).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  // SQLite records WAL mode in the file itself, so it lasts after this temporary connection has
  // closed.
  db::Connection(wal).executeNative("PRAGMA journal_mode = WAL");
  const test::ShippedCopy models = test::CopyShipped(ModelEditor(), dir_.path());
  const QString kbText = "The knowledge base\r\n%1\r\ncannot be opened: %2";
  // The models case asks for tbl_Models, so the refusal is about the kind of file and not about
  // the table name. The last case passes the knowledge base as the ontology too, and the box then
  // speaks of the ontology.
  const struct {
    QString kb, ontology, index, text;
  } cases[] = {
      {empty, copy_.ontology, "tbl_Instances", kbText.arg(empty, "the file is empty.")},
      {truncated, copy_.ontology, "tbl_Instances",
       kbText.arg(truncated, "the file is shorter than its own header says: it has been cut off.")},
      {foreign, copy_.ontology, "tbl_Instances", kbText.arg(foreign, "it is not a ZYN Tessor database.")},
      {wal, copy_.ontology, "tbl_Instances",
       kbText.arg(wal, "it is kept in write-ahead log (WAL) mode, which ZYN Tessor does not use.")},
      {models.kb, copy_.ontology, "tbl_Models",
       kbText.arg(models.kb, "it is a system knowledge base of models, not a knowledge base of instances.")},
      {copy_.kb, copy_.kb, "tbl_Instances",
       "The ontology\r\n" + copy_.kb +
           "\r\ncannot be opened: it is a system knowledge base of instances, not an ontology."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kb.toStdString());
    // Both files are hashed, because either may be the one refused and neither may change.
    QStringList before;
    for (const QString& f : {c.kb, c.ontology}) {
      QFile file(f);
      file.open(QIODevice::ReadOnly);
      before << QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex());
    }
    ui::ScriptedDialogs dialogs;
    const StartResult r =
        StartEditor(InstanceEditor(), dir_.path(), "<0> <" + c.ontology + "> <" + c.kb + "> <" + c.index + "> <0> <0>");
    EXPECT_EQ(r.outcome, StartOutcome::Refused);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, c.text);
    EXPECT_EQ(dialogs.messages()[0].title, "Invalid Database");
    EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Critical);
    QStringList after;
    for (const QString& f : {c.kb, c.ontology}) {
      QFile file(f);
      file.open(QIODevice::ReadOnly);
      after << QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex());
    }
    EXPECT_EQ(after, before);
    // The refused window lets go of the program's locks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
}

// What the first object's checkpoint would be written beside is checked before it is: a file with
// a damaged page in an object's table, one without its references table, and one another program
// keeps locked are refused by name and the reason, and stay as they were.
TEST_F(RequiredFiles, AKnowledgeBaseTheEditorCannotWorkInWholeIsRefusedBeforeAnyWrite) {
  // Each case spoils its own copy, so the reason reported comes from that one defect and copy_.kb
  // stays usable.
  auto copyOf = [&](const QString& name) {
    const QString p = dir_.file(name);
    QFile::copy(copy_.kb, p);
    QFile(p).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return p;
  };
  // Garbage over the first page of the last object's node table: neither the header, the catalog
  // nor the index table shows it, and the first object opens without reading it.
  const QString damaged = copyOf("damaged.zyn");
  // Picks the highest object number in the index table, leaving out rows whose parent is 0.
  // NodeTableName turns that number into the name of the object's own table.
  const qint64 last = db::Connection(damaged)
                          .scalar("SELECT MAX(NodeID) FROM [" + copy_.indexTable + "] WHERE ParentNodeID <> 0")
                          .toLongLong();
  ASSERT_TRUE(tq::test::DamageFirstPageOf(damaged, kb::NodeTableName(last)));
  const QString noReferences = copyOf("no references.zyn");
  // The temporary connection closes at the end of the statement, so the start finds the file
  // without this test holding it open.
  db::Connection(noReferences).execute("DROP TABLE tbl_References");
  const QString locked = copyOf("locked.zyn");
  tq::test::TestPeer holder({"exclusive", locked});
  // The start must not begin before the peer reports ready, or it could reach the file ahead of
  // the lock.
  ASSERT_EQ(holder.firstLine(), "ready");

  const QString text = "The knowledge base\r\n%1\r\ncannot be opened: %2";
  // A damaged or incomplete file gets the critical icon; a locked one may be free later, so it has
  // its own title and the milder exclamation icon.
  const struct {
    QString kb, text, title;
    ui::Icon icon;
  } cases[] = {
      {damaged, text.arg(damaged, "the file is damaged and cannot be read."), "Invalid Database", ui::Icon::Critical},
      {noReferences, text.arg(noReferences, "its table tbl_References is missing."), "Invalid Database",
       ui::Icon::Critical},
      {locked, text.arg(locked, "it is in use by another program. Try again when it is free."), "File In Use",
       ui::Icon::Exclamation},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kb.toStdString());
    const QByteArray before = fileSha1(c.kb);
    ui::ScriptedDialogs dialogs;
    // Should a start go through against expectation, its identity prompt would otherwise hold up
    // the test for good.
    ModalCanceller prompts;
    const StartResult r =
        StartEditor(InstanceEditor(), dir_.path(), "<0> <" + copy_.ontology + "> <" + c.kb + "> <tbl_Instances> <0> <0>");
    EXPECT_EQ(r.outcome, StartOutcome::Refused);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, c.text);
    EXPECT_EQ(dialogs.messages()[0].title, c.title);
    EXPECT_EQ(dialogs.messages()[0].icon, c.icon);
    // Entered only when the start handed back a window after all. The pending-change mark is
    // cleared before closing, and the window is deleted so that the next case does not start
    // beside it.
    if (r.window) {
      Program().CommitNeeded = false;
      r.window->close();
      delete r.window;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    // Hashed only after the deferred deletes have run, so a write made while the start is taken
    // down would count as well.
    EXPECT_EQ(fileSha1(c.kb), before);
    // SQLite keeps its rollback journal under this name; one left behind would mean that a write
    // had been started.
    EXPECT_FALSE(QFileInfo::exists(c.kb + "-journal"));
  }
}

// A file in WAL mode is refused from its header alone: it is never opened by the engine, which
// would put its -wal and -shm files beside it.
TEST_F(RequiredFiles, AFileInWalModeIsRefusedWithNothingPutBesideIt) {
  // Each file gets a folder to itself, so a listing of that folder shows at once whether anything
  // was put beside it.
  const QString kbFolder = dir_.file("wal kb"), ontologyFolder = dir_.file("wal ontology");
  ASSERT_TRUE(QDir().mkpath(kbFolder) && QDir().mkpath(ontologyFolder));
  auto walCopy = [](const QString& from, const QString& to) {
    QFile::copy(from, to);
    QFile(to).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Switching to WAL can itself create the two side files; SQLite removes them when the last
    // connection closes, which is at the end of this statement.
    db::Connection(to).executeNative("PRAGMA journal_mode = WAL");
    return to;
  };
  const QString kb = walCopy(copy_.kb, kbFolder + "/wal.zyn");
  const QString ontology = walCopy(copy_.ontology, ontologyFolder + "/TQ_ont.zyn");
  const QString reason = "\r\ncannot be opened: it is kept in write-ahead log (WAL) mode, which ZYN Tessor does not use.";
  const struct {
    QString kb, ontology, walFile, text;
  } cases[] = {
      {kb, copy_.ontology, kb, "The knowledge base\r\n" + kb + reason},
      {copy_.kb, ontology, ontology, "The ontology\r\n" + ontology + reason},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.walFile.toStdString());
    const QDir folder = QFileInfo(c.walFile).dir();
    const QStringList files = {QFileInfo(c.walFile).fileName()};
    // Confirms that the folder holds only the database before the start. Without this, side files
    // left by the preparation could be blamed on the editor.
    ASSERT_EQ(folder.entryList(QDir::Files | QDir::Hidden | QDir::System), files);
    const QByteArray before = fileSha1(c.walFile);
    ui::ScriptedDialogs dialogs;
    const StartResult r =
        StartEditor(InstanceEditor(), dir_.path(), "<0> <" + c.ontology + "> <" + c.kb + "> <tbl_Instances> <0> <0>");
    EXPECT_EQ(r.outcome, StartOutcome::Refused);
    EXPECT_EQ(dialogs.messageTexts(), QStringList{c.text});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    // The same listing as before the start, hidden and system files included, so a side file of
    // either sort would show.
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden | QDir::System), files);
    EXPECT_EQ(fileSha1(c.walFile), before);
  }
}

// Two copies started with different socket folders would edit one file and share one checkpoint
// per object: the install folder's lock refuses the second, which cannot reach the first to
// bring it to the front, so a box says why nothing opens.
TEST_F(RequiredFiles, ASecondCopyWithAnotherSocketFolderIsRefused) {
  const QString root = dir_.file("install");
  // The editor is started from External, and its lock file appears in DB beside it, so both
  // folders must exist under one root.
  ASSERT_TRUE(QDir().mkpath(root + "/External") && QDir().mkpath(root + "/DB"));
  const QString line = "<0> <" + copy_.ontology + "> <" + copy_.kb + "> <tbl_Instances> <0> <0>";
  ui::ScriptedDialogs dialogs;
  ModalCanceller prompts;
  const StartResult first = StartEditor(InstanceEditor(), root + "/External", line);
  ASSERT_EQ(first.outcome, StartOutcome::Running);
  // A QPointer turns null if the window is deleted elsewhere, and deleting null at the end does no
  // harm.
  QPointer<FormMain> window = first.window;
  // Turned off before any window closes, since the test process has to go on afterwards.
  Program().QuitOnExit = false;
  EXPECT_TRUE(QFileInfo::exists(root + "/DB/TQ_InstanceModule.lock"));
  // Remembered because the second start works on the same Program() and would lose the name of the
  // open table.
  const QString open = Program().CurrentNodeTable;

  tq::test::ScratchDir otherSockets;
  QFile(otherSockets.path()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  // The variable belongs to the whole process, so its value is kept and put back as soon as the
  // second start has returned.
  const QByteArray sockets = qgetenv("TQ_IPC_DIR");
  qputenv("TQ_IPC_DIR", QFile::encodeName(otherSockets.path()));
  dialogs.clear();
  const StartResult second = StartEditor(InstanceEditor(), root + "/External", line);
  qputenv("TQ_IPC_DIR", sockets);
  // The install folder's lock gives AlreadyRunning, an outcome distinct from the Refused of a file
  // that cannot be used.
  EXPECT_EQ(second.outcome, StartOutcome::AlreadyRunning);
  EXPECT_EQ(second.window, nullptr);
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_EQ(dialogs.messages()[0].text, "You already have this application open!");
  EXPECT_EQ(dialogs.messages()[0].title, "Tessor Instance Module Already Running...");
  EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Exclamation);
  {
    // Read-only and in its own block, so looking for the checkpoint table changes nothing and the
    // connection is closed before the window is.
    db::Connection c(copy_.kb, db::Connection::Mode::ReadOnly);
    EXPECT_TRUE(c.tableExists(open + "_BU"));
  }
  EXPECT_TRUE(ui::LoadedForms().contains(window.data()));
  // Puts back the first editor's table, so that its window closes with the state it was running
  // with.
  Program().CurrentNodeTable = open;
  Program().CommitNeeded = false;
  window->close();
  delete window.data();
  QCoreApplication::processEvents();
  // The lock file goes with the window, leaving the folder free for a later start.
  EXPECT_FALSE(QFileInfo::exists(root + "/DB/TQ_InstanceModule.lock"));
}

// One editor to a knowledge base, whatever its install folder, socket folder or kind: a second is
// refused by the file's name before it opens the file, so the first's checkpoint stays whole and
// its RollBack brings back what was deleted. The file is free again once the first has closed.
TEST_F(RequiredFiles, ASecondEditorOnTheSameKnowledgeBaseIsRefusedWhereverItRuns) {
  auto install = [&](const QString& name) {
    const QString root = dir_.file(name);
    // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda must return
    // the path.
    EXPECT_TRUE(QDir().mkpath(root + "/External") && QDir().mkpath(root + "/DB"));
    return root + "/External";
  };
  const QString line = "<0> <" + copy_.ontology + "> <" + copy_.kb + "> <tbl_Instances> <0> <0>";
  ui::ScriptedDialogs dialogs;
  ModalCanceller prompts;
  const StartResult first = StartEditor(InstanceEditor(), install("first"), line);
  ASSERT_EQ(first.outcome, StartOutcome::Running) << dialogs.messageTexts().join(" | ").toStdString();
  QPointer<FormMain> window = first.window;
  Program().QuitOnExit = false;
  const QString open = Program().CurrentNodeTable;
  ASSERT_TRUE(Program().CheckPointTaken);
  // Uses the window's own connection, so the deletion happens inside the running editor's session
  // and not as a second user of the file.
  db::Connection& file = window->connection();
  const qint64 deleted = file.scalar("SELECT MAX(NodeID) FROM [" + open + "]").toLongLong();
  file.execute("DELETE FROM [" + open + "] WHERE NodeID = ?", {deleted});
  // The row was deleted by plain SQL, past the window's own editing, so the window has to be told
  // that there is something to commit.
  window->SetCommitNeeded();
  // A full copy of the state: the refused starts below overwrite Program(), and the rollback needs
  // the first editor's values again.
  const EditorState running = Program();

  tq::test::ScratchDir otherSockets;
  QFile(otherSockets.path()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  const QByteArray sockets = qgetenv("TQ_IPC_DIR");
  qputenv("TQ_IPC_DIR", QFile::encodeName(otherSockets.path()));
  // Another install folder has its own lock, so the folder lock cannot be what refuses these
  // starts; only the claim on the knowledge base is left.
  const QString second = install("second");
  // The model editor is given a knowledge base of instances, yet the box says the file is open
  // elsewhere. The claim is therefore tested before the kind of the file.
  for (const EditorKind* kind : {&InstanceEditor(), &ModelEditor()}) {
    SCOPED_TRACE(kind->EditorTitle.toStdString());
    dialogs.clear();
    const StartResult refused = StartEditor(*kind, second, line);
    EXPECT_EQ(refused.outcome, StartOutcome::Refused);
    EXPECT_EQ(refused.window, nullptr);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text,
              "The knowledge base\r\n" + copy_.kb + "\r\ncannot be opened: it is open in another editor.");
    EXPECT_EQ(dialogs.messages()[0].title, "File In Use");
    EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Exclamation);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  // Brings back the first editor's state and program title before its window is used again.
  Program() = running;
  ui::setProgramTitle(InstanceEditor().EditorTitle);

  dialogs.clear();
  window->RollBackToCheckPoint();
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messageTexts().join(" | ").toStdString();
  // Exactly one row with the deleted number shows that the checkpoint was still whole and was not
  // replaced by the refused starts.
  EXPECT_EQ(file.scalar("SELECT COUNT(*) FROM [" + open + "] WHERE NodeID = ?", {deleted}).toInt(), 1);
  Program().CommitNeeded = false;
  window->close();
  delete window.data();
  QCoreApplication::processEvents();

  Program().reset();
  // Started from the second folder with the other socket folder still set, so it differs from the
  // refused instance start only in that the first window is gone.
  const StartResult again = StartEditor(InstanceEditor(), second, line);
  qputenv("TQ_IPC_DIR", sockets);
  ASSERT_EQ(again.outcome, StartOutcome::Running) << dialogs.messageTexts().join(" | ").toStdString();
  QPointer<FormMain> reopened = again.window;
  Program().QuitOnExit = false;
  Program().CommitNeeded = false;
  reopened->close();
  delete reopened.data();
  QCoreApplication::processEvents();
}

// A knowledge base an editor in another program has open is refused by this one before it opens
// the file, in the box of a file in use; the file is as it was. Once the other lets go, it opens.
TEST_F(RequiredFiles, AKnowledgeBaseAnEditorInAnotherProgramHasOpenIsRefused) {
  const QString line = "<0> <" + copy_.ontology + "> <" + copy_.kb + "> <tbl_Instances> <0> <0>";
  const QByteArray before = fileSha1(copy_.kb);
  ui::ScriptedDialogs dialogs;
  ModalCanceller prompts;
  tq::test::TestPeer otherEditor({"claim", copy_.kb});
  // Waits until the peer holds its claim; otherwise this start might get the file first.
  ASSERT_EQ(otherEditor.firstLine(), "ready");
  const StartResult refused = StartEditor(InstanceEditor(), dir_.path(), line);
  EXPECT_EQ(refused.outcome, StartOutcome::Refused);
  ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.messageTexts().join(" | ").toStdString();
  EXPECT_EQ(dialogs.messages()[0].title, "File In Use");
  EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Exclamation);
  EXPECT_EQ(dialogs.messages()[0].text, "The knowledge base\r\n" + copy_.kb + "\r\ncannot be opened: it is open in another editor.");
  // The start that succeeds later may write its checkpoint to the file, so the comparison has to
  // be made here.
  EXPECT_EQ(fileSha1(copy_.kb), before);
  // Clears away what the refused start left for deletion before the same file is opened again
  // below.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();

  // Only the peer's claim is given up; the command line and the folder stay the same for the next
  // start.
  otherEditor.release();
  Program().reset();
  dialogs.clear();
  const StartResult r = StartEditor(InstanceEditor(), dir_.path(), line);
  ASSERT_EQ(r.outcome, StartOutcome::Running) << dialogs.messageTexts().join(" | ").toStdString();
  Program().QuitOnExit = false;
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messageTexts().join(" | ").toStdString();
  QPointer<FormMain> window = r.window;
  Program().CommitNeeded = false;
  window->close();
  delete window.data();
  QCoreApplication::processEvents();
}

// A path holding "<" or ">" reaches the editor relative to a folder: the knowledge base's own
// (the working folder) and the editor's (the ontology).
TEST_F(RequiredFiles, AKnowledgeBaseInAFolderHoldingAngleBracketsOpens) {
  const QString root = dir_.file("T>1");
  const QString folder = dir_.file("old <2019> > new");
  ASSERT_TRUE(QDir().mkpath(root + "/External") && QDir().mkpath(root + "/DB") && QDir().mkpath(folder));
  const test::ShippedCopy copy = test::CopyShipped(InstanceEditor(), folder);
  // The ontology goes to DB beside External, where a path beginning with ".." reaches it from the
  // editor's folder without naming the root, whose name holds ">".
  ASSERT_TRUE(QFile::rename(copy.ontology, root + "/DB/TQ_ont.zyn"));
  const EditorLaunch launch = BuildEditorLaunch(root + "/DB/TQ_ont.zyn", copy.kb, copy.indexTable, 0, root + "/External");
  ASSERT_TRUE(launch.ok());
  // The knowledge base can then be named relative to its own folder, so the brackets in that
  // folder's name never have to stand inside a token.
  EXPECT_EQ(launch.workingFolder, folder);
  const QString before = QDir::currentPath();
  // Stands in for the launcher, which would start the editor in this folder. The working folder is
  // shared by the process, so it is put back before the next ASSERT can leave the test.
  ASSERT_TRUE(QDir::setCurrent(launch.workingFolder));
  ui::ScriptedDialogs dialogs;
  ModalCanceller prompts;
  const StartResult r = StartEditor(InstanceEditor(), root + "/External", launch.commandLine);
  QDir::setCurrent(before);
  ASSERT_EQ(r.outcome, StartOutcome::Running) << dialogs.messageTexts().join(" | ").toStdString();
  Program().QuitOnExit = false;
  EXPECT_TRUE(dialogs.messages().isEmpty());
  const QString open = Program().CurrentNodeTable;
  {
    db::Connection c(copy.kb, db::Connection::Mode::ReadOnly);
    // The checkpoint table found through the full path proves that the relative name led to this
    // very file.
    EXPECT_TRUE(c.tableExists(open + "_BU"));
  }
  QPointer<FormMain> window = r.window;
  Program().CommitNeeded = false;
  window->close();
  delete window.data();
  QCoreApplication::processEvents();
}

TEST_F(RequiredFiles, CloseCommandWithNoCopyRunningEndsAtOnce) {
  ui::ScriptedDialogs dialogs;
  // Command -1 asks a running copy to close. With none running the start ends without a window, a
  // box or a settings file.
  EXPECT_EQ(StartEditor(ModelEditor(), dir_.path(), "<0> <> <> <> <-1>").outcome, StartOutcome::NothingToClose);
  EXPECT_TRUE(dialogs.log().isEmpty());
  EXPECT_FALSE(QFileInfo::exists(env_.settingsFile(ModelEditor())));
}

}  // namespace
}  // namespace tq::editor

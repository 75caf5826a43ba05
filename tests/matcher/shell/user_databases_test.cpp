/*
 * Checks which files the matcher's Open and New dialogs take into a User pane, which they refuse
 * and in what words, and that files refused or merely read stay unchanged. A test queues the file
 * dialog's answer in the scripted dialogs, works in the modal dialog from a timer, and then reads
 * the pane's slot, its tabs, the messages and the state of the file. Messages add up until the
 * script is cleared, so a step that counts them relies on a clear or on none having come before.
 * The last test walks the same road on copies of the shipped databases.
 */
#include <QAction>
#include <QApplication>
#include <QTabBar>
#include <QDateTime>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "KnowledgeBaseBuilder.h"
#include "MatcherHarness.h"
#include "PaneDriving.h"
#include "ShippedCopyHarness.h"
#include "TestPeer.h"
#include "kb/Identify.h"
#include "kb/KnowledgeBase.h"
#include "matcher/panes/PaneControls.h"
#include "matcher/shell/PaneChecks.h"
#include "matcher/shell/TabStrip.h"
#include "matcher/shell/UserDatabases.h"
#include "matcher/store/Identify.h"
#include "matcher/store/PaneBinding.h"
#include "matcher/store/PaneSlots.h"
#include "platform/treegrid/DataControl.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Status.h"

using namespace tq;
using namespace tq::test;
using matcher::MatcherMain;
using matcher::UserDatabaseDialog;
using treegrid::TreeNode;

namespace {

// Compared whole, with the \r\n and the blanks around it, so a change of the wording in the
// matcher has to be made here too.
const QString kInvalidInstances =
    "The database you have selected does not appear to be \r\na valid ZYN Tessor Database containing Instances.";
// %1 takes the path and %2 the reason with its full stop. Both are filled by one call of arg, so a
// percent sign in the path is not taken for a place marker.
const QString kCannotBeOpened = "The knowledge base\r\n%1\r\ncannot be opened: %2";

// Opens a dialog (by a toolbar button or a menu item) and lets act work in it while it is open.
bool withDialog(const std::function<void()>& open, const std::function<void(UserDatabaseDialog*)>& act) {
  // Stays false if no user database dialog came up, which lets the callers assert that their steps
  // really ran.
  bool found = false;
  // open has to run an event loop until the dialog is closed, as a modal dialog does. The lambda
  // fires in that loop and uses found and act by reference, so it must run before this call
  // returns.
  QTimer::singleShot(0, [&] {
    // Null if the modal window is of another type, such as an unexpected message; that window is
    // then closed below and found stays false.
    auto* d = qobject_cast<UserDatabaseDialog*>(QApplication::activeModalWidget());
    if (d) {
      found = true;
      act(d);
    }
    // Never leave a modal dialog behind.
    if (QWidget* w = QApplication::activeModalWidget()) w->close();
  });
  open();
  return found;
}

// Calls the toolbar's handler directly with the button's number, without a mouse click.
bool withDialog(int toolbarButton, const std::function<void(UserDatabaseDialog*)>& act) {
  return withDialog([toolbarButton] { MatcherMain::instance()->tlbrMain_ButtonClick(toolbarButton); }, act);
}

// One button of the open (toolbar 1) or new (toolbar 2) dialog with the file the file dialog
// answers, then Continue.
bool useButton(ui::ScriptedDialogs& dialogs, int toolbarButton, int paneKey, const QString& file) {
  // The file is queued before the click because the click asks the file dialog for it; a null name
  // stands for Cancel. The result tells only that the dialog was open, not that the file was
  // accepted: for that the callers look at the messages and the pane's slot.
  return withDialog(toolbarButton, [&](UserDatabaseDialog* d) {
    dialogs.queueFile(file);
    d->button(paneKey)->click();
    d->continueButton()->click();
  });
}

// Fixture for the tests on generated data: it adds a scratch folder to the harness, a builder for
// small knowledge bases, and readers for what a User pane shows.
class UserDatabases : public MatcherHarness {
 protected:
  bool useButton(int toolbarButton, int paneKey, const QString& file) {
    // The leading :: is needed: this member hides the free function of the same name, and the call
    // with four arguments would not compile without it.
    return ::useButton(dialogs, toolbarButton, paneKey, file);
  }
  // Writes a knowledge base file and returns its path, without opening it in a pane. With objects
  // = 2 an Instances pane later lists "Instances:", "Mine 1" and "Mine 2"; with 0 the root row
  // stands alone.
  QString userKb(const QString& name, int dbType, int objects = 0) {
    const QString path = scratch_.file(name);
    // Whatever is not kUserModels is built as an Instances file.
    const bool models = dbType == kb::kUserModels;
    KnowledgeBaseBuilder builder(path, models ? kb::ObjectKind::Model : kb::ObjectKind::Instance);
    for (int i = 1; i <= objects; ++i)
      builder.addObject(QString("Mine %1").arg(i), {{"Attribute", models ? "Model" : "Instance"}});
    builder.write();
    return path;
  }
  QString pathText(int k) { return qobject_cast<QLineEdit*>(panes::PaneControls(k).PathText.data())->text(); }
  // Reads the rows in the tree's own order, so comparing the list checks the order as well as the
  // titles, the root row included.
  QStringList titles(int k) {
    QStringList t;
    for (TreeNode* n : panes::PaneTree(k)->allNodes()) t << n->text("Title");
    return t;
  }
  // How a User pane looks before a file is opened in it: the slot is marked closed but still has a
  // path, that of TQ_sys.zyn, while the path box shows nothing. A refused file must leave the pane
  // in this state.
  void expectPlaceholder(int k) {
    const store::PaneSlot& p = store::PaneSlots(k);
    EXPECT_FALSE(p.DBOpen) << k;
    EXPECT_EQ(p.DBPath, db("TQ_sys.zyn")) << k;
    EXPECT_TRUE(pathText(k).isEmpty()) << k;
  }

  ScratchDir scratch_;
};

// Digest and time are compared together: the digest finds changed bytes, the time finds a file
// that was written again with the same bytes.
struct FileState {
  QByteArray digest;
  QDateTime modified;
  bool operator==(const FileState& o) const { return digest == o.digest && modified == o.modified; }
};
// Builds a new QFileInfo at each call, because an existing one may answer from its cache and miss
// a later write.
FileState stateOf(const QString& path) { return {fileDigest(path), QFileInfo(path).lastModified()}; }

}  // namespace

// The steps build on each other: the file is opened on the right, one object is ticked, the same
// file is picked again, then opened on the left, and at last the File menu is tried.
TEST_F(UserDatabases, OpeningShowsTheFileInTheUserPaneAndLeavesItAsItWas) {
  ASSERT_TRUE(start());
  MatcherMain* main = MatcherMain::instance();
  const QString kb = userKb("mine.zyn", kb::kUserInstances, 2);
  // Taken before the first opening and compared twice below, after ticking on the right and after
  // opening on the left, so it covers all that happens to the file in between.
  const FileState before = stateOf(kb);

  ASSERT_TRUE(useButton(1, store::RightInsUser, kb));
  ASSERT_EQ(dialogs.log().size(), 1);
  EXPECT_EQ(dialogs.log()[0].kind, ui::ScriptedDialogs::Shown::Open);
  EXPECT_EQ(dialogs.log()[0].text, "Open Existing Mine Instances Database");
  EXPECT_EQ(dialogs.log()[0].filter, matcher::kUserDatabaseFilter);
  EXPECT_TRUE(dialogs.log()[0].fileName.isEmpty());

  const store::PaneSlot& p = store::PaneSlots(store::RightInsUser);
  EXPECT_TRUE(p.DBOpen);
  EXPECT_EQ(p.DBPath, kb);
  EXPECT_EQ(p.TableName, "tbl_UserInstances");
  EXPECT_EQ(pathText(store::RightInsUser), kb);
  EXPECT_EQ(titles(store::RightInsUser), (QStringList{"Instances:", "Mine 1", "Mine 2"}));
  EXPECT_EQ(main->topTabs(false)->selectedKey(), "rightins");
  EXPECT_EQ(main->bottomTabs(false)->selectedKey(), "rightuser");
  // isVisibleTo asks whether the frame would show if the main window did, so the check does not
  // depend on the main window being on the screen.
  EXPECT_TRUE(main->pane(store::RightInsUser).frame->isVisibleTo(main));
  EXPECT_EQ(ui::currentStatus(), "Ready.");
  EXPECT_FALSE(ui::isBusyPointerShown());
  EXPECT_TRUE(dialogs.messages().isEmpty());
  // Its objects can be ticked now.
  pressKeyOn(panes::PaneTree(store::RightInsUser), panes::PaneTree(store::RightInsUser)->findNode(2), Qt::Key_Space);
  EXPECT_EQ(main->bottomTabs(false)->caption("rightuser"), "User (1)");
  // Reading it changed nothing in the file.
  EXPECT_TRUE(stateOf(kb) == before);

  // The dialog shows the files the panes hold; the same file again does nothing at all.
  dialogs.clear();
  ASSERT_TRUE(withDialog(1, [&](UserDatabaseDialog* d) {
    EXPECT_EQ(d->objectName(), "frmOpenDB");
    EXPECT_EQ(d->windowTitle(), "Open User's Database");
    EXPECT_EQ(d->pathBox(store::RightInsUser)->text(), kb);
    EXPECT_TRUE(d->pathBox(store::LeftInsUser)->text().isEmpty());
    EXPECT_TRUE(d->pathBox(store::RightMdlUser)->text().isEmpty());
    EXPECT_EQ(d->button(store::LeftMdlUser)->text(), "Open User Models");
    EXPECT_EQ(d->button(store::RightInsUser)->text(), "Open User Instances");
    EXPECT_EQ(d->continueButton()->text(), "Continue");
    dialogs.queueFile(kb);
    d->button(store::RightInsUser)->click();
    d->continueButton()->click();
  }));
  EXPECT_TRUE(dialogs.messages().isEmpty());
  // The tick set above is what proves that nothing happened: a re-query of the pane would have
  // cleared it and the caption would read "User (0)".
  EXPECT_EQ(main->bottomTabs(false)->caption("rightuser"), "User (1)");
  // The same file may be opened on the other side.
  ASSERT_TRUE(useButton(1, store::LeftInsUser, kb));
  EXPECT_TRUE(store::PaneSlots(store::LeftInsUser).DBOpen);
  EXPECT_EQ(main->topTabs(true)->selectedKey(), "leftins");
  EXPECT_EQ(main->bottomTabs(true)->selectedKey(), "leftuser");
  EXPECT_TRUE(stateOf(kb) == before);
  // The File menu shows the same dialogs.
  EXPECT_TRUE(withDialog([main] { main->menuItem("MenuFile_Open")->trigger(); }, [](UserDatabaseDialog* d) {
    // Both dialogs are of the same class, so the object name tells which one the menu opened.
    // Continue without a chosen file simply ends it.
    EXPECT_EQ(d->objectName(), "frmOpenDB");
    d->continueButton()->click();
  }));
  EXPECT_TRUE(withDialog([main] { main->menuItem("MenuFile_New")->trigger(); }, [](UserDatabaseDialog* d) {
    EXPECT_EQ(d->objectName(), "frmNewDB");
    d->continueButton()->click();
  }));
  // No dialog stays loaded.
  EXPECT_FALSE(ui::IsFormOpen("Open User's Database"));
}

TEST_F(UserDatabases, OpeningRefusesWhatIsNotAKnowledgeBaseOfThePanesKind) {
  ASSERT_TRUE(start());
  const QString models = userKb("models.zyn", kb::kUserModels, 1);
  const QString beta = scratch_.file("beta.zyn");
  {
    // A beta file is imitated by its tables alone: they have a single column, and no identity is
    // written.
    db::createDatabaseFile(beta);
    db::Connection c(beta);
    for (const char* t : {"tbl_UserInstanceTypes", "tbl_UserInstances", "tbl_UserInstances_BU"})
      c.execute(QString("CREATE TABLE %1 (NodeID INTEGER)").arg(t));
  }
  // Starts from a file that is valid and changes one identity value, so a refusal can come from
  // that value only.
  auto withIdentity = [&](const QString& name, const QString& key, const QVariant& value) {
    const QString f = userKb(name, kb::kUserInstances, 1);
    setIdentityValue(f, key, value);
    return f;
  };
  // Version 3 is told as a previous version with advice to import it, while 5 in the next line is
  // refused as an invalid file.
  const QString previous = withIdentity("previous.zyn", "VersionID", 3);
  const QString newer = withIdentity("newer.zyn", "VersionID", 5);
  const QString foreign = withIdentity("foreign.zyn", "DataDomain", QString("XX"));
  const QString results = withIdentity("results.tqr", "DBType", 6);
  const QString noIndex = userKb("noindex.zyn", kb::kUserInstances, 1);
  // The temporary connection ends with this statement, so it no longer holds the file when the
  // dialog reads it.
  db::Connection(noIndex).execute("DROP TABLE tbl_UserInstances");
  // Its objects are listed, but each one's rows are read beside the references.
  const QString noReferences = userKb("noreferences.zyn", kb::kUserInstances, 1);
  db::Connection(noReferences).execute("DROP TABLE tbl_References");
  const QString text = scratch_.file("notes.zyn");
  {
    // The block ends the life of the QFile, which writes out and closes the file before a dialog
    // is given it.
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a database");
  }
  const QString kBeta =
      "The database you have selected is created with a Beta version \r\nof ZYN Tessor.  Please open a new user "
      "database and use \r\nthe import utility instead.";
  const QString kPrevious =
      "The database you have selected is created with a previous version \r\nof ZYN Tessor.  Please open a new "
      "user database and use \r\nthe import utility instead.";
  // Each row holds a file and the exact message, icon and title it must bring. A folder is told as
  // a missing file. Wrong kind, foreign domain, newer version and plain text share one message.
  // The Information icon goes with the beta and the previous version, whose message names the
  // import utility as the way on.
  const struct {
    QString file;
    QString text;
    ui::Icon icon;
    QString title;
  } cases[] = {
      {scratch_.file("missing.zyn"), "File Doesn't Exist!", ui::Icon::Exclamation, "Tessor"},
      {scratch_.path(), "File Doesn't Exist!", ui::Icon::Exclamation, "Tessor"},
      {models, kInvalidInstances, ui::Icon::Exclamation, "Invalid Database"},
      {db("TQ_sys_instances.zyn"), kInvalidInstances, ui::Icon::Exclamation, "Invalid Database"},
      {db("TQ_sys.zyn"), kInvalidInstances, ui::Icon::Exclamation, "Invalid Database"},
      {results, kInvalidInstances, ui::Icon::Exclamation, "Invalid Database"},
      {foreign, kInvalidInstances, ui::Icon::Exclamation, "Invalid Database"},
      {newer, kInvalidInstances, ui::Icon::Exclamation, "Invalid Database"},
      {text, kInvalidInstances, ui::Icon::Exclamation, "Invalid Database"},
      // A file that cannot be worked in as it stands is refused in the editors' words.
      {noIndex, kCannotBeOpened.arg(noIndex, "its table tbl_UserInstances is missing."), ui::Icon::Exclamation,
       "Invalid Database"},
      {noReferences, kCannotBeOpened.arg(noReferences, "its table tbl_References is missing."), ui::Icon::Exclamation,
       "Invalid Database"},
      {beta, kBeta, ui::Icon::Information, "Beta Database Version"},
      {previous, kPrevious, ui::Icon::Information, "Previous Database Version"},
  };
  // The cases all use the same pane. This works because each refusal leaves it as a placeholder,
  // which is checked every time, so no case starts from the result of the one before.
  for (const auto& c : cases) {
    const FileState before = stateOf(c.file);
    dialogs.clear();
    ASSERT_TRUE(useButton(1, store::LeftInsUser, c.file));
    ASSERT_EQ(dialogs.messages().size(), 1) << c.file.toStdString();
    EXPECT_EQ(dialogs.messages()[0].text, c.text) << c.file.toStdString();
    EXPECT_EQ(dialogs.messages()[0].icon, c.icon) << c.file.toStdString();
    EXPECT_EQ(dialogs.messages()[0].title, c.title) << c.file.toStdString();
    expectPlaceholder(store::LeftInsUser);
    EXPECT_TRUE(stateOf(c.file) == before) << c.file.toStdString();
    EXPECT_EQ(ui::currentStatus(), "Ready.");
  }
  // A models pane names its own kind.
  dialogs.clear();
  ASSERT_TRUE(useButton(1, store::RightMdlUser, db("TQ_sys_instances.zyn")));
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_EQ(dialogs.messages()[0].text,
            "The database you have selected does not appear to be \r\na valid ZYN Tessor Database containing Models.");
  EXPECT_EQ(dialogs.log()[0].text, "Open Existing Mine Models Database");
  // Cancelling the file dialog does nothing.
  dialogs.clear();
  // The null name plays Cancel in the file dialog.
  ASSERT_TRUE(useButton(1, store::LeftInsUser, QString()));
  EXPECT_TRUE(dialogs.messages().isEmpty());
  expectPlaceholder(store::LeftInsUser);
}

// A knowledge base another program keeps locked is told as in use, not as an invalid file; once it
// is let go it opens.
TEST_F(UserDatabases, OpeningAFileAnotherProgramKeepsLockedSaysItIsInUse) {
  ASSERT_TRUE(start());
  const QString kb = userKb("locked.zyn", kb::kUserInstances, 1);
  {
    // The peer is a separate process that holds BEGIN EXCLUSIVE on the file. Waiting for its
    // "ready" matters: without it the dialog could read the file before the lock is taken.
    TestPeer holder({"exclusive", kb});
    ASSERT_EQ(holder.firstLine(), "ready");
    const FileState before = stateOf(kb);
    ASSERT_TRUE(useButton(1, store::LeftInsUser, kb));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text,
              kCannotBeOpened.arg(kb, "it is in use by another program. Try again when it is free."));
    EXPECT_EQ(dialogs.messages()[0].title, "File In Use");
    EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Exclamation);
    expectPlaceholder(store::LeftInsUser);
    EXPECT_TRUE(stateOf(kb) == before);
  }
  dialogs.clear();
  // The peer ended with the block above, so the very same file must open now. That shows the
  // refusal came from the lock and not from the content.
  ASSERT_TRUE(useButton(1, store::LeftInsUser, kb));
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messageTexts().join(" | ").toStdString();
  EXPECT_TRUE(store::PaneSlots(store::LeftInsUser).DBOpen);
}

// A file in WAL mode is refused from its header alone, naming the reason: the engine never opens
// it, so nothing is put beside it.
TEST_F(UserDatabases, OpeningAFileInWalModePutsNothingBesideIt) {
  ASSERT_TRUE(start());
  // A folder of its own, so that its listing is the one file and anything put beside it stands
  // out.
  ScratchDir folder;
  const QString wal = folder.file("wal.zyn");
  ASSERT_TRUE(QFile::copy(userKb("mine.zyn", kb::kUserInstances, 1), wal));
  // WAL mode is recorded in the file's header and so outlasts this connection. SQLite removes its
  // -wal and -shm files when the last connection closes, which is why the listing below must show
  // wal.zyn alone before the dialog is used.
  db::Connection(wal).executeNative("PRAGMA journal_mode = WAL");
  const QStringList files{"wal.zyn"};
  ASSERT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), files);
  const FileState before = stateOf(wal);
  ASSERT_TRUE(useButton(1, store::LeftInsUser, wal));
  EXPECT_EQ(dialogs.messageTexts(),
            QStringList{kCannotBeOpened.arg(
                wal, "it is kept in write-ahead log (WAL) mode, which ZYN Tessor does not use.")});
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_EQ(dialogs.messages()[0].title, "Invalid Database");
  expectPlaceholder(store::LeftInsUser);
  // Hidden and system files are listed too, so a -wal or -shm file left by opening the database
  // would be seen.
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), files);
  EXPECT_TRUE(stateOf(wal) == before);
}

TEST_F(UserDatabases, CreatingANewKnowledgeBase) {
  ASSERT_TRUE(start());
  MatcherMain* main = MatcherMain::instance();
  const QString path = scratch_.file("new instances");  // used as typed: no extension is added
  ASSERT_TRUE(withDialog(2, [&](UserDatabaseDialog* d) {
    EXPECT_EQ(d->objectName(), "frmNewDB");
    EXPECT_EQ(d->windowTitle(), "Create New Databases");
    EXPECT_EQ(d->button(store::LeftInsUser)->text(), "New User Instances");
    EXPECT_EQ(d->button(store::RightMdlUser)->text(), "New User Models");
    EXPECT_TRUE(d->pathBox(store::LeftInsUser)->text().isEmpty());
    dialogs.queueFile(path);
    d->button(store::LeftInsUser)->click();
    // The box shows the chosen path while the dialog is still open, before Continue is pressed.
    EXPECT_EQ(d->pathBox(store::LeftInsUser)->text(), path);
    EXPECT_TRUE(d->continueButton()->isEnabled());
    d->continueButton()->click();
  }));
  ASSERT_EQ(dialogs.log().size(), 1);
  EXPECT_EQ(dialogs.log()[0].text, "Create New Mine Instances Database");
  EXPECT_EQ(dialogs.log()[0].filter, matcher::kUserDatabaseFilter);
  EXPECT_TRUE(dialogs.messages().isEmpty());
  kb::DatabaseIdentity id;
  // Identifies the file straight from the disk, apart from what the pane's slot says about it.
  ASSERT_TRUE(kb::IdentifyDatabase(path, id));
  EXPECT_EQ(id.DBType, kb::kUserInstances);
  EXPECT_EQ(id.IndexTableName, "tbl_UserInstances");
  const store::PaneSlot& p = store::PaneSlots(store::LeftInsUser);
  EXPECT_TRUE(p.DBOpen);
  EXPECT_EQ(p.DBPath, path);
  EXPECT_EQ(pathText(store::LeftInsUser), path);
  EXPECT_EQ(titles(store::LeftInsUser), (QStringList{"Instances:"}));
  EXPECT_EQ(main->topTabs(true)->selectedKey(), "leftins");
  EXPECT_EQ(main->bottomTabs(true)->selectedKey(), "leftuser");
  EXPECT_FALSE(ui::isBusyPointerShown());

  // Cancelling still re-queries the pane: its ticks go.
  TreeNode* root = panes::PaneTree(store::LeftInsUser)->root(0);
  matcher::ToggleNodeCheck(root);
  // Makes sure there is a tick to lose; otherwise the check for 0 after the cancelled dialog would
  // prove nothing.
  ASSERT_EQ(root->stateIndex(), 1);
  ASSERT_TRUE(useButton(2, store::LeftInsUser, QString()));
  // The root is fetched again instead of using the pointer from above, since a re-query may
  // replace the tree's nodes.
  EXPECT_EQ(panes::PaneTree(store::LeftInsUser)->root(0)->stateIndex(), 0);
  EXPECT_EQ(store::PaneSlots(store::LeftInsUser).DBPath, path);

  // Models on the right.
  const QString models = scratch_.file("models.zyn");
  ASSERT_TRUE(useButton(2, store::RightMdlUser, models));
  ASSERT_TRUE(kb::IdentifyDatabase(models, id));
  EXPECT_EQ(id.DBType, kb::kUserModels);
  EXPECT_EQ(titles(store::RightMdlUser), (QStringList{"Models:"}));
  EXPECT_EQ(panes::PaneTree(store::RightMdlUser)->columnByFieldName("Title")->caption(), "User Defined Models");
}

TEST_F(UserDatabases, CreatingNeverOverwritesAFile) {
  ASSERT_TRUE(start());
  const QString open = userKb("open.zyn", kb::kUserInstances, 1);
  // The file is opened in the right Instances pane but offered below to the left Models pane, so
  // the refusal must look at the files of other panes as well.
  ASSERT_TRUE(useButton(1, store::RightInsUser, open));
  // Of the same kind as the pane it is offered to, so that its existence is the only ground for
  // refusing it.
  const QString other = userKb("other.zyn", kb::kUserModels, 1);
  const QString kExisting =
      "This database already exist.  To avoid accidental data lost, you may \r\nnot overwrite this file.  If you are "
      "certain that you want to delete \r\nit, please do so using windows explorer and try again. ";
  // The system files and the open file exist on the disk as well, yet each gets its own message.
  // The check for an existing file must therefore not answer before the two more specific ones.
  const struct {
    QString file;
    QString text;
    ui::Icon icon;
    QString title;
  } cases[] = {
      {db("TQ_sys.zyn"), "You cannot overwrite a system file.", ui::Icon::Exclamation, "Tessor"},
      {db("TQ_sys_models.zyn"), "You cannot overwrite a system file.", ui::Icon::Exclamation, "Tessor"},
      {db("TQ_compact.zyn"), "You cannot overwrite a system file.", ui::Icon::Exclamation, "Tessor"},
      {open, "You cannot overwrite a database that is currently open.", ui::Icon::Exclamation, "Tessor"},
      {other, kExisting, ui::Icon::Information, "Existing Database"},
  };
  for (const auto& c : cases) {
    const FileState before = stateOf(c.file);
    dialogs.clear();
    ASSERT_TRUE(useButton(2, store::LeftMdlUser, c.file));
    ASSERT_EQ(dialogs.messages().size(), 1) << c.file.toStdString();
    EXPECT_EQ(dialogs.messages()[0].text, c.text) << c.file.toStdString();
    EXPECT_EQ(dialogs.messages()[0].icon, c.icon) << c.file.toStdString();
    EXPECT_EQ(dialogs.messages()[0].title, c.title) << c.file.toStdString();
    EXPECT_TRUE(stateOf(c.file) == before) << c.file.toStdString();
    expectPlaceholder(store::LeftMdlUser);
  }
  // A place where no file can be made: the user is told, the pane stays as it was.
  dialogs.clear();
  // The folder in this path does not exist, so creating the file fails after the checks for
  // overwriting have nothing to object to.
  ASSERT_TRUE(useButton(2, store::LeftMdlUser, scratch_.file("no such folder/new.zyn")));
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Exclamation);
  // What failed in the user's words, then the database's text.
  const QString lead = "The new database could not be created there. Choose a folder where you may save files.\r\n\r\n";
  // Only the beginning is compared, as the rest is the database's own text; the size check below
  // makes sure that some of it follows.
  EXPECT_TRUE(dialogs.messages()[0].text.startsWith(lead)) << dialogs.messages()[0].text.toStdString();
  EXPECT_GT(dialogs.messages()[0].text.size(), lead.size());
  expectPlaceholder(store::LeftMdlUser);
}

// The main road of a user, on copies of the shipped databases.
class PanesJourney : public ShippedCopyHarness {};

// One long session in which later steps need the state left by earlier ones, such as the ticks on
// the right and the knowledge base made on the left. The order of the steps cannot be changed
// freely.
TEST_F(PanesJourney, TickFocusCreateOpenAndRefuse) {
  ASSERT_TRUE(start());
  MatcherMain* main = MatcherMain::instance();
  // Right side: Models, then Instances again, by clicking the tabs.
  auto clickTab = [](matcher::TabStrip* strip, const QString& key) {
    QTabBar* bar = strip->tabBar();
    // Clicks the middle of the tab found by its key, so the road through the real tab bar is
    // tested and not just selectKey.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(strip->indexOf(key)).center());
  };
  clickTab(main->topTabs(false), "rightmdl");
  EXPECT_TRUE(main->pane(store::RightMdlSys).frame->isVisibleTo(main));
  // Going back to Instances is needed for what follows: the counts on the bottom tabs belong to
  // the kind chosen in the top tabs.
  clickTab(main->topTabs(false), "rightins");
  ASSERT_TRUE(main->pane(store::RightInsSys).frame->isVisibleTo(main));

  // Tick three system instances.
  treegrid::TreeGrid* ins = panes::PaneTree(store::RightInsSys);
  for (int id : {2, 3, 4}) ASSERT_TRUE(clickCheckBox(ins, ins->findNode(id))) << id;
  EXPECT_EQ(main->bottomTabs(false)->caption("rightsys"), "System (3)");
  // Untick one: the root shows partly ticked.
  ASSERT_TRUE(clickCheckBox(ins, ins->findNode(3)));
  EXPECT_EQ(main->bottomTabs(false)->caption("rightsys"), "System (2)");
  // Rows 2 and 4 are still ticked and row 3 is not, so the root is neither unticked nor fully
  // ticked.
  EXPECT_EQ(ins->root(0)->stateIndex(), matcher::kSemichecked);
  EXPECT_EQ(ins->findNode(3)->stateIndex(), matcher::kUnchecked);

  // A system model in focus on the left with Enter.
  treegrid::TreeGrid* mdl = panes::PaneTree(store::LeftMdlSys);
  // The click on the text makes this the current row, which is the one Enter then acts on; it does
  // not tick the row.
  ASSERT_TRUE(clickText(mdl, mdl->findNode(2)));
  QTest::keyClick(mdl, Qt::Key_Return);
  const QString title = mdl->findNode(2)->text("Title");
  EXPECT_EQ(qobject_cast<QLineEdit*>(main->pane(store::LeftMdlFocus).pathText)->text(), title);
  // A lower bound rather than an exact number, since the rows come from the shipped databases.
  EXPECT_GT(panes::PaneTree(store::LeftMdlFocus)->nodeCount(), 10);
  EXPECT_TRUE(main->pane(store::LeftMdlFocus).frame->isVisibleTo(main));
  // The ticks on the right are still there.
  EXPECT_EQ(main->bottomTabs(false)->caption("rightsys"), "System (2)");

  // A picture of the window at this point, when asked for.
  const QString picture = qEnvironmentVariable("TQ_PANES_PNG");
  // TQ_PANES_PNG holds the path to save to; when it is not set the value is empty and no picture
  // is made. Pending events are handled first so that the picture shows the finished layout.
  if (!picture.isEmpty()) {
    QCoreApplication::processEvents();
    matcher::MdiFrame::instance()->grab().save(picture);
  }

  // A new user instance knowledge base on the left, opened in the right User pane.
  const QString kb = app + "My Mines.zyn";
  // This fixture has no useButton of its own, so the free function is called and given the
  // scripted dialogs.
  ASSERT_TRUE(useButton(dialogs, 2, store::LeftInsUser, kb));
  EXPECT_TRUE(QFileInfo::exists(kb));
  EXPECT_TRUE(store::PaneSlots(store::LeftInsUser).DBOpen);
  ASSERT_TRUE(useButton(dialogs, 1, store::RightInsUser, kb));
  EXPECT_TRUE(dialogs.messages().isEmpty());
  EXPECT_EQ(main->bottomTabs(false)->selectedKey(), "rightuser");
  EXPECT_EQ(store::PaneSlots(store::RightInsUser).DBPath, kb);
  EXPECT_EQ(panes::PaneTree(store::RightInsUser)->root(0)->text("Title"), "Instances:");

  // A models file in an Instances pane is refused.
  ASSERT_TRUE(useButton(dialogs, 1, store::LeftInsUser, db("TQ_sys_models.zyn")));
  // Nothing has been cleared since the start, so this one message is the only one of the whole
  // session.
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_EQ(dialogs.messages()[0].text, kInvalidInstances);
  EXPECT_EQ(dialogs.messages()[0].title, "Invalid Database");
  EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Exclamation);
  // The pane already had a knowledge base, so the refusal leaves that one in place and does not
  // return the pane to the placeholder.
  EXPECT_EQ(store::PaneSlots(store::LeftInsUser).DBPath, kb);
}

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMutex>
#include <QSemaphore>
#include <QThread>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "EditorFixture.h"
#include "WindowWaits.h"
#include "editor/shell/EditBox.h"
#include "editor/shell/EditorState.h"
#include "editor/shell/FormMain.h"
#include "editor/shell/SessionInfoDialog.h"
#include "editor/shell/StartUp.h"
#include "editor/store/CheckPoint.h"
#include "kb/KnowledgeBase.h"
#include "platform/ipc/CopyData.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Units.h"

namespace tq::editor {
namespace {

using treegrid::TreeNode;

// Every modal window that opens (the identity prompt, the edit box, the chooser) takes the next
// queued action; without one it is cancelled. The identity prompts are kept as they were shown.
class FormMainTest : public ::testing::TestWithParam<bool>, protected test::EditorStarter {
 protected:
  const EditorKind& kind() const { return GetParam() ? InstanceEditor() : ModelEditor(); }
  void SetUp() override {
    copyShipped(kind());
    modals_.observe([this](QDialog* d) {
      if (auto* s = qobject_cast<SessionInfoDialog*>(d))
        sessions_ << QString("%1 %2 %3").arg(s->DefaultFocusedControl()).arg(s->TimerFlasher()->isActive()).arg(s->OKButton()->isEnabled());
    });
  }
  void TearDown() override { closeAndReset(); }
  // The first activation's prompt (cancelled by the watcher): waited for, not timed, so a loaded
  // machine cannot leave it to pop up in the middle of the test.
  FormMain* start(qint64 caller = 0) {
    FormMain* w = startEditor(kind(), caller);
    tq::test::drainEvents();
    return w;
  }
  qint64 rows(const QString& table) { return main_->connection().scalar("SELECT COUNT(*) FROM [" + table + "]").toLongLong(); }
  // Focuses the details node of that NodeID and the column of that field.
  void focusCell(treegrid::TreeGrid* tree, const QVariant& key, const QString& field) {
    TreeNode* n = tree->findNode(key);
    ASSERT_NE(n, nullptr);
    tree->setFocusedNode(n);
    tree->setFocusedColumn(tree->columnByFieldName(field));
  }
  // The open object's node table and NodeID, and another object of the index list.
  QString t() const { return Program().CurrentNodeTable; }
  qint64 openId() const { return kb::GetTableNodeID(Program().CurrentNodeTable); }
  qint64 otherId() const {
    TreeNode* open = main_->dxTreeList_Trunks()->findNode(openId());
    return open->nextSibling()->key().toLongLong();
  }

  QStringList sessions_;  // focus, flashing, OK enabled
};

TEST_P(FormMainTest, LoadShowsTheFirstObjectWithItsCheckPoint) {
  {
    // An icon for one attribute: the window takes it from the bytes, through no file.
    QPixmap pm(16, 16);
    pm.fill(Qt::red);
    QByteArray ico;
    QBuffer buffer(&ico);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(pm.save(&buffer, "ICO"));
    db::Connection c(copy_.ontology);
    c.execute("UPDATE tbl_AttList SET Icon = NULL");
    c.execute("UPDATE tbl_AttList SET Icon = ? WHERE Attribute = 'Country'", {ico});
  }
  FormMain* w = start();
  const EditorKind& k = kind();
  EXPECT_EQ(w->windowTitle(), "Tarnwell " + k.EditorTitle);
  EXPECT_EQ(w->menuItem("MenuItem_About")->text(), "&About " + k.EditorTitle + "...");
  EXPECT_EQ(w->menuItem("MenuItem_New")->text(), "Create &New " + k.KindWord + "...");
  EXPECT_EQ(w->toolbarButton("New")->toolTip(), "Create New " + k.KindWord + "...");
  EXPECT_TRUE(w->ADOConnectionTrunks()->usesOwnersConnection());
  EXPECT_TRUE(w->ADOConnectionSingle()->usesOwnersConnection());
  EXPECT_EQ(w->dxTreeList_Trunks()->columnByFieldName("Title")->caption(), "   " + k.KindWord + "s");
  EXPECT_EQ(w->dxTreeList_Trunks()->visibleColumns().size(), 1);
  EXPECT_EQ(w->dxTreeList_Single()->columnByFieldName("KBElement")->caption(), "      Description");
  EXPECT_EQ(w->dxTreeList_Single()->columnByFieldName("Frequency")->caption(), k.isInstance() ? "Presence" : "Frequency");
  EXPECT_EQ(w->dxTreeList_Single()->columnByFieldName("KBElement")->displayPosition(), 0);
  EXPECT_TRUE(w->dxTreeList_Single()->columnByFieldName("Frequency")->isVisible());
  EXPECT_FALSE(w->dxTreeList_Single()->columnByFieldName("Comment")->isVisible());
  // The first object of the sorted list is open.
  TreeNode* first = w->dxTreeList_Trunks()->root(0)->child(0);
  EXPECT_EQ(w->dxTreeList_Trunks()->focusedNode(), first);
  EXPECT_EQ(t(), kb::NodeTableName(first->key().toLongLong()));
  EXPECT_TRUE(CheckPointExists(w->connection(), t()));
  EXPECT_EQ(rows(t() + "_BU"), rows(t()));
  EXPECT_EQ(rows(t() + "_In_BU"), rows(t() + "_In"));
  ASSERT_GT(w->dxTreeList_Single()->rootCount(), 0);
  EXPECT_EQ(w->dxTreeList_Single()->root(0)->value("NodeType").toString(), "trunk");
  EXPECT_EQ(w->statusPanel("Status")->text(), w->dxTreeList_Single()->root(0)->text("KBElement"));
  EXPECT_FALSE(w->toolbarButton("Commit")->isEnabled());
  EXPECT_TRUE(w->menuItem("MenuItem_Commit")->isEnabled());
  EXPECT_TRUE(w->menuItem("MenuItem_RollBack")->isEnabled());
  // The top node is focused: its commands are offered, copying is not.
  for (const char* on : {"MenuItem_Find", "MenuItem_Print", "MenuItem_DirectedGraph", "MenuItem_Content", "MenuItem_Delete"})
    EXPECT_TRUE(w->menuItem(on)->isEnabled()) << on;
  for (const char* off : {"MenuItem_AddAll", "MenuItem_CopyNode", "MenuItem_PasteNode"})
    EXPECT_FALSE(w->menuItem(off)->isEnabled()) << off;
  for (const char* built : {"MenuItem_New", "ContextMenuItem_New", "MenuItem_References", "ContextMenuItem_References",
                            "MenuItem_Add", "ContextMenuItem_Add"})
    EXPECT_TRUE(w->menuItem(built)->isEnabled()) << built;
  EXPECT_TRUE(w->toolbarButton("New")->isEnabled());
  EXPECT_TRUE(w->toolbarButton("Add")->isEnabled());
  for (const char* hidden : {"MenuItem_UseEditIndicators", "MenuItem_DirectAdd", "ContextMenuItem_SetFocusOnMapObject"})
    EXPECT_FALSE(w->menuItem(hidden)->isVisible()) << hidden;
  EXPECT_FALSE(w->toolbarButton("AddAll")->isVisible());
  EXPECT_EQ(w->statusPanel("UserID")->text(), " User Initials:  ");
  EXPECT_EQ(w->statusPanel("Organization")->text(), " Contact Info: <enter your contact info> ");
  EXPECT_EQ(w->attributeImageKeys().keys(), QStringList{"Country"});
  EXPECT_TRUE(QDir(dir_.path()).entryList({"*.ico"}).isEmpty());
  // Three quarters of the work area high, at least as wide, centred on it (EditorWindowPlace has
  // the rest).
  const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w, test::kPatienceMs));
  const QRect frame = w->frameGeometry();
  EXPECT_EQ(frame.height(), qRound(work.height() * 0.75));
  EXPECT_GE(frame.width(), qRound(work.width() * 0.75));
  EXPECT_EQ(frame.topLeft(), QPoint((work.width() - frame.width()) / 2, (work.height() - frame.height()) / 2));
}

// Every entry of the menus, popups and toolbar names a command declared once.
TEST_P(FormMainTest, EveryLayoutEntryNamesOneCommand) {
  FormMain* w = start();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->commands().problems(), QStringList());
}

TEST_P(FormMainTest, IdentityPromptAtFirstAndLaterActivations) {
  FormMain* w = start();
  ASSERT_EQ(sessions_.size(), 1);
  EXPECT_EQ(sessions_[0], "2 0 0");  // OK focused only when enabled; no blinking
  w->Form_Activate();
  w->Form_Activate();
  EXPECT_EQ(sessions_.mid(1), QStringList({"0 1 0", "0 1 0"}));
  modals_.queue([](QDialog* d) {
    auto* s = static_cast<SessionInfoDialog*>(d);
    s->UserIDText()->setText("  ab ");
    s->OKButton()->click();
  });
  w->Form_Activate();
  EXPECT_EQ(Program().UserInitials, "ab");
  EXPECT_EQ(w->statusPanel("UserID")->text(), " User Initials: ab ");
  w->Form_Activate();
  EXPECT_EQ(sessions_.last(), "1 1 1");
  modals_.queue([](QDialog* d) {
    auto* s = static_cast<SessionInfoDialog*>(d);
    s->OrganizationText()->setText("Survey, Room 1; Perth");
    s->OKButton()->click();
  });
  w->Form_Activate();
  const int shown = sessions_.size();
  w->Form_Activate();
  EXPECT_EQ(sessions_.size(), shown);
  EXPECT_EQ(w->statusPanel("Organization")->text(), " Contact Info: Survey, Room 1; Perth ");
  w->MenuItem_SessionInfo_Click();
  w->StatusBar_PanelDblClick("Organization");
  EXPECT_EQ(sessions_.mid(shown), QStringList({"3 0 1", "1 0 1"}));
}

TEST_P(FormMainTest, CommentEditEnablesCommitAndAnotherObjectAsks) {
  FormMain* w = start();
  w->setEditMode(true);
  auto* single = w->dxTreeList_Single();
  single->columnByFieldName("Comment")->setVisible(true);
  const QString open = t();
  const qint64 id = openId(), other = otherId();
  focusCell(single, 3, "Comment");
  w->EditBoxCompleted(1, "checked in the field");
  EXPECT_TRUE(Program().CommitNeeded);
  EXPECT_TRUE(w->toolbarButton("Commit")->isEnabled());
  EXPECT_EQ(w->connection().scalar("SELECT Comment FROM [" + open + "] WHERE NodeID = 3").toString(), "checked in the field");
  const QString title = single->root(0)->text("KBElement");
  auto* trunks = w->dxTreeList_Trunks();
  // While the question is up the status bar names the object it is about, which stays open.
  const QString openTitle = trunks->findNode(id)->text("Title");
  QStringList statusWhileUp;
  dialogs_.onShow = [&](const ui::ScriptedDialogs::Shown&) { statusWhileUp << w->statusPanel("Status")->text(); };
  // Cancel: the question, then the focus returns to the open object.
  dialogs_.queueAnswer(ui::Answer::Cancel);
  trunks->setFocusedNode(trunks->findNode(other));
  EXPECT_EQ(statusWhileUp, QStringList{openTitle});
  ASSERT_EQ(dialogs_.messages().size(), 1);
  const auto q = dialogs_.messages()[0];
  EXPECT_EQ(q.title, "Changes Pending");
  EXPECT_EQ(q.icon, ui::Icon::Question);
  EXPECT_EQ(q.buttons, ui::Buttons::OKCancel);
  EXPECT_EQ(q.text, "Changes have been made to the \"" + title + "\" " + kind().KindWord +
                        ".  Would you like to Commit these changes?  \r\n\r\nTo discard changes, click 'Cancel' and "
                        "then choose 'RollBack Changes' under the 'File' menu item. ");
  // The return timer puts the focus back: waited for, not timed.
  EXPECT_TRUE(QTest::qWaitFor([&] { return trunks->focusedNode()->key().toLongLong() == id; }, test::kPatienceMs));
  EXPECT_EQ(trunks->focusedNode()->key().toLongLong(), id);
  EXPECT_TRUE(Program().CommitNeeded);
  EXPECT_EQ(t(), open);
  EXPECT_EQ(w->statusPanel("Status")->text(), openTitle);
  dialogs_.onShow = nullptr;
  // OK: the changes stay, the old checkpoint goes and the other object opens with its own.
  dialogs_.queueAnswer(ui::Answer::OK);
  trunks->setFocusedNode(trunks->findNode(other));
  EXPECT_EQ(t(), kb::NodeTableName(other));
  EXPECT_EQ(w->statusPanel("Status")->text(), trunks->findNode(other)->text("Title"));
  EXPECT_FALSE(Program().CommitNeeded);
  EXPECT_FALSE(CheckPointExists(w->connection(), open));
  EXPECT_TRUE(CheckPointExists(w->connection(), t()));
  EXPECT_EQ(w->connection().scalar("SELECT Comment FROM [" + open + "] WHERE NodeID = 3").toString(), "checked in the field");
}

TEST_P(FormMainTest, RollBackRestoresRowsCountsAndRenamedTitle) {
  FormMain* w = start();
  auto* single = w->dxTreeList_Single();
  const QString title = single->root(0)->text("KBElement");
  const QStringList before = test::DumpTables(copy_.kb);
  // Rename the object in its trunk row: the index list follows at once.
  const qint64 id = openId();
  focusCell(single, single->root(0)->key(), "KBElement");
  w->EditBoxCompleted(1, "O'Brien's pit");
  EXPECT_EQ(w->connection().scalar("SELECT Title FROM [" + copy_.indexTable + "] WHERE NodeID = ?", {id}).toString(),
            "O'Brien's pit");
  EXPECT_EQ(w->dxTreeList_Trunks()->findNode(id)->text("Title"), "O'Brien's pit");
  // The status bar, which names the open object, names it anew.
  EXPECT_EQ(w->statusPanel("Status")->text(), "O'Brien's pit");
  EXPECT_EQ(w->connection().scalar("SELECT NodeValue FROM [" + t() + "] WHERE NodeType = 'trunk'").toString(), "O'Brien's pit");
  EXPECT_TRUE(Program().CommitNeeded);
  w->connection().execute("DELETE FROM [" + t() + "] WHERE NodeID > 10");
  w->connection().execute("UPDATE [" + t() + "_In] SET " + kind().inheritedCountColumns().first() + " = 7");
  w->SetCommitNeeded();
  w->RollBackToCheckPoint();
  EXPECT_FALSE(Program().CommitNeeded);
  EXPECT_TRUE(dialogs_.messages().isEmpty());
  EXPECT_EQ(w->dxTreeList_Trunks()->findNode(id)->text("Title"), title);
  EXPECT_EQ(single->root(0)->text("KBElement"), title);
  EXPECT_TRUE(single->root(0)->isExpanded());
  // Every table but the backups (and the counters) as before the edits.
  auto dropBackups = [](QStringList l) {
    QStringList out;
    bool skip = false;
    for (const QString& s : l) {
      if (s.startsWith("== ")) skip = s.endsWith("_BU");
      if (!skip && !s.startsWith("seq ")) out << s;
    }
    return out;
  };
  EXPECT_EQ(dropBackups(test::DumpTables(copy_.kb)), dropBackups(before));
}

// The box names the operation, the object and the file, and says why in the system's words.
TEST_P(FormMainTest, CheckPointFailuresShowTheBoxAndChangeNothing) {
  FormMain* w = start();
  w->SetCommitNeeded();
  const qint64 other = otherId();
  const QString next = kb::NodeTableName(other);
  auto object = [&](qint64 id) {
    return " failed for the " + kind().KindWord + " \"" + w->dxTreeList_Trunks()->findNode(id)->text("Title") +
           "\" in the knowledge base\r\n" + QFileInfo(copy_.kb).absoluteFilePath() + "\r\nNothing was changed.\r\n\r\n";
  };
  w->connection().execute("CREATE TRIGGER stop_copy BEFORE INSERT ON [" + t() + "] BEGIN SELECT RAISE(ABORT, 'copy stopped'); END");
  const QStringList before = test::DumpTables(copy_.kb);
  w->RollBackToCheckPoint();
  ASSERT_EQ(dialogs_.messages().size(), 1);
  EXPECT_EQ(dialogs_.messages()[0].title, "Checkpoint Error");
  EXPECT_EQ(dialogs_.messages()[0].icon, ui::Icon::Critical);
  EXPECT_EQ(dialogs_.messages()[0].text, "RollBack Changes" + object(openId()) + "copy stopped.");
  EXPECT_EQ(test::DumpTables(copy_.kb), before);
  EXPECT_TRUE(Program().CommitNeeded);
  EXPECT_GT(w->dxTreeList_Single()->rootCount(), 0);
  w->connection().execute("DROP TRIGGER stop_copy");

  // A checkpoint that could not be taken at opening: RollBack refuses until a Commit succeeds.
  dialogs_.clear();
  w->connection().execute("CREATE VIEW [" + next + "_BU] AS SELECT 1 AS x");
  Program().CommitNeeded = false;
  w->dxTreeList_Trunks()->setFocusedNode(w->dxTreeList_Trunks()->findNode(other));
  EXPECT_EQ(t(), next);
  ASSERT_EQ(dialogs_.messages().size(), 1);
  EXPECT_EQ(dialogs_.messages()[0].title, "Checkpoint Error");
  EXPECT_TRUE(dialogs_.messages()[0].text.startsWith("Taking the checkpoint" + object(other)));
  const QStringList opened = test::DumpTables(copy_.kb);
  w->RollBackToCheckPoint();
  ASSERT_EQ(dialogs_.messages().size(), 2);
  EXPECT_EQ(dialogs_.messages()[1].text, "RollBack Changes" + object(other) +
                                             "This object has no whole checkpoint to return to. Commit Changes takes a new one.");
  EXPECT_EQ(test::DumpTables(copy_.kb), opened);
  w->connection().execute("DROP VIEW [" + next + "_BU]");
  w->UpdateCheckPoint();
  EXPECT_EQ(dialogs_.messages().size(), 2);
  w->RollBackToCheckPoint();
  EXPECT_EQ(dialogs_.messages().size(), 2);
}

// OK on "Changes Pending" commits by dropping the checkpoint. When the file refuses that (its
// folder made read-only while the editor is open) the box says so as Commit Changes does, and the
// changes stay pending with their checkpoint whole: the other object is not opened and a later
// RollBack still works; the status bar names the object the boxes are about. File > Exit closes
// the editor with the changes and the checkpoint left in the file, and its box says so; the next
// run opens the object with its changes pending against that checkpoint, says why, and RollBack
// returns to it.
TEST_P(FormMainTest, ACommitTheFileRefusesOnLeavingIsToldAndTheChangesStayPending) {
  FormMain* w = start();
  w->setEditMode(true);
  auto* single = w->dxTreeList_Single();
  auto* trunks = w->dxTreeList_Trunks();
  single->columnByFieldName("Comment")->setVisible(true);
  const QString open = t();
  const qint64 id = openId(), other = otherId();
  const QString comment = w->connection().scalar("SELECT Comment FROM [" + open + "] WHERE NodeID = 3").toString();
  const auto edit = [&](const QString& text) {
    focusCell(single, 3, "Comment");
    w->EditBoxCompleted(1, text);
    ASSERT_TRUE(Program().CommitNeeded);
  };
  const QString refused = "Commit Changes failed for the " + kind().KindWord + " \"" + trunks->findNode(id)->text("Title") +
                          "\" in the knowledge base\r\n" + QFileInfo(copy_.kb).absoluteFilePath() +
                          "\r\nNothing was changed.\r\n\r\nIt cannot be changed: the folder that holds it is read-only "
                          "for this user.";
  const QString left = QString(refused).replace(
      "Nothing was changed.", "The changes stay in the file with the checkpoint taken before them: when the " +
                                  kind().KindWord +
                                  " is opened again, Commit Changes keeps them and RollBack Changes returns to that "
                                  "checkpoint.");
  const QString openTitle = trunks->findNode(id)->text("Title");
  QStringList statusWhileUp;
  dialogs_.onShow = [&](const ui::ScriptedDialogs::Shown&) {
    if (main_) statusWhileUp << main_->statusPanel("Status")->text();
  };
  // The question answered OK, then the refusal.
  const auto askedThenRefused = [&](const QString& text) {
    const auto m = dialogs_.messages();
    ASSERT_EQ(m.size(), 2) << dialogs_.messageTexts().join(" | ").toStdString();
    EXPECT_EQ(m[0].title, "Changes Pending");
    EXPECT_EQ(m[1].title, "Checkpoint Error");
    EXPECT_EQ(m[1].icon, ui::Icon::Critical);
    EXPECT_EQ(m[1].text.toStdString(), text.toStdString());
    EXPECT_EQ(statusWhileUp, QStringList({openTitle, openTitle}));
    statusWhileUp.clear();
  };

  edit("checked in the field");
  const QString shown = single->root(0)->text("KBElement");
  {
    tq::test::WriteProtected guard(dir_.path());
    if (QFile probe(dir_.file("probe")); probe.open(QIODevice::WriteOnly)) {
      probe.remove();
      GTEST_SKIP() << "this user writes whatever the modes say";
    }
    const QStringList before = test::DumpTables(copy_.kb);
    dialogs_.clear();
    dialogs_.queueAnswer(ui::Answer::OK);
    trunks->setFocusedNode(trunks->findNode(other));
    askedThenRefused(refused);
    EXPECT_TRUE(QTest::qWaitFor([&] { return trunks->focusedNode()->key().toLongLong() == id; }, test::kPatienceMs));
    EXPECT_EQ(t(), open);
    EXPECT_EQ(single->root(0)->text("KBElement"), shown);
    EXPECT_TRUE(Program().CommitNeeded);
    EXPECT_TRUE(w->toolbarButton("Commit")->isEnabled());
    EXPECT_TRUE(CheckPointExists(w->connection(), open));
    EXPECT_FALSE(CheckPointExists(w->connection(), kb::NodeTableName(other)));
    EXPECT_EQ(test::DumpTables(copy_.kb), before);
  }
  // The checkpoint was kept whole: once the file can be written, RollBack returns to it.
  dialogs_.clear();
  w->RollBackToCheckPoint();
  EXPECT_TRUE(dialogs_.messages().isEmpty()) << dialogs_.messageTexts().join(" | ").toStdString();
  EXPECT_FALSE(Program().CommitNeeded);
  EXPECT_EQ(w->connection().scalar("SELECT Comment FROM [" + open + "] WHERE NodeID = 3").toString(), comment);

  edit("seen again");
  {
    tq::test::WriteProtected guard(dir_.path());
    dialogs_.clear();
    dialogs_.queueAnswer(ui::Answer::OK);
    w->menuItem("MenuItem_Exit")->trigger();
    askedThenRefused(left);
    EXPECT_TRUE(QTest::qWaitFor([this] { return main_.isNull() || !main_->isVisible(); }, test::kPatienceMs));
    EXPECT_TRUE(Program().CommitNeeded);
  }
  dialogs_.onShow = nullptr;
  // The edit is in the file, and so is the checkpoint taken before it.
  {
    db::Connection c(copy_.kb);
    EXPECT_EQ(c.scalar("SELECT Comment FROM [" + open + "] WHERE NodeID = 3").toString(), "seen again");
    EXPECT_TRUE(CheckPointExists(c, open));
    EXPECT_EQ(c.scalar("SELECT Comment FROM [" + open + "_BU] WHERE NodeID = 3").toString(), comment);
  }

  // The next run, the folder writable again.
  closeEditor();
  Program().reset();
  dialogs_.clear();
  w = start();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(t(), open);
  ASSERT_EQ(dialogs_.messages().size(), 1) << dialogs_.messageTexts().join(" | ").toStdString();
  EXPECT_EQ(dialogs_.messages()[0].title, "Changes Not Committed");
  EXPECT_EQ(dialogs_.messages()[0].icon, ui::Icon::Information);
  EXPECT_EQ(dialogs_.messages()[0].text,
            "The " + kind().KindWord + " \"" + openTitle +
                "\" holds changes that an earlier run of the editor left without a commit, and the checkpoint taken "
                "before them.\r\n\r\nCommit Changes keeps the changes; RollBack Changes returns the " +
                kind().KindWord + " to that checkpoint.");
  EXPECT_TRUE(Program().CommitNeeded);
  EXPECT_TRUE(w->toolbarButton("Commit")->isEnabled());
  EXPECT_EQ(w->dxTreeList_Single()->findNode(3)->text("Comment"), "seen again");
  dialogs_.clear();
  w->RollBackToCheckPoint();
  EXPECT_TRUE(dialogs_.messages().isEmpty()) << dialogs_.messageTexts().join(" | ").toStdString();
  EXPECT_FALSE(Program().CommitNeeded);
  EXPECT_EQ(w->connection().scalar("SELECT Comment FROM [" + open + "] WHERE NodeID = 3").toString(), comment);
  EXPECT_EQ(w->dxTreeList_Single()->findNode(3)->text("Comment"), comment);
}

// Changes an earlier run left without a commit are told once the editor's window is on the screen
// showing the object they belong to (its rows, its name in the status bar), the splash gone: not
// over the splash while no window shows. The identity prompt of the first activation comes after
// the box.
TEST_P(FormMainTest, ChangesLeftUncommittedAreToldOverTheWindowThatShowsTheirObject) {
  FormMain* w = start();
  const QString open = t();
  const QString title = w->dxTreeList_Single()->root(0)->text("KBElement");
  closeAndReset();
  {
    // As a run ended without asking leaves the object: its checkpoint, and a change since.
    db::Connection c(copy_.kb);
    TakeCheckPoint(c, open, kind().Kind);
    c.execute("UPDATE [" + open + "] SET Comment = 'left uncommitted' WHERE NodeID = 3");
  }
  struct Seen {
    QString what;
    bool windowShown = false;
    bool splashLoaded = false;
    QString objectShown, status;
  };
  QList<Seen> seen;
  const auto look = [&seen](const QString& what) {
    Seen now;
    now.what = what;
    for (QWidget* f : ui::LoadedForms()) {
      if (f->objectName() == "frmAbout") now.splashLoaded = true;
      if (auto* m = qobject_cast<FormMain*>(f)) {
        now.windowShown = m->isVisible();
        if (m->dxTreeList_Single()->rootCount() > 0) now.objectShown = m->dxTreeList_Single()->root(0)->text("KBElement");
        now.status = m->statusPanel("Status")->text();
      }
    }
    seen << now;
  };
  dialogs_.onShow = [&](const ui::ScriptedDialogs::Shown& box) { look(box.title); };
  modals_.observe([&](QDialog* d) { look(d->objectName()); });
  dialogs_.clear();
  // Started as the matcher starts it, with the splash.
  const int before = modals_.seen();
  const StartResult r = StartEditor(kind(), dir_.path(), "<1>" + line().mid(3));
  ASSERT_EQ(r.outcome, StartOutcome::Running);
  Program().QuitOnExit = false;
  main_ = r.window;
  ASSERT_TRUE(QTest::qWaitFor([&] { return modals_.seen() > before && !QApplication::activeModalWidget(); }, test::kPatienceMs));
  dialogs_.onShow = nullptr;
  modals_.observe(nullptr);

  ASSERT_EQ(dialogs_.messages().size(), 1) << dialogs_.messageTexts().join(" | ").toStdString();
  EXPECT_EQ(dialogs_.messages()[0].title, "Changes Not Committed");
  ASSERT_EQ(seen.size(), 2);
  EXPECT_EQ(seen[0].what, "Changes Not Committed");
  EXPECT_TRUE(seen[0].windowShown) << "the box came before the window";
  EXPECT_FALSE(seen[0].splashLoaded) << "the box came over the splash";
  EXPECT_EQ(seen[0].objectShown, title);
  EXPECT_EQ(seen[0].status, title);
  EXPECT_EQ(seen[1].what, "Dialog_SessionInfo");
  EXPECT_TRUE(seen[1].windowShown);
  EXPECT_TRUE(Program().CommitNeeded);
  EXPECT_EQ(t(), open);
}

// A checkpoint an earlier run left that holds the object as it is (the run was ended with nothing
// pending) says nothing: it is taken afresh and nothing is pending.
TEST_P(FormMainTest, ACheckPointLeftThatHoldsTheObjectAsItIsSaysNothing) {
  FormMain* w = start();
  const qint64 other = otherId();
  TakeCheckPoint(w->connection(), kb::NodeTableName(other), kind().Kind);
  dialogs_.clear();
  w->dxTreeList_Trunks()->setFocusedNode(w->dxTreeList_Trunks()->findNode(other));
  EXPECT_EQ(t(), kb::NodeTableName(other));
  EXPECT_TRUE(dialogs_.messages().isEmpty()) << dialogs_.messageTexts().join(" | ").toStdString();
  EXPECT_FALSE(Program().CommitNeeded);
  EXPECT_FALSE(w->toolbarButton("Commit")->isEnabled());
  EXPECT_TRUE(Program().CheckPointTaken);
}

// An object whose rows cannot be read says so by its name instead of showing an empty pane as if
// it had no rows; no checkpoint is taken of it, and the other objects open as before.
TEST_P(FormMainTest, AnObjectThatCannotBeReadSaysSoByName) {
  FormMain* w = start();
  auto* trunks = w->dxTreeList_Trunks();
  const qint64 first = openId();
  QList<qint64> others;
  for (TreeNode* n : trunks->root(0)->children())
    if (n->key().toLongLong() != first && others.size() < 2) others << n->key().toLongLong();
  ASSERT_EQ(others.size(), 2);
  const qint64 gone = others[0], damaged = others[1];
  db::Connection(copy_.kb).execute("DROP TABLE [" + kb::NodeTableName(gone) + "]");
  ASSERT_TRUE(tq::test::DamageFirstPageOf(copy_.kb, kb::NodeTableName(damaged)));
  const QString path = QFileInfo(copy_.kb).absoluteFilePath();
  const struct {
    qint64 id;
    const char* why;
  } cases[] = {{gone, "Its table is missing from the file."}, {damaged, "The part of the file that holds it is damaged."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    dialogs_.clear();
    const QString title = trunks->findNode(c.id)->text("Title");
    trunks->setFocusedNode(trunks->findNode(c.id));
    ASSERT_EQ(dialogs_.messages().size(), 1);
    EXPECT_EQ(dialogs_.messages()[0].title, kind().KindWord + " Cannot Be Read");
    EXPECT_EQ(dialogs_.messages()[0].icon, ui::Icon::Critical);
    EXPECT_EQ(dialogs_.messages()[0].text, "The " + kind().KindWord + " \"" + title +
                                                "\" cannot be read from the knowledge base\r\n" + path + "\r\n" + c.why);
    EXPECT_EQ(w->dxTreeList_Single()->dataControl(), nullptr);
    EXPECT_FALSE(w->connection().tableExists(kb::NodeTableName(c.id) + "_BU"));
  }
  dialogs_.clear();
  trunks->setFocusedNode(trunks->findNode(first));
  EXPECT_TRUE(dialogs_.messages().isEmpty());
  EXPECT_GT(w->dxTreeList_Single()->rootCount(), 0);
  EXPECT_TRUE(w->connection().tableExists(kb::NodeTableName(first) + "_BU"));
}

TEST_P(FormMainTest, AViewNamedLikeAnObjectsTableIsNeitherShownNorCheckpointed) {
  FormMain* w = start();
  const qint64 other = otherId();
  const QString next = kb::NodeTableName(other);
  w->connection().execute("DROP TABLE [" + next + "]");
  w->connection().execute("CREATE VIEW [" + next + "] AS SELECT * FROM [" + t() + "]");
  w->dxTreeList_Trunks()->setFocusedNode(w->dxTreeList_Trunks()->findNode(other));
  EXPECT_EQ(t(), next);
  EXPECT_EQ(w->dxTreeList_Single()->rootCount(), 0);
  EXPECT_FALSE(Program().CheckPointTaken);
  EXPECT_FALSE(w->connection().tableExists(next + "_BU"));
  EXPECT_FALSE(w->connection().tableExists(next + "_In_BU"));
}

TEST_P(FormMainTest, EditBoxAndColumnChooser) {
  FormMain* w = start();
  w->setEditMode(true);
  auto* single = w->dxTreeList_Single();
  single->columnByFieldName("Comment")->setVisible(true);
  w->connection().execute("UPDATE [" + t() + "] SET Comment = 'old' WHERE NodeID = 4");
  w->ADOConnectionSingle()->refresh();
  focusCell(single, 4, "Comment");
  w->LastMouseDownPos = QPoint(100000, 100000);
  int shownWidth = 0;
  QPoint shownAt;
  modals_.queue([&](QDialog* d) {
    auto* box = static_cast<FormEditBox*>(d);
    shownWidth = box->width();
    shownAt = box->pos();
    box->TextInput()->setText("   ");
    QTest::keyClick(box->TextInput(), Qt::Key_Return);
  });
  w->dxTreeList_Single()->editFocusedCell();
  EXPECT_EQ(shownWidth, ui::twipsToPixels(6060));
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  EXPECT_LE(shownAt.x() + shownWidth, screen.width() + 1);
  EXPECT_TRUE(w->connection().scalar("SELECT Comment IS NULL FROM [" + t() + "] WHERE NodeID = 4").toBool());
  EXPECT_TRUE(Program().CommitNeeded);

  // The chooser: entries of the kind; Apply then Cancel keeps what was applied.
  QStringList index, details;
  modals_.queue([&](QDialog* d) {
    auto* c = static_cast<FormColumns*>(d);
    for (int i = 0; i < c->ListIndexColumns()->count(); ++i) index << c->ListIndexColumns()->item(i)->text();
    for (int i = 0; i < c->ListDetailsColumns()->count(); ++i) details << c->ListDetailsColumns()->item(i)->text();
    c->ListDetailsColumns()->item(0)->setCheckState(Qt::Unchecked);
    c->ListIndexColumns()->item(1)->setCheckState(Qt::Checked);
    c->ButtonApply()->click();
    c->ButtonCancel()->click();
  });
  w->MenuItem_Columns_Click();
  if (kind().isInstance()) {
    EXPECT_EQ(index, QStringList({"Source", "Commodities", "Country (Region)", "Comment", "ZIRI 1", "ZIRI 2", "ZIRI 3"}));
    EXPECT_EQ(details, QStringList({"Presence", "User Initials", "Contact Info", "Reference", "Comment"}));
  } else {
    EXPECT_EQ(index, QStringList({"Source (No.)", "Commodities", "Discussion Board", "Comment"}));
    EXPECT_EQ(details, QStringList({"Frequency", "User Initials", "Contact Info", "Reference", "Comment"}));
  }
  EXPECT_FALSE(w->columnFlag(ColumnFlag::Frequency));
  EXPECT_FALSE(single->columnByFieldName("Frequency")->isVisible());
  EXPECT_TRUE(w->columnFlag(ColumnFlag::Commodities));
  EXPECT_TRUE(w->dxTreeList_Trunks()->columnByFieldName("Commodities")->isVisible());
}

TEST(EditBoxGeometry, WidthsAndScreenEdges) {
  const QSize screen(28800, 16200);  // 1920 x 1080 at 15 twips a pixel
  const struct {
    int limit;
    int width;
  } widths[] = {{5, 2060}, {19, 2060}, {20, 2060}, {30, 3060}, {50, 5060}, {60, 6060}, {61, 6060}, {255, 6060}};
  for (const auto& c : widths) EXPECT_EQ(EditBoxGeometry(c.limit, QPoint(300, 300), screen).width(), c.width) << c.limit;
  EXPECT_EQ(EditBoxGeometry(255, QPoint(300, 450), screen), QRect(300, 450, 6060, 345));
  EXPECT_EQ(EditBoxGeometry(255, QPoint(28000, 16100), screen), QRect(28800 - 6060, 16200 - 345, 6060, 345));
  EXPECT_EQ(EditBoxGeometry(20, QPoint(26740, 15855), screen), QRect(26740, 15855, 2060, 345));
}

TEST_P(FormMainTest, WindowCommandsAndTheCloseCommandEndInOrder) {
  FormMain* w = start();
  // Shown normal: without a window manager Qt cannot know the frame a maximised window gets back.
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w, test::kPatienceMs));
  tq::test::drainEvents();
  const QRect work = w->screen()->availableGeometry();
  w->copyDataReceived(QByteArray("3", 2));
  // The lower right strip, whole on the screen: a window wider or taller than the strip keeps its
  // least size and comes in from the screen's edge.
  const QRect strip(work.left() + qRound(0.6 * work.width()), work.top() + qRound(work.height() / 2.0),
                    qRound(0.4 * work.width()), qRound(work.height() / 2.0));
  const auto inTheStrip = [&] {
    const QRect f = w->frameGeometry();
    return !w->isMaximized() && work.contains(f) && f.right() == work.right() && f.bottom() == work.bottom() &&
           f.left() <= strip.left() && f.top() <= strip.top() &&
           (f.width() == strip.width() || f.width() == w->leastFrameSize().width());
  };
  EXPECT_TRUE(QTest::qWaitFor(inTheStrip, test::kPatienceMs)) << ::tq::test::RectText(w->frameGeometry()).toStdString();
  const QRect placed = w->frameGeometry();
  w->copyDataReceived(QByteArray("7", 2));
  EXPECT_EQ(w->frameGeometry(), placed);
  w->copyDataReceived(QByteArray("-2", 3));
  EXPECT_TRUE(QTest::qWaitFor([&] { return w->frameGeometry().size() == w->leastFrameSize(); }, test::kPatienceMs));
  EXPECT_EQ(w->frameGeometry().size(), w->leastFrameSize());

  // Pending changes and Cancel on the question do not hold up the close command.
  const QString open = t();
  w->SetCommitNeeded();
  dialogs_.queueAnswer(ui::Answer::Cancel);
  w->close();
  EXPECT_TRUE(w->isVisible());
  QFile::remove(env_.settingsFile(kind()));
  w->copyDataReceived(QByteArray("-1", 3));
  EXPECT_TRUE(QTest::qWaitFor([this] { return main_.isNull() || !main_->isVisible(); }, test::kPatienceMs));
  EXPECT_TRUE(main_.isNull() || !main_->isVisible());
  QByteArray expected = "[Settings]\nFrequency=1\nComment2=0\nShowInherited=0\nReference=0\nEntBy=0\nResponsibleAuthority=0\n"
                        "Commodities=0\nComment1=0\n";
  expected += kind().isInstance() ? "Source=0\nCountry=0\nZIRI1=0\nZIRI2=0\nZIRI3=0\n" : "SourceNum=0\nDiscussionBoard=0\n";
  QFile ini(env_.settingsFile(kind()));
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  EXPECT_EQ(ini.readAll(), expected);
  // As on a system shutdown: the checkpoint stays in the file.
  db::Connection c(copy_.kb);
  EXPECT_TRUE(CheckPointExists(c, open));
}

// The matcher's frame, listening on a thread of its own as the other program would.
class MatcherFrame final : public QThread {
 public:
  explicit MatcherFrame(qint64 handle) : handle_(handle) {}
  void run() override {
    ipc::CopyDataListener listener;
    listener.setHandler([this](quint32, const QByteArray& data, quint32 size) -> quint32 {
      QMutexLocker lock(&mutex_);
      received_ = data;
      declared_ = size;
      return 1;
    });
    listening_ = listener.listenOnHandle(handle_);
    ready_.release();
    exec();
  }
  bool waitListening() {
    ready_.acquire();
    return listening_;
  }
  QByteArray received() {
    QMutexLocker lock(&mutex_);
    return received_;
  }
  quint32 declared() {
    QMutexLocker lock(&mutex_);
    return declared_;
  }

 private:
  qint64 handle_;
  QSemaphore ready_;
  bool listening_ = false;
  QMutex mutex_;
  QByteArray received_;
  quint32 declared_ = 0;
};

TEST_P(FormMainTest, ExitSendsTheNoticeToTheCaller) {
  const qint64 handle = 900000 + QCoreApplication::applicationPid() % 90000;
  MatcherFrame matcher(handle);
  matcher.start();
  ASSERT_TRUE(matcher.waitListening());
  FormMain* w = start(handle);
  const QString open = t();
  w->MenuItem_Exit_Click();
  const QByteArray text = kind().exitNotice().toLatin1();
  EXPECT_EQ(matcher.declared(), static_cast<quint32>(text.size() + 1));
  EXPECT_EQ(matcher.received(), text + QByteArray(1, '\0'));
  matcher.quit();
  matcher.wait();
  db::Connection c(copy_.kb);
  EXPECT_FALSE(CheckPointExists(c, open));
}

INSTANTIATE_TEST_SUITE_P(BothKinds, FormMainTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Instance" : "Model"; });

}  // namespace
}  // namespace tq::editor

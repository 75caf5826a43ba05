#include <gtest/gtest.h>

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <functional>

#include "EditorFixture.h"
#include "TestPeer.h"
#include "WindowWaits.h"
#include "editor/shell/DetailsCommands.h"
#include "editor/shell/EditorState.h"
#include "editor/shell/FormMain.h"
#include "editor/shell/FormNewAttribute.h"
#include "kb/KnowledgeBase.h"

namespace tq::editor {
namespace {

using treegrid::TreeNode;

// Another program takes the knowledge base while the editor has an object open.
class LockedFileTest : public ::testing::TestWithParam<bool>, protected test::EditorStarter {
 protected:
  const EditorKind& kind() const { return GetParam() ? InstanceEditor() : ModelEditor(); }
  void SetUp() override { copyShipped(kind()); }
  void TearDown() override { closeAndReset(); }
  qint64 openId() const { return kb::GetTableNodeID(Program().CurrentNodeTable); }
  qint64 otherId() const {
    TreeNode* open = main_->dxTreeList_Trunks()->findNode(openId());
    return open->nextSibling()->key().toLongLong();
  }
  // A details node of the open object that Delete takes.
  qint64 deletableId() const {
    for (TreeNode* n : main_->dxTreeList_Single()->allNodes())
      if (CommandsForNodeType(n->text("NodeType"), false).Delete) return n->key().toLongLong();
    return 0;
  }
  void focusCell(treegrid::TreeGrid* tree, const QVariant& key, const QString& field) {
    TreeNode* n = tree->findNode(key);
    ASSERT_NE(n, nullptr);
    tree->setFocusedNode(n);
    tree->setFocusedColumn(tree->columnByFieldName(field));
  }
};

// Every command that reads or writes the file says at once that another program holds it, in the
// words every refusal of a file in use has, and does nothing: the object shown stays open with
// its changes pending, its tree and the status bar as they were. A lock against writers only
// leaves the reading commands at work. Once the file is free, the object refused opens.
TEST_P(LockedFileTest, ALockIsToldByEveryCommandAndTheOpenObjectStays) {
  FormMain* w = startEditor(kind());
  ASSERT_NE(w, nullptr);
  tq::test::drainEvents();
  w->setEditMode(true);
  auto* trunks = w->dxTreeList_Trunks();
  auto* single = w->dxTreeList_Single();
  const qint64 open = openId(), other = otherId(), deletable = deletableId();
  ASSERT_NE(deletable, 0);
  const QString openTable = Program().CurrentNodeTable;
  const QString openTitle = trunks->findNode(open)->text("Title"), otherTitle = trunks->findNode(other)->text("Title");
  const QString object = "The " + kind().KindWord + " \"" + openTitle + "\"";
  const int rowsShown = single->allNodes().size();
  w->SetCommitNeeded();
  const QStringList before = test::DumpTables(copy_.kb);
  const QString inUse = "\r\n\r\nThe file\r\n" + QFileInfo(copy_.kb).absoluteFilePath() +
                        "\r\nis in use by another program. Try again when it is free.";
  const struct {
    const char* command;
    bool reads;  // only reads the file: refused by a lock against readers alone
    std::function<void()> run;
    QString what;
  } commands[] = {
      {"open another object", false,
       [&] {
         trunks->setFocusedNode(trunks->findNode(other));
         // The focus goes back to the open object's row: waited for, not timed.
         EXPECT_TRUE(QTest::qWaitFor([&] { return trunks->focusedNode()->key().toLongLong() == open; }, test::kPatienceMs));
       },
       "The " + kind().KindWord + " \"" + otherTitle + "\" was not opened: \"" + openTitle + "\" stays open."},
      {"Commit Changes", false, [&] { w->menuItem("MenuItem_Commit")->trigger(); },
       "The changes to the " + kind().KindWord + " \"" + openTitle + "\" were not committed: they stay pending."},
      {"RollBack Changes", false, [&] { w->menuItem("MenuItem_RollBack")->trigger(); },
       object + " was not rolled back: it stays as it is."},
      {"Refresh", true, [&] { w->menuItem("MenuItem_Refresh")->trigger(); },
       object + " was not read again: the tree shows it as before."},
      {"Show Inherited Attributes", true, [&] { w->menuItem("MenuItem_ShowInheritedAttributes")->trigger(); },
       object + " was not read again: the tree shows it as before."},
      {"Delete Attribute", false,
       [&] {
         single->setFocusedNode(single->findNode(deletable));
         w->menuItem("MenuItem_Delete")->trigger();
       },
       "Nothing was deleted."},
      {"Paste Node", false,
       [&] {
         Program().ClipboardNodeID = deletable;
         single->setFocusedNode(single->root(0));
         w->detailsCommands()->PasteNodeCmd();
       },
       "Nothing was pasted."},
      {"a node dragged", false,
       [&] { EXPECT_FALSE(w->detailsCommands()->MoveDragged(single->findNode(deletable), single->root(0))); },
       "Nothing was moved."},
      {"Create New", false, [&] { w->MenuItem_New_Click(); }, "No new " + kind().KindWord + " was created."},
      {"Add Attribute", false,
       [&] {
         single->setFocusedNode(single->root(0));
         ShowAttributeDialog(*w);
       },
       "No attribute was added."},
      {"a details cell edited", false,
       [&] {
         focusCell(single, single->root(0)->key(), "Comment");
         w->EditBoxCompleted(1, "seen");
       },
       "The change was not saved."},
      {"an index cell edited", false,
       [&] {
         focusCell(trunks, open, "Comment");
         w->EditBoxCompleted(0, "seen");
       },
       "The change was not saved."},
      {"Print", false, [&] { w->detailsCommands()->PrintDetails(); }, "Nothing was printed."},
      {"Find", true, [&] { w->detailsCommands()->Find(); }, "The search was not made."},
      {"View/Edit References", true, [&] { w->menuItem("MenuItem_References")->trigger(); },
       "The list of references was not opened."},
  };
  for (const char* lock : {"exclusive", "reserved"}) {
    tq::test::TestPeer holder({lock, copy_.kb});
    ASSERT_EQ(holder.firstLine(), "ready");
    const bool readsRefused = QString(lock) == "exclusive";
    for (const auto& c : commands) {
      SCOPED_TRACE(std::string(lock) + ": " + c.command);
      // A lock against writers alone: each kind of command once is enough.
      if (!readsRefused && QString(c.command) != "Refresh" && QString(c.command) != "Commit Changes") continue;
      dialogs_.clear();
      const bool showInherited = Program().ShowInherited;
      c.run();
      tq::test::drainEvents();
      if (c.reads && !readsRefused) {
        EXPECT_TRUE(dialogs_.messages().isEmpty()) << dialogs_.messageTexts().join(" | ").toStdString();
        continue;
      }
      ASSERT_EQ(dialogs_.messages().size(), 1) << dialogs_.messageTexts().join(" | ").toStdString();
      EXPECT_EQ(dialogs_.messages()[0].title, "File In Use");
      EXPECT_EQ(dialogs_.messages()[0].icon, ui::Icon::Exclamation);
      EXPECT_EQ(dialogs_.messages()[0].text, c.what + inUse);
      // The object shown stays in place, with its changes pending.
      EXPECT_EQ(Program().CurrentNodeTable, openTable);
      EXPECT_NE(single->dataControl(), nullptr);
      EXPECT_EQ(single->allNodes().size(), rowsShown);
      EXPECT_EQ(trunks->focusedNode()->key().toLongLong(), open);
      EXPECT_EQ(w->statusPanel("Status")->text(), openTitle);
      EXPECT_TRUE(Program().CommitNeeded);
      EXPECT_TRUE(Program().CheckPointTaken);
      EXPECT_EQ(Program().ShowInherited, showInherited);
      EXPECT_EQ(w->menuItem("MenuItem_ShowInheritedAttributes")->isChecked(), showInherited);
    }
  }
  EXPECT_EQ(test::DumpTables(copy_.kb), before);

  // Free again: the commit goes through and the object refused opens at the next click.
  dialogs_.clear();
  w->UpdateCheckPoint();
  EXPECT_FALSE(Program().CommitNeeded);
  trunks->setFocusedNode(trunks->findNode(other));
  EXPECT_TRUE(dialogs_.messages().isEmpty()) << dialogs_.messageTexts().join(" | ").toStdString();
  EXPECT_EQ(Program().CurrentNodeTable, kb::NodeTableName(other));
  EXPECT_GT(single->rootCount(), 0);
  EXPECT_EQ(w->statusPanel("Status")->text(), otherTitle);
}

// The lock is taken while "Changes Pending" is up: OK says that the file is in use and the
// changes stay pending with their checkpoint, the object asked about staying open; the status bar
// names that object while each box is up. Once the file is free the same question leads on.
TEST_P(LockedFileTest, ALockTakenWhileTheQuestionIsUpKeepsTheObjectOpen) {
  FormMain* w = startEditor(kind());
  ASSERT_NE(w, nullptr);
  tq::test::drainEvents();
  auto* trunks = w->dxTreeList_Trunks();
  const qint64 open = openId(), other = otherId();
  const QString openTable = Program().CurrentNodeTable;
  const QString openTitle = trunks->findNode(open)->text("Title"), otherTitle = trunks->findNode(other)->text("Title");
  w->SetCommitNeeded();
  std::unique_ptr<tq::test::TestPeer> holder;
  QStringList statusWhileUp;
  dialogs_.onShow = [&](const ui::ScriptedDialogs::Shown& shown) {
    statusWhileUp << w->statusPanel("Status")->text();
    if (shown.title == "Changes Pending" && !holder) {
      holder = std::make_unique<tq::test::TestPeer>(QStringList{"exclusive", copy_.kb});
      ASSERT_EQ(holder->firstLine(), "ready");
    }
  };
  dialogs_.queueAnswer(ui::Answer::OK);
  trunks->setFocusedNode(trunks->findNode(other));
  const auto m = dialogs_.messages();
  ASSERT_EQ(m.size(), 2) << dialogs_.messageTexts().join(" | ").toStdString();
  EXPECT_EQ(m[0].title, "Changes Pending");
  EXPECT_EQ(m[1].title, "Checkpoint Error");
  EXPECT_EQ(m[1].text, "Commit Changes failed for the " + kind().KindWord + " \"" + openTitle +
                           "\" in the knowledge base\r\n" + QFileInfo(copy_.kb).absoluteFilePath() +
                           "\r\nNothing was changed.\r\n\r\nIt is in use by another program. Try again when it is free.");
  EXPECT_EQ(statusWhileUp, QStringList({openTitle, openTitle}));
  EXPECT_TRUE(QTest::qWaitFor([&] { return trunks->focusedNode()->key().toLongLong() == open; }, test::kPatienceMs));
  EXPECT_EQ(Program().CurrentNodeTable, openTable);
  EXPECT_TRUE(Program().CommitNeeded);
  EXPECT_GT(w->dxTreeList_Single()->rootCount(), 0);
  EXPECT_EQ(w->statusPanel("Status")->text(), openTitle);

  holder->release();
  dialogs_.onShow = nullptr;
  dialogs_.clear();
  dialogs_.queueAnswer(ui::Answer::OK);
  trunks->setFocusedNode(trunks->findNode(other));
  ASSERT_EQ(dialogs_.messages().size(), 1) << dialogs_.messageTexts().join(" | ").toStdString();
  EXPECT_EQ(Program().CurrentNodeTable, kb::NodeTableName(other));
  EXPECT_FALSE(Program().CommitNeeded);
  EXPECT_EQ(w->statusPanel("Status")->text(), otherTitle);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LockedFileTest, ::testing::Bool(), [](const auto& info) {
  return std::string(info.param ? "Instance" : "Model");
});

}  // namespace
}  // namespace tq::editor

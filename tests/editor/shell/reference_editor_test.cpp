/*
 * Exercises the reference window in its two modes, chosen by the last argument of SetupReferences:
 * true to edit the list, false to pick one entry. In editing, Add or Update starts a pending edit
 * that Apply writes and Cancel drops, while Delete acts at once on the row in view. In picking, OK
 * writes the chosen reference to the focused node of the details tree and marks a commit as
 * needed. The tests call the button handlers directly and check the outcome on the connection that
 * the main window uses.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include <QApplication>
#include <QTest>

#include "EditorFixture.h"
#include "editor/shell/EditorState.h"
#include "editor/shell/FormMain.h"
#include "editor/shell/FormReferences.h"
#include "editor/store/CheckPoint.h"
#include "kb/KnowledgeBase.h"
#include "platform/ui/Dialogs.h"

namespace tq::editor {
namespace {

using treegrid::TreeNode;

// The instance editor on a copy of the shipped instances with three references of its own.
class ReferenceEditorTest : public ::testing::Test, protected test::EditorStarter {
 protected:
  void SetUp() override {
    copyShipped(InstanceEditor());
    {
      // A connection of its own, closed at the end of the block, so the rows are in the file
      // before the editor opens it.
      db::Connection c(copy_.kb);
      // The three differ only in key and authors, so a summary reads like Brown (2001), "T".
      for (const auto& [guid, authors] : {std::pair{kA, "Adams"}, std::pair{kB, "Brown"}, std::pair{kC, "Clark"}})
        c.execute("INSERT INTO tbl_References (RefGUID, Authors, RefYear, Title) VALUES (?, ?, 2001, 'T')", {guid, authors});
    }
    Program().UserInitials = "ab";
    Program().ContactInfo = "Survey";
    // The identity prompt of the first activation is cancelled.
    ASSERT_TRUE(startEditor(InstanceEditor()));
  }
  void TearDown() override { closeAndReset(); }
  // The editor's own connection, so the tests see the data just as the window under test does.
  db::Connection& c() { return main_->connection(); }
  qint64 refs() { return c().scalar("SELECT COUNT(*) FROM tbl_References").toLongLong(); }
  // Column 0 of the list holds the reference's key. A key that is not in the list leaves the
  // current row as it was.
  void focus(FormReferences& f, const QString& guid) {
    for (int i = 0; i < f.dxTree_References()->topLevelItemCount(); ++i)
      if (f.dxTree_References()->topLevelItem(i)->text(0) == guid)
        f.dxTree_References()->setCurrentItem(f.dxTree_References()->topLevelItem(i));
  }

  // The authors stored under these keys sort in the same order, Adams, Brown, Clark, which the
  // delete test relies on.
  const QString kA = "{AAAAAAAA-0000-0000-0000-000000000001}";
  const QString kB = "{BBBBBBBB-0000-0000-0000-000000000002}";
  const QString kC = "{CCCCCCCC-0000-0000-0000-000000000003}";
};

// One window goes through several edits in a row, so each step also shows that the one before it
// left no edit pending.
TEST_F(ReferenceEditorTest, AddUpdateApplyAndCancel) {
  FormReferences f(*main_);
  // The empty argument names no reference to start from, and true opens the window for editing.
  f.SetupReferences(copy_.kb, {}, true);
  EXPECT_EQ(f.windowTitle(), " View/Edit References... ");
  EXPECT_EQ(f.ButtonOK()->text(), "OK");
  EXPECT_EQ(f.Frame_RefDetails()->title(), "Reference Details:");
  // Sorted ascending by Authors.
  const QTreeWidget* list = f.dxTree_References();
  for (int i = 1; i < list->topLevelItemCount(); ++i)
    EXPECT_LE(list->topLevelItem(i - 1)->text(1).compare(list->topLevelItem(i)->text(1), Qt::CaseInsensitive), 0);
  // Without a pending edit there is nothing to apply or cancel, and the fields can only be read.
  EXPECT_FALSE(f.ButtonApply()->isEnabled());
  EXPECT_FALSE(f.ButtonCancel()->isEnabled());
  EXPECT_TRUE(f.Frame_RefDetails()->Text_Authors()->isReadOnly());

  // Taken before the first Add: the cancelled one must leave this count alone and the applied one
  // raise it by one.
  const qint64 before = refs();
  f.ButtonAdd_Click();
  EXPECT_TRUE(f.pending());
  EXPECT_FALSE(f.ButtonAdd()->isEnabled());
  EXPECT_TRUE(f.ButtonApply()->isEnabled());
  EXPECT_FALSE(f.Frame_RefDetails()->Text_Authors()->isReadOnly());
  f.ButtonCancel_Click();
  EXPECT_EQ(refs(), before);

  // Apply with nothing filled: a new key, RefType one blank, every other column Null.
  f.ButtonAdd_Click();
  f.ButtonApply_Click();
  EXPECT_FALSE(f.pending());
  EXPECT_EQ(refs(), before + 1);
  // After Apply the new row is the one in view, which is how the test learns the key made for it.
  const QString added = f.rowInView();
  const db::Recordset r = c().query("SELECT * FROM tbl_References WHERE RefGUID = ?", {added});
  ASSERT_EQ(r.rowCount(), 1);
  EXPECT_EQ(r.text(0, "RefType"), " ");
  for (const char* col : {"Authors", "RefYear", "Title", "Notes", "Volume", "URL", "ISBN/ISSN"}) EXPECT_TRUE(r.isNull(0, col)) << col;

  // Update: a refused Year keeps the edit open and writes nothing; a good one is stored.
  focus(f, kB);
  f.ButtonUpdate_Click();
  // The "$" is a character that numeric fields take, yet the whole is no number, so it is Apply
  // that has to refuse it.
  f.Frame_RefDetails()->Text_Year()->setText("1$99");
  f.ButtonApply_Click();
  EXPECT_TRUE(f.pending());
  // The messages have not been cleared since the start, so this also shows that the steps before
  // raised none.
  EXPECT_EQ(dialogs_.messageTexts().size(), 1);
  EXPECT_EQ(c().scalar("SELECT RefYear FROM tbl_References WHERE RefGUID = ?", {kB}).toInt(), 2001);
  // The blank in front does no harm: 999 is stored.
  f.Frame_RefDetails()->Text_Year()->setText(" 999");
  // The apostrophe would end a quoted SQL text early, so this shows that the title reaches the
  // database whole.
  f.Frame_RefDetails()->Text_Title()->setPlainText("O'Neil's ore");
  f.ButtonApply_Click();
  EXPECT_FALSE(f.pending());
  EXPECT_EQ(c().scalar("SELECT RefYear FROM tbl_References WHERE RefGUID = ?", {kB}).toInt(), 999);
  EXPECT_EQ(c().scalar("SELECT Title FROM tbl_References WHERE RefGUID = ?", {kB}).toString(), "O'Neil's ore");
  EXPECT_EQ(f.rowInView(), kB);
  // Cancel Action puts the stored values back in the fields.
  f.ButtonUpdate_Click();
  f.Frame_RefDetails()->Text_Authors()->setText("Changed");
  f.ButtonCancel_Click();
  EXPECT_EQ(f.Frame_RefDetails()->Text_Authors()->text(), "Brown");
  EXPECT_FALSE(c().inTransaction());
}

// Goes through the reasons to refuse a deletion one by one, the default reference, use by the open
// object and use by its checkpoint, before deleting rows that are free.
TEST_F(ReferenceEditorTest, DeleteRefusalsAndTheNeighbourFocused) {
  FormReferences f(*main_);
  f.SetupReferences(copy_.kb, {}, true);
  focus(f, kb::kVoidReferenceGUID);
  // Both handlers are refused on the default reference, so no edit starts, and the two messages
  // come in the order of the calls.
  f.ButtonUpdate_Click();
  f.ButtonDelete_Click();
  EXPECT_FALSE(f.pending());
  ASSERT_EQ(dialogs_.messages().size(), 2);
  EXPECT_EQ(dialogs_.messages()[0].text, "Modifying the Default Reference is not permitted.");
  EXPECT_EQ(dialogs_.messages()[1].text, "Deleting the Default Reference is not permitted.");
  EXPECT_EQ(dialogs_.messages()[1].title, "Action Denied");
  EXPECT_EQ(dialogs_.messages()[1].icon, ui::Icon::Information);

  // Used by a row of the open object: refused.
  const QString t = Program().CurrentNodeTable;
  // Gives the reference a user: the object's top row now points to it.
  c().execute("UPDATE [" + t + "] SET Ref = ? WHERE NodeType = 'trunk'", {kB});
  dialogs_.clear();
  focus(f, kB);
  f.ButtonDelete_Click();
  ASSERT_EQ(dialogs_.messages().size(), 1);
  EXPECT_EQ(dialogs_.messages()[0].title, "Reference In Use");
  EXPECT_EQ(dialogs_.messages()[0].text,
            "This Reference cannot be deleted at this time.  There exist at \r\nleast one fact in the database which uses "
            "this reference. ");
  // Used only by the checkpoint's copy: still refused, so a RollBack finds it.
  c().execute("UPDATE [" + t + "] SET Ref = ? WHERE NodeType = 'trunk'", {kb::kVoidReferenceGUID});
  c().execute("UPDATE [" + t + "_BU] SET Ref = ? WHERE NodeType = 'trunk'", {kB});
  dialogs_.clear();
  // The row in view is still the one focused before the first refusal, so it needs no new focus.
  f.ButtonDelete_Click();
  EXPECT_EQ(dialogs_.messages().size(), 1);
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM tbl_References WHERE RefGUID = ?", {kB}).toInt(), 1);

  // Free: deleted, the next row focused; the last row's delete focuses the one before.
  dialogs_.clear();
  focus(f, kA);
  f.ButtonDelete_Click();
  EXPECT_TRUE(dialogs_.messages().isEmpty());
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM tbl_References WHERE RefGUID = ?", {kA}).toInt(), 0);
  // The list is sorted by authors, so the row after Adams is Brown, as long as no shipped
  // reference sorts between them.
  EXPECT_EQ(f.rowInView(), kB);
  QTreeWidget* list = f.dxTree_References();
  list->setCurrentItem(list->topLevelItem(list->topLevelItemCount() - 1));
  // Both keys are read before the deletion, as the row and its place in the list are gone
  // afterwards.
  const QString last = f.rowInView(), before = list->topLevelItem(list->topLevelItemCount() - 2)->text(0);
  // Which reference comes last depends on the shipped data. If it is the default or in use,
  // deleting it would be refused, so the step is left out.
  if (last != kb::kVoidReferenceGUID && !ReferenceInUse(c(), Program().KBIndexTable, last)) {
    f.ButtonDelete_Click();
    EXPECT_EQ(f.rowInView(), before);
  }
}

TEST_F(ReferenceEditorTest, SelectModeWritesTheReferenceOfTheFocusedNode) {
  treegrid::TreeGrid* tree = main_->dxTreeList_Single();
  ASSERT_GT(tree->rootCount(), 0);
  TreeNode* top = tree->root(0);
  // The picked reference goes to the focused node, so the focus has to be set before the window is
  // used.
  tree->setFocusedNode(top);
  const QString was = top->text("Ref");
  {
    FormReferences f(*main_);
    f.SetupReferences(copy_.kb, was, false);
    EXPECT_EQ(f.windowTitle(), " Select Reference... ");
    EXPECT_EQ(f.ButtonOK()->text(), "Select");
    EXPECT_FALSE(f.ButtonAdd()->isVisible() && f.ButtonAdd()->isVisibleTo(&f));
    EXPECT_EQ(f.rowInView(), was);
    // Picking the reference that the node already has counts as no change, so no commit is needed
    // afterwards.
    f.ButtonOK_Click();
  }
  EXPECT_FALSE(Program().CommitNeeded);
  {
    FormReferences f(*main_);
    f.SetupReferences(copy_.kb, "{00000000-0000-0000-0000-000000000000}", false);
    EXPECT_EQ(f.rowInView(), f.dxTree_References()->topLevelItem(0)->text(0));
    focus(f, kC);
    f.ButtonOK_Click();
  }
  // The key, the summary shown in the tree and the row in the object's table all have to change
  // together.
  EXPECT_EQ(top->text("Ref"), kC);
  EXPECT_EQ(top->text("RefSummary"), "Clark (2001), \"T\"");
  EXPECT_TRUE(Program().CommitNeeded);
  EXPECT_EQ(c().scalar("SELECT Ref FROM [" + Program().CurrentNodeTable + "] WHERE NodeType = 'trunk'").toString(), kC);
}

// Starts from the cell instead of the menu: editing the reference column has to bring up the
// window in its picking mode.
TEST_F(ReferenceEditorTest, TheReferenceCellPicksThroughTheTree) {
  treegrid::TreeGrid* tree = main_->dxTreeList_Single();
  main_->setEditMode(true);
  main_->setColumnShown(ColumnFlag::Reference, true, true, "RefSummary");
  TreeNode* node = nullptr;
  // Looks for a row below the top that is not inherited. The loop does not stop at a match, so the
  // last such row is used.
  for (TreeNode* n : tree->allNodes())
    if (n->level() > 0 && n->value("NodeType").toString() != "inherited") node = n;
  ASSERT_NE(node, nullptr);
  // Kept apart from the node, because the row is looked up by this number in the table and
  // recognised by it after the tree is read again.
  const qint64 id = node->key().toLongLong();
  treegrid::TreeColumn* cell = tree->columnByFieldName("RefSummary");
  tree->setFocusedNode(node);
  tree->setFocusedColumn(cell);
  QString title;
  modals_.queue([&](QDialog* d) {
    // The cast gives null if another kind of window came up, and the check then fails instead of
    // using it.
    auto* f = qobject_cast<FormReferences*>(d);
    ASSERT_NE(f, nullptr);
    title = f->windowTitle();
    focus(*f, kB);
    f->ButtonOK_Click();
  });
  EXPECT_FALSE(tree->editFocusedCell());  // the picker instead of the grid's own editor
  // The title is filled in only by the queued action, so this also proves that the window was
  // opened.
  EXPECT_EQ(title, " Select Reference... ");
  const QString summary = "Brown (2001), \"T\"";
  EXPECT_EQ(node->text("Ref"), kB);
  // Asks the tree's model, the way a view does, so what is compared is the text on show and not
  // just the node's stored value.
  EXPECT_EQ(tree->model()->data(tree->indexOf(node, cell->index())).toString(), summary);
  EXPECT_EQ(c().scalar("SELECT Ref FROM [" + Program().CurrentNodeTable + "] WHERE NodeID = ?", {id}).toString(), kB);
  EXPECT_TRUE(Program().CommitNeeded);
  EXPECT_TRUE(main_->toolbarButton("Commit")->isEnabled());
  // Re-read from the file, the row still shows the summary the database joins.
  TreeNode* focused = node;
  main_->RefreshDetailsTree(focused);
  ASSERT_NE(focused, nullptr);
  // Compared by number and not by pointer, since reading the tree again may put a new node in
  // place of the old one.
  EXPECT_EQ(focused->key().toLongLong(), id);
  EXPECT_EQ(focused->text("RefSummary"), summary);
}

}  // namespace
}  // namespace tq::editor

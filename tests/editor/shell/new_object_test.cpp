/*
 * Drives the dialog that creates a new object, once for the instance editor and once for the model
 * editor, on a copy of a shipped knowledge base. Two tests build the dialog themselves to check
 * its texts, limits, enabling rules and size. The others go through MenuItem_New_Click, which runs
 * the dialog modally, so what is to be done in the dialog is queued on modals_ before the call.
 * Results are then read from the editor's own connection, from the state in Program() and from the
 * messages that dialogs_ has collected.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLayout>
#include <QPushButton>
#include <QTest>

#include "EditorFixture.h"
#include "editor/shell/EditorState.h"
#include "editor/shell/FormMain.h"
#include "editor/shell/FormNewTrunk.h"
#include "editor/shell/FormReferences.h"
#include "editor/store/CheckPoint.h"
#include "kb/KnowledgeBase.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Units.h"

namespace tq::editor {
namespace {

using treegrid::TreeNode;

// The new-object dialog asked for "Hill" with an existing reference, and Create clicked.
FormNewTrunk* createHill(QDialog* d) {
  // The cast is unchecked: it relies on the fixture's actOnlyOn filter, which lets a queued action
  // see no other kind of window.
  auto* n = static_cast<FormNewTrunk*>(d);
  n->NameText()->setText("Hill");
  // Entries 0 and 1 are the blank and "<New Reference>", so 2 is the first stored reference and
  // the knowledge base must hold at least one.
  n->Combo_Reference()->setCurrentIndex(2);
  // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the tests
  // emit it after each change for the dialog to react.
  emit n->Combo_Reference()->activated(2);
  n->CreateButton()->click();
  return n;
}

// The editor on a copy of the shipped knowledge base of the kind, its identity prompt cancelled;
// a new-object dialog is handled by the next queued action, every other modal window cancelled.
class NewObjectTest : public ::testing::TestWithParam<bool>, protected test::EditorStarter {
 protected:
  const EditorKind& kind() const { return GetParam() ? InstanceEditor() : ModelEditor(); }
  void SetUp() override {
    // Set before the start, so that the filter is already in force when the identity prompt comes
    // up.
    modals_.actOnlyOn("Form_NewTrunk");
    // A fatal failure here keeps the test body from running, so the tests may take main_ as given.
    ASSERT_TRUE(startOnShippedCopy(kind()));
  }
  void TearDown() override { closeAndReset(); }
  // A table name can not be bound as a parameter, so it is put into the statement in brackets.
  qint64 rows(const QString& table) { return main_->connection().scalar("SELECT COUNT(*) FROM [" + table + "]").toLongLong(); }
  // A fingerprint of the file: one "name count" entry for each table, then the highest NodeID of
  // the index table. It shows rows added or removed, not values changed within a row.
  QStringList dump() {
    // Read on the editor's own connection so its view of the file is what is compared.
    QStringList out;
    for (const QString& t : main_->connection().tables()) out << t + " " + QString::number(rows(t));
    out << main_->connection().scalar("SELECT MAX(NodeID) FROM [" + copy_.indexTable + "]").toString();
    return out;
  }
};

// The dialog is built directly and not run modally, so each field can be changed and the result
// looked at in between. The steps build on one another: the name "Hill" stays in place while the
// reference part is tried.
TEST_P(NewObjectTest, TheDialogsTextsLimitsAndCreateRule) {
  FormNewTrunk d(*main_);
  const QString w = kind().KindWord;
  EXPECT_EQ(d.windowTitle(), "Create New " + w);
  EXPECT_EQ(d.Frame_NewInsMdl()->title(), w + " Info:");
  EXPECT_EQ(d.NameLabel()->text(), w + " Name:");
  EXPECT_EQ(d.SourceNumLabel()->text(), kind().isInstance() ? "Source" : "Source (No.)");
  EXPECT_EQ(d.CountryRegion_DiscussionBoard_Label()->text(), kind().isInstance() ? "Country (Region)" : "Discussion Board");
  EXPECT_EQ(d.CountryRegion_DiscussionBoard_Text()->maxLength(), kind().isInstance() ? 50 : 30);
  EXPECT_EQ(d.NameText()->maxLength(), 255);
  EXPECT_EQ(d.SourceNumText()->maxLength(), 20);
  EXPECT_EQ(d.CommoditiesText()->maxLength(), 30);
  // Nothing is named and no reference chosen yet, so Create starts disabled.
  EXPECT_FALSE(d.CreateButton()->isEnabled());
  EXPECT_FALSE(d.Frame_RefDetails()->isEnabled());
  EXPECT_EQ(d.Frame_RefDetails()->title(), "New Reference:");
  ASSERT_GE(d.Combo_Reference()->count(), 2);
  EXPECT_EQ(d.Combo_Reference()->itemText(0), "");
  EXPECT_EQ(d.Combo_Reference()->itemText(1), "<New Reference>");
  // No entry is chosen at first, which is not the same as entry 0, the blank one, being chosen.
  EXPECT_EQ(d.Combo_Reference()->currentIndex(), -1);
  EXPECT_EQ(d.Frame_RefDetails()->Combo_Type()->currentText(), "");
  // The height with the reference details out of use, kept to check that the dialog grows for a
  // new reference and shrinks back to exactly this afterwards.
  const int shortHeight = d.height();

  // Typed characters a file name may not hold are dropped; blanks alone are no name.
  d.NameText()->setFocus();
  // Sent as key presses, because the rule checked is about typing: "a:b" goes in one character at
  // a time and the colon is lost.
  QTest::keyClicks(d.NameText(), "a:b");
  EXPECT_EQ(d.NameText()->text(), "ab");
  d.NameText()->setText("   ");
  EXPECT_FALSE(d.CanCreate());
  d.NameText()->setText("Hill");
  d.Combo_Reference()->setCurrentIndex(1);
  emit d.Combo_Reference()->activated(1);
  EXPECT_TRUE(d.Frame_RefDetails()->isEnabled());
  EXPECT_GT(d.height(), shortHeight);
  // A twip is 1/1440 inch, so 8270 of them are about 5.74 inches, turned into pixels for the
  // screen of this dialog.
  EXPECT_GE(d.height(), ui::twipsToPixels(8270, &d));
  // The name is good by now, so it is the new reference without authors that holds Create back.
  EXPECT_FALSE(d.CreateButton()->isEnabled());
  d.Frame_RefDetails()->Text_Authors()->setText("  ");
  EXPECT_FALSE(d.CreateButton()->isEnabled());
  d.Frame_RefDetails()->Text_Authors()->setText("Smith");
  EXPECT_TRUE(d.CreateButton()->isEnabled());
  // Emptying the field disables Create again: the rule is applied at every change, not just when
  // the field is first filled.
  d.Frame_RefDetails()->Text_Authors()->clear();
  EXPECT_FALSE(d.CreateButton()->isEnabled());
  // Numeric fields take digits and "#$-." only; Enter adds no line to the title.
  QTest::keyClicks(d.Frame_RefDetails()->Text_Year(), "1a9#");
  EXPECT_EQ(d.Frame_RefDetails()->Text_Year()->text(), "19#");
  QTest::keyClicks(d.Frame_RefDetails()->Text_Title()->viewport(), "x");
  d.Frame_RefDetails()->Text_Title()->setFocus();
  QTest::keyClick(d.Frame_RefDetails()->Text_Title(), Qt::Key_Return);
  EXPECT_FALSE(d.Frame_RefDetails()->Text_Title()->toPlainText().contains('\n'));
  // A knowledge base with no stored reference has just the two fixed entries, and then this part
  // is passed over.
  if (d.Combo_Reference()->count() > 2) {
    d.Combo_Reference()->setCurrentIndex(2);
    emit d.Combo_Reference()->activated(2);
    // An existing reference needs no details, so the frame is disabled, the extra height is given
    // back, and the name alone is enough for Create.
    EXPECT_FALSE(d.Frame_RefDetails()->isEnabled());
    EXPECT_EQ(d.height(), shortHeight);
    EXPECT_TRUE(d.CreateButton()->isEnabled());
  }
}

// In a larger font the longest reference summary is wider than the screen: the dialog keeps to the
// work area with its frame, its list giving up the width, Create and Cancel keeping theirs.
TEST_P(NewObjectTest, TheDialogKeepsToTheWorkAreaBesideALongSummary) {
  // The authors come to 4 x 19 = 76 characters and the title to 8 x 13 = 104, far more than a list
  // entry usually holds.
  main_->connection().execute("INSERT INTO tbl_References (RefGUID, Authors, RefYear, Title) VALUES (?, ?, 2001, ?)",
                              {kb::NewGUID(), QString("Whitehead, R.E.S., ").repeated(4), QString("Ore deposits ").repeated(8)});
  const QFont base = QApplication::font();
  QFont larger = base;
  larger.setPointSizeF(base.pointSizeF() + 4);
  // Set before the dialog is built, so that its sizes are worked out in the larger font. It holds
  // for the whole application and has to be put back at the end.
  QApplication::setFont(larger);
  {
    FormNewTrunk d(*main_);
    d.show();
    const QRect work = ui::workAreaOf(&d);
    // The order matters: the second pass chooses a new reference and nothing undoes that, so the
    // short form has to be measured first.
    for (const bool newReference : {false, true}) {
      if (newReference) {
        d.Combo_Reference()->setCurrentIndex(1);
        emit d.Combo_Reference()->activated(1);
      }
      // Qt would otherwise lay the dialog out at a later event, and the sizes read below could be
      // stale.
      d.layout()->activate();
      // size() leaves out the window's title bar and borders, which also have to fit into the work
      // area.
      const QSize frame = d.size() + ui::frameExtra(&d);
      const std::string at = (newReference ? "with a new reference: " : "") + std::to_string(frame.width()) + "x" +
                             std::to_string(frame.height()) + " on " + std::to_string(work.width()) + "x" +
                             std::to_string(work.height());
      EXPECT_LE(frame.width(), work.width()) << at;
      EXPECT_LE(frame.height(), work.height()) << at;
      for (QPushButton* b : {d.CreateButton(), d.CancelButton()}) {
        // Below its minimum hint a button would cut off its own text.
        EXPECT_GE(b->width(), b->minimumSizeHint().width()) << at << ": " << b->text().toStdString();
        EXPECT_TRUE(d.rect().contains(b->geometry())) << at << ": " << b->text().toStdString();
      }
    }
  }
  // The inner block has already destroyed the dialog, so the tests that follow start with the
  // usual font.
  QApplication::setFont(base);
}

TEST_P(NewObjectTest, CreateNewWithANewReferenceOpensTheObjectWithItsCheckPoint) {
  const qint64 refs = rows("tbl_References");
  // Queued first, because MenuItem_New_Click returns only when the dialog has closed.
  modals_.queue([](QDialog* d) {
    auto* n = static_cast<FormNewTrunk*>(d);
    // The blanks around the name are dropped on the way: the top node is later expected to read
    // "Smith Hill".
    n->NameText()->setText(" Smith Hill ");
    n->Combo_Reference()->setCurrentIndex(1);
    emit n->Combo_Reference()->activated(1);
    n->Frame_RefDetails()->Text_Authors()->setText("Smith");
    n->CreateButton()->click();
  });
  main_->MenuItem_New_Click();
  const EditorState& s = Program();
  // The object's number is read back from the name of its table, and a number above zero shows
  // that an object is open.
  const qint64 id = kb::GetTableNodeID(s.CurrentNodeTable);
  ASSERT_GT(id, 0);
  EXPECT_EQ(rows("tbl_References"), refs + 1);
  EXPECT_FALSE(s.CreatingTrunk);
  // A new object is complete once it is made: there is nothing to commit, and its checkpoint is
  // there for later changes.
  EXPECT_FALSE(s.CommitNeeded);
  EXPECT_FALSE(main_->toolbarButton("Commit")->isEnabled());
  EXPECT_TRUE(CheckPointExists(main_->connection(), s.CurrentNodeTable));
  EXPECT_EQ(main_->dxTreeList_Trunks()->focusedNode()->key().toLongLong(), id);
  ASSERT_EQ(main_->dxTreeList_Single()->rootCount(), 1);
  TreeNode* top = main_->dxTreeList_Single()->root(0);
  EXPECT_EQ(top->text("KBElement"), "Smith Hill");
  // Year and title were left empty, so the summary keeps its brackets and quotation marks with
  // nothing between them.
  EXPECT_EQ(top->text("RefSummary"), "Smith (), \"\"");
  EXPECT_EQ(main_->dxTreeList_Single()->focusedNode(), top);
  EXPECT_EQ(s.LastReferenceGUID, top->text("Ref"));
  const db::Recordset r = main_->connection().query("SELECT RefType, Title FROM tbl_References WHERE RefGUID = ?", {s.LastReferenceGUID});
  // The type list was never touched, so Null is stored. The second object below chooses the blank
  // entry and gets one blank instead.
  EXPECT_TRUE(r.isNull(0, "RefType"));
  EXPECT_TRUE(r.isNull(0, "Title"));
  EXPECT_EQ(rows(s.CurrentNodeTable + "_In"), 0);
  EXPECT_EQ(main_->connection().columns(s.CurrentNodeTable + "_In").size(), kind().isInstance() ? 2 : 5);

  // The next opening preselects that reference; a blank type is stored as one blank.
  modals_.queue([&](QDialog* d) {
    auto* n = static_cast<FormNewTrunk*>(d);
    EXPECT_EQ(n->Combo_Reference()->currentText(), "Smith (), \"\"");
    n->NameText()->setText("Second");
    n->Combo_Reference()->setCurrentIndex(1);
    emit n->Combo_Reference()->activated(1);
    n->Frame_RefDetails()->Text_Authors()->setText("Brown");
    n->Frame_RefDetails()->Combo_Type()->setCurrentIndex(0);
    n->CreateButton()->click();
  });
  main_->MenuItem_New_Click();
  EXPECT_EQ(main_->connection().scalar("SELECT RefType FROM tbl_References WHERE Authors = 'Brown'").toString(), " ");
  // The counter goes up by one for each object, so the second follows directly on the first.
  EXPECT_EQ(kb::GetTableNodeID(s.CurrentNodeTable), id + 1);
}

// Two refusals in turn, a field that can not be stored and an index table without its root. After
// each, the tables must be as they were before the attempt.
TEST_P(NewObjectTest, ARefusedVolumeOrAMissingRootWritesNothing) {
  const QStringList before = dump();
  const QString open = Program().CurrentNodeTable;
  modals_.queue([](QDialog* d) {
    auto* n = static_cast<FormNewTrunk*>(d);
    n->NameText()->setText("Hill");
    n->Combo_Reference()->setCurrentIndex(1);
    emit n->Combo_Reference()->activated(1);
    n->Frame_RefDetails()->Text_Authors()->setText("Smith");
    // Digits alone are not enough: 99999 is refused, although nothing but digits was entered.
    n->Frame_RefDetails()->Text_Volume()->setText("99999");
    n->CreateButton()->click();
    // Refused: the dialog stays, enabled, for the field to be mended.
    EXPECT_TRUE(n->isVisible());
    EXPECT_TRUE(n->isEnabled());
    // The dialog is still running after the refusal, so it has to be closed here for
    // MenuItem_New_Click to return.
    n->reject();
  });
  main_->MenuItem_New_Click();
  ASSERT_EQ(dialogs_.messages().size(), 1);
  EXPECT_TRUE(dialogs_.messages()[0].text.contains("The Volume \"99999\" is not a whole number"));
  EXPECT_EQ(dialogs_.messages()[0].icon, ui::Icon::Critical);
  EXPECT_EQ(dump(), before);
  EXPECT_EQ(Program().CurrentNodeTable, open);
  EXPECT_FALSE(Program().CreatingTrunk);
  // A transaction left open by the refused attempt would take in whatever the editor wrote next.
  EXPECT_FALSE(main_->connection().inTransaction());

  // Leaves no row with parent 0, which is how the root is taken away. The fingerprint is taken
  // anew afterwards to compare with this state.
  main_->connection().execute("UPDATE [" + copy_.indexTable + "] SET ParentNodeID = -1 WHERE ParentNodeID = 0");
  const QStringList rootless = dump();
  dialogs_.clear();
  modals_.queue(createHill);
  main_->MenuItem_New_Click();
  ASSERT_EQ(dialogs_.messages().size(), 1);
  EXPECT_EQ(dialogs_.messages()[0].title, "Database Inconsistency Detected");
  EXPECT_EQ(dialogs_.messages()[0].text, "A database inconsistency has been detected.  A new \r\n" + kind().KindWord + " can not be created at this time.  Please contact \r\nTarnwell for assistance.");
  EXPECT_EQ(dump(), rootless);
}

// The index table's counter at its end: the new object's number would name tables whose number
// no longer reads back. It is refused in words that say what is at its end, nothing is written,
// and the dialog stays.
TEST_P(NewObjectTest, AnObjectTheCounterCanNoLongerNumberIsRefusedInWords) {
  // sqlite_sequence is SQLite's own table of the last number given to each AUTOINCREMENT table.
  // With 2147483647 there, the next would be 2147483648, one more than a signed 32-bit integer
  // holds. Exactly one row must change, or the index table has no counter to set.
  ASSERT_EQ(main_->connection().executeNative("UPDATE sqlite_sequence SET seq = 2147483647 WHERE name = ?",
                                              {copy_.indexTable}),
            1);
  const QStringList before = dump();
  const QString open = Program().CurrentNodeTable;
  dialogs_.clear();
  modals_.queue([](QDialog* d) {
    FormNewTrunk* n = createHill(d);
    // createHill hands the dialog back after the click, so that its state after the refusal can be
    // looked at.
    EXPECT_TRUE(n->isVisible());
    n->reject();
  });
  main_->MenuItem_New_Click();
  ASSERT_EQ(dialogs_.messages().size(), 1);
  EXPECT_EQ(dialogs_.messages()[0].text, "The new " + kind().KindWord + " \"Hill\" was not created.\r\n\r\nThe counter of "
                                         "the knowledge base's objects has reached 2147483647, the highest number a "
                                         "knowledge base gives an object, so no object can be added to it.");
  EXPECT_EQ(dialogs_.messages()[0].icon, ui::Icon::Critical);
  EXPECT_EQ(dump(), before);
  EXPECT_EQ(Program().CurrentNodeTable, open);
  EXPECT_FALSE(main_->connection().inTransaction());
}

// Runs each test twice, true standing for the instance editor and false for the model editor, and
// puts the kind into the test's name.
INSTANTIATE_TEST_SUITE_P(BothKinds, NewObjectTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Instance" : "Model"; });

}  // namespace
}  // namespace tq::editor

// What a new user meets in the editors: Search Mode, the sign of a commit and a rollback, edits
// the file refuses, the new-object dialog's hint and place on the screen, the two editors open
// together.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include "EditorFixture.h"
#include "editor/shell/EditorState.h"
#include "editor/shell/FormMain.h"
#include "editor/shell/FormNewTrunk.h"
#include "editor/shell/FormReferences.h"
#include "editor/shell/StartUp.h"
#include "editor/shell/WindowCommands.h"
#include "kb/KnowledgeBase.h"
#include "platform/ipc/CopyData.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Units.h"

namespace tq::editor {
namespace {

using treegrid::TreeGrid;
using treegrid::TreeNode;

class FirstUseTest : public ::testing::TestWithParam<bool>, protected test::EditorStarter {
 protected:
  const EditorKind& kind() const { return GetParam() ? InstanceEditor() : ModelEditor(); }
  void SetUp() override { copyShipped(kind()); }
  void TearDown() override { closeAndReset(); }
  // Starts the editor; the first activation's identity prompt is cancelled before the test goes on.
  FormMain* start() {
    Program().UserInitials = "ab";
    Program().ContactInfo = "Survey";
    FormMain* w = startEditor(kind());
    modals_.stop();
    return w;
  }
  QString t() const { return Program().CurrentNodeTable; }
  qint64 openId() const { return kb::GetTableNodeID(Program().CurrentNodeTable); }
  QString status() const { return main_->statusPanel("Status")->text(); }
  QVariant stored(const QString& table, const QString& field, qint64 nodeId) {
    return main_->connection().scalar("SELECT [" + field + "] FROM [" + table + "] WHERE NodeID = ?", {nodeId});
  }
  void focusCell(TreeGrid* tree, const QVariant& key, const QString& field) {
    TreeNode* n = tree->findNode(key);
    ASSERT_NE(n, nullptr);
    tree->setFocusedNode(n);
    tree->columnByFieldName(field)->setVisible(true);
    tree->setFocusedColumn(tree->columnByFieldName(field));
  }
  // The single message box shown since the last clear, and clears the log.
  ui::ScriptedDialogs::Shown onlyMessage() {
    const QList<ui::ScriptedDialogs::Shown> shown = dialogs_.messages();
    EXPECT_EQ(shown.size(), 1);
    dialogs_.clear();
    return shown.value(0);
  }

};

TEST_P(FirstUseTest, TheModeButtonAndTheOptionsMenuSwitchModesAndSayWhichIsOn) {
  FormMain* w = start();
  ASSERT_TRUE(w);
  QAction* mode = w->toolbarButton("EditSearchMode");
  auto* button = qobject_cast<QToolButton*>(w->Toolbar()->widgetForAction(mode));
  ASSERT_TRUE(button);
  EXPECT_EQ(button->popupMode(), QToolButton::MenuButtonPopup);
  EXPECT_EQ(mode->toolTip(), "Edit / Search Mode");
  auto inMode = [&](bool edit) {
    EXPECT_EQ(w->EditModeOn(), edit);
    EXPECT_EQ(button->text(), edit ? "Edit Mode" : "Search Mode");
    EXPECT_EQ(w->menuItem("MenuItem_EditMode")->isChecked(), edit);
    EXPECT_EQ(w->menuItem("MenuItem_SearchMode")->isChecked(), !edit);
    for (TreeGrid* tree : {w->dxTreeList_Single(), w->dxTreeList_Trunks()}) {
      EXPECT_EQ(tree->isEditingEnabled(), edit) << tree->objectName().toStdString();
      EXPECT_EQ(tree->isIncrementalSearchEnabled(), !edit) << tree->objectName().toStdString();
    }
  };
  // The window starts in Search Mode; a click on the button (not its arrow) turns to the other.
  inMode(false);
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
  inMode(true);
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
  inMode(false);
  // The Options menu and the button's own list choose a mode whatever the mode in force.
  w->menuItem("MenuItem_EditMode")->trigger();
  inMode(true);
  w->menuItem("MenuItem_EditMode")->trigger();
  inMode(true);
  w->menuItem("MenuItem_SearchMode")->trigger();
  inMode(false);
  ASSERT_TRUE(button->menu());
  button->menu()->findChild<QAction*>("EditMode")->trigger();
  inMode(true);
  button->menu()->findChild<QAction*>("SearchMode")->trigger();
  inMode(false);
}

TEST_P(FirstUseTest, InSearchModeTypingFindsTheNextMatchingNodeInBothTrees) {
  FormMain* w = start();
  ASSERT_TRUE(w);
  TreeGrid* single = w->dxTreeList_Single();
  // Two nodes of one parent deep in the tree get names no other node begins with.
  const db::Recordset parents = w->connection().query("SELECT ParentNodeID FROM [" + t() +
                                                      "] WHERE NodeType <> 'trunk' AND ParentNodeID IN (SELECT NodeID FROM [" +
                                                      t() + "] WHERE NodeType <> 'trunk') GROUP BY ParentNodeID HAVING COUNT(*) >= 2");
  ASSERT_FALSE(parents.isEmpty());
  const qint64 parent = parents.value(0, 0).toLongLong();
  const db::Recordset children =
      w->connection().query("SELECT NodeID FROM [" + t() + "] WHERE ParentNodeID = ? ORDER BY NodeID", {parent});
  const qint64 first = children.value(0, 0).toLongLong(), second = children.value(1, 0).toLongLong();
  w->connection().execute("UPDATE [" + t() + "] SET KBElement = 'Zz marker 1' WHERE NodeID = ?", {first});
  w->connection().execute("UPDATE [" + t() + "] SET KBElement = 'Zz marker 2' WHERE NodeID = ?", {second});
  TreeNode* none = nullptr;
  w->RefreshDetailsTree(none);
  single->fullCollapse();
  single->setFocusedNode(single->root(0));
  single->setFocusedColumn(single->columnByFieldName("KBElement"));
  single->setIncrementalSearchInterval(60000);
  single->setFocus();

  // The first node that begins with the text, opened to through its collapsed branches.
  QTest::keyClicks(single, "zz m");
  ASSERT_TRUE(single->focusedNode());
  EXPECT_EQ(single->focusedNode()->key().toLongLong(), first);
  EXPECT_TRUE(single->focusedNode()->isShown());
  // Again from there: the next one; then round to the first.
  QTest::keyClick(single, Qt::Key_Escape);
  QTest::keyClicks(single, "zz");
  EXPECT_EQ(single->focusedNode()->key().toLongLong(), second);
  QTest::keyClick(single, Qt::Key_Escape);
  QTest::keyClicks(single, "zz");
  EXPECT_EQ(single->focusedNode()->key().toLongLong(), first);
  // In Edit Mode the keys find nothing.
  w->setEditMode(true);
  QTest::keyClicks(single, "zz");
  EXPECT_EQ(single->focusedNode()->key().toLongLong(), first);
  w->setEditMode(false);

  // The index list: the object found is opened.
  TreeGrid* trunks = w->dxTreeList_Trunks();
  trunks->setIncrementalSearchInterval(60000);
  TreeNode* next = trunks->findNode(openId())->nextSibling();
  ASSERT_TRUE(next);
  const qint64 nextId = next->key().toLongLong();
  trunks->setFocus();
  QTest::keyClicks(trunks, next->text("Title"));
  EXPECT_EQ(trunks->focusedNode()->key().toLongLong(), nextId);
  EXPECT_EQ(t(), kb::NodeTableName(nextId));
}

TEST_P(FirstUseTest, CommitAndRollBackSayInTheStatusBarWhatTheyDid) {
  FormMain* w = start();
  ASSERT_TRUE(w);
  TreeGrid* single = w->dxTreeList_Single();
  const QString title = single->root(0)->text("KBElement");
  focusCell(single, 3, "Comment");
  w->EditBoxCompleted(1, "seen in the pit");
  w->menuItem("MenuItem_Commit")->trigger();
  EXPECT_EQ(status(), "Changes to \"" + title + "\" committed.");
  w->menuItem("MenuItem_Commit")->trigger();
  EXPECT_EQ(status(), "\"" + title + "\" has no changes to commit.");
  focusCell(single, 3, "Comment");
  w->EditBoxCompleted(1, "not so");
  w->toolbarButton("Commit")->trigger();
  EXPECT_EQ(status(), "Changes to \"" + title + "\" committed.");
  focusCell(single, 3, "Comment");
  w->EditBoxCompleted(1, "taken back");
  w->menuItem("MenuItem_RollBack")->trigger();
  EXPECT_EQ(status(), "Changes to \"" + title + "\" rolled back to the last commit.");
  EXPECT_EQ(stored(t(), "Comment", 3).toString(), "not so");
  w->menuItem("MenuItem_RollBack")->trigger();
  EXPECT_EQ(status(), "\"" + title + "\" has no changes to roll back.");
  EXPECT_TRUE(dialogs_.messages().isEmpty());
}

TEST_P(FirstUseTest, AnEditTheFileRefusesIsToldAndTheTreesShowWhatTheFileHolds) {
  FormMain* w = start();
  ASSERT_TRUE(w);
  TreeGrid* single = w->dxTreeList_Single();
  TreeGrid* trunks = w->dxTreeList_Trunks();
  const QString table = t();
  const QString before = stored(table, "Comment", 3).toString();

  const struct {
    const char* name;
    QString trigger;  // on the file, before the edit
    QString edit;
    QString told;
  } comments[] = {
      {"a refusal of the file", "CREATE TRIGGER keep BEFORE UPDATE OF Comment ON [" + table +
                                    "] BEGIN SELECT RAISE(ABORT, 'The comment is kept by the survey'); END",
       "new words", "The comment is kept by the survey."},
      {"a text longer than the field", {}, QString(300, 'x'), "The text is longer than the field can hold."},
  };
  for (const auto& c : comments) {
    SCOPED_TRACE(c.name);
    if (!c.trigger.isEmpty()) w->connection().execute(c.trigger);
    focusCell(single, 3, "Comment");
    w->EditBoxCompleted(1, c.edit);
    const auto m = onlyMessage();
    EXPECT_EQ(m.title, "Change Not Saved");
    EXPECT_EQ(m.icon, ui::Icon::Exclamation);
    EXPECT_EQ(m.text, "The change was not saved.\r\n\r\n" + c.told);
    EXPECT_EQ(stored(table, "Comment", 3).toString(), before);
    ASSERT_TRUE(single->findNode(3));
    EXPECT_EQ(single->findNode(3)->text("Comment"), before);
    EXPECT_EQ(single->focusedNode(), single->findNode(3));
    EXPECT_FALSE(Program().CommitNeeded);
    if (!c.trigger.isEmpty()) w->connection().execute("DROP TRIGGER keep");
  }

  // The reference of a node.
  const QString ref = stored(table, "Ref", 3).toString();
  const QString summary = single->findNode(3)->text("RefSummary");
  w->connection().execute("CREATE TRIGGER keep BEFORE UPDATE OF Ref ON [" + table +
                          "] BEGIN SELECT RAISE(ABORT, 'References are fixed'); END");
  focusCell(single, 3, "RefSummary");
  w->EditReferenceCompleted("{11111111-2222-3333-4444-555555555555}", "Other (1999), \"x\"");
  EXPECT_EQ(onlyMessage().text, "The change was not saved.\r\n\r\nReferences are fixed.");
  EXPECT_EQ(stored(table, "Ref", 3).toString(), ref);
  EXPECT_EQ(single->findNode(3)->text("RefSummary"), summary);
  w->connection().execute("DROP TRIGGER keep");

  // A cell of the index list.
  const QString field = kind().isInstance() ? "Source" : "SourceNum";
  const QString source = stored(copy_.indexTable, field, openId()).toString();
  focusCell(trunks, openId(), field);
  w->EditBoxCompleted(0, QString(40, '7'));
  EXPECT_EQ(onlyMessage().text, "The change was not saved.\r\n\r\nThe text is longer than the field can hold.");
  EXPECT_EQ(stored(copy_.indexTable, field, openId()).toString(), source);
  EXPECT_EQ(trunks->findNode(openId())->text(field), source);

  // The object's new name that the index refuses: the details row takes it, the index list keeps
  // the name its file holds, and the user is told.
  const QString title = trunks->findNode(openId())->text("Title");
  w->connection().execute("CREATE TRIGGER keep BEFORE UPDATE OF Title ON [" + copy_.indexTable +
                          "] BEGIN SELECT RAISE(ABORT, 'The index is kept'); END");
  focusCell(single, single->root(0)->key(), "KBElement");
  w->EditBoxCompleted(1, "Renamed");
  const auto m = onlyMessage();
  EXPECT_EQ(m.text, "The new name was not written everywhere: the index list keeps the name the file holds.\r\n\r\n"
                    "The index is kept.");
  EXPECT_EQ(m.title, "Change Not Saved");
  EXPECT_EQ(trunks->findNode(openId())->text("Title"), title);
  EXPECT_EQ(stored(copy_.indexTable, "Title", openId()).toString(), title);
  EXPECT_EQ(single->root(0)->text("KBElement"), "Renamed");
  EXPECT_EQ(stored(table, "KBElement", single->root(0)->key().toLongLong()).toString(), "Renamed");
}

TEST_P(FirstUseTest, AnIndexOrReferencesThatCannotBeReadAreTold) {
  const QString broken = "ALTER TABLE [" + copy_.indexTable +
                         "] ADD COLUMN Broken INTEGER GENERATED ALWAYS AS (abs(-9223372036854775807 - 1)) VIRTUAL";
  {
    // A column whose every reading fails, as a damaged file's would: the file is refused before
    // anything is written to it, and the box names it.
    db::Connection c(copy_.kb);
    c.executeNative(broken);
  }
  const QString line = "<0> <" + copy_.ontology + "> <" + copy_.kb + "> <" + copy_.indexTable + "> <0> <0>";
  EXPECT_EQ(StartEditor(kind(), dir_.path(), line).outcome, StartOutcome::Refused);
  const auto refused = onlyMessage();
  EXPECT_EQ(refused.title, "Invalid Database");
  EXPECT_EQ(refused.text, "The knowledge base\r\n" + QDir::toNativeSeparators(QFileInfo(copy_.kb).absoluteFilePath()) +
                              "\r\ncannot be opened: its list of objects cannot be read: the file is damaged.");
  {
    db::Connection c(copy_.kb);
    c.executeNative("ALTER TABLE [" + copy_.indexTable + "] DROP COLUMN Broken");
  }
  // The refused window (and the single-copy lock it holds) goes when the events are handled.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // Damaged while the editor has it open: the list says so when it is read again.
  FormMain* w = start();
  ASSERT_TRUE(w);
  w->connection().executeNative(broken);
  w->RefreshTrunks(nullptr);
  const auto m = onlyMessage();
  EXPECT_EQ(m.title, kind().EditorTitle);
  EXPECT_TRUE(m.text.startsWith("The list of the knowledge base's objects could not be read.\r\n\r\n"));
  EXPECT_FALSE(m.text.contains("SELECT"));

  w->connection().execute("ALTER TABLE tbl_References RENAME TO tbl_Gone");
  {
    FormNewTrunk d(*w);
    const auto told = onlyMessage();
    EXPECT_EQ(told.title, "Create New " + kind().KindWord);
    EXPECT_EQ(told.text, "The references of the knowledge base could not be read; a new reference can still be typed.\r\n\r\n"
                         "A table this needs is missing from the knowledge base.");
    EXPECT_EQ(d.Combo_Reference()->count(), 2);
  }
  {
    FormReferences f(*w);
    f.SetupReferences(copy_.kb, {}, true);
    const auto told = onlyMessage();
    EXPECT_EQ(told.title, "View/Edit References...");
    EXPECT_EQ(told.text, "The references of the knowledge base could not be read.\r\n\r\n"
                         "A table this needs is missing from the knowledge base.");
  }
}

TEST_P(FirstUseTest, CreateSaysWhatIsMissingWhileItIsDisabled) {
  FormMain* w = start();
  ASSERT_TRUE(w);
  Program().LastReferenceGUID.clear();
  FormNewTrunk d(*w);
  d.show();
  const QString object = "the new " + kind().KindWord;
  auto says = [&](const QString& hint) {
    EXPECT_EQ(d.HintLabel()->text(), hint);
    EXPECT_EQ(d.CreateButton()->isEnabled(), hint.isEmpty());
    EXPECT_EQ(d.CreateButton()->toolTip(), hint.isEmpty() ? "Create " + kind().KindWord : hint);
    EXPECT_TRUE(d.HintLabel()->isVisible());
  };
  says("Type a name and choose a reference (or <New Reference>) for " + object + ".");
  QTest::keyClicks(d.NameText(), "Hill");
  says("Choose a reference (or <New Reference>) for " + object + ".");
  d.Combo_Reference()->setCurrentIndex(1);
  emit d.Combo_Reference()->activated(1);
  says("Type the authors of the new reference.");
  d.Frame_RefDetails()->Text_Authors()->setText("Smith");
  says({});
  d.NameText()->clear();
  says("Type a name for " + object + ".");
  ASSERT_GT(d.Combo_Reference()->count(), 2);
  d.NameText()->setText("Hill");
  d.Combo_Reference()->setCurrentIndex(2);
  emit d.Combo_Reference()->activated(2);
  says({});
}

TEST_P(FirstUseTest, TheNewObjectDialogGrowsWithinTheScreen) {
  FormMain* w = start();
  ASSERT_TRUE(w);
  FormNewTrunk d(*w);
  d.show();
  const QRect work = ui::workAreaOf(&d);
  auto frame = [&] { return QRect(d.pos(), d.size() + ui::frameExtra(&d)); };
  // Left where its short form ends at the bottom of the screen.
  d.move(work.left() + 10, work.bottom() + 1 - frame().height());
  ASSERT_TRUE(work.contains(frame()));
  d.Combo_Reference()->setCurrentIndex(1);
  emit d.Combo_Reference()->activated(1);
  EXPECT_TRUE(work.contains(frame())) << "frame " << frame().y() << "+" << frame().height() << " on " << work.height();
  // Every field of the new reference can be reached: shown whole, or scrolled to.
  QScrollArea* scroll = d.RefDetailsScroll();
  for (QWidget* field : std::initializer_list<QWidget*>{d.Frame_RefDetails()->Text_Authors(), d.Frame_RefDetails()->Text_Notes()}) {
    scroll->ensureWidgetVisible(field);
    const QRect inView(field->mapTo(scroll->viewport(), QPoint(0, 0)), field->size());
    EXPECT_TRUE(scroll->viewport()->rect().intersects(inView)) << field->objectName().toStdString();
  }
  EXPECT_TRUE(d.rect().contains(d.CreateButton()->geometry()));
  // Back to a stored reference: the short form, where it now is.
  if (d.Combo_Reference()->count() > 2) {
    d.Combo_Reference()->setCurrentIndex(2);
    emit d.Combo_Reference()->activated(2);
    EXPECT_TRUE(work.contains(frame()));
    EXPECT_FALSE(scroll->isVisible());
  }
}

TEST(MainWindowPlace, AnEighthInOrCascadedFromTheOtherEditorWholeOnTheWorkArea) {
  const QRect screen(0, 0, 1280, 1000);
  // The work area without and with a taskbar of 100 pixels at the left.
  const QRect besideBar(100, 0, 1180, 1000);
  const struct {
    QRect work;
    bool cascaded;
    int offset, wanted;
    QRect place;
  } cases[] = {
      {screen, false, 32, 0, QRect(160, 125, 960, 750)},
      {screen, true, 32, 0, QRect(192, 157, 960, 750)},
      // Never past the work area, however large the offset.
      {screen, true, 400, 0, QRect(320, 250, 960, 750)},
      // Wider for the toolbar and the columns, centred the same way.
      {screen, false, 32, 1100, QRect(90, 125, 1100, 750)},
      {screen, true, 32, 1100, QRect(122, 157, 1100, 750)},
      {screen, true, 32, 1270, QRect(10, 157, 1270, 750)},
      // As wide as the work area at most.
      {screen, false, 32, 2000, QRect(0, 125, 1280, 750)},
      // Measured from the screen's origin, but never over the taskbar.
      {besideBar, false, 32, 0, QRect(147, 125, 885, 750)},
      {besideBar, false, 32, 2000, QRect(100, 125, 1180, 750)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MainWindowPlace(c.work, c.cascaded, c.offset, c.wanted), c.place)
        << c.work.x() << " " << c.cascaded << " " << c.offset << " " << c.wanted;
}

TEST_P(FirstUseTest, TheSecondEditorOpensCascadedFromTheFirst) {
  const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
  const int offset = ui::twipsToPixels(480);
  QRect first;
  {
    FormMain* w = start();
    ASSERT_TRUE(w);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w, test::kPatienceMs));
    first = w->frameGeometry();
    closeEditor();
  }
  // The other editor is open: it listens under its caption.
  const EditorKind& other = kind().isInstance() ? ModelEditor() : InstanceEditor();
  ipc::CopyDataListener otherEditor;
  ASSERT_TRUE(otherEditor.setCaption(other.mainCaption()));
  Program().reset();
  FormMain* w = start();
  ASSERT_TRUE(w);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w, test::kPatienceMs));
  // Down and right by the offset as far as the work area has room, the first one's caption in sight.
  const QRect second = w->frameGeometry();
  EXPECT_EQ(second.size(), first.size());
  EXPECT_EQ(second.top() - first.top(), std::min(offset, work.bottom() - first.bottom()));
  EXPECT_EQ(second.left() - first.left(), std::min(offset, work.right() - first.right()));
  EXPECT_GT(second.top(), first.top());
  EXPECT_TRUE(work.contains(second));
}

INSTANTIATE_TEST_SUITE_P(BothKinds, FirstUseTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Instance" : "Model"; });

}  // namespace
}  // namespace tq::editor

/*
 * Tests the editor for a user's own web lists, mostly by pressing its buttons and then reading the
 * rows in the working database, the trees and the changed flags. An edit runs from Add New or
 * Update to Apply or Cancel Action, and IsEditing holds in between. Applying or deleting sets the
 * changed flag of the kind, which the menu command uses to reload just those navigators. Tab and
 * stored kind run opposite ways: tab 0 is Models with ListType 1, tab 1 is Instances with ListType
 * 0.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "WebListsHarness.h"
#include "WindowWaits.h"
#include "matcher/weblists/NavigationDB.h"
#include "matcher/weblists/UserWebListsForm.h"

using namespace tq;
using namespace tq::test;
using weblists::Form_UserWebLists;

namespace {

class UserLists : public WebListsHarness {
 protected:
  void SetUp() override {
    WebListsHarness::SetUp();
    startMatcher();
    // Both flags are cleared after the start, so that a true value seen later can only come from
    // the form under test.
    weblists::State().UserModelWebListsChanged = false;
    weblists::State().UserInstanceWebListsChanged = false;
  }
  static QStringList rows(int listType) {
    const db::Recordset rs = store::SystemDBConnection().query(
        "SELECT DisplayName, URL, Comment FROM tbl_UserWebLists WHERE ListType = ? ORDER BY DisplayName", {listType});
    QStringList out;
    for (int r = 0; r < rs.rowCount(); ++r)
      out << rs.text(r, "DisplayName") + "|" + rs.text(r, "URL") + "|" + rs.text(r, "Comment");
    return out;
  }
  static void add(Form_UserWebLists& f, const QString& name, const QString& url, const QString& comment = {}) {
    // Adds to whichever tab is current, so callers pick the tab first. Apply ends the edit, which
    // leaves the form ready for the next call.
    f.ButtonAdd->click();
    f.Text_ListName->setText(name);
    f.Text_URL->setText(url);
    f.Text_Comment->setPlainText(comment);
    f.ButtonApply->click();
  }
  static QStringList shown(treegrid::TreeGrid* t) {
    QStringList out;
    for (treegrid::TreeNode* n : t->roots()) out << n->text("DisplayName");
    return out;
  }
};

}  // namespace

TEST_F(UserLists, OpensBrowsingOnTheModelsTab) {
  Form_UserWebLists f;
  EXPECT_EQ(f.windowTitle(), "  Manage User Web Lists");
  EXPECT_EQ(f.TS_WebList->tabText(0), "Models");
  EXPECT_EQ(f.TS_WebList->tabText(1), "Instances");
  EXPECT_EQ(f.TS_WebList->currentIndex(), 0);
  EXPECT_EQ(f.Frame_Details->title(), "Web List Details:");
  // The state with no row chosen: a list can be added or the form closed, but there is nothing yet
  // to delete, update, apply or cancel.
  const struct {
    QPushButton* b;
    const char* caption;
    bool enabled;
  } buttons[] = {{f.ButtonAdd, "Add New", true},     {f.ButtonDelete, "Delete", false},
                 {f.ButtonUpdate, "Update", false},  {f.ButtonApply, "Apply", false},
                 {f.ButtonCancel, "Cancel Action", false}, {f.ButtonOK, "OK", true}};
  for (const auto& b : buttons) {
    EXPECT_EQ(b.b->text(), b.caption);
    EXPECT_EQ(b.b->isEnabled(), b.enabled) << b.caption;
  }
  EXPECT_TRUE(f.Text_ListName->isReadOnly());
  EXPECT_EQ(f.Text_ListName->palette().color(QPalette::Base), QColor(0xE0, 0xE0, 0xE0));
  EXPECT_EQ(f.dxTree_Mdl->columnByFieldName("DisplayName")->caption(), "List Name");
  EXPECT_FALSE(f.dxTree_Mdl->columnByFieldName("ListType")->isVisible());
}

TEST_F(UserLists, ApplyNeedsANameAndAnAddressAndSetsTheTabsKind) {
  Form_UserWebLists f;
  f.TS_WebList->setCurrentIndex(1);
  f.ButtonAdd->click();
  EXPECT_TRUE(f.IsEditing);
  // The current tab decides the kind of the new row, so the tabs and the tree are locked until the
  // edit ends.
  EXPECT_FALSE(f.TS_WebList->isEnabled());
  EXPECT_FALSE(f.Frame_Ins->isEnabled());
  EXPECT_FALSE(f.Text_ListName->isReadOnly());
  // Blanks alone count as empty. The first Apply fails on the name although the address is good,
  // the second on the address although the name is good.
  f.Text_ListName->setText("   ");
  f.Text_URL->setText("http://lists.example/a.zmx");
  f.ButtonApply->click();
  f.Text_ListName->setText(" Bob's list ");
  f.Text_URL->setText("  ");
  f.ButtonApply->click();
  ASSERT_EQ(dialogs.messages().size(), 2);
  EXPECT_EQ(dialogs.messages()[0].text, "List Name is required");
  EXPECT_EQ(dialogs.messages()[0].title, "List Name Required");
  EXPECT_EQ(dialogs.messages()[1].text, "URL is required");
  EXPECT_EQ(dialogs.messages()[1].title, "URL Required");
  // A refused Apply keeps the edit open and writes nothing, so the user can correct the text and
  // apply again.
  EXPECT_TRUE(f.IsEditing);
  EXPECT_TRUE(rows(0).isEmpty());
  f.Text_URL->setText(" http://lists.example/b.zmx ");
  f.Text_Comment->setPlainText("mine ");
  f.ButtonApply->click();
  EXPECT_FALSE(f.IsEditing);
  // The texts are stored trimmed: " Bob's list " loses its outer blanks and "mine " its last one.
  // The row is of kind 0, as the Instances tab was current.
  EXPECT_EQ(rows(0), QStringList{"Bob's list|http://lists.example/b.zmx|mine"});
  EXPECT_TRUE(rows(1).isEmpty());
  EXPECT_TRUE(weblists::State().UserInstanceWebListsChanged);
  EXPECT_FALSE(weblists::State().UserModelWebListsChanged);
  EXPECT_EQ(shown(f.dxTree_Ins), QStringList{"Bob's list"});
  EXPECT_TRUE(f.ButtonUpdate->isEnabled());
  EXPECT_TRUE(f.Text_ListName->isReadOnly());
  // A change of the row through Update.
  f.ButtonUpdate->click();
  f.Text_ListName->setText("Renamed");
  f.ButtonApply->click();
  // Still a single row with its address and comment kept, so Update changed the row instead of
  // adding another.
  EXPECT_EQ(rows(0), QStringList{"Renamed|http://lists.example/b.zmx|mine"});
}

TEST_F(UserLists, CancelAfterAddNewLeavesNoRowAndNoReload) {
  Form_UserWebLists f;
  f.ButtonAdd->click();
  f.Text_ListName->setText("x");
  f.ButtonCancel->click();
  EXPECT_FALSE(f.IsEditing);
  EXPECT_TRUE(rows(1).isEmpty());
  EXPECT_FALSE(weblists::State().UserModelWebListsChanged);
  // With no row remembered Update and Delete are enabled but do nothing.
  EXPECT_TRUE(f.ButtonUpdate->isEnabled());
  f.ButtonUpdate->click();
  EXPECT_FALSE(f.IsEditing);
  f.ButtonDelete->click();
  EXPECT_FALSE(weblists::State().UserModelWebListsChanged);
}

TEST_F(UserLists, DeleteFocusesTheRowAboveElseBelow) {
  Form_UserWebLists f;
  add(f, "B", "http://b");
  add(f, "C", "http://c");
  add(f, "A", "http://a");
  // Added as B, C, A but shown sorted by name, so root(1) below is B.
  EXPECT_EQ(shown(f.dxTree_Mdl), (QStringList{"A", "B", "C"}));
  f.dxTree_Mdl->setFocusedNode(f.dxTree_Mdl->root(1));
  f.ButtonDelete->click();
  EXPECT_EQ(rows(1), (QStringList{"A|http://a|", "C|http://c|"}));
  // B had A above it, so A takes the focus. When A is deleted next nothing is above, and the focus
  // goes to C below. The detail boxes follow the focus each time.
  EXPECT_EQ(f.dxTree_Mdl->focusedNode()->text("DisplayName"), "A");
  EXPECT_EQ(f.Text_ListName->text(), "A");
  f.ButtonDelete->click();
  EXPECT_EQ(f.dxTree_Mdl->focusedNode()->text("DisplayName"), "C");
  EXPECT_EQ(f.Text_URL->text(), "http://c");
  EXPECT_TRUE(weblists::State().UserModelWebListsChanged);
}

TEST_F(UserLists, ClosingWhileEditingAsksFirst) {
  Form_UserWebLists f;
  f.show();
  f.ButtonAdd->click();
  // Enter does nothing in the boxes.
  QTest::keyClick(f.Text_ListName, Qt::Key_Return);
  // In a box of several lines Enter would normally insert a line break, so the empty text shows
  // that the key was swallowed.
  QTest::keyClick(f.Text_Comment, Qt::Key_Return);
  EXPECT_EQ(f.Text_Comment->toPlainText(), "");
  EXPECT_TRUE(f.isVisible());
  // Yes with an empty name: refused, the window stays in the edit.
  dialogs.queueAnswer(ui::Answer::Yes);
  f.close();
  EXPECT_TRUE(f.isVisible());
  EXPECT_TRUE(f.IsEditing);
  const QStringList texts = dialogs.messageTexts();
  // The question comes first; its Yes then runs Apply, which refuses the empty name with a second
  // message and so stops the close.
  ASSERT_EQ(texts.size(), 2);
  EXPECT_EQ(texts[0], "A Web List is being updated.  Would you like to \r\napply the pending changes, if any? ");
  EXPECT_EQ(dialogs.messages()[0].title, "Apply Pending Changes?");
  EXPECT_EQ(texts[1], "List Name is required");
  // Cancel keeps it open; No drops the pending row and closes.
  dialogs.queueAnswer(ui::Answer::Cancel);
  f.close();
  EXPECT_TRUE(f.isVisible());
  dialogs.queueAnswer(ui::Answer::No);
  f.close();
  EXPECT_FALSE(f.isVisible());
  EXPECT_TRUE(rows(1).isEmpty());
}

TEST_F(UserLists, TheCommandReloadsTheChangedKindsIntoTheNavigators) {
  // The command below blocks in the form's modal loop until the form closes. The timer is
  // therefore set first and fires inside that loop, where the form is the active modal window.
  QTimer::singleShot(0, [this] {
    auto* f = qobject_cast<Form_UserWebLists*>(QApplication::activeModalWidget());
    ASSERT_NE(f, nullptr);
    add(*f, "Model list", "http://m");
    f->TS_WebList->setCurrentIndex(1);
    add(*f, "Instance list", "http://i");
    f->ButtonOK->click();
  });
  weblists::MenuEdit_ManageUserWebLists_Click();
  // Both navigators of a kind get the list of their own tab and nothing from the other one.
  for (int pane : {2, 10}) EXPECT_EQ(childNames(navTree(pane)->root(1)), QStringList{"Model list"});
  for (int pane : {6, 14}) EXPECT_EQ(childNames(navTree(pane)->root(1)), QStringList{"Instance list"});
}

// A picture of the editor, when TQ_SHOTS_DIR names a folder and there is a display.
TEST_F(UserLists, Screenshot) {
  const QString shots = qEnvironmentVariable("TQ_SHOTS_DIR");
  if (shots.isEmpty() || QGuiApplication::platformName() == "offscreen") GTEST_SKIP() << "no TQ_SHOTS_DIR or display";
  Form_UserWebLists f;
  add(f, "Porphyry deposits of the survey", "https://lists.example/porphyry_Mdl.zmx", "Models of the survey's lists");
  add(f, "Skarns", "https://lists.example/skarn_Mdl.zmx", "");
  f.dxTree_Mdl->setFocusedNode(f.dxTree_Mdl->root(0));
  f.show();
  ASSERT_TRUE(test::readyToGrab(&f));
  f.grab().save(shots + "/user-web-lists.png");
}

// The texts of every window and dialog of both editors fit their labels, buttons and lists, at the
// default font and at a larger one: sizes given in twips are least sizes, the windows grow to
// their texts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>

#include "EditorFixture.h"
#include "TextFits.h"
#include "common/AboutBox.h"
#include "editor/shell/EditBox.h"
#include "editor/shell/EditorAbout.h"
#include "editor/shell/EditorFindDialog.h"
#include "editor/shell/EditorState.h"
#include "editor/shell/FormMain.h"
#include "editor/shell/FormNewAttribute.h"
#include "editor/shell/FormNewTrunk.h"
#include "editor/shell/FormReferences.h"
#include "editor/shell/SessionInfoDialog.h"
#include "platform/treegrid/DataCombo.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

namespace tq::editor {
namespace {

using tq::test::TextMisfits;

// One line per shown list box narrower than its longest entry needs in its font, and per text box
// narrower than its text: "<object name> \"<text>\" needs W, has W".
QStringList EntryMisfits(QWidget* root, const QList<QLineEdit*>& boxes = {}) {
  QStringList out;
  for (auto* c : root->findChildren<QComboBox*>()) {
    if (!c->isVisibleTo(root)) continue;
    const QFontMetrics fm(c->font());
    QString longest;
    for (int i = 0; i < c->count(); ++i)
      if (fm.horizontalAdvance(c->itemText(i)) > fm.horizontalAdvance(longest)) longest = c->itemText(i);
    if (longest.isEmpty()) continue;
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = c->isEditable();
    opt.rect = c->rect();
    // The room the box gives its text, between its frame and its arrow.
    const QRect text = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
    if (fm.horizontalAdvance(longest) > text.width())
      out << QString("%1 \"%2\" needs %3, has %4").arg(c->objectName(), longest.left(40)).arg(fm.horizontalAdvance(longest)).arg(text.width());
  }
  for (QLineEdit* e : boxes) {
    const QRect room = e->contentsRect().marginsRemoved(e->textMargins());
    // A line edit keeps two pixels either side of its text.
    if (e->fontMetrics().horizontalAdvance(e->text()) > room.width() - 4)
      out << QString("%1 \"%2\" needs %3, has %4")
                 .arg(e->objectName(), e->text())
                 .arg(e->fontMetrics().horizontalAdvance(e->text()))
                 .arg(room.width() - 4);
  }
  return out;
}

QString report(const QStringList& misfits) { return misfits.join("\n"); }

// Both kinds, at the default font and at one four points larger.
class EditorTextFits : public ::testing::TestWithParam<std::tuple<bool, int>>, protected test::EditorStarter {
 protected:
  const EditorKind& kind() const { return std::get<0>(GetParam()) ? InstanceEditor() : ModelEditor(); }
  void SetUp() override {
    base_ = QApplication::font();
    QFont f = base_;
    f.setPointSizeF(base_.pointSizeF() + std::get<1>(GetParam()));
    QApplication::setFont(f);
    copyShipped(kind());
    Program().UserInitials = "abc";
    Program().ContactInfo = "Geological Survey, Perth";
    // The identity prompt of the first activation: measured, then cancelled.
    modals_.observe([this](QDialog* d) {
      if (d->objectName() == "Dialog_SessionInfo") prompt_ = TextMisfits(d);
    });
    ASSERT_TRUE(startEditor(kind()));
    modals_.stop();
  }
  void TearDown() override {
    closeAndReset();
    QApplication::setFont(base_);
  }
  // Labels and buttons at both fonts; the lists' longest entries and the text boxes at the default
  // font (at a larger one a summary of a hundred characters may be wider than the screen).
  void expectFits(QWidget* w, const QString& what, const QList<QLineEdit*>& boxes = {}) {
    QCoreApplication::processEvents();
    QStringList misfits = TextMisfits(w);
    if (std::get<1>(GetParam()) == 0) misfits += EntryMisfits(w, boxes);
    EXPECT_TRUE(misfits.isEmpty()) << what.toStdString() << ":\n" << report(misfits).toStdString();
  }

  QFont base_;
  QStringList prompt_;
};

TEST_P(EditorTextFits, MainWindowAndTheIdentityPrompt) {
  // The status text (an object's name, any message) takes what the other panels leave: cut, it
  // ends in "…" and shows whole as its tooltip; every other text fits.
  auto mainWindowFits = [&](const QString& what) {
    QCoreApplication::processEvents();
    QStringList misfits = TextMisfits(main_);
    QLabel* status = main_->statusPanel("Status");
    misfits.removeIf([](const QString& m) { return m.startsWith("Status \""); });
    EXPECT_TRUE(misfits.isEmpty()) << what.toStdString() << ":\n" << report(misfits).toStdString();
    EXPECT_EQ(status->toolTip(), status->text());
    EXPECT_GE(status->width(), status->minimumSizeHint().width());
  };
  mainWindowFits("main window");
  main_->setEditMode(true);
  mainWindowFits("main window in Edit Mode");
  main_->ShowStatus("Changes to \"A deposit with a name longer than any window would show whole, and more\" committed.");
  mainWindowFits("main window with a long status");
  EXPECT_TRUE(prompt_.isEmpty()) << report(prompt_).toStdString();
  for (int control : {0, 3}) {
    SessionInfoDialog d(control, false, main_);
    d.show();
    expectFits(&d, "identity dialog");
  }
}

TEST_P(EditorTextFits, NewObjectDialogShortAndWithANewReference) {
  FormNewTrunk d(*main_);
  d.show();
  expectFits(&d, "new object");
  d.Combo_Reference()->setCurrentIndex(1);
  emit d.Combo_Reference()->activated(1);
  expectFits(&d, "new object with a new reference");
}

TEST_P(EditorTextFits, AttributeDialogWithItsReferenceFramesAndHierarchy) {
  treegrid::TreeGrid* single = main_->dxTreeList_Single();
  single->setFocusedNode(single->root(0));
  FormNewAttribute d(*main_);
  ASSERT_TRUE(d.loaded());
  d.show();
  expectFits(&d, "attribute dialog", {d.UserIDText, d.ContactInfoText});
  // An attribute with a list of values: the rows are ready, the hierarchy can be shown.
  d.CheckAttType[0]->setChecked(false);
  d.CheckAttType_Click(0);
  for (int i = 0; i < d.AttributeCombo->count(); ++i) {
    d.AttributeCombo->setCurrentIndex(i);
    d.SetupValueDomain();
    if (d.HierarchyButton->isEnabled()) break;
  }
  ASSERT_TRUE(d.HierarchyButton->isEnabled());
  expectFits(&d, "attribute dialog with value rows", {d.UserIDText, d.ContactInfoText});
  d.HierarchyButton_Click();
  expectFits(&d, "attribute dialog with its hierarchy");
  d.HierarchyButton_Click();
  d.ShowReferenceFrame(1);
  expectFits(&d, "new reference frame");
  d.ShowReferenceFrame(2);
  expectFits(&d, "reference details frame");
  d.ShowReferenceFrame(0);
  d.DoneButton_Click();
}

TEST_P(EditorTextFits, ReferenceEditorBothModes) {
  for (bool editing : {true, false}) {
    FormReferences f(*main_);
    f.SetupReferences(copy_.kb, {}, editing);
    f.show();
    expectFits(&f, editing ? "references, view and edit" : "references, select");
  }
}

TEST_P(EditorTextFits, FindColumnsEditBoxAndAbout) {
  {
    EditorFindDialog d(main_->dxTreeList_Single(), main_->connection(), Program().CurrentNodeTable, main_);
    d.show();
    expectFits(&d, "find");
  }
  {
    FormColumns d(*main_);
    d.show();
    expectFits(&d, "columns");
  }
  {
    FormEditBox d(*main_, 1, 255, "some text", QPoint(10, 10));
    d.show();
    expectFits(&d, "edit box");
  }
  EditorAboutHost host;
  QStringList about;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<AboutBox*>(ui::GetFormByCaption("About " + kind().EditorTitle));
    ASSERT_TRUE(box);
    about = TextMisfits(box);
    box->okButton()->click();
  });
  auto* box = new AboutBox(host, main_);
  box->Display(0);
  EXPECT_TRUE(about.isEmpty()) << report(about).toStdString();
  auto* splash = new AboutBox(host);
  Program().ShowSplash = true;
  splash->Display(1);
  expectFits(splash, "splash");
  ui::UnloadForm(splash);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

INSTANTIATE_TEST_SUITE_P(Fonts, EditorTextFits, ::testing::Combine(::testing::Bool(), ::testing::Values(0, 4)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) ? "Instance" : "Model") +
                                  (std::get<1>(info.param) == 0 ? "DefaultFont" : "LargerFont");
                         });

}  // namespace
}  // namespace tq::editor

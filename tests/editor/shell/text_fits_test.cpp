// The texts of every window and dialog of both editors fit their labels, buttons and lists, at the
// default font and at a larger one: sizes given in twips are least sizes, the windows grow to
// their texts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QtMath>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "Desktop.h"
#include "EditorFixture.h"
#include "TextFits.h"
#include "WindowWaits.h"
#include "common/AboutBox.h"
#include "editor/shell/EditBox.h"
#include "editor/shell/EditorAbout.h"
#include "editor/shell/EditorFindDialog.h"
#include "editor/shell/EditorSettings.h"
#include "editor/shell/EditorState.h"
#include "editor/shell/FormMain.h"
#include "editor/shell/FormNewAttribute.h"
#include "editor/shell/FormNewTrunk.h"
#include "editor/shell/FormReferences.h"
#include "editor/shell/SessionInfoDialog.h"
#include "platform/treegrid/DataCombo.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Units.h"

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
    knowTheUser(kind());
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
  // entries false: only labels and buttons (the lists may give up room a narrow screen lacks).
  void expectFits(QWidget* w, const QString& what, const QList<QLineEdit*>& boxes = {}, bool entries = true) {
    // On a display the window is laid out once the window manager has shown it.
    if (tq::test::onADesktop()) {
      EXPECT_TRUE(tq::test::readyToGrab(w)) << what.toStdString();
    }
    QCoreApplication::processEvents();
    QStringList misfits = TextMisfits(w);
    if (std::get<1>(GetParam()) == 0 && entries) misfits += EntryMisfits(w, boxes);
    EXPECT_TRUE(misfits.isEmpty()) << what.toStdString() << ":\n" << report(misfits).toStdString();
  }

  QFont base_;
  QStringList prompt_;
};

TEST_P(EditorTextFits, MainWindowAndTheIdentityPrompt) {
  // The status text (an object's name, any message), the user's initials and contact info, the
  // date and the time share the status bar: cut, each shows "…" where it is cut and reads whole as
  // its tooltip (which gives way first is ALongNameGivesWayToTheOtherPanels...); every other text fits.
  auto mainWindowFits = [&](const QString& what) {
    QCoreApplication::processEvents();
    QStringList misfits = TextMisfits(main_);
    const QStringList panels{"Status", "UserID", "Organization", "Date", "Time"};
    misfits.removeIf([&panels](const QString& m) { return panels.contains(m.section(' ', 0, 0)); });
    EXPECT_TRUE(misfits.isEmpty()) << what.toStdString() << ":\n" << report(misfits).toStdString();
    QLabel* status = main_->statusPanel("Status");
    EXPECT_EQ(status->toolTip(), status->text());
    EXPECT_GE(status->width(), status->minimumSizeHint().width());
    for (const char* key : {"UserID", "Organization", "Date", "Time"}) {
      QLabel* l = main_->statusPanel(key);
      EXPECT_EQ(l->toolTip(), l->text().trimmed()) << key;
      EXPECT_GE(l->width(), l->minimumSizeHint().width()) << key;
    }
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

// The status bar at the size the window opens with, where the open object is renamed to a name of
// 117 characters: the initials, the contact info, the date and the time keep their texts whole;
// the name gives way, cut (whole in its tooltip), and so do the messages about it (where the name
// is cut in a message: StatusBarPanel.AMessageIsCutInTheNameItNames). The toolbar's buttons keep
// their places when the mode changes.
TEST_P(EditorTextFits, ALongNameGivesWayToTheOtherPanelsAndTheToolbarStaysPut) {
  main_->show();
  tq::test::drainEvents();
  StatusBarPanel* status = main_->statusPanel("Status");
  const QStringList others{"UserID", "Organization", "Date", "Time"};
  ASSERT_EQ(main_->statusPanel("UserID")->text(), " User Initials: abc ");
  ASSERT_EQ(main_->statusPanel("Organization")->text(), " Contact Info: Geological Survey, Perth ");
  // The status text as shown: whole, or its start and its end with "…" between; the others whole
  // and on the bar.
  const auto shows = [&](const QString& message) {
    tq::test::drainEvents();
    const std::string at = message.left(60).toStdString();
    const QString shown = status->shownText();
    EXPECT_EQ(status->toolTip(), message) << at;
    const qsizetype dots = shown.indexOf(u'\u2026');
    if (dots < 0) {
      EXPECT_EQ(shown.toStdString(), message.toStdString());
    } else {
      EXPECT_TRUE(message.startsWith(shown.left(dots)) && message.endsWith(shown.mid(dots + 1))) << shown.toStdString();
      EXPECT_GE(status->width(), status->minimumSizeHint().width()) << at;
    }
    for (const QString& key : others) {
      StatusBarPanel* l = main_->statusPanel(key);
      EXPECT_EQ(l->shownText().toStdString(), l->text().toStdString()) << at << ": " << key.toStdString();
      EXPECT_EQ(l->toolTip(), l->text().trimmed()) << at << ": " << key.toStdString();
      EXPECT_TRUE(main_->statusBar()->rect().contains(QRect(l->mapTo(main_->statusBar(), QPoint()), l->size())))
          << at << ": " << key.toStdString();
    }
  };
  const QString name = main_->dxTreeList_Single()->root(0)->text("KBElement");
  ASSERT_EQ(status->text(), name);
  shows(name);

  // Renamed in its trunk row, committed, then renamed back and rolled back.
  const QString longName =
      "The Great Northern Consolidated Copper-Gold-Molybdenum Porphyry and Skarn Deposit of the Upper Kestrel River Valley 2";
  ASSERT_EQ(longName.size(), 117);
  treegrid::TreeGrid* single = main_->dxTreeList_Single();
  const auto rename = [&](const QString& to) {
    single->setFocusedNode(single->root(0));
    single->setFocusedColumn(single->columnByFieldName("KBElement"));
    main_->EditBoxCompleted(1, to);
  };
  main_->setEditMode(true);
  rename(longName);
  ASSERT_EQ(status->text(), longName);
  EXPECT_NE(status->shownText(), longName);
  shows(longName);
  tq::test::shootScreen(main_, kind().KindWord + "-editor-status-long-name");
  main_->UpdateCheckPoint();
  ASSERT_EQ(status->text(), "Changes to \"" + longName + "\" committed.");
  shows(status->text());
  main_->UpdateCheckPoint();
  ASSERT_EQ(status->text(), "\"" + longName + "\" has no changes to commit.");
  shows(status->text());
  rename(name);
  main_->RollBackToCheckPoint();
  ASSERT_EQ(status->text(), "Changes to \"" + longName + "\" rolled back to the last commit.");
  shows(status->text());
  tq::test::shootScreen(main_, kind().KindWord + "-editor-status-long-name-rolled-back");
  main_->setEditMode(false);

  // A name longer than any window.
  const QString endless = "A deposit whose name " + QString(300, 'x') + " never ends";
  main_->ShowStatus(endless);
  EXPECT_NE(status->shownText(), endless);
  shows(endless);

  QToolBar* bar = main_->Toolbar();
  auto places = [bar] {
    QList<int> xs;
    for (QAction* a : bar->actions())
      if (QWidget* w = bar->widgetForAction(a); w && w->isVisible()) xs << w->x();
    return xs;
  };
  main_->setEditMode(false);
  tq::test::drainEvents();
  const QList<int> searchMode = places();
  main_->setEditMode(true);
  tq::test::drainEvents();
  EXPECT_EQ(places(), searchMode);
  EXPECT_TRUE(TextMisfits(bar).isEmpty()) << report(TextMisfits(bar)).toStdString();
  main_->setEditMode(false);
}

// The toolbar of a window narrower than all its buttons: those that fit show and the others wait
// behind », whose strip Escape closes; whenever the window changes size (resized, maximised,
// restored, with the strip open or not) every button that fits shows.
TEST_P(EditorTextFits, TheToolbarShowsEveryButtonThatFits) {
  main_->show();
  ASSERT_TRUE(tq::test::readyToGrab(main_));
  QToolBar* bar = main_->Toolbar();
  // The » button: the toolbar's one button that stands for no command.
  QToolButton* more = nullptr;
  for (auto* b : bar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
    if (!b->defaultAction()) more = b;
  ASSERT_TRUE(more);
  const int spacing = bar->layout()->spacing();
  // The buttons behind », by key.
  const auto behind = [bar] {
    QStringList keys;
    for (QAction* a : bar->actions())
      if (a->isVisible() && !a->isSeparator() && !bar->widgetForAction(a)->isVisible()) keys << a->objectName();
    return keys;
  };
  const auto everyButtonThatFits = [&](const QString& when) {
    tq::test::drainEvents();
    const std::string at = when.toStdString();
    // On a desktop the toolbar is laid out again once the manager's last size has come in.
    EXPECT_TRUE(tq::test::waitForTheManager(
        [&] { return !more->isChecked() && (!behind().isEmpty() || !more->isVisible()); }))
        << at << ": the toolbar was not laid out again for the window's size";
    EXPECT_FALSE(more->isChecked()) << at << ": the strip is open";
    const QStringList hidden = behind();
    if (hidden.isEmpty()) {
      EXPECT_FALSE(more->isVisible()) << at << ": » shown with every button";
      return;
    }
    // The room between the last button shown and the » is too small for the next button (and
    // the separators before it).
    int lastRight = 0, need = 0;
    bool past = false;
    for (QAction* a : bar->actions()) {
      if (!a->isVisible()) continue;
      QWidget* w = bar->widgetForAction(a);
      if (!past && w->isVisible()) {
        lastRight = w->geometry().right();
        continue;
      }
      past = true;
      // As the toolbar measures a button, shown or not.
      const QSize least = w->sizePolicy().horizontalPolicy() & QSizePolicy::ShrinkFlag ? w->minimumSizeHint() : w->sizeHint();
      need += spacing + std::max(least.width(), w->minimumWidth());
      if (!a->isSeparator()) break;
    }
    const int room = more->geometry().left() - lastRight - 1;
    EXPECT_GT(need + spacing + 4, room) << at << ": " << room << " pixels free beside the buttons, "
                                        << hidden.join(", ").toStdString() << " behind », the next needs " << need;
  };
  const int whole = bar->sizeHint().width();
  const int frameWidth = main_->frameGeometry().width() - main_->width();
  const QRect work = ui::workAreaOf(main_);
  everyButtonThatFits("as opened");
  tq::test::shootScreen(main_, kind().KindWord + "-editor-toolbar-as-opened");

  // Narrower than the toolbar needs.
  const auto resizeTo = [&](int width) {
    // Once the window manager has given it the width: a late notice of an earlier size would undo
    // it. Where it stands is not waited for: the window rule may move it to keep it whole.
    const QSize wanted(std::max(width, main_->minimumSizeHint().width()), main_->height());
    main_->resize(wanted);
    EXPECT_TRUE(tq::test::waitForTheManager([&] {
      // The height is the window layer's: a window that was maximised is restored whole on the work area.
      return tq::test::onADesktop() ? tq::test::sizedByTheManager(main_, QSize(wanted.width(), main_->height()))
                                    : main_->size() == wanted;
    })) << "the window was not given the size " << wanted.width() << "x" << wanted.height() << ", it has "
        << main_->width() << "x" << main_->height();
  };
  resizeTo(whole * 2 / 3);
  everyButtonThatFits("narrowed");
  ASSERT_FALSE(behind().isEmpty());
  more->click();
  ASSERT_TRUE(more->isChecked());
  // Once the strip has slid open.
  EXPECT_TRUE(QTest::qWaitFor([&] { return behind().isEmpty(); }, tq::test::kWindowPatienceMs))
      << "the strip shows " << behind().join(", ").toStdString() << " not";
  tq::test::shootScreen(main_, kind().KindWord + "-editor-toolbar-strip-open");
  // Escape, wherever the keyboard's focus is in the window.
  main_->dxTreeList_Single()->setFocus();
  QTest::keyClick(main_->dxTreeList_Single(), Qt::Key_Escape);
  everyButtonThatFits("Escape pressed with the strip open");

  // Maximised with the strip left open, then restored.
  more->click();
  tq::test::drainEvents();
  ASSERT_TRUE(more->isChecked());
  main_->showMaximized();
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        return main_->isMaximized() && (!tq::test::onADesktop() || tq::test::maximisedByTheManager(main_)) &&
               bar->width() >= main_->width() - 10;
      },
      tq::test::kWindowPatienceMs));
  everyButtonThatFits("maximised");
  if (whole <= bar->width()) {
    EXPECT_TRUE(behind().isEmpty()) << "maximised: " << behind().join(", ").toStdString() << " behind »";
  }
  tq::test::shootScreen(main_, kind().KindWord + "-editor-toolbar-maximised");
  main_->showNormal();
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return !main_->isMaximized() && (!tq::test::onADesktop() || !tq::test::maximisedByTheManager(main_)); },
      tq::test::kWindowPatienceMs));
  everyButtonThatFits("restored");
  resizeTo(std::min(whole, work.width() - frameWidth));
  if (main_->width() >= whole) {
    everyButtonThatFits("as wide as the toolbar");
    EXPECT_TRUE(behind().isEmpty()) << "as wide as the toolbar: " << behind().join(", ").toStdString() << " behind »";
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
  // The rows keep the width they have closed where the screen holds them and the view beside them;
  // on a narrower screen they give back what they grew past the design, and their lists may cut
  // their longest entries.
  const bool roomForBoth =
      ui::workAreaOf(&d).width() >= d.width() + ui::frameExtra(&d).width() + ui::twipsToPixels(5400);
  d.HierarchyButton_Click();
  // Grown for the view: measured once the window manager has given it that size (on a loaded
  // machine a late notice of the size it had shrinks it again for a while).
  const QRect grown = d.geometry();
  if (tq::test::onADesktop()) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return tq::test::placedByTheManager(&d, grown); }, tq::test::kWindowPatienceMs));
  }
  expectFits(&d, "attribute dialog with its hierarchy", {}, roomForBoth);
  // Open, the dialog lies whole on the work area, its close box in sight, and the view keeps its
  // search line and buttons whole beside the rows.
  auto wholeOnTheScreen = [&d](const char* when) {
    const QRect work = ui::workAreaOf(&d);
    const QList<QWidget*> parts{d.FindText, d.FindButton, d.WordWrapButton, d.SizingButton, d.dxTreeListHierarchy};
    // On a display, once the window manager has given the dialog the place it asked for and the
    // dialog has laid itself out for the size it got.
    EXPECT_TRUE(tq::test::waitForTheManager([&] {
      bool laidOut = d.rect().contains(d.FrameHierarchy->geometry());
      for (QWidget* w : parts) laidOut = laidOut && d.FrameHierarchy->rect().contains(w->geometry());
      return laidOut && work.contains(QRect(d.pos(), d.size() + ui::frameExtra(&d)));
    })) << when << ": the dialog was not placed whole on the work area and laid out for its size";
    const QRect frame(d.pos(), d.size() + ui::frameExtra(&d));
    EXPECT_TRUE(work.contains(frame)) << when << ": " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                      << frame.height() << " on " << work.width() << "x" << work.height();
    EXPECT_TRUE(d.rect().contains(d.FrameHierarchy->geometry())) << when;
    for (QWidget* w : parts)
      EXPECT_TRUE(d.FrameHierarchy->rect().contains(w->geometry())) << when << ": " << w->objectName().toStdString();
    EXPECT_GE(d.FindText->width(), ui::twipsToPixels(300));
    EXPECT_LE(d.FrameHierarchy->geometry().left(), d.width() - ui::twipsToPixels(3000)) << when;
  };
  wholeOnTheScreen("open");
  tq::test::shootScreen(&d, kind().KindWord + "-attribute-dialog-with-its-hierarchy");
  d.SizingButton_Click();
  wholeOnTheScreen("stretched over the work area");
  d.SizingButton_Click();
  d.HierarchyButton_Click();
  d.HierarchyButton_Click();
  wholeOnTheScreen("opened again");
  d.HierarchyButton_Click();
  d.ShowReferenceFrame(1);
  expectFits(&d, "new reference frame");
  d.ShowReferenceFrame(2);
  expectFits(&d, "reference details frame");
  d.ShowReferenceFrame(0);
  d.DoneButton_Click();
}

// The attribute dialog's refusals of an add, each a box with a short text under a longer title:
// on a display the window manager shows each title whole.
TEST_P(EditorTextFits, TheAttributeDialogsRefusalsShowTheirTitlesWhole) {
  treegrid::TreeGrid* single = main_->dxTreeList_Single();
  single->setFocusedNode(single->root(0));
  FormNewAttribute d(*main_);
  ASSERT_TRUE(d.loaded());
  d.show();
  ASSERT_TRUE(tq::test::readyToGrab(&d));
  // The boxes as Qt shows them, not the scripted ones.
  ui::QtDialogs shown;
  ui::setDialogs(&shown);
  struct Refusal {
    QString title;
    std::function<void()> arrange;
  };
  const QList<Refusal> refusals{
      {"Reference Required", [&] { d.Combo_Reference->setCurrentIndex(0); }},
      {"Contact Info Required", [&] { d.ContactInfoText->clear(); }},
      {"User Initials Required", [&] { d.UserIDText->clear(); }},
  };
  for (const Refusal& r : refusals) {
    r.arrange();
    QString seen;
    bool measuring = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || measuring) return;
      measuring = true;
      seen = box->windowTitle();
      if (tq::test::onADesktop()) {
        EXPECT_TRUE(QTest::qWaitFor([box] { return tq::test::framedByTheManager(box); }, tq::test::kWindowPatienceMs));
        EXPECT_TRUE(tq::test::readyForScreenShot(box));
        // The frame as the manager gives it: left, right, top (the title bar with the border above
        // it) and bottom.
        QList<int> extents;
        for (const QString& n : tq::test::xprop(box->winId(), "_NET_FRAME_EXTENTS").section('=', 1).split(','))
          extents << n.trimmed().toInt();
        ASSERT_EQ(extents.size(), 4);
        const int frame = box->width() + extents[0] + extents[1];
        const int bar = extents[2] - extents[3];
        // Openbox's title font, bold sans of 8 points at the 96 dots per inch it draws with; beside
        // the title its theme puts the box's icon, three buttons and their paddings, about six
        // times the bar's height.
        QFont font("Sans");
        font.setPointSizeF(8.0 * 96.0 / box->logicalDpiY());
        font.setBold(true);
        const int title = qCeil(QFontMetricsF(font).horizontalAdvance(box->windowTitle()));
        EXPECT_GE(frame - 6 * bar, title)
            << box->windowTitle().toStdString() << ": a frame " << frame << " wide, a title bar " << bar << " high";
        tq::test::shootScreen(box, kind().KindWord + "-box-" + QString(r.title).replace(' ', '-'));
      }
      box->button(QMessageBox::Ok)->click();
    });
    poll.start(20);
    EXPECT_EQ(d.AddAttribute(), FormNewAttribute::AddOutcome::Refused);
    EXPECT_EQ(seen, r.title);
  }
  ui::setDialogs(&dialogs_);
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
                         [](const auto& info) { return test::KindAndFontName(info.param); });

}  // namespace
}  // namespace tq::editor

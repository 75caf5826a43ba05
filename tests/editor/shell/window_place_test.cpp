// Where the editor's window opens and how its toolbar behaves: whole on the work area, wide enough
// for its toolbar and the details tree's columns where the screen allows it, never a least size
// larger than the work area; a command chosen in the toolbar's » strip closes the strip.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include "Desktop.h"
#include "EditorFixture.h"
#include "WindowWaits.h"
#include "editor/shell/EditorSettings.h"
#include "editor/shell/EditorState.h"
#include "editor/shell/FormMain.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Units.h"

namespace tq::editor {
namespace {

// The toolbar's » button: its one button that stands for no command.
QToolButton* moreButton(QToolBar* bar) {
  for (auto* b : bar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
    if (!b->defaultAction()) return b;
  return nullptr;
}

// The buttons waiting behind », by key.
QStringList behindMore(QToolBar* bar) {
  QStringList keys;
  for (QAction* a : bar->actions())
    if (a->isVisible() && !a->isSeparator() && !bar->widgetForAction(a)->isVisible()) keys << a->objectName();
  return keys;
}

// The shown columns of a tree that reach past its view, by caption: "Presence ends at 812 of 640".
QStringList columnsOutOfSight(treegrid::TreeGrid* tree) {
  QStringList out;
  const int room = tree->viewport()->width();
  for (treegrid::TreeColumn* c : tree->visibleColumns()) {
    const int right = tree->header()->sectionViewportPosition(c->index()) + tree->header()->sectionSize(c->index());
    if (tree->header()->sectionViewportPosition(c->index()) < 0 || right > room)
      out << QString("%1 ends at %2 of %3").arg(c->caption().trimmed()).arg(right).arg(room);
  }
  return out;
}

class EditorWindowPlace : public ::testing::TestWithParam<bool>, protected test::EditorStarter {
 protected:
  const EditorKind& kind() const { return GetParam() ? InstanceEditor() : ModelEditor(); }
  void SetUp() override {
    copyShipped(kind());
    knowTheUser(kind());
    ASSERT_TRUE(startEditor(kind()));
    modals_.stop();
    ASSERT_TRUE(tq::test::readyToGrab(main_));
    // Once the window manager has framed the window and put it where it asked to be.
    EXPECT_TRUE(QTest::qWaitFor(
        [this] {
          if (!tq::test::onADesktop()) return frame() == main_->openingPlace();
          const QMargins m = main_->windowHandle()->frameMargins();
          return tq::test::framedByTheManager(main_) && !m.isNull() &&
                 tq::test::placedByTheManager(main_, main_->openingPlace() - m);
        },
        tq::test::kWindowPatienceMs))
        << "framed at " << frame().x() << "," << frame().y() << " " << frame().width() << "x" << frame().height();
    tq::test::drainEvents();
  }
  void TearDown() override { closeAndReset(); }
  QRect frame() const { return QRect(main_->pos(), main_->size() + ui::frameExtra(main_)); }
};

// At 1024x600 with a larger font the editors opened 800x450, Commit and Grid behind » and the
// Presence or Frequency column out of sight, with a quarter of the screen's width unused.
TEST_P(EditorWindowPlace, OpensWholeWithItsToolbarAndColumnsInSight) {
  const QRect work = ui::workAreaOf(main_);
  const QRect opened = frame();
  const std::string at = QString("opened %1,%2 %3x%4 on a work area %5x%6")
                             .arg(opened.x())
                             .arg(opened.y())
                             .arg(opened.width())
                             .arg(opened.height())
                             .arg(work.width())
                             .arg(work.height())
                             .toStdString();
  EXPECT_TRUE(work.contains(opened)) << at;
  // Where the screen is too narrow for all of it, the window takes the work area's whole width.
  const bool wholeWidth = opened.width() == work.width();
  const QStringList hidden = behindMore(main_->Toolbar());
  EXPECT_TRUE(hidden.isEmpty() || wholeWidth) << at << ": " << hidden.join(", ").toStdString() << " behind »";
  const QStringList cut = columnsOutOfSight(main_->dxTreeList_Single());
  EXPECT_TRUE(cut.isEmpty() || wholeWidth) << at << ": " << cut.join(", ").toStdString();
  EXPECT_EQ(main_->dxTreeList_Single()->horizontalScrollBar()->value(), 0) << at;
  // Three quarters of the work area's height, as wide as three quarters of it at least.
  EXPECT_GE(opened.width(), qRound(work.width() * 0.75)) << at;
  EXPECT_EQ(opened.height(), qRound(work.height() * 0.75)) << at;
  // The index list keeps its width; the details tree has the rest.
  EXPECT_EQ(main_->dxTreeList_Trunks()->width(), ui::twipsToPixels(3000)) << at;
  // No least size larger than the work area: what does not fit scrolls inside the window.
  const QSize least = main_->minimumSize() + ui::frameExtra(main_);
  EXPECT_LE(least.width(), work.width()) << at;
  EXPECT_LE(least.height(), work.height()) << at;
  tq::test::shootScreen(main_, kind().KindWord + "-editor-at-opening");
}

// The strip that » opens stays open no longer than a menu: a button clicked in it, or an entry of
// the mode button's drop-down chosen there, closes it, and the toolbar shows the buttons that fit.
TEST_P(EditorWindowPlace, ACommandChosenInTheStripClosesIt) {
  QToolBar* bar = main_->Toolbar();
  QToolButton* more = moreButton(bar);
  ASSERT_TRUE(more);
  // Narrow enough that the last buttons wait behind ».
  const int narrow = std::max(bar->sizeHint().width() / 2, main_->minimumSize().width());
  const QRect narrowed(main_->geometry().topLeft(), QSize(narrow, main_->height()));
  main_->resize(narrowed.size());
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return tq::test::onADesktop() ? tq::test::placedByTheManager(main_, narrowed) : main_->width() == narrow; },
      tq::test::onADesktop() ? tq::test::kWindowPatienceMs : 0));
  tq::test::drainEvents();
  ASSERT_TRUE(behindMore(bar).contains("Commit")) << behindMore(bar).join(", ").toStdString();
  // Each case from a closed strip, whatever the one before left.
  const auto openStrip = [&] {
    if (more->isChecked()) more->click();
    tq::test::drainEvents();
    more->click();
    ASSERT_TRUE(more->isChecked());
    ASSERT_TRUE(QTest::qWaitFor([&] { return behindMore(bar).isEmpty(); }, tq::test::kWindowPatienceMs))
        << "the strip shows " << behindMore(bar).join(", ").toStdString() << " not";
  };
  const auto closedAgain = [&](const char* after) {
    tq::test::drainEvents();
    EXPECT_FALSE(more->isChecked()) << after << ": the strip is open";
    EXPECT_TRUE(behindMore(bar).contains("Commit")) << after << ": the toolbar was not laid out again";
  };
  const QString open = main_->dxTreeList_Single()->root(0)->text("KBElement");

  struct Click {
    const char* key;
    std::function<void()> expect;
  };
  const QList<Click> clicks{
      {"Commit",
       [&] {
         EXPECT_FALSE(Program().CommitNeeded);
         EXPECT_EQ(main_->statusPanel("Status")->text(), "Changes to \"" + open + "\" committed.");
       }},
      {"Grid", [&] { EXPECT_FALSE(main_->menuItem("MenuItem_ShowGrid")->isChecked()); }},
  };
  for (const Click& c : clicks) {
    main_->SetCommitNeeded();
    openStrip();
    QWidget* button = bar->widgetForAction(main_->toolbarButton(c.key));
    ASSERT_TRUE(button->isVisible()) << c.key;
    QTest::mouseClick(button, Qt::LeftButton);
    closedAgain(c.key);
    c.expect();
    tq::test::shootScreen(main_, kind().KindWord + "-editor-after-" + c.key + "-in-the-strip");
  }

  // The mode button's drop-down, opened in the strip: Edit Mode chosen.
  openStrip();
  auto* mode = qobject_cast<QToolButton*>(bar->widgetForAction(main_->toolbarButton("EditSearchMode")));
  ASSERT_TRUE(mode && mode->menu());
  QAction* editMode = nullptr;
  for (QAction* a : mode->menu()->actions())
    if (a->objectName() == "EditMode") editMode = a;
  ASSERT_TRUE(editMode);
  QTimer choose;
  QObject::connect(&choose, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    choose.stop();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(editMode).center());
  });
  choose.start(10);
  mode->showMenu();
  closedAgain("Edit Mode chosen");
  EXPECT_TRUE(main_->EditModeOn());
}

INSTANTIATE_TEST_SUITE_P(BothKinds, EditorWindowPlace, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Instance" : "Model"; });

}  // namespace
}  // namespace tq::editor

// Every window and dialog of the matcher that the other text-fit tests leave out, on copies of the
// shipped databases, at the default font and at a larger one: each label and button has the room
// of its text, no control is cut by its window or lies on another, and where a column keeps a
// width of its own a cut cell shows its whole text as a tooltip. The windows as Window > Cascade
// and Arrange All leave them, and the print preview, keep to the screen. ctest runs these once more
// on the screens of laptops under a window manager.
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>

#include "Desktop.h"
#include "RunHarness.h"
#include "TextFits.h"
#include "matcher/interchange/ImportDialog.h"
#include "matcher/interchange/InterchangeCommands.h"
#include "matcher/matching/Advice.h"
#include "matcher/results/FrmPrologScores.h"
#include "matcher/reports/ScreenCapture.h"
#include "matcher/results/AdditionExplanations.h"
#include "matcher/results/AdviceWindow.h"
#include "matcher/results/DialogCreateNewColumn.h"
#include "matcher/results/FrmOpenResults.h"
#include "matcher/results/FrmSingleResult.h"
#include "matcher/results/RankingsWindow.h"
#include "matcher/shell/ColumnChooser.h"
#include "matcher/shell/FindDialog.h"
#include "matcher/shell/HierarchyBrowser.h"
#include "matcher/shell/RecordViewers.h"
#include "matcher/shell/ReportCommands.h"
#include "matcher/weblists/UserWebListsForm.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Units.h"

using namespace tq;
using namespace tq::test;

namespace {

using ui::px;

// The main window's part as the import dialog sees it.
class ImportHost final : public interchange::InterchangeHost {
 public:
  bool downloadWebDescription(int, qint64, QString&, QString&) override { return false; }
  void showWebDownloadError() override {}
  void refreshPaneTree(int) override {}
  void repaintMainWindow() override {}
};

// The parameter: points above the default font.
class WindowFits : public RunHarness, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    base_ = QApplication::font();
    QFont f = base_;
    f.setPointSizeF(base_.pointSizeF() + GetParam());
    QApplication::setFont(f);
    RunHarness::SetUp();
  }
  void TearDown() override {
    RunHarness::TearDown();
    QApplication::setFont(base_);
  }
  void runPorphyry() {
    putInFocus(store::LeftMdlSys, 2);
    tick(store::RightInsSys, {2, 3, 7});
    clickMatch(true);
    ASSERT_TRUE(resultsShown()) << dialogs.messageTexts().join(" | ").toStdString();
    w = resultsWindow();
    flushEvents();
  }
  // The window as shown: its texts fit and its controls lie whole and apart; at least its design
  // size in twips when one is given.
  void expectFits(QWidget* window, const QString& what, QSize leastTwips = {}) {
    window->show();
    // On a display the window is laid out once the window manager has shown it.
    if (onADesktop()) {
      EXPECT_TRUE(readyToGrab(window)) << what.toStdString();
    }
    flushEvents();
    const QStringList misfits = TextMisfits(window) + LayoutMisfits(window);
    EXPECT_TRUE(misfits.isEmpty()) << what.toStdString() << ":\n" << misfits.join("\n").toStdString();
    if (leastTwips.isValid()) {
      EXPECT_GE(window->width(), px(leastTwips.width()) - 8) << what.toStdString();
      EXPECT_GE(window->height(), px(leastTwips.height()) - 30) << what.toStdString();
    }
  }
  // Cells of a column that its width cuts: each shows its whole text as a tooltip, and the others
  // none. Returns how many were cut.
  static int expectCutCellsShowTooltips(treegrid::TreeGrid* tree, const QString& field) {
    treegrid::TreeColumn* c = tree->columnByFieldName(field);
    EXPECT_TRUE(c) << field.toStdString();
    if (!c) return 0;
    const QFontMetrics fm(tree->font());
    int cut = 0;
    for (treegrid::TreeNode* n : tree->allNodes()) {
      const QString text = n->text(field);
      // The cell's room: its rectangle (after the indentation of the tree's column) less its margins.
      const QModelIndex index = tree->indexOf(n, c->index());
      tree->scrollTo(index);
      const bool cutHere = fm.horizontalAdvance(text) + 6 > tree->visualRect(index).width();
      const QVariant tip = tree->model()->data(tree->indexOf(n, c->index()), Qt::ToolTipRole);
      if (cutHere) {
        ++cut;
        EXPECT_EQ(tip.toString(), text);
      } else {
        EXPECT_FALSE(tip.isValid()) << text.toStdString();
      }
    }
    return cut;
  }
  results::FrmResults* w = nullptr;
  QFont base_;
};

}  // namespace

TEST_P(WindowFits, FindAndColumnChooserOnAResultsTree) {
  runPorphyry();
  {
    matcher::DialogFind d;
    d.SetSearchDxTree(w->dxTreeQObj);
    expectFits(&d, "Find", {6615, 1710});
    // Three rows, each label left of its box, the boxes inside the dialog.
    const std::pair<const char*, QWidget*> rows[] = {
        {"SearchLabel", d.SearchText}, {"label2", d.cbmSearchField}, {"label3", d.cboMatchWhat}};
    for (const auto& [label, box] : rows) {
      QWidget* l = d.findChild<QLabel*>(label);
      ASSERT_TRUE(l);
      EXPECT_LE(l->geometry().right(), box->geometry().left()) << label;
      EXPECT_TRUE(d.rect().contains(box->geometry())) << label;
    }
    d.close();
  }
  {
    matcher::DialogAddColumn d;
    d.SetDxTree(w->dxTreeQObj, true);
    expectFits(&d, "Add Column To TreeView", {6180, 3000});
    d.close();
  }
}

TEST_P(WindowFits, ReferencesWindowGrowsAndShowsItsNotes) {
  matcher::FrmReferences r;
  r.SetupReferences(db("TQ_sys_models.zyn"), "{84944C6C-620F-531D-9E84-1D2CEBAE846F}");
  expectFits(&r, "References", {7680, 7575});
  QWidget* notes = r.textBox("Notes");
  ASSERT_TRUE(notes);
  EXPECT_GE(notes->height(), px(900) - 2);
  // The user can make it larger, and the notes take the room.
  EXPECT_LT(r.minimumWidth(), r.maximumWidth());
  EXPECT_LT(r.minimumHeight(), r.maximumHeight());
  const int before = notes->height();
  r.resize(r.width() + 100, r.height() + 200);
  // On a desktop the window manager gives the window its new size a moment later.
  EXPECT_TRUE(QTest::qWaitFor([&] { return notes->height() > before; }, kWindowPatienceMs))
      << "the notes stay " << before << " pixels high";
  expectFits(&r, "References, larger");
}

TEST_P(WindowFits, MainWindowToolsAndDialogs) {
  putInFocus(store::LeftMdlSys, 2);
  {
    matcher::FrmDetails d;
    d.RecordDetails_Init(2, "tbl_Left_SingleModel");
    expectFits(&d, "Record Details");
  }
  {
    matcher::FormHierarchy b;
    expectFits(&b, "Value Hierarchy");
  }
  {
    weblists::Form_UserWebLists f;
    expectFits(&f, "Manage User Web Lists");
  }
  {
    results::FrmPrologScores s(&matcher::Shell().treeOutputs);
    expectFits(&s, "Score Assignments");
    // The definitions keep the width of their column; the cut ones read whole as tooltips.
    EXPECT_GT(expectCutCellsShowTooltips(s.dxTreeScores, "ScoreReason"), 0);
  }
  {
    reports::CScreenCapture capture;
    capture.setScreenStandIn(matcher::MdiFrame::instance());
    reports::frmPrintPreviewForm preview(&capture, {}, nullptr);
    expectFits(&preview, "Print Preview");
  }
  {
    ImportHost host;
    store::PaneSlots(store::LeftInsUser).DBOpen = true;
    interchange::Dialog_Import d(store::LeftInsUser, host);
    expectFits(&d, "Import...", {5610, 4650});
    // The list and the buttons stand above the status bar.
    const int bar = d.SBarImport->geometry().top();
    EXPECT_LE(d.listImportTables->geometry().bottom(), bar);
    EXPECT_LE(d.cmdCancel->geometry().bottom(), bar);
  }
}

TEST_P(WindowFits, ResultsWindowsAndTheirDialogs) {
  runPorphyry();
  const QString file = app + "fits.tqr";
  dialogs.queueFile(file);
  w->cmdSave->click();
  ASSERT_TRUE(QFileInfo::exists(file));
  {
    const QStringList misfits = LayoutMisfits(w);
    EXPECT_TRUE(misfits.isEmpty()) << "Results:\n" << misfits.join("\n").toStdString();
  }

  // A single-match window.
  results::FrmSingleResult* single = pickInNewWindow(1);
  w->chkNewWindow->setChecked(false);
  ASSERT_TRUE(single);
  expectFits(single, "Single Match Display");

  // A viewer of the saved results.
  dialogs.queueFile(file);
  matcher::MdiFrame::instance()->MenuFile_Results_Click();
  flushEvents();
  results::FrmOpenResults* viewer = nullptr;
  for (QWidget* f : ui::LoadedForms())
    if (auto* v = qobject_cast<results::FrmOpenResults*>(f)) viewer = v;
  ASSERT_TRUE(viewer);
  expectFits(viewer, "Results For Viewing");
  viewer->close();
  flushEvents();

  // The rankings: the columns keep their widths; a cut title reads whole as a tooltip.
  {
    results::FrmRankings r(w->treeOutputs());
    r.txtTitle->setText("Comparison Rankings for " + w->txtQObj->text() + " against other Match Objects");
    expectFits(&r, "Rankings", {9165, 7470});
    expectCutCellsShowTooltips(r.dxTreeRankings, "MatchObject");
  }

  // The advice window and its print chooser.
  w->cmdAdvice->click();
  flushEvents();
  results::FrmAdvice* advice = results::FrmAdvice::instance();
  ASSERT_TRUE(advice);
  expectFits(advice, "Advice");
  {
    results::DialogPrintAdvice d(advice);
    expectFits(&d, "Print Advice Tables");
  }
  {
    results::DialogCreateNewColumn d(w);
    d.SetResultsForm(w);
    expectFits(&d, "Create New Column");
  }
}

// Cascade gives each child window the room the steps leave it: the advice window keeps its texts
// whole and shows rows in its lists, with their score and rank in sight. Arrange All sets the main
// window and the results window side by side, apart, scrolling to what the client area cannot hold.
// A client area that holds the results window maximised but not with its title bar: Cascade
// restores it taller than the area, and leaves room for the scroll bar that brings, the window whole
// across the area beside it.
TEST_P(WindowFits, CascadeLeavesRoomForTheScrollBarItBrings) {
  // The frame is given an exact height; on a desktop the manager sizes it in its own time.
  if (onADesktop()) GTEST_SKIP() << "reckoned offscreen, where the frame takes the size asked at once";
  runPorphyry();
  matcher::MdiFrame* frame = matcher::MdiFrame::instance();
  QMdiArea* mdi = frame->mdiArea();
  auto* results = qobject_cast<QMdiSubWindow*>(w->frameWidget());
  ASSERT_TRUE(results);
  main->subWindow()->showMinimized();
  mdi->setActiveSubWindow(results);
  results->showMaximized();
  frame->setMinimumSize(0, 0);
  flushEvents();
  const int maximisedLeast = std::max(results->minimumHeight(), results->minimumSizeHint().height());
  // Wide enough for the results window beside a scroll bar and a title bar's step: the cascade's
  // steps, not the windows' least widths, decide where each stands.
  const int leastWidth = std::max(results->minimumWidth(), results->minimumSizeHint().width());
  const QSize bars = frame->size() - mdi->viewport()->size();
  const int scrollBar = frame->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, mdi);
  const int titleBar = frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, results);
  const QSize asked(bars.width() + leastWidth + 2 * titleBar + scrollBar + 12, bars.height() + maximisedLeast + 2);
  // With the larger font that is wider than the screen, and a frame the user restores from maximised
  // is made whole on the screen a moment later: it is given the size once more after that.
  frame->showNormal();
  frame->resize(asked);
  ASSERT_TRUE(waitFor([&] { return frame->screen()->availableGeometry().contains(frame->frameGeometry()); }));
  frame->resize(asked);
  flushEvents();
  ASSERT_FALSE(mdi->verticalScrollBar()->isVisible());

  frame->MenuWindow_Cascade_Click();
  flushEvents();
  shootScreen(frame, "cascaded-low");
  ASSERT_FALSE(results->isMaximized());
  ASSERT_GT(std::max(results->minimumHeight(), results->minimumSizeHint().height()), mdi->contentsRect().height());
  EXPECT_TRUE(mdi->verticalScrollBar()->isVisible());
  const QRect view = mdi->viewport()->rect();
  EXPECT_TRUE(results->geometry().left() >= view.left() && results->geometry().right() <= view.right())
      << RectText(results->geometry()).toStdString() << " in " << RectText(view).toStdString();
  // The window behind keeps its title bar's step in sight: the places were reckoned beside the scroll
  // bar, not pushed back under it.
  const QRect behind = main->subWindow()->geometry();
  EXPECT_GE(results->geometry().left() - behind.left(), titleBar)
      << RectText(results->geometry()).toStdString() << " over " << RectText(behind).toStdString();
}

TEST_P(WindowFits, CascadedAndArrangedWindowsKeepTheirTexts) {
  runPorphyry();
  matcher::MdiFrame* frame = matcher::MdiFrame::instance();
  w->cmdAdvice->click();
  flushEvents();
  results::FrmAdvice* advice = results::FrmAdvice::instance();
  ASSERT_TRUE(advice);
  const QRect area = frame->mdiArea()->viewport()->rect();

  frame->MenuWindow_Cascade_Click();
  flushEvents();
  shootScreen(frame, "cascaded");
  for (QMdiSubWindow* sub : frame->mdiArea()->subWindowList()) {
    if (!sub->isVisible()) continue;
    EXPECT_GE(sub->width(), area.width() / 2) << sub->windowTitle().toStdString();
    EXPECT_GE(sub->height(), area.height() / 2) << sub->windowTitle().toStdString();
  }
  const QStringList misfits = TextMisfits(advice) + LayoutMisfits(advice);
  EXPECT_TRUE(misfits.isEmpty()) << misfits.join("\n").toStdString();
  for (treegrid::TreeGrid* list : {advice->dxTreePosAdd, advice->dxTreePosEdit, advice->dxTreeNegAdd, advice->dxTreeNegEdit}) {
    if (list->nodeCount() == 0) continue;
    EXPECT_GE(list->viewport()->height(), list->visualRect(list->indexOf(list->allNodes().first(), 0)).height())
        << list->objectName().toStdString() << " shows no row";
    for (const char* field : {"Score", "Rank"}) {
      treegrid::TreeColumn* c = list->columnByFieldName(field);
      ASSERT_TRUE(c);
      EXPECT_LE(list->header()->sectionViewportPosition(c->index()) + list->header()->sectionSize(c->index()),
                list->viewport()->width())
          << list->objectName().toStdString() << ": " << field << " out of sight";
    }
  }

  frame->MenuWindow_ArrangeAll_Click();
  flushEvents();
  shootScreen(frame, "arranged");
  QWidget* outer = w->frameWidget();
  QWidget* mainOuter = main->subWindow();
  ASSERT_TRUE(mainOuter);
  // The client area as the results window's menus leave it.
  QMdiArea* mdi = frame->mdiArea();
  const QRect arranged = mdi->viewport()->rect();
  // The main window on the left, the results window right of it. The results window, arranged
  // last, is in front and whole in the client area; where the two do not fit side by side at their
  // least widths it lies over part of the main window, whose title stays in sight.
  EXPECT_EQ(mdi->currentSubWindow(), outer);
  const auto leastWidth = [](const QWidget* sub) { return std::max(sub->minimumWidth(), sub->minimumSizeHint().width()); };
  if (leastWidth(mainOuter) + leastWidth(outer) <= arranged.width()) {
    EXPECT_LE(mainOuter->geometry().right(), outer->geometry().left())
        << RectText(mainOuter->geometry()).toStdString() << " and " << RectText(outer->geometry()).toStdString();
    EXPECT_TRUE(arranged.contains(mainOuter->geometry()))
        << RectText(mainOuter->geometry()).toStdString() << " in " << RectText(arranged).toStdString();
  } else if (leastWidth(outer) <= arranged.width()) {
    EXPECT_TRUE(arranged.contains(outer->geometry()))
        << RectText(outer->geometry()).toStdString() << " in " << RectText(arranged).toStdString();
    EXPECT_EQ(outer->geometry().right(), arranged.right());
  } else {
    // Wider than the area even at its least: the area scrolls to it from its corner.
    EXPECT_EQ(outer->geometry().left(), arranged.left());
  }
  if (leastWidth(outer) <= arranged.width()) {
    for (QWidget* c : std::initializer_list<QWidget*>{w->lblRank, w->cmdAdvice, w->cmdSave, w->lblPleasePick, w->cmbPick,
                                                       w->dxTreeQObj->header()}) {
      EXPECT_TRUE(arranged.contains(QRect(c->mapTo(mdi->viewport(), QPoint()), c->size())))
          << c->objectName().toStdString() << " is out of sight";
    }
  }
  EXPECT_TRUE(LayoutMisfits(w).isEmpty()) << LayoutMisfits(w).join("\n").toStdString();
  EXPECT_TRUE(w->rect().contains(QRect(w->cmbPick->mapTo(w, QPoint()), w->cmbPick->size())));
}

// Print Preview fits the work area at any screen and font: its Print and Done buttons in sight.
TEST_P(WindowFits, PrintPreviewFitsTheScreen) {
  matcher::MdiFrame* frame = matcher::MdiFrame::instance();
  const QRect work = ui::workAreaOf(frame);
  QRect preview;
  bool buttonsInside = false;
  QStringList misfits;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* p = qobject_cast<reports::frmPrintPreviewForm*>(QApplication::activeModalWidget());
    if (!p || !p->isVisible()) return;
    poll.stop();
    // Without a window manager the frame is the style's title bar and borders. With one, the place
    // is read once the manager has given it: until then Qt may know the frame but not yet where
    // the manager put the window.
    const auto frameOf = [p] { return QRect(p->pos(), p->size() + ui::frameExtra(p)); };
    EXPECT_TRUE(waitForTheManager([&] { return work.contains(frameOf()); }))
        << "the preview was not put whole on the work area: " << RectText(frameOf()).toStdString() << " on "
        << RectText(work).toStdString();
    shootScreen(p, "print-preview");
    preview = frameOf();
    buttonsInside = p->rect().contains(p->cmdPrint->geometry()) && p->rect().contains(p->cmdDone->geometry());
    misfits = TextMisfits(p) + LayoutMisfits(p);
    EXPECT_LT(p->minimumWidth(), p->maximumWidth()) << "the preview cannot be resized";
    p->cmdDone->click();
  });
  poll.start(20);
  matcher::MenuFile_PPreview_Click();
  ASSERT_FALSE(preview.isEmpty());
  EXPECT_TRUE(work.contains(preview)) << RectText(preview).toStdString() << " on " << RectText(work).toStdString();
  EXPECT_TRUE(misfits.isEmpty()) << misfits.join("\n").toStdString();
  EXPECT_TRUE(buttonsInside);
}

// The already-matched list shows every column, the match type at its right whole, without
// scrolling.
TEST_P(WindowFits, AlreadyMatchedItems) {
  putInFocus(store::RightInsSys, 26);
  tick(store::LeftMdlSys, {1});
  clickMatch(false);
  ASSERT_TRUE(resultsShown());
  w = resultsWindow();
  // The deposit's electrum could have matched this model's gold.
  for (int i = 0; i < w->cmbPick->count(); ++i)
    if (w->cmbPick->itemText(i).startsWith("Low-sulfide Au-quartz vein")) {
      w->cmbPick->setCurrentIndex(i);
      emit w->cmbPick->activated(i);
    }
  flushEvents();
  ASSERT_EQ(w->txtMObj->text(), "Low-sulfide Au-quartz vein");
  results::DialogAdditionExplanations d;
  d.Load_ExtraMatchItems(44, true, "OreMineral", "electrum", "present", w->txtQObj->text(), w->txtMObj->text(),
                         "tbl_AdditionalResults", "tbl_QueriedObj", "tbl_MatchedObj", w->adodcQObj->connection());
  ASSERT_GT(d.lvwItems->topLevelItemCount(), 0);
  expectFits(&d, "MatchType Explanation", {8400, 3975 - 400});
  QHeaderView* header = d.lvwItems->header();
  const QFontMetrics fm(d.lvwItems->font());
  int right = 0;
  for (int c = 0; c < d.lvwItems->columnCount(); ++c) {
    for (int i = 0; i < d.lvwItems->topLevelItemCount(); ++i) {
      const QString text = d.lvwItems->topLevelItem(i)->text(c);
      EXPECT_GE(header->sectionSize(c), fm.horizontalAdvance(text)) << text.toStdString();
    }
    EXPECT_GE(header->sectionSize(c), fm.horizontalAdvance(d.lvwItems->headerItem()->text(c)));
    right = std::max(right, header->sectionViewportPosition(c) + header->sectionSize(c));
  }
  EXPECT_EQ(d.lvwItems->topLevelItem(0)->text(3), "alreadyMatchedMdl_exactAKO");
  EXPECT_LE(header->sectionViewportPosition(3) + fm.horizontalAdvance("alreadyMatchedMdl_exactAKO"),
            d.lvwItems->viewport()->width());
}

INSTANTIATE_TEST_SUITE_P(Fonts, WindowFits, ::testing::Values(0, 4), [](const auto& info) {
  return info.param == 0 ? std::string("DefaultFont") : "LargerFont";
});

// The results window after a real run: closing and its dialog, a pick after the comment files are
// gone, the options kept from run to run, explanations on double-click and the popup menu.
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "RunHarness.h"
#include "TextFits.h"
#include "matcher/matching/MatchExplanations.h"
#include "matcher/results/ResultsHost.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Status.h"
#include "platform/ui/Units.h"

using namespace tq;
using namespace tq::test;
using results::DialogCloseResultsForm;
using results::FrmResults;

namespace {

class ResultsWindow : public RunHarness {
 protected:
  void runPorphyry() {
    putInFocus(store::LeftMdlSys, 2);
    tick(store::RightInsSys, {2, 3, 7});
    clickMatch(true);
    ASSERT_TRUE(resultsShown()) << dialogs.messageTexts().join(" | ").toStdString();
    w = resultsWindow();
  }
  // Closes the window from its close box; the dialog, when it shows, is answered by `answer`.
  // Returns whether the dialog showed.
  bool closeWindow(const std::function<void(DialogCloseResultsForm*)>& answer) {
    bool shown = false;
    QTimer::singleShot(0, [&] {
      auto* d = qobject_cast<DialogCloseResultsForm*>(QApplication::activeModalWidget());
      if (!d) return;
      shown = true;
      answer(d);
    });
    w->frameWidget()->close();
    flushEvents();
    return shown;
  }
  FrmResults* w = nullptr;
};

const auto clickYes = [](DialogCloseResultsForm* d) { d->OKButton->click(); };
const auto closeBox = [](DialogCloseResultsForm* d) { d->close(); };

}  // namespace

TEST_F(ResultsWindow, CloseBoxOfTheDialogRefusesAndThePickNeedsARun) {
  runPorphyry();
  const QString shown = w->txtMObj->text();
  // The first close after start-up, dialog closed by its close box: refused, the window stays...
  EXPECT_TRUE(closeWindow(closeBox));
  EXPECT_TRUE(resultsShown());
  EXPECT_EQ(matching::GetMatchObjectCount(), 3);
  // ... but the comment files are gone, so a pick cannot be prepared.
  EXPECT_FALSE(QDir(app + "PrologFiles/Temp").exists());
  w->cmbPick->setCurrentIndex(2);
  emit w->cmbPick->activated(2);
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_EQ(dialogs.messages()[0].title, "Action Cancelled");
  EXPECT_EQ(dialogs.messages()[0].text, "The match details of " + matching::MatchObjectAt(2).Title +
                                            " are no longer available. Please run the matching again.");
  EXPECT_EQ(w->txtMObj->text(), shown);
  EXPECT_EQ(w->cmbPick->currentIndex(), 0);
  EXPECT_EQ(w->txtRank->text(), "1");
  EXPECT_EQ(ui::currentStatus(), "Ready.");
  EXPECT_TRUE(w->cmbPick->isEnabled());
  EXPECT_TRUE(main->isMenuEnabled("MenuEdit"));

  // "Yes" closes it; windows of single matches go with it.
  auto* single = new QWidget;
  single->setWindowTitle("Single Match Display for A and B");
  single->setAttribute(Qt::WA_DeleteOnClose);
  ui::RegisterForm(single);
  QPointer<QWidget> singleGuard(single);
  EXPECT_TRUE(closeWindow(clickYes));
  EXPECT_FALSE(resultsShown());
  EXPECT_FALSE(singleGuard);
  EXPECT_EQ(matching::GetMatchObjectCount(), 0);
  EXPECT_EQ(w->cmbPick->count(), 3) << "the pick list keeps its lines until the next run";
  EXPECT_FALSE(w->optShowInheritedMatchingPrimary->isVisible());

  // Once confirmed, a later close whose dialog is closed by its close box goes through.
  clickMatch(true);
  ASSERT_TRUE(resultsShown());
  EXPECT_TRUE(closeWindow(closeBox));
  EXPECT_FALSE(resultsShown());
}

TEST_F(ResultsWindow, DialogSwitchedOff) {
  runPorphyry();
  // "Cancel" with the box ticked: this close is refused, later ones go through without a dialog.
  EXPECT_TRUE(closeWindow([](DialogCloseResultsForm* d) {
    d->chkCloseAgain->setChecked(true);
    d->CancelButton->click();
  }));
  EXPECT_TRUE(resultsShown());
  EXPECT_FALSE(results::State().ShowCloseResultsDialog);
  EXPECT_TRUE(results::ResultsCloseConfirmed()) << "without the dialog the next close goes through";
  EXPECT_FALSE(closeWindow(clickYes));
  EXPECT_FALSE(resultsShown());
  clickMatch(true);
  ASSERT_TRUE(resultsShown());
  EXPECT_FALSE(closeWindow(clickYes));
  EXPECT_FALSE(resultsShown());
}

TEST_F(ResultsWindow, OptionsFromRunToRun) {
  runPorphyry();
  w->chkFilterUnmatched->click();
  w->optMObjInFocus->click();
  w->optShowAllInheritance->click();
  clickMatch(true);
  ASSERT_TRUE(resultsShown());
  // The filters and the left side stay; the inheritance view and the new-window box start again.
  EXPECT_TRUE(w->chkFilterUnmatched->isChecked());
  EXPECT_TRUE(w->optMObjInFocus->isChecked());
  EXPECT_TRUE(w->optShowInheritedMatchingPrimary->isChecked());
  EXPECT_FALSE(w->chkNewWindow->isChecked());
  EXPECT_EQ(w->adodcQObj->recordSource(),
            results::ResultsRecordSource("tbl_Results", {false, false, false, true, true, false}));
  EXPECT_EQ(w->dxTreeQObj->columnByFieldName("MAtt")->displayPosition(), 0);
}

// The result columns take at least their least widths and what their texts need (none wider than
// the tree); a width the user sets stays when a view option re-queries the tree.
TEST_F(ResultsWindow, ColumnsFitTheirTextsAndKeepTheUsersWidths) {
  runPorphyry();
  treegrid::TreeGrid* tree = w->dxTreeQObj;
  flushEvents();
  const QFontMetrics fm(tree->font());
  const struct {
    const char* field;
    int leastTwips;
  } least[] = {{"QAtt", 2600}, {"QKBElement", 2400}, {"MatchType", 1600}, {"MFreq", 1500}};
  for (const auto& l : least)
    EXPECT_GE(tree->header()->sectionSize(tree->columnByFieldName(l.field)->index()), ui::twipsToPixels(l.leastTwips))
        << l.field;
  int texts = 0;
  for (treegrid::TreeColumn* c : tree->visibleColumns())
    for (treegrid::TreeNode* n : tree->allNodes()) {
      const int needed = std::min(fm.horizontalAdvance(n->text(c->index())), tree->viewport()->width());
      EXPECT_GE(tree->header()->sectionSize(c->index()), needed) << n->text(c->index()).toStdString();
      ++texts;
    }
  EXPECT_GT(texts, 20);
  const int value = tree->columnByFieldName("QKBElement")->index();
  tree->header()->resizeSection(value, 90);
  w->optShowAllInheritance->click();
  flushEvents();
  EXPECT_EQ(tree->header()->sectionSize(value), 90);
}

// The window's texts fit its labels and buttons at the default font and a larger one.
TEST_F(ResultsWindow, TextsFitAtTwoFontSizes) {
  int runs = 0;
  const QStringList misfits = TextMisfitsAtTwoSizes([this, &runs] {
    if (runs++ == 0) {
      runPorphyry();
    } else {
      clickMatch(true);
      w = resultsShown() ? resultsWindow() : nullptr;
    }
    if (!w) return QStringList{"no results window"};
    flushEvents();
    const QStringList found = TextMisfits(w);
    closeWindow(clickYes);
    EXPECT_FALSE(resultsShown());
    return found;
  });
  EXPECT_TRUE(misfits.isEmpty()) << misfits.join("\n").toStdString();
}

// A caption or object name cut by its place shows whole as a tooltip; one with room shows none.
TEST_F(ResultsWindow, CutCaptionsAndNamesShowWholeAsTooltips) {
  runPorphyry();
  treegrid::TreeGrid* tree = w->dxTreeQObj;
  treegrid::TreeColumn* att = tree->columnByFieldName("QAtt");
  const QString caption = w->txtQObj->text() + ": Attribute";
  ASSERT_EQ(att->caption(), caption);
  const struct {
    int width;
    QVariant tip;
  } cases[] = {{30, caption}, {QFontMetrics(tree->header()->font()).horizontalAdvance(caption) + 40, QVariant()}};
  for (const auto& c : cases) {
    tree->header()->resizeSection(att->index(), c.width);
    EXPECT_EQ(tree->model()->headerData(att->index(), Qt::Horizontal, Qt::ToolTipRole), c.tip) << c.width;
  }
  const QString longName = "Porphyry copper-gold-molybdenum deposit of the Andean belt, supergene enriched, eastern cordillera";
  w->txtMObj->setText(longName);
  w->resize(w->width() + 10, w->height());
  flushEvents();
  EXPECT_EQ(w->txtMObj->toolTip(), longName);
  EXPECT_EQ(w->txtQObj->toolTip(), QString());
}

TEST_F(ResultsWindow, DoubleClickExplainsARow) {
  runPorphyry();
  treegrid::TreeGrid* tree = w->dxTreeQObj;
  treegrid::TreeNode* exact = nullptr;
  for (treegrid::TreeNode* n : tree->allNodes())
    if (n->text("MatchType") == "exact" && n->isShown()) {
      exact = n;
      break;
    }
  ASSERT_TRUE(exact);
  tree->makeVisible(exact);
  const QModelIndex index = tree->indexOf(exact, tree->columnByFieldName("QAtt")->index());
  const QRect r = tree->visualRect(index);
  ASSERT_TRUE(r.isValid());
  // A double-click whose first click did not hit the text (here the row's indent) explains nothing.
  const QPoint blank(1, r.center().y());
  ASSERT_NE(tree->hitTest(blank).area, treegrid::HitArea::Text);
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, blank);
  emit tree->nodeDoubleClicked(exact);
  EXPECT_TRUE(dialogs.messages().isEmpty());
  // On the row's text: the explanation of an exact match.
  const QPoint onText = QPoint(r.right() - 4, r.center().y());
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, onText);
  ASSERT_EQ(tree->focusedNode(), exact);
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, onText);
  ASSERT_GE(dialogs.messages().size(), 1) << "hit: " << int(tree->hitTest(onText).area);
  const auto box = dialogs.messages().last();
  EXPECT_EQ(box.title, "Individual Match Item Information");
  EXPECT_EQ(box.icon, ui::Icon::Information);
  EXPECT_EQ(box.text, "This is a match because " + w->txtMObj->text() + " and Porphyry Cu both have " +
                          exact->text("Attribute") + " " + exact->text("MValue") + ".");
}

TEST_F(ResultsWindow, PopupMenuReferenceItems) {
  // The reference viewer the shell gives, recording what it is asked to show.
  struct Viewer final : results::ResultsHost {
    void showReferences(const QString& path, const QString& guid) override {
      if (fail) throw std::runtime_error("unreadable");
      shown << path + " " + guid;
    }
    void showFind(treegrid::TreeGrid*) override {}
    void showColumnChooser(treegrid::TreeGrid*) override {}
    QStringList shown;
    bool fail = false;
  } viewer;
  results::ResultsHost* shellHost = results::CurrentResultsHost();
  results::SetResultsHost(&viewer);
  runPorphyry();
  treegrid::TreeGrid* tree = w->dxTreeQObj;
  treegrid::TreeNode* paired = nullptr;
  for (treegrid::TreeNode* n : tree->allNodes())
    if (n->text("MatchType") == "exact") paired = n;
  ASSERT_TRUE(paired);
  tree->setFocusedNode(paired);
  QAction* q = w->menuItem("Menu_ViewCurrentQRecordReference");
  QAction* m = w->menuItem("Menu_ViewCurrentMRecordReference");
  struct Case {
    const char* column;
    bool qEnabled, mEnabled;
  } cases[] = {{"QAtt", true, false}, {"MAtt", false, true}, {"MatchType", false, false}};
  for (const Case& c : cases) {
    tree->setFocusedColumn(tree->columnByFieldName(c.column));
    emit tree->mouseReleased(Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_TRUE(w->Menu->isVisible());
    w->Menu->hide();
    EXPECT_EQ(q->isEnabled(), c.qEnabled) << c.column;
    EXPECT_EQ(m->isEnabled(), c.mEnabled) << c.column;
  }
  EXPECT_EQ(q->text(), "View Current Record Reference for Porphyry Cu");
  EXPECT_EQ(m->text(), "View Current Record Reference for " + w->txtMObj->text());

  // The files the run read: the query's knowledge base and the match object's.
  const auto popupOn = [&](const char* column) {
    tree->setFocusedColumn(tree->columnByFieldName(column));
    emit tree->mouseReleased(Qt::RightButton, {}, QPoint(5, 5));
    w->Menu->hide();
  };
  popupOn("QAtt");
  q->trigger();
  popupOn("MAtt");
  m->trigger();
  EXPECT_EQ(viewer.shown, QStringList({db("TQ_sys_models.zyn") + " " + paired->text("QRef"),
                                       db("TQ_sys_instances.zyn") + " " + paired->text("MRef")}));
  viewer.fail = true;
  popupOn("QAtt");
  q->trigger();
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_EQ(dialogs.messages()[0].text, "Reference cannot be displayed.");
  EXPECT_EQ(dialogs.messages()[0].title, "Reference Error");
  EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Information);

  // Without a reference viewer both items stay disabled.
  results::SetResultsHost(nullptr);
  popupOn("QAtt");
  EXPECT_FALSE(q->isEnabled());
  EXPECT_FALSE(m->isEnabled());
  results::SetResultsHost(shellHost);
}

TEST_F(ResultsWindow, RowsAreDrawnInTheirMatchColours) {
  runPorphyry();
  matcher::MdiFrame* frame = matcher::MdiFrame::instance();
  frame->resize(1280, 900);
  flushEvents();
  const QImage tree = w->dxTreeQObj->viewport()->grab().toImage();
  QSet<QRgb> seen;
  for (int y = 0; y < tree.height(); y += 2)
    for (int x = 0; x < tree.width(); x += 2) seen.insert(tree.pixel(x, y) & 0xFFFFFF);
  EXPECT_TRUE(seen.contains(qRgb(97, 255, 51) & 0xFFFFFF)) << "a matched row";
  EXPECT_TRUE(seen.contains(qRgb(255, 204, 153) & 0xFFFFFF)) << "an unmatched row";
  // A picture of the whole frame when asked for (TQ_RESULTS_PICTURE=<file.png>).
  const QString picture = qEnvironmentVariable("TQ_RESULTS_PICTURE");
  if (!picture.isEmpty()) { EXPECT_TRUE(frame->grab().save(picture)); }
}

// With the main window maximised, every run's window comes to the front with the focus, also
// after the previous one was closed, and closing it leaves the main window maximised and whole.
TEST_F(ResultsWindow, EveryRunComesToTheFrontAndClosingKeepsTheMainWindowMaximised) {
  QMdiSubWindow* mainSub = main->subWindow();
  ASSERT_TRUE(mainSub);
  QMdiArea* area = mainSub->mdiArea();
  mainSub->showMaximized();
  flushEvents();
  const auto expectInFront = [&](const char* which) {
    SCOPED_TRACE(which);
    auto* sub = qobject_cast<QMdiSubWindow*>(w->frameWidget());
    ASSERT_TRUE(sub);
    EXPECT_EQ(area->activeSubWindow(), sub);
    EXPECT_EQ(area->subWindowList(QMdiArea::StackingOrder).last(), sub);
    EXPECT_TRUE(sub->isMaximized());
    ASSERT_TRUE(sub->focusWidget());
    EXPECT_TRUE(w->isAncestorOf(sub->focusWidget()));
  };
  const auto expectMainWhole = [&](const char* which) {
    SCOPED_TRACE(which);
    EXPECT_FALSE(resultsShown());
    EXPECT_EQ(area->activeSubWindow(), mainSub);
    EXPECT_TRUE(mainSub->isMaximized());
    EXPECT_EQ(mainSub->geometry(), area->viewport()->rect());
  };

  runPorphyry();
  flushEvents();
  expectInFront("first run");
  EXPECT_TRUE(closeWindow(clickYes));
  expectMainWhole("first close");

  clickMatch(true);
  flushEvents();
  ASSERT_TRUE(resultsShown());
  expectInFront("second run");
  EXPECT_TRUE(closeWindow(clickYes));
  expectMainWhole("second close");
}

// Arranged since the run, closing Results leaves the frame's windows in the state they have: the
// window below shows maximised where Results was, and stays as the arrangement left it where
// Results was not.
TEST_F(ResultsWindow, ArrangedSinceTheRunClosingKeepsTheStateTheWindowsHave) {
  QMdiSubWindow* mainSub = main->subWindow();
  ASSERT_TRUE(mainSub);
  mainSub->showMaximized();
  flushEvents();
  const struct {
    const char* name;
    bool resultsMaximised;
  } cases[] = {{"Results maximised again after Tile", true}, {"Results left as Tile put it", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The second run from the same ticks.
    if (w)
      clickMatch(true);
    else
      runPorphyry();
    flushEvents();
    ASSERT_TRUE(resultsShown());
    matcher::MdiFrame::instance()->MenuWindow_Tile_Click();
    flushEvents();
    auto* sub = qobject_cast<QMdiSubWindow*>(w->frameWidget());
    ASSERT_TRUE(sub);
    ASSERT_FALSE(mainSub->isMaximized());
    if (c.resultsMaximised) sub->showMaximized();
    flushEvents();
    EXPECT_TRUE(closeWindow(clickYes));
    flushEvents();
    EXPECT_FALSE(resultsShown());
    EXPECT_EQ(mainSub->mdiArea()->activeSubWindow(), mainSub);
    EXPECT_EQ(mainSub->isMaximized(), c.resultsMaximised);
  }
}

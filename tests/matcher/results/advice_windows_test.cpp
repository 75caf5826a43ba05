// After a real run on copies of the shipped databases: the already-matched dialog, View Advice
// with the advice window and its print chooser, View Ranking with the rankings window.
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "RunHarness.h"
#include "tests/matcher/reports/RecordingTreeOutputs.h"
#include "matcher/matching/Advice.h"
#include "matcher/matching/MatchExplanations.h"
#include "matcher/reports/PrintChoiceFrame.h"
#include "matcher/results/AdditionExplanations.h"
#include "matcher/results/AdviceWindow.h"
#include "matcher/results/RankingsWindow.h"

using namespace tq;
using namespace tq::test;
using results::DialogAdditionExplanations;
using results::DialogPrintAdvice;
using results::FrmAdvice;
using results::FrmResults;
using results::FrmRankings;

namespace {

// Fixture for windows opened from a finished matching run. A test starts with run(), which sets w;
// pick() works on that window, so it must come after. Windows opened modally are handled through
// whileModal(), which has to be set up before the click that opens them.
class AdviceWindows : public RunHarness {
 protected:
  // Puts one object in focus as the query, ticks the match objects in the pane on the other side
  // and starts the match. queryOnLeft has to agree with listPane: the tests pass false with a
  // right-hand pane and true with a left-hand one.
  void run(int listPane, qint64 query, int matchPane, const QList<qint64>& objects, bool queryOnLeft) {
    putInFocus(listPane, query);
    tick(matchPane, objects);
    clickMatch(queryOnLeft);
    // The texts of the message boxes go into the failure, so a run that ended in a box instead of
    // results tells its reason.
    ASSERT_TRUE(resultsShown()) << dialogs.messageTexts().join(" | ").toStdString();
    w = resultsWindow();
    flushEvents();
  }
  // Chooses a match object by name. The entries of cmbPick read as a name followed by " (Score",
  // hence the comparison by beginning. The text of txtMObj is then compared whole, so titleStart
  // must be the full name and not just a prefix of it.
  void pick(const QString& titleStart) {
    for (int i = 0; i < w->cmbPick->count(); ++i)
      if (w->cmbPick->itemText(i).startsWith(titleStart)) {
        w->cmbPick->setCurrentIndex(i);
        // setCurrentIndex() does not send activated(), which Qt keeps for a user's choice, so the
        // signal is sent by hand.
        emit w->cmbPick->activated(i);
        flushEvents();
        ASSERT_EQ(w->txtMObj->text(), titleStart);
        return;
      }
    // Reached only when no entry begins with the name; a found entry returns from inside the loop.
    FAIL() << titleStart.toStdString();
  }
  // Runs while the next modal window is open; the window is closed afterwards.
  template <class Dialog>
  void whileModal(const std::function<void(Dialog*)>& act, bool* shown = nullptr) {
    // The timer fires at the first turn of an event loop, which is the modal window's own loop
    // when the next call opens one. Both arguments are captured by value because this function has
    // returned by then; what shown points to must still be alive.
    QTimer::singleShot(0, [=] {
      auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget());
      // A modal window of another class gives null as well, so shown turns true only for the class
      // the test expects.
      if (shown) *shown = d != nullptr;
      if (!d) return;
      act(d);
      // Ends the modal loop so that the call that opened the window can return. An ASSERT that
      // fails inside act leaves only act, so this line still runs.
      d->close();
    });
  }
  // The texts of a table's column, in the table's order.
  QStringList tableColumn(const QString& table, const QString& field) {
    // Both names go into the SQL text as they are, so callers pass plain table and field names.
    return column("SELECT " + field + " FROM " + table);
  }
  // Reads by field name, which works for hidden columns too: the Details column of the advice
  // lists is compared this way although it is not visible.
  QStringList treeColumn(treegrid::TreeGrid* tree, const QString& field) {
    QStringList out;
    for (treegrid::TreeNode* n : tree->allNodes()) out << n->text(field);
    return out;
  }
  // The advice window's web output records its title instead of writing a page.
  void recordWebTitles(FrmAdvice* advice) { advice->setTreeOutputs(&outputs_); }
  // The titles and file titles that reached the web output.
  QStringList webTitles() const {
    // Each web call adds two entries, the title and then the file title, so a list of two means
    // exactly one page was sent.
    QStringList out;
    for (const auto& c : outputs_.calls)
      if (c.output == "Web") out << c.title << c.fileTitle;
    return out;
  }
  // Null until run() has seen the results window shown.
  FrmResults* w = nullptr;
  // Windows receive its address, so it belongs to the fixture and not to a helper's scope. Calls
  // pile up until a test clears them.
  test::RecordingTreeOutputs outputs_;
};

TEST_F(AdviceWindows, AlreadyMatchedItemsOfARealRunInBothDirections) {
  // A deposit queried against the models: its electrum could have matched the model's gold.
  run(store::RightInsSys, 26, store::LeftMdlSys, {1}, false);
  // The rest of the test names this object in its expected texts, so it is chosen explicitly
  // instead of relying on the entry shown first.
  pick("Low-sulfide Au-quartz vein");
  ASSERT_EQ(w->txtQObj->text(), "Comstock Lode");
  ASSERT_TRUE(matching::CurrentRun().QObjAsIns);
  w->optShowAllInheritance->click();
  treegrid::TreeGrid* tree = w->dxTreeQObj;
  treegrid::TreeNode* row = nullptr;
  // There is no break, so the last row of this type is kept; the check of QValue below pins down
  // which one it must be.
  for (treegrid::TreeNode* n : tree->allNodes())
    if (n->text("MatchType") == "alreadyMatched") row = n;
  ASSERT_TRUE(row);
  ASSERT_EQ(row->text("QValue"), "electrum");
  // The row has to be scrolled into view first, since visualRect() answers in viewport coordinates
  // and the mouse events below are sent to the viewport.
  tree->makeVisible(row);
  const QRect r = tree->visualRect(tree->indexOf(row, tree->columnByFieldName("QAtt")->index()));
  // Four pixels in from the right edge of the QAtt cell, at half the row's height, so the click
  // meets the cell's text and not what lies at its left.
  const QPoint onText(r.right() - 4, r.center().y());
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, onText);
  QString title, explanation;
  QList<QStringList> entries;
  bool shown = false;
  // Set up between the single click and the double-click, because the double-click is what opens
  // the dialog. The lambda may capture locals by reference: it runs inside mouseDClick(), before
  // that call returns.
  whileModal<DialogAdditionExplanations>(
      [&](DialogAdditionExplanations* d) {
        EXPECT_EQ(d->windowTitle(), "MatchType Explanation");
        title = d->lblTitle->text();
        for (int i = 0; i < d->lvwItems->topLevelItemCount(); ++i) {
          QTreeWidgetItem* it = d->lvwItems->topLevelItem(i);
          // The four visible columns, then the value kept under UserRole on the first column,
          // which the list does not display. The one expected entry ends in "63" from there.
          entries << QStringList{it->text(0), it->text(1), it->text(2), it->text(3), it->data(0, Qt::UserRole).toString()};
        }
        d->lvwItems->setCurrentItem(d->lvwItems->topLevelItem(0));
        // Making an item current does not send itemClicked(), and the explanation is filled by the
        // click, so the signal is sent by hand and the text read before OK.
        emit d->lvwItems->itemClicked(d->lvwItems->topLevelItem(0), 0);
        explanation = d->txtExplanation->toPlainText();
        d->OKButton->click();
      },
      &shown);
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, onText);
  ASSERT_TRUE(shown);
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messageTexts().join(" | ").toStdString();
  EXPECT_EQ(title, "Below is a list of items from Low-sulfide Au-quartz vein that match better with other attributes "
                   "of \r\nComstock Lode than OreMineral electrum");
  EXPECT_EQ(entries, QList<QStringList>({{"OreMineral", "gold", "always", "alreadyMatchedMdl_exactAKO", "63"}}));
  // QPlainTextEdit returns its lines joined by a bare line feed, so the CR LF of the expected text
  // is restored before comparing. The label's text above comes back as it was set and needs no
  // such step.
  EXPECT_EQ(explanation.replace('\n', "\r\n"),
            "This could have been a match because electrum is a kind of gold. \r\n"
            "However, Comstock Lode's OreMineral electrum has already been matched.");

  // The other direction: a node of the match object, listing the deposit's items.
  DialogAdditionExplanations d;
  // The dialog is filled directly and never shown, so no modal loop is involved. The second
  // argument tells whose node is asked about: true for the query object's, false for the match
  // object's. With false the title lists items from the query, Comstock Lode, against the match
  // object's attribute.
  d.Load_ExtraMatchItems(73, false, "OreTexture", "ribbon quartz", "usually", "Comstock Lode",
                         "Low-sulfide Au-quartz vein", "tbl_AdditionalResults", "tbl_QueriedObj", "tbl_MatchedObj",
                         w->adodcQObj->connection());
  EXPECT_EQ(d.lblTitle->text(), "Below is a list of items from Comstock Lode that match better with other attributes "
                                "of \r\nLow-sulfide Au-quartz vein than OreTexture ribbon quartz");
  ASSERT_EQ(d.lvwItems->topLevelItemCount(), 1);
  d.lvwItems->setCurrentItem(d.lvwItems->topLevelItem(0));
  d.lvwItems_Click();
  EXPECT_EQ(d.txtExplanation->toPlainText().replace('\n', "\r\n"),
            "This could have been a partial match because ribbon quartz is a kind of vein. \r\n"
            "However, Low-sulfide Au-quartz vein's OreTexture ribbon quartz has already been matched.");
  // With the roles the other way round the match object's item is the instance-role one.
  matching::CurrentRun().QObjAsIns = false;
  // The tables still hold the rows of the same run; only the role flag has changed. The sentence
  // now names gold, the match object's item, where the first direction named electrum, the query's
  // item.
  d.Load_ExtraMatchItems(44, true, "OreMineral", "electrum", "present", "Comstock Lode", "Low-sulfide Au-quartz vein",
                         "tbl_AdditionalResults", "tbl_QueriedObj", "tbl_MatchedObj", w->adodcQObj->connection());
  d.lvwItems->setCurrentItem(d.lvwItems->topLevelItem(0));
  d.lvwItems_Click();
  EXPECT_EQ(d.txtExplanation->toPlainText().replace('\n', "\r\n"),
            "This could have been a match because \r\n"
            "However, Low-sulfide Au-quartz vein's OreMineral gold has already been matched.");
  // A node without pairings: an empty list, the title still set, a click does nothing.
  d.Load_ExtraMatchItems(1, true, "Deposit", "x", "", "Q", "M", "tbl_AdditionalResults", "tbl_QueriedObj",
                         "tbl_MatchedObj", w->adodcQObj->connection());
  // The same dialog held items from the loads above, so a count of zero also shows that loading
  // replaces the list instead of adding to it.
  EXPECT_EQ(d.lvwItems->topLevelItemCount(), 0);
  EXPECT_TRUE(d.lblTitle->text().endsWith("\r\nQ than Deposit x"));
  d.lvwItems_Click();
  // A table name that is not a plain name never reaches the database.
  EXPECT_THROW(d.Load_ExtraMatchItems(1, true, "A", "v", "", "Q", "M", "tbl_AdditionalResults; DROP TABLE x",
                                      "tbl_QueriedObj", "tbl_MatchedObj", w->adodcQObj->connection()),
               db::DbError);
}

TEST_F(AdviceWindows, ViewAdviceFillsTheTablesAndOpensTheWindow) {
  run(store::LeftMdlSys, 2, store::RightInsSys, {2, 3, 7}, true);
  // An inheritance choice and a filter are set on purpose before asking for advice: further down
  // the first must have been reset and the second kept. Without changing them here those checks
  // would prove nothing.
  w->optShowMatchedInherited->click();
  w->chkFilterEmpty->click();
  ASSERT_TRUE(w->chkFilterEmpty->isChecked());
  w->cmdAdvice->click();
  flushEvents();
  FrmAdvice* a = FrmAdvice::instance();
  ASSERT_TRUE(a);
  const QString M = w->txtMObj->text(), Q = w->txtQObj->text();
  EXPECT_EQ(a->windowTitle(), "Advice for " + M + " and " + Q);
  EXPECT_EQ(a->txtQobj->text(), Q);
  EXPECT_EQ(a->txtMobj->text(), M);
  EXPECT_TRUE(a->frameWidget()->isMaximized());
  EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(a->frameWidget()));
  // Object names paired with the exact captions on screen, compared character by character.
  const QList<std::pair<QString, QString>> captions{
      {"lblQobj", "Queried Object :"},
      {"lblMobj", "Matched Object :"},
      {"lblNoteSilence", "Please note that \"Silence implies absence\" not taken into account."},
      {"cmdPrint", "Print"},
      {"cmdArrange", "Arrange"},
      {"lblFocusPos", "Double-Click on any line above for an explanation:"},
      {"lblFocusNeg", "Double-Click on any line above for an exlpanation:"}};
  for (const auto& [name, text] : captions) {
    QWidget* c = a->findChild<QWidget*>(name);
    ASSERT_TRUE(c) << name.toStdString();
    // Handles labels and push buttons only. For a widget of any other class the second cast is
    // null, so a new entry in the list above must be one of the two.
    const QString shown = qobject_cast<QLabel*>(c) ? qobject_cast<QLabel*>(c)->text() : qobject_cast<QPushButton*>(c)->text();
    EXPECT_EQ(shown, text);
  }
  EXPECT_EQ(a->framePos->title(), "To Improve the Match");
  EXPECT_EQ(a->frameNeg->title(), "To Worsen the Match");
  for (QGroupBox* g : {a->framePosAdd, a->frameNegAdd}) EXPECT_EQ(g->title(), "Additional Information to be Added:");
  for (QGroupBox* g : {a->framePosEdit, a->frameNegEdit}) EXPECT_EQ(g->title(), "Existing Information to be Changed:");
  EXPECT_FALSE(a->txtQobj->isEnabled());
  EXPECT_TRUE(a->txtPos->isReadOnly());
  // The results tree is back at "Don't Show Inherited Attributes" with its filters.
  EXPECT_TRUE(w->optDunShowInherited->isChecked());
  EXPECT_TRUE(w->chkFilterEmpty->isChecked());
  EXPECT_FALSE(w->chkFilterUnmatched->isChecked());
  // The option button alone could change without the tree following, so the rows themselves are
  // checked for inherited ones.
  for (treegrid::TreeNode* n : w->dxTreeQObj->allNodes()) ASSERT_NE(n->text("NodeType"), "inherited");
  // Each list shows its table, Details hidden.
  const QList<std::pair<treegrid::TreeGrid*, QString>> lists{{a->dxTreePosAdd, matching::kAdvicePosAddTable},
                                                              {a->dxTreePosEdit, matching::kAdvicePosEditTable},
                                                              {a->dxTreeNegAdd, matching::kAdviceNegAddTable},
                                                              {a->dxTreeNegEdit, matching::kAdviceNegEditTable}};
  for (const auto& [tree, table] : lists) {
    // Compares content and order at once: the rows of each list must stand as in its table. The
    // check of the first Rank below ties that order to the ranking.
    EXPECT_EQ(treeColumn(tree, "Advice"), tableColumn(table, "Advice")) << table.toStdString();
    EXPECT_FALSE(tree->columnByFieldName("Details")->isVisible());
    for (const char* f : {"Advice", "Score", "Rank"}) EXPECT_TRUE(tree->columnByFieldName(f)->isVisible()) << f;
  }
  const QStringList posAdd = tableColumn(matching::kAdvicePosAddTable, "Advice");
  ASSERT_FALSE(posAdd.isEmpty());
  EXPECT_TRUE(posAdd[0].startsWith("Check if ")) << posAdd[0].toStdString();
  EXPECT_EQ(tableColumn(matching::kAdvicePosAddTable, "Rank")[0], "1");
  // A double-click shows the details in its own half only.
  treegrid::TreeNode* first = a->dxTreePosAdd->root(0);
  // The node is focused first, as a real click would leave it, and the signal then sent by hand,
  // which saves working out pixel positions.
  a->dxTreePosAdd->setFocusedNode(first);
  emit a->dxTreePosAdd->nodeDoubleClicked(first);
  EXPECT_EQ(a->txtPos->toPlainText(), tableColumn(matching::kAdvicePosAddTable, "Details")[0]);
  // The query is a model and the match object an instance, so the advice speaks of the matched
  // object, M, as the instance.
  EXPECT_TRUE(a->txtPos->toPlainText().startsWith("In the instance " + M + ", check to see if "));
  EXPECT_TRUE(a->txtNeg->toPlainText().isEmpty());
  ASSERT_GT(a->dxTreeNegAdd->rootCount(), 0);
  a->dxTreeNegAdd->setFocusedNode(a->dxTreeNegAdd->root(0));
  emit a->dxTreeNegAdd->nodeDoubleClicked(a->dxTreeNegAdd->root(0));
  EXPECT_FALSE(a->txtNeg->toPlainText().isEmpty());

  // After a pick, advice again shows the new object's, in the same window.
  pick(w->cmbPick->itemText(1).section(" (Score", 0, 0));
  const QString M2 = w->txtMObj->text();
  // If the second entry were the same object, the new title and the new details below could not be
  // told from the old ones.
  ASSERT_NE(M2, M);
  w->cmdAdvice->click();
  flushEvents();
  // The same pointer means the open window was filled again and no second one was created.
  ASSERT_EQ(FrmAdvice::instance(), a);
  EXPECT_EQ(a->windowTitle(), "Advice for " + M2 + " and " + Q);
  // The details of the pair advised before are gone.
  EXPECT_EQ(a->txtPos->toPlainText(), "");
  EXPECT_EQ(a->txtNeg->toPlainText(), "");
  // Asking again has rewritten the four tables for the new pair; the hidden Details column shows
  // that the lists were read again as well.
  for (const auto& [tree, table] : lists) EXPECT_EQ(treeColumn(tree, "Details"), tableColumn(table, "Details"));
  EXPECT_TRUE(tableColumn(matching::kAdvicePosAddTable, "Details")[0].startsWith("In the instance " + M2 + ","));

  // Arrange: the results window above, the advice below, in the frame's client area; each at least
  // its least height, the advice, arranged last, whole at the bottom and over the results window
  // where the area cannot hold both.
  a->cmdArrange_Click();
  const QSize area = results::CurrentFrameHost()->clientArea();
  // The larger of the set minimum and the layout's own hint, taken separately for width and
  // height.
  const auto least = [](const QWidget* sub) { return sub->minimumSize().expandedTo(sub->minimumSizeHint()); };
  // Half the area, or more if the advice needs it. In an area 500 high with a least height of 300
  // the advice gets max(250, 300) = 300 and starts at 200. Results needing at least 280 are then
  // 280 high from the top, and the advice covers their last 80 pixels.
  const int adviceHeight = std::max(area.height() / 2, least(a->frameWidget()).height());
  EXPECT_EQ(a->frameWidget()->geometry(), QRect(0, area.height() - adviceHeight, area.width(), adviceHeight));
  EXPECT_EQ(w->frameWidget()->geometry(),
            QRect(0, 0, area.width(), std::max(area.height() - adviceHeight, least(w->frameWidget()).height())));
  EXPECT_EQ(qobject_cast<QMdiSubWindow*>(a->frameWidget())->mdiArea()->currentSubWindow(), a->frameWidget());
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messageTexts().join(" | ").toStdString();

  // Once the results window has closed, Arrange moves the advice window alone.
  QTimer::singleShot(0, [] {
    // Closing the results window asks in a modal dialog. This answer is queued before close(),
    // which would otherwise wait in that dialog's loop.
    if (auto* d = qobject_cast<results::DialogCloseResultsForm*>(QApplication::activeModalWidget())) d->OKButton->click();
  });
  // The results window is finished with here; nothing after this line uses w.
  w->frameWidget()->close();
  flushEvents();
  ASSERT_FALSE(resultsShown());
  // Moves the window away from its arranged place, so the equality below can hold only if Arrange
  // has moved it back.
  a->frameWidget()->setGeometry(10, 10, 400, 300);
  a->cmdArrange_Click();
  // The place is the same as before, the lower part of the area, even though nothing stands above
  // it now.
  EXPECT_EQ(a->frameWidget()->geometry(), QRect(0, area.height() - adviceHeight, area.width(), adviceHeight));
  EXPECT_FALSE(resultsShown());
}

TEST_F(AdviceWindows, PrintingAnAdviceList) {
  run(store::LeftMdlSys, 2, store::RightInsSys, {2, 3, 7}, true);
  w->cmdAdvice->click();
  flushEvents();
  FrmAdvice* a = FrmAdvice::instance();
  ASSERT_TRUE(a);
  const QString M = w->txtMObj->text(), Q = w->txtQObj->text();
  // Has to come before the print dialog is used, so that the web choice reaches the recorder.
  recordWebTitles(a);
  const QString pdf = appDir_.path() + "/advice.pdf";
  // The two answers are used in the order queued: the first printer request gets the PDF path, the
  // second is cancelled.
  dialogs.queuePrinterPdf(pdf);
  dialogs.queuePrinterCancel();
  QStringList titles;
  bool shown = false;
  whileModal<DialogPrintAdvice>(
      [&](DialogPrintAdvice* d) {
        EXPECT_EQ(d->windowTitle(), "Print Advice Tables");
        EXPECT_EQ(QStringList({d->optImproveAdd->text(), d->optImproveExisting->text(), d->optWorsenAdd->text(),
                               d->optWorsenExisting->text(), d->OKButton->text(), d->CancelButton->text()}),
                  QStringList({"To Improve Match: Additional Information to be Added",
                               "To Improve Match: Existing Information to be Changed",
                               "To Worsen Match: Additional Information to be Added",
                               "To Worsen Match: Existing Information to be Changed", "OK", "Cancel"}));
        EXPECT_TRUE(d->optImproveAdd->isChecked());
        EXPECT_TRUE(d->FramePrint->OptionPrintWeb->isChecked());
        // The title follows the chosen list, so each button is clicked in turn and its title kept
        // for the comparison after the dialog has closed.
        for (QRadioButton* o : {d->optImproveAdd, d->optImproveExisting, d->optWorsenAdd, d->optWorsenExisting}) {
          o->click();
          titles << d->printTitle();
        }
        // Back to the first list, so that the web output must carry titles[0].
        d->optImproveAdd->click();
        d->FramePrint->cmdPrintObj->click();  // web
        d->FramePrint->Option3->click();
        d->FramePrint->cmdPrintObj->click();  // the PDF
        EXPECT_TRUE(QFile::exists(pdf));
        // The file is removed between the two print requests, so finding none at the end shows
        // that the cancelled one wrote nothing.
        QFile::remove(pdf);
        d->FramePrint->cmdPrintObj->click();  // cancelled
        // Printing leaves the dialog open, after a cancelled request too, so several outputs can
        // be made from one opening.
        EXPECT_TRUE(d->isVisible());
        d->CancelButton->click();
      },
      &shown);
  a->cmdPrint->click();
  ASSERT_TRUE(shown);
  // A model queried against instances: the instance is the matched object.
  EXPECT_EQ(titles, QStringList({"Information to be Added to " + M + " to Improve " + Q + " Matching Against " + M,
                                 "Information to be Changed to " + M + " to Improve " + Q + " Matching Against " + M,
                                 "Information to be Added to " + M + " to Worsen " + Q + " Matching Against " + M,
                                 "Information to be Changed to " + M + " to Worsen " + Q + " Matching Against " + M}));
  // The local variable hides the fixture's method of the same name, hence the call through this.
  const QStringList webTitles = this->webTitles();
  // One web call gives two entries: the title and the file title.
  ASSERT_EQ(webTitles.size(), 2);
  EXPECT_EQ(webTitles.at(0), titles[0]);
  EXPECT_TRUE(webTitles.at(1).startsWith("Advice "));
  EXPECT_FALSE(QFile::exists(pdf));
  // Just the two printer requests, the accepted and the cancelled one; the web output asked
  // nothing.
  ASSERT_EQ(dialogs.log().size(), 2);
  EXPECT_EQ(dialogs.log()[0].kind, ui::ScriptedDialogs::Shown::Print);
  // With the query in the instance role its name follows the lead text.
  matching::CurrentRun().QObjAsIns = true;
  // Built on the same advice window and never shown: printTitle() works without the dialog being
  // open. The lead now reads "to be Added to " + Q, where the first four titles had M, because the
  // role flag alone decides which object is the instance.
  DialogPrintAdvice d(a);
  EXPECT_EQ(d.printTitle(), "Information to be Added to " + Q + " to Improve " + Q + " Matching Against " + M);
}

TEST_F(AdviceWindows, AdviceThatCannotBeWrittenOpensNoWindow) {
  run(store::LeftMdlSys, 2, store::RightInsSys, {2, 3, 7}, true);
  // One of the four advice tables is missing, so writing the advice has to fail.
  store::SystemDBConnection().execute("DROP TABLE tbl_Advice_NegEdit");
  w->optShowMatchedInherited->click();
  w->chkFilterUnmatched->click();
  w->cmdAdvice->click();
  flushEvents();
  EXPECT_FALSE(FrmAdvice::instance());
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_TRUE(dialogs.messageTexts()[0].startsWith("The advice could not be computed.\r\n\r\n"));
  // Advice that succeeds resets this choice, as the test above shows; a failed attempt must leave
  // both the choice and the filter as the user had them.
  EXPECT_TRUE(w->optShowMatchedInherited->isChecked());
  EXPECT_TRUE(w->chkFilterUnmatched->isChecked());
  // A transaction left open by the failure would still be in force for whatever uses this
  // connection next.
  EXPECT_FALSE(store::SystemDBConnection().inTransaction());

  // A failing query of the already-matched dialog is told the same way, and no dialog opens.
  dialogs.clear();
  matching::AlreadyMatchedRequest r;
  r.nodeId = 1;
  r.fromQuery = true;
  // The missing table is what makes the query fail; the other two tables named are those of the
  // run.
  r.matchTypesTable = "tbl_NoSuchTable";
  r.queryTable = "tbl_QueriedObj";
  r.matchTable = "tbl_MatchedObj";
  r.connection = w->adodcQObj->connection();
  bool opened = false;
  // Stands ready to close any modal window, so a dialog that opened against expectation is noted
  // instead of blocking the test.
  QTimer::singleShot(0, [&] {
    if (QWidget* d = QApplication::activeModalWidget()) {
      opened = true;
      d->close();
    }
  });
  // The dialog is reached through the hook that the matching code offers, so the hook must be
  // installed before it is called.
  ASSERT_TRUE(matching::CurrentAlreadyMatchedItemsDialog());
  matching::CurrentAlreadyMatchedItemsDialog()->showItems(r);
  // With no modal loop to run it, the timer above fires only here. It must have fired before
  // opened means anything, and while the local it captures is still alive.
  flushEvents();
  EXPECT_FALSE(opened);
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_TRUE(dialogs.messageTexts()[0].startsWith("The items could not be listed.\r\n\r\n"));
}

TEST_F(AdviceWindows, RankingsShowTheScoreTableAndPrint) {
  run(store::LeftMdlSys, 2, store::RightInsSys, {2, 3, 7}, true);
  // Without tree outputs the rankings window starts on the tree's own printing, which is checked
  // inside.
  w->setTreeOutputs(nullptr);
  // Set after the run and before the window opens: the disabled check box shows the flag as it
  // stands at opening.
  matching::CurrentRun().SilenceImpliesAbsence = true;
  const QString pdf = appDir_.path() + "/ranks.pdf";
  dialogs.queuePrinterPdf(pdf);
  dialogs.queuePrinterCancel();
  bool shown = false;
  QList<QStringList> rows;
  QStringList captions;
  whileModal<FrmRankings>(
      [&](FrmRankings* r) {
        EXPECT_EQ(r->windowTitle(), "Order of Matching and Standardised Score");
        EXPECT_TRUE(r->isModal());
        EXPECT_FALSE(r->parentWidget() && r->parentWidget()->isWindow() && !r->isWindow());
        EXPECT_EQ(r->txtTitle->text(), "Comparison Rankings for Porphyry Cu against other Match Objects");
        EXPECT_TRUE(r->chkSilence->isChecked());
        EXPECT_EQ(r->chkSilence->text(), "Silence Implied Absence");
        EXPECT_EQ(r->LabelTitle->text(), "Title:");
        // Without the browser outputs in place the tree's own printing is chosen at start.
        EXPECT_TRUE(r->FramePrint->Option3->isChecked());
        QStringList items;
        // An action without text, as a separator is, appears as an empty string in the expected
        // list.
        for (QAction* act : r->Menu->actions()) items << act->text();
        EXPECT_EQ(items, QStringList({"Word Wrap Columns", "&Create New Column", "", "&Print Default",
                                      "Print Tree Via MS E&xcel...", "Print Tree View &Web Browser...",
                                      "Output To Web Browser..."}));
        EXPECT_FALSE(r->chkSilence->isEnabled());
        // The captions are taken before the extra column is created below, so five are expected
        // and not six. No column claims a sort order, although the rows are compared in rank
        // order.
        for (treegrid::TreeColumn* c : r->dxTreeRankings->visibleColumns()) {
          captions << c->caption();
          EXPECT_EQ(c->sortOrder(), treegrid::SortOrder::None);
          EXPECT_TRUE(c->isReadOnly());
        }
        for (treegrid::TreeNode* n : r->dxTreeRankings->allNodes())
          rows << QStringList{n->text("MatchObject"), n->text("Rank"), n->text("OverallScore")};
        r->FramePrint->Option3->click();
        r->FramePrint->cmdPrintObj->click();
        EXPECT_TRUE(QFile::exists(pdf));
        QFile::remove(pdf);
        r->FramePrint->cmdPrintObj->click();
        // Create New Column adds an empty display column named as typed.
        dialogs.queueInput("  Field note ");
        // The name asked for comes from the input queued just above. From "  Field note " the
        // field name becomes user_Field_note, with the outer blanks dropped and the inner one an
        // underscore, while the caption keeps the text as typed.
        r->menuItem("Menu_CreateColumn")->trigger();
        treegrid::TreeColumn* added = r->dxTreeRankings->columnByFieldName("user_Field_note");
        ASSERT_TRUE(added);
        EXPECT_EQ(added->caption(), "  Field note ");
      },
      &shown);
  w->cmdViewAllRanks->click();
  ASSERT_TRUE(shown);
  EXPECT_EQ(captions, QStringList({"Match Object", "Rank", "Overall Score", "Penalties", "Rewards"}));
  QList<QStringList> expected;
  // Read straight from the table and ordered by Rank, so the tree's own row order is checked along
  // with its values.
  const db::Recordset rs =
      store::SystemDBConnection().query("SELECT MatchObject, Rank, OverallScore FROM tbl_Scores ORDER BY Rank");
  for (int i = 0; i < rs.rowCount(); ++i)
    expected << QStringList{rs.text(i, "MatchObject"), rs.text(i, "Rank"), rs.text(i, "OverallScore")};
  // One row for each of the three objects ticked: 2, 3 and 7.
  EXPECT_EQ(rows.size(), 3);
  EXPECT_EQ(rows, expected);
  EXPECT_FALSE(QFile::exists(pdf));
  // Opening, printing and adding a column must leave the number of rows in the score table as it
  // was.
  EXPECT_EQ(column("SELECT COUNT(*) FROM tbl_Scores")[0], "3");
}

// The rankings' print items follow the window's tree outputs each time the popup opens, and each
// runs its output on the rankings' tree with the rankings' title and subtitle.
TEST_F(AdviceWindows, RankingsPrintItemsFollowTheOutputsWhenThePopupOpens) {
  run(store::LeftMdlSys, 2, store::RightInsSys, {2, 3, 7}, true);
  // The order matters: the items are triggered in it, and the recorded kinds and the index 1 used
  // for the web call rely on it.
  const QStringList outputItems{"Menu_PrintExcel", "Menu_PrintWeb", "Menu_PrintJava"};
  const struct {
    reports::TreeOutputHost* outputs;
    bool enabled;
  } cases[] = {{&outputs_, true}, {nullptr, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.enabled);
    // Built directly and never shown, with the outputs of the current case; its menu and tree can
    // be used without a modal loop.
    FrmRankings r(c.outputs);
    r.txtTitle->setText("Ranks");
    // The enabling is done when the popup is about to open, so the signal stands in for opening
    // it.
    emit r.Menu->aboutToShow();
    for (const QString& item : outputItems) EXPECT_EQ(r.menuItem(item)->isEnabled(), c.enabled) << item.toStdString();
    EXPECT_TRUE(r.menuItem("Menu_PrintDefault")->isEnabled());
    // The recorder is shared by both cases. Without clearing it, the three calls of the first
    // would still be there when the second expects none.
    outputs_.calls.clear();
    for (const QString& item : outputItems) r.menuItem(item)->trigger();
    if (!c.enabled) {
      EXPECT_TRUE(outputs_.calls.empty());
      continue;
    }
    // Stops here on any other count, since the entry at index 1 is read below.
    ASSERT_EQ(outputs_.calls.size(), 3u);
    QStringList kinds;
    for (const auto& call : outputs_.calls) {
      kinds << call.output;
      EXPECT_EQ(call.tree, r.dxTreeRankings);
      EXPECT_EQ(call.title, "Ranks");
    }
    EXPECT_EQ(kinds, QStringList({"Excel", "Web", "Applet"}));
    EXPECT_TRUE(outputs_.calls[1].fileTitle.startsWith("Rankings "));
    EXPECT_EQ(outputs_.calls[1].colourMode, 0);
    EXPECT_EQ(outputs_.calls[1].subtitleKind, 1);
  }
}

}  // namespace

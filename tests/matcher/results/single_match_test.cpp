// View in New Window: the single-match window of a pick on its own numbered tables, docked below
// the results window, and what closes it; the note columns of the three results windows.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "RunHarness.h"
#include "matcher/matching/Advice.h"
#include "matcher/results/AdviceWindow.h"
#include "matcher/results/DialogCreateNewColumn.h"
#include "matcher/results/FrmOpenResults.h"
#include "matcher/results/FrmSingleResult.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Units.h"

using namespace tq;
using namespace tq::test;
using results::DialogCreateNewColumn;
using results::FrmResults;
using results::FrmSingleResult;

namespace {

class SingleMatch : public RunHarness {
 protected:
  void runPorphyry() {
    putInFocus(store::LeftMdlSys, 2);
    tick(store::RightInsSys, {2, 3, 7});
    clickMatch(true);
    ASSERT_TRUE(resultsShown()) << dialogs.messageTexts().join(" | ").toStdString();
    w = resultsWindow();
  }
  static QList<FrmSingleResult*> singles() {
    QList<FrmSingleResult*> out;
    for (QWidget* f : ui::LoadedForms())
      if (auto* s = qobject_cast<FrmSingleResult*>(f)) out << s;
    return out;
  }
  bool tableExists(const QString& t) { return store::SystemDBConnection().tableExists(t); }
  QStringList columnsOf(db::Connection& c, const QString& t) {
    QStringList out;
    for (const db::ColumnInfo& col : c.columns(t)) out << col.name;
    return out;
  }
  FrmResults* w = nullptr;
};

}  // namespace

TEST_F(SingleMatch, APickOpensItsWindowOnceOnItsOwnTablesDockedBelow) {
  runPorphyry();
  const QString shownInPlace = w->txtMObj->text();
  const int tabKeyInPlace = w->InFocusMObj_TabKey;
  FrmSingleResult* s = pickInNewWindow(1);
  ASSERT_TRUE(s) << dialogs.messageTexts().join(" | ").toStdString();
  const QString title = matching::MatchObjectAt(1).Title;
  EXPECT_EQ(s->windowTitle(), "Single Match Display for " + title + " and " + w->txtQObj->text());
  EXPECT_EQ(s->iM_index, 1);
  EXPECT_EQ(s->sR_tbl, "tbl_Results1");
  EXPECT_EQ(s->dxTreeQObj->tag(), "tbl_Results1");
  EXPECT_EQ(s->txtRank->text(), "2");
  EXPECT_TRUE(s->txtRank->font().bold());
  EXPECT_EQ(s->txtMObj->text(), title);
  EXPECT_FALSE(s->cmdSave->isVisibleTo(s));
  EXPECT_GT(store::SystemDBConnection().scalar("SELECT COUNT(*) FROM tbl_Results1").toInt(), 0);
  EXPECT_GT(s->dxTreeQObj->nodeCount(), 0);
  for (treegrid::TreeColumn* c : s->dxTreeQObj->columns()) EXPECT_FALSE(c->fieldName().startsWith("user_"));
  // The results window keeps the object in place, in the top half; the new one is docked below.
  EXPECT_EQ(w->txtMObj->text(), shownInPlace);
  EXPECT_EQ(w->txtRank->text(), "1");
  EXPECT_EQ(w->InFocusMObj_TabKey, tabKeyInPlace);
  const QRect top = w->frameWidget()->geometry();
  const QSize area = matcher::MdiFrame::instance()->mdiArea()->viewport()->size();
  EXPECT_EQ(top.topLeft(), QPoint(0, 0));
  EXPECT_NEAR(top.height(), area.height() / 2, 2);
  const QRect below = s->frameWidget()->geometry();
  EXPECT_EQ(below.top(), top.bottom() + 1);
  EXPECT_EQ(below.width(), area.width());
  EXPECT_EQ(below.bottom(), area.height() - 1);
  // Moved away, the window docks again at its next activation.
  s->frameWidget()->move(40, 40);
  s->Form_Activate();
  EXPECT_EQ(s->frameWidget()->geometry(), below);

  // The same pick again only activates the window: no second window, no second set of tables.
  // The pick holds every window of the frame while it works; the window comes up once it is free.
  QMdiArea* mdi = matcher::MdiFrame::instance()->mdiArea();
  mdi->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->frameWidget()));
  EXPECT_EQ(pickInNewWindow(1), s);
  EXPECT_EQ(mdi->activeSubWindow(), s->frameWidget()) << "the results window kept the front";
  EXPECT_EQ(singles().size(), 1);
  EXPECT_FALSE(tableExists("tbl_Results2"));

  // Save still writes the object shown in place.
  const QString file = app + "in place.tqr";
  dialogs.queueFile(file);
  w->cmdSave->click();
  db::Connection saved(file);
  EXPECT_EQ(saved.scalar("SELECT MatchObj FROM tbl_Contents").toString(), shownInPlace);
}

// The frame's other windows can reach past its client area, and its scroll bars then take some of
// the room: the window docks whole beside them, and brings no bar of its own.
TEST_F(SingleMatch, DocksWholeBesideTheScrollBarsTheOtherWindowsBring) {
  runPorphyry();
  FrmSingleResult* s = pickInNewWindow(1);
  ASSERT_TRUE(s);
  QMdiArea* mdi = matcher::MdiFrame::instance()->mdiArea();
  auto* matcherWindow = qobject_cast<QMdiSubWindow*>(main->parentWidget());
  ASSERT_TRUE(matcherWindow);
  auto* results = qobject_cast<QMdiSubWindow*>(w->frameWidget());
  const QSize whole = mdi->contentsRect().size();
  const struct {
    const char* name;
    QRect matcher;
    int resultsTop;
  } cases[] = {
      {"a window taller than the area", {0, 0, 300, whole.height() + 120}, 0},
      {"a window wider than the area", {200, 0, whole.width(), 200}, 0},
      {"the results window scrolled above the area's top", {0, 0, 300, 200}, -30},
  };
  for (const auto& c : cases) {
    matcherWindow->showNormal();
    matcherWindow->setGeometry(c.matcher);
    results->setGeometry(0, c.resultsTop, whole.width() / 2, whole.height() / 3);
    // Docked in the same turn of events, before the area has shown or hidden its bars.
    s->Form_Activate();
    flushEvents();
    const QRect view = mdi->viewport()->rect();
    const QRect docked = s->frameWidget()->geometry();
    EXPECT_TRUE(view.contains(docked)) << c.name << ": docked at " << docked.x() << "," << docked.y() << " "
                                       << docked.width() << "x" << docked.height() << " in " << view.width() << "x"
                                       << view.height();
    EXPECT_EQ(docked.top(), results->geometry().bottom() + 1) << c.name;
    EXPECT_GE(results->geometry().top(), 0) << c.name << ": the caption of the results window is out of sight";
  }
}

// After a pick in a window of its own, the pick list names again what the results window shows,
// also once that window has closed; picking the other object in place then shows it there.
TEST_F(SingleMatch, ThePickListNamesTheObjectShownInPlace) {
  runPorphyry();
  const QString inPlace = w->cmbPick->itemText(0);
  FrmSingleResult* s = pickInNewWindow(1);
  ASSERT_TRUE(s);
  EXPECT_EQ(w->cmbPick->currentText(), inPlace);
  s->frameWidget()->close();
  flushEvents();
  ASSERT_TRUE(singles().isEmpty());
  EXPECT_EQ(w->cmbPick->currentText(), inPlace);
  EXPECT_EQ(w->txtMObj->text(), matching::MatchObjectAt(0).Title);

  w->chkNewWindow->setChecked(false);
  w->cmbPick->setCurrentIndex(1);
  emit w->cmbPick->activated(1);
  flushEvents();
  EXPECT_EQ(w->txtMObj->text(), matching::MatchObjectAt(1).Title);
  EXPECT_EQ(w->txtRank->text(), "2");
  EXPECT_EQ(w->cmbPick->currentText(), w->cmbPick->itemText(1));
  EXPECT_TRUE(singles().isEmpty());
}

TEST_F(SingleMatch, ViewAdviceComputesTheAdviceOfItsOwnObject) {
  runPorphyry();
  const QString inPlace = w->txtMObj->text();
  FrmSingleResult* s = pickInNewWindow(1);
  ASSERT_TRUE(s);
  const QString title = matching::MatchObjectAt(1).Title;
  ASSERT_NE(title, inPlace);
  ASSERT_TRUE(s->cmdAdvice->isEnabled());
  s->optShowMatchedInherited->click();
  s->cmdAdvice->click();
  flushEvents();
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messageTexts().join(" | ").toStdString();
  results::FrmAdvice* a = results::FrmAdvice::instance();
  ASSERT_TRUE(a);
  EXPECT_EQ(a->windowTitle(), "Advice for " + title + " and " + w->txtQObj->text());
  EXPECT_EQ(a->txtMobj->text(), title);
  EXPECT_FALSE(a->frameWidget()->isMaximized());
  // The advice is about the window's own object, not the one the results window shows.
  const QStringList details = column("SELECT Details FROM " + matching::kAdvicePosAddTable);
  ASSERT_FALSE(details.isEmpty());
  EXPECT_TRUE(details[0].startsWith("In the instance " + title + ", check to see if ")) << details[0].toStdString();
  EXPECT_TRUE(s->optDunShowInherited->isChecked());
  for (treegrid::TreeNode* n : s->dxTreeQObj->allNodes()) ASSERT_NE(n->text("NodeType"), "inherited");
  EXPECT_EQ(w->txtMObj->text(), inPlace);
  a->frameWidget()->close();
  flushEvents();
}

TEST_F(SingleMatch, ANewRunAndClosingTheResultsWindowUnloadItAndDropItsTables) {
  runPorphyry();
  ASSERT_TRUE(pickInNewWindow(2));
  ASSERT_TRUE(tableExists("tbl_Results1"));
  clickMatch(true);
  ASSERT_TRUE(resultsShown());
  flushEvents();
  EXPECT_TRUE(singles().isEmpty());
  EXPECT_FALSE(tableExists("tbl_Results1"));
  EXPECT_FALSE(w->chkNewWindow->isChecked());

  ASSERT_TRUE(pickInNewWindow(1));
  EXPECT_EQ(singles().value(0)->sR_tbl, "tbl_Results1");
  results::ResultsCloseConfirmed() = true;
  QTimer::singleShot(0, [] {
    if (auto* d = qobject_cast<results::DialogCloseResultsForm*>(QApplication::activeModalWidget())) d->OKButton->click();
  });
  w->frameWidget()->close();
  flushEvents();
  EXPECT_TRUE(singles().isEmpty());
  EXPECT_FALSE(tableExists("tbl_Results1"));
}

TEST_F(SingleMatch, NewColumnKeysAndNamesInEachWindowsOwnTable) {
  runPorphyry();
  FrmSingleResult* s = pickInNewWindow(1);
  ASSERT_TRUE(s);
  const QString file = app + "notes.tqr";
  dialogs.queueFile(file);
  w->cmdSave->click();
  dialogs.queueFile(file);
  matcher::MdiFrame::instance()->MenuFile_Results_Click();
  results::FrmOpenResults* v = nullptr;
  for (QWidget* f : ui::LoadedForms())
    if (auto* o = qobject_cast<results::FrmOpenResults*>(f)) v = o;
  ASSERT_TRUE(v);

  const struct {
    results::ResultsWindowBase* window;
    db::Connection* connection;
    QString table;
  } windows[] = {{w, &store::SystemDBConnection(), "tbl_Results"},
                 {s, &store::SystemDBConnection(), "tbl_Results1"},
                 {v, &v->connection(), "tbl_Results"}};
  for (const auto& win : windows) {
    SCOPED_TRACE(win.window->objectName().toStdString());
    dialogs.clear();
    DialogCreateNewColumn d(win.window);
    d.SetResultsForm(win.window);
    d.show();
    EXPECT_EQ(d.windowTitle(), "Create New Column");
    EXPECT_EQ(d.Label1->text(), "Please enter the name for the new column below:");
    EXPECT_FALSE(d.OKButton->isEnabled());
    // Digits and signs never reach the box; without a name they do nothing.
    QTest::keyClicks(d.TextNewColumn, "1 ");
    EXPECT_EQ(d.TextNewColumn->text(), "");
    EXPECT_TRUE(d.isVisible());
    QTest::keyClicks(d.TextNewColumn, "Re");
    EXPECT_TRUE(d.OKButton->isEnabled());
    QTest::keyClick(d.TextNewColumn, Qt::Key_Backspace);
    QTest::keyClick(d.TextNewColumn, Qt::Key_Backspace);
    EXPECT_FALSE(d.OKButton->isEnabled());
    // A paste of other signs is refused whole.
    d.TextNewColumn->insert("No te");
    EXPECT_EQ(d.TextNewColumn->text(), "");
    // With a name there, a digit runs OK.
    QTest::keyClicks(d.TextNewColumn, "Remark7");
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_TRUE(columnsOf(*win.connection, win.table).contains("user_Remark"));
    treegrid::TreeColumn* c = win.window->dxTreeQObj->columnByFieldName("user_Remark");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->caption(), "Remark");
    EXPECT_FALSE(c->isReadOnly());

    // The same name, in any letter case: the box, the dialog stays with OK disabled.
    for (const QString& again : {QString("Remark"), QString("REMARK")}) {
      dialogs.clear();
      DialogCreateNewColumn d2(win.window);
      d2.SetResultsForm(win.window);
      d2.show();
      QTest::keyClicks(d2.TextNewColumn, again);
      d2.OKButton->click();
      ASSERT_EQ(dialogs.messages().size(), 1);
      EXPECT_EQ(dialogs.messages()[0].text,
                "This column already exists. Please chooose another name for the new column.");
      EXPECT_EQ(dialogs.messages()[0].title, "Column Already Exists");
      EXPECT_EQ(dialogs.messages()[0].buttons, ui::Buttons::OK);
      EXPECT_TRUE(d2.isVisible());
      EXPECT_FALSE(d2.OKButton->isEnabled());
      EXPECT_EQ(d2.TextNewColumn->selectedText(), again);
    }
  }
  // Each column went only into its own window's table.
  EXPECT_EQ(columnsOf(store::SystemDBConnection(), "tbl_Results").count("user_Remark"), 1);
  EXPECT_EQ(columnsOf(store::SystemDBConnection(), "tbl_Results1").count("user_Remark"), 1);
  v->close();
  flushEvents();
}

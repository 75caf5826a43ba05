// File > Open Results on a file saved after a real run: the viewer's rows, titles, scores and
// notes, its run roles, the upgrade of an older file and the files it refuses.
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QRadioButton>
#include <QPushButton>
#include <QTest>

#include "RunHarness.h"
#include "tests/matcher/reports/RecordingTreeOutputs.h"
#include "matcher/matching/Advice.h"
#include "matcher/results/AdviceWindow.h"
#include "matcher/results/DialogCreateNewColumn.h"
#include "matcher/results/FrmOpenResults.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Placement.h"
#include "platform/ui/WindowRule.h"
#include "platform/ui/Units.h"
#include "platform/ui/Status.h"

using namespace tq;
using namespace tq::test;
using results::FrmOpenResults;
using results::FrmResults;

namespace {

class ResultsViewer : public RunHarness {
 protected:
  // A run, a note typed into a new column of its first row, the result saved.
  void runAndSave(const QString& file) {
    putInFocus(store::LeftMdlSys, 2);
    tick(store::RightInsSys, {2, 3, 7});
    clickMatch(true);
    ASSERT_TRUE(resultsShown()) << dialogs.messageTexts().join(" | ").toStdString();
    w = resultsWindow();
    results::DialogCreateNewColumn d(w);
    d.SetResultsForm(w);
    QTest::keyClicks(d.TextNewColumn, "Note");
    d.OKButton->click();
    ASSERT_FALSE(w->dxTreeQObj->roots().empty());
    treegrid::TreeNode* first = w->dxTreeQObj->roots().front();
    notedNode = first->value("NodeID").toLongLong();
    ASSERT_TRUE(first->setValue("user_Note", "seen"));
    dialogs.clear();
    dialogs.queueFile(file);
    w->cmdSave->click();
    ASSERT_TRUE(QFileInfo::exists(file));
  }
  // A viewer of a file saved after a run, and the advice of its tree.
  results::FrmAdvice* adviceOfAViewer(const QString& file, FrmOpenResults*& viewer) {
    runAndSave(file);
    // What the run left to the event loop is done before a user can click anything.
    flushEvents();
    viewer = open(file);
    if (!viewer) return nullptr;
    viewer->cmdAdvice->click();
    flushEvents();
    return results::FrmAdvice::instance();
  }
  FrmOpenResults* open(const QString& file) {
    dialogs.clear();
    dialogs.queueFile(file);
    const QList<QWidget*> before = ui::LoadedForms();
    matcher::MdiFrame::instance()->MenuFile_Results_Click();
    for (QWidget* f : ui::LoadedForms())
      if (!before.contains(f)) return qobject_cast<FrmOpenResults*>(f);
    return nullptr;
  }
  static QStringList rows(treegrid::TreeGrid* tree) {
    QStringList out;
    for (treegrid::TreeNode* n : tree->allNodes()) out << n->value("NodeID").toString() + " " + n->text("MatchType");
    out.sort();
    return out;
  }
  FrmResults* w = nullptr;
  qint64 notedNode = 0;
};

}  // namespace

TEST_F(ResultsViewer, ShowsTheSavedResultAndWritesNotesToTheFile) {
  const QString file = app + "saved.tqr";
  runAndSave(file);
  const QStringList shownInPlace = rows(w->dxTreeQObj);
  const matching::MatchObjectEntry entry = matching::MatchObjectAt(0);

  FrmOpenResults* v = open(file);
  ASSERT_TRUE(v) << dialogs.messageTexts().join(" | ").toStdString();
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messageTexts().join(" | ").toStdString();
  EXPECT_EQ(v->windowTitle(), "Results For Viewing - " + w->txtQObj->text() + " Against " + entry.Title + " (saved.tqr)");
  EXPECT_TRUE(v->isWindow());
  EXPECT_TRUE(v->isVisible());
  EXPECT_EQ(ui::currentStatus(), "Ready.");
  EXPECT_EQ(rows(v->dxTreeQObj), shownInPlace);
  EXPECT_EQ(v->txtQObj->text(), w->txtQObj->text());
  EXPECT_EQ(v->txtMObj->text(), entry.Title);
  EXPECT_EQ(v->txtRank->text(), "N/A");
  EXPECT_FALSE(v->txtRank->isEnabled());
  EXPECT_FALSE(v->cmdSave->isVisibleTo(v));
  EXPECT_EQ(v->txtOverallScore->text(), QString::number(entry.OverallScore, 'g', 15));
  EXPECT_EQ(v->txtPenalties->text(), QString::number(entry.Penalties, 'g', 15));
  EXPECT_EQ(v->txtRewards->text(), QString::number(entry.Rewards, 'g', 15));
  EXPECT_EQ(v->dxTreeQObj->tag(), "tbl_Results");
  // Who entered the query's items comes with the file, under its caption.
  treegrid::TreeColumn* enteredBy = v->dxTreeQObj->columnByFieldName("QEntBy");
  ASSERT_TRUE(enteredBy);
  EXPECT_EQ(enteredBy->caption(), "Entered By");
  {
    db::Connection c(file);
    EXPECT_GT(c.scalar("SELECT COUNT(*) FROM tbl_Results WHERE NodeID > 0 AND QEntBy IS NOT NULL").toInt(), 0);
  }

  // The note column shows without its prefix, editable, and an edit goes into the file.
  treegrid::TreeColumn* note = v->dxTreeQObj->columnByFieldName("user_Note");
  ASSERT_TRUE(note);
  EXPECT_EQ(note->caption(), "Note");
  EXPECT_TRUE(note->isVisible());
  EXPECT_FALSE(note->isReadOnly());
  treegrid::TreeNode* noted = v->dxTreeQObj->findNode(notedNode);
  ASSERT_TRUE(noted);
  EXPECT_EQ(noted->text("user_Note"), "seen");
  ASSERT_TRUE(noted->setValue("user_Note", "seen again"));

  // A second viewer of the same file; the file is compacted only when the last one closes.
  FrmOpenResults* second = open(file);
  ASSERT_TRUE(second);
  EXPECT_NE(second, v);
  v->close();
  flushEvents();
  EXPECT_GT(db::openConnectionCount(file), 0);
  second->close();
  flushEvents();
  EXPECT_EQ(db::openConnectionCount(file), 0);
  db::Connection c(file);
  EXPECT_EQ(c.scalar("SELECT user_Note FROM tbl_Results WHERE NodeID = ?", {notedNode}).toString(), "seen again");
}

TEST_F(ResultsViewer, ViewAdviceComputesTheAdviceOfItsOwnTree) {
  const QString file = app + "advice.tqr";
  runAndSave(file);
  const QString M = w->txtMObj->text(), Q = w->txtQObj->text();
  // The results window's advice on the object it shows, to compare with the viewer's.
  w->cmdAdvice->click();
  flushEvents();
  ASSERT_TRUE(results::FrmAdvice::instance());
  const QStringList liveAdvice = column("SELECT Advice FROM " + matching::kAdvicePosAddTable);
  ASSERT_FALSE(liveAdvice.isEmpty());
  results::FrmAdvice::instance()->frameWidget()->close();
  flushEvents();
  ASSERT_FALSE(results::FrmAdvice::instance());
  store::SystemDBConnection().execute("DELETE FROM " + matching::kAdvicePosAddTable);

  FrmOpenResults* v = open(file);
  ASSERT_TRUE(v);
  v->Form_Activate();
  v->optShowMatchedInherited->click();
  ASSERT_TRUE(v->cmdAdvice->isEnabled());
  v->cmdAdvice->click();
  flushEvents();
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messageTexts().join(" | ").toStdString();
  results::FrmAdvice* a = results::FrmAdvice::instance();
  ASSERT_TRUE(a);
  EXPECT_EQ(a->windowTitle(), "Advice for " + M + " and " + Q);
  EXPECT_EQ(a->txtMobj->text(), M);
  EXPECT_EQ(a->txtQobj->text(), Q);
  EXPECT_TRUE(a->isVisible());
  EXPECT_FALSE(a->frameWidget()->isMaximized());
  // The same rows give the same advice; the viewer's tree then shows no inherited rows.
  EXPECT_EQ(column("SELECT Advice FROM " + matching::kAdvicePosAddTable), liveAdvice);
  EXPECT_TRUE(v->optDunShowInherited->isChecked());
  for (treegrid::TreeNode* n : v->dxTreeQObj->allNodes()) ASSERT_NE(n->text("NodeType"), "inherited");

  // The filters stay as the user set them: filtered rows give no advice.
  v->chkFilterEmpty->setChecked(true);
  v->chkFilterUnmatched->setChecked(true);
  v->cmdAdvice->click();
  flushEvents();
  EXPECT_TRUE(v->chkFilterEmpty->isChecked());
  EXPECT_TRUE(v->chkFilterUnmatched->isChecked());
  EXPECT_EQ(results::FrmAdvice::instance(), a);
  a->frameWidget()->close();
  v->close();
  flushEvents();
}

// A viewer stays in front of the frame, so its advice is a window of its own that the frame owns
// too and that comes in front of the viewer, at its design size as far as the screen holds it; the
// Window menu lists it. The results window's advice puts it back into the frame.
TEST_F(ResultsViewer, TheAdviceOfAViewerIsAWindowInFrontOfIt) {
  FrmOpenResults* v = nullptr;
  results::FrmAdvice* a = adviceOfAViewer(app + "front.tqr", v);
  ASSERT_TRUE(v && a);
  matcher::MdiFrame* frame = matcher::MdiFrame::instance();
  EXPECT_TRUE(a->isWindow());
  EXPECT_TRUE(a->isVisible());
  EXPECT_EQ(a->frameWidget(), a);
  ASSERT_TRUE(a->windowHandle());
  EXPECT_EQ(ui::mainWindow(), frame);
  EXPECT_TRUE(ui::keptInFront(a));
  EXPECT_TRUE(waitFor([a] { return QApplication::activeWindow() == a; }));
  const QSize room = ui::workAreaOf(a).size() - ui::frameExtra(a);
  EXPECT_EQ(a->size(), QSize(ui::px(10845), ui::px(8760)).boundedTo(room).expandedTo(a->minimumSize()));
  EXPECT_TRUE(ui::workAreaOf(a).contains(QRect(a->pos(), a->size() + ui::frameExtra(a))));

  // Listed in the Window menu; choosing it brings it to the front again.
  QMenu menu;
  matcher::MdiFrame::FillWindowList(&menu);
  QAction* entry = nullptr;
  for (QAction* item : menu.actions())
    if (item->text().endsWith(" " + a->windowTitle())) entry = item;
  ASSERT_TRUE(entry) << a->windowTitle().toStdString();
  v->activateWindow();
  ASSERT_TRUE(waitFor([v] { return QApplication::activeWindow() == v; }));
  entry->trigger();
  EXPECT_TRUE(waitFor([a] { return QApplication::activeWindow() == a; }));

  // The results window's advice goes into the frame, maximised; the viewer's comes out again.
  w->cmdAdvice->click();
  flushEvents();
  ASSERT_EQ(results::FrmAdvice::instance(), a);
  EXPECT_FALSE(a->isWindow());
  ASSERT_TRUE(qobject_cast<QMdiSubWindow*>(a->frameWidget()));
  EXPECT_TRUE(a->frameWidget()->isMaximized());
  v->cmdAdvice->click();
  flushEvents();
  ASSERT_EQ(results::FrmAdvice::instance(), a);
  EXPECT_TRUE(a->isWindow());
  EXPECT_TRUE(a->isVisible());
  a->close();
  v->close();
  flushEvents();
  EXPECT_FALSE(results::FrmAdvice::instance());
}

// Arrange from the advice of a viewer: the viewer above, the frame below it with the advice in
// its client area; once the viewer closes the frame is maximised again.
TEST_F(ResultsViewer, ArrangeFromAViewerGivesTheFrameBackOnceTheViewerCloses) {
  matcher::MdiFrame* frame = matcher::MdiFrame::instance();
  ASSERT_TRUE(frame->isMaximized());
  FrmOpenResults* v = nullptr;
  results::FrmAdvice* a = adviceOfAViewer(app + "arranged.tqr", v);
  ASSERT_TRUE(v && a);
  a->cmdArrange_Click();
  flushEvents();
  EXPECT_FALSE(frame->isMaximized());
  EXPECT_GE(frame->frameGeometry().top(), v->frameGeometry().bottom());
  auto* sub = qobject_cast<QMdiSubWindow*>(a->frameWidget());
  ASSERT_TRUE(sub);
  EXPECT_TRUE(sub->isVisible());
  // The frame's client area, or the advice's least size where that is more: the area scrolls to it.
  EXPECT_EQ(sub->geometry(), QRect(QPoint(0, 0), frame->mdiArea()->viewport()->size().expandedTo(
                                                     sub->minimumSize().expandedTo(sub->minimumSizeHint()))));

  v->close();
  EXPECT_TRUE(waitFor([frame] { return frame->isMaximized(); }));
  a->close();
  flushEvents();
}

TEST_F(ResultsViewer, RunRolesFollowTheViewerLastActivated) {
  const QString modelFirst = app + "model.tqr";
  runAndSave(modelFirst);
  // A second file with the roles of an instance against models.
  const QString instanceFirst = app + "instance.tqr";
  ASSERT_TRUE(QFile::copy(modelFirst, instanceFirst));
  {
    db::Connection c(instanceFirst);
    c.execute("UPDATE tbl_Contents SET QObjIsIns = -1, MObjIsIns = 0, QObjAsIns = -1");
  }
  FrmOpenResults* a = open(modelFirst);
  FrmOpenResults* b = open(instanceFirst);
  ASSERT_TRUE(a && b);
  const auto roles = [] {
    const matching::RunFlags& r = matching::CurrentRun();
    return QString("%1%2%3").arg(r.QObjIsIns).arg(r.MObjIsIns).arg(r.QObjAsIns);
  };
  EXPECT_EQ(roles(), "101");
  a->Form_Activate();
  EXPECT_EQ(roles(), "010");
  b->Form_Activate();
  EXPECT_EQ(roles(), "101");
  // The frequency columns are worded by the roles of each file.
  EXPECT_NE(a->dxTreeQObj->columnByFieldName("QFreq")->caption(), b->dxTreeQObj->columnByFieldName("QFreq")->caption());
  a->close();
  b->close();
  flushEvents();
}

TEST_F(ResultsViewer, AnOlderFileIsUpgradedWithItsNotesAndWrongFilesAreRefused) {
  const QString file = app + "v3.tqr";
  runAndSave(file);
  {
    db::Connection c(file);
    c.execute("UPDATE tbl_VersionDetails SET DetailValueLong = 3 WHERE DetailKey = 'VersionID'");
  }
  QStringList first;
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening);
    FrmOpenResults* v = open(file);
    ASSERT_TRUE(v) << dialogs.messageTexts().join(" | ").toStdString();
    const QStringList shown = rows(v->dxTreeQObj);
    if (opening == 0) first = shown;
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown, first);
    treegrid::TreeNode* noted = v->dxTreeQObj->findNode(notedNode);
    ASSERT_TRUE(noted);
    EXPECT_EQ(noted->text("user_Note"), "seen");
    v->close();
    flushEvents();
  }

  // A damaged file, one whose upgrade fails, and a missing one.
  const QString damaged = app + "damaged.tqr";
  {
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(FileBytes(file).left(1024));
  }
  const QString broken = app + "broken.tqr";
  ASSERT_TRUE(QFile::copy(file, broken));
  {
    db::Connection c(broken);
    c.execute("DROP TABLE tbl_MatchedObj");
  }
  const QByteArray brokenBytes = FileBytes(broken);
  const QString invalid("The database you have selected does not appear to be \r\na valid ZYN Tessor Results Database.");
  const struct {
    QString file;
    QString text;
    QString title;
  } refused[] = {{damaged, invalid, "Invalid Database"},
                 {broken, invalid, "Invalid Database"},
                 {app + "missing.tqr", "File Doesn't Exist!", "Tessor"}};
  for (const auto& r : refused) {
    SCOPED_TRACE(r.file.toStdString());
    EXPECT_EQ(open(r.file), nullptr);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, r.text);
    EXPECT_EQ(dialogs.messages()[0].title, r.title);
  }
  EXPECT_EQ(FileBytes(broken), brokenBytes);
}

TEST_F(ResultsViewer, PrintsWithItsOwnSubtitleAndItsDefaultItemPrints) {
  const QString file = app + "saved.tqr";
  runAndSave(file);
  FrmOpenResults* v = open(file);
  ASSERT_TRUE(v);
  test::RecordingTreeOutputs outputs;
  reports::TreeOutputHost* saved = v->treeOutputs();
  v->setTreeOutputs(&outputs);
  v->menuItem("Menu_PrintJava")->trigger();
  v->setTreeOutputs(saved);
  ASSERT_EQ(outputs.calls.size(), 1u);
  const int subtitle = outputs.calls[0].subtitleKind;
  EXPECT_EQ(subtitle, 3);
  const QString pdf = app + "viewer.pdf";
  dialogs.clear();
  dialogs.queuePrinterPdf(pdf);
  QAction* printDefault = v->menuItem("Menu_PrintGraphviz");
  ASSERT_TRUE(printDefault);
  EXPECT_EQ(printDefault->text(), "Print &Default...");
  printDefault->trigger();
  EXPECT_TRUE(FileBytes(pdf).startsWith("%PDF"));
  ASSERT_EQ(dialogs.log().size(), 1);
  EXPECT_EQ(dialogs.log()[0].text, v->txtQObj->text() + " Matching Against " + v->txtMObj->text());
  v->close();
  flushEvents();
}

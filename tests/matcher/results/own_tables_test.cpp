// The viewer of a saved results file and the single-match window answer from their own tables: a
// double-click explains a row from the file's (or the window's numbered) item tables, and the two
// reference items of the popup open the reference list of the right file at the row's reference.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "RunHarness.h"
#include "matcher/results/AdditionExplanations.h"
#include "matcher/results/FrmOpenResults.h"
#include "matcher/results/FrmSingleResult.h"
#include "matcher/results/ResultsHost.h"
#include "matcher/shell/RecordViewers.h"
#include "platform/ui/FormRegistry.h"

using namespace tq;
using namespace tq::test;
using results::FrmOpenResults;
using results::FrmSingleResult;
using results::ResultsWindowBase;
using treegrid::TreeGrid;
using treegrid::TreeNode;

namespace {

qint64 idOf(TreeNode* n, const char* field) { return std::abs(n->text(field).toLongLong()); }

// What the already-matched dialog showed: its title line, its list and the explanation of the
// first item once clicked.
struct AlreadyMatchedSeen {
  bool shown = false;
  QString title;
  QStringList items;
  QString explanation;
};

class OwnTables : public RunHarness {
 protected:
  void runPorphyry() {
    putInFocus(store::LeftMdlSys, 2);
    tick(store::RightInsSys, {2, 3, 7});
    clickMatch(true);
    ASSERT_TRUE(resultsShown()) << dialogs.messageTexts().join(" | ").toStdString();
    w = resultsWindow();
  }
  FrmSingleResult* pickInNewWindow(int index) {
    w->chkNewWindow->setChecked(true);
    w->cmbPick->setCurrentIndex(index);
    emit w->cmbPick->activated(index);
    flushEvents();
    for (QWidget* f : ui::LoadedForms())
      if (auto* s = qobject_cast<FrmSingleResult*>(f)) return s;
    return nullptr;
  }
  QString save() {
    const QString file = app + "saved.tqr";
    dialogs.queueFile(file);
    w->cmdSave->click();
    return QFileInfo::exists(file) ? file : QString();
  }
  FrmOpenResults* open(const QString& file) {
    dialogs.queueFile(file);
    const QList<QWidget*> before = ui::LoadedForms();
    matcher::MdiFrame::instance()->MenuFile_Results_Click();
    for (QWidget* f : ui::LoadedForms())
      if (!before.contains(f)) return qobject_cast<FrmOpenResults*>(f);
    return nullptr;
  }
  // Shown rows of a match type, in the order of the tree.
  static QList<TreeNode*> rowsOfType(TreeGrid* tree, const QString& type) {
    QList<TreeNode*> out;
    for (TreeNode* n : tree->allNodes())
      if (n->text("MatchType") == type) out << n;
    return out;
  }
  // A double-click on the row's attribute text, as a user makes it.
  static void doubleClick(TreeGrid* tree, TreeNode* node) {
    tree->makeVisible(node);
    const QRect r = tree->visualRect(tree->indexOf(node, tree->columnByFieldName("QAtt")->index()));
    ASSERT_TRUE(r.isValid());
    const QPoint onText(r.right() - 4, r.center().y());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, onText);
    ASSERT_EQ(tree->focusedNode(), node);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, onText);
  }
  // The text of the box a double-click on the row shows; empty when none shows.
  QString explanationOf(TreeGrid* tree, TreeNode* node) {
    dialogs.clear();
    doubleClick(tree, node);
    if (dialogs.messages().size() != 1) return {};
    EXPECT_EQ(dialogs.messages()[0].title, "Individual Match Item Information");
    return dialogs.messages()[0].text;
  }
  AlreadyMatchedSeen alreadyMatchedOf(TreeGrid* tree, TreeNode* node) {
    AlreadyMatchedSeen seen;
    QTimer::singleShot(0, [&seen] {
      auto* d = qobject_cast<results::DialogAdditionExplanations*>(QApplication::activeModalWidget());
      if (!d) return;
      seen.shown = true;
      seen.title = d->lblTitle->text();
      for (int i = 0; i < d->lvwItems->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* e = d->lvwItems->topLevelItem(i);
        seen.items << QStringList{e->text(0), e->text(1), e->text(2), e->text(3)}.join(" | ");
      }
      if (d->lvwItems->topLevelItemCount() > 0) {
        d->lvwItems->setCurrentItem(d->lvwItems->topLevelItem(0));
        d->lvwItems_Click();
        seen.explanation = d->txtExplanation->toPlainText();
      }
      d->OKButton->click();
    });
    doubleClick(tree, node);
    return seen;
  }

  // Two exact rows to recast, and the match item to list as the alternative of the second.
  struct RecastRows {
    qint64 ako = 0, akoMatchItem = 0, akoQueryItem = 0;
    qint64 am = 0, amQueryItem = 0;
    qint64 alternative = 0;
  };
  static RecastRows recastRows(TreeNode* ako, TreeNode* am, TreeNode* alternativeOf) {
    return {ako->key().toLongLong(), idOf(ako, "MNID"), idOf(ako, "QNID"),
            am->key().toLongLong(),  idOf(am, "QNID"),  idOf(alternativeOf, "MNID")};
  }
  // Recasts two exact rows of a results table so that their explanations must read the item
  // tables: the first becomes a pairing of kinds of attributes whose two attributes are renamed,
  // the second an already-matched query item with one listed alternative, renamed too.
  static void recast(db::Connection& c, const QString& number, const RecastRows& r) {
    c.execute("UPDATE tbl_Results" + number + " SET MatchType = 'AKOAttexact' WHERE NodeID = ?", {r.ako});
    c.execute("UPDATE tbl_MatchedObj" + number + " SET Attribute = 'SavedMatchAttribute' WHERE NodeID = ?",
              {r.akoMatchItem});
    c.execute("UPDATE tbl_QueriedObj" + number + " SET Attribute = 'SavedQueryAttribute' WHERE NodeID = ?",
              {r.akoQueryItem});
    c.execute("UPDATE tbl_Results" + number + " SET MatchType = 'alreadyMatched' WHERE NodeID = ?", {r.am});
    c.execute("UPDATE tbl_MatchedObj" + number +
                  " SET Attribute = 'SavedAlternative', NodeValue = 'saved value', Frequency = 'present' WHERE NodeID = ?",
              {r.alternative});
    c.execute("INSERT INTO tbl_AdditionalResults" + number +
                  " (MObjNodeID, QObjNodeID, MatchType) VALUES (?, ?, 'alreadyMatchedIns_exact')",
              {r.alternative, r.amQueryItem});
  }

  // Checks the explanations of the recast rows of a window whose titles are Q and M.
  void expectRecastExplanations(TreeGrid* tree, qint64 akoId, qint64 amId, const QString& Q, const QString& M) {
    TreeNode* ako = tree->findNode(akoId);
    TreeNode* am = tree->findNode(amId);
    ASSERT_TRUE(ako && am);
    ASSERT_EQ(ako->text("MatchType"), "AKOAttexact");
    EXPECT_EQ(explanationOf(tree, ako), "This is a match because " + M + " has SavedMatchAttribute " +
                                            ako->text("MValue") + ", and " + Q + " has SavedQueryAttribute " +
                                            ako->text("QValue") + ".");
    const AlreadyMatchedSeen seen = alreadyMatchedOf(tree, am);
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, "Below is a list of items from " + M + " that match better with other attributes of \r\n" + Q +
                              " than " + am->text("Attribute") + " " + am->text("QValue"));
    EXPECT_EQ(seen.items, QStringList{"SavedAlternative | saved value | present | alreadyMatchedIns_exact"});
    // The text box shows the explanation's CR LF as its line break.
    EXPECT_EQ(seen.explanation, "This could have been a match because " + M + " and " + Q +
                                    " both have SavedAlternative saved value.\nHowever, " + Q + "'s " +
                                    am->text("Attribute") + " " + am->text("QValue") + " has already been matched.");
  }

  results::FrmResults* w = nullptr;
};

}  // namespace

TEST_F(OwnTables, TheViewerExplainsRowsFromItsFile) {
  runPorphyry();
  const QString Q = w->txtQObj->text(), M = w->txtMObj->text();
  w->optShowAllInheritance->click();
  const QList<TreeNode*> exact = rowsOfType(w->dxTreeQObj, "exact");
  const QList<TreeNode*> kindOf = rowsOfType(w->dxTreeQObj, "exactAKO");
  ASSERT_GE(exact.size(), 3);
  ASSERT_FALSE(kindOf.isEmpty());
  // What the results window says of two rows, to be said again from the file.
  const struct {
    qint64 id;
    QString text;
  } said[] = {{exact[0]->key().toLongLong(), explanationOf(w->dxTreeQObj, exact[0])},
              {kindOf[0]->key().toLongLong(), explanationOf(w->dxTreeQObj, kindOf[0])}};
  EXPECT_EQ(said[0].text, "This is a match because " + M + " and " + Q + " both have " + exact[0]->text("Attribute") +
                              " " + exact[0]->text("MValue") + ".");
  EXPECT_TRUE(said[1].text.startsWith("This is a match because ")) << said[1].text.toStdString();
  const RecastRows rows = recastRows(exact[1], exact[2], exact[0]);
  const QString file = save();
  ASSERT_FALSE(file.isEmpty());
  {
    // Only the file is recast: the working tables keep the run's rows and attributes.
    db::Connection c(file);
    recast(c, "", rows);
  }

  FrmOpenResults* v = open(file);
  ASSERT_TRUE(v) << dialogs.messageTexts().join(" | ").toStdString();
  v->optShowAllInheritance->click();
  for (const auto& s : said) {
    TreeNode* n = v->dxTreeQObj->findNode(s.id);
    ASSERT_TRUE(n) << s.id;
    EXPECT_EQ(explanationOf(v->dxTreeQObj, n), s.text);
    EXPECT_TRUE(v->isEnabled());
  }
  expectRecastExplanations(v->dxTreeQObj, rows.ako, rows.am, Q, M);
  EXPECT_TRUE(v->isEnabled());
  v->close();
  flushEvents();
}

TEST_F(OwnTables, TheSingleMatchWindowExplainsRowsFromItsNumberedTables) {
  runPorphyry();
  const QString Q = w->txtQObj->text();
  FrmSingleResult* s = pickInNewWindow(1);
  ASSERT_TRUE(s) << dialogs.messageTexts().join(" | ").toStdString();
  const QString M = matching::MatchObjectAt(1).Title;
  ASSERT_NE(M, w->txtMObj->text());
  s->optShowAllInheritance->click();
  const QList<TreeNode*> exact = rowsOfType(s->dxTreeQObj, "exact");
  ASSERT_GE(exact.size(), 3);
  // The window's own object is named, not the one the results window shows.
  EXPECT_EQ(explanationOf(s->dxTreeQObj, exact[0]), "This is a match because " + M + " and " + Q + " both have " +
                                                         exact[0]->text("Attribute") + " " + exact[0]->text("MValue") +
                                                         ".");
  const RecastRows rows = recastRows(exact[1], exact[2], exact[0]);
  recast(store::SystemDBConnection(), "1", rows);
  s->dxtreeQObj_Refresh();
  expectRecastExplanations(s->dxTreeQObj, rows.ako, rows.am, Q, M);
}

// The popup's two reference items of a viewer and of a single-match window, as the results
// window's: the file whose references the row's items name, and the row's reference.
TEST_F(OwnTables, ReferenceItemsOpenTheRightFileAtTheRowsReference) {
  struct Viewer final : results::ResultsHost {
    void showReferences(const QString& path, const QString& guid) override { shown << path + " " + guid; }
    void showFind(treegrid::TreeGrid*) override {}
    void showColumnChooser(treegrid::TreeGrid*) override {}
    QStringList shown;
  } viewer;
  results::ResultsHost* shellHost = results::CurrentResultsHost();
  runPorphyry();
  const QString file = save();
  ASSERT_FALSE(file.isEmpty());
  FrmSingleResult* s = pickInNewWindow(1);
  FrmOpenResults* v = open(file);
  ASSERT_TRUE(s && v);
  results::SetResultsHost(&viewer);

  const auto pairedRow = [](ResultsWindowBase* win) -> TreeNode* {
    for (TreeNode* n : win->dxTreeQObj->allNodes())
      if (n->text("MatchType") == "exact" && !n->text("QRef").isEmpty() && !n->text("MRef").isEmpty()) return n;
    return nullptr;
  };
  const auto popupOn = [](ResultsWindowBase* win, const char* column) {
    win->dxTreeQObj->setFocusedColumn(win->dxTreeQObj->columnByFieldName(column));
    emit win->dxTreeQObj->mouseReleased(Qt::RightButton, {}, QPoint(5, 5));
    win->Menu->hide();
  };
  const struct {
    ResultsWindowBase* window;
    const char* column;
    const char* item;
    const char* refField;
    QString path;
    QString caption;
  } cases[] = {
      {v, "QAtt", "Menu_ViewCurrentQRecordReference", "QRef", file, w->txtQObj->text()},
      {v, "MAtt", "Menu_ViewCurrentMRecordReference", "MRef", file, w->txtMObj->text()},
      {s, "QAtt", "Menu_ViewCurrentQRecordReference", "QRef", db("TQ_sys_models.zyn"), w->txtQObj->text()},
      {s, "MAtt", "Menu_ViewCurrentMRecordReference", "MRef", db("TQ_sys_instances.zyn"), matching::MatchObjectAt(1).Title},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window->objectName().toStdString() + " " + c.item);
    TreeNode* row = pairedRow(c.window);
    ASSERT_TRUE(row);
    c.window->dxTreeQObj->setFocusedNode(row);
    popupOn(c.window, c.column);
    QAction* item = c.window->menuItem(c.item);
    ASSERT_TRUE(item->isEnabled());
    EXPECT_EQ(item->text(), "View Current Record Reference for " + c.caption);
    viewer.shown.clear();
    item->trigger();
    const QString guid = row->text(c.refField);
    EXPECT_EQ(viewer.shown, QStringList{c.path + " " + guid});
    // The file named holds that reference.
    db::Connection refs(c.path, db::Connection::Mode::ReadOnly);
    EXPECT_EQ(refs.scalar("SELECT COUNT(*) FROM tbl_References WHERE RefGUID = ?", {guid}).toInt(), 1);
  }
  // With no focused row both windows still open the list, at its first reference.
  for (ResultsWindowBase* win : {static_cast<ResultsWindowBase*>(v), static_cast<ResultsWindowBase*>(s)}) {
    viewer.shown.clear();
    win->dxTreeQObj->setFocusedNode(nullptr);
    win->menuItem("Menu_ViewCurrentMRecordReference")->trigger();
    EXPECT_EQ(viewer.shown.size(), 1) << win->objectName().toStdString();
    EXPECT_TRUE(viewer.shown.value(0).endsWith(" ")) << viewer.shown.value(0).toStdString();
  }
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messageTexts().join(" | ").toStdString();
  results::SetResultsHost(shellHost);
  v->close();
  flushEvents();
}

// Through the shell's reference viewer: the viewer's file shows its own copy of the reference; a
// file that cannot be read gives the box, and no reference viewer stays.
TEST_F(OwnTables, TheShellsReferenceViewerShowsTheFilesReference) {
  runPorphyry();
  const QString file = save();
  ASSERT_FALSE(file.isEmpty());
  FrmSingleResult* s = pickInNewWindow(1);
  ASSERT_TRUE(s);
  TreeNode* row = nullptr;
  for (TreeNode* n : w->dxTreeQObj->allNodes())
    if (n->text("MatchType") == "exact" && !n->text("MRef").isEmpty()) row = n;
  ASSERT_TRUE(row);
  const qint64 rowId = row->key().toLongLong();
  const QString guid = row->text("MRef");
  {
    db::Connection c(file);
    c.execute("UPDATE tbl_References SET Title = 'The saved copy' WHERE RefGUID = ?", {guid});
  }
  FrmOpenResults* v = open(file);
  ASSERT_TRUE(v);
  ASSERT_TRUE(results::CurrentResultsHost());

  QString shownGuid, shownTitle;
  bool listShown = false;
  const auto readList = [&] {
    QTimer::singleShot(0, [&] {
      auto* list = qobject_cast<matcher::FrmReferences*>(QApplication::activeModalWidget());
      if (!list) return;
      listShown = true;
      TreeNode* focused = list->tree()->focusedNode();
      shownGuid = focused ? focused->text("RefGUID") : QString();
      shownTitle = list->boxText("Title");
      list->reject();
    });
  };
  TreeNode* inViewer = v->dxTreeQObj->findNode(rowId);
  ASSERT_TRUE(inViewer);
  v->dxTreeQObj->setFocusedNode(inViewer);
  readList();
  v->menuItem("Menu_ViewCurrentMRecordReference")->trigger();
  EXPECT_TRUE(listShown);
  EXPECT_EQ(shownGuid, guid);
  EXPECT_EQ(shownTitle, "The saved copy");
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messageTexts().join(" | ").toStdString();

  // The single-match window's match object came from a knowledge base that is gone.
  ASSERT_TRUE(QFile::remove(db("TQ_sys_instances.zyn")));
  listShown = false;
  readList();
  s->menuItem("Menu_ViewCurrentMRecordReference")->trigger();
  EXPECT_FALSE(listShown);
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_EQ(dialogs.messages()[0].text, "Reference cannot be displayed.");
  EXPECT_EQ(dialogs.messages()[0].title, "Reference Error");
  EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Information);
  EXPECT_FALSE(QFileInfo::exists(db("TQ_sys_instances.zyn")));
  v->close();
  flushEvents();
}

// After a real run: Find on either side of the tree in the results window, a single-match window
// and a viewer of saved results; the viewers side by side (their captions, places and the Window
// menu); the rows' icons and the first column of a results tree.
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QWindow>

#include "RunHarness.h"
#include "matcher/results/FrmOpenResults.h"
#include "matcher/results/FrmSingleResult.h"
#include "matcher/shell/FindDialog.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/WindowRule.h"
#include "platform/ui/Placement.h"

using namespace tq;
using namespace tq::test;
using results::FrmOpenResults;
using results::FrmResults;
using results::FrmSingleResult;
using results::ResultsWindowBase;

namespace {

class FindAndViewers : public RunHarness {
 protected:
  void runPorphyry() {
    putInFocus(store::LeftMdlSys, 2);
    tick(store::RightInsSys, {2, 3, 7});
    clickMatch(true);
    ASSERT_TRUE(resultsShown()) << dialogs.messageTexts().join(" | ").toStdString();
    w = resultsWindow();
    flushEvents();
  }
  void save(const QString& file) {
    dialogs.clear();
    dialogs.queueFile(file);
    w->cmdSave->click();
    ASSERT_TRUE(QFileInfo::exists(file));
  }
  FrmOpenResults* open(const QString& file) {
    dialogs.clear();
    dialogs.queueFile(file);
    const QList<QWidget*> before = ui::LoadedForms();
    matcher::MdiFrame::instance()->MenuFile_Results_Click();
    flushEvents();
    for (QWidget* f : ui::LoadedForms())
      if (!before.contains(f)) return qobject_cast<FrmOpenResults*>(f);
    return nullptr;
  }
  FrmSingleResult* pickInNewWindow(int index) {
    w->chkNewWindow->setChecked(true);
    w->cmbPick->setCurrentIndex(index);
    emit w->cmbPick->activated(index);
    flushEvents();
    w->chkNewWindow->setChecked(false);
    for (QWidget* f : ui::LoadedForms())
      if (auto* s = qobject_cast<FrmSingleResult*>(f)) return s;
    return nullptr;
  }

  // What the user met in the Find dialog opened from the window's popup menu.
  struct FindSeen {
    QWidget* owner = nullptr;
    QStringList captions;
  };
  // Find through the window's popup item: the text in the column of that caption, any part of it.
  FindSeen find(ResultsWindowBase* win, const QString& caption, const QString& text) {
    FindSeen seen;
    QTimer::singleShot(0, [&] {
      auto* d = qobject_cast<matcher::DialogFind*>(QApplication::activeModalWidget());
      ASSERT_TRUE(d);
      seen.owner = d->parentWidget();
      for (int i = 0; i < d->cbmSearchField->count(); ++i) seen.captions << d->cbmSearchField->itemText(i);
      d->SearchText->setText(text);
      d->cbmSearchField->setCurrentText(caption);
      d->cboMatchWhat->setCurrentText("Any Part of Field");
      if (d->cbmSearchField->currentText() != caption) {
        d->reject();
        return;
      }
      d->FindButton->click();
    });
    win->menuItem("Menu_Find")->trigger();
    flushEvents();
    return seen;
  }

  // The value part ("Attribute - value") of the first row whose cell of that field has one.
  static QString someValue(treegrid::TreeGrid* tree, const QString& field) {
    for (treegrid::TreeNode* n : tree->allNodes()) {
      const QString cell = n->text(field);
      const QString v = (cell.contains(" - ") ? cell.section(" - ", 1) : cell).trimmed();
      if (v.size() > 3 && !v.contains("-->") && !v.contains("<--")) return v;
    }
    return {};
  }
  // The rows whose search mark names the field, and the rows whose cell of the field holds text.
  static QStringList marked(treegrid::TreeGrid* tree, const QString& field) {
    QStringList out;
    for (treegrid::TreeNode* n : tree->allNodes())
      if (n->searchMark().toString() == field) out << n->text("NodeID");
    out.sort();
    return out;
  }
  static QStringList holding(treegrid::TreeGrid* tree, const QString& field, const QString& text) {
    QStringList out;
    for (treegrid::TreeNode* n : tree->allNodes())
      if (n->text(field).contains(text, Qt::CaseInsensitive)) out << n->text("NodeID");
    out.sort();
    return out;
  }

  // Find on the query's and on the match object's value column of a window: the hits are marked
  // in the shown column of that caption and drawn yellow there.
  void findOnBothSides(ResultsWindowBase* win, const QString& where) {
    treegrid::TreeGrid* tree = win->dxTreeQObj;
    const struct {
      QString caption;
      const char* shownField;
    } sides[] = {{win->txtQObj->text() + "'s Value", "QKBElement"}, {win->txtMObj->text() + "'s Value", "MKBElement"}};
    for (const auto& side : sides) {
      SCOPED_TRACE((where + ": " + side.caption).toStdString());
      const QString text = someValue(tree, side.shownField);
      ASSERT_FALSE(text.isEmpty());
      const FindSeen seen = find(win, side.caption, text);
      EXPECT_TRUE(seen.captions.contains(side.caption));
      EXPECT_EQ(seen.owner, win->window());
      const QStringList hits = marked(tree, side.shownField);
      EXPECT_FALSE(hits.isEmpty());
      EXPECT_EQ(hits, holding(tree, side.shownField, text));
      EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messageTexts().join(" | ").toStdString();
      treegrid::TreeNode* hit = tree->findNode(hits.value(0).toLongLong());
      ASSERT_TRUE(hit);
      QColor background(Qt::white), foreground(Qt::black);
      results::ColourResultNode(hit, tree->columnByFieldName(side.shownField), false, background, foreground);
      EXPECT_EQ(background, QColor(255, 255, 0));
    }
  }

  FrmResults* w = nullptr;
};

}  // namespace

TEST_F(FindAndViewers, FindMarksHitsOnBothSidesOfEveryResultsWindow) {
  runPorphyry();
  const QString file = app + "find.tqr";
  save(file);
  findOnBothSides(w, "results window");

  FrmSingleResult* single = pickInNewWindow(1);
  ASSERT_TRUE(single);
  flushEvents();
  findOnBothSides(single, "single-match window");

  FrmOpenResults* viewer = open(file);
  ASSERT_TRUE(viewer);
  findOnBothSides(viewer, "viewer");
  // Find from the viewer leaves the viewer in front, not the frame it was opened from.
  EXPECT_EQ(QApplication::activeWindow(), viewer);
  viewer->close();
  flushEvents();
}

TEST_F(FindAndViewers, ViewersOpenCascadedWithTheirResultsInTheirCaptionsAndInTheWindowMenu) {
  runPorphyry();
  const QString Q = w->txtQObj->text();
  const QString first = matching::MatchObjectAt(0).Title, second = matching::MatchObjectAt(1).Title;
  save(app + "first.tqr");
  w->cmbPick->setCurrentIndex(1);
  emit w->cmbPick->activated(1);
  flushEvents();
  ASSERT_EQ(w->txtMObj->text(), second);
  save(app + "second.tqr");

  FrmOpenResults* a = open(app + "first.tqr");
  FrmOpenResults* b = open(app + "second.tqr");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->windowTitle(), "Results For Viewing - " + Q + " Against " + first + " (first.tqr)");
  EXPECT_EQ(b->windowTitle(), "Results For Viewing - " + Q + " Against " + second + " (second.tqr)");
  EXPECT_EQ(results::ResultsViewerCaption("", "", app + "empty.tqr"), "Results For Viewing - empty.tqr");
  EXPECT_EQ(results::ResultsViewerCaption("Q/1", "M", app + "Q-1 Against M.tqr"), "Results For Viewing - Q/1 Against M");
  // The second below and right of the first, the first one's caption left in sight.
  EXPECT_GT(b->x(), a->x());
  EXPECT_GT(b->frameGeometry().top(), a->frameGeometry().top());
  EXPECT_GE(b->frameGeometry().top(), a->geometry().top());
  EXPECT_EQ(QApplication::activeWindow(), b);

  // The frame's Window menu and a child's list both viewers; a choice brings one to the front.
  QMenu list;
  matcher::MdiFrame::FillWindowList(&list);
  QStringList entries;
  for (QAction* act : list.actions())
    if (!act->isSeparator()) entries << act->text().section(' ', 1);
  EXPECT_TRUE(entries.contains(a->windowTitle())) << entries.join(" | ").toStdString();
  EXPECT_TRUE(entries.contains(b->windowTitle())) << entries.join(" | ").toStdString();
  EXPECT_TRUE(entries.contains("Results"));
  QMenu* childWindowMenu = w->menus().value(1);
  ASSERT_TRUE(childWindowMenu);
  emit childWindowMenu->aboutToShow();
  QAction* toFirst = nullptr;
  for (QAction* act : childWindowMenu->actions())
    if (act->text().endsWith(a->windowTitle())) toFirst = act;
  ASSERT_TRUE(toFirst);
  toFirst->trigger();
  flushEvents();
  EXPECT_EQ(QApplication::activeWindow(), a);

  // A closed viewer leaves the list.
  b->close();
  flushEvents();
  matcher::MdiFrame::FillWindowList(&list);
  entries.clear();
  for (QAction* act : list.actions()) entries << act->text();
  EXPECT_FALSE(entries.join("|").contains("second.tqr"));
  EXPECT_TRUE(entries.join("|").contains("first.tqr"));
  a->close();
  flushEvents();
}

// Viewers are kept in front of the frame by the window manager, and Window > Tile gives them the
// frame's client area apart from each other.
TEST_F(FindAndViewers, ViewersStayInFrontOfTheFrameAndTileApart) {
  runPorphyry();
  save(app + "first.tqr");
  FrmOpenResults* a = open(app + "first.tqr");
  FrmOpenResults* b = open(app + "first.tqr");
  ASSERT_TRUE(a && b);
  matcher::MdiFrame* frame = matcher::MdiFrame::instance();
  for (FrmOpenResults* v : {a, b}) {
    ASSERT_TRUE(v->windowHandle());
    EXPECT_EQ(ui::mainWindow(), frame);
    EXPECT_TRUE(ui::keptInFront(v));
    EXPECT_TRUE(v->isWindow());
    EXPECT_EQ(v->parentWidget(), nullptr);
  }

  frame->MenuWindow_Tile_Click();
  flushEvents();
  const QRect client(frame->geometry().x(), frame->geometry().y() + frame->menuBar()->height(), frame->width(),
                     frame->height() - frame->menuBar()->height());
  const QRect areaA(a->pos(), a->size() + ui::frameExtra(a)), areaB(b->pos(), b->size() + ui::frameExtra(b));
  EXPECT_FALSE(areaA.intersects(areaB)) << RectText(areaA).toStdString() << " and " << RectText(areaB).toStdString();
  for (const QRect& r : {areaA, areaB})
    EXPECT_TRUE(client.contains(r)) << RectText(r).toStdString() << " in " << RectText(client).toStdString();
  // Each keeps the room it needs at the least.
  for (FrmOpenResults* v : {a, b}) EXPECT_GE(v->width(), v->minimumWidth());
  // The frame's own children are tiled as before.
  EXPECT_EQ(main->subWindow()->geometry().topLeft(), QPoint(0, 0));
  a->close();
  b->close();
  flushEvents();
}

// The rows keep their attribute icons through "Refresh Treeview", and the first column, which
// carries the tree, the icons and the texts, has their room from the first display on.
TEST_F(FindAndViewers, FirstColumnFitsFromTheFirstDisplayAndRefreshKeepsTheIcons) {
  runPorphyry();
  treegrid::TreeGrid* tree = w->dxTreeQObj;
  auto check = [tree](const char* when) {
    SCOPED_TRACE(when);
    const QFontMetrics fm(tree->font());
    ASSERT_FALSE(tree->stateImages().isEmpty());
    treegrid::TreeColumn* first = tree->visibleColumns().value(0);
    ASSERT_TRUE(first);
    int shown = 0;
    for (treegrid::TreeNode* n : tree->allNodes()) {
      EXPECT_GE(n->stateIndex(), 0) << n->text("NodeID").toStdString();
      if (!n->isShown()) continue;
      ++shown;
      const QRect cell = tree->visualRect(tree->indexOf(n, first->index()));
      const int needed = tree->iconSize().width() + fm.horizontalAdvance(n->text(first->index())) + 8;
      if (cell.left() + needed > tree->viewport()->width()) continue;
      EXPECT_GE(cell.width(), needed) << n->text(first->index()).toStdString();
    }
    EXPECT_GT(shown, 10);
  };
  check("first display");
  w->menuItem("Menu_RefreshTreeview")->trigger();
  flushEvents();
  check("after Refresh Treeview");
}

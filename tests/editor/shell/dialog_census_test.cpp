// The census of the editors' windows: every window and dialog that a command of the command table
// opens (and the two that the details tree's cells open), shown on a desktop and read from the X
// server at each of the editors' screens. Each is whole on the work area and in front of the main
// window, its least size no larger than the work area, its buttons, boxes and scroll bars whole in
// sight (what does not fit scrolls inside it), its texts whole, and clear of the main window's
// title and menu bars wherever the work area has room for it beside them.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>

#include "Desktop.h"
#include "EditorFixture.h"
#include "TextFits.h"
#include "WindowWaits.h"
#include "XDesktop.h"
#include "editor/shell/EditorSettings.h"
#include "editor/shell/EditorState.h"
#include "editor/shell/FormMain.h"
#include "editor/shell/FormNewAttribute.h"
#include "editor/shell/FormNewTrunk.h"
#include "platform/shell/Shell.h"
#include "platform/treegrid/DataCombo.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowRule.h"

namespace tq::editor {
namespace {

using treegrid::TreeNode;
// What the X server has of the windows.
namespace xs = tq::test::x;

QString rectText(const QRect& r) {
  return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString nameOf(const QWidget* w) {
  QString name = w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName();
  if (const auto* b = qobject_cast<const QAbstractButton*>(w); b && !b->text().isEmpty()) name += " \"" + b->text() + "\"";
  return name;
}

// What a control lies in: the sheet of the scroll area that holds it (whose view may show any part
// of the sheet), else its window.
const QWidget* holderOf(const QWidget* control, const QWidget* window) {
  for (const QWidget* p = control->parentWidget(); p && p != window; p = p->parentWidget())
    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr);
        area && p->parentWidget() == area->viewport())
      return p;
  return window;
}

// The part of a control that what holds it shows: what every parent between them leaves of it.
QRect shownPart(const QWidget* control, const QWidget* holder) {
  QRect part(control->mapTo(holder, QPoint()), control->size());
  for (const QWidget* p = control->parentWidget(); p; p = p->parentWidget()) {
    part &= QRect(p->mapTo(holder, QPoint()), p->size());
    if (p == holder) break;
  }
  return part;
}

// Whether a push button's text (with its icon) is wider than the room the style draws it in.
bool squeezed(const QPushButton* b) {
  QString text = b->text();
  text.remove(QRegularExpression("&(?!&)"));
  if (text.isEmpty()) return false;
  QStyleOptionButton option;
  option.initFrom(b);
  option.text = text;
  const QRect room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b);
  const int need = b->fontMetrics().horizontalAdvance(text) + (b->icon().isNull() ? 0 : b->iconSize().width() + 4);
  return need > room.width();
}

// The controls a window shows cut (those on a scrolling sheet: cut by the sheet), the buttons too
// narrow for their texts, and the scroll areas that cut what they hold with no scroll bar to reach
// the rest.
QStringList cutControls(QWidget* window) {
  QStringList out;
  for (QWidget* c : window->findChildren<QWidget*>()) {
    if (!c->isVisibleTo(window)) continue;
    if (!qobject_cast<QAbstractButton*>(c) && !qobject_cast<QAbstractSlider*>(c) && !qobject_cast<QAbstractScrollArea*>(c) &&
        !qobject_cast<QLineEdit*>(c) && !qobject_cast<QComboBox*>(c))
      continue;
    const QWidget* holder = holderOf(c, window);
    const QRect whole(c->mapTo(holder, QPoint()), c->size());
    if (const QRect part = shownPart(c, holder); part != whole)
      out << QString("%1 is cut: %2 of %3 in sight%4")
                 .arg(nameOf(c), rectText(part), rectText(whole), holder == window ? QString() : " on " + nameOf(holder));
    if (const auto* b = qobject_cast<QPushButton*>(c); b && squeezed(b))
      out << QString("%1 is too narrow for its text: %2 wide").arg(nameOf(c)).arg(b->width());
  }
  for (auto* area : window->findChildren<QScrollArea*>()) {
    if (!area->isVisibleTo(window) || !area->widget()) continue;
    const QSize held = area->widget()->size(), view = area->viewport()->size();
    if ((held.height() > view.height() && !area->verticalScrollBar()->isVisible()) ||
        (held.width() > view.width() && !area->horizontalScrollBar()->isVisible()))
      out << QString("%1 holds %2x%3 in a view of %4x%5 without the scroll bar to reach the rest")
                 .arg(nameOf(area))
                 .arg(held.width())
                 .arg(held.height())
                 .arg(view.width())
                 .arg(view.height());
  }
  return out;
}

// Whether the window stands where the program put it last: mapped, framed (unless it has no
// frame) and stacked by the manager, and the server's place the one Qt holds, every notice of the
// manager handled.
bool standsWhereAsked(QWidget* w) {
  const WId id = w->winId();
  if (!xs::mapped(id) || xs::stackIndex(id) < 0) return false;
  if (!w->windowFlags().testFlag(Qt::FramelessWindowHint) && !xs::framed(id)) return false;
  const QRect server = xs::clientRect(id);
  QGuiApplication::sync();
  tq::test::drainEvents();
  return server == w->geometry();
}

// What a window breaks of the rule as the X server has it, one text each; empty when it keeps it.
// ownTexts: the window is the program's own, whose labels and buttons are measured against their
// texts (Qt's boxes and print dialog lay theirs out by the style).
QStringList ruleProblems(QWidget* w, FormMain* main, bool ownTexts) {
  QStringList out;
  const WId id = w->winId();
  const QRect work = xs::workArea(), frame = xs::frameRect(id);
  const QMargins extents = xs::frameExtents(id);
  const QSize least = xs::leastSize(id).grownBy(extents);
  if (!work.contains(frame)) out << "not whole on the work area " + rectText(work) + ": its frame is at " + rectText(frame);
  if (least.width() > work.width() || least.height() > work.height())
    out << QString("its least size is %1x%2 with its frame, more than the work area's %3x%4")
               .arg(least.width())
               .arg(least.height())
               .arg(work.width())
               .arg(work.height());
  if (xs::stackIndex(id) <= xs::stackIndex(main->winId())) out << "it is behind the main window";
  // The main window's title and menu bars, where the room above or below them holds the window at
  // its least height.
  const QRect mainFrame = xs::frameRect(main->winId()), mainClient = xs::clientRect(main->winId());
  const QRect bars(mainFrame.topLeft(), QPoint(mainFrame.right(), mainClient.top() + main->menuBar()->geometry().bottom()));
  const int room = std::max(bars.top() - work.top(), work.bottom() - bars.bottom());
  if (frame.intersects(bars) && least.height() <= room)
    out << QString(
               "its frame %1 (client %2) covers the main window's title and menu bars %3, though %4 pixels beside "
               "them hold its least height of %5")
               .arg(rectText(frame), rectText(xs::clientRect(id)), rectText(bars))
               .arg(room)
               .arg(least.height());
  out += cutControls(w);
  if (ownTexts) out += tq::test::TextMisfits(w);
  return out;
}

// A window a command opens: how it is known among the new windows, the states it is looked at in
// after the one it opens in, and how the test closes it.
struct State {
  QString name;
  std::function<void(QWidget*)> arrange;
};
struct Opened {
  QString name;  // as the report and the pictures name it
  QString is;    // its object name, or a class it inherits
  QList<State> states{};
  std::function<void(QWidget*)> close{};
};
// What a command is given before it runs, what it opens, and what puts things back afterwards.
struct Road {
  QString key;  // the command's key; the details tree's cell edits have roads of their own
  std::function<void()> arrange{};
  QList<Opened> opens{};
  bool qtBoxes = false;           // its boxes and the print dialog as Qt shows them, not scripted
  std::function<void()> run{};    // the road when it is not the command's item
  std::function<void()> tidy{};
};

// Both kinds, at the default font and at one four points larger.
class EditorDialogCensus : public ::testing::TestWithParam<std::tuple<bool, int>>, protected test::EditorStarter {
 protected:
  const EditorKind& kind() const { return std::get<0>(GetParam()) ? InstanceEditor() : ModelEditor(); }
  bool largerFont() const { return std::get<1>(GetParam()) != 0; }
  void SetUp() override {
    base_ = QApplication::font();
    oldData_ = qgetenv("XDG_DATA_HOME");
    if (!tq::test::onADesktop()) GTEST_SKIP() << tq::test::kNeedsADesktop;
    QFont f = base_;
    f.setPointSizeF(base_.pointSizeF() + std::get<1>(GetParam()));
    QApplication::setFont(f);
    copyShipped(kind());
    knowTheUser(kind());
    // Nothing the commands hand to the desktop is opened: the boxes that say so are windows too.
    // What the commands write for the user goes to the test's folder.
    desktop::setStarter([](const desktop::StartRequest&) { return false; });
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir_.file("data")));
    ASSERT_TRUE(startEditor(kind()));
    modals_.stop();
    EXPECT_TRUE(tq::test::waitForTheManager([this] {
      const QMargins m = main_->windowHandle()->frameMargins();
      return tq::test::framedByTheManager(main_) && !m.isNull() &&
             tq::test::placedByTheManager(main_, main_->openingPlace() - m);
    })) << "the main window was not framed where it opens";
    const QScreen* s = QGuiApplication::primaryScreen();
    screen_ = QString("%1x%2 at %3 dpi%4")
                  .arg(s->geometry().width())
                  .arg(s->geometry().height())
                  .arg(qRound(s->logicalDotsPerInch()))
                  .arg(largerFont() ? " with a larger font" : "");
  }
  void TearDown() override {
    closeAndReset();
    desktop::setStarter(nullptr);
    if (oldData_.isNull()) qunsetenv("XDG_DATA_HOME");
    else qputenv("XDG_DATA_HOME", oldData_);
    ui::setDialogs(&dialogs_);
    QApplication::setFont(base_);
  }

  // Looks at a window once the manager has shown it where the program put it.
  void lookAt(QWidget* w, const QString& what) {
    EXPECT_TRUE(tq::test::waitForTheManager([w] { return !ui::awaitingTheManager() && standsWhereAsked(w); }))
        << screen_.toStdString() << ": " << what.toStdString() << " does not stand where it was put: "
        << rectText(xs::clientRect(w->winId())).toStdString() << " on the server, "
        << rectText(w->geometry()).toStdString() << " asked";
    const QStringList problems = ruleProblems(w, main_, !w->inherits("QMessageBox") && !w->inherits("QPrintDialog"));
    EXPECT_TRUE(problems.isEmpty()) << screen_.toStdString() << ": " << what.toStdString() << ", at "
                                    << rectText(xs::frameRect(w->winId())).toStdString() << ":\n  "
                                    << problems.join("\n  ").toStdString();
    QString picture = kind().KindWord + (largerFont() ? "-larger-font-" : "-") + what;
    picture.replace(QRegularExpression("[^A-Za-z0-9]+"), "-");
    tq::test::shootScreen(w, picture);
  }

  // Runs a road and looks at every window it opens, in each of its states.
  void follow(const Road& road) {
    SCOPED_TRACE(road.key.toStdString());
    if (road.arrange) road.arrange();
    QAction* item = road.run ? nullptr : main_->commands().itemOf(road.key);
    if (!road.run) {
      ASSERT_TRUE(item) << "the command has no item";
      ASSERT_TRUE(item->isEnabled()) << "the command's item is disabled";
    }
    ui::QtDialogs qt;
    if (road.qtBoxes) ui::setDialogs(&qt);
    QSet<QWidget*> known;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) known.insert(w);
    qsizetype next = 0;
    bool looking = false;
    QStringList unexpected;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (looking) return;
      QWidget* w = nullptr;
      for (QWidget* t : QApplication::topLevelWidgets())
        if (t->isVisible() && !known.contains(t) && t->windowType() != Qt::Popup && t->windowType() != Qt::ToolTip) w = t;
      if (!w) return;
      looking = true;
      known.insert(w);
      if (next < road.opens.size() && (w->objectName() == road.opens[next].is || w->inherits(qPrintable(road.opens[next].is)))) {
        const Opened& o = road.opens[next++];
        lookAt(w, o.name);
        for (const State& s : o.states) {
          s.arrange(w);
          lookAt(w, o.name + " " + s.name);
        }
        o.close(w);
      } else {
        unexpected << QString("%1 \"%2\"").arg(nameOf(w), w->windowTitle());
        if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
        else w->close();
      }
      looking = false;
    });
    poll.start();
    if (road.run) road.run();
    else item->trigger();
    poll.stop();
    ui::setDialogs(&dialogs_);
    EXPECT_EQ(next, road.opens.size()) << "opened " << next << " of its " << road.opens.size() << " windows";
    EXPECT_TRUE(unexpected.isEmpty()) << "opened " << unexpected.join(", ").toStdString();
    if (road.tidy) road.tidy();
    tq::test::drainEvents();
  }

  // The first node of the details tree, in reading order, for which the command's item is enabled.
  TreeNode* focusNodeFor(const QString& key) {
    treegrid::TreeGrid* tree = main_->dxTreeList_Single();
    for (TreeNode* n : tree->allNodes()) {
      tree->setFocusedNode(n);
      if (main_->commands().itemOf(key)->isEnabled()) return n;
    }
    ADD_FAILURE() << "no node of the open object takes " << key.toStdString();
    return nullptr;
  }

  QFont base_;
  QString screen_;
  QByteArray oldData_;
};

TEST_P(EditorDialogCensus, EveryWindowACommandOpensKeepsTheRule) {
  treegrid::TreeGrid* tree = main_->dxTreeList_Single();
  const auto reject = [](QWidget* w) { static_cast<QDialog*>(w)->reject(); };
  const auto focusTop = [tree] { tree->setFocusedNode(tree->root(0)); };
  // A cell of the details tree in a column the tree shows, started as a double-click there starts it.
  const auto editCell = [this, tree](const QString& field) {
    main_->setEditMode(true);
    TreeNode* node = nullptr;
    for (TreeNode* n : tree->allNodes())
      if (n->level() > 0 && n->value("NodeType").toString() != "inherited") node = n;
    ASSERT_TRUE(node);
    tree->setFocusedNode(node);
    tree->setFocusedColumn(tree->columnByFieldName(field));
    const QRect cell = tree->visualRect(tree->indexOf(node, tree->columnByFieldName(field)->index()));
    main_->LastMouseDownPos = tree->viewport()->mapToGlobal(cell.center());
    tree->editFocusedCell();
  };
  const QList<Road> roads{
      {"New", {}, {{"new object", "Form_NewTrunk",
                    {{"with a new reference",
                      [](QWidget* w) {
                        auto* d = static_cast<FormNewTrunk*>(w);
                        d->Combo_Reference()->setCurrentIndex(1);
                        emit d->Combo_Reference()->activated(1);
                      }}},
                    reject}}},
      {"Add", focusTop,
       {{"attribute dialog", "Form_NewAttribute",
         {{"with a new reference",
           [](QWidget* w) {
             auto* d = static_cast<FormNewAttribute*>(w);
             d->Combo_Reference->setCurrentIndex(1);
             d->Combo_Reference_Click();
           }},
          {"with the value hierarchy",
           [](QWidget* w) {
             auto* d = static_cast<FormNewAttribute*>(w);
             d->ButtonCancel_Click();
             d->CheckAttType[0]->setChecked(false);
             d->CheckAttType_Click(0);
             for (int i = 0; i < d->AttributeCombo->count() && !d->HierarchyButton->isEnabled(); ++i) {
               d->AttributeCombo->setCurrentIndex(i);
               d->SetupValueDomain();
             }
             ASSERT_TRUE(d->HierarchyButton->isEnabled()) << "no attribute of the node has a list of values";
             d->HierarchyButton->click();
           }}},
         [](QWidget* w) { static_cast<FormNewAttribute*>(w)->DoneButton_Click(); }}}},
      {"References", {}, {{"reference list", "Form_References", {}, reject}}},
      {"Find", focusTop, {{"find", "Dialog_Find", {}, reject}}},
      {"Columns", {}, {{"column chooser", "Form_Columns", {}, reject}}},
      {"SessionInfo", {}, {{"session info", "Dialog_SessionInfo", {}, reject}}},
      {"About", {}, {{"about box", "frmAbout", {}, [](QWidget* w) {
                        static_cast<QDialog*>(w)->findChild<QAbstractButton*>("cmdOK")->click();
                      }}}},
      {"Print", focusTop,
       {{"print dialog", "QPrintDialog",
         {{"with its options",
           [](QWidget* w) {
             QAbstractButton* options = nullptr;
             for (auto* b : w->findChildren<QAbstractButton*>())
               if (b->text().remove('&').startsWith("Options")) options = b;
             ASSERT_TRUE(options) << "the print dialog has no Options button";
             options->click();
           }}},
         reject}},
       true},
      {"PrintViaMSExcel", focusTop, {{"box of a workbook nothing opened", "QMessageBox", {}, reject}}, true},
      {"PrintViaWebBrowser", focusTop, {{"box of a page nothing opened", "QMessageBox", {}, reject}}, true},
      {"DirectedGraph", [this] { focusNodeFor("DirectedGraph"); },
       {{"box of a graph nothing opened", "QMessageBox", {}, reject}}, true},
      {"Content", {}, {{"box of a help page nothing opened", "QMessageBox", {}, reject}}, true},
      {"Delete", [this] { focusNodeFor("Delete"); }, {{"question before a delete", "QMessageBox", {}, reject}}, true},
      {"Exit", [this] { main_->SetCommitNeeded(); }, {{"question of pending changes", "QMessageBox", {}, reject}}, true,
       {}, [this] { main_->UpdateCheckPoint(); }},
      {"(a cell's edit)", [tree] { tree->columnByFieldName("Comment")->setVisible(true); },
       {{"edit box", "Form_EditBox", {}, reject}}, false, [&] { editCell("Comment"); },
       [this, tree] {
         main_->setEditMode(false);
         tree->columnByFieldName("Comment")->setVisible(false);
       }},
      {"(a reference cell's edit)",
       [this] { main_->setColumnShown(ColumnFlag::Reference, true, true, "RefSummary"); },
       {{"reference list to select from", "Form_References", {}, reject}}, false, [&] { editCell("RefSummary"); },
       [this] { main_->setEditMode(false); }},
  };
  // The commands that open no window of the program's: they change what the windows show, or are
  // not built and out of sight.
  const QStringList noWindow{"Refresh",     "RollBack",      "Commit",          "CopyNode",       "PasteNode",
                             "ResetSearchIndicators",        "Expand",          "Collapse",       "WordWrapIndex",
                             "WordWrapDetails", "ShowGrid",  "ShowInheritedAttributes",         "EditMode",
                             "SearchMode",  "EditSearchMode", "NodeExpand",     "NodeCollapse",   "DirectAdd",
                             "AddAll",      "DeleteAll",     "UseEditIndicators", "ResetEditIndicators",
                             "SetFocusOnMapObject"};
  QStringList followed;
  for (const Road& r : roads) followed << r.key;
  for (const QString& key : main_->commands().keys())
    EXPECT_TRUE(followed.contains(key) || noWindow.contains(key)) << "the census does not know the command " << key.toStdString();
  for (const Road& r : roads) follow(r);
}

INSTANTIATE_TEST_SUITE_P(Fonts, EditorDialogCensus, ::testing::Combine(::testing::Bool(), ::testing::Values(0, 4)),
                         [](const auto& info) { return test::KindAndFontName(info.param); });

}  // namespace
}  // namespace tq::editor

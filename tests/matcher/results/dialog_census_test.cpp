// Every window and dialog a command of the matcher opens, on a desktop at each of the matcher's
// screens: the census walks the command table (and the tables of the results windows' menus, and
// the buttons that open windows of their own), opens what each command opens, and reads each
// window from the X server once the manager has framed it:
// - whole on the work area (a window inside the frame: whole in its client area);
// - its buttons whole and in sight;
// - its least size, frame included, no larger than the work area;
// - clear of the frame's title and menu bars wherever the work area holds it at its least size
//   above or below them;
// - a file dialog shows the whole text of every column, unless it is already as wide as the work
//   area.
// File and print dialogs are Qt's own here, measured and cancelled; message boxes are answered
// from the script. A command that opens nothing of the matcher's own says why in a table, so a new
// command is walked or named there.
#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QToolButton>
#include <QTreeView>
#include <functional>

#include "Desktop.h"
#include "RunHarness.h"
#include "XDesktop.h"
#include "matcher/matching/MatchingRun.h"
#include "matcher/reports/PrintChoiceFrame.h"
#include "matcher/results/AdviceWindow.h"
#include "matcher/results/ProgressWindow.h"
#include "matcher/results/RankingsWindow.h"
#include "matcher/results/ResultsWindow.h"
#include "matcher/shell/CommandTable.h"
#include "matcher/shell/UserDatabases.h"
#include "matcher/store/MatcherSettings.h"
#include "matcher/store/PaneSlots.h"
#include "tests/matcher/shell/PaneDriving.h"

using namespace tq;
using namespace tq::test;

namespace {

// File and print dialogs are Qt's own, so that the census sees them; the rest comes from the script.
class CensusDialogs final : public ui::DialogService {
 public:
  explicit CensusDialogs(ui::ScriptedDialogs& script) : script_(script) {}
  ui::Answer messageBox(const QString& text, ui::Buttons buttons, ui::Icon icon, const QString& title) override {
    return script_.messageBox(text, buttons, icon, title);
  }
  QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override {
    return script_.inputBox(prompt, title, defaultText);
  }
  QString openFile(const ui::FileDialogRequest& request) override { return qt_.openFile(request); }
  QString saveFile(const ui::FileDialogRequest& request) override { return qt_.saveFile(request); }
  std::unique_ptr<QPrinter> choosePrinter(const QString& title) override { return qt_.choosePrinter(title); }
  bool waitForWork(const ui::BackgroundWork& work) override { return script_.waitForWork(work); }

 private:
  ui::ScriptedDialogs& script_;
  ui::QtDialogs qt_;
};

// The census's name of a window: its caption, or its class where it has none.
QString nameOf(const QWidget* w) {
  const QWidget* named = w;
  if (auto* sub = qobject_cast<const QMdiSubWindow*>(w); sub && sub->widget()) named = sub->widget();
  if (!named->windowTitle().trimmed().isEmpty()) return named->windowTitle().trimmed();
  return QString::fromLatin1(named->metaObject()->className());
}

// What a command opened, and what the census found wrong with it.
struct Seen {
  QString window;
  QStringList problems;
};

// A push or tool button of the window's own (not a part of a scroll bar, tab strip, header, box or
// sub-window).
bool ownButton(QAbstractButton* b, QWidget* window) {
  if (!qobject_cast<QPushButton*>(b) && !qobject_cast<QToolButton*>(b)) return false;
  for (QWidget* p = b->parentWidget(); p && p != window; p = p->parentWidget())
    if (qobject_cast<QScrollBar*>(p) || qobject_cast<QTabBar*>(p) || qobject_cast<QHeaderView*>(p) ||
        qobject_cast<QMdiSubWindow*>(p) || qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QComboBox*>(p) ||
        qobject_cast<QLineEdit*>(p))
      return false;
  return true;
}

// The button's rectangle in the window, cut by every widget between them.
QRect sightOf(QWidget* button, QWidget* window) {
  QRect r(button->mapTo(window, QPoint(0, 0)), button->size());
  for (QWidget* p = button->parentWidget(); p; p = p->parentWidget()) {
    r &= QRect(p == window ? QPoint(0, 0) : p->mapTo(window, QPoint(0, 0)), p->size());
    if (p == window) break;
  }
  return r;
}

class DialogCensus : public RunHarness {
 protected:
  void SetUp() override {
    if (!onADesktop() || !x::available()) GTEST_SKIP() << kNeedsADesktop;
    RunHarness::SetUp();
    frame = matcher::MdiFrame::instance();
    ASSERT_TRUE(frame);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame, kWindowPatienceMs));
    ASSERT_TRUE(waitForTheManager([this] { return maximisedByTheManager(frame) && x::framed(frame->winId()); }));
    census_ = std::make_unique<CensusDialogs>(dialogs);
    ui::setDialogs(census_.get());
    qApp->installEventFilter(&catcher_);
  }
  void TearDown() override {
    if (!onADesktop() || !x::available()) return;
    qApp->removeEventFilter(&catcher_);
    ui::setDialogs(&dialogs);
    RunHarness::TearDown();
  }

  // ---- where things are ------------------------------------------------------------------------

  static QString screenName() {
    QScreen* s = QGuiApplication::primaryScreen();
    const int dpi = qRound(s->logicalDotsPerInch());
    return QString("%1x%2%3")
        .arg(s->geometry().width())
        .arg(s->geometry().height())
        .arg(dpi == 96 ? QString() : "@" + QString::number(dpi));
  }
  static QRect work() {
    const QRect w = x::workArea();
    return w.isValid() ? w : QGuiApplication::primaryScreen()->availableGeometry();
  }
  // The frame's title and menu bars on the screen.
  QRect bars() const {
    const QRect f = x::frameRect(frame->winId()), client = x::clientRect(frame->winId());
    return QRect(f.left(), f.top(), f.width(), client.top() - f.top() + frame->menuBar()->geometry().bottom() + 1);
  }
  // The frame's client area on the screen.
  QRect area() const {
    QWidget* v = frame->mdiArea()->viewport();
    return QRect(x::clientRect(frame->winId()).topLeft() + v->mapTo(frame, QPoint(0, 0)), v->size());
  }

  // ---- the census --------------------------------------------------------------------------------

  // Catches each window as it shows. A modal dialog, and a window a run shows while it runs, is
  // visited once the event loop that shows it turns; any other window once the step that opened it
  // is over, so that the census never closes a window the program is still setting up.
  class Catcher final : public QObject {
   public:
    explicit Catcher(DialogCensus& census) : census_(census) {}
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() != QEvent::Show || !o->isWidgetType()) return false;
      auto* w = static_cast<QWidget*>(o);
      if (!census_.counts(w) || pending_.contains(w) || later_.contains(w)) return false;
      if (!w->isModal() && !matching::IsMatchingBusy()) {
        later_ << w;
        return false;
      }
      pending_ << w;
      QPointer<QWidget> guard(w);
      QTimer::singleShot(0, w, [this, guard] {
        // Visited already where the walk visited it itself.
        if (!guard || !pending_.removeAll(guard)) return;
        census_.visit(guard, guard->isModal());
      });
      return false;
    }
    // Shown, to be visited at the next turn of the loop.
    QList<QPointer<QWidget>> pending_;
    // Shown, to be visited once the step is over.
    QList<QPointer<QWidget>> later_;

   private:
    DialogCensus& census_;
  };

  // A window of the matcher's own that a command opened: a top-level window other than the frame,
  // its menus and tips, or a window in the frame's client area.
  bool counts(QWidget* w) const {
    if (w == frame || qobject_cast<QMenu*>(w)) return false;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) return sub->widget() && sub->widget() != main;
    if (!w->isWindow()) return false;
    const Qt::WindowType type = w->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool;
  }

  // Waits for the manager to frame a top-level window where the program put it, then reads it
  // until it keeps the rule or a short bound has passed; takes its picture and does what the census
  // does inside it. Closes it when asked to, unless it is one the walk goes on in.
  void visit(QWidget* window, bool close) {
    QPointer<QWidget> w(window);
    const bool inFrame = qobject_cast<QMdiSubWindow*>(window) != nullptr;
    const QString name = nameOf(window);
    Seen seen{name, {}};
    if (!inFrame) {
      const bool answered = QTest::qWaitFor(
          [w] {
            if (!w || !w->isVisible()) return true;
            const WId id = w->winId();
            if (!x::mapped(id) || !x::framed(id)) return false;
            QGuiApplication::sync();
            return x::clientRect(id) == w->geometry();
          },
          kWindowPatienceMs);
      if (!w || !w->isVisible()) return;
      if (!answered) seen.problems << "the window manager never framed it where the program put it";
    }
    prepareForJudging(w);
    // The program may still place it once the manager has answered: a short bound.
    static_cast<void>(QTest::qWaitFor([&] { return !w || (seen.problems = judge(w)).isEmpty(); }, 2000));
    if (!w) return;
    shootScreen(w, "census-" + shotName(name));
    seen_.append(seen);
    const QWidget* form = inFrame ? qobject_cast<QMdiSubWindow*>(window)->widget() : window;
    for (const QString& key : {form->objectName(), name})
      if (const auto inside = insides_.find(key); inside != insides_.end()) {
        inside->second(w);
        break;
      }
    if (w && close && !keptOpen_.contains(name)) closeWindow(w);
  }

  // A file dialog's list is filled by a model of its own, out of step with the dialog's showing.
  void prepareForJudging(QWidget* w) {
    auto* fd = qobject_cast<QFileDialog*>(w);
    if (!fd) return;
    auto* model = fd->findChild<QFileSystemModel*>();
    auto* view = fd->findChild<QTreeView*>("treeView");
    if (!model || !view) return;
    // The patterns of the chosen filter, in its last parentheses.
    const QRegularExpressionMatch m = QRegularExpression("\\(([^()]*)\\)\\s*$").match(fd->selectedNameFilter());
    const QStringList patterns = m.hasMatch() ? m.captured(1).split(' ', Qt::SkipEmptyParts) : QStringList{"*"};
    const bool hasFiles =
        !fd->directory().entryList(patterns, QDir::Files | QDir::AllDirs | QDir::NoDotAndDotDot).isEmpty();
    if (hasFiles)
      static_cast<void>(QTest::qWaitFor([&] { return model->rowCount(view->rootIndex()) > 0; }, kWindowPatienceMs));
    drainEvents();
  }

  QStringList judge(QWidget* w) {
    QStringList problems;
    const QRect workArea = work();
    const auto text = [](const QRect& r) { return RectText(r); };
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
      const QRect room(QPoint(0, 0), frame->mdiArea()->viewport()->size());
      const QSize least = sub->minimumSize().expandedTo(sub->minimumSizeHint());
      const bool fits = least.width() <= room.width() && least.height() <= room.height();
      if (fits && !room.contains(sub->geometry()))
        problems << "at " + text(sub->geometry()) + " is not whole in the client area " + text(room);
      if (!fits && sub->geometry().topLeft() != room.topLeft())
        problems << "larger at its least (" + QString("%1x%2").arg(least.width()).arg(least.height()) +
                        ") than the client area " + text(room) + ", and not at its corner";
      problems << buttonsOutOfSight(sub);
      return problems;
    }
    const WId id = w->winId();
    const QRect outer = x::frameRect(id);
    const QMargins m = x::frameExtents(id);
    const QSize extra(m.left() + m.right(), m.top() + m.bottom());
    const QSize least = w->minimumSize() + extra;
    if (!workArea.contains(outer)) problems << "at " + text(outer) + " is not whole on the work area " + text(workArea);
    if (least.width() > workArea.width() || least.height() > workArea.height())
      problems << QString("its least size %1x%2 is larger than the work area %3")
                      .arg(least.width())
                      .arg(least.height())
                      .arg(text(workArea));
    const QRect b = bars();
    const bool roomBelow = workArea.bottom() - b.bottom() >= least.height();
    const bool roomAbove = b.top() - workArea.top() >= least.height();
    if (frame->isVisible() && (roomBelow || roomAbove) && outer.intersects(b))
      problems << "at " + text(outer) + " covers the frame's bars " + text(b) + " (least height " +
                      QString::number(least.height()) + ")";
    problems << buttonsOutOfSight(w);
    if (auto* fd = qobject_cast<QFileDialog*>(w)) problems << cutColumns(fd, outer, workArea);
    return problems;
  }

  static QStringList buttonsOutOfSight(QWidget* window) {
    QStringList out;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
      if (!b->isVisibleTo(window) || !ownButton(b, window)) continue;
      const QRect whole(b->mapTo(window, QPoint(0, 0)), b->size());
      const QRect seen = sightOf(b, window);
      if (seen != whole)
        out << "its button " + (b->objectName().isEmpty() ? "\"" + b->text() + "\"" : b->objectName()) + " at " +
                   RectText(whole) + " shows only " + RectText(seen);
    }
    return out;
  }

  // Columns of a file dialog's list that cut a text of theirs, while the screen has width to spare.
  static QStringList cutColumns(QFileDialog* fd, const QRect& outer, const QRect& workArea) {
    auto* view = fd->findChild<QTreeView*>("treeView");
    if (!view || !view->isVisible()) return {};
    QHeaderView* header = view->header();
    QAbstractItemModel* model = view->model();
    const QFontMetrics fm(view->font());
    const int margin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    QStringList cut;
    for (int c = 0; c < header->count(); ++c) {
      if (header->isSectionHidden(c)) continue;
      int need = header->sectionSizeHint(c);
      for (int r = 0; r < model->rowCount(view->rootIndex()); ++r) {
        const QModelIndex i = model->index(r, c, view->rootIndex());
        int w = fm.horizontalAdvance(i.data().toString()) + margin;
        if (c == 0) w += view->iconSize().width() + margin;
        need = std::max(need, w);
      }
      const int has = header->sectionSize(c);
      const int shown = std::min(header->sectionViewportPosition(c) + has, view->viewport()->width()) -
                        std::max(header->sectionViewportPosition(c), 0);
      if (std::min(has, shown) < need)
        cut << QString("\"%1\" needs %2, shows %3")
                   .arg(model->headerData(c, Qt::Horizontal).toString())
                   .arg(need)
                   .arg(std::max(0, std::min(has, shown)));
    }
    if (cut.isEmpty() || outer.width() >= workArea.width()) return {};
    return {"cuts its columns (" + cut.join(", ") + ") with " + QString::number(workArea.width() - outer.width()) +
            " px of the screen's width unused"};
  }

  static QString shotName(QString name) {
    name.replace(QRegularExpression("[^A-Za-z0-9]+"), "-");
    return name.toLower();
  }

  void closeWindow(QWidget* w) {
    if (auto* d = qobject_cast<QDialog*>(w)) {
      d->reject();
    } else if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
      if (sub->widget()) ui::UnloadForm(sub->widget());
    } else {
      ui::UnloadForm(w) || w->close();
    }
  }

  // ---- walking ---------------------------------------------------------------------------------

  // Runs a step and notes which windows it opened, by name, in the order they showed.
  QStringList opened(const std::function<void()>& step) {
    const qsizetype before = seen_.size();
    step();
    flushEvents();
    const auto visitsDone = [this] {
      for (const QPointer<QWidget>& w : catcher_.pending_)
        if (w && w->isVisible()) return false;
      return true;
    };
    // A dialog shown as the step ended is visited at the next turn of the loop.
    static_cast<void>(QTest::qWaitFor(visitsDone, kWindowPatienceMs));
    while (!catcher_.later_.isEmpty()) {
      const QPointer<QWidget> w = catcher_.later_.takeFirst();
      if (w && w->isVisible()) visit(w, true);
      flushEvents();
      static_cast<void>(QTest::qWaitFor(visitsDone, kWindowPatienceMs));
    }
    QStringList names;
    for (qsizetype i = before; i < seen_.size(); ++i) names << seen_[i].window;
    return names;
  }

  // The main window shows the panes, each on its side.
  void showPanes(const QList<int>& panes) {
    for (int pane : panes) {
      const bool left = pane < 8;
      main->topTabs(left)->selectKey(matcher::PaneTopTabKey(pane));
      main->bottomTabs(left)->selectKey(matcher::PaneBottomTabKey(pane));
    }
  }

  // The answers the program gets meanwhile come from the script alone (files chosen, no dialog).
  void scripted(const std::function<void()>& step) {
    ui::setDialogs(&dialogs);
    step();
    ui::setDialogs(census_.get());
  }

  QString report() const {
    QStringList out;
    for (const Seen& s : seen_)
      for (const QString& p : s.problems) out << s.window + ": " + p;
    return out.join("\n");
  }

  matcher::MdiFrame* frame = nullptr;
  Catcher catcher_{*this};
  std::unique_ptr<CensusDialogs> census_;
  QList<Seen> seen_;
  // What the census does inside a window before it closes it, by the window's object name or its name.
  std::map<QString, std::function<void(QWidget*)>> insides_;
  // The windows the walk goes on in: left open.
  QStringList keptOpen_;
};

}  // namespace

// The commands of the matcher's table that open no window of the matcher's own.
const std::map<QString, const char*> kOpenNoWindow = {
    {"MenuFile_Exit", "ends the program"},
    {"tlbrMainButton3", "draws the windows again"},
    {"MenuEdit_UserMdls", "starts an editor, a program of its own"},
    {"MenuEdit_UserIns", "starts an editor, a program of its own"},
    {"MenuEdit_LUserMdls", "starts an editor, a program of its own"},
    {"MenuEdit_LUserIns", "starts an editor, a program of its own"},
    {"MenuTVEdit_EditMines", "starts an editor, a program of its own"},
    {"MenuWindow_Tile", "arranges the windows that are open"},
    {"MenuWindow_Cascade", "arranges the windows that are open"},
    {"MenuWindow_ArrangeAll", "arranges the windows that are open"},
    {"MenuHelp_Contents", "opens a help page through the desktop"},
    {"MenuHelp_Tutorial", "opens a help page through the desktop"},
    {"MenuHelp_Website", "opens an address through the desktop"},
    {"MenuTVEdit_CopyToUser", "copies objects and says so in a box"},
    {"MenuTVEdit_Refresh", "reads a tree again"},
    {"MenuTVEdit_FullExpand", "opens a tree's rows"},
    {"MenuTVEdit_FullCollapse", "closes a tree's rows"},
    {"MenuTVEdit_WordWrap", "wraps a tree's cells"},
    {"MenuTVEdit_ResetFind", "clears a tree's search marks"},
    {"MenuTVEdit_PrintExcelTree", "writes a workbook that the desktop opens"},
    {"MenuTVEdit_PrintWebBrowserTree", "writes a page that the desktop opens"},
    {"MenuTVEdit_OutputWebBrowserTree", "writes a page that the desktop opens"},
    {"MenuTVEdit_GraphViz", "writes a graph that the desktop opens"},
};

// The commands of the results windows' popup, and of the rankings' popup, that open none.
const std::map<QString, const char*> kPopupOpensNoWindow = {
    {"Menu_RefreshTreeview", "reads the tree again"},
    {"Menu_ExpandMatchDetails", "opens the tree's rows"},
    {"Menu_FullExpand", "opens the tree's rows"},
    {"Menu_FullCollapse", "closes the tree's rows"},
    {"Menu_WordWrap", "wraps the tree's cells"},
    {"Menu_ResetSearchIndicators", "clears the search marks"},
    {"Menu_PrintExcel", "writes a workbook that the desktop opens"},
    {"Menu_PrintHtml", "writes a page that the desktop opens"},
    {"Menu_PrintWeb", "writes a page that the desktop opens"},
    {"Menu_PrintJava", "writes a page that the desktop opens"},
    {"Menu_CreateColumn", "asks for the column's name in a box"},
};

TEST_F(DialogCensus, EveryWindowACommandOpensIsWholeOnTheScreen) {
  // Saved results for the file dialogs to list, under names as long as the program gives them.
  for (const QString& name : {QString("Porphyry Cu Against Bingham Canyon.tqr"),
                              QString("Low-sulfide Au-quartz vein Against Mother Lode Gold District.tqr")})
    ASSERT_TRUE(QFile::copy(db("TQ_sys_models.zyn"), store::ResultsFolder() + "/" + name));

  const int inFocus = store::PaneSlots(store::LeftMdlSys).FocusKey;
  qint64 exported = 0;
  std::map<QString, std::function<void()>> before = {
      {"tlbrMainButton4",
       [&] {
         showPanes({store::LeftMdlSys, store::RightInsSys});
         putInFocus(store::LeftMdlSys, 2);
         tick(store::RightInsSys, {2, 3, 7});
       }},
      {"tlbrMainButton5",
       [&] {
         showPanes({store::LeftMdlSys, store::RightInsSys});
         putInFocus(store::RightInsSys, 26);
         tick(store::LeftMdlSys, {1});
       }},
      {"MenuTVEdit_Export",
       [&] {
         matcher::Shell().ActiveTabKey = store::LeftMdlUser;
         tick(store::LeftMdlUser, {exported});
       }},
      {"MenuTVEdit_TopLevelReference",
       [&] {
         matcher::Shell().ActiveTabKey = store::LeftMdlSys;
         paneTree(store::LeftMdlSys)->setFocusedNode(paneTree(store::LeftMdlSys)->findNode(2));
       }},
  };
  const auto onPane = [](int pane) { return [pane] { matcher::Shell().ActiveTabKey = pane; }; };
  before["MenuTVEdit_Import"] = onPane(store::LeftMdlUser);
  for (const char* key : {"MenuTVEdit_AddRemoveColumns", "MenuTVEdit_Find", "MenuTVEdit_PrintTree"})
    before[key] = onPane(store::LeftMdlSys);
  for (const char* key : {"MenuTVEdit_CurrentRecordReference", "MenuTVEdit_ViewDetails"})
    before[key] = [this, inFocus] {
      matcher::Shell().ActiveTabKey = inFocus;
      treegrid::TreeGrid* tree = paneTree(inFocus);
      ASSERT_TRUE(tree && tree->nodeCount() > 1);
      tree->setFocusedNode(tree->allNodes().at(1));
    };

  // What the census does inside a window: the buttons that open a window of their own.
  insides_["Open User's Database"] = [](QWidget* w) { w->findChild<QPushButton*>("cmdOpenLMdlDB")->click(); };
  insides_["Create New Databases"] = [](QWidget* w) { w->findChild<QPushButton*>("cmdOpenLMdlDB")->click(); };
  insides_["Import..."] = [](QWidget* w) { w->findChild<QPushButton*>("cmdOpenDB")->click(); };
  insides_["Score Assignments"] = [](QWidget* w) {
    auto* print = w->findChild<reports::PrintChoiceFrame*>();
    ASSERT_TRUE(print);
    print->setChoice(reports::TreeOutput::Printer);
    print->cmdPrintObj->click();
  };
  keptOpen_ << "Results";

  // A user knowledge base on each User pane, with a model to export.
  scripted([&] {
    for (int pane : {store::LeftMdlUser, store::LeftInsUser, store::RightMdlUser, store::RightInsUser}) {
      dialogs.queueFile(app + QString("user%1.zyn").arg(pane));
      matcher::CreateUserDatabase(pane, nullptr);
      ASSERT_TRUE(store::PaneSlots(pane).DBOpen) << pane;
    }
    putInFocus(store::LeftMdlSys, 2);
    tick(store::LeftMdlSys, {2});
    matcher::Shell().ActiveTabKey = store::LeftMdlSys;
    matcher::RunCommand("MenuTVEdit_CopyToUser");
    treegrid::TreeGrid* user = paneTree(store::LeftMdlUser);
    ASSERT_TRUE(user && user->rootCount() > 0);
    QList<qint64> ids;
    for (treegrid::TreeNode* n : user->allNodes())
      if (n->value("ParentNodeID").toLongLong() != 0) ids << n->value("NodeID").toLongLong();
    ASSERT_FALSE(ids.isEmpty());
    exported = ids.first();
  });

  QStringList unlisted;
  for (const matcher::Command& c : matcher::Commands()) {
    if (c.key.isEmpty() || !c.run || kOpenNoWindow.count(c.key)) continue;
    if (const auto b = before.find(c.key); b != before.end()) b->second();
    dialogs.clear();
    const QStringList names = opened([&] { matcher::RunCommand(c.key); });
    std::printf("%s: %s\n", c.key.toUtf8().constData(), names.join(" | ").toUtf8().constData());
    if (names.isEmpty()) unlisted << c.key;
  }

  // The results window of the last run: its popup's commands, on a row with references.
  results::FrmResults* w = resultsWindow();
  ASSERT_TRUE(w && resultsShown());
  const auto focusRowWith = [](treegrid::TreeGrid* tree, const QString& field, const QString& value = {}) {
    for (treegrid::TreeNode* n : tree->allNodes())
      if (value.isEmpty() ? !n->text(field).isEmpty() : n->text(field) == value) {
        tree->makeVisible(n);
        tree->setFocusedNode(n);
        return n;
      }
    return static_cast<treegrid::TreeNode*>(nullptr);
  };
  ASSERT_TRUE(focusRowWith(w->dxTreeQObj, "MRef"));
  const auto walkPopup = [&](QMenu* menu, const QString& whose) {
    for (QAction* a : menu->actions()) {
      if (a->isSeparator() || a->objectName().isEmpty() || !a->isVisible() ||
          kPopupOpensNoWindow.count(a->objectName()))
        continue;
      const QStringList names = opened([a] { a->trigger(); });
      std::printf("%s %s: %s\n", whose.toUtf8().constData(), a->objectName().toUtf8().constData(),
                  names.join(" | ").toUtf8().constData());
      if (names.isEmpty()) unlisted << whose + " " + a->objectName();
    }
  };
  walkPopup(w->Menu, "Results");

  // The buttons of the results window that open windows of their own; the rankings' popup.
  insides_["Order of Matching and Standardised Score"] = [&](QWidget* r) {
    walkPopup(qobject_cast<results::FrmRankings*>(r)->Menu, "Rankings");
  };
  insides_["frmAdvice"] = [](QWidget* a) {
    auto* advice = qobject_cast<results::FrmAdvice*>(a);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(a)) advice = qobject_cast<results::FrmAdvice*>(sub->widget());
    advice->cmdPrint->click();
  };
  const struct {
    const char* what;
    std::function<void()> press;
  } buttons[] = {
      {"View Ranking", [&] { w->cmdViewAllRanks->click(); }},
      {"Save", [&] { w->cmdSave->click(); }},
      {"Print Default",
       [&] {
         w->Option3->setChecked(true);
         w->cmdPrintObj->click();
       }},
      {"View Advice", [&] { w->cmdAdvice->click(); }},
      // A row the match explains by items already matched: a double-click on it lists them.
      {"a double-click",
       [&] {
         for (int i = 0; i < w->cmbPick->count(); ++i)
           if (w->cmbPick->itemText(i).startsWith("Low-sulfide Au-quartz vein")) {
             w->cmbPick->setCurrentIndex(i);
             emit w->cmbPick->activated(i);
           }
         flushEvents();
         treegrid::TreeNode* row = focusRowWith(w->dxTreeQObj, "MatchType", "alreadyMatched");
         ASSERT_TRUE(row);
         // A click scrolls a row at the edge of the list into sight: the double-click goes where
         // the row is once the click has marked its text.
         QWidget* cells = w->dxTreeQObj->viewport();
         const auto textOf = [&] {
           for (treegrid::TreeColumn* c : w->dxTreeQObj->visibleColumns())
             if (!row->text(c->fieldName()).isEmpty())
               if (const QPoint p = pointOf(w->dxTreeQObj, row, treegrid::HitArea::Text, c->fieldName()); !p.isNull())
                 return p;
           return QPoint();
         };
         QPoint at = textOf();
         ASSERT_FALSE(at.isNull());
         QTest::mouseClick(cells, Qt::LeftButton, {}, at);
         at = textOf();
         ASSERT_FALSE(at.isNull());
         QTest::mouseClick(cells, Qt::LeftButton, {}, at);
         QTest::mouseDClick(cells, Qt::LeftButton, {}, at);
       }},
      {"View in New Window", [&] { pickInNewWindow(1); }},
      {"Open Results",
       [&] {
         scripted([&] {
           dialogs.queueFile(store::ResultsFolder() + "/census.tqr");
           w->cmdSave->click();
         });
         scripted([&] {
           dialogs.queueFile(store::ResultsFolder() + "/census.tqr");
           matcher::RunCommand("MenuFile_Results");
         });
       }},
      {"the close box", [&] { w->frameWidget()->close(); }},
      {"Stop Matching",
       [&] {
         // The notice Stop shows goes with the run: it is visited while the run ends.
         insides_["Matching Progress Information"] = [this](QWidget* sub) {
           auto* progress = qobject_cast<results::DiagMatchProgress*>(qobject_cast<QMdiSubWindow*>(sub)->widget());
           progress->cmdStopMatch->click();
           QWidget* notice = progress->closeNotice();
           ASSERT_TRUE(notice);
           if (auto* outer = qobject_cast<QMdiSubWindow*>(notice->parentWidget())) notice = outer;
           catcher_.pending_.removeAll(notice);
           catcher_.later_.removeAll(notice);
           visit(notice, false);
         };
         matcher::RunCommand("tlbrMainButton5");
         insides_.erase("Matching Progress Information");
       }},
  };
  for (const auto& b : buttons) {
    dialogs.clear();
    const QStringList names = opened(b.press);
    std::printf("button %s: %s\n", b.what, names.join(" | ").toUtf8().constData());
    if (names.isEmpty()) unlisted << QString("Results' ") + b.what;
  }
  EXPECT_TRUE(unlisted.isEmpty()) << "commands that opened no window and are not named as such: "
                                  << unlisted.join(", ").toStdString();
  EXPECT_TRUE(report().isEmpty()) << screenName().toStdString() << ":\n" << report().toStdString();
}

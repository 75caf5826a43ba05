#include "matcher/results/FrmSingleResult.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "kb/ConnectionString.h"
#include "matcher/matching/MatchObjectList.h"
#include "matcher/results/AdviceCommands.h"
#include "matcher/results/FrameHost.h"
#include "matcher/results/ResultsWindow.h"
#include "matcher/store/Connections.h"
#include "matcher/store/InstallPaths.h"
#include "matcher/store/TableCopies.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Units.h"
#include "platform/ui/WindowRule.h"

namespace tq::results {
namespace {

using ui::px;

// Runs once the mouse button held now is released.
class OnceReleased final : public QObject {
 public:
  OnceReleased(QObject* owner, std::function<void()> then) : QObject(owner), then_(std::move(then)) {
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease && QGuiApplication::mouseButtons() == Qt::NoButton) {
      qApp->removeEventFilter(this);
      // After the release has reached its widget: a click completes first.
      QTimer::singleShot(0, parent(), then_);
      deleteLater();
    }
    return false;
  }

 private:
  std::function<void()> then_;
};

}  // namespace

QString SingleMatchCaption(const QString& matchTitle, const QString& queryTitle) {
  return "Single Match Display for " + matchTitle + " and " + queryTitle;
}

FrmSingleResult::FrmSingleResult(int pickIndex, reports::TreeOutputHost* outputs)
    : ResultsWindowBase(outputs), pickIndex_(pickIndex) {
  setObjectName("frmSingleResult");
  setWindowTitle("Single Match Result");
  setAttribute(Qt::WA_DeleteOnClose);
  resize(px(8745), px(7485));
  // The user cannot drag it smaller than 6300 x 3000 twips.
  setMinimumSize(px(6300), px(3000));
  buildResultsFrame(nullptr);
  buildPopupMenu();
  menuItem("Menu_CreateNewColumn")->setText("&Create New Column");
  menuItem("Menu_PrintHtml")->setText("Print Tree Via &Web Browser...");
  menuItem("Menu_ViewCurrentQRecordReference")->setText("View Current Record Q Reference");
  buildFrameMenus();
  menuItem("MenuHelp_About")->setText("About Tessor...");
  cmdSave->hide();
  cmdSave->setEnabled(false);
  fitFrameCaptions();
  flowFrameRows(6300);
  keepTreeRowsInSight(20, 80);
  if (pickIndex_ >= 0 && pickIndex_ < matching::GetMatchObjectCount())
    MObj_TabKey = matching::MatchObjectAt(pickIndex_).TabKey;
  connect(cmdAdvice, &QPushButton::clicked, this, [this] { ViewAdviceOfOwnTree(this, true); });
  ui::RegisterForm(this);
  if (FrameHost* host = CurrentFrameHost()) host->addChild(this)->hide();
}

FrmSingleResult::~FrmSingleResult() = default;

db::Connection& FrmSingleResult::connection() { return store::SystemDBConnection(); }

void FrmSingleResult::AdodcQObj_Refresh() {
  try {
    adodcQObj->refresh();
  } catch (...) {
  }
}

void FrmSingleResult::dxTrees_SetupAdodcs() {
  store::CopyWorkingTableStructures(store::SystemDBConnection(), false, sQ_tbl, sM_tbl, sR_tbl, sMatchTypes_tbl);
  adodcQObj->setConnectionString(kb::GetConnectionString(store::paths().SysDBPath));
  adodcQObj->setRecordSource(sR_tbl);
  adodcQObj->setKeyField("NodeID");
  dxTreeQObj->setDataControl(adodcQObj);
  dxTreeQObj->setTag(sR_tbl);
  dxtreeQObj_Refresh();
}

void FrmSingleResult::AfterFirstMatchSetup() {
  dxTreeQObj->setKeyField("NodeID");
  dxTreeQObj->setParentField("ParentNodeID");
  ShowResultsColumns(dxTreeQObj);
  dxTreeQObj->setFitOpenColumns(true);
  if (pickIndex_ >= 0 && pickIndex_ < matching::GetMatchObjectCount())
    txtMObj->setText(matching::MatchObjectAt(pickIndex_).Title);
  txtRank->setText(QString::number(pickIndex_ + 1));
  txtQObj->setText(matching::CurrentRun().QueryTitle);
  showCutTitles();
  SetResultsColumnCaptions(dxTreeQObj, txtQObj->text(), txtMObj->text());
  dxtreeQObj_Refresh();
}

QString FrmSingleResult::referencePath(bool query) const {
  if (query) return matching::CurrentRun().QuerySource.DBPath;
  return matching::MatchObjectAt(pickIndex_).Source.DBPath;
}

void FrmSingleResult::resizeEvent(QResizeEvent* e) {
  ResultsWindowBase::resizeEvent(e);
  Form_Resize();
}

void FrmSingleResult::Form_Resize() {
  QWidget* outer = frameWidget();
  if (outer->isMinimized()) return;
  if (outer->isMaximized() && CurrentFrameHost() && CurrentFrameHost()->isArranging())
    ui::showInState(outer, Qt::WindowNoState);
  layoutResultsFrame(20, 80);
}

void FrmSingleResult::Form_ResizePrivate() {
  Form_Resize();
  auto* outer = qobject_cast<QMdiSubWindow*>(frameWidget());
  if (!outer || outer->isMinimized() || !outer->mdiArea()) return;
  FrmResults* results = FrmResults::instance();
  if (!results || !CurrentFrameHost()) return;
  QWidget* above = results->frameWidget();
  const bool aboveShown = above->isVisible() && !above->isMinimized() && !above->isMaximized();
  // Below the results window at the client area's width, never lower than the window's least
  // height, which keeps rows of its tree in sight. Where the client area has no room for it there,
  // it goes as low as the area allows without hiding the results window's caption.
  QMdiArea* area = outer->mdiArea();
  // Docked in the area, not in the part of it scrolled into sight: below the results window's
  // caption, which comes back into sight with it. The user may have dragged that caption above or
  // left of the origin: the area is scrolled to it then.
  ui::scrollToOrigin(area);
  // Only that: scrolled down to a results window reaching past the area's bottom, the place found
  // here would move as the area's scroll bars take the new window's reach into account.
  if (aboveShown) {
    const QPoint corner = above->geometry().topLeft();
    if (corner.x() < 0) area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->value() + corner.x());
    if (corner.y() < 0) area->verticalScrollBar()->setValue(area->verticalScrollBar()->value() + corner.y());
  }
  const QSize whole = area->contentsRect().size();
  const QSize least = outer->minimumSizeHint().expandedTo(outer->minimumSize());
  const int top = aboveShown ? above->geometry().bottom() + 1 : 0;
  const auto placeIn = [&](const QSize& room) {
    const QSize wanted(room.width(), std::max(room.height() - top, least.height()));
    ui::PlaceRequest request{QRect(QPoint(0, 0), room), wanted, least, QPoint(0, top), {}, {}};
    if (aboveShown) request.caption = ui::captionOf(above);
    return ui::placeWithin(request);
  };
  // The area's scroll bars come with the windows that reach past it, this one's new place among
  // them: first the room the others leave, then the room left once it stands there too.
  const QSize beside = ui::roomBesideOthers(outer, whole);
  QRect place = placeIn(beside);
  if (const QSize room = ui::roomBesideOthers(outer, whole, place); room != beside) place = placeIn(room);
  ui::placeWindow(outer, place);
}

void FrmSingleResult::Form_Activate() {
  // Docking moves the window, which may activate it again: one docking at a time.
  if (docking_) return;
  docking_ = true;
  FrameHost* host = CurrentFrameHost();
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  const bool wasMaximised = sub && sub->isMaximized();
  if (host) host->setArranging(true);
  Form_ResizePrivate();
  if (host) host->setArranging(false);
  docking_ = false;
  // Shown maximised as the frame's windows were, and docked as the user chose it: they stay restored.
  if (wasMaximised && !sub->isMaximized()) ui::restoredByTheUsersChoice();
  if (optQObjInFocus->isChecked()) ShowQueryObjectOnLeft(dxTreeQObj);
  else ShowMatchObjectOnLeft(dxTreeQObj);
}

void FrmSingleResult::watchActivation() {
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  if (!sub || !sub->mdiArea()) return;
  // Activated by the frame on its way back to another window, or by its own choice as one left it,
  // it does not dock: as it is activated, and once the activation is done.
  connect(sub->mdiArea(), &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* active) {
    if (active == sub && !ui::frontGoesBackElsewhere(sub)) QTimer::singleShot(0, this, [this] { dockWhileActive(); });
  });
}

void FrmSingleResult::dockWhileActive() {
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  if (!sub || !sub->isVisible() || !sub->mdiArea() || sub->mdiArea()->activeSubWindow() != sub) return;
  // The frame hands its active window the activation back as the program becomes active again, also
  // where another window of the program got the focus (the manager grabs it through a drag of that
  // window's corner): only the frame the user activated docks it.
  if (QApplication::activeWindow() != sub->window()) return;
  // Activated by the frame as the window the user worked in closed, on the way back to another.
  if (ui::frontGoesBackElsewhere(sub)) return;
  // Activated by a press, it docks once the button is released: moved under the pointer, it would
  // take the user's click elsewhere (a press on one of its buttons would open nothing). A window
  // the click opened in front of it since leaves it where it is.
  if (QGuiApplication::mouseButtons() != Qt::NoButton) {
    if (!findChild<QObject*>(QStringLiteral("tq_dockOnceReleased"), Qt::FindDirectChildrenOnly))
      (new OnceReleased(this, [this] { dockWhileActive(); }))->setObjectName(QStringLiteral("tq_dockOnceReleased"));
    return;
  }
  Form_Activate();
}

bool FrmSingleResult::event(QEvent* e) {
  if (e->type() == QEvent::Show && !property("tq_watching").toBool()) {
    setProperty("tq_watching", true);
    watchActivation();
  }
  return ResultsWindowBase::event(e);
}

}  // namespace tq::results

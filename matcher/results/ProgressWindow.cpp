/*
 * Shows the progress of a matching run in two lists and lets the user ask it to stop. Loading
 * creates the window hidden and registers both lists as the run's targets, so it has to be loaded
 * before lines can arrive in it. Stop raises a flag in the current run and puts up a notice; the
 * window stays until UnloadProgressWindow takes it down. Window and notice may each sit inside an
 * MDI child, which is then what gets placed, hidden or deleted.
 */
#include "matcher/results/ProgressWindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

#include "matcher/matching/LogicServerBinding.h"
#include "matcher/matching/MatchObjectList.h"
#include "matcher/matching/MatchingRun.h"
#include "matcher/results/FrameHost.h"
#include "matcher/results/ProgressLines.h"
#include "matcher/results/ResultsState.h"
#include "platform/ui/Units.h"
#include "platform/ui/WindowRule.h"

namespace tq::results {

using matching::CurrentRun;
using matching::CurrentRunHost;
using matching::ProgressTargets;
using matching::RunHost;

namespace {

constexpr double LabelWidth = 3255, LabelHeight = 315;
constexpr double ButtonWidth = 1695, ButtonHeight = 375;

using ui::px;

// Returns a reference so that callers can assign the shared slot; being a QPointer, it also turns
// null when the window is destroyed elsewhere.
QPointer<DiagMatchProgress>& loaded() { return results::State().progressWindow; }

QFont sansSerif(double points, bool bold) {
  QFont f("MS Sans Serif");
  f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}

}  // namespace

DialogCloseMatching::DialogCloseMatching(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setWindowTitle("Matching Closing Down");
  lblClosingDown = new QLabel(this);
  lblClosingDown->setFont(sansSerif(8.25, true));
  lblClosingDown->setFrameShape(QFrame::Box);
  lblClosingDown->setWordWrap(true);
  lblClosingDown->setText(
      "Matcher will close down the matching process once it finishes its current process. Please wait...");
  setFixedSize(px(3315, this), px(990, this));
  lblClosingDown->setGeometry(rect());
  setEnabled(false);
}

DiagMatchProgress::DiagMatchProgress(QWidget* parent) : QWidget(parent) {
  setWindowTitle("Matching Progress Information");
  setWindowFlag(Qt::WindowCloseButtonHint, false);
  lblConsultInfo = new QLabel("Attribute Reading Progress", this);
  lstConsultInfo = new QListWidget(this);
  lblMatchInfo = new QLabel("Attribute Matching Progress", this);
  lstMatchInfo = new QListWidget(this);
  cmdStopMatch = new QPushButton("&Stop Matching", this);
  for (QLabel* l : {lblConsultInfo, lblMatchInfo}) {
    l->setFont(sansSerif(9.75, true));
    l->setFrameShape(QFrame::Box);
  }
  cmdStopMatch->setFont(sansSerif(9.75, false));
  // One line of text per item: the lists lay out in constant time however long they grow.
  lstConsultInfo->setUniformItemSizes(true);
  lstMatchInfo->setUniformItemSizes(true);
  lstConsultInfo->setObjectName("lstConsultInfo");
  lstMatchInfo->setObjectName("lstMatchInfo");
  cmdStopMatch->setObjectName("cmdStopMatch");
  // The user cannot drag it smaller than 3000 x 3000 twips.
  setMinimumSize(px(3000, this), px(3000, this));
  connect(cmdStopMatch, &QPushButton::clicked, this, &DiagMatchProgress::cmdStopMatch_Click);
  ProgressTargets().MatchInfo = LinesOf(lstMatchInfo);
  ProgressTargets().ConsultInfo = LinesOf(lstConsultInfo);
  layoutControls();
}

// The notice belongs to the top-level window or to its own MDI child, so an embedded progress
// window has to delete it here. Deleting the MDI child takes the notice with it. closeNotice_ is
// null if Stop was not pressed or the notice has already gone.
DiagMatchProgress::~DiagMatchProgress() {
  if (!closeNotice_) return;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(closeNotice_->parentWidget())) delete sub;
  else delete closeNotice_;
}

DiagMatchProgress::Layout DiagMatchProgress::ComputeLayout(double sw, double sh) {
  Layout l;
  const double stopTop = sh - ButtonHeight - 50;
  l.StopButton = QRectF((sw - ButtonWidth) / 2, stopTop, ButtonWidth, ButtonHeight);
  l.ConsultLabel = QRectF(0, 20, LabelWidth, LabelHeight);
  l.ConsultList = QRectF(0, l.ConsultLabel.top() + LabelHeight, sw, 0.3 * stopTop - LabelHeight - 20);
  l.MatchLabel = QRectF(0, l.ConsultList.top() + l.ConsultList.height() + 20, LabelWidth, LabelHeight);
  l.MatchList = QRectF(0, l.MatchLabel.top() + LabelHeight, sw, 0.7 * stopTop - LabelHeight - 20);
  return l;
}

void DiagMatchProgress::layoutControls() {
  if (isMinimized()) return;
  const double tpp = ui::twipsPerPixel(this);
  const Layout l = ComputeLayout(width() * tpp, height() * tpp);
  auto place = [](QWidget* w, const QRectF& r) { ui::placeTw(w, r.left(), r.top(), r.width(), r.height()); };
  place(cmdStopMatch, l.StopButton);
  place(lblConsultInfo, l.ConsultLabel);
  place(lstConsultInfo, l.ConsultList);
  place(lblMatchInfo, l.MatchLabel);
  place(lstMatchInfo, l.MatchList);
}

QWidget* DiagMatchProgress::frameWidget() {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) return sub;
  return this;
}

// For a client area of 1000 by 600, this window gets x 700 and width 300, the main window x 0 and
// width 700. If this window is minimised, both are left as they are.
void DiagMatchProgress::Form_ResizePrivate(QWidget* mainWindow, const QSize& clientArea, bool isArranging) {
  QWidget* frame = frameWidget();
  if (frame->isMinimized()) return;
  if (frame->isMaximized() && isArranging) ui::showInState(frame, Qt::WindowNoState);
  const int w = clientArea.width(), h = clientArea.height();
  ui::placeWindow(frame, QRect(qRound(0.7 * w), 0, qRound(0.3 * w), h));
  frame->update();
  if (mainWindow) {
    ui::placeWindow(mainWindow, QRect(0, 0, qRound(0.7 * w), h));
    mainWindow->update();
  }
  layoutControls();
}

// The flag has to be set before close(), because closeEvent refuses a close without it unless the
// program is exiting.
void DiagMatchProgress::unload() {
  unloading_ = true;
  close();
}

// Stopping is a request: this sets a flag and returns without waiting for the run. The notice is
// made on the first click and shown again on later ones.
void DiagMatchProgress::cmdStopMatch_Click() {
  CurrentRun().MatchStopRequested = true;
  if (!closeNotice_) {
    closeNotice_ = new DialogCloseMatching(window());
    // A child window of the frame, as this window is: the frame's client area places it.
    if (FrameHost* host = CurrentFrameHost(); host && frameWidget() != this) {
      QMdiSubWindow* sub = host->addChild(closeNotice_);
      // Changing window flags can hide a widget, hence the explicit show() further down.
      sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
      sub->setAttribute(Qt::WA_DeleteOnClose, false);
    }
  }
  if (auto* sub = qobject_cast<QMdiSubWindow*>(closeNotice_->parentWidget())) sub->show();
  closeNotice_->show();
  matching::ClearProgressList(LinesOf(lstMatchInfo));
}

void DiagMatchProgress::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutControls();
}

void DiagMatchProgress::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  layoutControls();
}

void DiagMatchProgress::closeEvent(QCloseEvent* event) {
  const RunHost* host = CurrentRunHost();
  const bool exiting = host && host->programExiting();
  if (unloading_ || exiting) {
    event->accept();
    return;
  }
  event->ignore();
}

DiagMatchProgress* ProgressWindow() { return loaded(); }

DiagMatchProgress& LoadProgressWindow(QWidget* parent) {
  if (!loaded()) {
    auto* w = new DiagMatchProgress(parent);
    // A close then merely hides the window; deletion is left to UnloadProgressWindow.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->hide();
    loaded() = w;
  }
  return *loaded();
}

void UnloadProgressWindow() {
  DiagMatchProgress* w = loaded();
  if (!w) return;
  w->unload();
  // Cleared at once, although deleteLater postpones the deletion to the event loop: a
  // LoadProgressWindow call in between makes a new window instead of returning the dying one.
  loaded() = nullptr;
  QWidget* frame = w->frameWidget();
  if (frame != w) {
    // Hidden now, so that arranging the windows before the deletion runs leaves no gap for it.
    frame->hide();
    frame->deleteLater();
  }
  else delete w;
}

}  // namespace tq::results

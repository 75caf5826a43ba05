#include "matcher/results/AdviceWindow.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>

#include "common/DatabaseRefusal.h"
#include "common/HelpTopics.h"
#include "matcher/matching/Advice.h"
#include "matcher/matching/MatchObjectList.h"
#include "matcher/reports/PrintChoiceFrame.h"
#include "matcher/results/FrameHost.h"
#include "matcher/store/Connections.h"
#include "matcher/store/InstallPaths.h"
#include "platform/db/Database.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Units.h"

namespace tq::results {
namespace {

using ui::px;
using ui::tw;

// The window as the frame moves it: its sub-window when it is a child of the frame.
QWidget* outerOf(QWidget* w) {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) return sub;
  return w;
}

QFont boldFont(const QWidget* w, double points = 0) {
  QFont f = w->font();
  f.setBold(true);
  if (points > 0) f.setPointSizeF(points);
  return f;
}

QLabel* namedLabel(const QString& name, const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  return l;
}

// What lies inside a bold frame is drawn in the plain font again.
QFont plainFont(const QWidget* w) {
  QFont f = w->font();
  f.setBold(false);
  return f;
}

}  // namespace

FrmAdvice* FrmAdvice::instance() {
  for (QWidget* w : ui::LoadedForms())
    if (auto* a = qobject_cast<FrmAdvice*>(w)) return a;
  return nullptr;
}

FrmAdvice* FrmAdvice::load() {
  if (FrmAdvice* open = instance()) {
    // A second opening shows the lists just written, not those of the first.
    open->bindTables();
    return open;
  }
  auto* w = new FrmAdvice;
  w->hide();
  w->moveIntoFrame();
  w->bindTables();
  return w;
}

void FrmAdvice::moveIntoFrame() {
  FrameHost* host = CurrentFrameHost();
  if (!host || qobject_cast<QMdiSubWindow*>(parentWidget())) return;
  const bool wasWindow = isWindow();
  if (wasWindow) {
    hide();
    // Its native window goes: a child with one of its own would be drawn apart from the frame.
    setAttribute(Qt::WA_NativeWindow, false);
    destroy();
  }
  host->addChild(this)->hide();
  if (wasWindow) setWindowFlags(Qt::Widget);
}

void FrmAdvice::showInFrontOf(QWidget* viewer) {
  FrameHost* host = CurrentFrameHost();
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    // Inside the frame it would lie behind the viewers, which stay in front of the frame.
    sub->setWidget(nullptr);
    sub->close();
    if (host) ui::setOwner(this, host->frameWindow());
    else setWindowFlags(Qt::Window);
    resize(QSize(px(10845), px(8760)).expandedTo(minimumSize()));
    ui::fitOnScreen(this);
    if (viewer) {
      // Below and right of the viewer's corner by a title bar, as the viewers cascade, so that
      // the viewer's caption stays in sight; on the screen. The viewer's frame tells what the
      // window manager puts around a window.
      const QPoint corner = viewer->geometry().topLeft() - viewer->frameGeometry().topLeft();
      const int step = std::max(corner.y(), style()->pixelMetric(QStyle::PM_TitleBarHeight));
      QRect frame(viewer->frameGeometry().topLeft() + QPoint(step, step), size() + ui::frameExtra(this));
      frame.moveTopLeft(ui::placeInside(frame, ui::workAreaOf(viewer)));
      // Not framed yet, the window is put by its client area, its frame around that.
      move(frame.topLeft() + corner);
    }
  }
  if (isMinimized() || isMaximized()) showNormal();
  show();
  raise();
  activateWindow();
}

FrmAdvice::FrmAdvice() {
  setObjectName("frmAdvice");
  setWindowTitle("Advice");
  setAttribute(Qt::WA_DeleteOnClose);
  resize(px(10845), px(8760));
  setMinimumSize(px(5000), px(4000));

  buildHeader();
  buildHalf("framePos", "To Improve the Match", "QSPos", "framePosAdd", "framePosEdit", "lblFocusPos",
            "Double-Click on any line above for an explanation:", "txtPos", framePos, QSPos, framePosAdd, framePosEdit,
            lblFocusPos, txtPos);
  buildHalf("frameNeg", "To Worsen the Match", "QSNeg", "frameNegAdd", "frameNegEdit", "lblFocusNeg",
            "Double-Click on any line above for an exlpanation:", "txtNeg", frameNeg, QSNeg, frameNegAdd, frameNegEdit,
            lblFocusNeg, txtNeg);
  dxTreePosAdd = buildTree("dxTreePosAdd", "adodcPosAdd", framePosAdd, txtPos, adodcPosAdd);
  dxTreePosEdit = buildTree("dxTreePosEdit", "adodcPosEdit", framePosEdit, txtPos, adodcPosEdit);
  dxTreeNegAdd = buildTree("dxTreeNegAdd", "adodcNegAdd", frameNegAdd, txtNeg, adodcNegAdd);
  dxTreeNegEdit = buildTree("dxTreeNegEdit", "adodcNegEdit", frameNegEdit, txtNeg, adodcNegEdit);

  connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
  connect(cmdArrange, &QPushButton::clicked, this, [this] { cmdArrange_Click(); });
  connect(cmdHelp, &QPushButton::clicked, this, [] {
    if (FrameHost* host = CurrentFrameHost()) host->openHelpTopic(kHelpAdviceWindow);
    else OpenHelpTopic(store::paths().AppFolder + "Help/", kHelpAdviceWindow);
  });
  ui::RegisterForm(this);
  layOut();
}

// The objects' names, the note and the buttons along the top.
void FrmAdvice::buildHeader() {
  auto button = [this](const QString& name, const QString& text) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    return b;
  };
  auto box = [this](const QString& name) {
    auto* t = new QLineEdit(this);
    t->setObjectName(name);
    t->setEnabled(false);
    return t;
  };
  lblQobj = namedLabel("lblQobj", "Queried Object :", this);
  lblQobj->setFont(boldFont(lblQobj, 9.75));
  ui::placeTw(lblQobj, 120, 150, 1740, 255);
  lblQobj->resize(std::max(lblQobj->width(), lblQobj->sizeHint().width()), lblQobj->height());
  txtQobj = box("txtQobj");
  ui::placeTw(txtQobj, 1920, 90, 7400, 315);
  lblMobj = namedLabel("lblMobj", "Matched Object :", this);
  lblMobj->setFont(boldFont(lblMobj, 9.75));
  ui::placeTw(lblMobj, 120, 480, 1740, 255);
  lblMobj->resize(std::max(lblMobj->width(), lblMobj->sizeHint().width()), lblMobj->height());
  const int boxLeft = std::max(lblQobj->x() + lblQobj->width(), lblMobj->x() + lblMobj->width()) + px(60);
  txtMobj = box("txtMobj");
  ui::placeTw(txtMobj, 1920, 420, 7400, 315);
  for (QWidget* b : {static_cast<QWidget*>(txtQobj), static_cast<QWidget*>(txtMobj)})
    if (b->x() < boxLeft) b->move(boxLeft, b->y());
  lblNoteSilence = namedLabel("lblNoteSilence", "Please note that \"Silence implies absence\" not taken into account.", this);
  lblNoteSilence->setFrameShape(QFrame::Box);
  lblNoteSilence->setWordWrap(true);
  ui::placeTw(lblNoteSilence, tw(txtMobj->x()), 745, 5400, 255);
  lblNoteSilence->resize(std::max(lblNoteSilence->width(), lblNoteSilence->sizeHint().width()), lblNoteSilence->height());
  cmdPrint = button("cmdPrint", "Print");
  ui::placeTw(cmdPrint, 9420, 60, 1215, 300);
  cmdArrange = button("cmdArrange", "Arrange");
  ui::placeTw(cmdArrange, 9420, 390, 1215, 300);
  cmdHelp = button("cmdHelp", QString());
  cmdHelp->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
  cmdHelp->setToolTip("Help");
  ui::placeTw(cmdHelp, 9420, 720, 1215, 300);
}

// One half of the window: its frame, the splitter with the panes of additions and changes, and
// the explanation of the line double-clicked.
void FrmAdvice::buildHalf(const QString& frameName, const QString& caption, const QString& splitterName,
                          const QString& addName, const QString& editName, const QString& focusName,
                          const QString& focusText, const QString& textName, QGroupBox*& frame, QSplitter*& splitter,
                          QGroupBox*& add, QGroupBox*& edit, QLabel*& focus, QPlainTextEdit*& text) {
  frame = new QGroupBox(caption, this);
  frame->setObjectName(frameName);
  frame->setFont(boldFont(frame));
  splitter = new QSplitter(Qt::Vertical, frame);
  splitter->setObjectName(splitterName);
  splitter->setChildrenCollapsible(false);
  splitter->setFrameShape(QFrame::Box);
  auto pane = [&](const QString& name, const QString& title, const QString& tag) {
    auto* g = new QGroupBox(title, splitter);
    g->setObjectName(name);
    g->setProperty("Tag", tag);
    g->setFont(plainFont(frame));
    auto* l = new QVBoxLayout(g);
    l->setContentsMargins(px(60), px(240) - g->fontMetrics().height(), px(60), px(72));
    splitter->addWidget(g);
    return g;
  };
  add = pane(addName, "Additional Information to be Added:", "Pane0");
  edit = pane(editName, "Existing Information to be Changed:", "Pane1");
  focus = namedLabel(focusName, focusText, frame);
  focus->setFont(boldFont(focus));
  focus->setWordWrap(true);
  text = new QPlainTextEdit(frame);
  text->setObjectName(textName);
  text->setReadOnly(true);
  text->setFont(plainFont(frame));
  text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

treegrid::TreeGrid* FrmAdvice::buildTree(const QString& name, const QString& controlName, QGroupBox* pane,
                                         QPlainTextEdit* target, treegrid::DataControl*& control) {
  auto* t = new treegrid::TreeGrid(pane);
  t->setObjectName(name);
  t->setFont(plainFont(pane));
  t->setEditingEnabled(false);
  // A long sentence is cut, whole in its tooltip, rather than push the score and the rank out of
  // sight.
  t->setGiveWayField("Advice");
  pane->layout()->addWidget(t);
  control = new treegrid::DataControl(this);
  control->setObjectName(controlName);
  connect(t, &treegrid::TreeGrid::nodeDoubleClicked, this, [this, t, target] { showDetails(t, target); });
  return t;
}

QWidget* FrmAdvice::frameWidget() { return outerOf(this); }

void FrmAdvice::setSource(QWidget* window, bool fromLiveResults) {
  source_ = window;
  live_ = fromLiveResults;
}

void FrmAdvice::bindTables() {
  const struct {
    treegrid::TreeGrid* tree;
    treegrid::DataControl* control;
    const QString& table;
  } lists[] = {{dxTreePosAdd, adodcPosAdd, matching::kAdvicePosAddTable},
               {dxTreePosEdit, adodcPosEdit, matching::kAdvicePosEditTable},
               {dxTreeNegAdd, adodcNegAdd, matching::kAdviceNegAddTable},
               {dxTreeNegEdit, adodcNegEdit, matching::kAdviceNegEditTable}};
  // Details shown before belong to the pair advised before.
  txtPos->clear();
  txtNeg->clear();
  for (const auto& l : lists) {
    l.tree->setDataControl(nullptr);
    l.control->setConnection(&store::SystemDBConnection());
    l.control->setRecordSource(l.table);
    try {
      l.control->refresh();
    } catch (const db::DbError& e) {
      ui::MsgBox(DatabaseRefusalMessage("The advice could not be shown.", e), ui::Buttons::OK, ui::Icon::Critical);
    }
    l.tree->setDataControl(l.control);
    for (treegrid::TreeColumn* c : l.tree->columns()) {
      if (c->fieldName().compare("Details", Qt::CaseInsensitive) == 0) c->setVisible(false);
      c->setReadOnly(true);
    }
    for (treegrid::TreeColumn* c : l.tree->visibleColumns()) c->bestFit();
  }
}

void FrmAdvice::showDetails(treegrid::TreeGrid* tree, QPlainTextEdit* box) {
  if (tree->nodeCount() == 0) return;
  treegrid::TreeNode* node = tree->focusedNode();
  if (!node) return;
  box->setPlainText(node->value("Details").toString());
}

void FrmAdvice::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layOut();
}

void FrmAdvice::layOut() {
  QWidget* outer = frameWidget();
  if (outer->isMinimized()) return;
  const bool arranging = arranging_ || (CurrentFrameHost() && CurrentFrameHost()->isArranging());
  if (outer->isMaximized() && arranging) outer->showNormal();
  const double m = 20;
  const double W = tw(width());
  const double boxLeft = tw(txtQobj->x());
  const double boxWidth = std::max(300.0, W - boxLeft - tw(cmdPrint->width()) - 100);
  // The note under the boxes and as wide: in a narrow window it takes more lines.
  const int noteWidth = px(boxWidth);
  const int noteTop = txtMobj->y() + txtMobj->height() + px(10);
  const int noteHeight = std::max(px(255), lblNoteSilence->heightForWidth(noteWidth));
  const double top = tw(std::max(noteTop + noteHeight, cmdHelp->y() + cmdHelp->height())) + m;
  const double frameW = std::max(600.0, W / 2 - m - m / 2);
  // The labels under the lists wrap in a narrow half.
  const double splitW = std::max(300.0, frameW - 120);
  const double focusH = std::max({255.0, tw(lblFocusPos->heightForWidth(px(splitW))), tw(lblFocusNeg->heightForWidth(px(splitW)))});
  const double textH = 615;
  // The window keeps room for both panes of 1000 twips under what stands above them, however high
  // the screen's font makes the texts.
  const int leastHeight = std::max(px(4000), px(top + 2 * 240 + 2 * 1000 + focusH + textH + m) + QSPos->handleWidth());
  if (minimumHeight() != leastHeight && !settingLeast_) {
    settingLeast_ = true;
    setMinimumHeight(leastHeight);
    settingLeast_ = false;
  }
  const double H = tw(height());
  ui::placeTw(txtQobj, boxLeft, tw(txtQobj->y()), boxWidth, tw(txtQobj->height()));
  ui::placeTw(txtMobj, boxLeft, tw(txtMobj->y()), boxWidth, tw(txtMobj->height()));
  lblNoteSilence->setGeometry(px(boxLeft), noteTop, noteWidth, noteHeight);
  const double buttonsLeft = boxLeft + boxWidth + 50;
  for (QPushButton* b : {cmdPrint, cmdArrange, cmdHelp}) b->move(px(buttonsLeft), b->y());
  const double frameH = std::max(1200.0, H - top - m);
  ui::placeTw(framePos, m, top, frameW, frameH);
  ui::placeTw(frameNeg, W / 2 + m / 2, top, frameW, frameH);
  const double splitH = std::max(300.0, frameH - 2 * 240 - focusH - textH);
  for (auto [frame, splitter, focus, text] : {std::tuple{framePos, QSPos, lblFocusPos, txtPos},
                                              std::tuple{frameNeg, QSNeg, lblFocusNeg, txtNeg}}) {
    // Each pane keeps 1000 twips while the splitter has room for two of them.
    const int paneMin = std::min(px(1000), std::max(1, (px(splitH) - splitter->handleWidth()) / 2));
    for (int i = 0; i < splitter->count(); ++i) splitter->widget(i)->setMinimumHeight(paneMin);
    ui::placeTw(splitter, 60, 240, splitW, splitH);
    // The divider starts 2500 twips from the top, once the window has its shown size.
    if (!dividerPlaced_) splitter->setSizes({px(2500), std::max(1, splitter->height() - px(2500))});
    ui::placeTw(focus, 60, 240 + splitH, splitW, focusH);
    ui::placeTw(text, 60, 240 + splitH + focusH, splitW, textH);
  }
  if (isVisible()) dividerPlaced_ = true;
}

void FrmAdvice::cmdPrint_Click() {
  DialogPrintAdvice dialog(this);
  dialog.exec();
}

namespace {

// The client area of the frame a window is in, scroll bars included; else the size given.
QSize wholeClientArea(QWidget* outer, const QSize& otherwise) {
  auto* sub = qobject_cast<QMdiSubWindow*>(outer);
  return sub && sub->mdiArea() ? sub->mdiArea()->contentsRect().size() : otherwise;
}

// The room of a window that fills a client area of the size given: less the scroll bars that the
// area's other windows, reaching past it, make it show.
QSize besideScrollBars(QWidget* outer, const QSize& area) {
  return ui::roomBesideOthers(qobject_cast<QMdiSubWindow*>(outer), area);
}

// The viewer for which Arrange last moved the frame below it, with the frame's state before.
struct FrameMadeRoom {
  const QWidget* viewer = nullptr;
  bool wasMaximised = false;
  QRect normalGeometry;
};
FrameMadeRoom& frameMadeRoom() {
  static FrameMadeRoom room;
  return room;
}

// Once the viewer closes, the frame it made room for takes its place again.
void giveBackTheFrameWhenClosed(QWidget* viewer, QWidget* frame, bool wasMaximised, const QRect& normalGeometry) {
  frameMadeRoom() = {viewer, wasMaximised, normalGeometry};
  QObject::connect(
      viewer, &QObject::destroyed, frame,
      [frame, viewer] {
        FrameMadeRoom& room = frameMadeRoom();
        if (room.viewer != viewer) return;
        const FrameMadeRoom before = room;
        room = {};
        FrameHost* host = CurrentFrameHost();
        if ((host && host->isExiting()) || frame->isMinimized()) return;
        if (before.wasMaximised) frame->showMaximized();
        else frame->setGeometry(before.normalGeometry);
      },
      Qt::QueuedConnection);
}

}  // namespace

void FrmAdvice::cmdArrange_Click() {
  arranging_ = true;
  // A source window closed since (or hidden, as the results window closes) stays where it is.
  QWidget* source = source_ && source_->isVisible() ? outerOf(source_) : nullptr;
  FrameHost* host = CurrentFrameHost();
  moveIntoFrame();
  QWidget* me = frameWidget();
  me->showNormal();
  me->show();
  show();
  QSize area = host ? host->clientArea() : QSize();
  if (area.isEmpty() && screen()) area = screen()->availableGeometry().size();
  if (live_) {
    // The results window above, the advice below, both in the frame's client area.
    const int W = area.width(), H = area.height();
    me->setGeometry(0, H / 2, W, H / 2);
    if (source) {
      source->showNormal();
      source->setGeometry(0, 0, W, H / 2);
    }
  } else if (QWidget* frame = host ? host->frameWindow() : nullptr; frame && source) {
    // A viewer is a window of its own, in front of the frame: the frame goes below it on the
    // screen, with its title and menu bars in sight. The viewer gives up some of its half where
    // the frame cannot be as low as the rest, never below its least height; where the two do not
    // fit one above the other the frame reaches past the bottom of the screen.
    QRect work = ui::workAreaOf(source);
    if (work.isEmpty()) work = QRect(0, 0, 1024, 768);
    const int W = work.width(), H = work.height();
    const bool wasMaximised = frame->isMaximized();
    const QRect normalGeometry = frame->normalGeometry();
    // What the frame has around its client area: menu bar, status bar.
    const QSize chrome = frame->size() - wholeClientArea(me, area);
    frame->showNormal();
    // Restored from maximised, the frame has its borders back only once the window manager has
    // restored it: it is placed with those of the viewer, a window like it.
    const QSize extra = wasMaximised ? ui::frameExtra(source) : ui::frameExtra(frame);
    const int viewerLeast = source->minimumHeight() + ui::frameExtra(source).height();
    const int frameLeast = frame->minimumHeight() + extra.height();
    int viewerHeight = H / 2;
    if (H - viewerHeight < frameLeast) viewerHeight = std::max(viewerLeast, H - frameLeast);
    source->showNormal();
    ui::placeFrame(source, QRect(work.x(), work.y(), W, viewerHeight));
    const int frameTop = work.y() + std::max(viewerHeight, viewerLeast);
    const QRect frameRect(work.x(), frameTop, W, std::max(work.bottom() + 1 - frameTop, frameLeast));
    ui::placeFrame(frame, frameRect, extra);
    giveBackTheFrameWhenClosed(source_, frame, wasMaximised, normalGeometry);
    // The frame's client area once the window manager has given the frame its new size.
    const QSize client = ((frameRect.size() - extra).expandedTo(frame->minimumSize()) - chrome).expandedTo(QSize(1, 1));
    me->setGeometry(QRect(QPoint(0, 0), besideScrollBars(me, client)));
  } else {
    // Without its viewer the advice takes the frame's client area, the frame staying as it is.
    me->setGeometry(QRect(QPoint(0, 0), besideScrollBars(me, wholeClientArea(me, area))));
  }
  if (auto* sub = qobject_cast<QMdiSubWindow*>(me); sub && sub->mdiArea()) sub->mdiArea()->setActiveSubWindow(sub);
  arranging_ = false;
}

// ---- print chooser ------------------------------------------------------------------------

DialogPrintAdvice::DialogPrintAdvice(FrmAdvice* advice) : QDialog(advice), advice_(advice) {
  setObjectName("Dialog_PrintAdvice");
  setWindowTitle("Print Advice Tables");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);
  auto* lists = new QGroupBox("Please select an item to print", this);
  auto* listLayout = new QVBoxLayout(lists);
  auto radio = [lists, listLayout](const QString& name, const QString& caption) {
    auto* r = new QRadioButton(caption, lists);
    r->setObjectName(name);
    listLayout->addWidget(r);
    return r;
  };
  optImproveAdd = radio("optImproveAdd", "To Improve Match: Additional Information to be Added");
  optImproveExisting = radio("optImproveExisting", "To Improve Match: Existing Information to be Changed");
  optWorsenAdd = radio("optWorsenAdd", "To Worsen Match: Additional Information to be Added");
  optWorsenExisting = radio("optWorsenExisting", "To Worsen Match: Existing Information to be Changed");
  optImproveAdd->setChecked(true);
  FramePrint = new reports::PrintChoiceFrame(reports::PrintChoiceFrame::Stacked, advice->treeOutputs(), this);
  OKButton = new QPushButton("OK", this);
  OKButton->setObjectName("OKButton");
  CancelButton = new QPushButton("Cancel", this);
  CancelButton->setObjectName("CancelButton");
  for (QPushButton* b : {OKButton, CancelButton}) b->setMinimumSize(px(1215), px(375));
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(px(120), px(120), px(120), px(120));
  grid->addWidget(lists, 0, 0, 1, 2);
  grid->addWidget(FramePrint, 1, 0, 2, 1);
  grid->addWidget(OKButton, 1, 1, Qt::AlignRight | Qt::AlignTop);
  grid->addWidget(CancelButton, 2, 1, Qt::AlignRight | Qt::AlignBottom);
  grid->setSizeConstraint(QLayout::SetFixedSize);
  connect(FramePrint, &reports::PrintChoiceFrame::printClicked, this, [this] { cmdPrintObj_Click(); });
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

treegrid::TreeGrid* DialogPrintAdvice::chosenTree() const {
  if (optImproveAdd->isChecked()) return advice_->dxTreePosAdd;
  if (optImproveExisting->isChecked()) return advice_->dxTreePosEdit;
  if (optWorsenAdd->isChecked()) return advice_->dxTreeNegAdd;
  return advice_->dxTreeNegEdit;
}

QString DialogPrintAdvice::printTitle() const {
  const QString instanceName = matching::CurrentRun().QObjAsIns ? advice_->txtQobj->text() : advice_->txtMobj->text();
  QString lead = "Information to be Changed to ", purpose = " to Worsen ";
  if (optImproveAdd->isChecked()) lead = "Information to be Added to ", purpose = " to Improve ";
  else if (optImproveExisting->isChecked()) purpose = " to Improve ";
  else if (optWorsenAdd->isChecked()) lead = "Information to be Added to ";
  return lead + instanceName + purpose + advice_->txtQobj->text() + " Matching Against " + advice_->txtMobj->text();
}

void DialogPrintAdvice::cmdPrintObj_Click() {
  FramePrint->print({chosenTree(), printTitle(), reports::ColourMode::None, "Advice ", reports::SubtitleKind::None});
}

}  // namespace tq::results

/*
 * Shows the four lists of advice for one matched pair, two that improve the match and two that
 * worsen it, and prints the chosen list. The constructor builds the widgets and leaves the trees
 * without data; load reuses the registered window or makes one, and bindTables then reads the
 * tables into the trees, so they must be written beforehand. A double-click on a row copies its
 * hidden Details text into the box of that half. moveIntoFrame and showInFrontOf carry the same
 * object between a sub-window of the frame and a window of its own, so outer state goes through
 * frameWidget. Sizes are worked out in twips by bandsAt, which layOut and leastHeightForWidth
 * share so that the minimum height agrees with the layout.
 */
#include "matcher/results/AdviceWindow.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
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
#include <QTimer>
#include <QVBoxLayout>

#include "common/DatabaseRefusal.h"
#include "common/HelpTopics.h"
#include "matcher/matching/Advice.h"
#include "matcher/matching/MatchObjectList.h"
#include "matcher/reports/PrintChoiceFrame.h"
#include "matcher/results/FrameHost.h"
#include "matcher/results/ResultsState.h"
#include "matcher/store/Connections.h"
#include "matcher/store/InstallPaths.h"
#include "platform/db/Database.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/Arrangements.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Units.h"
#include "platform/ui/WindowRule.h"

namespace tq::results {
namespace {

using ui::px;
using ui::tw;

// The window as the frame moves it: its sub-window when it is a child of the frame.
QWidget* outerOf(QWidget* w) {
  // A widget without a parent gives a null cast here, so a window on its own is its own outer
  // widget.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) return sub;
  return w;
}

// With points left at 0 the widget's own size is kept and just the weight changes.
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

// Finds the window through the form registry, where the constructor enters it, so no separate
// pointer can go stale. Gives null when none is loaded.
FrmAdvice* FrmAdvice::instance() {
  for (QWidget* w : ui::LoadedForms())
    if (auto* a = qobject_cast<FrmAdvice*>(w)) return a;
  return nullptr;
}

FrmAdvice* FrmAdvice::load(bool inFrame) {
  // For a window already open inFrame is not looked at: it stays where it is until the caller runs
  // moveIntoFrame or showInFrontOf.
  if (FrmAdvice* open = instance()) {
    // A second opening shows the lists just written, not those of the first.
    open->bindTables();
    return open;
  }
  // Made without a parent; WA_DeleteOnClose frees it when it closes, so callers must not delete it
  // or keep the pointer past that.
  auto* w = new FrmAdvice;
  w->hide();
  if (inFrame) w->moveIntoFrame();
  w->bindTables();
  // Its least size follows from its texts in the fonts the style gives them.
  w->ensurePolished();
  w->layOut();
  return w;
}

void FrmAdvice::moveIntoFrame() {
  FrameHost* host = CurrentFrameHost();
  // Without a frame, or when already in a sub-window, there is nothing to move, so repeated calls
  // do no harm: load and its callers may both make one.
  if (!host || qobject_cast<QMdiSubWindow*>(parentWidget())) return;
  const bool wasWindow = isWindow();
  if (wasWindow) {
    hide();
    // Its native window goes: a child with one of its own would be drawn apart from the frame.
    setAttribute(Qt::WA_NativeWindow, false);
    destroy();
  }
  // The new sub-window stays hidden so that the caller can choose its state first, as ViewAdvice
  // does with showInState. Clearing the window flag afterwards also hides the widget in Qt, which
  // is why callers show the outer widget and then the advice itself.
  host->addChild(this)->hide();
  if (wasWindow) setWindowFlags(Qt::Widget);
}

void FrmAdvice::showInFrontOf(QWidget* viewer) {
  FrameHost* host = CurrentFrameHost();
  // Stays false for a window already on its own, which then keeps the size and place the user gave
  // it and is just brought to the front.
  bool opening = !ui::isOwnWindow(this);
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    // Inside the frame it would lie behind the viewers, which stay in front of the frame. The
    // frame's windows stand as they stood before the command once this one leaves them.
    QWidget* frame = host ? host->frameWindow() : nullptr;
    // Must be taken before the sub-window closes, since closing it can change the state of its
    // neighbours.
    const ui::FrameWindows before = ui::frameWindowsOf(frame ? frame->findChild<QMdiArea*>() : nullptr);
    // The order matters: a sub-window passes its close on to the widget it holds, and
    // WA_DeleteOnClose would then delete the advice. Taking the widget out first prevents that,
    // and clearing the parent afterwards keeps the advice from going with the sub-window.
    sub->setWidget(nullptr);
    sub->close();
    ui::giveFrameWindowsBack(before);
    setParent(nullptr);
    opening = true;
  }
  if (opening) {
    if (host) ui::makeOwnWindow(this);
    else setWindowFlags(Qt::Window);
    // At its design size as far as the screen holds it, below the viewer's caption.
    ensurePolished();
    layOut();
    resize(QSize(px(10845), px(8760)).expandedTo(minimumSize()));
    if (viewer) ui::placeWindow(this, QRect(ui::frameRectOf(viewer).topLeft(), size() + ui::frameExtra(this)));
  }
  ui::bringUp(this, viewer);
}

FrmAdvice::FrmAdvice() {
  setObjectName("frmAdvice");
  setWindowTitle("Advice");
  setAttribute(Qt::WA_DeleteOnClose);
  // Safe before the children exist because Qt holds back the resize event of a hidden widget until
  // it is shown; resizeEvent runs layOut, which uses all of them.
  resize(px(10845), px(8760));
  setProperty("tq_wantedSize", size());
  setMinimumSize(px(5000), px(4000));

  buildHeader();
  // Both halves come before the trees: buildTree needs the panes as parents and copies the pointer
  // of the explanation box into its double-click handler.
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
  // From here on instance() finds this window, so the next load reuses it.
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
  // A larger screen font can need more than the 1740 twips planned, so the label grows to its text
  // rather than cut it.
  lblQobj->resize(std::max(lblQobj->width(), lblQobj->sizeHint().width()), lblQobj->height());
  txtQobj = box("txtQobj");
  ui::placeTw(txtQobj, 1920, 90, 7400, 315);
  lblMobj = namedLabel("lblMobj", "Matched Object :", this);
  lblMobj->setFont(boldFont(lblMobj, 9.75));
  ui::placeTw(lblMobj, 120, 480, 1740, 255);
  lblMobj->resize(std::max(lblMobj->width(), lblMobj->sizeHint().width()), lblMobj->height());
  // The left edge the boxes need to clear the wider label. At the planned width this is 120 + 1740
  // + 60 = 1920, where the boxes already stand; with wider labels both move right, and layOut
  // later takes this left edge from txtQobj.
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
  // The reference parameters hand the new widgets back to the members; Qt's parent chain owns
  // them. The frame's bold font would pass to its children, so the panes and the text box get the
  // plain one set explicitly.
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
    // The group box already leaves room for its title, so just the rest of the 240 twips is added
    // above the list.
    l->setContentsMargins(px(60), px(240) - g->fontMetrics().height(), px(60), px(72));
    splitter->addWidget(g);
    return g;
  };
  add = pane(addName, "Additional Information to be Added:", "Pane0");
  edit = pane(editName, "Existing Information to be Changed:", "Pane1");
  focus = namedLabel(focusName, focusText, frame);
  focus->setFont(boldFont(focus));
  // Wrapping also makes heightForWidth give a usable value, which bandsAt needs for the height of
  // this line.
  focus->setWordWrap(true);
  text = new QPlainTextEdit(frame);
  text->setObjectName(textName);
  text->setReadOnly(true);
  text->setFont(plainFont(frame));
  text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

// Makes one list in its pane and the data control for it, returned through the last parameter. The
// two are not joined here; bindTables does that once the table has been read.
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

// Use this rather than the widget itself for minimised, maximised and normal states, which belong
// to the sub-window while the advice is in the frame.
QWidget* FrmAdvice::frameWidget() { return outerOf(this); }

// Keeps the window the advice came from and whether it shows the current run; cmdArrange_Click
// passes both on. A reused window needs this call again, as its source may have changed.
void FrmAdvice::setSource(QWidget* window, bool fromLiveResults) {
  ui::originChanged(this, window);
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
  // Cleared before the reading starts, so old explanations are gone even if a table then fails to
  // load.
  txtNeg->clear();
  for (const auto& l : lists) {
    // Detached during the reload, so the tree does not follow its control while connection and
    // table change; it is joined again below.
    l.tree->setDataControl(nullptr);
    l.control->setConnection(&store::SystemDBConnection());
    l.control->setRecordSource(l.table);
    try {
      // A failure is reported for this list and the loop goes on, so the other lists can still
      // fill.
      l.control->refresh();
    } catch (const db::DbError& e) {
      ui::MsgBox(DatabaseRefusalMessage("The advice could not be shown.", e), ui::Buttons::OK, ui::Icon::Critical);
    }
    l.tree->setDataControl(l.control);
    for (treegrid::TreeColumn* c : l.tree->columns()) {
      // The column is hidden but stays in the tree, because showDetails reads its value from the
      // node.
      if (c->fieldName().compare("Details", Qt::CaseInsensitive) == 0) c->setVisible(false);
      c->setReadOnly(true);
    }
    // Comes after Details is hidden, so that its long text takes no part in the widths.
    for (treegrid::TreeColumn* c : l.tree->visibleColumns()) c->bestFit();
  }
}

// Works from the focused row rather than from a row passed by the signal. With no rows or no focus
// the box keeps the text it had.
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

// Computes the measures that depend on the width alone. Mind the units: noteWidth, noteTop and
// noteHeight are pixels, the other values twips.
FrmAdvice::Bands FrmAdvice::bandsAt(int width) const {
  Bands b;
  b.W = tw(width);
  const double boxLeft = tw(txtQobj->x());
  // The 100 twips are a gap of 50 on either side of the buttons. For a width of 10845 with the
  // boxes at 1920 and buttons of 1215, the boxes get 7610, the buttons start at 9580 and end at
  // 10795.
  b.boxWidth = std::max(300.0, b.W - boxLeft - tw(cmdPrint->width()) - 100);
  // The note under the boxes and as wide: in a narrow window it takes more lines.
  b.noteWidth = px(b.boxWidth);
  b.noteTop = txtMobj->y() + txtMobj->height() + px(10);
  b.noteHeight = std::max(px(255), lblNoteSilence->heightForWidth(b.noteWidth));
  // The halves start under whichever reaches lower, the note or the Help button, so neither is
  // covered when the note wraps.
  b.top = tw(std::max(b.noteTop + b.noteHeight, cmdHelp->y() + cmdHelp->height())) + kMargin;
  // Half the width less one and a half margins: with the places layOut gives the frames, one
  // margin is left at the left edge, one between the halves and one at the right edge.
  b.frameW = std::max(600.0, b.W / 2 - kMargin - kMargin / 2);
  // The labels under the lists wrap in a narrow half.
  b.splitW = std::max(300.0, b.frameW - 120);
  // The taller of the two labels counts for both halves, which keeps their lists and text boxes
  // level.
  b.focusH = std::max({255.0, tw(lblFocusPos->heightForWidth(px(b.splitW))), tw(lblFocusNeg->heightForWidth(px(b.splitW)))});
  return b;
}

// Not const, because paneHeightForOneRow also sets the minimum heights of the lists.
int FrmAdvice::leastHeightForWidth(int width) {
  const Bands b = bandsAt(width);
  // The window keeps room for both panes of 1000 twips under what stands above them, however high
  // the screen's font makes the texts.
  // Each pane keeps 1000 twips, or more where its list needs that for its header and a whole row.
  const int paneLeast = std::max(px(1000), paneHeightForOneRow());
  // This is the sum layOut takes apart again: 240 twips above the splitter and 240 below the text,
  // the label, the text box and the margin. At exactly this height the splitter has room for two
  // panes of paneLeast and its handle. A new band must be added in both places.
  return std::max(px(4000), px(b.top + 2 * 240 + b.focusH + kTextHeight + kMargin) + 2 * paneLeast + QSPos->handleWidth());
}

void FrmAdvice::layOut() {
  QWidget* outer = frameWidget();
  // A minimised window has no useful size to lay out, and its minimum height must not be derived
  // from it.
  if (outer->isMinimized()) return;
  // Set either by this window's own Arrange command or by the host, as ViewAdviceOfOwnTree does
  // while it loads the advice.
  const bool arranging = arranging_ || (CurrentFrameHost() && CurrentFrameHost()->isArranging());
  if (outer->isMaximized() && arranging) ui::showInState(outer, Qt::WindowNoState);
  const double m = kMargin;
  const Bands bands = bandsAt(width());
  const double W = bands.W;
  const double boxLeft = tw(txtQobj->x());
  const double boxWidth = bands.boxWidth;
  const int noteWidth = bands.noteWidth;
  const int noteTop = bands.noteTop;
  const int noteHeight = bands.noteHeight;
  const double top = bands.top;
  const double frameW = bands.frameW;
  const double splitW = bands.splitW;
  const double focusH = bands.focusH;
  const double textH = kTextHeight;
  // Each pane keeps 1000 twips, or more where its list needs that for its header and a whole row.
  const int paneLeast = std::max(px(1000), paneHeightForOneRow());
  const int leastHeight = leastHeightForWidth(width());
  // Raising the minimum can enlarge a visible window at once, which comes back here through
  // resizeEvent; the flag keeps that inner pass from setting the minimum again.
  if (minimumHeight() != leastHeight && !settingLeast_) {
    settingLeast_ = true;
    setMinimumHeight(leastHeight);
    settingLeast_ = false;
  }
  // Read after the minimum is set, since that may just have changed the height.
  const double H = tw(height());
  ui::placeTw(txtQobj, boxLeft, tw(txtQobj->y()), boxWidth, tw(txtQobj->height()));
  ui::placeTw(txtMobj, boxLeft, tw(txtMobj->y()), boxWidth, tw(txtMobj->height()));
  lblNoteSilence->setGeometry(px(boxLeft), noteTop, noteWidth, noteHeight);
  const double buttonsLeft = boxLeft + boxWidth + 50;
  for (QPushButton* b : {cmdPrint, cmdArrange, cmdHelp}) b->move(px(buttonsLeft), b->y());
  const double frameH = std::max(1200.0, H - top - m);
  ui::placeTw(framePos, m, top, frameW, frameH);
  ui::placeTw(frameNeg, W / 2 + m / 2, top, frameW, frameH);
  // What the frame has left after the two 240 twip bands, the label and the text box goes to the
  // splitter, so extra window height benefits the lists.
  const double splitH = std::max(300.0, frameH - 2 * 240 - focusH - textH);
  for (auto [frame, splitter, focus, text] : {std::tuple{framePos, QSPos, lblFocusPos, txtPos},
                                              std::tuple{frameNeg, QSNeg, lblFocusNeg, txtNeg}}) {
    // Each pane keeps 1000 twips while the splitter has room for two of them.
    const int paneMin = std::min(paneLeast, std::max(1, (px(splitH) - splitter->handleWidth()) / 2));
    for (int i = 0; i < splitter->count(); ++i) splitter->widget(i)->setMinimumHeight(paneMin);
    ui::placeTw(splitter, 60, 240, splitW, splitH);
    // The divider starts 2500 twips from the top, once the window has its shown size.
    if (!dividerPlaced_) splitter->setSizes({px(2500), std::max(1, splitter->height() - px(2500))});
    ui::placeTw(focus, 60, 240 + splitH, splitW, focusH);
    ui::placeTw(text, 60, 240 + splitH + focusH, splitW, textH);
  }
  // Until the window is visible each pass puts the divider back at its start; after the first
  // visible pass a resize leaves it where the user dragged it.
  if (isVisible()) dividerPlaced_ = true;
}

int FrmAdvice::paneHeightForOneRow() {
  // Each list keeps its frame, header, a whole row and the scroll bar a long sentence may bring; a
  // pane that much under its caption and margins, and the splitter's border around the panes.
  int pane = 0;
  for (treegrid::TreeGrid* list : {dxTreePosAdd, dxTreePosEdit, dxTreeNegAdd, dxTreeNegEdit}) {
    // Measured from the style and font in use, so the widgets should be polished first, as load
    // and showInFrontOf see to.
    const int least = 2 * list->frameWidth() + list->header()->sizeHint().height() + list->lineHeight() +
                      list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    if (list->minimumHeight() != least) list->setMinimumHeight(least);
    // The pane's hint includes the minimum just set on its list, so the two steps cannot be
    // swapped. The largest pane sets the height for all four.
    pane = std::max(pane, list->parentWidget()->minimumSizeHint().height());
  }
  // The splitter has its border above and below; adding it once per pane covers both, as the
  // result is counted twice in leastHeightForWidth.
  return pane + QSPos->frameWidth();
}

void FrmAdvice::cmdPrint_Click() {
  DialogPrintAdvice dialog(this);
  dialog.exec();
}

void FrmAdvice::cmdArrange_Click() {
  // The flag makes layOut take a maximised window back to the normal state while it is being
  // arranged. The move comes first, so advice standing in front of a viewer joins the frame, if
  // there is one, before the windows are placed.
  arranging_ = true;
  moveIntoFrame();
  ui::arrangeWithOrigin(this, source_, live_);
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
  // The radio buttons share a parent and so exclude each other; with one checked from the start
  // there is a choice at any time.
  optImproveAdd->setChecked(true);
  // Takes the outputs the advice window holds at this moment, so setTreeOutputs must have run
  // before the dialog is made.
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
  // OK and Cancel both just close the dialog; printing starts from the signal of FramePrint and
  // leaves it open for another list.
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// The last return stands for optWorsenExisting, the one choice not tested; a fifth button would
// need a test of its own.
treegrid::TreeGrid* DialogPrintAdvice::chosenTree() const {
  if (optImproveAdd->isChecked()) return advice_->dxTreePosAdd;
  if (optImproveExisting->isChecked()) return advice_->dxTreePosEdit;
  if (optWorsenAdd->isChecked()) return advice_->dxTreeNegAdd;
  return advice_->dxTreeNegEdit;
}

// Builds the heading from the choice and the two names. With optImproveAdd, query A, match B and
// QObjAsIns set, it reads "Information to be Added to A to Improve A Matching Against B"; with
// QObjAsIns unset the first name is B.
QString DialogPrintAdvice::printTitle() const {
  const QString instanceName = matching::CurrentRun().QObjAsIns ? advice_->txtQobj->text() : advice_->txtMobj->text();
  // The starting values are those for optWorsenExisting, so the tests below change just what
  // differs from it.
  QString lead = "Information to be Changed to ", purpose = " to Worsen ";
  if (optImproveAdd->isChecked()) lead = "Information to be Added to ", purpose = " to Improve ";
  else if (optImproveExisting->isChecked()) purpose = " to Improve ";
  else if (optWorsenAdd->isChecked()) lead = "Information to be Added to ";
  return lead + instanceName + purpose + advice_->txtQobj->text() + " Matching Against " + advice_->txtMobj->text();
}

void DialogPrintAdvice::cmdPrintObj_Click() {
  // Tree and title are worked out at the click, so they follow the radio button checked at that
  // time.
  FramePrint->print({chosenTree(), printTitle(), reports::ColourMode::None, "Advice ", reports::SubtitleKind::None});
}

}  // namespace tq::results

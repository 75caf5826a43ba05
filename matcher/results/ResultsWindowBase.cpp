/*
 * Builds and runs the shared body of a results window: a frame of controls above a two-sided
 * results tree, with its popup menu and layout. The build functions fill the control pointers that
 * the layout, print and event code reads, so they come first; then captions are widened, rows are
 * flowed downwards and the tree takes the space left. A click on an option or filter goes to
 * dxtreeQObj_Refresh, which reads the buttons through viewOptions and queries sR_tbl into the tree
 * again. Mouse releases on the tree feed the double-click explanation, through ClickOnNodeText,
 * and the popup menu.
 */
#include "matcher/results/ResultsWindowBase.h"

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <exception>
#include <stdexcept>
#include <functional>
#include <limits>

#include "common/FailureWords.h"
#include "common/HelpTopics.h"
#include "matcher/matching/MatchExplanations.h"
#include "matcher/results/AdditionExplanations.h"
#include "matcher/results/DialogCreateNewColumn.h"
#include "matcher/reports/PrintChoiceFrame.h"
#include "matcher/results/FrameHost.h"
#include "matcher/results/ResultsCommands.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "matcher/results/ResultsHost.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Status.h"
#include "platform/ui/Units.h"

namespace tq::results {
namespace {

using ui::tw;
using ui::px;

}  // namespace

// Only keeps the pointer, which this class never deletes. The controls and Menu stay null until
// the build functions run, so a window has to call those before it lays out, prints or refreshes.
ResultsWindowBase::ResultsWindowBase(reports::TreeOutputHost* outputs) : outputs_(outputs) {}
ResultsWindowBase::~ResultsWindowBase() = default;

// The shift at the end moves the direct children of frameResults, tree included, so it has to
// follow all three builders. The options' frame spans 120 to 1420 twips; the rank label, designed
// at 270, lands at 270 + 1290 = 1560, clear of it.
void ResultsWindowBase::buildResultsFrame(QWidget* optionsParent) {
  frameResults = new QFrame(this);
  frameResults->setObjectName("frameResults");
  frameResults->setFrameShape(QFrame::Box);
  ui::placeTw(frameResults, 0, 1560, 10035, 7095);
  buildInheritanceOptions(optionsParent);
  buildResultsControls();
  buildResultsTree();
  // With the options in a frame of their own, the rest of the frame stands below them.
  if (frameInheritance)
    for (QWidget* w : frameResults->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (w != frameInheritance) w->move(w->x(), w->y() + px(1290));
}

// The four choices of inherited rows, in a frame of their own unless the window gives them a place.
void ResultsWindowBase::buildInheritanceOptions(QWidget* optionsParent) {
  // Only this branch sets frameInheritance, and the layout code tests that pointer to learn
  // whether the options take room at the top. Radio buttons with the same parent exclude each
  // other, so the options need a parent other than frameResults, which holds the left-side pair;
  // otherwise choosing an inheritance option would uncheck the side.
  if (!optionsParent) {
    frameInheritance = new QFrame(frameResults);
    frameInheritance->setObjectName("frameInheritance");
    frameInheritance->setFrameShape(QFrame::Box);
    ui::placeTw(frameInheritance, 105, 120, 5775, 1300);
    optionsParent = frameInheritance;
  }
  optShowAllInheritance = named<QRadioButton>("optShowAllInheritance", "Show All Inherited Attributes", optionsParent);
  ui::placeTw(optShowAllInheritance, 105, 120, 2355, 315);
  optShowMatchedInherited = named<QRadioButton>("optShowMatchedInherited", "Show All Matched Inherited Attributes", optionsParent);
  ui::placeTw(optShowMatchedInherited, 105, 390, 3135, 315);
  optShowInheritedMatchingPrimary =
      named<QRadioButton>("optShowInheritedMatchingPrimary", "Show Inherited Attributes Matching Primary Attributes", optionsParent);
  ui::placeTw(optShowInheritedMatchingPrimary, 105, 690, 4125, 255);
  optDunShowInherited = named<QRadioButton>("optDunShowInherited", "Don't Show Inherited Attributes", optionsParent);
  ui::placeTw(optDunShowInherited, 105, 900, 2535, 375);
  // Checking a button in code emits toggled but not clicked, so no query runs while the window is
  // still being built.
  optShowInheritedMatchingPrimary->setChecked(true);
  // A user's choice emits clicked once, whereas toggled would also come from the button going off
  // and query twice.
  for (QRadioButton* o : {optShowAllInheritance, optShowMatchedInherited, optShowInheritedMatchingPrimary, optDunShowInherited})
    connect(o, &QRadioButton::clicked, this, [this] { dxtreeQObj_Refresh(); });
}

// Rank, buttons, the object on the left, the print choice and the filters above the tree.
void ResultsWindowBase::buildResultsControls() {
  auto textBox = [](const QString& name, QWidget* parent) {
    auto* t = new QLineEdit(parent);
    t->setObjectName(name);
    t->setReadOnly(true);
    return t;
  };

  lblRank = named<QLabel>("lblRank", "Rank of Match:", frameResults);
  ui::placeTw(lblRank, 165, 270, 1155, 255);
  txtRank = textBox("txtRank", frameResults);
  txtRank->setAlignment(Qt::AlignCenter);
  QFont rankFont = txtRank->font();
  rankFont.setBold(true);
  txtRank->setFont(rankFont);
  ui::placeTw(txtRank, 1335, 210, 705, 330);
  cmdAdvice = named<QPushButton>("cmdAdvice", "View Advice", frameResults);
  ui::placeTw(cmdAdvice, 2100, 210, 1200, 350);
  cmdSave = named<QPushButton>("cmdSave", "Save Results", frameResults);
  ui::placeTw(cmdSave, 3390, 210, 1200, 350);
  cmdHelp = named<QPushButton>("cmdHelp", "Help", frameResults);
  cmdHelp->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
  cmdHelp->setToolTip("Help");
  ui::placeTw(cmdHelp, 4680, 210, 1200, 350);
  // The frame is looked up at the click; when there is none, the button does nothing.
  connect(cmdHelp, &QPushButton::clicked, this, [] {
    if (FrameHost* host = CurrentFrameHost()) host->openHelpTopic(kHelpResultsWindow);
  });
  optQObjInFocus = named<QRadioButton>("optQObjInFocus", "Query Object On Left:", frameResults);
  ui::placeTw(optQObjInFocus, 120, 600, 1995, 315);
  optQObjInFocus->setChecked(true);
  txtQObj = textBox("txtQObj", frameResults);
  ui::placeTw(txtQObj, 2100, 600, 3795, 315);
  optMObjInFocus = named<QRadioButton>("optMObjInFocus", "Match Object On Left:", frameResults);
  ui::placeTw(optMObjInFocus, 120, 930, 1965, 315);
  txtMObj = textBox("txtMObj", frameResults);
  ui::placeTw(txtMObj, 2100, 930, 3795, 315);
  // Qt has already moved the check mark when clicked arrives, so the refresh in optLeftSide_Click
  // reads the new side from optQObjInFocus.
  connect(optQObjInFocus, &QRadioButton::clicked, this, [this] { optLeftSide_Click(true); });
  connect(optMObjInFocus, &QRadioButton::clicked, this, [this] { optLeftSide_Click(false); });
  auto* print = new reports::PrintChoiceFrame(reports::PrintChoiceFrame::Stacked, outputs_, frameResults);
  // One object under two pointers: the layout code moves it as FramePrint, and setTreeOutputs
  // reaches its outputs through printChoice_.
  FramePrint = printChoice_ = print;
  ui::placeTw(FramePrint, 5970, 120, 2300, 1140);
  OptionPrintWeb = print->OptionPrintWeb;
  OptionExcel = print->OptionExcel;
  Option3 = print->Option3;
  cmdPrintObj = print->cmdPrintObj;
  // The job is put together at the click, so its title carries the object names shown at that
  // moment.
  connect(print, &reports::PrintChoiceFrame::printClicked, this, [this, print] { print->print(printJob()); });
  lblDoubleClick = named<QLabel>("lblDoubleClick", "Double-click on any line below for an explanation", frameResults);
  QPalette pal = lblDoubleClick->palette();
  // The bytes run blue, green, red from the high end: C0, 00, C0 is blue 192, green 0, red 192, a
  // purple.
  pal.setColor(QPalette::WindowText, ui::colorFromBgr(0xC000C0));
  lblDoubleClick->setPalette(pal);
  ui::placeTw(lblDoubleClick, 150, 1290, 3525, 255);
  chkFilterEmpty = named<QCheckBox>("chkFilterEmpty", "Filter Out Empty Items", frameResults);
  ui::placeTw(chkFilterEmpty, 3690, 1290, 2235, 255);
  chkFilterUnmatched = named<QCheckBox>("chkFilterUnmatched", "Filter Out Unmatched Items", frameResults);
  ui::placeTw(chkFilterUnmatched, 5970, 1290, 2235, 255);
  for (QCheckBox* c : {chkFilterEmpty, chkFilterUnmatched})
    connect(c, &QCheckBox::clicked, this, [this] { dxtreeQObj_Refresh(); });
}

void ResultsWindowBase::buildResultsTree() {
  dxTreeQObj = new treegrid::TreeGrid(frameResults);
  dxTreeQObj->setObjectName("dxTreeQObj");
  ui::placeTw(dxTreeQObj, 120, 1605, 8310, 5355);
  dxTreeQObj->setCellDrawHandler(ColourResultCell);
  // Only the note columns are left writable.
  dxTreeQObj->setEditingEnabled(true);
  connect(dxTreeQObj, &treegrid::TreeGrid::mouseReleased, this,
          [this](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint& pos) { onTreeMouseUp(b, pos); });
  // Every build of the tree (a re-query, "Refresh Treeview") gives the rows their attribute icons
  // again; the columns are fitted once the icons are there, so the first one has their room too.
  connect(dxTreeQObj, &treegrid::TreeGrid::rebuilt, this, [this] {
    SetResultsAttributeIcons(dxTreeQObj);
    if (dxTreeQObj->fitsOpenColumns() && dxTreeQObj->isVisible()) dxTreeQObj->fitOpenColumns();
  });
  // The handler gets no position, so the area noted by onTreeMouseUp at the latest left-button
  // release decides: a double-click off the text opens nothing.
  connect(dxTreeQObj, &treegrid::TreeGrid::nodeDoubleClicked, this, [this] {
    if (ClickOnNodeText) showExplanation();
  });
  adodcQObj = new treegrid::DataControl(this);
  adodcQObj->setObjectName("adodcQObj");
}

// Grows a control to its size hint, never shrinks it, and returns the gain in width. A control 100
// wide that hints 120 becomes 120 and returns 20; one that hints 80 stays at 100 and returns 0.
// Its position is not touched, so moving the neighbours is left to the caller.
int ResultsWindowBase::widen(QWidget* w) {
  // Some styles hint a push button narrower than its text with margins and frame.
  QSize n = w->sizeHint();
  if (auto* b = qobject_cast<QPushButton*>(w); b && !b->text().isEmpty()) {
    const int margins = 2 * (b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
                             b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b));
    // The ampersand marks the shortcut key and is not drawn, so it is taken out before measuring.
    // A 70 pixel text with a button margin of 6 and a frame of 2 asks for 70 + 16 = 86, before any
    // icon.
    int textW = b->fontMetrics().horizontalAdvance(QString(b->text()).remove('&')) + margins;
    if (!b->icon().isNull()) textW += b->iconSize().width() + 4;
    n.setWidth(std::max(n.width(), textW));
  }
  const int extra = n.width() - w->width();
  w->resize(std::max(n.width(), w->width()), std::max(n.height(), w->height()));
  return std::max(extra, 0);
}

// Works along each row from left to right, widening a control before moving what follows it, so
// later positions already hold the earlier shifts. Controls move only sideways here; flowFrameRows
// makes the vertical room and measures right edges, so it belongs after this.
void ResultsWindowBase::fitFrameCaptions() {
  auto shift = [](std::initializer_list<QWidget*> ws, int dx) {
    if (dx > 0)
      for (QWidget* w : ws) w->move(w->x() + dx, w->y());
  };
  auto rightOf = [](QWidget* w) { return w->x() + w->width(); };
  const int gap = px(60);
  for (QWidget* w : std::initializer_list<QWidget*>{optShowAllInheritance, optShowMatchedInherited,
                                                     optShowInheritedMatchingPrimary, optDunShowInherited})
    widen(w);
  if (frameInheritance) {
    int right = 0;
    // Positions of the options are relative to frameInheritance, so their right edges compare
    // directly with its width.
    for (QWidget* w : frameInheritance->findChildren<QWidget*>()) right = std::max(right, w->x() + w->width());
    frameInheritance->resize(std::max(frameInheritance->width(), right + px(60)), frameInheritance->height());
  }
  shift({txtRank, cmdAdvice, cmdSave, cmdHelp, FramePrint}, widen(lblRank));
  // Each gain moves only what stands further right. If cmdAdvice grows by 10 and cmdSave by 5,
  // cmdHelp has moved 15, and FramePrint 15 plus the gain of cmdHelp itself.
  for (QPushButton* b : {cmdAdvice, cmdSave, cmdHelp}) {
    const int extra = widen(b);
    if (b == cmdAdvice) shift({cmdSave, cmdHelp, FramePrint}, extra);
    if (b == cmdSave) shift({cmdHelp, FramePrint}, extra);
    if (b == cmdHelp) shift({FramePrint}, extra);
  }
  // Both boxes move by the larger gain, so they stay aligned: gains of 12 and 20 move both by 20.
  shift({txtQObj, txtMObj}, std::max(widen(optQObjInFocus), widen(optMObjInFocus)));
  FramePrint->resize(std::max(FramePrint->width(), FramePrint->sizeHint().width()),
                     std::max(FramePrint->height(), FramePrint->sizeHint().height()));
  // Moving the title boxes did not move the print frame, so it is now pushed clear of whichever
  // row reaches furthest right.
  const int rowRight = std::max({rightOf(txtQObj), rightOf(txtMObj), rightOf(cmdHelp)});
  if (FramePrint->x() < rowRight + gap) FramePrint->move(rowRight + gap, FramePrint->y());
  widen(lblDoubleClick);
  // A filter leaves its designed place only when its left neighbour reaches it. Each neighbour
  // must be widened before its right edge is tested.
  if (chkFilterEmpty->x() < rightOf(lblDoubleClick) + gap) chkFilterEmpty->move(rightOf(lblDoubleClick) + gap, chkFilterEmpty->y());
  widen(chkFilterEmpty);
  if (chkFilterUnmatched->x() < rightOf(chkFilterEmpty) + gap)
    chkFilterUnmatched->move(rightOf(chkFilterEmpty) + gap, chkFilterUnmatched->y());
  widen(chkFilterUnmatched);
}

namespace {

// An empty list gives the largest int, which makes the distance in pushDown negative, so nothing
// moves.
int topOf(const QList<QWidget*>& ws) {
  int top = std::numeric_limits<int>::max();
  for (QWidget* w : ws) top = std::min(top, w->y());
  return top;
}

int bottomOf(const QList<QWidget*>& ws) {
  int bottom = 0;
  for (QWidget* w : ws) bottom = std::max(bottom, w->y() + w->height());
  return bottom;
}

// Moves a row down, as one, so that it starts at least at minTop.
void pushDown(const QList<QWidget*>& row, int minTop) {
  // One distance for the whole row keeps its controls' offsets: with minTop 50, controls at 30 and
  // 34 go to 50 and 54.
  const int dy = minTop - topOf(row);
  if (dy > 0)
    for (QWidget* w : row) w->move(w->x(), w->y() + dy);
}

}  // namespace

// Goes from the top down, each limit being the bottom of what was just placed, so the order of the
// pushDown calls matters. Rows only ever move down: a second call with smaller controls does not
// bring them back up.
void ResultsWindowBase::flowFrameRows(double leastWidthTw, const QList<QWidget*>& topBand) {
  const int gap = px(30);
  // The options one under the other: in a larger font they are higher than their design spacing.
  int next = 0;
  // Each option starts at its own y or right under the previous one, whichever is lower. With
  // options 20 pixels high placed at 8 and 26, the first ends at 28, so the second starts at 28.
  for (QRadioButton* o : {optShowAllInheritance, optShowMatchedInherited, optShowInheritedMatchingPrimary,
                          optDunShowInherited}) {
    o->setGeometry(o->x(), std::max(o->y(), next), o->width(), std::max(o->sizeHint().height(), px(255)));
    next = o->y() + o->height();
  }
  int rowsTop = 0;
  // Bottoms are compared in the coordinates of frameResults, so topBand has to hold siblings of
  // frameInheritance. Without that frame topBand is not read and rowsTop stays 0, which leaves the
  // first row where it is.
  if (frameInheritance) {
    frameInheritance->resize(frameInheritance->width(), std::max(frameInheritance->height(), next + px(60)));
    QList<QWidget*> band = topBand;
    band << frameInheritance;
    rowsTop = bottomOf(band) + px(90);
  }
  const QList<QWidget*> rank{lblRank, txtRank, cmdAdvice, cmdSave, cmdHelp};
  const QList<QWidget*> query{optQObjInFocus, txtQObj};
  const QList<QWidget*> match{optMObjInFocus, txtMObj};
  const QList<QWidget*> filters{lblDoubleClick, chkFilterEmpty, chkFilterUnmatched};
  pushDown(rank, rowsTop);
  pushDown({FramePrint}, rowsTop);
  pushDown(query, bottomOf(rank) + gap);
  pushDown(match, bottomOf(query) + gap);
  // The print frame stands beside the rows above, so the filters have to clear whichever of it and
  // the match title reaches lower.
  pushDown(filters, std::max(bottomOf(match), bottomOf({FramePrint})) + gap);
  // Wide enough for everything above the tree.
  int right = 0;
  // isHidden tells whether a control itself was hidden; isVisible would be false for all of them
  // until the window is shown. The tree is left out because its width follows the window.
  for (QWidget* w : frameResults->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (w != dxTreeQObj && !w->isHidden()) right = std::max(right, w->x() + w->width());
  // The px(200) is the width layoutResultsFrame takes off the window for the frame's two side
  // margins; the px(100) is room to the right of the last control.
  setMinimumWidth(std::max(px(leastWidthTw), right + px(100) + px(200)));
}

void ResultsWindowBase::buildPopupMenu(const QString& printDefaultName) {
  // Menu has to be set before menuItem can find the item in it. Once renamed, the item answers
  // only to the new name.
  Menu = BuildWindowMenu(WindowMenu::ResultsPopup, this);
  if (printDefaultName != "Menu_PrintDefault") menuItem("Menu_PrintDefault")->setObjectName(printDefaultName);
}

void ResultsWindowBase::buildFrameMenus() {
  menus_ = {BuildWindowMenu(WindowMenu::FrameFile, this), BuildWindowMenu(WindowMenu::FrameWindow, this),
            BuildWindowMenu(WindowMenu::FrameHelp, this)};
  // The frame shows these menus while this window is the active child.
  QVariantList list;
  // Stored as QObject pointers, so whoever reads the property gets that type and has to cast back
  // to QMenu.
  for (QMenu* m : menus_) list << QVariant::fromValue<QObject*>(m);
  setProperty("tq_childMenus", list);
}

QString ResultsWindowBase::printTitle() const { return txtQObj->text() + " Matching Against " + txtMObj->text(); }

reports::TreePrint ResultsWindowBase::printJob() const {
  return {dxTreeQObj, printTitle(), reports::ColourMode::ByMatchType, "Match Results ", printSubtitleKind()};
}

reports::TreeOutputHost* ResultsWindowBase::treeOutputs() const { return outputs_; }

// A print frame that already exists received its outputs when it was built, so the change is
// handed on. Before that, outputs_ is enough, since buildResultsControls passes it along.
void ResultsWindowBase::setTreeOutputs(reports::TreeOutputHost* outputs) {
  outputs_ = outputs;
  if (printChoice_) printChoice_->setOutputs(outputs);
}

// Searches the menu bar's menus first and the popup last, and the first match wins. Items inside
// submenus are not looked at, and an unknown name gives nullptr.
QAction* ResultsWindowBase::menuItem(const QString& name) const {
  QList<QMenu*> all = menus_;
  all << Menu;
  for (QMenu* m : all)
    if (m)
      for (QAction* a : m->actions())
        if (a->objectName() == name) return a;
  return nullptr;
}

// The frame is placed first and its size read back for the tree. In a window 9000 twips high, a
// top of 1560 and a bottom margin of 400 leave the frame 7040.
void ResultsWindowBase::layoutResultsFrame(double top, double bottomMargin) {
  const double W = tw(width()), H = tw(height());
  ui::placeTw(frameResults, 100, top, W - 200, H - top - bottomMargin);
  const double frW = tw(frameResults->width()), frH = tw(frameResults->height());
  // The tree hangs from the lowest filter control, so flowFrameRows has to place the filters
  // before this.
  const double treeTop = tw(bottomOf({lblDoubleClick, chkFilterEmpty, chkFilterUnmatched})) + 50;
  ui::placeTw(dxTreeQObj, 100, treeTop, frW - 200, frH - treeTop - 100);
  showCutTitles();
}

// Repeats the sums of layoutResultsFrame, 50 twips above the tree and 100 below it, so the two
// have to change together.
void ResultsWindowBase::keepTreeRowsInSight(double top, double bottomMargin) {
  constexpr int kRows = 3;
  const int treeTop = bottomOf({lblDoubleClick, chkFilterEmpty, chkFilterUnmatched}) + px(50);
  const int header = std::max(dxTreeQObj->header()->sizeHint().height(), dxTreeQObj->lineHeight());
  // A horizontal scroll bar of the tree takes room from its rows.
  const int tree = header + kRows * dxTreeQObj->lineHeight() + 2 * dxTreeQObj->frameWidth() +
                   dxTreeQObj->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, dxTreeQObj);
  // The layout's twips round to whole pixels: a pixel each way is kept for that.
  const int least = px(top) + treeTop + tree + px(100) + px(bottomMargin) + 2;
  // Only raises the minimum, so a larger one set earlier stays.
  if (least > minimumHeight()) setMinimumHeight(least);
}

void ResultsWindowBase::showCutTitles() {
  // The room is measured now, so this has to run again after a title or the width of its box
  // changes.
  for (QLineEdit* t : {txtQObj, txtMObj}) {
    const int room = t->contentsRect().width() - 2 * t->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, t) - 4;
    t->setToolTip(CutTextToolTip(t->text(), t->fontMetrics(), room));
  }
}

// optDunShowInherited is not read: when it is checked, the three inheritance flags are all false.
// With withFilters false both filters are off, whatever their boxes say.
ResultsViewOptions ResultsWindowBase::viewOptions(bool withFilters) const {
  ResultsViewOptions o;
  o.QObjOnLeft = optQObjInFocus->isChecked();
  o.ShowAllInherited = optShowAllInheritance->isChecked();
  o.ShowMatchedInherited = optShowMatchedInherited->isChecked();
  o.ShowInheritedMatchingPrimary = optShowInheritedMatchingPrimary->isChecked();
  o.FilterUnmatched = withFilters && chkFilterUnmatched->isChecked();
  o.FilterEmpty = withFilters && chkFilterEmpty->isChecked();
  return o;
}

void ResultsWindowBase::dxtreeQObj_Refresh() {
  try {
    // connection() is called inside the try, so a standard exception from it ends in the same
    // message as a failed query.
    RequeryResultsTree(sR_tbl, connection(), dxTreeQObj, adodcQObj, viewOptions());
  } catch (const std::exception& e) {
    ui::MsgBox("The results could not be shown." "\r\n\r\n" + FailureWords(e), ui::Buttons::OK,
               ui::Icon::Critical);
  }
}

void ResultsWindowBase::optLeftSide_Click(bool queryOnLeft) {
  ui::BusyPointer pointer;
  if (queryOnLeft) ShowQueryObjectOnLeft(dxTreeQObj);
  else ShowMatchObjectOnLeft(dxTreeQObj);
  dxtreeQObj_Refresh();
}

void ResultsWindowBase::onTreeMouseUp(Qt::MouseButton button, const QPoint& pos) {
  if (button == Qt::LeftButton) {
    ClickOnNodeText = dxTreeQObj->hitTest(pos).area == treegrid::HitArea::Text;
    return;
  }
  if (button != Qt::RightButton) return;
  if (dxTreeQObj->nodeCount() == 0) return;
  treegrid::TreeColumn* column = dxTreeQObj->focusedColumn();
  if (!column) {
    if (popupWithoutFocusedColumn()) Menu->popup(QCursor::pos());
    return;
  }
  QAction* m = menuItem("Menu_ViewCurrentMRecordReference");
  QAction* q = menuItem("Menu_ViewCurrentQRecordReference");
  // Set at each opening, so the items name the objects now in the title boxes.
  m->setText("View Current Record Reference for " + txtMObj->text());
  q->setText("View Current Record Reference for " + txtQObj->text());
  const QString field = column->fieldName();
  treegrid::TreeNode* node = dxTreeQObj->focusedNode();
  // Without a focused row a cell reads as empty, and the tests below treat it so.
  auto cell = [node](const QString& f) { return node ? node->text(f) : QString(); };
  static const QStringList mColumns{"MAtt", "MValue", "MFreq", "MKBElement", "MComment"};
  static const QStringList qColumns{"QAtt", "QValue", "QFreq", "QKBElement", "QComment"};
  if (mColumns.contains(field, Qt::CaseInsensitive)) {
    // In any match column MFreq decides: empty offers only the query reference, filled only the
    // match reference.
    const bool empty = cell("MFreq").isEmpty();
    q->setEnabled(empty);
    m->setEnabled(!empty);
  } else if (qColumns.contains(field, Qt::CaseInsensitive)) {
    // In a query column the focused cell itself decides: an empty QValue offers only the match
    // reference, a filled one only the query reference.
    const bool empty = cell(field).isEmpty();
    m->setEnabled(empty);
    q->setEnabled(!empty);
  } else {
    m->setEnabled(false);
    q->setEnabled(false);
  }
  // Comes last to override the choices above, because viewReference does nothing without a host.
  if (!CurrentResultsHost()) {
    m->setEnabled(false);
    q->setEnabled(false);
  }
  Menu->popup(QCursor::pos());
}

void ResultsWindowBase::viewReference(bool query) {
  ResultsHost* host = CurrentResultsHost();
  if (!host) return;
  treegrid::TreeNode* node = dxTreeQObj->focusedNode();
  if (!query && !node && matchReferenceNeedsRow()) return;
  try {
    const QString path = referencePath(query);
    // Sends an empty path to the catch below, so it gives the same message as a viewer that fails.
    // A missing row is no failure here: the viewer then gets an empty reference.
    if (path.isEmpty()) throw std::runtime_error("no file");
    host->showReferences(path, node ? node->text(query ? "QRef" : "MRef") : QString());
  } catch (...) {
    ui::MsgBox("Reference cannot be displayed.", ui::Buttons::OK, ui::Icon::Information, "Reference Error");
  }
}

void ResultsWindowBase::showExplanation() {
  ShowMatchItemExplanation(sMatchTypes_tbl, sQ_tbl, sM_tbl, txtQObj->text(), txtMObj->text(), dxTreeQObj,
                                     adodcQObj);
}

void ResultsWindowBase::Menu_ResetSearchIndicators_Click() {
  ui::BusyPointer pointer;
  setEnabled(false);
  for (treegrid::TreeNode* root : dxTreeQObj->roots()) ResetSearchMarks(root);
  // repaint draws at once, while the window is still disabled; update would wait for the event
  // loop.
  dxTreeQObj->viewport()->repaint();
  setEnabled(true);
}

// The item's check mark holds the setting, so this has to run after the mark has changed.
void ResultsWindowBase::Menu_WordWrap_Click() {
  QAction* a = menuItem("Menu_WordWrap");
  dxTreeQObj->setWordWrapEnabled(a->isChecked());
  dxTreeQObj->viewport()->update();
}

QWidget* ResultsWindowBase::frameWidget() {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) return sub;
  return this;
}

// The cast only allows the call to the non-const frameWidget, which changes nothing. Both are
// tested because the window can be hidden inside a sub-window that is shown.
bool ResultsWindowBase::isShownInFrame() const {
  auto* self = const_cast<ResultsWindowBase*>(this);
  return self->frameWidget()->isVisible() && isVisible();
}

}  // namespace tq::results

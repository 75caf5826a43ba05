/*
 * Builds and runs the matcher's main window: a toolbar, menus and a splitter with a left and a
 * right side, each holding eight stacked panes of which one shows. A pane is addressed by a number
 * from 0 to 15 that encodes side, kind and category, and names, tab keys, layout and counts are
 * all worked out from it. The constructor creates the controls, frmMatcherMain then runs the two
 * Form_ steps, and InitializeControls hands the panes to the registry. Afterwards tab clicks go
 * through SwitchSideTabs, and size changes go through Form_Resize or the event filter to
 * LayoutSidePanes.
 */
#include "matcher/shell/MatcherMain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <cmath>

#include "common/EditorCommandLine.h"
#include "common/HelpTopics.h"
#include "common/Messages.h"
#include "matcher/shell/CommandTable.h"
#include "matcher/shell/PaneEvents.h"
#include "matcher/shell/PaneRegistry.h"
#include "matcher/shell/PaneTrees.h"
#include "matcher/shell/PaneWidgets.h"
#include "matcher/shell/ShellState.h"
#include "matcher/shell/TabStrip.h"
#include "matcher/shell/UserDatabases.h"
#include "matcher/shell/Utilities.h"
#include "common/WinMsgListener.h"
#include "matcher/store/InstallPaths.h"
#include "matcher/store/PaneSlots.h"
#include "platform/ipc/CopyData.h"
#include "platform/shell/Shell.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Status.h"
#include "platform/ui/Units.h"
#include "platform/ui/WindowRule.h"

namespace tq::matcher {
namespace {

// A QPointer goes back to null by itself when the window is deleted, which WA_DeleteOnClose does
// on closing. A later frmMatcherMain() then builds a fresh window instead of returning a dead
// pointer.
QPointer<MatcherMain> g_main;

// The pane number packs three facts: 8 and up is the right side, bit 4 means instances, and the
// lowest two bits are the category (0 system, 1 user, 2 web, 3 in focus). For example 13 = 8 + 4 +
// 1 is the user pane for instances on the right.
bool isLeft(int k) { return k < 8; }
bool isInstances(int k) { return (k & 4) != 0; }
int category(int k) { return k % 4; }

QString sideName(int k) { return isLeft(k) ? "Left" : "Right"; }
QString kindName(int k) { return isInstances(k) ? "Ins" : "Mdl"; }

}  // namespace

// The keys must match letter for letter the ones buildSide gives its tabs; pane 13 yields
// "rightins".
QString PaneTopTabKey(int k) { return (isLeft(k) ? "left" : "right") + QString(isInstances(k) ? "ins" : "mdl"); }

// The models and the instances pane of one category share a bottom key: 9 and 13 both give
// "rightuser". The key alone therefore does not identify a pane; the selected top tab has to be
// known too.
QString PaneBottomTabKey(int k) {
  static const char* cat[] = {"sys", "user", "web", "focus"};
  return (isLeft(k) ? "left" : "right") + QString(cat[category(k)]);
}

// These names become the object names of the pane's frame, tree and data control, so changing a
// part here renames the controls as well. Pane 13 is "RightInsUser".
QString PaneName(int k) {
  static const char* cat[] = {"Sys", "User", "Web", "Focus"};
  return sideName(k) + kindName(k) + cat[category(k)];
}

MatcherMain* MatcherMain::instance() { return g_main.data(); }

// Creates the window on first use, while instance() only returns what exists. g_main is set before
// the window joins the frame and before the two Form_ calls, so code they reach finds this window
// and does not start a second one. During the constructor itself g_main is still null.
MatcherMain* MatcherMain::frmMatcherMain() {
  if (!g_main) {
    MdiFrame* frame = MdiFrame::mdiMain();
    g_main = new MatcherMain;
    QMdiSubWindow* sub = frame->addChild(g_main);
    sub->setObjectName("subMatcherMain");
    g_main->Form_Initialize();
    g_main->Form_Load();
  }
  return g_main.data();
}

// Null when the window has no MDI subwindow around it, or when the subwindow holds some other
// widget; callers have to test for that.
QMdiSubWindow* MatcherMain::subWindow() const {
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  return sub && sub->widget() == this ? sub : nullptr;
}

// The order matters: the splitter and its two frames must exist before the sides are built in
// them, the sides before their events are connected, and the toolbar before buildMenus, whose
// enabling pass walks over the buttons too.
MatcherMain::MatcherMain() {
  setObjectName("frmMatcherMain");
  setWindowTitle("Matcher");
  setAttribute(Qt::WA_DeleteOnClose);

  buildToolbar();

  chkShowAllInheritance = new QCheckBox("Show All Inherited Node Items", this);
  chkShowAllInheritance->setObjectName("chkShowAllInheritance");
  connect(chkShowAllInheritance, &QCheckBox::clicked, this, [this] { chkShowAllInheritance_Click(); });
  chkSilence = new QCheckBox("Silence Implies Absence", this);
  chkSilence->setObjectName("chkSilence");
  chkSilence->setToolTip("Silence about an attribute value implies that it is absent in the instance or model.");
  chkReloadFrames = new QCheckBox("Reload Homo Frames", this);
  chkReloadFrames->setObjectName("chkReloadFrames");
  chkReloadFrames->hide();
  // The option row; a box whose caption needs more room in the screen's font gets it, and the
  // boxes after it move right so that no caption is cut.
  double right = 0;
  const struct {
    QCheckBox* box;
    double left, width;
  } row[] = {{chkShowAllInheritance, 120, 2475}, {chkSilence, 2760, 2055}, {chkReloadFrames, 4980, 2055}};
  // At the listed widths nothing moves: the first box ends at 120 + 2475 = 2595, and 2595 + 120 is
  // still left of 2760. If its caption needs 3000, it ends at 3120 and the second box starts at
  // 3240.
  for (const auto& r : row) {
    const double left = std::max(r.left, right > 0 ? right + 120 : r.left);
    const double width = std::max(r.width, ui::tw(r.box->sizeHint().width()));
    ui::placeTw(r.box, left, 600, width, ui::fitHeightTw(r.box, 285));
    right = left + width;
  }
  cmdHelp = new QPushButton(this);
  cmdHelp->setObjectName("cmdHelp");
  cmdHelp->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
  cmdHelp->setText("Help");
  cmdHelp->setToolTip("Help");
  cmdHelp->resize(ui::px(1200), ui::px(375));
  connect(cmdHelp, &QPushButton::clicked, this, [] { OpenHelpTopic(kHelpMainWindow); });

  QS_Tabs = new QSplitter(Qt::Horizontal, this);
  QS_Tabs->setObjectName("QS_Tabs");
  QS_Tabs->setFrameShape(QFrame::Box);
  QS_Tabs->setChildrenCollapsible(false);
  QS_Tabs->setHandleWidth(ui::px(100));
  frameLeft = new QFrame;
  frameLeft->setObjectName("frameLeft");
  frameRight = new QFrame;
  frameRight->setObjectName("frameRight");
  frameLeft->setMinimumWidth(ui::px(4200));
  frameRight->setMinimumWidth(ui::px(4250));
  QS_Tabs->addWidget(frameLeft);
  QS_Tabs->addWidget(frameRight);
  // The splitter's relayout event: after it has placed its two panes, the sides follow.
  frameLeft->installEventFilter(this);
  frameRight->installEventFilter(this);
  // splitterMoved reports the user dragging the handle. Sizes set from code do not raise it, and
  // reach LayoutSidePanes through the event filter on the two frames.
  connect(QS_Tabs, &QSplitter::splitterMoved, this, [this] { LayoutSidePanes(); });
  ui::placeTw(QS_Tabs, 60, 1080, 10200, 6000);
  // Has to follow the placing of the splitter, because the position is clamped against the
  // splitter's current width.
  setSplitterPosition(5100);

  buildSide(true);
  buildSide(false);
  ConnectPaneEvents(this);

  // Hidden helpers other commands rebind for one operation at a time.
  adodcGP_ = NewDataControl(this, "adodcGeneralPurpose");
  adodcGP2_ = NewDataControl(this, "adodcGeneralPurpose2");
  dxTreeGP_ = NewPaneTree(this, "dxTreeGeneralPurpose");
  dxTreeGP_->hide();
  lstResultsInfo_ = new QListWidget(this);
  lstResultsInfo_->setObjectName("lstResultsInfo");
  lstResultsInfo_->setSortingEnabled(true);
  lstResultsInfo_->hide();
  lstPerfectMObj_ = new QListWidget(this);
  lstPerfectMObj_->setObjectName("lstPerfectMObj");
  lstPerfectMObj_->hide();
  timerDelayRefresh_ = new QTimer(this);
  timerDelayRefresh_->setObjectName("Timer_DelayRefreshWebNav");
  timerDelayRefresh_->setInterval(75);
  timerWebNav_ = new QTimer(this);
  timerWebNav_->setObjectName("Timer_WebNavigation");
  timerWebNav_->setInterval(10);

  ImageListAttIcons = {style()->standardIcon(QStyle::SP_FileIcon)};
  ImageListAttIconKeys = {QString()};
  ImageListCheckState = treegrid::TreeGrid::checkBoxImages();

  buildMenus();
  ui::RegisterForm(this);
}

MatcherMain::~MatcherMain() = default;

void MatcherMain::buildToolbar() {
  tlbrMain = new QToolBar(this);
  tlbrMain->setObjectName("tlbrMain");
  tlbrMain->setIconSize(QSize(ui::px(360), ui::px(360)));
  buttons_ = BuildToolbarButtons(tlbrMain);
}

void MatcherMain::buildMenus() {
  // The items are enabled afresh each time a menu is about to open, so they reflect the state at
  // that moment and not the one at start-up.
  for (CommandMenu m : {FileMenu, EditMenu, ToolsMenu, DebugPrologMenu, WindowMenu, HelpMenu}) {
    QMenu* menu = BuildCommandMenu(m, this);
    connect(menu, &QMenu::aboutToShow, this, [this] { EnableLinkedCommands(); });
    menus_.append(menu);
  }
  EnableLinkedCommands();
}

// Menu items are left to EnableCommandItems, but buttons are only ever switched off here.
// Switching them on is the job of Form_EnableDisableControls, which calls this afterwards. A
// button with no command attached is left as it is.
void MatcherMain::EnableLinkedCommands() {
  for (QMenu* m : menus_) EnableCommandItems(m);
  // The buttons follow Form_EnableDisableControls; one whose command is not built stays off.
  for (QAction* b : buttons_)
    if (const Command* c = CommandOf(b); c && !IsCommandEnabled(*c)) b->setEnabled(false);
}

QList<QMenu*> MatcherMain::childMenus() const { return menus_; }

QMenu* MatcherMain::menu(const QString& name) const {
  for (QMenu* m : menus_)
    if (m->objectName() == name) return m;
  return nullptr;
}

// Looks only at the direct entries of each menu, not inside submenus, and returns the first match
// or null.
QAction* MatcherMain::menuItem(const QString& name) const {
  for (QMenu* m : menus_)
    for (QAction* a : m->actions())
      if (a->objectName() == name) return a;
  return nullptr;
}

// Creates one side completely: two tab strips and eight panes that share the same place. Every tab
// key starts with the side's word, and SwitchSideTabs and UpdateTabCaptions rebuild these keys
// from the same parts.
void MatcherMain::buildSide(bool left) {
  QFrame* side = left ? frameLeft : frameRight;
  const QString s = left ? "left" : "right";
  const QString S = left ? "Left" : "Right";
  auto* top = new TabStrip(side);
  top->setObjectName("Tab" + S + "Top");
  top->addTab(s + "mdl", "Models");
  top->addTab(s + "ins", "Instances");
  auto* bottom = new TabStrip(side);
  bottom->setObjectName("Tab" + S + "Bottom");
  bottom->addTab(s + "sys", "System");
  bottom->addTab(s + "user", "User");
  bottom->addTab(s + "web", "Web");
  bottom->addTab(s + "focus", "In Focus");
  (left ? TabLeftTop : TabRightTop) = top;
  (left ? TabLeftBottom : TabRightBottom) = bottom;
  // A click on Models or Instances passes a marker instead of a tab key, so the side goes back to
  // the bottom tab last used for that kind. A click on a bottom tab passes its own key.
  connect(top, &TabStrip::clicked, this, [this, left] { SwitchSideTabs(left, "LastSelectedItem"); });
  connect(bottom, &TabStrip::clicked, this, [this, left](const QString& key) { SwitchSideTabs(left, key); });
  const int base = left ? 0 : 8;
  for (int k = base; k < base + 8; ++k) buildPane(k, side);
  // At design the left side shows its models System pane and the right its instances System pane.
  for (int k = base; k < base + 8; ++k)
    panes_[k].frame->setVisible(k == (left ? store::LeftMdlSys : store::RightInsSys));
}

// Each category fills in only the controls it needs; a system pane gets just the tree and data
// control made at the end. Code that walks over optional controls, such as the web layout with
// optCountry, tests them for null first.
void MatcherMain::buildPane(int k, QWidget* sideFrame) {
  PaneControls& p = panes_[k];
  const QString side = sideName(k), kind = kindName(k);
  const bool ins = isInstances(k);
  p.frame = new QFrame(sideFrame);
  p.frame->setObjectName("frame" + PaneName(k));
  QWidget* f = p.frame;
  auto locked = [f](const QString& name) {
    auto* t = new QLineEdit(f);
    t->setObjectName(name);
    t->setReadOnly(true);
    t->setCursor(Qt::ArrowCursor);
    return t;
  };
  auto multiLine = [f](const QString& name) {
    auto* t = new QPlainTextEdit(f);
    t->setObjectName(name);
    t->setReadOnly(true);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return t;
  };
  switch (category(k)) {
    case 1:
      p.pathLabel = new QLabel(ins ? "Path to User Instances: " : "Path to User Models: ", f);
      p.pathLabel->setObjectName("lbl" + side + "PathUser" + kind);
      p.pathText = locked("txt" + side + "PathUser" + kind);
      break;
    case 2: {
      p.pathLabel = new QLabel("Description List: ", f);
      p.pathLabel->setObjectName("lbl" + side + "SelectedURL" + kind);
      p.pathText = locked("txt" + side + "SelectedURL" + kind);
      p.navButton = new QPushButton(f);
      p.navButton->setObjectName("cmd" + side + "WebNavigation" + kind);
      p.navButton->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
      p.navPicture = new QFrame(f);
      p.navPicture->setObjectName("pb" + side + "PictureBox" + kind);
      p.navPicture->setFrameShape(QFrame::Box);
      p.navPicture->hide();
      // The navigation tree is a child of the picture frame, so it is shown, hidden and moved
      // together with it, and its coordinates count from that frame's corner.
      p.navTree = NewPaneTree(p.navPicture, "dxTree" + side + "WebNavigation" + kind);
      p.navAdodc = NewDataControl(this, "adodc" + side + kind + "WebNav");
      p.descriptionText = multiLine("txt" + side + kind + "WebDescription");
      p.filterFrame = new QGroupBox("Filter:", f);
      p.filterFrame->setObjectName("frame" + side + "Filter" + kind);
      p.optNone = new QRadioButton("None", p.filterFrame);
      p.optNone->setObjectName("opt" + side + "None" + kind);
      // Starting with no filter goes together with the list being disabled below. The options
      // share the group box as parent, so Qt keeps them mutually exclusive.
      p.optNone->setChecked(true);
      p.optSource = new QRadioButton(ins ? "Source" : "Source (No.)", p.filterFrame);
      p.optSource->setObjectName("opt" + side + "Source" + kind);
      p.optCommodity = new QRadioButton("Commodity", p.filterFrame);
      p.optCommodity->setObjectName("opt" + side + "Commodity" + kind);
      // Models have no country filter, so the pointer is not set for a models pane.
      if (ins) {
        p.optCountry = new QRadioButton("Country", p.filterFrame);
        p.optCountry->setObjectName("opt" + side + "CountryIns");
      }
      p.filterCombo = new QComboBox(p.filterFrame);
      p.filterCombo->setObjectName("cmb" + side + "Filter" + kind);
      p.filterCombo->setEnabled(false);
      ui::placeTw(p.filterCombo, 2115, 240, 2000, 315);
      break;
    }
    case 3:
      p.pathLabel = new QLabel(ins ? "Instance In Focus: " : "Model In Focus: ", f);
      p.pathLabel->setObjectName("lbl" + side + kind + "Focus");
      p.pathText = locked("txt" + side + kind + "Focus");
      p.descriptionText = multiLine("txt" + side + kind + "Description");
      break;
    default:
      break;
  }
  p.tree = NewPaneTree(f, "dxTree" + PaneName(k));
  p.adodc = NewDataControl(this, "adodc" + PaneName(k));
  // The main tree was created later in the same parent and so lies above the drop-down frame;
  // without raising it the opened navigator would be hidden behind the tree.
  if (p.navPicture) p.navPicture->raise();
}

void MatcherMain::Form_Initialize() {
  setSplitterPosition(std::round(splitterWidth() / 2));
}

// Runs once the window sits in the MDI frame, since the listener is started with that frame's
// subclasser. It also puts a zero count into the captions, which buildSide set without one.
void MatcherMain::Form_Load() {
  listener_ = new WinMsgListener(this);
  listener_->rTwipsMinHeight = 4500;
  listener_->rTwipsMinWidth = 9000;
  listener_->SubClasserStart(this, MdiFrame::mdiMain()->TarnSubClasser());
  for (bool left : {true, false}) {
    const QString s = left ? "left" : "right";
    bottomTabs(left)->setCaption(s + "sys", "System (0)");
    bottomTabs(left)->setCaption(s + "user", "User (0)");
    bottomTabs(left)->setCaption(s + "web", "Web (0)");
  }
}

// Publishes each pane's controls under its number, with the numbers of the user and in-focus panes
// of the same side and kind. It only reads what the constructor built.
void MatcherMain::InitializeControls() {
  TabLeftTop->selectKey("leftmdl");
  TabRightTop->selectKey("rightins");
  for (int k : {4, 5, 6, 7, 0, 1, 2, 3, 12, 13, 14, 15, 8, 9, 10, 11}) {
    const PaneControls& p = panes_[k];
    const bool left = isLeft(k);
    // Clearing the lowest two bits gives the first pane of the group: 14 becomes 12, so its user
    // pane is 13 and its focus pane 15.
    const int userKey = (k & ~3) + 1;
    const int focusKey = (k & ~3) + 3;
    RegisterPaneControls(k, topTabs(left), bottomTabs(left), p.frame, p.pathLabel, p.pathText, p.descriptionText,
                         p.navButton, p.navPicture, p.navTree, p.navAdodc, p.filterFrame, p.optNone, p.optSource,
                         p.optCommodity, p.optCountry, p.filterCombo, p.tree, p.adodc, userKey, focusKey,
                         category(k) == 2, isInstances(k), category(k) != 3);
  }
}

const PaneControls& MatcherMain::pane(int tabKey) const { return panes_.at(static_cast<size_t>(tabKey)); }

double MatcherMain::splitterWidth() const { return ui::tw(QS_Tabs->width()); }

// Measured from the splitter's outer edge, hence the added frame width; setSplitterPosition takes
// the same width off again, so a value read here can be passed back.
double MatcherMain::splitterPosition() const {
  const QList<int> s = QS_Tabs->sizes();
  return ui::tw(s.value(0) + QS_Tabs->frameWidth());
}

// Takes twips and keeps both sides at their minimum widths where there is room. With 1000 pixels
// to share and minimums of 280 and 283, the left side may be 280 to 717 wide. With only 500, the
// inner qMax lifts the upper bound to 280, so qBound never gets a maximum below its minimum, and
// the right side is given the remaining 220.
void MatcherMain::setSplitterPosition(double twips) {
  const int total = QS_Tabs->width() - 2 * QS_Tabs->frameWidth() - QS_Tabs->handleWidth();
  int left = ui::px(twips) - QS_Tabs->frameWidth();
  left = qBound(frameLeft->minimumWidth(), left, qMax(frameLeft->minimumWidth(), total - frameRight->minimumWidth()));
  QS_Tabs->setSizes({left, qMax(0, total - left)});
}

void MatcherMain::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Form_Resize();
}

// Keeps the ratio of the two sides when the window changes size. A minimised window is skipped, so
// its tiny size does not disturb the splitter.
void MatcherMain::Form_Resize() {
  QMdiSubWindow* sub = subWindow();
  if (sub && sub->isMinimized()) return;
  if (sub && sub->isMaximized() && Shell().IsArranging) ui::showInState(sub, Qt::WindowNoState);
  const double scaleW = ui::tw(width()), scaleH = ui::tw(height());
  cmdHelp->move(ui::px(scaleW - ui::tw(cmdHelp->width()) - 150), ui::px(570));
  tlbrMain->setGeometry(0, 0, width(), ui::px(480));
  // Width and position must be read before the splitter is resized, or the ratio is lost. At 10200
  // wide with the bar at 5100, a new width of 12000 puts it at 6000. A zero old width skips the
  // step and so avoids a division by zero.
  const double oldWidth = splitterWidth();
  const double oldPos = splitterPosition();
  const double newWidth = std::round(scaleW - 120);
  ui::placeTw(QS_Tabs, 60, 1080, newWidth, scaleH - 1100);
  if (oldWidth > 0) setSplitterPosition(std::round(newWidth * (oldPos / oldWidth)));
}

// The frame already has its new geometry when the resize event arrives, so the layout can read it.
// The event is passed on, not consumed.
bool MatcherMain::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == frameLeft || watched == frameRight) && event->type() == QEvent::Resize) LayoutSidePanes();
  return QWidget::eventFilter(watched, event);
}

// Lays out both sides and all their panes, hidden ones included, so switching tabs only has to
// change visibility. The bottom tab strip spans the area under the panes, and raising each frame
// keeps it above the strip.
void MatcherMain::LayoutSidePanes() {
  for (bool left : {true, false}) {
    QFrame* side = left ? frameLeft : frameRight;
    const double W = ui::tw(side->width()), H = ui::tw(side->height());
    ui::placeTw(topTabs(left), 0, 0, 4100, 375);
    ui::placeTw(bottomTabs(left), 0, 400, W, H - 400);
    const int base = left ? 0 : 8;
    for (int k = base; k < base + 8; ++k) {
      ui::placeTw(panes_[k].frame, 120, 800, W - 240, H - 900);
      panes_[k].frame->raise();
      layoutPane(k);
    }
  }
  laidOut_ = true;
}

// The label before a pane's path or title box, as wide as its caption needs; returns the left of
// the box after it.
double MatcherMain::placePathLabel(const PaneControls& p) {
  const double w = ui::fitWidthTw(p.pathLabel, 1800);
  ui::placeTw(p.pathLabel, 120, 220, w, ui::fitHeightTw(p.pathLabel, 285));
  // The floor of 1965 is the result for the narrowest label, 120 + 1800 + 45. A label 2400 wide
  // moves the box to 2565.
  return std::max(1965.0, 120 + w + 45);
}

void MatcherMain::layoutPane(int k) {
  const PaneControls& p = panes_[k];
  const double W = ui::tw(p.frame->width()), H = ui::tw(p.frame->height());
  switch (category(k)) {
    case 0:
      ui::placeTw(p.tree, 120, 220, W - 240, H - 340);
      break;
    case 1: {
      const double textLeft = placePathLabel(p);
      ui::placeTw(p.pathText, textLeft, 210, W - textLeft - 130, 315);
      ui::placeTw(p.tree, 120, 570, W - 240, H - 690);
      break;
    }
    case 2: {
      const double textLeft = placePathLabel(p);
      ui::placeTw(p.pathText, textLeft, 210, W - textLeft - 440, 315);
      ui::placeTw(p.navButton, isLeft(k) ? W - 430 : W - 440, 210, 300, 300);
      ui::placeTw(p.navPicture, 1965, 580, W - 2405, (H - 120) * 0.85 - 580);
      // The size is read back after placing because the tree inside is laid out relative to the
      // picture frame, leaving a margin around it.
      const double pw = ui::tw(p.navPicture->width()), ph = ui::tw(p.navPicture->height());
      ui::placeTw(p.navTree, 120, 120, pw - 300, ph - 300);
      ui::placeTw(p.descriptionText, 120, 570, W - 240, 550);
      const double fw = W - 240;
      // The options in a row, each as wide as its caption needs, the list after them; what the
      // pane's width cannot hold in the row goes on to a next row, and the frame grows.
      double x = 120, y = 240, rowHeight = 0;
      // Places one option and moves x on. The test x > 120 keeps the first option of a row where
      // it is, even if it is too wide, so no empty row arises.
      const auto place = [&](QWidget* w, double width, double height) {
        if (x > 120 && x + width > fw - 130) {
          x = 120;
          y += rowHeight + 60;
          rowHeight = 0;
        }
        ui::placeTw(w, x, y, width, height);
        x += width + 60;
        rowHeight = std::max(rowHeight, height);
      };
      for (QRadioButton* o : {p.optNone, p.optSource, p.optCommodity, p.optCountry})
        if (o) place(o, ui::fitWidthTw(o, o == p.optSource ? 800 : 650), ui::fitHeightTw(o, 285));
      // The list needs at least 1500 beside the options. With a frame 4000 wide and options of
      // 650, 800, 650 and 650, x ends at 3110; 3110 + 1500 passes the limit of 3870, so the list
      // goes to a new row at y = 240 + 285 + 60 = 585, starting at 120 and 3750 wide.
      double comboLeft = std::max(2115.0, x);
      if (comboLeft + 1500 > fw - 130) {
        comboLeft = 120;
        y += rowHeight + 60;
        rowHeight = 0;
      }
      // The list keeps the height buildPane gave it, so repeated layouts do not change it.
      const double comboHeight = ui::tw(p.filterCombo->height());
      ui::placeTw(p.filterCombo, comboLeft, y, std::max(300.0, fw - 130 - comboLeft), comboHeight);
      rowHeight = std::max(rowHeight, comboHeight);
      const double frameHeight = std::max(650.0, y + rowHeight + 90);
      ui::placeTw(p.filterFrame, 120, 1120, fw, frameHeight);
      // What the filter frame gains over 650 is taken from the tree, whose lower edge stays 120
      // above the pane's bottom. A frame of 990 starts the tree at 2150 with height H - 2270.
      ui::placeTw(p.tree, 120, 1120 + frameHeight + 40, W - 240, H - 1930 - (frameHeight - 650));
      break;
    }
    case 3: {
      const double textLeft = placePathLabel(p);
      ui::placeTw(p.pathText, textLeft, 210, W - textLeft - 130, 315);
      ui::placeTw(p.descriptionText, 120, 570, k == store::LeftMdlFocus ? W - 250 : W - 240, 550);
      ui::placeTw(p.tree, 120, 1200, W - 240, H - 1315);
      break;
    }
  }
}

void MatcherMain::closeEvent(QCloseEvent* event) {
  // The user cannot close the main window on its own; leaving the program or an unload by the
  // program closes it.
  if (Shell().IsExiting || ui::IsUnloadingByProgram()) event->accept();
  else event->ignore();
}

void MatcherMain::Menu_Disable() {
  for (const char* n : {"MenuEdit", "MenuFile", "MenuTools", "MenuWindow", "MenuHelp"}) setMenuEnabled(n, false);
}

void MatcherMain::Menu_Enable() {
  for (const char* n : {"MenuEdit", "MenuFile", "MenuTools", "MenuWindow", "MenuHelp"}) setMenuEnabled(n, true);
  EnableLinkedCommands();
}

void MatcherMain::setMenuEnabled(const QString& name, bool enabled) {
  QMenu* m = menu(name);
  if (!m) return;
  // A hidden menu keeps its own enabled state (Qt reports hidden actions as disabled).
  m->setProperty("tq_enabled", enabled);
  m->menuAction()->setEnabled(enabled);
}

// Reads the state recorded by setMenuEnabled, and asks the menu's action only if nothing was
// recorded yet. An unknown name counts as disabled.
bool MatcherMain::isMenuEnabled(const QString& name) const {
  QMenu* m = menu(name);
  if (!m) return false;
  const QVariant v = m->property("tq_enabled");
  return v.isValid() ? v.toBool() : m->menuAction()->isEnabled();
}

// Buttons are first set all alike, then the linked commands switch off those that may not run; the
// reverse order would turn them back on.
void MatcherMain::Form_EnableDisableControls(bool enable) {
  for (QAction* a : buttons_) a->setEnabled(enable);
  // A button whose command is not built stays disabled.
  if (enable) EnableLinkedCommands();
  chkShowAllInheritance->setEnabled(enable);
  chkReloadFrames->setEnabled(enable);
  chkSilence->setEnabled(enable);
}

// The counts belong to the kind selected in the side's top tab. With Instances selected on the
// right the base is 8 + 4 = 12, so slots 12, 13 and 14 are read. In Focus carries no count.
void MatcherMain::UpdateTabCaptions() {
  for (bool left : {true, false}) {
    const QString s = left ? "left" : "right";
    const int base = (left ? 0 : 8) + (topTabs(left)->selectedKey() == s + "mdl" ? 0 : 4);
    bottomTabs(left)->setCaption(s + "sys", QString("System (%1)").arg(store::PaneSlots(base).CheckedCount));
    bottomTabs(left)->setCaption(s + "user", QString("User (%1)").arg(store::PaneSlots(base + 1).CheckedCount));
    bottomTabs(left)->setCaption(s + "web", QString("Web (%1)").arg(store::PaneSlots(base + 2).CheckedCount));
  }
}

// Resetting a pane of the kind not selected on its side changes no visible caption; the zero
// appears when that kind is selected.
void MatcherMain::ResetStateCount(int tabKey) {
  store::PaneSlots(tabKey).CheckedCount = 0;
  UpdateTabCaptions();
}

// Each side remembers one bottom tab for models and one for instances, with System as the start
// value. The marker "LastSelectedItem" selects the remembered tab, while a bottom tab key is
// stored and shows the pane it stands for together with the selected kind.
void MatcherMain::SwitchSideTabs(bool left, const QString& key) {
  const QString s = left ? "left" : "right";
  // Remembered keys: (right, models), (right, instances), (left, models), (left, instances).
  const int mdlSlot = left ? 2 : 0, insSlot = left ? 3 : 1;
  for (int i : {mdlSlot, insSlot})
    if (lastBottomTabKeys_[i].isEmpty()) lastBottomTabKeys_[i] = s + "sys";
  const bool models = topTabs(left)->selectedKey() == s + "mdl";
  const int slot = models ? mdlSlot : insSlot;
  if (key == "LastSelectedItem") {
    bottomTabs(left)->selectKey(lastBottomTabKeys_[slot]);
    topTabs(left)->setHighlighted(s + "mdl", models);
    topTabs(left)->setHighlighted(s + "ins", !models);
    UpdateTabCaptions();
    return;
  }
  lastBottomTabKeys_[slot] = key;
  int cat = -1;
  if (key == s + "sys") cat = 0;
  else if (key == s + "user") cat = 1;
  else if (key == s + "web") cat = 2;
  else if (key == s + "focus") cat = 3;
  if (cat >= 0) {
    // "rightweb" with Instances selected gives 8 + 4 + 2 = 14. ActiveTabKey is set before the
    // navigator opens, and an unrecognised key leaves both it and the visible pane unchanged.
    const int tabKey = (left ? 0 : 8) + (models ? 0 : 4) + cat;
    Shell().ActiveTabKey = tabKey;
    const int base = left ? 0 : 8;
    for (int k = base; k < base + 8; ++k) panes_[k].frame->setVisible(k == tabKey);
    if (cat == 2) Shell().webLists->openNavigator(tabKey);
  }
  UpdateTabCaptions();
}

// Button numbers start at 1, hence the minus one. Numbers outside the toolbar and buttons without
// a command do nothing.
void MatcherMain::tlbrMain_ButtonClick(int button) {
  if (button >= 1 && button <= buttons_.size())
    if (const Command* c = CommandOf(buttons_[button - 1])) RunCommand(c->key);
}

void MatcherMain::RefreshWindows() {
  ui::SetBusyPointer();
  repaint();
  LayoutSidePanes();
  ui::RestorePointer();
}

void MatcherMain::MenuFile_Results_Click() { MdiFrame::mdiMain()->MenuFile_Results_Click(); }

// Starts the instance or model editor, depending on the pane, on the user database open there.
// Both checks come before the start: a pane without an open database, or a path the command line
// cannot carry, ends in a message and no program is launched.
void MatcherMain::LaunchEditor(int tabKey) {
  const store::PaneSlot& p = store::PaneSlots(tabKey);
  const store::InstallPaths& paths = store::paths();
  const QString program = p.IsInstances ? paths.InstanceEditorPath : paths.ModelEditorPath;
  const QString word = p.IsInstances ? "instances" : "models";
  if (!p.DBOpen) {
    ShowActionCancelled("No user " + word + " database has been opened on the corresponding side.");
    return;
  }
  const EditorLaunch launch = BuildEditorLaunch(paths.OntDBPath, p.DBPath, p.TableName,
                                                tq::ipc::currentWindowHandle(), QFileInfo(program).absolutePath());
  if (!launch.ok()) {
    ShowActionCancelled("The file\r\n" + launch.refusedPath +
                        "\r\ncannot be handed to the editor: its name holds \"<\" or \">\", or ends in a blank. "
                        "Rename the file and open it again.");
    return;
  }
  // The command line goes as one argument, so paths with blanks stay inside their brackets.
  tq::desktop::startProgram(program, {launch.commandLine}, launch.workingFolder);
}

// Refreshes the four in-focus panes, shown or not. Each has its own try block, so a pane that
// throws does not keep the ones after it from being refreshed.
void MatcherMain::chkShowAllInheritance_Click() {
  for (int k : {store::LeftInsFocus, store::LeftMdlFocus, store::RightInsFocus, store::RightMdlFocus}) {
    try {
      RefreshPaneTree(k);
    } catch (...) {
    }
  }
}

}  // namespace tq::matcher

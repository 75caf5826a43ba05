#include "editor/shell/FormMain.h"
#include "editor/shell/FormNewAttribute.h"
#include "editor/shell/FormNewTrunk.h"
#include "editor/shell/FormReferences.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QWindow>
#include <QToolButton>
#include <optional>

#include "common/DatabaseRefusal.h"
#include "editor/shell/CommandTable.h"
#include "editor/shell/DetailsCommands.h"
#include "editor/shell/DetailsTree.h"
#include "editor/shell/EditBox.h"
#include "editor/shell/EditorAbout.h"
#include "editor/shell/EditorState.h"
#include "editor/shell/FileInUse.h"
#include "editor/shell/SessionInfoDialog.h"
#include "editor/shell/StartUp.h"
#include "editor/shell/StatusPanels.h"
#include "editor/shell/WindowCommands.h"
#include "editor/store/CheckPoint.h"
#include "editor/store/CreateTrunk.h"
#include "editor/store/NodeRows.h"
#include "editor/store/PrintCopy.h"
#include "kb/Inheritance.h"
#include "kb/KnowledgeBase.h"
#include "kb/Ontology.h"
#include "platform/db/FileClaim.h"
#include "platform/ipc/CopyData.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Status.h"
#include "platform/ui/Units.h"
#include "platform/ui/WindowRule.h"

namespace tq::editor {

namespace {

using treegrid::TreeColumn;
using treegrid::TreeGrid;
using treegrid::TreeNode;

using ui::px;

// The window icons: one picture per build, drawn here.
QIcon applicationIcon(int image) {
  QPixmap pm(32, 32);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(image == 1 ? QColor(0x2e, 0x7d, 0x32) : QColor(0x1f, 0x4e, 0x79));
  p.setPen(Qt::NoPen);
  p.drawRoundedRect(1, 1, 30, 30, 6, 6);
  QFont f = p.font();
  f.setBold(true);
  f.setPixelSize(20);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(pm.rect(), Qt::AlignCenter, image == 1 ? "I" : "M");
  return QIcon(pm);
}

qint64 nodeIdOfRow(const TreeNode* node) { return node->value("NodeID").toLongLong(); }

bool isRoot(const TreeNode* node) { return node && node->value("NodeType").toString() == "root"; }

}  // namespace

FormMain::FormMain() {
  setObjectName("Form_Main");
  setAttribute(Qt::WA_DeleteOnClose);
  aboutHost_ = std::make_unique<EditorAboutHost>();
  buildControls();
  buildCommands();
  detailsCommands_ = new DetailsCommands(*this);
  ui::RegisterForm(this);
  // The dialogs and boxes are put by the window layer as they are shown: whole on the work area and
  // clear of this window's title and menu bars where the screen has room for them beside.
  ui::setMainWindow(this);
}

FormMain::~FormMain() {
  ui::setStatusSink(nullptr);
  // The trees let go of their rows before the connection they were read on closes.
  for (TreeGrid* t : {trunks_, single_, main_, print_})
    if (t) t->setDataControl(nullptr);
  for (treegrid::DataControl* d : {trunksData_, singleData_, printData_})
    if (d) d->close();
  kb_.close();
  // Only now: closing the claim's descriptor while a connection held the file would cost that
  // connection its locks.
  claim_.reset();
}

void FormMain::keepInstanceLock(std::unique_ptr<ipc::InstanceLock> lock) { locks_.push_back(std::move(lock)); }

void FormMain::keepFileClaim(std::unique_ptr<db::FileClaim> claim) { claim_ = std::move(claim); }

// ---------------------------------------------------------------------------------------------
// Controls

void FormMain::buildControls() {
  auto* frame = new QWidget(this);
  frame->setObjectName("MainFrame");
  auto* layout = new QHBoxLayout(frame);
  layout->setContentsMargins(px(30), px(30), px(30), px(30));
  splitter_ = new QSplitter(Qt::Horizontal, frame);
  splitter_->setObjectName("Ctrl_TarnSplitter");
  splitter_->setChildrenCollapsible(false);
  trunks_ = new TreeGrid(splitter_);
  trunks_->setObjectName("dxTreeList_Trunks");
  single_ = new TreeGrid(splitter_);
  single_->setObjectName("dxTreeList_Single");
  trunks_->setMinimumWidth(px(2000));
  single_->setMinimumWidth(px(2000));
  splitter_->setSizes({px(3000), px(9000)});
  // A wider or narrower window widens or narrows the details tree, the index list keeps its width.
  splitter_->setStretchFactor(0, 0);
  splitter_->setStretchFactor(1, 1);
  splitter_->hide();
  layout->addWidget(splitter_);
  main_ = new TreeGrid(frame);
  main_->setObjectName("dxTreeList_Main");
  main_->hide();
  print_ = new TreeGrid(frame);
  print_->setObjectName("dxTreeList_Print");
  print_->hide();
  setCentralWidget(frame);
  buildDataControls();
  buildStatusBar();
  buildTimers();
  connectTrees();
}

void FormMain::buildDataControls() {
  trunksData_ = new treegrid::DataControl(this);
  trunksData_->setObjectName("ADOConnectionTrunks");
  singleData_ = new treegrid::DataControl(this);
  singleData_->setObjectName("ADOConnectionSingle");
  printData_ = new treegrid::DataControl(this);
  printData_->setObjectName("ADOConnectionPrint");
  trunks_->setFitOpenColumns(true);
  single_->setFitOpenColumns(true);
  for (TreeGrid* t : {trunks_, single_, main_, print_}) {
    t->setKeyField("NodeID");
    t->setParentField("ParentNodeID");
    t->setKeepViewStateOnRefresh(true);
  }
}

void FormMain::buildStatusBar() {
  auto* bar = statusBar();
  bar->setObjectName("StatusBar");
  // The initials, the contact info, the date and the time keep their texts: the open object's name
  // and the messages about it give way first, cut in the middle of the name, where a name is read
  // least, so that a message keeps its own words. Only a bar too narrow even then cuts the contact
  // info, the initials, the time and the date, in that order.
  auto* panels = new QWidget(bar);
  panels->setObjectName("StatusPanels");
  auto* layout = new StatusPanelsLayout(panels, {0, 2, 1, 4, 3});
  auto panel = [&](const QString& key, const QString& text) {
    auto* label = key == "Status" ? new StatusBarPanel(text, Qt::ElideMiddle, QStringLiteral("Ready."), panels)
                                  : new StatusBarPanel(text, Qt::ElideRight, QStringLiteral("\u2026"), panels);
    label->setToolTip(text);
    label->setObjectName(key);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->installEventFilter(this);
    layout->addWidget(label);
    panels_.insert(key, label);
  };
  panel("Status", "Ready.");
  panel("UserID", " User Initials: N/A ");
  panel("Organization", " Contact Info: N/A ");
  panel("Date", QDate::currentDate().toString("yyyy-MM-dd"));
  panel("Time", QTime::currentTime().toString("HH:mm"));
  bar->addWidget(panels, 1);
  clock_ = new QTimer(this);
  clock_->setInterval(30000);
  connect(clock_, &QTimer::timeout, this, [this] {
    for (const auto& [key, text] : {std::pair<QString, QString>{"Date", QDate::currentDate().toString("yyyy-MM-dd")},
                                    {"Time", QTime::currentTime().toString("HH:mm")}}) {
      panels_[key]->setText(text);
      panels_[key]->setToolTip(text);
    }
  });
  clock_->start();
}

void FormMain::buildTimers() {
  timerExit_ = new QTimer(this);
  timerExit_->setObjectName("Timer_Exit");
  timerExit_->setInterval(50);
  timerExit_->setSingleShot(true);
  connect(timerExit_, &QTimer::timeout, this, [this] { exitTimerTick(); });
  timerReturn_ = new QTimer(this);
  timerReturn_->setObjectName("Timer_ReturnToNode");
  timerReturn_->setInterval(25);
  timerReturn_->setSingleShot(true);
  connect(timerReturn_, &QTimer::timeout, this, [this] { returnToNode(); });
}

// What the two trees tell the window: focus, mouse, edits and how their cells are drawn.
void FormMain::connectTrees() {
  connect(trunks_, &TreeGrid::focusedNodeChanged, this, [this](TreeNode* node, TreeNode*) {
    dxTreeList_Trunks_FocusedChanged(node);
  });
  for (TreeGrid* t : {trunks_, single_})
    connect(t, &TreeGrid::mousePressed, this,
            [this, t](Qt::MouseButton, Qt::KeyboardModifiers, const QPoint& pos) {
              LastMouseDownPos = t->viewport()->mapToGlobal(pos);
            });
  connect(trunks_, &TreeGrid::mouseReleased, this, [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint& pos) {
    if (button == Qt::RightButton) contextIndex_->popup(trunks_->viewport()->mapToGlobal(pos));
  });
  trunks_->setEditStartingHandler([this](TreeNode* node, TreeColumn* column) { return startEdit(0, node, column); });
  single_->setEditStartingHandler([this](TreeNode* node, TreeColumn* column) { return startEdit(1, node, column); });
  trunks_->setCellDrawHandler([](const treegrid::CellDrawInfo& info, treegrid::CellStyle& style) {
    if (!info.focused) return;
    style.background = QColor(0xDD, 0xFF, 0xFF);
    style.text = Qt::black;
  });
  single_->setCellDrawHandler([](const treegrid::CellDrawInfo& info, treegrid::CellStyle& style) {
    if (info.column && info.column->fieldName().compare("KBElement", Qt::CaseInsensitive) == 0 && info.node &&
        info.node->searchMark().toBool()) {
      style.background = ui::colorFromBgr(0x0000FFFF);
      style.text = Qt::black;
    } else if (info.focused) {
      style.background = ui::colorFromBgr(0x00FFFFDD);
      style.text = Qt::black;
    }
  });
  connect(singleData_, &treegrid::DataControl::valuesChanged, this,
          [this](int row, const QStringList& fields) { detailsValuesChanged(row, fields); });
  // A write the file refuses is told by the edit that made it (EditBoxCompleted and the others),
  // not here: moves and pastes tell their own.
}

// ---------------------------------------------------------------------------------------------
// Commands

std::vector<EditorCommand> FormMain::commandDeclarations() {
  auto details = [this](void (DetailsCommands::*command)()) {
    return [this, command](QAction*) { (detailsCommands_->*command)(); };
  };
  auto call = [this](void (FormMain::*command)()) { return [this, command](QAction*) { (this->*command)(); }; };
  using W = When;
  // Key, caption, shortcut, index popup name, details popup name, popup caption, toolbar key, text
  // and tip, checkable, rule, the toolbar's own rule, what it calls, whether it writes the
  // knowledge base (an edit in the trees needs Edit Mode; Copy Node serves only a paste).
  return {
      {"Refresh", "&Refresh", "Ctrl+R", {}, {}, {}, {}, "Refresh", "Refresh", false, W::Always, {}, call(&FormMain::refreshCommand)},
      {"RollBack", "RollBack Changes", {}, {}, {}, {}, {}, {}, {}, false, W::Always, {}, call(&FormMain::RollBackToCheckPoint),
       kWritesKnowledgeBase},
      {"Commit", "Commit Changes", {}, {}, {}, {}, {}, "Commit", "Commit Changes", false, W::Always, W::CommitPending,
       call(&FormMain::UpdateCheckPoint), kWritesKnowledgeBase},
      {"Print", "&Print...", "Ctrl+P", {}, {}, {}, {}, {}, {}, false, W::ObjectOpen, {}, details(&DetailsCommands::PrintDetails)},
      {"PrintViaMSExcel", "Print Via MS Excel...", {}, {}, {}, {}, {}, {}, {}, false, W::ObjectOpen, {},
       details(&DetailsCommands::PrintViaExcel)},
      {"PrintViaWebBrowser", "Print Via Web Browser...", {}, {}, {}, {}, {}, {}, {}, false, W::ObjectOpen, {},
       details(&DetailsCommands::PrintViaWebBrowser)},
      {"Exit", "E&xit", {}, {}, {}, {}, {}, {}, {}, false, W::Always, {}, call(&FormMain::MenuItem_Exit_Click)},
      {"New", "Create &New...", {}, {}, {}, {}, {}, "New", "Create New...", false, W::Always, {}, call(&FormMain::MenuItem_New_Click),
       kWritesKnowledgeBase},
      {"DirectAdd", "Direct Add...", {}, {}, {}, {}, {}, "Direct Add", "Direct Add...", false, W::NotBuilt, {}, {}},
      {"Add", "&Add Attribute...", {}, {}, {}, {}, {}, "Add", "Add Attribute...", false, W::NodeAdd, {},
       [this](QAction*) { ShowAttributeDialog(*this); }, kWritesKnowledgeBase},
      {"AddAll", "Add Attribute to all...", {}, {}, {}, {}, {}, "Add All", "Add Attribute to all...", false, W::NotBuilt, {}, {}},
      {"Delete", "&Delete Attribute", {}, {}, {}, {}, {}, "Delete", "Delete Attribute", false, W::NodeDelete, {},
       details(&DetailsCommands::DeleteCmd), kWritesKnowledgeBase},
      {"DeleteAll", "Delete Attribute from all", {}, {}, {}, {}, {}, "Delete All", "Delete Attribute from all", false, W::NotBuilt,
       {}, {}},
      {"CopyNode", "Copy Node", {}, {}, {}, {}, {}, "Copy", "Copy Node", false, W::NodeCopy, {}, details(&DetailsCommands::CopyNodeCmd),
       kWritesKnowledgeBase},
      {"PasteNode", "Paste Node", {}, {}, {}, {}, {}, "Paste", "Paste Node", false, W::NodePaste, {},
       details(&DetailsCommands::PasteNodeCmd), kWritesKnowledgeBase},
      {"References", "View/Edit References...", {}, {}, {}, {}, {}, {}, {}, false, W::Always, {},
       call(&FormMain::MenuItem_References_Click)},
      {"DirectedGraph", "Create Directed Graph", {}, {}, {}, {}, {}, {}, {}, false, W::NodeGraph, {},
       details(&DetailsCommands::DirectedGraph)},
      {"Find", "&Find...", "Ctrl+F", {}, {}, {}, {}, {}, {}, false, W::ObjectOpen, {}, details(&DetailsCommands::Find)},
      {"ResetSearchIndicators", "Reset Search Results Indicators", {}, {}, {}, {}, {}, {}, {}, false, W::ObjectOpen, {},
       details(&DetailsCommands::ResetSearchMarks)},
      {"Expand", "Full &Expand", {}, {}, {}, {}, {}, "Expand", "Full Expand", false, W::ObjectOpen, {},
       details(&DetailsCommands::FullExpandDetails)},
      {"Collapse", "Full &Collapse", {}, {}, {}, {}, {}, "Collapse", "Full Collapse", false, W::ObjectOpen, {},
       details(&DetailsCommands::FullCollapseDetails)},
      {"Columns", "&Columns...", {}, "ColumnsIndex", "ColumnsDetails", "Columns...", {}, {}, {}, false, W::Always, {},
       call(&FormMain::MenuItem_Columns_Click)},
      {"WordWrapIndex", "&Word Wrap - Index List", {}, {}, {}, "Word Wrap", {}, {}, {}, true, W::Always, {},
       [this](QAction*) { toggleWordWrap(false); }},
      {"WordWrapDetails", "&Word Wrap - Details", {}, {}, {}, "Word Wrap", {}, {}, {}, true, W::Always, {},
       [this](QAction*) { toggleWordWrap(true); }},
      {"UseEditIndicators", "Use Edit Indicators", {}, {}, {}, {}, {}, {}, {}, false, W::NotBuilt, {}, {}},
      {"ResetEditIndicators", "&Reset Edit Indicators", {}, {}, {}, {}, "Reset", "Reset", "Reset Edit Indicators", false,
       W::NotBuilt, {}, {}},
      {"ShowGrid", "Show &Grid", {}, {}, {}, {}, "Grid", "Grid", "Show Grid", true, W::Always, {},
       [this](QAction* item) { showGrid(item->isChecked()); }},
      {"ShowInheritedAttributes", "Show Inherited Attributes", {}, {}, {}, {}, {}, {}, {}, true, W::Always, {},
       call(&FormMain::toggleShowInherited)},
      {"EditMode", "Edit Mode", {}, {}, {}, {}, {}, {}, {}, true, W::Always, {}, [this](QAction*) { setEditMode(true); },
       kWritesKnowledgeBase},
      {"SearchMode", "Search Mode", {}, {}, {}, {}, {}, {}, {}, true, W::Always, {}, [this](QAction*) { setEditMode(false); }},
      {"EditSearchMode", "Search Mode", {}, {}, {}, {}, {}, "Search Mode", "Edit / Search Mode", false, W::Always, {},
       call(&FormMain::ToggleEditSearchMode), kWritesKnowledgeBase},
      {"SessionInfo", "Session Info...", {}, {}, {}, {}, {}, {}, {}, false, W::Always, {}, call(&FormMain::MenuItem_SessionInfo_Click)},
      {"Content", "&Contents...", {}, {}, {}, {}, {}, {}, {}, false, W::Always, {}, details(&DetailsCommands::HelpContents)},
      {"About", "&About...", {}, {}, {}, {}, {}, {}, {}, false, W::Always, {}, call(&FormMain::MenuItem_About_Click)},
      {"SetFocusOnMapObject", "Set Focus On Map Object", {}, {}, {}, {}, {}, {}, {}, false, W::NotBuilt, {}, {}},
      {"NodeExpand", "Fully Expand Current Node", {}, {}, {}, {}, {}, {}, {}, false, W::ObjectOpen, {},
       [this](QAction*) { detailsCommands_->ExpandCurrentNode(true); }},
      {"NodeCollapse", "Fully Collapse Current Node", {}, {}, {}, {}, {}, {}, {}, false, W::ObjectOpen, {},
       [this](QAction*) { detailsCommands_->ExpandCurrentNode(false); }},
  };
}

const CommandLayout& FormMain::commandLayout() {
  static const CommandLayout layout{
      {{"Refresh", "-", "RollBack", "Commit", "-", "Print", "PrintViaMSExcel", "PrintViaWebBrowser", "-", "Exit"},
       {"New", "DirectAdd", "Add", "AddAll", "Delete", "DeleteAll", "-", "CopyNode", "PasteNode", "-", "References", "-",
        "DirectedGraph", "-", "Find", "ResetSearchIndicators"},
       {"Expand", "Collapse", "-", "Columns", "WordWrapIndex", "WordWrapDetails", "-EditIndicatorsSeparator",
        "UseEditIndicators", "ResetEditIndicators"},
       {"ShowGrid", "ShowInheritedAttributes", "-", "EditMode", "SearchMode", "-", "SessionInfo"},
       {"Content", "-", "About"}},
      {"Columns", "WordWrapIndex", "-", "Print", "PrintViaMSExcel", "PrintViaWebBrowser"},
      {"SetFocusOnMapObject", "-MapSeparator", "New", "DirectAdd", "Add", "AddAll", "Delete", "DeleteAll", "-", "CopyNode",
       "PasteNode", "-", "References", "-", "NodeExpand", "NodeCollapse", "Columns", "WordWrapDetails", "DirectedGraph",
       "Refresh", "-", "Find", "ResetSearchIndicators"},
      {"Expand", "Collapse", "-", "New", "DirectAdd", "Add", "AddAll", "Delete", "DeleteAll", "-", "EditSearchMode",
       "CopyNode", "PasteNode", "-", "Refresh", "Commit", "ResetEditIndicators", "-", "ShowGrid"},
      // A click on the mode button switches to the other mode, its arrow offers both.
      {{"EditSearchMode", {"EditMode", "SearchMode"}}},
  };
  return layout;
}

void FormMain::buildCommands() {
  std::vector<QMenu*> menus;
  for (const char* name : {"File", "Edit", "View", "Options", "Help"}) {
    QMenu* menu = menuBar()->addMenu(QStringLiteral("&") + name);
    menu->setObjectName(QStringLiteral("Menu_") + name);
    menus.push_back(menu);
  }
  contextIndex_ = new QMenu(this);
  contextIndex_->setObjectName("ContextMenu_Index");
  contextDetails_ = new QMenu(this);
  contextDetails_->setObjectName("ContextMenu_Details");
  // The toolbar's strip opens and closes at once: after a sliding close the toolbar would not lay
  // its buttons out again until the next change of size, leaving » and the buttons behind it.
  setAnimated(false);
  toolbar_ = addToolBar("Toolbar");
  toolbar_->setObjectName("Toolbar");
  toolbar_->setMovable(false);
  toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  commands_.build(commandDeclarations(), commandLayout(), menus, contextIndex_, contextDetails_, toolbar_, this);

  // The mode button names the mode in force.
  QAction* mode = commands_.toolbarButton("EditSearchMode");
  if (auto* tb = qobject_cast<QToolButton*>(toolbar_->widgetForAction(mode))) {
    // As wide as the wider of its two names, so that the buttons after it keep their places.
    int widest = 0;
    for (const QString& name : {QStringLiteral("Edit Mode"), QStringLiteral("Search Mode")}) {
      mode->setText(name);
      widest = std::max(widest, tb->sizeHint().width());
    }
    tb->setMinimumWidth(widest);
  }

  connect(single_, &TreeGrid::mouseReleased, this, [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint& pos) {
    if (button == Qt::RightButton) contextDetails_->popup(single_->viewport()->mapToGlobal(pos));
  });

  // The toolbar's » is its one button that stands for no command. The strip it opens closes with
  // Escape, wherever the keyboard is in the window: the keys are looked at while it is open.
  for (auto* b : toolbar_->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
    if (!b->defaultAction()) toolbarMore_ = b;
  if (toolbarMore_)
    connect(toolbarMore_, &QToolButton::toggled, this, [this](bool open) {
      if (open) qApp->installEventFilter(this);
      else qApp->removeEventFilter(this);
    });
  // A command chosen in the strip closes it, as a menu closes: a button's before its command runs.
  connect(toolbar_, &QToolBar::actionTriggered, this, [this] { closeToolbarStrip(); });
}

void FormMain::closeToolbarStrip() {
  if (!toolbarMore_ || !toolbarMore_->isChecked()) return;
  toolbarMore_->click();
  // Closed at a width that holds every button in one row, the toolbar keeps its size and would
  // not lay its buttons out again: » would stay.
  toolbar_->layout()->invalidate();
  toolbar_->layout()->activate();
}

void FormMain::resizeEvent(QResizeEvent* event) {
  // The strip was laid out for the old width: closed, the toolbar shows every button the new one holds.
  closeToolbarStrip();
  QMainWindow::resizeEvent(event);
}

void FormMain::showGrid(bool on) {
  commands_.menuItem("MenuItem_ShowGrid")->setChecked(on);
  commands_.toolbarButton("Grid")->setChecked(on);
  single_->setGridLinesShown(on);
}

QAction* FormMain::toolbarButton(const QString& key) const { return commands_.toolbarButton(key); }

QAction* FormMain::menuItem(const QString& name) const { return commands_.menuItem(name); }

StatusBarPanel* FormMain::statusPanel(const QString& key) const { return panels_.value(key); }

// ---------------------------------------------------------------------------------------------
// Load

bool FormMain::Load() {
  ui::BusyPointer busy;
  EditorState& s = Program();
  if (!CheckRequiredFiles()) return false;
  s.ClipboardNodeID = -1;
  subClasser_ = new SubClasser(this);
  subClasser_->start();
  // The editor's messages reach the listener, except a request to come to the front.
  subClasser_->channel().setHandler([this](quint32 dwData, const QByteArray& data, quint32) -> quint32 {
    if (dwData == kBringToFrontRequest) {
      ui::bringUp(this);
      return 1;
    }
    return listener_ ? listener_->ProcessCopyData(data) : 0;
  });
  listener_ = new WinMsgListener(this);
  // The limits apply to the client area: frame plus 5000 x 2500 twips outside.
  listener_->rTwipsMinWidth = 5000;
  listener_->rTwipsMinHeight = 2500;
  listener_->SubClasserStart(this, subClasser_);
  listener_->setCopyDataHost(this);
  ReadSettings(flags_);
  ShowSessionInfo();
  LoadAttributeIcons();
  FormSetUp();
  setEditMode(false);
  ui::setStatusSink([this](const QString& text) {
    if (panels_.contains("Status")) ShowStatus(text);
  });
  try {
    kb_.open(s.KBDatabasePath, db::Connection::Mode::ReadWrite, kEditorLockWaitMs);
  } catch (const db::DbError& e) {
    ui::MsgBox(DatabaseRefusalMessage("The knowledge base could not be opened.", e, s.KBDatabasePath), ui::Buttons::OK,
               ui::Icon::Critical, "Missing File");
    return false;
  }
  // Known before the first object opens: a file that cannot be changed gets no checkpoint.
  s.KBReadOnlyReason = ReadOnlyReason(kb_);
  if (s.KBReadOnly()) {
    commands_.setReadOnly(true);
    single_->setDragDropEnabled(false);
  }
  trunksData_->setConnection(&kb_);
  singleData_->setConnection(&kb_);
  printData_->setConnection(&kb_);
  trunksData_->setRecordSource("[" + s.KBIndexTable + "]");
  // The window still opens, empty, so the user can close it in order.
  readTrunks([this] { trunksData_->refresh(); });
  trunks_->setDataControl(trunksData_);
  SetupIndexListColumns();
  for (QWidget* w : ui::LoadedForms())
    if (w->objectName() == "frmAbout") ui::UnloadForm(w);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // The other editor, when open, keeps its place; this one opens cascaded from it.
    const EditorKind& other = s.Kind().isInstance() ? ModelEditor() : InstanceEditor();
    const QSize frame = ui::frameExtra(this);
    const QRect place = MainWindowPlace(screen->availableGeometry(), ipc::FindWindow(other.mainCaption(), 500), px(480),
                                        openingWidth() + frame.width());
    // Not framed yet: placed with the frame the style expects, and again once the window manager
    // has put its own around it.
    ui::placeFrame(this, place);
    openingPlace_ = place;
    openingClient_ = size();
    openingPending_ = true;
    // The index list keeps its width; the details tree takes what the window has beyond it.
    splitter_->setSizes({px(3000), std::max(single_->minimumWidth(), width() - openingMargins() - px(3000))});
  }
  // Found by this caption from now on.
  subClasser_->setCaption(windowTitle());
  // The session ending (or the program being ended) asks nothing: the changes stay written, the
  // checkpoint stays in the file, the settings and the notice go as at any unload.
  connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
    if (!unloaded_) FormUnload();
  });
  if (s.KBReadOnly())
    tellOverWindow("The knowledge base\r\n" + ShownFilePath(s.KBDatabasePath) + "\r\ncannot be changed: " +
                       s.KBReadOnlyReason +
                       ".\r\n\r\nIt is open for viewing only: browsing, finding, printing and the outputs work; the "
                       "commands that would change it are disabled.",
                   ui::Icon::Information, "Read-Only Knowledge Base");
  loaded_ = true;
  return true;
}

void FormMain::FormSetUp() {
  EditorState& s = Program();
  const EditorKind& kind = s.Kind();
  setWindowTitle(kind.mainCaption());
  commands_.menuItem("MenuItem_About")->setText("&About " + kind.EditorTitle + "...");
  const QString create = "Create &New " + kind.KindWord + "...";
  commands_.menuItem("MenuItem_New")->setText(create);
  commands_.menuItem("ContextMenuItem_New")->setText(create);
  commands_.toolbarButton("New")->setToolTip("Create New " + kind.KindWord + "...");
  commands_.toolbarButton("New")->setStatusTip("Create New " + kind.KindWord);
  setWindowIcon(applicationIcon(kind.WindowIcon));
  for (const char* name : {"MenuItem_WordWrapIndex", "MenuItem_WordWrapDetails", "ContextMenuItem_WordWrapIndex",
                           "ContextMenuItem_WordWrapDetails"})
    commands_.menuItem(name)->setChecked(false);
  for (TreeGrid* t : {main_, single_, trunks_}) t->setWordWrapEnabled(false);
  s.FirstActivation = true;
  s.SessionDialog.FirstShow = true;
  s.NewTrunkDialog.FirstShow = true;
  s.FindDialog.FirstShow = true;
  s.AttributeDialog.FirstShow = true;
  ClearCommitNeeded();
  commands_.hideNotBuilt();
  commands_.menuItem("MenuItem_ShowInheritedAttributes")->setVisible(true);
  commands_.menuItem("MenuItem_ShowInheritedAttributes")->setChecked(s.ShowInherited);
  splitter_->show();
  main_->hide();
}

void FormMain::LoadAttributeIcons() {
  attImages_.clear();
  attImageKeys_.clear();
  try {
    db::Connection ontology(Program().OntologyDBPath, db::Connection::Mode::ReadOnly);
    for (const kb::AttributeIcon& icon : kb::Ontology(ontology).attributeIcons()) {
      QPixmap picture;
      if (!picture.loadFromData(icon.Icon)) continue;
      attImageKeys_.insert(icon.Attribute, attImages_.size());
      attImages_ << QIcon(picture);
    }
  } catch (const db::DbError&) {
  }
  single_->setImages(attImages_);
}

void FormMain::SetupIndexListColumns() {
  const EditorKind& kind = Program().Kind();
  if (TreeColumn* title = trunks_->columnByFieldName("Title")) title->setDisplayPosition(0);
  for (TreeColumn* c : trunks_->columns()) {
    const QString field = c->fieldName();
    if (field.compare("Title", Qt::CaseInsensitive) == 0) {
      c->setReadOnly(true);
      c->setCaption(kind.indexTitleCaption());
      c->setSortOrder(treegrid::SortOrder::Ascending);
      c->setVisible(true);
    } else if (const OptionalColumn* o = kind.indexColumn(field)) {
      c->setReadOnly(false);
      c->setCaption(o->caption);
      c->setVisible(columnFlag(o->flag));
    } else {
      c->setReadOnly(true);
      c->setVisible(false);
    }
  }
  if (TreeColumn* title = trunks_->columnByFieldName("Title")) title->setDisplayPosition(0);
  if (trunks_->rootCount() > 0) {
    TreeNode* root = trunks_->root(0);
    root->setExpanded(true);
    if (root->hasChildren()) trunks_->setFocusedNode(root->child(0));
  }
}

void FormMain::SetupDetailsColumns() {
  const EditorKind& kind = Program().Kind();
  single_->setDataControl(singleData_);
  for (TreeColumn* c : single_->columns()) {
    c->setReadOnly(true);
    c->setVisible(false);
  }
  for (TreeColumn* c : single_->columns()) {
    const QString field = c->fieldName();
    if (field.compare("KBElement", Qt::CaseInsensitive) == 0) {
      c->setVisible(true);
      c->setWidth(6000);
      c->setSortOrder(treegrid::SortOrder::Ascending);
      c->setCaption("      Description");
    } else if (const OptionalColumn* o = kind.detailsColumn(field)) {
      c->setVisible(columnFlag(o->flag));
      if (!o->caption.isEmpty()) c->setCaption(o->caption);
      if (field == "Comment" || field == "RefSummary") c->setReadOnly(false);
    }
  }
  if (TreeColumn* k = single_->columnByFieldName("KBElement")) k->setDisplayPosition(0);
  commands_.toolbarButton("Grid")->setChecked(true);
  commands_.menuItem("MenuItem_ShowGrid")->setChecked(true);
  single_->setGridLinesShown(true);
  for (TreeNode* node : single_->allNodes()) {
    const int image = attImageKeys_.value(node->value("Attribute").toString(), attImages_.isEmpty() ? -1 : 0);
    node->setImageIndex(image);
  }
  if (single_->rootCount() > 0) {
    TreeNode* first = single_->root(0);
    first->setExpanded(true);
    single_->setFocusedNode(first);
  }
  setDetailsCommandsEnabled(true);
}

void FormMain::setColumnShown(ColumnFlag flag, bool on, bool detailsTree, const QString& field) {
  setColumnFlag(flag, on);
  if (TreeColumn* c = (detailsTree ? single_ : trunks_)->columnByFieldName(field)) c->setVisible(on);
}

// ---------------------------------------------------------------------------------------------
// Activation and the identity

void FormMain::placeOpeningFrame() {
  QWindow* handle = windowHandle();
  if (!openingPending_ || !handle || !isVisible()) return;
  // Read from the window system each time: the widget's own copy may lag behind.
  const QMargins m = handle->frameMargins();
  if (m.isNull()) return;
  openingPending_ = false;
  handle->removeEventFilter(this);
  // Sized since it was placed (by the user): left as it is.
  if (size() != openingClient_) return;
  const QSize extra(m.left() + m.right(), m.top() + m.bottom());
  if (QRect(handle->framePosition(), size() + extra) != openingPlace_) ui::placeFrame(this, openingPlace_, m);
}

bool FormMain::event(QEvent* e) {
  // The window system's events of the window tell when its frame is there: the window manager
  // frames a window before it shows it, but says so to this program in no event of its own.
  if (e->type() == QEvent::Show && openingPending_ && windowHandle()) {
    windowHandle()->installEventFilter(this);
    placeOpeningFrame();
  }
  // Queued: the window is on the screen once the show is over.
  if (e->type() == QEvent::Show && !waitingBoxes_.empty())
    QMetaObject::invokeMethod(this, &FormMain::tellWaitingBoxes, Qt::QueuedConnection);
  if (e->type() == QEvent::WindowActivate && loaded_ && !prompting_ && !promptQueued_) queueActivationPrompt();
  return QMainWindow::event(e);
}

void FormMain::queueActivationPrompt() {
  promptQueued_ = true;
  QTimer::singleShot(0, this, [this] {
    promptQueued_ = false;
    Form_Activate();
  });
}

void FormMain::tellOverWindow(const QString& text, ui::Icon icon, const QString& title) {
  if (isVisible()) ui::MsgBox(text, ui::Buttons::OK, icon, title);
  else waitingBoxes_.push_back({text, icon, title});
}

void FormMain::tellWaitingBoxes() {
  if (waitingBoxes_.empty() || !isVisible() || prompting_) return;
  // The identity prompt of an activation meanwhile comes after them, not over them.
  prompting_ = true;
  while (!waitingBoxes_.empty()) {
    const WaitingBox box = waitingBoxes_.front();
    waitingBoxes_.erase(waitingBoxes_.begin());
    ui::MsgBox(box.text, ui::Buttons::OK, box.icon, box.title);
  }
  prompting_ = false;
  if (isActiveWindow() && !promptQueued_) queueActivationPrompt();
}

void FormMain::Form_Activate() {
  if (prompting_ || closeCommand_) return;
  EditorState& s = Program();
  if (s.FirstActivation) {
    s.FirstActivation = false;
    ShowSessionDialog(2, false);
  } else if (s.UserInitials.isEmpty()) {
    ShowSessionDialog(0, true);
  } else if (s.ContactInfo == kDefaultContactInfo) {
    ShowSessionDialog(1, true);
  }
}

void FormMain::ShowSessionDialog(int defaultFocusedControl, bool flash) {
  if (prompting_) return;
  prompting_ = true;
  {
    SessionInfoDialog dialog(defaultFocusedControl, flash, this);
    if (dialog.exec() == QDialog::Accepted) ShowSessionInfo();
  }
  prompting_ = false;
  // Boxes that waited for the window while the prompt was up.
  if (!waitingBoxes_.empty()) tellWaitingBoxes();
}

void FormMain::ShowSessionInfo() {
  const EditorState& s = Program();
  for (const auto& [key, text] : {std::pair<QString, QString>{"UserID", " User Initials: " + s.UserInitials + " "},
                                  {"Organization", " Contact Info: " + s.ContactInfo + " "}}) {
    panels_[key]->setText(text);
    panels_[key]->setToolTip(text.trimmed());
  }
}

void FormMain::ShowStatus(const QString& text, const QString& name) { panels_["Status"]->showText(text, name); }

void FormMain::MenuItem_SessionInfo_Click() { ShowSessionDialog(3, false); }

void FormMain::StatusBar_PanelDblClick(const QString& key) {
  if (key == "UserID") ShowSessionDialog(0, false);
  else if (key == "Organization") ShowSessionDialog(1, false);
}

bool FormMain::eventFilter(QObject* watched, QEvent* e) {
  if (openingPending_ && watched == windowHandle() &&
      (e->type() == QEvent::Expose || e->type() == QEvent::Move || e->type() == QEvent::Resize ||
       e->type() == QEvent::FocusIn))
    QMetaObject::invokeMethod(this, &FormMain::placeOpeningFrame, Qt::QueuedConnection);
  if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape && toolbarMore_ &&
      toolbarMore_->isChecked())
    if (auto* w = qobject_cast<QWidget*>(watched); w && w->window() == this) {
      closeToolbarStrip();
      return true;
    }
  if (e->type() == QEvent::MouseButtonDblClick)
    if (auto* label = qobject_cast<QLabel*>(watched); label && panels_.value(label->objectName()) == label) {
      StatusBar_PanelDblClick(label->objectName());
      return true;
    }
  return QMainWindow::eventFilter(watched, e);
}

void FormMain::MenuItem_About_Click() {
  auto* about = new AboutBox(*aboutHost_, this);
  about->Display(0);
}

void FormMain::MenuItem_Columns_Click() {
  FormColumns dialog(*this);
  dialog.exec();
}

void FormMain::toggleWordWrap(bool detailsTree) {
  QAction* mainItem = commands_.menuItem(detailsTree ? "MenuItem_WordWrapDetails" : "MenuItem_WordWrapIndex");
  QAction* contextItem = commands_.menuItem(detailsTree ? "ContextMenuItem_WordWrapDetails" : "ContextMenuItem_WordWrapIndex");
  const bool on = !(detailsTree ? single_ : trunks_)->isWordWrapEnabled();
  mainItem->setChecked(on);
  contextItem->setChecked(on);
  (detailsTree ? single_ : trunks_)->setWordWrapEnabled(on);
}

void FormMain::setEditMode(bool on) {
  // Every edit of a cell writes the file at once.
  if (Program().KBReadOnly()) on = false;
  editModeOn_ = on;
  commands_.menuItem("MenuItem_EditMode")->setChecked(on);
  commands_.menuItem("MenuItem_SearchMode")->setChecked(!on);
  commands_.toolbarButton("EditSearchMode")->setText(on ? "Edit Mode" : "Search Mode");
  // Edit Mode edits cells; Search Mode finds as the user types.
  for (TreeGrid* t : {trunks_, single_}) {
    t->setEditingEnabled(on);
    t->setIncrementalSearchEnabled(!on);
  }
}

void FormMain::ToggleEditSearchMode() { setEditMode(!editModeOn_); }

void FormMain::toggleShowInherited() {
  EditorState& s = Program();
  QAction* item = commands_.menuItem("MenuItem_ShowInheritedAttributes");
  // The tick follows what the tree shows.
  if (singleData_->isActive() && s.CurrentNodeTable != s.KBIndexTable &&
      !KnowledgeBaseFree(kb_, FileUse::Read, notReadAgainText())) {
    item->setChecked(s.ShowInherited);
    return;
  }
  s.ShowInherited = !s.ShowInherited;
  item->setChecked(s.ShowInherited);
  if (!singleData_->isActive() || s.CurrentNodeTable == s.KBIndexTable) return;
  refreshCommand();
}

// ---------------------------------------------------------------------------------------------
// Opening objects and the checkpoint

void FormMain::dxTreeList_Trunks_FocusedChanged(TreeNode* node) {
  if (refreshingTrunks_) return;
  if (!node || node->value("NodeID").isNull()) return;
  if (!isRoot(node)) {
    OpenTrunk(node->value("NodeID").toLongLong());
    return;
  }
  if (node->hasChildren()) {
    timerReturn_->start();
    return;
  }
  unbindDetails();
  setDetailsCommandsEnabled(false);
}

void FormMain::setDetailsCommandsEnabled(bool on) {
  // The commands of a node follow the details tree's focused node (DetailsCommands); without an
  // object the tree has none and they are off already.
  if (on) return;
  // The toolbar's Expand and Collapse keep their state.
  commands_.setEnabled(When::ObjectOpen, false, false);
}

void FormMain::returnToNode() {
  const EditorState& s = Program();
  const int id = kb::GetTableNodeID(s.CurrentNodeTable);
  if (id < 0) return;
  if (TreeNode* n = trunks_->findNode(id)) trunks_->setFocusedNode(n);
}

QString FormMain::openObjectTitle() const { return single_->rootCount() > 0 ? single_->root(0)->text("KBElement") : QString(); }

QString FormMain::changesPendingText() const {
  return "Changes have been made to the \"" + openObjectTitle() + "\" " + Program().Kind().KindWord + ".  " +
         "Would you like to Commit these changes?  " + "\r\n\r\n" +
         "To discard changes, click 'Cancel' and then choose 'RollBack Changes' under the 'File' menu item. ";
}

void FormMain::RefreshDetailsTree(TreeNode*& dxFocusNode) {
  EditorState& s = Program();
  // A tree that cannot be read again keeps what it shows.
  if (single_->dataControl() && !KnowledgeBaseFree(kb_, FileUse::Read, notReadAgainText())) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ShowStatus("Refreshing...");
  const bool updates = updatesEnabled();
  setUpdatesEnabled(false);
  treegrid::TreeColumn* idColumn = single_->columnByFieldName("NodeID");
  if (idColumn && single_->dataControl() && single_->rootCount() > 0) {
    const TreeNode* top = single_->topVisibleNode();
    const qint64 topId = top ? nodeIdOfRow(top) : 0;
    const qint64 focusId = dxFocusNode ? nodeIdOfRow(dxFocusNode) : 0;
    dxFocusNode = nullptr;
    s.ExpandedNodeIDs.emplace();
    CollectExpandedNodeIDs(single_->root(0), idColumn->index());
    unbindDetails();
    s.ClipboardNodeID = -1;
    if (bindDetails() && single_->rootCount() > 0) {
      // What the drawing of each node does when it first shows: expanded again by NodeID, parents
      // before their children.
      for (TreeNode* n : single_->allNodes())
        if (IsExpandedNodeID(nodeIdOfRow(n)) && n->isShown()) n->setExpanded(true);
      TreeNode* first = single_->root(0);
      if (TreeNode* t = FindNodeByID(first, topId)) single_->setTopVisibleNode(t);
      if (focusId != 0) dxFocusNode = FindNodeByID(first, focusId);
      single_->setFocusedNode(dxFocusNode ? dxFocusNode : first);
    }
  } else {
    dxFocusNode = nullptr;
  }
  setUpdatesEnabled(updates);
  ShowStatus("Ready.");
  QApplication::restoreOverrideCursor();
}

QString FormMain::notReadAgainText() const {
  return "The " + Program().Kind().KindWord + " \"" + indexTitleOfOpenObject() +
         "\" was not read again: the tree shows it as before.";
}

QString FormMain::indexTitleOfOpenObject() const {
  const EditorState& s = Program();
  const qint64 id = kb::GetTableNodeID(s.CurrentNodeTable);
  const TreeNode* row = id > 0 ? trunks_->findNode(id) : nullptr;
  return row ? row->text("Title") : s.CurrentNodeTable;
}

void FormMain::showUnreadableObject(const db::DbError& error) {
  const EditorState& s = Program();
  // The reason in words; the statement that failed is nobody's business here. A file another
  // program holds is whole: its tables are not looked for then.
  QString why;
  if (error.cause() == db::FailureCause::InUse) why = DatabaseRefusalReason(error, s.KBDatabasePath);
  else if (NodeTableMissing(kb_, s.CurrentNodeTable)) why = QStringLiteral("Its table is missing from the file.");
  else why = QStringLiteral("The part of the file that holds it is damaged.");
  tellOverWindow("The " + s.Kind().KindWord + " \"" + indexTitleOfOpenObject() +
                     "\" cannot be read from the knowledge base\r\n" + ShownFilePath(s.KBDatabasePath) + "\r\n" + why,
                 ui::Icon::Critical, s.Kind().KindWord + " Cannot Be Read");
}

void FormMain::showCheckPointError(const QString& operation, const CheckPointError& error, const QString& outcome) {
  const EditorState& s = Program();
  tellOverWindow(operation + " failed for the " + s.Kind().KindWord + " \"" + indexTitleOfOpenObject() +
                     "\" in the knowledge base\r\n" + ShownFilePath(s.KBDatabasePath) + "\r\n" +
                     (outcome.isEmpty() ? QStringLiteral("Nothing was changed.") : outcome) + "\r\n\r\n" +
                     DatabaseRefusalReason(db::DbError(error.message(), {}, error.code()), s.KBDatabasePath),
                 ui::Icon::Critical, "Checkpoint Error");
}

void FormMain::unbindDetails() { single_->setDataControl(nullptr); }

bool FormMain::bindDetails() {
  EditorState& s = Program();
  singleData_->setRecordSource(DetailsRecordSource(s.CurrentNodeTable, s.ShowInherited));
  try {
    // Rows are shown from the object's own table only, never from a view named like it.
    kb::RequireObjectTable(kb_, s.CurrentNodeTable);
    singleData_->refresh();
  } catch (const db::DbError& e) {
    showUnreadableObject(e);
    return false;
  }
  SetupDetailsColumns();
  return true;
}

void FormMain::OpenTrunk(qint64 nodeId) {
  EditorState& s = Program();
  const QString newName = nodeId == -1 ? QStringLiteral("N/A") : kb::NodeTableName(nodeId);
  // An object whose rows could not be read is tried again when its row is focused again.
  if (newName == s.CurrentNodeTable && !s.CreatingTrunk && single_->dataControl()) return;
  const bool objectOpen = s.CurrentNodeTable != s.KBIndexTable;
  // Until another object opens, what is said is about the open one, and the status bar names it.
  if (objectOpen) ShowStatus(indexTitleOfOpenObject());
  if (!KnowledgeBaseFree(kb_, FileUse::Write, notOpenedText(nodeId))) {
    if (objectOpen) timerReturn_->start();
    return;
  }
  if (s.CommitNeeded) {
    // A commit the file refused leaves the object open as Cancel does: its changes and its
    // checkpoint belong to it, not to the object clicked.
    if (ui::MsgBox(changesPendingText(), ui::Buttons::OKCancel, ui::Icon::Question, "Changes Pending") != ui::Answer::OK ||
        !DropCheckPointCmd(false)) {
      timerReturn_->start();
      return;
    }
  } else if (objectOpen && !s.KBReadOnly()) {
    try {
      DropCheckPoint(kb_, s.CurrentNodeTable);
    } catch (const CheckPointError&) {
      // A backup left behind is dropped when the object is opened again.
    }
  }
  if (!newName.startsWith("N/A")) {
    s.CurrentNodeTable = newName;
    ShowStatus(indexTitleOfOpenObject());
  }
  unbindDetails();
  s.ClipboardNodeID = -1;
  s.LastReferenceGUID.clear();
  s.ExpandedNodeIDs.reset();
  s.CheckPointTaken = false;
  // Nothing can change in a file that can only be read.
  if (!bindDetails() || s.KBReadOnly()) return;
  LeftCheckPoint left = LeftCheckPoint::None;
  try {
    left = FindLeftCheckPoint(kb_, s.CurrentNodeTable);
  } catch (const db::DbError&) {
  }
  if (left == LeftCheckPoint::ChangesSince && !s.CreatingTrunk) {
    // An earlier run ended with changes it could not commit (or was ended without asking): they
    // stay pending against the checkpoint taken before them, which RollBack still reaches.
    s.CheckPointTaken = true;
    SetCommitNeeded();
    tellOverWindow("The " + s.Kind().KindWord + " \"" + indexTitleOfOpenObject() +
                       "\" holds changes that an earlier run of the editor left without a commit, and the checkpoint "
                       "taken before them.\r\n\r\nCommit Changes keeps the changes; RollBack Changes returns the " +
                       s.Kind().KindWord + " to that checkpoint.",
                   ui::Icon::Information, "Changes Not Committed");
    return;
  }
  try {
    TakeCheckPoint(kb_, s.CurrentNodeTable, s.Kind().Kind);
    s.CheckPointTaken = true;
  } catch (const CheckPointError& e) {
    showCheckPointError("Taking the checkpoint", e);
  }
}

QString FormMain::notOpenedText(qint64 nodeId) const {
  const EditorState& s = Program();
  const QString open = indexTitleOfOpenObject();
  const TreeNode* row = nodeId > 0 ? trunks_->findNode(nodeId) : nullptr;
  const QString asked = "The " + s.Kind().KindWord + " \"" + (row ? row->text("Title") : open) + "\" was not opened";
  if (nodeId == -1) return asked + " again.";
  if (s.CurrentNodeTable == s.KBIndexTable || s.CurrentNodeTable == kb::NodeTableName(nodeId)) return asked + ".";
  return asked + ": \"" + open + "\" stays open.";
}

bool FormMain::DropCheckPointCmd(bool leaving) {
  EditorState& s = Program();
  bool dropped = true;
  setEnabled(false);
  {
    ui::BusyPointer busy;
    if (single_->dataControl()) {
      try {
        if (const auto locked = KnowledgeBaseLocked(kb_, FileUse::Write))
          throw CheckPointError(locked->message(), locked->code());
        DropCheckPoint(kb_, s.CurrentNodeTable);
        s.CheckPointTaken = false;
        ClearCommitNeeded();
      } catch (const CheckPointError& e) {
        dropped = false;
        showCheckPointError("Commit Changes", e,
                            leaving ? "The changes stay in the file with the checkpoint taken before them: when the " +
                                          s.Kind().KindWord +
                                          " is opened again, Commit Changes keeps them and RollBack Changes returns to "
                                          "that checkpoint."
                                    : QString());
      }
    }
  }
  setEnabled(true);
  return dropped;
}

void FormMain::UpdateCheckPoint() {
  EditorState& s = Program();
  if (single_->dataControl() &&
      !KnowledgeBaseFree(kb_, FileUse::Write,
                         s.CommitNeeded ? "The changes to the " + s.Kind().KindWord + " \"" + indexTitleOfOpenObject() +
                                              "\" were not committed: they stay pending."
                                        : QStringLiteral("Commit Changes was not done.")))
    return;
  setEnabled(false);
  {
    ui::BusyPointer busy;
    if (single_->dataControl()) {
      const bool pending = s.CommitNeeded;
      try {
        TakeCheckPoint(kb_, s.CurrentNodeTable, s.Kind().Kind);
        s.CheckPointTaken = true;
        ClearCommitNeeded();
        const QString name = openObjectTitle();
        ShowStatus(pending ? "Changes to \"" + name + "\" committed." : "\"" + name + "\" has no changes to commit.", name);
      } catch (const CheckPointError& e) {
        showCheckPointError("Commit Changes", e);
      }
    }
  }
  setEnabled(true);
}

void FormMain::RollBackToCheckPoint() {
  EditorState& s = Program();
  if (!single_->dataControl()) return;
  if (!KnowledgeBaseFree(kb_, FileUse::Write,
                         "The " + s.Kind().KindWord + " \"" + indexTitleOfOpenObject() + "\" was not rolled back: it stays as it is."))
    return;
  if (!s.CheckPointTaken) {
    showCheckPointError("RollBack Changes",
                        CheckPointError("This object has no whole checkpoint to return to. Commit Changes takes a new one."));
    return;
  }
  setEnabled(false);
  {
    ui::BusyPointer busy;
    const bool pending = s.CommitNeeded;
    unbindDetails();
    s.ClipboardNodeID = -1;
    bool rolledBack = false;
    try {
      editor::RollBackToCheckPoint(kb_, s.CurrentNodeTable, s.KBIndexTable);
      ClearCommitNeeded();
      RefreshTrunks(nullptr);
      rolledBack = true;
    } catch (const CheckPointError& e) {
      showCheckPointError("RollBack Changes", e);
    }
    if (bindDetails() && single_->rootCount() > 0) single_->root(0)->setExpanded(true);
    if (rolledBack) {
      const QString name = openObjectTitle();
      ShowStatus(pending ? "Changes to \"" + name + "\" rolled back to the last commit."
                         : "\"" + name + "\" has no changes to roll back.",
                 name);
    }
  }
  setEnabled(true);
}

// Reads the list of objects; a list that cannot be read is told, and the tree keeps what it shows.
void FormMain::readTrunks(const std::function<void()>& read) {
  try {
    read();
  } catch (const db::DbError& e) {
    tellOverWindow(DatabaseRefusalMessage("The list of the knowledge base's objects could not be read.", e,
                                          Program().KBDatabasePath),
                   ui::Icon::Exclamation, Program().Kind().EditorTitle);
  }
}

void FormMain::RefreshTrunks(TreeNode* dxFocusNode) {
  TreeNode* focus = dxFocusNode ? dxFocusNode : trunks_->focusedNode();
  const QVariant focusKey = focus ? focus->key() : QVariant(0);
  TreeNode* top = trunks_->topVisibleNode();
  const QVariant topKey = top ? top->key() : QVariant(0);
  refreshingTrunks_ = true;
  readTrunks([this] { trunks_->refresh(); });
  refreshingTrunks_ = false;
  if (trunks_->rootCount() > 0) trunks_->root(0)->setExpanded(true);
  if (TreeNode* t = trunks_->findNode(topKey)) trunks_->setTopVisibleNode(t);
  if (TreeNode* f = trunks_->findNode(focusKey)) trunks_->setFocusedNode(f);
}

void FormMain::SetCommitNeeded() {
  EditorState& s = Program();
  if (s.CreatingTrunk) return;
  s.CommitNeeded = true;
  commands_.setEnabled(When::CommitPending, true);
}

void FormMain::ClearCommitNeeded() {
  EditorState& s = Program();
  s.CommitNeeded = false;
  commands_.setEnabled(When::CommitPending, false);
  s.ClipboardNodeID = -1;
}

void FormMain::detailsValuesChanged(int row, const QStringList& fields) {
  EditorState& s = Program();
  if (s.CreatingTrunk || fields.isEmpty()) return;
  if (singleData_->value(row, "NodeType").toString() == "trunk" &&
      fields.first().compare("KBElement", Qt::CaseInsensitive) == 0) {
    const QVariant name = singleData_->value(row, "KBElement");
    std::optional<db::DbError> refusal;
    if (!singleData_->setValue(row, "NodeValue", name)) refusal = singleData_->lastFailure();
    try {
      WriteObjectTitle(kb_, s.KBIndexTable, kb::GetTableNodeID(s.CurrentNodeTable), db::TextOf(name));
    } catch (const db::DbError& e) {
      refusal = e;
    }
    RefreshTrunks(nullptr);
    // The status bar names the object as the index now names it.
    if (TreeNode* n = trunks_->findNode(kb::GetTableNodeID(s.CurrentNodeTable))) ShowStatus(n->value("Title").toString());
    if (refusal)
      ui::MsgBox(DatabaseRefusalMessage(
                     "The new name was not written everywhere: the index list keeps the name the file holds.", *refusal,
                     s.KBDatabasePath),
                 ui::Buttons::OK, ui::Icon::Exclamation, "Change Not Saved");
  }
  SetCommitNeeded();
}

// ---------------------------------------------------------------------------------------------
// Editing

bool FormMain::startEdit(int treeId, TreeNode* node, TreeColumn* column) {
  if (!column || column->isReadOnly()) return false;
  if (editStarting_[treeId]) return false;
  editStarting_[treeId] = true;
  if (node && treeId == 1 && column->fieldName().compare("RefSummary", Qt::CaseInsensitive) == 0) {
    EditReferenceCell();
  } else if (node && column->fieldName().compare("RefSummary", Qt::CaseInsensitive) != 0) {
    const QString field = column->fieldName();
    int limit = 255;
    if (treeId == 0)
      if (const OptionalColumn* o = Program().Kind().indexColumn(field)) limit = o->maxLength;
    FormEditBox box(*this, treeId, limit, node->text(field), LastMouseDownPos);
    box.exec();
  }
  editStarting_[treeId] = false;
  return false;
}

void FormMain::EditBoxCompleted(int dxTreeID, const QString& strNewString) {
  TreeGrid* tree = dxTreeID == 1 ? single_ : dxTreeID == 0 ? trunks_ : nullptr;
  if (!tree) return;
  TreeNode* node = tree->focusedNode();
  TreeColumn* column = tree->focusedColumn();
  if (!node || !column) return;
  if (!KnowledgeBaseFree(kb_, FileUse::Write, QStringLiteral("The change was not saved."))) return;
  if (!node->setValue(column->fieldName(), strNewString.isEmpty() ? QVariant() : QVariant(strNewString)))
    reportRefusedEdit(tree);
}

void FormMain::reportRefusedEdit(TreeGrid* tree) {
  const treegrid::DataControl* data = tree->dataControl();
  ui::MsgBox(DatabaseRefusalMessage("The change was not saved.", data ? data->lastFailure() : db::DbError(QString()),
                                    Program().KBDatabasePath),
             ui::Buttons::OK, ui::Icon::Exclamation, "Change Not Saved");
  // The tree shows what the file holds.
  if (tree == single_) {
    TreeNode* focus = single_->focusedNode();
    RefreshDetailsTree(focus);
  } else {
    RefreshTrunks(nullptr);
  }
}

void FormMain::EditReferenceCompleted(const QString& strNewGUID, const QString& strNewRefSummary) {
  const QString guid = strNewGUID.trimmed();
  TreeNode* node = single_->focusedNode();
  if (guid.isEmpty() || !node) return;
  if (!KnowledgeBaseFree(kb_, FileUse::Write, QStringLiteral("The change was not saved."))) return;
  if (!node->setValue("Ref", guid)) {
    reportRefusedEdit(single_);
    return;
  }
  node->setValue("RefSummary", strNewRefSummary.trimmed());
}

void FormMain::BuildInheritance(TreeNode* dxTrunkNode, db::Connection& cnnKB) {
  // The rows are read from the object's table, not from the tree; the caption stays, since a
  // second copy of the editor finds this one by it.
  const EditorState& s = Program();
  if (!dxTrunkNode || !kb::IsObjectNodeTableName(s.CurrentNodeTable)) return;
  kb::BuildInheritance(kb_, s.CurrentNodeTable, s.Kind().Kind, kb::InheritanceRules::Load(cnnKB));
}

void FormMain::OpenCreatedObject(qint64 nodeId) {
  ClearCommitNeeded();
  refreshingTrunks_ = true;
  try {
    trunks_->refresh();
  } catch (const db::DbError&) {
  }
  if (trunks_->rootCount() > 0) trunks_->root(0)->setExpanded(true);
  if (TreeNode* n = trunks_->findNode(nodeId)) trunks_->setFocusedNode(n);
  refreshingTrunks_ = false;
  OpenTrunk(nodeId);
  ClearCommitNeeded();
  if (single_->rootCount() > 0) single_->setFocusedNode(single_->root(0));
  if (TreeNode* n = trunks_->findNode(nodeId)) ShowStatus(n->value("Title").toString());
}

void FormMain::MenuItem_New_Click() {
  EditorState& s = Program();
  if (!KnowledgeBaseFree(kb_, FileUse::Write, "No new " + s.Kind().KindWord + " was created.")) return;
  if (s.CommitNeeded) OpenTrunk(-1);
  if (s.CommitNeeded) return;
  FormNewTrunk dialog(*this);
  dialog.exec();
}

void FormMain::MenuItem_References_Click() {
  if (!KnowledgeBaseFree(kb_, FileUse::Read, QStringLiteral("The list of references was not opened."))) return;
  FormReferences dialog(*this);
  TreeNode* node = single_->dataControl() ? single_->focusedNode() : nullptr;
  dialog.SetupReferences(Program().KBDatabasePath, node ? node->text("Ref") : QString(), true);
  dialog.exec();
}

void FormMain::EditReferenceCell() {
  TreeNode* node = single_->focusedNode();
  if (!node) return;
  if (!KnowledgeBaseFree(kb_, FileUse::Read, QStringLiteral("The list of references was not opened."))) return;
  FormReferences dialog(*this);
  dialog.SetupReferences(Program().KBDatabasePath, node->text("Ref"), false);
  dialog.exec();
}

// ---------------------------------------------------------------------------------------------
// Window commands and closing

quint32 FormMain::copyDataReceived(const QByteArray& received) {
  if (const auto command = ParseWindowCommand(received)) ApplyWindowCommand(*command);
  return 0;
}

int FormMain::leastStatusWidth() const {
  // Every panel but the status text whole, and a little of that.
  int width = panels_["Status"]->minimumSizeHint().width();
  for (const char* key : {"UserID", "Organization", "Date", "Time"}) width += panels_[key]->sizeHint().width();
  const int spacing = statusBar()->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, statusBar());
  return width + 5 * std::max(spacing, 6) + px(300);
}

int FormMain::openingMargins() const {
  const QMargins m = centralWidget()->layout()->contentsMargins();
  return m.left() + m.right() + splitter_->handleWidth();
}

int FormMain::openingWidth() const {
  const int columns = openingMargins() + px(3000) + single_->wholeColumnsWidth();
  return std::max({columns, toolbar_->sizeHint().width(), menuBar()->sizeHint().width(), leastStatusWidth()});
}

QSize FormMain::leastFrameSize() const {
  const QSize frame = frameGeometry().size() - geometry().size();
  return frame + QSize(px(5000), px(2500));
}

void FormMain::ApplyWindowCommand(int command) {
  if (command == kCloseCommand) {
    for (const char* name : {"Dialog_Find", "Dialog_SessionInfo", "frmAbout", "Form_NewTrunk", "Form_NewAttribute"})
      for (QWidget* w : ui::LoadedForms())
        if (w->objectName() == name) {
          if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
          ui::UnloadForm(w);
        }
    closeCommand_ = true;
    timerExit_->start();
    return;
  }
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const auto place = WindowCommandGeometry(command, screen->availableGeometry(), leastFrameSize());
  if (!place) return;
  // A maximised window is centred already.
  if (command == kCentreCommand && isMaximized()) return;
  ui::placeWindow(this, *place);
}

void FormMain::MenuItem_Exit_Click() { close(); }

void FormMain::exitTimerTick() {
  close();
  if (!unloaded_) {
    // Ended as on a system shutdown: nothing asked, the checkpoint left in the file.
    FormUnload();
    hide();
    deleteLater();
  }
  if (Program().QuitOnExit) QCoreApplication::quit();
}

bool FormMain::QueryUnload() {
  EditorState& s = Program();
  if (closeCommand_) {
    // Nothing is asked; pending changes keep their checkpoint in the file.
    if (!s.CommitNeeded && s.CurrentNodeTable != s.KBIndexTable && !s.KBReadOnly() &&
        !KnowledgeBaseLocked(kb_, FileUse::Write)) {
      try {
        DropCheckPoint(kb_, s.CurrentNodeTable);
      } catch (const CheckPointError&) {
      }
    }
    return true;
  }
  if (s.CommitNeeded) {
    // The boxes are about the open object: the status bar names it.
    ShowStatus(indexTitleOfOpenObject());
    if (ui::MsgBox(changesPendingText(), ui::Buttons::OKCancel, ui::Icon::Question, "Changes Pending") != ui::Answer::OK)
      return false;
    // The user chose to keep the changes and leave. When the file refuses the commit the box says
    // so and the editor still closes, its checkpoint left in the file as when the matcher closes
    // it: opening the object again finds both. Kept open, it could not be left at all while the
    // file cannot be written.
    DropCheckPointCmd(true);
  } else if (s.CurrentNodeTable != s.KBIndexTable && !s.KBReadOnly() && !KnowledgeBaseLocked(kb_, FileUse::Write)) {
    try {
      DropCheckPoint(kb_, s.CurrentNodeTable);
    } catch (const CheckPointError&) {
    }
  }
  return true;
}

void FormMain::FormUnload() {
  if (unloaded_) return;
  unloaded_ = true;
  ui::BusyPointer busy;
  EditorState& s = Program();
  // A copy left behind is emptied or made again by the next print.
  if (!KnowledgeBaseLocked(kb_, FileUse::Write)) DropTempPrintTable(kb_);
  // The file is free before the matcher hears of the exit (it may compact it at once).
  for (treegrid::TreeGrid* t : {trunks_, single_, main_, print_}) t->setDataControl(nullptr);
  for (treegrid::DataControl* d : {trunksData_, singleData_, printData_}) d->close();
  kb_.close();
  WriteSettingsSection(flags_, commands_.menuItem("MenuItem_ShowInheritedAttributes")->isChecked());
  if (s.CallerWindow > 0) {
    QByteArray notice = s.Kind().exitNotice().toLatin1();
    notice.append('\0');
    ipc::SendCopyDataToHandle(s.CallerWindow, 0, notice, nullptr, s.ExitNoticeTimeoutMs);
  }
}

void FormMain::closeEvent(QCloseEvent* e) {
  if (!loaded_) {
    e->accept();
    return;
  }
  if (!QueryUnload()) {
    e->ignore();
    return;
  }
  FormUnload();
  e->accept();
}

}  // namespace tq::editor

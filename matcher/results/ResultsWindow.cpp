#include "matcher/results/ResultsWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <cmath>
#include <exception>

#include "common/FailureWords.h"
#include "common/HelpTopics.h"
#include "common/Messages.h"
#include "kb/ConnectionString.h"
#include "matcher/matching/MatchGoals.h"
#include "matcher/matching/LogicServerBinding.h"
#include "matcher/matching/MatchExplanations.h"
#include "matcher/matching/MatchObjectList.h"
#include "matcher/matching/MatchingRun.h"
#include "matcher/results/AdviceCommands.h"
#include "matcher/results/FrameHost.h"
#include "matcher/results/FrmSingleResult.h"
#include "matcher/results/ProgressLines.h"
#include "matcher/results/ResultsState.h"
#include "matcher/store/MatcherSettings.h"
#include "matcher/store/MatcherState.h"
#include "matcher/store/Connections.h"
#include "matcher/store/InstallPaths.h"
#include "matcher/store/Identify.h"
#include "matcher/store/PaneSlots.h"
#include "matcher/store/ResultsFile.h"
#include "matcher/store/TableCopies.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Status.h"
#include "platform/ui/Units.h"
#include "platform/ui/WindowRule.h"

namespace tq::results {
namespace {

using ui::px;
using ui::tw;

bool& showCloseDialog() { return State().ShowCloseResultsDialog; }

// The title of the query as the run started: a later refocus of its pane changes nothing here.
QString queryTitle() { return matching::CurrentRun().QueryTitle; }

QString scoreText(double score) { return QString::number(score, 'g', 15); }

}  // namespace

ResultsState& State() { return matcher::ProgramPart(matcher::Program().results); }

bool& ResultsCloseConfirmed() { return State().closeConfirmed; }

// ---- closing dialog -----------------------------------------------------------------------

DialogCloseResultsForm::DialogCloseResultsForm(QWidget* parent) : QDialog(parent) {
  setObjectName("Dialog_CloseResultsForm");
  setWindowTitle("Closing Results");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);
  // The twips sizes are the least sizes: in a larger font the dialog grows to its texts.
  lblMsg = new QLabel(this);
  lblMsg->setObjectName("lblMsg");
  lblMsg->setMinimumSize(px(4275), px(855));
  lblMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  OKButton = new QPushButton("Yes", this);
  OKButton->setObjectName("OKButton");
  OKButton->setMinimumSize(px(1215), px(375));
  CancelButton = new QPushButton("Cancel", this);
  CancelButton->setObjectName("CancelButton");
  CancelButton->setMinimumSize(px(1215), px(375));
  chkCloseAgain = new QCheckBox("Please don't show this dialog box again.", this);
  chkCloseAgain->setObjectName("chkCloseAgain");
  chkCloseAgain->setMinimumSize(px(3195), px(255));
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(px(240), px(120), px(150), px(120));
  grid->setHorizontalSpacing(px(105));
  grid->setVerticalSpacing(px(105));
  grid->addWidget(lblMsg, 0, 0, 3, 1);
  grid->addWidget(OKButton, 0, 1);
  grid->addWidget(CancelButton, 1, 1);
  grid->setRowStretch(2, 1);
  grid->addWidget(chkCloseAgain, 3, 0, 1, 2);
  grid->setSizeConstraint(QLayout::SetFixedSize);
  lblMsg->setText(kCloseResultsText);
  chkCloseAgain->setChecked(false);
  connect(OKButton, &QPushButton::clicked, this, [this] {
    ResultsCloseConfirmed() = true;
    accept();
  });
  connect(CancelButton, &QPushButton::clicked, this, [this] {
    ResultsCloseConfirmed() = false;
    reject();
  });
}

void DialogCloseResultsForm::done(int result) {
  // Whichever way the dialog goes, the tick decides whether it shows again.
  showCloseDialog() = !chkCloseAgain->isChecked();
  QDialog::done(result);
}

// ---- the window ---------------------------------------------------------------------------

FrmResults* FrmResults::instance() { return State().window.data(); }

FrmResults* FrmResults::load(reports::TreeOutputHost* outputs) {
  if (!State().window) {
    State().window = new FrmResults(outputs);
    if (FrameHost* host = CurrentFrameHost()) {
      QMdiSubWindow* sub = host->addChild(State().window);
      sub->hide();
    } else {
      State().window->hide();
    }
    State().window->Form_Load();
  }
  return State().window.data();
}

FrmResults::FrmResults(reports::TreeOutputHost* outputs) : ResultsWindowBase(outputs) {
  setObjectName("frmResults");
  setWindowTitle("Results");
  setAttribute(Qt::WA_DeleteOnClose);
  resize(px(10095), px(9525));
  // The user cannot drag it smaller than 9380 x 5000 twips.
  setMinimumSize(px(9380), px(5000));
  buildControls();
  buildPopupMenu();
  buildFrameMenus();
  ui::RegisterForm(this);
}

FrmResults::~FrmResults() = default;

void FrmResults::buildControls() {
  frameSelect = new QFrame(this);
  frameSelect->setObjectName("frameSelect");
  frameSelect->setFrameShape(QFrame::Box);
  ui::placeTw(frameSelect, 0, 120, 10035, 1455);
  buildResultsFrame(frameSelect);
  for (QRadioButton* o : {optShowAllInheritance, optShowMatchedInherited, optShowInheritedMatchingPrimary, optDunShowInherited})
    o->hide();
  lblResultsProgress = named<QLabel>("lblResultsProgress", "Processing Match Info:", frameSelect);
  QFont bold = lblResultsProgress->font();
  bold.setBold(true);
  lblResultsProgress->setFont(bold);
  ui::placeTw(lblResultsProgress, 120, 240, 3375, 255);
  lblResultsProgress->hide();
  lstResultsProgress = new QListWidget(frameSelect);
  lstResultsProgress->setObjectName("lstResultsProgress");
  lstResultsProgress->setUniformItemSizes(true);
  ui::placeTw(lstResultsProgress, 120, 510, 5295, 645);
  lstResultsProgress->hide();
  lblPleasePick = named<QLabel>("lblPleasePick", " Please pick a comparison result from below :", frameSelect);
  ui::placeTw(lblPleasePick, 5640, 240, 3285, 255);
  cmbPick = new QComboBox(frameSelect);
  cmbPick->setObjectName("cmbPick");
  ui::placeTw(cmbPick, 5640, 510, 4335, 315);
  connect(cmbPick, &QComboBox::activated, this, [this] { cmbPick_Click(); });
  connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
  chkNewWindow = named<QCheckBox>("chkNewWindow", "View in New Window", frameSelect);
  ui::placeTw(chkNewWindow, 5640, 930, 1815, 255);
  cmdViewAllRanks = named<QPushButton>("cmdViewAllRanks", "View Ranking", frameSelect);
  ui::placeTw(cmdViewAllRanks, 8220, 900, 1725, 285);

  connect(cmdAdvice, &QPushButton::clicked, this, [this] { ViewAdvice(this); });
  connect(cmdViewAllRanks, &QPushButton::clicked, this, [this] { ViewRanking(this); });
  lstAncestors = new QListWidget(this);
  lstAncestors->setObjectName("lstAncestors");
  lstAncestors->hide();
  matching::ProgressTargets().ResultsProgress = LinesOf(lstResultsProgress);
  fitCaptions();
}

void FrmResults::fitCaptions() {
  // A caption that needs more room than its place in the screen's font gets it; what stands to
  // its right in the same row moves along, so no caption is cut and nothing overlaps.
  for (QWidget* w : std::initializer_list<QWidget*>{lblResultsProgress, lblPleasePick, chkNewWindow, cmdViewAllRanks})
    widen(w);
  fitFrameCaptions();
  // The pick list's column: its caption, the list, then the box and the button side by side, one
  // under the other however high they are; the list as wide as what stands below it.
  cmbPick->resize(std::max({px(4335), lblPleasePick->width(), chkNewWindow->width() + px(120) + cmdViewAllRanks->width()}),
                  cmbPick->height());
  cmbPick->move(cmbPick->x(), std::max(px(510), lblPleasePick->y() + lblPleasePick->height() + px(15)));
  const int below = cmbPick->y() + cmbPick->height() + px(45) - std::min(chkNewWindow->y(), cmdViewAllRanks->y());
  if (below > 0)
    for (QWidget* w : std::initializer_list<QWidget*>{chkNewWindow, cmdViewAllRanks}) w->move(w->x(), w->y() + below);
  flowFrameRows(9380);
  int optionsRight = 0, bottom = 0;
  for (QWidget* w : std::initializer_list<QWidget*>{optShowAllInheritance, optShowMatchedInherited,
                                                     optShowInheritedMatchingPrimary, optDunShowInherited}) {
    optionsRight = std::max(optionsRight, w->x() + w->width());
    bottom = std::max(bottom, w->y() + w->height());
  }
  for (QWidget* w : std::initializer_list<QWidget*>{cmbPick, chkNewWindow, cmdViewAllRanks})
    bottom = std::max(bottom, w->y() + w->height());
  selectHeightTw_ = std::max(1300.0, tw(bottom) + 90);
  keepTreeRowsInSight(20 + selectHeightTw_ + 20, 80);
  // The options and the pick list's column side by side in the selection frame.
  setMinimumWidth(std::max(minimumWidth(), optionsRight + px(240) + cmbPick->width() + px(120) + px(200)));
}

void FrmResults::Form_Load() {
  adodcQObj->setConnectionString(kb::GetConnectionString(store::paths().SysDBPath));
  adodcQObj->setRecordSource("tbl_Results");
  adodcQObj->setKeyField("NodeID");
  dxTreeQObj->setKeyField("NodeID");
  dxTreeQObj->setParentField("ParentNodeID");
  dxTreeQObj->setTag("tbl_Results");
  adodcQObj->refresh();
  dxTreeQObj->setDataControl(adodcQObj);
  static const QStringList shown{"QAtt", "MatchType", "QKBElement", "QFreq", "QComment",
                                 "MAtt", "MKBElement", "MFreq",      "MComment"};
  for (treegrid::TreeColumn* c : dxTreeQObj->columns()) {
    c->setReadOnly(!c->fieldName().startsWith("user_"));
    if (c->fieldName().compare("Attribute", Qt::CaseInsensitive) == 0) c->setSortOrder(treegrid::SortOrder::Ascending);
    bool show = false;
    for (const QString& f : shown)
      if (c->fieldName().compare(f, Qt::CaseInsensitive) == 0) show = true;
    c->setVisible(show);
  }
  // Room for the attribute with its icon and indent, the values and the words of frequency, at
  // least; the columns grow to their texts until the user sets a width.
  dxTreeQObj->setFitOpenColumns(true);
  const struct {
    const char* field;
    int twips;
  } widths[] = {{"QAtt", 2600}, {"QKBElement", 2400}, {"QFreq", 1500}, {"MAtt", 2200}, {"MKBElement", 2400},
                {"MFreq", 1500}, {"MatchType", 1600}, {"QComment", 2000}, {"MComment", 2000}};
  for (const auto& w : widths)
    if (treegrid::TreeColumn* c = dxTreeQObj->columnByFieldName(w.field)) c->setLeastWidth(w.twips);
  if (QAction* about = menuItem("MenuHelp_About")) about->setText("About Tessor...");
}

void FrmResults::watchActivation() {
  if (watchingActivation_) return;
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  if (!sub || !sub->mdiArea()) return;
  watchingActivation_ = true;
  // Handled once the current step is done, as a window's activation comes after its showing.
  connect(sub->mdiArea(), &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* active) {
    if (active == sub && sub->isVisible()) Form_Activate();
  }, Qt::QueuedConnection);
}

bool FrmResults::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate && !qobject_cast<QMdiSubWindow*>(parentWidget())) Form_Activate();
  // The window outlives a change of the desktop's font: its captions take the room they now need.
  if (e->type() == QEvent::FontChange && dxTreeQObj) {
    fitCaptions();
    Form_Resize();
  }
  return QWidget::event(e);
}

void FrmResults::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  Form_Resize();
}

void FrmResults::Form_Resize() {
  QWidget* outer = frameWidget();
  if (outer->isMinimized()) return;
  if (outer->isMaximized() && CurrentFrameHost() && CurrentFrameHost()->isArranging())
    ui::showInState(outer, Qt::WindowNoState);
  const double W = tw(width());
  ui::placeTw(frameSelect, 100, 20, W - 200, selectHeightTw_);
  const double fsW = tw(frameSelect->width());
  const double cmbW = tw(cmbPick->width());
  const double cmbLeft = fsW - cmbW - 120;
  ui::placeTw(cmbPick, cmbLeft, tw(cmbPick->y()), cmbW, tw(cmbPick->height()));
  lblPleasePick->move(std::max(px(120), std::min(px(cmbLeft), frameSelect->width() - lblPleasePick->width() - px(60))),
                      lblPleasePick->y());
  chkNewWindow->move(px(cmbLeft), chkNewWindow->y());
  cmdViewAllRanks->move(px(cmbLeft + cmbW - tw(cmdViewAllRanks->width())), cmdViewAllRanks->y());
  ui::placeTw(lstResultsProgress, 120, tw(lstResultsProgress->y()), fsW - cmbW - 300, tw(lstResultsProgress->height()));
  lblResultsProgress->move(px(120), lblResultsProgress->y());
  layoutResultsFrame(20 + selectHeightTw_ + 20, 80);
}

db::Connection& FrmResults::connection() { return store::SystemDBConnection(); }

void FrmResults::requeryAfterFill() {
  RequeryResultsTree("tbl_Results", store::SystemDBConnection(), dxTreeQObj, adodcQObj, viewOptions(false));
}

void FrmResults::rebindTree() {
  dxTreeQObj->setDataControl(nullptr);
  dxTreeQObj->setDataControl(adodcQObj);
  dxTreeQObj->refresh();
}

void FrmResults::showWindow() {
  // Until the engine gives this run's roles, an activation keeps the flags as they are.
  const matching::RunFlags& run = matching::CurrentRun();
  boolMObjIsInsBefore = boolMObjAsInsBefore = run.MObjIsIns;
  boolQObjAsInsBefore = run.QObjAsIns;
  boolQObjIsInsBefore = run.QObjIsIns;
  watchActivation();
  rememberWindowBelow();
  bringToFront();
}

void FrmResults::rememberWindowBelow() {
  below_ = nullptr;
  belowMaximised_ = false;
  auto* sub = qobject_cast<QMdiSubWindow*>(frameWidget());
  if (!sub || !sub->mdiArea() || sub->isVisible()) return;
  for (QMdiSubWindow* s : sub->mdiArea()->subWindowList(QMdiArea::StackingOrder))
    if (s != sub && s->isVisible() && !s->isMinimized()) below_ = s;
  belowMaximised_ = below_ && below_->isMaximized();
  arrangementsBefore_ = ui::arrangementsSoFar();
}

void FrmResults::bringToFront() {
  QWidget* outer = frameWidget();
  outer->show();
  show();
  ui::bringUp(this, below_ ? below_->widget() : nullptr);
  QWidget* target = cmbPick && cmbPick->isEnabled() ? static_cast<QWidget*>(cmbPick) : this;
  target->setFocus(Qt::OtherFocusReason);
}

void FrmResults::hideInFrame() {
  auto* sub = qobject_cast<QMdiSubWindow*>(frameWidget());
  if (!sub || !sub->mdiArea()) {
    hide();
    return;
  }
  QMdiArea* area = sub->mdiArea();
  const bool shownMaximised = sub->isMaximized();
  // Hidden maximised, the frame would show it again as it restores its maximised windows for another
  // one brought up: it hides restored.
  if (shownMaximised) ui::showInState(sub, Qt::WindowNoState);
  sub->hide();
  // The window that was in front before the run's results showed gets back its state: a maximised
  // main window must not be left restored to a part of the frame.
  QMdiSubWindow* below = below_.data();
  if (!below || !below->isVisible()) {
    below = nullptr;
    for (QMdiSubWindow* s : area->subWindowList(QMdiArea::StackingOrder))
      if (s != sub && s->isVisible() && !s->isMinimized()) below = s;
  }
  if (!below) return;
  // Arranged since, the windows keep the state they have: the one below shows maximised where this
  // one did, and stays as the arrangement left it where this one was not. Restored by the user since
  // (the frame restores its windows together), the one below stays restored as the user left it.
  const bool arrangedSince = ui::arrangementsSoFar() != arrangementsBefore_;
  if (!below->isMaximized() && shownMaximised && (arrangedSince || (below == below_.data() && belowMaximised_)))
    ui::showInState(below, Qt::WindowMaximized);
  ui::bringUp(below);
}

void FrmResults::setRunRoles(bool mObjIsIns, bool qObjAsIns, bool qObjIsIns) {
  boolMObjAsInsBefore = mObjIsIns;
  boolMObjIsInsBefore = mObjIsIns;
  boolQObjAsInsBefore = qObjAsIns;
  boolQObjIsInsBefore = qObjIsIns;
}

void FrmResults::maximise() { ui::showInState(frameWidget(), Qt::WindowMaximized); }

void FrmResults::PrepareFirstDisplay() {
  chkNewWindow->setChecked(false);
  optShowInheritedMatchingPrimary->setChecked(true);
  lblResultsProgress->show();
  lstResultsProgress->show();
  cmbPick->clear();
  txtMObj->clear();
  txtQObj->clear();
  lstResultsProgress->clear();
  matching::AddProgressLine(LinesOf(lstResultsProgress),
                            "Gathering results info for " + matching::MatchObjectList().value(0).Title + ":", 0);
  bool& copied = State().AttributeIconsCopied;
  if (!copied) {
    AttributeIconList& list = ResultsAttributeIcons();
    list.icons.clear();
    list.keys.clear();
    if (FrameHost* host = CurrentFrameHost()) host->attributeIcons(list.icons, list.keys);
    copied = true;
  }
  // The display options take no clicks until the first display is complete.
  frameSelect->setEnabled(false);
  frameResults->setEnabled(false);
}

void FrmResults::AfterFirstMatchSetup() {
  ui::BusyPointer pointer;
  enterBusy();
  cmbPick->clear();
  for (int i = 0; i < matching::GetMatchObjectCount(); ++i) {
    const matching::MatchObjectEntry& e = matching::MatchObjectAt(i);
    cmbPick->addItem(e.Title + " (Score = " + scoreText(e.OverallScore) + ")");
  }
  LastPickIndex = 0;
  cmbPick->setCurrentIndex(0);
  cmbPick_Click();
  showPickTitles(cmbPick->currentIndex());
  SetResultsColumnCaptions(dxTreeQObj, txtQObj->text(), txtMObj->text());
  try {
    adodcQObj->refresh();
  } catch (...) {
  }
  dxtreeQObj_Refresh();
  matching::CurrentRun().FirstDisplayPending = false;
  leaveBusy();
  // Once the run's other windows have gone (the progress window closes later), this run's
  // results are what the user looks at, unless the user works in another window by then.
  bringToFront();
  QTimer::singleShot(0, this, [this] {
    if (isShownInFrame() && window()->isActiveWindow()) bringToFront();
  });
}

void FrmResults::enterBusy() {
  for (QRadioButton* o : {optShowAllInheritance, optShowMatchedInherited, optShowInheritedMatchingPrimary, optDunShowInherited})
    o->hide();
  QCoreApplication::processEvents();
  lblResultsProgress->show();
  lstResultsProgress->show();
  for (QWidget* w : std::initializer_list<QWidget*>{cmbPick, cmdPrintObj, chkNewWindow, cmdAdvice, cmdViewAllRanks,
                                                     frameResults, frameSelect})
    w->setEnabled(false);
}

void FrmResults::leaveBusy() {
  lblResultsProgress->hide();
  lstResultsProgress->hide();
  QCoreApplication::processEvents();
  for (QRadioButton* o : {optShowAllInheritance, optShowMatchedInherited, optShowInheritedMatchingPrimary, optDunShowInherited})
    o->show();
  for (QWidget* w : std::initializer_list<QWidget*>{cmbPick, cmdPrintObj, chkNewWindow, cmdAdvice, cmdViewAllRanks,
                                                     frameResults, frameSelect})
    w->setEnabled(true);
}

void FrmResults::showPickTitles(int index) {
  if (index >= 0 && index < matching::GetMatchObjectCount()) txtMObj->setText(matching::MatchObjectAt(index).Title);
  txtRank->setText(QString::number(index + 1));
  txtQObj->setText(queryTitle());
  showCutTitles();
}

void FrmResults::cmbPick_Click() {
  const int index = cmbPick->currentIndex();
  if (index < 0 || index >= matching::GetMatchObjectCount()) return;
  if (!chkNewWindow->isChecked()) InFocusMObj_TabKey = matching::MatchObjectAt(index).TabKey;
  if (matching::CurrentRun().FirstDisplayPending) return;
  if (index != LastPickIndex || chkNewWindow->isChecked()) processPick(index);
}

void FrmResults::processPick(int index) {
  // While the object is prepared no run starts and nothing else takes the user's input.
  matching::RunHost* host = matching::IsMatchingBusy() ? nullptr : matching::CurrentRunHost();
  matching::MatchingBusyScope busy;
  if (host) host->holdInput(true);
  const int previous = LastPickIndex;
  enterBusy();
  if (FrameHost* frame = CurrentFrameHost()) frame->mainMenuDisable();
  lstResultsProgress->clear();
  ui::ShowStatus("Processing results... Please wait.");
  bool done = false;
  try {
    if (chkNewWindow->isChecked()) {
      // The single match's close gives this window the state it had before it gave up its top half.
      ui::beforeOpeningFrom(this);
      giveTopHalf();
      openSingleMatchWindow(index);
    } else {
      showPickTitles(index);
      SetResultsColumnCaptions(dxTreeQObj, txtQObj->text(), txtMObj->text());
      adodcQObj->refresh();
      matching::GatherMatchObjectResults(index, false);
      // The table's note columns went with the previous object; the tree's go too.
      dxTreeQObj->removeColumns("user_*");
      dxtreeQObj_Refresh();
    }
    done = true;
  } catch (const matching::CommentFileMissing& e) {
    ShowActionCancelled("The match details of " + e.title +
                        " are no longer available. Please run the matching again.");
  } catch (const std::exception& e) {
    ui::MsgBox("The results could not be shown." "\r\n\r\n" + FailureWords(e), ui::Buttons::OK,
               ui::Icon::Critical);
    try {
      dxtreeQObj_Refresh();
    } catch (...) {
    }
  }
  if (chkNewWindow->isChecked()) {
    // The pick list names what this window shows, the object in place, not the one that went to a
    // window of its own; and that object is the pick last processed here, so that picking the
    // other in place later is not taken for the same pick.
    cmbPick->setCurrentIndex(LastPickIndex);
  } else if (done) {
    LastPickIndex = index;
  } else {
    // The window goes on showing the object it showed.
    cmbPick->setCurrentIndex(previous);
    showPickTitles(previous);
    SetResultsColumnCaptions(dxTreeQObj, txtQObj->text(), txtMObj->text());
    if (previous >= 0 && previous < matching::GetMatchObjectCount())
      InFocusMObj_TabKey = matching::MatchObjectAt(previous).TabKey;
  }
  ui::ShowStatus("Ready.");
  leaveBusy();
  if (FrameHost* frame = CurrentFrameHost()) frame->mainMenuEnable();
  if (host) host->holdInput(false);
}

void FrmResults::Form_Activate() {
  if (!activatedOnce_) {
    activatedOnce_ = true;
    txtRank->clear();
  }
  if (optQObjInFocus->isChecked()) ShowQueryObjectOnLeft(dxTreeQObj);
  else ShowMatchObjectOnLeft(dxTreeQObj);
  matching::RunFlags& run = matching::CurrentRun();
  run.MObjIsIns = boolMObjIsInsBefore;
  run.QObjAsIns = boolQObjAsInsBefore;
  run.QObjIsIns = boolQObjIsInsBefore;
}

void FrmResults::cleanUpClosedRun() {
  const QList<QWidget*> forms = ui::LoadedForms();
  for (QWidget* w : forms)
    if (w && w->windowTitle().startsWith("Single Match Display for")) ui::UnloadForm(w);
  store::DropWorkingTableCopies();
  matching::ClearMatchObjectList();
  dxTreeQObj->removeColumns("user_*");
  hideInFrame();
  for (QRadioButton* o : {optShowAllInheritance, optShowMatchedInherited, optShowInheritedMatchingPrimary, optDunShowInherited})
    o->hide();
}

void FrmResults::closeForNewRun() {
  const QList<QWidget*> forms = ui::LoadedForms();
  for (QWidget* w : forms)
    if (w && w->windowTitle().startsWith("Single Match Display for")) ui::UnloadForm(w);
  dxTreeQObj->removeColumns("user_*");
  frameWidget()->hide();
  for (QRadioButton* o : {optShowAllInheritance, optShowMatchedInherited, optShowInheritedMatchingPrimary, optDunShowInherited})
    o->hide();
}

void FrmResults::closeEvent(QCloseEvent* e) {
  const bool ownClose = !ui::IsUnloadingByProgram();
  // While a match object is prepared the window stays.
  if (ownClose && matching::IsMatchingBusy()) {
    e->ignore();
    return;
  }
  matching::RemoveCommentFiles(false);
  if (CurrentFrameHost() && CurrentFrameHost()->isExiting()) {
    e->accept();
    return;
  }
  if (showCloseDialog()) {
    DialogCloseResultsForm dialog(this);
    dialog.exec();
  }
  if (!ResultsCloseConfirmed()) {
    if (ownClose) e->ignore();
    else e->accept();
    if (!showCloseDialog()) ResultsCloseConfirmed() = true;
    return;
  }
  cleanUpClosedRun();
  if (ownClose) e->ignore();
  else e->accept();
}

void FrmResults::giveTopHalf() {
  QWidget* outer = frameWidget();
  FrameHost* host = CurrentFrameHost();
  if (outer == this || !host || outer->isMinimized()) return;
  // The top of the area, not of the part of it scrolled into sight: the single match docks below it.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(outer)) ui::scrollToOrigin(sub->mdiArea());
  // Never lower than its least height, which keeps rows of its tree in sight.
  const QSize area = host->clientArea();
  const int least = outer->minimumSizeHint().expandedTo(outer->minimumSize()).height();
  ui::placeWindow(outer, QRect(0, 0, area.width(), std::max(px(std::round(tw(area.height()) / 2)), least)));
}

void FrmResults::openSingleMatchWindow(int index) {
  const QString caption = SingleMatchCaption(matching::MatchObjectAt(index).Title, txtQObj->text());
  if (QWidget* open = ui::GetFormByCaption(caption)) {
    ui::bringUp(open, this);
    open->setFocus();
    return;
  }
  auto* single = new FrmSingleResult(index, treeOutputs());
  const int n = ++iM_index;
  single->frameWidget()->show();
  single->show();
  single->cmdAdvice->setEnabled(false);
  single->cmdPrintObj->setEnabled(false);
  single->iM_index = n;
  single->sM_tbl = "tbl_MatchedObj" + QString::number(n);
  single->sQ_tbl = "tbl_QueriedObj" + QString::number(n);
  single->sR_tbl = "tbl_Results" + QString::number(n);
  single->sMatchTypes_tbl = "tbl_AdditionalResults" + QString::number(n);
  single->dxTrees_SetupAdodcs();
  single->setWindowTitle(caption);
  single->setEnabled(false);
  single->AfterFirstMatchSetup();
  single->setEnabled(true);
  matching::GatherMatchObjectResults(index, true);
  single->dxtreeQObj_Refresh();
  single->cmdAdvice->setEnabled(true);
  single->cmdPrintObj->setEnabled(true);
  single->Form_Activate();
  ui::bringUp(single, this);
}

QString FrmResults::referencePath(bool query) const {
  if (query) return matching::CurrentRun().QuerySource.DBPath;
  const int index = std::max(txtRank->text().toInt() - 1, 0);
  return matching::MatchObjectAt(index).Source.DBPath;
}

void FrmResults::cmdSave_Click() {
  ui::BusyPointer pointer;
  ui::FileDialogRequest req;
  req.title = "Save As...";
  // A "/" would make the proposed name a path.
  req.fileName = QString(txtQObj->text() + " Against " + txtMObj->text()).replace('/', '-');
  req.filter = "ZYN Tessor Results Database (*.tqr)|*.tqr";
  req.initialDir = store::ResultsFolder();
  QString path = ui::dialogs().saveFile(req);
  // A system file or an open knowledge base picked as it is gets refused, not saved beside.
  if (!path.isEmpty() && QFileInfo::exists(path) && store::IsOverwriteForbidden(path)) path.clear();
  store::RememberResultsFolder(path);
  if (!path.isEmpty()) {
    if (!path.endsWith(".tqr", Qt::CaseInsensitive)) path += ".tqr";
    bool go = true;
    if (QFileInfo::exists(path))
      go = ui::MsgBox("Are you sure you want to overwrite this file?", ui::Buttons::YesNo, ui::Icon::Question,
                      "Save Results...") == ui::Answer::Yes;
    if (go) {
      int index = txtRank->text().toInt() - 1;
      if (index < 0) index = 0;
      store::ResultsToSave r;
      r.MatchTitle = txtMObj->text();
      r.QueryTitle = txtQObj->text();
      r.Roles = matching::CurrentRun().roles();
      r.QuerySourceDB = matching::CurrentRun().QuerySource.DBPath;
      if (index < matching::GetMatchObjectCount()) {
        const matching::MatchObjectEntry& e = matching::MatchObjectAt(index);
        r.OverallScore = e.OverallScore;
        r.Penalties = e.Penalties;
        r.Rewards = e.Rewards;
        r.MatchSourceDB = e.Source.DBPath;
      }
      bool saved = false;
      try {
        saved = store::SaveResultsDatabase(path, "tbl_Contents", "tbl_VersionDetails", r);
      } catch (const std::exception& e) {
        ui::MsgBox("The results could not be saved." "\r\n\r\n" + FailureWords(e), ui::Buttons::OK,
                   ui::Icon::Exclamation, "Save Results...");
      }
      if (saved) db::compactDatabase(path);
    }
  }
  ui::ShowStatus("Ready.");
}

// ---- registration -------------------------------------------------------------------------

void SetFrameHost(FrameHost* host) { State().frameHost = host; }
FrameHost* CurrentFrameHost() { return State().frameHost; }

matching::ResultsDisplay* FrmResultsWindows::load() { return FrmResults::load(outputs); }

void FrmResultsWindows::closeForNewRun() {
  if (FrmResults* w = FrmResults::instance()) w->closeForNewRun();
}

void InstallResultsWindow(reports::TreeOutputHost* outputs) {
  State().windows.outputs = outputs;
  matching::SetResultsWindows(&State().windows);
}

matching::ProgressLineList* FrmResults::progressList() { return LinesOf(lstResultsProgress); }

}  // namespace tq::results

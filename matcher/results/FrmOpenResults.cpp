/*
 * Shows a saved results file in a window of its own that reads and edits the file through its own
 * connection. ShowResultsViewer creates the window, gives it the path and calls Form_Load, which
 * opens the file, fills the tree and the header and then derives caption and columns from them.
 * The file's three run flags are kept in the window and copied into the program-wide current run
 * on loading and on activation. Form_Unload releases the file once, whether closing or destruction
 * gets there first, and compacts it when no connection to it is left.
 */
#include "matcher/results/FrmOpenResults.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QFileInfo>

#include "kb/ConnectionString.h"
#include "matcher/matching/MatchObjectList.h"
#include "matcher/results/AdviceCommands.h"
#include "matcher/results/FrameHost.h"
#include "matcher/store/InstallPaths.h"
#include "platform/db/Database.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Status.h"
#include "platform/ui/Units.h"
#include "platform/ui/WindowRule.h"

namespace tq::results {
namespace {

using ui::px;

// Fifteen significant digits hide the rounding noise of a double: 0.30000000000000004 shows as
// 0.3. A null gives an empty text, not a 0.
QString numberText(const QVariant& v) { return v.isNull() ? QString() : QString::number(v.toDouble(), 'g', 15); }

}  // namespace

FrmOpenResults::FrmOpenResults(reports::TreeOutputHost* outputs) : ResultsWindowBase(outputs) {
  setObjectName("frmOpenResults");
  setWindowTitle("Results For Viewing");
  // The window deletes itself when closed, so a pointer kept to it must be guarded.
  setAttribute(Qt::WA_DeleteOnClose);
  resize(px(10650), px(7350));
  setMinimumSize(px(9450), px(5000));
  buildResultsFrame(nullptr);
  buildPopupMenu("Menu_PrintGraphviz");
  Menu->setTitle("&Menu");
  menuItem("Menu_PrintExcel")->setText("Print Treeview via MS E&xcel...");
  menuItem("Menu_PrintHtml")->setText("Print Treeview Vis &Web Browser...");
  menuItem("Menu_PrintGraphviz")->setText("Print &Default...");

  Frame_Scores = new QGroupBox(frameResults);
  Frame_Scores->setObjectName("Frame_Scores");
  ui::placeTw(Frame_Scores, 5955, 120, 2300, 1300);
  // Places one label and its box in twips within Frame_Scores. The tops 150, 540 and 930 lie 390
  // apart, which leaves 75 between boxes 315 high; the steps further down correct this where the
  // font needs more.
  const auto row = [this](const char* labelName, const QString& caption, const char* textName, double top,
                          QLabel*& label, QLineEdit*& text) {
    label = new QLabel(caption, Frame_Scores);
    label->setObjectName(labelName);
    ui::placeTw(label, 90, top + 30, 1100, 255);
    text = new QLineEdit(Frame_Scores);
    text->setObjectName(textName);
    text->setReadOnly(true);
    text->setAlignment(Qt::AlignRight);
    ui::placeTw(text, 1200, top, 1000, 315);
  };
  row("lblOverallScore", "Overall Score:", "txtOverallScore", 150, lblOverallScore, txtOverallScore);
  row("lblRewards", "Rewards:", "txtRewards", 540, lblRewards, txtRewards);
  row("lblPenalties", "Penalties:", "txtPenalties", 930, lblPenalties, txtPenalties);

  txtRank->setText("N/A");
  txtRank->setEnabled(false);
  lblRank->setEnabled(false);
  cmdSave->hide();
  cmdSave->setEnabled(false);
  connect(cmdAdvice, &QPushButton::clicked, this, [this] { ViewAdviceOfOwnTree(this, false); });
  fitFrameCaptions();
  // The scores stand right of the widest of their labels; the frame grows with them.
  int labelsRight = 0;
  for (QLabel* l : {lblOverallScore, lblRewards, lblPenalties}) {
    widen(l);
    labelsRight = std::max(labelsRight, l->x() + l->width());
  }
  for (QLineEdit* t : {txtOverallScore, txtRewards, txtPenalties})
    if (t->x() < labelsRight + px(60)) t->move(labelsRight + px(60), t->y());
  Frame_Scores->resize(std::max(Frame_Scores->width(), txtOverallScore->x() + txtOverallScore->width() + px(90)),
                       Frame_Scores->height());
  if (Frame_Scores->x() < frameInheritance->x() + frameInheritance->width() + px(60))
    Frame_Scores->move(frameInheritance->x() + frameInheritance->width() + px(60), Frame_Scores->y());
  // The three scores one under the other, the frame as high as they need.
  int scoresBottom = 0;
  // A box moves down only when the row above reaches too far. Were the boxes 450 twips high, the
  // first would stay at 150 and end at 600, so the second would go from 540 to 630. Each label is
  // then centred on its box.
  for (auto [label, text] : {std::pair{lblOverallScore, txtOverallScore}, std::pair{lblRewards, txtRewards},
                             std::pair{lblPenalties, txtPenalties}}) {
    const int top = std::max(text->y(), scoresBottom + px(30));
    text->move(text->x(), top);
    label->move(label->x(), top + (text->height() - label->height()) / 2);
    scoresBottom = std::max(top + text->height(), label->y() + label->height());
  }
  Frame_Scores->resize(Frame_Scores->width(), std::max(Frame_Scores->height(), scoresBottom + px(90)));
  flowFrameRows(9450, {Frame_Scores});
  keepTreeRowsInSight(20, 80);
  // The window opens wide enough for the frames above its tree.
  const int needed = frameResults->x() + Frame_Scores->x() + Frame_Scores->width() + px(300);
  if (width() < needed) resize(needed, height());
  // From here on lastShownViewer meets this window in the list of loaded forms, which is why its
  // caller passes the new viewer as the exception.
  ui::RegisterForm(this);
}

// Covers a viewer destroyed without being closed; after a close the call returns at once.
FrmOpenResults::~FrmOpenResults() { Form_Unload(); }

// Opens the file on first use if dxTrees_SetupAdodcs has not done so yet; strOpenDBPath must be
// set by then.
db::Connection& FrmOpenResults::connection() {
  if (!connection_) connection_ = std::make_unique<db::Connection>(kb::GetConnectionString(strOpenDBPath));
  return *connection_;
}

QString ResultsViewerCaption(const QString& queryTitle, const QString& matchTitle, const QString& path) {
  const QFileInfo file(path);
  if (queryTitle.isEmpty() && matchTitle.isEmpty()) return "Results For Viewing - " + file.fileName();
  // Slashes are compared as hyphens: for the titles "A/B" and "C", the file "A-B Against C.tqr"
  // adds nothing to the caption, while "run2.tqr" is appended in brackets. completeBaseName drops
  // just the last suffix, so dots inside a title do not spoil the comparison.
  const QString pair = queryTitle + " Against " + matchTitle;
  // The name Save Results proposes says no more than the titles.
  if (file.completeBaseName() == QString(pair).replace('/', '-')) return "Results For Viewing - " + pair;
  return "Results For Viewing - " + pair + " (" + file.fileName() + ")";
}

// The order matters: the caption uses the two title boxes, which are filled while the data
// controls are set up, and the column pass needs the tree's columns to be there.
void FrmOpenResults::Form_Load() {
  dxTrees_SetupAdodcs(kb::GetConnectionString(strOpenDBPath));
  // Two viewers side by side, or listed in the Window menu, tell by their captions what they hold.
  setWindowTitle(ResultsViewerCaption(txtQObj->text(), txtMObj->text(), strOpenDBPath));
  ShowViewerColumns();
  // DialogCreateNewColumn takes the name of the table to alter from this tag.
  dxTreeQObj->setTag("tbl_Results");
  optLeftSide_Click(true);
}

void FrmOpenResults::dxTrees_SetupAdodcs(const QString& strCnn) {
  sM_tbl = "tbl_MatchedObj";
  sQ_tbl = "tbl_QueriedObj";
  sR_tbl = "tbl_Results";
  sMatchTypes_tbl = "tbl_AdditionalResults";
  // The data control gets a bare pointer to this connection, so the connection has to live until
  // Form_Unload has closed the control.
  connection_ = std::make_unique<db::Connection>(strCnn);
  adodcQObj->setConnection(connection_.get());
  adodcQObj->setRecordSource(sR_tbl);
  adodcQObj->setKeyField("NodeID");
  dxTreeQObj->setKeyField("NodeID");
  dxTreeQObj->setParentField("ParentNodeID");
  dxTreeQObj->setDataControl(adodcQObj);
  dxTreeQObj->setFitOpenColumns(true);
  dxtreeQObj_Refresh();
  // Must come before the captions below, which are built from the titles it reads.
  LoadContentsHeader();
  SetResultsColumnCaptions(dxTreeQObj, txtQObj->text(), txtMObj->text());
}

void FrmOpenResults::AdodcQObj_Refresh() {
  try {
    adodcQObj->refresh();
  } catch (...) {
  }
}

// Reads the first row of tbl_Contents. Without a row the titles stay empty and the caption falls
// back to the file name. If a read fails, the fields set before it keep their values and the
// viewer still opens.
void FrmOpenResults::LoadContentsHeader() {
  try {
    const db::Recordset rs = connection().query(" SELECT *    FROM tbl_Contents ");
    if (rs.isEmpty()) return;
    txtMObj->setText(rs.text(0, "MatchObj"));
    txtQObj->setText(rs.text(0, "QueryObj"));
    txtOverallScore->setText(numberText(rs.value(0, "OverallScore")));
    txtPenalties->setText(numberText(rs.value(0, "Penalties")));
    txtRewards->setText(numberText(rs.value(0, "Rewards")));
    // A null counts as false and any nonzero number as true, so -1 and 1 mean the same.
    const auto flag = [&rs](const char* f) { return !rs.isNull(0, f) && rs.value(0, f).toLongLong() != 0; };
    bool_FileMObjIsIns = flag("MObjIsIns");
    bool_FileQObjIsIns = flag("QObjIsIns");
    bool_FileQObjAsIns = flag("QObjAsIns");
    // ShowResultsViewer brings the window up before loading, so an activation may already have
    // copied flags that were still false. Setting them here puts the file's values in place.
    matching::RunFlags& run = matching::CurrentRun();
    run.MObjIsIns = bool_FileMObjIsIns;
    run.QObjIsIns = bool_FileQObjIsIns;
    run.QObjAsIns = bool_FileQObjAsIns;
  } catch (...) {
  }
  showCutTitles();
}

void FrmOpenResults::ShowViewerColumns() {
  static const QStringList shown{"MatchType", "Title", "QFreq", "QAtt", "QKBElement", "QComment",
                                 "MAtt",      "MKBElement", "MComment", "MFreq"};
  for (treegrid::TreeColumn* c : dxTreeQObj->columns()) {
    const QString f = c->fieldName();
    // Columns made by the user are the only ones that can be edited here. Their caption is the
    // field name without its five-character prefix: user_Note shows as Note.
    if (f.startsWith("user_", Qt::CaseInsensitive)) {
      c->setVisible(true);
      c->setCaption(f.mid(5));
      c->setReadOnly(false);
      continue;
    }
    bool show = false;
    for (const QString& s : shown)
      if (f.compare(s, Qt::CaseInsensitive) == 0) show = true;
    c->setVisible(show);
    c->setReadOnly(true);
  }
  dxTreeQObj->viewport()->update();
}

void FrmOpenResults::optLeftSide_Click(bool queryOnLeft) {
  if (queryOnLeft) {
    ResultsWindowBase::optLeftSide_Click(true);
    return;
  }
  // The rows of the match side follow at the next re-query.
  ui::BusyPointer pointer;
  ShowMatchObjectOnLeft(dxTreeQObj);
}

// Viewers of different files share one set of run flags, so each puts its own back when the user
// turns to it. Without this, work in one viewer would run with the roles of another file.
void FrmOpenResults::Form_Activate() {
  matching::RunFlags& run = matching::CurrentRun();
  run.MObjIsIns = bool_FileMObjIsIns;
  run.QObjIsIns = bool_FileQObjIsIns;
  run.QObjAsIns = bool_FileQObjAsIns;
}

// The window takes no input until the explanation call has returned.
void FrmOpenResults::showExplanation() {
  setEnabled(false);
  ResultsWindowBase::showExplanation();
  setEnabled(true);
}

// Only looks at the activation; the event still goes on to the base class.
bool FrmOpenResults::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) Form_Activate();
  return ResultsWindowBase::event(e);
}

void FrmOpenResults::resizeEvent(QResizeEvent* e) {
  ResultsWindowBase::resizeEvent(e);
  Form_Resize();
}

void FrmOpenResults::Form_Resize() {
  if (isMinimized()) return;
  layoutResultsFrame(20, 80);
}

void FrmOpenResults::closeEvent(QCloseEvent* e) {
  Form_Unload();
  e->accept();
}

void FrmOpenResults::Form_Unload() {
  if (unloaded_) return;
  // Set before the work starts, because processEvents below can deliver events that lead back
  // here.
  unloaded_ = true;
  // The file is let go before it is compacted.
  try {
    // Points the control at a dummy table in another database so that it lets go of the results
    // file. A failure is passed over, since the control and the connection are closed next anyway.
    adodcQObj->park(kb::GetConnectionString(store::paths().CompactDBPath), "tbl_Dummy");
  } catch (...) {
  }
  adodcQObj->close();
  if (connection_) connection_->close();
  connection_.reset();
  // Lets waiting events run before the open connections are counted; compaction goes ahead only at
  // a count of zero.
  QCoreApplication::processEvents();
  // Another viewer of the same file still works on it: that one compacts it when it closes.
  if (!strOpenDBPath.isEmpty() && db::openConnectionCount(strOpenDBPath) == 0) db::compactDatabase(strOpenDBPath);
}

namespace {

// The viewer opened last that is still shown, other than `except`.
FrmOpenResults* lastShownViewer(const QWidget* except) {
  // Each match replaces the one before, so the result depends on LoadedForms listing the windows
  // in the order they were opened. It is null when no other viewer is in sight.
  FrmOpenResults* last = nullptr;
  for (QWidget* w : ui::LoadedForms())
    if (auto* v = qobject_cast<FrmOpenResults*>(w); v && v != except && v->isVisible() && !v->isMinimized()) last = v;
  return last;
}

}  // namespace

// The path has to be set before Form_Load, which opens the file from it. The window is brought up
// once before loading and again afterwards. The returned pointer is valid only until the user
// closes the viewer.
FrmOpenResults* ShowResultsViewer(const QString& path, reports::TreeOutputHost* outputs) {
  auto* viewer = new FrmOpenResults(outputs);
  viewer->strOpenDBPath = path;
  // A window of its own in front of the frame: a click on the frame, its Window menu included,
  // leaves the viewers in front.
  ui::makeOwnWindow(viewer);
  viewer->setProperty("tq_wantedSize", viewer->size());
  // The viewer opened before keeps its caption in sight beside the new one, in front of the frame
  // again where a click on the frame had let it behind.
  FrmOpenResults* last = lastShownViewer(viewer);
  if (last && !ui::keptInFront(last)) ui::bringBack(last);
  ui::placeAfter(viewer, last);
  ui::bringUp(viewer, ui::mainWindow());
  viewer->Form_Load();
  ui::ShowStatus("Ready.");
  ui::bringUp(viewer);
  return viewer;
}

}  // namespace tq::results

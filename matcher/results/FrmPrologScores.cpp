/*
 * Lets the user edit the score assignments kept in the system database, in a modal window where
 * only the Score column takes input. The constructor lays out the controls from top to bottom,
 * each placed by the final size of those before it, and ends with Form_Load, which defines the
 * columns and binds the tree to the table. Edits pass a check before they are accepted, restoring
 * rewrites the whole table and reads it again, and printing goes to the output chosen in
 * FramePrint. EditScores runs the window and returns when it is closed.
 */
#include "matcher/results/FrmPrologScores.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <exception>

#include "common/FailureWords.h"
#include "kb/ConnectionString.h"
#include "matcher/reports/PrintChoiceFrame.h"
#include "matcher/store/Connections.h"
#include "platform/db/Database.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/DialogRoom.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Status.h"
#include "platform/ui/Units.h"

namespace tq::results {
namespace {

using ui::px;
using ui::tw;

}  // namespace

FrmPrologScores::FrmPrologScores(reports::TreeOutputHost* outputs, QWidget* parent) : QDialog(parent) {
  setObjectName("frmPrologScores");
  setWindowTitle("Score Assignments");
  setModal(true);
  // The minimum set next is 5 twips wider than this, so the window starts at 8000.
  resize(px(7995), px(6675));
  // The user cannot drag it smaller than 8000 x 4500 twips.
  setMinimumSize(px(8000), px(4500));
  FramePrint = new reports::PrintChoiceFrame(reports::PrintChoiceFrame::InRow, outputs, this);
  ui::placeTw(FramePrint, 60, 0, 5415, 675);
  // Grown to its size hint before anything is placed by it, because the label and the restore
  // button take their positions from its edges.
  FramePrint->resize(std::max(FramePrint->width(), FramePrint->sizeHint().width()),
                     std::max(FramePrint->height(), FramePrint->sizeHint().height()));
  connect(FramePrint, &reports::PrintChoiceFrame::printClicked, this, [this] { cmdPrintObj_Click(); });
  cmdRestore = new QPushButton("Restore Default Scores", this);
  cmdRestore->setObjectName("cmdRestore");
  ui::placeTw(cmdRestore, 5700, 630, ui::fitWidthTw(cmdRestore, 2055), ui::fitHeightTw(cmdRestore, 375));
  connect(cmdRestore, &QPushButton::clicked, this, [this] { cmdRestore_Click(); });
  lblFillScores = new QLabel("Edit score assignments by modifying entires in the Score column:", this);
  lblFillScores->setObjectName("lblFillScores");
  lblFillScores->setFrameShape(QFrame::Box);
  // Bold is set before the label is measured, as bold text is wider and would otherwise be cut
  // off.
  QFont bold = lblFillScores->font();
  bold.setBold(true);
  lblFillScores->setFont(bold);
  // Below the print choice, however high that is in the screen's font.
  const double labelTop = std::max(660.0, tw(FramePrint->y() + FramePrint->height()) + 15);
  // With the print choice ending at 675 twips, the label goes to 690 and not to 660.
  ui::placeTw(lblFillScores, 60, labelTop, ui::fitWidthTw(lblFillScores, 5595), ui::fitHeightTw(lblFillScores, 315));
  // The restore button stands right of the label and of the print choice, whatever the font.
  const int restoreLeft = std::max(lblFillScores->x() + lblFillScores->width(), FramePrint->x() + FramePrint->width()) + px(60);
  if (cmdRestore->x() < restoreLeft) cmdRestore->move(restoreLeft, cmdRestore->y());
  const int needed = cmdRestore->x() + cmdRestore->width() + px(120);
  if (width() < needed) resize(needed, height());
  dxTreeScores = new treegrid::TreeGrid(this);
  dxTreeScores->setObjectName("dxTreeScores");
  // At the design sizes the label ends at 690 + 315 = 1005 and the button at 630 + 375 = 1005, so
  // the tree starts at 1050. The 1020 counts only when both end higher. The size given here is
  // provisional, since resizeEvent fits the tree to the window.
  ui::placeTw(dxTreeScores, 90, std::max(1020.0, tw(std::max(lblFillScores->y() + lblFillScores->height(),
                                                              cmdRestore->y() + cmdRestore->height())) + 45),
              7275, 5175);
  adodcPrologScores = new treegrid::DataControl(this);
  adodcPrologScores->setObjectName("adodcPrologScores");
  ui::RegisterForm(this);
  // Comes last because it needs both the tree and the data control.
  Form_Load();
}

void FrmPrologScores::Form_Load() {
  // The columns come from the list below and not from the fields of the query, which fixes their
  // order, captions and read-only state.
  dxTreeScores->setAutoCreateColumns(false);
  dxTreeScores->setFitOpenColumns(true);
  dxTreeScores->setEditingEnabled(true);
  const struct {
    const char* field;
    const char* caption;
    bool readOnly;
  } columns[] = {{"ScoreType", "ScoreType", true},
                 {"Frequency", "Frequency", true},
                 {"ScoreReason", "ScoreDefinition", true},
                 {"Score", "Score", false},
                 {"DefaultScore", "DefaultScore", true}};
  for (const auto& c : columns) {
    treegrid::TreeColumn* col = dxTreeScores->addColumn(c.field, c.caption);
    col->setLeastWidth(1500);
    col->setMinWidth(300);
    col->setReadOnly(c.readOnly);
  }
  // cmdRestore_Click copies the defaults inside the table by SQL and does not go through this
  // hidden column.
  dxTreeScores->columnByFieldName("DefaultScore")->setVisible(false);
  // The long definitions keep a width of their own, so the Score column stays in sight.
  dxTreeScores->columnByFieldName("ScoreReason")->setWidth(3600);
  adodcPrologScores->setConnection(&store::SystemDBConnection());
  adodcPrologScores->setRecordSource("SELECT ScoreType, ScoreReason, Score,Frequency   FROM tbl_PrologScores");
  // The record source is a query, so the table behind it is named separately.
  adodcPrologScores->setBaseTable("tbl_PrologScores");
  // The table has no counter: a row is named by its kind of score and its frequency word.
  adodcPrologScores->setKeyField("ScoreType, Frequency");
  dxTreeScores->setEditEndingHandler([](treegrid::TreeNode*, treegrid::TreeColumn* column, const QVariant& value) {
    if (column->fieldName().compare("Score", Qt::CaseInsensitive) != 0) return true;
    bool number = false;
    const double score = value.toString().trimmed().toDouble(&number);
    if (number && score > 0) return true;
    // The cell keeps the value it had: nothing is written.
    ui::MsgBox("Score must be greater than zero!", ui::Buttons::OK, ui::Icon::Exclamation, "Invalid Score");
    return false;
  });
  try {
    adodcPrologScores->refresh();
  } catch (const std::exception& e) {
    ui::MsgBox("The scores could not be read.\r\n\r\n" + FailureWords(e), ui::Buttons::OK, ui::Icon::Critical);
  }
  // Bound after a failed read too, so the window still opens once the message is dismissed.
  dxTreeScores->setDataControl(adodcPrologScores);
}

void FrmPrologScores::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  // The tree keeps its top and takes the rest of the window, less 90 twips at each side and 50
  // below: a window 8000 wide gives a tree of 7820. Qt holds resize events back until the window
  // is shown, so the tree exists by then.
  const double top = tw(dxTreeScores->y());
  ui::placeTw(dxTreeScores, 90, top, tw(width()) - 90 - 90, tw(height()) - top - 50);
}

void FrmPrologScores::cmdRestore_Click() {
  ui::BusyPointer pointer;
  try {
    db::Connection& c = store::SystemDBConnection();
    db::Transaction t(c);
    // There is no condition, so every row gets its default back, including scores edited earlier.
    c.execute("UPDATE tbl_PrologScores    SET Score = DefaultScore ");
    t.commit();
    adodcPrologScores->refresh();
  } catch (const std::exception& e) {
    ui::MsgBox("The default scores were not restored.\r\n\r\n" + FailureWords(e), ui::Buttons::OK, ui::Icon::Critical);
  }
  // Runs after a failure as well, so the tree is redrawn either way.
  dxTreeScores->refresh();
}

void FrmPrologScores::cmdPrintObj_Click() {
  reports::TreeOutputHost* outputs = FramePrint->outputs();
  // Excel and the web page need the output host and do nothing without one; the printer goes
  // through a free function and works in either case.
  switch (FramePrint->choice()) {
    case reports::TreeOutput::Excel:
      if (outputs) outputs->printTreeViaExcel(dxTreeScores, kScoreTitle);
      return;
    case reports::TreeOutput::WebPage:
      // The chart's page is named by its title alone.
      if (outputs)
        outputs->printTreeViaWebBrowser(dxTreeScores, reports::ColourMode::None, kScoreTitle, kScoreTitle,
                                        reports::SubtitleKind::None);
      return;
    case reports::TreeOutput::Printer:
      reports::PrintTreeDefault(dxTreeScores, kScoreTitle);
      return;
    case reports::TreeOutput::Applet:
    case reports::TreeOutput::Graph:
      return;  // not offered by the frame
  }
}

void EditScores(reports::TreeOutputHost* outputs, QWidget* parent) {
  // A window of the one the user works in, which the manager keeps it in front of.
  FrmPrologScores window(outputs, parent ? parent : QApplication::activeWindow());
  // The constructor may have widened the window to fit the font, so the size passed on is the one
  // it ended with.
  ui::sizeForRoom(&window, window.size());
  // Blocks until the window is closed. Its result is not used, as the window has no step that
  // confirms or discards the edits as a whole.
  window.exec();
}

}  // namespace tq::results

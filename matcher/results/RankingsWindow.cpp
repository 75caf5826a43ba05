/*
 * Shows the scores of a matching run as a read-only table in a modal dialog, with an editable
 * title and a frame for printing. ShowRankings builds the dialog on the stack, fills in the title
 * and the check box, and blocks until it closes. The constructor places the controls one after
 * another, using the measured sizes of those already placed, then loads the rows and binds them to
 * the tree. Later resizes stretch just the title box and the tree.
 */
#include "matcher/results/RankingsWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include "common/DatabaseRefusal.h"
#include "matcher/matching/MatchObjectList.h"
#include "matcher/reports/PrintChoiceFrame.h"
#include "matcher/results/ResultsCommands.h"
#include "matcher/store/Connections.h"
#include "platform/db/Database.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/DialogRoom.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Units.h"

namespace tq::results {
namespace {

using ui::px;
using ui::tw;

}  // namespace

FrmRankings::FrmRankings(reports::TreeOutputHost* outputs, QWidget* parent) : QDialog(parent) {
  setObjectName("frmRankings");
  setWindowTitle("Order of Matching and Standardised Score");
  // A top-level window of its own, though modal over the results window.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                 Qt::WindowCloseButtonHint);
  setModal(true);
  resize(px(9165), px(7470));
  setMinimumSize(px(8000), px(4500));

  LabelTitle = new QLabel("Title:", this);
  LabelTitle->setObjectName("LabelTitle");
  QFont bold = LabelTitle->font();
  bold.setBold(true);
  LabelTitle->setFont(bold);
  ui::placeTw(LabelTitle, 120, 150, ui::fitWidthTw(LabelTitle, 600), ui::fitHeightTw(LabelTitle, 255));
  txtTitle = new QLineEdit(this);
  txtTitle->setObjectName("txtTitle");
  const double titleLeft = 120 + tw(LabelTitle->width()) + 60;
  // Leaves at least 240 twips to the right and is capped at 8000: a label 600 wide gives a left of
  // 780 and the full 8000, one 900 wide gives 1080 and 7845.
  ui::placeTw(txtTitle, titleLeft, 90, std::min(8000.0, 9165 - 240 - titleLeft), ui::fitHeightTw(txtTitle, 315));
  chkSilence = new QCheckBox("Silence Implied Absence", this);
  chkSilence->setObjectName("chkSilence");
  chkSilence->setEnabled(false);
  chkSilence->setToolTip("Silence about an attribute value implies that it is absent in the instance or model.");
  // Sits at 555 unless a taller title box pushes it down: a box 315 high ends at 405, which gives
  // 465, so 555 holds; one 450 high gives 600.
  ui::placeTw(chkSilence, 120, std::max(555.0, tw(txtTitle->y() + txtTitle->height()) + 60),
              ui::fitWidthTw(chkSilence, 2400), ui::fitHeightTw(chkSilence, 255));
  FramePrint = new reports::PrintChoiceFrame(reports::PrintChoiceFrame::InRow, outputs, this);
  FramePrint->adjustSize();
  FramePrint->move(chkSilence->x() + chkSilence->width() + px(240), std::max(px(450), txtTitle->y() + txtTitle->height() + px(30)));

  adodcRankings = new treegrid::DataControl(this);
  adodcRankings->setObjectName("adodcRankings");
  dxTreeRankings = new treegrid::TreeGrid(this);
  dxTreeRankings->setObjectName("dxTreeRankings");
  // The query selects all fields of the table, but the tree starts with just the columns listed
  // below.
  dxTreeRankings->setAutoCreateColumns(false);
  dxTreeRankings->setEditingEnabled(false);
  for (const auto& [caption, field] : {std::pair{"Match Object", "MatchObject"}, std::pair{"Rank", "Rank"},
                                       std::pair{"Overall Score", "OverallScore"}, std::pair{"Penalties", "Penalties"},
                                       std::pair{"Rewards", "Rewards"}}) {
    treegrid::TreeColumn* c = dxTreeRankings->addColumn(field, caption);
    c->setWidth(1500);
    c->setMinWidth(300);
    c->setReadOnly(true);
    c->setSortOrder(treegrid::SortOrder::None);
  }
  // The print choices stay whole in the screen's font.
  const int least = FramePrint->x() + FramePrint->width() + px(120);
  // If the print frame ends at 8300 twips, least comes to 8420 and replaces the minimum of 8000.
  setMinimumWidth(std::max(minimumWidth(), least));
  if (width() < least) resize(least, height());
  const int treeTop = std::max(FramePrint->y() + FramePrint->height(), chkSilence->y() + chkSilence->height()) + px(120);
  dxTreeRankings->move(px(120), treeTop);

  Menu = BuildWindowMenu(WindowMenu::RankingsPopup, this);
  connect(dxTreeRankings, &treegrid::TreeGrid::mouseReleased, this,
          [this](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint&) {
            if (b == Qt::RightButton) Menu->popup(QCursor::pos());
          });
  connect(FramePrint, &reports::PrintChoiceFrame::printClicked, this, [this] { cmdPrintObj_Click(); });

  adodcRankings->setConnection(&store::SystemDBConnection());
  adodcRankings->setRecordSource("SELECT *   FROM tbl_Scores");
  try {
    // A database error is reported and construction goes on, so the dialog still opens with its
    // tree bound to the control. Other exceptions pass to the caller.
    adodcRankings->refresh();
  } catch (const db::DbError& e) {
    ui::MsgBox(DatabaseRefusalMessage("The rankings could not be shown.", e), ui::Buttons::OK, ui::Icon::Critical);
  }
  dxTreeRankings->setDataControl(adodcRankings);
}

QAction* FrmRankings::menuItem(const QString& name) const { return Menu->findChild<QAction*>(name); }

reports::TreeOutputHost* FrmRankings::treeOutputs() const { return FramePrint->outputs(); }

// The title is read when the job is made, so the user's edits to it go into the print job.
reports::TreePrint FrmRankings::printJob() const {
  return {dxTreeRankings, txtTitle->text(), reports::ColourMode::None, "Rankings ", reports::SubtitleKind::Ranking};
}

void FrmRankings::cmdPrintObj_Click() { FramePrint->print(printJob()); }

// Takes the state from the menu item's check mark, so the item must have been toggled before this
// runs.
void FrmRankings::Menu_WordWrap_Click() {
  dxTreeRankings->setWordWrapEnabled(menuItem("Menu_WordWrap")->isChecked());
  dxTreeRankings->viewport()->update();
}

void FrmRankings::Menu_CreateColumn_Click() {
  const QString name = ui::InputBox("Please enter the name for the new column", "New Column", "New Column");
  // A cancelled box adds nothing.
  if (name.isEmpty()) return;
  // The prefix keeps a typed name apart from the built-in fields: "Rank" becomes user_Rank, and "
  // My Score " becomes user_My_Score, while the caption keeps the text as typed.
  const QString field = "user_" + name.trimmed().replace(' ', '_');
  dxTreeRankings->addColumn(field, name);
  dxTreeRankings->viewport()->update();
}

// Qt holds back the resize event of a window that is not yet shown, so the constructor's resize
// calls do not get here before the title box and tree exist.
void FrmRankings::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (isMinimized()) return;
  // Equal margins left and right; 450 twips kept below the tree for the window's frame.
  const double left = tw(dxTreeRankings->x()), top = tw(dxTreeRankings->y());
  ui::placeTw(txtTitle, tw(txtTitle->x()), tw(txtTitle->y()), std::max(600.0, tw(width()) - tw(txtTitle->x()) - left),
              tw(txtTitle->height()));
  // Once the window is visible this height includes its title bar; before that the inner height
  // stands in. With an outer height of 7900 and the tree's top at 1200, the tree gets 6250.
  const double outerHeight = tw(frameGeometry().height() > 0 && isVisible() ? frameGeometry().height() : height());
  ui::placeTw(dxTreeRankings, left, top, std::max(300.0, tw(width()) - 2 * left), std::max(300.0, outerHeight - top - 450));
}

void ShowRankings(QWidget* parent, const QString& queryTitle, reports::TreeOutputHost* outputs) {
  FrmRankings dialog(outputs, parent);
  dialog.txtTitle->setText("Comparison Rankings for " + queryTitle + " against other Match Objects");
  // The box is disabled for the user, so it just reports the setting of the current run.
  dialog.chkSilence->setChecked(matching::CurrentRun().SilenceImpliesAbsence);
  // No taller than the room beside the frame's bars, where the screen is too low for it.
  ui::sizeForRoom(&dialog, dialog.size());
  dialog.exec();
}

}  // namespace tq::results

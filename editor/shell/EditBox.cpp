/*
 * Builds two dialogs that pass their result back through the main window they were given. The edit
 * box is sized from the column's length limit, kept on the screen at the mouse press, and sends
 * its trimmed text to EditBoxCompleted when it is confirmed. The column chooser fills two check
 * lists from the optional columns of the current editor kind and writes the ticks back with
 * setColumnShown. Positions are computed in twips and turned into pixels at the end.
 */
#include "editor/shell/EditBox.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include "editor/shell/EditorWindow.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Units.h"

namespace tq::editor {

// The three ranges meet without a jump: 19 and 20 both give 2000, 45 gives 4500, and 60 and 61
// both give 6000.
int EditBoxTextWidth(int maxLength) {
  if (maxLength < 20) return 2000;
  if (maxLength <= 60) return maxLength * 100;
  return 6000;
}

// The extra 60 twips are the margins beside the text box. A limit of 30 gives a width of 3060, so
// on a screen 28800 twips wide a press at 27000 moves the left edge back to 25740.
QRect EditBoxGeometry(int maxLength, const QPoint& mouseTwips, const QSize& screenTwips) {
  const int width = EditBoxTextWidth(maxLength) + 60, height = 345;
  int left = mouseTwips.x(), top = mouseTwips.y();
  if (left > screenTwips.width() - width) left = screenTwips.width() - width;
  if (top > screenTwips.height() - height) top = screenTwips.height() - height;
  return QRect(left, top, width, height);
}

FormEditBox::FormEditBox(EditorWindow& main, int dxTreeID, int maxLength, const QString& text, const QPoint& mouseScreenPx)
    : QDialog(main.windowWidget()), main_(main), treeId_(dxTreeID) {
  setObjectName("Form_EditBox");
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, ui::colorFromBgr(0xFF));
  setPalette(p);
  input_ = new QLineEdit(this);
  input_->setObjectName("TextInput");
  // The limit is set before the text, so a longer cell text is cut to it.
  input_->setMaxLength(maxLength);
  input_->setText(text);
  input_->selectAll();
  // Enter and Escape reach OK and Cancel as the dialog's default and cancel keys.
  connect(input_, &QLineEdit::returnPressed, this, [this] { cmdEnter_Click(); });
  // The press arrives in pixels while EditBoxGeometry works in twips, so the press and the screen
  // size are both converted first.
  const double tpp = ui::twipsPerPixel(this);
  QSize screen(1920, 1080);
  if (const QScreen* s = QGuiApplication::primaryScreen()) screen = s->geometry().size();
  const QRect g = EditBoxGeometry(maxLength, QPoint(qRound(mouseScreenPx.x() * tpp), qRound(mouseScreenPx.y() * tpp)),
                                  QSize(qRound(screen.width() * tpp), qRound(screen.height() * tpp)));
  // Leaves 30 twips of the coloured window showing on every side as a frame: 345 high less 285 is
  // 60, and the width gives back its 60 in the same way.
  ui::placeTw(input_, 30, 30, g.width() - 60, 285);
  setFixedSize(ui::twipsToPixels(g.width()), ui::twipsToPixels(g.height()));
  move(ui::twipsToPixels(g.left()), ui::twipsToPixels(g.top()));
  ui::RegisterForm(this);
}

void FormEditBox::cmdEnter_Click() {
  // The text is handed over before the dialog closes. Escape goes through the dialog's own reject
  // and never gets here, so a cancelled edit reports nothing.
  main_.EditBoxCompleted(treeId_, input_->text().trimmed());
  accept();
}

FormColumns::FormColumns(EditorWindow& main) : QDialog(main.windowWidget()), main_(main) {
  setObjectName("Form_Columns");
  setWindowTitle("Select Columns");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* indexLabel = new QLabel("Index List", this);
  indexLabel->setObjectName("Label_Index");
  auto* detailsLabel = new QLabel("Details Tree", this);
  detailsLabel->setObjectName("Label_Details");
  index_ = new QListWidget(this);
  index_->setObjectName("ListIndexColumns");
  details_ = new QListWidget(this);
  details_->setObjectName("ListDetailsColumns");
  ok_ = new QPushButton("OK", this);
  ok_->setObjectName("ButtonOK");
  ok_->setDefault(true);
  apply_ = new QPushButton("Apply", this);
  apply_->setObjectName("ButtonApply");
  apply_->setAutoDefault(false);
  cancel_ = new QPushButton("Cancel", this);
  cancel_->setObjectName("ButtonCancel");
  cancel_->setAutoDefault(false);
  // The twips of the design are least sizes: the labels and buttons take what their texts need
  // in the screen's font, and what lies below them moves down.
  const double labelH = std::max(ui::fitHeightTw(indexLabel, 255), ui::fitHeightTw(detailsLabel, 255));
  ui::placeTw(indexLabel, 120, 60, 2400, labelH);
  ui::placeTw(detailsLabel, 2700, 60, 2400, labelH);
  const double listTop = 60 + labelH + 15;
  ui::placeTw(index_, 120, listTop, 2400, 1800);
  ui::placeTw(details_, 2700, listTop, 2400, 1800);
  const double buttonsTop = listTop + 1800 + 120;
  double buttonH = 375;
  // One height for the three buttons, the largest that any of them needs.
  for (QPushButton* b : {ok_, apply_, cancel_}) buttonH = std::max(buttonH, ui::fitHeightTw(b, 375));
  ui::placeTw(ok_, 1140, buttonsTop, ui::fitWidthTw(ok_, 1215), buttonH);
  ui::placeTw(apply_, 2460, buttonsTop, ui::fitWidthTw(apply_, 1215), buttonH);
  ui::placeTw(cancel_, 3780, buttonsTop, ui::fitWidthTw(cancel_, 1215), buttonH);
  // With nothing enlarged, the list starts at 60 + 255 + 15 = 330 and the buttons at 330 + 1800 +
  // 120 = 2250, so the height is 2250 + 375 + 210 = 2835, the least size.
  setFixedSize(ui::twipsToPixels(5250), ui::twipsToPixels(std::max(2835.0, buttonsTop + buttonH + 210)));
  const EditorKind& kind = Program().Kind();
  // Row i of a list stands for entry i of its column vector. ButtonApply_Click relies on this, so
  // the lists must not be sorted or filtered.
  auto fill = [&](QListWidget* list, const QVector<OptionalColumn>& columns) {
    for (const OptionalColumn& c : columns) {
      auto* item = new QListWidgetItem(c.chooserEntry, list);
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
      item->setCheckState(main_.columnFlag(c.flag) ? Qt::Checked : Qt::Unchecked);
    }
  };
  fill(index_, kind.IndexColumns);
  fill(details_, kind.DetailsColumns);
  // OK does the work of Apply and then closes; Apply leaves the dialog open for further changes.
  connect(ok_, &QPushButton::clicked, this, [this] {
    ButtonApply_Click();
    accept();
  });
  connect(apply_, &QPushButton::clicked, this, [this] { ButtonApply_Click(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
  ui::RegisterForm(this);
}

// Pairs rows and columns by position and passes on every row's state, changed or not. The bound on
// both counts keeps item(i) from returning null.
void FormColumns::ButtonApply_Click() {
  const EditorKind& kind = Program().Kind();
  auto apply = [&](QListWidget* list, const QVector<OptionalColumn>& columns, bool details) {
    for (int i = 0; i < columns.size() && i < list->count(); ++i)
      main_.setColumnShown(columns[i].flag, list->item(i)->checkState() == Qt::Checked, details, columns[i].field);
  };
  apply(index_, kind.IndexColumns, false);
  apply(details_, kind.DetailsColumns, true);
}

}  // namespace tq::editor

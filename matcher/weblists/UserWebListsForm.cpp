/*
 * Lets the user add, change and delete entries of tbl_UserWebLists, with a tab, tree and data
 * control for each kind above one shared set of detail boxes. The form is either browsing, when a
 * focus change fills the boxes, or editing, when IsEditing holds the tabs and the tree still until
 * Apply or Cancel. The handlers get the active tab's controls from GetActiveListControls. Changes
 * go straight to the working database and set a flag in State(), by which
 * MenuEdit_ManageUserWebLists_Click decides which navigation trees to rebuild once the form is
 * gone.
 */
#include "matcher/weblists/UserWebListsForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>

#include "common/DatabaseRefusal.h"
#include "matcher/store/Connections.h"
#include "matcher/weblists/NavigationDB.h"
#include "matcher/weblists/WebListsState.h"
#include "platform/db/Database.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Status.h"
#include "platform/ui/Units.h"

namespace tq::weblists {

using treegrid::DataControl;
using treegrid::TreeGrid;
using treegrid::TreeNode;

namespace {

const char* const kRowKey = "RowKey";
const quint32 kLockedBackground = 0xE0E0E0;

// The table has no key column, so rowid is read under the name RowKey as the tree's key. The
// update and delete statements find their row by the same number.
QString recordSource() {
  return QStringLiteral("SELECT rowid AS RowKey, ListType, DisplayName, URL, Comment "
                        "  FROM tbl_UserWebLists "
                        " WHERE ListType = ?");
}

void paintBox(QWidget* w, bool locked) {
  QPalette p = w->palette();
  // Unlocking takes the colour from the application's palette, so the box returns to the current
  // theme's background and not to a fixed white.
  p.setColor(QPalette::Base, locked ? ui::colorFromBgr(kLockedBackground) : QApplication::palette().color(QPalette::Base));
  w->setPalette(p);
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, double top) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  // Push buttons in a dialog are auto-default otherwise, and Enter could then press one of them.
  b->setAutoDefault(false);
  ui::placeTw(b, 7980, top, 1425, 405);
  return b;
}

}  // namespace

Form_UserWebLists::Form_UserWebLists(QWidget* parent) : QDialog(parent) {
  setObjectName("Form_UserWebLists");
  setWindowTitle(QStringLiteral("  Manage User Web Lists"));
  setWindowFlags(Qt::Dialog | Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);
  setFixedSize(ui::twipsToPixels(9510), ui::twipsToPixels(5160));

  TS_WebList = new QTabBar(this);
  TS_WebList->setObjectName("TS_WebList");
  TS_WebList->addTab(QStringLiteral("Models"));
  TS_WebList->setTabData(0, QStringLiteral("models"));
  TS_WebList->addTab(QStringLiteral("Instances"));
  TS_WebList->setTabData(1, QStringLiteral("instances"));
  ui::placeTw(TS_WebList, 120, 90, 7680, 375);

  // The panes, boxes and buttons must all exist before SetupWebLists attaches data, because a
  // focus change in a tree writes to the boxes and buttons.
  for (bool models : {true, false}) buildListPane(models);
  layOutButtons(buildDetails());
  connect(ButtonAdd, &QPushButton::clicked, this, [this] { ButtonAdd_Click(); });
  connect(ButtonUpdate, &QPushButton::clicked, this, [this] { ButtonUpdate_Click(); });
  connect(ButtonApply, &QPushButton::clicked, this, [this] { ButtonApply_Click(); });
  connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancel_Click(); });
  connect(ButtonDelete, &QPushButton::clicked, this, [this] { ButtonDelete_Click(); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOK_Click(); });
  // Connected after the tabs were added, since adding the first tab already makes it current and
  // would call the handler too early.
  connect(TS_WebList, &QTabBar::currentChanged, this, [this](int) { TS_WebList_Click(); });

  setBoxesLocked(true);
  SetupWebLists();
  TS_WebList->setCurrentIndex(0);
  // Called directly because the index is 0 already, so setting it again sends no signal and both
  // frames would stay as they were built.
  TS_WebList_Click();
}

// The list of one tab: its frame, tree and data control.
void Form_UserWebLists::buildListPane(bool models) {
  auto* frame = new QFrame(this);
  frame->setObjectName(models ? "Frame_Mdl" : "Frame_Ins");
  auto* tree = new TreeGrid(frame);
  tree->setObjectName(models ? "dxTree_Mdl" : "dxTree_Ins");
  auto* control = new DataControl(this);
  control->setObjectName(models ? "adodc_Mdl" : "adodc_Ins");
  tree->setKeyField(kRowKey);
  // The columns are added by hand below, so RowKey gets none although it is part of the query.
  tree->setAutoCreateColumns(false);
  tree->setRootIsDecorated(false);
  struct {
    const char* name;
    const char* field;
    const char* caption;
  } cols[] = {{"dxColumnDisplayName", "DisplayName", "List Name"},
              {"dxColumnURL", "URL", "URL"},
              {"dxColumnComment", "Comment", "Comment"},
              {"dxColumnListType", "ListType", ""}};
  for (const auto& c : cols) {
    treegrid::TreeColumn* col = tree->addColumn(c.field, c.caption);
    col->setWidth(1500);
    col->setReadOnly(true);
    if (QLatin1String(c.field) == QLatin1String("ListType")) col->setVisible(false);
  }
  tree->column(0)->setSortOrder(treegrid::SortOrder::Ascending);
  tree->setCellDrawHandler([](const treegrid::CellDrawInfo& info, treegrid::CellStyle& style) {
    if (info.selected || info.focused) {
      // Read in blue-green-red order, 0xFFFFDD is blue FF, green FF and red DD, a pale cyan. The
      // text is set to black so that it stays readable on it under a dark theme.
      style.background = ui::colorFromBgr(0xFFFFDD);
      style.text = Qt::black;
    }
  });
  // The focused key is stored for this tab even while the other one is on show. ShowListDetails
  // then decides whether the boxes may change. A null node stores an invalid key, which means that
  // nothing is selected.
  connect(tree, &TreeGrid::focusedNodeChanged, this, [this, models](TreeNode* node, TreeNode*) {
    const QVariant key = node ? node->key() : QVariant();
    (models ? FocusedMdlNode : FocusedInsNode) = key;
    ShowListDetails(models ? QStringLiteral("models") : QStringLiteral("instances"), key);
  });
  // The data control's own error boxes are not shown.
  connect(control, &DataControl::errorOccurred, this, [](const QString&) {});
  (models ? Frame_Mdl : Frame_Ins) = frame;
  (models ? dxTree_Mdl : dxTree_Ins) = tree;
  (models ? adodc_Mdl : adodc_Ins) = control;
}

// The twips are least sizes: in a larger font the labels take their room and the boxes, the
// frame and the window move and grow along. Returns the boxes' left edge.
double Form_UserWebLists::buildDetails() {
  Frame_Details = new QGroupBox(QStringLiteral("Web List Details:"), this);
  Frame_Details->setObjectName("Frame_Details");
  ui::placeTw(Frame_Details, 180, 3030, 7560, 1995);
  // The normal left edge is 120 + 1080 + 60 = 1260. A label that needs 1300 moves it to 120 + 1300
  // + 60 = 1480. The boxes are placed after all three labels, so they line up with the widest one.
  double boxLeft = 1260;
  const auto label = [this, &boxLeft](const QString& text, double top) {
    auto* l = new QLabel(text, Frame_Details);
    const double w = ui::fitWidthTw(l, 1080);
    ui::placeTw(l, 120, top, w, ui::fitHeightTw(l, 285));
    boxLeft = std::max(boxLeft, 120 + w + 60);
  };
  label(QStringLiteral("List Name:"), 330);
  label(QStringLiteral("URL:"), 720);
  label(QStringLiteral("Comment:"), 1110);
  Text_ListName = new QLineEdit(Frame_Details);
  Text_ListName->setObjectName("Text_ListName");
  // Matches the VARCHAR(255) of the column, as does the URL box below; the comment goes to a MEMO
  // column and has no such limit.
  Text_ListName->setMaxLength(255);
  ui::placeTw(Text_ListName, boxLeft, 300, 6180, 315);
  Text_URL = new QLineEdit(Frame_Details);
  Text_URL->setObjectName("Text_URL");
  Text_URL->setMaxLength(255);
  ui::placeTw(Text_URL, boxLeft, 690, 6180, 315);
  Text_Comment = new QPlainTextEdit(Frame_Details);
  Text_Comment->setObjectName("Text_Comment");
  Text_Comment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  ui::placeTw(Text_Comment, boxLeft, 1080, 6180, 795);
  for (QWidget* box : std::initializer_list<QWidget*>{Text_ListName, Text_URL, Text_Comment}) box->installEventFilter(this);
  return boxLeft;
}

void Form_UserWebLists::layOutButtons(double boxLeft) {
  ButtonAdd = button(this, "ButtonAdd", QStringLiteral("Add New"), 390);
  ButtonDelete = button(this, "ButtonDelete", QStringLiteral("Delete"), 900);
  ButtonUpdate = button(this, "ButtonUpdate", QStringLiteral("Update"), 1410);
  ButtonApply = button(this, "ButtonApply", QStringLiteral("Apply"), 1920);
  ButtonCancel = button(this, "ButtonCancel", QStringLiteral("Cancel Action"), 2430);
  ButtonOK = button(this, "ButtonOK", QStringLiteral("OK"), 4650);
  ButtonDelete->setEnabled(false);
  ButtonUpdate->setEnabled(false);
  ButtonApply->setEnabled(false);
  ButtonCancel->setEnabled(false);
  // The details frame holds its boxes; the buttons stand right of the frames, as wide as their
  // captions need; the window holds them all.
  const double frameWidth = std::max(7560.0, boxLeft + 6180 + 120);
  // With the normal edge of 1260 the frame needs 1260 + 6180 + 120 = 7560, just its least width.
  // An edge of 1480 makes it 7780.
  ui::placeTw(Frame_Details, 180, 3030, frameWidth, 1995);
  // Normally 180 + 7560 + 240 = 7980, the place the buttons already have. A frame of 7780 moves
  // them to 8200.
  const double buttonsLeft = std::max(7980.0, 180 + frameWidth + 240);
  double buttonsWidth = 1425;
  // The widest caption sets the width for all six buttons, so this loop must end before the next
  // one places them.
  for (QPushButton* b : {ButtonAdd, ButtonDelete, ButtonUpdate, ButtonApply, ButtonCancel, ButtonOK})
    buttonsWidth = std::max(buttonsWidth, ui::fitWidthTw(b, 1425));
  // The top is read back from the button in pixels and turned into twips, so each keeps the height
  // position it was made with.
  for (QPushButton* b : {ButtonAdd, ButtonDelete, ButtonUpdate, ButtonApply, ButtonCancel, ButtonOK})
    ui::placeTw(b, buttonsLeft, ui::pixelsToTwips(b->y()), buttonsWidth, std::max(405.0, ui::fitHeightTw(b, 405)));
  // At normal sizes 7980 + 1425 + 105 = 9510, the width set in the constructor. Only the width
  // grows; the height stays fixed.
  setFixedSize(std::max(ui::twipsToPixels(9510), ui::twipsToPixels(buttonsLeft + buttonsWidth + 105)),
               ui::twipsToPixels(5160));
}

Form_UserWebLists::~Form_UserWebLists() {
  // The trees are detached before their controls close. The connection belongs to the store and is
  // only handed back here, not closed.
  for (TreeGrid* t : {dxTree_Mdl, dxTree_Ins}) t->setDataControl(nullptr);
  for (DataControl* c : {adodc_Mdl, adodc_Ins}) {
    c->close();
    c->setConnection(nullptr);
  }
}

void Form_UserWebLists::SetupWebLists() {
  ui::BusyPointer busy;
  for (bool models : {false, true}) {
    QFrame* frame = models ? Frame_Mdl : Frame_Ins;
    TreeGrid* tree = models ? dxTree_Mdl : dxTree_Ins;
    DataControl* control = models ? adodc_Mdl : adodc_Ins;
    ui::placeTw(frame, 180, 465, 7560, 2505);
    ui::placeTw(tree, 15, 60, 7530, 2445);
    control->setConnection(&store::SystemDBConnection());
    // The bound value picks the kind: 1 for models, 0 for instances, as in GetActiveListControls.
    control->setRecordSource(recordSource(), {models ? 1 : 0});
    // A failed read is dropped, so the form still opens and the tree is bound to its control all
    // the same.
    try {
      control->refresh();
    } catch (...) {
    }
    tree->setDataControl(control);
  }
}

QString Form_UserWebLists::selectedKey() const { return TS_WebList->tabData(TS_WebList->currentIndex()).toString(); }

// The focused key is handed out as a pointer to the member, so a handler writing through it
// changes the form's own state. Any tab key other than "instances" counts as models.
Form_UserWebLists::ListControls Form_UserWebLists::GetActiveListControls() {
  if (selectedKey() == QLatin1String("instances")) return {Frame_Ins, dxTree_Ins, &FocusedInsNode, adodc_Ins, 0};
  return {Frame_Mdl, dxTree_Mdl, &FocusedMdlNode, adodc_Mdl, 1};
}

void Form_UserWebLists::fillDetails(const QVariant& rowKey, DataControl* control) {
  // A negative row means the key was not found, and the boxes are then emptied.
  const int row = control->findRow(rowKey);
  Text_ListName->setText(row < 0 ? QString() : db::TextOf(control->value(row, "DisplayName")));
  Text_URL->setText(row < 0 ? QString() : db::TextOf(control->value(row, "URL")));
  Text_Comment->setPlainText(row < 0 ? QString() : db::TextOf(control->value(row, "Comment")));
}

void Form_UserWebLists::ShowListDetails(const QString& tabKey, const QVariant& rowKey) {
  // A focus change in the hidden tab's tree must not fill the shared boxes, and one during editing
  // must not overwrite what the user has typed.
  if (selectedKey() != tabKey || IsEditing) return;
  const bool has = rowKey.isValid();
  ButtonDelete->setEnabled(has);
  ButtonUpdate->setEnabled(has);
  fillDetails(rowKey, GetActiveListControls().control);
}

void Form_UserWebLists::TS_WebList_Click() {
  const bool models = selectedKey() == QLatin1String("models");
  (models ? Frame_Ins : Frame_Mdl)->hide();
  (models ? Frame_Mdl : Frame_Ins)->show();
  ShowListDetails(selectedKey(), models ? FocusedMdlNode : FocusedInsNode);
}

// The boxes are made read-only and not disabled, so the text of a list can still be selected and
// copied.
void Form_UserWebLists::setBoxesLocked(bool locked) {
  for (QWidget* box : std::initializer_list<QWidget*>{Text_ListName, Text_URL, Text_Comment}) paintBox(box, locked);
  Text_ListName->setReadOnly(locked);
  Text_URL->setReadOnly(locked);
  Text_Comment->setReadOnly(locked);
}

void Form_UserWebLists::ButtonAdd_Click() {
  if (IsEditing) return;
  // The new row stays pending until Apply inserts it.
  adding_ = true;
  Text_ListName->clear();
  Text_URL->clear();
  Text_Comment->clear();
  // With adding_ set, this enters editing even when no row is focused. The focused key is left
  // alone, so Cancel can show the former row again.
  ButtonUpdate_Click();
}

void Form_UserWebLists::ButtonUpdate_Click() {
  const ListControls a = GetActiveListControls();
  // An update needs a focused row, a new list does not.
  if (IsEditing || (!adding_ && !a.focused->isValid())) return;
  ButtonAdd->setEnabled(false);
  ButtonUpdate->setEnabled(false);
  ButtonDelete->setEnabled(false);
  ButtonApply->setEnabled(true);
  ButtonCancel->setEnabled(true);
  IsEditing = true;
  // With tabs and tree disabled the user cannot change the active kind or the focused row, so
  // Apply writes to the row that editing began with.
  TS_WebList->setEnabled(false);
  a.frame->setEnabled(false);
  setBoxesLocked(false);
  Text_ListName->setFocus();
}

void Form_UserWebLists::endEditing() {
  const ListControls a = GetActiveListControls();
  setBoxesLocked(true);
  TS_WebList->setEnabled(true);
  a.frame->setEnabled(true);
  IsEditing = false;
  adding_ = false;
  ButtonCancel->setEnabled(false);
  ButtonApply->setEnabled(false);
  // Enabled here without looking for a selection; the handlers of both buttons return by
  // themselves when no row is focused.
  ButtonDelete->setEnabled(true);
  ButtonUpdate->setEnabled(true);
  ButtonAdd->setEnabled(true);
}

// Returns true only when the row was saved. askToApply passes this on, so a missing name or a
// refused statement keeps the form open.
bool Form_UserWebLists::ButtonApply_Click() {
  if (!IsEditing) return false;
  const QString name = Text_ListName->text().trimmed();
  const QString url = Text_URL->text().trimmed();
  const QString comment = Text_Comment->toPlainText().trimmed();
  // Checked here because NOT NULL in the table would still accept an empty text. The texts are
  // trimmed before, so a name of blanks counts as missing.
  if (name.isEmpty()) {
    ui::MsgBox(QStringLiteral("List Name is required"), ui::Buttons::OK, ui::Icon::Information, QStringLiteral("List Name Required"));
    return false;
  }
  if (url.isEmpty()) {
    ui::MsgBox(QStringLiteral("URL is required"), ui::Buttons::OK, ui::Icon::Information, QStringLiteral("URL Required"));
    return false;
  }
  const ListControls a = GetActiveListControls();
  db::Connection& c = store::SystemDBConnection();
  try {
    if (adding_) {
      c.execute("INSERT INTO tbl_UserWebLists (ListType, DisplayName, URL, Comment) VALUES (?, ?, ?, ?)",
                {a.listType, name, url, db::TextValue(comment)});
      *a.focused = c.lastInsertId();
    } else {
      c.execute("UPDATE tbl_UserWebLists SET ListType = ?, DisplayName = ?, URL = ?, Comment = ? WHERE rowid = ?",
                {a.listType, name, url, db::TextValue(comment), *a.focused});
    }
  } catch (const db::DbError& e) {
    // Editing is not ended, so the typed text stays in the boxes for another try or for Cancel.
    ui::MsgBox(DatabaseRefusalMessage("The web list \"" + name + "\" was not saved.", e), ui::Buttons::OK,
               ui::Icon::Exclamation);
    return false;
  }
  (a.listType == 1 ? State().UserModelWebListsChanged : State().UserInstanceWebListsChanged) = true;
  // Copied now because a.focused points at the member that the focus handler rewrites, and the
  // refresh below may move the focus.
  const QVariant key = *a.focused;
  endEditing();
  try {
    a.control->refresh();
  } catch (...) {
  }
  if (TreeNode* n = a.tree->findNode(key)) a.tree->setFocusedNode(n);
  // Called outright, since no focus signal comes when the row already had the focus. It must
  // follow endEditing, because it does nothing while IsEditing is set.
  ShowListDetails(selectedKey(), key);
  return true;
}

void Form_UserWebLists::ButtonCancel_Click() {
  // Ends editing first, which also drops a pending new row: nothing of it was written, so only the
  // boxes need restoring.
  endEditing();
  const ListControls a = GetActiveListControls();
  if (a.focused->isValid()) fillDetails(*a.focused, a.control);
  else {
    Text_ListName->clear();
    Text_URL->clear();
    Text_Comment->clear();
  }
}

void Form_UserWebLists::ButtonDelete_Click() {
  const ListControls a = GetActiveListControls();
  if (!a.focused->isValid() || IsEditing) return;
  QString neighbourName, neighbourUrl;
  bool haveNeighbour = false;
  if (TreeNode* n = a.tree->findNode(*a.focused)) {
    const int i = n->index();
    const int count = a.tree->rootCount();
    // Picks the row above, or the one below when the first row goes. Of three rows, deleting index
    // 2 picks 1, deleting index 0 picks 1, and a single row leaves no neighbour.
    TreeNode* other = i > 0 ? a.tree->root(i - 1) : (i + 1 < count ? a.tree->root(i + 1) : nullptr);
    if (other) {
      haveNeighbour = true;
      neighbourName = other->text(QStringLiteral("DisplayName"));
      neighbourUrl = other->text(QStringLiteral("URL"));
    }
  }
  try {
    store::SystemDBConnection().execute("DELETE FROM tbl_UserWebLists WHERE rowid = ?", {*a.focused});
  } catch (...) {
  }
  (a.listType == 1 ? State().UserModelWebListsChanged : State().UserInstanceWebListsChanged) = true;
  *a.focused = QVariant();
  try {
    a.control->refresh();
  } catch (...) {
  }
  // The neighbour is found again by its name and URL after the refresh. When two rows share both,
  // the first one in the tree gets the focus.
  if (haveNeighbour)
    for (TreeNode* r : a.tree->roots())
      if (r->text(QStringLiteral("DisplayName")) == neighbourName && r->text(QStringLiteral("URL")) == neighbourUrl) {
        a.tree->setFocusedNode(r);
        break;
      }
  // The key is read back from the tree, so the form follows whatever row has the focus now, or
  // holds an invalid key when the list is empty.
  TreeNode* focused = a.tree->focusedNode();
  *a.focused = focused ? focused->key() : QVariant();
  ShowListDetails(selectedKey(), *a.focused);
  setEnabled(true);
  ui::RestorePointer();
}

// True means that closing may go on: the changes were saved, or dropped on No. Cancel, or an Apply
// that failed, gives false.
bool Form_UserWebLists::askToApply() {
  const ui::Answer answer = ui::MsgBox(QStringLiteral("A Web List is being updated.  Would you like to \r\n"
                                                      "apply the pending changes, if any? "),
                                       ui::Buttons::YesNoCancel, ui::Icon::Question, QStringLiteral("Apply Pending Changes?"));
  if (answer == ui::Answer::Yes) return ButtonApply_Click();
  if (answer == ui::Answer::No) {
    endEditing();
    return true;
  }
  return false;
}

void Form_UserWebLists::ButtonOK_Click() {
  if (IsEditing && !askToApply()) return;
  // Keeps closeEvent from asking again after this handler has settled the pending edit.
  closingByProgram_ = true;
  close();
}

void Form_UserWebLists::closeEvent(QCloseEvent* event) {
  if (!closingByProgram_ && IsEditing && !askToApply()) {
    event->ignore();
    return;
  }
  // Nothing is being edited by now, as both Yes and No end editing before askToApply returns true.
  // The reject that QDialog's close handling calls therefore does not ask a second time.
  closingByProgram_ = false;
  QDialog::closeEvent(event);
}

void Form_UserWebLists::reject() {
  // Escape and the close button ask as a close request does.
  if (!closingByProgram_ && IsEditing && !askToApply()) return;
  QDialog::reject();
}

bool Form_UserWebLists::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Swallows Enter in the three boxes, so it neither starts a new line in the comment nor
    // reaches the dialog.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
  }
  return QDialog::eventFilter(watched, event);
}

void MenuEdit_ManageUserWebLists_Click() {
  // Cleared before the form opens, so that only changes made in this session of the form lead to a
  // rebuild.
  State().UserModelWebListsChanged = false;
  State().UserInstanceWebListsChanged = false;
  {
    // The inner block destroys the form, and with it the use of the working database by its data
    // controls, before the lists are read again below.
    Form_UserWebLists form(QApplication::activeWindow());
    form.exec();
  }
  // Decided by the flags and not by how the form was closed, since an applied change is already in
  // the database by then. Panes 2 and 10 show models, 6 and 14 instances.
  if (State().UserModelWebListsChanged) {
    ReloadUserWebLists(false);
    RefreshWebNavigationTree(2, 0);
    RefreshWebNavigationTree(10, 0);
  }
  if (State().UserInstanceWebListsChanged) {
    ReloadUserWebLists(true);
    RefreshWebNavigationTree(6, 0);
    RefreshWebNavigationTree(14, 0);
  }
}

}  // namespace tq::weblists

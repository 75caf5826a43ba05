/*
 * Runs the window that lists the stored references and shows the fields of the selected one,
 * either to edit them or to pick one for the main window. SetupReferences must be called after
 * construction, since it sets the mode and fills the list through requery, which ends in
 * rowChanged to load the fields. In editing mode, Add or Update opens an edit that lasts until
 * Apply or Cancel, and pending_ marks that time. Nothing is written before Apply, which then reads
 * the list again with the written row selected. OK in editing mode, Escape and the close box all
 * settle an open edit first.
 */
#include "editor/shell/FormReferences.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>

#include <optional>

#include "common/DatabaseRefusal.h"
#include "common/ReferenceUrl.h"
#include "editor/shell/EditorSettings.h"
#include "editor/shell/EditorState.h"
#include "editor/shell/EditorWindow.h"
#include "kb/KnowledgeBase.h"
#include "platform/shell/Shell.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Status.h"
#include "platform/ui/Units.h"

namespace tq::editor {

namespace {

// Pairs a column's heading with the database field it shows. The position in kColumns is both the
// place in the query and the column in the tree.
struct ListColumn {
  const char* caption;
  const char* field;
};
const ListColumn kColumns[] = {{"GUID", "RefGUID"},         {"Authors", "Authors"},       {"Year", "RefYear"},
                               {"Title", "Title"},          {"Publication", "Publication"}, {"Notes", "Notes"},
                               {"Volume", "Volume"},        {"Start Page", "StartPage"},  {"End Page", "EndPage"},
                               {"Editor", "Editor"},        {"URL", "URL"},               {"Publisher", "Publisher"},
                               {"Publication Type", "RefType"}, {"ISBN / ISSN", "ISBN/ISSN"}};
// Positions in kColumns, so moving an entry there means changing these too; kTitle = 3, for
// instance, must stay on the Title entry.
constexpr int kGuid = 0, kAuthors = 1, kYear = 2, kTitle = 3;

}  // namespace

FormReferences::FormReferences(EditorWindow& main) : QDialog(main.windowWidget()), main_(main) {
  setObjectName("Form_References");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  listFrame_ = new QWidget(this);
  listFrame_->setObjectName("Frame_RefList");
  list_ = new QTreeWidget(listFrame_);
  list_->setObjectName("dxTree_References");
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  QStringList captions;
  for (const ListColumn& c : kColumns) captions << c.caption;
  list_->setHeaderLabels(captions);
  // The GUID column is hidden but needed: the other methods read a row's key from its text.
  list_->setColumnHidden(kGuid, true);
  for (int i = 0; i < list_->columnCount(); ++i) list_->setColumnWidth(i, ui::twipsToPixels(1500, this));
  list_->header()->setMinimumSectionSize(ui::twipsToPixels(300, this));
  list_->setSortingEnabled(true);
  list_->sortByColumn(kAuthors, Qt::AscendingOrder);
  list_->setStyleSheet("QTreeWidget::item:selected { background: " + ui::colorFromBgr(0x00FFFFDD).name() + "; color: black; }");
  auto* lv = new QVBoxLayout(listFrame_);
  lv->setContentsMargins(0, 0, 0, 0);
  lv->addWidget(list_);

  // The fields scroll where the screen is too low for the list and all of them.
  fieldsScroll_ = ScrollingReferenceFields("Reference Details:", this);
  fields_ = static_cast<ReferenceFieldsFrame*>(fieldsScroll_->widget());
  auto button = [this](const QString& name, const QString& text) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    // Buttons in a dialog are auto-default unless told otherwise, and Enter in a reference field
    // would then press one of them.
    b->setAutoDefault(false);
    // A little air beside the text, which the style's own size does not leave.
    b->setMinimumWidth(b->sizeHint().width() + ui::twipsToPixels(90, this));
    return b;
  };
  add_ = button("ButtonAdd", "Add New");
  delete_ = button("ButtonDelete", "Delete");
  update_ = button("ButtonUpdate", "Update");
  apply_ = button("ButtonApply", "Apply");
  cancel_ = button("ButtonCancel", "Cancel Action");
  ok_ = button("ButtonOK", "OK");

  auto* g = new QGridLayout(this);
  g->addWidget(listFrame_, 0, 0);
  g->addWidget(fieldsScroll_, 1, 0);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {add_, delete_, update_, apply_, cancel_}) buttons->addWidget(b);
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  g->addLayout(buttons, 0, 1, 2, 1);
  // The list keeps a few rows and the fields a few lines; the fields take what they need first.
  const int bar = fieldsScroll_->verticalScrollBar()->sizeHint().width();
  // Five text lines is the least height, and the bar's width is added so that the fields are not
  // cut when it shows.
  fieldsScroll_->setMinimumSize(fields_->minimumSizeHint().width() + bar, fontMetrics().height() * 5);
  // Adds up the heading, three rows, the frame at top and bottom, and the horizontal scroll bar,
  // which the many columns can call for.
  list_->setMinimumHeight(list_->header()->sizeHint().height() + 3 * list_->fontMetrics().height() +
                          2 * list_->frameWidth() + list_->horizontalScrollBar()->sizeHint().height());
  g->setRowStretch(0, 1);
  // The design's size, no larger than the room the work area has for it.
  QSize size(ui::twipsToPixels(9330, this), ui::twipsToPixels(7575, this));
  const QSize least = g->totalMinimumSize();
  // The order matters: the size is first cut down to the room, then raised to the layout's least
  // size, so the least size wins when the two conflict.
  if (const QSize room = DialogRoom(this, least.height()); room.isValid()) size = size.boundedTo(room).expandedTo(least);
  resize(size);

  for (QPushButton* b : {delete_, update_, apply_, cancel_}) b->setEnabled(false);
  fields_->setViewLook(true);
  connect(list_, &QTreeWidget::currentItemChanged, this, [this] { rowChanged(); });
  connect(add_, &QPushButton::clicked, this, [this] { ButtonAdd_Click(); });
  connect(delete_, &QPushButton::clicked, this, [this] { ButtonDelete_Click(); });
  connect(update_, &QPushButton::clicked, this, [this] { ButtonUpdate_Click(); });
  connect(apply_, &QPushButton::clicked, this, [this] { ButtonApply_Click(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { ButtonCancel_Click(); });
  connect(ok_, &QPushButton::clicked, this, [this] { ButtonOK_Click(); });
  connect(fields_, &ReferenceFieldsFrame::urlClicked, this, [this] { Text_URL_Click(); });
  ui::RegisterForm(this);
}

FormReferences::~FormReferences() = default;

// Sets the mode and loads the list, and has to run before the window is of use. The mode and
// writable_ come first because requery, through rowChanged, uses them to enable the buttons.
void FormReferences::SetupReferences(const QString&, const QString& strReferenceGUID, bool bEditingReferences) {
  ui::BusyPointer busy;
  // The window works on the editor's one connection to the file named; a second connection
  // would not see the open object's uncommitted work.
  editing_ = bEditingReferences;
  // A knowledge base that can only be read shows its references without the commands that write.
  writable_ = !Program().KBReadOnly();
  setWindowTitle(editing_ ? " View/Edit References... " : " Select Reference... ");
  ok_->setText(editing_ ? "OK" : "Select");
  // Kept only for selecting: ButtonOK_Click compares it with the chosen row to see whether
  // anything changed.
  if (!editing_) startGuid_ = strReferenceGUID;
  requery(strReferenceGUID.trimmed());
  for (QPushButton* b : {add_, delete_, update_, apply_, cancel_}) b->setVisible(editing_);
  add_->setEnabled(editing_ && writable_);
  if (list_->topLevelItemCount() > 0 && !list_->currentItem()) list_->setCurrentItem(list_->topLevelItem(0));
  // The centre of the screen, as the window's own placement asks.
  if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

// Reads all rows again and selects the one with the given GUID, or the first row if the GUID is
// empty or not found. All earlier item pointers are invalid afterwards.
void FormReferences::requery(const QString& focusGuid) {
  // Without the blocker, clearing and refilling the list would set off rowChanged, and with it a
  // database read, along the way. It is called once by hand at the end instead.
  const QSignalBlocker block(list_);
  list_->clear();
  QStringList fields;
  for (const ListColumn& c : kColumns) fields << c.field;
  try {
    for (const QStringList& row : ReferenceRows(main_.connection(), fields)) {
      auto* item = new QTreeWidgetItem(list_);
      for (int c = 0; c < row.size(); ++c) item->setText(c, row[c]);
    }
  } catch (const db::DbError& e) {
    ui::MsgBox(DatabaseRefusalMessage("The references of the knowledge base could not be read.", e, Program().KBDatabasePath),
               ui::Buttons::OK, ui::Icon::Exclamation, windowTitle().trimmed());
  }
  // Returns to the order by authors, whatever column the user had sorted by, and so settles which
  // row counts as the first.
  list_->sortItems(kAuthors, Qt::AscendingOrder);
  QTreeWidgetItem* focus = list_->topLevelItemCount() > 0 ? list_->topLevelItem(0) : nullptr;
  for (int i = 0; i < list_->topLevelItemCount(); ++i)
    if (!focusGuid.isEmpty() && list_->topLevelItem(i)->text(kGuid) == focusGuid) focus = list_->topLevelItem(i);
  // On an empty list focus is null, which leaves no current row; rowChanged then clears the fields
  // and disables Delete and Update.
  list_->setCurrentItem(focus);
  rowChanged();
}

QString FormReferences::rowInView() const {
  const QTreeWidgetItem* i = list_->currentItem();
  return i ? i->text(kGuid) : QString();
}

// Loads the fields from the database by the row's GUID, not from the texts in the list. If the
// read fails, the fields are left blank instead of showing the previous row's values.
void FormReferences::rowChanged() {
  const QTreeWidgetItem* i = list_->currentItem();
  if (!i) {
    delete_->setEnabled(false);
    update_->setEnabled(false);
    fields_->clear();
    return;
  }
  delete_->setEnabled(editing_ && writable_);
  update_->setEnabled(editing_ && writable_);
  try {
    fields_->show(ReadReference(main_.connection(), i->text(kGuid)));
  } catch (const db::DbError&) {
    fields_->clear();
  }
}

// Disabling the list is what keeps the current row fixed during an edit: ButtonApply_Click takes
// the GUID to update from that row.
void FormReferences::setEditState() {
  for (QPushButton* b : {add_, update_, delete_}) b->setEnabled(false);
  apply_->setEnabled(true);
  cancel_->setEnabled(true);
  pending_ = true;
  listFrame_->setEnabled(false);
  fields_->setViewLook(false);
  fields_->Combo_Type()->setFocus();
}

// Ends an edit, whether applied or dropped. It also resets adding_, so a caller that needs to know
// which kind of edit it was must read that before.
void FormReferences::setViewState() {
  fields_->setViewLook(true);
  listFrame_->setEnabled(true);
  pending_ = false;
  adding_ = false;
  cancel_->setEnabled(false);
  apply_->setEnabled(false);
  const bool row = list_->currentItem() != nullptr;
  delete_->setEnabled(editing_ && writable_ && row);
  update_->setEnabled(editing_ && writable_ && row);
  add_->setEnabled(editing_ && writable_);
}

void FormReferences::ButtonAdd_Click() {
  if (pending_ || !editing_ || !writable_) return;
  newGuid_ = kb::NewGUID();
  // A GUID in its braced text form has 32 digits, 4 hyphens and 2 braces, 38 characters in all.
  // Any other length means no usable key, and the edit is not begun.
  if (newGuid_.size() != 38) {
    ui::MsgBox("No new reference key could be made; nothing was added.", ui::Buttons::OK, ui::Icon::Critical,
               "Add New");
    return;
  }
  adding_ = true;
  fields_->clear();
  // The new row's type list shows the blank entry.
  fields_->Combo_Type()->setCurrentIndex(0);
  setEditState();
}

void FormReferences::ButtonUpdate_Click() {
  if (pending_ || !list_->currentItem()) return;
  // The default reference may be neither changed nor deleted; ButtonDelete_Click makes the same
  // test.
  if (rowInView() == kb::kVoidReferenceGUID) {
    ui::MsgBox("Modifying the Default Reference is not permitted.", ui::Buttons::OK, ui::Icon::Information,
               "Action Denied");
    return;
  }
  setEditState();
}

void FormReferences::ButtonApply_Click() {
  if (!pending_) return;
  const ReferenceFields f = fields_->fields();
  // A new reference takes the GUID made when Add was pressed, an existing one that of its row. It
  // is copied here because setViewState clears adding_ and requery replaces the rows.
  const QString guid = adding_ ? newGuid_ : rowInView();
  try {
    WriteReference(main_.connection(), guid, f, adding_);
  } catch (const ReferenceError& e) {
    // The edit stays open so the field can be mended.
    ui::MsgBox(e.message(), ui::Buttons::OK, ui::Icon::Exclamation, "Apply");
    return;
  } catch (const db::DbError& e) {
    ui::MsgBox(DatabaseRefusalMessage("The reference was not written.", e, Program().KBDatabasePath), ui::Buttons::OK,
               ui::Icon::Exclamation, "Apply");
    return;
  }
  // The view state comes first and requery then corrects the buttons. After the first reference is
  // added to an empty list, setViewState still sees no row, and rowChanged enables Delete and
  // Update once the new row is there.
  setViewState();
  requery(guid);
}

// Reading the current row again throws away what was typed. This serves a cancelled Add as well,
// since the selection did not move while the list was disabled.
void FormReferences::ButtonCancel_Click() {
  setViewState();
  rowChanged();
}

void FormReferences::ButtonDelete_Click() {
  QTreeWidgetItem* row = list_->currentItem();
  if (!row || pending_) return;
  // Copied before anything else because requery destroys the row it comes from.
  const QString guid = row->text(kGuid);
  if (guid == kb::kVoidReferenceGUID) {
    ui::MsgBox("Deleting the Default Reference is not permitted.", ui::Buttons::OK, ui::Icon::Information,
               "Action Denied");
    return;
  }
  setEnabled(false);
  std::optional<db::DbError> failure;
  bool inUse = false;
  {
    ui::BusyPointer busy;
    // A reference still used by facts is not deleted; the list then stays as it is and only the
    // message follows.
    inUse = ReferenceInUse(main_.connection(), Program().KBIndexTable, guid);
    if (!inUse) {
      // Picks the row to select afterwards: the next one, or the previous one when the last is
      // deleted. Of five rows, deleting index 2 selects the old index 3, and deleting index 4
      // selects index 3. With a single row the neighbour stays empty.
      const int at = list_->indexOfTopLevelItem(row);
      QString neighbour;
      if (at + 1 < list_->topLevelItemCount())
        neighbour = list_->topLevelItem(at + 1)->text(kGuid);
      else if (at > 0)
        neighbour = list_->topLevelItem(at - 1)->text(kGuid);
      try {
        DeleteReference(main_.connection(), guid);
      } catch (const db::DbError& e) {
        failure = e;
        // The row is still there after a failed delete, so it is selected again.
        neighbour = guid;
      }
      requery(neighbour);
    }
  }
  setEnabled(true);
  if (inUse)
    ui::MsgBox("This Reference cannot be deleted at this time.  There exist at \r\nleast one fact in the database which "
               "uses this reference. ",
               ui::Buttons::OK, ui::Icon::Information, "Reference In Use");
  else if (failure)
    ui::MsgBox(DatabaseRefusalMessage("The reference was not deleted.", *failure, Program().KBDatabasePath),
               ui::Buttons::OK, ui::Icon::Exclamation, "Delete");
}

void FormReferences::ButtonOK_Click() {
  if (editing_) {
    if (!SettlePendingChanges()) return;
    accept();
    return;
  }
  const QTreeWidgetItem* row = list_->currentItem();
  // The main window is told only when a different reference was chosen; confirming the one it
  // started with just closes the window. The summary is built from the list's texts without
  // another database read.
  if (row && row->text(kGuid) != startGuid_)
    main_.EditReferenceCompleted(row->text(kGuid), RefSummaryText(row->text(kAuthors), row->text(kYear), row->text(kTitle)));
  accept();
}

void FormReferences::Text_URL_Click() {
  // The link opens only while viewing; during an edit a click on the address does not leave the
  // window.
  if (!pending_) OpenReferenceUrl(fields_->Text_URL()->text());
}

// Returns true when the window may go on closing. Cancel returns false and keeps the edit open.
bool FormReferences::SettlePendingChanges() {
  if (!pending_) return true;
  const ui::Answer a = ui::MsgBox("A reference is being updated.  Would you like to \r\napply the pending changes, if any? ",
                                  ui::Buttons::YesNoCancel, ui::Icon::None, "Apply Pending Changes?");
  if (a == ui::Answer::Cancel) return false;
  if (a == ui::Answer::Yes) {
    ButtonApply_Click();
    // ButtonApply_Click leaves pending_ set when the write is refused, so a failed apply keeps the
    // window open with the typed text.
    return !pending_;
  }
  ButtonCancel_Click();
  return true;
}

void FormReferences::reject() {
  if (!SettlePendingChanges()) return;
  QDialog::reject();
}

// With an edit open, the close event is refused and reject asks the question instead; if the user
// agrees, reject closes the window itself.
void FormReferences::closeEvent(QCloseEvent* event) {
  if (pending_) {
    event->ignore();
    reject();
    return;
  }
  QDialog::closeEvent(event);
}

}  // namespace tq::editor

/*
 * Builds the dialog for a new object and keeps its Create button, hint and size in step with what
 * is typed and chosen. The constructor fills the reference list, and each later change of name,
 * authors or reference runs updateCreate, which asks MissingForCreate what is still lacking.
 * Choosing a new reference also runs ShowRefDetails, which opens the scrolling fields and works
 * out the dialog's size again. CreateButton_Click gathers the trimmed texts, calls CreateTrunk and
 * has the main window open the result. The reference list and guids_ run in parallel, so both must
 * be filled in the same order.
 */
#include "editor/shell/FormNewTrunk.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <optional>

#include "common/DatabaseRefusal.h"
#include "editor/shell/EditorSettings.h"
#include "editor/shell/EditorState.h"
#include "editor/shell/EditorWindow.h"
#include "editor/shell/ReferenceFields.h"
#include "editor/store/CheckPoint.h"
#include "editor/store/CreateTrunk.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Status.h"
#include "platform/ui/Units.h"
#include "platform/ui/WindowRule.h"

namespace tq::editor {

namespace {

// Least sizes in twips, 1440 to the inch. At 96 dpi a pixel is 15 twips, so the width of 7695
// comes to 513 pixels.
constexpr int kWidthTw = 7695;
constexpr int kShortTw = 3200;
constexpr int kTallTw = 8270;

}  // namespace

FormNewTrunk::FormNewTrunk(EditorWindow& main) : QDialog(main.windowWidget()), main_(main) {
  setObjectName("Form_NewTrunk");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  const EditorKind& kind = Program().Kind();
  const bool instance = kind.isInstance();

  frame_ = new QGroupBox(this);
  frame_->setObjectName("Frame_NewInsMdl");
  auto mk = [this](const QString& name, int maxLength) {
    auto* e = new QLineEdit(frame_);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    return e;
  };
  auto lbl = [this](const QString& name, const QString& text) {
    auto* l = new QLabel(text, frame_);
    l->setObjectName(name);
    return l;
  };
  nameLabel_ = lbl("NameLabel", {});
  name_ = mk("NameText", 255);
  // The filter sees the key presses of the name field before the field does, so eventFilter can
  // swallow a character.
  name_->installEventFilter(this);
  sourceLabel_ = lbl("SourceNumLabel", instance ? "Source" : "Source (No.)");
  source_ = mk("SourceNumText", 20);
  auto* commoditiesLabel = lbl("CommoditiesLabel", "Commodities");
  commodities_ = mk("CommoditiesText", 30);
  auto* commentLabel = lbl("CommentLabel", "Comment");
  comment_ = mk("CommentText", 255);
  countryLabel_ = lbl("CountryRegion_DiscussionBoard_Label", instance ? "Country (Region)" : "Discussion Board");
  // The one field serves two meanings, and its greatest length goes with the label: 50 characters
  // for an instance, 30 otherwise.
  country_ = mk("CountryRegion_DiscussionBoard_Text", instance ? 50 : 30);
  auto* referenceLabel = lbl("ReferenceLabel", "Reference:");
  reference_ = new QComboBox(frame_);
  reference_->setObjectName("Combo_Reference");
  reference_->setEditable(false);
  reference_->setSizeAdjustPolicy(QComboBox::AdjustToContents);

  auto* g = new QGridLayout(frame_);
  g->addWidget(nameLabel_, 0, 0, 1, 2);
  g->addWidget(name_, 1, 0, 1, 2);
  g->addWidget(sourceLabel_, 2, 0);
  g->addWidget(commoditiesLabel, 2, 1);
  g->addWidget(source_, 3, 0);
  g->addWidget(commodities_, 3, 1);
  g->addWidget(commentLabel, 4, 0, 1, 2);
  g->addWidget(comment_, 5, 0, 1, 2);
  // The reference has lines of its own: its summaries are long.
  g->addWidget(countryLabel_, 6, 0, 1, 2);
  g->addWidget(country_, 7, 0, 1, 2);
  g->addWidget(referenceLabel, 8, 0, 1, 2);
  g->addWidget(reference_, 9, 0, 1, 2);

  create_ = new QPushButton("Create", this);
  create_->setObjectName("CreateButton");
  // As the default button, Create also answers Enter in the text fields; while it is disabled,
  // Enter does nothing.
  create_->setDefault(true);
  cancel_ = new QPushButton("Cancel", this);
  cancel_->setObjectName("CancelButton");
  hint_ = new QLabel(this);
  hint_->setObjectName("HintLabel");
  refScroll_ = ScrollingReferenceFields("New Reference:", this);
  // The cast is unchecked: it relies on ScrollingReferenceFields putting a ReferenceFieldsFrame
  // inside the scroll area.
  refFrame_ = static_cast<ReferenceFieldsFrame*>(refScroll_->widget());

  auto* top = new QGridLayout(this);
  top->addWidget(frame_, 0, 0, 3, 1);
  top->addWidget(create_, 0, 1, Qt::AlignTop);
  top->addWidget(cancel_, 1, 1, Qt::AlignTop);
  top->setRowStretch(2, 1);
  top->addWidget(hint_, 3, 0, 1, 2);
  top->addWidget(refScroll_, 4, 0, 1, 2);
  // ShowRefDetails sets the dialog's least and greatest sizes itself. With the default constraint
  // the layout would put its own minimum in their place.
  top->setSizeConstraint(QLayout::SetNoConstraint);

  // Load, in the order the user sees it come about.
  ShowRefDetails(false);
  setWindowTitle("Create New " + kind.KindWord);
  frame_->setTitle(kind.KindWord + " Info:");
  nameLabel_->setText(kind.KindWord + " Name:");
  create_->setEnabled(false);
  loadReferences();
  updateCreate();

  connect(name_, &QLineEdit::textChanged, this, [this] { updateCreate(); });
  connect(refFrame_, &ReferenceFieldsFrame::authorsChanged, this, [this] { updateCreate(); });
  // The activated signal comes from the user's choice only, not from setCurrentIndex, so
  // loadReferences can preselect an entry without running this handler.
  connect(reference_, &QComboBox::activated, this, [this] { Combo_Reference_Click(); });
  connect(create_, &QPushButton::clicked, this, [this] { CreateButton_Click(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
  // Again now that every text is in: the least height follows the texts' fonts.
  ShowRefDetails(false);
  PlaceDialog(this, main_.windowWidget(), Program().NewTrunkDialog);
  ui::RegisterForm(this);
}

FormNewTrunk::~FormNewTrunk() = default;

// Fills the list and guids_ side by side: position 0 is blank, position 1 stands for a new
// reference, and the stored references start at 2. Both fixed entries get an empty GUID so that a
// list index can be used directly in guids_.
void FormNewTrunk::loadReferences() {
  reference_->clear();
  guids_.clear();
  reference_->addItem(QString());
  reference_->addItem(kNewReference);
  guids_ << QString() << QString();
  int chosen = -1;
  try {
    for (const ReferenceEntry& r : ListReferences(main_.connection())) {
      // The count is taken before the item is added, so it is the index the item is about to get.
      if (r.RefGUID == Program().LastReferenceGUID) chosen = reference_->count();
      reference_->addItem(r.Summary);
      guids_ << r.RefGUID;
    }
  } catch (const db::DbError& e) {
    // The dialog stays usable with a new reference.
    ui::MsgBox(DatabaseRefusalMessage("The references of the knowledge base could not be read; a new reference can still be "
                                      "typed.",
                                      e, Program().KBDatabasePath),
               ui::Buttons::OK, ui::Icon::Exclamation, windowTitle());
  }
  // If the last used reference was not found, chosen is still -1. The box then shows no entry, its
  // text is empty, and Create stays disabled until the user picks one.
  reference_->setCurrentIndex(chosen);
  // The dialog is as wide as the longest summary needs where the screen allows it; on a narrower
  // screen the list gives up the width (its drop-down still shows the summaries whole).
  reference_->setMinimumWidth(std::min(reference_->sizeHint().width(), fontMetrics().averageCharWidth() * 30));
}

// Shows or hides the new reference's fields and fits the dialog to the work area. It first finds
// the least layout size that works, then the size wanted, and last limits the one by the other.
void FormNewTrunk::ShowRefDetails(bool show) {
  refFrame_->setEnabled(show);
  refScroll_->setVisible(show);
  // Where the screen is too low for all of them the reference fields scroll, four lines in sight
  // where the work area has them, two at least, with room for the scroll bar.
  const QSize fields = refFrame_->minimumSizeHint();
  // The scroll bar's width is added to the fields' width, so that the bar does not cover them when
  // it appears.
  const int scrollBar = refScroll_->verticalScrollBar()->sizeHint().width();
  const int line = fontMetrics().height();
  // Measures by doing: it gives the scroll area a height in text lines, makes the layout
  // recalculate at once, and returns the dialog's least size. The last call's setting is the one
  // that stays.
  const auto leastWith = [&](int lines) {
    refScroll_->setMinimumSize(show ? QSize(fields.width() + scrollBar, line * lines) : QSize(0, 0));
    if (layout()) layout()->activate();
    return layout() ? layout()->totalMinimumSize() : QSize();
  };
  QSize least = leastWith(4);
  QSize room = DialogRoom(this, least.height());
  // The shortfall is rounded up to whole lines and at most two are given up. With 16-pixel lines
  // and 20 pixels missing, (20 + 15) / 16 is 2, so two of the four lines remain; with 10 missing,
  // three remain.
  if (show && room.isValid() && least.height() > room.height())
    least = leastWith(4 - std::min(2, (least.height() - room.height() + line - 1) / line));
  // The least height may have shrunk since the first question, so the room is asked for again with
  // the final value.
  room = DialogRoom(this, least.height());
  const QSize natural = layout() ? layout()->totalSizeHint() : QSize();
  // The twips are least sizes: this platform's fonts may need more, the longest reference summary
  // more width, and every reference field in sight more height.
  int width = std::max({ui::twipsToPixels(kWidthTw, this), least.width(), natural.width()});
  // Swaps the scroll area's least height for the full height of the fields. If least is 300 with
  // 64 of it for the scroll area, and the fields need 200, the result is 436, at which nothing has
  // to scroll.
  int height = std::max(ui::twipsToPixels(show ? kTallTw : kShortTw, this),
                        least.height() + (show ? fields.height() - refScroll_->minimumHeight() : 0));
  // No larger than the room the work area has for it: the list gives up width, and the reference
  // fields scroll.
  if (room.isValid()) {
    // The outer max comes last on purpose: where the room is smaller than the layout's least size,
    // the least size wins and the controls do not overlap.
    width = std::max(least.width(), std::min(width, room.width()));
    height = std::max(least.height(), std::min(height, room.height()));
  }
  // The width is fixed, but the height may be dragged between the least size and the full one.
  setFixedWidth(width);
  setMinimumHeight(least.height());
  setMaximumHeight(height);
  // Grown downwards, it may reach past the bottom of the screen: the window layer moves it up, and
  // keeps it there until the manager has it so.
  if (isVisible())
    ui::placeWindow(this, QRect(ui::frameRectOf(this).topLeft(), QSize(width, height) + ui::frameExtra(this)));
  else
    resize(width, height);
}

// Tests the same conditions as MissingForCreate, which decides whether the button is enabled. A
// new condition belongs in both, or the button and the click would disagree.
bool FormNewTrunk::CanCreate() const {
  if (name_->text().trimmed().isEmpty()) return false;
  const QString choice = reference_->currentText().trimmed();
  if (choice.isEmpty()) return false;
  if (choice != kNewReference) return true;
  return !refFrame_->Text_Authors()->text().trimmed().isEmpty();
}

QString FormNewTrunk::MissingForCreate() const {
  const QString object = "the new " + Program().Kind().KindWord;
  const bool named = !name_->text().trimmed().isEmpty();
  const QString choice = reference_->currentText().trimmed();
  if (!named && choice.isEmpty()) return "Type a name and choose a reference (or " + kNewReference + ") for " + object + ".";
  if (!named) return "Type a name for " + object + ".";
  if (choice.isEmpty()) return "Choose a reference (or " + kNewReference + ") for " + object + ".";
  if (choice == kNewReference && refFrame_->Text_Authors()->text().trimmed().isEmpty())
    return "Type the authors of the new reference.";
  return {};
}

void FormNewTrunk::updateCreate() {
  const QString missing = MissingForCreate();
  create_->setEnabled(missing.isEmpty());
  // While Create is disabled the dialog says why.
  hint_->setText(missing);
  create_->setToolTip(missing.isEmpty() ? "Create " + Program().Kind().KindWord : missing);
}

void FormNewTrunk::Combo_Reference_Click() {
  ShowRefDetails(reference_->currentText() == kNewReference);
  updateCreate();
}

// Drops a typed character from the listed set before it reaches the name field. Keys that give no
// text, such as the arrows, fail the size test and pass through.
bool FormNewTrunk::eventFilter(QObject* watched, QEvent* event) {
  if (watched == name_ && event->type() == QEvent::KeyPress) {
    const QString t = static_cast<QKeyEvent*>(event)->text();
    if (t.size() == 1 && QStringLiteral("\\/:*?\"<>").contains(t.at(0))) return true;
  }
  return QDialog::eventFilter(watched, event);
}

void FormNewTrunk::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  name_->setFocus();
}

// Accepting, rejecting and closing all end here, so the place is remembered however the dialog is
// left, for PlaceDialog to use the next time.
void FormNewTrunk::done(int result) {
  RememberDialogPlace(this, Program().NewTrunkDialog);
  QDialog::done(result);
}

void FormNewTrunk::CreateButton_Click() {
  if (!CanCreate()) return;
  EditorState& s = Program();
  const bool newReference = reference_->currentText().trimmed() == kNewReference;
  NewObjectFields f;
  f.Title = name_->text().trimmed();
  f.Source = source_->text().trimmed();
  f.Commodities = commodities_->text().trimmed();
  f.Comment = comment_->text().trimmed();
  f.CountryOrBoard = country_->text().trimmed();
  // The GUID stays empty for a new reference, whose typed fields go to CreateTrunk instead.
  // Otherwise the list index leads straight to the GUID in guids_.
  const QString guid = newReference ? QString() : guids_.value(reference_->currentIndex()).trimmed();

  // Keeps a second click from starting another creation while this one runs.
  setEnabled(false);
  CreatedObject made;
  // Errors of several types are turned into one DbError here, so that a single message box below
  // can report them. The box waits until the block has ended and the busy pointer is gone.
  std::optional<db::DbError> failure;
  bool noRoot = false;
  {
    ui::BusyPointer busy;
    s.CreatingTrunk = true;
    try {
      made = CreateTrunk(main_.connection(), s.Kind().Kind, s.KBIndexTable, f,
                         newReference ? std::optional<ReferenceFields>(refFrame_->fields()) : std::nullopt, guid,
                         {s.UserInitials, s.ContactInfo});
    } catch (const NoRootRowError&) {
      noRoot = true;
    } catch (const ReferenceError& e) {
      failure.emplace(e.message());
    } catch (const CheckPointError& e) {
      failure.emplace(e.message(), QString(), e.code());
    } catch (const db::DbError& e) {
      failure = e;
    }
    if (made.NodeID > 0) {
      s.LastReferenceGUID = made.RefGUID;
      main_.OpenCreatedObject(made.NodeID);
      // Set once more after the opening, so that the reference just used is the one preselected
      // next time, whatever the opening did to the value. CreatingTrunk stays true until the
      // opening is over.
      s.LastReferenceGUID = made.RefGUID;
      created_ = made.NodeID;
    }
    s.CreatingTrunk = false;
  }
  setEnabled(true);
  if (noRoot) {
    ui::MsgBox(DatabaseInconsistencyText(s.Kind().KindWord), ui::Buttons::OK, ui::Icon::Critical,
               "Database Inconsistency Detected");
    // The dialog ends as accepted although nothing was made. A caller must look at
    // createdNodeID(), which is still -1, and not only at the dialog's result.
    accept();
    return;
  }
  if (failure) {
    // Nothing was written; the user may mend the fields and try again.
    ui::MsgBox(DatabaseRefusalMessage("The new " + s.Kind().KindWord + " \"" + f.Title + "\" was not created.", *failure,
                                      s.KBDatabasePath),
               ui::Buttons::OK, ui::Icon::Critical, windowTitle());
    return;
  }
  main_.dxTreeList_Single()->viewport()->update();
  accept();
}

}  // namespace tq::editor

/*
 * Runs a modal dialog that adds one attribute, with up to twelve values and their frequencies, to
 * the node focused in the main window's details tree. Choosing an attribute fills setup_ with its
 * value domain, which decides whether the rows take typed text or a list choice; the hierarchy
 * view can also put a choice into a row. AddAttribute then gathers the filled rows with the
 * initials, contact, comment and reference and hands them to the store. Suppress flags keep the
 * code's own changes to the boxes from being handled as the user's. The reference list must be
 * loaded before its indexes mean anything, because referenceGuids_ runs parallel to it.
 */
#include "editor/shell/FormNewAttribute.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QStyleOptionComboBox>
#include <QToolBar>
#include <cmath>

#include "common/DatabaseRefusal.h"
#include "common/HelpTopics.h"
#include "common/HierarchyTree.h"
#include "editor/shell/DetailsTree.h"
#include "editor/shell/EditorSettings.h"
#include "editor/shell/EditorState.h"
#include "editor/shell/CommandTable.h"
#include "editor/shell/EditorWindow.h"
#include "editor/shell/FileInUse.h"
#include "editor/shell/ReferenceFields.h"
#include "editor/store/References.h"
#include "kb/KnowledgeBase.h"
#include "kb/Ontology.h"
#include "platform/treegrid/DataCombo.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Guards.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Status.h"
#include "platform/ui/Units.h"
#include "platform/ui/WindowRule.h"

namespace tq::editor {

using treegrid::TreeNode;

namespace {

using ui::px;

// Index 0 of both reference lists. AddAttribute refuses it, as the GUID kept for that index is
// empty.
const QString kSelectReference = QStringLiteral("<Select Reference>");
const QString kSelectAttribute = QStringLiteral("<select an attribute>");
// Stands for the widget's own look and is not painted as a colour: paintBackground answers it by
// clearing the style sheet. HierarchyButton rests on it between flashes.
constexpr quint32 kButtonFace = 0x8000000F;
constexpr quint32 kFlashColour = 0x00FFC0C0;
// Sizes here are in twips and are least sizes. This one is also the lower bound of every clamp in
// rowsInnerTw, so closedInnerTw_ must not fall below it.
constexpr double kClosedInnerWidth = 8060;
// The reference list has a line of its own, below the check boxes (its summaries are long).
constexpr double kReferenceLine = 390;
// 7000 + 390 = 7390 twips. layoutControls moves everything from the reference line down by the
// same kReferenceLine, so the height and the positions change together.
constexpr double kInnerHeight = 7000 + kReferenceLine;
constexpr double kHierarchyWidth = 5400;
// The view keeps this width beside the rows where the screen has it; on a narrower one it gives way
// down to the width its search line and buttons need.
constexpr double kHierarchyLeastWidth = 3000;
// Added to the sheet's least width while the view is open. It is 700 twips less than
// kHierarchyLeastWidth, so a vertical scroll bar can take that much before a horizontal one is
// needed as well.
constexpr double kHierarchySearchWidth = 2300;

void paintBackground(QWidget* w, quint32 bgr) {
  // The system colours are the widget's own look (a disabled box looks disabled); a colour the
  // widget was painted with before must not pass for them.
  if (bgr == kWindowBackground || bgr == kButtonFace) {
    w->setStyleSheet(QString());
    return;
  }
  // Only the widget itself: a rule without a selector would also colour what the widget opens, a
  // value box's list of values among them. The list still draws its current row by the box's rule,
  // in the row's colour with the selected text's white on it (nothing to read on a white row): the
  // selection keeps the window's own colours.
  Q_ASSERT(!w->objectName().isEmpty());
  w->setStyleSheet(QString("#%1 { background-color: %2; selection-background-color: palette(highlight); "
                           "selection-color: palette(highlighted-text); }")
                       .arg(w->objectName(), ui::colorFromBgr(bgr).name()));
}

// Twips a combo box needs to show its longest entry whole in its font.
double comboNeedTw(const QComboBox* c) {
  // The style adds the arrow and the frame to the widest entry, so the result fits whatever style
  // is running. An empty list still gives the width of a bare box, since widest stays 0.
  const QFontMetrics fm(c->font());
  int widest = 0;
  for (int i = 0; i < c->count(); ++i) widest = std::max(widest, fm.horizontalAdvance(c->itemText(i)));
  QStyleOptionComboBox opt;
  opt.initFrom(c);
  opt.editable = c->isEditable();
  const QSize need = c->style()->sizeFromContents(QStyle::CT_ComboBox, &opt, QSize(widest + 4, fm.height()), c);
  return ui::pixelsToTwips(need.width(), c);
}

// Twips a text box needs to show its text whole.
double lineNeedTw(const QLineEdit* e) {
  // Adds to the text its margins, both frame edges where a frame is drawn, and six spare pixels,
  // so that the end of the text is not scrolled out of sight.
  const QMargins m = e->textMargins();
  const int frame = e->hasFrame() ? 2 * e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) : 0;
  return ui::pixelsToTwips(e->fontMetrics().horizontalAdvance(e->text()) + m.left() + m.right() + frame + 2 * 2 + 2, e);
}

// Twips a button needs for the longest of the texts it shows, with a little air.
double buttonNeedTw(const QPushButton* b, const QStringList& texts, double leastTwips) {
  const QFontMetrics fm(b->font());
  int widest = 0;
  // Each text is copied so that its mnemonic mark can be dropped: the & is not drawn and must not
  // be measured. Callers pass every text the button may show, which keeps its width steady when
  // the text switches.
  for (QString t : texts) widest = std::max(widest, fm.horizontalAdvance(t.remove(QLatin1Char('&'))));
  const QStyle* st = b->style();
  const int edges = 2 * st->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
                    2 * st->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b) + 4;
  // leastTwips wins over short texts, so buttons keep the design's width unless the font needs
  // more.
  return std::max<double>(leastTwips, ui::pixelsToTwips(widest + edges, b));
}

QFont mainFont() { return QFont("Tahoma", 9); }

QFont attributeEntryFont() {
  QFont f("Tahoma");
  // The size is set apart from the constructor because that takes whole points, and this one is
  // fractional.
  f.setPointSizeF(8.25);
  return f;
}

// Labels whose pointer is not kept are found again by this name in layoutControls. A name that
// differs there leaves the label unplaced, with no error.
QLabel* label(QWidget* parent, const QString& name, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  return l;
}

QLineEdit* lockedBox(QWidget* parent, const QString& name) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setReadOnly(true);
  // Comes after the naming, because paintBackground builds its rule from the object name and
  // asserts that there is one.
  paintBackground(e, 0x00E0E0E0);
  return e;
}

}  // namespace

// The widgets come first, since everything after them fills or measures them. A failed ontology
// read ends the constructor before the dialog is placed and registered, and before loaded_ is set;
// ShowAttributeDialog then drops the dialog instead of running it.
FormNewAttribute::FormNewAttribute(EditorWindow& main) : QDialog(main.windowWidget()), main_(main) {
  setObjectName("Form_NewAttribute");
  setWindowTitle(kAttributeDialogTitle);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
  setModal(true);
  buildControls();
  EditorState& s = Program();
  const kb::ObjectKind kind = s.Kind().Kind;
  nodeTable_ = s.CurrentNodeTable;
  colours_.fill(kWindowBackground);

  // The hierarchy view's first places: open with the view beside the rows, closed without.
  closedInnerTw_ = kClosedInnerWidth;
  // Least and greatest width are equal while the hierarchy view is closed, so the user can change
  // just the height. HierarchyButton_Click lifts the upper limit when it opens the view.
  resize(px(kClosedInnerWidth, this), leastHeight());
  setMinimumSize(px(kClosedInnerWidth, this), leastHeight());
  setMaximumWidth(px(kClosedInnerWidth, this));
  ShowReferenceFrame(0);

  // Frequency codes of the kind.
  const QStringList codes = FrequencyCodesOffered(kind);
  // An instance is either present or absent, so two legend labels are reworded and the other three
  // hidden. layoutControls stacks the labels that are not hidden, so no gaps remain.
  if (kind == kb::ObjectKind::Instance) {
    LegendLabels[0]->hide();
    LegendLabels[2]->hide();
    LegendLabels[4]->hide();
    LegendLabels[1]->setText("Pr - Present");
    LegendLabels[3]->setText("Ab - Absent");
    defaultFrequencyIndex_ = 0;
  } else {
    defaultFrequencyIndex_ = 2;
  }
  // Setting an index from code does not emit activated, so FreqCombo_Click does not run here and
  // the disabled rows keep the window's background.
  for (QComboBox* f : FreqCombo) {
    f->addItems(codes);
    f->setCurrentIndex(defaultFrequencyIndex_);
  }
  UserIDText->setText(s.UserInitials);
  ContactInfoText->setText(s.ContactInfo);

  // The focused node, kept by its NodeID.
  if (TreeNode* n = main_.dxTreeList_Single()->focusedNode()) {
    // The id is kept instead of the node pointer because each add refreshes the tree.
    // refreshDetailsTree looks the node up again by this id.
    focusedId_ = n->value("NodeID").toLongLong();
    node_.NodeID = focusedId_;
    node_.Attribute = n->text("Attribute");
    node_.NodeValue = n->value("NodeValue").toString();
    EntityText->setText(node_.Attribute);
    TargetText->setText(n->text("KBElement"));
  }

  ui::BusyPointer busy;
  try {
    // The ontology gets a read-only connection owned by the dialog, while the knowledge base is
    // read and written through the main window's. If opening throws, ontology_ stays null, which
    // LoadAttributeList and SetupValueDomain test for.
    ontology_ = std::make_unique<db::Connection>(s.OntologyDBPath, db::Connection::Mode::ReadOnly);
    ADOConnectionHierarchy1->setConnection(ontology_.get());
    ADOConnectionHierarchy2->setConnection(&main_.connection());
    if (const std::optional<QString> c = EntityComment(*ontology_, node_.Attribute)) {
      TextEntityComment->setText(*c);
      // The tool tip repeats the text because the one-line box may be too narrow to show all of
      // it.
      TextEntityComment->setToolTip(*c);
    }
    LoadReferenceList();
    LoadAttributeList();
    loaded_ = true;
    // Runs after both lists are loaded, since it measures the longest reference summary to find
    // the dialog's width.
    fitClosedWidth();
  } catch (const db::DbError& e) {
    ui::MsgBox(DatabaseRefusalMessage("The ontology could not be read.", e, s.OntologyDBPath), ui::Buttons::OK,
               ui::Icon::Exclamation, kAttributeDialogTitle);
    return;
  }
  PlaceDialog(this, main_.windowWidget(), s.AttributeDialog);
  // pos() is the corner of the frame but size() leaves the frame out. That is why frameExtra is
  // added wherever one of these two rectangles is handed to placeWindow.
  viewClosedPlacement_ = QRect(pos(), size());
  viewOpenPlacement_ = QRect(pos(), QSize(width() + px(kHierarchyWidth, this), height()));
  ui::RegisterForm(this);
}

FormNewAttribute::~FormNewAttribute() {
  // The body runs before ontology_ is destroyed, while the grid and the data controls are child
  // objects deleted later by the base class. Without this they would still point at a closed
  // connection. The grid lets go of its control first, then the controls of their connections.
  dxTreeListHierarchy->setDataControl(nullptr);
  ADOConnectionHierarchy1->setConnection(nullptr);
  ADOConnectionHierarchy2->setConnection(nullptr);
}

// ---------------------------------------------------------------------------------------------
// Controls

void FormNewAttribute::buildControls() {
  // The frames lie on a sheet of the design's size that scrolls where the dialog is smaller.
  FieldsArea = new QScrollArea(this);
  FieldsArea->setObjectName("FieldsArea");
  FieldsArea->setFrameShape(QFrame::NoFrame);
  FieldsArea->setWidgetResizable(false);
  FieldsSheet = new QWidget;
  FieldsSheet->setObjectName("FieldsSheet");
  // The scroll area takes ownership of the sheet, which is why the sheet is created without a
  // parent. Its size is not managed by the area but set in layoutSheet.
  FieldsArea->setWidget(FieldsSheet);
  buildStatusBar();
  buildChoiceControls();
  buildValueRows();
  buildCommentControls();
  buildHierarchyView();
  buildReferenceFrame();
  // Has to come last: it connects widgets made by each of the builders above. buildChoiceControls
  // likewise must precede the builders that use MainFrame as parent.
  connectControls();
}

void FormNewAttribute::buildStatusBar() {
  StatusBarInfo = new QStatusBar(this);
  StatusBarInfo->setObjectName("StatusBarInfo");
  StatusBarInfo->setSizeGripEnabled(true);
  StatusPanel = new QLabel(" Ready.", StatusBarInfo);
  StatusPanel->setObjectName("StatusPanel1");
  StatusBarInfo->addWidget(StatusPanel, 1);
  StatusBarInfo->addPermanentWidget(new QLabel("Status", StatusBarInfo));
}

// The target, the identity, the attribute and the reference.
void FormNewAttribute::buildChoiceControls() {
  MainFrame = new QFrame(FieldsSheet);
  MainFrame->setObjectName("MainFrame");
  MainFrame->setAutoFillBackground(true);
  MainFrame->setFont(mainFont());
  QWidget* m = MainFrame;
  label(m, "TargetLabel", "Target Entity: ");
  TargetText = lockedBox(m, "TargetText");
  TargetText->setText("<target entity>");
  label(m, "EntityLabel", "Entity Class: ");
  EntityText = lockedBox(m, "EntityText");
  EntityText->setText("<entity>");
  label(m, "UserIDLabel", "User Initials:");
  UserIDText = new QLineEdit(m);
  UserIDText->setObjectName("UserIDText");
  // The limit also cuts text set from code, so stored initials longer than five characters appear
  // shortened.
  UserIDText->setMaxLength(5);
  UserIDText->installEventFilter(this);
  label(m, "AttributeLabel", "Attribute: ");
  AttributeCombo = new treegrid::DataCombo(m);
  AttributeCombo->setObjectName("AttributeCombo");
  // Makes the line edit exist, which connectControls needs for its editingFinished connection. It
  // also lets the user type an attribute instead of picking it.
  AttributeCombo->setEditable(true);
  label(m, "ContactInfoLabel", "Contact:");
  ContactInfoText = new QLineEdit(m);
  ContactInfoText->setObjectName("ContactInfoText");
  ContactInfoText->setMaxLength(100);
  CheckAttType[0] = new QCheckBox("Show Primary Only", m);
  CheckAttType[0]->setObjectName("CheckAttType0");
  // Checked before the first LoadAttributeList, so the dialog opens with the primary attributes
  // listed.
  CheckAttType[0]->setChecked(true);
  CheckAttType[1] = new QCheckBox("Inherited Only", m);
  CheckAttType[1]->setObjectName("CheckAttType1");
  HierarchyButton = new QPushButton("View &Hierarchy", m);
  HierarchyButton->setObjectName("HierarchyButton");
  HierarchyButton->setToolTip("View Hierarchy");
  HierarchyButton->setEnabled(false);
  label(m, "ReferenceLabel", "Ref:");
  RefDetailsButton = new QPushButton("?", m);
  RefDetailsButton->setObjectName("RefDetailsButton");
  RefDetailsButton->setToolTip("View Reference Details");
  Combo_Reference = new QComboBox(m);
  Combo_Reference->setObjectName("Combo_Reference");
}

// The twelve rows of a value with its frequency.
void FormNewAttribute::buildValueRows() {
  const QFont entryFont = attributeEntryFont();
  ValuesFrame = new QGroupBox("Value(s) && Frequency: ", MainFrame);
  ValuesFrame->setObjectName("ValuesFrame");
  auto* split = new QFrame(ValuesFrame);
  split->setObjectName("ValuesSplit");
  split->setFrameShape(QFrame::VLine);
  split->setStyleSheet("color: gray;");
  for (int i = 0; i < 12; ++i) {
    // Each row holds a frequency box and, on the same spot, a list box and a text box. One of
    // these two is shown, depending on whether the attribute's domain is typed or listed.
    auto* row = new QWidget(ValuesFrame);
    row->setObjectName(QString("ValueFrame%1").arg(i));
    ValueFrame[static_cast<size_t>(i)] = row;
    auto* f = new QComboBox(row);
    f->setObjectName(QString("FreqCombo%1").arg(i));
    f->setEnabled(false);
    f->setFont(entryFont);
    FreqCombo[static_cast<size_t>(i)] = f;
    auto* c = new treegrid::DataCombo(row);
    c->setObjectName(QString("ValueCombo%1").arg(i));
    c->setFont(entryFont);
    c->setEnabled(false);
    c->installEventFilter(this);
    c->setMouseTracking(true);
    ValueCombo[static_cast<size_t>(i)] = c;
    auto* t = new QLineEdit(row);
    t->setObjectName(QString("ValueText%1").arg(i));
    t->setFont(entryFont);
    t->setEnabled(false);
    t->hide();
    t->installEventFilter(this);
    ValueText[static_cast<size_t>(i)] = t;
    // A frequency box reports only a choice by the user, but textChanged also fires when code sets
    // the text. For that reason the value handlers look at SuppressValueEvents and FreqCombo_Click
    // does not.
    connect(f, &QComboBox::activated, this, [this, i] { FreqCombo_Click(i); });
    connect(c, &treegrid::DataCombo::changed, this, [this, i] { ValueCombo_Change(i); });
    connect(t, &QLineEdit::textChanged, this, [this, i] { ValueText_Change(i); });
  }
}

// The buttons, the legend and the comments.
void FormNewAttribute::buildCommentControls() {
  const QFont entryFont = attributeEntryFont();
  QWidget* m = MainFrame;
  AddButton = new QPushButton("&Add Item", m);
  AddButton->setObjectName("AddButton");
  AddButton->setEnabled(false);
  DoneButton = new QPushButton("&Done", m);
  DoneButton->setObjectName("DoneButton");
  HelpButton = new QPushButton(m);
  HelpButton->setObjectName("HelpButton");
  HelpButton->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
  LegendFrame = new QGroupBox("Legend:", m);
  LegendFrame->setObjectName("LegendFrame");
  const QStringList legend{"A - Always", "U - Usually", "S - Sometimes", "R - Rarely", "N - Never"};
  for (int i = 0; i < 5; ++i) {
    LegendLabels[static_cast<size_t>(i)] = label(LegendFrame, QString("LegendLabels%1").arg(i), legend[i]);
    LegendLabels[static_cast<size_t>(i)]->setFont(entryFont);
  }
  label(m, "LabelEntityComment", "Entity:");
  TextEntityComment = lockedBox(m, "TextEntityComment");
  label(m, "LabelAttributeComment", "Attribute:");
  TextAttributeComment = lockedBox(m, "TextAttributeComment");
  label(m, "LabelLinkComment", "Link:");
  TextLinkComment = lockedBox(m, "TextLinkComment");
  label(m, "CommentLabel", "Comment: ");
  CommentText = new QPlainTextEdit(m);
  CommentText->setObjectName("CommentText");
  CommentText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  connect(CommentText, &QPlainTextEdit::textChanged, this, [this] {
    const QString t = CommentText->toPlainText();
    // Setting the shortened text fires this handler again, but the text is then exactly 255 long
    // and the second call does nothing. A paste that makes 300 characters loses its last 45. The
    // caret is put back at the end because setPlainText moves it to the start.
    if (t.size() > 255) {
      CommentText->setPlainText(t.left(255));
      CommentText->moveCursor(QTextCursor::End);
    }
  });
  for (QLineEdit* e : {UserIDText, ContactInfoText}) e->setFont(entryFont);
}

void FormNewAttribute::buildHierarchyView() {
  FrameHierarchy = new QGroupBox(MainFrame);
  FrameHierarchy->setObjectName("FrameHierarchy");
  FrameHierarchy->hide();
  FindText = new QLineEdit(FrameHierarchy);
  FindText->setObjectName("FindText");
  FindButton = new QPushButton("Search", FrameHierarchy);
  FindButton->setObjectName("FindButton");
  FindButton->setToolTip("Start Search");
  WordWrapButton = new QToolButton(FrameHierarchy);
  WordWrapButton->setObjectName("WordWrapButton");
  WordWrapButton->setToolTip("Toggle Wordwrap");
  WordWrapButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  SizingButton = new QToolButton(FrameHierarchy);
  SizingButton->setObjectName("SizingButton");
  SizingButton->setToolTip("Maximize / Restore");
  SizingButton->setIcon(style()->standardIcon(QStyle::SP_TitleBarMaxButton));
  // Two controls because the hierarchies live in two databases: this one reads the ontology, the
  // other the knowledge base. HierarchyButton_Click attaches the one that suits the domain.
  ADOConnectionHierarchy1 = new treegrid::DataControl(this);
  ADOConnectionHierarchy1->setObjectName("ADOConnectionHierarchy1");
  ADOConnectionHierarchy2 = new treegrid::DataControl(this);
  ADOConnectionHierarchy2->setObjectName("ADOConnectionHierarchy2");
  dxTreeListHierarchy = new treegrid::TreeGrid(FrameHierarchy);
  dxTreeListHierarchy->setObjectName("dxTreeListHierarchy");
  // Whatever HierarchyRecordSource returns must carry these two fields for the tree to be built.
  // The drawing and the double click also read IsValid.
  dxTreeListHierarchy->setKeyField("NodeID");
  dxTreeListHierarchy->setParentField("ParentNodeID");
  dxTreeListHierarchy->setKeepViewStateOnRefresh(false);
  dxTreeListHierarchy->setFitOpenColumns(true);
  // Colours each cell by its search mark, its validity and its selection. A colour that
  // HierarchyCellColours leaves unset keeps the grid's own.
  dxTreeListHierarchy->setCellDrawHandler([](const treegrid::CellDrawInfo& info, treegrid::CellStyle& style) {
    if (!info.node) return;
    const CellColours c =
        HierarchyCellColours(info.node->hasSearchMark(), info.node->value("IsValid").toInt() != 0, info.selected);
    if (c.Back) style.background = ui::colorFromBgr(*c.Back);
    if (c.Text) style.text = ui::colorFromBgr(*c.Text);
  });
  // The mouse events over the nodes arrive at the viewport and not at the grid, so the filter has
  // to sit there.
  dxTreeListHierarchy->viewport()->installEventFilter(this);
  HierarchyContextMenu = MakeHierarchyContextMenu(this, dxTreeListHierarchy, [this] { MenuCopy_Click(); });
  HierarchyTimer = new QTimer(this);
  HierarchyTimer->setObjectName("HierarchyTimer");
  connect(HierarchyTimer, &QTimer::timeout, this, [this] { HierarchyTimer_Timer(); });
}

// The reference frame, over the main frame while in use.
void FormNewAttribute::buildReferenceFrame() {
  // A sibling of MainFrame and not its child, so it stays usable while ShowReferenceFrame disables
  // MainFrame. The filled background keeps the frame underneath from showing through.
  Frame_RefDetails = new QGroupBox("New Reference:", FieldsSheet);
  Frame_RefDetails->setObjectName("Frame_RefDetails");
  Frame_RefDetails->setAutoFillBackground(true);
  Frame_RefDetails->setFont(mainFont());
  Label_Reference2 = label(Frame_RefDetails, "Label_Reference2", "Reference:");
  Combo_Reference2 = new QComboBox(Frame_RefDetails);
  Combo_Reference2->setObjectName("Combo_Reference2");
  RefFields = new ReferenceFieldsFrame(QString(), Frame_RefDetails);
  ButtonApply = new QPushButton("Create", Frame_RefDetails);
  ButtonApply->setObjectName("ButtonApply");
  ButtonCancel = new QPushButton("Cancel Action", Frame_RefDetails);
  ButtonCancel->setObjectName("ButtonCancel");
}

void FormNewAttribute::connectControls() {
  connect(AttributeCombo, qOverload<int>(&QComboBox::activated), this, [this] { SetupValueDomain(); });
  // editingFinished comes on Enter and on every loss of focus, even after a choice from the list
  // was already handled. The comparison prevents a second setup for the same text, which would
  // wipe the values entered so far.
  connect(AttributeCombo->lineEdit(), &QLineEdit::editingFinished, this, [this] {
    if (AttributeCombo->currentText() != lastSetupText_) SetupValueDomain();
  });
  for (int i = 0; i < 2; ++i)
    connect(CheckAttType[static_cast<size_t>(i)], &QCheckBox::clicked, this, [this, i] { CheckAttType_Click(i); });
  connect(HierarchyButton, &QPushButton::clicked, this, [this] { HierarchyButton_Click(); });
  connect(RefDetailsButton, &QPushButton::clicked, this, [this] { RefDetailsButton_Click(); });
  connect(Combo_Reference, qOverload<int>(&QComboBox::activated), this, [this] { Combo_Reference_Click(); });
  connect(Combo_Reference2, qOverload<int>(&QComboBox::activated), this, [this] { Combo_Reference2_Click(); });
  connect(ButtonApply, &QPushButton::clicked, this, [this] { ButtonApply_Click(); });
  connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancel_Click(); });
  connect(AddButton, &QPushButton::clicked, this, [this] { AddAttribute(); });
  connect(DoneButton, &QPushButton::clicked, this, [this] { DoneButton_Click(); });
  connect(HelpButton, &QPushButton::clicked, this, [] {
    OpenHelpTopic(Program().EditorFolder + "../Help/", kHelpAttributeDialog);
  });
  connect(FindButton, &QPushButton::clicked, this, [this] { FindButton_Click(); });
  connect(FindText, &QLineEdit::returnPressed, this, [this] { FindButton_Click(); });
  connect(WordWrapButton, &QToolButton::clicked, this, [this] { WordWrapButton_Click(); });
  connect(SizingButton, &QToolButton::clicked, this, [this] { SizingButton_Click(); });
  connect(dxTreeListHierarchy, &treegrid::TreeGrid::nodeDoubleClicked, this, [this] { hierarchyDoubleClick(); });
}

// The sums repeat the left edges and the right margin of layoutControls and layoutReferenceFrame
// and must change with them. With a label of 420 twips and a list that needs 9000, the dialog
// wants 60 + 420 + 330 + 9000 + 185 = 9995 twips instead of 8060. The 5475 is the left edge of the
// contact box, 4320 + 1155.
void FormNewAttribute::fitClosedWidth() {
  // The twips of the design are least sizes: the dialog is as wide as its reference list's longest
  // summary and the user's contact info need, as far as the screen allows.
  double refLabelW = 420;
  if (auto* l = findChild<QWidget*>("ReferenceLabel")) refLabelW = ui::fitWidthTw(l, 420);
  const double ref2LabelW = ui::fitWidthTw(Label_Reference2, 975);
  double need = kClosedInnerWidth;
  need = std::max(need, 60 + refLabelW + 330 + comboNeedTw(Combo_Reference) + 185);
  need = std::max(need, 5475 + lineNeedTw(ContactInfoText) + 185);
  need = std::max(need, 135 + ref2LabelW + comboNeedTw(Combo_Reference2) + 185);
  const QRect work = ui::workAreaOf(this);
  // The frame is taken off because need is an inner width. On a screen narrower than the design,
  // the next line still keeps the design's width.
  if (!work.isEmpty()) need = std::min<double>(need, ui::pixelsToTwips(work.width() - ui::frameExtra(this).width(), this));
  closedInnerTw_ = std::max(kClosedInnerWidth, std::ceil(need));
  // With the view open the window's width is not the rows' alone, so only the rows are laid out
  // anew. The new width takes effect on the window when the view is closed. This happens when a
  // reference is created beside an open view.
  if (hierarchyShown_) {
    layoutControls();
    return;
  }
  const int w = px(closedInnerTw_, this);
  setMinimumWidth(w);
  setMaximumWidth(w);
  resize(w, height());
  // Called directly because a dialog not yet shown gets its resize event later, and an unchanged
  // size brings none.
  layoutControls();
}

int FormNewAttribute::leastHeight() const {
  // The design's least height, where the work area holds it with the frame: else the fields scroll.
  const int design = px(kInnerHeight, this);
  const QRect work = ui::workAreaOf(this);
  return work.isEmpty() ? design : std::min(design, work.height() - ui::frameExtra(this).height());
}

// Places the status bar along the bottom, gives the rest to the scroll area and returns the
// sheet's size in pixels, which layoutControls shares out.
QSize FormNewAttribute::layoutSheet() {
  const int statusH = StatusBarInfo->sizeHint().height();
  StatusBarInfo->setGeometry(0, height() - statusH, width(), statusH);
  FieldsArea->setGeometry(0, 0, width(), height() - statusH);
  // The sheet fills the view, never smaller than the design's inner height and the width of the
  // rows (with the view's search line beside them while the view is open); a scroll bar that is
  // needed takes its breadth from the view.
  const QSize least(px(kClosedInnerWidth + (hierarchyShown_ ? kHierarchySearchWidth : 0), this),
                    px(kInnerHeight, this) - statusH);
  const int bar = FieldsArea->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, FieldsArea);
  // This is the view's size without any scroll bars, so the result does not depend on the bars
  // showing now. One bar can call for the other: a 580 by 490 view, a 590 by 480 sheet and a 17
  // pixel bar need the horizontal bar, which leaves 473 of height, less than 480, so the vertical
  // one follows.
  QSize view = FieldsArea->maximumViewportSize();
  bool down = least.height() > view.height();
  const bool across = least.width() > view.width() - (down ? bar : 0);
  down = down || (across && least.height() > view.height() - bar);
  if (down) view.rwidth() -= bar;
  if (across) view.rheight() -= bar;
  const QSize sheet = view.expandedTo(least);
  FieldsSheet->resize(sheet);
  return sheet;
}

void FormNewAttribute::layoutControls() {
  const QSize sheet = layoutSheet();
  // Stored before rowsInnerTw is called, which works from it. From here on everything is reckoned
  // in twips and turned into pixels when it is placed.
  sheetTw_ = ui::pixelsToTwips(sheet.width(), this);
  const double W = sheetTw_;
  const double H = ui::pixelsToTwips(sheet.height(), this);
  const double mw = W - 60, mh = H - 60;
  ui::placeTw(MainFrame, 30, 30, mw, mh);
  const double rows = rowsInnerTw();
  // Limited to the width of the rows, so an open hierarchy view beside them is not covered by the
  // reference frame.
  ui::placeTw(Frame_RefDetails, 30, 30, std::min(mw, rows - 60), mh);
  // Places a widget by its object name and silently passes over a name that is not found.
  auto at = [this](const char* name, double l, double t, double w, double h) {
    if (auto* c = findChild<QWidget*>(name)) ui::placeTw(c, l, t, w, h);
  };
  // The right edge of the rows (7875 in a dialog of the design's width) and of the button column.
  const double R = rows - 185;
  // One width serves the whole button column and the legend. The texts of both modes of the
  // reference frame are measured, so switching from Create to Select does not move anything.
  const double buttonsW = std::max({buttonNeedTw(AddButton, {AddButton->text()}, 1335),
                                    buttonNeedTw(DoneButton, {DoneButton->text()}, 1335),
                                    buttonNeedTw(ButtonApply, {"Create", "Select"}, 1335),
                                    buttonNeedTw(ButtonCancel, {"Cancel Action", "Cancel"}, 1335)});
  const double buttonsLeft = R - buttonsW;
  // Added to every top from the reference line down. The reference label was designed for the line
  // of the check boxes at 1110 and so lands at 1500.
  const double dy = kReferenceLine;
  // The twips are least sizes: the labels and boxes take what this platform's fonts need.
  double labelW = 1155;
  for (const char* name : {"TargetLabel", "EntityLabel", "AttributeLabel"})
    if (auto* l = findChild<QWidget*>(name)) labelW = std::max(labelW, ui::fitWidthTw(l, 1155));
  const double boxLeft = 60 + labelW;
  const double rightLeft = 4320;
  at("TargetLabel", 60, 90, labelW, 255);
  ui::placeTw(TargetText, boxLeft, 60, R - boxLeft, 285);
  at("EntityLabel", 60, 420, labelW, 255);
  ui::placeTw(EntityText, boxLeft, 390, rightLeft - 60 - boxLeft, 285);
  at("UserIDLabel", rightLeft, 420, 1155, 255);
  ui::placeTw(UserIDText, rightLeft + 1155, 390, 2400, 285);
  at("AttributeLabel", 60, 750, labelW, 255);
  ui::placeTw(AttributeCombo, boxLeft, 720, rightLeft - 60 - boxLeft, 315);
  at("ContactInfoLabel", rightLeft, 750, 1155, 255);
  ui::placeTw(ContactInfoText, rightLeft + 1155, 720, R - rightLeft - 1155, 285);
  double x = 60;
  const double cb0 = ui::fitWidthTw(CheckAttType[0], 1750);
  ui::placeTw(CheckAttType[0], x, 1110, cb0, 285);
  x += cb0 + 45;
  const double cb1 = ui::fitWidthTw(CheckAttType[1], 1400);
  ui::placeTw(CheckAttType[1], x, 1110, cb1, 285);
  x += cb1 + 45;
  // Measured for both texts, since HierarchyButton_Click switches between them without making the
  // button wider.
  const double hb = buttonNeedTw(HierarchyButton, {"View &Hierarchy", "Hide &Hierarchy"}, 1500);
  ui::placeTw(HierarchyButton, x, 1080, hb, 345);
  double refLabelW = 420;
  if (auto* l = findChild<QWidget*>("ReferenceLabel")) refLabelW = ui::fitWidthTw(l, 420);
  at("ReferenceLabel", 60, 1110 + dy, refLabelW, 255);
  ui::placeTw(RefDetailsButton, 60 + refLabelW, 1080 + dy, 300, 315);
  const double refLeft = 60 + refLabelW + 330;
  ui::placeTw(Combo_Reference, refLeft, 1080 + dy, R - refLeft, 315);

  // Two columns of six value rows; each frequency box is as wide as its longest code needs.
  const double valuesW = buttonsLeft - 60 - 60;
  // At the design's width the buttons begin at 7875 - 1335 = 6540, the frame is 6420 wide and each
  // half gets 3060. The second column then starts at 90 + 3060 + 120 = 3270 and ends at 6330,
  // leaving the same margin of 90 as on the left.
  const double half = (valuesW - 300) / 2;
  ui::placeTw(ValuesFrame, 60, 1500 + dy, valuesW, 2700);
  if (auto* split = ValuesFrame->findChild<QWidget*>("ValuesSplit")) ui::placeTw(split, 90 + half + 30, 270, 60, 2340);
  // The first box stands for all twelve, as they hold the same codes. It gets at least 555 twips
  // but at most half the row, so the value keeps its room.
  const double freqW = std::min(half / 2, std::max(555.0, comboNeedTw(FreqCombo[0])));
  for (int i = 0; i < 12; ++i) {
    // Rows 0 to 5 fill the left column and 6 to 11 the right one. Row 7, for example, is second in
    // the right column, with its top at 300 + 390 = 690.
    const double left = i < 6 ? 90 : 90 + half + 120;
    const double top = 300 + (i % 6) * 390;
    ui::placeTw(ValueFrame[static_cast<size_t>(i)], left, top, half, 345);
    ui::placeTw(FreqCombo[static_cast<size_t>(i)], 0, 0, freqW, 315);
    ui::placeTw(ValueCombo[static_cast<size_t>(i)], freqW + 45, 0, half - freqW - 105, 315);
    ui::placeTw(ValueText[static_cast<size_t>(i)], freqW + 45, 0, half - freqW - 305, 315);
  }
  ui::placeTw(AddButton, buttonsLeft, 1560 + dy, buttonsW, 375);
  ui::placeTw(DoneButton, buttonsLeft, 2010 + dy, buttonsW, 375);
  ui::placeTw(HelpButton, buttonsLeft, 2460 + dy, buttonsW, 375);
  ui::placeTw(LegendFrame, buttonsLeft, 2910 + dy, buttonsW, 1290);
  // Counts the labels placed so far, so an instance's two labels sit at 240 and 440. isHidden is
  // asked because isVisible is false for every label until the dialog itself is shown.
  int shown = 0;
  for (QLabel* l : LegendLabels)
    if (!l->isHidden()) ui::placeTw(l, 90, 240 + 200 * shown++, buttonsW - 135, 200);
  double commentLabelW = 900;
  for (const char* name : {"LabelEntityComment", "LabelAttributeComment", "LabelLinkComment", "CommentLabel"})
    if (auto* l = findChild<QWidget*>(name)) commentLabelW = std::max(commentLabelW, ui::fitWidthTw(l, 900));
  const double commentLeft = 60 + commentLabelW;
  at("LabelEntityComment", 60, 4290 + dy, commentLabelW, 255);
  ui::placeTw(TextEntityComment, commentLeft, 4260 + dy, R - commentLeft, 285);
  at("LabelAttributeComment", 60, 4620 + dy, commentLabelW, 255);
  ui::placeTw(TextAttributeComment, commentLeft, 4590 + dy, R - commentLeft, 285);
  at("LabelLinkComment", 60, 4950 + dy, commentLabelW, 255);
  ui::placeTw(TextLinkComment, commentLeft, 4920 + dy, R - commentLeft, 285);
  at("CommentLabel", 60, 5280 + dy, commentLabelW, 255);
  // The comment takes whatever height is left below the other boxes, so a taller dialog gives its
  // extra height to it.
  ui::placeTw(CommentText, commentLeft, 5250 + dy, R - commentLeft, std::max(300.0, mh - 5310 - dy));
  layoutHierarchyView(mw, mh);
  layoutReferenceFrame(mh, R, buttonsLeft, buttonsW);
}

// With closedInnerTw_ at 9995 and the view open, a sheet of 14000 twips leaves the rows 14000 -
// 5400 = 8600. A sheet of 12000 would leave 6600, so the rows stop at 8060 and the view becomes
// narrower instead.
double FormNewAttribute::rowsInnerTw() const {
  // A scroll bar beside the sheet takes its breadth from the rows.
  if (!hierarchyShown_) return std::clamp(sheetTw_, kClosedInnerWidth, closedInnerTw_);
  // Beside the view the rows give back what they grew past their design width, as far as the
  // view needs it to keep its own width.
  return std::clamp(sheetTw_ - kHierarchyWidth, kClosedInnerWidth, closedInnerTw_);
}

void FormNewAttribute::layoutHierarchyView(double mw, double mh) {
  const double rows = rowsInnerTw();
  const double hierarchyLeft = rows - 125;
  // This also runs while the view is closed. The width then comes to just 5 twips, and the lower
  // bounds below keep the grid and the search box from getting a negative width.
  const double fw = mw - (rows - 65), fh = mh - 210;
  ui::placeTw(FrameHierarchy, hierarchyLeft, 120, std::max(0.0, fw), fh);
  ui::placeTw(FindText, 90, 240, std::max(300.0, fw - 1845), 315);
  ui::placeTw(FindButton, fw - 1725, 240, 810, 315);
  ui::placeTw(WordWrapButton, fw - 870, 240, 375, 315);
  ui::placeTw(SizingButton, fw - 450, 240, 375, 315);
  ui::placeTw(dxTreeListHierarchy, 60, 615, std::max(0.0, fw - 120), std::max(0.0, fh - 675));
}

// The chosen reference's list on a line of its own; the frame's buttons beside its fields.
void FormNewAttribute::layoutReferenceFrame(double mh, double R, double buttonsLeft, double buttonsW) {
  // The label and list follow the same sums as the third need in fitClosedWidth, which is what
  // lets the longest summary fit on this line.
  const double ref2LabelW = ui::fitWidthTw(Label_Reference2, 975);
  ui::placeTw(Label_Reference2, 120, 330, ref2LabelW, 255);
  ui::placeTw(Combo_Reference2, 135 + ref2LabelW, 300, R - 135 - ref2LabelW, 315);
  ui::placeTw(RefFields, 60, 690, buttonsLeft - 140, std::max(1000.0, mh - 750));
  ui::placeTw(ButtonApply, buttonsLeft, 750, buttonsW, 375);
  ui::placeTw(ButtonCancel, buttonsLeft, 1200, buttonsW, 375);
}

void FormNewAttribute::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  layoutControls();
}

void FormNewAttribute::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  AttributeCombo->setFocus();
}

void FormNewAttribute::setStatusText(const QString& text) { StatusPanel->setText(text); }

// Paints both value boxes, as either may be the one shown, and keeps the colour so that
// RemoveValueRow can move it along with the row's contents.
void FormNewAttribute::setRowColour(int i, quint32 bgr) {
  colours_[static_cast<size_t>(i)] = bgr;
  paintBackground(ValueCombo[static_cast<size_t>(i)], bgr);
  paintBackground(ValueText[static_cast<size_t>(i)], bgr);
}

// Tells which box of a row counts: the text box when true, the list box otherwise. It goes by
// setup_, so the answer changes as soon as setup_ is replaced.
bool FormNewAttribute::typedDomain() const {
  return setup_.CurrentValueDomain == kb::kFreeNumeric || setup_.CurrentValueDomain == kb::kFreeText;
}

// ---------------------------------------------------------------------------------------------
// Attribute choice

void FormNewAttribute::LoadAttributeList() {
  ui::BusyPointer busy;
  // Show Primary Only is asked first, and with neither box checked the whole list is read.
  const AttributeFilter filter = CheckAttType[0]->isChecked()   ? AttributeFilter::PrimaryOnly
                                 : CheckAttType[1]->isChecked() ? AttributeFilter::InheritedOnly
                                                                : AttributeFilter::All;
  QVector<std::pair<QString, QString>> rows;
  if (ontology_)
    for (const AttributeChoice& c : ListAttributes(*ontology_, node_.Attribute, node_.NodeValue, filter))
      rows.append({c.Attribute, c.Comment});
  // Filling the list and writing the placeholder are not choices by the user; with the flag set,
  // SetupValueDomain returns before it reads a domain for them.
  SuppressAttributeEvent = true;
  AttributeCombo->setRows(rows);
  HierarchyButton->setEnabled(false);
  AttributeCombo->setEditText(kSelectAttribute);
  // Matches the text just written, so leaving the box without typing does not start a setup for
  // the placeholder.
  lastSetupText_ = kSelectAttribute;
  SuppressAttributeEvent = false;
  // Cleared before ResetValueRows, which asks typedDomain which kind of box to show. A domain left
  // over here would belong to an attribute that is no longer chosen.
  setup_ = ValueDomainSetup{};
  SuppressValueEvents = true;
  // Row 0 is reset by hand, because ResetValueRows begins at row 1.
  ValueCombo[0]->clearChoice();
  ValueText[0]->clear();
  SuppressValueEvents = false;
  FreqCombo[0]->setCurrentIndex(defaultFrequencyIndex_);
  FreqCombo[0]->setEnabled(false);
  ValueCombo[0]->setEnabled(false);
  ValueText[0]->setEnabled(false);
  setRowColour(0, kWindowBackground);
  CommentText->clear();
  ResetValueRows();
  AddButton->setEnabled(false);
}

// The two boxes exclude each other, but unlike radio buttons both may be off. Unchecking the other
// one by code does not emit clicked, so the list is loaded once.
void FormNewAttribute::CheckAttType_Click(int index) {
  if (CheckAttType[static_cast<size_t>(index)]->isChecked()) CheckAttType[static_cast<size_t>(1 - index)]->setChecked(false);
  LoadAttributeList();
}

// Takes the dialog back to no attribute chosen after a setup that failed. The stage that failed
// stands in the window title until the next setup restores it.
void FormNewAttribute::failSetup() {
  HierarchyButton->setEnabled(false);
  SuppressAttributeEvent = true;
  AttributeCombo->clearChoice();
  AttributeCombo->setEditText(kSelectAttribute);
  lastSetupText_ = kSelectAttribute;
  SuppressAttributeEvent = false;
  SuppressValueEvents = true;
  ValueCombo[0]->clearChoice();
  ValueText[0]->clear();
  SuppressValueEvents = false;
  FreqCombo[0]->setEnabled(false);
  FreqCombo[0]->setCurrentIndex(defaultFrequencyIndex_);
  ValueCombo[0]->setEnabled(false);
  ValueText[0]->setEnabled(false);
  setRowColour(0, kWindowBackground);
  AddButton->setEnabled(false);
  ResetValueRows();
  setWindowTitle(kAttributeDialogTitle + " - Error: " + setup_.Stage);
  AttributeCombo->setFocus();
}

// Empties and opens the first row, in which every entry begins. The box's own change handler is
// held off, as it would otherwise treat the clearing as a removed value.
void FormNewAttribute::makeRowZeroReady(bool typed) {
  SuppressValueEvents = true;
  if (typed) ValueText[0]->clear();
  else ValueCombo[0]->clearChoice();
  lastTexts_[0].clear();
  SuppressValueEvents = false;
  (typed ? static_cast<QWidget*>(ValueText[0]) : ValueCombo[0])->setEnabled(true);
  FreqCombo[0]->setEnabled(true);
  FreqCombo[0]->setCurrentIndex(defaultFrequencyIndex_);
  // isEnabled also answers for a widget's parents, and SetupValueDomain calls this while a
  // DisabledWindow guard is on the dialog. Without the flag FreqCombo_Click could take the row for
  // a closed one and paint it with the plain background.
  ForceFrequencyColour = true;
  FreqCombo_Click(0);
  ForceFrequencyColour = false;
}

void FormNewAttribute::SetupValueDomain() {
  // Reads the domain of the attribute in the box and prepares the rows for it. AddAttribute also
  // calls it after a successful add, to empty the rows for further values of the same attribute.
  TextAttributeComment->clear();
  TextAttributeComment->setToolTip({});
  TextLinkComment->clear();
  TextLinkComment->setToolTip({});
  if (SuppressAttributeEvent) return;
  const QString text = AttributeCombo->currentText();
  // Noted before any setup work, so the editingFinished that follows a choice from the list finds
  // the same text and does not repeat it.
  lastSetupText_ = text;
  if (text.trimmed().isEmpty() || !ontology_) return;
  setWindowTitle(kAttributeDialogTitle);
  ui::BusyPointer busy;
  ui::UpdateLock lock(this);
  {
    ui::DisabledWindow disabled(this);
    // LoadAttributeList shows the attribute's name and binds its comment, so the bound text of the
    // chosen entry is that comment.
    const QString link = AttributeCombo->boundText();
    TextLinkComment->setText(link);
    TextLinkComment->setToolTip(link);
    // The namespace is spelled out because the member of the same name would hide the function
    // that does the lookup.
    setup_ = editor::SetupValueDomain(*ontology_, main_.connection(), nodeTable_, node_, text, link,
                                      !Program().Kind().isInstance());
    TextAttributeComment->setText(setup_.AttributeComment);
    TextAttributeComment->setToolTip(setup_.AttributeComment);
    if (!setup_.Ok) {
      failSetup();
      return;
    }
    const bool typed = typedDomain();
    // A typed value must leave room in KBElement for the attribute and " - ".
    const int room = std::max(1, 255 - (static_cast<int>(setup_.Attribute.size()) + 3));
    QVector<std::pair<QString, QString>> rows;
    for (const ValueItem& item : setup_.Items) rows.append({item.Shown, item.Bound});
    SuppressValueEvents = true;
    for (int i = 0; i < 12; ++i) {
      ValueText[static_cast<size_t>(i)]->setVisible(typed);
      // For an attribute name of 20 characters, 255 - 23 = 232 are left for the value. A name of
      // 252 or more still leaves one, since the room is not allowed to reach 0.
      ValueText[static_cast<size_t>(i)]->setMaxLength(room);
      ValueCombo[static_cast<size_t>(i)]->setVisible(!typed);
      // Each row gets the same list in the order of setup_.Items. A list index is therefore also
      // an index into Items, on which the status texts and RemoveValueRow rely.
      if (!typed) ValueCombo[static_cast<size_t>(i)]->setRows(rows);
    }
    SuppressValueEvents = false;
    makeRowZeroReady(typed);
    // Typed domains have no values to browse, so the hierarchy is offered for listed ones alone.
    HierarchyButton->setEnabled(!typed);
    AddButton->setEnabled(false);
    // Rows 1 to 11 stay closed until the row above each of them gets a value, which is how the
    // entries stay without gaps.
    ResetValueRows();
  }
}

// ---------------------------------------------------------------------------------------------
// Value rows

void FormNewAttribute::FreqCombo_Click(int i) {
  quint32 colour = kWindowBackground;
  if (FreqCombo[static_cast<size_t>(i)]->isEnabled() || ForceFrequencyColour) {
    const std::optional<quint32> c = FrequencyColourOfCode(FreqCombo[static_cast<size_t>(i)]->currentText());
    // A code without a colour leaves the row as it was painted before.
    if (!c) return;
    colour = *c;
  }
  setRowColour(i, colour);
}

// Filling a row opens the next one, and emptying it takes the row out.
void FormNewAttribute::ValueCombo_Change(int i) {
  if (SuppressValueEvents) return;
  treegrid::DataCombo* c = ValueCombo[static_cast<size_t>(i)];
  const int row = c->selectedRow();
  if (row < 0 || row >= setup_.Items.size()) setStatusText(" Ready.");
  else setStatusText(setup_.Items[row].Description + " ");
  // The last row has no follower to open or pull up, and AddButton was already enabled by the rows
  // before it.
  if (i == 11) return;
  // The rows below move up to close the gap: with A, B and C chosen, clearing B leaves A and C. If
  // the first row is empty afterwards, nothing is left to add.
  if (c->currentText().isEmpty()) {
    RemoveValueRow(i);
    if (ValueCombo[0]->currentText().isEmpty()) AddButton->setEnabled(false);
    return;
  }
  AddButton->setEnabled(true);
  // A row already open below may hold a value and its own frequency, so changing this one must not
  // touch it.
  if (ValueCombo[static_cast<size_t>(i + 1)]->isEnabled()) return;
  FreqCombo[static_cast<size_t>(i + 1)]->setEnabled(true);
  ValueCombo[static_cast<size_t>(i + 1)]->setEnabled(true);
  ValueText[static_cast<size_t>(i + 1)]->setEnabled(true);
  FreqCombo_Click(i + 1);
}

void FormNewAttribute::ValueText_Change(int i) {
  QLineEdit* t = ValueText[static_cast<size_t>(i)];
  // A paste, a drop or composed text is taken only when the whole text has the typed form.
  if (!SuppressValueEvents && !applyingKey_ && setup_.Kind == DomainKind::FreeNumeric &&
      !IsFreeNumericText(t->text())) {
    // The signals are blocked so that putting the old text back does not enter this handler again.
    // lastTexts_ holds the last text accepted for the row.
    const bool blocked = t->blockSignals(true);
    t->setText(lastTexts_[static_cast<size_t>(i)]);
    t->blockSignals(blocked);
    return;
  }
  // Updated even while events are suppressed, since text set by the code becomes the new state to
  // fall back to.
  lastTexts_[static_cast<size_t>(i)] = t->text();
  if (i == 11 || SuppressValueEvents) return;
  QLineEdit* next = ValueText[static_cast<size_t>(i + 1)];
  if (!t->text().trimmed().isEmpty()) {
    if (next->isEnabled()) return;
    FreqCombo[static_cast<size_t>(i + 1)]->setEnabled(true);
    ValueCombo[static_cast<size_t>(i + 1)]->setEnabled(true);
    next->setEnabled(true);
    setRowColour(i + 1, kEntryRowColour);
    AddButton->setEnabled(true);
    return;
  }
  // The next row is closed only if it is empty. If it holds a value, this row may just be in the
  // middle of being retyped, so nothing moves until ValueText_LostFocus.
  if (next->text().trimmed().isEmpty()) {
    FreqCombo[static_cast<size_t>(i + 1)]->setEnabled(false);
    ValueCombo[static_cast<size_t>(i + 1)]->setEnabled(false);
    next->setEnabled(false);
    setRowColour(i + 1, kWindowBackground);
  }
  if (i == 0 && ValueText[1]->text().isEmpty()) AddButton->setEnabled(false);
}

// Pulls the lower rows up once the user leaves an emptied row that still has a value below it.
// Doing this on each change would replace the text under the caret as soon as it was deleted.
void FormNewAttribute::ValueText_LostFocus(int i) {
  if (i == 11) return;
  if (ValueText[static_cast<size_t>(i)]->text().trimmed().isEmpty() &&
      !ValueText[static_cast<size_t>(i + 1)]->text().trimmed().isEmpty())
    RemoveValueRow(i);
}

// Returns true when the key has been dealt with and must not reach the box. Shortcuts such as
// paste, and keys without a printable character such as the arrows, go on to the box; the text
// they produce is checked in ValueText_Change.
bool FormNewAttribute::valueTextKey(int i, QKeyEvent* event) {
  if (setup_.Kind != DomainKind::FreeNumeric) return false;
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  QChar key;
  if (event->key() == Qt::Key_Backspace) key = QLatin1Char('\b');
  else if (!event->text().isEmpty() && event->text().at(0).isPrint()) key = event->text().at(0);
  else return false;
  QLineEdit* t = ValueText[static_cast<size_t>(i)];
  const std::optional<KeyOutcome> out = FreeNumericKey(t->text(), t->cursorPosition(), key);
  // Without an outcome the key is refused: the text stays as it is and the key is still swallowed.
  if (out) {
    // Tells ValueText_Change that this text comes from the key check and needs no second one. The
    // caret is set afterwards because setText moves it to the end.
    applyingKey_ = true;
    t->setText(out->Text);
    t->setCursorPosition(out->Caret);
    applyingKey_ = false;
  }
  return true;
}

void FormNewAttribute::RemoveValueRow(int i) {
  SuppressValueEvents = true;
  // For row 3, row 4 moves into 3, then 5 into 4, and so on until 11 moves into 10. The enabled
  // state and colour travel too, so the open empty row moves up with the values.
  for (int j = i; j <= 10; ++j) {
    const auto a = static_cast<size_t>(j), b = static_cast<size_t>(j + 1);
    FreqCombo[a]->setCurrentIndex(FreqCombo[b]->currentIndex());
    FreqCombo[a]->setEnabled(FreqCombo[b]->isEnabled());
    ValueCombo[a]->setCurrentIndex(ValueCombo[b]->currentIndex());
    ValueCombo[a]->setEnabled(ValueCombo[b]->isEnabled());
    ValueText[a]->setText(ValueText[b]->text());
    lastTexts_[a] = ValueText[b]->text();
    ValueText[a]->setEnabled(ValueText[b]->isEnabled());
    setRowColour(j, colours_[b]);
  }
  // Read before row 11 is cleared. If it held a value, all twelve rows were full; that value now
  // sits in row 10 and row 11 becomes the open entry row. Otherwise the entry row is further up
  // and row 11 is closed.
  const QString last = typedDomain() ? ValueText[11]->text() : ValueCombo[11]->currentText();
  FreqCombo[11]->setCurrentIndex(defaultFrequencyIndex_);
  ValueCombo[11]->clearChoice();
  ValueText[11]->clear();
  lastTexts_[11].clear();
  if (!last.isEmpty()) {
    FreqCombo[11]->setEnabled(true);
    ValueCombo[11]->setEnabled(true);
    ValueText[11]->setEnabled(true);
    setRowColour(11, kEntryRowColour);
  } else {
    FreqCombo[11]->setEnabled(false);
    ValueCombo[11]->setEnabled(false);
    ValueText[11]->setEnabled(false);
    setRowColour(11, kWindowBackground);
  }
  SuppressValueEvents = false;
}

// Leaves row 0 alone, since its state depends on the caller: failSetup closes it, while
// SetupValueDomain has just opened it.
void FormNewAttribute::ResetValueRows() {
  SuppressValueEvents = true;
  const bool typed = typedDomain();
  for (int i = 1; i < 12; ++i) {
    const auto k = static_cast<size_t>(i);
    FreqCombo[k]->setCurrentIndex(defaultFrequencyIndex_);
    FreqCombo[k]->setEnabled(false);
    ValueCombo[k]->clearChoice();
    ValueCombo[k]->setEnabled(false);
    ValueCombo[k]->setVisible(!typed);
    ValueText[k]->clear();
    lastTexts_[k].clear();
    ValueText[k]->setEnabled(false);
    ValueText[k]->setVisible(typed);
    setRowColour(i, kWindowBackground);
  }
  SuppressValueEvents = false;
}

// Reads the box that the domain shows, as the hidden one of the pair may be out of step. Blank
// text counts as no value, since AddAttribute stops at an empty result.
QString FormNewAttribute::GetRowValue(int i) const {
  if (typedDomain()) return ValueText[static_cast<size_t>(i)]->text().trimmed();
  return ValueCombo[static_cast<size_t>(i)]->currentText().trimmed();
}

// In a referring domain the list binds each entry to the node it points at. Other domains have no
// target node and get -1.
QString FormNewAttribute::GetRowTargetNodeID(int i) const {
  if (setup_.Kind != DomainKind::Referring) return QStringLiteral("-1");
  return ValueCombo[static_cast<size_t>(i)]->boundText();
}

void FormNewAttribute::PlaceChosenValue(const QString& value) {
  // Rows open one after another, so the last enabled one is the empty entry row. With all twelve
  // filled that is row 11, whose value is then replaced.
  int row = 0;
  while (row < 11 && ValueCombo[static_cast<size_t>(row + 1)]->isEnabled()) ++row;
  treegrid::DataCombo* c = ValueCombo[static_cast<size_t>(row)];
  if (setup_.Kind == DomainKind::Referring) {
    c->selectBound(value);
  } else {
    // A value that is not in the row's list changes nothing, so the tree cannot bring in a value
    // the domain does not offer.
    const int at = c->findText(value, Qt::MatchExactly);
    if (at >= 0) c->setCurrentIndex(at);
  }
}

// ---------------------------------------------------------------------------------------------
// References

void FormNewAttribute::LoadReferenceList() {
  // Stays empty when the read fails, so both lists end up with just their fixed entries and the
  // dialog can still be used.
  QVector<ReferenceEntry> refs;
  try {
    refs = ListReferences(main_.connection());
  } catch (const db::DbError& e) {
    ui::MsgBox(DatabaseRefusalMessage("The references of the knowledge base could not be read.", e,
                                      Program().KBDatabasePath),
               ui::Buttons::OK, ui::Icon::Exclamation, kAttributeDialogTitle);
  }
  Combo_Reference->clear();
  Combo_Reference2->clear();
  Combo_Reference->addItem(kSelectReference);
  Combo_Reference2->addItem(kSelectReference);
  Combo_Reference->setCurrentIndex(0);
  // Called by hand after each index set from code, since that does not emit activated. It brings
  // the tool tip into line and, for the second list, clears the fields.
  Combo_Reference_Click();
  Combo_Reference2->setCurrentIndex(0);
  Combo_Reference2_Click();
  Combo_Reference->addItem(kNewReference);
  // Two empty entries stand for the placeholder and the new-reference line, so indexes match
  // Combo_Reference. Combo_Reference2 has no new-reference line and is one behind: the third
  // reference is at 4 in the first list and at 3 in the second.
  referenceGuids_ = QStringList{QString(), QString()};
  for (const ReferenceEntry& r : refs) {
    const int i = Combo_Reference->count();
    Combo_Reference->addItem(r.Summary);
    Combo_Reference2->addItem(r.Summary);
    referenceGuids_ << r.RefGUID;
    // Preselects the reference used last, so several attributes from one source do not need it
    // chosen each time. An empty GUID means that none has been used yet.
    if (!Program().LastReferenceGUID.isEmpty() && r.RefGUID == Program().LastReferenceGUID) {
      Combo_Reference->setCurrentIndex(i);
      Combo_Reference_Click();
    }
  }
}

// Mode 0 returns to the main frame, 1 opens the frame for a new reference, 2 shows an existing
// one; other numbers do nothing.
void FormNewAttribute::ShowReferenceFrame(int mode) {
  if (mode == 0) {
    MainFrame->setEnabled(true);
    MainFrame->raise();
    Frame_RefDetails->setEnabled(false);
    Frame_RefDetails->hide();
    return;
  }
  if (mode != 1 && mode != 2) return;
  const bool create = mode == 1;
  Frame_RefDetails->setEnabled(true);
  Frame_RefDetails->setTitle(create ? "New Reference:" : "Reference Details:");
  Label_Reference2->setVisible(!create);
  Combo_Reference2->setVisible(!create);
  // This text is also the record of the mode: ButtonApply_Click and ButtonCancel_Click compare it
  // with Create. A changed wording here must be changed there too.
  ButtonApply->setText(create ? "Create" : "Select");
  ButtonCancel->setText(create ? "Cancel Action" : "Cancel");
  RefFields->setViewLook(!create);
  // Disabled while the reference frame lies over it, so the keyboard cannot reach the boxes
  // underneath.
  MainFrame->setEnabled(false);
  Frame_RefDetails->show();
  Frame_RefDetails->raise();
  if (create) {
    Combo_Reference2->setCurrentIndex(0);
    Combo_Reference2_Click();
    RefFields->Text_Authors()->setFocus();
  } else {
    const int i = Combo_Reference->currentIndex();
    // Goes from the first list's index to the second's: 4 becomes 3. The two fixed entries have no
    // details and become 0.
    Combo_Reference2->setCurrentIndex(i < 2 ? 0 : i - 1);
    Combo_Reference2_Click();
    Combo_Reference2->setFocus();
  }
}

void FormNewAttribute::Combo_Reference_Click() {
  // Index 1 is the new-reference line, so picking it opens the empty form instead of choosing a
  // reference.
  if (Combo_Reference->currentIndex() == 1) ShowReferenceFrame(1);
  Combo_Reference->setToolTip(Combo_Reference->currentText());
}

void FormNewAttribute::RefDetailsButton_Click() {
  if (Combo_Reference->currentIndex() != 1) ShowReferenceFrame(2);
}

void FormNewAttribute::Combo_Reference2_Click() {
  const int i = Combo_Reference2->currentIndex();
  // The + 1 goes from this list's index to referenceGuids_, and the bound is tested on the shifted
  // index. Index 0, or one beyond the GUIDs, clears the fields.
  if (i > 0 && i + 1 < referenceGuids_.size()) {
    try {
      RefFields->show(ReadReference(main_.connection(), referenceGuids_[i + 1].trimmed()));
    } catch (const db::DbError& e) {
      RefFields->clear();
      ui::MsgBox(DatabaseRefusalMessage("The reference could not be read.", e, Program().KBDatabasePath),
                 ui::Buttons::OK, ui::Icon::Exclamation, kAttributeDialogTitle);
    }
  } else {
    RefFields->clear();
  }
  Combo_Reference2->setToolTip(Combo_Reference2->currentText());
}

void FormNewAttribute::ButtonApply_Click() {
  if (ButtonApply->text() != QLatin1String("Create")) {
    const int i = Combo_Reference2->currentIndex();
    // The way back from the second list's index to the first's: 3 becomes 4, and the placeholder
    // stays 0.
    Combo_Reference->setCurrentIndex(i < 1 ? 0 : i + 1);
    Combo_Reference_Click();
    ShowReferenceFrame(0);
    return;
  }
  if (RefFields->Text_Authors()->text().trimmed().isEmpty()) {
    ui::MsgBox("Authors is a required field.", ui::Buttons::OK, ui::Icon::None, "Missing Authors");
    return;
  }
  try {
    const QString guid = InsertNewReference(main_.connection(), RefFields->fields());
    // Set before the reload so that LoadReferenceList finds the new GUID and selects it. When
    // writing fails, the frame stays open with the typed fields still in it.
    Program().LastReferenceGUID = guid;
    LoadReferenceList();
    // The new summary may be longer than the ones the dialog was last fitted to.
    fitClosedWidth();
  } catch (const ReferenceError& e) {
    ui::MsgBox(e.message(), ui::Buttons::OK, ui::Icon::Exclamation, kAttributeDialogTitle);
    return;
  } catch (const db::DbError& e) {
    ui::MsgBox(DatabaseRefusalMessage("The new reference was not written.", e, Program().KBDatabasePath),
               ui::Buttons::OK, ui::Icon::Exclamation, kAttributeDialogTitle);
    return;
  }
  ShowReferenceFrame(0);
}

void FormNewAttribute::ButtonCancel_Click() {
  // A cancelled creation would leave the new-reference line selected, which is not a reference, so
  // the list goes back to its placeholder. Cancelling the details view leaves the selection alone.
  if (ButtonApply->text() == QLatin1String("Create")) {
    Combo_Reference->setCurrentIndex(0);
    Combo_Reference_Click();
  }
  ShowReferenceFrame(0);
}

// ---------------------------------------------------------------------------------------------
// Hierarchy view

void FormNewAttribute::HierarchyButton_Click() {
  // Works as a switch: the first half opens the view beside the rows, the second closes it and
  // gives the window its earlier place.
  ui::BusyPointer busy;
  ui::UpdateLock lock(this);
  if (!hierarchyShown_) {
    setMaximumWidth(QWIDGETSIZE_MAX);
    viewClosedPlacement_ = QRect(pos(), size());
    // As it was last open, as far as the screen holds it: its title bar and close box in sight.
    const QRect work = ui::workAreaOf(this);
    QSize open = viewOpenPlacement_.size();
    if (!work.isEmpty()) open = open.boundedTo(work.size() - ui::frameExtra(this));
    // The minimum must not exceed the width the screen allows, or it would push the dialog past
    // the work area.
    setMinimumWidth(std::min(px(kClosedInnerWidth + kHierarchyLeastWidth, this), open.width()));
    // Set before the window is placed, because the resize that follows runs layoutControls, which
    // goes by this flag.
    hierarchyShown_ = true;
    // Whole on the work area: the window layer keeps it there.
    ui::placeWindow(this, QRect(viewOpenPlacement_.topLeft(), open + ui::frameExtra(this)));
    // The tree shows the domain of the current attribute, so the attribute must not change while
    // it is open.
    CheckAttType[0]->setEnabled(false);
    CheckAttType[1]->setEnabled(false);
    AttributeCombo->setEnabled(false);
    HierarchyButton->setText("Hide &Hierarchy");
    FrameHierarchy->show();
    FrameHierarchy->raise();
    // A dialog that could not grow (it had the work area's width already) gets no resize event.
    layoutControls();
    try {
      treegrid::DataControl* control =
          setup_.Kind == DomainKind::Referring ? ADOConnectionHierarchy2 : ADOConnectionHierarchy1;
      // The grid is detached while its source is changed and read, and attached when the records
      // are there. If the read throws, it stays detached and shows no rows of an earlier
      // hierarchy.
      dxTreeListHierarchy->setDataControl(nullptr);
      control->setRecordSource(HierarchyRecordSource(setup_, nodeTable_));
      control->refresh();
      dxTreeListHierarchy->setDataControl(control);
      dxTreeListHierarchy->createColumnsFromFields();
      const QString valueField = HierarchyValueField(setup_);
      for (treegrid::TreeColumn* c : dxTreeListHierarchy->columns()) {
        const QString f = c->fieldName();
        const bool value = f.compare(valueField, Qt::CaseInsensitive) == 0;
        // Of the fields in the record source, the value and its comment alone are shown; the keys
        // and IsValid are needed by the code but not by the reader.
        c->setVisible(value || f == QLatin1String("Comment"));
        if (setup_.Kind == DomainKind::Referring) {
          if (value) {
            c->setWidth(3500);
            c->setSortOrder(treegrid::SortOrder::Ascending);
          } else if (f == QLatin1String("Comment")) {
            c->setWidth(1000);
          }
        }
      }
      if (setup_.Kind == DomainKind::Referring) {
        dxTreeListHierarchy->fullExpand();
      } else {
        // A single root would leave one closed line on view, so its first level is opened. With
        // several roots nothing is opened. The widths are fitted last, for the nodes then in
        // sight.
        if (dxTreeListHierarchy->rootCount() == 1) dxTreeListHierarchy->root(0)->setExpanded(true);
        dxTreeListHierarchy->fitOpenColumns();
      }
    } catch (const db::DbError& e) {
      const QString file = setup_.Kind == DomainKind::Referring ? Program().KBDatabasePath : Program().OntologyDBPath;
      ui::MsgBox(DatabaseRefusalMessage("The hierarchy could not be read.", e, file), ui::Buttons::OK,
                 ui::Icon::Exclamation, kAttributeDialogTitle);
    }
    hierarchyButtonColour_ = kButtonFace;
    // Every 750 ms the button changes its colour for as long as the view is open, as a reminder
    // that it closes the view.
    HierarchyTimer->start(750);
    return;
  }
  HierarchyTimer->stop();
  // A maximised size is not kept as the open size: SizingButton_Click stored the earlier place
  // before it enlarged the window.
  if (hierarchyMaximised_) hierarchyMaximised_ = false;
  else viewOpenPlacement_ = QRect(pos(), size());
  hierarchyShown_ = false;
  // Uses closedInnerTw_ as it is now, which may have grown since the view was opened. It then
  // holds even though the remembered closed size is older.
  setMinimumWidth(px(closedInnerTw_, this));
  setMaximumWidth(px(closedInnerTw_, this));
  ui::placeWindow(this, QRect(viewClosedPlacement_.topLeft(), viewClosedPlacement_.size() + ui::frameExtra(this)));
  FrameHierarchy->lower();
  FrameHierarchy->hide();
  layoutControls();
  HierarchyButton->setText("View &Hierarchy");
  hierarchyButtonColour_ = kButtonFace;
  HierarchyButton->setStyleSheet({});
  AttributeCombo->setEnabled(true);
  CheckAttType[0]->setEnabled(true);
  CheckAttType[1]->setEnabled(true);
}

void FormNewAttribute::closeHierarchyIfShown() {
  if (hierarchyShown_) HierarchyButton_Click();
}

void FormNewAttribute::HierarchyTimer_Timer() {
  if (!hierarchyShown_) return;
  hierarchyButtonColour_ = hierarchyButtonColour_ == kButtonFace ? kFlashColour : kButtonFace;
  if (hierarchyButtonColour_ == kButtonFace) HierarchyButton->setStyleSheet({});
  else paintBackground(HierarchyButton, hierarchyButtonColour_);
}

void FormNewAttribute::SizingButton_Click() {
  // The second click goes back to the place stored by the first, with the frame added since the
  // stored size leaves it out.
  if (hierarchyMaximised_) {
    hierarchyMaximised_ = false;
    ui::placeWindow(this, QRect(viewOpenPlacement_.topLeft(), viewOpenPlacement_.size() + ui::frameExtra(this)));
    return;
  }
  hierarchyMaximised_ = true;
  // Has to be stored before the window is enlarged, as it is what both restoring and closing the
  // view go back to.
  viewOpenPlacement_ = QRect(pos(), size());
  // Over the work area, its title bar and borders included.
  QRect work = ui::workAreaOf(this);
  if (work.isEmpty()) work = QRect(0, 0, 1024, 768);
  ui::placeWindow(this, work);
}

void FormNewAttribute::WordWrapButton_Click() {
  dxTreeListHierarchy->setWordWrapEnabled(!dxTreeListHierarchy->isWordWrapEnabled());
}

void FormNewAttribute::FindButton_Click() {
  // A blank search does nothing, so the marks of the last search stay.
  if (FindText->text().trimmed().isEmpty()) return;
  ui::BusyPointer busy;
  ui::UpdateLock lock(this);
  try {
    // Searches the same database that the tree was filled from. The ids found are matched with the
    // tree's NodeIDs, so a different source would mark the wrong nodes.
    db::Connection& c = setup_.Kind == DomainKind::Referring ? main_.connection() : *ontology_;
    const QSet<qint64> found = SearchHierarchy(c, setup_, nodeTable_, FindText->text());
    MarkFoundNodes(dxTreeListHierarchy, found);
  } catch (const db::DbError& e) {
    const QString file = setup_.Kind == DomainKind::Referring ? Program().KBDatabasePath : Program().OntologyDBPath;
    ui::MsgBox(DatabaseRefusalMessage("The search could not be made.", e, file), ui::Buttons::OK, ui::Icon::Exclamation,
               kAttributeDialogTitle);
  }
  // The marks show through the cell draw handler, so the visible cells have to be drawn again.
  dxTreeListHierarchy->viewport()->update();
}

void FormNewAttribute::hierarchyDoubleClick() {
  // Set by eventFilter at the mouse press. Without it, a double click on the empty area would
  // choose the node that had the focus before.
  if (!hierarchyMouseOnNode_) return;
  TreeNode* n = dxTreeListHierarchy->focusedNode();
  // A node is taken when its IsValid is -1; others are there to show the structure and cannot be
  // chosen.
  if (!n || n->value("IsValid").toInt() != -1) return;
  // PlaceChosenValue looks up a referring value by its bound node id and others by the text shown,
  // so the two kinds are handed over in different forms.
  PlaceChosenValue(setup_.Kind == DomainKind::Referring ? QString::number(n->value("NodeID").toLongLong())
                                                        : n->text(HierarchyValueField(setup_)));
}

void FormNewAttribute::MenuCopy_Click() { CopyFocusedCell(dxTreeListHierarchy, HierarchyValueField(setup_)); }

// ---------------------------------------------------------------------------------------------
// Adding and closing

void FormNewAttribute::refreshDetailsTree() {
  treegrid::TreeGrid* tree = main_.dxTreeList_Single();
  // The search starts at the first root. With an empty tree the refresh gets null in place of a
  // node.
  TreeNode* focus = tree->rootCount() > 0 ? FindNodeByID(tree->root(0), focusedId_) : nullptr;
  main_.RefreshDetailsTree(focus);
}

// Checks the entries, gathers the rows, writes them and empties the form. The outcome tells
// confirmClose whether the dialog may close: anything but Added keeps it open with the entries
// still there.
FormNewAttribute::AddOutcome FormNewAttribute::AddAttribute() {
  if (UserIDText->text().trimmed().isEmpty()) {
    ui::MsgBox("User Initials can not be blank.", ui::Buttons::OK, ui::Icon::Information, "User Initials Required");
    return AddOutcome::Refused;
  }
  if (ContactInfoText->text().trimmed().isEmpty()) {
    ui::MsgBox("Contact Info can not be blank.", ui::Buttons::OK, ui::Icon::Information, "Contact Info Required");
    return AddOutcome::Refused;
  }
  const int ref = Combo_Reference->currentIndex();
  // Indexes 0 and 1 are caught by their empty GUIDs, so neither the placeholder nor the
  // new-reference line passes as a reference.
  if (ref <= 0 || ref >= referenceGuids_.size() || referenceGuids_[ref].isEmpty()) {
    ui::MsgBox("A reference is required.", ui::Buttons::OK, ui::Icon::Information, "Reference Required");
    return AddOutcome::Refused;
  }
  const QString guid = referenceGuids_[ref].trimmed();
  // Kept for the next time the references are loaded, even if the add itself is refused or fails
  // further on.
  Program().LastReferenceGUID = guid;
  ui::BusyPointer busy;
  ui::ShowStatus("Adding attribute(s)...");

  AddRequest q;
  q.FocusedNodeID = focusedId_;
  q.Attribute = AttributeCombo->currentText().trimmed();
  q.Referring = setup_.Kind == DomainKind::Referring;
  q.InverseAttribute = setup_.CurrentInverseAttribute;
  q.EntBy = UserIDText->text();
  q.Ref = guid;
  q.Comment = CommentText->toPlainText().trimmed();
  q.ResponsibleAuthority = ContactInfoText->text();
  // Stops at the first row without a value, so anything after a gap would be left out. The row
  // handlers close gaps for this reason.
  for (int i = 0; i < 12; ++i) {
    AddValueRow row;
    row.FrequencyCode = FreqCombo[static_cast<size_t>(i)]->currentText();
    if (q.Referring) {
      bool ok = false;
      // An entry without a valid number bound to it has no target node and ends the list like an
      // empty row.
      row.TargetNodeID = GetRowTargetNodeID(i).toLongLong(&ok);
      if (!ok || ValueCombo[static_cast<size_t>(i)]->currentText().isEmpty()) break;
    } else {
      row.Value = GetRowValue(i);
      if (row.Value.isEmpty()) break;
    }
    q.Rows.append(row);
  }
  // Typed values carry no list value to compare, so only list rows can be duplicates.
  const bool listed = setup_.Kind == DomainKind::ValueTable || q.Referring;
  // Equal values are refused for reified attributes and for references; for other listed
  // attributes they are let through. References are compared by target node, as the second
  // argument tells HasDuplicateValues.
  if (listed && (setup_.AttributeIsReified || q.Referring) && HasDuplicateValues(q.Rows, q.Referring)) {
    ui::MsgBox(setup_.DuplicateValueMessage, ui::Buttons::OK, ui::Icon::Information, "Duplicate Attribute");
    DoneButton->setFocus();
    ui::ShowStatus("Ready.");
    return AddOutcome::Duplicate;
  }
  try {
    // Loaded inside the try, so a failure to read the rules is reported in the same way as a
    // failed write and happens before anything is written.
    const kb::InheritanceRules rules = kb::InheritanceRules::Load(*ontology_);
    AddAttributeValues(main_.connection(), nodeTable_, Program().Kind().Kind, rules, q);
  } catch (const db::DbError& e) {
    refreshDetailsTree();
    ui::ShowStatus("Ready.");
    ui::MsgBox(DatabaseRefusalMessage("The attribute \"" + q.Attribute + "\" was not added to \"" + TargetText->text() +
                                          "\"; nothing was changed.",
                                      e, Program().KBDatabasePath),
               ui::Buttons::OK, ui::Icon::Exclamation, kAttributeDialogTitle);
    return AddOutcome::Failed;
  }
  main_.SetCommitNeeded();
  refreshDetailsTree();
  // Empties the rows and disables AddButton, so closing right after an add asks no question. The
  // comment text is not cleared and serves for the next values too.
  SetupValueDomain();
  DoneButton->setFocus();
  ui::ShowStatus("Ready.");
  return AddOutcome::Added;
}

bool FormNewAttribute::confirmClose() {
  // An enabled AddButton means that at least one value has been entered and not yet added, so it
  // doubles as the sign of unsaved work.
  if (!AddButton->isEnabled()) return true;
  const ui::Answer a =
      ui::MsgBox("Would you like to add the currently specified attribute before closing this form?",
                 ui::Buttons::YesNoCancel, ui::Icon::Question);
  if (a == ui::Answer::No) return true;
  // Cancel, or any other answer, keeps the dialog open. After Yes it closes only if the add
  // succeeded; a missing reference, for example, brings the user back to the form.
  if (a != ui::Answer::Yes) return false;
  return AddAttribute() == AddOutcome::Added;
}

void FormNewAttribute::DoneButton_Click() {
  if (!confirmClose()) return;
  // Set before accept, so that a close event that follows does not ask the same question again.
  closing_ = true;
  accept();
}

void FormNewAttribute::closeEvent(QCloseEvent* event) {
  if (closing_ || confirmClose()) {
    closing_ = true;
    event->accept();
    // The base class rejects a visible dialog here, which leads to done(), where the view is
    // closed and the dialog's place remembered.
    QDialog::closeEvent(event);
    return;
  }
  event->ignore();
}

void FormNewAttribute::keyPressEvent(QKeyEvent* event) {
  // No cancel button: Escape closes nothing; Enter in the search box searches.
  if (event->key() == Qt::Key_Escape) return;
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && FindText->hasFocus()) {
    FindButton_Click();
    return;
  }
  // Swallowed because QDialog would press its default button on Enter, which could add or close
  // while the user is still typing.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
  QDialog::keyPressEvent(event);
}

void FormNewAttribute::done(int result) {
  // Closed first so that the place remembered below is that of the dialog without the view.
  // Accepting and rejecting both come through here.
  closeHierarchyIfShown();
  RememberDialogPlace(this, Program().AttributeDialog);
  QDialog::done(result);
}

bool FormNewAttribute::eventFilter(QObject* watched, QEvent* event) {
  if (watched == UserIDText && event->type() == QEvent::KeyPress) {
    // Keeps the space key out of the user initials, which AddAttribute requires to be more than
    // blanks.
    if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) return true;
  }
  // The filter is active as soon as it is installed: setting the font of UserIDText in
  // buildCommentControls already sends an event here, before the grid is built. Hence the test for
  // null.
  if (dxTreeListHierarchy && watched == dxTreeListHierarchy->viewport()) {
    if (event->type() == QEvent::MouseButtonPress) {
      auto* me = static_cast<QMouseEvent*>(event);
      // Runs for each mouse button, so a right click also moves the focus and the menu's Copy
      // takes the node under the pointer.
      TreeNode* n = dxTreeListHierarchy->nodeAt(me->position().toPoint());
      hierarchyMouseOnNode_ = n != nullptr;
      if (n) dxTreeListHierarchy->setFocusedNode(n);
    } else if (event->type() == QEvent::MouseButtonRelease) {
      auto* me = static_cast<QMouseEvent*>(event);
      if (me->button() == Qt::RightButton) {
        // Copy works on the focused node, so it is off when the press hit no node and an older
        // focus would be copied.
        for (QAction* a : HierarchyContextMenu->actions())
          if (a->text() == QLatin1String("Copy")) a->setEnabled(hierarchyMouseOnNode_);
        HierarchyContextMenu->popup(me->globalPosition().toPoint());
        return true;
      }
    }
  }
  for (int i = 0; i < 12; ++i) {
    const auto k = static_cast<size_t>(i);
    if (watched == ValueText[k]) {
      // A key that valueTextKey has applied or refused ends here. The loss of focus below is only
      // noted and still goes on to the box.
      if (event->type() == QEvent::KeyPress && valueTextKey(i, static_cast<QKeyEvent*>(event))) return true;
      if (event->type() == QEvent::FocusOut) ValueText_LostFocus(i);
    } else if (watched == ValueCombo[k]) {
      // Backspace clears the whole choice instead of one character, since part of a listed value
      // would not be a value.
      if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backspace) {
        ValueCombo[k]->clearChoice();
        return true;
      }
      if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        // Pointing at a box shows the description of its choice without opening the list. A box
        // with nothing chosen leaves the status text as it is.
        const int row = ValueCombo[k]->selectedRow();
        if (row >= 0 && row < setup_.Items.size()) setStatusText(setup_.Items[row].Description + " ");
      }
      if (event->type() == QEvent::FocusOut) setStatusText(" Ready.");
    }
  }
  return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// The command

void ShowAttributeDialog(EditorWindow& main) {
  // The dialog works on the focused node and would have nothing to add to without one, so the
  // command then does nothing.
  TreeNode* n = main.dxTreeList_Single()->focusedNode();
  if (!n) return;
  const QString type = n->value("NodeType").toString();
  // Nodes of these three types take no attributes of their own, so the command ends without a
  // message.
  if (type == QLatin1String("referring") || type == QLatin1String("root") || type == QLatin1String("inherited")) return;
  // Asked before the dialog is built, so the user does not fill in a form that could not be
  // written.
  if (!KnowledgeBaseFree(main.connection(), FileUse::Write, QStringLiteral("No attribute was added."))) return;
  FormNewAttribute dialog(main);
  // The constructor has already shown why the ontology could not be read, so nothing more is said
  // here.
  if (!dialog.loaded()) return;
  dialog.exec();
}

}  // namespace tq::editor

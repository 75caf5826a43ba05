/*
 * Shows the values of one ontology attribute as a tree and lets the user search them and copy a
 * cell. The constructor opens its own read-only connection, fills the combo and loads the first
 * attribute; later choices in the combo go through LoadAttribute as well. LoadAttribute turns an
 * attribute into a value table and two columns, binds the tree through the data control, and only
 * then sets domain_ and attribute_. Searching, clearing and copying rely on those two, so an empty
 * domain_ means that no hierarchy has loaded yet.
 */
#include "matcher/shell/HierarchyBrowser.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QToolButton>

#include "common/DatabaseRefusal.h"
#include "common/HierarchyTree.h"
#include "common/WinMsgListener.h"
#include "kb/Ontology.h"
#include "kb/SqlText.h"
#include "matcher/shell/MatcherMain.h"
#include "matcher/shell/MdiFrame.h"
#include "matcher/store/InstallPaths.h"
#include "platform/db/Database.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guards.h"
#include "platform/ui/Status.h"
#include "platform/ui/Units.h"

namespace tq::matcher {

using treegrid::TreeGrid;
using treegrid::TreeNode;

namespace {

const QString kTitle = QStringLiteral("Value Hierarchy");

// The inner SELECT must yield no NULL Attribute, because NOT IN is then true for no row and the
// list would come out empty.
QString attributeListSql() {
  return QStringLiteral("   SELECT DISTINCT Attribute ") + "     FROM tbl_EntAttList " +
         "    WHERE (EntAttLink = 'Primary' OR EntAttLink = 'Both') " + "      AND Attribute NOT IN (SELECT Attribute " +
         "                              FROM tbl_AttList " +
         "                             WHERE ValueDomain = 'ExistingEntities' " +
         "                                OR ValueDomain = 'FreeText' " +
         "                                OR ValueDomain = 'FreeNumeric') " + " ORDER BY Attribute ";
}

// A name as the catalog spells it, or an empty text when the catalog does not have it.
QString catalogName(const QStringList& names, const QString& name) {
  // The comparison ignores case but the catalog's own spelling is returned, so later exact
  // comparisons with field names hold.
  for (const QString& n : names)
    if (n.compare(name, Qt::CaseInsensitive) == 0) return n;
  return {};
}

}  // namespace

QStringList HierarchyAttributes(db::Connection& ontology) {
  const db::Recordset rs = ontology.query(attributeListSql());
  QStringList out;
  for (int r = 0; r < rs.rowCount(); ++r) out << rs.value(r, 0).toString();
  return out;
}

// Builds the controls first, then opens the ontology and loads the first attribute. A failure to
// open or read it is reported and leaves an empty combo, so the dialog still appears but shows no
// hierarchy.
FormHierarchy::FormHierarchy(QWidget* parent) : QDialog(parent) {
  setObjectName("Form_Hierarchy");
  setWindowTitle(kTitle);
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  resize(ui::px(9135) - 8, ui::px(6375) - 30);
  setMinimumSize(ui::px(8700) - 8, ui::px(3500) - 30);
  AttributeCombo = new QComboBox(this);
  AttributeCombo->setObjectName("AttributeCombo");
  ui::placeTw(AttributeCombo, 60, 60, 3735, 315);
  Label_Search = new QLabel("Search:", this);
  Label_Search->setObjectName("Label_Search");
  Label_Search->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  FindText = new QLineEdit(this);
  FindText->setObjectName("FindText");
  FindButton = new QPushButton("Search", this);
  FindButton->setObjectName("FindButton");
  FindButton->setToolTip("Start Search");
  FindButton->setDefault(true);
  ClearSearchButton = new QPushButton("C", this);
  ClearSearchButton->setObjectName("ClearSearchButton");
  ClearSearchButton->setToolTip("Clear Search Results");
  WordWrapButton = new QToolButton(this);
  WordWrapButton->setObjectName("WordWrapButton");
  WordWrapButton->setToolTip("Toggle Wordwrap");
  WordWrapButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  ADOConnectionHierarchy = new treegrid::DataControl(this);
  ADOConnectionHierarchy->setObjectName("ADOConnectionHierarchy");
  dxTreeListHierarchy = new TreeGrid(this);
  dxTreeListHierarchy->setObjectName("dxTreeListHierarchy");
  dxTreeListHierarchy->setKeyField("NodeID");
  dxTreeListHierarchy->setParentField("ParentNodeID");
  dxTreeListHierarchy->setFitOpenColumns(true);
  // Selection and focus win over a search mark, so a hit under the cursor is drawn white on red
  // and other hits black on yellow. The mark's type is tested first because a mark can also hold a
  // field name as text, which is not painted here.
  dxTreeListHierarchy->setCellDrawHandler([](const treegrid::CellDrawInfo& info, treegrid::CellStyle& style) {
    if (!info.node) return;
    if (info.selected || info.focused) {
      style.background = ui::colorFromBgr(0x000000FF);
      style.text = ui::colorFromBgr(0x00FFFFFF);
    } else if (info.node->searchMark().typeId() == QMetaType::Bool && info.node->searchMark().toBool()) {
      style.background = ui::colorFromBgr(0x0000FFFF);
      style.text = ui::colorFromBgr(0x00000000);
    }
  });
  // Mouse events of a scrolling view arrive at its viewport, so the filter that opens the context
  // menu has to sit there and not on the tree.
  dxTreeListHierarchy->viewport()->installEventFilter(this);

  HierarchyContextMenu = MakeHierarchyContextMenu(this, dxTreeListHierarchy, [this] { MenuCopy_Click(); });

  connect(FindButton, &QPushButton::clicked, this, [this] { FindButton_Click(); });
  connect(ClearSearchButton, &QPushButton::clicked, this, [this] { ClearSearchButton_Click(); });
  connect(WordWrapButton, &QToolButton::clicked, this, [this] { WordWrapButton_Click(); });

  // The listener gets the same minimum size as setMinimumSize above, but unconverted. Without a
  // main frame there is no subclasser to attach to, and listener_ stays null.
  if (MdiFrame* frame = MdiFrame::instance()) {
    listener_ = new WinMsgListener(this);
    listener_->rTwipsMinHeight = 3500;
    listener_->rTwipsMinWidth = 8700;
    listener_->SubClasserStart(this, frame->TarnSubClasser());
  }

  QStringList attributes;
  try {
    ontology_ = std::make_unique<db::Connection>(store::paths().OntDBPath, db::Connection::Mode::ReadOnly);
    attributes = HierarchyAttributes(*ontology_);
  } catch (const db::DbError& e) {
    ui::MsgBox(DatabaseRefusalMessage("The ontology could not be read.", e), ui::Buttons::OK, ui::Icon::Exclamation, kTitle);
  }
  ADOConnectionHierarchy->setConnection(ontology_.get());
  AttributeCombo->addItems(attributes);
  // Connected only after the combo is filled, since adding the first item changes the current text
  // and would already start a load. loading_ keeps out the changes that LoadAttribute itself makes
  // to the combo.
  connect(AttributeCombo, &QComboBox::currentTextChanged, this, [this](const QString& text) {
    if (!loading_) LoadAttribute(text);
  });
  if (!attributes.isEmpty()) LoadAttribute(attributes.first());
}

// Members are destroyed before the base class deletes the child widgets, so ontology_ would be
// gone while the tree and data control still referred to it. Both are detached here first, the
// tree before the control.
FormHierarchy::~FormHierarchy() {
  dxTreeListHierarchy->setDataControl(nullptr);
  ADOConnectionHierarchy->setConnection(nullptr);
}

// Matches the caption exactly and gives null when no item has it, so callers must check the
// result.
QAction* FormHierarchy::menuItem(const QString& caption) const {
  for (QAction* a : HierarchyContextMenu->actions())
    if (a->text() == caption) return a;
  return nullptr;
}

// Resolves everything that can fail on names before touching the tree, so most refusals leave the
// shown hierarchy bound. Blank text or a missing connection returns false without a message.
bool FormHierarchy::LoadAttribute(const QString& text) {
  if (text.trimmed().isEmpty() || !ontology_) return false;
  ui::BusyPointer busy;
  // The guards are undone by their destructors, so each return path restores the pointer, the
  // updates and the window.
  ui::UpdateLock lock(this);
  ui::DisabledWindow disabled(this);
  const QString shownSource = ADOConnectionHierarchy->recordSource();
  try {
    const kb::Ontology ontology(*ontology_);
    const std::optional<kb::OntologyAttribute> att = ontology.attribute(text);
    if (!att) throw db::DbError(QString("The attribute '%1' is not in tbl_AttList.").arg(text));
    QString why;
    const std::optional<QString> domain = ontology.ResolveValueDomain(att->Attribute, &why);
    if (!domain) throw db::DbError(why);
    // Names enter the statement only as the catalog has them, bracketed.
    const QString table = kb::IsPlainIdentifier(*domain) ? catalogName(ontology_->tables(), "tbl" + *domain) : QString();
    if (table.isEmpty()) throw db::DbError(QString("The value domain '%1' has no value table.").arg(*domain));
    QStringList columns;
    // The value column is named after the domain, the comment column after the attribute. For an
    // attribute A with domain D the statement reads [D] and [ACom] from [tblD], and both columns
    // must exist.
    for (const db::ColumnInfo& c : ontology_->columns(table)) columns << c.name;
    const QString valueColumn = catalogName(columns, *domain);
    const QString commentColumn = catalogName(columns, att->Attribute + "Com");
    if (valueColumn.isEmpty() || commentColumn.isEmpty())
      throw db::DbError(QString("The value table '%1' lacks the columns of '%2'.").arg(table, att->Attribute));
    // The tree is unbound while the source changes. The null data control also tells the handler
    // below that the old source has to be put back.
    dxTreeListHierarchy->setDataControl(nullptr);
    ADOConnectionHierarchy->setRecordSource("SELECT NodeID, ParentNodeID, [" + valueColumn + "], [" + commentColumn +
                                            "] AS Comment  FROM [" + table + "] ");
    ADOConnectionHierarchy->refresh();
    dxTreeListHierarchy->setDataControl(ADOConnectionHierarchy);
    dxTreeListHierarchy->createColumnsFromFields();
    // A single top node would otherwise hide the whole hierarchy behind one closed branch.
    if (dxTreeListHierarchy->rootCount() == 1) dxTreeListHierarchy->root(0)->setExpanded(true);
    // NodeID and ParentNodeID are needed to build the tree but are not shown.
    for (treegrid::TreeColumn* c : dxTreeListHierarchy->columns())
      c->setVisible(c->fieldName() == valueColumn || c->fieldName() == QLatin1String("Comment"));
    dxTreeListHierarchy->fitOpenColumns();
    // Set last, so that after a failure they still name the hierarchy loaded before.
    domain_ = valueColumn;
    attribute_ = att->Attribute;
  } catch (const db::DbError& e) {
    // The hierarchy shown before stays, with its domain.
    if (!domain_.isEmpty() && dxTreeListHierarchy->dataControl() == nullptr) {
      // A second failure is swallowed, because the first one is the error reported below.
      try {
        ADOConnectionHierarchy->setRecordSource(shownSource);
        ADOConnectionHierarchy->refresh();
        dxTreeListHierarchy->setDataControl(ADOConnectionHierarchy);
      } catch (const db::DbError&) {
      }
    }
    ui::MsgBox(DatabaseRefusalMessage("The hierarchy of \"" + text.trimmed() + "\" could not be read.", e), ui::Buttons::OK,
               ui::Icon::Exclamation, kTitle);
    // Puts the combo back on the attribute still shown. Before any successful load there is none,
    // and the combo keeps the user's choice.
    if (AttributeCombo->currentText() != attribute_ && !attribute_.isEmpty()) {
      loading_ = true;
      AttributeCombo->setCurrentText(attribute_);
      loading_ = false;
    }
    AttributeCombo->setFocus();
    return false;
  }
  // Applies when the call did not come from the combo; loading_ stops the change from loading the
  // same attribute again.
  if (AttributeCombo->currentText() != text) {
    loading_ = true;
    AttributeCombo->setCurrentText(text);
    loading_ = false;
  }
  return true;
}

// Finds the text anywhere in the value or the comment. It is trimmed only for the empty test, so
// spaces typed around a word count in the search.
void FormHierarchy::FindButton_Click() {
  if (FindText->text().trimmed().isEmpty() || domain_.isEmpty()) return;
  ui::BusyPointer busy;
  ui::UpdateLock lock(this);
  try {
    // The names in the statement come from the catalog and the last successful load, while the
    // typed text is passed only as a bound value.
    const QString table = catalogName(ontology_->tables(), "tbl" + domain_);
    const QString pattern = "%" + FindText->text() + "%";
    const db::Recordset rs =
        ontology_->query("SELECT NodeID FROM [" + table + "] WHERE [" + domain_ + "] LIKE ? OR [" + attribute_ +
                             "Com] LIKE ? ORDER BY NodeID DESC",
                         {pattern, pattern});
    QSet<qint64> hits;
    for (int r = 0; r < rs.rowCount(); ++r) hits.insert(rs.value(r, 0).toLongLong());
    MarkFoundNodes(dxTreeListHierarchy, hits);
  } catch (const db::DbError& e) {
    ui::MsgBox(DatabaseRefusalMessage("The search could not be made.", e), ui::Buttons::OK, ui::Icon::Exclamation, kTitle);
  }
  dxTreeListHierarchy->viewport()->update();
}

void FormHierarchy::ClearSearchButton_Click() {
  if (domain_.isEmpty()) return;
  ui::BusyPointer busy;
  ui::UpdateLock lock(this);
  // Goes through the nodes of closed branches too, since a mark there would show up again on
  // opening.
  for (TreeNode* n : dxTreeListHierarchy->allNodes()) n->setSearchMark(false);
  dxTreeListHierarchy->viewport()->update();
}

void FormHierarchy::WordWrapButton_Click() {
  dxTreeListHierarchy->setWordWrapEnabled(!dxTreeListHierarchy->isWordWrapEnabled());
}

// Focuses the node under the pointer because Copy works on the focused cell. A press on empty
// space leaves the focus alone and disables Copy.
void FormHierarchy::PrepareContextMenu(const QPoint& pos) {
  TreeNode* n = dxTreeListHierarchy->nodeAt(pos);
  pressOnNode_ = n != nullptr;
  if (n) dxTreeListHierarchy->setFocusedNode(n);
  if (QAction* copy = menuItem("Copy")) copy->setEnabled(pressOnNode_);
}

void FormHierarchy::MenuCopy_Click() { CopyFocusedCell(dxTreeListHierarchy, domain_); }

bool FormHierarchy::eventFilter(QObject* watched, QEvent* event) {
  if (watched == dxTreeListHierarchy->viewport() && event->type() == QEvent::MouseButtonRelease) {
    auto* me = static_cast<QMouseEvent*>(event);
    if (me->button() == Qt::RightButton) {
      // The node is looked up in viewport coordinates, but the menu opens at screen coordinates.
      // Returning true keeps the release from the tree.
      PrepareContextMenu(me->position().toPoint());
      HierarchyContextMenu->popup(me->globalPosition().toPoint());
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void FormHierarchy::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The search row from the right edge, each control at its design width or what its caption
  // needs; the row as high as its controls need.
  const int rowHeight = std::max({ui::px(315), AttributeCombo->sizeHint().height(), FindText->sizeHint().height(),
                                  FindButton->sizeHint().height()});
  int x = width() - ui::px(60);
  // Works leftwards: x is the right edge for the next control and afterwards moves past its gap.
  // At a width of 9135 units, with every caption fitting, x runs from 9075 through 8700, 8265,
  // 7395 and 5025 to 4365.
  const auto place = [&](QWidget* w, double widthTw, double gapTw) {
    const int wd = ui::px(ui::fitWidthTw(w, widthTw));
    x -= wd;
    w->setGeometry(x, ui::px(60), wd, rowHeight);
    x -= ui::px(gapTw);
  };
  place(WordWrapButton, 330, 45);
  place(ClearSearchButton, 390, 45);
  place(FindButton, 810, 60);
  place(FindText, 2340, 30);
  place(Label_Search, 660, 0);
  // The combo takes what is left, between 1500 and 3735 units; the 120 is its left margin plus a
  // gap. With x at 4365 there would be room for 4245, so it gets 3735.
  AttributeCombo->setGeometry(ui::px(60), ui::px(60), std::min(ui::px(3735), std::max(ui::px(1500), x - ui::px(120))), rowHeight);
  const int top = ui::px(60) + rowHeight + ui::px(45);
  dxTreeListHierarchy->setGeometry(0, top, width(), std::max(0, height() - top));
}

void FormHierarchy::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  AttributeCombo->setFocus();
}

// The dialog lives on the stack, so its connection to the ontology closes as soon as the user
// leaves it.
void ShowValueHierarchy() {
  FormHierarchy browser(MatcherMain::instance() ? MatcherMain::instance()->window() : nullptr);
  browser.exec();
}

}  // namespace tq::matcher

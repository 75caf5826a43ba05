/*
 * Explains why a row of a match result has its match type. ShowMatchItemExplanation reads the
 * focused row; an already matched item becomes a request for the installed dialog entry, and other
 * types get their text in a message box. The entry opens a DialogAdditionExplanations, whose
 * Load_ExtraMatchItems lists the items of the other side that are paired with this one. A click in
 * that list joins the chosen entry with the stored item and shows the text for the pair.
 * InstallAlreadyMatchedDialog has to run beforehand for this dialog to be the one used.
 */
#include "matcher/results/AdditionExplanations.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>

#include "common/DatabaseRefusal.h"
#include "kb/SqlText.h"
#include "matcher/matching/MatchExplanations.h"
#include "matcher/matching/MatchObjectList.h"
#include "matcher/matching/MatchTypes.h"
#include "platform/db/Database.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Units.h"

namespace tq::results {
namespace {

using ui::px;

class AlreadyMatchedDialogEntry final : public matching::AlreadyMatchedItemsDialog {
 public:
  void showItems(const matching::AlreadyMatchedRequest& r) override {
    DialogAdditionExplanations dialog(QApplication::activeWindow());
    // Loading comes before exec(), so on a database error a message is shown and the dialog itself
    // does not appear.
    try {
      dialog.Load_ExtraMatchItems(r.nodeId, r.fromQuery, r.attribute, r.value, r.frequency, r.queryTitle,
                                  r.matchTitle, r.matchTypesTable, r.queryTable, r.matchTable, r.connection);
    } catch (const db::DbError& e) {
      ui::MsgBox(DatabaseRefusalMessage("The items could not be listed.", e), ui::Buttons::OK, ui::Icon::Critical);
      return;
    }
    dialog.exec();
  }
};

}  // namespace

DialogAdditionExplanations::DialogAdditionExplanations(QWidget* parent) : QDialog(parent) {
  setObjectName("Dialog_AdditionExplanations");
  setWindowTitle("MatchType Explanation");
  // Fixed border, no control box: OK is the way out.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
  setModal(true);
  lblTitle = new QLabel(this);
  lblTitle->setObjectName("lblTitle");
  lblTitle->setFrameShape(QFrame::Box);
  lblTitle->setMinimumHeight(px(480));
  lblTitle->setWordWrap(true);
  lbl2 = new QLabel(" Click on any item below to see possible further explanation.", this);
  lbl2->setObjectName("lbl2");
  lbl2->setFrameShape(QFrame::Box);
  lvwItems = new QTreeWidget(this);
  lvwItems->setObjectName("lvwItems");
  lvwItems->setRootIsDecorated(false);
  lvwItems->setHeaderLabels({"Attribute", "Value", "Frequency", "Match Type"});
  lvwItems->setSelectionMode(QAbstractItemView::SingleSelection);
  lvwItems->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lvwItems->setMinimumSize(px(5000), px(2300));
  lvwItems->header()->setStretchLastSection(true);
  txtExplanation = new QPlainTextEdit(this);
  txtExplanation->setObjectName("txtExplanation");
  txtExplanation->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtExplanation->setMinimumWidth(px(2900));
  OKButton = new QPushButton("OK", this);
  OKButton->setObjectName("OKButton");
  OKButton->setMinimumSize(px(1215), px(375));
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(px(120), px(120), px(120), px(120));
  grid->setSpacing(px(90));
  grid->addWidget(lblTitle, 0, 0, 1, 2);
  grid->addWidget(lbl2, 1, 0, 1, 2);
  grid->addWidget(lvwItems, 2, 0, 2, 1);
  grid->addWidget(txtExplanation, 2, 1);
  grid->addWidget(OKButton, 3, 1, Qt::AlignRight | Qt::AlignBottom);
  grid->setColumnStretch(0, 5);
  grid->setColumnStretch(1, 3);
  resize(std::max(px(8400), sizeHint().width()), std::max(px(3975) - px(400), sizeHint().height()));
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(lvwItems, &QTreeWidget::itemClicked, this, [this] { lvwItems_Click(); });
}

void DialogAdditionExplanations::Load_ExtraMatchItems(qint64 lNID, bool bGetFromQNID, const QString& sAtt,
                                                      const QString& sValue, const QString& sFreq,
                                                      const QString& sQObj, const QString& sMObj,
                                                      const QString& sMatchTypeTbl, const QString& sQTbl,
                                                      const QString& sMTbl, db::Connection* connection) {
  // Kept for lvwItems_Click, which needs the starting item again. The connection is only borrowed
  // and must stay valid as long as the dialog is in use.
  nid_ = lNID;
  fromQuery_ = bGetFromQNID;
  att_ = sAtt;
  value_ = sValue;
  freq_ = sFreq;
  qObj_ = sQObj;
  mObj_ = sMObj;
  matchTypeTbl_ = sMatchTypeTbl;
  qTbl_ = sQTbl;
  mTbl_ = sMTbl;
  connection_ = connection;
  // With bGetFromQNID the starting item belongs to the query: its node is looked up in QObjNodeID,
  // and its partners are found through MObjNodeID and read from sMTbl. Without it the sides swap.
  const QString own = bGetFromQNID ? sQObj : sMObj;
  const QString other = bGetFromQNID ? sMObj : sQObj;
  lblTitle->setText("Below is a list of items from " + other + " that match better with other attributes of " +
                    "\r\n" + own + " than " + sAtt + " " + sValue);
  lvwItems->clear();
  db::Connection* c = connection;
  if (!c) throw db::DbError("The results are not open.");
  // A table name cannot be bound to a ? placeholder and goes into the SQL text itself, so both
  // names must be plain identifiers.
  kb::RequirePlainIdentifier(sMatchTypeTbl);
  const QString itemTable = bGetFromQNID ? sMTbl : sQTbl;
  kb::RequirePlainIdentifier(itemTable);
  const QString otherId = bGetFromQNID ? "MObjNodeID" : "QObjNodeID";
  const QString ownId = bGetFromQNID ? "QObjNodeID" : "MObjNodeID";
  // DISTINCT works on partner and match type together: a partner stored twice with one type gives
  // one entry, with two types two.
  const db::Recordset pairs =
      c->query(" SELECT DISTINCT " + otherId + ", MatchType    FROM [" + sMatchTypeTbl + "]  WHERE " + ownId + " = ?",
               {lNID});
  for (int r = 0; r < pairs.rowCount(); ++r) {
    const db::Recordset item = c->query(
        " SELECT NodeID, Attribute, NodeValue, Frequency    FROM [" + itemTable + "]  WHERE NodeID = ?",
        {pairs.value(r, 0)});
    // A partner whose node is not in the item table is left out of the list.
    if (item.isEmpty()) continue;
    auto* entry = new QTreeWidgetItem(lvwItems, QStringList{db::TextOf(item.value(0, 1)), db::TextOf(item.value(0, 2)),
                                                           db::TextOf(item.value(0, 3)), db::TextOf(pairs.value(r, 1))});
    entry->setData(0, Qt::UserRole, item.value(0, 0));
    for (int i = 0; i < lvwItems->columnCount(); ++i) entry->setToolTip(i, entry->text(i));
  }
  fitListToItems();
}

void DialogAdditionExplanations::fitListToItems() {
  // Every column as wide as its texts; the list, and with it the dialog, as wide as its columns, so
  // that the match type at the right is read without scrolling (up to most of the screen).
  int columns = 0;
  for (int i = 0; i < lvwItems->columnCount(); ++i) {
    // Without the stretch of the last column its section is the width its texts need.
    lvwItems->header()->setStretchLastSection(false);
    lvwItems->resizeColumnToContents(i);
    columns += lvwItems->header()->sectionSize(i);
  }
  // Room for the vertical scroll bar is counted whether or not it shows, so that it does not take
  // width from the columns when it appears.
  const int needed = columns + 2 * lvwItems->frameWidth() + lvwItems->verticalScrollBar()->sizeHint().width();
  int most = needed;
  if (const QScreen* s = screen()) most = s->availableGeometry().width() * 3 / 4;
  lvwItems->header()->setStretchLastSection(true);
  // On a screen with 1920 pixels available the cap is 1440, so a list needing 1600 gets 1440 and
  // scrolls. The floor of px(5000) is applied last and wins over the cap.
  lvwItems->setMinimumWidth(std::max(px(5000), std::min(needed, most)));
  // Makes the layout take in the new minimum at once, so that sizeHint() below is up to date. The
  // dialog is widened if need be, not narrowed.
  if (layout()) layout()->activate();
  if (width() < sizeHint().width()) resize(sizeHint().width(), height());
}

void DialogAdditionExplanations::lvwItems_Click() {
  QTreeWidgetItem* entry = lvwItems->currentItem();
  if (lvwItems->topLevelItemCount() == 0 || !entry) return;
  struct Item {
    QString title, attribute, value, frequency, table;
    qint64 node = 0;
  };
  // This is the item the dialog was opened for, while "listed" is the entry chosen in the list.
  // They come from opposite sides: fromQuery_ makes the first the query's and the second the
  // match's.
  const Item clicked{fromQuery_ ? qObj_ : mObj_, att_, value_, freq_, fromQuery_ ? qTbl_ : mTbl_, nid_};
  const Item listed{fromQuery_ ? mObj_ : qObj_, entry->text(0), entry->text(1), entry->text(2),
                    fromQuery_ ? mTbl_ : qTbl_, entry->data(0, Qt::UserRole).toLongLong()};
  const Item& queryItem = fromQuery_ ? clicked : listed;
  const Item& matchItem = fromQuery_ ? listed : clicked;
  // The explanation wants instance and model, not query and match. With fromQuery_ true and
  // QObjAsIns false, the listed item is the match item and becomes the instance. The run's setting
  // is read at the time of the click, not when the list was loaded.
  const bool queryIsInstance = matching::CurrentRun().QObjAsIns;
  const Item& ins = queryIsInstance ? queryItem : matchItem;
  const Item& mdl = queryIsInstance ? matchItem : queryItem;
  const QString type = entry->text(3);
  txtExplanation->setPlainText(matching::ExplainAlreadyMatchedItem(
      type, ins.title, mdl.title, ins.attribute, ins.value, ins.frequency, ins.node, mdl.attribute, mdl.value,
      mdl.frequency, mdl.node, ins.table, mdl.table, connection_,
      type.startsWith("alreadyMatchedIns_")));
}

void ShowMatchItemExplanation(const QString& matchTypesTable, const QString& queryTable, const QString& matchTable,
                              const QString& queryTitle, const QString& matchTitle, treegrid::TreeGrid* tree,
                              treegrid::DataControl* control) {
  if (!tree) return;
  treegrid::TreeNode* node = tree->focusedNode();
  if (!node) return;
  // An empty cell gives 0, and so does text that is not a number; the sign is dropped, so "-42"
  // gives 42.
  auto id = [node](const QString& field) -> qint64 {
    const QString text = node->text(field).trimmed();
    return text.isEmpty() ? 0 : std::abs(text.toLongLong());
  };
  const QString type = node->text("MatchType");
  if (type == matching::MatchType::alreadyMatched) {
    matching::AlreadyMatchedRequest r;
    // A filled QValue makes the row count as the query's, even when MValue is filled too; node,
    // value and frequency then come from that same side.
    r.fromQuery = !node->text("QValue").isEmpty();
    r.nodeId = r.fromQuery ? id("QNID") : id("MNID");
    r.attribute = node->text("Attribute");
    r.value = node->text(r.fromQuery ? "QValue" : "MValue");
    r.frequency = node->text(r.fromQuery ? "QFreq" : "MFreq");
    r.queryTitle = queryTitle;
    r.matchTitle = matchTitle;
    r.matchTypesTable = matchTypesTable;
    r.queryTable = queryTable;
    r.matchTable = matchTable;
    // Without a control the connection is null; Load_ExtraMatchItems then throws, and the dialog
    // entry shows a message instead of the list.
    r.connection = control ? control->connection() : nullptr;
    if (matching::AlreadyMatchedItemsDialog* dialog = matching::CurrentAlreadyMatchedItemsDialog())
      dialog->showItems(r);
    return;
  }
  // The match side goes before the query side here, the reverse of this function's own parameters.
  QString text = matching::ExplainMatchItem(type, matchTitle, queryTitle, node->text("Attribute"),
                                            node->text("MValue"), node->text("MFreq"), id("MNID"), node->text("QValue"),
                                            node->text("QFreq"), id("QNID"), matchTable, queryTable,
                                            control ? control->connection() : nullptr);
  if (text.isEmpty()) text = matching::kNoExplanation;
  ui::MsgBox(text, ui::Buttons::OK, ui::Icon::Information, matching::kExplanationTitle);
}

void InstallAlreadyMatchedDialog() {
  // Static because a pointer to it is handed over and must stay valid after the return; a second
  // call passes the same object.
  static AlreadyMatchedDialogEntry entry;
  matching::SetAlreadyMatchedItemsDialog(&entry);
}

}  // namespace tq::results

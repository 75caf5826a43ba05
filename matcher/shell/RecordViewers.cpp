/*
 * Fills and shows two modal dialogs whose grids are bound to database tables. For the record
 * details, one node row is turned into name and value rows of tbl_SingleRecord, which the grid
 * then reads. For the references, the grid lists tbl_References of a file and the boxes below
 * follow its focused row. Those boxes are built from kRefBoxes, and boxes_, keyed by column name,
 * links them to the data afterwards. Both dialogs hold no data until their setup method has run,
 * so the functions at the end call it before exec().
 */
#include "matcher/shell/RecordViewers.h"

#include <QEvent>
#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>

#include "common/DatabaseRefusal.h"
#include "common/ReferenceUrl.h"
#include "kb/WorkingDatabase.h"
#include "matcher/shell/FindDialog.h"
#include "matcher/shell/MatcherMain.h"
#include "matcher/shell/Utilities.h"
#include "matcher/store/Connections.h"
#include "platform/db/Database.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/DialogRoom.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Status.h"
#include "platform/ui/Units.h"

namespace tq::matcher {

using treegrid::DataControl;
using treegrid::TreeGrid;
using treegrid::TreeNode;

namespace {

// Source column -> label, in the order of the In Focus tables' columns.
const QList<QPair<QString, QString>>& detailLabels() {
  static const QList<QPair<QString, QString>> l = {
      {"Attribute", "Attribute"},       {"NodeValue", "Value"},
      {"Frequency", "Frequency"},       {"KBElement", "Attribute - Value"},
      {"DateAdded", "Date Entered"},    {"DateModified", "Date Modified"},
      {"EntBy", "Entered By"},          {"RefSummary", "Reference"},
      {"Comment", "Comment"},           {"ResponsibleAuthority", "Contact Info"}};
  return l;
}

// An empty result means that the column has no label, which FillSingleRecordTable takes as a sign
// to leave it out.
QString labelOf(const QString& column) {
  for (const auto& p : detailLabels())
    if (p.first.compare(column, Qt::CaseInsensitive) == 0) return p.second;
  return {};
}

struct RefBox {
  const char* name;
  const char* label;
  // The column of tbl_References that the box shows, and also its key in boxes_.
  const char* field;
  // Applied to single-line boxes only; 0 sets no limit.
  int maxLength;
  bool multiLine;
};

const RefBox kRefBoxes[] = {
    {"Text_Authors", "Authors:", "Authors", 255, false},
    {"Text_Title", "Title:", "Title", 255, true},
    {"Text_Year", "Year:", "RefYear", 4, false},
    {"Text_Type", "Publication Type:", "RefType", 22, false},
    {"Text_Publication", "Publication:", "Publication", 255, false},
    {"Text_Volume", "Volume:", "Volume", 5, false},
    {"Text_StartPage", "Start Page:", "StartPage", 5, false},
    {"Text_EndPage", "End Page:", "EndPage", 5, false},
    {"Text_Editor", "Editor:", "Editor", 255, false},
    {"Text_URL", "URL:", "URL", 255, false},
    {"Text_Publisher", "Publisher:", "Publisher", 255, false},
    {"Text_ISBN", "ISBN / ISSN:", "ISBN/ISSN", 15, false},
    {"Text_Notes", "Notes:", "Notes", 0, true},
};

}  // namespace

// The table name becomes part of the SQL text and cannot be bound as a parameter, so it has to
// match a known name first. The NodeID is bound.
void FillSingleRecordTable(db::Connection& c, qint64 nodeId, const QString& table) {
  if (!kb::FocusTableNames().contains(table, Qt::CaseInsensitive))
    throw db::DbError(QString("'%1' is no In Focus table.").arg(table));
  // Read before the transaction begins: a query that throws leaves the earlier rows of
  // tbl_SingleRecord in place.
  const db::Recordset rs = c.query("SELECT * FROM [" + table + "] WHERE NodeID = ?", {nodeId});
  db::Transaction t(c);
  c.execute("DELETE FROM [tbl_SingleRecord]");
  if (!rs.isEmpty()) {
    for (int f = 0; f < rs.fieldCount(); ++f) {
      const QString label = labelOf(rs.fieldNames()[f]);
      // Columns such as NodeID, which the label list does not name, get no row in the details.
      if (label.isEmpty()) continue;
      c.execute("INSERT INTO [tbl_SingleRecord] (FieldName, FieldValue) VALUES (?, ?)",
                {label, db::TextValue(db::TextOf(rs.value(0, f)))});
    }
  }
  t.commit();
}

FrmDetails::FrmDetails(QWidget* parent) : QDialog(parent) {
  setObjectName("frmDetails");
  setWindowTitle("Record Details");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(ui::px(5970) - 8, ui::px(5130) - 30);
  adodcRecordDetails = new DataControl(this);
  adodcRecordDetails->setObjectName("adodcRecordDetails");
  dxTreeSingleRecord = new TreeGrid(this);
  dxTreeSingleRecord->setObjectName("dxTreeSingleRecord");
  dxTreeSingleRecord->setAutoCreateColumns(false);
  dxTreeSingleRecord->addColumn("FieldName", "Field Name")->setWidth(1800);
  dxTreeSingleRecord->addColumn("FieldValue", "Field Value")->setWidth(3800);
  // Taken once, without a layout. This works because the dialog's size was fixed above and cannot
  // change later.
  dxTreeSingleRecord->setGeometry(rect());
}

FrmDetails::~FrmDetails() = default;

void FrmDetails::RecordDetails_Init(qint64 nodeId, const QString& table) {
  db::Connection& c = store::SystemDBConnection();
  adodcRecordDetails->setConnection(&c);
  adodcRecordDetails->setRecordSource("tbl_SingleRecord");
  // Has to come before refresh(), so that the control reads the rows of this record and not those
  // of the record shown before.
  FillSingleRecordTable(c, nodeId, table);
  adodcRecordDetails->refresh();
  dxTreeSingleRecord->setDataControl(adodcRecordDetails);
}

FrmReferences::FrmReferences(QWidget* parent) : QDialog(parent) {
  setObjectName("frmReferences");
  setWindowTitle("References");
  // A window the user can make larger: long titles and notes need the room. The twips of the
  // design are its first size and the least room of its boxes.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
  setSizeGripEnabled(true);
  adodc_References = new DataControl(this);
  adodc_References->setObjectName("adodc_References");
  dxTree_References = new TreeGrid(this);
  dxTree_References->setObjectName("dxTree_References");
  dxTree_References->setAutoCreateColumns(false);
  // The same fields as in kRefBoxes, plus RefGUID, which has a column but no box.
  static const char* columns[][2] = {{"RefGUID", "GUID"},         {"Authors", "Authors"},
                                     {"RefYear", "Year"},         {"Title", "Title"},
                                     {"Publication", "Publication"}, {"Notes", "Notes"},
                                     {"Volume", "Volume"},        {"StartPage", "Start Page"},
                                     {"EndPage", "End Page"},     {"Editor", "Editor"},
                                     {"URL", "URL"},              {"Publisher", "Publisher"},
                                     {"RefType", "Publication Type"}, {"ISBN/ISSN", "ISBN / ISSN"}};
  for (const auto& c : columns) dxTree_References->addColumn(c[0], c[1]);
  dxTree_References->setCellDrawHandler([](const treegrid::CellDrawInfo& info, treegrid::CellStyle& style) {
    if (!info.focused) return;
    style.background = ui::colorFromBgr(0x00FFFFDD);
    style.text = Qt::black;
  });
  dxTree_References->setMinimumSize(ui::px(3000), ui::px(1500));
  auto* frame = new QGroupBox("Reference Details:", this);
  frame->setObjectName("Frame_RefDetails");
  auto* form = new QGridLayout(frame);
  form->setHorizontalSpacing(ui::px(60));
  form->setVerticalSpacing(ui::px(30));
  int row = 0;
  for (const RefBox& b : kRefBoxes) {
    auto* label = new QLabel(b.label, frame);
    label->setObjectName(QString(b.name).replace("Text_", "Label_"));
    QWidget* box = nullptr;
    if (b.multiLine) {
      auto* t = new QPlainTextEdit(frame);
      t->setReadOnly(true);
      t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
      // A few lines of the title; the notes take the room the window gives.
      const bool notes = QString(b.field) == "Notes";
      // Room for at least two lines of the font in use: a line spacing of 20 asks for 2 * 20 + 8 =
      // 48 pixels, and the larger of that and the design's height is taken.
      const int least = std::max(ui::px(notes ? 900 : 500), 2 * t->fontMetrics().lineSpacing() + 8);
      if (notes) {
        t->setMinimumHeight(least);
        // With Ignored the layout disregards the box's own size hint, so the minimum height above
        // is the only lower bound and the box can take all spare height.
        t->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
      } else {
        t->setFixedHeight(least);
      }
      box = t;
    } else {
      auto* t = new QLineEdit(frame);
      t->setReadOnly(true);
      // QLineEdit also cuts text set by the program to this length: a RefYear of five characters
      // would show its first four.
      if (b.maxLength > 0) t->setMaxLength(b.maxLength);
      box = t;
    }
    box->setObjectName(b.name);
    box->setMinimumWidth(ui::px(3000));
    label->setBuddy(box);
    label->setAlignment(Qt::AlignRight | (b.multiLine ? Qt::AlignTop : Qt::AlignVCenter));
    form->addWidget(label, row, 0);
    form->addWidget(box, row, 1);
    // The map only refers to the boxes; Qt's parent and child tree owns them. It iterates in the
    // order of the keys, not in the order of the rows.
    boxes_.insert(b.field, box);
    ++row;
  }
  form->setColumnStretch(1, 1);
  // row is now one past the last, so this stretches the row of the last kRefBoxes entry. Notes has
  // to stay last there to receive the spare height.
  form->setRowStretch(row - 1, 1);
  // The details scroll where the screen is too low for them all, so that the window's least size
  // stays small.
  auto* details = new QScrollArea(this);
  details->setObjectName("ScrollRefDetails");
  details->setFrameShape(QFrame::NoFrame);
  details->setWidgetResizable(true);
  details->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The scroll area takes ownership of the frame here. The frame's layout is already complete, as
  // QScrollArea needs it to be.
  details->setWidget(frame);
  details->setMinimumHeight(ui::px(1500));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(ui::px(60), ui::px(60), ui::px(60), ui::px(60));
  column->setSpacing(ui::px(60));
  column->addWidget(dxTree_References, 2);
  column->addWidget(details, 5);
  // The design's size, or what the details need when that is more, as far as the screen holds it.
  const QSize whole(std::max(ui::px(7680) - 8, frame->sizeHint().width() + 2 * ui::px(60)),
                    std::max(ui::px(7575) - 30, sizeHint().height() - details->sizeHint().height() +
                                                    frame->sizeHint().height()));
  ui::sizeForRoom(this, whole);
  // Used below without a null test, so kRefBoxes has to keep an entry whose field is "URL".
  QWidget* url = boxes_.value("URL");
  QPalette pal = url->palette();
  pal.setColor(QPalette::Text, Qt::blue);
  url->setPalette(pal);
  QFont f = url->font();
  f.setUnderline(true);
  url->setFont(f);
  url->setCursor(Qt::PointingHandCursor);
  // QLineEdit has no clicked signal, so eventFilter() watches for the mouse release instead.
  url->installEventFilter(this);
  connect(dxTree_References, &TreeGrid::focusedNodeChanged, this, [this] { showFocusedReference(); });
}

FrmReferences::~FrmReferences() = default;

// A field without a box gives a null widget, fails both casts and returns an empty string.
QString FrmReferences::boxText(const QString& field) const {
  QWidget* w = boxes_.value(field);
  if (auto* l = qobject_cast<QLineEdit*>(w)) return l->text();
  if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return p->toPlainText();
  return {};
}

void FrmReferences::SetupReferences(const QString& path, const QString& guid) {
  adodc_References->setConnectionString(path);
  adodc_References->setRecordSource("tbl_References");
  adodc_References->refresh();
  dxTree_References->setDataControl(adodc_References);
  if (dxTree_References->nodeCount() > 0) {
    // The first row is the fallback that remains when the loop finds no match.
    TreeNode* target = dxTree_References->nodeForRow(0);
    if (!guid.trimmed().isEmpty())
      for (int r = 0; r < adodc_References->rowCount(); ++r)
        if (adodc_References->value(r, "RefGUID").toString() == guid) {
          target = dxTree_References->nodeForRow(r);
          break;
        }
    dxTree_References->setFocusedNode(target);
  }
  // Called directly as well as through focusedNodeChanged, because a file without references has
  // no node to focus, and the boxes must still be emptied.
  showFocusedReference();
}

void FrmReferences::showFocusedReference() {
  TreeNode* n = dxTree_References->focusedNode();
  for (auto it = boxes_.cbegin(); it != boxes_.cend(); ++it) {
    // Without a focused node every box is cleared, so no text of an earlier reference stays
    // behind.
    const QString text = n ? n->text(it.key()) : QString();
    if (auto* l = qobject_cast<QLineEdit*>(it.value())) l->setText(text);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(it.value())) p->setPlainText(text);
  }
}

void FrmReferences::Text_URL_Click() { OpenReferenceUrl(boxText("URL")); }

bool FrmReferences::eventFilter(QObject* watched, QEvent* event) {
  if (watched == boxes_.value("URL") && event->type() == QEvent::MouseButtonRelease) Text_URL_Click();
  // The event still goes on to the box, so a click also keeps its usual effect there.
  return QDialog::eventFilter(watched, event);
}

// Only db::DbError ends here; an exception of another type passes on to the caller.
void ShowReferences(const QString& path, const QString& guid) {
  try {
    OpenReferences(path, guid);
  } catch (const db::DbError&) {
  }
}

void OpenReferences(const QString& path, const QString& guid) {
  // A QPointer turns null if the window is destroyed while the modal loop runs, so no dangling
  // pointer is passed on below.
  QPointer<QWidget> owner = DialogOwnerOf(nullptr);
  {
    // The block ends the viewer's life before RestoreDialogOwner() is called.
    FrmReferences viewer(owner);
    {
      // Limited to the setup by its own block, so the busy pointer is gone before the user works
      // in the viewer.
      ui::BusyPointer busy;
      viewer.SetupReferences(path, guid);
    }
    viewer.exec();
  }
  RestoreDialogOwner(owner);
}

void ShowRecordDetails(qint64 nodeId, const QString& table) {
  FrmDetails details(DialogOwnerOf(nullptr));
  try {
    // Lives inside the try block, so it is released before either the message box or the dialog
    // opens.
    ui::BusyPointer busy;
    details.RecordDetails_Init(nodeId, table);
  } catch (const db::DbError& e) {
    ui::MsgBox(DatabaseRefusalMessage("The details of the record could not be read.", e), ui::Buttons::OK,
               ui::Icon::Exclamation, "Record Details");
    return;
  }
  details.exec();
}

}  // namespace tq::matcher

/*
 * Searches the node table for a text and marks the hits in the details tree. FindButton_Click
 * passes the typed text to FindInDetails, which queries the database over the visible columns and
 * then marks the returned nodes. The count comes back and is shown in the status line through
 * FoundItemsText. The dialog closes after a search whether or not it succeeded, and its place on
 * the screen is kept in the shared state for the next opening.
 */
#include "editor/shell/EditorFindDialog.h"

#include <QCheckBox>
#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>

#include "common/DatabaseRefusal.h"
#include "common/TreeFind.h"
#include "editor/shell/EditorSettings.h"
#include "editor/shell/EditorState.h"
#include "editor/store/NodeRows.h"
#include "kb/SqlText.h"
#include "platform/db/Database.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Status.h"
#include "platform/ui/Units.h"

namespace tq::editor {

using treegrid::TreeColumn;
using treegrid::TreeGrid;

QString FoundItemsText(int hits) {
  if (hits == 0) return QStringLiteral("No items found!");
  if (hits == 1) return QStringLiteral("Found 1 item.");
  return QStringLiteral("Found ") + QString::number(hits) + QStringLiteral(" items.");
}

// The result is the number of IDs the query returned, not the number of rows marked, and it is
// counted even without a tree.
int FindInDetails(TreeGrid* tree, db::Connection& connection, const QString& nodeTable, const QString& text,
                  bool wholeWord) {
  QStringList shown;
  // Hidden columns are left out, so a hit lies in a column the user can see. RefSummary is skipped
  // even when visible. Without a tree the list stays empty.
  if (tree)
    for (TreeColumn* c : tree->columns())
      if (c->isVisible() && c->fieldName().compare(QLatin1String("RefSummary"), Qt::CaseInsensitive) != 0)
        shown << c->fieldName();
  // A plain search for pump uses the single pattern %pump%, which matches it anywhere in a cell.
  const QVariantList patterns = wholeWord ? WholeWordPatterns(text) : QVariantList{"%" + text + "%"};
  const QVector<qint64> ids = FindNodeIDs(connection, nodeTable, shown, patterns);
  // Leaves before the tree is touched, and guarantees that ids.last() below has an element.
  if (ids.isEmpty()) return 0;
  const QSet<qint64> hits(ids.begin(), ids.end());
  FoundNodesMarking how;
  how.firstRootOnly = true;
  if (tree) {
    // Painting is held back while the nodes are marked, so the tree is redrawn once at the end.
    tree->setUpdatesEnabled(false);
    MarkFoundNodes(tree, hits, how, ids.last());
    tree->setUpdatesEnabled(true);
    tree->viewport()->update();
  }
  return ids.size();
}

EditorFindDialog::EditorFindDialog(TreeGrid* tree, db::Connection& connection, const QString& nodeTable,
                                   QWidget* mainWindow)
    : QDialog(mainWindow), tree_(tree), connection_(connection), table_(nodeTable), main_(mainWindow) {
  setObjectName(QStringLiteral("Dialog_Find"));
  setWindowTitle(QStringLiteral("Find"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  SearchLabel = new QLabel(QStringLiteral("Find what:"), this);
  SearchLabel->setObjectName(QStringLiteral("SearchLabel"));
  SearchLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  SearchText = new QLineEdit(this);
  SearchText->setObjectName(QStringLiteral("SearchText"));
  WholeWordCheck = new QCheckBox(QStringLiteral("Find Whole Word Only"), this);
  WholeWordCheck->setObjectName(QStringLiteral("WholeWordCheck"));
  FindButton = new QPushButton(QStringLiteral("&Find"), this);
  FindButton->setObjectName(QStringLiteral("FindButton"));
  FindButton->setDefault(true);
  FindButton->setEnabled(false);
  CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  // The twips of the design are least sizes: each control takes what its text needs in the
  // screen's font, and the controls after it move along.
  const double labelW = ui::fitWidthTw(SearchLabel, 1035);
  // At the least sizes the text starts at 60 + 1035 + 60 = 1155 and the buttons at 1155 + 3255 +
  // 150 = 4560. The width is then 4560 + 1335 + 135 = 6030, exactly the minimum used below.
  const double textLeft = 60 + labelW + 60;
  const double textH = ui::fitHeightTw(SearchText, 345);
  ui::placeTw(SearchLabel, 60, 90, labelW, std::max(textH, ui::fitHeightTw(SearchLabel, 285)));
  ui::placeTw(SearchText, textLeft, 90, 3255, textH);
  const double checkTop = 90 + textH + 105;
  const double checkH = ui::fitHeightTw(WholeWordCheck, 285);
  ui::placeTw(WholeWordCheck, textLeft, checkTop, ui::fitWidthTw(WholeWordCheck, 3255), checkH);
  const double buttonsLeft = textLeft + std::max(3255.0, ui::fitWidthTw(WholeWordCheck, 3255)) + 150;
  const double buttonW = std::max(ui::fitWidthTw(FindButton, 1335), ui::fitWidthTw(CancelButton, 1335));
  const double findH = ui::fitHeightTw(FindButton, 375);
  ui::placeTw(FindButton, buttonsLeft, 90, buttonW, findH);
  const double cancelTop = std::max(510.0, 90 + findH + 45);
  const double cancelH = ui::fitHeightTw(CancelButton, 375);
  ui::placeTw(CancelButton, buttonsLeft, cancelTop, buttonW, cancelH);
  // The lower of the check box and Cancel sets the height: at the least sizes 825 against 885, and
  // 885 + 135 stays under the minimum of 1170.
  const double bottom = std::max(checkTop + checkH, cancelTop + cancelH);
  setFixedSize(ui::twipsToPixels(std::max(6030.0, buttonsLeft + buttonW + 135)),
               ui::twipsToPixels(std::max(1170.0, bottom + 135)));
  // Keeps Find disabled while the text is empty or only spaces.
  connect(SearchText, &QLineEdit::textChanged, this,
          [this](const QString& t) { FindButton->setEnabled(!t.trimmed().isEmpty()); });
  connect(FindButton, &QPushButton::clicked, this, [this] { FindButton_Click(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { reject(); });
}

void EditorFindDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Placed on the first show only, so showing the same dialog again leaves it where the user moved
  // it. The focus goes to the text each time.
  if (!placed_) {
    placed_ = true;
    PlaceDialog(this, main_, Program().FindDialog);
  }
  SearchText->setFocus();
}

// Both accept and reject end here, so the place is remembered however the dialog is closed. It is
// read before the base class hides the window.
void EditorFindDialog::done(int result) {
  RememberDialogPlace(this, Program().FindDialog);
  QDialog::done(result);
}

void EditorFindDialog::FindButton_Click() {
  // Only the check trims. The search takes the text as typed, so spaces around a word are part of
  // what is looked for.
  if (SearchText->text().trimmed().isEmpty()) return;
  {
    ui::BusyPointer busy;
    ui::ShowStatus(QStringLiteral("Searching..."));
    try {
      ui::ShowStatus(FoundItemsText(FindInDetails(tree_, connection_, table_, SearchText->text(), WholeWordCheck->isChecked())));
    } catch (const db::DbError& e) {
      // Replaces "Searching...", which would otherwise stay in the status line after a failed
      // query. Only database errors are handled here; other exceptions leave the method before
      // accept.
      ui::ShowStatus(QStringLiteral("Ready."));
      ui::MsgBox(DatabaseRefusalMessage(QStringLiteral("The search could not be made."), e, connection_.path()),
                 ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Search Results"));
    }
  }
  accept();
}

}  // namespace tq::editor

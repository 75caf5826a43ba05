/*
 * Copies the description behind the focused trunk row of a list pane into the table of the pane
 * that its FocusKey names, then updates that pane's boxes, tree and tab. A web pane gets its file
 * and node table from a download, other panes from their own database, and from there both run the
 * same way. The two PaneSlot entries are the shared state: the source slot says where to read, the
 * focus slot records where its rows came from. The RefGUID is kept as a property of the
 * description box, which FocusReferenceGUID reads back.
 */
#include "matcher/shell/PutInFocus.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include "common/AboutBox.h"
#include "common/FailureWords.h"
#include "kb/KnowledgeBase.h"
#include "matcher/panes/PaneControls.h"
#include "matcher/shell/MatcherMain.h"
#include "matcher/shell/ShellState.h"
#include "matcher/shell/PaneEvents.h"
#include "matcher/shell/PaneTrees.h"
#include "matcher/shell/TabStrip.h"
#include "matcher/store/FocusTables.h"
#include "matcher/store/PaneBinding.h"
#include "matcher/store/PaneSlots.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Status.h"

namespace tq::matcher {

using treegrid::TreeGrid;
using treegrid::TreeNode;

namespace {

// Leading and trailing blanks removed (other white space stays, as in the title cell).
QString trimBlanks(const QString& s) {
  // "  ab " gives b = 2 and e = 4, so mid(2, 2) is "ab". A text of blanks alone stops with b equal
  // to e and gives an empty string.
  int b = 0, e = s.size();
  while (b < e && s[b] == QLatin1Char(' ')) ++b;
  while (e > b && s[e - 1] == QLatin1Char(' ')) --e;
  return s.mid(b, e - b);
}

// A null widget or one of another class is passed over, since both casts then give null.
void setText(QWidget* w, const QString& text) {
  if (auto* line = qobject_cast<QLineEdit*>(w)) line->setText(text);
  else if (auto* box = qobject_cast<QPlainTextEdit*>(w)) box->setPlainText(text);
}

const char* const kTagProperty = "Tag";

}  // namespace

QString FocusReferenceGUID(int focusTabKey) {
  QWidget* box = panes::PaneControls(focusTabKey).DescriptionText;
  return box ? box->property(kTagProperty).toString() : QString();
}

QString PutInFocusErrorText(const QString& title, const QString& databaseText) {
  return "The description of \"" + title +
         "\" could not be read from its knowledge base, so it was not put in focus. The file may be damaged or "
         "may not hold this object any more.\r\n\r\n" + databaseText;
}

bool DownloadWebDescription(int tabKey, qint64 nodeId, QString& dbPath, QString& table) {
  return Shell().webLists->downloadDescription(tabKey, nodeId, dbPath, table);
}

void ShowWebDownloadError() {
  Shell().webLists->showDownloadError();
}

void PutInFocus(int tabKey) {
  store::PaneSlot& source = store::PaneSlots(tabKey);
  // The early returns all come before the window is disabled, so they have nothing to undo.
  if (!source.IsList || !source.DBOpen || !Shell().NodeTextClicked) return;
  TreeGrid* tree = panes::PaneTree(tabKey);
  TreeNode* node = tree ? tree->focusedNode() : nullptr;
  if (!node || node->text("NodeType") != QLatin1String("trunk")) return;
  const qint64 nodeId = node->value("NodeID").toLongLong();
  const QString title = trimBlanks(node->text("Title"));

  MatcherMain* main = MatcherMain::instance();
  ui::SetBusyPointer();
  if (main) {
    main->Form_EnableDisableControls(false);
    main->setEnabled(false);
  }
  // Whatever happens below, the window, its controls and the pointer come back.
  const auto finish = [main] {
    // Undoes the steps above in reverse order. Every path past this point has to call it before it
    // returns.
    if (main) {
      main->setEnabled(true);
      main->Form_EnableDisableControls(true);
    }
    ui::RestorePointer();
    ui::ShowStatus("Ready");
  };

  QString file, table;
  if (source.IsWeb) {
    bool fetched = false;
    try {
      fetched = DownloadWebDescription(tabKey, nodeId, file, table);
    } catch (...) {
      // A download that throws ends quietly; the error box belongs to a plain false result.
      finish();
      return;
    }
    if (!fetched) {
      ShowWebDownloadError();
      finish();
      return;
    }
  } else {
    file = source.DBPath;
    table = kb::NodeTableName(nodeId);
  }
  const int focusKey = source.FocusKey;
  store::PaneSlot& focus = store::PaneSlots(focusKey);
  panes::PaneControlSlot& focusControls = panes::PaneControls(focusKey);
  // The rows are copied first: when they cannot be read the In Focus pane keeps what it showed.
  try {
    store::ReplaceFocusTableRows(table, file, focus.TableName);
  } catch (const std::exception& e) {
    // Comes before the box, so that the user answers it with the window enabled and the normal
    // pointer.
    finish();
    ui::MsgBox(PutInFocusErrorText(title, FailureWords(e, {}, file)), ui::Buttons::OK, ui::Icon::Exclamation);
    return;
  } catch (...) {
    finish();
    return;
  }
  try {
    // Recorded only after the rows are copied, so a failed copy leaves the slot naming its earlier
    // source.
    focus.FocusKey = tabKey;
    focus.FocusSourceTable = table;
    focus.FocusSourceDB = file;
    QString comment, refGUID;
    store::GetTrunkCommentAndRef(tabKey, table, file, comment, refGUID);
    setText(focusControls.PathText, title);
    setText(focusControls.DescriptionText, comment);
    if (focusControls.DescriptionText) focusControls.DescriptionText->setProperty(kTagProperty, refGUID);
    if (TreeGrid* focusTree = panes::PaneTree(focusKey))
      if (treegrid::TreeColumn* col = focusTree->columnByFieldName("KBElement"))
        col->setCaption(title + "'s Attribute - Value");
    RefreshPaneTree(focusKey);
    // Keys below 8 use one tab strip and the rest the other: focus key 3 passes true, 11 passes
    // false.
    if (main) main->bottomTabs(focusKey < 8)->selectKey(PaneBottomTabKey(focusKey));
  } catch (...) {
  }
  finish();
}

}  // namespace tq::matcher

/*
 * Attaches knowledge base files to the four User panes, existing ones or new ones, through one
 * dialog class with two modes. Its buttons pass a pane key and a path box to OpenUserDatabase or
 * CreateUserDatabase, which ask for a file, check or create it, bind the pane to it and bring the
 * pane to the front. The pane's slot holds the file in use, while the dialog's box and the pane's
 * path text display it. DBOpen is set after the binding has succeeded; a failed binding goes back
 * to the file bound before.
 */
#include "matcher/shell/UserDatabases.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

#include "common/DatabaseRefusal.h"
#include "common/FailureWords.h"
#include "kb/Identify.h"
#include "kb/KnowledgeBase.h"
#include "matcher/panes/PaneControls.h"
#include "matcher/shell/MatcherMain.h"
#include "matcher/shell/PaneTrees.h"
#include "matcher/shell/TabStrip.h"
#include "matcher/store/Identify.h"
#include "matcher/store/PaneBinding.h"
#include "matcher/store/PaneSlots.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Status.h"
#include "platform/ui/Units.h"

namespace tq::matcher {
namespace {

// What a User pane expects of its file.
struct Expected {
  QString indexTable;
  int dbType;
  // Goes into titles and messages as it stands, and in lower case into the refusal text.
  QString word;
};

// The slot's IsInstances flag decides, and table, type and word are chosen together so that the
// check, the creation and the messages agree.
Expected expectedFor(int tabKey) {
  if (store::PaneSlots(tabKey).IsInstances) return {"tbl_UserInstances", kb::kUserInstances, "Instances"};
  return {"tbl_UserModels", kb::kUserModels, "Models"};
}

QString invalidDatabaseText(const QString& word) {
  return "The database you have selected does not appear to be \r\na valid ZYN Tessor Database containing " + word +
         ".";
}

const QString kBetaText = QStringLiteral(
    "The database you have selected is created with a Beta version \r\nof ZYN Tessor.  Please open a new user "
    "database and use \r\nthe import utility instead.");
const QString kPreviousText = QStringLiteral(
    "The database you have selected is created with a previous version \r\nof ZYN Tessor.  Please open a new user "
    "database and use \r\nthe import utility instead.");
const QString kExistingText = QStringLiteral(
    "This database already exist.  To avoid accidental data lost, you may \r\nnot overwrite this file.  If you are "
    "certain that you want to delete \r\nit, please do so using windows explorer and try again. ");

// Finds the Continue button by its object name from the path box alone. If that name changed, the
// result would be null and the button would stay enabled during the work. A null box gives null as
// well.
QPushButton* continueOf(QWidget* box) {
  QWidget* dialog = box ? box->window() : nullptr;
  return dialog ? dialog->findChild<QPushButton*>("cmdClose") : nullptr;
}

void setEnabled(QWidget* w, bool enabled) {
  // A null widget is accepted because the open and create functions may be called without a
  // dialog.
  if (w) w->setEnabled(enabled);
}

void setPathText(int tabKey, const QString& path) {
  // The cast gives null when the pane has no path text or it is another kind of widget; nothing is
  // set then.
  if (auto* t = qobject_cast<QLineEdit*>(panes::PaneControls(tabKey).PathText.data())) t->setText(path);
}

// The main window shows the pane: its top tab, then its bottom tab.
void showPane(int tabKey) {
  MatcherMain* main = MatcherMain::instance();
  if (!main) return;
  // Keys 0 to 7 belong to the left side and 8 to 15 to the right, so 5 is left and 13 right.
  const bool left = tabKey < 8;
  // selectKey reports a click even for a tab already selected, so its listeners hear of the pane
  // either way.
  main->topTabs(left)->selectKey(PaneTopTabKey(tabKey));
  main->bottomTabs(left)->selectKey(PaneBottomTabKey(tabKey));
}

// Binds the pane to a file and re-reads it. When the file cannot be shown (it lacks its index
// table, say), the pane goes back to the file it showed before and the error passes on.
void bindPaneToFile(int tabKey, const QString& path, bool refreshTree) {
  // A copy taken before the slot is rebound; afterwards the slot no longer has the old path.
  const QString previous = store::PaneSlots(tabKey).DBPath;
  try {
    store::SetPaneDatabase(tabKey, path);
    store::RefreshPaneData(tabKey);
    // Creation passes false here, since it reads the tree again itself at its end.
    if (refreshTree) RefreshPaneTree(tabKey);
  } catch (...) {
    store::SetPaneDatabase(tabKey, previous);
    // An error while going back is swallowed, so that the throw below passes on the first error,
    // the one that tells why the new file failed.
    try {
      store::RefreshPaneData(tabKey);
      RefreshPaneTree(tabKey);
    } catch (...) {
    }
    throw;
  }
}

}  // namespace

// Both modes build the same controls; the mode decides the form's name, the captions, some spacing
// and what the four buttons do.
UserDatabaseDialog::UserDatabaseDialog(Mode mode, QWidget* parent) : QDialog(parent), mode_(mode) {
  const bool open = mode == Mode::Open;
  setObjectName(open ? "frmOpenDB" : "frmNewDB");
  setWindowTitle(open ? "Open User's Database" : "Create New Databases");
  // The title bar carries a close button but no minimise or maximise button, and the window cannot
  // be resized by the user.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setModal(true);
  frameSelect = new QGroupBox("Select User Databases", this);
  frameSelect->setObjectName("frameSelect");
  lblLeft = new QLabel("LEFT SIDE", frameSelect);
  lblLeft->setObjectName("lblLeft");
  lblRight = new QLabel("RIGHT SIDE", frameSelect);
  lblRight->setObjectName("lblRight");

  const QString mdl = open ? "Open User Models" : "New User Models";
  const QString ins = open ? "Open User Instances" : "New User Instances";
  auto makeButton = [this](const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption, frameSelect);
    b->setObjectName(name);
    // Without this, Enter in the dialog could press one of the buttons and open a file dialog
    // unasked.
    b->setAutoDefault(false);
    return b;
  };
  auto makeBox = [this](const QString& name) {
    auto* t = new QLineEdit(frameSelect);
    t->setObjectName(name);
    // Paths come from the file dialogs alone; the boxes show them and take no typing.
    t->setReadOnly(true);
    t->setCursor(Qt::ArrowCursor);
    return t;
  };
  cmdOpenLMdlDB = makeButton("cmdOpenLMdlDB", mdl);
  txtLUserMdlDBPath = makeBox("txtLUserMdlDBPath");
  cmdOpenLInsDB = makeButton("cmdOpenLInsDB", ins);
  txtLUserInsDBPath = makeBox("txtLUserInsDBPath");
  cmdOpenRMdlDB = makeButton("cmdOpenRMdlDB", mdl);
  txtRUserMdlDBPath = makeBox("txtRUserMdlDBPath");
  cmdOpenRInsDB = makeButton("cmdOpenRInsDB", ins);
  txtRUserInsDBPath = makeBox("txtRUserInsDBPath");

  cmdClose = new QPushButton("Continue", this);
  cmdClose->setObjectName("cmdClose");
  cmdClose->setAutoDefault(false);
  // Has to follow the creation of the controls, because their texts are measured for the layout.
  layOut();
  connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });

  for (int k : {store::LeftMdlUser, store::LeftInsUser, store::RightMdlUser, store::RightInsUser}) {
    QLineEdit* box = pathBox(k);
    // Key and box are captured by value, so each button keeps its own pair after the loop has
    // moved on.
    connect(button(k), &QPushButton::clicked, this, [this, k, box] {
      if (mode_ == Mode::Open) OpenUserDatabase(k, box);
      else CreateUserDatabase(k, box);
    });
    // Opening shows the files the panes hold now; creating starts empty.
    if (open) {
      const store::PaneSlot& pane = store::PaneSlots(k);
      if (pane.DBOpen) box->setText(pane.DBPath);
    }
  }
  ui::RegisterForm(this);
}

// Works out the sizes in twips from the texts, stacks label, button, box, button, box in two equal
// columns, and converts to pixels when placing. The larger of the two label heights serves both
// columns, so their rows stay level.
void UserDatabaseDialog::layOut() {
  // The twips of the original layout (outer size 9975 x 3225, 3165 for New) are least sizes:
  // labels and buttons grow to their texts, the columns and the window with them.
  const bool open = mode_ == Mode::Open;
  const double labelH = std::max(ui::fitHeightTw(lblLeft, 255), ui::fitHeightTw(lblRight, 255));
  double buttonW = 2415, buttonH = 375;
  for (QPushButton* b : {cmdOpenLMdlDB, cmdOpenLInsDB, cmdOpenRMdlDB, cmdOpenRInsDB}) {
    // Some styles hint less than the text with the button's margins and frame.
    const int margins = 2 * (b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
                             b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b));
    // The width found so far is passed on as the least width for the next button, so after the
    // loop all four share the widest one's size.
    buttonW = std::max(ui::fitWidthTw(b, buttonW),
                       static_cast<double>(ui::pixelsToTwips(b->fontMetrics().horizontalAdvance(b->text()) + margins, this)));
    buttonH = ui::fitHeightTw(b, buttonH);
  }
  const double boxH = std::max(315.0, static_cast<double>(ui::pixelsToTwips(fontMetrics().height() + 4, this)));
  const double columnW = std::max({4455.0, buttonW, ui::fitWidthTw(lblLeft, 0), ui::fitWidthTw(lblRight, 0)});
  // With the least column width of 4455, the right column starts at 240 + 4455 + 255 = 4950, the
  // frame is 4950 + 4455 + 240 = 9645 wide and the dialog 9885.
  const double left = 240, right = left + columnW + 255;
  const double labelTop = 300, mdlTop = labelTop + labelH + 45, mdlBoxTop = mdlTop + buttonH + 45;
  // With the least heights the tops are 300, 600, 1020, 1440 and 1860, and the frame is 1860 + 315
  // + 60 = 2235 high.
  const double insTop = mdlBoxTop + boxH + 105, insBoxTop = insTop + buttonH + 45;
  const double frameW = right + columnW + 240, frameH = insBoxTop + boxH + 60;
  for (double x : {left, right}) {
    const bool l = x == left;
    ui::placeTw(l ? lblLeft : lblRight, x, labelTop, columnW, labelH);
    ui::placeTw(l ? cmdOpenLMdlDB : cmdOpenRMdlDB, x, mdlTop, buttonW, buttonH);
    ui::placeTw(l ? txtLUserMdlDBPath : txtRUserMdlDBPath, x, mdlBoxTop, columnW, boxH);
    ui::placeTw(l ? cmdOpenLInsDB : cmdOpenRInsDB, x, insTop, buttonW, buttonH);
    ui::placeTw(l ? txtLUserInsDBPath : txtRUserInsDBPath, x, insBoxTop, columnW, boxH);
  }
  ui::placeTw(frameSelect, 120, 60, frameW, frameH);
  const double closeW = ui::fitWidthTw(cmdClose, 1335), closeH = ui::fitHeightTw(cmdClose, 375);
  const double dialogW = 120 + frameW + 120;
  const double closeTop = 60 + frameH + (open ? 90 : 45);
  // The button's right edge meets the frame's: at the least sizes it starts at 9885 - 120 - 1335 =
  // 8430.
  ui::placeTw(cmdClose, dialogW - 120 - closeW, closeTop, closeW, closeH);
  // At the least sizes Open comes to 2385 + 375 + 60 = 2820 twips high and New to 2340 + 375 + 45
  // = 2760.
  setFixedSize(ui::px(dialogW), ui::px(closeTop + closeH + (open ? 60 : 45)));
}

// Knows the four User keys and gives null for others. The constructor uses the result untested, so
// a key added to its loop needs a case here and in pathBox.
QPushButton* UserDatabaseDialog::button(int tabKey) const {
  switch (tabKey) {
    case store::LeftMdlUser: return cmdOpenLMdlDB;
    case store::LeftInsUser: return cmdOpenLInsDB;
    case store::RightMdlUser: return cmdOpenRMdlDB;
    case store::RightInsUser: return cmdOpenRInsDB;
    default: return nullptr;
  }
}

QLineEdit* UserDatabaseDialog::pathBox(int tabKey) const {
  switch (tabKey) {
    case store::LeftMdlUser: return txtLUserMdlDBPath;
    case store::LeftInsUser: return txtLUserInsDBPath;
    case store::RightMdlUser: return txtRUserMdlDBPath;
    case store::RightInsUser: return txtRUserInsDBPath;
    default: return nullptr;
  }
}

void UserDatabaseDialog::cmdClose_Click() { ui::UnloadForm(this); }

namespace {

void showModal(UserDatabaseDialog::Mode mode) {
  // The QPointer turns null if Continue has already destroyed the dialog, which keeps the code
  // after exec from touching it again.
  QPointer<UserDatabaseDialog> d = new UserDatabaseDialog(mode, MatcherMain::instance());
  d->exec();
  // Closed by its title bar rather than Continue: unload it all the same.
  if (d) ui::UnloadForm(d);
}

}  // namespace

void ShowOpenDB() { showModal(UserDatabaseDialog::Mode::Open); }
void ShowNewDB() { showModal(UserDatabaseDialog::Mode::New); }

// Asks for an existing file and shows it in the pane if it passes the check. Cancelling, a missing
// file and a refused file all run on to the common end, which enables the controls again. The path
// box may be null.
void OpenUserDatabase(int tabKey, QLineEdit* pathBox) {
  const Expected want = expectedFor(tabKey);
  QWidget* dialog = pathBox ? pathBox->window() : nullptr;
  QPushButton* cont = continueOf(pathBox);
  ui::FileDialogRequest request;
  request.title = "Open Existing Mine " + want.word + " Database";
  request.filter = kUserDatabaseFilter;
  const QString path = ui::dialogs().openFile(request);
  bool busy = false;
  // Cancelling leaves the path empty; nothing is done, as with a file the box already shows.
  if (path.isEmpty()) {
  } else if (!QFileInfo(path).isFile()) {
    ui::MsgBox("File Doesn't Exist!", ui::Buttons::OK, ui::Icon::Exclamation);
  } else if (pathBox && path == pathBox->text()) {
  } else {
    ui::SetBusyPointer();
    // Remembers that the pointer was set, because the branches above reach the end without setting
    // it and must not restore it.
    busy = true;
    setEnabled(dialog, false);
    // Qt keeps a child that was disabled by itself disabled when its parent is enabled, so the
    // button is switched back separately at the end.
    setEnabled(cont, false);
    // The editors check a file the same way before they open it, and refuse it in the same
    // words. A refused file is left as it was (a write cut short in it is rolled back, as any
    // opening would).
    const kb::KnowledgeBaseCheck check = kb::CheckKnowledgeBase(path, {want.dbType}, want.indexTable);
    // The order runs from the particular to the general: the two version faults have their own
    // texts, file faults get the detailed refusal, and what remains is called an invalid database.
    if (check.fault == kb::KnowledgeBaseFault::BetaVersion) {
      ui::MsgBox(kBetaText, ui::Buttons::OK, ui::Icon::Information, "Beta Database Version");
    } else if (check.fault == kb::KnowledgeBaseFault::PreviousVersion) {
      ui::MsgBox(kPreviousText, ui::Buttons::OK, ui::Icon::Information, "Previous Database Version");
    } else if (kb::IsFileFault(check.fault)) {
      ShowKnowledgeBaseRefusal("The knowledge base", path, check, "a knowledge base of " + want.word.toLower(),
                               ui::Icon::Exclamation);
    } else if (!check.ok()) {
      ui::MsgBox(invalidDatabaseText(want.word), ui::Buttons::OK, ui::Icon::Exclamation, "Invalid Database");
    } else {
      const QString previousBoxText = pathBox ? pathBox->text() : QString();
      // Set before the binding is tried, so the old text is kept to put back if that fails.
      if (pathBox) pathBox->setText(path);
      ui::ShowStatus("Refreshing Treeview for Open Database...");
      try {
        bindPaneToFile(tabKey, path, true);
        setPathText(tabKey, path);
        // Comes after the binding, which may throw, and before showPane, so a listener to the tab
        // click finds the pane marked open.
        store::PaneSlots(tabKey).DBOpen = true;
        showPane(tabKey);
        ui::ShowStatus("Ready.");
      } catch (...) {
        // The file says it is a knowledge base of the kind but cannot be read as one.
        if (pathBox) pathBox->setText(previousBoxText);
        ui::MsgBox(invalidDatabaseText(want.word), ui::Buttons::OK, ui::Icon::Exclamation, "Invalid Database");
      }
    }
  }
  ui::ShowStatus("Ready.");
  setEnabled(dialog, true);
  setEnabled(cont, true);
  if (busy) ui::RestorePointer();
}

// Makes a new knowledge base under a name that does not exist yet and binds the pane to it. The
// busy pointer is set at once for every path, so it is restored at the end without a flag.
void CreateUserDatabase(int tabKey, QLineEdit* pathBox) {
  const Expected want = expectedFor(tabKey);
  QPushButton* cont = continueOf(pathBox);
  ui::SetBusyPointer();
  setEnabled(cont, false);
  ui::FileDialogRequest request;
  request.title = "Create New Mine " + want.word + " Database";
  request.filter = kUserDatabaseFilter;
  // The user types the name of a file that does not exist yet; it is used as typed.
  const QString path = ui::dialogs().saveFile(request);
  if (path.isEmpty()) {
  } else if (!QFileInfo::exists(path)) {
    try {
      kb::CreateKnowledgeBase(path, want.indexTable, want.dbType);
      bindPaneToFile(tabKey, path, false);
      // Written after the binding has succeeded, so unlike opening there is no earlier text to put
      // back on failure.
      if (pathBox) pathBox->setText(path);
      setPathText(tabKey, path);
      store::PaneSlots(tabKey).DBOpen = true;
      showPane(tabKey);
    } catch (const std::exception& e) {
      // No file could be made there (a folder without the right to write, say).
      ui::MsgBox("The new database could not be created there. Choose a folder where you may save files." "\r\n\r\n" +
                     FailureWords(e, {}, path),
                 ui::Buttons::OK, ui::Icon::Exclamation);
    }
  } else if (!store::IsOverwriteForbidden(path)) {
    ui::MsgBox(kExistingText, ui::Buttons::OK, ui::Icon::Information, "Existing Database");
  }
  setEnabled(cont, true);
  // Runs after cancelling or a failure too. Errors are swallowed so that the repaint and the
  // restoring of the pointer still follow.
  try {
    RefreshPaneTree(tabKey);
  } catch (...) {
  }
  if (MatcherMain* main = MatcherMain::instance()) main->repaint();
  ui::RestorePointer();
}

}  // namespace tq::matcher

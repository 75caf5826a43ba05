#include "matcher/shell/Lifecycle.h"
#include "common/FailureWords.h"
#include "matcher/shell/ReportCommands.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <memory>

#include "common/AboutBox.h"
#include "common/EditorCommandLine.h"
#include "kb/Ontology.h"
#include "matcher/matching/LogicServerBinding.h"
#include "matcher/matching/MatchObjectList.h"
#include "matcher/results/ResultsState.h"
#include "matcher/shell/ShellState.h"
#include "matcher/shell/MatcherMain.h"
#include "matcher/shell/MatchingRunHost.h"
#include "matcher/shell/MdiFrame.h"
#include "matcher/shell/PaneTrees.h"
#include "matcher/shell/Utilities.h"
#include "matcher/store/Connections.h"
#include "matcher/store/InstallPaths.h"
#include "matcher/store/PaneBinding.h"
#include "matcher/store/PaneSlots.h"
#include "matcher/store/SystemDatabases.h"
#include "matcher/store/TableCopies.h"
#include "platform/db/OpenMarks.h"
#include "platform/ipc/CopyData.h"
#include "platform/shell/Shell.h"
#include "platform/ui/BackgroundTask.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Status.h"
#include "platform/ui/WindowRule.h"

namespace tq::matcher {
namespace {

// Runs one step of a sequence whose later steps must run even when this one fails.
template <class F>
void step(F&& f) {
  try {
    f();
  } catch (...) {
  }
}

// A file name made of an attribute name, when the name is a plain name (no folders).
bool isPlainFileName(const QString& name) {
  return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\\') &&
         !name.contains(QChar(0));
}

}  // namespace

QString MatcherFrameCaption() { return kProductName + " - [Matcher]"; }


bool CheckSingleInstance() {
  if (tq::ipc::socketDirectory().isEmpty()) {
    ui::MsgBox("The folder " + tq::ipc::socketDirectoryPath() + " used by " + kProductName +
                   "'s programs is not private to you. Remove it and start again.",
               ui::Buttons::OK, ui::Icon::Exclamation);
    return true;
  }
  std::unique_ptr<tq::ipc::InstanceLock>& lock = Shell().instanceLock;
  if (!lock) lock = std::make_unique<tq::ipc::InstanceLock>(kProductName);
  // A copy started with another socket folder shares this one's databases all the same.
  std::unique_ptr<tq::ipc::InstanceLock>& folderLock = Shell().installFolderLock;
  if (!folderLock) {
    const QString folder = Shell().appFolder.isEmpty() ? QCoreApplication::applicationDirPath() : Shell().appFolder;
    folderLock = std::make_unique<tq::ipc::InstanceLock>(kProductName, folder);
  }
  const bool previous = !lock->tryLock() || !folderLock->tryLock();
  if (!previous && !tq::ipc::FindWindow(MatcherFrameCaption())) return false;
  ui::MsgBox("You already have this application open!", ui::Buttons::OKCancel, ui::Icon::Exclamation,
             kProductName + " Already Running...");
  return true;
}

int Main() {
  if (!StartProgram()) return 0;
  return QApplication::exec();
}

bool StartProgram() {
  Shell().MatcherStarted = false;
  if (CheckSingleInstance()) return false;
  Shell().AppCaption = kProductName;
  ui::setProgramTitle(kProductName);
  try {
    StartMatcher();
  } catch (const std::exception& e) {
    // A start-up that fails half way would leave a hidden, disabled program behind: say why and
    // end it.
    ui::RestorePointer();
    ui::MsgBox("The program could not start and will close." "\r\n\r\n" + FailureWords(e),
               ui::Buttons::OK, ui::Icon::Critical);
    ShutDownMatcher(true);
  }
  return Shell().MatcherStarted && MdiFrame::instance();
}

void StartMatcher() {
  if (Shell().MatcherStarted) return;
  ui::SetBusyPointer();
  MdiFrame* frame = MdiFrame::mdiMain();
  frame->setEnabled(false);
  // Hidden is enough to keep the frame out of sight: a hidden window made minimised would be
  // mapped iconic, and the window manager would never learn that it is maximised.
  frame->hide();
  MatcherMain* main = MatcherMain::frmMatcherMain();
  main->setEnabled(false);
  ui::showInState(ui::outerWindowOf(main), Qt::WindowMaximized);
  QCoreApplication::processEvents();
  frame->setWindowState(Qt::WindowMaximized);
  main->setMenuEnabled("Menu_DebugProlog", false);
  if (QMenu* debug = main->menu("Menu_DebugProlog")) debug->menuAction()->setVisible(false);
  main->repaint();
  auto* splash = new AboutBox(Shell().aboutHost);
  splash->Display(1);
  QPointer<AboutBox> splashGuard(splash);
  if (!InitializeMatcher()) {
    if (splashGuard) ui::UnloadForm(splashGuard);
    ui::RestorePointer();
    return;
  }
  if (Shell().splashWait) WaitOneSecond();
  if (splashGuard) ui::UnloadForm(splashGuard);
  main->setEnabled(true);
  frame->setEnabled(true);
  Shell().MatcherStarted = true;
  results::State().AttributeIconsCopied = false;
  ui::RestorePointer();
  // The place it returns to from maximised, and keeps where no window manager maximises it: the
  // work area, its title bar and borders included.
  ui::placeFrame(frame, ui::workAreaOf(frame));
  ui::showInState(frame, Qt::WindowMaximized);
  ui::bringUp(frame);
}

bool InitializeMatcher() {
  if (Shell().appFolder.isEmpty()) store::SetInstallPaths();
  else store::SetInstallPaths(Shell().appFolder);
  MatcherMain::frmMatcherMain()->InitializeControls();
  if (!store::OpenSystemDatabases()) {
    ui::MsgBox("Corrupted System Database! Program will shut down now...", ui::Buttons::OK, ui::Icon::Information);
    ShutDownMatcher(true);
    return false;
  }
  InitializePaneTrees();
  Shell().webLists->createNavigationDBs();
  matching::InitMatchObjectList();
  matching::SetPrologFilePaths(store::paths().AppFolder);
  InstallMatchingRun();
  LoadAttributeIcons();
  results::State().ShowCloseResultsDialog = true;
  return true;
}

void ShutDownMatcher(bool corrupted) {
  if (Shell().ShutdownStarted) return;
  Shell().ShutdownStarted = true;
  auto* exitSplash = new ExitSplash(Shell().aboutHost);
  QPointer<ExitSplash> splash(exitSplash);
  exitSplash->Display(1);
  if (corrupted) {
    UnloadAllForms();
    // A start-up that failed half way still holds the two global connections; left open they
    // would close after Qt SQL is gone, as the process ends, and crash it.
    step([] {
      store::SystemDBConnection().close();
      store::OntologyDBConnection().close();
    });
  } else {
    // Each step runs even when an earlier one failed, so the program always ends cleanly.
    step([] { CloseEditors(); });
    step([] { store::ClearWorkingTables(); });
    step([] { store::DropWorkingTableCopies(); });
    step([] { store::DetachDataControls(); });
    step([] { UnloadAllForms(); });
    step([] { CompactDatabases(); });
  }
  if (splash) ui::UnloadForm(splash);
  if (matching::LogicState().LogicServerRunning) step([] { matching::CloseLogicServer(); });
}

void CloseEditors() {
  const store::InstallPaths& p = store::paths();
  tq::desktop::startProgram(p.ModelEditorPath, {kEditorCloseCommand});
  tq::desktop::startProgram(p.InstanceEditorPath, {kEditorCloseCommand});
}

namespace {

// The compactor: rewrites the file once no program of the system has it open, when its free
// pages make it worth the time (a file a run only read has none). The editors were just told to
// close, so a file still open in one of them is given a moment; a file that stays open is left as
// it is. A compaction that takes more than a moment says so in the exit splash.
void compactWhenFree(const QString& path) {
  if (path.isEmpty() || !QFileInfo::exists(path)) return;
  QElapsedTimer t;
  t.start();
  ui::TurnEventsUntil([&] {
    return tq::db::openConnectionCount(path) != 0 || !tq::db::isOpenByAnotherProgram(path) ||
           t.elapsed() >= Shell().compactionWaitMs;
  });
  if (!tq::db::compactionWorthIt(tq::db::measureFileSpace(path))) return;
  QPointer<ExitSplash> splash;
  for (QWidget* w : ui::LoadedForms())
    if (auto* s = qobject_cast<ExitSplash*>(w)) splash = s;
  QElapsedTimer running;
  running.start();
  const QString name = QFileInfo(path).fileName();
  tq::db::compactDatabase(path, nullptr, [&](int done, int total) {
    if (splash && running.elapsed() >= Shell().compactionNoticeMs)
      splash->ShowProgress("Compacting " + name + " (" + QString::number(done) + " of " + QString::number(total) +
                               " tables and indexes)...",
                           done, total);
  });
}

}  // namespace

void CompactDatabases() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  compactWhenFree(store::paths().SysDBPath);
  for (int k : {store::RightInsUser, store::RightMdlUser, store::LeftInsUser, store::LeftMdlUser}) {
    QCoreApplication::processEvents();
    const store::PaneSlot& p = store::PaneSlots(k);
    if (p.DBOpen) compactWhenFree(p.DBPath);
  }
}

void LoadAttributeIcons() {
  MatcherMain* main = MatcherMain::instance();
  if (!main) return;
  const QVector<kb::AttributeIcon> icons = kb::Ontology(store::OntologyDBConnection()).attributeIcons();
  const QString folder = store::paths().AppFolder + "Icons/";
  for (const kb::AttributeIcon& icon : icons) {
    const QByteArray& data = icon.Icon;
    const QString& attribute = icon.Attribute;
    QPixmap picture;
    if (isPlainFileName(attribute)) {
      // The picture passes through a file of the icons folder, which is deleted again.
      const QString file = folder + attribute + ".ico";
      QFile f(file);
      if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        f.write(data);
        f.close();
        picture.load(file);
        QFile::remove(file);
      }
    }
    // A name that is no plain file name never becomes a path; its picture is read as it is.
    if (picture.isNull()) picture.loadFromData(data);
    if (picture.isNull()) continue;
    main->ImageListAttIcons.append(QIcon(picture));
    main->ImageListAttIconKeys.append(attribute);
  }
}

void UnloadAllForms() {
  const QList<QWidget*> forms = ui::LoadedForms();
  for (QWidget* w : forms) {
    QPointer<QWidget> guard(w);
    if (!guard || guard->objectName() == QLatin1String("frmExit")) continue;
    step([&] { ui::UnloadForm(guard); });
  }
  const QList<QWidget*> rest = ui::LoadedForms();
  for (QWidget* w : rest) {
    QPointer<QWidget> guard(w);
    if (guard && guard->windowTitle().startsWith(QLatin1String("Results For Viewing"))) step([&] { ui::UnloadForm(guard); });
  }
}

}  // namespace tq::matcher

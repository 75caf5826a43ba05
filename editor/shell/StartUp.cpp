#include "editor/shell/StartUp.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

#include "common/EditorCommandLine.h"
#include "editor/shell/EditorAbout.h"
#include "editor/shell/EditorState.h"
#include "editor/shell/FormMain.h"
#include "editor/shell/WindowCommands.h"
#include "platform/db/Database.h"
#include "platform/ipc/CopyData.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

namespace tq::editor {

namespace {

bool isPlainTableName(const QString& name) {
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  return plain.match(name).hasMatch();
}

bool indexTableInFile() {
  const EditorState& s = Program();
  if (!s.IndexTableTokenPlain) return false;
  try {
    db::Connection c(s.KBDatabasePath, db::Connection::Mode::ReadOnly);
    return c.tableExists(s.KBIndexTable);
  } catch (const db::DbError&) {
    return false;
  }
}

}  // namespace

QString ResolveAppPath(const QString& path) {
  if (path.contains('/') && !path.startsWith("..")) return path;
  return Program().EditorFolder + path;
}

void ApplyCommandLine(const QString& commandLine) {
  EditorState& s = Program();
  int last = -1;
  const QStringList tokens = SplitCommandLine(commandLine, &last);
  auto token = [&](int i) -> QString { return i <= last ? tokens.value(i) : QString(); };
  auto blank = [&](int i) { return token(i).trimmed().isEmpty(); };
  s.ShowSplash = blank(0) || token(0) == "1";
  s.OntologyDBPath = ResolveAppPath(blank(1) ? QStringLiteral("zyn_ont.zyn") : token(1).trimmed());
  s.KBDatabasePath = ResolveAppPath(blank(2) ? s.Kind().DefaultKBFile : token(2).trimmed());
  s.KBIndexTable = blank(3) ? s.Kind().DefaultIndexTable : token(3).trimmed();
  s.IndexTableTokenPlain = isPlainTableName(s.KBIndexTable);
  s.CurrentNodeTable = s.KBIndexTable;
  bool ok = false;
  const short command = token(4).trimmed().toShort(&ok);
  s.EditorCommand = ok ? command : 0;
  const qint32 caller = token(5).trimmed().toInt(&ok);
  s.CallerWindow = ok ? caller : 0;
}

bool CheckRequiredFiles() {
  const EditorState& s = Program();
  if (QFileInfo(s.KBDatabasePath).isFile() && QFileInfo(s.OntologyDBPath).isFile() && indexTableInFile()) return true;
  ui::MsgBox(QStringLiteral("One or more required file is missing.  Please contact ") + "Tarnwell Ltd.", ui::Buttons::OK,
             ui::Icon::Critical, "Missing File");
  return false;
}

StartResult StartEditor(const EditorKind& kind, const QString& editorFolder, const QString& commandLine) {
  EditorState& s = Program();
  s.kind = &kind;
  s.EditorFolder = editorFolder.endsWith('/') ? editorFolder : editorFolder + "/";
  ApplyCommandLine(commandLine);
  ui::setProgramTitle(kind.EditorTitle);
  auto lock = std::make_unique<ipc::InstanceLock>(kind.ProgramName);
  if (!lock->tryLock()) {
    if (s.EditorCommand == kCloseCommand) {
      ipc::SendCopyDataToCaption(kind.mainCaption(), 0, CloseCommandBytes());
      return {StartOutcome::SentClose, nullptr};
    }
    ipc::SendCopyDataToCaption(kind.mainCaption(), kBringToFrontRequest, QByteArray());
    return {StartOutcome::BroughtToFront, nullptr};
  }
  if (s.EditorCommand == kCloseCommand) return {StartOutcome::NothingToClose, nullptr};
  static EditorAboutHost splashHost;
  if (s.ShowSplash) {
    auto* splash = new AboutBox(splashHost);
    splash->Display(1);
  }
  auto* window = new FormMain();
  window->keepInstanceLock(std::move(lock));
  if (!window->Load()) {
    for (QWidget* w : ui::LoadedForms())
      if (w->objectName() == "frmAbout") ui::UnloadForm(w);
    ui::UnloadForm(window);
    return {StartOutcome::Refused, nullptr};
  }
  window->show();
  window->activateWindow();
  return {StartOutcome::Running, window};
}

int EditorMain(const EditorKind& kind, int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(kind.ProgramName);
  QApplication::setQuitOnLastWindowClosed(true);
  const StartResult start = StartEditor(kind, QCoreApplication::applicationDirPath(),
                                        JoinProgramArguments(QCoreApplication::arguments().mid(1)));
  if (start.outcome == StartOutcome::Running && qEnvironmentVariableIsSet("TQ_GRAB_PNG")) {
    // TQ_GRAB_PNG=<file>: two seconds after the window shows, a picture of it (and one of the
    // identity prompt, when open, as <file> with "-identity" before ".png") is saved and the
    // program leaves as by the close command (for checking it on a display without a screen).
    const QString grab = qEnvironmentVariable("TQ_GRAB_PNG");
    QPointer<FormMain> window = start.window;
    QTimer::singleShot(2000, window, [window, grab] {
      window->grab().save(grab);
      if (QWidget* prompt = QApplication::activeModalWidget()) {
        QString name = grab;
        name.replace(QRegularExpression("\\.png$"), "-identity.png");
        prompt->grab().save(name);
      }
      window->ApplyWindowCommand(kCloseCommand);
    });
  }
  switch (start.outcome) {
    case StartOutcome::Running: return QApplication::exec();
    case StartOutcome::Refused: return 1;
    default: return 0;
  }
}

}  // namespace tq::editor

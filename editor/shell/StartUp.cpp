#include "editor/shell/StartUp.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

#include "common/DatabaseRefusal.h"
#include "common/EditorCommandLine.h"
#include "editor/shell/EditorAbout.h"
#include "editor/shell/EditorState.h"
#include "editor/shell/FormMain.h"
#include "editor/shell/WindowCommands.h"
#include "kb/Identify.h"
#include "kb/KnowledgeBase.h"
#include "platform/db/Database.h"
#include "platform/db/FileClaim.h"
#include "platform/ipc/CopyData.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/WindowRule.h"

namespace tq::editor {

namespace {

bool isPlainTableName(const QString& name) {
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  return plain.match(name).hasMatch();
}

// The refusal of a file that is there but is not what the editor works in, or that another
// program holds.
bool refuseFile(const QString& what, const QString& path, const kb::KnowledgeBaseCheck& check, const QString& expected) {
  ShowKnowledgeBaseRefusal(what, path, check, expected, ui::Icon::Critical);
  return false;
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
  QStringList missing;
  for (const QString& path : {s.KBDatabasePath, s.OntologyDBPath})
    if (!QFileInfo::exists(path)) missing << ShownFilePath(path);
  if (!missing.isEmpty()) {
    // The box says which file it looked for.
    ui::MsgBox(QStringLiteral("One or more required file is missing.  Please contact ") + "Tarnwell Ltd." + "\r\n\r\n" +
                   missing.join("\r\n"),
               ui::Buttons::OK, ui::Icon::Critical, "Missing File");
    return false;
  }
  // Identified as the matcher identifies a user file, before anything is written to it (the
  // checkpoint of the first object is taken as soon as the window loads).
  QList<int> types;
  for (int t : {kb::kSystemModels, kb::kSystemInstances, kb::kUserModels, kb::kUserInstances})
    if (kb::ObjectKindOfDBType(t) == s.Kind().Kind) types << t;
  const QString kindWords = s.Kind().isInstance() ? "a knowledge base of instances" : "a knowledge base of models";
  const kb::KnowledgeBaseCheck base = kb::CheckKnowledgeBaseForEditing(
      s.KBDatabasePath, types, s.IndexTableTokenPlain ? s.KBIndexTable : QStringLiteral("-"));
  if (!base.ok()) return refuseFile("The knowledge base", s.KBDatabasePath, base, kindWords);
  const kb::KnowledgeBaseCheck ontology = kb::CheckKnowledgeBase(s.OntologyDBPath, {kb::kOntologyDB});
  if (!ontology.ok()) return refuseFile("The ontology", s.OntologyDBPath, ontology, "an ontology");
  return true;
}

StartResult StartEditor(const EditorKind& kind, const QString& editorFolder, const QString& commandLine) {
  EditorState& s = Program();
  s.kind = &kind;
  s.EditorFolder = editorFolder.endsWith('/') ? editorFolder : editorFolder + "/";
  ApplyCommandLine(commandLine);
  ui::setProgramTitle(kind.EditorTitle);
  auto lock = std::make_unique<ipc::InstanceLock>(kind.ProgramName);
  // A copy started with another socket folder would edit the same files beside this one and
  // share its checkpoints: one copy per install folder as well (the editor sits in External/).
  auto folderLock = std::make_unique<ipc::InstanceLock>(kind.ProgramName, s.EditorFolder + "..");
  if (!lock->tryLock() || !folderLock->tryLock()) {
    if (s.EditorCommand == kCloseCommand) {
      ipc::SendCopyDataToCaption(kind.mainCaption(), 0, CloseCommandBytes());
      return {StartOutcome::SentClose, nullptr};
    }
    if (ipc::SendCopyDataToCaption(kind.mainCaption(), kBringToFrontRequest, QByteArray()))
      return {StartOutcome::BroughtToFront, nullptr};
    // The running copy listens where this one cannot reach it: say why nothing opens.
    ui::MsgBox("You already have this application open!", ui::Buttons::OK, ui::Icon::Exclamation,
               kind.EditorTitle + " Already Running...");
    return {StartOutcome::AlreadyRunning, nullptr};
  }
  if (s.EditorCommand == kCloseCommand) return {StartOutcome::NothingToClose, nullptr};
  // One editor to a knowledge base, from whatever install or socket folder: a second would take
  // the checkpoint of the object both open afresh, and the first's RollBack would undo nothing.
  // Refused before this copy opens the file at all.
  auto claim = std::make_unique<db::FileClaim>(s.KBDatabasePath);
  if (const kb::KnowledgeBaseCheck check = kb::ClaimKnowledgeBase(*claim); !check.ok()) {
    refuseFile("The knowledge base", s.KBDatabasePath, check, {});
    return {StartOutcome::Refused, nullptr};
  }
  static EditorAboutHost splashHost;
  if (s.ShowSplash) {
    auto* splash = new AboutBox(splashHost);
    splash->Display(1);
  }
  auto* window = new FormMain();
  window->keepInstanceLock(std::move(lock));
  window->keepInstanceLock(std::move(folderLock));
  window->keepFileClaim(std::move(claim));
  if (!window->Load()) {
    for (QWidget* w : ui::LoadedForms())
      if (w->objectName() == "frmAbout") ui::UnloadForm(w);
    ui::UnloadForm(window);
    return {StartOutcome::Refused, nullptr};
  }
  window->show();
  ui::bringUp(window);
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

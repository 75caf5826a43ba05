// Pictures of the new-object dialog (short and with the new-reference fields) and of the
// reference list editor, in the instance editor started on a copy of the shipped instances.
// Usage: bench_editor_dialogs <folder for the pictures>; not a test.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "editor/shell/EditorState.h"
#include "editor/shell/FormMain.h"
#include "editor/shell/FormNewTrunk.h"
#include "editor/shell/FormReferences.h"
#include "editor/shell/StartUp.h"
#include "editor/shell/WindowCommands.h"
#include "platform/ui/Dialogs.h"

// Starts the instance editor on copies in a temporary folder, then lets a timer fill in the
// dialogs, show them without blocking and save a grab of each. The pictures are taken inside the
// event loop, because the main window must be running as the dialogs' owner. Each grab follows a
// processEvents call, so that the layout and the texts just set are in it. Closing the main window
// and a second timer end the run.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Without an argument the pictures go to the current folder.
  const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
  QDir().mkpath(out);
  QTemporaryDir dir;
  const QString db = QStringLiteral(TQ_APP_DIR) + "/DB/";
  QFile::copy(db + "TQ_sys_instances.zyn", dir.filePath("kb.zyn"));
  QFile::copy(db + "TQ_ont.zyn", dir.filePath("TQ_ont.zyn"));
  // These paths keep the editor's settings, IPC files and registry inside the temporary folder;
  // they must be set before StartEditor.
  qputenv("XDG_CONFIG_HOME", dir.filePath("config").toLocal8Bit());
  QDir().mkpath(dir.filePath("ipc"));
  QFile(dir.filePath("ipc")).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  qputenv("TQ_IPC_DIR", dir.filePath("ipc").toLocal8Bit());
  qputenv("TQ_REGISTRY_FILE", dir.filePath("registry.ini").toLocal8Bit());
  tq::ui::ScriptedDialogs dialogs;
  using namespace tq::editor;
  Program().UserInitials = "ab";
  Program().ContactInfo = "Survey";
  const QString line = "<0> <" + dir.filePath("TQ_ont.zyn") + "> <" + dir.filePath("kb.zyn") + "> <tbl_Instances> <0> <0>";
  const StartResult r = StartEditor(InstanceEditor(), dir.path(), line);
  if (r.outcome != StartOutcome::Running) return 1;
  Program().QuitOnExit = false;
  FormMain* main = r.window;
  QTimer::singleShot(500, main, [&] {
    // Clears away a modal dialog left open by the start, if there is one.
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
    FormNewTrunk n(*main);
    n.NameText()->setText("Smith Hill");
    n.CommoditiesText()->setText("Cu, Au");
    n.show();
    QApplication::processEvents();
    n.grab().save(out + "/new-object-short.png");
    n.Combo_Reference()->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the
    // signal is sent by hand to make the dialog react as to a real choice.
    emit n.Combo_Reference()->activated(1);
    n.Frame_RefDetails()->Text_Authors()->setText("Smith, J.");
    n.Frame_RefDetails()->Text_Year()->setText("2001");
    n.Frame_RefDetails()->Text_Title()->setPlainText("Copper and gold at Smith Hill");
    QApplication::processEvents();
    n.grab().save(out + "/new-object-tall.png");
    n.hide();
    FormReferences f(*main);
    f.SetupReferences(dir.filePath("kb.zyn"), {}, true);
    f.show();
    QApplication::processEvents();
    f.grab().save(out + "/reference-list.png");
    f.hide();
    std::printf("pictures in %s\n", qPrintable(out));
    // Both dialogs are hidden by now and are destroyed when this function ends, while the main
    // window object is closed first through its own command.
    main->ApplyWindowCommand(kCloseCommand);
    QTimer::singleShot(500, &app, &QCoreApplication::quit);
  });
  return QApplication::exec();
}

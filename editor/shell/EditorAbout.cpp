/*
 * Supplies the About box with its texts and starts the system-information program. The title comes
 * from the current editor kind, so the same code serves each kind. RunSystemInformationTool shows
 * its message when startTool reports failure.
 */
#include "editor/shell/EditorAbout.h"

#include <QFileInfo>

#include "editor/shell/EditorState.h"
#include "platform/settings/RegistryStore.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Dialogs.h"

namespace tq::editor {

namespace {

const QString kMachine = QStringLiteral("HKEY_LOCAL_MACHINE");

// The first registry value that can be read decides. If PATH exists but is empty or its program
// does not start, the result is false and the folder entry is not tried.
bool startTool() {
  QString path;
  if (settings::QueryRegistryText(kMachine, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", &path))
    return !path.isEmpty() && desktop::startProgram(path, {});
  QString folder;
  if (settings::QueryRegistryText(kMachine, "SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO", &folder)) {
    const QString tool = folder + "/MSINFO32.EXE";
    // This entry names just a folder, so the program file is checked before it is started.
    return QFileInfo(tool).isFile() && desktop::startProgram(tool, {});
  }
  return false;
}

}  // namespace

void RunSystemInformationTool() {
  if (!startTool()) ui::MsgBox(kSystemInfoUnavailable, ui::Buttons::OK, ui::Icon::None, Program().Kind().EditorTitle);
}

QString EditorAboutHost::productName() const { return Program().Kind().EditorTitle; }

QString EditorAboutHost::productVersion() const { return QStringLiteral("v3.1.3"); }

QString EditorAboutHost::appCaption() const { return Program().Kind().EditorTitle; }

QString EditorAboutHost::descriptionText() const {
  return QStringLiteral("\r\n   ") + Program().Kind().EditorTitle + "(tm) v3.1.3 \r\n   " + kMakerName +
         " Ltd. \r\n   All rights reserved. ";
}

}  // namespace tq::editor

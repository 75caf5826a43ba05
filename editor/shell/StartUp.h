#pragma once
// The first code of either editor program: its folder, the command line, the single running
// copy, the splash and the main window.
#include <QString>
#include <QStringList>

#include "editor/shell/EditorKind.h"

namespace tq::editor {

class FormMain;

// A bare file name or a path beginning with ".." is taken in the editor's folder; any other
// path (one holding "/") is kept.
QString ResolveAppPath(const QString& path);

// Sets the globals of the command line's six tokens (defaults for the missing and blank ones).
void ApplyCommandLine(const QString& commandLine);

// Both files exist ("Missing File" with the paths of those that do not), the knowledge base is
// one of the kind with the command line's index table, and the ontology is one: a file that is
// there but fails a check gets a box naming it and the reason. False after any box.
bool CheckRequiredFiles();

enum class StartOutcome {
  Running,         // this copy runs: the main window is loaded
  SentClose,       // a copy ran and was told to close
  BroughtToFront,  // a copy ran and was asked to come to the front
  AlreadyRunning,  // a copy runs that this one cannot reach (another socket folder): a box says so
  NothingToClose,  // the close command with no copy running
  Refused,         // a box said why the files are not opened ("Missing File", another editor's file)
};

struct StartResult {
  StartOutcome outcome = StartOutcome::Refused;
  FormMain* window = nullptr;
};

// The start-up procedure for the kind, with the program's folder and argument text. A running
// copy is one holding the program's lock in the private socket folder or in the install folder
// (the parent of the program's folder).
StartResult StartEditor(const EditorKind& kind, const QString& editorFolder, const QString& commandLine);

// main() of either program.
int EditorMain(const EditorKind& kind, int argc, char** argv);

}  // namespace tq::editor

#pragma once
// The command line with which the matcher starts a knowledge-base editor, shared by both sides:
// six tokens, each between "<" and ">", separated by one blank. Nothing inside a token is quoted,
// so a path with blanks stays inside its brackets.
#include <QString>
#include <QStringList>

namespace tq {

// What the matcher sends to close a running editor at its own exit.
inline constexpr const char* kEditorCloseCommand = "<0> <> <> <> <-1>";

// "<1> <ontology> <knowledge base> <index table> <0> <handle>": the edit launch.
QString BuildEditorCommandLine(const QString& ontologyPath, const QString& kbPath, const QString& indexTable,
                               qint64 callerHandle);

// True when a token carries the text as it is: no "<" or ">" in it (they open and close tokens)
// and no blank at either end (the editor trims its tokens).
bool TokenCarries(const QString& text);

// The edit launch of a knowledge base: the command line and the folder the editor starts in
// (empty: the launcher's own). A path that a token cannot carry as it is travels relative to a
// folder, in the command line's own terms: the knowledge base as "./" and its file name, with its
// folder as the working folder; the ontology relative to the editor's folder ("../DB/..."), which
// the editor puts its folder in front of. When even so a path cannot go (a file name holding "<"
// or ">", or ending in a blank), `refusedPath` names it and the command line is empty.
struct EditorLaunch {
  QString commandLine;
  QString workingFolder;
  QString refusedPath;
  bool ok() const { return refusedPath.isEmpty(); }
};
EditorLaunch BuildEditorLaunch(const QString& ontologyPath, const QString& kbPath, const QString& indexTable,
                               qint64 callerHandle, const QString& editorFolder);

// Character by character: "<" opens a new empty token (also inside an open one), ">" closes the open
// token, anything else is appended to the open token and dropped while none is open. A token never
// closed runs to the end. `lastIndex` gets the index of the last token, -1 when there is none.
QStringList SplitCommandLine(const QString& text, int* lastIndex = nullptr);

// The program's arguments (without the program name) joined by single blanks, as the editor reads
// them: a launch that passed the whole line as one argument and one split by a shell read the same.
QString JoinProgramArguments(const QStringList& arguments);

}  // namespace tq

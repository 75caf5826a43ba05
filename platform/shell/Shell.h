#pragma once
// Opening files, addresses and programs the way the desktop shell does, without waiting.
#include <QString>
#include <QStringList>
#include <functional>

namespace tq::desktop {

// Opens an address with the desktop's program for it. False when nothing could take it.
bool openUrl(const QString& address);

// Opens a document with the desktop's program for its type, or starts it when it is a program.
// Documents go to the desktop's opener (xdg-open). False at once when there is no opener on this
// system; when the opener later reports that no program took the document, `whenRefused` runs
// (from the event loop). The opener is not waited for: it may keep running as long as the
// program it started.
bool openFile(const QString& path, std::function<void()> whenRefused = {});

// The opener program's full path; empty when it is not installed.
QString openerPath();
// How many openers started by openFile have not ended yet.
int openersRunning();
// Tests name another opener program (a name looked up in PATH, or a path); empty restores
// xdg-open.
void setOpenerProgram(const QString& program);

// Starts a program with its arguments in a working folder (the current one when empty) and
// does not wait for it. False when it could not be started (for example a missing file).
bool startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder = {});

// Tests replace the starting of programs to see what would have run; nullptr restores it.
// A document handed to the opener comes as the program "<open>" with the path as its argument.
struct StartRequest {
  QString program;
  QStringList arguments;
  QString workingFolder;
};
using Starter = std::function<bool(const StartRequest&)>;
void setStarter(Starter starter);

}  // namespace tq::desktop

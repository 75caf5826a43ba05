#pragma once
// Opening files, addresses and programs the way the desktop shell does, without waiting, and a box
// when nothing opens a file or address.
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/ui/Dialogs.h"

namespace tq::desktop {

// What the box says when nothing opens a file or address handed to the desktop.
struct NotOpenedWords {
  QString what;     // what was handed over, as the box names it: "page", "help page", "tutorial"
  QString title;    // the box's title
  ui::Icon icon = ui::Icon::Information;
  QString givenAs;  // the line before the path or address; "The <what> is:" for a file and
                    // "Its address is:" for an address when empty
};

// The one way the programs hand a file or an address ("https://...": a text that begins with a
// scheme) to the desktop: through openUrl or openFile below. When nothing opens it a box says why
// in `words` and gives the file's full path or the address: at once when there is no opener or a
// program cannot be started, later (from the event loop) when the opener reports that no program
// took it. True when it was handed over.
bool OpenOrTell(const QString& fileOrAddress, const NotOpenedWords& words);

// The parts of OpenOrTell, which the programs do not call themselves.
//
// Opens an address or a document with the desktop's program for it, through the desktop's
// opener (xdg-open); a document that is a program is started instead. False at once when there
// is no opener on this system; when the opener later reports that no program took it,
// `whenRefused` runs (from the event loop). The opener is not waited for.
//
// The opener alone says whether the opening worked. Where no desktop takes the document from it,
// the opener runs the viewer itself and waits for it, and its end is then the viewer's: an
// opener still running after the hand-over time has handed the document on, and however it ends
// later, nothing is refused.
bool openUrl(const QString& address, std::function<void()> whenRefused = {});
bool openFile(const QString& path, std::function<void()> whenRefused = {});

// The opener program's full path; empty when it is not installed.
QString openerPath();
// How many openers started by openUrl and openFile have not ended yet, and how many of those
// have handed their document on.
int openersRunning();
int openersHandedOver();
// Tests name another opener program (a name looked up in PATH, or a path); empty restores
// xdg-open.
void setOpenerProgram(const QString& program);
// How long an opener has to report a refusal (ten seconds); tests set another time, a negative
// one restores it.
void setOpenerHandOverTime(int milliseconds);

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

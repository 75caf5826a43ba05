#pragma once
// Opening files, addresses and programs the way the desktop shell does, without waiting.
#include <QString>
#include <QStringList>
#include <functional>

namespace tq::desktop {

// Opens an address with the desktop's program for it. False when nothing could take it.
bool openUrl(const QString& address);
// Opens a document with its program, or starts it when it is a program.
bool openFile(const QString& path);
// Starts a program with its arguments in a working folder (the current one when empty) and
// does not wait for it. False when it could not be started (for example a missing file).
bool startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder = {});

// Tests replace the starting of programs to see what would have run; nullptr restores it.
struct StartRequest {
  QString program;
  QStringList arguments;
  QString workingFolder;
};
using Starter = std::function<bool(const StartRequest&)>;
void setStarter(Starter starter);

}  // namespace tq::desktop

#include "platform/shell/Shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QUrl>

namespace tq::desktop {
namespace {
Starter& starter() {
  static Starter s;
  return s;
}

QString& openerProgram() {
  static QString program;
  return program;
}

// The openers still running. They are never destroyed while they run: deleting a QProcess ends
// its program, and an opener may be the viewer itself until the user closes it.
QSet<QProcess*>& runningOpeners() {
  static auto* running = new QSet<QProcess*>;
  return *running;
}
}  // namespace

void setStarter(Starter s) { starter() = std::move(s); }

void setOpenerProgram(const QString& program) { openerProgram() = program; }

QString openerPath() {
  const QString name = openerProgram().isEmpty() ? QStringLiteral("xdg-open") : openerProgram();
  if (name.contains(QLatin1Char('/'))) {
    const QFileInfo fi(name);
    return fi.isFile() && fi.isExecutable() ? fi.absoluteFilePath() : QString();
  }
  return QStandardPaths::findExecutable(name);
}

int openersRunning() { return static_cast<int>(runningOpeners().size()); }

bool openUrl(const QString& address) {
  if (starter()) return starter()({"<open>", {address}, {}});
  return QDesktopServices::openUrl(QUrl(address));
}

bool openFile(const QString& path, std::function<void()> whenRefused) {
  const QFileInfo fi(path);
  if (fi.isFile() && fi.isExecutable()) return startProgram(path, {});
  if (starter()) return starter()({"<open>", {path}, {}});
  const QString opener = openerPath();
  if (opener.isEmpty()) return false;
  auto* process = new QProcess;
  process->setProgram(opener);
  process->setArguments({fi.absoluteFilePath()});
  // A text-mode browser the opener may fall back on must not read the program's input.
  process->setStandardInputFile(QProcess::nullDevice());
  process->setProcessChannelMode(QProcess::ForwardedChannels);
  QObject::connect(process, &QProcess::finished, process,
                   [process, whenRefused = std::move(whenRefused)](int code, QProcess::ExitStatus status) {
                     runningOpeners().remove(process);
                     process->deleteLater();
                     if ((status != QProcess::NormalExit || code != 0) && whenRefused) whenRefused();
                   });
  process->start();
  if (!process->waitForStarted(10000)) {
    delete process;
    return false;
  }
  runningOpeners().insert(process);
  return true;
}

bool startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder) {
  const QString folder = workingFolder.isEmpty() ? QDir::currentPath() : workingFolder;
  if (starter()) return starter()({program, arguments, folder});
  return QProcess::startDetached(program, arguments, folder);
}

}  // namespace tq::desktop

/*
 * Hands documents and addresses to an opener process, starts programs detached, and words the box
 * for what failed. A failure shows at once as a false return, or later, when the opener ends with
 * an error within its hand-over time and the stored callback runs. Each opener stays in a table
 * from its start to its end, with a mark that a timer sets once that time is over. The later path
 * needs a running event loop, which delivers both the timer and the end of the process. A starter,
 * when set, takes the place of both kinds of process.
 */
#include "platform/shell/Shell.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>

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

constexpr int kHandOverMs = 10000;

int& handOverMs() {
  static int ms = kHandOverMs;
  return ms;
}

// The openers still running, each with whether it has handed its document on. They are never
// destroyed while they run: deleting a QProcess ends its program, and an opener may be the
// viewer itself until the user closes it.
QHash<QProcess*, bool>& runningOpeners() {
  // The table is allocated once and not freed, so it does not go away with the other statics when
  // the program ends.
  static auto* running = new QHash<QProcess*, bool>;
  return *running;
}

bool startOpener(const QString& argument, std::function<void()> whenRefused) {
  const QString opener = openerPath();
  if (opener.isEmpty()) return false;
  auto* process = new QProcess;
  process->setProgram(opener);
  process->setArguments({argument});
  // A text-mode browser the opener may fall back on must not read the program's input.
  process->setStandardInputFile(QProcess::nullDevice());
  process->setProcessChannelMode(QProcess::ForwardedChannels);
  // A child of the process object, so deleting the process also ends the timer.
  auto* handOver = new QTimer(process);
  handOver->setSingleShot(true);
  QObject::connect(handOver, &QTimer::timeout, process, [process] {
    // The lookup comes first because operator[] would add an entry for an opener that is no longer
    // in the table.
    if (runningOpeners().contains(process)) runningOpeners()[process] = true;
  });
  QObject::connect(process, &QProcess::finished, process,
                   [process, whenRefused = std::move(whenRefused)](int code, QProcess::ExitStatus status) {
                     // Reads the mark and removes the entry in one step, so the opener no longer
                     // counts as running when the callback shows its box. With the usual 10000 ms,
                     // exit code 3 after two seconds is a refusal; the same code after twelve
                     // seconds is not.
                     const bool handedOver = runningOpeners().take(process);
                     process->deleteLater();
                     if (!handedOver && (status != QProcess::NormalExit || code != 0) && whenRefused) whenRefused();
                   });
  process->start();
  if (!process->waitForStarted(10000)) {
    delete process;
    return false;
  }
  // Entered before control returns to the event loop, so the finished handler finds the entry. The
  // hand-over time counts from here, after the start.
  runningOpeners().insert(process, false);
  handOver->start(handOverMs());
  return true;
}
}  // namespace

void setStarter(Starter s) { starter() = std::move(s); }

void setOpenerProgram(const QString& program) { openerProgram() = program; }

void setOpenerHandOverTime(int milliseconds) { handOverMs() = milliseconds < 0 ? kHandOverMs : milliseconds; }

// A name with a slash is taken as a path and must be an executable file; other names are searched
// for in PATH. The set name is read at each call, so a new one applies to the next opening.
QString openerPath() {
  const QString name = openerProgram().isEmpty() ? QStringLiteral("xdg-open") : openerProgram();
  if (name.contains(QLatin1Char('/'))) {
    const QFileInfo fi(name);
    return fi.isFile() && fi.isExecutable() ? fi.absoluteFilePath() : QString();
  }
  return QStandardPaths::findExecutable(name);
}

int openersRunning() { return static_cast<int>(runningOpeners().size()); }

int openersHandedOver() {
  int n = 0;
  for (bool handedOver : std::as_const(runningOpeners())) n += handedOver ? 1 : 0;
  return n;
}

bool openUrl(const QString& address, std::function<void()> whenRefused) {
  // With a starter set, its result is the whole answer and whenRefused is dropped.
  if (starter()) return starter()({"<open>", {address}, {}});
  return startOpener(address, std::move(whenRefused));
}

bool openFile(const QString& path, std::function<void()> whenRefused) {
  const QFileInfo fi(path);
  // An executable file goes to startProgram, where there is no later refusal: whenRefused is not
  // used and a failure shows only in the return value.
  if (fi.isFile() && fi.isExecutable()) return startProgram(path, {});
  if (starter()) return starter()({"<open>", {path}, {}});
  return startOpener(fi.absoluteFilePath(), std::move(whenRefused));
}

namespace {
// A scheme of two letters or more: a drive letter is no scheme.
bool isAddress(const QString& text) {
  static const QRegularExpression scheme(QStringLiteral("\\A[A-Za-z][A-Za-z0-9+.-]+:"));
  return scheme.match(text).hasMatch();
}

enum class NotOpened { NoOpener, NoProgram, NotStarted };

// Why nothing opened it, as the box's first paragraph says it.
QString notOpenedReason(const QString& what, NotOpened why) {
  switch (why) {
    case NotOpened::NoOpener:
      return QStringLiteral("The ") + what +
             QStringLiteral(" could not be opened: this system has no xdg-open (Debian package xdg-utils), which "
                            "hands files to the desktop's programs.");
    case NotOpened::NoProgram: return QStringLiteral("No program on this system could open the ") + what + QLatin1Char('.');
    case NotOpened::NotStarted:
      return QStringLiteral("The ") + what + QStringLiteral(" could not be started: it is no program this system can run.");
  }
  return {};
}

QString notOpenedText(const QString& fileOrAddress, const NotOpenedWords& words, NotOpened why) {
  const bool address = isAddress(fileOrAddress);
  const QString givenAs = !words.givenAs.isEmpty() ? words.givenAs
                          : address                ? QStringLiteral("Its address is:")
                                                   : QStringLiteral("The ") + words.what + QStringLiteral(" is:");
  return notOpenedReason(words.what, why) + QStringLiteral("\r\n\r\n") + givenAs + QStringLiteral("\r\n") +
         (address ? fileOrAddress : QFileInfo(fileOrAddress).absoluteFilePath());
}
}  // namespace

bool OpenOrTell(const QString& fileOrAddress, const NotOpenedWords& words) {
  // Captures copies, since a refusal may call this after OpenOrTell has returned and the caller's
  // text and words are gone.
  const auto tell = [fileOrAddress, words](NotOpened why) {
    ui::MsgBox(notOpenedText(fileOrAddress, words, why), ui::Buttons::OK, words.icon, words.title);
  };
  const auto refused = [tell] { tell(NotOpened::NoProgram); };
  const bool address = isAddress(fileOrAddress);
  if (address ? openUrl(fileOrAddress, refused) : openFile(fileOrAddress, refused)) return true;
  const QFileInfo file(fileOrAddress);
  // The order decides the reason: an executable file never went to the opener, so a missing opener
  // must not be blamed for it. Only for the rest is openerPath() asked.
  tell(!address && file.isFile() && file.isExecutable() ? NotOpened::NotStarted
       : openerPath().isEmpty()                         ? NotOpened::NoOpener
                                                        : NotOpened::NoProgram);
  return false;
}

bool startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder) {
  // Filled in before the starter is asked, so a test sees the folder that would have been used.
  const QString folder = workingFolder.isEmpty() ? QDir::currentPath() : workingFolder;
  if (starter()) return starter()({program, arguments, folder});
  return QProcess::startDetached(program, arguments, folder);
}

}  // namespace tq::desktop

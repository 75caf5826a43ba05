/*
 * Routes each request for a box, a file name, a printer or a wait to the one dialog service in
 * force, and holds the program title used when a caller gives none. The free functions look the
 * service up through dialogs() on every call, so replacing it takes effect from the next request.
 * Without an installed service, a quiet one answers at once, except that waiting for work still
 * turns events until the work ends.
 */
#include <QCoreApplication>
#include <QTextStream>
#include <stdexcept>

#include "platform/ui/BackgroundTask.h"
#include "platform/ui/Dialogs.h"

namespace tq::ui {
namespace {

QString g_programTitle;
DialogService* g_service = nullptr;
// Both service pointers are constant-initialised, so one set during another file's static
// initialisation is not overwritten later. They do not own the service: it must outlive its use
// here.
DialogService* g_default = nullptr;

// The service of a program without windows: a box is written to the error stream and takes its
// first button, as a scripted box with no answer queued.
class QuietDialogs final : public DialogService {
 public:
  Answer messageBox(const QString& text, Buttons buttons, Icon, const QString& title) override {
    QTextStream(stderr) << title << ": " << text << Qt::endl;
    return defaultAnswer(buttons);
  }
  QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
  QString openFile(const FileDialogRequest&) override { return {}; }
  QString saveFile(const FileDialogRequest&) override { return {}; }
  // Printing needs the print dialog's library, which comes with the windows.
  std::unique_ptr<QPrinter> choosePrinter(const QString&) override {
    throw std::logic_error("A printer is chosen only in a program with windows.");
  }
  bool waitForWork(const BackgroundWork& work) override {
    // Nothing here calls work.cancel, so the wait ends only with the work and counts as not
    // cancelled.
    TurnEventsUntil(work.finished);
    return true;
  }
};

}  // namespace

QString titleOrProgram(const QString& title) { return title.isEmpty() ? programTitle() : title; }

Answer defaultAnswer(Buttons b) {
  switch (b) {
    case Buttons::OK:
    case Buttons::OKCancel:
      return Answer::OK;
    case Buttons::AbortRetryIgnore:
      return Answer::Abort;
    case Buttons::YesNoCancel:
    case Buttons::YesNo:
      return Answer::Yes;
    case Buttons::RetryCancel:
      return Answer::Retry;
  }
  return Answer::OK;
}

void setProgramTitle(const QString& title) { g_programTitle = title; }

QString programTitle() {
  if (!g_programTitle.isEmpty()) return g_programTitle;
  return QCoreApplication::instance() ? QCoreApplication::applicationName() : QString();
}

// An installed service goes before the default one, so setDialogs(nullptr) brings the default
// back.
DialogService& dialogs() {
  if (g_service) return *g_service;
  if (g_default) return *g_default;
  static QuietDialogs quiet;
  return quiet;
}

void setDialogs(DialogService* service) { g_service = service; }

void setDefaultDialogs(DialogService* service) { g_default = service; }

Answer MsgBox(const QString& text, Buttons buttons, Icon icon, const QString& title) {
  return dialogs().messageBox(text, buttons, icon, titleOrProgram(title));
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
  return dialogs().inputBox(prompt, titleOrProgram(title), defaultText);
}

bool WaitForWork(const BackgroundWork& work) { return dialogs().waitForWork(work); }

// Descriptions and pattern lists alternate between the bars: "Text|*.txt;*.csv|All|*.*" gives
// "Text (*.txt *.csv)" and "All (*.*)". A trailing bar leaves an empty last part, which is
// dropped.
QStringList qtNameFilters(const QString& filter) {
  if (filter.isEmpty()) return {};
  const QStringList parts = filter.split('|');
  const auto entry = [](const QString& description, const QString& patterns) {
    return description + " (" + patterns.split(';', Qt::SkipEmptyParts).join(' ') + ")";
  };
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) out << entry(parts[i], parts[i + 1]);
  // A pattern list without a description names itself.
  if (parts.size() % 2 == 1 && !parts.last().isEmpty()) out << entry(parts.last(), parts.last());
  return out;
}

QString qtFilter(const QString& filter) { return qtNameFilters(filter).join(";;"); }

}  // namespace tq::ui

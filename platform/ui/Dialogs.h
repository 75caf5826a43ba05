#pragma once
// Message boxes, input boxes and file dialogs as one replaceable service. The program shows
// Qt dialogs; tests install ScriptedDialogs, queue the answers and read what was shown. The
// service and its shortcuts link no widgets (tq_platform_ui_core), so routines may show boxes;
// the Qt dialogs and the scripted ones come with tq_platform_ui.
#include <QString>
#include <QStringList>
#include <QList>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QPrinter;
class QWidget;

namespace tq::ui {

// Values as the original's message-box constants, so answers compare the same way.
enum class Buttons { OK = 0, OKCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
enum class Icon { None = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
enum class Answer { None = 0, OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// The program's title: the title of a message box that is given none.
void setProgramTitle(const QString& title);
QString programTitle();

struct FileDialogRequest {
  QString title;
  QString filter;       // "Description (*.ext)|*.ext|..." as the callers give it
  QString initialDir;
  QString fileName;     // proposed name
};

// Work running on a thread of its own while the user waits for it.
struct BackgroundWork {
  QString title;  // the progress box's title
  QString text;   // what is being done
  std::function<bool()> finished;  // polled; true once the work has ended
  std::function<qint64()> done;    // bytes so far; none for work that counts no bytes
  std::function<qint64()> total;   // 0 while unknown
  std::function<void()> cancel;    // asks the work to end; finished() follows soon
};

class DialogService {
 public:
  virtual ~DialogService() = default;
  virtual Answer messageBox(const QString& text, Buttons buttons, Icon icon, const QString& title) = 0;
  // Returns the entered text; an empty text when cancelled (as the original's input box).
  virtual QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) = 0;
  // Return the chosen path, or an empty text when cancelled.
  virtual QString openFile(const FileDialogRequest& request) = 0;
  virtual QString saveFile(const FileDialogRequest& request) = 0;
  // The system print dialog for a document of that title: the printer the user chose (a PDF file
  // is one of the choices), or nullptr when cancelled.
  virtual std::unique_ptr<QPrinter> choosePrinter(const QString& documentTitle) = 0;
  // Turns the event loop until the work has ended, with a modal box showing its progress and a
  // Cancel button: the windows are repainted but take no input meanwhile. False when the user
  // cancelled it.
  virtual bool waitForWork(const BackgroundWork& work) = 0;
};

// The service in use: the one installed, else the default (the Qt one wherever tq_platform_ui is
// linked; without it a box goes to the error stream and takes its first button).
DialogService& dialogs();
// Replaces the service; nullptr puts the default back. The caller keeps ownership.
void setDialogs(DialogService* service);
void setDefaultDialogs(DialogService* service);
// The title a box is shown with: the given one, else the program's.
QString titleOrProgram(const QString& title);
// The first button of a set: what a box answers when nobody chooses.
Answer defaultAnswer(Buttons buttons);
// Parent window of the Qt dialogs.
void setDialogParent(QWidget* parent);

// Shortcuts: a message box with the program's title when title is empty.
Answer MsgBox(const QString& text, Buttons buttons = Buttons::OK, Icon icon = Icon::None, const QString& title = {});
QString InputBox(const QString& prompt, const QString& title = {}, const QString& defaultText = {});
// With tq_platform_ui only (the print dialog).
std::unique_ptr<QPrinter> ChoosePrinter(const QString& documentTitle);
bool WaitForWork(const BackgroundWork& work);

// The Qt name filters of the original's "Description|*.a;*.b|..." form: each is the description
// as given, then its patterns in parentheses, "Description (*.a *.b)". Qt takes the patterns from
// the last parentheses, so a description that lists its patterns in its own words ("Formats
// (*.zyn, *.xml)") still selects the right files; the dialog shows the description alone.
QStringList qtNameFilters(const QString& filter);
// The same joined as one Qt filter text ("...;;...").
QString qtFilter(const QString& filter);

// Qt dialogs.
class QtDialogs : public DialogService {
 public:
  Answer messageBox(const QString& text, Buttons buttons, Icon icon, const QString& title) override;
  QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
  QString openFile(const FileDialogRequest& request) override;
  QString saveFile(const FileDialogRequest& request) override;
  std::unique_ptr<QPrinter> choosePrinter(const QString& documentTitle) override;
  bool waitForWork(const BackgroundWork& work) override;
};

// Test double: answers from queues, keeps a log of everything shown.
class ScriptedDialogs : public DialogService {
 public:
  struct Shown {
    enum Kind { Message, Input, Open, Save, Print, Progress } kind;
    QString text{};    // message text, prompt, file dialog title, or the printed document's title
    QString title{};   // box title (already the program's title when none was given)
    Buttons buttons = Buttons::OK;
    Icon icon = Icon::None;
    QString filter{};
    QString fileName{};
    QString initialDir{};
    Answer answer = Answer::None;
  };

  ScriptedDialogs();   // installs itself
  ~ScriptedDialogs() override;  // puts the Qt dialogs back

  // Answers are used in order; when the queue is empty a message box gets its default
  // (the first button: OK, Abort, Yes or Retry), an input box an empty text, a file dialog a cancel.
  void queueAnswer(Answer a) { answers_.push_back(a); }
  void queueInput(const QString& text) { inputs_.push_back(text); }
  void queueFile(const QString& path) { files_.push_back(path); }
  // The print dialog: a PDF file to print into, or a cancel (also what an empty queue gives).
  void queuePrinterPdf(const QString& path) { printers_.push_back(path); }
  void queuePrinterCancel() { printers_.push_back(std::nullopt); }
  // The next progress box is cancelled once its work has done that many bytes; without one the
  // work runs to its end. Either way the event loop turns meanwhile, as under the real box.
  void queueProgressCancel(qint64 afterBytes = 0) { progressCancels_.push_back(afterBytes); }
  // Called when a message box shows, before its answer is taken (e.g. to act while it is "open").
  std::function<void(const Shown&)> onShow;

  const QList<Shown>& log() const { return log_; }
  QList<Shown> messages() const;      // message boxes only
  QStringList messageTexts() const;   // their texts
  void clear() { log_.clear(); }

  Answer messageBox(const QString& text, Buttons buttons, Icon icon, const QString& title) override;
  QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
  QString openFile(const FileDialogRequest& request) override;
  QString saveFile(const FileDialogRequest& request) override;
  std::unique_ptr<QPrinter> choosePrinter(const QString& documentTitle) override;
  bool waitForWork(const BackgroundWork& work) override;

 private:
  QString fileDialog(Shown::Kind kind, const FileDialogRequest& request);
  std::deque<Answer> answers_;
  std::deque<QString> inputs_;
  std::deque<QString> files_;
  std::deque<std::optional<QString>> printers_;
  std::deque<qint64> progressCancels_;
  QList<Shown> log_;
};

}  // namespace tq::ui

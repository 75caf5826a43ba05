#pragma once
// Copies of the shipped knowledge bases for the editor's tests: the system instances or models
// and the ontology in a scratch folder, a private socket folder and configuration folder, and
// the program state reset for the kind; and the one start-up of the tests that run the window.
#include <QFile>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>
#include <string>
#include <tuple>

#include "editor/shell/EditorKind.h"
#include "editor/shell/EditorState.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "test_support.h"

class QDialog;

namespace tq::editor {
class FormMain;
}

namespace tq::editor::test {

// How long a test waits for an event (a window shown or gone, a prompt answered) before it gives
// up: only a guard against hanging, since a loaded machine may take long.
inline constexpr int kPatienceMs = 120000;

struct ShippedCopy {
  QString kb;        // the knowledge base
  QString ontology;  // TQ_ont.zyn
  QString indexTable;
};

// Copies the shipped file of the kind (and the ontology) into the folder.
ShippedCopy CopyShipped(const EditorKind& kind, const QString& folder);

// Every table of the file with its rows in key order (and the counters), as text, so two dumps
// compare the file's contents table by table.
QStringList DumpTables(const QString& path);

// Private folders for sockets and settings for the life of the object.
class IsolatedEnvironment {
 public:
  IsolatedEnvironment();
  ~IsolatedEnvironment();
  QString configFolder() const { return dir_.file("config"); }
  QString socketFolder() const { return dir_.file("ipc"); }
  QString settingsFile(const EditorKind& kind) const;

 private:
  tq::test::ScratchDir dir_;
  QByteArray oldConfig_, oldIpc_, oldRegistry_;
};

// Handles each modal window that opens while it watches: the next queued action, else Cancel.
// A window is handled once; the observer sees it first.
class ModalWatcher {
 public:
  using Action = std::function<void(QDialog*)>;
  ModalWatcher();
  void queue(Action a) { actions_.push_back(std::move(a)); }
  // Only windows of that object name take the queued actions; every other one is cancelled.
  void actOnlyOn(const QString& objectName) { actOnlyOn_ = objectName; }
  void observe(std::function<void(QDialog*)> see) { observer_ = std::move(see); }
  void start() { timer_.start(); }
  void stop() { timer_.stop(); }
  int seen() const { return seen_; }

 private:
  void check();

  QTimer timer_;
  QPointer<QDialog> last_;
  std::deque<Action> actions_;
  QString actOnlyOn_;
  std::function<void(QDialog*)> observer_;
  int seen_ = 0;
};

// The editor of a test: private folders, the scripted dialogs, a modal watcher, and the main
// window started on a knowledge base with the first activation's prompt answered (cancelled
// unless an action is queued). The program state is reset before and after.
class EditorStarter {
 public:
  EditorStarter();
  ~EditorStarter();

  // Copies the shipped knowledge base of the kind and the ontology into the install folder; the
  // window is started on copy_, which a test may also point at files of its own.
  void copyShipped(const EditorKind& kind) { copy_ = CopyShipped(kind, dir_.path()); }
  // The program's argument text for copy_, started by the caller of that window handle.
  QString line(qint64 caller = 0) const;
  // Starts the editor from the folder (the install folder when empty) and waits until the modal
  // window of its first activation is gone. Null, with a failure, when it does not run.
  FormMain* startEditor(const EditorKind& kind, qint64 caller = 0, const QString& folder = {});
  // The usual start: a copy of the shipped knowledge base of the kind, the user known as "ab" of
  // "Survey", and the editor started on the copy.
  FormMain* startOnShippedCopy(const EditorKind& kind);
  // The settings know the user as "abc" of "Geological Survey, Perth": on a display, where the
  // window is activated again after every dialog, no later activation asks for the identity.
  void knowTheUser(const EditorKind& kind);
  // Closes the window without asking to commit and lets its deletion run.
  void closeEditor();
  // The usual end of a test: the window closed and the program state reset.
  void closeAndReset() {
    closeEditor();
    Program().reset();
  }

  IsolatedEnvironment env_;
  tq::test::ScratchDir dir_;
  ShippedCopy copy_;
  ui::ScriptedDialogs dialogs_;
  ModalWatcher modals_;
  QPointer<FormMain> main_;
};

// The name of a case of the tests run for both kinds (true: the instance editor) at the default font
// and at one some points larger.
std::string KindAndFontName(const std::tuple<bool, int>& param);

}  // namespace tq::editor::test

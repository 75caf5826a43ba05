#pragma once
// The program's list of loaded windows, in the order they were loaded. A window is named by its
// objectName (as frmResults) and captioned by its windowTitle; a window inside the frame is the
// form itself, not the frame's sub-window around it.
#include <QList>
#include <QObject>
#include <QString>
#include <QWidget>

namespace tq::ui {

// Adds a window when it loads (once; later calls keep its place). Destroyed windows drop out.
void RegisterForm(QWidget* form);
QList<QWidget*> LoadedForms();

// The first loaded window whose caption equals the text exactly, or nullptr.
QWidget* GetFormByCaption(const QString& caption);
bool IsFormOpen(const QString& caption);

// Unloads a window by program: its close handlers run as for any close that the user did not
// ask for from the window itself; false when a handler refused. A window inside the frame is
// closed with its sub-window. formUnloaded is sent before UnloadForm returns.
bool UnloadForm(QWidget* form);
// True while UnloadForm runs (a window's close handler tells a program's unload from the user's).
bool IsUnloadingByProgram();

// Tells what lives inside a window that the window was unloaded. The window itself is deleted
// later, so whatever holds a file open (a data control) listens here to let go of it at once.
class FormUnloads final : public QObject {
  Q_OBJECT

 public:
  static FormUnloads& instance();

 signals:
  // Sent once the window's close was accepted, while the window still exists.
  void formUnloaded(QWidget* form);

 private:
  FormUnloads() = default;
};

}  // namespace tq::ui

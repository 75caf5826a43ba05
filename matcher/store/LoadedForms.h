#pragma once
// The program's list of loaded windows, in the order they were loaded. A window is named by its
// objectName (as frmResults) and captioned by its windowTitle; a window inside the frame is the
// form itself, not the frame's sub-window around it.
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace tq::store {

// Adds a window when it loads (once; later calls keep its place). Destroyed windows drop out.
void RegisterForm(QWidget* form);
QList<QWidget*> LoadedForms();

// The first loaded window whose caption equals the text exactly, or nullptr.
QWidget* GetFormByCaption(const QString& caption);
bool IsFormOpen(const QString& caption);

// Unloads a window by program: its close handlers run as for any close that the user did not
// ask for from the window itself; false when a handler refused. A window inside the frame is
// closed with its sub-window. The window's data controls close their connections at once.
bool UnloadForm(QWidget* form);
// True while UnloadForm runs (a window's close handler tells a program's unload from the user's).
bool IsUnloadingByProgram();

}  // namespace tq::store

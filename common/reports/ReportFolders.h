#pragma once
// Where the reports write: the user's output folders under $XDG_DATA_HOME/Tessor/ (the install
// folder may be read-only) and a private scratch folder of this process.
#include <QString>

namespace tq::reports {

// $XDG_DATA_HOME/Tessor/<sub> ("HTML", "HTML/images", "SVG", "Excel"), created when missing.
// Empty when it cannot be created.
QString outputFolder(const QString& sub);
// A folder only this user can enter (0700), one per process, removed at exit. Empty when it
// cannot be created.
QString privateTempFolder();

}  // namespace tq::reports

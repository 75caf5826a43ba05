#pragma once
// The benchmarks run the matcher on a copy of the install folder, so the shipped files stay as
// they are whatever a run writes, with scripted dialogs: no box may wait for a user here.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>

#include <QCoreApplication>

#include <cstdio>

#include "matcher/shell/Lifecycle.h"
#include "matcher/shell/MatcherMain.h"
#include "matcher/shell/MdiFrame.h"
#include "matcher/shell/ShellState.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Dialogs.h"

namespace tq::bench {

// Copies every file of the install folder below target except the programs; false, after saying
// so, when the shipped databases are not there.
inline bool CopyInstallFolder(const QString& source, const QString& target) {
  QDirIterator it(source, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    it.next();
    const QString to = target + "/" + QDir(source).relativeFilePath(it.filePath());
    if (it.fileInfo().isDir()) QDir().mkpath(to);
    else if (!it.fileInfo().isExecutable()) QFile::copy(it.filePath(), to);
  }
  if (QFile::exists(target + "/DB/TQ_sys_instances.zyn")) return true;
  std::fprintf(stderr, "missing shipped databases in %s (build the data first)\n", qPrintable(source));
  return false;
}

// Starts the matcher on a copied install folder; its main window, or nullptr after saying why.
inline matcher::MatcherMain* StartMatcherOn(const QString& appFolder, const ui::ScriptedDialogs& dialogs) {
  desktop::setStarter([](const desktop::StartRequest&) { return false; });
  matcher::Shell().appFolder = appFolder;
  matcher::Shell().splashWait = false;
  if (!matcher::StartProgram()) {
    std::fprintf(stderr, "start-up failed: %s\n", qPrintable(dialogs.messageTexts().join(" | ")));
    return nullptr;
  }
  QCoreApplication::processEvents();
  return matcher::MatcherMain::instance();
}

// Leaves the matcher as File > Exit does and lets the shutdown run to its end.
inline void ExitMatcher() {
  if (matcher::MdiFrame* f = matcher::MdiFrame::instance()) f->MenuFile_Exit_Click();
  for (int k = 0; k < 4; ++k) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
}

}  // namespace tq::bench

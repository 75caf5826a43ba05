#pragma once
// Runs the matcher's start-up and shutdown inside a test: an install folder of its own, a
// private socket folder, scripted message boxes, no splash wait, and the programs the shell
// would start recorded instead of started.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QEvent>
#include <QFile>
#include <QList>
#include <functional>

#include "SystemDbFixture.h"
#include "matcher/shell/ShellState.h"
#include "matcher/shell/Lifecycle.h"
#include "matcher/shell/MatcherMain.h"
#include "matcher/shell/MdiFrame.h"
#include "matcher/shell/Utilities.h"
#include "matcher/store/Connections.h"
#include "matcher/store/InstallPaths.h"
#include "matcher/store/MatcherState.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "test_support.h"

namespace tq::test {

// Windows unloaded by the program go at the next turn of the event loop.
inline void flushDeletes() {
  for (int i = 0; i < 4; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
}

// The program state as before start-up, set to run on the install folder app with no splash wait
// and a short compaction wait.
inline void resetMatcher(const QString& app) {
  matcher::Program().reset();
  matcher::ShellState& shell = matcher::Shell();
  shell.appFolder = app;
  shell.splashWait = false;
  shell.compactionWaitMs = 300;
}

// The user's folders that a session points into its own folder when the test has not set them,
// so that nothing a test does lands in the real home folder.
inline QList<QByteArray>& sessionUserFolders() {
  static QList<QByteArray> names;
  return names;
}

// The matcher set up to run inside a test on the install folder app: its own socket folder, the
// state of resetMatcher, and programs started through starter.
inline void beginMatcherSession(const QString& app, const QString& ipcDir,
                                std::function<bool(const desktop::StartRequest&)> starter) {
  qputenv("TQ_IPC_DIR", QFile::encodeName(ipcDir));
  sessionUserFolders().clear();
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
    if (qEnvironmentVariableIsSet(name)) continue;
    qputenv(name, QFile::encodeName(ipcDir + "/" + name));
    sessionUserFolders() << name;
  }
  resetMatcher(app);
  desktop::setStarter(std::move(starter));
}

// Leaves nothing running for the next test: exits through File > Exit, closes the connections and
// puts every setting back.
inline void endMatcherSession(ui::ScriptedDialogs& dialogs) {
  if (matcher::MdiFrame* f = matcher::MdiFrame::instance()) {
    dialogs.queueAnswer(ui::Answer::Yes);
    f->MenuFile_Exit_Click();
  }
  flushDeletes();
  desktop::setStarter(nullptr);
  matcher::Program().reset();
  qunsetenv("TQ_IPC_DIR");
  for (const QByteArray& name : sessionUserFolders()) qunsetenv(name.constData());
  sessionUserFolders().clear();
}

// Clicks File > Exit as a user does: the File menu opened from the frame's menu bar with the
// mouse, then the item pressed and released. False, with the reason, when an item is not there.
inline bool clickFileExit() {
  matcher::MdiFrame* frame = matcher::MdiFrame::instance();
  if (!frame) return ADD_FAILURE() << "no frame", false;
  QMenuBar* bar = frame->menuBar();
  QAction* fileMenu = nullptr;
  for (QAction* a : bar->actions())
    if (a->text() == "&File") fileMenu = a;
  if (!fileMenu) return ADD_FAILURE() << "no File menu", false;
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(fileMenu).center());
  QMenu* menu = fileMenu->menu();
  if (!menu || !menu->isVisible()) return ADD_FAILURE() << "the File menu did not open", false;
  QAction* exit = nullptr;
  for (QAction* a : menu->actions())
    if (a->objectName() == "MenuFile_Exit") exit = a;
  if (!exit) return ADD_FAILURE() << "no Exit item", false;
  const QPoint at = menu->actionGeometry(exit).center();
  QTest::mouseMove(menu, at);
  QTest::mouseClick(menu, Qt::LeftButton, {}, at);
  return true;
}

// The click of clickFileExit made inside the program's own event loop, as the program runs its
// handlers. Returns once that loop has ended (the program quit) or a guard of two minutes passed.
inline void clickFileExitInTheEventLoop() {
  QTimer::singleShot(0, qApp, [] {
    if (!clickFileExit()) QCoreApplication::quit();
  });
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, qApp, [] {
    ADD_FAILURE() << "the program did not end";
    QCoreApplication::quit();
  });
  guard.start(120000);
  QApplication::exec();
  // The frame, the last window, posted a Quit as it closed; the program would be over, but the
  // test process goes on and that Quit would end the next event loop it runs.
  QCoreApplication::removePostedEvents(qApp, QEvent::Quit);
}

class MatcherHarness : public ::testing::Test {
 protected:
  void SetUp() override {
    app = makeSystemDbFixture(appDir_.path(), options());
    beginMatcherSession(app, ipcDir_.path(), [this](const desktop::StartRequest& r) {
      started.append(r);
      return false;  // as a missing program: nothing happens
    });
  }

  void TearDown() override { endMatcherSession(dialogs); }

  virtual SystemDbFixtureOptions options() const { return {}; }

  // The program up to its event loop.
  bool start() {
    const bool ok = matcher::StartProgram();
    QCoreApplication::processEvents();
    return ok;
  }

  QString db(const QString& name) const { return app + "DB/" + name; }
  QString bu(const QString& name) const { return app + "DB/BU/" + name; }

  ScratchDir appDir_;
  ScratchDir ipcDir_;
  QString app;
  ui::ScriptedDialogs dialogs;
  QList<desktop::StartRequest> started;
};

}  // namespace tq::test

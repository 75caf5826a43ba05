#pragma once
// Runs the matcher's start-up and shutdown inside a test: an install folder of its own, a
// private socket folder, scripted message boxes, no splash wait, and the programs the shell
// would start recorded instead of started.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QList>

#include "SystemDbFixture.h"
#include "matcher/shell/Globals.h"
#include "matcher/shell/Lifecycle.h"
#include "matcher/shell/MatcherMain.h"
#include "matcher/shell/MdiFrame.h"
#include "matcher/shell/Utilities.h"
#include "matcher/store/Connections.h"
#include "matcher/store/InstallPaths.h"
#include "matcher/store/LoadedForms.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Dialogs.h"
#include "test_support.h"

namespace tq::test {

// Windows unloaded by the program go at the next turn of the event loop.
inline void flushDeletes() {
  for (int i = 0; i < 4; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
}

class MatcherHarness : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("TQ_IPC_DIR", QFile::encodeName(ipcDir_.path()));
    app = makeSystemDbFixture(appDir_.path(), options());
    matcher::ResetMatcherState();
    matcher::setAppFolder(app);
    matcher::setWaitOneSecond([] {});
    matcher::setCompactionWait(300);
    desktop::setStarter([this](const desktop::StartRequest& r) {
      started.append(r);
      return false;  // as a missing program: nothing happens
    });
  }

  void TearDown() override {
    // Leave nothing running for the next test.
    if (matcher::MdiFrame* f = matcher::MdiFrame::instance()) {
      dialogs.queueAnswer(ui::Answer::Yes);
      f->MenuFile_Exit_Click();
    }
    flushDeletes();
    store::SystemDBConnection().close();
    store::OntologyDBConnection().close();
    desktop::setStarter(nullptr);
    matcher::setWaitOneSecond(nullptr);
    matcher::setAppFolder({});
    matcher::ResetMatcherState();
    qunsetenv("TQ_IPC_DIR");
  }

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

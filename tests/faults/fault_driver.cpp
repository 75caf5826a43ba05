// The matcher driven from a script: started in this process on an install folder, as a user
// would work it, with every message box answered by default and printed. Each step is printed
// as it begins, so that the fault harness can kill the program at a known point.
//
//   tq_fault_driver <install folder> start   start, then leave through File > Exit
//   tq_fault_driver <install folder> run <n> start, n matching runs, leave
//   tq_fault_driver <install folder> hold    start and stay until stdin closes, then leave
//
// With TQ_FAULT_KILL_IN_EXIT_US=<n> the process kills itself n microseconds into File > Exit, as
// a kill from outside would: leaving takes a few milliseconds, too short to aim at from a script.
//
// Exit code: 0 when everything went as asked, 2 when the program refused to start, 3 when a run
// did not end. A write over the file size limit fails as on a full disk instead of ending us.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSocketNotifier>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <thread>
#include <unistd.h>

#include "matcher/matching/MatchObjectList.h"
#include "matcher/panes/PaneControls.h"
#include "matcher/shell/Lifecycle.h"
#include "matcher/shell/MatcherMain.h"
#include "matcher/shell/MdiFrame.h"
#include "matcher/shell/PaneChecks.h"
#include "matcher/shell/PaneEvents.h"
#include "matcher/shell/PutInFocus.h"
#include "matcher/shell/ShellState.h"
#include "matcher/store/PaneBinding.h"
#include "matcher/store/MatcherState.h"
#include "matcher/store/PaneSlots.h"
#include "platform/shell/Shell.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Status.h"

using namespace tq;

namespace {

// Porphyry Cu against its example deposits and three Cyprus deposits.
constexpr qint64 kPorphyryCu = 2;
const QList<qint64> kDeposits{2, 3, 4, 5, 6, 7, 8, 9};

void say(const QString& line) {
  std::printf("%s\n", line.toUtf8().constData());
  std::fflush(stdout);
}

bool waitFor(const std::function<bool()>& condition, int ms) {
  QElapsedTimer t;
  t.start();
  while (!condition()) {
    if (t.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

void flushDeletes() {
  for (int i = 0; i < 4; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
}

bool selectNode(int tabKey, qint64 id) {
  treegrid::TreeGrid* tree = panes::PaneTree(tabKey);
  if (!tree) return false;
  treegrid::TreeNode* n = tree->findNode(id);
  if (!n) return false;
  tree->setFocusedNode(n);
  return true;
}

// The first run puts the model in focus and ticks the deposits; a run ends before the toolbar
// button's action returns.
bool runOnce(matcher::MatcherMain* main, bool first) {
  if (first) {
    if (!selectNode(store::LeftMdlSys, kPorphyryCu)) return false;
    matcher::Shell().NodeTextClicked = true;
    matcher::PutInFocus(store::LeftMdlSys);
    for (qint64 id : kDeposits) {
      if (!selectNode(store::RightInsSys, id)) return false;
      matcher::ToggleFocusedCheck(store::RightInsSys);
    }
  }
  main->toolbarButtons().at(3)->trigger();
  QCoreApplication::processEvents();
  const int count = matching::GetMatchObjectCount();
  say(QStringLiteral("match objects ranked: %1, status: %2").arg(count).arg(ui::currentStatus()));
  return count > 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGXFSZ, SIG_IGN);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationName("Tessor");
  const QStringList args = app.arguments();
  if (args.size() < 3) {
    std::fprintf(stderr, "usage: tq_fault_driver <install folder> start|run <n>|hold\n");
    return 64;
  }
  const QString mode = args[2];
  ui::ScriptedDialogs dialogs;
  dialogs.onShow = [](const ui::ScriptedDialogs::Shown& s) { say("message: " + s.text.simplified()); };
  desktop::setStarter([](const desktop::StartRequest&) { return false; });
  matcher::Program().reset();
  matcher::Shell().appFolder = args[1].endsWith('/') ? args[1] : args[1] + '/';
  matcher::Shell().splashWait = false;

  say("starting");
  if (!matcher::StartProgram()) {
    say("start refused");
    return 2;
  }
  QCoreApplication::processEvents();
  say("started");
  matcher::MatcherMain* main = matcher::MatcherMain::instance();
  int code = 0;
  if (mode == "run") {
    const int runs = args.size() > 3 ? args[3].toInt() : 1;
    for (int r = 1; r <= runs && code == 0; ++r) {
      say(QStringLiteral("run %1").arg(r));
      if (!runOnce(main, r == 1)) code = 3;
    }
    say(code == 0 ? "runs done" : "a run did not end");
  } else if (mode == "hold") {
    QSocketNotifier in(STDIN_FILENO, QSocketNotifier::Read);
    bool closed = false;
    QObject::connect(&in, &QSocketNotifier::activated, [&] {
      char c;
      if (::read(STDIN_FILENO, &c, 1) <= 0) closed = true;
    });
    say("holding");
    waitFor([&] { return closed; }, 600000);
  }
  say("exiting");
  bool killAt = false;
  const qint64 killAfterUs = qEnvironmentVariableIntValue("TQ_FAULT_KILL_IN_EXIT_US", &killAt);
  if (killAt) {
    std::thread([killAfterUs] {
      std::this_thread::sleep_for(std::chrono::microseconds(killAfterUs));
      ::kill(::getpid(), SIGKILL);
    }).detach();
  }
  QElapsedTimer exitTime;
  exitTime.start();
  if (matcher::MdiFrame* f = matcher::MdiFrame::instance()) {
    dialogs.queueAnswer(ui::Answer::Yes);
    f->MenuFile_Exit_Click();
  }
  flushDeletes();
  say(QStringLiteral("exited in %1 us").arg(exitTime.nsecsElapsed() / 1000));
  return code;
}

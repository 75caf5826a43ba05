#pragma once
// The shell's part of the program state: the frame's caption, the exit and arrangement flags,
// the pane last used, the start-up flags, the settings of a program run, and the hosts and
// services the program gives the layers below.
#include <QString>
#include <memory>
#include <vector>

#include "common/ProductInfo.h"
#include "matcher/shell/AboutHost.h"
#include "matcher/shell/CommandTable.h"
#include "matcher/shell/ExitNotices.h"
#include "matcher/shell/MatchingRunHost.h"
#include "matcher/shell/ProgramServices.h"
#include "matcher/shell/ReportCommands.h"
#include "platform/ipc/CopyData.h"

namespace tq::reports {
class CScreenCapture;
}

namespace tq::matcher {

// The product name shown in the frame's caption, the About box and the exit splash.
using tq::kProductName;
using tq::kProductVersion;

// Where the column chooser and the Find dialog were last closed, in twips (32-bit: desktops
// wider than 16-bit twips keep their place too). Unset until either dialog has been shown.
struct DialogPositionState {
  qint32 Top = 0;
  qint32 Left = 0;
  bool Unset = true;
};

struct ShellState {
  QString AppCaption;
  // The picture of the screen that File > Print and Print Preview take.
  std::shared_ptr<reports::CScreenCapture> ScreenCapture;
  // The arrows of the Excel export's status texts run on from one export to the next.
  int ExcelProgressCounter = 0;
  // Set when leaving the program was confirmed; windows that refuse the user's close let it happen.
  bool IsExiting = false;
  // Set while Window > Arrange All places windows; maximised windows resized meanwhile go normal.
  bool IsArranging = false;
  // The connection string of the results file File > Open Results accepted last.
  QString OpenResultsConnectionString;
  // The pane the user last clicked in or switched to.
  int ActiveTabKey = 0;
  bool MatcherStarted = false;
  bool ShutdownStarted = false;
  // True when the last mouse press on a list pane with an open database was a left press on a
  // row's text (Enter sets it too); putting an object in focus requires it.
  bool NodeTextClicked = false;

  // Settings of a program run, which tests and benchmarks change before start-up: the install
  // folder (empty: the program's own), how long the compaction waits for another program of
  // the system to release a file, and whether the start-up splash stays its one second.
  QString appFolder;
  int compactionWaitMs = 5000;
  // A compaction running longer than this shows its progress in the exit splash.
  int compactionNoticeMs = 300;
  bool splashWait = true;

  DialogPositionState DialogPosition;
  // The command table (CommandTable.h), made at its first use.
  std::vector<Command> commandTable;

  std::unique_ptr<ipc::InstanceLock> instanceLock;
  std::unique_ptr<ipc::InstanceLock> installFolderLock;
  MainWindowRunHost runHost;
  MdiFrameHost frameHost;
  ProgramWebLists programWebLists;
  MainWindowWebListsHost webListsHost;
  ProgramCommands programCommands;
  MainWindowResultsHost resultsHost;
  ExitNotices exitNotices;
  MatcherAboutHost aboutHost;
  // The tree outputs handed to every window that prints.
  ProgramTreeOutputs treeOutputs;
  // The services in use; a test may point them at its own.
  WebLists* webLists = &programWebLists;
  ShellCommands* commands = &programCommands;
};

ShellState& Shell();

}  // namespace tq::matcher

#pragma once
// The matching run: from the toolbar's two match buttons through the loop over the ticked match
// objects to the hand-over to the results (MatchResults.h).
#include <QSize>
#include <QString>

namespace tq::matching {

// What a run needs of the main window. The shell gives the real one; tests may give their own.
class RunHost {
 public:
  virtual ~RunHost() = default;
  // Key of the selected tab of a side's top tab strip: "leftmdl", "leftins", "rightmdl", "rightins".
  virtual QString selectedTopTabKey(bool left) const = 0;
  // Selects the In Focus tab of a side's bottom tab strip, as a click on it does.
  virtual void selectFocusTab(bool left) = 0;
  // Toolbar buttons and the option check boxes.
  virtual void enableControls(bool enable) = 0;
  virtual void menuDisable() = 0;
  virtual void menuEnable() = 0;
  virtual void maximiseMainWindow() = 0;
  // Adds the ticked objects of a list pane to the match-object list, in tree order.
  virtual void collectCheckedObjects(int tabKey) = 0;
  // "Silence Implies Absence" is ticked.
  virtual bool silenceTicked() const = 0;
  // Loads the progress window (its lists become the run's line targets), puts it into the
  // frame beside the main window and shows it; unloading closes it with its Stop notice.
  virtual void loadProgressWindow() = 0;
  virtual void unloadProgressWindow() = 0;
  // While a run works, nothing but the progress window takes the user's input: the main
  // window, the other windows, the frame's menus and its close are held.
  virtual void holdInput(bool hold) = 0;
  // A web match object fetched for the run: true with the path of its local copy and its node
  // table.
  virtual bool fetchWebDescription(int tabKey, qint32 nodeId, QString& dbPath, QString& table) = 0;
  // Leaving the program was confirmed: the progress window then lets the user close it.
  virtual bool programExiting() const = 0;
  // Yes on "OK to end program execution?" after an error of the logic server.
  virtual void endProgram() = 0;
};

// The host in use (none: RunMatching does nothing, every web object fails, the progress window
// refuses the user's close, and an ending program ends at once). The caller keeps ownership.
void SetRunHost(RunHost* host);
RunHost* CurrentRunHost();

// True from the start of RunMatching to its end, and while the results of a match object are
// prepared: a second run is not started meanwhile.
bool IsMatchingBusy();

// Toolbar button 4 (query on the left) and 5 (query on the right).
void RunMatching(bool queryOnLeft);
QString MatchLeftFocus();
QString MatchRightFocus();
void SetQueryTabKey(bool queryOnLeft);
// The outcome: "", "weberror" or the message of a refused run.
QString StartMatching(bool queryOnLeft);
QString MatchQueryAsModel();
QString MatchQueryAsInstance();
// "st", "nd", "rd" or "th".
QString GetOrdinalSuffix(qint32 n);

inline const QString kNoQueryInFocus = QStringLiteral("No query object in focus for matching!");
inline const QString kNoMatchObjects = QStringLiteral("No match objects selected for matching!");
inline const QString kWebError = QStringLiteral("weberror");

// Holds the busy state for a scope (nested holders keep it until the outermost ends).
class MatchingBusyScope {
 public:
  MatchingBusyScope();
  ~MatchingBusyScope();
  MatchingBusyScope(const MatchingBusyScope&) = delete;
  MatchingBusyScope& operator=(const MatchingBusyScope&) = delete;
};

}  // namespace tq::matching

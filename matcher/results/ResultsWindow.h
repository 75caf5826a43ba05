#pragma once
// The results window of a run, frmResults: one match object at a time as a two-sided attribute
// tree coloured by match type, with the pick list of all match objects in rank order, and the
// dialog that confirms its closing.
#include <QDialog>
#include <QPointer>
#include <QMdiSubWindow>
#include <QWidget>

#include "matcher/matching/MatchResults.h"
#include "matcher/results/ResultsTreeHelpers.h"
#include "matcher/results/ResultsWindowBase.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;

namespace tq::treegrid {
class DataControl;
class TreeGrid;
}  // namespace tq::treegrid

namespace tq::results {

// The close is confirmed ("Yes" of the closing dialog). False when the program starts.
bool& ResultsCloseConfirmed();

class DialogCloseResultsForm : public QDialog {
  Q_OBJECT
 public:
  explicit DialogCloseResultsForm(QWidget* parent = nullptr);
  QLabel* lblMsg = nullptr;
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;
  QCheckBox* chkCloseAgain = nullptr;

  void done(int result) override;
};

inline const QString kCloseResultsText = QStringLiteral(
    "Are you sure you want to close the Results window? \r\n"
    "Closing it means all results for the current match\r\n"
    "pair will be gone, and you will need to rerun the \r\n"
    "matching process.");

class FrmResults : public ResultsWindowBase, public matching::ResultsDisplay {
  Q_OBJECT

 public:
  // The one results window: loaded (hidden) by the first call, printing through outputs.
  static FrmResults* load(reports::TreeOutputHost* outputs);
  // The loaded window, or nullptr.
  static FrmResults* instance();
  ~FrmResults() override;

  // Public members.
  int iM_index = 0;
  bool boolMObjAsInsBefore = false;
  bool boolQObjAsInsBefore = false;
  bool boolMObjIsInsBefore = false;
  bool boolQObjIsInsBefore = false;
  int InFocusMObj_TabKey = 0;
  db::Connection& connection() override;
  void Form_Resize();
  void PrepareFirstDisplay() override;
  void AfterFirstMatchSetup() override;

  // What the engine drives.
  void rebindTree() override;
  void showWindow() override;
  void setRunRoles(bool mObjIsIns, bool qObjAsIns, bool qObjIsIns) override;
  void maximise() override;
  int mIndex() const override { return iM_index; }
  void setMIndex(int index) override { iM_index = index; }
  matching::ProgressLineList* progressList() override;
  void requeryAfterFill() override;

  // Handlers.
  void cmbPick_Click();
  void cmdSave_Click();
  void Form_Activate();
  // Closes the window and the single-match windows of the previous run, without asking.
  void closeForNewRun();

  // Controls of the selection frame.
  QFrame* frameSelect = nullptr;
  QLabel* lblResultsProgress = nullptr;
  QListWidget* lstResultsProgress = nullptr;
  QLabel* lblPleasePick = nullptr;
  QComboBox* cmbPick = nullptr;
  QCheckBox* chkNewWindow = nullptr;
  QPushButton* cmdViewAllRanks = nullptr;
  QListWidget* lstAncestors = nullptr;

 protected:
  reports::SubtitleKind printSubtitleKind() const override { return reports::SubtitleKind::MatchResult; }
  QString referencePath(bool query) const override;
  bool matchReferenceNeedsRow() const override { return true; }
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;

 private:
  explicit FrmResults(reports::TreeOutputHost* outputs);
  void buildControls();
  void fitCaptions();
  void Form_Load();
  void enterBusy();
  void leaveBusy();
  void showPickTitles(int index);
  void processPick(int index);
  // The results window takes the top half of the frame's client area, the single-match windows
  // the room below.
  void giveTopHalf();
  void openSingleMatchWindow(int index);
  void cleanUpClosedRun();
  // In front of the frame's other windows, active, with the keyboard focus.
  void bringToFront();
  // Hides the window; the window under it becomes the active one, in the state it had.
  void hideInFrame();
  void rememberWindowBelow();
  QPointer<QMdiSubWindow> below_;
  bool belowMaximised_ = false;
  // The arrangements made before the window below was remembered.
  int arrangementsBefore_ = 0;
  void watchActivation();

  int LastPickIndex = 0;
  // The height of the selection frame: its design height, or what its controls need.
  double selectHeightTw_ = 1300;
  bool activatedOnce_ = false;
  bool watchingActivation_ = false;
};

}  // namespace tq::results

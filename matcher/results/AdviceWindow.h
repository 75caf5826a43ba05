#pragma once
// The advice window frmAdvice: the four advice lists of the last computation side by side, "To
// Improve the Match" on the left and "To Worsen the Match" on the right, with the details of a
// line on double-click; and its print chooser Dialog_PrintAdvice.
#include <QDialog>
#include <QPointer>
#include <QWidget>

#include "platform/ui/WindowRule.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSplitter;

namespace tq::treegrid {
class DataControl;
class TreeGrid;
}  // namespace tq::treegrid

namespace tq::reports {
class PrintChoiceFrame;
class TreeOutputHost;
}  // namespace tq::reports

namespace tq::results {

class FrmAdvice : public QWidget, public ui::WrapsItsTexts {
  Q_OBJECT
 public:
  // The advice window: loaded (in the frame when there is one, hidden) by the first call; a
  // later call re-reads the four tables of the window already open.
  // The advice window, opened in the frame (inFrame) or as a window of its own where none is open.
  static FrmAdvice* load(bool inFrame);
  static FrmAdvice* instance();

  // The window the advice was opened from (a guarded reference) and whether it is the results
  // window of the current run (a child of the frame) or a viewer of a results file.
  void setSource(QWidget* window, bool fromLiveResults);
  QWidget* sourceWindow() const { return source_; }
  bool fromLiveResults() const { return live_; }
  // The program's tree outputs the print chooser prints through: those of the source window.
  reports::TreeOutputHost* treeOutputs() const { return outputs_; }
  void setTreeOutputs(reports::TreeOutputHost* outputs) { outputs_ = outputs; }

  // Binds the four trees to their tables and prepares their columns.
  void bindTables();
  // The window as a child window of the frame (where the results window and the single-match
  // windows show it, and where Arrange puts it), not yet shown when it was a window of its own.
  void moveIntoFrame();
  // Shown for a viewer of a results file, a window of its own that the frame owns, as the viewers
  // are: in front of them, at its design size as far as the screen holds it. Opened, or coming out
  // of the frame, it opens over the viewer, leaving its caption in sight (the frame's windows as they
  // stood before the command); already out, it is only brought to the front.
  void showInFrontOf(QWidget* viewer);
  void cmdArrange_Click();
  void cmdPrint_Click();
  // The sub-window around the window, or the window itself.
  QWidget* frameWidget();

  QLabel* lblQobj = nullptr;
  QLineEdit* txtQobj = nullptr;
  QLabel* lblMobj = nullptr;
  QLineEdit* txtMobj = nullptr;
  QLabel* lblNoteSilence = nullptr;
  QPushButton* cmdPrint = nullptr;
  QPushButton* cmdArrange = nullptr;
  QPushButton* cmdHelp = nullptr;
  QGroupBox* framePos = nullptr;
  QSplitter* QSPos = nullptr;
  QGroupBox* framePosAdd = nullptr;
  QGroupBox* framePosEdit = nullptr;
  QLabel* lblFocusPos = nullptr;
  QPlainTextEdit* txtPos = nullptr;
  QGroupBox* frameNeg = nullptr;
  QSplitter* QSNeg = nullptr;
  QGroupBox* frameNegAdd = nullptr;
  QGroupBox* frameNegEdit = nullptr;
  QLabel* lblFocusNeg = nullptr;
  QPlainTextEdit* txtNeg = nullptr;
  treegrid::TreeGrid* dxTreePosAdd = nullptr;
  treegrid::TreeGrid* dxTreePosEdit = nullptr;
  treegrid::TreeGrid* dxTreeNegAdd = nullptr;
  treegrid::TreeGrid* dxTreeNegEdit = nullptr;
  treegrid::DataControl* adodcPosAdd = nullptr;
  treegrid::DataControl* adodcPosEdit = nullptr;
  treegrid::DataControl* adodcNegAdd = nullptr;
  treegrid::DataControl* adodcNegEdit = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  FrmAdvice();
  void buildHeader();
  void buildHalf(const QString& frameName, const QString& caption, const QString& splitterName, const QString& addName,
                 const QString& editName, const QString& focusName, const QString& focusText, const QString& textName,
                 QGroupBox*& frame, QSplitter*& splitter, QGroupBox*& add, QGroupBox*& edit, QLabel*& focus,
                 QPlainTextEdit*& text);
  treegrid::TreeGrid* buildTree(const QString& name, const QString& controlName, QGroupBox* pane,
                                QPlainTextEdit* target, treegrid::DataControl*& control);
  // Where the parts of the window go at a width: the boxes and the note under them, then the two
  // halves of the lists (in twips, but for the note's pixels).
  struct Bands {
    double W = 0, boxWidth = 0, top = 0, frameW = 0, splitW = 0, focusH = 0;
    int noteWidth = 0, noteTop = 0, noteHeight = 0;
  };
  static constexpr double kMargin = 20;
  static constexpr double kTextHeight = 615;
  Bands bandsAt(int width) const;
  int leastHeightForWidth(int width) override;
  void layOut();
  // The height a pane needs to show its list's header and one whole row.
  int paneHeightForOneRow();
  void showDetails(treegrid::TreeGrid* tree, QPlainTextEdit* box);
  QPointer<QWidget> source_;
  reports::TreeOutputHost* outputs_ = nullptr;
  bool live_ = true;
  bool arranging_ = false;
  bool dividerPlaced_ = false;
  bool settingLeast_ = false;
};

class DialogPrintAdvice : public QDialog {
  Q_OBJECT
 public:
  explicit DialogPrintAdvice(FrmAdvice* advice);
  // Prints the chosen list by the chosen output; the dialog stays open.
  void cmdPrintObj_Click();
  // The print title of the chosen list.
  QString printTitle() const;

  QRadioButton* optImproveAdd = nullptr;
  QRadioButton* optImproveExisting = nullptr;
  QRadioButton* optWorsenAdd = nullptr;
  QRadioButton* optWorsenExisting = nullptr;
  reports::PrintChoiceFrame* FramePrint = nullptr;
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  treegrid::TreeGrid* chosenTree() const;
  FrmAdvice* advice_;
};

}  // namespace tq::results

#pragma once
// The progress window of a matching run, Diag_Match_Progress, with its Stop button, and the
// notice Dialog_CloseMatching that Stop shows.
#include <QPointer>
#include <QRectF>
#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

namespace tq::results {

class DialogCloseMatching : public QWidget {
  Q_OBJECT
 public:
  explicit DialogCloseMatching(QWidget* parent = nullptr);
  QLabel* lblClosingDown = nullptr;
};

class DiagMatchProgress : public QWidget {
  Q_OBJECT
 public:
  explicit DiagMatchProgress(QWidget* parent = nullptr);
  ~DiagMatchProgress() override;

  QLabel* lblConsultInfo = nullptr;
  QListWidget* lstConsultInfo = nullptr;
  QLabel* lblMatchInfo = nullptr;
  QListWidget* lstMatchInfo = nullptr;
  QPushButton* cmdStopMatch = nullptr;

  // The places of the controls, in twips, for an inner size of the window in twips.
  struct Layout {
    QRectF StopButton, ConsultLabel, ConsultList, MatchLabel, MatchList;
  };
  static Layout ComputeLayout(double innerWidthTwips, double innerHeightTwips);

  // Places this window (its frame: the MDI child around it, or itself) at the right 0.3 of
  // the frame's client area and the main window at the left 0.7, both over the full height.
  // Errors are ignored step by step, as the placing is only a convenience.
  void Form_ResizePrivate(QWidget* mainWindow, const QSize& clientArea, bool isArranging);
  // The widget that is moved: the MDI child window when there is one.
  QWidget* frameWidget();

  // Closing from the program always works; the user's close is refused unless the run's host
  // says the program is exiting.
  void unload();

  void cmdStopMatch_Click();
  DialogCloseMatching* closeNotice() const { return closeNotice_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void layoutControls();
  bool unloading_ = false;
  QPointer<DialogCloseMatching> closeNotice_;
};

// The loaded progress window (null between runs), loading (hidden, with its lists registered
// as the targets of the run's lines) and unloading (with the notice).
DiagMatchProgress* ProgressWindow();
DiagMatchProgress& LoadProgressWindow(QWidget* parent = nullptr);
void UnloadProgressWindow();

}  // namespace tq::results

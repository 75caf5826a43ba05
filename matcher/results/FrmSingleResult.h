#pragma once
// The single-match window, frmSingleResult: one match object of the current run in a window of
// its own, on a numbered copy of the run's four result tables, docked below the results window.
#include <QString>

#include "matcher/results/ResultsWindowBase.h"

namespace tq::results {

class FrmSingleResult : public ResultsWindowBase {
  Q_OBJECT

 public:
  // A new window inside the frame (hidden), loaded for the pick at that index of the run's list,
  // printing through outputs.
  FrmSingleResult(int pickIndex, reports::TreeOutputHost* outputs);
  ~FrmSingleResult() override;

  int iM_index = 0;

  db::Connection& connection() override;
  void AdodcQObj_Refresh();
  void dxTrees_SetupAdodcs();
  void AfterFirstMatchSetup();
  // Lays the window out and docks it below the results window.
  void Form_ResizePrivate();
  void Form_Activate();

 protected:
  bool popupWithoutFocusedColumn() const override { return true; }
  QString referencePath(bool query) const override;
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Form_Resize();
  void watchActivation();
  void dockWhileActive();

  int pickIndex_ = 0;
  int MObj_TabKey = 0;
  bool docking_ = false;
};

// The caption of the single-match window of a pick.
QString SingleMatchCaption(const QString& matchTitle, const QString& queryTitle);

}  // namespace tq::results

#pragma once
// The saved-results viewer, frmOpenResults: a results file shown as the results window shows
// the object in place, in a top-level window of its own that works on the file through its own
// connection.
#include <QString>
#include <memory>

#include "matcher/results/ResultsWindowBase.h"

class QGroupBox;

namespace tq::results {

class FrmOpenResults : public ResultsWindowBase {
  Q_OBJECT

 public:
  explicit FrmOpenResults(reports::TreeOutputHost* outputs);
  ~FrmOpenResults() override;

  // Path of the results file; set before Form_Load.
  QString strOpenDBPath;

  db::Connection& connection() override;
  void Form_Load();
  void dxTrees_SetupAdodcs(const QString& strCnn);
  void AdodcQObj_Refresh();
  // Every activation: the run roles of the file become the program's.
  void Form_Activate();
  void optLeftSide_Click(bool queryOnLeft) override;

  QGroupBox* Frame_Scores = nullptr;
  QLabel* lblOverallScore = nullptr;
  QLineEdit* txtOverallScore = nullptr;
  QLabel* lblRewards = nullptr;
  QLineEdit* txtRewards = nullptr;
  QLabel* lblPenalties = nullptr;
  QLineEdit* txtPenalties = nullptr;

 protected:
  bool popupWithoutFocusedColumn() const override { return true; }
  QString referencePath(bool) const override { return strOpenDBPath; }
  void showExplanation() override;
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void LoadContentsHeader();
  void ShowViewerColumns();
  void Form_Resize();
  void Form_Unload();

  std::unique_ptr<db::Connection> connection_;
  bool bool_FileMObjIsIns = false;
  bool bool_FileQObjIsIns = false;
  bool bool_FileQObjAsIns = false;
  bool unloaded_ = false;
};

// File > Open Results: a new viewer on an accepted results file, shown and in front, cascaded
// from the viewer opened before it, printing through outputs.
FrmOpenResults* ShowResultsViewer(const QString& path, reports::TreeOutputHost* outputs);

// A viewer's caption: "Results For Viewing - <query> Against <match> (<file name>)", without the
// file's name when it is the one Save Results proposes ("<query> Against <match>.tqr"), and without
// titles (a file without its header row) "Results For Viewing - <file name>". Every viewer's caption
// begins "Results For Viewing".
QString ResultsViewerCaption(const QString& queryTitle, const QString& matchTitle, const QString& path);

}  // namespace tq::results

#pragma once
// What the three results windows (the run's results window, a single-match window and a viewer
// of a saved results file) have in common: the frame with the two-sided results tree and its
// controls, the popup menu, the tree's events, the print choice and the layout. Each window names
// its four tables and gives the connection they live on.
#include <QList>
#include <QString>
#include <QWidget>

#include "matcher/reports/PrintChoiceFrame.h"
#include "matcher/results/ResultsTreeHelpers.h"

class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

namespace tq::db {
class Connection;
}
namespace tq::treegrid {
class DataControl;
class TreeGrid;
}  // namespace tq::treegrid

namespace tq::results {

class ResultsWindowBase : public QWidget {
  Q_OBJECT

 public:
  ~ResultsWindowBase() override;

  // The window's tables: match object, query object, results, already-matched items.
  QString sM_tbl = QStringLiteral("tbl_MatchedObj");
  QString sQ_tbl = QStringLiteral("tbl_QueriedObj");
  QString sR_tbl = QStringLiteral("tbl_Results");
  QString sMatchTypes_tbl = QStringLiteral("tbl_AdditionalResults");

  // The connection of the window's tables.
  virtual db::Connection& connection() = 0;

  // Re-queries the tree with the window's options; an error is shown, not passed on.
  virtual void dxtreeQObj_Refresh();
  // The display options as the window's buttons stand.
  ResultsViewOptions viewOptions(bool withFilters = true) const;

  virtual void optLeftSide_Click(bool queryOnLeft);
  void Menu_ResetSearchIndicators_Click();
  void Menu_WordWrap_Click();
  // The reference of the focused row's query or match item in the reference viewer.
  void viewReference(bool query);

  // The program's tree outputs the window prints through (nullptr: only the tree's own printing);
  // the windows it opens print through them too.
  reports::TreeOutputHost* treeOutputs() const;
  void setTreeOutputs(reports::TreeOutputHost* outputs);
  // "Query Matching Against Match", the title of every print command.
  QString printTitle() const;
  reports::TreePrint printJob() const;

  // The sub-window around the window, or the window itself.
  QWidget* frameWidget();
  bool isShownInFrame() const;
  // The menu bar's menus (none for a window without a menu bar).
  QList<QMenu*> menus() const { return menus_; }
  QAction* menuItem(const QString& name) const;

  // Controls.
  QRadioButton* optShowAllInheritance = nullptr;
  QRadioButton* optShowMatchedInherited = nullptr;
  QRadioButton* optShowInheritedMatchingPrimary = nullptr;
  QRadioButton* optDunShowInherited = nullptr;
  QFrame* frameResults = nullptr;
  // The frame of the inheritance options in a window without a selection frame.
  QFrame* frameInheritance = nullptr;
  QLabel* lblRank = nullptr;
  QLineEdit* txtRank = nullptr;
  QPushButton* cmdAdvice = nullptr;
  QPushButton* cmdSave = nullptr;
  QPushButton* cmdHelp = nullptr;
  QRadioButton* optQObjInFocus = nullptr;
  QLineEdit* txtQObj = nullptr;
  QRadioButton* optMObjInFocus = nullptr;
  QLineEdit* txtMObj = nullptr;
  QGroupBox* FramePrint = nullptr;
  QRadioButton* OptionPrintWeb = nullptr;
  QRadioButton* OptionExcel = nullptr;
  QRadioButton* Option3 = nullptr;
  QPushButton* cmdPrintObj = nullptr;
  QLabel* lblDoubleClick = nullptr;
  QCheckBox* chkFilterEmpty = nullptr;
  QCheckBox* chkFilterUnmatched = nullptr;
  treegrid::TreeGrid* dxTreeQObj = nullptr;
  treegrid::DataControl* adodcQObj = nullptr;
  QMenu* Menu = nullptr;

 protected:
  // A control of the results frame, named as the code looks it up.
  template <class W>
  static W* named(const QString& name, const QString& caption, QWidget* parent) {
    auto* w = new W(caption, parent);
    w->setObjectName(name);
    return w;
  }
  explicit ResultsWindowBase(reports::TreeOutputHost* outputs);

  // Builds the frame with the tree and its controls; the four inheritance options go into
  // optionsParent (the results window's selection frame), or, without one, into a frame of
  // their own at the top of the results frame.
  void buildResultsFrame(QWidget* optionsParent);
  void buildInheritanceOptions(QWidget* optionsParent);
  void buildResultsControls();
  void buildResultsTree();
  // The popup menu of the tree; the printing item of the default print has the given name.
  void buildPopupMenu(const QString& printDefaultName = QStringLiteral("Menu_PrintDefault"));
  // The menu bar of a window inside the frame: File, Window and Help, served by the frame.
  void buildFrameMenus();
  // A caption that needs more room than its place in the screen's font gets it; what stands to
  // its right in the same row moves along.
  void fitFrameCaptions();
  // Places the rows of the results frame one under the other as high as their controls are in the
  // screen's font: the inheritance options, the rank and buttons, the two titles, the print choice
  // beside them, the filters; and keeps the window wide enough for them (at least leastWidthTw).
  // What stands beside the inheritance options at the top (the viewer's scores) is in topBand.
  void flowFrameRows(double leastWidthTw, const QList<QWidget*>& topBand = {});
  // Lays out the frame (from top, with the given margin below) and the tree.
  void layoutResultsFrame(double top, double bottomMargin);
  // The window cannot be made so low that its tree, laid out by layoutResultsFrame with the same
  // margins, shows no rows: what stands above the tree keeps its place in the screen's font, and
  // the tree its header and a few rows.
  void keepTreeRowsInSight(double top, double bottomMargin);
  // Object names cut by their boxes show whole as tooltips.
  void showCutTitles();

  // The subtitle lines of the browser outputs: the results window's carry the line on silence.
  virtual reports::SubtitleKind printSubtitleKind() const { return reports::SubtitleKind::BestViewedOnly; }
  // The popup on a tree without a focused column (the results window shows none).
  virtual bool popupWithoutFocusedColumn() const { return false; }
  // The file whose references the query's or the match object's items name.
  virtual QString referencePath(bool query) const = 0;
  // The results window's match reference does nothing without a focused row.
  virtual bool matchReferenceNeedsRow() const { return false; }
  // The explanation of the focused row, from the window's tables.
  virtual void showExplanation();

  // A caption fitted to its text: how much wider it became.
  static int widen(QWidget* w);

  QList<QMenu*> menus_;
  bool ClickOnNodeText = false;

 private:
  reports::TreeOutputHost* outputs_ = nullptr;
  reports::PrintChoiceFrame* printChoice_ = nullptr;
  void onTreeMouseUp(Qt::MouseButton button, const QPoint& pos);
};

}  // namespace tq::results

#pragma once
// Form_NewAttribute ("Add Attribute & Value..."): adds attributes and their values to the node
// focused in the details tree. The window collects the choices (attribute, up to twelve values
// with frequencies, reference, identity, comment); the routines of editor/attributes read the
// ontology and write the rows.
#include "editor/shell/EditorWindow.h"
#include <QDialog>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

#include "editor/attributes/AttributeEntry.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QStatusBar;
class QTimer;
class QToolButton;

namespace tq::treegrid {
class DataCombo;
class DataControl;
class TreeGrid;
}  // namespace tq::treegrid

namespace tq::editor {

class ReferenceFieldsFrame;

inline const QString kAttributeDialogTitle = QStringLiteral("Add Attribute & Value...");

// The window-background colour a row takes when it is not in use (a system colour number).
inline constexpr quint32 kWindowBackground = 0x80000005;

class FormNewAttribute final : public QDialog {
  Q_OBJECT

 public:
  // Reads the focused node of the main window's details tree. loaded() is false when the
  // ontology could not be read; the failure was shown and the dialog is not to be shown.
  explicit FormNewAttribute(EditorWindow& main);
  ~FormNewAttribute() override;
  bool loaded() const { return loaded_; }

  // Attribute choice.
  void LoadAttributeList();
  void CheckAttType_Click(int index);
  // What choosing an attribute (or confirming a typed one) runs.
  void SetupValueDomain();
  const ValueDomainSetup& setup() const { return setup_; }
  qint64 focusedNodeID() const { return focusedId_; }

  // Value rows.
  void FreqCombo_Click(int i);
  void ResetValueRows();
  void RemoveValueRow(int i);
  QString GetRowValue(int i) const;
  QString GetRowTargetNodeID(int i) const;
  quint32 rowColour(int i) const { return colours_[static_cast<size_t>(i)]; }
  // Puts a value chosen in the hierarchy view into the entry row.
  void PlaceChosenValue(const QString& value);

  // References.
  void LoadReferenceList();
  void ShowReferenceFrame(int mode);
  void Combo_Reference_Click();
  void RefDetailsButton_Click();
  void Combo_Reference2_Click();
  void ButtonApply_Click();
  void ButtonCancel_Click();

  // Hierarchy view.
  void HierarchyButton_Click();
  void FindButton_Click();
  void SizingButton_Click();
  void WordWrapButton_Click();
  void HierarchyTimer_Timer();
  bool hierarchyShown() const { return hierarchyShown_; }
  quint32 hierarchyButtonColour() const { return hierarchyButtonColour_; }
  void hierarchyDoubleClick();
  void MenuCopy_Click();

  // Adding. What the Add button does: true unless a check refused (nothing written) or the
  // database refused the add (nothing of it stays).
  enum class AddOutcome { Added, Refused, Duplicate, Failed };
  AddOutcome AddAttribute();
  void DoneButton_Click();

  // Controls.
  QScrollArea* FieldsArea = nullptr;
  QWidget* FieldsSheet = nullptr;
  QFrame* MainFrame = nullptr;
  QLineEdit* TargetText = nullptr;
  QLineEdit* EntityText = nullptr;
  QLineEdit* UserIDText = nullptr;
  QLineEdit* ContactInfoText = nullptr;
  treegrid::DataCombo* AttributeCombo = nullptr;
  std::array<QCheckBox*, 2> CheckAttType{};
  QPushButton* HierarchyButton = nullptr;
  QPushButton* RefDetailsButton = nullptr;
  QComboBox* Combo_Reference = nullptr;
  QGroupBox* ValuesFrame = nullptr;
  std::array<QWidget*, 12> ValueFrame{};
  std::array<QComboBox*, 12> FreqCombo{};
  std::array<treegrid::DataCombo*, 12> ValueCombo{};
  std::array<QLineEdit*, 12> ValueText{};
  QPushButton* AddButton = nullptr;
  QPushButton* DoneButton = nullptr;
  QPushButton* HelpButton = nullptr;
  QGroupBox* LegendFrame = nullptr;
  std::array<QLabel*, 5> LegendLabels{};
  QLineEdit* TextEntityComment = nullptr;
  QLineEdit* TextAttributeComment = nullptr;
  QLineEdit* TextLinkComment = nullptr;
  QPlainTextEdit* CommentText = nullptr;
  QStatusBar* StatusBarInfo = nullptr;
  QLabel* StatusPanel = nullptr;
  QGroupBox* FrameHierarchy = nullptr;
  QLineEdit* FindText = nullptr;
  QPushButton* FindButton = nullptr;
  QToolButton* WordWrapButton = nullptr;
  QToolButton* SizingButton = nullptr;
  treegrid::TreeGrid* dxTreeListHierarchy = nullptr;
  QMenu* HierarchyContextMenu = nullptr;
  QTimer* HierarchyTimer = nullptr;
  QGroupBox* Frame_RefDetails = nullptr;
  QLabel* Label_Reference2 = nullptr;
  QComboBox* Combo_Reference2 = nullptr;
  ReferenceFieldsFrame* RefFields = nullptr;
  QPushButton* ButtonApply = nullptr;
  QPushButton* ButtonCancel = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void done(int result) override;

 private:
  void buildControls();
  void buildStatusBar();
  void buildChoiceControls();
  void buildValueRows();
  void buildCommentControls();
  void buildHierarchyView();
  void buildReferenceFrame();
  void connectControls();
  void layoutControls();
  // The status bar at the bottom and the scrolling sheet above it, which gets its size: the sheet's.
  QSize layoutSheet();
  // The least client height: the design's where the work area holds it.
  int leastHeight() const;
  // The hierarchy view beside the main frame's controls (twips of the main frame).
  void layoutHierarchyView(double mw, double mh);
  // R: the right edge of the rows; the buttons' column from buttonsLeft, buttonsW wide.
  void layoutReferenceFrame(double mh, double R, double buttonsLeft, double buttonsW);
  // The closed width: the design's, or what the references and the contact info need.
  void fitClosedWidth();
  void setStatusText(const QString& text);
  void setRowColour(int i, quint32 bgr);
  void ValueCombo_Change(int i);
  void ValueText_Change(int i);
  void ValueText_LostFocus(int i);
  bool valueTextKey(int i, QKeyEvent* event);
  void failSetup();
  void makeRowZeroReady(bool typed);
  bool typedDomain() const;
  void refreshDetailsTree();
  // Asks the closing question; true when the dialog may close.
  bool confirmClose();
  void closeHierarchyIfShown();

  EditorWindow& main_;
  std::unique_ptr<db::Connection> ontology_;
  treegrid::DataControl* ADOConnectionHierarchy1 = nullptr;
  treegrid::DataControl* ADOConnectionHierarchy2 = nullptr;
  ValueDomainSetup setup_;
  QString nodeTable_;
  FocusedNodeInfo node_;
  qint64 focusedId_ = -1;
  QStringList referenceGuids_;  // by entry of Combo_Reference; empty for the fixed entries
  std::array<quint32, 12> colours_{};
  std::array<QString, 12> lastTexts_{};
  QString lastSetupText_;
  int defaultFrequencyIndex_ = 0;
  bool loaded_ = false;
  bool SuppressValueEvents = false;
  bool SuppressAttributeEvent = false;
  bool ForceFrequencyColour = false;
  bool applyingKey_ = false;
  bool hierarchyShown_ = false;
  bool hierarchyMaximised_ = false;
  bool hierarchyMouseOnNode_ = false;
  bool closing_ = false;
  quint32 hierarchyButtonColour_ = 0x8000000F;
  double closedInnerTw_ = 0;
  double sheetTw_ = 0;  // the sheet's width at the last layout
  // The width of the rows: the closed width, or beside the open view what a narrow screen leaves.
  double rowsInnerTw() const;
  QRect viewOpenPlacement_;
  QRect viewClosedPlacement_;
};

// The editor's Add Attribute command: the dialog for the focused node of the details tree (none
// for a referring, root or inherited node).
void ShowAttributeDialog(EditorWindow& main);

}  // namespace tq::editor

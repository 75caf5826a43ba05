#pragma once
// The main window "Matcher": two sides divided by a movable bar, each showing one of its eight
// tree panes, chosen by a top tab strip (Models, Instances) and a bottom one (System, User, Web,
// In Focus); the toolbar, the option check boxes and its own menu bar.
#include <QIcon>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <array>

#include "matcher/shell/MdiFrame.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMdiSubWindow;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSplitter;
class QTimer;
class QToolBar;

namespace tq {
class SubClasser;
class WinMsgListener;
}  // namespace tq

namespace tq::matcher {

class TabStrip;

// The controls of one pane, named as the window's controls are.
struct PaneControls {
  QFrame* frame = nullptr;
  QLabel* pathLabel = nullptr;
  QLineEdit* pathText = nullptr;
  QPlainTextEdit* descriptionText = nullptr;
  QPushButton* navButton = nullptr;
  QFrame* navPicture = nullptr;
  QWidget* navTree = nullptr;
  QObject* navAdodc = nullptr;
  QGroupBox* filterFrame = nullptr;
  QRadioButton* optNone = nullptr;
  QRadioButton* optSource = nullptr;
  QRadioButton* optCommodity = nullptr;
  QRadioButton* optCountry = nullptr;
  QComboBox* filterCombo = nullptr;
  QWidget* tree = nullptr;
  QObject* adodc = nullptr;
};

// The tab keys of a pane ("leftmdl" / "leftsys" ...) and the name part of its controls
// ("LeftMdlSys" ...).
QString PaneTopTabKey(int tabKey);
QString PaneBottomTabKey(int tabKey);
QString PaneName(int tabKey);

class MatcherMain : public QWidget, public MdiChildMenus {
  Q_OBJECT

 public:
  // The main window; the first call loads it into the frame (hidden, disabled).
  static MatcherMain* frmMatcherMain();
  static MatcherMain* instance();
  QMdiSubWindow* subWindow() const;

  // Start-up: selects the top tabs "leftmdl" and "rightins" and registers the sixteen panes.
  void InitializeControls();
  // Lays the window out (the Resize event).
  void Form_Resize();
  // Places the contents of both sides (the splitter's relayout event).
  void LayoutSidePanes();

  void Menu_Disable();
  void Menu_Enable();
  // The enabled state of a top-level menu ("MenuFile" ...), hidden ones included.
  void setMenuEnabled(const QString& name, bool enabled);
  bool isMenuEnabled(const QString& name) const;
  // Enabled state of every toolbar button and of the three option check boxes.
  void Form_EnableDisableControls(bool enable);
  // Menu items, and the buttons Form_EnableDisableControls enabled, follow the command table.
  void EnableLinkedCommands();
  // The pane's tick count becomes 0 and the bottom tab captions are rewritten.
  void ResetStateCount(int tabKey);
  void UpdateTabCaptions();
  // A click on a tab strip of one side: the key of the bottom tab, or "LastSelectedItem".
  void SwitchSideTabs(bool left, const QString& key);
  // Toolbar button 1..8.
  void tlbrMain_ButtonClick(int button);
  // Toolbar button 3: the sides laid out again.
  void RefreshWindows();
  // Starts the editor of a User pane's kind on its knowledge base.
  void LaunchEditor(int tabKey);
  // Forwarded to the frame.
  void MenuFile_Results_Click();

  // The bar's distance from the splitter's left edge, and the splitter's width, in twips.
  double splitterPosition() const;
  void setSplitterPosition(double twips);
  double splitterWidth() const;

  const PaneControls& pane(int tabKey) const;
  TabStrip* topTabs(bool left) const { return left ? TabLeftTop : TabRightTop; }
  TabStrip* bottomTabs(bool left) const { return left ? TabLeftBottom : TabRightBottom; }
  QToolBar* toolbar() const { return tlbrMain; }
  QList<QAction*> toolbarButtons() const { return buttons_; }
  QCheckBox* chkShowAllInheritanceBox() const { return chkShowAllInheritance; }
  QCheckBox* chkSilenceBox() const { return chkSilence; }
  QCheckBox* chkReloadFramesBox() const { return chkReloadFrames; }
  QPushButton* helpButton() const { return cmdHelp; }
  QSplitter* splitter() const { return QS_Tabs; }
  QMenu* menu(const QString& name) const;  // "MenuFile", "MenuEdit", ...
  QAction* menuItem(const QString& name) const;
  WinMsgListener* listener() const { return listener_; }
  QObject* adodcGeneralPurpose() const { return adodcGP_; }
  QObject* adodcGeneralPurpose2() const { return adodcGP2_; }
  QWidget* dxTreeGeneralPurpose() const { return dxTreeGP_; }
  QListWidget* lstResultsInfo() const { return lstResultsInfo_; }
  QListWidget* lstPerfectMObj() const { return lstPerfectMObj_; }
  QTimer* timerDelayRefreshWebNav() const { return timerDelayRefresh_; }
  QTimer* timerWebNavigation() const { return timerWebNav_; }
  const QStringList& lastBottomTabKeys() const { return lastBottomTabKeys_; }

  // Attribute icons by attribute name; position 0 is the fallback picture.
  QList<QIcon> ImageListAttIcons;
  QStringList ImageListAttIconKeys;
  // Tick pictures "unchecked", "checked", "semichecked".
  QList<QIcon> ImageListCheckState;

  QList<QMenu*> childMenus() const override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  MatcherMain();
  ~MatcherMain() override;
  void Form_Initialize();
  void Form_Load();
  void buildToolbar();
  void buildMenus();
  void buildSide(bool left);
  void buildPane(int tabKey, QWidget* sideFrame);
  double placePathLabel(const PaneControls& p);
  void layoutPane(int tabKey);
  void chkShowAllInheritance_Click();

  QToolBar* tlbrMain = nullptr;
  QList<QAction*> buttons_;
  QCheckBox* chkShowAllInheritance = nullptr;
  QCheckBox* chkSilence = nullptr;
  QCheckBox* chkReloadFrames = nullptr;
  QPushButton* cmdHelp = nullptr;
  QSplitter* QS_Tabs = nullptr;
  QFrame* frameLeft = nullptr;
  QFrame* frameRight = nullptr;
  TabStrip* TabLeftTop = nullptr;
  TabStrip* TabLeftBottom = nullptr;
  TabStrip* TabRightTop = nullptr;
  TabStrip* TabRightBottom = nullptr;
  std::array<PaneControls, 16> panes_{};
  QList<QMenu*> menus_;
  QObject* adodcGP_ = nullptr;
  QObject* adodcGP2_ = nullptr;
  QWidget* dxTreeGP_ = nullptr;
  QListWidget* lstResultsInfo_ = nullptr;
  QListWidget* lstPerfectMObj_ = nullptr;
  QTimer* timerDelayRefresh_ = nullptr;
  QTimer* timerWebNav_ = nullptr;
  WinMsgListener* listener_ = nullptr;
  // Bottom tab last chosen for (right, models), (right, instances), (left, models), (left, instances).
  QStringList lastBottomTabKeys_{QString(), QString(), QString(), QString()};
  bool laidOut_ = false;
};

}  // namespace tq::matcher

/*
 * Drives the matcher's main window through a test harness and checks what the user would see of
 * its panes, tabs, layout, menus and toolbar. The window tests call start() first and then reach
 * the window through MatcherMain::instance(); the command table check and the exit notice parser
 * run without it. Pane state is kept in store::PaneSlots and commands in matcher::Commands().
 * Tests change these directly, call the method that brings captions or enabled states up to date,
 * and then read the widgets.
 */
#include <QAction>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <cmath>

#include "MatcherHarness.h"
#include "matcher/panes/PaneControls.h"
#include "matcher/results/ResultsCommands.h"
#include "matcher/shell/CommandTable.h"
#include "matcher/shell/TabStrip.h"
#include "matcher/shell/TreePopup.h"
#include "common/WinMsgListener.h"
#include "matcher/shell/ExitNotices.h"
#include "matcher/store/PaneSlots.h"
#include "platform/ui/Units.h"

using namespace tq;
using namespace tq::test;
using matcher::MatcherMain;

namespace {

using MainWindow = MatcherHarness;

// Pixels of a size limit: the twips integer-divided by the whole twips per pixel.
int limit(int twips) {
  // At 96 dpi a pixel is 1440 / 96 = 15 twips, so limit(9500) is 633 and the remainder of 5 twips
  // is dropped. The divisor is rounded before use: at 110 dpi 13.09 becomes 13, and limit(9500) is
  // 730.
  const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchX();
  return twips / int(std::lround(1440.0 / dpi));
}

using ui::tw;

}  // namespace

TEST_F(MainWindow, MinimumSizes) {
  ASSERT_TRUE(start());
  matcher::MdiFrame* frame = matcher::MdiFrame::instance();
  MatcherMain* main = MatcherMain::instance();
  EXPECT_EQ(frame->minimumSize(), QSize(limit(9500), limit(6000)));
  EXPECT_EQ(main->subWindow()->minimumSize(), QSize(limit(9000), limit(4500)));
  // The fixed numbers follow from 15 twips per pixel, so they are checked at 96 dpi alone; the
  // other comparisons hold at whatever resolution the screen reports.
  if (QGuiApplication::primaryScreen()->logicalDotsPerInchX() == 96) {
    EXPECT_EQ(frame->minimumWidth(), 633);
    EXPECT_EQ(main->subWindow()->minimumWidth(), 600);
  }
  // A window cannot be made smaller than its limit.
  main->subWindow()->showNormal();
  // Qt bounds a resize by the minimum size, so asking for 100 by 100 must give at least the
  // limits.
  main->subWindow()->resize(100, 100);
  EXPECT_GE(main->subWindow()->width(), limit(9000));
  EXPECT_GE(main->subWindow()->height(), limit(4500));
  // The splitter keeps both sides at their least widths.
  EXPECT_GE(main->splitter()->widget(0)->minimumWidth(), ui::px(4200));
  EXPECT_GE(main->splitter()->widget(1)->minimumWidth(), ui::px(4250));
  // A listener without limits leaves the window free.
  QWidget w;
  WinMsgListener l;
  l.SubClasserStart(&w, nullptr);
  // Zero by zero is Qt's value for a widget with no minimum size.
  EXPECT_EQ(w.minimumSize(), QSize(0, 0));
}

TEST_F(MainWindow, PanesAreRegisteredWithTheirControls) {
  ASSERT_TRUE(start());
  MatcherMain* main = MatcherMain::instance();
  for (int k = 0; k < 16; ++k) {
    SCOPED_TRACE(k);
    const store::PaneSlot& s = store::PaneSlots(k);
    const panes::PaneControlSlot& c = panes::PaneControls(k);
    // A key has three parts: the low two bits give the category (0 system, 1 user, 2 web, 3 In
    // Focus), 4 is added for instances and 8 for the right side. Key 13 = 8 + 4 + 1 is thus the
    // user instances pane on the right.
    const int cat = k % 4;
    EXPECT_EQ(s.Key, k);
    // Clearing the low two bits leaves the first key of the group of four, from which a pane finds
    // its User and In Focus neighbours: for k = 6 the group starts at 4, so UserKey is 5 and
    // FocusKey is 7.
    EXPECT_EQ(s.UserKey, (k & ~3) + 1);
    EXPECT_EQ(s.FocusKey, (k & ~3) + 3);
    EXPECT_EQ(s.IsWeb, cat == 2);
    EXPECT_EQ(s.IsInstances, (k & 4) != 0);
    EXPECT_EQ(s.IsList, cat != 3);
    EXPECT_EQ(s.CheckedCount, 0);
    EXPECT_FALSE(s.WordWrap);
    // Right after start only the system panes have an open database; EditorLaunch relies on this
    // for its refused launch.
    EXPECT_EQ(s.DBOpen, cat == 0);
    // These are asserted because the lines below call through the pointers, and a missing control
    // would crash the run instead of failing the test.
    ASSERT_TRUE(c.Tree && c.Adodc && c.PaneFrame && c.TopTab && c.BottomTab);
    EXPECT_EQ(c.Tree->objectName(), "dxTree" + matcher::PaneName(k));
    EXPECT_EQ(c.Adodc->objectName(), "adodc" + matcher::PaneName(k));
    EXPECT_EQ(c.PaneFrame->objectName(), "frame" + matcher::PaneName(k));
    // Which controls exist depends on the category: system panes have no path label, descriptions
    // start with web, the navigator tree is for web alone, and the country option is for web panes
    // of instances, keys 6 and 14.
    EXPECT_EQ(c.PathLabel.isNull(), cat == 0);
    EXPECT_EQ(c.DescriptionText.isNull(), cat < 2);
    EXPECT_EQ(c.NavTree.isNull(), cat != 2);
    EXPECT_EQ(c.OptCountry.isNull(), !(cat == 2 && (k & 4)));
    EXPECT_EQ(c.Tree, main->pane(k).tree);
  }
  const struct {
    int key;
    const char* label;
    const char* path;
  } labels[] = {{1, "Path to User Models: ", "txtLeftPathUserMdl"},
                {13, "Path to User Instances: ", "txtRightPathUserIns"},
                {6, "Description List: ", "txtLeftSelectedURLIns"},
                {11, "Model In Focus: ", "txtRightMdlFocus"},
                {7, "Instance In Focus: ", "txtLeftInsFocus"}};
  for (const auto& l : labels) {
    EXPECT_EQ(qobject_cast<QLabel*>(panes::PaneControls(l.key).PathLabel.data())->text(), l.label);
    EXPECT_EQ(panes::PaneControls(l.key).PathText->objectName(), l.path);
    EXPECT_TRUE(qobject_cast<QLineEdit*>(panes::PaneControls(l.key).PathText.data())->isReadOnly());
  }
  // System panes show the system files, the others the working database.
  EXPECT_EQ(store::PaneSlots(0).DBPath, db("TQ_sys_models.zyn"));
  EXPECT_EQ(store::PaneSlots(12).DBPath, db("TQ_sys_instances.zyn"));
  EXPECT_EQ(store::PaneSlots(0).TableName, "tbl_Models");
  EXPECT_EQ(store::PaneSlots(12).TableName, "tbl_Instances");
  // The path does not tell these eight panes apart, as they share one file; TableName selects
  // their data.
  for (int k : {1, 5, 9, 13, 3, 7, 11, 15}) EXPECT_EQ(store::PaneSlots(k).DBPath, db("TQ_sys.zyn")) << k;
  EXPECT_EQ(store::PaneSlots(5).TableName, "tbl_UserInstances");
  EXPECT_EQ(store::PaneSlots(9).TableName, "tbl_UserModels");
  EXPECT_EQ(store::PaneSlots(15).TableName, "tbl_Right_SingleInstance");
}

TEST_F(MainWindow, TabsStartOnModelsLeftAndInstancesRight) {
  ASSERT_TRUE(start());
  MatcherMain* main = MatcherMain::instance();
  EXPECT_EQ(main->topTabs(true)->selectedKey(), "leftmdl");
  EXPECT_EQ(main->topTabs(false)->selectedKey(), "rightins");
  EXPECT_EQ(main->bottomTabs(true)->selectedKey(), "leftsys");
  EXPECT_EQ(main->bottomTabs(false)->selectedKey(), "rightsys");
  for (bool left : {true, false}) {
    const QString s = left ? "left" : "right";
    // The number in a caption is the CheckedCount of the pane behind the tab, zero after start. In
    // Focus carries no count.
    EXPECT_EQ(main->bottomTabs(left)->caption(s + "sys"), "System (0)");
    EXPECT_EQ(main->bottomTabs(left)->caption(s + "user"), "User (0)");
    EXPECT_EQ(main->bottomTabs(left)->caption(s + "web"), "Web (0)");
    EXPECT_EQ(main->bottomTabs(left)->caption(s + "focus"), "In Focus");
  }
  // isVisibleTo(main) asks whether the frame would show if the main window did, so the answer does
  // not depend on the window being on screen.
  for (int k = 0; k < 16; ++k)
    EXPECT_EQ(main->pane(k).frame->isVisibleTo(main), k == store::LeftMdlSys || k == store::RightInsSys) << k;

  // Each kind remembers its bottom tab.
  main->topTabs(true)->selectKey("leftmdl");
  // Models move to User, yet the switch to instances still finds System, as that kind has its own
  // remembered tab. After instances move to Web, going back to models must restore User, and
  // ActiveTabKey must follow although no bottom tab was selected.
  main->bottomTabs(true)->selectKey("leftuser");
  main->topTabs(true)->selectKey("leftins");
  EXPECT_EQ(main->bottomTabs(true)->selectedKey(), "leftsys");
  main->bottomTabs(true)->selectKey("leftweb");
  EXPECT_EQ(matcher::Shell().ActiveTabKey, store::LeftInsWeb);
  main->topTabs(true)->selectKey("leftmdl");
  EXPECT_EQ(matcher::Shell().ActiveTabKey, store::LeftMdlUser);
  EXPECT_TRUE(main->pane(store::LeftMdlUser).frame->isVisibleTo(main));
  main->topTabs(true)->selectKey("leftins");
  EXPECT_TRUE(main->pane(store::LeftInsWeb).frame->isVisibleTo(main));

  // Counts follow the kind shown.
  store::PaneSlots(store::RightInsSys).CheckedCount = 3;
  // The count was written straight into the slot, which does not touch the tab strip, so the
  // captions need this call. A change of top tab and ResetStateCount refresh them by themselves.
  main->UpdateTabCaptions();
  EXPECT_EQ(main->bottomTabs(false)->caption("rightsys"), "System (3)");
  main->topTabs(false)->selectKey("rightmdl");
  EXPECT_EQ(main->bottomTabs(false)->caption("rightsys"), "System (0)");
  main->topTabs(false)->selectKey("rightins");
  EXPECT_EQ(main->bottomTabs(false)->caption("rightsys"), "System (3)");
  main->ResetStateCount(store::RightInsSys);
  EXPECT_EQ(main->bottomTabs(false)->caption("rightsys"), "System (0)");
  // Valid keys run from 0 to 15, so 16 is the first that must throw.
  EXPECT_THROW(main->ResetStateCount(16), std::out_of_range);
}

TEST_F(MainWindow, LayoutFollowsTheSplitter) {
  ASSERT_TRUE(start());
  MatcherMain* main = MatcherMain::instance();
  main->subWindow()->showNormal();
  main->subWindow()->resize(1000, 700);
  QCoreApplication::processEvents();
  // The bar keeps its share of the width when the window grows.
  main->setSplitterPosition(tw(main->splitter()->width()) / 2);
  // A ratio is compared because the position itself changes with the width: a bar near half of the
  // splitter has to stay near half when the window goes from 1000 to 1300 pixels.
  const double share = main->splitterPosition() / main->splitterWidth();
  main->subWindow()->resize(1300, 700);
  QCoreApplication::processEvents();
  EXPECT_NEAR(main->splitterPosition() / main->splitterWidth(), share, 0.02);

  // The left models In Focus description is 10 twips narrower than the others; the right side's
  // navigator buttons sit 10 twips further from the edge.
  const auto widthTw = [&](int k) { return tw(main->pane(k).descriptionText->width()); };
  const auto frameTw = [&](int k) { return tw(main->pane(k).frame->width()); };
  // Widgets sit on whole pixels, so a width turned back into twips can be slightly off; the margin
  // of 15 twips is one pixel at 96 dpi.
  EXPECT_NEAR(frameTw(3) - widthTw(3), 250, 15);
  EXPECT_NEAR(frameTw(7) - widthTw(7), 240, 15);
  EXPECT_NEAR(frameTw(2) - tw(main->pane(2).navButton->x()), 430, 15);
  EXPECT_NEAR(frameTw(10) - tw(main->pane(10).navButton->x()), 440, 15);
  // Trees fill their frames below the pane's own controls.
  EXPECT_NEAR(tw(main->pane(0).tree->y()), 220, 15);
  // The tree starts lower the more controls stand above it: pane 0 has no path row, pane 1 has
  // one, pane 3 adds a description and pane 2 the navigator as well.
  EXPECT_NEAR(tw(main->pane(1).tree->y()), 570, 15);
  EXPECT_NEAR(tw(main->pane(2).tree->y()), 1810, 15);
  EXPECT_NEAR(tw(main->pane(3).tree->y()), 1200, 15);
  // Hidden frames are laid out too.
  EXPECT_NEAR(frameTw(13), frameTw(12), 1);
}

TEST_F(MainWindow, ToolbarMenusAndControlStates) {
  ASSERT_TRUE(start());
  MatcherMain* main = MatcherMain::instance();
  const QStringList tips = {"Open Existing User Database",      "Create New User Database",
                            "Refresh Windows",                  "Match Left Focus with Right Side",
                            "Match Right Focus with Left Side", "Print All You Can See",
                            "Open Comparison Results",          "Review Attribute Value Hierachies"};
  // The order of the buttons matters too, since later checks address them by index: 5 prints and 6
  // opens results.
  ASSERT_EQ(main->toolbarButtons().size(), 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(main->toolbarButtons()[i]->toolTip(), tips[i]);
  EXPECT_EQ(main->chkShowAllInheritanceBox()->text(), "Show All Inherited Node Items");
  EXPECT_EQ(main->chkSilenceBox()->text(), "Silence Implies Absence");
  EXPECT_FALSE(main->chkReloadFramesBox()->isVisibleTo(main));

  main->Form_EnableDisableControls(false);
  for (QAction* a : main->toolbarButtons()) EXPECT_FALSE(a->isEnabled());
  EXPECT_FALSE(main->chkReloadFramesBox()->isEnabled());
  EXPECT_FALSE(main->chkSilenceBox()->isEnabled());
  // "Print All You Can See" is disabled while printing is not linked in.
  matcher::FindCommand("MenuFile_Print")->run = nullptr;
  // A change to run reaches the toolbar only when this call reads the table again. Passing true
  // does not enable everything: a button whose command has no action stays off, here index 5,
  // which the failure message counts as button 6.
  main->Form_EnableDisableControls(true);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(main->toolbarButtons()[i]->isEnabled(), i != 5) << i + 1;
  matcher::FindCommand("MenuFile_Print")->run = [] {};
  main->Form_EnableDisableControls(true);
  for (QAction* a : main->toolbarButtons()) EXPECT_TRUE(a->isEnabled());

  main->Menu_Disable();
  for (const char* m : {"MenuEdit", "MenuFile", "MenuTools", "MenuWindow", "MenuHelp"})
    EXPECT_FALSE(main->isMenuEnabled(m)) << m;
  main->Menu_Enable();
  for (const char* m : {"MenuEdit", "MenuFile", "MenuTools", "MenuWindow", "MenuHelp"})
    EXPECT_TRUE(main->isMenuEnabled(m)) << m;
  // Enabled and visible are separate states: Menu_Enable has just enabled Tools, yet that menu
  // stays hidden, and the debug menu is left disabled as well.
  EXPECT_FALSE(main->menu("MenuTools")->menuAction()->isVisible());
  EXPECT_FALSE(main->menu("Menu_DebugProlog")->menuAction()->isVisible());
  EXPECT_FALSE(main->isMenuEnabled("Menu_DebugProlog"));

  const struct {
    const char* name;
    const char* caption;
  } items[] = {{"MenuFile_Open", "&Open Existing Database..."},
               {"MenuFile_New", "&Open New Database..."},
               {"MenuFile_Results", "&Open Results..."},
               {"MenuFile_ImportIns", "&Import Instances Into Right Side..."},
               {"MenuFile_ImportMdlsLeft", "&Import Models Into Left Side..."},
               {"MenuFile_PPreview", "&Print Preview..."},
               {"MenuFile_Print", "&Print"},
               {"MenuFile_Exit", "&Exit..."},
               {"MenuEdit_UserMdls", "Edit User Models On Right Side..."},
               {"MenuEdit_LUserIns", "Edit User Instances On Left Side..."},
               {"MenuEdit_ManageUserWebLists", "Manage User Web Lists..."},
               {"MenuEdit_Scores", "Edit &Scores..."},
               {"MenuWindow_ArrangeAll", "&Arrange All Windows"},
               {"MenuHelp_About", "About Tessor..."}};
  for (const auto& i : items) {
    ASSERT_NE(main->menuItem(i.name), nullptr) << i.name;
    EXPECT_EQ(main->menuItem(i.name)->text(), i.caption) << i.name;
  }

  // The frame shows the main window's menus while it is the active child.
  QStringList bar;
  // Tools is missing from the expected captions because hidden actions are skipped, even though
  // the menu is enabled.
  for (QAction* a : matcher::MdiFrame::instance()->menuBar()->actions())
    if (a->isVisible()) bar << a->text();
  EXPECT_EQ(bar, (QStringList{"&File", "&Edit", "&Window", "&Help"}));

  // An import item acts on the User pane of its caption; the import dialog is linked in.
  EXPECT_TRUE(main->menuItem("MenuFile_ImportInsLeft")->isEnabled());
  matcher::FindCommand("MenuTVEdit_Import")->run = [] {};
  main->EnableLinkedCommands();
  // The action put in the table does nothing, so the new ActiveTabKey comes from the handling of
  // the menu item, which selects the left user instances pane, and not from the import.
  main->menuItem("MenuFile_ImportInsLeft")->trigger();
  EXPECT_EQ(matcher::Shell().ActiveTabKey, store::LeftInsUser);
}

// Each command is declared once: without its action it is disabled in every menu, on the
// toolbar and in the popup that offer it, and it runs the same action from each of them.
TEST_F(MainWindow, ACommandIsDisabledWhereverItIsOfferedWhileItsActionIsMissing) {
  ASSERT_TRUE(start());
  MatcherMain* main = MatcherMain::instance();
  matcher::MdiFrame* frame = matcher::MdiFrame::instance();
  // Open Results: the main window's File menu, the frame's own File menu and button 7.
  const QList<QAction*> items = frame->findChildren<QAction*>("MenuFile_Results");
  ASSERT_EQ(items.size(), 2);
  // Emitting aboutToShow by hand lets the menu refresh its items as if it were being opened, with
  // nothing popping up on screen. The state is read after that.
  const auto opened = [](QAction* item) {
    emit qobject_cast<QMenu*>(item->parent())->aboutToShow();
    return item->isEnabled();
  };
  const auto popupExport = [] {
    matcher::Shell().ActiveTabKey = store::LeftMdlUser;
    matcher::MenuTVEdit_SetupMenuItems();
    return matcher::MenuTVEditItem("MenuTVEdit_Export")->isEnabled();
  };
  for (QAction* item : items) EXPECT_TRUE(opened(item));
  EXPECT_TRUE(main->toolbarButtons()[6]->isEnabled());
  EXPECT_TRUE(popupExport());

  matcher::FindCommand("MenuFile_Results")->run = nullptr;
  matcher::FindCommand("MenuTVEdit_Export")->run = nullptr;
  for (QAction* item : items) EXPECT_FALSE(opened(item));
  // Menus refresh when they open, but the toolbar has no such moment and needs this call to notice
  // the missing action.
  main->Form_EnableDisableControls(true);
  EXPECT_FALSE(main->toolbarButtons()[6]->isEnabled());
  EXPECT_FALSE(popupExport());

  int runs = 0;
  matcher::FindCommand("MenuFile_Results")->run = [&runs] { ++runs; };
  for (QAction* item : items) {
    ASSERT_TRUE(opened(item));
    item->trigger();
  }
  main->Form_EnableDisableControls(true);
  main->toolbarButtons()[6]->trigger();
  // Two menu items and one button, triggered once each, make three runs, so none of them kept the
  // action it started with.
  EXPECT_EQ(runs, 3);
  // Emptying the table drops the test's actions, including the one that refers to the local
  // counter. The next use fills it with the program's own commands, so Export is enabled again.
  matcher::Commands().clear();
  EXPECT_TRUE(popupExport());
}

// Every key by which a part of the matcher runs a command names a command of the table, declared
// once; a slip is named rather than passed over. The results windows' File, Window and Help
// items are the frame's commands.
TEST_F(MainWindow, EveryCommandKeyTheProgramNamesIsOneCommand) {
  EXPECT_EQ(matcher::CommandTableProblems(), QStringList());
  EXPECT_EQ(results::FrameCommandKeys(),
            QStringList({"MenuFile_Results", "MenuFile_Exit", "MenuWindow_Tile", "MenuWindow_Cascade",
                         "MenuWindow_ArrangeAll", "MenuHelp_Contents", "MenuHelp_Tutorial", "MenuHelp_Website",
                         "MenuHelp_About"}));
  // Three slips are planted: a second copy of a command, a renamed key that leaves
  // MenuTVEdit_Import without a match, and a command without an action, which counts as missing.
  // Each gives one message, the duplicate first.
  matcher::Commands().push_back(*matcher::FindCommand("MenuFile_Open"));
  matcher::FindCommand("MenuTVEdit_Import")->key = "MenuTVEdit_Imports";
  matcher::FindCommand("MenuHelp_Website")->run = nullptr;
  EXPECT_EQ(matcher::CommandTableProblems(),
            QStringList({"The command MenuFile_Open is declared twice.",
                         "The File menu's import items name MenuTVEdit_Import, which is no command the program "
                         "carries out.",
                         "The results windows' menus name MenuHelp_Website, which is no command the program carries "
                         "out."}));
  matcher::Commands().clear();
  EXPECT_TRUE(matcher::CommandTableProblems().isEmpty());
}

TEST_F(MainWindow, EditorLaunch) {
  ASSERT_TRUE(start());
  MatcherMain* main = MatcherMain::instance();
  // No user instances database is open on the left, so the launch ends in a message and no process
  // is recorded.
  main->menuItem("MenuEdit_LUserIns")->trigger();
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_EQ(dialogs.messages()[0].text, "No user instances database has been opened on the corresponding side.");
  EXPECT_EQ(dialogs.messages()[0].title, "Action Cancelled");
  EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Exclamation);
  EXPECT_TRUE(started.isEmpty());

  store::PaneSlot& p = store::PaneSlots(store::RightMdlUser);
  // The flag gets the launch past the check that stopped the left side; the path and table name
  // end up in the argument.
  p.DBOpen = true;
  p.DBPath = "/data/My Models/kb one.zyn";
  p.TableName = "tbl_UserModels";
  main->menuItem("MenuEdit_UserMdls")->trigger();
  ASSERT_EQ(started.size(), 1);
  EXPECT_EQ(started[0].program, app + "External/TQ_ModelModule");
  // The editor gets a single argument holding six bracketed values parted by spaces, not a list of
  // six. The brackets mark where a path with spaces begins and ends. The last value is the id of
  // the running process.
  EXPECT_EQ(started[0].arguments,
            QStringList{"<1> <" + app + "DB/TQ_ont.zyn> </data/My Models/kb one.zyn> <tbl_UserModels> <0> <" +
                        QString::number(QCoreApplication::applicationPid()) + ">"});
}

TEST(ExitNotice, ReadAsTheListenerReadsIt) {
  // The explicit lengths keep the closing NUL inside the array: Exiting::Instance has 17
  // characters, so 18 includes it.
  const struct {
    QByteArray text;
    int first, second;
  } cases[] = {
      {QByteArray("Exiting::Instance\0", 18), 5, 13},
      {QByteArray("Exiting::Model\0", 15), 1, 9},
      {QByteArray("Exiting::Model::more\0", 21), 1, 9},
      {QByteArray("Exiting::Instance\0garbage", 25), 5, 13},
      {QByteArray("Exiting::Instance"), 5, 13},
      {QByteArray("exiting::Instance\0", 18), -1, -1},
      {QByteArray("Exiting:Instance\0", 17), -1, -1},
      {QByteArray("Exiting\0", 8), -1, -1},
      {QByteArray("Exiting::instance\0", 18), -1, -1},
      {QByteArray("Exiting::\0", 10), -1, -1},
      {QByteArray(), -1, -1},
      {QByteArray("-1\0", 3), -1, -1},
      // Past the 255-byte buffer nothing is read: the second part is cut.
      {QByteArray("Exiting::") + QByteArray(246, ' ') + "Model", -1, -1},
      {QByteArray("Exiting::Model") + QByteArray(400, 'x'), -1, -1},
  };
  // The text counts up to its first NUL and is split at the double colon. The parts must be
  // Exiting and then Model or Instance, in exactly this case; a third part is ignored. Model names
  // the user model panes 1 and 9, Instance the user instance panes 5 and 13, and anything else
  // gives -1 twice. In the padded case 9 + 246 = 255 bytes fill the buffer, so Model lies wholly
  // beyond it.
  for (const auto& c : cases) {
    const matcher::ExitNoticeAction a = matcher::ParseExitNotice(c.text);
    EXPECT_EQ(a.firstPane, c.first) << c.text.left(40).toStdString();
    EXPECT_EQ(a.secondPane, c.second) << c.text.left(40).toStdString();
  }
}

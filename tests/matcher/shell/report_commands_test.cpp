#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

#include "PaneDriving.h"
#include "ShippedCopyHarness.h"
#include "common/reports/DotGraph.h"
#include "matcher/reports/ScreenCapture.h"
#include "matcher/shell/MatcherMain.h"
#include "matcher/shell/MdiFrame.h"
#include "matcher/shell/ReportCommands.h"
#include "matcher/shell/ShellState.h"
#include "matcher/shell/TreePopup.h"
#include "matcher/store/PaneBinding.h"
#include "matcher/store/PaneSlots.h"
#include "platform/shell/Shell.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"

namespace tq {
namespace {

using treegrid::TreeGrid;

class ReportCommands : public test::ShippedCopyHarness {
 protected:
  void SetUp() override {
    ShippedCopyHarness::SetUp();
    qputenv("XDG_DATA_HOME", QDir(appDir_.path()).filePath("data").toUtf8());
    desktop::setStarter([this](const desktop::StartRequest& r) {
      opened << r.arguments.join(" ");
      return true;
    });
    reports::setSvgViewerCheck([] { return true; });
  }
  void TearDown() override {
    reports::setSvgViewerCheck(nullptr);
    desktop::setStarter(nullptr);
    qunsetenv("XDG_DATA_HOME");
    ShippedCopyHarness::TearDown();
  }
  TreeGrid* tree(int k) { return store::PaneTree(k); }
  void trigger(int k, const char* name) {
    matcher::Shell().ActiveTabKey = k;
    matcher::MenuTVEdit_SetupMenuItems();
    QAction* a = matcher::MenuTVEditItem(name);
    ASSERT_TRUE(a->isVisible() && a->isEnabled()) << k << name;
    a->trigger();
  }
  void putInFocus(int k, int nodeId) { test::pressKeyOn(tree(k), tree(k)->findNode(nodeId), Qt::Key_Return); }
  QString data(const QString& sub) const { return QDir(appDir_.path()).filePath("data/Tessor/" + sub); }
  QStringList files(const QString& sub) const { return QDir(data(sub)).entryList(QDir::Files, QDir::Name); }

  QStringList opened;
};

TEST_F(ReportCommands, TitlesOfThePanes) {
  ASSERT_TRUE(start());
  const struct {
    int key;
    const char* title;
    const char* fileTitle;
  } cases[] = {{0, "List of System Models", "List of System Models"},
               {12, "List of System Instances", "List of System Instances"},
               {1, "List of User Defined Models", "List of User Defined Models 42"},
               {13, "List of User Defined Instances", "List of User Defined Instances 42"},
               {2, "List of Downloadable Web Models", "List of Downloadable Web Models 42"},
               {14, "List of Downloadable Web Instances", "List of Downloadable Web Instances 42"},
               {3, "Description Details for ", "Description Details 42"}};
  for (const auto& c : cases) {
    EXPECT_EQ(matcher::PaneReportTitle(c.key), c.title) << c.key;
    EXPECT_EQ(matcher::PaneReportFileTitle(c.key, 42), c.fileTitle) << c.key;
  }
}

TEST_F(ReportCommands, EachOutputOfEachPaneKindWritesItsFileAndOpensIt) {
  ASSERT_TRUE(start());
  putInFocus(store::LeftMdlSys, 2);
  const QString focusTitle = matcher::PaneReportTitle(store::LeftMdlFocus);
  EXPECT_TRUE(focusTitle.startsWith("Description Details for ") && focusTitle.size() > 24) << focusTitle.toStdString();
  int opens = 0;
  for (int k : {store::LeftMdlSys, store::RightInsSys, store::LeftMdlUser, store::LeftMdlFocus}) {
    for (const char* item : {"MenuTVEdit_PrintExcelTree", "MenuTVEdit_PrintWebBrowserTree", "MenuTVEdit_OutputWebBrowserTree"}) {
      trigger(k, item);
      ++opens;
      ASSERT_EQ(opened.size(), opens) << k << item;
      EXPECT_TRUE(QFile::exists(opened.last())) << opened.last().toStdString();
    }
  }
  EXPECT_TRUE(files("HTML").contains("List of System Models.htm"));
  EXPECT_TRUE(files("HTML").contains("List of System Instances.htm"));
  EXPECT_EQ(files("HTML").filter(QRegularExpression("^List of User Defined Models \\d+\\.htm$")).size() +
                files("HTML").filter(QRegularExpression("^Description Details \\d+\\.htm$")).size(),
            4);
  EXPECT_EQ(files("Excel").size(), 4);
  EXPECT_TRUE(files("HTML/images").contains("ZYN_logo.jpg"));
  EXPECT_TRUE(QFile(data("HTML/List of System Models.htm")).size() > 1000);
  EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(ReportCommands, PrintTreeToPdfAndACancel) {
  ASSERT_TRUE(start());
  const QString pdf = appDir_.path() + "/tree.pdf";
  dialogs.queuePrinterPdf(pdf);
  trigger(store::LeftMdlSys, "MenuTVEdit_PrintTree");
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().startsWith("%PDF"));
  dialogs.queuePrinterCancel();
  trigger(store::LeftMdlSys, "MenuTVEdit_PrintTree");
  EXPECT_TRUE(opened.isEmpty());
}

TEST_F(ReportCommands, GraphOfTheObjectInFocus) {
  ASSERT_TRUE(start());
  const QString dot = test::appDir() + "/Dot/dot";
  if (!QFile::exists(dot)) GTEST_SKIP() << "no dot in the install folder";
  QDir(appDir_.path()).mkpath("Dot");
  ASSERT_TRUE(QFile::link(QFileInfo(dot).canonicalFilePath(), appDir_.path() + "/Dot/dot"));
  putInFocus(store::LeftMdlSys, 2);
  const QString title = tree(store::LeftMdlFocus)->roots().empty() ? QString() : matcher::PaneReportTitle(store::LeftMdlFocus).mid(24);
  matcher::MatcherMain* main = matcher::MatcherMain::frmMatcherMain();
  for (bool inherited : {false, true}) {
    main->chkShowAllInheritanceBox()->setChecked(inherited);
    trigger(store::LeftMdlFocus, "MenuTVEdit_GraphViz");
    ASSERT_FALSE(opened.isEmpty()) << dialogs.messageTexts().join("|").toStdString();
    const QString svg = opened.last();
    EXPECT_EQ(QFileInfo(svg).dir().absolutePath(), QDir(data("SVG")).absolutePath());
    EXPECT_EQ(QFileInfo(svg).fileName(), title + ".svg");
    QFile f(svg);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QSvgRenderer renderer(f.readAll());
    EXPECT_TRUE(renderer.isValid());
    EXPECT_TRUE(main->isEnabled());
  }
  EXPECT_EQ(opened.size(), 2);

  // A failing dot: the box, no file, the window enabled again.
  QFile::remove(appDir_.path() + "/Dot/dot");
  QFile::remove(opened.last());
  trigger(store::LeftMdlFocus, "MenuTVEdit_GraphViz");
  EXPECT_EQ(opened.size(), 2);
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_EQ(dialogs.messages()[0].title, "GraphViz Diagram");
  EXPECT_TRUE(dialogs.messages()[0].text.startsWith("The graph could not be drawn.\r\n\r\n"));
  EXPECT_TRUE(main->isEnabled());

  // No SVG program: the box and nothing else.
  reports::setSvgViewerCheck([] { return false; });
  trigger(store::LeftMdlFocus, "MenuTVEdit_GraphViz");
  ASSERT_EQ(dialogs.messages().size(), 2);
  EXPECT_EQ(dialogs.messages()[1].title, "SVG Not Found");
  EXPECT_EQ(dialogs.messages()[1].text, "Adobe SVG viewer is not installed.");
  EXPECT_EQ(opened.size(), 2);
}

// Pictures of the print preview and of a graph, for a person to look at: runs only when
// TQ_SHOTS_DIR names a folder and there is a display.
TEST_F(ReportCommands, Screenshots) {
  const QString shots = qEnvironmentVariable("TQ_SHOTS_DIR");
  if (shots.isEmpty() || QGuiApplication::platformName() == "offscreen") GTEST_SKIP() << "no TQ_SHOTS_DIR or display";
  ASSERT_TRUE(start());
  const QString dot = test::appDir() + "/Dot/dot";
  QDir(appDir_.path()).mkpath("Dot");
  ASSERT_TRUE(QFile::link(QFileInfo(dot).canonicalFilePath(), appDir_.path() + "/Dot/dot"));
  putInFocus(store::LeftMdlSys, 2);
  trigger(store::LeftMdlFocus, "MenuTVEdit_GraphViz");
  ASSERT_FALSE(opened.isEmpty());
  QSvgRenderer renderer(opened.last());
  QImage graph(renderer.defaultSize(), QImage::Format_ARGB32);
  graph.fill(Qt::white);
  QPainter painter(&graph);
  renderer.render(&painter);
  painter.end();
  EXPECT_TRUE(graph.save(shots + "/graph.png"));

  QWidget* frame = matcher::MdiFrame::instance();
  frame->showMaximized();
  QTest::qWait(800);
  reports::CScreenCapture capture;
  capture.setScreenStandIn(frame);
  reports::frmPrintPreviewForm preview(&capture, {}, frame);
  preview.show();
  QTest::qWait(800);
  EXPECT_TRUE(preview.grab().save(shots + "/print-preview.png"));
}

}  // namespace
}  // namespace tq

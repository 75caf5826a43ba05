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
#include <QTimer>
#include <QApplication>
#include <QPushButton>
#include <QScreen>

#include "PaneDriving.h"
#include "ShippedCopyHarness.h"
#include "WindowWaits.h"
#include "common/reports/DotGraph.h"
#include "matcher/panes/PaneControls.h"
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
    reports::setGraphvizCheck([](const QString&) { return QString(); });
  }
  void TearDown() override {
    reports::setGraphvizCheck(nullptr);
    desktop::setStarter(nullptr);
    qunsetenv("XDG_DATA_HOME");
    ShippedCopyHarness::TearDown();
  }
  TreeGrid* tree(int k) { return panes::PaneTree(k); }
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

  // Graphviz missing: its box with the reason and nothing else.
  QString asked;
  reports::setGraphvizCheck([&asked](const QString& dot) {
    asked = dot;
    return QStringLiteral("Graphviz is not installed.");
  });
  trigger(store::LeftMdlFocus, "MenuTVEdit_GraphViz");
  ASSERT_EQ(dialogs.messages().size(), 2);
  EXPECT_EQ(dialogs.messages()[1].title, "Graphviz Not Found");
  EXPECT_EQ(dialogs.messages()[1].text, "Graphviz is not installed.");
  EXPECT_EQ(asked, appDir_.path() + "/Dot/dot");
  EXPECT_EQ(opened.size(), 2);
}

// On a system without an opener each output is written and a box names its file; with the
// desktop's opener the files go to it, and the box comes when it finds no program.
TEST_F(ReportCommands, EachOutputIsOpenedOrNamedInABox) {
  ASSERT_TRUE(start());
  putInFocus(store::LeftMdlSys, 2);
  desktop::setStarter(nullptr);
  desktop::setOpenerProgram(appDir_.path() + "/no-opener/xdg-open");
  const QString dot = test::appDir() + "/Dot/dot";
  const bool graphs = QFile::exists(dot);
  if (graphs) {
    QDir(appDir_.path()).mkpath("Dot");
    ASSERT_TRUE(QFile::link(QFileInfo(dot).canonicalFilePath(), appDir_.path() + "/Dot/dot"));
  }
  const struct {
    const char* item;
    const char* title;
    const char* noun;
    const char* folder;
  } outputs[] = {{"MenuTVEdit_PrintWebBrowserTree", "Web Page", "page", "HTML"},
                 {"MenuTVEdit_OutputWebBrowserTree", "Web Page", "page", "HTML"},
                 {"MenuTVEdit_PrintExcelTree", "Excel Workbook", "workbook", "Excel"},
                 {"MenuTVEdit_GraphViz", "GraphViz Diagram", "graph", "SVG"}};
  const QRegularExpression savedAs("\\r\\n\\r\\nThe \\w+ is saved as:\\r\\n(.+)$");
  for (const auto& o : outputs) {
    SCOPED_TRACE(o.item);
    if (QString(o.folder) == "SVG" && !graphs) continue;
    dialogs.clear();
    trigger(store::LeftMdlFocus, o.item);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].title, o.title);
    const QString text = dialogs.messages()[0].text;
    EXPECT_TRUE(text.startsWith(QString("The ") + o.noun + " could not be opened: this system has no xdg-open")) << text.toStdString();
    const QRegularExpressionMatch m = savedAs.match(text);
    ASSERT_TRUE(m.hasMatch()) << text.toStdString();
    EXPECT_EQ(QFileInfo(m.captured(1)).absolutePath(), QDir(data(o.folder)).absolutePath());
    EXPECT_TRUE(QFileInfo(m.captured(1)).isFile());
  }

  // The desktop's opener takes each file; one that finds no program is heard from later.
  const auto opener = [this](const QString& name, int exitCode) {
    const QString path = appDir_.path() + "/" + name;
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + QFile::encodeName(appDir_.path()) + "/opened.log'\nexit " +
            QByteArray::number(exitCode) + "\n");
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
  };
  desktop::setOpenerProgram(opener("opener", 0));
  dialogs.clear();
  for (const auto& o : outputs)
    if (QString(o.folder) != "SVG" || graphs) trigger(store::LeftMdlFocus, o.item);
  ASSERT_TRUE(QTest::qWaitFor([&] { return desktop::openersRunning() == 0; }, 60000));
  QFile log(appDir_.path() + "/opened.log");
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QStringList handed = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
  EXPECT_EQ(handed.size(), graphs ? 4 : 3);
  for (const QString& path : handed) EXPECT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messageTexts().join(" | ").toStdString();
  desktop::setOpenerProgram(opener("refusing", 3));
  trigger(store::LeftMdlFocus, "MenuTVEdit_PrintExcelTree");
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.messages().size() == 1; }, 60000));
  EXPECT_TRUE(dialogs.messages()[0].text.startsWith("No program on this system could open the workbook.\r\n\r\n"));
  desktop::setOpenerProgram({});
}

// The graph command asks whether Graphviz's dot runs, and says what is missing when it does not.
TEST_F(ReportCommands, TheGraphNamesWhatIsMissingOfGraphviz) {
  ASSERT_TRUE(start());
  reports::setGraphvizCheck(nullptr);
  putInFocus(store::LeftMdlSys, 2);
  const QString dot = appDir_.path() + "/Dot/dot";
  QFile::remove(dot);
  trigger(store::LeftMdlFocus, "MenuTVEdit_GraphViz");
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_EQ(dialogs.messages()[0].title, "Graphviz Not Found");
  EXPECT_EQ(dialogs.messages()[0].text, "Graphviz is not installed: there is no dot program at " + dot +
                                            ".\r\nInstall Graphviz (Debian package graphviz) to draw graphs.");
  // A link to a dot that is gone, and a dot that does not run.
  QDir(appDir_.path()).mkpath("Dot");
  ASSERT_TRUE(QFile::link(appDir_.path() + "/gone/dot", dot));
  EXPECT_EQ(reports::GraphvizMissing(dot), "Graphviz is not installed: there is no dot program at " + dot + " (it leads to " +
                                               appDir_.path() + "/gone/dot, which is missing).\r\nInstall Graphviz (Debian "
                                               "package graphviz) to draw graphs.");
  QFile::remove(dot);
  {
    QFile f(dot);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\nexit 2\n");
  }
  QFile(dot).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  EXPECT_EQ(reports::GraphvizMissing(dot), "Graphviz cannot draw: the dot program at " + dot +
                                               " does not run (it ended with exit code 2).\r\nInstall Graphviz (Debian "
                                               "package graphviz) to draw graphs.");
  EXPECT_TRUE(opened.isEmpty());
  // Debian's dot answers.
  if (QFile::exists("/usr/bin/dot")) {
    EXPECT_EQ(reports::GraphvizMissing("/usr/bin/dot"), QString());
  }
}

// How much of an area of a screen picture differs from the window's own drawing of it: the
// share of pixels whose colour differs by more than a trace.
double differingShare(const QImage& screen, const QRect& area, const QImage& window, QPoint windowOrigin) {
  int differing = 0, all = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QPoint w(x - windowOrigin.x(), y - windowOrigin.y());
      if (!screen.rect().contains(x, y) || !window.rect().contains(w)) continue;
      const QRgb a = screen.pixel(x, y), b = window.pixel(w);
      ++all;
      if (std::abs(qRed(a) - qRed(b)) > 24 || std::abs(qGreen(a) - qGreen(b)) > 24 || std::abs(qBlue(a) - qBlue(b)) > 24)
        ++differing;
    }
  return all == 0 ? 1.0 : double(differing) / all;
}

// Print Preview chosen from the File menu, and its Print button: each picture is taken once the
// menu or the preview has gone from the screen. On a display (the run under Xvfb) the picture of
// the screen where the menu and the preview were is what the windows under them show.
TEST_F(ReportCommands, CapturePrintPreviewAndPrintWithoutTheMenuOrThePreview) {
  ASSERT_TRUE(start());
  matcher::MdiFrame* frame = matcher::MdiFrame::instance();
  frame->showNormal();
  frame->setGeometry(0, 0, 1000, 740);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
  // The frame as the screen shows it under the menu once that has gone: drawn active, as it is while
  // the menu is open (once the preview has gone, nothing without a window manager makes it active),
  // and done drawing what it fills in after it is shown (on a loaded machine that takes a while).
  QImage beforeMenu;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        if (!frame->isActiveWindow()) return false;
        test::drainEvents();
        QImage now = frame->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return std::exchange(beforeMenu, now) == now;
      },
      test::kWindowPatienceMs));
  QMenu* file = matcher::MatcherMain::frmMatcherMain()->findChild<QMenu*>("MenuFile");
  ASSERT_TRUE(file);
  QAction* previewItem = file->findChild<QAction*>("MenuFile_PPreview");
  ASSERT_TRUE(previewItem);
  file->popup(frame->mapToGlobal(QPoint(20, 40)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
  const QRect menuArea = file->geometry();
  file->setActiveAction(previewItem);

  // What is open when the screen has settled, just before each picture.
  QStringList openAtPicture;
  QList<QPoint> frameAtPicture;
  reports::setScreenSettledHook([&] {
    QStringList open;
    if (QApplication::activePopupWidget()) open << "popup";
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && (qobject_cast<QMenu*>(w) || qobject_cast<reports::frmPrintPreviewForm*>(w)))
        open << w->metaObject()->className();
    openAtPicture << open.join(",");
    // Where the frame stands as each picture is taken: on a display without a window manager the
    // window layer may still move it, by the borders it guessed, while the test runs.
    frameAtPicture << frame->mapToGlobal(QPoint(0, 0));
  });
  // The preview, once up, is printed from.
  QRect previewArea;
  QImage previewPicture;
  const QString pdf = appDir_.path() + "/screen.pdf";
  dialogs.queuePrinterPdf(pdf);
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* preview = qobject_cast<reports::frmPrintPreviewForm*>(QApplication::activeModalWidget());
    if (!preview || !preview->isVisible()) return;
    poll.stop();
    previewArea = preview->frameGeometry();
    previewPicture = matcher::Shell().ScreenCapture->PictureData();
    preview->cmdPrint->click();
  });
  poll.start(20);
  QTest::keyClick(file, Qt::Key_Return);
  reports::setScreenSettledHook(nullptr);

  EXPECT_FALSE(file->isVisible());
  EXPECT_EQ(openAtPicture, QStringList({"", ""}));
  ASSERT_FALSE(previewPicture.isNull());
  const QImage printPicture = matcher::Shell().ScreenCapture->PictureData();
  ASSERT_FALSE(printPicture.isNull());
  EXPECT_TRUE(QFile(pdf).size() > 0);
  if (QGuiApplication::platformName() != "xcb") return;
  // The pictures are of the whole screen, the frame at its top left corner.
  const QImage window = frame->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(frameAtPicture.size(), 2);
  EXPECT_LT(
      differingShare(previewPicture.convertToFormat(QImage::Format_RGB32), menuArea, beforeMenu, frameAtPicture[0]),
      0.02);
  EXPECT_LT(differingShare(printPicture.convertToFormat(QImage::Format_RGB32), previewArea, window, frameAtPicture[1]),
            0.02);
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
  tree(store::LeftMdlFocus)->fullExpand();
  ASSERT_TRUE(test::readyForScreenShot(frame));
  // The In Focus tree with the attribute icons.
  EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(shots + "/in-focus-icons.png"));
  reports::CScreenCapture capture;
  capture.setScreenStandIn(frame);
  reports::frmPrintPreviewForm preview(&capture, {}, frame);
  preview.show();
  ASSERT_TRUE(test::readyToGrab(&preview));
  EXPECT_TRUE(preview.grab().save(shots + "/print-preview.png"));
}

}  // namespace
}  // namespace tq

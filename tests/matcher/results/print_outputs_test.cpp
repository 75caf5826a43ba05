// The results window's print choice after a real run, through the real outputs: the workbook, the
// web page, the applet page and the printer, and what the desktop is then asked to open.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "RunHarness.h"
#include "WindowWaits.h"
#include "ZipReader.h"
#include "common/ProductInfo.h"
#include "matcher/results/FrmOpenResults.h"
#include "matcher/results/FrmSingleResult.h"
#include "matcher/reports/ScreenCapture.h"
#include "matcher/matching/MatchObjectList.h"
#include "platform/ui/FormRegistry.h"

using namespace tq;
using namespace tq::test;

namespace {

// Where each text first occurs in the text, searching on from the last; -1 for one not found in
// that order.
QList<qsizetype> positionsInOrder(const QString& text, const QStringList& parts) {
  QList<qsizetype> out;
  qsizetype from = 0;
  for (const QString& p : parts) {
    const qsizetype at = text.indexOf(p, from);
    out << at;
    // Going on from the end of a hit makes equal parts need separate places in the text, while a
    // miss leaves the start where it was, so later parts can still be found. In "abcab" the parts
    // "ab", "x", "ab" give 0, -1, 3.
    if (at >= 0) from = at + p.size();
  }
  return out;
}

// Keeps the run's output files in a scratch folder and records start requests instead of carrying
// them out. A test calls runPorphyry() first, since w is null until the results window shows, then
// compares files() before and after a choice to find the file it wrote.
class PrintChoiceOutputs : public RunHarness {
 protected:
  void SetUp() override {
    RunHarness::SetUp();
    qputenv("XDG_DATA_HOME", QFile::encodeName(data_.path()));
    // Answering true tells the caller that the start worked. Requests to open a document arrive
    // under the program name "<open>" and go to opened, the rest to started. A lone path argument
    // passes through join() unchanged, so tests can compare it with the full path.
    desktop::setStarter([this](const desktop::StartRequest& r) {
      if (r.program == "<open>") opened << r.arguments.join(" ");
      else started << r.program;
      return true;
    });
  }
  void TearDown() override {
    RunHarness::TearDown();
    qunsetenv("XDG_DATA_HOME");
  }
  void runPorphyry() {
    // Three ticked match objects let the ranking hold the second entry that the single-match test
    // picks.
    putInFocus(store::LeftMdlSys, 2);
    tick(store::RightInsSys, {2, 3, 7});
    clickMatch(true);
    ASSERT_TRUE(resultsShown()) << dialogs.messageTexts().join(" | ").toStdString();
    w = resultsWindow();
  }
  QString folder(const QString& sub) const { return data_.path() + "/Tessor/" + sub; }
  // QDir::Files leaves folders out, so the images folder under HTML never counts as a new page.
  QStringList files(const QString& sub) const { return QDir(folder(sub)).entryList(QDir::Files, QDir::Name); }
  // The values of the first rows, in the order of the tree's rows, parents before children.
  QStringList firstValues(int count) {
    QStringList out;
    // A std::function, because the lambda has to call itself by name. Rows with an empty value are
    // passed over without counting, so the list can come out shorter than asked for; the caller
    // checks its size.
    std::function<void(treegrid::TreeNode*)> walk = [&](treegrid::TreeNode* n) {
      if (out.size() == count) return;
      if (!n->text("QKBElement").isEmpty()) out << n->text("QKBElement");
      for (treegrid::TreeNode* c : n->children()) walk(c);
    };
    for (treegrid::TreeNode* root : w->dxTreeQObj->roots()) walk(root);
    return out;
  }

  ScratchDir data_;
  QStringList opened;
  QStringList started;
  results::FrmResults* w = nullptr;
};

}  // namespace

// Each choice of the print frame, and the popup's applet page: the file the user gets, with the
// title and the first rows of the tree, opened by the desktop; the printer's PDF opens nothing.
TEST_F(PrintChoiceOutputs, EachChoiceGivesTheUserItsFile) {
  runPorphyry();
  const QString title = w->txtQObj->text() + " Matching Against " + w->txtMObj->text();
  ASSERT_EQ(title, "Porphyry Cu Matching Against " + matching::MatchObjectAt(0).Title);
  EXPECT_TRUE(w->OptionPrintWeb->isChecked());
  // Every row of the tree shows: the outputs print expanded rows.
  w->menuItem("Menu_FullExpand")->trigger();
  const QStringList values = firstValues(3);
  ASSERT_EQ(values.size(), 3);
  // The checks below look for the values exactly as they stand. A character that HTML or XML
  // writes as an entity could make that search miss a value that is there, so such data stops the
  // test here.
  for (const QString& v : values) ASSERT_FALSE(v.contains('&') || v.contains('<') || v.contains('"')) << v.toStdString();
  const QString pdf = app + "results.pdf";
  // Follows the run's own setting, so the page check holds whichever way silence is treated.
  const QString silence = matching::CurrentRun().SilenceImpliesAbsence ? "Silence Implied Absence.<br> "
                                                                      : "Silence Did Not Imply Absence.<br> ";

  // Wraps each value in the markup its page puts around a cell, then wants all of them in tree
  // order. EXPECT rather than ASSERT, so every missing row is named.
  const auto pageRows = [&](const QString& page, const QString& before, const QString& after) {
    QStringList parts;
    for (const QString& v : values) parts << before + v + after;
    const QList<qsizetype> at = positionsInOrder(page, parts);
    for (int i = 0; i < at.size(); ++i) EXPECT_GE(at[i], 0) << parts[i].toStdString();
  };
  // One row for each way to print: choose works the window as a user would, and check gets the
  // path of the new file, or an empty string for the printer. The lambdas hold the locals above by
  // reference, so the table must not outlive this test.
  const struct {
    const char* name;
    std::function<void()> choose;
    QString folder;  // where the file is written; empty for the printer
    std::function<void(const QString&)> check;
  } cases[] = {
      {"Print in MS Excel",
       [&] {
         w->OptionExcel->click();
         w->cmdPrintObj->click();
       },
       "Excel",
       [&](const QString& path) {
         EXPECT_TRUE(QFileInfo(path).fileName().startsWith(title)) << path.toStdString();
         EXPECT_TRUE(path.endsWith(".xlsx"));
         const auto zip = readZip(path);
         const QString sheet = QString::fromUtf8(zip.value("xl/worksheets/sheet1.xml"));
         // The workbook is a zip of XML parts. "&C" opens the centre section of an Excel header,
         // and its ampersand is escaped inside XML.
         EXPECT_TRUE(sheet.contains("<oddHeader>&amp;C" + title + "</oddHeader>"));
         // Cell texts are looked up in the shared strings part, where they stand apart from the
         // sheet that refers to them.
         const QString strings = QString::fromUtf8(zip.value("xl/sharedStrings.xml"));
         for (const QString& v : values) EXPECT_TRUE(strings.contains("<t>" + v + "</t>")) << v.toStdString();
         EXPECT_TRUE(strings.contains("<t>Porphyry Cu's Value</t>"));
       }},
      {"Print in Web Browser",
       [&] {
         w->OptionPrintWeb->click();
         w->cmdPrintObj->click();
       },
       "HTML",
       [&](const QString& path) {
         const QString name = QFileInfo(path).fileName();
         bool number = false;
         // "Match Results " has 14 characters and ".htm" has 4, so dropping 18 leaves the number:
         // "Match Results 123.htm" is 21 long, and mid(14, 3) gives "123". The flag stays false
         // when that part is no number.
         const int n = name.mid(14, name.size() - 18).toInt(&number);
         EXPECT_TRUE(name.startsWith("Match Results ") && name.endsWith(".htm") && number && n >= 0 && n <= 99999)
             << name.toStdString();
         // Latin-1 turns each byte into one character, so no byte of the page is lost or merged
         // before the comparison.
         const QString page = QString::fromLatin1(FileBytes(path));
         EXPECT_TRUE(page.contains("  <title>" + title + " - " + kMakerName + "</title> \r\n"));
         EXPECT_TRUE(page.contains("<p align=\"center\"><b><font size=\"5\">" + title + "</font></b><br> \r\n" + silence +
                                   "\r\n&lt;Best viewed with browser text size set to smallest&gt;<br> \r\n"));
         EXPECT_TRUE(page.contains("<b><center>Porphyry Cu: Attribute&nbsp;</center></b>"));
         pageRows(page, "&nbsp;", "&nbsp;</td>");
         EXPECT_TRUE(QFileInfo::exists(folder("HTML/images/ZYN_logo.jpg")));
       }},
      {"Output To Web Browser...", [&] { w->menuItem("Menu_PrintJava")->trigger(); }, "HTML",
       [&](const QString& path) {
         EXPECT_TRUE(QFileInfo(path).fileName().startsWith("Match Results ")) << path.toStdString();
         const QString page = QString::fromLatin1(FileBytes(path));
         // The applet page's title keeps its blanks as non-breaking ones.
         const QString kept = QString(title).replace(" ", "&nbsp;");
         EXPECT_TRUE(page.contains("  <title>" + kept + " - " + kMakerName + "</title> \r\n"));
         EXPECT_TRUE(page.contains("<strong>" + kept + "&nbsp;</strong>"));
         EXPECT_TRUE(page.contains("<param name=ITEM0 value=\"" + w->dxTreeQObj->roots().front()->key().toString() +
                                   "\">"));
         // Applet values stand between pairs of 0xDF bytes. fromLatin1 is needed because a plain
         // literal would be read as UTF-8, in which these bytes are not valid.
         pageRows(page, QString::fromLatin1("\xDF\xDF"), QString::fromLatin1("\xDF\xDF"));
       }},
      {"Print Default",
       [&] {
         // The answer has to be queued before the click, because the print dialog is asked for
         // while the click is being handled.
         dialogs.queuePrinterPdf(pdf);
         w->Option3->click();
         w->cmdPrintObj->click();
       },
       "",
       [&](const QString&) {
         EXPECT_TRUE(FileBytes(pdf).startsWith("%PDF"));
         // last() on an empty log would be invalid, so this has to stop the check first.
         ASSERT_FALSE(dialogs.log().isEmpty());
         EXPECT_EQ(dialogs.log().last().kind, ui::ScriptedDialogs::Shown::Print);
         EXPECT_EQ(dialogs.log().last().text, title);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The HTML folder is shared by two of the choices, so the new file is found as the difference
    // from this list and not by its name alone.
    const QStringList before = c.folder.isEmpty() ? QStringList() : files(c.folder);
    const qsizetype opens = opened.size();
    c.choose();
    flushEvents();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messageTexts().join(" | ").toStdString();
    if (c.folder.isEmpty()) {
      EXPECT_EQ(opened.size(), opens);
      c.check({});
      continue;
    }
    QStringList added = files(c.folder);
    for (const QString& f : before) added.removeAll(f);
    ASSERT_EQ(added.size(), 1) << added.join(" | ").toStdString();
    const QString path = folder(c.folder) + "/" + added[0];
    // Exactly one more request than before: a page opened twice fails as much as one not opened.
    ASSERT_EQ(opened.size(), opens + 1);
    EXPECT_EQ(opened.last(), path);
    c.check(path);
  }
  EXPECT_TRUE(started.isEmpty()) << started.join(" | ").toStdString();
}

// A single-match window's and a viewer's web page carry the best-viewed line but no line on
// silence, under their own titles.
TEST_F(PrintChoiceOutputs, TheOtherWindowsPagesHaveNoSilenceLine) {
  runPorphyry();
  const QString file = app + "saved.tqr";
  dialogs.queueFile(file);
  // Saved before another match is picked, so the viewer that reads this file back shows match 0
  // while the single window shows match 1. The same path is queued twice, once for saving and once
  // for opening.
  w->cmdSave->click();
  w->chkNewWindow->setChecked(true);
  w->cmbPick->setCurrentIndex(1);
  // Qt sends activated only for a user's choice, not for setCurrentIndex, so the test sends it
  // itself.
  emit w->cmbPick->activated(1);
  flushEvents();
  dialogs.queueFile(file);
  matcher::MdiFrame::instance()->MenuFile_Results_Click();
  results::FrmSingleResult* single = nullptr;
  results::FrmOpenResults* viewer = nullptr;
  for (QWidget* f : ui::LoadedForms()) {
    if (auto* s = qobject_cast<results::FrmSingleResult*>(f)) single = s;
    if (auto* v = qobject_cast<results::FrmOpenResults*>(f)) viewer = v;
  }
  ASSERT_TRUE(single && viewer) << dialogs.messageTexts().join(" | ").toStdString();
  const struct {
    results::ResultsWindowBase* window;
    QString match;
  } cases[] = {{single, matching::MatchObjectAt(1).Title}, {viewer, matching::MatchObjectAt(0).Title}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window->objectName().toStdString());
    const QStringList before = files("HTML");
    ASSERT_TRUE(c.window->OptionPrintWeb->isChecked());
    c.window->cmdPrintObj->click();
    flushEvents();
    QStringList added = files("HTML");
    for (const QString& f : before) added.removeAll(f);
    ASSERT_EQ(added.size(), 1);
    const QString path = folder("HTML") + "/" + added[0];
    ASSERT_FALSE(opened.isEmpty());
    EXPECT_EQ(opened.last(), path);
    const QString page = QString::fromLatin1(FileBytes(path));
    // The title runs straight into the best-viewed line here; the results window's page has the
    // silence line between the two.
    EXPECT_TRUE(page.contains("<font size=\"5\">Porphyry Cu Matching Against " + c.match +
                              "</font></b><br> \r\n&lt;Best viewed with browser text size set to smallest&gt;<br> \r\n"));
    EXPECT_FALSE(page.contains("Silence"));
  }
  viewer->close();
  flushEvents();
}

// Window > Tile right after a run: the windows on the screen share the area one above the other;
// the progress window, gone with the run, takes no share of it.
TEST_F(PrintChoiceOutputs, TileRightAfterARunSharesTheAreaAmongTheWindowsShown) {
  runPorphyry();
  matcher::MdiFrame* frame = matcher::MdiFrame::instance();
  frame->MenuWindow_Tile_Click();
  QList<QRect> tiles;
  for (QMdiSubWindow* s : frame->mdiArea()->subWindowList(QMdiArea::StackingOrder))
    if (s->isVisible() && !s->isMinimized()) tiles << s->geometry();
  ASSERT_EQ(tiles.size(), 2);
  // Stacking order says nothing about position, so the tiles are put in order from top to bottom
  // first.
  std::sort(tiles.begin(), tiles.end(), [](QRect a, QRect b) { return a.y() < b.y(); });
  const QRect area = frame->mdiArea()->viewport()->rect();
  EXPECT_EQ(tiles[0].top(), 0);
  // QRect::bottom() is the last row inside the rectangle: a tile with top 0 and height 300 has
  // bottom 299, and the next begins at 300.
  EXPECT_EQ(tiles[1].top(), tiles[0].bottom() + 1);
  // One pixel of slack allows for halving an odd height: 601 gives two tiles of 300, the lower
  // ending at 599 where the area ends at 600.
  EXPECT_GE(tiles[1].bottom(), area.bottom() - 1);
}

// Print Preview chosen from the File menu with a results window on the screen, for a person to
// look at: the menu open, then the preview, whose picture has no menu in it. Runs only when
// TQ_SHOTS_DIR names a folder and there is a display.
TEST_F(PrintChoiceOutputs, Screenshots) {
  const QString shots = qEnvironmentVariable("TQ_SHOTS_DIR");
  if (shots.isEmpty() || QGuiApplication::platformName() == "offscreen") GTEST_SKIP() << "no TQ_SHOTS_DIR or display";
  runPorphyry();
  matcher::MdiFrame* frame = matcher::MdiFrame::instance();
  frame->showMaximized();
  frame->MenuWindow_Tile_Click();
  ASSERT_TRUE(readyToGrab(frame));
  frame->mdiArea()->setActiveSubWindow(main->subWindow());
  drainEvents();
  QMenu* file = main->findChild<QMenu*>("MenuFile");
  ASSERT_TRUE(file);
  // The title is found by the menu it opens, not by its text, so the click lands on the File menu
  // belonging to main.
  QAction* fileTitle = nullptr;
  for (QAction* a : frame->menuBar()->actions())
    if (a->menu() == file) fileTitle = a;
  ASSERT_TRUE(fileTitle);
  QTest::mouseClick(frame->menuBar(), Qt::LeftButton, {}, frame->menuBar()->actionGeometry(fileTitle).center());
  EXPECT_TRUE(QTest::qWaitFor([file] { return file->isVisible(); }, kWindowPatienceMs));
  ASSERT_TRUE(file->isVisible());
  ASSERT_TRUE(readyForScreenShot(file));
  QScreen* screen = QGuiApplication::primaryScreen();
  EXPECT_TRUE(screen->grabWindow(0).save(shots + "/file-menu-open.png"));
  // The preview is modal, so the key press at the end may not return until it closes. The timer is
  // therefore started beforehand and does its work from the preview's own event loop.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* preview = QApplication::activeModalWidget();
    if (!preview || !preview->isVisible()) return;
    // Stopped before the waiting and grabbing, during which another tick could otherwise enter
    // this handler again.
    poll.stop();
    EXPECT_TRUE(readyForScreenShot(preview));
    EXPECT_TRUE(screen->grabWindow(0).save(shots + "/print-preview-results.png"));
    EXPECT_TRUE(matcher::Shell().ScreenCapture->PictureData().save(shots + "/print-preview-picture.png"));
    preview->close();
  });
  poll.start(50);
  // Return triggers the menu's active entry, so Print Preview is made active first.
  file->setActiveAction(file->findChild<QAction*>("MenuFile_PPreview"));
  QTest::keyClick(file, Qt::Key_Return);
}

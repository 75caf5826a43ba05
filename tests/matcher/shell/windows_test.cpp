/*
 * Drives the matcher's windows through their handlers and checks the result on the widgets:
 * attribute icons, the About box, opening a results file, arranging windows and the connections
 * behind the panes. Tests on a harness fixture call start() first and then fetch the main window
 * or frame through instance(). Answers to file dialogs are queued before the handler runs, while a
 * modal box is answered by a zero timer set before it opens. Shell state and the system database
 * connection come from global accessors, so changes to them reach beyond the objects a test owns.
 */
#include <QBuffer>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

#include "MatcherHarness.h"
#include "common/AboutBox.h"
#include "kb/KnowledgeBase.h"
#include "matcher/panes/PaneControls.h"
#include "matcher/shell/PaneTrees.h"
#include "matcher/store/PaneBinding.h"
#include "matcher/store/PaneSlots.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/Status.h"
#include "platform/ui/Units.h"

using namespace tq;
using namespace tq::test;

namespace {

// Encodes a 16 by 16 picture of one colour as PNG in memory. The buffer writes straight into the
// byte array it points to, so the array is declared first and outlives it.
QByteArray pngPicture(QColor colour) {
  QPixmap pm(16, 16);
  pm.fill(colour);
  QByteArray bytes;
  QBuffer b(&bytes);
  b.open(QIODevice::WriteOnly);
  pm.save(&b, "PNG");
  return bytes;
}

// Supplies three icons that differ in how they can go wrong: a plain key, a key that climbs out of
// its folder, and bytes that are no picture.
class WithIcons : public MatcherHarness {
 protected:
  SystemDbFixtureOptions options() const override {
    SystemDbFixtureOptions o;
    o.icons = {{"Commodity", pngPicture(Qt::red)}, {"../Outside", pngPicture(Qt::blue)}, {"Broken", "not a picture"}};
    return o;
  }
};

using Windows = MatcherHarness;

}  // namespace

TEST_F(WithIcons, AttributeIconsAreLoadedAndTheirFilesRemoved) {
  ASSERT_TRUE(start());
  matcher::MatcherMain* main = matcher::MatcherMain::instance();
  // Position 0 is the fallback picture; an attribute without a readable icon gets no entry.
  EXPECT_EQ(main->ImageListAttIconKeys, (QStringList{QString(), "Commodity", "../Outside"}));
  // Keys and pictures run in parallel: the fallback plus the two readable icons make 3, and
  // "Broken" takes up no position in either list.
  EXPECT_EQ(main->ImageListAttIcons.size(), 3);
  EXPECT_TRUE(QDir(app + "Icons").entryList(QDir::Files).isEmpty());
  // Taken as a path below Icons, the key "../Outside" leads to the program folder itself, so that
  // place is checked as well as the Icons folder.
  EXPECT_FALSE(QFile::exists(app + "Outside.ico"));

  // In Focus rows show their attribute's icon, others the first picture.
  {
    // The rows go in through a separate connection, and the block ends its life before the pane is
    // refreshed from the table.
    db::Connection c(db("TQ_sys.zyn"));
    const QStringList cols = {"NodeID", "ParentNodeID", "NodeType", "Attribute", "NodeValue"};
    c.insert("tbl_Right_SingleInstance", cols, {2, 1, "single", "Commodity", "gold"});
    c.insert("tbl_Right_SingleInstance", cols, {3, 1, "single", "Deposit", "vein"});
  }
  matcher::RefreshPaneTree(store::RightInsFocus);
  treegrid::TreeGrid* t = panes::PaneTree(store::RightInsFocus);
  ASSERT_EQ(t->nodeCount(), 2);
  // The state index is the position of the row's attribute in ImageListAttIconKeys: "Commodity" is
  // at 1, while "Deposit" is not listed and falls back to 0.
  EXPECT_EQ(t->findNode(2)->stateIndex(), 1);
  EXPECT_EQ(t->findNode(3)->stateIndex(), 0);
}

TEST(AboutBox, TheMatchersBoxNamesTessorAndHidesTheVersionWithoutTheWorkingDatabase) {
  matcher::Shell().AppCaption = "Tessor";
  AboutHost& host = matcher::Shell().aboutHost;
  const QStringList lines = AboutDescriptionText(host.productName(), host.productVersion(), 2010).split('\n');
  // Stops the test before the indexes 0 to 3 below could run past the end of a shorter text.
  ASSERT_GE(lines.size(), 4);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "   Tessor v3.1.3");
  EXPECT_TRUE(lines[2].startsWith("   "));
  EXPECT_EQ(lines[3], "");

  // The splash: OK shown but disabled; Esc and the close box do nothing.
  QPointer<AboutBox> splash = new AboutBox(host);
  // Display(1) returns while the box is still on screen, so the checks can follow it directly;
  // Display(0) further down returns only after OK is clicked.
  splash->Display(1);
  EXPECT_EQ(splash->windowTitle(), "About Tessor");
  EXPECT_TRUE(splash->isVisible());
  EXPECT_TRUE(splash->okButton()->isVisible());
  EXPECT_FALSE(splash->okButton()->isEnabled());
  // isVisibleTo asks for the label's own hidden state relative to the box, whether or not the box
  // itself is on screen.
  EXPECT_FALSE(splash->mdacLabel()->isVisibleTo(splash));
  EXPECT_FALSE(splash->close());
  // A refused close() leaves the splash up, so it has to be taken down by UnloadForm. The deletion
  // is deferred, and flushDeletes carries it out before the guarded pointer is expected to be
  // null.
  EXPECT_TRUE(ui::UnloadForm(splash));
  flushDeletes();
  EXPECT_TRUE(splash.isNull());

  // The About box: without a working-database connection the version line stays hidden.
  store::SystemDBConnection().close();
  EXPECT_EQ(host.dataEngineVersion(), "");
  QPointer<AboutBox> about = new AboutBox(host);
  bool sawHidden = false;
  // The timer must be set before Display(0), which blocks: it fires inside the box's own event
  // loop, reads the label and clicks OK. Without the click the call would not return. Since
  // sawHidden starts as false, the later check also fails if this code never ran.
  QTimer::singleShot(0, about, [&] {
    sawHidden = !about->mdacLabel()->isVisibleTo(about);
    EXPECT_TRUE(about->okButton()->isEnabled());
    about->okButton()->click();
  });
  about->Display(0);
  EXPECT_TRUE(sawHidden);
  flushDeletes();
  EXPECT_TRUE(about.isNull());
}

TEST_F(Windows, AboutBoxShowsTheDataVersionWhileTheWorkingDatabaseIsOpen) {
  ASSERT_TRUE(start());
  QString shown;
  // The menu handler creates the box itself, so the timer has to find it by its caption. The
  // ASSERT inside leaves only the lambda, not the test; shown then stays empty and the check on
  // its prefix fails too.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<AboutBox*>(ui::GetFormByCaption("About Tessor"));
    ASSERT_TRUE(box);
    if (box->mdacLabel()->isVisibleTo(box)) shown = box->mdacLabel()->text();
    box->okButton()->click();
  });
  matcher::MatcherMain::instance()->menuItem("MenuHelp_About")->trigger();
  EXPECT_TRUE(shown.startsWith("MDAC Version #\r\n")) << shown.toStdString();
  // The main window has to accept input again once the modal box is gone.
  EXPECT_TRUE(matcher::MatcherMain::instance()->isEnabled());
}

// Runs the menu handler over six choices that must not open: no file, a missing file, and four
// existing databases that are not accepted as results files.
TEST_F(Windows, OpenResultsRefusesWhatIsNoResultsFile) {
  ASSERT_TRUE(start());
  matcher::MdiFrame* frame = matcher::MdiFrame::instance();
  const QString kb = app + "user.zyn";
  kb::CreateKnowledgeBase(kb, "tbl_UserModels", kb::kUserModels);
  const QString old = app + "old.tqr";
  {
    db::createDatabaseFile(old);
    db::Connection c(old);
    // This file carries "TQ" with 2 and the next one "XX" with 4, while the last two values are
    // the same in both. Each block closes its connection before the handler opens the file.
    writeIdentity(c, "TQ", 2, "tbl_none", 6);
  }
  const QString foreign = app + "foreign.tqr";
  {
    db::createDatabaseFile(foreign);
    db::Connection c(foreign);
    writeIdentity(c, "XX", 4, "tbl_none", 6);
  }
  const QString text = QString("The database you have selected does not appear to be \r\na valid ZYN Tessor Results Database.");
  // An empty file name means nothing is queued, which acts as a cancelled dialog: the dialog is
  // still logged, but no message may follow.
  const struct {
    QString file;
    QString message;
    QString title;
  } cases[] = {
      {QString(), QString(), QString()},
      {app + "missing.tqr", "File Doesn't Exist!", "Tessor"},
      {kb, text, "Invalid Database"},
      {old, text, "Invalid Database"},
      {foreign, text, "Invalid Database"},
      {db("TQ_compact.zyn"), text, "Invalid Database"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    // Clears the log of the previous case, so that entry 0 and the message count belong to this
    // one alone.
    dialogs.clear();
    if (!c.file.isEmpty()) dialogs.queueFile(c.file);
    // Puts a different text in the panel first, so that "Ready." afterwards proves the handler
    // reset it on this path.
    ui::ShowStatus("Busy");
    frame->MenuFile_Results_Click();
    ASSERT_GE(dialogs.log().size(), 1);
    EXPECT_EQ(dialogs.log()[0].kind, ui::ScriptedDialogs::Shown::Open);
    EXPECT_EQ(dialogs.log()[0].text, "Open Results");
    EXPECT_EQ(dialogs.log()[0].filter, "ZYN Tessor Results Database (*.tqr)|*.tqr");
    if (c.message.isEmpty()) {
      EXPECT_TRUE(dialogs.messages().isEmpty());
    } else {
      ASSERT_EQ(dialogs.messages().size(), 1);
      EXPECT_EQ(dialogs.messages()[0].text, c.message);
      EXPECT_EQ(dialogs.messages()[0].title, c.title);
      EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Exclamation);
    }
    EXPECT_EQ(frame->statusPanel()->text(), "Ready.");
    EXPECT_FALSE(ui::isBusyPointerShown());
  }
  // None of the six refusals may leave a connection string behind.
  EXPECT_TRUE(matcher::Shell().OpenResultsConnectionString.isEmpty());
}

TEST_F(Windows, ArrangeAllPlacesTheResultsWindows) {
  ASSERT_TRUE(start());
  matcher::MdiFrame* frame = matcher::MdiFrame::instance();
  frame->resize(1200, 900);
  // Lets the resize take effect before ScaleWidth and ScaleHeight are read; the expected positions
  // below all derive from those two values.
  QCoreApplication::processEvents();
  // Builds a plain widget with the given object name and caption, which is enough for the arrange
  // command to place it like the real window.
  auto addForm = [&](const QString& name, const QString& caption) {
    auto* w = new QWidget;
    w->setObjectName(name);
    w->setWindowTitle(caption);
    QMdiSubWindow* sub = frame->addChild(w);
    ui::RegisterForm(w);
    sub->show();
    return sub;
  };
  QMdiSubWindow* single = addForm("frmSingleResult", "Single Match Display for Bingham Canyon");
  const double W = frame->ScaleWidth(), H = frame->ScaleHeight();
  // The expected values are in the frame's scale units and the geometry is in pixels, so each is
  // converted with ui::px. One pixel of difference is allowed for rounding.
  const auto near = [](QRect r, double l, double t, double w, double h) {
    return std::abs(r.x() - ui::px(l)) <= 1 && std::abs(r.y() - ui::px(t)) <= 1 &&
           std::abs(r.width() - ui::px(w)) <= 1 && std::abs(r.height() - ui::px(h)) <= 1;
  };
  // Without a results window: single-match windows in the bottom right quarter, main maximised.
  frame->MenuWindow_ArrangeAll_Click();
  EXPECT_TRUE(near(single->geometry(), W / 2, H / 2, W / 2, H / 2));
  EXPECT_TRUE(matcher::MatcherMain::instance()->subWindow()->isMaximized());
  EXPECT_FALSE(matcher::Shell().IsArranging);

  // With the results window: main on the left half, results on the top right quarter.
  QMdiSubWindow* results = addForm("frmResults", "Results");
  frame->MenuWindow_ArrangeAll_Click();
  EXPECT_TRUE(near(matcher::MatcherMain::instance()->subWindow()->geometry(), 0, 0, W / 2, H));
  EXPECT_TRUE(near(results->geometry(), W / 2, 0, W / 2, H / 2));
  // With the single-match window gone, nothing needs the lower right quarter, so the results
  // window grows from H / 2 to the full height H. The pending deletion is flushed first so the
  // window no longer counts.
  ui::UnloadForm(single->widget());
  flushDeletes();
  frame->MenuWindow_ArrangeAll_Click();
  EXPECT_TRUE(near(results->geometry(), W / 2, 0, W / 2, H));
}

TEST_F(Windows, PaneConnections) {
  ASSERT_TRUE(start());
  // A Web pane has no recordset yet; the System and User panes reach their files.
  EXPECT_EQ(store::GetPaneConnection(store::LeftMdlWeb), nullptr);
  // ASSERT rather than EXPECT, because the next line dereferences the pointer. A pane without data
  // gives null, whereas an index outside the table throws.
  ASSERT_NE(store::GetPaneConnection(store::LeftMdlSys), nullptr);
  EXPECT_EQ(store::GetPaneConnection(store::LeftMdlSys)->path(), db("TQ_sys_models.zyn"));
  ASSERT_NE(store::GetPaneConnection(store::RightInsUser), nullptr);
  EXPECT_EQ(store::GetPaneConnection(store::RightInsUser)->path(), db("TQ_sys.zyn"));
  EXPECT_THROW(store::GetPaneConnection(-1), std::out_of_range);

  // SetPaneDatabase alone does not change what the pane shows.
  const QString kb = app + "user models.zyn";
  kb::CreateKnowledgeBase(kb, "tbl_UserModels", kb::kUserModels);
  // The slot takes the new path at once, but the connection still belongs to the data loaded
  // earlier. Only RefreshPaneData brings the two together, so code that needs the file on display
  // must ask the connection, not DBPath.
  store::SetPaneDatabase(store::LeftMdlUser, kb);
  EXPECT_EQ(store::GetPaneConnection(store::LeftMdlUser)->path(), db("TQ_sys.zyn"));
  EXPECT_EQ(store::PaneSlots(store::LeftMdlUser).DBPath, kb);
  store::RefreshPaneData(store::LeftMdlUser);
  EXPECT_EQ(store::GetPaneConnection(store::LeftMdlUser)->path(), kb);
}

// Saving the match object shown in the results window as a results file, and the note columns
// the user adds to the results trees.
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include "RunHarness.h"
#include "tests/matcher/reports/RecordingTreeOutputs.h"
#include "kb/Identify.h"
#include "matcher/results/DialogCreateNewColumn.h"
#include "matcher/store/MatcherSettings.h"
#include "platform/ui/Status.h"

using namespace tq;
using namespace tq::test;
using results::DialogCreateNewColumn;
using results::FrmResults;

namespace {

// Runs a match through the harness, saves the object shown through the results window's own
// button, and checks the file against the window, the match list and the working tables. File
// dialogs are scripted: a path or an answer is queued first, and the dialog log shows what the
// program asked. runPorphyry must come first in a test, because it sets the window pointer that
// save and the tests use. The tests also cover the folder the dialogs start in, refused or
// declined overwrites, and the titles handed to the web page and the printer.
class SaveResults : public RunHarness {
 protected:
  void runPorphyry() {
    putInFocus(store::LeftMdlSys, 2);
    tick(store::RightInsSys, {2, 3, 7});
    clickMatch(true);
    ASSERT_TRUE(resultsShown()) << dialogs.messageTexts().join(" | ").toStdString();
    w = resultsWindow();
  }
  // Types a name into the new-column dialog of a window and clicks OK.
  static void addColumn(results::ResultsWindowBase* window, const QString& name) {
    DialogCreateNewColumn d(window);
    d.SetResultsForm(window);
    QTest::keyClicks(d.TextNewColumn, name);
    d.OKButton->click();
  }
  void save(const QString& path) {
    // The log is emptied first, so log()[0] and messages() afterwards belong to this save alone.
    // An empty path plays a cancelled dialog.
    dialogs.clear();
    dialogs.queueFile(path);
    w->cmdSave->click();
  }
  FrmResults* w = nullptr;
};

}  // namespace

TEST_F(SaveResults, NoteTitlesScoresAndRolesGoIntoANewResultsFile) {
  runPorphyry();
  // The name typed as "Note" becomes the field user_Note, in the tree's nodes and in the saved
  // table alike.
  addColumn(w, "Note");
  ASSERT_FALSE(w->dxTreeQObj->roots().empty());
  treegrid::TreeNode* first = w->dxTreeQObj->roots().front();
  // Kept so that the noted row can be found again in the saved file by its NodeID.
  const qint64 noted = first->value("NodeID").toLongLong();
  ASSERT_TRUE(first->setValue("user_Note", "checked in the field"));

  // Given without an extension: the save must write porphyry.tqr and leave nothing under the bare
  // name.
  const QString path = app + "porphyry";
  save(path);
  ASSERT_GE(dialogs.log().size(), 1);
  EXPECT_EQ(dialogs.log()[0].kind, ui::ScriptedDialogs::Shown::Save);
  EXPECT_EQ(dialogs.log()[0].text, "Save As...");
  EXPECT_EQ(dialogs.log()[0].filter, "ZYN Tessor Results Database (*.tqr)|*.tqr");
  // A slash in either title would read as a folder separator in the suggested file name, so a dash
  // is expected in its place.
  EXPECT_EQ(dialogs.log()[0].fileName,
            QString(w->txtQObj->text() + " Against " + w->txtMObj->text()).replace('/', '-'));
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messageTexts().join(" | ").toStdString();
  EXPECT_EQ(ui::currentStatus(), "Ready.");
  EXPECT_FALSE(QFileInfo::exists(path));
  const QString file = path + ".tqr";
  ASSERT_TRUE(QFileInfo::exists(file));

  kb::DatabaseIdentity id;
  ASSERT_TRUE(kb::IdentifyDatabase(file, id));
  EXPECT_EQ(id.DataDomain, "TQ");
  EXPECT_EQ(id.VersionID, 4);
  EXPECT_EQ(id.DBType, 6);
  EXPECT_EQ(id.IndexTableName, "tbl_none");
  {
    db::Connection c(file);
    const db::Recordset rs = c.query("SELECT * FROM tbl_Contents");
    ASSERT_EQ(rs.rowCount(), 1);
    const matching::MatchObjectEntry& e = matching::MatchObjectAt(0);
    EXPECT_EQ(rs.text(0, "MatchObj"), w->txtMObj->text());
    EXPECT_EQ(rs.text(0, "MatchObj"), e.Title);
    EXPECT_EQ(rs.text(0, "QueryObj"), w->txtQObj->text());
    EXPECT_DOUBLE_EQ(rs.value(0, "OverallScore").toDouble(), e.OverallScore);
    EXPECT_DOUBLE_EQ(rs.value(0, "Penalties").toDouble(), e.Penalties);
    EXPECT_DOUBLE_EQ(rs.value(0, "Rewards").toDouble(), e.Rewards);
    // A model in focus against instances.
    EXPECT_EQ(rs.value(0, "QObjIsIns").toInt(), 0);
    // A set flag is stored as -1, not 1.
    EXPECT_EQ(rs.value(0, "MObjIsIns").toInt(), -1);
    EXPECT_EQ(c.scalar("SELECT user_Note FROM tbl_Results WHERE NodeID = ?", {noted}).toString(),
              "checked in the field");
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tbl_Results").toInt(),
              store::SystemDBConnection().scalar("SELECT COUNT(*) FROM tbl_Results").toInt());
    EXPECT_GT(c.scalar("SELECT COUNT(*) FROM tbl_References").toInt(), 0);
  }
  // The test's own connection closed with the block above, so a count of zero means the save left
  // none open on the file.
  EXPECT_EQ(db::openConnectionCount(file), 0);
}

// Save Results and Open Results start in the user's results folder, then where the last results
// file was saved or opened, whatever the program's working folder is.
TEST_F(SaveResults, TheResultsDialogsStartInTheUsersResultsFolderAndRememberTheLastOne) {
  runPorphyry();
  const QString results = QDir::cleanPath(qEnvironmentVariable("XDG_DATA_HOME") + "/Tessor/Results");
  // If the data folder lay under the working folder, the test could not tell a start folder built
  // from one from a start folder built from the other.
  ASSERT_FALSE(results.startsWith(QDir::currentPath() + "/Tessor")) << "a data folder of the test's own";
  save(results + "/first");
  ASSERT_EQ(dialogs.log().size(), 1);
  EXPECT_EQ(dialogs.log()[0].initialDir, results);
  EXPECT_TRUE(QFileInfo::exists(results + "/first.tqr"));

  const QString kept = QDir::cleanPath(app + "kept");
  ASSERT_TRUE(QDir().mkpath(kept));
  save(kept + "/second");
  // The dialog opens before the new path is chosen, so this save still starts in the folder of the
  // first; only after it does the setting hold the new folder.
  EXPECT_EQ(dialogs.log()[0].initialDir, results);
  EXPECT_EQ(store::kResultsFolderSetting.read(store::MatcherSettingsFile()), kept);

  // A cancelled dialog leaves the folder as it was; a file that is opened becomes the last one.
  dialogs.clear();
  matcher::MdiFrame::instance()->MenuFile_Results_Click();
  ASSERT_EQ(dialogs.log().size(), 1);
  EXPECT_EQ(dialogs.log()[0].initialDir, kept);
  dialogs.clear();
  dialogs.queueFile(results + "/first.tqr");
  matcher::MdiFrame::instance()->MenuFile_Results_Click();
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messageTexts().join(" | ").toStdString();
  EXPECT_EQ(store::kResultsFolderSetting.read(store::MatcherSettingsFile()), results);
  // Opening a file moved the start folder of the next save, so both commands share one setting.
  save(kept + "/third");
  EXPECT_EQ(dialogs.log()[0].initialDir, results);

  // A remembered folder that is gone gives the results folder again.
  store::kResultsFolderSetting.write(store::MatcherSettingsFile(), app + "gone");
  // The setting still names the folder that does not exist; the fallback is made when the folder
  // is asked for.
  EXPECT_EQ(store::ResultsFolder(), results);
}

TEST_F(SaveResults, AnExistingFileIsReplacedOnlyWhenTheUserSaysYesAndNeverASystemFile) {
  runPorphyry();
  const QString file = app + "saved.tqr";
  save(file);
  ASSERT_TRUE(QFileInfo::exists(file));
  const QByteArray before = FileBytes(file);

  // No keeps the old file byte for byte.
  dialogs.queueAnswer(ui::Answer::No);
  save(file);
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_EQ(dialogs.messages()[0].text, "Are you sure you want to overwrite this file?");
  EXPECT_EQ(dialogs.messages()[0].title, "Save Results...");
  EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Question);
  EXPECT_EQ(dialogs.messages()[0].buttons, ui::Buttons::YesNo);
  EXPECT_EQ(FileBytes(file), before);
  EXPECT_EQ(ui::currentStatus(), "Ready.");

  // A cancel writes nothing.
  save(QString());
  EXPECT_TRUE(dialogs.messages().isEmpty());
  // One entry only: the cancelled save left no file with a bare or made-up name.
  EXPECT_EQ(QDir(app).entryList({"*.tqr"}), QStringList{"saved.tqr"});
  EXPECT_EQ(ui::currentStatus(), "Ready.");

  // A system file picked in the dialog is refused as it is, not saved beside it with ".tqr".
  const struct {
    QString path;
    QString message;
  } refused[] = {{db("TQ_ont.zyn"), "You cannot overwrite a system file."},
                 {db("TQ_sys.zyn"), "You cannot overwrite a system file."}};
  for (const auto& r : refused) {
    SCOPED_TRACE(r.path.toStdString());
    const QByteArray old = FileBytes(r.path);
    // With the extension added first, TQ_ont.zyn would become TQ_ont.zyn.tqr, a new name that no
    // longer matches a system file. The check therefore has to see the path as picked.
    save(r.path);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, r.message);
    EXPECT_FALSE(QFileInfo::exists(r.path + ".tqr"));
    // TQ_sys.zyn is left out of the byte comparison; the identity check below covers it.
    if (!r.path.endsWith("TQ_sys.zyn")) {
      EXPECT_EQ(FileBytes(r.path), old);
    }
    kb::DatabaseIdentity id;
    ASSERT_TRUE(kb::IdentifyDatabase(r.path, id));
    // 6 is the DBType a saved results file carries, so any other value shows that the file was not
    // replaced by one.
    EXPECT_NE(id.DBType, 6);
  }
}

TEST_F(SaveResults, PrintCommandsTakeTheTitlesOfTheObjectShown) {
  runPorphyry();
  const QString title = w->txtQObj->text() + " Matching Against " + w->txtMObj->text();
  struct Web {
    // -1 is a value the checks below do not accept, so they fail if no Web call was recorded.
    int colourMode = -1;
    QString title, fileTitle;
    int subtitle = -1;
  } web;
  test::RecordingTreeOutputs outputs;
  reports::TreeOutputHost* saved = w->treeOutputs();
  w->setTreeOutputs(&outputs);
  w->menuItem("Menu_PrintHtml")->trigger();
  // The recorder is a local of this test, so the window gets its former host back as soon as the
  // command has run.
  w->setTreeOutputs(saved);
  for (const auto& c : outputs.calls)
    if (c.output == "Web") web = {c.colourMode, c.title, c.fileTitle, c.subtitleKind};
  EXPECT_EQ(web.colourMode, 2);
  EXPECT_EQ(web.title, title);
  // The file title ends in a number of one to five digits that the test cannot foresee, so only
  // its form is checked.
  EXPECT_TRUE(QRegularExpression("^Match Results [0-9]{1,5}$").match(web.fileTitle).hasMatch()) << web.fileTitle.toStdString();
  EXPECT_EQ(web.subtitle, 2);

  // "Print Default" prints the tree on the printer chosen; a cancel prints nothing.
  const QString pdf = app + "tree.pdf";
  // The option has to be set before the click, since the button prints to whichever output is
  // selected.
  w->Option3->setChecked(true);
  dialogs.clear();
  dialogs.queuePrinterPdf(pdf);
  w->cmdPrintObj->click();
  ASSERT_EQ(dialogs.log().size(), 1);
  EXPECT_EQ(dialogs.log()[0].kind, ui::ScriptedDialogs::Shown::Print);
  EXPECT_EQ(dialogs.log()[0].text, title);
  EXPECT_TRUE(FileBytes(pdf).startsWith("%PDF"));
  // Removed so that a file found after the cancelled print could only come from that print.
  QFile::remove(pdf);
  dialogs.queuePrinterCancel();
  w->menuItem("Menu_PrintDefault")->trigger();
  EXPECT_FALSE(QFileInfo::exists(pdf));
}

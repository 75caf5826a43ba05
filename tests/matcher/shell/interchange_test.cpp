/*
 * Copies, duplicates and exports knowledge base objects through the matcher's menu handlers and
 * compares what lands in the target files with the sources. A test starts the matcher, opens a
 * small user file in a pane, ticks tree nodes, points the shared ActiveTabKey at that pane and
 * calls the handler. File choices and answers come from the scripted dialogs' queues, so they have
 * to be queued before the handler that asks for them. Results are read back through separate
 * connections, file bytes, the status text and the log of boxes. Two checks go round the menu and
 * call the object copy and the status wording directly.
 */
#include <QFile>
#include <QFileInfo>

#include "KnowledgeBaseBuilder.h"
#include "kb/Identify.h"
#include "kb/KnowledgeBase.h"
#include "ShippedCopyHarness.h"
#include "matcher/interchange/InterchangeCommands.h"
#include "matcher/matching/MatchObjectList.h"
#include "matcher/panes/PaneControls.h"
#include "matcher/shell/PaneChecks.h"
#include "matcher/shell/PaneTrees.h"
#include "matcher/shell/PutInFocus.h"
#include "matcher/shell/TreePopup.h"
#include "matcher/shell/UserDatabases.h"
#include "matcher/store/PaneBinding.h"
#include "matcher/store/PaneSlots.h"
#include "matcher/weblists/ListDownload.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/Status.h"

using namespace tq;
using namespace tq::test;
using treegrid::TreeGrid;

namespace {

class Interchange : public ShippedCopyHarness {
 protected:
  TreeGrid* tree(int k) { return panes::PaneTree(k); }
  // A new user models knowledge base with two objects, open in the left models User pane.
  QString openUserModels(const QString& name = "user models.zyn") {
    const QString path = appDir_.path() + "/" + name;
    KnowledgeBaseBuilder b(path, kb::ObjectKind::Model);
    // The index table's top row takes NodeID 1, so these two objects become 2 and 3, the ids the
    // tests tick, and the first object copied in gets 4.
    b.addRows(b.addObject("Mine One"), {Node(1, 0, "trunk", "DepositClass", "Mine One")});
    b.addRows(b.addObject("Mine Two"), {Node(1, 0, "trunk", "DepositClass", "Mine Two")});
    b.write();
    dialogs.queueFile(path);
    matcher::OpenUserDatabase(store::LeftMdlUser, nullptr);
    // Forgets the file dialog of the opening, so that a test's counts of boxes start from its own
    // first step.
    dialogs.clear();
    return path;
  }
  // The ids are tree node ids. The node's own state is set before the upward propagation starts
  // from it, so the parents are worked out from a node that is already ticked.
  void tick(int k, const QList<int>& ids) {
    for (int id : ids) {
      matcher::SetBranchCheckState(tree(k)->findNode(id), matcher::kChecked);
      tree(k)->findNode(id)->setStateIndex(matcher::kChecked);
      matcher::PropagateCheckState(tree(k)->findNode(id), matcher::kPropagateUp);
    }
  }
  // The handler takes no argument and finds its pane through ActiveTabKey, which therefore has to
  // be set first.
  void exportFrom(int k) {
    matcher::Shell().ActiveTabKey = k;
    matcher::MenuTVEdit_Export_Click();
  }
};

// A web pane whose download succeeds with the table it is given.
class FakeWeb final : public interchange::InterchangeHost {
 public:
  QString path, table;
  int errors = 0;
  // Reports success whatever pane and object are asked for, so the copy goes on to judge the file
  // and table name it was handed.
  bool downloadWebDescription(int, qint64, QString& dbPath, QString& t) override {
    dbPath = path;
    t = table;
    return true;
  }
  void showWebDownloadError() override { ++errors; }
};

}  // namespace

TEST_F(Interchange, CopyToUserFromSystemBringsRowsCountsAndReferences) {
  ASSERT_TRUE(start());
  const QString path = openUserModels();
  const int k = store::LeftMdlSys;
  tick(k, {2, 3});
  matcher::Shell().ActiveTabKey = k;
  matcher::MenuTVEdit_CopyToUser_Click();
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messageTexts().join("; ").toStdString();
  EXPECT_EQ(ui::currentStatus(), "2 models copied into the user models of " + QFileInfo(path).fileName() + ".");

  db::Connection user(path);
  db::Connection sys(db("TQ_sys_models.zyn"));
  // NodeID > 3 skips the top row and the two objects the file began with, leaving the copies 4 and
  // 5.
  const QStringList titles = RowTexts(user, "SELECT Title FROM tbl_UserModels WHERE NodeID > 3 ORDER BY NodeID");
  ASSERT_EQ(titles.size(), 2);
  for (int i = 0; i < 2; ++i) {
    // The source is looked up by title, so the test need not know which system object sits behind
    // tree nodes 2 and 3. The copy's table follows from its position: i = 1 gives object 5 and
    // tbl_0000000005.
    const qint64 source = sys.scalar("SELECT NodeID FROM tbl_Models WHERE Title = ?", {titles[i]}).toLongLong();
    const QString s = kb::NodeTableName(source), t = kb::NodeTableName(4 + i);
    EXPECT_EQ(RowTexts(user, "SELECT * FROM " + t + " ORDER BY NodeID"),
              RowTexts(sys, "SELECT * FROM " + s + " ORDER BY NodeID"));
    EXPECT_EQ(RowTexts(user, "SELECT * FROM " + t + "_In ORDER BY InheritedNodeID"),
              RowTexts(sys, "SELECT * FROM " + s + "_In ORDER BY InheritedNodeID"));
    // Makes sure there are inherited rows among those compared; two tables without such rows would
    // match as well and prove nothing about them.
    EXPECT_GT(user.scalar("SELECT COUNT(*) FROM " + t + " WHERE NodeType = 'inherited'").toInt(), 0);
    // The reference rows live in a table shared by the file's objects, so they have to be brought
    // along separately from the node tables that name them by Ref.
    for (const QString& ref : RowTexts(sys, "SELECT DISTINCT Ref FROM " + s + " WHERE Ref IS NOT NULL"))
      EXPECT_EQ(RowTexts(user, "SELECT * FROM tbl_References WHERE RefGUID = ?", {ref}),
                RowTexts(sys, "SELECT * FROM tbl_References WHERE RefGUID = ?", {ref}))
          << ref.toStdString();
  }
  // The top row, the two objects of the file and the two copies: the open pane shows the new
  // objects without being opened again.
  EXPECT_EQ(tree(store::LeftMdlUser)->nodeCount(), 5);
}

// The ticked pane is itself the user pane, so source and target are one file. The duplicate takes
// the next free id, 4, and keeps its title even though object 2 already bears it.
TEST_F(Interchange, DuplicateCopiesInsideTheUserFile) {
  ASSERT_TRUE(start());
  const QString path = openUserModels();
  tick(store::LeftMdlUser, {2});
  matcher::Shell().ActiveTabKey = store::LeftMdlUser;
  matcher::MenuTVEdit_CopyToUser_Click();
  EXPECT_TRUE(dialogs.messages().isEmpty());
  EXPECT_EQ(ui::currentStatus(), "1 model duplicated in " + QFileInfo(path).fileName() + ".");
  db::Connection user(path);
  EXPECT_EQ(RowTexts(user, "SELECT NodeID, Title FROM tbl_UserModels WHERE ParentNodeID <> 0 ORDER BY NodeID"),
            QStringList({"2|Mine One", "3|Mine Two", "4|Mine One"}));
  EXPECT_EQ(RowTexts(user, "SELECT NodeValue FROM tbl_0000000004"), QStringList({"Mine One"}));
  EXPECT_EQ(user.query("PRAGMA database_list").rowCount(), 1);
}

TEST_F(Interchange, AWebPaneThatCannotDownloadShowsOneBoxAndStops) {
  ASSERT_TRUE(start());
  const QString path = openUserModels();
  const int k = store::LeftMdlSys;
  // Three objects are ticked but one box is expected: the first failed download has to end the run
  // instead of asking again for the other two.
  tick(k, {2, 3, 4});
  // The system pane stands in for a Web pane whose descriptions cannot be fetched.
  store::PaneSlots(k).IsWeb = true;
  matcher::Shell().ActiveTabKey = k;
  matcher::MenuTVEdit_CopyToUser_Click();
  store::PaneSlots(k).IsWeb = false;
  EXPECT_EQ(dialogs.messageTexts(), QStringList{weblists::WebDownloadErrorText()});
  EXPECT_EQ(ui::currentStatus(), "No models copied.");
  db::Connection user(path);
  // Still the top row and two objects, so nothing was written before the download failed.
  EXPECT_EQ(user.scalar("SELECT COUNT(*) FROM tbl_UserModels").toInt(), 3);

  // A download that names a table which is no object's node table is refused.
  FakeWeb web;
  web.path = db("TQ_sys_models.zyn");
  web.table = "tbl_1; DROP";
  store::PaneSlots(k).IsWeb = true;
  // Called directly with the fake host, because the menu handler offers no way to pass one in. The
  // download itself succeeds here; it is the table name that has to raise the error.
  EXPECT_THROW(interchange::CopyObjectToUserDB(k, tree(k)->findNode(2), "tbl_UserModels",
                                               *store::GetPaneConnection(store::LeftMdlUser), 2, web),
               db::DbError);
  store::PaneSlots(k).IsWeb = false;
  EXPECT_EQ(user.scalar("SELECT COUNT(*) FROM tbl_UserModels").toInt(), 3);
  // The pane's connection stays in use after the error, so a transaction left open on it would
  // catch whatever is written next.
  EXPECT_FALSE(store::GetPaneConnection(store::LeftMdlUser)->inTransaction());
}

TEST_F(Interchange, ExportMessagesAndRefusals) {
  ASSERT_TRUE(start());
  // No knowledge base open in the pane.
  exportFrom(store::LeftMdlUser);
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_EQ(dialogs.messages()[0].text, "You need to open a user model database on the corresponding side first!");
  EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Exclamation);
  EXPECT_EQ(dialogs.messages()[0].title, "Export...");
  dialogs.clear();

  const QString user = openUserModels();
  // Nothing ticked.
  exportFrom(store::LeftMdlUser);
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_EQ(dialogs.messages()[0].text, "No models selected for export.");
  EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Information);
  dialogs.clear();
  tick(store::LeftMdlUser, {2, 3});

  // Cancel: the dialog with its title and four filters, no file.
  exportFrom(store::LeftMdlUser);
  // The log holds file dialogs as well as message boxes. One entry therefore also shows that
  // cancelling brings up no box afterwards.
  ASSERT_EQ(dialogs.log().size(), 1);
  EXPECT_EQ(dialogs.log()[0].text, "Export As...");
  EXPECT_EQ(dialogs.log()[0].filter,
            "Supported Tessor Formats (*.zyn, *.xml)|*.zyn;*.xml|ZYN Tessor Databases (*.zyn)|*.zyn|"
            "Extensible Markup Language Files (*.xml)|*.xml|All Files (*.*)|*.*");
  EXPECT_TRUE(dialogs.log()[0].fileName.isEmpty());
  dialogs.clear();

  // One row for each refused target. An empty title means that the title is not compared, while
  // text and icon are compared in every row.
  const struct {
    const char* name;
    QString file;
    QString version;
    QString text;
    ui::Icon icon;
    QString title;
  } refusals[] = {
      {"other extension", appDir_.path() + "/out.mdb", "2.7", "Export format not supported.", ui::Icon::Information,
       "Export..."},
      {"no extension", appDir_.path() + "/out", "2.7", "Export format not supported.", ui::Icon::Information,
       "Export..."},
      {"XML on another data-access version", appDir_.path() + "/out.xml", "2.8",
       "Your system does not appear to have the necessary \r\ncomponents installed to export to XML. ",
       ui::Icon::Information, "Export XML..."},
      {"a system database", db("TQ_sys_models.zyn"), "2.7", "You cannot overwrite a system file.",
       ui::Icon::Exclamation, ""},
      {"the open knowledge base", user, "2.7", "You cannot overwrite a database that is currently open.",
       ui::Icon::Exclamation, ""},
  };
  for (const auto& r : refusals) {
    const QByteArray before = FileBytes(r.file);
    db::setDataAccessVersion(r.version);
    dialogs.queueFile(r.file);
    exportFrom(store::LeftMdlUser);
    // The version is a setting of the whole process. It goes back to 2.7 before the first ASSERT,
    // which could leave the test early and hand 2.8 on to later tests.
    db::setDataAccessVersion("2.7");
    ASSERT_EQ(dialogs.messages().size(), 1) << r.name;
    EXPECT_EQ(dialogs.messages()[0].text, r.text) << r.name;
    EXPECT_EQ(dialogs.messages()[0].icon, r.icon) << r.name;
    if (!r.title.isEmpty()) {
      EXPECT_EQ(dialogs.messages()[0].title, r.title) << r.name;
    }
    // A refusal must come before the target is touched: the system database and the open knowledge
    // base have to keep their bytes exactly.
    EXPECT_EQ(FileBytes(r.file), before) << r.name;
    dialogs.clear();
  }
  // Looks for the file itself, so that an empty one left behind by the refused XML export would be
  // noticed too.
  EXPECT_FALSE(QFile::exists(appDir_.path() + "/out.xml"));

  // A read-only target is not replaced.
  const QString locked = appDir_.path() + "/locked.zyn";
  // The target is a sound knowledge base that is not open in a pane, so its missing write
  // permission is the one thing left to refuse it for.
  QFile::copy(user, locked);
  QFile(locked).setPermissions(QFile::ReadOwner);
  const QByteArray lockedBytes = FileBytes(locked);
  dialogs.queueFile(locked);
  exportFrom(store::LeftMdlUser);
  EXPECT_EQ(dialogs.messageTexts(), QStringList{"The file you have selected is read-only."});
  EXPECT_EQ(dialogs.messages()[0].title, "Export...");
  EXPECT_EQ(FileBytes(locked), lockedBytes);
}

TEST_F(Interchange, ExportWritesANewKnowledgeBaseOrAnXmlFileAndKeepsTheRunsList) {
  ASSERT_TRUE(start());
  const QString user = openUserModels();
  tick(store::LeftMdlUser, {2, 3});
  matching::ClearMatchObjectList();
  // Stands for the result of an earlier matching run. Exporting must leave this list alone, which
  // the end of the test checks after four exports.
  matching::AddMatchObject(store::RightInsSys, 40, "a run's object");

  // The upper-case extension shows that the format is chosen without regard to case.
  const QString target = appDir_.path() + "/Exported.ZYN";
  dialogs.queueFile(target);
  exportFrom(store::LeftMdlUser);
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messageTexts().join("; ").toStdString();
  EXPECT_EQ(ui::currentStatus(), "Ready.");
  kb::DatabaseIdentity id;
  ASSERT_TRUE(kb::IdentifyDatabase(target, id));
  EXPECT_EQ(id.IndexTableName, "tbl_UserModels");
  EXPECT_EQ(id.DBType, 2);
  {
    // The block closes this connection before the same file is exported to again.
    db::Connection c(target);
    EXPECT_EQ(RowTexts(c, "SELECT NodeID, Title FROM tbl_UserModels WHERE ParentNodeID <> 0 ORDER BY NodeID"),
              QStringList({"2|Mine One", "3|Mine Two"}));
    EXPECT_EQ(RowTexts(c, "SELECT NodeValue FROM tbl_0000000003"), QStringList({"Mine Two"}));
  }
  // The partial file sits beside the target under a hidden name. It must be gone after a success
  // here and after the failure below.
  EXPECT_FALSE(QFile::exists(appDir_.path() + "/.Exported.ZYN.partial"));

  // Overwrite: No keeps the file; Yes replaces it.
  const QByteArray first = FileBytes(target);
  dialogs.queueFile(target);
  dialogs.queueAnswer(ui::Answer::No);
  exportFrom(store::LeftMdlUser);
  EXPECT_EQ(dialogs.messageTexts(), QStringList{"Are you sure you want to overwrite this file?"});
  EXPECT_EQ(dialogs.messages()[0].buttons, ui::Buttons::YesNo);
  EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Question);
  EXPECT_EQ(FileBytes(target), first);
  dialogs.clear();

  // A failing export keeps the old target and says why.
  {
    db::Connection c(user);
    // Object 3 stays in the index table while its node table goes, so the export gets as far as
    // this object and fails there.
    c.executeNative("DROP TABLE tbl_0000000003");
  }
  dialogs.queueFile(target);
  dialogs.queueAnswer(ui::Answer::Yes);
  exportFrom(store::LeftMdlUser);
  // The overwrite question comes first and the failure second, which is why the checks below read
  // entry 1.
  ASSERT_EQ(dialogs.messages().size(), 2);
  EXPECT_TRUE(dialogs.messages()[1].text.startsWith("The export could not be completed.\r\nThe object \"Mine Two\""))
      << dialogs.messages()[1].text.toStdString();
  EXPECT_EQ(dialogs.messages()[1].icon, ui::Icon::Critical);
  EXPECT_EQ(dialogs.messages()[1].title, "Export...");
  EXPECT_EQ(FileBytes(target), first);
  EXPECT_EQ(ui::currentStatus(), "Ready.");
  EXPECT_FALSE(QFile::exists(appDir_.path() + "/.Exported.ZYN.partial"));
  dialogs.clear();

  // XML of the one object left ticked that still has its tables.
  matcher::UncheckBranch(tree(store::LeftMdlUser)->findNode(3));
  const QString xml = appDir_.path() + "/out.xml";
  dialogs.queueFile(xml);
  exportFrom(store::LeftMdlUser);
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messageTexts().join("; ").toStdString();
  const QByteArray text = FileBytes(xml);
  // Count is 1 because only object 2 is still ticked; its id and title appear in the index row.
  EXPECT_TRUE(text.contains("<!-- VersionID='4' DBType='2' Count='1' -->\r\n"));
  EXPECT_TRUE(text.contains("\t\t\t<indexRow TID='2' Title='Mine One'/>\n"));

  // The run's list, which an open results window reads, is as it was.
  ASSERT_EQ(matching::GetMatchObjectCount(), 1);
  EXPECT_EQ(matching::MatchObjectAt(0).Title, "a run's object");
}

// Covers the wording alone: 1 takes the singular, 0 gives the short sentence without a file name,
// and otherwise the path is cut down to its last part.
TEST(CopyToUserOutcome, SaysHowManyObjectsWentWhere) {
  const struct {
    int copied;
    bool models, duplicate;
    const char* text;
  } cases[] = {
      {1, true, false, "1 model copied into the user models of My Models.zyn."},
      {3, false, false, "3 instances copied into the user instances of My Models.zyn."},
      {2, true, true, "2 models duplicated in My Models.zyn."},
      {1, false, true, "1 instance duplicated in My Models.zyn."},
      {0, false, false, "No instances copied."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(matcher::CopyToUserOutcome(c.copied, c.models, c.duplicate, "/home/u/kb/My Models.zyn"), c.text) << c.text;
}

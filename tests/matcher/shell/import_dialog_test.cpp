/*
 * Drives the import dialog against knowledge bases and XML files built on the spot, and compares
 * its boxes, its list and the rows that reach the target with exact expectations. The fixture
 * builds the sources, opens a user knowledge base in a pane as the target, and scripts the file
 * dialog's answer by queueing a path before the open command runs. Most tests call the dialog's
 * handlers directly; those that go through a menu queue a timer first, since the menu call returns
 * once the modal dialog closes. Numbering carries through the checks: the root row is 1, the
 * object "Own" is 2, so imported objects start at 3. Results are read back over a separate
 * connection to the target file.
 */
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include "KnowledgeBaseBuilder.h"
#include "ShippedCopyHarness.h"
#include "TestPeer.h"
#include "TextFits.h"
#include "WindowWaits.h"
#include "kb/KnowledgeBase.h"
#include "matcher/interchange/CopyObjects.h"
#include "matcher/interchange/ImportDialog.h"
#include "matcher/interchange/InterchangeCommands.h"
#include "matcher/interchange/XmlExport.h"
#include "matcher/panes/PaneControls.h"
#include "matcher/shell/MatcherMain.h"
#include "matcher/shell/MdiFrame.h"
#include "matcher/shell/PaneTrees.h"
#include "matcher/shell/TreePopup.h"
#include "matcher/shell/UserDatabases.h"
#include "matcher/store/PaneBinding.h"
#include "matcher/store/PaneSlots.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Status.h"

using namespace tq;
using namespace tq::test;
using interchange::Dialog_Import;

namespace {

// Makes a row as the first layout stores it: the reference is plain text such as "Smith 1990" or
// "N/A", and KBElement repeats attribute and value, so Country and Chile give "Country - Chile".
// The two dates are constant, which keeps the rows the same from run to run.
kb::NodeRow old(qint64 id, qint64 parent, const QString& type, const QString& attribute, const QString& value,
                const QString& ref) {
  kb::NodeRow r = Node(id, parent, type, attribute, value);
  r.Ref = ref;
  r.KBElement = attribute + " - " + value;
  r.DateAdded = r.DateModified = "1999-01-02 03:04:05";
  return r;
}

// The main window's part as the dialog sees it, counting repaints.
class Host final : public interchange::InterchangeHost {
 public:
  // Counts across all the dialogs a test creates, as the fixture holds one host; tests therefore
  // compare it with a lower bound.
  int repaints = 0;
  // Answers that nothing was fetched, so no test here depends on a network.
  bool downloadWebDescription(int, qint64, QString&, QString&) override { return false; }
  void showWebDownloadError() override {}
  // Goes to the real pane refresh, because tests count the children of the pane's tree after an
  // import and a stub would leave the old tree in place.
  void refreshPaneTree(int tabKey) override { matcher::RefreshPaneTree(tabKey); }
  void repaintMainWindow() override { ++repaints; }
};

// Shares one host and one scratch folder among the helpers below. Each test must call start()
// before it uses them, since opening a target needs the running main window and its panes.
class ImportDialog : public ShippedCopyHarness {
 protected:
  QString file(const QString& name) const { return appDir_.path() + "/" + name; }
  // A user knowledge base of the kind with one object, open in the pane.
  QString openUser(int tabKey, const QString& name) {
    // The kind follows from the pane, so the target built here suits the tab it is opened in; a
    // test that wants a mismatch has to bring a source of the other kind.
    const bool models = tabKey == store::LeftMdlUser || tabKey == store::RightMdlUser;
    KnowledgeBaseBuilder b(file(name), models ? kb::ObjectKind::Model : kb::ObjectKind::Instance);
    // The first object added gets NodeID 2, after the root row 1. Checks such as "NodeID > 2" rely
    // on this to pick out what was imported.
    b.addRows(b.addObject("Own"), {Node(1, 0, "trunk", models ? "DepositClass" : "Instance", "Own")});
    b.write();
    // The path must be queued before the open command runs, because the command asks for its file
    // through the scripted dialog. The log is cleared afterwards so that a test's message counts
    // start from zero.
    dialogs.queueFile(b.path());
    matcher::OpenUserDatabase(tabKey, nullptr);
    dialogs.clear();
    return b.path();
  }
  // A file of the first layout: Mine B (10), Mine A (20) and Mine D (50), which refers into Mine A.
  QString version1File() {
    const QString path = file("old.mdb");
    // Row 51 of Mine D holds 21, the number of the Country row under Mine A, so its target lies
    // outside Mine D's own branch. Mine A and Mine B can be imported, while Mine D serves as the
    // object that fails. Mine B has the lower number but sorts after Mine A, which lets tests tell
    // list order from number order.
    WriteVersion1File(path, {"tbl_Export_Instances"},
                      {old(1, 0, "root", "root", "Instances:", ""), old(10, 1, "trunk", "Instance", "Mine B", "System"),
                       old(11, 10, "single", "Country", "Chile", "Smith 1990"),
                       old(20, 1, "trunk", "Instance", "Mine A", "N/A"), old(21, 20, "single", "Country", "Peru", "n/a"),
                       old(50, 1, "trunk", "Instance", "Mine D", "System"),
                       old(51, 50, "referring", "HostedBy", "21", "System")});
    return path;
  }
  // A knowledge base of the kind (current layout unless another version is given).
  QString kbFile(const QString& name, kb::ObjectKind kind, int version = 4, const QStringList& titles = {"Beta", "Alpha"}) {
    KnowledgeBaseBuilder b(file(name), kind);
    // By default Beta is added first and becomes 2, and Alpha becomes 3, although the dialog lists
    // Alpha first. Tests use this to tell whether an importer works in number order or in title
    // order. The second row is an inherited one, which an import leaves behind.
    for (const QString& t : titles)
      b.addRows(b.addObject(t), {Node(1, 0, "trunk", kind == kb::ObjectKind::Model ? "DepositClass" : "Instance", t),
                                 Node(2, 1, "inherited", "Age", "old")});
    // Just the recorded version changes; the tables stay as the builder lays them out. A test of
    // an older layout that lacks a table drops that table itself.
    if (version != 4) b.setDetail("VersionID", version);
    b.write();
    return b.path();
  }
  // Builds a knowledge base beside the XML file, such as "models.xml.zyn" for "models.xml", and
  // exports its objects 2 and 3. The file lists them by title, so Alpha (TID 3) comes before Beta
  // (TID 2).
  QString xmlFile(const QString& name, kb::ObjectKind kind) {
    const QString source = kbFile(name + ".zyn", kind);
    db::Connection c(source);
    const int type = kind == kb::ObjectKind::Model ? kb::kUserModels : kb::kUserInstances;
    interchange::ExportObjectsToXml(c, type == kb::kUserModels ? "tbl_UserModels" : "tbl_UserInstances", type, {2, 3},
                                    file(name));
    return file(name);
  }
  // Joins each item's text with the NodeID kept in its user data, giving "Alpha=3", so one
  // comparison covers titles, order and the numbers an import will use.
  QStringList items(Dialog_Import& d) {
    QStringList out;
    for (int i = 0; i < d.listImportTables->count(); ++i)
      out << d.listImportTables->item(i)->text() + "=" + d.listImportTables->item(i)->data(Qt::UserRole).toString();
    return out;
  }
  // Queues the file dialog's answer and then runs the open command directly. Calling the command
  // with nothing queued acts as a cancelled file dialog.
  void open(Dialog_Import& d, const QString& path) {
    dialogs.queueFile(path);
    d.cmdOpenDB_Click();
  }
  // Takes positions in the sorted list, not NodeIDs: for the first-layout file row 0 is Mine A
  // (20), row 1 Mine B (10) and row 2 Mine D (50).
  void tick(Dialog_Import& d, const QList<int>& rows) {
    for (int r : rows) d.listImportTables->item(r)->setCheckState(Qt::Checked);
  }
  Host host;
};

const QString kInvalidDb = "The database you have selected does not appear to be \r\na valid ZYN Tessor Database.";
const QString kInvalidXml = "The XML file you have selected does not appear to be \r\na valid ZYN Tessor XML file.";

}  // namespace

TEST_F(ImportDialog, TheElevenMessages) {
  ASSERT_TRUE(start());
  // The temporary file object closes at the end of the statement and leaves an empty file, which
  // is enough for a refusal by extension.
  QFile(file("notes.txt")).open(QIODevice::WriteOnly);
  {
    QFile f(file("text.zyn"));
    f.open(QIODevice::WriteOnly);
    f.write("not a database");
  }
  {
    QFile f(file("broken.xml"));
    f.open(QIODevice::WriteOnly);
    // Well-formed XML without any of an export's content, so the refusal rests on what the file
    // holds and not on a parse error.
    f.write("<?xml version='1.0'?>\r\n<root/>\r\n");
  }
  const QString models = kbFile("models.zyn", kb::ObjectKind::Model);
  const QString instances = kbFile("instances.zyn", kb::ObjectKind::Instance);
  // Differs from the instances file above by its version number alone, so that number is what gets
  // it refused.
  const QString version5 = kbFile("five.zyn", kb::ObjectKind::Instance, 5);
  const QString modelsXml = xmlFile("models.xml", kb::ObjectKind::Model);
  const QString instancesXml = xmlFile("instances.xml", kb::ObjectKind::Instance);
  // One pane of each kind, so that a source of the other kind can be offered in both directions.
  const int ins = store::LeftInsUser, mdl = store::RightMdlUser;
  const struct {
    const char* name;
    int pane;
    QString path;
    QString text;
    QString title;
    ui::Icon icon;
    QString version;
  } cases[] = {
      {"missing", ins, file("nothing.zyn"), "This file does not exist!", "File not found", ui::Icon::Information, "2.7"},
      {"other extension", ins, file("notes.txt"), "This file does not appear to be of a supported format.",
       "Unsupported Format", ui::Icon::Information, "2.7"},
      {"no database", ins, file("text.zyn"), kInvalidDb, "Invalid Database", ui::Icon::Information, "2.7"},
      {"VersionID 5", ins, version5, kInvalidDb, "Invalid Database", ui::Icon::Information, "2.7"},
      {"models into instances", ins, models,
       "The database you have selected does not appear to be \r\na valid ZYN Tessor Database containing Instances."
       "\r\n\r\nYou cannot import Models into Instances.",
       "Invalid Database", ui::Icon::Information, "2.7"},
      {"instances into models", mdl, instances,
       "The database you have selected does not appear to be \r\na valid ZYN Tessor Database containing Models."
       "\r\n\r\nYou cannot import Instances into Models.",
       "Invalid Database", ui::Icon::Information, "2.7"},
      {"no export file", ins, file("broken.xml"), kInvalidXml, "Invalid XML File", ui::Icon::Information, "2.7"},
      {"XML of models into instances", ins, modelsXml,
       "The XML file you have selected does not appear to be \r\na valid ZYN Tessor XML file containing Instances."
       "\r\n\r\nYou cannot import Models into Instances.",
       "Invalid XML File", ui::Icon::Information, "2.7"},
      {"XML of instances into models", mdl, instancesXml,
       "The XML file you have selected does not appear to be \r\na valid ZYN Tessor XML file containing Models."
       "\r\n\r\nYou cannot import Instances into Models.",
       "Invalid XML File", ui::Icon::Information, "2.7"},
      {"data-access version 2.8", ins, instancesXml,
       "Your system does not appear to have the necessary \r\ncomponents installed to import this Tessor XML file. ",
       "Import XML...", ui::Icon::Information, "2.8"},
  };
  for (const auto& c : cases) {
    // A new dialog starts with an empty list and path, so the checks below show that a refused
    // file put nothing in either.
    Dialog_Import d(c.pane, host);
    db::setDataAccessVersion(c.version);
    open(d, c.path);
    // Put back before the first assertion: a failing ASSERT leaves the test at once and would
    // carry version 2.8 into later tests.
    db::setDataAccessVersion("2.7");
    ASSERT_EQ(dialogs.messages().size(), 1) << c.name;
    EXPECT_EQ(dialogs.messages()[0].text, c.text) << c.name;
    EXPECT_EQ(dialogs.messages()[0].title, c.title) << c.name;
    EXPECT_EQ(dialogs.messages()[0].icon, c.icon) << c.name;
    EXPECT_EQ(d.listImportTables->count(), 0) << c.name;
    EXPECT_TRUE(d.txtDBPath->text().isEmpty()) << c.name;
    EXPECT_FALSE(ui::isBusyPointerShown()) << c.name;
    dialogs.clear();
  }
  // The open dialog's title and five filters.
  {
    Dialog_Import d(ins, host);
    // Nothing is queued, so the file dialog is cancelled; its log entry still shows the title and
    // filters it was given, with an empty file name.
    d.cmdOpenDB_Click();
    ASSERT_EQ(dialogs.log().size(), 1);
    EXPECT_EQ(dialogs.log()[0].text, "Import From...");
    EXPECT_EQ(dialogs.log()[0].filter,
              "Supported Tessor Formats (*.zyn, *.xml)|*.zyn;*.xml|ZYN Tessor Databases (*.zyn)|*.zyn|"
              "Extensible Markup Language Files (*.xml)|*.xml|MS Access Databases (*.mdb)|*.mdb|All Files (*.*)|*.*");
    EXPECT_TRUE(dialogs.log()[0].fileName.isEmpty());
    dialogs.clear();
    // Import with nothing listed, then with nothing ticked.
    d.cmdImport_Click();
    // The source lists two objects but none is ticked, so the second import attempt reaches the
    // other message. Both boxes are collected before they are checked, which also proves their
    // order.
    open(d, instances);
    d.cmdImport_Click();
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages()[0].text, "There are no mines for importing.");
    EXPECT_EQ(dialogs.messages()[0].title, "Importing...");
    EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Information);
    EXPECT_EQ(dialogs.messages()[1].text, "You need to select one or more Mines for importing.");
    EXPECT_EQ(dialogs.messages()[1].title, "Importing...");
    EXPECT_EQ(dialogs.messages()[1].icon, ui::Icon::Exclamation);
    EXPECT_TRUE(d.cmdCancel->isEnabled());
    EXPECT_TRUE(d.isVisible() || d.result() == 0);
  }
}

// A knowledge base that cannot be read as it stands is refused as the matcher's Open and the
// editors refuse it, naming the reason, and is left as it was. A file in WAL mode is refused from its
// header alone: the engine never opens it, so nothing is put beside it.
TEST_F(ImportDialog, AFileThatCannotBeReadAsItStandsIsRefusedWithItsReason) {
  ASSERT_TRUE(start());
  // A folder of its own, so that listing it shows exactly what stands beside the WAL file; the
  // fixture's folder fills up with other sources.
  ScratchDir folder;
  const QString wal = folder.file("wal.zyn");
  ASSERT_TRUE(QFile::copy(kbFile("instances.zyn", kb::ObjectKind::Instance), wal));
  // The journal mode is stored in the file's header and outlasts the connection. The temporary
  // connection closes at the end of the statement, and SQLite then removes its side files, which
  // the listing below confirms before the dialog gets the file.
  db::Connection(wal).executeNative("PRAGMA journal_mode = WAL");
  const QStringList files{"wal.zyn"};
  ASSERT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), files);
  // Forty objects give the file enough pages that half of it still holds a readable header, whose
  // page count then exceeds what is left.
  const QString truncated = kbFile("truncated.zyn", kb::ObjectKind::Instance, 4, QStringList(40, "Mine"));
  ASSERT_TRUE(QFile(truncated).resize(QFileInfo(truncated).size() / 2));
  const QString locked = kbFile("locked.zyn", kb::ObjectKind::Instance);
  TestPeer holder({"exclusive", locked});
  // Waiting for the peer's first line makes sure the lock is held before the dialog tries the
  // file. The holder lives to the end of the test, so the lock outlasts the loop.
  ASSERT_EQ(holder.firstLine(), "ready");
  // The layouts that read references from the file's own table, and one without its object table.
  const QString noReferences = kbFile("no references.zyn", kb::ObjectKind::Instance);
  const QString noReferences3 = kbFile("no references 3.zyn", kb::ObjectKind::Instance, 3);
  const QString noIndex = kbFile("no index.zyn", kb::ObjectKind::Instance);
  for (const QString& path : {noReferences, noReferences3}) db::Connection(path).executeNative("DROP TABLE tbl_References");
  db::Connection(noIndex).executeNative("DROP TABLE tbl_UserInstances");
  // Both places are filled by one call to arg, so a percent sign in a path is not taken for the
  // second place.
  const QString text = "The knowledge base\r\n%1\r\ncannot be opened: %2";
  const struct {
    QString path, text, title;
    ui::Icon icon;
  } cases[] = {
      {noReferences, text.arg(noReferences, "its table tbl_References is missing."), "Invalid Database",
       ui::Icon::Information},
      {noReferences3, text.arg(noReferences3, "its table tbl_References is missing."), "Invalid Database",
       ui::Icon::Information},
      {noIndex, text.arg(noIndex, "its table tbl_UserInstances is missing."), "Invalid Database", ui::Icon::Information},
      {wal, text.arg(wal, "it is kept in write-ahead log (WAL) mode, which ZYN Tessor does not use."),
       "Invalid Database", ui::Icon::Information},
      {truncated, text.arg(truncated, "the file is shorter than its own header says: it has been cut off."),
       "Invalid Database", ui::Icon::Information},
      {locked, text.arg(locked, "it is in use by another program. Try again when it is free."), "File In Use",
       ui::Icon::Exclamation},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    // The digest is taken just before opening and compared after the refusal, so even a change to
    // the file's header would show.
    const QByteArray before = fileDigest(c.path);
    Dialog_Import d(store::LeftInsUser, host);
    open(d, c.path);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, c.text);
    EXPECT_EQ(dialogs.messages()[0].title, c.title);
    EXPECT_EQ(dialogs.messages()[0].icon, c.icon);
    EXPECT_EQ(d.listImportTables->count(), 0);
    EXPECT_EQ(fileDigest(c.path), before);
    dialogs.clear();
  }
  // Still one entry: no log, shared-memory or journal file was left beside the WAL file by the
  // refused opening.
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), files);
  // The matcher's Open refuses such a file in the same words.
  dialogs.queueFile(noReferences);
  matcher::OpenUserDatabase(store::LeftInsUser, nullptr);
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_EQ(dialogs.messages()[0].text, cases[0].text);
  dialogs.clear();
  // The second layout names its references by text and keeps no table of them: it is listed.
  const QString second = kbFile("second.zyn", kb::ObjectKind::Instance, 2);
  // The same table is dropped as in the refused files, but with version 2, so the version decides
  // whether its absence matters.
  db::Connection(second).executeNative("DROP TABLE tbl_References");
  Dialog_Import d(store::LeftInsUser, host);
  open(d, second);
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messageTexts().join("; ").toStdString();
  EXPECT_EQ(items(d), (QStringList{"Alpha=3", "Beta=2"}));
}

// A copy that fails after the source was opened (the file changed meanwhile) says why in the
// system's words: neither the engine's message nor the name the file is attached under.
TEST_F(ImportDialog, ACopyThatFailsIsToldInTheSystemsWords) {
  ASSERT_TRUE(start());
  const QString target = openUser(store::LeftInsUser, "user instances.zyn");
  const QString source = kbFile("instances.zyn", kb::ObjectKind::Instance);
  {
    Dialog_Import d(store::LeftInsUser, host);
    open(d, source);
    // The list must be filled before the file is changed: with the table already gone, the opening
    // itself would be refused and the copy never reached.
    ASSERT_EQ(items(d), (QStringList{"Alpha=3", "Beta=2"}));
    db::Connection s(source);
    // Table 2 belongs to Beta. Giving its rows a reference GUID makes the copy need
    // tbl_References, which the next statement removes. This connection is closed before the
    // import so that it cannot hold the source.
    s.executeNative("UPDATE tbl_0000000002 SET Ref = '{22222222-2222-2222-2222-222222222222}'");
    s.executeNative("DROP TABLE tbl_References");
    s.close();
    d.chkSelectAll->setChecked(true);
    d.cmdImport_Click();
  }
  // Beta comes first although the list shows Alpha on top: a copy between knowledge bases goes by
  // NodeID, 2 before 3. Alpha is therefore named as not tried.
  EXPECT_EQ(dialogs.messageTexts(), QStringList{"The import of Beta failed.\r\nThe source file's table tbl_References "
                                                "is missing.\r\n\r\nNo object was imported before it.\r\n"
                                                "Not imported, as the import stopped at it: Alpha."});
  dialogs.clear();
  db::Connection c(target);
  // The root row and "Own" are left, and no table remains under number 3, which the first imported
  // object would have received.
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tbl_UserInstances").toInt(), 2);
  EXPECT_FALSE(c.tableExists("tbl_0000000003"));
}

TEST_F(ImportDialog, ListsKeepsThePreviousSourceOnFailureAndSelectsAll) {
  ASSERT_TRUE(start());
  Dialog_Import d(store::LeftInsUser, host);
  EXPECT_EQ(d.windowTitle(), "Import...");
  EXPECT_EQ(d.lblImportTables->text(), "Select Import Tables:");
  EXPECT_EQ(d.chkSelectAll->text(), "Select All");
  EXPECT_EQ(d.SBarImport->currentMessage(), "Ready.");
  EXPECT_TRUE(d.cmdImport->isDefault());
  EXPECT_FALSE(d.txtDBPath->isEnabled());
  // The dialog can be found by its caption while it exists, so changing the title also changes
  // this lookup.
  EXPECT_EQ(ui::GetFormByCaption("Import..."), &d);
  EXPECT_TRUE(TextMisfits(&d).isEmpty()) << TextMisfits(&d).join("\n").toStdString();

  // The first layout lists NodeValue, sorted; the current one Title, sorted.
  const QString mdb = version1File();
  open(d, mdb);
  EXPECT_EQ(items(d), (QStringList{"Mine A=20", "Mine B=10", "Mine D=50"}));
  EXPECT_EQ(d.txtDBPath->text(), mdb);
  EXPECT_EQ(d.SourceVersionID, 1);
  EXPECT_EQ(d.SourceIndexTable, "tbl_Export_Instances");
  const QString v3 = kbFile("three.zyn", kb::ObjectKind::Instance, 3);
  open(d, v3);
  EXPECT_EQ(items(d), (QStringList{"Alpha=3", "Beta=2"}));
  EXPECT_EQ(d.SourceVersionID, 3);
  // One repaint at least for each of the two successful openings.
  EXPECT_GE(host.repaints, 2);

  // Cancel, and a failed opening, keep the list and the source.
  d.cmdOpenDB_Click();
  // The first click has no queued file and counts as Cancel; this one offers models to an
  // instances pane. Both must leave the version-3 source in place, so a following import would
  // still use it.
  open(d, kbFile("models.zyn", kb::ObjectKind::Model));
  EXPECT_EQ(items(d), (QStringList{"Alpha=3", "Beta=2"}));
  EXPECT_EQ(d.txtDBPath->text(), v3);
  EXPECT_EQ(d.SourceVersionID, 3);
  dialogs.clear();

  // XML titles decoded; an export file without index rows empties the list and the path.
  KnowledgeBaseBuilder b(file("odd.zyn"), kb::ObjectKind::Instance);
  // An apostrophe and an ampersand need escaping, as the export quotes attributes with
  // apostrophes, and the umlaut and the euro sign test the encoding. The title must come back
  // character for character.
  b.addRows(b.addObject(QString::fromUtf8("O'Brien & Müller €")), {Node(1, 0, "trunk", "Instance", "x")});
  b.write();
  {
    db::Connection c(b.path());
    interchange::ExportObjectsToXml(c, "tbl_UserInstances", kb::kUserInstances, {2}, file("odd.xml"));
  }
  open(d, file("odd.xml"));
  EXPECT_EQ(items(d), QStringList{QString::fromUtf8("O'Brien & Müller €=2")});
  EXPECT_EQ(d.SourceIsXml, 1);
  {
    db::Connection c(b.path());
    // No object has the number 77, so the export holds no index row. Unlike the refusal of the
    // models file above, this failure also clears the previous list and path.
    interchange::ExportObjectsToXml(c, "tbl_UserInstances", kb::kUserInstances, {77}, file("empty.xml"));
  }
  open(d, file("empty.xml"));
  EXPECT_EQ(dialogs.messageTexts(), QStringList{kInvalidXml});
  EXPECT_EQ(d.listImportTables->count(), 0);
  EXPECT_TRUE(d.txtDBPath->text().isEmpty());
  dialogs.clear();

  // Select All ticks and clears every item; a mouse-down sets the box from the ticks without
  // changing them.
  open(d, mdb);
  d.chkSelectAll->setChecked(true);
  EXPECT_EQ(d.listImportTables->item(2)->checkState(), Qt::Checked);
  d.chkSelectAll->setChecked(false);
  EXPECT_EQ(d.listImportTables->item(0)->checkState(), Qt::Unchecked);
  // Ticking the items leaves the box as it is; the mouse-down handler is what works it out from
  // the ticks, and with all three ticked it turns on.
  tick(d, {0, 1, 2});
  d.listImportTables_MouseDown();
  EXPECT_TRUE(d.chkSelectAll->isChecked());
  d.listImportTables->item(1)->setCheckState(Qt::Unchecked);
  d.show();
  // A press on item 0 while item 1 is unticked turns the box off. Turning it off by hand would
  // clear the items, as above, so the check that items 0 and 2 stay ticked shows that this change
  // did not run on to them.
  QTest::mousePress(d.listImportTables->viewport(), Qt::LeftButton, {},
                    d.listImportTables->visualItemRect(d.listImportTables->item(0)).center());
  EXPECT_FALSE(d.chkSelectAll->isChecked());
  EXPECT_EQ(d.listImportTables->item(0)->checkState(), Qt::Checked);
  EXPECT_EQ(d.listImportTables->item(2)->checkState(), Qt::Checked);
  EXPECT_FALSE(d.SelectAllGuard);
}

TEST_F(ImportDialog, ImportsFromTheFileMenuAndThePopup) {
  ASSERT_TRUE(start());
  const QString target = openUser(store::LeftInsUser, "user instances.zyn");
  const QString mdb = version1File();
  QStringList status;
  bool framePaintedWhileOpen = true;
  // Queued before the menu is triggered, because the trigger does not return while the dialog is
  // open. The timer fires inside the dialog's own event loop, where the dialog is the active modal
  // widget.
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<Dialog_Import*>(QApplication::activeModalWidget());
    ASSERT_TRUE(d);
    framePaintedWhileOpen = matcher::MdiFrame::mdiMain()->updatesEnabled();
    // Connected before the import starts so that its very first status text is caught too.
    QObject::connect(d->SBarImport, &QStatusBar::messageChanged, [&status](const QString& s) { status << s; });
    dialogs.queueFile(mdb);
    d->cmdOpenDB->click();
    tick(*d, {0, 1});
    d->cmdImport->click();
  });
  // The program's own commands behind the menu, not the harness's stand-ins.
  matcher::ShellCommands* scripted = matcher::Shell().commands;
  matcher::Shell().commands = &matcher::Shell().programCommands;
  // As the File menu does when it opens.
  matcher::MatcherMain::instance()->EnableLinkedCommands();
  ASSERT_TRUE(matcher::MatcherMain::instance()->menuItem("MenuFile_ImportInsLeft")->isEnabled());
  matcher::MatcherMain::instance()->menuItem("MenuFile_ImportInsLeft")->trigger();
  matcher::Shell().commands = scripted;
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messageTexts().join("; ").toStdString();
  EXPECT_TRUE(framePaintedWhileOpen);
  EXPECT_TRUE(matcher::MdiFrame::mdiMain()->updatesEnabled());
  // The first layout reports a number alone. The other importers add the title, as in "Importing
  // mine 1 of 30: Mine 01", so the two forms are expected separately.
  EXPECT_EQ(status, (QStringList{"Preparing to import...", "Importing mine 1 of 2.", "Importing mine 2 of 2.", "Ready."}));
  EXPECT_EQ(ui::currentStatus(), "Ready.");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  {
    db::Connection c(target);
    EXPECT_EQ(c.query("SELECT Title FROM tbl_UserInstances WHERE NodeID > 2 ORDER BY NodeID").rows().size(), 2);
    // Mine A gets 3 although Mine B has the lower number in the source: this importer goes by the
    // list's order.
    EXPECT_EQ(c.scalar("SELECT Title FROM tbl_UserInstances WHERE NodeID = 3").toString(), "Mine A");
  }
  treegrid::TreeGrid* tree = panes::PaneTree(store::LeftInsUser);
  ASSERT_EQ(tree->root(0)->childCount(), 3);
  EXPECT_EQ(tree->focusedNode(), tree->root(0)->child(2));

  // From the popup of the right models pane: a version-3 file, its objects without inherited rows.
  const QString models = openUser(store::RightMdlUser, "user models.zyn");
  const QString v3 = kbFile("three models.zyn", kb::ObjectKind::Model, 3);
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<Dialog_Import*>(QApplication::activeModalWidget());
    ASSERT_TRUE(d);
    dialogs.queueFile(v3);
    d->cmdOpenDB->click();
    d->chkSelectAll->click();
    d->cmdImport->click();
  });
  // The popup command takes its pane from the active tab, so this must be set before the command
  // runs.
  matcher::Shell().ActiveTabKey = store::RightMdlUser;
  matcher::MenuTVEdit_Import_Click();
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messageTexts().join("; ").toStdString();
  db::Connection c(models);
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tbl_UserModels WHERE NodeID > 2").toInt(), 2);
  // The source table has a trunk row and an inherited row; just the trunk row arrives.
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tbl_0000000003").toInt(), 1);
  EXPECT_EQ(panes::PaneTree(store::RightMdlUser)->root(0)->childCount(), 3);

  // Cancel closes it and imports nothing.
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<Dialog_Import*>(QApplication::activeModalWidget());
    ASSERT_TRUE(d);
    d->cmdCancel->click();
  });
  matcher::MenuTVEdit_Import_Click();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // Root row, "Own" and the two objects imported before: the cancelled dialog added none.
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tbl_UserModels").toInt(), 4);

  // An XML export file into the left instances pane: no scratch file stays behind.
  const QString xml = xmlFile("instances.xml", kb::ObjectKind::Instance);
  {
    Dialog_Import d(store::LeftInsUser, host);
    open(d, xml);
    EXPECT_EQ(items(d), (QStringList{"Alpha=3", "Beta=2"}));
    d.chkSelectAll->setChecked(true);
    d.cmdImport_Click();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messageTexts().join("; ").toStdString();
  }
  db::Connection user(target);
  // Numbers run on in the target: Mine A and Mine B hold 3 and 4, so Alpha becomes 5 and Beta,
  // second in the XML file, becomes 6.
  EXPECT_EQ(user.scalar("SELECT Title FROM tbl_UserInstances WHERE NodeID = 6").toString(), "Beta");
  EXPECT_EQ(user.scalar("SELECT COUNT(*) FROM tbl_0000000006").toInt(), 1);
  EXPECT_EQ(tree->root(0)->childCount(), 5);
  EXPECT_TRUE(QDir(bu("")).entryList({"*.xob"}, QDir::Files).isEmpty());
}

TEST_F(ImportDialog, AFailedImportIsReportedAndTheObjectsBeforeItKept) {
  ASSERT_TRUE(start());
  const QString target = openUser(store::LeftInsUser, "user instances.zyn");
  const QString mdb = version1File();
  {
    Dialog_Import d(store::LeftInsUser, host);
    open(d, mdb);
    tick(d, {0, 2});  // Mine A, Mine D
    d.cmdImport_Click();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].text.startsWith("The import of Mine D failed.\r\nThe referring node 51"))
        << dialogs.messages()[0].text.toStdString();
    EXPECT_TRUE(dialogs.messages()[0].text.endsWith("\r\n\r\nImported before it and kept: Mine A."))
        << dialogs.messages()[0].text.toStdString();
    EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Critical);
    EXPECT_EQ(dialogs.messages()[0].title, "Importing...");
    // The dialog closes as accepted even after a failure, because objects before the failing one
    // may already be in the target.
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(ui::currentStatus(), "Ready.");
  }
  {
    db::Connection c(target);
    EXPECT_EQ(c.scalar("SELECT Title FROM tbl_UserInstances WHERE NodeID > 2").toString(), "Mine A");
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tbl_UserInstances").toInt(), 3);
  }
  // The failure must not leave the pane's connection in a transaction, or later work in the pane
  // would join it. The tree then shows "Own" and Mine A.
  EXPECT_FALSE(store::GetPaneConnection(store::LeftInsUser)->inTransaction());
  EXPECT_EQ(panes::PaneTree(store::LeftInsUser)->root(0)->childCount(), 2);
  dialogs.clear();

  // A target without its root row: the one box, whatever the importer.
  store::GetPaneConnection(store::LeftInsUser)->execute("UPDATE tbl_UserInstances SET ParentNodeID = 5 WHERE ParentNodeID = 0");
  // After the update no row has parent 0, so there is no root to hang objects under. The two
  // sources go through different importers, one for the first layout and one for the later ones,
  // and both must give the same box and add nothing.
  for (const QString& source : {mdb, kbFile("three.zyn", kb::ObjectKind::Instance, 3)}) {
    Dialog_Import d(store::LeftInsUser, host);
    open(d, source);
    tick(d, {0});
    d.cmdImport_Click();
    ASSERT_EQ(dialogs.messages().size(), 1) << source.toStdString();
    EXPECT_EQ(dialogs.messages()[0].text,
              "A database inconsistency has been detected.  Import \r\ncan not be performed.  Please contact Tarnwell"
              "\r\nfor assistance.");
    EXPECT_EQ(dialogs.messages()[0].title, "Database Inconsistency Detected");
    EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Critical);
    dialogs.clear();
  }
  db::Connection c(target);
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tbl_UserInstances").toInt(), 3);
}

TEST_F(ImportDialog, ACutOrOversizedXmlFileIsToldInTheSystemsWords) {
  ASSERT_TRUE(start());
  const QString target = openUser(store::LeftInsUser, "user instances.zyn");
  const QString xml = xmlFile("instances.xml", kb::ObjectKind::Instance);
  QByteArray text;
  {
    QFile f(xml);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    text = f.readAll();
  }
  const auto write = [&](const QByteArray& bytes) {
    QFile f(xml);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  };
  // Each call makes a fresh dialog, so the list is read from the file as last written and not kept
  // from an earlier opening.
  const auto importAll = [&] {
    Dialog_Import d(store::LeftInsUser, host);
    open(d, xml);
    d.chkSelectAll->setChecked(true);
    d.cmdImport_Click();
  };

  // Cut short in the rows of Beta, the second object of the file: the box names the user's file,
  // not the scratch copy, and says what came before.
  write(text.left(text.indexOf("<dataTable TID='2'>") + 30));
  // The section tag of TID 2 is 19 characters long, so the cut at 30 leaves 11 characters after
  // it, too few for a whole row. Alpha's section stands before it and is complete.
  importAll();
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_EQ(dialogs.messages()[0].text,
            "The import of Beta failed.\r\nThe file " + xml +
                " ends before the rows of this object, or holds none: it may have been cut short.\r\n\r\n"
                "Imported before it and kept: Alpha.");
  EXPECT_FALSE(dialogs.messages()[0].text.contains(bu("")));
  {
    db::Connection c(target);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tbl_UserInstances WHERE NodeID > 2").toInt(), 1);
    EXPECT_EQ(c.scalar("SELECT Title FROM tbl_UserInstances WHERE NodeID = 3").toString(), "Alpha");
  }
  dialogs.clear();

  // A title of 50 MB: listed cut short; its import refused with the rule it breaks, no statement.
  QByteArray huge = text;
  // The replacement adds 52,428,800 characters. It changes the index entry's title while the
  // object keeps its number, so the entry is still listed.
  huge.replace("Title='Alpha'", "Title='" + QByteArray(50 * 1024 * 1024, 'A') + "'");
  write(huge);
  // Frees the large buffer before the dialog reads the same amount back from the file.
  huge.clear();
  {
    Dialog_Import d(store::LeftInsUser, host);
    open(d, xml);
    ASSERT_EQ(d.listImportTables->count(), 2);
    // Two lengths apply: the list shows 255 characters and an ellipsis, the box below shows 100
    // and an ellipsis.
    EXPECT_EQ(d.listImportTables->item(0)->text(), QString(255, 'A') + "...");
    d.listImportTables->item(0)->setCheckState(Qt::Checked);
    d.cmdImport_Click();
  }
  ASSERT_EQ(dialogs.messages().size(), 1);
  const QString box = dialogs.messages()[0].text;
  EXPECT_EQ(box, "The import of " + QString(100, 'A') +
                     "... failed.\r\nA text is longer than the 255 characters that the field Title holds.\r\n\r\n"
                     "No object was imported before it.");
  db::Connection c(target);
  // Still the one Alpha imported from the cut file; the refused object left no row.
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tbl_UserInstances WHERE NodeID > 2").toInt(), 1);
}

namespace {

// A knowledge base of n instances "Mine 01" ... each with a few rows, and its XML export.
struct ManyObjects {
  QString zyn, xml;
};
ManyObjects manyObjects(const QString& folder, int n) {
  ManyObjects m{folder + "/many.zyn", folder + "/many.xml"};
  KnowledgeBaseBuilder b(m.zyn, kb::ObjectKind::Instance);
  QList<qint64> ids;
  for (int i = 1; i <= n; ++i) {
    // The zero padding makes title order equal number order, so Mine 02 comes before Mine 10 and
    // both importers go through the objects in the same sequence.
    const QString title = QString("Mine %1").arg(i, 2, 10, QLatin1Char('0'));
    ids << b.addObject(title);
    // Four rows each and none inherited, so a whole imported object must show exactly four rows of
    // its own.
    b.addRows(ids.last(), {Node(1, 0, "trunk", "Instance", title), Node(2, 1, "single", "Country", "Chile"),
                           Node(3, 1, "multiple", "Commodity"), Node(4, 3, "member", "Commodity", "Cu")});
  }
  b.write();
  db::Connection c(m.zyn);
  interchange::ExportObjectsToXml(c, "tbl_UserInstances", kb::kUserInstances, ids, m.xml);
  return m;
}

// Each object of the target after its own "Own": its title and its own rows, for a comparison.
QStringList objectsOf(const QString& path) {
  // Read-only, so that the comparison cannot change the target it examines.
  db::Connection c(path, db::Connection::Mode::ReadOnly);
  QStringList out;
  const db::Recordset objects = c.query("SELECT NodeID, Title FROM tbl_UserInstances WHERE NodeID > 2 ORDER BY NodeID");
  for (const QVariantList& o : objects.rows()) {
    const QString t = kb::NodeTableName(o.value(0).toLongLong());
    // Inherited rows are left out of the count because an import may add them itself. The object's
    // second table, with "_In" after its name, is reported as "counts"; an object written in part
    // would show fewer rows or "no counts".
    out << o.value(1).toString() + ": " +
               c.scalar("SELECT COUNT(*) FROM [" + t + "] WHERE NodeType <> 'inherited'").toString() + " rows, " +
               (kb::IsObjectTable(c, t + "_In") ? "counts" : "no counts");
  }
  return out;
}

}  // namespace

TEST_F(ImportDialog, AnImportRunsOffTheWindowsThreadShowsEachObjectAndStopsAtCancel) {
  ASSERT_TRUE(start());
  const ManyObjects many = manyObjects(appDir_.path(), 30);
  for (const QString& source : {many.xml, many.zyn}) {
    SCOPED_TRACE(source.toStdString());
    // A target for each source type, so the second run also starts with "Own" alone and numbers
    // its objects from 3.
    const QString target = openUser(store::LeftInsUser, "user " + QFileInfo(source).suffix() + ".zyn");
    Dialog_Import d(store::LeftInsUser, host);
    open(d, source);
    ASSERT_EQ(d.listImportTables->count(), 30);
    d.chkSelectAll->setChecked(true);
    QStringList shown;
    bool timerFired = false, timerFiredWhileImporting = false, paneInTransaction = false;
    // The test steers the import from its status texts: this handler runs in the window's thread
    // while the import is under way.
    QObject::connect(d.SBarImport, &QStatusBar::messageChanged, &d, [&](const QString& text) {
      shown << text;
      // A timer of zero length can fire just when the event loop turns. Having fired by the fifth
      // object, it shows that the window's thread was not blocked by the import.
      if (text.startsWith("Importing mine 1 of"))
        QTimer::singleShot(0, &d, [&] { timerFired = true; });
      // The pane's own connection must stay out of a transaction during the import, so the pane is
      // not tied to the writing of an object.
      if (text.startsWith("Importing mine 3 of"))
        paneInTransaction = store::GetPaneConnection(store::LeftInsUser)->inTransaction();
      if (text.startsWith("Importing mine 5 of")) {
        timerFiredWhileImporting = timerFired;
        EXPECT_FALSE(d.cmdImport->isEnabled());
        EXPECT_FALSE(d.listImportTables->isEnabled());
        EXPECT_TRUE(d.cmdCancel->isEnabled());
        // Cancel is pressed while object 5 is shown. That object is still finished, which gives 5
        // of 30, and the button is disabled at once so that it cannot be pressed twice.
        d.cmdCancel->click();
        EXPECT_FALSE(d.cmdCancel->isEnabled());
      }
    });
    d.cmdImport_Click();
    EXPECT_TRUE(timerFiredWhileImporting);
    EXPECT_FALSE(paneInTransaction);
    EXPECT_EQ(shown.mid(0, 5), (QStringList{"Importing mine 1 of 30: Mine 01", "Importing mine 2 of 30: Mine 02",
                                            "Importing mine 3 of 30: Mine 03", "Importing mine 4 of 30: Mine 04",
                                            "Importing mine 5 of 30: Mine 05"}));
    ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.messageTexts().join("; ").toStdString();
    EXPECT_EQ(dialogs.messages()[0].text, "The import was cancelled: 5 of 30 mines were imported.");
    EXPECT_EQ(dialogs.messages()[0].title, "Importing...");
    EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Information);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // The five shown, each whole; nothing of the sixth.
    EXPECT_EQ(objectsOf(target), (QStringList{"Mine 01: 4 rows, counts", "Mine 02: 4 rows, counts", "Mine 03: 4 rows, counts",
                                              "Mine 04: 4 rows, counts", "Mine 05: 4 rows, counts"}));
    {
      db::Connection c(target, db::Connection::Mode::ReadOnly);
      // The five imported objects hold 3 to 7, so 8 is the table the sixth would have had.
      EXPECT_FALSE(c.tableExists("tbl_0000000008"));
    }
    EXPECT_EQ(panes::PaneTree(store::LeftInsUser)->root(0)->childCount(), 6);
    EXPECT_FALSE(store::GetPaneConnection(store::LeftInsUser)->inTransaction());
    EXPECT_TRUE(QDir(bu("")).entryList({"*.xob"}, QDir::Files).isEmpty());
    dialogs.clear();
  }
}

TEST_F(ImportDialog, EntriesOfAnXmlFileThatCannotBeImportedAreNamed) {
  ASSERT_TRUE(start());
  KnowledgeBaseBuilder b(file("three.zyn"), kb::ObjectKind::Instance);
  for (const char* t : {"Alpha", "Beta", "Gamma"}) b.addRows(b.addObject(t), {Node(1, 0, "trunk", "Instance", t)});
  b.write();
  const QString xml = file("three.xml");
  {
    db::Connection c(b.path());
    // Titles and numbers run in the same order here, so an entry's place in the file is its TID
    // less one: Alpha is entry 1 with TID 2. The boxes name entries by place.
    interchange::ExportObjectsToXml(c, "tbl_UserInstances", kb::kUserInstances, {2, 3, 4}, xml);
  }
  QByteArray text;
  {
    QFile f(xml);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    text = f.readAll();
  }
  // Alpha (TID 2), Beta (3) and Gamma (4), in that order in the file.
  const struct {
    const char* name;
    QList<QPair<QByteArray, QByteArray>> edits;
    QStringList listed;
    QString box;
  } cases[] = {
      {"a TID that is no number", {{"<indexRow TID='2'", "<indexRow TID='two'"}}, {"Beta=3", "Gamma=4"},
       "These entries of the file " + xml + " cannot be imported and are not listed:\r\n"
       "The entry 1 (\"Alpha\") has the TID 'two', which is not a number."},
      {"a TID two entries carry", {{"<indexRow TID='4'", "<indexRow TID='2'"}}, {"Beta=3"},
       "These entries of the file " + xml + " cannot be imported and are not listed:\r\n"
       "The entries 1 (\"Alpha\") and 3 (\"Gamma\") carry the same TID 2."},
      {"no entry left",
       {{"<indexRow TID='2'", "<indexRow TID='3'"}, {"<indexRow TID='4'", "<indexRow TID=''"}}, {},
       kInvalidXml + "\r\n\r\nThese entries of the file " + xml + " cannot be imported and are not listed:\r\n"
       "The entries 1 (\"Alpha\") and 2 (\"Beta\") carry the same TID 3.\r\n"
       "The entry 3 (\"Gamma\") has the TID '', which is not a number."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QByteArray edited = text;
    for (const auto& [from, to] : c.edits) {
      // Guards the case itself: if the export's wording changed, the replacement would do nothing
      // and an unedited file would be tested. The edits touch index entries and leave the data
      // sections alone. In the last case Alpha takes Beta's TID 3 and Gamma's becomes empty, so
      // all three drop out.
      ASSERT_TRUE(edited.contains(from));
      edited.replace(from, to);
    }
    {
      QFile f(xml);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(edited);
    }
    Dialog_Import d(store::LeftInsUser, host);
    open(d, xml);
    EXPECT_EQ(items(d), c.listed);
    // The path is shown if at least one entry could be listed. Otherwise the file counts as
    // invalid, and its box starts with the general text before it names the entries.
    EXPECT_EQ(d.txtDBPath->text(), c.listed.isEmpty() ? QString() : xml);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, c.box);
    EXPECT_EQ(dialogs.messages()[0].title, "Invalid XML File");
    dialogs.clear();
  }
}

TEST_F(ImportDialog, TheClosingBoxNamesReferencesTheFileLacks) {
  ASSERT_TRUE(start());
  const QString target = openUser(store::LeftInsUser, "user instances.zyn");
  const QString R3 = "{33333333-3333-3333-3333-333333333333}";
  KnowledgeBaseBuilder b(file("dangling.zyn"), kb::ObjectKind::Instance);
  for (const char* t : {"Alpha", "Beta"}) {
    kb::NodeRow row = Node(2, 1, "single", "Country", "Chile");
    // The rows point to a GUID for which no reference is added, so the source itself lacks it.
    // Both objects use it, and the closing box is expected to name it once with both titles.
    row.Ref = R3;
    b.addRows(b.addObject(t), {Node(1, 0, "trunk", "Instance", t), row});
  }
  b.write();
  {
    db::Connection c(b.path());
    interchange::ExportObjectsToXml(c, "tbl_UserInstances", kb::kUserInstances, {2, 3}, file("dangling.xml"));
  }
  for (const QString& source : {file("dangling.xml"), b.path()}) {
    SCOPED_TRACE(source.toStdString());
    Dialog_Import d(store::LeftInsUser, host);
    open(d, source);
    d.chkSelectAll->setChecked(true);
    d.cmdImport_Click();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, "The imported mines use references that the file " + source +
                                              " does not hold; they were not created:\r\n" + R3 + " (Alpha and Beta)");
    EXPECT_EQ(dialogs.messages()[0].title, "Importing...");
    EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Information);
    dialogs.clear();
  }
  db::Connection c(target);
  // Two objects from each source: the XML file's get 3 and 4, the knowledge base's 5 and 6. Table
  // 6 keeps the GUID in its row, while the target's reference table gains no entry for it.
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tbl_UserInstances WHERE NodeID > 2").toInt(), 4);
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tbl_0000000006 WHERE Ref = ?", {R3}).toInt(), 1);
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tbl_References WHERE RefGUID = ?", {R3}).toInt(), 0);
}

TEST_F(ImportDialog, TheMainWindowRepaintsBehindTheDialog) {
  ASSERT_TRUE(start());
  openUser(store::LeftInsUser, "user instances.zyn");
  QWidget* frame = matcher::MdiFrame::mdiMain();
  ASSERT_TRUE(frame);
  // A window that is not yet exposed gets no paint events, so without this wait the test could
  // fail for reasons outside the dialog.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(frame, kWindowPatienceMs));
  struct PaintSeen : QObject {
    bool seen = false;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) seen = true;
      // Returning false lets the event go on to the window, so the filter watches the painting
      // without replacing it.
      return false;
    }
  } paints;
  bool painted = false;
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<Dialog_Import*>(QApplication::activeModalWidget());
    ASSERT_TRUE(d);
    frame->installEventFilter(&paints);
    frame->update();
    // Waiting here keeps events running while the dialog is still open, so the paint is seen
    // behind it and not after it closes. The cancel click at the end lets the menu call return.
    painted = QTest::qWaitFor([&] { return paints.seen; }, kWindowPatienceMs);
    frame->removeEventFilter(&paints);
    d->cmdCancel->click();
  });
  matcher::Shell().ActiveTabKey = store::LeftInsUser;
  matcher::MenuTVEdit_Import_Click();
  EXPECT_TRUE(painted);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A picture of the dialog on a source of the first layout, for a person to look at: runs only
// when TQ_SHOTS_DIR names a folder and the program has a real display.
TEST_F(ImportDialog, Picture) {
  const QString dir = qEnvironmentVariable("TQ_SHOTS_DIR");
  if (dir.isEmpty() || QGuiApplication::platformName() == "offscreen") GTEST_SKIP() << "no TQ_SHOTS_DIR or display";
  ASSERT_TRUE(start());
  openUser(store::LeftInsUser, "user instances.zyn");
  // The main window is passed as parent here so that the picture shows the dialog as a child of
  // its real owner.
  Dialog_Import d(store::LeftInsUser, host, matcher::MdiFrame::mdiMain());
  open(d, version1File());
  tick(d, {0, 2});
  d.listImportTables->setCurrentRow(2);
  d.show();
  ASSERT_TRUE(test::readyToGrab(&d));
  EXPECT_TRUE(d.grab().save(dir + "/dialog-import-version1.png"));
}

// A NodeID the counter of an object's rows cannot take (below 1, above the 32-bit range, or one
// after which the inherited rows the import adds have no number left) refuses its object in the
// box, its row named, before the database numbers rows past the range; the object before it in
// the file stays imported.
// A knowledge base whose object holds a row numbered past the counter: that object is refused by
// the row in the words of the XML import, nothing of it is copied, the object before it stays.
TEST_F(ImportDialog, ACopiedRowTheCounterCannotHaveNumberedIsRefusedByName) {
  ASSERT_TRUE(start());
  const QString target = openUser(store::LeftInsUser, "user instances.zyn");
  const QString source = kbFile("instances.zyn", kb::ObjectKind::Instance);
  // Table 3 is Alpha's, and its row 2 is the inherited one. The number 3000000000 is above
  // 2147483647, so the object is refused even for a row of a kind that an import does not copy.
  db::Connection(source).executeNative("UPDATE tbl_0000000003 SET NodeID = 3000000000 WHERE NodeID = 2");
  {
    Dialog_Import d(store::LeftInsUser, host);
    open(d, source);
    d.chkSelectAll->setChecked(true);
    d.cmdImport_Click();
  }
  EXPECT_EQ(dialogs.messageTexts(),
            QStringList{"The import of Alpha failed.\r\nThe row 3000000000 (Age - old) has a NodeID above 2147483647, "
                        "the highest a knowledge base numbers a row.\r\n\r\nImported before it and kept: Beta."});
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_EQ(dialogs.messages()[0].title, "Importing...");
  EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Critical);
  dialogs.clear();
  db::Connection c(target);
  EXPECT_EQ(c.scalar("SELECT GROUP_CONCAT(Title) FROM tbl_UserInstances WHERE NodeID > 2").toString(), "Beta");
  // Beta took 3, so Alpha would have been 4; neither its index row nor its table may remain.
  EXPECT_FALSE(c.tableExists("tbl_0000000004"));
  EXPECT_EQ(panes::PaneTree(store::LeftInsUser)->root(0)->childCount(), 2);
}

// The index table's counter at its end: the object it can no longer number is refused by name,
// nothing of it written, whether it comes from a knowledge base or from an XML file; the box
// says which objects were imported and which were not.
TEST_F(ImportDialog, AnObjectTheCounterCanNoLongerNumberIsRefusedByName) {
  ASSERT_TRUE(start());
  const QString target = openUser(store::LeftInsUser, "user instances.zyn");
  // SQLite gives the next row one more than the stored sequence value, so after 2147483646 exactly
  // one object can still be numbered, as 2147483647.
  store::GetPaneConnection(store::LeftInsUser)
      ->executeNative("UPDATE sqlite_sequence SET seq = 2147483646 WHERE name = 'tbl_UserInstances'");
  const QString why = "The counter of the knowledge base's objects has reached 2147483647, the highest number a "
                      "knowledge base gives an object, so no object can be added to it.";
  const struct {
    QString source;
    QString box;
  } cases[] = {
      // The copy takes Beta (2) first and numbers it 2147483647.
      {kbFile("instances.zyn", kb::ObjectKind::Instance),
       "The import of Alpha failed.\r\n" + why + "\r\n\r\nImported before it and kept: Beta."},
      // The file lists Alpha first.
      {xmlFile("instances.xml", kb::ObjectKind::Instance),
       "The import of Alpha failed.\r\n" + why +
           "\r\n\r\nNo object was imported before it.\r\nNot imported, as the import stopped at it: Beta."},
  };
  // The order of the cases matters, as both use the same target. The first spends the last number
  // on Beta; the second then finds the counter at its end and fails on its first object, Alpha.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source.toStdString());
    {
      Dialog_Import d(store::LeftInsUser, host);
      open(d, c.source);
      d.chkSelectAll->setChecked(true);
      d.cmdImport_Click();
    }
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, c.box);
    EXPECT_EQ(dialogs.messages()[0].title, "Importing...");
    EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Critical);
    dialogs.clear();
    db::Connection user(target, db::Connection::Mode::ReadOnly);
    // The same contents are expected after both rounds, as the second adds nothing. The check on
    // table names then makes sure that no table was created under 2147483648, one past the limit.
    EXPECT_EQ(user.scalar("SELECT GROUP_CONCAT(NodeID || ':' || Title, ', ') FROM tbl_UserInstances WHERE NodeID > 1")
                  .toString(),
              "2:Own, 2147483647:Beta");
    EXPECT_EQ(user.scalar("SELECT COUNT(*) FROM sqlite_master WHERE name LIKE 'tbl_2147483648%'").toInt(), 0);
    EXPECT_EQ(panes::PaneTree(store::LeftInsUser)->root(0)->childCount(), 2);
  }
}

TEST_F(ImportDialog, ANodeIDTheCounterCannotTakeIsRefusedByName) {
  ASSERT_TRUE(start());
  // Cu skarn and Porphyry Cu, shipped models that inherit rows, in that order in the file;
  // Porphyry Cu exported with one more row at the end of its section.
  const QString source = file("models.zyn");
  KnowledgeBaseBuilder(source, kb::ObjectKind::Model).write();
  const QString xml = file("models.xml");
  {
    db::Connection c(source);
    interchange::CopySelectedObjects(4, kb::kUserModels, {2, 9}, "tbl_Models", db("TQ_sys_models.zyn"), "tbl_UserModels", c);
    // The two shipped models, 2 and 9 in their own knowledge base, must arrive as 2 and 3. These
    // titles are asserted because the sections are looked up by TID below.
    ASSERT_EQ(c.scalar("SELECT Title FROM tbl_UserModels WHERE NodeID = 2").toString(), "Porphyry Cu");
    ASSERT_EQ(c.scalar("SELECT Title FROM tbl_UserModels WHERE NodeID = 3").toString(), "Cu skarn");
    interchange::ExportObjectsToXml(c, "tbl_UserModels", kb::kUserModels, {2, 3}, xml);
  }
  QByteArray exported;
  {
    QFile f(xml);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    exported = f.readAll();
  }
  // Finds the closing tag of Porphyry Cu's section, where each case inserts its extra row. The
  // assertion after it confirms that Cu skarn's section comes earlier, which is why Cu skarn is
  // imported before the failure.
  const qsizetype end = exported.indexOf("\t\t</dataTable>", exported.indexOf("<dataTable TID='2'>"));
  ASSERT_GT(end, exported.indexOf("<dataTable TID='3'>"));
  const QString above = "has a NodeID above 2147483647, the highest a knowledge base numbers a row.";
  const QString below = "has a NodeID below 1, the lowest a knowledge base numbers a row.";
  const struct {
    QByteArray nodeId;
    QString reason;
  } cases[] = {
      {"9223372036854775807", "The row 9223372036854775807 (Comment - late) " + above},
      {"0", "The row 0 (Comment - late) " + below},
      {"-5", "The row -5 (Comment - late) " + below},
      {"2147483647",
       "The row 2147483647 (Comment - late) leaves no NodeID up to 2147483647, the highest a knowledge base numbers a "
       "row, for the rows this object inherits."},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nodeId.toStdString());
    // A new target for each case, so that Cu skarn gets number 3 every time.
    const QString target = openUser(store::LeftMdlUser, QString("user models %1.zyn").arg(++n));
    QByteArray text = exported;
    // The extra row hangs under row 1 of the object and is otherwise ordinary, so its NodeID alone
    // decides the outcome. The value 2147483647 is itself in range but is refused because the
    // inherited rows would need higher numbers; 0 and -5 fail at the lower end.
    text.insert(end, "\t\t\t<dataRow NodeID='" + c.nodeId +
                         "' ParentNodeID='1' NodeType='single' Attribute='Comment' NodeValue='late'/>\n");
    {
      QFile f(xml);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(text);
    }
    {
      Dialog_Import d(store::LeftMdlUser, host);
      open(d, xml);
      d.chkSelectAll->setChecked(true);
      d.cmdImport_Click();
    }
    EXPECT_EQ(dialogs.messageTexts(),
              QStringList{"The import of Porphyry Cu failed.\r\n" + c.reason + "\r\n\r\nImported before it and kept: Cu skarn."});
    for (const auto& m : dialogs.messages()) {
      EXPECT_EQ(m.title, "Importing...");
      EXPECT_EQ(m.icon, ui::Icon::Critical);
    }
    dialogs.clear();
    db::Connection user(target);
    EXPECT_EQ(user.scalar("SELECT Title FROM tbl_UserModels WHERE NodeID > 2").toString(), "Cu skarn");
    EXPECT_EQ(user.scalar("SELECT COUNT(*) FROM tbl_UserModels WHERE NodeID > 3").toInt(), 0);
    // Shows that importing a model does add inherited rows, which the case of 2147483647 depends
    // on. The refused model would have been 4 and must leave no table.
    EXPECT_GT(user.scalar("SELECT COUNT(*) FROM tbl_0000000003 WHERE NodeType = 'inherited'").toInt(), 0);
    EXPECT_FALSE(user.tableExists("tbl_0000000004"));
  }
}

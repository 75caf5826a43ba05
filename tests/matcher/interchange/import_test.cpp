/*
 * Imports objects from older knowledge base files into a newly built target database and checks
 * the stored rows as text, with cells joined by bars. Each import test writes its source file into
 * a scratch directory, opens a target that already holds one object and one reference, runs an
 * importer and then queries the index table, the per-object node tables and the references table.
 * The target's own object has NodeID 2, so the first import becomes NodeID 3 with the node table
 * tbl_0000000003. The remaining tests feed small XML texts to the header and index row readers,
 * where the order and count of entries decide which are listed and which are reported as left out.
 */
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <optional>

#include "KnowledgeBaseBuilder.h"
#include "kb/Identify.h"
#include "kb/Inheritance.h"
#include "kb/KnowledgeBase.h"
#include "kb/Ontology.h"
#include "matcher/interchange/CopyObjects.h"
#include "matcher/interchange/ImportDialog.h"
#include "matcher/interchange/Importers.h"
#include "matcher/interchange/XmlExport.h"
#include "platform/db/Database.h"
#include "test_support.h"

using namespace tq;
using namespace tq::interchange;
using namespace tq::test;

namespace {

// The GUID of the reference that the target holds before an import. Finding it in a copied row's
// Ref proves that the author text was matched to the existing reference instead of making a new
// one.
const QString R9 = "{99999999-9999-9999-9999-999999999999}";
// The expected Ref of copied rows whose source text is 'System' or 'N/A' in whatever case, or
// empty. Such texts add no reference of their own.
const QString Void = kb::kVoidReferenceGUID;
// Exactly 60 characters long, ending in three dots. The text must reach the Authors column
// unaltered.
const QString Long60 = "Alvarez, Bertrand, Castellanos, Dumont and Eriksson 2003 ...";

// Builds a source row with fixed dates, editor and ontology versions. Because these values lie far
// from the time of the run, an import that stamped its own values instead of carrying the source's
// over would show up in the comparisons.
kb::NodeRow old(qint64 id, qint64 parent, const QString& type, const QString& attribute, const QString& value,
                const QString& ref, const QString& comment = {}) {
  kb::NodeRow r = Node(id, parent, type, attribute, value);
  r.Ref = ref;
  r.Comment = comment;
  r.KBElement = attribute + " - " + value;
  r.DateAdded = "1999-01-02 03:04:05";
  r.DateModified = "2000-06-07 08:09:10";
  r.EntBy = "JS";
  r.OntVerIn = 1;
  r.OntVerOut = -1;
  return r;
}

// The one tree of a file of the first layout: Mine B (10) with a comment, single, multiple,
// member and referring nodes (NodeID 40000), an inherited node with a child; Mine A (20); Mine C
// (30), never chosen; Mine D (50), whose referring node points into Mine A.
QVector<kb::NodeRow> version1Rows() {
  // Row 40000 stands last although its parent is 10, so its place in Mine B has to come from
  // ParentNodeID and not from being next to its siblings. Its value 15 names the HostRock row of
  // the same mine, whereas row 51 names row 21 of another mine.
  return {old(1, 0, "root", "root", "Instances:", ""),
          old(10, 1, "trunk", "Instance", "Mine B", "System", "An old mine"),
          old(11, 10, "single", "Country", "Chile", "N/A"),
          old(12, 10, "multiple", "Commodity", "", "n/A"),
          old(13, 12, "member", "Commodity", "Cu", "Smith 1990"),
          old(14, 12, "member", "Commodity", "Mo", Long60),
          old(15, 10, "single", "HostRock", "granite", "Smith 1990"),
          old(17, 10, "inherited", "Age", "old", "Only Inherited 1999"),
          old(18, 17, "single", "Grade", "high", "Below Inherited 1998"),
          old(20, 1, "trunk", "Instance", "Mine A", "Jones 2001"),
          old(21, 20, "single", "Country", "Peru", "Jones 2001"),
          old(30, 1, "trunk", "Instance", "Mine C", "System"),
          old(31, 30, "single", "Country", "Iran", "Unchosen 1980"),
          old(50, 1, "trunk", "Instance", "Mine D", "System"),
          old(51, 50, "referring", "HostedBy", "21", "System"),
          old(40000, 10, "referring", "HostedBy", "15", "SYSTEM")};
}

// A user instance knowledge base holding one object and the reference 'smith 1990'.
QString buildTarget(const ScratchDir& dir, const QString& name = "target.zyn",
                    kb::ObjectKind kind = kb::ObjectKind::Instance) {
  // The kind decides the index table, tbl_UserInstances or tbl_UserModels, and with it the
  // attribute of the trunk row. Callers must pass the same kind and table to the importer.
  KnowledgeBaseBuilder b(dir.file(name), kind);
  b.addRows(b.addObject("Own"), {Node(1, 0, "trunk", kind == kb::ObjectKind::Model ? "DepositClass" : "Instance", "Own")});
  // Written in lower case while the source rows say 'Smith 1990', so a match shows that author
  // texts are compared without regard to case.
  b.addReference({{"RefGUID", R9}, {"Authors", "smith 1990"}, {"RefYear", 1990}});
  b.write();
  return b.path();
}

}  // namespace

// Mine B's source rows 10, 11, 12, 13, 14, 15 and 40000 become 1 to 7 in the copy, while 17 and 18
// are dropped. The referring row's value therefore changes from 15 to 6, the new number of the
// granite row. The referred row's KBElement gains ' <--', and the referring row's element is
// rebuilt from the target's value as 'HostedBy - granite -->'.
TEST(ImportVersion1, IdentifiesListsAndImportsObjectsWithReferencesFromAuthorTexts) {
  ScratchDir dir;
  const QString mdb = dir.file("old export.mdb");
  WriteVersion1File(mdb, {"tbl_Export_Instances"}, version1Rows());
  kb::DatabaseIdentity id;
  ASSERT_TRUE(kb::IdentifyDatabase(mdb, id));
  EXPECT_EQ(id.VersionID, 1);
  EXPECT_EQ(id.DBType, 3);
  EXPECT_EQ(id.IndexTableName, "tbl_Export_Instances");

  db::Connection target(buildTarget(dir));
  QStringList status;
  // Captures the list by reference, so clearing it before the second import is enough to collect
  // that run's messages on their own.
  const auto note = [&status](const QString& s) { status << s; };
  ImportVersion1Objects(3, {10}, "tbl_Export_Instances", mdb, "tbl_UserInstances", target, note);
  EXPECT_EQ(status, (QStringList{"Preparing to import...", "Importing mine 1 of 1.", "Ready."}));

  // The index row takes its title and comment from the trunk row and hangs below the root row 1.
  // The other descriptive cells stay Null, unlike in a version 2 import, where they arrive empty.
  EXPECT_EQ(RowTexts(target, "SELECT * FROM tbl_UserInstances WHERE NodeID = 3"),
            QStringList{"3|1|trunk|Instance|Mine B|<null>|<null>|<null>|An old mine|<null>|<null>|<null>"});
  // This GUID is made during the import and differs from run to run, so it is read back and built
  // into the expected rows below.
  const QString g60 = target.scalar("SELECT RefGUID FROM tbl_References WHERE Authors = ?", {Long60}).toString();
  // 36 characters of GUID plus two braces. The assertion stops the test here, since an empty value
  // would make the later comparisons meaningless.
  ASSERT_EQ(g60.size(), 38);
  // Pre-order, new NodeIDs, the top row under 0, the inherited row and its child left out, the
  // referring row pointed at the copy of its target, both markers written.
  EXPECT_EQ(
      RowTexts(target,
               "SELECT NodeID, ParentNodeID, NodeType, Attribute, NodeValue, KBElement, Ref, Comment, "
               "DateAdded, DateModified, EntBy, OntVerIn, OntVerOut FROM tbl_0000000003 ORDER BY NodeID"),
      (QStringList{
          "1|0|trunk|Instance|Mine B|Instance - Mine B|" + Void +
              "|An old mine|1999-01-02 03:04:05|2000-06-07 08:09:10|JS|1|-1",
          "2|1|single|Country|Chile|Country - Chile|" + Void +
              "|<null>|1999-01-02 03:04:05|2000-06-07 08:09:10|JS|1|-1",
          "3|1|multiple|Commodity||Commodity - |" + Void + "|<null>|1999-01-02 03:04:05|2000-06-07 08:09:10|JS|1|-1",
          "4|3|member|Commodity|Cu|Commodity - Cu|" + R9 + "|<null>|1999-01-02 03:04:05|2000-06-07 08:09:10|JS|1|-1",
          "5|3|member|Commodity|Mo|Commodity - Mo|" + g60 + "|<null>|1999-01-02 03:04:05|2000-06-07 08:09:10|JS|1|-1",
          "6|1|single|HostRock|granite|HostRock - granite <--|" + R9 +
              "|<null>|1999-01-02 03:04:05|2000-06-07 08:09:10|JS|1|-1",
          "7|1|referring|HostedBy|6|HostedBy - granite -->|" + Void +
              "|<null>|1999-01-02 03:04:05|2000-06-07 08:09:10|JS|1|-1"}));
  // The companion table for inherited nodes is created even though the inherited rows were not
  // copied, and it stays empty.
  EXPECT_EQ(target.scalar("SELECT COUNT(*) FROM tbl_0000000003_In").toInt(), 0);
  // The one new reference holds its text as Authors and Null elsewhere; the texts of rows not
  // copied make none.
  EXPECT_EQ(RowTexts(target, "SELECT * FROM tbl_References WHERE RefGUID = ?", {g60}),
            QStringList{g60 + "|" + Long60 +
                        "|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>"});
  // The three are System, 'smith 1990' and the new long text.
  EXPECT_EQ(target.scalar("SELECT COUNT(*) FROM tbl_References").toInt(), 3);

  // A second import reuses the references made by the first; Mine A makes its own.
  status.clear();
  // Mine B is chosen again on purpose. An object with the same title is neither skipped nor
  // overwritten, so it is stored a second time as NodeID 4 and Mine A follows as 5.
  ImportVersion1Objects(3, {10, 20}, "tbl_Export_Instances", mdb, "tbl_UserInstances", target, note);
  EXPECT_EQ(status, (QStringList{"Preparing to import...", "Importing mine 1 of 2.", "Importing mine 2 of 2.", "Ready."}));
  EXPECT_EQ(RowTexts(target, "SELECT NodeID, Title FROM tbl_UserInstances WHERE NodeID > 2 ORDER BY NodeID"),
            (QStringList{"3|Mine B", "4|Mine B", "5|Mine A"}));
  // Equal Ref columns in both copies include the GUID generated by the first run, which proves
  // that it was found again by its text.
  EXPECT_EQ(RowTexts(target, "SELECT Ref FROM tbl_0000000004 ORDER BY NodeID"),
            RowTexts(target, "SELECT Ref FROM tbl_0000000003 ORDER BY NodeID"));
  const QString jones = target.scalar("SELECT RefGUID FROM tbl_References WHERE Authors = 'Jones 2001'").toString();
  EXPECT_EQ(RowTexts(target, "SELECT NodeID, ParentNodeID, Ref FROM tbl_0000000005 ORDER BY NodeID"),
            (QStringList{"1|0|" + jones, "2|1|" + jones}));
  // 'smith 1990' sorts before 'System' only when case is ignored. A binary ordering would put the
  // capital S first and fail this list.
  EXPECT_EQ(RowTexts(target, "SELECT Authors FROM tbl_References ORDER BY Authors"),
            (QStringList{Long60, "Jones 2001", "smith 1990", "System"}));
  EXPECT_FALSE(target.inTransaction());
}

// The ids are given as 20, 50, 10 so that one object succeeds, the next fails and one is still
// waiting. Mine B comes first in the file yet is reported as not imported, so version 1 objects
// are processed in the order requested.
TEST(ImportVersion1, AReferringNodeOutsideItsObjectUndoesThatObjectAlone) {
  ScratchDir dir;
  const QString mdb = dir.file("old.mdb");
  WriteVersion1File(mdb, {"tbl_Export_Instances"}, version1Rows());
  db::Connection target(buildTarget(dir));
  try {
    ImportVersion1Objects(3, {20, 50, 10}, "tbl_Export_Instances", mdb, "tbl_UserInstances", target);
    // FAIL records the failure and returns from the test without throwing, so the catch below
    // cannot swallow it.
    FAIL() << "no error";
  } catch (const ObjectCopyError& e) {
    EXPECT_EQ(e.title(), "Mine D");
    // The reason names the offending node by its source NodeID, attribute and value, here row 51
    // pointing at 21, and not by a number from the copy.
    EXPECT_TRUE(e.reason().contains("51 (HostedBy - 21)")) << e.reason().toStdString();
    // The objects before it are kept, the one after it is not imported: the report names both.
    EXPECT_EQ(e.importedBefore(), std::optional<QStringList>(QStringList{"Mine A"}));
    EXPECT_EQ(e.notImported(), std::optional<QStringList>(QStringList{"Mine B"}));
  }
  EXPECT_EQ(RowTexts(target, "SELECT NodeID, Title FROM tbl_UserInstances WHERE NodeID > 2 ORDER BY NodeID"),
            QStringList{"3|Mine A"});
  // The rollback has to cover the creation of the node table as well as the index row; otherwise a
  // table without an owner would remain.
  EXPECT_EQ(target.tables().filter("tbl_0000000004").size(), 0);
  // Mine A's reference stays because that object was finished before the failure. The long text of
  // Mine B is absent because its turn never came.
  EXPECT_EQ(RowTexts(target, "SELECT Authors FROM tbl_References ORDER BY Authors"),
            (QStringList{"Jones 2001", "smith 1990", "System"}));
  EXPECT_FALSE(target.inTransaction());
}

TEST(ImportVersion1, TheUserModelLayoutAndRefusals) {
  ScratchDir dir;
  const QString zyn = dir.file("old models.zyn");
  // The file is written with three tables, and identification has to pick tbl_UserModels as the
  // index table.
  WriteVersion1File(zyn, {"tbl_UserModels", "tbl_UserDepositTypes", "tbl_UserModels_BU"},
                    {old(1, 0, "root", "root", "Models:", ""), old(7, 1, "trunk", "DepositClass", "Skarn", "Lee 1977"),
                     old(8, 7, "single", "Age", "young", "lee 1977")});
  kb::DatabaseIdentity id;
  ASSERT_TRUE(kb::IdentifyDatabase(zyn, id));
  EXPECT_EQ(id.DBType, 2);
  EXPECT_EQ(id.IndexTableName, "tbl_UserModels");
  db::Connection target(buildTarget(dir, "models.zyn", kb::ObjectKind::Model));
  // No row has the id 99. It is passed over without an error, and the model with id 7 is still
  // imported.
  ImportVersion1Objects(2, {7, 99}, "tbl_UserModels", zyn, "tbl_UserModels", target);
  const QString lee = target.scalar("SELECT RefGUID FROM tbl_References WHERE Authors = 'Lee 1977'").toString();
  // 'Lee 1977' and 'lee 1977' occur within the same object and end in one reference, so a
  // reference made for an earlier row is already found for a later one.
  EXPECT_EQ(RowTexts(target, "SELECT NodeID, NodeValue, Ref FROM tbl_0000000003 ORDER BY NodeID"),
            (QStringList{"1|Skarn|" + lee, "2|young|" + lee}));
  EXPECT_EQ(ColumnLine(target, "tbl_0000000003_In").first(), "InheritedNodeID:INTEGER NOT NULL");
  EXPECT_EQ(target.columns("tbl_0000000003_In").size(), 5);

  // A table name that is none of the layout's, and a target without its root row.
  EXPECT_THROW(ImportVersion1Objects(2, {7}, "tbl_UserDepositTypes", zyn, "tbl_UserModels", target), db::DbError);
  // Imported index rows are placed below the root row, so without it there is no parent to attach
  // them to.
  target.execute("DELETE FROM tbl_UserModels WHERE ParentNodeID = 0");
  // Taken before the call to show that the missing root is noticed without leaving a new table
  // behind.
  const QStringList before = target.tables();
  EXPECT_THROW(ImportVersion1Objects(2, {7}, "tbl_UserModels", zyn, "tbl_UserModels", target), MissingRootError);
  EXPECT_EQ(target.tables(), before);
}

// Unlike version 1, this import keeps the source NodeIDs: dropping the inherited row 3 leaves 1, 2
// and 4, with the gap intact.
TEST(ImportVersion2, ReorderedAndSubsetTablesLoadByNameAndTextsBecomeReferences) {
  ScratchDir dir;
  KnowledgeBaseBuilder b(dir.file("v2.zyn"), kb::ObjectKind::Instance);
  const qint64 first = b.addObject("Two First", {{"Commodities", "Au"}});
  b.addRows(first, {old(1, 0, "trunk", "Instance", "Two First", "System"), old(2, 1, "single", "Country", "Chile", "Smith 1990"),
                    old(3, 1, "inherited", "Age", "old", "Inherited Only 1970"), old(4, 1, "single", "Grade", "low", "New 2020")});
  const qint64 second = b.addObject("Two Second");
  b.addRows(second, {old(1, 0, "trunk", "Instance", "Two Second", "n/a"), old(5, 1, "single", "Country", "Peru", "new 2020")});
  const qint64 bad = b.addObject("Two Bad");
  b.addRows(bad, {old(1, 0, "trunk", "Instance", "Two Bad", "System")});
  // Carries the same text as the target's reference under another GUID. The copied row must end
  // with the target's GUID, not this one.
  b.addReference({{"RefGUID", "{77777777-7777-7777-7777-777777777777}"}, {"Authors", "Smith 1990"}});
  b.setDetail("VersionID", 2);
  b.write();
  {
    db::Connection c(b.path());
    QStringList reversed = NodeTableColumns();
    // With the columns in reverse order, a copy by position would put values into the wrong cells.
    std::reverse(reversed.begin(), reversed.end());
    ReshapeNodeTable(c, kb::NodeTableName(first), reversed);
    // Six columns remain, without dates, comment or KBElement. The absent DateAdded arrives as
    // Null in the copy, which the query on tbl_0000000004 of the target checks.
    ReshapeNodeTable(c, kb::NodeTableName(second), {"Ref", "NodeValue", "NodeID", "ParentNodeID", "NodeType", "Attribute"});
    // This is the node table of 'Two Bad', the third object added. The extra column lets the
    // object fail later without disturbing the other two.
    c.executeNative("ALTER TABLE tbl_0000000004 ADD COLUMN Extra TEXT");
  }
  kb::DatabaseIdentity id;
  ASSERT_TRUE(kb::IdentifyDatabase(b.path(), id));
  EXPECT_EQ(id.VersionID, 2);

  db::Connection target(buildTarget(dir));
  // The ids are passed with the second object first, yet 'Two First' receives NodeID 3. The order
  // of the request has no effect here, in contrast to version 1.
  ImportVersion2Objects(3, {second, first}, "tbl_UserInstances", b.path(), "tbl_UserInstances", target);
  // Source order of the index rows; the descriptive cells Null there arrive empty.
  EXPECT_EQ(
      RowTexts(
          target,
          "SELECT NodeID, Title, Source, Commodities, Comment FROM tbl_UserInstances WHERE NodeID > 2 ORDER BY NodeID"),
      (QStringList{"3|Two First||Au|", "4|Two Second|||"}));
  // The second object spells it 'new 2020'. Both share one reference, which keeps the spelling of
  // the object copied first.
  const QString fresh = target.scalar("SELECT RefGUID FROM tbl_References WHERE Authors = 'New 2020'").toString();
  ASSERT_EQ(fresh.size(), 38);
  EXPECT_EQ(
      RowTexts(target,
               "SELECT NodeID, ParentNodeID, NodeType, NodeValue, Ref, DateAdded FROM tbl_0000000003 ORDER BY NodeID"),
      (QStringList{"1|0|trunk|Two First|" + Void + "|1999-01-02 03:04:05",
                   "2|1|single|Chile|" + R9 + "|1999-01-02 03:04:05",
                   "4|1|single|low|" + fresh + "|1999-01-02 03:04:05"}));
  EXPECT_EQ(
      RowTexts(target, "SELECT NodeID, ParentNodeID, NodeValue, Ref, DateAdded FROM tbl_0000000004 ORDER BY NodeID"),
      (QStringList{"1|0|Two Second|" + Void + "|<null>", "5|1|Peru|" + fresh + "|<null>"}));
  EXPECT_EQ(target.scalar("SELECT COUNT(*) FROM tbl_0000000003_In").toInt(), 0);
  // The file's own references are not read; a text only on a dropped inherited row makes none.
  EXPECT_EQ(RowTexts(target, "SELECT Authors FROM tbl_References ORDER BY Authors"),
            (QStringList{"New 2020", "smith 1990", "System"}));

  // A tq::test::RowTexts that a node table lacks fails that object alone.
  try {
    // The good object goes first, so its new copy, NodeID 5, must survive the failure of the one
    // after it.
    ImportVersion2Objects(3, {first, bad}, "tbl_UserInstances", b.path(), "tbl_UserInstances", target);
    FAIL() << "no error";
  } catch (const ObjectCopyError& e) {
    EXPECT_EQ(e.title(), "Two Bad");
    EXPECT_TRUE(e.reason().contains("'Extra'")) << e.reason().toStdString();
  }
  EXPECT_EQ(RowTexts(target, "SELECT NodeID, Title FROM tbl_UserInstances WHERE NodeID > 4 ORDER BY NodeID"),
            QStringList{"5|Two First"});
  EXPECT_FALSE(target.inTransaction());
  // SQLite lists one entry for each attached database. A single row means that the source file is
  // no longer attached, even after the failed import.
  EXPECT_EQ(target.query("PRAGMA database_list").rowCount(), 1);
}

// Checks that the model index table receives its own descriptive column SourceNum, and that a Null
// cell such as Commodities becomes empty. The inherited row 2 is dropped, leaving one node, while
// the table for inherited nodes still has its five columns.
TEST(ImportVersion2, AModelFileGetsTheModelFrame) {
  ScratchDir dir;
  KnowledgeBaseBuilder b(dir.file("v2 models.zyn"), kb::ObjectKind::Model);
  const qint64 m = b.addObject("Skarn Two", {{"SourceNum", "18"}});
  b.addRows(m, {old(1, 0, "trunk", "DepositClass", "Skarn Two", "Lee 1977"), old(2, 1, "inherited", "Age", "old", "N/A")});
  b.setDetail("VersionID", 2);
  b.write();
  db::Connection target(buildTarget(dir, "models.zyn", kb::ObjectKind::Model));
  ImportVersion2Objects(2, {m}, "tbl_UserModels", b.path(), "tbl_UserModels", target);
  const QString lee = target.scalar("SELECT RefGUID FROM tbl_References WHERE Authors = 'Lee 1977'").toString();
  EXPECT_EQ(RowTexts(target, "SELECT NodeID, Title, SourceNum, Commodities FROM tbl_UserModels WHERE NodeID = 3"),
            QStringList{"3|Skarn Two|18|"});
  EXPECT_EQ(RowTexts(target, "SELECT NodeID, Ref FROM tbl_0000000003"), QStringList{"1|" + lee});
  EXPECT_EQ(target.columns("tbl_0000000003_In").size(), 5);
}

TEST(ExportHeader, ReadAsTheDialogReadsIt) {
  ScratchDir dir;
  // The fields after the text are expected results. The numbers are compared only when the header
  // is accepted, but the ImportJet text is compared in each case, because it may have been read
  // before the header is rejected, as in the last case.
  const struct {
    const char* name;
    QByteArray text;
    bool ok;
    QString jet;
    int version, type, count;
  } cases[] = {
      {"as written", "<?xml version='1.0' encoding='iso-8859-1' standalone='yes'?>\r\n<!-- ImportJet=':2.6::2.7:' -->\r\n"
                     "<!-- VersionID='4' DBType='3' Count='2' -->\r\n<root>\r\n",
       true, ":2.6::2.7:", 4, 3, 2},
      {"upper-case declaration, another comment skipped, no ImportJet",
       "<?XML version='1.0'?>\n<!-- Made='here' -->\n<!-- VersionID='3' DBType='2' Count='0' -->\n", true, "", 3, 2, 0},
      {"ImportJet without its closing quote", "<!-- ImportJet=':2.7: -->\r\n<!-- VersionID='4' DBType='2' Count='1' -->\r\n",
       true, "", 4, 2, 1},
      {"another line first", "<root>\r\n<!-- VersionID='4' DBType='3' Count='2' -->\r\n", false, "", 0, 0, 0},
      {"a delimiter missing", "<!-- VersionID='4' DBType='3' -->\r\n", false, "", 0, 0, 0},
      {"no number", "<!-- VersionID='four' DBType='3' Count='2' -->\r\n", false, "", 0, 0, 0},
      {"no VersionID comment", "<!-- ImportJet=':2.7:' -->\r\n", false, ":2.7:", 0, 0, 0},
  };
  for (const auto& c : cases) {
    QFile f(dir.file("h.xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(c.text);
    f.close();
    // Declared inside the loop so that values read in one case cannot pass for results of the
    // next.
    ExportHeader h;
    EXPECT_EQ(ReadExportHeader(f.fileName(), h), c.ok) << c.name;
    EXPECT_EQ(h.ImportJet, c.jet) << c.name;
    if (c.ok) {
      EXPECT_EQ(h.VersionID, c.version) << c.name;
      EXPECT_EQ(h.DBType, c.type) << c.name;
      EXPECT_EQ(h.Count, c.count) << c.name;
    }
  }
  ExportHeader h;
  EXPECT_FALSE(ReadExportHeader(dir.file("missing.xml"), h));

  // Index rows: titles decoded; an entry whose TID is no number, or whose TID another entry
  // carries, left out and named; a row without its title, or a file without index rows, gives false.
  const auto list = [&](const QByteArray& rows, QList<SourceObject>& out) {
    QFile f(dir.file("i.xml"));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write("<?xml version='1.0' encoding='iso-8859-1'?>\r\n<root><indexTable>" + rows + "</indexTable></root>\r\n");
    f.close();
    return ListXmlIndexRows(f.fileName(), out);
  };
  QList<SourceObject> out;
  // The byte FC is the Latin-1 letter ü. The euro sign has no place in that encoding and is
  // therefore written as the character reference 8364.
  ASSERT_TRUE(list("<indexRow TID='5' Title='M\xfcller &amp; &#8364;'/><indexRow TID='x' Title='B'/><indexRow TID='7' Title='C'/>", out));
  ASSERT_EQ(out.size(), 2);
  EXPECT_EQ(out[0].text, QString::fromUtf8("Müller & €"));
  EXPECT_EQ(out[0].id, 5);
  EXPECT_EQ(out[1].id, 7);
  QStringList leftOut;
  // Does the same but also collects the messages, returning the listed ids for a short comparison.
  // Both lists are reused between calls, and the exact comparisons hold only if the reader starts
  // them afresh.
  const auto listTelling = [&](const QByteArray& rows) {
    QFile f(dir.file("i.xml"));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write("<indexTable>" + rows + "</indexTable>");
    f.close();
    EXPECT_TRUE(ListXmlIndexRows(f.fileName(), out, &leftOut));
    QStringList ids;
    for (const SourceObject& o : out) ids << QString::number(o.id);
    return ids;
  };
  EXPECT_EQ(listTelling("<indexRow TID='5' Title='A'/><indexRow TID='x' Title='B'/><indexRow TID='7' Title='C'/>"),
            (QStringList{"5", "7"}));
  // Entries are counted from 1 over the whole file, so the rejected one is number 2.
  EXPECT_EQ(leftOut, QStringList{"The entry 2 (\"B\") has the TID 'x', which is not a number."});
  // TID 5 is carried by entries 1, 3, 4, 5 and 6. None of them is listed, not even the first,
  // since the id would not tell which one is meant. The message names three and counts the other
  // two.
  EXPECT_EQ(listTelling("<indexRow TID='5' Title='A'/><indexRow TID='6' Title='B'/><indexRow TID='5' Title='C'/>"
                        "<indexRow TID='5' Title='D'/><indexRow TID='5' Title='E'/><indexRow TID='5' Title='F'/>"),
            QStringList{"6"});
  EXPECT_EQ(leftOut, QStringList{"The entries 1 (\"A\"), 3 (\"C\"), 4 (\"D\") and 2 more carry the same TID 5."});
  // A missing title fails the whole list, whereas a bad or shared TID costs just the entries
  // concerned.
  EXPECT_FALSE(list("<indexRow TID='5'/>", out));
  EXPECT_FALSE(list("", out));
}

// Thousands of entries, most of them in pairs of one TID with the second of each pair far down
// the file: each shared TID is told once, at its first entry, naming every entry that carries
// it; the entries whose TID is their own are listed in the file's order.
TEST(XmlIndexRows, ManyEntriesInPairsAreToldOnceEachAndTheRestListed) {
  ScratchDir dir;
  // Places 1 to 1000 carry the TIDs 1 to 1000, places 1001 to 2000 carry them again, but for
  // the tens, which the second half gives TIDs of their own (5010 to 6000); place 2001 carries
  // TID 3 a third time.
  QByteArray rows;
  const auto entry = [&](int place, int tid) {
    rows += "\t\t\t<indexRow TID='" + QByteArray::number(tid) + "' Title='Mine " + QByteArray::number(place) + "'/>\n";
  };
  for (int place = 1; place <= 1000; ++place) entry(place, place);
  // Place 1001 gets TID 1 again, while place 1010 gets 5010 and place 2000 gets 6000.
  for (int place = 1001; place <= 2000; ++place) entry(place, place % 10 == 0 ? place + 4000 : place - 1000);
  entry(2001, 3);
  QFile f(dir.file("paired.xml"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("<root>\r\n\t\t<indexTable>\n" + rows + "\t\t</indexTable>\r\n</root>\r\n");
  f.close();

  QList<SourceObject> listed;
  QStringList leftOut;
  ASSERT_TRUE(ListXmlIndexRows(f.fileName(), listed, &leftOut));
  // The 100 tens of the first half are not repeated, and the 100 tens of the second half have TIDs
  // of their own, which makes 200 entries with a unique TID.
  ASSERT_EQ(listed.size(), 200);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(listed[i].id, 10 * (i + 1));
    EXPECT_EQ(listed[i].text, QString("Mine %1").arg(10 * (i + 1)));
    EXPECT_EQ(listed[100 + i].id, 5010 + 10 * i);
    EXPECT_EQ(listed[100 + i].text, QString("Mine %1").arg(1010 + 10 * i));
  }
  // Of the TIDs 1 to 1000, the 100 tens are unique, so 900 are shared and give one message each.
  // TID 3 has three carriers but still gives a single message.
  ASSERT_EQ(leftOut.size(), 900);
  EXPECT_EQ(leftOut[0], "The entries 1 (\"Mine 1\") and 1001 (\"Mine 1001\") carry the same TID 1.");
  // Three carriers are all named; the shortened form with a count of the rest appears above for
  // five.
  EXPECT_EQ(leftOut[2], "The entries 3 (\"Mine 3\"), 1003 (\"Mine 1003\") and 2001 (\"Mine 2001\") carry the same TID 3.");
  // Index 9 holds TID 11, not 10, because TID 10 is not shared and so has no message.
  EXPECT_EQ(leftOut[9], "The entries 11 (\"Mine 11\") and 1011 (\"Mine 1011\") carry the same TID 11.");
  EXPECT_EQ(leftOut.last(), "The entries 999 (\"Mine 999\") and 1999 (\"Mine 1999\") carry the same TID 999.");
}

/*
 * Exports small model knowledge bases to XML, often edits the file's bytes, imports it into a
 * second knowledge base and compares the two through SQL. The fixture supplies the inheritance
 * rules, a source, a target and a scratch folder that has to be empty again after an import,
 * whether it succeeds or fails. Objects are imported one after another: a refused object leaves
 * nothing behind, while those before it stay. Later tests use watchers to follow or stop an
 * import, check how the counters advance, and compare the engine steps an object costs in small
 * and large knowledge bases.
 */
#include <QDir>
#include <QFile>
#include <QSqlDriver>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "KnowledgeBaseBuilder.h"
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

// kRef1 stands in source and target with different Authors, so a test can see whose text was kept.
// kRef2 is known to the source alone and has to be brought along.
const QString kRef1 = "{11111111-1111-1111-1111-111111111111}";
const QString kRef2 = "{22222222-2222-2222-2222-222222222222}";

// "receiver|attribute|value|frequency|kbelement|ref|counts" of every inherited row, sorted.
QStringList inheritedRows(db::Connection& c, const QString& table) {
  // The left join keeps an inherited row that has no counts, so missing counts show up as a
  // difference instead of hiding the row. The row's own NodeID is not selected, so a different
  // numbering of inherited rows does not count as a difference.
  return RowTexts(c,
                  "SELECT n.ParentNodeID, n.Attribute, n.NodeValue, n.Frequency, n.KBElement, n.Ref, n.EntBy, "
                  "n.Comment, i.AlwaysCount, i.UsuallyCount, i.SometimesCount, i.RarelyCount FROM [" +
                      table + "] n LEFT JOIN [" + table +
                      "_In] i ON i.InheritedNodeID = n.NodeID "
                      "WHERE n.NodeType = 'inherited' ORDER BY 1, 2, 3");
}

QStringList ownRows(db::Connection& c, const QString& table) {
  // All columns are compared, NodeID and ParentNodeID included: an import has to keep the numbers
  // the file gives an object's own rows.
  return RowTexts(c, "SELECT * FROM [" + table + "] WHERE NodeType <> 'inherited' ORDER BY NodeID");
}

void writeAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  // Truncating matters when a shorter text replaces a longer one under the same name. The file is
  // flushed and closed when f goes out of scope.
  f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  f.write(bytes);
}

kb::NodeRow row(qint64 id, qint64 parent, const QString& type, const QString& attribute, const QString& value,
                const QString& ref) {
  kb::NodeRow r = Node(id, parent, type, attribute, value, "always");
  r.Ref = ref;
  // The import's messages name a row by this text. It shows in the case that strips the Attribute
  // from a row, whose message still says "Age - old".
  r.KBElement = attribute + " - " + value;
  r.DateAdded = "2004-05-06 07:08:09";
  r.OntVerIn = 2;
  r.OntVerOut = -1;
  return r;
}

// Each test gets its own directory, with the folder BU inside it for the import's temporary files.
// Keeping that folder apart from the knowledge bases lets a test prove, by listing it, that
// nothing was left behind.
class XmlImport : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch = dir.file("BU");
    QDir().mkpath(scratch);
    // The ontology is a shipped file shared by all tests, so it is opened read-only. It is needed
    // only while the rules load and closes when SetUp returns.
    db::Connection ontology(appDir() + "/DB/TQ_ont.zyn", db::Connection::Mode::ReadOnly);
    rules = kb::InheritanceRules::Load(kb::Ontology(ontology));
  }
  // A user models knowledge base: the first three shipped models, copied with their inherited
  // rows, and one of texts that need care ("Zeta ..."), using kRef1 and kRef2.
  QList<qint64> buildSource() {
    source = dir.file("source.zyn");
    KnowledgeBaseBuilder b(source, kb::ObjectKind::Model);
    const qint64 odd = b.addObject("Zeta 'odd' & <more>", {{"SourceNum", "M\xfc 1"}, {"Comment", "tab\there"}});
    kb::NodeRow top = row(1, 0, "trunk", "DepositClass", "Zeta 'odd' & <more>", kb::kVoidReferenceGUID);
    // One value gathers what the file writes in different ways: quotes and an ampersand, ü as a
    // Latin-1 byte, and € and the tab as references.
    kb::NodeRow text = row(2, 1, "single", "Comment", QString::fromUtf8("\"q\" & ü € \t end"), kRef1);
    text.Comment = QString::fromUtf8("line\r\nbreak €");
    text.DateModified = "2010-11-12 13:14:15";
    // Built with Node instead of row, so the fields that row fills in beyond the Ref are left as
    // Node sets them, and the round trip covers such a sparser row too.
    kb::NodeRow bare = Node(3, 1, "single", "Age", "old");
    bare.Ref = kRef2;
    b.addRows(odd, {top, text, bare});
    b.addReference({{"RefGUID", kRef1}, {"Authors", "Source text"}, {"RefYear", 1999}, {"StartPage", 40000}});
    b.addReference({{"RefGUID", kRef2}, {"Authors", QString::fromUtf8("Öst & Söhne")}, {"ISBN/ISSN", "0-1"}});
    b.write();
    // The builder has to have written the file before the connection opens it; the shipped models
    // are then added behind the object already in it.
    db::Connection c(source);
    db::Connection sys(appDir() + "/DB/TQ_sys_models.zyn", db::Connection::Mode::ReadOnly);
    const QList<qint64> shipped = {2, 3, 4};
    CopySelectedObjects(4, kb::kUserModels, shipped, "tbl_Models", sys.path(), "tbl_UserModels", c);
    QList<qint64> ids;
    // The condition leaves out the index table's root row, the one whose ParentNodeID is 0. Sorted
    // by NodeID, ids[0] is the "Zeta" object and the three copied models follow.
    for (const QString& id : RowTexts(c, "SELECT NodeID FROM tbl_UserModels WHERE ParentNodeID <> 0 ORDER BY NodeID"))
      ids << id.toLongLong();
    return ids;
  }
  QString buildTarget() {
    // The root row has NodeID 1 and "Own" gets 2, so the first object a test imports becomes 3,
    // with its rows in tbl_0000000003. The numbers in the tests below rest on this.
    KnowledgeBaseBuilder b(dir.file("target.zyn"), kb::ObjectKind::Model);
    b.addRows(b.addObject("Own"), {Node(1, 0, "trunk", "DepositClass", "Own")});
    b.addReference({{"RefGUID", kRef1}, {"Authors", "Target text"}});
    b.write();
    return b.path();
  }
  QStringList scratchFiles() const { return QDir(scratch).entryList(QDir::Files); }

  ScratchDir dir;
  QString scratch, source;
  kb::InheritanceRules rules;
};

}  // namespace

TEST_F(XmlImport, RoundTripOfExportedObjects) {
  const QList<qint64> ids = buildSource();
  ASSERT_EQ(ids.size(), 4);
  db::Connection src(source);
  const QString xml = dir.file("models.xml");
  ExportObjectsToXml(src, "tbl_UserModels", kb::kUserModels, ids, xml);
  db::Connection target(buildTarget());

  // Selection in another order and one TID twice: the file's order, each object once.
  ImportXmlObjects(kb::kUserModels, {ids[3], ids[0], ids[2], ids[1], ids[0]}, xml, target, rules, scratch);
  // The export lists objects by title, so the titles sorted in the source must equal the target's
  // in the order of their new NodeIDs. The doubled ids[0] would show here as a fifth title.
  const QStringList sourceTitles =
      RowTexts(src, "SELECT Title FROM tbl_UserModels WHERE ParentNodeID <> 0 ORDER BY Title");
  EXPECT_EQ(RowTexts(target, "SELECT Title FROM tbl_UserModels WHERE NodeID > 2 ORDER BY NodeID"), sourceTitles);
  for (qint64 n = 3; n <= 6; ++n) {
    const QString t = kb::NodeTableName(n);
    const QString title = target.scalar("SELECT Title FROM tbl_UserModels WHERE NodeID = ?", {n}).toString();
    // An object has different NodeIDs in source and target, so the title is what pairs their
    // tables.
    const QString s = kb::NodeTableName(src.scalar("SELECT NodeID FROM tbl_UserModels WHERE Title = ?", {title}).toLongLong());
    // The imported index row holds empty texts where the source may hold NULL, hence the IFNULL on
    // the source's side alone. NodeType and Attribute are expected as the fixed values trunk and
    // DepositClass.
    EXPECT_EQ(RowTexts(target,
                       "SELECT NodeType, Attribute, Title, SourceNum, Commodities, DiscussionBoard, Comment "
                       "FROM tbl_UserModels WHERE NodeID = ?",
                       {n}),
              RowTexts(src,
                       "SELECT 'trunk', 'DepositClass', Title, IFNULL(SourceNum, ''), IFNULL(Commodities, ''), "
                       "IFNULL(DiscussionBoard, ''), IFNULL(Comment, '') FROM tbl_UserModels WHERE Title = ?",
                       {title}));
    EXPECT_EQ(ownRows(target, t), ownRows(src, s)) << title.toStdString();
    EXPECT_EQ(inheritedRows(target, t), inheritedRows(src, s)) << title.toStdString();
  }
  // "Zeta" sorts last of the four titles and so arrives as number 6.
  const QString odd = kb::NodeTableName(6);
  EXPECT_EQ(
      RowTexts(target, "SELECT NodeValue, Comment, DateAdded, DateModified FROM " + odd + " WHERE NodeID = 2"),
      QStringList{QString::fromUtf8("\"q\" & ü € \t end|line\r\nbreak €|2004-05-06 07:08:09|2010-11-12 13:14:15")});
  EXPECT_EQ(RowTexts(target, "SELECT Comment FROM tbl_UserModels WHERE NodeID = 6"), QStringList{"tab\there"});
  // Two empty lists would also compare equal above; this makes sure that at least one of the first
  // two objects really has inherited rows.
  EXPECT_GT(target.scalar("SELECT COUNT(*) FROM [tbl_0000000003] WHERE NodeType = 'inherited'").toInt() +
                target.scalar("SELECT COUNT(*) FROM [tbl_0000000004] WHERE NodeType = 'inherited'").toInt(),
            0);

  // Each reference once; the target's kRef1 kept with its own texts; kRef2 with every tq::test::RowTexts; the void
  // reference never inserted.
  QStringList used;
  for (qint64 n = 3; n <= 6; ++n)
    used += RowTexts(target, "SELECT DISTINCT Ref FROM " + kb::NodeTableName(n) + " WHERE Ref IS NOT NULL");
  // Several objects may name the same reference, and the count below needs each one once.
  used.removeDuplicates();
  for (const QString& g : used) EXPECT_EQ(target.scalar("SELECT COUNT(*) FROM tbl_References WHERE RefGUID = ?", {g}).toInt(), 1) << g.toStdString();
  EXPECT_EQ(RowTexts(target, "SELECT Authors FROM tbl_References WHERE RefGUID = ?", {kRef1}),
            QStringList{"Target text"});
  EXPECT_EQ(RowTexts(target, "SELECT * FROM tbl_References WHERE RefGUID = ?", {kRef2}),
            RowTexts(src, "SELECT * FROM tbl_References WHERE RefGUID = ?", {kRef2}));
  // The target held kRef1 and the void reference before the import, so each of them adds one to
  // the count only when no imported row names it. With kRef1, kRef2 and the void reference in use,
  // the table holds three rows.
  EXPECT_EQ(target.scalar("SELECT COUNT(*) FROM tbl_References").toInt(),
            used.size() + (used.contains(kRef1) ? 0 : 1) + (used.contains(kb::kVoidReferenceGUID) ? 0 : 1));
  EXPECT_TRUE(scratchFiles().isEmpty());
  EXPECT_FALSE(target.inTransaction());

  // Importing again gives second copies under new NodeIDs and no new reference.
  const int refs = target.scalar("SELECT COUNT(*) FROM tbl_References").toInt();
  // ids[0] is the "Zeta" object again. The numbers 3 to 6 are taken, so its second copy has to
  // become 7.
  ImportXmlObjects(kb::kUserModels, {ids[0]}, xml, target, rules, scratch);
  EXPECT_EQ(RowTexts(target, "SELECT NodeID, Title FROM tbl_UserModels WHERE NodeID = 7"),
            QStringList{"7|Zeta 'odd' & <more>"});
  EXPECT_EQ(target.scalar("SELECT COUNT(*) FROM tbl_References").toInt(), refs);
}

// Covers an empty selection, a kind other than the one the file was exported with, and a TID the
// file does not hold. None of them is an error; a target without its root row is one.
TEST_F(XmlImport, NothingToDoWritesNoScratchFile) {
  const QList<qint64> ids = buildSource();
  db::Connection src(source);
  const QString xml = dir.file("models.xml");
  ExportObjectsToXml(src, "tbl_UserModels", kb::kUserModels, ids, xml);
  const QString targetPath = buildTarget();
  const QByteArray before = FileBytes(targetPath);
  {
    db::Connection target(targetPath);
    ImportXmlObjects(kb::kUserModels, {}, xml, target, rules, scratch);
    ImportXmlObjects(4, ids, xml, target, rules, scratch);
    // A TID the file lacks imports nothing.
    ImportXmlObjects(kb::kUserModels, {999}, xml, target, rules, scratch);
    // The two rows are the root and "Own", so none of the three calls added anything.
    EXPECT_EQ(target.scalar("SELECT COUNT(*) FROM tbl_UserModels").toInt(), 2);
  }
  EXPECT_TRUE(scratchFiles().isEmpty());
  db::Connection target(targetPath);
  // New objects hang below the index table's root row. With that row gone the import has to refuse
  // the whole selection, and leave no scratch file while doing so.
  target.execute("DELETE FROM tbl_UserModels WHERE ParentNodeID = 0");
  EXPECT_THROW(ImportXmlObjects(kb::kUserModels, ids, xml, target, rules, scratch), MissingRootError);
  EXPECT_TRUE(scratchFiles().isEmpty());
}

TEST_F(XmlImport, AHandEditedFileUndoesTheBrokenObjectAlone) {
  const QList<qint64> ids = buildSource();
  db::Connection src(source);
  const QString xml = dir.file("models.xml");
  ExportObjectsToXml(src, "tbl_UserModels", kb::kUserModels, ids, xml);
  QByteArray text = FileBytes(xml);
  // The first object in the file: its rows over continuation lines; the second: attributes in
  // another order; the last ("Zeta ..."): its data section gone.
  const QStringList titles = RowTexts(src, "SELECT NodeID FROM tbl_UserModels WHERE ParentNodeID <> 0 ORDER BY Title");
  // Finds the bounds of an object's data section, where 12 is the length of the closing tag. The
  // positions hold only for the text as it is at the call, and each edit below shifts what
  // follows, so they are asked for anew every time. The list titles holds NodeIDs as text, sorted
  // by title.
  const auto sectionOf = [&](const QString& tid) {
    const QByteArray open = "<dataTable TID='" + tid.toLatin1() + "'>";
    const qsizetype start = text.indexOf(open);
    const qsizetype end = text.indexOf("</dataTable>", start) + 12;
    return std::make_pair(start, end);
  };
  {
    auto [s, e] = sectionOf(titles[0]);
    QByteArray section = text.mid(s, e - s);
    // The row now runs over several lines, so a reader that takes one line for one row would lose
    // attributes.
    section.replace("' ParentNodeID=", "'\r\n\t\t\t\tParentNodeID=");
    section.replace("' KBElement=", "'\r\n\t\t\t\t KBElement=");
    text.replace(s, e - s, section);
  }
  {
    auto [s, e] = sectionOf(titles[1]);
    QByteArray section = text.mid(s, e - s);
    // An attribute that no schema declares now comes first, so NodeID can no longer be found by
    // its place in the row.
    section.replace("<dataRow NodeID=", "<dataRow tq='1' NodeID=");
    QByteArray out;
    for (QByteArray line : section.split('\n')) {
      const qsizetype at = line.indexOf(" ParentNodeID='");
      if (line.contains("<dataRow ") && at > 0) {
        // The 15 characters of " ParentNodeID='" are skipped, so the search finds the quote that
        // closes the value and not the one that opens it. The attribute is then cut out and put
        // back at the end of the row.
        const qsizetype close = line.indexOf('\'', at + 15);
        const QByteArray attr = line.mid(at, close + 1 - at);
        line.remove(at, attr.size());
        line.replace("/>", attr + "/>");
      }
      out += line + '\n';
    }
    // Joining the split lines adds one line feed more than the section had; without this the text
    // would grow by one.
    out.chop(1);
    text.replace(s, e - s, out);
  }
  {
    auto [s, e] = sectionOf(titles[3]);
    // titles[3] is the "Zeta" object, last in the file, so the three before it are already
    // imported when the error comes up.
    text.remove(s, e - s);
  }
  writeAll(xml, text);
  db::Connection target(buildTarget());
  try {
    ImportXmlObjects(kb::kUserModels, ids, xml, target, rules, scratch);
    FAIL() << "no error";
  } catch (const ObjectCopyError& e) {
    EXPECT_EQ(e.title(), "Zeta 'odd' & <more>");
  }
  // Five rows: the root, "Own" and the three objects that came before the broken one.
  EXPECT_EQ(target.scalar("SELECT COUNT(*) FROM tbl_UserModels").toInt(), 5);
  for (qint64 n = 3; n <= 5; ++n) {
    const QString title = target.scalar("SELECT Title FROM tbl_UserModels WHERE NodeID = ?", {n}).toString();
    const QString s = kb::NodeTableName(src.scalar("SELECT NodeID FROM tbl_UserModels WHERE Title = ?", {title}).toLongLong());
    EXPECT_EQ(ownRows(target, kb::NodeTableName(n)), ownRows(src, s)) << title.toStdString();
    EXPECT_EQ(inheritedRows(target, kb::NodeTableName(n)), inheritedRows(src, s)) << title.toStdString();
  }
  EXPECT_FALSE(target.tableExists("tbl_0000000006"));
  // Only "Zeta" names kRef2, so a row here would mean that part of the refused object had stayed.
  EXPECT_EQ(target.scalar("SELECT COUNT(*) FROM tbl_References WHERE RefGUID = ?", {kRef2}).toInt(), 0);
  EXPECT_FALSE(target.inTransaction());
  EXPECT_TRUE(scratchFiles().isEmpty());

  // A row that does not start as the export writes rows is not silently lost.
  QByteArray shifted = FileBytes(xml);
  // sectionOf searches text, not shifted, but the file was last written from text, so the position
  // fits both.
  auto [s, e] = sectionOf(titles[0]);
  Q_UNUSED(e);
  const qsizetype first = shifted.indexOf("\t\t\t<dataRow ", s);
  // The 12 characters replaced are three tabs and "<dataRow "; the row now starts after a single
  // space.
  shifted.replace(first, 12, " <dataRow ");
  writeAll(xml, shifted);
  EXPECT_THROW(ImportXmlObjects(kb::kUserModels, {titles[0].toLongLong()}, xml, target, rules, scratch), ObjectCopyError);
  EXPECT_EQ(target.scalar("SELECT COUNT(*) FROM tbl_UserModels").toInt(), 5);
}

namespace {

// Two instances of models: "A good" (3 rows, a referring row to its row 3, kRef1) and "B broken"
// (the same shape), exported; the test then breaks B's section.
struct TwoObjects {
  // The text is the exported file as first written. Tests edit copies of it and write them over
  // xml, so each case starts from the intact bytes.
  QString source, xml;
  QByteArray text;
  qint64 good = 0, broken = 0;
};

// "A good" sorts before "B broken", so the export puts A first and the import finishes it before
// it meets whatever a test did to B.
TwoObjects exportTwo(const ScratchDir& dir) {
  TwoObjects t;
  t.source = dir.file("two.zyn");
  KnowledgeBaseBuilder b(t.source, kb::ObjectKind::Model);
  for (const QString& title : {QString("A good"), QString("B broken")}) {
    const qint64 id = b.addObject(title);
    // A referring row carries the NodeID of the row it refers to as its NodeValue: row 3 points to
    // row 2. Changing that value to 7 makes it point nowhere.
    kb::NodeRow refer = row(3, 1, "referring", "HostedBy", "2", kb::kVoidReferenceGUID);
    b.addRows(id, {row(1, 0, "trunk", "DepositClass", title, kb::kVoidReferenceGUID),
                   row(2, 1, "single", "Age", "old", kRef1), refer});
    (title.startsWith('A') ? t.good : t.broken) = id;
  }
  b.addReference({{"RefGUID", kRef1}, {"Authors", "Source text"}});
  b.write();
  db::Connection c(t.source);
  t.xml = dir.file("two.xml");
  // The ids are known only after the objects have been added, and the export reads the written
  // file, so write has to come before this.
  ExportObjectsToXml(c, "tbl_UserModels", kb::kUserModels, {t.good, t.broken}, t.xml);
  t.text = FileBytes(t.xml);
  return t;
}

}  // namespace

// In each case one piece of B's section is replaced. The import must then name B and the exact
// reason, keep A whole and leave no trace of B, neither an index row nor a table nor an open
// transaction.
TEST_F(XmlImport, RowsThatPointNowhereRefuseTheirObject) {
  const TwoObjects two = exportTwo(dir);
  const QByteArray open = "<dataTable TID='" + QByteArray::number(two.broken) + "'>";
  // The texts in from are spelled exactly as the export writes them, order of attributes and
  // spacing included. The case with a NUL gives its length, 17, because a plain C string would end
  // at the NUL and lose the closing quote.
  const struct {
    const char* name;
    QByteArray from, to;  // replaced in B's section only
    QString reason;
  } cases[] = {
      {"a parent the file lacks", "NodeID='2' ParentNodeID='1'", "NodeID='2' ParentNodeID='9'",
       "The row 2 (Age - old) hangs below the row 9, which the file does not hold for this object."},
      {"a parent that is no number", "NodeID='2' ParentNodeID='1'", "NodeID='2' ParentNodeID='one'",
       "The row 2 (Age - old) has no number for its ParentNodeID."},
      {"no top row", "NodeID='1' ParentNodeID='0'", "NodeID='1' ParentNodeID='3'",
       "The object has no top row: no row of it has the ParentNodeID 0."},
      // Told of the file's row, not by the target's new table that would refuse it.
      {"a row without its Attribute", "Attribute='Age' ", "",
       "The row 2 (Age - old) has no Attribute, which every row of an object must have."},
      {"a referring row whose target is missing", "NodeValue='2'", "NodeValue='7'",
       "The referring row 3 (HostedBy - 2) refers to the row 7, which the file does not hold for this object."},
      {"rows that are each other's parents", "NodeID='2' ParentNodeID='1'", "NodeID='2' ParentNodeID='3'",
       "The row 2 (Age - old) is among its own parents."},
      {"a NodeID twice", "NodeID='3'", "NodeID='2'", "Two rows carry the NodeID 2."},
      {"a NodeID past the highest a knowledge base numbers", "NodeID='3'", "NodeID='9223372036854775807'",
       "The row 9223372036854775807 (HostedBy - 2) has a NodeID above 2147483647, the highest a knowledge base "
       "numbers a row."},
      {"a NodeID of 0, the parent of the top row", "NodeID='3'", "NodeID='0'",
       "The row 0 (HostedBy - 2) has a NodeID below 1, the lowest a knowledge base numbers a row."},
      {"a negative NodeID", "NodeID='3'", "NodeID='-5'",
       "The row -5 (HostedBy - 2) has a NodeID below 1, the lowest a knowledge base numbers a row."},
      {"a text longer than its field",
       "Attribute='Age'", "Attribute='" + QByteArray(60, 'x') + "'",
       "A text is longer than the 50 characters that the field Attribute holds."},
      // What the XML reader cannot read is told by its row, in the system's words, never the reader's.
      {"a raw comment opener in a value", "NodeValue='old'", "NodeValue='old <!-- x'",
       "The file " + two.xml + " is damaged where it holds the rows of this object.\r\nIts row 2 cannot be read: a \"<\" "
       "stands inside a value or a tag, where XML takes it only written as &lt;."},
      {"a NUL in a value", "NodeValue='old'", QByteArray("NodeValue='old \0'", 17),
       "The file " + two.xml + " is damaged where it holds the rows of this object.\r\nIts row 2 cannot be read: a "
       "control character (code 0) stands there, which XML cannot carry."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QByteArray text = two.text;
    const qsizetype s = text.indexOf(open);
    const qsizetype e = text.indexOf("</dataTable>", s);
    // Only B's section is cut out and edited. A's rows contain the same attribute texts, and a
    // replacement over the whole file would break both objects.
    QByteArray section = text.mid(s, e - s);
    // The cycle needs row 3 under row 2 as well.
    if (QByteArray(c.name).startsWith("rows that")) section.replace("NodeID='3' ParentNodeID='1'", "NodeID='3' ParentNodeID='2'");
    // If the export ever wrote its rows differently, the replacement would change nothing and the
    // case would test an intact file; this stops the test instead.
    ASSERT_TRUE(section.contains(c.from));
    section.replace(c.from, c.to);
    text.replace(s, e - s, section);
    writeAll(two.xml, text);
    db::Connection target(buildTarget());
    try {
      ImportXmlObjects(kb::kUserModels, {two.good, two.broken}, two.xml, target, rules, scratch);
      ADD_FAILURE() << "no error";
    } catch (const ObjectCopyError& err) {
      EXPECT_EQ(err.title(), "B broken");
      EXPECT_EQ(err.reason(), c.reason);
      // The optional has to be set and hold A's title, so the caller can tell the user what is
      // already in the knowledge base.
      EXPECT_EQ(err.importedBefore(), std::optional<QStringList>(QStringList{"A good"}));
    }
    // The good object whole, the broken one absent.
    EXPECT_EQ(RowTexts(target, "SELECT Title FROM tbl_UserModels WHERE NodeID > 2"), QStringList{"A good"});
    // The three rows are A's own; the count has no filter, so it also shows that nothing else was
    // written into its table.
    EXPECT_EQ(target.scalar("SELECT COUNT(*) FROM tbl_0000000003").toInt(), 3);
    EXPECT_FALSE(target.tableExists("tbl_0000000004"));
    EXPECT_FALSE(target.inTransaction());
    EXPECT_TRUE(scratchFiles().isEmpty());
    // The next case builds target.zyn under the same name, and not every platform lets an open
    // file be removed.
    target.close();
    QFile::remove(dir.file("target.zyn"));
  }
}

// The object the index table's counter can no longer number (past 2147483647, where its tables'
// names would no longer read back as its number) is refused by name, nothing of it written; the
// object before it stays, numbered 2147483647, and the refusal names what was imported and what
// was not.
TEST_F(XmlImport, AnObjectTheCounterCanNoLongerNumberIsRefusedByName) {
  const TwoObjects two = exportTwo(dir);
  // From 2147483646 one number is left: A takes 2147483647 and B is refused. From 2147483647 none
  // is left, so A is refused and B is never tried.
  for (const qint64 seq : {2147483646LL, 2147483647LL}) {
    SCOPED_TRACE(seq);
    db::Connection target(buildTarget());
    // SQLite keeps the last number given to an AUTOINCREMENT table in sqlite_sequence, so setting
    // it there brings the table near its limit without adding rows.
    target.executeNative("UPDATE sqlite_sequence SET seq = ? WHERE name = 'tbl_UserModels'", {seq});
    const QStringList kept = seq == 2147483646LL ? QStringList{"A good"} : QStringList{};
    try {
      ImportXmlObjects(kb::kUserModels, {two.good, two.broken}, two.xml, target, rules, scratch);
      ADD_FAILURE() << "no error";
    } catch (const ObjectCopyError& err) {
      EXPECT_EQ(err.title(), kept.isEmpty() ? "A good" : "B broken");
      EXPECT_EQ(err.reason(), "The counter of the knowledge base's objects has reached 2147483647, the highest number "
                              "a knowledge base gives an object, so no object can be added to it.");
      EXPECT_EQ(err.importedBefore(), std::optional<QStringList>(kept));
      // The refused object is named by title() and not repeated in this list. When B is refused
      // the list is empty; when A is refused it holds B.
      EXPECT_EQ(err.notImported(), std::optional<QStringList>(kept.isEmpty() ? QStringList{"B broken"} : QStringList{}));
    }
    EXPECT_EQ(RowTexts(target, "SELECT NodeID, Title FROM tbl_UserModels WHERE NodeID > 2"),
              kept.isEmpty() ? QStringList{} : QStringList{"2147483647|A good"});
    if (!kept.isEmpty()) {
      EXPECT_EQ(target.scalar("SELECT COUNT(*) FROM tbl_2147483647 WHERE NodeType <> 'inherited'").toInt(), 3);
    }
    // The pattern also finds names that go on after the number, such as the _In table that goes
    // with a node table.
    EXPECT_EQ(target.scalar("SELECT COUNT(*) FROM sqlite_master WHERE name LIKE 'tbl_2147483648%'").toInt(), 0);
    // The counter ends at the same value both times: moved there by A in the first round,
    // unchanged by the refusal in the second.
    EXPECT_EQ(target.scalar("SELECT seq FROM sqlite_sequence WHERE name = 'tbl_UserModels'").toLongLong(), 2147483647LL);
    EXPECT_FALSE(target.inTransaction());
    EXPECT_TRUE(scratchFiles().isEmpty());
    target.close();
    QFile::remove(dir.file("target.zyn"));
  }
}

// Every row of every section carries an attribute of a name of its own that no schema
// declares, and B's rows a declaration of their own: both objects arrive as the source holds them.
// Each object's rows are the first data section of its TID in the file, wherever the sections
// stand: here A's section comes after B's, followed by a second one of A's that is passed over.
TEST_F(XmlImport, AnObjectsRowsAreTheFirstSectionOfItsTid) {
  const TwoObjects two = exportTwo(dir);
  // Cuts out a section with its two leading tabs and its line end: 14 is the closing tag's 12
  // characters plus CR and LF. Whole lines can then be swapped without harming the layout.
  const auto sectionOf = [&](const QByteArray& text, qint64 tid) {
    const qsizetype s = text.indexOf("\t\t<dataTable TID='" + QByteArray::number(tid) + "'>");
    return text.mid(s, text.indexOf("</dataTable>", s) + 14 - s);
  };
  const QByteArray good = sectionOf(two.text, two.good), broken = sectionOf(two.text, two.broken);
  ASSERT_TRUE(good.endsWith("</dataTable>\r\n") && broken.endsWith("</dataTable>\r\n"));
  QByteArray text = two.text;
  // The sections now stand as B, A and a second A whose value is "young". That copy is edited on
  // its own, so good keeps "old". The replacement works only if the export wrote the two sections
  // side by side, which the next assertion checks by counting A's sections.
  text.replace(good + broken, broken + good + QByteArray(good).replace("NodeValue='old'", "NodeValue='young'"));
  ASSERT_EQ(text.count("<dataTable TID='" + QByteArray::number(two.good) + "'>"), 2);
  writeAll(two.xml, text);
  db::Connection target(buildTarget());
  ImportXmlObjects(kb::kUserModels, {two.good, two.broken}, two.xml, target, rules, scratch);
  EXPECT_EQ(RowTexts(target, "SELECT Title FROM tbl_UserModels WHERE NodeID > 2 ORDER BY NodeID"),
            (QStringList{"A good", "B broken"}));
  const QString rows = "SELECT NodeID, ParentNodeID, NodeValue FROM %1 WHERE NodeType <> 'inherited' ORDER BY NodeID";
  // "old" in row 2 proves that A's first section was read; "young" would mean the second had won
  // or been merged in.
  EXPECT_EQ(RowTexts(target, rows.arg("tbl_0000000003")), (QStringList{"1|0|A good", "2|1|old", "3|1|2"}));
  EXPECT_EQ(RowTexts(target, rows.arg("tbl_0000000004")), (QStringList{"1|0|B broken", "2|1|old", "3|1|2"}));
}

TEST_F(XmlImport, AttributesNoSchemaDeclaresAreLeftOut) {
  const TwoObjects two = exportTwo(dir);
  QByteArray text;
  int n = 0;
  // Gives each index, data and reference row one more attribute with a running number: X1='1' on
  // the first, X2='2' on the next, and so on. As no name comes twice, a reader cannot learn one of
  // them and skip the rest.
  for (const QByteArray& line : two.text.split('\n')) {
    QByteArray l = line;
    for (const char* row : {"<indexRow ", "<dataRow ", "<refRow "})
      if (l.contains(row)) {
        const QByteArray number = QByteArray::number(++n);
        l.replace(row, row + ("X" + number + "='" + number + "' "));
      }
    text += l + '\n';
  }
  // Takes back the line feed that the loop added after the last piece.
  text.chop(1);
  // After B's first row a declaration for its table (the target holds "Own" (2), A arrives as 3),
  // which B's last row uses.
  const qsizetype open = text.indexOf("<dataTable TID='" + QByteArray::number(two.broken) + "'>");
  // The 2 steps over the "/>" of B's first row, so the declaration lands between two rows and not
  // inside one.
  const qsizetype firstRowEnd = text.indexOf("/>", text.indexOf("<dataRow ", open)) + 2;
  // The declaration binds Y to the Comment column of the very table B will get. Were it obeyed,
  // the value inserted next would end up in the Comment of B's last row.
  text.insert(firstRowEnd, "<s:Schema id='More'><s:ElementType name='row'><s:AttributeType name='Y' "
                           "rs:basetable='tbl_0000000004' rs:basecolumn='Comment'><s:datatype dt:type='string'/>"
                           "</s:AttributeType></s:ElementType></s:Schema>");
  // Searching backwards from the closing tag finds B's last row, and the 9 skips "<dataRow ", so Y
  // becomes the first attribute of that row.
  text.insert(text.lastIndexOf("<dataRow ", text.indexOf("</dataTable>", open)) + 9, "Y='smuggled' ");
  // Both assertions guard the edits: without them a changed export layout would leave the file
  // unaltered and the test would pass for nothing.
  ASSERT_GE(n, 7);
  ASSERT_TRUE(text.contains("Y='smuggled'"));
  writeAll(two.xml, text);
  db::Connection target(buildTarget());
  // With kRef1 missing from the target, the import has to read the altered reference row;
  // otherwise that section would go untested.
  target.execute("DELETE FROM tbl_References WHERE RefGUID = ?", {kRef1});
  ImportXmlObjects(kb::kUserModels, {two.good, two.broken}, two.xml, target, rules, scratch);
  db::Connection src(two.source);
  EXPECT_EQ(RowTexts(target, "SELECT Title FROM tbl_UserModels WHERE NodeID > 2 ORDER BY NodeID"),
            QStringList({"A good", "B broken"}));
  EXPECT_EQ(ownRows(target, "tbl_0000000003"), ownRows(src, kb::NodeTableName(two.good)));
  // All columns are compared, so a Comment of "smuggled" in B's last row would show here.
  EXPECT_EQ(ownRows(target, "tbl_0000000004"), ownRows(src, kb::NodeTableName(two.broken)));
  EXPECT_EQ(RowTexts(target, "SELECT * FROM tbl_References WHERE RefGUID = ?", {kRef1}),
            RowTexts(src, "SELECT * FROM tbl_References WHERE RefGUID = ?", {kRef1}));
  EXPECT_TRUE(scratchFiles().isEmpty());
}

TEST_F(XmlImport, ACutFileNamesItselfAndWhatCameBefore) {
  const TwoObjects two = exportTwo(dir);
  // The opening tag for a one-digit TID has 19 characters, so a cut at 40 leaves the tag and only
  // a little of what follows it.
  const qsizetype cut = two.text.indexOf("<dataTable TID='" + QByteArray::number(two.broken) + "'>") + 40;
  // The cut in B's rows comes after A is finished, so A is listed as imported. The cut in the
  // references strikes A itself, which needs kRef1, so nothing came before it.
  const struct {
    const char* name;
    qsizetype length;
    QString reason;
    QStringList before;
  } cases[] = {
      {"in the second object's rows", cut,
       "The file " + two.xml + " ends before the rows of this object, or holds none: it may have been cut short.",
       {"A good"}},
      {"in the references", two.text.indexOf("<refTable>") + 30,
       "The file " + two.xml + " ends before the references, or holds none: it may have been cut short.", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case cuts the intact text anew; left keeps the given number of bytes from the start.
    writeAll(two.xml, two.text.left(c.length));
    db::Connection target(buildTarget());
    // The references are read only when the target lacks one.
    if (c.before.isEmpty()) target.execute("DELETE FROM tbl_References WHERE RefGUID = ?", {kRef1});
    try {
      ImportXmlObjects(kb::kUserModels, {two.good, two.broken}, two.xml, target, rules, scratch);
      ADD_FAILURE() << "no error";
    } catch (const ObjectCopyError& err) {
      EXPECT_EQ(err.reason(), c.reason);
      EXPECT_EQ(err.importedBefore(), std::optional<QStringList>(c.before));
      // The import works through temporary files, but its message has to speak of the file the
      // user chose and not of a path in the scratch folder.
      EXPECT_FALSE(err.reason().contains(scratch));
    }
    EXPECT_EQ(RowTexts(target, "SELECT Title FROM tbl_UserModels WHERE NodeID > 2"), c.before);
    EXPECT_TRUE(scratchFiles().isEmpty());
    target.close();
    QFile::remove(dir.file("target.zyn"));
  }
}

TEST_F(XmlImport, ControlCharactersTravelAndOlderFilesStillRead) {
  source = dir.file("controls.zyn");
  KnowledgeBaseBuilder b(source, kb::ObjectKind::Model);
  // Besides the control characters, the title holds U+E000 followed by the plain letters E000,
  // which reads like an escape. It comes back unchanged only if U+E000 is escaped as well.
  const QString title = QString("Page\fbreak \x07 bell") + QChar(0xE000) + "E000";
  const qint64 id = b.addObject(title, {{"Comment", QString("nul?\x01\x1f")}});
  kb::NodeRow value = row(2, 1, "single", "Comment", QString("form\ffeed") + QChar(0xE000) + "x", kb::kVoidReferenceGUID);
  value.Comment = QString("\x0b vertical tab");
  b.addRows(id, {row(1, 0, "trunk", "DepositClass", title, kb::kVoidReferenceGUID), value});
  b.write();
  db::Connection src(source);
  const QString xml = dir.file("controls.xml");
  ExportObjectsToXml(src, "tbl_UserModels", kb::kUserModels, {id}, xml);

  // The file is XML 1.0 that any reader takes.
  const QByteArray text = FileBytes(xml);
  // At the end, &#57344;E000 is the escape for U+E000 itself, and the second E000 is the title's
  // own text.
  EXPECT_TRUE(text.contains("Title='Page&#57344;000Cbreak &#57344;0007 bell&#57344;E000E000'"));
  EXPECT_FALSE(text.contains("&#12;"));
  // Qt's reader stands in for a foreign program: it refuses characters and references that XML 1.0
  // does not allow, so reaching the end without an error shows that the file is well formed.
  QXmlStreamReader reader(text);
  while (!reader.atEnd()) reader.readNext();
  EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();

  // Builds a fresh target for every file, so the object is number 3 each time, and returns its
  // index texts followed by those of its row 2. The target is removed at the end so the next call
  // can use the name again.
  const auto importedValues = [&](const QString& path) {
    db::Connection target(buildTarget());
    ImportXmlObjects(kb::kUserModels, {id}, path, target, rules, scratch);
    QStringList out = RowTexts(target, "SELECT Title, Comment FROM tbl_UserModels WHERE NodeID = 3");
    out += RowTexts(target, "SELECT NodeValue, Comment FROM tbl_0000000003 WHERE NodeID = 2");
    target.close();
    QFile::remove(dir.file("target.zyn"));
    return out;
  };
  const QStringList expected = {title + "|nul?\x01\x1f", QString("form\ffeed") + QChar(0xE000) + "x|\x0b vertical tab"};
  EXPECT_EQ(importedValues(xml), expected);
  QList<SourceObject> listed;
  // The index listing is a way of its own into the file, so the title has to be unescaped there
  // just as in the import.
  ASSERT_TRUE(ListXmlIndexRows(xml, listed));
  EXPECT_EQ(listed.value(0).text, title);

  // A file written before: the characters as references XML refuses.
  QByteArray old = text;
  // Turns the escapes back into direct references, some decimal and one hexadecimal. XML refuses
  // these for control characters, so the importer has to repair them before it parses.
  old.replace("&#57344;000C", "&#12;").replace("&#57344;0007", "&#x7;").replace("&#57344;0001", "&#1;");
  old.replace("&#57344;001F", "&#31;").replace("&#57344;000B", "&#11;");
  // Makes sure the replacement took place; otherwise the second import would only repeat the
  // first.
  ASSERT_TRUE(old.contains("&#12;"));
  writeAll(xml, old);
  EXPECT_EQ(importedValues(xml), expected);
  ASSERT_TRUE(ListXmlIndexRows(xml, listed));
  EXPECT_EQ(listed.value(0).text, title);
}

namespace {

// What an import told its watcher, and a stop before the object at stopAt (0: never).
struct RecordingWatcher final : ImportWatcher {
  // The call is recorded before the answer is given, so the object at which the import stops is in
  // seen as well. Indexes start at 1, so a stopAt of 0 never matches.
  bool next(int index, int count, const QString& title) override {
    seen << QString("%1/%2 %3").arg(index).arg(count).arg(title);
    return index != stopAt;
  }
  void missingReference(const QString& guid, const QString& title) override { missing << guid + " " + title; }
  int stopAt = 0;
  QStringList seen, missing;
};

}  // namespace

TEST_F(XmlImport, AReferenceNoFileHoldsTravelsAsTheCopyKeptIt) {
  // A knowledge base whose object names R3, which its tbl_References lacks.
  const QString R3 = "{33333333-3333-3333-3333-333333333333}";
  // Row 2 names R3, which is never added as a reference, while row 3 names kRef1, which is. The
  // two can thus be told apart at every stage: copy, export and import.
  KnowledgeBaseBuilder b(dir.file("system.zyn"), kb::ObjectKind::Model);
  const qint64 id = b.addObject("Dangling");
  b.addRows(id, {row(1, 0, "trunk", "DepositClass", "Dangling", kb::kVoidReferenceGUID),
                 row(2, 1, "single", "Age", "old", R3), row(3, 1, "single", "Size", "large", kRef1)});
  b.addReference({{"RefGUID", kRef1}, {"Authors", "Source text"}});
  b.write();
  // Copied into a user knowledge base: the rows keep R3, the file still lacks it.
  KnowledgeBaseBuilder user(dir.file("user.zyn"), kb::ObjectKind::Model);
  // Written without any object, so the copied one is the only one in it and MAX(NodeID) below
  // finds it.
  user.write();
  db::Connection u(user.path());
  RecordingWatcher copyWatcher;
  CopySelectedObjects(4, kb::kUserModels, {id}, "tbl_UserModels", b.path(), "tbl_UserModels", u, &copyWatcher);
  const qint64 copied = u.scalar("SELECT MAX(NodeID) FROM tbl_UserModels").toLongLong();
  EXPECT_EQ(RowTexts(u, "SELECT Ref FROM [" + kb::NodeTableName(copied) + "] WHERE NodeID = 2"), QStringList{R3});
  EXPECT_EQ(u.scalar("SELECT COUNT(*) FROM tbl_References WHERE RefGUID = ?", {R3}).toInt(), 0);
  // A missing reference is reported to the watcher together with the object's title; it does not
  // stop the copy.
  EXPECT_EQ(copyWatcher.missing, QStringList{R3 + " Dangling"});
  // Exported: the file's reference section holds kRef1 but not R3.
  const QString xml = dir.file("dangling.xml");
  ExportObjectsToXml(u, "tbl_UserModels", kb::kUserModels, {copied}, xml);
  const QByteArray text = FileBytes(xml);
  // R3 has to appear in the file, since the row naming it was exported, but not from the reference
  // section on, because there is no reference to write.
  ASSERT_TRUE(text.contains(R3.toLatin1()));
  ASSERT_FALSE(text.mid(text.indexOf("<refTable>")).contains(R3.toLatin1()));

  // Imported back: the object whole, its row still naming R3, which is not created; kRef1 is.
  db::Connection target(buildTarget());
  // With kRef1 gone from the target, one import has to create a reference the file holds and do
  // without one it lacks.
  target.execute("DELETE FROM tbl_References WHERE RefGUID = ?", {kRef1});
  RecordingWatcher watcher;
  ImportXmlObjects(kb::kUserModels, {copied}, xml, target, rules, scratch, &watcher);
  EXPECT_EQ(watcher.seen, QStringList{"1/1 Dangling"});
  EXPECT_EQ(watcher.missing, QStringList{R3 + " Dangling"});
  EXPECT_EQ(RowTexts(target, "SELECT Title FROM tbl_UserModels WHERE NodeID > 2"), QStringList{"Dangling"});
  EXPECT_EQ(ownRows(target, "tbl_0000000003"), ownRows(u, kb::NodeTableName(copied)));
  EXPECT_EQ(target.scalar("SELECT COUNT(*) FROM tbl_References WHERE RefGUID = ?", {R3}).toInt(), 0);
  EXPECT_EQ(RowTexts(target, "SELECT Authors FROM tbl_References WHERE RefGUID = ?", {kRef1}),
            QStringList{"Source text"});
  EXPECT_FALSE(target.inTransaction());
  EXPECT_TRUE(scratchFiles().isEmpty());
}

// The database compares RefGUIDs without case: a knowledge base may hold a reference in capitals
// that its rows name in small letters. Its export carries the reference as the knowledge base
// holds it, and the import finds it there and creates it.
TEST_F(XmlImport, AReferenceIsFoundInTheFileWithoutRegardToCase) {
  const QString capitals = "{ABCDEF00-0000-0000-0000-00000000000A}";
  KnowledgeBaseBuilder b(dir.file("cased.zyn"), kb::ObjectKind::Model);
  const qint64 id = b.addObject("Cased");
  // The row names the reference in small letters while the reference itself is stored in capitals;
  // an exact comparison of the two would not match.
  b.addRows(id, {row(1, 0, "trunk", "DepositClass", "Cased", kb::kVoidReferenceGUID),
                 row(2, 1, "single", "Age", "old", capitals.toLower())});
  b.addReference({{"RefGUID", capitals}, {"Authors", "Capitals"}});
  b.write();
  const QString xml = dir.file("cased.xml");
  {
    db::Connection c(b.path());
    ExportObjectsToXml(c, "tbl_UserModels", kb::kUserModels, {id}, xml);
  }
  const QByteArray text = FileBytes(xml);
  ASSERT_TRUE(text.mid(text.indexOf("<refTable>")).contains("RefGUID='" + capitals.toLatin1() + "'"));

  db::Connection target(buildTarget());
  RecordingWatcher watcher;
  ImportXmlObjects(kb::kUserModels, {id}, xml, target, rules, scratch, &watcher);
  // An empty list means that the reference was found in the file in spite of its different case.
  EXPECT_EQ(watcher.missing, QStringList());
  // Neither side is converted: the row keeps its small letters and the reference its capitals. The
  // lookup that follows still finds it because the database ignores case in RefGUID.
  EXPECT_EQ(RowTexts(target, "SELECT Ref FROM tbl_0000000003 WHERE NodeID = 2"), QStringList{capitals.toLower()});
  EXPECT_EQ(RowTexts(target, "SELECT RefGUID, Authors FROM tbl_References WHERE RefGUID = ?", {capitals.toLower()}),
            QStringList{capitals + "|Capitals"});
}

TEST_F(XmlImport, AWatcherSeesEachObjectAndStopsTheImportBetweenObjects) {
  const QList<qint64> ids = buildSource();
  db::Connection src(source);
  const QString xml = dir.file("models.xml");
  ExportObjectsToXml(src, "tbl_UserModels", kb::kUserModels, ids, xml);
  // Sorted by title, which is the order the objects have in the file and so the order in which the
  // watcher is asked.
  const QStringList titles = RowTexts(src, "SELECT Title FROM tbl_UserModels WHERE ParentNodeID <> 0 ORDER BY Title");
  db::Connection target(buildTarget());
  RecordingWatcher watcher;
  // The watcher is asked before each object, so answering false at the third leaves two imported.
  // The import then returns normally; a stop is not an error.
  watcher.stopAt = 3;
  ImportXmlObjects(kb::kUserModels, ids, xml, target, rules, scratch, &watcher);
  EXPECT_EQ(watcher.seen, (QStringList{"1/4 " + titles[0], "2/4 " + titles[1], "3/4 " + titles[2]}));
  // The two before the stop whole, nothing of the third.
  EXPECT_EQ(RowTexts(target, "SELECT Title FROM tbl_UserModels WHERE NodeID > 2 ORDER BY NodeID"), titles.mid(0, 2));
  for (qint64 n = 3; n <= 4; ++n) {
    const QString title = target.scalar("SELECT Title FROM tbl_UserModels WHERE NodeID = ?", {n}).toString();
    const QString s = kb::NodeTableName(src.scalar("SELECT NodeID FROM tbl_UserModels WHERE Title = ?", {title}).toLongLong());
    EXPECT_EQ(ownRows(target, kb::NodeTableName(n)), ownRows(src, s)) << title.toStdString();
  }
  // Number 5 would have been the third object's table.
  EXPECT_FALSE(target.tableExists("tbl_0000000005"));
  EXPECT_TRUE(watcher.missing.isEmpty());
  EXPECT_TRUE(scratchFiles().isEmpty());
}

// An object of more rows than one statement writes, own and inherited, imported twice with an
// object deleted between: its rows as the file gives them, its inherited rows after them, and
// each counter where a Jet counter would stand, so no NodeID is given twice.
TEST_F(XmlImport, ManyRowsOfAnObjectArriveWholeAndTheCountersFollowThem) {
  KnowledgeBaseBuilder b(dir.file("source.zyn"), kb::ObjectKind::Model);
  const qint64 big = b.addObject("Big");
  QVector<kb::NodeRow> rows{row(1, 0, "trunk", "DepositClass", "Big", kb::kVoidReferenceGUID)};
  // A gap in the numbers and a row numbered last that hangs higher up.
  for (int i = 0; i < 150; ++i) {
    rows << row(10 + 2 * i, 1, "multiple", "HostRockUnit", QString("unit %1").arg(i), kb::kVoidReferenceGUID)
         << row(11 + 2 * i, 10 + 2 * i, "member", "RockType", QString("rock %1").arg(i % 120), kb::kVoidReferenceGUID);
  }
  // Leaves the numbers 310 to 899 unused, so the highest own NodeID is 900 although there are only
  // 302 rows. Inherited rows have to go on from the highest number, not from the count.
  rows << row(900, 10, "single", "Comment", "last", kb::kVoidReferenceGUID);
  b.addRows(big, rows);
  const qint64 small = b.addObject("Small");
  b.addRows(small, {row(1, 0, "trunk", "DepositClass", "Small", kb::kVoidReferenceGUID),
                    row(2, 1, "multiple", "HostRockUnit", "u", kb::kVoidReferenceGUID),
                    row(3, 2, "member", "RockType", "granite", kb::kVoidReferenceGUID)});
  b.write();
  db::Connection src(b.path());
  const QString xml = dir.file("big.xml");
  ExportObjectsToXml(src, "tbl_UserModels", kb::kUserModels, {big, small}, xml);
  // A single rule in place of the shipped ones makes the result countable: one inherited row for
  // each different RockType value.
  kb::InheritanceRules hostRocks;
  hostRocks.AddRule("DepositClass", "HostRockUnit", "HostRockUnit", "RockType", "HostRock");

  db::Connection target(buildTarget());
  const auto seq = [&](const QString& table) {
    return target.scalar("SELECT seq FROM sqlite_sequence WHERE name = ?", {table}).toLongLong();
  };
  // Checks an imported object against its source and against the numbers worked out for it. For
  // Big the highest own row is 900, so its 120 inherited rows are 901 to 1020 and its counter
  // stands at 1020. For Small they are row 4 and a counter of 4.
  const auto checkObject = [&](qint64 id, qint64 sourceId, int inheritedCount) {
    const QString t = kb::NodeTableName(id);
    EXPECT_EQ(ownRows(target, t), ownRows(src, kb::NodeTableName(sourceId))) << t.toStdString();
    const QStringList inherited =
        RowTexts(target, "SELECT n.NodeID, n.NodeValue, i.AlwaysCount FROM [" + t + "] n JOIN [" + t +
                             "_In] i ON i.InheritedNodeID = n.NodeID WHERE n.NodeType = 'inherited' ORDER BY n.NodeID");
    ASSERT_EQ(inherited.size(), inheritedCount) << t.toStdString();
    const qint64 highestOwn = target.scalar("SELECT MAX(NodeID) FROM [" + t + "] WHERE NodeType <> 'inherited'").toLongLong();
    // Rock 0 to rock 29 were each given by two members and so are counted twice, the others once.
    // Small has the one value granite.
    for (int k = 0; k < inheritedCount; ++k)
      EXPECT_EQ(inherited[k], QString("%1|%2|%3")
                                  .arg(highestOwn + 1 + k)
                                  .arg(inheritedCount == 1 ? "granite" : QString("rock %1").arg(k))
                                  .arg(inheritedCount > 1 && k < 30 ? 2 : 1));
    EXPECT_EQ(seq(t), highestOwn + inheritedCount) << t.toStdString();
    EXPECT_EQ(target.scalar("SELECT COUNT(*) FROM [" + t + "_In]").toInt(), inheritedCount);
  };

  ImportXmlObjects(kb::kUserModels, {big, small}, xml, target, hostRocks, scratch);
  // The file lists its objects by title: Big, then Small.
  EXPECT_EQ(RowTexts(target, "SELECT NodeID, Title FROM tbl_UserModels WHERE NodeID > 2 ORDER BY NodeID"),
            (QStringList{"3|Big", "4|Small"}));
  checkObject(3, big, 120);
  checkObject(4, small, 1);
  EXPECT_EQ(seq("tbl_UserModels"), 4);

  // The newest object deleted as the editors delete one: its number is not given again.
  target.execute("DELETE FROM tbl_UserModels WHERE NodeID = 4");
  // Deleting the index row leaves the object's two tables in place, so they have to be dropped on
  // their own.
  target.execute("DROP TABLE tbl_0000000004");
  target.execute("DROP TABLE tbl_0000000004_In");
  ImportXmlObjects(kb::kUserModels, {big}, xml, target, hostRocks, scratch);
  EXPECT_EQ(RowTexts(target, "SELECT NodeID, Title FROM tbl_UserModels WHERE NodeID > 2 ORDER BY NodeID"),
            (QStringList{"3|Big", "5|Big"}));
  // The second copy is checked as strictly as the first, now under number 5, because the counter
  // does not step back to the deleted 4.
  checkObject(5, big, 120);
  EXPECT_EQ(seq("tbl_UserModels"), 5);
  EXPECT_EQ(target.scalar("PRAGMA integrity_check").toString(), "ok");
  EXPECT_FALSE(target.inTransaction());
}

namespace {

// The engine steps of the statements a connection runs, each statement's own count added when it
// finishes.
class EngineSteps {
 public:
  // The driver's handle is a QVariant that holds an sqlite3 pointer. constData gives the address
  // of that pointer, hence the cast to a pointer to a pointer, which is followed at once while the
  // QVariant still exists.
  explicit EngineSteps(db::Connection& c) : h_(*static_cast<sqlite3* const*>(c.handle().driver()->handle().constData())) {
    // The profile event fires when a statement finishes, which is when its step count is complete.
    // SQLite keeps the address of this object and hands it to every call.
    sqlite3_trace_v2(h_, SQLITE_TRACE_PROFILE, &EngineSteps::add, this);
  }
  // Takes the callback off, or the connection would go on calling into a destroyed object. The
  // connection therefore has to outlive this object, so declare it first.
  ~EngineSteps() { sqlite3_trace_v2(h_, 0, nullptr, nullptr); }
  // A copy would take the callback off the shared connection when it is destroyed, while the first
  // object still counts.
  EngineSteps(const EngineSteps&) = delete;
  EngineSteps& operator=(const EngineSteps&) = delete;
  qint64 total = 0;

 private:
  static int add(unsigned, void* self, void* statement, void*) {
    // The last argument, 1, sets the statement's counter back to zero after reading. A prepared
    // statement that runs many times thus adds only the steps of its latest run.
    static_cast<EngineSteps*>(self)->total +=
        sqlite3_stmt_status(static_cast<sqlite3_stmt*>(statement), SQLITE_STMTSTATUS_VM_STEP, 1);
    return 0;
  }
  sqlite3* h_;
};

// The engine steps the first of two objects cost, from the watcher's call before it to its call
// before the second.
struct StepsOfTheFirstObject final : ImportWatcher {
  explicit StepsOfTheFirstObject(const EngineSteps& steps) : steps(steps) {}
  bool next(int index, int, const QString&) override {
    // Whatever ran before the first object is in the total by now and is subtracted; what runs
    // between the two calls is the cost of the first object.
    if (index == 1) at = steps.total;
    if (index == 2) first = steps.total - at;
    return true;
  }
  void missingReference(const QString&, const QString&) override {}
  const EngineSteps& steps;
  // first stays -1 if the import never asks about a second object, which the test's check for more
  // than 0 catches.
  qint64 at = 0, first = -1;
};

}  // namespace

// An object costs the engine as many steps in a knowledge base of five hundred objects as in one
// of five, from an XML file and from a knowledge base: no statement walks what the other objects
// left in the file (the counters of their tables above all).
TEST_F(XmlImport, AnObjectCostsTheSameStepsWhateverTheObjectsAlreadyThere) {
  KnowledgeBaseBuilder b(dir.file("source.zyn"), kb::ObjectKind::Model);
  QList<qint64> pair;
  for (const QString title : {"Alpha", "Beta"}) {
    const qint64 id = b.addObject(title);
    QVector<kb::NodeRow> rows{row(1, 0, "trunk", "DepositClass", title, kb::kVoidReferenceGUID)};
    // Gives each of the two objects 241 rows, 1 for the trunk and 2 to 241 for the pairs, so that
    // steps spent per row carry weight in the comparison.
    for (int i = 0; i < 120; ++i)
      rows << row(2 + 2 * i, 1, "multiple", "HostRockUnit", QString("unit %1").arg(i), kRef1)
           << row(3 + 2 * i, 2 + 2 * i, "member", "RockType", QString("rock %1").arg(i % 100), kb::kVoidReferenceGUID);
    b.addRows(id, rows);
    pair << id;
  }
  QList<qint64> fillers;
  for (int i = 0; i < 500; ++i) {
    const qint64 id = b.addObject(QString("Filler %1").arg(i));
    // The fillers name only the void reference. kRef1 is therefore new to the target in small and
    // large knowledge bases alike, and Alpha brings it along in both.
    b.addRows(id, {row(1, 0, "trunk", "DepositClass", "Filler", kb::kVoidReferenceGUID)});
    fillers << id;
  }
  b.addReference({{"RefGUID", kRef1}, {"Authors", "Source text"}});
  b.write();
  kb::InheritanceRules hostRocks;
  hostRocks.AddRule("DepositClass", "HostRockUnit", "HostRockUnit", "RockType", "HostRock");
  const QString xml = dir.file("pair.xml");
  {
    db::Connection src(b.path());
    ExportObjectsToXml(src, "tbl_UserModels", kb::kUserModels, pair, xml);
  }
  // The pair brought into a knowledge base already holding n objects; the steps of its first.
  const auto stepsWith = [&](int n, bool fromXml) {
    // Each combination of size and origin gets a file of its own, so no run sees the objects of
    // another.
    const QString path = dir.file(QString("target %1 %2.zyn").arg(n).arg(fromXml));
    kb::CreateKnowledgeBase(path, "tbl_UserModels", kb::kUserModels);
    db::Connection target(path);
    CopySelectedObjects(4, kb::kUserModels, fillers.mid(0, n), "tbl_UserModels", b.path(), "tbl_UserModels", target);
    // Created after the fillers have been copied, so their cost is never counted, and after
    // target, so that it is destroyed before the connection is.
    const EngineSteps steps(target);
    StepsOfTheFirstObject watcher(steps);
    if (fromXml)
      ImportXmlObjects(kb::kUserModels, pair, xml, target, hostRocks, scratch, &watcher);
    else
      CopySelectedObjects(4, kb::kUserModels, pair, "tbl_UserModels", b.path(), "tbl_UserModels", target, &watcher);
    // Shows that the steps measured belong to an object that really arrived.
    EXPECT_EQ(target.scalar("SELECT COUNT(*) FROM tbl_UserModels WHERE Title = 'Alpha'").toInt(), 1);
    return watcher.first;
  };
  for (const bool fromXml : {true, false}) {
    // The two runs differ only in the number of objects already there, 5 or 500, so any difference
    // in steps comes from those objects.
    const qint64 few = stepsWith(5, fromXml), many = stepsWith(500, fromXml);
    EXPECT_GT(few, 0);
    // Exact equality is possible because engine steps, unlike time, do not depend on the machine's
    // load. A statement that walked all the counters in sqlite_sequence would already break it.
    EXPECT_EQ(many, few) << (fromXml ? "from an XML file" : "from a knowledge base");
  }
}

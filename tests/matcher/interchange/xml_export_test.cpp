/*
 * Builds small knowledge bases in a scratch directory, exports them with ExportObjectsToXml and
 * checks the bytes against golden files, single substrings and the source database. The instance
 * test also reads its file back section by section through rowset files, so the values are
 * compared after escaping and unescaping. The model test adds failing exports, and the last test
 * runs the escaping functions alone on texts that are hard for XML.
 */
#include <QBuffer>
#include <QFile>
#include <gtest/gtest.h>

#include "Golden.h"
#include "KnowledgeBaseBuilder.h"
#include "kb/KnowledgeBase.h"
#include "matcher/interchange/RowsetFile.h"
#include "matcher/interchange/XmlEscapes.h"
#include "matcher/interchange/XmlExport.h"
#include "platform/db/Database.h"
#include "test_support.h"

using namespace tq;
using namespace tq::interchange;
using namespace tq::test;

namespace {

const QString kSharedRef = "{11111111-1111-1111-1111-111111111111}";

// The fixed DateAdded and OntVerIn keep the exported bytes the same on every run, which the golden
// comparison needs.
kb::NodeRow exportedRow(qint64 id, qint64 parent, const QString& type, const QString& attribute, const QString& value,
                        const QString& ref = {}, const QString& comment = {}) {
  kb::NodeRow r = Node(id, parent, type, attribute, value);
  r.Ref = ref;
  r.Comment = comment;
  r.DateAdded = "2004-05-06 07:08:09";
  r.OntVerIn = 3;
  return r;
}

// Instances B (2), A (3), C (4): a shared reference, an inherited row, texts that need references.
QString buildInstances(const ScratchDir& dir) {
  KnowledgeBaseBuilder b(dir.file("instances.zyn"), kb::ObjectKind::Instance);
  // B is added before A, so the order by NodeID and the order by title differ and the test can
  // tell which of them the export follows.
  const qint64 bId = b.addObject("B", {{"Comment", "O'Brien & <Sons>"}});
  b.addRows(bId, {exportedRow(1, 0, "trunk", "Instance", "B"),
                  exportedRow(2, 1, "attribute", "Rock", "granite", kSharedRef, "a\tb")});
  const qint64 aId = b.addObject("A", {{"Country_Region", "Müller"}, {"Source", "€"}});
  b.addRows(aId,
            {exportedRow(1, 0, "trunk", "Instance", "A"), exportedRow(2, 1, "attribute", "Rock", "\"x\"", kSharedRef),
             exportedRow(3, 1, "inherited", "Age", "old", kb::kVoidReferenceGUID)});
  const qint64 cId = b.addObject("C");
  b.addRows(cId, {exportedRow(1, 0, "trunk", "Instance", "C")});
  // The slash in ISBN/ISSN cannot stand in an XML attribute name, and 40000 does not fit a signed
  // 16-bit number; both have to survive the way back.
  b.addReference({{"RefGUID", kSharedRef},
                  {"Authors", "Smith"},
                  {"RefYear", 1999},
                  {"StartPage", 40000},
                  {"ISBN/ISSN", "0-12"},
                  {"Publisher", "P & Q"}});
  b.write();
  return b.path();
}

Rowset section(const ScratchDir& dir, const QByteArray& xml, int kind, const QString& tag, const QString& attrs,
               const QString& rowTag) {
  // Each call overwrites the same rowset file, so a caller finishes with one section before asking
  // for the next.
  QFile f(dir.file("data 1.xob"));
  f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  ConvertSectionToRowset(f, xml, kind, tag, attrs, rowTag, "", false, "t");
  // Closing flushes the buffered bytes; opened by name before that, the file could still be short.
  f.close();
  return OpenRowsetFile(f.fileName());
}

}  // namespace

TEST(XmlExport, InstancesInTitleOrderWithTheirReferences) {
  ScratchDir dir;
  db::Connection c(buildInstances(dir));
  const QString target = dir.file("out.xml");
  // No object has the id 77. The header still counts the four ids asked for, while the index read
  // back below has three rows.
  ExportObjectsToXml(c, "tbl_UserInstances", 3, {2, 3, 4, 77}, target);
  const QByteArray file = FileBytes(target);
  ExpectGolden("export-instances.xml", file);
  EXPECT_TRUE(file.contains("<!-- VersionID='4' DBType='3' Count='4' -->\r\n"));
  EXPECT_LT(file.indexOf("TID='3' Title='A'"), file.indexOf("TID='2' Title='B'"));
  EXPECT_LT(file.indexOf("TID='2' Title='B'"), file.indexOf("TID='4' Title='C'"));
  EXPECT_EQ(file.count("<refRow "), 2);
  EXPECT_TRUE(file.contains("Comment='O&apos;Brien &amp; &lt;Sons&gt;'"));
  // ü has a Latin-1 code and is written as the single byte FC; € (U+20AC, decimal 8364) has none
  // and becomes a character reference.
  EXPECT_TRUE(file.contains("Country_Region='M\xfcller'"));
  EXPECT_TRUE(file.contains("Source='&#8364;'"));
  EXPECT_FALSE(file.contains("NodeType='inherited'"));
  EXPECT_FALSE(QFile::exists(dir.file(".out.xml.partial")));

  // Read back through rowset files, the rows equal the database's.
  const Rowset index = section(dir, file, 2, "indexTable", "", "indexRow");
  ASSERT_EQ(index.rowCount(), 3);
  EXPECT_EQ(index.value(0, "TID").toLongLong(), 3);
  EXPECT_EQ(index.value(0, "Country_Region").toString(), QString::fromUtf8("Müller"));
  EXPECT_EQ(index.value(0, "Source").toString(), QString::fromUtf8("€"));
  EXPECT_EQ(index.value(1, "Comment").toString(), "O'Brien & <Sons>");
  EXPECT_TRUE(index.value(2, "Comment").isNull());
  for (qint64 tid : {2, 3, 4}) {
    const Rowset data = section(dir, file, 4, "dataTable", QString("TID='%1'").arg(tid), "dataRow");
    // Inherited rows are filtered out here because the export leaves them out; A's row 3 would
    // otherwise make the counts differ.
    const db::Recordset rs = c.query("SELECT * FROM " + kb::NodeTableName(tid) +
                                     " WHERE NodeType <> 'inherited' ORDER BY NodeID");
    ASSERT_EQ(data.rowCount(), rs.rowCount()) << tid;
    for (int r = 0; r < rs.rowCount(); ++r)
      for (const QString& f : rs.fieldNames()) {
        const QVariant want = rs.value(r, f), got = data.value(r, f);
        // Null is compared apart from the text, since a null and an empty value both give an empty
        // string from toString.
        EXPECT_EQ(got.isNull(), want.isNull()) << tid << " " << f.toStdString();
        if (!want.isNull()) {
          EXPECT_EQ(got.toString(), want.toString()) << tid << " " << f.toStdString();
        }
      }
  }
  const Rowset refs = section(dir, file, 1, "refTable", "", "refRow");
  ASSERT_EQ(refs.rowCount(), 2);
  // The order of the two reference rows is not taken for granted, so the shared one is looked up
  // by its RefGUID.
  const int r1 = refs.value(0, "RefGUID").toString() == kSharedRef ? 0 : 1;
  ASSERT_EQ(refs.value(r1, "RefGUID").toString(), kSharedRef);
  EXPECT_EQ(refs.value(r1, "ISBN/ISSN").toString(), "0-12");
  EXPECT_EQ(refs.value(r1, "Publisher").toString(), "P & Q");
  EXPECT_EQ(refs.value(r1, "StartPage").toLongLong(), 40000);
}

TEST(XmlExport, ModelsAndAFailureKeepsTheOldTarget) {
  ScratchDir dir;
  KnowledgeBaseBuilder b(dir.file("models.zyn"), kb::ObjectKind::Model);
  const qint64 m = b.addObject("Porphyry", {{"SourceNum", "17"}});
  b.addRows(m, {exportedRow(1, 0, "trunk", "DepositClass", "Porphyry")});
  b.write();
  db::Connection c(b.path());
  const QString target = dir.file("models.xml");
  ExportObjectsToXml(c, "tbl_UserModels", 2, {m}, target);
  ExpectGolden("export-models.xml", FileBytes(target));

  // A node table gone: the export fails and the file written before stays as it was.
  const QByteArray before = FileBytes(target);
  // Porphyry is the first object added and so has NodeID 2; this is the table that holds its rows.
  c.executeNative("DROP TABLE tbl_0000000002");
  EXPECT_THROW(ExportObjectsToXml(c, "tbl_UserModels", 2, {m}, target), db::DbError);
  EXPECT_EQ(FileBytes(target), before);
  EXPECT_THROW(ExportObjectsToXml(c, "tbl_UserModels]; DROP", 2, {m}, target), db::DbError);
}

TEST(XmlExport, AttributeValues) {
  // Tab, CR and LF must be references, because an XML reader turns the raw characters in an
  // attribute into spaces. The clef lies outside the 16-bit range and becomes one reference,
  // 119070, not two for its surrogates.
  EXPECT_EQ(XmlAttributeValue(QString::fromUtf8("a&<>'\"\t\r\nü€𝄞")),
            QByteArray("a&amp;&lt;&gt;&apos;&quot;&#9;&#13;&#10;\xfc&#8364;&#119070;"));
  // What XML cannot hold, as the escape the importer reverses; the escape's own character too.
  EXPECT_EQ(XmlAttributeValue(QString("\f\a\x01") + QChar(0xE000) + QChar(0xFFFF) + QChar(0xD800) + "x"),
            QByteArray("&#57344;000C&#57344;0007&#57344;0001&#57344;E000&#57344;FFFF&#57344;D800x"));
  // The hard cases are a text that already looks like an escape (U+E000 and then E000) and a
  // U+E000 followed by letters that are no hex digits.
  for (const QString& text : {QString("\f\a\x01\x1f"), QString(QChar(0xE000)) + "E000", QString(QChar(0xE000)) + "zz",
                              QString(QChar(0xD800)) + QChar(0xFFFE) + "\U0001D11E"})
    EXPECT_EQ(UnescapeXmlIllegalCharacters(EscapeXmlIllegalCharacters(text)), text) << text.toStdString();
  // Older files: references XML refuses read as the escape, the others left alone.
  EXPECT_EQ(RepairCharacterReferences("a&#12;b&#x7;c&#X1F;&#9;&#65;&#1114112;&#;&#12"),
            QByteArray("a&#57344;000Cb&#57344;0007c&#57344;001F&#9;&#65;&#65533;&#;&#12"));
}

/*
 * Follows a section of XML rows from text to database table. GetRowsetSchema gives the schema text
 * of a numbered kind, ConvertSectionToRowset puts it ahead of the rewritten rows, OpenRowsetFile
 * turns the result into a Rowset, and LoadRowset inserts that Rowset's pending rows through a
 * connection. The early tests compare bytes, partly against golden files. The later ones write
 * scratch files, read them back and check values, refusals and error wording. A file has to be
 * closed before it is opened again by path, and a load needs its base table in the catalog first.
 */
#include <QBuffer>
#include <QFile>
#include <gtest/gtest.h>

#include "Golden.h"
#include "KnowledgeBaseBuilder.h"
#include "kb/KnowledgeBase.h"
#include "matcher/interchange/RowsetFile.h"
#include "matcher/interchange/RowsetSchema.h"
#include "platform/db/Database.h"
#include "test_support.h"

using namespace tq;
using namespace tq::interchange;
using namespace tq::test;

namespace {

// Converts in memory, so the bytes can be compared without a scratch file. The result is empty
// when the converter finds no matching section. Tests that look only at the data block leave the
// table at its default, since the name shows up only in the schema.
QByteArray convert(const QByteArray& xml, int kind, const QString& tag, const QString& attrs, const QString& row,
                   const QString& extra, bool insert, const QString& table = "tbl_X") {
  QBuffer out;
  out.open(QIODevice::WriteOnly);
  ConvertSectionToRowset(out, xml, kind, tag, attrs, row, extra, insert, table);
  return out.data();
}

// A section written as a rowset file at path and read back.
Rowset readBack(const QString& path, const QByteArray& xml, int kind, const QString& tag, const QString& attrs,
                const QString& row, bool insert, const QString& table) {
  // Truncate matters because several tests reuse one path in a loop: the tail of a longer earlier
  // file would otherwise stay behind the new content.
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ConvertSectionToRowset(f, xml, kind, tag, attrs, row, "", insert, table);
  // QFile buffers its writes, so the file is closed before OpenRowsetFile opens the same path on
  // its own.
  f.close();
  return OpenRowsetFile(path);
}

// A knowledge base of the kind with an empty node table tbl_0000000009 to load into.
QString knowledgeBaseToLoadInto(const ScratchDir& dir, kb::ObjectKind kind) {
  // The builder has to write the database before a connection can add the table. That connection
  // is local to this function, so a test opens its own on the returned path.
  KnowledgeBaseBuilder b(dir.file("kb.zyn"), kind);
  b.write();
  db::Connection c(b.path());
  kb::CreateNodeTable(c, "tbl_0000000009");
  return b.path();
}

// The data block line of a converted file: what stands between the schema and "</xml>".
QByteArray dataBlock(const QByteArray& file) {
  // The first "<rs:data>" and the last "</xml>" are taken, so text within the rows cannot shorten
  // the block. If either is missing the result is empty, which is why a test for "nothing written"
  // looks at the whole file instead.
  const qsizetype from = file.indexOf("<rs:data>");
  const qsizetype to = file.lastIndexOf("\r\n</xml>\r\n");
  if (from < 0 || to < 0) return {};
  return file.mid(from, to - from);
}

}  // namespace

// Kind 5 has no golden file here because the next test holds it equal to kind 4. The kinds that
// give no schema are checked there too.
TEST(RowsetSchema, EveryKindMatchesItsGoldenFile) {
  for (int kind : {1, 2, 3, 4, 8, 9, 10, 11})
    ExpectGolden(QString("schema-kind%1.txt").arg(kind), GetRowsetSchema(kind, "tbl_0000000012").toLatin1());
}

TEST(RowsetSchema, LinesEmptyKindsAndBaseTables) {
  // The counts fit five lines of frame plus the lines of each field: three without a base table,
  // four with one. Kind 1 has 14 fields, 5 + 42 = 47; kind 4 has 16, 5 + 64 = 69; kind 11 has 2, 5
  // + 8 = 13. Adding a field to a kind therefore moves its count by three or four.
  EXPECT_EQ(GetRowsetSchema(1, "x").split("\r\n").size(), 47);
  EXPECT_EQ(GetRowsetSchema(4, "x").split("\r\n").size(), 69);
  EXPECT_EQ(GetRowsetSchema(11, "x").split("\r\n").size(), 13);
  // A number without a schema gives an empty string and no error, so a caller has to check for it.
  // The converter relies on this too, as the case of kind 7 further down shows.
  for (int kind : {0, 6, 7, 12, -1}) EXPECT_TRUE(GetRowsetSchema(kind, "tbl_1").isEmpty()) << kind;
  EXPECT_EQ(GetRowsetSchema(4, "tbl_7"), GetRowsetSchema(5, "tbl_7"));
  // Kind 1 names no base table, so the table argument has no effect on its text.
  EXPECT_EQ(GetRowsetSchema(1, "a"), GetRowsetSchema(1, "b"));
  EXPECT_FALSE(GetRowsetSchema(1, "a").contains("rs:basetable"));
  EXPECT_FALSE(GetRowsetSchema(1, "a").contains("rs:updatable"));
  // The count is case-sensitive, so it holds only if the schema writes this table's name in lower
  // case although it was passed with a capital N. All eight fields carry it.
  EXPECT_EQ(GetRowsetSchema(8, "tbl_Navigation").count("rs:basetable='tbl_navigation'"), 8);
  // An empty table name is still written, as an empty attribute on each of the 16 fields; the
  // attribute is not dropped.
  EXPECT_EQ(GetRowsetSchema(9, "").count("rs:basetable=''"), 16);
  EXPECT_TRUE(GetRowsetSchema(1, "").split("\r\n")[2] ==
              "\t\t<s:AttributeType name='RefGUID' rs:number='1' rs:nullable='true' rs:maydefer='true' "
              "rs:writeunknown='true'>");
  const QStringList kind2 = GetRowsetSchema(2, "T").split("\r\n");
  EXPECT_EQ(kind2[2], "\t\t<s:AttributeType name='TID' rs:number='1' rs:maydefer='true' rs:writeunknown='true' "
                      "rs:basetable='T'");
  EXPECT_EQ(kind2[3], "\t\t\t rs:basecolumn='NodeID' rs:keycolumn='true' rs:autoincrement='true'>");
  // In kind 8 NodeID counts by itself but is not marked as a key column, unlike NodeID in kind 2
  // above. The two lines must not be merged into one.
  EXPECT_TRUE(GetRowsetSchema(8, "T").split("\r\n")[3] == "\t\t\t rs:basecolumn='NodeID' rs:autoincrement='true'>");
  EXPECT_TRUE(GetRowsetSchema(4, "T").endsWith("</s:Schema>"));
}

TEST(RowsetFile, TheSixShapesMatchTheirGoldenFiles) {
  // The line ends are mixed on purpose: CRLF around the tables and LF inside them, and the golden
  // files fix how each comes out. One document holds all the tables, so each shape also shows that
  // only its own section is picked.
  const QByteArray doc =
      "<root>\r\n\t\t<indexTable>\n\t\t\t<indexRow TID='12' Title='A &amp; B'/>\n\t\t</indexTable>\r\n"
      "\t\t<dataTable TID='12'>\n\t\t\t<dataRow NodeID='1' ParentNodeID='0' NodeType='trunk' Attribute='x'/>\n"
      "\t\t</dataTable>\r\n"
      "\t\t<refTable>\n\t\t\t<refRow RefGUID='{G}' c13='1-2'/>\n\t\t</refTable>\r\n"
      "\t\t<navTable>\n\t\t\t<navRow NodeID='5' DisplayName='N'/>\n\t\t</navTable>\r\n"
      "\t\t<filterTable>\n\t\t\t<filterRow FilterType='1' FilterValue='Cu'/>\n\t\t</filterTable>\r\n</root>\r\n";
  // Each entry is one call of the converter. An insert of true wraps the rows in "<rs:insert>",
  // and extra holds attributes that are added to the rows.
  const struct {
    const char* golden;
    int kind;
    const char* tag;
    const char* attrs;
    const char* row;
    const char* extra;
    bool insert;
    const char* table;
  } shapes[] = {
      {"rowset-index.xob", 3, "indexTable", "", "indexRow", "", false, ""},
      {"rowset-object.xob", 5, "dataTable", "TID='12'", "dataRow", "", true, "tbl_0000000031"},
      {"rowset-references.xob", 1, "refTable", "", "refRow", "", false, "tbl_References"},
      {"rowset-weblist.xob", 9, "indexTable", "", "indexRow",
       "ParentNodeID='1' Downloaded='False' NodeType='trunk' Attribute='Instance' LocalDBName=''", true,
       "tbl_0000000012"},
      {"rowset-filters.xob", 11, "filterTable", "", "filterRow", "", true, "tbl_0000000012F"},
      {"rowset-navigation.xob", 8, "navTable", "", "navRow", "ParentNodeID='3' Downloaded='False' HasChild='True'",
       true, "tbl_Navigation"},
  };
  // A description list's entries carry no number: the table counts them (its NodeID).
  const QByteArray list =
      "<root>\r\n\t\t<indexTable>\n\t\t\t<indexRow Title='A &amp; B' URL='http://x/a.zkb' TableName='tbl_0000000002'/>"
      "\n\t\t</indexTable>\r\n</root>\r\n";
  // Kind 9 is the only shape converted from the list; the others share doc.
  for (const auto& s : shapes)
    ExpectGolden(s.golden, convert(s.kind == 9 ? list : doc, s.kind, s.tag, s.attrs, s.row, s.extra, s.insert, s.table));
}

TEST(RowsetFile, SectionEdgeCases) {
  // The converter works on text, not on parsed XML, so exact spacing decides. The opening tag must
  // be the tag, one space, the attributes and ">": TID='12' finds neither TID='120' nor a tag with
  // two spaces. A row or closing tag is rewritten only behind two TABs, which go with it. Runs of
  // four TABs become two first, even inside values: 8 become 4, 6 become 2 + 2 = 4, and 3 stay 3.
  const struct {
    const char* name;
    QByteArray doc;
    const char* attrs;
    bool insert;
    QByteArray block;  // empty: nothing written
  } cases[] = {
      {"no rows", "\t\t<dataTable TID='1'>\n\t\t</dataTable>\r\n", "TID='1'", true,
       "<rs:data><rs:insert>\n</rs:insert></rs:data>"},
      {"object 12 is not object 120", "\t\t<dataTable TID='120'>\n\t\t</dataTable>", "TID='12'", true, ""},
      {"two spaces before the attributes", "\t\t<dataTable  TID='12'>\n\t\t</dataTable>", "TID='12'", true, ""},
      {"no closing tag", "\t\t<dataTable TID='12'>\n", "TID='12'", true, ""},
      {"first of two openings", "<dataTable TID='1'>\n\t\t\t<dataRow A='1'/>\n\t\t</dataTable><dataTable TID='1'>",
       "TID='1'", false, "<rs:data>\n\t<z:row  A='1'/>\n</rs:data>"},
      {"closing tag without two TABs stays", "<dataTable TID='1'>\n</dataTable>", "TID='1'", false,
       "<rs:data>\n</dataTable>"},
      {"row without two TABs and row tag without a space stay",
       "<dataTable TID='1'>\n<dataRow A='1'/>\n\t\t<dataRowX A='2'/>\n\t\t</dataTable>", "TID='1'", false,
       "<rs:data>\n<dataRow A='1'/>\n\t\t<dataRowX A='2'/>\n</rs:data>"},
      {"TAB runs halved, inside values too",
       "<dataTable TID='1'>\n\t\t\t<dataRow A='x\t\t\t\t\t\t\t\ty\t\t\t\t\t\tz\t\t\tw'/>\n\t\t\t\t</dataTable>", "TID='1'",
       false, "<rs:data>\n\t<z:row  A='x\t\t\t\ty\t\t\t\tz\t\t\tw'/>\n</rs:data>"},
  };
  for (const auto& c : cases) {
    const QByteArray file = convert(c.doc, 4, "dataTable", c.attrs, "dataRow", "", c.insert);
    // The whole file is tested for emptiness here, because dataBlock also returns an empty array
    // for a file that merely lacks its markers.
    if (c.block.isEmpty()) EXPECT_TRUE(file.isEmpty()) << c.name;
    else EXPECT_EQ(dataBlock(file), c.block) << c.name;
  }
  // A kind without a schema: one empty line where the schema stands.
  const QByteArray file = convert("<t>\n\t\t</t>", 7, "t", "", "r", "", false);
  EXPECT_TRUE(file.contains("xmlns:z='#RowsetSchema'>\r\n\r\n<rs:data>")) << file.toStdString();

  // A section of megabytes, written a piece at a time, comes out as it would whole.
  QByteArray doc = "<dataTable TID='1'>", block = "<rs:data>";
  // Odd rows stand behind four TABs, which halve to two and vanish with the rewritten tag; even
  // rows stand behind three, which are too few to halve, so one is left. The four TABs in each
  // value become two. Over so many rows these runs and tags fall at many different offsets, so a
  // piece that ends inside one would show up as a difference.
  for (int i = 0; i < 100000; ++i) {
    const QByteArray n = QByteArray::number(i);
    doc += (i % 2 ? "\n\t\t\t\t<dataRow A='" : "\n\t\t\t<dataRow A='") + n + "\t\t\t\t'/>";
    block += (i % 2 ? "\n<z:row  A='" : "\n\t<z:row  A='") + n + "\t\t'/>";
  }
  doc += "\n\t\t\t\t</dataTable>";
  block += "\n</rs:data>";
  // Guards the premise: at about 28 bytes a row the document comes to some 2.8 million bytes,
  // above the 2,097,152 asked for here. With fewer rows the test could pass without covering a
  // long section.
  ASSERT_GT(doc.size(), 2 << 20);
  // A plain comparison, since a failing EXPECT_EQ would print both blocks.
  EXPECT_TRUE(dataBlock(convert(doc, 4, "dataTable", "TID='1'", "dataRow", "", false)) == block);
}

TEST(RowsetFile, OpenReadsFieldsByNameNullsBooleansAndDates) {
  ScratchDir dir;
  // The byte FC is "ü" in Latin-1 and is not valid UTF-8, so the value comes back right only if
  // the file is read in a single-byte encoding. The TAB is written as &#9; because XML turns a
  // literal TAB in an attribute into a space.
  const QByteArray doc =
      "\t\t<refTable>\n\t\t\t<refRow RefGUID='{A}' Authors='O&apos;Brien &amp; &lt;Sons&gt;' RefYear='1999' "
      "c13='0-1'/>\n\t\t\t<refRow RefGUID='{B}' Notes='M\xfcller &#8364;&#9;x'/>\n\t\t</refTable>";
  const Rowset rs = readBack(dir.file("data 1.xob"), doc, 1, "refTable", "", "refRow", false, "");
  ASSERT_EQ(rs.rowCount(), 2);
  EXPECT_EQ(rs.fields.size(), 14);
  EXPECT_EQ(rs.value(0, "Authors").toString(), "O'Brien & <Sons>");
  EXPECT_EQ(rs.value(0, "RefYear").toLongLong(), 1999);
  // The row carries this value as c13. A name with a slash cannot be an XML attribute, so the
  // field is looked up by its own name and not by that of the attribute.
  EXPECT_EQ(rs.value(0, "ISBN/ISSN").toString(), "0-1");
  EXPECT_TRUE(rs.value(0, "Notes").isNull());
  EXPECT_EQ(rs.value(1, "Notes").toString(), QString::fromUtf8("Müller €\tx"));
  // Without the insert wrapper a row is read as not pending, and LoadRowset passes over such rows.
  // The navigation rows below are written with it and come back pending.
  EXPECT_FALSE(rs.pending[0]);

  // Navigation rows: the extra attributes' Booleans and a date of the node kinds.
  QFile n(dir.file("data N1.xob"));
  ASSERT_TRUE(n.open(QIODevice::WriteOnly));
  ConvertSectionToRowset(n, "\t\t<navTable>\n\t\t\t<navRow DisplayName='N'/>\n\t\t</navTable>", 8, "navTable", "",
                         "navRow", "ParentNodeID='3' Downloaded='False' HasChild='True'", true, "");
  n.close();
  const Rowset nav = OpenRowsetFile(n.fileName());
  ASSERT_EQ(nav.rowCount(), 1);
  EXPECT_EQ(nav.value(0, "Downloaded").toInt(), 0);
  // True is read as -1 and not as 1, so code that uses the value should test for non-zero.
  EXPECT_EQ(nav.value(0, "HasChild").toInt(), -1);
  EXPECT_EQ(nav.value(0, "ParentNodeID").toLongLong(), 3);
  EXPECT_TRUE(nav.pending[0]);

  QFile d(dir.file("data D.xob"));
  ASSERT_TRUE(d.open(QIODevice::WriteOnly));
  ConvertSectionToRowset(d, "\t\t<dataTable>\n\t\t\t<dataRow NodeID='4' DateAdded='2003-04-05T06:07:08'/>\n\t\t</dataTable>",
                         4, "dataTable", "", "dataRow", "", true, "tbl_0000000002");
  d.close();
  // The "T" of the XML date becomes a space, the form in which the load test below finds dates in
  // the table.
  EXPECT_EQ(OpenRowsetFile(d.fileName()).value(0, "DateAdded").toString(), "2003-04-05 06:07:08");

  // A missing section leaves an empty file, which is no rowset.
  QFile e(dir.file("data E.xob"));
  ASSERT_TRUE(e.open(QIODevice::WriteOnly));
  ConvertSectionToRowset(e, doc, 1, "nothing", "", "refRow", "", false, "");
  e.close();
  EXPECT_THROW(OpenRowsetFile(e.fileName()), db::DbError);
}

TEST(RowsetFile, LoadKeepsCarriedIdsNumbersTheRestAndIsAllOrNothing) {
  ScratchDir dir;
  db::Connection c(knowledgeBaseToLoadInto(dir, kb::ObjectKind::Model));
  // Writes the rows as a rowset file for the table and loads it through the one connection of the
  // test, so each call sees what earlier calls left. It returns the number of rows inserted.
  const auto load = [&](const QByteArray& rows) {
    QFile f(dir.file("data 7.xob"));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ConvertSectionToRowset(f, "\t\t<dataTable TID='2'>\n" + rows + "\t\t</dataTable>", 5, "dataTable", "TID='2'",
                           "dataRow", "", true, "tbl_0000000009");
    f.close();
    return LoadRowset(c, OpenRowsetFile(f.fileName()));
  };
  EXPECT_EQ(load("\t\t\t<dataRow NodeID='40' ParentNodeID='0' NodeType='trunk' Attribute='DepositClass' "
                 "NodeValue='O&apos;Brien'/>\n"
                 "\t\t\t<dataRow NodeID='41' ParentNodeID='40' NodeType='attribute' Attribute='Age' "
                 "DateAdded='2001-02-03T04:05:06'/>\n"
                 "\t\t\t<dataRow ParentNodeID='40' NodeType='attribute' Attribute='Rock'/>\n"),
            3);
  const db::Recordset rs = c.query("SELECT NodeID, ParentNodeID, NodeValue, DateAdded FROM tbl_0000000009 ORDER BY NodeID");
  ASSERT_EQ(rs.rowCount(), 3);
  EXPECT_EQ(rs.value(0, 0).toLongLong(), 40);
  EXPECT_EQ(rs.value(0, 2).toString(), "O'Brien");
  EXPECT_EQ(rs.value(1, 3).toString(), "2001-02-03 04:05:06");
  // The third row carried no NodeID, so the table's counter gave it the number after the highest
  // one so far, 41 + 1 = 42.
  EXPECT_EQ(rs.value(2, 0).toLongLong(), 42);
  EXPECT_TRUE(rs.value(2, 2).isNull());

  // One value longer than its column: no row of the rowset stays.
  const QByteArray longRef = QByteArray(39, 'R');
  // Row 50 is valid by itself and comes first, so an unchanged count of 3 shows that it was taken
  // back together with row 51.
  EXPECT_THROW(load("\t\t\t<dataRow NodeID='50' ParentNodeID='0' NodeType='trunk' Attribute='A'/>\n"
                    "\t\t\t<dataRow NodeID='51' ParentNodeID='50' NodeType='x' Attribute='A' Ref='" + longRef + "'/>\n"),
               db::DbError);
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tbl_0000000009").toInt(), 3);
  // The refused load must also end its transaction, or the next load on this connection would
  // start inside it.
  EXPECT_FALSE(c.inTransaction());

  // The names come from the file: a base table the catalog lacks, or a column its table lacks,
  // is refused before any row is written.
  const auto loadInto = [&](const QString& table, const QByteArray& schemaEdit) {
    QByteArray rowset;
    {
      // The buffer writes straight into rowset, so it lives in a block of its own and is gone
      // before the array is edited.
      QBuffer b(&rowset);
      b.open(QIODevice::WriteOnly);
      ConvertSectionToRowset(b, "\t\t<dataTable TID='2'>\n\t\t\t<dataRow NodeID='60' ParentNodeID='0' NodeType='t' "
                                "Attribute='A'/>\n\t\t</dataTable>",
                             5, "dataTable", "TID='2'", "dataRow", "", true, table);
    }
    if (!schemaEdit.isEmpty()) rowset.replace("rs:basecolumn='Attribute'", schemaEdit);
    QFile f(dir.file("data 8.xob"));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(rowset);
    f.close();
    return LoadRowset(c, OpenRowsetFile(f.fileName()));
  };
  EXPECT_THROW(loadInto("tbl_0000000010", {}), db::DbError);
  EXPECT_THROW(loadInto("tbl_0000000009", "rs:basecolumn='Attribut'"), db::DbError);
  // The same rowset loads once its names are right, which shows that the two refusals came from
  // the names and not from the row. It brings the count from 3 to 4.
  EXPECT_EQ(loadInto("tbl_0000000009", {}), 1);
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tbl_0000000009").toInt(), 4);

  // Rows that fill other columns, or none, in turn: each gets its own values and the defaults.
  c.execute("CREATE TABLE tbl_Loose (NodeID COUNTER, Comment VARCHAR(20), Notes VARCHAR(20) DEFAULT 'none')");
  Rowset loose;
  loose.addField({"Comment", "Comment", "string", "tbl_Loose", "Comment", 20});
  loose.addField({"Notes", "Notes", "string", "tbl_Loose", "Notes", 20});
  loose.rows = {{"a", QVariant()}, {QVariant(), QVariant()}, {"c", "n"}, {"d", "m"}, {QVariant(), QVariant()}};
  // The fourth row is not pending, so four of the five are written. It takes no number either: the
  // fifth row becomes NodeID 4.
  loose.pending = {true, true, true, false, true};
  EXPECT_EQ(LoadRowset(c, loose), 4);
  QStringList written;
  const db::Recordset table = c.query("SELECT NodeID, Comment, Notes FROM tbl_Loose ORDER BY NodeID");
  for (const QVariantList& row : table.rows()) {
    QStringList cells;
    for (const QVariant& v : row) cells << (v.isNull() ? QString("Null") : v.toString());
    written << cells.join('|');
  }
  // A null value leaves its column to the table, so Notes falls back to "none" while Comment,
  // which has no default, stays Null. The second and fourth rows written fill no column at all and
  // still get a NodeID.
  EXPECT_EQ(written, QStringList({"1|a|none", "2|Null|none", "3|c|n", "4|Null|none"}));
}

// A load of more rows than one statement takes: every 50th row carries no NodeID (the counter
// numbers it after the rows before it), every 70th no NodeValue (a default in the middle). A
// row refused in the last statement (the NodeID of the first row again) leaves none of the
// rows, nor the counter moved.
TEST(RowsetFile, ALoadOfManyRowsNumbersThemInOrderAndIsAllOrNothing) {
  ScratchDir dir;
  db::Connection c(knowledgeBaseToLoadInto(dir, kb::ObjectKind::Model));
  // Builds 450 pending rows directly, without a file. Carried NodeIDs are even, 1000 + 2i, which
  // leaves an odd number free after each for a row that has none. The row at duplicateAt repeats
  // 1002, the NodeID of row 1; passing 0 matches no row and gives a valid set.
  const auto rowsetOf = [&](int duplicateAt) {
    Rowset rs;
    for (const char* name : {"NodeID", "ParentNodeID", "NodeType", "Attribute", "NodeValue"})
      rs.addField({name, name, "string", "tbl_0000000009", name, 255});
    for (int i = 1; i <= 450; ++i) {
      const QVariant id = i % 50 == 0 ? QVariant() : QVariant(i == duplicateAt ? 1002 : 1000 + 2 * i);
      const QVariant value = i % 70 == 0 ? QVariant() : QVariant(QString("v%1").arg(i));
      rs.rows.append({id, i == 1 ? 0 : 1002, i == 1 ? "trunk" : "single", "A", value});
      rs.pending.append(true);
    }
    return rs;
  };
  // SQLite adds a table's row to sqlite_sequence at the first insert that counts. An invalid
  // result therefore means that no insert has lasted.
  const auto seq = [&] { return c.scalar("SELECT seq FROM sqlite_sequence WHERE name = 'tbl_0000000009'"); };

  // Row 420 is no multiple of 50, so it does carry the repeated NodeID. It comes late enough for
  // earlier statements to have run already, and their rows must go as well.
  EXPECT_THROW(LoadRowset(c, rowsetOf(420)), db::DbError);
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tbl_0000000009").toInt(), 0);
  EXPECT_FALSE(seq().isValid());
  EXPECT_FALSE(c.inTransaction());

  EXPECT_EQ(LoadRowset(c, rowsetOf(0)), 450);
  const db::Recordset rows = c.query("SELECT NodeID, NodeValue FROM tbl_0000000009 ORDER BY NodeID");
  ASSERT_EQ(rows.rowCount(), 450);
  // Row i carries 1000 + 2i; a row without one comes right after the row before it.
  QStringList expected, written;
  for (int i = 1; i <= 450; ++i) {
    // Row 49 carries 1098, so row 50 is numbered 1099, and row 51 goes on with its own 1102. Row
    // 350 is a multiple of both 50 and 70, so it lacks both values and is expected as "1699|Null".
    const int id = i % 50 == 0 ? 1000 + 2 * (i - 1) + 1 : 1000 + 2 * i;
    expected << QString("%1|%2").arg(id).arg(i % 70 == 0 ? "Null" : QString("v%1").arg(i));
  }
  for (const QVariantList& r : rows.rows())
    written << QString("%1|%2").arg(r[0].toLongLong()).arg(r[1].isNull() ? QString("Null") : r[1].toString());
  EXPECT_EQ(written, expected);
  // Row 449 carries 1898 and row 450 has no NodeID, so the counter ends at 1899.
  EXPECT_EQ(seq().toLongLong(), 1899);
}

// A document's rows may carry attributes the schema does not declare, each row one of a name of
// its own, and a declaration of their own among the rows: the rowset keeps the schema's fields,
// every row a value for each, and a load writes only what those fields carry.
TEST(RowsetFile, RowsDoNotWidenTheRowset) {
  ScratchDir dir;
  db::Connection c(knowledgeBaseToLoadInto(dir, kb::ObjectKind::Instance));
  // Rows 1 to 40 each bring a new attribute, X1 to X40. If the reader took fields from rows, the
  // rowset would grow by 40 columns.
  QByteArray doc = "\t\t<dataTable TID='2'>\n";
  for (int i = 1; i <= 40; ++i)
    doc += "\t\t\t<dataRow NodeID='" + QByteArray::number(i) + "' ParentNodeID='0' NodeType='single' Attribute='A' X" +
           QByteArray::number(i) + "='" + QByteArray::number(i) + "'/>\n";
  // The declaration between rows 41 and 42 ties Y to the real column Comment. If it were honoured,
  // row 42 would write its value there, which the count of non-null comments at the end of the
  // load would show.
  doc += "\t\t\t<dataRow NodeID='41' ParentNodeID='0' NodeType='single' Attribute='A'/><s:Schema id='More'>"
         "<s:ElementType name='row'><s:AttributeType name='Y' rs:basetable='tbl_0000000009' rs:basecolumn='Comment'>"
         "<s:datatype dt:type='string'/></s:AttributeType></s:ElementType></s:Schema>\n"
         "\t\t\t<dataRow NodeID='42' ParentNodeID='0' NodeType='single' Attribute='A' Y='smuggled'/>\n"
         "\t\t</dataTable>";
  const Rowset rs = readBack(dir.file("data 1.xob"), doc, 4, "dataTable", "TID='2'", "dataRow", true, "tbl_0000000009");
  QStringList names;
  for (const RowsetField& field : rs.fields) names << field.name;
  EXPECT_EQ(names, QStringList({"NodeID", "ParentNodeID", "NodeType", "Attribute", "NodeValue", "Frequency",
                                "KBElement", "DateAdded", "DateModified", "EntBy", "Ref", "RefNum", "Comment",
                                "ResponsibleAuthority", "OntVerIn", "OntVerOut"}));
  ASSERT_EQ(rs.rowCount(), 42);
  int otherWidth = 0;
  // Counts the rows of another width than the 16 fields, so one check covers all 42.
  for (const QVariantList& row : rs.rows) otherWidth += row.size() != 16;
  EXPECT_EQ(otherWidth, 0);
  EXPECT_EQ(rs.fieldIndex("X1"), -1);
  EXPECT_EQ(rs.fieldIndex("Y"), -1);
  // Asking for a name that is no field gives a null value, the same as a field the row left out.
  // Only fieldIndex, with -1, tells the two apart.
  EXPECT_TRUE(rs.value(0, "X1").isNull());
  // Field names are found regardless of case.
  EXPECT_EQ(rs.fieldIndex("nodetype"), 2);
  EXPECT_EQ(rs.value(39, "NodeID").toLongLong(), 40);
  EXPECT_EQ(rs.value(41, "Attribute").toString(), "A");
  EXPECT_EQ(LoadRowset(c, rs), 42);
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tbl_0000000009 WHERE Comment IS NOT NULL").toInt(), 0);

  // A schema that declares a field twice, or more fields than a table holds, is no rowset.
  const QByteArray schema = GetRowsetSchema(11, "tbl_1F").toLatin1();
  // Cuts the first field's declaration out of the schema text, from its opening line up to the
  // next field's, to have a well-formed piece to insert again.
  const qsizetype firstField = schema.indexOf("\t\t<s:AttributeType");
  const qsizetype secondField = schema.indexOf("\t\t<s:AttributeType", firstField + 1);
  const QByteArray field = schema.mid(firstField, secondField - firstField);  // FilterType
  QByteArray wide;
  // The 255 renamed copies come on top of the schema's own two fields, 257 in all and above the
  // limit of 255. Only the field's name is changed, so the copies differ in name and this case
  // does not trip the check for a field declared twice.
  for (int i = 0; i < 255; ++i) wide += QByteArray(field).replace("name='FilterType'", "name='F" + QByteArray::number(i) + "'");
  // A row of very many attributes would cost the reader the square of its length.
  const auto manyAttributes = [](int n) {
    QByteArray row = "<z:row FilterType='1'";
    for (int i = 1; i < n; ++i) row += " X" + QByteArray::number(i) + "='a=b'";
    return row + "/>";
  };
  // The head of the file is the program's own: none of its tags is wide.
  const auto schemaTagOf = [&schema](int n) {
    QByteArray tag = "<s:Schema id='RowsetSchema'";
    for (int i = 1; i < n; ++i) tag += " a" + QByteArray::number(i) + "='1'";
    return QByteArray(schema).replace("<s:Schema id='RowsetSchema'", tag);
  };
  const struct {
    const char* name;
    QByteArray schema, row;
    QString detail;  // empty: read
  } files[] = {
      {"a field twice", QByteArray(schema).insert(secondField, field), "<z:row FilterType='1'/>",
       "It declares the field FilterType twice."},
      {"256 fields", QByteArray(schema).insert(firstField, wide), "<z:row FilterType='1'/>",
       "It declares more than 255 fields."},
      // The schema declares two fields: a row may carry two more it does not declare.
      {"a row of 4 attributes", schema, manyAttributes(4), ""},
      {"a row of 5 attributes", schema, manyAttributes(5),
       "A row carries 5 attributes, but its rows hold 2 fields and may carry at most 4."},
      {"a schema tag of 16 attributes", schemaTagOf(16), manyAttributes(1), ""},
      {"a schema tag of 17 attributes", schemaTagOf(17), manyAttributes(1),
       "A tag of its schema carries 17 attributes; none carries more than 16."},
  };
  for (const auto& r : files) {
    QFile w(dir.file("data 2.xob"));
    ASSERT_TRUE(w.open(QIODevice::WriteOnly | QIODevice::Truncate));
    w.write("<xml xmlns:s='s' xmlns:dt='dt' xmlns:rs='rs' xmlns:z='z'>\r\n" + r.schema + "\r\n<rs:data>\r\n\t" +
            r.row + "\r\n</rs:data>\r\n</xml>\r\n");
    w.close();
    try {
      const Rowset read = OpenRowsetFile(w.fileName());
      // Both outcomes are covered: a file that should be refused but is read fails here, and one
      // that should be read but is refused fails in the handler, where its detail differs from the
      // empty text.
      EXPECT_TRUE(r.detail.isEmpty()) << r.name << ": no error";
      EXPECT_EQ(read.fields.size(), 2) << r.name;
      EXPECT_EQ(read.value(0, "FilterType").toInt(), 1) << r.name;
    } catch (const RowsetFileError& e) {
      EXPECT_EQ(e.detail(), r.detail) << r.name;
      EXPECT_EQ(e.message(), "The rowset file '" + w.fileName() + "' is invalid: " + r.detail) << r.name;
    }
  }
}

// The reader learns how wide the rows are before it meets them. A quote inside a comment, a
// processing instruction or a CDATA section hides no row from it, whatever stands between, and a
// document type declaration, which could give rows attributes of their own, is refused.
TEST(RowsetFile, TextTheReaderPassesOverHidesNoRow) {
  ScratchDir dir;
  // The first row has four real attributes and X5 up to the width, so width is its full count. The
  // text in before stands ahead of it, where a reader that lost track of quotes would miss the
  // row.
  const auto section = [](const QByteArray& before, int width) {
    QByteArray row = "\t\t\t<dataRow NodeID='1' ParentNodeID='0' NodeType='single' Attribute='A'";
    for (int k = 5; k <= width; ++k) row += " X" + QByteArray::number(k) + "='1'";
    return "\t\t<dataTable TID='2'>\n" + before + "\n" + row + "/>\n\t\t\t<dataRow NodeID='2' Attribute='B'/>\n\t\t</dataTable>";
  };
  // The limit is twice the number of fields, 2 x 16 = 32, as it was 2 x 2 = 4 for the filter rows
  // above.
  const QString tooWide = "A row carries 2000 attributes, but its rows hold 16 fields and may carry at most 32.";
  // The width of 32 sits exactly at the limit and must be read despite the same stray quotes. The
  // document type case has only 4 attributes, so nothing but the declaration can cause its
  // refusal.
  const struct {
    const char* name;
    QByteArray before;
    int width;
    QString detail;  // empty: read
  } cases[] = {
      {"a comment with an apostrophe", "\t\t\t<!-- the mine's rows -->", 2000, tooWide},
      {"a comment with a quotation mark", "\t\t\t<!-- the \"rows\" -->", 2000, tooWide},
      {"a processing instruction with an apostrophe", "\t\t\t<?note the mine's rows?>", 2000, tooWide},
      {"a CDATA section with an apostrophe", "\t\t\t<![CDATA[the mine's <rows>]]>", 2000, tooWide},
      {"a comment that holds a tag", "\t\t\t<!-- <dataRow X='1' -->", 2000, tooWide},
      {"the same before rows of their width", "\t\t\t<!-- the mine's rows --><?note it's?><![CDATA[it's]]>", 32, ""},
      {"a document type declaration",
       "\t\t\t<!DOCTYPE xml [<!ATTLIST z:row Y CDATA 'smuggled'>]>", 4,
       "It holds a document type declaration, which has no place among rows."},
  };
  for (const auto& c : cases) {
    try {
      const Rowset rs =
          readBack(dir.file("data 1.xob"), section(c.before, c.width), 4, "dataTable", "TID='2'", "dataRow", true, "tbl_X");
      EXPECT_TRUE(c.detail.isEmpty()) << c.name << ": read";
      ASSERT_EQ(rs.rowCount(), 2) << c.name;
      EXPECT_EQ(rs.value(0, "Attribute").toString(), "A") << c.name;
      EXPECT_EQ(rs.value(1, "NodeID").toLongLong(), 2) << c.name;
    } catch (const RowsetFileError& e) {
      EXPECT_EQ(e.detail(), c.detail) << c.name;
    }
  }

  // A document type in its own place, before the rowset, is refused as well.
  QFile f(dir.file("data 2.xob"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The ATTLIST gives FilterType a default, so an XML reader that applied it would fill the bare
  // row with a value that is nowhere in the row's text.
  f.write("<?xml version='1.0'?>\r\n<!DOCTYPE xml [<!ATTLIST z:row FilterType CDATA '1'>]>\r\n"
          "<xml xmlns:s='s' xmlns:dt='dt' xmlns:rs='rs' xmlns:z='z'>\r\n" + GetRowsetSchema(11, "tbl_1F").toLatin1() +
          "\r\n<rs:data>\r\n\t<z:row/>\r\n</rs:data>\r\n</xml>\r\n");
  f.close();
  try {
    OpenRowsetFile(f.fileName());
    ADD_FAILURE() << "a document type was read";
  } catch (const RowsetFileError& e) {
    EXPECT_EQ(e.detail(), "It holds a document type declaration, which has no place among rows.");
  }
}

// The reader asks whether to go on at least once a row, and stops at the first no.
TEST(RowsetFile, ReadingLooksAtCancelBetweenRows) {
  ScratchDir dir;
  QByteArray doc = "\t\t<filterTable>";
  for (int i = 1; i <= 100; ++i) doc += "\n\t\t\t<filterRow FilterType='0' FilterValue='V" + QByteArray::number(i) + "'/>";
  doc += "\n\t\t</filterTable>";
  QFile f(dir.file("data F1.xob"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ConvertSectionToRowset(f, doc, 11, "filterTable", "", "filterRow", "", true, "tbl_1F");
  f.close();
  int asked = 0;
  // The callback returns true to stop. This one never does, so it only counts how often it is
  // asked.
  EXPECT_EQ(OpenRowsetFile(f.fileName(), [&] { return ++asked < 0; }).rowCount(), 100);
  EXPECT_GE(asked, 100);
  asked = 0;
  // The count must stay at 50: once told to stop, the reader neither asks again nor returns the
  // rows read so far, but throws.
  EXPECT_THROW(OpenRowsetFile(f.fileName(), [&] { return ++asked == 50; }), RowsetReadCancelled);
  EXPECT_EQ(asked, 50);
}

// Text the XML reader cannot read is told in the system's words, never the reader's, with the row
// where the reading stopped and the line counted from the section's opening tag.
TEST(RowsetFile, TextThatIsNoXmlIsToldByTheRowWhereTheReadingStopped) {
  ScratchDir dir;
  const auto section = [](const QByteArray& second) {
    return "\t\t<dataTable TID='2'>\r\n"
           "\t\t\t<dataRow NodeID='1' ParentNodeID='0' NodeType='trunk' Attribute='A' NodeValue='first'/>\r\n" +
           second +
           "\r\n\t\t\t<dataRow NodeID='3' ParentNodeID='1' NodeType='single' Attribute='C' NodeValue='third'/>\r\n"
           "\t\t</dataTable>";
  };
  const auto row = [](const QByteArray& value) {
    return "\t\t\t<dataRow NodeID='2' ParentNodeID='1' NodeType='single' Attribute='B' NodeValue='" + value + "'/>";
  };
  const QString lessThan = "a \"<\" stands inside a value or a tag, where XML takes it only written as &lt;";
  // An empty detail means here that the sentence is not checked, not that the file is read: each
  // of these cases must be refused. The NUL value is given its length, 8, because a plain C string
  // would end at the NUL.
  const struct {
    const char* name;
    QByteArray second;
    QString reason;
    RowsetStop stop;
    QString detail;
  } cases[] = {
      {"a comment opener in a value", row("Mine <!-- x"), lessThan, {3, 1, true}, "Its row 2 cannot be read: " + lessThan + "."},
      {"a NUL in a value", row(QByteArray("Mine \0 x", 8)),
       "a control character (code 0) stands there, which XML cannot carry", {3, 1, true},
       "Its row 2 cannot be read: a control character (code 0) stands there, which XML cannot carry."},
      {"a form feed in a value", row("Mine \f x"), "a control character (code 12) stands there, which XML cannot carry",
       {3, 1, true}, "Its row 2 cannot be read: a control character (code 12) stands there, which XML cannot carry."},
      {"an entity XML does not know", row("Mine&nbsp;Two"),
       "the entity &nbsp; stands there, which XML does not know (it knows &amp;, &lt;, &gt;, &apos; and &quot;; any "
       "other character is written as itself or by its number, as &#160;)",
       {3, 1, true}, ""},
      {"a lone ampersand", row("Smith & Sons"),
       "an \"&\" stands there that begins no reference; a lone \"&\" is written &amp;", {3, 1, true}, ""},
      {"a comment never closed between rows", row("second") + "\r\n\t\t\t<!-- x",
       "a comment opens there (\"<!--\") and is never closed (\"-->\")", {4, 2, false},
       "It cannot be read after its row 2: a comment opens there (\"<!--\") and is never closed (\"-->\")."},
      {"a comment never closed before another one", row("second") + "\r\n\t\t\t<!-- x\r\n\t\t\t<!-- y -->",
       "\"--\" stands inside a comment, where XML takes it only as the comment's end (\"-->\"); an earlier comment may "
       "not be closed",
       {5, 2, false}, ""},
      {"a CDATA section never closed", row("second") + "\r\n\t\t\t<![CDATA[ x",
       "a CDATA section opens there (\"<![CDATA[\") and is never closed (\"]]>\")", {4, 2, false}, ""},
      {"a tag where the first row should be", "\t\t\t<dataRow NodeID='2' <dataRow NodeID='4'/>",
       lessThan, {3, 1, true}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      readBack(dir.file("data 3.xob"), section(c.second), 4, "dataTable", "TID='2'", "dataRow", true, "tbl_X");
      ADD_FAILURE() << "read";
    } catch (const RowsetFileError& e) {
      EXPECT_EQ(e.reason(), c.reason);
      EXPECT_EQ(e.stop().line, c.stop.line);
      EXPECT_EQ(e.stop().rowsRead, c.stop.rowsRead);
      EXPECT_EQ(e.stop().inRow, c.stop.inRow);
      if (!c.detail.isEmpty()) {
        EXPECT_EQ(e.detail(), c.detail);
      }
      // These are words from the messages of Qt's XML reader. Finding one would mean that its text
      // had leaked into the message shown.
      for (const char* readerWords : {"Unexpected", "Premature", "not declared", "Expected"})
        EXPECT_FALSE(e.message().contains(readerWords)) << e.message().toStdString();
    }
  }
}

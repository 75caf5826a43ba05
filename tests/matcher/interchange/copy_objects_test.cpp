#include <QFile>
#include <gtest/gtest.h>

#include "KnowledgeBaseBuilder.h"
#include "kb/KnowledgeBase.h"
#include "matcher/interchange/CopyObjects.h"
#include "platform/db/Database.h"
#include "test_support.h"

#include <QCryptographicHash>
#include <optional>

using namespace tq;
using namespace tq::interchange;
using namespace tq::test;

namespace {

const QString R1 = "{11111111-1111-1111-1111-111111111111}";
const QString R2 = "{22222222-2222-2222-2222-222222222222}";
const QString R3 = "{33333333-3333-3333-3333-333333333333}";

QByteArray digest(const QString& path) {
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

kb::NodeRow ref(kb::NodeRow r, const QString& guid) {
  r.Ref = guid;
  return r;
}

// Instances: "O'Brien" (2) with an inherited row and its count, "Second" (3) sharing R1 and
// using R3, "Third" (4). Source is Null in O'Brien's trunk row.
void buildSource(const QString& path, int version = 4) {
  KnowledgeBaseBuilder b(path, kb::ObjectKind::Instance);
  const qint64 a = b.addObject("O'Brien", {{"Commodities", "Cu"}, {"ZIRI1", "z1"}});
  b.addRows(a, {Node(1, 0, "trunk", "Instance", "O'Brien"), ref(Node(2, 1, "attribute", "Rock", "granite"), R1),
                ref(Node(3, 1, "inherited", "Age", "old"), R2)});
  const qint64 s = b.addObject("Second", {{"Source", "S2"}});
  b.addRows(s, {Node(1, 0, "trunk", "Instance", "Second"), ref(Node(5, 1, "attribute", "Rock", "basalt"), R1),
                ref(Node(6, 5, "value", "Rock", "x"), R3)});
  const qint64 t = b.addObject("Third");
  b.addRows(t, {Node(1, 0, "trunk", "Instance", "Third")});
  b.addReference({{"RefGUID", R1}, {"Authors", "Source text"}, {"RefYear", 1990}});
  b.addReference({{"RefGUID", R2}, {"Authors", "Two"}});
  b.addReference({{"RefGUID", R3}, {"Authors", ""}, {"Volume", 0}, {"StartPage", 40000}, {"EndPage", 40010},
                  {"Title", "Müller"}});
  if (version != 4) b.setDetail("VersionID", version);
  b.write();
  db::Connection c(path);
  c.execute("INSERT INTO tbl_0000000002_In (InheritedNodeID, PresentCount) VALUES (3, 2)");
}

// A target holding one object of its own and R1 with other texts.
void buildTarget(const QString& path) {
  KnowledgeBaseBuilder b(path, kb::ObjectKind::Instance);
  const qint64 own = b.addObject("Own");
  b.addRows(own, {Node(1, 0, "trunk", "Instance", "Own")});
  b.addReference({{"RefGUID", R1}, {"Authors", "Target text"}});
  b.write();
}

}  // namespace

TEST(CopySelectedObjects, CopiesObjectsWithRowsCountsAndMissingReferences) {
  ScratchDir dir;
  const QString src = dir.file("source.zyn"), dst = dir.file("target.zyn");
  buildSource(src);
  buildTarget(dst);
  const QByteArray before = digest(src);
  CopySelectedObjects(4, 3, {3, 2, 2, 99}, "tbl_UserInstances", src, "tbl_UserInstances", dst);
  EXPECT_EQ(digest(src), before);

  db::Connection c(dst);
  // Rows in the source's order (by NodeID); the Null Source becomes an empty text.
  EXPECT_EQ(RowTexts(c,
                     "SELECT NodeID, ParentNodeID, NodeType, Attribute, Title, Source, Commodities, ZIRI1 "
                     "FROM tbl_UserInstances WHERE ParentNodeID <> 0 ORDER BY NodeID"),
            QStringList({"2|1|trunk|Instance|Own|<null>|<null>|<null>", "3|1|trunk|Instance|O'Brien||Cu|z1",
                         "4|1|trunk|Instance|Second|S2||"}));
  EXPECT_EQ(RowTexts(c, "SELECT NodeID, ParentNodeID, NodeType, NodeValue, Ref FROM tbl_0000000003 ORDER BY NodeID"),
            QStringList({"1|0|trunk|O'Brien|<null>", "2|1|attribute|granite|" + R1, "3|1|inherited|old|" + R2}));
  EXPECT_EQ(RowTexts(c, "SELECT * FROM tbl_0000000003_In"), QStringList({"3|2"}));
  EXPECT_EQ(RowTexts(c, "SELECT NodeID, ParentNodeID, NodeValue FROM tbl_0000000004 ORDER BY NodeID"),
            QStringList({"1|0|Second", "5|1|basalt", "6|5|x"}));
  // R1 stays as the target had it; R2 and R3 arrive once; empty texts and zeros become Null.
  EXPECT_EQ(
      RowTexts(c,
               "SELECT RefGUID, Authors, RefYear, Title, Volume, StartPage, EndPage FROM tbl_References "
               "WHERE RefGUID <> '" +
                   kb::kVoidReferenceGUID + "' ORDER BY RefGUID"),
      QStringList({R1 + "|Target text|<null>|<null>|<null>|<null>|<null>",
                   R2 + "|Two|<null>|<null>|<null>|<null>|<null>", R3 + "|<null>|<null>|Müller|<null>|40000|40010"}));
  EXPECT_EQ(c.tables().filter("tbl_0000000005").size(), 0);
  // Each counter where the rows it numbered leave it, as if each row had been given its number.
  EXPECT_EQ(RowTexts(c, "SELECT name, seq FROM sqlite_sequence ORDER BY name"),
            QStringList({"tbl_0000000002|1", "tbl_0000000003|3", "tbl_0000000004|6", "tbl_UserInstances|4"}));
}

TEST(CopySelectedObjects, SameSourceTwiceGivesTwoObjectsAndVersion3LeavesInheritedRows) {
  ScratchDir dir;
  const QString src = dir.file("source.zyn"), dst = dir.file("target.zyn");
  buildSource(src, 3);
  buildTarget(dst);
  CopySelectedObjects(3, 3, {2}, "tbl_UserInstances", src, "tbl_UserInstances", dst);
  CopySelectedObjects(3, 3, {2}, "tbl_UserInstances", src, "tbl_UserInstances", dst);
  db::Connection c(dst);
  EXPECT_EQ(RowTexts(c, "SELECT NodeID, Title FROM tbl_UserInstances WHERE Title = 'O''Brien' ORDER BY NodeID"),
            QStringList({"3|O'Brien", "4|O'Brien"}));
  for (const QString t : {"tbl_0000000003", "tbl_0000000004"}) {
    EXPECT_EQ(RowTexts(c, "SELECT NodeID, NodeType FROM " + t + " ORDER BY NodeID"),
              QStringList({"1|trunk", "2|attribute"}));
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM " + t + "_In").toInt(), 0);
  }
  // The references come from all rows of the source table, the inherited row's R2 too.
  EXPECT_TRUE(c.scalar("SELECT RefGUID FROM tbl_References WHERE RefGUID = ?", {R2}).isValid());
}

TEST(CopySelectedObjects, SourceColumnsAreMatchedByName) {
  ScratchDir dir;
  const QString src = dir.file("source.zyn"), dst = dir.file("target.zyn");
  buildSource(src);
  buildTarget(dst);
  {
    db::Connection s(src);
    s.executeNative("CREATE TABLE t AS SELECT OntVerOut, Ref, NodeValue, Attribute, NodeType, ParentNodeID, NodeID, "
                    "Frequency, KBElement, DateAdded, DateModified, EntBy, RefNum, Comment, ResponsibleAuthority, "
                    "OntVerIn FROM tbl_0000000003");
    s.executeNative("DROP TABLE tbl_0000000003");
    s.executeNative("ALTER TABLE t RENAME TO tbl_0000000003");
  }
  CopySelectedObjects(4, 3, {3}, "tbl_UserInstances", src, "tbl_UserInstances", dst);
  db::Connection c(dst);
  EXPECT_EQ(
      RowTexts(c,
               "SELECT NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Ref FROM tbl_0000000003 ORDER BY NodeID"),
      QStringList({"1|0|trunk|Instance|Second|<null>", "5|1|attribute|Rock|basalt|" + R1, "6|5|value|Rock|x|" + R3}));
}

TEST(CopySelectedObjects, AnObjectWithoutItsTableLeavesNothingAndTheEarlierOnesWhole) {
  ScratchDir dir;
  const QString src = dir.file("source.zyn"), dst = dir.file("target.zyn");
  buildSource(src);
  buildTarget(dst);
  {
    db::Connection s(src);
    s.executeNative("DROP TABLE tbl_0000000003");
  }
  db::Connection c(dst);
  try {
    CopySelectedObjects(4, 3, {2, 3, 4}, "tbl_UserInstances", src, "tbl_UserInstances", c);
    FAIL() << "no error";
  } catch (const db::DbError& e) {
    EXPECT_TRUE(e.message().startsWith("The object \"Second\" could not be copied.\r\n")) << e.message().toStdString();
  }
  EXPECT_FALSE(c.inTransaction());
  EXPECT_EQ(RowTexts(c, "SELECT NodeID, Title FROM tbl_UserInstances WHERE ParentNodeID <> 0 ORDER BY NodeID"),
            QStringList({"2|Own", "3|O'Brien"}));
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tbl_0000000003").toInt(), 3);
  EXPECT_FALSE(c.tableExists("tbl_0000000004"));
  // No counter of the object left out; the next object is numbered 4 again, which no row kept.
  EXPECT_EQ(RowTexts(c, "SELECT name, seq FROM sqlite_sequence ORDER BY name"),
            QStringList({"tbl_0000000002|1", "tbl_0000000003|3", "tbl_UserInstances|3"}));
  // The file stays attached only during the copy.
  EXPECT_TRUE(c.query("PRAGMA database_list").rowCount() == 1);
}

// Every row that would be copied keeps the rule the XML import and the editors keep: a NodeID
// from 1 to 2147483647, inherited rows included. An object with a row outside it is refused by
// that row, in the XML import's words, before anything of it is written; the objects before it
// stay whole, the ones after it are not copied.
TEST(CopySelectedObjects, ARowTheCounterCannotHaveNumberedRefusesItsObject) {
  const QString above = " has a NodeID above 2147483647, the highest a knowledge base numbers a row.";
  const QString below = " has a NodeID below 1, the lowest a knowledge base numbers a row.";
  const struct {
    const char* name;
    int version;
    QString change;  // made to the source's "Second" (tbl_0000000003)
    QString reason;  // empty: copied
  } cases[] = {
      {"above the counter", 4, "UPDATE tbl_0000000003 SET NodeID = 3000000000 WHERE NodeID = 6",
       "The row 3000000000 (Rock - x)" + above},
      {"the highest the counter gives", 4, "UPDATE tbl_0000000003 SET NodeID = 2147483647 WHERE NodeID = 6", ""},
      {"zero", 4, "UPDATE tbl_0000000003 SET NodeID = 0 WHERE NodeID = 6", "The row 0 (Rock - x)" + below},
      {"negative, named by its KBElement", 4,
       "UPDATE tbl_0000000003 SET NodeID = -5, KBElement = 'Rock - x (fine)' WHERE NodeID = 6",
       "The row -5 (Rock - x (fine))" + below},
      {"an inherited row of the current layout", 4,
       "INSERT INTO tbl_0000000003 (NodeID, ParentNodeID, NodeType, Attribute, NodeValue) "
       "VALUES (3000000000, 1, 'inherited', 'Age', 'old')",
       "The row 3000000000 (Age - old)" + above},
      {"an inherited row an older layout leaves behind", 3,
       "INSERT INTO tbl_0000000003 (NodeID, ParentNodeID, NodeType, Attribute, NodeValue) "
       "VALUES (3000000000, 1, 'inherited', 'Age', 'old')",
       ""},
      {"no number", 4,
       "CREATE TABLE t AS SELECT * FROM tbl_0000000003; DROP TABLE tbl_0000000003; "
       "ALTER TABLE t RENAME TO tbl_0000000003; UPDATE tbl_0000000003 SET NodeID = 'six' WHERE NodeID = 6",
       "The row six (Rock - x) has no number for its NodeID."},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    ScratchDir dir;
    const QString src = dir.file("source.zyn"), dst = dir.file("target.zyn");
    buildSource(src, k.version);
    buildTarget(dst);
    {
      db::Connection s(src);
      for (const QString& statement : k.change.split("; ")) s.executeNative(statement);
    }
    db::Connection c(dst);
    try {
      CopySelectedObjects(k.version, 3, {2, 3, 4}, "tbl_UserInstances", src, "tbl_UserInstances", c);
      EXPECT_EQ(k.reason, "") << "copied";
    } catch (const ObjectCopyError& e) {
      EXPECT_EQ(e.title(), "Second");
      EXPECT_EQ(e.reason(), k.reason);
      EXPECT_EQ(e.importedBefore(), std::optional<QStringList>(QStringList{"O'Brien"}));
    }
    EXPECT_FALSE(c.inTransaction());
    if (k.reason.isEmpty()) {
      EXPECT_EQ(RowTexts(c, "SELECT Title FROM tbl_UserInstances WHERE ParentNodeID <> 0 ORDER BY NodeID"),
                QStringList({"Own", "O'Brien", "Second", "Third"}));
      EXPECT_EQ(c.scalar("SELECT MAX(NodeID) FROM tbl_0000000004").toLongLong(),
                k.version == 4 ? 2147483647LL : 6LL);
    } else {
      // Nothing of "Second", and "Third" after it not copied.
      EXPECT_EQ(RowTexts(c, "SELECT Title FROM tbl_UserInstances WHERE ParentNodeID <> 0 ORDER BY NodeID"),
                QStringList({"Own", "O'Brien"}));
      EXPECT_FALSE(c.tableExists("tbl_0000000004"));
      EXPECT_FALSE(c.tableExists("tbl_0000000004_In"));
      EXPECT_FALSE(c.scalar("SELECT RefGUID FROM tbl_References WHERE RefGUID = ?", {R3}).isValid());
    }
  }
  // A duplicate in the file itself keeps the rule as well.
  ScratchDir dir;
  const QString src = dir.file("source.zyn");
  buildSource(src);
  db::Connection c(src);
  c.executeNative("UPDATE tbl_0000000002 SET NodeID = 3000000000 WHERE NodeID = 3");
  try {
    CopyObject(c, "tbl_UserInstances", 3, {{"NodeType", "trunk"}, {"Attribute", "Instance"}, {"Title", "O'Brien"}},
               src, "tbl_0000000002");
    ADD_FAILURE() << "copied";
  } catch (const ObjectCopyError& e) {
    EXPECT_EQ(e.reason(), "The row 3000000000 (Age - old)" + above);
  }
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tbl_UserInstances").toInt(), 4);
  EXPECT_FALSE(c.tableExists("tbl_0000000005"));
}

// The copy keeps the XML import's rule for an object's rows: an object whose rows break it is
// refused by the row, in the system's words (never in the names of the target's new tables),
// before anything of it is written; the objects before it stay whole, and those after it, which
// are not copied, are named too.
TEST(CopySelectedObjects, AnObjectWhoseRowsDoNotHangTogetherIsRefusedByTheRow) {
  const QString bare = "CREATE TABLE t AS SELECT * FROM tbl_0000000003; DROP TABLE tbl_0000000003; "
                       "ALTER TABLE t RENAME TO tbl_0000000003; ";
  const QString bareCounts = "CREATE TABLE c AS SELECT * FROM tbl_0000000003_In; DROP TABLE tbl_0000000003_In; "
                             "ALTER TABLE c RENAME TO tbl_0000000003_In; ";
  const struct {
    const char* name;
    QString change;  // made to the source's "Second" (tbl_0000000003: rows 1, 5 below 1, 6 below 5)
    QString reason;
  } cases[] = {
      {"no top row", "UPDATE tbl_0000000003 SET ParentNodeID = 6 WHERE NodeID = 1",
       "The object has no top row: no row of it has the ParentNodeID 0."},
      {"a ParentNodeID that is no number", "UPDATE tbl_0000000003 SET ParentNodeID = '12x' WHERE NodeID = 6",
       "The row 6 (Rock - x) has no number for its ParentNodeID."},
      {"a row that hangs from nothing", "UPDATE tbl_0000000003 SET ParentNodeID = 9 WHERE NodeID = 6",
       "The row 6 (Rock - x) hangs below the row 9, which the file does not hold for this object."},
      {"a referring row that refers to nothing",
       "INSERT INTO tbl_0000000003 (NodeID, ParentNodeID, NodeType, Attribute, NodeValue) "
       "VALUES (7, 5, 'referring', 'HostedBy', '9')",
       "The referring row 7 (HostedBy - 9) refers to the row 9, which the file does not hold for this object."},
      {"a count row numbered past every row",
       "INSERT INTO tbl_0000000003_In (InheritedNodeID, PresentCount) VALUES (3000000000, 1)",
       "A count row has the InheritedNodeID 3000000000, which no row of the object has as its NodeID."},
      {"a count row that is no number", bareCounts + "INSERT INTO tbl_0000000003_In VALUES ('12x', 1)",
       "A count row has the InheritedNodeID 12x, which is no number."},
      // Rows the target's tables would refuse, each in the name of a table the copy made.
      {"a row without its Attribute",
       bare + "UPDATE tbl_0000000003 SET Attribute = NULL, KBElement = 'Rock - x' WHERE NodeID = 6",
       "The row 6 (Rock - x) has no Attribute, which every row of an object must have."},
      {"a row without its NodeType", bare + "UPDATE tbl_0000000003 SET NodeType = NULL WHERE NodeID = 5",
       "The row 5 (Rock - basalt) has no NodeType, which every row of an object must have."},
      {"two count rows of one row",
       "INSERT INTO tbl_0000000003_In VALUES (5, 1); " + bareCounts + "INSERT INTO tbl_0000000003_In VALUES (5, 2)",
       "Two count rows have the InheritedNodeID of the row 5 (Rock - basalt)."},
      {"a count row without its number", bareCounts + "INSERT INTO tbl_0000000003_In VALUES (NULL, 2)",
       "A count row has no InheritedNodeID."},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    ScratchDir dir;
    const QString src = dir.file("source.zyn"), dst = dir.file("target.zyn");
    buildSource(src);
    buildTarget(dst);
    {
      db::Connection s(src);
      for (const QString& statement : k.change.split("; ")) s.executeNative(statement);
    }
    db::Connection c(dst);
    try {
      CopySelectedObjects(4, 3, {2, 3, 4}, "tbl_UserInstances", src, "tbl_UserInstances", c);
      ADD_FAILURE() << "copied";
    } catch (const ObjectCopyError& e) {
      EXPECT_EQ(e.title(), "Second");
      EXPECT_EQ(e.reason(), k.reason);
      EXPECT_EQ(e.importedBefore(), std::optional<QStringList>(QStringList{"O'Brien"}));
      EXPECT_EQ(e.notImported(), std::optional<QStringList>(QStringList{"Third"}));
    }
    EXPECT_FALSE(c.inTransaction());
    EXPECT_EQ(RowTexts(c, "SELECT Title FROM tbl_UserInstances WHERE ParentNodeID <> 0 ORDER BY NodeID"),
              QStringList({"Own", "O'Brien"}));
    EXPECT_FALSE(c.tableExists("tbl_0000000004"));
    EXPECT_FALSE(c.tableExists("tbl_0000000004_In"));
    EXPECT_FALSE(c.scalar("SELECT RefGUID FROM tbl_References WHERE RefGUID = ?", {R3}).isValid());
  }
}

// An object's own number comes from the index table's counter and names its tables: past
// 2147483647 the tables' names would no longer read back as the object's number. The object the
// counter can no longer number is refused by name, nothing of it written; the object before it
// (numbered 2147483647) stays, the one after it is named as not copied.
TEST(CopySelectedObjects, AnObjectTheCounterCanNoLongerNumberIsRefusedByName) {
  ScratchDir dir;
  const QString src = dir.file("source.zyn"), dst = dir.file("target.zyn");
  buildSource(src);
  buildTarget(dst);
  db::Connection c(dst);
  c.executeNative("UPDATE sqlite_sequence SET seq = 2147483646 WHERE name = 'tbl_UserInstances'");
  try {
    CopySelectedObjects(4, 3, {2, 3, 4}, "tbl_UserInstances", src, "tbl_UserInstances", c);
    ADD_FAILURE() << "copied";
  } catch (const ObjectCopyError& e) {
    EXPECT_EQ(e.message(), "The object \"Second\" could not be copied.\r\nThe counter of the knowledge base's objects "
                           "has reached 2147483647, the highest number a knowledge base gives an object, so no object "
                           "can be added to it.");
    EXPECT_EQ(e.importedBefore(), std::optional<QStringList>(QStringList{"O'Brien"}));
    EXPECT_EQ(e.notImported(), std::optional<QStringList>(QStringList{"Third"}));
  }
  EXPECT_FALSE(c.inTransaction());
  EXPECT_EQ(RowTexts(c, "SELECT NodeID, Title FROM tbl_UserInstances WHERE ParentNodeID <> 0 ORDER BY NodeID"),
            QStringList({"2|Own", "2147483647|O'Brien"}));
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tbl_2147483647").toInt(), 3);
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM sqlite_master WHERE name LIKE 'tbl_2147483648%'").toInt(), 0);
  EXPECT_EQ(c.scalar("SELECT seq FROM sqlite_sequence WHERE name = 'tbl_UserInstances'").toLongLong(), 2147483647LL);
}

// The counter table holds one row of each name after a copy, whatever the file held before: a
// row of no table (left by a hand) and a name twice with the last row lower were mended when
// the file was opened for writing, the higher counter kept; the new object's table gets the one
// row of its name. Every SQLite then numbers the next rows alike, and no number is given twice.
TEST(CopySelectedObjects, ACopyLeavesOneCounterRowOfEachName) {
  ScratchDir dir;
  const QString src = dir.file("source.zyn"), dst = dir.file("target.zyn");
  buildSource(src);
  buildTarget(dst);
  {
    db::Connection t(dst);
    // Objects 3 to 5 made and deleted: the counter says 5, a second row of its name 2.
    t.executeNative("UPDATE sqlite_sequence SET seq = 5 WHERE name = 'tbl_UserInstances'");
    t.executeNative("INSERT INTO sqlite_sequence (name, seq) VALUES ('tbl_UserInstances', 2), ('tbl_0000000006', 1000)");
  }
  db::Connection c(dst);
  CopySelectedObjects(4, 3, {2}, "tbl_UserInstances", src, "tbl_UserInstances", c);
  EXPECT_EQ(RowTexts(c, "SELECT NodeID, Title FROM tbl_UserInstances WHERE ParentNodeID <> 0 ORDER BY NodeID"),
            QStringList({"2|Own", "6|O'Brien"}));
  EXPECT_EQ(RowTexts(c, "SELECT name, seq FROM sqlite_sequence ORDER BY name"),
            QStringList({"tbl_0000000002|1", "tbl_0000000006|3", "tbl_UserInstances|6"}));
  EXPECT_EQ(c.insert("tbl_0000000006", {"ParentNodeID", "NodeType", "Attribute"}, {1, "single", "Age"}), 4);
}

// A source without the references table its rows are read beside: its objects are refused in the
// system's words, never the engine's, which name the schema the file is attached as.
TEST(CopySelectedObjects, ASourceWithoutItsReferencesTableIsToldInTheSystemsWords) {
  ScratchDir dir;
  const QString src = dir.file("source.zyn"), dst = dir.file("target.zyn");
  buildSource(src);
  buildTarget(dst);
  db::Connection(src).executeNative("DROP TABLE tbl_References");
  db::Connection c(dst);
  try {
    CopySelectedObjects(4, 3, {2, 3}, "tbl_UserInstances", src, "tbl_UserInstances", c);
    FAIL() << "no error";
  } catch (const ObjectCopyError& e) {
    EXPECT_EQ(e.message(), "The object \"O'Brien\" could not be copied.\r\nThe source file's table tbl_References is missing.");
    EXPECT_EQ(e.importedBefore(), std::optional<QStringList>(QStringList{}));
  }
  EXPECT_EQ(RowTexts(c, "SELECT Title FROM tbl_UserInstances WHERE ParentNodeID <> 0"), QStringList{"Own"});
  EXPECT_FALSE(c.tableExists("tbl_0000000003"));
  EXPECT_EQ(c.query("PRAGMA database_list").rowCount(), 1);
}

TEST(CopySelectedObjects, NothingToDoDuplicateAndOtherKinds) {
  ScratchDir dir;
  const QString src = dir.file("source.zyn");
  buildSource(src);
  // No ids or an unknown kind: no file is opened, so a missing target is no error.
  EXPECT_NO_THROW(CopySelectedObjects(4, 3, {}, "tbl_UserInstances", src, "tbl_UserInstances", dir.file("none.zyn")));
  EXPECT_NO_THROW(CopySelectedObjects(4, 7, {2}, "tbl_UserInstances", src, "tbl_UserInstances", dir.file("none.zyn")));
  EXPECT_FALSE(QFile::exists(dir.file("none.zyn")));
  // A source index table that is no plain name is refused.
  EXPECT_THROW(CopySelectedObjects(4, 3, {2}, "tbl_UserInstances; DROP", src, "tbl_UserInstances", src), db::DbError);

  // Duplicate: the file copies its own object.
  db::Connection c(src);
  const qint64 id = CopyObject(c, "tbl_UserInstances", 3, {{"NodeType", "trunk"}, {"Attribute", "Instance"},
                                                          {"Title", "O'Brien"}, {"ZIRI2", "q"}},
                               src, "tbl_0000000002");
  EXPECT_EQ(id, 5);
  EXPECT_EQ(RowTexts(c, "SELECT Title, Source, ZIRI2 FROM tbl_UserInstances WHERE NodeID = 5"),
            QStringList({"O'Brien||q"}));
  EXPECT_EQ(RowTexts(c, "SELECT NodeID, NodeType FROM tbl_0000000005 ORDER BY NodeID"),
            QStringList({"1|trunk", "2|attribute", "3|inherited"}));
  EXPECT_EQ(RowTexts(c, "SELECT * FROM tbl_0000000005_In"), QStringList({"3|2"}));
  EXPECT_EQ(c.query("PRAGMA database_list").rowCount(), 1);
}

TEST(BuildReferenceInsert, EmptyTextsAndZerosAreNullAndValuesAreBound) {
  ReferenceValues empty;
  empty.RefGUID = "{G'}";
  const BoundStatement all = BuildReferenceInsert(empty);
  ASSERT_EQ(all.values.size(), 14);
  EXPECT_EQ(all.values[0].toString(), "{G'}");
  for (int i = 1; i < 14; ++i) EXPECT_TRUE(all.values[i].isNull()) << i;
  EXPECT_FALSE(all.sql.contains("{G"));
  ReferenceValues v;
  v.RefGUID = "{G}";
  v.Authors = "A'B";
  v.StartPage = 40000;
  v.RefYear = -5;
  const BoundStatement some = BuildReferenceInsert(v);
  EXPECT_EQ(some.values[1].toString(), "A'B");
  EXPECT_EQ(some.values[2].toInt(), -5);
  EXPECT_EQ(some.values[7].toInt(), 40000);
}

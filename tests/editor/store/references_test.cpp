/*
 * Exercises the reference functions of the editor's store against a real knowledge base file built
 * anew for each test. The fixture writes one object and two references, then points the object's
 * rows at the first, so one reference is in use and the other is free. The tests follow a
 * reference from typed fields through checked values to an inserted row, then read it back as
 * summaries, as column texts and as an in-use answer. Refusals are checked as closely as
 * successes: which exception comes, and that the table is left unchanged.
 */
#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "KnowledgeBaseBuilder.h"
#include "editor/store/CheckPoint.h"
#include "editor/store/References.h"
#include "kb/KnowledgeBase.h"

namespace tq::editor {
namespace {

class ReferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tq::test::KnowledgeBaseBuilder b(dir_.file("kb.zyn"), kb::ObjectKind::Instance);
    const qint64 id = b.addObject("Hill");
    b.addRow(id, tq::test::Node(10, 0, "trunk", "Instance", "Hill", "instance"));
    b.addReference({{"RefGUID", kUsed}, {"Authors", "Used"}});
    b.addReference({{"RefGUID", kFree}, {"Authors", "Free"}});
    b.write();
    // The builder must have written the file before the connection opens it.
    c_.open(b.path());
    // No WHERE, so each row of the object's table refers to kUsed and none to kFree. The table
    // name is fixed text rather than made from id, so it relies on Hill getting the id 2.
    c_.execute("UPDATE tbl_0000000002 SET Ref = ?", {kUsed});
  }
  const QString kUsed = "{AAAAAAAA-2222-3333-4444-555555555555}";
  const QString kFree = "{BBBBBBBB-2222-3333-4444-555555555555}";
  // Must stay declared before c_: members are destroyed in reverse order, so the connection goes
  // before its folder.
  tq::test::ScratchDir dir_;
  db::Connection c_;
};

TEST_F(ReferencesTest, ValuesAreTrimmedNullWhenEmptyAndNumbersChecked) {
  ReferenceFields f;
  f.Authors = "  O'Brien ";
  f.Year = " 1999 ";
  f.Volume = "0";
  f.StartPage = "12345";
  f.Type = " ";
  const QVariantList v = ReferenceValues(f);
  // The values are checked by position below, so they must run parallel to ReferenceColumns(); a
  // shorter list stops the test here.
  ASSERT_EQ(v.size(), ReferenceColumns().size());
  EXPECT_EQ(v[0].toString(), "O'Brien");
  EXPECT_EQ(v[1].toLongLong(), 1999);
  EXPECT_TRUE(v[2].isNull());   // Title
  EXPECT_EQ(v[5].toLongLong(), 0);  // Volume 0 stays 0
  EXPECT_EQ(v[6].toLongLong(), 12345);
  EXPECT_TRUE(v[7].isNull());   // EndPage
  EXPECT_EQ(v[11].toString(), " ");  // the blank entry is one blank
  f.Type.clear();
  EXPECT_TRUE(ReferenceValues(f)[11].isNull());  // untouched list

  struct Bad {
    const char* field;
    QString ReferenceFields::*member;
    const char* text;
  };
  // Year and Volume stop at 16 bits: 32768 is one past the top and 99999 far beyond it. Page
  // numbers reach further, as 12345 above and -99999 below are accepted, but 1.5 is refused for
  // not being whole.
  const Bad bad[] = {{"Year", &ReferenceFields::Year, "32768"},   {"Year", &ReferenceFields::Year, "19$9"},
                     {"Volume", &ReferenceFields::Volume, "99999"}, {"Start Page", &ReferenceFields::StartPage, "1.5"},
                     {"End Page", &ReferenceFields::EndPage, "#"},   {"Year", &ReferenceFields::Year, "-"}};
  for (const Bad& b : bad) {
    ReferenceFields g;
    g.*(b.member) = b.text;
    try {
      ReferenceValues(g);
      ADD_FAILURE() << b.field << " " << b.text;
    } catch (const ReferenceError& e) {
      // The message names the field by its label, "Start Page" with a blank, not by the member's
      // name.
      EXPECT_TRUE(e.message().startsWith(QString("The ") + b.field + " \"")) << e.message().toStdString();
    }
  }
  ReferenceFields edge;
  edge.Year = "-32768";
  edge.EndPage = "-99999";
  EXPECT_NO_THROW(ReferenceValues(edge));
}

TEST_F(ReferencesTest, InsertBindsEveryValueAndARefusalWritesNothing) {
  ReferenceFields f;
  f.Authors = "Smith";
  f.Title = "It's \"quoted\"";
  f.Type = "Conference Proceedings";
  f.Notes = "line1\nline2";
  const QString guid = InsertNewReference(c_, f);
  // 36 characters of GUID plus the two braces.
  EXPECT_EQ(guid.size(), 38);
  const db::Recordset r = c_.query("SELECT * FROM tbl_References WHERE RefGUID = ?", {guid});
  ASSERT_EQ(r.rowCount(), 1);
  EXPECT_EQ(r.text(0, "Title"), "It's \"quoted\"");
  EXPECT_EQ(r.text(0, "RefType"), "Conference Proceedings");
  // Counted after the good insert, so both refusals below are measured against the same number.
  const int rows = c_.scalar("SELECT COUNT(*) FROM tbl_References").toInt();
  f.Year = "abc";
  EXPECT_THROW(InsertNewReference(c_, f), ReferenceError);
  // With the year valid again, only the ISBN can cause the next refusal, which comes as a DbError
  // instead of a ReferenceError.
  f.Year.clear();
  f.ISBN = QString(16, '1');  // longer than the column
  EXPECT_THROW(InsertNewReference(c_, f), db::DbError);
  EXPECT_EQ(c_.scalar("SELECT COUNT(*) FROM tbl_References").toInt(), rows);
  EXPECT_FALSE(c_.inTransaction());
}

TEST_F(ReferencesTest, TheSummaryInCodeEqualsTheSummaryOfTheStatement) {
  struct Row {
    QVariant authors, year, title;
  };
  const Row rows[] = {{"Smith", 1999, "Ore"}, {QVariant(), QVariant(), "No authors"}, {"A", 2001, QString(120, 't')},
                      {"O'Neil", QVariant(), QVariant()}};
  for (const Row& r : rows) {
    const QString sql = c_.scalar("SELECT " + RefSummarySql() + " FROM (SELECT ? AS Authors, ? AS RefYear, ? AS Title)",
                                  {r.authors, r.year, r.title})
                            .toString();
    // A null QVariant becomes an empty string here while the statement sees NULL; both must give
    // the same text.
    EXPECT_EQ(RefSummaryText(r.authors.toString(), r.year.toString(), r.title.toString()), sql);
  }
  EXPECT_EQ(RefSummaryText("", "", "T"), " (), \"T\"");
  // Uncut, this would be 11 characters up to the opening quote, 120 of title and a closing quote:
  // 132, cut to 100.
  EXPECT_EQ(RefSummaryText("A", "2001", QString(120, 't')).size(), 100);
  // The list leaves the void reference out and orders by summary.
  const QVector<ReferenceEntry> list = ListReferences(c_);
  ASSERT_EQ(list.size(), 2);
  EXPECT_EQ(list[0].Summary, "Free (), \"\"");
  EXPECT_EQ(list[1].RefGUID, kUsed);
}

TEST_F(ReferencesTest, RowsAreTheTextsOfTheColumnsAskedWithNullAsEmpty) {
  c_.execute("UPDATE tbl_References SET RefYear = 1987, Title = NULL WHERE RefGUID = ?", {kUsed});
  const QVector<QStringList> rows = ReferenceRows(c_, {"Title", "RefYear", "RefGUID", "Authors"});
  QStringList used, guids;
  for (const QStringList& r : rows) {
    ASSERT_EQ(r.size(), 4);
    guids << r[2];
    if (r[2] == kUsed) used = r;
  }
  // Cells come in the order asked, not the table's, and the number arrives as text.
  EXPECT_EQ(used, QStringList({"", "1987", kUsed, "Used"}));
  EXPECT_TRUE(guids.contains(kFree));
  // Unlike ListReferences, no row is left out here, not even the void reference.
  EXPECT_EQ(rows.size(), c_.scalar("SELECT COUNT(*) FROM tbl_References").toInt());
  // A column the table lacks, or no table at all: the reader is told, nothing is made up.
  EXPECT_THROW(ReferenceRows(c_, {"RefGUID", "Pages"}), db::DbError);
  c_.execute("DROP TABLE tbl_References");
  EXPECT_THROW(ReferenceRows(c_, {"RefGUID"}), db::DbError);
}

TEST_F(ReferencesTest, InUseCountsTheObjectsRowsAndTheirCheckPointCopies) {
  EXPECT_TRUE(ReferenceInUse(c_, "tbl_UserInstances", kUsed));
  EXPECT_FALSE(ReferenceInUse(c_, "tbl_UserInstances", kFree));
  // Taken before the update below, so the copy still holds kUsed.
  TakeCheckPoint(c_, "tbl_0000000002", kb::ObjectKind::Instance);
  c_.execute("UPDATE tbl_0000000002 SET Ref = ?", {kFree});
  // Used now only by the checkpoint's copy: a RollBack would bring it back.
  EXPECT_TRUE(ReferenceInUse(c_, "tbl_UserInstances", kUsed));
  EXPECT_TRUE(ReferenceInUse(c_, "tbl_UserInstances", kFree));
  // A table that cannot be read counts as a use.
  c_.execute("DROP TABLE tbl_0000000002");
  // No row ever held this GUID, so only the unreadable table can make the answer true.
  EXPECT_TRUE(ReferenceInUse(c_, "tbl_UserInstances", "{CCCCCCCC-2222-3333-4444-555555555555}"));
  EXPECT_TRUE(ReferenceInUse(c_, "tbl_Missing", kFree));
}

}  // namespace
}  // namespace tq::editor

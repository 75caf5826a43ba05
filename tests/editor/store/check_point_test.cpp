/*
 * Takes, finds, restores and drops an object's checkpoint in a copy of a shipped knowledge base. A
 * checkpoint is a pair of backup tables in the same file: the object's table name with _BU added,
 * and that of its count table with _In_BU. A rollback copies both back and sets the title in the
 * index table from the backed-up trunk row. Each test starts with c_ open on its own copy. Where
 * nothing may change, the whole file is dumped before and after and the dumps are compared.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "EditorFixture.h"
#include "editor/store/CheckPoint.h"
#include "kb/KnowledgeBase.h"

namespace tq::editor {
namespace {

using test::CopyShipped;
using test::DumpTables;

class CheckPointTest : public ::testing::Test {
 protected:
  void SetUp() override {
    copy_ = CopyShipped(InstanceEditor(), dir_.path());
    c_.open(copy_.kb);
  }
  // The name is joined into the statement because an SQL placeholder can stand for a value but not
  // for a table.
  qint64 count(const QString& table) { return c_.scalar("SELECT COUNT(*) FROM [" + table + "]").toLongLong(); }
  QString title() { return c_.scalar("SELECT Title FROM tbl_Instances WHERE NodeID = 2").toString(); }

  // Declared before c_, so it is destroyed after it: the connection is gone before the directory
  // that holds its file.
  tq::test::ScratchDir dir_;
  test::ShippedCopy copy_;
  db::Connection c_;
  // The table of the object with NodeID 2, its number padded to ten digits. The counts expected
  // below, 74 rows and 27 in the _In table, are those of this shipped object.
  const QString t_ = "tbl_0000000002";
};

// One row is deleted between the two takes, so the second backup must hold 74 - 1 = 73 rows;
// appending would give 74 + 73 = 147.
TEST_F(CheckPointTest, TakeCopiesBothTablesAndReplacesAStaleBackup) {
  TakeCheckPoint(c_, t_, kb::ObjectKind::Instance);
  EXPECT_EQ(count(t_ + "_BU"), 74);
  EXPECT_EQ(count(t_ + "_In_BU"), 27);
  // A second take (a Commit) starts from empty backups, never appends.
  c_.execute("DELETE FROM [" + t_ + "] WHERE NodeID = 4");
  TakeCheckPoint(c_, t_, kb::ObjectKind::Instance);
  EXPECT_EQ(count(t_ + "_BU"), 73);
  EXPECT_EQ(c_.indexes(t_ + "_BU"), c_.indexes(t_));
  DropCheckPoint(c_, t_);
  EXPECT_FALSE(CheckPointExists(c_, t_));
}

// What an earlier run left of a checkpoint: nothing, the object as it is, or the object before
// changes no one committed (a change of case only among them); a backup no rollback could use
// counts as nothing.
TEST_F(CheckPointTest, ACheckPointLeftInTheFileIsToldFromTheObjectItHolds) {
  EXPECT_EQ(FindLeftCheckPoint(c_, t_), LeftCheckPoint::None);
  const QString comment = c_.scalar("SELECT Comment FROM [" + t_ + "] WHERE NodeID = 3").toString();
  // The changes after "untouched" first touch the object, which gives ChangesSince, and then the
  // backup, which gives None even though the _BU table still exists. UPPER alters nothing but
  // case, so a comparison that ignores case would miss it.
  const struct {
    const char* what;
    QString change;
    LeftCheckPoint left;
  } cases[] = {
      {"untouched", {}, LeftCheckPoint::SameAsObject},
      {"a row deleted", "DELETE FROM [" + t_ + "] WHERE NodeID = 4", LeftCheckPoint::ChangesSince},
      {"a comment", "UPDATE [" + t_ + "] SET Comment = 'seen' WHERE NodeID = 3", LeftCheckPoint::ChangesSince},
      {"a case only", "UPDATE [" + t_ + "] SET KBElement = UPPER(KBElement) WHERE NodeID = 1", LeftCheckPoint::ChangesSince},
      {"a count", "UPDATE [" + t_ + "_In] SET PresentCount = PresentCount + 1", LeftCheckPoint::ChangesSince},
      {"no trunk row in the backup", "DELETE FROM [" + t_ + "_BU] WHERE NodeType = 'trunk'", LeftCheckPoint::None},
      {"its count backup gone", "DROP TABLE [" + t_ + "_In_BU]", LeftCheckPoint::None},
      {"another layout", "ALTER TABLE [" + t_ + "_BU] ADD COLUMN Extra INTEGER", LeftCheckPoint::None},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // Replaces whatever backup the case before left, spoiled ones included, so the cases can share
    // one file.
    TakeCheckPoint(c_, t_, kb::ObjectKind::Instance);
    if (!k.change.isEmpty()) c_.execute(k.change);
    EXPECT_EQ(FindLeftCheckPoint(c_, t_), k.left);
    // Only asked: the backup stays as it is.
    EXPECT_TRUE(c_.tableExists(t_ + "_BU"));
    // Without this the next case would back up the changed rows as if they were the original ones.
    if (k.left == LeftCheckPoint::ChangesSince) RollBackToCheckPoint(c_, t_, "tbl_Instances");
  }
  DropCheckPoint(c_, t_);
  EXPECT_EQ(FindLeftCheckPoint(c_, t_), LeftCheckPoint::None);
  // One case set this comment to 'seen'; the old text shows that the rollback brought it back.
  EXPECT_EQ(c_.scalar("SELECT Comment FROM [" + t_ + "] WHERE NodeID = 3").toString(), comment);
}

TEST_F(CheckPointTest, AViewNamedLikeTheObjectsTablesIsRefused) {
  // The view takes first the place of the node table, then that of the count table.
  for (const QString& table : {t_, t_ + "_In"}) {
    SCOPED_TRACE(table.toStdString());
    db::Connection c(copy_.kb);
    c.executeNative("ALTER TABLE [" + table + "] RENAME TO kept");
    c.executeNative("CREATE VIEW [" + table + "] AS SELECT * FROM kept");
    try {
      TakeCheckPoint(c_, t_, kb::ObjectKind::Instance);
      // Reached only if nothing was thrown. A try block is used because the message is compared as
      // well.
      ADD_FAILURE() << "taken";
    } catch (const CheckPointError& e) {
      EXPECT_EQ(e.message(), "The file holds a view named " + table +
                                 " where the object's table should be; an object's rows are read from a table only.");
    }
    // In the second pass the node table itself is sound, yet its backup must not be left behind
    // without the other half.
    EXPECT_FALSE(c_.tableExists(t_ + "_BU"));
    EXPECT_FALSE(c_.tableExists(t_ + "_In_BU"));
    // The view has to go first, since a table and a view cannot share a name.
    c.executeNative("DROP VIEW [" + table + "]");
    c.executeNative("ALTER TABLE kept RENAME TO [" + table + "]");
  }
  // Taken while the real table is back in place, so the rollback below has a good backup and fails
  // on the view alone.
  TakeCheckPoint(c_, t_, kb::ObjectKind::Instance);
  // Nor is a view written back.
  c_.executeNative("ALTER TABLE [" + t_ + "] RENAME TO kept");
  c_.executeNative("CREATE VIEW [" + t_ + "] AS SELECT * FROM kept");
  EXPECT_THROW(RollBackToCheckPoint(c_, t_, "tbl_Instances"), CheckPointError);
  EXPECT_EQ(count("kept"), 74);
}

TEST_F(CheckPointTest, RollBackRestoresRowsCountsAndTitleKeepingTheCounter) {
  TakeCheckPoint(c_, t_, kb::ObjectKind::Instance);
  const QStringList before = DumpTables(copy_.kb);
  // SQLite keeps in sqlite_sequence the highest row number given so far for each AUTOINCREMENT
  // table.
  const qint64 counterBefore = c_.scalar("SELECT seq FROM sqlite_sequence WHERE name = ?", {t_}).toLongLong();
  c_.execute("UPDATE [" + t_ + "] SET KBElement = 'O''Brien''s pit', NodeValue = 'O''Brien''s pit' WHERE NodeID = 1");
  c_.execute("UPDATE tbl_Instances SET Title = 'O''Brien''s pit' WHERE NodeID = 2");
  c_.execute("DELETE FROM [" + t_ + "] WHERE NodeID > 60");
  // Takes a new number and so moves the counter on, which the last check of this test relies on.
  c_.execute("INSERT INTO [" + t_ + "] (ParentNodeID, NodeType, Attribute, KBElement) VALUES (1, 'single', 'Country', 'x')");
  c_.execute("UPDATE [" + t_ + "_In] SET PresentCount = 9");
  EXPECT_EQ(RollBackToCheckPoint(c_, t_, "tbl_Instances"), "Bingham Canyon");
  c_.close();
  QStringList after = DumpTables(copy_.kb);
  // Everything is as at the checkpoint but the counter, which never goes back.
  auto withoutCounter = [&](QStringList l) {
    // The dump has one line for each counter. The object's line is taken out of both lists, since
    // the two values differ by design.
    l.removeIf([&](const QString& s) { return s.startsWith("seq " + t_ + "="); });
    return l;
  };
  EXPECT_EQ(withoutCounter(after), withoutCounter(before));
  c_.open(copy_.kb);
  // Were the counter restored as well, a number already given to a row could be given again.
  EXPECT_GT(c_.scalar("SELECT seq FROM sqlite_sequence WHERE name = ?", {t_}).toLongLong(), counterBefore);
}

TEST_F(CheckPointTest, TitleWithAnApostropheComesBack) {
  // Changed before the checkpoint, and in the trunk row only. The index table never holds this
  // title until the rollback, so it can only come from the backed-up NodeValue.
  c_.execute("UPDATE [" + t_ + "] SET NodeValue = 'Bingham''s Canyon' WHERE NodeID = 1");
  TakeCheckPoint(c_, t_, kb::ObjectKind::Instance);
  c_.execute("UPDATE tbl_Instances SET Title = 'other' WHERE NodeID = 2");
  EXPECT_EQ(RollBackToCheckPoint(c_, t_, "tbl_Instances"), "Bingham's Canyon");
  EXPECT_EQ(title(), "Bingham's Canyon");
}

TEST_F(CheckPointTest, InjectedFailuresChangeNothing) {
  TakeCheckPoint(c_, t_, kb::ObjectKind::Instance);
  // An uncommitted edit which a half-done restore would lose; it must survive each failure below.
  c_.execute("UPDATE [" + t_ + "] SET Comment = 'edited' WHERE NodeID = 3");
  // One failure: inject sets it up, run must throw, and undo removes it so that the next case
  // meets only its own. One trigger stops inserts into the object's table, the other stops deletes
  // from it, and the last two cases spoil the backup.
  struct Case {
    const char* name;
    std::function<void()> inject;
    std::function<void()> run;
    std::function<void()> undo;
  };
  const Case cases[] = {
      {"a trigger aborts the restore",
       [&] {
         c_.execute("CREATE TRIGGER stop_copy BEFORE INSERT ON " + t_ + " BEGIN SELECT RAISE(ABORT, 'copy stopped'); END");
       },
       [&] { RollBackToCheckPoint(c_, t_, "tbl_Instances"); }, [&] { c_.execute("DROP TRIGGER stop_copy"); }},
      {"a trigger aborts the backup copy",
       [&] {
         c_.execute("CREATE TRIGGER stop_backup BEFORE DELETE ON " + t_ + " BEGIN SELECT RAISE(ABORT, 'copy stopped'); END");
       },
       [&] { RollBackToCheckPoint(c_, t_, "tbl_Instances"); }, [&] { c_.execute("DROP TRIGGER stop_backup"); }},
      {"the backup holds no trunk row",
       [&] { c_.execute("UPDATE [" + t_ + "_BU] SET NodeType = 'single' WHERE NodeID = 1"); },
       [&] { RollBackToCheckPoint(c_, t_, "tbl_Instances"); },
       [&] { c_.execute("UPDATE [" + t_ + "_BU] SET NodeType = 'trunk' WHERE NodeID = 1"); }},
      {"a backup is missing", [&] { c_.execute("ALTER TABLE " + t_ + "_In_BU RENAME TO parked"); },
       [&] { RollBackToCheckPoint(c_, t_, "tbl_Instances"); },
       [&] { c_.execute("ALTER TABLE parked RENAME TO " + t_ + "_In_BU"); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Done before the dump, so the injected damage counts as part of the state that must stay
    // unchanged.
    k.inject();
    c_.close();
    const QStringList before = DumpTables(copy_.kb);
    c_.open(copy_.kb);
    EXPECT_THROW(k.run(), CheckPointError);
    // Asked before the connection is closed, because closing would end a transaction left open and
    // hide it.
    EXPECT_FALSE(c_.inTransaction());
    c_.close();
    EXPECT_EQ(DumpTables(copy_.kb), before);
    c_.open(copy_.kb);
    k.undo();
  }
}

TEST_F(CheckPointTest, ReadOnlyFileRefusesEveryOperationUnchanged) {
  // Taken while the file can still be written, so that the rollback has a backup and is refused
  // for the file's mode alone.
  TakeCheckPoint(c_, t_, kb::ObjectKind::Instance);
  c_.close();
  const QStringList before = DumpTables(copy_.kb);
  QFile(copy_.kb).setPermissions(QFileDevice::ReadOwner);
  // The superuser writes through file modes: the engine is told as well.
  c_.open(copy_.kb, db::Connection::Mode::ReadOnly);
  EXPECT_THROW(TakeCheckPoint(c_, t_, kb::ObjectKind::Instance), CheckPointError);
  EXPECT_THROW(RollBackToCheckPoint(c_, t_, "tbl_Instances"), CheckPointError);
  EXPECT_THROW(DropCheckPoint(c_, t_), CheckPointError);
  c_.close();
  EXPECT_EQ(DumpTables(copy_.kb), before);
}

// A take that committed on its own would end the outer transaction, and the backups would outlive
// the rollback.
TEST_F(CheckPointTest, WorksInsideALargerTransaction) {
  c_.beginTransaction();
  TakeCheckPoint(c_, t_, kb::ObjectKind::Instance);
  EXPECT_TRUE(c_.inTransaction());
  c_.rollback();
  EXPECT_FALSE(CheckPointExists(c_, t_));
}

// A row whose reference is not found must still be listed, with a Null RefSummary; an inner join
// would drop it and the count would fall below 74.
TEST_F(CheckPointTest, DetailsRecordSourceKeepsRowsWithoutAReference) {
  c_.execute("UPDATE [" + t_ + "] SET Ref = '{00000000-0000-0000-0000-000000000000}' WHERE NodeID = 3");
  const db::Recordset all = c_.query(DetailsRecordSource(t_, true));
  EXPECT_EQ(all.rowCount(), 74);
  for (int r = 0; r < all.rowCount(); ++r) {
    if (all.value(r, "NodeID").toInt() == 3) {
      EXPECT_TRUE(all.isNull(r, "RefSummary"));
    }
    if (all.value(r, "NodeID").toInt() == 2) {
      EXPECT_TRUE(all.text(r, "RefSummary").contains(" (")) << all.text(r, "RefSummary").toStdString();
    }
  }
  // 27 of the object's rows are inherited; one more makes 28.
  c_.execute("UPDATE [" + t_ + "] SET NodeType = 'inherited' WHERE NodeID = 4");
  // With false the source leaves out the inherited rows: 74 - 28 = 46.
  EXPECT_EQ(c_.query(DetailsRecordSource(t_, false)).rowCount(), 74 - 28);
}

}  // namespace
}  // namespace tq::editor

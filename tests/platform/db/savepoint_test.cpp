/*
 * Checks how the Savepoint and Transaction guards nest on one Connection, using a fresh one-table
 * database for each test. Rows are written inside nested scopes, guards end by commit, by leaving
 * scope or by an exception, and the surviving rows are then read back in insertion order. Most
 * tests finish by probing that the connection can still begin a new transaction.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/db/Database.h"
#include "test_support.h"

using namespace tq::db;

namespace {

class SavepointTest : public ::testing::Test {
 protected:
  void SetUp() override {
    createDatabaseFile(dir.file("s.zyn"));
    conn.open(dir.file("s.zyn"));
    // The column holds five characters, so "toolong" with its seven is refused; NodeID counts up
    // and gives rows() its order.
    conn.execute("CREATE TABLE t (NodeID COUNTER, Attribute VARCHAR(5) NOT NULL, CONSTRAINT pk PRIMARY KEY (NodeID))");
  }
  void add(const char* attribute) { conn.execute("INSERT INTO t (Attribute) VALUES (?)", {QString(attribute)}); }
  // The rows, in the order written.
  QString rows() {
    QStringList out;
    const Recordset rs = conn.query("SELECT Attribute FROM t ORDER BY NodeID");
    for (const auto& r : rs.rows()) out << r[0].toString();
    return out.join(",");
  }
  // No transaction is left on the engine either: a new one can begin.
  bool engineIdle() {
    if (conn.inTransaction()) return false;
    conn.beginTransaction();
    // Ends the probe's own transaction, so the check leaves the connection as it found it.
    conn.rollback();
    return true;
  }
  tq::test::ScratchDir dir;
  Connection conn;
};

TEST_F(SavepointTest, NestedCommitsBecomeTheOuterOnes) {
  Transaction outer(conn);
  add("a");
  {
    Savepoint inner(conn);
    add("b");
    {
      Savepoint innermost(conn);
      add("c");
      innermost.commit();
    }
    inner.commit();
  }
  EXPECT_TRUE(conn.inTransaction());
  outer.commit();
  EXPECT_EQ(rows(), "a,b,c");
  EXPECT_TRUE(engineIdle());
}

TEST_F(SavepointTest, InnerFailureUndoesOnlyTheInnerPartAndReachesTheCaller) {
  Transaction outer(conn);
  add("a");
  // The exception destroys inner on its way out, before EXPECT_THROW catches it, so b is already
  // undone here while a stays pending in outer.
  EXPECT_THROW(
      {
        Savepoint inner(conn);
        add("b");
        add("toolong");
        inner.commit();
      },
      DbError);
  EXPECT_TRUE(conn.inTransaction());
  add("c");
  outer.commit();
  EXPECT_EQ(rows(), "a,c");
}

TEST_F(SavepointTest, OuterRollbackDropsReleasedInnerWork) {
  {
    Savepoint outer(conn);
    add("a");
    {
      Savepoint middle(conn);
      add("b");
      {
        Savepoint inner(conn);
        add("c");
        inner.commit();
      }
      // middle goes without commit: c, released into it, goes with b
    }
    // Written after middle was rolled back: outer still accepts work and keeps a.
    add("d");
    outer.commit();
  }
  EXPECT_EQ(rows(), "a,d");
  {
    Transaction outer(conn);
    Savepoint inner(conn);
    add("e");
    inner.commit();
  }
  EXPECT_EQ(rows(), "a,d");
  EXPECT_TRUE(engineIdle());
}

TEST_F(SavepointTest, WithoutAnOuterTransactionTheGuardOwnsOne) {
  {
    Savepoint own(conn);
    EXPECT_TRUE(conn.inTransaction());
    add("a");
    own.commit();
  }
  EXPECT_FALSE(conn.inTransaction());
  {
    Savepoint own(conn);
    add("b");
  }
  EXPECT_EQ(rows(), "a");
  EXPECT_TRUE(engineIdle());
}

TEST_F(SavepointTest, ExceptionThroughNestedGuardsLeavesNoTransactionOpen) {
  try {
    Savepoint a(conn);
    add("a");
    Savepoint b(conn);
    add("b");
    // Unwinding destroys c, b and a in that order; a, made with no transaction open, is the one
    // that owns it.
    Savepoint c(conn);
    add("c");
    throw std::runtime_error("stop");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(rows(), "");
  EXPECT_TRUE(engineIdle());
}

TEST_F(SavepointTest, InnerGuardOutlivingItsOuterTransactionIsHarmless) {
  {
    Transaction outer(conn);
    Savepoint inner(conn);
    add("a");
    conn.rollback();  // the outer work ends first, as a catch-all rollback of a caller does
  }
  EXPECT_EQ(rows(), "");
  EXPECT_TRUE(engineIdle());
}

}  // namespace

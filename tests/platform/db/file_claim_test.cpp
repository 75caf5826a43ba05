#include <gtest/gtest.h>

#include <QFile>
#include <sys/stat.h>

#include "TestPeer.h"
#include "platform/db/Database.h"
#include "platform/db/FileClaim.h"
#include "test_support.h"

using namespace tq::db;
using tq::test::TestPeer;

namespace {

QString makeDatabase(const tq::test::ScratchDir& dir, const QString& name) {
  const QString p = dir.file(name);
  createDatabaseFile(p);
  Connection(p).execute("CREATE TABLE t (x INTEGER)");
  return p;
}

// One claim to a file, in this program or another; the claim goes with its holder.
TEST(FileClaim, OneHolderAtATimeInThisProgramOrAnother) {
  tq::test::ScratchDir dir;
  const QString p = makeDatabase(dir, "kb.zyn");
  {
    FileClaim first(p), second(p);
    EXPECT_EQ(first.tryClaim(), FileClaim::Result::Claimed);
    EXPECT_TRUE(first.isClaimed());
    EXPECT_EQ(second.tryClaim(), FileClaim::Result::HeldElsewhere);
    EXPECT_FALSE(second.isClaimed());
    TestPeer other({"claim", p});
    EXPECT_EQ(other.firstLine(), "refused");
  }
  {
    TestPeer other({"claim", p});
    ASSERT_EQ(other.firstLine(), "ready");
    FileClaim mine(p);
    EXPECT_EQ(mine.tryClaim(), FileClaim::Result::HeldElsewhere);
    other.release();
    EXPECT_EQ(mine.tryClaim(), FileClaim::Result::Claimed);
  }
  // A file the user may only read (an install of another user's) is claimed all the same.
  ASSERT_EQ(::chmod(QFile::encodeName(p).constData(), 0444), 0);
  FileClaim readOnly(p);
  EXPECT_EQ(readOnly.tryClaim(), FileClaim::Result::Claimed);
}

// The claim is none of the engine's locks: the file is read and written while it is held, here
// and by another program.
TEST(FileClaim, ReadersAndWritersGoOnWhileTheFileIsClaimed) {
  tq::test::ScratchDir dir;
  const QString p = makeDatabase(dir, "kb.zyn");
  FileClaim claim(p);
  ASSERT_EQ(claim.tryClaim(), FileClaim::Result::Claimed);
  {
    Connection c(p);
    c.execute("INSERT INTO t (x) VALUES (1)");
    Connection reader(p, Connection::Mode::ReadOnly);
    EXPECT_EQ(reader.scalar("SELECT COUNT(*) FROM t").toInt(), 1);
  }
  TestPeer writer({"exclusive", p});
  EXPECT_EQ(writer.firstLine(), "ready");
}

TEST(FileClaim, WhatIsNoFileIsNotClaimed) {
  tq::test::ScratchDir dir;
  const QString fifo = dir.file("pipe.zyn");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  for (const QString& p : {dir.file("missing.zyn"), dir.path(), fifo}) {
    SCOPED_TRACE(p.toStdString());
    FileClaim claim(p);
    EXPECT_EQ(claim.tryClaim(), FileClaim::Result::NotClaimable);
  }
}

}  // namespace

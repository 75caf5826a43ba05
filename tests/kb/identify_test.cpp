#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

#include "kb/ConnectionString.h"
#include "kb/Identify.h"
#include "kb/KnowledgeBase.h"
#include "test_support.h"

using namespace tq;
using namespace tq::kb;

namespace {

QByteArray fileHash(const QString& p) {
  QFile f(p);
  f.open(QIODevice::ReadOnly);
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
}

// A file with the given tables and, when rows are given, a tbl_VersionDetails holding them.
QString makeFile(const test::ScratchDir& dir, const QString& name, const QStringList& tables,
                 const QStringList& detailRows = {}, bool withDetails = false) {
  const QString p = dir.file(name);
  db::createDatabaseFile(p);
  db::Connection c(p);
  for (const QString& t : tables) c.execute("CREATE TABLE [" + t + "] (x INTEGER)");
  if (withDetails) {
    c.execute(GetVersionDetailsTableDDL());
    for (const QString& r : detailRows) c.execute(r);
  }
  return p;
}

TEST(IdentifyDatabase, VersionDetailsVariants) {
  test::ScratchDir dir;
  const QString domain = GetVersionTextRowSQL("DataDomain", "TQ", "");
  const QString version = GetVersionNumberRowSQL("VersionID", 4, "");
  const QString index = GetVersionTextRowSQL("IndexTableName", "tbl_Models", "");
  const auto type = [](int t) { return GetVersionNumberRowSQL("DBType", t, ""); };
  struct Case {
    const char* name;
    QStringList rows;
    bool identified;
    int dbType;
  } cases[] = {
      {"full.zyn", {domain, version, index, type(0)}, true, 0},
      {"nodomain.zyn", {version, index, type(1)}, true, 1},
      {"type7.zyn", {domain, version, index, type(7)}, false, 0},
      {"typeneg.zyn", {domain, version, index, type(-1)}, false, 0},
      {"notype.zyn", {domain, version, index}, false, 0},
      {"noindex.zyn", {domain, version, type(2)}, false, 0},
      {"noversion.zyn", {domain, index, type(2)}, false, 0},
      {"results.zyn", {domain, version, GetVersionTextRowSQL("IndexTableName", "tbl_none", ""), type(6)}, true, 6},
  };
  for (const auto& c : cases) {
    const QString p = makeFile(dir, c.name, {"tbl_Models"}, c.rows, true);
    DatabaseIdentity id;
    EXPECT_EQ(IdentifyDatabase(p, id), c.identified) << c.name;
    if (c.identified) {
      EXPECT_EQ(id.DataDomain, "TQ") << c.name;
      EXPECT_EQ(id.VersionID, 4) << c.name;
      EXPECT_EQ(id.DBType, c.dbType) << c.name;
    }
  }
}

TEST(IdentifyDatabase, OldestLayoutByTableNames) {
  test::ScratchDir dir;
  struct Case {
    const char* name;
    QStringList tables;
    bool identified;
    int dbType;
    const char* index;
  } cases[] = {
      {"m3.zyn", {"tbl_UserModels_BU", "tbl_UserDepositTypes", "tbl_UserModels"}, true, 2, "tbl_UserModels"},
      {"i3.zyn", {"tbl_UserInstances", "tbl_UserInstanceTypes", "tbl_UserInstances_BU"}, true, 3, "tbl_UserInstances"},
      {"ei.zyn", {"tbl_Export_Instances"}, true, 3, "tbl_Export_Instances"},
      {"em.zyn", {"tbl_Export_Models"}, true, 2, "tbl_Export_Models"},
      {"m4.zyn", {"tbl_UserModels", "tbl_UserDepositTypes", "tbl_UserModels_BU", "tbl_Other"}, false, 0, ""},
      {"mixed.zyn", {"tbl_UserModels", "tbl_UserInstanceTypes", "tbl_UserModels_BU"}, false, 0, ""},
      {"two.zyn", {"tbl_UserModels", "tbl_UserModels_BU"}, false, 0, ""},
      {"other.zyn", {"tbl_Something"}, false, 0, ""},
      {"empty.zyn", {}, false, 0, ""},
      {"foreign.zyn", {"MSysObjects", "~TMPCLP1", "tbl_Export_Models"}, true, 2, "tbl_Export_Models"},
  };
  for (const auto& c : cases) {
    const QString p = makeFile(dir, c.name, c.tables);
    DatabaseIdentity id;
    EXPECT_EQ(IdentifyDatabase(p, id), c.identified) << c.name;
    if (c.identified) {
      EXPECT_EQ(id.VersionID, 1) << c.name;
      EXPECT_EQ(id.DBType, c.dbType) << c.name;
      EXPECT_EQ(id.IndexTableName, c.index) << c.name;
    }
  }
}

TEST(IdentifyDatabase, NeverWritesAndRefusesNonDatabases) {
  test::ScratchDir dir;
  const QString kb = dir.file("user.zyn");
  CreateKnowledgeBase(kb, "tbl_UserInstances", kUserInstances);
  const QByteArray before = fileHash(kb);
  DatabaseIdentity id;
  EXPECT_TRUE(IdentifyDatabase(kb, id));
  EXPECT_EQ(fileHash(kb), before);

  const QString text = dir.file("text.zyn");
  QFile f(text);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("Just some text in a file named like a knowledge base.");
  f.close();
  EXPECT_FALSE(IdentifyDatabase(text, id));
  EXPECT_FALSE(IdentifyDatabase(dir.file("missing.zyn"), id));
}

// A named pipe, a folder or a device chosen as a knowledge base or results file is refused at
// once; opening a pipe for reading used to wait for a writer that never comes.
TEST(IdentifyDatabase, OnlyRegularFilesAreIdentified) {
  test::ScratchDir dir;
  const QString kb = dir.file("user.zyn");
  CreateKnowledgeBase(kb, "tbl_UserInstances", kUserInstances);
  const QString pipe = dir.file("pipe.zyn");
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  const QString pipeLink = dir.file("pipe-link.tqr");
  ASSERT_TRUE(QFile::link(pipe, pipeLink));
  const QString kbLink = dir.file("kb-link.zyn");
  ASSERT_TRUE(QFile::link(kb, kbLink));
  const struct {
    QString path;
    bool identified;
  } cases[] = {{kb, true}, {kbLink, true}, {pipe, false}, {pipeLink, false}, {dir.path(), false}, {"/dev/null", false}};
  for (const auto& c : cases) {
    for (const bool whole : {true, false}) {
      auto identify = std::async(std::launch::async, [&] {
        DatabaseIdentity id;
        return whole ? IdentifyDatabase(c.path, id) : db::isDatabaseFile(c.path);
      });
      while (identify.wait_for(std::chrono::seconds(3)) != std::future_status::ready) {
        ADD_FAILURE() << "blocked on " << c.path.toStdString();
        // Let the blocked reader go: a writer opens the pipe.
        const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
      }
      EXPECT_EQ(identify.get(), c.identified) << c.path.toStdString() << (whole ? " identified" : " header");
    }
  }
}

TEST(VersionDetails, Readers) {
  test::ScratchDir dir;
  const QString p = makeFile(dir, "v.zyn", {}, {GetVersionTextRowSQL("A", "text", ""), GetVersionNumberRowSQL("B", 9, "")}, true);
  db::Connection c(p);
  QString t = "unchanged";
  qint64 n = -5;
  EXPECT_TRUE(ReadVersionDetailText(c, "A", t));
  EXPECT_EQ(t, "text");
  EXPECT_FALSE(ReadVersionDetailText(c, "B", t));  // a number row is no text row
  EXPECT_EQ(t, "text");
  EXPECT_TRUE(ReadVersionDetailNumber(c, "B", n));
  EXPECT_EQ(n, 9);
  EXPECT_FALSE(ReadVersionDetailNumber(c, "Missing", n));
  EXPECT_EQ(n, 9);
}

// A number row is read only when it holds a whole number in the 32-bit range: nothing is cut or
// rounded into a valid version or type.
TEST(VersionDetails, NumbersThatAreNotWholeOrOutOfRangeAreRefused) {
  test::ScratchDir dir;
  const struct {
    const char* stored;
    bool read;
    qint64 value;
  } cases[] = {
      {"4", true, 4},          {"-1", true, -1},       {"4.0", true, 4},        {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483648LL},            {"4294967300", false, 0}, {"2147483648", false, 0},
      {"-2147483649", false, 0}, {"2.9", false, 0},    {"3.5", false, 0},       {"'4'", true, 4},
      {"'4x'", false, 0},      {"' 4'", true, 4},     {"'4294967300'", false, 0}, {"'2.9'", false, 0},
      {"X'04'", false, 0},     {"1e300", false, 0},    {"9223372036854775807", false, 0},
  };
  int k = 0;
  for (const auto& c : cases) {
    const QString p = makeFile(dir, QString("n%1.zyn").arg(k++), {}, {}, true);
    db::Connection conn(p);
    conn.execute(QString("INSERT INTO tbl_VersionDetails (DetailKey, DetailValueType, DetailValueLong) "
                         "VALUES ('N', 1, %1)").arg(c.stored));
    qint64 n = 77;
    EXPECT_EQ(ReadVersionDetailNumber(conn, "N", n), c.read) << c.stored;
    EXPECT_EQ(n, c.read ? c.value : 77) << c.stored;
  }
  // Identification of a file whose type or version would only fit after rounding or cutting.
  const QString domain = GetVersionTextRowSQL("DataDomain", "TQ", "");
  const QString index = GetVersionTextRowSQL("IndexTableName", "tbl_Models", "");
  const auto row = [](const char* key, const char* value) {
    return QString("INSERT INTO tbl_VersionDetails (DetailKey, DetailValueType, DetailValueLong) VALUES ('%1', 1, %2)")
        .arg(key, value);
  };
  const struct {
    const char* name;
    const char* version;
    const char* type;
  } files[] = {{"v-big.zyn", "4294967300", "2"}, {"t-frac.zyn", "4", "2.9"}, {"v-frac.zyn", "3.9", "0"}};
  for (const auto& f : files) {
    const QString p = makeFile(dir, f.name, {"tbl_Models"}, {domain, index, row("VersionID", f.version), row("DBType", f.type)}, true);
    DatabaseIdentity id;
    EXPECT_FALSE(IdentifyDatabase(p, id)) << f.name;
  }
}

TEST(IdentifyDatabase, PathsHoldingSemicolonsAndEquals) {
  test::ScratchDir dir;
  for (const char* name : {"a;b.zyn", "x = y; z.zyn", "odd;Jet OLEDB:q.zyn"}) {
    const QString p = dir.file(name);
    CreateKnowledgeBase(p, "tbl_UserInstances", kUserInstances);
    DatabaseIdentity id;
    ASSERT_TRUE(IdentifyDatabase(p, id)) << name;
    EXPECT_EQ(id.DBType, kUserInstances) << name;
    EXPECT_EQ(id.IndexTableName, "tbl_UserInstances") << name;
    db::Connection c(GetConnectionString(p));
    EXPECT_EQ(c.path(), p) << name;
    EXPECT_EQ(c.scalar("SELECT Title FROM tbl_UserInstances").toString(), "Instances:") << name;
  }
  // Nothing was made at the cut-off paths the first ';' would give.
  EXPECT_FALSE(QFile::exists(dir.file("a")));
  EXPECT_FALSE(QFile::exists(dir.file("x = y")));
  EXPECT_FALSE(QFile::exists(dir.file("odd")));
}

}  // namespace

// SQLite gives a file in WAL mode files beside it even when it only reads it.
TEST(IdentifyDatabase, FileInWalModeIsNotOursAndStaysAlone) {
  test::ScratchDir dir;
  const QString p = makeFile(dir, "wal.zyn", {"tbl_Export_Models"});
  {
    db::Connection c(p);
    c.executeNative("PRAGMA journal_mode = WAL");
  }
  ASSERT_FALSE(QFile::exists(p + "-wal"));
  DatabaseIdentity id;
  EXPECT_FALSE(IdentifyDatabase(p, id));
  EXPECT_FALSE(QFile::exists(p + "-wal"));
  EXPECT_FALSE(QFile::exists(p + "-shm"));
}

/*
 * Checks how a path is judged to be a knowledge base, from a look at its header up to the full
 * check made before editing. Most tests build a small file in a scratch folder, spoil or lock it
 * in one way, and compare the verdict, often with a hash taken before and after. IdentifyDatabase
 * answers yes or no and fills in an identity, while the CheckKnowledgeBase calls name a fault that
 * KnowledgeBaseFaultReason turns into words. Where somebody else must hold the file, a TestPeer
 * does so, and its ready line has to be awaited first.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

#include "common/DatabaseRefusal.h"
#include "kb/ConnectionString.h"
#include "kb/Identify.h"
#include "kb/KnowledgeBase.h"
#include "TestPeer.h"
#include "test_support.h"

using namespace tq;
using namespace tq::kb;

namespace {

// Hashes the whole content, so equal results mean equal bytes, whatever happened to the file's
// times. A path without readable content would give the hash of nothing, which is why the fault
// table further down asks isFile() before it calls this.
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
  // The rows go in only when withDetails is set; detailRows without the flag are ignored. With the
  // flag and no rows the file gets an empty details table, which the test of stored numbers fills
  // by hand.
  if (withDetails) {
    c.execute(GetVersionDetailsTableDDL());
    for (const QString& r : detailRows) c.execute(r);
  }
  return p;
}

// Each refused case leaves out, empties or puts out of range one row, so the refusal points to
// that row alone. The domain is the detail that may be missing: nodomain.zyn is still identified
// and its DataDomain reads TQ. Types 0, 1 and 6 are accepted, while 7 and -1 are refused. The
// index name has to be there and not be empty, yet results.zyn passes although its tbl_none does
// not exist, so identification does not look for the table itself.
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
      {"emptyindex.zyn", {domain, version, GetVersionTextRowSQL("IndexTableName", "", ""), type(2)}, false, 0},
      {"noversion.zyn", {domain, index, type(2)}, false, 0},
      {"results.zyn", {domain, version, GetVersionTextRowSQL("IndexTableName", "tbl_none", ""), type(6)}, true, 6},
  };
  for (const auto& c : cases) {
    const QString p = makeFile(dir, c.name, {"tbl_Models"}, c.rows, true);
    // A fresh identity for each file keeps values of an earlier case from passing for this one's.
    DatabaseIdentity id;
    EXPECT_EQ(IdentifyDatabase(p, id), c.identified) << c.name;
    if (c.identified) {
      EXPECT_EQ(id.DataDomain, "TQ") << c.name;
      EXPECT_EQ(id.VersionID, 4) << c.name;
      EXPECT_EQ(id.DBType, c.dbType) << c.name;
    }
  }
}

// Without a tbl_VersionDetails the set of table names decides, and such a file counts as version
// 1. The set has to match as a whole: m4.zyn has one table too many, two.zyn one too few, and both
// fail. The order of creation does not matter, as m3.zyn and i3.zyn show. In foreign.zyn the names
// MSysObjects and ~TMPCLP1 are left out of the comparison, so tbl_Export_Models remains as the
// single name and gives type 2.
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
  // Taken after CreateKnowledgeBase has returned, so a different hash later could only come from
  // the identification.
  const QByteArray before = fileHash(kb);
  DatabaseIdentity id;
  EXPECT_TRUE(IdentifyDatabase(kb, id));
  EXPECT_EQ(fileHash(kb), before);

  const QString text = dir.file("text.zyn");
  QFile f(text);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("Just some text in a file named like a knowledge base.");
  f.close();
  // Both refusals come back as false and not as an exception: text without a database header, and
  // a path where nothing exists.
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
  // Links are followed before the kind of file is judged: the link to the knowledge base passes,
  // the link to the pipe is refused like the pipe itself.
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
      // The call runs on a thread of its own because a blocked open cannot be ended from here. The
      // future's destructor would wait for that thread as well, so a hanging call has to be freed
      // before the test can finish. The lambda takes c and whole by reference, which holds because
      // get() is reached before either goes out of scope.
      auto identify = std::async(std::launch::async, [&] {
        DatabaseIdentity id;
        return whole ? IdentifyDatabase(c.path, id) : db::isDatabaseFile(c.path);
      });
      // Each three seconds without an answer add a failure and another attempt to free the reader.
      // With O_NONBLOCK, opening the pipe for writing fails at once when nobody is reading, so the
      // test itself does not block; when a reader waits, the open succeeds and lets it through,
      // and the close then gives it an end of file.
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
  // An output argument changes only on success, so both start with a value that no row holds.
  // After the failed read of B the text is still the one read from A, and after the missing key n
  // is still 9. A default set beforehand therefore survives a failed read.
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
  // The literals go into the SQL as written, so the form of the value is part of the case: 4.0 and
  // the text ' 4' still read as 4, the blob X'04' does not. 4294967300 is 2^32 + 4 and would look
  // like a valid 4 if only its low 32 bits were kept. The limits 2147483647 and -2147483648 are
  // read, and one step beyond either is refused.
  for (const auto& c : cases) {
    const QString p = makeFile(dir, QString("n%1.zyn").arg(k++), {}, {}, true);
    db::Connection conn(p);
    conn.execute(QString("INSERT INTO tbl_VersionDetails (DetailKey, DetailValueType, DetailValueLong) "
                         "VALUES ('N', 1, %1)").arg(c.stored));
    // None of the cases holds 77, so finding it afterwards proves that a refused read left the
    // argument alone.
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
  // Each file would pass if its number were bent: 4294967300 cut to 32 bits is version 4, 2.9 cut
  // is type 2, and 3.9 rounded is version 4. The remaining rows are valid, so the bent number is
  // the only reason left for a refusal.
  for (const auto& f : files) {
    const QString p = makeFile(dir, f.name, {"tbl_Models"}, {domain, index, row("VersionID", f.version), row("DBType", f.type)}, true);
    DatabaseIdentity id;
    EXPECT_FALSE(IdentifyDatabase(p, id)) << f.name;
  }
}

// The connection string has to carry a path whole even when it holds the characters that divide
// the string into parts. c.path() must give back the exact path, and the Title read at the end
// shows that the connection reached the file just created, not a new empty one at a shortened
// path.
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
    // The connection closes at the end of this block. SQLite then folds the log back into the file
    // and removes the files beside it, but the header keeps its WAL mark, so the identification
    // starts from a single file that still says WAL.
    db::Connection c(p);
    c.executeNative("PRAGMA journal_mode = WAL");
  }
  ASSERT_FALSE(QFile::exists(p + "-wal"));
  DatabaseIdentity id;
  // A lone tbl_Export_Models would otherwise be identified as type 2, so this refusal comes from
  // the journal mode.
  EXPECT_FALSE(IdentifyDatabase(p, id));
  EXPECT_FALSE(QFile::exists(p + "-wal"));
  EXPECT_FALSE(QFile::exists(p + "-shm"));
}

namespace {

// A user knowledge base of instances with enough rows in its index table to fill some pages.
QString makeUserInstances(const test::ScratchDir& dir, const QString& name, int rows = 0) {
  const QString p = dir.file(name);
  CreateKnowledgeBase(p, "tbl_UserInstances", kUserInstances);
  // A new knowledge base already has one row in its index table, and these come on top of it. Each
  // title carries 200 extra characters, so 50 rows hold more than 10,000. One transaction covers
  // them all, which spares a commit for each row.
  if (rows > 0) {
    db::Connection c(p);
    c.beginTransaction();
    for (int i = 0; i < rows; ++i)
      c.execute("INSERT INTO tbl_UserInstances (ParentNodeID, NodeType, Attribute, Title) VALUES (1, 'trunk', 'Instance', ?)",
                {QString("Mine %1 ").arg(i) + QString(200, u'x')});
    c.commit();
  }
  return p;
}

// Only the stored number changes; the tables keep the layout that CreateKnowledgeBase gave them,
// so a verdict on such a file rests on VersionID alone.
void setVersion(const QString& path, int version) {
  db::Connection c(path);
  c.execute("UPDATE tbl_VersionDetails SET DetailValueLong = ? WHERE DetailKey = 'VersionID'", {version});
}

}  // namespace

// Each way a file can fail to be a knowledge base of the kind asked for is told apart, and the
// file is left as it was. The file's own faults are found by CheckDatabaseFile alone, which passes
// any readable database whatever it holds.
TEST(CheckKnowledgeBase, TellsWhyAFileIsRefusedAndLeavesItAlone) {
  test::ScratchDir dir;
  const QList<int> instances{kSystemInstances, kUserInstances};
  const QString good = makeUserInstances(dir, "good.zyn");
  const QString empty = dir.file("empty.zyn");
  QFile(empty).open(QIODevice::WriteOnly);
  const QString text = dir.file("text.zyn");
  {
    QFile f(text);
    f.open(QIODevice::WriteOnly);
    f.write("Not a database, whatever its name says.");
  }
  // Half the bytes go, but the header, which stores the number of pages, stays as it was. That
  // mismatch is what tells a file cut off from one damaged inside.
  const QString truncated = makeUserInstances(dir, "truncated.zyn", 200);
  ASSERT_TRUE(QFile(truncated).resize(QFileInfo(truncated).size() / 2));
  const QString wal = makeUserInstances(dir, "wal.zyn");
  db::Connection(wal).executeNative("PRAGMA journal_mode = WAL");
  // Page 1 holds the catalog: garbage over it after the header.
  const QString damaged = makeUserInstances(dir, "damaged.zyn", 50);
  {
    // SQLite's header takes the first 100 bytes. Writing from offset 100 leaves it whole, so the
    // file is still recognised as a database and the fault comes out as Unreadable, not as
    // NotADatabase.
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(100);
    f.write(QByteArray(900, '\xA5'));
  }
  // These two names together fit none of the old layouts, so the file is a readable database of
  // some other use. tbl_Export_Instances alone, in the next file, does fit one and counts as
  // version 1, which is reported as a Beta file.
  const QString foreign = makeFile(dir, "foreign.zyn", {"tbl_Instances", "tbl_UserInstances"});
  const QString beta = makeFile(dir, "beta.zyn", {"tbl_Export_Instances"});
  const QString previous = makeUserInstances(dir, "previous.zyn");
  setVersion(previous, 3);
  const QString newer = makeUserInstances(dir, "newer.zyn");
  // Derived from the constant, so this case stays newer when kCurrentVersionID grows.
  setVersion(newer, kCurrentVersionID + 1);
  const QString models = dir.file("models.zyn");
  CreateKnowledgeBase(models, "tbl_UserModels", kUserModels);
  const QString noIndex = makeUserInstances(dir, "noindex.zyn");
  db::Connection(noIndex).execute("DROP TABLE tbl_UserInstances");
  const QString noReferences = makeUserInstances(dir, "noreferences.zyn");
  db::Connection(noReferences).execute("DROP TABLE tbl_References");

  // The index name is matched without regard to case, and an empty one skips the comparison.
  // NotADatabase and Unidentified are two faults with the same wording, so the table gives both
  // the fault and the text. Where a table is missing, the reason names that table, which is why
  // the whole check result and not just the fault goes to KnowledgeBaseFaultReason.
  const struct {
    QString path;
    QString index;
    KnowledgeBaseFault fault;
    const char* reason;
  } cases[] = {
      {good, "tbl_UserInstances", KnowledgeBaseFault::None, ""},
      {good, "TBL_USERINSTANCES", KnowledgeBaseFault::None, ""},
      {good, "", KnowledgeBaseFault::None, ""},
      {dir.file("missing.zyn"), "tbl_UserInstances", KnowledgeBaseFault::Missing, "there is no such file."},
      {dir.path(), "tbl_UserInstances", KnowledgeBaseFault::NotAFile, "it is a folder or a device, not a file."},
      {empty, "tbl_UserInstances", KnowledgeBaseFault::Empty, "the file is empty."},
      {text, "tbl_UserInstances", KnowledgeBaseFault::NotADatabase, "it is not a ZYN Tessor database."},
      {wal, "tbl_UserInstances", KnowledgeBaseFault::WriteAheadLog,
       "it is kept in write-ahead log (WAL) mode, which ZYN Tessor does not use."},
      {truncated, "tbl_UserInstances", KnowledgeBaseFault::Truncated,
       "the file is shorter than its own header says: it has been cut off."},
      {damaged, "tbl_UserInstances", KnowledgeBaseFault::Unreadable, "the file is damaged and cannot be read."},
      {foreign, "tbl_UserInstances", KnowledgeBaseFault::Unidentified, "it is not a ZYN Tessor database."},
      {beta, "tbl_Export_Instances", KnowledgeBaseFault::BetaVersion,
       "it was made with a Beta version of ZYN Tessor. Create a new user database in the matcher and use its import "
       "utility instead."},
      {previous, "tbl_UserInstances", KnowledgeBaseFault::PreviousVersion,
       "it was made with a previous version of ZYN Tessor. Create a new user database in the matcher and use its "
       "import utility instead."},
      {newer, "tbl_UserInstances", KnowledgeBaseFault::NewerVersion, "it was made with a newer version of ZYN Tessor."},
      {models, "tbl_UserModels", KnowledgeBaseFault::OtherKind,
       "it is a user knowledge base of models, not a knowledge base of instances."},
      {good, "tbl_Instances", KnowledgeBaseFault::OtherIndexTable,
       "it lists its objects in tbl_UserInstances, not in the table asked for."},
      {noIndex, "tbl_UserInstances", KnowledgeBaseFault::MissingTable, "its table tbl_UserInstances is missing."},
      {noReferences, "tbl_UserInstances", KnowledgeBaseFault::MissingTable, "its table tbl_References is missing."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QFileInfo(c.path).fileName().toStdString() + " " + c.index.toStdString());
    // A missing path and a folder have no content to hash, so they get an empty array and skip the
    // comparison after the check.
    const QByteArray before = QFileInfo(c.path).isFile() ? fileHash(c.path) : QByteArray();
    const KnowledgeBaseCheck check = CheckKnowledgeBase(c.path, instances, c.index);
    EXPECT_EQ(check.fault, c.fault);
    EXPECT_EQ(KnowledgeBaseFaultReason(check, "a knowledge base of instances"), c.reason);
    // CheckDatabaseFile does not look at tables, versions or kinds. It has to repeat the fault for
    // those of the file itself and for NotADatabase, and to say None for the others: previous.zyn
    // fails the full check with PreviousVersion but passes this one. MissingTable is taken out by
    // name for the same reason.
    const bool ofTheFile = IsFileFault(c.fault) && c.fault != KnowledgeBaseFault::MissingTable;
    EXPECT_EQ(CheckDatabaseFile(c.path).fault,
              ofTheFile || c.fault == KnowledgeBaseFault::NotADatabase ? c.fault : KnowledgeBaseFault::None);
    if (QFileInfo(c.path).isFile()) {
      EXPECT_EQ(fileHash(c.path), before);
    }
    // A journal left beside the file would mean that the check had begun a write and not finished
    // it.
    EXPECT_FALSE(QFile::exists(c.path + "-journal"));
  }
  // With no table name given, the kind alone is compared.
  EXPECT_EQ(CheckKnowledgeBase(good, {kOntologyDB}).fault, KnowledgeBaseFault::OtherKind);
  EXPECT_TRUE(CheckKnowledgeBase(models, {kSystemModels, kUserModels}, "tbl_UserModels").ok());
}

// A program that ended in the middle of a write leaves a journal that a read-only reader cannot
// roll back: the check rolls it back as any opening would, and judges the file as last committed.
TEST(CheckKnowledgeBase, AWriteCutShortIsRolledBackFirst) {
  test::ScratchDir dir;
  const QString live = makeUserInstances(dir, "live.zyn");
  const QString crashed = dir.file("crashed.zyn");
  {
    db::Connection c(live);
    // With room for hardly more than one page in its cache, SQLite has to write changed pages into
    // the file before the commit, after saving the old ones in the journal. With a larger cache
    // the changes could stay in memory, and the copy would show no half-done write.
    c.executeNative("PRAGMA cache_size = 1");
    c.beginTransaction();
    for (int i = 0; i < 300; ++i)
      c.execute("INSERT INTO tbl_UserInstances (ParentNodeID, NodeType, Attribute, Title) VALUES (1, 'trunk', 'Instance', ?)",
                {QString(200, u'y')});
    // The file and its journal as a kill at this moment leaves them.
    ASSERT_TRUE(QFile::copy(live, crashed));
    ASSERT_TRUE(QFile::copy(live + "-journal", crashed + "-journal"));
    // Only the copies keep the interrupted state; the live file goes back to normal here.
    c.rollback();
  }
  ASSERT_GT(QFileInfo(crashed + "-journal").size(), 0);
  DatabaseIdentity id;
  ASSERT_FALSE(IdentifyDatabase(crashed, id)) << "a read-only reader should meet the journal";
  const KnowledgeBaseCheck check = CheckKnowledgeBase(crashed, {kUserInstances}, "tbl_UserInstances");
  EXPECT_TRUE(check.ok()) << KnowledgeBaseFaultReason(check, "instances").toStdString();
  EXPECT_FALSE(QFile::exists(crashed + "-journal"));
  db::Connection c(crashed, db::Connection::Mode::ReadOnly);
  // One row is what a new knowledge base starts with, so none of the 300 uncommitted rows is left.
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tbl_UserInstances").toInt(), 1);
  EXPECT_EQ(c.scalar("PRAGMA integrity_check").toString(), "ok");
}

// A file another program keeps locked against readers is in use, not damaged, in the words every
// refusal of a file in use has; once it is let go the same file passes.
TEST(CheckKnowledgeBase, AFileAnotherProgramKeepsLockedIsInUseNotDamaged) {
  test::ScratchDir dir;
  const QString p = makeUserInstances(dir, "locked.zyn", 20);
  test::TestPeer holder({"exclusive", p});
  // The ready line says that the peer holds its lock. A check made earlier could find the file
  // still free.
  ASSERT_EQ(holder.firstLine(), "ready");
  // The list is built in full before the loop body runs, so all three checks are made while the
  // lock is held.
  for (const KnowledgeBaseCheck& check :
       {CheckKnowledgeBase(p, {kUserInstances}, "tbl_UserInstances"),
        CheckKnowledgeBaseForEditing(p, {kUserInstances}, "tbl_UserInstances"), CheckDatabaseFile(p)}) {
    EXPECT_EQ(check.fault, KnowledgeBaseFault::InUse);
    EXPECT_EQ(KnowledgeBaseFaultReason(check, "a knowledge base of instances"),
              "it is in use by another program. Try again when it is free.");
  }
  holder.release();
  EXPECT_TRUE(CheckKnowledgeBase(p, {kUserInstances}, "tbl_UserInstances").ok());
}

// A file an editor in another program has open is a fault of the file as it stands for a second
// editor, told in the words of every refusal of a file in use (the editor's start shows it in the
// shared box); the file stays whole and readable, and once the other editor lets go the claim is
// taken.
TEST(CheckKnowledgeBase, AFileAnotherEditorHasOpenIsInUse) {
  test::ScratchDir dir;
  const QString p = makeUserInstances(dir, "edited.zyn", 20);
  const QByteArray before = fileHash(p);
  test::TestPeer otherEditor({"claim", p});
  ASSERT_EQ(otherEditor.firstLine(), "ready");
  {
    // The failed claim lives only in this block and is gone before the peer lets go, so the later
    // claim starts with a new object.
    db::FileClaim claim(p);
    const KnowledgeBaseCheck check = ClaimKnowledgeBase(claim);
    EXPECT_EQ(check.fault, KnowledgeBaseFault::InAnotherEditor);
    EXPECT_FALSE(claim.isClaimed());
    EXPECT_TRUE(IsFileFault(check.fault));
    EXPECT_EQ(KnowledgeBaseFaultReason(check, "a knowledge base of instances"), "it is open in another editor.");
    // A claim keeps out other editors but not readers, so the ordinary check passes while the file
    // is open elsewhere.
    EXPECT_TRUE(CheckKnowledgeBase(p, {kUserInstances}, "tbl_UserInstances").ok());
  }
  otherEditor.release();
  db::FileClaim claim(p);
  EXPECT_TRUE(ClaimKnowledgeBase(claim).ok());
  EXPECT_TRUE(claim.isClaimed());
  // Taking a claim writes nothing into the file.
  EXPECT_EQ(fileHash(p), before);
}

// Before an editor writes its checkpoint into a file every page is whole, wherever the damage
// lies; the checks of CheckKnowledgeBase, the references table among them, come first.
TEST(CheckKnowledgeBaseForEditing, TheReferencesTableAndEveryPageAreChecked) {
  test::ScratchDir dir;
  const QString good = makeUserInstances(dir, "good.zyn", 20);
  // Adds an object's table with 200 rows of 200 characters, large enough to have pages of its own.
  // The ordinary check does not notice damage there, which makes it the right place to spoil.
  auto withObjectTable = [&](const QString& name) {
    const QString p = makeUserInstances(dir, name, 20);
    db::Connection c(p);
    c.execute("CREATE TABLE tbl_0000000002 (NodeID INTEGER, KBElement VARCHAR(255))");
    c.beginTransaction();
    for (int i = 0; i < 200; ++i) c.execute("INSERT INTO tbl_0000000002 VALUES (?, ?)", {i, QString(200, u'z')});
    c.commit();
    return p;
  };
  const QString damaged = withObjectTable("damaged.zyn");
  ASSERT_TRUE(test::DamageFirstPageOf(damaged, "tbl_0000000002"));
  // This has to pass, since it proves that the fault found by the check for editing comes from
  // reading every page and not from the checks that both calls share.
  ASSERT_TRUE(CheckKnowledgeBase(damaged, {kUserInstances}, "tbl_UserInstances").ok());
  const QString noReferences = withObjectTable("noreferences.zyn");
  db::Connection(noReferences).execute("DROP TABLE tbl_References");
  const QString empty = dir.file("empty.zyn");
  QFile(empty).open(QIODevice::WriteOnly);
  const struct {
    QString path;
    KnowledgeBaseFault fault;
    const char* reason;
  } cases[] = {
      {good, KnowledgeBaseFault::None, ""},
      {damaged, KnowledgeBaseFault::Unreadable, "the file is damaged and cannot be read."},
      {noReferences, KnowledgeBaseFault::MissingTable, "its table tbl_References is missing."},
      {empty, KnowledgeBaseFault::Empty, "the file is empty."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QFileInfo(c.path).fileName().toStdString());
    const QByteArray before = fileHash(c.path);
    const KnowledgeBaseCheck check = CheckKnowledgeBaseForEditing(c.path, {kUserInstances}, "tbl_UserInstances");
    EXPECT_EQ(check.fault, c.fault);
    EXPECT_EQ(KnowledgeBaseFaultReason(check, "a knowledge base of instances"), c.reason);
    EXPECT_EQ(fileHash(c.path), before);
  }
}

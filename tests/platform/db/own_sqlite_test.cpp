// The programs' own SQLite: one copy per process, shared with Qt's driver, and its quicker schema
// changes leaving every connection with the schema a fresh one reads from the file.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QVariant>

#include <string>
#include <vector>

#include "test_support.h"

namespace {

// A connection of our own through the C interface, failing the test on any error it is not told
// to expect.
class Db {
 public:
  explicit Db(const std::string& path) {
    if (sqlite3_open(path.c_str(), &h_) != SQLITE_OK) ADD_FAILURE() << "cannot open " << path;
  }
  ~Db() { sqlite3_close(h_); }
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;
  sqlite3* handle() const { return h_; }

  // Runs the statements; returns SQLite's message, empty when they ran.
  std::string tryExec(const std::string& sql) {
    char* err = nullptr;
    const int rc = sqlite3_exec(h_, sql.c_str(), nullptr, nullptr, &err);
    std::string msg = rc == SQLITE_OK ? "" : (err ? err : "error");
    sqlite3_free(err);
    return msg;
  }
  void exec(const std::string& sql) {
    const std::string msg = tryExec(sql);
    EXPECT_EQ(msg, "") << sql;
  }
  // Every row of the query, its values joined by '|'.
  std::vector<std::string> rows(const std::string& sql) {
    std::vector<std::string> out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << sqlite3_errmsg(h_);
      return out;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
      std::string row;
      for (int i = 0; i < sqlite3_column_count(st); ++i) {
        const unsigned char* t = sqlite3_column_text(st, i);
        row += (i ? "|" : "") + std::string(t ? reinterpret_cast<const char*>(t) : "NULL");
      }
      out.push_back(row);
    }
    sqlite3_finalize(st);
    return out;
  }
  std::string one(const std::string& sql) {
    const auto r = rows(sql);
    return r.empty() ? "" : r.front();
  }

  // The schema as this connection knows it: each object's entry, each table's columns, indexes
  // and foreign keys, each index's columns, and the plan of a look-up through every index.
  std::vector<std::string> schema(const std::string& db = "main") {
    std::vector<std::string> out;
    for (const std::string& e : rows("SELECT type, name, tbl_name, sql FROM \"" + db + "\".sqlite_master ORDER BY name"))
      out.push_back("entry " + e);
    for (const std::string& t : rows("SELECT name FROM \"" + db + "\".sqlite_master WHERE type = 'table' ORDER BY name")) {
      const std::string q = "\"" + db + "\".\"" + t + "\"";
      for (const std::string& c : rows("PRAGMA \"" + db + "\".table_info(\"" + t + "\")")) out.push_back(t + " column " + c);
      for (const std::string& f : rows("PRAGMA \"" + db + "\".foreign_key_list(\"" + t + "\")")) out.push_back(t + " fk " + f);
      for (const std::string& i : rows("SELECT name, \"unique\", origin, partial FROM pragma_index_list('" + t + "', '" + db +
                                       "') ORDER BY name")) {
        const std::string name = i.substr(0, i.find('|'));
        out.push_back(t + " index " + i);
        for (const std::string& c : rows("SELECT seqno, cid, name, \"desc\", coll, \"key\" FROM pragma_index_xinfo('" + name +
                                         "', '" + db + "') ORDER BY seqno"))
          out.push_back(name + " key " + c);
        const std::string col = one("SELECT name FROM pragma_index_info('" + name + "', '" + db + "') WHERE seqno = 0");
        if (col.empty() || col == "NULL") continue;
        for (const std::string& p : rows("EXPLAIN QUERY PLAN SELECT * FROM " + q + " WHERE \"" + col + "\" = 1"))
          out.push_back(t + " plan " + p.substr(p.rfind('|') + 1));
      }
    }
    return out;
  }

 private:
  sqlite3* h_ = nullptr;
};

std::string join(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& x : v) s += x + "\n";
  return s;
}

// The process holds one SQLite, ours (the build's compile option shows it), and Qt's driver runs
// on it: two copies would not see each other's file locks.
TEST(OwnSqlite, QtsDriverAndTheProgramsShareTheOneSqliteOfTheBuild) {
  EXPECT_EQ(sqlite3_compileoption_used("MALLOC_SOFT_LIMIT=4194304"), 1);
  tq::test::ScratchDir dir;
  {
    QSqlDatabase qdb = QSqlDatabase::addDatabase("QSQLITE", "own-sqlite");
    qdb.setDatabaseName(dir.file("q.db"));
    ASSERT_TRUE(qdb.open());
    QSqlQuery q(qdb);
    QStringList options;
    ASSERT_TRUE(q.exec("PRAGMA compile_options"));
    while (q.next()) options << q.value(0).toString();
    EXPECT_TRUE(options.contains("MALLOC_SOFT_LIMIT=4194304")) << options.join(' ').toStdString();
    // The driver's handle answers our own library's calls.
    const QVariant v = qdb.driver()->handle();
    ASSERT_STREQ(v.typeName(), "sqlite3*");
    sqlite3* h = *static_cast<sqlite3* const*>(v.constData());
    EXPECT_TRUE(QString::fromUtf8(sqlite3_db_filename(h, "main")).endsWith("q.db"));
    q.finish();
    qdb.close();
  }
  QSqlDatabase::removeDatabase("own-sqlite");

  Dl_info info{};
  ASSERT_NE(dladdr(reinterpret_cast<void*>(&sqlite3_libversion), &info), 0);
  const QString ours = QFile::symLinkTarget(info.dli_fname).isEmpty() ? info.dli_fname : QFile::symLinkTarget(info.dli_fname);
  EXPECT_TRUE(ours.endsWith("/lib/libsqlite3.so.0") && !ours.startsWith("/usr/")) << ours.toStdString();
  QFile maps("/proc/self/maps");
  ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
  QSet<QString> copies;
  for (const QByteArray& line : maps.readAll().split('\n'))
    if (line.contains("libsqlite3")) copies << QString::fromUtf8(line.mid(line.indexOf('/')));
  EXPECT_EQ(copies.size(), 1) << QStringList(copies.values()).join(", ").toStdString();
}

// After each schema change the connection that made it knows the schema exactly as a connection
// reading the file afresh does, and the new indexes and keys work through both.
TEST(OwnSqlite, ASchemaChangeLeavesTheSchemaAFreshConnectionReads) {
  struct Case {
    const char* name;
    std::vector<std::string> statements;
    std::string refused;  // an insert through the new objects that a rule refuses, on both connections
    std::string db = "main";
  };
  const Case cases[] = {
      {"keys make their own indexes",
       {"CREATE TABLE p (a INTEGER, b TEXT UNIQUE, c TEXT, d TEXT, PRIMARY KEY (c, d), UNIQUE (d, b))",
        "INSERT INTO p VALUES (1, 'x', 'c', 'd')"},
       "INSERT INTO p VALUES (2, 'x', 'c2', 'd2')"},
      {"a counter makes sqlite_sequence in the same statement",
       {"CREATE TABLE n (id INTEGER PRIMARY KEY AUTOINCREMENT, v TEXT UNIQUE)", "INSERT INTO n (v) VALUES ('a')",
        "CREATE TABLE m (id INTEGER PRIMARY KEY AUTOINCREMENT, w TEXT)", "INSERT INTO m (w) VALUES ('b')"},
       "INSERT INTO n (v) VALUES ('a')"},
      {"named indexes",
       {"CREATE TABLE t (a INTEGER, b TEXT, c TEXT)", "CREATE UNIQUE INDEX t_ab ON t (a, b)", "CREATE INDEX t_c ON t (c DESC)",
        "CREATE INDEX t_part ON t (b) WHERE c IS NOT NULL", "INSERT INTO t VALUES (1, 'x', 'y')"},
       "INSERT INTO t VALUES (1, 'x', 'z')"},
      {"without rowid, a view and a trigger",
       {"CREATE TABLE w (k TEXT PRIMARY KEY, v TEXT UNIQUE) WITHOUT ROWID", "CREATE VIEW wv AS SELECT k FROM w",
        "CREATE TABLE log (k TEXT)", "CREATE TRIGGER wt AFTER INSERT ON w BEGIN INSERT INTO log VALUES (new.k); END",
        "INSERT INTO w VALUES ('a', 'b')"},
       "INSERT INTO w VALUES ('c', 'b')"},
      {"dropped and made again under the same name",
       {"CREATE TABLE d (a INTEGER PRIMARY KEY AUTOINCREMENT, b TEXT UNIQUE)", "CREATE INDEX d_b ON d (b)",
        "CREATE TABLE e (x TEXT)", "DROP TABLE d", "CREATE TABLE d (z TEXT UNIQUE, y INTEGER)", "CREATE INDEX d_b ON d (y)",
        "DROP INDEX d_b", "CREATE UNIQUE INDEX d_b ON d (y)", "INSERT INTO d VALUES ('a', 1)"},
       "INSERT INTO d VALUES ('b', 1)"},
      {"foreign keys with actions, changed while their triggers are cached",
       {"PRAGMA foreign_keys = ON", "CREATE TABLE par (id INTEGER PRIMARY KEY, u TEXT UNIQUE)",
        "CREATE TABLE chi (p INTEGER REFERENCES par (id) ON DELETE CASCADE, q TEXT REFERENCES par (u) ON UPDATE SET NULL)",
        "INSERT INTO par VALUES (1, 'a'), (2, 'b'), (3, 'c')", "INSERT INTO chi VALUES (1, 'a'), (2, 'b'), (3, 'c')",
        "DELETE FROM par WHERE id = 1", "UPDATE par SET u = 'bb' WHERE id = 2", "CREATE TABLE other (z TEXT)",
        "CREATE INDEX chi_p ON chi (p)", "DELETE FROM par WHERE id = 2", "UPDATE par SET u = 'cc' WHERE id = 3"},
       "INSERT INTO chi VALUES (9, NULL)"},
      {"a table in an attached file",
       {"ATTACH DATABASE '@other' AS o", "CREATE TABLE o.t (id INTEGER PRIMARY KEY AUTOINCREMENT, k TEXT UNIQUE)",
        "CREATE INDEX o.t_id ON t (id, k)", "INSERT INTO o.t (k) VALUES ('a')"},
       "INSERT INTO o.t (k) VALUES ('a')", "o"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tq::test::ScratchDir dir;
    const std::string path = dir.file("s.db").toStdString();
    const std::string other = dir.file("o.db").toStdString();
    Db a(path);
    Db before(path);  // opened before the changes: it reads the new schema when it next runs
    EXPECT_EQ(before.one("SELECT count(*) FROM sqlite_master"), "0");
    for (std::string s : c.statements) {
      if (const auto at = s.find("@other"); at != std::string::npos) s.replace(at, 6, other);
      a.exec(s);
    }
    Db fresh(path);
    if (c.db != "main") {
      fresh.exec("ATTACH DATABASE '" + other + "' AS " + c.db);
      before.exec("ATTACH DATABASE '" + other + "' AS " + c.db);
    }
    const std::vector<std::string> expected = fresh.schema(c.db);
    EXPECT_GT(expected.size(), 3u);
    EXPECT_EQ(join(a.schema(c.db)), join(expected));
    EXPECT_EQ(join(before.schema(c.db)), join(expected));
    EXPECT_EQ(a.one("PRAGMA " + c.db + ".integrity_check"), "ok");
    for (Db* d : {&a, &fresh}) {
      d->exec("PRAGMA foreign_keys = ON");
      EXPECT_NE(d->tryExec(c.refused), "") << c.refused;
    }
  }
  // The foreign keys' actions ran with the cached triggers cleared at each change.
  tq::test::ScratchDir dir;
  Db f(dir.file("f.db").toStdString());
  for (const char* s : {"PRAGMA foreign_keys = ON", "CREATE TABLE par (id INTEGER PRIMARY KEY, u TEXT UNIQUE)",
                        "CREATE TABLE chi (p INTEGER REFERENCES par (id) ON DELETE CASCADE, q TEXT REFERENCES par (u) ON "
                        "UPDATE CASCADE)",
                        "INSERT INTO par VALUES (1, 'a'), (2, 'b')", "INSERT INTO chi VALUES (1, 'a'), (2, 'b')",
                        "UPDATE par SET u = 'x' WHERE id = 1", "DROP TABLE chi",
                        "CREATE TABLE chi (p INTEGER REFERENCES par (id) ON DELETE SET NULL, q TEXT REFERENCES par (u) ON "
                        "UPDATE SET NULL ON DELETE SET NULL)",
                        "INSERT INTO chi VALUES (1, 'x'), (2, 'b')", "UPDATE par SET u = 'y' WHERE id = 1",
                        "CREATE TABLE unrelated (z TEXT)", "DELETE FROM par WHERE id = 2"})
    f.exec(s);
  EXPECT_EQ(join(f.rows("SELECT p, q FROM chi ORDER BY rowid")), "1|NULL\nNULL|NULL\n");
}

// New entries of the schema table take its largest rowid plus one, up to the largest rowid there
// is; past it SQLite gives random rowids, and the new entries are then looked for in the whole
// schema table. Both ways leave the connection with the schema a fresh one reads. (Indexes made
// past the largest rowid are left out: an index's entry may then come before its table's, which
// SQLite itself refuses now and then, "orphan index" or "no such table", with or without our
// change.)
TEST(OwnSqlite, NewEntriesAreFoundWhenTheSchemaTableNearsTheLargestRowid) {
  struct Case {
    const char* last;
    std::vector<std::string> statements;
    std::string newRowids;
    std::string refused;
  };
  const Case cases[] = {
      {"9223372036854775803",
       {"CREATE TABLE k (x TEXT UNIQUE, y TEXT, z TEXT, PRIMARY KEY (y, z))", "CREATE UNIQUE INDEX k_zx ON k (z, x)",
        "INSERT INTO k VALUES ('a', 'b', 'c')"},
       "9223372036854775804\n9223372036854775805\n9223372036854775806\n9223372036854775807\n",
       "INSERT INTO k VALUES ('a2', 'b', 'c')"},
      {"9223372036854775807",
       {"CREATE TABLE k (x TEXT CHECK (x <> 'no'), y TEXT DEFAULT 'd')", "INSERT INTO k (x) VALUES ('a')"},
       "",
       "INSERT INTO k VALUES ('no', 'c')"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last);
    tq::test::ScratchDir dir;
    const std::string path = dir.file("r.db").toStdString();
    {
      Db setup(path);
      setup.exec("CREATE TABLE first (a TEXT)");
      setup.exec("CREATE TABLE top (a TEXT)");
      setup.exec("PRAGMA writable_schema = ON");
      setup.exec(std::string("UPDATE sqlite_master SET rowid = ") + c.last + " WHERE name = 'top'");
      setup.exec("PRAGMA writable_schema = OFF");
    }
    Db a(path);
    EXPECT_EQ(a.one("SELECT max(rowid) FROM sqlite_master"), c.last);
    for (const std::string& s : c.statements) a.exec(s);
    if (!c.newRowids.empty()) {
      EXPECT_EQ(join(a.rows("SELECT rowid FROM sqlite_master WHERE tbl_name = 'k' ORDER BY rowid")), c.newRowids);
    }
    Db fresh(path);
    EXPECT_EQ(join(a.schema()), join(fresh.schema()));
    EXPECT_EQ(a.one("PRAGMA integrity_check"), "ok");
    for (Db* d : {&a, &fresh}) EXPECT_NE(d->tryExec(c.refused), "") << c.refused;
  }
}

// Making a table and its index reads the same pages whether the file holds a hundred tables or
// two thousand: the engine reads the new entries of its schema table, not the whole table.
TEST(OwnSqlite, MakingATableReadsNoMoreOfALargerSchema) {
  tq::test::ScratchDir dir;
  Db a(dir.file("g.db").toStdString());
  a.exec("PRAGMA cache_size = -65536");
  const auto pagesRead = [&](int i) {
    int hit = 0, miss = 0, high = 0;
    sqlite3_db_status(a.handle(), SQLITE_DBSTATUS_CACHE_HIT, &hit, &high, 1);
    sqlite3_db_status(a.handle(), SQLITE_DBSTATUS_CACHE_MISS, &miss, &high, 1);
    const std::string t = "tbl_" + std::to_string(i);
    a.exec("CREATE TABLE \"" + t + "\" (NodeID INTEGER PRIMARY KEY AUTOINCREMENT, Attribute VARCHAR(50), Value TEXT)");
    a.exec("CREATE INDEX \"" + t + "_index_Attribute\" ON \"" + t + "\" (Attribute)");
    sqlite3_db_status(a.handle(), SQLITE_DBSTATUS_CACHE_HIT, &hit, &high, 1);
    sqlite3_db_status(a.handle(), SQLITE_DBSTATUS_CACHE_MISS, &miss, &high, 1);
    return hit + miss;
  };
  a.exec("BEGIN");
  int small = 0, large = 0;
  for (int i = 0; i < 2000; ++i) {
    const int n = pagesRead(i);
    if (i == 100) small = n;
    if (i == 1999) large = n;
  }
  a.exec("COMMIT");
  EXPECT_GT(std::stoi(a.one("PRAGMA page_count")), 100);
  EXPECT_LE(large, small + 6) << "pages read for a table at 100 tables: " << small << ", at 2000: " << large;
}

// A counter (AUTOINCREMENT) is read from the last row of sqlite_sequence when that row is the
// table's, else from the first row of the table's name, as SQLite reads it: each insert gives
// the numbers hand-worked below and leaves sqlite_sequence as written.
TEST(OwnSqlite, ACounterIsReadWhereverItsRowStands) {
  struct Case {
    const char* name;
    std::vector<std::string> statements;
    std::string ids;       // "SELECT group_concat(id) FROM t" of each table a, b, c, then d when there is one
    std::string sequence;  // name|seq of sqlite_sequence in rowid order
  };
  const Case cases[] = {
      {"the table whose row is last, the middle one and the first",
       {"INSERT INTO c (v) VALUES ('c2')", "INSERT INTO b (v) VALUES ('b2')", "INSERT INTO a (v) VALUES ('a2')"},
       "1,2|1,2|1,2|", "a|2\nb|2\nc|2\n"},
      {"a table without a row yet gets one after the others",
       {"INSERT INTO d (v) VALUES ('d1'), ('d2')", "INSERT INTO a (v) VALUES ('a2')"},
       "1,2|1|1|1,2", "a|2\nb|1\nc|1\nd|2\n"},
      {"numbers given and then deleted are not given again, wherever the row stands",
       {"INSERT INTO c (id, v) VALUES (50, 'c50')", "DELETE FROM c WHERE id = 50", "INSERT INTO c (v) VALUES ('c51')",
        "INSERT INTO a (id, v) VALUES (9, 'a9')", "DELETE FROM a", "INSERT INTO a (v) VALUES ('a10')"},
       "10|1|1,51|", "a|10\nb|1\nc|51\n"},
      {"a counter raised by hand in the last row and in the first",
       {"UPDATE sqlite_sequence SET seq = 70 WHERE name IN ('a', 'c')", "INSERT INTO c (v) VALUES ('c71')",
        "INSERT INTO a (v) SELECT v FROM b"},
       "1,71|1|1,71|", "a|71\nb|1\nc|71\n"},
      {"the last row deleted by hand: the table's row is made again, after the others",
       {"DELETE FROM sqlite_sequence WHERE name = 'c'", "INSERT INTO c (v) VALUES ('c2')"}, "1|1|1,2|",
       "a|1\nb|1\nc|2\n"},
      {"a last row of no name, or of another table's name in another case, is not the table's",
       {"INSERT INTO sqlite_sequence VALUES (NULL, 90)", "INSERT INTO a (v) VALUES ('a2')",
        "INSERT INTO sqlite_sequence VALUES ('B', 80)", "INSERT INTO b (v) VALUES ('b2')"},
       "1,2|1,2|1|", "a|2\nb|2\nc|1\nNULL|90\nB|80\n"},
      {"every row deleted by hand",
       {"DELETE FROM sqlite_sequence", "DELETE FROM b", "INSERT INTO b (v) VALUES ('b')", "INSERT INTO a (v) VALUES ('a2')"},
       "1,2|1|1|", "b|1\na|2\n"},
      {"a table dropped and made again under its name",
       {"DROP TABLE c", "CREATE TABLE c (id INTEGER PRIMARY KEY AUTOINCREMENT, v TEXT)", "INSERT INTO c (v) VALUES ('c')",
        "INSERT INTO b (v) VALUES ('b2')"},
       "1|1,2|1|", "a|1\nb|2\nc|1\n"},
      {"a rolled back insert leaves the counter as it was",
       {"BEGIN", "INSERT INTO d (v) VALUES ('d1')", "INSERT INTO c (v) VALUES ('c2')", "ROLLBACK",
        "INSERT INTO c (v) VALUES ('c2')"},
       "1|1|1,2|", "a|1\nb|1\nc|2\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tq::test::ScratchDir dir;
    Db a(dir.file("q.db").toStdString());
    for (const char* t : {"a", "b", "c"}) {
      a.exec(std::string("CREATE TABLE ") + t + " (id INTEGER PRIMARY KEY AUTOINCREMENT, v TEXT)");
      a.exec(std::string("INSERT INTO ") + t + " (v) VALUES ('" + t + "1')");
    }
    a.exec("CREATE TABLE d (id INTEGER PRIMARY KEY AUTOINCREMENT, v TEXT)");
    for (const std::string& s : c.statements) a.exec(s);
    std::string ids;
    for (const char* t : {"a", "b", "c", "d"}) {
      const std::string got = a.one(std::string("SELECT group_concat(id) FROM (SELECT id FROM ") + t + " ORDER BY id)");
      ids += (ids.empty() ? "" : "|") + (got == "NULL" ? std::string() : got);
    }
    EXPECT_EQ(ids, c.ids);
    EXPECT_EQ(join(a.rows("SELECT name, seq FROM sqlite_sequence ORDER BY rowid")), c.sequence);
    EXPECT_EQ(a.one("PRAGMA integrity_check"), "ok");
  }
}

// Writing a row into the table whose counter row stands last, or first, runs as many engine steps
// whether the file has ten counters or two thousand: the counter is not looked for among the
// others.
TEST(OwnSqlite, ACounterIsReadInStepsThatDoNotGrowWithTheTables) {
  tq::test::ScratchDir dir;
  Db a(dir.file("h.db").toStdString());
  const auto steps = [&](const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(a.handle(), sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << sqlite3_errmsg(a.handle());
      return -1;
    }
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE) << sql;
    const int n = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_VM_STEP, 0);
    sqlite3_finalize(st);
    return n;
  };
  a.exec("BEGIN");
  a.exec("CREATE TABLE first (id INTEGER PRIMARY KEY AUTOINCREMENT, v TEXT)");
  a.exec("INSERT INTO first (v) VALUES ('x')");
  int small[2] = {0, 0}, large[2] = {0, 0};
  for (int i = 0; i < 2000; ++i) {
    const std::string t = "tbl_" + std::to_string(i);
    a.exec("CREATE TABLE \"" + t + "\" (id INTEGER PRIMARY KEY AUTOINCREMENT, v TEXT)");
    a.exec("INSERT INTO sqlite_sequence (name, seq) VALUES ('" + t + "', 0)");
    const int last = steps("INSERT INTO \"" + t + "\" (v) VALUES ('a'), ('b')");
    const int front = steps("INSERT INTO first (v) VALUES ('y')");
    if (i == 10) small[0] = last, small[1] = front;
    if (i == 1999) large[0] = last, large[1] = front;
  }
  a.exec("COMMIT");
  EXPECT_EQ(large[0], small[0]) << "the row last at 10 tables and at 2000";
  EXPECT_EQ(large[1], small[1]) << "the row first at 10 tables and at 2000";
  EXPECT_EQ(a.one("SELECT count(*) FROM sqlite_sequence"), "2001");
}

}  // namespace

#include "platform/db/Database.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QUuid>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/db/JetFunctions.h"
#include "platform/db/JetSql.h"
#include "platform/db/OpenMarks.h"
#include "platform/db/Statement.h"

namespace tq::db {
namespace {

QAtomicInt g_connectionCounter;

// Connections open on several threads (an import writes on one of its own): the count of each
// file is kept under a lock.
std::mutex g_openFilesLock;
QHash<QString, int>& openFiles() {
  static QHash<QString, int> files;
  return files;
}

QString canonicalPath(const QString& path) {
  const QFileInfo fi(path);
  const QString c = fi.canonicalFilePath();
  return c.isEmpty() ? fi.absoluteFilePath() : c;
}

sqlite3* sqliteHandle(QSqlDatabase& db) {
  const QVariant v = db.driver()->handle();
  if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0) return *static_cast<sqlite3* const*>(v.constData());
  return nullptr;
}

// The rule a statement broke, in the system's words; empty for any other fault.
QString brokenRule(const QString& engine) {
  static const QRegularExpression tooLong(QStringLiteral(R"re(CHECK constraint failed: length\("?([^")]+)"?\) <= (\d+))re"));
  static const QRegularExpression unique(QStringLiteral(R"(UNIQUE constraint failed: ([^\s.,]+)\.([^\s,]+))"));
  static const QRegularExpression notNull(QStringLiteral(R"(NOT NULL constraint failed: ([^\s.,]+)\.([^\s,]+))"));
  if (const auto m = tooLong.match(engine); m.hasMatch())
    return QString("A text is longer than the %1 characters that the field %2 holds.").arg(m.captured(2), m.captured(1));
  if (const auto m = unique.match(engine); m.hasMatch())
    return QString("Two rows of %1 carry the same %2, which must differ from row to row.").arg(m.captured(1), m.captured(2));
  if (const auto m = notNull.match(engine); m.hasMatch())
    return QString("A row of %1 lacks the %2 that every row must have.").arg(m.captured(1), m.captured(2));
  if (engine.contains(QLatin1String("datatype mismatch")))
    return QStringLiteral("A value does not fit the type of its field.");
  if (engine.contains(QLatin1String("constraint failed")))
    return QStringLiteral("A row breaks a rule of its table.");
  return {};
}

}  // namespace

FailureCause CauseOf(int code, const QString& m) {
  switch (code & 0xff) {
    case SQLITE_READONLY: return FailureCause::ReadOnly;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return FailureCause::InUse;
    case SQLITE_FULL: return FailureCause::DiskFull;
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM: return FailureCause::Unreachable;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return FailureCause::Damaged;
    case SQLITE_OK: break;
    default: return FailureCause::Statement;
  }
  auto has = [&m](const char* word) { return m.contains(QLatin1String(word), Qt::CaseInsensitive); };
  if (has("readonly") || has("read-only") || has("read only")) return FailureCause::ReadOnly;
  if (has("database is locked") || has("database table is locked") || has("SQLITE_BUSY")) return FailureCause::InUse;
  if (has("database or disk is full")) return FailureCause::DiskFull;
  if (has("disk I/O error") || has("unable to open database file")) return FailureCause::Unreachable;
  if (has("file is not a database") || has("malformed")) return FailureCause::Damaged;
  return FailureCause::Statement;
}

DbError StatementError(const QString& engineMessage, const QString& statement, int code, const QString& file) {
  const QString rule = brokenRule(engineMessage);
  return DbError(rule.isEmpty() ? engineMessage : rule + "\r\n" + engineMessage, statement, code, file, rule);
}

QString EngineText(const QSqlError& error) {
  const QString text = error.databaseText().trimmed();
  return text.isEmpty() ? error.text().trimmed() : text;
}

int EngineErrorCode(const QSqlError& error, const QSqlDriver* driver) {
  bool ok = false;
  const int primary = error.nativeErrorCode().toInt(&ok);
  if (!ok) return 0;
  sqlite3* h = nullptr;
  if (driver) {
    const QVariant v = driver->handle();
    if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0) h = *static_cast<sqlite3* const*>(v.constData());
  }
  const int extended = h ? sqlite3_extended_errcode(h) : 0;
  return (extended & 0xff) == primary ? extended : primary;
}

QString pathFromConnectionString(const QString& connectionString) {
  static const QRegularExpression re(R"((?:^|;)\s*Data Source\s*=)", QRegularExpression::CaseInsensitiveOption);
  const auto m = re.match(connectionString);
  if (!m.hasMatch()) return connectionString;
  // A path may hold ';' (even ";Jet OLEDB:"), but the string always ends with the Jet
  // properties, so the path runs up to the last of them.
  const QString rest = connectionString.mid(m.capturedEnd());
  const qsizetype jet = rest.lastIndexOf(QLatin1String(";Jet OLEDB:"), -1, Qt::CaseInsensitive);
  return jet < 0 ? rest : rest.left(jet);
}

void createDatabaseFile(const QString& path) {
  if (QFileInfo::exists(path)) throw DbError("Database already exists.");
  sqlite3* h = nullptr;
  const QByteArray p = QFile::encodeName(path);
  int rc = sqlite3_open_v2(p.constData(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) {
    // Write the header now, so the new file is a database even while it holds no table.
    rc = sqlite3_exec(h, "PRAGMA user_version = 0; CREATE TABLE tq_init(x); DROP TABLE tq_init;", nullptr, nullptr, nullptr);
  }
  const QString msg = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QStringLiteral("out of memory");
  sqlite3_close(h);
  if (rc != SQLITE_OK) {
    QFile::remove(path);
    throw DbError(QString("Could not create database '%1': %2").arg(path, msg), {}, rc, path);
  }
}

bool isDatabaseFile(const QString& path) {
  // Opened without waiting and judged by what was opened: a named pipe would otherwise hold the
  // caller until a writer comes, and a file swapped after a check could still be one.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  char head[16];
  const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::read(fd, head, sizeof head) == sizeof head &&
                  std::memcmp(head, "SQLite format 3\0", sizeof head) == 0;
  ::close(fd);
  return ok;
}

int openConnectionCount(const QString& path) {
  const QString canonical = canonicalPath(path);
  const std::lock_guard<std::mutex> lock(g_openFilesLock);
  return openFiles().value(canonical, 0);
}

FileSpace measureFileSpace(const QString& path) {
  FileSpace space;
  QFile f(path);
  if (!isDatabaseFile(path) || !f.open(QIODevice::ReadOnly)) return space;
  const QByteArray head = f.read(100);
  if (head.size() < 100) return space;
  const auto u32 = [&](int at) {
    return (quint32(quint8(head[at])) << 24) | (quint32(quint8(head[at + 1])) << 16) |
           (quint32(quint8(head[at + 2])) << 8) | quint32(quint8(head[at + 3]));
  };
  const quint32 size = (quint32(quint8(head[16])) << 8) | quint32(quint8(head[17]));
  space.pageSize = size == 1 ? 65536 : size;
  if (space.pageSize < 512) return space;
  // The page count of the header holds only when the file was last written by a library that
  // keeps it (its change counter then equals the one stored beside the version number).
  const quint32 counted = u32(28);
  space.pages = counted != 0 && u32(24) == u32(92) ? counted : f.size() / space.pageSize;
  space.freePages = u32(36);
  space.ok = true;
  return space;
}

bool compactionWorthIt(const FileSpace& space) {
  if (!space.ok || space.freePages <= 0) return false;
  constexpr qint64 kSmallFile = 4 * 1024 * 1024;
  return space.freePages * 4 >= space.pages || space.pages * space.pageSize <= kSmallFile;
}

namespace {

// Counts the tables and indexes a VACUUM writes into its new copy of the file.
int countRewrites(void* counter, int action, const char* name, const char*, const char* database, const char*) {
  if ((action == SQLITE_CREATE_TABLE || action == SQLITE_CREATE_INDEX) && database && name &&
      std::strcmp(database, "vacuum_db") == 0 && std::strncmp(name, "sqlite_", 7) != 0)
    static_cast<std::atomic<int>*>(counter)->fetch_add(1, std::memory_order_relaxed);
  return SQLITE_OK;
}

}  // namespace

bool compactDatabase(const QString& path, QString* error, const CompactionProgress& progress) {
  if (!isDatabaseFile(path)) {
    if (error) *error = "not a database";
    return false;
  }
  if (openConnectionCount(path) > 0) {
    if (error) *error = "the file is open";
    return false;
  }
  // Nor while another program of the system has it open.
  ExclusiveUse use(path);
  if (!use.acquired()) {
    if (error) *error = "the file is open in another program";
    return false;
  }
  sqlite3* h = nullptr;
  const QByteArray p = QFile::encodeName(path);
  int rc = sqlite3_open_v2(p.constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
  std::atomic<int> rewritten{0};
  int total = 0;
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(h, 2000);
    // An exclusive lock fails while any other process reads or writes the file.
    rc = sqlite3_exec(h, "BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr, nullptr);
    // The rewrite reads the schema table once per table it copies: from memory, not the file.
    if (rc == SQLITE_OK) sqlite3_exec(h, "PRAGMA cache_size = -65536;", nullptr, nullptr, nullptr);
  }
  if (rc == SQLITE_OK && progress) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, "SELECT count(*) FROM sqlite_master WHERE type IN ('table', 'index') AND sql IS NOT NULL "
                           "AND name NOT LIKE 'sqlite~_%' ESCAPE '~'",
                           -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      total = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_set_authorizer(h, countRewrites, &rewritten);
  }
  if (rc == SQLITE_OK) {
    if (progress) {
      // The rewrite on a thread of its own, so the caller's window keeps showing how far it is.
      std::atomic<int> vacuumRc{-1};
      std::thread worker([&] { vacuumRc = sqlite3_exec(h, "VACUUM;", nullptr, nullptr, nullptr); });
      while (vacuumRc.load() < 0) {
        progress(std::min(rewritten.load(), total), total);
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
      }
      worker.join();
      rc = vacuumRc.load();
      sqlite3_set_authorizer(h, nullptr, nullptr);
      progress(total, total);
    } else {
      rc = sqlite3_exec(h, "VACUUM;", nullptr, nullptr, nullptr);
    }
  }
  if (rc != SQLITE_OK && error) *error = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QStringLiteral("cannot open");
  if (rc != SQLITE_OK && h) sqlite3_exec(h, "ROLLBACK;", nullptr, nullptr, nullptr);
  sqlite3_close(h);
  return rc == SQLITE_OK;
}

// ---------------------------------------------------------------------------------------------

Connection::Connection() = default;

Connection::Connection(const QString& connectionString, Mode mode, int lockWaitMs) {
  open(connectionString, mode, lockWaitMs);
}

Connection::~Connection() { close(); }

Connection::Connection(Connection&& o) noexcept { *this = std::move(o); }

Connection& Connection::operator=(Connection&& o) noexcept {
  if (this != &o) {
    close();
    db_ = o.db_;
    name_ = o.name_;
    connectionString_ = o.connectionString_;
    canonical_ = o.canonical_;
    inTransaction_ = o.inTransaction_;
    lockWaitMs_ = o.lockWaitMs_;
    o.db_ = QSqlDatabase();
    o.name_.clear();
    o.canonical_.clear();
    o.inTransaction_ = false;
  }
  return *this;
}

void Connection::open(const QString& connectionString, Mode mode, int lockWaitMs) {
  close();
  const QString path = pathFromConnectionString(connectionString);
  if (!QFileInfo(path).isFile()) throw DbError(QString("Could not find file '%1'.").arg(path));
  name_ = QString("tqdb-%1").arg(g_connectionCounter.fetchAndAddRelaxed(1));
  db_ = QSqlDatabase::addDatabase("QSQLITE", name_);
  db_.setDatabaseName(path);
  db_.setConnectOptions(QString("QSQLITE_BUSY_TIMEOUT=%1;QSQLITE_OPEN_URI").arg(std::max(lockWaitMs, 0)) +
                        (mode == Mode::ReadOnly ? ";QSQLITE_OPEN_READONLY" : ""));
  if (!db_.open()) {
    const QString msg = db_.lastError().text();
    const int code = EngineErrorCode(db_.lastError(), db_.driver());
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
    name_.clear();
    throw DbError(msg, {}, code, path);
  }
  connectionString_ = connectionString;
  canonical_ = canonicalPath(path);
  lockWaitMs_ = std::max(lockWaitMs, 0);
  {
    const std::lock_guard<std::mutex> lock(g_openFilesLock);
    if (openFiles()[canonical_]++ == 0) markOpen(canonical_);
  }
  if (sqlite3* h = sqliteHandle(db_)) {
    registerJetFunctions(h);
    // Files come from users and from the web: their schema may not run functions or write the
    // schema tables, whatever it holds.
    sqlite3_db_config(h, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(h, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  }
  try {
    // A file that is no database fails here rather than at its first statement.
    executeNative("SELECT count(*) FROM sqlite_master");
    executeNative("PRAGMA foreign_keys = OFF");
    // Each new table or index makes the engine read its schema table whole; a file of thousands
    // of objects has one larger than the default page cache, which would then come from the disk
    // again at every object written. The cache grows only as far as pages are read.
    if (mode == Mode::ReadWrite) {
      executeNative("PRAGMA cache_size = -65536");
      mendCounterRows();
    }
  } catch (...) {
    close();
    throw;
  }
}

namespace {

// The rows of sqlite_sequence that SQLite would never have written: a second row of a name (of
// which stock SQLite reads the first and ours the last when it stands last, so the two would
// number that table's rows differently) and a row of no table of the file (which a table made
// under that name would find beside the row its maker writes). Of the rows of a name the one of
// the highest counter stays, so no number a table gave is given again. Empty when the file holds
// no such row, or no counter table. The tables are looked up in the engine's own table of names,
// not in the schema rows, which a file of thousands of objects holds by the ten thousand.
std::vector<sqlite3_int64> strayCounterRows(sqlite3* h) {
  std::vector<sqlite3_int64> stray;
  const auto isTable = [h](const char* name) {
    return sqlite3_table_column_metadata(h, "main", name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr) ==
           SQLITE_OK;
  };
  if (!isTable("sqlite_sequence")) return stray;
  struct Kept {
    sqlite3_int64 rowid, seq;
  };
  QHash<QByteArray, Kept> kept;
  const char* sql = "SELECT rowid, name, seq FROM main.sqlite_sequence ORDER BY rowid";
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
  while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
    rc = SQLITE_OK;
    const sqlite3_int64 rowid = sqlite3_column_int64(st, 0), seq = sqlite3_column_int64(st, 2);
    const QByteArray name(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), sqlite3_column_bytes(st, 1));
    if (sqlite3_column_type(st, 1) == SQLITE_NULL || !isTable(name.constData())) {
      stray.push_back(rowid);
      continue;
    }
    const auto found = kept.find(name);
    if (found == kept.end()) {
      kept.insert(name, {rowid, seq});
    } else if (seq > found->seq) {
      stray.push_back(found->rowid);
      *found = {rowid, seq};
    } else {
      stray.push_back(rowid);
    }
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE)
    throw DbError(QString::fromUtf8(sqlite3_errmsg(h)), QString::fromLatin1(sql), sqlite3_extended_errcode(h));
  return stray;
}

}  // namespace

void Connection::mendCounterRows() {
  sqlite3* h = sqliteHandle(db_);
  if (!h || sqlite3_db_readonly(h, "main") != 0 || strayCounterRows(h).empty()) return;
  const auto fail = [&](const char* statement) {
    const DbError e(QString::fromUtf8(sqlite3_errmsg(h)), QString::fromLatin1(statement), sqlite3_extended_errcode(h),
                    path());
    sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
    // A file this connection cannot write is left as it is: nothing is numbered through it.
    const FailureCause cause = e.cause();
    if (cause != FailureCause::ReadOnly && cause != FailureCause::Unreachable) throw e;
  };
  // Looked at again inside the unit that mends it, so another program's change in between counts.
  if (sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return fail("BEGIN IMMEDIATE");
  QStringList rowids;
  try {
    for (const sqlite3_int64 rowid : strayCounterRows(h)) rowids << QString::number(rowid);
  } catch (...) {
    sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  const QByteArray mend = ("DELETE FROM main.sqlite_sequence WHERE rowid IN (" + rowids.join(", ") + ")").toUtf8();
  if (!rowids.isEmpty() && sqlite3_exec(h, mend.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) return fail("DELETE");
  if (sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail("COMMIT");
}

void Connection::close() {
  if (name_.isEmpty()) return;
  if (inTransaction_) {
    db_.rollback();
    inTransaction_ = false;
  }
  db_.close();
  db_ = QSqlDatabase();
  QSqlDatabase::removeDatabase(name_);
  name_.clear();
  if (!canonical_.isEmpty()) {
    const std::lock_guard<std::mutex> lock(g_openFilesLock);
    auto& files = openFiles();
    if (--files[canonical_] <= 0) {
      files.remove(canonical_);
      unmarkOpen(canonical_);
    }
    canonical_.clear();
  }
}

bool Connection::isOpen() const { return !name_.isEmpty() && db_.isOpen(); }

QString Connection::path() const { return isOpen() ? db_.databaseName() : QString(); }

bool Connection::isReadOnly() const {
  sqlite3* h = isOpen() ? sqliteHandle(const_cast<QSqlDatabase&>(db_)) : nullptr;
  return h && sqlite3_db_readonly(h, "main") == 1;
}

// The same statements come again and again (a run reads and writes row by row); each thread
// keeps the translations it made last.
QString translatedJetSql(const QString& jet) {
  thread_local QHash<QString, QString> known;
  const auto it = known.constFind(jet);
  if (it != known.constEnd()) return it.value();
  QString text = translateJetSql(jet);
  if (known.size() >= 4096) known.clear();
  known.insert(jet, text);
  return text;
}

int Connection::run(const QString& sql, const QVariantList& params, bool translate, Recordset* out) {
  if (!isOpen()) throw DbError("Operation is not allowed when the object is closed.");
  const QString text = translate ? translatedJetSql(sql) : sql;
  if (text.trimmed().isEmpty()) return 0;
  // A schema changed through another connection (a column added) must be known before the
  // statement is compiled: a recompile during its first step changes its columns under the
  // driver's feet. Any read of the schema table brings the schema up to date. When it has waited
  // out its time for another program's lock, the statement would only wait as long again.
  if (sqlite3* h = sqliteHandle(db_)) {
    const int rc = sqlite3_exec(h, "SELECT count(*) FROM sqlite_master WHERE 0", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && CauseOf(rc, {}) == FailureCause::InUse)
      throw StatementError(QString::fromUtf8(sqlite3_errmsg(h)), text, sqlite3_extended_errcode(h), path());
  }
  QSqlQuery q(db_);
  q.setForwardOnly(true);
  if (!q.prepare(text))
    throw StatementError(EngineText(q.lastError()), text, EngineErrorCode(q.lastError(), q.driver()), path());
  for (const QVariant& p : params) q.addBindValue(p);
  if (!q.exec())
    throw StatementError(EngineText(q.lastError()), text, EngineErrorCode(q.lastError(), q.driver()), path());
  if (out) {
    const QSqlRecord rec = q.record();
    out->fields_.clear();
    for (int i = 0; i < rec.count(); ++i) out->fields_ << rec.fieldName(i);
    while (q.next()) {
      QVariantList row;
      row.reserve(rec.count());
      for (int i = 0; i < rec.count(); ++i) row << q.value(i);
      out->rows_.push_back(std::move(row));
    }
  }
  const int affected = q.numRowsAffected();
  return affected < 0 ? 0 : affected;
}

int Connection::execute(const QString& sql, const QVariantList& params) { return run(sql, params, true, nullptr); }


int Connection::executeNative(const QString& sql, const QVariantList& params) {
  return run(sql, params, false, nullptr);
}

Recordset Connection::query(const QString& sql, const QVariantList& params) {
  Recordset rs;
  run(sql, params, true, &rs);
  return rs;
}

QString Connection::RowView::text(int column) const {
  auto* st = static_cast<sqlite3_stmt*>(statement_);
  switch (sqlite3_column_type(st, column)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return QString::number(sqlite3_column_int64(st, column));
    case SQLITE_FLOAT:
      return QString::number(sqlite3_column_double(st, column), 'g', QLocale::FloatingPointShortest);
    case SQLITE_TEXT: {
      const auto* text = static_cast<const QChar*>(sqlite3_column_text16(st, column));
      return QString(text, sqlite3_column_bytes16(st, column) / qsizetype(sizeof(QChar)));
    }
    default: {
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(st, column));
      return QString::fromUtf8(bytes, sqlite3_column_bytes(st, column));
    }
  }
}

qint64 Connection::RowView::number(int column) const {
  auto* st = static_cast<sqlite3_stmt*>(statement_);
  switch (sqlite3_column_type(st, column)) {
    case SQLITE_NULL: return 0;
    case SQLITE_INTEGER: return sqlite3_column_int64(st, column);
    default: return QVariant(text(column)).toLongLong();
  }
}

bool Connection::readRows(const QString& sql, const std::function<void(const RowView&)>& each) {
  sqlite3* h = isOpen() ? sqliteHandle(db_) : nullptr;
  if (!h) return false;
  const QByteArray text = translatedJetSql(sql).toUtf8();
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(h, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK) {
    sqlite3_finalize(st);
    return false;
  }
  const RowView row(st);
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) each(row);
  sqlite3_finalize(st);
  return rc == SQLITE_DONE;
}

int Connection::copyRowsFrom(Connection& source, const QString& selectSql, const QString& insertSql) {
  sqlite3* to = isOpen() ? sqliteHandle(db_) : nullptr;
  sqlite3* from = source.isOpen() ? sqliteHandle(source.db_) : nullptr;
  if (!to || !from) throw DbError("Operation is not allowed when the object is closed.");
  // Another connection to this file could not read while this one writes.
  if (source.canonical_ == canonical_) from = to;
  struct Compiled {
    sqlite3_stmt* statement = nullptr;
    ~Compiled() { sqlite3_finalize(statement); }
  } select, insert;
  const auto fail = [&](sqlite3* h, const QString& text) {
    throw StatementError(QString::fromUtf8(sqlite3_errmsg(h)), text, sqlite3_extended_errcode(h),
                         h == to ? path() : source.path());
  };
  const QString selectText = translatedJetSql(selectSql);
  const QString insertText = translatedJetSql(insertSql);
  const QByteArray selectBytes = selectText.toUtf8(), insertBytes = insertText.toUtf8();
  if (sqlite3_prepare_v2(from, selectBytes.constData(), int(selectBytes.size()), &select.statement, nullptr) !=
      SQLITE_OK)
    fail(from, selectText);
  if (sqlite3_prepare_v2(to, insertBytes.constData(), int(insertBytes.size()), &insert.statement, nullptr) != SQLITE_OK)
    fail(to, insertText);
  const int columns = sqlite3_column_count(select.statement);
  if (sqlite3_bind_parameter_count(insert.statement) != columns)
    throw DbError("The insert does not take the selected columns.", insertText);
  int rows = 0;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(select.statement)) == SQLITE_ROW) {
    for (int i = 0; i < columns; ++i)
      sqlite3_bind_value(insert.statement, i + 1, sqlite3_column_value(select.statement, i));
    if (sqlite3_step(insert.statement) != SQLITE_DONE) fail(to, insertText);
    sqlite3_reset(insert.statement);
    ++rows;
  }
  if (rc != SQLITE_DONE) fail(from, selectText);
  return rows;
}

QVariant Connection::scalar(const QString& sql, const QVariantList& params) {
  const Recordset rs = query(sql, params);
  return rs.isEmpty() || rs.fieldCount() == 0 ? QVariant() : rs.value(0, 0);
}

qint64 Connection::insert(const QString& table, const QStringList& columns, const QVariantList& values) {
  QStringList cols, marks;
  for (const QString& c : columns) {
    cols << QuoteIdentifier(c);
    marks << "?";
  }
  executeNative(
      QString("INSERT INTO %1 (%2) VALUES (%3)").arg(QuoteIdentifier(table), cols.join(", "), marks.join(", ")),
      values);
  return lastInsertId();
}

namespace {

// A value bound as Qt's driver binds the values of execute(), so that rows written together read
// back as rows written one by one: a null text, blob or date as NULL, a Boolean as 1 or 0.
int bindValue(sqlite3_stmt* st, int i, const QVariant& v) {
  const auto text = [&](const QString& s, void (*life)(void*)) {
    return sqlite3_bind_text16(st, i, s.utf16(), int(s.size() * qsizetype(sizeof(QChar))), life);
  };
  if (v.isNull()) return sqlite3_bind_null(st, i);
  switch (v.typeId()) {
    case QMetaType::QString: {
      const auto* s = static_cast<const QString*>(v.constData());
      return s->isNull() ? sqlite3_bind_null(st, i) : text(*s, SQLITE_STATIC);
    }
    case QMetaType::QByteArray: {
      const auto* b = static_cast<const QByteArray*>(v.constData());
      return b->isNull() ? sqlite3_bind_null(st, i) : sqlite3_bind_blob(st, i, b->constData(), int(b->size()), SQLITE_STATIC);
    }
    case QMetaType::Int:
    case QMetaType::Bool: return sqlite3_bind_int(st, i, v.toInt());
    case QMetaType::Double: return sqlite3_bind_double(st, i, v.toDouble());
    case QMetaType::UInt:
    case QMetaType::LongLong: return sqlite3_bind_int64(st, i, v.toLongLong());
    case QMetaType::QDateTime: {
      const QDateTime t = v.toDateTime();
      return t.isValid() ? text(t.toString(Qt::ISODateWithMs), SQLITE_TRANSIENT) : sqlite3_bind_null(st, i);
    }
    case QMetaType::QTime: {
      const QTime t = v.toTime();
      return t.isValid() ? text(t.toString(u"hh:mm:ss.zzz"), SQLITE_TRANSIENT) : sqlite3_bind_null(st, i);
    }
    case QMetaType::QDate:
      if (!v.toDate().isValid()) return sqlite3_bind_null(st, i);
      break;
    case QMetaType::QUuid:
      if (v.toUuid().isNull()) return sqlite3_bind_null(st, i);
      break;
    default: break;
  }
  return text(v.toString(), SQLITE_TRANSIENT);
}

}  // namespace

int Connection::insertRows(const QString& table, const QStringList& columns, const QVector<QVariantList>& rows) {
  if (columns.isEmpty() || rows.isEmpty()) return 0;
  sqlite3* h = isOpen() ? sqliteHandle(db_) : nullptr;
  if (!h) throw DbError("Operation is not allowed when the object is closed.");
  for (const QVariantList& row : rows)
    if (row.size() != columns.size()) throw DbError("A row does not hold a value for each column.");
  QStringList cols;
  for (const QString& c : columns) cols << QuoteIdentifier(c);
  const QString head = QString("INSERT INTO %1 (%2) VALUES ").arg(QuoteIdentifier(table), cols.join(", "));
  const QString oneRow = "(" + QStringList(columns.size(), QStringLiteral("?")).join(", ") + ")";
  const int perStatement =
      std::clamp(sqlite3_limit(h, SQLITE_LIMIT_VARIABLE_NUMBER, -1) / int(columns.size()), 1, 200);
  // Compiled here with numbered parameters and used again for every group of as many rows: a
  // statement of named parameters compiles in time that grows with the square of their number.
  struct Compiled {
    sqlite3_stmt* statement = nullptr;
    QString text;
    ~Compiled() { sqlite3_finalize(statement); }
  } full, last;
  const auto fail = [&](const QString& text) {
    return StatementError(QString::fromUtf8(sqlite3_errmsg(h)), text, sqlite3_extended_errcode(h), path());
  };
  int done = 0;
  while (done < rows.size()) {
    const int n = std::min(perStatement, int(rows.size()) - done);
    Compiled& c = n == perStatement ? full : last;
    if (!c.statement) {
      c.text = head + QStringList(n, oneRow).join(", ");
      const QByteArray utf8 = c.text.toUtf8();
      if (sqlite3_prepare_v2(h, utf8.constData(), int(utf8.size()), &c.statement, nullptr) != SQLITE_OK) throw fail(c.text);
    }
    int parameter = 0;
    for (int r = done; r < done + n; ++r)
      for (const QVariant& v : rows[r])
        if (bindValue(c.statement, ++parameter, v) != SQLITE_OK) throw fail(c.text);
    const int rc = sqlite3_step(c.statement);
    if (rc != SQLITE_DONE) {
      const DbError error = fail(c.text);
      sqlite3_reset(c.statement);
      throw error;
    }
    sqlite3_reset(c.statement);
    done += n;
  }
  return done;
}

qint64 Connection::lastInsertId() const {
  if (!isOpen()) return 0;
  sqlite3* h = sqliteHandle(const_cast<QSqlDatabase&>(db_));
  return h ? sqlite3_last_insert_rowid(h) : 0;
}

void Connection::beginTransaction() {
  if (!isOpen()) throw DbError("Operation is not allowed when the object is closed.");
  if (inTransaction_) throw DbError("A transaction is already open on this connection.");
  if (!db_.transaction())
    throw DbError(db_.lastError().text(), {}, EngineErrorCode(db_.lastError(), db_.driver()), path());
  inTransaction_ = true;
}

void Connection::commit() {
  if (!inTransaction_) throw DbError("No transaction is active.");
  if (!db_.commit()) {
    const QString msg = db_.lastError().text();
    const int code = EngineErrorCode(db_.lastError(), db_.driver());
    const QString file = path();
    db_.rollback();
    inTransaction_ = false;
    throw DbError(msg, {}, code, file);
  }
  inTransaction_ = false;
}

void Connection::rollback() {
  if (!inTransaction_) return;
  db_.rollback();
  inTransaction_ = false;
}

void Connection::attach(const QString& path, const QString& alias) {
  if (inTransaction_) throw DbError("A file cannot be attached inside a transaction.");
  if (!QFileInfo(path).isFile()) throw DbError(QString("Could not find file '%1'.").arg(path));
  executeNative("ATTACH DATABASE ? AS " + QuoteIdentifier(alias), {path});
}

void Connection::attachReadOnly(const QString& path, const QString& alias) {
  if (inTransaction_) throw DbError("A file cannot be attached inside a transaction.");
  if (!QFileInfo(path).isFile()) throw DbError(QString("Could not find file '%1'.").arg(path));
  const QString uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded) + "?mode=ro";
  executeNative("ATTACH DATABASE ? AS " + QuoteIdentifier(alias), {uri});
}

namespace {
QString& dataAccessVersionText() {
  static QString version = QStringLiteral("2.7");
  return version;
}
}  // namespace

QString dataAccessVersion() { return dataAccessVersionText(); }
void setDataAccessVersion(const QString& version) { dataAccessVersionText() = version; }

void Connection::detach(const QString& alias) { executeNative("DETACH DATABASE " + QuoteIdentifier(alias)); }

QStringList Connection::tables() const {
  auto& self = const_cast<Connection&>(*this);
  const Recordset rs = self.query(
      "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite~_%' ESCAPE '~' "
      "ORDER BY name COLLATE NOCASE, name");
  QStringList names;
  for (const auto& row : rs.rows()) names << row[0].toString();
  return names;
}

bool Connection::tableExists(const QString& table, const QString& schema) const {
  auto& self = const_cast<Connection&>(*this);
  if (!isOpen()) throw DbError("Operation is not allowed when the object is closed.");
  sqlite3* h = sqliteHandle(self.db_);
  if (!h)
    return self.scalar("SELECT count(*) FROM " + QuoteIdentifier(schema) +
                           ".sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
                       {table})
               .toInt() > 0;
  // The engine's own table of names, brought up to date first as before every statement: a scan
  // of the schema rows would cost a file of thousands of objects milliseconds per question. A
  // view, or any other thing carrying the name, is no table.
  const QByteArray refresh = ("SELECT count(*) FROM " + QuoteIdentifier(schema) + ".sqlite_master WHERE 0").toUtf8();
  if (sqlite3_exec(h, refresh.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    // No file of that schema name holds the table; a file that cannot be read says why.
    const QString message = QString::fromUtf8(sqlite3_errmsg(h));
    if (CauseOf(sqlite3_extended_errcode(h), message) == FailureCause::Statement) return false;
    throw DbError(message, QString::fromUtf8(refresh), sqlite3_extended_errcode(h), path());
  }
  const QByteArray s = schema.toUtf8(), t = table.toUtf8();
  return sqlite3_table_column_metadata(h, s.constData(), t.constData(), nullptr, nullptr, nullptr, nullptr, nullptr,
                                       nullptr) == SQLITE_OK;
}

std::optional<DbError> Connection::lockedElsewhere(bool forWriting, int waitMs) {
  sqlite3* h = isOpen() ? sqliteHandle(db_) : nullptr;
  if (!h || inTransaction_) return std::nullopt;
  sqlite3_busy_timeout(h, std::max(waitMs, 0));
  // A write needs every other program out of the file by its commit: an exclusive lock, given up
  // at once. A read needs only that no one is writing.
  const char* probe = forWriting ? "BEGIN EXCLUSIVE" : "SELECT count(*) FROM sqlite_master";
  const int rc = sqlite3_exec(h, probe, nullptr, nullptr, nullptr);
  std::optional<DbError> locked;
  if (rc != SQLITE_OK && CauseOf(sqlite3_extended_errcode(h), QString()) == FailureCause::InUse)
    locked = DbError(QString::fromUtf8(sqlite3_errmsg(h)), QString::fromLatin1(probe), sqlite3_extended_errcode(h), path());
  if (forWriting && rc == SQLITE_OK) sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_busy_timeout(h, lockWaitMs_);
  return locked;
}

bool Connection::tableExistsAsLastRead(const QString& table, const QString& schema) const {
  sqlite3* h = isOpen() ? sqliteHandle(const_cast<Connection&>(*this).db_) : nullptr;
  if (!h) return tableExists(table, schema);
  const QByteArray s = schema.toUtf8(), t = table.toUtf8();
  return sqlite3_table_column_metadata(h, s.constData(), t.constData(), nullptr, nullptr, nullptr, nullptr, nullptr,
                                       nullptr) == SQLITE_OK;
}

QList<ColumnInfo> Connection::columns(const QString& table) const {
  auto& self = const_cast<Connection&>(*this);
  Recordset rs;
  self.run("PRAGMA table_info(" + QuoteIdentifier(table) + ")", {}, false, &rs);
  // Whether the key is a counter, from the engine's own schema, which the statement above read:
  // a scan of the schema rows would cost a file of thousands of objects milliseconds.
  const auto isCounter = [&](const QString& column) {
    if (sqlite3* h = sqliteHandle(self.db_)) {
      int autoinc = 0;
      const QByteArray t = table.toUtf8(), c = column.toUtf8();
      return sqlite3_table_column_metadata(h, "main", t.constData(), c.constData(), nullptr, nullptr, nullptr, nullptr,
                                           &autoinc) == SQLITE_OK &&
             autoinc != 0;
    }
    return self.scalar("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE", {table})
        .toString()
        .contains("AUTOINCREMENT", Qt::CaseInsensitive);
  };
  QList<ColumnInfo> cols;
  static const QRegularExpression sized(R"(^([A-Za-z]+)\s*\(\s*(\d+)\s*\))");
  for (int r = 0; r < rs.rowCount(); ++r) {
    ColumnInfo c;
    c.name = rs.text(r, "name");
    const QString decl = rs.text(r, "type").trimmed().toUpper();
    const bool pk = rs.value(r, "pk").toInt() > 0;
    c.nullable = rs.value(r, "notnull").toInt() == 0 && !pk;
    c.defaultValue = rs.value(r, "dflt_value");
    if (const auto m = sized.match(decl); m.hasMatch()) {
      c.type = m.captured(1) == "CHAR" || m.captured(1) == "VARCHAR" ? QStringLiteral("VARCHAR") : m.captured(1);
      c.size = m.captured(2).toInt();
    } else if (decl == "INTEGER" && pk && isCounter(c.name)) {
      c.type = "COUNTER";
    } else if (decl == "TEXT") {
      c.type = "MEMO";
    } else if (decl == "BLOB") {
      c.type = "LONGBINARY";
    } else if (decl == "FLOAT") {
      c.type = "SINGLE";
    } else if (decl == "TINYINT") {
      c.type = "BYTE";
    } else {
      c.type = decl;
    }
    cols << c;
  }
  return cols;
}

QStringList Connection::indexes(const QString& table) const {
  auto& self = const_cast<Connection&>(*this);
  Recordset rs;
  self.run("PRAGMA index_list(" + QuoteIdentifier(table) + ")", {}, false, &rs);
  QStringList names;
  const QString prefix = table + "_";
  for (int r = 0; r < rs.rowCount(); ++r) {
    const QString n = rs.text(r, "name");
    if (n.startsWith("sqlite_")) continue;
    names << (n.startsWith(prefix, Qt::CaseInsensitive) ? n.mid(prefix.size()) : n);
  }
  names.sort(Qt::CaseInsensitive);
  return names;
}

// ---------------------------------------------------------------------------------------------

int Recordset::fieldIndex(const QString& name) const {
  for (int i = 0; i < fields_.size(); ++i)
    if (fields_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QVariant Recordset::value(int row, int field) const {
  if (row < 0 || row >= rows_.size() || field < 0 || field >= fields_.size())
    throw DbError("Either BOF or EOF is True, or the current record has been deleted.");
  return rows_[row][field];
}

QVariant Recordset::value(int row, const QString& field) const {
  const int f = fieldIndex(field);
  if (f < 0) throw DbError("Item cannot be found in the collection corresponding to the requested name or ordinal.");
  return value(row, f);
}

bool Recordset::isNull(int row, const QString& field) const { return value(row, field).isNull(); }

// ---------------------------------------------------------------------------------------------

Transaction::Transaction(Connection& c) : c_(c) { c_.beginTransaction(); }

Transaction::~Transaction() {
  if (!done_) c_.rollback();
}

void Transaction::commit() {
  done_ = true;
  c_.commit();
}

Savepoint::Savepoint(Connection& c) : c_(c) {
  if (!c_.inTransaction()) {
    c_.beginTransaction();
    return;
  }
  static QAtomicInt counter;
  name_ = QString("tq_sp_%1").arg(counter.fetchAndAddRelaxed(1));
  c_.executeNative("SAVEPOINT " + name_);
}

Savepoint::~Savepoint() {
  if (done_) return;
  if (name_.isEmpty()) {
    c_.rollback();
    return;
  }
  // The outer transaction may be gone already (rolled back by its owner or by the engine).
  if (!c_.isOpen() || !c_.inTransaction()) return;
  try {
    c_.executeNative("ROLLBACK TO " + name_);
    c_.executeNative("RELEASE " + name_);
  } catch (const DbError&) {
  }
}

void Savepoint::commit() {
  if (name_.isEmpty()) {
    done_ = true;
    c_.commit();
    return;
  }
  c_.executeNative("RELEASE " + name_);
  done_ = true;
}

Attachment::Attachment(Connection& c, const QString& path, const QString& alias) : c_(c), alias_(alias) {
  c_.attach(path, alias);
}

Attachment::~Attachment() {
  try {
    c_.rollback();
    c_.detach(alias_);
  } catch (...) {
  }
}

}  // namespace tq::db

#pragma once
#include <functional>
// SQLite files behind the interface the system's store needs: connections opened from a
// connection string, statements in the Jet dialect (translated once, see JetSql.h), recordsets
// read whole at open, RAII transactions, a small catalog, ATTACH/DETACH and VACUUM.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>
#include <optional>
#include <stdexcept>

namespace tq::db {

// What a database failure comes from, as the programs tell it to the user: the file cannot be
// changed, another program keeps it locked, its disk is full, it cannot be read or written, it is
// damaged, or a statement broke a rule (or named what is not there).
enum class FailureCause { ReadOnly, InUse, DiskFull, Unreachable, Damaged, Statement };

// The cause of a failure with the engine's result code (plain or extended) and message: the code
// decides; without one (0: found before the engine ran, or passed on as text) the engine's words
// do. Which failure an engine's result code stands for is read here and nowhere else.
FailureCause CauseOf(int code, const QString& engineMessage);

// Any database failure. message() (and what()) holds the engine's own words, after a sentence of
// ours (rule()) when a statement broke a rule of its table, or our own words for a fault this
// layer found; never the statement, which statement() keeps for whoever looks into the fault. The
// programs word a failure for a box from these parts. code() is the engine's result code of the
// failure (extended where the engine gives one: SQLITE_READONLY_DIRECTORY rather than
// SQLITE_READONLY), 0 when the fault was found by this layer itself; file() the path of the
// file the engine failed on, when known; cause() what the failure comes from (CauseOf).
class DbError : public std::runtime_error {
 public:
  explicit DbError(const QString& message, const QString& statement = {}, int code = 0, const QString& file = {},
                   const QString& rule = {})
      : std::runtime_error(message.toStdString()),
        message_(message),
        statement_(statement),
        file_(file),
        rule_(rule),
        code_(code) {}
  const QString& message() const { return message_; }
  // The sentence of ours for the rule a refused statement broke; empty for any other failure.
  const QString& rule() const { return rule_; }
  const QString& statement() const { return statement_; }
  int code() const { return code_; }
  const QString& file() const { return file_; }
  FailureCause cause() const { return CauseOf(code_, message_); }

 private:
  QString message_;
  QString statement_;
  QString file_;
  QString rule_;
  int code_ = 0;
};

// The error of a statement the engine refused, its message said for a person: a broken rule
// (a text too long for its field, a repeated key, a missing value) in a sentence of ours, the
// engine's message after it.
DbError StatementError(const QString& engineMessage, const QString& statement, int code = 0, const QString& file = {});

// The file path named by a connection string ("...;Data Source=<path>;Jet OLEDB:..."): the text
// after "Data Source=" up to the last ";Jet OLEDB:", or to the end when there is none, so any
// path (';' and '=' in it too) comes back whole. The text itself when it names no Data Source
// (a plain path).
QString pathFromConnectionString(const QString& connectionString);

// Creates a new, empty database file; fails when the file exists or cannot be made.
void createDatabaseFile(const QString& path);

// True when path is a regular file holding an SQLite database (reads only the header; never
// waits on a named pipe or device).
bool isDatabaseFile(const QString& path);

// What a compaction of a file would win, read from its header: its pages and the free ones among
// them. ok is false when the file is no database.
struct FileSpace {
  bool ok = false;
  qint64 pageSize = 0;
  qint64 pages = 0;
  qint64 freePages = 0;
};
FileSpace measureFileSpace(const QString& path);
// A compaction rewrites the whole file, and its time grows with the number of tables faster than
// with their rows: it is worth it when a quarter of the file is free, or when the file is small.
bool compactionWorthIt(const FileSpace& space);

// The schema entries (tables and indexes) rewritten so far of all of them, called every few
// tenths of a second on the compacting thread's caller while a compaction runs.
using CompactionProgress = std::function<void(int done, int total)>;

// Rewrites the file compactly (the compactor). The file must not be open elsewhere in this
// process; returns false (and changes nothing) when it is, or when the file is not a database.
// With a progress function, the rewrite runs on a thread of its own while the caller's thread
// reports its progress.
bool compactDatabase(const QString& path, QString* error = nullptr, const CompactionProgress& progress = {});

// The version text of the data-access components as the programs report it ("2.7"); tests may
// set another to see what the programs do on other installations.
QString dataAccessVersion();
void setDataAccessVersion(const QString& version);

// Number of open Connection objects on the file (canonical path) in this process.
int openConnectionCount(const QString& path);

struct ColumnInfo {
  QString name;
  QString type;     // Jet type name: COUNTER, VARCHAR, MEMO, INTEGER, SMALLINT, BIT, DATETIME, DOUBLE, ...
  int size = 0;     // declared size of VARCHAR columns, else 0
  bool nullable = true;
  QVariant defaultValue;
};

class Recordset;

// How long a statement waits for a lock that another connection holds on its file before it fails
// as InUse. The work of the programs waits out any commit; a look at a file before it is taken
// into use waits only as long as a commit takes, so that a file another program keeps locked is
// told at once.
inline constexpr int kLockWaitMs = 5000;
inline constexpr int kBriefLockWaitMs = 500;

class Connection {
 public:
  Connection();  // closed
  enum class Mode { ReadWrite, ReadOnly };
  // Opens the file named by a connection string (or a plain path). The file must exist. A file
  // opened for writing whose counter table (sqlite_sequence) holds a name twice, or a name of no
  // table, is mended first: the highest counter of a name stays, the other rows go.
  explicit Connection(const QString& connectionString, Mode mode = Mode::ReadWrite, int lockWaitMs = kLockWaitMs);
  ~Connection();
  Connection(Connection&&) noexcept;
  Connection& operator=(Connection&&) noexcept;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  void open(const QString& connectionString, Mode mode = Mode::ReadWrite, int lockWaitMs = kLockWaitMs);
  void close();
  bool isOpen() const;
  QString path() const;
  // The engine opened the file for reading only (its mode, its disk or its flags forbid
  // writing); writes then fail at once. A folder that refuses the journal is not seen here.
  bool isReadOnly() const;
  QString connectionString() const { return connectionString_; }
  // Whether another program keeps the file locked against this connection's reading (forWriting
  // false) or its writing and commit, after waiting at most waitMs for it to let go: the error
  // that says so (cause InUse), else nothing. Nothing is read or written; any other fault is left
  // for the work itself to meet. Inside a transaction of its own the connection holds the file.
  std::optional<DbError> lockedElsewhere(bool forWriting, int waitMs);

  // Runs one statement (Jet dialect, translated). Values are bound to '?' placeholders.
  // Returns the number of rows changed. Throws DbError.
  int execute(const QString& sql, const QVariantList& params = {});
  // Runs one statement already in SQLite's dialect (no translation).
  int executeNative(const QString& sql, const QVariantList& params = {});
  // Reads the whole result of a SELECT.
  Recordset query(const QString& sql, const QVariantList& params = {});
  // A row of readRows, read column by column: text as a query's value reads as text (NULL as
  // empty text), numbers as integers (NULL as 0). Valid only inside the callback.
  class RowView {
   public:
    QString text(int column) const;
    qint64 number(int column) const;

   private:
    friend class Connection;
    explicit RowView(void* statement) : statement_(statement) {}
    void* statement_;
  };
  // Reads a SELECT (Jet dialect, translated, no parameters) row by row, without a recordset
  // between. False when SQLite refuses the statement or stops with an error, the rows handed
  // over so far being void: the caller then reads through query(), which reports the fault.
  bool readRows(const QString& sql, const std::function<void(const RowView&)>& each);
  // Inserts each row a SELECT (Jet dialect, translated, no parameters) reads on source through
  // an INSERT on this connection with one '?' per column of the SELECT, each value bound as
  // SQLite holds it, as INSERT ... SELECT would. A source on this connection's own file is read
  // through this connection. Returns the rows inserted. Throws DbError; the rows inserted before
  // the fault stay for the caller's transaction to roll back.
  int copyRowsFrom(Connection& source, const QString& selectSql, const QString& insertSql);
  // First column of the first row, or an invalid QVariant when there is no row.
  QVariant scalar(const QString& sql, const QVariantList& params = {});
  // Inserts a row of named values into table and returns the new row's COUNTER value.
  qint64 insert(const QString& table, const QStringList& columns, const QVariantList& values);
  qint64 lastInsertId() const;
  // Inserts rows of values for the named columns, each value bound as execute() binds it, as
  // many to a statement as the engine takes: a table with a COUNTER reads and writes its counter
  // once per statement rather than once per row. The statement is compiled once for all the
  // groups of that many rows. Returns the rows inserted. Throws DbError, before any statement
  // runs when a row lacks a value; the rows of the statements before a refused one stay for the
  // caller's transaction to roll back.
  int insertRows(const QString& table, const QStringList& columns, const QVector<QVariantList>& rows);

  void beginTransaction();
  void commit();
  void rollback();
  bool inTransaction() const { return inTransaction_; }

  // Cross-file work: ATTACH refuses to run inside a transaction.
  void attach(const QString& path, const QString& alias);
  // The same, the file opened read-only: nothing written through the alias reaches it.
  void attachReadOnly(const QString& path, const QString& alias);
  void detach(const QString& alias);

  // Catalog: user tables in a stable (case-insensitive name) order, and the columns of one.
  QStringList tables() const;
  QList<ColumnInfo> columns(const QString& table) const;
  // A table (not a view) of the file, or of the attached file schema names; names compare
  // without case. Throws DbError when the file's names cannot be read (another program keeps it
  // locked, it is damaged): a table is never said to be missing for that.
  bool tableExists(const QString& table, const QString& schema = QStringLiteral("main")) const;
  // The same as the file's names stood at this connection's last statement, with no statement of
  // its own: for a check right after a statement that named the table.
  bool tableExistsAsLastRead(const QString& table, const QString& schema = QStringLiteral("main")) const;
  // Index names of a table as the Jet name (the part after "<table>_").
  QStringList indexes(const QString& table) const;

  QSqlDatabase& handle() { return db_; }

 private:
  int run(const QString& sql, const QVariantList& params, bool translate, Recordset* out);
  void mendCounterRows();
  QSqlDatabase db_;
  QString name_;
  QString connectionString_;
  QString canonical_;
  int lockWaitMs_ = kLockWaitMs;
  bool inTransaction_ = false;
};

// Rows of a query, read whole when opened, so a routine can change the table it walks.
class Recordset {
 public:
  Recordset() = default;
  int rowCount() const { return rows_.size(); }
  int fieldCount() const { return fields_.size(); }
  bool isEmpty() const { return rows_.isEmpty(); }
  const QStringList& fieldNames() const { return fields_; }
  int fieldIndex(const QString& name) const;  // -1 when absent (case-insensitive)
  QVariant value(int row, int field) const;
  QVariant value(int row, const QString& field) const;  // throws DbError for an unknown field
  bool isNull(int row, const QString& field) const;
  QString text(int row, const QString& field) const { return value(row, field).toString(); }
  const QVector<QVariantList>& rows() const { return rows_; }

 private:
  friend class Connection;
  QStringList fields_;
  QVector<QVariantList> rows_;
};

// Commits on commit(); rolls back when destroyed without it (also during an exception).
class Transaction {
 public:
  explicit Transaction(Connection& c);
  ~Transaction();
  void commit();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

 private:
  Connection& c_;
  bool done_ = false;
};

// A unit of work that nests: inside an open transaction it is a savepoint (released on commit(),
// rolled back to and released when destroyed without it, so a failure undoes only its own part
// and the outer transaction goes on); with no transaction open it opens, commits or rolls back
// its own, as Transaction does. Guards nest to any depth.
class Savepoint {
 public:
  explicit Savepoint(Connection& c);
  ~Savepoint();
  void commit();
  Savepoint(const Savepoint&) = delete;
  Savepoint& operator=(const Savepoint&) = delete;

 private:
  Connection& c_;
  QString name_;  // empty when the guard owns the transaction
  bool done_ = false;
};

// An attached file for the life of the object; DETACH when it goes.
class Attachment {
 public:
  Attachment(Connection& c, const QString& path, const QString& alias);
  ~Attachment();
  Attachment(const Attachment&) = delete;
  Attachment& operator=(const Attachment&) = delete;

 private:
  Connection& c_;
  QString alias_;
};

// A text bound as a value: an empty text stays an empty text (never Null).
inline QVariant TextValue(const QString& s) { return s.isNull() ? QVariant(QString(QLatin1String(""))) : QVariant(s); }

// A Null column reads as empty text.
inline QString TextOf(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

}  // namespace tq::db

#pragma once
// The data control: a connection string and a record source whose rows it holds in memory,
// the current row, and the writes of single rows back to the base table by key. Tree grids
// bind to it; a window may also use it on its own (read the rows, write a value, add a row).
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QVector>
#include <memory>

#include "platform/db/Database.h"

namespace tq::treegrid {

class DataControl : public QObject {
  Q_OBJECT

 public:
  explicit DataControl(QObject* parent = nullptr);
  ~DataControl() override;

  // "Provider=...;Data Source=<path>;..." or a plain path. Takes effect at the next refresh.
  // The control then opens a connection of its own (and stops using an owner's connection).
  void setConnectionString(const QString& connectionString);
  // The connection string of the connection the control uses (its owner's when it has one).
  QString connectionString() const;

  // Uses its owner's open connection from the next refresh on, instead of one of its own, so
  // the owner's transactions and writes and the control's are on one connection. The control
  // never opens or closes it; the owner keeps it alive while the control uses it (or gives
  // nullptr first). nullptr: back to a connection of the control's own.
  void setConnection(tq::db::Connection* connection);
  bool usesOwnersConnection() const { return owners_ != nullptr; }

  // A table name, "[table]", or a SELECT in the Jet dialect. Takes effect at the next refresh.
  void setRecordSource(const QString& recordSource);
  // A SELECT with '?' marks and the values bound to them (values from users, files or the
  // network never enter the text).
  void setRecordSource(const QString& recordSource, const QVariantList& values);
  QString recordSource() const { return recordSource_; }
  QVariantList recordSourceValues() const { return recordSourceValues_; }

  // The table that writes go to. Empty: taken from the record source (the table itself, or the
  // first table after FROM of a SELECT).
  void setBaseTable(const QString& table);
  QString baseTable() const;

  // The field that identifies a row of the base table, or several separated by commas (rows are
  // then written by all of them). Empty: the table's COUNTER column.
  void setKeyField(const QString& field);
  QString keyField() const;

  // Opens the connection when needed (again when the connection string changed) and re-runs
  // the record source; the rows replace the rows held. Throws tq::db::DbError: then no rows are
  // held and the connection stays open when it could be opened.
  void refresh();
  // Points the control at another database and table and refreshes it (the parking of a
  // control, so that its former file is free to be compacted).
  void park(const QString& connectionString, const QString& table);
  // Releases the rows and the connection of the control's own; an owner's connection stays open
  // and is used again by the next refresh.
  void close();

  // True after a successful refresh (the control holds a recordset).
  bool isActive() const { return active_; }
  // The connection of the recordset; nullptr while the control holds none.
  tq::db::Connection* connection();

  // Rows, as read by the last refresh and changed through this control since.
  int rowCount() const { return rows_.size(); }
  const QStringList& fieldNames() const { return fields_; }
  int fieldIndex(const QString& field) const;  // -1 when absent (case-insensitive)
  QVariant value(int row, int field) const;
  QVariant value(int row, const QString& field) const;
  const QVariantList& rowValues(int row) const;
  // The row whose key field holds key, or -1.
  int findRow(const QVariant& key) const;

  // The current row (-1 for none). Bound grids keep it on their focused node and follow it.
  int currentRow() const { return current_; }
  void setCurrentRow(int row);
  QVariant currentValue(const QString& field) const { return value(current_, field); }

  // True when field is a column of the base table (written back); other fields (computed
  // columns of a join) are display-only.
  bool isWritable(const QString& field) const;

  // Changes fields of a row: the writable ones are written to the base table by the row's key
  // in one statement; display-only ones change only the row held. On failure nothing changes,
  // errorOccurred is emitted and false returned. valuesChanged follows a success.
  bool setValue(int row, const QString& field, const QVariant& value);
  bool setValues(int row, const QVariantMap& values);

  // Inserts a row into the base table from the writable fields given and appends it to the
  // rows held (read back from the table, so defaults and the new COUNTER value are in it;
  // display-only fields take the values given). Returns the new row's key, or an invalid
  // QVariant after errorOccurred.
  QVariant addRow(const QVariantMap& values);

  // The message of the last failed write (empty after a success), and the failure whole: with
  // the engine's code and the file when the database refused it.
  QString lastError() const { return lastFailure_.message(); }
  const tq::db::DbError& lastFailure() const { return lastFailure_; }

 signals:
  void aboutToRefresh();
  // The rows were replaced (also after a failed refresh or close, then with no rows).
  void refreshed();
  void rowInserted(int row);
  // A completed change of fields of a row, written where writable.
  void valuesChanged(int row, const QStringList& fields);
  void currentRowChanged(int row);
  // A write failed; the message is the database's.
  void errorOccurred(const QString& message);

 private:
  // Forgets the rows and fields of the last refresh (owners are told first).
  void clearRows();
  void fail(const QString& message);
  void fail(const tq::db::DbError& error);
  // The connection in use: the owner's or the control's own (nullptr when none is open).
  tq::db::Connection* current() const;
  bool ensureBaseColumns();
  QString resolvedKeyField() const;

  QString connectionString_;
  QString openedConnectionString_;
  QString recordSource_;
  QVariantList recordSourceValues_;
  QString baseTable_;
  QString keyField_;
  std::unique_ptr<tq::db::Connection> connection_;
  tq::db::Connection* owners_ = nullptr;
  QStringList fields_;
  QVector<QVariantList> rows_;
  bool active_ = false;
  int current_ = -1;
  tq::db::DbError lastFailure_{QString()};
  // Columns of the base table, read once per refresh.
  QList<tq::db::ColumnInfo> baseColumns_;
  bool baseColumnsRead_ = false;
};

// The SELECT that a record source stands for ("SELECT * FROM [t]" for a table name).
QString recordSourceSql(const QString& recordSource);
// The table a record source writes to: the table itself, or the first table after FROM of a
// SELECT (outside brackets, quotes and parentheses); empty when none can be found.
QString baseTableOf(const QString& recordSource);

}  // namespace tq::treegrid

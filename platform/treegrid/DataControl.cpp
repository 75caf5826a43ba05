/*
 * Runs a record source over a connection, keeps the result in memory and writes single rows back
 * with statements it builds itself. A record source or connection string is only noted when set;
 * refresh() drops the old rows, opens or keeps the connection, runs the query and signals, and
 * later reads come from memory. Which fields can be written depends on the base table's columns,
 * looked up when first needed and kept until the rows are cleared or the table is set anew. Writes
 * reach the database before the held rows; their failures are stored and signalled, while
 * refresh() throws.
 */
#include "platform/treegrid/DataControl.h"

#include <QRegularExpression>

#include "platform/db/JetSql.h"
#include "platform/ui/FormRegistry.h"

namespace tq::treegrid {

namespace {

// Removes one outer pair only: " [Node List] " gives "Node List". The size check keeps a lone
// quote mark from counting as both ends of a pair.
QString stripBrackets(QString name) {
  name = name.trimmed();
  if (name.size() >= 2 && ((name.startsWith('[') && name.endsWith(']')) || (name.startsWith('"') && name.endsWith('"'))))
    name = name.mid(1, name.size() - 2);
  return name;
}

bool isSelect(const QString& recordSource) {
  // The word boundary keeps a table called "Selection" a table name; one opening parenthesis
  // before the keyword is allowed.
  static const QRegularExpression re(R"(^\s*\(?\s*(SELECT|TRANSFORM|WITH)\b)", QRegularExpression::CaseInsensitiveOption);
  return re.match(recordSource).hasMatch();
}

const QVariantList& emptyRow() {
  // Static, because rowValues() returns a reference that must outlive the call.
  static const QVariantList row;
  return row;
}

}  // namespace

QString recordSourceSql(const QString& recordSource) {
  if (isSelect(recordSource)) return recordSource;
  return "SELECT * FROM [" + stripBrackets(recordSource) + "]";
}

QString baseTableOf(const QString& recordSource) {
  if (!isSelect(recordSource)) return stripBrackets(recordSource);
  const QString s = recordSource;
  // Only a FROM at depth 0 counts. In "SELECT (SELECT Max(b) FROM x) FROM [Node List]" the first
  // FROM stands at depth 1 and is passed over, and the second yields "Node List".
  int depth = 0;
  for (int i = 0; i < s.size(); ++i) {
    const QChar c = s[i];
    if (c == '\'' || c == '"') {
      // Jumps to the closing quote, so a FROM or a parenthesis inside a literal is not seen. A
      // doubled quote, as in 'it''s', reads as two literals side by side, with the same result. An
      // unclosed one gives an empty name.
      const int end = s.indexOf(c, i + 1);
      if (end < 0) return {};
      i = end;
      continue;
    }
    if (c == '[') {
      const int end = s.indexOf(']', i + 1);
      if (end < 0) return {};
      i = end;
      continue;
    }
    if (c == '(') ++depth;
    else if (c == ')') --depth;
    else if (depth == 0 && (c == 'F' || c == 'f') && (i == 0 || !(s[i - 1].isLetterOrNumber() || s[i - 1] == '_')) &&
             s.mid(i, 4).compare("FROM", Qt::CaseInsensitive) == 0 &&
             (i + 4 >= s.size() || !(s[i + 4].isLetterOrNumber() || s[i + 4] == '_'))) {
      int j = i + 4;
      while (j < s.size() && s[j].isSpace()) ++j;
      if (j >= s.size()) return {};
      if (s[j] == '[') {
        const int end = s.indexOf(']', j + 1);
        return end < 0 ? QString() : s.mid(j + 1, end - j - 1);
      }
      if (s[j] == '"') {
        const int end = s.indexOf('"', j + 1);
        return end < 0 ? QString() : s.mid(j + 1, end - j - 1);
      }
      // An unquoted name ends at the first other character: "FROM Nodes, Links" and "FROM Nodes AS
      // n" both give "Nodes".
      int k = j;
      while (k < s.size() && (s[k].isLetterOrNumber() || s[k] == '_' || s[k] == '$')) ++k;
      return s.mid(j, k - j);
    }
  }
  return {};
}

DataControl::DataControl(QObject* parent) : QObject(parent) {
  // The window is deleted only later; its file must be free for compaction right away.
  connect(&ui::FormUnloads::instance(), &ui::FormUnloads::formUnloaded, this,
          [this](QWidget* form) {
            // Climbs the parents, so the control reacts when its form unloads however deep it sits
            // in it, and ignores other forms.
            const QObject* o = this->parent();
            while (o && o != form) o = o->parent();
            if (o) close();
          },
          Qt::DirectConnection);
}

DataControl::~DataControl() = default;

void DataControl::setConnectionString(const QString& connectionString) {
  connectionString_ = connectionString;
  // Only the pointer is dropped. A connection of the control's own stays open until refresh()
  // compares the strings and replaces it.
  owners_ = nullptr;
}

QString DataControl::connectionString() const { return owners_ ? owners_->connectionString() : connectionString_; }

void DataControl::setConnection(tq::db::Connection* connection) {
  owners_ = connection;
  if (owners_) {
    // The control's own connection is closed at once, not at the next refresh; the rows held stay
    // until then.
    connection_.reset();
    openedConnectionString_.clear();
  }
}

tq::db::Connection* DataControl::current() const { return owners_ ? owners_ : connection_.get(); }

void DataControl::setRecordSource(const QString& recordSource) {
  recordSource_ = recordSource;
  // Values of the former source must not be bound to the new text.
  recordSourceValues_.clear();
}

void DataControl::setRecordSource(const QString& recordSource, const QVariantList& values) {
  recordSource_ = recordSource;
  recordSourceValues_ = values;
}

void DataControl::setBaseTable(const QString& table) {
  baseTable_ = stripBrackets(table);
  // The columns known so far belong to the former table, so the next check of a field reads them
  // again.
  baseColumnsRead_ = false;
}

QString DataControl::baseTable() const { return baseTable_.isEmpty() ? baseTableOf(recordSource_) : baseTable_; }

void DataControl::setKeyField(const QString& field) { keyField_ = field; }

QString DataControl::keyField() const { return keyField_; }

tq::db::Connection* DataControl::connection() {
  tq::db::Connection* c = current();
  // Also null after a failed refresh, even though the connection itself may still be open.
  return active_ && c && c->isOpen() ? c : nullptr;
}

void DataControl::clearRows() {
  // Sent before anything is cleared, so listeners can still read the old rows and the current row.
  emit aboutToRefresh();
  fields_.clear();
  rows_.clear();
  active_ = false;
  current_ = -1;
  baseColumns_.clear();
  baseColumnsRead_ = false;
}

void DataControl::refresh() {
  clearRows();
  try {
    // The control's own connection is reused while it is open and was opened with the same string;
    // an owner's connection skips this step.
    if (!owners_ && (!connection_ || !connection_->isOpen() || openedConnectionString_ != connectionString_)) {
      connection_.reset();
      openedConnectionString_.clear();
      // When opening throws, no connection and no opened string are left behind, so the next
      // refresh tries again.
      auto c = std::make_unique<tq::db::Connection>(connectionString_);
      connection_ = std::move(c);
      openedConnectionString_ = connectionString_;
    }
    // Thrown inside the try block, so listeners hear of this failure as of any other.
    if (recordSource_.trimmed().isEmpty()) throw tq::db::DbError("The record source is empty.");
    tq::db::Recordset rs = current()->query(recordSourceSql(recordSource_), recordSourceValues_);
    fields_ = rs.fieldNames();
    rows_ = rs.rows();
    active_ = true;
    // A query without rows leaves the control active with current row -1.
    if (!rows_.isEmpty()) current_ = 0;
  } catch (...) {
    // Listeners must learn that the rows are gone before the caller gets the exception, or they
    // would go on showing the old ones.
    emit currentRowChanged(current_);
    emit refreshed();
    throw;
  }
  // Bound grids rebuild on refreshed and keep their own focus; the first row is current
  // for those who read the control alone.
  emit currentRowChanged(current_);
  emit refreshed();
}

void DataControl::park(const QString& connectionString, const QString& table) {
  setConnectionString(connectionString);
  // This overload also clears the bound values, which a plain table name does not take.
  setRecordSource(table);
  setBaseTable({});
  refresh();
}

void DataControl::close() {
  clearRows();
  connection_.reset();
  openedConnectionString_.clear();
  emit currentRowChanged(current_);
  emit refreshed();
}

int DataControl::fieldIndex(const QString& field) const {
  for (int i = 0; i < fields_.size(); ++i)
    if (fields_[i].compare(field, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QVariant DataControl::value(int row, int field) const {
  if (row < 0 || row >= rows_.size() || field < 0 || field >= rows_[row].size()) return {};
  return rows_[row][field];
}

QVariant DataControl::value(int row, const QString& field) const { return value(row, fieldIndex(field)); }

const QVariantList& DataControl::rowValues(int row) const {
  return row >= 0 && row < rows_.size() ? rows_[row] : emptyRow();
}

// Compares keys as text, so a number 12 finds a row holding "12". A null key finds nothing, not
// even a row whose key is null.
int DataControl::findRow(const QVariant& key) const {
  const int k = fieldIndex(resolvedKeyField());
  if (k < 0 || key.isNull()) return -1;
  const QString wanted = key.toString();
  for (int r = 0; r < rows_.size(); ++r)
    if (!rows_[r][k].isNull() && rows_[r][k].toString() == wanted) return r;
  return -1;
}

void DataControl::setCurrentRow(int row) {
  // An index out of range selects no row instead of being refused.
  if (row < -1 || row >= rows_.size()) row = -1;
  // Without this stop, a listener that sets the row again in answer to the signal would set off
  // another round.
  if (row == current_) return;
  current_ = row;
  emit currentRowChanged(row);
}

bool DataControl::ensureBaseColumns() {
  if (baseColumnsRead_) return true;
  if (!connection()) return false;
  const QString table = baseTable();
  if (table.isEmpty()) return false;
  try {
    baseColumns_ = current()->columns(table);
  } catch (const tq::db::DbError&) {
    // A table whose columns cannot be read counts as having none: its fields are display-only, and
    // the query is not repeated until the rows are cleared or the table is set again. A missing
    // connection, by contrast, is not remembered.
    baseColumns_.clear();
  }
  baseColumnsRead_ = true;
  return true;
}

bool DataControl::isWritable(const QString& field) const {
  // The columns are read on first use, which changes the cache behind a const method.
  auto* self = const_cast<DataControl*>(this);
  if (!self->ensureBaseColumns()) return false;
  for (const auto& c : baseColumns_)
    if (c.name.compare(field, Qt::CaseInsensitive) == 0) return true;
  return false;
}

QString DataControl::resolvedKeyField() const {
  // A key set by the owner is returned as given, possibly as a list with commas; otherwise the
  // first COUNTER column is the key, or an empty name when there is none.
  if (!keyField_.isEmpty()) return keyField_;
  auto* self = const_cast<DataControl*>(this);
  self->ensureBaseColumns();
  for (const auto& c : baseColumns_)
    if (c.type == "COUNTER") return c.name;
  return {};
}

void DataControl::fail(const QString& message) { fail(tq::db::DbError(message)); }

void DataControl::fail(const tq::db::DbError& error) {
  lastFailure_ = error;
  emit errorOccurred(error.message());
}

bool DataControl::setValue(int row, const QString& field, const QVariant& value) {
  QVariantMap values;
  values.insert(field, value);
  return setValues(row, values);
}

bool DataControl::setValues(int row, const QVariantMap& values) {
  // Clears the failure of an earlier write, so lastError() speaks of this one alone.
  lastFailure_ = tq::db::DbError(QString());
  if (row < 0 || row >= rows_.size()) {
    fail("Either BOF or EOF is True, or the current record has been deleted.");
    return false;
  }
  QStringList changed;
  QStringList setList;
  QVariantList params;
  for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
    // A single unknown name rejects the whole change, before the database is touched.
    if (fieldIndex(it.key()) < 0) {
      fail(QString("Item cannot be found in the collection corresponding to the requested name or ordinal. (%1)")
               .arg(it.key()));
      return false;
    }
    // Other fields stay out of the statement and change only in the held row below; when none is
    // writable, no UPDATE runs at all.
    if (isWritable(it.key())) {
      setList << db::QuoteIdentifier(it.key()) + " = ?";
      params << it.value();
    }
  }
  if (!setList.isEmpty()) {
    // A key of several fields ("ScoreType, Frequency") names a row by all of them.
    QStringList where;
    // With the key "ScoreType, Frequency" and a new Score, the statement is, apart from quoting,
    // UPDATE t SET Score = ? WHERE ScoreType = ? AND Frequency = ?. The parameters follow the same
    // order: new values first, then the key.
    for (const QString& part : resolvedKeyField().split(',', Qt::SkipEmptyParts)) {
      const QString key = part.trimmed();
      const int k = fieldIndex(key);
      // One unusable part voids the whole key, since a WHERE with the remaining parts could match
      // other rows too. A null part is unusable because "= ?" does not match null in SQL.
      if (key.isEmpty() || k < 0 || rows_[row][k].isNull()) {
        where.clear();
        break;
      }
      where << db::QuoteIdentifier(key) + " = ?";
      // Takes the key from the held row, which still has its former value, so a change of the key
      // field itself finds the right row.
      params << rows_[row][k];
    }
    if (where.isEmpty()) {
      fail(QString("The row of table '%1' cannot be written: it has no key.").arg(baseTable()));
      return false;
    }
    try {
      const int n =
          current()->executeNative(QString("UPDATE %1 SET %2 WHERE %3")
                                       .arg(db::QuoteIdentifier(baseTable()), setList.join(", "), where.join(" AND ")),
                                   params);
      // The statement ran but no row had this key any more, so the held row is left as it was.
      if (n == 0) {
        fail("Row cannot be located for updating. Some values may have been changed since it was last read.");
        return false;
      }
    } catch (const tq::db::DbError& e) {
      fail(e);
      return false;
    }
  }
  // Keep the field order of the record for the change notice.
  for (int f = 0; f < fields_.size(); ++f) {
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
      if (fields_[f].compare(it.key(), Qt::CaseInsensitive) == 0) {
        // Reached only when the database took the change or nothing had to be written, so a
        // failure leaves the held row untouched.
        rows_[row][f] = it.value();
        changed << fields_[f];
      }
    }
  }
  emit valuesChanged(row, changed);
  return true;
}

QVariant DataControl::addRow(const QVariantMap& values) {
  lastFailure_ = tq::db::DbError(QString());
  if (!connection()) {
    fail("Operation is not allowed when the object is closed.");
    return {};
  }
  const QString table = baseTable();
  QStringList columns;
  QVariantList params;
  for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
    // Names that are no column of the base table are left out of the INSERT and, unlike in
    // setValues(), are no error.
    if (isWritable(it.key())) {
      columns << it.key();
      params << it.value();
    }
  }
  const QString key = resolvedKeyField();
  QVariant newKey;
  tq::db::Recordset back;
  try {
    const qint64 id = current()->insert(table, columns, params);
    bool keyGiven = false;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
      if (it.key().compare(key, Qt::CaseInsensitive) == 0) {
        newKey = it.value();
        keyGiven = true;
      }
    // The id that insert() returned is the key only when the caller gave no value for the key
    // field.
    if (!keyGiven) newKey = id;
    if (!key.isEmpty())
      back = current()->query(
          QString("SELECT * FROM %1 WHERE %2 = ?").arg(db::QuoteIdentifier(table), db::QuoteIdentifier(key)), {newKey});
  } catch (const tq::db::DbError& e) {
    fail(e);
    return {};
  }
  QVariantList row;
  row.reserve(fields_.size());
  for (const QString& f : fields_) {
    QVariant v;
    bool found = false;
    if (!back.isEmpty()) {
      const int i = back.fieldIndex(f);
      if (i >= 0 && isWritable(f)) {
        v = back.value(0, i);
        found = true;
      }
    }
    // For fields the table did not supply, the caller's value is used and the rest stay invalid.
    // The key field gets the new key even when no row was read back.
    if (!found) {
      for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        if (it.key().compare(f, Qt::CaseInsensitive) == 0) v = it.value();
      if (f.compare(key, Qt::CaseInsensitive) == 0) v = newKey;
    }
    // One value for each field, found or not: the key lookups index a row by field position
    // without a check of its length.
    row << v;
  }
  // Appended at the end whatever the order or filter of the record source; the next refresh
  // decides its real place. With five rows held, rowInserted carries 5, and the current row does
  // not move.
  rows_.push_back(row);
  emit rowInserted(rows_.size() - 1);
  return newKey;
}

}  // namespace tq::treegrid

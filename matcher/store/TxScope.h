#pragma once
// A transaction that joins the one already open on the connection, or opens, commits and (on an
// error) rolls back its own. Lets a routine with a transaction of its own run inside a larger one.
#include <QString>
#include <QVariant>

#include "platform/db/Database.h"

namespace tq::store {

class TxScope {
 public:
  explicit TxScope(db::Connection& c) : c_(c), own_(!c.inTransaction()) {
    if (own_) c_.beginTransaction();
  }
  ~TxScope() {
    if (own_ && !done_) c_.rollback();
  }
  void commit() {
    done_ = true;
    if (own_) c_.commit();
  }
  TxScope(const TxScope&) = delete;
  TxScope& operator=(const TxScope&) = delete;

 private:
  db::Connection& c_;
  bool own_;
  bool done_ = false;
};

// A text bound as a value: an empty text stays an empty text (never Null).
inline QVariant TextValue(const QString& s) { return s.isNull() ? QVariant(QString(QLatin1String(""))) : QVariant(s); }

// A Null column reads as empty text.
inline QString TextOf(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

}  // namespace tq::store

#pragma once
// A statement compiled once and run for the many rows of one write.
#include <QString>
#include <QVariant>
#include <memory>

class QSqlDriver;
class QSqlError;
class QSqlQuery;

namespace tq::db {

class Connection;

// Each execute binds new values to the '?' placeholders. Not for a SELECT; it must go before
// its connection is closed.
class Statement {
 public:
  Statement(Statement&&) noexcept;
  Statement& operator=(Statement&&) noexcept;
  ~Statement();
  // Returns the number of rows changed. Throws DbError.
  int execute(const QVariantList& params = {});

 private:
  friend Statement prepare(Connection& connection, const QString& sql);
  Statement(std::unique_ptr<QSqlQuery> query, const QString& text, const QString& file);
  std::unique_ptr<QSqlQuery> query_;
  QString text_;
  QString file_;
};

// Prepares one statement (Jet dialect, translated) on an open connection. Throws DbError.
Statement prepare(Connection& connection, const QString& sql);

// translateJetSql, with the translations this thread made last kept.
QString translatedJetSql(const QString& jet);

// The engine's result code of a failure the driver reported: the extended code when the
// driver's handle still holds it, else the driver's own; 0 when the driver gave none.
int EngineErrorCode(const QSqlError& error, const QSqlDriver* driver);
// The engine's words for a failure, without the driver's own note ("Unable to fetch row").
QString EngineText(const QSqlError& error);

}  // namespace tq::db

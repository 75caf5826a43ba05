/*
 * Compiles a statement once on an open connection so that it can be run repeatedly with other
 * values. prepare hands the finished query to a Statement together with its translated text and
 * file path, which execute needs to describe a later failure. Failures surface as exceptions, from
 * either step.
 */
#include "platform/db/Statement.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <sqlite3.h>

#include "platform/db/Database.h"

namespace tq::db {

Statement prepare(Connection& connection, const QString& sql) {
  if (!connection.isOpen()) throw DbError("Operation is not allowed when the object is closed.");
  const QString text = translatedJetSql(sql);
  QSqlDatabase& db = connection.handle();
  // As for every statement: a schema changed through another connection is read first.
  const QVariant h = db.driver()->handle();
  // The driver's handle is untyped, so its type name is checked before the cast. Without a live
  // SQLite handle the schema read is skipped.
  if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
    if (sqlite3* handle = *static_cast<sqlite3* const*>(h.constData()))
      sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master WHERE 0", nullptr, nullptr, nullptr);
  auto q = std::make_unique<QSqlQuery>(db);
  q->setForwardOnly(true);
  if (!q->prepare(text))
    throw StatementError(EngineText(q->lastError()), text, EngineErrorCode(q->lastError(), q->driver()),
                         connection.path());
  return Statement(std::move(q), text, connection.path());
}

Statement::Statement(std::unique_ptr<QSqlQuery> query, const QString& text, const QString& file)
    : query_(std::move(query)), text_(text), file_(file) {}
Statement::Statement(Statement&&) noexcept = default;
Statement& Statement::operator=(Statement&&) noexcept = default;
Statement::~Statement() = default;

int Statement::execute(const QVariantList& params) {
  // A Statement that has been moved from no longer owns a query and is refused here.
  if (!query_) throw DbError("Operation is not allowed when the object is closed.");
  for (int i = 0; i < params.size(); ++i) query_->bindValue(i, params[i]);
  if (!query_->exec())
    throw StatementError(EngineText(query_->lastError()), text_, EngineErrorCode(query_->lastError(), query_->driver()),
                         file_);
  // The driver reports -1 when it has no row count to give, as for a SELECT; callers get 0 then.
  const int affected = query_->numRowsAffected();
  return affected < 0 ? 0 : affected;
}

}  // namespace tq::db

/*
 * Turns SQL script files into single statements and runs them in order on a connection the caller
 * owns. No transaction is opened here, so a caller that wants all or nothing must wrap the call in
 * one.
 */
#include "data/generator/SqlScript.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tq::data {

QStringList SplitSqlStatements(const QString& script) {
  QStringList out;
  QString cur;
  QChar quote;  // the quote character of the text being read, or null outside quotes
  const int n = script.size();
  for (int i = 0; i < n; ++i) {
    const QChar c = script[i];
    if (!quote.isNull()) {
      cur += c;
      if (c == quote) quote = QChar();  // a doubled quote closes and reopens: the text goes on
      continue;
    }
    if (c == '\'' || c == '"') {
      quote = c;
      cur += c;
      continue;
    }
    if (c == '-' && i + 1 < n && script[i + 1] == '-') {
      while (i < n && script[i] != '\n') ++i;
      cur += '\n';
      continue;
    }
    if (c == ';') {
      const QString s = cur.trimmed();
      if (!s.isEmpty()) out << s;
      cur.clear();
      continue;
    }
    cur += c;
  }
  // The last statement may lack its semicolon.
  const QString s = cur.trimmed();
  if (!s.isEmpty()) out << s;
  return out;
}

QStringList ReadSqlFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) throw db::DbError(QString("Cannot read %1.").arg(path));
  return SplitSqlStatements(QString::fromUtf8(f.readAll()));
}

void RunSqlFile(db::Connection& connection, const QString& path) {
  for (const QString& statement : ReadSqlFile(path)) {
    try {
      connection.execute(statement);
    } catch (const db::DbError& e) {
      // The statement is cut to 300 characters to keep the message readable.
      throw db::DbError(QString("%1: %2\n  in: %3").arg(QFileInfo(path).fileName(), e.message(), statement.left(300)));
    }
  }
}

QStringList SqlFilesIn(const QString& folder) {
  QStringList files;
  const QDir dir(folder);
  for (const QString& name : dir.entryList({"*.sql"}, QDir::Files, QDir::Name)) files << dir.filePath(name);
  return files;
}

}  // namespace tq::data

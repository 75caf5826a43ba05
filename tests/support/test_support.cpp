#include "test_support.h"

#include <QFile>

#include "platform/db/Database.h"

namespace tq::test {

ScratchDir::ScratchDir() : dir_(QDir::tempPath() + "/tq-test-XXXXXX") {}

QString appDir() {
  const QString fromEnv = qEnvironmentVariable("TQ_APP_DIR");
  return fromEnv.isEmpty() ? QStringLiteral(TQ_APP_DIR) : fromEnv;
}

QString fixturesDir() { return QStringLiteral(TQ_FIXTURES_DIR); }

bool DamageFirstPageOf(const QString& databasePath, const QString& table) {
  qint64 root = 0, pageSize = 0;
  {
    db::Connection c(databasePath);
    root = c.scalar("SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = ?", {table}).toLongLong();
    pageSize = c.scalar("PRAGMA page_size").toLongLong();
  }
  QFile f(databasePath);
  if (root < 1 || pageSize < 512 || !f.open(QIODevice::ReadWrite) || !f.seek((root - 1) * pageSize)) return false;
  return f.write(QByteArray(pageSize, '\xA5')) == pageSize;
}

}  // namespace tq::test

#include "test_support.h"

namespace tq::test {

ScratchDir::ScratchDir() : dir_(QDir::tempPath() + "/tq-test-XXXXXX") {}

QString appDir() {
  const QString fromEnv = qEnvironmentVariable("TQ_APP_DIR");
  return fromEnv.isEmpty() ? QStringLiteral(TQ_APP_DIR) : fromEnv;
}

QString fixturesDir() { return QStringLiteral(TQ_FIXTURES_DIR); }

}  // namespace tq::test

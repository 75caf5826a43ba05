// Database files of any bytes (mutated SQLite files) through the knowledge-base and results-file
// identification: no crash, the file is never written, and an identified file has a known type
// and a version of at least 1.
#include <QCryptographicHash>
#include <QFile>

#include "FuzzSupport.h"
#include "kb/Identify.h"

using namespace tq;

namespace {

QByteArray digest(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::ensureApplication();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString path = fuzz::scratch().filePath("candidate.zyn");
  for (const char* side : {"", "-journal", "-wal", "-shm"}) QFile::remove(path + side);
  {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) fuzz::fail("cannot write the candidate file");
    f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  }
  const QByteArray before = digest(path);
  kb::DatabaseIdentity id;
  const bool known = kb::IdentifyDatabase(path, id);
  fuzz::check(digest(path) == before, "identification wrote to the file");
  for (const char* side : {"-journal", "-wal", "-shm"})
    fuzz::check(!QFile::exists(path + side), "identification left a file beside the database", side);
  if (known) {
    fuzz::check(id.DBType >= 0 && id.DBType <= 6, "an identified file has an unknown type", QString::number(id.DBType));
    fuzz::check(id.VersionID >= 1, "an identified file has a version below 1", QString::number(id.VersionID));
    fuzz::check(!id.IndexTableName.isEmpty(), "an identified file has no index table");
  }
  return 0;
}

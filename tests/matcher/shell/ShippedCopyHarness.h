#pragma once
// The matcher on copies of the shipped databases of the build's install folder, so that tests
// see the real system objects and references without ever writing to the shipped files.
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include "MatcherHarness.h"

namespace tq::test {

class ShippedCopyHarness : public MatcherHarness {
 protected:
  void SetUp() override {
    MatcherHarness::SetUp();
    for (const char* f : {"TQ_sys_models.zyn", "TQ_sys_instances.zyn", "TQ_sys.zyn", "TQ_ont.zyn", "TQ_compact.zyn"}) {
      const QString from = appDir() + "/DB/" + f;
      ASSERT_TRUE(QFileInfo::exists(from)) << from.toStdString();
      QFile::remove(db(f));
      ASSERT_TRUE(QFile::copy(from, db(f))) << f;
      QFile(db(f)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
  }
};

// The bytes of a file, to show that it was left as it was.
inline QByteArray fileDigest(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

}  // namespace tq::test

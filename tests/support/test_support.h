#pragma once
// Helpers shared by the test programs: scratch folders and the install folder.
#include <QString>
#include <QDir>
#include <QTemporaryDir>

namespace tq::test {

// A fresh scratch folder that is removed when the object goes.
class ScratchDir {
 public:
  ScratchDir();
  QString path() const { return dir_.path(); }
  QString file(const QString& name) const { return dir_.filePath(name); }

 private:
  QTemporaryDir dir_;
};

// The install folder the build wrote (build/app).
QString appDir();
// tests/fixtures.
QString fixturesDir();

}  // namespace tq::test

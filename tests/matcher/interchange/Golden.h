#pragma once
// Golden files of tests/fixtures/interchange: the bytes a routine must write. TQ_WRITE_GOLDEN=1
// writes them anew (to be checked by hand before they are committed).
#include <QFile>
#include <gtest/gtest.h>

#include "test_support.h"

namespace tq::test {

inline void ExpectGolden(const QString& name, const QByteArray& actual) {
  const QString path = fixturesDir() + "/interchange/" + name;
  if (qEnvironmentVariableIsSet("TQ_WRITE_GOLDEN")) {
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(actual);
    return;
  }
  QFile in(path);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
  EXPECT_EQ(in.readAll(), actual) << name.toStdString();
}

}  // namespace tq::test

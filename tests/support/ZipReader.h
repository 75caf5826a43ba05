#pragma once
// Reads the members of a zip file (stored or deflated), for tests of the files the programs write.
#include <QByteArray>
#include <QMap>
#include <QString>

namespace tq::test {

// Member name -> its bytes; empty when the file is not a readable zip.
QMap<QString, QByteArray> readZip(const QString& path);

}  // namespace tq::test

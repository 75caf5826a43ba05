// Another program of the system, for the tests:
//   tq_test_peer send <handle> <text> [dwData]   sends the text with its closing NUL; prints the answer
//   tq_test_peer sendraw <handle> <bytes>          sends that many 'x' bytes
//   tq_test_peer hold <database> <milliseconds>    keeps the database open, prints "ready" first
//   tq_test_peer lock <install folder> <milliseconds>  holds the matcher's install-folder lock,
//                                                  prints "ready" (or "refused") first
//   tq_test_peer claim <file>                      claims the file as an editor does, prints
//                                                  "ready" (or "refused"), holds it until stdin ends
//   tq_test_peer exclusive <database>              holds the database locked against readers
//                                                  (BEGIN EXCLUSIVE), prints "ready", until stdin ends
//   tq_test_peer reserved <database>               holds the database locked against writers only
//                                                  (BEGIN IMMEDIATE), prints "ready", until stdin ends
#include <QCoreApplication>
#include <QThread>
#include <cstdio>

#include "platform/db/Database.h"
#include "platform/db/FileClaim.h"
#include "platform/ipc/CopyData.h"

namespace {

// Until the test closes this program's input.
void holdUntilInputEnds() {
  while (std::fgetc(stdin) != EOF) {
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() >= 4 && (a[1] == "send" || a[1] == "sendraw")) {
    QByteArray data;
    if (a[1] == "send") data = a[3].toLatin1() + QByteArray(1, '\0');
    else data = QByteArray(a[3].toInt(), 'x');
    const quint32 dw = a.size() > 4 ? a[4].toUInt() : 0;
    quint32 answer = 0;
    if (!tq::ipc::SendCopyDataToHandle(a[2].toLongLong(), dw, data, &answer)) return 2;
    std::printf("%u\n", answer);
    return 0;
  }
  if (a.size() >= 4 && a[1] == "hold") {
    tq::db::Connection c(a[2]);
    std::printf("ready\n");
    std::fflush(stdout);
    QThread::msleep(a[3].toULong());
    return 0;
  }
  if (a.size() >= 4 && a[1] == "lock") {
    tq::ipc::InstanceLock lock("Tessor", a[2]);
    std::printf(lock.tryLock() ? "ready\n" : "refused\n");
    std::fflush(stdout);
    QThread::msleep(a[3].toULong());
    return 0;
  }
  if (a.size() >= 3 && a[1] == "claim") {
    tq::db::FileClaim claim(a[2]);
    std::printf(claim.tryClaim() == tq::db::FileClaim::Result::Claimed ? "ready\n" : "refused\n");
    std::fflush(stdout);
    holdUntilInputEnds();
    return 0;
  }
  if (a.size() >= 3 && (a[1] == "exclusive" || a[1] == "reserved")) {
    tq::db::Connection c(a[2]);
    c.executeNative(a[1] == "exclusive" ? "BEGIN EXCLUSIVE" : "BEGIN IMMEDIATE");
    std::printf("ready\n");
    std::fflush(stdout);
    holdUntilInputEnds();
    c.executeNative("ROLLBACK");
    return 0;
  }
  return 1;
}

/*
 * Runs the description server as a separate process on a scratch folder holding one small file,
 * and checks how it treats unfinished requests, aborted connections and bad test-route arguments.
 * Most checks go through raw sockets, so a test decides exactly which bytes arrive and when. What
 * the server still holds is read back from its /stats route, and polled because the other process
 * reacts in its own time. Each test must call startServer first, as the header timeout differs
 * between them.
 */
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <memory>
#include <vector>

#include "DescServerProcess.h"
#include "platform/net/HttpClient.h"

using tq::test::DescServerProcess;

namespace {

// Ends with its own line break, so the single one that get() adds after it makes the blank line
// that closes the request head.
const QByteArray kAuthorization = "Authorization: Basic " + QByteArray("tqbrowse:tessor4&2").toBase64() + "\r\n";

class DescServer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    QFile f(dir.filePath("list.zmx"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("a list");
    f.close();
  }
  void startServer(int headerTimeoutMs) {
    server = std::make_unique<DescServerProcess>(TQ_DESCSERVER, dir.path(), true,
                                                 QStringList{"--header-timeout-ms", QString::number(headerTimeoutMs)});
    ASSERT_GT(server->port(), 0);
  }

  // Gives null when no connection comes up within 10 s; callers test for that before using the
  // socket.
  std::unique_ptr<QTcpSocket> connectRaw() const {
    auto s = std::make_unique<QTcpSocket>();
    s->connectToHost(QHostAddress::LocalHost, quint16(server->port()));
    return s->waitForConnected(10000) ? std::move(s) : nullptr;
  }
  // One request as written, the whole answer as read until the server closes.
  QByteArray exchange(const QByteArray& request) const {
    auto s = connectRaw();
    if (!s) return {};
    s->write(request);
    // Relies on the server closing after its answer. The loop also ends after 10 s without data,
    // and the last readAll takes bytes that came in together with the close.
    QByteArray out;
    while (s->state() == QAbstractSocket::ConnectedState && s->waitForReadyRead(10000)) out += s->readAll();
    return out + s->readAll();
  }
  QByteArray get(const QByteArray& target) const {
    return exchange("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + kAuthorization + "\r\n");
  }
  QByteArray stats() const {
    return tq::net::HttpGet({server->url("/stats"), "tqbrowse", "tessor4&2", {}}).body;
  }
  // Waits until the server's own count says what is expected (it is another process).
  bool statsBecome(const QByteArray& expected) const {
    // Asks again every 50 ms for up to 60 s. Each question opens a connection of its own, which
    // the server counts, so an otherwise idle server reports 1 and not 0.
    QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
      if (stats() == expected) return true;
      QThread::msleep(50);
    }
    return false;
  }

  QTemporaryDir dir;
  std::unique_ptr<DescServerProcess> server;
};

}  // namespace

TEST_F(DescServer, ConnectionsThatNeverFinishTheirHeadersAreClosed) {
  startServer(500);
  // Nothing after the first line.
  auto quiet = connectRaw();
  ASSERT_TRUE(quiet);
  // The blank line is left out on purpose, so the server keeps waiting for the rest of the head.
  quiet->write("GET /list.zmx HTTP/1.1\r\nHost: 127.0.0.1\r\n");
  ASSERT_TRUE(quiet->waitForBytesWritten(10000));
  // The state is looked at first because waitForDisconnected returns false on a socket that is
  // already closed.
  EXPECT_TRUE(quiet->state() == QAbstractSocket::UnconnectedState || quiet->waitForDisconnected(30000));
  // A byte now and then does not keep a connection alive either: the headers have a deadline.
  auto dribble = connectRaw();
  ASSERT_TRUE(dribble);
  QDeadlineTimer deadline(30000);
  while (dribble->state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
    // One byte roughly every 100 ms is far more often than the 500 ms timeout, so a timer
    // restarted by each read would never fire; only a fixed deadline closes this connection.
    dribble->write("X");
    dribble->waitForBytesWritten(1000);
    dribble->waitForDisconnected(100);
  }
  EXPECT_EQ(dribble->state(), QAbstractSocket::UnconnectedState);
  // A request whose headers end in time is answered.
  EXPECT_TRUE(get("/list.zmx").endsWith("\r\n\r\na list"));
  EXPECT_TRUE(statsBecome("connections: 1 buffered: 0"));
}

TEST_F(DescServer, AbortedConnectionsLeaveNoBuffers) {
  // Far beyond the wait below: only the aborts can free what the connections held.
  startServer(600000);
  const int count = 200;
  // About 60,040 bytes with no closing blank line: below the 65,536 at which the server drops a
  // head by itself, so all 200 parts, some 12 MB, stay buffered.
  const QByteArray part = "GET /list.zmx HTTP/1.1\r\nX-Padding: " + QByteArray(60000, 'p') + "\r\n";
  std::vector<std::unique_ptr<QTcpSocket>> sockets;
  for (int i = 0; i < count; ++i) {
    sockets.push_back(connectRaw());
    ASSERT_TRUE(sockets.back());
    sockets.back()->write(part);
  }
  // The bytes must have left before the abort, which throws away what is still unwritten;
  // otherwise the server might have had nothing to free.
  for (auto& s : sockets) s->waitForBytesWritten(10000);
  for (auto& s : sockets) s->abort();
  sockets.clear();
  // Only the connection that asks is left, and it holds no bytes.
  EXPECT_TRUE(statsBecome("connections: 1 buffered: 0")) << stats().constData();
}

TEST_F(DescServer, TestRoutesRefuseLineBreaksInRedirectsAndStatusesOutOfRange) {
  startServer(10000);
  const QByteArray badRequest = "HTTP/1.1 400 ";
  // %0D and %0A decode to CR and LF. The three targets try both together, then each alone.
  for (const char* target : {"/redirect?to=%0D%0AX-Injected:%20yes", "/redirect?to=http://127.0.0.1/a%0Ab",
                             "/redirect?to=http://127.0.0.1/a%0Db"}) {
    const QByteArray answer = get(target);
    EXPECT_TRUE(answer.startsWith(badRequest)) << target << "\n" << answer.constData();
    EXPECT_FALSE(answer.contains("X-Injected")) << target;
    EXPECT_FALSE(answer.contains("Location:")) << target;
  }
  // 99 and 600 lie just outside the accepted 100 to 599, "2x" and the empty text are not numbers,
  // and the last value overflows an int.
  for (const char* status : {"0", "42", "99", "600", "1000", "-200", "2x", "", "99999999999"}) {
    const QByteArray answer = get(QByteArray("/status/") + status);
    EXPECT_TRUE(answer.startsWith(badRequest)) << status << "\n" << answer.constData();
  }
  // 599 is the upper bound and has no reason text of its own, so only the status is compared.
  EXPECT_TRUE(get("/status/599").startsWith("HTTP/1.1 599 "));
  EXPECT_TRUE(get("/status/200").startsWith("HTTP/1.1 200 "));
  EXPECT_TRUE(get("/redirect?to=/list.zmx").contains("\r\nLocation: /list.zmx\r\n"));
}

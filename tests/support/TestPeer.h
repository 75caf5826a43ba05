#pragma once
// The second program of the tests (tests/matcher/shell/tools/tq_test_peer.cpp) holding a file:
// started, its first line read, and let go when the object goes (or at release()). For tests
// whose target calls tq_uses_test_peer, which defines TQ_TEST_PEER.
#include <QByteArray>
#include <QProcess>
#include <QStringList>

namespace tq::test {

class TestPeer {
 public:
  // Only a guard against hanging: a loaded machine may start a program slowly.
  static constexpr int kPatienceMs = 120000;

  // Starts the peer with the arguments and waits for its first line ("ready", "refused").
  explicit TestPeer(const QStringList& arguments) {
    process_.start(QStringLiteral(TQ_TEST_PEER), arguments);
    if (process_.waitForStarted(kPatienceMs))
      while (!process_.canReadLine() && process_.state() == QProcess::Running && process_.waitForReadyRead(kPatienceMs)) {
      }
    firstLine_ = process_.readLine().trimmed();
  }
  ~TestPeer() { release(); }
  TestPeer(const TestPeer&) = delete;
  TestPeer& operator=(const TestPeer&) = delete;

  QByteArray firstLine() const { return firstLine_; }
  // Ends the holding modes (their input closes) and waits for the program to end.
  void release() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.closeWriteChannel();
    if (!process_.waitForFinished(kPatienceMs)) process_.kill();
    process_.waitForFinished(kPatienceMs);
  }

 private:
  QProcess process_;
  QByteArray firstLine_;
};

}  // namespace tq::test

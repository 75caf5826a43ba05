#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QThread>
#include <atomic>
#include <memory>
#include <sys/stat.h>
#include <vector>
#include <unistd.h>

#include "platform/ipc/CopyData.h"
#include "test_support.h"

using namespace tq::ipc;

namespace {

// Every test talks through a private folder of its own.
class Ipc : public ::testing::Test {
 protected:
  void SetUp() override { qputenv("TQ_IPC_DIR", QFile::encodeName(dir_.path())); }
  void TearDown() override { qunsetenv("TQ_IPC_DIR"); }
  tq::test::ScratchDir dir_;
};

}  // namespace

TEST_F(Ipc, NamesFollowTheFixedPattern) {
  const QString uid = QString::number(::getuid());
  const QString name = captionSocketName("Tessor - [Matcher]");
  EXPECT_TRUE(QRegularExpression("^tq-" + uid + "-[0-9a-f]{16}$").match(name).hasMatch()) << name.toStdString();
  EXPECT_NE(name, captionSocketName("Tessor"));
  EXPECT_EQ(handleSocketName(1234), "tq-" + uid + "-hwnd-1234");
  EXPECT_EQ(currentWindowHandle(), QCoreApplication::applicationPid());
  EXPECT_EQ(socketPath("x"), dir_.path() + "/x");
}

TEST_F(Ipc, SocketFolderMustBePrivate) {
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(socketDirectory()).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  // A folder of our own that others can enter is made private again and used.
  const QString open = dir_.file("open");
  QDir().mkpath(open);
  ::chmod(QFile::encodeName(open).constData(), 0755);
  qputenv("TQ_IPC_DIR", QFile::encodeName(open));
  EXPECT_EQ(socketDirectory(), open);
  ASSERT_EQ(::stat(QFile::encodeName(open).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  // A link, even to a private folder, is refused: nothing listens there, nothing is found, and
  // the single-copy lock never passes.
  const QString link = dir_.file("link");
  ASSERT_EQ(::symlink(QFile::encodeName(open).constData(), QFile::encodeName(link).constData()), 0);
  qputenv("TQ_IPC_DIR", QFile::encodeName(link));
  EXPECT_TRUE(socketDirectory().isEmpty());
  EXPECT_EQ(socketDirectoryPath(), link);
  {
    CopyDataListener l;
    EXPECT_FALSE(l.setCaption("Refused"));
    EXPECT_FALSE(l.listenOnHandle(77));
    EXPECT_FALSE(FindWindow("Refused", 200));
    InstanceLock lock("Refused");
    EXPECT_FALSE(lock.tryLock());
  }

  // Another user's folder is refused and left as it is.
  if (::getuid() == 0) {
    const QString foreign = dir_.file("foreign");
    QDir().mkpath(foreign);
    ::chmod(QFile::encodeName(foreign).constData(), 0755);
    ASSERT_EQ(::chown(QFile::encodeName(foreign).constData(), 4242, 4242), 0);
    qputenv("TQ_IPC_DIR", QFile::encodeName(foreign));
    EXPECT_TRUE(socketDirectory().isEmpty());
    ASSERT_EQ(::stat(QFile::encodeName(foreign).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
  }

  // A missing folder is made private.
  qputenv("TQ_IPC_DIR", QFile::encodeName(dir_.file("made")));
  ASSERT_EQ(socketDirectory(), dir_.file("made"));
  ASSERT_EQ(::stat(QFile::encodeName(dir_.file("made")).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(Ipc, FindWindowByCaption) {
  EXPECT_FALSE(FindWindow("Tessor - [Matcher]", 200));
  CopyDataListener l;
  ASSERT_TRUE(l.setCaption("Tessor - [Matcher]"));
  EXPECT_TRUE(FindWindow("Tessor - [Matcher]", 500));
  EXPECT_FALSE(FindWindow("Tessor", 200));

  // A second window cannot take a caption a live window listens on.
  CopyDataListener other;
  EXPECT_FALSE(other.setCaption("Tessor - [Matcher]"));

  // A new caption replaces the old one.
  ASSERT_TRUE(l.setCaption("Tessor"));
  EXPECT_FALSE(FindWindow("Tessor - [Matcher]", 200));
  EXPECT_TRUE(FindWindow("Tessor", 500));
  l.close();
  EXPECT_FALSE(FindWindow("Tessor", 200));
}

TEST_F(Ipc, LeftoverSocketFileIsReplaced) {
  const QString path = socketPath(captionSocketName("Stale"));
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  CopyDataListener l;
  EXPECT_TRUE(l.setCaption("Stale"));
  EXPECT_TRUE(FindWindow("Stale", 500));
}

namespace {

// Runs a listener on its own thread for one test.
struct Remote {
  QThread thread;
  QObject* anchor = nullptr;
  CopyDataListener* listener = nullptr;
  std::atomic<int> handled{0};
  QList<QByteArray> data;
  QList<quint32> declared, dw;

  Remote(quint32 answer, int delayMs = 0) {
    thread.start();
    anchor = new QObject;
    anchor->moveToThread(&thread);
    QMetaObject::invokeMethod(
        anchor,
        [this, answer, delayMs] {
          listener = new CopyDataListener;
          listener->setHandler([this, answer, delayMs](quint32 d, const QByteArray& bytes, quint32 size) {
            if (delayMs) QThread::msleep(delayMs);
            dw.append(d);
            data.append(bytes);
            declared.append(size);
            ++handled;
            return answer;
          });
          listener->listenOnHandle(4242);
        },
        Qt::BlockingQueuedConnection);
  }
  ~Remote() {
    QMetaObject::invokeMethod(anchor, [this] { delete listener; }, Qt::BlockingQueuedConnection);
    QMetaObject::invokeMethod(anchor, [this] { anchor->deleteLater(); }, Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
  }
  bool listening() {
    bool on = false;
    QMetaObject::invokeMethod(anchor, [this, &on] { on = listener->isListeningOnHandle(); },
                              Qt::BlockingQueuedConnection);
    return on;
  }
};

}  // namespace

TEST_F(Ipc, CopyDataRoundTrip) {
  Remote r(42);
  quint32 answer = 0;
  const QByteArray text("Exiting::Instance\0", 18);
  ASSERT_TRUE(SendCopyDataToHandle(4242, 7, text, &answer));
  EXPECT_EQ(answer, 42u);
  ASSERT_EQ(r.handled.load(), 1);
  EXPECT_EQ(r.dw[0], 7u);
  EXPECT_EQ(r.data[0], text);
  EXPECT_EQ(r.declared[0], 18u);

  // Nobody listens under another handle.
  EXPECT_FALSE(SendCopyDataToHandle(4243, 0, text, &answer, 500));
}

TEST_F(Ipc, ReceiverNeverTakesMoreThanItsBuffer) {
  Remote r(1);
  struct Case {
    int size;
    int received;
  } cases[] = {{0, 0}, {254, 254}, {255, 255}, {256, 255}, {4000, 255}, {int(kMaxFrameBytes), 255}};
  int n = 0;
  for (const Case& c : cases) {
    quint32 answer = 0;
    ASSERT_TRUE(SendCopyDataToHandle(4242, 0, QByteArray(c.size, 'a'), &answer)) << c.size;
    ++n;
    ASSERT_EQ(r.handled.load(), n);
    EXPECT_EQ(r.data.last().size(), c.received) << c.size;
    EXPECT_EQ(r.declared.last(), quint32(c.size));
    EXPECT_EQ(answer, 1u);
  }
  // A frame longer than any message of the system is dropped unanswered and unhandled.
  EXPECT_FALSE(SendCopyDataToHandle(4242, 0, QByteArray(int(kMaxFrameBytes) + 1, 'a'), nullptr, 2000));
  EXPECT_EQ(r.handled.load(), n);
}

TEST_F(Ipc, SendGivesUpAfterItsTimeout) {
  Remote r(5, 1500);
  EXPECT_FALSE(SendCopyDataToHandle(4242, 0, "late", nullptr, 300));
}

TEST_F(Ipc, PeerIsThisUser) {
  QLocalServer server;
  ASSERT_TRUE(server.listen(dir_.file("peer")));
  QLocalSocket client;
  client.connectToServer(dir_.file("peer"));
  ASSERT_TRUE(client.waitForConnected(1000));
  ASSERT_TRUE(server.waitForNewConnection(1000));
  QLocalSocket* accepted = server.nextPendingConnection();
  EXPECT_EQ(peerUid(accepted->socketDescriptor()), qint64(::getuid()));
  EXPECT_EQ(peerUid(client.socketDescriptor()), qint64(::getuid()));
  EXPECT_EQ(peerUid(-1), -1);
}

TEST_F(Ipc, InstanceLockRefusesASecondHolder) {
  InstanceLock first("Tessor");
  ASSERT_TRUE(first.tryLock());
  {
    InstanceLock second("Tessor");
    EXPECT_FALSE(second.tryLock());
    InstanceLock otherProgram("TQ_InstanceModule");
    EXPECT_TRUE(otherProgram.tryLock());
  }
  first.unlock();
  InstanceLock third("Tessor");
  EXPECT_TRUE(third.tryLock());
}

// One copy per install folder, whatever socket folder each copy uses and however the folder is
// spelt: the lock is in the folder's DB/, or in the private folder when there is no DB/ to use.
TEST_F(Ipc, InstallFolderLockHoldsWhateverTheSocketFolder) {
  tq::test::ScratchDir other;
  for (const bool withDb : {true, false}) {
    SCOPED_TRACE(withDb ? "DB/ in the install folder" : "no DB/ to write in");
    tq::test::ScratchDir install;
    if (withDb) {
      ASSERT_TRUE(QDir().mkpath(install.path() + "/DB"));
    }
    const QString link = dir_.path() + (withDb ? "/link-db" : "/link");
    ASSERT_TRUE(QFile::link(install.path(), link));
    InstanceLock first("Tessor", install.path());
    ASSERT_TRUE(first.tryLock());
    if (withDb) {
      EXPECT_EQ(first.fileName(), QDir(install.path()).canonicalPath() + "/DB/Tessor.lock");
    } else {
      EXPECT_TRUE(first.fileName().startsWith(dir_.path() + "/")) << first.fileName().toStdString();
    }
    EXPECT_TRUE(QFile::exists(first.fileName()));
    {
      InstanceLock second("Tessor", link + "/");
      EXPECT_FALSE(second.tryLock());
      InstanceLock otherProgram("TQ_InstanceModule", install.path());
      EXPECT_TRUE(otherProgram.tryLock());
    }
    if (withDb) {
      // A copy with another socket folder finds the same lock.
      qputenv("TQ_IPC_DIR", QFile::encodeName(other.path()));
      InstanceLock elsewhere("Tessor", install.path());
      EXPECT_FALSE(elsewhere.tryLock());
      qputenv("TQ_IPC_DIR", QFile::encodeName(dir_.path()));
    }
    InstanceLock otherFolder("Tessor", other.path());
    EXPECT_TRUE(otherFolder.tryLock());
    first.unlock();
    EXPECT_FALSE(QFile::exists(first.fileName()));
    InstanceLock third("Tessor", link);
    EXPECT_TRUE(third.tryLock());
  }
}

// A connection that comes while the process has no file descriptor left makes the accept fail
// and Qt closes the server; the window keeps its name and listens again.
TEST_F(Ipc, AListenerListensAgainAfterAFailedAccept) {
  Remote r(9);
  const QByteArray text("after\0", 6);
  quint32 answer = 0;
  ASSERT_TRUE(SendCopyDataToHandle(4242, 1, text, &answer));

  failNextAcceptForTesting();
  // The sender of the refused connection gets no answer.
  EXPECT_FALSE(SendCopyDataToHandle(4242, 2, text, &answer, 2000));
  EXPECT_EQ(r.handled.load(), 1);

  bool sent = false;
  for (QDeadlineTimer d(30000); !sent && !d.hasExpired();) sent = SendCopyDataToHandle(4242, 3, text, &answer, 1000);
  EXPECT_TRUE(sent);
  EXPECT_EQ(answer, 9u);
  EXPECT_EQ(r.handled.load(), 2);
}

// However many senders connect and stay silent, the listener keeps a bounded number open and
// still answers.
TEST_F(Ipc, OpenConnectionsAreCapped) {
  Remote r(5);
  std::vector<std::unique_ptr<QLocalSocket>> silent;
  for (int i = 0; i < kMaxOpenConnections + 20; ++i) {
    auto s = std::make_unique<QLocalSocket>();
    s->connectToServer(socketPath(handleSocketName(4242)));
    ASSERT_TRUE(s->waitForConnected(1000));
    silent.push_back(std::move(s));
  }
  // The listener drops what it cannot keep; wait until at least the surplus is gone.
  int closed = 0;
  for (QDeadlineTimer d(20000); closed < 20 && !d.hasExpired();) {
    closed = 0;
    for (auto& s : silent) {
      s->waitForDisconnected(1);
      closed += s->state() == QLocalSocket::UnconnectedState;
    }
  }
  EXPECT_GE(closed, 20);
  silent.clear();
  quint32 answer = 0;
  bool sent = false;
  for (int tries = 0; tries < 20 && !sent; ++tries) sent = SendCopyDataToHandle(4242, 2, QByteArray("x\0", 2), &answer, 500);
  EXPECT_TRUE(sent);
  EXPECT_EQ(answer, 5u);
}

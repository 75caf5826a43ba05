// Bytes of any shape sent to a window's copy-data socket, in pieces: a whole frame reaches the
// frame's listener once, with its declared length and at most the first 255 bytes of its data,
// and the sender gets the answer; a short or oversized frame reaches nobody.
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QtEndian>

#include "FuzzSupport.h"
#include "common/WinMsgListener.h"
#include "platform/ipc/CopyData.h"

using namespace tq;

namespace {

struct Call {
  quint32 dwData = 0;
  quint32 declared = 0;
  QByteArray data;
  QByteArray hostData;
};

QList<Call> calls;

class RecordingHost final : public CopyDataHost {
 public:
  quint32 copyDataReceived(const QByteArray& received) override {
    if (!calls.isEmpty()) calls.last().hostData = received;
    return 0x5a5a0000u ^ static_cast<quint32>(received.size());
  }
};

RecordingHost host;
WinMsgListener* frameListener = nullptr;
ipc::CopyDataListener* channel = nullptr;

void spin(const std::function<bool()>& done, int ms) {
  const QDeadlineTimer deadline(ms);
  while (!done() && !deadline.hasExpired()) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
}

bool serverIdle() { return channel->findChildren<QLocalSocket*>().isEmpty(); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qputenv("TQ_IPC_DIR", QFile::encodeName(fuzz::scratch().filePath("ipc")));
  fuzz::ensureApplication();
  frameListener = new WinMsgListener;
  frameListener->setCopyDataHost(&host);
  channel = new ipc::CopyDataListener;
  channel->setHandler([](quint32 dwData, const QByteArray& data, quint32 declared) {
    calls.append({dwData, declared, data, {}});
    return frameListener->ProcessCopyData(data);
  });
  if (!channel->listenOnHandle()) fuzz::fail("cannot listen");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int piece = 1 + data[0] % 64;
  const QByteArray stream(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
  calls.clear();

  QLocalSocket client;
  client.connectToServer(ipc::socketPath(ipc::handleSocketName(ipc::currentWindowHandle())));
  if (!client.waitForConnected(1000)) fuzz::fail("cannot connect");
  for (qsizetype at = 0; at < stream.size(); at += piece) {
    client.write(stream.mid(at, piece));
    client.flush();
    QCoreApplication::processEvents();
  }

  bool whole = false;
  quint32 dwData = 0, cbData = 0;
  if (stream.size() >= 8) {
    dwData = qFromLittleEndian<quint32>(stream.constData());
    cbData = qFromLittleEndian<quint32>(stream.constData() + 4);
    whole = cbData <= ipc::kMaxFrameBytes && stream.size() - 8 >= static_cast<qsizetype>(cbData);
  }
  if (whole) {
    spin([&] { return client.bytesAvailable() >= 4 || client.state() != QLocalSocket::ConnectedState; }, 5000);
    spin([] { return !calls.isEmpty(); }, 5000);
    fuzz::check(calls.size() == 1, "a whole frame was not handled once");
    // Bytes sent after the frame are never read; the listener closes after its answer, and a
    // close with unread bytes resets the connection, which can take the answer with it.
    const bool exact = stream.size() - 8 == static_cast<qsizetype>(cbData);
    fuzz::check(!exact || client.bytesAvailable() >= 4, "a whole frame got no answer");
    const QByteArray answer = client.bytesAvailable() >= 4 ? client.read(4) : QByteArray(4, '\0');
    const Call& c = calls.first();
    const QByteArray expected = stream.mid(8, qMin<qsizetype>(cbData, ipc::kReceiveBufferSize));
    fuzz::check(c.dwData == dwData && c.declared == cbData, "the frame header was misread");
    fuzz::check(c.data == expected && c.hostData == expected, "the frame's data was misread");
    fuzz::check(!exact || qFromLittleEndian<quint32>(answer.constData()) ==
                              (0x5a5a0000u ^ static_cast<quint32>(expected.size())),
                "the answer was not the listener's");
  } else {
    spin([] { return false; }, 2);
  }
  client.abort();
  spin(serverIdle, 5000);
  fuzz::check(serverIdle(), "the listener kept a connection after its sender left");
  fuzz::check(calls.size() == (whole ? 1 : 0), "a short or oversized frame reached the listener");
  return 0;
}

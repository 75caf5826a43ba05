/*
 * Checks the HTTP client against a live server process, then the zlib helpers on bytes in memory.
 * Each fixture test gets a new temporary folder and a new server over it; requests go out with the
 * credentials tied to that server's origin, and the result's status, body, error text and flags
 * are compared. Most failure cases are set up through the address asked for: a redirect, a stall
 * or a slow trickle. The transfer tests start a download that runs on its own thread, poll its
 * progress and then collect the result. The zlib tests need no server and tell the kinds of
 * refusal apart by the fault reported.
 */
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include "DescServerProcess.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Zlib.h"

using namespace tq::net;
using tq::test::DescServerProcess;

namespace {

const char* const kUser = "tqbrowse";
const char* const kPassword = "tessor4&2";

// Returns void because gtest's ASSERT macros need it. A failed open leaves only this helper, so
// the caller carries on with the failure recorded. The file is closed, and so flushed, when f goes
// out of scope.
void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

class HttpClientTest : public ::testing::Test {
 protected:
  // The files are in place before the server starts. secret.txt is written beside root, not in it,
  // so the request that climbs out of root aims at a file that does exist. A failed ASSERT here
  // keeps the test body from running.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkpath("root/sub");
    writeFile(dir.filePath("root/sub/list.zmx"), "hello list");
    writeFile(dir.filePath("root/big.bin"), QByteArray(4096, 'b'));
    writeFile(dir.filePath("secret.txt"), "outside the root");
    server = std::make_unique<DescServerProcess>(TQ_DESCSERVER, dir.filePath("root"), true);
    ASSERT_GT(server->port(), 0);
  }
  // The last field of the request names the origin the credentials belong to. It stays the
  // server's own origin whatever the url is, which lets a test ask for or be redirected to another
  // host and see whether they are held back.
  HttpResult get(const QString& url, const HttpLimits& limits = {}) {
    return HttpGet({url, kUser, kPassword, server->origin()}, limits);
  }
  QTemporaryDir dir;
  // Declared after dir so that it is destroyed first: the server ends before its folder is
  // removed.
  std::unique_ptr<DescServerProcess> server;
};

}  // namespace

TEST(HttpUrls, OnlyHttpAndHttpsWithAHost) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"http://a.example/x.zmx", "http://a.example/x.zmx"},
      {"HTTPS://a.example:8443/x", "https://a.example:8443/x"},
      {"a.example/tqref/list.zmx", "http://a.example/tqref/list.zmx"},
      {"  http://a.example/  ", "http://a.example/"},
      {"ftp://a.example/x", ""},
      {"file:///etc/passwd", ""},
      {"gopher://a.example/", ""},
      {"http://user:pw@a.example/", ""},
      {"http:///nohost", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(NormalizeUrl(c.in), QString(c.out)) << c.in;
  // The port is written out even when it is the scheme's default, and the host is in lower case,
  // so two spellings of one origin compare equal as strings.
  EXPECT_EQ(OriginOf("https://A.example/x"), "https://a.example:443");
  EXPECT_EQ(OriginOf("http://a.example:81/x"), "http://a.example:81");
}

TEST_F(HttpClientTest, StatusesRedirectsAndLimits) {
  HttpLimits quick;
  quick.lowSpeedSeconds = 1;
  HttpLimits small;
  // Below the 4096 bytes of big.bin, so that download has to break off.
  small.maxBodyBytes = 1000;
  const QString listUrl = server->url("/sub/list.zmx");
  // The status is that of the last reply received, even when the transfer fails. The stall and the
  // oversized body keep 200 because their headers had already come, a refused redirect keeps its
  // 302, and an address refused before any request gives 0. The body is empty in each failing row.
  const struct {
    const char* name;
    QString url;
    HttpLimits limits;
    bool ok;
    int status;
    QByteArray body;
  } cases[] = {
      {"a file", listUrl, {}, true, 200, "hello list"},
      {"missing file", server->url("/sub/none.zmx"), {}, false, 404, ""},
      {"outside the root", server->url("/../secret.txt"), {}, false, 404, ""},
      {"server error", server->url("/status/500"), {}, false, 500, ""},
      {"no content", server->url("/status/204"), {}, true, 204, ""},
      {"one redirect", server->url("/redirect?to=") + QUrl::toPercentEncoding(listUrl), {}, true, 200, "hello list"},
      {"redirect to a file address", server->url("/redirect?to=file:///etc/passwd"), {}, false, 302, ""},
      {"stall", server->url("/stall"), quick, false, 200, ""},
      {"over the size cap", server->url("/big.bin"), small, false, 200, ""},
      {"bad scheme", "ftp://127.0.0.1/x", {}, false, 0, ""},
  };
  for (const auto& c : cases) {
    const HttpResult r = get(c.url, c.limits);
    EXPECT_EQ(r.ok, c.ok) << c.name << ": " << r.error.toStdString();
    EXPECT_EQ(r.status, c.status) << c.name;
    EXPECT_EQ(r.body, c.body) << c.name;
    if (!c.ok) {
      EXPECT_FALSE(r.error.isEmpty()) << c.name;
    }
  }
}

TEST_F(HttpClientTest, CredentialsGoOnlyToTheirOrigin) {
  // Without credentials the server refuses.
  EXPECT_EQ(HttpGet({server->url("/sub/list.zmx"), {}, {}, {}}).status, 401);
  // The same server under another host name is another origin: nothing is sent there.
  const QString other = QStringLiteral("http://localhost:%1/credentials").arg(server->port());
  // The first request goes to the credentials' own origin and only the redirect leads to
  // localhost, so credentialsSent is expected to describe the final request and not the whole
  // chain.
  HttpResult r = get(server->url("/redirect?to=") + QUrl::toPercentEncoding(other));
  ASSERT_TRUE(r.ok) << r.error.toStdString();
  EXPECT_EQ(r.body, "credentials sent: no");
  EXPECT_FALSE(r.credentialsSent);
  r = get(server->url("/credentials"));
  EXPECT_EQ(r.body, "credentials sent: yes");
  // More than three hops.
  QString chain = server->url("/sub/list.zmx");
  // Each pass wraps the address so far in one more redirect and encodes it again, so the inner
  // query survives as a single value. Four passes make four redirects, one too many; the three
  // passes below are exactly at the limit and must succeed.
  for (int i = 0; i < 4; ++i) chain = server->url("/redirect?to=") + QUrl::toPercentEncoding(chain);
  r = get(chain);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "Too many redirections.");
  chain = server->url("/sub/list.zmx");
  for (int i = 0; i < 3; ++i) chain = server->url("/redirect?to=") + QUrl::toPercentEncoding(chain);
  EXPECT_TRUE(get(chain).ok);
}

TEST_F(HttpClientTest, RelativeRedirectsKeepTheirCredentials) {
  const QString absolute = server->url("/sub/list.zmx");
  // Right host and port, but with a user name in it: a redirect target has to meet the same rule
  // as an address that is asked for directly.
  const QString withUserInfo =
      QStringLiteral("http://%1:%2@127.0.0.1:%3/sub/list.zmx").arg(kUser, "x", QString::number(server->port()));
  const struct {
    const char* name;
    QString to;
    bool ok;
  } cases[] = {
      {"absolute", absolute, true},
      {"from the root", "/sub/list.zmx", true},
      {"beside the redirecting address", "sub/list.zmx", true},
      {"without a scheme", QStringLiteral("//127.0.0.1:%1/sub/list.zmx").arg(server->port()), true},
      {"with its own user information", withUserInfo, false},
  };
  for (const auto& c : cases) {
    const HttpResult r = get(server->url("/redirect?to=") + QUrl::toPercentEncoding(c.to));
    EXPECT_EQ(r.ok, c.ok) << c.name << ": " << r.error.toStdString();
    // Counts redirects that were followed, so a refused one leaves it at 0.
    EXPECT_EQ(r.redirects, c.ok ? 1 : 0) << c.name;
    if (c.ok) {
      EXPECT_EQ(r.body, "hello list") << c.name;
      EXPECT_TRUE(r.credentialsSent) << c.name;
    } else {
      EXPECT_EQ(r.error, "The address was moved to an address that is not allowed.") << c.name;
    }
  }
}

TEST_F(HttpClientTest, ASteadyButSlowTransferEndsAtTheOverallLimit) {
  EXPECT_EQ(HttpLimits{}.totalSeconds, kTransferTimeLimitSeconds);
  EXPECT_GE(kTransferTimeLimitSeconds, 60);
  EXPECT_LE(kTransferTimeLimitSeconds, 600);
  // Just over the stall limit's rate, for eight seconds: only the overall limit ends it.
  HttpLimits limits;
  limits.totalSeconds = 2;
  // About 2200 of the 8800 bytes can arrive in the two seconds allowed. The body must still be
  // empty: a partial download is not handed out.
  HttpResult r = get(server->url("/trickle?rate=1100&bytes=8800"), limits);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "The download took longer than allowed.");
  EXPECT_TRUE(r.timedOut);
  EXPECT_TRUE(r.body.isEmpty());
  // The limit spans the redirections: each hop gets what is left.
  r = get(server->url("/redirect?to=") + QUrl::toPercentEncoding("/trickle?rate=1100&bytes=8800"), limits);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "The download took longer than allowed.");
  EXPECT_TRUE(r.timedOut);
  // A stall is told apart from the overall limit.
  HttpLimits stallFirst;
  // totalSeconds keeps its default, at least 60 as checked above, so the one-second stall limit is
  // reached first and timedOut stays false.
  stallFirst.lowSpeedSeconds = 1;
  r = get(server->url("/stall"), stallFirst);
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.timedOut);
  // What arrives in time arrives whole.
  r = get(server->url("/trickle?rate=200000&bytes=20000"), limits);
  // At that rate 20000 bytes take a tenth of a second, well inside the two-second limit.
  EXPECT_TRUE(r.ok) << r.error.toStdString();
  EXPECT_EQ(r.body, QByteArray(20000, 't'));
}

TEST_F(HttpClientTest, ATransferOnItsOwnThreadShowsItsProgressAndCanBeCancelled) {
  // Ten seconds of a steady trickle, cancelled once some of it has come.
  HttpTransfer transfer({server->url("/trickle?rate=20000&bytes=200000"), kUser, kPassword, server->origin()}, {});
  // Keeps a broken transfer from hanging the test. The same deadline also covers the second
  // polling loop below.
  QDeadlineTimer deadline(60000);
  while (!transfer.finished() && transfer.progress().received < 2000 && !deadline.hasExpired()) QThread::msleep(10);
  EXPECT_GE(transfer.progress().received, 2000);
  EXPECT_EQ(transfer.progress().expected, 200000);
  // 2000 bytes are there after about a tenth of a second of the ten, so the transfer must still be
  // running when it is cancelled; otherwise the checks below would prove nothing.
  EXPECT_FALSE(transfer.finished());
  transfer.cancel();
  // take() is called straight after cancel(), and further down straight after construction, so it
  // has to wait for the transfer to end before it returns the result.
  const HttpResult r = transfer.take();
  EXPECT_TRUE(transfer.finished());
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.cancelled);
  EXPECT_EQ(r.error, "The download was cancelled.");
  EXPECT_TRUE(r.body.isEmpty());
  // A stalled transfer is cancelled too, and one left running is cancelled when it goes.
  {
    // The inner scope ends while this transfer is still stalled, so its destructor has to stop it
    // without take() or cancel() having been called.
    HttpTransfer stalled({server->url("/stall"), kUser, kPassword, server->origin()}, {});
    while (!stalled.finished() && stalled.progress().received < 1 && !deadline.hasExpired()) QThread::msleep(10);
    EXPECT_EQ(stalled.progress().received, 1);
  }
  HttpTransfer quick({server->url("/sub/list.zmx"), kUser, kPassword, server->origin()}, {});
  const HttpResult whole = quick.take();
  EXPECT_TRUE(whole.ok);
  EXPECT_FALSE(whole.cancelled);
  EXPECT_EQ(whole.body, "hello list");
}

TEST(Zlib, RoundTripAndRefusals) {
  const QByteArray text = "<?xml version='1.0'?><!-- Type='Ins' -->" + QByteArray(5000, 'a');
  const QByteArray packed = Deflate(text);
  ASSERT_FALSE(packed.isEmpty());
  const qint64 cap = 1 << 20;
  // Starts at a wrong value so that the None below proves a success writes the fault too.
  InflateFault fault = InflateFault::TooLarge;
  EXPECT_EQ(Inflate(packed, cap, &fault).value_or("?"), text);
  EXPECT_EQ(fault, InflateFault::None);
  QByteArray damaged = packed;
  damaged[damaged.size() - 1] = char(damaged[damaged.size() - 1] ^ 0x55);  // Adler-32
  QByteArray badBlock = packed;
  // Byte 2 is the first after the two-byte zlib header. Its bits 1 and 2 give the block type, and
  // 0xff sets both, making type 3.
  badBlock[2] = char(0xff);  // a block of the reserved type
  // The zeros after the end are as many as the cap allows, yet the fault is Trailing, since the
  // cap concerns unpacked bytes. A lone "x" is 0x78, a usual first byte of a zlib header, but one
  // byte is not enough to count as a header; two valid ones are, and give CutShort.
  const struct {
    const char* name;
    QByteArray bytes;
    InflateFault fault;
  } bad[] = {
      {"cut in its check sum", packed.left(packed.size() - 3), InflateFault::CutShort},
      {"cut in its data", packed.left(packed.size() / 2), InflateFault::CutShort},
      {"its header only", packed.left(2), InflateFault::CutShort},
      {"a byte after the end", packed + "x", InflateFault::Trailing},
      {"a megabyte of zeros after the end", packed + QByteArray(1 << 20, '\0'), InflateFault::Trailing},
      {"a wrong check sum", damaged, InflateFault::Damaged},
      {"a block of no type", badBlock, InflateFault::Damaged},
      {"plain text", QByteArray("not zlib at all"), InflateFault::NotPacked},
      {"the text itself", text, InflateFault::NotPacked},
      {"one byte", QByteArray("x"), InflateFault::NotPacked},
      {"nothing", QByteArray(), InflateFault::NotPacked},
  };
  for (const auto& c : bad) {
    // Reset for each row so that a fault left by the previous one cannot pass for this one's.
    fault = InflateFault::None;
    EXPECT_FALSE(Inflate(c.bytes, cap, &fault).has_value()) << c.name;
    EXPECT_EQ(fault, c.fault) << c.name;
  }
  // A bomb: a small stream that unpacks beyond the cap.
  EXPECT_FALSE(Inflate(Deflate(QByteArray(1 << 20, '\0')), 1000, &fault).has_value());
  EXPECT_EQ(fault, InflateFault::TooLarge);
  // Exactly 1000 bytes under a cap of 1000: the cap itself is still allowed.
  EXPECT_TRUE(Inflate(Deflate(QByteArray(1000, '\0')), 1000, &fault).has_value());
  EXPECT_EQ(fault, InflateFault::None);
}

// Unpacking asks whether to go on before each piece, so a Cancel need not wait for the whole
// stream, and stops at the first no.
TEST(Zlib, UnpackingLooksAtCancelBeforeEachPiece) {
  const QByteArray text(5 * kInflatePiece + 1000, 'a');
  const QByteArray packed = Deflate(text);
  InflateFault fault = InflateFault::TooLarge;
  int asked = 0;
  // The callback returns true to stop. This one only counts its calls, since ++asked is never
  // below 0, and the text fills five whole pieces and part of a sixth, hence at least five calls.
  const std::optional<QByteArray> whole = Inflate(packed, qint64(1) << 30, &fault, [&] { return ++asked < 0; });
  EXPECT_TRUE(whole == text);
  EXPECT_EQ(fault, InflateFault::None);
  EXPECT_GE(asked, 5);
  asked = 0;
  // Says stop at the third call. The count must then stay at 3, which shows that it is not asked
  // again after that answer.
  EXPECT_FALSE(Inflate(packed, qint64(1) << 30, &fault, [&] { return ++asked == 3; }).has_value());
  EXPECT_EQ(fault, InflateFault::Cancelled);
  EXPECT_EQ(asked, 3);
}

#pragma once
// A blocking HTTP client on libcurl's easy interface. It never turns Qt's event loop, so nothing
// re-enters the caller while a transfer runs; a window that must stay alive meanwhile runs it on
// a thread of its own (HttpTransfer) and cancels it through HttpProgress. http and https only;
// redirects are followed here, one hop at a time, so every hop passes the same scheme check and
// the credentials go only to the origin they were given for.
#include <QByteArray>
#include <QString>
#include <atomic>
#include <memory>
#include <thread>

namespace tq::net {

// However fast the bytes come, no transfer (all its redirections together) takes longer.
inline constexpr long kTransferTimeLimitSeconds = 300;

struct HttpLimits {
  long connectTimeoutSeconds = 15;
  long lowSpeedBytesPerSecond = 1024;  // below this ...
  long lowSpeedSeconds = 30;           // ... for this long, the transfer is abandoned
  long totalSeconds = kTransferTimeLimitSeconds;
  int maxRedirects = 3;
  qint64 maxBodyBytes = qint64(64) << 20;
};

struct HttpRequest {
  QString url;
  QString userName;
  QString password;
  // "scheme://host:port" that may receive the credentials; empty: the request's own origin.
  QString credentialOrigin;
};

struct HttpResult {
  bool ok = false;     // a 2xx answer whose body arrived whole within the limits
  int status = 0;      // the last answer's status, 0 when none came
  QByteArray body;     // empty unless ok
  QString error;       // why not ok
  int redirects = 0;
  bool credentialsSent = false;  // on the last hop
  bool cancelled = false;        // ended by HttpProgress::cancel
  bool timedOut = false;         // ended by the overall time limit (totalSeconds)
};

// Shared between a transfer and the thread that watches it.
struct HttpProgress {
  std::atomic<qint64> received{0};  // body bytes of the current hop
  std::atomic<qint64> expected{0};  // its announced length, 0 when unknown
  std::atomic<bool> cancel{false};  // set by the watcher; the transfer ends within a second
};

// The address as it will be fetched: http or https (no scheme: http://), a host, no user
// information; an empty text for anything else.
QString NormalizeUrl(const QString& url);
// "scheme://host:port" of a normalized address (the scheme's default port filled in).
QString OriginOf(const QString& url);

HttpResult HttpGet(const HttpRequest& request, const HttpLimits& limits = {}, HttpProgress* progress = nullptr);

// HttpGet on a thread of its own. The owner polls finished(), may cancel, and takes the result
// once; going away cancels the transfer and waits for its thread.
class HttpTransfer {
 public:
  HttpTransfer(HttpRequest request, HttpLimits limits);
  ~HttpTransfer();
  HttpTransfer(const HttpTransfer&) = delete;
  HttpTransfer& operator=(const HttpTransfer&) = delete;

  bool finished() const { return finished_.load(); }
  void cancel() { progress_.cancel = true; }
  const HttpProgress& progress() const { return progress_; }
  // Waits for the thread; call once.
  HttpResult take();

 private:
  HttpProgress progress_;
  std::atomic<bool> finished_{false};
  HttpResult result_;
  std::thread thread_;
};

}  // namespace tq::net

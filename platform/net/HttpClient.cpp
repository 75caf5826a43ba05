/*
 * Fetches one http or https address into memory, blocking its caller, within limits on time, size
 * and redirections. HttpGet checks the address, then runs one curl transfer per hop; the callbacks
 * fill a Sink and the shared HttpProgress, and a redirect loops back with a freshly checked
 * address. HttpTransfer makes the same call on its own thread: the owner watches the atomics and
 * gets the result by joining.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <QUrl>
#include <chrono>
#include <mutex>

namespace tq::net {

namespace {

// curl_global_init must not run twice at once, and several HttpTransfer threads may start
// together; call_once makes the later ones wait until it is done.
void globalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Sink {
  QByteArray* body;
  qint64 cap;
  HttpProgress* progress;
  bool overflow = false;
  QByteArray location;  // of the last answer's head
};

// A refused block reaches HttpGet only as curl's write error, so overflow keeps the real reason. A
// body of exactly cap bytes still passes.
size_t writeBody(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const qint64 n = qint64(size) * qint64(count);
  if (sink->body->size() + n > sink->cap) {
    sink->overflow = true;
    return 0;  // makes the transfer fail
  }
  sink->body->append(data, n);
  if (sink->progress) sink->progress->received = sink->body->size();
  return size_t(n);
}

// The Location header as the server wrote it: curl's own redirect address of a relative one
// carries the user information it was given, which the address check rightly refuses.
size_t readHeader(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
  // One transfer may bring several heads, such as an interim 100 before the final answer; clearing
  // at each status line keeps an earlier Location from counting for the last one.
  if (line.startsWith("HTTP/")) sink->location.clear();
  const int colon = line.indexOf(':');
  if (colon > 0 && line.left(colon).trimmed().toLower() == "location") sink->location = line.mid(colon + 1).trimmed();
  return size * count;
}

// curl calls this even while no bytes arrive, which is how a cancel reaches a stalled transfer. A
// total of 0 means the length is not known, so expected stays 0.
int transferInfo(void* user, curl_off_t total, curl_off_t, curl_off_t, curl_off_t) {
  auto* progress = static_cast<HttpProgress*>(user);
  if (total > 0) progress->expected = qint64(total);
  return progress->cancel ? 1 : 0;  // non-zero aborts the transfer
}

// A relative Location is resolved against the address just fetched: c seen at /a/b leads to /a/c.
// An empty result means no permitted target, and HttpGet stops there.
QString redirectTarget(const QString& current, const QByteArray& location) {
  if (location.isEmpty()) return {};
  const QUrl relative(QString::fromUtf8(location), QUrl::TolerantMode);
  if (!relative.isValid()) return {};
  return NormalizeUrl(QUrl(current).resolved(relative).toString(QUrl::FullyEncoded));
}

}  // namespace

QString NormalizeUrl(const QString& text) {
  QString s = text.trimmed();
  if (s.isEmpty()) return {};
  // Done before parsing, since a bare host and path would otherwise read as a relative address
  // without a host.
  if (!s.contains(QLatin1String("://"))) s = QStringLiteral("http://") + s;
  const QUrl u(s, QUrl::StrictMode);
  if (!u.isValid()) return {};
  const QString scheme = u.scheme().toLower();
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return {};
  if (u.host().isEmpty() || !u.userInfo().isEmpty()) return {};
  return u.toString(QUrl::FullyEncoded);
}

// HttpGet compares these texts directly, hence the lower case and the explicit port: https with no
// port equals https with :443, while http and https on one host differ.
QString OriginOf(const QString& url) {
  const QUrl u(url);
  const QString scheme = u.scheme().toLower();
  const int port = u.port(scheme == QLatin1String("https") ? 443 : 80);
  return scheme + QStringLiteral("://") + u.host().toLower() + QLatin1Char(':') + QString::number(port);
}

HttpResult HttpGet(const HttpRequest& request, const HttpLimits& limits, HttpProgress* progress) {
  globalInit();
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(limits.totalSeconds);
  HttpProgress ownProgress;
  if (!progress) progress = &ownProgress;
  HttpResult result;
  QString url = NormalizeUrl(request.url);
  if (url.isEmpty()) {
    result.error = QStringLiteral("The address is not an http or https address.");
    return result;
  }
  // Fixed before the loop, so a redirect cannot move it. An unusable credentialOrigin normalizes
  // to empty, whose origin matches no fetched address, and the credentials stay unsent.
  const QString origin = request.credentialOrigin.isEmpty() ? OriginOf(url) : OriginOf(NormalizeUrl(request.credentialOrigin));
  CURL* curl = curl_easy_init();
  if (!curl) {
    result.error = QStringLiteral("The transfer could not be started.");
    return result;
  }
  for (int hop = 0;; ++hop) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // The deadline spans all hops: with 300 seconds allowed and 100 spent, the next hop gets
    // 200000 ms. Stopping at 0 also matters because curl reads a timeout of 0 as no limit.
    if (left <= 0) {
      result.error = QStringLiteral("The download took longer than allowed.");
      result.timedOut = true;
      break;
    }
    QByteArray body;
    Sink sink{&body, limits.maxBodyBytes, progress, false, {}};
    progress->received = 0;
    progress->expected = 0;
    const QByteArray u8 = url.toUtf8();
    const bool sendCredentials = OriginOf(url) == origin && !request.userName.isEmpty();
    const QByteArray user = request.userName.toUtf8(), pass = request.password.toUtf8();
    // Forgets the last hop's options, its user name and password among them, but keeps open
    // connections for reuse. The options must therefore all be set again for this round's sink.
    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_URL, u8.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, limits.connectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(left));
    // Refuses by the announced length; writeBody holds the same cap against the bytes as they
    // come, for answers that announce none.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &writeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &readHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &transferInfo);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, progress);
    curl_easy_setopt(curl, CURLOPT_NETRC, long(CURL_NETRC_IGNORED));
    if (sendCredentials) {
      curl_easy_setopt(curl, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
      curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
      curl_easy_setopt(curl, CURLOPT_PASSWORD, pass.constData());
    }
    result.credentialsSent = sendCredentials;
    const CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    result.status = int(status);
    if (rc != CURLE_OK) {
      result.cancelled = rc == CURLE_ABORTED_BY_CALLBACK && progress->cancel;
      if (result.cancelled) result.error = QStringLiteral("The download was cancelled.");
      else if (sink.overflow || rc == CURLE_FILESIZE_EXCEEDED) result.error = QStringLiteral("The answer is larger than allowed.");
      // curl's clock may end the transfer a little before ours.
      else if (rc == CURLE_OPERATION_TIMEDOUT && Clock::now() + std::chrono::milliseconds(250) >= deadline) {
        // The connect and low-speed limits end with the same curl code; those that strike well
        // before the deadline get curl's own text below and leave timedOut false.
        result.error = QStringLiteral("The download took longer than allowed.");
        result.timedOut = true;
      } else result.error = QString::fromUtf8(curl_easy_strerror(rc));
      break;
    }
    if (status >= 300 && status < 400) {
      const QString next = redirectTarget(url, sink.location);
      if (next.isEmpty()) {
        result.error = QStringLiteral("The address was moved to an address that is not allowed.");
        break;
      }
      // With maxRedirects 3, hops 0 to 2 may lead on and a redirect at hop 3 ends here: four
      // requests at most.
      if (hop >= limits.maxRedirects) {
        result.error = QStringLiteral("Too many redirections.");
        break;
      }
      url = next;
      ++result.redirects;
      continue;
    }
    if (status < 200 || status > 299) {
      result.error = QStringLiteral("The server answered %1.").arg(status);
      break;
    }
    result.ok = true;
    result.body = std::move(body);
    break;
  }
  curl_easy_cleanup(curl);
  return result;
}

// thread_ is declared last in the class, so the members this lambda uses exist before it starts.
// finished_ is set after result_ is written, so an owner who sees true need not wait long in
// take().
HttpTransfer::HttpTransfer(HttpRequest request, HttpLimits limits)
    : thread_([this, request = std::move(request), limits] {
        result_ = HttpGet(request, limits, &progress_);
        finished_ = true;
      }) {}

// The thread uses this object's members, so it must end before they go. After take() it is no
// longer joinable and nothing is left to do.
HttpTransfer::~HttpTransfer() {
  if (thread_.joinable()) {
    cancel();
    thread_.join();
  }
}

HttpResult HttpTransfer::take() {
  if (thread_.joinable()) thread_.join();
  return std::move(result_);
}

}  // namespace tq::net

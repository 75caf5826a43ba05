#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <QUrl>
#include <mutex>

namespace tq::net {

namespace {

void globalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Sink {
  QByteArray* body;
  qint64 cap;
  bool overflow = false;
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const qint64 n = qint64(size) * qint64(count);
  if (sink->body->size() + n > sink->cap) {
    sink->overflow = true;
    return 0;  // makes the transfer fail
  }
  sink->body->append(data, n);
  return size_t(n);
}

}  // namespace

QString NormalizeUrl(const QString& text) {
  QString s = text.trimmed();
  if (s.isEmpty()) return {};
  if (!s.contains(QLatin1String("://"))) s = QStringLiteral("http://") + s;
  const QUrl u(s, QUrl::StrictMode);
  if (!u.isValid()) return {};
  const QString scheme = u.scheme().toLower();
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return {};
  if (u.host().isEmpty() || !u.userInfo().isEmpty()) return {};
  return u.toString(QUrl::FullyEncoded);
}

QString OriginOf(const QString& url) {
  const QUrl u(url);
  const QString scheme = u.scheme().toLower();
  const int port = u.port(scheme == QLatin1String("https") ? 443 : 80);
  return scheme + QStringLiteral("://") + u.host().toLower() + QLatin1Char(':') + QString::number(port);
}

HttpResult HttpGet(const HttpRequest& request, const HttpLimits& limits) {
  globalInit();
  HttpResult result;
  QString url = NormalizeUrl(request.url);
  if (url.isEmpty()) {
    result.error = QStringLiteral("The address is not an http or https address.");
    return result;
  }
  const QString origin = request.credentialOrigin.isEmpty() ? OriginOf(url) : OriginOf(NormalizeUrl(request.credentialOrigin));
  CURL* curl = curl_easy_init();
  if (!curl) {
    result.error = QStringLiteral("The transfer could not be started.");
    return result;
  }
  for (int hop = 0;; ++hop) {
    QByteArray body;
    Sink sink{&body, limits.maxBodyBytes};
    const QByteArray u8 = url.toUtf8();
    const bool sendCredentials = OriginOf(url) == origin && !request.userName.isEmpty();
    const QByteArray user = request.userName.toUtf8(), pass = request.password.toUtf8();
    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_URL, u8.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, limits.connectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &writeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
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
      result.error = sink.overflow || rc == CURLE_FILESIZE_EXCEEDED
                         ? QStringLiteral("The answer is larger than allowed.")
                         : QString::fromUtf8(curl_easy_strerror(rc));
      break;
    }
    if (status >= 300 && status < 400) {
      char* location = nullptr;
      curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location);
      const QString next = location ? NormalizeUrl(QString::fromUtf8(location)) : QString();
      if (next.isEmpty()) {
        result.error = QStringLiteral("The address was moved to an address that is not allowed.");
        break;
      }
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

}  // namespace tq::net

#pragma once
// A blocking HTTP client on libcurl's easy interface. It never turns Qt's event loop, so nothing
// re-enters the caller while a transfer runs. http and https only; redirects are followed here,
// one hop at a time, so every hop passes the same scheme check and the credentials go only to
// the origin they were given for.
#include <QByteArray>
#include <QString>

namespace tq::net {

struct HttpLimits {
  long connectTimeoutSeconds = 15;
  long lowSpeedBytesPerSecond = 1024;  // below this ...
  long lowSpeedSeconds = 30;           // ... for this long, the transfer is abandoned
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
};

// The address as it will be fetched: http or https (no scheme: http://), a host, no user
// information; an empty text for anything else.
QString NormalizeUrl(const QString& url);
// "scheme://host:port" of a normalized address (the scheme's default port filled in).
QString OriginOf(const QString& url);

HttpResult HttpGet(const HttpRequest& request, const HttpLimits& limits = {});

}  // namespace tq::net

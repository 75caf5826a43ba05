// tq_descserver --root DIR --port N [--test-routes]: the loopback description server. It serves
// GET and HEAD of the files under DIR on 127.0.0.1 only, with basic authentication, and prints
// its port first (port 0 takes a free one). --test-routes adds /status/<code>, /stall,
// /redirect?to=<address> and /credentials, for the client's tests.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>
#include <QUrl>
#include <QUrlQuery>
#include <cstdio>

namespace {

struct Options {
  QString root;
  quint16 port = 0;
  bool testRoutes = false;
  QByteArray userName = "tqbrowse";
  QByteArray password = "tessor4&2";
};

QByteArray reasonOf(int status) {
  switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

void answer(QTcpSocket* s, int status, const QByteArray& body, bool head, const QByteArray& extra = {}) {
  QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonOf(status) + "\r\n";
  out += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n" + extra + "\r\n";
  if (!head) out += body;
  s->write(out);
  s->disconnectFromHost();
}

class Server : public QTcpServer {
 public:
  explicit Server(Options o) : o_(std::move(o)), root_(QDir(o_.root).canonicalPath()) {}

 protected:
  void incomingConnection(qintptr fd) override {
    auto* s = new QTcpSocket(this);
    s->setSocketDescriptor(fd);
    connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    connect(s, &QTcpSocket::readyRead, s, [this, s] {
      QByteArray& buf = buffers_[s];
      buf += s->readAll();
      const int end = buf.indexOf("\r\n\r\n");
      if (end < 0) {
        if (buf.size() > 65536) s->abort();
        return;
      }
      const QByteArray head = buf.left(end);
      buffers_.remove(s);
      handle(s, head);
    });
  }

 private:
  void handle(QTcpSocket* s, const QByteArray& head) {
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    const QByteArray method = first.value(0);
    const QUrl url(QString::fromLatin1(first.value(1)));
    QByteArray auth;
    for (const QByteArray& l : lines) {
      const int c = l.indexOf(':');
      if (c > 0 && l.left(c).trimmed().toLower() == "authorization") auth = l.mid(c + 1).trimmed();
    }
    const bool isHead = method == "HEAD";
    if (method != "GET" && !isHead) return answer(s, 405, "", false);
    const QString path = url.path();
    if (o_.testRoutes && path == QLatin1String("/credentials"))
      return answer(s, 200, auth.isEmpty() ? "credentials sent: no" : "credentials sent: yes", isHead);
    const QByteArray expected = "Basic " + (o_.userName + ':' + o_.password).toBase64();
    if (auth != expected) return answer(s, 401, "", isHead, "WWW-Authenticate: Basic realm=\"tqref\"\r\n");
    if (o_.testRoutes) {
      if (path.startsWith(QLatin1String("/status/"))) return answer(s, path.mid(8).toInt(), "status", isHead);
      if (path == QLatin1String("/stall")) {
        s->write("HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\nx");
        return;  // never finishes
      }
      if (path == QLatin1String("/redirect"))
        return answer(s, 302, "", isHead, "Location: " + QUrlQuery(url).queryItemValue("to", QUrl::FullyDecoded).toUtf8() + "\r\n");
    }
    const QString file = QDir(root_).filePath(QDir::cleanPath(QLatin1Char('.') + path));
    const QFileInfo info(file);
    const QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty() || !info.isFile() || !(canonical.startsWith(root_ + QLatin1Char('/'))))
      return answer(s, 404, "", isHead);
    QFile f(canonical);
    if (!f.open(QIODevice::ReadOnly)) return answer(s, 404, "", isHead);
    answer(s, 200, f.readAll(), isHead);
  }

  Options o_;
  QString root_;
  QHash<QTcpSocket*, QByteArray> buffers_;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  Options o;
  const QStringList args = app.arguments();
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--root") && i + 1 < args.size()) o.root = args[++i];
    else if (args[i] == QLatin1String("--port") && i + 1 < args.size()) o.port = quint16(args[++i].toUInt());
    else if (args[i] == QLatin1String("--test-routes")) o.testRoutes = true;
  }
  if (o.root.isEmpty() || !QDir(o.root).exists()) {
    std::fprintf(stderr, "usage: tq_descserver --root DIR --port N [--test-routes]\n");
    return 2;
  }
  Server server(o);
  if (!server.listen(QHostAddress::LocalHost, o.port)) {
    std::fprintf(stderr, "tq_descserver: %s\n", qPrintable(server.errorString()));
    return 1;
  }
  std::printf("%u\n", unsigned(server.serverPort()));
  std::fflush(stdout);
  return app.exec();
}

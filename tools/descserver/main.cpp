// tq_descserver --root DIR --port N [--test-routes] [--header-timeout-ms N]: the loopback
// description server. It serves GET and HEAD of the files under DIR on 127.0.0.1 only, with basic
// authentication, and prints its port first (port 0 takes a free one). A connection whose request
// head has not ended within the header timeout (10 s) is closed. --test-routes adds
// /status/<code>, /stall, /trickle?rate=<bytes a second>&bytes=<length>, /redirect?to=<address>,
// /credentials and /stats (the live connections and the request bytes they hold), for the tests.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <cstdio>
#include <memory>

namespace {

// The defaults hold wherever the command line gives no value; the user name and password have no
// option and stay as set here.
struct Options {
  QString root;
  quint16 port = 0;
  bool testRoutes = false;
  int headerTimeoutMs = 10000;
  QByteArray userName = "tqbrowse";
  QByteArray password = "tessor4&2";
};

// Other statuses, which /status/<code> can ask for, share one neutral word, since clients go by
// the number.
QByteArray reasonOf(int status) {
  switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

// Sends a complete answer and closes. Text in extra must be whole header lines, each with its line
// break, because the blank line that ends the head follows directly.
void answer(QTcpSocket* s, int status, const QByteArray& body, bool head, const QByteArray& extra = {}) {
  QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonOf(status) + "\r\n";
  out += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n" + extra + "\r\n";
  // A HEAD answer still states the length the body would have had.
  if (!head) out += body;
  s->write(out);
  // Closes only after the pending bytes have been written, unlike abort in drop().
  s->disconnectFromHost();
}

// The request head of one connection while it arrives. A child of its socket, so it goes with it.
class HeadReader : public QObject {
  Q_OBJECT

 public:
  explicit HeadReader(QTcpSocket* socket) : QObject(socket) {}
  // What has come of the head so far; emptied once the head is complete, and counted by stats().
  QByteArray bytes;
  bool done = false;
};

class Server : public QTcpServer {
 public:
  // root_ is built from o_, so o_ must stay declared before it. The canonical form has no links or
  // dots left, which the prefix check in handle() depends on.
  explicit Server(Options o) : o_(std::move(o)), root_(QDir(o_.root).canonicalPath()) {}

 protected:
  void incomingConnection(qintptr fd) override {
    // As a direct child of the server, the socket is what stats() finds and counts until it is
    // deleted.
    auto* s = new QTcpSocket(this);
    if (!s->setSocketDescriptor(fd)) {
      delete s;
      return;
    }
    connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    auto* head = new HeadReader(s);
    // However slowly the head comes, it has this long.
    auto* deadline = new QTimer(head);
    // Started once and not restarted by later reads, so sending a byte now and then buys no extra
    // time.
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, s, [s] { drop(s); });
    deadline->start(o_.headerTimeoutMs);
    connect(s, &QTcpSocket::readyRead, head, [this, s, head, deadline] {
      if (head->done) {
        s->readAll();  // a body or a second request: not served, not kept
        return;
      }
      head->bytes += s->readAll();
      // Searches all bytes kept so far, since the blank line may arrive split over two reads.
      const int end = head->bytes.indexOf("\r\n\r\n");
      if (end < 0) {
        // Limits what one unfinished head can hold to about 64 KB; beyond that the connection is
        // dropped without an answer.
        if (head->bytes.size() > 65536) drop(s);
        return;
      }
      const QByteArray text = head->bytes.left(end);
      // Emptied before the request is handled, so a /stats request doesn't count its own head and
      // an idle server reports 0 buffered.
      head->bytes = QByteArray();
      head->done = true;
      // The deadline covers the head only; without this stop it would cut off slow answers such as
      // /trickle and /stall.
      deadline->stop();
      handle(s, text);
    });
  }

 private:
  static void drop(QTcpSocket* s) {
    // Abort discards unsent data and closes at once. Its disconnected signal may already schedule
    // the deletion; asking twice deletes the socket just once.
    s->abort();
    s->deleteLater();
  }

  QByteArray stats() const {
    const QList<QTcpSocket*> sockets = findChildren<QTcpSocket*>(QString(), Qt::FindDirectChildrenOnly);
    qint64 held = 0;
    for (const QTcpSocket* s : sockets)
      if (const auto* head = s->findChild<HeadReader*>(QString(), Qt::FindDirectChildrenOnly)) held += head->bytes.size();
    return "connections: " + QByteArray::number(sockets.size()) + " buffered: " + QByteArray::number(held);
  }

  // Sends length bytes at about rate bytes a second, a tenth each tenth of a second.
  static void trickle(QTcpSocket* s, qint64 rate, qint64 length) {
    s->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(length) + "\r\nConnection: close\r\n\r\n");
    auto* timer = new QTimer(s);
    // Shared because the count must outlive this function and last from one timer tick to the
    // next.
    auto left = std::make_shared<qint64>(length);
    connect(timer, &QTimer::timeout, s, [s, timer, rate, left] {
      // Rate 1000 and length 250 give 100, 100 and 50 bytes, then the close. A rate below 10 would
      // round to 0, so at least one byte goes each tick.
      const qint64 n = qMin(*left, qMax<qint64>(1, rate / 10));
      s->write(QByteArray(qsizetype(n), 't'));
      *left -= n;
      if (*left <= 0) {
        timer->stop();
        s->disconnectFromHost();
      }
    });
    timer->start(100);
  }

  void handle(QTcpSocket* s, const QByteArray& head) {
    // Splitting at the line feed leaves a carriage return on the lines, which the trimming below
    // removes.
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    const QByteArray method = first.value(0);
    const QUrl url(QString::fromLatin1(first.value(1)));
    QByteArray auth;
    for (const QByteArray& l : lines) {
      const int c = l.indexOf(':');
      // Header names are compared without regard to case; if the header is repeated, the last one
      // counts.
      if (c > 0 && l.left(c).trimmed().toLower() == "authorization") auth = l.mid(c + 1).trimmed();
    }
    const bool isHead = method == "HEAD";
    if (method != "GET" && !isHead) return answer(s, 405, "", false);
    const QString path = url.path();
    // Answered ahead of the login check, so that a client that sent no credentials gets a report
    // and not a 401.
    if (o_.testRoutes && path == QLatin1String("/credentials"))
      return answer(s, 200, auth.isEmpty() ? "credentials sent: no" : "credentials sent: yes", isHead);
    const QByteArray expected = "Basic " + (o_.userName + ':' + o_.password).toBase64();
    if (auth != expected) return answer(s, 401, "", isHead, "WWW-Authenticate: Basic realm=\"tqref\"\r\n");
    if (o_.testRoutes) {
      if (path == QLatin1String("/stats")) return answer(s, 200, stats(), isHead);
      if (path.startsWith(QLatin1String("/status/"))) {
        bool ok = false;
        // "/status/" is 8 characters long; what follows must be a whole number from 100 to 599, so
        // "2x" or nothing gives 400.
        const int status = path.mid(8).toInt(&ok);
        if (!ok || status < 100 || status > 599) return answer(s, 400, "", isHead);
        return answer(s, status, "status", isHead);
      }
      if (path == QLatin1String("/trickle")) {
        const QUrlQuery q(url);
        const qint64 rate = q.queryItemValue("rate").toLongLong(), length = q.queryItemValue("bytes").toLongLong();
        // Missing or unreadable numbers come out as 0 and are refused too. The upper limit is 64
        // MiB, or 67,108,864 bytes.
        if (rate <= 0 || length <= 0 || length > (qint64(64) << 20)) return answer(s, 400, "", isHead);
        return trickle(s, rate, length);
      }
      if (path == QLatin1String("/stall")) {
        // Promises 1,000,000 bytes, sends one and leaves the connection open, so a client's own
        // timeout has to end it.
        s->write("HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\nx");
        return;  // never finishes
      }
      if (path == QLatin1String("/redirect")) {
        // Fully decoded, so that an escaped %0D%0A is seen by the check below as the two control
        // characters it stands for.
        const QByteArray to = QUrlQuery(url).queryItemValue("to", QUrl::FullyDecoded).toUtf8();
        // A line break would end the header and start another.
        for (const char c : to)
          if (uchar(c) < 0x20 || uchar(c) == 0x7F) return answer(s, 400, "", isHead);
        return answer(s, 302, "", isHead, "Location: " + to + "\r\n");
      }
    }
    // The leading dot makes the path relative to the root. Leading ".." parts survive the cleaning
    // and are caught by the check on the canonical path.
    const QString file = QDir(root_).filePath(QDir::cleanPath(QLatin1Char('.') + path));
    const QFileInfo info(file);
    const QString canonical = info.canonicalFilePath();
    // The canonical path follows links, so one that leads out of the root is refused. The added
    // slash keeps a root "/srv/data" from matching "/srv/database". A missing file has an empty
    // canonical path.
    if (canonical.isEmpty() || !info.isFile() || !(canonical.startsWith(root_ + QLatin1Char('/'))))
      return answer(s, 404, "", isHead);
    QFile f(canonical);
    if (!f.open(QIODevice::ReadOnly)) return answer(s, 404, "", isHead);
    answer(s, 200, f.readAll(), isHead);
  }

  Options o_;
  QString root_;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  Options o;
  const QStringList args = app.arguments();
  // An option that lacks its value, like an unknown one, is passed over. A timeout that isn't a
  // number reads as 0 and is raised to 1 ms.
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--root") && i + 1 < args.size()) o.root = args[++i];
    else if (args[i] == QLatin1String("--port") && i + 1 < args.size()) o.port = quint16(args[++i].toUInt());
    else if (args[i] == QLatin1String("--test-routes")) o.testRoutes = true;
    else if (args[i] == QLatin1String("--header-timeout-ms") && i + 1 < args.size()) o.headerTimeoutMs = qMax(1, args[++i].toInt());
  }
  if (o.root.isEmpty() || !QDir(o.root).exists()) {
    std::fprintf(stderr, "usage: tq_descserver --root DIR --port N [--test-routes] [--header-timeout-ms N]\n");
    return 2;
  }
  Server server(o);
  if (!server.listen(QHostAddress::LocalHost, o.port)) {
    std::fprintf(stderr, "tq_descserver: %s\n", qPrintable(server.errorString()));
    return 1;
  }
  // Printed once listening has begun, so whoever reads the port can connect at once; with port 0
  // this is the only way to learn it. The flush matters because output to a pipe is buffered.
  std::printf("%u\n", unsigned(server.serverPort()));
  std::fflush(stdout);
  return app.exec();
}

#include "main.moc"

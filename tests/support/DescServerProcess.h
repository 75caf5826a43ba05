#pragma once
// The loopback description server as a child process of a test: started on a free port over a
// root folder, stopped (by its own process) when the object goes.
#include <QProcess>
#include <QString>
#include <QStringList>

namespace tq::test {

class DescServerProcess {
 public:
  DescServerProcess(const QString& program, const QString& root, bool testRoutes, const QStringList& more = {}) {
    QStringList args{"--root", root, "--port", "0"};
    if (testRoutes) args << "--test-routes";
    args << more;
    process_.setProgram(program);
    process_.setArguments(args);
    process_.start();
    if (process_.waitForStarted(10000) && process_.waitForReadyRead(10000))
      port_ = process_.readLine().trimmed().toInt();
  }
  ~DescServerProcess() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished(5000);
    }
  }
  DescServerProcess(const DescServerProcess&) = delete;
  DescServerProcess& operator=(const DescServerProcess&) = delete;

  int port() const { return port_; }
  qint64 pid() const { return process_.processId(); }
  QString origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }
  QString url(const QString& path) const { return origin() + path; }

 private:
  QProcess process_;
  int port_ = 0;
};

}  // namespace tq::test

#pragma once
// A stand-in for the desktop's opener, xdg-open, first on PATH while it lives. It notes every
// document or address it is given, then, by its kind:
// - EndsAtOnce: ends with the exit code;
// - ViewerEndsWhenReleased: stands for a viewer the opener runs in the foreground: it notes that
//   the page is shown and ends with the exit code only once the test releases it;
// - Missing: there is no xdg-open on PATH at all.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace tq::test {

class FakeOpener {
 public:
  enum Kind { EndsAtOnce, ViewerEndsWhenReleased, Missing };

  // folder: a scratch folder of the test's for the script and its notes.
  FakeOpener(const QString& folder, Kind kind, int exitCode = 0)
      : folder_(QDir(folder).absolutePath()), oldPath_(qgetenv("PATH")) {
    QDir().mkpath(folder_ + "/bin");
    if (kind != Missing) {
      QByteArray body = "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + QFile::encodeName(note("opened")) + "'\n";
      if (kind == ViewerEndsWhenReleased)
        // It also ends when the test's folder is gone, so no viewer outlives its test.
        body += ": > '" + QFile::encodeName(note("shown")) + "'\nwhile [ ! -e '" + QFile::encodeName(note("released")) +
                "' ] && [ -d '" + QFile::encodeName(folder_) + "' ]; do sleep 0.05; done\n";
      body += "exit " + QByteArray::number(exitCode) + "\n";
      QFile script(folder_ + "/bin/xdg-open");
      if (script.open(QIODevice::WriteOnly)) script.write(body);
      script.close();
      script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // Without an opener nothing else is needed on PATH: no script runs.
    const QByteArray bin = QFile::encodeName(folder_ + "/bin");
    qputenv("PATH", kind == Missing ? bin : bin + ":" + oldPath_);
  }
  ~FakeOpener() {
    release();
    qputenv("PATH", oldPath_);
  }
  FakeOpener(const FakeOpener&) = delete;
  FakeOpener& operator=(const FakeOpener&) = delete;

  // What it was given, in order.
  QStringList opened() const {
    QFile f(note("opened"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts) : QStringList();
  }
  bool shown() const { return QFile::exists(note("shown")); }
  void release() const {
    QFile f(note("released"));
    if (f.open(QIODevice::WriteOnly)) f.close();
  }

 private:
  QString note(const QString& name) const { return folder_ + "/" + name; }
  QString folder_;
  QByteArray oldPath_;
};

}  // namespace tq::test

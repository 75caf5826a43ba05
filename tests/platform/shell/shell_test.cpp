#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include "platform/shell/Shell.h"

namespace tq::desktop {
namespace {

class DesktopOpener : public ::testing::Test {
 protected:
  void TearDown() override {
    setOpenerProgram({});
    setStarter(nullptr);
  }
  // A stand-in for xdg-open that notes the file it was given and ends with `exitCode`.
  QString opener(int exitCode) {
    const QString path = dir_.filePath(QStringLiteral("opener-%1").arg(exitCode));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + log().toUtf8() + "'\nexit " + QByteArray::number(exitCode) + "\n");
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
  }
  QString log() const { return dir_.filePath(QStringLiteral("opened.log")); }
  QString loggedLines() const {
    QFile f(log());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  QString document() {
    const QString path = dir_.filePath(QStringLiteral("page one.htm"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html></html>");
    return path;
  }
  // Runs the event loop until `done` holds; the opener's end arrives through it.
  static bool waitFor(const std::function<bool()>& done) {
    QDeadlineTimer deadline(60000);
    while (!done() && !deadline.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
      QThread::msleep(5);
    }
    return done();
  }
  QTemporaryDir dir_;
};

TEST_F(DesktopOpener, ADocumentGoesToTheOpenerWhichTakesIt) {
  setOpenerProgram(opener(0));
  const QString page = document();
  bool refused = false;
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(openFile(page, [&] { refused = true; }));
  ASSERT_TRUE(waitFor([] { return openersRunning() == 0; }));
  EXPECT_EQ(loggedLines(), page + "\n" + page + "\n");
  EXPECT_FALSE(refused);
}

TEST_F(DesktopOpener, AnOpenerThatFindsNoProgramIsHeardFrom) {
  setOpenerProgram(opener(3));
  const QString page = document();
  int refusals = 0;
  ASSERT_TRUE(openFile(page, [&] { ++refusals; }));
  ASSERT_TRUE(waitFor([&] { return refusals == 1; }));
  EXPECT_EQ(loggedLines(), page + "\n");
  EXPECT_EQ(openersRunning(), 0);
}

TEST_F(DesktopOpener, WithoutAnOpenerNothingTakesTheDocument) {
  for (const QString& missing : {QStringLiteral("tq-no-such-opener"), dir_.filePath(QStringLiteral("absent/xdg-open"))}) {
    setOpenerProgram(missing);
    EXPECT_TRUE(openerPath().isEmpty());
    bool refused = false;
    EXPECT_FALSE(openFile(document(), [&] { refused = true; }));
    EXPECT_FALSE(refused);  // the caller hears it from the result, once
  }
  // xdg-open is what is looked for by default.
  setOpenerProgram({});
  const QString found = openerPath();
  EXPECT_TRUE(found.isEmpty() || found.endsWith(QStringLiteral("/xdg-open"))) << found.toStdString();
}

TEST_F(DesktopOpener, TheScriptedStarterSeesDocumentsAndPrograms) {
  QList<StartRequest> seen;
  setStarter([&](const StartRequest& r) {
    seen << r;
    return true;
  });
  const QString page = document();
  EXPECT_TRUE(openFile(page));
  const QString program = opener(0);
  EXPECT_TRUE(openFile(program));
  ASSERT_EQ(seen.size(), 2);
  EXPECT_EQ(seen[0].program, "<open>");
  EXPECT_EQ(seen[0].arguments, QStringList{page});
  EXPECT_EQ(seen[1].program, program);  // a program is started, not opened
  EXPECT_TRUE(seen[1].arguments.isEmpty());
}

}  // namespace
}  // namespace tq::desktop

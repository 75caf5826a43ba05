#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include "FakeOpener.h"
#include "platform/shell/Shell.h"
#include "test_support.h"

namespace tq::desktop {
namespace {

class DesktopOpener : public ::testing::Test {
 protected:
  void TearDown() override {
    setOpenerProgram({});
    setOpenerHandOverTime(-1);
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


// Addresses and documents alike go to the xdg-open found on PATH; whether they were taken is the
// opener's word, heard when it ends before it has handed its document on.
TEST_F(DesktopOpener, TheOpenerOnPathTakesAddressesAndDocumentsAndMayRefuseThem) {
  const QString page = document();
  const QString address = QStringLiteral("https://pubs.usgs.gov/bul/b1693/");
  // Refusals are judged by the opener's exit however long it takes here.
  setOpenerHandOverTime(600000);
  for (int exitCode : {0, 3, 4}) {
    SCOPED_TRACE(exitCode);
    test::FakeOpener fake(dir_.filePath(QStringLiteral("opener-on-path-%1").arg(exitCode)), test::FakeOpener::EndsAtOnce,
                          exitCode);
    EXPECT_EQ(openerPath(), dir_.filePath(QStringLiteral("opener-on-path-%1/bin/xdg-open").arg(exitCode)));
    int refusals = 0;
    ASSERT_TRUE(openUrl(address, [&] { ++refusals; }));
    ASSERT_TRUE(openFile(page, [&] { ++refusals; }));
    ASSERT_TRUE(waitFor([] { return openersRunning() == 0; }));
    QStringList opened = fake.opened();  // the two openers run side by side
    opened.sort();
    EXPECT_EQ(opened, QStringList({page, address}));
    EXPECT_EQ(refusals, exitCode == 0 ? 0 : 2);
  }
  // No xdg-open on PATH: nothing takes either, and the callers hear it at once.
  test::FakeOpener none(dir_.filePath(QStringLiteral("no-opener")), test::FakeOpener::Missing);
  bool refused = false;
  EXPECT_FALSE(openUrl(address, [&] { refused = true; }));
  EXPECT_FALSE(openFile(page, [&] { refused = true; }));
  EXPECT_FALSE(refused);
}

// Where no desktop takes the page, xdg-open runs the browser itself and waits for it: once the
// opener has handed the page on, the browser ending badly later is no refusal of the opening.
TEST_F(DesktopOpener, AViewerTheOpenerRunsEndingBadlyLaterIsNoRefusal) {
  setOpenerHandOverTime(200);
  for (bool address : {true, false}) {
    SCOPED_TRACE(address ? "an address" : "a document");
    test::FakeOpener fake(dir_.filePath(address ? QStringLiteral("viewer-url") : QStringLiteral("viewer-page")),
                          test::FakeOpener::ViewerEndsWhenReleased, 4);
    bool refused = false;
    const QString what = address ? QStringLiteral("https://www.x.org/") : document();
    ASSERT_TRUE(address ? openUrl(what, [&] { refused = true; }) : openFile(what, [&] { refused = true; }));
    ASSERT_TRUE(waitFor([&] { return fake.shown() && openersHandedOver() == 1; }));
    fake.release();
    ASSERT_TRUE(waitFor([] { return openersRunning() == 0; }));
    EXPECT_EQ(fake.opened(), QStringList{what});
    EXPECT_FALSE(refused);
    EXPECT_EQ(openersHandedOver(), 0);
  }
}

}  // namespace
}  // namespace tq::desktop

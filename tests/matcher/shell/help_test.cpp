// Help opens our own pages in the desktop's browser: one page per topic the windows ask for, the
// quick start in place of a missing tutorial program, and a box when a page cannot be opened.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <functional>

#include "FakeOpener.h"
#include "KnowledgeBaseBuilder.h"
#include "MatcherHarness.h"
#include "matcher/shell/RecordViewers.h"
#include "common/HelpTopics.h"

using namespace tq;
using namespace tq::test;

namespace {

QString builtHelp() { return QString(TQ_APP_DIR) + "/Help/"; }

class Help : public MatcherHarness {
 protected:
  // The desktop takes every page it is given.
  void acceptEverything() {
    desktop::setStarter([this](const desktop::StartRequest& r) {
      started.append(r);
      return true;
    });
  }
  void copyHelpPages() {
    QDir().mkpath(app + "Help");
    for (const QString& f : QDir(builtHelp()).entryList(QDir::Files)) QFile::copy(builtHelp() + f, app + "Help/" + f);
  }
};

}  // namespace

TEST_F(Help, EveryCommandOpensItsPageThroughTheDesktop) {
  ASSERT_TRUE(start());
  acceptEverything();
  copyHelpPages();
  matcher::MdiFrame* frame = matcher::MdiFrame::instance();
  QPushButton* cmdHelp = matcher::MatcherMain::instance()->helpButton();
  ASSERT_TRUE(cmdHelp);
  struct Case {
    const char* command;
    std::function<void()> click;
    QString page;
  };
  const Case cases[] = {
      {"Help > Contents", [&] { frame->MenuHelp_Contents_Click(); }, "contents.htm"},
      {"Help > Quick Tutorial", [&] { frame->MenuHelp_Tutorial_Click(); }, "quick_start.htm"},
      {"the main window's help button", [&] { cmdHelp->click(); }, "main_window.htm"},
      {"results window (topic 5)", [&] { tq::OpenHelpTopic(app + "Help/", 5); }, "results_window.htm"},
      {"advice window (topic 6)", [&] { tq::OpenHelpTopic(app + "Help/", 6); }, "advice_window.htm"},
      {"editors (topic 101)", [&] { tq::OpenHelpTopic(app + "Help/", 101); }, "editors.htm"},
      {"attribute dialog (topic 102)", [&] { tq::OpenHelpTopic(app + "Help/", 102); }, "attribute_dialog.htm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    started.clear();
    c.click();
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started[0].program, "<open>");
    EXPECT_EQ(started[0].arguments, QStringList{app + "Help/" + c.page});
    EXPECT_TRUE(dialogs.messages().isEmpty());
  }
}

TEST_F(Help, AMissingPageIsToldInABox) {
  ASSERT_TRUE(start());
  acceptEverything();
  QFile::remove(app + "Help/contents.htm");
  matcher::MdiFrame::instance()->MenuHelp_Contents_Click();
  EXPECT_TRUE(started.isEmpty());
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_EQ(dialogs.messages()[0].title, "Help");
  EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Exclamation);
  EXPECT_EQ(dialogs.messages()[0].text, "The help page is missing from the install folder:\r\n" + app + "Help/contents.htm");
}

// The pages installed by the build: one per topic, each with a title, and every link between
// them leads to a page that is there.
TEST(HelpPages, EveryTopicHasAPageAndEveryLinkAPage) {
  for (int topic : {3, 4, 5, 6, 101, 102}) {
    const QString name = tq::HelpPageName(topic);
    ASSERT_FALSE(name.isEmpty()) << topic;
    EXPECT_TRUE(QFile::exists(builtHelp() + name)) << name.toStdString();
  }
  const QRegularExpression link("href=\"([^\"#:]+)");
  for (const QString& page : QDir(builtHelp()).entryList({"*.htm"})) {
    QFile f(builtHelp() + page);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(html.contains("<title>Tessor Help")) << page.toStdString();
    for (auto it = link.globalMatch(html); it.hasNext();) {
      const QString target = it.next().captured(1);
      EXPECT_TRUE(QFile::exists(builtHelp() + target)) << page.toStdString() << " -> " << target.toStdString();
    }
  }
}

// A page the desktop cannot open is told with the reason, in the words of the outputs' boxes: at
// once when this system has no xdg-open, as soon as the opener says so when it finds no browser.
TEST_F(Help, APageTheDesktopCannotOpenIsToldInABoxThatSaysWhy) {
  ASSERT_TRUE(start());
  copyHelpPages();
  desktop::setStarter(nullptr);
  desktop::setOpenerHandOverTime(600000);
  const QString page = app + "Help/contents.htm";
  const struct {
    FakeOpener::Kind opener;
    QString why;
    QStringList opened;
  } cases[] = {
      {FakeOpener::Missing,
       "The help page could not be opened: this system has no xdg-open (Debian package xdg-utils), which hands files "
       "to the desktop's programs.",
       {}},
      {FakeOpener::EndsAtOnce, "No program on this system could open the help page.", {QFileInfo(page).absoluteFilePath()}},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why.toStdString());
    FakeOpener opener(appDir_.path() + "/opener" + QString::number(n++), c.opener, 3);
    dialogs.clear();
    matcher::MdiFrame::instance()->MenuHelp_Contents_Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.messages().isEmpty() && desktop::openersRunning() == 0; }, 60000));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].title, "Help");
    EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Exclamation);
    EXPECT_EQ(dialogs.messages()[0].text, c.why + "\r\n\r\nThe help page is:\r\n" + page);
    EXPECT_EQ(opener.opened(), c.opened);
  }
  desktop::setOpenerHandOverTime(-1);
}

// Help > Quick Tutorial hands the tutorial the install folder holds to the desktop as every page
// goes: a box says why and where it is when nothing opens it, at once when there is no opener or
// it is a program that cannot be run, as soon as the opener says so when it finds no program.
TEST_F(Help, ATutorialNothingOpensIsToldInABox) {
  ASSERT_TRUE(start());
  desktop::setStarter(nullptr);
  desktop::setOpenerHandOverTime(600000);
  const QString tutorial = store::paths().TutorialPath;
  ASSERT_TRUE(QDir().mkpath(QFileInfo(tutorial).absolutePath()));
  const auto writeTutorial = [&](const QByteArray& bytes, bool program) {
    QFile f(tutorial);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    f.setPermissions(program ? QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                             : QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  };
  const QString at = "\r\n\r\nThe tutorial is:\r\n" + tutorial;
  const struct {
    const char* name;
    FakeOpener::Kind opener;
    int exitCode;
    bool program;
    QString text;  // empty: no box
    QStringList opened;
  } cases[] = {
      {"no opener", FakeOpener::Missing, 0, false,
       "The tutorial could not be opened: this system has no xdg-open (Debian package xdg-utils), which hands files to "
       "the desktop's programs." + at,
       {}},
      {"no program for it", FakeOpener::EndsAtOnce, 3, false, "No program on this system could open the tutorial." + at, {tutorial}},
      {"opened", FakeOpener::EndsAtOnce, 0, false, "", {tutorial}},
      {"a program this system cannot run", FakeOpener::EndsAtOnce, 0, true,
       "The tutorial could not be started: it is no program this system can run." + at, {}},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeTutorial(QByteArray("MZ\x90\0\3\0\0\0", 8), c.program);
    FakeOpener opener(appDir_.path() + "/tutorial-opener" + QString::number(n++), c.opener, c.exitCode);
    dialogs.clear();
    matcher::MdiFrame::instance()->MenuHelp_Tutorial_Click();
    // The opener's end, and what it said, arrive through the event loop.
    ASSERT_TRUE(QTest::qWaitFor([] { return desktop::openersRunning() == 0; }, 60000));
    if (c.text.isEmpty()) {
      EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messageTexts().join(" | ").toStdString();
    } else {
      EXPECT_EQ(dialogs.messageTexts(), QStringList{c.text});
      for (const auto& box : dialogs.messages()) {
        EXPECT_EQ(box.title, "Help");
        EXPECT_EQ(box.icon, ui::Icon::Exclamation);
      }
    }
    EXPECT_EQ(opener.opened(), c.opened);
  }
  desktop::setOpenerHandOverTime(-1);
}

// Help > Visit Our Website and the address of a reference go to the desktop's opener; when no
// browser opens the address, a box gives it, at once when there is no opener and as soon as the
// opener says so when it finds no program. A browser the opener runs and that ends badly long
// after it showed the page is no refusal.
TEST_F(Help, AWebAddressNoBrowserOpensIsGivenInABox) {
  ASSERT_TRUE(start());
  desktop::setStarter(nullptr);
  const QString reference = "https://pubs.usgs.gov/bul/b1693/";
  const QString guid = "{84944C6C-620F-531D-9E84-1D2CEBAE846F}";
  KnowledgeBaseBuilder b(app + "refs.zyn", kb::ObjectKind::Model);
  b.addReference({{"RefGUID", guid}, {"Authors", "Cox, D.P."}, {"URL", reference}});
  b.write();
  matcher::FrmReferences refs;
  refs.SetupReferences(b.path(), guid);
  ASSERT_EQ(refs.boxText("URL"), reference);
  const struct {
    const char* command;
    std::function<void()> click;
    QString address;
  } commands[] = {
      {"Help > Visit Our Website", [] { matcher::MdiFrame::instance()->MenuHelp_Website_Click(); }, kMakerWebAddress},
      {"the reference's address", [&] { refs.Text_URL_Click(); }, reference},
  };
  const QString noOpener = "The page could not be opened: this system has no xdg-open (Debian package xdg-utils), "
                           "which hands files to the desktop's programs.\r\n\r\nIts address is:\r\n";
  const QString noProgram = "No program on this system could open the page.\r\n\r\nIts address is:\r\n";
  int n = 0;
  for (const auto& c : commands) {
    SCOPED_TRACE(c.command);
    const QString folder = appDir_.path() + "/opener" + QString::number(n++);
    {
      FakeOpener none(folder + "-none", FakeOpener::Missing);
      dialogs.clear();
      c.click();
      ASSERT_EQ(dialogs.messages().size(), 1);
      EXPECT_EQ(dialogs.messages()[0].text, noOpener + c.address);
      EXPECT_EQ(dialogs.messages()[0].title, "Web Page");
      EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Information);
    }
    {
      desktop::setOpenerHandOverTime(600000);
      FakeOpener refusing(folder + "-refusing", FakeOpener::EndsAtOnce, 3);
      dialogs.clear();
      c.click();
      ASSERT_TRUE(QTest::qWaitFor([&] { return desktop::openersRunning() == 0; }, 60000));
      EXPECT_EQ(refusing.opened(), QStringList{c.address});
      ASSERT_EQ(dialogs.messages().size(), 1);
      EXPECT_EQ(dialogs.messages()[0].text, noProgram + c.address);
      EXPECT_EQ(dialogs.messages()[0].title, "Web Page");
    }
    {
      desktop::setOpenerHandOverTime(200);
      FakeOpener browser(folder + "-browser", FakeOpener::ViewerEndsWhenReleased, 4);
      dialogs.clear();
      c.click();
      ASSERT_TRUE(QTest::qWaitFor([&] { return browser.shown() && desktop::openersHandedOver() == 1; }, 60000));
      browser.release();
      ASSERT_TRUE(QTest::qWaitFor([&] { return desktop::openersRunning() == 0; }, 60000));
      EXPECT_EQ(browser.opened(), QStringList{c.address});
      EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messageTexts().join(" | ").toStdString();
    }
    desktop::setOpenerHandOverTime(-1);
  }
}

/*
 * Checks the editor's About box in its splash form for both kinds of editor, and the search for
 * the system information tool. The second test writes a registry text for each case, replaces the
 * program starter with one that records requests, and then expects either one started program or
 * one message. Both tests set the global program state and reset it at the end.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPushButton>

#include "EditorFixture.h"
#include "editor/shell/EditorAbout.h"
#include "editor/shell/EditorState.h"
#include "platform/settings/RegistryStore.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Dialogs.h"

namespace tq::editor {
namespace {

TEST(EditorAbout, SplashWithoutButtonsAndTheTitleOfTheBuild) {
  for (const EditorKind* kind : {&InstanceEditor(), &ModelEditor()}) {
    Program().reset();
    Program().kind = kind;
    EditorAboutHost host;
    auto* splash = new AboutBox(host);
    splash->Display(1);
    EXPECT_EQ(splash->windowTitle(), "About " + kind->EditorTitle);
    EXPECT_TRUE(splash->descriptionLabel()->text().startsWith("\r\n   " + kind->EditorTitle + "(tm) v3.1.3 \r\n"));
    EXPECT_FALSE(splash->okButton()->isVisible());
    // The checks that follow use the button through this pointer, so a null one has to end the
    // test here.
    ASSERT_NE(splash->sysInfoButton(), nullptr);
    EXPECT_FALSE(splash->sysInfoButton()->isVisible());
    EXPECT_FALSE(splash->sysInfoButton()->isEnabled());
    EXPECT_EQ(splash->sysInfoButton()->text(), "&System Info...");
    delete splash;
  }
  Program().reset();
}

TEST(EditorAbout, SystemInformationFromTheReadOnlyRegistry) {
  // Points TQ_REGISTRY_FILE into a scratch folder before the test asks for the registry path.
  test::IsolatedEnvironment env;
  Program().reset();
  Program().kind = &ModelEditor();
  QList<desktop::StartRequest> started;
  bool startable = true;
  // The starter refers to local variables, so a case can switch startable between calls. For the
  // same reason it is taken out again before the test returns.
  desktop::setStarter([&](const desktop::StartRequest& r) {
    started << r;
    return startable;
  });
  // Truncating removes the previous case's text, and f closes on return, so the text is in the
  // file before the tool is looked for.
  auto write = [](const QByteArray& text) {
    QFile f(settings::RegistryFilePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
  };
  tq::test::ScratchDir tools;
  // Opening for writing creates the file; an empty one is enough, since the recording starter runs
  // nothing.
  QFile(tools.file("MSINFO32.EXE")).open(QIODevice::WriteOnly);
  const struct {
    const char* name;
    QByteArray registry;
    bool startable;
    // A PATH value is started as it stands, while the MSINFO value names a folder to which the
    // tool's file name is added. A failed start ends in the same message as a missing entry.
    QString program;  // empty: the message
  } cases[] = {
      {"nothing set", "", true, {}},
      {"the tool's path", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\nPATH=/opt/msinfo\n", true, "/opt/msinfo"},
      {"the path, not startable", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\nPATH=/opt/msinfo\n", false, {}},
      {"a folder with the tool",
       "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location]\nMSINFO=" + tools.path().toUtf8() + "\n", true,
       tools.file("MSINFO32.EXE")},
      {"a folder without it", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location]\nMSINFO=/nowhere\n", true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write(c.registry);
    started.clear();
    startable = c.startable;
    // Made anew for each case, so the messages counted below belong to this case alone.
    ui::ScriptedDialogs dialogs;
    RunSystemInformationTool();
    if (c.program.isEmpty()) {
      ASSERT_EQ(dialogs.messages().size(), 1);
      EXPECT_EQ(dialogs.messages()[0].text, "System Information Is Unavailable At This Time");
      EXPECT_EQ(dialogs.messages()[0].title, "Tessor Model Module");
      EXPECT_EQ(dialogs.messages()[0].buttons, ui::Buttons::OK);
    } else {
      EXPECT_TRUE(dialogs.messages().isEmpty());
      ASSERT_EQ(started.size(), 1);
      EXPECT_EQ(started[0].program, c.program);
    }
  }
  desktop::setStarter(nullptr);
  Program().reset();
}

}  // namespace
}  // namespace tq::editor

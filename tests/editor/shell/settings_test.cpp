/*
 * Exercises how the editor's settings travel between the global program state and a text file, and
 * three smaller pieces: registry text lookup, the parser of window commands and the rectangles
 * those commands stand for. The settings tests choose an editor kind in Program(), then read or
 * write through it, so the kind must be set before each call. Column flags pass through an array,
 * while the user's identity and ShowInherited are read back from Program(). Expected files are
 * compared byte for byte, line endings included.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "EditorFixture.h"
#include "editor/shell/EditorSettings.h"
#include "editor/shell/EditorState.h"
#include "editor/shell/WindowCommands.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/RegistryStore.h"

namespace tq::editor {
namespace {

// ASSERT_TRUE needs a void function and leaves only this helper, so a failed open is reported
// while the calling test goes on.
void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// Program() outlives a single test, so it is reset on both sides; env_ exists before SetUp and
// until after TearDown.
class EditorSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { Program().reset(); }
  void TearDown() override { Program().reset(); }
  test::IsolatedEnvironment env_;
};

TEST_F(EditorSettingsTest, WithoutAFileEverythingIsOffButFrequency) {
  for (const EditorKind* kind : {&InstanceEditor(), &ModelEditor()}) {
    Program().kind = kind;
    ColumnFlags flags;
    // All flags start on, so each one found off was cleared by ReadSettings and not merely left
    // alone.
    flags.fill(true);
    ReadSettings(flags);
    for (int i = 0; i < kColumnFlagCount; ++i) EXPECT_EQ(flags[i], i == static_cast<int>(ColumnFlag::Frequency)) << i;
    EXPECT_FALSE(Program().ShowInherited);
    EXPECT_EQ(Program().UserInitials, "");
    EXPECT_EQ(Program().ContactInfo, "<enter your contact info>");
  }
}

TEST_F(EditorSettingsTest, ReadRules) {
  Program().kind = &InstanceEditor();
  QDir().mkpath(env_.configFolder() + "/Tessor");
  // Section and key names differ in case from the ones the editor writes, and the values cover
  // trailing words, blanks, quotes, nothing at all and a word that is no number.
  writeFile(env_.settingsFile(InstanceEditor()),
            "[settings]\r\nFREQUENCY=0\r\nComment2=  1 and more\r\nShowInherited=\r\nReference= 0\r\nEntBy=\"1\"\r\n"
            "Commodities=yes\r\nZIRI2=1\r\n[User Info]\r\nUserID =  abc  \r\nOrganization=\"  Mines, Ltd; Perth  \"\r\n");
  ColumnFlags flags;
  ReadSettings(flags);
  // Stays on although the file says FREQUENCY=0.
  EXPECT_TRUE(flags[static_cast<int>(ColumnFlag::Frequency)]);
  EXPECT_TRUE(flags[static_cast<int>(ColumnFlag::Comment2)]);
  EXPECT_FALSE(flags[static_cast<int>(ColumnFlag::Reference)]);
  EXPECT_TRUE(flags[static_cast<int>(ColumnFlag::EnteredBy)]);  // one pair of quotes dropped
  EXPECT_FALSE(flags[static_cast<int>(ColumnFlag::Commodities)]);
  EXPECT_TRUE(flags[static_cast<int>(ColumnFlag::ZIRI2)]);
  EXPECT_FALSE(flags[static_cast<int>(ColumnFlag::ZIRI1)]);
  EXPECT_TRUE(Program().ShowInherited);  // empty value: on
  EXPECT_EQ(Program().UserInitials, "abc");
  // The quotes go first and the blanks inside them after; the comma and semicolon belong to the
  // value and do not end it.
  EXPECT_EQ(Program().ContactInfo, "Mines, Ltd; Perth");
}

TEST_F(EditorSettingsTest, UnloadWritesEveryKeyOfTheKindInOrder) {
  // ZIRI3 should show up only in the instance file and DiscussionBoard only in the model file,
  // although both are set for both writes.
  ColumnFlags flags{};
  flags[static_cast<int>(ColumnFlag::Frequency)] = true;
  flags[static_cast<int>(ColumnFlag::Comment1)] = true;
  flags[static_cast<int>(ColumnFlag::ZIRI3)] = true;
  flags[static_cast<int>(ColumnFlag::DiscussionBoard)] = true;
  Program().kind = &InstanceEditor();
  WriteSettingsSection(flags, false);
  EXPECT_EQ(tq::test::FileBytes(env_.settingsFile(InstanceEditor())),
            "[Settings]\nFrequency=1\nComment2=0\nShowInherited=0\nReference=0\nEntBy=0\nResponsibleAuthority=0\n"
            "Commodities=0\nComment1=1\nSource=0\nCountry=0\nZIRI1=0\nZIRI2=0\nZIRI3=1\n");
  Program().kind = &ModelEditor();
  WriteSettingsSection(flags, true);
  EXPECT_EQ(tq::test::FileBytes(env_.settingsFile(ModelEditor())),
            "[Settings]\nFrequency=1\nComment2=0\nShowInherited=1\nReference=0\nEntBy=0\nResponsibleAuthority=0\n"
            "Commodities=0\nComment1=1\nSourceNum=0\nDiscussionBoard=1\n");
}

TEST_F(EditorSettingsTest, IdentityWrittenInPlaceAndReadBackWhole) {
  Program().kind = &ModelEditor();
  QDir().mkpath(env_.configFolder() + "/Tessor");
  writeFile(env_.settingsFile(ModelEditor()), "; kept\r\n[User Info]\r\nUserID=old\r\n[Other]\r\nx=1\r\n");
  // The start is 28 characters long, so padding begins with 'c' (28 % 26 = 2) and stops at 100.
  // Both ends are then non-blank and trimming removes nothing.
  QString contact = "Geological Survey, Room 12; ";
  while (contact.size() < 100) contact += QChar(static_cast<char16_t>('a' + contact.size() % 26));
  WriteUserInfo("  JD ", contact);
  EXPECT_EQ(
      tq::test::FileBytes(env_.settingsFile(ModelEditor())),
      "; kept\r\n[User Info]\r\nUserID=JD\r\nOrganization=" + contact.trimmed().toUtf8() + "\r\n[Other]\r\nx=1\r\n");
  // Forgets the identity in memory, so the values checked below must come from the file.
  Program().reset();
  Program().kind = &ModelEditor();
  ColumnFlags flags;
  ReadSettings(flags);
  EXPECT_EQ(Program().UserInitials, "JD");
  EXPECT_EQ(Program().ContactInfo.size(), 100);
  EXPECT_EQ(Program().ContactInfo, contact.trimmed());
}

TEST(RegistryStore, ReadsTextValuesOnly) {
  test::IsolatedEnvironment env;
  writeFile(settings::RegistryFilePath(),
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\nPATH=\"/usr/bin/true\"\n");
  QString text;
  EXPECT_TRUE(settings::QueryRegistryText("HKEY_LOCAL_MACHINE", "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", &text));
  EXPECT_EQ(text, "/usr/bin/true");
  // The output still holds the path from the first query; a failed lookup has to empty it.
  EXPECT_FALSE(settings::QueryRegistryText("HKEY_LOCAL_MACHINE", "SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO", &text));
  EXPECT_EQ(text, "");
}

TEST(WindowCommand, ParsedFromTheFirstBytes) {
  // Explicit lengths keep the zero bytes in the data: "-1" with length 3 includes its terminator.
  // 32767 is the largest number accepted.
  const struct {
    QByteArray bytes;
    std::optional<int> command;
  } cases[] = {
      {QByteArray("-1", 3), -1},
      {QByteArray("3"), 3},
      {QByteArray("7\0garbage", 9), 7},
      {QByteArray(" -2 "), -2},
      {QByteArray("32767"), 32767},
      {QByteArray("32768"), std::nullopt},
      {QByteArray("abc"), std::nullopt},
      {QByteArray(""), std::nullopt},
      {QByteArray(300, '1'), std::nullopt},
      {QByteArray(255, ' ') + "5", std::nullopt},  // the 256th byte is never read
      {QByteArray(254, ' ') + "5", 5},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseWindowCommand(c.bytes), c.command) << c.bytes.left(20).toStdString();
}

TEST(WindowCommand, PlacesInTheWorkArea) {
  const QRect work(100, 50, 1000, 600);  // the task bar on the left and at the top
  const QSize least(400, 250);
  // The work area ends at x = 1100 and y = 650, so a window 400 wide starts at 700.
  EXPECT_EQ(WindowCommandGeometry(1, work, least), QRect(700, 50, 400, 600));
  EXPECT_EQ(WindowCommandGeometry(3, work, least), QRect(700, 350, 400, 300));
  // A third of 600 is 200, less than the least height of 250, which is not applied here.
  EXPECT_EQ(WindowCommandGeometry(6, work, least), QRect(700, 450, 400, 200));
  // Centred from the screen's origin, not the work area's.
  EXPECT_EQ(WindowCommandGeometry(-2, work, least), QRect(300, 175, 400, 250));
  for (int none : {7, 0, -3, -1}) EXPECT_FALSE(WindowCommandGeometry(none, work, least).has_value()) << none;
}

}  // namespace
}  // namespace tq::editor

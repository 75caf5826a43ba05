/*
 * Checks how INI files are read and rewritten on disk. Each test works in its own scratch folder,
 * calls IniFile or the IniSetting built on it, and compares either the values found or the exact
 * bytes left in the file. Names are matched without regard to case, while the file keeps the
 * spelling it already has. An IniFile is constructed before its file is written, so it must read
 * the file when asked and not at construction.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>

#include "platform/settings/IniFile.h"
#include "platform/settings/IniSetting.h"
#include "test_support.h"

using tq::settings::IniFile;
using tq::settings::IniSetting;

namespace {

// The marker text keeps a file that cannot be opened apart from an empty one.
QByteArray readBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// Packs the awkward cases into one file: blanks around a key and its value, a value that itself
// holds ; , " and =, a key with an empty value, and a second [settings] that differs from the
// first only in case.
const QByteArray kEditorFile =
    "; written by hand\n"
    "[Settings]\n"
    "Comment2=1\n"
    "  ShowInherited = 0  \n"
    "[User Info]\n"
    "UserID=ab\n"
    "Organization= Geology Dept., Room 5; \"north\" wing = A \n"
    "Empty=\n"
    "[settings]\n"
    "Comment2=9\n";

TEST(IniFile, ReadsValuesWhole) {
  tq::test::ScratchDir dir;
  const IniFile ini(dir.file("t.ini"));
  writeBytes(ini.path(), kEditorFile);
  // Comment2 gives 1 and not 9, because the later [settings] is not consulted. Empty gives "" and
  // not the fallback, which is only for keys that are absent. A comment line cannot be looked up
  // as a key.
  struct {
    const char* section;
    const char* key;
    const char* fallback;
    const char* expected;
  } cases[] = {
      {"settings", "comment2", "x", "1"},  // any case; the first of two same-named sections
      {"SETTINGS", "ShowInherited", "x", "0"},
      {"User Info", "Organization", "x", "Geology Dept., Room 5; \"north\" wing = A"},
      {" user info ", "userid", "x", "ab"},
      {"User Info", "Empty", "x", ""},
      {"User Info", "Missing", "x", "x"},
      {"Nowhere", "UserID", "x", "x"},
      {"Settings", "; written by hand", "x", "x"},
  };
  for (const auto& c : cases) EXPECT_EQ(ini.value(c.section, c.key, c.fallback), c.expected) << c.section << "/" << c.key;
  EXPECT_TRUE(ini.contains("user info", "EMPTY"));
  EXPECT_FALSE(ini.contains("user info", "Missing"));
  // The two settings headers count as one section, listed under the spelling that came first.
  EXPECT_EQ(ini.sections(), (QStringList{"Settings", "User Info"}));
  EXPECT_EQ(ini.keys("user info"), (QStringList{"UserID", "Organization", "Empty"}));
  EXPECT_EQ(ini.keys("Nowhere"), QStringList());
}

TEST(IniFile, MissingFileReadsDefaultsAndStaysMissing) {
  tq::test::ScratchDir dir;
  const IniFile ini(dir.file("none.ini"));
  EXPECT_EQ(ini.value("Settings", "Comment2", "0"), "0");
  EXPECT_EQ(ini.sections(), QStringList());
  // Removing what is not there counts as success, and must not create the file.
  EXPECT_TRUE(ini.removeKey("Settings", "Comment2"));
  EXPECT_TRUE(ini.removeSection("Settings"));
  EXPECT_FALSE(QFile::exists(ini.path()));
}

TEST(IniFile, KeysBeforeTheFirstSectionBelongToTheUnnamedOne) {
  tq::test::ScratchDir dir;
  const IniFile ini(dir.file("t.cfg"));
  writeBytes(ini.path(), "; engine\nstack_limit = 512m\n#table_space = 1g\n[S]\nb=2\n");
  EXPECT_EQ(ini.sections(), QStringList{"S"});
  // Only ; starts a comment here. A line starting with # is an ordinary key with the # as part of
  // its name. The unnamed section is reached through "" and is left out of sections().
  EXPECT_EQ(ini.keys(""), (QStringList{"stack_limit", "#table_space"}));
  EXPECT_EQ(ini.value("", "STACK_LIMIT"), "512m");
  EXPECT_EQ(ini.value("", "b", "none"), "none");
}

// Each row starts from its own bytes, makes one change and compares the whole file, so a disturbed
// comment, blank line or line ending shows up. A new key goes right after the last key of its
// section, before the blank line and the comment that precede the next header; removing a section
// takes those two lines along.
TEST(IniFile, WritesChangeOnlyTheirLine) {
  const QByteArray base = "; c\n[A]\nx = 1\nKey=old\n\n; about B\n[B]\ny=2\n";
  struct {
    const char* name;
    QByteArray before;
    // Returns true when the call behaved as the row expects, so the rows for refused writes negate
    // setValue, and their file must come out unchanged.
    std::function<bool(const IniFile&)> write;
    QByteArray after;
  } cases[] = {
      {"replace in place, key spelled as first written", base,
       [](const IniFile& f) { return f.setValue("a", "KEY", "new, v;2 \"q\""); },
       "; c\n[A]\nx = 1\nKey=new, v;2 \"q\"\n\n; about B\n[B]\ny=2\n"},
      {"new key at the end of its section", base, [](const IniFile& f) { return f.setValue("A", "z", " 3 "); },
       "; c\n[A]\nx = 1\nKey=old\nz=3\n\n; about B\n[B]\ny=2\n"},
      {"new key in the last section", base, [](const IniFile& f) { return f.setValue("b", "z", "=3"); },
       "; c\n[A]\nx = 1\nKey=old\n\n; about B\n[B]\ny=2\nz==3\n"},
      {"new section at the end of the file", base, [](const IniFile& f) { return f.setValue("C", "k", "v"); },
       base + "[C]\nk=v\n"},
      {"same value leaves the line as it was", base, [](const IniFile& f) { return f.setValue("A", "x", "1"); }, base},
      {"remove key", base, [](const IniFile& f) { return f.removeKey("a", "X"); },
       "; c\n[A]\nKey=old\n\n; about B\n[B]\ny=2\n"},
      {"remove section up to the next header", base, [](const IniFile& f) { return f.removeSection("a"); },
       "; c\n[B]\ny=2\n"},
      {"remove missing key changes nothing", base, [](const IniFile& f) { return f.removeKey("A", "nope"); }, base},
      {"last line without a line ending", "[A]\nx=1", [](const IniFile& f) { return f.setValue("A", "y", "2"); },
       "[A]\nx=1\ny=2\n"},
      {"empty section gets its first key under the header", "[A]\n\n[B]\n",
       [](const IniFile& f) { return f.setValue("A", "k", "v"); }, "[A]\nk=v\n\n[B]\n"},
      {"CR LF file stays CR LF", "[A]\r\nx=1\r\n", [](const IniFile& f) { return f.setValue("A", "y", "2"); },
       "[A]\r\nx=1\r\ny=2\r\n"},
      {"CR LF file gets a CR LF section", "[A]\r\nx=1\r\n",
       [](const IniFile& f) { return f.setValue("B", "k", "v") && f.setValue("A", "x", "3"); },
       "[A]\r\nx=3\r\n[B]\r\nk=v\r\n"},
      {"bytes of other lines kept, not valid UTF-8 either", "; caf\xe9  \r\n[A]\nx=1\n",
       [](const IniFile& f) { return f.setValue("A", "x", QString::fromUtf8("\xc3\xa9t\xc3\xa9")); },
       "; caf\xe9  \r\n[A]\nx=\xc3\xa9t\xc3\xa9\n"},
      {"key with '=' refused", base, [](const IniFile& f) { return !f.setValue("A", "a=b", "v"); }, base},
      {"value with a line break refused", base, [](const IniFile& f) { return !f.setValue("A", "x", "1\n[Z]"); },
       base},
  };
  for (const auto& c : cases) {
    tq::test::ScratchDir dir;
    const IniFile ini(dir.file("t.ini"));
    writeBytes(ini.path(), c.before);
    EXPECT_TRUE(c.write(ini)) << c.name;
    EXPECT_EQ(readBytes(ini.path()), c.after) << c.name;
    // Hidden files are listed too, so a temporary file left behind by a write would be noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"t.ini"}) << c.name;
  }
}

TEST(IniFile, FirstWriteMakesFileAndFolder) {
  tq::test::ScratchDir dir;
  const IniFile ini(dir.file("sub/deeper/Tessor Instance Module.ini"));
  // Neither sub nor deeper exists yet, so the first write has to create both folders as well as
  // the file.
  ASSERT_TRUE(ini.setValue("Settings", "Frequency", "1"));
  ASSERT_TRUE(ini.setValue("User Info", "Organization", "Survey; \"Lab\", =2"));
  // Finds the existing [Settings] despite the different case, and adds the key at the end of that
  // section although [User Info] already follows it.
  ASSERT_TRUE(ini.setValue("settings", "comment2", "0"));
  EXPECT_EQ(readBytes(ini.path()), "[Settings]\nFrequency=1\ncomment2=0\n[User Info]\nOrganization=Survey; \"Lab\", =2\n");
  EXPECT_EQ(ini.value("USER INFO", "organization"), "Survey; \"Lab\", =2");
}

TEST(IniSetting, DeclaredOnceReadsWritesAndRemoves) {
  tq::test::ScratchDir dir;
  const IniFile ini(dir.file("t.ini"));
  // Holds the section, the key and the fallback together, so callers pass only the file and cannot
  // disagree about the default.
  const IniSetting contact{"User Info", "Organization", "<enter your contact info>"};
  EXPECT_EQ(contact.read(ini), "<enter your contact info>");
  ASSERT_TRUE(contact.write(ini, "Mines Dept."));
  EXPECT_EQ(contact.read(ini), "Mines Dept.");
  // Reads through IniFile directly to show that the setting is stored as a plain key, with nothing
  // private to IniSetting.
  EXPECT_EQ(ini.value("user info", "ORGANIZATION"), "Mines Dept.");
  ASSERT_TRUE(contact.remove(ini));
  EXPECT_EQ(contact.read(ini), "<enter your contact info>");
  // Removing the last key leaves its section header in place.
  EXPECT_EQ(readBytes(ini.path()), "[User Info]\n");
}

}  // namespace

/*
 * Tests the command line that launches an editor: values each held between "<" and ">", written by
 * one function and split again by another. Only the brackets delimit a value, so paths with blanks
 * survive the round trip. BuildEditorLaunch adds a way round paths that would break a token: it
 * writes them relative to a folder, or refuses and names the path.
 */
#include <gtest/gtest.h>

#include "common/EditorCommandLine.h"

using namespace tq;

TEST(EditorCommandLine, EditLaunchRoundTripsPathsWithBlanks) {
  const QString line =
      BuildEditorCommandLine("/opt/Tessor/DB/zyn_ont.zyn", "/home/a b/My Instances.zyn", "tbl_UserInstances", 4711);
  EXPECT_EQ(line, "<1> </opt/Tessor/DB/zyn_ont.zyn> </home/a b/My Instances.zyn> <tbl_UserInstances> <0> <4711>");
  // No split reports -2, so an index left unwritten shows up as a failure.
  int last = -2;
  const QStringList tokens = SplitCommandLine(line, &last);
  EXPECT_EQ(last, 5);
  EXPECT_EQ(tokens, QStringList({"1", "/opt/Tessor/DB/zyn_ont.zyn", "/home/a b/My Instances.zyn", "tbl_UserInstances",
                                 "0", "4711"}));
}

TEST(EditorCommandLine, Tokenising) {
  // The index is that of the last token, not a count, and empty tokens count too: the close
  // command has five, so 4; text without a "<" gives -1.
  const struct {
    const char* text;
    int last;
    QStringList tokens;
  } cases[] = {
      {"", -1, {}},
      {"no brackets at all", -1, {}},
      {kEditorCloseCommand, 4, {"0", "", "", "", "-1"}},
      {"junk <a> between <b>", 1, {"a", "b"}},
      {"<a<b>", 1, {"a", "b"}},             // "<" inside an open token starts the next
      {"<unclosed path", 0, {"unclosed path"}},  // runs to the end
      {"<a> > <b>", 1, {"a", "b"}},          // a stray ">" closes nothing
      {"< 1 >", 0, {" 1 "}},                 // kept untrimmed
  };
  for (const auto& c : cases) {
    int last = -2;
    EXPECT_EQ(SplitCommandLine(c.text, &last), c.tokens) << c.text;
    EXPECT_EQ(last, c.last) << c.text;
  }
}

TEST(EditorCommandLine, ArgumentsSplitByAShellReadTheSame) {
  const QString line = BuildEditorCommandLine("o.zyn", "/x y/k.zyn", "tbl_UserModels", 9);
  EXPECT_EQ(JoinProgramArguments({line}), line);
  // Splitting at blanks also cuts "/x y/k.zyn" in two, so joining must put the blank back for the
  // tokens to match.
  EXPECT_EQ(SplitCommandLine(JoinProgramArguments(line.split(u' '))), SplitCommandLine(line));
}

// A path that a token cannot carry goes relative to a folder, in the format's own terms; one that
// cannot go even so is named, and no command line is made.
TEST(EditorCommandLine, EditLaunchOfPathsATokenCannotCarry) {
  const QString ont = "/opt/Tessor/DB/TQ_ont.zyn";
  const QString editors = "/opt/Tessor/External";
  // The knowledge base goes relative to its own folder, which becomes the working folder:
  // "/home/u/a>b/My.zyn" turns into "./My.zyn". The ontology goes relative to the editor folder,
  // which helps only where the bad part is shared, as "/opt/T>1" is. A bracket in the file name
  // itself, or a blank at its end, remains in either form and is refused; a leading blank is
  // shielded by "./".
  const struct {
    QString ontology, kb, editorFolder;
    QStringList tokens;  // empty: refused
    QString workingFolder, refused;
  } cases[] = {
      {ont, "/home/a b/My Instances.zyn", editors, {ont, "/home/a b/My Instances.zyn"}, "", ""},
      {ont, "/home/u/a>b/My.zyn", editors, {ont, "./My.zyn"}, "/home/u/a>b", ""},
      {ont, "/home/u/<old>/ My.zyn", editors, {ont, "./ My.zyn"}, "/home/u/<old>", ""},
      {"/opt/T>1/DB/TQ_ont.zyn", "/home/u/My.zyn", "/opt/T>1/External", {"../DB/TQ_ont.zyn", "/home/u/My.zyn"}, "", ""},
      {ont, "/home/u/x>y.zyn", editors, {}, "", "/home/u/x>y.zyn"},
      {ont, "/home/u/a>b/My.zyn ", editors, {}, "", "/home/u/a>b/My.zyn "},
      {"/elsewhere/a<b/TQ_ont.zyn", "/home/u/My.zyn", editors, {}, "", "/elsewhere/a<b/TQ_ont.zyn"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kb.toStdString() + " | " + c.ontology.toStdString());
    const EditorLaunch launch = BuildEditorLaunch(c.ontology, c.kb, "tbl_UserInstances", 77, c.editorFolder);
    EXPECT_EQ(launch.refusedPath, c.refused);
    EXPECT_EQ(launch.ok(), c.refused.isEmpty());
    // A refused case has no tokens to index, so it must end here.
    if (c.tokens.isEmpty()) {
      EXPECT_TRUE(launch.commandLine.isEmpty());
      continue;
    }
    EXPECT_EQ(launch.workingFolder, c.workingFolder);
    EXPECT_EQ(SplitCommandLine(launch.commandLine),
              (QStringList{"1", c.tokens[0], c.tokens[1], "tbl_UserInstances", "0", "77"}));
  }
  EXPECT_TRUE(TokenCarries("/a b/c.zyn"));
  EXPECT_FALSE(TokenCarries(" /a/c.zyn"));
  EXPECT_FALSE(TokenCarries("/a/c>.zyn"));
  EXPECT_FALSE(TokenCarries("/a/<c.zyn"));
}

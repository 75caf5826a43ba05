#include <gtest/gtest.h>

#include "common/EditorCommandLine.h"

using namespace tq;

TEST(EditorCommandLine, EditLaunchRoundTripsPathsWithBlanks) {
  const QString line =
      BuildEditorCommandLine("/opt/Tessor/DB/zyn_ont.zyn", "/home/a b/My Instances.zyn", "tbl_UserInstances", 4711);
  EXPECT_EQ(line, "<1> </opt/Tessor/DB/zyn_ont.zyn> </home/a b/My Instances.zyn> <tbl_UserInstances> <0> <4711>");
  int last = -2;
  const QStringList tokens = SplitCommandLine(line, &last);
  EXPECT_EQ(last, 5);
  EXPECT_EQ(tokens, QStringList({"1", "/opt/Tessor/DB/zyn_ont.zyn", "/home/a b/My Instances.zyn", "tbl_UserInstances",
                                 "0", "4711"}));
}

TEST(EditorCommandLine, Tokenising) {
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
  EXPECT_EQ(SplitCommandLine(JoinProgramArguments(line.split(u' '))), SplitCommandLine(line));
}

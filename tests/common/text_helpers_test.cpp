/*
 * Pins the text helpers' results on literal inputs: trimming blanks while lowering case, escaping
 * quotes, and cutting a number out of the text around it.
 */
#include <gtest/gtest.h>

#include "common/TextHelpers.h"

using namespace tq;

TEST(TextHelpers, TrimLowerAndPrologQuotes) {
  EXPECT_EQ(TrimLower("  Host Rock "), "host rock");
  EXPECT_EQ(TrimLower("\tTab"), "\ttab");  // only blanks are trimmed
  EXPECT_EQ(EscapePrologQuotes("it's a 'test'"), "it\\'s a \\'test\\'");
  // A backslash already in the text stays single, so the escaping touches quotes and nothing else.
  EXPECT_EQ(EscapePrologQuotes("back\\slash"), "back\\slash");
}

TEST(TextHelpers, TrimNonNumeric) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"abc12.5xyz", "12.5"}, {"-3.5", "-3.5"}, {"12.", "12"}, {"no digits", ""}, {"", ""},
      {"lat -.5", "-.5"},     {"S: -23.6", "-23.6"}, {"a-b7", "7"}, {"x.5", ".5"},
      {"1-2", "1-2"},         {">= 100 Mt", "100"}, {"7", "7"},
  };
  for (const auto& c : cases) EXPECT_EQ(TrimNonNumeric(c.in), QString(c.out)) << c.in;
}

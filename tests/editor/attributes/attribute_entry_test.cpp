/*
 * Checks the rules behind the attribute entry without opening a window: which keys and pasted
 * texts a numeric row takes, what word and colour belong to a frequency code, how hierarchy cells
 * are coloured, and when values count as duplicates. The functions are called with plain values,
 * mostly from tables of cases, and share no state between tests.
 */
#include <gtest/gtest.h>

#include "editor/attributes/AttributeEntry.h"

namespace tq::editor {
namespace {

// Keys typed in turn into a numeric row, from an empty text unless a start is given; the caret
// is where the previous key left it unless the case moves it first.
TEST(FreeNumericKey, KeySequences) {
  // Two rows traced: "5..3" gives "5", then "5.", the second point changes nothing, and 3 makes
  // "5.3". "< -." gives "<", "< ", "< -", and the point then brings its own zero, "< -0.", with
  // the caret at 5. A digit typed at caret 0 of "12" lands at the end, giving "123".
  const struct {
    const char* start;
    int caret;  // -1: at the end of start
    const char* keys;
    const char* text;
    int caretAfter;
  } cases[] = {
      {"", -1, ".", "0.", 2},
      {"", -1, "< -.", "< -0.", 5},
      {"", -1, "5..3", "5.3", 3},
      {"12", -1, "-", "12", 2},
      {"<", -1, "-", "<-", 2},
      {"", -1, " ", "", 0},
      {"5", -1, " ", "5", 1},
      {"", -1, ">  ", "> ", 2},
      {"12", 0, ">", ">12", 1},
      {"12", 1, ">", "12", 1},
      {">12", 0, "<", ">12", 0},
      {">12", 2, "<", ">12", 2},
      {"12", 0, "3", "123", 3},
      {"", -1, "a,+/", "", 0},
      {"", -1, "=.", "=0.", 3},
      {"", -1, "-.", "-0.", 3},
      {"", -1, "> .", "> 0.", 4},
      {"", -1, "<-.", "<-0.", 4},
      {"1.5", 1, "\b", ".5", 0},
      {"1.5", -1, "\b\b", "1", 1},
  };
  for (const auto& c : cases) {
    QString text = c.start;
    int caret = c.caret < 0 ? static_cast<int>(text.size()) : c.caret;
    for (const char* k = c.keys; *k; ++k) {
      // An empty outcome leaves text and caret as they were, so the next key continues from the
      // same state.
      if (const std::optional<KeyOutcome> out = FreeNumericKey(text, caret, QLatin1Char(*k))) {
        text = out->Text;
        caret = out->Caret;
      }
    }
    EXPECT_EQ(text, c.text) << "start '" << c.start << "' keys '" << c.keys << "'";
    EXPECT_EQ(caret, c.caretAfter) << "start '" << c.start << "' keys '" << c.keys << "'";
  }
}

// An unfinished "4." is taken, as is one space after a comparison sign. ".5" is not, although
// backspacing in "1.5" can leave it in the key cases above.
TEST(FreeNumericKey, PastedTextsAreTakenOnlyInTheTypedForm) {
  for (const char* ok : {"", "12", "-12.5", "> -0.5", "<3", "= 4.", "0."})
    EXPECT_TRUE(IsFreeNumericText(ok)) << ok;
  for (const char* bad : {"abc", "1.2.3", "12-", "  5", "<<5", "5 ", "1,5", "+5", ">  5", ".5"})
    EXPECT_FALSE(IsFreeNumericText(bad)) << bad;
}

TEST(FrequencyCodes, WordsColoursAndOffers) {
  const struct {
    const char* code;
    const char* word;
    quint32 colour;
  } cases[] = {{"Pr", "present", 0x0043EB69}, {"Ab", "absent", 0x005955FF},  {"A", "always", 0x0043EB69},
               {"U", "usually", 0x008FF3A6},  {"S", "sometimes", 0x00FFFFFF}, {"R", "rarely", 0x00F1C4FF},
               {"N", "never", 0x005955FF}};
  for (const auto& c : cases) {
    EXPECT_EQ(FrequencyWordOfCode(c.code), c.word);
    EXPECT_EQ(FrequencyColourOfCode(c.code), c.colour);
  }
  // Codes are matched with their case: "pr" has no word although "Pr" does. An unknown code gives
  // an empty word, but no colour at all rather than a default one.
  EXPECT_EQ(FrequencyWordOfCode("pr"), "");
  EXPECT_EQ(FrequencyColourOfCode("X"), std::nullopt);
  EXPECT_EQ(FrequencyCodesOffered(kb::ObjectKind::Instance), (QStringList{"Pr", "Ab"}));
  EXPECT_EQ(FrequencyCodesOffered(kb::ObjectKind::Model), (QStringList{"A", "U", "S", "R", "N"}));
}

TEST(HierarchyCells, ColoursOfMarksGreyRowsAndSelection) {
  // Red is the low byte of a colour: 0x000000FF is red and 0x0000FFFF yellow. An unset colour
  // means the cell gets none from this function.
  const struct {
    bool marked, choosable, selected;
    std::optional<quint32> back, text;
  } cases[] = {
      {false, true, false, std::nullopt, std::nullopt},
      {true, true, false, 0x0000FFFF, 0x00000000},   // found: black on yellow
      {false, false, false, 0x00D0D0D0, 0x00000000},  // not choosable: black on grey
      {true, false, false, 0x00D0D0D0, 0x0000FFFF},   // both: yellow on grey
      {true, false, true, 0x000000FF, 0x00FFFFFF},    // selected: white on red whatever the marks
      {false, true, true, 0x000000FF, 0x00FFFFFF},
  };
  for (const auto& c : cases) {
    const CellColours got = HierarchyCellColours(c.marked, c.choosable, c.selected);
    EXPECT_EQ(got.Back, c.back) << c.marked << c.choosable << c.selected;
    EXPECT_EQ(got.Text, c.text) << c.marked << c.choosable << c.selected;
  }
}

// The flag picks what is compared, the text or the number. The frequency code plays no part: gold
// as Pr and gold as Ab are duplicates. Texts differ by case, so gold and Gold are not, and with
// the flag set two equal texts with the numbers 7 and 8 are not either.
TEST(DuplicateValues, ComparedByValueOrTarget) {
  EXPECT_TRUE(HasDuplicateValues({{"gold", -1, "Pr"}, {"pyrite", -1, "Pr"}, {"gold", -1, "Ab"}}, false));
  EXPECT_FALSE(HasDuplicateValues({{"gold", -1, "Pr"}, {"Gold", -1, "Pr"}}, false));
  EXPECT_TRUE(HasDuplicateValues({{"", 7, "Pr"}, {"", 7, "Ab"}}, true));
  EXPECT_FALSE(HasDuplicateValues({{"x", 7, "Pr"}, {"x", 8, "Pr"}}, true));
}

}  // namespace
}  // namespace tq::editor

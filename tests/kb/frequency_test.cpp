/*
 * Pins down how the frequency words of models and instances are ranked, weakened, translated,
 * coloured and matched to count columns. The tests hand literal words, mostly from small tables,
 * straight to free functions, so no test shares state with another or depends on its order. Wrong
 * case, empty text and words outside the vocabulary are mixed in, because such input must give a
 * neutral result: rank 0, no colour or an empty name. Case matters for ranks but not for colours.
 */
#include <gtest/gtest.h>

#include "kb/Frequency.h"
#include "test_support.h"

namespace tq::kb {
namespace {

// Present shares rank 2 with rarely, and absent shares rank 1 with never, so a rank alone cannot
// tell the two vocabularies apart.
TEST(Frequency, RanksOfEveryWordAndOfOtherTexts) {
  const struct {
    const char* word;
    int rank;
  } cases[] = {{"always", 5}, {"usually", 4}, {"sometimes", 3}, {"rarely", 2}, {"present", 2},
               {"absent", 1}, {"never", 1},   {"Always", 0},    {"", 0},       {"often", 0}};
  for (const auto& c : cases) EXPECT_EQ(GetFrequencyRank(c.word), c.rank) << c.word;
}

// Rank 0 is weaker than every known word, so an unknown text wins: usually (4) against odd (0)
// gives odd.
TEST(Frequency, WeakerWordTakesTheSecondOnEqualRanks) {
  EXPECT_EQ(GetWeakerFrequency("always", "rarely"), "rarely");
  EXPECT_EQ(GetWeakerFrequency("rarely", "always"), "rarely");
  EXPECT_EQ(GetWeakerFrequency("rarely", "present"), "present");
  EXPECT_EQ(GetWeakerFrequency("present", "rarely"), "rarely");
  EXPECT_EQ(GetWeakerFrequency("usually", "odd"), "odd");
}

TEST(Frequency, InstanceAndModelWordsMapBothWays) {
  EXPECT_EQ(InstanceToModelFrequency("present"), "always");
  EXPECT_EQ(InstanceToModelFrequency("absent"), "never");
  EXPECT_EQ(InstanceToModelFrequency("usually"), "usually");
  EXPECT_EQ(ModelToInstanceFrequency("always"), "present");
  EXPECT_EQ(ModelToInstanceFrequency("never"), "absent");
  EXPECT_EQ(ModelToInstanceFrequency("sometimes"), "sometimes");
  EXPECT_TRUE(IsNegativeFrequency("never"));
  EXPECT_TRUE(IsNegativeFrequency("absent"));
  EXPECT_FALSE(IsNegativeFrequency("rarely"));
}

TEST(Frequency, ExpectedAndUnexpectedWordsOfBothKinds) {
  const struct {
    const char* word;
    bool expected, unexpected;
  } cases[] = {{"always", true, false},    {"usually", true, false}, {"present", true, false},
               {"sometimes", false, false}, {"rarely", false, true},  {"never", false, true},
               {"absent", false, true},     {"Always", false, false}, {"", false, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(IsExpectedFrequency(c.word), c.expected) << c.word;
    EXPECT_EQ(IsUnexpectedFrequency(c.word), c.unexpected) << c.word;
  }
}

TEST(Frequency, ColoursAsTheOriginalWritesThemInAnyCase) {
  const struct {
    const char* word;
    std::optional<quint32> bgr;
  } cases[] = {{"always", 0x0043EB69},  {"PRESENT", 0x0043EB69}, {"Usually", 0x008FF3A6}, {"sometimes", 0x00FFFFFF},
               {"rarely", 0x00F1C4FF},  {"never", 0x005955FF},   {"absent", 0x005955FF},  {" never", std::nullopt},
               {"often", std::nullopt}, {"", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(FrequencyColour(c.word), c.bgr) << c.word;
}

TEST(Frequency, CountColumnsComeFromTheKindsFixedList) {
  EXPECT_EQ(InheritedCountColumns(ObjectKind::Instance), QStringList{"PresentCount"});
  EXPECT_EQ(InheritedCountColumn(ObjectKind::Model, "usually"), "UsuallyCount");
  EXPECT_EQ(InheritedCountColumn(ObjectKind::Instance, "present"), "PresentCount");
  // A word outside the kind's list gives an empty name instead of being joined to Count, so free
  // text cannot become a column name.
  EXPECT_EQ(InheritedCountColumn(ObjectKind::Instance, "always"), "");
  EXPECT_EQ(InheritedCountColumn(ObjectKind::Model, "never"), "");
  EXPECT_EQ(InheritedCountColumn(ObjectKind::Model, "x = 1; DROP TABLE t; --"), "");
}

}  // namespace
}  // namespace tq::kb

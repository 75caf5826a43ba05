#include <gtest/gtest.h>

#include "kb/Frequency.h"
#include "test_support.h"

namespace tq::kb {
namespace {

TEST(Frequency, RanksOfEveryWordAndOfOtherTexts) {
  const struct {
    const char* word;
    int rank;
  } cases[] = {{"always", 5}, {"usually", 4}, {"sometimes", 3}, {"rarely", 2}, {"present", 2},
               {"absent", 1}, {"never", 1},   {"Always", 0},    {"", 0},       {"often", 0}};
  for (const auto& c : cases) EXPECT_EQ(GetFrequencyRank(c.word), c.rank) << c.word;
}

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

TEST(Frequency, CountColumnsComeFromTheKindsFixedList) {
  EXPECT_EQ(InheritedCountColumns(ObjectKind::Instance), QStringList{"PresentCount"});
  EXPECT_EQ(InheritedCountColumn(ObjectKind::Model, "usually"), "UsuallyCount");
  EXPECT_EQ(InheritedCountColumn(ObjectKind::Instance, "present"), "PresentCount");
  EXPECT_EQ(InheritedCountColumn(ObjectKind::Instance, "always"), "");
  EXPECT_EQ(InheritedCountColumn(ObjectKind::Model, "never"), "");
  EXPECT_EQ(InheritedCountColumn(ObjectKind::Model, "x = 1; DROP TABLE t; --"), "");
}

}  // namespace
}  // namespace tq::kb

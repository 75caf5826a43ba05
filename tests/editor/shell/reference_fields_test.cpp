/*
 * Pins two key filters, which return an accepted key unchanged and turn a rejected one into 0, and
 * the order of the 18 publication types, whose first entry is a single blank, not an empty string.
 */
#include <gtest/gtest.h>

#include "editor/shell/ReferenceFields.h"

namespace tq::editor {
namespace {

TEST(ReferenceFields, KeyFiltersAndTheTypeList) {
  for (int k : {48, 57, 8, 12, 27, 35, 36, 45, 46, 144}) EXPECT_EQ(FilterNumericKey(k), k) << k;
  for (int k : {13, 32, 47, 58, 65, 97, 44}) EXPECT_EQ(FilterNumericKey(k), 0) << k;
  EXPECT_EQ(FilterEnterKey(13), 0);
  EXPECT_EQ(FilterEnterKey(10), 10);
  EXPECT_EQ(FilterEnterKey(65), 65);
  const QStringList& t = PublicationTypes();
  ASSERT_EQ(t.size(), 18);
  EXPECT_EQ(t.first(), " ");
  EXPECT_EQ(t.last(), "Thesis");
  EXPECT_EQ(t.indexOf("Conference Proceedings"), 6);
  int longest = 0;
  for (const QString& s : t) longest = qMax(longest, int(s.size()));
  EXPECT_EQ(longest, 22);
}

}  // namespace
}  // namespace tq::editor

/*
 * Checks that the instance and model editor descriptions coexist in one program, each giving its
 * own names, count columns and trunk attribute.
 */
#include <gtest/gtest.h>

#include "editor/shell/EditorKind.h"
#include "test_support.h"

namespace tq::editor {
namespace {

TEST(EditorKind, BothKindsInOneProgram) {
  const struct {
    // Held by reference, so the checks read the very object the accessor returned, not a copy.
    const EditorKind& kind;
    const char* caption;
    const char* ini;
    const char* file;
    const char* index;
    QStringList counts;
    const char* trunk;
  } cases[] = {
      {InstanceEditor(), "Tarnwell Tessor Instance Module", "Tessor Instance Module.ini", "My_Instances.zyn",
       "tbl_UserInstances", {"PresentCount"}, "Instance"},
      {ModelEditor(), "Tarnwell Tessor Model Module", "Tessor Model Module.ini", "My_Models.zyn", "tbl_UserModels",
       {"AlwaysCount", "UsuallyCount", "SometimesCount", "RarelyCount"}, "DepositClass"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.kind.mainCaption(), c.caption);
    EXPECT_EQ(c.kind.settingsFileName(), c.ini);
    EXPECT_EQ(c.kind.DefaultKBFile, c.file);
    EXPECT_EQ(c.kind.DefaultIndexTable, c.index);
    // List equality covers order and length too, so reordering the four model count columns fails
    // here.
    EXPECT_EQ(c.kind.inheritedCountColumns(), c.counts);
    EXPECT_EQ(c.kind.TrunkAttribute, c.trunk);
  }
  EXPECT_TRUE(InstanceEditor().isInstance());
  EXPECT_FALSE(ModelEditor().isInstance());
  // Pins only the final word; last() requires a non-empty list.
  EXPECT_EQ(ModelEditor().frequencyWords().last(), "never");
}

}  // namespace
}  // namespace tq::editor

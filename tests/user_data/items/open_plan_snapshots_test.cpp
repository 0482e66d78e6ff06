#include "user_data/items/open_plan_snapshots.h"

#include <gtest/gtest.h>

namespace orvane::user_data {
namespace {

TEST(OpenPlanSnapshots, OverwriteFalseKeepsWhatIsHeld) {
  auto& table = openPlanSnapshotTable();
  table = {};
  rememberOpenPlanSnapshot("p1", "Dawn", {{"map", {{"zoom", 9}}}});
  rememberOpenPlanSnapshot("p1", "Dusk", {{"map", {{"zoom", 3}}}}, false);
  EXPECT_EQ(table.openPlanSnapshots.at("p1"), R"({"map":{"zoom":9}})");
  EXPECT_EQ(table.openPlanTitles.at("p1"), "Dawn");

  // Not yet held: written even without overwrite.
  rememberOpenPlanSnapshot("p2", "Moon", nlohmann::json::object(), false);
  EXPECT_EQ(table.openPlanSnapshots.at("p2"), "{}");

  rememberOpenPlanSnapshot("p1", "Dusk", {{"map", {{"zoom", 3}}}});
  EXPECT_EQ(table.openPlanSnapshots.at("p1"), R"({"map":{"zoom":3}})");
  EXPECT_EQ(table.openPlanTitles.at("p1"), "Dusk");
  table = {};
}

}  // namespace
}  // namespace orvane::user_data

#include "user_data/offline_markers/core/marker_override.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/deep_json.h"

namespace orvane::user_data {
namespace {

TEST(MarkerOverride, ReadsTheStoredTable) {
  const auto table = markerOverridesFromJsonText(R"({
    "abc": {"latitude": 45.5, "longitude": "7.1", "rotationDegrees": 30, "fromSeaLevel": true,
            "hidden": true, "photoNames": ["a.jpg", 3, "b.jpg"], "planFileName": "p.json"},
    "hiddenOnly": {"hidden": true},
    "notAnObject": 12
  })");
  ASSERT_EQ(table.size(), 2u);
  const MarkerOverride& abc = table.at("abc");
  EXPECT_EQ(abc.latitude, 45.5);
  EXPECT_EQ(abc.longitude, std::nullopt) << "a text is not a coordinate";
  EXPECT_EQ(abc.rotationDegrees, 30);
  EXPECT_EQ(abc.fromSeaLevel, true);
  EXPECT_TRUE(abc.hidden);
  EXPECT_EQ(abc.photoNames, (std::vector<std::string>{"a.jpg", "b.jpg"}));
  EXPECT_EQ(abc.planFileName, "p.json");
  EXPECT_TRUE(abc.changesPlacement());
  EXPECT_FALSE(table.at("hiddenOnly").changesPlacement()) << "hiding does not move a marker";
}

TEST(MarkerOverride, RejectsWhatIsNotATable) {
  EXPECT_THROW(markerOverridesFromJsonText("[1]"), std::invalid_argument);
  EXPECT_TRUE(markerOverridesFromJsonText("{}").empty());
  const std::string notJson[] = {
      "{",
      R"({"m": {"latitude": 1e400}})",
      R"({"m": {"photoNames": [-1e400]}})",
      R"({"m": {"planJson": )" + testing::deeplyNestedJson() + "}}",
      testing::deeplyNestedJson(),
  };
  for (const std::string& text : notJson) {
    EXPECT_THROW(markerOverridesFromJsonText(text), nlohmann::json::parse_error) << text.substr(0, 40);
  }
  // Integers beyond 64 bits read as doubles.
  const auto table =
      markerOverridesFromJsonText(R"({"m": {"widthMeters": 18446744073709551616, "latitude": 1e308}})");
  EXPECT_EQ(table.at("m").widthMeters, 18446744073709551616.0);
  EXPECT_EQ(table.at("m").latitude, 1e308);
}

TEST(MarkerOverride, WritesWhatItReads) {
  MarkerOverride full;
  full.latitude = 45.5;
  full.longitude = 7.25;
  full.bottomElevationMeters = 0;
  full.widthMeters = 3.048;
  full.heightMeters = 12;
  full.rotationDegrees = 359.5;
  full.fromSeaLevel = false;
  full.hidden = true;
  full.photoNames = {"m_2.jpg", "m_1.jpg"};
  full.planFileName = "Plan.ruv";
  full.planJson = "{\"title\":\"Dawn\"}";
  const std::map<std::string, MarkerOverride> table = {{"abc", full}, {"empty", MarkerOverride{}}};
  EXPECT_EQ(markerOverridesFromJsonText(markerOverridesToJsonText(table)), table);
  EXPECT_FALSE(markerOverrideToJson(MarkerOverride{}).contains("latitude")) << "unset values are left out";
}

TEST(MarkerOverride, MeaningfulWhenItDoesAnything) {
  EXPECT_FALSE(MarkerOverride{}.isMeaningful());
  const std::vector<void (*)(MarkerOverride&)> edits = {
      [](MarkerOverride& o) { o.hidden = true; },
      [](MarkerOverride& o) { o.fromSeaLevel = false; },
      [](MarkerOverride& o) { o.rotationDegrees = 0; },
      [](MarkerOverride& o) { o.photoNames = {"m_1.jpg"}; },
      [](MarkerOverride& o) { o.planFileName = "Plan.ruv"; },
      [](MarkerOverride& o) { o.planJson = "{}"; },
  };
  for (std::size_t i = 0; i < edits.size(); ++i) {
    MarkerOverride override;
    edits[i](override);
    EXPECT_TRUE(override.isMeaningful()) << i;
  }
  MarkerOverride blankPlan;
  blankPlan.planFileName = "";
  EXPECT_FALSE(blankPlan.isMeaningful());
}

}  // namespace
}  // namespace orvane::user_data

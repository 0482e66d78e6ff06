#include "user_data/offline_markers/core/marker_override.h"

#include <gtest/gtest.h>

#include <stdexcept>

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
  EXPECT_THROW(markerOverridesFromJsonText("{"), nlohmann::json::parse_error);
  EXPECT_TRUE(markerOverridesFromJsonText("{}").empty());
}

}  // namespace
}  // namespace orvane::user_data

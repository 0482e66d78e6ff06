#include "planning/live_moon/core/lunar_landmark.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace orvane::planning {
namespace {

TEST(LunarLandmarks, HoldTheTwentySevenNamedPlacesWithTheirTraditionalNames) {
  const auto& table = lunarLandmarks();
  std::map<LunarLandmarkKind, int> kinds;
  std::set<std::string_view> names;
  for (const LunarLandmark& landmark : table) {
    ++kinds[landmark.kind];
    names.insert(landmark.name);
    EXPECT_TRUE(traditionalLandmarkName(landmark.name).has_value()) << landmark.name;
    EXPECT_LT(std::abs(landmark.longitude), 90) << landmark.name;
  }
  EXPECT_EQ(names.size(), 27u);
  EXPECT_EQ(kinds[LunarLandmarkKind::crater], 13);
  EXPECT_EQ(kinds[LunarLandmarkKind::mare], 8);
  EXPECT_EQ(kinds[LunarLandmarkKind::mountain], 6);
  EXPECT_EQ(table.front().name, "Tycho");
  EXPECT_DOUBLE_EQ(table.front().latitude, -43.3);
  EXPECT_DOUBLE_EQ(table.front().labelDx, -70);
  EXPECT_EQ(table[17].name, "Oceanus Procellarum");
  EXPECT_DOUBLE_EQ(table[17].sizeKm, 2592.24);
  EXPECT_DOUBLE_EQ(table[17].labelDx, -104);
  EXPECT_EQ(table.back().name, "Montes Carpatus");
  EXPECT_DOUBLE_EQ(table.back().longitude, -23.62);
  EXPECT_DOUBLE_EQ(table.back().labelDy, 18);
  EXPECT_EQ(traditionalLandmarkName("Montes Carpatus"), "喀爾巴阡山脈");
  EXPECT_FALSE(traditionalLandmarkName("Mare Moscoviense").has_value());
}

TEST(LandmarkDisplayName, FollowsTheLocaleLanguageScriptAndCountry) {
  const LunarLandmark& plato = lunarLandmarks()[2];
  const struct {
    LandmarkLocale locale;
    const char* name;
  } cases[] = {{{"en", "", "US"}, "Plato"},    {{"he", "", "IL"}, "Plato"},     {{"zh", "", ""}, "柏拉图"},
               {{"zh", "Hans", "CN"}, "柏拉图"}, {{"zh", "Hant", ""}, "柏拉圖"}, {{"zh", "", "TW"}, "柏拉圖"},
               {{"zh", "", "HK"}, "柏拉圖"},     {{"zh", "", "MO"}, "柏拉圖"},    {{"zh", "", "SG"}, "柏拉图"}};
  for (const auto& c : cases) {
    EXPECT_EQ(landmarkDisplayName(plato, c.locale), c.name) << c.locale.language << c.locale.script << c.locale.country;
  }
}

}  // namespace
}  // namespace orvane::planning

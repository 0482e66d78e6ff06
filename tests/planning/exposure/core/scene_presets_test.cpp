/*
 * These tests hold the scene preset table to a second, hand-written copy and check the lookup, the
 * filtered lists and the exposure worked out from a preset. The table is laid out as 49 general
 * rows, then 12 lunar and 14 solar ones, and the filter tests rely on those positions. For the
 * exposure, a light value and an aperture give a time at ISO 100, t = N² / 2^EV. The ISO moves
 * away from 100 only if that time falls outside 1/8000 to 30 s, and the time is then put on the
 * shutter ladder.
 */
#include "planning/exposure/core/scene_presets.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::planning {
namespace {

// One expected row. Adding, removing or moving a preset in the real table needs the same change in
// the list below.
struct PresetRow {
  const char* key;
  double ev;
};

// Every row of the preset table, in order.
// clang-format off
const PresetRow kExpectedRows[] = {
    {"sun_no_filter", 30}, {"ev_29", 29}, {"ev_28", 28}, {"ev_27", 27}, {"ev_26", 26}, {"ev_25", 25},
    {"ev_24", 24}, {"ev_23", 23}, {"ev_22", 22}, {"ev_21", 21}, {"rocket_oxyliquit", 20.3}, {"ev_20", 20},
    {"xenon_arc", 19}, {"mercury_vapor", 18}, {"white_buildings", 17.6}, {"ev_17", 17}, {"sand_snow", 16},
    {"bright_sun", 15}, {"hazy_sun", 14}, {"bright_daylight", 13}, {"heavy_overcast", 12}, {"sunsets", 11},
    {"skyline_sunset", 10}, {"skyline_after_sunset", 9}, {"shop_windows", 8}, {"bright_streets", 7},
    {"bright_interiors", 6}, {"night_interiors", 5}, {"candle_light", 4}, {"fireworks", 3}, {"lightning", 2},
    {"distant_skyline", 1}, {"weak_artificial", 0}, {"dim_artificial", -1}, {"snowscape_moon", -2},
    {"landscape_full_moon", -3}, {"meteors", -4}, {"landscape_crescent", -5}, {"starlight_aurora", -6},
    {"ev_n7", -7}, {"milky_way_center", -8}, {"ev_n9", -9}, {"ev_n10", -10}, {"ev_n11", -11}, {"ev_n12", -12},
    {"ev_n13", -13}, {"ev_n14", -14}, {"ev_n15", -15}, {"ev_n16", -16},
    {"lunar_full_moon", 15}, {"lunar_penumbral", 13.6}, {"lunar_partial_30", 12.6}, {"lunar_partial_60", 11.6},
    {"lunar_partial_80", 10.6}, {"lunar_partial_90", 9.6}, {"lunar_partial_95", 8.6}, {"lunar_total_d4", 3.6},
    {"lunar_total_d3", 1.6}, {"lunar_total_d2", -0.4}, {"lunar_total_d1", -1.4}, {"lunar_total_d0", -4.4},
    {"solar_bailys_beads", 18.6}, {"solar_chromosphere", 17.6}, {"solar_sun_baader38", 17.6},
    {"solar_prominences", 16.6}, {"solar_corona_0_1", 14.6}, {"solar_sun_filter", 13.6},
    {"solar_diamond_ring", 13}, {"solar_corona_0_2", 11.6}, {"solar_corona_0_5", 10.6},
    {"solar_corona_1_0", 8.6}, {"solar_corona_2_0", 7.6}, {"solar_corona_4_0", 5.6}, {"solar_corona_6_0", 5},
    {"solar_corona_8_0", 4.3},
};
// clang-format on

TEST(ScenePresetTable, HoldsEveryRowInOrder) {
  // The sizes must match before the loop, which indexes both tables by the length of the real one.
  ASSERT_EQ(std::size(kExpectedRows), scenePresetTable.size());
  for (std::size_t i = 0; i < scenePresetTable.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i + 1));
    EXPECT_EQ(scenePresetTable[i].key, kExpectedRows[i].key);
    EXPECT_EQ(scenePresetTable[i].ev, kExpectedRows[i].ev);
  }
}

TEST(ScenePresetTable, FindsByExactKeyAndKnowsPlainSteps) {
  // The lookup result is checked before the next line dereferences it.
  ASSERT_TRUE(findScenePreset("bright_sun"));
  EXPECT_EQ(findScenePreset("bright_sun")->ev, 15);
  EXPECT_FALSE(findScenePreset("Bright_Sun"));
  EXPECT_FALSE(findScenePreset(std::nullopt));
  // EV 30 is in the table, but under the key sun_no_filter, so there is no ev_30.
  EXPECT_FALSE(findScenePreset("ev_30"));
  EXPECT_TRUE(isPlainEvPreset(*findScenePreset("ev_29")));
  EXPECT_TRUE(isPlainEvPreset(*findScenePreset("ev_n7")));
  EXPECT_FALSE(isPlainEvPreset(*findScenePreset("milky_way_center")));
}

TEST(ScenePresetFilters, AllIsByFallingEvAndTheEclipseListsKeepTableOrder) {
  const auto all = scenePresetsForFilter(ScenePresetFilter::all);
  ASSERT_EQ(all.size(), 75u);
  // Equal neighbours are allowed, since presets share values: bright_sun and lunar_full_moon are
  // both 15.
  for (std::size_t i = 1; i < all.size(); ++i) EXPECT_GE(all[i - 1].ev, all[i].ev) << all[i].key;
  EXPECT_EQ(all.front().key, "sun_no_filter");
  EXPECT_EQ(all.back().key, "ev_n16");

  const auto lunar = scenePresetsForFilter(ScenePresetFilter::lunar);
  ASSERT_EQ(lunar.size(), 12u);
  // The lunar rows start at index 49, right after the general ones; the solar rows start at 49 +
  // 12 = 61. Their values do not fall steadily, so sorting them as the full list is sorted would
  // break this order.
  for (std::size_t i = 0; i < lunar.size(); ++i) EXPECT_EQ(lunar[i].key, scenePresetTable[49 + i].key);
  const auto solar = scenePresetsForFilter(ScenePresetFilter::solar);
  ASSERT_EQ(solar.size(), 14u);
  for (std::size_t i = 0; i < solar.size(); ++i) EXPECT_EQ(solar[i].key, scenePresetTable[61 + i].key);
}

TEST(ScenePresetExposure, WorkedExamplesAndBothEndsOfTheRange) {
  struct Case {
    const char* key;
    double aperture;
    std::int64_t iso;
    double shutter;
  };
  // With t = N² / 2^EV at ISO 100, bright_sun at f/8 gives 64 / 32768 = 1/512 s, shown as 1/500.
  // milky_way_center at f/2.8 gives 7.84 × 256 = 2007 s; ISO 6400 still needs 31.4 s, so ISO 8000
  // with 25.09 s is the first that fits. landscape_full_moon gives 62.7 s, still 31.4 s at ISO 200
  // and 25.1 s at ISO 250.
  const Case cases[] = {
      {"bright_sun", 8, 100, 1.0 / 500},        // t(100) inside 1/8000 .. 30 s
      {"milky_way_center", 2.8, 8000, 25},      // t = 25.09 s at ISO 8000
      {"landscape_full_moon", 2.8, 250, 25},    // first ISO above 100 that reaches 30 s
      {"sun_no_filter", 8, 50, 1.0 / 8000},     // still too short at ISO 50: clamped
      {"ev_n16", 2.8, 102400, 30},              // still too long at ISO 102400: clamped
      {"ev_29", 1.0, 50, 1.0 / 8000},
      {"weak_artificial", 1.0, 100, 1},         // EV 0 at f/1 is exactly 1 s
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const auto result = scenePresetExposure(findScenePreset(c.key)->ev, c.aperture);
    EXPECT_EQ(result.iso, c.iso);
    EXPECT_DOUBLE_EQ(result.shutter, c.shutter);
  }
}

TEST(ScenePresetExposure, StopsAtTheFirstLowerIsoThatReachesTheShortestTime) {
  // EV 14 at f/1: t(100) = 1/16384, t(80) = 1/13107 is still short, t(64) =
  // 1/10486 too, t(50) = 1/8192 also; ISO 50 with 1/8000 after clamping.
  auto result = scenePresetExposure(14, 1.0);
  // ISO 50 is the lowest ISO the search ends on, even though its time is still shorter than 1/8000
  // s.
  EXPECT_EQ(result.iso, 50);
  // EV 13.3 at f/1: t(100) = 1/10086 < 1/8000; t(80) = 1/8068 still short;
  // t(64) = 1/6455 reaches it.
  result = scenePresetExposure(13.3, 1.0);
  EXPECT_EQ(result.iso, 64);
  // The time of 1/6455 s is put on the nearby 1/6400 rung.
  EXPECT_DOUBLE_EQ(result.shutter, 1.0 / 6400);
}

}  // namespace
}  // namespace orvane::planning

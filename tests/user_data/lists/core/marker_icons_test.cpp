/*
 * Checks the table that maps marker icon ids to image names, and the handling of ids that are not
 * in it. Ids come in blocks starting at multiples of 100. An id is first normalised to one the
 * table has, and the category and asset path agree with that result.
 */
#include "user_data/lists/core/marker_icons.h"

#include <gtest/gtest.h>

namespace orvane::user_data {
namespace {

TEST(MarkerIconTableTest, GroupsAreConsecutiveFromTheirFirstId) {
  const auto& table = markerIconTable();
  EXPECT_EQ(table.size(), 82U);
  // Each pair is a first id and a count. The counts add up to 13 + 11 + 27 + 16 + 15 = 82, the
  // table size, so together with the loop this rules out stray ids.
  const std::pair<std::int64_t, std::int64_t> groups[] = {{0, 13}, {100, 11}, {200, 27}, {300, 16}, {400, 15}};
  for (const auto& [first, count] : groups) {
    for (std::int64_t id = first; id < first + count; ++id) EXPECT_TRUE(table.contains(id)) << id;
    EXPECT_FALSE(table.contains(first + count)) << first + count;
  }
  const std::pair<std::int64_t, const char*> names[] = {
      {0, "marker_red"},
      {12, "marker_olive"},
      {100, "marker_terrain_peak"},
      {110, "marker_terrain_cave"},
      {216, "marker_travel_drone"},
      {220, "marker_travel_skyscaper_camera_location"},
      {226, "marker_travel_train"},
      {315, "marker_building_ferris_wheel"},
      {414, "marker_nature_grassland"},
  };
  for (const auto& [id, name] : names) EXPECT_EQ(table.at(id), name) << id;
}

TEST(MarkerIconTest, NormalisingCategoriesAndAssets) {
  struct Case {
    std::optional<std::int64_t> id;
    std::int64_t normalized;
    IconCategory category;
  };
  // An unknown id falls back to the first icon of its own block, so 415 becomes 400 and 299
  // becomes 200. Without a block, as for 500, -5 or no id, it becomes 0. The 200 block holds two
  // categories: 200, 201, 216 and 220 count as camera, while 202, 215 and 221 are travel.
  const Case cases[] = {
      {std::nullopt, 0, IconCategory::general},
      {13, 0, IconCategory::general},
      {500, 0, IconCategory::general},
      {-5, 0, IconCategory::general},
      {415, 400, IconCategory::nature},
      {111, 100, IconCategory::terrain},
      {200, 200, IconCategory::camera},
      {201, 201, IconCategory::camera},
      {202, 202, IconCategory::travel},
      {215, 215, IconCategory::travel},
      {216, 216, IconCategory::camera},
      {220, 220, IconCategory::camera},
      {221, 221, IconCategory::travel},
      {299, 200, IconCategory::camera},
      {305, 305, IconCategory::building},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(normalizeMarkerIconId(c.id), c.normalized) << c.id.value_or(-999);
    EXPECT_EQ(markerIconCategory(c.id), c.category) << c.id.value_or(-999);
  }
  EXPECT_EQ(markerIconAssetPath(std::nullopt), "assets/markers/marker_red.png");
  // 13 is one past the first block, so it normalises to 0 and gets the same picture as no id.
  EXPECT_EQ(markerIconAssetPath(13), "assets/markers/marker_red.png");
  EXPECT_EQ(markerIconAssetPath(403), "assets/markers/marker_nature_flowers.png");
}

}  // namespace
}  // namespace orvane::user_data

/*
 * Pins the table of icon ids by category, in the order the picker shows it, and the lookups built
 * on it. The groups list a fixed set of ids, while markerIconGroupOf answers for any integer and
 * falls back to the general group for an id that no group lists. A change to the table has to be
 * made in both the full listing and the lookup cases.
 */
#include "user_data/markers/core/marker_icon_groups.h"

#include <gtest/gtest.h>

namespace orvane::user_data {
namespace {

// Both ends are included: ids(202, 215) gives 14 ids.
std::vector<int> ids(int first, int last) {
  std::vector<int> out;
  for (int id = first; id <= last; ++id) out.push_back(id);
  return out;
}

TEST(MarkerIconGroups, TheWholeTableInPickerOrder) {
  // Travel is the one category in two pieces, because 216 to 220 between them are camera icons.
  std::vector<int> travel = ids(202, 215);
  for (int id : ids(221, 226)) travel.push_back(id);
  // The order is that of the picker, not of the ids: building, from 300, comes before terrain,
  // from 100.
  const std::vector<std::pair<MarkerIconCategory, std::vector<int>>> expected{
      {MarkerIconCategory::general, ids(0, 12)},
      {MarkerIconCategory::camera, {200, 201, 216, 217, 218, 219, 220}},
      {MarkerIconCategory::building, ids(300, 315)},
      {MarkerIconCategory::terrain, ids(100, 110)},
      {MarkerIconCategory::travel, travel},
      {MarkerIconCategory::nature, ids(400, 414)},
  };
  const auto& groups = markerIconGroups();
  // Must stop the test on a mismatch, as the loop below indexes expected by the size of groups.
  ASSERT_EQ(groups.size(), expected.size());
  std::size_t count = 0;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    EXPECT_EQ(groups[i].category, expected[i].first) << i;
    EXPECT_EQ(groups[i].iconIds, expected[i].second) << i;
    count += groups[i].iconIds.size();
  }
  // 13 general, 7 camera, 16 building, 11 terrain, 20 travel and 15 nature ids make 82.
  EXPECT_EQ(count, 82u);
  EXPECT_EQ(&markerIconGroups(), &groups) << "built once";
}

TEST(MarkerIconGroups, LookupsAndCameraIcons) {
  struct Case {
    int id;
    MarkerIconCategory category;
    bool camera;
  };
  // The ids sit on both sides of each range's edges: 110 is terrain while 111 is general again,
  // and 215, 216, 220 and 221 pass from travel to camera and back.
  const Case cases[] = {
      {0, MarkerIconCategory::general, false},      {12, MarkerIconCategory::general, false},
      {13, MarkerIconCategory::general, false},     {50, MarkerIconCategory::general, false},
      {999, MarkerIconCategory::general, false},    {-1, MarkerIconCategory::general, false},
      {100, MarkerIconCategory::terrain, false},    {110, MarkerIconCategory::terrain, false},
      {111, MarkerIconCategory::general, false},    {199, MarkerIconCategory::general, false},
      {200, MarkerIconCategory::camera, true},      {201, MarkerIconCategory::camera, true},
      {202, MarkerIconCategory::travel, false},     {215, MarkerIconCategory::travel, false},
      {216, MarkerIconCategory::camera, true},      {220, MarkerIconCategory::camera, true},
      {221, MarkerIconCategory::travel, false},     {224, MarkerIconCategory::travel, false},
      {226, MarkerIconCategory::travel, false},     {227, MarkerIconCategory::general, false},
      {300, MarkerIconCategory::building, false},   {315, MarkerIconCategory::building, false},
      {316, MarkerIconCategory::general, false},    {400, MarkerIconCategory::nature, false},
      {414, MarkerIconCategory::nature, false},     {415, MarkerIconCategory::general, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(markerIconGroupOf(c.id).category, c.category) << c.id;
    EXPECT_EQ(isCameraIcon(c.id), c.camera) << c.id;
  }
}

TEST(MarkerIconGroups, CategoryWordsReadBack) {
  for (MarkerIconCategory category :
       {MarkerIconCategory::general, MarkerIconCategory::camera, MarkerIconCategory::terrain,
        MarkerIconCategory::building, MarkerIconCategory::travel, MarkerIconCategory::nature,
        MarkerIconCategory::other}) {
    // The word written for a category has to be one the reader knows. This includes other, which
    // has no group in the table.
    EXPECT_EQ(markerIconCategoryOfName(markerIconCategoryWord(category)), category);
  }
}

}  // namespace
}  // namespace orvane::user_data

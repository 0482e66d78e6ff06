/*
 * Checks the history of downloaded regions as kept in the preferences. The tests write JSON text
 * under the history key, call the functions that add or remove a region, and load the list again
 * to see what was stored. Loading gives an empty list for a missing or unreadable value, and
 * adding then starts afresh from that. The preferences are shared, so each test that writes the
 * key removes it at the end.
 */
#include "user_data/offline_regions/offline_region_history.h"

#include <gtest/gtest.h>

#include "platform/core/preferences.h"

namespace orvane::user_data {
namespace {

TEST(OfflineRegionHistoryTest, RemovingARegionStoresTheOthers) {
  platform::Preferences::instance().setString(
      kOfflineRegionHistoryKey, R"([{"n":2,"s":1,"e":2,"w":1},{"n":4,"s":3,"e":4,"w":3},{"n":2,"s":1,"e":2,"w":1}])");
  EXPECT_EQ(loadOfflineRegionHistory().size(), 3u);
  // The area is stored twice, first and last, and both entries must go: a removal does not stop at
  // the first match.
  removeOfflineRegionHistory({2, 1, 2, 1});
  const auto kept = loadOfflineRegionHistory();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].region.north, 4);
  platform::Preferences::instance().remove(kOfflineRegionHistoryKey);
  EXPECT_TRUE(loadOfflineRegionHistory().empty());
}

TEST(OfflineRegionHistoryTest, ADownloadReplacesTheSameAreaAndGoesToTheFront) {
  auto& prefs = platform::Preferences::instance();
  prefs.setString(kOfflineRegionHistoryKey, R"([{"n":2,"s":1,"e":2,"w":1,"t":5},{"n":4,"s":3,"e":4,"w":3,"t":6}])");
  // Two edges differ from the second stored entry by 5e-7 degrees, within the tolerance for the
  // same area. That entry is replaced and the new one goes first, ahead of the region that was in
  // front. The flags are overview, detail, markers-only, elevation and markers.
  addOfflineRegionHistory({4 + 5e-7, 3, 4, 3 - 5e-7}, false, true, true, false, true);
  const auto entries = loadOfflineRegionHistory();
  ASSERT_EQ(entries.size(), 2u) << "never two entries of the same area";
  // The tight bound shows that the new edges were stored, not the old entry's 4.
  EXPECT_NEAR(entries[0].region.north, 4 + 5e-7, 1e-12);
  EXPECT_FALSE(entries[0].overviewMaps);
  EXPECT_TRUE(entries[0].detailMarkersOnly);
  EXPECT_FALSE(entries[0].elevation);
  ASSERT_TRUE(entries[0].savedAt.has_value());
  // The time comes from the clock in milliseconds; a value in seconds would be far below this
  // bound.
  EXPECT_GT(*entries[0].savedAt, 1700000000000);
  EXPECT_EQ(entries[1].region.north, 2);

  prefs.setString(kOfflineRegionHistoryKey, R"([{"n":"abc","s":1,"e":2,"w":1}])");
  addOfflineRegionHistory({2, 1, 2, 1}, true, true, false, true, true);
  EXPECT_EQ(loadOfflineRegionHistory().size(), 1u) << "an unreadable history is replaced by one entry";
  prefs.remove(kOfflineRegionHistoryKey);
}

// The cosine of 60° is a half, so a degree of longitude there is half as long as one of latitude.
// Lengths are rounded to whole kilometres.
TEST(OfflineRegionHistoryTest, SizeTextIsTheTwoExtents) {
  // One degree of latitude around 60° by one degree of longitude: 111 km by 55.5 km.
  EXPECT_EQ(regionSizeText({60.5, 59.5, 11, 10}), "111 km × 56 km");
}

}  // namespace
}  // namespace orvane::user_data

#include "user_data/offline_regions/offline_region_history.h"

#include <gtest/gtest.h>

#include "platform/core/preferences.h"

namespace orvane::user_data {
namespace {

TEST(OfflineRegionHistoryTest, RemovingARegionStoresTheOthers) {
  platform::Preferences::instance().setString(
      kOfflineRegionHistoryKey, R"([{"n":2,"s":1,"e":2,"w":1},{"n":4,"s":3,"e":4,"w":3},{"n":2,"s":1,"e":2,"w":1}])");
  EXPECT_EQ(loadOfflineRegionHistory().size(), 3u);
  removeOfflineRegionHistoryEntries({2, 1, 2, 1});
  const auto kept = loadOfflineRegionHistory();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].region.north, 4);
  platform::Preferences::instance().remove(kOfflineRegionHistoryKey);
  EXPECT_TRUE(loadOfflineRegionHistory().empty());
}

TEST(OfflineRegionHistoryTest, SizeTextIsTheTwoExtents) {
  // One degree of latitude around 60° by one degree of longitude: 111 km by 55.5 km.
  EXPECT_EQ(offlineRegionSizeText({60.5, 59.5, 11, 10}), "111 km × 56 km");
}

}  // namespace
}  // namespace orvane::user_data

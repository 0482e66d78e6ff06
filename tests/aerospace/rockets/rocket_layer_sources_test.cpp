#include "aerospace/rockets/rocket_layer_sources.h"

#include <gtest/gtest.h>

#include <utility>

#include "aerospace/rockets/core/plume_cell_regions.h"
#include "aerospace/rockets/core/rocket_launch_params.h"
#include "aerospace/rockets/rocket_trajectory_store.h"
#include "aerospace/rockets/server_launch_params.h"
#include "base/date_time.h"
#include "support/task_runner.h"

namespace orvane::aerospace {
namespace {

// A launch from Cape Canaveral at sunset: the climbing plume is in sunlight
// over a darkening sky.
RocketLaunch duskLaunch() {
  RocketLaunch launch;
  launch.id = "dusk-launch";
  launch.name = "Falcon 9 | Dusk";
  launch.net = base::DateTime::utc(2027, 3, 1, 23, 45);
  launch.padLatitude = 28.56;
  launch.padLongitude = -80.58;
  return launch;
}

TEST(RocketLayerSourcesTest, TheMapLayerGetsATransitMapWithCellOutlinesAndContours) {
  const RocketTransitSources sources = rocketTransitSources();
  ASSERT_TRUE(sources.computeRocketTransitMap);
  ASSERT_TRUE(sources.cachedContours);
  ASSERT_TRUE(sources.computeContours);

  const auto transitMap = sources.computeRocketTransitMap(duskLaunch(), {}, false);
  ASSERT_TRUE(transitMap.has_value());
  EXPECT_NEAR(transitMap->padLat, 28.56, 1e-9);
  EXPECT_FALSE(transitMap->track.empty());
  const std::vector<PlumeCellRegion> cells = computePlumeCellRegions(*transitMap);
  ASSERT_FALSE(cells.empty());
  for (const PlumeCellRegion& cell : cells) {
    EXPECT_TRUE(cell.skyClass == 1 || cell.skyClass == 2);
    EXPECT_GE(cell.outer.size(), 4u);
  }
  // The same launch again is the same map, so the layer keeps its contours.
  EXPECT_EQ(sources.computeRocketTransitMap(duskLaunch(), {}, false), transitMap);

  // With a lit track the contours wait for the background computation.
  ASSERT_FALSE(transitMap->litPoints.empty());
  EXPECT_FALSE(sources.cachedContours(*transitMap).has_value());
  const auto contours = sources.computeContours(*transitMap);
  EXPECT_FALSE(contours.empty());
  // Without lit points they come from the cells at once.
  RocketTransitMap unlit = *transitMap;
  unlit.litPoints.clear();
  EXPECT_EQ(sources.cachedContours(unlit), computePlumeAltitudeContours(unlit));

  RocketLaunch noPad = duskLaunch();
  noPad.padLatitude.reset();
  EXPECT_FALSE(sources.computeRocketTransitMap(noPad, {}, true).has_value());
}

TEST(RocketLayerSourcesTest, LaunchDetailsTakeTheBackendRecordsTimeAndPad) {
  const RocketTransitSources sources = rocketTransitSources();
  ASSERT_TRUE(sources.loadLaunchDetails);
  auto& store = RocketTrajectoryStore::instance();
  store.resetForTesting();
  resetServerLaunchParamsForTesting();
  // Without a backend nothing is asked, and the launch stays as it was.
  EXPECT_EQ(orvane::testing::runTask(sources.loadLaunchDetails(duskLaunch())), duskLaunch());
  RocketTrajectoryTables tables = store.tables();
  tables.serverLaunchParams["dusk-launch"] = *parseRocketLaunchParams(
      {{"net", "2027-03-01T23:55:00Z"}, {"padLat", 28.6}, {"padLng", -80.6}});
  store.replaceServerTables(std::move(tables));
  const RocketLaunch loaded = orvane::testing::runTask(sources.loadLaunchDetails(duskLaunch()));
  ASSERT_TRUE(loaded.net.has_value());
  EXPECT_EQ(loaded.net->millisecondsSinceEpoch(), base::DateTime::utc(2027, 3, 1, 23, 55).millisecondsSinceEpoch());
  EXPECT_EQ(loaded.padLatitude, 28.6);
  EXPECT_EQ(loaded.padLongitude, -80.6);
  store.resetForTesting();
}

}  // namespace
}  // namespace orvane::aerospace

#include "aerospace/rockets/rocket_layer_sources.h"

#include <gtest/gtest.h>

#include <utility>

#include "aerospace/rockets/core/rocket_launch_params.h"
#include "aerospace/rockets/rocket_trajectory_store.h"
#include "aerospace/rockets/server_launch_params.h"
#include "base/date_time.h"
#include "map/overlays/rockets/ports.h"
#include "support/task_runner.h"

namespace orvane::aerospace {
namespace {

// A launch from Cape Canaveral at sunset: the climbing plume is in sunlight
// over a darkening sky.
map::RocketLayerLaunch duskLaunch() {
  map::RocketLayerLaunch launch;
  launch.id = "dusk-launch";
  launch.name = "Falcon 9 | Dusk";
  launch.launchTimeMs = base::DateTime::utc(2027, 3, 1, 23, 45).millisecondsSinceEpoch();
  launch.padLatitude = 28.56;
  launch.padLongitude = -80.58;
  return launch;
}

TEST(RocketLayerSourcesTest, TheMapLayerGetsATransitMapWithCellOutlinesAndContours) {
  fillRocketLayerSources();
  const map::RocketLaunchesPort& port = map::rocketLaunchesPort.get();
  ASSERT_TRUE(port.computeRocketTransitMap);
  ASSERT_TRUE(port.cachedContours);
  ASSERT_TRUE(port.computeContours);
  EXPECT_TRUE(port.transitZoneOutline);

  const auto transitMap = port.computeRocketTransitMap(duskLaunch(), {}, false);
  ASSERT_TRUE(transitMap.has_value());
  EXPECT_FALSE(transitMap->key.empty());
  EXPECT_NEAR(transitMap->padLatitude, 28.56, 1e-9);
  EXPECT_FALSE(transitMap->trackPoints.empty());
  ASSERT_FALSE(transitMap->cells.empty());
  for (const map::RocketTransitCell& cell : transitMap->cells) {
    EXPECT_TRUE(cell.skyClass == 1 || cell.skyClass == 2);
    EXPECT_GE(cell.outerRing.size(), 4u);
  }
  // The same launch again is the same map, so the layer keeps its contours.
  EXPECT_EQ(port.computeRocketTransitMap(duskLaunch(), {}, false)->key, transitMap->key);

  // With a lit track the contours wait for the background computation.
  EXPECT_FALSE(port.cachedContours(*transitMap).has_value());
  const auto contours = port.computeContours(*transitMap);
  EXPECT_FALSE(contours.empty());
  EXPECT_EQ(port.cachedContours(*transitMap), contours);

  map::RocketLayerLaunch noPad = duskLaunch();
  noPad.padLatitude.reset();
  EXPECT_FALSE(port.computeRocketTransitMap(noPad, {}, true).has_value());

  map::RocketLayerTransitMap unknown;
  unknown.key = "unknown#1";
  EXPECT_THROW(port.computeContours(unknown), std::runtime_error);
}

TEST(RocketLayerSourcesTest, LaunchDetailsTakeTheBackendRecordsTimeAndPad) {
  fillRocketLayerSources();
  const map::RocketLaunchesPort& port = map::rocketLaunchesPort.get();
  ASSERT_TRUE(port.loadLaunchDetails);
  auto& store = RocketTrajectoryStore::instance();
  store.resetForTesting();
  resetServerLaunchParamsForTesting();
  // Without a backend nothing is asked, and the launch stays as it was.
  EXPECT_EQ(orvane::testing::runTask(port.loadLaunchDetails(duskLaunch())), duskLaunch());
  RocketTrajectoryTables tables = store.tables();
  tables.serverLaunchParams["dusk-launch"] = *parseRocketLaunchParams(
      {{"net", "2027-03-01T23:55:00Z"}, {"padLat", 28.6}, {"padLng", -80.6}});
  store.replaceServerTables(std::move(tables));
  const map::RocketLayerLaunch loaded = orvane::testing::runTask(port.loadLaunchDetails(duskLaunch()));
  EXPECT_EQ(loaded.launchTimeMs, base::DateTime::utc(2027, 3, 1, 23, 55).millisecondsSinceEpoch());
  EXPECT_EQ(loaded.padLatitude, 28.6);
  EXPECT_EQ(loaded.padLongitude, -80.6);
  store.resetForTesting();
}

}  // namespace
}  // namespace orvane::aerospace

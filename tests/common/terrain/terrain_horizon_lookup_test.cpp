/*
 * Checks the 360-value horizon profile looked up for a place, with a fake elevation loader behind
 * the terrain loaders port. One test records the requested boxes and reads angles off a known
 * slope. The other expects a flat profile both with an empty port and with a loader that throws,
 * so it relies on TearDown leaving the port empty.
 */
#include "common/terrain/terrain_horizon_lookup.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "common/terrain/ports.h"
#include "support/task_runner.h"

namespace orvane::common {
namespace {

using orvane::testing::runTask;

// Ground rising northwards by 100 m per km.
class Slope : public ElevationGrid {
 public:
  // A degree of latitude is about 111,195 m, so 11,119.5 m per degree is a gradient of 0.1.
  std::optional<double> elevationAt(double latitude, double) const override { return (latitude - 46) * 11'119.5; }
};

class TerrainHorizonLookupTest : public ::testing::Test {
 protected:
  void TearDown() override { terrainLoadersPort.clear(); }
};

TEST_F(TerrainHorizonLookupTest, LoadsTheCellsAroundThePlaceOnce) {
  std::vector<GeoBox> boxes;
  TerrainLoaders loaders;
  loaders.elevationCells = [&](GeoBox box) -> QCoro::Task<std::shared_ptr<const ElevationGrid>> {
    boxes.push_back(box);
    co_return std::make_shared<Slope>();
  };
  terrainLoadersPort.fill(std::move(loaders));
  const std::vector<double> profile = runTask(lookUpTerrainHorizonProfile(46.5, 8.5));
  ASSERT_EQ(boxes.size(), 1u);
  // The box reaches 50 km every way: about 0.45° of latitude, 0.65° of longitude here.
  EXPECT_LT(boxes[0].south, 46.5 - 0.45);
  EXPECT_GT(boxes[0].north, 46.5 + 0.45);
  EXPECT_LT(boxes[0].west, 8.5 - 0.65);
  EXPECT_GT(boxes[0].east, 8.5 + 0.65);
  ASSERT_EQ(profile.size(), 360u);
  // The index is a bearing in degrees: 0 looks north up the slope, 180 south down it.
  EXPECT_NEAR(profile[0], 5.7, 0.1);  // atan(0.1)
  EXPECT_LT(profile[180], 0.0);
}

TEST_F(TerrainHorizonLookupTest, FlatWithoutElevationsOrWhenTheLoadFails) {
  EXPECT_EQ(runTask(lookUpTerrainHorizonProfile(46.5, 8.5)), std::vector<double>(360, 0.0));
  TerrainLoaders loaders;
  loaders.elevationCells = [](GeoBox) -> QCoro::Task<std::shared_ptr<const ElevationGrid>> {
    // The co_return after the throw makes the lambda a coroutine, so the exception travels inside
    // the task.
    throw std::runtime_error("offline");
    co_return std::shared_ptr<const ElevationGrid>{};
  };
  terrainLoadersPort.fill(std::move(loaders));
  EXPECT_EQ(runTask(lookUpTerrainHorizonProfile(46.5, 8.5)), std::vector<double>(360, 0.0));
}

}  // namespace
}  // namespace orvane::common

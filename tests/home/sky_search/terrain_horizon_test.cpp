/*
 * Runs the horizon lookup to its end as a task, with the elevation loader port unfilled, filled
 * with flat ground and filled with a loader that throws. The flat loader records the box it was
 * asked for, so the test can check the area loaded as well as the angle.
 */
#include "home/sky_search/terrain_horizon.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "common/terrain/ports.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::home {
namespace {

class Flat final : public common::ElevationGrid {
 public:
  std::optional<double> elevationAt(double, double) const override { return 0.0; }
};

TEST(TerrainHorizonToward, LoadsTheBoxAroundBothEndsOrKnowsNoHorizon) {
  const common::GeoPoint eye{46.0, 7.0};
  EXPECT_FALSE(orvane::testing::runTask(terrainHorizonToward(eye, 2, 90)).has_value()) << "no elevation source";

  std::optional<common::GeoBox> asked;
  {
    orvane::testing::ScopedPortFill<common::TerrainLoaders> loaders(
        common::terrainLoadersPort, [&](common::TerrainLoaders& l) {
          l.elevationCells = [&](common::GeoBox box) -> QCoro::Task<std::shared_ptr<const common::ElevationGrid>> {
            asked = box;
            co_return std::make_shared<const Flat>();
          };
        });
    const std::optional<double> flat = orvane::testing::runTask(terrainHorizonToward(eye, 2, 90, 10'000));
    ASSERT_TRUE(flat.has_value());
    // The ground is 0 at every point, so the horizon must come out below level, not at exactly 0.
    EXPECT_LT(*flat, 0);
    ASSERT_TRUE(asked.has_value());
    EXPECT_NEAR(asked->south, 45.98, 1e-3) << "a geodesic due east bends a little toward the equator";
    EXPECT_NEAR(asked->north, 46.02, 1e-9);
    EXPECT_NEAR(asked->west, 6.98, 1e-9);
    // At 46° north, 10 km is about 0.129° of longitude, so with the 0.02° margin the edge lies
    // near 7.149.
    EXPECT_GT(asked->east, 7.14) << "10 km east plus the margin";
    EXPECT_FALSE(orvane::testing::runTask(terrainHorizonToward(eye, 2, 90, 50)).has_value()) << "under one 90 m step";
  }
  orvane::testing::ScopedPortFill<common::TerrainLoaders> failing(
      common::terrainLoadersPort, [](common::TerrainLoaders& l) {
        l.elevationCells = [](common::GeoBox) -> QCoro::Task<std::shared_ptr<const common::ElevationGrid>> {
          throw std::runtime_error("N46E007 cannot be read");
          // This statement is never reached, but it makes the lambda a coroutine, so the exception
          // travels in the task and not out of the call.
          co_return std::shared_ptr<const common::ElevationGrid>{};
        };
      });
  EXPECT_FALSE(orvane::testing::runTask(terrainHorizonToward(eye, 2, 90)).has_value()) << "the tiles cannot be loaded";
}

}  // namespace
}  // namespace orvane::home

#include "viewfinder/scene/core/polar_terrain_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace orvane::viewfinder {
namespace {

TEST(PolarTerrainGrid, RingsRunFarToNearWithSampledHeights) {
  const PolarTerrainGrid grid =
      buildPolarTerrainGrid([](double east, double north) { return east * 0.01 + north * 0.02; }, 4, 8, 10, 1000);
  EXPECT_EQ(grid.positions.size(), 4u * 8 * 3);
  EXPECT_EQ(grid.indices.size(), 3u * 8 * 6);
  EXPECT_NEAR(grid.distances.front(), 10, 1e-9);
  EXPECT_NEAR(grid.distances.back(), 1000, 1e-6);
  for (std::size_t i = 0; i < grid.positions.size(); i += 3) {
    EXPECT_NEAR(grid.positions[i + 2], grid.positions[i] * 0.01 + grid.positions[i + 1] * 0.02, 1e-9);
  }
  // The first triangle touches the outermost ring, the last the innermost.
  const auto ringOf = [&](std::uint32_t index) { return static_cast<int>(index) / grid.spokes; };
  EXPECT_EQ(std::max({ringOf(grid.indices[0]), ringOf(grid.indices[1]), ringOf(grid.indices[2])}), 3);
  const std::size_t last = grid.indices.size() - 3;
  EXPECT_EQ(std::min({ringOf(grid.indices[last]), ringOf(grid.indices[last + 1]), ringOf(grid.indices[last + 2])}), 0);
}

TEST(PolarTerrainGrid, RejectsGridsWithoutArea) {
  const auto flat = [](double, double) { return 0.0; };
  EXPECT_THROW(buildPolarTerrainGrid(flat, 1, 8, 10, 100), std::invalid_argument);
  EXPECT_THROW(buildPolarTerrainGrid(flat, 4, 2, 10, 100), std::invalid_argument);
  EXPECT_THROW(buildPolarTerrainGrid(flat, 4, 8, 100, 10), std::invalid_argument);
  EXPECT_THROW(buildPolarTerrainGrid(flat, 4, 8, 0, 10), std::invalid_argument);
}

}  // namespace
}  // namespace orvane::viewfinder

/*
 * Checks the skyline built from terrain vertices, one altitude in degrees for each whole degree of
 * bearing, as seen from a given eye position and height.
 */
#include "viewfinder/scene/core/terrain_horizon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orvane::viewfinder {
namespace {

constexpr double kDegrees = 180 / std::numbers::pi;

// A vertex `distance` m out towards `azimuth` degrees, `height` m up.
void addVertex(std::vector<double>& positions, double azimuth, double distance, double height) {
  // Bearings run clockwise from north, so the sine gives east and the cosine north. Dividing by
  // kDegrees turns degrees into radians.
  positions.push_back(distance * std::sin(azimuth / kDegrees));
  positions.push_back(distance * std::cos(azimuth / kDegrees));
  positions.push_back(height);
}

TEST(TerrainHorizon, TheHighestVertexOfEachBearingMakesTheSkyline) {
  std::vector<double> positions;
  addVertex(positions, 10.5, 1000, 100);   // 5.71° up
  addVertex(positions, 10.2, 2000, 100);   // lower from farther away
  addVertex(positions, 200.5, 1000, -50);  // below the eye
  addVertex(positions, 0, 0.5, 500);       // under the eye: left out
  // The first two vertices share bearing 10, where 5.71° beats 2.86°. Left in, the vertex half a
  // metre away would put a peak of almost 90° at bearing 0. Empty bearings lie between 5.71° and
  // −2.86° and take the higher.
  const TerrainHorizon horizon = terrainHorizonOf(positions, 0, 0, 0);
  EXPECT_NEAR(horizon.altitude[10], std::atan2(100, 1000) * kDegrees, 1e-9);
  EXPECT_NEAR(horizon.altitude[200], std::atan2(-50, 1000) * kDegrees, 1e-9);
  EXPECT_NEAR(horizon.altitude[0], horizon.altitude[10], 1e-9) << "the gap takes its higher neighbour";
  EXPECT_NEAR(horizon.altitude[100], horizon.altitude[10], 1e-9);
  EXPECT_NEAR(horizon.altitude[300], horizon.altitude[10], 1e-9) << "around north as well";
}

TEST(TerrainHorizon, TheEyeHeightAndANoTerrainSkyline) {
  std::vector<double> positions;
  addVertex(positions, 90.5, 1000, 100);
  const TerrainHorizon raised = terrainHorizonOf(positions, 0, 0, 100);
  EXPECT_NEAR(raised.altitude[90], 0, 1e-9) << "an eye as high as the hill sees it on the horizon";

  const TerrainHorizon none = terrainHorizonOf({}, 0, 0, 0);
  // Without vertices there is no neighbour to fill from, so the skyline stays straight down and
  // hides nothing.
  EXPECT_EQ(none.altitude[0], -90);
}

}  // namespace
}  // namespace orvane::viewfinder

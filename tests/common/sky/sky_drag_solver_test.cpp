#include "common/sky/core/sky_drag_solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "base/angle_math.h"
#include "common/geo/geodesy.h"
#include "common/geo/local_frames.h"
#include "common/terrain/core/terrain_sight_line.h"
#include "base/time_of_value_search.h"
#include "common/sky/ports.h"
#include "common/sky/sky_drag_terrain.h"
#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::common {
namespace {

constexpr std::int64_t kHour = 3600LL * 1000000LL;

// Flat terrain at one elevation inside a box, no data outside it.
class FlatGrid : public ElevationGrid {
 public:
  explicit FlatGrid(double elevation, GeoBox box = {-90, -180, 90, 180}) : elevation_(elevation), box_(box) {}
  std::optional<double> elevationAt(double latitude, double longitude) const override {
    if (latitude < box_.south || latitude > box_.north || longitude < box_.west || longitude > box_.east) {
      return std::nullopt;
    }
    return elevation_;
  }

 private:
  double elevation_;
  GeoBox box_;
};

const GeoPoint kTarget{46.0, 8.0};

TEST(TerrainSightLine, ComesDownToEyeHeightOverFlatGround) {
  const FlatGrid grid(500);
  // A 100 m tower, the line falling 1 degree from its top: the line comes down
  // 98.4 m relative to the ground where d tan(1) - d^2 / 2R = 98.4, d = 5788 m.
  const auto hit = terrainSightLineHit(grid, 1.6, 60000, kTarget, 1.0, 180, 100);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(geodesicDistance(kTarget, *hit), 5788, 5);
  EXPECT_NEAR(base::angleDiffDeg(vincentyBearing(kTarget, *hit), 180), 0, 1e-9);
  // Seen from there the top stands 1 degree less the arc d / R up.
  EXPECT_NEAR(elevationAngleBetween(*hit, kTarget, 501.6, 600), 1.0 - base::toDegrees(5788 / 6.367e6), 0.002);
}

TEST(TerrainSightLine, RunsIntoTheGroundOrOffTheData) {
  const FlatGrid grid(500);
  // No object height: the falling line is under the ground at the first sample.
  EXPECT_FALSE(terrainSightLineHit(grid, 1.6, 60000, kTarget, 1.0, 180, 0));
  EXPECT_FALSE(terrainSightLineHit(grid, 1.6, 60000, kTarget, 1.0, 180, -50));
  // Data stops 1 km south of the target.
  const FlatGrid small(500, {kTarget.latitude - 0.009, 7.9, 46.1, 8.1});
  EXPECT_FALSE(terrainSightLineHit(small, 1.6, 60000, kTarget, 1.0, 180, 100));
  // A rising line never comes down.
  EXPECT_FALSE(terrainSightLineHit(grid, 1.6, 2000, kTarget, -1.0, 180, 100));
}

TEST(SkyDragSpot, ConvergesOnTheWantedDirection) {
  const FlatGrid grid(500);
  const SkyDragSpotResult result = solveSkyDragSpot(grid, kTarget, 1.6, 500, 100, 30, 1.0);
  ASSERT_TRUE(result.spot);
  EXPECT_FALSE(result.failure);
  EXPECT_NEAR(result.spot->bearingDegrees, 30, 1e-3);
  EXPECT_NEAR(result.spot->elevationDegrees, 1.0, 1e-3);
  EXPECT_NEAR(result.spot->distanceMetres, geodesicDistance(result.spot->spot, kTarget), 1e-6);
  EXPECT_NEAR(base::angleDiffDeg(vincentyBearing(result.spot->spot, kTarget), 30), 0, 1e-3);
}

// Rolling hills; counts the lookups at the target, one per terrain march plus one.
class HillyGrid : public ElevationGrid {
 public:
  std::optional<double> elevationAt(double latitude, double longitude) const override {
    if (latitude == kTarget.latitude && longitude == kTarget.longitude) ++targetLookups;
    return 500 + 40 * std::sin(latitude * 700) * std::cos(longitude * 900);
  }
  mutable int targetLookups = 0;
};

TEST(SkyDragSpot, AfterFourPassesTheLastCandidateStands) {
  const HillyGrid grid;
  const SkyDragSpotResult result = solveSkyDragSpot(grid, kTarget, 1.6, 500, 150, 30, 0.8);
  ASSERT_TRUE(result.spot);
  EXPECT_FALSE(result.failure);
  EXPECT_EQ(grid.targetLookups, 5);
  const double elevationError = std::fabs(result.spot->elevationDegrees - 0.8);
  const double azimuthError = std::fabs(base::angleDiffDeg(result.spot->bearingDegrees, 30));
  EXPECT_TRUE(elevationError >= 1e-4 || azimuthError >= 1e-4) << elevationError << " " << azimuthError;
}

TEST(SkyDragSpot, Failures) {
  const FlatGrid grid(500, {45, 7, 45.5, 7.5});
  EXPECT_EQ(solveSkyDragSpot(grid, kTarget, 1.6, 500, 100, 30, 1).failure, SkyDragFailure::noTerrain);
  const FlatGrid everywhere(500);
  const SkyDragSpotResult noGround = solveSkyDragSpot(everywhere, kTarget, 1.6, 500, 0, 30, 1);
  EXPECT_EQ(noGround.failure, SkyDragFailure::noGround);
  EXPECT_FALSE(noGround.spot);
  // A negative object height is no height: the line starts on the ground.
  EXPECT_EQ(solveSkyDragSpot(everywhere, kTarget, 1.6, 500, -20, 30, 1).failure, SkyDragFailure::noGround);
}

TEST(FindTimeOfValue, BracketsOutwardAndHalvesToAMillisecond) {
  const std::int64_t t0 = 1'700'000'000'000'000;
  const auto rising = [&](std::int64_t t) { return static_cast<double>(t - t0) / kHour * 10.0; };  // 10 deg/h
  const auto later = base::findTimeOfValue(rising, t0 - 24 * kHour, t0 + 24 * kHour, t0, 5.0);
  ASSERT_TRUE(later);
  EXPECT_NEAR(static_cast<double>(*later - t0), 0.5 * kHour, 1000);
  const auto earlier = base::findTimeOfValue(rising, t0 - 24 * kHour, t0 + 24 * kHour, t0, -7.3);
  ASSERT_TRUE(earlier);
  EXPECT_NEAR(static_cast<double>(*earlier - t0), -0.73 * kHour, 1000);
  EXPECT_EQ(base::findTimeOfValue(rising, t0 - kHour, t0 + kHour, t0, 0.0), t0);
  // Beyond the window on both sides.
  EXPECT_FALSE(base::findTimeOfValue(rising, t0 - kHour, t0 + kHour, t0, 50.0));
}

struct FixedBody {
  double azimuth = 200;
  std::int64_t riseTime = 0;
  SkyDirection at(const GeoPoint&, std::int64_t t) const {
    return {azimuth, static_cast<double>(t - riseTime) / kHour * 10.0};
  }
};

TEST(SkyDragTime, FindsTheSpotAndTheMoment) {
  const std::int64_t t0 = 1'700'000'000'000'000;
  FixedBody body{200, t0};
  const GeoPoint start = destinationPoint(kTarget, 1000, 60);
  const SkyDragTimeResult result = solveSkyDragTime(
      [&](const GeoPoint& spot, std::int64_t t) { return body.at(spot, t); },
      [](const GeoPoint&) { return std::optional<double>(500); }, {}, kTarget, start, t0, 1.6, 1000, 0.5, 0, 0.25,
      600);
  ASSERT_TRUE(result.spot) << static_cast<int>(*result.failure);
  EXPECT_NEAR(result.spot->bearingDegrees, 200, 1e-4);
  EXPECT_NEAR(geodesicDistance(result.spot->spot, kTarget), 1000, 1e-3);
  const double elevation = elevationAngleBetween(result.spot->spot, kTarget, 501.6, 600);
  EXPECT_NEAR(result.spot->elevationDegrees, elevation + 0.25, 1e-6);
  // altitude - correction = elevation + offset, with the default correction of 0.5.
  EXPECT_NEAR(body.at(result.spot->spot, result.spot->timeMicros).altitude - 0.5, elevation + 0.25, 1e-4);
}

TEST(SkyDragTime, CorrectionFunctionAndAzimuthOffset) {
  const std::int64_t t0 = 1'700'000'000'000'000;
  FixedBody body{200, t0};
  const SkyDragTimeResult result = solveSkyDragTime(
      [&](const GeoPoint& spot, std::int64_t t) { return body.at(spot, t); },
      [](const GeoPoint&) { return std::optional<double>(500); },
      [](const GeoPoint&, std::int64_t, double) { return std::optional<double>(-1.0); }, kTarget,
      destinationPoint(kTarget, 1000, 0), t0, 1.6, 1000, 0.5, 15, 0, 600);
  ASSERT_TRUE(result.spot);
  EXPECT_NEAR(result.spot->bearingDegrees, 185, 1e-4);
  EXPECT_NEAR(body.at(result.spot->spot, result.spot->timeMicros).altitude + 1.0, result.spot->elevationDegrees, 1e-4);
}

TEST(SkyDragTime, Failures) {
  const std::int64_t t0 = 1'700'000'000'000'000;
  const auto ground = [](const GeoPoint&) { return std::optional<double>(500); };
  const auto noGround = [](const GeoPoint&) { return std::optional<double>(); };
  const auto steady = [](const GeoPoint&, std::int64_t) { return SkyDirection{200, -30}; };
  const GeoPoint start = destinationPoint(kTarget, 1000, 20);
  EXPECT_EQ(solveSkyDragTime(steady, noGround, {}, kTarget, start, t0, 1.6, 1000, 0, 0, 0, 600).failure,
            SkyDragTimeFailure::noTerrain);
  EXPECT_EQ(solveSkyDragTime(steady, ground, {}, kTarget, start, t0, 1.6, 1000, 0, 0, 0, 600).failure,
            SkyDragTimeFailure::bodyNeverReaches);
  // A body whose azimuth moves on every look never settles.
  int looks = 0;
  const auto restless = [&](const GeoPoint&, std::int64_t t) {
    return SkyDirection{200.0 + ++looks, static_cast<double>(t - t0) / kHour * 10.0};
  };
  EXPECT_EQ(solveSkyDragTime(restless, ground, {}, kTarget, start, t0, 1.6, 1000, 0, 0, 0, 600).failure,
            SkyDragTimeFailure::noConvergence);
}

TEST(SkyDragOverTerrain, LoadsTheGridOfTheSearchBox) {
  std::optional<GeoBox> asked;
  auto previous = skyGeodataPort.exchange(
      SkyGeodataPort{[&](GeoBox box) -> QCoro::Task<std::shared_ptr<const ElevationGrid>> {
        asked = box;
        co_return std::make_shared<FlatGrid>(500);
      }});
  const SkyDragSpotResult result = testing::runTask(skyDragSpotOverTerrain(kTarget, 1.6, 500, 100, 0, 1.0));
  skyGeodataPort.exchange(std::move(previous));
  ASSERT_TRUE(result.spot);
  EXPECT_NEAR(result.spot->bearingDegrees, 0, 1e-3);
  ASSERT_TRUE(asked);
  // The box runs from 60 km south of the target to the target, 0.02 degrees wider each way.
  EXPECT_NEAR(asked->north, kTarget.latitude + 0.02, 1e-9);
  EXPECT_NEAR(asked->south, destinationPoint(kTarget, 60000, 180).latitude - 0.02, 1e-9);
  EXPECT_NEAR(asked->west, kTarget.longitude - 0.02, 1e-6);
  EXPECT_NEAR(asked->east, kTarget.longitude + 0.02, 1e-6);
}

TEST(SkyDragOverTerrain, MissingOrFailingLoaderMeansNoTerrain) {
  testing::LogCapture log;
  auto previous = skyGeodataPort.exchange(std::nullopt);
  EXPECT_EQ(testing::runTask(skyDragSpotOverTerrain(kTarget, 1.6, 500, 100, 0, 1.0)).failure,
            SkyDragFailure::noTerrain);
  EXPECT_TRUE(log.contains("[sky-drag] no elevation grid loader is installed"));

  skyGeodataPort.fill({[](GeoBox) -> QCoro::Task<std::shared_ptr<const ElevationGrid>> {
    throw std::runtime_error("tile 46N008E unreadable");
    co_return std::shared_ptr<const ElevationGrid>();
  }});
  EXPECT_EQ(testing::runTask(skyDragSpotOverTerrain(kTarget, 1.6, 500, 100, 0, 1.0)).failure,
            SkyDragFailure::noTerrain);
  EXPECT_TRUE(log.contains("tile 46N008E unreadable"));
  skyGeodataPort.exchange(std::move(previous));
}

}  // namespace
}  // namespace orvane::common

#include "planning/alignment/core/track_line_up.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "common/geo/geodesy.h"
#include "planning/alignment/core/alignment_finder_core.h"

namespace orvane::planning {
namespace {

constexpr common::GeoPoint kTarget{46.0, 8.0};
constexpr double kEarthRadius = 6'371'000;

// A plain at `ground` metres around the target, with a ridge of `ridge`
// metres across it between 46.04° and 46.05° north when given.
ElevationValueGrid plain(float ground, std::optional<float> ridge = std::nullopt) {
  const int rows = 201, columns = 161;
  const double south = 45.8, north = 46.3;
  std::vector<float> values(static_cast<std::size_t>(rows) * columns, ground);
  for (int r = 0; r < rows; ++r) {
    const double latitude = south + (north - south) * r / (rows - 1);
    if (ridge && latitude >= 46.04 && latitude <= 46.05) {
      std::fill_n(values.begin() + static_cast<std::ptrdiff_t>(r) * columns, columns, *ridge);
    }
  }
  return ElevationValueGrid(south, 7.8, north, 8.2, rows, columns, std::move(values));
}

// An object hovering 10 km north of the target for a minute.
std::vector<TrackPathPoint> hovering(std::optional<double> altitude, bool aboveGround = false) {
  const common::GeoPoint at = common::destinationPoint(kTarget, 10'000, 0);
  return {{at, 0, altitude, aboveGround}, {at, 60'000, altitude, aboveGround}};
}

TrackLineUpRequest request(double eyeHeight = 2) {
  return {.target = kTarget, .targetHeight = 100, .maxElevation = 90, .eyeHeight = eyeHeight, .reach = 30'000};
}

// Where the straight line from an object `rise` metres over the top and
// `distance` metres away comes down to eye height, by plane trigonometry
// with the Earth's drop d² / 2R at the object.
double expectedSpotDistance(double rise, double distance, double eyeHeight, double topHeight = 100) {
  const double drop = distance * distance / (2 * kEarthRadius);
  return (topHeight - eyeHeight) * distance / (rise - drop);
}

TEST(TrackLineUp, TheSpotLiesWhereTheLineOverTheTopComesDownToEyeHeight) {
  const struct {
    const char* name;
    float ground;
    std::optional<double> altitude;
    bool aboveGround;
    double eyeHeight;
    double rise;  // of the object over the target's top
  } cases[] = {
      {"above sea level", 0, 1100, false, 2, 1000},
      {"above sea level, eye on the ground", 0, 1100, false, 0, 1000},
      {"above the ground under it", 200, 1000, true, 2, 900},
      {"above sea level over raised ground", 200, 1300, false, 2, 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<TrackLineUpSpot> spots =
        trackLineUpSpots(plain(c.ground), hovering(c.altitude, c.aboveGround), request(c.eyeHeight), {});
    ASSERT_EQ(spots.size(), 1u) << "a hovering object gives one spot";
    const TrackLineUpSpot& spot = spots[0];
    const double expected = expectedSpotDistance(c.rise, 10'000, c.eyeHeight);
    EXPECT_NEAR(spot.distance, expected, expected * 0.005);
    EXPECT_NEAR(common::distanceBetween(spot.point, kTarget), spot.distance, 2);
    EXPECT_LT(spot.point.latitude, kTarget.latitude) << "on the far side of the target";
    EXPECT_NEAR(spot.azimuth, 0, 0.01) << "looking north at the target";
    EXPECT_NEAR(spot.elevation, std::atan2(100 - c.eyeHeight, spot.distance) * 180 / std::numbers::pi, 0.05);
    EXPECT_EQ(spot.timeMs, 0);
  }
}

TEST(TrackLineUp, ObjectsThatCannotLineUpGiveNoSpot) {
  const struct {
    const char* name;
    std::vector<TrackPathPoint> path;
    common::GeoPoint target;
  } cases[] = {
      {"below the top", hovering(50), kTarget},
      {"on the ground", hovering(std::nullopt), kTarget},
      {"a single point", {hovering(1100)[0]}, kTarget},
      {"a target off the terrain", hovering(1100), {47.0, 8.0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TrackLineUpRequest asked = request();
    asked.target = c.target;
    EXPECT_TRUE(trackLineUpSpots(plain(0), c.path, asked, {}).empty());
  }
}

TEST(TrackLineUp, TheMaximumElevationIsTheSteepestSightLineKept) {
  // Seen from the spot, the object stands atan(98 / 990) = 5.65° high.
  TrackLineUpRequest asked = request();
  asked.maxElevation = 5.6;
  EXPECT_TRUE(trackLineUpSpots(plain(0), hovering(1100), asked, {}).empty());
  asked.maxElevation = 5.7;
  EXPECT_EQ(trackLineUpSpots(plain(0), hovering(1100), asked, {}).size(), 1u);
}

TEST(TrackLineUp, ARidgeBehindTheTargetHidesTheObjectUnlessAClearViewIsNotAsked) {
  // The line to the object passes the ridge 4-5 km north of the target at
  // about 500 m; the ridge stands 800 m high.
  TrackLineUpRequest asked = request();
  EXPECT_TRUE(trackLineUpSpots(plain(0, 800), hovering(1100), asked, {}).empty());
  asked.requireClearView = false;
  EXPECT_EQ(trackLineUpSpots(plain(0, 800), hovering(1100), asked, {}).size(), 1u);
  // A low ridge leaves the view clear.
  asked.requireClearView = true;
  EXPECT_EQ(trackLineUpSpots(plain(0, 300), hovering(1100), asked, {}).size(), 1u);
}

TEST(TrackLineUp, APassingObjectGivesSpacedSpotsInTimeOrderWithinTheSampleLimit) {
  // Flying east 10 km north of the target for two minutes, 1 km over the top.
  const std::vector<TrackPathPoint> path{{{46.09, 7.95}, 0, 1100}, {{46.09, 8.05}, 120'000, 1100}};
  TrackLineUpRequest asked = request();
  std::vector<double> fractions;
  const std::vector<TrackLineUpSpot> spots =
      trackLineUpSpots(plain(0), path, asked, [&](double fraction) { fractions.push_back(fraction); });
  ASSERT_GT(spots.size(), 10u);
  for (std::size_t i = 1; i < spots.size(); ++i) {
    EXPECT_GT(spots[i].timeMs, spots[i - 1].timeMs);
    EXPECT_GE(common::distanceBetween(spots[i - 1].point, spots[i].point), asked.spotSpacingMetres);
    // The spot moves west while the object flies east.
    EXPECT_LT(spots[i].point.longitude, spots[i - 1].point.longitude);
  }
  ASSERT_FALSE(fractions.empty());
  EXPECT_EQ(fractions.back(), 1.0);

  asked.sampleLimit = 5;
  EXPECT_LE(trackLineUpSpots(plain(0), path, asked, {}).size(), 5u);
}

TEST(TrackLineUp, ACancelledSearchStopsWithWhatItFound) {
  const std::vector<TrackPathPoint> path{{{46.09, 7.95}, 0, 1100}, {{46.09, 8.05}, 120'000, 1100}};
  int asked = 0;
  const auto cancelAfter = [&asked](int calls) {
    return [&asked, calls] { return ++asked > calls; };
  };
  EXPECT_TRUE(trackLineUpSpots(plain(0), path, request(), {}, cancelAfter(0)).empty());
  asked = 0;
  const std::size_t all = trackLineUpSpots(plain(0), path, request(), {}).size();
  const std::size_t some = trackLineUpSpots(plain(0), path, request(), {}, cancelAfter(30)).size();
  EXPECT_GT(some, 0u);
  EXPECT_LT(some, all);
}

}  // namespace
}  // namespace orvane::planning

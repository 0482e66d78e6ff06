#include "viewfinder/scene_loading/core/vehicle_placement_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "common/geo/geodesy.h"
#include "common/geo/local_frames.h"

namespace orvane::viewfinder {
namespace {

constexpr double kRadians = std::numbers::pi / 180;

// Sæmundsson's refraction (degrees) at a true altitude (degrees), as
// published: R' = 1.02 / tan(h + 10.3 / (h + 5.11)) arcminutes.
double saemundsson(double altitude) { return 1.02 / std::tan((altitude + 10.3 / (altitude + 5.11)) * kRadians) / 60; }

TEST(VehicleOffsetTest, OffsetsOnEverySideOfTheCameraAndAcrossTheAntimeridian) {
  struct Case {
    double latitude, longitude, cameraLatitude, cameraLongitude;
    double east, north;
  };
  // 80000 m per degree of longitude at the camera for every case.
  const Case cases[] = {
      {10.5, 20.25, 10, 20, 20000, 55660},        // north-east of a camera north and east of 0
      {-10.5, -20.25, -10, -20, -20000, -55660},  // south-west of one south and west of 0
      {0.25, -0.5, -0.25, 0.5, -80000, 55660},    // across the equator and the meridian of 0
      {-45, 179.9, -45, -179.9, -16000, 0},       // just west across the antimeridian
      {45, -179.9, 45, 179.9, 16000, 0},          // just east across it
  };
  for (const Case& c : cases) {
    const VehicleOffset offset =
        vehicleOffset(c.latitude, c.longitude, 1500, c.cameraLatitude, c.cameraLongitude, 300, 80000);
    EXPECT_NEAR(offset.east, c.east, 1e-6) << c.latitude << " " << c.longitude;
    EXPECT_NEAR(offset.north, c.north, 1e-6) << c.latitude << " " << c.longitude;
    EXPECT_DOUBLE_EQ(offset.up, 1200);
  }
}

TEST(TrackRefractionAngleTest, AtmosphericRefractionCappedByTheTerrestrialOne) {
  // A rocket 300 km north at 100 km: seen 16.9 degrees up, its atmospheric
  // refraction (about 0.05 degree) is below the terrestrial cap (0.175).
  const double latitude = 28.5, longitude = -80.6;
  const common::GeoPoint eye{latitude, longitude};
  const common::GeoPoint far = common::destinationPoint(eye, 300000, 0);
  const double elevation = common::elevationAngleBetween(eye, far, 5, 100000);
  ASSERT_NEAR(elevation, 16.9, 0.1);
  EXPECT_NEAR(trackRefractionAngle(100000, 5, far.latitude, far.longitude, latitude, longitude), saemundsson(elevation),
              1e-12);
  // An aircraft 10 km east at 5 km: the cap, 0.13 x distance / 12756274 rad,
  // is below its atmospheric refraction.
  const common::GeoPoint near = common::destinationPoint(eye, 10000, 90);
  const double cap = 0.13 * common::geodesicDistance(eye, near) / 12756274 / kRadians;
  ASSERT_LT(cap, saemundsson(common::elevationAngleBetween(eye, near, 5, 5000)));
  EXPECT_NEAR(trackRefractionAngle(5000, 5, near.latitude, near.longitude, latitude, longitude), cap, 1e-12);
}

TEST(TrackRefractionAngleTest, NothingAtOrBelowTheHorizonOrStraightOverhead) {
  // 50 km away at the eye's own height the curvature puts the point below
  // the horizon; 1 m higher than the eye nearby it is just above it.
  const common::GeoPoint eye{-33.9, 18.4};
  const common::GeoPoint far = common::destinationPoint(eye, 50000, 250);
  EXPECT_EQ(trackRefractionAngle(100, 100, far.latitude, far.longitude, eye.latitude, eye.longitude), 0);
  const common::GeoPoint near = common::destinationPoint(eye, 100, 250);
  EXPECT_GT(trackRefractionAngle(101, 100, near.latitude, near.longitude, eye.latitude, eye.longitude), 0);
  // The same place: no elevation at all.
  EXPECT_EQ(trackRefractionAngle(100, 100, eye.latitude, eye.longitude, eye.latitude, eye.longitude), 0);
  // Straight overhead Sæmundsson's formula turns negative: none.
  const common::GeoPoint above = common::destinationPoint(eye, 1, 0);
  EXPECT_EQ(trackRefractionAngle(20000, 100, above.latitude, above.longitude, eye.latitude, eye.longitude), 0);
}

TEST(VehicleLengthTest, LeastSpansOfRocketsAndAircraft) {
  // A rocket 100 km away spans 0.6 degree: 1047.2 m; an airliner 50 km away
  // 0.08 degree: 69.8 m; both keep their own length nearby.
  EXPECT_NEAR(leastApparentLength(68.3, {60000, 80000, 0}, kRocketLeastSpan), 1047.2, 0.05);
  EXPECT_NEAR(leastApparentLength(39.47, {0, -30000, 40000}, kAircraftLeastSpan), 69.81, 0.01);
  EXPECT_DOUBLE_EQ(leastApparentLength(68.3, {1000, 0, 0}, kRocketLeastSpan), 68.3);
  EXPECT_DOUBLE_EQ(leastApparentLength(39.47, {-5000, 0, 2000}, kAircraftLeastSpan), 39.47);
}

TEST(VehicleLengthTest, RocketModelsAndLengthPrecedence) {
  EXPECT_EQ(rocketModelLength("falcon9_full"), 68.3);
  EXPECT_EQ(rocketModelLength("falcon9_s2"), 25.7);
  EXPECT_EQ(rocketModelLength("falcon9_s1"), 42.6);
  EXPECT_EQ(rocketModelLength("airliner"), std::nullopt);
  EXPECT_EQ(trackVehicleLength(12.0, 68.3, 70.7), 12.0);
  EXPECT_EQ(trackVehicleLength(std::nullopt, 68.3, 70.7), 68.3);
  EXPECT_EQ(trackVehicleLength(std::nullopt, std::nullopt, 70.7), 70.7);
  EXPECT_EQ(trackVehicleLength(std::nullopt, std::nullopt, std::nullopt), 39.47);
}

TEST(TrackElapsedSecondsTest, StartFromTheLocalOriginPlusTheShareOfTheSpan) {
  // A launch stored from a local origin an hour before the UTC epoch (a zone
  // at +1 h), running 600 s: at 26 % of its span it is 156 s after launch.
  const std::int64_t origin = -3600000;
  EXPECT_DOUBLE_EQ(trackElapsedSeconds(origin, origin + 600000, origin, 0.26), 156);
  EXPECT_DOUBLE_EQ(trackElapsedSeconds(origin + 10000, origin + 610000, origin, 0), 10);
  EXPECT_DOUBLE_EQ(trackElapsedSeconds(origin, origin + 600000, origin, 1), 600);
}

TEST(AircraftPitchTest, ClimbAngleFromFiveMetresPerSecond) {
  // 5 m/s is 9.7192 kn.
  const double fiveMetres = 5 / 0.514444;
  EXPECT_EQ(aircraftPitchDegrees(4 / 0.514444, 3000), 0);
  EXPECT_EQ(aircraftPitchDegrees(fiveMetres * 0.999, -3000), 0);
  EXPECT_NEAR(aircraftPitchDegrees(fiveMetres * 1.000001, 984.252), 45, 1e-3);  // 5 m/s up at 5 m/s
  // 200 kn climbing 1000 ft/min: atan(5.08 / 102.8888) = 2.8266 degrees.
  EXPECT_NEAR(aircraftPitchDegrees(200, 1000), 2.8266, 1e-4);
  EXPECT_NEAR(aircraftPitchDegrees(200, -1000), -2.8266, 1e-4);
  EXPECT_EQ(aircraftPitchDegrees(200, std::nullopt), 0);
  EXPECT_EQ(aircraftPitchDegrees(std::nullopt, 1000), 0);
}

TEST(LivePlanningTimeTest, NinetySecondsEitherSide) {
  const std::int64_t now = 1'800'000'000'000;
  EXPECT_TRUE(isLivePlanningTime(now + 89000, now));
  EXPECT_TRUE(isLivePlanningTime(now - 89000, now));
  EXPECT_FALSE(isLivePlanningTime(now + 90000, now));
  EXPECT_FALSE(isLivePlanningTime(now - 91000, now));
}

TEST(HiddenByTerrainTest, ARidgeHidesWhatLiesLowBehindIt) {
  // Flat ground at 100 m with a ridge of 400 m from 2000 to 2500 m east;
  // the eye at 102 m sees its top 0.14 rad up.
  const SceneGroundAt ground = [](double east, double) -> std::optional<double> {
    return east >= 2000 && east <= 2500 ? 400.0 : 100.0;
  };
  EXPECT_TRUE(isHiddenByTerrain(ground, 5000, 0, 102, 500));    // 0.079 rad: behind the ridge
  EXPECT_FALSE(isHiddenByTerrain(ground, 5000, 0, 102, 1200));  // 0.218 rad: above it
  EXPECT_FALSE(isHiddenByTerrain(ground, -5000, 0, 102, 500));  // west: nothing in the way
  EXPECT_FALSE(isHiddenByTerrain(ground, 0, 5000, 102, 500));   // north
  // The ridge is sampled only to 300 m short of the point: a point just
  // behind its near side is not hidden by what stands beyond it.
  EXPECT_FALSE(isHiddenByTerrain(ground, 2250, 0, 102, 150));
  // Within 600 m nothing is hidden, even under the ground.
  const SceneGroundAt wall = [](double, double) -> std::optional<double> { return 5000.0; };
  EXPECT_FALSE(isHiddenByTerrain(wall, 600, 0, 102, 0));
  EXPECT_TRUE(isHiddenByTerrain(wall, 601, 0, 102, 0));
  // Ground without heights hides nothing.
  const SceneGroundAt none = [](double, double) -> std::optional<double> { return std::nullopt; };
  EXPECT_FALSE(isHiddenByTerrain(none, 5000, 0, 102, 0));
}

}  // namespace
}  // namespace orvane::viewfinder

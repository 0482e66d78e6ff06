#include "aerospace/rockets/core/launch_heading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orvane::aerospace {
namespace {

constexpr double kDeg = std::numbers::pi / 180;

RocketLaunch launchAt(double lat, double lng, const char* name = "Mission X", const char* orbit = nullptr) {
  RocketLaunch launch;
  launch.name = name;
  launch.padLatitude = lat;
  launch.padLongitude = lng;
  if (orbit != nullptr) launch.orbitName = orbit;
  return launch;
}

RocketLaunchParams params(const char* text) { return *parseRocketLaunchParams(nlohmann::json::parse(text)); }

// The spherical relation between launch azimuth, latitude and inclination,
// cos i = cos(latitude) sin(azimuth), checked on both branches.
TEST(LaunchAzimuth, AzimuthFromInclinationMeetsTheSphericalRelation) {
  const struct {
    double lat, lng, inclination;
  } cases[] = {{28.5, -80.6, 51.6}, {28.5, -80.6, 97.5}, {5.2, -52.8, 5.2},  {45.9, 63.3, 51.6},
               {34.6, -120.6, 97.5}, {19.6, 110.9, 41.5}, {-39.3, 177.9, 45}, {62.9, 40.6, 82.5}};
  for (const auto& c : cases) {
    const double azimuth = azimuthFromInclination(launchAt(c.lat, c.lng), c.inclination, c.lat);
    EXPECT_NEAR(std::cos(c.inclination * kDeg), std::cos(c.lat * kDeg) * std::sin(azimuth * kDeg), 1e-9)
        << c.lat << " " << c.inclination << " -> " << azimuth;
  }
}

TEST(LaunchAzimuth, RegionsChooseTheBranch) {
  // NE = asin(cos 51.6 / cos 28.5), SE its mirror.
  const double ne = std::asin(std::cos(51.6 * kDeg) / std::cos(28.5 * kDeg)) / kDeg;
  // Outside every region both are equally far from east: south-east.
  EXPECT_NEAR(azimuthFromInclination(launchAt(28.5, 0), 51.6, 28.5), 180 - ne, 1e-9);
  // R6 (Florida) below 90 degrees: north-east; above: south-east.
  EXPECT_NEAR(azimuthFromInclination(launchAt(28.5, -80.6), 51.6, 28.5), ne, 1e-9);
  EXPECT_GT(azimuthFromInclination(launchAt(28.5, -80.6), 97.5, 28.5), 180);
  // R1 (north of 45, east of 30): north-east; R2 (California): south-east.
  EXPECT_LT(azimuthFromInclination(launchAt(62.9, 40.6), 97.5, 62.9), 0.0 + 360);
  EXPECT_GT(azimuthFromInclination(launchAt(62.9, 40.6), 97.5, 62.9), 270);
  EXPECT_GT(azimuthFromInclination(launchAt(34.6, -120.6), 51.6, 34.6), 90);
  // Boundaries are exclusive: latitude 24 exactly is outside R6.
  EXPECT_NEAR(azimuthFromInclination(launchAt(24, -80), 51.6, 24),
              180 - std::asin(std::cos(51.6 * kDeg) / std::cos(24 * kDeg)) / kDeg, 1e-9);
  // An inclination below the latitude is clamped to due east.
  EXPECT_NEAR(azimuthFromInclination(launchAt(28.5, 0), 10, 28.5), 90, 1e-9);
}

// Every edge of every pad region, a tenth of a degree inside and outside and
// on the edge itself (bounds are exclusive). Membership is read through its
// two effects: a low-orbit launch with no other hint is guessed at 97.5 from
// R2 to R5 and at the pad latitude elsewhere, and a 51.6 degree orbit leaves
// north-east from R1 and R6 and south-east elsewhere.
TEST(LaunchAzimuth, EveryRegionEdgeHoldsOnBothSides) {
  enum Region { none, r1, r2, r3, r4, r5, r6 };
  const struct {
    double lat, lng;
    Region region;
  } cases[] = {
      // R1: latitude above 45, longitude 30 to 180.
      {45.1, 100, r1}, {45, 100, none}, {44.9, 100, none},
      {50, 30.1, r1}, {50, 30, none}, {50, 29.9, none},
      {50, 179.9, r1}, {50, 180, none},
      // R2: latitude 30 to 43, longitude below -114.
      {30.1, -120, r2}, {30, -120, none}, {29.9, -120, none},
      {42.9, -120, r2}, {43, -120, none}, {43.1, -120, none},
      {35, -114.1, r2}, {35, -114, none}, {35, -113.9, none},
      {35, -179.9, r2},
      // R3: latitude 37.5 to 40, longitude 110.5 to 113.
      {37.6, 112, r3}, {37.5, 112, none}, {37.4, 112, none},
      {39.9, 112, r3}, {40, 112, none}, {40.1, 112, none},
      {38.8, 110.6, r3}, {38.8, 110.5, none}, {38.8, 110.4, none},
      {38.8, 112.9, r3}, {38.8, 113, none}, {38.8, 113.1, none},
      // R4: latitude 40 to 42, longitude 99.5 to 101.5.
      {40.1, 100.5, r4}, {40, 100.5, none}, {39.9, 100.5, none},
      {41.9, 100.5, r4}, {42, 100.5, none}, {42.1, 100.5, none},
      {41, 99.6, r4}, {41, 99.5, none}, {41, 99.4, none},
      {41, 101.4, r4}, {41, 101.5, none}, {41, 101.6, none},
      // R5: latitude 30 to 38, longitude 119 to 125.
      {30.1, 122, r5}, {30, 122, none}, {29.9, 122, none},
      {37.9, 122, r5}, {38, 122, none}, {38.1, 122, none},
      {34, 119.1, r5}, {34, 119, none}, {34, 118.9, none},
      {34, 124.9, r5}, {34, 125, none}, {34, 125.1, none},
      // R6: latitude 24 to 32, longitude -83 to -75.
      {24.1, -80, r6}, {24, -80, none}, {23.9, -80, none},
      {31.9, -80, r6}, {32, -80, none}, {32.1, -80, none},
      {28, -82.9, r6}, {28, -83, none}, {28, -83.1, none},
      {28, -75.1, r6}, {28, -75, none}, {28, -74.9, none},
  };
  for (const auto& c : cases) {
    const bool southward = c.region == r2 || c.region == r3 || c.region == r4 || c.region == r5;
    const bool northEast = c.region == r1 || c.region == r6;
    const RocketLaunch launch = launchAt(c.lat, c.lng, "Z", "Low Earth Orbit");
    const InclinationGuess guess = guessInclination(launch);
    EXPECT_DOUBLE_EQ(guess.inclination, southward ? 97.5 : c.lat) << c.lat << ", " << c.lng;
    EXPECT_EQ(guess.confidence, TrajConfidence::category) << c.lat << ", " << c.lng;
    const double f = std::asin(std::cos(51.6 * kDeg) / std::cos(c.lat * kDeg)) / kDeg;
    EXPECT_NEAR(azimuthFromInclination(launch, 51.6, c.lat), northEast ? f : 180 - f, 1e-9) << c.lat << ", " << c.lng;
  }
}

// Jiuquan (in R4): a low-orbit launch with no other hint is taken for a
// sun-synchronous one and heads just west of due south.
TEST(LaunchAzimuth, AJiuquanLowOrbitLaunchHeadsSouth) {
  const LaunchHeading heading =
      resolveLaunchAzimuth(launchAt(40.96, 100.3, "Z", "Low Earth Orbit"), nullptr, std::nullopt);
  EXPECT_DOUBLE_EQ(heading.inclination, 97.5);
  EXPECT_NEAR(heading.azimuth, 189.95, 0.01);
  EXPECT_EQ(heading.confidence, TrajConfidence::category);
}

TEST(LaunchAzimuth, InclinationGuessRules) {
  const struct {
    RocketLaunch launch;
    double inclination;
    TrajConfidence confidence;
  } cases[] = {
      {launchAt(40.9, 100.3, "Long March 2F | Shenzhou 21"), 41.5, TrajConfidence::mission},
      {launchAt(28.5, -80.6, "Falcon 9 | Transmission test"), 51.6, TrajConfidence::mission},  // "iss" inside
      {launchAt(28.5, -80.6, "Soyuz MS-28"), 51.6, TrajConfidence::mission},
      {launchAt(34.6, -120.6, "X", "Sun-Synchronous Orbit"), 97.5, TrajConfidence::mission},
      {launchAt(34.6, -120.6, "Mission Sun-sync"), 51.6, TrajConfidence::mission},  // "mission" holds "iss"
      {launchAt(34.6, -120.6, "Y", "Polar Orbit"), 90.0, TrajConfidence::mission},
      {launchAt(28.5, -80.6, "STARLINK Group 6"), 53.0, TrajConfidence::mission},
      {launchAt(34.6, -120.6, "Starlink Group 11"), 70.0, TrajConfidence::mission},
      {launchAt(34.6, -120.6, "Z", "Low Earth Orbit"), 97.5, TrajConfidence::category},
      {launchAt(34.6, -120.6, "Z", "Geostationary Transfer Orbit"), 34.6, TrajConfidence::category},
      {launchAt(-5.2, -52.8, "Z"), 5.2, TrajConfidence::category},
      {launchAt(89.5, 0, "Z"), 89, TrajConfidence::category},
  };
  for (const auto& c : cases) {
    const auto guess = guessInclination(c.launch);
    EXPECT_DOUBLE_EQ(guess.inclination, c.inclination) << c.launch.name;
    EXPECT_EQ(guess.confidence, c.confidence) << c.launch.name;
  }
}

TEST(LaunchAzimuth, PrecedenceOfManualServerAndGuess) {
  const RocketLaunch launch = launchAt(28.5, -80.6, "Z");
  const auto server = params(R"({"az": 45, "inc": 30})");
  const auto manual = resolveLaunchAzimuth(launch, &server, 90.0);
  EXPECT_EQ(manual.confidence, TrajConfidence::manual);
  EXPECT_DOUBLE_EQ(manual.azimuth, 90);
  EXPECT_NEAR(manual.inclination, 28.5, 1e-9);

  const RocketLaunch equator = launchAt(0, 0, "Z");
  const auto azOnly = params(R"({"az": 45})");
  EXPECT_NEAR(resolveLaunchAzimuth(equator, &azOnly, std::nullopt).inclination, 45, 1e-9);
  const auto azInc = params(R"({"az": 45, "inc": 51.6})");
  const auto fromServer = resolveLaunchAzimuth(equator, &azInc, std::nullopt);
  EXPECT_EQ(fromServer.confidence, TrajConfidence::server);
  EXPECT_DOUBLE_EQ(fromServer.inclination, 51.6);

  const auto incOnly = params(R"({"inc": 97.5})");
  const auto byInc = resolveLaunchAzimuth(launch, &incOnly, std::nullopt);
  EXPECT_EQ(byInc.confidence, TrajConfidence::server);
  EXPECT_DOUBLE_EQ(byInc.inclination, 97.5);

  const auto trackOnly = params(R"({"track": [[1, 2, 3], [1, 2, 4]]})");
  EXPECT_EQ(resolveLaunchAzimuth(launch, &trackOnly, std::nullopt).confidence, TrajConfidence::category);
  const auto shaped = params(R"({"climbKm": 300})");
  EXPECT_EQ(resolveLaunchAzimuth(launch, &shaped, std::nullopt).confidence, TrajConfidence::server);
  EXPECT_EQ(resolveLaunchAzimuth(launch, nullptr, std::nullopt).confidence, TrajConfidence::category);
}

}  // namespace
}  // namespace orvane::aerospace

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

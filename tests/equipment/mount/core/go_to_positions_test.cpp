#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "equipment/mount/core/go_to_positions.h"

namespace orvane::equipment {
namespace {

// 2024-03-20T03:06:00Z, the March equinox (USNO: 03:06 UT).
constexpr std::int64_t kEquinoxMs = 1710903960000;
// 2000-01-01T12:00:00Z, the J2000 epoch: precession is nil.
constexpr std::int64_t kJ2000Ms = 946728000000;

SkyTarget fixed(double raDeg, double decDeg) { return {"star", "star", std::nullopt, raDeg, decDeg}; }

TEST(GoToPositions, FixedPointsStandWhereTheSphereSaysInTheRequestsOrder) {
  GoToPositionRequest request;
  request.timeMs = kJ2000Ms;
  request.latitude = 48.0;
  request.longitude = 11.0;
  // The celestial pole stands at the latitude's altitude.
  request.targets = {fixed(0, 90), fixed(123, -89.9999)};
  const auto positions = computeGoToPositions(request);
  ASSERT_EQ(positions.size(), 2u);
  EXPECT_NEAR(positions[0].altitudeDeg, 48.0, 0.01);
  EXPECT_NEAR(positions[0].decDeg, 90.0, 1e-4);
  EXPECT_NEAR(positions[1].altitudeDeg, -48.0, 0.01) << "the south pole lies as far below";

  // A point on the meridian (right ascension = local sidereal time, 18.697374558 h
  // + 11° east at the epoch, Meeus 12.4) culminates due south at 90° - 48° + δ.
  const double lstDeg = 18.697374558 * 15 + 11.0;
  request.targets = {fixed(std::fmod(lstDeg, 360.0), 10.0)};
  const SkyTargetPosition south = computeGoToPositions(request).front();
  EXPECT_NEAR(south.azimuthDeg, 180.0, 0.02);
  EXPECT_NEAR(south.altitudeDeg, 52.0, 0.02);
}

TEST(GoToPositions, FixedPointsArePrecessedToTheDate) {
  GoToPositionRequest request;
  request.timeMs = kEquinoxMs;  // 24.2 years after J2000: about 0.34° of precession
  request.targets = {fixed(0, 0)};
  const SkyTargetPosition position = computeGoToPositions(request).front();
  // General precession 50.29"/year moves the J2000 equinox point east by
  // m = 3.075 s/year in right ascension and n = 20.04"/year in declination.
  EXPECT_NEAR(position.raDeg, 24.22 * 3.075 * 15 / 3600, 0.005);
  EXPECT_NEAR(position.decDeg, 24.22 * 20.04 / 3600, 0.005);
}

TEST(GoToPositions, TheSunCrossesTheEquatorAtTheEquinox) {
  GoToPositionRequest request;
  request.timeMs = kEquinoxMs;
  request.latitude = 0;
  request.longitude = 0;
  request.targets = {{"Sun", "Sun", astro::Body::Sun, std::nullopt, std::nullopt},
                     {"Moon", "Moon", astro::Body::Moon, std::nullopt, std::nullopt}};
  const auto positions = computeGoToPositions(request);
  ASSERT_EQ(positions.size(), 2u);
  EXPECT_NEAR(positions[0].decDeg, 0.0, 0.01);
  EXPECT_NEAR(std::fmod(positions[0].raDeg + 360.0, 360.0), 0.0, 0.02);
  // 03:06 UT on the Greenwich meridian: the Sun is far below the horizon.
  EXPECT_LT(positions[0].altitudeDeg, -40.0);
  EXPECT_NE(positions[1].raDeg, positions[0].raDeg);
}

TEST(GoToPositions, ATargetWithoutBodyOrCoordinatesIsRejected) {
  GoToPositionRequest request;
  request.targets = {fixed(10, 10), {"half", "half", std::nullopt, 10.0, std::nullopt}};
  EXPECT_THROW(computeGoToPositions(request), std::invalid_argument);
  request.targets.clear();
  EXPECT_TRUE(computeGoToPositions(request).empty());
}

}  // namespace
}  // namespace orvane::equipment

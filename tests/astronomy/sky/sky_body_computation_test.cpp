#include "astronomy/sky/sky_body_computation.h"

#include <gtest/gtest.h>

namespace orvane::astro::sky {
namespace {

SkyBodyRequest requestAt(base::WallClock wallClock, double latitude, double longitude) {
  SkyBodyRequest request;
  request.wallClock = wallClock;
  request.latitude = latitude;
  request.longitude = longitude;
  return request;
}

TEST(SkyBodyComputation, EveryNumberLandsInItsFieldAndTheBandsComeInPairs) {
  // Full Moon of 22 June 2024 at 01:08 UTC, seen from Greenwich.
  const SkyBodyComputation sky = computeSkyBodyPositions(requestAt({2024, 6, 22, 1, 8}, 51.48, 0));
  const SkyBodyNumbers& n = sky.numbers;
  EXPECT_LT(n.sunAltitude, -5) << "the Sun is down at night";
  EXPECT_GT(n.sunAzimuth, 0);
  EXPECT_GT(n.sunRadius, 0.25) << "the Sun's angular radius, degrees";
  EXPECT_LT(n.sunRadius, 0.28);
  EXPECT_GE(n.moonDiscAboveHorizon, 0);
  EXPECT_LE(n.moonDiscAboveHorizon, 1);
  EXPECT_TRUE(n.moonPhaseAngle < 2 || n.moonPhaseAngle > 358) << "phase angle at full Moon: " << n.moonPhaseAngle;
  EXPECT_GT(n.moonDistanceKm, 350'000) << "the Moon's distance, km";
  EXPECT_LT(n.moonDistanceKm, 410'000);
  // Opposite the Sun: the full Moon stands low in the south as the Sun is
  // below the northern horizon.
  EXPECT_NEAR(n.moonAzimuth, n.sunAzimuth + 180, 15);
  EXPECT_GT(n.moonAltitude, 0);
  ASSERT_EQ(sky.bandCoarse.size(), 72u * 2);
  ASSERT_EQ(sky.bandFine.size(), 180u * 2);
  // The first band point is the galactic centre without refraction.
  EXPECT_DOUBLE_EQ(sky.bandCoarse[0], n.coreAzimuth);
  EXPECT_GE(n.coreAltitude, sky.bandCoarse[1]) << "the core's altitude is refracted";
  EXPECT_NEAR(n.coreAltitude, sky.bandCoarse[1], 0.6);
}

TEST(SkyBodyComputation, TheWallClockIsReadAtTheGivenOffset) {
  // 12:00 UTC at the equinox on the equator at 0 degrees: the Sun near the zenith.
  const SkyBodyComputation utc = computeSkyBodyPositions(requestAt({2024, 3, 20, 12}, 0, 0));
  EXPECT_GT(utc.numbers.sunAltitude, 85);
  // The same instant as the wall clock of UTC+5:45, to the millisecond.
  SkyBodyRequest kathmandu = requestAt({2024, 3, 20, 17, 45}, 0, 0);
  kathmandu.utcOffsetHours = 5.75;
  EXPECT_NEAR(computeSkyBodyPositions(kathmandu).numbers.sunAltitude, utc.numbers.sunAltitude, 1e-9);
  kathmandu.wallClock.millisecond = 500;
  EXPECT_NE(computeSkyBodyPositions(kathmandu).numbers.sunAltitude, utc.numbers.sunAltitude)
      << "milliseconds count";
}

}  // namespace
}  // namespace orvane::astro::sky

#include "viewfinder/overlays/sky_body_computation.h"

#include <gtest/gtest.h>

#include "support/scoped_time_zone.h"
#include "support/task_runner.h"

namespace orvane::viewfinder {
namespace {

using base::DateTime;

TEST(SkyBodyComputation, EveryNumberLandsInItsFieldAndTheBandsComeInPairs) {
  orvane::testing::ScopedTimeZone zone("UTC");
  // Full Moon of 22 June 2024 at 01:08 UTC, seen from Greenwich.
  const common::SkyBodyComputation sky = computeSkyBodyPositions(DateTime::local(2024, 6, 22, 1, 8), 51.48, 0, 0);
  const common::SkyBodyNumbers& n = sky.numbers;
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

TEST(SkyBodyComputation, TheBackgroundFormGivesTheSameNumbers) {
  orvane::testing::ScopedTimeZone zone("UTC");
  const DateTime wall = DateTime::local(2024, 3, 20, 12);
  const common::SkyBodyComputation direct = computeSkyBodyPositions(wall, 0, 0, 0);
  const common::SkyBodyComputation background =
      orvane::testing::runTask(computeSkyBodyPositionsInBackground(wall, 0, 0, 0));
  EXPECT_EQ(direct.numbers, background.numbers);
  EXPECT_GT(direct.numbers.sunAltitude, 85) << "the Sun near the zenith at the equinox noon on the equator";
}

}  // namespace
}  // namespace orvane::viewfinder

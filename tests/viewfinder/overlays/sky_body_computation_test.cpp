#include "viewfinder/overlays/sky_body_computation.h"

#include <gtest/gtest.h>

#include "support/scoped_time_zone.h"
#include "support/task_runner.h"

namespace orvane::viewfinder {
namespace {

using base::DateTime;

TEST(SkyBodyComputation, TheNumbersComeInTheirOrderAndTheBandsInPairs) {
  orvane::testing::ScopedTimeZone zone("UTC");
  // Full Moon of 22 June 2024 at 01:08 UTC, seen from Greenwich.
  const common::SkyBodyComputation sky = computeSkyBodyPositions(DateTime::local(2024, 6, 22, 1, 8), 51.48, 0, 0);
  const auto& n = sky.numbers;
  EXPECT_LT(n[0], -5) << "the Sun is down at night";
  EXPECT_GT(n[1], 0);
  EXPECT_GT(n[4], 0.25) << "the Sun's angular radius, degrees";
  EXPECT_LT(n[4], 0.28);
  EXPECT_GE(n[5], 0);
  EXPECT_LE(n[5], 1);
  EXPECT_TRUE(n[6] < 2 || n[6] > 358) << "phase angle at full Moon: " << n[6];
  EXPECT_GT(n[8], 350'000) << "the Moon's distance, km";
  ASSERT_EQ(sky.bandCoarse.size(), 72u * 2);
  ASSERT_EQ(sky.bandFine.size(), 180u * 2);
  // The first band point is the galactic centre without refraction.
  EXPECT_DOUBLE_EQ(sky.bandCoarse[0], n[10]);
  EXPECT_GE(n[9], sky.bandCoarse[1]) << "the core's altitude is refracted";
  EXPECT_NEAR(n[9], sky.bandCoarse[1], 0.6);
}

TEST(SkyBodyComputation, TheBackgroundFormGivesTheSameNumbers) {
  orvane::testing::ScopedTimeZone zone("UTC");
  const DateTime wall = DateTime::local(2024, 3, 20, 12);
  const common::SkyBodyComputation direct = computeSkyBodyPositions(wall, 0, 0, 0);
  const common::SkyBodyComputation background =
      orvane::testing::runTask(computeSkyBodyPositionsInBackground(wall, 0, 0, 0));
  EXPECT_EQ(direct.numbers, background.numbers);
  EXPECT_GT(direct.numbers[0], 85) << "the Sun near the zenith at the equinox noon on the equator";
}

}  // namespace
}  // namespace orvane::viewfinder

#include "astronomy/sky/atmospheric_extinction.h"

#include <gtest/gtest.h>

#include <limits>

namespace orvane::astro::sky {
namespace {

TEST(AtmosphericExtinctionTest, LossTowardsAnAltitude) {
  struct Case {
    std::optional<double> k;
    double altitude;
    double expected;
  };
  // Expected from k × 1.3288 × (Kasten–Young air mass − 1), worked out independently.
  const Case cases[] = {
      {std::nullopt, 30, 0.264243}, {0.2, 30, 0.264243}, {0.4, 30, 0.528487},
      {std::nullopt, 10, 1.218785},  {std::nullopt, 0, 9.811755}, {std::nullopt, -10, 0.2 * 1.3288 * 39},
  };
  for (const Case& c : cases) EXPECT_NEAR(extinctionLossEv(c.k, c.altitude), c.expected, 1e-5) << c.altitude;
  // At the zenith the formula's air mass is a hair under 1: never a gain.
  EXPECT_EQ(extinctionLossEv(std::nullopt, 90), 0);
  EXPECT_EQ(extinctionLossEv(0.0, 10), 0);
  EXPECT_EQ(kClearSkyExtinction, 0.2);
}

}  // namespace
}  // namespace orvane::astro::sky
